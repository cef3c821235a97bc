/*
 * Builds the loading screens' object trees in code and registers them by class name.
 * RegisterLoadingScreens is the entry: it registers the background textures, then hands the screen
 * registry one builder per screen. A builder receives the root object, adds the screen's
 * component, creates the child widgets through Child, Widget and Sprite, and stores handles to
 * them in the component's fields. A field left unset here stays an empty handle, so a new widget
 * field on a screen also needs a line in its builder.
 */
#include "app/loading/loading_screens.h"

#include <string>

#include "app/loading/loading_controller.h"
#include "app/loading/loading_screen_texts.h"
#include "app/loading/loading_texts.h"
#include "app/loading/loading_unity_overlay_view.h"
#include "app/loading/not_supported_controller.h"
#include "app/loading/reload_preloading_controller.h"
#include "engine/resources.h"
#include "engine/texture.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "ui/display/image_views.h"
#include "ui/navbar/navigation_bar_upgraded.h"
#include "ui/navigation_commander.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/ui_screens.h"
#include "ui/widgets/ui_sliced_filled_wrapper.h"

// Built on the first call and shared by all callers; entries assigned through the reference stay
// for the life of the process.
LoadingScreenSlots& LoadingScreenSlotsOf() {
  static LoadingScreenSlots slots;
  return slots;
}

