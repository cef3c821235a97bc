// Messages by name: a class lists the methods that may be called on it by name in a method table,
// and GameObject::SendMessage calls the named method, with one optional argument, on every
// component of one object whose class (or a base class) registered it. There is no reflection:
// a class that registers nothing receives nothing. Tables are filled at start-up; main thread only.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "engine/game_object.h"
#include "engine/log.h"

class MessageTable {
 public:
  using Call = std::function<void(Component&, const std::any&)>;

  // A method taking no argument: any argument sent is ignored.
  template <class T>
  static void Register(const std::string& method, void (T::*fn)()) {
    Add(method, typeid(T), [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; },
        [fn](Component& c, const std::any&) { (static_cast<T&>(c).*fn)(); });
  }
  // A method taking one argument of type Arg: an argument of another type is refused with a
  // warning; no argument passes Arg's default.
  template <class T, class Arg>
  static void Register(const std::string& method, void (T::*fn)(Arg)) {
    using Value = std::decay_t<Arg>;
    Add(method, typeid(T), [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; },
        [fn, method](Component& c, const std::any& argument) {
          if (!argument.has_value()) {
            (static_cast<T&>(c).*fn)(Value{});
          } else if (const Value* value = std::any_cast<Value>(&argument)) {
            (static_cast<T&>(c).*fn)(*value);
          } else {
            Debug::LogWarning("SendMessage " + method + ": argument of the wrong type for " +
                              c.ClassName());
          }
        });
  }
  // Any callable taking the component and the raw argument.
  template <class T>
  static void Register(const std::string& method, std::function<void(T&, const std::any&)> fn) {
    Add(method, typeid(T), [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; },
        [fn](Component& c, const std::any& argument) { fn(static_cast<T&>(c), argument); });
  }

  // Sends to one object's components in order; returns the number that received it.
  static int Send(GameObject& object, const std::string& method, const std::any& argument);

 private:
  static void Add(const std::string& method, std::type_index type,
                  std::function<bool(Component&)> accepts, Call call);
};
