// URLManager: turns a link that opens the app (a custom-scheme URL handed over by the platform)
// into navigation: the garage upgrade screens, the dealership, a screen registered as a link
// target, or an engine scene with an optional link-target overlay. Anything else is ignored with
// one warning. Query names and values are taken as they stand (no percent-decoding) and are only
// ever handed to screens as text. Static; main thread only.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "ui/screens/screen_types.h"

class URLManager {
 public:
  URLManager() = default;

  // Fixed texts (docs/protocol.md).
  // Links of this scheme (compared lower-cased) belong to the social sign-in and are ignored.
  static constexpr std::string_view kReservedScheme = "fbvelocare";
  static constexpr std::string_view kUpgradesHost = "upgrades";
  static constexpr std::string_view kUpgradesTitleKey = "LINK_TITLE_UPGRADES";
  static constexpr std::string_view kCustomizeHost = "customize";
  static constexpr std::string_view kCustomizeTitleKey = "LINK_TITLE_CUSTOMIZE";
  static constexpr std::string_view kDealershipHost = "dealership";
  static constexpr std::string_view kDealershipTitleKey = "LINK_TITLE_DEALERSHIP";
  static constexpr std::string_view kUpgradesLoadingTitleKey = "LINK_LOADING_UPGRADES";
  static constexpr std::string_view kDealershipIdKey = "id";
  static constexpr std::string_view kOverlayClassKey = "overlay";
  static constexpr std::string_view kShowTopBarKey = "showTopBar";
  static constexpr std::string_view kResetWhenLoadedKey = "reset";
  // Removed from every parameter name: the query as the URI split gives it starts with it.
  static constexpr std::string_view kParameterNameMarker = "?";
  // The setting that adds class names (separated by commas or white space) to the link targets
  // the registry rows mark.
  static constexpr const char* kLinkTargetsSetting = "links.targets";
  // Longer links are ignored.
  static constexpr size_t kMaxLinkBytes = 4096;
  // Every ignored link logs one warning starting with this.
  static constexpr std::string_view kIgnoredPrefix = "URLManager: link ignored: ";

  // The pieces of a link as the platform's URI type gives them: the whole text, the scheme and
  // host lower-cased, the query with its leading "?" (empty when there is none or it is empty)
  // and the path, all still percent-encoded.
  struct URIParts {
    std::string absoluteUri;
    std::string scheme;
    std::string host;
    std::string query;
    std::string localPath;
  };
  // The pieces of an absolute URI (RFC 3986); none for text that is not one.
  static std::optional<URIParts> SplitURI(std::string_view uri);

  // Splits the link and opens it; text that is not a URI, or is too long, is ignored.
  static void OpenURL(std::string_view uri);
  static void OpenURL(const std::string& absoluteUri, const std::string& scheme,
                      const std::string& host, const std::string& query,
                      const std::string& localPath);

  // Name -> text value. Parts are split at "&", then at "="; a part without "=" or with an empty
  // name is skipped, pieces after the second are dropped, and an empty first part gives no
  // parameters at all. A repeated name keeps its first value (later ones are logged).
  static NavigationData ParseQueryString(std::string_view query);

  // Whether a link may open the screen class: registered and marked as a link target by its row
  // or named in the links.targets setting.
  static bool IsLinkTarget(std::string_view className);
};
