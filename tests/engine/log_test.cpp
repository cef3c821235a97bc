// Where the engine's log lines go: every type to the log file, with its time; warnings, errors,
// assertions and exceptions to standard error; plain notes to standard error only when verbose.
#include "engine/log.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Standard error sent to a file for the life of the object.
class StderrCapture {
 public:
  explicit StderrCapture(std::filesystem::path path) : path_(std::move(path)) {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ::dup2(fd, STDERR_FILENO);
    ::close(fd);
  }
  ~StderrCapture() { Restore(); }
  std::string Take() {
    Restore();
    return ReadFile(path_);
  }

 private:
  void Restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
  }
  std::filesystem::path path_;
  int saved_ = -1;
};

TEST(LogTest, NotesGoToTheFileAndOnlyWhenVerboseToStandardError) {
  Debug::SetConsoleEnabled(true);  // other cases of the process may have silenced it
  testsupport::TempDir dir;
  const std::filesystem::path file = dir.path() / "velocare.log";
  ASSERT_EQ(Debug::SetLogFile(file), std::nullopt);
  const struct {
    bool verbose;
    const char* console;
  } cases[] = {
      {false, "[Warning] w\n[Error] e\n[Assert] a\n[Exception] x\n"},
      {true, "[Log] n\n[Warning] w\n[Error] e\n[Assert] a\n[Exception] x\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.verbose ? "verbose" : "quiet");
    Debug::SetVerbose(c.verbose);
    StderrCapture capture(dir.path() / "stderr");
    Debug::Log("n");
    Debug::LogWarning("w");
    Debug::LogError("e");
    Debug::LogAssertion("a");
    Debug::LogException("x");
    EXPECT_EQ(capture.Take(), c.console);
  }
  Debug::SetVerbose(false);
  ASSERT_EQ(Debug::SetLogFile({}), std::nullopt);
  // Both rounds, every type, each line with its UTC time; nothing after the file is closed.
  Debug::Log("after closing");
  const std::string logged = ReadFile(file);
  const std::string line =
      R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z \[(Log|Warning|Error|Assert|Exception)\] [nweax]\n)";
  std::string twice;
  for (int i = 0; i < 10; ++i) twice += line;
  EXPECT_TRUE(std::regex_match(logged, std::regex(twice))) << logged;
  // Reopened, the file keeps what it held.
  ASSERT_EQ(Debug::SetLogFile(file), std::nullopt);
  Debug::LogWarning("again");
  ASSERT_EQ(Debug::SetLogFile({}), std::nullopt);
  EXPECT_EQ(ReadFile(file).rfind(logged, 0), 0u);
  EXPECT_NE(ReadFile(file).find("[Warning] again\n"), std::string::npos);
}

TEST(LogTest, AFileThatCannotBeOpenedIsNamedAndLeavesNoFileOpen) {
  testsupport::TempDir dir;
  const std::optional<std::string> refused = Debug::SetLogFile(dir.path() / "missing" / "x.log");
  ASSERT_TRUE(refused.has_value());
  EXPECT_NE(refused->find("No such file"), std::string::npos) << *refused;
  Debug::LogWarning("still on the console");
}

}  // namespace
