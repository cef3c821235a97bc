// The turf-war map view and leg tab strip with test data sources and delegates: markers per city
// state at their anchors, the marker texts, the avatar switched off without an owner, the marker
// button reaching the delegate; the strip's first focus, tab colours, the content panel by team,
// status, eligibility and state, the time-left view placed the next frame, and its buttons.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/localization.h"
#include "engine/resources.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/game_timer.h"
#include "teams/turf_war/vc_turf_war_countdown_views.h"
#include "teams/turf_war/vc_turf_war_map_views.h"
#include "teams/turf_war/vc_turf_war_view.h"
#include "tests/app/screen_root_support.h"
#include "tests/engine/ui/tap_widget.h"
#include "tests/player/player_double_fixture.h"
#include "tests/support/log_capture.h"
#include "ui/display/image_views.h"
#include "ui/headerbars/juv_tab_view.h"
#include "ui/navigation_commander.h"
#include "ui/widgets/ui_event_button.h"

namespace {

// Answers the map from tables the test fills. Owners and states are read with operator[], so a
// city left out of a table reads as an empty owner name and state 0, never as an error.
struct MapSource : VCTurfWarWorldMapViewDataSource {
  std::string TitleForMap(VCTurfWarWorldMapView&) override { return "Turf War"; }
  std::string SubtitleForMap(VCTurfWarWorldMapView&) override { return "Week 3"; }
  std::string TeamNameForCity(VCTurfWarWorldMapView&, const std::string& city) override { return owners[city]; }
  void ConfigureTeamAvatar(VCTurfWarWorldMapView&, const std::string& city, AvatarImageView* avatar) override {
    // A null avatar pointer is recorded as its own text rather than followed, so the view may ask
    // for a team avatar without handing over an image view.
    configured.push_back("team " + city + (avatar ? "" : " without avatar"));
  }
  // The value is the running number of calls, so after a layout `values` tells how many cities
  // were asked for one.
  int32_t ValueForCity(VCTurfWarWorldMapView&, const std::string&) override { return ++values; }
  // Four digits, so that the rank text shows whether thousands are grouped: 1234 has to appear as
  // "1,234".
  int32_t TeamRankForCity(VCTurfWarWorldMapView&, const std::string&) override { return 1234; }
  void ConfigureLiveAvatar(VCTurfWarWorldMapView&, const std::string& city, AvatarImageView*) override {
    configured.push_back("live " + city);
  }
  int32_t EventStateForCity(VCTurfWarWorldMapView&, const std::string& city) override { return states[city]; }
  int32_t PrizeClaimState(VCTurfWarWorldMapView&) override { return claim; }

