/*
 * Sorts or filters the player's cars for the home screen and runs the sliding menu where the order
 * is picked. OrganizeCars builds the list and writes it into the caller's, SetButtonSelected
 * records and marks the choice, and RefreshHomeViewCars makes the home view reload. ToggleMenu
 * starts a slide and OnMenuTweenFinished settles it, with menuOpen_ and menuAnimating_ as their
 * shared state. The chosen order and the marked button's icon name are static, so they outlive one
 * view, and the order is also saved in PlayerPrefs. GetUIComponents has to run before Initialize,
 * because it measures the icons before one is covered by the check mark.
 */
#include "dealership/home/garage_organizer_view.h"

#include <unicode/coll.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <charconv>
#include <functional>

#include "dealership/home/home_texts.h"
#include "dealership/home/home_view.h"
#include "engine/localization.h"
#include "engine/physics.h"
#include "engine/player_prefs.h"
#include "engine/system_info.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_tweener.h"
#include "foundation/juv_log.h"
#include "model/car.h"
#include "model/car_business_extension.h"
#include "model/car_class.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_car_business_extension.h"
#include "model/user_engine.h"
#include "model/user_engine_business_extension.h"
#include "api/socket/vc_socket_services.h"
#include "player/player_team_neighbours.h"
#include "player/user_data_manager.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navigation_commander.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/ui_screens.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_utilities.h"

using UserCarList = std::vector<std::shared_ptr<UserCar>>;

// Both classes name the key of the one saved order; if the names drifted apart they would use
// separate entries, so the build stops instead.
static_assert(std::string_view(GarageOrganizerView::OrgTypePrefsKey) == UserDataManager::GarageOrganizerOrderKey);

GarageOrgType GarageOrganizerView::CurrentOrgType = GarageOrgType::UserCarIdDescending;
// The sprite the marked button had before the check mark replaced it; empty until a button is
// first marked.
std::string GarageOrganizerView::SelectedButtonIconName;

// ---- The orders --------------------------------------------------------------------------------

namespace {

bool UnderRepair(const UserCar& car) {
  const UserEngine* engine = car.UserEngine.get();
  return engine && engine->RepairStartDate != 0 &&
         BusinessExtension::UserEngineBusinessExtension::RemainingRepairTime(*engine) > 0;
}

bool InTheShop(const UserCar& car) { return car.IsBeingDelivered() || UnderRepair(car); }

// Not the plain opposite of InTheShop: a car lost in a pink slip that is not in the shop appears
// under neither filter.
bool ReadyToRace(const UserCar& car) {
  return !InTheShop(car) && !BusinessExtension::UserCarBusinessExtension::CarIsLostInPinkSlip(car);
}

// The root collation's sort key of the car's make and model, as bytes compared in order.
std::string MakeModelKey(const UserCar& car) {
  // Built once per thread, as making a collator is costly next to using it. If ICU cannot make
  // one, the names are compared as plain UTF-8 bytes.
  static thread_local const std::unique_ptr<icu::Collator> collator = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> made(icu::Collator::createInstance(icu::Locale::getRoot(), status));
    return U_FAILURE(status) ? nullptr : std::move(made);
  }();
  const std::shared_ptr<Car> catalogue = car.Deliverable();
  const std::string text = catalogue ? BusinessExtension::CarBusinessExtension::MakeAndModel(*catalogue) : std::string();
  if (!collator) return text;
  const icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text);
  // The first call has no buffer and only returns the length needed, the second fills it.
  // std::string compares its characters as unsigned bytes, which is the order a sort key needs.
  std::string key(static_cast<size_t>(collator->getSortKey(unicode, nullptr, 0)), '\0');
  collator->getSortKey(unicode, reinterpret_cast<uint8_t*>(key.data()), static_cast<int32_t>(key.size()));
  return key;
}

