// Deep links: the query parser, the URI split, and links opened as the platform hands them over,
// checked by what reaches the screen stack (its items and the engine bridge's loads and resets,
// with the scene load configuration's contents), the screens' data and the top bar.
#include "app/links/url_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "app/links/deep_links_install.h"
#include "app/loading/loading_screens.h"
#include "app/loading/loading_unity_overlay_view.h"
#include "app/unity/scene_load_configs.h"
#include "engine/localization.h"
#include "engine/settings.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/log_capture.h"
#include "ui/navbar/nav_bar_states.h"
#include "ui/navbar/navigation_bar_upgraded.h"
#include "ui/navigation_commander.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/ui_screens.h"

namespace {

using json = nlohmann::ordered_json;

// Keeps the data it was opened with, so a test can compare exactly what the link handed over.
struct LinkScreen : JUVBaseController {
  COMPONENT_CLONE(LinkScreen)
  void LoadWithData(const NavigationData& data) override { received = data; }
  NavigationData received;
};

// Records separately that Initialize ran and what data arrived, because a scene link has to do
// both for its overlay.
struct LinkOverlay : JUVBaseOverlayView {
  COMPONENT_CLONE(LinkOverlay)
  void Initialize() override { initialized = true; }
  void LoadWithData(const NavigationData& data) override { received = data; }
  bool initialized = false;
  NavigationData received;
};

// A view that is neither a controller nor an overlay. The "ViewAsOverlay" row builds it to show
// that a registered, marked class is still refused when it yields no overlay.
struct PlainView : UIView {
  COMPONENT_CLONE(PlainView)
};

// Records each load and reset with what its configuration carries.
class RecordingBridge : public UnitySceneBridge {
 public:
  // Loads nothing and notes the request as one string: scene 2 with an upgrades configuration for
  // path "/engine" and host "customize" becomes "load:2 upgrades(/engine,customize)".
  void LoadUnityScene(UnityScene scene, const ISceneLoadConfig* config) override {
    seen.push_back("load:" + std::to_string(scene) + Describe(config));
  }
  void ResetUnityScene(UnityScene scene, const ISceneLoadConfig* config) override {
    seen.push_back("reset:" + std::to_string(scene) + Describe(config));
  }
  // The text starts with a space so that it can be appended to the scene number. No configuration
  // gives an empty text, and one of another type gives " other", so an unexpected configuration
  // can't pass for a missing one.
  static std::string Describe(const ISceneLoadConfig* config) {
    if (auto* up = dynamic_cast<const UpgradesSceneLoadConfig*>(config)) {
      return " upgrades(" + up->path + "," + up->host + ")";
    }
    if (auto* deal = dynamic_cast<const VCDealershipSceneLoadConfig*>(config)) {
      return " dealership(" + deal->path + "," + std::to_string(deal->id) + ")";
    }
    return config ? " other" : "";
  }
  // Grows until a test clears it. Loops over several links have to empty it in each round.
  std::vector<std::string> seen;
};

// Runs before each case, while the registry is shared by the whole process. Finding "LinkScreen"
// means that an earlier case has already added these rows, so they are not added twice. The check
// covers them all because they are added together; a new row belongs below it.
void RegisterRows() {
  RegisterUserInterfaceScreens();
  RegisterLoadingScreens();
  ScreenRegistry& r = ScreenRegistry::SharedInstance();
  if (r.IsRegistered("LinkScreen")) return;
  // One builder serves both a marked and an unmarked row, here and for the overlay. "LinkScreen"
  // and "PlainScreen" thus hold the same component and differ, apart from their names, just in the
  // link target mark. When one opens and the other is ignored, the mark is the reason.
  const auto screen = [](GameObject& root) { root.AddComponent<LinkScreen>(); };
  const auto overlay = [](GameObject& root) { root.AddComponent<LinkOverlay>(); };
  r.AddRow("LinkScreen", "Test/LinkScreen", screen, ScreenRegistry::LinkTarget::kYes);
  r.AddRow("PlainScreen", "Test/PlainScreen", screen);
  r.AddRow("LinkOverlay", "Test/LinkOverlay", overlay, ScreenRegistry::LinkTarget::kYes);
  r.AddRow("PlainOverlay", "Test/PlainOverlay", overlay);
  // Marked, but their prefabs hold a controller or a plain view, not an overlay.
  r.AddRow("ScreenAsOverlay", "Test/ScreenAsOverlay", screen, ScreenRegistry::LinkTarget::kYes);
  r.AddRow(
      "ViewAsOverlay", "Test/ViewAsOverlay",
      [](GameObject& root) { root.AddComponent<PlainView>(); }, ScreenRegistry::LinkTarget::kYes);
}

class URLManagerTest : public UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    Child(root, "MenuRoot");
    RegisterRows();
    nav().ResetStacks();
    nav().FindRoot();
    ASSERT_TRUE(AppDelegateUI::Current().CreateUserInterface());
    // The bar is fetched after CreateUserInterface has succeeded. The two ASSERT checks stop the
    // setup, and with it the test body, so the cases can use the pointer without testing it.
    bar = NavigationBarUpgraded::Current();
    ASSERT_NE(bar, nullptr);
    // Fixed texts make the expected titles independent of the shipped translations. The top bar
    // shows them in capitals ("Upgrades" becomes "UPGRADES" in the table below), while the loading
    // overlay keeps them as written.
    Localization::Set(std::string(URLManager::kUpgradesTitleKey), "Upgrades");
    Localization::Set(std::string(URLManager::kCustomizeTitleKey), "Customize");
    Localization::Set(std::string(URLManager::kDealershipTitleKey), "Dealership");
    Localization::Set(std::string(URLManager::kUpgradesLoadingTitleKey), "Loading upgrades");
  }
  // The commander is a shared instance, so items left on its stacks would still be there for the
  // next case.
  void TearDown() override { nav().ResetStacks(); }
  static NavigationCommander& nav() { return NavigationCommander::SharedInstance(); }

  // Each item of the main stack: a controller's class name, or
  // "<scene>:<overlay>/<loading overlay>/<top bar shown>".
  static std::vector<std::string> Stack() {
    // "-" stands for a missing view. "2:LinkOverlay/LoadingUnityOverlayView/0" is scene 2 with its
    // overlay, a loading overlay and no top bar. Without a main stack the list is empty, the same
    // as for a stack without items, so ignored links can be compared with {}.
    std::vector<std::string> out;
    if (!nav().MainStack()) return out;
    for (const NavigationItem& item : nav().MainStack()->items()) {
      if (item.IsControllerItem()) {
        out.push_back(item.ClassName);
        continue;
      }
      const auto name = [](JUVBaseOverlayView* v) {
        return v ? v->ScreenClassName : std::string("-");
      };
      out.push_back(std::to_string(item.Scene) + ":" + name(item.OverlayView.Get()) + "/" +
                    name(item.LoadingOverlayView.Get()) + "/" +
                    (item.ShouldDisplayNavigationBar ? "1" : "0"));
    }
    return out;
  }
  // Counts just the warnings that begin with the ignored-link prefix, so other warnings logged
  // while a link opens don't disturb the count.
  static int Ignored(const testsupport::LogCapture& log) {
    int n = 0;
    for (const std::string& line : log.Warnings())
      n += line.starts_with(URLManager::kIgnoredPrefix);
    return n;
  }
  // Needs a main stack with at least one item, as neither is checked. A null result means that the
  // top item has no such view.
  static JUVBaseOverlayView* TopOverlay(bool loading) {
    const NavigationItem* top = nav().MainStack()->LastItem();
    return loading ? top->LoadingOverlayView.Get() : top->OverlayView.Get();
  }

  // Must be declared before the installation below. Members are destroyed in reverse order, so the
  // installation ends while the bridge it refers to still exists.
  RecordingBridge bridge;
  SlotInstallation<UnitySceneBridge> installed = UnitySceneBridge::InstallScoped(bridge);
  NavigationBarUpgraded* bar = nullptr;
};

