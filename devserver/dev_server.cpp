/*
 * Runs a local game server on Boost.Asio and Beast that answers HTTP requests and WebSocket
 * connections on 127.0.0.1. Start loads the settings, catalogue and fixtures into the ServerCore
 * before it opens the port and starts the worker threads. An accepted socket becomes an
 * HttpSession, which dispatches a request, applies scripts, holds and faults to its answer, and
 * either reads the next request or hands the socket to a SocketSession that talks to the hub.
 * Logs, records and scripts are guarded by recordMutex and the game state by stateMutex. Stop
 * joins the threads before it destroys the sessions, which refer to the core.
 */
#include "devserver/dev_server.h"

#include <cmath>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/url/pct_string_view.hpp>
#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <deque>
#include <fstream>
#include <iterator>
#include <iostream>
#include <sstream>
#include <thread>

#include "devserver/localisation_package.h"
#include "devserver/static_data_version.h"
#include "devserver/sample_sound.h"
#include "devserver/protocol_texts.h"
#include "devserver/server_core.h"
#include "devserver/recorded_opponent.h"
#include "devserver/socket_hub.h"
#include "model/ss_race.h"

namespace devserver {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

// ---- ServerCore -----------------------------------------------------------------------------

ServerCore::ServerCore(DevServerOptions o)
    : options(std::move(o)),
      sessionClockStart(std::chrono::duration<double>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count()) {}
ServerCore::~ServerCore() = default;

// Malformed text and text nested too deeply give the same result, a discarded value, and neither
// throws. Callers test for the type they expect, which a discarded value does not meet.
Json ParseBounded(const std::string& text) {
  bool tooDeep = false;
  Json value = Json::parse(
      text,
      [&](int depth, Json::parse_event_t, Json&) {
        // Returning false makes the parser drop values but not report an error, so the flag is
        // needed to tell a cut-down document from a complete one.
        if (depth > kMaxJsonDepth) tooDeep = true;
        return !tooDeep;
      },
      false);
  if (tooDeep) return Json(Json::value_t::discarded);
  return value;
}

// The list a fixture file holds under the key; none when the file is no object or the entry no list.
static const Json* FixtureList(const Json& fixture, const char* key) {
  if (!fixture.is_object()) return nullptr;
  const auto list = fixture.find(key);
  return list != fixture.end() && list->is_array() ? &*list : nullptr;
}

// The line goes to stderr before the lock is taken, so a slow terminal does not hold up threads
// that record requests. The notification wakes WaitForLogLine.
void ServerCore::Log(const std::string& line) {
  if (options.logToStderr) std::cerr << "devserver: " << line << "\n";
  std::lock_guard lock(recordMutex);
  log.push_back(line);
  recordChanged.notify_all();
}

// Appends under the lock that WaitFor holds while it tests its predicate, then wakes the waiters,
// so a waiting caller does not miss the entry.
void ServerCore::Record(RecordedRequest request) {
  std::lock_guard lock(recordMutex);
  requests.push_back(std::move(request));
  recordChanged.notify_all();
}

void ServerCore::Record(RecordedFrame frame) {
  std::lock_guard lock(recordMutex);
  frames.push_back(std::move(frame));
  recordChanged.notify_all();
}

// A script marked once is removed as it is handed out, so it shapes a single answer; any other
// stays until ClearScripts or a new script for the same path. The copy is made before the erase,
// which invalidates the iterator.
std::optional<ScriptedReply> ServerCore::TakeScript(const std::string& path) {
  std::lock_guard lock(recordMutex);
  const auto it = scripts.find(path);
  if (it == scripts.end()) return std::nullopt;
  ScriptedReply reply = it->second;
  if (reply.once) scripts.erase(it);
  return reply;
}

std::string ServerCore::EnvelopeBody(const HttpAnswer& answer) const {
  const std::string version = signer->settings().version;
  // The payload travels as a string inside the envelope, and the signature covers exactly that
  // text. A ready-made payloadText goes before the JSON payload, and a null payload becomes the
  // empty string, not the word null.
  const std::string payload =
      answer.payloadText ? *answer.payloadText : answer.payload.is_null() ? "" : answer.payload.dump();
  const std::string sync = std::to_string(answer.syncSequence);
  Json reply = Json::object();
  if (answer.reload) reply[std::string(texts::kReload)] = true;
  if (answer.errorCode) reply[std::string(texts::kErrorCode)] = answer.errorCode;
  reply[std::string(texts::kSyncSequence)] = answer.syncSequence;
  reply[std::string(texts::kVersion)] = version;
  reply[std::string(texts::kPayload)] = payload;
  std::string signature = signer->Sign(version, sync, payload);
  // A scripted bad signature is the digest of the right one, so it differs from what the client
  // works out while the rest of the envelope stays intact.
  if (answer.badSignature) signature = Md5Hex(signature);
  reply[std::string(texts::kSignature)] = signature;
  // The envelope is sent as an array holding this one object.
  return Json::array({reply}).dump();
}

namespace {

// ---- HTTP -----------------------------------------------------------------------------------

// Reads the signed request envelope; the refusal code when it is malformed or its signature
// does not match.
std::optional<int> ReadEnvelope(ServerCore& core, const std::string& body, HttpCall& call,
                                RecordedRequest& record) {
  const Json envelope = ParseBounded(body);
  if (!envelope.is_object()) {
    core.Log("refused " + call.path + ": the body is not a JSON object");
    return texts::errors::kMalformedRequest;
  }
  // The member names are noted before any check, so the record of a refused request still shows
  // what the client sent.
  for (const auto& item : envelope.items()) record.envelopeMembers.push_back(item.key());
  // Strings are taken as they stand and integers by their decimal text, so a sync sequence sent as
  // 7 or as "7" is signed alike. Any other type counts as absent.
  const auto member = [&](std::string_view key) -> std::optional<std::string> {
    const auto it = envelope.find(key);
    if (it == envelope.end()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return it->dump();
    return std::nullopt;
  };
  const auto payload = member(texts::kPayload);
  const auto signature = member(texts::kSignature);
  const std::string sync = member(texts::kSyncSequence).value_or("0");
  const std::string version = member(texts::kVersion).value_or("");
  // The session key is kept before the signature is checked, so the record holds it for a refused
  // request too.
  if (const auto key = member(texts::kSessionKey)) {
    call.sessionKey = *key;
    call.hasSessionKey = true;
    record.sessionKey = *key;
  }
  if (!payload || !signature) {
    core.Log("refused " + call.path + ": envelope without payload or signature");
    return texts::errors::kMalformedRequest;
  }
  call.payloadText = *payload;
  call.syncSequence = sync;
  call.payload = ParseBounded(*payload);
  // A payload that does not parse is turned into null so that the record holds an ordinary JSON
  // value. It is still refused below as not being an object.
  if (call.payload.is_discarded()) call.payload = Json();
  record.payload = call.payload;
  if (call.payload.is_object()) {
    for (const auto& item : call.payload.items()) record.payloadKeys.push_back(item.key());
  }
  // The signature is worked out over the payload text as received. Dumping the parsed payload
  // again could change spacing or number forms and so give another signature for the same content.
  if (!SameText(*signature, core.signer->Sign(version, sync, *payload))) {
    core.Log("refused " + call.path + ": wrong signature");
    return texts::errors::kBadSignature;
  }
  if (!call.payload.is_object()) {
    core.Log("refused " + call.path + ": the payload is not a JSON object");
    return texts::errors::kMalformedRequest;
  }
  return std::nullopt;
}

class HttpSession;
class SocketSession;

// What exists only while the server runs. The acceptor is declared after the io_context it uses
// and is therefore destroyed before it. Destroying the io_context drops the pending handlers, and
// with them the sessions those handlers keep alive.
struct ServerNet {
  explicit ServerNet(ServerCore& c) : core(c) {}
  ServerCore& core;
  asio::io_context ioc;
  std::optional<tcp::acceptor> acceptor;
  std::vector<std::thread> threads;
};

// Counts a connection while it lives.
class ConnectionSlot {
 public:
  explicit ConnectionSlot(ServerCore& core) : core_(core) { ++core_.connections; }
  ~ConnectionSlot() { --core_.connections; }
  // Copying is ruled out because a copy would lower the count a second time without having raised
  // it.
  ConnectionSlot(const ConnectionSlot&) = delete;
  ConnectionSlot& operator=(const ConnectionSlot&) = delete;

 private:
  ServerCore& core_;
};

// One WebSocket connection. Its handlers run on the strand the socket was accepted with, so the
// buffer and the outbox need no lock. Pending handlers hold shared pointers to the session; when
// the last one finishes without starting another operation, the destructor runs and tells the hub.
class SocketSession : public std::enable_shared_from_this<SocketSession> {
 public:
  SocketSession(ServerCore& core, tcp::socket socket, std::string name, std::string userId)
      : core_(core), ws_(std::move(socket)), name_(std::move(name)), userId_(std::move(userId)), slot_(core) {}

  // The hub's view: posts sends onto this session's strand.
  class Link : public SocketConnection {
   public:
    // The session owns its link, so the link points back weakly. A strong pointer would form a
    // cycle, and the destructor that reports the closing would not run.
    Link(std::weak_ptr<SocketSession> session, std::string name, std::string userId)
        : SocketConnection(std::move(name), std::move(userId)), session_(std::move(session)) {}
    void Send(OutgoingFrame frame) override {
      // A frame sent after the session has gone is dropped without an error.
      if (auto s = session_.lock()) s->Queue(std::move(frame));
    }
    void Drop() override {
      if (auto s = session_.lock()) s->DropNow();
    }

   private:
    std::weak_ptr<SocketSession> session_;
  };

  // The upgrade request was already read by the HttpSession, so it is passed to the handshake here
  // instead of being read from the socket. The message limit set first makes a larger incoming
  // message fail the read, which ends the session.
  void Accept(http::request<http::string_body> request) {
    ws_.read_message_max(core_.options.maxFrameBytes);
    ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
    ws_.async_accept(request, beast::bind_front_handler(&SocketSession::OnAccept, shared_from_this()));
  }

  void Queue(OutgoingFrame frame) {
    // May be called from any thread: the frame is posted to the strand, where alone the outbox is
    // touched.
    asio::post(ws_.get_executor(), [self = shared_from_this(), frame = std::move(frame)]() mutable {
      self->outbox_.push_back(std::move(frame));
      // A WebSocket stream allows one write at a time. A size of 1 means nothing was being
      // written, so this frame starts the chain. Of three frames queued quickly, the first starts
      // it and the other two are sent as the write before them completes.
      if (self->outbox_.size() == 1) self->WriteNext();
    });
  }

  // Closes the TCP connection under the WebSocket, with no close handshake.
  void DropNow() {
    // Posted to the strand because a read or write may be under way there. Closing the socket
    // makes those operations fail, and their handlers then let the session go.
    asio::post(ws_.get_executor(), [self = shared_from_this()] {
      beast::error_code ignored;
      beast::get_lowest_layer(self->ws_).socket().shutdown(tcp::socket::shutdown_both, ignored);
      beast::get_lowest_layer(self->ws_).socket().close(ignored);
    });
  }

  ~SocketSession() {
    // The link is empty when the handshake failed, so the hub hears of a closing only for a
    // connection that was opened with it.
    if (link_) core_.hub->Closed(link_.get());
  }

 private:
  void OnAccept(beast::error_code ec) {
    if (ec) {
      core_.Log("socket upgrade failed: " + ec.message());
      return;
    }
    // Made here and not in the constructor, since weak_from_this gives an empty pointer until a
    // shared pointer owns the session. The hub learns of the link before the first read, so it
    // knows the connection when a message arrives.
    link_ = std::make_shared<Link>(weak_from_this(), name_, userId_);
    core_.hub->Opened(link_);
    Read();
  }

  void Read() {
    ws_.async_read(buffer_, beast::bind_front_handler(&SocketSession::OnRead, shared_from_this()));
  }

  void OnRead(beast::error_code ec, size_t) {
    if (ec) {
      // A regular close and a cancelled read are ordinary ends and are not logged. In every error
      // case no new read starts.
      if (ec != websocket::error::closed && ec != asio::error::operation_aborted) {
        core_.Log("socket " + name_ + " of " + userId_ + " closed: " + ec.message());
      }
      return;
    }
    const bool binary = !ws_.got_text();
    std::string bytes = beast::buffers_to_string(buffer_.data());
    // Empties the buffer once the message is copied out; otherwise the next message would be
    // appended to this one.
    buffer_.consume(buffer_.size());
    // False from the hub ends the connection: a close frame with the policy code is sent and
    // reading stops.
    if (!core_.hub->Received(link_, bytes, binary)) {
      ws_.async_close(websocket::close_code::policy_error,
                      [self = shared_from_this()](beast::error_code) {});
      return;
    }
    Read();
  }

  void WriteNext() {
    // The text or binary mode stays set on the stream, so it is chosen anew for each frame.
    ws_.binary(outbox_.front().binary);
    ws_.async_write(asio::buffer(outbox_.front().bytes),
                    [self = shared_from_this()](beast::error_code ec, size_t) {
                      // The frame leaves the queue only when its write has ended, because the
                      // write refers to its bytes and does not copy them.
                      self->outbox_.pop_front();
                      if (ec) {
                        // After a failed write the stream cannot carry the remaining frames, so
                        // they are dropped.
                        self->outbox_.clear();
                        return;
                      }
                      if (!self->outbox_.empty()) self->WriteNext();
                    });
  }

  ServerCore& core_;
  websocket::stream<beast::tcp_stream> ws_;
  std::string name_;
  std::string userId_;
  ConnectionSlot slot_;
  beast::flat_buffer buffer_;
  std::deque<OutgoingFrame> outbox_;
  std::shared_ptr<Link> link_;
};

// Accepts 1 to 64 letters, digits, dashes, underscores and dots. Slashes and percent signs fail,
// but "." and ".." pass, so callers that make something of dots check for them.
bool PlainId(const std::string& id) {
  if (id.empty() || id.size() > 64) return false;
  for (const char c : id) {
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold for bytes above 127.
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.')) return false;
  }
  return true;
}

// A file that cannot be opened gives an empty string, just as an empty file does. Callers treat
// empty text as unreadable, or pass it to ParseBounded, which discards it.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The path without its leading slash and with runs of slashes made one ("/a//b" is "a/b").
std::string NormalPath(const std::string& path) {
  std::string out;
  for (const char c : path) {
    if (c == '/' && (out.empty() || out.back() == '/')) continue;
    out.push_back(c);
  }
  // One slash at most can be left at the end, as runs were already made one. So "/a/b/" becomes
  // "a/b" and "/" becomes the empty string.
  if (!out.empty() && out.back() == '/') out.pop_back();
  return out;
}


// One HTTP connection, which handles its requests one after another: Read, OnRead, Answer, then
// Read again while the connection is kept alive. The request and path members belong to the
// request in hand, and the timer serves holds, delays and the trickle in turn. The session lives
// as long as a pending handler holds it.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(ServerCore& core, tcp::socket socket)
      : core_(core), stream_(std::move(socket)), timer_(stream_.get_executor()), slot_(core) {}

  void Start() {
    // Brings the first read onto the connection's strand, since Start is called from the accept
    // handler, which runs outside it.
    asio::dispatch(stream_.get_executor(), beast::bind_front_handler(&HttpSession::Read, shared_from_this()));
  }

 private:
  void Read() {
    // A parser reads a single message, so each request gets a new one. The buffer is kept, because
    // it may already hold the start of the next request.
    parser_.emplace();
    parser_->body_limit(core_.options.maxBodyBytes);
    parser_->header_limit(16 * 1024);
    // The limit also covers the wait for the next request, so an idle kept-alive connection is
    // closed after 30 seconds.
    stream_.expires_after(std::chrono::seconds(30));
    http::async_read(stream_, buffer_, *parser_,
                     beast::bind_front_handler(&HttpSession::OnRead, shared_from_this()));
  }

  void OnRead(beast::error_code ec, size_t) {
    // A client that leaves, falls silent or resets the connection is an ordinary end and is not
    // logged; other errors are.
    if (ec == http::error::end_of_stream || ec == asio::error::eof || ec == beast::error::timeout ||
        ec == asio::error::connection_reset) {
      Close();
      return;
    }
    if (ec) {
      core_.Log("closed a connection: " + ec.message());
      Close();
      return;
    }
    request_ = parser_->release();
    const std::string target(request_.target());
    const auto query = target.find('?');
    const std::string path = NormalPath(target.substr(0, query));
    path_ = path;
    const std::string queryText = query == std::string::npos ? "" : target.substr(query + 1);

    // An upgrade is dealt with before the other paths, because it gives the socket away and this
    // session must not read from it again.
    if (websocket::is_upgrade(request_)) {
      UpgradeToSocket(path, queryText);
      return;
    }
    // Answered before Dispatch, so scripts and held replies have no part in it.
    if (path == texts::paths::kSessionClock) {
      Answer(SessionClock());
      return;
    }
    HttpCall call;
    call.method = std::string(request_.method_string());
    call.base = core_.BaseUrl();
    call.path = path;
    const std::string moved(texts::paths::kMovedBase);
    // Matches the moved base as a whole segment: with a base of "m", the path "m/x" becomes "x"
    // and the base address gains "m/", while "mx" is left alone. For "m" itself the min keeps
    // substr in range and the path becomes empty.
    if (path == moved || path.rfind(moved + "/", 0) == 0) {
      call.path = path.substr(std::min(path.size(), moved.size() + 1));
      call.base += moved + "/";
      call.movedBase = true;
    }
    Answer(Dispatch(call));
  }

  void UpgradeToSocket(const std::string& path, const std::string& query) {
    // The query text was cut after its question mark, so the key is compared without its first
    // character.
    const std::string userKey = std::string(texts::paths::kSocketUserQuery).substr(1);
    std::string userId;
    // The id is everything after the key. A further parameter would bring an ampersand into it,
    // which PlainId then refuses.
    if (query.rfind(userKey, 0) == 0) userId = PercentDecoded(query.substr(userKey.size()));
    const char* name = path == texts::paths::kMainSocket ? "main" : path == texts::paths::kRaceSocket ? "race" : nullptr;
    if (name && PlainId(userId)) {
      // The timeout of the HTTP stream is turned off before its socket is released; the WebSocket
      // stream sets its own in Accept. This session starts no further operation and ends when the
      // handler returns.
      stream_.expires_never();
      std::make_shared<SocketSession>(core_, stream_.release_socket(), name, userId)->Accept(std::move(request_));
      return;
    }
    core_.Log("refused a socket upgrade at /" + path);
    Answer(HttpAnswer::Status(404));
  }

  // A session's clock request: only with the session clock, only from this machine, only a
  // step forward. Not a game request, so it is not recorded.
  HttpAnswer SessionClock() {
    const auto refuse = [this](int status, const std::string& why) {
      core_.Log("refused a clock request: " + why);
      HttpAnswer answer = HttpAnswer::Status(status);
      answer.body = why + "\n";
      return answer;
    };
    beast::error_code ec;
    // The lookup fails when the client has already gone, and that counts as a refusal too.
    const tcp::endpoint peer = stream_.socket().remote_endpoint(ec);
    if (ec || !peer.address().is_loopback()) return refuse(403, "clock requests come only from loopback");
    if (!core_.options.sessionClock) {
      return refuse(404, "this double keeps the wall clock (start it with --session-clock)");
    }
    if (request_.method() != http::verb::post) return refuse(405, "a clock request is a POST");
    const Json body = ParseBounded(request_.body());
    const char* key = texts::paths::kSessionClockSecondsKey;
    if (body.is_discarded() || !body.is_object() || !body.contains(key) || !body[key].is_number()) {
      return refuse(400, std::string("a clock request's body is {\"") + key + "\": SECONDS}");
    }
    const double seconds = body[key].get<double>();
    // A step of 0 is allowed and simply reads the server time, which the reply carries in any
    // case.
    if (!std::isfinite(seconds) || seconds < 0) {
      return refuse(400, "the clock moves on by a finite number of seconds >= 0, not " + body[key].dump());
    }
    // One add at a time, so that two sessions' steps both count.
    double offset = core_.clockOffset.load();
    // A failed exchange loads the current offset, so the sum is made again from it. From 10,
    // concurrent steps of 5 and 7 end at 22 whichever comes first.
    while (!core_.clockOffset.compare_exchange_weak(offset, offset + seconds)) {
    }
    HttpAnswer answer = HttpAnswer::Status(200);
    answer.contentType = "application/json";
    answer.body = Json{{texts::paths::kSessionClockServerTimeKey, core_.Now()}}.dump();
    return answer;
  }

  // Makes the answer in a fixed order: file paths first, then the 404 for unknown paths, the
  // envelope check, the endpoint's handler, and last the script, hold and fault that alter the
  // reply.
  HttpAnswer Dispatch(HttpCall& call) {
    RecordedRequest record;
    record.method = call.method;
    record.path = call.path;
    record.time = std::chrono::system_clock::now();
    // File paths are answered without looking at the request body. Of a script, only the HTTP
    // status, the delay and the hang-up apply to them; the payload settings have no effect here.
    if (auto file = FileAnswer(call.path)) {
      core_.Record(std::move(record));
      if (const auto script = core_.TakeScript(call.path)) {
        if (script->httpStatus != 200) {
          *file = HttpAnswer::Status(script->httpStatus);
        }
        file->delay = script->delay;
        file->hangUp = script->hangUp;
      }
      return std::move(*file);
    }
    if (!IsKnownEndpoint(call.path)) {
      core_.Record(std::move(record));
      return HttpAnswer::Status(404);
    }
    std::optional<int> refusal;
    // A request without a body skips the envelope check, so its handler gets a call with no
    // payload and no session key read from an envelope.
    if (!request_.body().empty()) refusal = ReadEnvelope(core_, request_.body(), call, record);
    const std::string path = call.path;
    // Recorded before the handler runs, so WaitFor can return while the answer is still being
    // made. The record is moved from and must not be used after this.
    core_.Record(std::move(record));
    HttpAnswer answer = refusal ? HttpAnswer::Error(*refusal) : HandleEndpoint(core_, call);
    // The script is taken after the handler has run, so whatever the handler changed in the state
    // remains even when its reply is replaced.
    if (const auto script = core_.TakeScript(path)) {
      if (script->payload) answer.payload = *script->payload;
      // The patch goes on top of a replaced payload when the script has both. By the merge-patch
      // rules a null in it removes that member.
      if (script->payloadPatch && answer.envelope) answer.payload.merge_patch(*script->payloadPatch);
      // Such a script turns even a plain status answer into an envelope with status 200. The error
      // code is copied even when it is 0, so a scripted payload also clears an error the handler
      // gave.
      if (script->payload || script->errorCode || script->reload) {
        answer.envelope = true;
        answer.status = 200;
        answer.errorCode = script->errorCode;
        answer.reload = script->reload;
      }
      // A scripted status other than 200 comes last and wins: the reply goes out without envelope
      // or body, whatever payload was set above.
      if (script->httpStatus != 200) {
        answer.status = script->httpStatus;
        answer.envelope = false;
        answer.body.clear();
      }
      answer.delay = script->delay;
      answer.hangUp = script->hangUp;
      answer.badSignature = script->badSignature;
    }
    // The ticket is drawn after the handler, so a held reply belongs to a change that has already
    // happened.
    answer.holdTicket = core_.holds.Take(path);
    if (const DevServerFaults faults = core_.Faults();
        !refusal && faults.deepLevels > 0 && faults.deepPath == path && answer.envelope) {
      const auto levels = static_cast<size_t>(faults.deepLevels);
      // Three levels give "[[[]]]". EnvelopeBody takes this text in place of the payload and signs
      // it as usual, so the signature still matches and the nesting alone is out of the ordinary.
      answer.payloadText = std::string(levels, '[') + std::string(levels, ']');
      answer.errorCode = 0;
      core_.Log("fault: the payload of " + path + " nested " + std::to_string(levels) + " deep");
    }
    return answer;
  }

  // The answer of a file path (static data, localisation, bundles, sounds, splash images); none
  // for any other path.
  std::optional<HttpAnswer> FileAnswer(const std::string& path) {
    const auto bytes = [](const std::string& body, const char* type) {
      // Empty contents mean there is nothing to serve, for instance when no static data package
      // was given, and are answered with 404 instead of an empty file.
      if (body.empty()) return HttpAnswer::Status(404);
      HttpAnswer a;
      a.envelope = false;
      a.body = body;
      a.contentType = type;
      return a;
    };
    // Gives the rest of the path after the prefix, or none when the path lies elsewhere. The rest
    // may be empty or hold slashes, so each use checks it.
    const auto below = [&](std::string_view prefix) -> std::optional<std::string> {
      if (path.rfind(prefix, 0) != 0) return std::nullopt;
      return path.substr(prefix.size());
    };
    if (path == texts::paths::kStaticDataFile) return bytes(core_.staticDataBytes, "application/zip");
    if (const auto name = below(texts::paths::kLocalisationPrefix)) {
      // A client names its language; one the sample has no texts for gets the English ones.
      if (!PlainId(*name)) return HttpAnswer::Status(404);
      // The ending is optional: "en.zip" and "en" ask for the same package.
      const std::string language = name->ends_with(".zip") ? name->substr(0, name->size() - 4) : *name;
      const std::string* zip = core_.languages.For(language);
      return zip ? bytes(*zip, "application/zip") : HttpAnswer::Status(404);
    }
    if (const auto name = below(texts::paths::kBundlePrefix)) return BundleFile(*name);
    if (const auto name = below(texts::paths::kSoundPrefix)) {
      // Only the listed names with the sound extension are found, and all of them are served the
      // same sample sound.
      for (const std::string_view sound : texts::paths::kStreamSoundNames) {
        if (*name == std::string(sound) + std::string(texts::paths::kSoundExtension)) {
          return bytes(core_.soundBytes, "audio/ogg");
        }
      }
      return HttpAnswer::Status(404);
    }
    if (const auto name = below(texts::paths::kSplashPrefix)) {
      // The name is checked for its form only; every splash name gets the one image that Start
      // read.
      return PlainId(*name) && *name != "." && *name != ".." ? bytes(core_.splashImageBytes, "image/png")
                                                             : HttpAnswer::Status(404);
    }
    return std::nullopt;
  }

  // A packed bundle of the bundle folder by its name, bare or below the engine version and
  // platform folders the client's engine-asset address adds ("4.6/iOS/car_1"); 404 for a name
  // that is not plain or not there.
  HttpAnswer BundleFile(std::string name) {
    const auto& dir = core_.options.bundleDir;
    const auto plainPiece = [](const std::string& piece) {
      // PlainId lets dots through, so a piece with two dots in a row is refused here before it
      // becomes part of a file path.
      return PlainId(piece) && piece.find("..") == std::string::npos;
    };
    // Takes off up to two leading folders: "4.6/iOS/car_1" becomes "iOS/car_1" and then "car_1".
    // With a third folder a slash remains, and the check after the loop refuses it.
    for (int folder = 0; folder < 2; ++folder) {
      const size_t slash = name.find('/');
      if (slash == std::string::npos) break;
      if (!plainPiece(name.substr(0, slash))) return HttpAnswer::Status(404);
      name.erase(0, slash + 1);
    }
    if (dir.empty() || !plainPiece(name)) return HttpAnswer::Status(404);
    const std::filesystem::path file = dir / (name + ".bundle");
    std::error_code ec;
    // The overload with an error code is used so that a failing lookup ends as a 404 and does not
    // throw inside a handler.
    if (!std::filesystem::is_regular_file(file, ec)) return HttpAnswer::Status(404);
    HttpAnswer a;
    a.envelope = false;
    a.body = ReadFile(file);
    a.contentType = "application/zip";
    return a;
  }

  // Sends the answer in stages, calling itself again from the timer: first it waits out a hold,
  // then the delay, then it hangs up or writes. The answer moves along inside the timer handler,
  // which also keeps the session alive.
  void Answer(HttpAnswer answer) {
    // A held reply is looked at again every 5 milliseconds. Stopping the server ends the wait too,
    // without a release.
    if (answer.holdTicket && !core_.holds.Released(*answer.holdTicket) && !core_.stopping) {
      timer_.expires_after(std::chrono::milliseconds(5));
      timer_.async_wait([self = shared_from_this(), answer = std::move(answer)](beast::error_code) mutable {
        self->Answer(std::move(answer));
      });
      return;
    }
    if (answer.delay.count() > 0) {
      timer_.expires_after(answer.delay);
      // The delay is set to zero before the answer is moved into the handler; otherwise the next
      // call would wait again, without end.
      answer.delay = std::chrono::milliseconds(0);
      timer_.async_wait([self = shared_from_this(), answer = std::move(answer)](beast::error_code) mutable {
        self->Answer(std::move(answer));
      });
      return;
    }
    if (answer.hangUp) {
      Close();
      return;
    }
    auto response = std::make_shared<http::response<http::string_body>>(
        static_cast<http::status>(answer.status), request_.version());
    response->set(http::field::server, "velocare-devserver");
    response->set(http::field::content_type, answer.contentType);
    response->body() = answer.envelope ? core_.EnvelopeBody(answer) : answer.body;
    response->keep_alive(request_.keep_alive());
    // Sets the content length from the body, so it has to come after the body is filled in.
    response->prepare_payload();
    // The trickle path is matched as a prefix of the path as requested. A moved base is still part
    // of that path, unlike the one scripts and holds are looked up by.
    if (const DevServerFaults faults = core_.Faults();
        !faults.tricklePath.empty() && path_.rfind(faults.tricklePath, 0) == 0) {
      Trickle(*response, faults);
      return;
    }
    stream_.expires_after(std::chrono::seconds(30));
    // The write refers to the response without copying it, so the handler holds the shared pointer
    // until the write has ended.
    http::async_write(stream_, *response,
                      [self = shared_from_this(), response](beast::error_code ec, size_t) {
                        // Without keep-alive the connection is closed; otherwise the next request
                        // is read only now, after this reply is out, so replies keep the order of
                        // the requests.
                        if (ec || !response->keep_alive()) {
                          self->Close();
                          return;
                        }
                        self->Read();
                      });
  }

  // The trickle fault: the header at once, then the body a few bytes at a time; the connection
  // closes after the last piece or when the client goes.
  void Trickle(const http::response<http::string_body>& response, const DevServerFaults& faults) {
    std::ostringstream header;
    header << response.base();
    core_.Log("fault: trickling " + path_ + " (" + std::to_string(faults.trickleBytes) + " bytes every " +
              std::to_string(faults.trickleSeconds) + " s)");
    // Header and body are put into one shared string, which the later pieces point into, because
    // the response itself is gone once Answer returns.
    auto pending = std::make_shared<std::string>(header.str());
    const size_t headerSize = pending->size();
    *pending += response.body();
    // At least one byte goes out at a time; a step of 0 would never reach the end of the text.
    const size_t step = std::max<size_t>(1, faults.trickleBytes);
    // The pause is held between a millisecond and an hour, then cut to whole milliseconds: 0.5
    // seconds becomes 500.
    const auto every = std::chrono::milliseconds(
        static_cast<int64_t>(std::clamp(faults.trickleSeconds, 0.001, 3600.0) * 1000));
    // A trickle may last longer than the stream's usual 30 seconds, which would otherwise break it
    // off.
    stream_.expires_never();
    TricklePiece(pending, 0, headerSize, step, every);
  }

  void TricklePiece(std::shared_ptr<std::string> bytes, size_t at, size_t size, size_t step,
                    std::chrono::milliseconds every) {
    // With a header of 100 bytes, a body of 10 and a step of 4, the pieces are 100, 4, 4 and 2
    // bytes; the call after that finds the end and closes. The pause also follows the last piece,
    // so the closing comes one pause after it.
    if (at >= bytes->size() || core_.stopping) {
      Close();
      return;
    }
    // Cuts the last piece to what is left, so that the buffer does not run past the string.
    size = std::min(size, bytes->size() - at);
    asio::async_write(stream_, asio::buffer(bytes->data() + at, size),
                      [self = shared_from_this(), bytes, at, size, step, every](beast::error_code ec, size_t) {
                        if (ec) {
                          self->Close();
                          return;
                        }
                        self->timer_.expires_after(every);
                        self->timer_.async_wait([self, bytes, at, size, step, every](beast::error_code wait) {
                          if (wait) {
                            self->Close();
                            return;
                          }
                          // The first piece had the header's size; from here on each piece has the
                          // step's size.
                          self->TricklePiece(bytes, at + size, step, step, every);
                        });
                      });
  }

  // Errors are ignored because the client may already have closed its side, and nothing is left to
  // do for this connection either way.
  void Close() {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
    stream_.socket().close(ignored);
  }

  ServerCore& core_;
  beast::tcp_stream stream_;
  asio::steady_timer timer_;
  ConnectionSlot slot_;
  beast::flat_buffer buffer_;
  // Optional so that Read can build a new parser in place for each request.
  std::optional<http::request_parser<http::string_body>> parser_;
  http::request<http::string_body> request_;
  std::string path_;  // of the request being answered
};

// Accepts one connection and then calls itself, so there is one pending accept at a time. Each
// socket gets a strand of its own, which keeps the handlers of one connection from running at
// once, however many threads serve the io_context.
void AcceptNext(ServerNet& net) {
  net.acceptor->async_accept(asio::make_strand(net.ioc), [&net](beast::error_code ec, tcp::socket socket) {
    if (ec) {
      // An aborted accept is what closing the acceptor causes, and it ends the chain. After any
      // other failure the error is logged and accepting goes on.
      if (ec != asio::error::operation_aborted) {
        net.core.Log("accept failed: " + ec.message());
        AcceptNext(net);
      }
      return;
    }
    // The count takes in HTTP and WebSocket sessions alike. A connection above the limit is closed
    // without an HTTP reply, and accepting continues so that later ones get in once others have
    // ended.
    if (static_cast<size_t>(net.core.connections.load()) >= net.core.options.maxConnections) {
      net.core.Log("refused a connection: " + std::to_string(net.core.options.maxConnections) +
                   " connections are open");
      beast::error_code ignored;
      socket.close(ignored);
    } else {
      // Replies and pushes are small frames written back to back: sent at once, not held for
      // the peer's delayed acknowledgement of the one before.
      beast::error_code ignored;
      socket.set_option(tcp::no_delay(true), ignored);
      std::make_shared<HttpSession>(net.core, std::move(socket))->Start();
    }
    AcceptNext(net);
  });
}

}  // namespace

// A malformed escape such as "%zz" gives an empty string. PlainId and PathSegments both refuse an
// empty text, so it ends as a refusal there.
std::string PercentDecoded(const std::string& text) {
  const auto encoded = boost::urls::make_pct_string_view(text);
  if (!encoded) return "";
  return encoded->decode();
}

// The path's segments after the prefix and its '/', each decoded, when it has exactly that many
// and none is empty (before or after decoding).
std::optional<std::vector<std::string>> PathSegments(std::string_view path, std::string_view prefix, size_t count) {
  // With the prefix "a" and a count of 2, "a/b/c" gives b and c, while "ab/c" gives none because
  // no slash follows the prefix.
  if (path.size() <= prefix.size() || !path.starts_with(prefix) || path[prefix.size()] != '/') return std::nullopt;
  std::vector<std::string> out;
  std::string_view rest = path.substr(prefix.size() + 1);
  while (true) {
    const size_t end = rest.find('/');
    const std::string_view segment = rest.substr(0, end);
    if (segment.empty()) return std::nullopt;
    // The path is split before it is decoded, so an encoded slash (%2F) stays inside its segment
    // and does not make two of it.
    out.push_back(PercentDecoded(std::string(segment)));
    if (out.back().empty()) return std::nullopt;
    if (end == std::string_view::npos) break;
    rest = rest.substr(end + 1);
  }
  if (out.size() != count) return std::nullopt;
  return out;
}

// ---- DevServer ------------------------------------------------------------------------------

struct DevServer::Impl {
  explicit Impl(DevServerOptions options) : core(std::move(options)) {}
  ServerCore core;
  // Set while the server runs and empty otherwise. It is declared after the core, so it is
  // destroyed first; its sessions still refer to the core as they end.
  std::unique_ptr<ServerNet> net;
};

DevServer::DevServer(DevServerOptions options) : impl_(std::make_shared<Impl>(std::move(options))) {}

// Joins the worker threads if the server still runs; after an earlier Stop, or without a Start,
// this does nothing.
DevServer::~DevServer() { Stop(); }

namespace {

// The port a double on this state file listened on last: one decimal line.
std::optional<uint16_t> ReadLastPort(const std::filesystem::path& file) {
  std::ifstream in(file);
  long port = 0;
  // Text that is no number, 0, and anything above 65535 such as 70000 count as no stored port.
  if (!(in >> port) || port < 1 || port > 65535) return std::nullopt;
  return static_cast<uint16_t>(port);
}

// Written through a temporary file in the same folder, so that a reader never sees half a line;
// a failure only costs the preference.
void WriteLastPort(const std::filesystem::path& file, uint16_t port) {
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  {
    // The enclosing block closes the file before it is renamed, which some platforms insist on.
    std::ofstream out(temporary, std::ios::trunc);
    out << port << "\n";
    if (!out.flush()) return;
  }
  std::error_code ec;
  std::filesystem::rename(temporary, file, ec);
  if (ec) std::filesystem::remove(temporary, ec);
}

// The races of the room-races fixture, stored as decided just before now in file order; an error
// text for a fixture that is not a list of race records naming their race, both racers and their
// room, each race once.
std::optional<std::string> StoreRoomRaces(ServerCore& core) {
  const std::filesystem::path& file = core.options.roomRacesFixture;
  // The caller holds the state lock. The first loop checks the whole list and the second stores
  // it, so a fixture with a bad entry stores no race at all.
  const Json races = ParseBounded(ReadFile(file));
  const auto text = [](const Json& race, const char* key) -> std::string {
    const auto it = race.find(key);
    return it != race.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  if (!races.is_array()) return "cannot read the room races " + file.string();
  std::set<std::string> raceIds;
  for (const Json& race : races) {
    if (!race.is_object() || text(race, SSRace::kRaceIDKey).empty() ||
        text(race, SSRace::kChallengeUserIDKey).empty() ||
        text(race, SSRace::kBeingChallengedUserIDKey).empty() ||
        text(race, SSRace::kRoomIDKey).empty()) {
      return "the room races " + file.string() +
             " hold an entry that is not a race record with its race id, both racers and its room";
    }
    // The insert reports false for an id already in the set, which is how a repeated race is
    // found.
    if (!raceIds.insert(text(race, SSRace::kRaceIDKey)).second) {
      return "the room races " + file.string() + " list race " + text(race, SSRace::kRaceIDKey) +
             " twice";
    }
  }
  const double end = core.Now();
  for (size_t i = 0; i < races.size(); ++i) {
    const Json& race = races[i];
    // Each race is placed one second after the one before it: of three races, the first is stored
    // at three seconds before now and the last at one second before.
    core.state.StoreRace(text(race, SSRace::kRaceIDKey), text(race, SSRace::kChallengeUserIDKey),
                         text(race, SSRace::kBeingChallengedUserIDKey), race.dump(),
                         end - static_cast<double>(races.size() - i));
  }
  return std::nullopt;
}

}  // namespace

// Brings everything up in order and returns an error text at the first failure, before the net
// member is set. The port is opened last, so the first connection finds the signer, catalogue,
// state and hub in place.
std::optional<std::string> DevServer::Start() {
  ServerCore& core = impl_->core;
  if (impl_->net) return "already started";
  SigningSettings signing = SigningSettings::FromSettings();
  if (!signing.Valid()) {
    return "the signing settings (" + std::string(texts::kSaltSetting) + ", " +
           std::string(texts::kFormatSetting) + ", " + std::string(texts::kVersionSetting) + ", " +
           std::string(texts::kTokenSeparatorSetting) + ") are missing or malformed";
  }
  core.signer = std::make_unique<Signer>(std::move(signing));
  std::filesystem::path rows = core.options.catalogueRows;
  if (rows.empty()) rows = std::filesystem::path(VELOCARE_SOURCE_DIR) / "data" / "sample";
  // The catalogue is read once; a start after a Stop keeps the rows already loaded.
  if (core.catalogue.CarCount() == 0) {
    if (auto error = core.catalogue.Load(rows)) return *error;
  }
  if (core.options.database.empty()) return "no database file given";
  if (core.options.scriptedChallenger) {
    if (auto refusal = ScriptedChallengeStepsRefusal(core.options.scriptedChallenger->steps.size())) {
      return *refusal;
    }
  }
  if (!core.options.broadcastMessagesFile.empty()) {
    std::ifstream in(core.options.broadcastMessagesFile, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Json messages = ParseBounded(text);
    // A file that could not be opened leaves the stream in a failed state, which is tested along
    // with the parsed value.
    if (!in || messages.is_discarded() || !messages.is_array()) {
      return "the broadcast messages file " + core.options.broadcastMessagesFile.string() +
             " is not a JSON array";
    }
    std::lock_guard lock(core.recordMutex);
    core.broadcastMessages = std::move(messages);
  }
  if (!core.options.bundleDir.empty()) {
    std::error_code ec;
    if (!std::filesystem::is_directory(core.options.bundleDir, ec)) {
      return "the bundle folder " + core.options.bundleDir.string() + " does not exist";
    }
  }
  {
    // The state is opened and filled under its lock, which the fixture steps in this block rely
    // on; the lock is released before the packages are read.
    std::lock_guard lock(core.stateMutex);
    if (auto error = core.state.Open(core.options.database)) return *error;
    // Teams of other players, for a teamless player to find; a restart finds them made.
    for (const auto& fixture : core.options.otherTeams) {
      const std::string leader = "team-leader-" + fixture.name;
      if (core.state.FindTeams(fixture.name, 1).size() == 1 && core.state.Player(leader)) continue;
      const std::string leaderId = core.state.CreatePlayer(leader, 0, 0).userId;
      core.state.SetUsername(leaderId, fixture.name + " leader");
      const auto teamId = core.state.CreateTeam(fixture.name, leaderId);
      if (!teamId) continue;
      core.state.SetTeam(leaderId, *teamId);
      for (int64_t mate = 1; mate <= fixture.mates; ++mate) {
        const std::string id = core.state.CreatePlayer(leader + "-mate-" + std::to_string(mate), 0, 0).userId;
        core.state.SetTeam(id, *teamId);
        // The mates' ranks run 2, 3, 4 and then stay at 4, so a fifth mate has rank 4 as well.
        core.state.SetTeamRank(id, std::min<int64_t>(mate + 1, 4));
      }
    }
    for (const std::string& name : core.options.teamlessPlayers) {
      const std::string device = "teamless-" + name;
      // The device name is built from the player's name, so a player made by an earlier start on
      // the same database is found and not created twice.
      if (core.state.PlayerByDevice(device)) continue;
      core.state.SetUsername(core.state.CreatePlayer(device, 0, 0).userId, name);
    }
    for (const auto& gifting : core.options.giftingFriends) {
      const std::string device = "gifting-" + gifting.name;
      if (core.state.PlayerByDevice(device)) continue;
      const std::string id = core.state.CreatePlayer(device, 0, 0).userId;
      core.state.SetUsername(id, gifting.name);
      // A Facebook id belongs to one player; when the link is refused, the start fails instead of
      // going on without that friend.
      if (!core.state.LinkFacebookID(id, gifting.facebookId)) {
        return "the Facebook id " + gifting.facebookId + " of " + gifting.name + " belongs to another player";
      }
    }
    if (!core.options.roomRacesFixture.empty()) {
      if (auto error = StoreRoomRaces(core)) return *error;
    }
    if (!core.options.turfWarSeason.empty()) {
      const Json fixture = ParseBounded(ReadFile(core.options.turfWarSeason));
      if (fixture.is_discarded()) {
        return "cannot read the turf-war season " + core.options.turfWarSeason.string();
      }
      // The season is loaded against the server's clock, including any offset it has been moved on
      // by.
      if (auto error = core.turfWar.Load(fixture, core.Now())) return *error;
    }
  }
  if (!core.options.staticDataPackage.empty()) {
    core.staticDataBytes = ReadFile(core.options.staticDataPackage);
    if (core.staticDataBytes.empty()) {
      return "cannot read the static data package " + core.options.staticDataPackage.string();
    }
    // The version the package carries, as the client stores it; the MD5 only for a package
    // that carries none.
    core.staticDataVersion = PackageStaticDataVersion(core.staticDataBytes)
                                 .value_or(Md5Hex(core.staticDataBytes).substr(0, 12));
  }
  auto languages = ReadLanguagePackages(core.options.languagePackages);
  // The result holds either the packages or an error text.
  if (auto* error = std::get_if<std::string>(&languages)) return *error;
  core.languages = std::move(std::get<LanguagePackages>(languages));
  if (auto sound = SampleSoundFile()) {
    core.soundBytes = std::move(*sound);
  } else {
    return "cannot build the sample sound file";
  }
  std::filesystem::path splash = core.options.splashImage;
  if (splash.empty()) splash = std::filesystem::path(VELOCARE_SOURCE_DIR) / "data" / "sample" / "splash" / "news_splash.png";
  core.splashImageBytes = ReadFile(splash);
  if (core.splashImageBytes.empty()) return "cannot read the splash image " + splash.string();
  if (!core.options.splashFixture.empty()) {
    core.splashFixture = ParseBounded(ReadFile(core.options.splashFixture));
    if (!core.splashFixture.is_object()) return "cannot read the splash fixture " + core.options.splashFixture.string();
    // Its pack is the one the double sells, unless the options name another.
    if (const auto pack = core.splashFixture.find("starterPack"); pack != core.splashFixture.end() && !core.options.starterPack) {
      core.options.starterPack = *pack;
    }
  }
  if (!core.options.mysteryBoxFixture.empty()) {
    const Json fixture = ParseBounded(ReadFile(core.options.mysteryBoxFixture));
    const Json* boxes = FixtureList(fixture, "mysteryBoxes");
    if (!boxes) return "cannot read the mystery-box fixture " + core.options.mysteryBoxFixture.string();
    core.mysteryBoxes = *boxes;
    // Prizes of the first boxes opened, before the boxes' own (as ScriptMysteryBoxPrizes).
    if (const auto prizes = fixture.find("scriptedPrizes"); prizes != fixture.end() && prizes->is_array()) {
      for (const Json& prize : *prizes) {
        if (prize.is_object()) core.mysteryBoxPrizes.push_back(prize);
      }
    }
  }
  if (!core.options.videoRewardFixture.empty()) {
    const Json fixture = ParseBounded(ReadFile(core.options.videoRewardFixture));
    const auto rewards = fixture.is_object() ? fixture.find("videoAdRewards") : fixture.end();
    const auto limit = fixture.is_object() ? fixture.find("videoAdLimits") : fixture.end();
    // The reward list is required. The limit may be left out, but one that is present has to be an
    // integer.
    if (!fixture.is_object() || rewards == fixture.end() || !rewards->is_array() ||
        (limit != fixture.end() && !limit->is_number_integer())) {
      return "cannot read the video reward fixture " + core.options.videoRewardFixture.string();
    }
    core.videoRewards = *rewards;
    // Values below -1 are raised to -1, which is also the value used when no limit is given.
    core.currencyVideoLimit = limit != fixture.end() ? std::max<int64_t>(-1, limit->get<int64_t>()) : -1;
  }
  if (!core.options.raceSaleFixture.empty()) {
    const Json fixture = ParseBounded(ReadFile(core.options.raceSaleFixture));
    const Json* sales = FixtureList(fixture, "sales");
    if (!sales) return "cannot read the race sale fixture " + core.options.raceSaleFixture.string();
    core.raceSales = *sales;
  }
  // Made before the port is opened, because socket sessions call the hub as soon as they are
  // accepted. A new start replaces the hub of the run before.
  core.hub = std::make_unique<SocketHub>(core);
  core.hub->SetScriptedChallenger(core.options.scriptedChallenger);

  auto net = std::make_unique<ServerNet>(core);
  beast::error_code ec;
  // Builds a new acceptor on every call, so a second try does not inherit the socket of a failed
  // one. Each step runs only if the one before succeeded, and ec keeps the first failure.
  const auto listen = [&net, &ec](uint16_t port) {
    ec.clear();
    const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), port);
    net->acceptor.emplace(net->ioc);
    net->acceptor->open(endpoint.protocol(), ec);
    // Lets a restarted server bind a port on which connections of the last run are still winding
    // down.
    if (!ec) net->acceptor->set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) net->acceptor->bind(endpoint, ec);
    if (!ec) net->acceptor->listen(asio::socket_base::max_listen_connections, ec);
  };
  // The port is remembered in a file beside the database, so a restart on the same database comes
  // back at the same address when it can. With a fixed port in the options the file is neither
  // read nor written.
  const std::filesystem::path portFile = core.options.database.string() + ".port";
  const std::optional<uint16_t> lastPort =
      core.options.port == 0 ? ReadLastPort(portFile) : std::nullopt;
  if (lastPort) listen(*lastPort);
  // The last port taken meanwhile: any free one.
  if (!lastPort || ec) listen(core.options.port);
  if (ec) return "cannot listen on 127.0.0.1:" + std::to_string(core.options.port) + ": " + ec.message();
  // With port 0 the system picks the port, so the real one is read back from the socket.
  core.port = net->acceptor->local_endpoint().port();
  // An empty lastPort compares as different from any port, so the first run writes the file too.
  if (core.options.port == 0 && lastPort != core.port) WriteLastPort(portFile, core.port);
  // The first accept has to be pending before the threads start: run returns at once when an
  // io_context has no work.
  AcceptNext(*net);
  for (int i = 0; i < std::max(1, core.options.threads); ++i) {
    // The threads hold the plain address of the ServerNet, which stays the same when its
    // unique_ptr is moved into the Impl below.
    net->threads.emplace_back([n = net.get()] { n->ioc.run(); });
  }
  impl_->net = std::move(net);
  return std::nullopt;
}

