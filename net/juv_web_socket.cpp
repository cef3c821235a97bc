/*
 * Runs client WebSocket connections on one shared network thread. Public calls post their work to
 * that thread, so the queue and flags in Private need no lock; the delegate is guarded by a mutex,
 * and the open and started flags are atomic. Open leads to Start, which checks the address and
 * spawns Run; Run connects, raises the open event and reads until an error ends it. Sends go
 * through outbox, which Write drains. Endings are reported through Finish, and posted work and
 * coroutines keep the socket alive until they are done.
 */
#include "net/juv_web_socket.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <chrono>
#include <deque>
#include <thread>

#include "engine/io_polling.h"
#include "engine/settings.h"
#include "engine/web_request.h"

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

// The sockets' network thread: one io_context, started on first use, stopped at exit.
class SocketThread {
 public:
  static SocketThread& Instance() {
    static SocketThread instance;
    return instance;
  }
  asio::io_context& context() { return context_; }
  // False once the thread is being stopped at exit: sockets still alive then post nothing.
  static bool Alive() { return alive_.load(std::memory_order_acquire); }
  ~SocketThread() {
    // The order matters: callers stop posting first, then the loop is stopped even with reads
    // still pending, and the thread is joined before context_ is destroyed.
    alive_.store(false, std::memory_order_release);
    work_.reset();
    context_.stop();
    if (thread_.joinable()) thread_.join();
  }

 private:
  SocketThread() : work_(asio::make_work_guard(context_)) {
    // OpenSSL set up first, so that its clean-up at exit runs after this thread has ended and
    // freed its per-thread state.
    OPENSSL_init_ssl(0, nullptr);
    alive_.store(true, std::memory_order_release);
    thread_ = std::thread([this] {
      // No exception leaves the thread: a failing handler is dropped and the loop goes on.
      while (true) {
        try {
          RunPollingBeforeSleep(context_);
          return;
        } catch (...) {
        }
      }
    });
  }
  // Static, so Alive() can be asked without creating the instance, and still after it has been
  // destroyed.
  static inline std::atomic<bool> alive_{false};
  asio::io_context context_;
  asio::executor_work_guard<asio::io_context::executor_type> work_;
  std::thread thread_;
};

std::atomic<int> g_liveCount{0};

}  // namespace

// Everything below runs on the network thread only.
struct JUVWebSocket::Private {
  struct Connection {
    virtual ~Connection() = default;
    virtual void StartWriter(std::shared_ptr<JUVWebSocket> self) = 0;
    virtual void BeginClose(std::shared_ptr<JUVWebSocket> self) = 0;
    virtual void Cancel() = 0;
  };

  template <class Stream>
  struct ConnectionOf : Connection {
    template <class... Args>
    explicit ConnectionOf(Args&&... args) : ws(std::forward<Args>(args)...) {}
    websocket::stream<Stream> ws;

    void StartWriter(std::shared_ptr<JUVWebSocket> self) override {
      asio::co_spawn(ws.get_executor(), Write(std::move(self)), asio::detached);
    }
    // Awaits each write before taking the next message, since a Beast stream takes one write at a
    // time. While writing is set, SendText and SendBinary only append, and this loop picks their
    // messages up.
    asio::awaitable<void> Write(std::shared_ptr<JUVWebSocket> self) {
      Private& p = *self->private_;
      p.writing = true;
      try {
        while (!p.outbox.empty() && !p.closeRequested) {
          // Moved into the coroutine's own frame: async_write only refers to the bytes, and Close
          // may clear the queue before the write completes.
          auto [binary, data] = std::move(p.outbox.front());
          p.outbox.pop_front();
          ws.binary(binary);
          co_await ws.async_write(asio::buffer(data), asio::use_awaitable);
        }
      } catch (const std::exception&) {
        // The read loop sees the broken connection and reports it.
      }
      p.writing = false;
    }
    void BeginClose(std::shared_ptr<JUVWebSocket> self) override {
      asio::co_spawn(
          ws.get_executor(),
          [this, self]() -> asio::awaitable<void> {
            try {
              // The close event is not raised here: the read pending in Run ends when the close
              // handshake does, and Run reports it.
              co_await ws.async_close(websocket::close_code::normal, asio::use_awaitable);
            } catch (const std::exception&) {
              Cancel();
            }
          },
          asio::detached);
    }
    void Cancel() override {
      boost::system::error_code ignored;
      beast::get_lowest_layer(ws).socket().close(ignored);
    }
  };

