#pragma once
// A deal that plays itself out, for the tests that drive the real executable. Its stock
// gives every card from the aces to the sixes in foundation order (clubs, diamonds,
// hearts, spades, rank by rank); the columns hold the sevens to the kings, each column's
// cards stacked so that the one needed first lies on top. No column top can go home
// while the aces are played, so no card moves by itself, and drawing and tapping in
// order plays every card home.
//
// The game is told of it by a content overlay holding a card library with one template.
#include <array>
#include <string>
#include <vector>

namespace test_support {

inline std::vector<std::string> CardsOfRanks(int from, int to) {
    std::vector<std::string> names;
    for (int rank = from; rank <= to; ++rank) {
        for (const char* suit : {"C", "D", "H", "S"}) names.push_back(suit + std::to_string(rank));
    }
    return names;
}

// The order the stock cards go home in, and the order the column cards do.
inline const std::vector<std::string> kStockPlay = CardsOfRanks(1, 6);
inline const std::vector<std::string> kColumnPlay = CardsOfRanks(7, 13);

// Column j takes the next j + 1 cards of the play order, the first of them on top.
inline std::array<std::vector<std::string>, 7> PreparedColumns() {
    std::array<std::vector<std::string>, 7> columns;
    std::size_t next = 0;
    for (std::size_t j = 0; j < columns.size(); ++j) {
        for (std::size_t k = next + j + 1; k-- > next;) columns[j].push_back(kColumnPlay[k]);  // bottom first
        next += j + 1;
    }
    return columns;
}

// The template's cards: the columns bottom first, then the stock with the first drawn
// card last.
inline std::string PreparedCardGroup(const std::vector<std::string>& drawOrder = kStockPlay) {
    std::string names;
    const auto add = [&names](const std::string& name) { names += (names.empty() ? "" : ",") + name; };
    for (const auto& column : PreparedColumns()) {
        for (const auto& name : column) add(name);
    }
    for (auto it = drawOrder.rbegin(); it != drawOrder.rend(); ++it) add(*it);
    return names;
}

// The card library of the overlay (its Config/pq_cardlibrary.json).
inline std::string PreparedLibrary(const std::vector<std::string>& drawOrder = kStockPlay) {
    return "[{\"TemplateId\":1,\"Weight\":1,\"Difficulty\":\"Simple\",\"CardGroup\":\"" + PreparedCardGroup(drawOrder) +
           "\"}]";
}

// The taps that play the deal in draw one to its end: 24 draws, then every card home.
inline std::vector<std::string> PlayToTheEnd() {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < kStockPlay.size(); ++i) lines.insert(lines.end(), {"tap stock", "wait 0.4", "tap waste", "wait 0.6"});
    for (const auto& name : kColumnPlay) lines.insert(lines.end(), {"tap card:" + name, "wait 0.6"});
    return lines;
}

}  // namespace test_support
