// The image cache exerciser against a loopback image host on the virtual clock: the request at
// start, a repeat answered from memory, a forced download, and the ten forced fill requests ten
// seconds apart, each switch acting once.
#include <gtest/gtest.h>

#include "debug/tools/test_image_cache_manager.h"
#include "engine/engine.h"
#include "engine/settings.h"
#include "foundation/image_cache_manager.h"
#include "tests/support/frame_pacing.h"
#include "tests/support/http_server.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_images.h"

namespace {

class ImageCacheExerciserTest : public testing::Test {
 protected:
  ImageCacheExerciserTest() {
    // The cache lives as long as the process: an image an earlier case fetched would be answered
    // from memory.
    ImageCacheManager::Dispose();
    testsupport::PaceFrames(engine);
    const std::vector<uint8_t> png = testsupport::MakePng(4, 4);
    server.SetReply({200, std::string(png.begin(), png.end()), {}});
    Settings::Set(TestImageCacheManager::kAddressSetting, server.Url("/image.png"));
  }
  bool RunUntilRequests(size_t count) {
    return engine.RunUntil([&] { return server.requestCount() >= count; }, 100000);
  }
  std::filesystem::path folder = testsupport::UseTempDataFolder();
  Engine engine{EngineOptions{ClockMode::Virtual, 0.1}};
  testsupport::HttpServer server;
};

TEST_F(ImageCacheExerciserTest, EachSwitchActsOnce) {
  auto* exerciser = GameObject::Create("Exerciser")->AddComponent<TestImageCacheManager>();
  ASSERT_TRUE(RunUntilRequests(1));
  engine.RunFrames(5);
  EXPECT_EQ(server.requestCount(), 1u);
  ASSERT_NE(ImageCacheManager::Instance().Entry("ImageCacheTest"), nullptr);

  exerciser->requestImage = true;
  engine.RunFrames(5);
  EXPECT_FALSE(exerciser->requestImage);
  EXPECT_EQ(server.requestCount(), 1u) << "the same version is answered from memory";

  exerciser->forceDownload = true;
  ASSERT_TRUE(RunUntilRequests(2));
  EXPECT_FALSE(exerciser->forceDownload);

  exerciser->fillCache = true;
  ASSERT_TRUE(RunUntilRequests(3));
  engine.RunFrames(5);
  EXPECT_EQ(server.requestCount(), 3u) << "the next fill request waits 10 s";
  ASSERT_TRUE(RunUntilRequests(12));
  engine.RunFrames(200);
  EXPECT_EQ(server.requestCount(), 12u);
  EXPECT_NE(ImageCacheManager::Instance().Entry("ImageCacheFill_9.png"), nullptr);
}

}  // namespace
