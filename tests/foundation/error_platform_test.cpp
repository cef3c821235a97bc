/*
 * Follows an error from the engine log, JUVLog or a direct ErrorPlatform call to the JSON body
 * that is posted as a crash report. The ReporterTest cases drive IosErrorReporter alone, with a
 * lambda in place of the network and fixed device facts, so that bodies and headers can be
 * compared exactly. The ErrorPlatformTest cases use a ReportCapture to see what the platform
 * passes on after it has cut messages, filtered log types and stopped nested reports.
 * CrashReportTest runs the whole path over HTTP to a local server, with the address and key put
 * into Settings beforehand.
 */
#include "foundation/error_platform.h"

#include <gtest/gtest.h>

#include <regex>

#include "engine/settings.h"
#include "foundation/ios_error_reporter.h"
#include "foundation/juv_log.h"
#include "tests/support/http_server.h"
#include "tests/support/report_capture.h"

namespace {

using json = nlohmann::ordered_json;
using testsupport::ReportCapture;

// One post as the reporter handed it over. The body is parsed into ordered JSON, which keeps the
// member order for the tests to check.
struct Sent {
  std::string url;
  json body;
  IosErrorReporter::Headers headers;
};

DeviceFacts Facts() {
  DeviceFacts facts;
  // 512.5 has an exact binary form, so the float still equals the double 512.5 after the trip
  // through JSON.
  facts.memoryMB = 512.5f;
  facts.deviceType = "iPhone5,2";
  facts.appVersion = "2.1";
  facts.appName = "Velocare";
  facts.osVersion = "iPhone OS 7.0.4";
  facts.wifiReachable = true;
  facts.screenWidth = 1136;
  facts.screenHeight = 640;
  facts.languages = "en";
  facts.locale = "en_US";
  return facts;
}

class ReporterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both settings are in place before Initialize; the tests find them again as the address of
    // the post and the key header.
    Settings::Set("crash.url", "https://crash.example/reports");
    Settings::Set("crash.service_key", "secret-key");
    reporter.Initialize();
  }
  // Returns the body of the latest post. It relies on the reporter calling the sender before
  // ReportException returns; otherwise sent could still be empty here.
  json Report(const std::string& message = "m") {
    reporter.ReportException(message, "trace", "source", "method");
    return sent.back().body;
  }
  // Declared before reporter, whose sender writes into it, so it is built first and destroyed
  // last.
  std::vector<Sent> sent;
  IosErrorReporter reporter{[this](const std::string& url, const std::string& body,
                                   const IosErrorReporter::Headers& headers) {
                              // parse throws on malformed JSON, so an invalid body fails the test
                              // that caused it.
                              sent.push_back({url, json::parse(body), headers});
                            },
                            &Facts};
};

TEST_F(ReporterTest, ReportHasItsFourMembersInOrderAndOnePostWithThreeHeaders) {
  reporter.SetUserID("player-7");
  reporter.AddCustomData("scene", "garage");
  const json report = Report("ERROR: boom");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].url, "https://crash.example/reports");
  std::vector<std::string> members;
  // Ordered JSON iterates in insertion order, so this compares the order of the members as well as
  // their names.
  for (const auto& [key, value] : report.items()) members.push_back(key);
  EXPECT_EQ(members, (std::vector<std::string>{"client", "request", "exception", "environment"}));
  EXPECT_EQ(report["request"]["custom_data"], json({{"scene", "garage"}}));
  EXPECT_EQ(report["exception"], json({{"message", "ERROR: boom"},
                                       {"full_text", "ERROR: boom\ntrace"},
                                       {"source", "source"},
                                       {"method", "method"}}));
  std::vector<std::string> environment;
  for (const auto& [key, value] : report["environment"].items()) environment.push_back(key);
  // The custom entry "scene" comes after the fixed facts: custom data is written to the
  // environment as well as to the request.
  EXPECT_EQ(environment, (std::vector<std::string>{
                             "memory_mb", "device_type", "app_version", "app_name", "os_version",
                             "wifi_reachable", "mobile_network_reachable", "screen_width",
                             "screen_height", "user_id", "location_services", "languages", "locale",
                             "date", "breadcrumbs", "handled", "scene"}));
  EXPECT_EQ(report["environment"]["user_id"], "player-7");
  EXPECT_EQ(report["environment"]["memory_mb"], 512.5);
  EXPECT_EQ(report["environment"]["handled"], true);
  // The clock is not under the test's control, so the date is checked for its UTC form alone.
  EXPECT_TRUE(std::regex_match(report["environment"]["date"].get<std::string>(),
                               std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)")));
  // Dumping the parsed body gives back the posted bytes because the member order was kept and the
  // post is compact; the Content-Length check depends on that.
  const std::string body = report.dump();
  EXPECT_EQ(sent[0].headers,
            (IosErrorReporter::Headers{{"Content-Length", std::to_string(body.size())},
                                       {"Content-Type", "application/json"},
                                       {"X-Crash-Report-Key", "secret-key"}}));
  // The key travels only in its header.
  EXPECT_EQ(body.find("secret-key"), std::string::npos);
}

