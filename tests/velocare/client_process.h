// Runs a program as a child of the test, as a person would from a shell: its standard output and
// error go to files, and it is killed when it outlives a wall-clock safety limit (a hung client
// fails the test instead of stalling the suite).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace clienttest {

struct ProgramRun {
  int exitCode = -1;  // -1 when it did not exit by itself (killed at the limit, or a signal)
  bool killedAtLimit = false;
  std::string out;
  std::string err;
};

// Runs argv[0] with the arguments; `folder` receives the output files.
ProgramRun RunProgram(const std::vector<std::string>& argv, const std::filesystem::path& folder,
                      std::chrono::seconds limit);

// A program whose standard input and output are pipes held by the test, so that the test writes
// a line and reads the answer before it writes the next; standard error goes to a file. The
// program is killed when the object goes and it still runs.
class InteractiveProgram {
 public:
  InteractiveProgram(const std::vector<std::string>& argv, const std::filesystem::path& errPath);
  ~InteractiveProgram();
  InteractiveProgram(const InteractiveProgram&) = delete;
  InteractiveProgram& operator=(const InteractiveProgram&) = delete;

  bool started() const { return pid_ > 0; }
  bool WriteLine(const std::string& line);
  // The next line of standard output without its "\n"; none at its end, or when none comes within
  // the wall-clock limit.
  std::optional<std::string> ReadLine(std::chrono::seconds limit);
  // Closes standard input: the program reads its end.
  void CloseInput();
  // The exit code; -1 when it had to be killed at the limit (or ended by a signal).
  int Wait(std::chrono::seconds limit);

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  std::string buffered_;
};

}  // namespace clienttest
