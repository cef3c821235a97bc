/*
 * Checks the table that ties each game setting's name to its member of GameSettings, and the JSON
 * text that overrides settings by name. A stored row writes a number through StoreRowValue, while
 * an override finds its fields whatever their case and writes the JSON value. The override cases
 * share one test body that starts from known settings, applies the text, compares the error and
 * then inspects the settings, so what a failed override leaves behind is checked as well.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>

#include "engine/log.h"
#include "staticdata/game_settings.h"
#include "staticdata/game_settings_override.h"
#include "staticdata/static_data_error.h"
#include "tests/support/log_capture.h"

namespace {

TEST(GameSettingsTest, NewSettingsAreZeroAndFalseAndEveryNameIsDistinct) {
  const GameSettings settings;
  std::set<std::string_view> names;
  for (const GameSettingField& field : GameSettingFields()) {
    names.insert(field.name);
    // field.Get gives a variant, so the value is compared with the zero of whichever type it
    // holds: 0, 0.0 or false.
    std::visit([&](auto value) { EXPECT_EQ(value, decltype(value){}) << field.name; },
               field.Get(settings));
  }
  // A set keeps equal names once, so a name used twice would lower the count. Adding or removing a
  // setting means changing this number.
  EXPECT_EQ(names.size(), 73u);
  EXPECT_EQ(GameSettingFields().front().name, "BatchedServerCallInterval");
  EXPECT_EQ(GameSettingFields().back().name, "EditUsernameIntervalInDays");
}

TEST(GameSettingsTest, EachNameWritesItsOwnMember) {
  GameSettings settings;
  FindGameSettingField("RaceWonTimeout")->StoreRowValue(settings, 30);
  // A stored 2 switches the setting on, whereas an override needs exactly 1; see the case
  // SwitchFromIntegerIsTrueOnlyForOne.
  FindGameSettingField("AllowBetting")->StoreRowValue(settings, 2);
  FindGameSettingField("CarBoostPercent")->StoreRowValue(settings, 15);
  FindGameSettingField("TurfWarEventGracePeriodInMinutes")->StoreRowValue(settings, 7);
  EXPECT_EQ(settings.RaceWonTimeout, 30);
  EXPECT_TRUE(settings.AllowBetting);
  EXPECT_EQ(settings.CarBoostPercent, 15.0);
  EXPECT_EQ(settings.TurfWarEventGracePeriodInMinutes, 7.0f);
  EXPECT_EQ(settings.MinRaceFinishTime, 0);
  EXPECT_FALSE(settings.DisablePinkslip);
}

TEST(GameSettingsTest, ExactLookUpIsCaseSensitiveAndTheOtherIgnoresCase) {
  EXPECT_NE(FindGameSettingField("PinkslipBuyBackDuration"), nullptr);
  EXPECT_EQ(FindGameSettingField("pinkslipBuyBackDuration"), nullptr);
  EXPECT_EQ(FindGameSettingField("PINKSLIPBUYBACKDURATION"), nullptr);
  EXPECT_EQ(FindGameSettingFieldIgnoringCase("PINKSLIPBUYBACKDURATION"),
            FindGameSettingField("PinkslipBuyBackDuration"));
  EXPECT_EQ(FindGameSettingFieldIgnoringCase("NoSuchSetting"), nullptr);
  EXPECT_EQ(FindGameConstantField("StoredStaticDataVersion")->member,
            &GameConstants::StoredStaticDataVersion);
  EXPECT_EQ(FindGameConstantField("storedStaticDataVersion"), nullptr);
}

TEST(GameSettingsTest, ValuesFormatInTheirShortestForm) {
  EXPECT_EQ(FormatGameSettingValue(int32_t{-12}), "-12");
  EXPECT_EQ(FormatGameSettingValue(true), "true");
  // The float is formatted at its own precision; widened to double first, it would read about
  // 0.100000001.
  EXPECT_EQ(FormatGameSettingValue(0.1f), "0.1");
  EXPECT_EQ(FormatGameSettingValue(2.5), "2.5");
}

// One override text with its expected result. An empty errorCode means that no error may come
// back; check runs in both situations.
struct OverrideCase {
  const char* name;
  const char* text;
  std::optional<int32_t> errorCode;
  // Checked on settings that started with DailyWinLimit 3 and everything else zero or false.
  std::function<void(const GameSettings&)> check;
};

// The test framework finds this by argument-dependent look-up and prints the case's name instead
// of the object's bytes.
void PrintTo(const OverrideCase& c, std::ostream* out) {
  *out << c.name;
}

class GameSettingsOverrideTest : public testing::TestWithParam<OverrideCase> {};

TEST_P(GameSettingsOverrideTest, Applies) {
  const OverrideCase& c = GetParam();
  GameSettings settings;
  settings.DailyWinLimit = 3;
  const std::optional<Error> error = ApplyGameSettingsOverride(settings, c.text);
  if (c.errorCode) {
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->ErrorDomain(), StaticDataErrorDomain);
    EXPECT_EQ(error->IntValue(), *c.errorCode);
  } else {
    EXPECT_FALSE(error.has_value()) << error->ToString();
  }
  // Runs after an expected error too, because a rejected value does not undo the ones stored
  // before it.
  c.check(settings);
}

// Expects all fields but DailyWinLimit to equal those of new settings, and DailyWinLimit to keep
// its starting 3. The exception is needed because that start value already differs from a new
// object.
void Untouched(const GameSettings& s) {
  const GameSettings fresh;
  for (const GameSettingField& field : GameSettingFields()) {
    if (field.name == "DailyWinLimit") continue;
    EXPECT_EQ(field.Get(s), field.Get(fresh)) << field.name;
  }
  EXPECT_EQ(s.DailyWinLimit, 3);
}

// The last cases separate two kinds of bad text: JSON of the wrong shape, such as 42 or [], is an
// error, while text that is empty or does not parse returns none and changes nothing. The target
// type matters as well: a fraction goes into a double but not into a float or an int32_t, and
// 2147483648 is one past what an int32_t holds.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameSettingsOverrideTest,
    testing::Values(
        OverrideCase{"NamesMatchInAnyCaseUnknownAndNullSkipped",
                     R"({"raceWONtimeout": 30, "NoSuchSetting": 1, "AllowBetting": null})",
                     std::nullopt,
                     [](const GameSettings& s) {
                       EXPECT_EQ(s.RaceWonTimeout, 30);
                       // A full expected object is compared field by field, so the unknown name
                       // and the null are shown to have written nothing anywhere.
                       GameSettings expected;
                       expected.DailyWinLimit = 3;
                       expected.RaceWonTimeout = 30;
                       for (const GameSettingField& f : GameSettingFields()) {
                         EXPECT_EQ(f.Get(s), f.Get(expected)) << f.name;
                       }
                     }},
        OverrideCase{"SwitchFromIntegerIsTrueOnlyForOne",
                     R"({"AllowBetting": 2, "DebugRaceLog": 1, "HideMPSpeedRating": -1})",
                     std::nullopt,
                     [](const GameSettings& s) {
                       // 2 and -1 both give false here: the value is compared with 1, not with
                       // zero.
                       EXPECT_FALSE(s.AllowBetting);
                       EXPECT_TRUE(s.DebugRaceLog);
                       EXPECT_FALSE(s.HideMPSpeedRating);
                     }},
        OverrideCase{"SwitchFromTrue", R"({"AllowBetting": true})", std::nullopt,
                     [](const GameSettings& s) { EXPECT_TRUE(s.AllowBetting); }},
        OverrideCase{"FractionIntoDouble", R"({"CarBoostPercent": 12.5})", std::nullopt,
                     [](const GameSettings& s) { EXPECT_EQ(s.CarBoostPercent, 12.5); }},
        OverrideCase{"IntegerIntoFloatAndDouble",
                     R"({"RestoreIntervalInHours": 6, "FriendRaceInviteDuration": 4000000000})",
                     std::nullopt,
                     [](const GameSettings& s) {
                       EXPECT_EQ(s.RestoreIntervalInHours, 6.0f);
                       EXPECT_EQ(s.FriendRaceInviteDuration, 4e9);
                     }},
        OverrideCase{"FirstObjectOfAList", R"([{"DailyWinLimit": 5}, {"DailyWinLimit": 9}])",
                     std::nullopt, [](const GameSettings& s) { EXPECT_EQ(s.DailyWinLimit, 5); }},
        OverrideCase{"FractionIntoInt32StopsTheWalk",
                     R"({"DailyLoseLimit": 4, "ConnectionRetries": 2.5, "RaceWonTimeout": 9})",
                     StaticDataErrorCode::BadOverrideValue,
                     [](const GameSettings& s) {
                       // The members are applied in the order of the text. DailyLoseLimit comes
                       // before the bad value and keeps its 4; RaceWonTimeout comes after it and
                       // is never reached.
                       EXPECT_EQ(s.DailyLoseLimit, 4);
                       EXPECT_EQ(s.ConnectionRetries, 0);
                       EXPECT_EQ(s.RaceWonTimeout, 0);
                     }},
        OverrideCase{"FractionIntoFloat", R"({"RestoreIntervalInHours": 0.5})",
                     StaticDataErrorCode::BadOverrideValue, Untouched},
        OverrideCase{"IntegerBeyond32Bits", R"({"ConnectionRetries": 2147483648})",
                     StaticDataErrorCode::BadOverrideValue, Untouched},
        OverrideCase{"BoolIntoNumber", R"({"ConnectionRetries": true})",
                     StaticDataErrorCode::BadOverrideValue, Untouched},
        OverrideCase{"TextIntoSwitch", R"({"AllowBetting": "true"})",
                     StaticDataErrorCode::BadOverrideValue, Untouched},
        OverrideCase{"ListIntoNumber", R"({"DailyWinLimit": [1]})",
                     StaticDataErrorCode::BadOverrideValue, Untouched},
        OverrideCase{"EmptyList", "[]", StaticDataErrorCode::BadOverride, Untouched},
        OverrideCase{"JsonNumber", "42", StaticDataErrorCode::BadOverride, Untouched},
        OverrideCase{"ListOfNumbers", "[1]", StaticDataErrorCode::BadOverride, Untouched},
        OverrideCase{"ListStartingWithNull", R"([null, {"DailyWinLimit": 5}])", std::nullopt,
                     Untouched},
        OverrideCase{"NotJson", R"({"DailyWinLimit": )", std::nullopt, Untouched},
        OverrideCase{"Empty", "", std::nullopt, Untouched}),
    [](const testing::TestParamInfo<OverrideCase>& info) { return std::string(info.param.name); });

TEST(GameSettingsOverrideTest, TextThatIsNotJsonIsLogged) {
  testsupport::LogCapture log;
  Debug::SetConsoleEnabled(false);
  GameSettings settings;
  EXPECT_FALSE(ApplyGameSettingsOverride(settings, "{oops").has_value());
  EXPECT_EQ(log.Warnings().size(), 1u);
}

TEST(GameSettingsOverrideTest, AValueStaysUntilALaterOverrideNamesIt) {
  GameSettings settings;
  ASSERT_FALSE(ApplyGameSettingsOverride(settings, R"({"DailyWinLimit": 5})").has_value());
  ASSERT_FALSE(ApplyGameSettingsOverride(settings, R"({"DailyLoseLimit": 2})").has_value());
  // The second override names only DailyLoseLimit, so the 5 stays: fields that are not named are
  // not reset.
  EXPECT_EQ(settings.DailyWinLimit, 5);
  EXPECT_EQ(settings.DailyLoseLimit, 2);
}

}  // namespace