double ClassSortOrder(const UserCar& car) {
  const std::shared_ptr<Car> catalogue = car.Deliverable();
  const std::shared_ptr<CarClass> carClass = catalogue ? catalogue->CarClass() : nullptr;
  // A car with no catalogue entry or no class counts as 0, as a car without an engine does in the
  // horsepower and damage orders.
  return carClass ? carClass->SortOrder() : 0;
}

double Horsepower(const UserCar& car) {
  return car.UserEngine ? BusinessExtension::UserEngineBusinessExtension::DisplayHP(*car.UserEngine) : 0.0;
}

double Damage(const UserCar& car) { return car.UserEngine ? car.UserEngine->Damage : 0.0; }

// Sorts by a key computed once per car; ties keep their order.
template <class Key>
void SortBy(UserCarList& cars, const std::function<Key(const UserCar&)>& key, bool descending) {
  std::vector<std::pair<Key, std::shared_ptr<UserCar>>> keyed;
  keyed.reserve(cars.size());
  // The key is read before the car is moved: std::move is only a cast here, and the pair is built
  // after both arguments are evaluated. A null car gets the default key.
  for (auto& car : cars) keyed.emplace_back(car ? key(*car) : Key{}, std::move(car));
  std::stable_sort(keyed.begin(), keyed.end(), [descending](const auto& a, const auto& b) {
    // Descending swaps the operands instead of reversing the result, so ties keep their order both
    // ways: A 300, B 500, C 300 becomes B, A, C.
    return descending ? b.first < a.first : a.first < b.first;
  });
  cars.clear();
  for (auto& [k, car] : keyed) cars.push_back(std::move(car));
}

void SortByNumber(UserCarList& cars, double (*key)(const UserCar&), bool descending) {
  SortBy<double>(cars, key, descending);
}

// Keeps the order of the list it is given. Null entries are dropped here, while the sorted orders
// carry them along.
UserCarList Kept(const UserCarList& all, bool (*keep)(const UserCar&)) {
  UserCarList kept;
  for (const auto& car : all) {
    if (car && keep(*car)) kept.push_back(car);
  }
  return kept;
}

// The cars eligible for the live event's current leg, fastest first; none without a live event
// of that kind or without a current leg.
UserCarList EligibleForLiveLeg(const UserCarList& all, bool showdown) {
  PlayerTurfWarEventStoreService& store = PlayerTurfWarEventStore::Get();
  const bool live = showdown ? store.IsSinglePlayerShowdownLive() : store.IsTurfWarLive();
  // Each missing piece from here on gives an empty list, which OrganizeCars treats as no matching
  // cars.
  if (!live) return {};
  VCTurfWarLoginSource* manager = store.ManagerWithCurrentEventIfLive();
  const std::shared_ptr<TurfWarEventLeg> leg = manager ? manager->FindCurrentEventLegIfEventLive() : nullptr;
  if (!leg) return {};
  // Judged as the home screen's marks are: each owned car with the parts fitted to it, not the
  // catalogue car it was bought as.
  const std::unique_ptr<TurfWarQualifyingUserCars> qualifier = store.MakeQualifyingUserCarsHelper();
  if (!qualifier) return {};
  // The ids have to be loaded before the loop below asks about them.
  qualifier->LoadEligibleUserCarIDs(leg.get(), [] {});
  UserCarList kept;
  for (const auto& car : all) {
    if (car && qualifier->IsUserCarIDEligible(car.get())) kept.push_back(car);
  }
  SortByNumber(kept, [](const UserCar& car) { return car.SpeedRating; }, true);
  return kept;
}

