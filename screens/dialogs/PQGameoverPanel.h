#pragma once
// The dialog that closes a won game, opened by the game screen a few seconds after the
// win: the moves, the score and the time of the game, what the win pays, and the way on
// to a new deal or home.
//
// The win was counted into the task period and, in a level game, the player moved to the
// next level by the game screen when it happened (so closing the game during the win
// animation loses neither). The reward is paid by whichever button leaves the dialog,
// once per game however often the dialog is shown for it (the game serial of
// PlayerInfoData tells the games apart):
// 40 coins for a free game, the reward of the level just reached for a level game.
#include <any>
#include <string>

#include "platform/core/Handle.h"
#include "screens/widgets/DialogPanel.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

class PQGameoverPanel : public eng::ComponentOf<PQGameoverPanel, DialogPanel> {
public:
    static constexpr const char* kTypeName = "PQGameoverPanel";
    static constexpr int kFreeGameCoins = 40;
    static constexpr const char* kCoinIcon = "Img/icon/coin";
    static constexpr const char* kLevelRewardIconPrefix = "Img/travel/reward_";
    static constexpr float kStarPopSeconds = 0.35f;
    static constexpr float kStarPopGap = 0.12f;

    eng::Handle<eng::Button> m_NewDealBtn;
    eng::Handle<eng::Button> m_HomeBtn;
    eng::Handle<eng::Text> m_MoveStepNum;
    eng::Handle<eng::Text> m_TimerText;
    eng::Handle<eng::Text> m_ScoreText;
    // Beside the result: the level line under the title (level games) and the reward row.
    eng::Handle<eng::Text> m_LevelText;
    eng::Handle<eng::Image> m_RewardIcon;
    eng::Handle<eng::Text> m_RewardText;
    // The stars over the box; they pop up one after another as the dialog opens.
    eng::Handle<eng::GameObject> m_StarRow;

    // Whole minutes and whole seconds, two digits at least: 75.9 s shows "01:15".
    static std::string FormatGameTime(float seconds);

    void OnAwake() override;
    void OnShow(const std::any& param) override;

private:
    void FillResult();
    void FillReward();
    void PopStars();
    // Takes the level the win was played at, for the level line.
    void RecordWin();
    // Pays the win's reward and saves the player data, once per game.
    void PayReward();
    void OnHomeBtn();
    void OnNewDealBtn();

    int m_PaidGame = -1;      // serial of the game whose reward was paid
    int m_WonLevel = 0;       // the level the counted win was played at
};
