/*
 * Settles each transfer exactly once, as a bundle or as an error text. LoadFromCacheOrDownload
 * either settles it before returning or leaves it waiting on a request, whose callback passes the
 * reply to Finish. Setting done_ is final: Finish and Dispose do nothing after it, so a late reply
 * cannot change a result that the caller has seen.
 */
#include "engine/bundle_transfer.h"

#include "engine/asset_bundle.h"
#include "engine/caching.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/web_request.h"

namespace {

// Only adds a hint to the error text. Without an HTML content type, a body whose first non-blank
// character is '<' counts too, which also matches XML.
bool LooksLikeHtml(const WebRequest& request) {
  const auto& headers = request.responseHeaders();
  const auto type = headers.find("CONTENT-TYPE");
  if (type != headers.end() && type->second.find("html") != std::string::npos) return true;
  const std::string& body = request.text();
  const size_t start = body.find_first_not_of(" \t\r\n");
  return start != std::string::npos && body[start] == '<';
}

}  // namespace

AssetBundleTransfer::~AssetBundleTransfer() {
  // Nobody waits for the result any more.
  if (request_ && !done_) request_->Dispose();
}

float AssetBundleTransfer::progress() const {
  if (done_) return 1.0f;
  return request_ ? request_->progress() : 0.0f;
}

void AssetBundleTransfer::Fail(std::string error) {
  error_ = std::move(error);
  bundle_.reset();
  done_ = true;
}

void AssetBundleTransfer::Dispose() {
  if (done_) return;
  if (request_) request_->Dispose();
  Fail("the download of " + url_ + " was disposed");
}

void AssetBundleTransfer::Finish(const WebRequest& request) {
  if (done_) return;
  if (!request.error().empty()) {
    Fail("the download of " + url_ + " failed: " + request.error());
    return;
  }
  std::string reason;
  // Opened before it is stored, so bytes that are not a bundle never reach the cache.
  auto bundle = AssetBundle::LoadFromMemory(request.text(), reason);
  if (!bundle) {
    Fail("the download of " + url_ + " is not a bundle" +
         (LooksLikeHtml(request) ? " (the server answered with an HTML page)" : "") + ": " +
         reason);
    return;
  }
  if (std::string stored = Caching::Store(url_, version_, request.text()); !stored.empty()) {
    bundle->Unload(true);
    Fail("the bundle " + url_ + " could not be stored in the cache: " + stored);
    return;
  }
  bundle_ = std::move(bundle);
  done_ = true;
}

std::shared_ptr<AssetBundleTransfer> LoadFromCacheOrDownload(const std::string& url,
                                                             int32_t version, uint32_t crc) {
  // The constructor is private, which rules out make_shared; this friend calls new itself.
  auto transfer = std::shared_ptr<AssetBundleTransfer>(new AssetBundleTransfer());
  transfer->url_ = url;
  transfer->version_ = version;
  transfer->crc_ = crc;
  if (!Engine::Current()) {
    transfer->Fail("LoadFromCacheOrDownload needs a running engine");
    return transfer;
  }
  Caching::RemoveExpired();
  if (Caching::IsVersionCached(url, version)) {
    transfer->fromCache_ = true;
    std::string error;
    transfer->bundle_ = Caching::Open(url, version, error);
    if (!transfer->bundle_) {
      transfer->Fail(std::move(error));
    } else {
      transfer->done_ = true;
    }
    return transfer;
  }
  transfer->request_ = WebRequest::Get(url);
  // The transfer owns the request, which holds this callback. A strong pointer here would close a
  // cycle and keep a transfer that its caller has dropped alive, so its destructor could not
  // dispose the request.
  std::weak_ptr<AssetBundleTransfer> weak = transfer;
  transfer->request_->OnDone([weak](const WebRequest& request) {
    if (auto self = weak.lock()) self->Finish(request);
  });
  return transfer;
}
