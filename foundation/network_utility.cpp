/*
 * Moves game objects to and from JSON with the help of the registered ModelClass descriptions.
 * Reading creates an object from its type key and sets its known properties through SetFromJson,
 * which calls back into BuildObject for nested objects; a finished car is then linked to its
 * parts. TransferValuesOnly instead copies values, with almost no conversion, into an object that
 * already exists. Two writers walk the properties the other way, each keeping a record of the
 * objects met so that circular references end. Failures inside the reader travel as MappingFailure
 * and become a null result at the entry point.
 */
#include "foundation/network_utility.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>

#include "foundation/json_helper.h"
#include "foundation/juv_debug.h"
#include "foundation/string_x.h"

namespace {

using Json = NetworkUtility::Json;
using Kind = ModelProperty::Kind;

// A mapping failure inside this file; caught at each public entry point.
struct MappingFailure {
  // Reaches the caller through the failure argument of DictionaryToManagedObject.
  std::string reason;
};

[[noreturn]] void Fail(std::string reason) {
  throw MappingFailure{std::move(reason)};
}

bool IsInt32(const Json& v) {
  // Unsigned values are tested first because is_number_integer is true for them too, and reading a
  // huge one as int64_t would wrap to a negative number.
  if (v.is_number_unsigned()) return v.get<uint64_t>() <= 2147483647u;
  if (v.is_number_integer()) {
    const int64_t n = v.get<int64_t>();
    return n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max();
  }
  return false;
}

// How the JSON reader types an array: of dictionaries, of 32-bit integers, or of values.
enum class ArrayKind { Dictionaries, Integers, Values };
// The first element picks the candidate type and the rest must agree, or the array falls back to
// Values. [1, 2] is Integers, [1, 2.5] and [1, 3000000000] are Values, and [{}, null] is
// Dictionaries. An empty array, or one that starts with null, is Values.
ArrayKind KindOfArray(const Json& array) {
  if (array.empty() || array.front().is_null()) return ArrayKind::Values;
  if (array.front().is_object()) {
    const bool all = std::all_of(array.begin(), array.end(),
                                 [](const Json& e) { return e.is_object() || e.is_null(); });
    return all ? ArrayKind::Dictionaries : ArrayKind::Values;
  }
  if (IsInt32(array.front())) {
    return std::all_of(array.begin(), array.end(), IsInt32) ? ArrayKind::Integers
                                                            : ArrayKind::Values;
  }
  return ArrayKind::Values;
}

std::optional<double> ParseDouble(const std::string& text) {
  double out = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // The whole text must be the number: "1.5" is read, while "1.5x", " 1.5" and an empty text give
  // none.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return out;
}

// Converts leniently to a whole number between min and max, or gives none. Booleans count as 1 and
// 0, fractions are rounded, and text must be a plain whole number, so "12" is read but "12.5" is
// not.
std::optional<int64_t> ToInteger(const Json& value, int64_t min, int64_t max) {
  double number = 0;
  if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
  if (value.is_number_integer() && !value.is_number_unsigned()) {
    const int64_t n = value.get<int64_t>();
    if (n < min || n > max) return std::nullopt;
    return n;
  }
  if (value.is_number_unsigned()) {
    const uint64_t n = value.get<uint64_t>();
    // No test against min is needed here, since an unsigned value is at least zero and both
    // callers pass a negative min.
    if (n > static_cast<uint64_t>(max)) return std::nullopt;
    return static_cast<int64_t>(n);
  }
  if (value.is_number_float()) {
    number = value.get<double>();
  } else if (value.is_string()) {
    const std::string text = value.get<std::string>();
    int64_t parsed = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, parsed);
    if (ec != std::errc() || ptr != end || parsed < min || parsed > max) return std::nullopt;
    return parsed;
  } else {
    return std::nullopt;
  }
  if (!std::isfinite(number)) return std::nullopt;
  // Rounding comes before the range test, so for a 32-bit target 2147483647.4 becomes 2147483647
  // and passes, while 2147483647.5 becomes 2147483648 and is refused. Likewise 2.5 gives 2 and 3.5
  // gives 4.
  const double rounded = std::nearbyint(number);  // halves to even
  if (rounded < static_cast<double>(min) || rounded > static_cast<double>(max)) {
    return std::nullopt;
  }
  return static_cast<int64_t>(rounded);
}

