#include "engine/web_request.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/version.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <mutex>
#include <thread>
#include <tuple>

#include "engine/engine.h"
#include "engine/io_polling.h"
#include "engine/main_thread_wake.h"
#include "engine/settings.h"
#include "engine/settings_generation.h"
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

// CR, LF or NUL: bytes that end (or cut) a request line or header field.
bool HasLineBreak(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// A space or a control byte: in the method or the target it would split the request line (a
// server reads the rest as the protocol version) or hide bytes in it. Addresses carry outside
// text percent-encoded.
bool HasSpaceOrControl(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7F;
  });
}

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// The transfer settings, read again only when the settings change (every request takes them, on
// the main thread and on the network thread alike).
struct TransferSettings {
  size_t keepAlivePerHost = 4;
  std::chrono::seconds keepAliveIdle{15};
  std::chrono::seconds timeout{30};
  uint64_t maxBodyBytes = 0;
};

TransferSettings ReadTransferSettings() {
  TransferSettings values;
  values.keepAlivePerHost = static_cast<size_t>(
      std::clamp<int64_t>(Settings::GetInt("web.keep_alive_connections", 4), 0, 64));
  values.keepAliveIdle = std::chrono::seconds(
      std::clamp<int64_t>(Settings::GetInt("web.keep_alive_seconds", 15), 1, 3600));
  values.timeout =
      std::chrono::seconds(std::max<int64_t>(1, Settings::GetInt("web.timeout_seconds", 30)));
  values.maxBodyBytes = static_cast<uint64_t>(
      Settings::GetInt("web.max_body_bytes", int64_t{512} * 1024 * 1024));
  return values;
}

const TransferSettings& CurrentTransferSettings() {
  return Settings::KeptPerThread<&ReadTransferSettings>();
}

// A request as it goes on the wire: the request line and the header fields, ended by the blank
// line, written once where the request starts; then the body.
struct OutgoingRequest {
  std::string head;
  std::string body;
  bool keepAlive = true;
};

// One connection to a host, plain or TLS. Network thread only.
struct Connection {
  // The room a read takes at least: the common reply (header and body) comes in one read, where
  // the parser's smallest read (512 bytes) would take two or more, each a trip through the
  // reactor.
  static constexpr size_t kReadRoom = 16 * 1024;
  // Larger than this (after a large reply), the read buffer is given back before the connection
  // waits in the pool.
  static constexpr size_t kMostKeptRoom = 64 * 1024;

  explicit Connection(asio::io_context& io) : plain(io), idleTimer(io) {
    buffer.reserve(kReadRoom);
  }
  beast::tcp_stream plain;
  std::unique_ptr<beast::ssl_stream<beast::tcp_stream&>> tls;
  asio::steady_timer idleTimer;  // runs while the connection waits in the pool
  // The bytes read and not yet parsed: empty between two requests (a connection with bytes past
  // its reply is not kept), its room kept for the next reply.
  beast::flat_buffer buffer;
  void Close() {
    boost::system::error_code ignored;
    plain.socket().close(ignored);
  }
};

// The kept-alive connections waiting for their next request, per scheme, host and port: at most
// web.keep_alive_connections per host (default 4; 0 turns keep-alive off), each closed after
// web.keep_alive_seconds idle (default 15). A connection comes back only after a reply read
// whole that lets it stay open. Network thread only.
class ConnectionPool {
 public:
  static size_t MostPerHost() { return CurrentTransferSettings().keepAlivePerHost; }

  // The connection that came back last, or none.
  std::shared_ptr<Connection> Take(const std::string& host) {
    const auto it = idle_.find(host);
    if (it == idle_.end() || it->second.empty()) return nullptr;
    std::shared_ptr<Connection> connection = std::move(it->second.back());
    it->second.pop_back();
    connection->idleTimer.cancel();
    return connection;
  }

