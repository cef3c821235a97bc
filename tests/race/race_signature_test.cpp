// The race signature: the byte string's layout and length, its digest against md5sum, the
// enciphered copy against openssl, and the ways a value or a car reaches (or does not reach) the
// digest.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/settings.h"
#include "foundation/security.h"
#include "race/cheat_detection_strings.h"
#include "race/player_race_car_model.h"
#include "race/race_cheat_prevention_helper.h"
#include "tests/race/log_capture.h"
#include "tests/support/engine_log_capture.h"
#include "tests/support/race_test_car.h"

namespace {

using Json = nlohmann::ordered_json;
using H = RaceCheatPreventionHelper;
namespace K = RaceSignatureKeys;

// Builds the same car inputs on each call and hands back two results: the car data through the
// pointer, which is dereferenced and so must not be null, and the parts record as the return
// value. Tests that need to vary the record use this directly instead of the fitted car below.
std::shared_ptr<CheatDetectionStrings> StreetCarStrings(RaceCarData* data) {
  auto strings = std::make_shared<CheatDetectionStrings>();
  *data = PlayerRaceCarModel::GetRaceCarDataValuesFromUserCar(race_test::StreetCarInputs(),
                                                              strings.get());
  return strings;
}

std::unique_ptr<PlayerRaceCarModel> FittedStreetCar() {
  RaceCarData data;
  auto strings = StreetCarStrings(&data);
  return std::make_unique<PlayerRaceCarModel>(data, std::move(strings));
}

// Returns what the command wrote to standard output, gathered in pieces of up to 255 characters,
// or an empty string if the pipe could not be opened. The exit status is not reported, so callers
// have to judge success by the output or by the file the command left behind.
std::string RunCommand(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  std::array<char, 256> chunk{};
  while (fgets(chunk.data(), chunk.size(), pipe) != nullptr) out += chunk.data();
  pclose(pipe);
  return out;
}

class RaceSignatureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's own name is part of the path, so tests of this fixture running in separate
    // processes do not delete each other's files in TearDown.
    dir_ = std::filesystem::temp_directory_path() /
           ("race_signature_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    const auto path = dir_ / name;
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before the path is returned, so a command started next reads all of the bytes.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  std::filesystem::path dir_;
};

TEST_F(RaceSignatureTest, ByteStringHasThePartsLengthAndMd5sumGivesTheDigest) {
  const auto car = FittedStreetCar();
  const auto& strings = *car->cheatDetectionStrings;
  // The length worked out below includes the part entries, which are only present for an allocated
  // record.
  ASSERT_TRUE(strings.IsAllocated());
  // Set so that the flag's int is 1; a zero there could not be told from an unset field.
  car->IsAutomatic = true;
  H::Values values{};
  // Values are ints that are already scaled, so 12345 must appear as it is: 0x3039, little-endian
  // 39 30 00 00. Index 10 of 13 starts three ints, or 12 bytes, before the end.
  values[10] = 12345;
  const std::string prefix = Settings::GetString(H::PrefixSetting, H::DefaultPrefix);
  const auto bytes = H::SignatureBytes(*car, "race-7", "u-12", values, false);

  const size_t partEntries = 3 * strings.WeightArray.size() + 2 * strings.EngineWeightArray.size();
  // After the prefix come 4 bytes of "u-12" and 6 of "race-7"; everything else is a four-byte int.
  // The closing 13 are the values, and GearRatios and the part arrays make the length depend on
  // the car.
  EXPECT_EQ(bytes.size(), prefix.size() + 4 + 6 +
                              4 * (25 + car->GearRatios.size() + 2 + 101 + 7 + 13 + partEntries));
  // The user id comes before the race id in the bytes, the reverse of the argument order.
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + static_cast<long>(prefix.size() + 10)),
            prefix + "u-12" + "race-7");
  // VToMph × 1000 = 681.8 → 682, little-endian, right after the texts.
  const size_t first = prefix.size() + 10;
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + static_cast<long>(first),
                                 bytes.begin() + static_cast<long>(first + 4)),
            (std::vector<uint8_t>{0xAA, 0x02, 0x00, 0x00}));
  // The eleventh value, three from the end, and IsAutomatic unscaled just before the values.
  EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 4 * 3, bytes.end() - 4 * 2),
            (std::vector<uint8_t>{0x39, 0x30, 0x00, 0x00}));
  EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 4 * 14, bytes.end() - 4 * 13),
            (std::vector<uint8_t>{0x01, 0x00, 0x00, 0x00}));

  const std::string digest =
      H::MD5HashCarInternal(*car, "race-7", "u-12", values, false, false, nullptr);
  ASSERT_EQ(digest.size(), 32u);
  const auto path = Write("bytes.bin", bytes);
  // md5sum prints the digest, then the file name; the first 32 characters are the digest. If the
  // command fails, the output is too short to match and the check fails.
  EXPECT_EQ(RunCommand("md5sum " + path.string()).substr(0, 32), digest);
}

