// Views that show a turf-war event as a map of the six cities with a strip of leg tabs under it
// (the turf-war overlay screen is in vc_turf_war_view.h). The map and the strip ask a data source for everything they
// show and tell a delegate of their buttons; with neither they show their layout only. Nothing in
// the game gives them one yet. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/game_object.h"
#include "model/turf_war.h"
#include "ui/view/ui_view.h"

class AvatarImageView;
class JUVTabItemView;
class UIEventButton;
class UILabel;
class UISprite;
class UITable;
class VCTurfWarEventTimerView;
class VCTurfWarPrizeIconView;
class VCTurfWarTimeLeftView;
class VCTurfWarTabView;
class VCTurfWarWorldMapView;

// The cities the map supports: raw keys (also their localisation keys) and English names, in one
// order.
class VCTurfWarWorldMapAccessoryHelper {
 public:
  static VCTurfWarWorldMapAccessoryHelper& SharedInstance();
  int NumberOfCitiesSupported() const { return static_cast<int>(raw_.size()); }
  // Each logs an assertion naming the index when it is outside 0 to 5 (and answers empty).
  std::string CityNameRawForAccessoryViewIndex(int index) const;
  std::string CityNameEnglishForAccessoryViewIndex(int index) const;
  std::string CityForAccessoryViewIndex(int index) const;

 private:
  bool Check(int index, const char* operation) const;
  std::array<std::string, 6> raw_{"TURF_WAR_CITY_HARBOR",     "TURF_WAR_CITY_CANYON",     "TURF_WAR_CITY_AIRFIELD",
                                  "TURF_WAR_CITY_OLD_TOWN",   "TURF_WAR_CITY_INDUSTRIAL", "TURF_WAR_CITY_BOULEVARD"};
  std::array<std::string, 6> english_{"Harbor District", "Canyon Road",     "Airfield",
                                      "Old Town",        "Industrial Park", "Boulevard"};
};

// ---- Tab strip -----------------------------------------------------------------------------------

class VCTurfWarTabViewDataSource {
 public:
  virtual ~VCTurfWarTabViewDataSource() = default;
  virtual int NumberOfLegs() = 0;
  virtual bool IsUserOnTeam() = 0;
  virtual std::shared_ptr<TurfWarEventLeg> LegAtIndex(int index) = 0;
  // 1 running, 2 results being calculated, 3 results final.
  virtual int32_t EventState() = 0;
  virtual int64_t LegValueAtIndex(int index) = 0;
  // 0 ineligible, 1 eligible, 2 check under way.
  virtual int32_t CarEligibility() = 0;
  virtual int32_t StatusForEvent(int32_t eventID) = 0;
};

class VCTurfWarTabViewDelegate {
 public:
  virtual ~VCTurfWarTabViewDelegate() = default;
  virtual void RaceClicked() = 0;
  virtual void ClaimClicked() = 0;
  virtual void IneligibleCarClicked(UIEventButton* button) = 0;
  virtual void JoinTeamClicked() = 0;
};

class VCTurfWarTabView : public UIView {
 public:
  COMPONENT_CLONE(VCTurfWarTabView)
  static constexpr Color kLightBlue{0.561f, 0.835f, 1.0f, 1.0f};
  static constexpr Color kGrey{0.392f, 0.392f, 0.392f, 1.0f};
  static constexpr Color kFadedWhite{1.0f, 1.0f, 1.0f, 0.4f};

  void GetUIComponents() override;
  void Update() override;
  void SetNeedsLayout() { LayoutSubviews(); }
  void LayoutSubviews() override;
  void TabItemViewClicked(UIEventButton* sender);
  void OnRaceClicked(UIEventButton* sender);
  void OnClaimClicked(UIEventButton* sender);
  void OnInEligibleCarClicked(UIEventButton* sender);
  void OnJoinTeamClicked(UIEventButton* sender);

  // Not owned.
  VCTurfWarTabViewDataSource* DataSource = nullptr;
  VCTurfWarTabViewDelegate* TheDelegate = nullptr;
  // Below 0 while no tab has focus; kept across layouts.
  int FocusViewItemIndex = -1;

  Handle<UITable> Table;
  Handle<GameObject> ContentRoot;
  Handle<GameObject> LegPanel;
  Handle<VCTurfWarPrizeIconView> PrizeIcon;
  Handle<UILabel> LegName;
  Handle<UISprite> LegIcon;
  Handle<GameObject> SecondPanel;
  Handle<VCTurfWarTimeLeftView> TimeLeft;
  Handle<GameObject> StatusPanel;
  Handle<GameObject> MessagePanel;
  Handle<UILabel> MessageLabel;
  Handle<GameObject> ThirdPanel;
  Handle<UIEventButton> IneligibleButton;
  Handle<UIEventButton> JoinTeamButton;
  Handle<UIEventButton> RaceButton;
  Handle<UIEventButton> ClaimButton;
  Handle<UISprite> Background;
  std::vector<Handle<JUVTabItemView>> TabItems;
  // The panel the time-left view is placed beside in the next frame.
  Handle<GameObject> PendingReference;

  // The panel on the right side that shows (null: none).
  GameObject* ShownRightPanel() const;

 private:
  void LayoutTabs(int count);
  void ConfigureTab(JUVTabItemView& item, int index, int count);
  void LayoutContent();
  void ShowSideContent(const TurfWarEventLeg& leg, bool past);
  void ShowCurrentContent(const TurfWarEventLeg& leg);
  void ShowRight(GameObject* panel);
  void ShowLegPanel(const TurfWarEventLeg& leg);

  bool notOnTeam_ = false;
  int32_t eligibility_ = 1;
  int32_t status_ = 0;
  int64_t legValue_ = 0;
  bool repositionPending_ = false;
};

