/*
 * Turns a game into one JSON text and back, and judges whether a record describes a board that
 * keeps the rules. ToJson sends the fields through RecordWriter in a fixed order; FromJson parses
 * the text, checks the version, fills a SavedGame and hands it to Problem. Problem tallies the
 * deck with CardTally and checks the order inside piles with ColumnProblem and FoundationProblem.
 * Checks return a text, empty when all is well, while the reading helpers throw and FromJson turns
 * that into its error. The key names in ToJson and FromJson must stay in step.
 */
#include "game/manager/SavedGame.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <bitset>

#include "game/rules/KlondikeRules.h"
#include "game/rules/RulesCard.h"

using Json = nlohmann::json;

namespace {

constexpr const char* kJokerName = "Joker";

// The inverse of PileFromText; the index is written as it is, counted from 0. "none" is read back
// as Nowhere, which Problem refuses in an undo entry.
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
        // Exactly one character may follow the prefix: "column:3" gives 3, while "column:",
        // "column:12" and "column:x" give -1 and end as Nowhere.
        if (text.size() != prefix.size() + 1 || text.compare(0, prefix.size(), prefix) != 0) return -1;
        const char digit = text.back();
        return digit >= '0' && digit <= '9' ? digit - '0' : -1;
    };
    if (text == "waste") return PileRef::Waste();
    if (const int c = indexAfter("column:"); c >= 0 && c < KlondikeBoard::kColumns) return PileRef::Column(c);
    if (const int f = indexAfter("foundation:"); f >= 0 && f < KlondikeBoard::kFoundations) return PileRef::Foundation(f);
    return PileRef::Nowhere();
}

// "card" and "up" are required, and a missing one throws. "suit" and "row" are optional because
// the writer leaves them out when empty or 0.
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
    // The number of piles must match exactly, since Problem later walks all of them by index.
    if (!piles.is_array() || piles.size() != N) throw std::runtime_error(fmt::format("{} must be {} piles", what, N));
    for (std::size_t i = 0; i < N; ++i) out[i] = CardsFrom(piles[i]);
}

RulesCard ValueOf(const SavedCard& card) {
    if (card.name == kJokerName) {
        RulesCard joker = RulesCard::Joker();
        // A joker can stand for a suit, stored beside its name: "C" becomes 0, "D" becomes 1, and
        // anything else leaves it without one.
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
    // Returns the problem as text, or an empty string once the card is counted. The joker is
    // tracked apart from the 52 bits, so count() never includes it.
    std::string Add(const std::string& name, bool jokerAllowed) {
        if (name == kJokerName) {
            if (!jokerAllowed) return "the joker lies where it cannot";
            if (m_Joker) return "two jokers";
            m_Joker = true;
            return {};
        }
        const int index = RulesCard::FromName(name).Index();
        // The name is turned into a card and back, so a spelling that is understood but is not the
        // card's own name is refused too. This keeps one card from passing under two names.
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
        // Once a face-up card has been seen, k is at least 1, so column[k - 1] exists. The first
        // face-up card is not compared with the face-down one under it.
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
        // Height fixes the rank: the card at k = 2 must be a three. The suit is set by the bottom
        // card, so any foundation may hold any suit; an empty one passes.
        const bool fits = !card.joker && card.faceUp && card.rank == static_cast<int>(k) + 1 &&
                          (k == 0 || card.suit == ValueOf(foundation[0]).suit);
        if (!fits) return fmt::format("foundation {} holds {} at height {}", index, foundation[k].name, k + 1);
    }
    return {};
}

// The record is written by hand, straight into one string: a save runs after every
// move, and building it as a JSON tree first costs more than the rest of the save
// together. It is read back with the JSON library (FromJson), which the tests hold it to.
class RecordWriter {
public:
    explicit RecordWriter(std::string& out) : m_Out(out) {}

    // Writes the comma, the name and the colon, then sets m_Fresh so that the value after it gets
    // no comma. Each key must be followed by exactly one value.
    void Key(std::string_view key) {
        Separate();
        Quoted(key);
        m_Out += ':';
        m_Fresh = true;
    }
    void Open(char bracket) {
        Separate();
        m_Out += bracket;
        m_Fresh = true;
    }
    void Close(char bracket) {
        m_Out += bracket;
        // Whatever follows a closed bracket needs a comma, even when nothing was written inside
        // it.
        m_Fresh = false;
    }
    void Text(std::string_view text) {
        Separate();
        Quoted(text);
    }
    // Adds the quotes and escapes but no comma, which is why Key and Text call Separate first.
    void Quoted(std::string_view text) {
        m_Out += '"';
        for (const char c : text) {
            if (c == '"' || c == '\\') {
                m_Out += '\\';
                m_Out += c;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                fmt::format_to(std::back_inserter(m_Out), "\\u{:04x}", static_cast<int>(c));
            } else {
                m_Out += c;
            }
        }
        m_Out += '"';
    }
    void Bool(bool value) {
        Separate();
        m_Out += value ? "true" : "false";
        m_Fresh = false;
    }
    template <class Value>
    void Number(Value value) {
        Separate();
        fmt::format_to(std::back_inserter(m_Out), "{}", value);
        m_Fresh = false;
    }
    void Texts(const std::vector<std::string>& texts) {
        Open('[');
        for (const std::string& text : texts) Text(text);
        Close(']');
    }
    template <class Range>
    void Numbers(const Range& numbers) {
        Open('[');
        for (const auto value : numbers) {
            // Lets one function serve both the flags in reserved and the integers in wasteRows.
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, bool>) {
                Bool(value);
            } else {
                Number(value);
            }
        }
        Close(']');
    }
    void Cards(const std::vector<SavedCard>& cards) {
        Open('[');
        for (const SavedCard& card : cards) {
            Open('{');
            Key("card");
            Text(card.name);
            Key("up");
            Bool(card.faceUp);
            // Left out when empty, as is a row of 0 below, to keep the record short; CardsFrom
            // fills in the same defaults.
            if (!card.suit.empty()) {
                Key("suit");
                Text(card.suit);
            }
            if (card.row != 0) {
                Key("row");
                Number(card.row);
            }
            Close('}');
        }
        Close(']');
    }

private:
    // A comma before every value but the first of its object or array, and none right
    // after a key.
    void Separate() {
        if (!m_Fresh && !m_Out.empty()) m_Out += ',';
        m_Fresh = false;
    }

    std::string& m_Out;
    // True at the start, after an opening bracket and after a key. For {"card":"x","up":true} it
    // is true before "card" and before each value, and false before "up", which therefore gets the
    // comma.
    bool m_Fresh = true;
};

}  // namespace