// Ends the run in an order that matters: held and trickled replies are told to give up, the
// scripted challenger stops, the threads are joined, and only then are the acceptor and the
// sessions destroyed. The hub stays, since ending sessions report to it.
void DevServer::Stop() {
  if (!impl_->net) return;
  auto& net = *impl_->net;
  asio::post(net.ioc, [&net] {
    beast::error_code ignored;
    net.acceptor->close(ignored);
  });
  impl_->core.stopping = true;
  if (impl_->core.hub) impl_->core.hub->StopScriptedChallenger();
  net.ioc.stop();
  for (auto& t : net.threads) t.join();
  net.acceptor.reset();
  impl_->net.reset();  // destroys the sessions still pending, while the core lives
  // Cleared so that replies are held and trickled as usual after another Start.
  impl_->core.stopping = false;
}

uint16_t DevServer::port() const { return impl_->core.port; }
std::string DevServer::BaseUrl() const { return impl_->core.BaseUrl(); }

// Replaces any script already set for the path. Scripts are under the record lock, not the state
// lock, as TakeScript reads them there.
void DevServer::Script(const std::string& path, ScriptedReply reply) {
  std::lock_guard lock(impl_->core.recordMutex);
  impl_->core.scripts[path] = std::move(reply);
}

std::optional<std::string> DevServer::SetTurfWarSeason(const nlohmann::ordered_json& fixture) {
  ServerCore& core = impl_->core;
  std::lock_guard lock(core.stateMutex);
  // A null fixture ends the season; anything else is loaded with the present server time, and an
  // error text comes back if that fails.
  if (fixture.is_null()) {
    core.turfWar.Clear();
    return std::nullopt;
  }
  return core.turfWar.Load(fixture, core.Now());
}

