/*
 * Implements a view's visibility and parenting on the toolkit object: showing, hiding and removal
 * without destruction set the object's own active flag, which IsHidden reads back. Adding a view
 * goes through the virtual transform overload, so overriding that one covers both.
 */
#include "ui/view/ui_view.h"

#include "ui/widgets/ui_utilities.h"

void UIView::RemoveFromSuperView(bool destroy) {
  if (destroy) GameObject::Destroy(gameObject());
  else UIUtilities::SetActive(gameObject(), false);
}

void UIView::AddSubview(Transform* child) {
  if (!child || child->gameObject()->destroyed()) return;
  child->SetParent(transform());
  // Read once before the flips, so an inactive child goes on, then off again.
  const bool active = child->gameObject()->activeSelf();
  UIUtilities::SetActive(child, !active);
  UIUtilities::SetActive(child, active);
}

void UIView::AddSubview(UIView* view) {
  if (view && !view->destroyed()) AddSubview(view->transform());
}

void UIView::Hide() { UIUtilities::SetActive(this, false); }

void UIView::Show() { UIUtilities::SetActive(this, true); }

bool UIView::IsHidden() const { return !gameObject()->activeSelf(); }

UIAlertView::UIAlertView(const std::string& /*title*/, const std::string& /*message*/,
                         const std::any& /*delegate*/, const std::string& /*cancelButtonTitle*/,
                         const std::vector<std::string>& /*otherButtonTitles*/) {}