// Takes a plain number because it comes from an object's name or the saved preference and may
// match no order. Paired orders share one key and differ only in the direction flag.
UserCarList Ordered(int32_t type, const UserCarList& all) {
  UserCarList work = all;
  switch (static_cast<GarageOrgType>(type)) {
    case GarageOrgType::UserCarIdDescending:
    case GarageOrgType::UserCarIdAscending:
      SortByNumber(work, [](const UserCar& car) { return static_cast<double>(car.UserCarID); },
                   type == static_cast<int32_t>(GarageOrgType::UserCarIdDescending));
      break;
    case GarageOrgType::MakeModelAscending:
    case GarageOrgType::MakeModelDescending:
      SortBy<std::string>(work, MakeModelKey, type == static_cast<int32_t>(GarageOrgType::MakeModelDescending));
      break;
    case GarageOrgType::CarClassDescending:
    case GarageOrgType::CarClassAscending:
      SortByNumber(work, ClassSortOrder, type == static_cast<int32_t>(GarageOrgType::CarClassDescending));
      break;
    case GarageOrgType::BestEtAscending:
    case GarageOrgType::BestEtDescending:
      SortByNumber(work, [](const UserCar& car) { return car.BestET; },
                   type == static_cast<int32_t>(GarageOrgType::BestEtDescending));
      break;
    case GarageOrgType::HorsepowerDescending:
    case GarageOrgType::HorsepowerAscending:
      SortByNumber(work, Horsepower, type == static_cast<int32_t>(GarageOrgType::HorsepowerDescending));
      break;
    case GarageOrgType::ReadyToRace:
      // Filters start from the full list and do no sorting, so the cars stay in the store's order.
      work = Kept(all, ReadyToRace);
      break;
    case GarageOrgType::InTheShop:
      work = Kept(all, InTheShop);
      break;
    case GarageOrgType::TurfWarEligible:
      work = EligibleForLiveLeg(all, false);
      break;
    case GarageOrgType::ShowdownEligible:
      work = EligibleForLiveLeg(all, true);
      break;
    case GarageOrgType::DamageDescending:
    case GarageOrgType::DamageAscending:
      SortByNumber(work, Damage, type == static_cast<int32_t>(GarageOrgType::DamageDescending));
      break;
    default:
      break;  // an unknown order keeps the store's list
  }
  return work;
}

void ShowNoMatchingCarsAlert() {
  auto* alert = NavigationCommander::SharedInstance().UIViewFromClassName<JUVAlertView>(
      NavigationCommander::kAlertViewClassName);
  if (!alert) {
    JUVLog::Error("GarageOrganizerView: the no-matching-cars alert could not be made");
    return;
  }
  alert->InitWithTitle("", Localization::Get(HomeTexts::NoMatchingCarsKey), Localization::Get(JUVAlertView::kConfirmCaptionKey),
                       "", static_cast<JUVAlertViewDelegate*>(nullptr));
  alert->ShowWithAnimation(true);
}

}  // namespace

// Replaces the caller's list only on success: false means the list was left as it was. With
// showAlert an empty result is reported and nothing else changes; without it the saved order goes
// back to 0 and the cars are arranged by that.
bool GarageOrganizerView::OrganizeCars(int32_t type, UserCarList& cars, bool showAlert) {
  const std::shared_ptr<User> user = UserDataManager::SharedInstance().User();
  // A copy, so sorting never rearranges the user's own list.
  const UserCarList all = user ? user->Cars : UserCarList{};
  UserCarList work = Ordered(type, all);
  if (!work.empty()) {
    cars = std::move(work);
    return true;
  }
  if (showAlert) {
    ShowNoMatchingCarsAlert();
    return false;
  }
  // Only the saved number changes here. The marked button follows when
  // SetButtonSelectedFromPlayerPrefs runs.
  PlayerPrefs::SetInt(OrgTypePrefsKey, 0);
  work = Ordered(0, all);
  if (work.empty()) return false;  // the player owns no car: no second fallback
  cars = std::move(work);
  return true;
}

// ---- The panel ---------------------------------------------------------------------------------

void GarageOrganizerView::Initialize(HomeView* home) {
  // Set before Initialize, which ends in ToggleOrganizer and looks up the home view there.
  owner_ = ObjectMap::HandleOf(home);
  if (home) transform()->SetParent(home->transform(), false);
  Initialize();
}

HomeView* GarageOrganizerView::OwnerHomeView() const { return owner_.Get(); }

