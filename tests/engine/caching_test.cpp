// The versioned bundle cache over a real loopback server and a real cache folder: what is
// downloaded and what is not, ageing, cleaning, and the faults that must leave no entry behind
// (a damaged entry, a short write, a full disk, replies that are not bundles).
#include "engine/caching.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/asset_bundle.h"
#include "engine/bundle_transfer.h"
#include "engine/data_folder.h"
#include "engine/engine.h"
#include "tests/support/bundle_bytes.h"
#include "tests/support/private_mount.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::BundleServer;
using testsupport::MakeBundleBytes;
using testsupport::RunUntilDone;

// The name is given to both the bundle and its root object, so a test can tell from either which
// reply it got. The cache size checks rely on equal names giving bundles of equal size.
std::string SmallBundle(const std::string& name) {
  return MakeBundleBytes({{"name", name},
                          {"mainAsset", "Root"},
                          {"assets", {{{"name", "Root"}, {"type", "GameObject"},
                                       {"object", {{"name", name}}}}}}});
}

// The names in the cache folder, temporary files included.
std::vector<std::string> CacheFiles() {
  std::vector<std::string> names;
  std::error_code ec;
  // With the error code given, a folder that does not exist yields an empty list instead of an
  // exception.
  for (const auto& item : std::filesystem::directory_iterator(Caching::Folder(), ec))
    names.push_back(item.path().filename().string());
  return names;
}

class CachingTest : public ::testing::Test {
 protected:
  Engine engine;
  BundleServer server;
  // The clock the cache sees. Tests age entries by adding seconds to it, without waiting.
  double now = 1'800'000'000.0;
  void SetUp() override {
    Caching::SetExpirationDelay(Caching::kMaxExpirationDelay);  // an earlier case may shorten it
    // The function reads the member at each call, so a change to now takes effect at once and need
    // not be announced.
    engine.SetUtcNowOverride([this] { return now; });
    server.Serve("/car_1", SmallBundle("car_1"));
    server.Serve("/car_2", SmallBundle("car_2"));
  }
  // The version goes into the address as well as the load, so two versions of a path are two URLs
  // on the server. The error is left to the caller, since many cases expect one.
  std::shared_ptr<AssetBundleTransfer> Load(const std::string& path, int version) {
    auto transfer = LoadFromCacheOrDownload(server.Url(path, version), version);
    // A load served from the cache is finished on return, so frames are run just for a download.
    if (!transfer->isDone()) {
      EXPECT_TRUE(RunUntilDone(engine, transfer));
    }
    return transfer;
  }
};

TEST_F(CachingTest, FirstLoadDownloadsAndTheSecondMakesNoRequest) {
  const std::string url = server.Url("/car_1", 1);
  // Asked before the first load, to show that the true below comes from the download and not from
  // an earlier test.
  EXPECT_FALSE(Caching::IsVersionCached(url, 1));
  auto first = LoadFromCacheOrDownload(url, 1, 12345);
  EXPECT_FALSE(first->isDone());  // a real transfer ends in a later frame
  EXPECT_EQ(first->crc(), 12345u);
  ASSERT_TRUE(RunUntilDone(engine, first));
  ASSERT_EQ(first->error(), "");
  ASSERT_TRUE(first->assetBundle());
  EXPECT_FALSE(first->fromCache());
  EXPECT_EQ(first->progress(), 1.0f);
  EXPECT_EQ(first->assetBundle()->mainAsset().As<GameObject>()->name(), "car_1");
  EXPECT_EQ(server.RequestsFor("/car_1"), 1u);
  EXPECT_TRUE(Caching::IsVersionCached(url, 1));
  first->assetBundle()->Unload(false);

  // The entry lives on disk apart from the bundle opened from it, so it still serves after that
  // bundle was unloaded.
  auto second = LoadFromCacheOrDownload(url, 1);
  ASSERT_TRUE(second->isDone());  // no transfer at all: done on return
  EXPECT_TRUE(second->fromCache());
  ASSERT_EQ(second->error(), "");
  EXPECT_EQ(second->assetBundle()->name(), "car_1");
  // Gives a request started by mistake in the background time to reach the server before it is
  // counted.
  engine.RunFrames(3);
  EXPECT_EQ(server.RequestsFor("/car_1"), 1u);
}