std::optional<double> ToFloating(const Json& value) {
  if (value.is_number()) return value.get<double>();
  if (value.is_boolean()) return value.get<bool>() ? 1.0 : 0.0;
  if (value.is_string()) return ParseDouble(value.get<std::string>());
  return std::nullopt;
}

std::optional<int32_t> ParseEnum(const Json& value, const ModelProperty& property) {
  // A value that is not text is matched by its JSON spelling, so the number 3 is looked up as "3".
  // Member names are tried first, ignoring ASCII case, and a number is tried after them.
  std::string text = value.is_string() ? value.get<std::string>() : value.dump();
  const std::string lowered = StringX::AsciiLower(text);
  for (const auto& [name, number] : property.enumMembers) {
    if (StringX::AsciiLower(name) == lowered) return number;
  }
  int64_t number = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, number);
  // The number need not belong to a listed member: 99 is accepted as it is. A fraction such as 3.0
  // is refused, because parsing stops at the point.
  if (ec == std::errc() && ptr == end && number >= std::numeric_limits<int32_t>::min() &&
      number <= std::numeric_limits<int32_t>::max()) {
    return static_cast<int32_t>(number);
  }
  return std::nullopt;
}

int32_t LowestEnumValue(const ModelProperty& property) {
  int32_t lowest = 0;
  // The flag lets the first member replace the starting 0; members 2 and 5 give 2, not 0. With no
  // members the result stays 0.
  bool first = true;
  for (const auto& [name, number] : property.enumMembers) {
    if (first || number < lowest) lowest = number;
    first = false;
  }
  return lowest;
}

// Declared ahead because SetFromJson and BuildObject call each other for nested objects.
ModelPtr BuildObject(const Json& dictionary, const void* context, int depth);

ModelPtr AsModel(const ModelValue& value) {
  const ModelPtr* object = std::get_if<ModelPtr>(&value);
  return object ? *object : nullptr;
}

// A property the class lacks reads as an empty value and, in Set below, is ignored. The linking
// code can therefore address properties by name without first checking that a class has them.
ModelValue Get(const MappedObject& object, const ModelClass& modelClass, std::string_view name) {
  const ModelProperty* property = modelClass.Find(name);
  return property ? property->get(object) : ModelValue();
}

void Set(MappedObject& object, const ModelClass& modelClass, std::string_view name,
         ModelValue value) {
  if (const ModelProperty* property = modelClass.Find(name))
    property->set(object, std::move(value));
}

// Each element of a list property that has no owner yet under `ownerName` gets `owner`, and
// likewise the car.
void LinkListElements(const MappedObject& holder, const ModelClass& holderClass,
                      std::string_view listName, std::string_view ownerName, const ModelPtr& owner,
                      const ModelPtr& car) {
  // The list is a copy, but its pointers share the holder's elements, so setting properties
  // through them changes the real objects. It needs a name of its own because `list` points into
  // it.
  const ModelValue value = Get(holder, holderClass, listName);
  const auto* list = std::get_if<std::vector<ModelPtr>>(&value);
  if (!list) return;
  for (const ModelPtr& element : *list) {
    const ModelClass* c = element ? ModelRegistry::Of(*element) : nullptr;
    if (!c) continue;
    // An existing owner or car is kept; the engine, the wheel configuration and the installed
    // wheels are overwritten by LinkUserCar instead.
    if (!AsModel(Get(*element, *c, ownerName))) Set(*element, *c, ownerName, owner);
    if (!AsModel(Get(*element, *c, "UserCar"))) Set(*element, *c, "UserCar", car);
  }
}

