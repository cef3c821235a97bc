/*
 * Rebuilds the interface in stages after a resume, with an end-of-frame wait between them so that
 * each stage starts after the previous frame has finished. The coroutine keeps only a handle to
 * the panel across the waits.
 */
#include "ui/widgets/ui_panel_refresh.h"

#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "ui/navigation_commander.h"

namespace {

void SetMenuRootActive(bool active) {
  if (Transform* menu = NavigationCommander::SharedInstance().GetMenuRoot()) {
    menu->gameObject()->SetActive(active);
  }
}

void RefreshLocalAvatars(GameObject* object) {
  for (IAvatarImageView* avatar : object->GetComponentsInChildren<IAvatarImageView>(true)) {
    UITexture* widget = avatar->TextureWidget();
    // Downloaded images are left alone, as are views without a widget or texture.
    if (!avatar->IsLocalTexture() || !widget || !widget->mainTexture) continue;
    Resources::UnloadAsset(widget->mainTexture);
    // Toggled only after the unload, so the widget is enabled anew once its texture has been
    // released.
    widget->SetEnabled(false);
    widget->SetEnabled(true);
  }
}

}  // namespace

void UIPanelRefresh::OnApplicationPause(bool paused) {
  if (!paused) StartCoroutine(RefreshPanel(), kCoroutineName);
}

Coroutine UIPanelRefresh::RefreshPanel() {
  Handle<UIPanel> panel = ObjectMap::HandleOf(gameObject()->GetComponent<UIPanel>());
  SetMenuRootActive(false);
  co_await WaitForEndOfFrame();

  SetMenuRootActive(true);
  // Resolved again after each wait, because the panel may have been destroyed meanwhile.
  if (UIPanel* p = panel.Get()) p->Refresh();
  RefreshLocalAvatars(gameObject());
  co_await WaitForEndOfFrame();

  if (UIPanel* p = panel.Get()) p->SetDirty();
  co_await WaitForEndOfFrame();

  if (Engine* engine = Engine::Current()) {
    // Headless, a label's font refresh is its remeasure: one pass does both.
    for (GameObject* root : engine->rootObjects()) UILabel::ForceCorrectSizeLabels(root);
  }
}
