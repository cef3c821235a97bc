/*
 * Finds the UI root, its camera and menu root on demand, and keeps the screen size in UI units
 * cached until the camera reports a resize. FindRoot fills the handles that GetMenuRoot and
 * GetScreenDimensions rely on, and also triggers the one-time language set-up. A resize goes
 * through InvalidateScreenDimensions, which drops the cached size before it calls the handlers, so
 * a handler that asks for the size gets a new measurement.
 */
#include "ui/navigation_commander.h"

#include "engine/log.h"
#include "engine/state_reset.h"
#include "engine/ui/ui_anchor.h"
#include "foundation/juv_log.h"
#include "ui/widgets/ui_utilities.h"

namespace {
bool g_commanderMade = false;
// A commander not made yet has nothing to forget.
const bool g_navigationResetAdded = ProcessState::AddReset([] {
  if (g_commanderMade) NavigationCommander::SharedInstance().ResetForTests();
});
}  // namespace

NavigationCommander& NavigationCommander::SharedInstance() {
  static NavigationCommander instance;
  return instance;
}

NavigationCommander::NavigationCommander() {
  g_commanderMade = true;
  // Starts with one empty handler, as the stack's event does.
  static const auto kEmpty = std::make_shared<Action>([] {});
  onScreenResized_.push_back(kEmpty);
  cameraResize_ = UICamera::AddScreenResizeListener([this] { InvalidateScreenDimensions(); });
}

namespace {
NavigationCommander::Action& GameLanguageSetup() {
  static NavigationCommander::Action setup;
  return setup;
}
}  // namespace

void NavigationCommander::SetGameLanguageSetup(Action setup) { GameLanguageSetup() = std::move(setup); }

void NavigationCommander::SetGameLanguage() {
  if (languageSet_) return;
  // Set before the call, so a set-up that leads back into FindRoot does not run twice. The run is
  // used up even when nothing is installed, so the set-up must be installed before the root is
  // first found.
  languageSet_ = true;
  if (GameLanguageSetup()) GameLanguageSetup()();
}

void NavigationCommander::FindRoot() {
  GameObject* root = GameObject::Find(kUIRootName);
  if (!root) root = UIUtilities::InstantiatePrefab(kUIRootPrefabPath);
  // The handles keep their old values here; while menuRoot_ is empty, each GetMenuRoot call tries
  // again.
  if (!root) return;
  uiRoot_ = root->handle();
  if (!root->transform()->parent()) GameObject::DontDestroyOnLoad(root);
  uiCamera_ = {};
  if (Transform* cameraChild = root->transform()->Find(kCameraChildName)) {
    const auto cameras = cameraChild->gameObject()->GetComponentsInChildren<UICamera>(true);
    if (!cameras.empty()) uiCamera_ = ObjectMap::HandleOf(cameras.front());
  }
  Transform* menu = root->transform()->Find(kMenuRootChildName);
  menuRoot_ = menu ? menu->gameObject()->handle() : Handle<GameObject>{};
  // The camera's resize event belongs to the engine running now; subscribe to this one.
  cameraResize_ = UICamera::AddScreenResizeListener([this] { InvalidateScreenDimensions(); });
  SetGameLanguage();
}

Transform* NavigationCommander::GetMenuRoot() {
  if (!menuRoot_) FindRoot();
  return menuRoot_ ? menuRoot_->transform() : nullptr;
}

Vector2 NavigationCommander::GetScreenDimensions() {
  // An x of -1 marks the size as not measured. Without a root and camera the (-1, -1) is returned
  // and a later call can still measure.
  if (screenDimensions_.x == -1.0f && uiRoot_ && uiCamera_) {
    Transform* menu = GetMenuRoot();
    if (!menu) menu = uiRoot_->transform();
    static constexpr UIAnchor::Side kSides[3] = {UIAnchor::Side::TopLeft, UIAnchor::Side::TopRight,
                                                 UIAnchor::Side::BottomLeft};
    GameObject* markers[3];
    for (int i = 0; i < 3; ++i) {
      markers[i] = GameObject::Create(kMarkerNames[i]);
      markers[i]->transform()->SetParent(menu, true);
      markers[i]->transform()->localScale = Vector3::one();
      UIUtilities::PositionRelativeToScreen(markers[i], kSides[i]);
    }
    const Vector3 topLeft = markers[0]->transform()->localPosition;
    const Vector3 topRight = markers[1]->transform()->localPosition;
    const Vector3 bottomLeft = markers[2]->transform()->localPosition;
    // Local positions under one parent give UI units: corners at x -640 and 640, y 360 and -360
    // give 1280 by 720.
    screenDimensions_ = {topRight.x - topLeft.x, topLeft.y - bottomLeft.y};
    for (GameObject* marker : markers) GameObject::DestroyImmediate(marker);
  }
  return screenDimensions_;
}

void NavigationCommander::InvalidateScreenDimensions() {
  screenDimensions_ = {-1.0f, -1.0f};
  // Copied: a handler may add or drop handlers.
  std::vector<std::shared_ptr<Action>> live;
  for (const auto& weak : onScreenResized_) {
    // The strong reference keeps a handler alive for this pass, even if an earlier one drops its
    // token.
    if (auto fn = weak.lock()) live.push_back(std::move(fn));
  }
  std::erase_if(onScreenResized_, [](const std::weak_ptr<Action>& w) { return w.expired(); });
  for (const auto& fn : live) {
    if (*fn) (*fn)();
  }
}

NavigationCommander::ResizeToken NavigationCommander::AddOnScreenResized(Action handler) {
  auto fn = std::make_shared<Action>(std::move(handler));
  onScreenResized_.push_back(fn);
  // The list holds only a weak reference, so the caller must keep the token for the handler to
  // stay registered.
  return ResizeToken(std::move(fn));
}