void DevServer::HoldReplies(const std::string& path) { impl_->core.holds.Hold(path); }
size_t DevServer::HeldReplies(const std::string& path) const { return impl_->core.holds.Held(path); }
bool DevServer::ReleaseHeldReply(const std::string& path, size_t index) {
  return impl_->core.holds.Release(path, index);
}
void DevServer::StopHolding(const std::string& path) { impl_->core.holds.Stop(path); }

void DevServer::SetSales(nlohmann::ordered_json sales) {
  std::lock_guard lock(impl_->core.stateMutex);
  // Anything that is not an array empties the list instead of being stored, so readers find an
  // array.
  impl_->core.sales = sales.is_array() ? std::move(sales) : Json::array();
}

void DevServer::SetSplashFixture(nlohmann::ordered_json fixture) {
  std::lock_guard lock(impl_->core.stateMutex);
  // A fixture that is not an object becomes null. A search in null finds nothing, so the starter
  // pack set earlier then stays as it was, just as it does for a fixture without a pack.
  impl_->core.splashFixture = fixture.is_object() ? std::move(fixture) : Json();
  const auto pack = impl_->core.splashFixture.find("starterPack");
  if (pack != impl_->core.splashFixture.end() && pack->is_object()) impl_->core.options.starterPack = *pack;
}

