/*
 * Fits the canvas object to the screen on waking and again whenever the screen's generation number
 * has moved on, and converts points between screen and world.
 */
#include "platform/scene/Canvas.h"

#include "platform/core/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace eng {

Canvas* Canvas::Main() { return Scene::Current().FindObjectOfType<Canvas>(true); }

void Canvas::Awake() { Fit(); }

void Canvas::Update() {
    if (fittedGeneration_ != Screen::generation()) Fit();
}

void Canvas::Fit() {
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    scale_ = width / kReferenceWidth;
    GameObject* object = gameObject();
    // On a 540 x 960 screen the scale is 0.5, the size 1080 x 1920 units and the centre (270,
    // 480).
    object->SetSize({kReferenceWidth, height / scale_});
    object->SetLocalScale({scale_, scale_});
    object->SetLocalRotation(0);
    object->SetPosition({width * 0.5f, height * 0.5f});
    fittedGeneration_ = Screen::generation();
}

Vec2 Canvas::ScreenToWorld(Vec2 screen) { return {screen.x, static_cast<float>(Screen::height()) - screen.y}; }

Vec2 Canvas::WorldToScreen(Vec2 world) { return {world.x, static_cast<float>(Screen::height()) - world.y}; }

}  // namespace eng
