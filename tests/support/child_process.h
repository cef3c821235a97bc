// Runs a piece of a test in a forked child process, to check what survives the process ending
// (a restart) or being killed. Fork before the test starts threads or opens the files the child
// uses; the child never runs static destructors.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace testsupport {

// Runs the body in a child that then ends with _exit(0), or is killed by SIGKILL when
// killAtEnd is set; returns the child's wait status.
int RunInChild(const std::function<void()>& body, bool killAtEnd = false);

// Runs `check` in a child process with the engine's console off, for checks of process-wide
// state such as the start-up slots, which each check must find fresh. Returns the child's report:
// empty when `check` returned no fault, else its fault text, or a line saying the child ended
// before it reported.
std::string CheckInChild(const std::function<std::string()>& check);

// Starts a child that runs `body` with a report function; the parent waits until the child has
// reported `reports` times, then kills it with SIGKILL at whatever it is doing. Returns false
// when the child ended before that.
bool KillChildAfterReports(const std::function<void(const std::function<void()>& report)>& body,
                           int reports);

// Like KillChildAfterReports, but each report carries a number (a sequence number the child has
// seen acknowledged). Returns the last number reported before the kill, or nullopt when the child
// ended before `reports` reports.
std::optional<int64_t> KillChildAfterNumberedReports(
    const std::function<void(const std::function<void(int64_t)>& report)>& body, int reports);

}  // namespace testsupport
