// Tween helpers of the camera operators: kill every tween the scene tween kit has on one target
// (a transform, a component or a plain object such as an operator), nested ones inside
// sequences included; and bind an operator's method as a kit callback that never runs once the
// operator is gone. Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "engine/hotween.h"

namespace CameraTweens {

template <class T>
void KillTweens(const T* target) {
  if (!target || !HOTween::IsLinkedTo(target)) return;
  for (const auto& tweener : HOTween::GetTweenersByTarget(target, true)) tweener->Kill();
}

// `self` is normally held by a shared_ptr, whose end the callback notices; one that is not is
// taken to outlive its tweens (its destructor kills them).
template <class Self, class C, class... Args>
std::function<void(Args...)> Bound(Self* self, void (C::*method)(Args...)) {
  auto weak = self->weak_from_this();
  const bool owned = !weak.expired();
  C* target = static_cast<C*>(self);
  return [weak, owned, target, method](Args... args) {
    if (!owned || !weak.expired()) (target->*method)(args...);
  };
}

}  // namespace CameraTweens
