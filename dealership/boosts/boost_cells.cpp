// The boost screen's package and gift rows.
#include "dealership/boosts/boost_cells.h"

#include <cmath>
#include <cstdio>

#include "dealership/boosts/boost_social_services.h"
#include "dealership/boosts/boost_texts.h"
#include "dealership/boosts/mechanic_boost_manager.h"
#include "dealership/boosts/mechanic_boost_view.h"
#include "dealership/dealership_screen_parts.h"
#include "engine/localization.h"
#include "engine/physics.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "foundation/text_format.h"
#include "foundation/torvik_constants.h"
#include "foundation/utilities.h"
#include "model/model_math.h"
#include "model/extra_login_info.h"
#include "model/friend.h"
#include "model/reward_packages.h"
#include "model/user.h"
#include "model/user_gift.h"
#include "player/user_data_manager.h"
#include "staticdata/game_settings.h"
#include "staticdata/static_data_manager.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/display/image_views.h"
#include "ui/interface_sounds.h"
#include "ui/lists/ui_scroll_cycler.h"
#include "ui/navigation_commander.h"
#include "ui/view/currency_confirmation_view.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_utilities.h"

namespace {

using DealershipScreenParts::Nav;
using DealershipScreenParts::Text;
using DealershipScreenParts::Settings;
// Fills the boost screen's rows and turns their button presses into calls on the shared
// MechanicBoostManager. GetUIComponents connects a row's buttons once, and the Configure methods
// set what it shows and which package or gift those buttons act on. For a gift row, the stored
// request and gift ids also switch on the per-frame countdown, which deletes the gift and reloads
// the list at expiry. An accept press first registers for the operation-finished notification,
// then calls the manager, and the notification reloads the enclosing list.
MechanicBoostManager& BoostManager() { return MechanicBoostManager::SharedInstance(); }

using DealershipScreenParts::SetText;

// The search starts at the parent, so a component on the object itself is not found. The nearest
// match upward wins, and null comes back when the root is passed without one.
template <class C>
C* EnclosingComponent(const Component& from) {
  for (Transform* t = from.transform() ? from.transform()->parent() : nullptr; t; t = t->parent()) {
    if (C* found = t->gameObject()->GetComponent<C>()) return found;
  }
  return nullptr;
}

// The callback captures a handle instead of the raw pointer, so a click that comes after the cell
// is gone finds null and does nothing. A missing button is skipped, which lets a prefab leave one
// out.
template <class Self>
void Wire(const Handle<UIEventButton>& button, Self* self, void (Self::*action)()) {
  UIEventButton* b = button.Get();
  if (!b) return;
  const Handle<Self> handle = ObjectMap::HandleOf(self);
  b->OnClickCallback.Add([handle, action](UIEventButton*) {
    if (Self* cell = handle.Get()) (cell->*action)();
  });
}

using DealershipScreenParts::Seconds;

}  // namespace

// ---- BoostCellView --------------------------------------------------------------------------

void BoostCellView::RemapReferences(const ObjectMap& map) {
  // Every handle field has to be listed here after the base call. A new field that is left out
  // would keep the handle it was copied with instead of the clone's own part.
  UIView::RemapReferences(map);
  QuantityLabel = map.Map(QuantityLabel);
  PriceLabel = map.Map(PriceLabel);
  CurrencySprite = map.Map(CurrencySprite);
  BuyButton = map.Map(BuyButton);
}

void BoostCellView::GetUIComponents() {
  // Wire adds a callback on each call, so without this flag a second pass would make one press run
  // the purchase step twice.
  if (wired_) return;
  wired_ = true;
  Wire(BuyButton, this, &BoostCellView::BuyBoostPackage);
}

void BoostCellView::ConfigureBoostCell(const std::shared_ptr<BoostPackage>& package) {
  // The package is stored before the null check, so configuring with null also disarms the buy
  // button, while the labels keep their last texts.
  package_ = package;
  if (!package) return;
  SetText(QuantityLabel, std::to_string(package->Quantity()));
  // A positive gem price decides the currency. With Points 50 the row shows 50 and the gem sprite;
  // with Points 0 and Coins 5000 it shows the formatted 5000 and the cash sprite.
  const bool gems = package->Points() > 0;
  SetText(PriceLabel, UtilityFunctions::FormatNumber(gems ? package->Points() : package->Coins()));
  if (UISprite* sprite = CurrencySprite.Get()) sprite->SetSpriteName(gems ? BoostTexts::GemSprite : BoostTexts::CashSprite);
}

