/*
 * Shows the player how a prize claim goes: a popup for the automatic claim, texts for error codes,
 * and panels with the city, its picture and the amount won. RegisterTurfWarClaimViews has to run
 * before a panel is loaded, since it registers the shared layout, the city pictures and the view
 * rows. A panel's GetUIComponents then instantiates that layout and keeps handles to its parts,
 * and InitWithTurfWarCity fills them, so the two must run in that order. The prefab builders at
 * the end and the lookups find each other through the same TurfWarClaimTexts names.
 */
#include "teams/turf_war/vc_turf_war_claim_views.h"

#include "engine/game_object.h"
#include "engine/localization.h"
#include "engine/resources.h"
#include "engine/texture.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/device_targeting_util.h"
#include "foundation/text_format.h"
#include "model/turf_war.h"
#include "teams/turf_war/event_rewards.h"
#include "teams/turf_war/turf_war_claim_texts.h"
#include "teams/turf_war/turf_war_screen_parts.h"
#include "teams/turf_war/turf_war_text_helpers.h"
#include "ui/alerts/juv_activity_view.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/alerts/prefab_parts.h"
#include "ui/navigation_commander.h"
#include "ui/screens/screen_registry.h"
#include "ui/widgets/ui_event_button.h"

namespace {

using State = TorvikConstants::TurfWarClaimHandledState;

// A null root gives null, so a lookup can start from the result of another lookup without a check
// in between.
Transform* FindPart(Transform* root, const char* name) { return root ? root->Find(name) : nullptr; }

template <class C>
Handle<C> FindNamed(Transform* root, const char* name) {
  // A missing part and a part without the component end the same way, in a handle made from null;
  // code using the handle checks Get() first.
  Transform* found = FindPart(root, name);
  return ObjectMap::HandleOf(found ? found->gameObject()->GetComponent<C>() : nullptr);
}

using TurfWarTextHelpers::Grouped;
using TurfWarTextHelpers::Upper;

using TurfWarScreenParts::SetText;
using TurfWarScreenParts::SetActive;

}  // namespace

// ---- Automatic-claim popup -------------------------------------------------------------------

UIView* VCTurfWarAutoClaimHelper::ShowAutoClaimPopup(State state, const std::function<void()>& /*onDone*/) {
  // The done callback is ignored, so the returned view is the caller's one link to the popup. Null
  // comes back for a state other than the two below, and also when the view can't be made.
  NavigationCommander& navigation = NavigationCommander::SharedInstance();
  if (state == State::Claiming) {
    auto* spinner = navigation.UIViewFromClassName<JUVActivityView>(NavigationCommander::kActivityViewClassName);
    if (!spinner) return nullptr;
    spinner->InitWithTitle(Localization::Get(TurfWarClaimTexts::ClaimingPrizesTitleKey), std::string(), std::string(), true,
                           false);
    // Nothing here hides the spinner again; it is returned so that the caller can take it down
    // once the claims are answered.
    spinner->Show();
    return spinner;
  }
  if (state == State::ClaimFinished) {
    auto* alert = navigation.UIViewFromClassName<JUVAlertView>(NavigationCommander::kAlertViewClassName);
    if (!alert) return nullptr;
    // Title and second button text are empty and both callbacks are default-built, so pressing OK
    // runs no code of this helper.
    alert->InitWithTitle(std::string(), Localization::Get(TurfWarClaimTexts::PrizesClaimedMessageKey),
                         Localization::Get(TurfWarClaimTexts::ClaimOkKey), std::string(), AlertCallback(), AlertCallback());
    alert->ShowWithAnimation(true);
    return alert;
  }
  return nullptr;
}

// ---- Error texts -----------------------------------------------------------------------------

bool VCTurfWarErrorHelper::HasOwnText(int32_t code) {
  // Both ends of the range count: 400 and 419 have their own text, while 420 and 430 fall through
  // to the generic one.
  return (code >= 400 && code <= 419) || code == 431 || code == 432;
}

std::string VCTurfWarErrorHelper::ConvertErrorCodeToString(int32_t code) {
  return ConvertErrorCodeToStringWithUpperCase(code, true);
}

