#pragma once
// The automation driver's `offer VARIANT` command: opens the booster dialog as the
// screen that runs out would (the dialog first, then the offer's event). VARIANT is
// undo, hint, joker, magic, moves or skip (skip takes the task group's award coins
// as a second word, default 45). Until the booster buttons of the game screen exist
// this is how a whole-process check reaches the booster offers.
void RegisterRewardDriverCommands();
