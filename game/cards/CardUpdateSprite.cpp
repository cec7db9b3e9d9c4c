/*
 * Picks a card's two pictures once and then keeps the shown one in step with the card. OnEnable
 * finds the image and the CardBase on the same object, picks the pictures and makes the image
 * transparent; Update then reads faceUp each time it runs, so a flip needs no call to this
 * component. PickPictures can be called again later, and the next Update puts the new picture on.
 */
#include "game/cards/CardUpdateSprite.h"

#include <algorithm>

#include "game/cards/CardBase.h"
#include "game/cards/CardIdentity.h"
#include "game/cards/PQCardLibraryManager.h"
#include "game/defines/PQGameConst.h"
#include "platform/core/Time.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "progress/skins/PQCardSkinManager.h"

namespace {

// The canonical index of the name is also the index into cardFaces. An unknown name, an absent
// board or a face list that is too short gives null, and Update then leaves the sprite as it is.
eng::TexturePtr FaceFor(const std::string& name) {
    if (name == CardIdentity::kJokerName) {
        if (!eng::Resources::Find(CardUpdateSprite::kJokerPicture, {".png"})) return nullptr;
        return eng::Resources::LoadTexture(CardUpdateSprite::kJokerPicture);
    }
    const int index = CardIdentity::CanonicalIndex(name);
    if (index < 0 || !PQCardLibraryManager::exists()) return nullptr;
    const auto& faces = PQCardLibraryManager::instance()->cardFaces;
    return index < static_cast<int>(faces.size()) ? faces[static_cast<std::size_t>(index)] : nullptr;
}

eng::TexturePtr SelectedBack() {
    if (!PQCardSkinManager::exists()) return nullptr;
    PQCardSkinManager* skins = PQCardSkinManager::instance();
    const int index = PQGameConst::CardBackSkinIndex;
    if (index < 0 || index >= static_cast<int>(skins->m_CardBcakSkinList.size())) return nullptr;
    return skins->GetCardBackIcon(index);
}

}  // namespace

void CardUpdateSprite::PickPictures() {
    cardFace = FaceFor(gameObject()->name());
    cardBack = SelectedBack();
}

void CardUpdateSprite::OnEnable() {
    // A card that is enabled again keeps its pictures and its alpha, so it does not fade in a
    // second time.
    if (m_Picked) return;
    m_Picked = true;
    CardIcon = gameObject()->GetComponent<eng::Image>();
    m_cardBase = gameObject()->GetComponent<CardBase>();
    PickPictures();
    if (eng::Image* icon = CardIcon.Get()) icon->SetAlpha(0);
}

void CardUpdateSprite::Update() {
    eng::Image* icon = CardIcon.Get();
    const CardBase* card = m_cardBase.Get();
    if (!icon || !card) return;
    const eng::TexturePtr& wanted = card->faceUp ? cardFace : cardBack;
    if (wanted && icon->sprite() != wanted) icon->SetSprite(wanted);
    // Only the first fade-in is ours: later fades (the joker set aside) are left alone.
    if (m_FadedIn) return;
    WakeWithin(0);
    // A frame of 0.025 s adds 0.25, so the fade takes about four such frames.
    const float alpha = std::min(1.0f, icon->alpha() + eng::Time::deltaTime() / kFadeInSeconds);
    icon->SetAlpha(alpha);
    m_FadedIn = alpha >= 1.0f;
}
