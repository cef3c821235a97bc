// The game's sounds: the names the sound manager registers them under, the resource paths of the
// interface and car clips and of the blow-off variants, and the names, folder, extension and
// file-address prefix of the streamed sounds that the loading chain downloads. These texts must
// match the content and the files the sound-download step writes.
#pragma once

#include <array>
#include <string_view>

namespace SoundNames {

struct Entry {
  std::string_view name;
  std::string_view path;
};

// Interface sounds.
inline constexpr Entry kClick{"Click", "Sounds/Interface/click"};
inline constexpr Entry kForward{"Forward", "Sounds/Interface/forward"};
inline constexpr Entry kBackward{"Backward", "Sounds/Interface/backward"};
inline constexpr Entry kNotification{"Notification", "Sounds/Interface/notification"};
inline constexpr Entry kBetReceived{"BetReceived", "Sounds/Interface/bet_received"};
inline constexpr Entry kPinksBetReceived{"PinksBetReceived", "Sounds/Interface/pinks_bet_received"};
inline constexpr Entry kFoul{"Foul", "Sounds/Interface/foul"};
inline constexpr Entry kGo{"Go", "Sounds/Interface/go"};
inline constexpr Entry kCountdown{"Countdown", "Sounds/Interface/countdown"};
inline constexpr Entry kCountUp{"CountUp", "Sounds/Interface/count_up"};
inline constexpr std::array kInterfaceSounds{kClick,      kForward,      kBackward,
                                             kNotification, kBetReceived, kPinksBetReceived,
                                             kFoul,       kGo,           kCountdown,
                                             kCountUp};

// Car effect sounds.
inline constexpr Entry kPeeloutLong{"PeeloutLong", "Sounds/Car/peelout_long"};
inline constexpr Entry kPeeloutShort{"PeeloutShort", "Sounds/Car/peelout_short"};
inline constexpr Entry kNitrous{"Nitrous", "Sounds/Car/nitrous"};
inline constexpr Entry kNitrousHiss{"NitrousHiss", "Sounds/Car/nitrous_hiss"};
inline constexpr Entry kNitrousEnd{"NitrousEnd", "Sounds/Car/nitrous_end"};
inline constexpr Entry kLaunchSkidLong{"LaunchSkidLong", "Sounds/Car/launch_skid_long"};
inline constexpr Entry kLaunchSkidShort{"LaunchSkidShort", "Sounds/Car/launch_skid_short"};
inline constexpr Entry kTireChirp{"TireChirp", "Sounds/Car/tire_chirp"};
inline constexpr Entry kRevLimiter{"RevLimiter", "Sounds/Car/rev_limiter"};
inline constexpr Entry kShiftPart1{"ShiftPart1", "Sounds/Car/shift_part_1"};
inline constexpr Entry kShiftPart2{"ShiftPart2", "Sounds/Car/shift_part_2"};
inline constexpr Entry kSupercharger{"Supercharger", "Sounds/Car/supercharger"};
inline constexpr Entry kTurboSpool{"TurboSpool", "Sounds/Car/turbo_spool"};
// The blow-off valve entry starts with the first of its three clips.
inline constexpr Entry kBlowOffValve{"BlowOffValve", "Sounds/Car/blow_off_1"};
inline constexpr std::array kCarSounds{kPeeloutLong,    kPeeloutShort, kNitrous,     kNitrousHiss,
                                       kNitrousEnd,     kLaunchSkidLong, kLaunchSkidShort,
                                       kTireChirp,      kRevLimiter,   kShiftPart1,  kShiftPart2,
                                       kSupercharger,   kTurboSpool,   kBlowOffValve};
inline constexpr std::array<std::string_view, 3> kBlowOffClips{
    "Sounds/Car/blow_off_1", "Sounds/Car/blow_off_2", "Sounds/Car/blow_off_3"};

// Streamed sounds: name and file name are one.
enum class StreamVolume { Effects, Music };
struct StreamSound {
  std::string_view name;
  StreamVolume volume;
};
inline constexpr std::array kCityThemes{
    StreamSound{"theme_city_1", StreamVolume::Music}, StreamSound{"theme_city_2", StreamVolume::Music},
    StreamSound{"theme_city_3", StreamVolume::Music}, StreamSound{"theme_city_4", StreamVolume::Music},
    StreamSound{"theme_city_5", StreamVolume::Music}, StreamSound{"theme_city_6", StreamVolume::Music}};
inline constexpr StreamSound kChallenge{"challenge", StreamVolume::Effects};
inline constexpr StreamSound kLose{"lose", StreamVolume::Effects};
inline constexpr StreamSound kWin{"win", StreamVolume::Effects};
inline constexpr StreamSound kCrateOpenClose{"crate_open_close", StreamVolume::Effects};
inline constexpr StreamSound kCrateEnter{"crate_enter", StreamVolume::Effects};
inline constexpr StreamSound kCrateExit{"crate_exit", StreamVolume::Effects};
inline constexpr std::array kStreamSounds{
    kCityThemes[0], kCityThemes[1], kCityThemes[2], kCityThemes[3], kCityThemes[4],
    kCityThemes[5], kChallenge,     kLose,          kWin,           kCrateOpenClose,
    kCrateEnter,    kCrateExit};
inline constexpr std::string_view kMusic = "music";

// Where the streamed files live: persistent data folder + folder + name + extension.
inline constexpr std::string_view kStreamFolder = "/Sounds/";
inline constexpr std::string_view kStreamExtension = ".ogg";
inline constexpr std::string_view kFileAddressPrefix = "file://";

// The scene object that carries the engine-sound player.
inline constexpr std::string_view kEnginePlayerObject = "EngineSoundPlayer";

}  // namespace SoundNames