TEST_F(RaceSignatureTest, EncipheredCopyDecryptsWithOpensslToTheByteString) {
  const auto car = FittedStreetCar();
  H::Values values{};
  values[0] = 1;
  std::string enciphered = "untouched";
  const std::string digest = H::MD5HashCarInternal(*car, "race-9", "u-1", values, true, false,
                                                   &enciphered);
  // Passing a string is not enough to get the copy: with the sixth argument false it is left
  // alone. With true it is written, and the digest stays the same.
  EXPECT_EQ(enciphered, "untouched");
  EXPECT_EQ(H::MD5HashCarInternal(*car, "race-9", "u-1", values, true, true, &enciphered), digest);
  ASSERT_NE(enciphered, "untouched");

  const std::string key = Settings::GetString("security.cipher_key", "");
  // Triple DES with three keys takes 3 × 8 = 24 bytes, which become the 48 hex digits that openssl
  // expects after -K.
  ASSERT_EQ(key.size(), 24u);
  const std::string hexKey =
      Security::Hex(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(key.data()), key.size()));
  const auto in = Write("cipher.b64", std::vector<uint8_t>(enciphered.begin(), enciphered.end()));
  const auto out = dir_ / "plain.bin";
  // The options -a -A read the input as base64 on a single line, and des-ede3 without a mode
  // suffix is ECB, so no initialisation vector is given.
  RunCommand("openssl enc -d -des-ede3 -a -A -K " + hexKey + " -in " + in.string() + " -out " +
      out.string() + " 2>&1");
  // If openssl failed and wrote no file, the vector is empty and the comparison fails, so the
  // command's discarded output hides nothing.
  std::ifstream file(out, std::ios::binary);
  const std::vector<uint8_t> plain((std::istreambuf_iterator<char>(file)), {});
  EXPECT_EQ(plain, H::SignatureBytes(*car, "race-9", "u-1", values, true));
}

TEST_F(RaceSignatureTest, OnePartsWeightCountsOnlyThroughAnAllocatedRecord) {
  RaceCarData data;
  auto a = StreetCarStrings(&data);
  // A copy of the record, not a second pointer to it; otherwise the added weight would change both
  // cars and the digests would agree.
  auto b = std::make_shared<CheatDetectionStrings>(*a);
  b->WeightArray[0] += 1000;
  const PlayerRaceCarModel carA(data, a);
  const PlayerRaceCarModel carB(data, b);
  const Json report = {{K::ComputerRaceElapsedTime, 12.5}};
  EXPECT_NE(H::MD5HashCar(carA, "r", report, false), H::MD5HashCar(carB, "r", report, false));

  const PlayerRaceCarModel bareA(data);
  const PlayerRaceCarModel bareB(data);
  EXPECT_EQ(H::MD5HashCar(bareA, "r", report, false), H::MD5HashCar(bareB, "r", report, false));

  // A record that is present but not allocated adds its three tyre and wheel ints only.
  auto unallocated = std::make_shared<CheatDetectionStrings>();
  unallocated->TireWeight = 4000;
  const PlayerRaceCarModel tyreOnly(data, unallocated);
  H::Values values{};
  // The lengths match because the three ints keep their places even for a car with no record. Only
  // their contents differ, which is why the digests below do.
  EXPECT_EQ(H::SignatureBytes(tyreOnly, "r", "", values, false).size(),
            H::SignatureBytes(bareA, "r", "", values, false).size());
  EXPECT_NE(H::MD5HashCar(tyreOnly, "r", report, false), H::MD5HashCar(bareA, "r", report, false));
}

