// NavigationCommander: opening screens (load, push and pop-to, by class name and by scene).
#include "ui/navigation_commander.h"

#include "foundation/error_platform.h"
#include "foundation/juv_log.h"
#include "ui/screens/app_delegate_ui.h"

namespace {

void Breadcrumb(const char* action, const std::string& name) {
  ErrorPlatform::SharedInstance().AddBreadCrumb(std::string("NavigationCommander.") + action + ": " + name);
}

// A null overlay gives an empty name, so the breadcrumb is still written for scenes opened without
// one.
std::string OverlayName(const JUVBaseOverlayView* overlay) { return overlay ? overlay->ScreenClassName : ""; }

void LogMiss(const char* operation, const std::string& name) {
  JUVLog::Error(std::string("NavigationCommander.") + operation + ": no controller could be made for \"" +
                name + "\"; nothing changed");
}

}  // namespace

// Appends an item with a controller but no overlays and scene kNone. The list is created on first
// use, which is why other methods test the stack pointer before Count().
void NavigationCommander::InsertClassName(const std::string& name, UIViewController* controller,
                                          bool showNavBar, StackKind stack) {
  auto& list = stack == kMainStack ? mainStack_ : modalStack_;
  if (!list) list = std::make_unique<NavigationItemList>();
  list->Add(NavigationItem(name, controller, nullptr, nullptr, UnityScenes::kNone, showNavBar));
}

// The counterpart for scenes: the class name is empty and the controller null, so a search by
// class name passes over these items.
void NavigationCommander::InsertSceneName(UnityScene scene, JUVBaseOverlayView* overlay,
                                          JUVBaseOverlayView* loadingOverlay, bool showNavBar,
                                          StackKind stack) {
  auto& list = stack == kMainStack ? mainStack_ : modalStack_;
  if (!list) list = std::make_unique<NavigationItemList>();
  list->Add(NavigationItem("", nullptr, overlay, loadingOverlay, scene, showNavBar));
}

// Runs the hook without removing anything, so callers must call it before they clear or dismiss
// the modal stack. InsertClassName adds items without an overlay, so the hook reaches only those
// that were given one later.
void NavigationCommander::PopHooksOfModalItemsWithOverlay() {
  if (!modalStack_) return;
  for (const NavigationItem& item : modalStack_->items()) {
    if (!item.ClassName.empty()) {
      if (JUVBaseOverlayView* overlay = item.OverlayView.Get()) overlay->ViewWillPerformPop();
    }
  }
}

// Returns whether a load or reset was started, which the callers use to choose between the loading
// overlay and the final one. With scene A current, asking for A without reset returns false, and
// asking for B returns true whatever reset says.
bool NavigationCommander::RequestScene(UnityScene scene, bool reset, const ISceneLoadConfig* config) {
  if (scene != CurrentLoadedScene) {
    // Set before the bridge is called, so code that runs during the load already reads the new
    // scene.
    CurrentLoadedScene = scene;
    UnitySceneBridge::Get().LoadUnityScene(scene, config);
    return true;
  }
  if (reset) {
    UnitySceneBridge::Get().ResetUnityScene(scene, config);
    return true;
  }
  return false;
}

// ---- Controller screens --------------------------------------------------------------------------

void NavigationCommander::LoadControllerWithClassName(const std::string& name) {
  LoadControllerWithClassNameAction(name, nullptr, true, true, true);
}
void NavigationCommander::LoadControllerWithClassName(const std::string& name, bool showNavBar) {
  LoadControllerWithClassNameAction(name, nullptr, showNavBar, true, true);
}
void NavigationCommander::LoadControllerWithClassName(const std::string& name, const NavigationData& data) {
  LoadControllerWithClassNameAction(name, data, true, true, true);
}
void NavigationCommander::LoadControllerWithClassName(const std::string& name, const NavigationData& data,
                                                      bool showNavBar) {
  LoadControllerWithClassNameAction(name, data, showNavBar, true, true);
}
void NavigationCommander::LoadControllerWithClassName(const std::string& name, const NavigationData& data,
                                                      bool showNavBar, bool popStyle) {
  // The flag is inverted here: popStyle true becomes pushStyle false.
  LoadControllerWithClassNameAction(name, data, showNavBar, !popStyle, true);
}