  // Taking this reference starts the network thread with the first socket, so Alive() is already
  // true when Open asks.
  asio::io_context& io = SocketThread::Instance().context();
  std::unique_ptr<asio::ssl::context> tls;
  std::shared_ptr<Connection> connection;
  std::deque<std::pair<bool, std::string>> outbox;
  bool writing = false;
  bool closeRequested = false;
  bool finished = false;

  // Raises the one terminal event of the connection.
  static void Finish(const std::shared_ptr<JUVWebSocket>& self, bool failed,
                     const std::string& error, int code, const std::string& reason, bool clean) {
    Private& p = *self->private_;
    if (p.finished) return;
    p.finished = true;
    self->open_.store(false, std::memory_order_release);
    const auto delegate = self->LockDelegate();
    if (!delegate) return;
    try {
      if (failed) {
        delegate->WebSocketDidFailWithError(*self, error);
      } else {
        delegate->WebSocketDidCloseWithCodeReasonWasClean(*self, code, reason, clean);
      }
    } catch (...) {
    }
  }

  template <class Stream>
  static asio::awaitable<void> Run(std::shared_ptr<JUVWebSocket> self, WebUrl url,
                                   std::shared_ptr<ConnectionOf<Stream>> conn) {
    Private& p = *self->private_;
    auto& ws = conn->ws;
    try {
      const auto timeout = std::chrono::milliseconds(
          static_cast<int64_t>(self->options_.handshakeTimeoutSeconds * 1000.0));
      tcp::resolver resolver(p.io);
      const auto endpoints = co_await resolver.async_resolve(url.host, std::to_string(url.port),
                                                             asio::use_awaitable);
      beast::get_lowest_layer(ws).expires_after(timeout);
      co_await beast::get_lowest_layer(ws).async_connect(endpoints, asio::use_awaitable);
      // Frames are small and each waits for its reply: sent at once, not held back for the
      // acknowledgement of the one before.
      boost::system::error_code unset;
      beast::get_lowest_layer(ws).socket().set_option(tcp::no_delay(true), unset);
      if constexpr (!std::is_same_v<Stream, beast::tcp_stream>) {
        auto& tlsStream = ws.next_layer();
        if (!SSL_set_tlsext_host_name(tlsStream.native_handle(), url.host.c_str())) {
          throw std::runtime_error("the server name could not be set");
        }
        // Checks that the certificate is issued for this host; the chain itself is checked through
        // verify_peer, set in the constructor. The callback must be in place before the handshake.
        tlsStream.set_verify_callback(asio::ssl::host_name_verification(url.host));
        co_await tlsStream.async_handshake(asio::ssl::stream_base::client, asio::use_awaitable);
      }
      // The deadline set before the connect has covered TCP and TLS. The websocket stream has a
      // timer of its own, so the TCP stream's is switched off, and the WebSocket handshake gets
      // the same length again, 15 s by default.
      beast::get_lowest_layer(ws).expires_never();
      websocket::stream_base::timeout settings{};
      settings.handshake_timeout = timeout;
      settings.idle_timeout = websocket::stream_base::none();
      settings.keep_alive_pings = false;
      ws.set_option(settings);
      ws.read_message_max(self->options_.maxMessageBytes);
      co_await ws.async_handshake(url.host + ":" + std::to_string(url.port), url.target,
                                  asio::use_awaitable);
      // A Close during name look-up finds no open socket to cut, so the attempt can run on to this
      // point. The throw skips the open event, and the catch below reports an unclean close with
      // code 1006.
      if (p.closeRequested) throw std::runtime_error("closed while connecting");
      self->open_.store(true, std::memory_order_release);
      if (const auto delegate = self->LockDelegate()) {
        try {
          delegate->WebSocketDidOpen(*self);
        } catch (...) {
        }
      }
      // Messages sent while connecting are waiting in outbox, because SendText and SendBinary
      // start no writer until the socket is open.
      if (!p.outbox.empty() && !p.writing) conn->StartWriter(self);
      beast::flat_buffer buffer;
      while (true) {
        co_await ws.async_read(buffer, asio::use_awaitable);
        JUVWebSocketMessage message;
        message.isBinary = !ws.got_text();
        message.data = beast::buffers_to_string(buffer.data());
        // async_read appends to the buffer, so it must be emptied each time: otherwise "ab"
        // followed by "cd" would be delivered as "ab" and then "abcd".
        buffer.consume(buffer.size());
        if (const auto delegate = self->LockDelegate()) {
          try {
            delegate->WebSocketDidReceiveMessage(*self, message);
          } catch (...) {
          }
        }
      }
    } catch (const boost::system::system_error& error) {
      // Three endings: a completed close handshake gives a clean close with the received code and
      // reason; a break after Close was called gives an unclean close with code 1006; the rest are
      // failures with the error's text.
      if (error.code() == websocket::error::closed) {
        Finish(self, false, "", ws.reason().code, std::string(ws.reason().reason.c_str()), true);
      } else if (p.closeRequested) {
        Finish(self, false, "", websocket::close_code::abnormal, "", false);
      } else {
        Finish(self, true, error.code().message(), 0, "", false);
      }
    } catch (const std::exception& error) {
      if (p.closeRequested) {
        Finish(self, false, "", websocket::close_code::abnormal, "", false);
      } else {
        Finish(self, true, error.what(), 0, "", false);
      }
    }
  }