void GarageOrganizerView::GetUIComponents() {
  JUVBaseOverlayView::GetUIComponents();
  if (UIEventButton* toggle = ToggleButton.Get()) {
    // Cleared first, so a repeated call does not leave two handlers; two would start a slide and
    // then ask for another with a single tap.
    toggle->OnClickCallback.Clear();
    toggle->OnClickCallback.Add([this](UIEventButton* sender) { ToggleMenu(sender); });
  }
  for (int i = 0; i < kOrderCount; ++i) {
    UIEventButton* button = SortButtons[static_cast<size_t>(i)].Get();
    if (!button) continue;
    button->OnClickCallback.Clear();
    button->OnClickCallback.Add([this](UIEventButton* sender) { OrgTypeSelected(sender); });
    if (UISprite* icon = button->imageSprite.Get()) {
      // Measured while the button still has its own icon; SetButtonSelected gives this size back
      // when the check mark comes off.
      SortButtonIconSizes[static_cast<size_t>(i)] = UIUtilities::GetRelativeSize(icon->gameObject());
    }
  }
}

void GarageOrganizerView::Initialize() {
  ResizeScrollView();
  // The listener holds a handle, so a resize arriving after the organizer is gone does nothing.
  // resize_ keeps the registration until OnDestroy.
  resize_ = UICamera::AddScreenResizeListener([self = ObjectMap::HandleOf(this)] {
    if (GarageOrganizerView* organizer = self.Get()) organizer->ResizeScrollView();
  });
  // The list cannot be dragged until the menu has finished opening.
  if (BoxCollider* drag = ScrollCollider.Get()) drag->SetEnabled(false);
  const Vector2 screen = NavigationCommander::SharedInstance().GetScreenDimensions();
  if (GameObject* menu = MenuObject.Get()) {
    Transform* t = menu->transform();
    const Vector3 open{t->localPosition.x, screen.y - kMenuHeightMargin, 0.0f};
    t->localPosition = open;
    // The menu begins closed, below its open position; opening plays the slide in reverse.
    TweenPosition* tween = TweenPosition::Begin(menu, kMenuSeconds, open - Vector3{0.0f, kMenuDrop, 0.0f});
    // The tween's start is the open position and its end the closed one, so playing forward closes
    // the menu and playing in reverse opens it.
    tween->from = open;
    // Jumps straight to the closed end; the tween is then switched off so that nothing slides at
    // start-up.
    tween->Sample(1.0f, true);
    tween->SetEnabled(false);
    tween->SetOnFinished([this] { OnMenuTweenFinished(); });
    menuOpen_ = false;
    menuAnimating_ = false;
    // Called by hand because no slide runs to call it; it hides the list and its cap for the
    // closed state.
    OnMenuTweenFinished();
  }
  previousOrgType_ = CurrentOrgType;
  CurrentOrgType = static_cast<GarageOrgType>(PlayerPrefs::GetInt(OrgTypePrefsKey, 0));
  // Nothing to unmark: this menu's buttons still have their layout look.
  SetButtonSelected(CurrentOrgType, false);
  ToggleOrganizer(false);
}

