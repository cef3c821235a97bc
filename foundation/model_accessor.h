// A mapped property read and written through a model class's own accessors rather than a member
// pointer (ModelClassBuilder's way): for classes whose values sit behind getters and setters.
#pragma once

#include <string>
#include <utility>
#include <variant>

#include "foundation/model_class.h"

// `T` is the model class, `V` the value as the mapper moves it; a null value sets V's default,
// a value of another type is ignored.
template <class T, class V, class Get, class Set>
ModelProperty AccessorProperty(std::string name, ModelProperty::Kind kind, Get get, Set set,
                               std::string elementClass = "") {
  ModelProperty property;
  property.name = std::move(name);
  property.kind = kind;
  property.elementClass = std::move(elementClass);
  property.get = [get](const MappedObject& object) {
    return ModelValue(get(static_cast<const T&>(object)));
  };
  property.set = [set](MappedObject& object, ModelValue value) {
    if (V* typed = std::get_if<V>(&value)) {
      set(static_cast<T&>(object), std::move(*typed));
    } else if (std::holds_alternative<std::monostate>(value)) {
      set(static_cast<T&>(object), V{});
    }
  };
  return property;
}
