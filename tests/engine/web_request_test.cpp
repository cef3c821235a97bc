#include "engine/web_request.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <netinet/tcp.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine/io_polling.h"
#include "engine/settings.h"
#include "tests/support/frame_pacing.h"
#include "tests/support/http_server.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::HttpServer;

// A listening socket on a free loopback port, with the receive window given (when above 0) that
// its connections take; -1 when it cannot be made.
int LoopbackListener(uint16_t& port, int receiveWindow = 0) {
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listener < 0) return -1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if ((receiveWindow > 0 && ::setsockopt(listener, SOL_SOCKET, SO_RCVBUF, &receiveWindow,
                                         sizeof receiveWindow) != 0) ||
      ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener, 4) != 0 ||
      ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(listener);
    return -1;
  }
  port = ntohs(address.sin_port);
  return listener;
}

// Each test's engine paces its frames (FramePacer), so that frame limits count no transfer time.
bool RunUntilDone(Engine& engine, const std::vector<std::shared_ptr<WebRequest>>& requests) {
  return engine.RunUntil([&] {
    return std::all_of(requests.begin(), requests.end(), [](const auto& r) { return r->isDone(); });
  });
}

TEST(WebRequestTest, GetDeliversBodyAndHeadersOnTheMainThread) {
  Engine engine;
  testsupport::PaceFrames(engine);
  HttpServer server;
  // A header sent twice (in either case) reads as one, its values joined in the order sent.
  server.SetReply({200, "hello world", {{"X-Answer", "42"}, {"x-part", "a"}, {"X-Part", "b"}}});
  const auto request = WebRequest::Get(server.Url("/greeting?lang=en"));
  std::thread::id calledOn;
  int calls = 0;
  request->OnDone([&](const WebRequest& done) {
    calledOn = std::this_thread::get_id();
    ++calls;
    EXPECT_TRUE(done.isDone());
  });
  EXPECT_FALSE(request->isDone());  // completion waits for a frame
  ASSERT_TRUE(RunUntilDone(engine, {request}));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(calledOn, std::this_thread::get_id());
  EXPECT_EQ(request->error(), "");
  EXPECT_EQ(request->statusCode(), 200);
  EXPECT_EQ(request->text(), "hello world");
  EXPECT_EQ(request->progress(), 1.0f);
  EXPECT_EQ(request->responseHeaders().at("X-ANSWER"), "42");
  EXPECT_EQ(request->responseHeaders().at("X-PART"), "a, b");
  EXPECT_EQ(request->responseHeaders().at("STATUS"), "HTTP/1.1 200 OK");
  ASSERT_EQ(server.requestCount(), 1u);
  EXPECT_EQ(server.requests()[0].method, "GET");
  EXPECT_EQ(server.requests()[0].target, "/greeting?lang=en");
  // A callback added after completion runs at once.
  request->OnDone([&](const WebRequest&) { ++calls; });
  EXPECT_EQ(calls, 2);
}

TEST(WebRequestTest, PostSendsBodyAndHeadersInOrderWithATrueLength) {
  Engine engine;
  testsupport::PaceFrames(engine);
  HttpServer server;
  const auto request = WebRequest::Post(server.Url("/report"), "{\"a\":1}",
                                        {{"Content-Length", "999"},
                                         {"Content-Type", "application/json"},
                                         {"X-Key", "k"},
                                         {"X-Second", "2"}});
  ASSERT_TRUE(RunUntilDone(engine, {request}));
  ASSERT_EQ(server.requestCount(), 1u);
  const auto received = server.requests()[0];
  EXPECT_EQ(received.method, "POST");
  EXPECT_EQ(received.body, "{\"a\":1}");
  EXPECT_EQ(received.Header("Content-Length"), "7");
  std::vector<std::string> order;
  for (const auto& [name, value] : received.headers) {
    if (name.rfind("X-", 0) == 0 || name == "Content-Type") order.push_back(name);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"Content-Type", "X-Key", "X-Second"}));
  EXPECT_EQ(received.Header("Host"), "127.0.0.1:" + std::to_string(server.port()));
  EXPECT_EQ(received.Header("User-Agent").value_or("").rfind("Velocare/", 0), 0u);
  EXPECT_EQ(std::count_if(received.headers.begin(), received.headers.end(),
                          [](const auto& field) { return field.first == "Content-Length"; }),
            1);
}

