// The engine request queue: requests strictly in turn, started from the frame timers and never
// inside the call that queues them, the waiting queue cleared around the requests that must stay,
// aborts of plain and abortable requests, the way out of a step that never completes, and ids.
#include <gtest/gtest.h>

#include "app/unity/unity_bridge_install.h"
#include "engine/caching.h"
#include "tests/app/unity_queue_fixture.h"

namespace unityqueue {
namespace {

TEST_F(UnityQueueTest, TwoRequestsOfOneFrameRunStrictlyInTurn) {
  auto first = Step("a1", true);
  manager.AddProcessToQueue(Chain({first, Step("a2")}), false, false, nullptr);
  manager.AddProcessToQueue(Chain({Step("b1")}), false, false, nullptr);
  EXPECT_TRUE(manager.isBusy());
  ASSERT_EQ(manager.requestQueue().size(), 1u);

  engine.RunFrames(5);
  ASSERT_EQ(log.size(), 1u);  // a1 holds; b waits behind it
  EXPECT_EQ(log[0].substr(0, 3), "a1@");
  first->Finish();
  ASSERT_TRUE(RunUntilIdle());
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[1].substr(0, 3), "a2@");
  EXPECT_EQ(log[2].substr(0, 3), "b1@");
  EXPECT_EQ(manager.currentRequest(), nullptr);
  EXPECT_TRUE(manager.requestQueue().empty());
}

TEST_F(UnityQueueTest, ARequestQueuedWhileIdleStartsOnlyAfterTheCallReturns) {
  auto step = Step("s");
  manager.AddProcessToQueue(Chain({step}), false, false, nullptr);
  EXPECT_EQ(step->runs, 0);
  ASSERT_NE(manager.currentRequest(), nullptr);
  // The master's timer hands the chain its turn, the chain's timer starts the step.
  engine.RunFrames(2);
  EXPECT_EQ(step->runs, 1);
  ASSERT_TRUE(RunUntilIdle());

  // The master that ran out of requests starts again for the next one.
  auto again = Step("t");
  manager.AddProcessToQueue(Chain({again}), false, false, nullptr);
  EXPECT_EQ(again->runs, 0);
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(again->runs, 1);
}

TEST_F(UnityQueueTest, ClearKeepsAWaitingSceneLoadInItsPlaceBehindARunningCarLoad) {
  auto carLoad = Step("car", true);
  manager.AddProcessToQueue(Chain({carLoad}), true, true, nullptr);
  int cancelled = 0;
  manager.AddProcessToQueue(Chain({Step("car2")}), true, false, [&] { ++cancelled; });
  manager.AddProcessToQueue(Chain({Step("scene")}), false, false, [&] { cancelled += 100; });
  manager.AddProcessToQueue(Chain({Step("car3")}), true, false, nullptr);
  manager.AddProcessToQueue(Chain({Step("scene2")}), false, false, nullptr);
  engine.RunFrames(3);

  manager.ClearRequestQueue(false);
  EXPECT_EQ(cancelled, 1);
  ASSERT_EQ(manager.requestQueue().size(), 2u);
  EXPECT_FALSE(manager.requestQueue()[0].CanBeCancelled);
  // The running car load goes on and the scene loads follow it in their order.
  carLoad->Finish();
  ASSERT_TRUE(RunUntilIdle());
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].substr(0, 4), "car@");
  EXPECT_EQ(log[1].substr(0, 6), "scene@");
  EXPECT_EQ(log[2].substr(0, 7), "scene2@");
}

TEST_F(UnityQueueTest, AbortLeavesAPlainRequestRunning) {
  auto held = Step("held", true);
  manager.AddProcessToQueue(Chain({held, Step("after")}), false, false, nullptr);
  manager.AddProcessToQueue(Chain({Step("next")}), false, false, nullptr);
  engine.RunFrames(3);
  manager.AbortCurrentProcess();
  EXPECT_FALSE(held->IsAborted());
  held->Finish();
  ASSERT_TRUE(RunUntilIdle());
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[1].substr(0, 6), "after@");
}

TEST_F(UnityQueueTest, AbortDropsAnAbortableRequestsStepsAndStartsTheNext) {
  auto held = Step("held", true);
  auto after = Step("after");
  manager.AddProcessToQueue(Chain({held, after}), true, true, nullptr);
  manager.AddProcessToQueue(Chain({Step("next")}), false, false, nullptr);
  engine.RunFrames(3);
  manager.AbortCurrentProcess();
  EXPECT_TRUE(held->IsAborted());
  EXPECT_TRUE(manager.isBusy());
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(after->runs, 0);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1].substr(0, 5), "next@");

  // Alone in the queue, an aborted request leaves the manager idle, ready for the next.
  auto lone = Step("lone", true);
  manager.AddProcessToQueue(Chain({lone}), false, true, nullptr);
  engine.RunFrames(2);
  manager.AbortCurrentProcess();
  EXPECT_FALSE(manager.isBusy());
  EXPECT_EQ(manager.currentRequest(), nullptr);
  auto later = Step("later");
  manager.AddProcessToQueue(Chain({later}), false, false, nullptr);
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(later->runs, 1);
}

