/*
 * Multiplies layout values by the device scale and inserts the high-resolution suffix into image
 * addresses. The compile-time flag kDoubleScaleDevice governs both: were it false, values and
 * addresses would come back unchanged.
 */
#include "foundation/device_sizing_helper.h"

#include <limits>

#include "foundation/juv_log.h"

int32_t DeviceSizingHelper::GetIntForDeviceFromNormal(int32_t x) {
  if (!kDoubleScaleDevice) return x;
  // Doubled in 64 bits, as signed 32-bit overflow is undefined. 1073741824 doubles to 2147483648,
  // one above the limit, and comes back as 2147483647.
  const int64_t doubled = static_cast<int64_t>(x) * 2;
  if (doubled > std::numeric_limits<int32_t>::max() ||
      doubled < std::numeric_limits<int32_t>::min()) {
    JUVLog::Warning("GetIntForDeviceFromNormal: doubled value out of range, clamped");
    return doubled > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
  }
  return static_cast<int32_t>(doubled);
}

CGPoint DeviceSizingHelper::GetPointForDeviceFromNormal(CGPoint point) {
  const double scale = GetGeneralScaleForDeviceType();
  return {point.X * scale, point.Y * scale};
}

CGSize DeviceSizingHelper::GetSizeForDeviceFromNormal(CGSize size) {
  const double scale = GetGeneralScaleForDeviceType();
  return {size.Width * scale, size.Height * scale};
}

CGRect DeviceSizingHelper::GetRectForDeviceFromNormal(CGRect rect) {
  rect.Size = GetSizeForDeviceFromNormal(rect.Size);
  return rect;
}

std::string DeviceSizingHelper::GetImageURLForDevice(std::string_view url) {
  if (!kDoubleScaleDevice) return std::string(url);
  // The extension belongs to the last path piece only: a dot in the host name is no extension.
  const size_t slash = url.rfind('/');
  const size_t dot = url.rfind('.');
  std::string result;
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
    result = std::string(url);
    result += kHighResolutionImageSuffix;
    return result;
  }
  result = std::string(url.substr(0, dot));
  result += kHighResolutionImageSuffix;
  result += url.substr(dot);
  return result;
}
