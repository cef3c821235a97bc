/*
 * Builds the token badge's prefab in code and fills in its number. The registered builder adds a
 * background sprite, a count label and the view that holds a handle to that label; setTokenAmount
 * later writes through this handle and does nothing when the label is gone.
 */
#include "store/mystery/mystery_box_token_count_view.h"

#include <string>

#include "engine/resources.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "store/mystery/mystery_box_texts.h"

void MysteryBoxTokenCountView::setTokenAmount(int32_t amount) {
  if (UILabel* label = CountLabel.Get()) label->SetText(std::to_string(amount));
}

void MysteryBoxTokenCountView::RemapReferences(const ObjectMap& map) {
  Component::RemapReferences(map);
  // Points a copied badge at its own label; otherwise it would still refer to the label it was
  // cloned from.
  CountLabel = map.Map(CountLabel);
}

void RegisterMysteryBoxViews() {
  const std::string path(MysteryBoxTexts::TokenBadgePrefab);
  // A repeated call keeps the builder already registered.
  if (Resources::HasPrefab(path)) return;
  Resources::RegisterPrefab(path, [](GameObject& root) {
    auto* view = root.AddComponent<MysteryBoxTokenCountView>();
    GameObject* background = GameObject::Create("Background");
    background->transform()->SetParent(root.transform(), false);
    auto* sprite = background->AddComponent<UISprite>();
    sprite->SetSpriteName(std::string(MysteryBoxTexts::TokenBadgeSprite));
    sprite->SetDimensions(36, 36);
    sprite->depth = 20;
    GameObject* count = GameObject::Create("Count");
    count->transform()->SetParent(root.transform(), false);
    auto* label = count->AddComponent<UILabel>();
    label->SetDimensions(32, 28);
    label->depth = 21;
    view->CountLabel = ObjectMap::HandleOf(label);
  });
}
