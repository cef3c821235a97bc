// One bundle download job against loopback hosts and the real cache: what each constructor names,
// the low-memory variant rule, progress posts of a slow fresh transfer, a cached bundle, failed
// attempts of every kind, the per-URL lock, and opening and closing the cached bundle.
#include <gtest/gtest.h>

#include <fstream>

#include "car/sprite/car_definition.h"
#include "car/sprite/car_sprite_part.h"
#include "engine/asset_bundle.h"
#include "engine/resources.h"
#include "foundation/device_targeting_util.h"
#include "model/car.h"
#include "model/car_part.h"
#include "model/tire.h"
#include "model/unity_asset.h"
#include "model/wheel.h"
#include "tests/car/assets_fixture.h"
#include "tests/support/device_flags_override.h"

namespace {

using namespace assetstest;

class AssetsDownloadJobTest : public AssetsTest {
 protected:
  // Runs one attempt to its end.
  void Execute(const Job& job, bool unloadWhenDone = true) {
    // The flag stays true after an earlier attempt, and without the reset the wait below would end
    // at once, before the new attempt had run.
    job->finished = false;
    manager->StartCoroutine(job->ExecuteLoad(unloadWhenDone));
    // An assertion in a helper leaves only the helper, so after a timeout the calling test still
    // goes on to its own checks.
    ASSERT_TRUE(RunUntil([&] { return job->finished; })) << job->assetUrl();
  }
};

TEST_F(AssetsDownloadJobTest, EachConstructorNamesItsBundle) {
  baseUrl = "https://b.test/4.6/iOS/";
  MiniDataTypes::MiniCar carRow;
  carRow.set_car_id(5);
  carRow.set_asset_version(2);
  CarDefinition definition(std::make_shared<Car>(carRow));
  // The definition carries the flag, and the job built from it is expected to take it over.
  definition.reportProgress = true;
  MiniDataTypes::MiniCarPart brakeRow;
  brakeRow.set_part_id(1003);
  brakeRow.set_part_category_id(75);
  brakeRow.set_display_id(1003);
  brakeRow.set_asset_version(6);
  MiniDataTypes::MiniWheel wheelRow;
  wheelRow.set_wheel_id(4001);
  wheelRow.set_part_category_id(77);
  wheelRow.set_asset_version(3);
  MiniDataTypes::MiniTire tireRow;
  tireRow.set_tire_id(5001);
  tireRow.set_asset_version(7);
  MiniDataTypes::MiniUnityAsset assetRow;
  assetRow.set_filename("garage_materials");
  assetRow.set_asset_version(9);
  assetRow.set_unity_crc(1234);
  assetRow.set_type("garage_materials");

  struct Case {
    const char* what;
    Job job;
    std::string url;
    int32_t version, crc, assetId;
    std::optional<std::string> type;
    bool reportProgress;
  };
  // Passes its arguments on unchanged, so the type of the first one picks the constructor under
  // test.
  const auto make = [](auto&&... args) { return std::make_shared<AssetToDownload>(args...); };
  // The named and catalogue jobs carry a checksum and no asset ID; the four built from car parts
  // have an ID and a checksum of 0. The wheel's file name joins category and ID, 77 and 4001,
  // while the brake and tire are compared with the URL their own part gives.
  const Case cases[] = {
      {"named",
       make(std::string("track_quarter_mile"), 4, 77, std::optional<std::string>("track"), false),
       "https://b.test/4.6/iOS/track_quarter_mile?v=4", 4, 77, 0, "track", false},
      {"catalogue", make(UnityAsset(assetRow), true), "https://b.test/4.6/iOS/garage_materials?v=9",
       9, 1234, 0, "garage_materials", true},
      {"car", make(definition), "https://b.test/4.6/iOS/car_5?v=2", 2, 0, 5, "car", true},
      {"brake", make(CarSpritePart(std::make_shared<CarPart>(brakeRow), true)),
       CarSpritePart(std::make_shared<CarPart>(brakeRow), true).URL(), 6, 0, 1003, "brake", true},
      {"wheel", make(CarSpriteWheel(std::make_shared<Wheel>(wheelRow), 18, 5, false)),
       "https://b.test/4.6/iOS/77_4001?v=3", 3, 0, 4001, "wheel", false},
      {"tire", make(CarSpriteTire(std::make_shared<Tire>(tireRow), true)),
       CarSpriteTire(std::make_shared<Tire>(tireRow), true).URL(), 7, 0, 5001, "tire", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.job->assetUrl(), c.url);
    EXPECT_EQ(c.job->version, c.version);
    EXPECT_EQ(c.job->crc, c.crc);
    EXPECT_EQ(c.job->assetId, c.assetId);
    EXPECT_EQ(c.job->assetType, c.type);
    EXPECT_EQ(c.job->reportProgress, c.reportProgress);
    EXPECT_EQ(c.job->maxAttempts, 3);
    EXPECT_FLOAT_EQ(c.job->progressTimer, 0.25f);
    // Joined with || so that one line covers the three flags and the attempt count, which must be
    // 0.
    EXPECT_FALSE(c.job->priority || c.job->started || c.job->loaded || c.job->attempts);
  }
  EXPECT_TRUE(cases[1].job->IsMaterials());
  EXPECT_FALSE(cases[1].job->IsCubemap());
  // Confirms an empty error log first, so the single error counted below can only come from the
  // mismatched part.
  EXPECT_TRUE(log.Errors().empty());

  brakeRow.set_part_category_id(20);  // a spoiler handed to the brake constructor
  const auto notBrake = make(CarSpritePart(std::make_shared<CarPart>(brakeRow), true));
  // The job is still built, but without a type, so later questions about its kind answer no
  // instead of failing.
  EXPECT_EQ(notBrake->assetType, std::nullopt);
  EXPECT_FALSE(notBrake->IsMaterials() || notBrake->IsCubemap());
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("category 20"), std::string::npos) << log.Errors()[0];
}