// A car's engine, kits and wheels point back at the car they came in.
void LinkUserCar(const ModelPtr& car, const ModelClass& carClass) {
  // Needs a car whose own properties are already set, since the parts are read back from it. Each
  // part is tested for null again after its assertion, so a car without an engine still gets its
  // wheels linked.
  const ModelPtr engine = AsModel(Get(*car, carClass, "UserEngine"));
  JUVDebug::Assert(engine, "UserCar mapped without its UserEngine");
  if (const ModelClass* engineClass = engine ? ModelRegistry::Of(*engine) : nullptr) {
    Set(*engine, *engineClass, "UserCar", car);
    LinkListElements(*engine, *engineClass, "UserKits", "UserEngine", engine, car);
  }
  const ModelPtr wheels = AsModel(Get(*car, carClass, "WheelAndTireConfiguration"));
  JUVDebug::Assert(wheels, "UserCar mapped without its WheelAndTireConfiguration");
  const ModelClass* wheelsClass = wheels ? ModelRegistry::Of(*wheels) : nullptr;
  if (!wheelsClass) return;
  Set(*wheels, *wheelsClass, "UserCar", car);
  // Installed wheels are optional here: unlike the engine and the wheel configuration, their
  // absence raises no assertion.
  if (const ModelPtr installed = AsModel(Get(*wheels, *wheelsClass, "InstalledWheels"))) {
    if (const ModelClass* c = ModelRegistry::Of(*installed)) {
      Set(*installed, *c, "WheelAndTireConfiguration", wheels);
      Set(*installed, *c, "UserCar", car);
    }
  }
  LinkListElements(*wheels, *wheelsClass, "OwnedWheelsList", "WheelAndTireConfiguration", wheels,
                   car);
}

// Chooses by the shape of the JSON value first and by the property's kind second. Objects and
// arrays are handled at the top; what is left goes through the enum rule or ChangeType. A mismatch
// throws and so abandons the whole object tree, not just this property.
void SetFromJson(MappedObject& object, const ModelProperty& property, const Json& value,
                 const void* context, int depth) {
  if (value.is_object()) {
    // A loose dictionary (a map from text to values) is taken as it is.
    if (property.kind == Kind::Dictionary) {
      property.set(object, value);
      return;
    }
    if (property.kind != Kind::Model) Fail("a dictionary for property " + property.name);
    ModelPtr nested = BuildObject(value, context, depth + 1);
    // An object with no usable type name comes back null and is still stored, which clears the
    // property. One that was built must be of the declared class or derive from it through its
    // registered bases.
    if (nested) {
      const ModelClass* nestedClass = ModelRegistry::Of(*nested);
      if (!nestedClass || !nestedClass->IsA(property.elementClass)) {
        Fail("a " + std::string(nested->ClassName()) + " for property " + property.name);
      }
    }
    property.set(object, std::move(nested));
    return;
  }
  if (value.is_array()) {
    const ArrayKind arrayKind = KindOfArray(value);
    // Integers meant for another kind of property pass both array branches and end in ChangeType,
    // which refuses them, except that an enum property takes its lowest value.
    if (arrayKind == ArrayKind::Integers && property.kind == Kind::IntList) {
      property.set(object, value.get<std::vector<int32_t>>());
      return;
    }
    if (arrayKind == ArrayKind::Dictionaries || arrayKind == ArrayKind::Values) {
      // An empty array carries no element type and is classed as Values, so an integer list has to
      // accept it here. A non-empty Values array such as [1, 2.5] fails for an integer list.
      const bool listProperty =
          property.kind == Kind::ModelList || (property.kind == Kind::IntList && value.empty());
      if (!listProperty) {
        JUVLog::Error("NetworkUtility: property " + property.name + " is no list for an array of " +
                      property.elementClass);
        Fail("an array for property " + property.name);
      }
      if (property.kind == Kind::IntList) {
        property.set(object, std::vector<int32_t>());
        return;
      }
      std::vector<ModelPtr> list;
      for (const Json& element : value) {
        // A null element fails too, even though KindOfArray lets nulls stand among dictionaries.
        if (!element.is_object()) {
          JUVLog::Error("NetworkUtility: list property " + property.name + " of " +
                        property.elementClass + " holds a value that is no dictionary");
          Fail("an element of " + property.name + " is no dictionary");
        }
        ModelPtr built = BuildObject(element, context, depth + 1);
        // Elements with a missing or unregistered type name are dropped, so the list can end up
        // shorter than the array. A registered class that does not fit the list is a failure
        // instead.
        if (!built) continue;
        const ModelClass* builtClass = ModelRegistry::Of(*built);
        if (!builtClass || !builtClass->IsA(property.elementClass)) {
          JUVLog::Error("NetworkUtility: list property " + property.name + " of " +
                        property.elementClass + " given a " + std::string(built->ClassName()));
          Fail("a " + std::string(built->ClassName()) + " in list " + property.name);
        }
        list.push_back(std::move(built));
      }
      property.set(object, std::move(list));
      return;
    }
  }
  if (property.kind == Kind::Enum) {
    if (value.is_null()) return;
    // An unknown name does not fail the mapping; it falls back to the lowest member value. With
    // members 1 and 4, the text "other" stores 1.
    property.set(object, ParseEnum(value, property).value_or(LowestEnumValue(property)));
    return;
  }
  // A null leaves the property as the new object was created, so the null rule in ChangeType does
  // not come into play from here.
  if (value.is_null()) return;
  std::optional<ModelValue> converted = NetworkUtility::ChangeType(value, property);
  if (!converted) Fail("value " + value.dump() + " for property " + property.name);
  property.set(object, std::move(*converted));
}

