// The world map's turf-war screens, opened by class name over its turf-war and racer-showdown
// modes: the prizes of the event's city (perk, owner, grand prize, the prize tiers and one action
// fitting the event state and the player), the ranking of the teams in a city for the current or
// the previous event, and the how-to-play screen of an event (its kind, up to four legs, how many
// ranks win a prize). Each hands the world map's back action back exactly once, on Back or when
// it disappears. Also the popup offered to a player without a team, reporting to a delegate.
// Their data: the manager, the events, the ranks screen's city and the back action are objects;
// a value of another type counts as none. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/game_object.h"
#include "foundation/notification_center.h"
#include "foundation/unity_timer.h"
#include "ui/navigation_commander.h"
#include "ui/screens/juv_base_controller.h"

class AvatarImageView;
class CarImageView;
class IInventoryItemMysteryBoxListable;
class InventoryItemImageView;
class MysteryBoxImageView;
class TurfWarCity;
class TurfWarEvent;
class UIEventButton;
class UILabel;
class UIPanel;
class UIScrollView;
class UITable;
class UITexture;
class UIWidget;
class VCTurfWarClaimHandler;
class VCTurfWarLeaderboardPrizesDataSource;
class VCTurfWarLeaderboardRankingDataSource;
class VCTurfWarManager;

// What the three screens share: the manager, the back action handed back once, and (for the
// two lists) the list size that follows the screen's size.
class WorldMapTurfWarScreen : public JUVBaseModalController, public NotificationObserver {
 public:
  using BackAction = std::function<void(Component* sender)>;
  WorldMapTurfWarScreen() = default;
  WorldMapTurfWarScreen(const WorldMapTurfWarScreen& other)
      : JUVBaseModalController(other), NotificationObserver(other) {}
  ~WorldMapTurfWarScreen() override;

  // Back: the back action with the sender, then the stack's pop.
  void OnBack() override;
  void OnBack(Component* sender);
  // The back action with no sender, unless Back already called it.
  void ViewWillDisappear(bool animated) override;
  void OnDestroy() override;

  VCTurfWarManager* Manager() const { return manager_.get(); }
  bool HasBackAction() const { return static_cast<bool>(backAction_); }
  int ListWidth() const { return listWidth_; }

  Handle<UIEventButton> BackButton;

 protected:
  // The manager (the world map's turf-war manager or the manager itself; anything else is none)
  // and the back action of the data.
  void LoadCommonData(const NavigationData& data);
  // Finds the back button and connects it.
  void FindBackButton();
  // The list's clip region and width from the screen size, now and on every resize.
  void FollowScreenSize(Handle<UIPanel> panel);
  virtual void ListResized() {}
  void CallBackAction(Component* sender);

  std::shared_ptr<VCTurfWarManager> manager_;
  int listWidth_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

 private:
  void ResizeList();
  Handle<UIPanel> listPanel_;
  BackAction backAction_;
  NavigationCommander::ResizeToken resizeToken_;
};

class WorldMapTurfWarPrizesView : public WorldMapTurfWarScreen {
 public:
  COMPONENT_CLONE(WorldMapTurfWarPrizesView)
  WorldMapTurfWarPrizesView();
  WorldMapTurfWarPrizesView(const WorldMapTurfWarPrizesView& other);
  ~WorldMapTurfWarPrizesView() override;

  void LoadWithData(const NavigationData& data) override;
  void GetUIComponents() override;
  using JUVBaseModalController::Initialize;
  void Initialize() override;
  void ViewDidLoad() override;
  void OnDestroy() override;

  void ConfigureView();
  void DisableButtons();
  void ConfigureLiveActionButton();
  void ConfigureClaimButton();
  void CheckCarEligibility(const NSNotification& notification);
  void TurfWarUpdate(const NSNotification& notification);
  void OnRace();
  void OnJoinTeam();
  void OnInelgibleCar(UIEventButton* sender);
  void OnClaim();
  void SeePrizeCarClicked();
  void TimedDismiss();

  const std::shared_ptr<TurfWarEvent>& Event() const { return event_; }
  const std::shared_ptr<TurfWarCity>& City() const { return city_; }
  bool DismissPending() const { return static_cast<bool>(dismissTimer_); }
  VCTurfWarLeaderboardPrizesDataSource* PrizesDataSource() const { return prizes_.get(); }

  Handle<UIPanel> ListPanel;
  Handle<UITable> Table;
  Handle<UILabel> OwnerLabel;
  Handle<UILabel> PerkLabel;
  Handle<AvatarImageView> OwnerAvatar;
  Handle<InventoryItemImageView> ItemPrize;
  Handle<MysteryBoxImageView> MysteryBoxPrize;
  Handle<UILabel> GrandPrizeName;
  Handle<GameObject> CarGroup;
  Handle<UIEventButton> SeePrizeCarButton;
  Handle<CarImageView> CarImage;
  Handle<UIEventButton> RaceButton;
  Handle<UIEventButton> JoinTeamButton;
  Handle<UIEventButton> IneligibleButton;
  Handle<GameObject> CheckingIndicator;
  Handle<GameObject> NoActionPanel;
  Handle<GameObject> CalculatingPanel;
  Handle<UIEventButton> ClaimButton;

