/*
 * Drives signed JSON requests end to end against a loopback HTTP server, and also calls the
 * envelope builder and the reply checker directly, without a transfer. A typical test sets the
 * server's reply, queues a request with Send, runs frames with Settle until it finishes or an
 * alert opens, then reads the Outcome, the recorded services and the requests the server saw. The
 * sync sequence, session key and signing settings belong to the process, so the fixture resets
 * them before each of its tests. The resend tests add a virtual clock that must be advanced with
 * care, because the network runs in real time.
 */
#include <gtest/gtest.h>

#include <any>
#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <thread>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/bounded_json.h"
#include "engine/engine.h"
#include "engine/settings.h"
#include "engine/web_request.h"
#include "foundation/game_timer.h"
#include "foundation/notification_center.h"
#include "net/juv_json_request.h"

#include "foundation/json_helper.h"
#include "net/juv_json_request_error_handler.h"
#include "net/juv_network_constants.h"
#include "net/juv_network_process_manager.h"
#include "net/vc_network_domain_request_helper.h"
#include "tests/net/net_test_support.h"
#include "tests/support/frame_pacing.h"
#include "tests/support/http_server.h"
#include "tests/support/temp_dir.h"

namespace {

using nettest::Json;
using nettest::Outcome;
using nettest::ReplyParts;
using nettest::SignedBody;
using testsupport::HttpServer;
namespace C = JUVNetworkConstants;

// Counts reload notifications from its construction on. A watcher shared by several rows has to be
// compared with an earlier count, while one created just before a button press can be compared
// with 1.
class ReloadWatcher : public NotificationObserver {
 public:
  ReloadWatcher() {
    NSNotificationCenter::DefaultCenter().AddObserver<&ReloadWatcher::Seen>(
        this, C::ReloadAppNotification);
  }
  void Seen() { ++count; }
  int count = 0;
};

// Keeps the raw error a request reports, then fails it.
class RecordingHandler : public IJUVNetworkErrorHandler {
 public:
  // Holds a reference, not a copy: the caller's optional must outlive the handler. The request
  // owns the handler, so the test declares the optional before the request.
  explicit RecordingHandler(std::optional<Error>& seen) : seen_(seen) {}
  void HandleError(const Error& error, IJUVNetworkRequest&) override {
    // Stores the error before passing it on, since the forwarded failure is what ends the request
    // and lets the test look at the result. ErrorDelegate must already be set at this point.
    seen_ = error;
    ErrorDelegate->RequestErrorShouldProcessFail(error);
  }

 private:
  std::optional<Error>& seen_;
};

class SignedRequestTest : public ::testing::Test {
 protected:
  SignedRequestTest() {
    // Frames wait for the loopback server's answers, so that frame limits count no transfer time.
    testsupport::PaceFrames(engine);
    auto& manager = JUVNetworkProcessManager::Instance();
    manager.DefaultQueue();
    // With the sequence at 0 and no session key, a test that sets neither sends syncSequence 0 and
    // no sessionKey member, which is why an expected signature text below contains |0|.
    manager.LastSyncSeq = 0;
    manager.SessionKey.reset();
    // Expected values come from nettest::kVersion and nettest::ServerSign, which match the default
    // settings. A client version of 2.1.0 or another salt left by an earlier test would break
    // those comparisons.
    for (const char* key : {C::SigningSaltSetting, C::SignatureFormatSetting,
                            C::ClientVersionSetting}) {
      Settings::Unset(key);
    }
  }

  // Only queues the request; the caller must run frames before expecting a reply. The outcome is
  // filled in by the callbacks, so it has to live as long as they can still run.
  std::shared_ptr<JUVJSONRequest> Send(const std::string& path, Json post, Outcome& outcome,
                                       bool retryOrRestart = false) {
    auto request = std::make_shared<JUVJSONRequest>();
    request->QueueRequest(server.Url(path), std::nullopt, std::move(post), outcome.Success(),
                          outcome.Failure(), retryOrRestart, std::nullopt);
    return request;
  }
  // Runs frames until the request is finished or an alert waits for the player.
  bool Settle(const std::shared_ptr<JUVJSONRequest>& request) {
    // The alert condition is needed because a request whose retry alert is open stays executing,
    // so waiting for IsFinished alone would run into the limit. It also means an alert left over
    // from an earlier reply ends the wait at once, so tests that loop or retry clear the alerts
    // first. False means the limit was reached.
    return engine.RunUntil([&] { return request->IsFinished() || !services.alerts.empty(); },
                           200'000);
  }
  // The index is the order of arrival from 0, so Envelope(2) is the third request. The at() call
  // throws when the server has not seen that many, and the test fails there instead of reading
  // past the end.
  Json Envelope(size_t index = 0) { return Json::parse(server.requests().at(index).body); }

  // Members are destroyed in reverse order: the installation goes first, while the services it
  // refers to still exist, and the engine goes last. Keep services declared before installed.
  Engine engine;
  HttpServer server;
  nettest::RecordingServices services;
  SlotInstallation<JUVNetworkServices> installed = JUVNetworkServices::InstallScoped(services);
};

// --- The request envelope ---------------------------------------------------------------------

TEST_F(SignedRequestTest, EnvelopeMembersHeadersAndSignatureAsTheServerChecksThem) {
  server.SetReply({200, SignedBody({}), {}});
  JUVNetworkProcessManager::Instance().LastSyncSeq = 41;
  Outcome outcome;
  auto request = Send("/op", Json{{"userID", "u1"}, {"count", 2}}, outcome);
  ASSERT_TRUE(Settle(request));
  ASSERT_EQ(server.requestCount(), 1u);
  const HttpServer::Request sent = server.requests()[0];
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.target, "/op");

  const Json envelope = Json::parse(sent.body);
  // Json keeps members in insertion order, so this list checks the order on the wire and not just
  // which members are present.
  std::vector<std::string> members;
  for (const auto& [key, value] : envelope.items()) members.push_back(key);
  // No session key before log-in.
  EXPECT_EQ(members, (std::vector<std::string>{"payload", "syncSequence", "version", "signature"}));
  // The payload travels as JSON text inside a string, not as a nested object. The signature is
  // computed over exactly this text, so a changed space or member order would change it too. The
  // sequence 41 is likewise sent as text.
  EXPECT_EQ(envelope["payload"], R"({"userID":"u1","count":2})");
  EXPECT_EQ(envelope["syncSequence"], "41");
  EXPECT_EQ(envelope["version"], nettest::kVersion);
  EXPECT_EQ(envelope["signature"],
            nettest::ServerSign(nettest::kVersion, "41", R"({"userID":"u1","count":2})"));

