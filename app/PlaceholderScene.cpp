/*
 * Builds the start scene from a layout template and runs its one interaction. The bootstrap
 * instantiates the layout, the table's Start finds the children it needs by name, and each button
 * click runs Flip, which brings the card picture and the status text in line with the count.
 */
#include "app/PlaceholderScene.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace klondike {

void PlaceholderTable::Start() {
    eng::GameObject* root = gameObject();
    // The card and the text are optional, since Flip checks both handles; only a missing button is
    // logged as an error.
    if (eng::GameObject* waste = root->FindDescendant("Waste")) waste_ = waste->GetComponent<eng::Image>();
    if (eng::GameObject* status = root->FindDescendant("StatusText")) status_ = status->GetComponent<eng::Text>();
    eng::GameObject* button = root->FindDescendant("PlaceholderButton");
    eng::Button* clickable = button ? button->GetComponent<eng::Button>() : nullptr;
    if (!clickable) {
        eng::Log::Error("The placeholder layout has no PlaceholderButton with a Button");
        return;
    }
    // The click callback holds a handle instead of `this`, so a click that outlives the table does
    // nothing.
    eng::Handle<PlaceholderTable> self(this);
    clickable->onClick.Add([self] {
        if (PlaceholderTable* table = self.Get()) table->Flip();
    });
}

void PlaceholderTable::Flip() {
    ++flips_;
    // Odd counts show the back and even ones the face, which fits a layout that starts face up.
    const bool faceUp = flips_ % 2 == 0;
    if (eng::Image* waste = waste_.Get()) waste->SetSpritePath(faceUp ? kFacePicture : kBackPicture);
    if (eng::Text* status = status_.Get()) {
        status->SetText("<size=56>" + std::to_string(flips_) + "</size> " + (flips_ == 1 ? "turn" : "turns") +
                        "\nThe waste card is face " + (faceUp ? "up" : "down") + ".");
    }
}

void PlaceholderBootstrap::RegisterComponents() { eng::ComponentRegistry::Register<PlaceholderTable>(); }

void PlaceholderBootstrap::Start(Application& /*app*/) {
    const eng::GameObject* layout = eng::Resources::LoadTemplate(kLayout);
    if (!layout) {
        eng::Log::Error(std::string("The start scene \"") + kLayout + "\" is missing; the screen stays empty");
        return;
    }
    eng::Instantiate(*layout);
}

}  // namespace klondike
