// The rows of the boost screen: BoostCellView shows one boost package with its price and buys it
// for gems after a confirmation; FreeBoostCellView shows either the accept-all row (the boosts
// left to claim in the window) or one friend's gift with its expiry countdown and its accept or
// accept-and-thank button. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/game_object.h"
#include "foundation/game_timer.h"
#include "foundation/notification_center.h"
#include "ui/view/ui_view.h"

class AvatarImageView;
class BoostPackage;
class Friend;
class UIEventButton;
class UILabel;
class UISprite;
class UIWidget;
class BoxCollider;
struct BoostFacebookFriend;

class BoostCellView : public UIView {
 public:
  COMPONENT_CLONE(BoostCellView)
  // Set on the prefab.
  Handle<UILabel> QuantityLabel;
  Handle<UILabel> PriceLabel;
  Handle<UISprite> CurrencySprite;
  Handle<UIEventButton> BuyButton;

  void GetUIComponents() override;
  void ConfigureBoostCell(const std::shared_ptr<BoostPackage>& package);
  // The buy button: the not-enough-gems alert, or the confirmation whose first button buys.
  void BuyBoostPackage();
  const std::shared_ptr<BoostPackage>& Package() const { return package_; }
  void RemapReferences(const ObjectMap& map) override;

 private:
  std::shared_ptr<BoostPackage> package_;
  bool wired_ = false;
};

class FreeBoostCellView : public UIView, public NotificationObserver {
 public:
  COMPONENT_CLONE(FreeBoostCellView)
  FreeBoostCellView() = default;
  FreeBoostCellView(const FreeBoostCellView& other);
  // Set on the prefab.
  Handle<GameObject> AcceptAllGroup;
  Handle<UILabel> AcceptAllLabel;
  Handle<UILabel> LimitLabel;
  Handle<GameObject> FriendGroup;
  Handle<AvatarImageView> Avatar;
  Handle<UILabel> NameLabel;
  Handle<UIEventButton> AcceptButton;
  Handle<UIEventButton> AcceptAndThankButton;
  Handle<UIEventButton> AcceptAllButton;
  Handle<UILabel> CountdownLabel;
  Handle<UIWidget> Background;
  Handle<BoxCollider> Collider;

  void GetUIComponents() override;
  void ConfigureViewAcceptAll();
  void ConfigureViewWithFriend(const std::shared_ptr<Friend>& friendRecord,
                               const std::shared_ptr<BoostFacebookFriend>& facebookFriend,
                               const std::string& requestId, const std::string& giftId,
                               GameTimer::DateTime dateReceived);
  void Update() override;
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

  void Accept();
  void AcceptAndThank();
  void AcceptAll();
  void ReloadData(const NSNotification& notification);

  const std::string& RequestId() const { return requestId_; }
  const std::string& GiftId() const { return giftId_; }

 private:
  void ObserveFinish();
  void ReloadList();
  // The countdown of the time left (seconds), when positive.
  void ShowCountdown(double left);

  std::shared_ptr<BoostFacebookFriend> facebookFriend_;
  std::string requestId_;
  std::string giftId_;
  double expiry_ = 0;
  int64_t shownSecond_ = -1;
  bool wired_ = false;
};
