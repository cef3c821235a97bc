/*
 * Drives the status bar shown for a part node by reading the part's state on the current car and
 * setting up one action button to match. UpdateDisplay redraws the whole bar from the model, and
 * the notification handlers run it again when an installer reports a change. ActionButtonClicked
 * works out the same cases afresh, turns the loading view on and hands the request to
 * PartInstallationManager; the refresh that follows turns that view off. PrepareToBeShown
 * subscribes and PrepareToBeHidden must follow it, since it drops the subscriptions and the
 * delegate link.
 */
#include "garage/displays/part_status_bar_display.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "engine/localization.h"
#include "engine/ui/ui_anchor.h"
#include "engine/ui/ui_label.h"
#include "foundation/vc_game_one_second_notifier.h"
#include "garage/displays/garage_display_helpers.h"
#include "garage/displays/garage_purchase_flow.h"
#include "garage/displays/part_display_texts.h"
#include "garage/garage_screen_parts.h"
#include "garage/install/base_installer.h"
#include "garage/part_state.h"
#include "garage/screen/garage_text_link.h"
#include "garage/tree/vc_garage_upgrade_tree_nodes.h"
#include "model/brand.h"
#include "model/car_part.h"
#include "model/engine_part.h"
#include "model/part_business_extensions.h"
#include "model/turf_war.h"
#include "model/user_car.h"
#include "model/user_car_business_extension.h"
#include "model/user_part.h"
#include "player/part_installation_manager.h"
#include "player/user_data_manager.h"
#include "ui/interface_sounds.h"
#include "ui/navigation_commander.h"
#include "ui/screens/video_ads_screen_keys.h"
#include "ui/widgets/ui_utilities.h"

namespace H = GarageDisplayHelpers;
namespace Flow = GaragePurchaseFlow;
namespace CarX = BusinessExtension::UserCarBusinessExtension;
using PIM = PartInstallationManager;

namespace {

using GarageScreenParts::kTick;

std::string Localized(std::string_view key) { return Localization::Get(std::string(key)); }

// The localised pattern with "{0}", "{1}", ... replaced by the arguments in order.
std::string Fill(std::string pattern, std::initializer_list<std::string> args) {
  size_t index = 0;
  for (const std::string& arg : args) {
    const std::string mark = "{" + std::to_string(index++) + "}";
    // The search resumes after the inserted text, so an argument that contains its own mark cannot
    // loop forever. With the pattern "{0} {1}" and the arguments "A" and "B", the first pass gives
    // "A {1}" and the second "A B".
    for (size_t at = pattern.find(mark); at != std::string::npos; at = pattern.find(mark, at + arg.size()))
      pattern.replace(at, mark.size(), arg);
  }
  return pattern;
}

using GarageScreenParts::SetShown;

// Overload for handles beside the one brought in above: a handle that no longer resolves is
// skipped.
template <class C>
void SetShown(const Handle<C>& handle, bool shown) {
  if (C* c = handle.Get()) c->gameObject()->SetActive(shown);
}

}  // namespace

// Null when there is no node or the node is of another kind; callers test for it before asking for
// the part.
std::shared_ptr<VCGarageUpgradePartTreeNode> VCGarageUpgradePartStatusBarDisplay::PartNode() const {
  return std::dynamic_pointer_cast<VCGarageUpgradePartTreeNode>(Node());
}

void VCGarageUpgradePartStatusBarDisplay::PrepareToBeShown() {
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  // Each event has its own handler because a purchase just redraws, a start also begins the
  // one-second tick, and a finish ends it.
  center.AddObserver<&VCGarageUpgradePartStatusBarDisplay::UpdateNotification>(
      this, PIM::PartInstallationPurchasedNotification);
  center.AddObserver<&VCGarageUpgradePartStatusBarDisplay::UpdateInstallingNotification>(
      this, PIM::PartInstallationStartedNotification);
  center.AddObserver<&VCGarageUpgradePartStatusBarDisplay::UpdateInstalledNotification>(
      this, PIM::PartInstallationFinishedNotification);
  // Notifications report changes only, so the first picture has to be drawn here.
  UpdateDisplay();
}

void VCGarageUpgradePartStatusBarDisplay::PrepareToBeHidden() {
  // Lets the lens flare play again at the next showing.
  lensFlareShown_ = false;
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  // Clears the link only while it still points here, so a display that has since claimed the same
  // bar keeps receiving its taps.
  if (auto* bar = Bar(); bar && bar->StatusBarDelegate == this) bar->StatusBarDelegate = nullptr;
}