  std::map<std::string, std::string> owners;
  std::map<std::string, int32_t> states;
  int32_t claim = 0;
  int values = 0;
  std::vector<std::string> configured;
};

struct MapDelegate : VCTurfWarWorldMapViewDelegate {
  void CityAccessorySelected(const std::string& city) override { selected.push_back(city); }
  std::vector<std::string> selected;
};

// The defaults describe a player on a team with an eligible car in a running event. With a leg
// that is under way they lead to the "Race" panel, and each test changes only what it needs.
struct TabSource : VCTurfWarTabViewDataSource {
  int NumberOfLegs() override { return static_cast<int>(legs.size()); }
  bool IsUserOnTeam() override { return onTeam; }
  std::shared_ptr<TurfWarEventLeg> LegAtIndex(int index) override {
    // An index outside the list gives null instead of reading past the vector.
    return index >= 0 && index < NumberOfLegs() ? legs[static_cast<size_t>(index)] : nullptr;
  }
  int32_t EventState() override { return state; }
  int64_t LegValueAtIndex(int) override { return 0; }
  int32_t CarEligibility() override { return eligibility; }
  int32_t StatusForEvent(int32_t) override { return status; }
  std::vector<std::shared_ptr<TurfWarEventLeg>> legs;
  bool onTeam = true;
  int32_t state = 1;
  int32_t eligibility = 1;
  int32_t status = 0;
};

struct TabDelegate : VCTurfWarTabViewDelegate {
  void RaceClicked() override { calls.push_back("race"); }
  void ClaimClicked() override { calls.push_back("claim"); }
  // The button's enabled flag is read during the call, so the recorded text shows whether the view
  // had disabled the button before it told the delegate or only afterwards.
  void IneligibleCarClicked(UIEventButton* button) override {
    calls.push_back(button && !button->enabled() ? "ineligible (disabled)" : "ineligible");
  }
  void JoinTeamClicked() override { calls.push_back("join"); }
  std::vector<std::string> calls;
};

class TurfWarMapViewsTest : public playertest::PlayerDoubleTest {
 protected:
  // The base fixture comes first, then the screen root and the view registration, because the
  // tests load the prefabs straight after this. The texts differ from key to key, so comparing a
  // label's text is enough to tell which case the view chose.
  void SetUp() override {
    PlayerDoubleTest::SetUp();
    apptest::MakeScreenStackRoot();
    RegisterTurfWarMapViews();
    Localization::Set("TURF_WAR_MAP_LIVE", "Live");
    Localization::Set("TURF_WAR_MAP_CALCULATING", "Calculating");
    Localization::Set("TURF_WAR_MAP_CLAIM", "Claim");
    Localization::Set("TURF_WAR_MAP_FINAL", "Final");
    Localization::Set("TURF_WAR_TAB_PAST_LEG", "Leg over");
    Localization::Set("TURF_WAR_TAB_FUTURE_LEG", "Coming soon");
    Localization::Set("TURF_WAR_TAB_CHECKING_CAR", "Checking your car");
    Localization::Set("TURF_WAR_TAB_CALCULATING", "Calculating results");
  }
  // Instantiates the prefab and calls GetUIComponents by hand before handing the view out, so a
  // test can read child views such as Header or RaceButton at once. No layout has run yet: each
  // test calls LayoutSubviews itself, once its data source is set.
  template <class V>
  V* Make(const char* prefab) {
    GameObject* made = GameObject::Instantiate(Resources::Load(prefab));
    auto* view = made->GetComponent<V>();
    view->GetUIComponents();
    return view;
  }
  // The arguments are seconds relative to the game timer's present. Leg(-60, 3600) began a minute
  // ago and runs for another hour, Leg(-7200, -3600) is over, and Leg(3600, 7200) has yet to
  // begin.
  std::shared_ptr<TurfWarEventLeg> Leg(double start, double end) {
    auto leg = std::make_shared<TurfWarEventLeg>();
    leg->TurfWarEventID = 5;
    leg->Name = "Leg";
    leg->LogoID = 3;
    const double now = GameTimer::SharedInstance().GetTime();
    leg->StartDate = now + start;
    leg->EndDate = now + end;
    return leg;
  }
  // Folds two visible things into one string to compare: the name of the shown right-hand panel,
  // and "+time" when the time-left view is active. "Status+time" is both together, "none" is
  // neither.
  static std::string Right(VCTurfWarTabView& tabs) {
    GameObject* shown = tabs.ShownRightPanel();
    if (tabs.TimeLeft && tabs.TimeLeft->gameObject()->activeSelf()) return std::string(shown ? shown->name() : "") + "+time";
    return shown ? shown->name() : "none";
  }
  static Color TabColor(VCTurfWarTabView& tabs, size_t i) {
    return tabs.TabItems[i]->gameObject()->GetComponent<UISprite>()->color;
  }
};

TEST_F(TurfWarMapViewsTest, TheHelperKnowsSixCitiesAndAssertsOutsideThem) {
  auto& cities = VCTurfWarWorldMapAccessoryHelper::SharedInstance();
  EXPECT_EQ(cities.NumberOfCitiesSupported(), 6);
  EXPECT_EQ(cities.CityNameEnglishForAccessoryViewIndex(0), "Harbor District");
  // The raw name doubles as the localization key: a text stored under the raw name of index 5
  // comes back as that city's display name.
  Localization::Set(cities.CityNameRawForAccessoryViewIndex(5), "Le Boulevard");
  EXPECT_EQ(cities.CityForAccessoryViewIndex(5), "Le Boulevard");
  // Capturing starts only here, so the two errors counted below belong to the two calls outside
  // the range 0 to 5. Index 6 is one past the end and -1 one before the start; each returns an
  // empty name and logs once.
  testsupport::LogCapture log;
  EXPECT_EQ(cities.CityNameRawForAccessoryViewIndex(6), "");
  EXPECT_EQ(cities.CityNameEnglishForAccessoryViewIndex(-1), "");
  ASSERT_EQ(log.Errors().size(), 2u);
  EXPECT_NE(log.Errors()[0].find("6"), std::string::npos);
}

TEST_F(TurfWarMapViewsTest, TheMapPlacesOneMarkerPerCityByStateAndOwner) {
  auto* map = Make<VCTurfWarWorldMapView>(kTurfWarWorldMapViewPrefab);
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->Anchors.size(), 18u);
  // Without a data source only the markers go.
  map->LayoutSubviews();
  EXPECT_TRUE(map->Markers.empty());
  MapSource source;
  // The first three cities in marker order get states 1, 2 and 3. The remaining three are not
  // listed and so have state 0, which gives them a team marker instead of a live one.
  source.states = {{"Harbor District", 1}, {"Canyon Road", 2}, {"Airfield", 3}};
  source.owners = {{"Old Town", "Rivets"}};
  source.claim = 0;
  map->DataSource = &source;
  map->LayoutSubviews();
  EXPECT_EQ(map->Header->Title(), "Turf War");
  EXPECT_EQ(map->Header->Subtitle(), "Week 3");
  ASSERT_EQ(map->Markers.size(), 6u);
  // Only the three cities with a state other than 0 are asked for a value, once each.
  EXPECT_EQ(source.values, 3);
  // The cast gives null when a marker is of the other class, so the ASSERT_TRUE on these results
  // checks the kind of marker before any of its labels is read.
  const auto live = [&](size_t i) { return dynamic_cast<VCTurfWarLiveAccessoryView*>(map->Markers[i].Get()); };
  const auto team = [&](size_t i) { return dynamic_cast<VCTurfWarTeamAccessoryView*>(map->Markers[i].Get()); };
  ASSERT_TRUE(live(0) && live(1) && live(2));
  EXPECT_EQ(live(0)->Status->text(), "Live");
  EXPECT_EQ(live(1)->Status->text(), "Calculating");
  EXPECT_EQ(live(2)->Status->text(), "Claim");
  EXPECT_EQ(live(0)->Rank->text(), "1,234");
  EXPECT_EQ(live(0)->transform()->parent()->gameObject()->name(), "LiveAnchor");
  ASSERT_TRUE(team(3) && team(4));
  EXPECT_EQ(team(3)->Owner->text(), "Rivets");
  EXPECT_EQ(team(3)->transform()->parent()->gameObject()->name(), "OwnedAnchor");
  EXPECT_TRUE(team(3)->Avatar->AvatarTexture->enabled());
  // Index 4 has no entry among the owners, so its name is empty: the marker hangs at the unowned
  // anchor and its avatar texture is switched off.
  EXPECT_EQ(team(4)->transform()->parent()->gameObject()->name(), "UnownedAnchor");
  EXPECT_FALSE(team(4)->Avatar->AvatarTexture->enabled());
  EXPECT_EQ(source.configured.front(), "live Harbor District");
  // A claimed prize reads final; each layout rebuilds the markers.
  source.claim = 1;
  // The handle does not keep the marker alive. It turns false once the marker is destroyed, and a
  // frame is run before the check so that a destruction put off to the end of the frame counts as
  // well.
  const Handle<VCTurfWarAccessoryView> old = map->Markers[0];
  map->LayoutSubviews();
  engine.RunFrames(1);
  EXPECT_FALSE(old);
  EXPECT_EQ(dynamic_cast<VCTurfWarLiveAccessoryView*>(map->Markers[2].Get())->Status->text(), "Final");
  MapDelegate delegate;
  ASSERT_TRUE(testsupport::TapWidget(engine, map->Markers[3]->Button));  // nobody listens yet
  map->Delegate = &delegate;
  ASSERT_TRUE(testsupport::TapWidget(engine, map->Markers[3]->Button));
  // Just one entry, although the button was tapped twice: the tap made before the delegate was set
  // has to pass without effect.
  EXPECT_EQ(delegate.selected, std::vector<std::string>{"Old Town"});
  map->DataSource = nullptr;
  map->LayoutSubviews();
  EXPECT_TRUE(map->Markers.empty());
}

