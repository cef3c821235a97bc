/*
 * Runs a test's callable in a forked child and tells the parent how it went, through the wait
 * status alone or also through a pipe. The child branch ends in _exit or by a signal, so it does
 * not return into the test's code. The parent reads the pipe first and reaps the child with
 * waitpid last.
 */
#include "tests/support/child_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

#include "engine/log.h"

namespace testsupport {
namespace {

// A child process that writes to its parent through a pipe.
struct PipedChild {
  pid_t pid;
  int fd;  // in the child the pipe's write end, in the parent its read end
};

PipedChild ForkPiped() {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  // The parent must drop its copy of the write end, or its reads would never see end of file after
  // the child ends.
  close(pid == 0 ? fds[0] : fds[1]);
  return {pid, pid == 0 ? fds[1] : fds[0]};
}

}  // namespace

int RunInChild(const std::function<void()>& body, bool killAtEnd) {
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    body();
    if (killAtEnd) raise(SIGKILL);
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // This is the raw status for the WIFEXITED and WTERMSIG macros: 0 after _exit(0), a SIGKILL
  // termination with killAtEnd.
  return status;
}

std::string CheckInChild(const std::function<std::string()>& check) {
  // The child writes its faults, then a closing line that says it got to the end.
  static constexpr std::string_view kDone = "checked\n";
  const PipedChild child = ForkPiped();
  if (child.pid == 0) {
    Debug::SetConsoleEnabled(false);
    const std::string report = check() + std::string(kDone);
    for (size_t written = 0; written < report.size();) {
      const ssize_t n = write(child.fd, report.data() + written, report.size() - written);
      if (n <= 0) break;
      written += static_cast<size_t>(n);
    }
    _exit(0);
  }
  std::string report;
  char buffer[4096];
  // Reading to end of file comes before waitpid, since a child blocked on a full pipe would never
  // exit.
  for (ssize_t n; (n = read(child.fd, buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<size_t>(n));
  close(child.fd);
  int status = 0;
  waitpid(child.pid, &status, 0);
  // The closing line tells a clean empty report from a child that died silently: "checked\n" alone
  // becomes "".
  if (!report.ends_with(kDone)) {
    return report + "(the check's process ended before its report, wait status " + std::to_string(status) + ")";
  }
  report.resize(report.size() - kDone.size());
  return report;
}

bool KillChildAfterReports(const std::function<void(const std::function<void()>& report)>& body,
                           int reports) {
  return KillChildAfterNumberedReports(
             [&](const std::function<void(int64_t)>& report) { body([&] { report(0); }); },
             reports)
      .has_value();
}

std::optional<int64_t> KillChildAfterNumberedReports(
    const std::function<void(const std::function<void(int64_t)>& report)>& body, int reports) {
  const PipedChild child = ForkPiped();
  if (child.pid == 0) {
    const int out = child.fd;
    body([out](int64_t number) { (void)!write(out, &number, sizeof number); });
    _exit(0);
  }
  // A read comes up short once the child has ended, which stops the count early.
  int seen = 0;
  int64_t last = 0;
  while (seen < reports && read(child.fd, &last, sizeof last) == sizeof last) ++seen;
  // Until waitpid reaps it, the pid stays reserved, so the signal cannot hit another process even
  // if the child has already ended.
  kill(child.pid, SIGKILL);
  close(child.fd);
  int status = 0;
  waitpid(child.pid, &status, 0);
  if (seen < reports) return std::nullopt;
  return last;
}

}  // namespace testsupport
