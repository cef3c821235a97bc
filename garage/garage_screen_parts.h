// What the garage's screens (panel, displays) share in their code: the localised text of a key,
// the one-second tick's notification, whether an install is running, and showing an object.
// Main thread only.
#pragma once

#include <cmath>
#include <string>
#include <string_view>

#include "engine/game_object.h"
#include "engine/localization.h"
#include "foundation/vc_game_one_second_notifier.h"

namespace GarageScreenParts {

inline constexpr std::string_view kTick = VCGameOneSecondNotifier::OneSecondTickNotification;

inline std::string Text(std::string_view key) { return Localization::Get(std::string(key)); }

// An install runs while time is left on it; NaN is an install of unknown length.
inline bool Installing(double seconds) { return seconds > 0.0 || std::isnan(seconds); }

inline void SetShown(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace GarageScreenParts
