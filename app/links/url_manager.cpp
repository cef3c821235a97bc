/*
 * Turns a link's text into one navigation call. The text is length-checked, screened and split by
 * Boost.URL, and the pieces then go through a fixed order of cases: reserved scheme, piece
 * lengths, garage hosts, dealership, registered screens, engine scenes. The first match decides,
 * so an earlier case hides a later one of the same name. A screen or overlay class named by a link
 * must pass IsLinkTarget before it is made, and a refused link ends in Ignore. Nothing is kept
 * between links.
 */
#include "app/links/url_manager.h"

#include <boost/url/parse.hpp>

#include <algorithm>
#include <cctype>
#include <vector>

#include "app/unity/scene_load_configs.h"
#include "app/unity/unity_helper.h"
#include "engine/localization.h"
#include "engine/settings.h"
#include "foundation/dictionary_extension.h"
#include "foundation/juv_log.h"
#include "foundation/string_x.h"
#include "ui/navbar/navigation_bar_upgraded.h"
#include "ui/navigation_commander.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/screens/juv_base_overlay_view.h"
#include "ui/screens/screen_registry.h"

namespace {

// The top bar's title state.
constexpr int kTitleNavBarState = 1;
// How much of a host a warning quotes.
constexpr size_t kQuotedHostBytes = 80;

// Returns nothing, so callers can write "return Ignore(...)" to refuse and leave in one step. A
// host of 100 bytes is quoted as its first 80 followed by "...", which keeps a long link from
// filling the log.
void Ignore(std::string_view host, std::string_view reason) {
  std::string quoted(host.substr(0, kQuotedHostBytes));
  if (host.size() > kQuotedHostBytes) quoted += "...";
  JUVLog::Warning(std::string(URLManager::kIgnoredPrefix) + "host \"" + quoted +
                  "\": " + std::string(reason));
}

// Boost.URL's parser asserts, in a build that keeps assertions, on some text that is no URI or
// whose path after "scheme:" is empty and followed by more ("velocare:?", "velocare:#",
// "velocare:["). Text holding a character outside the URI set is no URI wherever it stands, and
// the character after "scheme:" must start a path (or an authority's "//"); the rest is refused
// before the parser sees it.
bool IsParsableUri(std::string_view text) {
  constexpr std::string_view kPathMarks = "-._~%!$&'()*+,;=:@/";
  const auto alphanumeric = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  };
  const bool uriCharacters = std::all_of(text.begin(), text.end(), [&](char c) {
    return alphanumeric(c) || kPathMarks.find(c) != std::string_view::npos || c == '?' ||
           c == '#' || c == '[' || c == ']';
  });
  const size_t colon = text.find(':');
  // Without a colon, or with nothing after it, there is no character to inspect, so only the
  // character set decides here and the parser judges the rest. For "velocare:?" the colon is at 8
  // and the "?" at 9 is no path mark, so the text is refused.
  if (!uriCharacters || colon == std::string_view::npos || colon + 1 == text.size()) {
    return uriCharacters;
  }
  const char first = text[colon + 1];
  return alphanumeric(first) || kPathMarks.find(first) != std::string_view::npos;
}

// Empty entries vanish: "A, B,,C" gives A, B and C, because a separator pushes a name only when
// one has been collected.
std::vector<std::string> SplitTargets(const std::string& list) {
  std::vector<std::string> names;
  std::string name;
  for (const char c : list) {
    // The cast is needed because isspace is undefined for negative values, which a plain char
    // holding a non-ASCII byte can have.
    if (c == ',' || std::isspace(static_cast<unsigned char>(c))) {
      if (!name.empty()) names.push_back(std::move(name));
      // Clearing also puts the moved-from string back into a known empty state before the next
      // name is collected.
      name.clear();
    } else {
      name += c;
    }
  }
  if (!name.empty()) names.push_back(std::move(name));
  return names;
}

// The loading overlay, given its screen-name entry.
JUVBaseOverlayView* MakeLoadingOverlay(const std::string& screenName) {
  auto* loading = NavigationCommander::SharedInstance().UIViewFromClassName<JUVBaseOverlayView>(
      NavigationCommander::kLoadingUnityOverlayViewClassName);
  if (!loading) return nullptr;
  NavigationData data = NavigationData::object();
  data[NavigationCommander::kLoadingTextDataKey] = screenName;
  loading->LoadWithData(data);
  return loading;
}

void SetTopBarTitle(std::string_view titleKey) {
  auto* bar = NavigationBarUpgraded::Current();
  // A missing bar costs only the title; the scene load that follows in LoadConfiguredScene still
  // goes ahead.
  if (!bar) {
    JUVLog::Warning("URLManager: no top bar; its title is not set");
    return;
  }
  bar->SetNavBarBaseState(kTitleNavBarState, Localization::Get(std::string(titleKey)));
}