// Gives null when the value is no object or its type name is missing, not text or unregistered;
// callers treat that as "nothing here". Throws MappingFailure for content that cannot be mapped.
// Depth starts at 0 and grows by one for each nested object, with kMaxDepth itself still allowed.
ModelPtr BuildObject(const Json& dictionary, const void* context, int depth) {
  if (!dictionary.is_object()) return nullptr;
  // Replies nest objects in objects; a reply nested without end must not exhaust the stack.
  if (depth > JSONHelper::kMaxDepth) Fail("objects nested deeper than the limit");
  const auto typeName = dictionary.find(NetworkUtility::kTypeKey);
  if (typeName == dictionary.end() || !typeName->is_string()) return nullptr;
  const ModelClass* modelClass = ModelRegistry::Find(typeName->get<std::string>());
  if (!modelClass || !modelClass->create) return nullptr;
  ModelPtr object = modelClass->create();
  for (const auto& [key, value] : dictionary.items()) {
    // Must come before the first letter is changed below, since an empty key has none.
    if (key.empty()) Fail("an empty key");
    if (key == NetworkUtility::kTypeKey || key == NetworkUtility::kSyncSequenceKey) continue;
    std::string name = key;
    // JSON keys start in lower case and property names in upper case: "carID" finds "CarID". The
    // cast keeps bytes above 127 from reaching toupper as negative numbers. Keys that match no
    // property are ignored.
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    const ModelProperty* property = modelClass->Find(name);
    if (!property) continue;
    SetFromJson(*object, *property, value, context, depth);
  }
  // Waits until the loop ends because the engine and wheels may come in any order among the keys.
  // The parts have already been marked initialised by their own BuildObject calls, so their
  // MarkInitialised runs before they know their car.
  if (modelClass->name == "UserCar") LinkUserCar(object, *modelClass);
  object->MarkInitialised();
  return object;
}

}  // namespace

