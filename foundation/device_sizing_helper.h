// Scales layout values and image addresses for double-resolution screens. Every device the game
// targets is one, so each operation doubles. Stateless apart from that flag.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/geometry.h"

class DeviceSizingHelper {
 public:
  static constexpr std::string_view kHighResolutionImageSuffix = "@2x";
  static constexpr bool kDoubleScaleDevice = true;

  static float GetGeneralScaleForDeviceType() { return kDoubleScaleDevice ? 2.0f : 1.0f; }
  static float GetFloatForDeviceFromNormal(float x) { return x * GetGeneralScaleForDeviceType(); }
  static int32_t GetIntForDeviceFromNormal(int32_t x);
  static CGPoint GetPointForDeviceFromNormal(CGPoint point);
  static CGSize GetSizeForDeviceFromNormal(CGSize size);
  // Width and height scale; the origin stays.
  static CGRect GetRectForDeviceFromNormal(CGRect rect);
  // "a/b.png" becomes "a/b@2x.png"; an address without extension gets the suffix at its end.
  static std::string GetImageURLForDevice(std::string_view url);
};
