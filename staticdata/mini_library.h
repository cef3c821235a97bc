// A record library: every record of one store file in file order (duplicates included) and an
// index from each record's unique id to the record, so that a look-up is one hash probe and hands
// out a pointer into the library, never a copy. Keys are 32-bit integers, texts, or composite
// texts of two ids (composite_key.h). Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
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

// How a record library indexes its records: what a look-up is given (View) and what the index
// holds (Index), read from the view by IndexOfView (none: no record can have that key).
// Integer keys index the id itself.
template <class TKey>
struct KeyTraits {
  using View = TKey;
  using Index = TKey;
  using Hash = boost::hash<TKey>;
  using Equal = std::equal_to<TKey>;
  static std::optional<Index> IndexOfView(View key) { return key; }
};

// Text keys index a view of the text, kept in the record itself where the record holds it.
template <>
struct KeyTraits<std::string> {
  using View = std::string_view;
  using Index = std::string_view;
  using Hash = TextHash;
  using Equal = std::equal_to<>;
  static std::optional<Index> IndexOfView(View key) { return key; }
};

// Composite text keys index the pair of ids; a text is found through the pair it names.
struct CompositeKeyTraits {
  using View = std::string_view;
  using Index = CompositeID;
  using Hash = boost::hash<CompositeID>;
  using Equal = std::equal_to<CompositeID>;
  static std::optional<Index> IndexOfView(View key) { return ParseCompositeKey(key); }
};

// A text field may be absent (std::optional) in a record; as a key, absent is the empty text.
inline const std::string& KeyText(const std::string& text) {
  return text;
}
inline std::string KeyText(const std::optional<std::string>& text) {
  return text.value_or("");
}
inline std::string_view KeyTextView(const std::string& text) {
  return text;
}
inline std::string_view KeyTextView(const std::optional<std::string>& text) {
  return text ? std::string_view(*text) : std::string_view();
}

// The key type of a record's key getter: int32_t for an integer field, else text.
template <class TMini, auto Getter>
using GetterKey = std::conditional_t<
    std::is_integral_v<std::remove_cvref_t<std::invoke_result_t<decltype(Getter), const TMini&>>>,
    int32_t, std::string>;

}  // namespace staticdata_detail

template <class TMini, class TKey, class TKeyTraits = staticdata_detail::KeyTraits<TKey>>
class AbstractMiniLibrary {
 public:
  using Mini = TMini;
  using Key = TKey;
  using KeyView = typename TKeyTraits::View;
  using IndexKey = typename TKeyTraits::Index;

  AbstractMiniLibrary() = default;
  virtual ~AbstractMiniLibrary() = default;
  AbstractMiniLibrary(const AbstractMiniLibrary&) = delete;
  AbstractMiniLibrary& operator=(const AbstractMiniLibrary&) = delete;

  // The record's key.
  virtual TKey GetUniqueIDForObject(const TMini& record) const = 0;

  // Appends a record with every field at its default and returns it. Unindexed until UpdateMaps.
  TMini& CreateAndAddNewMini() {
    loaded_ = true;
    ClearIndex();
    return minis_.emplace_back();
  }
  const std::vector<TMini>& CreateAndAddNewMinis(int32_t count) {
    for (int32_t i = 0; i < count; ++i) CreateAndAddNewMini();
    return minis_;
  }

  // The records in file order; null before the first load.
  const std::vector<TMini>* GetAllMinisAsVector() const { return loaded_ ? &minis_ : nullptr; }
  std::size_t Count() const { return minis_.size(); }
  // Keys in the index: Count() when no two records share a key.
  std::size_t IndexedCount() const { return index_.size(); }

  // The indexed record with this key, or null.
  const TMini* GetMiniObjectFromUniqueID(KeyView key) const {
    const std::optional<IndexKey> indexKey = TKeyTraits::IndexOfView(key);
    return indexKey ? FindIndexed(*indexKey) : nullptr;
  }

  // Takes the records of a new load. The index is emptied (it would point into the old records)
  // and is rebuilt by UpdateMaps.
  void ReplaceMinis(std::vector<TMini>&& minis) {
    ClearIndex();
    minis_ = std::move(minis);
    loaded_ = true;
  }

