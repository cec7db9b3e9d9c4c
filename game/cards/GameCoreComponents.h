#pragma once
// Registers the card core's component types (CardBase, CardUpdateSprite) with the
// component registry, so layouts such as "Prefabs/Card" can name them. Call after the
// engine's own types and before any layout is loaded; safe to call more than once.
void RegisterGameCoreComponents();
