/*
 * Numbers the panel events in a range of their own, apart from the 80001 to 80030 used by the game
 * events in PQEventDefine.
 */
#pragma once
// Panel events: each carries a bool payload, true to show the panel and false to hide it.
struct PQUIEventDefine {
    static constexpr int PQ_UI_MainPanel = 900001;
    static constexpr int PQ_UI_GamePanel = 900002;
    static constexpr int PQ_UI_GameoverPanel = 900003;
    static constexpr int PQ_UI_PausePanel = 900004;
    static constexpr int PQ_UI_Settingpanel = 900005;
    static constexpr int PQ_UI_ShopPanel = 900006;
    static constexpr int PQ_UI_StatisticsPanel = 900007;
    static constexpr int PQ_UI_GameMenuPanel = 900008;
    static constexpr int PQ_UI_ActivityPanel = 900009;
    static constexpr int PQ_UI_AdvertisPanel = 900010;
    static constexpr int PQ_UI_TaskPanel = 900011;
    static constexpr int PQ_UI_GameplayPanel = 900012;
    static constexpr int PQ_UI_RatePanel = 900013;
    static constexpr int PQ_UI_CoinRewardPanel = 900014;
    static constexpr int PQ_UI_ExitGamePanel = 900015;
    static constexpr int PQ_UI_AdLoadingPanel = 900016;

    // The ids run without a gap from 900001 to 900016, so these bounds span exactly sixteen
    // panels. A panel added at the end must also move kLast, or code that relies on the bounds
    // will miss it.
    static constexpr int kFirst = PQ_UI_MainPanel;
    static constexpr int kLast = PQ_UI_AdLoadingPanel;
};