std::string VCTurfWarErrorHelper::ConvertErrorCodeToStringWithUpperCase(int32_t code, bool upperCase) {
  // The key is the prefix followed by the decimal code, so 416 looks up the prefix plus "416" and
  // 420 looks up the generic key. Upper-casing is applied to the localized text afterwards, never
  // to the key.
  const std::string text = Localization::Get(
      HasOwnText(code) ? TurfWarClaimTexts::ErrorKeyPrefix + std::to_string(code) : std::string(TurfWarClaimTexts::GenericErrorKey));
  return upperCase ? Upper(text) : text;
}

// ---- Claim panels ----------------------------------------------------------------------------

std::string VCTurfWarBaseClaimView::CityPictureName(int32_t cityID) {
  // City ids count from 1 and the table from 0: id 1 reads entry 0, and an id equal to the count
  // reads the last entry. Id 0, a negative id or one past the count gives an empty name, which
  // InitWithTurfWarCity takes as no picture.
  constexpr int32_t count = static_cast<int32_t>(std::size(TurfWarClaimTexts::kCityPictureNames));
  return cityID >= 1 && cityID <= count ? TurfWarClaimTexts::kCityPictureNames[cityID - 1] : std::string();
}

void VCTurfWarBaseClaimView::GetUIComponents() {
  GameObject* layout = Resources::Load(TurfWarClaimTexts::kClaimPanelPrefab);
  // Without the layout the handles stay as they were, so the view exists but has no parts to fill.
  if (!layout) return;
  GameObject* instance = GameObject::Instantiate(layout, transform());
  Transform* root = instance->transform();
  // Position and scale are reset after parenting, so the panel sits at this view's origin at its
  // designed size.
  root->localPosition = Vector3::zero();
  root->localScale = Vector3::one();
  Root = ObjectMap::HandleOf(instance);
  // The picture and labels are children of the content container, not of the instance itself, so
  // they are looked up from there.
  Transform* content = FindPart(root, TurfWarClaimTexts::kContentName);
  Content = ObjectMap::HandleOf(content ? content->gameObject() : nullptr);
  CityPicture = FindNamed<UITexture>(content, TurfWarClaimTexts::kCityPictureName);
  CityNameLabel = FindNamed<UILabel>(content, TurfWarClaimTexts::kCityNameLabelName);
  AmountLabel = FindNamed<UILabel>(content, TurfWarClaimTexts::kAmountLabelName);
}

void VCTurfWarBaseClaimView::InitWithTurfWarCity(std::shared_ptr<TurfWarCity> city, int64_t amount,
                                                 std::shared_ptr<EventRewards> rewards) {
  // The arguments are moved into the members, so the code below must read City and not the
  // parameter. A null city is allowed: it shows an empty name and counts as id 0, which has no
  // picture.
  City = std::move(city);
  Amount = amount;
  Rewards = std::move(rewards);
  SetText(CityNameLabel, City ? City->Name.value_or("") : std::string());
  SetText(AmountLabel, FormatPlaceholders(Localization::Get(TurfWarClaimTexts::AmountFormatKey), {Grouped(Amount)}));
  // A city without a picture of its own keeps the layout's.
  const std::string picture = CityPictureName(City ? City->TurfWarCityID : 0);
  UITexture* texture = CityPicture.Get();
  if (picture.empty() || !texture) return;
  // This path has to match one registered in RegisterTurfWarClaimViews, which covers both memory
  // variants of each named picture.
  texture->mainTexture = Resources::Load<Texture2D>(DeviceTargetingUtil::GetTexturePath(TurfWarClaimTexts::kCityPictureFolder, picture));
}

void VCTurfWarBaseClaimView::Hide() {
  // Observers are removed before the base class hides the view, so a notification posted while it
  // hides no longer reaches it.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  UIView::Hide();
}

