// Picks the device- and language-specific suffix of splash and offer image names. The language
// code comes from the language selection, which sits above the foundation and installs its source
// at start-up. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>

class ImageSuffixExtension {
 public:
  static constexpr std::string_view kLowMemorySuffix = "_lowmem";   // flag set
  static constexpr std::string_view kHighResolutionSuffix = "_hd";  // flag set
  static constexpr std::string_view kTabletSuffix = "_4x3";         // 4:3 screens
  static constexpr std::string_view kLowMemoryPhoneSuffix = "_lowmem_phone";
  static constexpr std::string_view kWideSuffix = "_wide";
  static constexpr std::string_view kPhoneSuffix = "_phone";
  static constexpr std::string_view kLanguageSeparator = "_";

  static std::string GetImageSuffix(bool flag);

  // The current two-letter language code; none installed reads as "".
  static void SetLanguageCodeSource(std::function<std::string()> source);
};
