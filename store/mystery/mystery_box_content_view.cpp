/*
 * Presents one won item at a time. ConfigureView picks the car or the item layout, asks for the
 * picture and leaves the button disabled; DoIntroAnimation then fades the view in and enables the
 * button, with a flare in between for a car. ConfigureView has to come first, because isCar_, set
 * there, decides the path of the intro. The picture arrives on its own path and swaps the spinner
 * for the picture, whatever the intro is doing. The lower part builds the prefabs and registers
 * them.
 */
#include "store/mystery/mystery_box_content_view.h"

#include "store/store_screen_parts.h"
#include "ui/screens/screen_registry.h"
#include "engine/animation.h"
#include "engine/camera_image_effect.h"
#include "engine/input.h"
#include "engine/localization.h"
#include "engine/resources.h"
#include "engine/ui/ui_anchor.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/device_targeting_util.h"
#include "foundation/juv_log.h"
#include "foundation/text_format.h"
#include "lobby/results/results_prefabs.h"
#include "model/car.h"
#include "model/car_make.h"
#include "model/catalogue_lookup.h"
#include "model/inventory_item.h"
#include "store/mystery/animation_helper.h"
#include "store/mystery/mystery_box_listables.h"
#include "store/mystery/mystery_box_texts.h"
#include "ui/view/ui_animation.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_utilities.h"

namespace {

// An empty handle is passed over, so a prefab that lacks one of the optional groups still works
// with the calls below.
void Show(const Handle<GameObject>& object, bool shown) {
  if (GameObject* o = object.Get()) o->SetActive(shown);
}

using StoreScreenParts::ShowOf;

// A reward car stands for the catalogue car it gives.
int32_t WonCarID(const IInventoryItemMysteryBoxListable& listable) {
  const auto kind = listable.EnumID();
  if (kind == Item::AwardableEnum::RewardCar || kind == Item::AwardableEnum::TurfWarMysteryBoxRewardCar) {
    // The cast guards against a listable that reports a reward kind but is another class, and
    // against a reward without a car; both fall through to the listable's own ID.
    if (const auto* reward = dynamic_cast<const MysteryBoxRewardCarListable*>(&listable); reward && reward->car) {
      return reward->car->CarID();
    }
  }
  return listable.ID();
}

// Joins lead, year, the text after the year, make, separator and model in that order. A car
// without a make leaves an empty name there, but the separator stays.
std::string CarTitle(const Car& car) {
  const auto make = car.Make();
  return std::string(MysteryBoxViewTexts::CarTitleLead) + std::to_string(car.Year()) + std::string(MysteryBoxViewTexts::CarTitleAfterYear) +
         (make ? make->Name() : std::string()) + std::string(MysteryBoxTexts::CarDescriptionSeparator) + car.Model();
}

}  // namespace

void AddMysteryBoxCameraEffect() {
  UICamera* camera = UICamera::First();
  if (!camera) {
    JUVLog::Warning("MysteryBoxContentView: no UI camera to dim the interface with");
    return;
  }
  // The check keeps a single effect when several items are shown one after another, since
  // ConfigureView calls this for each item.
  if (!camera->gameObject()->GetComponent<CameraImageEffect>()) camera->gameObject()->AddComponent<CameraImageEffect>();
}

void RemoveMysteryBoxCameraEffect(UICamera* camera) {
  if (!camera) return;
  if (auto* effect = camera->gameObject()->GetComponent<CameraImageEffect>()) GameObject::Destroy(effect);
}

void MysteryBoxItemImageView::MakeImagePixelPerfect() {
  UITexture* widget = texture.Get();
  if (!widget || !widget->mainTexture) return;
  // The widget goes back to the texture's size before it is grown, so the result does not depend
  // on the size a previous picture left. With both fit values at 0 it stays at that size.
  widget->SetDimensions(static_cast<float>(widget->mainTexture->width()),
                        static_cast<float>(widget->mainTexture->height()));
  if (FitWidth > 0.0f || FitHeight > 0.0f) UIUtilities::ExpandWidgetToFit(widget, {FitWidth, FitHeight});
}

// Each handle set by the prefab builder is mapped here, so that a cloned view drives its own
// children. inUse_ is not among them: ConfigureView sets it anew from CarImage or ItemImage.
void MysteryBoxContentView::RemapReferences(const ObjectMap& map) {
  Component::RemapReferences(map);
  ActionButton = map.Map(ActionButton);
  PictureHolder = map.Map(PictureHolder);
  Frame = map.Map(Frame);
  Spinner = map.Map(Spinner);
  CarImage = map.Map(CarImage);
  ItemImage = map.Map(ItemImage);
  DetailsGroup = map.Map(DetailsGroup);
  CarGroup = map.Map(CarGroup);
  ItemGroup = map.Map(ItemGroup);
  CarTitleLabel = map.Map(CarTitleLabel);
  NameLabel = map.Map(NameLabel);
  DescriptionLabel = map.Map(DescriptionLabel);
  Background = map.Map(Background);
  InfoGroup = map.Map(InfoGroup);
  HeadlightFlare = map.Map(HeadlightFlare);
  BonusBadge = map.Map(BonusBadge);
  BonusStrip = map.Map(BonusStrip);
  LayoutTarget = map.Map(LayoutTarget);
  CountLabel = map.Map(CountLabel);
}

