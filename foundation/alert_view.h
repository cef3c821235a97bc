// AlertView: a minimal alert with four texts and two actions and no display of its own.
// Showing it runs its first action at once. Not synchronised.
#pragma once

#include <array>
#include <functional>
#include <string>

class AlertView {
 public:
  using Action = std::function<void()>;

  AlertView(std::string text1, std::string text2, std::string text3, std::string text4,
            Action action);
  AlertView(std::string text1, std::string text2, std::string text3, std::string text4,
            Action firstAction, Action secondAction);

  // Runs the first action when there is one; nothing is displayed.
  void Show() const;
  void ShowWithAnimation(bool animated) const;
  void Hide() const {}
  void HideWithAnimation(bool) const {}

  const std::array<std::string, 4>& Texts() const { return texts_; }

 private:
  std::array<std::string, 4> texts_;
  Action firstAction_;
  Action secondAction_;
};
