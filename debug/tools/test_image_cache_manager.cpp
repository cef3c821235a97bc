/*
 * Turns the three switches into image cache requests. Start, Update and the fill coroutine go
 * through Request, which reads the version and the address setting afresh on each call and passes
 * the same shared callback.
 */
#include "debug/tools/test_image_cache_manager.h"

#include "debug/debug_texts.h"
#include "engine/settings.h"

namespace T = DebugTexts;

// done_ is left out, so a copy makes its own callback at its first request.
TestImageCacheManager::TestImageCacheManager(const TestImageCacheManager& other)
    : Component(other),
      requestImage(other.requestImage),
      forceDownload(other.forceDownload),
      fillCache(other.fillCache),
      version(other.version) {}

std::string TestImageCacheManager::Address() {
  return Settings::GetString(kAddressSetting, T::ImageCacheTestDefaultAddress);
}

void TestImageCacheManager::Request(const std::string& name, bool forced) {
  if (!done_) {
    // Held here: the cache keeps its callers weakly.
    done_ = std::make_shared<ImageCacheManager::GetImageDone>([](ImageCacheManager::ImageCacheData& entry) {
      TestImageCacheManager::imageDoneStatic(entry);
    });
  }
  ImageCacheManager::Instance().GetImage(name, version, Address(), done_, kCacheMode, forced);
}

void TestImageCacheManager::Start() {
  Request(T::ImageCacheTestName, false);
}

void TestImageCacheManager::Update() {
  if (requestImage) {
    requestImage = false;
    Request(T::ImageCacheTestName, false);
  }
  if (forceDownload) {
    forceDownload = false;
    Request(T::ImageCacheTestName, true);
  }
  if (fillCache) {
    fillCache = false;
    StartCoroutine(FillCacheCO(), "FillCacheCO");
  }
}

Coroutine TestImageCacheManager::FillCacheCO() {
  for (int i = 0; i < kFillCount; ++i) {
    Request(std::string(T::ImageCacheFillPrefix) + std::to_string(i) + T::CarImageExtension, true);
    // The wait comes after each request, so the tenth goes out about 90 s after the first.
    co_await WaitForSeconds(kFillSeconds);
  }
}
