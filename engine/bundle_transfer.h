// LoadFromCacheOrDownload: the versioned load of a bundle. A bundle whose URL and version are in
// the cache opens from disk at once (the transfer is done when the call returns, with no request
// made); any other is fetched with a WebRequest, checked by opening it, stored in the cache and
// handed over, done on the main thread at the start of a frame. A failed download, a reply that is
// not a bundle, or a failed store gives an error text, no bundle and no cache entry. The crc is
// carried, not checked. Main thread only; an engine must be running.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/coroutine.h"

class AssetBundle;
class WebRequest;

class AssetBundleTransfer : public std::enable_shared_from_this<AssetBundleTransfer> {
 public:
  ~AssetBundleTransfer();
  const std::string& url() const { return url_; }
  int32_t version() const { return version_; }
  uint32_t crc() const { return crc_; }
  bool isDone() const { return done_; }
  // 0..1 while downloading; 1 once done.
  float progress() const;
  // "" on success.
  const std::string& error() const { return error_; }
  const std::shared_ptr<AssetBundle>& assetBundle() const { return bundle_; }
  // Served from the cache, with no request made.
  bool fromCache() const { return fromCache_; }
  // Stops a download in flight: the transfer ends with an error and no bundle.
  void Dispose();

 private:
  AssetBundleTransfer() = default;
  friend std::shared_ptr<AssetBundleTransfer> LoadFromCacheOrDownload(const std::string&, int32_t,
                                                                      uint32_t);
  void Finish(const WebRequest& request);
  void Fail(std::string error);

  std::string url_;
  int32_t version_ = 0;
  uint32_t crc_ = 0;
  bool done_ = false;
  bool fromCache_ = false;
  std::string error_;
  std::shared_ptr<AssetBundle> bundle_;
  std::shared_ptr<WebRequest> request_;
};

std::shared_ptr<AssetBundleTransfer> LoadFromCacheOrDownload(const std::string& url,
                                                             int32_t version, uint32_t crc = 0);

// A coroutine wait that ends once the transfer is done.
inline coroutine_detail::WaitAwaiter WaitForTransfer(std::shared_ptr<AssetBundleTransfer> transfer) {
  return coroutine_detail::UntilAwaiter(
      [transfer = std::move(transfer)] { return transfer->isDone(); });
}