TEST_F(CachingTest, ANewVersionDownloadsAgainAndBothStayCached) {
  ASSERT_EQ(Load("/car_1", 1)->error(), "");
  ASSERT_EQ(Load("/car_1", 2)->error(), "");
  EXPECT_EQ(server.RequestsFor("/car_1"), 2u);
  EXPECT_TRUE(Caching::IsVersionCached(server.Url("/car_1", 1), 1));
  EXPECT_TRUE(Caching::IsVersionCached(server.Url("/car_1", 2), 2));
  // The same URL with another version is another entry too.
  EXPECT_FALSE(Caching::IsVersionCached(server.Url("/car_1", 1), 2));
  // Asking for version 2 again adds no request, so the count stays at one per version.
  EXPECT_TRUE(Load("/car_1", 2)->fromCache());
  EXPECT_EQ(server.RequestsFor("/car_1"), 2u);
}

TEST_F(CachingTest, EntriesUnusedForLongerThanTheDelayExpire) {
  // With a delay of 100 s the times below work out as follows: car_1 is used again at 60, so at
  // 120 it has been idle for 60 s and stays. car_2 has been idle for all 120 s and expires.
  Caching::SetExpirationDelay(100);
  ASSERT_EQ(Load("/car_1", 1)->error(), "");
  ASSERT_EQ(Load("/car_2", 1)->error(), "");
  now += 60;
  EXPECT_TRUE(Load("/car_1", 1)->fromCache());  // a use renews car_1 only
  now += 60;
  EXPECT_TRUE(Caching::IsVersionCached(server.Url("/car_1", 1), 1));
  EXPECT_FALSE(Caching::IsVersionCached(server.Url("/car_2", 1), 1));
  // An expired entry no longer counts towards the space in use, so the total is car_1 alone.
  EXPECT_EQ(Caching::spaceOccupied(), static_cast<int64_t>(SmallBundle("car_1").size()));
  auto again = Load("/car_2", 1);
  EXPECT_FALSE(again->fromCache());
  EXPECT_EQ(server.RequestsFor("/car_2"), 2u);

  // Both ends of the range are tried: 0 and one past the maximum each leave the 100 set above in
  // place.
  Caching::SetExpirationDelay(0);  // refused
  Caching::SetExpirationDelay(Caching::kMaxExpirationDelay + 1);
  EXPECT_EQ(Caching::expirationDelay(), 100);
}

// Inside a listing scope every answer is the one a look-up on disk gives: cached, another
// version, expired, never stored; and entries stored, cleaned or lost meanwhile are seen.
TEST_F(CachingTest, AListingScopeAnswersAsTheDiskDoesWhileEntriesChange) {
  Caching::SetExpirationDelay(100);
  ASSERT_EQ(Load("/car_1", 1)->error(), "");
  ASSERT_EQ(Load("/car_2", 1)->error(), "");
  now += 60;
  EXPECT_TRUE(Load("/car_1", 1)->fromCache());  // renews car_1 only
  now += 60;                                      // car_2 has expired
  // One question for each kind of answer, in order: cached, the wrong version, expired, never
  // stored.
  const std::pair<std::string, int> asked[] = {
      {server.Url("/car_1", 1), 1}, {server.Url("/car_1", 1), 2}, {server.Url("/car_2", 1), 1},
      {server.Url("/car_3", 1), 1}};
  auto answers = [&] {
    std::vector<bool> out;
    for (const auto& [url, version] : asked) out.push_back(Caching::IsVersionCached(url, version));
    return out;
  };
  // Taken before a scope is opened, so these are the plain answers that the listing has to match.
  const std::vector<bool> fromDisk = answers();
  EXPECT_EQ(fromDisk, (std::vector<bool>{true, false, false, false}));
  {
    const Caching::ListingScope listing;
    // Scopes may be nested, and the inner one must not change the answers.
    const Caching::ListingScope nested;
    EXPECT_EQ(answers(), fromDisk);
    // A file that went behind the cache's back is gone for the listing too.
    ASSERT_TRUE(std::filesystem::remove(Caching::Folder() /
                                        Caching::EntryName(server.Url("/car_1", 1), 1)));
    EXPECT_FALSE(Caching::IsVersionCached(server.Url("/car_1", 1), 1));
  }
  {
    // Opened before car_3 is stored, so the scope starts without it. The checks below need the
    // listing to follow both the store and the clean made while it is open.
    const Caching::ListingScope listing;
    server.Serve("/car_3", SmallBundle("car_3"));
    ASSERT_EQ(Load("/car_3", 1)->error(), "");
    EXPECT_TRUE(Caching::IsVersionCached(server.Url("/car_3", 1), 1));
    EXPECT_TRUE(Caching::CleanCache());
    EXPECT_FALSE(Caching::IsVersionCached(server.Url("/car_3", 1), 1));
  }
  // No folder at all: nothing is cached.
  std::filesystem::remove_all(Caching::Folder());
  // Stays open to the end of the test, so the load below stores its entry, folder included, while
  // a listing made without a folder is in use.
  const Caching::ListingScope listing;
  EXPECT_EQ(answers(), (std::vector<bool>{false, false, false, false}));
  EXPECT_FALSE(Load("/car_2", 1)->fromCache());
  EXPECT_TRUE(Caching::IsVersionCached(server.Url("/car_2", 1), 1));
}

