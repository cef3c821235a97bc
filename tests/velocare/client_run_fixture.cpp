/*
 * Sets up a game-server double in the test's process and runs the client against it as a child
 * process. SetUp fixes the data folder and starts the server, whose address ClientArguments then
 * hands to the client, so it has to come first. RunClient starts a run through RunProgram, and
 * afterwards Count and MainSocketActions read what the server recorded. LeaveAPurchaseOpen writes
 * into the same data folder, so it belongs before the run that should find the purchase.
 */
#include "tests/velocare/client_run_fixture.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/data_folder.h"
#include "tests/support/double_settings.h"

namespace clienttest {

void ClientRunTest::SetUp() {
  // The client's data folder is this process's own, so that the test can fill its engine cache;
  // ctest runs every test in a process of its own.
  DataFolder::Configure(dir.path() / "data");
  // Configure does not take effect once the process has settled on another folder, so the result
  // is compared before anything relies on it.
  if (DataFolder::Path() != dir.path() / "data") {
    GTEST_SKIP() << "this process's data folder is taken already: run one client test per process";
  }
  // The double signs with the defaults file the client reads too (config/velocare.conf).
  devserver::DevServerOptions options = testsupport::LoopbackDoubleOptions(dir.path());
  options.staticDataPackage = VELOCARE_SAMPLE_PACKAGE;
  options.bundleDir = VELOCARE_SAMPLE_BUNDLE_DIR;
  // Runs after the defaults are filled in and before the server is built, so a test can override
  // each of them.
  ConfigureDouble(options);
  server = std::make_unique<devserver::DevServer>(options);
  const auto error = server->Start();
  ASSERT_FALSE(error) << *error;
}

void ClientRunTest::LeaveAPurchaseOpen(const std::string& product) {
  const std::string content =
      nlohmann::json{{"transaction", "st-left-open-1"}, {"product", product}, {"quantity", 1}}.dump();
  // Base64 makes 4 characters of every 3 bytes begun, and EVP_EncodeBlock adds a NUL: 10 bytes
  // need 4 * 4 + 1 = 17. The resize to the returned length, 16, drops the NUL again.
  std::string base64(4 * ((content.size() + 2) / 3) + 1, '\0');
  base64.resize(static_cast<size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(base64.data()),
                                                    reinterpret_cast<const unsigned char*>(content.data()),
                                                    static_cast<int>(content.size()))));
  const std::string key = "velocare-dev-receipt-key";  // the default of store.receipt_key
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int macSize = 0;
  // The signature covers the base64 text and not the JSON beneath it; the receipt is that text, a
  // dot and the signature in lowercase hex.
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(base64.data()),
       base64.size(), mac, &macSize);
  std::string hex;
  for (unsigned int i = 0; i < macSize; ++i) {
    // Two hex digits and the NUL that snprintf writes.
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", mac[i]);
    hex += pair;
  }
  std::filesystem::create_directories(dir.path() / "data");
  // The unnamed stream is closed at the end of the statement, so the file is complete before a
  // client starts.
  std::ofstream(dir.path() / "data" / "store_kit_open_transactions.json")
      << nlohmann::json::array({{{"transactionIdentifier", "st-left-open-1"},
                                 {"productIdentifier", product},
                                 {"receipt", base64 + "." + hex},
                                 {"quantity", 1},
                                 {"state", 1}}})
             .dump();
}

std::vector<std::string> ClientRunTest::ClientArguments(
    const std::vector<std::string>& extra) const {
  std::vector<std::string> argv = {VELOCARE_CLIENT_PROGRAM, "--data-dir",
                                   (dir.path() / "data").string(), "--set",
                                   "net.server_url=" + server->BaseUrl(),
                                   // Every run here ends well before; a later limit wins.
                                   "--max-seconds", "120"};
  // The extra arguments go last, so that a test's own values come after the defaults.
  argv.insert(argv.end(), extra.begin(), extra.end());
  return argv;
}

ProgramRun ClientRunTest::RunClient(const std::vector<std::string>& extra) {
  // Each run gets a numbered folder, run1, run2 and so on, so a later run does not overwrite
  // earlier output. The 240 seconds lie well above the client's own 120, which should end it
  // first.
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
  // Keeps the last 4000 bytes: a text of 5000 loses its first 1000.
  return text.size() > 4000 ? text.substr(text.size() - 4000) : text;
}

size_t ClientRunTest::Count(std::string_view path) const {
  size_t n = 0;
  for (const auto& request : server->Requests()) n += request.path == path;
  return n;
}

std::vector<int> ClientRunTest::MainSocketActions(size_t from) const {
  std::vector<int> actions;
  // Works on a copy, so the size and the elements stay consistent while the double's threads go on
  // receiving.
  const auto frames = server->Frames();
  // The start index counts frames of every socket, not just those of the main one.
  for (size_t i = from; i < frames.size(); ++i) {
    if (frames[i].socket == "main" && frames[i].action != 0) actions.push_back(frames[i].action);
  }
  return actions;
}

}  // namespace clienttest
