// The world map's turf-war selector cell built from its prefab, against a loopback picture
// server: city, showdown and leg configurations (running, ahead, over, ending this very second),
// the selection highlight, the countdown on the one-second tick of the virtual clock, a reused
// cell that stops counting, and the tap's click and callback.
#include "teams/turf_war/turf_war_cycler_item.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "campaign/worldmap/world_map_texts.h"
#include "engine/localization.h"
#include "engine/resources.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/game_timer.h"
#include "foundation/image_cache_manager.h"
#include "foundation/vc_game_one_second_notifier.h"
#include "model/turf_war.h"
#include "player/session_data_manager.h"
#include "teams/turf_war/turf_war_event_icon_view.h"
#include "teams/turf_war/turf_war_map_texts.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/frame_pacing.h"
#include "tests/support/http_server.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_images.h"
#include "tests/engine/ui/tap_widget.h"
#include "ui/interface_sounds.h"
#include "ui/widgets/ui_event_button.h"

namespace {

using testsupport::HttpServer;

// Counts interface sounds; SelectionAndTheTap installs it and expects exactly one sound for each
// tap.
class Clicks : public InterfaceSounds {
 public:
  void PlayInterfaceSound() override { ++played; }
  int played = 0;
};

// Holds one cell built from the real prefab and reconfigures it within a case, so a case can also
// show what one configuration leaves behind for the next. Pictures come from the loopback server,
// and the requests it receives are the evidence of which picture was asked for.
class TurfWarCyclerItemTest : public UIFixture {
 protected:
  // The order matters: the data folder, asset base and texts are in place before the cell exists,
  // the cell gets one frame for its Start, and only then does the one-second notifier begin to
  // tick.
  void SetUp() override {
    UIFixture::SetUp();
    testsupport::PaceFrames(*engine);
    folder = testsupport::UseTempDataFolder();
    SessionDataManager::SharedInstance().assetBaseURLString = server.Url("/assets/");
    // Every path gets the same 8 by 4 picture, so cases tell pictures apart by the requested path
    // and not by their content.
    server.SetScript([](const HttpServer::Request&) {
      HttpServer::Reply reply;
      const std::vector<uint8_t> png = testsupport::MakePng(8, 4);
      reply.body = std::string(png.begin(), png.end());
      return reply;
    });
    // The placeholders take the short month name and the day: with MONTH_3_SHORT set to "Mar", the
    // fifth of March reads "Starts Mar 5".
    Localization::Set(TurfWarSelectorTexts::kStartsFormatKey, "Starts {0} {1}");
    Localization::Set(TurfWarSelectorTexts::kShowdownLegKey, "Leg");
    Localization::Set("MONTH_3_SHORT", "Mar");
    RegisterTurfWarCyclerItem();
    GameObject* object = GameObject::Instantiate(Resources::Load(WorldMapTexts::TurfWarCyclerItemPrefab));
    object->transform()->SetParent(root->transform(), false);
    cell = object->GetComponent<TurfWarCyclerItem>();
    // A fatal failure here ends SetUp and skips the test body, so no case runs with a null cell;
    // TearDown still runs.
    ASSERT_NE(cell, nullptr);
    engine->RunFrames(1);  // Start
    VCGameOneSecondNotifier::StartNotifier();
  }
  // The notifier, image cache, session data and texts are shared by the whole process. They are
  // reset so that a picture or text from one case cannot change what the next one sees.
  void TearDown() override {
    VCGameOneSecondNotifier::StopNotifier();
    ImageCacheManager::Dispose();
    SessionDataManager::OnApplicationQuit();
    Localization::Clear();
  }