ModelPtr NetworkUtility::DictionaryToManagedObject(const Json& dictionary, const void* context,
                                                   std::string* failure) {
  // A null result without a failure text means that the dictionary named no usable class. The text
  // is written on an exception alone, so a caller that reuses the string must clear it first.
  // MappingFailure needs its own handler because it does not derive from std::exception.
  try {
    return BuildObject(dictionary, context, 0);
  } catch (const MappingFailure& error) {
    if (failure) *failure = error.reason;
    return nullptr;
  } catch (const std::exception& error) {
    if (failure) *failure = error.what();
    return nullptr;
  }
}

// The lenient conversion: turns a JSON value into the property's type where a sensible reading
// exists, and gives none otherwise. An empty ModelValue is different from none; it means that null
// was accepted.
std::optional<ModelValue> NetworkUtility::ChangeType(const Json& value,
                                                     const ModelProperty& property) {
  if (value.is_null()) {
    if (property.nullable || property.kind == Kind::String || property.kind == Kind::Model) {
      return ModelValue();
    }
    return std::nullopt;
  }
  switch (property.kind) {
    case Kind::Bool:
      if (value.is_boolean()) return ModelValue(value.get<bool>());
      // Any number other than zero is true, including 0.5. Text must spell true or false in any
      // letter case, so "1" is refused.
      if (value.is_number()) return ModelValue(value.get<double>() != 0.0);
      if (value.is_string()) {
        const std::string text = StringX::AsciiLower(value.get<std::string>());
        if (text == "true") return ModelValue(true);
        if (text == "false") return ModelValue(false);
      }
      return std::nullopt;
    case Kind::Int32:
      if (auto n = ToInteger(value, std::numeric_limits<int32_t>::min(),
                             std::numeric_limits<int32_t>::max())) {
        return ModelValue(static_cast<int32_t>(*n));
      }
      return std::nullopt;
    case Kind::Int64:
      if (auto n = ToInteger(value, std::numeric_limits<int64_t>::min(),
                             std::numeric_limits<int64_t>::max())) {
        return ModelValue(*n);
      }
      return std::nullopt;
    case Kind::Float:
      if (auto d = ToFloating(value)) return ModelValue(static_cast<float>(*d));
      return std::nullopt;
    case Kind::Double:
      if (auto d = ToFloating(value)) return ModelValue(*d);
      return std::nullopt;
    case Kind::String:
      if (value.is_string()) return ModelValue(value.get<std::string>());
      // Booleans become capitalised words, and numbers keep their JSON spelling, so 12 becomes
      // "12".
      if (value.is_boolean()) return ModelValue(std::string(value.get<bool>() ? "True" : "False"));
      if (value.is_number()) return ModelValue(value.dump());
      return std::nullopt;
    case Kind::DateTime:
      // Accepts whole numbers; a fraction or text gives none.
      if (value.is_number_integer()) {
        return ModelValue(
            GameTimer::GetDateTimeFromEpoch(static_cast<double>(value.get<int64_t>())));
      }
      return std::nullopt;
    case Kind::Enum:
      // Gives none for an unknown name; the fallback to the lowest member belongs to SetFromJson.
      if (auto n = ParseEnum(value, property)) return ModelValue(*n);
      return std::nullopt;
    case Kind::IntList:
      // An empty array is classed as Values and gives none here; SetFromJson stores it before
      // reaching this call.
      if (value.is_array() && KindOfArray(value) == ArrayKind::Integers) {
        return ModelValue(value.get<std::vector<int32_t>>());
      }
      return std::nullopt;
    case Kind::Dictionary:
      if (value.is_object()) return ModelValue(value);
      return std::nullopt;
    // Models are built by BuildObject, so a plain value for one, such as a number, is a mismatch.
    case Kind::Model:
    case Kind::ModelList:
      return std::nullopt;
  }
  return std::nullopt;
}

