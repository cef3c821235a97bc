// NavigationCommander: the screen stack. It holds the UI root, its camera and menu root, the
// UI-space screen size (measured once and cached until the screen changes), the class-name
// factory, the open popups, and two stacks of screens: the main stack (controller screens and
// engine scenes with an overlay) and the modal stack shown in the modal window. It opens,
// replaces, pops and closes screens by class name or scene, handles the device Back key and
// slides the modal window. Screens dropped by an operation are destroyed at the end of the
// frame, so their hooks may still run in it. Main thread only (screen_stack.cpp, screen_back.cpp
// and screen_factory.cpp hold the operations).
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ui/ui_camera.h"
#include "ui/screens/juv_base_controller.h"
#include "ui/screens/navigation_item.h"
#include "ui/screens/unity_scene_bridge.h"
#include "ui/view/ui_view.h"

class NavigationCommander {
 public:
  // Fixed names of the UI tree (docs/protocol.md).
  static constexpr const char* kUIRootName = "UI Root";
  static constexpr const char* kUIRootPrefabPath = "UI/UI Root";
  static constexpr const char* kCameraChildName = "Camera";
  static constexpr const char* kMenuRootChildName = "MenuRoot";
  static constexpr const char* kMarkerNames[3] = {"ScreenMarkerTopLeft", "ScreenMarkerTopRight",
                                                  "ScreenMarkerBottomLeft"};

  static NavigationCommander& SharedInstance();

  // Finds the UI root by name (instantiating its prefab when there is none), keeps it across
  // scene loads and caches its camera and menu root.
  void FindRoot();
  Transform* GetUIRoot() const { return uiRoot_.Get() ? uiRoot_->transform() : nullptr; }
  Transform* GetMenuRoot();
  UICamera* GetUICamera() const { return uiCamera_.Get(); }

  // Width and height of the screen in UI units, measured on the first call after start or after
  // a resize; (-1, -1) while the root and its camera are not known.
  Vector2 GetScreenDimensions();
  // Forgets the size and raises the screen-change event.
  void InvalidateScreenDimensions();

  using Action = std::function<void()>;
  // Screen-change handlers; the token removes its handler when dropped.
  class ResizeToken {
   public:
    ResizeToken() = default;
    explicit ResizeToken(std::shared_ptr<Action> fn) : fn_(std::move(fn)) {}
    void Reset() { fn_.reset(); }

   private:
    std::shared_ptr<Action> fn_;
  };
  [[nodiscard]] ResizeToken AddOnScreenResized(Action handler);

  // ---- Class-name factory (ui/screens/screen_registry.h holds the rows) ----------------------
  static constexpr const char* kCarBarClassName = "CarBar";
  static constexpr const char* kHomeViewClassName = "HomeView";
  static constexpr const char* kLoadingUnityOverlayViewClassName = "LoadingUnityOverlayView";
  static constexpr const char* kRaceLobbyViewClassName = "RaceLobbyView";
  static constexpr const char* kMysteryBoxControllerClassName = "MysteryBoxController";
  static constexpr const char* kDealershipViewClassName = "DealershipView";
  static constexpr const char* kAlertViewClassName = "JUVAlertView";
  static constexpr const char* kActivityViewClassName = "JUVActivityView";
  static constexpr const char* kFactoryMissPrefix = "NavigationCommander: no screen is registered as \"";
  static constexpr const char* kFactoryMissSuffix = "\"";

  const std::string& GetPrefabPathFromClassName(std::string_view className) const;
  bool IsControlleOrView(std::string_view className) const;
  bool IsControllerOrViewActive(const std::string& tag) const;
  // A view made from the class's prefab under the menu root (named after the class in capitals,
  // at local position zero and scale one), after its GetUIComponents; none, with an error, for an
  // unregistered name or a prefab without such a component.
  UIView* UIViewFromClassName(const std::string& className);
  template <class T>
  T* UIViewFromClassName(const std::string& className) {
    return dynamic_cast<T*>(UIViewFromClassName(className));
  }
  // The same for controllers; an unregistered name gives none without a log line.
  UIViewController* UIViewControllerFromClassName(const std::string& className);
  template <class T>
  T* UIViewControllerFromClassName(const std::string& className) {
    return dynamic_cast<T*>(UIViewControllerFromClassName(className));
  }
  // The game's first-time language set-up, run once when the root is first found (installed by
  // the language selection; none installed: nothing runs).
  static void SetGameLanguageSetup(Action setup);
  void SetGameLanguage();

