/*
 * Turns the text of the card library into lists of deal templates, keyed by difficulty. OnInit
 * loads the resource and passes it to LoadFromText, which reads the rows in order, splits the card
 * names of each Simple row with SplitCardGroup and keeps those that pass the full-deck check. Rows
 * that fail are gathered in one BadRows and logged together after the loop. Only the first load
 * counts: the loaded flag is set even when the resource is missing or does not parse, and the
 * Simple entry is then stored as an empty list.
 */
#include "game/deal/PQGameDifficultyManager.h"

#include <cctype>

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

std::string RowLabel(std::size_t index, int templateId) {
    return "row " + std::to_string(index) + " (TemplateId " + std::to_string(templateId) + ")";
}

// An empty difficulty, or "Simple" in another case or with blanks around it.
bool LooksLikeSimple(std::string_view difficulty) {
    const std::string_view trimmed = Trim(difficulty);
    // A blank difficulty counts as a slip for Simple, so its row is reported instead of being
    // passed over as another difficulty.
    if (trimmed.empty()) return true;
    const std::string_view simple = PQGameConst::Simple;
    if (trimmed.size() != simple.size()) return false;
    for (std::size_t i = 0; i < simple.size(); ++i) {
        // std::tolower is undefined for negative values other than EOF, which non-ASCII bytes
        // become where char is signed, hence the casts.
        if (std::tolower(static_cast<unsigned char>(trimmed[i])) != std::tolower(static_cast<unsigned char>(simple[i])))
            return false;
    }
    return true;
}

// The rows of one read that were left out, told in one line with their count.
struct BadRows {
    std::size_t count = 0;
    std::string first;
    void Note(std::string what) {
        // Later bad rows only raise the count; their own text is dropped.
        if (count++ == 0) first = std::move(what);
    }
    void Report(const std::string& file) const {
        if (count == 0) return;
        eng::Log::Error(std::to_string(count) + (count == 1 ? " row of " : " rows of ") + file +
                        " could not be read; first: " + first);
    }
};

}  // namespace

std::vector<std::string> SplitCardGroup(std::string_view text) {
    std::vector<std::string> names;
    if (Trim(text).empty()) return names;
    std::size_t start = 0;
    while (true) {
        // Each pass takes the text up to the next comma, and the last piece runs to the end. Empty
        // pieces are kept: "A,,B" gives three names and "A," gives two, so a gap in the template
        // still reaches the deck check.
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
    BadRows bad;
    for (std::size_t index = 0; index < root.size(); ++index) {
        PQCardLibraryJson row;
        if (auto read = eng::json::ReadRecord(root[index], row); !read) {
            bad.Note(RowLabel(index, row.TemplateId) + ", " + read.error);
            continue;
        }
        if (row.Difficulty != PQGameConst::Simple) {
            // Another difficulty is not dealt; a missing or misspelt one is a fault.
            if (LooksLikeSimple(row.Difficulty)) {
                bad.Note(RowLabel(index, row.TemplateId) + ", field Difficulty: \"" + row.Difficulty + "\"");
            }
            continue;
        }
        const std::string problem = CardIdentity::CheckFullDeck(SplitCardGroup(row.CardGroup));
        if (!problem.empty()) {
            bad.Note(RowLabel(index, row.TemplateId) + ", field CardGroup: the deal " + problem);
            continue;
        }
        // The row's text is kept as written, not as the split names.
        m_SimpleCardLibiraryList.push_back(row.CardGroup);
    }
    bad.Report(file);
    // An empty array has no row to blame, so it leaves an empty list without this error.
    if (m_SimpleCardLibiraryList.empty() && !root.empty()) {
        eng::Log::Error(file + ": no row is a " + PQGameConst::Simple + " deal; every game is shuffled instead");
    }
    // The map receives a copy, so removing templates through GetDifficultyCardList leaves
    // m_SimpleCardLibiraryList as it was loaded.
    m_DifficultyCardDic[PQGameConst::Simple] = m_SimpleCardLibiraryList;
}

std::vector<std::string>& PQGameDifficultyManager::GetDifficultyCardList(const std::string& difficulty) {
    // Indexing adds an empty list for an unknown name, so there is always a list to refer to. Map
    // entries do not move when others are added, so references already handed out stay valid.
    return m_DifficultyCardDic[difficulty];
}
