// TypeExtension: the classes known to derive from a given class, for code that picks a class
// by name (scene layouts and the like). C++ has no reflection, so classes join an explicit
// registry at start-up; only registered classes can ever be chosen. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

template <typename Base>
struct DerivedType {
  std::string name;
  // Makes a new instance; empty for a class that cannot be default-constructed.
  std::function<std::unique_ptr<Base>()> create;
};

class TypeExtension {
 public:
  // Registers Derived under name as a subclass (or implementer) of each of Bases.
  template <typename Derived, typename... Bases>
  static void Register(std::string name) {
    static_assert(sizeof...(Bases) > 0, "name at least one base class");
    static_assert((std::is_base_of_v<Bases, Derived> && ...), "not a base of the class");
    Entry entry{std::move(name), std::type_index(typeid(Derived)), {}};
    (entry.bases.push_back(MakeBase<Derived, Bases>()), ...);
    Entries().push_back(std::move(entry));
  }

  // The registered classes that derive from Base, in registration order; never Base itself.
  template <typename Base>
  static std::vector<DerivedType<Base>> GetDerivedTypes() {
    std::vector<DerivedType<Base>> derived;
    const std::type_index base(typeid(Base));
    for (const Entry& entry : Entries()) {
      if (entry.type == base) continue;
      for (const BaseLink& link : entry.bases) {
        if (link.base != base) continue;
        derived.push_back({entry.name, *static_cast<const std::function<std::unique_ptr<Base>()>*>(
                                           link.factory.get())});
        break;
      }
    }
    return derived;
  }

 private:
  struct BaseLink {
    std::type_index base;
    // A std::function<std::unique_ptr<Base>()>, typed by base.
    std::shared_ptr<const void> factory;
  };
  struct Entry {
    std::string name;
    std::type_index type;
    std::vector<BaseLink> bases;
  };

  template <typename Derived, typename Base>
  static BaseLink MakeBase() {
    std::function<std::unique_ptr<Base>()> create;
    if constexpr (std::is_default_constructible_v<Derived> && !std::is_abstract_v<Derived>) {
      create = [] { return std::unique_ptr<Base>(std::make_unique<Derived>()); };
    }
    return {std::type_index(typeid(Base)),
            std::make_shared<const std::function<std::unique_ptr<Base>()>>(std::move(create))};
  }

  static std::vector<Entry>& Entries();
};