void DevServer::SetMysteryBoxes(nlohmann::ordered_json boxes) {
  std::lock_guard lock(impl_->core.stateMutex);
  impl_->core.mysteryBoxes = boxes.is_array() ? std::move(boxes) : Json::array();
}

void DevServer::ScriptMysteryBoxPrizes(const nlohmann::ordered_json& prizes) {
  std::lock_guard lock(impl_->core.stateMutex);
  // The new prizes replace those still waiting, and a value that is not an array therefore just
  // empties the queue.
  impl_->core.mysteryBoxPrizes.clear();
  if (!prizes.is_array()) return;
  for (const auto& prize : prizes) {
    if (prize.is_object()) impl_->core.mysteryBoxPrizes.push_back(prize);
  }
}

void DevServer::SetBroadcastMessages(nlohmann::ordered_json messages) {
  // The broadcast messages are guarded by the record lock, here as in Start.
  std::lock_guard lock(impl_->core.recordMutex);
  impl_->core.broadcastMessages = std::move(messages);
}

void DevServer::SetCoupons(std::vector<DevServerOptions::Coupon> coupons) {
  std::lock_guard lock(impl_->core.stateMutex);
  impl_->core.options.coupons = std::move(coupons);
}

void DevServer::SetVideoRewards(nlohmann::ordered_json rewards, int64_t currencyVideoLimit) {
  std::lock_guard lock(impl_->core.stateMutex);
  impl_->core.videoRewards = rewards.is_array() ? std::move(rewards) : nlohmann::ordered_json::array();
  impl_->core.currencyVideoLimit = currencyVideoLimit;
}

