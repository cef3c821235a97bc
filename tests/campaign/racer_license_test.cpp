// The racer-licence screen against the double: the names it refuses locally (short, blank,
// not UTF-8) and what it sends (trimmed, upper case, cut to 100 characters, markup kept as
// text), every licence code of the server with and without suggestions, the player's name kept
// when the request fails, and the continuation run once the licence is saved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/licence/racer_license_view_controller.h"
#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "lobby/room/race_lobby_screens.h"
#include "model/extra_login_info.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/widgets/ui_event_button.h"
#include "tests/campaign/world_map_fixture.h"
#include "tests/engine/ui/tap_widget.h"

namespace {

using namespace worldmaptest;
using Json = nlohmann::ordered_json;

// Drives the licence screen through TextEntered and the suggestion button, and judges it by three
// things: the user/licence requests the double recorded, the alerts open under the UI root, and
// the player's name in the store.
class LicenceTest : public WorldMapTest {
 protected:
  void SetUp() override {
    WorldMapTest::SetUp();
    // A fatal failure in the base SetUp returns from that function only, so without this check the
    // lines below would run on a half-built fixture.
    if (HasFatalFailure()) return;
    RegisterRaceLobbyScreens();
    RegisterRacerLicenseScreens();
    store().ExtraLoginInfo = std::make_shared<ExtraLoginInfo>();
    // A name that no case types, so a refused request that left its own name behind is noticed.
    user().SetUsername("OLDNAME");
    // The two messages are set here, so the expected alert texts do not depend on the language
    // table in use.
    Localization::Set("LICENSE_NAME_TOO_SHORT", "Your racer name needs at least 3 characters.");
    Localization::Set("LICENSE_NAME_INVALID", "That name can't be used. Please type another.");
  }
  // Returns null when the top modal screen is of another class, which the tests assert on. The
  // completion is handed over only if there is one; otherwise the screen keeps its own way onward.
  RacerLicenseViewController* OpenLicence(std::function<void(bool)> completion = nullptr) {
    nav().LoadControllerWithClassName("RacerLicenseViewController", false);
    auto* screen = dynamic_cast<RacerLicenseViewController*>(nav().CurrentModalController());
    if (screen && completion) screen->Initialize(std::move(completion));
    return screen;
  }
  static std::vector<JUVAlertView*> Alerts() {
    Transform* root = nav().GetUIRoot();
    return root ? root->gameObject()->GetComponentsInChildren<JUVAlertView>(false) : std::vector<JUVAlertView*>{};
  }
  // Prefers the text on the label, which is what the player reads, and falls back on the alert's
  // field when there is no label. The placeholder for no alert makes a failed comparison readable.
  static std::string LastAlertMessage() {
    const std::vector<JUVAlertView*> alerts = Alerts();
    if (alerts.empty()) return "<no alert>";
    JUVAlertView* alert = alerts.back();
    UILabel* label = alert->MessageLabel.Get();
    return label ? label->text() : alert->Message;
  }
  // A running total. The tests store it before an action and compare afterwards, since earlier
  // cases in the same test have added to it.
  size_t LicenceRequests() const { return Record("user/licence").size(); }
};

TEST_F(LicenceTest, NamesAreTrimmedUpperCasedAndRefusedWhenShort) {
  RacerLicenseViewController* screen = OpenLicence();
  ASSERT_NE(screen, nullptr);
  // Gives a saved name somewhere harmless to go. Without it the screen would head for the race
  // room after the first accepted row, while all the rows share this one screen.
  screen->SetReturnHome([] {});
  struct Case {
    std::string typed;
    bool sent;
    std::string label;
    std::string alert;
  };
  const std::string tooShort = "Your racer name needs at least 3 characters.";
  const std::string longName(150, 'a');
  std::string cut;
  // The expected text is 100 letters but 200 bytes. The row types 120 small letters, so a limit
  // counted in bytes would keep only 50 of them and fail.
  for (int i = 0; i < 100; ++i) cut += "\xC3\x89";  // É, two bytes each
  std::string accented;
  for (int i = 0; i < 120; ++i) accented += "\xC3\xA9";  // é
  const std::vector<Case> cases = {
      {"  ab  ", false, "AB", tooShort},
      {"", false, "", tooShort},
      {"   \t ", false, "", tooShort},
      {"\xFF\xFE" "abc", false, "", "That name can't be used. Please type another."},
      {"abc", true, "ABC", ""},
      {"[FF0000]red", true, "[FF0000]RED", ""},
      {longName, true, std::string(100, 'A'), ""},
      {accented, true, cut, ""},
  };
  for (const Case& c : cases) {
    // Each name sent is a first one for the double too (it refuses a rename within its interval).
    server->WithState([&](devserver::StateStore& state) { state.SetLicence(userId, "OLDNAME", {}); });
    const size_t before = LicenceRequests();
    const size_t alertsBefore = Alerts().size();
    screen->TextEntered(c.typed);
    if (c.sent) {
      ASSERT_TRUE(WaitForRequests("user/licence", before + 1)) << c.typed;
      EXPECT_EQ(Record("user/licence").back().payload.value("username", ""), c.label);
      // The request is recorded before its reply is handled, so the row waits for the save to end.
      // Otherwise the next row would type into a screen that is still saving.
      ASSERT_TRUE(Until([&] { return !screen->IsSaving(); }));
      EXPECT_EQ(Alerts().size(), alertsBefore) << c.typed;
    } else {
      // Nothing can be awaited when no request is expected, so the row lets 0.2 s pass and then
      // checks that the count has not moved.
      engine.RunFor(0.2);
      EXPECT_EQ(LicenceRequests(), before) << "nothing is sent for \"" << c.typed << "\"";
      EXPECT_EQ(LastAlertMessage(), c.alert);
    }
    // Rows with no label text, the blank names and the one that is not UTF-8, are judged by their
    // alert alone.
    if (!c.label.empty()) {
      EXPECT_EQ(screen->NameLabel->text(), c.label);
      EXPECT_FALSE(screen->NameLabel->supportEncoding) << "the typed text shows as typed";
    }
  }
}

TEST_F(LicenceTest, EachLicenceCodeLeadsToSuggestionsTheDialogOrTheRace) {
  struct Case {
    int code;
    Json payload;
    bool suggestions;
    size_t cells;
  };
  // The full list is paired with code 245 as well as with the three codes that open the panel,
  // which shows that the code decides first and the list second.
  const Json three = Json{{"suggestions", Json::array({"ACE1", "ACE2", "ACE_3"})}};
  // The panel needs one of the codes 244, 255 or 256 and a filled array of strings. A missing
  // list, a bare string, an empty array or one with a number in it each lead to the error dialog;
  // a single 7 beside "ACE1" spoils the whole list.
  const std::vector<Case> cases = {
      {244, three, true, 3},
      {255, three, true, 3},
      {256, three, true, 3},
      {255, Json::object(), false, 0},
      {256, Json{{"suggestions", "ACE1"}}, false, 0},
      {244, Json{{"suggestions", Json::array()}}, false, 0},
      {244, Json{{"suggestions", Json::array({"ACE1", 7})}}, false, 0},
      {245, three, false, 0},
  };
  for (const Case& c : cases) {
    RacerLicenseViewController* screen = OpenLicence();
    ASSERT_NE(screen, nullptr);
    user().SetUsername("OLDNAME");
    server->Script("user/licence", {.payload = c.payload, .errorCode = c.code, .once = true});
    const size_t alertsBefore = Alerts().size();
    const size_t before = LicenceRequests();
    screen->TextEntered("taken");
    ASSERT_TRUE(WaitForRequests("user/licence", before + 1));
    // Waits for either outcome, so a case that takes the wrong branch fails at the precise check
    // below and not by running out of time.
    ASSERT_TRUE(Until([&] { return screen->SuggestionsPanel->activeSelf() || Alerts().size() > alertsBefore; }))
        << "code " << c.code;
    EXPECT_EQ(user().Username(), "OLDNAME") << "a refused name is not the player's (code " << c.code << ")";
    EXPECT_EQ(screen->SuggestionsPanel->activeSelf(), c.suggestions) << "code " << c.code << " " << c.payload.dump();
    if (c.suggestions) {
      engine.RunFor(0.1);
      EXPECT_EQ(screen->SuggestionsTable->transform()->childCount(), static_cast<int>(c.cells));
      // Cells are named by their index in three digits counted from zero, so "001" is the second
      // one and must show ACE2.
      Transform* second = screen->SuggestionsTable->transform()->Find("001");
      ASSERT_NE(second, nullptr);
      EXPECT_EQ(second->Find("Value")->gameObject()->GetComponent<UILabel>()->text(), "ACE2");
    } else {
      EXPECT_EQ(Alerts().size(), alertsBefore + 1) << "the error dialog, code " << c.code;
    }
    // Drops the screen and any alert, then finds the root again, so that the next row opens a
    // fresh screen with its panel closed.
    nav().ResetStacks();
    nav().FindRoot();
  }
}

TEST_F(LicenceTest, ASuggestionIsSavedAndAnEmptyOneOnlyHidesThePanel) {
  RacerLicenseViewController* screen = OpenLicence();
  ASSERT_NE(screen, nullptr);
  engine.RunFor(1.0);  // the screen slides in before the player taps it
  server->Script("user/licence",
                 {.payload = Json{{"suggestions", Json::array({"", "ACE2"})}}, .errorCode = 244, .once = true});
  screen->TextEntered("taken");
  ASSERT_TRUE(Until([&] { return screen->SuggestionsPanel->activeSelf(); }));
  const size_t before = LicenceRequests();
  // The first row is selected from the start, so the tap below acts on the blank suggestion
  // without any scrolling.
  EXPECT_EQ(screen->SelectedSuggestion(), 0);
  ASSERT_TRUE(testsupport::TapWidget(engine, screen->SelectSuggestionButton));
  engine.RunFor(0.2);
  EXPECT_FALSE(screen->SuggestionsPanel->activeSelf());
  EXPECT_EQ(LicenceRequests(), before) << "an empty suggestion sends nothing";
  // Opens the panel again with the list already received, so no second scripted reply is needed.
  // Centring a cell does not select it by itself: DidSelectRowAtIndexPath then takes over the
  // centred row, which moves the selection from 0 to 1.
  screen->ShowSuggestions();
  screen->SuggestionsCentre->CenterOn(screen->SuggestionsTable->transform()->Find("001"));
  screen->DidSelectRowAtIndexPath();
  EXPECT_EQ(screen->SelectedSuggestion(), 1);
  ASSERT_TRUE(testsupport::TapWidget(engine, screen->SelectSuggestionButton));
  // One more than before the blank tap, which confirms again that the blank tap sent nothing.
  ASSERT_TRUE(WaitForRequests("user/licence", before + 1));
  EXPECT_EQ(Record("user/licence").back().payload.value("username", ""), "ACE2");
}

TEST_F(LicenceTest, SavedOr242RunsTheContinuationOnce) {
  for (const int code : {0, 242}) {
    int runs = 0;
    // Each pass starts from an incomplete licence, so the second cannot profit from what the first
    // one saved.
    store().ExtraLoginInfo->LicenseInfoComplete = false;
    RacerLicenseViewController* screen = OpenLicence([&](bool) { ++runs; });
    ASSERT_NE(screen, nullptr);
    // Code 0 scripts nothing and lets the double answer by its own rules. Code 242 arrives as an
    // error but must be treated as a saved name.
    if (code) server->Script("user/licence", {.errorCode = code, .once = true});
    screen->TextEntered("racer");
    ASSERT_TRUE(Until([&] { return runs > 0; })) << "code " << code;
    EXPECT_EQ(user().Username(), "RACER") << "the saved name stays (code " << code << ")";
    EXPECT_EQ(Alerts().size(), 0u);
    // Until stops at the first run, so half a second more is played to catch a second one.
    engine.RunFor(0.5);
    EXPECT_EQ(runs, 1);
    nav().ResetStacks();
    nav().FindRoot();
  }
}

TEST_F(LicenceTest, ReturnHomeRunsInsteadOfTheRaceRoom) {
  RacerLicenseViewController* screen = OpenLicence();
  ASSERT_NE(screen, nullptr);
  int home = 0;
  screen->SetReturnHome([&] { ++home; });
  screen->TextEntered("racer");
  ASSERT_TRUE(Until([&] { return home > 0; }));
  // Gives a race-room request time to appear before the record is found empty.
  engine.RunFor(0.5);
  EXPECT_TRUE(Record("race/chat_room").empty()) << "no race room is joined";
}

}  // namespace
