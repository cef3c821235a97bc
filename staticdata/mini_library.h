// A record library: every record of one store file in file order (duplicates included) and an
// index from each record's unique id to the record, so that a look-up is one hash probe and hands
// out a pointer into the library, never a copy. Keys are 32-bit integers, texts, or composite
// texts of two ids (composite_key.h). Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <boost/unordered/unordered_flat_map.hpp>

#include "staticdata/composite_key.h"

namespace staticdata_detail {

struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const {
    return std::hash<std::string_view>{}(text);
  }
};

template <class TKey>
struct KeyTraits {
  using View = TKey;
  using Hash = boost::hash<TKey>;
  using Equal = std::equal_to<TKey>;
};

template <>
struct KeyTraits<std::string> {
  using View = std::string_view;
  using Hash = TextHash;
  using Equal = std::equal_to<>;
};

// A text field may be absent (std::optional) in a record; as a key, absent is the empty text.
inline const std::string& KeyText(const std::string& text) {
  return text;
}
inline std::string KeyText(const std::optional<std::string>& text) {
  return text.value_or("");
}

// The key type of a record's key getter: int32_t for an integer field, else text.
template <class TMini, auto Getter>
using GetterKey = std::conditional_t<
    std::is_integral_v<std::remove_cvref_t<std::invoke_result_t<decltype(Getter), const TMini&>>>,
    int32_t, std::string>;

}  // namespace staticdata_detail

template <class TMini, class TKey>
class AbstractMiniLibrary {
 public:
  using Mini = TMini;
  using Key = TKey;
  using KeyView = typename staticdata_detail::KeyTraits<TKey>::View;

  AbstractMiniLibrary() = default;
  virtual ~AbstractMiniLibrary() = default;
  AbstractMiniLibrary(const AbstractMiniLibrary&) = delete;
  AbstractMiniLibrary& operator=(const AbstractMiniLibrary&) = delete;

  // The record's key.
  virtual TKey GetUniqueIDForObject(const TMini& record) const = 0;

  // Appends a record with every field at its default and returns it. Unindexed until UpdateMaps.
  TMini& CreateAndAddNewMini() {
    loaded_ = true;
    index_.clear();
    return minis_.emplace_back();
  }
  const std::vector<TMini>& CreateAndAddNewMinis(int32_t count) {
    for (int32_t i = 0; i < count; ++i) CreateAndAddNewMini();
    return minis_;
  }

  // The records in file order; null before the first load.
  const std::vector<TMini>* GetAllMinisAsVector() const { return loaded_ ? &minis_ : nullptr; }
  std::size_t Count() const { return minis_.size(); }

  // The indexed record with this key, or null.
  const TMini* GetMiniObjectFromUniqueID(KeyView key) const {
    const auto it = index_.find(key);
    return it == index_.end() ? nullptr : it->second;
  }

  // Takes the records of a new load. The index is emptied (it would point into the old records)
  // and is rebuilt by UpdateMaps.
  void ReplaceMinis(std::vector<TMini>&& minis) {
    index_.clear();
    minis_ = std::move(minis);
    loaded_ = true;
  }

  // Indexes every record in file order; of two records with one key the later one wins.
  void UpdateMaps() {
    index_.clear();
    index_.reserve(minis_.size());
    for (const TMini& record : minis_)
      index_.insert_or_assign(GetUniqueIDForObject(record), &record);
  }

 private:
  std::vector<TMini> minis_;
  bool loaded_ = false;
  boost::unordered_flat_map<TKey, const TMini*, typename staticdata_detail::KeyTraits<TKey>::Hash,
                            typename staticdata_detail::KeyTraits<TKey>::Equal>
      index_;
};

// A record library keyed by one field of the record (an integer or a text), read through the
// field's getter.
template <class TMini, auto Getter>
class FieldKeyedMiniLibrary final
    : public AbstractMiniLibrary<TMini, staticdata_detail::GetterKey<TMini, Getter>> {
 public:
  using Key = staticdata_detail::GetterKey<TMini, Getter>;
  Key GetUniqueIDForObject(const TMini& record) const override {
    if constexpr (std::is_same_v<Key, int32_t>) {
      return std::invoke(Getter, record);
    } else {
      return Key(staticdata_detail::KeyText(std::invoke(Getter, record)));
    }
  }
};

// A record library keyed by the composite text of two integer fields.
template <class TMini, auto First, auto Second>
class CompositeKeyedMiniLibrary final : public AbstractMiniLibrary<TMini, std::string> {
 public:
  static std::string GetCompositeID(int32_t first, int32_t second) {
    return CompositeKey(first, second);
  }
  std::string GetUniqueIDForObject(const TMini& record) const override {
    return GetCompositeID(std::invoke(First, record), std::invoke(Second, record));
  }
};
