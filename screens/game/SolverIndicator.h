#pragma once
// The small line under the game screen's read-outs that tells whether the table in
// play can still be won: "winnable", "can't be won from here", or, while the solver
// works on a position for longer than a moment, "thinking". Nothing shows when the
// solver could not tell (it ran out of budget, or the joker is on the table).
//
// Whenever the table has come to rest in a new position (a move landed, the stock was
// drawn, a move was undone, a prop changed the board), a copy of it goes to the live
// solver, which drops the search of the position before. Off the table (menus, the
// deal, a finished game) no search runs. The first time a game's table is proven lost,
// the lost-game banner slides in once with the offer of a new deal. A table whose
// tableau cards all show their faces is winnable by auto-complete and is not searched.
//
// Layout: the component's object holds the label m_SolverText; the banner is the
// game screen's LostGameToast, found by its name.
#include <memory>
#include <optional>

#include "framework/events/EventListeners.h"
#include "game/solver/LiveSolver.h"
#include "game/solver/SolverTable.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace eng {
class Text;
}
class LostGameToast;

class SolverIndicator : public eng::ComponentOf<SolverIndicator> {
public:
    static constexpr const char* kTypeName = "SolverIndicator";
    static constexpr const char* kToastName = "LostGameToast";
    // A verdict that comes sooner than this replaces the last one without "thinking"
    // flashing up in between.
    static constexpr double kThinkingShownAfter = 0.3;
    static constexpr const char* kWinnableKey = "ui_solver_winnable";
    static constexpr const char* kLostKey = "ui_solver_lost";
    static constexpr const char* kThinkingKey = "ui_solver_thinking";

    eng::Handle<eng::Text> m_SolverText;
    eng::Handle<LostGameToast> m_LostToast;

    SolverIndicator() = default;
    // A copy has the settings only; it makes its own solver when it awakes.
    SolverIndicator(const SolverIndicator& other) : eng::ComponentOf<SolverIndicator>(other) {}

    // How the solver is made when the component awakes (tests run its search inline).
    static inline LiveSolver::Options s_SolverOptions;

    // What the solver says of the table in play; "unknown" off the table.
    LiveReading reading() const;
    // The live solver (null before Awake or after destruction).
    LiveSolver* liveSolver() const { return m_Solver.get(); }
    // The indicator of the game screen on show, or null.
    static SolverIndicator* OnTable();

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Watch();
    void Leave();
    void OnReading(const LiveReading& reading);
    void ShowReading();
    void ShowKey(const char* key);

    Framework::EventListeners m_Listeners;
    std::unique_ptr<LiveSolver> m_Solver;
    std::optional<SolverTable> m_Posted;  // the table the reading is about
    double m_PostedAt = 0;
    const char* m_ShownKey = nullptr;     // null: the line is hidden
    bool m_LostTold = false;              // this game's lost banner has been shown
    bool m_Finished = false;              // every tableau card of the posted table is face up
};