void GarageOrganizerView::ResizeScrollView() {
  const Vector2 screen = NavigationCommander::SharedInstance().GetScreenDimensions();
  // Without a usable screen size the arithmetic below would collapse the menu to nothing, so the
  // present layout is kept.
  if (Screen::width() <= 0 || Screen::height() <= 0 || !(screen.x > 0.0f) || !(screen.y > 0.0f)) {
    JUVLog::Warning("GarageOrganizerView: the screen is " + std::to_string(Screen::width()) + " x " +
                    std::to_string(Screen::height()) + " pixels; the menu keeps its layout");
    return;
  }
  // A screen narrower or lower than the margins leaves an empty view, never a negative one.
  MenuSize = {std::max(0.0f, screen.x - kMenuWidthMargin), std::max(0.0f, screen.y - kMenuHeightMargin)};
  const float w = MenuSize.x, h = MenuSize.y;
  if (GameObject* holder = ScrollPanel.Get()) {
    if (auto* panel = holder->GetComponent<UIPanel>()) {
      // The first two values are the centre and the last two the size: an 800 by 400 view is
      // centred at 400, 200, which puts its lower left corner on the origin.
      panel->baseClipRegion = {w / 2.0f, h / 2.0f, w, h};
      panel->SetDirty();
    }
  }
  if (BoxCollider* drag = ScrollCollider.Get()) {
    drag->center = {w / 2.0f, h / 2.0f, 0.0f};
    drag->size = {w, h, 0.0f};
  }
  if (GameObject* menu = MenuObject.Get()) {
    Transform* t = menu->transform();
    const Vector3 open{t->localPosition.x, screen.y - kMenuHeightMargin, 0.0f};
    // The next slide uses the new open position. The object itself moves only when the menu rests
    // open, so a slide in progress is not disturbed.
    if (auto* tween = menu->GetComponent<TweenPosition>()) tween->from = open;
    if (menuOpen_ && !menuAnimating_) t->localPosition = open;
  }
  // The open menu's cap stands on the view's top edge.
  if (GameObject* widget = OpenMenuWidget.Get(); widget && widget->transform()->childCount() > 0) {
    // The parent of the first child is the widget's own transform, so the whole cap moves, not the
    // child.
    widget->transform()->GetChild(0)->parent()->localPosition = {0.0f, h, 0.0f};
  }
}

void GarageOrganizerView::OnDestroy() {
  // Ends the resize callbacks before the base class tears the view down.
  resize_.Reset();
  JUVBaseOverlayView::OnDestroy();
}

// Showing remembers the saved order. Hiding returns to that order when the chosen one left the
// current car out, then closes the menu and hides the root.
void GarageOrganizerView::ToggleOrganizer(bool show) {
  if (show) {
    previousOrgType_ = static_cast<GarageOrgType>(PlayerPrefs::GetInt(OrgTypePrefsKey, 0));
    if (GameObject* root = OrganizerRoot.Get()) root->SetActive(true);
    return;
  }
  HomeView* home = owner_.Get();
  if (home && home->CurrentUserCar()) {
    const UserCarList& shown = home->MyData();
    const int32_t current = home->CurrentUserCar()->UserCarID;
    const bool listed = std::any_of(shown.begin(), shown.end(), [&](const auto& car) {
      return car && car->UserCarID == current;
    });
    // A filter can drop the car on display: choosing the cars in the shop while the current car is
    // ready to race leaves it out of the list.
    if (!listed) {
      // Copied first, because SetButtonSelected overwrites previousOrgType_.
      const GarageOrgType previous = previousOrgType_;
      SetButtonSelected(previous, true);
      // No alert here: if the earlier order matches nothing either, the list falls back to order
      // 0.
      OrganizeCars(static_cast<int32_t>(previous), home->MyData(), false);
      RefreshHomeViewCars();
    }
  }
  if (menuOpen_) {
    // With the menu at rest this does the closing work on the arrow, the button image and the
    // covered object; the lines below only finish the slide.
    ToggleMenu(nullptr);
    // A hidden organizer runs no tween: the menu closes at once instead of sliding.
    GameObject* menu = MenuObject.Get();
    if (TweenPosition* tween = menu ? menu->GetComponent<TweenPosition>() : nullptr) {
      tween->Sample(1.0f, true);
      tween->SetEnabled(false);
    }
    // The tween was switched off before it could report its end, so the closed state is settled by
    // hand.
    OnMenuTweenFinished();
  }
  if (GameObject* root = OrganizerRoot.Get()) root->SetActive(false);
}

