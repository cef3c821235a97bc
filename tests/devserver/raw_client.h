// Hand-built raw requests for the game-server double's tests: HTTP posts of envelopes signed
// here from the documented signature input, and a WebSocket client that reads with a time limit.
#pragma once

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace rawclient {

using Json = nlohmann::ordered_json;

struct HttpResult {
  int status = 0;        // 0: the connection closed without an answer
  std::string body;
  Json envelope;         // the reply's object, when the body is an array of one object
  Json payload;          // the envelope's payload text, parsed
  int ErrorCode() const {
    return envelope.is_object() && envelope.contains("errorCode") ? envelope["errorCode"].get<int>() : 0;
  }
};

// The shared settings the envelopes are signed with, read from the client's settings files.
struct Shared {
  std::string salt, format, version, separator;
  static Shared FromSettings();
};

// The signature input as the protocol document gives it: salt, version, sync sequence and
// payload text joined by ':' (the format {0}:{1}:{2}:{3}).
std::string SignatureInput(const Shared& shared, const std::string& version, const std::string& sync,
                           const std::string& payload);
// md5sum of a text, by running the md5sum program.
std::string Md5sum(const std::string& text);

// A raw request: the method, path (without the leading '/') and body as given.
HttpResult Send(uint16_t port, const std::string& method, const std::string& path, const std::string& body);
// The signed envelope of a payload, as the client writes it.
std::string Envelope(const Json& payload, const std::optional<std::string>& sessionKey,
                     const std::string& sync = "0", bool wrongSignature = false);
// A post as the client makes it: with a session key, the envelope carries the sync sequence of the
// last reply to that session that handed one out (0 before any).
HttpResult Post(uint16_t port, const std::string& path, const Json& payload,
                const std::optional<std::string>& sessionKey = std::nullopt);

class WsClient {
 public:
  WsClient();
  // Connects to ws://127.0.0.1:<port>/<target>; false when refused.
  bool Connect(uint16_t port, const std::string& target);
  void SendText(const Json& frame);
  void SendBinary(const std::string& bytes);
  void SendRawText(const std::string& text);
  struct Message {
    bool binary = false;
    std::string bytes;
    Json Frame() const { return Json::parse(bytes, nullptr, false); }
  };
  // The next message, or none when none came within the time or the connection closed.
  std::optional<Message> Read(std::chrono::milliseconds timeout = std::chrono::seconds(5));
  bool closed() const { return closed_; }
  // Drops the TCP connection without a closing handshake.
  void Drop();

 private:
  boost::asio::io_context ioc_;
  boost::beast::websocket::stream<boost::asio::ip::tcp::socket> ws_;
  boost::beast::flat_buffer buffer_;
  bool closed_ = false;
};

// A text frame as the client writes it.
Json TextFrame(int action, int packetId, Json data, const std::string& sessionKey, bool rpc,
               const std::string& userId);
// The socket log-in token, from its documented pieces.
std::string LoginToken(const Shared& shared, const std::string& timeStamp, const std::string& userId,
                       const std::string& sessionKey);

}  // namespace rawclient