// Replaces the current screen instead of stacking on it. A modal controller takes over the modal
// stack and leaves the main one alone; another controller takes over the main stack and dismisses
// open modals. pushStyle picks the transition hook, and hideOverlay matters only on the modal
// path.
void NavigationCommander::LoadControllerWithClassNameAction(const std::string& name,
                                                            const NavigationData& data, bool showNavBar,
                                                            bool pushStyle, bool hideOverlay) {
  Breadcrumb("LoadController", name);
  // Loading the modal that is already on top creates nothing: it passes on new data, if there is
  // some, and stops. The names must match exactly, including letter case.
  if (modalStack_ && modalStack_->Count() > 0 && modalStack_->LastItem()->ClassName == name) {
    if (!data.IsEmpty()) {
      if (auto* up = dynamic_cast<JUVBaseController*>(modalStack_->LastItem()->Controller.Get())) {
        up->LoadWithData(data);
      }
    }
    return;
  }
  // Built before the stacks or the display are touched, so a failure can return with navigation
  // unchanged.
  auto* controller = UIViewControllerFromClassName<JUVBaseController>(name);
  if (!controller) return LogMiss("LoadControllerWithClassName", name);
  controller->Initialize();
  controller->LoadWithData(data);
  AppDelegateUI& app = AppDelegateUI::Current();

  // Asked only after Initialize and LoadWithData, so the answer may depend on either.
  if (controller->TransitionType() == kTransitionModal) {
    if (UIViewController* current = CurrentModalController()) {
      if (pushStyle) {
        if (auto* modal = dynamic_cast<JUVBaseModalController*>(current)) {
          modal->ViewWillDisappear(false);
          // The qualified call bypasses virtual dispatch and runs the JUVBaseController version
          // even if the modal class overrides PerformPop. The pop-style branches below do the
          // same.
          modal->JUVBaseController::PerformPop();
        }
      }
      if (UINavigationController* navigation = ModalNavigationController()) {
        // Reuses the open modal window by making the new controller the only one in its
        // navigation.
        navigation->SetViewControllers({controller}, false);
      }
      controller->ViewDidLoad();
      if (pushStyle) {
        controller->PerformPush();
      } else {
        controller->JUVBaseController::PerformPop();
      }
    } else {
      // With no modal open, the controller is wrapped in a navigation controller on a holder
      // object below the menu root. ModalNavigationController casts the window's root to that
      // type, so later loads and pushes depend on the wrapper.
      GameObject* holder = GameObject::Create(kModalHolderName);
      holder->SetLayer(kModalHolderLayer);
      holder->transform()->SetParent(GetMenuRoot(), false);
      holder->transform()->localPosition = Vector3::zero();
      holder->transform()->localScale = Vector3::one();
      auto* navigation = holder->AddComponent<UINavigationController>();
      navigation->InitiWithRootViewController(controller);
      navigation->NavigationBarHidden = true;
      DisplayModalViewController(navigation);
      controller->ViewDidLoad();
    }
    IsSceneShowing = false;
    // The old modal items go before the new one is inserted, so a load leaves exactly one item on
    // the modal stack.
    if (modalStack_) {
      PopHooksOfModalItemsWithOverlay();
      modalStack_->Clear(true);
    }
    if (hideOverlay) {
      // The overlay is deactivated rather than removed, and mainStack_ keeps its items, so the
      // screen under the modal stays in place.
      if (JUVBaseOverlayView* overlay = CurrentOverlayView()) overlay->gameObject()->SetActive(false);
    }
    // Modal items from a load are stored with the bar flag true; showNavBar affects only the main
    // path.
    InsertClassName(name, controller, true, kModalStackKind);
    return;
  }

  // The scene overlay has to leave before the controller is displayed, or it would stay on top of
  // a non-scene screen.
  app.RemoveUnityOverlay();
  IsSceneShowing = false;
  app.DisplayNavigationControllerWithViewControllers({controller});
  app.SetShouldDisplayNavigationBar(showNavBar);
  if (pushStyle) {
    controller->PerformPush();
  } else {
    controller->JUVBaseController::PerformPop();
  }
  // Scene items get their pop hook while their overlays can still be reached, then the list is
  // emptied. InsertClassName must follow, or the new item would be cleared as well.
  if (mainStack_) {
    for (const NavigationItem& item : mainStack_->items()) {
      if (item.IsSceneItem()) {
        if (JUVBaseOverlayView* overlay = item.OverlayView.Get()) overlay->ViewWillPerformPop();
      }
    }
    mainStack_->Clear(true);
  }
  InsertClassName(name, controller, showNavBar, kMainStack);
  // Modals are dismissed last, when the new main screen is already displayed and recorded.
  if (modalStack_ && modalStack_->Count() > 0) {
    PopHooksOfModalItemsWithOverlay();
    PerformDismissInBackground();
  }
}