void VCGarageUpgradePartStatusBarDisplay::UpdateDisplay() {
  auto* bar = Bar();
  if (!bar) return;
  bar->StatusBarDelegate = this;
  const GarageStatusBarParts parts = GarageStatusBarParts::Of(bar);
  // Everything optional is hidden first, so each case below turns on just what it needs and
  // nothing is left over from the previous state.
  SetShown(bar->reduceTimeButton, false);
  SetShown(bar->uninstallButton, false);
  SetShown(bar->actionButton, false);
  if (parts.breadcrumbs) parts.breadcrumbs->gameObject()->SetActive(true);
  if (parts.statusLabel) parts.statusLabel->gameObject()->SetActive(false);
  SetShown(parts.perkBadge, false);
  UIEventButton* action = bar->actionButton.Get();
  if (action) action->SetEnabled(true);
  // This ends the loading view that ActionButtonClicked leaves on after a purchase, rush or
  // install request.
  bar->ToggleBuyButtonLoadingView(false);

  const auto node = PartNode();
  const auto part = node ? node->Part() : nullptr;
  const auto car = VCGarageUpgradeBaseTreeNode::UserCar();
  if (!part || !car) {
    if (action) action->SetEnabled(false);
    LayOutBreadcrumbs();
    return;
  }
  const auto state = static_cast<PartState>(UserDataManager::SharedInstance().PartStateForPart(*part, *car));
  const auto installing = CarX::InstallingPartForPartCategoryID(*car, part->PartCategoryID());
  bool offer = false;
  // With another part of the same category being installed, this one can be neither bought nor
  // fitted, so the button stays hidden and disabled. If the part being installed is this very one,
  // the check lets it through to the rush case.
  if (state == PartState::Locked || (installing && installing->PartID != part->PartID())) {
    if (action) action->SetEnabled(false);
  } else if (const auto owned = CarX::GetUserPartForPartOnUserCar(car.get(), part.get())) {
    // Installed is already set while the work is running, so IsInstalling tells the two apart. A
    // part that is installed and finished matches neither branch and shows no action button.
    if (owned->Installed && owned->IsInstalling()) {
      SetShown(bar->actionButton, true);
      SetShown(bar->reduceTimeButton, true);
      if (action) action->SetTitle(Localized(PartDisplayTexts::RushTitleKey), UIControlState::Normal);
      Flow::ShowPrice(parts, owned->InstallTimeCost(), true);
      if (parts.statusLabel) {
        parts.statusLabel->SetText(Localized(PartDisplayTexts::InstallingTextKey));
        parts.statusLabel->gameObject()->SetActive(true);
      }
      if (parts.breadcrumbs) parts.breadcrumbs->gameObject()->SetActive(false);
    } else if (!owned->Installed) {
      SetShown(bar->actionButton, true);
      if (action) action->SetTitle(Localized(PartDisplayTexts::InstallTitleKey), UIControlState::Normal);
      Flow::ShowPrice(parts, owned->InstallTimeCost(), true);
      offer = true;
    }
  } else if (part->PartCategoryID() != PartDisplayTexts::NothingToBuyCategory) {
    SetShown(bar->actionButton, true);
    if (action) action->SetTitle(Localized(PartDisplayTexts::BuyTitleKey), UIControlState::Normal);
    // A point price of zero means the part sells for coins. A part with PointPrice 0 and CoinPrice
    // 500 shows 500 in coins; with PointPrice 20 it shows 20 in gems, whatever its coin price.
    if (part->PointPrice() == 0) {
      Flow::ShowPrice(parts, part->CoinPrice(), false);
    } else {
      Flow::ShowPrice(parts, part->PointPrice(), true);
    }
    offer = true;
  }
  // The perk badge goes with buying and installing, not with rushing.
  if (offer) {
    UserDataManager& data = UserDataManager::SharedInstance();
    if (data.TeamHasPerkType(PartDisplayTexts::PartsDiscountPerk)) {
      SetShown(parts.perkBadge, true);
      const auto city = data.TeamTurfWarCityWithPerkType(PartDisplayTexts::PartsDiscountPerk);
      // The sign is dropped for display: a city value of -10 reads as 10, and no city reads as 0.
      if (parts.perkLabel)
        parts.perkLabel->SetText(Fill(Localized(PartDisplayTexts::PerkFormatKey), {std::to_string(std::abs(city ? city->Value : 0))}));
      // UpdateDisplay runs on every installer notification, so the flag keeps the flare to once
      // per showing.
      if (!lensFlareShown_) {
        lensFlareShown_ = true;
        bar->AnimateTurfWarLensFlare();
      }
    }
  }
  LayOutBreadcrumbs();
}

