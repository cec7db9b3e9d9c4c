#include "game/state/GameStatus.h"

#include "platform/scene/Canvas.h"

float GameStatus::ScreenRatio() {
    // The live canvas scale keeps cards on their piles even after the window is resized.
    if (const eng::Canvas* canvas = eng::Canvas::Main()) return canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
    return s_ScreenRatio > 0 ? s_ScreenRatio : 1.0f;
}