TEST_F(RaceSignatureTest, BothPrefixSelectorsSignARaceMessageAlike) {
  const auto car = FittedStreetCar();
  SocketMessages::SocketMessageRaceData message;
  message.set_reactionTime(0.512);
  message.set_elapsedTime(12.25);
  message.set_expectedTotalTime(12.3);
  EXPECT_EQ(H::MD5HashCar(*car, "race-1", "u-5", message, true),
            H::MD5HashCar(*car, "race-1", "u-5", message, false));
  // The record form signs like the dictionary form under the race message keys.
  const Json dictionary = {{K::PlayerUserID, "u-5"},
                           {K::ReactionTime, 0.512},
                           {K::ElapsedTime, 12.25},
                           {K::ExpectedTotalTime, 12.3}};
  // Times become thousandths: 12.3 gives 12300 at index 0, 0.512 gives 512 at index 1 and 12.25
  // gives 12250 at index 2. The record form leaves the other ten at 0.
  H::Values values{};
  values[0] = 12300;
  values[1] = 512;
  values[2] = 12250;
  EXPECT_EQ(H::MD5HashCar(*car, "race-1", "u-5", message, true),
            H::MD5HashCarInternal(*car, "race-1", "u-5", values, true, false, nullptr));
  // The elapsed time is also the completed race's player elapsed time (position 7).
  values[6] = 12250;
  EXPECT_EQ(H::MD5HashCar(*car, "race-1", dictionary, false),
            H::MD5HashCarInternal(*car, "race-1", "u-5", values, false, false, nullptr));
}

TEST_F(RaceSignatureTest, DictionariesFlattenOneLevelAndUnsignableValuesCountAsZero) {
  const auto car = FittedStreetCar();
  const Json flat = {{K::ComputerRaceElapsedTime, 11.5}, {K::ComputerRaceWon, 1}};
  const Json nested = {{"result", {{K::ComputerRaceElapsedTime, 11.5}, {K::ComputerRaceWon, 1}}}};
  EXPECT_EQ(H::MD5HashCar(*car, "r", nested, false), H::MD5HashCar(*car, "r", flat, false));

  // The elapsed time sits two levels down, so it is not found and counts as 0, leaving the digest
  // of a report with the win alone.
  const Json twoDown = {{K::ComputerRaceWon, 1},
                        {"outer", {{"inner", {{K::ComputerRaceElapsedTime, 11.5}}}}}};
  const Json wonOnly = {{K::ComputerRaceWon, 1}};
  EXPECT_EQ(H::MD5HashCar(*car, "r", twoDown, false), H::MD5HashCar(*car, "r", wonOnly, false));
  EXPECT_NE(H::MD5HashCar(*car, "r", twoDown, false), H::MD5HashCar(*car, "r", flat, false));

  // A numeric string is not parsed and an array is not searched: both sign like a plain 0, as null
  // does.
  for (const Json& zero : {Json("11.5"), Json(nullptr), Json::array({11.5}), Json(0)}) {
    const Json odd = {{K::ComputerRaceWon, 1}, {K::ComputerRaceElapsedTime, zero}};
    EXPECT_EQ(H::MD5HashCar(*car, "r", odd, false), H::MD5HashCar(*car, "r", wonOnly, false))
        << zero.dump();
  }
  // Not a dictionary at all: every value 0.
  EXPECT_EQ(H::MD5HashCar(*car, "r", Json("text"), false),
            H::MD5HashCar(*car, "r", Json::object(), false));
}