TEST_F(AssetsDownloadJobTest, LowMemoryDevicesLoadTheMarkedBundlesVariant) {
  struct Case {
    bool lowMemory;
    std::string url, expected;
  };
  const Case cases[] = {
      {true, "https://b.test/4.6/iOS/garage_hd.unity3d?v=3",
       "https://b.test/4.6/iOS/garage_hd_lowmem.unity3d?v=3"},
      {true, "http://127.0.0.1:8080/bundles/garage_hd?v=3",
       "http://127.0.0.1:8080/bundles/garage_hd_lowmem?v=3"},
      {true, "http://127.0.0.1:8080/bundles_hd/car_1?v=1",
       "http://127.0.0.1:8080/bundles_hd/car_1_lowmem?v=1"},
      {true, "https://b.test/4.6/iOS/garage.unity3d?v=3",
       "https://b.test/4.6/iOS/garage.unity3d?v=3"},
      {false, "https://b.test/4.6/iOS/garage_hd.unity3d?v=3",
       "https://b.test/4.6/iOS/garage_hd.unity3d?v=3"},
  };
  testsupport::DeviceFlagsOverride device;
  for (const Case& c : cases) {
    device.SetLowMemory(c.lowMemory);
    auto job = Named("x");
    job->SetAssetUrl(c.url);
    EXPECT_EQ(job->assetUrl(), c.expected) << c.url << (c.lowMemory ? " low memory" : "");
    // Records hold the plain URL, so a job has to match it even when it loads the variant.
    EXPECT_TRUE(job->HasUrl(c.url)) << "a record's URL still finds its job";
  }
  device.SetLowMemory(true);
  MiniDataTypes::MiniUnityAsset row;
  row.set_filename("showroom_hd");
  row.set_asset_version(2);
  // The catalogue constructor follows the same rule as `SetAssetUrl`: "showroom_hd" becomes
  // "showroom_hd_lowmem" ahead of the version.
  EXPECT_EQ(AssetToDownload(UnityAsset(row), true).assetUrl(), baseUrl + "showroom_hd_lowmem?v=2");
}