// At the default, no polling after work, the network thread sleeps in the reactor between
// requests: each request started then must wake it, whether it comes just before the thread
// sleeps or long after. A lost wake-up would leave the request waiting for the next timer of the
// thread (15 s or more).
TEST(WebRequestTest, RequestsReachANetworkThreadThatSleepsBetweenThem) {
  Settings::Unset(NetworkPolling::kSetting);
  Engine engine;
  HttpServer server;
  server.SetReply({200, "ok", {}});
  const auto finished = [&](const std::vector<std::shared_ptr<WebRequest>>& requests) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < until) {
      engine.RunFrame();
      if (std::all_of(requests.begin(), requests.end(), [](const auto& r) { return r->isDone(); })) {
        return true;
      }
    }
    return false;
  };
  for (int round = 0; round < 200; ++round) {
    if (round % 10 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    std::vector<std::shared_ptr<WebRequest>> requests;
    requests.reserve(2);
    requests.push_back(WebRequest::Get(server.Url("/a")));
    if (round % 3 == 0) requests.push_back(WebRequest::Get(server.Url("/b")));
    ASSERT_TRUE(finished(requests)) << "round " << round;
    for (const auto& request : requests) EXPECT_EQ(request->text(), "ok");
  }
}

// The network threads sleep rather than poll unless asked: the default is 0 in the code and in
// every place that states it (a polling thread keeps a core busy, a phone's battery with it).
TEST(WebRequestTest, TheNetworkThreadsPollNotAtAllByDefaultWhereverThatIsStated) {
  Settings::Unset(NetworkPolling::kSetting);
  EXPECT_EQ(NetworkPolling::kDefaultMicroseconds, 0);
  EXPECT_EQ(NetworkPolling::Span().count(), 0);
  Settings::Set(NetworkPolling::kSetting, "50");
  EXPECT_EQ(NetworkPolling::Span().count(), 50);
  Settings::Unset(NetworkPolling::kSetting);
  const auto read = [](const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  // Each statement of a default within a few lines after the setting's name.
  const std::regex stated(R"(default:?\s+(\d+))");
  const auto defaults = [&](const std::string& text) {
    std::vector<std::string> found;
    for (size_t at = text.find(NetworkPolling::kSetting); at != std::string::npos;
         at = text.find(NetworkPolling::kSetting, at + 1)) {
      std::smatch match;
      const std::string after = text.substr(at, 400);
      if (std::regex_search(after, match, stated)) found.push_back(match[1]);
    }
    return found;
  };
  const std::filesystem::path source(VELOCARE_SOURCE_DIR);
  for (const char* file : {"engine/io_polling.h", "docs/protocol.md"}) {
    const std::vector<std::string> found = defaults(read(source / file));
    EXPECT_FALSE(found.empty()) << file << " states no default";
    for (const std::string& value : found) EXPECT_EQ(value, "0") << file;
  }
  // The defaults file, when it names the setting (set or commented out), names 0.
  const std::string conf = read(Settings::DefaultsFile());
  const std::regex line(R"((^|\n)\s*#?\s*network\.poll_microseconds\s*=\s*(\S+))");
  for (auto it = std::sregex_iterator(conf.begin(), conf.end(), line); it != std::sregex_iterator();
       ++it) {
    EXPECT_EQ((*it)[2], "0") << Settings::DefaultsFile();
  }
}

// A line break in the address or a header field would let the caller's text write fields (or a
// second request) of its own, and a space or control byte in the method or the target splits the
// request line (a server reads the rest as the protocol version): such a request fails before
// anything is sent.
TEST(WebRequestTest, ALineBreakSpaceOrControlByteInTheRequestLineOrAHeaderIsRefusedUnsent) {
  Engine engine;
  testsupport::PaceFrames(engine);
  HttpServer server;
  const auto start = [&](const char* method, const std::string& path) {
    return WebRequest::Start(method, server.Url(path), nullptr, {}, {});
  };
  const std::vector<std::shared_ptr<WebRequest>> refused = {
      WebRequest::Post(server.Url("/a"), "{}", {{"X-Key", "k\r\nX-Injected: 1"}}),
      WebRequest::Post(server.Url("/a"), "{}", {{"X-Key\nX-Injected", "1"}}),
      WebRequest::Get(server.Url("/a\r\nX-Injected: 1")),
      WebRequest::Get("http://127.0.0.1\r\nX-Injected: 1:" + std::to_string(server.port()) + "/a"),
      WebRequest::Get(server.Url("/a"), {{"X-Key", std::string("k\0j", 3)}}),
      WebRequest::Get(server.Url("/avatars/a b.png")),
      WebRequest::Get(server.Url("/a\tb")),
      WebRequest::Get(server.Url("/a\x01"
                                 "b")),
      WebRequest::Get(server.Url("/a\x7f")),
      start("GET /b HTTP/1.1\r\nX:", "/a"),
      start("GET x", "/a"),
      start("", "/a"),
  };
  ASSERT_TRUE(RunUntilDone(engine, refused));
  for (const auto& request : refused) {
    SCOPED_TRACE(request->url());
    EXPECT_EQ(request->statusCode(), 0);
    EXPECT_NE(request->error().find("Malformed request"), std::string::npos) << request->error();
  }
  // Spaces and tabs in a header's value are the field's own; the encoded address goes through.
  const auto fine = WebRequest::Get(server.Url("/avatars/a%20b.png"), {{"X-Key", "k j\tl"}});
  ASSERT_TRUE(RunUntilDone(engine, {fine}));
  EXPECT_EQ(fine->error(), "");
  ASSERT_EQ(server.requestCount(), 1u);
  EXPECT_EQ(server.requests()[0].target, "/avatars/a%20b.png");
  EXPECT_EQ(server.requests()[0].Header("X-Key"), "k j\tl");
  EXPECT_EQ(server.requests()[0].Header("X-Injected"), std::nullopt);
}

TEST(WebRequestTest, FailuresCarryTheStatusOnlyWhenAReplyCame) {
  Engine engine;
  testsupport::PaceFrames(engine);
  HttpServer server;
  server.SetScript([](const HttpServer::Request& r) {
    if (r.target == "/busy") return HttpServer::Reply{503, "try later", {}};
    if (r.target == "/missing") return HttpServer::Reply{404, "", {}};
    HttpServer::Reply hangUp;
    hangUp.hangUp = true;
    return hangUp;
  });
  uint16_t closedPort = 0;
  {
    HttpServer gone;
    closedPort = gone.port();
  }
  struct Case {
    std::string url;
    int status;
    std::string statusLine;
  };
  const std::vector<Case> cases = {
      {server.Url("/busy"), 503, "HTTP/1.1 503 Service Unavailable"},
      {server.Url("/missing"), 404, "HTTP/1.1 404 Not Found"},
      {server.Url("/hang-up"), 0, ""},
      {std::string("http://127.0.0.1:") + std::to_string(closedPort) + "/", 0, ""},
      {"not an address", 0, ""},
      {"ftp://127.0.0.1/file", 0, ""},
  };
  std::vector<std::shared_ptr<WebRequest>> requests;
  for (const Case& c : cases) requests.push_back(WebRequest::Get(c.url));
  ASSERT_TRUE(RunUntilDone(engine, requests));
  for (size_t i = 0; i < cases.size(); ++i) {
    const WebRequest& r = *requests[i];
    SCOPED_TRACE(cases[i].url);
    EXPECT_FALSE(r.error().empty());
    EXPECT_EQ(r.statusCode(), cases[i].status);
    if (cases[i].status != 0) {
      EXPECT_NE(r.error().find(std::to_string(cases[i].status)), std::string::npos) << r.error();
      EXPECT_EQ(r.responseHeaders().at("STATUS"), cases[i].statusLine);
    } else {
      EXPECT_EQ(r.responseHeaders().count("STATUS"), 0u);
    }
  }
}

// An upload that takes longer than the stall limit but keeps moving: a peer reads its body slowly
// and answers at the end. The bytes sent are progress, so the stall watch lets it finish. (The
// limit leaves room for the last pieces, which wait in the loopback's large socket buffers.)
TEST(WebRequestTest, AnUploadSlowerThanTheStallLimitFinishesWhileItsBytesAreTaken) {
  constexpr size_t kBody = 12u << 20;
  constexpr size_t kPiece = 128u << 10;
  Settings::Set("web.stall_seconds", "1.5");
  // A small receive window, so that the body waits in the sender until the reader takes it.
  uint16_t port = 0;
  const int listener = LoopbackListener(port, 64 << 10);
  ASSERT_GE(listener, 0);
  std::atomic<size_t> bodyRead{0};
  std::thread peer([&] {
    const int connection = ::accept(listener, nullptr, nullptr);
    if (connection < 0) return;
    std::string head;
    char byte = 0;
    while (head.find("\r\n\r\n") == std::string::npos && ::read(connection, &byte, 1) == 1) {
      head.push_back(byte);
    }
    // A piece at a time, then a pause: about 5 MB/s, so the upload takes two seconds or more.
    std::vector<char> piece(kPiece);
    while (bodyRead < kBody) {
      const size_t want = std::min(kPiece, kBody - bodyRead);
      size_t got = 0;
      while (got < want) {
        const ssize_t n = ::read(connection, piece.data() + got, want - got);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
      }
      bodyRead += got;
      if (got < want) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
    [[maybe_unused]] const ssize_t sent = ::write(connection, reply.data(), reply.size());
    ::close(connection);
  });
  Engine engine;
  const auto began = std::chrono::steady_clock::now();
  const auto request =
      WebRequest::Post("http://127.0.0.1:" + std::to_string(port) + "/upload",
                       std::string(kBody, 'x'));
  // Frames a millisecond apart, so that the watch looks often; bounded in real time.
  while (!request->isDone() &&
         std::chrono::steady_clock::now() - began < std::chrono::seconds(20)) {
    engine.RunFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  ::shutdown(listener, SHUT_RDWR);
  peer.join();
  ::close(listener);
  Settings::Unset("web.stall_seconds");
  ASSERT_TRUE(request->isDone());
  EXPECT_EQ(request->error(), "");
  EXPECT_EQ(request->statusCode(), 200);
  EXPECT_EQ(request->text(), "ok");
  EXPECT_EQ(bodyRead.load(), kBody);
  EXPECT_GT(request->bytesSent(), static_cast<int64_t>(kBody));
  // The upload outlasted the stall limit: the limit was in play.
  EXPECT_GT(seconds, 1.5);
}

TEST(WebRequestTest, DisposedRequestNeverCallsBack) {
  Engine engine;
  testsupport::PaceFrames(engine);
  HttpServer server;
  const auto request = WebRequest::Get(server.Url("/"));
  bool called = false;
  request->OnDone([&](const WebRequest&) { called = true; });
  request->Dispose();
  ASSERT_TRUE(RunUntilDone(engine, {request}));
  engine.RunFrames(2);
  EXPECT_FALSE(called);
}

// A transfer still in flight when the process ends, held by a static destroyed after the network
// thread (as the shared download queues are) and disposed by it: the exit neither posts to the
// stopped thread nor crashes. The ending process is this program started afresh for this test
// alone (a fork of a process with threads could not run its exit safely).
TEST(WebRequestTest, ATransferInFlightAtProcessEndLeavesAQuietExit) {
  constexpr const char* kPortVariable = "VELOCARE_TEST_EXIT_PORT";
  if (const char* port = std::getenv(kPortVariable)) {
    struct DisposedAtExit {
      std::shared_ptr<WebRequest> request;
      ~DisposedAtExit() {
        if (request) request->Dispose();
      }
    };
    static DisposedAtExit kept;  // before the network thread starts, so destroyed after it
    kept.request = WebRequest::Get("http://127.0.0.1:" + std::string(port) + "/held");
    std::exit(0);  // static destructors run, as at the end of the client
  }
  // A listener that takes the connection and never answers.
  uint16_t port = 0;
  const int listener = LoopbackListener(port);
  ASSERT_GE(listener, 0);
  // Everything the child needs is made before the fork.
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) environment.emplace_back(*entry);
  environment.push_back(std::string(kPortVariable) + "=" + std::to_string(port));
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string program = "/proc/self/exe";
  std::string filter = "--gtest_filter=WebRequestTest.ATransferInFlightAtProcessEndLeavesAQuietExit";
  char* argv[] = {program.data(), filter.data(), nullptr};
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::execve(argv[0], argv, envp.data());
    _exit(127);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ::close(listener);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
}

// A transfer counts as in flight from its start until its result is handed over, answered or
// failed; a refused address and a disposed transfer are not left counted.
TEST(WebRequestTest, CountsTheTransfersInFlight) {
  Engine engine;
  testsupport::PaceFrames(engine);
  HttpServer server;
  HttpServer::Reply held;
  held.hold = true;
  server.SetReply(held);
  const int before = WebRequest::InFlightCount();
  const auto answered = WebRequest::Get(server.Url("/a"));
  const auto disposed = WebRequest::Get(server.Url("/b"));
  const auto refused = WebRequest::Get("http://127.0.0.1:notaport/");
  ASSERT_TRUE(server.WaitForRequests(2));
  EXPECT_EQ(WebRequest::InFlightCount(), before + 2);
  disposed->Dispose();
  server.ReleaseHeld();
  ASSERT_TRUE(RunUntilDone(engine, {answered, disposed, refused}));
  EXPECT_EQ(WebRequest::InFlightCount(), before);
}

TEST(WebRequestTest, CoroutineWaitsForManyTransfersInFlight) {
  Engine engine;
  testsupport::PaceFrames(engine);
  HttpServer server;
  server.SetScript([](const HttpServer::Request& r) {
    return HttpServer::Reply{200, r.target, {}};
  });
  std::vector<std::string> bodies;
  std::vector<float> progressSeen;
  bool finished = false;
  auto body = [&]() -> Coroutine {
    std::vector<std::shared_ptr<WebRequest>> requests;
    for (int i = 0; i < 12; ++i)
      requests.push_back(WebRequest::Get(server.Url(std::string("/") + std::to_string(i))));
    for (const auto& request : requests) {
      while (!request->isDone()) {
        progressSeen.push_back(request->progress());
        co_await NextFrame();
      }
      bodies.push_back(request->text());
    }
    finished = true;
  };
  engine.StartCoroutine(body());
  ASSERT_TRUE(engine.RunUntil([&] { return finished; }));
  ASSERT_EQ(bodies.size(), 12u);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(bodies[i], std::string("/") + std::to_string(i));
  for (const float p : progressSeen) EXPECT_TRUE(p >= 0.0f && p <= 1.0f) << p;
}

TEST(WebRequestTest, HttpsToAPlainServerFailsWithoutStatus) {
  Engine engine;
  testsupport::PaceFrames(engine);
  HttpServer server;
  const auto request =
      WebRequest::Get(std::string("https://127.0.0.1:") + std::to_string(server.port()) + "/");
  ASSERT_TRUE(RunUntilDone(engine, {request}));
  EXPECT_FALSE(request->error().empty());
  EXPECT_EQ(request->statusCode(), 0);
}

TEST(WebUrlTest, ParsesAddresses) {
  struct Case {
    const char* url;
    bool valid;
    const char* scheme;
    const char* host;
    uint16_t port;
    const char* target;
    bool loopback;
  };
  const Case cases[] = {
      {"http://127.0.0.1:8080/a/b?c=1", true, "http", "127.0.0.1", 8080, "/a/b?c=1", true},
      {"HTTPS://example.com", true, "https", "example.com", 443, "/", false},
      {"http://localhost?x", true, "http", "localhost", 80, "/?x", true},
      {"http://[::1]:81/p#frag", true, "http", "::1", 81, "/p", true},
      {"http://127.200.0.3/", true, "http", "127.200.0.3", 80, "/", true},
      {"http://10.0.0.1/", true, "http", "10.0.0.1", 80, "/", false},
      {"http://127.0.0.1.evil.example/", true, "http", "127.0.0.1.evil.example", 80, "/", false},
      {"http://host:0/", false, "", "", 0, "", false},
      {"http://host:99999/", false, "", "", 0, "", false},
      // Bytes above 0x7f and signs are not digits, whatever the locale.
      {"http://host:8\xb5/", false, "", "", 0, "", false},
      {"http://host:+80/", false, "", "", 0, "", false},
      {"http:///path", false, "", "", 0, "", false},
      // A bracket in the host, outside the brackets or within them: no host.
      {"http://z[::1]:808:/", false, "", "", 0, "", false},
      {"http://[::1[x]/", false, "", "", 0, "", false},
      {"file:///etc/passwd", false, "", "", 0, "", false},
  };
  for (const Case& c : cases) {
    const auto url = WebUrl::Parse(c.url);
    ASSERT_EQ(url.has_value(), c.valid) << c.url;
    if (!url) continue;
    EXPECT_EQ(url->scheme, c.scheme) << c.url;
    EXPECT_EQ(url->host, c.host) << c.url;
    EXPECT_EQ(url->port, c.port) << c.url;
    EXPECT_EQ(url->target, c.target) << c.url;
    EXPECT_EQ(url->IsLoopback(), c.loopback) << c.url;
  }
}

// The one rule for where the client sends: https or wss anywhere, plain http or ws only to this
// machine; socket addresses read as their http(s) counterparts.
TEST(WebUrlTest, OnlySecureOrLoopbackAddressesAreAllowed) {
  struct Case {
    const char* url;
    bool allowed;        // as an http(s) address
    bool socketAllowed;  // as a ws(s) address
  };
  const Case cases[] = {
      {"https://example.com/x", true, false},    {"http://127.0.0.1:8470/", true, false},
      {"http://localhost/", true, false},        {"http://[::1]:81/", true, false},
      {"http://example.com/", false, false},     {"http://127.0.0.1.evil.example/", false, false},
      {"wss://example.com/socket", false, true}, {"WS://127.0.0.1:9000/", false, true},
      {"ws://example.com/", false, false},       {"ws://[::1]/", false, true},
      {"ftp://127.0.0.1/", false, false},        {"not an address", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WebUrl::IsAllowedAddress(c.url), c.allowed) << c.url;
    const auto socket = WebUrl::ParseSocket(c.url);
    EXPECT_EQ(socket && socket->IsSecureOrLoopback(), c.socketAllowed) << c.url;
  }
  const auto secure = WebUrl::ParseSocket("wss://example.com:8443/s?x=1");
  ASSERT_TRUE(secure);
  EXPECT_EQ(secure->scheme, "https");
  EXPECT_EQ(secure->port, 8443);
  EXPECT_EQ(secure->target, "/s?x=1");
}

}  // namespace

namespace {

// The certificate is checked against the trust store and the host name against the address.
TEST(WebRequestTlsTest, UntrustedCertificateIsRefused) {
  Engine engine;
  testsupport::PaceFrames(engine);
  HttpServer server(HttpServer::Transport::Tls);
  const auto request = WebRequest::Get(server.Url("/secret"));
  ASSERT_TRUE(RunUntilDone(engine, {request}));
  EXPECT_NE(request->error().find("certificate"), std::string::npos) << request->error();
  EXPECT_EQ(request->statusCode(), 0);
  EXPECT_EQ(server.requestCount(), 0u);
}

TEST(WebRequestTlsTest, TrustedCertificateForTheAddressIsAccepted) {
  testsupport::TempDir dir;
  HttpServer server(HttpServer::Transport::Tls);
  const auto caFile = dir.path() / "ca.pem";
  std::ofstream(caFile) << server.certificatePem();
  Settings::Set("web.ca_file", caFile.string());
  Engine engine;
  testsupport::PaceFrames(engine);
  server.SetReply({200, "over tls", {}});
  const auto good = WebRequest::Post(server.Url("/report"), "{}");
  // Same server and certificate, but the certificate does not name "localhost".
  const auto wrongName =
      WebRequest::Get(std::string("https://localhost:") + std::to_string(server.port()) + "/");
  ASSERT_TRUE(RunUntilDone(engine, {good, wrongName}));
  EXPECT_EQ(good->error(), "");
  EXPECT_EQ(good->text(), "over tls");
  EXPECT_NE(wrongName->error().find("certificate"), std::string::npos) << wrongName->error();
  EXPECT_EQ(server.requestCount(), 1u);
}

// The trust a running client was given holds from its next connection on, and is taken back the
// same way: the network thread does not keep the trust store of its first https transfer.
TEST(WebRequestTlsTest, AChangedCaFileHoldsForTheNextConnection) {
  testsupport::TempDir dir;
  HttpServer server(HttpServer::Transport::Tls);
  // A connection kept open would carry the trust it was made with into the next step.
  server.SetReply({200, "over tls", {{"Connection", "close"}}});
  const auto caFile = dir.path() / "ca.pem";
  std::ofstream(caFile) << server.certificatePem();
  Engine engine;
  testsupport::PaceFrames(engine);
  const struct {
    const char* what;
    bool trusted;
  } steps[] = {{"before the file is named", false}, {"once it is named", true},
               {"once it is no longer named", false}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.trusted) {
      Settings::Set("web.ca_file", caFile.string());
    } else {
      Settings::Unset("web.ca_file");
    }
    const auto request = WebRequest::Get(server.Url("/"));
    ASSERT_TRUE(RunUntilDone(engine, {request}));
    if (step.trusted) {
      EXPECT_EQ(request->error(), "");
      EXPECT_EQ(request->text(), "over tls");
    } else {
      EXPECT_NE(request->error().find("certificate"), std::string::npos) << request->error();
    }
  }
  EXPECT_EQ(server.requestCount(), 1u);
}

}  // namespace

