// The data folder as the client takes it at start, with real processes: one client per folder
// (a second exits at once naming the holder; a killed holder frees it), what a killed unpack left
// is removed, and a folder that is read-only or full stops the client naming the folder and why.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/data_folder_lock.h"
#include "tests/support/private_mount.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_writer.h"
#include "tests/velocare/client_process.h"

extern char** environ;

namespace clienttest {
namespace {

namespace fs = std::filesystem;

constexpr std::chrono::seconds kLimit(120);

// A client that holds its data folder until killed: real-time frames, far more than the test
// lasts, against an address where no server listens.
class HoldingClient {
 public:
  explicit HoldingClient(const fs::path& data) {
    const std::vector<std::string> argv = {VELOCARE_CLIENT_PROGRAM,
                                           "--data-dir",
                                           data.string(),
                                           "--clock",
                                           "real",
                                           "--frames",
                                           "100000000",
                                           "--set",
                                           "net.server_url=http://127.0.0.1:1"};
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&pid_, args[0], &files, nullptr, args.data(), environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&files);
  }
  ~HoldingClient() { Kill(); }

  // Waits until the lock file names this client (it has taken the folder).
  bool WaitForLock(const fs::path& data) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
      if (testsupport::ReadFileText(data / DataFolderLock::kFileName) ==
          std::to_string(pid_) + "\n") {
        return true;
      }
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = 0;
};

ProgramRun RunClient(const fs::path& data, const std::vector<std::string>& command,
                     const fs::path& output) {
  std::vector<std::string> argv = {VELOCARE_CLIENT_PROGRAM, "--data-dir", data.string(), "--set",
                                   "net.server_url=http://127.0.0.1:1"};
  argv.insert(argv.end(), command.begin(), command.end());
  return RunProgram(argv, output, kLimit);
}

TEST(DataFolderLockTest, ASecondClientOnAHeldFolderExitsAtOnceNamingTheHolderUntilItIsKilled) {
  testsupport::TempDir dir;
  const fs::path data = dir.path() / "data";
  HoldingClient holder(data);
  ASSERT_GT(holder.pid(), 0);
  ASSERT_TRUE(holder.WaitForLock(data)) << "the first client never took its data folder";

  const std::string refusal = "velocare: the data folder " + data.string() +
                              " is in use by another client (pid " + std::to_string(holder.pid()) +
                              ")\n";
  // Every command takes the folder: the default run, a race and the static data listing.
  const std::vector<std::vector<std::string>> commands = {
      {"--max-seconds", "5"}, {"race"}, {"data"}};
  int n = 0;
  for (const std::vector<std::string>& command : commands) {
    const auto started = std::chrono::steady_clock::now();
    const ProgramRun run = RunClient(data, command, dir.path() / ("second" + std::to_string(++n)));
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(run.exitCode, 1) << command[0];
    EXPECT_EQ(run.err, refusal) << command[0];
    EXPECT_EQ(run.out, "") << command[0];
    EXPECT_LT(took, std::chrono::seconds(10)) << command[0] << " waited for the folder";
  }

  // The kernel drops a killed holder's lock: the next client takes the folder and races.
  holder.Kill();
  const ProgramRun after = RunClient(data, {"race"}, dir.path() / "after");
  EXPECT_EQ(after.exitCode, 0) << after.err;
  EXPECT_NE(after.out.find("Winner: lane"), std::string::npos) << after.out;
}

TEST(DataFolderLockTest, AStartRemovesWhatAKilledUnpackLeftWhateverItsProcessId) {
  testsupport::TempDir dir;
  const fs::path data = dir.path() / "data";
  // Named for process ids that are alive (this test's and its parent's): only the lock says
  // they are nobody's.
  const std::vector<fs::path> leftovers = {
      data / (".unpack.tmp-" + std::to_string(getpid()) + "-0"),
      data / (".unpack.tmp-" + std::to_string(getppid()) + "-7")};
  for (const fs::path& leftover : leftovers) {
    fs::create_directories(leftover);
    testsupport::WriteFileText(leftover / "car.records", std::string(4096, 'x'));
  }
  testsupport::WriteFileText(data / ".unpack.tmp-notes", "a file, not an unpack folder");
  for (const std::vector<std::string>& command :
       std::vector<std::vector<std::string>>{{"data"}, {"race"}}) {
    for (const fs::path& leftover : leftovers) fs::create_directories(leftover);
    const ProgramRun run = RunClient(data, command, dir.path() / command[0]);
    EXPECT_EQ(run.exitCode, 0) << command[0] << ": " << run.err;
    for (const fs::path& leftover : leftovers) {
      EXPECT_FALSE(fs::exists(leftover)) << command[0] << " left " << leftover;
    }
    EXPECT_TRUE(fs::exists(data / ".unpack.tmp-notes")) << command[0];
  }
}

// A folder the client cannot write stops it before anything is unpacked or loaded, naming the
// folder and the reason, and the store files an earlier run unpacked stay as they were.
TEST(DataFolderWriteTest, AReadOnlyOrFullDataFolderStopsTheClientNamingTheFolderAndWhy) {
  struct Case {
    const char* name;
    bool readOnly;  // else full
    std::string reason;
  };
  for (const Case& c : {Case{"read-only", true, " is not writable: Read-only file system\n"},
                        Case{"full", false, " has no space left\n"}}) {
    SCOPED_TRACE(c.name);
    testsupport::PrivateMount mount;
    if (const std::string why = mount.Mount(64u << 20); !why.empty()) GTEST_SKIP() << why;
    const fs::path data = mount.path() / "data";
    testsupport::TempDir out;
    const ProgramRun first = RunClient(data, {"data"}, out.path() / "first");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const std::string cars = testsupport::ReadFileText(data / "car.records");
    ASSERT_FALSE(cars.empty());
    if (c.readOnly) {
      if (const std::string why = mount.MakeReadOnly(); !why.empty()) GTEST_SKIP() << why;
    } else {
      mount.Fill();
    }
    for (const char* command : {"data", "race"}) {
      const ProgramRun run = RunClient(data, {command}, out.path() / command);
      EXPECT_EQ(run.exitCode, 1) << command;
      EXPECT_EQ(run.err, "velocare: the data folder " + data.string() + c.reason) << command;
      EXPECT_EQ(run.out, "") << command;
    }
    EXPECT_EQ(testsupport::ReadFileText(data / "car.records"), cars);
  }
}

}  // namespace
}  // namespace clienttest