void MysteryBoxContentView::ConfigureView(std::shared_ptr<const IInventoryItemMysteryBoxListable> listable,
                                          bool isBonus, int32_t itemCount, const std::string& buttonTitle,
                                          Action onButton) {
  Show(HeadlightFlare, false);
  if (UIEventButton* button = ActionButton.Get()) {
    button->SetTitleForAllStates(buttonTitle);
    // The earlier handler is removed first, so a view configured twice still reacts once to a tap.
    // The new handler holds a handle, so a tap after the view is gone does nothing.
    button->OnClickCallback.Remove(buttonToken_);
    buttonToken_ = button->OnClickCallback.Add([self = ObjectMap::HandleOf(this)](UIEventButton*) {
      if (MysteryBoxContentView* view = self.Get()) view->ActionButtonPushed();
    });
  }
  onButton_ = std::move(onButton);
  // The button is already wired at this point. With no item the view stays without new content,
  // but a later intro still enables the button, so the player can go on.
  if (!listable) {
    JUVLog::Warning("MysteryBoxContentView: no item to show");
    EnableButton(false);
    return;
  }

  UISprite* frame = Frame.Get();
  if (listable->ListedIsCarOfSomeSort()) {
    inUse_ = CarImage;
    if (MysteryBoxItemImageView* image = CarImage.Get()) image->SetFitSize(MysteryBoxViewTexts::CarFitWidth, 0.0f);
    if (frame) frame->SetDimensions(MysteryBoxViewTexts::CarFrameWidth, MysteryBoxViewTexts::CarFrameHeight);
    const int32_t carId = WonCarID(*listable);
    const auto car = CarCatalogue::Get().CarByCarID(carId);
    if (!car) JUVLog::Warning("MysteryBoxContentView: no catalogue car " + std::to_string(carId));
    // A car that the catalogue does not know keeps the car layout and shows the listing's name as
    // its title.
    if (UILabel* title = CarTitleLabel.Get()) title->SetText(car ? CarTitle(*car) : listable->ListingName());
    // For a car, the details and info groups stay hidden until the flare ends. The car group is a
    // child of the details group in the prefab, so switching it on below shows the title only when
    // CarHeadlightsLensFlareComplete shows the parent.
    Show(DetailsGroup, false);
    Show(ItemGroup, false);
    Show(InfoGroup, false);
    ShowOf(ItemImage, false);
    Show(CarGroup, true);
    ShowOf(CarImage, true);
    isCar_ = true;
  } else {
    inUse_ = ItemImage;
    if (MysteryBoxItemImageView* image = ItemImage.Get()) image->SetFitSize(MysteryBoxViewTexts::ItemFitSize, MysteryBoxViewTexts::ItemFitSize);
    if (frame) frame->SetDimensions(MysteryBoxViewTexts::ItemFrameSize, MysteryBoxViewTexts::ItemFrameSize);
    Show(CarGroup, false);
    if (UILabel* name = NameLabel.Get()) name->SetText(listable->ListingName());
    if (UILabel* description = DescriptionLabel.Get()) description->SetText(listable->ListingDescription());
    Show(DetailsGroup, true);
    Show(ItemGroup, true);
    Show(InfoGroup, true);
    ShowOf(CarImage, false);
    ShowOf(ItemImage, true);
    isCar_ = false;
  }

  Show(BonusBadge, isBonus);
  if (UIAnchor* anchor = LayoutTarget.Get()) {
    // What is anchored follows the bonus badge when there is one, otherwise the frame; without a
    // frame the container is cleared.
    anchor->container = isBonus ? BonusBadge : (frame ? frame->gameObject()->handle() : Handle<GameObject>());
  }
  // Runs after the frame was sized above, because the strip's width is taken from the car's or the
  // item's frame width less the inset.
  if (isBonus && frame) {
    if (UISprite* strip = BonusStrip.Get()) strip->SetDimensions(frame->width() - MysteryBoxViewTexts::BonusStripInset, strip->height());
  }

  if (UITexture* background = Background.Get()) {
    const std::string path = DeviceTargetingUtil::GetTexturePath(MysteryBoxViewTexts::ContentBackgroundFolder, MysteryBoxViewTexts::ContentBackgroundName);
    // When no texture exists for this device's path, the background keeps the one it has.
    if (Resources::HasAsset(path)) background->mainTexture = Resources::Load<Texture2D>(path);
  }
  // The spinner goes on and the picture goes off before the picture is requested. If the request
  // calls back at once, OnImageDownloadComplete must have the last word, or the spinner would
  // stay.
  Show(Spinner, true);
  Show(PictureHolder, false);
  if (MysteryBoxItemImageView* image = inUse_.Get()) {
    image->ConfigWithInventoryItem(listable, {}, [self = ObjectMap::HandleOf(this)] {
      if (MysteryBoxContentView* view = self.Get()) view->OnImageDownloadComplete();
    });
  }
  AddMysteryBoxCameraEffect();
  EnableButton(false);

  UILabel* count = CountLabel.Get();
  if (listable->EnumID() == Item::AwardableEnum::CarPiece) {
    if (count) {
      count->SetText(FormatPlaceholders(Localization::Get(std::string(MysteryBoxViewTexts::PieceCountKey)), {std::to_string(itemCount)}));
      count->gameObject()->SetActive(true);
    }
  } else if (count) {
    // Hidden explicitly, so that a count left from a car piece does not show with the next item
    // when the view is configured again.
    count->gameObject()->SetActive(false);
  }
}

