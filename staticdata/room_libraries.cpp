/*
 * Derives the room-name index and the filtered-word list from the loaded records, and answers
 * look-ups from them. Both updates run the base class's update first, then read the records. A
 * room name resolves to an id, which then goes through the id look-up.
 */
#include "staticdata/room_libraries.h"

#include "foundation/juv_log.h"
#include "foundation/list_extension.h"

void ChatroomTypeStaticDataLibrary::UpdateMaps() {
  AbstractStaticDataLibrary::UpdateMaps();
  const std::vector<Mini>* records = GetVectorOfAllMinis();
  if (!records) return;
  const MiniChatroomTypeLibrary& library = MiniLibrary();
  roomNameMap_ = ListExtension::BuildMap(
      *records, [](const Mini& record) { return record.get_name(); },
      [&library](const Mini& record) { return library.GetUniqueIDForObject(record); });
}

std::shared_ptr<RoomType> ChatroomTypeStaticDataLibrary::GetRoomTypeByName(
    std::string_view name) const {
  const std::vector<int32_t>* ids = roomNameMap_.Find(std::string(name));
  if (!ids || ids->empty()) return nullptr;
  return GetRoomTypeByChatroomTypeID(ids->back());
}

void FilteredWordStaticDataLibrary::UpdateMaps() {
  AbstractStaticDataLibrary::UpdateMaps();
  // Cleared before the null check, so a load without records leaves no stale words.
  words_.clear();
  wordIndex_.clear();
  const std::vector<Mini>* records = GetVectorOfAllMinis();
  if (!records) return;
  for (const Mini& record : *records) {
    const std::optional<std::string>& word = record.get_regex_word();
    if (!word || word->empty()) {
      JUVLog::Warning(JsonObjectName() + ": a filtered word without text is left out");
      continue;
    }
    // The size is read before the append, so it is the new word's position. With "ab", "cd", "ab",
    // the third record finds index 0 and only updates that flag.
    const auto [it, added] = wordIndex_.try_emplace(*word, words_.size());
    if (added) {
      words_.emplace_back(*word, record.get_whole_word());
    } else {
      words_[it->second].second = record.get_whole_word();
    }
  }
}

void FilteredWordStaticDataLibrary::ClearAllData() {
  AbstractStaticDataLibrary::ClearAllData();
  words_.clear();
  wordIndex_.clear();
}

bool FilteredWordStaticDataLibrary::IsWordFiltered(std::string_view text) const {
  for (const auto& [word, wholeWord] : words_) {
    if (text == word) return true;
    // With the word "ass", "class" is filtered here only if the flag is false.
    if (!wholeWord && text.find(word) != std::string_view::npos) return true;
  }
  return false;
}

std::any FilteredWordStaticDataLibrary::CreateAndPopulateStaticObjectFromMini(
    const std::any& /*record*/) const {
  return {};
}
