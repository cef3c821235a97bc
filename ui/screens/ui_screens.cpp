#include "ui/screens/ui_screens.h"

#include "engine/resources.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_root.h"
#include "ui/navbar/navigation_bar_prefab.h"
#include "ui/navigation_commander.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/unity_pass_through_view.h"
#include "ui/view/currency_confirmation_view.h"
#include "ui/view/reward_earned_view.h"

void AddOverlayGroups(GameObject& root) {
  for (const char* name : {JUVBaseOverlayView::kAnimatedGroupName, JUVBaseOverlayView::kExtremeAnimatedGroupName}) {
    GameObject* group = GameObject::Create(name);
    group->transform()->SetParent(root.transform(), false);
  }
}

void RegisterUserInterfaceScreens() {
  static bool done = false;
  if (done) return;
  done = true;
  // The UI tree the screen stack makes when the scene has none: the root, its camera and the
  // menu root the screens hang under.
  Resources::RegisterPrefab(NavigationCommander::kUIRootPrefabPath, [](GameObject& root) {
    root.AddComponent<UIRoot>();
    GameObject* camera = GameObject::Create(NavigationCommander::kCameraChildName);
    camera->transform()->SetParent(root.transform(), false);
    camera->AddComponent<UICamera>();
    GameObject::Create(NavigationCommander::kMenuRootChildName)->transform()->SetParent(root.transform(), false);
  });
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  registry.AddRow(AppDelegateUI::kNavigationControllerClassName, "Navigation/JUVBaseNavigationController",
                  [](GameObject& root) {
                    root.AddComponent<JUVBaseNavigationController>();
                    GameObject* bar = GameObject::Create("NavigationBar");
                    bar->transform()->SetParent(root.transform(), false);
                    BuildNavigationBarPrefab(*bar);
                  });
  // The home screen may be opened by a deep link (as a garage link's overlay).
  registry.AddRow(
      NavigationCommander::kHomeViewClassName, "Home/HomeView",
      [](GameObject& root) {
        root.AddComponent<JUVBaseOverlayView>();
        AddOverlayGroups(root);
      },
      ScreenRegistry::LinkTarget::kYes);
  // The overlay the scene's touch control pushes over the 3D car.
  RegisterUnityPassThroughView();
  // The amount-and-currency body of the confirmation alerts.
  RegisterCurrencyConfirmationView();
  // The body of the currency reward popups (videos, offer wall, invitations).
  RegisterRewardEarnedView();
}