void DevServer::AddOfferPayment(const std::string& userId, const std::string& id, int64_t points, int64_t coins) {
  std::lock_guard lock(impl_->core.stateMutex);
  impl_->core.state.AddOfferPayment(userId, OfferPaymentRow{id, points, coins});
}

void DevServer::SetFaults(DevServerFaults faults) { impl_->core.SetFaults(std::move(faults)); }

// Builds options around the fixtures of the sample folder, with 5000 coins and no starting cars.
// No database is named here, and Start refuses an empty database path, so the caller has to see to
// it.
DevServerOptions SampleWorldOptions() {
  const std::filesystem::path sample = std::filesystem::path(VELOCARE_SOURCE_DIR) / "data" / "sample";
  DevServerOptions options;
  options.startingCarIds.clear();
  options.startingCoins = 5000;
  options.splashFixture = sample / "splash" / "fixture.json";
  options.mysteryBoxFixture = sample / "mystery" / "boxes.json";
  options.turfWarSeason = sample / "turf_war" / "season.json";
  options.broadcastMessagesFile = sample / "chat" / "broadcasts.json";
  options.otherTeams.push_back({"Harbor Night Crew", 3, false});
  return options;
}

// Takes one of the listed names or a decimal number from 1 to 100000: "12" gives 12, while "12x",
// "0" and an empty name give none.
std::optional<int> FaultRpcAction(const std::string& name) {
  static const std::map<std::string, int, std::less<>> names = {
      {"login", texts::actions::kUserLogin},
      {"race-login", texts::actions::kLoginToRaceSocket},
      {"friends", texts::actions::kGetFriendList},
      {"team-chat", texts::actions::kJoinTeamChatRoom},
      {"teammates", texts::actions::kTeammateList}};
  if (const auto it = names.find(name); it != names.end()) return it->second;
  char* end = nullptr;
  const long value = std::strtol(name.c_str(), &end, 10);
  // The end pointer has to be at the closing zero, otherwise characters followed the number. A
  // number too large for a long comes back as the largest long and fails the upper bound.
  if (name.empty() || *end != '\0' || value < 1 || value > 100000) return std::nullopt;
  return static_cast<int>(value);
}

