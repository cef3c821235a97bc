// Small mission catalogues for the mission library and query tests: record builders and loading
// into the shared library manager's mission libraries.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "records/mission_records.h"
#include "staticdata/static_data_library_manager.h"
#include "tests/staticdata/store_fixture.h"

// Missions are written with designated initializers that leave the other lists empty.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace missionfixture {

using MiniDataTypes::MiniMission;
using MiniDataTypes::MiniMissionAward;
using MiniDataTypes::MiniMissionTask;
using MiniDataTypes::MiniMissionTaskEvent;

inline StaticDataLibraryManager& Manager() {
  return StaticDataLibraryManager::SharedInstance();
}

// A spec that names just an id gives a mission of type 1 with empty lists. Designated initializers
// must follow the order of declaration, so moving a field here breaks the tests that use it.
struct MissionSpec {
  int32_t id = 0;
  int32_t type = 1;
  int32_t orderBy = 0;
  std::vector<int32_t> tasks;
  std::vector<int32_t> classes;
  std::vector<int32_t> awards;
  std::vector<int32_t> cars;
  std::vector<int32_t> requisites;
};

inline MiniMission MissionRow(const MissionSpec& spec) {
  MiniMission row;
  row.set_mission_id(spec.id);
  row.set_mission_type(spec.type);
  row.set_order_by(spec.orderBy);
  // The list getters give references into the row, so these assignments fill the record itself.
  row.get_mission_task_ids() = spec.tasks;
  row.get_car_class_ids() = spec.classes;
  row.get_mission_award_ids() = spec.awards;
  row.get_car_ids() = spec.cars;
  row.get_mission_requisite_ids() = spec.requisites;
  return row;
}

// Events, classes and awards are all lists of int32_t, so two of them swapped in a call still
// compile and file the task under the wrong keys.
inline MiniMissionTask TaskRow(int32_t id, std::string notification, std::vector<int32_t> events,
                               std::vector<int32_t> classes = {}, std::vector<int32_t> awards = {},
                               bool optional = false) {
  MiniMissionTask row;
  row.set_mission_task_id(id);
  row.set_notification_name(std::move(notification));
  row.get_mission_task_event_ids() = std::move(events);
  row.get_car_class_ids() = std::move(classes);
  row.get_mission_award_ids() = std::move(awards);
  row.set_optional(optional);
  return row;
}

inline MiniMissionTaskEvent EventRow(int32_t id, std::string property, int32_t value) {
  MiniMissionTaskEvent row;
  row.set_mission_task_event_id(id);
  row.set_property_name(std::move(property));
  // The operator is the same for each row; tests vary the property and the value.
  row.set_operator_value("EqualTo");
  row.set_value(value);
  return row;
}

// The type text is stored as given, which lets a test make rows of a kind the award factory does
// not know.
inline MiniMissionAward AwardRow(int32_t id, std::string type, int32_t value) {
  MiniMissionAward row;
  row.set_mission_award_id(id);
  row.set_type(std::move(type));
  row.set_value(value);
  return row;
}

// Loads the rows into the library as a store file would.
template <class TLibrary, class R>
void Load(TLibrary& library, const std::vector<R>& rows) {
  const std::string file = storefixture::StoreFile(rows);
  // A failure here returns from Load alone, and the calling test goes on with whatever the library
  // then holds.
  ASSERT_FALSE(library.DataPopulator()->PopulateLibraryFromStoreFile(storefixture::Bytes(file)));
}

// All specs go into one store file in the order written, which the checks on load order rely on.
inline void LoadMissions(const std::vector<MissionSpec>& specs) {
  std::vector<MiniMission> rows;
  for (const MissionSpec& spec : specs) rows.push_back(MissionRow(spec));
  Load(Manager().MissionLibrary(), rows);
}

// Keeps the order and the repeats of the list. Each entry is dereferenced, so the list must not
// hold a null pointer.
template <class TObject>
std::vector<int32_t> IdsOf(const std::vector<std::shared_ptr<TObject>>& objects,
                           int32_t (TObject::*id)() const) {
  std::vector<int32_t> ids;
  for (const auto& object : objects) ids.push_back(((*object).*id)());
  return ids;
}

}  // namespace missionfixture