  // Indexes every record in file order; of two records with one key the later one wins.
  void UpdateMaps() {
    ClearIndex();
    index_.reserve(minis_.size());
    for (std::size_t at = 0; at < minis_.size(); ++at) {
      if (const std::optional<IndexKey> key = IndexKeyForObject(minis_[at])) {
        index_.insert_or_assign(*key, static_cast<uint32_t>(at));
      }
    }
  }

 protected:
  // The indexed record of an index key, or null.
  const TMini* FindIndexed(const IndexKey& key) const {
    const auto it = index_.find(key);
    return it == index_.end() ? nullptr : &minis_[it->second];
  }

  // What UpdateMaps indexes the record under, valid as long as the record is; none leaves the
  // record out (no look-up could name it). By default the record's unique id; a text id is kept
  // by the library. Record libraries that can read the key from the record without building it
  // override this.
  virtual std::optional<IndexKey> IndexKeyForObject(const TMini& record) {
    if constexpr (std::is_same_v<IndexKey, TKey>) {
      return GetUniqueIDForObject(record);
    } else if constexpr (std::is_same_v<IndexKey, std::string_view>) {
      return std::string_view(keptKeys_.emplace_back(GetUniqueIDForObject(record)));
    } else {
      return TKeyTraits::IndexOfView(GetUniqueIDForObject(record));
    }
  }

 private:
  void ClearIndex() {
    index_.clear();
    keptKeys_.clear();
  }

  std::vector<TMini> minis_;
  bool loaded_ = false;
  // Each key's record by its position in minis_: half the size of a pointer.
  boost::unordered_flat_map<IndexKey, uint32_t, typename TKeyTraits::Hash,
                            typename TKeyTraits::Equal>
      index_;
  // Text ids built by GetUniqueIDForObject for the index, when IndexKeyForObject is not
  // overridden (a deque keeps each text in place).
  std::deque<std::string> keptKeys_;
};

// A record library keyed by one field of the record (an integer or a text), read through the
// field's getter.
template <class TMini, auto Getter>
class FieldKeyedMiniLibrary final
    : public AbstractMiniLibrary<TMini, staticdata_detail::GetterKey<TMini, Getter>> {
  using Base = AbstractMiniLibrary<TMini, staticdata_detail::GetterKey<TMini, Getter>>;
  using GetterResult = std::invoke_result_t<decltype(Getter), const TMini&>;

 public:
  using Key = staticdata_detail::GetterKey<TMini, Getter>;
  using typename Base::IndexKey;

  Key GetUniqueIDForObject(const TMini& record) const override {
    if constexpr (std::is_same_v<Key, int32_t>) {
      return std::invoke(Getter, record);
    } else {
      return Key(staticdata_detail::KeyText(std::invoke(Getter, record)));
    }
  }

 protected:
  // A text key is a view of the record's own text when the getter hands out a reference to it.
  std::optional<IndexKey> IndexKeyForObject(const TMini& record) override {
    if constexpr (std::is_same_v<Key, std::string> && std::is_reference_v<GetterResult>) {
      return staticdata_detail::KeyTextView(std::invoke(Getter, record));
    } else {
      return Base::IndexKeyForObject(record);
    }
  }
};

// A record library keyed by the composite text of two integer fields. The index holds the pair
// of ids; a text key finds the record whose pair it names.
template <class TMini, auto First, auto Second>
class CompositeKeyedMiniLibrary final
    : public AbstractMiniLibrary<TMini, std::string, staticdata_detail::CompositeKeyTraits> {
 public:
  static std::string GetCompositeID(int32_t first, int32_t second) {
    return CompositeKey(first, second);
  }
  std::string GetUniqueIDForObject(const TMini& record) const override {
    return GetCompositeID(std::invoke(First, record), std::invoke(Second, record));
  }

  // The indexed record of the two ids, or null: the record of GetCompositeID(first, second).
  const TMini* GetMiniObjectFromIDs(int32_t first, int32_t second) const {
    return this->FindIndexed(MakeCompositeID(first, second));
  }

 protected:
  std::optional<CompositeID> IndexKeyForObject(const TMini& record) override {
    return MakeCompositeID(std::invoke(First, record), std::invoke(Second, record));
  }
};
