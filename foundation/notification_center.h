// The game's in-process publish/subscribe bus. Objects register a handler (one of their member
// functions) per notification name; a post calls every registered handler at once, on the
// posting thread, in the order the observers first registered. Observers derive from
// NotificationObserver, which unregisters them when they are destroyed: a destroyed observer is
// never called, not even by a post that began before. Main thread only.
#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

// One posted notification, copied to each handler.
struct NSNotification {
  std::string Name;
  // A string-keyed dictionary, or null.
  nlohmann::ordered_json UserInfo;
  // Any one object (read with std::any_cast), or empty.
  std::any ExtraInfo;
};

// Base of every object that observes notifications.
class NotificationObserver {
 public:
  NotificationObserver() = default;
  // A copy is a new observer with no registrations.
  NotificationObserver(const NotificationObserver&) {}
  NotificationObserver& operator=(const NotificationObserver&) { return *this; }
  virtual ~NotificationObserver();

 private:
  friend class NSNotificationCenter;
  // Turns false when the observer is destroyed; shared with its entries in the centre.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

namespace notification_detail {
// The text of a member-function pointer template argument ("Garage::OnPartChanged").
template <auto Method>
constexpr std::string_view MethodName() {
  constexpr std::string_view function = __PRETTY_FUNCTION__;
  constexpr std::string_view lead = "Method = ";
  constexpr size_t start = function.find(lead) + lead.size();
  constexpr size_t end = function.find_first_of(";]", start);
  constexpr std::string_view name = function.substr(start, end - start);
  return name.starts_with('&') ? name.substr(1) : name;
}
}  // namespace notification_detail

class NSNotificationCenter {
 public:
  // A handler: one member function bound to one observer. Two handlers are equal when they call
  // the same method on the same object. A default-made handler is null.
  class Handler {
   public:
    Handler() = default;
    // Method is `void (T::*)(const NSNotification&)` or `void (T::*)()`.
    template <auto Method, typename T>
    static Handler Of(T* object) {
      static_assert(std::is_base_of_v<NotificationObserver, T>,
                    "observers derive from NotificationObserver");
      Handler handler;
      handler.object_ = object;
      handler.method_ = notification_detail::MethodName<Method>();
      handler.invoke_ = [](NotificationObserver* target, const NSNotification& notification) {
        T* self = static_cast<T*>(target);
        if constexpr (std::is_invocable_v<decltype(Method), T*, const NSNotification&>) {
          (self->*Method)(notification);
        } else {
          (void)notification;
          (self->*Method)();
        }
      };
      return handler;
    }
    explicit operator bool() const { return invoke_ != nullptr; }
    bool operator==(const Handler& other) const {
      return object_ == other.object_ && method_ == other.method_;
    }
    std::string_view method() const { return method_; }
    NotificationObserver* object() const { return object_; }
    void operator()(const NSNotification& notification) const { invoke_(object_, notification); }

   private:
    NotificationObserver* object_ = nullptr;
    std::string_view method_;
    void (*invoke_)(NotificationObserver*, const NSNotification&) = nullptr;
  };

  static NSNotificationCenter& DefaultCenter();

  // A name given as std::string_view() is null: logged, nothing registered. An empty name is
  // logged and registered like any other.
  template <auto Method, typename T>
  void AddObserver(T* observer, std::string_view name) {
    AddObserverInternal(observer, name, Handler::Of<Method>(observer));
  }
  void AddObserver(NotificationObserver* observer, std::string_view name, const Handler& handler) {
    AddObserverInternal(observer, name, handler);
  }

  void RemoveObserver(const NotificationObserver* observer);
  void RemoveObserver(const NotificationObserver* observer, std::string_view name);
  // Removes the name from every observer's table, whatever handler it holds.
  void RemoveObserver(const Handler& handler, std::string_view name);

  void PostNotification(std::string_view name, nlohmann::ordered_json userInfo = nullptr,
                        std::any extraInfo = {});
  void PostNotificationWithDictionary(std::string_view name, nlohmann::ordered_json userInfo);
  void PostNotificationWithExtraInfo(std::string_view name, std::any extraInfo);

  bool IsRegistered(const NotificationObserver* observer) const {
    return index_.contains(observer);
  }

 private:
  friend class NotificationObserver;
  struct Entry {
    NotificationObserver* observer = nullptr;
    std::map<std::string, Handler, std::less<>> names;
    std::shared_ptr<const bool> alive;
  };

  NSNotificationCenter() = default;
  ~NSNotificationCenter();
  void AddObserverInternal(NotificationObserver* observer, std::string_view name,
                           const Handler& handler);
  void ObserverDestroyed(const NotificationObserver* observer);

  // Observers in the order of their first registration.
  std::vector<std::shared_ptr<Entry>> observers_;
  std::unordered_map<const NotificationObserver*, std::shared_ptr<Entry>> index_;
};
