#pragma once
// Shows a card's face or back. The face is the board's face picture at the card's
// canonical position (the joker has a picture of its own); the back is the picture of
// the selected card back. A new card fades in over 0.1 s; a flip shows the new side
// from the next frame on.
#include "platform/core/Handle.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"

namespace eng {
class Image;
}
class CardBase;

class CardUpdateSprite : public eng::ComponentOf<CardUpdateSprite> {
public:
    static constexpr const char* kTypeName = "CardUpdateSprite";
    static constexpr float kFadeInSeconds = 0.1f;
    static constexpr const char* kJokerPicture = "Skin/CardUp/Joker";

    eng::TexturePtr cardFace;
    eng::TexturePtr cardBack;
    eng::Handle<eng::Image> CardIcon;
    eng::Handle<CardBase> m_cardBase;

    // Picks the face and back pictures again (a new face set or card back).
    void PickPictures();

    void OnEnable() override;
    void Update() override;

private:
    bool m_Picked = false;
    bool m_FadedIn = false;
};