  void Give(const std::string& host, std::shared_ptr<Connection> connection) {
    const size_t most = MostPerHost();
    if (most == 0 || !connection->plain.socket().is_open()) {
      connection->Close();
      return;
    }
    if (connection->buffer.capacity() > Connection::kMostKeptRoom) {
      connection->buffer.shrink_to_fit();
      connection->buffer.reserve(Connection::kReadRoom);
    }
    auto& list = idle_[host];
    while (list.size() >= most) {
      list.front()->idleTimer.cancel();
      list.front()->Close();
      list.erase(list.begin());
    }
    connection->idleTimer.expires_after(CurrentTransferSettings().keepAliveIdle);
    connection->idleTimer.async_wait(
        [this, host, weak = std::weak_ptr<Connection>(connection)](boost::system::error_code ec) {
          if (ec) return;  // taken again, or dropped
          if (const auto idle = weak.lock()) Drop(host, *idle);
        });
    list.push_back(std::move(connection));
  }

  // Closes every idle connection (the process ends).
  void Clear() {
    for (auto& [host, list] : idle_) {
      for (auto& connection : list) connection->Close();
    }
    idle_.clear();
  }

 private:
  void Drop(const std::string& host, Connection& connection) {
    const auto it = idle_.find(host);
    if (it == idle_.end()) return;
    auto& list = it->second;
    for (auto at = list.begin(); at != list.end(); ++at) {
      if (at->get() == &connection) {
        connection.Close();
        list.erase(at);
        return;
      }
    }
  }