TEST_F(ReporterTest, UserIdIsNullUntilSet) {
  EXPECT_TRUE(Report()["environment"]["user_id"].is_null());
}

TEST_F(ReporterTest, BreadcrumbRingKeepsTheLatestSixteenNewestFirst) {
  // Sixteen empty slots joined by line feeds give fifteen feeds.
  EXPECT_EQ(reporter.BreadcrumbText(), std::string(15, '\n'));
  for (int i = 1; i <= 17; ++i) reporter.AddBreadCrumb(std::string("c") + std::to_string(i));
  std::string expected;
  // Of 17 crumbs the oldest, c1, has been pushed out. The text runs from c17 down to c2, with no
  // feed after the last.
  for (int i = 17; i >= 2; --i)
    expected += std::string("c") + std::to_string(i) + (i > 2 ? "\n" : "");
  EXPECT_EQ(Report()["environment"]["breadcrumbs"], expected);
}

TEST_F(ReporterTest, PartlyFilledRingLeavesEmptyLinesAtTheEnd) {
  reporter.AddBreadCrumb("first");
  reporter.AddBreadCrumb("second");
  // Two crumbs and fourteen empty slots: one feed between the crumbs and fourteen after them,
  // fifteen in all as with an empty ring.
  EXPECT_EQ(reporter.BreadcrumbText(), std::string("second\nfirst") + std::string(14, '\n'));
}

TEST_F(ReporterTest, FlushEmptiesBreadcrumbsAndCustomData) {
  reporter.AddBreadCrumb("crumb");
  reporter.AddCustomData("k", "v");
  reporter.FlushLogs();
  const json report = Report();
  EXPECT_EQ(report["environment"]["breadcrumbs"], std::string(15, '\n'));
  EXPECT_EQ(report["request"]["custom_data"], json::object());
  // The copy of custom data in the environment has to go too, not just the one in the request.
  EXPECT_FALSE(report["environment"].contains("k"));
  // The ring goes on from where it was.
  reporter.AddBreadCrumb("after");
  // Position 0 means that the new crumb is the first line, wherever in the ring it was stored.
  EXPECT_EQ(reporter.BreadcrumbText().find("after"), 0u);
}

TEST_F(ReporterTest, CustomDataKeepsOneValuePerKeyAndNeverReplacesAFact) {
  reporter.AddCustomData("level", "1");
  reporter.AddCustomData("level", "2");
  reporter.AddCustomData("locale", "xx_XX");
  const json report = Report();
  EXPECT_EQ(report["request"]["custom_data"], json({{"level", "2"}, {"locale", "xx_XX"}}));
  EXPECT_EQ(report["environment"]["level"], "2");
  // On a clash with a fact the environment keeps the fact, while custom_data above still shows the
  // caller's "xx_XX".
  EXPECT_EQ(report["environment"]["locale"], "en_US");
}

