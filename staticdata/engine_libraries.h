// The libraries of engines, their stock torque points and their stock gear ratios. The engine
// library keeps one shared Engine per id; the torque and gear libraries key their rows by
// "<engine id>_<rpm>" and "<engine id>_<gear>" (indexed by the pair of ids) and keep, per engine,
// the list of its rows in file order, which they hand out themselves (never copied). Main thread
// only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/unordered/unordered_flat_map.hpp>

#include "model/engine.h"
#include "records/engine_records.h"
#include "staticdata/abstract_static_data_library.h"
#include "staticdata/mini_library.h"

using MiniEngineLibrary =
    FieldKeyedMiniLibrary<MiniDataTypes::MiniEngine, &MiniDataTypes::MiniEngine::get_engine_id>;
using MiniEngineTorqueLibrary =
    CompositeKeyedMiniLibrary<MiniDataTypes::MiniEngineTorque,
                              &MiniDataTypes::MiniEngineTorque::get_engine_id,
                              &MiniDataTypes::MiniEngineTorque::get_rpm>;
using MiniGearRatioLibrary = CompositeKeyedMiniLibrary<MiniDataTypes::MiniGearRatio,
                                                       &MiniDataTypes::MiniGearRatio::get_engine_id,
                                                       &MiniDataTypes::MiniGearRatio::get_gear>;

class EngineStaticDataLibrary : public AbstractStaticDataLibrary<MiniEngineLibrary, model::Engine> {
 public:
  using AbstractStaticDataLibrary::AbstractStaticDataLibrary;

  // Drops the engines and their id index.
  void ClearAllData() override;
  // One shared engine per record, in file order; of two records with one id the later one is
  // the engine of that id.
  const ObjectList* SlowAndDiscouragedGetAllObjects();
  // The engine of the id (the same object on every call), or null after the unknown-id reaction
  // (catalogue_interruption.h).
  std::shared_ptr<model::Engine> GetEngineByEngineID(int32_t id);

 private:
  std::optional<boost::unordered_flat_map<int32_t, std::shared_ptr<model::Engine>>> enginesById_;
};

// The rows of one engine-keyed table (torque points, gear ratios).
template <class TMiniLibrary, class TObject, auto SecondKey>
class EngineRowStaticDataLibrary : public AbstractStaticDataLibrary<TMiniLibrary, TObject> {
  using Base = AbstractStaticDataLibrary<TMiniLibrary, TObject>;

 public:
  using Mini = typename Base::Mini;
  using RowList = std::vector<std::shared_ptr<TObject>>;
  using Base::Base;

  // The composite-key index, then which records are each engine's rows, in file order. An
  // engine's list of row objects is built from them when it is first asked for; each row wraps
  // the record its key names, so of two rows with one key both wrap the later record.
  void UpdateMaps() override {
    Base::UpdateMaps();
    engineSlots_.clear();
    slotStarts_.clear();
    rowsBySlot_.clear();
    lists_.clear();
    const std::vector<Mini>* minis = this->GetVectorOfAllMinis();
    if (!minis || minis->empty()) return;

    // Each record's engine slot (engines in order of their first row) and each slot's row count.
    // A catalogue lists an engine's rows together, so most records reuse the slot before them.
    std::vector<uint32_t> slotOfRecord;
    slotOfRecord.reserve(minis->size());
    std::vector<uint32_t> rowCounts;
    int32_t previousEngine = 0;
    uint32_t slot = 0;
    for (const Mini& record : *minis) {
      const int32_t engineId = record.get_engine_id();
      if (rowCounts.empty() || engineId != previousEngine) {
        slot = engineSlots_.try_emplace(engineId, static_cast<uint32_t>(rowCounts.size()))
                   .first->second;
        if (slot == rowCounts.size()) rowCounts.push_back(0);
        previousEngine = engineId;
      }
      ++rowCounts[slot];
      slotOfRecord.push_back(slot);
    }
    // The record positions grouped by slot, each group in file order.
    slotStarts_.resize(rowCounts.size() + 1);
    for (std::size_t i = 0; i < rowCounts.size(); ++i) {
      slotStarts_[i + 1] = slotStarts_[i] + rowCounts[i];
    }
    std::vector<uint32_t> next(slotStarts_.begin(), slotStarts_.end() - 1);
    rowsBySlot_.resize(minis->size());
    for (std::size_t i = 0; i < slotOfRecord.size(); ++i) {
      rowsBySlot_[next[slotOfRecord[i]]++] = static_cast<uint32_t>(i);
    }
    keysAreUnique_ = this->MiniLibrary().IndexedCount() == minis->size();
  }