  std::map<std::string, std::vector<std::shared_ptr<Connection>>> idle_;
};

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
  // The TLS client context, made when the first https transfer needs it (loading the system's
  // trust store takes tens of milliseconds, which plain http never pays), then kept while the
  // setting web.ca_file stays the same. A context made before a change stays alive, since a
  // connection still open may be using it.
  asio::ssl::context& tls() {
    const std::string caFile = Settings::GetString("web.ca_file", "");
    std::lock_guard lock(tlsMutex_);
    if (!tls_.empty() && tlsCaFile_ == caFile) return *tls_.back();
    auto& made = *tls_.emplace_back(
        std::make_unique<asio::ssl::context>(asio::ssl::context::tls_client));
    made.set_default_verify_paths();
    if (!caFile.empty()) {
      boost::system::error_code ignored;
      made.load_verify_file(caFile, ignored);
    }
    made.set_verify_mode(asio::ssl::verify_peer);
    tlsCaFile_ = caFile;
    return made;
  }
  ConnectionPool& pool() { return pool_; }
  // Transfers are started through it: a request on the main thread costs a lock and a flag.
  PollingInbox& inbox() { return inbox_; }

  // The transfers in flight end with the thread: their coroutines are dropped with the context
  // and close their connections; nothing is handed over any more.
  ~NetworkThread() {
    g_networkStopped.store(true, std::memory_order_release);
    work_.reset();
    context_.stop();
    if (thread_.joinable()) thread_.join();
    pool_.Clear();
  }

 private:
  NetworkThread() : work_(asio::make_work_guard(context_)) {
    // OpenSSL set up before this object is complete, so that its clean-up at exit runs after
    // this thread has stopped (and freed its OpenSSL state); the trust store waits for https.
    OPENSSL_init_ssl(0, nullptr);
    thread_ = std::thread([this] { RunPollingBeforeSleep(context_, &inbox_); });
  }

  asio::io_context context_;
  asio::executor_work_guard<asio::io_context::executor_type> work_;
  PollingInbox inbox_{context_};
  ConnectionPool pool_;  // emptied once the thread has stopped
  std::mutex tlsMutex_;
  std::vector<std::unique_ptr<asio::ssl::context>> tls_;  // the current one last
  std::string tlsCaFile_;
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
  // Brackets only enclose a host: one holding a bracket could not be written out again.
  if (out.host.empty() || out.host.find_first_of("[]") != std::string::npos) return std::nullopt;
  if (port.empty()) {
    out.port = out.scheme == "https" ? 443 : 80;
  } else {
    if (port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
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
  static constexpr size_t kSendPieceBytes = 64 * 1024;

  // Dispose closes the socket of a transfer under way; one between two steps stops here.
  static void ThrowIfDisposed(const WebRequest& request) {
    if (request.disposed() || request.aborted_.load()) throw boost::system::system_error(asio::error::operation_aborted);
  }

  // A kept-alive connection that the server closed meanwhile fails like this before any byte
  // of the reply: the request is sent again on a new connection.
  static bool IsClosedConnection(const boost::system::error_code& ec) {
    return ec == http::error::end_of_stream || ec == asio::error::eof ||
           ec == asio::error::connection_reset || ec == asio::error::broken_pipe ||
           ec == asio::error::connection_aborted || ec == asio::error::not_connected ||
           ec == asio::ssl::error::stream_truncated;
  }

  // Sends the message and reads the reply whole, then completes the request; true when the
  // connection may serve the next request. `replyStarted` turns true with the first byte read.
  // The request is held by its transfer (Run) throughout, here and in Open.
  template <typename Stream>
  static asio::awaitable<bool> Exchange(WebRequest& request, Stream& stream,
                                        beast::tcp_stream& lowest, beast::flat_buffer& buffer,
                                        const OutgoingRequest& message,
                                        std::chrono::seconds timeout, bool& replyStarted) {
    // The head and a body that fits one piece go in one write; a larger body goes piece by
    // piece, each counted as it is taken, so that a slow upload shows its progress (the stall
    // watch) and each piece has the whole timeout.
    const std::string_view body = message.body;
    const size_t first = std::min(body.size(), kSendPieceBytes);
    lowest.expires_after(timeout);
    const std::array<asio::const_buffer, 2> bytes{asio::buffer(message.head),
                                                  asio::buffer(body.data(), first)};
    const size_t written = co_await asio::async_write(stream, bytes, asio::use_awaitable);
    request.sent_.fetch_add(static_cast<int64_t>(written), std::memory_order_relaxed);
    for (size_t at = first; at < body.size(); at += kSendPieceBytes) {
      ThrowIfDisposed(request);
      lowest.expires_after(timeout);
      const size_t piece = std::min(body.size() - at, kSendPieceBytes);
      const size_t more = co_await asio::async_write(stream, asio::buffer(body.data() + at, piece),
                                                     asio::use_awaitable);
      request.sent_.fetch_add(static_cast<int64_t>(more), std::memory_order_relaxed);
    }
    buffer.clear();
    http::response_parser<http::string_body> parser;
    parser.body_limit(CurrentTransferSettings().maxBodyBytes);
    lowest.expires_after(timeout);
    try {
      request.received_.fetch_add(static_cast<int64_t>(co_await http::async_read_header(
                                      stream, buffer, parser, asio::use_awaitable)),
                                  std::memory_order_relaxed);
    } catch (const boost::system::system_error&) {
      replyStarted = parser.got_some() || buffer.size() > 0;
      throw;
    }
    replyStarted = true;
    const auto length = parser.content_length();
    auto counted = [&](size_t read) {
      request.received_.fetch_add(static_cast<int64_t>(read), std::memory_order_relaxed);
      if (length && *length > 0) {
        const float done =
            static_cast<float>(parser.get().body().size()) / static_cast<float>(*length);
        request.progress_.store(std::min(done, 1.0f), std::memory_order_relaxed);
      }
    };
    // The header read leaves the parser lazy and the bytes that came with the header (the whole
    // body of the common small reply) in the buffer: they are parsed here, where a read would
    // parse them too but hand its completion through the reactor first.
    parser.eager(true);
    if (!parser.is_done() && buffer.size() > 0) {
      boost::system::error_code ec;
      const size_t used = parser.put(buffer.data(), ec);
      buffer.consume(used);
      if (ec && ec != http::error::need_more) throw boost::system::system_error(ec);
      counted(used);
    }
    while (!parser.is_done()) {
      lowest.expires_after(timeout);
      counted(co_await http::async_read_some(stream, buffer, parser, asio::use_awaitable));
    }
    auto response = parser.release();
    // Bytes past the reply would belong to no request: such a connection is not kept.
    const bool keep = response.keep_alive() && message.keepAlive && buffer.size() == 0;
    std::map<std::string, std::string> headers;
    for (const auto& field : response.base()) {
      const std::string_view value(field.value().data(), field.value().size());
      auto [it, fresh] = headers.try_emplace(Upper(std::string(field.name_string())), value);
      if (!fresh) it->second.append(", ").append(value);
    }
    const int status = static_cast<int>(response.result_int());
    const std::string_view reason(response.reason().data(), response.reason().size());
    // "503 Service Unavailable": the status and its reason, when one came.
    std::string statusText = std::to_string(status);
    if (!reason.empty()) statusText.append(" ").append(reason);
    headers["STATUS"] = "HTTP/" + std::to_string(response.version() / 10) + "." +
                        std::to_string(response.version() % 10) + " " + statusText;
    std::string error;
    if (status < 200 || status > 299) error = std::move(statusText);
    std::any read;
    if (error.empty() && request.reader_) {
      try {
        read = request.reader_(response.body());
      } catch (...) {
        read.reset();  // the main thread reads the body itself
      }
    }
    request.Complete(status, std::move(error), std::move(response.body()), std::move(headers),
                     std::move(read));
    co_return keep;
  }

  // Opens a new connection: the host resolved (once per connection), connected, TLS shaken hands.
  static asio::awaitable<void> Open(WebRequest& request, Connection& connection, const WebUrl& url,
                                    std::chrono::seconds timeout) {
    auto& io = NetworkThread::Instance().context();
    tcp::resolver resolver(io);
    const auto endpoints =
        co_await resolver.async_resolve(url.host, std::to_string(url.port), asio::use_awaitable);
    ThrowIfDisposed(request);
    connection.plain.expires_after(timeout);
    co_await connection.plain.async_connect(endpoints, asio::use_awaitable);
    ThrowIfDisposed(request);
    // A kept connection's next request must not wait for the acknowledgement of the last one.
    boost::system::error_code unset;
    connection.plain.socket().set_option(tcp::no_delay(true), unset);
    if (url.scheme == "https") {
      connection.tls = std::make_unique<beast::ssl_stream<beast::tcp_stream&>>(
          connection.plain, NetworkThread::Instance().tls());
      auto& tls = *connection.tls;
      if (!SSL_set_tlsext_host_name(tls.native_handle(), url.host.c_str())) {
        throw boost::system::system_error(boost::system::error_code(
            static_cast<int>(::ERR_get_error()), asio::error::get_ssl_category()));
      }
      tls.set_verify_callback(asio::ssl::host_name_verification(url.host));
      connection.plain.expires_after(timeout);
      co_await tls.async_handshake(asio::ssl::stream_base::client, asio::use_awaitable);
    }
  }

  static asio::awaitable<void> Run(std::shared_ptr<WebRequest> request, WebUrl url,
                                   OutgoingRequest message) {
    auto& pool = NetworkThread::Instance().pool();
    const std::string host = url.scheme + "://" + url.host + ":" + std::to_string(url.port);
    const std::chrono::seconds timeout = CurrentTransferSettings().timeout;
    std::shared_ptr<Connection> connection;
    try {
      // A kept-alive connection first; when it turns out closed before any byte of the reply,
      // the same message once more on a new one (to the game, still one send).
      connection = message.keepAlive ? pool.Take(host) : nullptr;
      for (bool reused = connection != nullptr;; reused = false) {
        request->connection_ = connection;
        if (!connection) {
          connection = std::make_shared<Connection>(NetworkThread::Instance().context());
          request->connection_ = connection;
          co_await Open(*request, *connection, url, timeout);
        }
        ThrowIfDisposed(*request);
        bool replyStarted = false;
        bool keep = false;
        try {
          keep = connection->tls
                     ? co_await Exchange(*request, *connection->tls, connection->plain,
                                         connection->buffer, message, timeout, replyStarted)
                     : co_await Exchange(*request, connection->plain, connection->plain,
                                         connection->buffer, message, timeout, replyStarted);
        } catch (const boost::system::system_error& failure) {
          if (!reused || replyStarted || request->disposed() || request->aborted_.load() ||
              !IsClosedConnection(failure.code())) {
            throw;
          }
          connection->Close();
          connection.reset();
          continue;
        }
        request->connection_.reset();
        if (keep && !request->disposed() && !request->aborted_.load()) {
          pool.Give(host, std::move(connection));
        } else {
          connection->Close();
        }
        break;
      }
    } catch (const boost::system::system_error& failure) {
      if (connection) connection->Close();
      request->Complete(0, failure.code().message(), {}, {});
    } catch (const std::exception& failure) {
      if (connection) connection->Close();
      request->Complete(0, failure.what(), {}, {});
    }
    request->connection_.reset();
  }
};

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url, Headers headers) {
  return Start("GET", url, nullptr, {}, std::move(headers));
}