TEST_F(CachingTest, CleanCacheEmptiesItAndSpaceOccupiedCountsTheEntries) {
  EXPECT_EQ(Caching::spaceOccupied(), 0);
  ASSERT_EQ(Load("/car_1", 1)->error(), "");
  // Uses version 3 to show that the total covers entries whatever their version.
  ASSERT_EQ(Load("/car_2", 3)->error(), "");
  EXPECT_EQ(Caching::spaceOccupied(),
            static_cast<int64_t>(SmallBundle("car_1").size() + SmallBundle("car_2").size()));
  EXPECT_EQ(CacheFiles().size(), 2u);
  EXPECT_TRUE(Caching::CleanCache());
  EXPECT_EQ(Caching::spaceOccupied(), 0);
  EXPECT_FALSE(Caching::IsVersionCached(server.Url("/car_1", 1), 1));
  // After a clean the same load goes back to the server, which makes the second request counted
  // below.
  EXPECT_FALSE(Load("/car_1", 1)->fromCache());
  EXPECT_EQ(server.RequestsFor("/car_1"), 2u);
}

TEST_F(CachingTest, ADamagedEntryIsEvictedAndItsLoadFailsSoTheNextDownloads) {
  const std::string url = server.Url("/car_1", 1);
  ASSERT_EQ(Load("/car_1", 1)->error(), "");
  const auto entry = Caching::Folder() / Caching::EntryName(url, 1);
  ASSERT_TRUE(std::filesystem::exists(entry));
  {
    // Flip bytes in the middle of the file, where the entries' data lies.
    std::fstream file(entry, std::ios::in | std::ios::out | std::ios::binary);
    // Writes over six bytes a third of the way in and leaves the length alone, so a check of the
    // file's size would not notice the damage.
    file.seekp(static_cast<std::streamoff>(std::filesystem::file_size(entry) / 3));
    file.write("\xff\xfe\xfd\xfc\xfb\xfa", 6);
  }
  auto damaged = LoadFromCacheOrDownload(url, 1);
  // The damaged entry is found while it is being opened, with no transfer started, so the failure
  // is there on return.
  ASSERT_TRUE(damaged->isDone());
  EXPECT_FALSE(damaged->assetBundle());
  EXPECT_NE(damaged->error().find("failed to open and was removed from the cache"), std::string::npos)
      << damaged->error();
  // Removing the entry is what lets the next load recover. If it stayed, each later load would
  // find it and fail in the same way.
  EXPECT_FALSE(std::filesystem::exists(entry));
  EXPECT_FALSE(Caching::IsVersionCached(url, 1));
  auto next = Load("/car_1", 1);
  EXPECT_EQ(next->error(), "");
  EXPECT_FALSE(next->fromCache());
  // One request from the first load and one from the load after the eviction: the failed load did
  // not go to the server itself.
  EXPECT_EQ(server.RequestsFor("/car_1"), 2u);
}

// A file system whose files stop after `limit` bytes: either quietly (a short write) or with
// "No space left on device".
class FaultyFileSystem : public CacheFileSystem {
 public:
  // ShortWrite and DiskFull stop the data at the limit and differ in how they report it. SyncFails
  // lets all the data through and fails at the flush, so the limit plays no part in it.
  enum class Fault { ShortWrite, DiskFull, SyncFails };
  FaultyFileSystem(Fault fault, size_t limit) : fault_(fault), limit_(limit) {}
  std::unique_ptr<CacheWritableFile> Create(const std::filesystem::path& path,
                                            std::string& error) override {
    // Wraps a real file instead of faking one, so a temporary file does exist on disk and the
    // tests can see whether it is cleaned up.
    auto real = CacheFileSystem::Create(path, error);
    if (!real) return nullptr;
    return std::make_unique<File>(std::move(real), fault_, limit_);
  }

