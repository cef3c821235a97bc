/*
 * Speaks to the server over loopback as a client would, but with blocking calls and hand-assembled
 * messages, so a test decides exactly which bytes go out. An HTTP post is signed, sent on a fresh
 * connection and unpacked in two stages: the outer array's object, then the payload text inside
 * it. Sync sequences learned from replies are kept per session key in a process-wide map under a
 * mutex, and feed the next post of that session. WebSocket traffic goes through one object, which
 * must connect before it sends or reads.
 */
#include "tests/devserver/raw_client.h"

#include <openssl/evp.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>

#include "engine/settings.h"
#include "tests/support/temp_dir.h"

namespace rawclient {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

// The values fill the struct by position, so their order must match the field order salt, format,
// version, separator.
Shared Shared::FromSettings() {
  return {Settings::GetString("net.signing_salt", ""), Settings::GetString("net.signature_format", ""),
          Settings::GetString("net.client_version", ""), Settings::GetString("socket.token_separator", "")};
}

std::string SignatureInput(const Shared& shared, const std::string& version, const std::string& sync,
                           const std::string& payload) {
  return shared.salt + ":" + version + ":" + sync + ":" + payload;
}

// Hashes with an external program, independently of the OpenSSL digest used for signing. The text
// travels through a file, so the shell never interprets its characters. Returns an empty string
// when the program yields fewer than 32 characters.
std::string Md5sum(const std::string& text) {
  testsupport::TempDir dir;
  const auto file = dir.path() / "input";
  // The temporary stream closes at the end of this statement, which flushes the text before md5sum
  // opens the file.
  std::ofstream(file, std::ios::binary) << text;
  const std::string command = "md5sum < '" + file.string() + "'";
  std::unique_ptr<FILE, decltype(&pclose)> pipe(popen(command.c_str(), "r"), pclose);
  char digest[33] = {};
  if (!pipe || fread(digest, 1, 32, pipe.get()) != 32) return "";
  return digest;
}

namespace {
std::string Sha256(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned i = 0; i < length; ++i) {
    // High half first: byte 0x3c gives 3 and then 12, written "3c".
    out.push_back(kDigits[digest[i] >> 4]);
    out.push_back(kDigits[digest[i] & 15]);
  }
  return out;
}
}  // namespace

HttpResult Send(uint16_t port, const std::string& method, const std::string& path, const std::string& body) {
  HttpResult result;
  try {
    asio::io_context ioc;
    tcp::socket socket(ioc);
    socket.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
    http::request<http::string_body> request(http::string_to_verb(method), "/" + path, 11);
    request.set(http::field::host, "127.0.0.1");
    request.set(http::field::content_type, "application/json");
    request.body() = body;
    // Sets the Content-Length from the body, so it must follow the body's assignment.
    request.prepare_payload();
    http::write(socket, request);
    beast::flat_buffer buffer;
    http::response_parser<http::string_body> parser;
    // 64 << 20 is 67108864 bytes; a longer reply makes the read throw and ends as status 0.
    parser.body_limit(64 << 20);
    http::read(socket, buffer, parser);
    result.status = static_cast<int>(parser.get().result_int());
    result.body = parser.get().body();
  } catch (const std::exception&) {
    result.status = 0;
    return result;
  }
  // Parsing without exceptions: a plain-text answer leaves the envelope null, and ErrorCode() then
  // gives 0, so such replies must be told apart by status or body.
  const Json reply = Json::parse(result.body, nullptr, false);
  if (reply.is_array() && reply.size() == 1 && reply[0].is_object()) {
    result.envelope = reply[0];
    if (result.envelope.contains("payload") && result.envelope["payload"].is_string()) {
      result.payload = Json::parse(result.envelope["payload"].get<std::string>(), nullptr, false);
    }
  }
  return result;
}

std::string Envelope(const Json& payload, const std::optional<std::string>& sessionKey, const std::string& sync,
                     bool wrongSignature) {
  const Shared shared = Shared::FromSettings();
  // Serialized once, so the text that is signed is byte for byte the text that is sent.
  const std::string text = payload.dump();
  Json envelope;
  envelope["payload"] = text;
  envelope["syncSequence"] = sync;
  envelope["version"] = shared.version;
  if (sessionKey) envelope["sessionKey"] = *sessionKey;
  std::string input = SignatureInput(shared, shared.version, sync, text);
  // Alters only the signed input; the payload goes out intact with a well-formed digest that does
  // not match it.
  if (wrongSignature) input += "tampered";
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(input.data(), input.size(), digest, &length, EVP_md5(), nullptr);
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned i = 0; i < length; ++i) {
    hex.push_back(kDigits[digest[i] >> 4]);
    hex.push_back(kDigits[digest[i] & 15]);
  }
  envelope["signature"] = hex;
  return envelope.dump();
}