void DevServer::ClearScripts() {
  std::lock_guard lock(impl_->core.recordMutex);
  impl_->core.scripts.clear();
}

// Returns a copy made under the lock, so the caller can go through it while sessions add more
// requests.
std::vector<RecordedRequest> DevServer::Requests() const {
  std::lock_guard lock(impl_->core.recordMutex);
  return impl_->core.requests;
}

std::vector<RecordedFrame> DevServer::Frames() const {
  std::lock_guard lock(impl_->core.recordMutex);
  return impl_->core.frames;
}

std::vector<std::string> DevServer::LogLines() const {
  std::lock_guard lock(impl_->core.recordMutex);
  return impl_->core.log;
}

// Waits up to 20 seconds and returns false if the predicate has not held by then. It is tested
// once before waiting, so entries already recorded count. It runs with the record lock held, so it
// must work from the lists it is given and not call Requests or Frames, which take that lock
// again.
bool DevServer::WaitFor(const std::function<bool(const std::vector<RecordedRequest>&,
                                                 const std::vector<RecordedFrame>&)>& predicate) const {
  std::unique_lock lock(impl_->core.recordMutex);
  return impl_->core.recordChanged.wait_for(lock, std::chrono::seconds(20), [&] {
    return predicate(impl_->core.requests, impl_->core.frames);
  });
}

