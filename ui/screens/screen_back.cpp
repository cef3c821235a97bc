// NavigationCommander: popping, the declared parent for Back, unwinding to home, the device Back
// key, the quit question, and the modal window.
#include "ui/navigation_commander.h"

#include "engine/engine.h"
#include "engine/localization.h"
#include "foundation/juv_log.h"
#include "ui/interface_sounds.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/screens/screen_queries.h"
#include "ui/view/ui_animation.h"
#include "ui/widgets/ui_utilities.h"

namespace {

// Gives null for a null controller or one that takes no navigation commands, so callers test the
// result and not the argument.
INavigationCommand* Command(UIViewController* controller) { return dynamic_cast<INavigationCommand*>(controller); }

UINavigationController* MainNavigation() { return AppDelegateUI::Current().NavigationController.Get(); }

}  // namespace

// Tells the screen about to be left, before its objects are destroyed. A controller item is told
// through the controller its navigation shows at that moment, not through item.Controller.
void NavigationCommander::CallPerformPopWithNavigationItem(const NavigationItem& item, StackKind kind) {
  if (item.IsSceneItem()) {
    // Every overlay is a screen command, on either stack.
    if (JUVBaseOverlayView* overlay = item.OverlayView.Get()) overlay->ViewWillPerformPop();
    return;
  }
  UINavigationController* navigation = kind == kModalStackKind ? ModalNavigationController() : MainNavigation();
  if (!navigation) return;
  if (INavigationCommand* visible = Command(navigation->VisibleViewController())) visible->ViewWillPerformPop();
}

