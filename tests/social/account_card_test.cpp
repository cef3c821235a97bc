// The account card against the game-server double: the experience shown for the level table's
// edge cases, the avatar, the Facebook and Play Games states (the signed-out event greying the
// buttons and posting once, nothing after the card is gone), the achievements and leaderboards
// reaching their slot or the need-to-sign-in alert; and the racer-name editing: the free first
// name, a paid rename through the price confirmation (gems lowered once, on the double too), too
// few gems, the wait text, the length and same-name checks, every licence failure code with and
// without suggestions, choosing a suggestion and picking another.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/localization.h"
#include "engine/system_info.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/game_timer.h"
#include "model/extra_login_info.h"
#include "model/user.h"
#include "platform/game_services_sdk.h"
#include "social/account/account_texts.h"
#include "social/account/my_account_info_view.h"
#include "staticdata/static_data_manager.h"
#include "tests/app/screen_root_support.h"
#include "tests/player/player_double_fixture.h"
#include "tests/engine/ui/tap_widget.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/display/image_views.h"
#include "ui/view/currency_confirmation_view.h"
#include "ui/widgets/full_screen_text_box_view.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_sliced_filled_wrapper.h"

namespace {

namespace T = AccountTexts;
using Json = nlohmann::ordered_json;
// Ends in a slash because the helpers append the child's name, such as Input or SubmitButton.
const std::string kEntry = "UI Root/FULLSCREENTEXTBOXVIEW/Panel/";

// Keeps the calls in order, so a tap that must be stopped by the sign-in check shows as an empty
// list.
struct RecordingSocialCenter : AccountSocialCenterService {
  std::vector<std::string> calls;
  void ShowAchievements() override { calls.push_back("achievements"); }
  void ShowLeaderboards() override { calls.push_back("leaderboards"); }
};

// Counts posts of whichever notification it is registered for. The tests hold it as a local and
// take it off the center before it goes out of scope.
struct Recorder : NotificationObserver {
  int posts = 0;
  void Posted() { ++posts; }
};

// Sets up the same player on the client and on the server double, so a test can compare both after
// a request. The constructor prepares the screen root, the views and the texts; SetUp then needs
// the base fixture's session before it can fill the store.
class AccountCardTest : public playertest::PlayerDoubleTest {
 protected:
  AccountCardTest() {
    Screen::SetResolution(1024, 768);
    apptest::MakeScreenStackRoot();
    RegisterFullScreenTextBox();
    RegisterMyAccountInfoView();
    // The expected strings in the tests are built from these texts, so changing a format here
    // changes what the labels and alerts must show.
    for (const auto& [key, text] : std::vector<std::pair<std::string, std::string>>{
             {T::ExperienceFormatKey, "{0} / {1} XP"},
             {T::LevelFormatKey, "Level {0}"},
             {T::NamePlaceholderKey, "YOUR NAME"},
             {T::WaitFormatKey, "Wait {0}."},
             {T::DaySingularKey, "day"},
             {T::DayPluralKey, "days"},
             {T::HourSingularKey, "hour"},
             {T::HourPluralKey, "hours"},
             {T::MinuteSingularKey, "minute"},
             {T::MinutePluralKey, "minutes"},
             {T::NotEnoughGemsFormatKey, "You need {0} gems."},
             {T::InvalidNameKey, "Names have 3 to 30 characters."},
             {T::SameNameKey, "That is your name already."},
             {T::NeedSignInFormatKey, "Sign in to {0} first."},
             {T::PlayGamesNameKey, "Play Games"}}) {
      Localization::Set(key, text);
    }
  }
  void SetUp() override {
    PlayerDoubleTest::SetUp();
    // A fatal assertion in the base SetUp leaves just that function, so it has to be asked for
    // here before the store and the player are used.
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(LoadSamplePackage());
    store().ExtraLoginInfo = std::make_shared<ExtraLoginInfo>();
    player().SetUsername("MARA");
    // Enough for two renames at the price of 50, so a double charge would show as 0 instead of 50.
    player().SetPoints(100);
    // The client's clock reads the double's.
    ASSERT_TRUE(GameTimer::SharedInstance().ValidateGameTimeString(std::to_string(server->ServerTime())));
  }
  // The navigation commander is shared by the whole process, so screens opened by one test would
  // otherwise stay on its stacks for the next.
  ~AccountCardTest() override { NavigationCommander::SharedInstance().ResetStacks(); }

