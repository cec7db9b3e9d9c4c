#pragma once
// Loads the card library once and hands out the prepared deals of a difficulty. The
// lists it hands out are its own: the board removes each template it deals, so a
// template is dealt at most once per run.
//
// Only templates that hold a full deck (52 valid card names, each once) are kept; any
// other row is skipped with one error naming it, so a broken row can never corrupt a deal.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Singleton.h"

class PQGameDifficultyManager : public Framework::Singleton<PQGameDifficultyManager> {
public:
    // Reads "Config/pq_cardlibrary"; later calls do nothing.
    void OnInit();
    // Reads the library from `text` (the same rules); `file` names it in messages.
    void LoadFromText(std::string_view text, const std::string& file);

    // The stored list for that difficulty (the very list, not a copy); an empty list
    // for a difficulty the library does not have.
    std::vector<std::string>& GetDifficultyCardList(const std::string& difficulty);

    bool isLoaded() const { return m_IsLoadJson; }

    std::map<std::string, std::vector<std::string>> m_DifficultyCardDic;
    std::vector<std::string> m_SimpleCardLibiraryList;
    bool m_IsLoadJson = false;

private:
    friend class Framework::Singleton<PQGameDifficultyManager>;
    PQGameDifficultyManager() = default;
};

// Splits a deal template at "," and trims blanks around each name. An empty text gives
// an empty list.
std::vector<std::string> SplitCardGroup(std::string_view text);
