// The full-screen background both loading screens show (the start-up screen and the loading
// overlay): which texture resource it is for this device, and its fit to the screen's ratio.
// Main thread only.
#pragma once

#include <string>
#include <string_view>

class UITexture;

namespace LoadingBackground {
// The resource path: prefix + the low-memory or the normal suffix of LoadingScreenTexts.
std::string Path(std::string_view prefix);
// Scales the widget (none: nothing) to fit the screen's current ratio.
void ScaleToScreen(UITexture* widget);
}  // namespace LoadingBackground
