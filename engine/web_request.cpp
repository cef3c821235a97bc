#include "engine/web_request.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/version.hpp>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <mutex>
#include <thread>
#include <tuple>

#include "engine/engine.h"
#include "engine/settings.h"
#include "engine/transfer_watch.h"

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

// Network transfers started and not finished (WebRequest::InFlightCount).
std::atomic<int> g_inFlight{0};

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// The process's network thread: one io_context, started on first use, stopped at exit.
// Set once the network thread has stopped at process end: requests that outlive it (held by
// other statics destroyed later, such as the download queues) no longer post to it.
std::atomic<bool> g_networkStopped{false};

class NetworkThread {
 public:
  static NetworkThread& Instance() {
    static NetworkThread instance;
    return instance;
  }
  static bool Stopped() { return g_networkStopped.load(std::memory_order_acquire); }
  asio::io_context& context() { return context_; }
  asio::ssl::context& tls() { return tls_; }

  // The transfers in flight end with the thread: their coroutines are dropped with the context
  // and close their connections; nothing is handed over any more.
  ~NetworkThread() {
    g_networkStopped.store(true, std::memory_order_release);
    work_.reset();
    context_.stop();
    if (thread_.joinable()) thread_.join();
  }

 private:
  NetworkThread() : work_(asio::make_work_guard(context_)), tls_(asio::ssl::context::tls_client) {
    tls_.set_default_verify_paths();
    const std::string caFile = Settings::GetString("web.ca_file", "");
    if (!caFile.empty()) {
      boost::system::error_code ignored;
      tls_.load_verify_file(caFile, ignored);
    }
    tls_.set_verify_mode(asio::ssl::verify_peer);
    thread_ = std::thread([this] { context_.run(); });
  }

  asio::io_context context_;
  asio::executor_work_guard<asio::io_context::executor_type> work_;
  asio::ssl::context tls_;
  std::thread thread_;
};

}  // namespace

std::optional<WebUrl> WebUrl::Parse(const std::string& url) {
  WebUrl out;
  const size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string::npos) return std::nullopt;
  out.scheme = Lower(url.substr(0, schemeEnd));
  if (out.scheme != "http" && out.scheme != "https") return std::nullopt;
  const size_t authorityStart = schemeEnd + 3;
  const size_t pathStart = url.find_first_of("/?#", authorityStart);
  std::string authority = url.substr(authorityStart, pathStart - authorityStart);
  if (const size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
  std::string port;
  if (!authority.empty() && authority.front() == '[') {
    const size_t close = authority.find(']');
    if (close == std::string::npos) return std::nullopt;
    out.host = authority.substr(1, close - 1);
    if (close + 1 < authority.size()) {
      if (authority[close + 1] != ':') return std::nullopt;
      port = authority.substr(close + 2);
    }
  } else {
    const size_t colon = authority.rfind(':');
    out.host = authority.substr(0, colon);
    if (colon != std::string::npos) port = authority.substr(colon + 1);
  }
  if (out.host.empty()) return std::nullopt;
  if (port.empty()) {
    out.port = out.scheme == "https" ? 443 : 80;
  } else {
    if (port.size() > 5 || !std::all_of(port.begin(), port.end(), ::isdigit)) return std::nullopt;
    const int value = std::stoi(port);
    if (value <= 0 || value > 65535) return std::nullopt;
    out.port = static_cast<uint16_t>(value);
  }
  out.target = pathStart == std::string::npos ? "/" : url.substr(pathStart);
  if (const size_t hash = out.target.find('#'); hash != std::string::npos) out.target.resize(hash);
  if (out.target.empty() || out.target.front() != '/') out.target.insert(0, "/");
  return out;
}

std::optional<WebUrl> WebUrl::ParseSocket(const std::string& url) {
  const size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string::npos) return std::nullopt;
  const std::string scheme = Lower(url.substr(0, schemeEnd));
  if (scheme == "ws") return Parse("http" + url.substr(schemeEnd));
  if (scheme == "wss") return Parse("https" + url.substr(schemeEnd));
  return std::nullopt;
}

bool WebUrl::IsAllowedAddress(const std::string& url) {
  const std::optional<WebUrl> parsed = Parse(url);
  return parsed && parsed->IsSecureOrLoopback();
}

bool WebUrl::IsLoopback() const {
  if (Lower(host) == "localhost") return true;
  boost::system::error_code ec;
  const auto address = asio::ip::make_address(host, ec);
  return !ec && address.is_loopback();
}

// The transfer itself, run as a coroutine on the network thread.
struct WebRequest::Private {
  struct Connection {
    explicit Connection(asio::io_context& io) : plain(io) {}
    beast::tcp_stream plain;
    std::unique_ptr<beast::ssl_stream<beast::tcp_stream&>> tls;
    void Close() {
      boost::system::error_code ignored;
      plain.socket().close(ignored);
    }
  };