  static NavigationCommander& nav() { return NavigationCommander::SharedInstance(); }
  MyAccountInfoView* Card() {
    // Makes a new card on each call. Tests that loop destroy the previous one first, since taps
    // find their widget by path and two cards would share it. A function that returns a value
    // can't use ASSERT, so a failure is reported and null is returned.
    auto* card = nav().UIViewFromClassName<MyAccountInfoView>(T::CardClass);
    EXPECT_NE(card, nullptr);
    if (!card) return nullptr;
    card->Initialize();
    card->SetupWithUser(store().User());
    engine.RunFrames(2);
    return card;
  }
  // The licence on both sides.
  void SetLicence(bool complete, int64_t lastEdited = 0) {
    // The client keeps the flag in the login info and the edit date on the player, while the
    // double takes both in one record; setting one side alone would make them disagree about the
    // price or the wait. With lastEdited left at 0 a complete licence can be renamed at once.
    store().ExtraLoginInfo->LicenseInfoComplete = complete;
    player().DateLastEditedUsername = lastEdited;
    server->WithState([&](devserver::StateStore& state) {
      state.SetLicence(userId, player().Username(), {complete, lastEdited});
    });
  }
  // Keeps the order of the managed popups, so the callers take back() as the latest alert. Popups
  // of other types are left out.
  static std::vector<JUVAlertView*> Alerts() {
    std::vector<JUVAlertView*> alerts;
    for (AbstractPopup* popup : nav().ManagedPopups()) {
      if (auto* alert = dynamic_cast<JUVAlertView*>(popup)) alerts.push_back(alert);
    }
    return alerts;
  }
  // An alert without a title shows its message on a label of its own, so that label is read when
  // it is active and the ordinary one otherwise. The placeholder for no alert makes a failed
  // comparison readable where an empty string would not be.
  static std::string LastAlertMessage() {
    const std::vector<JUVAlertView*> alerts = Alerts();
    if (alerts.empty()) return "<no alert>";
    JUVAlertView* alert = alerts.back();
    UILabel* label = alert->MessageLabelNoTitle.Get() && alert->MessageLabelNoTitle->gameObject()->activeSelf()
                         ? alert->MessageLabelNoTitle.Get()
                         : alert->MessageLabel.Get();
    return label ? label->text() : alert->Message;
  }
  void CloseAlerts() {
    nav().CloseAllOpenPopups();
    // Gives the closing popups time to go, so that a later count of alerts doesn't include them.
    engine.RunFrames(30);
  }
  bool EntryOpen() { return UIDriver::FindByPath(kEntry + "Input") != nullptr; }
  // Types into the open entry once its slide has finished, then submits.
  bool TypeName(const std::string& text) {
    // The entry slides in, and a tap is aimed at where the button is, so the slide has to end
    // first.
    engine.RunFor(0.5);
    GameObject* field = UIDriver::FindByPath(kEntry + "Input");
    if (!field) return false;
    field->GetComponent<UIInput>()->SetValue(text);
    const bool tapped = UIDriver::Tap(kEntry + "SubmitButton").delivered;
    // A tap plays out over kTapFrames frames; the extra ones let its handler take effect before
    // the caller looks at the result.
    engine.RunFrames(UIDriver::kTapFrames + 2);
    return tapped;
  }
  // The part is a path below the card's own object, such as Name/EditButton. The result tells
  // whether the tap was delivered, not whether the card acted on it.
  bool TapCard(const std::string& part) {
    const bool delivered = UIDriver::Tap("UI Root/MenuRoot/MYACCOUNTINFOVIEW/" + part).delivered;
    engine.RunFrames(UIDriver::kTapFrames + 1);
    return delivered;
  }
  // Null means the alert carries no price, which is how the tests tell a price confirmation from a
  // plain message.
  static CurrencyConfirmationView* PriceIn(JUVAlertView* alert) {
    const auto found = alert->gameObject()->GetComponentsInChildren<CurrencyConfirmationView>(true);
    return found.empty() ? nullptr : found.front();
  }
  static std::string Text(const Handle<UILabel>& label) { return label.Get() ? label->text() : "<none>"; }
  int64_t DoublePoints() {
    // No expected balance is negative, so -1 in a failure message means the double's state was
    // never read.
    int64_t points = -1;
    server->WithState([&](devserver::StateStore& state) { points = state.Player(userId)->points; });
    return points;
  }
  // Counts from the start of the test. Tests that send several requests take the count beforehand
  // and wait for one more.
  size_t LicenceRequests() const { return Record("user/licence").size(); }
};

TEST_F(AccountCardTest, ExperienceLevelAndAvatarFollowTheLevelTable) {
  struct Case {
    int32_t xp;
    float fill;
    std::string experience;
    std::string level;
  };
  // The sample table's rows at 0, 250 and 1250 XP; the level shown is the table's count.
  const std::vector<Case> cases = {
      {0, 0.0f, "0 / 250 XP", "Level 2"},
      {100, 0.4f, "100 / 250 XP", "Level 2"},
      {750, 0.5f, "500 / 1000 XP", "Level 3"},
  };
  // At 750 XP the player is in the row from 250 to 1250, so the card shows 750 - 250 = 500 of 1000
  // and fills half the bar. At 100 XP the row runs from 0 to 250, and 100 / 250 is 0.4.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xp);
    player().SetXp(c.xp);
    MyAccountInfoView* card = Card();
    ASSERT_NE(card, nullptr);
    EXPECT_FLOAT_EQ(card->ExperienceBar->GetFillAmount(), c.fill);
    EXPECT_EQ(Text(card->ExperienceLabel), c.experience);
    EXPECT_EQ(Text(card->LevelLabel), c.level);
    EXPECT_EQ(card->Avatar->UserID, userId);
    // Removed at once, so the next case finds a single card, set up with its own XP.
    GameObject::DestroyImmediate(card->gameObject());
  }
}