// Parts are split at "&", a name ends at the first "=" and its value at the second, and nothing is
// unescaped. A part without "=" or with an empty name gives no entry.
TEST(URLManagerQuery, ParsesNamesAndValuesAsTheyStand) {
  struct Case {
    const char* query;
    json expected;
  };
  // Some rows traced: "a=1=2" gives "1", because the value stops at the second "=", and "a==b"
  // gives an empty value for the same reason. In "?=1&c=3" the name is empty once the marker is
  // taken out, so just c remains. An empty part is skipped in the middle of a query but ends the
  // parsing when it comes first. Of the repeated a in the last row the first value, 1, is kept.
  const std::vector<Case> cases = {
      {"", json::object()},
      {"a", json::object()},
      {"a=1&b", {{"a", "1"}}},
      {"?a=1&b=2", {{"a", "1"}, {"b", "2"}}},
      {"a==b", {{"a", ""}}},
      {"a=1=2", {{"a", "1"}}},
      {"a=", {{"a", ""}}},
      {"=x", json::object()},
      {"&&", json::object()},
      {"&a=1", json::object()},  // an empty first part gives nothing at all
      {"a=1&&b=2", {{"a", "1"}, {"b", "2"}}},
      {"a?b=1", {{"ab", "1"}}},  // the marker goes wherever it stands in a name
      {"?=1&c=3", {{"c", "3"}}},
      {"a=%41+b&%62=2", {{"a", "%41+b"}, {"%62", "2"}}},
      {"a=1&a=2&b=3&a=4", {{"a", "1"}, {"b", "3"}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(URLManager::ParseQueryString(c.query), c.expected) << c.query;
  }
}

// The first value is kept. The two that follow are dropped with one warning each, which makes the
// count 2.
TEST(URLManagerQuery, ARepeatedNameIsLoggedOnceForEachDroppedValue) {
  testsupport::LogCapture log;
  EXPECT_EQ(URLManager::ParseQueryString("id=1&id=2&id=3"), (json{{"id", "1"}}));
  const std::vector<std::string> warnings = log.Warnings();
  // Fatal, because the next check reads the first element.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("\"id\""), std::string::npos);
}

// Scheme and host come back in lower case, while the full text, the path and the query keep their
// case and their escapes. The path keeps its leading slash and the query its "?".
TEST(URLManagerSplit, GivesThePiecesAsThePlatformDoes) {
  const auto parts = URLManager::SplitURI("VeloCare://HomeView/a%20b?x=%41&y");
  ASSERT_TRUE(parts);
  EXPECT_EQ(parts->absoluteUri, "VeloCare://HomeView/a%20b?x=%41&y");
  EXPECT_EQ(parts->scheme, "velocare");
  EXPECT_EQ(parts->host, "homeview");
  EXPECT_EQ(parts->localPath, "/a%20b");
  EXPECT_EQ(parts->query, "?x=%41&y");

  const auto bare = URLManager::SplitURI("velocare://garage?");
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->query, "") << "an empty query is no query";
  EXPECT_EQ(bare->localPath, "");

  // Without "//" there is no host, and all that follows the colon is the path, with no slash in
  // front. OpenURL ignores such a link, as the "velocare:garage" row further down shows.
  const auto noHost = URLManager::SplitURI("velocare:garage");
  ASSERT_TRUE(noHost);
  EXPECT_EQ(noHost->host, "");
  EXPECT_EQ(noHost->localPath, "garage");

  // In order: no text, no scheme, a space in the scheme, a space in the host, and an empty scheme.
  for (const char* bad : {"", "garage", "velo care://garage", "velocare://gar age", "://garage"}) {
    EXPECT_FALSE(URLManager::SplitURI(bad)) << bad;
  }
}

// Right after "scheme:" (where the URI library would trip over it) and anywhere else, a
// character outside the URI set makes the text no link; its escaped form stays one. So does an
// empty path followed by a query, a fragment or a bracket.
TEST(URLManagerSplit, RefusesACharacterOutsideTheUriSetWhereverItStands) {
  // The NUL is built with the count constructor, because a plain literal would end at it and leave
  // an empty string. "\xc3\xa9" is a single character of two UTF-8 bytes.
  const std::vector<std::string> outside = {
      " x", std::string(1, '\0') + "x", "\x01", "\x7f", "\xc3\xa9", "{", "}", "\\", "\"", "<",
      "^", "`", "|"};
  for (const std::string& after : outside) {
    // Puts each character in three places: right after the scheme, at the start of the host and
    // inside a query value.
    for (const std::string& link : std::vector<std::string>{
             "velocare:" + after, "velocare://" + after, "velocare://garage?id=" + after}) {
      // PrintToString escapes control bytes, so a failure message stays readable.
      EXPECT_FALSE(URLManager::SplitURI(link)) << testing::PrintToString(link);
    }
  }
  // An empty path followed by more (the URI library trips over these too).
  for (const char* link : {"velocare:?", "velocare:#", "velocare:[", "ve:#"}) {
    EXPECT_FALSE(URLManager::SplitURI(link)) << link;
  }
  // The same kinds of character, a space and a brace, are accepted when escaped, and they stay
  // escaped in the path.
  const auto escaped = URLManager::SplitURI("velocare:%20x%7B");
  ASSERT_TRUE(escaped);
  EXPECT_EQ(escaped->localPath, "%20x%7B");
}

// Each link as the platform hands it over: what the engine bridge is asked, what the stack then
// holds, the top bar's title, and whether the link was ignored (one warning).
TEST_F(URLManagerTest, OpensEachKindOfLinkAndIgnoresTheRest) {
  // ignored comes last and defaults to false, so rows for links that open can leave it out.
  struct Case {
    std::string link;
    std::vector<std::string> requests;
    std::vector<std::string> stack;
    std::string title;  // the top bar's base title ("" = left alone)
    bool ignored = false;
  };
  const std::string loading = NavigationCommander::kLoadingUnityOverlayViewClassName;
  // For upgrade and dealership links the loading view takes the item's first slot and the second
  // is "-". For a scene link with an overlay the named overlay is first and the loading view
  // second. The dealership id is -1 when absent and 0 when it isn't a number. "Customize/engine?"
  // is still an upgrade link, because an empty query counts as none. The overlong row passes the
  // limit because its value alone is kMaxLinkBytes long.
  const std::vector<Case> cases = {
      {"fbvelocare://upgrades", {}, {}, "", true},
      {"FBVeloCare://garage?overlay=LinkOverlay", {}, {}, "", true},
      {"velocare://upgrades",
       {"load:2 upgrades(,upgrades)"},
       {"2:" + loading + "/-/0"},
       "UPGRADES"},
      {"velocare://Customize/engine?",
       {"load:2 upgrades(/engine,customize)"},
       {"2:" + loading + "/-/0"},
       "CUSTOMIZE"},
      // With a query an upgrade host is no upgrade link, and names no screen or scene.
      {"velocare://upgrades?tab=1", {}, {}, "", true},
      {"velocare://dealership",
       {"load:2 dealership(,-1)"},
       {"2:" + loading + "/-/0"},
       "DEALERSHIP"},
      {"velocare://dealership/cars?id=42",
       {"load:2 dealership(/cars,42)"},
       {"2:" + loading + "/-/0"},
       "DEALERSHIP"},
      {"velocare://dealership?id=seven",
       {"load:2 dealership(,0)"},
       {"2:" + loading + "/-/0"},
       "DEALERSHIP"},
      {"velocare://dealership?other=1",
       {"load:2 dealership(,-1)"},
       {"2:" + loading + "/-/0"},
       "DEALERSHIP"},
      {"velocare://LinkScreen?a=1", {}, {"LinkScreen"}, ""},
      {"velocare://PlainScreen?a=1", {}, {}, "", true},
      {"velocare://JUVBaseNavigationController", {}, {}, "", true},
      {"velocare://garage", {"load:2"}, {"2:-/-/1"}, ""},
      {"velocare://showroom?showTopBar=false", {"load:7"}, {"7:-/-/0"}, ""},
      {"velocare://garage?overlay=LinkOverlay&showTopBar=0",
       {"load:2"},
       {"2:LinkOverlay/" + loading + "/0"},
       ""},
      {"velocare://garage?overlay=HomeView", {"load:2"}, {"2:HomeView/" + loading + "/1"}, ""},
      {"velocare://garage?overlay=PlainOverlay", {}, {}, "", true},
      {"velocare://garage?overlay=NoSuchView", {}, {}, "", true},
      {"velocare://garage?overlay=ScreenAsOverlay", {}, {}, "", true},
      {"velocare://garage?overlay=ViewAsOverlay", {}, {}, "", true},
      // Names and values stay data: a parameter cannot name another class.
      {"velocare://garage?overlay=LinkOverlay&overlay=PlainOverlay",
       {"load:2"},
       {"2:LinkOverlay/" + loading + "/1"},
       ""},
      {"velocare://nowhere", {}, {}, "", true},
      {"velocare:garage", {}, {}, "", true},
      {"velocare://?overlay=LinkOverlay", {}, {}, "", true},
      {"velocare://gar age", {}, {}, "", true},
      {"velocare://garage?x=" + std::string(URLManager::kMaxLinkBytes, 'a'), {}, {}, "", true},
      // Only the reserved scheme is refused by its scheme.
      {"other://garage", {"load:2"}, {"2:-/-/1"}, ""},
  };
  for (const Case& c : cases) {
    // Cut to 80 characters, so the overlong link doesn't flood the failure output.
    SCOPED_TRACE(c.link.substr(0, 80));
    // Stack, bridge record and title all outlive a round. Without these resets an ignored link
    // would be compared with what the link before it left behind.
    nav().ResetStacks();
    bridge.seen.clear();
    bar->BaseTitle.clear();
    // Created after the resets and once per round, so it counts warnings from this link alone.
    testsupport::LogCapture log;
    URLManager::OpenURL(c.link);
    EXPECT_EQ(bridge.seen, c.requests);
    EXPECT_EQ(Stack(), c.stack);
    EXPECT_EQ(bar->BaseTitle, c.title);
    // A title also has to come with the bar's title state; the right text under another state
    // would not be enough.
    if (!c.title.empty()) {
      EXPECT_TRUE(std::dynamic_pointer_cast<NavBarTitleState>(bar->BaseState));
    }
    EXPECT_EQ(Ignored(log), c.ignored ? 1 : 0);
    engine->RunFrame();
  }
}

// An upgrade link has a separate loading title, while a dealership link shows its ordinary title
// on the loading view. Here the two texts differ in wording from the bar titles or in case, so a
// mix-up would be seen.
TEST_F(URLManagerTest, AConfiguredLinkShowsTheLoadingOverlayWithItsTitle) {
  URLManager::OpenURL("velocare://upgrades/brakes");
  // Asks for the ordinary overlay, because a link with a configuration puts the loading view in
  // that slot.
  JUVBaseOverlayView* overlay = TopOverlay(false);
  auto* loadingView = dynamic_cast<LoadingUnityOverlayView*>(overlay);
  ASSERT_NE(loadingView, nullptr);
  EXPECT_EQ(loadingView->ScreenName(), "Loading upgrades");
  EXPECT_FALSE(AppDelegateUI::Current().ShouldDisplayNavigationBar());

  nav().ResetStacks();
  URLManager::OpenURL("velocare://dealership?id=3");
  loadingView = dynamic_cast<LoadingUnityOverlayView*>(TopOverlay(false));
  ASSERT_NE(loadingView, nullptr);
  EXPECT_EQ(loadingView->ScreenName(), "Dealership");
}

TEST_F(URLManagerTest, AScreenLinkHandsTheScreenItsParametersAsText) {
  // The first "?" starts the query and the second becomes part of the name "?tab", from which the
  // parser removes it. "flag" has no "=" and is dropped, and "%41" is passed on without being
  // decoded.
  URLManager::OpenURL("velocare://linkscreen??tab=2&name=%41&flag");
  ASSERT_EQ(Stack(), std::vector<std::string>{"LinkScreen"}) << "opened under its registered name";
  auto* screen = dynamic_cast<LinkScreen*>(nav().MainStack()->LastItem()->Controller.Get());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->received, (json{{"tab", "2"}, {"name", "%41"}}));
}

