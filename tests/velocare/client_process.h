// Runs a program as a child of the test, as a person would from a shell: its standard output and
// error go to files, and it is killed when it outlives a wall-clock safety limit (a hung client
// fails the test instead of stalling the suite).
#pragma once

#include <chrono>
#include <filesystem>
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

}  // namespace clienttest