// Reads the available width at the moment of the call, which is why UpdateSize runs it again after
// changing the bar's dimensions.
void VCGarageUpgradePartStatusBarDisplay::LayOutBreadcrumbs() {
  auto* bar = Bar();
  const GarageStatusBarParts parts = GarageStatusBarParts::Of(bar);
  if (!parts.breadcrumbs) return;
  parts.breadcrumbs->ConfigureBreadCrumbsForTreeNode(std::dynamic_pointer_cast<VCGarageUpgradeBaseTreeNode>(Node()));
  parts.breadcrumbs->SetAvailableWidth(bar->GetAvailableWidth());
  parts.breadcrumbs->needsLayout = true;
}

// Decides from the model and not from the button's title, so a tap acts on the part's present
// state: not owned buys, installing rushes, owned and not installed installs.
void VCGarageUpgradePartStatusBarDisplay::ActionButtonClicked() {
  auto* bar = Bar();
  const auto node = PartNode();
  const auto part = node ? node->Part() : nullptr;
  const auto car = VCGarageUpgradeBaseTreeNode::UserCar();
  // A request under way: its loading view stays until the next refresh or a cancel.
  if (!bar || Flow::IsLoading(bar) || !part || !car) return;
  const auto owned = CarX::GetUserPartForPartOnUserCar(car.get(), part.get());
  // Must come before the loading view goes on: a finished part sends no request, so no
  // notification would follow to take the view off.
  if (owned && owned->Installed && !owned->IsInstalling()) return;
  bar->ToggleBuyButtonLoadingView(true);
  // The dialog may answer after the bar is gone, so the callback holds a handle and looks the bar
  // up again.
  const Handle<VCGarageUpgradePartStatusBarBehavior> barHandle = ObjectMap::HandleOf(bar);
  const auto cancel = [barHandle] {
    if (auto* b = barHandle.Get()) b->ToggleBuyButtonLoadingView(false);
  };
  if (!owned) {
    const bool gems = part->PointPrice() != 0;
    const GarageStatusBarParts parts = GarageStatusBarParts::Of(bar);
    // Takes the text the player saw on the button, so the dialog quotes the same amount; the price
    // is formatted anew only when there is no label.
    const std::string amount = parts.priceLabel ? parts.priceLabel->text()
                                                : Flow::PriceText(gems ? part->PointPrice() : part->CoinPrice());
    const auto brand = BusinessExtension::PartBusinessExtension::Brand(*part);
    const std::string title =
        Fill(Localized(PartDisplayTexts::BuyTitleFormatKey), {brand ? brand->BrandName() : std::string(), part->Name()});
    // The part is kept alive by the callback but the car is not: if the car has gone by the time
    // the player confirms, nothing is bought.
    const std::weak_ptr<UserCar> weakCar = car;
    const std::shared_ptr<Part> bought = part;
    // A false result means the dialog did not open and neither callback can be counted on, so the
    // loading view is taken off here.
    if (!Flow::ShowCurrencyConfirmation(
            title, amount, gems, Localized(PartDisplayTexts::BuyConfirmKey), Localized(PartDisplayTexts::CancelKey),
            [bought, weakCar, gems] {
              const auto c = weakCar.lock();
              const auto row = bought->CreateUserPart();
              if (!c || !row) return;
              // The first argument carries the currency: 1 for gems, 0 for coins.
              PIM::SharedInstance().Purchase(gems ? 1 : 0, row->CreateInstallerForUserCar(c));
            },
            cancel))
      cancel();
    return;
  }
  if (owned->Installed && owned->IsInstalling()) {
    const std::weak_ptr<UserCar> weakCar = car;
    // The installation is identified by a string made now, so the callback need not hold on to the
    // owned part.
    const std::string id = BaseInstaller::GenerateInstallationIDFromUserInstallableOnUserCar(*car, *owned);
    if (!Flow::ShowCurrencyConfirmation(
            Localized(PartDisplayTexts::RushConfirmTitleKey), std::to_string(owned->InstallTimeCost()), true,
            Localized(PartDisplayTexts::RushConfirmTextKey), Localized(PartDisplayTexts::CancelKey),
            [weakCar, id] {
              if (const auto c = weakCar.lock()) PIM::SharedInstance().RushInstall(c, id);
            },
            cancel))
      cancel();
    return;
  }
  // Owned and waiting: installs at once; the loading view stays until the next refresh.
  PIM::SharedInstance().Install(owned->CreateInstallerForUserCar(car));
}

