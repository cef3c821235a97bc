// The fixed texts of the engine bridge's car steps: the restart alert a failed car load shows
// (localisation keys and the pieces around the car id) and the error logs of missing input.
// docs/protocol.md lists them.
#pragma once

#include <string_view>

namespace UnityCarStepTexts {

// The restart alert: title, message, then " (car " + id + ")" when the step knows its car, and
// its only button, which reloads the app.
inline constexpr std::string_view FailureTitleKey = "ERROR_TITLE";
inline constexpr std::string_view FailureMessageKey = "CAR_LOAD_FAILED_MESSAGE";
inline constexpr std::string_view FailureRestartKey = "RESTART_BUTTON";
inline constexpr std::string_view CarIdOpening = " (car ";
inline constexpr std::string_view CarIdClosing = ")";

// Missing input of the racer's-car steps; each aborts the step before it observes anything.
inline constexpr std::string_view NoSSUserCarLog = ": no racer's car to load";
inline constexpr std::string_view NoMaterialNameLog = ": no car material name";
inline constexpr std::string_view NoEnvironmentNameLog = ": no environment name";

}  // namespace UnityCarStepTexts