// The price compared is the gem price, also for a package priced in cash (which then always
// confirms).
void BoostCellView::BuyBoostPackage() {
  const auto package = package_;
  const auto user = UserDataManager::SharedInstance().SignedInUser();
  if (!package || !user) return;
  auto* alert = Nav().UIViewFromClassName<JUVAlertView>(NavigationCommander::kAlertViewClassName);
  if (!alert) return;
  const int32_t price = package->Points();
  // Equality is enough to go on: with a price of 50, a player holding 50 gems reaches the
  // confirmation, while one with 49 gets this alert, whose confirm button opens the currency
  // controller.
  if (user->Points() < price) {
    alert->InitWithTitle("", Text(BoostTexts::NotEnoughGemsKey), Text(JUVAlertView::kConfirmCaptionKey), Text(BoostTexts::CancelKey),
                         [](bool) { Nav().LoadControllerWithClassName(BoostTexts::CurrencyControllerClass); }, AlertCallback{});
    alert->ShowWithAnimation(true);
    return;
  }
  auto* content = Nav().UIViewFromClassName<CurrencyConfirmationView>(CurrencyConfirmationView::kClassName);
  if (content) content->InitWithFrame("", std::to_string(price), true);
  // The title is formatted in two steps: the quantity goes into the singular text (below 2) or the
  // plural one, and that result fills the placeholder of the buy title.
  const std::string packageText = FormatPlaceholders(
      Text(package->Quantity() < 2 ? BoostTexts::PackageOneKey : BoostTexts::PackageSeveralKey), {std::to_string(package->Quantity())});
  // The alert can outlive the row, so its callback holds a handle to the cell and a copy of the
  // package id. The purchase needs only the id; the cell serves just to find the screen.
  const Handle<BoostCellView> self = ObjectMap::HandleOf(this);
  alert->InitWithTitle(FormatPlaceholders(Text(BoostTexts::BuyPackageKey), {packageText}), content, Text(BoostTexts::BuyKey),
                       Text(BoostTexts::CancelKey),
                       [self, id = package->BoostPackageID()](bool) {
                         BoostManager().BuyBoostPackage(id);
                         // The user is fetched again because the signed-in user can differ from
                         // the one seen when the alert was opened.
                         const auto player = UserDataManager::SharedInstance().SignedInUser();
                         // Buying also switches boosts on when they were off. The screen's toggle
                         // button is refreshed only if the cell still exists under a
                         // MechanicBoostView.
                         if (player && !player->BoostToggleOn()) {
                           BoostManager().ToggleBoost(true, nullptr, nullptr);
                           BoostCellView* cell = self.Get();
                           if (auto* view = cell ? EnclosingComponent<MechanicBoostView>(*cell) : nullptr) {
                             view->UpdateBoostButtonState();
                           }
                         }
                       },
                       AlertCallback{});
  alert->ShowWithAnimation(true);
}

// ---- FreeBoostCellView ----------------------------------------------------------------------

FreeBoostCellView::FreeBoostCellView(const FreeBoostCellView& other)
    : UIView(other),
      NotificationObserver(other),
      AcceptAllGroup(other.AcceptAllGroup),
      AcceptAllLabel(other.AcceptAllLabel),
      LimitLabel(other.LimitLabel),
      FriendGroup(other.FriendGroup),
      Avatar(other.Avatar),
      NameLabel(other.NameLabel),
      AcceptButton(other.AcceptButton),
      AcceptAndThankButton(other.AcceptAndThankButton),
      AcceptAllButton(other.AcceptAllButton),
      CountdownLabel(other.CountdownLabel),
      Background(other.Background),
      Collider(other.Collider) {}

void FreeBoostCellView::RemapReferences(const ObjectMap& map) {
  UIView::RemapReferences(map);
  AcceptAllGroup = map.Map(AcceptAllGroup);
  AcceptAllLabel = map.Map(AcceptAllLabel);
  LimitLabel = map.Map(LimitLabel);
  FriendGroup = map.Map(FriendGroup);
  Avatar = map.Map(Avatar);
  NameLabel = map.Map(NameLabel);
  AcceptButton = map.Map(AcceptButton);
  AcceptAndThankButton = map.Map(AcceptAndThankButton);
  AcceptAllButton = map.Map(AcceptAllButton);
  CountdownLabel = map.Map(CountdownLabel);
  Background = map.Map(Background);
  Collider = map.Map(Collider);
}

