/*
 * Checks what the logger and the assertion helper send to crash reporting. A ReportCapture
 * collects breadcrumbs, reports and flushes while a test logs, and the test then compares them.
 * Warnings leave only a breadcrumb, while errors, exceptions and failed assertions also produce a
 * report. The trace switch and the last frame texts are static logger state, so the tests that
 * depend on the switch set it themselves.
 */
#include "foundation/juv_log.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/juv_debug.h"
#include "tests/support/report_capture.h"

// A named caller, so the report's source can be checked. Like the game's own classes it has
// external linkage: an optimised build inlines it, and the line tables still name it in full.
struct Reporter {
  static void Fail() { JUVLog::Error("disk full"); }
};

namespace {

using testsupport::ReportCapture;

TEST(JUVLogTest, WarningLeavesOneBreadcrumbAndFlushesWithoutReport) {
  ReportCapture capture;
  JUVLog::Warning("slow frame");
  EXPECT_EQ(capture.breadcrumbs(), std::vector<std::string>{"WARNING: slow frame"});
  EXPECT_TRUE(capture.reports().empty());
  EXPECT_EQ(capture.flushes(), 1);
}

TEST(JUVLogTest, ErrorReportsWithTraceOfTheCallerEvenWithTracesDisabled) {
  ReportCapture capture;
  // An error must still carry a trace with the switch off, unlike the unforced StackTrace call
  // tested further down.
  JUVLog::SetStackTraceEnabled(false);
  Reporter::Fail();
  ASSERT_EQ(capture.reports().size(), 1u);
  const auto report = capture.reports()[0];
  EXPECT_EQ(capture.breadcrumbs(), std::vector<std::string>{"ERROR: disk full"});
  EXPECT_EQ(report.message, "ERROR: disk full");
  EXPECT_EQ(capture.flushes(), 1);
  // The trace starts after the logger's own frames, with the caller.
  ASSERT_FALSE(report.stackTrace.empty());
  // Searching backwards from position 0 can match only at the start, so this is a prefix check.
  // The leading line break is what TrimTrace leaves after cutting the logger's lines.
  EXPECT_EQ(report.stackTrace.rfind("\n  at ", 0), 0u) << report.stackTrace;
  EXPECT_EQ(report.stackTrace.find("JUVLog."), std::string::npos) << report.stackTrace;
  EXPECT_NE(report.stackTrace.find("Reporter.Fail"), std::string::npos) << report.stackTrace;
  EXPECT_NE(report.source.find("Reporter"), std::string::npos) << report.source;
  EXPECT_EQ(report.method.rfind("Fail (", 0), 0u) << report.method;
  // The frame texts are reset after each error.
  EXPECT_EQ(JUVLog::LastFrameSource(), "");
  EXPECT_EQ(JUVLog::LastFrameMethod(), "");
}

TEST(JUVLogTest, ExceptionJoinsTypeContextAndMessage) {
  ReportCapture capture;
  // The trace, source and method are given ready-made, and the report must pass them on unchanged
  // instead of taking a new trace here.
  const CaughtException error{"IOException", "no such file", "trace", "FileStore", "Load (x)"};
  JUVLog::Exception(error, "LoadPlayer");
  // The breadcrumb stops at type and context; only the report adds " -- " and the message.
  EXPECT_EQ(capture.breadcrumbs(), std::vector<std::string>{"EXCEPTION: IOException.LoadPlayer"});
  ASSERT_EQ(capture.reports().size(), 1u);
  const auto report = capture.reports()[0];
  EXPECT_EQ(report.message, "EXCEPTION: IOException.LoadPlayer -- no such file");
  EXPECT_EQ(report.stackTrace, "trace");
  EXPECT_EQ(report.source, "FileStore");
  EXPECT_EQ(report.method, "Load (x)");
  EXPECT_EQ(capture.flushes(), 1);
}

TEST(JUVLogTest, ExceptionFromStdExceptionNamesItsType) {
  ReportCapture capture;
  try {
    throw std::out_of_range("index 7");
  } catch (const std::exception& error) {
    // The error is caught by its base class, so the type name in the report has to come from the
    // object's dynamic type.
    JUVLog::Exception(error, "Read");
  }
  ASSERT_EQ(capture.reports().size(), 1u);
  EXPECT_EQ(capture.reports()[0].message, "EXCEPTION: std::out_of_range.Read -- index 7");
}

TEST(JUVLogTest, StackTraceDisabledAndNotForcedIsEmptyAndKeepsFrameTexts) {
  JUVLog::SetStackTraceEnabled(false);
  EXPECT_EQ(JUVLog::StackTrace(false), "");
  EXPECT_EQ(JUVLog::LastFrameSource(), "");
  JUVLog::SetStackTraceEnabled(true);
  // The same unforced call now returns text, which shows that the switch alone made it empty
  // before.
  EXPECT_FALSE(JUVLog::StackTrace(false).empty());
  EXPECT_FALSE(JUVLog::LastFrameMethod().empty());
}

TEST(JUVLogTest, TrimTraceCutsAfterTheLastLoggerFrame) {
  const std::string noMarker = "  at Game.Run () in game.cpp:3\n";
  EXPECT_EQ(JUVLog::TrimTrace(noMarker), noMarker);
  // The cut falls after the second logger line but before its line break, so the result begins
  // with that break.
  EXPECT_EQ(JUVLog::TrimTrace("  at JUVLog.Error (x) in a:1\n  at JUVLog.Warning () in a:2\n"
                              "  at Game.Run () in b:3\n"),
            "\n  at Game.Run () in b:3\n");
  // A marker on the last line with no line break after it keeps the whole text.
  EXPECT_EQ(JUVLog::TrimTrace("  at JUVLog.Error (x) in a:1"), "  at JUVLog.Error (x) in a:1");
}

TEST(JUVDebugTest, TrueAssertionDoesNothing) {
  ReportCapture capture;
  int value = 1;
  JUVDebug::Assert(true, "fine");
  // A pointer is judged by being non-null, not by the value it points to.
  JUVDebug::Assert(&value, "pointer set");
  EXPECT_TRUE(capture.breadcrumbs().empty());
  EXPECT_TRUE(capture.reports().empty());
  EXPECT_EQ(capture.flushes(), 0);
}

TEST(JUVDebugTest, FailedAssertionsReportOnceWithBothPrefixes) {
  const int* missing = nullptr;
  const std::shared_ptr<int> empty;
  // Runs the three overloads, bool, raw pointer and shared pointer, through the same expectations.
  for (int form = 0; form < 3; ++form) {
    // A new capture for each form lets every round expect exactly one breadcrumb, one message and
    // one flush.
    ReportCapture capture;
    if (form == 0) JUVDebug::Assert(false, "car known");
    if (form == 1) JUVDebug::Assert(missing, "car known");
    if (form == 2) JUVDebug::Assert(empty, "car known");
    // The assertion adds "Assertion failed: " and the error log puts "ERROR: " in front of it.
    EXPECT_EQ(capture.breadcrumbs(), std::vector<std::string>{"ERROR: Assertion failed: car known"})
        << form;
    EXPECT_EQ(capture.messages(), std::vector<std::string>{"ERROR: Assertion failed: car known"})
        << form;
    EXPECT_EQ(capture.flushes(), 1) << form;
  }
}

}  // namespace
