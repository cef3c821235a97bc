// The race-room and chat libraries of the static catalogue: room levels (reached by room score),
// room types (by id, and by name through a name index), and the filtered words with the text
// filter over them. Look-ups build a new catalogue object per call. Main thread only.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/map.h"
#include "model/room.h"
#include "records/social_records.h"
#include "staticdata/abstract_static_data_library.h"
#include "staticdata/mini_library.h"

using MiniRoomLevelLibrary = FieldKeyedMiniLibrary<MiniDataTypes::MiniRoomLevel,
                                                   &MiniDataTypes::MiniRoomLevel::get_room_score>;

class RoomLevelStaticDataLibrary
    : public AbstractStaticDataLibrary<MiniRoomLevelLibrary, RoomLevel> {
 public:
  using AbstractStaticDataLibrary::AbstractStaticDataLibrary;

  // The level of exactly this room score, or null.
  std::shared_ptr<RoomLevel> GetRoomLevelByChatroomScore(int32_t score) const {
    return CreateAndPopulateStaticObjectFromMini(GetMiniObjectFromUniqueID(score));
  }
  // Room levels are not reached by object id: always empty.
  std::any GetMiniFromIntUniqueID(int32_t /*id*/) const override { return {}; }
  std::any GetMiniFromStringUniqueID(std::string_view /*key*/) const override { return {}; }
};

using MiniChatroomTypeLibrary = FieldKeyedMiniLibrary<MiniDataTypes::MiniChatroomType,
                                                      &MiniDataTypes::MiniChatroomType::get_id>;

class ChatroomTypeStaticDataLibrary
    : public AbstractStaticDataLibrary<MiniChatroomTypeLibrary, RoomType> {
 public:
  using AbstractStaticDataLibrary::AbstractStaticDataLibrary;

  // Indexes the room types by id, and their ids by name in file order. The name index is rebuilt
  // at every read of the store file and survives ClearAllData.
  void UpdateMaps() override;

  std::shared_ptr<RoomType> GetRoomTypeByChatroomTypeID(int32_t id) const {
    return CreateAndPopulateStaticObjectFromMini(GetMiniObjectFromUniqueID(id));
  }
  // Of the room types with exactly this name, the one latest in the file; null when none.
  std::shared_ptr<RoomType> GetRoomTypeByName(std::string_view name) const;

 private:
  Map<std::string, int32_t> roomNameMap_;
};

using MiniFilteredWordLibrary =
    FieldKeyedMiniLibrary<MiniDataTypes::MiniFilteredWord,
                          &MiniDataTypes::MiniFilteredWord::get_regex_word>;

// The filtered words, each whole-word or part-word. Words are plain text, never patterns.
class FilteredWordStaticDataLibrary : public AbstractStaticDataLibrary<MiniFilteredWordLibrary> {
 public:
  using AbstractStaticDataLibrary::AbstractStaticDataLibrary;

  // Indexes the records, then rebuilds the word list from them in file order: a later record of
  // the same word replaces its flag. Records without a word, or with the empty word, are left
  // out (an empty part-word would filter every text).
  void UpdateMaps() override;
  // Drops the word list as well.
  void ClearAllData() override;

  // True when the text equals a word, or contains (case-sensitive) a word that is not
  // whole-word only.
  bool IsWordFiltered(std::string_view text) const;

  // The family builds no objects: empty for every record.
  std::any CreateAndPopulateStaticObjectFromMini(const std::any& record) const override;

 private:
  // (word, whole word only) in first-seen order, and each word's place in it.
  std::vector<std::pair<std::string, bool>> words_;
  std::unordered_map<std::string, std::size_t> wordIndex_;
};
