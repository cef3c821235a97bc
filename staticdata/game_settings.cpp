/*
 * Turns the settings list into a table of names and member pointers, through which settings are
 * read and written by name. An exact and a lower-case hash index point into that table and are
 * built at their first lookup, while the constants are found by a linear scan. The type held in
 * each member variant selects how a value is read, stored or formatted.
 */
#include "staticdata/game_settings.h"

#include <array>
#include <charconv>
#include <string>

#include <boost/unordered/unordered_flat_map.hpp>

#include "foundation/string_x.h"

namespace {

// X(bool, AllowBetting) becomes the row {"AllowBetting", &GameSettings::AllowBetting}; the array
// size is deduced from the rows.
constexpr std::array kGameSettingFields = {
#define VELOCARE_GAME_SETTING_ROW(type, name) \
  GameSettingField{#name, GameSettingField::Member(&GameSettings::name)},
    VELOCARE_GAME_SETTINGS(VELOCARE_GAME_SETTING_ROW)
#undef VELOCARE_GAME_SETTING_ROW
};

constexpr std::array kGameConstantFields = {
    GameConstantField{"AppUrl", &GameConstants::AppUrl},
    GameConstantField{"RedirectUrl", &GameConstants::RedirectUrl},
    GameConstantField{"StoredStaticDataVersion", &GameConstants::StoredStaticDataVersion},
    GameConstantField{"BoostFBObjectID", &GameConstants::BoostFBObjectID},
};

// Name tables, built once. Keys view the names of the static tables above.
using NameIndex = boost::unordered_flat_map<std::string, const GameSettingField*>;

const NameIndex& ExactNames() {
  static const NameIndex index = [] {
    NameIndex built;
    // Storing the address is sound because the table has static storage and never moves.
    for (const GameSettingField& field : kGameSettingFields) built.emplace(field.name, &field);
    return built;
  }();
  return index;
}

const NameIndex& LowerCaseNames() {
  static const NameIndex index = [] {
    NameIndex built;
    for (const GameSettingField& field : kGameSettingFields) {
      // emplace keeps the first entry, so of two names differing only in case the earlier declared
      // one would be found.
      built.emplace(StringX::AsciiLower(field.name), &field);
    }
    return built;
  }();
  return index;
}

const GameSettingField* Find(const NameIndex& index, const std::string& name) {
  const auto it = index.find(name);
  return it == index.end() ? nullptr : it->second;
}

}  // namespace

// Adding or removing a setting stops the build until this count is changed too.
static_assert(kGameSettingFields.size() == 73);

GameSettingField::Value GameSettingField::Get(const GameSettings& settings) const {
  // The explicit return type is needed because std::visit requires one result type for all four
  // member types.
  return std::visit([&](auto pointer) -> Value { return settings.*pointer; }, member);
}

void GameSettingField::StoreRowValue(GameSettings& settings, int32_t value) const {
  std::visit(
      [&](auto pointer) {
        using T = std::remove_reference_t<decltype(settings.*pointer)>;
        // A row value of 2 becomes true, 2 or 2.0 depending on the field; a float rounds whole
        // numbers beyond 24 bits, so 16777217 is stored as 16777216.
        if constexpr (std::is_same_v<T, bool>) {
          settings.*pointer = value != 0;
        } else {
          settings.*pointer = static_cast<T>(value);
        }
      },
      member);
}

std::span<const GameSettingField> GameSettingFields() {
  return kGameSettingFields;
}

const GameSettingField* FindGameSettingField(std::string_view name) {
  return Find(ExactNames(), std::string(name));
}

const GameSettingField* FindGameSettingFieldIgnoringCase(std::string_view name) {
  return Find(LowerCaseNames(), StringX::AsciiLower(name));
}

std::string FormatGameSettingValue(const GameSettingField::Value& value) {
  return std::visit(
      [](auto v) -> std::string {
        if constexpr (std::is_same_v<decltype(v), bool>) {
          return v ? "true" : "false";
        } else {
          // The longest shortest-form double takes 24 characters, so 32 always suffice and the
          // error code needs no check. A double 2.0 gives "2".
          std::array<char, 32> buffer{};
          const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
          return std::string(buffer.data(), result.ptr);
        }
      },
      value);
}

std::span<const GameConstantField> GameConstantFields() {
  return kGameConstantFields;
}

const GameConstantField* FindGameConstantField(std::string_view name) {
  for (const GameConstantField& field : kGameConstantFields) {
    if (field.name == name) return &field;
  }
  return nullptr;
}
