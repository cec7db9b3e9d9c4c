/*
 * Writes a fixed scale on press and exactly 1 on release, with no tween between.
 */
#include "screens/widgets/ButtonHandler.h"

#include "platform/scene/GameObject.h"

void ButtonHandler::OnPointerDown(eng::PointerEventData&) { gameObject()->SetLocalScale({kPressedScale, kPressedScale}); }

void ButtonHandler::OnPointerUp(eng::PointerEventData&) { gameObject()->SetLocalScale({1, 1}); }