void FreeBoostCellView::GetUIComponents() {
  if (wired_) return;
  // The copy constructor leaves this flag and the gift state at their defaults, so a copied row
  // wires its own buttons and starts without a gift.
  wired_ = true;
  Wire(AcceptButton, this, &FreeBoostCellView::Accept);
  Wire(AcceptAndThankButton, this, &FreeBoostCellView::AcceptAndThank);
  Wire(AcceptAllButton, this, &FreeBoostCellView::AcceptAll);
}

void FreeBoostCellView::ConfigureViewAcceptAll() {
  // Empty ids make Update return at once, so a row that showed a friend's gift before neither
  // counts down nor expires anything in this mode.
  requestId_.clear();
  giftId_.clear();
  facebookFriend_.reset();
  UIUtilities::SetActive(AcceptAllGroup.Get(), true);
  UIUtilities::SetActive(FriendGroup.Get(), false);
  for (const auto* button : {&AcceptButton, &AcceptAndThankButton}) {
    if (UIEventButton* b = button->Get()) UIUtilities::SetActive(b->gameObject(), false);
  }
  // This button is switched by itself because the prefab places it under the row's root, outside
  // AcceptAllGroup.
  if (UIEventButton* b = AcceptAllButton.Get()) UIUtilities::SetActive(b->gameObject(), true);
  if (UILabel* countdown = CountdownLabel.Get()) UIUtilities::SetActive(countdown->gameObject(), false);
  SetText(AcceptAllLabel, FormatPlaceholders(Text(BoostTexts::BoostsLeftKey), {std::to_string(BoostManager().FreeBoostsLeftUnclaimed())}));
  SetText(LimitLabel, FormatPlaceholders(Text(BoostTexts::LimitTextKey), {std::to_string(Settings().MaxGiftReceivePerInterval)}));
}

void FreeBoostCellView::ConfigureViewWithFriend(const std::shared_ptr<Friend>& friendRecord,
                                                const std::shared_ptr<BoostFacebookFriend>& facebookFriend,
                                                const std::string& requestId, const std::string& giftId,
                                                GameTimer::DateTime dateReceived) {
  facebookFriend_ = facebookFriend;
  requestId_ = requestId;
  giftId_ = giftId;
  // ShowCountdown only ever compares totals of zero or more, so -1 forces the first text even when
  // the new gift has the same seconds left as the previous one.
  shownSecond_ = -1;
  // The expiry is kept in seconds on the same scale as DeviceUtcNow. A gift received at second
  // 1000 with a 24-hour setting expires at 1000 + 86400 = 87400.
  expiry_ = Seconds(dateReceived) + static_cast<double>(Settings().GiftExpiryInHour) * 3600.0;
  UIUtilities::SetActive(AcceptAllGroup.Get(), false);
  UIUtilities::SetActive(FriendGroup.Get(), true);
  // Thanks are offered unless the player sent this friend a gift within the restriction.
  bool sentRecently = false;
  const double now = GameTimer::DeviceUtcNow();
  if (const auto extras = UserDataManager::SharedInstance().ExtraLoginInfo; extras && friendRecord) {
    for (const auto& sent : extras->UserGiftsSent) {
      if (!sent || sent->RecipientID.value_or("") != friendRecord->FriendID) continue;
      // A record without a date counts as sent at second 0, which makes its age in hours very
      // large.
      const double when = sent->DateSent ? Seconds(*sent->DateSent) : 0.0;
      // With a restriction of 24 hours, a gift sent 5 hours ago hides the thanks and one sent 30
      // hours ago allows them; an age of exactly 24 hours allows them too.
      sentRecently = (now - when) / 3600.0 < Settings().GiftSentTimeRestrictionInHour;
      break;
    }
  }
  // Exactly one of the two accept buttons is shown, as both occupy the same place in the row.
  if (UIEventButton* b = AcceptButton.Get()) UIUtilities::SetActive(b->gameObject(), sentRecently);
  if (UIEventButton* b = AcceptAndThankButton.Get()) UIUtilities::SetActive(b->gameObject(), !sentRecently);
  if (UIEventButton* b = AcceptAllButton.Get()) UIUtilities::SetActive(b->gameObject(), false);
  if (UILabel* countdown = CountdownLabel.Get()) UIUtilities::SetActive(countdown->gameObject(), true);
  SetText(NameLabel, facebookFriend ? facebookFriend->Name : std::string());
  if (AvatarImageView* avatar = Avatar.Get(); avatar && friendRecord) {
    avatar->SetUserID(friendRecord->FriendID, "", friendRecord->ImgVersion, nullptr,
                      TorvikConstants::UserImageType::UserAvatar);
  }
  // An expiry already past is handled by the next frame, not inside the list's configuration.
  ShowCountdown(expiry_ - GameTimer::DeviceUtcNow());
}