void GarageOrganizerView::ToggleMenu(UIEventButton* /*sender*/) {
  // A tap during a slide is dropped; otherwise the arrow and the flags would change halfway
  // through.
  if (menuAnimating_) return;
  GameObject* menu = MenuObject.Get();
  TweenPosition* tween = menu ? menu->GetComponent<TweenPosition>() : nullptr;
  HomeView* home = owner_.Get();
  GameObject* covered = home ? home->OrganizerCoveredObject() : nullptr;
  if (menuOpen_) {
    // Changed at the start of the slide, because OnMenuTweenFinished reads it to learn which way
    // the menu went.
    menuOpen_ = false;
    menuAnimating_ = true;
    if (tween) tween->PlayForward();
    if (UIEventButton* toggle = ToggleButton.Get()) toggle->SetImageForAllStates(HomeTexts::OrganizerClosedSprite);
    if (covered) covered->SetActive(true);
    if (GameObject* widget = OpenMenuWidget.Get()) widget->SetActive(false);
  } else {
    // Switched on before the slide so that the list is seen moving in. On closing it stays on
    // until the slide has ended.
    if (GameObject* panel = ScrollPanel.Get()) panel->SetActive(true);
    if (GameObject* widget = OpenMenuWidget.Get()) widget->SetActive(true);
    menuOpen_ = true;
    menuAnimating_ = true;
    if (tween) tween->PlayReverse();
    if (UIEventButton* toggle = ToggleButton.Get()) toggle->SetImageForAllStates(HomeTexts::OrganizerOpenSprite);
    if (covered) covered->SetActive(false);
  }
  if (GameObject* arrow = ToggleArrow.Get()) {
    Transform* t = arrow->transform();
    // Half a turn on each toggle, so opening and then closing brings the arrow back to where it
    // began.
    t->localRotation = Quaternion::Euler(t->localEulerAngles() + Vector3{0.0f, 0.0f, 180.0f});
  }
  // Dragging, the sort buttons and the drag colliders are off while the menu moves;
  // OnMenuTweenFinished restores what suits the new state.
  EnableDragging(false);
  for (const auto& handle : DragColliders) {
    if (BoxCollider* collider = handle.Get()) collider->SetEnabled(false);
  }
  // With no tween nothing would report the end, and menuAnimating_ would block later toggles.
  if (!tween) OnMenuTweenFinished();
}

void GarageOrganizerView::OnMenuTweenFinished() {
  menuAnimating_ = false;
  if (menuOpen_) {
    // The closed case has no matching call, since ToggleMenu and Initialize leave dragging off.
    EnableDragging(true);
  } else {
    if (GameObject* panel = ScrollPanel.Get()) panel->SetActive(false);
    if (GameObject* widget = OpenMenuWidget.Get()) widget->SetActive(false);
  }
  for (const auto& handle : DragColliders) {
    if (BoxCollider* collider = handle.Get()) collider->SetEnabled(true);
  }
  if (GameObject* panel = ScrollPanel.Get()) {
    // The list goes back to its starting position after a slide either way.
    if (auto* scroll = panel->GetComponent<UIScrollView>()) scroll->ResetPosition();
  }
}

void GarageOrganizerView::EnableDragging(bool on) {
  if (BoxCollider* drag = ScrollCollider.Get()) drag->SetEnabled(on);
  for (const auto& handle : SortButtons) {
    if (UIEventButton* button = handle.Get()) button->SetEnabled(on);
  }
}

// The order's number is the name of the object above the button: a parent called "7" picks order
// 7.
void GarageOrganizerView::OrgTypeSelected(UIEventButton* sender) {
  HomeView* home = owner_.Get();
  Transform* parent = sender ? sender->transform()->parent() : nullptr;
  if (!home || !parent) return;
  const std::string& name = parent->gameObject()->name();
  int32_t type = -1;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), type);
  // The whole name has to be a number, so "7a" and an empty name are ignored.
  if (error != std::errc() || end != name.data() + name.size()) return;
  // The mark moves only when the order produced a list. If no car matched, the old mark and the
  // old list stay.
  if (OrganizeCars(type, home->MyData(), true)) SetButtonSelected(static_cast<GarageOrgType>(type), true);
  RefreshHomeViewCars();
}

