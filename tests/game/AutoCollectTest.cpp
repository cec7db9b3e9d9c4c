// Auto-collect at the end of a game: the order cards go home, their counting, the
// joker set aside, and the win that the last card completes.
#include "game/defines/PQEventDefine.h"
#include "platform/ui/Image.h"
#include "tests/game/BoardFixture.h"

namespace gametest {
namespace {

class CardCoreAutoCollectTest : public BoardFixture {
public:
    // Records each card the first frame it is seen on the move layer.
    std::vector<std::string> RunCollect(float seconds = 20.0f) {
        std::vector<std::string> order;
        Framework::EventSystem::Broadcast(PQEventDefine::AutoCollectCard);
        for (int i = 0; i < static_cast<int>(seconds * 60) && (player->isCollecting() || i < 40); ++i) {
            Frames(1);
            for (CardBase* card : board->MovingCards()) {
                const std::string& name = card->gameObject()->name();
                if (std::find(order.begin(), order.end(), name) == order.end()) order.push_back(name);
            }
        }
        Settle();
        return order;
    }
    static std::size_t Position(const std::vector<std::string>& order, const std::string& name) {
        return static_cast<std::size_t>(std::find(order.begin(), order.end(), name) - order.begin());
    }
};

TEST_F(CardCoreAutoCollectTest, StockJackComesAfterEveryTenAndBeforeAnyQueen) {
    // Everything face up: four columns hold the suits from king down, the jack of
    // spades waits in the stock.
    Column(0, "CK CQ CJ C10 C9 C8 C7 C6 C5 C4 C3 C2 C1");
    Column(1, "DK DQ DJ D10 D9 D8 D7 D6 D5 D4 D3 D2 D1");
    Column(2, "HK HQ HJ H10 H9 H8 H7 H6 H5 H4 H3 H2 H1");
    Column(3, "SK SQ S10 S9 S8 S7 S6 S5 S4 S3 S2 S1");
    Stock("S11");
    Play();
    int wins = 0;
    int scoreAtWin = -1;
    Framework::EventSystem::Register(PQEventDefine::PQGameOverWin,
                                     Framework::EventHandler::Bind(this, "win", [&](const std::any&) {
                                         ++wins;
                                         scoreAtWin = Info().GameScore();
                                     }));
    manager->currentState = GameState::GameWin;
    const std::vector<std::string> order = RunCollect();
    ASSERT_EQ(order.size(), 52u);
    const std::size_t jack = Position(order, "S11");
    for (const char* ten : {"C10", "D10", "H10", "S10"}) EXPECT_LT(Position(order, ten), jack) << ten;
    for (const char* queen : {"CQ", "DQ", "HQ", "SQ"}) EXPECT_GT(Position(order, queen), jack) << queen;
    for (int f = 0; f < 4; ++f) EXPECT_EQ(board->FoundationCards(f).size(), 13u);
    EXPECT_EQ(Info().MoveStep(), 52);
    EXPECT_EQ(Info().GameScore(), 480);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(scoreAtWin, 480);  // the last card's points are in before the win is recorded
}

TEST_F(CardCoreAutoCollectTest, AcesTakeFreeFoundationsInTableauOrder) {
    Column(0, "H2 S1");
    Column(1, "C1 H1");
    Foundation(0, "D1");
    Play();
    RunCollect(3);
    EXPECT_EQ(FoundationText(0), "D1");
    EXPECT_EQ(FoundationText(1), "S1");
    EXPECT_EQ(FoundationText(2), "C1");
    EXPECT_EQ(FoundationText(3), "H1 H2");
    EXPECT_EQ(Info().MoveStep(), 4);
    EXPECT_EQ(Info().GameScore(), 10);
}

TEST_F(CardCoreAutoCollectTest, JokerIsSetAsideAndTheRestStillGoesHome) {
    Column(0, "C2 Joker");
    Column(1, "C1");
    Play();
    RunCollect(3);
    EXPECT_EQ(FoundationText(0), "C1 C2");
    EXPECT_EQ(ColumnText(0), "Joker");
    EXPECT_EQ(Card("Joker")->value, 14);
    EXPECT_FLOAT_EQ(Card("Joker")->m_CardIcon->alpha(), 0.0f);
}

TEST_F(CardCoreAutoCollectTest, SecondRequestWhileCollectingChangesNothing) {
    Column(0, "C2 C1");
    Play();
    Framework::EventSystem::Broadcast(PQEventDefine::AutoCollectCard);
    RunCollect(3);
    EXPECT_EQ(FoundationText(0), "C1 C2");
    EXPECT_EQ(Info().MoveStep(), 2);
}

}  // namespace
}  // namespace gametest