// Goes back one screen. An existing modal stack takes the pop and the main stack is left alone;
// otherwise the main stack is popped, and a lone screen other than home is replaced by home. The
// new top is then brought back as a controller or as a scene with its overlay.
void NavigationCommander::PerformPop() {
  AppDelegateUI& app = AppDelegateUI::Current();
  UnitySceneBridge& bridge = UnitySceneBridge::Get();
  if (modalStack_) {
    // Runs before the count is read, because it can put a declared parent under a lone screen: the
    // count goes from 1 to 2 and the pop below shows the parent instead of dismissing the modal.
    CheckDependencyInStack(kModalStackKind);
    if (modalStack_->Count() <= 1 || IsPoppingToHome) {
      PerformDismiss();
      return;
    }
    const NavigationItem old = *modalStack_->LastItem();
    CallPerformPopWithNavigationItem(old, kModalStackKind);
    if (old.IsSceneItem()) app.RemoveUnityOverlay();
    modalStack_->RemoveLastItem();
    // At least two items were there before the removal, so a last item exists. The reference is
    // taken after the removal, since erasing invalidates references to the erased item.
    NavigationItem& top = *modalStack_->LastItem();
    UINavigationController* navigation = ModalNavigationController();
    if (top.IsControllerItem()) {
      if (UIViewController* c = top.Controller.Get(); c && !c->gameObject()->activeSelf()) {
        c->gameObject()->SetActive(true);
      }
      // Under a scene the modal root was only hidden, so it is shown again. Otherwise the
      // controller just removed from the stack is still in the navigation and has to be popped
      // there too.
      if (IsSceneShowing) {
        ShowModalViewController();
      } else {
        if (navigation) navigation->PopViewControllerAnimated(false);
        if (UIViewController* modal = CurrentModalController()) modal->ViewWillAppear(false);
      }
      if (navigation) {
        if (INavigationCommand* visible = Command(navigation->VisibleViewController())) visible->PerformPop();
      }
      return;
    }
    // Records whether this pop really asked for a scene load. The loading overlay is used only in
    // that case; when the right scene is already there, the item's own overlay comes up at once.
    bool requested = false;
    if (IsSceneShowing && CurrentScene() != top.Scene) {
      CurrentLoadedScene = top.Scene;
      bridge.LoadUnityScene(top.Scene, nullptr);
      requested = true;
    }
    // Going from a controller to a scene hides the modal root so that it does not cover the scene,
    // and drops the controller from the navigation to keep it in step with the stack.
    if (!IsSceneShowing) {
      HideModalViewController();
      if (navigation) navigation->PopViewControllerAnimated(false);
    }
    IsSceneShowing = true;
    // On this path the item's own overlay stays back; DismissLoadingOverlay later swaps it in and
    // calls its ViewDidLoad.
    if (JUVBaseOverlayView* loading = top.LoadingOverlayView.Get(); loading && requested) {
      loading->Show();
      app.AddUnityOverlay(loading);
    } else if (JUVBaseOverlayView* overlay = top.OverlayView.Get()) {
      overlay->Show();
      app.AddUnityOverlay(overlay);
      overlay->ViewDidLoad();
    }
    return;
  }

  // As on the modal stack, a declared parent is put in place first, so a lone screen that names
  // one goes back to it and not to home.
  CheckDependencyInStack(kMainStack);
  if (!mainStack_ || mainStack_->Count() == 0) return;
  if (mainStack_->Count() == 1) {
    const NavigationItem only = *mainStack_->LastItem();
    if (IsScreen(only.OverlayView.Get(), kHomeViewClassName)) return;
    // A lone screen other than home falls back to loading home.
    auto* home = UIViewFromClassName<JUVBaseOverlayView>(kHomeViewClassName);
    auto* loading = UIViewFromClassName<JUVBaseOverlayView>(kLoadingUnityOverlayViewClassName);
    // Both overlays are made before anything else changes. If either fails, the one that was made
    // is destroyed and the current screen stays as it was.
    if (!home || !loading) {
      JUVLog::Error("NavigationCommander.PerformPop: the home screen could not be made; nothing changed");
      if (home) GameObject::Destroy(home->gameObject());
      if (loading) GameObject::Destroy(loading->gameObject());
      return;
    }
    CallPerformPopWithNavigationItem(only, kMainStack);
    if (only.IsControllerItem()) {
      if (UINavigationController* navigation = MainNavigation()) {
        if (INavigationCommand* visible = Command(navigation->VisibleViewController())) visible->PerformPop();
      }
    }
    home->Initialize();
    loading->Initialize();
    NavigationData data = NavigationData::object();
    data[kLoadingTextDataKey] = Localization::Get(kLoadingHomeTextKey);
    loading->LoadWithData(data);
    LoadUnityControllerWithScene(UnityScenes::kGarage, true, home, loading);
    return;
  }
  CallPerformPopWithNavigationItem(*mainStack_->LastItem(), kMainStack);
  // The count was at least 2 before the call above, so it can be 1 here only if the screen changed
  // the stack from ViewWillPerformPop. Home must not be removed in that case, and the empty check
  // below covers the same kind of change.
  if (mainStack_->Count() == 1 && IsScreen(mainStack_->LastItem()->OverlayView.Get(), kHomeViewClassName)) {
    return;
  }
  app.RemoveUnityOverlay();
  mainStack_->RemoveLastItem();
  if (mainStack_->Count() == 0) return;
  NavigationItem& top = *mainStack_->LastItem();
  UINavigationController* navigation = MainNavigation();
  if (top.IsControllerItem()) {
    if (IsSceneShowing) {
      app.DisplayNavigationController();
    } else if (navigation) {
      navigation->PopViewControllerAnimated(false);
    }
    app.SetShouldDisplayNavigationBar(top.ShouldDisplayNavigationBar);
    if (navigation) {
      if (INavigationCommand* visible = Command(navigation->VisibleViewController())) visible->PerformPop();
    }
    return;
  }
  if (IsSceneShowing) {
    app.DisplayUnityController();
    if (navigation) navigation->PopViewControllerAnimated(false);
    CurrentLoadedScene = bridge.CurrentUnityScene();
  }
  IsSceneShowing = true;
  bool requested = false;
  if (CurrentLoadedScene != top.Scene) {
    CurrentLoadedScene = top.Scene;
    bridge.LoadUnityScene(top.Scene, nullptr);
    requested = true;
  }
  // The navigation bar stays hidden while the scene loads; DismissLoadingOverlay applies the
  // item's own setting afterwards.
  if (JUVBaseOverlayView* loading = top.LoadingOverlayView.Get(); loading && requested) {
    loading->Show();
    app.AddUnityOverlay(loading);
    app.SetShouldDisplayNavigationBar(false);
    return;
  }
  if (JUVBaseOverlayView* overlay = top.OverlayView.Get()) {
    app.SetShouldDisplayNavigationBar(top.ShouldDisplayNavigationBar);
    // A parent overlay built by CheckDependencyInStack is left inactive, so it has to be activated
    // before it is shown.
    overlay->gameObject()->SetActive(true);
    overlay->Show();
    app.AddUnityOverlay(overlay);
    overlay->ViewDidLoad();
  }
}

