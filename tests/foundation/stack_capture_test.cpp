#include "foundation/stack_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/settings.h"
#include "foundation/ios_error_reporter.h"
#include "foundation/juv_log.h"

// Code that keeps an error's trace for later; inlined into its caller in an optimised build.
struct TraceKeeper {
  static void Keep(ErrorTrace& trace) { trace = ErrorTrace::Capture(); }
};

namespace {

struct Site {
  // The line of the capture below.
  static constexpr uint32_t kLine = __LINE__ + 2;
  [[gnu::noinline]] static CapturedStack Here() {
    CapturedStack stack = CapturedStack::Capture();
    asm volatile("" ::: "memory");
    return stack;
  }
  // Always inlined into its caller: still a frame of its own.
  static constexpr uint32_t kInlinedLine = __LINE__ + 1;
  [[gnu::always_inline]] static inline CapturedStack Inlined() { return Here(); }
  [[gnu::noinline]] static CapturedStack Outer() {
    CapturedStack stack = Inlined();
    asm volatile("" ::: "memory");
    return stack;
  }
};

TEST(CapturedStackTest, FirstFrameIsTheCallerWithItsFileAndLine) {
  const CapturedStack stack = Site::Here();
  const std::vector<CapturedStack::Frame>& frames = stack.Frames();
  ASSERT_GE(frames.size(), 2u);
  EXPECT_NE(frames[0].name.find("Site::Here"), std::string::npos) << frames[0].name;
  EXPECT_TRUE(frames[0].file.ends_with("tests/foundation/stack_capture_test.cpp")) << frames[0].file;
  EXPECT_EQ(frames[0].line, Site::kLine);
  EXPECT_NE(frames[1].name.find("FirstFrameIsTheCallerWithItsFileAndLine"), std::string::npos)
      << frames[1].name;
}

TEST(CapturedStackTest, InlinedCallsAreFramesOfTheirOwn) {
  const CapturedStack stack = Site::Outer();
  const auto& frames = stack.Frames();
  ASSERT_GE(frames.size(), 3u);
  EXPECT_NE(frames[0].name.find("Site::Here"), std::string::npos) << frames[0].name;
  // Full debug information names an inlined member without its class; line tables alone (the
  // release build) name it in full.
  EXPECT_NE(frames[1].name.find("Inlined"), std::string::npos) << frames[1].name;
  EXPECT_EQ(frames[1].line, Site::kInlinedLine);
  EXPECT_NE(frames[2].name.find("Site::Outer"), std::string::npos) << frames[2].name;
}

TEST(CapturedStackTest, NamesAreWorkedOutOnceOnFirstReadAndSharedByCopies) {
  const CapturedStack stack = Site::Here();
  EXPECT_GT(stack.AddressCount(), 0u);
  EXPECT_FALSE(stack.Resolved());
  const CapturedStack copy = stack;
  const auto& first = copy.Frames();
  EXPECT_TRUE(stack.Resolved());
  EXPECT_EQ(&first, &stack.Frames());
  // A stack read from several threads at once is worked out once.
  const CapturedStack shared = Site::Here();
  std::vector<std::thread> readers;
  std::vector<size_t> counts(4);
  for (size_t i = 0; i < counts.size(); ++i) {
    readers.emplace_back([&, i] { counts[i] = shared.Frames().size(); });
  }
  for (std::thread& t : readers) t.join();
  for (size_t count : counts) EXPECT_EQ(count, shared.Frames().size());
}

TEST(CapturedStackTest, AnEmptyStackHasNoFrames) {
  const CapturedStack none;
  EXPECT_TRUE(none.Frames().empty());
  EXPECT_TRUE(none.Resolved());
}

// A reporter whose sent bodies land in `bodies`.
IosErrorReporter RecordingReporter(std::vector<std::string>& bodies) {
  return IosErrorReporter(
      [&bodies](const std::string&, const std::string& body, const IosErrorReporter::Headers&) {
        bodies.push_back(body);
      },
      [] { return DeviceFacts{}; });
}

struct Logger {
  [[gnu::noinline]] static void Fail(IosErrorReporter& reporter) {
    reporter.ReportError("ERROR: lost", ErrorTrace::Capture());
  }
};

TEST(ErrorTraceTest, AReportThatIsNotSentNeverWorksOutItsTrace) {
  std::vector<std::string> bodies;
  IosErrorReporter reporter = RecordingReporter(bodies);
  // No service address: nothing is sent and the trace stays addresses.
  const ErrorTrace trace = ErrorTrace::Capture();
  reporter.ReportError("ERROR: unsent", trace);
  EXPECT_FALSE(trace.Resolved());
  EXPECT_TRUE(bodies.empty());
}

TEST(ErrorTraceTest, ASentReportNamesTheCodeThatLogged) {
  std::vector<std::string> bodies;
  IosErrorReporter reporter = RecordingReporter(bodies);
  Settings::Set("crash.url", "https://crash.example/reports");
  reporter.Initialize();
  Logger::Fail(reporter);
  ASSERT_EQ(bodies.size(), 1u);
  const auto report = nlohmann::json::parse(bodies[0]);
  EXPECT_EQ(report["exception"]["source"], "Logger") << bodies[0];
  EXPECT_EQ(report["exception"]["method"], "Fail (IosErrorReporter&)") << bodies[0];
  EXPECT_NE(report["exception"]["full_text"].get<std::string>().find("  at Logger.Fail"),
            std::string::npos)
      << bodies[0];
}

TEST(ErrorTraceTest, ReadLaterItStillNamesTheCodeThatLogged) {
  ErrorTrace trace("", "", "");
  TraceKeeper::Keep(trace);
  EXPECT_FALSE(trace.Resolved());
  // The keeper is the innermost frame outside the logger, then the test.
  EXPECT_EQ(trace.Text().rfind("\n  at TraceKeeper.Keep", 0), 0u) << trace.Text();
  EXPECT_NE(trace.Text().find("stack_capture_test.cpp"), std::string::npos) << trace.Text();
  EXPECT_NE(trace.Text().find("ReadLaterItStillNamesTheCodeThatLogged"), std::string::npos)
      << trace.Text();
  EXPECT_EQ(trace.Text().find("ErrorTrace."), std::string::npos) << trace.Text();
  EXPECT_EQ(trace.Source(), "TraceKeeper");
  EXPECT_EQ(trace.Method(), "Keep (ErrorTrace&)");
  EXPECT_TRUE(trace.Resolved());
}

}  // namespace
