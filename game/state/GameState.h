#pragma once
// The game's state, held by PQGameManager. Card taps and drags act only in GamePlay.
enum class GameState : int {
    None = 0,       // outside a game (home screens)
    GameStart = 1,  // a new game is being dealt
    GamePlay = 2,   // the deal has ended; cards take input
    GameOver = 3,   // the game has been left
    Paused = 4,
    GameLose = 5,   // declared; nothing sets it
    GameWin = 6,    // the board is being finished
};

// The member's name ("GamePlay"), for logs and the automation driver.
const char* GameStateName(GameState state);
