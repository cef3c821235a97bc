// One event of a platform plug-in: handlers added and removed by token, called in the order they
// were added. The stand-ins raise their events on the main thread. Main thread only.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

// Runs a stand-in's answer on the next frame of the current engine; without an engine the answer
// is dropped with a warning naming the stand-in.
void PostStandInAnswer(std::string_view standIn, std::function<void()> answer);

template <class Arg>
class PlatformEvent {
 public:
  using Handler = std::function<void(Arg)>;

  int Add(Handler handler) {
    handlers_.push_back({++lastToken_, std::move(handler)});
    if (onAdd_) onAdd_();
    return lastToken_;
  }
  void Remove(int token) {
    std::erase_if(handlers_, [token](const Entry& entry) { return entry.token == token; });
  }
  size_t Count() const { return handlers_.size(); }
  // Calls the handlers present now; a handler removed by an earlier one is still called.
  void Raise(Arg argument) const {
    const std::vector<Entry> handlers = handlers_;
    for (const Entry& entry : handlers) entry.handler(argument);
  }
  void Clear() { handlers_.clear(); }
  // Runs after every Add (a stand-in may start a delivery there).
  void SetOnAdd(std::function<void()> onAdd) { onAdd_ = std::move(onAdd); }

 private:
  struct Entry {
    int token;
    Handler handler;
  };
  std::vector<Entry> handlers_;
  int lastToken_ = 0;
  std::function<void()> onAdd_;
};
