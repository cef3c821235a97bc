// A multicast callback of the car sprite: listeners are added through a token that removes them
// again when it is reset or destroyed, so a listener that goes away is never called. A listener
// may add or remove listeners while the event is raised; those changes take effect for the next
// raise. Main thread only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

template <class... Args>
class CarSpriteEvent {
  struct Entry {
    uint64_t id;
    std::function<void(Args...)> handler;
  };
  using Entries = std::vector<Entry>;

 public:
  class [[nodiscard]] Token {
   public:
    Token() = default;
    Token(Token&& other) noexcept : entries_(std::move(other.entries_)), id_(other.id_) {
      other.id_ = 0;
    }
    Token& operator=(Token&& other) noexcept {
      if (this != &other) {
        Reset();
        entries_ = std::move(other.entries_);
        id_ = other.id_;
        other.id_ = 0;
      }
      return *this;
    }
    Token(const Token&) = delete;
    Token& operator=(const Token&) = delete;
    ~Token() { Reset(); }
    void Reset() {
      if (auto entries = entries_.lock()) {
        std::erase_if(*entries, [this](const Entry& e) { return e.id == id_; });
      }
      entries_.reset();
      id_ = 0;
    }
    bool active() const { return id_ != 0 && !entries_.expired(); }

   private:
    friend class CarSpriteEvent;
    Token(std::weak_ptr<Entries> entries, uint64_t id) : entries_(std::move(entries)), id_(id) {}
    std::weak_ptr<Entries> entries_;
    uint64_t id_ = 0;
  };

  Token Add(std::function<void(Args...)> handler) {
    if (!handler) return {};
    const uint64_t id = ++nextId_;
    entries_->push_back({id, std::move(handler)});
    return Token(entries_, id);
  }
  void Remove(Token& token) { token.Reset(); }
  bool hasListeners() const { return !entries_->empty(); }

  void Raise(Args... args) const {
    const Entries snapshot = *entries_;
    for (const Entry& entry : snapshot) {
      // Skip listeners removed by an earlier one during this raise.
      const bool live = std::any_of(entries_->begin(), entries_->end(),
                                    [&](const Entry& e) { return e.id == entry.id; });
      if (live) entry.handler(args...);
    }
  }

 private:
  std::shared_ptr<Entries> entries_ = std::make_shared<Entries>();
  uint64_t nextId_ = 0;
};
