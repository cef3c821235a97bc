// The fixed texts of the debug widgets: the option row's prefab and its three children, the
// console-label screen and its label child, and the network message view's object. They are
// listed in docs/protocol.md.
#pragma once

#include <string_view>

namespace DebugTexts {

inline constexpr const char* OptionClass = "JUVDebugOption";
inline constexpr const char* OptionPath = "Debug/JUVDebugOption";
inline constexpr const char* OptionBackground = "Background";
inline constexpr const char* OptionNameLabel = "NameLabel";
inline constexpr const char* OptionValueLabel = "ValueLabel";

inline constexpr const char* ConsoleLabelClass = "JUVDebugConsoleLabel";
inline constexpr const char* ConsoleLabelPath = "Debug/JUVDebugConsoleLabel";
inline constexpr const char* ConsoleLabelChild = "ConsoleLabel";

inline constexpr std::string_view NetworkMessageViewObjectName = "NetworkMessageView";

}  // namespace DebugTexts