namespace {

// The full-screen size the prefabs are laid out for, and the background textures' sizes.
constexpr float kScreenWidth = 1024.0f;
constexpr float kScreenHeight = 768.0f;
constexpr float kBarWidth = 600.0f;
constexpr float kBarHeight = 24.0f;

// The parent is set without keeping the world position, and the position is assigned afterwards,
// so the offset is relative to the parent and not to the screen.
GameObject* Child(GameObject& parent, std::string_view name, Vector3 at = {}) {
  GameObject* o = GameObject::Create(std::string(name));
  o->transform()->SetParent(parent.transform(), false);
  o->transform()->localPosition = at;
  return o;
}

// W must offer SetDimensions and depth. Depth orders overlapping widgets, higher in front: here
// the background has 0, the bar's frame 2, its fill 3 and the labels 4.
template <class W>
W* Widget(GameObject& parent, std::string_view name, float w, float h, int depth, Vector3 at = {}) {
  auto* widget = Child(parent, name, at)->AddComponent<W>();
  widget->SetDimensions(w, h);
  widget->depth = depth;
  return widget;
}

UISprite* Sprite(GameObject& parent, std::string_view name, const std::string& sprite, float w, float h, int depth,
                 Vector3 at = {}) {
  auto* s = Widget<UISprite>(parent, name, w, h, depth, at);
  s->SetSpriteName(sprite);
  return s;
}

// A frame with a sliced fill inside that a UISlicedFilledWrapper sizes.
UISlicedFilledWrapper* ProgressBar(GameObject& parent, Vector3 at, UISprite** frame) {
  *frame = Sprite(parent, LoadingScreenTexts::ProgressFrameName, "loading_bar_frame", kBarWidth, kBarHeight, 2, at);
  // The fill is 4 smaller than the frame each way, 596 by 20 in 600 by 24, which leaves a margin
  // of 2 on all sides. It is placed at x = -298, half its width left of the frame's centre,
  // because its pivot is its left edge.
  UISprite* fill = Sprite(*(*frame)->gameObject(), LoadingScreenTexts::ProgressFillName, "loading_bar_fill", kBarWidth - 4.0f,
                          kBarHeight - 4.0f, 3, {-(kBarWidth - 4.0f) / 2.0f, 0.0f, 0.0f});
  fill->type = UISpriteType::Sliced;
  // With a left pivot a change of width moves the right edge alone, so the bar grows from left to
  // right.
  fill->pivot = UIPivot::Left;
  auto* wrapper = fill->gameObject()->AddComponent<UISlicedFilledWrapper>();
  wrapper->sprite = ObjectMap::HandleOf(fill);
  // Must equal the width given to the fill above, or a full bar would not match the frame.
  wrapper->fullWidth = kBarWidth - 4.0f;
  wrapper->fillAmount = 0.0f;
  return wrapper;
}

void BuildLoadingController(GameObject& root) {
  root.AddComponent<UIPanel>();
  auto* screen = root.AddComponent<LoadingController>();
  screen->background = ObjectMap::HandleOf(Widget<UITexture>(root, LoadingScreenTexts::BackgroundName, kScreenWidth, kScreenHeight, 0));
  screen->stepLabel = ObjectMap::HandleOf(Widget<UILabel>(root, LoadingScreenTexts::StepLabelName, 700.0f, 30.0f, 4, {0.0f, -300.0f, 0.0f}));
  screen->secondLabel =
      ObjectMap::HandleOf(Widget<UILabel>(root, LoadingScreenTexts::SecondLabelName, 700.0f, 30.0f, 4, {0.0f, -330.0f, 0.0f}));
  // The cast makes this a handle to UIWidget, the field's type, instead of UISprite.
  screen->animatedWidget = ObjectMap::HandleOf(
      static_cast<UIWidget*>(Sprite(root, LoadingScreenTexts::SpinnerName, "loading_spinner", 48.0f, 48.0f, 4, {360.0f, -260.0f, 0.0f})));
  // ProgressBar must be given somewhere to put the frame, but this screen has no field for it; the
  // overlay's builder below does keep it.
  UISprite* frame = nullptr;
  screen->progressFill = ObjectMap::HandleOf(ProgressBar(root, {0.0f, -260.0f, 0.0f}, &frame));
}

void BuildLoadingOverlay(GameObject& root) {
  AddOverlayGroups(root);
  auto* panel = root.AddComponent<UIPanel>();
  auto* view = root.AddComponent<LoadingUnityOverlayView>();
  view->rootPanel = ObjectMap::HandleOf(panel);
  view->background = ObjectMap::HandleOf(Widget<UITexture>(root, LoadingScreenTexts::BackgroundName, kScreenWidth, kScreenHeight, 0));
  view->titleLabel = ObjectMap::HandleOf(Widget<UILabel>(root, LoadingScreenTexts::TitleLabelName, 800.0f, 40.0f, 4, {0.0f, 300.0f, 0.0f}));
  view->hintLabel = ObjectMap::HandleOf(Widget<UILabel>(root, LoadingScreenTexts::HintLabelName, 800.0f, 60.0f, 4, {0.0f, -200.0f, 0.0f}));
  UISprite* frame = nullptr;
  view->progressFill = ObjectMap::HandleOf(ProgressBar(root, {0.0f, -260.0f, 0.0f}, &frame));
  view->progressFrame = ObjectMap::HandleOf(static_cast<UIWidget*>(frame));

  // Groups the badges under one object, so they can be shown or hidden together. Neither badge has
  // an offset of its own, so both sit at the group's position, (0, 200) from the root.
  GameObject* info = Child(root, LoadingScreenTexts::EventInfoName, {0.0f, 200.0f, 0.0f});
  view->eventInfo = info->handle();
  GameObject* badgeParent = Child(*info, LoadingScreenTexts::ClassBadgeParentName);
  view->classBadgeParent = badgeParent->handle();
  view->classBadge = ObjectMap::HandleOf(Sprite(*badgeParent, LoadingScreenTexts::ClassBadgeName, "class_badge", 80.0f, 80.0f, 5));
  // A child of the info group and not of the class badge's parent, so hiding the class badge group
  // leaves it visible. The handle is to the object, not to the sprite.
  view->specialBadge = Sprite(*info, LoadingScreenTexts::SpecialBadgeName, "special_event_badge", 80.0f, 80.0f, 5)->gameObject()->handle();

  GameObject* secondary = Child(root, LoadingScreenTexts::SecondaryPanelName);
  view->secondaryPanel = ObjectMap::HandleOf(secondary->AddComponent<UIPanel>());
  Sprite(*secondary, "DownloadFrame", "loading_download_frame", 640.0f, 120.0f, 1);

  GameObject* opponent = Child(root, LoadingScreenTexts::OpponentName, {0.0f, 80.0f, 0.0f});
  view->opponentGroup = opponent->handle();
  // Offsets add up: the group is at y = 80 and the label at -90 within it, which puts the name at
  // -10 from the root, below the avatar.
  view->opponentNameLabel =
      ObjectMap::HandleOf(Widget<UILabel>(*opponent, LoadingScreenTexts::OpponentNameLabelName, 400.0f, 36.0f, 5, {0.0f, -90.0f, 0.0f}));
  auto* avatarTexture = Widget<UITexture>(*opponent, LoadingScreenTexts::OpponentAvatarChildName, 128.0f, 128.0f, 5);
  // The avatar component sits on the texture's own object, and its size limit equals the widget's
  // 128 by 128.
  auto* avatar = avatarTexture->gameObject()->AddComponent<AvatarImageView>();
  avatar->AvatarTexture = ObjectMap::HandleOf(avatarTexture);
  avatar->MaxImageSize = {128.0f, 128.0f};
  view->opponentAvatar = ObjectMap::HandleOf(avatar);

  for (int i = 0; i < 6; ++i) {
    // Six stripes in a row, at x = -250, -150, -50, 50, 150 and 250, so the row is centred. Each
    // is 90 wide, which leaves gaps of 10. They are stored from left to right.
    const float x = -250.0f + 100.0f * static_cast<float>(i);
    view->decorations.push_back(ObjectMap::HandleOf(Sprite(root, std::string(LoadingScreenTexts::DecorationName) + std::to_string(i),
                                                           "loading_stripe", 90.0f, 8.0f, 1, {x, -340.0f, 0.0f})));
  }
}

// For screens whose tree is just their component on the root; no widgets are created for them
// here.
template <class C>
void BuildController(GameObject& root) {
  root.AddComponent<C>();
}

void BuildTutorialOverlay(GameObject& root) {
  AddOverlayGroups(root);
  root.AddComponent<TutorialLoadingUnityOverlayView>();
}

// An asset already registered under the path is kept, so this supplies a texture just where there
// is none. The sizes are captured by value because the factory runs after this function has
// returned. The path must be joined as LoadingBackground::Path joins it, for example
// Textures/Loading/StartBackground_HiRes.
void RegisterBackground(std::string_view prefix, std::string_view suffix, int width, int height) {
  const std::string path = std::string(prefix) + std::string(suffix);
  if (Resources::HasAsset(path)) return;
  Resources::RegisterAsset(path, [width, height] { return std::make_shared<Texture2D>(width, height); });
}

}  // namespace

