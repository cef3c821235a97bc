// The client's default run against the game-server double (tests/velocare/client_run_fixture.h).
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/caching.h"
#include "tests/support/http_server.h"
#include "tests/velocare/client_run_fixture.h"

namespace clienttest {
namespace {

// The connect-time requests of the main socket, in their order: the log-in RPC, the team chat
// room, the friend list, the teammate list and the player's presence.
const std::vector<int> kConnectTimeActions = {1, 74, 17, 76, 13};

const std::regex kSummary(
    "velocare [^:]+: home after [0-9]+\\.[0-9]{3} s of game time \\([0-9]+ frames, "
    "[0-9]+\\.[0-9]{2} s wall\\); play session ([0-9]+); garage scene request (finished|not "
    "finished); (garage car [0-9]+ loaded|garage car [0-9]+ not loaded|no garage car); start "
    "downloads [0-9]+ of [0-9]+; data: [^\n]+\n");

// The bundles the starter car (catalogue car 1) is built from: its body, stock wheel, tyres and
// brakes, and the material set its paint is made from.
const std::vector<std::string> kStarterCarBundles = {"car_1", "25_4001", "tires", "75_1003",
                                                     "car_materials"};

TEST_F(ClientRunTest, AFirstAndASecondRunOnOneFolderReachHome) {
  const ProgramRun first = RunClient();
  ASSERT_EQ(first.exitCode, 0) << Shown(first);
  std::smatch summary;
  ASSERT_TRUE(std::regex_search(first.out, summary, kSummary)) << Shown(first);
  EXPECT_EQ(summary[1], "1");
  EXPECT_EQ(summary[2], "finished") << "the sample bundles are served: the garage loads";
  // The double's starter car is complete (engine, wheel and tyre set-up), and every bundle it is
  // built from was asked for and served: it stands loaded in slot 0.
  EXPECT_EQ(summary[3], "garage car 1 loaded") << Shown(first);
  // A healthy start has nothing to warn of: every resource the home screen and the garage car
  // load is built in.
  EXPECT_EQ(first.err, "") << Shown(first);
  for (const std::string& bundle : kStarterCarBundles) {
    EXPECT_GE(Count("files/bundles/4.6/iOS/" + bundle), 1u) << bundle;
  }
  // The double answered the chain's calls and the main socket's five connect-time requests.
  EXPECT_GE(Count("server/time"), 1u);
  EXPECT_GE(Count("user/login"), 1u);
  const std::vector<int> connected = MainSocketActions();
  ASSERT_GE(connected.size(), kConnectTimeActions.size());
  EXPECT_EQ(std::vector<int>(connected.begin(), connected.begin() + 5), kConnectTimeActions);

  const size_t staticDownloads = Count("files/static/static_data.zip");
  // The bundles the first run stored. The background stream goes on fetching the catalogue's other
  // car and wheel bundles until the run ends at home, and the next run takes it up where it
  // stopped (a download cut short by the end of the run is asked again); every sample bundle is
  // of version 1.
  const size_t requestsBefore = server->Requests().size();
  std::set<std::string> stored;
  for (const auto& request : server->Requests()) {
    if (request.path.starts_with("files/bundles/") &&
        Caching::IsVersionCached(server->BaseUrl() + request.path + "?v=1", 1)) {
      stored.insert(request.path);
    }
  }
  EXPECT_FALSE(stored.empty());
  const size_t framesBefore = server->Frames().size();
  const ProgramRun second = RunClient();
  ASSERT_EQ(second.exitCode, 0) << Shown(second);
  ASSERT_TRUE(std::regex_search(second.out, summary, kSummary)) << Shown(second);
  EXPECT_EQ(summary[1], "2");
  // From the cache alone (the material set among it), the car loads again.
  EXPECT_EQ(summary[3], "garage car 1 loaded") << Shown(second);
  EXPECT_EQ(second.err, "") << Shown(second);
  // Everything the start needs is on the device already: no new download.
  EXPECT_EQ(Count("files/static/static_data.zip"), staticDownloads);
  EXPECT_NE(second.out.find("start downloads 0 of 0"), std::string::npos) << Shown(second);
  const auto requests = server->Requests();
  for (size_t i = requestsBefore; i < requests.size(); ++i) {
    EXPECT_FALSE(stored.contains(requests[i].path))
        << requests[i].path << " was stored, yet asked again";
  }
  const std::vector<int> reconnected = MainSocketActions(framesBefore);
  ASSERT_GE(reconnected.size(), kConnectTimeActions.size());
  EXPECT_EQ(std::vector<int>(reconnected.begin(), reconnected.begin() + 5), kConnectTimeActions);
}

// The pacer's line after the summary: its longest wait of one frame, and the waits that ran to
// its limit.
const std::regex kFrameWaits(
    "\nframe waits: [0-9]+ of [0-9]+ frames, [0-9.]+ s in all, longest ([0-9]+\\.[0-9]{3}) s, "
    "([0-9]+) at the 2 s limit\n");

TEST_F(ClientRunTest, TenStartsOnOneFolderReachHomeWithNoFrameWaitingASecond) {
  // The double answers in milliseconds; a frame that waits a second or more missed an answer
  // that had come (a socket reply, a finished transfer).
  for (int start = 1; start <= 10; ++start) {
    const ProgramRun run = RunClient();
    ASSERT_EQ(run.exitCode, 0) << "start " << start << "\n" << Shown(run);
    std::smatch summary;
    ASSERT_TRUE(std::regex_search(run.out, summary, kSummary)) << Shown(run);
    EXPECT_EQ(summary[1], std::to_string(start));
    std::smatch waits;
    ASSERT_TRUE(std::regex_search(run.out, waits, kFrameWaits)) << Shown(run);
    EXPECT_LT(std::stod(waits[1]), 1.0) << "start " << start << "\n" << Shown(run);
    EXPECT_EQ(waits[2], "0") << "start " << start << "\n" << Shown(run);
  }
}

// A purchase left open by a run killed before the server granted it (the store's open
// transaction, as the store stand-in keeps it in the data folder) is granted at the next start:
// its "Purchase complete!" notice comes up before home. The run reaches home all the same and
// names the notice in its summary.
TEST_F(ClientRunTest, APurchaseGrantedAtTheStartIsANoticeNotAFailure) {
  LeaveAPurchaseOpen("vc.com.velocare.coins.small");  // the sample's first cash package
  const ProgramRun run = RunClient();
  ASSERT_EQ(run.exitCode, 0) << Shown(run);
  EXPECT_TRUE(std::regex_search(run.out, kSummary)) << Shown(run);
  EXPECT_NE(run.out.find("notice up: \"Purchase complete! You received 5000\""), std::string::npos) << Shown(run);
  EXPECT_GE(Count("store/iap_sync"), 1u);
}

TEST_F(ClientRunTest, AGarageCarThatCannotLoadEndsTheRunOnItsAlert) {
  // The starter car's brakes are never served: the car's load fails and the game puts up its
  // restart alert, whether before or after the home screen is in place.
  devserver::ScriptedReply missing;
  missing.httpStatus = 404;
  server->Script("files/bundles/4.6/iOS/75_1003", missing);
  const ProgramRun run = RunClient();
  EXPECT_EQ(run.exitCode, 1) << Shown(run);
  // With no localisation loaded, the alert reads its built-in English texts.
  EXPECT_NE(run.err.find(": alert \"Error\": \"The car could not be loaded. (car 1)\""),
            std::string::npos)
      << Shown(run);
  EXPECT_GE(Count("files/bundles/4.6/iOS/75_1003"), 1u);
  EXPECT_EQ(run.out.find("garage car 1 loaded"), std::string::npos) << Shown(run);
}

TEST_F(ClientRunTest, ARefusedLogInEndsTheRunNamingTheLogInStep) {
  devserver::ScriptedReply refused;
  refused.errorCode = 5;
  server->Script("user/login", refused);
  const ProgramRun run = RunClient();
  EXPECT_EQ(run.exitCode, 1) << Shown(run);
  EXPECT_NE(run.err.find("velocare: stopped at step 4 (log-in) after "), std::string::npos)
      << Shown(run);
  EXPECT_NE(run.err.find(": alert \""), std::string::npos) << Shown(run);
  EXPECT_EQ(run.out.find("home after"), std::string::npos) << Shown(run);
}

TEST_F(ClientRunTest, AServerTimeNeverAnsweredEndsAfterTheLastResendNamingStepOne) {
  devserver::ScriptedReply never;
  never.delay = std::chrono::hours(1);
  server->Script("server/time", never);
  const ProgramRun run = RunClient();
  EXPECT_EQ(run.exitCode, 1) << Shown(run);
  EXPECT_NE(run.err.find("velocare: stopped at step 1 (server time) after "), std::string::npos)
      << Shown(run);
  // The sample settings: three sends, fifteen seconds apart, then the restart alert.
  EXPECT_EQ(Count("server/time"), 3u);
  std::smatch seconds;
  ASSERT_TRUE(std::regex_search(run.err, seconds, std::regex("after ([0-9.]+) s of game time")));
  EXPECT_GE(std::stod(seconds[1]), 45.0) << Shown(run);
  EXPECT_NE(run.err.find(": alert \""), std::string::npos) << Shown(run);
}

// Boot makes every manager it starts (Twitter and push registration at launch, Facebook half a
// second later), so it logs no error naming managers it went on without: neither on stderr nor
// through the crash reporter, which sends to a loopback server of the test's own.
TEST_F(ClientRunTest, BootMakesEveryManagerAndNamesNoneMissing) {
  testsupport::HttpServer reports;
  const ProgramRun run = RunClient({"--set", "crash.url=" + reports.Url("/crash")});
  ASSERT_EQ(run.exitCode, 0) << Shown(run);
  std::string missing;
  bool facebookMissing = false;
  for (const auto& request : reports.requests()) {
    const auto body = nlohmann::json::parse(request.body, nullptr, false);
    if (!body.is_object()) continue;
    const std::string text = body.value("/exception/full_text"_json_pointer, std::string());
    facebookMissing |= text.find("no FacebookServicesManager was made") != std::string::npos;
    const size_t at = text.find("boot went on without ");
    if (at != std::string::npos) missing = text.substr(at, text.find('\n', at) - at);
  }
  EXPECT_TRUE(missing.empty()) << missing;
  EXPECT_EQ(run.err.find("boot went on without "), std::string::npos) << Shown(run);
  EXPECT_FALSE(facebookMissing);
}

TEST_F(ClientRunTest, TheGameTimeLimitEndsARunThatCannotReachHome) {
  // The log-in never answers: the run ends at the limit (or the log-in's own time-out, which the
  // sample settings put past it), naming the step it waited on.
  devserver::ScriptedReply never;
  never.delay = std::chrono::hours(1);
  server->Script("user/login", never);
  const ProgramRun run = RunClient({"--max-seconds", "8"});
  EXPECT_EQ(run.exitCode, 1) << Shown(run);
  EXPECT_NE(run.err.find("velocare: stopped at step 4 (log-in) after 8."), std::string::npos)
      << Shown(run);
  EXPECT_NE(run.err.find("no home screen within the limit (loading not finished"),
            std::string::npos)
      << Shown(run);
}

}  // namespace
}  // namespace clienttest
