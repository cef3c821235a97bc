// A loopback HTTP server for tests: binds 127.0.0.1 on a free port, records every request and
// answers from a script (a fixed reply, or a function of the request). Runs on its own thread;
// stopped by its destructor.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

class HttpServer {
 public:
  struct Request {
    std::string method;
    std::string target;
    std::vector<std::pair<std::string, std::string>> headers;  // in arrival order
    std::string body;
    // The first value of a header, by case-insensitive name.
    std::optional<std::string> Header(const std::string& name) const;
  };
  struct Reply {
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    // Close the connection without answering.
    bool hangUp = false;
    // Keep the request unanswered until ReleaseHeld (or the server stops), then send the reply.
    bool hold = false;
    // Answer as if the connection stayed open, then close it (a server dropping an idle
    // connection between two requests).
    bool closeAfter = false;
  };
  using Script = std::function<Reply(const Request&)>;

  enum class Transport { Plain, Tls };

  // With Tls the server presents a fresh self-signed certificate for 127.0.0.1.
  explicit HttpServer(Transport transport = Transport::Plain);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  uint16_t port() const { return port_; }
  // "http://127.0.0.1:<port>" + path ("https://" with Tls).
  std::string Url(const std::string& path = "/") const;
  // The certificate in PEM (empty without Tls), for a client that is to trust it.
  const std::string& certificatePem() const { return certificatePem_; }

  // Every request gets this reply (default: 200 with an empty body).
  void SetReply(Reply reply);
  void SetScript(Script script);

  // Sends the replies of every held request.
  void ReleaseHeld();
  size_t heldCount() const;
  // The requests every server of this process holds now.
  static size_t HeldInProcess();

  // The connections accepted so far.
  size_t connectionCount() const;

  std::vector<Request> requests() const;
  size_t requestCount() const;
  // Blocks until at least `count` requests have arrived; false if that takes longer than the
  // safety limit (a stuck test fails instead of hanging).
  bool WaitForRequests(size_t count) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  uint16_t port_ = 0;
  bool tls_ = false;
  std::string certificatePem_;
};

}  // namespace testsupport
