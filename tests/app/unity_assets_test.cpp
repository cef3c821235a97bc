// The engine bridge's downloads against a real asset manager, cache and catalogue: start-up
// filing, counting and queueing with served, cached and missing bundles; the background stream's
// order, its low-end skip and its de-duplication in the last two steps only; the bundles moved
// to the front for a track or a racer's car; a racer's car judged cached.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "app/unity/unity_bridge_slots.h"
#include "engine/caching.h"
#include "foundation/device_targeting_util.h"
#include "model/car.h"
#include "scene/tracks/race_track.h"
#include "staticdata/static_data_manager.h"
#include "tests/app/unity_assets_fixture.h"
#include "tests/support/device_flags_override.h"

namespace unityqueue {
namespace {

using storefixture::WriteStore;

// Five of the six rows belong to start-up; background_only has its last flag set and is left out.
// With garage_environment_a already cached, counting gives 5 - 1 = 4.
TEST_F(UnityAssetsTest, StartUpBundlesAreFiledCountedAndDownloaded) {
  WriteStore(std::vector<MiniDataTypes::MiniUnityAsset>{
      AssetRow(1, "garage_environment_a", "environment", false),
      AssetRow(2, "garage_cubemap", "cubemap", false),
      AssetRow(3, "track_NoCity", "environment", false),
      AssetRow(4, "missing_bundle", "environment", false),
      AssetRow(5, "background_only", "environment", true),
      AssetRow(6, "cut_bundle", "environment", false)});
  LoadCatalogue();
  host.Serve(Path("garage_environment_a"), "garage_environment");
  host.Serve(Path("garage_cubemap"), "garage_cubemap");
  host.Serve(Path("track_NoCity"), "race_track");
  // missing_bundle answers 404; cut_bundle sends half of its bytes.
  host.Set(Path("cut_bundle"), assetstest::BundleHost::Mode::Truncated,
           assetstest::SampleBundle("race_track"));
  // Stored before the first count, so that exactly one start-up row is found in the cache. The
  // host serves the same path too, so a needless download would succeed and show up in the request
  // count at the end.
  ASSERT_EQ(Caching::Store(Url("garage_environment_a"), 1,
                           assetstest::SampleBundle("garage_environment")),
            "");

  EXPECT_EQ(manager.LoadUnityRequiredGameStartAssets(false, nullptr), 4);
  EXPECT_EQ(host.Requests(), 0u) << "counting downloads nothing";
  ASSERT_NE(manager.assetGarage, nullptr);
  EXPECT_EQ(manager.assetGarage->Filename(), "garage_environment_a");
  // The key is checked with count first, because operator[] on a map inserts an entry for a
  // missing key and the next line would then dereference an empty pointer.
  ASSERT_EQ(manager.assetCubeMaps.count("garage"), 1u);
  EXPECT_EQ(manager.assetCubeMaps["garage"]->Filename(), "garage_cubemap");
  ASSERT_NE(manager.trackLosAngeles, nullptr);
  EXPECT_EQ(AssetName(manager.trackLosAngeles->track()), "track_NoCity");

  int downloaded = 0;
  // The downloading call returns 5 where counting returned 4: the cached bundle is part of this
  // number although no job is made for it.
  EXPECT_EQ(manager.LoadUnityRequiredGameStartAssets(true, [&] { ++downloaded; }), 5);
  // The cached bundle is known at once and not queued.
  EXPECT_TRUE(manager.downloadedAssetURLs().contains(Url("garage_environment_a")));
  // Jobs stand in the order of the catalogue rows.
  EXPECT_EQ(Jobs(), (std::vector<std::string>{"garage_cubemap", "track_NoCity", "missing_bundle",
                                              "cut_bundle"}));
  // Failed jobs must end as well, or the runner would stay active and this wait would run out.
  ASSERT_TRUE(RunUntil([&] { return !AssetManager::prepRunnerActive(); }));
  // Four jobs ran, but the callback fires only for the two bundles that arrived whole; the 404 and
  // the cut transfer do not raise the number.
  EXPECT_EQ(downloaded, 2);
  EXPECT_TRUE(manager.downloadedAssetURLs().contains(Url("garage_cubemap")));
  EXPECT_TRUE(manager.downloadedAssetURLs().contains(Url("track_NoCity")));
  EXPECT_FALSE(manager.downloadedAssetURLs().contains(Url("missing_bundle")));
  EXPECT_FALSE(manager.downloadedAssetURLs().contains(Url("cut_bundle")));
  EXPECT_EQ(host.RequestsFor(Path("garage_environment_a")), 0u);

  // Counted again, only the two that failed are missing.
  EXPECT_EQ(manager.LoadUnityRequiredGameStartAssets(false, nullptr), 2);
}

// A caller that waits for as many callbacks as the returned number would wait forever if bundles
// were counted that nothing can download. The result is therefore 0 in download mode, while the
// counting mode still gives 2.
TEST_F(UnityAssetsTest, StartUpLoadWithoutAnAssetManagerHasNothingToWaitFor) {
  WriteStore(std::vector<MiniDataTypes::MiniUnityAsset>{
      AssetRow(1, "garage_environment_a", "environment", false),
      AssetRow(2, "garage_cubemap", "cubemap", false)});
  LoadCatalogue();
  // DestroyImmediate removes the object within this call, so Instance() is already null below. The
  // fixture's own pointer is cleared by hand because it would otherwise point to a destroyed
  // component.
  GameObject::DestroyImmediate(assets->gameObject());
  assets = nullptr;
  ASSERT_EQ(AssetManager::Instance(), nullptr);
  // No download could ever be reported, so none is counted.
  EXPECT_EQ(manager.LoadUnityRequiredGameStartAssets(true, [] { FAIL() << "nothing downloads"; }),
            0);
  bool logged = false;
  // The whole message must match, but other errors in the log do not disturb the check, since the
  // results are joined with or.
  for (const std::string& error : logCapture.Errors()) {
    logged |= error == "UnityCommManager.LoadUnityRequiredGameStartAssets without an asset manager";
  }
  EXPECT_TRUE(logged);
  // Counting alone needs no asset manager.
  EXPECT_EQ(manager.LoadUnityRequiredGameStartAssets(false, nullptr), 2);
}

// All ten rows are counted, whether or not a name finds a place. Near misses come after the good
// names, so a rule that matched too much would replace the expected bundle with a later one.
TEST_F(UnityAssetsTest, StartUpFilingByNameRules) {
  WriteStore(std::vector<MiniDataTypes::MiniUnityAsset>{
      AssetRow(1, "garage_environment_old", "environment", false),
      AssetRow(2, "showroom_environment_b", "environment", false),
      AssetRow(3, "friendgarage_environment", "environment", false),
      AssetRow(4, "race_cubemap", "cubemap", false),
      AssetRow(5, "showroom_cubemap", "cubemap", false),
      AssetRow(6, "track_NoCity_open", "environment", false),
      AssetRow(7, "garage_environment_new", "environment", false),
      AssetRow(8, "the_garage_environment", "environment", false),
      AssetRow(9, "friendgarage_environment_x", "environment", false),
      AssetRow(10, "RACE_CUBEMAP", "cubemap", false)});
  LoadCatalogue();
  // Counting files the bundles as queueing does; nothing is cached.
  EXPECT_EQ(manager.LoadUnityRequiredGameStartAssets(false, nullptr), 10);
  // Row 8, the_garage_environment, comes later still and does not replace this one: the name has
  // to begin with garage_environment, not just contain it.
  EXPECT_EQ(AssetName(manager.assetGarage), "garage_environment_new");  // the later one replaces
  EXPECT_EQ(AssetName(manager.assetShowroom), "showroom_environment_b");
  // The friend's garage takes the exact name only; friendgarage_environment_x in row 9 would
  // otherwise have replaced it.
  EXPECT_EQ(AssetName(manager.assetViewFriendGarage), "friendgarage_environment");
  // race_cubemap is filed under the key debugrace, not under race. The upper-case RACE_CUBEMAP of
  // row 10 does not match and leaves this entry alone.
  EXPECT_EQ(AssetName(manager.assetCubeMaps["debugrace"]), "race_cubemap");
  EXPECT_EQ(AssetName(manager.assetCubeMaps["showroom"]), "showroom_cubemap");
  // Asked after the two lookups, which would themselves add missing keys; a size of 2 shows that
  // no row was filed under a third key.
  EXPECT_EQ(manager.assetCubeMaps.size(), 2u);
  // The _open ending picks the open slot of the city's track object, and the plain track slot
  // stays empty.
  EXPECT_EQ(AssetName(manager.trackLosAngeles->open()), "track_NoCity_open");
  EXPECT_EQ(manager.trackLosAngeles->track(), nullptr);
}

// The background stream's catalogue: environment bundles of two cities, the mystery box and
// one more; cars of classes 4, 3, 1 and 7 (7 is not streamed); stage-0 wheels shared by cars 40
// and 41, one of car 30, and two wheels no car has at stage 0.
class BackgroundStreamTest : public UnityAssetsTest {
 protected:
  // All tables are written before LoadCatalogue reads them, so each test body starts with the full
  // catalogue.
  void SetUp() override {
    WriteStore(std::vector<MiniDataTypes::MiniUnityAsset>{
        AssetRow(1, "track_Downtown", "environment", true),
        AssetRow(2, "track_Downtown_extra", "environment", true),
        AssetRow(3, "track_Harbor_open", "environment", true),
        AssetRow(4, "mystery_box_a", "mysterybox", true), AssetRow(5, "other_bundle", "misc", true),
        AssetRow(6, "garage_environment_a", "environment", false)});
    // The arguments after the id are class, version and CRC: car 40 is of class 4, version 3, CRC
    // 77. The version matters later, as it is part of the car's download URL.
    WriteStore(std::vector<MiniDataTypes::MiniCar>{CarRow(10, 1), CarRow(40, 4, 3, 77),
                                                   CarRow(41, 4), CarRow(30, 3), CarRow(70, 7)});
    // The second argument is the stage. Wheel 5000 has stage 1, so car 10 does not bring it along;
    // wheel 6000 is tied to no car at all.
    WriteStore(std::vector<MiniDataTypes::MiniWheel>{WheelRow(4001, 0), WheelRow(4002, 0, 77, 2),
                                                     WheelRow(5000, 1), WheelRow(6000, 0)});
    WriteStore(std::vector<MiniDataTypes::MiniWheelToCar>{
        WheelToCarRow(4001, 40), WheelToCarRow(4001, 41), WheelToCarRow(4002, 30),
        WheelToCarRow(5000, 10)});
    LoadCatalogue();
  }
  // The running job's transfer (the host answers 404) ends before the engine goes.
  void TearDown() override {
    // The slots are emptied so that the lambdas of one test cannot be called in the next.
    UnityBridge().DriversChallengeCarID = nullptr;
    UnityBridge().AllCarsForRoundsUncollected = nullptr;
    // The order matters: the waiting jobs are purged before the pause is lifted, so that only the
    // transfer already running is left to finish and no new one starts.
    assets->ExternPurgePrepAssetQueue();
    assets->PauseDownloading(false);
    EXPECT_TRUE(RunUntil([] { return !AssetManager::prepRunnerActive(); }));
  }
};

// The stream goes from bundles to the challenge car, the round cars, the remaining cars by class
// and last the remaining wheels. Only those last two steps look at what is already queued: car 30
// of class 3 is not queued again, while the rounds repeat car 41.
TEST_F(BackgroundStreamTest, OrderFilingAndDeDuplicationInTheLastStepsOnly) {
  UnityBridge().DriversChallengeCarID = [] { return std::optional<int32_t>(30); };
  UnityBridge().AllCarsForRoundsUncollected = [] {
    // The same car is returned twice on purpose, to show that the rounds step queues it and its
    // wheel once per entry.
    auto car = StaticDataManager::SharedInstance().CarByCarID(41);
    return std::vector<std::shared_ptr<Car>>{car, car};
  };
  manager.LoadUnityBackgroundStreamAssets();
  EXPECT_EQ(Jobs(), (std::vector<std::string>{
                        "track_Downtown", "track_Downtown_extra", "track_Harbor_open",
                        "mystery_box_a", "other_bundle", "car_30", "77_4002",  // drivers' challenge
                        "car_41", "77_4001", "car_41", "77_4001",  // rounds, queued again
                        "car_40",                                  // class 4: 41 and 4001 known
                        "car_10",                                  // class 1: no stage-0 wheel
                        "77_5000", "77_6000"}));                   // wheels not queued yet
  // The indexes below follow the list above: 0 is track_Downtown, 6 the challenge car's wheel
  // 77_4002, 11 car_40 and 13 the late wheel 77_5000.
  const auto jobs = JobList();
  // A car: its version, CRC, kind and id, no progress; wheels of the rounds without progress,
  // the later wheels with it.
  const auto& car40 = *jobs[11];
  EXPECT_EQ(car40.version, 3);
  EXPECT_EQ(car40.crc, 77);
  EXPECT_EQ(car40.assetType, std::optional<std::string>("car"));
  EXPECT_EQ(car40.assetId, 40);
  EXPECT_FALSE(car40.reportProgress);
  EXPECT_FALSE(jobs[6]->reportProgress);
  EXPECT_EQ(jobs[6]->version, 2);
  EXPECT_EQ(jobs[6]->assetType, std::nullopt);
  EXPECT_TRUE(jobs[13]->reportProgress);
  EXPECT_TRUE(jobs[0]->reportProgress);

  // Bundles named Downtown are filed under trackTokyo and those named Harbor under trackSydney. No
  // London bundle is in the catalogue, so trackLondon is not created.
  ASSERT_NE(manager.trackTokyo, nullptr);
  EXPECT_EQ(AssetName(manager.trackTokyo->track()), "track_Downtown");
  EXPECT_EQ(AssetName(manager.trackTokyo->extra()), "track_Downtown_extra");
  ASSERT_NE(manager.trackSydney, nullptr);
  EXPECT_EQ(AssetName(manager.trackSydney->open()), "track_Harbor_open");
  EXPECT_EQ(manager.trackLondon, nullptr);
  EXPECT_EQ(AssetName(manager.assetMysteryBox), "mystery_box_a");
  EXPECT_TRUE(manager.backgroundStreamStarted);

  // Once per run.
  assets->ExternPurgePrepAssetQueue();
  // The queue was purged just before, so a job found now could only come from this second call.
  manager.LoadUnityBackgroundStreamAssets();
  EXPECT_TRUE(AssetManager::prepQueue().empty());
}

TEST_F(BackgroundStreamTest, LowEndDevicesSkipTheExtrasAndAnUnknownChallengeCarIsSkipped) {
  testsupport::DeviceFlagsOverride device;
  device.SetLowCPU(true);
  // No car 999 is in the catalogue; the stream must go on past it rather than stop.
  UnityBridge().DriversChallengeCarID = [] { return std::optional<int32_t>(999); };
  manager.LoadUnityBackgroundStreamAssets();
  const auto jobs = Jobs();
  // The extra bundle is neither queued nor filed on a low-end device. The later jobs move up by
  // one, which puts other_bundle at index 3 instead of 4.
  EXPECT_EQ(std::count(jobs.begin(), jobs.end(), "track_Downtown_extra"), 0);
  EXPECT_EQ(manager.trackTokyo->extra(), nullptr);
  ASSERT_GE(jobs.size(), 5u);
  EXPECT_EQ(jobs[3], "other_bundle");
  EXPECT_EQ(jobs[4], "car_40") << "no challenge car, no round cars";
}

// The conditions are tried one at a time: no filed track, track filed, background stream done,
// scene objects in place, and a city number without a track.
TEST_F(BackgroundStreamTest, ATrackIsMovedToTheFrontOnlyWhenItsSceneIsNotInPlace) {
  manager.CurrentTrackCity = 2;
  manager.PrioritizeTrackDownload();
  EXPECT_TRUE(Jobs().empty()) << "no track filed for the city: nothing to do";

  manager.LoadUnityBackgroundStreamAssets();
  // Purged and then paused, so that the jobs put in by the next call stay in the queue to be read.
  assets->ExternPurgePrepAssetQueue();
  assets->PauseDownloading(true);
  manager.PrioritizeTrackDownload();
  // Every environment bundle of the city, each put first.
  auto jobs = Jobs();
  ASSERT_GE(jobs.size(), 2u);
  // Each bundle is put at the front in turn: track_Downtown first, then track_Downtown_extra ahead
  // of it, hence the reversed order. Only the last two entries are compared, so a job listed
  // before them does no harm.
  EXPECT_EQ(std::vector<std::string>(jobs.end() - 2, jobs.end()),
            (std::vector<std::string>{"track_Downtown_extra", "track_Downtown"}));

  // Background stream done: nothing.
  assets->ExternPurgePrepAssetQueue();
  SessionDataManager::SharedInstance().UnityBackgroundDownloaderComplete = true;
  manager.PrioritizeTrackDownload();
  EXPECT_TRUE(AssetManager::prepQueue().empty());
  // Put back at once, since the flag alone stops the call and the trailer check below would then
  // pass without testing anything.
  SessionDataManager::SharedInstance().UnityBackgroundDownloaderComplete = false;

  // Scene objects in place: nothing.
  GameObject* trailer = GameObject::Create("Trailer");
  // A trailer set on the filed track is enough to count its scene as in place.
  manager.trackTokyo->SetCarTrailer(trailer->transform());
  manager.PrioritizeTrackDownload();
  EXPECT_TRUE(AssetManager::prepQueue().empty());

  for (int city : {-1, 6}) {
    manager.CurrentTrackCity = city;
    manager.PrioritizeTrackDownload();
    EXPECT_TRUE(AssetManager::prepQueue().empty()) << city;
  }
}

// With parts false, UserCarParts stays unset, which is not the same as the empty list that emplace
// creates: only the latter counts as a usable car.
std::shared_ptr<SSUserCar> Racer(int32_t carId, int32_t wheelId, bool parts = true) {
  auto car = std::make_shared<SSUserCar>();
  car->CarID = carId;
  car->WheelID = wheelId;
  if (parts) car->UserCarParts.emplace();
  return car;
}

TEST_F(BackgroundStreamTest, ARacersCarAndWheelAreMovedToTheFrontUnlessCached) {
  assets->PauseDownloading(true);
  // The car goes ahead of its wheel. The wheel bundle asked for here is 25_4001, where the
  // background stream queues 77_4001 for the same wheel.
  manager.PrioritizeSSUserCarDownload(Racer(40, 4001));
  EXPECT_EQ(Jobs(), (std::vector<std::string>{"car_40", "25_4001"}));

  assets->ExternPurgePrepAssetQueue();
  // The URL must carry version 3, the version of car 40, to count as that car's bundle. The wheel
  // is still queued, so car and wheel are judged separately.
  manager.UIMIndividualAssetDownloadSuccess(baseUrl + "car_40?v=3");
  manager.PrioritizeSSUserCarDownload(Racer(40, 4001));
  EXPECT_EQ(Jobs(), (std::vector<std::string>{"25_4001"}));

  assets->ExternPurgePrepAssetQueue();
  // A car without a parts list, no car, and a car whose ids are both unknown each leave the queue
  // empty.
  manager.PrioritizeSSUserCarDownload(Racer(40, 4001, false));
  manager.PrioritizeSSUserCarDownload(nullptr);
  manager.PrioritizeSSUserCarDownload(Racer(999, 9999));
  EXPECT_TRUE(AssetManager::prepQueue().empty());
}

TEST_F(BackgroundStreamTest, ARacersCarIsCachedWhenItsWheelAndCarAreKnownDownloaded) {
  const std::string wheelUrl = baseUrl + "77_4001?v=1";
  const std::string carUrl = baseUrl + "car_40?v=3";
  // The set of cached URLs only grows, so the rows add to it in turn.
  const struct {
    const char* why;
    std::string add;
    int32_t car, wheel;
    bool cached;
  } rows[] = {
      {"unknown wheel", "", 40, 9999, false},
      {"wheel not downloaded", carUrl, 40, 4001, false},
      {"both downloaded", wheelUrl, 40, 4001, true},
      {"car not downloaded", "", 41, 4001, false},
      {"unknown car, wheel downloaded", "", 999, 4001, true},
  };
  for (const auto& row : rows) {
    manager.UIMIndividualAssetDownloadSuccess(row.add);
    EXPECT_EQ(manager.IsSSUserCarInUnityCache(Racer(row.car, row.wheel)), row.cached) << row.why;
    // The second argument makes no difference to the result in these rows.
    EXPECT_EQ(manager.IsSSUserCarInUnityCache(Racer(row.car, row.wheel), true), row.cached)
        << row.why;
  }
  EXPECT_FALSE(manager.IsSSUserCarInUnityCache(nullptr));
  SessionDataManager::SharedInstance().UnityBackgroundDownloaderComplete = true;
  // Once the background download is complete, the answer is true without a look at the URLs: car
  // 41 was never reported and wheel 9999 does not exist.
  EXPECT_TRUE(manager.IsSSUserCarInUnityCache(Racer(41, 9999)));
  SessionDataManager::SharedInstance().UnityBackgroundDownloaderComplete = false;
}

TEST_F(UnityAssetsTest, EmbeddedAssetsArePlainFilesOfTheDataFolder) {
  const auto path = dataFolder / "car_3.unity3d";
  // The temporary stream is closed at the end of this statement, so the file is on disk before it
  // is looked up.
  std::ofstream(path) << "bundle";
  EXPECT_EQ(UnityCommManager::CarAssetLocalURL("car_3.unity3d", 1), path.string());
  EXPECT_EQ(UnityCommManager::CarAssetLocalURL("car_4.unity3d", 1), "");
  // An empty name and names with a folder part give an empty path; the first one is refused even
  // though it ends in the name of a file that exists.
  for (const char* name : {"../car_3.unity3d", "/etc/passwd", "", "a/car_3.unity3d"}) {
    EXPECT_EQ(UnityCommManager::CarAssetLocalURL(name, 1), "") << name;
  }
}

}  // namespace
}  // namespace unityqueue
