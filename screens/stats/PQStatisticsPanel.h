#pragma once
// The statistics dialog: the player's long-term figures for one draw mode at a time,
// chosen with two toggles. It is opened from the game menu while a game is paused, so
// closing it (its button or the back key) lets the game go on.
//
// Every showing starts on draw-one, whichever mode was on when it last closed. The
// figures are read from the stored record (StaticDataProcess) each time a mode is
// shown; nothing here writes to it.
#include <any>
#include <string>

#include "platform/core/Handle.h"
#include "screens/home/IBackKeyHandler.h"
#include "screens/widgets/DialogPanel.h"

struct StaticJsonData;

namespace eng {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace eng

class PQStatisticsPanel : public eng::ComponentOf<PQStatisticsPanel, DialogPanel>, public IBackKeyHandler {
public:
    static constexpr const char* kTypeName = "PQStatisticsPanel";
    static constexpr const char* kNoBestTime = "--:--";

    // One mode's figures as the dialog writes them.
    struct Figures {
        float winFill = 0;
        float lossFill = 0;
        std::string winRate;
        std::string lossRate;
        std::string notUndo;
        std::string totalScore;
        std::string bestScore;
        std::string bestStep;
        std::string bestTime;
    };

    eng::Handle<eng::Button> m_CloseBtn;
    eng::Handle<eng::Toggle> m_Draw1Toggle;
    eng::Handle<eng::Toggle> m_Draw3Toggle;
    eng::Handle<eng::Image> m_WinFillIcon;
    eng::Handle<eng::Image> m_LossesFillIcon;
    eng::Handle<eng::Text> m_WinFillText;
    eng::Handle<eng::Text> m_LossesFillText;
    eng::Handle<eng::Text> m_NotUndoNumText;
    eng::Handle<eng::Text> m_TotalScoreText;
    eng::Handle<eng::Text> m_BestScoreText;
    eng::Handle<eng::Text> m_BestStepText;
    eng::Handle<eng::Text> m_BestGameTimeText;

    // A rate of 0..1 as a percentage: 0.667 reads "66.7%", 0.5 "50%", 0 "0%".
    static std::string RateText(float probability);
    // Whole seconds as MM:SS; "--:--" when there is no best time yet (0).
    static std::string BestTimeText(int seconds);
    // The figures of draw-three (true) or draw-one (false) from a record.
    static Figures FiguresOf(const StaticJsonData& record, bool threeCards);

    // Shows the figures of one mode from the stored record.
    void ShowFigures(bool threeCards);

    void OnAwake() override;
    void OnShow(const std::any& param) override;
    void OnBackKey() override;

private:
    void OnCloseBtn();
};