// Makes the parent that the top screen declares lie directly below it, so that the next pop lands
// there. A parent already in the stack is reused and the items between are dropped; otherwise a
// new one is built. With no declared parent, or when the parent cannot be made, the stack keeps
// its items.
void NavigationCommander::CheckDependencyInStack(StackKind kind) {
  // PopToHome has already cut the stack down; a declared parent put back here would stop the pop
  // short of home.
  if (IsPoppingToHome) return;
  NavigationItemList* stack = kind == kModalStackKind ? modalStack_.get() : mainStack_.get();
  if (!stack || stack->Count() == 0) return;
  // A copy, because ReplaceWithRange below swaps out the vector that holds the original.
  const NavigationItem top = *stack->LastItem();
  INavigationCommand* declaring = nullptr;
  if (top.IsSceneItem()) {
    declaring = top.OverlayView.Get();
  } else if (kind == kModalStackKind) {
    declaring = dynamic_cast<JUVBaseController*>(CurrentModalController());
  } else {
    declaring = CurrentController();
  }
  if (!declaring) return;
  // The class name and data getters return references into the declaring screen, so both are
  // copied before other screens' LoadWithData runs.
  const UnityScene parentScene = declaring->GetDependencySceneName();
  const std::string parentClass = declaring->GetDependencyClassName();
  const NavigationData parentData = declaring->GetDependencyData();
  const bool parentBar = declaring->GetDependencyShouldDisplayNavigationBar();
  if (parentClass.empty() && parentScene == UnityScenes::kNone) return;
  UINavigationController* navigation = kind == kModalStackKind ? ModalNavigationController() : MainNavigation();

  // A match anywhere below the top, first from the bottom.
  for (int i = 0; i + 1 < stack->Count(); ++i) {
    NavigationItem& item = (*stack)[i];
    bool match = false;
    if (parentScene != UnityScenes::kNone) {
      JUVBaseOverlayView* overlay = item.OverlayView.Get();
      const bool classMatches = overlay && IsScreen(overlay, parentClass);
      // An item of the right scene matches when it has no overlay, when no class was asked for, or
      // when the overlay is of that class. The parent data goes only to an overlay whose class
      // matched.
      match = item.Scene == parentScene && (!overlay || parentClass.empty() || classMatches);
      if (match && classMatches && !parentData.IsEmpty()) overlay->LoadWithData(parentData);
    } else if (item.ClassName == parentClass && navigation) {
      // The class name on the item is not enough: the navigation must still hold a controller of
      // that name, or the search goes on and may end in building a new one.
      for (UIViewController* held : navigation->ViewControllers()) {
        auto* screen = dynamic_cast<JUVBaseController*>(held);
        if (screen && screen->ScreenClassName == parentClass) {
          match = true;
          if (!parentData.IsEmpty()) screen->LoadWithData(parentData);
          break;
        }
      }
    }
    if (!match) continue;
    // With three items and a match at index 1, 1 + 2 equals 3 and nothing needs to move; the
    // parent has still received its data above.
    if (i + 2 == stack->Count()) return;  // already directly below the top
    // The end of the range is exclusive, so item i is included. For {Home, A, B, Top} with parent
    // A, i is 1 and the result is {Home, A, Top}; ReplaceWithRange destroys the objects of B.
    std::vector<NavigationItem> rebuilt(stack->items().begin(), stack->items().begin() + i + 1);
    rebuilt.push_back(top);
    stack->ReplaceWithRange(std::move(rebuilt));
    return;
  }

  // Nothing matched, so a new parent is made. The stack is changed only at the end, which is why
  // the early returns below leave it untouched.
  NavigationItem parent;
  parent.ShouldDisplayNavigationBar = parentBar;
  if (parentScene != UnityScenes::kNone) {
    parent.Scene = parentScene;
    if (!parentClass.empty()) {
      auto* overlay = UIViewFromClassName<JUVBaseOverlayView>(parentClass);
      if (!overlay) {
        JUVLog::Error("NavigationCommander: the parent screen \"" + parentClass +
                      "\" could not be made; the stack is unchanged");
        return;
      }
      overlay->Initialize();
      if (!parentData.IsEmpty()) overlay->LoadWithData(parentData);
      // Kept out of sight while the top screen is still showing.
      overlay->gameObject()->SetActive(false);
      parent.OverlayView = ObjectMap::HandleOf(overlay);
    }
  } else {
    auto* controller = UIViewControllerFromClassName<JUVBaseController>(parentClass);
    if (!controller) {
      JUVLog::Error("NavigationCommander: the parent controller \"" + parentClass +
                    "\" could not be made; the stack is unchanged");
      return;
    }
    controller->Initialize();
    if (!parentData.IsEmpty()) controller->LoadWithData(parentData);
    if (navigation) {
      // The navigation must mirror the stack: the new parent goes below the controller now on top,
      // so popping that controller reveals the parent.
      std::vector<UIViewController*> held{controller};
      if (UIViewController* current = navigation->TopViewController()) held.push_back(current);
      navigation->SetViewControllers(held, false);
    }
    parent.ClassName = parentClass;
    parent.Controller = ObjectMap::HandleOf(static_cast<UIViewController*>(controller));
  }
  // Everything that was below the top goes, home included: {Home, A, Top} becomes {Parent, Top}.
  stack->ReplaceWithRange({parent, top});
}