std::shared_ptr<WebRequest> WebRequest::Post(const std::string& url, std::string body,
                                             Headers headers) {
  return Start("POST", url, nullptr, std::move(body), std::move(headers));
}

std::shared_ptr<WebRequest> WebRequest::Start(std::string method, const std::string& url,
                                              const WebUrl* parsed, std::string body,
                                              Headers headers, BodyReader reader) {
  auto request = std::make_shared<WebRequest>(ConstructionKey{});
  request->url_ = url;
  request->reader_ = std::move(reader);
  std::optional<WebUrl> parsedHere;
  if (!parsed) {
    if (IsFileAddress(url)) {
      request->ReadFileAddress(method);
      return request;
    }
    parsedHere = WebUrl::Parse(url);
    if (!parsedHere) {
      request->Complete(0, "Malformed address: " + url, {}, {});
      return request;
    }
    parsed = &*parsedHere;
  }
  // Written as an HTTP/1.1 client writes it: the request line, Host, User-Agent, then the
  // caller's fields in their order (signed posts fix it), Content-Length, and Connection: close
  // when keep-alive is off. Bytes that would end a line early, or split the request line, are
  // refused, not sent.
  if (method.empty() || HasSpaceOrControl(method) || HasSpaceOrControl(parsed->host) ||
      HasSpaceOrControl(parsed->target)) {
    request->Complete(0,
                      "Malformed request: a line break, space or control character in its method "
                      "or address",
                      {}, {});
    return request;
  }
  const bool framingSafe = std::none_of(headers.begin(), headers.end(), [](const auto& field) {
    return HasLineBreak(field.first) || HasLineBreak(field.second);
  });
  if (!framingSafe) {
    request->Complete(0, "Malformed request: a line break in its header fields", {}, {});
    return request;
  }
  OutgoingRequest message;
  message.keepAlive = ConnectionPool::MostPerHost() > 0;
  const bool defaultPort = parsed->port == (parsed->scheme == "https" ? 443 : 80);
  const bool bracketed = parsed->host.find(':') != std::string::npos;
  const std::string bodyLength = std::to_string(body.size());
  const bool sendsLength = method != "GET" || !body.empty();
  std::string& head = message.head;
  size_t room = method.size() + parsed->target.size() + parsed->host.size() + bodyLength.size() + 96;
  for (const auto& [name, value] : headers) room += name.size() + value.size() + 4;
  head.reserve(room);
  head.append(method).append(" ").append(parsed->target).append(" HTTP/1.1\r\nHost: ");
  if (bracketed) head.append("[");
  head.append(parsed->host);
  if (bracketed) head.append("]");
  if (!defaultPort) head.append(":").append(std::to_string(parsed->port));
  head.append("\r\nUser-Agent: Velocare/" VELOCARE_VERSION "\r\n");
  // A Content-Length that matches the body keeps its place among the caller's fields; any other
  // is replaced by the right one after them.
  bool lengthPlaced = false;
  for (const auto& [name, value] : headers) {
    if (beast::iequals(name, "content-length")) {
      if (!lengthPlaced && value == bodyLength && sendsLength) {
        head.append("Content-Length: ").append(value).append("\r\n");
        lengthPlaced = true;
      }
      continue;
    }
    if (beast::iequals(name, "host")) continue;
    head.append(name).append(": ").append(value).append("\r\n");
  }
  if (!lengthPlaced && sendsLength) head.append("Content-Length: ").append(bodyLength).append("\r\n");
  if (!message.keepAlive) head.append("Connection: close\r\n");
  head.append("\r\n");
  message.body = std::move(body);
  if (NetworkThread::Stopped()) {
    request->Complete(0, "the network has stopped", {}, {});
    return request;
  }
  request->inFlight_.store(true);
  g_inFlight.fetch_add(1);
  TransferWatch::Watch(request);
  NetworkThread& network = NetworkThread::Instance();
  network.inbox().Post([&network, request, url = parsedHere ? std::move(*parsedHere) : *parsed,
                        message = std::move(message)]() mutable {
    asio::co_spawn(network.context(),
                   Private::Run(std::move(request), std::move(url), std::move(message)),
                   asio::detached);
  });
  return request;
}