TEST_F(TurfWarMapViewsTest, TheTabStripFocusesTheFirstLegAndColoursByFocusAndLive) {
  auto* tabs = Make<VCTurfWarTabView>(kTurfWarTabViewPrefab);
  ASSERT_NE(tabs, nullptr);
  tabs->LayoutSubviews();
  EXPECT_TRUE(tabs->TabItems.empty());
  EXPECT_EQ(Right(*tabs), "none");
  TabSource source;
  source.legs = {Leg(-7200, -3600), Leg(-60, 3600), Leg(3600, 7200)};
  tabs->DataSource = &source;
  tabs->LayoutSubviews();
  ASSERT_EQ(tabs->TabItems.size(), 3u);
  // The focus starts at index 0 although the leg under way is at index 1; the strip does not jump
  // to the running leg by itself.
  EXPECT_EQ(tabs->FocusViewItemIndex, 0);
  // Focus and live are separate inputs. Tab 0 has the focus but is over, hence white; tab 1 is
  // running without the focus, hence grey. Light blue, seen below, needs both.
  EXPECT_EQ(TabColor(*tabs, 0), Color::white());
  EXPECT_EQ(TabColor(*tabs, 1), VCTurfWarTabView::kGrey);
  EXPECT_EQ(Right(*tabs), "Message");
  EXPECT_EQ(tabs->MessageLabel->text(), "Leg over");
  auto* second = tabs->TabItems[1]->gameObject()->GetComponent<UIEventButton>();
  second->OnClickCallback.Invoke(second);
  EXPECT_EQ(tabs->FocusViewItemIndex, 1);
  EXPECT_EQ(TabColor(*tabs, 1), VCTurfWarTabView::kLightBlue);
  EXPECT_EQ(Right(*tabs), "Race");
  EXPECT_TRUE(tabs->LegPanel->activeSelf());
  // The index is a plain field, so assigning it redraws nothing; the layout that follows picks the
  // new content. The button press above needed no such call.
  tabs->FocusViewItemIndex = 2;
  tabs->LayoutSubviews();
  EXPECT_EQ(tabs->MessageLabel->text(), "Coming soon");
  // The last tab counts as live while results are calculated or final.
  source.legs = {Leg(-7200, -3600), Leg(-3600, -60)};
  // Both legs are over by their dates, so it is event state 2 and the place at the end of the
  // strip that make tab 1 live here.
  source.state = 2;
  tabs->FocusViewItemIndex = 1;
  tabs->LayoutSubviews();
  EXPECT_EQ(TabColor(*tabs, 1), VCTurfWarTabView::kLightBlue);
  EXPECT_TRUE(tabs->PrizeIcon->gameObject()->activeSelf());
  EXPECT_FALSE(tabs->LegPanel->activeSelf());
}

