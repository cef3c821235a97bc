/*
 * Joins a device part, chosen by memory and aspect ratio, with the language code that the
 * installed function supplies at each call.
 */
#include "foundation/image_suffix_extension.h"

#include "foundation/device_targeting_util.h"

namespace {
std::function<std::string()>& LanguageCodeSource() {
  static std::function<std::string()> source;
  return source;
}
}  // namespace

void ImageSuffixExtension::SetLanguageCodeSource(std::function<std::string()> source) {
  LanguageCodeSource() = std::move(source);
}

// The first matching test wins: with the flag off, a 4:3 device with low memory gets "_4x3". A
// wide one with enough memory and language "de" gets "_wide_de".
std::string ImageSuffixExtension::GetImageSuffix(bool flag) {
  using D = DeviceTargetingUtil;
  std::string suffix;
  if (flag) {
    suffix = D::DeviceHasLowMemory() ? kLowMemorySuffix : kHighResolutionSuffix;
  } else if (D::GetAspectRatioIs4x3()) {
    suffix = kTabletSuffix;
  } else if (D::DeviceHasLowMemory()) {
    suffix = kLowMemoryPhoneSuffix;
  } else if (D::GetAspectRatioIsWide()) {
    suffix = kWideSuffix;
  } else {
    suffix = kPhoneSuffix;
  }
  const std::string language = LanguageCodeSource() ? LanguageCodeSource()() : std::string();
  if (!language.empty()) {
    suffix += kLanguageSeparator;
    suffix += language;
  }
  return suffix;
}