  // Our four headers, in order, among those the HTTP client adds.
  std::vector<std::string> ours;
  // The client's own headers are skipped by name, so a further header added by the HTTP library
  // would appear in the list and fail the comparison.
  for (const auto& [name, value] : sent.headers) {
    if (name != "Host" && name != "User-Agent" && name != "Connection") ours.push_back(name);
  }
  EXPECT_EQ(ours, (std::vector<std::string>{"Content-Length", "Content-Type", "Accept",
                                            "X-Velocare-Client"}));
  EXPECT_EQ(sent.Header("Content-Length"), std::to_string(sent.body.size()));
  EXPECT_EQ(sent.Header("Content-Type"), "application/json");
  EXPECT_EQ(outcome.successes, 1);
}

TEST_F(SignedRequestTest, SessionKeyJoinsTheEnvelopeAfterLogInAndSettingsChangeTheSignature) {
  server.SetReply({200, SignedBody({}), {}});
  JUVNetworkProcessManager::Instance().SessionKey = "sess-1";
  Settings::Set(C::SigningSaltSetting, "AnotherSaltOfTwentySix-26c");
  // The format reverses the signed parts. The text expected below is payload, 0, 2.1.0, salt, so
  // {0} stands for the salt, {1} for the version, {2} for the sequence and {3} for the payload.
  Settings::Set(C::SignatureFormatSetting, "{3}|{2}|{1}|{0}");
  Settings::Set(C::ClientVersionSetting, "2.1.0");
  Outcome outcome;
  auto request = Send("/op", Json{{"a", "é"}}, outcome);
  ASSERT_TRUE(Settle(request));
  const Json envelope = Envelope();
  std::vector<std::string> members;
  for (const auto& [key, value] : envelope.items()) members.push_back(key);
  EXPECT_EQ(members, (std::vector<std::string>{"payload", "syncSequence", "version", "sessionKey",
                                               "signature"}));
  EXPECT_EQ(envelope["sessionKey"], "sess-1");
  EXPECT_EQ(envelope["version"], "2.1.0");
  // The digest is computed over the payload as it was sent, so this checks the signature against
  // the bytes on the wire, with the é left as raw UTF-8.
  const std::string payload = envelope["payload"];
  EXPECT_EQ(envelope["signature"],
            nettest::ServerMD5(payload + "|0|2.1.0|AnotherSaltOfTwentySix-26c"));
  // The reply was signed with the old salt: it no longer checks.
  EXPECT_EQ(outcome.error->IntValue(), 1);
}

TEST(EnvelopeTextTest, TheBodyIsWhatTheJsonWriterWouldWrite) {
  // Text is escaped twice, once in the payload and once more when the payload becomes a string of
  // the envelope. A quote is written as \" in the payload and as \\\" in the body. The sample
  // mixes characters that need an escape with ones that pass through, such as DEL and the emoji.
  const Json post{{"text", "quote \" backslash \\ nl \n tab \t bell \x07 del \x7f é 😀"},
                  {"n", 1.5},
                  {"list", Json::array({nullptr, true, "x"})}};
  // Three cases: no session, where the member must be missing altogether, a key with a quote to
  // escape, and a key with a tab and a non-ASCII letter.
  for (const std::optional<std::string>& session :
       {std::optional<std::string>(), std::optional<std::string>("s\"k"),
        std::optional<std::string>("s\u00e9\tk")}) {
    const auto envelope = JUVRequestSigning::BuildEnvelope(post, 9, session);
    ASSERT_TRUE(envelope);
    Json expected = Json::object();
    expected["payload"] = post.dump();
    expected["syncSequence"] = "9";
    expected["version"] = nettest::kVersion;
    if (session) expected["sessionKey"] = *session;
    // The signature covers the version, the sequence and the payload text, so the expected value
    // is the same for all three session values.
    expected["signature"] = nettest::ServerSign(nettest::kVersion, "9", post.dump());
    EXPECT_EQ(envelope->body, expected.dump());
    EXPECT_EQ(envelope->headers.front(),
              (std::pair<std::string, std::string>("Content-Length",
                                                   std::to_string(envelope->body.size()))));
  }
}

TEST(EnvelopeTextTest, ThePayloadTextIsTheJsonWritersForEveryKindOfValue) {
  // The values sit at the edges of the writer's rules: the ends of the 64-bit integers, 3.0 and
  // -0.0, which must keep their fraction and sign, 5e-324 as the smallest positive double, keys
  // that need escapes, and bytes that are not UTF-8. The 3000 letters put a bad sequence far
  // behind text that is already written.
  const std::vector<Json> posts = {
      Json::object(),
      Json{{"empty", Json::object()}, {"none", Json::array()}, {"s", ""}},
      Json{{"big", UINT64_MAX}, {"low", INT64_MIN}, {"neg", -1}, {"zero", 0}},
      Json{{"f", 0.1}, {"g", 3.0}, {"h", -0.0}, {"i", 1e300}, {"j", 5e-324}, {"k", 123456.789}},
      Json{{"ké\"y\n", "wert ü"}, {"\x01ctl", "\x1f\x7f"}, {"emoji", "😀"}},
      Json{{"nested", {{"a", {{"b", Json::array({1, Json::array({2, {{"c", nullptr}}})})}}}}}},
      // Not UTF-8: each bad sequence replaced, as the writer does.
      Json{{"bad", std::string("ok \xff\xfe end")}, {"after", 1}},
      // A bad sequence after much has been written already.
      Json{{"first", std::string(3000, 'x')}, {"bad", std::string("\xc3(")}},
  };
  for (const Json& post : posts) {
    // By default dump throws on text that is not UTF-8, so without the replace handler the trace
    // itself would stop the test at the rows with bad bytes.
    SCOPED_TRACE(post.dump(-1, ' ', false, Json::error_handler_t::replace));
    const auto envelope = JUVRequestSigning::BuildEnvelope(post, 3, std::nullopt);
    ASSERT_TRUE(envelope);
    const Json body = Json::parse(envelope->body);
    // Parsing the body takes off the outer level of escaping, which leaves the payload text itself
    // to compare with the helper's output.
    EXPECT_EQ(body["payload"].get<std::string>(), *JSONHelper::DictionaryToJsonString(post, true));
  }
  // A post far larger than the writer's first buffers, with every kind of text spread through it.
  Json large = Json::array();
  // The remainders vary key, length and content independently. For i = 40 the key is the plain
  // one, the text is ooo (40 % 37 = 3 letters, 'a' + 14), the t member has the tab and é, and f is
  // 10.0. For i = 0 the key needs an escape and the text is empty.
  for (int i = 0; i < 4000; ++i) {
    large.push_back(Json{{"i", i},
                         {i % 3 == 0 ? "k\"ey" : "key", std::string(i % 37, 'a' + i % 26)},
                         {"t", i % 5 == 0 ? "tab\there \u00e9" : "plain"},
                         {"f", i * 0.25}});
  }
  const auto envelope = JUVRequestSigning::BuildEnvelope(Json{{"large", large}}, 3, "s");
  ASSERT_TRUE(envelope);
  EXPECT_EQ(Json::parse(envelope->body)["payload"].get<std::string>(),
            *JSONHelper::DictionaryToJsonString(Json{{"large", large}}));
  // Nesting past the writer's limit is refused as before.
  Json deep = Json::object();
  // Wrapping an empty object kMaxDepth + 1 times gives kMaxDepth + 2 nested objects, counting the
  // empty one in the middle. The builder answers with an empty optional, so its callers must test
  // the result before using it.
  for (int i = 0; i < JSONHelper::kMaxDepth + 1; ++i) deep = Json{{"d", deep}};
  EXPECT_FALSE(JUVRequestSigning::BuildEnvelope(deep, 3, std::nullopt));
}

// Short texts are checked a word at a time: a character to escape (or not ASCII) at every place
// of texts of every length up to a few words, as keys and as values.
TEST(EnvelopeTextTest, EveryPlaceOfShortTextsIsChecked) {
  // The marks are a quote, a backslash, control characters at both ends of their range, DEL, a
  // space, and characters of two and four bytes. DEL and the space need no escape, so they catch a
  // check that stops too early or escapes too much.
  const std::string marks[] = {"\"", "\\", "\x01", "\x1f", "\x7f",
                               " ",  "\u00e9", "\xf0\x9f\x98\x80"};
  Json post = Json::object();
  for (size_t size = 1; size <= 26; ++size) {
    for (size_t at = 0; at < size; ++at) {
      for (const std::string& mark : marks) {
        // The filler letter depends on the size, b for 1 up to z for 25 and a for 26, so no text
        // overwrites another as a key. There are 351 places times 8 marks, or 2808 texts. For size
        // 2, place 1 and the mark é the text is cé, three bytes long, because the mark replaces
        // one byte.
        std::string text(size, 'a' + static_cast<char>(size % 26));
        text.replace(at, 1, mark);
        post[text] = text;
      }
    }
  }
  // The loops start at size 1, so the empty text is added here, both as a key and as a value.
  post[""] = "";
  const auto envelope = JUVRequestSigning::BuildEnvelope(post, 1, std::nullopt);
  ASSERT_TRUE(envelope);
  Json expected = Json::object();
  expected["payload"] = post.dump();
  expected["syncSequence"] = "1";
  expected["version"] = nettest::kVersion;
  expected["signature"] = nettest::ServerSign(nettest::kVersion, "1", post.dump());
  EXPECT_EQ(envelope->body, expected.dump());
}

// The bytes of one envelope, written out by hand: member order, escapes of the payload's quotes,
// backslashes and control characters, raw UTF-8, and the signature of the default settings.
TEST(EnvelopeTextTest, TheBodyIsTheseBytes) {
  // Escapes, a negative number and a nested object are combined in one array, so the literal below
  // shows both levels of escaping. The newline in the name, for example, ends up as \\n in the
  // body.
  const Json actions = Json::array(
      {Json{{"action", "SetCurrentCar"}, {"data", {{"userCarID", 1234}}}, {"t", 1}},
       Json{{"action", "Rename"}, {"data", {{"name", "a \"q\" b\\c\n\u00e9"}}}, {"t", -2}}});
  const Json post{{"userID", "u1"}, {"syncActions", actions}, {"on", true}, {"none", nullptr}};
  // The digest at the end of the literal belongs to this post, sequence 7 and the default version
  // and salt. Changing any of them means working out the digest again along with the text.
  const auto envelope = JUVRequestSigning::BuildEnvelope(post, 7, std::string("s-1"));
  ASSERT_TRUE(envelope);
  EXPECT_EQ(envelope->body,
            R"({"payload":"{\"userID\":\"u1\",\"syncActions\":[{\"action\":\"SetCurrentCar\",)"
            R"(\"data\":{\"userCarID\":1234},\"t\":1},{\"action\":\"Rename\",\"data\":{\"name\":)"
            R"(\"a \\\"q\\\" b\\\\c\\né\"},\"t\":-2}],\"on\":true,\"none\":null}",)"
            R"("syncSequence":"7","version":"1.0.0","sessionKey":"s-1",)"
            R"("signature":"ddc3aa38521b49fb1250466b87912d0f"})");
}

// A reply whose signed bytes differ in one character from what was signed is refused: in the
// payload's text (its first member, a number, a letter beside escaped quotes, its last value),
// the version and the sequence.
TEST(ReplySignatureTest, OneChangedCharacterOfTheSignedBytesIsRefused) {
  const std::string payload = R"({"cars":[{"id":1234,"name":"Sprint \"R\""}],"ok":true})";
  const std::string body = SignedBody({.payload = payload, .seq = 42});
  // The unchanged body must be delivered first; otherwise a refusal of the edited ones would prove
  // nothing.
  ASSERT_EQ(JUVRequestSigning::CheckReply(body).outcome,
            JUVRequestSigning::ReplyCheck::Outcome::Deliver);
  // The edits are searched for in the finished body, where the payload's quotes are already
  // escaped, hence the backslashes around R. Each replacement has the length of what it replaces.
  // The edit to trUe also breaks the payload's JSON, yet the expected code is still the signature
  // mismatch, because the signature is checked over the text and not over a parsed value.
  const std::pair<std::string, std::string> edits[] = {
      {"cars", "bars"}, {"1234", "1235"}, {R"(\"R\\)", R"(\"S\\)"},
      {"true", "trUe"}, {"9.9.9", "9.9.8"}, {":42", ":43"},
  };
  for (const auto& [was, now] : edits) {
    SCOPED_TRACE(was);
    std::string changed = body;
    const size_t at = changed.find(was);
    // Guards against an edit that matches nothing and would leave the body as it was signed.
    ASSERT_NE(at, std::string::npos);
    changed.replace(at, was.size(), now);
    const auto check = JUVRequestSigning::CheckReply(changed);
    EXPECT_FALSE(check.signatureValid);
    EXPECT_EQ(check.outcome, JUVRequestSigning::ReplyCheck::Outcome::Fail);
    EXPECT_EQ(check.code, ClientErrorCode::SignatureMismatch);
  }
}