namespace {
// As the client keeps it: the last sync sequence a reply handed out, by session key.
std::mutex syncMutex;
std::map<std::string, std::string> lastSync;
}  // namespace

HttpResult Post(uint16_t port, const std::string& path, const Json& payload,
                const std::optional<std::string>& sessionKey) {
  std::string sync = "0";
  if (sessionKey) {
    std::lock_guard lock(syncMutex);
    if (const auto it = lastSync.find(*sessionKey); it != lastSync.end()) sync = it->second;
  }
  // Sent without holding the lock, so a slow reply does not hold up posts of other sessions.
  HttpResult result = Send(port, "POST", path, Envelope(payload, sessionKey, sync));
  const auto given = result.envelope.is_object() ? result.envelope.find("syncSequence") : result.envelope.end();
  // A sequence of 0 counts as none handed out. After a reply with 501 the next post carries "501",
  // and a later reply with 0 leaves that in place.
  if (sessionKey && given != result.envelope.end() && given->is_number_integer() && given->get<int64_t>() != 0) {
    std::lock_guard lock(syncMutex);
    lastSync[*sessionKey] = std::to_string(given->get<int64_t>());
  }
  return result;
}

WsClient::WsClient() : ws_(ioc_) {}

bool WsClient::Connect(uint16_t port, const std::string& target) {
  try {
    ws_.next_layer().connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
    ws_.handshake("127.0.0.1:" + std::to_string(port), "/" + target);
    return true;
  } catch (const std::exception&) {
    closed_ = true;
    return false;
  }
}

void WsClient::SendText(const Json& frame) { SendRawText(frame.dump()); }

void WsClient::SendRawText(const std::string& text) {
  beast::error_code ec;
  // The text or binary mode stays set on the stream, so each send sets its own.
  ws_.text(true);
  ws_.write(asio::buffer(text), ec);
  if (ec) closed_ = true;
}

void WsClient::SendBinary(const std::string& bytes) {
  beast::error_code ec;
  ws_.binary(true);
  ws_.write(asio::buffer(bytes), ec);
  if (ec) closed_ = true;
}

// Runs one asynchronous read on the calling thread until it completes or the time is up.
std::optional<WsClient::Message> WsClient::Read(std::chrono::milliseconds timeout) {
  if (closed_) return std::nullopt;
  std::optional<Message> message;
  bool done = false;
  ws_.async_read(buffer_, [&](beast::error_code ec, size_t) {
    done = true;
    if (ec) {
      closed_ = true;
      return;
    }
    message = Message{!ws_.got_text(), beast::buffers_to_string(buffer_.data())};
    buffer_.consume(buffer_.size());
  });
  // A context that ran out of work stays stopped; without the restart a second read would return
  // at once.
  ioc_.restart();
  ioc_.run_for(timeout);
  if (!done) {
    // Gives up on this connection: a read cancelled half-way leaves the stream unusable.
    beast::error_code ignored;
    ws_.next_layer().cancel(ignored);
    ioc_.restart();
    // Lets the cancelled handler finish while the locals it captured by reference still exist.
    ioc_.run();
    closed_ = true;
  }
  return message;
}

void WsClient::Drop() {
  beast::error_code ignored;
  ws_.next_layer().close(ignored);
  closed_ = true;
}

// Null data and an empty session key are left out of the frame altogether. The keys keep their
// insertion order, since Json is an ordered type.
Json TextFrame(int action, int packetId, Json data, const std::string& sessionKey, bool rpc,
               const std::string& userId) {
  Json frame;
  frame["a"] = action;
  if (rpc) {
    frame["isRPC"] = 1;
    frame["u"] = userId;
  }
  if (!data.is_null()) frame["data"] = std::move(data);
  if (!sessionKey.empty()) frame["sk"] = sessionKey;
  frame["id"] = packetId;
  return frame;
}

// With "|" as separator the hashed text would be salt|timeStamp|userId|sessionKey; the result is
// lowercase hex.
std::string LoginToken(const Shared& shared, const std::string& timeStamp, const std::string& userId,
                       const std::string& sessionKey) {
  const std::string& s = shared.separator;
  return Sha256(shared.salt + s + timeStamp + s + userId + s + sessionKey);
}

}  // namespace rawclient
