/*
 * Serves scripted HTTP or HTTPS replies on loopback from one background thread that runs an asio
 * io_context. An accept coroutine starts a further coroutine for each connection, and that one
 * reads requests in a loop, records them, asks the current script for a reply and sends it, holds
 * it or hangs up. The test's thread shares the request list and the script with it under a mutex,
 * reads the counters as atomics, and posts work to the io thread to release held requests. The
 * destructor stops the loop and joins the thread before the state goes.
 */
#include "tests/support/http_server.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <strings.h>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <chrono>
#include <atomic>
#include <thread>

#include "engine/main_thread_wake.h"

namespace testsupport {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

// A self-signed certificate for IP 127.0.0.1 and its key, both in PEM.
std::pair<std::string, std::string> MakeCertificate() {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  // Version numbers count from zero, so 2 means X.509 v3, which the extensions below require.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  // The validity starts an hour in the past and ends a day ahead, so the certificate is already
  // valid at the first handshake.
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600 * 24);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  X509_set_issuer_name(cert, name);
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
  // Clients match an IP address against the subject alternative name, and CA:TRUE lets a client
  // install this same certificate as its trust anchor.
  for (const auto& [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                                   std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    X509_add_ext(cert, extension, -1);
    X509_EXTENSION_free(extension);
  }
  // The signature covers the names, dates and extensions, so signing must follow all of them.
  X509_sign(cert, key, EVP_sha256());
  auto pem = [](auto write) {
    BIO* bio = BIO_new(BIO_s_mem());
    write(bio);
    char* data = nullptr;
    // The pointer refers to memory the BIO owns, so the text is copied out before BIO_free.
    const long length = BIO_get_mem_data(bio, &data);
    std::string text(data, static_cast<size_t>(length));
    BIO_free(bio);
    return text;
  };
  std::string certPem = pem([&](BIO* b) { PEM_write_bio_X509(b, cert); });
  std::string keyPem =
      pem([&](BIO* b) { PEM_write_bio_PrivateKey(b, key, nullptr, nullptr, 0, nullptr, nullptr); });
  X509_free(cert);
  EVP_PKEY_free(key);
  return {certPem, keyPem};
}

// Requests held by every server of this process (the frame pacer does not wait for them).
std::atomic<size_t> heldInProcess{0};

}  // namespace

// The coroutines run only on the io thread. The mutex guards requests and script, which the test's
// thread uses too. io is declared first so that it is destroyed after the acceptor and the timers
// built on it.
struct HttpServer::Impl {
  asio::io_context io;
  std::unique_ptr<asio::ssl::context> tls;
  // Port 0 lets the system choose a free port. The socket listens from here on, so a client can
  // connect even before the thread runs.
  tcp::acceptor acceptor{io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)};
  std::thread thread;
  mutable std::mutex mutex;
  mutable std::condition_variable arrived;
  std::vector<Request> requests;
  Script script = [](const Request&) { return Reply{}; };
  std::vector<std::shared_ptr<asio::steady_timer>> held;  // io thread only
  std::atomic<size_t> heldNow{0};
  std::atomic<size_t> connections{0};

  asio::awaitable<void> Accept() {
    for (;;) {
      tcp::socket socket = co_await acceptor.async_accept(asio::use_awaitable);
      // Counted before the TLS handshake, so a client that then refuses the certificate still
      // counts as a connection.
      ++connections;
      if (tls) {
        asio::co_spawn(io, ServeTls(std::move(socket)), asio::detached);
      } else {
        asio::co_spawn(io, Serve(std::move(socket)), asio::detached);
      }
    }
  }

  asio::awaitable<void> ServeTls(tcp::socket socket) {
    asio::ssl::stream<tcp::socket> stream(std::move(socket), *tls);
    try {
      co_await stream.async_handshake(asio::ssl::stream_base::server, asio::use_awaitable);
    } catch (const std::exception&) {
      co_return;  // the client refused the certificate
    }
    co_await Exchange(stream);
    boost::system::error_code ignored;
    stream.lowest_layer().close(ignored);
  }

  asio::awaitable<void> Serve(tcp::socket socket) {
    co_await Exchange(socket);
    boost::system::error_code ignored;
    socket.shutdown(tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
  }

  // One loop serves both plain sockets and TLS streams; closing the connection is left to the
  // caller.
  template <typename Stream>
  asio::awaitable<void> Exchange(Stream& socket) {
    // The buffer lives as long as the connection, because a read may take in bytes of the next
    // request.
    beast::flat_buffer buffer;
    try {
      for (;;) {
        http::request<http::string_body> message;
        co_await http::async_read(socket, buffer, message, asio::use_awaitable);
        Request request;
        request.method = std::string(message.method_string());
        request.target = std::string(message.target());
        for (const auto& field : message.base()) {
          request.headers.emplace_back(std::string(field.name_string()),
                                       std::string(field.value()));
        }
        request.body = message.body();
        Script current;
        {
          // The script is copied out and called without the lock, so it may itself call
          // requestCount or SetReply without a deadlock. As the request is recorded first,
          // WaitForRequests can return before the script has run or the request is held.
          std::lock_guard lock(mutex);
          requests.push_back(request);
          current = script;
        }
        arrived.notify_all();
        const Reply reply = current(request);
        if (reply.hangUp) break;
        if (reply.hold) {
          // A timer that never expires serves as a gate: only cancel() ends the wait. The
          // cancellation arrives in `waited` instead of as an exception, which would end the loop
          // without sending the reply. The socket is not watched meanwhile, so a request whose
          // client has gone still counts as held.
          auto timer = std::make_shared<asio::steady_timer>(io, asio::steady_timer::time_point::max());
          held.push_back(timer);
          ++heldNow;
          ++heldInProcess;
          MainThreadWake::Signal();  // a frame waiting for this request goes on
          boost::system::error_code waited;
          co_await timer->async_wait(asio::redirect_error(asio::use_awaitable, waited));
          --heldNow;
          --heldInProcess;
        }
        http::response<http::string_body> response(static_cast<http::status>(reply.status),
                                                   message.version());
        for (const auto& [name, value] : reply.headers) response.insert(name, value);
        response.body() = reply.body;
        // Sets the Content-Length from the body, so it must come after the body is assigned.
        response.prepare_payload();
        // A "Connection: close" of the script's reply holds.
        bool closeAsked = false;
        for (const auto& [name, value] : reply.headers) {
          closeAsked = closeAsked || (strcasecmp(name.c_str(), "Connection") == 0 &&
                                      strcasecmp(value.c_str(), "close") == 0);
        }
        // keep_alive(true) would strip a "close" the script had put in the Connection header,
        // hence the check above.
        response.keep_alive(message.keep_alive() && !closeAsked);
        co_await http::async_write(socket, response, asio::use_awaitable);
        // With closeAfter the response has still announced an open connection, so the client
        // learns of the close only afterwards.
        if (!response.keep_alive() || reply.closeAfter) break;
      }
    } catch (const std::exception&) {
      // The client went away.
    }
  }
};

