#include "game/deal/PQGameDifficultyManager.h"

#include "game/cards/CardIdentity.h"
#include "game/defines/PQConfigDefine.h"
#include "game/defines/PQGameConst.h"
#include "platform/core/Log.h"
#include "platform/json/JsonRecord.h"
#include "platform/resources/Resources.h"
#include "progress/tables/PQCardLibraryJson.h"

namespace {

std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

std::string RowLabel(const std::string& file, std::size_t index, int templateId) {
    return file + " row " + std::to_string(index) + " (TemplateId " + std::to_string(templateId) + ")";
}

}  // namespace

std::vector<std::string> SplitCardGroup(std::string_view text) {
    std::vector<std::string> names;
    if (Trim(text).empty()) return names;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string_view piece = text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
        names.emplace_back(Trim(piece));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return names;
}

void PQGameDifficultyManager::OnInit() {
    if (m_IsLoadJson) return;
    const auto text = eng::Resources::LoadText(PQConfigDefine::pq_cardlibrary);
    if (!text) {
        eng::Log::Error(std::string("card library missing: ") + PQConfigDefine::pq_cardlibrary);
        m_IsLoadJson = true;
        m_DifficultyCardDic[PQGameConst::Simple] = {};
        return;
    }
    LoadFromText(*text, PQConfigDefine::pq_cardlibrary);
}

void PQGameDifficultyManager::LoadFromText(std::string_view text, const std::string& file) {
    if (m_IsLoadJson) return;
    m_IsLoadJson = true;
    m_SimpleCardLibiraryList.clear();

    eng::json::Json root;
    if (auto parsed = eng::json::ParseJson(text, root); !parsed || !root.is_array()) {
        eng::Log::Error(file + ": not a JSON array of deal templates" + (parsed ? "" : ": " + parsed.error));
        m_DifficultyCardDic[PQGameConst::Simple] = m_SimpleCardLibiraryList;
        return;
    }
    for (std::size_t index = 0; index < root.size(); ++index) {
        PQCardLibraryJson row;
        if (auto read = eng::json::ReadRecord(root[index], row); !read) {
            eng::Log::Error(RowLabel(file, index, row.TemplateId) + " skipped: " + read.error);
            continue;
        }
        if (row.Difficulty != PQGameConst::Simple) continue;
        const std::string problem = CardIdentity::CheckFullDeck(SplitCardGroup(row.CardGroup));
        if (!problem.empty()) {
            eng::Log::Error(RowLabel(file, index, row.TemplateId) + " skipped: the deal " + problem);
            continue;
        }
        m_SimpleCardLibiraryList.push_back(row.CardGroup);
    }
    m_DifficultyCardDic[PQGameConst::Simple] = m_SimpleCardLibiraryList;
}

std::vector<std::string>& PQGameDifficultyManager::GetDifficultyCardList(const std::string& difficulty) {
    return m_DifficultyCardDic[difficulty];
}