  // Dispose closes the socket of a transfer under way; one between two steps stops here.
  static void ThrowIfDisposed(const WebRequest& request) {
    if (request.disposed() || request.aborted_.load()) throw boost::system::system_error(asio::error::operation_aborted);
  }

  template <typename Stream>
  static asio::awaitable<void> Exchange(std::shared_ptr<WebRequest> request, Stream& stream,
                                        beast::tcp_stream& lowest,
                                        http::request<http::string_body>& message,
                                        std::chrono::seconds timeout) {
    lowest.expires_after(timeout);
    co_await http::async_write(stream, message, asio::use_awaitable);
    beast::flat_buffer buffer;
    http::response_parser<http::string_body> parser;
    parser.body_limit(
        static_cast<uint64_t>(Settings::GetInt("web.max_body_bytes", int64_t{512} * 1024 * 1024)));
    lowest.expires_after(timeout);
    request->received_.fetch_add(static_cast<int64_t>(co_await http::async_read_header(
                                     stream, buffer, parser, asio::use_awaitable)),
                                 std::memory_order_relaxed);
    const auto length = parser.content_length();
    while (!parser.is_done()) {
      lowest.expires_after(timeout);
      const size_t read =
          co_await http::async_read_some(stream, buffer, parser, asio::use_awaitable);
      request->received_.fetch_add(static_cast<int64_t>(read), std::memory_order_relaxed);
      if (length && *length > 0) {
        const float done =
            static_cast<float>(parser.get().body().size()) / static_cast<float>(*length);
        request->progress_.store(std::min(done, 1.0f), std::memory_order_relaxed);
      }
    }
    auto response = parser.release();
    std::map<std::string, std::string> headers;
    for (const auto& field : response.base()) {
      std::string name = Upper(std::string(field.name_string()));
      auto [it, fresh] = headers.emplace(name, std::string(field.value()));
      if (!fresh) it->second += std::string(", ") + std::string(field.value());
    }
    const int status = static_cast<int>(response.result_int());
    const std::string reason(response.reason());
    headers["STATUS"] = std::string("HTTP/") + std::to_string(response.version() / 10) +
                        std::string(".") + std::to_string(response.version() % 10) +
                        std::string(" ") + std::to_string(status) +
                        (reason.empty() ? "" : " " + reason);
    std::string error;
    if (status < 200 || status > 299) {
      error = std::to_string(status) + (reason.empty() ? "" : " " + reason);
    }
    request->Complete(status, std::move(error), std::move(response.body()), std::move(headers));
  }

  static asio::awaitable<void> Run(std::shared_ptr<WebRequest> request, WebUrl url,
                                   http::request<http::string_body> message) {
    auto& io = NetworkThread::Instance().context();
    auto connection = std::make_shared<Connection>(io);
    request->connection_ = connection;
    const std::chrono::seconds timeout(
        std::max<int64_t>(1, Settings::GetInt("web.timeout_seconds", 30)));
    try {
      tcp::resolver resolver(io);
      const auto endpoints =
          co_await resolver.async_resolve(url.host, std::to_string(url.port), asio::use_awaitable);
      ThrowIfDisposed(*request);
      connection->plain.expires_after(timeout);
      co_await connection->plain.async_connect(endpoints, asio::use_awaitable);
      ThrowIfDisposed(*request);
      if (url.scheme == "https") {
        connection->tls = std::make_unique<beast::ssl_stream<beast::tcp_stream&>>(
            connection->plain, NetworkThread::Instance().tls());
        auto& tls = *connection->tls;
        if (!SSL_set_tlsext_host_name(tls.native_handle(), url.host.c_str())) {
          throw boost::system::system_error(boost::system::error_code(
              static_cast<int>(::ERR_get_error()), asio::error::get_ssl_category()));
        }
        tls.set_verify_callback(asio::ssl::host_name_verification(url.host));
        connection->plain.expires_after(timeout);
        co_await tls.async_handshake(asio::ssl::stream_base::client, asio::use_awaitable);
        co_await Exchange(request, tls, connection->plain, message, timeout);
      } else {
        co_await Exchange(request, connection->plain, connection->plain, message, timeout);
      }
      connection->Close();
    } catch (const boost::system::system_error& failure) {
      connection->Close();
      request->Complete(0, failure.code().message(), {}, {});
    } catch (const std::exception& failure) {
      connection->Close();
      request->Complete(0, failure.what(), {}, {});
    }
    request->connection_.reset();
  }
};

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url, Headers headers) {
  return Start("GET", url, {}, std::move(headers));
}

std::shared_ptr<WebRequest> WebRequest::Post(const std::string& url, std::string body,
                                             Headers headers) {
  return Start("POST", url, std::move(body), std::move(headers));
}

