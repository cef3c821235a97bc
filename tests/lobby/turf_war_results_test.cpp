// The turf-war results over the race scene through the real screen stack: the city line by the
// event's type, the pink-slip offer with Keep and Trade, the trade-in's time limit (the event's
// end plus the grace period, on the engine's clock), a refused trade-in, and the three cases
// without anything to trade in against.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_driver.h"
#include "model/ss_race.h"
#include "model/turf_war.h"
#include "tests/lobby/results_fixture.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/widgets/ui_event_button.h"

namespace {

using namespace resultstest;
namespace T = ResultsTexts;

// The event's end, in seconds on the engine's clock. The tests place their times relative to it,
// so the distance from it matters, not the value.
constexpr double kEnd = 1'800'000'000.0;

class TurfWarResultsTest : public ResultsTest {
 protected:
  // The base set-up comes first, since the override needs the engine and Reset needs the lobby.
  // The override reads now at each call, so a test moves the clock just by assigning to now.
  void SetUp() override {
    ResultsTest::SetUp();
    engine->SetUtcNowOverride([this] { return now; });
    Reset();
  }
  // Starts the event again with the same end and race. A test that runs several cases calls this
  // before each one, to undo what the previous case changed in the event.
  void Reset() {
    turfWar.Start(lobby, kEnd, "race-9");
  }
  // A won race with the loser's car at stake. The two point values differ so that a test can tell
  // them apart: the results show their sum, 40 + 1250 = "1,290", while the trade-in popup shows
  // the car's 1250 alone.
  std::shared_ptr<RaceResults> PinkSlipWin() {
    auto results = RoomRace(true);
    results->WasPinkSlip = true;
    results->SsUserCar = results->Loser->SsUserCar;
    results->EventPoints = 40;
    results->EventPointsForPinkSlippedCar = 1250;
    results->PinkSlippedUserCarID = 80;
    return results;
  }
  // The next block is what runs when the player leaves the results. Tests that don't look at
  // leaving them pass none.
  RaceResultsTurfWarView* Push(std::shared_ptr<RaceResults> results, std::shared_ptr<NextBlock> next = nullptr) {
    return PushWithData<RaceResultsTurfWarView>(T::TurfWarViewClassName, results, std::move(next));
  }
  // Popups are looked up under the menu root by their class name in capitals, so the name is
  // raised first. The cast to unsigned char is needed because toupper is undefined for negative
  // char values. The result is null while no such popup is open, which the tests use to check that
  // none appeared.
  static GameObject* Popup(const char* className) {
    return UIDriver::FindByPath(std::string("UI Root/MenuRoot/") + [&] {
      std::string upper(className);
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      return upper;
    }());
  }
  // The popup opened last is at the back of the list. The result is null both with no popup open
  // and when the last one is of another kind, so callers assert on it before tapping.
  JUVAlertView* TopAlert() const {
    const std::vector<AbstractPopup*> popups = nav().ManagedPopups();
    return popups.empty() ? nullptr : dynamic_cast<JUVAlertView*>(popups.back());
  }

  double now = kEnd - 100.0;
  TestTurfWar turfWar;
};

TEST_F(TurfWarResultsTest, ATeamEventShowsItsCityAndAShowdownShowsTheEventTitle) {
  RaceResultsTurfWarView* view = Push(RoomRace(true));
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->CityIcon->activeSelf());
  EXPECT_EQ(view->TitleLabel->transform()->localPosition, RaceResultsTurfWarView::kTitleWithCity);
  // The first view is taken down and the stacks are emptied before the second push, with a frame
  // run in between, so that the checks below see only the showdown's view.
  GameObject::Destroy(view->gameObject());
  nav().ResetStacks();
  engine->RunFrame();
  turfWar.type = TurfWarEventType::RacerShowdown;  // a racer showdown, with cities listed
  view = Push(RoomRace(true));
  EXPECT_FALSE(view->CityIcon->activeSelf());
  EXPECT_EQ(view->TitleLabel->text(), T::TurfWarEventTitleKey);
  EXPECT_EQ(view->TitleLabel->transform()->localPosition, RaceResultsTurfWarView::kTitleWithoutCity);
}