  static double Now() { return GameTimer::SharedInstance().GetTime(); }
  // Dates are in seconds on the same scale as Now(). The default logo 4 leads to the picture
  // turf_war_leg_4.png, which LegCellsByTheirState waits for by name.
  static std::shared_ptr<TurfWarEventLeg> Leg(double start, double end, int32_t logo = 4) {
    auto leg = std::make_shared<TurfWarEventLeg>();
    leg->StartDate = start;
    leg->EndDate = end;
    leg->LogoID = logo;
    return leg;
  }
  // Reads the label's parent, because that object is switched on and off with the countdown.
  // activeSelf tells the object's own flag, whatever its ancestors are set to.
  bool CountdownShown() const { return cell->countdownLabel->transform()->parent()->gameObject()->activeSelf(); }
  bool Dimmed() const { return cell->pastLegOverlay->activeSelf(); }
  float IconAlpha() const { return cell->icon->texture->alpha(); }
  std::string Title() const { return cell->titleLabel->text(); }
  // Keeps the server's order of requests and any repeats, so a comparison checks the number and
  // sequence of requests too.
  std::vector<std::string> Targets() const {
    std::vector<std::string> targets;
    for (const auto& request : server.requests()) targets.push_back(request.target);
    return targets;
  }
  // A failed ASSERT leaves only this helper, not the calling test, so callers still check the
  // result they need afterwards.
  void RunUntilAsked(size_t count) {
    ASSERT_TRUE(engine->RunUntil([&] { return server.requests().size() >= count; }, 100'000));
  }

  std::filesystem::path folder;
  HttpServer server;
  TurfWarCyclerItem* cell = nullptr;
  std::vector<int32_t> selected;
  // Passed to the Configure calls; it collects the indices reported by taps in order. It captures
  // the fixture, so it must not be called after the fixture is gone.
  WorldMapTurfWarCell::OnTurfWarCyclerItemSelected record = [this](int32_t index) { selected.push_back(index); };
};

TEST_F(TurfWarCyclerItemTest, CityAndShowdownCellsShowTheirPictureWithoutTitleOrCountdown) {
  cell->ConfigureForCity(3, record);
  EXPECT_EQ(cell->ItemIndex(), 3);
  EXPECT_EQ(Title(), "");
  EXPECT_FALSE(CountdownShown());
  EXPECT_FALSE(Dimmed());
  EXPECT_FLOAT_EQ(IconAlpha(), 1.0f);
  // City pictures are sized 125 by 90, while the leg cells below expect a height of 55.
  EXPECT_FLOAT_EQ(cell->icon->downloadedWidth, 125.0f);
  EXPECT_FLOAT_EQ(cell->icon->downloadedHeight, 90.0f);
  // Waits for the city request before the cell is turned to the showdown, so that both requests
  // are made and arrive in a known order.
  RunUntilAsked(1);
  cell->ConfigureForRacerShowdown(record);
  EXPECT_EQ(cell->ItemIndex(), 0);
  RunUntilAsked(2);
  EXPECT_EQ(Targets(), (std::vector<std::string>{"/assets/turf_war_city_3.png", "/assets/turf_war_racer_showdown.png"}));
}

TEST_F(TurfWarCyclerItemTest, LegCellsByTheirState) {
  // Read once for all rows. The loop runs no frames, so the row ending at exactly this time is
  // still judged at its boundary.
  const double now = Now();
  // 2027-03-05 12:00 UTC: the start text of a leg ahead.
  constexpr double kMarchFifth = 1804248000.0;
  // Comparisons with NaN are false in either direction, so such a leg counts as neither running,
  // ahead nor over and gets a plain cell.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // An end equal to the current time is neither counting nor dimmed. The showdown title shows the
  // index plus one, so index 2 gives "Leg 3".
  const struct {
    const char* what;
    std::shared_ptr<TurfWarEventLeg> leg;
    bool showdown;
    bool counting, dimmed;
    std::string title;
  } rows[] = {
      {"running", Leg(now - 60, now + 600), false, true, false, ""},
      {"ahead", Leg(kMarchFifth, kMarchFifth + 3600), false, false, false, "Starts Mar 5"},
      {"over", Leg(now - 7200, now - 3600), false, false, true, ""},
      {"ending this second", Leg(now - 60, now), false, false, false, ""},
      {"showdown leg", Leg(now - 60, now + 600), true, true, false, "Leg 3"},
      {"dates not a number", Leg(nan, nan), false, false, false, ""},
  };
  // The same cell serves every row, so each row also checks that the previous state is cleared:
  // after "over" sets the icon to 0.5, the next row must bring it back to 1.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    cell->ConfigureForLeg(2, row.leg, record, row.showdown);
    EXPECT_EQ(cell->ItemIndex(), 2);
    // The cell keeps the leg and its end date only while it counts down; otherwise they are null
    // and 0.
    EXPECT_EQ(cell->CountdownEnd(), row.counting ? row.leg->EndDate : 0.0);
    EXPECT_EQ(cell->Leg() != nullptr, row.counting);
    EXPECT_EQ(Dimmed(), row.dimmed);
    EXPECT_FLOAT_EQ(IconAlpha(), row.dimmed ? 0.5f : 1.0f);
    EXPECT_FLOAT_EQ(cell->icon->downloadedHeight, 55.0f);
    // An empty title in the table means the title is not checked, not that it must be blank.
    if (!row.title.empty()) {
      EXPECT_EQ(Title(), row.title);
    }
  }
  // A missing leg shows a plain cell and asks for no picture.
  ASSERT_TRUE(engine->RunUntil(
      [] {
        auto entry = ImageCacheManager::Instance().Entry("turf_war_leg_4.png");
        return entry && !entry->loading;
      },
      100'000));
  // Counted once the leg picture has finished loading, so a late request for it cannot be blamed
  // on the missing leg.
  const size_t asked = server.requests().size();
  cell->ConfigureForLeg(0, nullptr, record, false);
  engine->RunFrames(3);
  EXPECT_EQ(Title(), "");
  EXPECT_EQ(server.requests().size(), asked);
}

TEST_F(TurfWarCyclerItemTest, TheEndingLegIsDimmedByTheNextConfigurationOneSecondLater) {
  // The leg ends at the current time, which is not yet over. One second later the end lies in the
  // past, and configuring the same leg again dims the cell.
  const auto leg = Leg(Now() - 60, Now());
  cell->ConfigureForLeg(0, leg, record, false);
  EXPECT_FALSE(Dimmed());
  engine->RunFor(1.0);
  cell->ConfigureForLeg(0, leg, record, false);
  EXPECT_TRUE(Dimmed());
}

TEST_F(TurfWarCyclerItemTest, ARunningLegCountsDownOnTheTickAndAReusedCellStops) {
  cell->ConfigureForLeg(1, Leg(Now() - 60, Now() + 5), record, false);
  EXPECT_FALSE(CountdownShown()) << "the tick shows it";
  // One and a half seconds contain at least one tick, wherever the notifier is in its second.
  engine->RunFor(1.5);
  ASSERT_TRUE(CountdownShown());
  const std::string first = cell->countdownLabel->text();
  EXPECT_FALSE(first.empty());
  engine->RunFor(1.0);
  EXPECT_NE(cell->countdownLabel->text(), first) << "it counts";
  // By now 1.5 + 1 + 5 = 7.5 seconds have passed, beyond the leg's end at 5.
  engine->RunFor(5.0);
  EXPECT_FALSE(CountdownShown()) << "the leg is over";
  // Reused for a city while a leg runs: the countdown goes and stays away.
  cell->ConfigureForLeg(1, Leg(Now() - 60, Now() + 600), record, false);
  engine->RunFor(1.5);
  ASSERT_TRUE(CountdownShown());
  cell->ConfigureForCity(4, record);
  // Two seconds bring further ticks, so a countdown still attached to the old leg would show
  // itself again.
  engine->RunFor(2.0);
  EXPECT_FALSE(CountdownShown());
  EXPECT_EQ(cell->Leg(), nullptr);
}

TEST_F(TurfWarCyclerItemTest, SelectionAndTheTap) {
  cell->ToggleSelected(true);
  EXPECT_FLOAT_EQ(cell->selectedHighlight->alpha(), 1.0f);
  cell->ToggleSelected(false);
  // An unselected highlight keeps a faint alpha of 0.004 instead of going to 0.
  EXPECT_FLOAT_EQ(cell->selectedHighlight->alpha(), 0.004f);
  Clicks clicks;
  // Declared after the counter, so it is destroyed first and the installed sounds never outlive
  // the object they refer to.
  auto installed = InterfaceSounds::InstallScoped(clicks);
  cell->ConfigureForCity(5, record);
  ASSERT_TRUE(testsupport::TapWidget(*engine, cell->button));
  cell->ConfigureForLeg(2, Leg(Now() - 60, Now() + 60), record, false);
  ASSERT_TRUE(testsupport::TapWidget(*engine, cell->button));
  // The second tap reports only 2: a new configuration replaces the earlier index and callback
  // instead of adding to them.
  EXPECT_EQ(selected, (std::vector<int32_t>{5, 2}));
  EXPECT_EQ(clicks.played, 2);
  // A destroyed cell calls nobody.
  cell->OnDestroy();
  // OnDestroy was called by hand, so the component still exists and its click handler can be run
  // directly; the count must stay at 2.
  cell->OnTurfWarItemClicked(nullptr);
  EXPECT_EQ(selected.size(), 2u);
}

}  // namespace
