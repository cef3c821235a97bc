// The rewarded-video screen's prefab, built in code (there are no asset files), and the rows of
// the screen and its two popup bodies.
#include "engine/physics.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "store/ads/ad_texts.h"
#include "store/ads/video_ads_controller.h"
#include "store/ads/video_reward_alert_view.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/video_ads_screen_keys.h"
#include "ui/view/reward_earned_view.h"
#include "ui/widgets/ui_event_button.h"

namespace {

// The false passed to SetParent keeps the child's local values, so `at` is an offset from the
// parent and not a place on the screen.
GameObject* VideoChild(GameObject& parent, const char* name, Vector3 at = {}) {
  GameObject* child = GameObject::Create(name);
  child->transform()->SetParent(parent.transform(), false);
  child->transform()->localPosition = at;
  return child;
}

// Depth 3 lies over the buttons (2) and the background panel (1), so a caption shows on top of its
// button.
UILabel* VideoLabel(GameObject& parent, const char* name, Vector3 at) {
  auto* label = VideoChild(parent, name, at)->AddComponent<UILabel>();
  label->SetDimensions(500.0f, 40.0f);
  label->depth = 3;
  return label;
}

UIEventButton* VideoButton(GameObject& parent, const char* name, float w, float h, Vector3 at) {
  GameObject* object = VideoChild(parent, name, at);
  auto* sprite = object->AddComponent<UISprite>();
  sprite->SetSpriteName("store_button");
  sprite->SetDimensions(w, h);
  sprite->depth = 2;
  // The collider takes the sprite's own width and height, so the touch area matches the picture;
  // change both together.
  object->AddComponent<BoxCollider>()->size = {w, h, 0.0f};
  auto* button = object->AddComponent<UIEventButton>();
  button->backgroundSprite = ObjectMap::HandleOf(sprite);
  return button;
}

// Attaches the controller and fills its handles as each child is made. The close and back buttons
// hang from the root, not from Content, so they do not depend on contentRoot being active.
void BuildVideoAdsController(GameObject& root) {
  auto* screen = root.AddComponent<VideoAdsController>();
  screen->closeButton = ObjectMap::HandleOf(VideoButton(root, "CloseButton", 60.0f, 60.0f, {450.0f, 300.0f, 0.0f}));
  screen->backButton = ObjectMap::HandleOf(VideoButton(root, "BackButton", 60.0f, 60.0f, {-450.0f, 300.0f, 0.0f}));
  GameObject* content = VideoChild(root, "Content");
  screen->contentRoot = content->handle();
  auto* panel = VideoChild(*content, "Background")->AddComponent<UISprite>();
  panel->SetSpriteName("store_panel");
  panel->SetDimensions(640.0f, 400.0f);
  panel->depth = 1;
  // The handle field is of the base type UIWidget, hence the cast from the sprite.
  screen->resizedWidget = ObjectMap::HandleOf(static_cast<UIWidget*>(panel));
  screen->rewardLabel = ObjectMap::HandleOf(VideoLabel(*content, "RewardLabel", {0.0f, 100.0f, 0.0f}));
  screen->statusLabel = ObjectMap::HandleOf(VideoLabel(*content, "StatusLabel", {0.0f, 0.0f, 0.0f}));
  UIEventButton* play = VideoButton(*content, "PlayButton", 240.0f, 80.0f, {0.0f, -100.0f, 0.0f});
  // The caption is a child of the button with no offset, so it moves and hides with it.
  play->titleLabel = ObjectMap::HandleOf(VideoLabel(*play->gameObject(), "Caption", {}));
  screen->playButton = ObjectMap::HandleOf(play);
}

}  // namespace

// The static flag makes later calls return at once, so no row is added twice. The popup bodies are
// registered here too, since the screen's popups are made from their rows.
void RegisterVideoAdsScreens() {
  static bool done = false;
  if (done) return;
  done = true;
  ScreenRegistry::SharedInstance().AddRow(VideoAdsScreenKeys::ClassName, AdTexts::VideoAdsControllerPath,
                                          BuildVideoAdsController);
  RegisterVideoRewardAlertView();
  RegisterRewardEarnedView();
}
