// The two download queues and their runners against loopback hosts and the real cache: a prep
// run of fresh, cached and missing bundles, joins and skips between the runners, pause, purge,
// flush, the direct path of a cached bundle, the follow-ups of materials and cube maps, a call
// of ExternLoadAssets while the prep runner runs, and a low-memory car found by its record's URL.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "car/sprite/car_definition.h"
#include "foundation/device_targeting_util.h"
#include "model/car.h"
#include "tests/car/assets_fixture.h"
#include "tests/support/device_flags_override.h"

namespace {

using namespace assetstest;

// Each test queues jobs on the manager, runs virtual frames until the host or the notifications
// reach a state, then checks the recorded event order and the request counts. A held reply freezes
// a transfer in flight, so a test can act while a job runs and then let it end with Release.
// Queues and running jobs are read through static members of AssetManager, not through the manager
// object.
class AssetsQueueTest : public AssetsTest {
 protected:
  // Lets a braced list stand inside EXPECT_EQ, where the parentheses of the call keep its commas
  // from splitting the macro's arguments. Jobs compare by pointer, so a list matches only the very
  // job objects, not others with the same URL.
  static std::vector<Job> Jobs(std::initializer_list<Job> jobs) { return jobs; }
  // Builds a throwaway job at version 1, so the expected URL comes from the same code as the URLs
  // of the jobs under test.
  std::string UrlOf(const std::string& name) { return Named(name)->assetUrl(); }
};

TEST_F(AssetsQueueTest, APrepRunOfFreshCachedAndMissingBundles) {
  host.Serve(Path("car_1"), "car_1");
  host.Serve(Path("25_4001"), "25_4001");
  host.Serve(Path("car_materials"), "car_materials");
  host.Set(Path("missing"), BundleHost::Mode::Status, "", 404);
  // Precaching goes through the same host, so each of these two bundles already has one request on
  // its count before the run starts.
  Precache("25_4001");
  Precache("car_materials");
  size_t missingRequestsAtFailure = 0;
  // Takes the count at the moment the failure is posted. The final count alone could not show that
  // all three attempts came before the notification.
  notifications.onFailure = [&] { missingRequestsAtFailure = host.RequestsFor(Path("missing")); };

  manager->AddPrepAsset(Named("car_1", 1, "car"));
  manager->AddPrepAsset(Named("25_4001", 1, "wheel"));
  EXPECT_EQ(bridge.available, std::vector<std::string>{UrlOf("25_4001")})
      << "a cached plain bundle, at once";
  manager->AddPrepAsset(Named("car_materials", 1, "car_materials"));
  manager->AddPrepAsset(Named("missing", 1, "car"));
  EXPECT_EQ(AssetManager::prepQueue().size(), 3u) << "the cached materials bundle is queued";
  manager->ExternLoadAssets();
  ASSERT_TRUE(RunUntil([&] { return notifications.successes > 0; }));

  // The wheel bundle has no event because it was answered when added and never ran as a job. The
  // failure notification comes before the job's own AssetLoaded call, and the run still ends in
  // success although one job was given up.
  EXPECT_EQ(events, (std::vector<std::string>{"loaded " + UrlOf("car_1"),
                                              "loaded " + UrlOf("car_materials"), "failure",
                                              "given up " + UrlOf("missing"), "success"}));
  EXPECT_EQ(missingRequestsAtFailure, 3u) << "given up after the third attempt";
  EXPECT_EQ(host.RequestsFor(Path("missing")), 3u);
  EXPECT_EQ(host.RequestsFor(Path("car_1")), 1u);
  EXPECT_EQ(host.RequestsFor(Path("car_materials")), 1u) << "only the precaching request";
  EXPECT_EQ(loadedJobs.back()->attempts, 3);
  EXPECT_FALSE(loadedJobs.back()->loaded);
  EXPECT_EQ(manager->followUps, std::vector<std::string>{"materials " + UrlOf("car_materials")});
  // Progress comes only from transfers: the cached bundles never post; the missing one posts
  // while each of its attempts is in flight, as any uncached transfer does.
  const auto progressUrls = notifications.ProgressUrls();
  EXPECT_NE(std::find(progressUrls.begin(), progressUrls.end(), UrlOf("car_1")),
            progressUrls.end());
  for (const std::string& url : progressUrls) {
    EXPECT_TRUE(url == UrlOf("car_1") || url == UrlOf("missing")) << url;
  }
  // The order shows when each bundle was reported: the cached wheel while the queue was being
  // filled, the other two as their jobs loaded. The materials bundle is reported too, although it
  // came from the cache.
  EXPECT_EQ(bridge.available,
            (std::vector<std::string>{UrlOf("25_4001"), UrlOf("car_1"), UrlOf("car_materials")}));
  EXPECT_EQ(log.Warnings().size(), 1u) << "the give-up warning";

  // Everything that loaded is cached now: a second run makes no request.
  const size_t requests = host.Requests();
  for (const char* name : {"car_1", "25_4001"}) manager->AddPrepAsset(Named(name));
  // Only a cached bundle with a follow-up has to pass through the queue again, which is why the
  // follow-ups grow from one to two while the host sees nothing new.
  manager->AddPrepAsset(Named("car_materials", 1, "car_materials"));
  manager->ExternLoadAssets();
  ASSERT_TRUE(RunUntil([&] { return notifications.successes == 2; }));
  EXPECT_EQ(host.Requests(), requests);
  EXPECT_EQ(manager->followUps.size(), 2u);
}

TEST_F(AssetsQueueTest, AScreenJoinsTheJobThatIsAlreadyRunning) {
  host.Hold(Path("car_1"), "car_1");
  const Job prep = Named("car_1", 1, "car");
  manager->AddPrepAsset(prep);
  manager->ExternLoadAssets();
  ASSERT_TRUE(RunUntilRequests(host, 1));
  ASSERT_EQ(AssetManager::currentPrepJob(), prep);
  // This is a separate job object with the same URL, so the match is by URL. It asks for no
  // progress, and the running job takes that setting over. The checks below run before any further
  // frame, so the join must happen as soon as the coroutine starts.
  StartOnScreen(manager->LoadCarSpriteAsset(Named("car_1", 1, "car", false)));
  EXPECT_TRUE(AssetManager::highPriorityQueue().empty());
  EXPECT_FALSE(AssetManager::highPriorityRunnerActive());
  EXPECT_TRUE(prep->priority) << "progress views show it now";
  EXPECT_FALSE(prep->reportProgress);
  EXPECT_EQ(manager->IsAssetDownloading(prep->assetUrl()), prep);
  host.Release();
  ASSERT_TRUE(RunUntil([&] { return notifications.successes == 1; }));
  EXPECT_EQ(loadedJobs, Jobs({prep})) << "the caller learns the end from the running job";
  EXPECT_EQ(host.Requests(), 1u);

  // The same for a job the high-priority runner executes.
  host.Hold(Path("25_4001"), "25_4001");
  const Job high = Named("25_4001", 1, "wheel");
  StartOnScreen(manager->LoadCarSpriteAsset(high));
  // Requests() totals all paths of the host: car_1 made the first request, so the second one is
  // this bundle's.
  ASSERT_TRUE(RunUntilRequests(host, 2));
  StartOnScreen(manager->LoadCarSpriteAsset(Named("25_4001", 1, "wheel", false)));
  EXPECT_TRUE(AssetManager::highPriorityQueue().empty());
  EXPECT_FALSE(high->reportProgress);
  host.Release();
  ASSERT_TRUE(RunUntil([&] { return loadedJobs.size() == 2; }));
  EXPECT_EQ(loadedJobs.back(), high);
  // A few spare frames give a wrongly queued duplicate the chance to run and show itself as a
  // third event.
  engine.RunFrames(3);
  EXPECT_EQ(loadedJobs.size(), 2u);
  EXPECT_EQ(host.Requests(), 2u);
}

// A screen joined a running prep job whose attempt then failed while the prep queue was paused
// (and purged): the retry keeps the screen's priority and runs, instead of waiting in (or being
// purged from) the paused queue while the screen waits for ever.
TEST_F(AssetsQueueTest, AJoinedPrepJobRetriesForItsScreenThroughAPauseOrPurge) {
  struct Case {
    const char* name;
    const char* type;
    bool purge;
  };
  for (const Case& c : {Case{"car_1", "car", false}, Case{"25_4001", "wheel", true}}) {
    SCOPED_TRACE(c.name);
    // The held reply has status 200 but carries bytes that are no bundle, so the attempt fails
    // only once it is released, at a moment the test chooses.
    host.Set(Path(c.name), BundleHost::Mode::Hold, "not a bundle");
    const Job prep = Named(c.name, 1, c.type);
    manager->AddPrepAsset(prep);
    manager->ExternLoadAssets();
    // Counts this path alone, because the host is shared by both cases and its total is already 2
    // when the second one starts.
    ASSERT_TRUE(RunUntil([&] { return host.RequestsFor(Path(c.name)) == 1; }));
    ASSERT_EQ(AssetManager::currentPrepJob(), prep);
    StartOnScreen(manager->LoadCarSpriteAsset(Named(c.name, 1, c.type, false)));
    // The pause, and in the second case the purge, must come before the release, so that the
    // failing attempt finds the queue already paused when its retry is decided.
    manager->PauseDownloading(true);
    if (c.purge) manager->ExternPurgePrepAssetQueue();
    // The held reply already has its own copy of the bad bytes, so changing the entry affects only
    // the next request. The first attempt still fails and the retry gets the real bundle.
    host.Serve(Path(c.name), c.name);
    host.Release();
    ASSERT_TRUE(RunUntil([&] { return !loadedJobs.empty() && loadedJobs.back() == prep; }));
    EXPECT_TRUE(prep->loaded);
    // The counter holds failed attempts, not requests: here one failure and two requests, whereas
    // a job given up ends with three of each.
    EXPECT_EQ(prep->attempts, 1) << "one failed attempt";
    EXPECT_EQ(host.RequestsFor(Path(c.name)), 2u);
    EXPECT_TRUE(AssetManager::prepQueue().empty());
    // Without this the next case would start paused, and its ExternLoadAssets would leave the job
    // in the queue.
    manager->PauseDownloading(false);
  }
}

TEST_F(AssetsQueueTest, EachRunnerSkipsAUrlTheOtherExecutes) {
  // A high-priority job popped while the prep runner loads its URL is dropped without an event.
  BundleHost other;
  other.Hold("/v", "car_1");
  host.Hold(Path("25_4001"), "25_4001");
  const Job v = Named("v");
  v->SetAssetUrl(other.Url("/v", 1));
  // Keeps the high-priority runner busy on a second host, so that the next job has to wait in its
  // queue while the prep runner takes the same URL.
  StartOnScreen(manager->LoadCarSpriteAsset(v));
  ASSERT_TRUE(RunUntilRequests(other, 1));
  const Job queued = Named("25_4001", 1, "wheel");
  StartOnScreen(manager->LoadCarSpriteAsset(queued));
  EXPECT_EQ(AssetManager::highPriorityQueue().size(), 1u);
  const Job prep = Named("25_4001", 1, "wheel", false);
  // Prioritising starts the prep runner by itself; no ExternLoadAssets is needed. This job has
  // progress off and the waiting one has it on, so the later check can tell that the setting was
  // carried over.
  manager->PrioritizeAsset(prep);
  ASSERT_TRUE(RunUntilRequests(host, 1));
  // Ending this job makes the runner pop the waiting one, whose URL the prep runner is loading at
  // that moment.
  other.Release();
  ASSERT_TRUE(RunUntil([&] { return !AssetManager::highPriorityRunnerActive(); }));
  EXPECT_EQ(loadedJobs, Jobs({v}));
  EXPECT_TRUE(prep->priority);
  EXPECT_TRUE(prep->reportProgress) << "taken from the dropped job";
  EXPECT_EQ(AssetManager::currentHighPriorityJob(), nullptr);
  host.Release();
  ASSERT_TRUE(RunUntil([&] { return !AssetManager::prepRunnerActive(); }));
  EXPECT_EQ(loadedJobs, Jobs({v, prep}));
  EXPECT_FALSE(queued->started);
  EXPECT_EQ(host.RequestsFor(Path("25_4001")), 1u);

  // A prep job whose URL the high-priority runner executes is dropped too.
  host.Hold(Path("car_1"), "car_1");
  host.Serve(Path("75_1003"), "75_1003");
  const Job high = Named("car_1");
  StartOnScreen(manager->LoadCarSpriteAsset(high));
  ASSERT_TRUE(RunUntil([&] { return host.RequestsFor(Path("car_1")) == 1; }));
  const Job skipped = Named("car_1");
  manager->AddPrepAsset(skipped);
  // A second job behind the skipped one shows that the runner goes on after a skip instead of
  // stopping, and that its run ends while car_1 is still held.
  manager->AddPrepAsset(Named("75_1003"));
  manager->ExternLoadAssets();
  // This is the first success of the test: the earlier prep run was started by PrioritizeAsset
  // alone and posted none, since success answers a call of ExternLoadAssets.
  ASSERT_TRUE(RunUntil([&] { return notifications.successes == 1; }));
  EXPECT_EQ(loadedJobs.back()->assetUrl(), UrlOf("75_1003"));
  EXPECT_FALSE(skipped->started);
  host.Release();
  ASSERT_TRUE(RunUntil([&] { return loadedJobs.back() == high; }));
  EXPECT_EQ(host.RequestsFor(Path("car_1")), 1u);
}

TEST_F(AssetsQueueTest, PauseLetsTheRunningJobFinishAndResumeRestartsOnlyForWaitingJobs) {
  host.Hold(Path("car_1"), "car_1");
  host.Serve(Path("25_4001"), "25_4001");
  manager->AddPrepAsset(Named("car_1"));
  manager->AddPrepAsset(Named("25_4001"));
  manager->ExternLoadAssets();
  ASSERT_TRUE(RunUntilRequests(host, 1));
  manager->PauseDownloading(true);
  host.Release();
  // Success here means that the runner has ended, not that the queue is empty: one job is still
  // waiting.
  ASSERT_TRUE(RunUntil([&] { return notifications.successes == 1; })) << "the runner stopped";
  EXPECT_EQ(events, (std::vector<std::string>{"loaded " + UrlOf("car_1"), "success"}));
  EXPECT_EQ(AssetManager::prepQueue().size(), 1u);
  engine.RunFrames(10);
  EXPECT_EQ(host.RequestsFor(Path("25_4001")), 0u);

  manager->PauseDownloading(false);
  // Checked without running a frame, so resuming must start the runner within the call itself.
  EXPECT_TRUE(AssetManager::prepRunnerActive());
  ASSERT_TRUE(RunUntil([&] { return !AssetManager::prepRunnerActive(); }));
  EXPECT_EQ(loadedJobs.size(), 2u);
  EXPECT_EQ(notifications.successes, 1) << "resuming posts nothing";

  // Resuming without a pause starts nothing, even with jobs waiting.
  host.Serve(Path("75_1003"), "75_1003");
  manager->AddPrepAsset(Named("75_1003"));
  manager->PauseDownloading(false);
  engine.RunFrames(10);
  EXPECT_FALSE(AssetManager::prepRunnerActive());
  EXPECT_EQ(host.RequestsFor(Path("75_1003")), 0u);

  // While paused, ExternLoadAssets answers at once and the jobs stay queued.
  manager->PauseDownloading(true);
  manager->ExternLoadAssets();
  engine.RunFrames(2);
  // The second success comes from a call that loaded nothing. A listener must not read it as proof
  // that the queued bundles are in the cache.
  EXPECT_EQ(notifications.successes, 2);
  EXPECT_EQ(AssetManager::prepQueue().size(), 1u);
  EXPECT_EQ(host.RequestsFor(Path("75_1003")), 0u);
}

TEST_F(AssetsQueueTest, PurgeAndFlushEmptyTheQueuesButRunningJobsComplete) {
  host.Hold(Path("car_1"), "car_1");
  // The last two bundles are not set on the host yet. Had the runner gone on to them, the host
  // would have counted requests and the manager would have posted failures.
  for (const char* name : {"car_1", "25_4001", "75_1003"}) manager->AddPrepAsset(Named(name));
  manager->ExternLoadAssets();
  ASSERT_TRUE(RunUntilRequests(host, 1));
  // The job in flight has already left the queue, so the purge removes the two waiting ones and
  // cannot reach it.
  manager->ExternPurgePrepAssetQueue();
  EXPECT_TRUE(AssetManager::prepQueue().empty());
  host.Release();
  ASSERT_TRUE(RunUntil([&] { return notifications.successes == 1; }));
  EXPECT_EQ(events, (std::vector<std::string>{"loaded " + UrlOf("car_1"), "success"}));
  EXPECT_EQ(host.Requests(), 1u);

  host.Hold(Path("tires"), "tires");
  host.Serve(Path("25_4001"), "25_4001");
  const Job running = Named("tires");
  StartOnScreen(manager->LoadCarSpriteAsset(running));
  ASSERT_TRUE(RunUntilRequests(host, 2));
  StartOnScreen(manager->LoadCarSpriteAsset(Named("25_4001")));
  EXPECT_EQ(AssetManager::highPriorityQueue().size(), 1u);
  manager->FlushHighPriorityQueue();
  EXPECT_TRUE(AssetManager::highPriorityQueue().empty());
  host.Release();
  ASSERT_TRUE(RunUntil([&] { return !AssetManager::highPriorityRunnerActive(); }));
  EXPECT_EQ(loadedJobs.back(), running) << "the running job still reports its end";
  // Zero covers both halves of the test: this bundle was purged from the prep queue first and
  // flushed from the high-priority queue later.
  EXPECT_EQ(host.RequestsFor(Path("25_4001")), 0u);
}

TEST_F(AssetsQueueTest, ACallOfExternLoadAssetsWhileTheRunnerRunsIsAnsweredWhenItEnds) {
  host.Hold(Path("car_1"), "car_1");
  manager->PrioritizeAsset(Named("car_1"));
  ASSERT_TRUE(RunUntilRequests(host, 1));
  manager->ExternLoadAssets();
  // The call must stay unanswered while the transfer is held; the spare frames would reveal a
  // success posted too early. The frames at the end likewise check that it is posted once, not
  // twice.
  engine.RunFrames(5);
  EXPECT_EQ(notifications.successes, 0);
  host.Release();
  ASSERT_TRUE(RunUntil([&] { return notifications.successes == 1; }));
  EXPECT_EQ(events, (std::vector<std::string>{"loaded " + UrlOf("car_1"), "success"}));
  engine.RunFrames(5);
  EXPECT_EQ(notifications.successes, 1);

  // A cached bundle is not prioritised.
  manager->PrioritizeAsset(Named("car_1"));
  EXPECT_TRUE(AssetManager::prepQueue().empty());
  EXPECT_FALSE(AssetManager::prepRunnerActive());
}

TEST_F(AssetsQueueTest, TheHighPriorityQueueRetriesButTheDirectCachedPathDoesNot) {
  host.Set(Path("missing"), BundleHost::Mode::Status, "", 404);
  const Job missing = Named("missing");
  StartOnScreen(manager->LoadCarSpriteAsset(missing));
  ASSERT_TRUE(RunUntil([&] { return !loadedJobs.empty(); }));
  EXPECT_EQ(events, (std::vector<std::string>{"failure", "given up " + missing->assetUrl()}));
  EXPECT_EQ(missing->attempts, 3);
  EXPECT_EQ(host.RequestsFor(Path("missing")), 3u);

  // A cached cube map loads at once and has its follow-up; a damaged entry fails once.
  host.Serve(Path("garage_cubemap"), "garage_cubemap");
  host.Serve(Path("car_1"), "car_1");
  Precache("garage_cubemap");
  Precache("car_1");
  // Taken after the precaching, so any later request would mean that the direct path went to the
  // network.
  const size_t requests = host.Requests();
  const Job cubemap = Named("garage_cubemap", 1, "garage_cubemap");
  StartOnScreen(manager->LoadCarSpriteAsset(cubemap));
  ASSERT_TRUE(RunUntil([&] { return loadedJobs.back() == cubemap; }));
  EXPECT_EQ(manager->followUps, std::vector<std::string>{"cubemap " + cubemap->assetUrl()});
  EXPECT_FALSE(AssetManager::highPriorityRunnerActive());

  const Job damaged = Named("car_1");
  // Overwrites the cached file in place, so the entry still exists under its name but can't be
  // opened as a bundle. The temporary stream closes at the end of the statement, so the bytes are
  // on disk before the load starts.
  std::ofstream(Caching::Folder() / Caching::EntryName(damaged->assetUrl(), 1), std::ios::trunc)
      << "no zip";
  StartOnScreen(manager->LoadCarSpriteAsset(damaged));
  ASSERT_TRUE(RunUntil([&] { return loadedJobs.back() == damaged; }));
  EXPECT_FALSE(damaged->loaded);
  EXPECT_EQ(damaged->attempts, 1);
  // One failure from the missing bundle and one from the damaged entry, which is neither retried
  // nor downloaded anew.
  EXPECT_EQ(notifications.failures, 2);
  EXPECT_EQ(host.Requests(), requests);
}

TEST_F(AssetsQueueTest, ALowMemoryCarJobIsFoundByItsRecordsUrl) {
  testsupport::DeviceFlagsOverride device;
  device.SetLowMemory(true);
  baseUrl = host.server.Url("/bundles_hd/");
  // The host looks paths up without the query, so the entry has the low-memory name but no
  // version. With car id 1 and asset version 1 the job must ask for car_1_lowmem with v=1.
  host.Hold("/bundles_hd/car_1_lowmem", "car_1");
  MiniDataTypes::MiniCar row;
  row.set_car_id(1);
  row.set_asset_version(1);
  CarDefinition definition(std::make_shared<Car>(row));
  const auto job = std::make_shared<AssetToDownload>(definition);
  EXPECT_EQ(job->assetUrl(), host.Url("/bundles_hd/car_1_lowmem", 1));
  manager->PrioritizeAsset(job);
  ASSERT_TRUE(RunUntilRequests(host, 1));
  // The same running job must be found both by the URL the definition gives and by the one the job
  // downloads, since callers may hold either.
  EXPECT_EQ(manager->IsAssetDownloading(definition.assetUrl()), job);
  EXPECT_EQ(manager->IsAssetDownloading(job->assetUrl()), job);
  StartOnScreen(manager->LoadCarSpriteAsset(std::make_shared<AssetToDownload>(definition)));
  EXPECT_TRUE(AssetManager::highPriorityQueue().empty()) << "joined, not queued";
  EXPECT_TRUE(job->priority);
  host.Release();
  ASSERT_TRUE(RunUntil([&] { return !loadedJobs.empty(); }));
  EXPECT_EQ(loadedJobs, Jobs({job}));
  EXPECT_EQ(manager->IsAssetDownloading(definition.assetUrl()), nullptr);
}

TEST_F(AssetsQueueTest, AManagerDestroyedMidTransferLeavesItsJobsForTheNextOne) {
  host.Hold(Path("car_1"), "car_1");
  host.Serve(Path("25_4001"), "25_4001");
  const Job first = Named("car_1");
  manager->AddPrepAsset(first);
  manager->AddPrepAsset(Named("25_4001"));
  manager->ExternLoadAssets();
  ASSERT_TRUE(RunUntilRequests(host, 1));
  // The fixture's manager pointer must not be used after this; the rest of the test works through
  // the new component.
  GameObject::Destroy(manager->gameObject());
  engine.RunFrame();
  EXPECT_EQ(AssetManager::Instance(), nullptr);
  EXPECT_FALSE(AssetManager::prepRunnerActive()) << "no runner is left to wait for";
  EXPECT_EQ(AssetManager::currentPrepJob(), nullptr);
  // The queue outlives the manager: the interrupted job is put back in front of the one still
  // waiting, which makes two.
  ASSERT_EQ(AssetManager::prepQueue().size(), 2u);
  EXPECT_EQ(AssetManager::prepQueue().front(), first) << "the interrupted job goes first";

  // Switches the path from held to served before the release, so the new manager's request is
  // answered at once. The release then frees the old transfer, which no runner waits for any more.
  host.Set(Path("car_1"), BundleHost::Mode::Serve, SampleBundle("car_1"));
  host.Release();
  auto* next = GameObject::Create("AssetManager")->AddComponent<RecordingAssetManager>();
  ASSERT_EQ(AssetManager::Instance(), next);
  std::vector<Job> ended;
  // The fixture's subscription belongs to the destroyed manager, so the new one needs its own to
  // record the ends of the jobs.
  const auto subscription = next->add_AssetLoaded([&](const Job& job) { ended.push_back(job); });
  next->ExternLoadAssets();
  ASSERT_TRUE(RunUntil([&] { return notifications.successes == 1; }));
  ASSERT_EQ(ended.size(), 2u);
  EXPECT_EQ(ended[0], first);
  EXPECT_TRUE(first->loaded);
  EXPECT_TRUE(ended[1]->loaded);
}

}  // namespace
