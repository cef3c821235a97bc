// Web requests: asynchronous HTTP and HTTPS GETs and POSTs run by one network thread (Boost.Beast
// on an Asio io_context). HTTPS verifies the server's certificate and host name against the
// system's trust store (plus the PEM file in the setting web.ca_file, when set). With a running
// engine the result is handed over through its main-thread queue: isDone turns true and the
// completion callbacks run at the start of a frame. Without one, isDone turns true on the network
// thread and no callback runs. Results are read on the main thread once isDone is true;
// progress may be read at any time.
//
// Failure shape: a reply with a status outside 200..299 gives an error text holding the status
// number ("503 Service Unavailable") and the response header "STATUS" holding the status line;
// a transfer that gets no reply gives an error text without a status ("Connection refused").
//
// File addresses ("file://" + an absolute path, taken as it stands) are read from the local disk
// through the same transfer, GET only, and only inside the persistent data folder; the result is
// handed over like a reply (status 0, error "" and the file's bytes on success).
#pragma once

#include <any>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/coroutine.h"

// The parts of an http or https address.
struct WebUrl {
  std::string scheme;  // "http" or "https"
  std::string host;    // without brackets for IPv6
  uint16_t port = 0;
  std::string target;  // path and query, "/" at least

  static std::optional<WebUrl> Parse(const std::string& url);
  // A ws or wss address, read as http or https (its scheme is then "http" or "https").
  static std::optional<WebUrl> ParseSocket(const std::string& url);
  // localhost, 127.0.0.0/8 and ::1.
  bool IsLoopback() const;
  // Where the client may send: https (or wss) anywhere, plain http (or ws) only to a loopback
  // host, so nothing travels in the clear off this machine.
  bool IsSecureOrLoopback() const { return scheme == "https" || IsLoopback(); }
  // The address parses as http(s) and passes IsSecureOrLoopback.
  static bool IsAllowedAddress(const std::string& url);
};

class WebRequest : public std::enable_shared_from_this<WebRequest> {
 public:
  static constexpr const char* kFileAddressPrefix = "file://";
  // The address starts with the file prefix (its scheme in any case).
  static bool IsFileAddress(const std::string& url);

  using Headers = std::vector<std::pair<std::string, std::string>>;
  using Callback = std::function<void(const WebRequest&)>;
  // Reads a reply's body (status 200..299) on the network thread the moment it is whole, so that
  // the main thread takes what it made (TakeRead) instead of reading the bytes itself. It runs
  // beside the main thread: it must touch nothing the main thread does, nor log. An exception
  // leaves the read empty.
  using BodyReader = std::function<std::any(std::string_view body)>;

  static std::shared_ptr<WebRequest> Get(const std::string& url, Headers headers = {});
  // The headers are sent in the given order; Content-Length always matches the body.
  static std::shared_ptr<WebRequest> Post(const std::string& url, std::string body,
                                          Headers headers = {});
  // Either of the two by its method ("GET" or "POST"), for a caller that may have parsed the
  // address already: `parsed` is WebUrl::Parse(url), which is then not parsed again, or null.
  // `reader`, when given, reads the reply's body on the network thread.
  static std::shared_ptr<WebRequest> Start(std::string method, const std::string& url,
                                           const WebUrl* parsed, std::string body,
                                           Headers headers, BodyReader reader = nullptr);

  const std::string& url() const { return url_; }
  bool isDone() const { return done_.load(std::memory_order_acquire); }
  // Download progress 0..1 (1 once done); 0 while the size is unknown.
  float progress() const { return progress_.load(std::memory_order_relaxed); }
  // "" on success.
  const std::string& error() const { return error_; }
  // 0 when no reply came.
  int statusCode() const { return status_; }
  const std::string& text() const { return body_; }
  // The reply's body moved out for its one reader (text() is empty afterwards). Main thread,
  // once done.
  std::string TakeText() { return std::move(body_); }
  // What the body reader made of the reply, moved out for its one reader (empty without a
  // reader, a reply outside 200..299, or a reader that threw). Main thread, once done.
  std::any TakeRead() { return std::exchange(read_, {}); }
  std::vector<uint8_t> bytes() const { return {body_.begin(), body_.end()}; }
  // Reply headers by upper-case name, with "STATUS" holding the status line.
  const std::map<std::string, std::string>& responseHeaders() const { return headers_; }
  // The reply headers moved out for their one reader (responseHeaders() is empty afterwards).
  // Main thread, once done.
  std::map<std::string, std::string> TakeResponseHeaders() { return std::exchange(headers_, {}); }

  // Thread-safe: network transfers started and not yet finished (file addresses and refused
  // addresses are never in flight). A loop on the virtual clock waits on these before it moves
  // time on, so that it does not outrun a slow peer.
  static int InFlightCount();

  // Runs on the main thread when the request completes (at once when it is done already).
  void OnDone(Callback callback);
  // Stops the transfer: the request then ends with an error and no callback runs.
  void Dispose();
  // Ends a transfer still in flight with this error: it is done at once and its callbacks run
  // now, as for a transfer that got no reply; the connection closes on the network thread.
  // Nothing happens once it is done. Main thread.
  void Abort(std::string error);
  // Bytes of the reply read so far (header and body). Any thread.
  int64_t bytesReceived() const { return received_.load(std::memory_order_relaxed); }
  // Bytes of the request (head and body) handed to the connection so far. Any thread.
  int64_t bytesSent() const { return sent_.load(std::memory_order_relaxed); }
  bool disposed() const { return disposed_.load(); }

 private:
  struct ConstructionKey {
    explicit ConstructionKey() = default;
  };

 public:
  // Made only by Start; the private key keeps the constructor to it.
  explicit WebRequest(ConstructionKey) {}

 private:
  struct Private;
  friend struct Private;
  // Reads a file address (engine/web_request_file.cpp).
  void ReadFileAddress(const std::string& method);
  void Complete(int status, std::string error, std::string body,
                std::map<std::string, std::string> headers, std::any read = {});
  void Publish(int status, std::string error, std::string body,
               std::map<std::string, std::string> headers, std::any read);

  std::string url_;
  std::atomic<bool> done_{false};
  std::atomic<bool> disposed_{false};
  std::atomic<bool> inFlight_{false};
  std::atomic<float> progress_{0.0f};
  std::atomic<int64_t> received_{0};
  std::atomic<int64_t> sent_{0};
  std::atomic<bool> aborted_{false};
  std::string abortError_;  // written before aborted_ is set, read after
  bool abortPublished_ = false;  // main thread
  int status_ = 0;
  std::string error_;
  std::string body_;
  std::map<std::string, std::string> headers_;
  std::any read_;
  // Set before the transfer starts; read on the network thread only.
  BodyReader reader_;
  std::vector<Callback> callbacks_;
  // The live transfer's connection, owned by its coroutine: a request kept past the network
  // thread's end (by a static destroyed later) must not keep a connection whose I/O objects
  // belong to the stopped context. Network thread only.
  std::weak_ptr<void> connection_;
};

// A coroutine wait that ends once the request is done.
inline coroutine_detail::WaitAwaiter WaitForRequest(std::shared_ptr<WebRequest> request) {
  return coroutine_detail::UntilAwaiter(
      [request = std::move(request)] { return request->isDone(); });
}