namespace {

// A value that already has the member's type (whole numbers may widen), or none.
std::optional<ModelValue> Unconverted(const Json& value, const ModelProperty& property) {
  // Null passes for each kind as an empty value. Setters made by ModelClassBuilder then reset the
  // member to its default, except for enums, whose setter ignores it. BuildObject, by contrast,
  // leaves members alone on null.
  if (value.is_null()) return ModelValue();
  switch (property.kind) {
    case Kind::Bool:
      if (value.is_boolean()) return ModelValue(value.get<bool>());
      break;
    case Kind::Int32:
    // An enum's plain value is its 32-bit number (the log-in's video rewards carry their payout
    // type so).
    case Kind::Enum:
      // Nothing is converted: the text "5" is refused, and so is an enum member's name.
      if (IsInt32(value)) return ModelValue(value.get<int32_t>());
      break;
    case Kind::Int64:
      // An unsigned number above INT64_MAX is refused, because it would wrap to a negative one.
      if (value.is_number_integer() &&
          (!value.is_number_unsigned() || value.get<uint64_t>() <= INT64_MAX)) {
        return ModelValue(value.get<int64_t>());
      }
      break;
    case Kind::Float:
      // A 32-bit whole number is widened, while 1.5 gives none; a Double property takes both.
      if (IsInt32(value)) return ModelValue(static_cast<float>(value.get<int32_t>()));
      break;
    case Kind::Double:
      if (value.is_number()) return ModelValue(value.get<double>());
      break;
    case Kind::String:
      if (value.is_string()) return ModelValue(value.get<std::string>());
      break;
    case Kind::Dictionary:
      if (value.is_object()) return ModelValue(value);
      break;
    // Dates, integer lists and models give none, so a non-null value for a date or a model makes
    // TransferValuesOnly fail.
    default:
      break;
  }
  return std::nullopt;
}

}  // namespace

// Copies in two passes, public fields first and then properties, matching names without regard to
// ASCII case. It stops at the first value of the wrong type, and values set before that stay in
// the target, so a false result can leave it partly updated.
bool NetworkUtility::TransferValuesOnly(const Json& dictionary, MappedObject& target,
                                        std::string* failure) {
  auto fail = [&](std::string reason) {
    if (failure) *failure = std::move(reason);
    return false;
  };
  const ModelClass* modelClass = ModelRegistry::Of(target);
  if (!modelClass || !dictionary.is_object()) return fail("no registered class or dictionary");
  std::map<std::string, const Json*> lowered;
  for (const auto& [key, value] : dictionary.items()) {
    // Keys that differ only by case, such as "CarID" and "carid", would compete for one property.
    // This is found before anything is set, so the target is untouched.
    if (!lowered.emplace(StringX::AsciiLower(key), &value).second)
      return fail("two keys named " + StringX::AsciiLower(key));
  }
  auto copy = [&](const ModelProperty& property) {
    const auto it = lowered.find(StringX::AsciiLower(property.name));
    // A missing key counts as success and leaves the member as it was.
    if (it == lowered.end()) return true;
    std::optional<ModelValue> value = Unconverted(*it->second, property);
    if (!value) return false;
    property.set(target, std::move(*value));
    return true;
  };
  for (const ModelProperty& property : modelClass->properties) {
    if (!property.isField || !property.isPublic) continue;
    // Reads the present value to leave out fields that hold a loose dictionary; lists are left out
    // by kind.
    const ModelValue current = property.get(target);
    if (std::holds_alternative<nlohmann::ordered_json>(current) || property.IsList()) continue;
    if (!copy(property)) return fail("value of the wrong type for field " + property.name);
  }
  // This pass does not look at isPublic, so non-public properties are copied as well, while a
  // non-public field is copied by neither pass.
  for (const ModelProperty& property : modelClass->properties) {
    if (property.isField || property.IsList() || property.kind == Kind::Dictionary) continue;
    if (!copy(property)) return fail("value of the wrong type for property " + property.name);
  }
  return true;
}

std::string NetworkUtility::LowercaseFirstLetter(std::string_view text) {
  std::string out(text);
  // Changes one letter, so "CarID" becomes "carID", which is the form BuildObject turns back.
  if (!out.empty()) out[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[0])));
  return out;
}

