/*
 * Starts child processes with posix_spawn and collects their output and exit status under
 * wall-clock limits. RunProgram does it in one call: it sends output to files, polls for the end
 * and then reads the files back. InteractiveProgram keeps two pipes open instead, so a caller can
 * alternate WriteLine and ReadLine, then call CloseInput and Wait. Its pid_ is positive while
 * there is a child left to reap, and in_ and out_ are negative when there is no pipe end to use.
 */
#include "tests/velocare/client_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <thread>

#include "tests/support/zip_writer.h"

extern char** environ;

namespace clienttest {

ProgramRun RunProgram(const std::vector<std::string>& argv, const std::filesystem::path& folder,
                      std::chrono::seconds limit) {
  ProgramRun run;
  std::filesystem::create_directories(folder);
  // Files, unlike pipes, cannot fill up and block the child while this function merely polls for
  // its end.
  const std::filesystem::path outPath = folder / "stdout.txt";
  const std::filesystem::path errPath = folder / "stderr.txt";
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> args;
  // The pointers refer into argv's own strings, which outlive the spawn call; the list must end
  // with a null.
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn does not search PATH, so argv[0] has to be a path. It returns the error number
  // itself, which is why strerror below takes the result and not errno.
  const int spawned = posix_spawn(&pid, args[0], &files, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (spawned != 0) {
    run.err = "could not start " + argv[0] + ": " + std::strerror(spawned);
    return run;
  }
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (true) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(pid, SIGKILL);
      // Reaps the killed child, so no zombie remains and its output files are final before they
      // are read.
      waitpid(pid, &status, 0);
      run.killedAtLimit = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // A child ended by a signal of its own keeps exitCode at -1 while killedAtLimit stays false,
  // which tells the two cases apart.
  if (!run.killedAtLimit && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  run.out = testsupport::ReadFileText(outPath);
  run.err = testsupport::ReadFileText(errPath);
  return run;
}

InteractiveProgram::InteractiveProgram(const std::vector<std::string>& argv,
                                       const std::filesystem::path& errPath) {
  int input[2] = {-1, -1};
  int output[2] = {-1, -1};
  // Close-on-exec keeps the original pipe ends out of the child; the dup2 copies on 0 and 1 stay
  // open. A child that inherited the write end of its own input would never read its end.
  if (pipe2(input, O_CLOEXEC) != 0) return;
  if (pipe2(output, O_CLOEXEC) != 0) {
    close(input[0]);
    close(input[1]);
    return;
  }
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_adddup2(&files, input[0], 0);
  posix_spawn_file_actions_adddup2(&files, output[1], 1);
  posix_spawn_file_actions_addopen(&files, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, args[0], &files, nullptr, args.data(), environ) == 0) pid_ = pid;
  posix_spawn_file_actions_destroy(&files);
  // The parent gives up the child's ends. While it held output[1] itself, ReadLine could not see
  // the end of the output.
  close(input[0]);
  close(output[1]);
  in_ = input[1];
  out_ = output[0];
  // A program that ended early must not take the test down with SIGPIPE.
  signal(SIGPIPE, SIG_IGN);
}

InteractiveProgram::~InteractiveProgram() {
  CloseInput();
  if (out_ >= 0) close(out_);
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

bool InteractiveProgram::WriteLine(const std::string& line) {
  if (in_ < 0) return false;
  const std::string text = line + "\n";
  size_t written = 0;
  while (written < text.size()) {
    // A pipe may take only part of the text, so the loop goes on from the first byte not yet
    // written.
    const ssize_t n = write(in_, text.data() + written, text.size() - written);
    if (n <= 0) return false;
    written += static_cast<size_t>(n);
  }
  return true;
}

std::optional<std::string> InteractiveProgram::ReadLine(std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (true) {
    // Looks in the buffer before reading, since one read can bring several lines: from "a\nb\n"
    // this call returns "a" and the next returns "b" without touching the pipe.
    if (const size_t end = buffered_.find('\n'); end != std::string::npos) {
      std::string line = buffered_.substr(0, end);
      buffered_.erase(0, end + 1);
      return line;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (out_ < 0 || left.count() <= 0) return std::nullopt;
    pollfd ready{out_, POLLIN, 0};
    // A timeout or an interrupted poll goes back to the top, where the deadline decides whether to
    // wait again.
    if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) continue;
    char chunk[4096];
    const ssize_t n = read(out_, chunk, sizeof chunk);
    if (n <= 0) return std::nullopt;
    buffered_.append(chunk, static_cast<size_t>(n));
  }
}

void InteractiveProgram::CloseInput() {
  if (in_ >= 0) close(in_);
  // Marks the end as closed, so a second call or the destructor does not close a descriptor number
  // that may since have been reused.
  in_ = -1;
}

int InteractiveProgram::Wait(std::chrono::seconds limit) {
  if (pid_ <= 0) return -1;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (waitpid(pid_, &status, WNOHANG) != pid_) {
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      pid_ = -1;
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // The child has been reaped and its process id may be reused, so the destructor must no longer
  // signal it.
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace clienttest
