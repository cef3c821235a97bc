/*
 * Checks how room types, room levels and filtered words are looked up once their records are
 * loaded. Room cases load rows into the shared manager's library and then query the facade, so
 * they see the index by name, the cached list and the sorted copy together. Most word cases build
 * a library of their own, which keeps their words apart from the shared one. The last case goes
 * through the sample package instead and fills all shared libraries in one step.
 */
#include "staticdata/room_libraries.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"
#include "staticdata/static_data_package.h"
#include "tests/staticdata/library_loading.h"

namespace {

using MiniDataTypes::MiniChatroomType;
using MiniDataTypes::MiniFilteredWord;
using MiniDataTypes::MiniRoomLevel;

StaticDataLibraryManager& Manager() {
  return StaticDataLibraryManager::SharedInstance();
}
StaticDataManager& Facade() {
  return StaticDataManager::SharedInstance();
}

using storefixture::Load;

MiniChatroomType Room(int32_t id, std::string name, int32_t minBet = 0) {
  MiniChatroomType row;
  row.set_id(id);
  row.set_name(std::move(name));
  row.set_min_bet(minBet);
  return row;
}

std::vector<int32_t> Ids(const std::vector<std::shared_ptr<RoomType>>& rooms) {
  std::vector<int32_t> ids;
  for (const auto& room : rooms) ids.push_back(room->Id());
  return ids;
}

// Two records are called "Street": id 3, then id 2. The later position in the file decides, not
// the higher id, so the name gives 2. Record 3 loses just its place in the name index and is still
// found by id with its bet of 100. Names compare with case, and unknown ids or names give null.
TEST(RoomTypes, ByNameTheLatestRecordOfThatNameWins) {
  Load(Manager().ChatroomTypeLibrary(),
       std::vector<MiniChatroomType>{Room(3, "Street", 100), Room(1, "Pro"),
                                     Room(2, "Street", 500)});
  ASSERT_TRUE(Facade().RoomByRoomName("Street"));
  EXPECT_EQ(Facade().RoomByRoomName("Street")->Id(), 2);
  EXPECT_EQ(Facade().RoomByRoomName("street"), nullptr);
  EXPECT_EQ(Facade().RoomByRoomName(""), nullptr);
  EXPECT_EQ(Facade().RoomByRoomTypeID(3)->MinBet(), 100);
  EXPECT_EQ(Facade().RoomByRoomTypeID(4), nullptr);

  // Without the later record, the earlier one.
  Load(Manager().ChatroomTypeLibrary(),
       std::vector<MiniChatroomType>{Room(3, "Street", 100), Room(1, "Pro")});
  EXPECT_EQ(Facade().RoomByRoomName("Street")->Id(), 3);
}

// RoomTypes() hands out a reference to one list kept in file order, hence the comparison of
// addresses. Sorting must work on a copy, or the cached order 3, 1, 2 would change for other
// callers.
TEST(RoomTypes, TheCachedListStaysUntilClearedAndSortingCopiesIt) {
  Load(Manager().ChatroomTypeLibrary(),
       std::vector<MiniChatroomType>{Room(3, "C"), Room(1, "A"), Room(2, "B")});
  const auto* cached = &Facade().RoomTypes();
  EXPECT_EQ(&Facade().RoomTypes(), cached);
  EXPECT_EQ(Ids(*cached), (std::vector<int32_t>{3, 1, 2}));
  const auto sorted = Facade().RoomTypesSortedByID();
  EXPECT_EQ(Ids(sorted), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(Ids(Facade().RoomTypes()), (std::vector<int32_t>{3, 1, 2}));
  // The copy shares the room objects: room 1 is first in the sorted list and second in file order,
  // and both entries point to the same object.
  EXPECT_EQ(sorted[0], Facade().RoomTypes()[1]);

  // Holding this pointer keeps the old room alive across the clear, so a newly built room cannot
  // land at the same address and make the comparison below meaningless.
  const auto first = Facade().RoomTypes()[0];
  Manager().ClearAllLibraries();
  // Clearing drops the built objects but not the records, so the next query builds the list again
  // with new rooms.
  EXPECT_NE(Facade().RoomTypes()[0], first);
  // The name index survives clearing.
  EXPECT_EQ(Facade().RoomByRoomName("B")->Id(), 2);
}

// A room has two separate filter lists: one read from its record, and one owned by the object that
// starts empty and can be changed by callers.
TEST(RoomTypes, FilterListsOfTheRecordAndOfTheObject) {
  MiniChatroomType pro = Room(1, "Pro");
  pro.get_car_class_filter_ids() = {4, 5};
  pro.set_allow_pink_slip_bets(true);
  Load(Manager().ChatroomTypeLibrary(), std::vector<MiniChatroomType>{pro, Room(2, "Open")});
  const auto room = Facade().RoomByRoomTypeID(1);
  EXPECT_EQ(room->CarClassFilterIDs(), (std::vector<int32_t>{4, 5}));
  EXPECT_TRUE(room->AllowPinkSlipBets());
  EXPECT_TRUE(Facade().RoomByRoomTypeID(2)->CarClassFilterIDs().empty());

  std::vector<int32_t>& own = room->SetOfCarClassFilterIDs();
  EXPECT_TRUE(own.empty());
  own.push_back(7);
  // The same vector must come back on each call; otherwise the 7 pushed through the reference
  // would be lost. The record's list stays 4, 5.
  EXPECT_EQ(&room->SetOfCarClassFilterIDs(), &own);
  EXPECT_EQ(room->SetOfCarClassFilterIDs(), (std::vector<int32_t>{7}));
  EXPECT_EQ(room->CarClassFilterIDs(), (std::vector<int32_t>{4, 5}));
}

// The score is a lookup key of its own: 300 finds the level, 299 does not fall back to a nearby
// one, and neither the integer id lookup nor an object id string knows the record.
TEST(RoomLevels, FoundByExactScoreOnlyAndNotByObjectId) {
  MiniRoomLevel level;
  level.set_room_score(300);
  level.set_perfect_time(10.5f);
  level.set_name("Gold");
  Load(Manager().RoomLevelLibrary(), std::vector<MiniRoomLevel>{level});
  RoomLevelStaticDataLibrary& levels = Manager().RoomLevelLibrary();
  ASSERT_TRUE(levels.GetRoomLevelByChatroomScore(300));
  EXPECT_EQ(levels.GetRoomLevelByChatroomScore(300)->Name(), "Gold");
  EXPECT_FLOAT_EQ(levels.GetRoomLevelByChatroomScore(300)->PerfectTime(), 10.5f);
  EXPECT_EQ(levels.GetRoomLevelByChatroomScore(299), nullptr);
  EXPECT_FALSE(levels.GetMiniFromIntUniqueID(300).has_value());
  EXPECT_FALSE(Manager().GetObjectFromObjectID("RoomLevel_300").has_value());
  ASSERT_EQ(levels.SlowAndDiscouragedGetAllObjects()->size(), 1u);
}

// The text is optional so that a case can also build a record that has none.
MiniFilteredWord Word(std::optional<std::string> word, bool wholeWord) {
  MiniFilteredWord row;
  row.set_regex_word(std::move(word));
  row.set_whole_word(wholeWord);
  return row;
}

// A part word is searched for inside the text, while a whole word must equal the entire text. So
// "heck" catches "heckle", but "ass" catches neither "class" nor "ass ass", since the text is not
// split into words.
TEST(FilteredWords, PartWordsMatchAnywhereAndWholeWordsOnlyTheWholeText) {
  FilteredWordStaticDataLibrary words("FilteredWord", "filtered_word_test");
  // Before any load the list is empty and no text is filtered.
  EXPECT_FALSE(words.IsWordFiltered("anything"));
  Load(words, std::vector<MiniFilteredWord>{Word("heck", false), Word("ass", true),
                                            Word("a.b", false), Word("[x", false)});
  struct Case {
    std::string text;
    bool filtered;
  };
  // The text with a zero byte is built with an explicit length of 5; without it the string would
  // end at "he". The last entry puts bytes that are not valid UTF-8 before a listed word, which
  // must still be found.
  const std::vector<Case> cases = {
      {"heck", true},
      {"heckle", true},
      {"oh heck no", true},
      {"by heck", true},
      {"HECK", false},
      {"ass", true},
      {"class", false},
      {"ass ass", false},
      // Words are plain text: "." and "[" match only themselves.
      {"a.b", true},
      {"axb", false},
      {"see [x]", true},
      {"", false},
      {std::string("he\0ck", 5), false},
      {"\xff\xfe heck", true},
  };
  for (const Case& c : cases) EXPECT_EQ(words.IsWordFiltered(c.text), c.filtered) << c.text;
}

// The second record turns "ass" from a part word into a whole word, so "class" passes. Clearing
// empties the lookup but keeps the records, which is why UpdateMaps() alone brings the word back
// without another load.
TEST(FilteredWords, ALaterRecordOfAWordReplacesItsFlagAndClearingEmptiesTheList) {
  FilteredWordStaticDataLibrary words("FilteredWord", "filtered_word_test");
  Load(words, std::vector<MiniFilteredWord>{Word("ass", false), Word("ass", true)});
  EXPECT_FALSE(words.IsWordFiltered("class"));
  EXPECT_TRUE(words.IsWordFiltered("ass"));
  words.ClearAllData();
  EXPECT_FALSE(words.IsWordFiltered("ass"));
  words.UpdateMaps();
  EXPECT_TRUE(words.IsWordFiltered("ass"));
}

// An empty part word would be contained in every text, so such records must not reach the list.
TEST(FilteredWords, AWordWithoutTextFiltersNothing) {
  FilteredWordStaticDataLibrary words("FilteredWord", "filtered_word_test");
  Load(words, std::vector<MiniFilteredWord>{Word(std::nullopt, false), Word("", false)});
  EXPECT_FALSE(words.IsWordFiltered("hello"));
  EXPECT_FALSE(
      words.CreateAndPopulateStaticObjectFromMini(words.GetMiniFromStringUniqueID("")).has_value());
  EXPECT_FALSE(words.GetMiniFromIntUniqueID(0).has_value());
}

TEST(SampleCatalogue, RoomTypesAndFilteredWordsLoadFromThePackage) {
  std::ifstream in(VELOCARE_SAMPLE_PACKAGE, std::ios::binary);
  // Bytes() below returns a view into this string, so it has to outlive the populate call.
  const std::string package((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(StaticDataPackage::PopulateAllLibraries(Manager(), storefixture::Bytes(package)));
  const auto pinkSlips = Facade().RoomByRoomName("Pink Slips");
  ASSERT_TRUE(pinkSlips);
  EXPECT_TRUE(pinkSlips->AllowPinkSlipBets());
  EXPECT_EQ(pinkSlips->CarClassFilterIDs(), (std::vector<int32_t>{3, 4, 5}));
  EXPECT_EQ(Ids(Facade().RoomTypesSortedByID()), (std::vector<int32_t>{1, 2}));
  // The word library has no accessor; it is reached through the registry.
  const FilteredWordStaticDataLibrary* words = nullptr;
  for (IStaticDataLibrary* library : Manager().Registry()) {
    // The registry holds libraries by their base interface; the record name picks the right one
    // and the cast gives access to its own methods. No match, or a wrong type, leaves null and
    // stops the case at the assertion.
    if (library->CanHandleJSONObjectName("FilteredWord")) {
      words = dynamic_cast<const FilteredWordStaticDataLibrary*>(library);
    }
  }
  ASSERT_NE(words, nullptr);
  EXPECT_TRUE(words->IsWordFiltered("no cheating"));
  EXPECT_FALSE(words->IsWordFiltered("Cheater"));
}

}  // namespace