 protected:
  void ListResized() override;

 private:
  void ShowGroupOf(const Handle<UIEventButton>& button);
  void StartDismissTimer();
  // The grand prize of the prize board of the event and this city; none without either.
  std::shared_ptr<IInventoryItemMysteryBoxListable> GrandPrize(const TurfWarEvent* event) const;

  std::unique_ptr<VCTurfWarLeaderboardPrizesDataSource> prizes_;
  std::shared_ptr<TurfWarEvent> event_;
  std::shared_ptr<TurfWarCity> city_;
  std::shared_ptr<VCTurfWarClaimHandler> claimHandler_;
  UnityTimerToken dismissTimer_;
  bool observing_ = false;
};

class WorldMapTurfWarRanksView : public WorldMapTurfWarScreen {
 public:
  COMPONENT_CLONE(WorldMapTurfWarRanksView)
  WorldMapTurfWarRanksView();
  WorldMapTurfWarRanksView(const WorldMapTurfWarRanksView& other);
  ~WorldMapTurfWarRanksView() override;

  void LoadWithData(const NavigationData& data) override;
  void GetUIComponents() override;
  using JUVBaseModalController::Initialize;
  void Initialize() override;
  void ViewDidLoad() override;
  void OnDestroy() override;

  void Refresh();
  void TurfWarUpdate(const NSNotification& notification);
  static std::string TurfWarEventDateSpan(const TurfWarEvent& event);

  const std::shared_ptr<TurfWarEvent>& Event() const { return event_; }
  const std::shared_ptr<TurfWarCity>& City() const { return city_; }
  bool PreviousEvent() const { return previousEvent_; }
  int Refreshes() const { return refreshes_; }
  VCTurfWarLeaderboardRankingDataSource* RankingDataSource() const { return ranking_.get(); }

  Handle<GameObject> CurrentHeader;
  Handle<GameObject> PreviousHeader;
  Handle<UILabel> PreviousDateLabel;
  Handle<UIPanel> ListPanel;
  Handle<UIScrollView> ScrollView;
  Handle<UITable> Table;

 protected:
  void ListResized() override;

 private:
  std::unique_ptr<VCTurfWarLeaderboardRankingDataSource> ranking_;
  std::shared_ptr<TurfWarEvent> event_;
  std::shared_ptr<TurfWarCity> city_;
  bool previousEvent_ = false;
  bool observing_ = false;
  int refreshes_ = 0;
  Vector3 scrollOrigin_;
};

class WorldMapTurfWarSplashScreenView : public WorldMapTurfWarScreen {
 public:
  COMPONENT_CLONE(WorldMapTurfWarSplashScreenView)
  static constexpr int kLegRows = 4;

  void LoadWithData(const NavigationData& data) override;
  void GetUIComponents() override;

  void SetupTurfWarEvents();
  void SetupLayout();
  void SetHowToPlayBackground(const TurfWarEvent* event);

  const std::shared_ptr<TurfWarEvent>& Event() const { return event_; }

  Handle<UILabel> TitleLabel;
  Handle<UILabel> LegDates[kLegRows];
  Handle<UILabel> LegNames[kLegRows];
  Handle<UILabel> PrizeCountLabel;
  Handle<UITexture> Background;
  Handle<UIWidget> Tint;

 private:
  void SetupLegRows(const TurfWarEvent* event);
  void SetupPrizeCount();

  std::shared_ptr<TurfWarEvent> event_;
};

// Told of the no-team popup's buttons and of its closing.
class VCTurfWarNoTeamSplashViewDelegate {
 public:
  virtual ~VCTurfWarNoTeamSplashViewDelegate() = default;
  virtual void NoTeamSplashScreenJoinTeamClick() = 0;
  virtual void NoTeamSplashScreenSeeEventClick() = 0;
  virtual void NoTeamSplashScreenClose() = 0;
};

class VCTurfWarNoTeamSplashView : public AbstractPopup {
 public:
  COMPONENT_CLONE(VCTurfWarNoTeamSplashView)

  void GetUIComponents() override;
  void OnJoinTeamClick(Component* sender);
  void OnSeeEventClick(Component* sender);
  // Back reaches this: the delegate is told (the popup handled the Back).
  void ClosePopup() override;
  void OnDestroy() override;

  // Not owned; set by whoever shows the popup.
  VCTurfWarNoTeamSplashViewDelegate* Delegate = nullptr;
  Handle<UITexture> ImageView;
  Handle<UIEventButton> JoinTeamButton;
  Handle<UIEventButton> SeeEventButton;
};

// The screens' and the popup's registry rows with their prefab builders, and the how-to-play
// pictures (once).
void RegisterWorldMapTurfWarScreens();
