/*
 * Turns the path lists of a map stretch into number texts and icons and hands them out by cell
 * index. ReadFields fills the paths, and the first Awake or accessor call resolves them once for
 * later calls. Entry i of both lists belongs to cell i, so their order must match.
 */
#include "screens/travel/CellGroup.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// Null both for an index outside the list and for an entry that was bound empty.
template <class T>
T* At(const std::vector<eng::Handle<T>>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(index)].Get();
}

eng::Image* ParentImage(const eng::Component* child) {
    if (!child) return nullptr;
    const eng::GameObject* parent = child->gameObject()->parent();
    return parent ? parent->GetComponent<eng::Image>() : nullptr;
}

}  // namespace

// m_Bound stays false and the handle lists stay empty, so the copy resolves the paths from its own
// object.
CellGroup::CellGroup(const CellGroup& other)
    : ComponentOf(other), m_LevelNumPaths(other.m_LevelNumPaths), m_LevelIconPaths(other.m_LevelIconPaths) {}

void CellGroup::ReadFields(eng::FieldReader& fields) {
    fields.Read("m_LevelNumList", m_LevelNumPaths);
    fields.Read("m_LevelIconList", m_LevelIconPaths);
}

void CellGroup::Bind() {
    // Without an owning object nothing is marked as bound, so a later call can try again.
    if (m_Bound || !gameObject()) return;
    m_Bound = true;
    BindList(m_LevelNumPaths, m_LevelNumList, "m_LevelNumList");
    BindList(m_LevelIconPaths, m_LevelIconList, "m_LevelIconList");
}

template <class T>
void CellGroup::BindList(const std::vector<std::string>& paths, std::vector<eng::Handle<T>>& list, const char* field) {
    list.clear();
    list.reserve(paths.size());
    for (const std::string& path : paths) {
        const eng::GameObject* object = gameObject()->FindPath(path);
        T* component = object ? object->GetComponent<T>() : nullptr;
        if (!component) {
            eng::Log::Error("CellGroup " + gameObject()->name() + ": " + field + " entry \"" + path +
                            "\" is missing");
        }
        // Added even when null: leaving out entry 2 would move cell 3 into its place and shift
        // each later cell.
        list.emplace_back(component);
    }
}

int CellGroup::cellCount() {
    Bind();
    return static_cast<int>(std::min(m_LevelNumList.size(), m_LevelIconList.size()));
}

eng::Text* CellGroup::LevelNum(int cell) {
    Bind();
    return At(m_LevelNumList, cell);
}

eng::Image* CellGroup::LevelIcon(int cell) {
    Bind();
    return At(m_LevelIconList, cell);
}

eng::Image* CellGroup::CellBackground(int cell) { return ParentImage(LevelIcon(cell)); }

eng::Image* CellGroup::NumberBackground(int cell) { return ParentImage(LevelNum(cell)); }
