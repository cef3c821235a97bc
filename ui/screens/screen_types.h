// What the screen stack and its screens share: engine scene numbers, the data handed to a
// screen (values in ordered JSON, objects in a typed side-table beside them), the completion of a screen animation, the interface through which the stack drives a
// screen (INavigationCommand) and the interface of screens that accept contextual hints.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "ui/view/ui_view.h"

// Engine scenes by number: 1 boot, 2 garage, 3 debug race, 5 world map, 7 showroom, 10 mystery
// box, 30 races; 0 = none (a controller screen).
using UnityScene = int32_t;
namespace UnityScenes {
inline constexpr UnityScene kNone = 0;
inline constexpr UnityScene kBoot = 1;
inline constexpr UnityScene kGarage = 2;
inline constexpr UnityScene kWorldMap = 5;
}  // namespace UnityScenes

// Objects handed to a screen under string keys, beside the values. Each entry remembers the exact
// type it was stored as: Get<T> gives the object back as that type, and null when the key is
// absent or holds another type. Copies share the objects, so an object lives as long as the
// longest-lived copy of the data that carries it.
class NavigationObjects {
 public:
  template <class T>
  void Set(const std::string& key, std::shared_ptr<T> object) {
    if (!object) {
      entries_.erase(key);
      return;
    }
    entries_.insert_or_assign(key, Entry{std::type_index(typeid(T)), std::shared_ptr<const void>(std::move(object))});
  }
  template <class T>
  std::shared_ptr<T> Get(std::string_view key) const {
    const auto found = entries_.find(key);
    if (found == entries_.end() || found->second.Type != std::type_index(typeid(T))) return nullptr;
    return std::const_pointer_cast<T>(std::static_pointer_cast<const T>(found->second.Object));
  }
  bool Contains(std::string_view key) const { return entries_.find(key) != entries_.end(); }
  void Remove(std::string_view key) {
    if (const auto found = entries_.find(key); found != entries_.end()) entries_.erase(found);
  }
  bool Empty() const { return entries_.empty(); }
  size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    std::type_index Type;
    std::shared_ptr<const void> Object;
  };
  std::map<std::string, Entry, std::less<>> entries_;
};

// The string-keyed data handed to a screen: the JSON values (null means none) and, in Objects,
// what cannot be written as JSON (records, managers, callbacks). It reads and writes as the JSON
// it derives from; converting it to plain JSON keeps the values and drops the objects.
class NavigationData : public UIViewData {
 public:
  using UIViewData::UIViewData;
  NavigationData() = default;
  NavigationData(const UIViewData& values) : UIViewData(values) {}  // NOLINT(google-explicit-constructor)
  NavigationData(UIViewData&& values) : UIViewData(std::move(values)) {}  // NOLINT(google-explicit-constructor)

  // Neither values nor objects: a screen given this data has nothing to load.
  bool IsEmpty() const { return is_null() && Objects.Empty(); }
  template <class T>
  std::shared_ptr<T> Object(std::string_view key) const {
    return Objects.Get<T>(key);
  }
  template <class T>
  void SetObject(const std::string& key, std::shared_ptr<T> object) {
    Objects.Set(key, std::move(object));
  }

  NavigationObjects Objects;
};

// Without this the JSON library would take NavigationData for a value type of its own when it
// is converted to plain JSON; the conversion copies the values.
namespace nlohmann {
template <>
struct adl_serializer<NavigationData> {
  static void to_json(ordered_json& json, const NavigationData& data) {
    json = static_cast<const ordered_json&>(data);
  }
};
}  // namespace nlohmann
// Called with finished = true at the end of a screen animation.
using CompletionBlock = std::function<void(bool finished)>;

// Transition types: modal screens are presented in the modal window; every other value is a
// screen of the main stack.
inline constexpr int kTransitionMain = 1;
inline constexpr int kTransitionModal = 2;

class INavigationCommand {
 public:
  virtual ~INavigationCommand() = default;
  virtual int TransitionType() = 0;
  virtual void LoadWithData(const NavigationData& data) = 0;
  virtual void PerformPop() = 0;
  virtual void PerformPush() = 0;
  // The parent screen declared for Back: a scene, a class name, the data to hand it and its
  // top-bar flag.
  virtual UnityScene GetDependencySceneName() const = 0;
  virtual void SetDependencySceneName(UnityScene scene) = 0;
  virtual const std::string& GetDependencyClassName() const = 0;
  virtual const NavigationData& GetDependencyData() const = 0;
  virtual bool GetDependencyShouldDisplayNavigationBar() const = 0;
  virtual void SetDependencyShouldDisplayNavigationBar(bool show) = 0;
  virtual void PerformPopWithCompletionBlock(CompletionBlock block) = 0;
  virtual void PerformPushWithCompletionBlock(CompletionBlock block) = 0;
  virtual void DoPushAnimation(Transform* from, Transform* to, CompletionBlock block) = 0;
  virtual void ViewWillPerformPop() = 0;
};

// A screen that may show contextual hints. `action` is what the hints engine tells of the hint:
// the monetization type of a monetization hint (HintsActionMonetization), -1 for a hint of any
// other kind.
class HintsManagerDelegate {
 public:
  virtual ~HintsManagerDelegate() = default;
  virtual bool CanDisplayHint(int action) = 0;
};