// ---- Map ----------------------------------------------------------------------------------------

class VCTurfWarWorldMapViewDataSource {
 public:
  virtual ~VCTurfWarWorldMapViewDataSource() = default;
  virtual std::string TitleForMap(VCTurfWarWorldMapView& map) = 0;
  virtual std::string SubtitleForMap(VCTurfWarWorldMapView& map) = 0;
  virtual std::string TeamNameForCity(VCTurfWarWorldMapView& map, const std::string& city) = 0;
  virtual void ConfigureTeamAvatar(VCTurfWarWorldMapView& map, const std::string& city, AvatarImageView* avatar) = 0;
  virtual int32_t ValueForCity(VCTurfWarWorldMapView& map, const std::string& city) = 0;
  virtual int32_t TeamRankForCity(VCTurfWarWorldMapView& map, const std::string& city) = 0;
  virtual void ConfigureLiveAvatar(VCTurfWarWorldMapView& map, const std::string& city, AvatarImageView* avatar) = 0;
  // 0 when the city has no event.
  virtual int32_t EventStateForCity(VCTurfWarWorldMapView& map, const std::string& city) = 0;
  virtual int32_t PrizeClaimState(VCTurfWarWorldMapView& map) = 0;
};

class VCTurfWarWorldMapViewDelegate {
 public:
  virtual ~VCTurfWarWorldMapViewDelegate() = default;
  virtual void CityAccessorySelected(const std::string& city) = 0;
};

class VCTurfWarWorldMapHeaderView : public UIView {
 public:
  COMPONENT_CLONE(VCTurfWarWorldMapHeaderView)
  void GetUIComponents() override;
  void InitWithTitle(const std::string& title, const std::string& subtitle);
  std::string Title() const;
  void SetTitle(const std::string& title);
  std::string Subtitle() const;
  void SetSubtitle(const std::string& subtitle);
  Handle<UILabel> TitleLabel;
  Handle<UILabel> SubtitleLabel;
};

class VCTurfWarWorldMapFooterView : public UIView {
 public:
  COMPONENT_CLONE(VCTurfWarWorldMapFooterView)
  void GetUIComponents() override;
  void LayoutSubviews() override;
  void SetNeedsLayout() { LayoutSubviews(); }
  Handle<VCTurfWarTabView> TabView;
  bool DisplayWarning = false;
};

class VCTurfWarAccessoryView : public UIView {
 public:
  COMPONENT_CLONE(VCTurfWarAccessoryView)
  void InitWithCity(const std::string& cityKey) { CityKey = cityKey; }
  std::string CityKey;
  Handle<UIEventButton> Button;
  Handle<AvatarImageView> Avatar;
};

class VCTurfWarLiveAccessoryView : public VCTurfWarAccessoryView {
 public:
  COMPONENT_CLONE(VCTurfWarLiveAccessoryView)
  void GetUIComponents() override;
  void InitWithCity(const std::string& cityKey, const std::string& cityTitle, const std::string& rankText,
                    int32_t state, int32_t claimState);
  Handle<UILabel> CityTitle;
  Handle<UILabel> Status;
  Handle<UILabel> Rank;
  Handle<UILabel> RankCaption;
};

class VCTurfWarTeamAccessoryView : public VCTurfWarAccessoryView {
 public:
  COMPONENT_CLONE(VCTurfWarTeamAccessoryView)
  void GetUIComponents() override;
  void InitWithCity(const std::string& cityKey, const std::string& cityTitle, const std::string& teamName);
  Handle<UILabel> CityTitle;
  Handle<UILabel> Owner;
};

class VCTurfWarWorldMapView : public UIView {
 public:
  COMPONENT_CLONE(VCTurfWarWorldMapView)
  void GetUIComponents() override;
  using UIView::Initialize;
  void Initialize() override {}
  void SetNeedsLayout() { LayoutSubviews(); }
  void LayoutSubviews() override;
  void DisplayWarningWithTitle(const std::string& /*title*/) { LayoutSubviews(); }
  void HideWarning() { LayoutSubviews(); }
  void AccessoryClicked(UIEventButton* sender);
  void CreateLiveAccessoryView(int index, const std::string& cityKey, const std::string& cityTitle,
                               const std::string& rankText, int32_t state, int32_t claimState);
  void CreateTeamAccessoryView(int index, const std::string& cityKey, const std::string& cityTitle,
                               const std::string& teamName);
  void RemoveAllChildrenViews();
  void OnDestroy() override;

  // Not owned.
  VCTurfWarWorldMapViewDataSource* DataSource = nullptr;
  VCTurfWarWorldMapViewDelegate* Delegate = nullptr;
  Handle<VCTurfWarWorldMapHeaderView> Header;
  Handle<VCTurfWarWorldMapFooterView> Footer;
  Handle<VCTurfWarEventTimerView> Countdown;
  std::vector<Handle<VCTurfWarAccessoryView>> Markers;
  // Anchor key (raw city key + anchor suffix) to the anchor.
  std::map<std::string, Handle<GameObject>> Anchors;

 private:
  void Attach(VCTurfWarAccessoryView& marker, const std::string& anchorKey);
};

// The layouts of the map view and the tab strip (for whoever shows them).
inline constexpr const char* kTurfWarTabViewPrefab = "TurfWar/Map/VCTurfWarTabView";
inline constexpr const char* kTurfWarWorldMapViewPrefab = "TurfWar/Map/VCTurfWarWorldMapView";

// The registry rows of the overlay and the markers, and the prefabs of the tab item, the tab
// strip and the map view (once).
void RegisterTurfWarMapViews();