 private:
  class File : public CacheWritableFile {
   public:
    File(std::unique_ptr<CacheWritableFile> real, Fault fault, size_t limit)
        : real_(std::move(real)), fault_(fault), left_(limit) {}
    // With a limit of 100, a first write of 300 bytes stores 100 and returns 100. The next one
    // finds nothing left and returns 0 for ShortWrite, or -1 with an error text for DiskFull.
    int64_t Write(const char* data, size_t size) override {
      if (fault_ == Fault::SyncFails) return real_->Write(data, size);
      if (left_ == 0) {
        if (fault_ == Fault::ShortWrite) return 0;
        error_ = std::strerror(ENOSPC);
        return -1;
      }
      const int64_t n = real_->Write(data, std::min(size, left_));
      // Subtracts what the real file took and not what was asked for, so left_ stays true to the
      // bytes on disk and cannot wrap below zero.
      if (n > 0) left_ -= static_cast<size_t>(n);
      return n;
    }
    // Reports an I/O error without calling the real flush, after writes that all succeeded. A
    // caller that looked just at the writes would keep this entry.
    bool Sync() override {
      if (fault_ != Fault::SyncFails) return real_->Sync();
      error_ = std::strerror(EIO);
      return false;
    }
    bool Close() override { return real_->Close(); }
    // The injected fault goes first; without one, a genuine error of the real file still gets
    // through.
    std::string error() const override { return error_.empty() ? real_->error() : error_; }

   private:
    std::unique_ptr<CacheWritableFile> real_;
    Fault fault_;
    size_t left_;
    std::string error_;
  };
  Fault fault_;
  size_t limit_;
};

TEST_F(CachingTest, AShortWriteOrAFullDiskFailsTheLoadAndLeavesNoEntry) {
  struct Case {
    FaultyFileSystem::Fault fault;
    const char* expected;
  };
  const size_t objectsBefore = engine.objectCount();
  for (const Case& c : {Case{FaultyFileSystem::Fault::ShortWrite, "short write of the cache entry"},
                        Case{FaultyFileSystem::Fault::DiskFull, "No space left on device"},
                        Case{FaultyFileSystem::Fault::SyncFails, "cannot flush the cache entry"}}) {
    // The limit of 100 bytes has to be smaller than the bundle, or the two write faults would not
    // come into play.
    Caching::SetFileSystem(std::make_shared<FaultyFileSystem>(c.fault, 100));
    auto transfer = Load("/car_1", 1);
    EXPECT_FALSE(transfer->assetBundle()) << c.expected;
    EXPECT_NE(transfer->error().find(c.expected), std::string::npos) << transfer->error();
    EXPECT_TRUE(CacheFiles().empty()) << c.expected;  // neither an entry nor a temporary file
    EXPECT_FALSE(Caching::IsVersionCached(server.Url("/car_1", 1), 1));
    EXPECT_EQ(engine.objectCount(), objectsBefore) << c.expected;
  }
  // A null pointer puts the ordinary file system back; without this the faults would carry over
  // into the healthy load.
  Caching::SetFileSystem(nullptr);
  auto healthy = Load("/car_1", 1);
  EXPECT_EQ(healthy->error(), "");
  EXPECT_TRUE(Caching::IsVersionCached(server.Url("/car_1", 1), 1));
  // Three failed loads and the healthy one: each failure left nothing cached, so each load had to
  // ask the server again.
  EXPECT_EQ(server.RequestsFor("/car_1"), 4u);

  // A failed store over an entry that is there leaves that entry as it was.
  Caching::SetFileSystem(std::make_shared<FaultyFileSystem>(FaultyFileSystem::Fault::DiskFull, 10));
  // Store returns its error as text, with an empty string for success. The content is another
  // bundle under the same key, so the name read below shows which of the two is on disk.
  EXPECT_NE(Caching::Store(server.Url("/car_1", 1), 1, SmallBundle("other")), "");
  Caching::SetFileSystem(nullptr);
  auto kept = Load("/car_1", 1);
  ASSERT_TRUE(kept->fromCache());
  EXPECT_EQ(kept->assetBundle()->name(), "car_1");
  // Exactly one file means that the failed store also took its temporary file away.
  EXPECT_EQ(CacheFiles().size(), 1u);
}