TEST_F(URLManagerTest, ASceneLinkInitialisesItsOverlayAndHandsItEveryParameter) {
  // The overlay is named in lower case and still found. It receives the whole query, including the
  // overlay and reset parameters that steer the link itself, with each value as typed.
  URLManager::OpenURL("velocare://garage?overlay=linkoverlay&reset=true&car=%31");
  auto* overlay = dynamic_cast<LinkOverlay*>(TopOverlay(false));
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->initialized);
  EXPECT_EQ(overlay->received,
            (json{{"overlay", "linkoverlay"}, {"reset", "true"}, {"car", "%31"}}));
  // With a named overlay the loading view sits in the second slot, and its title is empty because
  // no configuration supplies one.
  auto* loadingView = dynamic_cast<LoadingUnityOverlayView*>(TopOverlay(true));
  ASSERT_NE(loadingView, nullptr);
  EXPECT_EQ(loadingView->ScreenName(), "");
}

TEST_F(URLManagerTest, TheResetParameterDecidesWhetherTheSceneShownNowIsReset) {
  struct Case {
    const char* link;
    std::vector<std::string> requests;
  };
  // A reset is the default, and both "false" and "0" turn it off. The last row asks for a scene
  // that isn't shown, which is loaded even with reset=false, since the parameter matters just for
  // the scene on display.
  const std::vector<Case> cases = {
      {"velocare://garage", {"reset:2"}},
      {"velocare://garage?reset=1", {"reset:2"}},
      {"velocare://garage?reset=false", {}},
      {"velocare://garage?reset=0&showTopBar=yes", {}},
      {"velocare://worldmap?reset=false", {"load:5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    nav().ResetStacks();
    // Makes the garage count as already shown. Without this the same link asks for a load, as in
    // the table of all link kinds.
    nav().CurrentLoadedScene = UnityScenes::kGarage;
    bridge.seen.clear();
    URLManager::OpenURL(c.link);
    EXPECT_EQ(bridge.seen, c.requests);
  }
}

TEST_F(URLManagerTest, TheSettingAddsLinkTargetsButNeverUnregisteredOnes) {
  // The starting point: the screen is registered but not marked, so nothing opens until the
  // setting names it.
  URLManager::OpenURL("velocare://PlainScreen");
  EXPECT_TRUE(Stack().empty());
  // Names may be separated by commas, spaces or both, and their case doesn't matter. "NoSuchView"
  // is listed on purpose: being named in the setting doesn't help a class that has no row in the
  // registry.
  Settings::Set(URLManager::kLinkTargetsSetting, "Elsewhere, plainscreen  PlainOverlay,NoSuchView");
  EXPECT_TRUE(URLManager::IsLinkTarget("PLAINSCREEN"));
  EXPECT_FALSE(URLManager::IsLinkTarget("NoSuchView"));
  URLManager::OpenURL("velocare://PlainScreen");
  EXPECT_EQ(Stack(), std::vector<std::string>{"PlainScreen"});
  nav().ResetStacks();
  URLManager::OpenURL("velocare://garage?overlay=PlainOverlay");
  EXPECT_EQ(Stack(), std::vector<std::string>{"2:PlainOverlay/LoadingUnityOverlayView/1"});
  // Settings outlast the case, and the table above expects "PlainScreen" to be ignored. The checks
  // before this line are all non-fatal, so it is reached even when one of them fails.
  Settings::Unset(URLManager::kLinkTargetsSetting);
}

TEST_F(URLManagerTest, AnOverlayClassThatMakesNoOverlayLeavesNoViewBehind) {
  // The class is registered and marked, so the refusal comes from what its prefab holds. The
  // object built from it must be gone as well, and a frame is run before looking for it.
  URLManager::OpenURL("velocare://garage?overlay=ViewAsOverlay");
  engine->RunFrame();
  EXPECT_EQ(GameObject::Find("VIEWASOVERLAY"), nullptr);
  EXPECT_TRUE(Stack().empty());
}

TEST_F(URLManagerTest, TheReservedSchemesLinkIsNotQuotedInTheLog) {
  testsupport::LogCapture log;
  URLManager::OpenURL("fbvelocare://authorize?access_token=secret-token");
  // Fatal, so the search below isn't satisfied by a log in which the link was never reported at
  // all.
  ASSERT_EQ(Ignored(log), 1);
  for (const std::string& line : log.breadcrumbs())
    EXPECT_EQ(line.find("secret"), std::string::npos) << line;
}

// The other cases call URLManager directly. This one goes through the delegate and therefore needs
// InstallDeepLinks first; the bridge has to see the same load as for a direct showroom link.
TEST_F(URLManagerTest, InstalledLinksReachTheScreenStackThroughTheApplicationDelegate) {
  InstallDeepLinks();
  EXPECT_TRUE(AppDelegate::APP_DELEGATE().OpenURL("velocare://showroom"));
  EXPECT_EQ(bridge.seen, std::vector<std::string>{"load:7"});
}

}  // namespace
