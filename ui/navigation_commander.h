// NavigationCommander: the screen stack. This part holds what the view layer needs of it: the UI
// root, its camera and menu root, and the UI-space screen size measured once and cached until the
// screen changes. The screen stack's own operations (creating screens by class name, popping,
// Back, the simple spinner) report through a hook here until the stack itself is built.
// Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ui/ui_camera.h"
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

  // Operations of the screen stack that the stack's own code completes; until then each logs and
  // calls the pending-operation hook with its name (and the class name where it has one).
  UIView* UIViewFromClassName(const std::string& className);
  template <class T>
  T* UIViewFromClassName(const std::string& className) {
    return dynamic_cast<T*>(UIViewFromClassName(className));
  }
  void PerformPop();
  void PopToPreviousMenu();
  void HideSimpleLoadingSpinner();
  std::function<void(const std::string& operation, const std::string& argument)> pendingOperationHook;

 private:
  NavigationCommander();
  void Pending(const std::string& operation, const std::string& argument);

  Handle<GameObject> uiRoot_;
  Handle<UICamera> uiCamera_;
  Handle<GameObject> menuRoot_;
  Vector2 screenDimensions_{-1.0f, -1.0f};
  std::vector<std::weak_ptr<Action>> onScreenResized_;
  UIResizeToken cameraResize_;
};