TEST_F(AssetsDownloadJobTest, ASlowFreshTransferPostsOnItsFirstFrameThenEveryQuarterSecond) {
  // The server holds back the response until released, which keeps the transfer open long enough
  // for several progress posts.
  host.Hold(Path("car_1"), "car_1");
  const Job job = Named("car_1", 1, "car");
  job->priority = true;
  job->assetId = 1;
  int downloaded = 0;
  job->onDownloaded = [&] { ++downloaded; };
  engine.RunFrame();
  // Read right before the coroutine starts. No frame passes in between, so a post made in the
  // coroutine's first step carries exactly this time.
  const double started = engine.time();
  manager->StartCoroutine(job->ExecuteLoad(true));
  ASSERT_TRUE(RunUntilRequests(host, 1));
  engine.RunFrames(10);
  EXPECT_FALSE(job->finished) << "held by the server";
  host.Release();
  ASSERT_TRUE(RunUntil([&] { return job->finished; }));

  ASSERT_GE(notifications.progress.size(), 4u);
  EXPECT_DOUBLE_EQ(notifications.progress[0].time, started) << "the first frame posts";
  // With frames of 0.1 s the 0.25 s timer is still short after 0.2 s and runs out at 0.3 s. The
  // gap stays 0.3 throughout, so the 0.05 s overshoot is not carried into the next interval.
  for (size_t i = 1; i < notifications.progress.size(); ++i) {
    EXPECT_NEAR(notifications.progress[i].time - notifications.progress[i - 1].time, 0.3, 1e-6)
        << "every 0.25 s, in 0.1 s frames";
  }
  for (const auto& post : notifications.progress) {
    EXPECT_EQ(post.status.url, job->assetUrl());
    EXPECT_EQ(post.status.assetType, "car");
    EXPECT_EQ(post.status.assetId, 1);
    EXPECT_TRUE(post.status.priority);
    EXPECT_GE(post.status.progress, 0.0);
    EXPECT_LE(post.status.progress, 1.0);
  }
  EXPECT_TRUE(job->loaded);
  // The counter records failed attempts, so a first success leaves it at 0.
  EXPECT_EQ(job->attempts, 0);
  EXPECT_EQ(downloaded, 1);
  EXPECT_EQ(bridge.available, std::vector<std::string>{job->assetUrl()});
  EXPECT_TRUE(Caching::IsVersionCached(job->assetUrl(), 1));
  ASSERT_TRUE(job->download->assetBundle());
  EXPECT_TRUE(job->download->assetBundle()->unloaded()) << "a background load only fills the cache";
  // The lock must be free again once the job is finished, or the next loader of this URL would
  // wait forever.
  EXPECT_FALSE(manager->IsAssetLocked(job->assetUrl()));
}

TEST_F(AssetsDownloadJobTest, ACachedBundleLoadsWithoutProgressOrOnDownloaded) {
  host.Serve(Path("car_1"), "car_1");
  // Fills the cache beforehand with one real request, which is the single one counted below.
  Precache("car_1");
  const Job job = Named("car_1");
  int downloaded = 0;
  job->onDownloaded = [&] { ++downloaded; };
  Execute(job, false);
  EXPECT_TRUE(job->loaded);
  EXPECT_FALSE(job->reportProgress);
  EXPECT_TRUE(notifications.progress.empty());
  EXPECT_EQ(downloaded, 0);
  EXPECT_EQ(host.RequestsFor(Path("car_1")), 1u) << "only the precaching request";
  // A cached bundle is still announced as available, although nothing was downloaded and
  // `onDownloaded` stays silent.
  EXPECT_EQ(bridge.available, std::vector<std::string>{job->assetUrl()});
  ASSERT_TRUE(job->download->assetBundle());
  EXPECT_FALSE(job->download->assetBundle()->unloaded()) << "kept open without unloadWhenDone";
}

TEST_F(AssetsDownloadJobTest, EveryKindOfFailedTransferIsAnAttemptWithTheUrlLogged) {
  host.Set(Path("missing"), BundleHost::Mode::Status, "", 404);
  host.Set(Path("broken"), BundleHost::Mode::Status, "", 500);
  host.Set(Path("cut"), BundleHost::Mode::Truncated, SampleBundle("car_1"));
  std::string refused;
  {
    // The server lives just for this block. Its port is closed afterwards, so the URL kept from it
    // refuses connections.
    testsupport::HttpServer closed;
    refused = closed.Url("/bundles/refused?v=1");
  }
  struct Case {
    const char* what;
    Job job;
  };
  std::vector<Case> cases = {{"404", Named("missing")},
                             {"500", Named("broken")},
                             {"truncated", Named("cut")},
                             {"refused", Named("refused")}};
  cases[3].job->SetAssetUrl(refused);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t errorsBefore = log.Errors().size();
    // The job is not given up by `ExecuteLoad` itself: each call makes one attempt and adds one to
    // the count, and repeating is left to the caller.
    for (int attempt = 1; attempt <= 3; ++attempt) {
      Execute(c.job);
      EXPECT_FALSE(c.job->loaded);
      EXPECT_EQ(c.job->attempts, attempt);
    }
    const auto errors = log.Errors();
    // Three attempts, three errors: a failure is logged exactly once, whatever its kind.
    ASSERT_EQ(errors.size(), errorsBefore + 3);
    EXPECT_NE(errors.back().find(c.job->assetUrl()), std::string::npos) << errors.back();
    EXPECT_FALSE(manager->IsAssetLocked(c.job->assetUrl()));
    EXPECT_FALSE(Caching::IsVersionCached(c.job->assetUrl(), 1));
  }
  EXPECT_TRUE(bridge.available.empty());

  const Job empty = Named("x");
  // A job without a URL must count as not cached.
  empty->SetAssetUrl("");
  EXPECT_FALSE(manager->IsAssetInCache(*empty));
}

