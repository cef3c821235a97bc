// The fixed texts of the race HUD: the localisation keys of its captions and messages, the sprite
// names of its lamps, lights and buttons, and the time readout's pattern. One text per role;
// docs/protocol.md lists them.
#pragma once

#include <array>
#include <string_view>

namespace RaceControlsTexts {

// Localisation keys.
inline constexpr std::string_view kNeutralGearKey = "RACE_HUD_GEAR_NEUTRAL";
inline constexpr std::string_view kElapsedTimeCaptionKey = "RACE_HUD_ELAPSED_TIME";
inline constexpr std::string_view kReactionTimeCaptionKey = "RACE_HUD_REACTION_TIME";
inline constexpr std::string_view kShiftHintKey = "RACE_HUD_SHIFT_HINT";
// Countdown captions of states 0 (green), 1, 2 and 3.
inline constexpr std::array<std::string_view, 4> kCountdownCaptionKeys = {
    "RACE_HUD_COUNTDOWN_GO", "RACE_HUD_COUNTDOWN_1", "RACE_HUD_COUNTDOWN_2",
    "RACE_HUD_COUNTDOWN_3"};
// The texts of the nine messages, by message type.
inline constexpr std::array<std::string_view, 9> kMessageKeys = {
    "RACE_HUD_MESSAGE_EARLY_SHIFT", "RACE_HUD_MESSAGE_SHIFT_SOON",
    "RACE_HUD_MESSAGE_LATE_SHIFT",  "RACE_HUD_MESSAGE_PERFECT_SHIFT",
    "RACE_HUD_MESSAGE_SHIFT_NOW",   "RACE_HUD_MESSAGE_GOOD_SHIFT",
    "RACE_HUD_MESSAGE_SPARE_ALERT", "RACE_HUD_MESSAGE_PERFECT_LAUNCH",
    "RACE_HUD_MESSAGE_OVER_REV"};

// The atlas holding every picture below; the layout gives it to each of the HUD's sprites.
inline constexpr std::string_view kAtlasName = "RaceHUD";

// Countdown lamp pictures: off, lit, go, foul. Lamps 1 and 3 share the outer set.
inline constexpr std::array<std::string_view, 4> kOuterLampSprites = {
    "hud_lamp_off", "hud_lamp_lit", "hud_lamp_go", "hud_lamp_foul"};
inline constexpr std::array<std::string_view, 4> kMiddleLampSprites = {
    "hud_lamp_middle_off", "hud_lamp_middle_lit", "hud_lamp_middle_go", "hud_lamp_middle_foul"};

// Shift lights; the last light of the row has pictures of its own.
inline constexpr std::string_view kShiftLightOn = "hud_shift_light_on";
inline constexpr std::string_view kShiftLightOff = "hud_shift_light_off";
inline constexpr std::string_view kLastShiftLightOn = "hud_shift_light_last_on";
inline constexpr std::string_view kLastShiftLightOff = "hud_shift_light_last_off";
inline constexpr std::string_view kShiftLightRed = "hud_shift_light_red";

// The nitrous button's image.
inline constexpr std::string_view kNosButtonEnabled = "hud_nos_button";
inline constexpr std::string_view kNosButtonDisabled = "hud_nos_button_disabled";

// Time readouts: seconds with three decimals, split at '.'; the fraction label shows the
// separator and the decimals.
inline constexpr int kTimeDecimals = 3;
inline constexpr std::string_view kTimeFractionSeparator = ".";

}  // namespace RaceControlsTexts