TEST_F(TurfWarMapViewsTest, TheCurrentLegContentFollowsTeamStatusEligibilityAndState) {
  auto* tabs = Make<VCTurfWarTabView>(kTurfWarTabViewPrefab);
  TabSource source;
  source.legs = {Leg(-60, 3600)};
  tabs->DataSource = &source;
  // Each row gives the four inputs and the expected result of Right. The rows also fix which input
  // wins: without a team the answer is "JoinTeam" even with status 2 and state 2, and a status of
  // 1 shows "Status" where status 0 would have let the player race.
  const struct {
    bool team;
    int32_t status;
    int32_t eligibility;
    int32_t state;
    const char* right;
  } rows[] = {
      {false, 0, 1, 1, "JoinTeam"},     {true, 1, 1, 1, "Status+time"},  {true, 0, 0, 1, "Ineligible"},
      {true, 0, 2, 1, "Message"},       {true, 0, 1, 1, "Race"},         {true, 0, 1, 3, "Claim"},
      {true, 2, 1, 3, "Status"},        {true, 2, 1, 2, "Message"},      {false, 2, 1, 2, "JoinTeam"},
      {true, 0, 1, 2, "none"},
  };
  // One view serves all rows, so each layout must also undo what the row before it left. The
  // time-left view shown by the second row, for instance, has to be hidden again for "Ineligible"
  // in the third.
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.right) + " " + std::to_string(row.state) + "/" + std::to_string(row.status));
    source.onTeam = row.team;
    source.status = row.status;
    source.eligibility = row.eligibility;
    source.state = row.state;
    tabs->LayoutSubviews();
    EXPECT_EQ(Right(*tabs), row.right);
  }
  // The time-left view is placed beside the chosen panel in the next frame.
  source.onTeam = true;
  source.status = 3;
  source.state = 1;
  source.eligibility = 1;
  tabs->LayoutSubviews();
  // The layout only notes the panel to place the view beside; the next frame does the placing and
  // clears the note. Code that reads the view's position must therefore let a frame pass first.
  EXPECT_TRUE(tabs->PendingReference);
  engine.RunFrames(1);
  EXPECT_FALSE(tabs->PendingReference);
}

TEST_F(TurfWarMapViewsTest, TheButtonsTellTheDelegateAndTheIneligibleButtonIsDisabledFirst) {
  auto* tabs = Make<VCTurfWarTabView>(kTurfWarTabViewPrefab);
  // Calls the callback directly with the button itself as sender, so no layout or tap position is
  // involved and panels that are not shown can be tested too.
  const auto press = [](const Handle<UIEventButton>& b) { b->OnClickCallback.Invoke(b.Get()); };
  // Pressed before a delegate exists: it must not crash, and the expected list below holds only
  // one "race".
  press(tabs->RaceButton);
  TabDelegate delegate;
  tabs->TheDelegate = &delegate;
  press(tabs->RaceButton);
  press(tabs->ClaimButton);
  press(tabs->JoinTeamButton);
  press(tabs->IneligibleButton);
  EXPECT_EQ(delegate.calls, (std::vector<std::string>{"race", "claim", "join", "ineligible (disabled)"}));
}

TEST_F(TurfWarMapViewsTest, TheOverlayIsMadeByClassName) {
  EXPECT_NE(NavigationCommander::SharedInstance().UIViewFromClassName<VCTurfWarView>("VCTurfWarView"), nullptr);
}

}  // namespace