std::optional<std::string> HttpServer::Request::Header(const std::string& name) const {
  for (const auto& [key, value] : headers) {
    if (strcasecmp(key.c_str(), name.c_str()) == 0) return value;
  }
  return std::nullopt;
}

HttpServer::HttpServer(Transport transport) : impl_(std::make_unique<Impl>()) {
  tls_ = transport == Transport::Tls;
  if (tls_) {
    auto [cert, key] = MakeCertificate();
    certificatePem_ = cert;
    impl_->tls = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_server);
    impl_->tls->use_certificate_chain(asio::buffer(cert));
    impl_->tls->use_private_key(asio::buffer(key), asio::ssl::context::pem);
  }
  port_ = impl_->acceptor.local_endpoint().port();
  // The accept coroutine is queued before the thread starts; with no work pending, run() would
  // return at once.
  asio::co_spawn(impl_->io, impl_->Accept(), asio::detached);
  impl_->thread = std::thread([this] { impl_->io.run(); });
}

HttpServer::~HttpServer() {
  // Stopping abandons suspended coroutines, but a script call in progress finishes before the join
  // returns. After the join heldNow no longer changes, so the subtraction below is exact.
  impl_->io.stop();
  if (impl_->thread.joinable()) impl_->thread.join();
  // Holds still suspended never resume to count themselves out.
  heldInProcess -= impl_->heldNow;
}

std::string HttpServer::Url(const std::string& path) const {
  return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}

void HttpServer::SetReply(Reply reply) {
  SetScript([reply = std::move(reply)](const Request&) { return reply; });
}

// Takes effect for requests recorded from now on; a request already held keeps the reply chosen
// for it.
void HttpServer::SetScript(Script script) {
  std::lock_guard lock(impl_->mutex);
  impl_->script = std::move(script);
}

void HttpServer::ReleaseHeld() {
  // The timers belong to the io thread, so the cancelling is posted there. The call returns before
  // the replies are sent, and heldCount may stay above zero for a moment. Requests held after the
  // posted work has run wait for the next release.
  asio::post(impl_->io, [impl = impl_.get()] {
    for (const auto& timer : impl->held) timer->cancel();
    impl->held.clear();
  });
}

size_t HttpServer::heldCount() const { return impl_->heldNow.load(); }

size_t HttpServer::HeldInProcess() { return heldInProcess.load(); }

size_t HttpServer::connectionCount() const { return impl_->connections.load(); }

std::vector<HttpServer::Request> HttpServer::requests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->requests;
}

size_t HttpServer::requestCount() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->requests.size();
}

bool HttpServer::WaitForRequests(size_t count) const {
  std::unique_lock lock(impl_->mutex);
  // The count is the total since the server started, not since the last call: after two requests,
  // waiting for 2 returns at once and waiting for 3 needs one more.
  return impl_->arrived.wait_for(lock, std::chrono::seconds(30),
                                 [&] { return impl_->requests.size() >= count; });
}

}  // namespace testsupport
