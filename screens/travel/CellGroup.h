#pragma once
// One stretch of the travel map: a fixed number of level cells laid out along a path,
// made from a group template and recycled by the map's pools.
//
// Each cell is a number text and an icon image, listed in cell order. The icon's parent
// carries the cell background (the stepping stone) and the number text's parent carries
// the number plate, so the map restyles a cell through these two lists alone.
//
// In a layout the lists are paths from the group's own object, e.g.
//     "m_LevelNumList": ["Cell1/Plate/Num", ...], "m_LevelIconList": ["Cell1/Icon", ...]
// so that every copy of the template finds its own cells. They are resolved the first
// time the group comes to life (or is asked for a cell); a path that leads nowhere logs
// one error and leaves that entry empty.
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class CellGroup : public eng::ComponentOf<CellGroup> {
public:
    static constexpr const char* kTypeName = "CellGroup";

    CellGroup() = default;
    // A copy takes the paths only: its cells are the copy's own objects.
    CellGroup(const CellGroup& other);

    std::vector<eng::Handle<eng::Text>> m_LevelNumList;
    std::vector<eng::Handle<eng::Image>> m_LevelIconList;

    // The number of cells: the shorter of the two lists.
    int cellCount();
    // Null when the index is out of range or the cell's object is missing.
    eng::Text* LevelNum(int cell);
    eng::Image* LevelIcon(int cell);
    // The picture under the cell (the icon's parent) and behind its number (the text's parent).
    eng::Image* CellBackground(int cell);
    eng::Image* NumberBackground(int cell);

    void Awake() override { Bind(); }
    void ReadFields(eng::FieldReader& fields) override;

private:
    void Bind();
    template <class T>
    void BindList(const std::vector<std::string>& paths, std::vector<eng::Handle<T>>& list, const char* field);

    std::vector<std::string> m_LevelNumPaths;
    std::vector<std::string> m_LevelIconPaths;
    bool m_Bound = false;
};