// Closes the whole modal stack, however many screens it holds, and hands the display back to the
// top of the main stack.
void NavigationCommander::PerformDismiss() {
  UIViewController* modal = CurrentModalController();
  if (!modal) return;
  NavigationItem* mainTop = mainStack_ ? mainStack_->LastItem() : nullptr;
  // While the modal was open this flag described the modal stack's top, so it is set again from
  // the main stack.
  IsSceneShowing = mainTop && mainTop->IsSceneItem();
  if (mainTop) {
    if (JUVBaseOverlayView* overlay = mainTop->OverlayView.Get()) overlay->gameObject()->SetActive(true);
  }
  modal->ViewWillDisappear(false);
  // Cleared without destroying, because the modal root still has to slide out;
  // DismissModalViewController destroys it when the slide ends.
  modalStack_->Clear(false);
  modalStack_.reset();
  AppDelegateUI::Current().SetShouldDisplayNavigationBar(mainTop ? mainTop->ShouldDisplayNavigationBar : true);
  DismissModalViewController();
}

// Destroys the modal screens without a slide, and leaves IsSceneShowing and the main stack's
// overlay as they are.
void NavigationCommander::PerformDismissInBackground() {
  if (modalStack_) modalStack_->Clear(true);
  modalStack_.reset();
  DismissModalViewControllerInBackground();
}

// An open modal takes the push alone: if it is not a JUVBaseModalController, the main controller
// is still not told.
void NavigationCommander::PerformPush() {
  if (UIViewController* modal = CurrentModalController()) {
    if (auto* screen = dynamic_cast<JUVBaseModalController*>(modal)) screen->PerformPush();
    return;
  }
  if (JUVBaseController* current = CurrentController()) current->PerformPush();
}

