// Device-capability flags that rendering and asset code consult: low memory and low CPU (switched
// on by the start-up sequence when the server asks for it), anti-aliasing (from the device model),
// and screen aspect-ratio helpers. The flags are created on first use. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class DeviceTargetingUtil {
 public:
  struct AspectRatio {
    int32_t width = 0;
    int32_t height = 0;
    float ratio = 0.0f;  // width / height in single precision

    AspectRatio() = default;
    AspectRatio(int32_t w, int32_t h);
    friend bool operator==(const AspectRatio& a, const AspectRatio& b) {
      return a.width == b.width && a.height == b.height;
    }
  };

  // Model prefixes: the second one lowers the anti-alias threshold and marks 4:3 screens.
  static constexpr std::string_view kPhoneModelPrefix = "iPhone";
  static constexpr std::string_view kTabletModelPrefix = "iPad";
  static constexpr std::string_view kLowMemoryTexturePath = "/LowMemory/";
  static constexpr std::string_view kStandardTexturePath = "/Standard/";
  static constexpr std::string_view UnityVersionString = "4.6";
  static constexpr std::string_view PlatformString = "iOS";

  // The first call sets the engine's fixed step to 1/30 s; later calls do nothing.
  static void InitOnce();

  static bool DeviceHasLowMemory();
  static bool DeviceHasLowCPU();
  static void SetLowMemoryOverride(bool value);
  static void SetLowCPUOverride(bool value);
  static bool deviceCanHandleAntiAlias();
  // The multisample count handed to the engine: 2 or 0.
  static int32_t getAntialiasSettingForDevice();
  static int32_t getMasterTextureLimitForDevice();
  static bool getIfShouldUseSimpleRaceShaders();
  static bool FlaresAllowedForDevice();
  // prefix + the low-memory or standard sub-path + suffix.
  static std::string GetTexturePath(std::string_view prefix, std::string_view suffix);
  // The generation digit read from the device model (7 for "iPhone7,2").
  static int32_t DeviceGeneration();

  // The screen size reduced by its greatest common divisor.
  static AspectRatio GetAspectRatio();
  static bool GetAspectRatioIs4x3();
  static bool GetAspectRatioIsWide();
  static AspectRatio GetClosestStandardAspectRatio();
  // 16:9, 16:10, 4:3, 9:16, 10:16, 3:4.
  static const std::array<AspectRatio, 6>& StandardAspectRatios();

  // Greatest common divisor of the absolute values; gcd(a, 0) is |a|.
  static int32_t gcd_helper(int32_t a, int32_t b);
};