TEST_F(UnityQueueTest, ClearWithRestartAbortsAStepThatNeverCompletes) {
  auto stuck = Step("stuck", true);  // never finished
  manager.AddProcessToQueue(Chain({stuck}), false, false, nullptr);
  manager.AddProcessToQueue(Chain({Step("dropped")}), true, false, nullptr);
  manager.AddProcessToQueue(Chain({Step("kept")}), false, false, nullptr);
  engine.RunFrames(20);
  ASSERT_EQ(log.size(), 1u);

  manager.ClearRequestQueue(true);
  EXPECT_TRUE(stuck->IsAborted());
  ASSERT_TRUE(RunUntilIdle());
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1].substr(0, 5), "kept@");

  // With nothing waiting the manager goes idle and takes requests again.
  auto stuckAgain = Step("stuck2", true);
  manager.AddProcessToQueue(Chain({stuckAgain}), false, false, nullptr);
  engine.RunFrames(2);
  manager.ClearRequestQueue(true);
  EXPECT_FALSE(manager.isBusy());
  auto after = Step("after");
  manager.AddProcessToQueue(Chain({after}), false, false, nullptr);
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(after->runs, 1);
}

TEST_F(UnityQueueTest, AStepMayAbortItsOwnRequest) {
  std::shared_ptr<EmptyParentProcess> chain = Chain({});
  auto after = Step("after");
  chain->AddChildProcess(std::make_shared<ExecuteBlockProcess>(
      "", "", [&] { UnityCommManager::SharedInstance().AbortCurrentProcess(); }));
  chain->AddChildProcess(after);
  manager.AddProcessToQueue(chain, false, true, nullptr);
  auto next = Step("next");
  manager.AddProcessToQueue(Chain({next}), false, false, nullptr);
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(after->runs, 0);
  EXPECT_EQ(next->runs, 1);
}

TEST_F(UnityQueueTest, ARequestWithoutAChainStillPassesThroughTheQueue) {
  manager.AddProcessToQueue(nullptr, false, false, nullptr);
  auto next = Step("next");
  manager.AddProcessToQueue(Chain({next}), false, false, nullptr);
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(next->runs, 1);
  EXPECT_EQ(logCapture.Warnings().size(), 1u);
}

TEST_F(UnityQueueTest, RequestIdsStartAtOneAndNeverRepeat) {
  EXPECT_EQ(manager.GetUnityRequestID(), 1);
  EXPECT_EQ(manager.GetUnityRequestID(), 2);
  EXPECT_EQ(manager.GetUnityRequestID(), 3);
  EXPECT_EQ(manager.requestCounter(), 3);
}

TEST_F(UnityQueueTest, CachedUrlsAreASetWithoutTheEmptyOne) {
  const auto installed = InstallUnityCommManagerAssetServices();
  ServiceSlot<AssetServices>::Get().UIMIndividualAssetDownloadSuccess("http://h/a?v=1");
  manager.UIMIndividualAssetDownloadSuccess("http://h/a?v=1");
  manager.UIMIndividualAssetDownloadSuccess("");
  ASSERT_EQ(manager.downloadedAssetURLs().size(), 1u);
  EXPECT_EQ(manager.downloadedAssetURLs().at("http://h/a?v=1"), "http://h/a?v=1");

  // The cars' questions: the scene, its name and its cube-map bundle.
  const AssetServices& bridge = ServiceSlot<AssetServices>::Get();
  manager.CurrentUnityScene = UnityScenes::kShowroom;
  EXPECT_EQ(bridge.CurrentUnityScene(), 7);
  EXPECT_EQ(bridge.UnitySceneToString(7), "showroom");
  auto cubeMap = std::make_shared<UnityAsset>();
  manager.assetCubeMaps["showroom"] = cubeMap;
  EXPECT_EQ(bridge.AssetCubeMap("showroom"), cubeMap);
  EXPECT_EQ(bridge.AssetCubeMap("garage"), nullptr);
}

TEST_F(UnityQueueTest, CarSlotsAreReadFromTheSceneAndOutsideOfThreeAreNone) {
  manager.LoadUnityScene(UnityScenes::kRace);  // no steps: the car slots come with the scene
  engine.LoadScene("race");
  engine.RunFrames(2);
  manager.RefreshCarSpriteReferences();
  for (int slot = 0; slot < 3; ++slot) EXPECT_NE(manager.UnityCarSpriteFromPos(slot), nullptr);
  EXPECT_EQ(manager.UnityCarSpriteFromPos(3), nullptr);
  EXPECT_EQ(manager.UnityCarSpriteFromPos(-1), nullptr);
  EXPECT_EQ(logCapture.Errors().size(), 2u);

  // The world map has no car slots; the old ones read as none once their objects are gone.
  engine.LoadScene("worldmap");
  engine.RunFrames(2);
  EXPECT_EQ(manager.UnityCarSpriteFromPos(0), nullptr);
  manager.RefreshCarSpriteReferences();
  EXPECT_EQ(manager.UnityCarSpriteFromPos(1), nullptr);
}

TEST_F(UnityQueueTest, TheManagersObjectSurvivesSceneLoads) {
  EXPECT_EQ(Caching::expirationDelay(), 5'184'000);  // 60 days, set by the manager
  ASSERT_NE(manager.unityCommManagerUnity(), nullptr);
  engine.LoadScene("garage");
  engine.RunFrames(2);
  EXPECT_NE(manager.unityCommManagerUnity(), nullptr);
  EXPECT_NE(GameObject::Find("UnityCommManager"), nullptr);
}

}  // namespace
}  // namespace unityqueue