std::shared_ptr<WebRequest> WebRequest::Start(std::string method, const std::string& url,
                                              std::string body, Headers headers) {
  auto request = std::make_shared<WebRequest>(ConstructionKey{});
  request->url_ = url;
  if (IsFileAddress(url)) {
    request->ReadFileAddress(method);
    return request;
  }
  const std::optional<WebUrl> parsed = WebUrl::Parse(url);
  if (!parsed) {
    request->Complete(0, "Malformed address: " + url, {}, {});
    return request;
  }
  http::request<http::string_body> message;
  message.method_string(method);
  message.target(parsed->target);
  message.version(11);
  const bool defaultPort = parsed->port == (parsed->scheme == "https" ? 443 : 80);
  const std::string host =
      parsed->host.find(':') != std::string::npos ? "[" + parsed->host + "]" : parsed->host;
  message.set(http::field::host,
              defaultPort ? host : host + std::string(":") + std::to_string(parsed->port));
  message.set(http::field::user_agent, "Velocare/" VELOCARE_VERSION);
  // A Content-Length that matches the body keeps its place among the caller's headers (signed
  // posts fix their header order); any other is replaced by the right one at the end.
  bool lengthPlaced = false;
  const std::string bodyLength = std::to_string(body.size());
  for (const auto& [name, value] : headers) {
    const std::string lower = Lower(name);
    if (lower == "content-length") {
      if (!lengthPlaced && value == bodyLength && (method != "GET" || !body.empty())) {
        message.insert(http::field::content_length, value);
        lengthPlaced = true;
      }
      continue;
    }
    if (lower == "host") continue;
    message.insert(name, value);
  }
  message.body() = std::move(body);
  if (!lengthPlaced && (method != "GET" || !message.body().empty())) message.prepare_payload();
  message.keep_alive(false);
  if (NetworkThread::Stopped()) {
    request->Complete(0, "the network has stopped", {}, {});
    return request;
  }
  request->inFlight_.store(true);
  g_inFlight.fetch_add(1);
  TransferWatch::Watch(request);
  asio::co_spawn(NetworkThread::Instance().context(),
                 Private::Run(request, *parsed, std::move(message)), asio::detached);
  return request;
}

void WebRequest::Publish(int status, std::string error, std::string body,
                         std::map<std::string, std::string> headers) {
  status_ = status;
  error_ = std::move(error);
  body_ = std::move(body);
  headers_ = std::move(headers);
  progress_.store(1.0f, std::memory_order_relaxed);
  done_.store(true, std::memory_order_release);
}

int WebRequest::InFlightCount() { return g_inFlight.load(); }

void WebRequest::Complete(int status, std::string error, std::string body,
                          std::map<std::string, std::string> headers) {
  if (inFlight_.exchange(false)) g_inFlight.fetch_sub(1);
  if (aborted_.load(std::memory_order_acquire)) {
    status = 0;
    error = abortError_;
    body.clear();
    headers.clear();
  }
  // Shared so that, when no engine takes the hand-over, the result is still here to publish.
  auto result = std::make_shared<std::tuple<int, std::string, std::string,
                                            std::map<std::string, std::string>>>(
      status, std::move(error), std::move(body), std::move(headers));
  const bool handedOver = Engine::PostToCurrent([self = shared_from_this(), result] {
    if (self->abortPublished_) return;
    auto& [s, e, b, h] = *result;
    self->Publish(s, std::move(e), std::move(b), std::move(h));
    if (self->disposed()) return;
    const std::vector<Callback> callbacks = std::move(self->callbacks_);
    for (const Callback& callback : callbacks) callback(*self);
  });
  if (!handedOver && !aborted_.load(std::memory_order_acquire)) {
    // No main loop to hand over to: publish here and call nobody.
    auto& [s, e, b, h] = *result;
    Publish(s, std::move(e), std::move(b), std::move(h));
  }
}

void WebRequest::OnDone(Callback callback) {
  if (!callback || disposed()) return;
  if (isDone()) {
    callback(*this);
    return;
  }
  callbacks_.push_back(std::move(callback));
}

void WebRequest::Abort(std::string error) {
  if (isDone() || disposed() || aborted_.load()) return;
  abortError_ = std::move(error);
  aborted_.store(true, std::memory_order_release);
  if (!NetworkThread::Stopped()) {
    asio::post(NetworkThread::Instance().context(), [self = shared_from_this()] {
      if (auto connection = std::static_pointer_cast<Private::Connection>(self->connection_)) {
        connection->Close();
      }
    });
  }
  // The failure is the caller's in this frame; the network thread's own ending comes later and
  // is dropped.
  abortPublished_ = true;
  Publish(0, abortError_, {}, {});
  const std::vector<Callback> callbacks = std::move(callbacks_);
  for (const Callback& callback : callbacks) callback(*this);
}

void WebRequest::Dispose() {
  if (disposed_.exchange(true)) return;
  callbacks_.clear();
  if (NetworkThread::Stopped()) return;  // at process end: the transfer has ended with the thread
  asio::post(NetworkThread::Instance().context(), [self = shared_from_this()] {
    if (auto connection = std::static_pointer_cast<Private::Connection>(self->connection_)) {
      connection->Close();
    }
  });
}