TEST_F(TurfWarResultsTest, WithoutAPinkSlipNextShowsAtOnceAndTheBackKeyRunsTheNextBlockOnce) {
  int ended = 0;
  RaceResultsTurfWarView* view = Push(RoomRace(true), std::make_shared<NextBlock>([&] { ++ended; }));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->PinkSlipValueLabel->text(), T::TurfWarNoPinkSlipKey);
  EXPECT_FALSE(view->ChoiceGroup->gameObject()->activeSelf());
  EXPECT_TRUE(view->NextButton->gameObject()->activeInHierarchy());
  // The back key leaves the results first, then Next is called directly. The count must stay at 1,
  // so whichever way out comes second has no effect.
  Escape();
  view->OnNext();
  EXPECT_EQ(ended, 1);
}

TEST_F(TurfWarResultsTest, APinkSlipWinOffersTheCarAndHidesNextUntilAChoice) {
  int ended = 0;
  RaceResultsTurfWarView* view = Push(PinkSlipWin(), std::make_shared<NextBlock>([&] { ++ended; }));
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->ChoiceGroup->gameObject()->activeSelf());
  EXPECT_FALSE(view->NextButton->gameObject()->activeSelf());
  EXPECT_EQ(view->TotalLabel->text(), "1,290");
  EXPECT_EQ(view->WonCarLabel->text(), T::TurfWarWonCarFormatKey);
  Escape();
  EXPECT_EQ(ended, 0) << "the back key does nothing while Next is hidden";
  // Keep: the popup, whose Keep goes on at once.
  Tap(view->KeepButton.Get());
  GameObject* keep = Popup(T::KeepCarViewClassName);
  ASSERT_NE(keep, nullptr);
  // The popup's own Keep confirms the choice and runs the next block without a further tap on
  // Next, hence the count of 1 straight away.
  Tap(keep->transform()->Find(TurfWarKeepCarView::kKeepButtonName)->gameObject()->GetComponent<UIEventButton>());
  EXPECT_EQ(ended, 1);
}

// Every button of the results and of both popups says what it does.
TEST_F(TurfWarResultsTest, TheChoicesNextAndThePopupsButtonsShowTheirTitles) {
  RaceResultsTurfWarView* view = Push(PinkSlipWin());
  ASSERT_NE(view, nullptr);
  // A button or label that isn't there gives a readable text instead of a crash, so the comparison
  // fails with a clear message.
  const auto title = [](UIEventButton* button) {
    const UILabel* label = button ? button->titleLabel.Get() : nullptr;
    return label ? label->text() : std::string("(no title)");
  };
  EXPECT_EQ(title(view->KeepButton.Get()), T::KeepCarButtonKey);
  EXPECT_EQ(title(view->TradeButton.Get()), T::TradeInCarButtonKey);
  EXPECT_EQ(title(view->NextButton.Get()), T::NextButtonKey);
  const auto popupButton = [](GameObject* popup, const char* name) {
    Transform* child = popup ? popup->transform()->Find(name) : nullptr;
    return child ? child->gameObject()->GetComponent<UIEventButton>() : nullptr;
  };
  Tap(view->KeepButton.Get());
  GameObject* keep = Popup(T::KeepCarViewClassName);
  ASSERT_NE(keep, nullptr);
  EXPECT_EQ(title(popupButton(keep, TurfWarKeepCarView::kKeepButtonName)), T::KeepCarButtonKey);
  EXPECT_EQ(title(popupButton(keep, TurfWarKeepCarView::kCancelButtonName)), T::CancelButtonKey);
  // The Keep popup is removed without a choice being made, so the trade can still be tried on the
  // same view.
  GameObject::Destroy(keep);
  engine->RunFrame();
  view->OnTrade();
  GameObject* tradeIn = Popup(T::TradeInCarViewClassName);
  ASSERT_NE(tradeIn, nullptr);
  EXPECT_EQ(title(popupButton(tradeIn, TurfWarTradeInCarView::kTradeInButtonName)), T::TradeInCarButtonKey);
  EXPECT_EQ(title(popupButton(tradeIn, TurfWarTradeInCarView::kCancelButtonName)), T::CancelButtonKey);
}

