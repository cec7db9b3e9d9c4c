// The saved game: its record read back as it was written and refused when it describes
// no reachable board; prepared boards captured, cleared and laid out again card for
// card (places, faces, links, the waste fan, the counts, undo); and the saver, which
// writes only a settled board and sets a broken record aside with one error.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "game/cards/CardIdentity.h"
#include "game/deal/DealPlan.h"
#include "game/manager/PQGameSaver.h"
#include "game/manager/SavedGame.h"
#include "game/manager/SavedGameBoard.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/props/PropFixture.h"

namespace gametest {
namespace {

using Json = nlohmann::json;

// The canonical deck dealt as it stands: every column's last card face up.
SavedGame FreshRecord() {
    SavedGame game;
    game.deal = CardIdentity::CanonicalDeck();
    const DealPlan plan = PlanFromTemplate(game.deal);
    for (int c = 0; c < 7; ++c) {
        for (std::size_t k = 0; k < plan.columns[c].size(); ++k) {
            game.columns[c].push_back({plan.columns[c][k], k + 1 == plan.columns[c].size(), {}});
        }
    }
    game.stock = plan.stock;
    return game;
}

// --- the record -----------------------------------------------------------------------

TEST(SavedGameRecord, ReadsBackEveryFieldItWrote) {
    SavedGame game = FreshRecord();
    game.drawThree = true;
    game.levelGame = true;
    game.level = 7;
    // C1 home, the joker on C7's column under a red four, two cards on the waste.
    game.columns[0].clear();
    game.foundations[2] = {{"C1", true, {}}};
    game.columns[6].push_back({"Joker", true, "C"});
    game.jokerUsed = true;
    game.waste = {game.stock[0], game.stock[1]};
    game.wasteRows = {3, 0};
    game.foundations[2].front().row = 5;
    game.stock.erase(game.stock.begin(), game.stock.begin() + 2);
    game.reserved = {false, false, true, false};
    game.moves = 12;
    game.score = 85;
    game.maxStep = 31;
    game.seconds = 93.25;
    game.undo = {{"C1", PileRef::Column(0), "", false, ""}, {"Joker", PileRef::Waste(), "C7", true, "H4"}};
    game.undoUsed = true;
    game.scored = {"C1"};
    ASSERT_EQ(game.Problem(), "");

    std::string error;
    const std::optional<SavedGame> back = SavedGame::FromJson(game.ToJson(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, game);
}

struct DamageCase {
    const char* name;
    std::function<void(Json&)> damage;
    const char* reason;  // a part of the error
};

class SavedGameDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(SavedGameDamage, IsRefusedWithItsReason) {
    Json record = Json::parse(FreshRecord().ToJson());
    GetParam().damage(record);
    std::string error;
    EXPECT_FALSE(SavedGame::FromJson(record.dump(), error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

Json Up(const char* name) { return {{"card", name}, {"up", true}}; }

INSTANTIATE_TEST_SUITE_P(
    Records, SavedGameDamage,
    ::testing::Values(
        DamageCase{"UnknownVersion", [](Json& r) { r["version"] = 9; }, "unknown version 9"},
        DamageCase{"NoVersion", [](Json& r) { r.erase("version"); }, "unknown version"},
        DamageCase{"MissingField", [](Json& r) { r.erase("moves"); }, "missing"},
        DamageCase{"WrongKind", [](Json& r) { r["columns"] = 5; }, "columns must be 7 piles"},
        DamageCase{"FiftyOneCards", [](Json& r) { r["stock"].erase(r["stock"].size() - 1); }, "51 cards"},
        DamageCase{"DuplicateCard", [](Json& r) { r["stock"][0] = "C1"; }, "C1 appears twice"},
        DamageCase{"NoCard", [](Json& r) { r["stock"][3] = "H14"; }, "\"H14\" is no card"},
        // Column 1 of the canonical deal is C2 under C3: both face up, a club on a club.
        DamageCase{"RunBreaksTheRules", [](Json& r) { r["columns"][1][0]["up"] = true; }, "column 1 holds C3 on C2"},
        DamageCase{"FaceDownOnFaceUp",
                   [](Json& r) { r["columns"][1] = Json::array({Up("C2"), {{"card", "C3"}, {"up", false}}}); },
                   "face-down card above a face-up one"},
        DamageCase{"FoundationOutOfOrder",
                   [](Json& r) {
                       r["columns"][1] = Json::array({Up("C3")});
                       r["foundations"][0] = Json::array({Up("C2")});
                   },
                   "foundation 0 holds C2 at height 1"},
        DamageCase{"JokerInTheStock",
                   [](Json& r) {
                       r["jokerUsed"] = true;
                       r["stock"].push_back("Joker");
                   },
                   "the joker lies where it cannot"},
        DamageCase{"JokerNeverUsed", [](Json& r) { r["columns"][0].push_back(Up("Joker")); }, "none was used"},
        DamageCase{"DealNotADeck", [](Json& r) { r["deal"][5] = "C1"; }, "the deal: C1 appears twice"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SavedGameRecord, OddTextStillWritesJson) {
    SavedGame game = FreshRecord();
    game.deal[0] = "a\"b\\c\n";
    std::string error;
    EXPECT_FALSE(SavedGame::FromJson(game.ToJson(), error));
    EXPECT_EQ(error, "the deal: \"a\"b\\c\n\" is no card");
}

TEST(SavedGameRecord, GarbageIsNoRecord) {
    std::string error;
    EXPECT_FALSE(SavedGame::FromJson("{\"version\":1, \"columns\": [", error));
    EXPECT_EQ(error, "not a JSON record");
    EXPECT_FALSE(SavedGame::FromJson("[1,2,3]", error));
    EXPECT_EQ(error, "not a JSON record");
}

// --- the board ------------------------------------------------------------------------

// Each card as the player and the rules see it: pile, place, face, links, touch.
std::string Describe(const PQCardLibraryManager& board) {
    std::string text;
    const auto card = [&text](const CardBase* c) {
        const eng::Vec2 at = c->gameObject()->position();
        text += c->gameObject()->name() + (c->faceUp ? "+" : "-") + (c->touchable() ? "t" : "") + "@" +
                std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(at.y)) + " b:" +
                (c->beforeCard ? c->beforeCard->gameObject()->name() : "") + " n:" +
                (c->nextCard ? c->nextCard->gameObject()->name() : "") + " s:" + c->suit + " r" +
                std::to_string(c->row) + (c->top ? " top" + std::to_string(c->topId) : "") + "; ";
    };
    for (int i = 0; i < 7; ++i) {
        text += "\ncolumn " + std::to_string(i) + ": ";
        for (const CardBase* c : board.ColumnCards(i)) card(c);
    }
    for (int i = 0; i < 4; ++i) {
        text += "\nfoundation " + std::to_string(i) + (board.topHasFlag[i] ? "*" : "") + ": ";
        for (const CardBase* c : board.FoundationCards(i)) card(c);
    }
    text += "\nwaste: ";
    for (const CardBase* c : board.WasteCards()) card(c);
    text += "\nstock:";
    for (const std::string& name : board.deck) text += " " + name;
    return text;
}

class SavedGameBoardTest : public PropFixture {
public:
    void SetUp() override {
        PropFixture::SetUp();
        eng::PlayerPrefs::DeleteKey(PQGameSaver::kKey);
        eng::PlayerPrefs::DeleteKey(PQGameSaver::kBrokenKey);
    }

    // A 52-card deal whose cards are those on the board, so the record is whole.
    void CompleteDeal() { board->m_CardOrderList = CardIdentity::CanonicalDeck(); }

    // Writes the board to text and back, clears it, and lays the record out again.
    SavedGame RoundTrip() {
        const SavedGame before = SavedGameBoard::Capture();
        std::string error;
        const std::optional<SavedGame> read = SavedGame::FromJson(before.ToJson(), error);
        EXPECT_TRUE(read) << error;
        board->ClearAllCards();
        Info().InitData();
        player->ResetMoveState();
        undo->ClearHistory();
        Frames(1);
        if (read) SavedGameBoard::LayOut(*read);
        Frames(1);
        return before;
    }
};

struct PreparedBoard {
    const char* name;
    std::vector<const char*> columns;
    std::vector<const char*> foundations;
    const char* stock;
    const char* waste;  // drawn one by one, the last on top
    bool drawThree;
    bool levelGame;
};

// Each board holds all 52 cards.
const PreparedBoard kBoards[] = {
    {"JokerUnderARedFour",
     {"#S13 #H13 C7 Joker H4", "D13", "#C13 S12", "", "", "", ""},
     {"C1 C2 C3 C4 C5 C6", "D1 D2 D3 D4 D5 D6 D7 D8 D9 D10 D11 D12", "H1 H2 H3", "S1 S2 S3 S4 S5 S6 S7"},
     "C8 C9 C10 C11 C12 H5 H6 H7 H8 H9 H10 H11 H12 S8 S9 S10 S11",
     "",
     false,
     false},
    {"DrawThreeMidFan",
     {"#C13 #D13 H12", "S13", "", "", "", "", ""},
     {"C1 C2 C3 C4 C5 C6 C7 C8 C9 C10 C11 C12", "D1 D2 D3 D4 D5 D6 D7 D8 D9 D10 D11 D12", "H1 H2 H3 H4 H5",
      "S1 S2 S3 S4 S5 S6 S7 S8 S9"},
     "H6 H7 H8 H9 H10 S10 S11",
     "H11 S12 H13",
     true,
     false},
    {"LevelGame",
     {"#C13 D12", "#S13 #H13 #D13 C11", "", "", "", "", ""},
     {"C1 C2 C3 C4 C5 C6 C7 C8 C9 C10", "D1 D2 D3 D4 D5 D6 D7 D8 D9 D10 D11", "H1 H2 H3 H4 H5 H6 H7 H8 H9 H10",
      "S1 S2 S3 S4 S5 S6 S7 S8 S9 S10"},
     "H11 S11 C12 S12",
     "H12",
     false,
     true},
};

class PreparedBoardTest : public SavedGameBoardTest, public ::testing::WithParamInterface<PreparedBoard> {};

TEST_P(PreparedBoardTest, IsLaidOutAgainCardForCard) {
    const PreparedBoard& b = GetParam();
    for (std::size_t i = 0; i < b.columns.size(); ++i) Column(static_cast<int>(i), b.columns[i]);
    for (std::size_t i = 0; i < b.foundations.size(); ++i) Foundation(static_cast<int>(i), b.foundations[i]);
    Stock(b.stock);
    Waste(b.waste);
    if (CardBase* joker = Card("Joker")) {
        joker->suit = "C";
        PQGameConst::IsJoker = true;
    }
    PQGameConst::Is3CardMode = b.drawThree;
    Play(b.levelGame, 23);
    CompleteDeal();
    Info().SetMoveStep(40);
    Info().SetGameScore(310);
    Info().curGameTime = 612.5f;
    const std::string shown = Describe(*board);

    const SavedGame before = RoundTrip();

    EXPECT_EQ(Describe(*board), shown);
    EXPECT_EQ(SavedGameBoard::Capture(), before);
    EXPECT_EQ(Info().MoveStep(), 40);
    EXPECT_EQ(Info().GameScore(), 310);
    EXPECT_EQ(Info().MaxStep(), 23);
    EXPECT_FLOAT_EQ(Info().curGameTime, 612.5f);
    EXPECT_EQ(board->_trips, static_cast<int>(board->deck.size()) - 1);
}

INSTANTIATE_TEST_SUITE_P(Boards, PreparedBoardTest, ::testing::ValuesIn(kBoards),
                         [](const auto& info) { return std::string(info.param.name); });

// A game with moves behind it: undo after the round trip does what it would have done.
TEST_F(SavedGameBoardTest, UndoHistoryGoesOnAfterTheRoundTrip) {
    Column(0, "#S13 D9");
    Column(1, "#H13 C10");
    Column(2, "#D13 S8");
    Column(3, "#C13 H1");
    Foundation(0, "C1 C2 C3 C4 C5 C6 C7 C8 C9");
    Foundation(1, "D1 D2 D3 D4 D5 D6 D7 D8");
    Foundation(2, "S1 S2 S3 S4 S5 S6 S7");
    Stock("H7 H6 H5 H4 H3 H2 S9 S10 S11 S12 C11 C12 D11 D12 H11 H12");
    Waste("D10 H8 H10 H9");
    // A level game: no card plays itself home after the ace.
    Play(true, 50);
    CompleteDeal();
    Data().SetUndoPropNum(20);
    undo->ClearHistory();
    for (const char* name : {"D9", "S8", "H1", "H9"}) {
        TapCard(name);
        Settle();
    }
    ASSERT_EQ(undo->historySize(), 4);

    const SavedGame played = SavedGameBoard::Capture();
    const std::string shown = Describe(*board);
    std::vector<std::string> undone;
    for (int i = 0; i < 4; ++i) {
        Press(undo);
        Settle();
        undone.push_back(Describe(*board));
    }

    // The same game again, from its record.
    board->ClearAllCards();
    player->ResetMoveState();
    Frames(1);
    SavedGameBoard::LayOut(played);
    Frames(1);
    EXPECT_EQ(Describe(*board), shown);
    EXPECT_EQ(undo->historySize(), 4);
    EXPECT_FLOAT_EQ(UndoAlpha(), 1.0f);
    for (int i = 0; i < 4; ++i) {
        Press(undo);
        Settle();
        EXPECT_EQ(Describe(*board), undone[static_cast<std::size_t>(i)]) << "undo " << i + 1;
    }
}

// The foundation points a card has earned stay earned: down and up again scores nothing.
TEST_F(SavedGameBoardTest, EarnedFoundationPointsStayEarned) {
    Column(0, "#S13 S3 D2");
    Foundation(0, "C1 C2 C3 C4 C5 C6 C7 C8 C9 C10 C11 C12 C13");
    Foundation(1, "D1");
    Foundation(2, "H1 H2 H3 H4 H5 H6 H7 H8 H9 H10 H11 H12 H13");
    Foundation(3, "S1 S2");
    Stock("S4 S5 S6 S7 S8 S9 S10 S11 S12 D3 D4 D5 D6 D7 D8 D9 D10 D11 D12 D13");
    Play();
    CompleteDeal();
    TapCard("D2");  // home: 15 points, its first arrival
    Settle();
    ASSERT_EQ(Info().GameScore(), 15);
    RoundTrip();
    EXPECT_EQ(Info().GameScore(), 15);
    TapCard("D2");  // back down onto the three of spades: 10 points
    Settle();
    ASSERT_EQ(ColumnText(0), "#S13 S3 D2");
    TapCard("D2");  // home again: nothing more
    Settle();
    EXPECT_EQ(FoundationText(1), "D1 D2");
    EXPECT_EQ(Info().GameScore(), 25);
}

// --- the saver ------------------------------------------------------------------------

class GameSaverTest : public SavedGameBoardTest {
public:
    void SetUp() override {
        SavedGameBoardTest::SetUp();
        saver = PQGameSaver::instance();
        Column(0, "#S13 D9");
        Column(1, "C10");
        Foundation(0, "C1 C2 C3 C4 C5 C6 C7 C8 C9");
        Foundation(1, "D1 D2 D3 D4 D5 D6 D7 D8");
        Foundation(2, "H1 H2 H3 H4 H5 H6 H7 H8 H9 H10 H11 H12 H13");
        Foundation(3, "S1 S2 S3 S4 S5 S6 S7 S8 S9 S10 S11 S12");
        Stock("C11 C12 C13 D10 D11 D12 D13");
        Play();
        CompleteDeal();
    }
    static std::optional<SavedGame> Stored() {
        if (!PQGameSaver::HasSavedGame()) return std::nullopt;
        std::string error;
        return SavedGame::FromJson(eng::PlayerPrefs::GetString(PQGameSaver::kKey), error);
    }
    void ExpectSetAside(const std::string& broken);
    PQGameSaver* saver = nullptr;
};

TEST_F(GameSaverTest, SavesOnlyOnceTheMoveHasLanded) {
    saver->Arm(false);
    Frames(2);
    EXPECT_FALSE(PQGameSaver::HasSavedGame()) << "nothing changed yet";
    Tap(GripOf(Card("D9")));  // home to the diamonds: it flies 0.4 s
    EXPECT_FALSE(PQGameSaver::HasSavedGame()) << "a card is still flying";
    Settle();
    const std::optional<SavedGame> stored = Stored();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->foundations[1].back().name, "D9");
    EXPECT_EQ(stored->columns[0].back(), (SavedCard{"S13", true, {}}));
    EXPECT_EQ(stored->moves, 1);
    EXPECT_EQ(stored->undo.size(), 1u);

    board->DealFromDeck();  // a draw is counted by the game screen, which is not here
    Info().SetMoveStep(Info().MoveStep() + 1);
    Settle();
    EXPECT_EQ(Stored()->waste, std::vector<std::string>{"D13"});
}

// A game played on with nothing moving is saved again as its clock runs, so a process
// killed meanwhile loses at most kClockSaveSeconds of it; a move's save starts the wait
// afresh. The clock is driven frame by frame as the game screen does.
TEST_F(GameSaverTest, AnIdleGameIsSavedAgainAsItsClockRuns) {
    const auto idle = [this](float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f + 0.5f); ++frame) {
            Info().AdvanceClock(eng::Time::kFixedFrame);
            Frames(1);
        }
    };
    const auto storedClock = [] { return Stored() ? Stored()->seconds : -1.0; };
    const float period = PQGameSaver::kClockSaveSeconds;
    saver->Arm(true);
    Frames(1);
    ASSERT_TRUE(Stored());
    const double armed = storedClock();
    idle(period - 0.5f);
    EXPECT_DOUBLE_EQ(storedClock(), armed) << "not before the period is up";
    idle(1.0f);
    EXPECT_NEAR(storedClock(), armed + period, 0.05);

    idle(3.0f);
    TapCard("D9");
    Settle();
    const double moved = storedClock();
    EXPECT_GT(moved, armed + period + 3.0);
    idle(period - 0.5f);
    EXPECT_DOUBLE_EQ(storedClock(), moved) << "the move's save started the wait afresh";
    idle(1.0f);
    EXPECT_NEAR(storedClock(), moved + period, 0.05);
}

TEST_F(GameSaverTest, AnEndedGameIsDeletedAndNoLongerSaved) {
    saver->Arm(true);
    Frames(2);
    ASSERT_TRUE(PQGameSaver::HasSavedGame());
    saver->Forget();
    EXPECT_FALSE(PQGameSaver::HasSavedGame());
    TapCard("D9");
    Settle();
    EXPECT_FALSE(PQGameSaver::HasSavedGame());
}

TEST_F(GameSaverTest, ASpentLevelBudgetIsNotKept) {
    Play(true, 1);
    saver->Arm(true);
    Frames(2);
    ASSERT_TRUE(PQGameSaver::HasSavedGame());
    TapCard("D9");  // spends the last move: the level is lost
    Settle();
    EXPECT_FALSE(PQGameSaver::HasSavedGame());
    Info().SetMaxStep(5);  // bought moves bring it back
    Settle();
    ASSERT_TRUE(Stored());
    EXPECT_EQ(Stored()->maxStep, 5);
}

TEST_F(GameSaverTest, ABrokenRecordIsSetAsideWithOneError) {
    const std::string broken = "{\"version\": 1, \"columns\": [[";
    eng::PlayerPrefs::SetString(PQGameSaver::kKey, broken);
    ExpectSetAside(broken);
}

TEST_F(GameSaverTest, ANumberUnderTheKeyIsSetAsideWithOneError) {
    eng::PlayerPrefs::SetInt(PQGameSaver::kKey, 5);
    ExpectSetAside("5");
}

void GameSaverTest::ExpectSetAside(const std::string& broken) {
    eng::Log::ClearRecent();
    EXPECT_FALSE(saver->SavedGameToContinue());
    EXPECT_FALSE(saver->SavedGameToContinue());
    EXPECT_FALSE(PQGameSaver::HasSavedGame());
    EXPECT_EQ(eng::PlayerPrefs::GetString(PQGameSaver::kBrokenKey), broken);
    int errors = 0;
    for (const eng::LogLine& line : eng::Log::Recent(50)) errors += line.level == eng::LogLevel::Error;
    EXPECT_EQ(errors, 1);
}

}  // namespace
}  // namespace gametest
