/*
 * Runs the file download request against a real local HTTP server while the test decides how the
 * engine's clock moves. Download queues a request whose callbacks write into outcome, and each
 * transfer in flight is a root game object that the tests count to see that none stays behind.
 * WaitFor turns frames of zero virtual time until the network has answered; RunFor moves the clock
 * so that resend timers fire. The gate holds replies on the server's side, which puts them after a
 * time-out or a cancellation. The last test passes downloaded archives on to the unpacker.
 */
#include "net/juv_file_download_request.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "foundation/archive_unpacker.h"
#include "foundation/notification_center.h"
#include "engine/localization.h"
#include "net/juv_file_download_constants.h"
#include "net/juv_network_services.h"
#include "staticdata/catalogue_interruption.h"
#include "tests/support/http_server.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_writer.h"

namespace {

using testsupport::HttpServer;

// Records the alerts the transport shows; the test presses their buttons.
class RecordingPresenter : public JUVNetworkServices {
 public:
  // Returning true takes the alert over, so the request waits for a button. With no presenter
  // installed it fails instead, as a test below shows.
  bool ShowAlert(const JUVNetworkAlert& alert) override {
    alerts.push_back(alert);
    return true;
  }
  std::vector<JUVNetworkAlert> alerts;
};

// Holds every request the server gets until released, so that a test decides when a transfer
// completes.
class Gate {
 public:
  void Release() {
    std::lock_guard lock(mutex_);
    // Set under the mutex that Wait holds while checking, so a release cannot slip in between the
    // check and the sleep. The gate does not close again: requests arriving later pass straight
    // through.
    open_ = true;
    changed_.notify_all();
  }
  void Wait() {
    std::unique_lock lock(mutex_);
    // The predicate covers both a release that came first and a spurious wake-up. The 20 s limit
    // keeps a failing test from holding a server thread for good; once it has passed, the reply
    // goes out although the gate is shut.
    changed_.wait_for(lock, std::chrono::seconds(20), [this] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
};

class Reload : public NotificationObserver {
 public:
  Reload() {
    // Subscribes on construction, so a test has to create this before the step that posts.
    NSNotificationCenter::DefaultCenter().AddObserver<&Reload::OnReload>(
        this, CatalogueInterruptionTexts::ReloadNotification);
  }
  void OnReload() { ++posts; }
  int posts = 0;
};

struct Outcome {
  std::vector<std::vector<uint8_t>> successes;
  // The stream position on entry to the success callback, as Download records it.
  std::vector<size_t> positions;
  std::vector<Error> failures;
};

class FileDownloadTest : public ::testing::Test {
 protected:
  // Runs before the members are destroyed, so a request still held when a test ends early does not
  // have to sit out the limit in Wait.
  ~FileDownloadTest() override { gate_.Release(); }

  // With the default interval and attempts of 0 no resend timer runs, and the request waits for
  // the network alone.
  std::shared_ptr<JUVFileDownloadRequest> Download(const std::string& url, bool retryOrRestart,
                                                   int interval = 0, int attempts = 0) {
    auto request = std::make_shared<JUVFileDownloadRequest>();
    request->RetryInterval = interval;
    request->RetryAttempts = attempts;
    request->QueueRequest(
        url,
        [this](MemoryStream& stream) {
          // Taken before Read, which moves the position.
          outcome.positions.push_back(stream.Position);
          std::vector<uint8_t> bytes(stream.Length());
          stream.Read(bytes.data(), bytes.size());
          outcome.successes.push_back(std::move(bytes));
        },
        [this](const Error& error) { outcome.failures.push_back(error); }, retryOrRestart,
        std::nullopt);
    return request;
  }

  // Runs frames that take no virtual time until the condition holds: the network is real.
  bool WaitFor(const std::function<bool()>& condition) {
    // The limit is in wall-clock time because the frames below add nothing to the engine's clock.
    // For the same reason a wait does not bring a resend or a time-out any nearer.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > end) return false;
      engine.RunFrame(0.0);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    engine.RunFrame(0.0);  // the end of frame destroys what was asked to go
    return true;
  }

  size_t TransferObjects(const JUVFileDownloadRequest& request) const {
    // The sends of one request share this name, so a request with its first send and one resend in
    // flight counts 2.
    const std::string name =
        std::string(JUVNetworkConstants::FileDownloadObjectPrefix) + std::to_string(request.RequestID());
    size_t count = 0;
    for (GameObject* object : engine.rootObjects()) count += object->name() == name;
    return count;
  }

  void HoldEveryRequest(std::string body) {
    // The body moves into the script, which outlives this call, and is copied into each reply. The
    // waiting is done on the server's side, so the test can go on running frames.
    server.SetScript([this, body = std::move(body)](const HttpServer::Request&) {
      gate_.Wait();
      return HttpServer::Reply{200, body, {}};
    });
  }

  Engine engine;
  HttpServer server;
  RecordingPresenter presenter;
  // Declared after the presenter, so it is installed once the presenter exists and removed before
  // the presenter is destroyed.
  SlotInstallation<JUVNetworkServices> installed = JUVNetworkServices::InstallScoped(presenter);
  Outcome outcome;
  Gate gate_;
};

TEST_F(FileDownloadTest, DeliversExactlyTheDownloadedBytesAtPositionZeroAndLeavesNoTransfer) {
  std::string body;
  // As 7 and 256 share no factor, the pattern runs through all 256 byte values, zero among them,
  // before it repeats. A stop at a zero byte or any text conversion would change the result.
  for (int i = 0; i < 70000; ++i) body.push_back(static_cast<char>(i * 7 % 256));
  server.SetReply({200, body, {{"Content-Type", "application/zip"}}});
  auto request = Download(server.Url("/static/data.zip"), true);
  ASSERT_TRUE(WaitFor([&] { return request->IsFinished(); }));

  ASSERT_EQ(outcome.successes.size(), 1u);
  EXPECT_EQ(outcome.positions, std::vector<size_t>{0});
  EXPECT_EQ(outcome.successes[0], std::vector<uint8_t>(body.begin(), body.end()));
  EXPECT_TRUE(outcome.failures.empty());
  EXPECT_TRUE(presenter.alerts.empty());
  EXPECT_EQ(TransferObjects(*request), 0u);
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].target, "/static/data.zip");
  EXPECT_TRUE(requests[0].body.empty());
}

TEST_F(FileDownloadTest, ANotFoundFailsWithItsStatusUnlessThePlayerMayRetry) {
  struct Case {
    const char* name;
    bool retryOrRestart;
    // Status codes that go straight to the failure callback even where the player could be offered
    // a retry.
    std::optional<std::vector<int32_t>> bypass;
    bool alert;
  };
  // A 404 leads to the alert only when retry-or-restart is on and the list does not hold 404:
  // {500, 404} fails at once, {500} alone still asks.
  for (const Case& c : {Case{"no retry-or-restart", false, std::nullopt, false},
                        Case{"404 bypasses the choice", true, std::vector<int32_t>{500, 404}, false},
                        Case{"other codes bypass", true, std::vector<int32_t>{500}, true},
                        Case{"retry-or-restart", true, std::nullopt, true}}) {
    SCOPED_TRACE(c.name);
    outcome = {};
    presenter.alerts.clear();
    server.SetReply({404, "no such file", {}});
    auto request = std::make_shared<JUVFileDownloadRequest>();
    request->SetRetryOrRestartBypassErrorCodes(c.bypass);
    request->QueueRequest(
        server.Url("/missing.zip"), [this](MemoryStream&) { outcome.successes.push_back({}); },
        [this](const Error& error) { outcome.failures.push_back(error); }, c.retryOrRestart,
        std::nullopt);
    // Either end will do: a request showing its alert is not finished, and waiting for that alone
    // would run into the limit.
    ASSERT_TRUE(WaitFor([&] { return request->IsFinished() || !presenter.alerts.empty(); }));
    EXPECT_EQ(TransferObjects(*request), 0u);
    EXPECT_TRUE(outcome.successes.empty());
    if (c.alert) {
      ASSERT_EQ(presenter.alerts.size(), 1u);
      EXPECT_TRUE(outcome.failures.empty());
      EXPECT_TRUE(request->IsExecuting());  // keeps its queue slot while the player decides
      // No button is pressed in this row, so the request is ended here before the next one begins.
      request->Cancel();
    } else {
      EXPECT_TRUE(presenter.alerts.empty());
      ASSERT_EQ(outcome.failures.size(), 1u);
      EXPECT_EQ(outcome.failures[0].IntValue(), 404);
      EXPECT_EQ(outcome.failures[0].ErrorDomain(),
                Localization::Get(std::string(JUVFileDownloadTexts::NetworkErrorDomainTextKey)));
    }
    engine.RunFrames(2);
  }
}

TEST_F(FileDownloadTest, RetryDownloadsAgainWithAFreshAttemptCountAndRestartFailsAndReloads) {
  Reload reload;
  Localization::Set(std::string(JUVFileDownloadTexts::RetryButtonKey), "Try again");
  server.SetReply({404, "", {}});
  // Attempts and interval are set so that the attempt count can be followed. The clock stands
  // still during the wait, so the count of 1 below is the first send alone.
  auto request = Download(server.Url("/late.zip"), true, 10, 2);
  ASSERT_TRUE(WaitFor([&] { return !presenter.alerts.empty(); }));
  // A copy, so that the button's action does not depend on the presenter's list, which can grow or
  // be cleared meanwhile.
  const JUVNetworkAlert first = presenter.alerts.at(0);
  ASSERT_EQ(first.buttons.size(), 2u);
  EXPECT_EQ(first.buttons[0].text, "Try again");
  // No text was set for this key, so the button shows the key itself.
  EXPECT_EQ(first.buttons[1].text, std::string(JUVFileDownloadTexts::RestartButtonKey));
  EXPECT_EQ(request->AttemptCount, 1);

  // Changed before the press, because the press starts the next send.
  server.SetReply({200, "now here", {}});
  first.buttons[0].action();
  EXPECT_EQ(request->AttemptCount, 0);  // the player's send is not counted
  EXPECT_TRUE(request->RetryPending());
  ASSERT_TRUE(WaitFor([&] { return request->IsFinished(); }));
  ASSERT_EQ(outcome.successes.size(), 1u);
  EXPECT_EQ(std::string(outcome.successes[0].begin(), outcome.successes[0].end()), "now here");
  // The failed send and the player's own; no timer added a third.
  EXPECT_EQ(server.requestCount(), 2u);
  EXPECT_EQ(reload.posts, 0);

  // The second button gives up: the failure callback, then the reload.
  server.SetReply({404, "", {}});
  outcome = {};
  presenter.alerts.clear();
  auto other = Download(server.Url("/gone.zip"), true);
  ASSERT_TRUE(WaitFor([&] { return !presenter.alerts.empty(); }));
  // The checks follow with no frame in between, so the failure callback, the reload and the finish
  // must all happen inside the action.
  presenter.alerts.at(0).buttons.at(1).action();
  ASSERT_EQ(outcome.failures.size(), 1u);
  EXPECT_EQ(outcome.failures[0].IntValue(), 404);
  EXPECT_EQ(reload.posts, 1);
  EXPECT_TRUE(other->IsFinished());
}

TEST_F(FileDownloadTest, WithoutAnAlertPresenterTheRetryAlertIsLoggedAndTheDownloadFails) {
  // With nobody to take the alert, a download that may retry has to fail, since it would otherwise
  // wait for a button that cannot be pressed.
  installed.Uninstall();
  testsupport::LogCapture log;
  server.SetReply({503, "", {}});
  auto request = Download(server.Url("/busy.zip"), true);
  ASSERT_TRUE(WaitFor([&] { return request->IsFinished(); }));
  ASSERT_EQ(outcome.failures.size(), 1u);
  EXPECT_EQ(outcome.failures[0].IntValue(), 503);
  ASSERT_FALSE(log.Errors().empty());
  EXPECT_NE(log.Errors().back().find("no alert presenter"), std::string::npos);
}

TEST_F(FileDownloadTest, ATransferWithoutAStatusFailsWithMinusThree) {
  // Taken from a server that is destroyed at the end of the block, so nothing listens on the port
  // and the transfer ends without any HTTP status.
  uint16_t closedPort = 0;
  {
    HttpServer gone;
    closedPort = gone.port();
  }
  auto refused = Download("http://127.0.0.1:" + std::to_string(closedPort) + "/x.zip", false);
  ASSERT_TRUE(WaitFor([&] { return refused->IsFinished(); }));
  ASSERT_EQ(outcome.failures.size(), 1u);
  EXPECT_EQ(outcome.failures[0].IntValue(), ClientErrorCode::TransportFailure);
  EXPECT_EQ(TransferObjects(*refused), 0u);
}

TEST_F(FileDownloadTest, PlainHttpIsSentOnlyToLoopback) {
  // Lives outside the loop, so the count at the end covers all three addresses with one error
  // each. The first address is refused for its host, the other two for their scheme.
  testsupport::LogCapture log;
  for (const std::string url : {"http://velocare.invalid/static.zip", "ftp://127.0.0.1/x.zip",
                                "file:///etc/passwd"}) {
    SCOPED_TRACE(url);
    outcome = {};
    auto request = Download(url, false);
    ASSERT_TRUE(WaitFor([&] { return request->IsFinished(); }));
    ASSERT_EQ(outcome.failures.size(), 1u);
    EXPECT_EQ(outcome.failures[0].IntValue(), ClientErrorCode::TransportFailure);
    EXPECT_EQ(TransferObjects(*request), 0u);
  }
  EXPECT_EQ(log.Errors().size(), 3u);
}

TEST_F(FileDownloadTest, TheFirstTransferToCompleteWinsAfterAResend) {
  // Raised only after the gate opens, so the texts follow the order in which the held requests
  // pass it.
  int next = 0;
  server.SetScript([&](const HttpServer::Request&) {
    gate_.Wait();
    return HttpServer::Reply{200, ++next == 1 ? "first" : "second", {}};
  });
  auto request = Download(server.Url("/slow.zip"), false, 10, 3);
  engine.RunFrame(0.0);
  ASSERT_TRUE(server.WaitForRequests(1));
  EXPECT_EQ(TransferObjects(*request), 1u);
  engine.RunFor(10.5);  // the resend timer fires once
  EXPECT_EQ(request->AttemptCount, 2);
  // The resend does not abort the first transfer; both stay in flight, and either could still
  // deliver.
  EXPECT_EQ(TransferObjects(*request), 2u);

  gate_.Release();
  // Waits for both transfers to go, not just for the first success, so the second reply has had
  // its chance to cause a wrong extra callback.
  ASSERT_TRUE(WaitFor([&] { return server.requestCount() == 2 && TransferObjects(*request) == 0; }));
  ASSERT_EQ(outcome.successes.size(), 1u);
  EXPECT_EQ(std::string(outcome.successes[0].begin(), outcome.successes[0].end()), "first");
  EXPECT_TRUE(outcome.failures.empty());
  EXPECT_FALSE(request->RetryPending());
  EXPECT_TRUE(request->IsFinished());
}

TEST_F(FileDownloadTest, EverySendTimingOutFailsWithMinusSixAndLateRepliesAreDropped) {
  HoldEveryRequest("too late");
  auto request = Download(server.Url("/stuck.zip"), false, 5, 2);
  engine.RunFrame(0.0);
  // Sends fall at 0 and 5 s. At 5.5 the second is under way and nothing has failed; at 10.5 its
  // own 5 s are over as well, and the request has given up.
  engine.RunFor(5.5);
  EXPECT_EQ(request->AttemptCount, 2);
  EXPECT_TRUE(outcome.failures.empty());
  engine.RunFor(5.0);
  ASSERT_EQ(outcome.failures.size(), 1u);
  EXPECT_EQ(outcome.failures[0].IntValue(), ClientErrorCode::RetriesExhausted);
  EXPECT_TRUE(request->IsFinished());

  // The replies arrive only now, after the failure. Their transfers must still end and be removed,
  // without adding a success or a second failure.
  gate_.Release();
  ASSERT_TRUE(WaitFor([&] { return server.requestCount() == 2 && TransferObjects(*request) == 0; }));
  EXPECT_TRUE(outcome.successes.empty());
  EXPECT_EQ(outcome.failures.size(), 1u);
}

TEST_F(FileDownloadTest, ACancelledDownloadNeverCallsBackAndItsTransferStillGoes) {
  HoldEveryRequest("unwanted");
  auto request = Download(server.Url("/cancelled.zip"), true);
  engine.RunFrame(0.0);
  ASSERT_TRUE(server.WaitForRequests(1));
  // The server is still holding the reply here, so the answer is sure to come after the
  // cancellation.
  request->Cancel();
  gate_.Release();
  // Cancelling already finishes an executing request, so waiting for IsFinished would prove
  // nothing. Once the transfer object is gone, the late reply has been dealt with.
  ASSERT_TRUE(WaitFor([&] { return TransferObjects(*request) == 0; }));
  EXPECT_TRUE(outcome.successes.empty());
  EXPECT_TRUE(outcome.failures.empty());
  EXPECT_TRUE(presenter.alerts.empty());
}

// Downloaded archives unpack into the data folder through the archive unpacker, entries under
// their names without the folder part: hostile names and sizes refuse the whole archive before
// anything is written.
TEST_F(FileDownloadTest, HostileArchivesAreRefusedWholeAndTheDataFolderStaysAsItWas) {
  using testsupport::ZipEntry;
  testsupport::TempDir work;
  const auto data = work.path() / "data";
  std::filesystem::create_directories(data);
  // 2 MiB of zeros, which deflate shrinks to a few kilobytes, a ratio far beyond that of ordinary
  // files.
  const std::string zeros(2 << 20, '\0');
  ArchiveLimits small;
  // The row that uses this has an entry of 65 bytes, one over the bound.
  small.maxEntryBytes = 64;
  ArchiveLimits smallTotal;
  // Two entries of 6 bytes make 12: neither is over the bound alone, only their sum.
  smallTotal.maxTotalBytes = 10;
  struct Case {
    const char* name;
    std::vector<ZipEntry> entries;
    ArchiveLimits limits;
    std::vector<std::string> written;  // empty: refused
  };
  // The parent folder row puts a good entry before the bad one, so an unpacker that wrote while
  // reading would leave engine.records behind. Entries from two folders that end up with one name
  // are refused, as the second would overwrite the first.
  const std::vector<Case> cases = {
      {"folder parts are left out", {{"data/", ""}, {"data/car.records", "car"}, {"engine.records", "engine"}}, {}, {"car.records", "engine.records"}},
      {"parent folder", {{"engine.records", "e"}, {"../car.records", "x"}}, {}, {}},
      {"parent inside", {{"data/../car.records", "x"}}, {}, {}},
      {"absolute", {{"/car.records", "x"}}, {}, {}},
      {"backslash", {{"data\\car.records", "x"}}, {}, {}},
      {"empty part", {{"data//car.records", "x"}}, {}, {}},
      {"two folders, one name", {{"a/car.records", "1"}, {"b/car.records", "2"}}, {}, {}},
      {"name not allowed", {{"car.records", "x"}, {"data/run.sh", "x"}}, {}, {}},
      {"entry over its bound", {{"car.records", std::string(65, 'x')}}, small, {}},
      {"total over its bound", {{"car.records", "123456"}, {"engine.records", "123456"}}, smallTotal, {}},
      {"compression ratio", {{"car.records", zeros}}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts from one file holding old, so what an earlier row left cannot pass for this
    // row's result.
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    testsupport::WriteFileText(data / "car.records", "old");
    const auto zip = work.path() / "archive.zip";
    testsupport::WriteZip(zip, c.entries);
    server.SetReply({200, testsupport::ReadFileText(zip), {}});

    // The two layers mean different things: the outer one is empty when the success callback never
    // ran, the inner one when the archive unpacked without an error.
    std::optional<std::optional<Error>> result;
    auto request = std::make_shared<JUVFileDownloadRequest>();
    request->QueueRequest(
        server.Url("/archive.zip"),
        [&](MemoryStream& stream) {
          ArchiveUnpackRequest unpack;
          unpack.archiveBytes = stream.ToArray();
          unpack.folder = data;
          // Matched against the name without its folder part: data/car.records counts as
          // car.records, while data/run.sh becomes run.sh, which is not listed, and the whole
          // archive is refused.
          unpack.allowedNames = {"car.records", "engine.records"};
          unpack.nameWithoutFolder = true;
          unpack.limits = c.limits;
          result = ArchiveUnpacker::Unpack(unpack);
        },
        nullptr, false, std::nullopt);
    ASSERT_TRUE(WaitFor([&] { return request->IsFinished(); }));
    // The request has no failure callback, so a download that failed would show up only here.
    ASSERT_TRUE(result.has_value());
    if (c.written.empty()) {
      ASSERT_TRUE(result->has_value());
      EXPECT_EQ((*result)->IntValue(), ArchiveErrorCode::Refused);
      // The folder's names show that nothing was added, and the content below that the existing
      // file was not overwritten.
      EXPECT_EQ(testsupport::FolderNames(data), std::vector<std::string>{"car.records"});
      EXPECT_EQ(testsupport::ReadFileText(data / "car.records"), "old");
    } else {
      EXPECT_FALSE(result->has_value()) << (*result)->ToString();
      EXPECT_EQ(testsupport::FolderNames(data), c.written);
      EXPECT_EQ(testsupport::ReadFileText(data / "car.records"), "car");
    }
  }
}

}  // namespace
