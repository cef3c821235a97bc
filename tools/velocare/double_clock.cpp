/*
 * Moves the double's clock by sending it one JSON request per step and waiting for the reply.
 * ForServer checks the address and builds the object without connecting; the first Advance opens
 * the connection, and later ones reuse it until it fails or the reply ends it. Failures come back
 * as text, and a step counts towards the total only once the double has accepted it.
 */
#include "tools/velocare/double_clock.h"

#include <sys/socket.h>
#include <sys/time.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/web_request.h"

namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;

// The double's clock control, below the root of its address.
constexpr const char* kClockTarget = "/session/clock";

// The reply's first line, for a refusal's reason.
std::string FirstLine(const std::string& text) {
  // Without a line break the whole text is taken. A line of 250 characters becomes its first 200
  // and three dots.
  std::string line = text.substr(0, text.find('\n'));
  constexpr size_t kMost = 200;
  if (line.size() > kMost) line = line.substr(0, kMost) + "...";
  return line;
}

}  // namespace

// The order of the members matters: the socket is built on the context, so the context must come
// first and be destroyed last.
struct DoubleClock::Connection {
  asio::io_context context;
  tcp::socket socket{context};
  boost::beast::flat_buffer buffer;
};

DoubleClock::DoubleClock(std::string host, uint16_t port, std::string target)
    : host_(std::move(host)), port_(port), target_(std::move(target)) {}

// Defined here because deleting the connection needs the complete Connection type, which the
// header only declares.
DoubleClock::~DoubleClock() = default;

std::variant<std::unique_ptr<DoubleClock>, std::string> DoubleClock::ForServer(
    const std::string& serverUrl) {
  const std::optional<WebUrl> url = WebUrl::Parse(serverUrl);
  if (!url || url->scheme != "http" || !url->IsLoopback()) {
    return "the double's clock is driven on loopback only, over plain http, not at '" + serverUrl +
           "'";
  }
  // Only the host and port are taken from the server address; a path in it is ignored. The
  // constructor is private, so make_unique cannot be used.
  return std::unique_ptr<DoubleClock>(new DoubleClock(url->host, url->port, kClockTarget));
}

std::optional<std::string> DoubleClock::Advance(double seconds) {
  // NaN passes a test for below zero and JSON has no form for it or for infinity, hence the finite
  // check. Zero is allowed.
  if (!std::isfinite(seconds) || seconds < 0) {
    return "the double's clock moves on only by a finite number of seconds >= 0";
  }
  const std::string where = "the double's clock at " + host_ + ":" + std::to_string(port_);
  http::request<http::string_body> request{http::verb::post, target_, 11};
  request.set(http::field::host, host_ + ":" + std::to_string(port_));
  request.set(http::field::content_type, "application/json");
  // A step of half a second sends {"seconds":0.5}. The body must be set before prepare_payload,
  // which derives the content length from it.
  request.body() = nlohmann::json{{"seconds", seconds}}.dump();
  request.keep_alive(true);
  request.prepare_payload();
  http::response<http::string_body> response;
  boost::system::error_code error;
  // A kept connection the double has closed meanwhile (it closes idle ones) fails at once, the
  // step unread: then one fresh try. A step that timed out is not tried again: it may have
  // moved the clock.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!connection_) {
      connection_ = std::make_unique<Connection>();
      tcp::resolver resolver(connection_->context);
      const auto endpoints = resolver.resolve(host_, std::to_string(port_), error);
      if (!error) asio::connect(connection_->socket, endpoints, error);
      if (error) {
        connection_.reset();
        return where + ": cannot connect: " + error.message();
      }
      connection_->socket.set_option(tcp::no_delay(true));
      const timeval limit{kStepTimeoutSeconds, 0};
      const int handle = connection_->socket.native_handle();
      setsockopt(handle, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
      setsockopt(handle, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    }
    error = {};
    http::write(connection_->socket, request, error);
    if (!error) http::read(connection_->socket, connection_->buffer, response, error);
    if (!error) break;
    // Dropping the connection also drops its buffer, so bytes left from the old stream cannot run
    // into the next reply.
    connection_.reset();
    response = {};
    const bool closed = error == http::error::end_of_stream || error == asio::error::eof ||
                        error == asio::error::connection_reset || error == asio::error::broken_pipe;
    if (!closed) break;
  }
  if (error) return where + ": no answer: " + error.message();
  // Comes before the status check, so that a refusal which ends the connection also makes the next
  // step connect anew.
  if (!response.keep_alive()) connection_.reset();
  if (response.result() != http::status::ok) {
    return where + " refused the step (HTTP " + std::to_string(response.result_int()) +
           "): " + FirstLine(response.body());
  }
  // Reached only after an OK reply: accepted steps of 0.5 and 0.25 followed by a refused 1 leave
  // the total at 0.75.
  advanced_ += seconds;
  return std::nullopt;
}
