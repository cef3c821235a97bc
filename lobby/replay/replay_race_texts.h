// The names the room's replays go by: the two views' rows in the screen registry, the note the
// engine bridge posts once both replayed cars are in the scene, and the text between a car's
// year, make and model on the intro card (docs/protocol.md).
#pragma once

namespace SpectatorRaceTexts {
inline constexpr const char* IntroViewClassName = "SpectatorRaceIntroView";
inline constexpr const char* HeaderViewClassName = "SpectatorRaceHeaderView";
inline constexpr const char* SpectatorRaceCarsLoadedNotification =
    "SpectatorRaceCarsLoadedNotification";
inline constexpr const char* CarLabelSeparator = " ";
}  // namespace SpectatorRaceTexts
