// What the JSON mapper knows of a model class: its name, how to make an empty instance, and its
// properties in declaration order (name, kind, getter, setter). Model classes register one
// ModelClass each at start-up; the mapper finds a class only through this registry, so a type
// name from a server reply can create nothing else. Registration is not thread-safe; look-ups
// after start-up are.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/game_timer.h"

// Base of every object the mapper builds or writes.
class MappedObject {
 public:
  virtual ~MappedObject() = default;
  // The registered class name of the object's dynamic type.
  virtual std::string_view ClassName() const = 0;
  // Called once the mapper has set the properties (the model's "initialised" flag).
  virtual void MarkInitialised() {}
};

using ModelPtr = std::shared_ptr<MappedObject>;

// Declares a mapped class's name inside its definition.
#define VELOCARE_MAPPED_CLASS(Name)             \
  static std::string_view StaticClassName() {   \
    return #Name;                               \
  }                                             \
  std::string_view ClassName() const override { \
    return StaticClassName();                   \
  }

// A property value as the mapper moves it. Enums travel as their integer value.
using ModelValue = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string,
                                GameTimer::DateTime, std::vector<int32_t>, ModelPtr,
                                std::vector<ModelPtr>, nlohmann::ordered_json>;

struct ModelProperty {
  enum class Kind {
    Bool,
    Int32,
    Int64,
    Float,
    Double,
    String,
    DateTime,
    Enum,
    IntList,     // a list of 32-bit integers
    Model,       // one model object (elementClass)
    ModelList,   // a list of model objects (elementClass)
    Dictionary,  // a loose dictionary
  };
  std::string name;
  Kind kind = Kind::Int32;
  std::string elementClass;
  // Enum members: name and value.
  std::vector<std::pair<std::string, int32_t>> enumMembers;
  bool nullable = false;
  bool isPublic = true;
  // A public field rather than a property (TransferValuesOnly treats the two apart).
  bool isField = false;
  std::function<ModelValue(const MappedObject&)> get;
  std::function<void(MappedObject&, ModelValue)> set;

  bool IsList() const { return kind == Kind::IntList || kind == Kind::ModelList; }
};

struct ModelClass {
  std::string name;
  // Classes whose objects this class's objects also are (for list element checks).
  std::vector<std::string> bases;
  std::function<ModelPtr()> create;
  std::vector<ModelProperty> properties;
  // For a player part: the id of its catalogue part, written in its place.
  std::function<int32_t(const MappedObject&)> catalogueId;

  const ModelProperty* Find(std::string_view propertyName) const;
  bool IsA(std::string_view className) const;
};

class ModelRegistry {
 public:
  // Replaces a class of the same name.
  static void Register(ModelClass modelClass);
  static const ModelClass* Find(std::string_view name);
  static const ModelClass* Of(const MappedObject& object) { return Find(object.ClassName()); }
};

namespace model_class_detail {
template <typename V>
struct KindOf;
template <>
struct KindOf<bool> {
  static constexpr auto kind = ModelProperty::Kind::Bool;
};
template <>
struct KindOf<int32_t> {
  static constexpr auto kind = ModelProperty::Kind::Int32;
};
template <>
struct KindOf<int64_t> {
  static constexpr auto kind = ModelProperty::Kind::Int64;
};
template <>
struct KindOf<float> {
  static constexpr auto kind = ModelProperty::Kind::Float;
};
template <>
struct KindOf<double> {
  static constexpr auto kind = ModelProperty::Kind::Double;
};
template <>
struct KindOf<std::string> {
  static constexpr auto kind = ModelProperty::Kind::String;
};
template <>
struct KindOf<GameTimer::DateTime> {
  static constexpr auto kind = ModelProperty::Kind::DateTime;
};
template <>
struct KindOf<std::vector<int32_t>> {
  static constexpr auto kind = ModelProperty::Kind::IntList;
};
template <>
struct KindOf<nlohmann::ordered_json> {
  static constexpr auto kind = ModelProperty::Kind::Dictionary;
};
template <typename T>
struct IsShared : std::false_type {};
template <typename T>
struct IsShared<std::shared_ptr<T>> : std::true_type {
  using Element = T;
};
template <typename T>
struct IsWeak : std::false_type {};
template <typename T>
struct IsWeak<std::weak_ptr<T>> : std::true_type {
  using Element = T;
};
template <typename T>
struct IsSharedList : std::false_type {};
template <typename T>
struct IsSharedList<std::vector<std::shared_ptr<T>>> : std::true_type {
  using Element = T;
};
template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {
  using Element = T;
};
}  // namespace model_class_detail

