// The news splash carousel: its nodes from the log-in extras, whether anything is offered, and
// the preloading that counts the images not stored yet and requests them from an image host.
#include <gtest/gtest.h>

#include "app/loading/loading_finish_slots.h"
#include "app/splash/vc_splash_screen_manager.h"
#include "foundation/local_storage_util.h"
#include "tests/app/loading_fixture.h"
#include "tests/support/http_server.h"
#include "tests/support/test_images.h"

namespace loadingtest {
namespace {

// Fixture for the splash carousel, with builders for news items and starter packs. The log-in
// extras, the display flag, the finish slots and the loaded textures are all shared state, so the
// destructor puts each back to its empty or default value and no test depends on the one before.
class SplashScreenManagerTest : public LoadingTest {
 protected:
  ~SplashScreenManagerTest() override {
    UserDataManager::SharedInstance().ExtraLoginInfo = nullptr;
    UserDataManager::SharedInstance().ShouldDisplaySplashScreens = true;
    LoadingFinishSlotsOf() = LoadingFinishSlots{};
    VCSplashScreenManager::LoadedTextures().clear();
  }
  static std::shared_ptr<NewsSplashScreen> News(std::string image) {
    auto screen = std::make_shared<NewsSplashScreen>();
    screen->image = std::move(image);
    // The version is part of the cache key, so the stored image in the preload test must be saved
    // with 1 as well.
    screen->imgVersion = 1;
    return screen;
  }
  static std::shared_ptr<StarterPack> Pack(bool displayed, int32_t state) {
    auto pack = std::make_shared<StarterPack>();
    pack->DisplayLocation = displayed;
    pack->State = static_cast<StarterPackState>(state);
    pack->ImageURL = "http://host/starterPack_1";
    return pack;
  }
  // Creates the extras on first use and returns the same object afterwards. A test that never
  // calls this keeps them null, which is a case of its own.
  ExtraLoginInfo& Extras() {
    auto& info = UserDataManager::SharedInstance().ExtraLoginInfo;
    if (!info) info = std::make_shared<ExtraLoginInfo>();
    return *info;
  }
  // Reduces the nodes to "pack" or "news" in their order, so a whole list can be compared in one
  // check.
  static std::vector<std::string> Nodes() {
    std::vector<std::string> kinds;
    for (const auto& node : VCSplashScreenManager::GetNewsSplashScreens()) {
      kinds.push_back(dynamic_cast<StarterPackNode*>(node.get()) ? "pack" : "news");
    }
    return kinds;
  }
};

TEST_F(SplashScreenManagerTest, NodesAreTheNewsInOrderThenAnOfferedStarterPack) {
  EXPECT_TRUE(Nodes().empty());
  EXPECT_FALSE(VCSplashScreenManager::HasSplashScreensAvailable()) << "no log-in extras";
  struct Case {
    const char* label;
    int news;
    std::shared_ptr<StarterPack> pack;
    std::vector<std::string> nodes;
  };
  // A pack yields a node only if it has a display location and is not bought. State 2 is the
  // bought one here; 0 and 1 both count as offered. With two news items and a pack in state 0, the
  // list is news, news, pack.
  for (const Case& c : {Case{"news and an offered pack", 2, Pack(true, 0), {"news", "news", "pack"}},
                        Case{"a bought pack", 1, Pack(true, 2), {"news"}},
                        Case{"a pack without display location", 0, Pack(false, 0), {}},
                        Case{"a bought pack alone", 0, Pack(true, 2), {}},
                        Case{"an offered pack alone", 0, Pack(true, 1), {"pack"}}}) {
    SCOPED_TRACE(c.label);
    Extras().NewsSplashScreens.clear();
    for (int i = 0; i < c.news; ++i) Extras().NewsSplashScreens.push_back(News("http://host/splash_" + std::to_string(i)));
    Extras().StarterPack = c.pack;
    EXPECT_EQ(Nodes(), c.nodes);
    // Availability needs both the flag and at least one node, so each case is tried with the flag
    // on and then off.
    UserDataManager::SharedInstance().ShouldDisplaySplashScreens = true;
    EXPECT_EQ(VCSplashScreenManager::HasSplashScreensAvailable(), !c.nodes.empty());
    UserDataManager::SharedInstance().ShouldDisplaySplashScreens = false;
    EXPECT_FALSE(VCSplashScreenManager::HasSplashScreensAvailable());
  }
  // The extras still hold the last case, an offered pack alone. The display flag is false by now,
  // yet the node is listed, so the flag affects availability and not the list.
  const auto nodes = VCSplashScreenManager::GetNewsSplashScreens();
  ASSERT_EQ(nodes.size(), 1u);
  EXPECT_EQ(nodes[0]->GetSplashScreen(), std::static_pointer_cast<ISplashScreenItem>(Extras().StarterPack));
}

// Stored images are not counted; a missing or unsafe name is neither counted nor requested;
// counting requests nothing; loading requests each missing image once and hears each arrival.
TEST_F(SplashScreenManagerTest, PreloadCountsTheMissingImagesAndRequestsThemWhenLoading) {
  testsupport::HttpServer host;
  const auto png = testsupport::MakePng(4, 2);
  // The host gives the same image for every path, so a wrongly requested name would succeed and
  // show up in the request count.
  host.SetReply({200, std::string(png.begin(), png.end()), {}, false, false});
  const std::string base = host.Url("/img/");
  // Of the five, only splash_a should count: splash_b is stored below, the third climbs out of its
  // folder, the fourth lacks the "splash" marker and the last is empty.
  for (const std::string& image : {base + "splash_a", base + "splash_b", base + "splash/../../state",
                                  base + "no_marker", std::string()}) {
    Extras().NewsSplashScreens.push_back(News(image));
  }
  const auto stored = Extras().NewsSplashScreens[1];
  // Saved under the key the image cache uses, so the preload takes this image as already stored.
  ASSERT_TRUE(LocalStorageUtil::SharedInstance().SaveBinary(ImageCacheManager::Key(*stored->ImageFilePath(), 1), png));

  EXPECT_EQ(VCSplashScreenManager::PreloadSplashScreens(false, nullptr), 1);
  // A few frames give any request made by mistake time to reach the host before the count is read.
  engine.RunFrames(5);
  EXPECT_EQ(host.requestCount(), 0u);

  // From here the preload is called through the installed slot, which also checks that the slot
  // passes on the flag, the callback and the count.
  InstallSplashScreenSlots();
  int arrived = 0;
  EXPECT_EQ(LoadingFinishSlotsOf().PreloadSplashScreens(true, [&] { ++arrived; }), 1);
  ASSERT_TRUE(RunUntil([&] { return arrived == 1; }));
  ASSERT_EQ(host.requestCount(), 1u);
  // rfind with position 0 tests for a prefix, so anything that follows the name in the request
  // target is allowed.
  EXPECT_EQ(host.requests()[0].target.rfind("/img/splash_a", 0), 0u) << host.requests()[0].target;
  ASSERT_EQ(VCSplashScreenManager::LoadedTextures().size(), 1u);
  EXPECT_EQ(VCSplashScreenManager::LoadedTextures().begin()->first,
            ImageCacheManager::Key(*Extras().NewsSplashScreens[0]->ImageFilePath(), 1));
  for (const auto& line : logCapture.Warnings()) {
    // One matching warning is enough and ends the test here, so further checks belong above this
    // loop.
    if (line.find("not a plain file name") != std::string::npos) return;
  }
  ADD_FAILURE() << "the skipped names are logged";
}

TEST(SplashScreenNames, OnlyPlainFileNamesAreStored) {
  // Only the exact names "." and ".." are refused, so "..x" is an ordinary name.
  for (const char* name : {"splash_a.png", "a", "..x"}) EXPECT_TRUE(VCSplashScreenManager::IsPlainFileName(name)) << name;
  // The length 3 keeps the zero byte inside the last string. Without it the string would end at
  // "a", which is an accepted name.
  for (const std::string& name : {std::string(), std::string("."), std::string(".."), std::string("a/b"),
                                 std::string("..\\x"), std::string("a\0b", 3)}) {
    EXPECT_FALSE(VCSplashScreenManager::IsPlainFileName(name)) << name;
  }
}

}  // namespace
}  // namespace loadingtest