void NavigationCommander::PushControllerWithClassName(const std::string& name, const NavigationData& data,
                                                      bool showNavBar) {
  PushControllerWithClassNameAction(name, data, showNavBar);
}

// Adds a screen on top and keeps the items below. The target is the modal stack while a live modal
// controller exists, otherwise the main stack; the controller's own transition type is not
// consulted.
void NavigationCommander::PushControllerWithClassNameAction(const std::string& name,
                                                            const NavigationData& data, bool showNavBar) {
  Breadcrumb("PushController", name);
  auto* controller = UIViewControllerFromClassName<JUVBaseController>(name);
  if (!controller) return LogMiss("PushControllerWithClassName", name);
  controller->Initialize();
  controller->LoadWithData(data);
  AppDelegateUI& app = AppDelegateUI::Current();
  if (CurrentModalController()) {
    // A scene is covering the modal, so its overlay is removed and the modal window brought back
    // before the push.
    if (IsSceneShowing) {
      app.RemoveUnityOverlay();
      ShowModalViewController();
    }
    // Must run before InsertClassName, while LastItem is still the outgoing screen. That screen is
    // only deactivated and keeps its place in the stack.
    if (UIViewController* top = modalStack_->LastItem()->Controller.Get()) top->gameObject()->SetActive(false);
    if (UINavigationController* navigation = ModalNavigationController()) {
      navigation->PushViewController(controller, false);
    }
    InsertClassName(name, controller, false, kModalStackKind);
  } else {
    if (IsSceneShowing) app.RemoveUnityOverlay();
    JUVBaseNavigationController* navigation = app.NavigationController.Get();
    // The navigation is empty after a scene load, which calls SetViewControllers with no
    // controllers. In that case the new controller is displayed as the only one instead of being
    // pushed.
    if (navigation && navigation->ViewControllerCount() > 0) {
      navigation->PushViewController(controller, false);
      app.DisplayNavigationController();
    } else {
      app.DisplayNavigationControllerWithViewControllers({controller});
    }
    app.SetShouldDisplayNavigationBar(showNavBar);
    InsertClassName(name, controller, showNavBar, kMainStack);
  }
  controller->ViewDidLoad();
  controller->PerformPush();
  // Cleared at the end because both branches above read it to decide whether a scene overlay must
  // be removed.
  IsSceneShowing = false;
}

void NavigationCommander::PopToControllerWithClassName(const std::string& name, const NavigationData& data,
                                                       bool showNavBar) {
  PopToControllerWithClassNameAction(name, data, showNavBar);
}

// Cuts out the items between the target and the top, then lets PerformPop do the visible step.
// With [A, B, C, D] and target B, C gets its pop call, the stack becomes [A, B, D], and PerformPop
// runs with D directly above B.
void NavigationCommander::PopToControllerWithClassNameAction(const std::string& name,
                                                             const NavigationData& data, bool showNavBar) {
  Breadcrumb("PopToController", name);
  const StackKind kind = CurrentModalController() ? kModalStackKind : kMainStack;
  NavigationItemList* stack = kind == kModalStackKind ? modalStack_.get() : mainStack_.get();
  int found = -1;
  if (stack) {
    // Searches from the bottom, so the lowest match wins: in [A, B, A] a pop to A finds index 0.
    for (int i = 0; i < stack->Count(); ++i) {
      if ((*stack)[i].ClassName == name) {
        found = i;
        break;
      }
    }
  }
  // A name that is not in the stack is loaded instead; popStyle false makes that a push-style
  // transition.
  if (found < 0) return LoadControllerWithClassName(name, data, showNavBar, false);
  (*stack)[found].ShouldDisplayNavigationBar = showNavBar;
  const int top = stack->Count() - 1;
  if (found == top) return;
  // Stops short of the top item, which is left to PerformPop.
  for (int i = found + 1; i < top; ++i) CallPerformPopWithNavigationItem((*stack)[i], kind);
  // Copies up to and including the target, hence the + 1, and then keeps the old top above it.
  std::vector<NavigationItem> rebuilt(stack->items().begin(), stack->items().begin() + found + 1);
  rebuilt.push_back((*stack)[top]);
  stack->ReplaceWithRange(std::move(rebuilt));
  PerformPop();
}

