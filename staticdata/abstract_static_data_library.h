// The library of one record type: owns the record library of its store file (records in file
// order, indexed by unique id), its populator and, for types with a catalogue class, the cached
// list of catalogue objects built from the records. Every per-type library derives from it.
//
// TStaticObject is the catalogue class built around one record (constructed from `const Mini&`);
// it must copy what it keeps of the record, since a later load replaces the records while built
// objects stay cached. Libraries of types without a catalogue class use NoStaticObject: there the
// record itself stands for the object on the untyped interface. Main thread only.
#pragma once

#include <any>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/juv_log.h"
#include "records/store_file.h"
#include "staticdata/static_data_error.h"
#include "staticdata/static_data_library_interfaces.h"
#include "staticdata/static_data_populator.h"

struct NoStaticObject {};

template <class TMiniLibrary, class TStaticObject = NoStaticObject>
class AbstractStaticDataLibrary : public IStaticDataLibrary {
 public:
  using Mini = typename TMiniLibrary::Mini;
  using Key = typename TMiniLibrary::Key;
  using KeyView = typename TMiniLibrary::KeyView;
  using StaticObject = TStaticObject;
  using ObjectList = std::vector<std::shared_ptr<TStaticObject>>;

  static constexpr bool HasStaticObjects = !std::is_same_v<TStaticObject, NoStaticObject>;

  // The populator reads the store file `localFileName` of the persistent data folder.
  AbstractStaticDataLibrary(std::string jsonObjectName, std::string localFileName)
      : jsonObjectName_(std::move(jsonObjectName)),
        populator_(std::make_unique<StaticDataPopulator>(*this, std::move(localFileName))) {}

  IStaticDataPopulator* DataPopulator() const override { return populator_.get(); }
  void SetDataPopulator(std::unique_ptr<IStaticDataPopulator> populator) {
    populator_ = std::move(populator);
  }
  const std::string& JsonObjectName() const override { return jsonObjectName_; }

  // Reads the records with the records codec; a read that fails changes nothing.
  static std::optional<Error> SerializeMinis(std::span<const uint8_t> storeFile,
                                             std::vector<Mini>& minis) {
    const records::CodecStatus status = records::ReadStoreFile(storeFile, minis);
    if (status) return std::nullopt;
    return StaticDataError(StaticDataErrorCode::BadStoreFile,
                           std::string(records::StoreFileNameOf<Mini>()) + ": " + status.message());
  }

  std::optional<Error> CreateAndPopulateMinis(std::span<const uint8_t> storeFile) final {
    std::unique_ptr<StoreFileRecords> records;
    if (std::optional<Error> error = ReadStoreFileRecords(storeFile, records)) return error;
    TakeStoreFileRecords(std::move(records));
    return std::nullopt;
  }
  std::optional<Error> ReadStoreFileRecords(
      std::span<const uint8_t> storeFile, std::unique_ptr<StoreFileRecords>& records) const final {
    auto read = std::make_unique<ReadMinis>();
    if (std::optional<Error> error = SerializeMinis(storeFile, read->minis)) return error;
    records = std::move(read);
    return std::nullopt;
  }
  void TakeStoreFileRecords(std::unique_ptr<StoreFileRecords> records) final {
    auto* read = dynamic_cast<ReadMinis*>(records.get());
    if (!read) {
      JUVLog::Error(jsonObjectName_ + " library: records of another type cannot be its records");
      return;
    }
    TakeMinis(std::move(read->minis));
  }
  void UpdateMaps() override { miniLibrary_.UpdateMaps(); }
  void ClearAllData() override { allObjects_.reset(); }

  std::size_t MiniCount() const override { return miniLibrary_.Count(); }
  // The records in file order; null before the first load.
  const std::vector<Mini>* GetVectorOfAllMinis() const {
    return miniLibrary_.GetAllMinisAsVector();
  }
  // The record with this key, or null: one hash probe.
  const Mini* GetMiniObjectFromUniqueID(KeyView key) const {
    return miniLibrary_.GetMiniObjectFromUniqueID(key);
  }
  const TMiniLibrary& MiniLibrary() const { return miniLibrary_; }
  TMiniLibrary& MiniLibrary() { return miniLibrary_; }

  std::any GetMiniFromIntUniqueID(int32_t id) const override {
    if constexpr (std::is_same_v<Key, int32_t>) {
      if (const Mini* record = GetMiniObjectFromUniqueID(id)) return record;
    }
    return {};
  }
  std::any GetMiniFromStringUniqueID(std::string_view key) const override {
    if constexpr (std::is_same_v<Key, std::string>) {
      if (const Mini* record = GetMiniObjectFromUniqueID(key)) return record;
    }
    return {};
  }

  // A new object around the record on every call; null for a null record.
  std::shared_ptr<TStaticObject> CreateAndPopulateStaticObjectFromMini(
      const Mini* record) const requires HasStaticObjects {
    if (!record) return nullptr;
    return std::make_shared<TStaticObject>(*record);
  }

  std::any CreateAndPopulateStaticObjectFromMini(const std::any& record) const override {
    if (!record.has_value()) return {};
    const Mini* const* typed = std::any_cast<const Mini*>(&record);
    if (!typed) {
      JUVLog::Error(jsonObjectName_ + " library: a record of another type cannot build its object");
      return {};
    }
    if (!*typed) return {};
    if constexpr (HasStaticObjects) {
      return CreateAndPopulateStaticObjectFromMini(*typed);
    } else {
      return *typed;
    }
  }

  // Every record's object in file order, built on the first call and kept until ClearAllData.
  // Null, with an error logged, for a type without a catalogue class.
  const ObjectList* SlowAndDiscouragedGetAllObjects() {
    if constexpr (HasStaticObjects) {
      if (!allObjects_) {
        ObjectList objects;
        objects.reserve(miniLibrary_.Count());
        if (const std::vector<Mini>* minis = GetVectorOfAllMinis()) {
          for (const Mini& record : *minis)
            objects.push_back(std::make_shared<TStaticObject>(record));
        }
        allObjects_ = std::move(objects);
      }
      return &*allObjects_;
    } else {
      JUVLog::Error(jsonObjectName_ + " library has no catalogue objects to list");
      return nullptr;
    }
  }

 protected:
  // Makes the records read from a store file the library's records. Libraries with maps over the
  // records call this first, then build them.
  virtual void TakeMinis(std::vector<Mini>&& minis) { miniLibrary_.ReplaceMinis(std::move(minis)); }

  std::optional<ObjectList> allObjects_;

 private:
  struct ReadMinis final : StoreFileRecords {
    std::vector<Mini> minis;
  };

  std::string jsonObjectName_;
  TMiniLibrary miniLibrary_;
  std::unique_ptr<IStaticDataPopulator> populator_;
};
