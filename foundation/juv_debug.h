// The game's assertion: a failed check becomes a JUVLog::Error and execution goes on. It never
// throws and never stops the program. Callable from any thread.
#pragma once

#include <memory>
#include <string_view>

class JUVDebug {
 public:
  static constexpr std::string_view kAssertionPrefix = "Assertion failed: ";

  static void Assert(bool condition, std::string_view text);
  // Fails when the pointer is null.
  template <typename T>
  static void Assert(const T* object, std::string_view text) {
    Assert(object != nullptr, text);
  }
  template <typename T>
  static void Assert(const std::shared_ptr<T>& object, std::string_view text) {
    Assert(object != nullptr, text);
  }
  static void Assert(std::nullptr_t, std::string_view text) { Assert(false, text); }

  // The debug switch: on from the start, consulted by nothing here.
  static bool enabled;
};
