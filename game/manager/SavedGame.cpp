#include "game/manager/SavedGame.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <bitset>

#include "game/rules/KlondikeRules.h"
#include "game/rules/RulesCard.h"

using Json = nlohmann::json;

namespace {

constexpr const char* kJokerName = "Joker";

std::string PileText(PileRef pile) {
    switch (pile.kind) {
    case PileKind::Column: return "column:" + std::to_string(pile.index);
    case PileKind::Foundation: return "foundation:" + std::to_string(pile.index);
    case PileKind::Waste: return "waste";
    case PileKind::None: break;
    }
    return "none";
}

PileRef PileFromText(const std::string& text) {
    const auto indexAfter = [&text](std::string_view prefix) {
        if (text.size() != prefix.size() + 1 || text.compare(0, prefix.size(), prefix) != 0) return -1;
        const char digit = text.back();
        return digit >= '0' && digit <= '9' ? digit - '0' : -1;
    };
    if (text == "waste") return PileRef::Waste();
    if (const int c = indexAfter("column:"); c >= 0 && c < KlondikeBoard::kColumns) return PileRef::Column(c);
    if (const int f = indexAfter("foundation:"); f >= 0 && f < KlondikeBoard::kFoundations) return PileRef::Foundation(f);
    return PileRef::Nowhere();
}

Json CardsJson(const std::vector<SavedCard>& cards) {
    Json pile = Json::array();
    for (const SavedCard& card : cards) {
        Json entry = {{"card", card.name}, {"up", card.faceUp}};
        if (!card.suit.empty()) entry["suit"] = card.suit;
        if (card.row != 0) entry["row"] = card.row;
        pile.push_back(std::move(entry));
    }
    return pile;
}

std::vector<SavedCard> CardsFrom(const Json& pile) {
    std::vector<SavedCard> cards;
    for (const Json& entry : pile) {
        const int row = entry.value("row", 0);
        if (row < 0 || row >= KlondikeBoard::kColumns) throw std::runtime_error("a card lay in no column");
        cards.push_back({entry.at("card").get<std::string>(), entry.at("up").get<bool>(), entry.value("suit", std::string()),
                         row});
    }
    return cards;
}

template <std::size_t N>
void PilesFrom(const Json& piles, std::array<std::vector<SavedCard>, N>& out, const char* what) {
    if (!piles.is_array() || piles.size() != N) throw std::runtime_error(fmt::format("{} must be {} piles", what, N));
    for (std::size_t i = 0; i < N; ++i) out[i] = CardsFrom(piles[i]);
}

RulesCard ValueOf(const SavedCard& card) {
    if (card.name == kJokerName) {
        RulesCard joker = RulesCard::Joker();
        joker.suit = static_cast<std::int8_t>(card.suit == "C" ? 0 : card.suit == "D" ? 1 : RulesCard::kNoSuit);
        return joker;
    }
    RulesCard value = RulesCard::FromName(card.name);
    value.faceUp = card.faceUp;
    return value;
}

// Counts each card once; the first card seen twice, or a name that is no card, is the problem.
class CardTally {
public:
    std::string Add(const std::string& name, bool jokerAllowed) {
        if (name == kJokerName) {
            if (!jokerAllowed) return "the joker lies where it cannot";
            if (m_Joker) return "two jokers";
            m_Joker = true;
            return {};
        }
        const int index = RulesCard::FromName(name).Index();
        if (index < 0 || RulesCard::FromName(name).Name() != name) return fmt::format("\"{}\" is no card", name);
        if (m_Seen[static_cast<std::size_t>(index)]) return fmt::format("{} appears twice", name);
        m_Seen.set(static_cast<std::size_t>(index));
        return {};
    }
    std::size_t count() const { return m_Seen.count(); }
    bool joker() const { return m_Joker; }

private:
    std::bitset<52> m_Seen;
    bool m_Joker = false;
};

// Face-down cards first, then a face-up run in which every card may lie on the one below.
std::string ColumnProblem(const std::vector<SavedCard>& column, int index) {
    bool faceUpSeen = false;
    for (std::size_t k = 0; k < column.size(); ++k) {
        const RulesCard card = ValueOf(column[k]);
        if (!card.faceUp) {
            if (faceUpSeen) return fmt::format("column {} has a face-down card above a face-up one", index);
            continue;
        }
        if (faceUpSeen && !KlondikeRules::DropOnCardAccepts(card, ValueOf(column[k - 1]))) {
            return fmt::format("column {} holds {} on {}", index, column[k].name, column[k - 1].name);
        }
        faceUpSeen = true;
    }
    return {};
}

// One suit from the ace up, face up.
std::string FoundationProblem(const std::vector<SavedCard>& foundation, int index) {
    for (std::size_t k = 0; k < foundation.size(); ++k) {
        const RulesCard card = ValueOf(foundation[k]);
        const bool fits = !card.joker && card.faceUp && card.rank == static_cast<int>(k) + 1 &&
                          (k == 0 || card.suit == ValueOf(foundation[0]).suit);
        if (!fits) return fmt::format("foundation {} holds {} at height {}", index, foundation[k].name, k + 1);
    }
    return {};
}

}  // namespace

