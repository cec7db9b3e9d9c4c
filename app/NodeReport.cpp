/*
 * Writes one scene object's state into ordered JSON. ReportNode fills in the fields taken from the
 * object itself, then passes the same answer to ReportGraphic and ReportWidgets, which add what
 * the object's components can tell. Both choose their graphic through MainGraphic, so color, alpha
 * and raycast describe the same component.
 */
#include "app/NodeReport.h"

#include <cmath>

#include "platform/core/Screen.h"
#include "platform/render/Graphic.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/ScreenRect.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace klondike {
namespace {

// Four decimals: enough for any test, and no float noise in the answers.
double Tidy(float value) {
    // Widening to double before scaling gives the double nearest to the short decimal: 0.1f widens
    // to about 0.1000000015, scales and rounds to 1000, and comes out as 0.1.
    const double rounded = std::round(static_cast<double>(value) * 10000.0) / 10000.0;
    return rounded == 0.0 ? 0.0 : rounded;  // no "-0.0"
}

nlohmann::ordered_json Pair(eng::Vec2 v) { return {Tidy(v.x), Tidy(v.y)}; }

// The first enabled graphic wins. If all are disabled the first one still stands in, so a hidden
// object keeps its color in the answer; null means there is no graphic.
const eng::Graphic* MainGraphic(const eng::GameObject& object) {
    const eng::Graphic* first = nullptr;
    for (const eng::Graphic* graphic : object.GetComponents<eng::Graphic>()) {
        if (graphic->enabled()) return graphic;
        if (!first) first = graphic;
    }
    return first;
}

void ReportGraphic(const eng::GameObject& object, nlohmann::ordered_json& answer) {
    const eng::Graphic* graphic = MainGraphic(object);
    const float groups = eng::SceneRenderer::GroupAlpha(object);
    // Written even without a graphic, where 1 stands in and the groups' fade alone remains. A
    // graphic at 0.5 under groups at 0.5 gives 0.25, while the alpha inside "color" leaves the
    // groups out.
    answer["alpha"] = Tidy((graphic ? graphic->alpha() : 1.0f) * groups);
    if (!graphic) return;
    const eng::Color c = graphic->color();
    answer["color"] = {Tidy(c.r), Tidy(c.g), Tidy(c.b), Tidy(c.a)};
}

void ReportWidgets(const eng::GameObject& object, nlohmann::ordered_json& answer) {
    if (const auto* text = object.GetComponent<eng::Text>()) answer["text"] = text->text();
    if (const auto* image = object.GetComponent<eng::Image>()) {
        if (image->sprite()) answer["sprite"] = image->spritePath();
        if (image->type() == eng::Image::Type::Filled) answer["fill"] = Tidy(image->fillAmount());
    }
    if (const auto* selectable = object.GetComponent<eng::Selectable>()) {
        answer["interactable"] = selectable->IsInteractable();
    }
    if (const eng::Graphic* graphic = MainGraphic(object)) answer["raycast"] = graphic->raycastTarget();
    if (const auto* toggle = object.GetComponent<eng::Toggle>()) answer["isOn"] = toggle->isOn();
}

}  // namespace

void ReportNode(const eng::GameObject& object, nlohmann::ordered_json& answer) {
    answer["path"] = object.Path();
    answer["active"] = object.activeSelf();
    answer["activeInHierarchy"] = object.activeInHierarchy();
    answer["world"] = Pair(object.position());
    answer["local"] = Pair(object.localPosition());
    answer["scale"] = Pair(object.localScale());
    answer["rotation"] = Tidy(object.localRotation());
    const eng::Rect r = eng::ScreenRectOf(object, static_cast<float>(eng::Screen::height()));
    answer["rect"] = {Tidy(r.x), Tidy(r.y), Tidy(r.w), Tidy(r.h)};
    ReportGraphic(object, answer);
    ReportWidgets(object, answer);
}

}  // namespace klondike
