/*
 * Shows the showroom screen: it fills the HUD panels for the car on display, runs the loading
 * overlay and builds the prefabs involved. LoadWithData creates the manager if needed and hands it
 * the tree; ViewDidLoad then tells it about a scene that is already in place. The HUD methods
 * build on each other: ShowHUD writes the name and base prices, ShowCarSaleHUD replaces the
 * prices, and HideHUD clears the panels. Timers and animations hold handles to the view, so their
 * late calls find nothing once it is gone.
 */
#include "dealership/showroom/dealership_view.h"

#include <algorithm>
#include <chrono>

#include "app/unity/unity_comm_manager.h"
#include "app/unity/unity_helper.h"
#include "dealership/showroom/car_speed_rating.h"
#include "dealership/showroom/car_color_select_view.h"
#include "dealership/showroom/dealership_buy_car_button.h"
#include "dealership/showroom/dealership_make_car_scroller.h"
#include "dealership/showroom/dealership_transition_view.h"
#include "dealership/showroom/showroom_cells.h"
#include "dealership/showroom/showroom_texts.h"
#include "dealership/showroom/vc_dealership_manager.h"
#include "dealership/showroom/vc_dealership_purchase_states.h"
#include "engine/physics.h"
#include "engine/resources.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "foundation/dictionary_extension.h"
#include "foundation/juv_log.h"
#include "foundation/game_timer.h"
#include "foundation/text_format.h"
#include "model/model_math.h"
#include "model/user_car.h"
#include "staticdata/game_settings.h"
#include "engine/localization.h"
#include "engine/ui/ui_layout.h"
#include "model/car.h"
#include "model/car_business_extension.h"
#include "model/car_class.h"
#include "model/car_color.h"
#include "model/car_make.h"
#include "model/catalogue_texts.h"
#include "model/extra_login_info.h"
#include "player/user_data_manager.h"
#include "staticdata/static_data_manager.h"
#include "model/engine.h"
#include "model/engine_part.h"
#include "model/car_part.h"
#include "model/reward_packages.h"
#include "model/user_mission.h"
#include "ui/carviews/car_class_views.h"
#include "ui/carviews/car_view_texts.h"
#include "ui/widgets/juv_message_bubble_view.h"
#include "ui/widgets/ui_sliced_filled_wrapper.h"
#include "ui/widgets/ui_utilities.h"
#include "ui/display/image_views.h"
#include "ui/lists/ui_scroll_cycler.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/ui_screens.h"
#include "ui/widgets/ui_drag_button.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_scroll_tabs.h"

namespace T = ShowroomTexts;

DealershipView::DealershipView() = default;
DealershipView::~DealershipView() = default;

void DealershipView::GetUIComponents() {
  JUVBaseOverlayView::GetUIComponents();
  if (UIEventButton* claim = claimButton.Get()) claim->gameObject()->SetActive(false);
  const Handle<DealershipView> self = ObjectMap::HandleOf(this);
  if (UnityTouchControlView* area = touchArea.Get()) {
    // Dropping the earlier registration first means that running this method again leaves one
    // touch handler and not two.
    area->remove_OnUnityTouchControlViewCallback(touchToken_);
    touchToken_ = area->add_OnUnityTouchControlViewCallback([self](UnityTouchControlView* tapped) {
      if (DealershipView* view = self.Get()) view->OnUnityTouchView(tapped);
    });
    if (auto* widget = area->gameObject()->GetComponent<UIWidget>()) {
      const Vector2 screen = NavigationCommander::SharedInstance().GetScreenDimensions();
      // The margins are clamped at 0 so a small screen cannot give a negative size. The collider
      // below has to follow the widget, because the collider is what receives the touch.
      widget->SetDimensions(std::max(0.0f, screen.x - kTouchAreaWidthMargin),
                            std::max(0.0f, screen.y - kTouchAreaHeightMargin));
      if (auto* collider = area->gameObject()->GetComponent<BoxCollider>()) {
        collider->size = {static_cast<float>(widget->width()), static_cast<float>(widget->height()), 0.0f};
      }
    }
  }
  ResizeClippingArea();
  resizeToken_ = NavigationCommander::SharedInstance().AddOnScreenResized([self] {
    if (DealershipView* view = self.Get()) view->ResizeClippingArea();
  });
}

void DealershipView::ResizeClippingArea() { UIUtilities::ResizeClippingForPanel(clippingPanel.Get()); }

void DealershipView::OnUnityTouchView(UnityTouchControlView* /*view*/) {}

// Order matters: the manager gets the view and the scroller before its own Initialize runs, so it
// can use both there. The picker's callback comes last because it captures the new manager.
void DealershipView::Initialize() {
  DismissTransitionView(false);
  if (CarColorSelectView* picker = colorPicker.Get()) {
    picker->gameObject()->SetActive(false);
    picker->Initialize();
  }
  manager_ = std::make_shared<VCDealershipManager>();
  manager_->dealershipView = ObjectMap::HandleOf(this);
  manager_->MakeCarScroller = makeCarScroller;
  manager_->Initialize();
  if (CarColorSelectView* picker = colorPicker.Get()) {
    // A weak pointer keeps the picker from prolonging the manager's life. After OnDestroy drops
    // the manager, a late tap fails to lock it and does nothing.
    std::weak_ptr<VCDealershipManager> manager = manager_;
    picker->callback = [manager](const std::shared_ptr<CarColor>& color) {
      const auto shown = manager.lock();
      if (!shown || !shown->DisplayTreeNode) return;
      // The colour is stored in the node first and then sent on to the displayed car, so both
      // agree after a tap. The picker moves its own frame once this callback returns.
      shown->DisplayTreeNode->SetCurrentCarColor(color);
      UnityCommManager::SharedInstance().ChangeCarColor(color, 0, false);
    };
  }
}

// ---- HUD ---------------------------------------------------------------------------------------

namespace {

namespace CarRules = BusinessExtension::CarBusinessExtension;

// A GameObject is switched directly, any other type through the object it sits on. The branch is
// chosen at compile time because a component type need not have SetActive. An empty handle is
// skipped.
template <class T>
void ShowHandle(const Handle<T>& handle, bool shown) {
  if (T* object = handle.Get()) {
    if constexpr (std::is_same_v<T, GameObject>) object->SetActive(shown);
    else object->gameObject()->SetActive(shown);
  }
}

// Letters a to z upper-cased.
std::string Upper(const std::string& text) { return CarViewTexts::UpperCase(text); }

// A car without a class counts as not completed, which keeps its cash price locked.
bool HasCompletedCampaign(const Car& car) {
  const auto carClass = CarRules::CarClass(car);
  return carClass && UserDataManager::SharedInstance().HasCompletedCampaignClass(*carClass);
}

}  // namespace

// The price buttons, the picker and the special panels are not children of hudRoot in the prefab,
// so hiding the root would leave them on screen. They are therefore switched off one by one.
void DealershipView::HideHUD() {
  ShowHandle(hudRoot, false);
  ShowHandle(purchaseButton, false);
  ShowHandle(cashPurchaseButton, false);
  ShowHandle(claimButton, false);
  ShowHandle(claimHUD, false);
  ShowHandle(starterPackPanel, false);
  ShowHandle(colorPicker, false);
  HidePinkSlipHUD();
  ShowHandle(specialNotesRow, false);
}

void DealershipView::HidePinkSlipHUD() {
  ShowHandle(buyBackHUD, false);
  ShowHandle(buyBackButton, false);
}

