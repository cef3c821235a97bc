// The crate screen's states. The screen's State setter calls Exit on the old state and Enter on
// the new one; an Enter may set the next state before it returns, and the setter keeps both
// states alive until their calls return. The animation states run a chain of crate processes
// closed by MysteryBoxCrateAnimationCompleteNotification; leaving one aborts its chain. Main
// thread only.
#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "foundation/notification_center.h"
#include "model/currency_type.h"
#include "store/mystery/mystery_box_records.h"

class EmptyParentProcess;
class IInventoryItemMysteryBoxListable;
class IMysteryBoxPreviewListable;
class Material;
class MysteryBox;
class MysteryBoxController;
class MysteryBoxPayload;
class Texture2D;
class UIView;

class MysteryBoxControllerAbstractState : public NotificationObserver,
                                          public std::enable_shared_from_this<MysteryBoxControllerAbstractState> {
 public:
  ~MysteryBoxControllerAbstractState() override;
  virtual void Enter(MysteryBoxController& controller) { controller_ = &controller; }
  virtual void Exit() {}
  // The class name, for logs and tests.
  virtual const char* Name() const = 0;
  // Whether the controller still shows this state (a callback may come after it was replaced).
  bool IsCurrent() const;
  MysteryBoxController* Controller() const { return controller_; }

 protected:
  void RemoveObservers();
  MysteryBoxController* controller_ = nullptr;
};

// Never created by the screen; kept for what the layout expects of it.
class MysteryBoxControllerEnterAndLoadEverythingState : public MysteryBoxControllerAbstractState {
 public:
  explicit MysteryBoxControllerEnterAndLoadEverythingState(int32_t /*ignored*/) {}
  void Exit() override { RemoveObservers(); }
  const char* Name() const override { return "MysteryBoxControllerEnterAndLoadEverythingState"; }
};

class MysteryBoxControllerUIAnimatingInState : public MysteryBoxControllerAbstractState {
 public:
  explicit MysteryBoxControllerUIAnimatingInState(int32_t /*ignored*/) {}
  void Enter(MysteryBoxController& controller) override;
  void Exit() override { RemoveObservers(); }
  const char* Name() const override { return "MysteryBoxControllerUIAnimatingInState"; }
};

class MysteryBoxControllerSetupUnityState : public MysteryBoxControllerAbstractState {
 public:
  using MaterialTable = std::map<std::string, std::shared_ptr<Material>>;
  MysteryBoxControllerSetupUnityState(Handle<GameObject> mainScene, MaterialTable materials)
      : mainScene_(mainScene), materials_(std::move(materials)) {}
  void Enter(MysteryBoxController& controller) override;
  const char* Name() const override { return "MysteryBoxControllerSetupUnityState"; }

 private:
  Handle<GameObject> mainScene_;
  MaterialTable materials_;
};

class MysteryBoxControllerLoadLootSplashScreenState : public MysteryBoxControllerAbstractState {
 public:
  explicit MysteryBoxControllerLoadLootSplashScreenState(std::shared_ptr<Texture2D> splashTexture)
      : splashTexture_(std::move(splashTexture)) {}
  void Enter(MysteryBoxController& controller) override;
  void Exit() override { RemoveObservers(); }
  void OnSplashClosed(const NSNotification& notification);
  const char* Name() const override { return "MysteryBoxControllerLoadLootSplashScreenState"; }

 private:
  std::shared_ptr<Texture2D> splashTexture_;
};

class MysteryBoxControllerAnimationState : public MysteryBoxControllerAbstractState {
 public:
  void Enter(MysteryBoxController& controller) override;
  void Exit() override;
  void OnAnimationComplete(const NSNotification& notification);

 protected:
  // Builds and starts the chain of the crate processes this state plays.
  void RunChain(const std::vector<std::shared_ptr<class MysteryBoxCrateProcess>>& processes);
  virtual void Completed() = 0;
  std::shared_ptr<EmptyParentProcess> processChain;
};

class MysteryBoxControllerAnimationCrateEnterState : public MysteryBoxControllerAnimationState {
 public:
  void Enter(MysteryBoxController& controller) override;
  const char* Name() const override { return "MysteryBoxControllerAnimationCrateEnterState"; }

 protected:
  void Completed() override;
};

class MysteryBoxControllerAnimationCrateChangeState : public MysteryBoxControllerAnimationState {
 public:
  void Enter(MysteryBoxController& controller) override;
  const char* Name() const override { return "MysteryBoxControllerAnimationCrateChangeState"; }

 protected:
  void Completed() override;
};

class MysteryBoxControllerAnimationCrateOpeningState : public MysteryBoxControllerAnimationState {
 public:
  explicit MysteryBoxControllerAnimationCrateOpeningState(std::vector<std::shared_ptr<MysteryBoxPayload>> payloads)
      : payloads_(std::move(payloads)) {}
  void Enter(MysteryBoxController& controller) override;
  void Exit() override;
  void OnDoorOpened(const NSNotification& /*notification*/) {}
  const char* Name() const override { return "MysteryBoxControllerAnimationCrateOpeningState"; }

