// The engine's global display settings, recorded only (there is no display): the anti-aliasing
// level (multisample count: 0, 2, 4 or 8), the frame rate the game asks for (-1: the platform's
// default) and which orientations the screen may turn to by itself. Kept per engine; reads
// without an engine give the defaults. Main thread only.
#pragma once

#include <cstdint>

namespace QualitySettings {
// 0 until set. Any other value than 0, 2, 4 or 8 is refused with a warning.
int32_t antiAliasing();
void SetAntiAliasing(int32_t level);
}  // namespace QualitySettings

namespace Application {
// -1 until set.
int32_t targetFrameRate();
void SetTargetFrameRate(int32_t framesPerSecond);
}  // namespace Application

namespace Screen {
// All four on until set.
bool autorotateToPortrait();
void SetAutorotateToPortrait(bool on);
bool autorotateToPortraitUpsideDown();
void SetAutorotateToPortraitUpsideDown(bool on);
bool autorotateToLandscapeLeft();
void SetAutorotateToLandscapeLeft(bool on);
bool autorotateToLandscapeRight();
void SetAutorotateToLandscapeRight(bool on);
}  // namespace Screen