  // ---- Popups and the simple spinner ---------------------------------------------------------
  void AddToManagedPopups(AbstractPopup* popup);
  void RemoveFromManagedPopups(AbstractPopup* popup);
  // Open popups, oldest first.
  std::vector<AbstractPopup*> ManagedPopups() const;
  void CloseAllOpenPopups();
  int GetDepthToIncrementPopupPanel() const;
  void ShowSimpleLoadingSpinner();
  void HideSimpleLoadingSpinner();
  UIView* SimpleSpinner() const { return simpleSpinner_.Get(); }

  // ---- Queries of the current screen ---------------------------------------------------------
  bool ViewCanHandleHint(int action);
  bool IsUserClaimingACar();
  JUVBaseController* CurrentController() const;
  UIViewController* CurrentModalController() const;
  std::string CurrentModalControllerClassName() const;
  std::string CurrentControllerClassName() const;
  JUVBaseOverlayView* CurrentOverlayView() const;
  UnityScene CurrentScene() const;
  // The overlay of the first item from the bottom whose class name is `name` or whose overlay
  // is a T, as a T.
  template <class T>
  T* GetMenuInCurrentStack(const std::string& name) const {
    if (!mainStack_) return nullptr;
    for (const NavigationItem& item : mainStack_->items()) {
      JUVBaseOverlayView* overlay = item.OverlayView.Get();
      if (item.ClassName == name || dynamic_cast<T*>(overlay)) return dynamic_cast<T*>(overlay);
    }
    return nullptr;
  }
  void SetCurrentItemShouldDisplayNavigationBar(bool show);
  // Whether the overlay was made under that registry class name.
  static bool IsScreen(const JUVBaseOverlayView* overlay, std::string_view className);

  // ---- Stacks and state ----------------------------------------------------------------------
  NavigationItemList* MainStack() const { return mainStack_.get(); }
  NavigationItemList* ModalStack() const { return modalStack_.get(); }
  UIWindow* ModalWindow() const { return modalWindow_.get(); }
  UINavigationController* ModalNavigationController() const;
  bool IsPoppingToHome = false;
  bool ResetCurrentSceneOnLoad = false;
  bool IsSceneShowing = false;
  bool IsModalAnimating = false;
  // A race-room join or swap is under way (set and cleared by the room join); the live
  // challenge admits nothing meanwhile.
  bool IsJoiningRaceRoom = false;
  UnityScene CurrentLoadedScene = UnityScenes::kNone;

  // ---- Controller screens by class name ------------------------------------------------------
  void LoadControllerWithClassName(const std::string& name);
  void LoadControllerWithClassName(const std::string& name, bool showNavBar);
  void LoadControllerWithClassName(const std::string& name, const NavigationData& data);
  void LoadControllerWithClassName(const std::string& name, const NavigationData& data, bool showNavBar);
  void LoadControllerWithClassName(const std::string& name, const NavigationData& data, bool showNavBar,
                                   bool popStyle);
  void LoadControllerWithClassNameAction(const std::string& name, const NavigationData& data,
                                         bool showNavBar, bool pushStyle, bool hideOverlay);
  void PushControllerWithClassName(const std::string& name, const NavigationData& data = nullptr,
                                   bool showNavBar = true);
  void PushControllerWithClassName(const std::string& name, bool showNavBar) {
    PushControllerWithClassName(name, nullptr, showNavBar);
  }
  void PushControllerWithClassNameAction(const std::string& name, const NavigationData& data,
                                         bool showNavBar);
  void PopToControllerWithClassName(const std::string& name, const NavigationData& data = nullptr,
                                    bool showNavBar = true);
  void PopToControllerWithClassName(const std::string& name, bool showNavBar) {
    PopToControllerWithClassName(name, nullptr, showNavBar);
  }
  void PopToControllerWithClassNameAction(const std::string& name, const NavigationData& data,
                                          bool showNavBar);