void MysteryBoxContentView::OnImageDownloadComplete() {
  Show(PictureHolder, true);
  Show(Spinner, false);
}

// Sets the panel to alpha 0 and fades to 1. If the view is destroyed during the fade, the chain
// ends there and onComplete is not called.
void MysteryBoxContentView::DoIntroAnimation(Action onComplete) {
  onIntroComplete_ = std::move(onComplete);
  if (UIPanel* panel = gameObject()->GetComponent<UIPanel>()) panel->alpha = 0.0f;
  const AnimateAlphaArg fade(transform(), 1.0f);
  UIView::AnimateWithDurationAlphas(
      MysteryBoxViewTexts::IntroFadeSeconds, MysteryBoxViewTexts::IntroDelaySeconds, UITweenMethod::Linear, {&fade, 1},
      [self = ObjectMap::HandleOf(this)](bool) {
        MysteryBoxContentView* view = self.Get();
        if (!view) return;
        if (!view->isCar_) {
          view->IntroComplete();
          return;
        }
        GameObject* flare = view->HeadlightFlare.Get();
        Animation* animation = flare ? flare->GetComponent<Animation>() : nullptr;
        if (flare) flare->SetActive(true);
        if (animation) animation->Play();
        // Without a flare or without its Animation the helper gets null, warns and calls back a
        // frame later, so the intro still ends and the button does not stay disabled.
        AnimationHelper::GetAnimationHelperCreateIfDoesNotExist(*view->gameObject())
            ->AddAnimationCompleteDelegate(animation, [self] {
              if (MysteryBoxContentView* shown = self.Get()) shown->CarHeadlightsLensFlareComplete();
            });
      });
}

// Second half of a car's intro: shows the two groups that ConfigureView kept hidden and then ends
// the intro the way an item's fade does.
void MysteryBoxContentView::CarHeadlightsLensFlareComplete() {
  Show(HeadlightFlare, false);
  Show(InfoGroup, true);
  Show(DetailsGroup, true);
  IntroComplete();
}

void MysteryBoxContentView::IntroComplete() {
  // The button is enabled before the callback runs, so a callback that disables it again keeps its
  // effect.
  EnableButton(true);
  if (onIntroComplete_) onIntroComplete_();
}

void MysteryBoxContentView::EnableButton(bool enable) {
  if (UIEventButton* button = ActionButton.Get()) button->SetEnabled(enable);
}

void MysteryBoxContentView::ActionButtonPushed() {
  if (onButton_) onButton_();
}

void MysteryBoxContentView::Update() {
  const Input* input = Input::Current();
  if (!input || !input->GetKeyDown(KeyCode::Escape)) return;
  UIEventButton* button = ActionButton.Get();
  if (button && button->gameObject()->activeInHierarchy()) ActionButtonPushed();
}

