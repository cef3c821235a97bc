#include "tests/velocare/client_run_fixture.h"

#include "engine/data_folder.h"
#include "tests/support/double_settings.h"

namespace clienttest {

void ClientRunTest::SetUp() {
  // The client's data folder is this process's own, so that the test can fill its engine cache;
  // ctest runs every test in a process of its own.
  DataFolder::Configure(dir.path() / "data");
  if (DataFolder::Path() != dir.path() / "data") {
    GTEST_SKIP() << "this process's data folder is taken already: run one client test per process";
  }
  // The double signs with the defaults file the client reads too (config/velocare.conf).
  devserver::DevServerOptions options = testsupport::LoopbackDoubleOptions(dir.path());
  options.staticDataPackage = VELOCARE_SAMPLE_PACKAGE;
  options.bundleDir = VELOCARE_SAMPLE_BUNDLE_DIR;
  ConfigureDouble(options);
  server = std::make_unique<devserver::DevServer>(options);
  const auto error = server->Start();
  ASSERT_FALSE(error) << *error;
}

std::vector<std::string> ClientRunTest::ClientArguments(
    const std::vector<std::string>& extra) const {
  std::vector<std::string> argv = {VELOCARE_CLIENT_PROGRAM, "--data-dir",
                                   (dir.path() / "data").string(), "--set",
                                   "net.server_url=" + server->BaseUrl(),
                                   // Every run here ends well before; a later limit wins.
                                   "--max-seconds", "120"};
  argv.insert(argv.end(), extra.begin(), extra.end());
  return argv;
}

ProgramRun ClientRunTest::RunClient(const std::vector<std::string>& extra) {
  ProgramRun run = RunProgram(ClientArguments(extra), dir.path() / ("run" + std::to_string(++runs)),
                              std::chrono::seconds(240));
  EXPECT_FALSE(run.killedAtLimit) << "the client outlived its limit\n" << Shown(run);
  return run;
}

std::string ClientRunTest::Shown(const ProgramRun& run) {
  return "--- exit " + std::to_string(run.exitCode) + "\n--- stdout:\n" + run.out +
         "--- stderr (last lines):\n" + Tail(run.err);
}

std::string ClientRunTest::Tail(const std::string& text) {
  return text.size() > 4000 ? text.substr(text.size() - 4000) : text;
}

size_t ClientRunTest::Count(std::string_view path) const {
  size_t n = 0;
  for (const auto& request : server->Requests()) n += request.path == path;
  return n;
}

std::vector<int> ClientRunTest::MainSocketActions(size_t from) const {
  std::vector<int> actions;
  const auto frames = server->Frames();
  for (size_t i = from; i < frames.size(); ++i) {
    if (frames[i].socket == "main" && frames[i].action != 0) actions.push_back(frames[i].action);
  }
  return actions;
}

}  // namespace clienttest