  static void Start(const std::shared_ptr<JUVWebSocket>& self) {
    Private& p = *self->private_;
    // True when Close ran before Open: no connection is made, and the delegate gets an unclean
    // close with code 1000.
    if (p.closeRequested) {
      Finish(self, false, "", websocket::close_code::normal, "", false);
      return;
    }
    const auto url = WebUrl::ParseSocket(self->url_);
    if (!url) {
      Finish(self, true, "not a ws or wss address: " + self->url_, 0, "", false);
      return;
    }
    // ParseSocket gives https as the scheme of a wss address, so https here means TLS.
    const bool secure = url->scheme == "https";
    if (!url->IsSecureOrLoopback()) {
      Finish(self, true, "plain ws is refused to a host that is not loopback: " + url->host, 0, "",
             false);
      return;
    }
    if (secure) {
      if (!p.tls) {
        Finish(self, true, "no TLS context", 0, "", false);
        return;
      }
      using Stream = beast::ssl_stream<beast::tcp_stream>;
      auto conn = std::make_shared<ConnectionOf<Stream>>(p.io, *p.tls);
      p.connection = conn;
      asio::co_spawn(p.io, Run<Stream>(self, *url, conn), asio::detached);
    } else {
      auto conn = std::make_shared<ConnectionOf<beast::tcp_stream>>(p.io);
      p.connection = conn;
      asio::co_spawn(p.io, Run<beast::tcp_stream>(self, *url, conn), asio::detached);
    }
  }
};

JUVWebSocket::Options JUVWebSocket::OptionsFromSettings() {
  Options options;
  const int64_t maxBytes = Settings::GetInt("socket.max_frame_bytes", 1 << 20);
  // A setting of 0 or less becomes 1 byte, and one above 1 << 30 is cut to that; the default is
  // 1,048,576 bytes.
  options.maxMessageBytes = static_cast<size_t>(std::clamp<int64_t>(maxBytes, 1, 1ll << 30));
  options.handshakeTimeoutSeconds =
      std::clamp(Settings::GetDouble("socket.handshake_timeout_seconds", 15.0), 0.1, 600.0);
  options.caFile = Settings::GetString("socket.ca_file", "");
  return options;
}

