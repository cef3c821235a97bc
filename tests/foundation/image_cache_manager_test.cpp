/*
 * Checks the image cache from request to callback against a real loopback HTTP server, a temporary
 * data folder and a running engine. A test sends requests through Get, runs frames until its
 * waiters have been called, then looks at the textures, the in-memory table, the saved files and
 * the number of downloads. Saving happens in the background, so tests that look at files first
 * call SettleDisk. The cache is one instance for the whole process, which is why SetUp disposes of
 * it before each case.
 */
#include "foundation/image_cache_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "foundation/notification_center.h"
#include "tests/support/frame_pacing.h"
#include "tests/support/http_server.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_images.h"

namespace {

namespace fs = std::filesystem;
using Manager = ImageCacheManager;
using testsupport::HttpServer;

// One waiting caller: what it was handed, in the order callers were called.
struct Waiter {
  explicit Waiter(std::string waiterName = "") : name(std::move(waiterName)) {}
  // The delegate captures this, so a copied Waiter would share a callback that still writes into
  // the original.
  Waiter(const Waiter&) = delete;
  Waiter& operator=(const Waiter&) = delete;

  // Stays null until Get points it at the fixture's list, which records the order across several
  // waiters.
  std::vector<std::string>* calls = nullptr;
  std::string name;
  int calledCount = 0;
  // Shared ownership keeps the picture usable here after the cache has dropped its entry.
  std::shared_ptr<Texture2D> texture;
  std::string error;
  int32_t version = 0;
  // The Waiter holds the callback by shared pointer, and destroying the Waiter must end the
  // callback too. If the cache kept it alive, a late call would write into a destroyed object.
  Manager::GetImageDoneDelegate delegate =
      std::make_shared<Manager::GetImageDone>([this](Manager::ImageCacheData& entry) {
        ++calledCount;
        texture = entry.texture;
        error = entry.error;
        version = entry.version;
        if (calls) calls->push_back(name);
      });
};

// The range constructor keeps zero bytes, which PNG data contains; building from a C string would
// stop at the first one.
std::string Body(const std::vector<uint8_t>& bytes) {
  return {bytes.begin(), bytes.end()};
}

struct ImageCacheFixture : ::testing::Test {
  // Members are initialised in order, so the temporary folder is in place before the engine is
  // constructed.
  fs::path folder = testsupport::UseTempDataFolder();
  Engine engine;
  HttpServer server;
  // Seconds returned by the engine's UTC clock; tests add to it to make entries grow idle.
  double now = 1'800'000'000.0;
  std::vector<std::string> calls;

  void SetUp() override {
    // The cache lives as long as the process: each case starts with an empty one.
    Manager::Dispose();
    // Frames wait for the loopback server's answers, so that frame limits count no transfer time.
    testsupport::PaceFrames(engine);
    engine.SetUtcNowOverride([this] { return now; });
    server.SetReply({200, Body(testsupport::MakePng(8, 8)), {}});
  }

  Manager& cache() { return Manager::Instance(); }

  // The waiter must outlive the call unless a test means to drop it, since the answer may come
  // many frames later.
  void Get(Waiter& waiter, const std::string& name, int32_t version, int32_t mode,
           const std::string& path = "/image.png") {
    waiter.calls = &calls;
    cache().GetImage(name, version, server.Url(path), waiter.delegate, mode);
  }

  // Frames run until the waiters have been called (the download ends on the network thread).
  void RunUntilCalled(std::initializer_list<const Waiter*> waiters) {
    // A failed ASSERT returns from this helper only, so the test body carries on after a timeout
    // and its own checks still run.
    ASSERT_TRUE(engine.RunUntil([&] {
      for (const Waiter* w : waiters)
        if (w->calledCount == 0) return false;
      return true;
    }));
  }