// Starts from the undiscounted look: base prices and no discount labels. ShowCarSaleHUD replaces
// the prices for a car on offer, but it does not write the make or the model, so this method has
// to run first.
void DealershipView::ShowHUD(const std::shared_ptr<Car>& car, bool onSale, bool starterPack) {
  if (!car) return;
  ShowHandle(hudRoot, true);
  if (DealershipBuyCarButton* button = purchaseButton.Get()) {
    button->gameObject()->SetActive(true);
    button->SetLocked(false);
    button->SetDiscountLabelEnabled(false);
    button->SetCurrencyDisplayType(1);
    button->SetPrice(static_cast<float>(car->BasePointPrice()), 0);
  }
  // Decides visibility and lock before the price is written. It also changes the name labels' font
  // size, which is why the model name is cut to width at the very end.
  ConfigureCashPurchaseButton(car, onSale, starterPack);
  if (DealershipBuyCarButton* button = cashPurchaseButton.Get()) {
    button->SetDiscountLabelEnabled(false);
    button->SetCurrencyDisplayType(0);
    button->SetPrice(static_cast<float>(car->BaseCoinPrice()), 0);
  }
  const std::string& notes = car->SpecialNotes();
  ShowHandle(specialNotesRow, !notes.empty());
  if (UILabel* label = specialNotesLabel.Get(); label && !notes.empty()) label->SetText(notes);
  if (UILabel* label = makeLabel.Get()) label->SetText(Upper(CarRules::MakeName(*car)));
  if (UILabel* label = modelLabel.Get()) label->SetText(Upper(car->Model()));
  TruncateCarModelString(modelLabel.Get(), modelNeighbour.Get());
}

// Fits the label between its own position and the neighbour, with a gap of 10. On a 1024 wide
// screen, a neighbour 200 wide and a label at x 0 leave 1024 - (200 + 0 + 10) = 814. With 70 or
// less, the text is cleared, as a few letters and an ellipsis would tell nothing.
void DealershipView::TruncateCarModelString(UILabel* label, GameObject* neighbour) {
  if (!label) return;
  const float screenWidth = NavigationCommander::SharedInstance().GetScreenDimensions().x;
  const float neighbourWidth = neighbour ? UIUtilities::GetRelativeSize(neighbour).x : 0.0f;
  const int available =
      ModelMath::TruncateToInt32(screenWidth - (neighbourWidth + label->transform()->localPosition.x + 10.0f));
  if (available > 70) {
    label->SetWidth(static_cast<float>(available));
    UIUtilities::TruncateStringWithEllipsis(label);
  } else {
    label->SetText(std::string());
  }
}

void DealershipView::ConfigureCashPurchaseButton(const std::shared_ptr<Car>& car, bool onSale, bool starterPack) {
  if (!car) return;
  using State = VCDealershipCashPurchaseButtonState;
  State state = State::Hidden;
  // The gem-only cases are tested first, so they win over the campaign rule. A car that may be
  // sold for cash is locked until the campaign of its class is completed. Anything else stays
  // hidden and leaves a warning in the log.
  if (car->PointsOnly() || (car->PointsOnlyOnNew() && onSale) || starterPack) {
    state = State::Hidden;
  } else if (CarRules::CarAvailableForCoinsAfterCampaign(*car)) {
    state = HasCompletedCampaign(*car) ? State::Available : State::Locked;
  } else {
    JUVLog::Warning("DealershipView: car " + std::to_string(car->CarID()) + " has no cash price to offer");
  }
  SetCashPurchaseButtonState(car, state);
}

void DealershipView::SetCashPurchaseButtonState(const std::shared_ptr<Car>& car,
                                                VCDealershipCashPurchaseButtonState state) {
  using State = VCDealershipCashPurchaseButtonState;
  // Values outside the enum change nothing, so a bad cast leaves the previous look in place. The
  // car may be null for the hidden state, since it is read only for the locked one.
  if (static_cast<int>(state) > static_cast<int>(State::Locked) || static_cast<int>(state) < 0) return;
  DealershipBuyCarButton* button = cashPurchaseButton.Get();
  const bool shown = state != State::Hidden;
  if (button) {
    button->gameObject()->SetActive(shown);
    if (shown) button->SetLocked(state == State::Locked);
  }
  ShowHandle(cashLockLabel, state == State::Locked);
  if (state == State::Locked && car) {
    if (UILabel* label = cashLockLabel.Get()) {
      const auto carClass = CarRules::CarClass(*car);
      const std::string className = carClass ? carClass->Name() : std::string();
      // The class name stands in for the campaign name when there is no manager or no entry for
      // the class.
      std::string campaign = className;
      if (manager_) {
        const auto found = manager_->CarClassToCampaign.find(className);
        if (found != manager_->CarClassToCampaign.end()) {
          campaign = Localization::Get(std::string(T::CampaignNameKeyPrefix) + std::to_string(found->second));
        }
      }
      label->SetText(CarViewTexts::FillKey(T::CashLockKey, campaign));
    }
  }
  // The name labels are smaller while the cash button shows, 40 against 48. Text cut to width
  // before this call was measured at the other size, so truncation belongs after it.
  const int size = shown ? 40 : 48;
  const float y = shown ? -110.0f : -123.0f;
  for (const Handle<UILabel>& handle : {makeLabel, modelLabel}) {
    if (UILabel* label = handle.Get()) {
      label->SetFontSize(size);
      label->transform()->localPosition.y = y;
    }
  }
}

// Rates a car by way of a temporary computer player's car, which is costly enough to remember by
// CarID. A failed attempt is not stored, so the next call tries again.
std::optional<double> DealershipView::SpeedRatingOf(const Car& car) {
  if (const auto cached = speedRatings_.find(car.CarID()); cached != speedRatings_.end()) return cached->second;
  const std::optional<double> rating =
      SpeedRatingOfCatalogueCar(car, StaticDataManager::SharedInstance().StockCarColorsForCarID(car.CarID()));
  if (rating) speedRatings_[car.CarID()] = *rating;
  return rating;
}

void DealershipView::ShowCarHUD(const std::shared_ptr<Car>& car, const std::shared_ptr<CarColor>& color,
                                bool pinkSlip, bool customCar) {
  if (!car) return;
  StaticDataManager& catalogue = StaticDataManager::SharedInstance();
  // The upper-case form serves both as the label text and as the end of the sprite name, so the
  // sprites have to be named in capitals.
  const std::string drive = Upper(car->DriveType());
  UIUtilities::ChangeSpriteName(driveTypeSprite.Get(), std::string(T::DriveTypeSpritePrefix) + drive);
  if (UILabel* label = driveTypeLabel.Get()) label->SetText(drive);
  if (CarClassView* badge = classView.Get()) {
    if (const std::optional<double> rating = SpeedRatingOf(*car)) badge->SetSpeedRating(*rating);
    const auto carClass = CarRules::CarClass(*car);
    badge->SetCarClassName(carClass ? carClass->Name() : std::string());
  }
  const auto engine = CarRules::Engine(*car);
  if (UILabel* label = horsepowerLabel.Get(); label && engine) label->SetText(T::NumberText(engine->Hp()));
  if (UILabel* label = weightLabel.Get()) label->SetText(T::NumberText(ModelMath::TruncateToInt32(car->StockWeight())));
  if (UILabel* label = gripLabel.Get()) {
    if (const auto tires = catalogue.CarPartByCarPartID(car->TiresID())) {
      label->SetText(T::NumberText(ModelMath::TruncateToInt32(tires->GripIncrease())));
    }
  }
  // Without an engine the shift text is left alone. With an engine whose transmission is not in
  // the catalogue, a delay of 0 is shown.
  if (UILabel* label = shiftLabel.Get(); label && engine) {
    const auto transmission = catalogue.EnginePartByEnginePartID(engine->TransmissionID());
    label->SetText(CarViewTexts::FillKey(T::ShiftTimeKey, T::ShiftTimeText(transmission ? transmission->ShiftDelay() : 0.0)));
  }
  // Pink-slip and custom cars come in the paint they have, so no picker is offered. The return
  // does not hide a picker left over from another car; HideHUD does that.
  if (pinkSlip || customCar) return;
  CarColorSelectView* picker = colorPicker.Get();
  if (!picker) return;
  picker->gameObject()->SetActive(true);
  auto colors = catalogue.StockCarColorsForCarID(car->CarID());
  // A car without stock colours is offered the global list. If that is empty too, SetColors keeps
  // the swatches it already had.
  if (colors.empty()) colors = catalogue.GlobalCarColors();
  // SetColors paints the swatches with the unselected frame, so the current colour has to be
  // marked after it.
  picker->SetColors(std::vector<std::shared_ptr<CarColor>>(colors.begin(), colors.end()));
  picker->SetCurrentColor(color);
}

