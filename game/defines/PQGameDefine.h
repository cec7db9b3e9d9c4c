#pragma once
// Object tags, preference keys and sound names.
struct PQGameDefine {
    // Tags and names of board objects.
    static constexpr const char* Deck = "Deck";      // the stock button; waste cards are its children
    static constexpr const char* Top = "Top";        // the four foundation slots
    static constexpr const char* Battom = "Battom";  // the seven tableau column slots
    static constexpr const char* Canvas = "Canvas";  // the root canvas object

    // Preference keys.
    static constexpr const char* COINS_KEY = "Coins";
    static constexpr const char* EXP_KEY = "Experience";
    static constexpr const char* PQGame_Level = "PQGameLevel";
    static constexpr const char* PQGame_Grade = "PQGameGrade";
    static constexpr const char* PQJokerPropNum = "PQJokerPropNum";
    static constexpr const char* PQHintPropNum = "PQHintPropNum";
    static constexpr const char* PQMagicPropNum = "PQMagicPropNum";
    static constexpr const char* PQUndoPropNum = "PQUndoPropNum";
    static constexpr const char* WinNum_Key = "WinNum";
    static constexpr const char* LossNum_Key = "LossNum";
    static constexpr const char* ThreeCardWinNum_Key = "ThreeCardWinNum";
    static constexpr const char* ThreeCardLossNum_Key = "ThreeCardLossNum";
    static constexpr const char* IsRate_Key = "IsRate";

    // The two travel-map row templates.
    static constexpr const char* CellGroup_1 = "CellGroup_1";
    static constexpr const char* CellGroup_2 = "CellGroup_2";

    // Sound names.
    static constexpr const char* arrangement = "arrangement";
    static constexpr const char* background = "background";
    static constexpr const char* background2 = "shengdan";
    static constexpr const char* btnclick = "btnclick";
    static constexpr const char* expadd = "expadd";
    static constexpr const char* getcoins = "getcoins";
    static constexpr const char* getitem = "getitem";
    static constexpr const char* giftopen = "giftopen";
    static constexpr const char* hint = "hint";
    static constexpr const char* lvup = "lvup";
    static constexpr const char* recycling = "recycling";
    static constexpr const char* right = "right";
    static constexpr const char* spinwin = "spinwin";
    static constexpr const char* taskboxopen = "taskboxopen";
    static constexpr const char* unlockskin = "unlockskin";
    static constexpr const char* win = "win";
    static constexpr const char* wrong = "wrong";
};
