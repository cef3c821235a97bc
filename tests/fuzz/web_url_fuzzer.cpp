// Addresses (the settings' and the server's), read as http(s) and as socket addresses. What reads
// is an address that, written out again, reads as itself.
#include <string>

#include "engine/web_request.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// A host with a colon in it, such as ::1, goes in brackets, since its colons would otherwise run
// into the one before the port. The port is written even where the scheme implies it.
std::string Written(const WebUrl& url) {
  const bool bracket = url.host.find(':') != std::string::npos;
  return url.scheme + "://" + (bracket ? "[" + url.host + "]" : url.host) + ":" +
         std::to_string(url.port) + url.target;
}

bool Same(const WebUrl& a, const WebUrl& b) {
  return a.scheme == b.scheme && a.host == b.host && a.port == b.port && a.target == b.target;
}

// An address that was refused passes. Socket addresses come through here as well, so they too must
// carry an http(s) scheme, and their written form is read again by Parse, not ParseSocket.
void CheckReadsBack(const std::optional<WebUrl>& url) {
  if (!url) return;
  fuzz::Check(url->scheme == "http" || url->scheme == "https", "a scheme other than http(s)");
  fuzz::Check(!url->host.empty() && url->port != 0, "an address without host or port");
  fuzz::Check(url->target.starts_with('/') && url->target.find('#') == std::string::npos,
              "a target that is no path");
  const std::optional<WebUrl> again = WebUrl::Parse(Written(*url));
  fuzz::Check(again && Same(*again, *url), "an address written out reads otherwise");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(fuzz::Text(data, size));
  const std::optional<WebUrl> url = WebUrl::Parse(text);
  CheckReadsBack(url);
  // The answer is dropped: the call is here so that the check runs on whatever host was read.
  if (url) url->IsSecureOrLoopback();
  CheckReadsBack(WebUrl::ParseSocket(text));
  return 0;
}