// Handles two kinds of offer. A custom car is sold as a starter pack, with one price and its own
// panel, and returns early. Any other car gets its current gem and cash prices, with a discount
// wherever a price differs from its base. Both paths end by starting the offer countdown.
void DealershipView::ShowCarSaleHUD(IMakeCarTreeNode* node) {
  if (!node || !node->Car()) return;
  DealershipBuyCarButton* gems = purchaseButton.Get();
  DealershipBuyCarButton* cash = cashPurchaseButton.Get();
  ShowHandle(purchaseButton, true);
  ShowHandle(cashPurchaseButton, true);
  // The discount labels are switched on up front and switched off again below where there is
  // nothing to show.
  if (gems) gems->SetDiscountLabelEnabled(true);
  if (cash) cash->SetDiscountLabelEnabled(true);
  const Car& car = *node->Car();
  // A discount over a price of 0 is no discount.
  const auto fraction = [&car](int32_t price, int32_t base) -> float {
    if (base == 0) {
      JUVLog::Warning("DealershipView: car " + std::to_string(car.CarID()) + " has a base price of 0");
      return 0.0f;
    }
    // Gives the part taken off the base price: 750 against a base of 1000 is 1 - 0.75 = 0.25,
    // which the button shows as 25 percent. The casts prevent an integer division, which would
    // give 0 here.
    return 1.0f - static_cast<float>(price) / static_cast<float>(base);
  };
  if (node->CustomCar()) {
    const auto& info = UserDataManager::SharedInstance().ExtraLoginInfo;
    // The pack's prices come from the login data and not from the car. Without a pack the gem
    // button keeps its earlier price, while the starter panel and the countdown still appear.
    const auto pack = info ? info->StarterPack : nullptr;
    if (gems && pack) {
      JUVLog::Warning("DealershipView: starter pack " + std::to_string(pack->DiscountPrice) + " of " +
                      std::to_string(pack->OriginalPrice));
      gems->gameObject()->SetActive(true);
      gems->SetLocked(false);
      gems->SetCurrencyDisplayType(1);
      gems->SetPrice(static_cast<float>(pack->DiscountPrice), 0);
      // The test for an original price of 0 also protects the division in the other branch.
      if (pack->DiscountPrice == pack->OriginalPrice || pack->OriginalPrice == 0) {
        gems->SetDiscountLabelEnabled(false);
      } else {
        gems->SetDiscountAmount(1.0f - static_cast<float>(pack->DiscountPrice) / static_cast<float>(pack->OriginalPrice));
      }
    }
    ShowHandle(cashPurchaseButton, false);
    ShowHandle(starterPackPanel, true);
    TruncateCarModelString(modelLabel.Get(), modelNeighbour.Get());
    StartCustomCarTimer(node);
    return;
  }
  // A negative value means that no cash discount has been worked out yet. Once there is one, the
  // gem button shows the same percentage, so both buttons agree; the gem prices are compared only
  // when there is none.
  float discount = -1.0f;
  if (car.PointsOnly() || (car.PointsOnlyOnNew() && node->IsNewCar())) {
    ShowHandle(cashPurchaseButton, false);
  } else if (cash) {
    // This can leave the button hidden. The price and discount below are then written to a button
    // nobody sees, which does no harm.
    ConfigureCashPurchaseButton(node->Car(), true, false);
    cash->SetLocked(!HasCompletedCampaign(car));
    cash->SetCurrencyDisplayType(0);
    cash->SetPrice(static_cast<float>(car.CoinPrice()), 0);
    if (car.CoinPrice() == car.BaseCoinPrice() || car.BaseCoinPrice() == 0) {
      // Called for its log message alone; the result is dropped. It reports a car that has a price
      // now but no base price to compare with.
      if (car.BaseCoinPrice() == 0 && car.CoinPrice() != 0) fraction(car.CoinPrice(), 0);
      cash->SetDiscountLabelEnabled(false);
    } else {
      discount = fraction(car.CoinPrice(), car.BaseCoinPrice());
      cash->SetDiscountAmount(discount);
    }
  }
  if (gems) {
    gems->SetCurrencyDisplayType(1);
    gems->SetPrice(static_cast<float>(car.PointPrice()), 0);
    if (car.PointPrice() == car.BasePointPrice() || car.BasePointPrice() == 0) {
      if (car.BasePointPrice() == 0 && car.PointPrice() != 0) fraction(car.PointPrice(), 0);
      gems->SetDiscountLabelEnabled(false);
    } else {
      if (discount < 0.0f) discount = fraction(car.PointPrice(), car.BasePointPrice());
      gems->SetDiscountAmount(discount);
    }
  }
  ShowHandle(starterPackPanel, false);
  // The model name is fitted again because configuring the cash button may have changed its font
  // size since ShowHUD.
  TruncateCarModelString(modelLabel.Get(), modelNeighbour.Get());
  StartCustomCarTimer(node);
}

void DealershipView::StartCustomCarTimer(IMakeCarTreeNode* node) {
  // Stopping first keeps a single countdown running. Otherwise an older timer would go on writing
  // its own node's time into the same label.
  StopCustomCarTimer();
  // The node is the tree's and outlives the timer: each showroom state's Exit stops it.
  Handle<DealershipView> self = ObjectMap::HandleOf(this);
  offerTimer_ = std::make_shared<UnityTimerToken>(UnityTimer::StartTimer(
      [self, node] {
        if (DealershipView* view = self.Get()) view->UpdateCustomCarTimerLabel(node);
      },
      0, 1000));
}

// May be called at any time: without a running timer it does nothing, and the reset makes a second
// call harmless.
void DealershipView::StopCustomCarTimer() {
  if (offerTimer_) offerTimer_->Delete();
  offerTimer_.reset();
}

void DealershipView::UpdateCustomCarTimerLabel(IMakeCarTreeNode* node) {
  const std::shared_ptr<CustomCar> custom = node ? node->CustomCar() : nullptr;
  if (!custom) return;
  UILabel* label = offerCountdownLabel.Get();
  // The expiry date and the game clock are subtracted directly, so both must count in the same
  // unit from the same start. Exactly 0 still counts as running; the offer ends below that.
  const double remaining = static_cast<double>(custom->ExpirationDate) - GameTimer::SharedInstance().GetTime();
  if (remaining < 0.0) {
    if (label) {
      label->color = Color{1.0f, 0.0f, 0.0f, 1.0f};
      label->SetText(Localization::Get(T::OfferExpiredKey));
    }
    // An expired offer can no longer be bought, so the gem button goes as well. The timer has
    // nothing left to count and stops itself.
    ShowHandle(purchaseButton, false);
    StopCustomCarTimer();
    return;
  }
  if (label) label->SetText(GameTimer::ConvertTimeToString(remaining, true));
}