// The countdown shows the hours part of the time left (days are not shown); it formats only when
// the shown second changes.
void FreeBoostCellView::Update() {
  if (requestId_.empty() || giftId_.empty()) return;
  const double left = expiry_ - GameTimer::DeviceUtcNow();
  if (left <= 0) {
    // The ids are copied and the fields cleared before the manager is called, so a later frame
    // cannot request the same deletion again.
    const std::string requestId = requestId_;
    const std::string giftId = giftId_;
    requestId_.clear();
    giftId_.clear();
    BoostManager().DeleteExpiredGift(requestId, giftId);
    ReloadList();
    // The reload may have configured this row anew, so nothing computed before it is used
    // afterwards.
    return;
  }
  ShowCountdown(left);
}

void FreeBoostCellView::ShowCountdown(double left) {
  if (left <= 0) return;
  // For 93784.6 seconds left the total is 93784: 26 hours gives 2 after the remainder by 24, then
  // 3 minutes and 4 seconds, shown as 2:03:04.
  const int64_t total = ModelMath::TruncateToInt32(std::floor(left));
  if (total == shownSecond_) return;
  shownSecond_ = total;
  char minutesSeconds[32];
  std::snprintf(minutesSeconds, sizeof minutesSeconds, "%02d%s%02d", static_cast<int>(total / 60 % 60),
                std::string(BoostTexts::CountdownSeparator).c_str(), static_cast<int>(total % 60));
  SetText(CountdownLabel, std::to_string(total / 3600 % 24) + std::string(BoostTexts::CountdownSeparator) + minutesSeconds);
}

void FreeBoostCellView::ObserveFinish() {
  InterfaceSounds::Get().PlayInterfaceSound();
  // Removing before adding keeps a single registration when a button is pressed again before the
  // first operation has finished.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this, BoostTexts::BoostGiftOperationFinishedNotification);
  NSNotificationCenter::DefaultCenter().AddObserver<&FreeBoostCellView::ReloadData>(
      this, BoostTexts::BoostGiftOperationFinishedNotification);
}

void FreeBoostCellView::Accept() {
  // Registration precedes the manager call, so a notification posted during that call is not
  // missed.
  ObserveFinish();
  BoostManager().AcceptGiftedBoosts({giftId_});
}

void FreeBoostCellView::AcceptAndThank() {
  ObserveFinish();
  BoostFacebookFriends senders;
  // Without a Facebook friend the sender list stays empty, and the gift is still passed on for
  // acceptance.
  if (facebookFriend_) senders.push_back(facebookFriend_);
  BoostManager().AcceptGiftedBoostsAndThank({giftId_}, senders);
}

void FreeBoostCellView::AcceptAll() {
  ObserveFinish();
  BoostManager().AcceptAllGifts();
}

void FreeBoostCellView::ReloadData(const NSNotification& /*notification*/) {
  // The registration serves one operation only; the next accept press makes a new one.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this, BoostTexts::BoostGiftOperationFinishedNotification);
  ReloadList();
}

void FreeBoostCellView::ReloadList() {
  if (auto* list = EnclosingComponent<UIScrollCycler>(*this)) list->ReloadData();
}

void FreeBoostCellView::OnDestroy() {
  // A row destroyed while it waits for an operation must leave the center, which would otherwise
  // go on notifying a destroyed object.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  UIView::OnDestroy();
}