TEST(CachingRealDiskTest, AFullFileSystemFailsTheLoadAndLeavesNoEntry) {
  // Declared first so that it is destroyed last, after the engine and the server that are used on
  // top of it.
  testsupport::PrivateMount mount;
  // Mounting can be refused by the machine the test runs on. That skips the test with the reason
  // instead of failing it.
  if (std::string why = mount.Mount(256 * 1024); !why.empty()) GTEST_SKIP() << why;
  // Points the data folder at the small file system before the engine starts, so that the cache
  // entry is written there.
  DataFolder::Configure(mount.path());
  Engine engine;
  BundleServer server;
  // Incompressible image bytes make a bundle larger than the file system.
  std::string noise(400 * 1024, '\0');
  uint32_t x = 12345;
  // A simple generator with a fixed start, so each run gets the same bytes. The product wraps in
  // 32 bits, and the top byte is taken because the low bits of such a generator repeat quickly.
  // Zeros would compress to almost nothing and fit; this noise keeps its 400 KiB against a disk of
  // 256 KiB.
  for (char& c : noise) c = static_cast<char>((x = x * 1664525u + 1013904223u) >> 24);
  server.Serve("/big", MakeBundleBytes({{"assets", {{{"name", "noise"}, {"type", "TextAsset"},
                                                     {"file", "noise.bin"}}}}},
                                       {{"noise.bin", noise}}));
  auto transfer = LoadFromCacheOrDownload(server.Url("/big", 1), 1);
  ASSERT_TRUE(RunUntilDone(engine, transfer));
  EXPECT_FALSE(transfer->assetBundle());
  EXPECT_NE(transfer->error().find("No space left on device"), std::string::npos)
      << transfer->error();
  EXPECT_TRUE(CacheFiles().empty());
}

TEST_F(CachingTest, RepliesThatAreNotBundlesFailWithATextAndLeaveNoEntry) {
  server.http().SetScript([](const testsupport::HttpServer::Request& request) {
    // Each target is compared by its beginning, so whatever the server's address adds after the
    // path does not matter.
    if (request.target.rfind("/html", 0) == 0)
      return testsupport::HttpServer::Reply{200, "<!DOCTYPE html><html>Sign in</html>",
                                            {{"Content-Type", "text/html"}}};
    // A successful status with just the first 60 bytes of a bundle: the status says nothing is
    // wrong, so the bytes themselves have to be examined before they are stored.
    if (request.target.rfind("/cut", 0) == 0)
      return testsupport::HttpServer::Reply{200, SmallBundle("cut").substr(0, 60), {}};
    if (request.target.rfind("/down", 0) == 0)
      return testsupport::HttpServer::Reply{503, "busy", {}};
    return testsupport::HttpServer::Reply{404, "no", {}};
  });
  struct Case {
    const char* path;
    const char* expected;
  };
  // The first two replies have status 200 and fail on their content; the last two fail on their
  // status. "/none" matches no branch of the script and so falls through to the 404.
  for (const Case& c : {Case{"/html", "not a bundle (the server answered with an HTML page)"},
                        Case{"/cut", "not a bundle: not a bundle (bad zip)"},
                        Case{"/down", "failed: 503"}, Case{"/none", "failed: 404"}}) {
    auto transfer = Load(c.path, 1);
    EXPECT_FALSE(transfer->assetBundle()) << c.path;
    EXPECT_NE(transfer->error().find(c.expected), std::string::npos) << transfer->error();
    EXPECT_FALSE(Caching::IsVersionCached(server.Url(c.path, 1), 1));
  }
  EXPECT_TRUE(CacheFiles().empty());
  EXPECT_EQ(engine.objectCount(), 0u);
}

TEST_F(CachingTest, ADisposedDownloadEndsWithAnErrorAndNoEntry) {
  auto transfer = LoadFromCacheOrDownload(server.Url("/car_1", 1), 1);
  // Disposed before a single frame has run, so the transfer is still under way. It has to be done
  // at once, with an error, and not wait for the network.
  transfer->Dispose();
  ASSERT_TRUE(transfer->isDone());
  EXPECT_NE(transfer->error().find("disposed"), std::string::npos);
  // Leaves time for a late reply to arrive. It must neither give the disposed transfer a bundle
  // nor put an entry into the cache.
  engine.RunFrames(30);
  EXPECT_FALSE(transfer->assetBundle());
  EXPECT_FALSE(Caching::IsVersionCached(server.Url("/car_1", 1), 1));
}

}  // namespace