// Shows the panel for buying back a lost car. The panel, button and countdown are switched on even
// when lostCar is null, but the figures are then left alone. The deadline is stored so that
// UpdatePinkSlipLabel can work out the remaining time on its own.
void DealershipView::ShowPinkSlipHUD(const std::shared_ptr<UserCar>& lostCar) {
  ShowHandle(buyBackHUD, true);
  // Passing null is allowed here, as the hidden state does not look at the car.
  SetCashPurchaseButtonState(nullptr, VCDealershipCashPurchaseButtonState::Hidden);
  ShowHandle(buyBackButton, true);
  ShowHandle(buyBackCountdownLabel, true);
  if (!lostCar) return;
  const std::shared_ptr<Car> car = StaticDataManager::SharedInstance().CarByCarID(lostCar->CarID);
  if (CarClassView* badge = buyBackClassView.Get(); badge && car) {
    const auto carClass = CarRules::CarClass(*car);
    badge->SetCarClassName(carClass ? carClass->Name() : std::string());
    badge->SetSpeedRating(car->SpeedRating());
  }
  buyBackCost_ = lostCar->BuyBackCost;
  if (UILabel* label = buyBackCostLabel.Get()) label->SetText(T::PriceText(buyBackCost_));
  // Starting from 0 means that a car without a loss date gets a deadline soon after the epoch, so
  // it is treated as expired.
  buyBackDeadline_ = 0.0;
  if (lostCar->LostPinkSlipDate) {
    buyBackDeadline_ = std::chrono::duration<double>(lostCar->LostPinkSlipDate->time_since_epoch()).count();
  }
  // The setting is in minutes and the deadline in seconds. A car lost at second 1000 with a
  // setting of 30 can be bought back until 1000 + 30 * 60 = 2800.
  buyBackDeadline_ += StaticDataManager::SharedInstance().GameSettings().PinkslipBuyBackDuration * 60.0;
  if (UILabel* label = buyBackCountdownLabel.Get()) label->SetText(std::string());
  // Called right away so the label shows the time, or the expired text, as soon as the panel
  // appears.
  UpdatePinkSlipLabel();
  if (UILabel* label = buyBackTitleLabel.Get(); label && car) {
    // The title is upper-cased after the names are filled in, so they become capitals too. It is
    // then cut to width, which has to follow the final text.
    label->SetText(Upper(FormatPlaceholders(Localization::Get(T::BuyBackTitleKey), {CarRules::MakeName(*car), car->Model()})));
    TruncateCarModelString(label, buyBackTitleNeighbour.Get());
  }
}

// Works from the stored deadline on every call, so calls may come at irregular intervals without
// the countdown drifting. At expiry it hides the button but leaves the panel and its red text in
// view.
void DealershipView::UpdatePinkSlipLabel() {
  ++pinkSlipLabelUpdates_;
  UILabel* label = buyBackCountdownLabel.Get();
  const double remaining = buyBackDeadline_ - GameTimer::SharedInstance().GetTime();
  if (remaining < 0.0) {
    if (label) {
      label->color = Color{1.0f, 0.0f, 0.0f, 1.0f};
      label->SetText(Localization::Get(T::BuyBackExpiredKey));
    }
    ShowHandle(buyBackButton, false);
    return;
  }
  if (label) {
    // The label may still be red from an earlier car whose time had run out, so the normal colour
    // is set again each time.
    label->color = Color::black();
    label->SetText(GameTimer::ConvertTimeToString(remaining));
  }
}

void DealershipView::ShowClaimHUD(const std::shared_ptr<Car>& car) {
  ShowHandle(claimHUD, true);
  ShowHandle(claimButton, true);
  if (auto* scroller = makeCarScroller.Get(); scroller && claimButton.Get()) {
    // The list gives up the button's width at its right end, so that no cells lie beneath the
    // button.
    scroller->AdjustForShowClaimButton(claimButton.Get()->transform());
  }
  SetCashPurchaseButtonState(car, VCDealershipCashPurchaseButtonState::Hidden);
  std::string key = T::ClaimBubbleOtherKey;
  const VCDealershipAbstractState* state = manager_ ? manager_->state() : nullptr;
  // Compares the exact type, so a state derived from the claim state would take the tutorial text,
  // as would having no state at all.
  if (state && typeid(*state) == typeid(VCDealershipStateClaimPrize)) {
    StaticDataManager& catalogue = StaticDataManager::SharedInstance();
    std::shared_ptr<CarClass> carClass = car ? CarRules::CarClass(*car) : nullptr;
    // The class of the current tournament takes precedence over the class of the car, because the
    // bubble speaks of the prize's event. An id of 0 means the mission belongs to no tournament
    // class, and the car's class stays.
    if (const auto tournament = UserDataManager::SharedInstance().CurrentTournament()) {
      if (const int32_t id = catalogue.CarClassIDForTournamentMissionID(tournament->MissionID); id != 0) {
        carClass = catalogue.GetCarClassWithClassID(id);
      }
    }
    // With no class found, 0 is passed on to choose the text.
    key = T::ClaimBubbleKey(carClass ? carClass->CarClassID() : 0);
  } else {
    key = T::ClaimBubbleTutorialKey;
  }
  if (JUVMessageBubbleView* bubble = claimBubble.Get()) bubble->set_Message(Localization::Get(key));
}

// Fades the overlay in as a chain: the whole overlay in 0.1 s, then the logo in 0.25 s, then the
// caption in 0.25 s. Progress is therefore followed from about 0.6 s on. An animation that is cut
// short reports false, which ends the chain, so a dismissed overlay does not start following
// downloads.
void DealershipView::PerformTransitionView(const std::shared_ptr<Car>& car) {
  DealershipTransitionView* overlay = transitionView.Get();
  if (!car || !overlay) return;
  // Taps over the car do nothing while the overlay is up.
  if (UnityTouchControlView* area = touchArea.Get()) area->DisablePassThrough = true;
  const auto& shown = UnityCommManager::SharedInstance().shownCar;
  // True when the scene already displays this very car, in which case there is nothing left to
  // wait for.
  carLoaded_ = shown && shown->CarID() == car->CarID();
  // Ends any listening left from a previous car before the new fade-in; ShowProgress registers
  // again when the chain is through.
  overlay->HideProgress();
  const std::string name = CarRules::MakeAndModel(*car);
  // Written while the label is hidden, so that it has a sensible text when the first notification
  // reveals it, even if that one names no known asset.
  if (UILabel* label = overlay->progressLabel.Get()) label->SetText(CarViewTexts::FillKey(T::LoadingPrefixKey, name));
  const auto make = car->Make();
  overlay->SetMakeImage(std::string(CatalogueTexts::MakeImagePrefix) + std::to_string(car->MakeID()), make ? make->ThumbVersion() : 0);
  if (UILabel* caption = overlay->captionLabel.Get()) caption->SetText(name);
  overlay->car = car;
  const Handle<DealershipTransitionView> handle = ObjectMap::HandleOf(overlay);
  Transform* logo = overlay->makeLogo.Get() ? overlay->makeLogo.Get()->transform() : nullptr;
  Transform* caption = overlay->captionLabel.Get() ? overlay->captionLabel.Get()->transform() : nullptr;
  UIView::AnimateWithDurationAlpha(0.1f, 0.0f, UITweenMethod::Linear, AnimateAlphaArg(overlay->transform(), 1.0f),
      [handle, logo, caption, name](bool finished) {
        // The handle is checked before the captured logo and caption transforms are used, because
        // these are plain pointers into the overlay and go away with it.
        if (!finished || !handle.Get()) return;
        UIView::AnimateWithDurationAlpha(0.25f, 0.0f, UITweenMethod::Linear, AnimateAlphaArg(logo, 1.0f),
            [handle, caption, name](bool logoFinished) {
              if (!logoFinished || !handle.Get()) return;
              UIView::AnimateWithDurationAlpha(0.25f, 0.0f, UITweenMethod::Linear, AnimateAlphaArg(caption, 1.0f),
                  [handle, name](bool captionFinished) {
                    DealershipTransitionView* view = handle.Get();
                    if (!captionFinished || !view) return;
                    if (UILabel* label = view->captionLabel.Get()) {
                      label->SetText(name);
                      label->SetAlpha(1.0f);
                    }
                    view->ShowProgress();
                  });
            });
      });
}