// The same value and the same JSON types, member by member (0 unsigned and 0 signed compare
// equal as values).
void ExpectSameValue(const Json& got, const Json& want, const std::string& at = "") {
  ASSERT_EQ(got.type(), want.type()) << at;
  if (got.is_structured()) {
    // Equal sizes are required before the loops, because the second iterator and the indexing of
    // the wanted value rely on there being as many elements.
    ASSERT_EQ(got.size(), want.size()) << at;
    if (got.is_object()) {
      auto w = want.begin();
      for (auto g = got.begin(); g != got.end(); ++g, ++w) {
        // Keys are compared at the same position, so a different member order fails even when the
        // members are the same.
        ASSERT_EQ(g.key(), w.key()) << at;
        ExpectSameValue(g.value(), w.value(), at + "/" + g.key());
      }
    } else {
      for (size_t i = 0; i < got.size(); ++i) {
        ExpectSameValue(got[i], want[i], at + "/" + std::to_string(i));
      }
    }
  } else if (got.is_number_float()) {
    // -0.0 == 0.0 is true for doubles, so the sign bit needs a comparison of its own.
    EXPECT_EQ(std::signbit(got.get<double>()), std::signbit(want.get<double>())) << at;
    EXPECT_EQ(got.get<double>(), want.get<double>()) << at;
  } else {
    EXPECT_EQ(got, want) << at;
  }
}

// A delivered payload reads as the JSON library reads its text, for every kind of value and
// the texts that readers disagree on (negative zero, integers past 64 bits, repeated keys).
TEST(ReplyPayloadTest, ThePayloadIsTheValueTheJsonLibraryReads) {
  // 18446744073709551616 is one more than an unsigned 64-bit integer holds, and
  // -9223372036854775809 one less than a signed one, so the library reads both as floating point.
  // In the row with them, the type comparison is what catches a reader that wraps or clamps.
  const std::vector<std::string> payloads = {
      R"({})",
      R"({"a":1,"b":-2,"c":18446744073709551615,"d":-9223372036854775808,"e":0})",
      R"({"f":0.1,"g":3.0,"h":-0.0,"i":-0,"j":1e300,"k":5e-324,"l":1E2,"m":123456.789})",
      R"({"big":18446744073709551616,"neg":-9223372036854775809})",
      R"({"k\u00e9\"y\n":"wert \u00fc","emoji":"\ud83d\ude00","raw":"é😀"})",
      R"({"nested":{"a":{"b":[1,[2,{"c":null}]],"t":true,"f":false}},"list":[]})",
      R"({"dup":1,"other":2,"dup":3})",
      R"([{"first":1},{"second":2}])",
      R"([1,"two",null])",
      R"( {"space":"before"} )",
  };
  for (const std::string& text : payloads) {
    SCOPED_TRACE(text);
    const auto check = JUVRequestSigning::CheckReply(SignedBody({.payload = text}));
    ASSERT_EQ(check.outcome, JUVRequestSigning::ReplyCheck::Outcome::Deliver);
    // Checking and reading are separate steps: the check keeps the payload as text, and this call
    // parses it.
    const auto payload = JUVRequestSigning::ReadPayload(check);
    ASSERT_TRUE(payload);
    Json want = Json::parse(text);
    if (text.front() != '[' && want.is_array()) want = want.front();
    ExpectSameValue(*payload, want);
  }
}

// An empty body, or an empty payload, as the first text a thread reads (its reading buffer not
// made yet): a reply with nothing in it, and a null payload, as on any later read.
TEST(ReplyPayloadTest, AnEmptyTextIsReadAsNothingEvenAsAThreadsFirst) {
  using Outcome = JUVRequestSigning::ReplyCheck::Outcome;
  for (int later = 0; later < 2; ++later) {
    // A new thread in each round gives the reader fresh per-thread state. Round 0 starts with the
    // empty text, round 1 reads a normal reply first. An ASSERT that fails in here leaves only the
    // lambda, and the join makes the rounds run one after the other.
    std::thread([later] {
      if (later) JUVRequestSigning::CheckReply(SignedBody({.payload = R"({"warm":1})"}));
      const auto empty = JUVRequestSigning::CheckReply("");
      EXPECT_EQ(empty.outcome, Outcome::Fail) << later;
      EXPECT_EQ(empty.code, ClientErrorCode::EmptyResponse) << later;
      // Built by hand so that the empty text reaches the payload reader without a check before it.
      // The result must be an optional that holds a JSON null, which is different from an empty
      // optional.
      JUVRequestSigning::ReplyCheck check;
      check.outcome = Outcome::Deliver;
      check.payloadText = "";
      const auto payload = JUVRequestSigning::ReadPayload(check);
      ASSERT_TRUE(payload) << later;
      EXPECT_TRUE(payload->is_null()) << later;
    }).join();
  }
}

TEST_F(SignedRequestTest, AnEmptyPayloadIsABareGet) {
  server.SetReply({200, SignedBody({.payload = R"({"ok":1})"}), {}});
  // An object without members and a null count as the same empty payload. Neither gets an
  // envelope, so there is no signature or client header to send, while the reply is still read as
  // a signed one and its payload delivered.
  for (Json empty : {Json::object(), Json(nullptr)}) {
    Outcome outcome;
    auto request = Send("/status", empty, outcome);
    ASSERT_TRUE(Settle(request));
    EXPECT_EQ(outcome.payload, Json({{"ok", 1}}));
  }
  for (const auto& sent : server.requests()) {
    EXPECT_EQ(sent.method, "GET");
    EXPECT_EQ(sent.body, "");
    EXPECT_FALSE(sent.Header("Content-Type"));
    EXPECT_FALSE(sent.Header("X-Velocare-Client"));
  }
}