void VCGarageUpgradePartStatusBarDisplay::ReduceTimeButtonClicked() {
  InterfaceSounds::Get().PlayInterfaceSound();
  const auto node = PartNode();
  const auto part = node ? node->Part() : nullptr;
  const auto car = VCGarageUpgradeBaseTreeNode::UserCar();
  if (!part || !car) return;
  VideoPayoutType payout;
  // The kind of part picks the payout; a part that is neither an engine part nor a car part opens
  // no video screen.
  if (std::dynamic_pointer_cast<EnginePart>(part)) {
    payout = VideoPayoutType::EnginePartTime;
  } else if (std::dynamic_pointer_cast<CarPart>(part)) {
    payout = VideoPayoutType::PartTime;
  } else {
    return;
  }
  NavigationCommander::SharedInstance().LoadControllerWithClassName(
      VideoAdsScreenKeys::ClassName,
      VideoAdsScreenKeys::TimerReductionData(car->UserCarID, part->PartID(), payout, true, false));
}

void VCGarageUpgradePartStatusBarDisplay::UpdateNotification(const NSNotification& notification) {
  if (H::IsInstallerNotification(notification)) UpdateDisplay();
}

void VCGarageUpgradePartStatusBarDisplay::UpdateInstallingNotification(const NSNotification& notification) {
  // The tick is wanted only while an installation runs, so it is added on the start event and not
  // with the other subscriptions.
  NSNotificationCenter::DefaultCenter().AddObserver<&VCGarageUpgradePartStatusBarDisplay::UpdateInstallingTimer>(
      this, kTick);
  UpdateNotification(notification);
}

void VCGarageUpgradePartStatusBarDisplay::UpdateInstalledNotification(const NSNotification& notification) {
  // Removes the tick alone; the three installer subscriptions stay until the bar is hidden.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this, kTick);
  UpdateNotification(notification);
}

// Rewrites the price label alone each second. A full UpdateDisplay here would also switch off the
// loading view of a request still under way.
void VCGarageUpgradePartStatusBarDisplay::UpdateInstallingTimer(const NSNotification& /*notification*/) {
  const auto node = PartNode();
  const auto part = node ? node->Part() : nullptr;
  const auto car = VCGarageUpgradeBaseTreeNode::UserCar();
  if (!part || !car) return;
  const auto owned = CarX::GetUserPartForPartOnUserCar(car.get(), part.get());
  if (!owned) return;
  const GarageStatusBarParts parts = GarageStatusBarParts::Of(Bar());
  if (parts.priceLabel) parts.priceLabel->SetText(Flow::PriceText(owned->InstallTimeCost()));
}

void VCGarageUpgradePartStatusBarDisplay::UpdateSize(int width, int height) {
  auto* bar = Bar();
  if (UIWidget* widget = bar ? bar->statusBarWidget.Get() : nullptr)
    widget->SetDimensions(static_cast<float>(width), static_cast<float>(height));
  if (bar) LayOutBreadcrumbs();
}

void VCGarageUpgradePartStatusBarDisplay::BeforeAnimation() {
  const GarageStatusBarParts parts = GarageStatusBarParts::Of(Bar());
  // The anchors are off while the views animate, so that they do not pull the bar back into place;
  // AfterAnimation must run to restore them.
  if (parts.anchor) UIUtilities::DisableAnchors(parts.anchor);
}

void VCGarageUpgradePartStatusBarDisplay::PerformAnimation(std::function<void()> completion) {
  if (auto* bar = Bar()) bar->DoAnimateViewsIn(std::move(completion));
}

void VCGarageUpgradePartStatusBarDisplay::AfterAnimation() {
  const GarageStatusBarParts parts = GarageStatusBarParts::Of(Bar());
  if (parts.anchor) UIUtilities::EnableAnchors(parts.anchor);
}