// Cuts the main stack down first, so that a single PerformPop reaches home. For {Home, A, B, Top},
// A and B are notified and destroyed, and the pop then removes Top.
void NavigationCommander::PopToHome() {
  if (!mainStack_) return;
  if (mainStack_->Count() == 1 && IsScreen(mainStack_->LastItem()->OverlayView.Get(), kHomeViewClassName)) return;
  // The modal has to go first, since PerformPop works on the modal stack for as long as there is
  // one.
  if (CurrentModalController()) PerformDismiss();
  if (!ManagedPopups().empty()) CloseAllOpenPopups();
  // Must stay set until PerformPop returns, because CheckDependencyInStack reads it there.
  IsPoppingToHome = true;
  if (mainStack_->Count() > 0) {
    const NavigationItem top = *mainStack_->LastItem();
    // Starts at 1 and stops before the last item: the bottom may be home, which stays, and
    // PerformPop notifies the top itself.
    for (int i = 1; i + 1 < mainStack_->Count(); ++i) CallPerformPopWithNavigationItem((*mainStack_)[i], kMainStack);
    const NavigationItem bottom = *mainStack_->FirstItem();
    if (mainStack_->Count() > 1 && IsScreen(bottom.OverlayView.Get(), kHomeViewClassName)) {
      mainStack_->ReplaceWithRange({bottom, top});
    } else {
      // Without home at the bottom only the top is kept, and PerformPop then takes its lone-screen
      // path, which loads home.
      mainStack_->ReplaceWithRange({top});
    }
  }
  PerformPop();
  IsPoppingToHome = false;
}

// Handles a Back press from the front layer to the rear: the last open popup, then the modal
// stack, then the main stack. The first layer present uses up the press, even when it refuses to
// move.
void NavigationCommander::PopToPreviousMenu() {
  // The list is held by value, so a popup that leaves the managed list while closing does not
  // disturb it.
  if (const std::vector<AbstractPopup*> open = ManagedPopups(); !open.empty()) {
    open.back()->ClosePopup();
    return;
  }
  const ScreenQueries& queries = ScreenQueries::Get();
  if (modalStack_ && modalStack_->Count() > 0) {
    // A press during the slide or under an active loading overlay is dropped, not queued.
    if (IsModalAnimating) return;
    if (JUVBaseOverlayView* loading = modalStack_->LastItem()->LoadingOverlayView.Get();
        loading && loading->gameObject()->activeSelf()) {
      return;
    }
    InterfaceSounds::Get().PlayInterfaceSound();
    PerformPop();
    return;
  }
  // A query that was not set never blocks: an unset tutorial check counts as no tutorial, and an
  // unset race challenge check as permission to go back.
  if (queries.IsTutorialActive && queries.IsTutorialActive()) return;
  if (queries.RaceChallengeCanPressBack && !queries.RaceChallengeCanPressBack()) return;
  if (IsUserClaimingACar()) return;
  if (!mainStack_ || mainStack_->Count() == 0) return;
  const NavigationItem& top = *mainStack_->LastItem();
  JUVBaseOverlayView* overlay = top.OverlayView.Get();
  // A main stack screen without an overlay, such as a plain controller item, does not react to the
  // press.
  if (!overlay) return;
  if (JUVBaseOverlayView* loading = top.LoadingOverlayView.Get(); loading && loading->gameObject()->activeSelf()) {
    return;
  }
  if (mainStack_->Count() == 1 && IsScreen(overlay, kHomeViewClassName)) {
    PopupQuitAppConfirmation();
    return;
  }
  // A lobby joined for a turf war clears the request queue and closes the race socket, then goes
  // back one screen. Any other lobby goes all the way home.
  if (IsScreen(overlay, kRaceLobbyViewClassName)) {
    if (queries.IsRaceRoomJoinedForTurfWar && queries.IsRaceRoomJoinedForTurfWar()) {
      UnitySceneBridge::Get().ClearRequestQueue(false);
      if (queries.LogoutAndCloseRaceSocket) queries.LogoutAndCloseRaceSocket();
      PerformPop();
    } else {
      PopToHome();
    }
    return;
  }
  if (IsScreen(overlay, kMysteryBoxControllerClassName) && queries.MysteryBoxCanBackOut &&
      !queries.MysteryBoxCanBackOut(*overlay)) {
    return;
  }
  InterfaceSounds::Get().PlayInterfaceSound();
  PerformPop();
}