// A line logged before the call counts as well; to wait for a new one, the caller needs text that
// has not appeared yet.
bool DevServer::WaitForLogLine(const std::string& part) const {
  std::unique_lock lock(impl_->core.recordMutex);
  return impl_->core.recordChanged.wait_for(lock, std::chrono::seconds(20), [&] {
    for (const auto& line : impl_->core.log) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  });
}

double DevServer::ServerTime() const { return impl_->core.Now(); }

void DevServer::AdvanceClock(double seconds) {
  // Steps that are zero, negative or not finite are ignored without notice, so this call does not
  // turn the clock back.
  if (!std::isfinite(seconds) || seconds <= 0) return;
  impl_->core.clockOffset.store(impl_->core.clockOffset.load() + seconds);
}

// The body runs with the state lock held. It must not call the methods here that take the same
// lock, such as SetSales or AddOfferPayment, or the thread would wait for itself.
void DevServer::WithState(const std::function<void(StateStore&)>& body) {
  std::lock_guard lock(impl_->core.stateMutex);
  body(impl_->core.state);
}

int DevServer::OpenConnections() const { return impl_->core.connections; }

int DevServer::DropConnections(const std::string& userId, const std::string& socket) {
  return impl_->core.hub->Drop(userId, socket);
}

int DevServer::SocketConnections(const std::string& userId, const std::string& socket) const {
  return impl_->core.hub->Count(userId, socket);
}