TEST_F(AccountCardTest, AboveTheTableTheBarStaysEmptyWithAWarning) {
  // Fits in 32 bits but lies above the last row. There is no next row to measure against, so the
  // card must leave the bar at 0 and log it rather than divide by a missing span.
  player().SetXp(2'000'000'000);
  MyAccountInfoView* card = Card();
  ASSERT_NE(card, nullptr);
  EXPECT_FLOAT_EQ(card->ExperienceBar->GetFillAmount(), 0.0f);
  EXPECT_TRUE(Logged("no XP span"));
}

TEST_F(AccountCardTest, NameShowsThePlaceholderUntilTheLicenceIsComplete) {
  // The player already has the name MARA, so the placeholder shows that the card goes by the
  // licence flag and not by whether a name exists.
  SetLicence(false);
  MyAccountInfoView* card = Card();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(Text(card->NameLabel), "YOUR NAME");
  EXPECT_TRUE(card->NameStateObjects[0]->activeSelf());
  EXPECT_FALSE(card->NameStateObjects[2]->activeSelf());
  GameObject::DestroyImmediate(card->gameObject());
  // Dated at this moment, so the whole interval is still ahead and the edit button must show its
  // locked sprite.
  SetLicence(true, static_cast<int64_t>(server->ServerTime()));
  card = Card();
  EXPECT_EQ(Text(card->NameLabel), "MARA");
  EXPECT_TRUE(card->NameStateObjects[2]->activeSelf());
  EXPECT_TRUE(card->IsNameEditLocked());
  EXPECT_EQ(card->NameEditButton->backgroundSprite->spriteName(), T::LockedSprite);
}

TEST_F(AccountCardTest, TheLockLiftsByItselfOnceTheIntervalHasPassed) {
  const int64_t interval = int64_t{StaticDataManager::SharedInstance().GameSettings().EditUsernameIntervalInDays} * 86400;
  // Leaves two seconds of the interval on the client's clock. Three seconds of frames pass that
  // point, and the card has to unlock without being set up again.
  SetLicence(true, static_cast<int64_t>(GameTimer::SharedInstance().GetTime()) - interval + 2);
  MyAccountInfoView* card = Card();
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->IsNameEditLocked());
  engine.RunFor(3.0);
  EXPECT_FALSE(card->IsNameEditLocked());
  EXPECT_EQ(card->NameEditButton->backgroundSprite->spriteName(), T::EditableSprite);
}

