/*
 * Tells the component registry about both card component types, so layouts can create them.
 */
#include "game/cards/GameCoreComponents.h"

#include "game/cards/CardBase.h"
#include "game/cards/CardUpdateSprite.h"
#include "platform/scene/ComponentRegistry.h"

void RegisterGameCoreComponents() {
    eng::ComponentRegistry::Register<CardBase>();
    eng::ComponentRegistry::Register<CardUpdateSprite>();
}
