// A scoped installation into a process-wide slot (a service pointer that code reads through a
// Get): the token puts the service in on construction and, on destruction, puts back what was
// there before, unless another installation has replaced it meanwhile. Move-only. Main thread
// only, like the slots themselves.
#pragma once

#include <utility>

template <class T>
class SlotInstallation {
 public:
  SlotInstallation(T*& slot, T& service) : slot_(&slot), service_(&service), previous_(slot) {
    slot = &service;
  }
  SlotInstallation(SlotInstallation&& other) noexcept
      : slot_(std::exchange(other.slot_, nullptr)),
        service_(other.service_),
        previous_(other.previous_) {}
  SlotInstallation& operator=(SlotInstallation&& other) noexcept {
    if (this != &other) {
      Uninstall();
      slot_ = std::exchange(other.slot_, nullptr);
      service_ = other.service_;
      previous_ = other.previous_;
    }
    return *this;
  }
  SlotInstallation(const SlotInstallation&) = delete;
  SlotInstallation& operator=(const SlotInstallation&) = delete;
  ~SlotInstallation() { Uninstall(); }

  // Takes the service out now (the destructor then does nothing).
  void Uninstall() {
    if (slot_ && *slot_ == service_) *slot_ = previous_;
    slot_ = nullptr;
  }

 private:
  T** slot_;
  T* service_;
  T* previous_;
};
