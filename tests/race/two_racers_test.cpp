// Two racer programs race each other through the game-server double on the real clock: each
// logs in to the same room on its race socket, stages against the other and drives its own
// script. They must agree on both cars' times, and each finish-line frame's signature must be
// the md5sum of the bytes its sender signed.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <tuple>

#include "devserver/dev_server.h"
#include "tests/support/temp_dir.h"

namespace {

struct RacerRun {
  FILE* pipe = nullptr;
  std::string out;
  int status = -1;
  std::map<std::string, std::string> values;  // "player reaction" -> text, ...
};

std::string Quote(const std::string& text) {
  return "'" + text + "'";
}

void Collect(RacerRun& run) {
  std::array<char, 512> buffer{};
  while (size_t n = std::fread(buffer.data(), 1, buffer.size(), run.pipe))
    run.out.append(buffer.data(), n);
  run.status = pclose(run.pipe);
  const std::regex times(R"((player|opponent) reaction=(\S+) elapsed=(\S+))");
  const std::regex resolved(R"(resolved state=(\d+))");
  const std::regex results(R"(results winner=(\S+) type=(\d+))");
  std::smatch found;
  if (std::regex_search(run.out, found, resolved)) run.values["state"] = found[1].str();
  if (std::regex_search(run.out, found, results)) {
    run.values["winner"] = found[1].str();
    run.values["type"] = found[2].str();
  }
  const std::regex signature(R"((finish-signature|opponent-finish-signature)=([0-9a-f]*))");
  const std::regex outcome(R"(outcome status=(\S+) winner=(\S+) tie=(\S+))");
  std::smatch m;
  for (auto it = std::sregex_iterator(run.out.begin(), run.out.end(), times);
       it != std::sregex_iterator(); ++it) {
    run.values[(*it)[1].str() + " reaction"] = (*it)[2].str();
    run.values[(*it)[1].str() + " elapsed"] = (*it)[3].str();
  }
  for (auto it = std::sregex_iterator(run.out.begin(), run.out.end(), signature);
       it != std::sregex_iterator(); ++it) {
    run.values[(*it)[1].str()] = (*it)[2].str();
  }
  std::smatch o;
  if (std::regex_search(run.out, o, outcome)) {
    run.values["status"] = o[1].str();
    run.values["winner"] = o[2].str();
    run.values["tie"] = o[3].str();
  }
}

std::string Md5sum(const std::string& path) {
  FILE* pipe = popen(("md5sum " + Quote(path)).c_str(), "r");
  if (!pipe) return "";
  std::array<char, 128> buffer{};
  std::string out;
  while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
  pclose(pipe);
  return out.substr(0, out.find(' '));
}

// The double on a free port with two players signed in (a and b, with their session keys).
struct TwoPlayers {
  TwoPlayers() : server(Options(dir)) {
    const auto error = server.Start();
    EXPECT_FALSE(error) << *error;
    server.WithState([&](devserver::StateStore& state) {
      a = state.CreatePlayer("device-racer-a", 1000, 100).userId;
      state.SetSessionKey(a, keyA);
      b = state.CreatePlayer("device-racer-b", 1000, 100).userId;
      state.SetSessionKey(b, keyB);
    });
    port = std::to_string(server.port());
  }
  static devserver::DevServerOptions Options(const testsupport::TempDir& dir) {
    devserver::DevServerOptions options;
    options.port = 0;
    options.database = dir.path() / "state.sqlite";
    options.logToStderr = false;
    return options;
  }
  testsupport::TempDir dir;
  devserver::DevServer server;
  std::string a, b, port;
  const std::string keyA = "0123456789abcdef0123456789abcdef";
  const std::string keyB = "fedcba9876543210fedcba9876543210";
};

TEST(TwoRacersTest, TwoClientProcessesFinishARaceThroughTheDoubleAndAgreeOnBothCarsTimes) {
  TwoPlayers players;
  ASSERT_FALSE(players.port == "0");
  const auto& [a, b, port] = std::tie(players.a, players.b, players.port);
  const std::string& keyA = players.keyA;
  const std::string& keyB = players.keyB;
  const testsupport::TempDir& dir = players.dir;
  const auto command = [&](const std::string& self, const std::string& key,
                           const std::string& other, bool challenger, const std::string& launch,
                           const std::string& shift, const std::string& dump) {
    return Quote(VELOCARE_LIVE_RACER) + " --port " + port + " --user " + Quote(self) +
           " --session-key " + key + " --opponent " + Quote(other) +
           " --race race-two-1 --room room-two --challenger " + (challenger ? "1" : "0") +
           " --launch-delay " + launch + " --shift-rpm " + shift + " --dump " + Quote(dump) +
           " 2>" + Quote(dump + ".log");
  };
  const std::string dumpA = (dir.path() / "a.bytes").string();
  const std::string dumpB = (dir.path() / "b.bytes").string();
  RacerRun runA, runB;
  runA.pipe = popen(command(a, keyA, b, true, "0.2", "0", dumpA).c_str(), "r");
  runB.pipe = popen(command(b, keyB, a, false, "0.35", "6400", dumpB).c_str(), "r");
  ASSERT_TRUE(runA.pipe && runB.pipe);
  Collect(runA);
  Collect(runB);
  ASSERT_TRUE(WIFEXITED(runA.status) && WEXITSTATUS(runA.status) == 0) << runA.status << "\n"
                                                                       << runA.out;
  ASSERT_TRUE(WIFEXITED(runB.status) && WEXITSTATUS(runB.status) == 0) << runB.status << "\n"
                                                                       << runB.out;

  // Each knows the other's times exactly as the other measured them.
  for (const char* value : {"reaction", "elapsed"}) {
    SCOPED_TRACE(value);
    EXPECT_EQ(runA.values["player " + std::string(value)],
              runB.values["opponent " + std::string(value)]);
    EXPECT_EQ(runB.values["player " + std::string(value)],
              runA.values["opponent " + std::string(value)]);
  }
  EXPECT_NE(runA.values["player elapsed"], runB.values["player elapsed"]) << "two different drives";
  const double etA = std::stod(runA.values["player elapsed"]);
  EXPECT_GT(etA, 10.0);
  EXPECT_LT(etA, 16.0);

  // The finish-line frames: what arrived carries what was sent, the md5sum of the signed bytes.
  ASSERT_EQ(runA.values["finish-signature"].size(), 32u);
  EXPECT_EQ(runA.values["finish-signature"], runB.values["opponent-finish-signature"]);
  EXPECT_EQ(runB.values["finish-signature"], runA.values["opponent-finish-signature"]);
  EXPECT_EQ(Md5sum(dumpA), runA.values["finish-signature"]);
  EXPECT_EQ(Md5sum(dumpB), runB.values["finish-signature"]);
  EXPECT_NE(Md5sum(dumpA), Md5sum(dumpB));

  // The double decided the race from both reports and told both; each resolver took the
  // server's outcome: one winner, the one with the lower total.
  EXPECT_EQ(runA.values["status"], "2");  // resolved by the server's message
  EXPECT_EQ(runB.values["status"], "2");
  EXPECT_EQ(runA.values["winner"], runB.values["winner"]);
  const double totalA = etA + std::stod(runA.values["player reaction"]);
  const double totalB =
      std::stod(runB.values["player elapsed"]) + std::stod(runB.values["player reaction"]);
  EXPECT_EQ(runA.values["winner"], totalA < totalB ? a : b);
  std::vector<devserver::StateStore::CompletedRace> reportsA, reportsB;
  players.server.WithState([&](devserver::StateStore& state) {
    reportsA = state.CompletedRaces(a);
    reportsB = state.CompletedRaces(b);
  });
  ASSERT_EQ(reportsA.size(), 1u);
  ASSERT_EQ(reportsB.size(), 1u);
  EXPECT_EQ(reportsA[0].raceId, "race-two-1");
}

// The same two programs, each through its race manager: the double decides the race from both
// completed-race reports and tells both; each confirms it with the race finish over HTTP, reaches
// state 6 and shows the results, and they agree on the winner.
TEST(TwoRacersTest, TwoClientProcessesRaceThroughTheirRaceManagersToTheSameResults) {
  TwoPlayers players;
  ASSERT_FALSE(players.port == "0");
  const auto& [a, b, port] = std::tie(players.a, players.b, players.port);
  const std::string& keyA = players.keyA;
  const std::string& keyB = players.keyB;
  const testsupport::TempDir& dir = players.dir;
  const auto command = [&](const std::string& self, const std::string& key,
                           const std::string& other, bool challenger, const std::string& launch,
                           const std::string& dump) {
    return Quote(VELOCARE_LIVE_RACER) + " --port " + port + " --user " + Quote(self) +
           " --session-key " + key + " --opponent " + Quote(other) +
           " --race race-two-2 --room room-two-2 --challenger " + (challenger ? "1" : "0") +
           " --launch-delay " + launch + " --shift-rpm 0 --manager 1 --dump " + Quote(dump) +
           " 2>" + Quote(dump + ".log");
  };
  const std::string dumpA = (dir.path() / "a.bytes").string();
  const std::string dumpB = (dir.path() / "b.bytes").string();
  RacerRun runA, runB;
  // A launches sooner with the same car: A wins.
  runA.pipe = popen(command(a, keyA, b, true, "0.2", dumpA).c_str(), "r");
  runB.pipe = popen(command(b, keyB, a, false, "0.6", dumpB).c_str(), "r");
  ASSERT_TRUE(runA.pipe && runB.pipe);
  Collect(runA);
  Collect(runB);
  const auto log = [](const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  ASSERT_TRUE(WIFEXITED(runA.status) && WEXITSTATUS(runA.status) == 0)
      << runA.status << "\n"
      << runA.out << log(dumpA + ".log") << log(dumpB + ".log");
  ASSERT_TRUE(WIFEXITED(runB.status) && WEXITSTATUS(runB.status) == 0) << runB.status << "\n"
                                                                       << runB.out;
  EXPECT_EQ(runA.values["state"], "6");
  EXPECT_EQ(runB.values["state"], "6");
  // The double's decision is the lower total of reaction and elapsed time. Which player that is
  // depends on how each program's frames fell on the real clock (A launches sooner, but a busy
  // machine can cost it more than that in its shifts), so the test asks for the right decision,
  // told the same way to both.
  const auto total = [](RacerRun& run) {
    return std::stod(run.values["player reaction"]) + std::stod(run.values["player elapsed"]);
  };
  ASSERT_FALSE(runA.values["player elapsed"].empty()) << runA.out;
  ASSERT_FALSE(runB.values["player elapsed"].empty()) << runB.out;
  const bool aWins = total(runA) < total(runB);
  const std::string& winner = aWins ? a : b;
  EXPECT_EQ(runA.values["winner"], winner) << runA.out << runB.out;
  EXPECT_EQ(runB.values["winner"], winner) << runA.out << runB.out;
  EXPECT_EQ(runA.values["type"], aWins ? "0" : "1");
  EXPECT_EQ(runB.values["type"], aWins ? "1" : "0");
}

}  // namespace