TEST_F(TurfWarResultsTest, TheTradeInIsOfferedUntilTheEndPlusTheGracePeriod) {
  RaceResultsTurfWarView* view = Push(PinkSlipWin());
  ASSERT_NE(view, nullptr);
  // 30 minutes of grace: exactly 1800 s after the end is still in time.
  now = kEnd + 1800.0;
  view->OnTrade();
  GameObject* popup = Popup(T::TradeInCarViewClassName);
  ASSERT_NE(popup, nullptr);
  auto* tradeIn = popup->GetComponent<TurfWarTradeInCarView>();
  EXPECT_EQ(tradeIn->EventPointsLabel()->text(), "1,250");
  GameObject::Destroy(popup);
  engine->RunFrame();
  // One second later: the expired alert, whose button switches the trade off.
  now = kEnd + 1801.0;
  view->OnTrade();
  JUVAlertView* alert = TopAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(Popup(T::TradeInCarViewClassName), nullptr);
  // The time limit is checked when the trade is asked for, not when the view opens: the same view
  // offered the popup a second earlier. Only dismissing the alert disables the button.
  Tap(alert->SubmitButton.Get());
  EXPECT_FALSE(view->TradeButton->enabled());
  EXPECT_TRUE(view->KeepButton->enabled()) << "Keep remains";
}

TEST_F(TurfWarResultsTest, ARefusedTradeInShowsTheErrorAndKeepsTheChoices) {
  turfWar.event->TurfWarEventID = 0;  // the request is refused before it is sent
  RaceResultsTurfWarView* view = Push(PinkSlipWin());
  ASSERT_NE(view, nullptr);
  view->OnTrade();
  GameObject* popup = Popup(T::TradeInCarViewClassName);
  ASSERT_NE(popup, nullptr);
  Transform* trade = popup->transform()->Find(TurfWarTradeInCarView::kTradeInButtonName);
  ASSERT_NE(trade, nullptr);
  Tap(trade->gameObject()->GetComponent<UIEventButton>());
  // The refusal and the alert that follows it are given a few frames to come through before the
  // spinner and the buttons are checked.
  engine->RunFrames(3);
  EXPECT_EQ(view->ActivityView(), nullptr) << "the spinner is hidden";
  JUVAlertView* alert = TopAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_TRUE(view->ChoiceGroup->gameObject()->activeSelf());
  // A refusal is not a choice: Trade can be tried again, and Next stays hidden until the player
  // has decided.
  EXPECT_TRUE(view->TradeButton->enabled());
  EXPECT_FALSE(view->NextButton->gameObject()->activeSelf());
}

TEST_F(TurfWarResultsTest, WithNoEventNoCityOrNoRaceTheTradeIsSwitchedOffAndKeepStays) {
  // The edits run later, inside the loop, after Reset has put a complete event in place. Each one
  // takes away a single thing that the trade-in needs.
  const std::vector<std::pair<const char*, std::function<void()>>> cases = {
      {"no event", [this] { turfWar.event = nullptr; }},
      {"no city", [this] { turfWar.event->TurfWarCities = TurfWarEvent::CityList{}; }},
      {"no race", [] { RaceChallengeManager::SharedInstance().SetChallengeCurrentRace(nullptr); }},
  };
  for (const auto& [name, edit] : cases) {
    SCOPED_TRACE(name);
    Reset();
    edit();
    RaceResultsTurfWarView* view = Push(PinkSlipWin());
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->TradeButton->enabled());
    EXPECT_TRUE(view->KeepButton->enabled());
    // Calling the handler directly goes round the disabled button, so this checks that the handler
    // itself also declines to open the popup.
    view->OnTrade();
    EXPECT_EQ(Popup(T::TradeInCarViewClassName), nullptr);
    GameObject::Destroy(view->gameObject());
    nav().ResetStacks();
    engine->RunFrame();
  }
}

}  // namespace