void DealershipView::DismissTransitionView(bool animated) {
  // Can be reached while the screen is being torn down, when its parts must not be touched any
  // more.
  if (gameObject()->destroyed()) return;
  // Undoes what PerformTransitionView set. It comes before the overlay check so that taps on the
  // car work again even without an overlay.
  if (UnityTouchControlView* area = touchArea.Get()) area->DisablePassThrough = false;
  DealershipTransitionView* overlay = transitionView.Get();
  if (!overlay) return;
  overlay->HideProgress();
  ManufacturerImageView* logo = overlay->makeLogo.Get();
  UILabel* caption = overlay->captionLabel.Get();
  if (animated) {
    // The three parts fade together here, unlike the staggered fade-in.
    const AnimateAlphaArg fades[] = {AnimateAlphaArg(overlay->transform(), 0.0f),
                                     AnimateAlphaArg(logo ? logo->transform() : nullptr, 0.0f),
                                     AnimateAlphaArg(caption ? caption->transform() : nullptr, 0.0f)};
    UIView::AnimateWithDurationAlphas(0.1f, 0.0f, UITweenMethod::Linear, fades, nullptr);
    return;
  }
  // Without animation the logo and caption are put straight to transparent, the state from which
  // the next PerformTransitionView fades them in.
  if (logo) {
    if (UITexture* widget = logo->texture.Get()) widget->SetAlpha(0.0f);
  }
  if (caption) caption->SetAlpha(0.0f);
}

void DealershipView::LoadWithData(const NavigationData& data) {
  // The manager is needed to receive the data, so it is made here if Initialize has not run yet. A
  // missing tree is logged and loading continues, so code that uses the tree has to check for
  // null.
  if (!manager_) Initialize();
  manager_->tree = data.Object<VCDealershipTree>(T::DealershipTreeKey);
  if (!manager_->tree) JUVLog::Error("DealershipView: opened without a showroom tree");
  manager_->DeepLinkTreeNode = data.Object<ITreeNode>(T::DealershipDeepLinkNodeKey);
  manager_->CurrentMissionID = DictionaryExtension::GetInt(data, T::DealershipMissionIDKey);
  entryMode_ = DictionaryExtension::GetString(data, T::DealershipEntryModeKey).value_or(T::DealershipEntryModeDefault);
}

void DealershipView::Show() {
  JUVBaseOverlayView::Show();
  // Has to follow the base class's Show, which turns on the header parts that the current mode
  // keeps hidden.
  if (auto* scroller = makeCarScroller.Get()) scroller->RestoreHeader();
}

void DealershipView::ViewDidLoad() {
  // A manager that already has a state is under way, and a second notification would start it
  // again.
  if (!manager_ || manager_->state()) return;
  // The ordinary opening comes after the scene chain has placed the showroom, so the scene's
  // notification has gone by.
  const UnityCommManager& bridge = UnityCommManager::SharedInstance();
  if (bridge.environmentObject.Get() && NavigationCommander::SharedInstance().CurrentLoadedScene == UnityScenes::kShowroom) {
    manager_->SceneLoadedNotify();
  }
}

void DealershipView::OnDestroy() {
  if (manager_) {
    // CleanUp runs while the view and its parts still exist, and before the manager is let go.
    manager_->CleanUp();
    manager_.reset();
  }
  StopCustomCarTimer();
  resizeToken_.Reset();
  if (UnityTouchControlView* area = touchArea.Get()) area->remove_OnUnityTouchControlViewCallback(touchToken_);
  touchToken_ = 0;
  JUVBaseOverlayView::OnDestroy();
}

// Passes the handles through the map one by one. A handle field added to the class needs its own
// line here, or it is left out of the remapping.
void DealershipView::RemapReferences(const ObjectMap& map) {
  JUVBaseOverlayView::RemapReferences(map);
  makeCarScroller = map.Map(makeCarScroller);
  clippingPanel = map.Map(clippingPanel);
  purchaseButton = map.Map(purchaseButton);
  cashPurchaseButton = map.Map(cashPurchaseButton);
  hudRoot = map.Map(hudRoot);
  makeLabel = map.Map(makeLabel);
  modelLabel = map.Map(modelLabel);
  specialNotesRow = map.Map(specialNotesRow);
  specialNotesLabel = map.Map(specialNotesLabel);
  cashLockLabel = map.Map(cashLockLabel);
  colorPicker = map.Map(colorPicker);
  starterPackPanel = map.Map(starterPackPanel);
  claimHUD = map.Map(claimHUD);
  buyBackHUD = map.Map(buyBackHUD);
  buyBackTitleLabel = map.Map(buyBackTitleLabel);
  buyBackCostLabel = map.Map(buyBackCostLabel);
  buyBackCountdownLabel = map.Map(buyBackCountdownLabel);
  buyBackButton = map.Map(buyBackButton);
  claimButton = map.Map(claimButton);
  claimBubble = map.Map(claimBubble);
  modelNeighbour = map.Map(modelNeighbour);
  buyBackTitleNeighbour = map.Map(buyBackTitleNeighbour);
  buyBackClassView = map.Map(buyBackClassView);
  driveTypeSprite = map.Map(driveTypeSprite);
  driveTypeLabel = map.Map(driveTypeLabel);
  classView = map.Map(classView);
  horsepowerLabel = map.Map(horsepowerLabel);
  weightLabel = map.Map(weightLabel);
  gripLabel = map.Map(gripLabel);
  shiftLabel = map.Map(shiftLabel);
  offerCountdownLabel = map.Map(offerCountdownLabel);
  transitionView = map.Map(transitionView);
  touchArea = map.Map(touchArea);
}

// ---- Prefabs -----------------------------------------------------------------------------------

