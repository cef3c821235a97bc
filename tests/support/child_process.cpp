#include "tests/support/child_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace testsupport {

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
  return status;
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
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    close(fds[0]);
    const int out = fds[1];
    body([out](int64_t number) { (void)!write(out, &number, sizeof number); });
    _exit(0);
  }
  close(fds[1]);
  int seen = 0;
  int64_t last = 0;
  while (seen < reports && read(fds[0], &last, sizeof last) == sizeof last) ++seen;
  kill(pid, SIGKILL);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (seen < reports) return std::nullopt;
  return last;
}

}  // namespace testsupport