TEST_F(AccountCardTest, WaitTextCountsAPartMinuteWhole) {
  // Seconds are rounded up to whole minutes before they are split: 61 s become 2 minutes, and 5
  // hours and 1 s become 5 hours, 1 minute. Units that come to zero are left out, so exactly one
  // day has no hours or minutes after it.
  const std::vector<std::pair<int64_t, std::string>> cases = {
      {61, "2 minutes"},
      {1, "1 minute"},
      {86400, "1 day"},
      {86400 * 2 + 3600, "2 days, 1 hour"},
      {3600 * 5 + 1, "5 hours, 1 minute"},
      // Under a minute of rounding: nothing to name.
      {0, ""},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(MyAccountInfoView::WaitText(seconds), text) << seconds;
}

TEST_F(AccountCardTest, TheFirstNameIsFreeAndCompletesTheLicence) {
  SetLicence(false);
  MyAccountInfoView* card = Card();
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(TapCard("Name/NameButton"));
  EXPECT_TRUE(Alerts().empty()) << "no price to confirm";
  ASSERT_TRUE(EntryOpen());
  // The entry allows far more than the 30 characters of a valid name, so a name that is too long
  // reaches the card's check and gets its message instead of being cut off while typing.
  EXPECT_EQ(UIDriver::FindByPath(kEntry + "Input")->GetComponent<UIInput>()->characterLimit, 100);
  // The outer spaces and the lower case test the clean-up: the request must carry NEW RACER, with
  // the space inside kept.
  ASSERT_TRUE(TypeName("  new racer  "));
  ASSERT_TRUE(WaitForRequests("user/licence"));
  // The lambda in the message is called only if the wait fails; it then adds the alert and the
  // double's log lines.
  ASSERT_TRUE(Until([&] { return store().ExtraLoginInfo->LicenseInfoComplete; })) << [&] {
    std::string lines = LastAlertMessage();
    for (const std::string& line : server->LogLines()) lines += "\n" + line;
    return lines;
  }();
  engine.RunFrames(2);
  EXPECT_EQ(Record("user/licence").back().payload["username"], "NEW RACER");
  EXPECT_EQ(player().Username(), "NEW RACER");
  EXPECT_EQ(Text(card->NameLabel), "NEW RACER");
  // Checked on both sides, since a charge made by just one of them would go unnoticed until the
  // next sync.
  EXPECT_EQ(player().Points(), 100);
  EXPECT_EQ(DoublePoints(), 100);
  EXPECT_TRUE(card->IsNameEditLocked()) << "the server dated the name: the next rename waits";
  EXPECT_EQ(LastCustomData("Username"), "NEW RACER");
}

TEST_F(AccountCardTest, APaidRenameConfirmsThePriceAndChargesOnce) {
  SetLicence(true);
  MyAccountInfoView* card = Card();
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(TapCard("Name/EditButton"));
  ASSERT_EQ(Alerts().size(), 1u);
  EXPECT_FALSE(EntryOpen()) << "the price comes first";
  auto* price = PriceIn(Alerts().back());
  ASSERT_NE(price, nullptr);
  EXPECT_EQ(price->AmountLabel->text(), "50");
  // Confirming the price is what opens the entry; nothing has been sent or paid at this point.
  EXPECT_TRUE(testsupport::TapWidget(engine, Alerts().back()->SubmitButton));
  engine.RunFrames(30);
  ASSERT_TRUE(EntryOpen());
  ASSERT_TRUE(TypeName("Speedy"));
  ASSERT_TRUE(WaitForRequests("user/licence"));
  // The reply sets name, balance and lock, so they are read after the card has stopped saving.
  ASSERT_TRUE(Until([&] { return !card->IsSaving(); }));
  engine.RunFrames(2);
  EXPECT_EQ(player().Points(), 50);
  EXPECT_EQ(DoublePoints(), 50);
  EXPECT_EQ(Text(card->NameLabel), "SPEEDY");
  EXPECT_EQ(player().Username(), "SPEEDY");
  EXPECT_EQ(LicenceRequests(), 1u);
  // The next tap only tells how long to wait.
  CloseAlerts();
  ASSERT_TRUE(TapCard("Name/EditButton"));
  // A few seconds of the interval may be gone already. Rounding up to the minute hides that:
  // 2,591,998 s count as 43,200 minutes, which is still 30 days.
  EXPECT_EQ(LastAlertMessage(), "Wait 30 days.");
  EXPECT_FALSE(EntryOpen());
}

TEST_F(AccountCardTest, TooFewGemsOfferTheStoreInstead) {
  SetLicence(true);
  // One gem below the price of 50, the nearest balance that must be refused.
  player().SetPoints(49);
  MyAccountInfoView* card = Card();
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(TapCard("Name/EditButton"));
  ASSERT_EQ(Alerts().size(), 1u);
  EXPECT_EQ(LastAlertMessage(), "You need 50 gems.");
  EXPECT_EQ(PriceIn(Alerts().back()), nullptr);
  EXPECT_FALSE(EntryOpen());
}

TEST_F(AccountCardTest, NamesAreCheckedBeforeTheyAreSent) {
  SetLicence(false);
  MyAccountInfoView* card = Card();
  ASSERT_NE(card, nullptr);
  struct Case {
    std::string typed;
    std::string alert;  // empty: sent
    std::string sent;
  };
  const std::string invalid = "Names have 3 to 30 characters.";
  // Length is judged after trimming, so two letters among spaces are too short and spaces alone
  // are empty. 31 characters fail where 30 pass. The lower-case mara counts as the present name
  // because the comparison ignores case, and the last case shows that accented letters are
  // upper-cased as well.
  const std::vector<Case> cases = {
      {"ab", invalid, ""},
      {"  ab   ", invalid, ""},
      {"   ", invalid, ""},
      {std::string(31, 'x'), invalid, ""},
      {std::string(100, 'x'), invalid, ""},
      {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", invalid, ""},
      {"mara", "That is your name already.", ""},
      {"abc", "", "ABC"},
      {std::string(30, 'z'), "", std::string(30, 'Z')},
      {"\xC3\xA9t\xC3\xA9", "", "\xC3\x89T\xC3\x89"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Each accepted name is a first one, on both sides.
    player().SetUsername("MARA");
    store().ExtraLoginInfo->LicenseInfoComplete = false;
    server->WithState([&](devserver::StateStore& state) { state.SetLicence(userId, "MARA", {}); });
    // Requests pile up over the cases, so each one is judged by the difference from here: none for
    // a refused name, one for an accepted name.
    const size_t before = LicenceRequests();
    const size_t alertsBefore = Alerts().size();
    // Hands the text straight to the card, past the entry and its character limit.
    card->TextEntered(c.typed);
    if (!c.alert.empty()) {
      engine.RunFrames(4);
      ASSERT_EQ(Alerts().size(), alertsBefore + 1);
      EXPECT_EQ(LastAlertMessage(), c.alert);
      EXPECT_EQ(LicenceRequests(), before);
      // Try again opens the entry.
      EXPECT_TRUE(testsupport::TapWidget(engine, Alerts().back()->SubmitButton));
      engine.RunFrames(30);
      EXPECT_TRUE(EntryOpen());
      // Destroyed rather than cancelled, because cancelling the entry sends the text in it as well
      // and would add a request to the next case.
      GameObject::DestroyImmediate(UIDriver::FindByPath("UI Root/FULLSCREENTEXTBOXVIEW"));
    } else {
      ASSERT_TRUE(WaitForRequests("user/licence", before + 1));
      ASSERT_TRUE(Until([&] { return !card->IsSaving(); }));
      EXPECT_EQ(player().Username(), c.sent);
      EXPECT_EQ(Record("user/licence").back().payload.value("username", ""), c.sent);
      EXPECT_EQ(Record("user/licence").back().payload.value("gender", ""), T::Gender);
      engine.RunFrames(2);
    }
    CloseAlerts();
  }
}

// Cancel and submit lead to the same place: the typed text is checked, upper-cased and sent, so
// TYPED becomes the name.
TEST_F(AccountCardTest, CancellingTheEntrySendsTheTypedTextToo) {
  SetLicence(false);
  MyAccountInfoView* card = Card();
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(TapCard("Name/NameButton"));
  engine.RunFor(0.5);
  UIDriver::FindByPath(kEntry + "Input")->GetComponent<UIInput>()->SetValue("typed");
  ASSERT_TRUE(UIDriver::Tap(kEntry + "CancelButton").delivered);
  ASSERT_TRUE(WaitForRequests("user/licence"));
  ASSERT_TRUE(Until([&] { return !card->IsSaving(); }));
  EXPECT_EQ(player().Username(), "TYPED");
}

TEST_F(AccountCardTest, EachFailureCodeRestoresTheNameAndShowsSuggestionsOrTheDialog) {
  struct Case {
    int code;
    Json payload;
    bool suggestions;
    bool retry;
  };
  const Json three = Json{{"suggestions", Json::array({"ACE1", "ACE2", "ACE_3"})}};
  // Suggestions are shown for 244, 255 and 256, and then just when the payload holds a list of
  // strings with something in it. An empty list, a bare string, a list with a number in it and a
  // missing key all fall back to the dialog. 245 brings the dialog even with three good
  // suggestions.
  const std::vector<Case> cases = {
      {244, three, true, false},
      {255, three, true, false},
      {256, three, true, false},
      {255, Json{{"suggestions", Json::array()}}, false, false},
      {256, Json{{"suggestions", "ACE1"}}, false, false},
      {244, Json{{"suggestions", Json::array({"ACE1", 7})}}, false, false},
      {244, Json::object(), false, false},
      {245, three, false, true},
      {242, Json::object(), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    SetLicence(true);
    player().SetUsername("MARA");
    MyAccountInfoView* card = Card();
    ASSERT_NE(card, nullptr);
    // With once set, the scripted refusal answers a single request and can't reach the next case.
    server->Script("user/licence", {.payload = c.payload, .errorCode = c.code, .once = true});
    const size_t before = LicenceRequests();
    card->TextEntered("taken");
    ASSERT_TRUE(WaitForRequests("user/licence", before + 1));
    // A refusal ends in either the panel or an alert, so the wait accepts both and the checks
    // below decide which of them was right.
    ASSERT_TRUE(Until([&] { return card->SuggestionPanel->activeSelf() || !Alerts().empty(); }));
    engine.RunFrames(2);
    EXPECT_EQ(player().Username(), "MARA");
    EXPECT_EQ(Text(card->NameLabel), "MARA");
    EXPECT_EQ(player().Points(), 100) << "nothing is charged on a refusal";
    EXPECT_EQ(card->SuggestionPanel->activeSelf(), c.suggestions);
    if (c.suggestions) {
      // Gives an alert that comes later than the panel time to appear, so that both at once would
      // be caught.
      engine.RunFor(0.1);
      EXPECT_TRUE(Alerts().empty());
      EXPECT_EQ(card->SuggestionContainer->transform()->childCount(), 3);
      // The cells are named by their two-digit index from zero, so 01 is the second suggestion.
      Transform* second = card->SuggestionContainer->transform()->Find("01");
      ASSERT_NE(second, nullptr);
      EXPECT_EQ(second->Find(T::CellValueLabel)->gameObject()->GetComponent<UILabel>()->text(), "ACE2");
    } else {
      // One alert: the card's own, not the request's retry-or-restart; only 245 offers to try
      // again (242 is a refusal here like any other).
      ASSERT_EQ(Alerts().size(), 1u);
      // The fixture sets no text for this key, and the label is expected to show the key itself.
      EXPECT_EQ(Alerts().back()->SubmitLabel->text() == T::TryAgainKey, c.retry);
    }
    CloseAlerts();
    GameObject::DestroyImmediate(card->gameObject());
  }
}

TEST_F(AccountCardTest, ASuggestionIsSentAsItCameAndPickAnotherReopensTheEntry) {
  SetLicence(true);
  MyAccountInfoView* card = Card();
  ASSERT_NE(card, nullptr);
  server->Script("user/licence",
                 {.payload = Json{{"suggestions", Json::array({"Ace1", "ace_2"})}}, .errorCode = 244, .once = true});
  card->TextEntered("taken");
  ASSERT_TRUE(Until([&] { return card->SuggestionPanel->activeSelf(); }));
  engine.RunFor(0.5);
  // Nothing centred yet: the first.
  card->DidSelectRowAtIndexPath();
  EXPECT_EQ(card->SelectedSuggestion(), 0);
  ASSERT_TRUE(TapCard("SuggestionPanel/PickAnotherButton"));
  EXPECT_FALSE(card->SuggestionPanel->activeSelf());
  EXPECT_TRUE(EntryOpen());
  GameObject::DestroyImmediate(UIDriver::FindByPath("UI Root/FULLSCREENTEXTBOXVIEW"));
  // Brings the panel back with the suggestions of the earlier refusal, without asking the server
  // again.
  card->ShowSuggestions();
  // The scripted refusal stood in for a reply the double had already given.
  SetLicence(true);
  ASSERT_TRUE(TapCard("SuggestionPanel/SelectButton"));
  // The refused request is the first and the chosen suggestion the second. The name keeps its
  // mixed case, unlike a typed one, and the balance falls from 100 to 50 because the refusal cost
  // nothing.
  ASSERT_TRUE(WaitForRequests("user/licence", 2));
  ASSERT_TRUE(Until([&] { return !card->IsSaving(); }));
  EXPECT_EQ(player().Username(), "Ace1");
  EXPECT_EQ(Record("user/licence").back().payload["username"], "Ace1");
  EXPECT_EQ(player().Points(), 50);
}

TEST_F(AccountCardTest, PlayGamesButtonsFollowTheSignInAndTheSignedOutEvent) {
  RecordingSocialCenter center;
  // Declared after the center, so the slot lets go of it before it is destroyed.
  auto installed = AccountSocialCenter::InstallScoped(center);
  Recorder recorder;
  NSNotificationCenter::DefaultCenter().AddObserver<&Recorder::Posted>(&recorder, T::IosSignoutCompleteNotification);
  MyAccountInfoView* card = Card();
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->AchievementsButton->transform()->parent()->gameObject()->activeSelf());
  // Signed out: grey, and a tap explains.
  EXPECT_LT(card->AchievementsButton->backgroundSprite->color.r, 1.0f);
  ASSERT_TRUE(TapCard("Achievements/AchievementsButton"));
  EXPECT_EQ(LastAlertMessage(), "Sign in to Play Games first.");
  EXPECT_TRUE(center.calls.empty());
  CloseAlerts();
  GPGManager::userSignedOutEvent.Raise(true);
  EXPECT_EQ(recorder.posts, 1);
  // The signed-out event is static and outlives the card, so the card has to drop its handler when
  // it is destroyed. The second raise would otherwise call into a dead object or post again.
  GameObject::DestroyImmediate(card->gameObject());
  GPGManager::userSignedOutEvent.Raise(true);
  EXPECT_EQ(recorder.posts, 1) << "a destroyed card hears nothing";
  NSNotificationCenter::DefaultCenter().RemoveObserver(&recorder);
}

TEST_F(AccountCardTest, APictureReachesTheAvatarAndAMalformedOneIsLogged) {
  MyAccountInfoView* card = Card();
  ASSERT_NE(card, nullptr);
  Recorder asked;
  NSNotificationCenter::DefaultCenter().AddObserver<&Recorder::Posted>(&asked, T::TakeAvatarPhotoNotification);
  // The tap posts the request for a photo and also makes the card listen for the picture that
  // answers it.
  ASSERT_TRUE(TapCard("PhotoButton"));
  EXPECT_EQ(asked.posts, 1);
  // The extra info can hold a value of any type. A string in place of a texture must end in a log
  // line and leave the avatar alone.
  NSNotificationCenter::DefaultCenter().PostNotification("UserImageUpdatedNotification", nullptr, std::string("no"));
  EXPECT_TRUE(Logged("of another type"));
  // The card listened once: a second picture is not its.
  ASSERT_TRUE(TapCard("PhotoButton"));
  auto picture = std::make_shared<Texture2D>(4, 4);
  NSNotificationCenter::DefaultCenter().PostNotification("UserImageUpdatedNotification", nullptr, picture);
  // The second tap made the card listen again, so this picture is taken, and the avatar must show
  // the same texture object and not a copy.
  EXPECT_EQ(card->Avatar->AvatarTexture->mainTexture, picture);
  NSNotificationCenter::DefaultCenter().RemoveObserver(&asked);
}

}  // namespace