// --- Reply bodies to outcomes -----------------------------------------------------------------

struct ReplyCase {
  const char* name;
  std::string body;
  // Success with this payload, a failure with this code, or the restart path.
  enum class Expect { Success, Failure, Restart } expect;
  // Compared only when success is expected, and the code only when failure is. A restart row uses
  // neither, because no callback runs then.
  Json payload = nullptr;
  int code = 0;
};

// Puts the object in a list of one without signing it again, so a member that was edited or
// removed after signing reaches the reader exactly as the row left it.
std::string Raw(Json object) { return Json::array({std::move(object)}).dump(); }

// This table serves two tests: one sends each body through a whole request, the other compares the
// network thread's read with the main thread's. A new row is therefore covered by both.
std::vector<ReplyCase> ReplyCases() {
  using E = ReplyCase::Expect;
  Json typedPayload = nettest::SignedObject({.payload = "{}"});
  typedPayload["payload"] = Json::object();
  Json textCode = nettest::SignedObject({});
  textCode["errorCode"] = "5";
  Json hugeCode = nettest::SignedObject({});
  // 2^40 has only zeros in its low 32 bits. Narrowing it without a range check would give 0, which
  // counts as no error code, so the reply would pass for a good one instead of failing with -10.
  hugeCode["errorCode"] = int64_t{1} << 40;
  Json nullSignature = nettest::SignedObject({});
  nullSignature["signature"] = nullptr;
  Json noSignature = nettest::SignedObject({});
  noSignature.erase("signature");
  Json textReload = nettest::SignedObject({});
  textReload["reload"] = "yes";
  Json bare = nettest::SignedObject({.payload = R"({"b":2})"});
  // Close cases end differently. A payload that is not JSON is a success with null, but the valid
  // JSON number 5 restarts. A missing or null signature gives -1, a wrong one 1. A server code
  // wins over a wrong signature, so that row expects 12 and not 1. A member of the wrong type
  // gives -10, and a list of two objects -7.
  return {
      {"ObjectPayload", SignedBody({.payload = R"({"a":1})"}), E::Success, Json{{"a", 1}}},
      {"BareObject", bare.dump(), E::Success, Json{{"b", 2}}},
      {"NoVersionNoPayloadSeqZero",
       Raw(Json{{"signature", nettest::ServerSign("", "0", "")}}), E::Success, nullptr},
      {"ListPayload", SignedBody({.payload = "[1,2]"}), E::Success, Json::array({1, 2})},
      {"BrokenListPayload", SignedBody({.payload = "[1,"}), E::Success, nullptr},
      {"PayloadNotJson", SignedBody({.payload = "hello"}), E::Success, nullptr},
      {"PayloadNotAnObject", SignedBody({.payload = "5"}), E::Restart},
      {"TwoObjects", Json::array({Json::object(), Json::object()}).dump(), E::Failure, nullptr,
       -7},
      {"JsonNull", "null", E::Failure, nullptr, -4},
      {"NotJson", "<html>busy</html>", E::Failure, nullptr, -4},
      {"Empty", "", E::Failure, nullptr, -4},
      {"NotUtf8", std::string("[{\"payload\":\"\xff\xfe\"}]"), E::Failure, nullptr, -4},
      {"EmptyArray", "[]", E::Restart},
      {"ArrayOfNull", "[null]", E::Restart},
      {"Number", "5", E::Restart},
      {"ObjectThenNumber", "[{},3]", E::Restart},
      {"NoSignature", Raw(noSignature), E::Failure, nullptr, -1},
      {"NullSignature", Raw(nullSignature), E::Failure, nullptr, -1},
      {"WrongSignature", SignedBody({.payload = "{}", .badSignature = true}), E::Failure, nullptr,
       1},
      {"ServerCode", SignedBody({.errorCode = 12}), E::Failure, nullptr, 12},
      {"UnsignedServerCode", SignedBody({.errorCode = 12, .badSignature = true}), E::Failure,
       nullptr, 12},
      {"ObjectInsteadOfText", Raw(typedPayload), E::Failure, nullptr, -10},
      {"CodeAsText", Raw(textCode), E::Failure, nullptr, -10},
      {"CodeBeyond32Bits", Raw(hugeCode), E::Failure, nullptr, -10},
      {"ReloadAsText", Raw(textReload), E::Failure, nullptr, -10},
  };
}

TEST_F(SignedRequestTest, ReplyBodiesToOutcomes) {
  for (const ReplyCase& row : ReplyCases()) {
    SCOPED_TRACE(row.name);
    // An alert from a restart row would make the next Settle return before the new reply has
    // arrived.
    services.alerts.clear();
    server.SetReply({200, row.body, {}});
    Outcome outcome;
    auto request = Send("/op", Json{{"k", 1}}, outcome);
    ASSERT_TRUE(Settle(request));
    switch (row.expect) {
      case ReplyCase::Expect::Success:
        EXPECT_EQ(outcome.successes, 1);
        EXPECT_EQ(outcome.failures, 0);
        EXPECT_EQ(outcome.payload, row.payload);
        break;
      case ReplyCase::Expect::Failure:
        EXPECT_EQ(outcome.successes, 0);
        ASSERT_EQ(outcome.failures, 1);
        EXPECT_EQ(outcome.error->IntValue(), row.code);
        EXPECT_EQ(outcome.error->ErrorDomain(), "NetworkErrorDomain");
        EXPECT_TRUE(services.alerts.empty());
        break;
      case ReplyCase::Expect::Restart:
        // On the restart path the caller hears nothing. The player gets an alert with a single
        // button, and the request is both cancelled and finished, so it no longer occupies its
        // queue.
        EXPECT_FALSE(outcome.Called());
        ASSERT_EQ(services.alerts.size(), 1u);
        EXPECT_EQ(services.alerts[0].buttons.size(), 1u);
        EXPECT_TRUE(request->IsCancelled());
        EXPECT_TRUE(request->IsFinished());
        break;
    }
    engine.RunFrames(2);
  }
}

// The network thread's read of a reply decides as the main thread's check and payload read
// would, or leaves the body to the main thread: for every reply above, payloads of every kind,
// and payloads at and past the nesting bound.
TEST(ReplyReadTest, TheNetworkThreadsReadIsTheMainThreadsOrNone) {
  using Outcome = JUVRequestSigning::ReplyCheck::Outcome;
  std::vector<std::pair<std::string, std::string>> bodies;
  for (const ReplyCase& row : ReplyCases()) bodies.emplace_back(row.name, row.body);
  // Counts the inner object as a level: nest(3) gives [[{}]]. That lets the two calls with bound
  // and bound + 1 land exactly on and just past the limit.
  auto nest = [](int levels) {
    return std::string(static_cast<size_t>(levels - 1), '[') + "{}" +
           std::string(static_cast<size_t>(levels - 1), ']');
  };
  for (const char* payload :
       {R"({"dup":1,"other":2,"dup":3})", R"({"f":0.1,"h":-0.0,"i":-0})", R"([{"a":1},{"b":2}])",
        R"([{"a":1},2])", R"({"k\u00e9":"\ud83d\ude00"})", "null", "[]", "{}", ""}) {
    bodies.emplace_back(payload, SignedBody({.payload = payload, .seq = 7}));
  }
  const int bound = BoundedJson::MaxDepth();
  for (int levels : {bound, bound + 1}) {
    bodies.emplace_back("nested " + std::to_string(levels), SignedBody({.payload = nest(levels)}));
  }
  int readThere = 0;
  for (const auto& [name, body] : bodies) {
    SCOPED_TRACE(name);
    const std::optional<JUVRequestSigning::ReadReply> read =
        JUVRequestSigning::ReadReplyQuietly(body);
    const JUVRequestSigning::ReplyCheck check = JUVRequestSigning::CheckReply(body);
    // An empty result is allowed and means the main thread reads the body itself. The counter is
    // there because a reader that always declined would otherwise pass this loop without a single
    // comparison.
    if (!read) continue;
    ++readThere;
    EXPECT_EQ(read->check.outcome, check.outcome);
    EXPECT_EQ(read->check.code, check.code);
    EXPECT_EQ(read->check.context, check.context);
    EXPECT_EQ(read->check.response, check.response);
    EXPECT_EQ(read->check.reloadRequested, check.reloadRequested);
    EXPECT_EQ(read->check.syncSeq, check.syncSeq);
    EXPECT_EQ(read->check.signatureValid, check.signatureValid);
    if (check.outcome == Outcome::Deliver) {
      const std::optional<Json> payload = JUVRequestSigning::ReadPayload(check);
      ASSERT_TRUE(payload && read->payload);
      // Comparing the written text also shows differences that value equality hides, such as the
      // sign of -0.0.
      EXPECT_EQ(payload->dump(), read->payload->dump());
    } else {
      EXPECT_FALSE(read->payload);
    }
  }
  // The replies a server sends are read there: delivered, refused by signature, failed by code.
  EXPECT_GE(readThere, 12);
  EXPECT_TRUE(JUVRequestSigning::ReadReplyQuietly(SignedBody({.payload = nest(bound)})));
  EXPECT_FALSE(JUVRequestSigning::ReadReplyQuietly(SignedBody({.payload = nest(bound + 1)})));
}

