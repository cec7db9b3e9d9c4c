#pragma once
// The start scene shown until the game installs its own start-up: a table with a few
// cards from the layout "Prefabs/Placeholder", a title, and a button that turns the
// waste card over and counts the turns.
#include "app/GameBootstrap.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace klondike {

// Lives on the layout's root; binds "PlaceholderButton", "Waste" and "StatusText".
class PlaceholderTable : public eng::ComponentOf<PlaceholderTable> {
public:
    static constexpr const char* kTypeName = "PlaceholderTable";
    static constexpr const char* kFacePicture = "Skin/CardUp/CardUpSkin_1/S13_1";
    static constexpr const char* kBackPicture = "Skin/CardBack/b2";

    void Start() override;
    int flips() const { return flips_; }

private:
    void Flip();

    eng::Handle<eng::Image> waste_;
    eng::Handle<eng::Text> status_;
    int flips_ = 0;
};

class PlaceholderBootstrap : public GameBootstrap {
public:
    static constexpr const char* kLayout = "Prefabs/Placeholder";

    void RegisterComponents() override;
    void Start(Application& app) override;
};

}  // namespace klondike
