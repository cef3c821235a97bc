#include "engine/state_reset.h"

#include <mutex>
#include <vector>

namespace {

struct Resets {
  std::mutex mutex;
  std::vector<void (*)()> resets;
};

Resets& TheResets() {
  static Resets resets;
  return resets;
}

}  // namespace

bool ProcessState::AddReset(void (*reset)()) {
  std::lock_guard lock(TheResets().mutex);
  TheResets().resets.push_back(reset);
  return true;
}

void ProcessState::RunResets() {
  std::vector<void (*)()> resets;
  {
    std::lock_guard lock(TheResets().mutex);
    resets = TheResets().resets;
  }
  for (void (*reset)() : resets) reset();
}
