/*
 * Keeps one persistent root object for service dialogs and builds their parts under it. Each call
 * to Root finds or remakes the object, fits it to the current screen and moves it behind no other
 * root, so callers should ask for it again rather than keep the pointer. The builders rest on
 * Panel, which ties pivot to anchor; Cover and TextButton add to what it makes.
 */
#include "platform/services/OverlayLayer.h"

#include "platform/core/Screen.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace eng {

namespace {

Handle<GameObject>& RootHandle() {
    static Handle<GameObject> root;
    return root;
}

// Scales layout units to pixels by width alone and lets the height follow: a 540 x 960 screen
// gives scale 0.5 and a size of 1080 x 1920.
void FitToScreen(GameObject& root) {
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    const float scale = width / Canvas::kReferenceWidth;
    const Vec2 size{Canvas::kReferenceWidth, height / scale};
    // Leaves an already fitted root untouched, so that calling this often changes nothing.
    if (root.sizeSetting() == size && root.localScale() == Vec2{scale, scale}) return;
    root.SetSize(size);
    root.SetLocalScale({scale, scale});
    root.SetPosition({width * 0.5f, height * 0.5f});
}

void KeepOnTop(GameObject* root) {
    Scene& scene = Scene::Current();
    // The last root is the topmost one. Releasing and adding again moves ours to the end.
    if (!scene.roots().empty() && scene.roots().back().get() == root) return;
    if (std::unique_ptr<GameObject> released = scene.ReleaseRoot(root)) scene.AddRoot(std::move(released));
}

}  // namespace

GameObject* OverlayLayer::Root() {
    GameObject* root = RootHandle().Get();
    // A root already marked for destruction can still be reached through the handle, but anything
    // built under it would go with it.
    if (!root || root->isDestroying()) {
        root = GameObject::Create(kRootName);
        root->SetPersistent(true);
        RootHandle() = root;
    }
    FitToScreen(*root);
    KeepOnTop(root);
    return root;
}

GameObject* OverlayLayer::Panel(GameObject* parent, const std::string& name, Vec2 size, Color color, Vec2 anchor,
                                Vec2 offset) {
    GameObject* panel = GameObject::Create(name, parent);
    panel->SetAnchor(anchor);
    panel->SetPivot(anchor);
    panel->SetSize(size);
    panel->SetLocalPosition(offset);
    panel->AddComponent<Image>()->SetColor(color);
    return panel;
}

GameObject* OverlayLayer::Cover(GameObject* parent, const std::string& name, Color color) {
    // The empty size does not matter, since stretching takes the size from the parent.
    GameObject* cover = Panel(parent, name, {}, color);
    cover->SetStretch(true);
    return cover;
}

Text* OverlayLayer::Label(GameObject* parent, const std::string& name, const std::string& text, float fontSize,
                          Vec2 size, Vec2 offset, Color color) {
    GameObject* object = GameObject::Create(name, parent);
    object->SetSize(size);
    object->SetLocalPosition(offset);
    Text* label = object->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetColor(color);
    // Lets taps through to what lies behind, such as the button a caption sits on.
    label->SetRaycastTarget(false);
    return label;
}

Button* OverlayLayer::TextButton(GameObject* parent, const std::string& name, const std::string& caption, Vec2 size,
                                 Vec2 offset, Color fill, std::function<void()> onClick) {
    GameObject* object = Panel(parent, name, size, fill, {0.5f, 0.5f}, offset);
    // Font and margins follow the button: one of 380 x 120 gets a 50.4 font and a label 356 wide,
    // 12 units clear on each side.
    Text* label = Label(object, "Caption", caption, size.y * 0.42f, {size.x - 24, size.y}, {});
    label->SetWrap(false);
    label->SetBestFit(true);  // a long caption shrinks rather than spill over the edges
    label->SetMinSize(16);
    Button* button = object->AddComponent<Button>();
    button->onClick.Add(std::move(onClick));
    return button;
}

}  // namespace eng