void WebRequest::Publish(int status, std::string error, std::string body,
                         std::map<std::string, std::string> headers, std::any read) {
  status_ = status;
  error_ = std::move(error);
  body_ = std::move(body);
  headers_ = std::move(headers);
  read_ = std::move(read);
  progress_.store(1.0f, std::memory_order_relaxed);
  done_.store(true, std::memory_order_release);
}

int WebRequest::InFlightCount() { return g_inFlight.load(); }

void WebRequest::Complete(int status, std::string error, std::string body,
                          std::map<std::string, std::string> headers, std::any read) {
  if (inFlight_.exchange(false)) g_inFlight.fetch_sub(1);
  if (aborted_.load(std::memory_order_acquire)) {
    status = 0;
    error = abortError_;
    body.clear();
    headers.clear();
    read.reset();
  }
  // Shared so that, when no engine takes the hand-over, the result is still here to publish.
  auto result = std::make_shared<std::tuple<int, std::string, std::string,
                                            std::map<std::string, std::string>, std::any>>(
      status, std::move(error), std::move(body), std::move(headers), std::move(read));
  const bool handedOver = Engine::PostToCurrent([self = shared_from_this(), result] {
    if (self->abortPublished_) return;
    auto& [s, e, b, h, r] = *result;
    self->Publish(s, std::move(e), std::move(b), std::move(h), std::move(r));
    if (self->disposed()) return;
    const std::vector<Callback> callbacks = std::move(self->callbacks_);
    for (const Callback& callback : callbacks) callback(*self);
  });
  if (!handedOver && !aborted_.load(std::memory_order_acquire)) {
    // No main loop to hand over to: publish here and call nobody.
    auto& [s, e, b, h, r] = *result;
    Publish(s, std::move(e), std::move(b), std::move(h), std::move(r));
    MainThreadWake::Signal();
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
      if (auto connection = std::static_pointer_cast<Connection>(self->connection_.lock())) {
        connection->Close();
      }
    });
  }
  // The failure is the caller's in this frame; the network thread's own ending comes later and
  // is dropped.
  abortPublished_ = true;
  Publish(0, abortError_, {}, {}, {});
  const std::vector<Callback> callbacks = std::move(callbacks_);
  for (const Callback& callback : callbacks) callback(*this);
}

void WebRequest::Dispose() {
  if (disposed_.exchange(true)) return;
  callbacks_.clear();
  if (NetworkThread::Stopped()) return;  // at process end: the transfer has ended with the thread
  asio::post(NetworkThread::Instance().context(), [self = shared_from_this()] {
    if (auto connection = std::static_pointer_cast<Connection>(self->connection_.lock())) {
      connection->Close();
    }
  });
}
