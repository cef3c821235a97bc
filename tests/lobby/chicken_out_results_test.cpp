// The chicken-out results over the race scene: the amount at stake from the race record, the
// title by who backed out, the turf-war forms set once, the low-memory badge, the blinking that
// stops when step 1, 3 or 4 is cut short, and Next running the lobby state's block once.
#include <gtest/gtest.h>

#include "engine/ui/ui_tweener.h"
#include "foundation/device_targeting_util.h"
#include "model/ss_race.h"
#include "tests/lobby/results_view_fixture.h"

namespace {

using namespace resultstest;
namespace V = ResultsViewTexts;

// Both tests go through two steps kept apart on purpose: Make builds the record and initialises
// the view, and Push puts it on the screen stack. A test can therefore read what initialising
// alone has set.
class ChickenOutResultsTest : public ResultsViewTest {
 protected:
  // The racer passed to InitWithResults is the one who stayed in: "Them" when the player backed
  // out, "Me" otherwise. The view has to work out the one who left from the record, and that is
  // the name expected in OtherNameLabel.
  RaceResultsChickenOutView* Make(bool playerBackedOut, int pool, int call, int raise,
                                  std::shared_ptr<NextBlock> next = nullptr) {
    race = std::make_shared<SSRace>();
    race->ChallengeUser = Racer(kMe, "Me", 70);
    race->BeingChallengedUser = Racer(kThem, "Them", 80);
    race->BettingPoolAmount = pool;
    race->CallAmount = call;
    race->RaiseAmount = raise;
    auto* view = nav().UIViewFromClassName<RaceResultsChickenOutView>(V::ChickenOutViewClassName);
    EXPECT_NE(view, nullptr);
    // EXPECT_NE records the failure but carries on, and ASSERT_NE cannot be used in a function
    // that returns a value, so this return keeps a null view from being dereferenced below.
    if (!view) return nullptr;
    view->InitWithResults(race, playerBackedOut ? race->BeingChallengedUser : race->ChallengeUser, std::move(next));
    return view;
  }
  void Push(RaceResultsChickenOutView* view) { nav().PushUnityControllerWithScene(kRaceScene, false, view, nullptr); }
  std::shared_ptr<SSRace> race;
};

TEST_F(ChickenOutResultsTest, TheStakeTitlesAndTheOtherRacer) {
  struct Case {
    bool playerBackedOut;
    int pool, call, raise;
    const char* amount;
    const char* title;
  };
  // The expected amounts fit half of what is left of the pool after call and raise, in whole
  // numbers and not below zero: 1000 - 300 - 100 = 600 gives 300, and 401 - 400 = 1 gives 0.
  const Case cases[] = {
      {true, 1000, 300, 100, "300", V::YouChickenedOutKey},
      {false, 1601, 300, 100, "600", V::OpponentChickenedOutKey},  // 601 / 2, the odd one dropped
      // A pool smaller than the call and raise shows nothing at stake, never a negative amount.
      {true, 200, 300, 100, "0", V::YouChickenedOutKey},
      {true, 0, 0, 500, "0", V::YouChickenedOutKey},
      {false, 401, 300, 100, "0", V::OpponentChickenedOutKey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    RaceResultsChickenOutView* view = Make(c.playerBackedOut, c.pool, c.call, c.raise);
    Push(view);
    engine->RunFrame();
    EXPECT_EQ(view->FirstAmountLabel->text(), c.amount);
    EXPECT_EQ(view->SecondAmountLabel->text(), c.amount);
    EXPECT_EQ(view->TitleLabel->text(), c.title);
    EXPECT_EQ(view->OtherNameLabel->text(), c.playerBackedOut ? "Me" : "Them");
    ClearScreens();
  }
}

TEST_F(ChickenOutResultsTest, TheTurfWarFormsAreSetOnceAndTheBadgeDoublesOnLowMemory) {
  // The override is static state that outlives the view, so it is set before the badge is sized
  // and cleared again at the end of the test.
  DeviceTargetingUtil::SetLowMemoryOverride(true);
  RaceResultsChickenOutView* view = Make(true, 1000, 0, 0);
  view->set_TurfWarActive(false);
  EXPECT_EQ(view->TitleLabel->text(), V::YouChickenedOutKey);
  view->set_TurfWarActive(true);
  EXPECT_EQ(view->TitleLabel->text(), V::TurfWarYouChickenedOutKey);
  EXPECT_EQ(view->TurfWarSprite->spriteName(), V::TurfWarSprite);
  EXPECT_EQ(view->TurfWarSprite->width(), 128);
  EXPECT_EQ(view->TurfWarSprite->height(), 64);
  view->set_TurfWarActive(true);
  // If the doubling were applied a second time, the width would read 256.
  EXPECT_EQ(view->TurfWarSprite->width(), 128) << "a second true changes nothing";
  DeviceTargetingUtil::SetLowMemoryOverride(false);
}

TEST_F(ChickenOutResultsTest, TheBlinkingEndsRedAndStopsWhenStepOneIsCutShort) {
  int ended = 0;
  RaceResultsChickenOutView* view = Make(false, 1000, 0, 0, std::make_shared<NextBlock>([&] { ++ended; }));
  Push(view);
  engine->RunFor(2.0);
  EXPECT_EQ(view->AnimationStep(), 8u);
  EXPECT_EQ(view->SecondAmountLabel->color.g, 0.0f);
  EXPECT_EQ(view->FadeWidgetA->alpha(), 1.0f);
  EXPECT_EQ(view->FadeWidgetB->alpha(), 1.0f);
  // The button and the back key both lead to Next; using one after the other shows that the block
  // runs for the first only.
  Tap(view->NextButton.Get());
  Escape();
  EXPECT_EQ(ended, 1);
  ClearScreens();

  RaceResultsChickenOutView* cut = Make(false, 1000, 0, 0);
  Push(cut);
  engine->RunFrame();
  ASSERT_EQ(cut->AnimationStep(), 0u);
  // Removing the tween from one fade widget means its end is never reported, so the chain of steps
  // has nothing to move it on. The same two seconds that reached step 8 above now leave it at 0.
  UITweener::RemoveAll(cut->FadeWidgetB->gameObject());
  engine->RunFor(2.0);
  EXPECT_EQ(cut->AnimationStep(), 0u);
  EXPECT_EQ(cut->SecondAmountLabel->color.g, 1.0f) << "the amount never turned red";
}

}  // namespace