void NavigationCommander::PopupQuitAppConfirmation() {
  UIView* alert = UIViewFromClassName(kAlertViewClassName);
  if (!alert) return;
  if (const auto& init = ScreenQueries::Get().InitAlertWithTitle) {
    init(*alert, "", Localization::Get(kQuitMessageKey), Localization::Get(kQuitConfirmKey),
         Localization::Get(kQuitCancelKey), [] {
           // The engine is looked up when the callback runs, not when the alert is made, so the
           // callback holds no pointer to it.
           if (Engine* engine = Engine::Current()) engine->Quit();
         });
  }
}

// Second half of showing a scene screen: takes the loading overlay down and puts the item's own
// overlay in its place. It works on the modal stack when there is one.
void NavigationCommander::DismissLoadingOverlay() {
  NavigationItemList* stack = modalStack_ ? modalStack_.get() : mainStack_.get();
  if (!stack || stack->Count() == 0) return;
  NavigationItem& top = *stack->LastItem();
  JUVBaseOverlayView* overlay = top.OverlayView.Get();
  // Called before the loading overlay is checked, so an item without one still gets ViewDidLoad,
  // and nothing more.
  if (overlay) overlay->ViewDidLoad();
  if (!top.LoadingOverlayView) return;
  AppDelegateUI& app = AppDelegateUI::Current();
  app.RemoveUnityOverlay();
  app.SetShouldDisplayNavigationBar(top.ShouldDisplayNavigationBar);
  if (overlay) {
    overlay->Show();
    app.AddUnityOverlay(overlay);
    overlay->PerformPush();
  }
}

void NavigationCommander::ShowModalViewController() {
  if (modalWindow_) {
    if (UIViewController* root = modalWindow_->RootViewController.Get()) root->gameObject()->SetActive(true);
  }
}

// Only the root object is switched off; the window, its controllers and the modal stack stay, so
// ShowModalViewController can bring them back.
void NavigationCommander::HideModalViewController() {
  if (modalWindow_) {
    if (UIViewController* root = modalWindow_->RootViewController.Get()) root->gameObject()->SetActive(false);
  }
}

// Puts the controller in the modal window and slides it down to its resting place. The call is
// ignored while another modal slide is running.
void NavigationCommander::DisplayModalViewController(UIViewController* controller) {
  if (IsModalAnimating || !controller) return;
  if (NavigationBarBase* bar = AppDelegateUI::Current().NavigationBar.Get()) bar->SetNavBarCurrentState(1);
  IsModalAnimating = true;
  if (!modalWindow_) modalWindow_ = std::make_unique<UIWindow>();
  // Showing the same controller again must not destroy it, hence the comparison.
  if (UIViewController* previous = modalWindow_->RootViewController.Get(); previous && previous != controller) {
    GameObject::Destroy(previous->gameObject());
  }
  modalWindow_->RootViewController = ObjectMap::HandleOf(controller);
  UIUtilities::DisableStretch(controller);
  UIUtilities::DisableAnchors(controller);
  Transform* t = controller->transform();
  const Vector3 rest = t->localPosition;
  const float halfHeight = GetScreenDimensions().y / 2.0f;
  // Starts above the screen: with a screen height of 640, a relative height of 600 and a rest at
  // 0, y begins at 320 + 600 = 920 and eases down to 0.
  t->localPosition = {rest.x, halfHeight + UIUtilities::GetRelativeSize(controller).y, rest.z};
  UIView::AnimateWithDurationPosition(kModalSlideSeconds, 0.0f, UITweenMethod::EaseOut,
                                      AnimateTransformArg(t, rest),
                                      [this](bool) { IsModalAnimating = false; });
}