namespace {

// The list cells, the holder, the header's logo cell and the height of the list are all derived
// from these two sizes, so they change together.
constexpr float kCellWidth = 160.0f;
constexpr float kCellHeight = 120.0f;

GameObject* ShowroomChild(GameObject& parent, const char* name, Vector3 at = {}) {
  GameObject* o = GameObject::Create(name);
  // Attaching with false keeps the local values instead of the world position, and the local
  // position is set after that, relative to the parent.
  o->transform()->SetParent(parent.transform(), false);
  o->transform()->localPosition = at;
  return o;
}

// Left at its default, W gives a bare rectangle that draws nothing. The HUD uses such rectangles
// as neighbours whose width limits a name label.
template <class W = UIWidget>
W* ShowroomWidget(GameObject& parent, const char* name, float w, float h, Vector3 at = {}) {
  auto* widget = ShowroomChild(parent, name, at)->AddComponent<W>();
  widget->SetDimensions(w, h);
  return widget;
}

// centerX moves the touch box for objects whose origin is their left edge. The 60 wide back button
// passes 30, so its box covers 0 to 60 and not -30 to 30.
UIEventButton* ShowroomButton(GameObject& object, float w, float h, float centerX = 0.0f) {
  auto* box = object.AddComponent<BoxCollider>();
  box->size = {w, h, 0.0f};
  box->center = {centerX, 0.0f, 0.0f};
  auto* button = object.AddComponent<UIEventButton>();
  button->titleLabel = ObjectMap::HandleOf(ShowroomWidget<UILabel>(object, "Title", w - 10.0f, 20.0f));
  return button;
}

UIEventButton* ScreenButton(GameObject& parent, const char* name, Vector3 at, const char* titleKey) {
  GameObject* o = ShowroomWidget<UISprite>(parent, name, 180.0f, 50.0f, at)->gameObject();
  UIEventButton* button = ShowroomButton(*o, 180.0f, 50.0f);
  LocalizeTitle(button, titleKey);
  return button;
}

DealershipBuyCarButton* BuyButton(GameObject& parent, const char* name, Vector3 at) {
  // The button's own sprite is its background, so SetCurrencyDisplayType changes the sprite on the
  // button object itself.
  auto* background = ShowroomWidget<UISprite>(parent, name, 180.0f, 50.0f, at);
  GameObject& o = *background->gameObject();
  auto* box = o.AddComponent<BoxCollider>();
  box->size = {180.0f, 50.0f, 0.0f};
  auto* button = o.AddComponent<DealershipBuyCarButton>();
  button->titleLabel = ObjectMap::HandleOf(ShowroomWidget<UILabel>(o, "PriceLabel", 120.0f, 32.0f));
  button->background = ObjectMap::HandleOf(background);
  button->currencyIcon = ObjectMap::HandleOf(ShowroomWidget<UISprite>(o, "CurrencyIcon", 30.0f, 30.0f, {-70.0f, 0.0f, 0.0f}));
  GameObject* discount = ShowroomWidget<UILabel>(o, "DiscountLabel", 80.0f, 20.0f, {0.0f, 30.0f, 0.0f})->gameObject();
  discount->SetActive(false);
  button->discountLabel = ObjectMap::HandleOf(discount->GetComponent<UILabel>());
  // Sits at the same place as the currency icon, which works because SetLocked shows one and hides
  // the other.
  GameObject* lock = ShowroomWidget<UISprite>(o, "LockIcon", 30.0f, 30.0f, {-70.0f, 0.0f, 0.0f})->gameObject();
  GameObject* overlay = ShowroomWidget<UISprite>(o, "LockOverlay", 180.0f, 50.0f)->gameObject();
  lock->SetActive(false);
  overlay->SetActive(false);
  button->lockIcon = lock->handle();
  button->lockOverlay = overlay->handle();
  return button;
}

// The colour picker: a table whose first swatch ("0") is the template the others are copied from.
CarColorSelectView* BuildColorPicker(GameObject& parent, Vector3 at) {
  GameObject* root = ShowroomChild(parent, "ColorPicker", at);
  auto* picker = root->AddComponent<CarColorSelectView>();
  GameObject* table = ShowroomChild(*root, CarColorSelectView::kTableName);
  // With 0 columns the table does not wrap, so the swatches form a single row however many there
  // are.
  table->AddComponent<UITable>()->columns = 0;
  // The names of the table, the swatch and its colour sprite come from the picker's constants,
  // because the picker finds these objects by name.
  auto* frame = ShowroomWidget<UISprite>(*table, CarColorSelectView::kTemplateName, 40.0f, 40.0f);
  frame->SetSpriteName(CarColorSelectView::kUnselectedFrameSprite);
  GameObject& swatchObject = *frame->gameObject();
  swatchObject.AddComponent<BoxCollider>()->size = {40.0f, 40.0f, 0.0f};
  auto* swatch = swatchObject.AddComponent<UIEventButton>();
  swatch->backgroundSprite = ObjectMap::HandleOf(frame);
  swatch->imageSprite = ObjectMap::HandleOf(ShowroomWidget<UISprite>(swatchObject, CarColorSelectView::kSwatchColorName, 32.0f, 32.0f));
  return picker;
}

GameObject* Flag(GameObject& parent, const char* name, Vector3 at) {
  GameObject* o = ShowroomWidget<UISprite>(parent, name, 40.0f, 20.0f, at)->gameObject();
  // Flags start hidden, so a cell that is never told about a sale or an event shows none.
  o->SetActive(false);
  return o;
}

// The cell of a make or section: a logo, a sale flag and the cell's button. The header's cell
// is laid out from its left edge, as the header places it.
void BuildMakeCell(GameObject& root, bool leftEdge) {
  auto* widget = root.AddComponent<UIWidget>();
  widget->SetDimensions(kCellWidth, kCellHeight);
  // For a cell that starts at its left edge the middle lies at 160 / 2 = 80, so the logo is placed
  // at 80 and the flag at 130. A centred cell uses 0 and 50.
  const float middle = leftEdge ? kCellWidth / 2.0f : 0.0f;
  if (leftEdge) widget->pivot = UIPivot::Left;
  auto* cell = root.AddComponent<CarMakeCellView>();
  cell->button = ObjectMap::HandleOf(ShowroomButton(root, kCellWidth, kCellHeight, middle));
  auto* texture = ShowroomWidget<UITexture>(root, "Logo", 120.0f, 60.0f, {middle, 0.0f, 0.0f});
  auto* logo = texture->gameObject()->AddComponent<ManufacturerImageView>();
  logo->texture = ObjectMap::HandleOf(texture);
  cell->logo = ObjectMap::HandleOf(logo);
  cell->saleFlag = Flag(root, "SaleFlag", {middle + 50.0f, 45.0f, 0.0f})->handle();
}

// Prefab builders take just the root object, so this fixes the second argument for the cells in
// the list.
void BuildListMakeCell(GameObject& root) { BuildMakeCell(root, false); }

void BuildCarCell(GameObject& root) {
  root.AddComponent<UIWidget>()->SetDimensions(kCellWidth, kCellHeight);
  auto* cell = root.AddComponent<CarCellView>();
  cell->button = ObjectMap::HandleOf(ShowroomButton(root, kCellWidth, kCellHeight));
  cell->normalFrame = ShowroomWidget<UISprite>(root, "NormalFrame", kCellWidth, kCellHeight)->gameObject()->handle();
  GameObject* selected = ShowroomWidget<UISprite>(root, "SelectedFrame", kCellWidth, kCellHeight)->gameObject();
  selected->SetActive(false);
  cell->selectedFrame = selected->handle();
  auto* texture = ShowroomWidget<UITexture>(root, "Picture", 140.0f, 70.0f, {0.0f, 10.0f, 0.0f});
  auto* picture = texture->gameObject()->AddComponent<CarImageView>();
  picture->texture = ObjectMap::HandleOf(texture);
  picture->maxWidth = 140.0f;
  picture->maxHeight = 70.0f;
  cell->picture = ObjectMap::HandleOf(picture);
  cell->nameLabel = ObjectMap::HandleOf(ShowroomWidget<UILabel>(root, "NameLabel", kCellWidth - 10.0f, 20.0f, {0.0f, -45.0f, 0.0f}));
  cell->captionLabel = ObjectMap::HandleOf(ShowroomWidget<UILabel>(root, "CaptionLabel", kCellWidth - 10.0f, 20.0f, {0.0f, 45.0f, 0.0f}));
  // The event, sale and new badges share one spot in the corner, so two shown together would cover
  // each other. The sale label is a child of its badge and appears with it.
  cell->eventBadge = Flag(root, "EventBadge", {55.0f, 45.0f, 0.0f})->handle();
  GameObject* sale = Flag(root, "SaleBadge", {55.0f, 45.0f, 0.0f});
  cell->saleBadge = sale->handle();
  cell->saleLabel = ObjectMap::HandleOf(ShowroomWidget<UILabel>(*sale, "SaleLabel", 40.0f, 20.0f));
  cell->newBadge = Flag(root, "NewBadge", {55.0f, 45.0f, 0.0f})->handle();
}

void BuildItemCell(GameObject& root) {
  root.AddComponent<UIWidget>()->SetDimensions(kCellWidth, kCellHeight);
  auto* cell = root.AddComponent<CarStarterPackItemCellView>();
  cell->nameLabel = ObjectMap::HandleOf(ShowroomWidget<UILabel>(root, "NameLabel", kCellWidth - 10.0f, 20.0f, {0.0f, -45.0f, 0.0f}));
  cell->picture = ObjectMap::HandleOf(ShowroomWidget<UITexture>(root, "Picture", CarStarterPackItemCellView::kPictureWidth,
                                                        CarStarterPackItemCellView::kPictureHeight));
  GameObject* boost = ShowroomWidget<UISprite>(root, "BoostIcon", 60.0f, 60.0f)->gameObject();
  boost->SetActive(false);
  cell->boostIcon = boost->handle();
}

void BuildHolder(GameObject& root) {
  auto* widget = root.AddComponent<UIWidget>();
  widget->SetDimensions(kCellWidth, kCellHeight);
  widget->pivot = UIPivot::Left;
  // The holder is measured from its left edge, while the cells placed in it are centred on their
  // origin. Moving the content by half a width, 80, makes a cell fill the holder from 0 to 160.
  ShowroomChild(root, T::HolderContentName.data(), {kCellWidth / 2.0f, 0.0f, 0.0f});
}

UIScrollButton* ShowroomTab(GameObject& parent, const char* name, Vector3 at) {
  // The outer object carries the position and the inner one the button. DealershipMakeCarScroller
  // moves the tab by this outer object.
  GameObject* holder = ShowroomChild(parent, name, at);
  GameObject* o = ShowroomWidget<UISprite>(*holder, "Button", 30.0f, 60.0f)->gameObject();
  o->AddComponent<BoxCollider>()->size = {30.0f, 60.0f, 0.0f};
  return o->AddComponent<UIScrollButton>();
}

// A class badge: the class name, the speed rating and the badge sprite.
CarClassView* ClassBadge(GameObject& parent, Vector3 at) {
  GameObject* o = ShowroomChild(parent, "CarClass", at);
  ShowroomWidget<UILabel>(*o, CarViewTexts::CarClassLabelName, 40.0f, 20.0f);
  ShowroomWidget<UILabel>(*o, CarViewTexts::CarRatingLabelName, 60.0f, 20.0f, {0.0f, -20.0f, 0.0f});
  ShowroomWidget<UISprite>(*o, CarViewTexts::ClassBadgeName, 60.0f, 40.0f);
  return o->AddComponent<CarClassView>();
}

// The shown car's HUD at the top left, the picker and the special-notes row below it, and the
// panels of the special cars beside the price buttons.
void BuildHUD(DealershipView& screen, GameObject& group) {
  GameObject* hud = ShowroomChild(group, "HUD", {-300.0f, 250.0f, 0.0f});
  // Starts hidden until ShowHUD turns it on. The picker and the special panels hang on the group
  // instead, so they can appear without the HUD and have to be hidden separately.
  hud->SetActive(false);
  screen.hudRoot = hud->handle();
  screen.makeLabel = ObjectMap::HandleOf(ShowroomWidget<UILabel>(*hud, "MakeLabel", 300.0f, 40.0f, {0.0f, -70.0f, 0.0f}));
  screen.modelLabel = ObjectMap::HandleOf(ShowroomWidget<UILabel>(*hud, "ModelLabel", 300.0f, 40.0f, {0.0f, -110.0f, 0.0f}));
  // Draws nothing; its width of 200 tells TruncateCarModelString how much room to leave to the
  // right of the model name.
  screen.modelNeighbour = ShowroomWidget(*hud, "ModelNeighbour", 200.0f, 40.0f, {310.0f, -110.0f, 0.0f})->gameObject()->handle();
  GameObject* notes = ShowroomChild(*hud, "SpecialNotes", {0.0f, -160.0f, 0.0f});
  notes->SetActive(false);
  screen.specialNotesRow = notes->handle();
  screen.specialNotesLabel = ObjectMap::HandleOf(ShowroomWidget<UILabel>(*notes, "NotesLabel", 300.0f, 20.0f));
  GameObject* lock = ShowroomWidget<UILabel>(group, "CashLockLabel", 200.0f, 20.0f, {312.0f, -200.0f, 0.0f})->gameObject();
  lock->SetActive(false);
  screen.cashLockLabel = ObjectMap::HandleOf(lock->GetComponent<UILabel>());
  screen.colorPicker = ObjectMap::HandleOf(BuildColorPicker(group, {-300.0f, 0.0f, 0.0f}));
  // The three panels take the same position, so one of them at most should be visible at a time.
  const auto panel = [&group](const char* name) {
    GameObject* o = ShowroomChild(group, name, {312.0f, 0.0f, 0.0f});
    o->SetActive(false);
    return o->handle();
  };
  screen.starterPackPanel = panel("StarterPackPanel");
  screen.claimHUD = panel("ClaimHUD");
  screen.buyBackHUD = panel("BuyBackHUD");
  // The handle was filled just above, so it can be dereferenced without a check. Building the
  // panel later would break this line; the pack and claim panels further down depend on the same
  // order.
  GameObject& buyBack = *screen.buyBackHUD.Get();
  screen.buyBackTitleLabel = ObjectMap::HandleOf(ShowroomWidget<UILabel>(buyBack, "TitleLabel", 300.0f, 30.0f, {0.0f, 60.0f, 0.0f}));
  screen.buyBackTitleNeighbour = ShowroomWidget(buyBack, "TitleNeighbour", 200.0f, 30.0f, {310.0f, 60.0f, 0.0f})->gameObject()->handle();
  screen.buyBackCostLabel = ObjectMap::HandleOf(ShowroomWidget<UILabel>(buyBack, "CostLabel", 120.0f, 30.0f, {0.0f, 20.0f, 0.0f}));
  screen.buyBackCountdownLabel =
      ObjectMap::HandleOf(ShowroomWidget<UILabel>(buyBack, "CountdownLabel", 200.0f, 30.0f, {0.0f, -20.0f, 0.0f}));
  screen.buyBackClassView = ObjectMap::HandleOf(ClassBadge(buyBack, {0.0f, 100.0f, 0.0f}));
  // The figures of the shown car, under its name.
  GameObject* figures = ShowroomChild(*hud, "Figures", {0.0f, -200.0f, 0.0f});
  screen.driveTypeSprite = ObjectMap::HandleOf(ShowroomWidget<UISprite>(*figures, "DriveTypeSprite", 40.0f, 20.0f));
  screen.driveTypeLabel = ObjectMap::HandleOf(ShowroomWidget<UILabel>(*figures, "DriveTypeLabel", 60.0f, 20.0f, {50.0f, 0.0f, 0.0f}));
  screen.classView = ObjectMap::HandleOf(ClassBadge(*figures, {150.0f, 0.0f, 0.0f}));
  screen.horsepowerLabel = ObjectMap::HandleOf(ShowroomWidget<UILabel>(*figures, "HorsepowerLabel", 80.0f, 20.0f, {0.0f, -30.0f, 0.0f}));
  screen.weightLabel = ObjectMap::HandleOf(ShowroomWidget<UILabel>(*figures, "WeightLabel", 80.0f, 20.0f, {90.0f, -30.0f, 0.0f}));
  screen.gripLabel = ObjectMap::HandleOf(ShowroomWidget<UILabel>(*figures, "GripLabel", 80.0f, 20.0f, {180.0f, -30.0f, 0.0f}));
  screen.shiftLabel = ObjectMap::HandleOf(ShowroomWidget<UILabel>(*figures, "ShiftLabel", 80.0f, 20.0f, {270.0f, -30.0f, 0.0f}));
  GameObject& pack = *screen.starterPackPanel.Get();
  screen.offerCountdownLabel =
      ObjectMap::HandleOf(ShowroomWidget<UILabel>(pack, "OfferCountdownLabel", 200.0f, 30.0f, {0.0f, -20.0f, 0.0f}));
  // The claim bubble: a read-only message bubble over its background.
  GameObject& claim = *screen.claimHUD.Get();
  GameObject* bubble = ShowroomChild(claim, "ClaimBubble", {0.0f, 60.0f, 0.0f});
  auto* input = bubble->AddComponent<UIInput>();
  input->label = ShowroomWidget<UILabel>(*bubble, "Text", 260.0f, 60.0f);
  auto* background = ShowroomWidget<UISprite>(*bubble, "Background", 280.0f, 80.0f);
  auto* message = bubble->AddComponent<JUVMessageBubbleView>();
  message->BubbleBackground = ObjectMap::HandleOf(static_cast<UIWidget*>(background));
  screen.claimBubble = ObjectMap::HandleOf(message);
}

// The loading overlay: the make logo and caption in the middle, the progress row below them.
DealershipTransitionView* BuildTransitionView(GameObject& parent) {
  GameObject* root = ShowroomChild(parent, "TransitionView");
  root->AddComponent<UIWidget>()->SetDimensions(1024.0f, 768.0f);
  auto* texture = ShowroomWidget<UITexture>(*root, "MakeLogo", 300.0f, 150.0f, {0.0f, 60.0f, 0.0f});
  auto* logo = texture->gameObject()->AddComponent<ManufacturerImageView>();
  logo->texture = ObjectMap::HandleOf(texture);
  auto* caption = ShowroomWidget<UILabel>(*root, "CaptionLabel", 600.0f, 40.0f, {0.0f, -40.0f, 0.0f});
  GameObject* row = ShowroomChild(*root, "ProgressRow", {0.0f, -100.0f, 0.0f});
  // Hiding the row takes the frame and the fill with it. The progress label is a child of the root
  // instead, which is why the overlay switches it separately.
  row->SetActive(false);
  GameObject* frame = ShowroomWidget<UISprite>(*row, "ProgressFrame", 400.0f, 20.0f)->gameObject();
  // Four units smaller than the frame in both directions, leaving a border of 2 on each side.
  auto* fill = ShowroomWidget<UISprite>(*frame, "ProgressFill", 396.0f, 16.0f);
  auto* bar = fill->gameObject()->AddComponent<UISlicedFilledWrapper>();
  bar->sprite = ObjectMap::HandleOf(fill);
  auto* progress = ShowroomWidget<UILabel>(*root, "ProgressLabel", 600.0f, 30.0f, {0.0f, -140.0f, 0.0f});
  progress->gameObject()->SetActive(false);
  auto* view = root->AddComponent<DealershipTransitionView>();
  view->makeLogo = ObjectMap::HandleOf(logo);
  view->captionLabel = ObjectMap::HandleOf(caption);
  view->progressRow = row->handle();
  view->progressFrame = frame->handle();
  view->progressBar = ObjectMap::HandleOf(bar);
  view->progressLabel = ObjectMap::HandleOf(progress);
  return view;
}

// Laid out for a 1024 by 768 screen: the four buttons at the right, the list along the bottom.
void BuildDealershipView(GameObject& root) {
  constexpr float kWidth = 1024.0f, kHeight = 768.0f, kListHeight = kCellHeight;
  auto* screen = root.AddComponent<DealershipView>();
  AddOverlayGroups(root);
  GameObject& group = *root.transform()->Find(JUVBaseOverlayView::kAnimatedGroupName)->gameObject();
  GameObject* clip = ShowroomChild(group, "ClippingPanel");
  auto* clipPanel = clip->AddComponent<UIPanel>();
  clipPanel->clipping = UIClipping::SoftClip;
  clipPanel->baseClipRegion = {0.0f, 0.0f, kWidth, kHeight};
  screen->clippingPanel = ObjectMap::HandleOf(clipPanel);
  // 512 - 100 = 412, so a 180 wide button reaches from 322 to 502 and ends 10 short of the
  // screen's edge.
  const float right = kWidth / 2.0f - 100.0f;
  screen->purchaseButton = ObjectMap::HandleOf(BuyButton(group, "PurchaseButton", {right, -100.0f, 0.0f}));
  screen->cashPurchaseButton = ObjectMap::HandleOf(BuyButton(group, "CashPurchaseButton", {right, -160.0f, 0.0f}));
  BuildHUD(*screen, group);
  // The buy-back and claim buttons lie exactly where the gem purchase button is, so just one of
  // the three should be shown at a time.
  screen->buyBackButton = ObjectMap::HandleOf(ScreenButton(group, "BuyBackButton", {right, -100.0f, 0.0f}, T::BuyBackButtonKey));
  screen->claimButton = ObjectMap::HandleOf(ScreenButton(group, "ClaimButton", {right, -100.0f, 0.0f}, T::ClaimButtonKey));
  screen->transitionView = ObjectMap::HandleOf(BuildTransitionView(group));
  // Over the car, behind the HUD; GetUIComponents sizes it to the screen.
  GameObject* touch = ShowroomChild(group, "TouchArea");
  auto* touchWidget = touch->AddComponent<UIWidget>();
  touchWidget->SetDimensions(kWidth - DealershipView::kTouchAreaWidthMargin,
                             kHeight - DealershipView::kTouchAreaHeightMargin);
  touchWidget->depth = -10;
  touch->AddComponent<BoxCollider>()->size = {kWidth - DealershipView::kTouchAreaWidthMargin,
                                              kHeight - DealershipView::kTouchAreaHeightMargin, 0.0f};
  screen->touchArea = ObjectMap::HandleOf(touch->AddComponent<UnityTouchControlView>());

  // The middle of the bottom strip: -384 + 60 = -324, which puts its lower edge on the lower edge
  // of the screen.
  const float bottom = -kHeight / 2.0f + kListHeight / 2.0f;
  GameObject* header = ShowroomChild(group, "Header", {-kWidth / 2.0f, bottom, 0.0f});
  auto* headerWidget = header->AddComponent<UIWidget>();
  // The width is the 60 wide back button plus one cell, 220 in total. It must match the positions
  // of the two children, as the scroller takes the header's measured width off the list.
  headerWidget->SetDimensions(60.0f + kCellWidth, kListHeight);
  headerWidget->pivot = UIPivot::Left;
  auto* backSprite = ShowroomWidget<UISprite>(*header, "BackButton", 60.0f, kListHeight);
  backSprite->pivot = UIPivot::Left;
  auto* backButton = ShowroomButton(*backSprite->gameObject(), 60.0f, kListHeight, 30.0f);
  GameObject* makeCell = ShowroomChild(*header, "MakeCell", {60.0f, 0.0f, 0.0f});
  BuildMakeCell(*makeCell, true);
  GameObject* tabs = ShowroomChild(group, "ScrollTabs", {0.0f, bottom, 0.0f});
  auto* scrollTabs = tabs->AddComponent<UIScrollTabs>();
  // These positions suit the full width; the scroller moves both tabs whenever the list's start or
  // width changes.
  scrollTabs->backButton = ObjectMap::HandleOf(ShowroomTab(*tabs, "BeginningTab", {-kWidth / 2.0f, 0.0f, 0.0f}));
  scrollTabs->forwardButton = ObjectMap::HandleOf(ShowroomTab(*tabs, "EndTab", {kWidth / 2.0f, 0.0f, 0.0f}));

  GameObject* list = ShowroomChild(group, "MakeCarScroller", {-kWidth / 2.0f, bottom, 0.0f});
  auto* panel = list->AddComponent<UIPanel>();
  panel->clipping = UIClipping::SoftClip;
  // The region is given by its centre and size. The list's origin is the left edge of the screen,
  // so the centre lies half a width, 512, to the right of it.
  panel->baseClipRegion = {kWidth / 2.0f, 0.0f, kWidth, kListHeight};
  list->AddComponent<UIScrollView>()->movement = UIScrollView::Movement::Horizontal;
  auto* cycler = list->AddComponent<UIScrollCycler>();
  // Sits on the same object as the panel and the cycler, because Awake looks for the panel next to
  // the cycler.
  auto* scroller = list->AddComponent<DealershipMakeCarScroller>();
  scroller->header = header->handle();
  scroller->backButton = ObjectMap::HandleOf(backButton);
  scroller->makeCell = ObjectMap::HandleOf(makeCell->GetComponent<CarMakeCellView>());
  scroller->scrollTabs = ObjectMap::HandleOf(scrollTabs);
  scroller->cycler = ObjectMap::HandleOf(cycler);
  screen->makeCarScroller = ObjectMap::HandleOf(scroller);
}

void Register(std::string_view path, Resources::PrefabBuilder builder) {
  Resources::RegisterPrefab(std::string(path), std::move(builder));
}

}  // namespace

// The flag makes repeated calls harmless, so the prefabs and the screen row are registered once.
void RegisterDealershipView() {
  static bool done = false;
  if (done) return;
  done = true;
  Register(T::HolderPrefabPath, BuildHolder);
  // The specials, event and make cells have separate paths but one layout, so a change to
  // BuildListMakeCell affects all three.
  Register(T::SpecialsCellPrefabPath, BuildListMakeCell);
  Register(T::EventCellPrefabPath, BuildListMakeCell);
  Register(T::MakeCellPrefabPath, BuildListMakeCell);
  Register(T::CarCellPrefabPath, BuildCarCell);
  Register(T::ItemCellPrefabPath, BuildItemCell);
  ScreenRegistry::SharedInstance().AddRow(DealershipView::kClassName, std::string(T::ScreenPrefabPath),
                                          BuildDealershipView);
}