// Builds a ModelClass from member pointers:
//   ModelClassBuilder<UserCar>("UserCar").Field("CarID", &UserCar::CarID).Register();
// Model members are shared_ptr<U> (weak_ptr<U> for back references) or vectors of
// shared_ptr<U>, with U a MappedObject that has a static ClassName.
template <typename T>
class ModelClassBuilder {
 public:
  explicit ModelClassBuilder(std::string name) {
    class_.name = std::move(name);
    class_.create = [] { return std::make_shared<T>(); };
  }
  ModelClassBuilder& Base(std::string name) {
    class_.bases.push_back(std::move(name));
    return *this;
  }
  template <typename V>
  ModelClassBuilder& Property(std::string name, V T::*member, bool isPublic = true) {
    ModelProperty property = Describe<V>(std::move(name));
    property.isPublic = isPublic;
    property.get = [member](const MappedObject& o) {
      return ToValue(static_cast<const T&>(o).*member);
    };
    property.set = [member](MappedObject& o, ModelValue v) {
      FromValue(static_cast<T&>(o).*member, std::move(v));
    };
    class_.properties.push_back(std::move(property));
    return *this;
  }
  // A public field: what TransferValuesOnly copies first.
  template <typename V>
  ModelClassBuilder& Field(std::string name, V T::*member) {
    Property(std::move(name), member);
    class_.properties.back().isField = true;
    return *this;
  }
  template <typename E>
  ModelClassBuilder& Enum(std::string name, E T::*member,
                          std::vector<std::pair<std::string, int32_t>> members) {
    ModelProperty property;
    property.name = std::move(name);
    property.kind = ModelProperty::Kind::Enum;
    property.enumMembers = std::move(members);
    property.get = [member](const MappedObject& o) {
      return ModelValue(static_cast<int32_t>(static_cast<const T&>(o).*member));
    };
    property.set = [member](MappedObject& o, ModelValue v) {
      if (const int32_t* n = std::get_if<int32_t>(&v)) static_cast<T&>(o).*member = E(*n);
    };
    class_.properties.push_back(std::move(property));
    return *this;
  }
  ModelClassBuilder& CatalogueId(std::function<int32_t(const T&)> id) {
    class_.catalogueId = [id = std::move(id)](const MappedObject& o) {
      return id(static_cast<const T&>(o));
    };
    return *this;
  }
  ModelClass Build() const { return class_; }
  void Register() const { ModelRegistry::Register(class_); }

 private:
  template <typename V>
  static ModelProperty Describe(std::string name) {
    using namespace model_class_detail;
    ModelProperty property;
    property.name = std::move(name);
    if constexpr (IsOptional<V>::value) {
      property = Describe<typename IsOptional<V>::Element>(property.name);
      property.nullable = true;
    } else if constexpr (IsShared<V>::value) {
      property.kind = ModelProperty::Kind::Model;
      property.elementClass = std::string(IsShared<V>::Element::StaticClassName());
    } else if constexpr (IsWeak<V>::value) {
      property.kind = ModelProperty::Kind::Model;
      property.elementClass = std::string(IsWeak<V>::Element::StaticClassName());
    } else if constexpr (IsSharedList<V>::value) {
      property.kind = ModelProperty::Kind::ModelList;
      property.elementClass = std::string(IsSharedList<V>::Element::StaticClassName());
    } else {
      property.kind = KindOf<V>::kind;
    }
    return property;
  }

  template <typename V>
  static ModelValue ToValue(const V& v) {
    using namespace model_class_detail;
    if constexpr (IsOptional<V>::value) {
      return v ? ToValue(*v) : ModelValue();
    } else if constexpr (IsShared<V>::value) {
      return ModelValue(ModelPtr(v));
    } else if constexpr (IsWeak<V>::value) {
      return ModelValue(ModelPtr(v.lock()));
    } else if constexpr (IsSharedList<V>::value) {
      return ModelValue(std::vector<ModelPtr>(v.begin(), v.end()));
    } else {
      return ModelValue(v);
    }
  }

  template <typename V>
  static void FromValue(V& target, ModelValue v) {
    using namespace model_class_detail;
    if constexpr (IsOptional<V>::value) {
      if (std::holds_alternative<std::monostate>(v)) {
        target.reset();
      } else {
        typename IsOptional<V>::Element inner{};
        FromValue(inner, std::move(v));
        target = std::move(inner);
      }
    } else if constexpr (IsShared<V>::value || IsWeak<V>::value) {
      using U = typename V::element_type;
      const ModelPtr* object = std::get_if<ModelPtr>(&v);
      target = object ? std::dynamic_pointer_cast<U>(*object) : std::shared_ptr<U>();
    } else if constexpr (IsSharedList<V>::value) {
      target.clear();
      if (auto* list = std::get_if<std::vector<ModelPtr>>(&v)) {
        for (const ModelPtr& element : *list) {
          if (auto typed = std::dynamic_pointer_cast<typename IsSharedList<V>::Element>(element)) {
            target.push_back(std::move(typed));
          }
        }
      }
    } else {
      if (V* value = std::get_if<V>(&v)) {
        target = std::move(*value);
      } else if (std::holds_alternative<std::monostate>(v)) {
        target = V{};
      }
    }
  }

  ModelClass class_;
};