// ---- Scene screens -------------------------------------------------------------------------------

void NavigationCommander::LoadUnityControllerWithScene(UnityScene scene, bool showNavBar,
                                                       JUVBaseOverlayView* overlay,
                                                       JUVBaseOverlayView* loadingOverlay, bool resetSame,
                                                       bool pushStyle) {
  // Passed through the member because the action method has no reset parameter and reads
  // ResetCurrentSceneOnLoad when it requests the scene.
  ResetCurrentSceneOnLoad = resetSame;
  LoadUnityControllerWithSceneAction(scene, showNavBar, overlay, loadingOverlay, pushStyle, nullptr);
}

void NavigationCommander::LoadUnityControllerWithSceneLoadConfig(const ISceneLoadConfig* config,
                                                                 bool showNavBar, JUVBaseOverlayView* overlay,
                                                                 JUVBaseOverlayView* loadingOverlay,
                                                                 bool resetSame, bool pushStyle) {
  ResetCurrentSceneOnLoad = resetSame;
  // Without a config the scene is kNone, and the request continues with that value.
  const UnityScene scene = config ? config->UnitySceneInst() : UnityScenes::kNone;
  LoadUnityControllerWithSceneAction(scene, showNavBar, overlay, loadingOverlay, pushStyle, config);
}

// Makes a scene the only main-stack item. It displays the scene side first, requests the scene,
// shows one of the two overlays, then retires the old items and dismisses open modals. Both
// overlays are recorded in the new item even though at most one is shown here.
void NavigationCommander::LoadUnityControllerWithSceneAction(UnityScene scene, bool showNavBar,
                                                             JUVBaseOverlayView* overlay,
                                                             JUVBaseOverlayView* loadingOverlay,
                                                             bool pushStyle, const ISceneLoadConfig* config) {
  Breadcrumb("LoadUnityController", OverlayName(overlay));
  AppDelegateUI& app = AppDelegateUI::Current();
  app.RemoveUnityOverlay();
  IsSceneShowing = true;
  app.DisplayUnityController();
  if (JUVBaseNavigationController* navigation = app.NavigationController.Get()) {
    // Empties the controller navigation so that no earlier controller remains under the scene; the
    // next controller push then starts it afresh.
    navigation->SetViewControllers({}, false);
  }
  const bool requested = RequestScene(scene, ResetCurrentSceneOnLoad, config);
  // The loading overlay appears only if a load or reset really started. Otherwise the scene is
  // already running, so the final overlay is shown at once with the requested bar setting.
  if (loadingOverlay && requested) {
    loadingOverlay->Show();
    app.SetShouldDisplayNavigationBar(false);
    app.AddUnityOverlay(loadingOverlay);
    pushStyle ? loadingOverlay->PerformPush() : loadingOverlay->PerformPop();
  } else if (overlay) {
    overlay->Show();
    app.SetShouldDisplayNavigationBar(showNavBar);
    app.AddUnityOverlay(overlay);
    pushStyle ? overlay->PerformPush() : overlay->PerformPop();
    overlay->ViewDidLoad();
  }
  if (mainStack_) {
    // The hooks run over the whole list before items are removed, while the overlays can still be
    // reached.
    for (const NavigationItem& item : mainStack_->items()) {
      if (item.IsSceneItem()) {
        if (JUVBaseOverlayView* old = item.OverlayView.Get()) old->ViewWillPerformPop();
      }
    }
    while (mainStack_->Count() > 0) {
      const NavigationItem& top = *mainStack_->LastItem();
      // An old item may hold the very overlay being shown again. It is then removed with destroy
      // false, so the overlay survives for the new item. With a null overlay, destroy is false for
      // all items.
      const bool destroy = overlay && top.OverlayView.Get() != overlay;
      mainStack_->RemoveItem(mainStack_->Count() - 1, destroy);
    }
  }
  InsertSceneName(scene, overlay, loadingOverlay, showNavBar, kMainStack);
  if (modalStack_ && modalStack_->Count() > 0) {
    PopHooksOfModalItemsWithOverlay();
    PerformDismissInBackground();
  }
}

