// The headless client run as a person runs it, against the game-server double: the double runs
// in the test's process on its own threads (so a test scripts its replies and reads what it
// received), the client is a child process of the test, and they talk real HTTP and WebSocket
// over 127.0.0.1. Each test has a data folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/dev_server.h"
#include "tests/support/temp_dir.h"
#include "tests/velocare/client_process.h"

namespace clienttest {

class ClientRunTest : public testing::Test {
 protected:
  void SetUp() override;
  // A test's own options of the double, before it starts.
  virtual void ConfigureDouble(devserver::DevServerOptions& /*options*/) {}

  // The client's arguments for a run against the double on this test's data folder.
  std::vector<std::string> ClientArguments(const std::vector<std::string>& extra = {}) const;
  // A purchase of the product left open in the data folder, as by a run killed before the server
  // granted it: the store stand-in's open transaction, with a receipt signed with the default
  // store.receipt_key. The next start grants it and shows its "Purchase complete!" notice.
  void LeaveAPurchaseOpen(const std::string& product);
  // One run of the client with those arguments.
  ProgramRun RunClient(const std::vector<std::string>& extra = {});

  static std::string Shown(const ProgramRun& run);
  static std::string Tail(const std::string& text);

  // The requests the double received on the path.
  size_t Count(std::string_view path) const;
  // The actions of the text frames the main socket sent, pings left out, from frame `from` on.
  std::vector<int> MainSocketActions(size_t from = 0) const;

  testsupport::TempDir dir;
  std::unique_ptr<devserver::DevServer> server;
  int runs = 0;
};

}  // namespace clienttest