// Slides the modal root up by half the screen height and destroys it at the end. The root has to
// stay in the window until then.
void NavigationCommander::DismissModalViewController() {
  if (IsModalAnimating) return;
  if (NavigationBarBase* bar = AppDelegateUI::Current().NavigationBar.Get()) bar->SetToNavBarBaseState();
  if (!modalWindow_) return;
  UIViewController* root = modalWindow_->RootViewController.Get();
  if (!root) return;
  IsModalAnimating = true;
  Transform* t = root->transform();
  const Vector3 from = t->localPosition;
  const Vector3 to{from.x, from.y + GetScreenDimensions().y / 2.0f, from.z};
  // The callback keeps a handle and not a pointer, because the controller can be destroyed by
  // other code before the slide ends.
  Handle<UIViewController> held = modalWindow_->RootViewController;
  UIView::AnimateWithDurationPosition(kModalSlideSeconds, 0.0f, UITweenMethod::EaseIn, AnimateTransformArg(t, to),
                                      [this, held](bool) {
                                        if (UIViewController* r = held.Get()) GameObject::Destroy(r->gameObject());
                                        // The window may be gone or hold another controller by
                                        // now, so the root is cleared only if it is still the one
                                        // that slid out.
                                        if (modalWindow_ && modalWindow_->RootViewController.Get() == held.Get()) {
                                          modalWindow_->RootViewController = {};
                                        }
                                        IsModalAnimating = false;
                                      });
}

void NavigationCommander::DismissModalViewControllerInBackground() {
  if (NavigationBarBase* bar = AppDelegateUI::Current().NavigationBar.Get()) bar->SetToNavBarBaseState();
  if (!modalWindow_) return;
  if (UIViewController* root = modalWindow_->RootViewController.Get()) GameObject::Destroy(root->gameObject());
  modalWindow_->RootViewController = {};
}

// Gathers handles to the screens first, then empties the navigation state, and destroys the
// objects last. Code that runs during the destruction therefore finds empty stacks.
void NavigationCommander::ResetStacks() {
  // The old stacks' screens leave the tree with them: a screen left under the menu root would
  // stand before a new one of its name in every look-up by path.
  std::vector<Handle<GameObject>> screens;
  const auto keep = [&screens](Component* c) {
    if (c) screens.push_back(c->gameObject()->handle());
  };
  for (const NavigationItemList* stack : {mainStack_.get(), modalStack_.get()}) {
    if (!stack) continue;
    for (const NavigationItem& item : stack->items()) {
      keep(item.Controller.Get());
      keep(item.OverlayView.Get());
      keep(item.LoadingOverlayView.Get());
    }
  }
  if (modalWindow_) keep(modalWindow_->RootViewController.Get());
  for (const Handle<AbstractPopup>& popup : managedPopups_) keep(popup.Get());
  keep(simpleSpinner_.Get());
  mainStack_.reset();
  modalStack_.reset();
  modalWindow_.reset();
  managedPopups_.clear();
  simpleSpinner_ = {};
  IsPoppingToHome = ResetCurrentSceneOnLoad = IsSceneShowing = IsModalAnimating = false;
  CurrentLoadedScene = UnityScenes::kNone;
  for (const Handle<GameObject>& screen : screens) {
    // Immediate, because a deferred destroy would leave the old screens in the tree until the end
    // of the frame. The check covers a screen listed twice, such as a modal root that is also a
    // stack item, or one that went with its parent.
    if (GameObject* object = screen.Get(); object && !object->destroyed()) GameObject::DestroyImmediate(object);
  }
}

// Also drops what ResetStacks leaves in place: the root, camera and menu handles, the stored
// screen size and the language flag.
void NavigationCommander::ResetForTests() {
  ResetStacks();
  uiRoot_ = {};
  uiCamera_ = {};
  menuRoot_ = {};
  screenDimensions_ = {-1.0f, -1.0f};
  languageSet_ = false;
  // A room join an earlier case left under way would refuse every challenge of the next.
  IsJoiningRaceRoom = false;
}