  // ---- Scene screens -------------------------------------------------------------------------
  void LoadUnityControllerWithScene(UnityScene scene, bool showNavBar = true,
                                    JUVBaseOverlayView* overlay = nullptr,
                                    JUVBaseOverlayView* loadingOverlay = nullptr, bool resetSame = true,
                                    bool pushStyle = true);
  void LoadUnityControllerWithSceneLoadConfig(const ISceneLoadConfig* config, bool showNavBar,
                                              JUVBaseOverlayView* overlay,
                                              JUVBaseOverlayView* loadingOverlay, bool resetSame,
                                              bool pushStyle);
  void LoadUnityControllerWithSceneAction(UnityScene scene, bool showNavBar, JUVBaseOverlayView* overlay,
                                          JUVBaseOverlayView* loadingOverlay, bool pushStyle,
                                          const ISceneLoadConfig* config);
  void PushUnityControllerWithScene(UnityScene scene, bool showNavBar = true,
                                    JUVBaseOverlayView* overlay = nullptr,
                                    JUVBaseOverlayView* loadingOverlay = nullptr) {
    PushUnityControllerWithSceneAction(scene, showNavBar, overlay, loadingOverlay, true, nullptr);
  }
  void PushUnityControllerWithSceneAction(UnityScene scene, bool showNavBar, JUVBaseOverlayView* overlay,
                                          JUVBaseOverlayView* loadingOverlay, bool resetSame,
                                          const ISceneLoadConfig* config = nullptr);
  void PopToUnityControllerWithScene(UnityScene scene, bool showNavBar = true,
                                     JUVBaseOverlayView* overlay = nullptr,
                                     JUVBaseOverlayView* loadingOverlay = nullptr);

  // ---- Popping, Back and the modal layer -----------------------------------------------------
  static constexpr const char* kQuitMessageKey = "QuitAppConfirmationMessage";
  static constexpr const char* kQuitConfirmKey = "QuitAppConfirmationYes";
  static constexpr const char* kQuitCancelKey = "QuitAppConfirmationNo";
  // The loading overlay's screen-name entry (the same key the start-up's last step uses).
  static constexpr const char* kLoadingTextDataKey = "screenName";
  static constexpr const char* kLoadingHomeTextKey = "LoadingHome";
  static constexpr const char* kModalHolderName = "ModalNavigationController";
  static constexpr int kModalHolderLayer = 5;
  static constexpr float kModalSlideSeconds = 0.35f;
  enum StackKind { kMainStack = 0, kModalStackKind = 1 };

  void PerformPop();
  void PerformDismiss();
  void PerformDismissInBackground();
  void PerformPush();
  void PopToHome();
  // The device Back key.
  void PopToPreviousMenu();
  void PopupQuitAppConfirmation();
  void DismissLoadingOverlay();
  void ShowModalViewController();
  void HideModalViewController();
  void DisplayModalViewController(UIViewController* controller);
  void DismissModalViewController();
  void DismissModalViewControllerInBackground();
  void CallPerformPopWithNavigationItem(const NavigationItem& item, StackKind kind);
  void CheckDependencyInStack(StackKind kind);
  // Forgets both stacks, the modal window, the popups and the flags (a new engine's start), and
  // destroys at once the screens they held, so none of them is left in the tree.
  void ResetStacks();
  // ResetStacks, and forgets the root, its camera, the measured size and the language set-up's
  // run, as a new process's commander knows none of them (the test programs, before each case).
  void ResetForTests();

 private:
  NavigationCommander();
  void InsertClassName(const std::string& name, UIViewController* controller, bool showNavBar,
                       StackKind stack);
  void InsertSceneName(UnityScene scene, JUVBaseOverlayView* overlay, JUVBaseOverlayView* loadingOverlay,
                       bool showNavBar, StackKind stack);
  void PopHooksOfModalItemsWithOverlay();
  bool RequestScene(UnityScene scene, bool reset, const ISceneLoadConfig* config);
  GameObject* InstantiateScreen(const std::string& className);

  std::unique_ptr<NavigationItemList> mainStack_;
  std::unique_ptr<NavigationItemList> modalStack_;
  std::unique_ptr<UIWindow> modalWindow_;
  std::vector<Handle<AbstractPopup>> managedPopups_;
  Handle<UIView> simpleSpinner_;

  Handle<GameObject> uiRoot_;
  // The first-time language set-up has run.
  bool languageSet_ = false;
  Handle<UICamera> uiCamera_;
  Handle<GameObject> menuRoot_;
  Vector2 screenDimensions_{-1.0f, -1.0f};
  std::vector<std::weak_ptr<Action>> onScreenResized_;
  UIResizeToken cameraResize_;
};
