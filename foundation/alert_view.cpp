/*
 * Stores four texts and two callbacks, with both constructors ending in the six-argument one;
 * showing calls the first callback on the caller's thread.
 */
#include "foundation/alert_view.h"

#include <utility>

AlertView::AlertView(std::string text1, std::string text2, std::string text3, std::string text4,
                     Action action)
    : AlertView(std::move(text1), std::move(text2), std::move(text3), std::move(text4),
                std::move(action), nullptr) {}

AlertView::AlertView(std::string text1, std::string text2, std::string text3, std::string text4,
                     Action firstAction, Action secondAction)
    : texts_{std::move(text1), std::move(text2), std::move(text3), std::move(text4)},
      firstAction_(std::move(firstAction)),
      secondAction_(std::move(secondAction)) {}

void AlertView::Show() const {
  // Calling an empty std::function would throw std::bad_function_call, so a null action makes this
  // a no-op.
  if (firstAction_) firstAction_();
}

void AlertView::ShowWithAnimation(bool) const {
  Show();
}