// Opens a configured garage scene under the loading overlay, without the top bar.
void LoadConfiguredScene(const ISceneLoadConfig& config, std::string_view titleKey,
                         const std::string& loadingTitle) {
  JUVBaseOverlayView* loading = MakeLoadingOverlay(loadingTitle);
  SetTopBarTitle(titleKey);
  NavigationCommander::SharedInstance().LoadUnityControllerWithSceneLoadConfig(
      &config, false, loading, nullptr, true, false);
}

// A parameter read as a bool, true when absent.
bool BoolParameter(const NavigationData& parameters, std::string_view key) {
  return !parameters.contains(key) || DictionaryExtension::GetBool(parameters, key);
}

// Opens the scene named by the host. All checks on the overlay come before the load, so a refused
// overlay leaves the current screen as it was. Without an overlay parameter both overlay pointers
// stay null and the scene loads alone.
void OpenSceneLink(const std::string& host, const NavigationData& parameters) {
  NavigationCommander& nav = NavigationCommander::SharedInstance();
  JUVBaseOverlayView* overlay = nullptr;
  JUVBaseOverlayView* loading = nullptr;
  if (parameters.contains(URLManager::kOverlayClassKey)) {
    const std::optional<std::string> className =
        DictionaryExtension::GetString(parameters, URLManager::kOverlayClassKey);
    // The class name is link text, so it must pass the link-target check before any object is made
    // from it.
    if (!className || !URLManager::IsLinkTarget(*className)) {
      return Ignore(host, "its overlay class is not a link target");
    }
    UIView* made =
        nav.UIViewFromClassName(ScreenRegistry::SharedInstance().RegisteredClassName(*className));
    overlay = dynamic_cast<JUVBaseOverlayView*>(made);
    if (!overlay) {
      // The class exists but is not an overlay. The view has already been made, so it is destroyed
      // here; otherwise its object would be left behind with no owner.
      if (made) GameObject::Destroy(made->gameObject());
      return Ignore(host, "its overlay class makes no overlay");
    }
    overlay->Initialize();
    loading = nav.UIViewFromClassName<JUVBaseOverlayView>(
        NavigationCommander::kLoadingUnityOverlayViewClassName);
    if (loading) loading->Initialize();
  }
  const bool showTopBar = BoolParameter(parameters, URLManager::kShowTopBarKey);
  const bool reset = BoolParameter(parameters, URLManager::kResetWhenLoadedKey);
  nav.LoadUnityControllerWithScene(UnityHelper::StringToUnityScene(host), showTopBar, overlay,
                                   loading, reset);
  // The overlay gets the link's whole parameter set, including the overlay, showTopBar and reset
  // entries read above. Both overlays are initialized before the scene load and given their data
  // after it.
  if (overlay) overlay->LoadWithData(parameters);
  if (loading) {
    NavigationData data = NavigationData::object();
    data[NavigationCommander::kLoadingTextDataKey] = "";
    loading->LoadWithData(data);
  }
}

}  // namespace

std::optional<URLManager::URIParts> URLManager::SplitURI(std::string_view uri) {
  if (!IsParsableUri(uri)) return std::nullopt;
  const auto parsed = boost::urls::parse_uri(uri);
  if (!parsed) return std::nullopt;
  // The view only refers to the caller's text, so each piece is copied into a string that can
  // outlive it.
  const boost::urls::url_view& url = *parsed;
  URIParts parts;
  parts.absoluteUri = std::string(url.buffer());
  parts.scheme = StringX::AsciiLower(url.scheme());
  parts.host = StringX::AsciiLower(url.encoded_host());
  // A bare "?" at the end counts as no query, so such a link still meets the empty-query condition
  // of the upgrade hosts in OpenURL.
  if (url.has_query() && !url.encoded_query().empty())
    parts.query = "?" + std::string(url.encoded_query());
  parts.localPath = std::string(url.encoded_path());
  return parts;
}

void URLManager::OpenURL(std::string_view uri) {
  // Checked before parsing, so overlong text never reaches the parser. A link of exactly
  // kMaxLinkBytes still passes.
  if (uri.size() > kMaxLinkBytes)
    return Ignore("", "longer than " + std::to_string(kMaxLinkBytes) + " bytes");
  const std::optional<URIParts> parts = SplitURI(uri);
  if (!parts) return Ignore("", "not a URI");
  OpenURL(parts->absoluteUri, parts->scheme, parts->host, parts->query, parts->localPath);
}