std::string SavedGame::ToJson() const {
    Json columnsJson = Json::array();
    for (const auto& column : columns) columnsJson.push_back(CardsJson(column));
    Json foundationsJson = Json::array();
    for (const auto& foundation : foundations) foundationsJson.push_back(CardsJson(foundation));
    Json undoJson = Json::array();
    for (const SavedUndoEntry& entry : undo) {
        undoJson.push_back({{"card", entry.card}, {"from", PileText(entry.from)}, {"below", entry.below},
                            {"hadBelow", entry.hadBelow}, {"next", entry.next}});
    }
    const Json record = {{"version", kVersion},
                         {"drawThree", drawThree},
                         {"levelGame", levelGame},
                         {"level", level},
                         {"deal", deal},
                         {"columns", std::move(columnsJson)},
                         {"foundations", std::move(foundationsJson)},
                         {"reserved", reserved},
                         {"stock", stock},
                         {"waste", waste},
                         {"wasteRows", wasteRows},
                         {"jokerUsed", jokerUsed},
                         {"moves", moves},
                         {"score", score},
                         {"maxStep", maxStep},
                         {"seconds", seconds},
                         {"undo", std::move(undoJson)},
                         {"undoUsed", undoUsed},
                         {"scored", scored}};
    return record.dump();
}

std::optional<SavedGame> SavedGame::FromJson(std::string_view text, std::string& error) {
    const Json record = Json::parse(text, nullptr, false);
    if (record.is_discarded() || !record.is_object()) {
        error = "not a JSON record";
        return std::nullopt;
    }
    const Json version = record.value("version", Json());
    if (!version.is_number_integer() || version.get<int>() != kVersion) {
        error = "unknown version " + version.dump();
        return std::nullopt;
    }
    SavedGame game;
    try {
        game.drawThree = record.at("drawThree").get<bool>();
        game.levelGame = record.at("levelGame").get<bool>();
        game.level = record.at("level").get<int>();
        game.deal = record.at("deal").get<std::vector<std::string>>();
        PilesFrom(record.at("columns"), game.columns, "columns");
        PilesFrom(record.at("foundations"), game.foundations, "foundations");
        game.reserved = record.at("reserved").get<std::array<bool, KlondikeBoard::kFoundations>>();
        game.stock = record.at("stock").get<std::vector<std::string>>();
        game.waste = record.at("waste").get<std::vector<std::string>>();
        game.wasteRows = record.value("wasteRows", std::vector<int>(game.waste.size(), 0));
        if (game.wasteRows.size() != game.waste.size()) throw std::runtime_error("wasteRows must match the waste");
        game.jokerUsed = record.at("jokerUsed").get<bool>();
        game.moves = record.at("moves").get<int>();
        game.score = record.at("score").get<int>();
        game.maxStep = record.at("maxStep").get<int>();
        game.seconds = record.at("seconds").get<double>();
        for (const Json& entry : record.at("undo")) {
            const PileRef from = PileFromText(entry.at("from").get<std::string>());
            game.undo.push_back({entry.at("card").get<std::string>(), from, entry.at("below").get<std::string>(),
                                 entry.at("hadBelow").get<bool>(), entry.at("next").get<std::string>()});
        }
        game.undoUsed = record.at("undoUsed").get<bool>();
        game.scored = record.at("scored").get<std::vector<std::string>>();
    } catch (const Json::exception& e) {
        error = std::string("a field is missing or of the wrong kind: ") + e.what();
        return std::nullopt;
    } catch (const std::runtime_error& e) {
        error = e.what();
        return std::nullopt;
    }
    error = game.Problem();
    if (!error.empty()) return std::nullopt;
    return game;
}

std::string SavedGame::Problem() const {
    CardTally dealt;
    for (const std::string& name : deal) {
        if (std::string problem = dealt.Add(name, false); !problem.empty()) return "the deal: " + problem;
    }
    if (dealt.count() != 52) return fmt::format("the deal holds {} cards, not 52", dealt.count());

    CardTally board;
    for (int c = 0; c < KlondikeBoard::kColumns; ++c) {
        for (const SavedCard& card : columns[c]) {
            if (std::string problem = board.Add(card.name, true); !problem.empty()) return problem;
        }
        if (std::string problem = ColumnProblem(columns[c], c); !problem.empty()) return problem;
    }
    for (int f = 0; f < KlondikeBoard::kFoundations; ++f) {
        for (const SavedCard& card : foundations[f]) {
            if (std::string problem = board.Add(card.name, false); !problem.empty()) return problem;
        }
        if (std::string problem = FoundationProblem(foundations[f], f); !problem.empty()) return problem;
    }
    for (const auto* pile : {&stock, &waste}) {
        for (const std::string& name : *pile) {
            if (std::string problem = board.Add(name, false); !problem.empty()) return problem;
        }
    }
    if (board.count() != 52) return fmt::format("the board holds {} cards, not 52", board.count());
    if (board.joker() && !jokerUsed) return "a joker lies on the board, but none was used";

    if (wasteRows.size() != waste.size()) return "wasteRows must match the waste";
    for (const int row : wasteRows) {
        if (row < 0 || row >= KlondikeBoard::kColumns) return "a card lay in no column";
    }
    for (const SavedUndoEntry& entry : undo) {
        if (!entry.from) return "an undo entry comes from no pile";
        if (entry.card.empty()) return "an undo entry names no card";
    }
    for (const std::string& name : scored) {
        if (RulesCard::FromName(name).Index() < 0) return fmt::format("\"{}\" is no card", name);
    }
    if (moves < 0 || score < 0 || maxStep < 0 || seconds < 0) return "a negative count";
    if (levelGame && level < 1) return "a level game of no level";
    return {};
}