namespace {

// Three requests one after another to one loopback host, with the server's reply of each.
struct KeepAliveCase {
  const char* name;
  HttpServer::Reply reply;
  size_t connections;  // the connections the server accepted for the three
};

class WebRequestKeepAliveTest : public testing::TestWithParam<KeepAliveCase> {};

TEST_P(WebRequestKeepAliveTest, SequentialRequestsToOneHost) {
  Engine engine;
  testsupport::PaceFrames(engine);
  HttpServer server;
  server.SetReply(GetParam().reply);
  for (int i = 0; i < 3; ++i) {
    const auto request = i == 1 ? WebRequest::Post(server.Url("/op"), "{\"n\":1}")
                                : WebRequest::Get(server.Url("/op"));
    ASSERT_TRUE(RunUntilDone(engine, {request}));
    EXPECT_EQ(request->error(), "") << "request " << i;
    EXPECT_EQ(request->text(), GetParam().reply.body) << "request " << i;
  }
  // Each request reached the server once: a closed connection is never sent on twice.
  EXPECT_EQ(server.requestCount(), 3u);
  EXPECT_EQ(server.connectionCount(), GetParam().connections);
}

HttpServer::Reply KeptReply() { return {200, "kept", {}}; }
HttpServer::Reply CloseAfterReply() {
  HttpServer::Reply reply{200, "dropped", {}};
  reply.closeAfter = true;
  return reply;
}

INSTANTIATE_TEST_SUITE_P(
    Connections, WebRequestKeepAliveTest,
    testing::Values(
        // One connection serves all three.
        KeepAliveCase{"KeptAlive", KeptReply(), 1},
        // The server closes each connection after its reply without saying so: the next
        // request fails on it before any reply byte and goes again on a new connection.
        KeepAliveCase{"ClosedByTheServerBetweenRequests", CloseAfterReply(), 3},
        // "Connection: close": the client opens a new connection for each.
        KeepAliveCase{"ConnectionClose", {200, "closing", {{"Connection", "close"}}}, 3}),
    [](const testing::TestParamInfo<KeepAliveCase>& info) { return info.param.name; });

TEST(WebRequestKeepAliveTest, ConcurrentRequestsUseTheirOwnConnectionsThenReuseThem) {
  Engine engine;
  testsupport::PaceFrames(engine);
  HttpServer server;
  // Both are held until both arrived, so neither can finish and free its connection first.
  HttpServer::Reply held{200, "ok", {}};
  held.hold = true;
  server.SetReply(held);
  const auto a = WebRequest::Get(server.Url("/a"));
  const auto b = WebRequest::Get(server.Url("/b"));
  ASSERT_TRUE(server.WaitForRequests(2));
  server.SetReply({200, "ok", {}});
  server.ReleaseHeld();
  ASSERT_TRUE(RunUntilDone(engine, {a, b}));
  EXPECT_EQ(a->text(), "ok");
  EXPECT_EQ(b->text(), "ok");
  const size_t opened = server.connectionCount();
  EXPECT_EQ(opened, 2u);
  const auto c = WebRequest::Get(server.Url("/c"));
  const auto d = WebRequest::Get(server.Url("/d"));
  ASSERT_TRUE(RunUntilDone(engine, {c, d}));
  EXPECT_EQ(server.connectionCount(), opened) << "the kept connections serve the next two";
  EXPECT_EQ(server.requestCount(), 4u);
}

TEST(WebRequestKeepAliveTest, AHangUpOnAKeptConnectionIsSentOnceMoreThenDropped) {
  Engine engine;
  testsupport::PaceFrames(engine);
  HttpServer server;
  server.SetReply({200, "ok", {}});
  auto first = WebRequest::Get(server.Url("/a"));
  ASSERT_TRUE(RunUntilDone(engine, {first}));
  // A hang-up on the kept connection (no reply byte) is sent once more on a new connection;
  // that one is hung up on too, and the request fails without a status.
  HttpServer::Reply hangUp;
  hangUp.hangUp = true;
  server.SetReply(hangUp);
  auto failed = WebRequest::Get(server.Url("/b"));
  ASSERT_TRUE(RunUntilDone(engine, {failed}));
  EXPECT_NE(failed->error(), "");
  EXPECT_EQ(failed->statusCode(), 0);
  EXPECT_EQ(server.requestCount(), 3u);
  EXPECT_EQ(server.connectionCount(), 2u);
  // Nothing is kept of a failed connection: the next request opens a new one.
  server.SetReply({200, "back", {}});
  auto next = WebRequest::Get(server.Url("/c"));
  ASSERT_TRUE(RunUntilDone(engine, {next}));
  EXPECT_EQ(next->text(), "back");
  EXPECT_EQ(server.connectionCount(), 3u);
}

TEST(WebRequestKeepAliveTest, NoKeptConnectionsWhenTurnedOff) {
  Settings::Set("web.keep_alive_connections", "0");
  Engine engine;
  testsupport::PaceFrames(engine);
  HttpServer server;
  server.SetReply({200, "ok", {}});
  for (int i = 0; i < 2; ++i) {
    const auto request = WebRequest::Get(server.Url("/a"));
    ASSERT_TRUE(RunUntilDone(engine, {request}));
    EXPECT_EQ(request->text(), "ok");
  }
  EXPECT_EQ(server.connectionCount(), 2u);
  EXPECT_EQ(server.requests()[0].Header("Connection"), "close");
  Settings::Unset("web.keep_alive_connections");
}

TEST(WebRequestKeepAliveTest, KeepAliveFollowsTheSettingAsItChanges) {
  Engine engine;
  testsupport::PaceFrames(engine);
  HttpServer server;
  server.SetReply({200, "ok", {}});
  auto send = [&] {
    const auto request = WebRequest::Get(server.Url("/a"));
    ASSERT_TRUE(RunUntilDone(engine, {request}));
    EXPECT_EQ(request->text(), "ok");
  };
  send();
  send();
  EXPECT_EQ(server.connectionCount(), 1u);
  // Turned off between requests: the next one goes on a connection of its own, closed after.
  Settings::Set("web.keep_alive_connections", "0");
  send();
  EXPECT_EQ(server.connectionCount(), 2u);
  EXPECT_EQ(server.requests()[2].Header("Connection"), "close");
  // Back on: connections are kept again (the one kept before, or a new one if it was dropped
  // while the setting was off).
  Settings::Unset("web.keep_alive_connections");
  send();
  const size_t backOn = server.connectionCount();
  EXPECT_LE(backOn, 3u);
  send();
  EXPECT_EQ(server.connectionCount(), backOn) << "the next request reuses the kept connection";
  EXPECT_EQ(server.requestCount(), 5u);
}

// A peer that answers each GET with the same bytes, sent in the given pieces with a pause
// between them (so that each arrives in a segment of its own), on as many connections as the
// client opens, until it has answered `replies` requests.
class PiecewisePeer {
 public:
  PiecewisePeer(std::vector<std::string> pieces, int replies) : pieces_(std::move(pieces)) {
    listener_ = LoopbackListener(port_);
    if (listener_ < 0) return;
    thread_ = std::thread([this, replies] { Serve(replies); });
  }
  ~PiecewisePeer() {
    ::shutdown(listener_, SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
    ::close(listener_);
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/piece"; }
  int connections() const { return connections_.load(); }

 private:
  void Serve(int replies) {
    while (replies > 0) {
      const int connection = ::accept(listener_, nullptr, nullptr);
      if (connection < 0) return;
      ++connections_;
      const int on = 1;
      ::setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
      std::string received;
      char chunk[4096];
      while (replies > 0) {
        const size_t end = received.find("\r\n\r\n");
        if (end == std::string::npos) {
          const ssize_t n = ::recv(connection, chunk, sizeof chunk, 0);
          if (n <= 0) break;
          received.append(chunk, static_cast<size_t>(n));
          continue;
        }
        received.erase(0, end + 4);
        for (size_t i = 0; i < pieces_.size(); ++i) {
          if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
          ::send(connection, pieces_[i].data(), pieces_[i].size(), MSG_NOSIGNAL);
        }
        --replies;
      }
      ::close(connection);
    }
  }

  std::vector<std::string> pieces_;
  int listener_ = -1;
  uint16_t port_ = 0;
  std::atomic<int> connections_{0};
  std::thread thread_;
};

// How a reply's bytes arrive, and what two requests one after another read from them.
struct PiecesCase {
  const char* name;
  std::vector<std::string> pieces;
  std::string body;  // each request's reply body
  int connections;   // the connections the two requests took
};

class WebRequestReplyPiecesTest : public testing::TestWithParam<PiecesCase> {};

TEST_P(WebRequestReplyPiecesTest, TwoRequestsReadTheWholeReply) {
  Engine engine;
  testsupport::PaceFrames(engine);
  PiecewisePeer peer(GetParam().pieces, 2);
  for (int i = 0; i < 2; ++i) {
    const auto request = WebRequest::Get(peer.Url());
    ASSERT_TRUE(RunUntilDone(engine, {request}));
    EXPECT_EQ(request->error(), "") << "request " << i;
    EXPECT_EQ(request->statusCode(), 200) << "request " << i;
    EXPECT_EQ(request->text(), GetParam().body) << "request " << i;
    EXPECT_EQ(request->progress(), 1.0f) << "request " << i;
    EXPECT_GE(request->bytesReceived(), static_cast<int64_t>(GetParam().body.size()));
  }
  EXPECT_EQ(peer.connections(), GetParam().connections);
}

std::string Header(size_t length) {
  return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(length) + "\r\n\r\n";
}
const std::string kLargeBody(100 * 1024, 'x');  // more than one read, and more than is kept

INSTANTIATE_TEST_SUITE_P(
    Arrivals, WebRequestReplyPiecesTest,
    testing::Values(PiecesCase{"HeaderAndBodyTogether", {Header(5) + "hello"}, "hello", 1},
                    PiecesCase{"BodyAfterTheHeader", {Header(5), "hel", "lo"}, "hello", 1},
                    PiecesCase{"PartOfTheBodyWithTheHeader", {Header(5) + "he", "llo"}, "hello", 1},
                    PiecesCase{"ChunkedAcrossPieces",
                               {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhel",
                                "lo\r\n6\r\n world\r\n0\r\n\r\n"},
                               "hello world",
                               1},
                    PiecesCase{
                        "LargeBody", {Header(kLargeBody.size()) + kLargeBody}, kLargeBody, 1},
                    // Bytes past the reply belong to no request: the connection is not kept.
                    PiecesCase{"BytesPastTheReply", {Header(5) + "helloHTTP/1.1"}, "hello", 2}),
    [](const testing::TestParamInfo<PiecesCase>& info) { return info.param.name; });

// A body over web.max_body_bytes (chunked, so that only its bytes tell) fails the transfer
// without a status, whether it came with its header or after it.
TEST(WebRequestReplyPiecesTest, ABodyOverTheLimitFails) {
  Settings::Set("web.max_body_bytes", "1024");
  const std::string header = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
  const std::string body = "7d0\r\n" + std::string(2000, 'x') + "\r\n0\r\n\r\n";
  for (const std::vector<std::string>& pieces :
       {std::vector<std::string>{header + body}, std::vector<std::string>{header, body}}) {
    Engine engine;
    testsupport::PaceFrames(engine);
    PiecewisePeer peer(pieces, 1);
    const auto request = WebRequest::Get(peer.Url());
    ASSERT_TRUE(RunUntilDone(engine, {request}));
    EXPECT_NE(request->error().find("limit"), std::string::npos) << request->error();
    EXPECT_EQ(request->statusCode(), 0);
    EXPECT_EQ(request->text(), "");
  }
  Settings::Unset("web.max_body_bytes");
}

}  // namespace