 protected:
  void Completed() override;

 private:
  std::vector<std::shared_ptr<MysteryBoxPayload>> payloads_;
};

class MysteryBoxControllerAnimationCrateClosingState : public MysteryBoxControllerAnimationState {
 public:
  void Enter(MysteryBoxController& controller) override;
  const char* Name() const override { return "MysteryBoxControllerAnimationCrateClosingState"; }

 protected:
  void Completed() override;
};

class MysteryBoxControllerSelectMysteryBoxState : public MysteryBoxControllerAbstractState {
 public:
  void Enter(MysteryBoxController& controller) override;
  // 1: the claim spinner; 2: the finished claim's refreshes and result; else nothing. True.
  bool HandleTurfWarClaim(int32_t state, const std::any& rewards);
  const char* Name() const override { return "MysteryBoxControllerSelectMysteryBoxState"; }

 private:
  // With an empty catalogue: a one-button alert whose button closes the screen.
  void ShowNothingOnOffer();
  Handle<UIView> claimSpinner_;
};

// The purchase: balance check, confirmation, the server call and its answer.
class MysteryBoxControllerBuyMysteryBoxState : public MysteryBoxControllerAbstractState {
 public:
  MysteryBoxControllerBuyMysteryBoxState(int32_t count, CurrencyType currency) : count_(count), currency_(currency) {}
  void Enter(MysteryBoxController& controller) override;
  const char* Name() const override { return "MysteryBoxControllerBuyMysteryBoxState"; }

  int32_t Count() const { return count_; }
  CurrencyType Currency() const { return currency_; }
  // The confirmation alert's title for a box (exposed for the bundle-title rule).
  std::string ConfirmationTitle(const MysteryBox& box) const;

 private:
  void ShowNotEnoughCurrency();
  void Confirm(const std::shared_ptr<MysteryBox>& box);
  void Buy(const std::shared_ptr<MysteryBox>& box);
  void OnReply(const nlohmann::ordered_json& reply);
  void OnError(int32_t code);

  int32_t count_;
  CurrencyType currency_;
  Handle<UIView> spinner_;
};

class MysteryBoxControllerDisburseContentsState : public MysteryBoxControllerAbstractState {
 public:
  explicit MysteryBoxControllerDisburseContentsState(std::vector<std::shared_ptr<MysteryBoxPayload>> payloads)
      : payloads_(std::move(payloads)) {}
  void Enter(MysteryBoxController& controller) override;
  const char* Name() const override { return "MysteryBoxControllerDisburseContentsState"; }

 private:
  std::vector<std::shared_ptr<MysteryBoxPayload>> payloads_;
};

class MysteryBoxControllerShowMysteryBoxContentsState : public MysteryBoxControllerAbstractState {
 public:
  using Entry = MysteryBoxContentInfo;
  explicit MysteryBoxControllerShowMysteryBoxContentsState(std::vector<std::shared_ptr<MysteryBoxPayload>> payloads)
      : payloads_(std::move(payloads)) {}
  void Enter(MysteryBoxController& controller) override;
  void ActionButtonPushed();
  const char* Name() const override { return "MysteryBoxControllerShowMysteryBoxContentsState"; }

  const std::vector<Entry>& Contents() const { return contents_; }
  int32_t RevealIndex() const { return revealIndex_; }
  // The reveal's entries of the payloads, car pieces numbered up to the player's totals.
  static std::vector<Entry> BuildContents(const std::vector<std::shared_ptr<MysteryBoxPayload>>& payloads);

 private:
  void ShowEntry();

  std::vector<std::shared_ptr<MysteryBoxPayload>> payloads_;
  std::vector<Entry> contents_;
  int32_t revealIndex_ = 0;
};

class MysteryBoxControllerLoadPreviewState : public MysteryBoxControllerAbstractState {
 public:
  MysteryBoxControllerLoadPreviewState(std::shared_ptr<IMysteryBoxPreviewListable> previewEntry,
                                       std::shared_ptr<MysteryBox> previewBox)
      : previewEntry_(std::move(previewEntry)), previewBox_(std::move(previewBox)) {}
  void Enter(MysteryBoxController& controller) override;
  const char* Name() const override { return "MysteryBoxControllerLoadPreviewState"; }

 private:
  std::shared_ptr<IMysteryBoxPreviewListable> previewEntry_;
  std::shared_ptr<MysteryBox> previewBox_;
};

class MysteryBoxControllerCloseState : public MysteryBoxControllerAbstractState {
 public:
  void Enter(MysteryBoxController& controller) override;
  const char* Name() const override { return "MysteryBoxControllerCloseState"; }
};

class MysteryBoxControllerExitState : public MysteryBoxControllerAbstractState {
 public:
  const char* Name() const override { return "MysteryBoxControllerExitState"; }
};
