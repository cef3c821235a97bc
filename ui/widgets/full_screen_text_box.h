// The full-screen one-line text entry as its callers see it: made by class name
// (kFullScreenTextBoxClass) through the screen factory, placed by the caller, then started with
// InitiWithDelegate; it reports the typed text to its delegate when the player submits or
// cancels (the account card, the racer licence and the debug option rows use it). The view that implements it is a UIView that also derives from FullScreenTextBox; a
// caller that finds no such view (none registered) carries on without an entry. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr std::string_view kFullScreenTextBoxClass = "FullScreenTextBoxView";

class FullScreenTextBoxDelegate {
 public:
  virtual ~FullScreenTextBoxDelegate() = default;
  virtual void TextEntered(const std::string& text) = 0;
  virtual void TextCancelled(const std::string& text) = 0;
};

class FullScreenTextBox {
 public:
  virtual ~FullScreenTextBox() = default;
  // Stores the delegate (may be null: the answers go nowhere) and shows the entry.
  virtual void InitiWithDelegate(FullScreenTextBoxDelegate* delegate) = 0;
  // Replaces the delegate without showing the entry again; a delegate that goes before the entry
  // detaches itself with null.
  virtual void SetDelegate(FullScreenTextBoxDelegate* delegate) = 0;
  virtual void SetMaxStringLength(int32_t length) = 0;
  // Pre-fill the entry; the numeric forms switch the entry to numeric input.
  virtual void SetText(const std::string& text) = 0;
  virtual void SetFloat(float value) = 0;
  virtual void SetInt(int32_t value) = 0;
};