void URLManager::OpenURL(const std::string& absoluteUri, const std::string& scheme,
                         const std::string& host, const std::string& query,
                         const std::string& localPath) {
  // The social sign-in's callbacks may carry tokens: nothing of them is logged.
  if (StringX::AsciiLower(scheme) == kReservedScheme) return Ignore("", "reserved scheme");
  // The one-argument overload has already limited the whole link; this covers callers that pass
  // the pieces directly.
  for (const std::string* piece : {&absoluteUri, &scheme, &host, &query, &localPath}) {
    if (piece->size() > kMaxLinkBytes) {
      return Ignore(host, "longer than " + std::to_string(kMaxLinkBytes) + " bytes");
    }
  }

  const bool upgrades = StringX::EqualsIgnoringAsciiCase(host, kUpgradesHost);
  if (query.empty() && (upgrades || StringX::EqualsIgnoringAsciiCase(host, kCustomizeHost))) {
    const UpgradesSceneLoadConfig config(
        localPath, upgrades ? std::string(kUpgradesHost) : std::string(kCustomizeHost));
    return LoadConfiguredScene(config, upgrades ? kUpgradesTitleKey : kCustomizeTitleKey,
                               Localization::Get(std::string(kUpgradesLoadingTitleKey)));
  }
  if (StringX::EqualsIgnoringAsciiCase(host, kDealershipHost)) {
    // Stays -1 when the link has no query or its query has no id; the dealership opens in either
    // case.
    int32_t id = -1;
    if (!query.empty()) {
      const NavigationData parameters = ParseQueryString(query);
      if (parameters.contains(kDealershipIdKey)) {
        id = StringX::IntValue(DictionaryExtension::GetString(parameters, kDealershipIdKey));
      }
    }
    const VCDealershipSceneLoadConfig config(localPath, id);
    return LoadConfiguredScene(config, kDealershipTitleKey,
                               Localization::Get(std::string(kDealershipTitleKey)));
  }

  const NavigationData parameters = ParseQueryString(query);
  const ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  // Screens are tried before scenes. A registered name that is not a link target stops here and is
  // not retried as a scene of the same name.
  if (registry.IsRegistered(host)) {
    if (!IsLinkTarget(host)) return Ignore(host, "the screen is not a link target");
    // The registry's own name for the screen is used rather than the link's host, which SplitURI
    // has lower-cased.
    return NavigationCommander::SharedInstance().LoadControllerWithClassName(
        registry.RegisteredClassName(host), parameters);
  }
  if (UnityHelper::IsUnitySceneWithString(host)) return OpenSceneLink(host, parameters);
  Ignore(host, "no screen or scene of that name");
}

// "?a=1&b=2=3&c" gives a = "1" and b = "2": the marker is erased from "?a", the text after b's
// second "=" is dropped, and c has no "=".
NavigationData URLManager::ParseQueryString(std::string_view query) {
  NavigationData parameters = NavigationData::object();
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    const size_t end = query.find('&', start);
    parts.push_back(
        query.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  // Only a truly empty first part ends the parse: "" and "&a=1" give nothing, but "?&a=1" still
  // gives a, since its first part is "?".
  if (parts.front().empty()) return parameters;
  for (const std::string_view part : parts) {
    const size_t equals = part.find('=');
    if (equals == std::string_view::npos) continue;
    std::string name(part.substr(0, equals));
    for (size_t at; (at = name.find(kParameterNameMarker)) != std::string::npos;) {
      name.erase(at, kParameterNameMarker.size());
    }
    if (name.empty()) continue;
    const std::string_view rest = part.substr(equals + 1);
    // With no second "=", find returns npos and substr keeps the whole rest, so "a=" yields an
    // empty value, not a missing parameter.
    const std::string_view value = rest.substr(0, rest.find('='));
    if (parameters.contains(name)) {
      JUVLog::Warning("URLManager: the repeated parameter \"" + name + "\" keeps its first value");
      continue;
    }
    parameters[name] = std::string(value);
  }
  return parameters;
}

// Registration is required first, so naming a class in the setting cannot open one that the
// registry does not know. The setting is read and split on each call that gets past the registry's
// own mark.
bool URLManager::IsLinkTarget(std::string_view className) {
  const ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  if (!registry.IsRegistered(className)) return false;
  if (registry.IsLinkTarget(className)) return true;
  const std::optional<std::string> listed = Settings::Get(kLinkTargetsSetting);
  if (!listed) return false;
  const std::vector<std::string> names = SplitTargets(*listed);
  return std::any_of(names.begin(), names.end(), [&](const std::string& name) {
    return StringX::EqualsIgnoringAsciiCase(name, className);
  });
}