// Places a scene above the existing main items, without emptying the stack or dismissing modals.
// The new item goes to the main stack even while a modal is open.
void NavigationCommander::PushUnityControllerWithSceneAction(UnityScene scene, bool showNavBar,
                                                             JUVBaseOverlayView* overlay,
                                                             JUVBaseOverlayView* loadingOverlay,
                                                             bool resetSame, const ISceneLoadConfig* config) {
  Breadcrumb("PushUnityController", OverlayName(overlay));
  AppDelegateUI& app = AppDelegateUI::Current();
  IsSceneShowing = true;
  app.DisplayUnityController();
  // A running scene is reset only when there is a loading overlay to cover it. Without one, the
  // request returns false for the same scene and the new overlay goes straight onto it.
  const bool requested = RequestScene(scene, resetSame && loadingOverlay, config);
  if (loadingOverlay && requested) {
    loadingOverlay->Show();
    app.SetShouldDisplayNavigationBar(false);
    app.AddUnityOverlay(loadingOverlay);
    loadingOverlay->PerformPush();
  } else if (overlay) {
    overlay->Show();
    app.SetShouldDisplayNavigationBar(showNavBar);
    app.AddUnityOverlay(overlay);
    overlay->PerformPush();
    overlay->ViewDidLoad();
  }
  InsertSceneName(scene, overlay, loadingOverlay, showNavBar, kMainStack);
}

// Returns to a scene item already in the current stack, matching both the scene and the kind of
// overlay. The overlay passed in serves for comparison and is shown only if the fallback load
// runs.
void NavigationCommander::PopToUnityControllerWithScene(UnityScene scene, bool showNavBar,
                                                        JUVBaseOverlayView* overlay,
                                                        JUVBaseOverlayView* loadingOverlay) {
  Breadcrumb("PopToUnityController", OverlayName(overlay));
  const StackKind kind = CurrentModalController() ? kModalStackKind : kMainStack;
  NavigationItemList* stack = kind == kModalStackKind ? modalStack_.get() : mainStack_.get();
  auto sameClass = [&](const JUVBaseOverlayView* candidate) {
    // Without an overlay to compare, the scene alone decides.
    if (!overlay) return true;
    // typeid on the dereferenced pointers compares the runtime types. The name check then tells
    // apart screens that share one C++ class.
    return candidate && typeid(*candidate) == typeid(*overlay) &&
           IsScreen(candidate, overlay->ScreenClassName);
  };
  int found = -1;
  if (stack) {
    for (int i = 0; i < stack->Count(); ++i) {
      if ((*stack)[i].Scene == scene && sameClass((*stack)[i].OverlayView.Get())) {
        found = i;
        break;
      }
    }
  }
  // Only the main stack falls back to a load, done pop-style. With a modal open, a missing scene
  // changes nothing.
  if (found < 0) {
    if (kind == kMainStack) {
      LoadUnityControllerWithSceneAction(scene, showNavBar, overlay, loadingOverlay, false, nullptr);
    }
    return;
  }
  NavigationItem& item = (*stack)[found];
  item.ShouldDisplayNavigationBar = showNavBar;
  const int top = stack->Count() - 1;
  // The target is already showing, so only its stored bar flag has changed.
  if (found == top) return;
  // On the modal stack the stored loading overlay is always replaced, even by null; on the main
  // stack a null argument keeps the old one. This must precede the copy below, which carries the
  // edited item into the rebuilt stack.
  if (kind == kModalStackKind || loadingOverlay) item.LoadingOverlayView = ObjectMap::HandleOf(loadingOverlay);
  for (int i = found + 1; i < top; ++i) CallPerformPopWithNavigationItem((*stack)[i], kind);
  std::vector<NavigationItem> rebuilt(stack->items().begin(), stack->items().begin() + found + 1);
  rebuilt.push_back((*stack)[top]);
  // Ends the use of item, which refers into the list being replaced. For [S1, S2, S3, S4] and
  // target S2 the new list is [S1, S2, S4], and PerformPop leaves from S4.
  stack->ReplaceWithRange(std::move(rebuilt));
  PerformPop();
}
