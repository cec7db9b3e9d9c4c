#pragma once
// The undo button. Every move records an entry before it starts (IUndoRecorder); one
// undo flies the newest entry's card, with the run on it, back to the pile it came from
// over 0.4 s and restores its links: a card that the move revealed is turned face down
// again, a waste card goes back on top of the waste (above any card drawn since), and a
// foundation that the move's card leaves empty gives up its reservation. Undo changes
// neither score, moves nor a level's budget; it marks the game as one where undo was
// used and saves the player data.
//
// The history lives for one game: emptied at every deal and replay and after a joker or
// wand use (PQClearHistory), which dims the button until the next move. A second press
// within 0.35 s is ignored. An entry whose card has died is dropped and spends nothing.
// An undo waits while cards move (it never flies a card that is flying).
#include <vector>

#include "game/props/CardState.h"
#include "game/props/PropBase.h"
#include "game/rules/IUndoRecorder.h"
#include "platform/scene/Routine.h"

namespace eng {
class Image;
}

class UndoProp : public eng::ComponentOf<UndoProp, PropBase>, public IUndoRecorder {
public:
    static constexpr const char* kTypeName = "UndoProp";
    static constexpr float kFlightSeconds = 0.4f;
    static constexpr float kGuardSeconds = 0.35f;
    static constexpr float kDimmedAlpha = 0.5f;

    std::vector<CardState> m_CardHistory;  // newest last
    CardState lastState;
    bool isuseing = false;

    void OnAwake() override;
    void OnClear() override;
    void SaveCardState(CardBase* card, bool posflag, float x, float y, float z) override;
    void OnUndoPropClick();
    void RevertCard();
    void ClearHistory();
    // Puts back the history of a game carried over from an earlier run (oldest first).
    void RestoreHistory(std::vector<CardState> history);
    int historySize() const { return static_cast<int>(m_CardHistory.size()); }

    int StockCount() const override;
    void SetStockCount(int count) override;
    int RequestEvent() const override;
    void OnPropClick() override { OnUndoPropClick(); }

private:
    void SetButtonAlpha(float alpha);
    void ReturnCard(CardBase* card, const CardState& state);
    eng::Routine ReleaseGuardLater();

    bool m_Listening = false;
};