namespace {

Json PlainToJson(const ModelValue& value) {
  return std::visit(
      [](const auto& v) -> Json {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate>) {
          return nullptr;
        } else if constexpr (std::is_same_v<V, bool>) {
          // Booleans are written as 1 and 0 here; the collection writer below handles them before
          // calling this.
          return v ? 1 : 0;
        } else if constexpr (std::is_same_v<V, GameTimer::DateTime> ||
                             std::is_same_v<V, ModelPtr> ||
                             std::is_same_v<V, std::vector<ModelPtr>>) {
          // Models are expanded by the writers themselves, and a date has no plain form, so both
          // come out as null.
          return nullptr;
        } else {
          return Json(v);
        }
      },
      value);
}

// Whether the value's class lists objects of the class being written (a to-many back
// reference, which the writer leaves out).
bool IsBackReference(const MappedObject& value, const ModelClass& owner) {
  const ModelClass* valueClass = ModelRegistry::Of(value);
  if (!valueClass) return false;
  // If an engine has a list of kits, the engine is left out when one of its kits is written. The
  // test uses the declared element class, so it holds even when that list is empty or lacks this
  // object.
  return std::any_of(valueClass->properties.begin(), valueClass->properties.end(),
                     [&](const ModelProperty& p) {
                       return p.kind == Kind::ModelList && owner.IsA(p.elementClass);
                     });
}

Json Serialize(const MappedObject& model, std::vector<const MappedObject*>& written) {
  // Recorded before the properties are visited, so a reference back to this object is already
  // seen. Entries are not removed, which means an object is written once in the whole tree: a
  // second reference is left out, and a second place in a list is dropped.
  written.push_back(&model);
  const ModelClass* modelClass = ModelRegistry::Of(model);
  Json out = Json::object();
  out[NetworkUtility::kTypeKey] = std::string(model.ClassName());
  if (!modelClass) return out;
  auto seen = [&](const MappedObject* o) {
    return std::find(written.begin(), written.end(), o) != written.end();
  };
  for (const ModelProperty& property : modelClass->properties) {
    if (std::find(std::begin(NetworkUtility::kSkippedProperties),
                  std::end(NetworkUtility::kSkippedProperties),
                  property.name) != std::end(NetworkUtility::kSkippedProperties)) {
      continue;
    }
    const std::string key = NetworkUtility::LowercaseFirstLetter(property.name);
    const ModelValue value = property.get(model);
    switch (property.kind) {
      case Kind::Bool:
      case Kind::Int32:
      case Kind::Int64:
      case Kind::Float:
      case Kind::Double:
      case Kind::String:
        // An empty optional number or boolean gets no key, while an empty optional string is
        // written as null.
        if (std::holds_alternative<std::monostate>(value) && property.kind != Kind::String) break;
        out[key] = PlainToJson(value);
        break;
      case Kind::IntList:
        out[key] = PlainToJson(value);
        break;
      case Kind::ModelList: {
        Json list = Json::array();
        if (const auto* elements = std::get_if<std::vector<ModelPtr>>(&value)) {
          for (const ModelPtr& element : *elements) {
            if (element && !seen(element.get())) list.push_back(Serialize(*element, written));
          }
        }
        // Written even when empty, so a reader can tell an empty list from an absent one.
        out[key] = std::move(list);
        break;
      }
      case Kind::Model: {
        const ModelPtr object = AsModel(value);
        if (!object || seen(object.get())) break;
        const ModelClass* objectClass = ModelRegistry::Of(*object);
        // The id replaces the object and the object is not recorded as written, so the same part
        // can appear under several keys. Elements of a list do not take this path and are written
        // in full.
        if (objectClass && objectClass->catalogueId) {
          out[key] = objectClass->catalogueId(*object);
          break;
        }
        if (IsBackReference(*object, *modelClass)) break;
        out[key] = Serialize(*object, written);
        break;
      }
      default:
        break;  // enums, dates and dictionaries are not written
    }
  }
  return out;
}