TEST_F(ReporterTest, CarriageReturnsOfTheTraceBecomeLineFeeds) {
  reporter.ReportException("m", "a\r\nb\rc", "s", "x");
  // "\r\n" becomes a single feed, not two, and a lone "\r" becomes one as well. The message goes
  // in front on its own line.
  EXPECT_EQ(sent.back().body["exception"]["full_text"], "m\na\nb\nc");
}

// The limit is inclusive: 219 characters pass unchanged, while exactly 220 already get the dots
// although no character is lost.
TEST(ErrorPlatformTest, MessagesOf220CharactersOrMoreAreCut) {
  ReportCapture capture;
  struct Case {
    std::string message;
    std::string expected;
  };
  std::string accents;
  // Each of these takes two bytes in UTF-8, so 230 characters are 460 bytes and the first 220 are
  // the 440 bytes expected below. A cut by bytes would keep just 110 characters.
  for (int i = 0; i < 230; ++i) accents += "é";
  const std::vector<Case> cases = {
      {"", ""},
      {std::string(219, 'a'), std::string(219, 'a')},
      {std::string(220, 'a'), std::string(220, 'a') + "..."},
      {std::string(300, 'a'), std::string(220, 'a') + "..."},
      // Characters, not bytes.
      {accents, accents.substr(0, 440) + "..."},
  };
  for (const Case& c : cases) {
    ErrorPlatform::SharedInstance().ReportException(c.message, "t", "a::B", "C::d()");
  }
  const auto reports = capture.reports();
  ASSERT_EQ(reports.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(reports[i].message, cases[i].expected) << i;
  // "::" is turned into "." in source and method before the reporter sees them.
  EXPECT_EQ(reports[0].source, "a.B");
  EXPECT_EQ(reports[0].method, "C.d()");
  EXPECT_EQ(reports[0].stackTrace, "t");
}

TEST(ErrorPlatformTest, EngineLogTypesThatMakeAReport) {
  ReportCapture capture;
  ErrorPlatform& platform = ErrorPlatform::SharedInstance();
  struct Case {
    LogType type;
    bool reported;
  };
  // The value 9 stands for a type outside the named ones; it must be dropped like a plain log.
  const Case cases[] = {{LogType::Error, true},     {LogType::Assert, true},
                        {LogType::Warning, true},   {LogType::Log, false},
                        {LogType::Exception, true}, {static_cast<LogType>(9), false}};
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    platform.ErrorReportCallback("cond", "", c.type);
    if (c.reported) expected.push_back(std::string("Engine ") + LogTypeName(c.type) + ": cond");
  }
  // Comparing the full list also catches an extra report or a wrong order.
  EXPECT_EQ(capture.messages(), expected);
}

TEST(ErrorPlatformTest, EngineTraceGivesSourceFromItsSecondLine) {
  ReportCapture capture;
  ErrorPlatform& platform = ErrorPlatform::SharedInstance();
  // The second line is plain text and not an "  at" frame, so source and method are both unknown.
  platform.ErrorReportCallback("c", "first line\nsecond::line\nthird", LogType::Error);
  // The second frame is taken whole, leading spaces included, and serves as both source and
  // method.
  platform.ErrorReportCallback("c", "  at A::f\n  at Game::Run ()\n", LogType::Error);
  // With a single line there is no second one to take, even though this line looks like a frame.
  platform.ErrorReportCallback("c", "  at only one line", LogType::Error);
  const auto reports = capture.reports();
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(reports[0].source, "unknown");
  EXPECT_EQ(reports[0].method, "unknown");
  EXPECT_EQ(reports[1].source, "  at Game.Run ()");
  EXPECT_EQ(reports[1].method, "  at Game.Run ()");
  EXPECT_EQ(reports[2].source, "unknown");
}

TEST(ErrorPlatformTest, EngineLogErrorsReachTheReporter) {
  ReportCapture capture;
  // Reporting must not depend on the console: with it off the error still arrives, and the plain
  // log still makes no report.
  Debug::SetConsoleEnabled(false);
  Debug::LogError("texture missing");
  Debug::Log("just chatter");
  EXPECT_EQ(capture.messages(), std::vector<std::string>{"Engine Error: texture missing"});
}

