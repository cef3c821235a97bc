/*
 * Keeps one overlay in use through a handle: current() gives the live one, MakeOverlay
 * instantiates a new one from the prefab, and the fade component on it then runs and destroys
 * itself. FadeToBlack and SetToBlack create an overlay when there is none, while FadeFromBlack
 * only works on an existing one. The component is written ::FadeToBlack because the method of the
 * same name hides it inside the class.
 */
#include "scene/camera/fade_to_black_manager.h"

#include "engine/resources.h"
#include "engine/ui/ui_panel.h"
#include "foundation/camera_signal_notifications.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"

namespace {

// Wide enough to cover any screen the UI root lays out.
constexpr int kOverlaySize = 100000;

}  // namespace

FadeToBlackManager& FadeToBlackManager::Instance() {
  static FadeToBlackManager instance;
  return instance;
}

FadeToBlackManager::FadeToBlackManager() {
  // A prefab already registered under this name is used as it is; the built-in one only fills the
  // gap.
  if (!Resources::HasPrefab(std::string(FadeToBlackResource))) RegisterOverlayPrefab();
  Prefab();
}

void FadeToBlackManager::RegisterOverlayPrefab() {
  Resources::RegisterPrefab(std::string(FadeToBlackResource), [](GameObject& root) {
    root.AddComponent<UIPanel>()->depth = kOverlayDepth;
    // The fade must sit on the root's first child: MakeOverlay looks for it there, and the fade
    // destroys its parent when it ends.
    GameObject* overlay = GameObject::Create("FadeOverlay");
    overlay->transform()->SetParent(root.transform(), false);
    auto* texture = overlay->AddComponent<UITexture>();
    texture->color = Color::black();
    texture->SetAlpha(0.0f);
    texture->SetDimensions(kOverlaySize, kOverlaySize);
    overlay->AddComponent<::FadeToBlack>();
  });
}

GameObject* FadeToBlackManager::Prefab() {
  // Loaded again when the engine that held it has gone (a new engine has new resources).
  if (!fadePrefab_)
    fadePrefab_ = ObjectMap::HandleOf(Resources::Load(std::string(FadeToBlackResource)));
  return fadePrefab_.Get();
}

::FadeToBlack* FadeToBlackManager::current() const {
  ::FadeToBlack* live = current_.Get();
  // A finished fade can still be reachable until its object is destroyed, so it is treated as
  // gone.
  return live && !live->finished() ? live : nullptr;
}

bool FadeToBlackManager::MakeOverlay() {
  // Cleared first, so after a failure current() is null and not a finished overlay.
  current_ = {};
  GameObject* prefab = Prefab();
  if (!prefab) {
    JUVLog::Error("FadeToBlackManager: the overlay " + std::string(FadeToBlackResource) +
                  " could not be loaded; no overlay is shown");
    return false;
  }
  GameObject* overlay = GameObject::Instantiate(prefab);
  if (!overlay || overlay->transform()->childCount() == 0) {
    JUVLog::Error("FadeToBlackManager: the overlay has no child with a fade");
    if (overlay) GameObject::Destroy(overlay);
    return false;
  }
  auto* fade = overlay->transform()->GetChild(0)->gameObject()->GetComponent<::FadeToBlack>();
  if (!fade) {
    JUVLog::Error("FadeToBlackManager: the overlay's first child has no fade");
    GameObject::Destroy(overlay);
    return false;
  }
  current_ = ObjectMap::HandleOf(fade);
  return true;
}

void FadeToBlackManager::FadeToBlack(float duration) {
  if (::FadeToBlack* live = current()) {
    // Clears isBlack and fadingIn, so SetToFadeIn does not return early: a repeated request starts
    // again from clear.
    live->Reset();
  } else if (!MakeOverlay()) {
    // No fade will ever end: whoever waits for it goes on at once.
    NSNotificationCenter::DefaultCenter().PostNotification(CameraFadeCompleteNotification);
    return;
  }
  current()->SetToFadeIn(duration);
}

void FadeToBlackManager::FadeFromBlack(float duration) {
  // With no overlay there is nothing to lift, and no completion is posted.
  if (::FadeToBlack* live = current()) live->SetToFadeOut(duration);
}

void FadeToBlackManager::SetToBlack() {
  if (current()) return;
  if (MakeOverlay()) current()->SetToBlack();
}

void FadeToBlackManager::SignalObjectiveC(const std::string& signal) {
  NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(
      CameraSignalNotifications::CameraOperatorAnimationSignalNotification, signal);
}
