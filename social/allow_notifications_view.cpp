/*
 * Connects the pop-up's two buttons to callbacks supplied by its opener, picks a background for
 * the device and plays the opening animation. GetUIComponents finds the parts by name and hooks
 * the clicks; Initialize stores the callbacks, which are read only at the moment of a click.
 * Either click runs its callback and then destroys the whole pop-up.
 */
#include "social/allow_notifications_view.h"

#include <vector>

#include "engine/resources.h"
#include "engine/texture.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "foundation/device_targeting_util.h"
#include "social/notification_texts.h"
#include "ui/view/ui_animation.h"
#include "ui/widgets/ui_event_button.h"

void AllowNotificationsView::GetUIComponents() {
  Transform* root = transform();
  // A part that is not in the tree gives null, and its setup is skipped.
  auto find = [root](const char* name) -> GameObject* {
    Transform* part = root->Find(name);
    return part ? part->gameObject() : nullptr;
  };
  // The click handlers hold a handle and not this, so a click delivered after the pop-up is
  // destroyed does nothing.
  Handle<AllowNotificationsView> self = ObjectMap::HandleOf(this);
  if (GameObject* cancel = find(NotificationTexts::kCancelButtonName)) {
    CancelButton = ObjectMap::HandleOf(cancel->GetComponent<UIEventButton>());
    if (CancelButton)
      CancelButton->OnClickCallback.Add([self](UIEventButton*) {
        if (auto* view = self.Get()) view->OnCancelClicked();
      });
  }
  if (GameObject* ok = find(NotificationTexts::kOkButtonName)) {
    OkButton = ObjectMap::HandleOf(ok->GetComponent<UIEventButton>());
    if (OkButton)
      OkButton->OnClickCallback.Add([self](UIEventButton*) {
        if (auto* view = self.Get()) view->OnOkClicked();
      });
  }
  if (GameObject* background = find(NotificationTexts::kBackgroundTextureName)) {
    BackgroundTexture = ObjectMap::HandleOf(background->GetComponent<UITexture>());
    // The suffix selects one of two textures, so a device short of memory does not load the normal
    // one.
    const std::string path =
        std::string(NotificationTexts::kBackgroundTexturePath) +
        std::string(DeviceTargetingUtil::DeviceHasLowMemory() ? NotificationTexts::kLowMemorySuffix
                                                              : NotificationTexts::kNormalSuffix);
    if (UITexture* texture = BackgroundTexture.Get())
      texture->mainTexture = Resources::Load<Texture2D>(path);
  }
}

void AllowNotificationsView::Initialize(Callback ok, Callback cancel) {
  OkCallback = std::move(ok);
  CancelCallback = std::move(cancel);
}

// Shrinks each direct child and lets one shared animation bring it back. The end size is read
// before the child is shrunk, as it could not be recovered afterwards.
void AllowNotificationsView::ShowWithAnimation(bool animated) {
  Show();
  if (!animated) return;
  std::vector<AnimateTransformArg> scales;
  const std::vector<Transform*> children = transform()->children();
  for (Transform* child : children) {
    if (child->gameObject()->name() == NotificationTexts::kNoPopInName) continue;
    if (auto* widget = child->gameObject()->GetComponent<UIWidget>()) {
      // Widgets grow by their dimensions, not their scale: one of 300 x 80 is set to 0 x 0 and
      // animated towards (300, 80, 1).
      const Vector3 size{static_cast<float>(widget->width()), static_cast<float>(widget->height()),
                         1.0f};
      widget->SetDimensions(0.0f, 0.0f);
      scales.emplace_back(child, size);
    } else {
      const Vector3 scale = child->localScale;
      child->localScale = {kPopInStartScale, kPopInStartScale, 0.0f};
      scales.emplace_back(child, scale);
    }
  }
  UIView::AnimateWithDurationScales(kPopInSeconds, 0.0f, UITweenMethod::EaseOut, scales, nullptr);
}

// The callback runs before the destroy call, while the view is still whole. With no callback set,
// the click just closes the pop-up.
void AllowNotificationsView::OnOkClicked() {
  if (OkCallback) OkCallback(true);
  GameObject::Destroy(gameObject());
}

void AllowNotificationsView::OnCancelClicked() {
  if (CancelCallback) CancelCallback(true);
  GameObject::Destroy(gameObject());
}

// Points a clone's handles at its own buttons and texture instead of those of its source.
void AllowNotificationsView::RemapReferences(const ObjectMap& map) {
  UIView::RemapReferences(map);
  OkButton = map.Map(OkButton);
  CancelButton = map.Map(CancelButton);
  BackgroundTexture = map.Map(BackgroundTexture);
}
