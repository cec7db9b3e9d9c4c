#pragma once
// Game event identifiers carried by the event bus. The numbers are fixed: saved
// replays, tests and tools refer to them.
struct PQEventDefine {
    static constexpr int CardClickEvent = 80001;          // payload: the tapped card
    static constexpr int DeckBtnClickEvent = 80002;       // declared, never raised
    static constexpr int PointerEnterCard = 80003;        // payload: the card a drag begins on
    static constexpr int PointerinCard = 80004;           // payload: the pointer's drag data
    static constexpr int PointerExitCard = 80005;         // payload: the card a drag ends on
    static constexpr int WinningGame = 80006;             // every tableau card is face up
    static constexpr int AutoCollectCard = 80007;
    static constexpr int UpdateUserInfo = 80008;
    static constexpr int PQThemePanelClose = 80009;
    static constexpr int PQGameOverWin = 80010;
    static constexpr int PQRePlayGame = 80011;
    static constexpr int PQGameOverLose = 80012;
    static constexpr int PQPropNumUpdate = 80013;
    static constexpr int PQHighlightHint = 80014;
    static constexpr int PQTaskAccomplish = 80015;        // payload: the task's value (int)
    static constexpr int PQAddUndoProp = 80016;
    static constexpr int PQAddHintProp = 80017;
    static constexpr int PQAddJokerProp = 80018;
    static constexpr int PQAddMagicProp = 80019;
    static constexpr int PQAddMoveStep = 80020;
    static constexpr int PQADMobe_LoadSuccess = 80021;    // payload: bool
    static constexpr int PQADMobe_LoadFailed = 80022;     // payload: bool
    static constexpr int PQBackGroundIconChange = 80023;  // declared, never raised
    static constexpr int PQGameplayIndexEvent = 80024;
    static constexpr int PQSkipTaskEvent = 80025;         // payload: the task's coin award (int)
    static constexpr int PQFreshTopTextEvent = 80026;
    static constexpr int PQUpdateLanguageEvent = 80027;
    static constexpr int PQAdLoadingInitEvent = 80028;    // payload: the reward callback
    static constexpr int PQClearHistory = 80029;
    static constexpr int PQFreshThemePoint = 80030;
};