namespace {

MysteryBoxItemImageView* PictureView(GameObject& parent, const std::string& name) {
  using namespace ResultsPrefabParts;
  GameObject* o = Node(parent, name);
  auto* view = o->AddComponent<MysteryBoxItemImageView>();
  view->texture = ObjectMap::HandleOf(Widget<UITexture>(*o, "Texture", 200.0f, 200.0f, 6));
  return view;
}

void BuildContentView(GameObject& root) {
  using namespace ResultsPrefabParts;
  root.AddComponent<UIPanel>()->depth = 40;
  auto* view = root.AddComponent<MysteryBoxContentView>();
  view->Background = ObjectMap::HandleOf(Widget<UITexture>(root, "Background", 1136.0f, 640.0f, 1));
  UISprite* frame = Picture(root, "Frame", "mystery_box_content_frame", 228.0f, 228.0f, 4, {0.0f, 60.0f, 0.0f});
  view->Frame = ObjectMap::HandleOf(frame);
  GameObject* holder = Node(root, "PictureHolder", {0.0f, 60.0f, 0.0f});
  view->PictureHolder = holder->handle();
  view->CarImage = ObjectMap::HandleOf(PictureView(*holder, "CarImage"));
  view->ItemImage = ObjectMap::HandleOf(PictureView(*holder, "ItemImage"));
  view->Spinner = Picture(root, "Spinner", "spinner", 64.0f, 64.0f, 7, {0.0f, 60.0f, 0.0f})->gameObject()->handle();
  GameObject* badge = Picture(root, "BonusBadge", "mystery_box_bonus_badge", 120.0f, 40.0f, 8, {0.0f, 190.0f, 0.0f})
                          ->gameObject();
  view->BonusBadge = badge->handle();
  view->BonusStrip = ObjectMap::HandleOf(Picture(*badge, "BonusStrip", "mystery_box_bonus_strip", 186.0f, 12.0f, 7));
  GameObject* flare = Node(root, "HeadlightFlare", {0.0f, 60.0f, 0.0f});
  auto* animation = flare->AddComponent<Animation>();
  // Making the flare visible must not start the clip by itself; the intro calls Play. The clip's
  // length of 1 second is therefore how long a car's intro waits after the fade.
  animation->playAutomatically = false;
  auto clip = std::make_shared<AnimationClip>(std::string(MysteryBoxViewTexts::FlareClip));
  clip->SetLength(1.0f);
  animation->AddClip(clip, std::string(MysteryBoxViewTexts::FlareClip));
  // The clip is also set as the default one, because the intro calls Play without a name.
  animation->clip = clip;
  view->HeadlightFlare = flare->handle();
  GameObject* info = Node(root, "Info", {0.0f, -140.0f, 0.0f});
  view->InfoGroup = info->handle();
  view->CountLabel = ObjectMap::HandleOf(Widget<UILabel>(*info, "Count", 300.0f, 30.0f, 9, {0.0f, 40.0f, 0.0f}));
  GameObject* details = Node(root, "Details", {0.0f, -180.0f, 0.0f});
  view->DetailsGroup = details->handle();
  GameObject* carGroup = Node(*details, "CarGroup");
  view->CarGroup = carGroup->handle();
  view->CarTitleLabel = ObjectMap::HandleOf(Widget<UILabel>(*carGroup, "CarTitle", 700.0f, 40.0f, 9));
  GameObject* itemGroup = Node(*details, "ItemGroup");
  view->ItemGroup = itemGroup->handle();
  view->NameLabel = ObjectMap::HandleOf(Widget<UILabel>(*itemGroup, "Name", 600.0f, 40.0f, 9));
  view->DescriptionLabel =
      ObjectMap::HandleOf(Widget<UILabel>(*itemGroup, "Description", 600.0f, 60.0f, 9, {0.0f, -44.0f, 0.0f}));
  GameObject* anchored = Node(root, "Anchored");
  view->LayoutTarget = ObjectMap::HandleOf(anchored->AddComponent<UIAnchor>());
  view->ActionButton = ObjectMap::HandleOf(TapButton(root, "ActionButton", 240.0f, 70.0f, {0.0f, -270.0f, 0.0f}));
}

// The overflow alert's content: its words come from the prefab.
void BuildOverflowAlert(GameObject& root) {
  using namespace ResultsPrefabParts;
  root.AddComponent<MysteryBoxInventoryOverflowAlert>();
  UILabel* message = Widget<UILabel>(root, "Message", 460.0f, 120.0f, 12);
  message->SetText(Localization::Get(std::string(MysteryBoxViewTexts::OverflowAlertTextKey)));
}

}  // namespace

void RegisterMysteryBoxContentViews() {
  const std::string content(MysteryBoxViewTexts::ContentViewPrefab);
  if (!Resources::HasPrefab(content)) Resources::RegisterPrefab(content, BuildContentView);
  const std::string overflow(MysteryBoxViewTexts::OverflowAlertPrefab);
  if (!Resources::HasPrefab(overflow)) Resources::RegisterPrefab(overflow, BuildOverflowAlert);
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  // The alert needs a row in the registry besides its prefab, because the crate screen makes it by
  // class name. The checks make a second registration do nothing.
  if (!registry.IsRegistered(MysteryBoxInventoryOverflowAlert::kClassName)) {
    registry.AddRow(MysteryBoxInventoryOverflowAlert::kClassName, overflow, BuildOverflowAlert);
  }
}
