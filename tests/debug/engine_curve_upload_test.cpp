// The race-engine tool's curve upload through the real transport to the game-server double: the
// body the double records (the engine number, the name, the points by index, an empty curve as
// an empty list), the success callback on its answer, and a curve with a value that is not a
// number refused before anything is sent.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "api/vc_tool_paths.h"
#include "debug/tools/race_engine_tool_web_requests.h"
#include "tests/api/api_test_support.h"

namespace {

using apitest::Json;

class EngineCurveUploadTest : public apitest::DoubleApiTest {
 protected:
  void SetUp() override {
    StartDouble();
    if (HasFatalFailure()) return;
    SignIn(1000, 10);
  }
  const std::string path{VCToolPaths::EngineCurveUpload};
};

TEST_F(EngineCurveUploadTest, TheDoubleRecordsTheCurveByIndex) {
  int succeeded = 0;
  RaceEngineToolWebRequests::CreateEngine(
      12, "V8 twin turbo", {110.5f, 240.0f, -3.25f}, [&](const Json&) { ++succeeded; },
      [](const Error& error) { ADD_FAILURE() << error.LocalizedDescription(); });
  SettleAt(1);
  ASSERT_EQ(Record(path).size(), 1u);
  const Json body = Record(path)[0].payload;
  EXPECT_EQ(body["engineNumber"], 12);
  EXPECT_EQ(body["name"], "V8 twin turbo");
  ASSERT_EQ(body["points"].size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(body["points"][i]["index"], i);
  EXPECT_EQ(body["points"][0]["value"].get<float>(), 110.5f);
  EXPECT_EQ(body["points"][2]["value"].get<float>(), -3.25f);
  EXPECT_EQ(succeeded, 1);
}

TEST_F(EngineCurveUploadTest, AnEmptyCurveSendsAnEmptyList) {
  int succeeded = 0;
  RaceEngineToolWebRequests::CreateEngine(3, "", {}, [&](const Json&) { ++succeeded; }, nullptr);
  SettleAt(1);
  ASSERT_EQ(Record(path).size(), 1u);
  const Json points = Record(path)[0].payload["points"];
  EXPECT_TRUE(points.is_array());
  EXPECT_TRUE(points.empty());
  EXPECT_EQ(succeeded, 1);
}

TEST_F(EngineCurveUploadTest, ACurveWithAValueThatIsNotANumberIsNotSent) {
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    std::optional<int32_t> failed;
    RaceEngineToolWebRequests::CreateEngine(
        4, "broken", {1.0f, bad}, [](const Json&) { ADD_FAILURE() << "sent"; },
        [&](const Error& error) { failed = error.IntValue(); });
    EXPECT_EQ(failed, RaceEngineToolWebRequests::kNotANumberCode);
  }
  engine.RunFrames(10);
  EXPECT_TRUE(Record(path).empty());
}

}  // namespace