void VCTurfWarClaimToGarageView::GetUIComponents() {
  VCTurfWarBaseClaimView::GetUIComponents();
  // The button groups hang on this view's own transform, beside the panel the base call has just
  // instantiated, so they are searched from here and not from Root or Content.
  Transform* root = transform();
  const auto group = [root](const char* name) {
    Transform* part = FindPart(root, name);
    return ObjectMap::HandleOf(part ? part->gameObject() : nullptr);
  };
  GarageGroup = group(TurfWarClaimTexts::kGarageGroupName);
  CloseGroup = group(TurfWarClaimTexts::kCloseGroupName);
  Transform* garage = FindPart(root, TurfWarClaimTexts::kGarageGroupName);
  Transform* close = FindPart(root, TurfWarClaimTexts::kCloseGroupName);
  GarageLaterButton = FindNamed<UIEventButton>(garage, TurfWarClaimTexts::kGarageLaterButtonName);
  GoToGarageButton = FindNamed<UIEventButton>(garage, TurfWarClaimTexts::kGoToGarageButtonName);
  CloseLaterButton = FindNamed<UIEventButton>(close, TurfWarClaimTexts::kCloseLaterButtonName);
  // The click callbacks hold a handle and not a bare this pointer. It is resolved at each click,
  // and a click that finds the view gone does nothing.
  Handle<VCTurfWarClaimToGarageView> self = ObjectMap::HandleOf(this);
  // Both groups have a later button and both do the same, so one handler serves whichever group is
  // showing.
  for (const Handle<UIEventButton>& later : {GarageLaterButton, CloseLaterButton}) {
    if (UIEventButton* button = later.Get()) {
      button->OnClickCallback.Add([self](UIEventButton* sender) {
        if (auto* view = self.Get()) view->OnLaterClicked(sender);
      });
    }
  }
  if (UIEventButton* button = GoToGarageButton.Get()) {
    button->OnClickCallback.Add([self](UIEventButton* sender) {
      if (auto* view = self.Get()) view->OnGoToGarageClicked(sender);
    });
  }
}

void VCTurfWarClaimToGarageView::SetToGarage(bool toGarage) {
  // The two groups occupy the same place, so they are always switched together and in opposite
  // directions.
  SetActive(GarageGroup, toGarage);
  SetActive(CloseGroup, !toGarage);
}

void VCTurfWarClaimToGarageView::OnLaterClicked(const std::any& /*sender*/) {
  // Hiding comes before destroying, because Hide also removes the notification observers and needs
  // the object alive for that.
  Hide();
  GameObject::Destroy(gameObject());
}

void VCTurfWarClaimToGarageView::OnGoToGarageClicked(const std::any& /*sender*/) {
  Hide();
  GameObject::Destroy(gameObject());
  // The pop goes through the shared commander and reads no member, so it can follow the
  // destruction of this view's own object.
  NavigationCommander::SharedInstance().PerformPop();
}

// ---- Claim-completed view --------------------------------------------------------------------

UIView* VCTurfWarViewHelper::ClaimCompletedViewWithFrame(Rect frame) {
  return ClaimCompletedViewWithFrameFontSize(frame, 17.0f);
}

UIView* VCTurfWarViewHelper::ClaimCompletedViewWithFrameFontSize(Rect /*frame*/, float /*fontSize*/) {
  TorvikConstants::ClaimFeatureNotImplemented();
  return nullptr;
}

// ---- Prefabs ---------------------------------------------------------------------------------