int DevServer::PushFrame(const std::string& userId, const std::string& socket,
                         const std::string& bytes, bool binary) {
  return impl_->core.hub->Push(userId, socket, {bytes, binary});
}

int DevServer::AnnounceInRoomOf(const std::string& userId, const std::string& text, const std::string& raceId,
                                int type) {
  // There is no hub before a first Start, and then nobody is reached.
  return impl_->core.hub ? impl_->core.hub->AnnounceInRoomOf(userId, text, raceId, type) : 0;
}

std::optional<std::string> DevServer::SetScriptedChallenger(std::optional<ScriptedChallenger> challenger) {
  if (challenger) {
    // The steps are checked before anything is stored, so a refused challenger leaves both the
    // options and the hub as they were.
    if (auto refusal = ScriptedChallengeStepsRefusal(challenger->steps.size())) return refusal;
  }
  // Kept for a later start, which makes a new hub; the rules read it under the state lock.
  {
    std::lock_guard lock(impl_->core.stateMutex);
    impl_->core.options.scriptedChallenger = challenger;
  }
  // The lock has been released by now; the hub gets the value last, because it is moved from here.
  if (impl_->core.hub) impl_->core.hub->SetScriptedChallenger(std::move(challenger));
  return std::nullopt;
}

std::optional<nlohmann::ordered_json> DevServer::ChallengeInPlay(const std::string& raceId) const {
  if (!impl_->core.hub) return std::nullopt;
  return impl_->core.hub->RaceInPlay(raceId);
}

void DevServer::AddRecordedOpponent(std::shared_ptr<RecordedOpponent> opponent) {
  impl_->core.hub->AddRecordedOpponent(std::move(opponent));
}

}  // namespace devserver