  // A new object around the row of the engine and second key, or null.
  std::shared_ptr<TObject> GetRow(int32_t engineId, int32_t second) const {
    return this->CreateAndPopulateStaticObjectFromMini(
        this->MiniLibrary().GetMiniObjectFromIDs(engineId, second));
  }

  // The library's own list of the engine's rows; an engine without rows gets an empty list. The
  // list is kept, so every call returns the same list until the next load.
  std::shared_ptr<const RowList> GetAllRowsForEngineID(int32_t engineId) {
    std::shared_ptr<RowList>& rows = lists_[engineId];
    if (rows) return rows;
    rows = std::make_shared<RowList>();
    if (const auto it = engineSlots_.find(engineId); it != engineSlots_.end()) {
      const std::vector<Mini>& minis = *this->GetVectorOfAllMinis();
      rows->reserve(slotStarts_[it->second + 1] - slotStarts_[it->second]);
      for (uint32_t i = slotStarts_[it->second]; i < slotStarts_[it->second + 1]; ++i) {
        const Mini& record = minis[rowsBySlot_[i]];
        // Without two records of one key every record is the one its key names.
        rows->push_back(std::make_shared<TObject>(
            keysAreUnique_ ? record
                           : *this->MiniLibrary().GetMiniObjectFromIDs(
                                 record.get_engine_id(), std::invoke(SecondKey, record))));
      }
    }
    return rows;
  }

 private:
  // Engine id to its slot; slot s holds the record positions rowsBySlot_[slotStarts_[s] ..
  // slotStarts_[s + 1]).
  boost::unordered_flat_map<int32_t, uint32_t> engineSlots_;
  std::vector<uint32_t> slotStarts_;
  std::vector<uint32_t> rowsBySlot_;
  bool keysAreUnique_ = true;
  // The lists handed out since the load.
  boost::unordered_flat_map<int32_t, std::shared_ptr<RowList>> lists_;
};

class EngineTorqueStaticDataLibrary
    : public EngineRowStaticDataLibrary<MiniEngineTorqueLibrary, EngineTorque,
                                        &MiniDataTypes::MiniEngineTorque::get_rpm> {
 public:
  using EngineRowStaticDataLibrary::EngineRowStaticDataLibrary;
  std::shared_ptr<const EngineTorqueList> GetAllEngineTorquesForEngineIDNumber(int32_t engineId) {
    return GetAllRowsForEngineID(engineId);
  }
  std::shared_ptr<EngineTorque> GetEngineTorqueByEngineID(int32_t engineId, int32_t rpm) const {
    return GetRow(engineId, rpm);
  }
};

class GearRatioStaticDataLibrary
    : public EngineRowStaticDataLibrary<MiniGearRatioLibrary, GearRatio,
                                        &MiniDataTypes::MiniGearRatio::get_gear> {
 public:
  using EngineRowStaticDataLibrary::EngineRowStaticDataLibrary;
  std::shared_ptr<const GearRatioList> GetAllGearRatiosByEngineIDNumber(int32_t engineId) {
    return GetAllRowsForEngineID(engineId);
  }
  std::shared_ptr<GearRatio> GetGearRatioByEngineIDGear(int32_t engineId, int32_t gear) const {
    return GetRow(engineId, gear);
  }
};
