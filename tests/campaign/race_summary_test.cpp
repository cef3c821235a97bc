// The campaign race summary's dictionary form: the foul form, the counted form's entries in
// order, the thousandfold rounding of the car model's figures, and a signature equal to the
// digest of the race signature's byte string over the summary's signed values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/settings.h"
#include "foundation/security.h"
#include "race/cheat_detection_strings.h"
#include "race/player_race_car_model.h"
#include "race/post_race_services.h"
#include "race/race_cheat_prevention_helper.h"
#include "tests/support/log_capture.h"
#include "tests/support/race_test_car.h"

namespace {

using Json = nlohmann::ordered_json;
using H = RaceCheatPreventionHelper;

// The figures are computed through the raw pointer first, and only then is ownership of the
// strings moved into the model. Reversing the two would pass a null pointer to the computation.
std::unique_ptr<PlayerRaceCarModel> StreetCar() {
  RaceCarData data;
  auto strings = std::make_shared<CheatDetectionStrings>();
  data = PlayerRaceCarModel::GetRaceCarDataValuesFromUserCar(race_test::StreetCarInputs(),
                                                             strings.get());
  return std::make_unique<PlayerRaceCarModel>(data, std::move(strings));
}

// A won race with a distinct value in each field, so a swapped entry shows up. The summary keeps
// only a plain pointer to the car: the caller must hold the car for as long as the dictionary is
// built from it, and may pass null.
RaceSummary Counted(const PlayerRaceCarModel* car) {
  RaceSummary summary;
  summary.UserCarID = 41;
  summary.Round = 3;
  summary.Win = true;
  summary.Nitrous = true;
  summary.Et = 11.23456789;
  summary.Rt = 0.321;
  summary.PShifts = 4;
  summary.PLaunch = true;
  summary.UserCarParts = {7, 9};
  summary.UserEngineParts = {12};
  summary.playerRaceCarModel = car;
  summary.RaceFPS = 59.5;
  return summary;
}

// The ordered JSON type keeps insertion order, so this list shows the order in which the entries
// were written. The default JSON type would sort them by name and hide a change.
std::vector<std::string> Keys(const Json& dictionary) {
  std::vector<std::string> keys;
  for (auto it = dictionary.begin(); it != dictionary.end(); ++it) keys.push_back(it.key());
  return keys;
}

TEST(RaceSummaryTest, AFoulSummaryHasOnlyItsCarAndRound) {
  const auto car = StreetCar();
  RaceSummary summary = Counted(car.get());
  summary.Foul = true;
  const Json dictionary = summary.DictionaryRepresentation();
  EXPECT_EQ(dictionary, (Json{{"userCarID", 41}, {"round", 3}}));
  RaceSummary bare;
  // No car model is set here, which shows that the foul branch returns before the figures and the
  // signature are worked out.
  bare.Foul = true;
  EXPECT_EQ(bare.DictionaryRepresentation().size(), 2u) << "a foul summary needs no car model";
}

TEST(RaceSummaryTest, ACountedSummaryListsItsEntriesInOrderWithTheSignature) {
  auto car = StreetCar();
  // The three figures are picked for their rounding: 1402.0625 gives 1402062.5 and goes up to
  // 1402063, 12.0624 gives 12062.4 and drops to 12062, and -0.0006 gives -0.6 and becomes -1.
  car->Weight = 1402.0625;
  car->HorsepowerIncrease = 12.0624;
  car->BoostHPIncrease = -0.0006;
  const RaceSummary summary = Counted(car.get());
  const Json dictionary = summary.DictionaryRepresentation();
  EXPECT_EQ(Keys(dictionary),
            (std::vector<std::string>{"userCarID", "round", "won", "et", "rt", "nitrous",
                                      "pShifts", "pLaunch", "userCarParts", "userEngineParts",
                                      "signature", "raceFPS", "weight", "hpIncrease",
                                      "boostHPIncrease"}));
  EXPECT_EQ(dictionary["et"], 11.23456789) << "sent unrounded";
  EXPECT_EQ(dictionary["rt"], 0.321);
  EXPECT_EQ(dictionary["won"], true);
  EXPECT_EQ(dictionary["pShifts"], 4);
  EXPECT_EQ(dictionary["userCarParts"], (Json{7, 9}));
  EXPECT_EQ(dictionary["userEngineParts"], (Json{12}));
  EXPECT_EQ(dictionary["raceFPS"], 59.5);
  EXPECT_EQ(dictionary["weight"], 1402063) << "a thousandfold ending in .5 rounds away from zero";
  EXPECT_EQ(dictionary["hpIncrease"], 12062);
  EXPECT_EQ(dictionary["boostHPIncrease"], -1);

  // The signature: the digest of the byte string over the summary's elapsed time, reaction
  // time and win, with the summary's race-id text and no user id.
  H::Values values{};
  // The array starts zeroed, and only slots 1, 2, 6 and 12 are filled. The remaining zeros are
  // part of the signed bytes too, so a slot the summary fills additionally would change the
  // digest.
  values[1] = H::GetCheatInt(summary.Rt);
  values[2] = H::GetCheatInt(summary.Et);
  values[6] = H::GetCheatInt(summary.Et);  // the player's elapsed time shares the key
  values[12] = H::GetCheatInt(summary.Win);
  const std::string expected = Security::MD5Hash(
      H::SignatureBytes(*car, RaceSummary::kDefaultSignatureRaceID, "", values, false));
  EXPECT_EQ(dictionary["signature"], expected);
  // A different elapsed time gives another signature.
  RaceSummary slower = summary;
  // Moves the time from 11.23456789 to 11.24456789. The copy shares the car pointer, so the
  // elapsed time is the sole difference between the two digests.
  slower.Et += 0.01;
  EXPECT_NE(slower.DictionaryRepresentation()["signature"], expected);
  // The race-id text is a setting.
  Settings::Set(RaceSummary::kSignatureRaceIDSetting, "other");
  // The same summary object gives a new digest, so the setting is read when the dictionary is
  // built and not when the summary is made.
  EXPECT_NE(summary.DictionaryRepresentation()["signature"], expected);
  // Settings outlive the test, so the default is put back. The line after it proves that the first
  // digest returns with it.
  Settings::Set(RaceSummary::kSignatureRaceIDSetting, RaceSummary::kDefaultSignatureRaceID);
  EXPECT_EQ(summary.DictionaryRepresentation()["signature"], expected);
}

TEST(RaceSummaryTest, ThousandfoldsRoundHalfAwayFromZeroWithinSixtyFourBits) {
  struct Case {
    double value;
    int64_t sent;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // 0.0625 is exact in binary, so its product is exactly 62.5 and tests the half case. The limit
  // 9223372036854774784 is 2^63 - 1024, the largest double below 2^63: a value rounded up to 2^63
  // itself would not fit in int64_t. Infinities and 1e300 stop at that limit, and NaN becomes 0.
  const Case cases[] = {
      {0.0625, 63},     {0.0624, 62},    {-0.0625, -63},  {-0.0006, -1},
      {0.0004, 0},      {0.0, 0},        {1402.5, 1402500}, {nan, 0},
      {inf, 9223372036854774784},        {-inf, -9223372036854774784},
      {1e300, 9223372036854774784},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RaceSummary::Thousandfold(c.value), c.sent) << c.value;
  }
}

TEST(RaceSummaryTest, ACountedSummaryWithoutItsCarModelIsSentUnsigned) {
  testsupport::LogCapture log;
  const RaceSummary summary = Counted(nullptr);
  const Json dictionary = summary.DictionaryRepresentation();
  // The number of entries equals that of the full list above, so a missing model changes values
  // but drops no key.
  EXPECT_EQ(dictionary.size(), 15u);
  EXPECT_EQ(dictionary["signature"], "");
  EXPECT_EQ(dictionary["weight"], 0);
  EXPECT_EQ(dictionary["hpIncrease"], 0);
  EXPECT_EQ(dictionary["boostHPIncrease"], 0);
  EXPECT_EQ(dictionary["et"], summary.Et);
  // The loss of the model must also be logged as an error. The search is for a part of the
  // message, so the rest of its wording is free to change.
  bool said = false;
  for (const std::string& line : log.Errors()) said = said || line.find("without its car model") != std::string::npos;
  EXPECT_TRUE(said);
}

}  // namespace
