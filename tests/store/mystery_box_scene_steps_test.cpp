// The crate scene's helpers: the animation waits (a callback one frame after an animation that
// is not playing, silent null callbacks, independent waits, no callback once the object is
// gone) and the scene's catalogue step against the double (no request without a reload, a load
// that posts its notification, a failure surfaced as an alert that retries or closes), and the
// step in the engine's request queue: its chain going on past it, a second opening asking nothing,
// a failed load holding the chain until Close aborts it and the queue goes idle.
#include "app/unity/steps/mystery_box_load_data_process.h"
#include "app/unity/steps/dispatch_notification_process.h"
#include "app/unity/unity_comm_manager.h"
#include "app/unity/unity_texts.h"
#include "engine/animation.h"
#include "engine/localization.h"
#include "store/mystery/animation_helper.h"
#include "tests/store/mystery_box_fixture.h"
#include "tests/engine/ui/tap_widget.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/widgets/ui_event_button.h"

namespace storetest {
namespace {

Animation* Animated(GameObject& object, const std::string& clipName, float seconds) {
  auto* animation = object.AddComponent<Animation>();
  auto clip = std::make_shared<AnimationClip>(clipName);
  clip->SetLength(seconds);
  animation->AddClip(clip, clipName);
  return animation;
}

TEST_F(MysteryBoxTest, AnimationWaitsCallBackOnceTheirAnimationStopsAndNeverOnceTheObjectIsGone) {
  GameObject* crate = GameObject::Create("Crate");
  AnimationHelper* helper = AnimationHelper::GetAnimationHelperCreateIfDoesNotExist(*crate);
  ASSERT_NE(helper, nullptr);
  EXPECT_EQ(AnimationHelper::GetAnimationHelperCreateIfDoesNotExist(*crate), helper);
  Animation* idle = Animated(*crate, "idle", 1.0f);
  GameObject* door = GameObject::Create("Door");
  door->transform()->SetParent(crate->transform(), false);
  Animation* open = Animated(*door, "open", 0.5f);

  // An animation that is not playing: the next frame, not this one.
  int idleDone = 0;
  helper->AddAnimationCompleteDelegate(idle, [&] { ++idleDone; });
  EXPECT_EQ(idleDone, 0);
  engine.RunFrame(1.0 / 30);
  EXPECT_EQ(idleDone, 1);

  // Two waits on one helper end each with its own clip; a null callback ends silently.
  int openDone = 0, closeDone = 0;
  helper->PlayAndWait(open, "open", [&] { ++openDone; });
  helper->PlayAndWait(idle, "idle", [&] { ++closeDone; });
  helper->PlayAndWait(open, "open", nullptr);
  engine.RunFor(0.3);
  EXPECT_EQ(openDone + closeDone, 0);
  engine.RunFor(0.4);
  EXPECT_EQ(openDone, 1);
  EXPECT_EQ(closeDone, 0);
  engine.RunFor(0.5);
  EXPECT_EQ(closeDone, 1);

  // A missing animation ends the wait on the next frame, with a warning.
  int missing = 0;
  helper->AddAnimationCompleteDelegate(nullptr, [&] { ++missing; });
  engine.RunFrame(1.0 / 30);
  EXPECT_EQ(missing, 1);
  EXPECT_TRUE(Logged("no animation to wait for"));

  // The helper's object goes while the clip plays: its waits never call back.
  int late = 0;
  helper->PlayAndWait(idle, "idle", [&] { ++late; });
  engine.RunFor(0.2);
  GameObject::Destroy(crate);
  engine.RunFor(2.0);
  EXPECT_EQ(late, 0);
}

// The catalogue step run by itself, its completion and notification counted.
struct StepRun : NotificationObserver {
  std::shared_ptr<MysteryBoxLoadDataProcess> step = std::make_shared<MysteryBoxLoadDataProcess>();
  int completed = 0;
  int loaded = 0;
  void Loaded(const NSNotification&) { ++loaded; }
  StepRun() {
    step->ProcessProgressable().EventComplete().AddObserver(this, [this](ProgressableEvent&) { ++completed; });
    NSNotificationCenter::DefaultCenter().AddObserver<&StepRun::Loaded>(this, UnityTexts::MysteryBoxDataLoadedNotification);
  }
};

TEST_F(MysteryBoxTest, TheCatalogueStepLoadsOnlyWhenAReloadIsDueAndThenPostsItsNotification) {
  const std::string path(VCWebPaths::MysteryBoxes);
  server->SetMysteryBoxes(Json::array({BoxJson(1), BoxJson(2)}));
  {
    StepRun run;
    Boxes().ShouldReload = false;
    run.step->Start();
    EXPECT_EQ(run.completed, 1);
    EXPECT_EQ(run.loaded, 1);
    engine.RunFor(0.5);
    EXPECT_TRUE(Record(path).empty()) << "no reload due: no request";
  }
  StepRun run;
  Boxes().ShouldReload = true;
  run.step->Start();
  EXPECT_EQ(run.completed, 0);
  ASSERT_TRUE(Until([&] { return run.completed == 1; }));
  EXPECT_EQ(run.loaded, 1);
  EXPECT_EQ(Record(path).size(), 1u);
  EXPECT_FALSE(Boxes().ShouldReload);
  EXPECT_EQ(Boxes().MysteryBoxes().size(), 2u);
}

TEST_F(MysteryBoxTest, AFailedCatalogueLoadShowsAnAlertThatRetriesOrCloses) {
  const std::string path(VCWebPaths::MysteryBoxes);
  server->SetMysteryBoxes(Json::array({BoxJson(1)}));
  devserver::ScriptedReply failure;
  failure.errorCode = 47;
  failure.once = true;
  auto openAlert = [&]() -> JUVAlertView* {
    for (JUVAlertView* alert : nav().GetMenuRoot()->gameObject()->GetComponentsInChildren<JUVAlertView>(true)) {
      if (!alert->gameObject()->destroyed()) return alert;
    }
    return nullptr;
  };
  Localization::Set(std::string(UnityTexts::MysteryBoxLoadFailedTitleKey), "Mystery boxes");
  // Retry asks again and the step goes on.
  {
    server->Script(path, failure);
    StepRun run;
    Boxes().ShouldReload = true;
    run.step->Start();
    ASSERT_TRUE(Until([&] { return openAlert() != nullptr; }));
    EXPECT_EQ(run.completed, 0);
    ASSERT_FALSE(AlertTexts().empty());
    EXPECT_EQ(AlertTexts().back().substr(0, 13), "Mystery boxes");
    ASSERT_TRUE(testsupport::TapWidget(engine, openAlert()->SubmitButton));
    ASSERT_TRUE(Until([&] { return run.completed == 1; }));
    EXPECT_EQ(Record(path).size(), 2u);
    EXPECT_EQ(Boxes().MysteryBoxes().size(), 1u);
    EXPECT_FALSE(Boxes().ShouldReload);
  }
  engine.RunFor(0.5);
  // Close leaves the reload due and the step waiting for nothing more.
  server->Script(path, failure);
  StepRun run;
  Boxes().ShouldReload = true;
  run.step->Start();
  ASSERT_TRUE(Until([&] { return openAlert() != nullptr; }));
  ASSERT_TRUE(testsupport::TapWidget(engine, openAlert()->CancelButton));
  engine.RunFor(1.0);
  EXPECT_EQ(run.completed, 0);
  EXPECT_EQ(run.loaded, 0);
  EXPECT_TRUE(Boxes().ShouldReload) << "the next opening asks again";
  EXPECT_EQ(Record(path).size(), 3u);
}

TEST_F(MysteryBoxTest, InTheEngineRequestQueueTheCatalogueStepHoldsItsChainAndCloseLeavesTheQueueIdle) {
  const std::string path(VCWebPaths::MysteryBoxes);
  server->SetMysteryBoxes(Json::array({BoxJson(1)}));
  UnityCommManager& queue = UnityCommManager::SharedInstance();
  struct Done : NotificationObserver {
    int count = 0;
    void On(const NSNotification&) { ++count; }
  } done;
  const std::string after = "CatalogueStepTestDone";
  NSNotificationCenter::DefaultCenter().AddObserver<&Done::On>(&done, after);
  auto chainOf = [&] {
    auto chain = std::make_shared<EmptyParentProcess>();
    chain->AddChildProcess(std::make_shared<MysteryBoxLoadDataProcess>());
    chain->AddChildProcess(std::make_shared<DispatchNotificationProcess>(after));
    return chain;
  };
  // A load that succeeds lets the chain go on to its next step, and the queue goes idle.
  Boxes().ShouldReload = true;
  queue.AddProcessToQueue(chainOf(), false, false, nullptr);
  ASSERT_TRUE(Until([&] { return done.count == 1; }));
  ASSERT_TRUE(Until([&] { return !queue.isBusy(); }));
  EXPECT_EQ(Record(path).size(), 1u);
  // The next opening asks nothing.
  queue.AddProcessToQueue(chainOf(), false, false, nullptr);
  ASSERT_TRUE(Until([&] { return done.count == 2; }));
  EXPECT_EQ(Record(path).size(), 1u);

  // A failure holds the chain behind the alert; Close aborts it and the queue goes idle.
  devserver::ScriptedReply failure;
  failure.errorCode = 47;
  failure.once = true;
  server->Script(path, failure);
  Boxes().ShouldReload = true;
  queue.AddProcessToQueue(chainOf(), false, false, nullptr);
  JUVAlertView* alert = nullptr;
  ASSERT_TRUE(Until([&] {
    for (JUVAlertView* a : nav().GetMenuRoot()->gameObject()->GetComponentsInChildren<JUVAlertView>(true)) {
      if (!a->gameObject()->destroyed()) alert = a;
    }
    return alert != nullptr;
  }));
  EXPECT_TRUE(queue.isBusy());
  ASSERT_TRUE(testsupport::TapWidget(engine, alert->CancelButton));
  ASSERT_TRUE(Until([&] { return !queue.isBusy(); }));
  engine.RunFor(1.0);
  EXPECT_EQ(done.count, 2) << "the aborted chain never reaches its next step";
  EXPECT_TRUE(queue.requestQueue().empty());
  EXPECT_TRUE(Boxes().ShouldReload);
  NSNotificationCenter::DefaultCenter().RemoveObserver(&done);
}

}  // namespace
}  // namespace storetest
