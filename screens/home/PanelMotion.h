#pragma once
// Small tweens of panel parts, kept apart from the widget headers: the engine's tween
// target and the widgets' object reference are two classes of one name, so a file may
// include only one of the two families.
namespace eng {
class GameObject;
}

class PanelMotion {
public:
    // Stops the object's tweens where they are.
    static void Stop(eng::GameObject* object);
    // Scales the object uniformly to `scale` over `seconds`, overshooting a little.
    static void PopTo(eng::GameObject* object, float scale, float seconds);
};
