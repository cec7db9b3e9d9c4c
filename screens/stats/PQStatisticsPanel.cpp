/*
 * Turns the stored statistics record into display text and fill amounts for one draw mode.
 * ShowFigures runs the whole path: it reads the record, FiguresOf picks the mode's fields and
 * formats them, and Fill and Write put the results into the widgets. The two toggles and OnShow
 * all go through it. Formatting is kept in static functions that touch no widget.
 */
#include "screens/stats/PQStatisticsPanel.h"

#include <cstdio>

#include "framework/events/EventSystem.h"
#include "game/defines/PQGameDefine.h"
#include "game/defines/PQUIEventDefine.h"
#include "game/state/GameCoreServices.h"
#include "game/manager/PQGameManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "progress/tables/StaticDataProcess.h"
#include "screens/game/PQGamePanel.h"
#include "screens/widgets/WidgetBinder.h"

namespace {

// A label that is missing is passed over, so the other figures are still written; Fill does the
// same for images.
void Write(const eng::Handle<eng::Text>& label, const std::string& text) {
    if (eng::Text* widget = label.Get()) widget->SetText(text);
}

void Fill(const eng::Handle<eng::Image>& image, float amount) {
    if (eng::Image* widget = image.Get()) widget->SetFillAmount(amount);
}

}  // namespace

// --- the figures ----------------------------------------------------------------------

std::string PQStatisticsPanel::RateText(float probability) {
    // The rates are stored with three decimals, so a percentage has at most one; writing
    // exactly one keeps the single-precision product (66.69999...) from showing.
    const float percent = probability * 100.0f;
    // A rate within 0..1 needs at most "100.0" and the terminator, six bytes. snprintf cuts longer
    // text off at the buffer's size.
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(percent));
    std::string written = text;
    // Drops a zero decimal: 0.25 gives "25.0" and then "25", while 0.125 keeps "12.5". The length
    // test comes first because size() - 2 is unsigned and would wrap round on a shorter string.
    if (written.size() > 2 && written.compare(written.size() - 2, 2, ".0") == 0) written.resize(written.size() - 2);
    // A tiny negative rate such as -0.0001 rounds to "-0.0", which the step above shortens to
    // "-0".
    if (written == "-0") written = "0";
    return written + "%";
}

std::string PQStatisticsPanel::BestTimeText(int seconds) {
    // Both tests hold together only for 0: 59 leaves a remainder of 59, and 60 has a quotient of
    // 1.
    if (seconds / 60 == 0 && seconds % 60 == 0) return kNoBestTime;
    return PQGamePanel::FormatClock(static_cast<float>(seconds));
}

PQStatisticsPanel::Figures PQStatisticsPanel::FiguresOf(const StaticJsonData& record, bool threeCards) {
    Figures figures;
    const float win = threeCards ? record.ThreeCardWinProbability : record.WinProbability;
    const float loss = threeCards ? record.ThreeCardLossProbability : record.LossProbability;
    // The fill takes the raw fraction and only the text is rounded, so 0.6667 fills 0.6667 of the
    // image beside the label "66.7%".
    figures.winFill = win;
    figures.lossFill = loss;
    figures.winRate = RateText(win);
    figures.lossRate = RateText(loss);
    figures.notUndo = std::to_string(threeCards ? record.ThreeCardNotUndoNum : record.NotUndoNum);
    figures.totalScore = std::to_string(threeCards ? record.ThreeCardTotalScore : record.TotalScore);
    figures.bestScore = std::to_string(threeCards ? record.ThreeCardBestScore : record.BestScore);
    figures.bestStep = std::to_string(threeCards ? record.ThreeCardBestStepNum : record.BestStepNum);
    figures.bestTime = BestTimeText(threeCards ? record.ThreeCardBestTimer : record.BestTimer);
    return figures;
}

void PQStatisticsPanel::ShowFigures(bool threeCards) {
    // The record is fetched on every call, so figures changed since the last showing appear
    // without any notification.
    const Figures figures = FiguresOf(StaticDataProcess::instance()._StaticJsonData, threeCards);
    Fill(m_WinFillIcon, figures.winFill);
    Fill(m_LossesFillIcon, figures.lossFill);
    Write(m_WinFillText, figures.winRate);
    Write(m_LossesFillText, figures.lossRate);
    Write(m_NotUndoNumText, figures.notUndo);
    Write(m_TotalScoreText, figures.totalScore);
    Write(m_BestScoreText, figures.bestScore);
    Write(m_BestStepText, figures.bestStep);
    Write(m_BestGameTimeText, figures.bestTime);
}

// --- creation, show and close ---------------------------------------------------------

void PQStatisticsPanel::OnAwake() {
    DialogPanel::OnAwake();
    const WidgetBinder widgets(gameObject());
    m_CloseBtn = widgets.Click("m_CloseBtn", this, [this] { OnCloseBtn(); });
    // Only the toggle switched on shows its mode; the one switched off has nothing to do.
    m_Draw1Toggle = widgets.Changed("m_Draw1Toggle", this, [this](bool on) {
        if (on) ShowFigures(false);
    });
    m_Draw3Toggle = widgets.Changed("m_Draw3Toggle", this, [this](bool on) {
        if (on) ShowFigures(true);
    });
    m_WinFillIcon = widgets.Get<eng::Image>("m_WinFillIcon");
    m_LossesFillIcon = widgets.Get<eng::Image>("m_LossesFillIcon");
    m_WinFillText = widgets.Get<eng::Text>("m_WinFillText");
    m_LossesFillText = widgets.Get<eng::Text>("m_LossesFillText");
    m_NotUndoNumText = widgets.Get<eng::Text>("m_NotUndoNumText");
    m_TotalScoreText = widgets.Get<eng::Text>("m_TotalScoreText");
    m_BestScoreText = widgets.Get<eng::Text>("m_BestScoreText");
    m_BestStepText = widgets.Get<eng::Text>("m_BestStepText");
    m_BestGameTimeText = widgets.Get<eng::Text>("m_BestGameTimeText");
}

void PQStatisticsPanel::OnShow(const std::any& param) {
    DialogPanel::OnShow(param);
    // The toggle may be on already, and then switching it on announces nothing.
    if (eng::Toggle* drawOne = m_Draw1Toggle.Get()) drawOne->SetIsOnWithoutNotify(true);
    // Set silently as well, so that neither toggle's handler runs while the pair is being put back
    // to draw-one.
    if (eng::Toggle* drawThree = m_Draw3Toggle.Get()) drawThree->SetIsOnWithoutNotify(false);
    // Called directly, because the silent changes above never reach the toggle handlers that would
    // otherwise fill in the figures.
    ShowFigures(false);
}

void PQStatisticsPanel::OnBackKey() {
    // Keeps a back press during closing from broadcasting the hide event and calling GameContinue
    // again.
    if (!IsClosing()) OnCloseBtn();
}

void PQStatisticsPanel::OnCloseBtn() {
    GameCoreServices::PlaySound(PQGameDefine::btnclick);
    Framework::EventSystem::Broadcast(PQUIEventDefine::PQ_UI_StatisticsPanel, false);
    PQGameManager::instance()->GameContinue();
}
