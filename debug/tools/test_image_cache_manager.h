// TestImageCacheManager: a tool-scene exerciser of the image cache. At start it asks for the test
// image; its three switches (set in the scene or by the operator) each act once: ask again, ask
// with a forced download, or fill the cache with ten numbered images, one every 10 s, each
// forced. The address is the setting tools.image_cache_test_url. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/coroutine.h"
#include "engine/game_object.h"
#include "foundation/image_cache_manager.h"

class TestImageCacheManager : public Component {
 public:
  COMPONENT_CLONE(TestImageCacheManager)
  TestImageCacheManager() = default;
  TestImageCacheManager(const TestImageCacheManager& other);

  static constexpr const char* kAddressSetting = "tools.image_cache_test_url";
  static constexpr int32_t kCacheMode = ImageCacheManager::MemoryAndDisk;
  static constexpr int kFillCount = 10;
  static constexpr double kFillSeconds = 10.0;

  void Start() override;
  void Update() override;
  Coroutine FillCacheCO();
  // The answer of every request: nothing is done with it.
  static void imageDoneStatic(ImageCacheManager::ImageCacheData& /*entry*/) {}

  static std::string Address();

  bool requestImage = false;
  bool forceDownload = false;
  bool fillCache = false;
  int32_t version = 1;

 private:
  void Request(const std::string& name, bool forced);
  ImageCacheManager::GetImageDoneDelegate done_;
};