// A transfer's reply is read where its bytes arrive, once, and the request acts on that read:
// the reader runs on the network thread for a reply of 200..299 only, and one that throws
// leaves the body to its caller.
TEST_F(SignedRequestTest, TheReplyIsReadOnTheNetworkThreadOnlyForASuccessfulStatus) {
  const std::thread::id mainThread = std::this_thread::get_id();
  struct Row {
    int status;
    bool throws;
    bool read;
  };
  // The three rows are a normal read, a status outside 200..299 whose body is not handed to the
  // reader, and a reader that throws. In the last one the reader has run once, yet no result is
  // kept.
  for (const Row row : {Row{200, false, true}, Row{503, false, false}, Row{200, true, false}}) {
    SCOPED_TRACE(row.status);
    server.SetReply({row.status, "body", {}});
    // The reader runs on another thread, so both variables are atomic. It also captures them by
    // reference, which works because the loop waits for the transfer to be done before they go out
    // of scope.
    std::atomic<int> reads{0};
    std::atomic<bool> onMainThread{false};
    auto web = WebRequest::Start(
        "GET", server.Url("/read"), nullptr, {}, {}, [&](std::string_view body) -> std::any {
          ++reads;
          onMainThread = std::this_thread::get_id() == mainThread;
          if (row.throws) throw std::runtime_error("unreadable");
          return std::string(body) + " read";
        });
    ASSERT_TRUE(engine.RunUntil([&] { return web->isDone(); }, 200'000));
    EXPECT_FALSE(onMainThread.load());
    EXPECT_EQ(reads.load(), row.status == 200 ? 1 : 0);
    std::any read = web->TakeRead();
    EXPECT_EQ(read.has_value(), row.read);
    if (row.read) {
      EXPECT_EQ(std::any_cast<std::string>(read), "body read");
    }
    // The raw body stays available in all three rows, even after the read result has been taken,
    // so a caller that finds no result can still read the text itself.
    EXPECT_EQ(web->text(), "body");
  }
}

TEST_F(SignedRequestTest, TheReloadFlagFailsWithItsCodeAndOpensTheReloadAlert) {
  ReloadWatcher reloads;
  struct Row {
    std::optional<int> code;
    int expected;
  };
  // No code and code 0 are treated alike and become -5. A real code such as 12 is kept, and the
  // reload alert still opens because of the flag.
  for (const Row row : {Row{std::nullopt, -5}, Row{0, -5}, Row{12, 12}}) {
    services.alerts.clear();
    server.SetReply({200, SignedBody({.errorCode = row.code, .reload = true}), {}});
    Outcome outcome;
    auto request = Send("/op", Json{{"k", 1}}, outcome);
    ASSERT_TRUE(Settle(request));
    ASSERT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.error->IntValue(), row.expected);
    EXPECT_TRUE(request->ResponseReloadRequested());
    ASSERT_EQ(services.alerts.size(), 1u);
    // The caller's message stays without the reload sentence; the alert's has it.
    const std::string callerMessage = (*outcome.error->UserInfo())["description"];
    EXPECT_EQ(services.alerts[0].message, callerMessage + C::ReloadSentenceText);
    // The watcher is shared by the three rows, so each one checks for exactly one more
    // notification than before its own press.
    const int before = reloads.count;
    services.Press(0);
    EXPECT_EQ(reloads.count, before + 1);
    engine.RunFrames(2);
  }
  EXPECT_GE(services.socketShutdowns, 3);
}

TEST_F(SignedRequestTest, TheSyncSequenceIsKeptEvenWhenTheSignatureThenFails) {
  auto& manager = JUVNetworkProcessManager::Instance();
  manager.LastSyncSeq = 7;
  // A sequence of 0 in a reply does not replace the stored one, so 7 stays.
  server.SetReply({200, SignedBody({.payload = "{}", .seq = 0}), {}});
  Outcome first;
  ASSERT_TRUE(Settle(Send("/op", Json{{"k", 1}}, first)));
  EXPECT_EQ(manager.LastSyncSeq, 7);

  // The request fails with code 1, but 42 is stored all the same: taking over the sequence does
  // not depend on the signature's result.
  server.SetReply({200, SignedBody({.payload = "{}", .seq = 42, .badSignature = true}), {}});
  Outcome second;
  ASSERT_TRUE(Settle(Send("/op", Json{{"k", 1}}, second)));
  EXPECT_EQ(second.error->IntValue(), 1);
  EXPECT_EQ(manager.LastSyncSeq, 42);

  // The next request carries and signs the new sequence.
  server.SetReply({200, SignedBody({}), {}});
  Outcome third;
  ASSERT_TRUE(Settle(Send("/op", Json{{"k", 1}}, third)));
  EXPECT_EQ(Envelope(2)["syncSequence"], "42");
}

TEST_F(SignedRequestTest, TheCallersErrorCarriesMessageTitleAndReplyPayload) {
  server.SetReply({200, SignedBody({.payload = R"({"why":"busy"})", .errorCode = 12}), {}});
  Outcome outcome;
  ASSERT_TRUE(Settle(Send("/op", Json{{"k", 1}}, outcome)));
  // The reply's payload is parsed and attached to the error even though the request failed. For
  // message and title just the type is checked, so their wording can change without touching this
  // test.
  const Json& info = *outcome.error->UserInfo();
  EXPECT_TRUE(info["description"].is_string());
  EXPECT_TRUE(info["title"].is_string());
  EXPECT_EQ(info["payload"], Json({{"why", "busy"}}));
}

// --- Transfers that fail ----------------------------------------------------------------------

TEST_F(SignedRequestTest, TransferFailuresTakeTheHttpStatusOrMinusThree) {
  struct Row {
    const char* name;
    std::string address;
    HttpServer::Reply reply;
    std::string_view domain;
    int code;
  };
  // A reply with a status outside 200..299 fails with that status in the HTTP domain, even when
  // its body is correctly signed, as the 404 row shows. When no status arrives at all, because of
  // a hang-up, a refused connection or a scheme that is not supported, the code is -3 in the
  // network domain.
  const std::vector<Row> rows = {
      {"Status503", server.Url("/op"), {503, "down", {}}, C::HTTPErrorDomain, 503},
      {"Status404WithSignedBody", server.Url("/op"), {404, SignedBody({}), {}}, C::HTTPErrorDomain,
       404},
      {"HangUp", server.Url("/op"), {200, "", {}, true}, C::NetworkErrorDomain, -3},
      {"Refused", "http://127.0.0.1:1/op", {}, C::NetworkErrorDomain, -3},
      {"PlainHttpAway", "http://10.255.255.1/op", {}, C::NetworkErrorDomain, -3},
      {"OtherScheme", "ftp://127.0.0.1/op", {}, C::NetworkErrorDomain, -3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    server.SetReply(row.reply);
    const size_t before = server.requestCount();
    Outcome outcome;
    std::optional<Error> raw;
    auto request = std::make_shared<JUVJSONRequest>();
    request->QueueRequest(row.address, std::nullopt, Json{{"k", 1}}, outcome.Success(),
                          outcome.Failure(), false, std::nullopt);
    request->ErrorHandler = std::make_unique<RecordingHandler>(raw);
    // The recording handler passes the failure on through this pointer, so it must be set before
    // Settle runs the first frame. A raw pointer is enough, since the request owns the handler and
    // outlives it.
    request->ErrorHandler->ErrorDelegate = request.get();
    ASSERT_TRUE(Settle(request));
    ASSERT_EQ(outcome.failures, 1);
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->ErrorDomain(), row.domain);
    EXPECT_EQ(raw->IntValue(), row.code);
    if (std::string(row.name) == "PlainHttpAway") {
      EXPECT_EQ(server.requestCount(), before);
    }
  }
}

TEST_F(SignedRequestTest, TlsRepliesAreTakenOnlyFromATrustedCertificate) {
  HttpServer tls(HttpServer::Transport::Tls);
  tls.SetReply({200, SignedBody({.payload = R"({"secure":true})"}), {}});
  auto sendTo = [&](Outcome& outcome) {
    auto request = std::make_shared<JUVJSONRequest>();
    request->QueueRequest(tls.Url("/op"), std::nullopt, Json{{"k", 1}}, outcome.Success(),
                          outcome.Failure(), false, std::nullopt);
    return Settle(request);
  };
  Outcome untrusted;
  ASSERT_TRUE(sendTo(untrusted));
  EXPECT_EQ(untrusted.error->IntValue(), -3);
  // The handshake fails before any HTTP is exchanged, so the server has not seen the POST, and the
  // caller gets the same -3 as for other transfers without a status.
  EXPECT_EQ(tls.requestCount(), 0u);
}

// The trust store is read once per process: this test sets it before the first transfer.
TEST(SignedTlsTest, ASignedRoundTripOverTrustedTls) {
  testsupport::TempDir dir;
  HttpServer tls(HttpServer::Transport::Tls);
  const auto caFile = dir.path() / "ca.pem";
  // The temporary stream is closed at the end of this statement, so the certificate is completely
  // written before the path is handed to the settings.
  std::ofstream(caFile) << tls.certificatePem();
  Settings::Set("web.ca_file", caFile.string());
  // Created here and not taken from the fixture, whose engine would already exist before the test
  // body could set the certificate file.
  Engine engine;
  testsupport::PaceFrames(engine);
  nettest::RecordingServices services;
  auto installed = JUVNetworkServices::InstallScoped(services);
  tls.SetReply({200, SignedBody({.payload = R"({"secure":true})"}), {}});
  Outcome outcome;
  auto request = std::make_shared<JUVJSONRequest>();
  request->QueueRequest(tls.Url("/op"), std::nullopt, Json{{"k", 1}}, outcome.Success(),
                        outcome.Failure(), false, std::nullopt);
  ASSERT_TRUE(engine.RunUntil([&] { return request->IsFinished(); }, 200'000));
  EXPECT_EQ(outcome.payload, Json({{"secure", true}}));
  EXPECT_EQ(tls.requestCount(), 1u);
}

// --- The failure rules ------------------------------------------------------------------------

struct RuleCase {
  const char* name;
  std::string_view domain;
  int code;
  bool retryOrRestart = false;
  // Codes that skip the retry alert although retryOrRestart is on. An empty list is not passed to
  // the request at all.
  std::vector<int32_t> bypass = {};
  bool reload = false;
  // Buttons of the alert shown (-1: no alert), whether it failed at once, whether it shut down.
  int buttons;
  bool failed;
  bool shutDown;
};

TEST_F(SignedRequestTest, FailureRules) {
  const std::string_view net = C::NetworkErrorDomain, http = C::HTTPErrorDomain;
  // The letter in a name groups the rows by rule. Rows with retryOrRestart on show that blocked,
  // update, reload and link codes win over the retry alert. The bypass list works by exact code: 5
  // with {5} fails without an alert, 5 with {6} gets the two-button alert. The domain matters too:
  // 7 reloads in the network domain but is a plain failure in the HTTP domain, while 80 asks for
  // an update in both.
  const std::vector<RuleCase> rows = {
      {"a_Blocked", net, 900, true, {}, false, 0, true, true},
      {"a_BlockedInHttpIsPlain", http, 900, false, {}, false, -1, true, false},
      {"b_Update79", net, 79, true, {}, false, 1, true, true},
      {"b_Update80InHttp", http, 80, false, {}, false, 1, true, true},
      {"b_79InHttpRetries", http, 79, true, {}, false, 2, false, false},
      {"b_79InHttpPlain", http, 79, false, {}, false, -1, true, false},
      {"c_Reload7", net, 7, true, {}, false, 1, true, true},
      {"c_Reload61", net, 61, false, {}, false, 1, true, true},
      {"c_Reload62", net, 62, false, {}, false, 1, true, true},
      {"c_Reload267", net, 267, false, {}, false, 1, true, true},
      {"c_Reload259", net, 259, false, {}, false, 1, true, true},
      {"c_ReloadMinus5", net, -5, false, {}, false, 1, true, true},
      {"c_7InHttpIsPlain", http, 7, false, {}, false, -1, true, false},
      {"c_ReloadFlag", net, 12, true, {}, true, 1, true, true},
      {"d_LinkWithoutAddress", net, 33, true, {}, false, -1, true, true},
      {"e_Bypass", net, 5, true, {5}, false, -1, true, false},
      {"f_Retry", net, 5, true, {6}, false, 2, false, false},
      {"g_Plain", net, 5, false, {}, false, -1, true, false},
  };
  // Takes the request's place as the handler's delegate, so the handler's decision can be counted
  // without a transfer.
  class Delegate : public IJUVNetworkErrorDelegate {
   public:
    int fails = 0, retries = 0;
    void RequestErrorShouldRetry() override { ++retries; }
    void RequestErrorShouldProcessFail(const Error&) override { ++fails; }
  };
  for (const RuleCase& row : rows) {
    SCOPED_TRACE(row.name);
    services.alerts.clear();
    services.socketShutdowns = 0;
    auto request = std::make_shared<JUVJSONRequest>();
    request->SetRetryOrRestartOnFail(row.retryOrRestart);
    if (!row.bypass.empty()) request->SetRetryOrRestartBypassErrorCodes(row.bypass);
    // Sets what a reply with the reload flag would have set. In its row, code 12 alone has no
    // special rule, so the alert comes from the flag.
    request->SetResponseReloadRequested(row.reload);
    Delegate delegate;
    JUVJSONRequestErrorHandler handler;
    handler.ErrorDelegate = &delegate;
    handler.HandleError(Error(std::string(row.domain), row.code), *request);
    // -1 and 0 are different: -1 means no alert, while the blocked rule shows an alert without a
    // button, which the player cannot dismiss by pressing one.
    if (row.buttons < 0) {
      EXPECT_TRUE(services.alerts.empty());
    } else {
      ASSERT_EQ(services.alerts.size(), 1u);
      EXPECT_EQ(static_cast<int>(services.alerts[0].buttons.size()), row.buttons);
    }
    // Update and reload alerts fail the request at once, without waiting for a press. The retry
    // alert leaves it open, because the player still has to choose.
    EXPECT_EQ(delegate.fails, row.failed ? 1 : 0);
    EXPECT_EQ(services.socketShutdowns, row.shutDown ? 1 : 0);
    if (std::string(row.name).starts_with("b_Update")) {
      EXPECT_EQ(services.alerts[0].panelDepth, C::UpdateAlertPanelDepth);
    }
  }
}

TEST_F(SignedRequestTest, WithNobodyToShowTheRetryAlertTheRequestFails) {
  // With no presenter there is no button that could end the wait, so a request that would normally
  // offer a retry has to fail by itself.
  services.presenter = false;
  server.SetReply({200, SignedBody({.errorCode = 5}), {}});
  Outcome outcome;
  auto request = Send("/op", Json{{"k", 1}}, outcome, true);
  ASSERT_TRUE(Settle(request));
  EXPECT_EQ(outcome.failures, 1);
  EXPECT_TRUE(request->IsFinished());
}

TEST_F(SignedRequestTest, RetryButtonSendsAfreshAndTheSecondButtonFailsAndReloads) {
  ReloadWatcher reloads;
  int calls = 0;
  server.SetScript([&](const HttpServer::Request&) {
    ++calls;
    // The replies carry the sequences 101 and 102. The second envelope must therefore hold 101,
    // taken from the first reply, which shows that the retry builds a new envelope instead of
    // sending the old bytes again.
    return HttpServer::Reply{200, SignedBody({.seq = 100 + calls, .errorCode = 5}), {}};
  });
  Outcome outcome;
  auto request = Send("/op", Json{{"k", 1}}, outcome, true);
  ASSERT_TRUE(Settle(request));
  ASSERT_EQ(services.alerts.size(), 1u);
  // The request stays executing while the alert is open, so the retry carries on with the same
  // request and the same callbacks.
  EXPECT_TRUE(request->IsExecuting());
  services.Press(0);  // retry: a new envelope with the sequence of this moment
  services.alerts.clear();
  ASSERT_TRUE(Settle(request));
  ASSERT_EQ(server.requestCount(), 2u);
  EXPECT_EQ(Envelope(1)["syncSequence"], "101");
  EXPECT_FALSE(outcome.Called());
  ASSERT_EQ(services.alerts.size(), 1u);
  services.Press(1);
  EXPECT_EQ(outcome.failures, 1);
  EXPECT_EQ(outcome.error->IntValue(), 5);
  EXPECT_EQ(reloads.count, 1);
  EXPECT_TRUE(request->IsFinished());
}

struct AddressCase {
  const char* name;
  int code;
  std::string address;
  bool signedReply;
  // What pressing the alert's button opens (empty: nothing), and whether an alert shows.
  std::string opensOutside, opensInApp;
  bool alert;
  int quits;
};

TEST_F(SignedRequestTest, ServerAddressesOpenOnlyFromSignedReplies) {
  // Update addresses open outside the game and link addresses inside it, in both cases only from a
  // signed reply and on a press. The update alert shows and quits even when nothing may be opened,
  // but a link without a usable address shows no alert. The scheme counts as well: the row with a
  // script address is signed and still opens nothing.
  const std::vector<AddressCase> rows = {
      {"UpdateSigned", 80, "https://store.example/velocare", true, "https://store.example/velocare",
       "", true, 1},
      {"UpdateUnsigned", 80, "https://evil.example/", false, "", "", true, 1},
      {"UpdateOtherScheme", 79, "javascript:alert(1)", true, "", "", true, 1},
      {"LinkSigned", 33, "velocare://garage", true, "", "velocare://garage", true, 0},
      {"LinkUnsigned", 33, "velocare://garage", false, "", "", false, 0},
  };
  for (const AddressCase& row : rows) {
    SCOPED_TRACE(row.name);
    // Assigning over the object clears everything recorded, alerts included, and keeps its
    // address, so the installation made by the fixture still points to it.
    services = {};
    const std::string payload = Json{{"updateURL", row.address}}.dump();
    server.SetReply(
        {200, SignedBody({.payload = payload, .errorCode = row.code, .badSignature = !row.signedReply}),
         {}});
    Outcome outcome;
    auto request = Send("/op", Json{{"k", 1}}, outcome, true);
    ASSERT_TRUE(Settle(request));
    engine.RunFrames(2);
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.error->IntValue(), row.code);
    ASSERT_EQ(services.alerts.size(), row.alert ? 1u : 0u);
    if (row.alert) services.Press(0);
    EXPECT_EQ(services.openedOutside,
              row.opensOutside.empty() ? std::vector<std::string>{}
                                       : std::vector<std::string>{row.opensOutside});
    EXPECT_EQ(services.openedInApp, row.opensInApp.empty()
                                        ? std::vector<std::string>{}
                                        : std::vector<std::string>{row.opensInApp});
    EXPECT_EQ(services.quits, row.quits);
  }
}

TEST_F(SignedRequestTest, ACancelledRequestNeverCallsBack) {
  // The last member holds the reply back until ReleaseHeld. The first request thus stays in
  // flight, and the second has to wait behind it in the queue.
  server.SetReply({200, SignedBody({.payload = "{}"}), {}, false, true});
  Outcome running, waiting;
  auto sent = Send("/op", Json{{"k", 1}}, running);
  auto queued = Send("/op", Json{{"k", 2}}, waiting);
  engine.RunFrames(2);
  ASSERT_TRUE(server.WaitForRequests(1));
  JUVNetworkProcessManager::Instance().CancellAllQueues();
  EXPECT_TRUE(sent->IsFinished());
  EXPECT_TRUE(queued->IsReady());  // dropped before it ever started
  server.ReleaseHeld();
  // The late reply must really have come in before the check, or the test would pass simply
  // because nothing had happened yet. The extra frames then give a wrong callback the chance to
  // run.
  engine.RunUntil([] { return JUVJSONRequestDriver::Instance().Component()->TransfersInFlight() == 0; },
                  200'000);
  engine.RunFrames(5);
  EXPECT_FALSE(running.Called());
  EXPECT_FALSE(waiting.Called());
  EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(SignedRequestTest, AThrowingCallbackRestartsButTheOtherCallbacksStillRun) {
  server.SetReply({200, SignedBody({.payload = R"({"a":1})"}), {}});
  int later = 0;
  auto request = std::make_shared<JUVJSONRequest>();
  // Added before QueueRequest appends its own callback, so the throwing one runs first and the
  // counter shows that the loop went on after the exception.
  request->SuccessBlocks.push_back([](const Json&) { throw std::runtime_error("caller bug"); });
  request->QueueRequest(server.Url("/op"), std::nullopt, Json{{"k", 1}},
                        [&](const Json&) { ++later; }, nullptr, false, std::nullopt);
  ASSERT_TRUE(Settle(request));
  EXPECT_EQ(later, 1);
  ASSERT_EQ(services.alerts.size(), 1u);  // the restart alert of -11
  EXPECT_EQ(services.alerts[0].buttons.size(), 1u);
  EXPECT_EQ(services.socketShutdowns, 1);
  EXPECT_TRUE(request->IsCancelled());

  ReloadWatcher reloads;
  services.Press(0);
  EXPECT_EQ(reloads.count, 1);
}

// --- Resends on the virtual clock ---------------------------------------------------------------

class ResendTest : public SignedRequestTest {
 protected:
  // Runs the virtual clock to `seconds` after the start, then waits for the server to have seen
  // `count` requests.
  void At(double seconds, size_t count) {
    // Advances the virtual clock by running frames. The wait for the server then happens in real
    // time with no frames running, so the clock stands still meanwhile.
    engine.RunUntil([&] { return engine.time() - start >= seconds; });
    ASSERT_TRUE(server.WaitForRequests(count));
    engine.RunFrames(1);
    // Checks for exactly this count, so a resend that comes too early fails as well as a missing
    // one. With an interval of 10, At(9.5, 1) shows that the second send has not gone out half a
    // second before it is due.
    EXPECT_EQ(server.requestCount(), count) << "at " << seconds << " s";
  }
  // Runs frames only while a transfer's completion waits for the main thread, until the
  // condition holds (bounded in real time), so the virtual clock does not run ahead of the
  // network.
  bool DeliverUntil(const std::function<bool()>& condition) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      // Each frame moves the virtual clock, so one is run only when a completion is waiting.
      // Otherwise the thread yields, and the next resend does not fall due while the network is
      // still working.
      if (engine.mainThreadQueue().PendingCount() > 0) {
        engine.RunFrame();
      } else {
        std::this_thread::yield();
      }
    }
    return true;
  }
  static int TransfersInFlight() {
    return JUVJSONRequestDriver::Instance().Component()->TransfersInFlight();
  }
  // Must be set to the engine's time right before queueing, and again after a player's retry,
  // because At measures from here.
  double start = 0;
};

TEST_F(ResendTest, ThreeSendsTenSecondsApartThenMinusSix) {
  // Held replies make the sends run out of time. With 3 attempts 10 seconds apart they leave at 0,
  // 10 and 20, and the request fails at 30.
  server.SetReply({200, "", {}, false, true});
  Outcome outcome;
  double failedAt = -1;
  auto request = std::make_shared<JUVJSONRequest>();
  request->RetryAttempts = 3;
  request->RetryInterval = 10;
  start = engine.time();
  request->QueueRequest(server.Url("/op"), std::nullopt, Json{{"k", 1}}, nullptr,
                        [&](const Error& error) {
                          failedAt = engine.time() - start;
                          outcome.error = error;
                        },
                        false, std::nullopt);
  At(9.5, 1);
  At(19.5, 2);
  At(29.5, 3);
  EXPECT_LT(failedAt, 0);
  engine.RunUntil([&] { return failedAt >= 0; });
  // The tolerance leaves room for the frame steps, since the timer is looked at once per frame and
  // cannot fire at exactly 30.
  EXPECT_NEAR(failedAt, 30.0, 0.2);
  EXPECT_EQ(outcome.error->IntValue(), -6);
  EXPECT_EQ(server.requestCount(), 3u);
  server.ReleaseHeld();
}

TEST_F(ResendTest, AfterAPlayerRetryEveryAllowedSendIsMadeOnceMore) {
  server.SetReply({200, "", {}, false, true});
  Outcome outcome;
  auto request = std::make_shared<JUVJSONRequest>();
  // Two attempts mean sends at 0 and 10 and the alert at 20. The player's retry sends at once and
  // then has both allowed sends again, at 10 and 20 after the press, which makes three more
  // requests and the next alert at 30.
  request->RetryAttempts = 2;
  request->RetryInterval = 10;
  start = engine.time();
  request->QueueRequest(server.Url("/op"), std::nullopt, Json{{"k", 1}}, outcome.Success(),
                        outcome.Failure(), true, std::nullopt);
  At(9.5, 1);
  At(19.5, 2);
  engine.RunUntil([&] { return !services.alerts.empty(); });
  EXPECT_NEAR(engine.time() - start, 20.0, 0.2);
  services.Press(0);
  services.alerts.clear();
  start = engine.time();
  At(9.5, 3);
  At(19.5, 4);
  At(29.5, 5);
  engine.RunUntil([&] { return !services.alerts.empty(); });
  EXPECT_NEAR(engine.time() - start, 30.0, 0.2);
  EXPECT_FALSE(outcome.Called());
  services.Press(1);
  EXPECT_EQ(outcome.error->IntValue(), -6);
  server.ReleaseHeld();
}

TEST_F(ResendTest, TheFirstReplyWinsAndALaterOneIsDropped) {
  int calls = 0;
  server.SetScript([&](const HttpServer::Request&) {
    ++calls;
    HttpServer::Reply reply{200, SignedBody({.payload = Json{{"send", calls}}.dump()}), {}};
    // Only the first send is held, so its reply arrives after the one to the second send.
    reply.hold = calls == 1;
    return reply;
  });
  Outcome outcome;
  auto request = std::make_shared<JUVJSONRequest>();
  request->RetryAttempts = 3;
  request->RetryInterval = 5;
  start = engine.time();
  request->QueueRequest(server.Url("/op"), std::nullopt, Json{{"k", 1}}, outcome.Success(),
                        outcome.Failure(), false, std::nullopt);
  At(4.5, 1);  // the first send waits unanswered
  At(5.5, 2);  // the resend is answered at once
  // Running frames freely could take the clock to 10 seconds, where the third send would be due.
  // The check below makes sure it stayed before that.
  ASSERT_TRUE(DeliverUntil([&] { return outcome.Called(); }));
  EXPECT_LT(engine.time() - start, 10.0);
  EXPECT_EQ(outcome.successes, 1);
  EXPECT_EQ(outcome.payload, Json({{"send", 2}}));
  EXPECT_FALSE(request->RetryPending());
  // The first send is still in flight although the request is finished; a finished request does
  // not end its other transfers.
  EXPECT_EQ(TransfersInFlight(), 1);
  server.ReleaseHeld();
  ASSERT_TRUE(DeliverUntil([] { return TransfersInFlight() == 0; }));
  EXPECT_EQ(outcome.successes, 1);
  EXPECT_EQ(outcome.payload, Json({{"send", 2}}));
  EXPECT_EQ(server.requestCount(), 2u);
}

// --- Merged sync requests ---------------------------------------------------------------------

TEST_F(SignedRequestTest, TwoSyncRequestsMergeIntoOnePostWithTimesStampedAtSending) {
  // A request that holds the default queue's one slot.
  int calls = 0;
  server.SetScript([&](const HttpServer::Request& sent) {
    ++calls;
    HttpServer::Reply reply{200, SignedBody({.payload = R"({"merged":true})"}), {}};
    // Only the blocking request is held. The merged one is answered as soon as it is sent.
    reply.hold = sent.target == "/busy";
    return reply;
  });
  Outcome busy;
  Send("/busy", Json{{"k", 1}}, busy);
  engine.RunFrames(2);
  ASSERT_TRUE(server.WaitForRequests(1));

  auto entry = [](const char* action) {
    // The 0 is replaced when the request is sent, so a 0 that reached the server would show that
    // stamping was skipped.
    return Json{{"action", action}, {"data", Json{{"userCarID", 1}}}, {"t", 0}};
  };
  Outcome first, second;
  auto a = VCNetworkDomainRequestHelper::CreateJSONRequest(true);
  a->QueueRequest(server.Url("/sync"), std::nullopt,
                  Json{{"userID", "u1"}, {"syncActions", Json::array({entry("one")})}},
                  first.Success(), first.Failure(), true, std::nullopt);
  auto b = VCNetworkDomainRequestHelper::CreateJSONRequest(true);
  b->QueueRequest(server.Url("/sync"), std::nullopt,
                  Json{{"userID", "u1"}, {"syncActions", Json::array({entry("two")})}},
                  second.Success(), second.Failure(), true, std::nullopt);
  // The running request is not counted, so the 1 is the first sync request alone. Without the
  // merge the second would wait too and the count would be 2.
  EXPECT_EQ(JUVNetworkProcessManager::Instance().DefaultQueue()->OperationCount(), 1u);

  engine.RunFor(100.0);  // the queue waits; the entries are stamped when sent, not now
  // Taken after the 100 seconds of waiting. A time stamped when the request was queued would be
  // smaller than this and fail the lower bound.
  const int32_t released = GameTimer::SharedInstance().TimeStamp();
  server.ReleaseHeld();
  ASSERT_TRUE(Settle(a));
  const int32_t answered = GameTimer::SharedInstance().TimeStamp();
  ASSERT_EQ(server.requestCount(), 2u);
  const Json payload = Json::parse(Envelope(1)["payload"].get<std::string>());
  ASSERT_EQ(payload["syncActions"].size(), 2u);
  EXPECT_EQ(payload["syncActions"][0]["action"], "one");
  EXPECT_EQ(payload["syncActions"][1]["action"], "two");
  for (const Json& sent : payload["syncActions"]) {
    EXPECT_GE(sent["t"].get<int32_t>(), released);
    EXPECT_LE(sent["t"].get<int32_t>(), answered);
  }
  // Both callers get the reply of the single post, since the absorbed request's callbacks moved to
  // the one that was sent.
  EXPECT_EQ(first.payload, Json({{"merged", true}}));
  EXPECT_EQ(second.payload, Json({{"merged", true}}));
  EXPECT_TRUE(b->IsReady());  // absorbed: never started on its own
}

TEST_F(SignedRequestTest, ARunningSyncRequestTakesNothingMore) {
  int calls = 0;
  server.SetScript([&](const HttpServer::Request&) {
    HttpServer::Reply reply{200, SignedBody({}), {}};
    // The first reply is held so that the first request is still running when the second is
    // queued. By then its body has been sent, and entries added to it would not reach the server.
    reply.hold = ++calls == 1;
    return reply;
  });
  Outcome first, second;
  auto body = [] { return Json{{"userID", "u1"}, {"syncActions", Json::array({Json::object()})}}; };
  auto a = Send("/sync", body(), first);
  engine.RunFrames(2);
  ASSERT_TRUE(a->IsExecuting());
  auto b = Send("/sync", body(), second);
  // The one waiting operation is the second request itself, which goes out as its own post once
  // the first is answered.
  EXPECT_EQ(JUVNetworkProcessManager::Instance().DefaultQueue()->OperationCount(), 1u);
  ASSERT_TRUE(server.WaitForRequests(1));
  server.ReleaseHeld();
  ASSERT_TRUE(Settle(b));
  EXPECT_EQ(server.requestCount(), 2u);
}

TEST(UpdateTimeTest, StampsTheFirstTimeKeyOfEachDictionaryAndSkipsWhatFollowsIt) {
  Json body = Json::parse(R"({"a":{"t":1,"x":{"t":1}},"t":1,"after":{"t":1},
                              "list":[{"t":1},5,{"n":{"t":1}}]})");
  // Members are visited in the order of the text. The walk enters a, stamps its t and leaves it,
  // so the t inside x keeps 1. Back at the root it stamps t and stops, so after and list are not
  // visited. The result depends on member order: a t placed first would keep the rest of its
  // dictionary from being stamped.
  JUVJSONRequest::UpdateTime(body, 77);
  EXPECT_EQ(body["a"]["t"], 77);
  EXPECT_EQ(body["a"]["x"]["t"], 1);  // after "a"'s own time key
  EXPECT_EQ(body["t"], 77);
  EXPECT_EQ(body["after"]["t"], 1);
  EXPECT_EQ(body["list"][0]["t"], 1);  // after the root's time key
}

}  // namespace
