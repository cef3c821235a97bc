/*
 * Runs the screen side of boot and looks after the single overlay slot. CreateUserInterface fills
 * the handles, ShowFirstScene subscribes and asks for the boot scene, and the scene-loaded
 * notification leads to UnityCallBackSuccess, which opens the first screen. Both ways of adding an
 * overlay empty the slot before the new view is stored.
 */
#include "ui/screens/app_delegate_ui.h"

#include "foundation/juv_log.h"
#include "ui/navigation_commander.h"
#include "ui/screens/juv_base_overlay_view.h"
#include "ui/screens/screen_queries.h"
#include "ui/screens/unity_scene_bridge.h"

namespace {
// Returns a reference so that installing and uninstalling write the same pointer; the
// function-local static is ready on first use, whatever order other statics start in.
AppDelegateUI*& Installed() {
  static AppDelegateUI* installed = nullptr;
  return installed;
}
}  // namespace

AppDelegateUI::~AppDelegateUI() {
  // A delegate that has since been replaced must not uninstall its successor, hence the
  // comparison.
  if (Installed() == this) Installed() = nullptr;
}

AppDelegateUI& AppDelegateUI::Current() {
  static AppDelegateUI fallback;
  AppDelegateUI* installed = Installed();
  // State set on the fallback is not carried over to a delegate installed later.
  return installed ? *installed : fallback;
}

void AppDelegateUI::InstallAsCurrent() { Installed() = this; }

void AppDelegateUI::DismissBanners() {
  // Counts the request even when no dismiss function is set.
  ++bannerDismissals;
  if (auto& dismiss = ScreenQueries::Get().DequeueAndDismissAllBanners) dismiss();
}

void AppDelegateUI::AddUnityOverlay(UIView* view) {
  DismissBanners();
  AddUnityOverlay(view, true);
}

void AppDelegateUI::AddUnityOverlay(UIView* view, bool flag) {
  // Passing the view that already fills the slot takes it through the full removal before it is
  // stored again.
  RemoveUnityOverlay(flag);
  set_OverlayView(view);
}

void AppDelegateUI::RemoveUnityOverlay(bool /*flag*/) {
  UIView* overlay = get_OverlayView();
  if (!overlay) return;
  // Overlays of other view types skip these two calls. The slot is cleared last, so
  // get_OverlayView still answers this view during its own teardown.
  if (auto* screen = dynamic_cast<JUVBaseOverlayView*>(overlay)) {
    screen->CleanUp();
    screen->ViewWillDisappear(false);
  }
  overlay->RemoveFromSuperView(false);
  set_OverlayView(nullptr);
}

void AppDelegateUI::DisplayUnityController() { DismissBanners(); }
void AppDelegateUI::DisplayNavigationController() { DismissBanners(); }
void AppDelegateUI::DisplayNavigationControllerWithViewControllers(
    const std::vector<JUVBaseController*>& /*controllers*/) {
  DismissBanners();
}

void AppDelegateUI::SetShouldDisplayNavigationBar(bool show) {
  if (NavigationBarBase* bar = NavigationBar.Get()) bar->gameObject()->SetActive(show);
  // Kept even when there is no bar, so ShouldDisplayNavigationBar answers the last request.
  shouldDisplayNavigationBar_ = show;
}

bool AppDelegateUI::CreateUserInterface() {
  NavigationCommander& commander = NavigationCommander::SharedInstance();
  auto* navigation =
      commander.UIViewControllerFromClassName<JUVBaseNavigationController>(kNavigationControllerClassName);
  // A missing navigation controller is logged but does not fail boot; the result depends on the
  // scene controller alone.
  if (!navigation) {
    JUVLog::Error(std::string("AppDelegateDelegate: the navigation controller \"") +
                  kNavigationControllerClassName + "\" could not be made");
  } else {
    NavigationController = ObjectMap::HandleOf(navigation);
    navigation->NavigationBarHidden = true;
    const auto bars = navigation->gameObject()->GetComponentsInChildren<NavigationBarBase>(true);
    if (NavigationBarBase* bar = bars.empty() ? nullptr : bars.front()) {
      NavigationBar = ObjectMap::HandleOf(bar);
      bar->GetUIComponents();
      bar->Initialize();
      bar->gameObject()->SetActive(false);
    }
  }
  GameObject* holder = GameObject::Create(kSceneControllerName);
  sceneController = ObjectMap::HandleOf(holder->AddComponent<JUVBaseController>());
  return static_cast<bool>(sceneController);
}

void AppDelegateUI::ShowFirstScene() {
  // Subscribe before asking for the scene, so that a load finishing at once is still heard.
  NSNotificationCenter::DefaultCenter().AddObserver<&AppDelegateUI::UnityCallBackSuccess>(
      this, UnitySceneBridge::kUnitySceneLoadedNotification);
  NavigationCommander::SharedInstance().LoadUnityControllerWithScene(UnityScenes::kBoot, false);
}

void AppDelegateUI::UnityCallBackSuccess() {
  // Unsubscribing first keeps later scene loads from opening the first screen again.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this, UnitySceneBridge::kUnitySceneLoadedNotification);
  const auto& ipod4 = ScreenQueries::Get().IsDeviceTypeiPod4;
  // With no device query set, the device counts as supported.
  const bool unsupported = ipod4 && ipod4();
  NavigationCommander::SharedInstance().LoadControllerWithClassName(
      unsupported ? kNotSupportedControllerClassName : kLoadingControllerClassName, false);
}