// A reporter that logs while it reports must not report itself again.
class LoopingReporter : public ReportCapture {
 public:
  void ReportException(const std::string& message, const std::string& trace,
                       const std::string& source, const std::string& method) override {
    // Records first and logs afterwards, so the list shows each entry into the reporter. If nested
    // errors were reported, this log call would lead straight back here.
    ReportCapture::ReportException(message, trace, source, method);
    JUVLog::Error("failure inside the reporter");
  }
  // Overridden as well, so the nested error is raised whichever of the two entry points is used.
  void ReportError(const std::string& message, const ErrorTrace& trace) override {
    ReportCapture::ReportError(message, trace);
    JUVLog::Error("failure inside the reporter");
  }
};

TEST(ErrorPlatformTest, ErrorRaisedWhileReportingIsNotReportedAgain) {
  LoopingReporter capture;
  testing::internal::CaptureStderr();
  JUVLog::Error("first");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(capture.messages(), std::vector<std::string>{"ERROR: first"});
  // The nested error is not lost: it still reaches stderr, though not the reporter.
  EXPECT_NE(err.find("failure inside the reporter"), std::string::npos) << err;
}

TEST(CrashReportTest, JuvLogErrorPostsOneReportToTheService) {
  testsupport::HttpServer server;
  Settings::Set("crash.url", server.Url("/api/reports"));
  Settings::Set("crash.service_key", "loopback-key");
  ErrorPlatform::SharedInstance().SetUserID("u-1");
  // Set before the warning on purpose. The warning's flush drops this entry, while the user id set
  // above it survives and is checked at the end.
  ErrorPlatform::SharedInstance().AddCustomData("screen", "lobby");
  JUVLog::Warning("low memory");
  JUVLog::Error("save failed");
  ASSERT_TRUE(server.WaitForRequests(1));
  // A second error as a marker: if the first had been posted twice, the exact count of two below
  // could show it.
  JUVLog::Error("sentinel");
  ASSERT_TRUE(server.WaitForRequests(2));
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  // The report is picked by its content, so the test does not depend on which post arrives first.
  const auto& first =
      requests[0].body.find("save failed") != std::string::npos ? requests[0] : requests[1];
  EXPECT_EQ(first.method, "POST");
  EXPECT_EQ(first.target, "/api/reports");
  EXPECT_EQ(first.Header("Content-Type"), "application/json");
  EXPECT_EQ(first.Header("X-Crash-Report-Key"), "loopback-key");
  EXPECT_EQ(first.Header("Content-Length"), std::to_string(first.body.size()));
  const json report = json::parse(first.body);
  EXPECT_EQ(report["exception"]["message"], "ERROR: save failed");
  // This is the class name gtest builds from the suite and test names, so renaming the test
  // changes the expected source.
  EXPECT_EQ(report["exception"]["source"],
            "CrashReportTest_JuvLogErrorPostsOneReportToTheService_Test");
  EXPECT_EQ(report["environment"]["user_id"], "u-1");
  // The warning's flush emptied the custom data and breadcrumbs before the error.
  EXPECT_EQ(report["request"]["custom_data"], json::object());
  // The error adds itself as a breadcrumb before its report is built, so it fills the first line
  // and the other fifteen slots are empty.
  EXPECT_EQ(report["environment"]["breadcrumbs"],
            std::string("ERROR: save failed") + std::string(15, '\n'));
}

// The host is in a range reserved for documentation. Plain HTTP to the local server works in the
// test above, so it is the foreign host that makes the difference, and the refusal has to be on
// stderr by the time the call returns.
TEST(CrashReportTest, PlainHttpToAnotherHostIsRefused) {
  testing::internal::CaptureStderr();
  IosErrorReporter::PostWithWebRequest("http://192.0.2.1/reports", "{}", {});
  EXPECT_NE(testing::internal::GetCapturedStderr().find("refusing"), std::string::npos);
}

}  // namespace
