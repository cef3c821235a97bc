// The libraries of engines, their stock torque points and their stock gear ratios. The engine
// library keeps one shared Engine per id; the torque and gear libraries key their rows by
// "<engine id>_<rpm>" and "<engine id>_<gear>" and keep, per engine, the list of its rows in file
// order, which they hand out themselves (never copied). Main thread only.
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

  // The composite-key index, then each engine's rows in file order. Each row wraps the record
  // its key names, so of two rows with one key both wrap the later record.
  void UpdateMaps() override {
    Base::UpdateMaps();
    rowsByEngine_.clear();
    const std::vector<Mini>* minis = this->GetVectorOfAllMinis();
    if (!minis) return;
    for (const Mini& record : *minis) {
      RowsOf(record.get_engine_id())
          ->push_back(GetRow(record.get_engine_id(), std::invoke(SecondKey, record)));
    }
  }

  // A new object around the row of the engine and second key, or null.
  std::shared_ptr<TObject> GetRow(int32_t engineId, int32_t second) const {
    return this->CreateAndPopulateStaticObjectFromMini(
        this->GetMiniObjectFromUniqueID(TMiniLibrary::GetCompositeID(engineId, second)));
  }

  // The library's own list of the engine's rows; an engine without rows gets an empty list,
  // which is kept, so every call returns the same list until the next load.
  std::shared_ptr<const RowList> GetAllRowsForEngineID(int32_t engineId) {
    return RowsOf(engineId);
  }

 private:
  const std::shared_ptr<RowList>& RowsOf(int32_t engineId) {
    std::shared_ptr<RowList>& rows = rowsByEngine_[engineId];
    if (!rows) rows = std::make_shared<RowList>();
    return rows;
  }

  boost::unordered_flat_map<int32_t, std::shared_ptr<RowList>> rowsByEngine_;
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