std::string SavedGame::ToJson() const {
    std::string out;
    // Room is set aside in advance to spare repeated growth: 50 undo entries reserve 4096 + 4800 =
    // 8896 bytes. It is an estimate, not a limit.
    out.reserve(4096 + 96 * undo.size());
    RecordWriter w(out);
    w.Open('{');
    w.Key("version");
    w.Number(kVersion);
    w.Key("drawThree");
    w.Bool(drawThree);
    w.Key("levelGame");
    w.Bool(levelGame);
    w.Key("level");
    w.Number(level);
    w.Key("deal");
    w.Texts(deal);
    w.Key("columns");
    w.Open('[');
    for (const auto& column : columns) w.Cards(column);
    w.Close(']');
    w.Key("foundations");
    w.Open('[');
    for (const auto& foundation : foundations) w.Cards(foundation);
    w.Close(']');
    w.Key("reserved");
    w.Numbers(reserved);
    w.Key("stock");
    w.Texts(stock);
    w.Key("waste");
    w.Texts(waste);
    w.Key("wasteRows");
    w.Numbers(wasteRows);
    w.Key("jokerUsed");
    w.Bool(jokerUsed);
    w.Key("moves");
    w.Number(moves);
    w.Key("score");
    w.Number(score);
    w.Key("maxStep");
    w.Number(maxStep);
    w.Key("seconds");
    w.Number(seconds);
    w.Key("undo");
    w.Open('[');
    for (const SavedUndoEntry& entry : undo) {
        w.Open('{');
        w.Key("card");
        w.Text(entry.card);
        w.Key("from");
        w.Text(PileText(entry.from));
        w.Key("below");
        w.Text(entry.below);
        w.Key("hadBelow");
        w.Bool(entry.hadBelow);
        w.Key("next");
        w.Text(entry.next);
        w.Close('}');
    }
    w.Close(']');
    w.Key("undoUsed");
    w.Bool(undoUsed);
    w.Key("scored");
    w.Texts(scored);
    w.Close('}');
    return out;
}

std::optional<SavedGame> SavedGame::FromJson(std::string_view text, std::string& error) {
    // With exceptions switched off, text that does not parse comes back as a discarded value,
    // which the next check catches.
    const Json record = Json::parse(text, nullptr, false);
    if (record.is_discarded() || !record.is_object()) {
        error = "not a JSON record";
        return std::nullopt;
    }
    // A missing version reads as null and is refused like a wrong one. This is settled before any
    // other field is read, because the layout below belongs to kVersion.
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
        // A record without wasteRows gets a 0 for each waste card; one that has it must give one
        // row per card.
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
        // The library's exceptions do not derive from std::runtime_error, so they need a handler
        // of their own; the other one takes the errors thrown here and in the pile helpers.
        error = std::string("a field is missing or of the wrong kind: ") + e.what();
        return std::nullopt;
    } catch (const std::runtime_error& e) {
        error = e.what();
        return std::nullopt;
    }
    // Well-formed fields may still describe an impossible board. On success this also leaves error
    // empty.
    error = game.Problem();
    if (!error.empty()) return std::nullopt;
    return game;
}

// Returns the first problem found. The same test serves both directions: PQGameSaver calls it
// before writing, and FromJson calls it after reading.
std::string SavedGame::Problem() const {
    CardTally dealt;
    for (const std::string& name : deal) {
        if (std::string problem = dealt.Add(name, false); !problem.empty()) return "the deal: " + problem;
    }
    // Add has already refused duplicates and unknown names, so a count of 52 means each card of
    // the deck is there once.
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
    // Cards are tallied across columns, foundations, stock and waste together, so one lying in two
    // piles is caught above and a lost one here. A joker comes on top: 52 cards and a joker still
    // count as 52.
    if (board.count() != 52) return fmt::format("the board holds {} cards, not 52", board.count());
    // The reverse is accepted: a joker may have been used and no longer lie on the board.
    if (board.joker() && !jokerUsed) return "a joker lies on the board, but none was used";

    if (wasteRows.size() != waste.size()) return "wasteRows must match the waste";
    for (const int row : wasteRows) {
        if (row < 0 || row >= KlondikeBoard::kColumns) return "a card lay in no column";
    }
    for (const SavedUndoEntry& entry : undo) {
        // Catches "none" as well as any pile text that PileFromText could not read.
        if (!entry.from) return "an undo entry comes from no pile";
        if (entry.card.empty()) return "an undo entry names no card";
    }
    for (const std::string& name : scored) {
        if (RulesCard::FromName(name).Index() < 0) return fmt::format("\"{}\" is no card", name);
    }
    if (moves < 0 || score < 0 || maxStep < 0 || seconds < 0) return "a negative count";
    // Levels count from 1; outside a level game the number is not checked.
    if (levelGame && level < 1) return "a level game of no level";
    return {};
}
