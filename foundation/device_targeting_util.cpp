/*
 * Derives device traits from the model text once, on first use, and answers quality and
 * screen-shape questions from them and from the current screen size. The memory and CPU flags
 * start false and change only through the overrides; texture paths, shader choice and flares
 * follow the memory flag. InitOnce is separate: it sets the fixed time step and needs a running
 * engine.
 */
#include "foundation/device_targeting_util.h"

#include <cmath>
#include <cstdlib>

#include "engine/engine.h"
#include "engine/system_info.h"
#include "foundation/juv_log.h"

namespace {

struct DeviceFlags {
  bool lowMemory = false;
  bool lowCPU = false;
  bool canAntiAlias = false;
  int32_t generation = 0;
  bool initialised = false;

  DeviceFlags() {
    const std::string model = SystemInfo::deviceModel();
    const std::string first = model.substr(0, model.find(','));
    if (!first.empty() && first.back() >= '0' && first.back() <= '9') {
      generation = first.back() - '0';
    } else {
      JUVLog::Warning("Device model without a generation digit: " + model);
    }
    const bool tablet = first.starts_with(DeviceTargetingUtil::kTabletModelPrefix);
    canAntiAlias = generation >= (tablet ? 4 : 5);
  }
};

// Built on the first call from any method, so an override set before InitOnce is kept: InitOnce
// does not reset the flags.
DeviceFlags& Flags() {
  static DeviceFlags flags;
  return flags;
}

}  // namespace

DeviceTargetingUtil::AspectRatio::AspectRatio(int32_t w, int32_t h)
    : width(w), height(h), ratio(static_cast<float>(w) / static_cast<float>(h)) {
  // Float division by zero gives infinity or NaN, which would spoil later comparisons, so the
  // ratio becomes 0.
  if (h == 0) ratio = 0.0f;
}

void DeviceTargetingUtil::InitOnce() {
  auto& flags = Flags();
  if (flags.initialised) return;
  // Returns without marking the flags initialised, so a later call, once the engine runs, still
  // sets the time step.
  if (!Engine::Current()) {
    JUVLog::Warning("DeviceTargetingUtil.InitOnce before the engine runs: nothing set");
    return;
  }
  flags.initialised = true;
  Time::SetFixedDeltaTime(1.0f / 30.0f);
}

bool DeviceTargetingUtil::DeviceHasLowMemory() {
  return Flags().lowMemory;
}
bool DeviceTargetingUtil::DeviceHasLowCPU() {
  return Flags().lowCPU;
}
void DeviceTargetingUtil::SetLowMemoryOverride(bool value) {
  Flags().lowMemory = value;
}
void DeviceTargetingUtil::SetLowCPUOverride(bool value) {
  Flags().lowCPU = value;
}
bool DeviceTargetingUtil::deviceCanHandleAntiAlias() {
  return Flags().canAntiAlias;
}
int32_t DeviceTargetingUtil::getAntialiasSettingForDevice() {
  return deviceCanHandleAntiAlias() ? 2 : 0;
}
int32_t DeviceTargetingUtil::getMasterTextureLimitForDevice() {
  return DeviceHasLowMemory() ? 2 : 0;
}
bool DeviceTargetingUtil::getIfShouldUseSimpleRaceShaders() {
  return DeviceHasLowMemory();
}
bool DeviceTargetingUtil::FlaresAllowedForDevice() {
  return !DeviceHasLowMemory();
}
int32_t DeviceTargetingUtil::DeviceGeneration() {
  return Flags().generation;
}

std::string DeviceTargetingUtil::GetTexturePath(std::string_view prefix, std::string_view suffix) {
  std::string path(prefix);
  path += DeviceHasLowMemory() ? kLowMemoryTexturePath : kStandardTexturePath;
  path += suffix;
  return path;
}

DeviceTargetingUtil::AspectRatio DeviceTargetingUtil::GetAspectRatio() {
  const int32_t width = Screen::width();
  const int32_t height = Screen::height();
  const int32_t g = gcd_helper(width, height);
  // The divisor is 0 only when both sides are 0. Otherwise it reduces the size: 1920 by 1080 has
  // divisor 120 and gives 16 by 9.
  if (g == 0) {
    JUVLog::Warning("Aspect ratio of a screen without size");
    return AspectRatio(0, 0);
  }
  return AspectRatio(width / g, height / g);
}

bool DeviceTargetingUtil::GetAspectRatioIs4x3() {
  // A tablet model counts as 4:3 whatever its screen reports; other devices must reduce to exactly
  // 4 by 3, so a nearly 4:3 screen does not match.
  if (SystemInfo::deviceModel().find(kTabletModelPrefix) != std::string::npos) return true;
  const AspectRatio ratio = GetAspectRatio();
  return ratio.width == 4 && ratio.height == 3;
}

bool DeviceTargetingUtil::GetAspectRatioIsWide() {
  const int32_t height = Screen::height();
  if (height == 0) {
    JUVLog::Warning("Screen height 0: not taken as wide");
    return false;
  }
  // The bound is exclusive: 3:2 gives exactly 1.5 and is not wide, while 16:10 gives 1.6 and is.
  return static_cast<float>(Screen::width()) / static_cast<float>(height) > 1.5f;
}

const std::array<DeviceTargetingUtil::AspectRatio, 6>& DeviceTargetingUtil::StandardAspectRatios() {
  static const std::array<AspectRatio, 6> ratios = {AspectRatio(16, 9),  AspectRatio(16, 10),
                                                    AspectRatio(4, 3),   AspectRatio(9, 16),
                                                    AspectRatio(10, 16), AspectRatio(3, 4)};
  return ratios;
}

DeviceTargetingUtil::AspectRatio DeviceTargetingUtil::GetClosestStandardAspectRatio() {
  const int32_t height = Screen::height();
  // A screen of height 0 counts as ratio 0, for which the nearest entry is 9:16 (0.5625).
  const float screen =
      height == 0 ? 0.0f : static_cast<float>(Screen::width()) / static_cast<float>(height);
  const auto& ratios = StandardAspectRatios();
  AspectRatio best = ratios[0];
  for (const auto& candidate : ratios) {
    // Strictly less, so on a tie the earlier entry of the list stays. A 2436 by 1125 screen (about
    // 2.17) gets 16:9, the largest ratio listed.
    if (std::fabs(candidate.ratio - screen) < std::fabs(best.ratio - screen)) best = candidate;
  }
  return best;
}

int32_t DeviceTargetingUtil::gcd_helper(int32_t a, int32_t b) {
  // Euclid's remainder form gives what repeated subtraction gives, without its long loops.
  int64_t x = std::llabs(a);
  int64_t y = std::llabs(b);
  while (y != 0) {
    const int64_t r = x % y;
    x = y;
    y = r;
  }
  // The magnitude of INT32_MIN is 2147483648, which fits the 64-bit working values but not the
  // result, so it is clamped. With one argument 0 the result is the other's magnitude.
  return x > INT32_MAX ? INT32_MAX : static_cast<int32_t>(x);
}
