#include <gtest/gtest.h>

#include "staticdata/google_protocol_buffer_helper.h"

namespace {

TEST(GoogleProtocolBufferHelperTest, CamelCaseToUnderscores) {
  const std::pair<const char*, const char*> cases[] = {
      {"carClassID", "car_class_id"},  // a run of capitals gets one underscore
      {"CarClass", "_car_class"},      // an upper-case start gives a leading underscore
      {"engine2Id", "engine_2id"},     // digits count as upper case
      {"x", "x"},
      {"", ""},
  };
  for (const auto& [in, out] : cases) {
    EXPECT_EQ(GoogleProtocolBufferHelper::GetUnderscoreDelimitedStringFromCamelCase(in), out) << in;
  }
}

TEST(GoogleProtocolBufferHelperTest, FirstCharacterCase) {
  EXPECT_EQ(GoogleProtocolBufferHelper::GetSentenceCaseStringFrom("carID"), "CarID");
  EXPECT_EQ(GoogleProtocolBufferHelper::GetCamelCaseStringFromSentenceCase("CarID"), "carID");
  EXPECT_EQ(GoogleProtocolBufferHelper::GetSentenceCaseStringFrom(""), "");
  EXPECT_EQ(GoogleProtocolBufferHelper::GetCamelCaseStringFromSentenceCase(""), "");
}

}  // namespace