bool Skipped(const std::string& name) {
  // Just the name is lowered, so the fragments must be in lower case to match. A fragment counts
  // anywhere in the name, unlike the exact match in Serialize.
  const std::string lowered = StringX::AsciiLower(name);
  return std::any_of(std::begin(NetworkUtility::kSkippedFragments),
                     std::end(NetworkUtility::kSkippedFragments),
                     [&](std::string_view f) { return lowered.find(f) != std::string::npos; });
}

}  // namespace

Json NetworkUtility::ManagedObjectToDictionary(const MappedObject* model) {
  if (!model) return nullptr;
  // A new record for each call, so separate calls write the same object in full each time.
  std::vector<const MappedObject*> written;
  return Serialize(*model, written);
}

// A second writer with its own format: property names keep their capital, booleans stay true or
// false, and enums and dates are included. The caller owns `visited`; reusing it across calls
// leaves out objects already written by an earlier one.
Json NetworkUtility::ManagedObjectToDictionaryTheObjectsInCollection(
    const MappedObject* model, std::set<std::string>& visited) {
  if (!model) return nullptr;
  // An object is known by its address, so the objects must stay alive while the set is in use; a
  // new object at a freed address would be taken for one already written.
  const std::string identity = std::to_string(reinterpret_cast<uintptr_t>(model));
  if (!visited.insert(identity).second) return nullptr;
  Json out = Json::object();
  out[kTypeKey] = std::string(model->ClassName());
  const ModelClass* modelClass = ModelRegistry::Of(*model);
  if (modelClass) {
    // Plain values are written in this first loop and nested objects in the second, which places
    // an object's own values before its children's.
    for (const ModelProperty& property : modelClass->properties) {
      if (Skipped(property.name) || property.kind == Kind::Model ||
          property.kind == Kind::ModelList || property.kind == Kind::Dictionary) {
        continue;
      }
      const ModelValue value = property.get(*model);
      if (std::holds_alternative<std::monostate>(value)) continue;
      // Dates are handled before PlainToJson, which would turn them into null.
      if (const auto* date = std::get_if<GameTimer::DateTime>(&value)) {
        out[property.name] = GameTimer::AdjustForSecondsSince1970(*date);
      } else if (const bool* flag = std::get_if<bool>(&value)) {
        out[property.name] = *flag;
      } else {
        out[property.name] = PlainToJson(value);
      }
    }
    // The id is added beside the object's own values, whereas Serialize puts it in place of the
    // object.
    if (modelClass->catalogueId) out[kPartIdKey] = modelClass->catalogueId(*model);
    for (const ModelProperty& property : modelClass->properties) {
      if (Skipped(property.name)) continue;
      const ModelValue value = property.get(*model);
      if (property.kind == Kind::ModelList) {
        Json list = Json::array();
        if (const auto* elements = std::get_if<std::vector<ModelPtr>>(&value)) {
          for (const ModelPtr& element : *elements) {
            Json serialised =
                ManagedObjectToDictionaryTheObjectsInCollection(element.get(), visited);
            // Null stands for an empty pointer or an object already visited; both are dropped from
            // the list, and a single model property gets no key.
            if (!serialised.is_null()) list.push_back(std::move(serialised));
          }
        }
        out[property.name] = std::move(list);
      } else if (property.kind == Kind::Model) {
        Json serialised =
            ManagedObjectToDictionaryTheObjectsInCollection(AsModel(value).get(), visited);
        if (!serialised.is_null()) out[property.name] = std::move(serialised);
      }
    }
  }
  // Each object written, nested ones included, leaves with this key. A missing, null or empty
  // value becomes an empty array, and a filled list is kept.
  if (!out.contains(kFriendsListKey) || out[kFriendsListKey].empty()) {
    out[kFriendsListKey] = Json::array();
  }
  return out;
}
