/*
 * Per-frame behaviours for positioning an object within its container and for handling the Back
 * key.
 */
#include "ui/widgets/ui_small_widgets.h"

#include "engine/input.h"
#include "engine/ui/ui_widget.h"
#include "ui/navigation_commander.h"

void IntraPanelPositioner::Awake() {
  // A container set beforehand wins; an object without a parent keeps none, and Update then does
  // nothing.
  if (!container) {
    if (Transform* parent = transform()->parent()) container = parent->gameObject()->handle();
  }
}

void IntraPanelPositioner::Update() {
  GameObject* c = container.Get();
  if (!c) return;
  transform()->localPosition = Vector3::zero();
  const Bounds b = NGUIMath::CalculateRelativeWidgetBounds(c->transform(), c->transform());
  transform()->localPosition = b.min();
}

void UIBackButtonSupport::Update() {
  if (const Input* input = Input::Current(); input && input->GetKeyDown(KeyCode::Escape)) {
    NavigationCommander::SharedInstance().PopToPreviousMenu();
  }
}