TEST_F(AssetsDownloadJobTest, ASecondLoaderOfAUrlTransfersOnlyAfterTheFirstReleasesIt) {
  host.Serve(Path("car_1"), "car_1");
  const Job job = Named("car_1");
  // A free lock is granted in the coroutine's first step, so the check that follows needs no frame
  // in between.
  manager->StartCoroutine(manager->RequestAssetLock(job->assetUrl(), "first loader"));
  ASSERT_TRUE(manager->IsAssetLocked(job->assetUrl()));
  manager->StartCoroutine(job->ExecuteLoad(true));
  engine.RunFrames(20);
  // The job counts as started while it is still waiting for the lock, so `started` does not mean
  // that a transfer is under way.
  EXPECT_TRUE(job->started);
  EXPECT_FALSE(job->finished);
  EXPECT_EQ(host.Requests(), 0u);
  // Released under the same URL and owner name it was requested with; the waiting job then goes on
  // by itself.
  manager->ReleaseAssetLock(job->assetUrl(), "first loader");
  ASSERT_TRUE(RunUntil([&] { return job->finished; }));
  EXPECT_TRUE(job->loaded);
  EXPECT_EQ(host.Requests(), 1u);

  // An opened bundle holds the lock until it is closed.
  manager->StartCoroutine(job->LoadAssetBundle());
  ASSERT_TRUE(RunUntil([&] { return job->bundleLoaded; }));
  EXPECT_TRUE(manager->IsAssetLocked(job->assetUrl()));
  const Job second = Named("car_1");
  manager->StartCoroutine(second->ExecuteLoad(true));
  engine.RunFrames(5);
  EXPECT_FALSE(second->finished);
  const int64_t unloadsBefore = Resources::unloadUnusedAssetsCount();
  job->UnloadAssetBundle(true);
  // Closing with true runs one pass over unused assets, which is counted against the value read
  // just before.
  EXPECT_EQ(Resources::unloadUnusedAssetsCount(), unloadsBefore + 1);
  EXPECT_TRUE(job->download->assetBundle()->unloaded());
  // `UnloadAssetBundle` also gives back the lock, and that is what lets the second loader
  // continue.
  ASSERT_TRUE(RunUntil([&] { return second->finished; }));
  EXPECT_TRUE(second->loaded);
  EXPECT_EQ(host.Requests(), 1u) << "the second loader found the cache filled";
}

TEST_F(AssetsDownloadJobTest, OpeningADamagedOrUnloadedBundleKeepsTheLockUntilClosed) {
  host.Serve(Path("car_1"), "car_1");
  const Job job = Named("car_1");
  Execute(job);
  // Overwrites the cache entry for this URL and version. The temporary stream closes at the end of
  // the statement, so the damaged content is on disk before the bundle is opened.
  std::ofstream(Caching::Folder() / Caching::EntryName(job->assetUrl(), 1), std::ios::trunc)
      << "not a zip";
  manager->StartCoroutine(job->LoadAssetBundle());
  engine.RunFrames(2);
  EXPECT_FALSE(job->bundleLoaded);
  ASSERT_FALSE(log.Warnings().empty());
  EXPECT_NE(log.Warnings().back().find(job->assetUrl()), std::string::npos)
      << log.Warnings().back();
  // A failed opening keeps the lock, so whoever calls `LoadAssetBundle` must call
  // `UnloadAssetBundle` even when `bundleLoaded` is false.
  EXPECT_TRUE(manager->IsAssetLocked(job->assetUrl()));
  job->UnloadAssetBundle(false);
  EXPECT_FALSE(manager->IsAssetLocked(job->assetUrl()));

  // This job never ran `ExecuteLoad`, so it has no download to open, although the cache has an
  // entry for its URL.
  const Job notLoaded = Named("car_1");
  manager->StartCoroutine(notLoaded->LoadAssetBundle());
  EXPECT_FALSE(notLoaded->bundleLoaded);
  EXPECT_EQ(notLoaded->download, nullptr) << "nothing opened for a job that has not loaded";
  EXPECT_TRUE(manager->IsAssetLocked(notLoaded->assetUrl()));
  // Closing has to cope with a missing download and still give back the lock that
  // `LoadAssetBundle` took.
  notLoaded->UnloadAssetBundle(false);
  EXPECT_FALSE(manager->IsAssetLocked(notLoaded->assetUrl()));
}

}  // namespace