// Two headers spell this class name. If they drifted apart, a lookup by one name would miss the
// row registered under the other, so the build stops instead.
static_assert(LoadingTexts::LoadingControllerClassName == AppDelegateUI::kLoadingControllerClassName);

void RegisterLoadingScreens() {
  // Makes repeated calls do nothing, so no row is added twice.
  static bool done = false;
  if (done) return;
  done = true;
  for (std::string_view prefix : {LoadingScreenTexts::StartBackgroundPrefix, LoadingScreenTexts::OverlayBackgroundPrefix}) {
    // Both sizes keep the layout's 4:3 ratio. The normal one is twice the low-memory one each way,
    // so it has four times the pixels.
    RegisterBackground(prefix, LoadingScreenTexts::NormalSuffix, 2048, 1536);
    RegisterBackground(prefix, LoadingScreenTexts::LowMemorySuffix, 1024, 768);
  }
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  registry.AddRow(AppDelegateUI::kLoadingControllerClassName, "Loading/LoadingController",
                  BuildLoadingController);
  registry.AddRow(NavigationCommander::kLoadingUnityOverlayViewClassName, "Loading/LoadingUnityOverlayView",
                  BuildLoadingOverlay);
  // The finalize step asks for the tutorial's loading overlay by this same constant; a row under
  // another name would not be found.
  registry.AddRow(std::string(LoadingFinishTexts::TutorialLoadingOverlayClassName),
                  "Loading/TutorialLoadingUnityOverlayView", BuildTutorialOverlay);
  registry.AddRow(AppDelegateUI::kNotSupportedControllerClassName, "Loading/NotSupportedController",
                  BuildController<NotSupportedController>);
  registry.AddRow(std::string(LoadingScreenTexts::ReloadPreloadingControllerClassName), "Loading/ReloadPreloadingController",
                  BuildController<ReloadPreloadingController>);
}