// The index is not checked here; SetButtonSelected tests it against kOrderCount before both of its
// calls.
void GarageOrganizerView::SetIcon(int index, const std::string& sprite, Vector2 size) {
  UIEventButton* button = SortButtons[static_cast<size_t>(index)].Get();
  UISprite* icon = button ? button->imageSprite.Get() : nullptr;
  if (!icon) return;
  // The icon keeps the size it is given, not its atlas size.
  icon->SetSpriteName(sprite);
  icon->SetDimensions(size.x, size.y);
}

// Unmarking has to come before marking. When the same order is chosen again, its own icon is back
// in place by the time the name is read below; otherwise the check mark would be stored as the
// icon to restore.
void GarageOrganizerView::SetButtonSelected(GarageOrgType type, bool unmark) {
  const int index = static_cast<int>(type);
  if (unmark) {
    const int previous = static_cast<int>(CurrentOrgType);
    if (previous >= 0 && previous < kOrderCount) {
      if (UIEventButton* button = SortButtons[static_cast<size_t>(previous)].Get()) {
        button->SetBackgroundImageForAllStates(HomeTexts::SortButtonSprite);
        if (!SelectedButtonIconName.empty()) {
          SetIcon(previous, SelectedButtonIconName, SortButtonIconSizes[static_cast<size_t>(previous)]);
        }
      }
    }
  }
  // The order being left becomes the one ToggleOrganizer can return to.
  previousOrgType_ = CurrentOrgType;
  CurrentOrgType = type;
  PlayerPrefs::SetInt(OrgTypePrefsKey, index);
  // A number without a button is still recorded and saved; only the mark and the label are
  // skipped.
  if (index < 0 || index >= kOrderCount) return;
  if (UIEventButton* button = SortButtons[static_cast<size_t>(index)].Get()) {
    if (const UISprite* icon = button->imageSprite.Get()) SelectedButtonIconName = icon->spriteName();
    button->SetBackgroundImageForAllStates(HomeTexts::SortButtonSelectedSprite);
    SetIcon(index, HomeTexts::SortCheckSprite, SelectedIconSize);
  }
  if (UILabel* label = SortedByLabel.Get()) {
    // The caption's key is the prefix followed by the order's number, so order 3 looks up the
    // prefix with "3" at its end.
    label->SetText(Localization::Get(std::string(HomeTexts::SortedByKeyPrefix) + std::to_string(index)));
  }
}

// Brings the mark in line with the saved order after something else changed it, such as the
// fallback in OrganizeCars.
void GarageOrganizerView::SetButtonSelectedFromPlayerPrefs() {
  SetButtonSelected(static_cast<GarageOrgType>(PlayerPrefs::GetInt(OrgTypePrefsKey, 0)), true);
}

void GarageOrganizerView::RefreshHomeViewCars() {
  if (HomeView* home = owner_.Get()) home->CleanReloadScrollView();
}

// A new Handle field needs its own line here, or it would go on naming the object it had before
// the remap.
void GarageOrganizerView::RemapReferences(const ObjectMap& map) {
  JUVBaseOverlayView::RemapReferences(map);
  OrganizerRoot = map.Map(OrganizerRoot);
  ToggleButton = map.Map(ToggleButton);
  ToggleArrow = map.Map(ToggleArrow);
  MenuObject = map.Map(MenuObject);
  ScrollPanel = map.Map(ScrollPanel);
  OpenMenuWidget = map.Map(OpenMenuWidget);
  ScrollCollider = map.Map(ScrollCollider);
  for (auto& collider : DragColliders) collider = map.Map(collider);
  for (auto& button : SortButtons) button = map.Map(button);
  SortedByLabel = map.Map(SortedByLabel);
  owner_ = map.Map(owner_);
}

void InstallGarageOrganizer() {
  // Static, because Install is given its address and the object has to outlast this call. Calling
  // again installs the same service.
  static GarageOrganizerService service;
  PlayerGarageOrganizer::Install(&service);
}