std::shared_ptr<JUVWebSocket> JUVWebSocket::Create(std::string url,
                                                   std::weak_ptr<IJUVWebSocketDelegate> delegate,
                                                   Options options) {
  // Open, Close and the sends use shared_from_this, which needs an owning shared_ptr.
  // ConstructionKey is private, so outside code has to come through here.
  return std::make_shared<JUVWebSocket>(ConstructionKey{}, std::move(url), std::move(delegate),
                                        std::move(options));
}

JUVWebSocket::JUVWebSocket(ConstructionKey, std::string url,
                           std::weak_ptr<IJUVWebSocketDelegate> delegate, Options options)
    : url_(std::move(url)),
      options_(std::move(options)),
      delegate_(std::move(delegate)),
      private_(std::make_unique<Private>()) {
  ++g_liveCount;
  // Made here, on the caller's thread, like the web requests' context.
  // The same reading of the scheme as the connect step, so "Wss://" gets its context too.
  const auto parsed = WebUrl::ParseSocket(url_);
  if (parsed && parsed->scheme == "https") {
    auto tls = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_client);
    tls->set_default_verify_paths();
    if (!options_.caFile.empty()) {
      boost::system::error_code ignored;
      tls->load_verify_file(options_.caFile, ignored);
    }
    // Set before a stream is made from the context, as a stream takes over the context's settings
    // when it is created.
    tls->set_verify_mode(asio::ssl::verify_peer);
    private_->tls = std::move(tls);
  }
}

JUVWebSocket::~JUVWebSocket() { --g_liveCount; }

int JUVWebSocket::LiveCount() { return g_liveCount.load(); }

std::shared_ptr<IJUVWebSocketDelegate> JUVWebSocket::LockDelegate() {
  // The lock covers only the promotion to a shared_ptr. Callbacks run without it, so a delegate
  // may call DetachDelegate from inside one, and the returned pointer keeps the delegate alive
  // meanwhile.
  std::lock_guard lock(delegateMutex_);
  return delegate_.lock();
}

void JUVWebSocket::DetachDelegate() {
  std::lock_guard lock(delegateMutex_);
  delegate_.reset();
}

void JUVWebSocket::Open() {
  if (!SocketThread::Alive()) return;
  if (started_.exchange(true)) return;
  asio::post(private_->io, [self = shared_from_this()] { Private::Start(self); });
}

void JUVWebSocket::SendText(std::string text) {
  if (!SocketThread::Alive()) return;
  asio::post(private_->io, [self = shared_from_this(), text = std::move(text)]() mutable {
    Private& p = *self->private_;
    // Dropped without notice before Open and after a close or failure. A send right after Open is
    // kept if the address was accepted: Start was posted earlier and has already set connection.
    if (p.finished || p.closeRequested || !p.connection) return;
    p.outbox.emplace_back(false, std::move(text));
    if (self->IsOpen() && !p.writing) p.connection->StartWriter(self);
  });
}

void JUVWebSocket::SendBinary(std::string bytes) {
  if (!SocketThread::Alive()) return;
  asio::post(private_->io, [self = shared_from_this(), bytes = std::move(bytes)]() mutable {
    Private& p = *self->private_;
    if (p.finished || p.closeRequested || !p.connection) return;
    // Shares outbox with text, so both kinds go out in the order they were posted.
    p.outbox.emplace_back(true, std::move(bytes));
    if (self->IsOpen() && !p.writing) p.connection->StartWriter(self);
  });
}

void JUVWebSocket::Close() {
  if (!SocketThread::Alive()) return;
  asio::post(private_->io, [self = shared_from_this()] {
    Private& p = *self->private_;
    if (p.closeRequested || p.finished) return;
    // Set before the connection is closed or cut, because Run looks at it to report a close and
    // not a failure.
    p.closeRequested = true;
    p.outbox.clear();
    if (!p.connection) return;  // not started: Start reports the close
    if (self->IsOpen()) {
      p.connection->BeginClose(self);
    } else {
      p.connection->Cancel();
    }
  });
}