TEST_F(RaceSignatureTest, DictionariesWithoutThePlayerUserIdSignWithTheEmptyUserId) {
  const auto car = FittedStreetCar();
  const Json summary = {{K::ComputerRaceElapsedTime, 13.0}, {K::ComputerRaceReactionTime, 0.4}};
  H::Values values{};
  values[10] = 13000;
  values[11] = 400;
  EXPECT_EQ(H::MD5HashCar(*car, "VelocareRaceReport", summary, false),
            H::MD5HashCarInternal(*car, "VelocareRaceReport", "", values, false, false, nullptr));
  // Adding the user id changes only the text in front of the ints; the same values array is
  // expected again.
  Json withUser = summary;
  withUser[K::PlayerUserID] = "u-3";
  EXPECT_EQ(H::MD5HashCar(*car, "VelocareRaceReport", withUser, false),
            H::MD5HashCarInternal(*car, "VelocareRaceReport", "u-3", values, false, false, nullptr));
}

TEST(RaceSignatureValues, GetCheatIntScalesHalvesAwayFromZero) {
  // 2.0625 is exact in binary, so times 1000 it is exactly 2062.5. Rounding half to even would
  // give 2062, so 2063 and -2063 pin the rule.
  const Json d = {{"t", true},       {"f", false},       {"n", 3},         {"neg", -2},
                  {"half", 2.0625},  {"mhalf", -2.0625}, {"s", "4"},       {"null", nullptr},
                  {"big", 5000000000}, {"list", Json::array({1})}};
  struct Case {
    const char* key;
    int32_t expected;
  };
  // Booleans count as 1 or 0 before scaling. For "big", 5000000000000 less 1164 × 2^32 leaves
  // 658067456, which fits a positive int32.
  const Case cases[] = {{"t", 1000},       {"f", 0},           {"n", 3000},      {"neg", -2000},
                        {"half", 2063},    {"mhalf", -2063},   {"s", 0},         {"null", 0},
                        {"absent", 0},     {"list", 0},
                        // 5e12 truncated to 32 bits
                        {"big", static_cast<int32_t>(static_cast<uint32_t>(5000000000000LL))}};
  for (const auto& c : cases) EXPECT_EQ(H::GetCheatInt(d, c.key), c.expected) << c.key;
}

TEST(RaceSignatureValues, ScaleAndFactorSettingsChangeTheDigestAndBadOnesFallBack) {
  const auto car = FittedStreetCar();
  const Json report = {{K::ComputerRaceElapsedTime, 12.5}};
  const std::string standard = H::MD5HashCar(*car, "r", report, false);
  // Settings outlive the test body, so each override is unset again below; a leftover one would
  // alter the digests of tests run later in the same process.
  Settings::Set(H::FactorSetting, "7");
  EXPECT_NE(H::MD5HashCar(*car, "r", report, false), standard);
  Settings::Set(H::FactorSetting, "-1");
  // The settings' own range check refuses the value, naming the key.
  testsupport::EngineLogCapture log;
  // The refusal is logged when the setting is read for hashing, not when it is set, so the capture
  // only has to exist before this call.
  EXPECT_EQ(H::MD5HashCar(*car, "r", report, false), standard);
  EXPECT_TRUE(log.Said(H::FactorSetting));
  Settings::Unset(H::FactorSetting);
  Settings::Set(H::ScaleSetting, "500");
  EXPECT_EQ(H::Scale(), 500);
  EXPECT_EQ(H::GetCheatInt(Json{{"x", 1.5}}, "x"), 750);
  Settings::Unset(H::ScaleSetting);
}

}  // namespace