namespace {

namespace P = PrefabParts;

// With pieces centred on their positions, the 480 wide picture leaves 20 on each side of the 520
// panel. At height 50 it spans -50 to 150, which clears the name label below it (-100 to -60).
constexpr float kPanelWidth = 520.0f;
constexpr float kPanelHeight = 360.0f;
constexpr float kPictureWidth = 480.0f;
constexpr float kPictureHeight = 200.0f;

// The layout every panel loads: a content container with the city's picture (a plain one until
// the city has its own), its name and the amount.
void BuildPanelLayout(GameObject& root) {
  GameObject* content = P::Child(root, TurfWarClaimTexts::kContentName);
  // Depths rise from the background (1) through the picture (2) and labels (3) to the buttons (4),
  // which keeps text and buttons in front of what they lie on.
  P::Sprite(*content, "Background", "claim_panel_background", kPanelWidth, kPanelHeight, 1);
  GameObject* picture = P::Child(*content, TurfWarClaimTexts::kCityPictureName, {0.0f, 50.0f, 0.0f});
  auto* texture = picture->AddComponent<UITexture>();
  texture->SetDimensions(kPictureWidth, kPictureHeight);
  texture->depth = 2;
  texture->mainTexture = std::make_shared<Texture2D>(4, 4);
  P::Label(*content, TurfWarClaimTexts::kCityNameLabelName, kPictureWidth, 40.0f, 3, {0.0f, -80.0f, 0.0f});
  P::Label(*content, TurfWarClaimTexts::kAmountLabelName, kPictureWidth, 36.0f, 3, {0.0f, -120.0f, 0.0f});
}

template <class View>
void BuildBaseView(GameObject& root) {
  root.AddComponent<View>();
}

template <class View>
void BuildToGarageView(GameObject& root) {
  root.AddComponent<View>();
  // Buttons 200 wide at -110 and 110 span -210 to -10 and 10 to 210, a gap of 20 between them.
  GameObject* garage = P::Child(root, TurfWarClaimTexts::kGarageGroupName, {0.0f, -160.0f, 0.0f});
  P::Button(*garage, TurfWarClaimTexts::kGarageLaterButtonName, "button_grey", 200.0f, 60.0f, 4, {-110.0f, 0.0f, 0.0f}, true);
  P::Button(*garage, TurfWarClaimTexts::kGoToGarageButtonName, "button_green", 200.0f, 60.0f, 4, {110.0f, 0.0f, 0.0f}, true);
  // Placed exactly where the garage group is, since SetToGarage shows one or the other.
  GameObject* close = P::Child(root, TurfWarClaimTexts::kCloseGroupName, {0.0f, -160.0f, 0.0f}, false);
  P::Button(*close, TurfWarClaimTexts::kCloseLaterButtonName, "button_grey", 200.0f, 60.0f, 4, {}, true);
}

}  // namespace

void RegisterTurfWarClaimViews() {
  // Makes a repeated call harmless: the prefab, pictures and rows are registered once per run.
  static bool done = false;
  if (done) return;
  done = true;
  Resources::RegisterPrefab(TurfWarClaimTexts::kClaimPanelPrefab, BuildPanelLayout);
  for (const char* name : TurfWarClaimTexts::kCityPictureNames) {
    // Both variants are registered because the path is chosen by device when the panel loads. The
    // texture itself is made inside the callback, not here.
    for (const bool lowMemory : {false, true}) {
      const std::string path = std::string(TurfWarClaimTexts::kCityPictureFolder) +
                               std::string(lowMemory ? DeviceTargetingUtil::kLowMemoryTexturePath
                                                     : DeviceTargetingUtil::kStandardTexturePath) +
                               name;
      Resources::RegisterAsset(path, [] { return std::make_shared<Texture2D>(256, 128); });
    }
  }
  // The base view's row builds a bare component without buttons; the four others share the layout
  // with both button groups, so a change to BuildToGarageView reaches all of them.
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  registry.AddRow(VCTurfWarBaseClaimView::kClassName, "TurfWar/VCTurfWarBaseClaimView",
                  BuildBaseView<VCTurfWarBaseClaimView>);
  registry.AddRow(VCTurfWarClaimToGarageView::kClassName, "TurfWar/VCTurfWarClaimToGarageView",
                  BuildToGarageView<VCTurfWarClaimToGarageView>);
  registry.AddRow(VCTurfWarClaimCustomCarView::kClassName, "TurfWar/VCTurfWarClaimCustomCarView",
                  BuildToGarageView<VCTurfWarClaimCustomCarView>);
  registry.AddRow(VCTurfWarClaimCustomCarWithTurfBonus::kClassName,
                  "TurfWar/VCTurfWarClaimCustomCarWithTurfBonus",
                  BuildToGarageView<VCTurfWarClaimCustomCarWithTurfBonus>);
  registry.AddRow(VCTurfWarClaimRewardView::kClassName, "TurfWar/VCTurfWarClaimRewardView",
                  BuildToGarageView<VCTurfWarClaimRewardView>);
}