  // Background saves done.
  void SettleDisk() { engine.workers().WaitIdle(); }
};

// Both requests are made before any frame runs, so the second finds the first one's download still
// pending and joins it.
TEST_F(ImageCacheFixture, TwoRequestsShareOneDownloadAndTheLatestIsCalledFirst) {
  Waiter first{"first"};
  Waiter second{"second"};
  Get(first, "cars/a", 1, Manager::MemoryAndDisk);
  Get(second, "cars/a", 1, Manager::MemoryAndDisk);
  RunUntilCalled({&first, &second});

  EXPECT_EQ(server.requestCount(), 1u);
  EXPECT_EQ(calls, (std::vector<std::string>{"second", "first"}));
  ASSERT_NE(first.texture, nullptr);
  EXPECT_EQ(first.texture, second.texture);
  EXPECT_EQ(first.texture->width(), 8);
  // The texture's name joins the image name and version in the same form as a saved file's name.
  EXPECT_EQ(first.texture->name, "cars/a_v1");
  EXPECT_EQ(first.calledCount, 1);

  // Held now: answered before GetImage returns, with no new download.
  Waiter third{"third"};
  Get(third, "cars/a", 1, Manager::MemoryAndDisk);
  EXPECT_EQ(third.calledCount, 1);
  EXPECT_EQ(third.texture, first.texture);
  EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(ImageCacheFixture, CacheModesDecideTableAndDisk) {
  // Each mode gets its own image name, so one mode's result cannot hide another's.
  Waiter memoryOnly, both, dontKeep;
  Get(memoryOnly, "friends/1", 1, Manager::MemoryOnly);
  Get(both, "cars/2", 1, Manager::MemoryAndDisk);
  Get(dontKeep, "splash/3", 1, Manager::DontKeep);
  RunUntilCalled({&memoryOnly, &both, &dontKeep});
  SettleDisk();

  EXPECT_FALSE(fs::exists(folder / "friends"));
  EXPECT_NE(cache().Entry("friends/1"), nullptr);
  EXPECT_TRUE(fs::is_regular_file(folder / "cars/2_v1"));
  EXPECT_NE(cache().Entry("cars/2"), nullptr);
  EXPECT_TRUE(fs::is_regular_file(folder / "splash/3_v1"));
  EXPECT_EQ(cache().Entry("splash/3"), nullptr);

  // The saved copy is found on disk and entered in the table, whatever the mode.
  Waiter again;
  Get(again, "splash/3", 1, Manager::DontKeep);
  RunUntilCalled({&again});
  // The three first requests made one download each; the fourth adds none because its bytes come
  // from disk.
  EXPECT_EQ(server.requestCount(), 3u);
  ASSERT_NE(again.texture, nullptr);
  EXPECT_EQ(again.texture->width(), 8);
  EXPECT_NE(cache().Entry("splash/3"), nullptr);
  // The saved bytes are the downloaded ones.
  std::ifstream saved(folder / "cars/2_v1", std::ios::binary);
  // Stream buffer iterators read raw bytes without skipping whitespace. The extra parentheses keep
  // the line from being parsed as a function declaration.
  const std::string savedBody((std::istreambuf_iterator<char>(saved)), {});
  EXPECT_EQ(savedBody, Body(testsupport::MakePng(8, 8)));
}

TEST_F(ImageCacheFixture, NewerVersionsAreServedForOlderAndRefetchedInPlace) {
  Waiter v5;
  Get(v5, "cars/b", 5, Manager::MemoryOnly);
  RunUntilCalled({&v5});

  Waiter v3;
  // Version 3 is older than the held version 5, so the held picture answers at once and reports
  // version 5.
  Get(v3, "cars/b", 3, Manager::MemoryOnly);
  EXPECT_EQ(v3.calledCount, 1);
  EXPECT_EQ(v3.version, 5);
  EXPECT_EQ(server.requestCount(), 1u);

  // A different size makes the new picture distinguishable from the old one.
  server.SetReply({200, Body(testsupport::MakePng(16, 16)), {}});
  Waiter v6{"v6"}, v4{"v4"};
  // Kept to show later that the refetch updates this same entry and does not put another in its
  // place.
  const auto entry = cache().Entry("cars/b");
  Get(v6, "cars/b", 6, Manager::MemoryOnly);
  // Version 5 would satisfy this request, but with a refetch under way the caller waits and
  // receives version 6.
  Get(v4, "cars/b", 4, Manager::MemoryOnly);  // waits on the refetch
  EXPECT_EQ(v4.calledCount, 0);
  RunUntilCalled({&v6, &v4});
  EXPECT_EQ(server.requestCount(), 2u);
  EXPECT_EQ(cache().Entry("cars/b"), entry);
  EXPECT_EQ(v4.version, 6);
  EXPECT_EQ(v4.texture->width(), 16);
  // 16 × 16 × 32 / 1024 = 8. The old picture's 2 must have been taken off, or the total would be
  // 10.
  EXPECT_EQ(cache().TotalSize(), 16 * 16 * 32 / 1024);
}

TEST_F(ImageCacheFixture, AQuarterMegapixelImageReachesTheLimitAndPurgesIdleEntries) {
  Waiter small;
  Get(small, "icons/small", 1, Manager::MemoryOnly);
  RunUntilCalled({&small});
  EXPECT_EQ(cache().TotalSize(), 2);  // 8 × 8 × 32 / 1024

  // Moves the clock so that, when the big image arrives, the small entry has been idle for 32 s
  // and the recent one for 1 s.
  now += 31.0;
  Waiter recent;
  Get(recent, "icons/recent", 1, Manager::MemoryOnly);
  RunUntilCalled({&recent});
  now += 1.0;

  // 256 × 256 × 32 / 1024 = 2048, so this image alone passes the limit. It must still survive the
  // purge that it sets off.
  server.SetReply({200, Body(testsupport::MakePng(256, 256)), {}});
  Waiter big;
  Get(big, "icons/big", 1, Manager::MemoryOnly);
  RunUntilCalled({&big});

  // 2 + 2 + 2048 reached 1000: the entry idle for 32 s went, the others stayed.
  EXPECT_EQ(cache().Entry("icons/small"), nullptr);
  EXPECT_NE(cache().Entry("icons/recent"), nullptr);
  EXPECT_NE(cache().Entry("icons/big"), nullptr);
  EXPECT_EQ(cache().TotalSize(), 2 + 2048);
  // The purged texture still belongs to whoever shows it.
  EXPECT_EQ(small.texture->width(), 8);
}

TEST_F(ImageCacheFixture, FailedDownloadsReachEveryWaiterAndALaterRequestTriesAgain) {
  struct Case {
    HttpServer::Reply reply;
  };
  // Three ways to fail: an HTTP error status, a successful reply that is not an image, and a
  // successful reply with no bytes.
  const std::vector<Case> cases = {
      {{404, "missing", {}}},
      {{200, "this is not an image", {}}},
      {{200, "", {}}},
  };
  int expectedGets = 0;
  for (size_t i = 0; i < cases.size(); ++i) {
    // A fresh name per case keeps the picture stored by the previous case's retry from answering.
    const std::string name = "cars/fail" + std::to_string(i);
    server.SetReply(cases[i].reply);
    Waiter one, two;
    Get(one, name, 1, Manager::MemoryAndDisk);
    Get(two, name, 1, Manager::MemoryAndDisk);
    RunUntilCalled({&one, &two});
    // Two waiters share the failed download, so a case costs two requests with its retry, and
    // three cases make six.
    expectedGets += 1;
    EXPECT_EQ(one.texture, nullptr) << "case " << i;
    EXPECT_EQ(two.texture, nullptr) << "case " << i;
    EXPECT_FALSE(one.error.empty()) << "case " << i;
    // Without this wait a save still in progress could be missed, and the check for no file would
    // pass too early.
    SettleDisk();
    EXPECT_FALSE(fs::exists(folder / (name + "_v1"))) << "case " << i;  // nothing saved

    server.SetReply({200, Body(testsupport::MakePng(4, 4)), {}});
    Waiter retry;
    Get(retry, name, 1, Manager::MemoryAndDisk);
    RunUntilCalled({&retry});
    expectedGets += 1;
    ASSERT_NE(retry.texture, nullptr) << "case " << i;
    EXPECT_TRUE(retry.error.empty()) << "case " << i;
  }
  EXPECT_EQ(server.requestCount(), static_cast<size_t>(expectedGets));
  EXPECT_NE(server.requests().front().target.find("/image.png"), std::string::npos);
}

TEST_F(ImageCacheFixture, AnUnreadableDiskCopyFailsItsWaitersThenDownloads) {
  fs::create_directories(folder / "cars");
  // The temporary stream closes at the end of the statement, so the whole file is on disk before
  // the request looks for it.
  std::ofstream(folder / "cars/broken_v2") << "garbage";
  Waiter fromDisk;
  Get(fromDisk, "cars/broken", 2, Manager::MemoryAndDisk);
  RunUntilCalled({&fromDisk});
  EXPECT_EQ(fromDisk.texture, nullptr);
  EXPECT_FALSE(fromDisk.error.empty());
  // The bad copy fails this request without falling back to the network; only the next request
  // downloads.
  EXPECT_EQ(server.requestCount(), 0u);

  Waiter retry;
  Get(retry, "cars/broken", 2, Manager::MemoryAndDisk);
  RunUntilCalled({&retry});
  EXPECT_EQ(server.requestCount(), 1u);
  ASSERT_NE(retry.texture, nullptr);
}

TEST_F(ImageCacheFixture, RemovedAndDroppedCallersAreNeverCalled) {
  Waiter view{"view"};
  Waiter other{"other"};
  Get(view, "cars/c", 1, Manager::MemoryOnly);
  // The same delegate is now queued twice, so RemoveRequest has to take out both places.
  Get(view, "cars/c", 1, Manager::MemoryOnly);  // the same view asks twice
  Get(other, "cars/c", 1, Manager::MemoryOnly);
  auto gone = std::make_unique<Waiter>();
  Get(*gone, "cars/c", 1, Manager::MemoryOnly);
  // Destroys the delegate with its owner. Were it still called, the exact list checked at the end
  // would show an extra name.
  gone.reset();  // a view destroyed while waiting

  cache().RemoveRequest(view.delegate);
  RunUntilCalled({&other});
  EXPECT_EQ(view.calledCount, 0);
  EXPECT_EQ(calls, std::vector<std::string>{"other"});
}

TEST_F(ImageCacheFixture, OutsideNamesNeverLeaveTheDataFolder) {
  const fs::path outside = folder.parent_path();
  // The names try parent steps, an absolute path, backslashes, an embedded zero byte, a doubled
  // slash and a leading dot. The length 5 is needed because a plain C string would end at the zero
  // and leave the harmless "nul".
  const std::vector<std::string> names = {
      "../escape",    "/tmp/abs", "a\\..\\b", "cars/../../up", std::string("nul\0x", 5),
      "cars//double", "./dot"};
  for (const auto& name : names) {
    Waiter waiter;
    Get(waiter, name, 1, Manager::MemoryAndDisk);
    RunUntilCalled({&waiter});
    EXPECT_NE(waiter.texture, nullptr) << name;  // still delivered, from memory only
  }
  SettleDisk();
  EXPECT_FALSE(fs::exists(outside / "escape_v1"));
  EXPECT_FALSE(fs::exists("/tmp/abs_v1"));
  EXPECT_FALSE(fs::exists(outside / "up_v1"));
  // Nothing was written anywhere in the data folder either.
  size_t files = 0;
  // Only names holding "_v1" count, so other files in the folder do not disturb the result.
  for (const auto& item : fs::recursive_directory_iterator(folder))
    if (item.is_regular_file() && item.path().filename().string().find("_v1") != std::string::npos)
      ++files;
  EXPECT_EQ(files, 0u);
}

TEST_F(ImageCacheFixture, CleanUpDeletesOnlyTheSavedVersionsOfThatImage) {
  fs::create_directories(folder / "cars");
  // Only a_v1 and a_v2 are older saves of this image. The others are near misses: a longer name, a
  // version that is not a number, an extra suffix and no version at all.
  for (const char* file : {"a_v1", "a_v2", "ab_v1", "a_vx", "a_v1.bak", "a"})
    std::ofstream(folder / "cars" / file) << "x";
  Waiter waiter;
  Get(waiter, "cars/a", 3, Manager::MemoryAndDisk);
  RunUntilCalled({&waiter});
  SettleDisk();
  std::vector<std::string> left;
  for (const auto& item : fs::directory_iterator(folder / "cars"))
    left.push_back(item.path().filename().string());
  // Directory iteration has no defined order, so the names are sorted before comparing.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"a", "a_v1.bak", "a_v3", "a_vx", "ab_v1"}));
}

TEST_F(ImageCacheFixture, ExplicitPurgeDropsOneVersion) {
  Waiter waiter;
  Get(waiter, "cars/d", 2, Manager::MemoryOnly);
  RunUntilCalled({&waiter});
  cache().CachePurge("cars/d", 1);  // another version: kept
  EXPECT_NE(cache().Entry("cars/d"), nullptr);
  cache().CachePurge("cars/d", 2);
  EXPECT_EQ(cache().Entry("cars/d"), nullptr);
  // The purge must also give back the size it had counted.
  EXPECT_EQ(cache().TotalSize(), 0);
}

}  // namespace

namespace {

TEST_F(ImageCacheFixture, ProgressIsReportedOnTheFirstFrameThenEveryQuarterSecond) {
  // The server holds its reply until the test lets it go, so the download spans many frames.
  HttpServer::Reply held{200, Body(testsupport::MakePng(8, 8)), {}};
  held.hold = true;
  server.SetReply(held);
  struct ProgressObserver : NotificationObserver {
    std::vector<AssetDownloadStatus> reports;
    void Heard(const NSNotification& notification) {
      // The cast needs the exact type that was posted; any other payload would throw
      // std::bad_any_cast.
      reports.push_back(std::any_cast<AssetDownloadStatus>(notification.ExtraInfo));
    }
  } observer;
  NSNotificationCenter::DefaultCenter().AddObserver<&ProgressObserver::Heard>(
      &observer, UnityAssetDownloadProgressNotification);
  // A reference and not a copy, so later reports show up here as frames run.
  const auto& reports = observer.reports;

  Waiter waiter;
  Get(waiter, "cars/slow", 1, Manager::MemoryOnly, "/slow.png");
  EXPECT_TRUE(reports.empty());
  engine.RunFrame(1.0 / 60.0);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].url, server.Url("/slow.png"));
  EXPECT_EQ(reports[0].progress, 0.0);
  EXPECT_EQ(reports[0].assetId, -1);
  // Fourteen more frames make 14 / 60 = 0.233 s since the first report, just short of a quarter
  // second.
  for (int i = 0; i < 14; ++i) engine.RunFrame(1.0 / 60.0);
  EXPECT_EQ(reports.size(), 1u);
  // Two frames are run because the first lands on 15 / 60 = 0.25 s exactly, where rounding could
  // fall either way; the second reaches 0.267 s.
  engine.RunFrame(1.0 / 60.0);
  engine.RunFrame(1.0 / 60.0);
  EXPECT_EQ(reports.size(), 2u);

  server.ReleaseHeld();
  RunUntilCalled({&waiter});
  EXPECT_NE(waiter.texture, nullptr);
}

}  // namespace
