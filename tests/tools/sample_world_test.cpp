// The sample world against the client's code: every mission report the sample catalogue listens
// for (task names, requisite names, the property names of both, the task events' operators) is
// one the client posts; and every localisation key of the code's text tables, and every key the
// client has a built-in text for, has an English text in the sample language file. A key left
// without text on purpose is listed below with its reason; nothing else is skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "campaign/missions/mission_texts.h"
#include "dealership/inventory/inventory_texts.h"
#include "dealership/showroom/showroom_texts.h"
#include "engine/byte_reader.h"
#include "foundation/torvik_constants.h"
#include "garage/install/car_delivery.h"
#include "garage/install/part_installer.h"
#include "model/mission.h"
#include "player/player_store_texts.h"
#include "race/post_race_data_update_helper.h"
#include "race/race_message.h"
#include "social/game_services_texts.h"
#include "social/social_texts.h"
#include "staticdata/catalogue_lookup_bridge.h"
#include "staticdata/mission_lookup_bridge.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_package.h"
#include "tools/velocare/builtin_texts.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// ---- Mission reports -------------------------------------------------------------------------

// A report the client posts: its notification name (a prefix when `prefix`, then digits follow)
// and the property names it reports with (none: the plain count).
struct PostedReport {
  std::string name;
  bool prefix = false;
  std::set<std::string> properties;
};

std::vector<PostedReport> PostedReports() {
  using P = PostRaceDataUpdateHelper;
  const std::string none;
  return {
      {P::MultiplayerRaceWonMission, false, {}},
      {P::CampaignWinMissionA, true, {}},
      {P::CampaignWinMissionB, true, {}},
      {P::PerfectShiftsMission, false, {}},
      {P::PerfectLaunchMission, false, {}},
      {P::RaceTimeMission, false, {std::string(RaceMessageKeys::ElapsedTime)}},
      {std::string(MissionTexts::MissionCompletedNotification), false, {std::string(MissionTexts::MissionIDProperty)}},
      {ShowroomTexts::TutorialCarClaimedMissionNotification, false, {}},
      {std::string(CarDeliveryTexts::DeliveredMission), false, {}},
      {std::string(GarageInstallerTexts::PartPurchasedMission), false, {std::string(GarageInstallerTexts::PartCategoryProperty)}},
      {std::string(GarageInstallerTexts::CoinsSpentMission), false, {}},
      {InventoryScreenTexts::CarBoughtReport, false, {}},
      {InventoryScreenTexts::CarClassBoughtReport, false, {}},
      {std::string(PlayerStoreTexts::StreetCreditsEventName), false, {std::string(PlayerStoreTexts::StreetCreditsValueName)}},
      {SocialTexts::FacebookInviteMissionEvent, false, {}},
      {std::string(GameServicesTexts::GameCenterFriendsMissionEvent), false, {}},
  };
}

// The report posted under the name, or null.
const PostedReport* Posted(const std::vector<PostedReport>& reports, const std::string& name) {
  for (const PostedReport& report : reports) {
    if (!report.prefix && name == report.name) return &report;
    if (report.prefix && name.size() > report.name.size() && name.starts_with(report.name) &&
        std::all_of(name.begin() + static_cast<std::ptrdiff_t>(report.name.size()), name.end(),
                    [](unsigned char c) { return std::isdigit(c); })) {
      return &report;
    }
  }
  return nullptr;
}

void LoadSamplePackage() {
  const std::string bytes = ReadAll(VELOCARE_SAMPLE_PACKAGE);
  ASSERT_FALSE(bytes.empty()) << VELOCARE_SAMPLE_PACKAGE;
  ASSERT_FALSE(StaticDataPackage::PopulateAllLibraries(
                   StaticDataLibraryManager::SharedInstance(),
                   std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
                   .has_value());
  InstallCatalogueLookupBridge();
  InstallMissionLookupBridge();
}

TEST(SampleMissions, ListenOnlyForReportsTheClientPostsWithThePropertiesItPostsThem) {
  LoadSamplePackage();
  const std::vector<PostedReport> reports = PostedReports();
  const std::set<std::string> operators = {std::string(MissionTexts::GreaterThan), std::string(MissionTexts::AtLeast),
                                           std::string(MissionTexts::LessThan), std::string(MissionTexts::AtMost),
                                           std::string(MissionTexts::EqualTo)};
  const auto* missions = StaticDataLibraryManager::SharedInstance().MissionLibrary().SlowAndDiscouragedGetAllObjects();
  ASSERT_TRUE(missions);
  ASSERT_FALSE(missions->empty());
  int tasks = 0, events = 0, requisites = 0;
  for (const auto& mission : *missions) {
    SCOPED_TRACE("mission " + std::to_string(mission->MissionID()));
    EXPECT_EQ(mission->MissionTasks().size(), mission->MissionTaskIDs().size()) << "a task the catalogue lacks";
    for (const auto& task : mission->MissionTasks()) {
      ++tasks;
      SCOPED_TRACE("task " + std::to_string(task->MissionTaskID()) + " " + task->NotificationName());
      const PostedReport* report = Posted(reports, task->NotificationName());
      ASSERT_TRUE(report) << "nothing posts " << task->NotificationName();
      for (const auto& event : task->MissionTaskEvents()) {
        ++events;
        EXPECT_TRUE(report->properties.contains(event->PropertyName()))
            << task->NotificationName() << " is posted without the property " << event->PropertyName();
        EXPECT_TRUE(operators.contains(event->OperatorValue())) << event->OperatorValue();
      }
      // A plain report counts only tasks without events: an event needs a property to match.
      if (report->properties.empty()) {
        EXPECT_TRUE(task->MissionTaskEvents().empty());
      }
    }
    EXPECT_EQ(mission->MissionRequisites().size(), mission->MissionRequisiteIDs().size()) << "a requisite the catalogue lacks";
    for (const auto& requisite : mission->MissionRequisites()) {
      ++requisites;
      const PostedReport* report = Posted(reports, requisite->NotificationName());
      ASSERT_TRUE(report) << "nothing posts " << requisite->NotificationName();
      EXPECT_TRUE(requisite->PropertyName().empty() || report->properties.contains(requisite->PropertyName()))
          << requisite->NotificationName() << " is posted without the property " << requisite->PropertyName();
    }
  }
  // The sample's goals count races, shifts, a race time and the tutorial's claim.
  EXPECT_GE(tasks, 10);
  EXPECT_GE(events, 1);
  EXPECT_GE(requisites, 5);
}

// ---- Localisation keys -------------------------------------------------------------------------

Localization::Dictionary English() {
  const std::string text = ReadAll(fs::path(VELOCARE_SOURCE_DIR) / "data/sample/languages/English.txt");
  const auto bytes = std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  const auto fault = ByteReader::CheckDictionary(bytes);
  EXPECT_FALSE(fault) << "English.txt:" << fault->line << ": " << fault->reason;
  return ByteReader::ReadDictionary(bytes).value_or(Localization::Dictionary{});
}

// Keys that have no English text on purpose, with the reason: none so far.
const std::map<std::string, std::string>& KeysWithoutText() {
  static const std::map<std::string, std::string> keys;
  return keys;
}

// Texts of the key shape in the text tables that are no localisation key, with what they are.
const std::map<std::string, std::string>& NotKeys() {
  static const std::map<std::string, std::string> texts;
  return texts;
}

// A family of keys: a key prefix (or a pattern with "{0}") the code completes at run time, and
// every completion the code makes of it.
std::map<std::string, std::vector<std::string>> KeyFamilies() {
  const auto numbers = [](int from, int to) {
    std::vector<std::string> list;
    for (int n = from; n <= to; ++n) list.push_back(std::to_string(n));
    return list;
  };
  std::vector<std::string> displayNames;
  for (const auto& [language, display] : TorvikConstants::Languages()) displayNames.push_back(display);
  std::vector<std::string> turfWarErrors = numbers(400, 419);
  turfWarErrors.insert(turfWarErrors.end(), {"431", "432", "GENERIC"});
  // Notification templates: the title of every row, the message of the rows that have one.
  std::vector<std::string> templates;
  for (const int type : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 17}) templates.push_back(std::to_string(type) + "_TITLE");
  for (const int type : {1, 2, 3, 7, 9, 10}) templates.push_back(std::to_string(type) + "_MESSAGE");
  return {
      {"WORLD_MAP_CITY_", numbers(0, 5)},
      {"GARAGE_ORGANIZER_SORTED_BY_", numbers(0, 15)},
      {"DEALERSHIP_CAMPAIGN_NAME_", numbers(0, 5)},
      {"DEALERSHIP_CLAIM_BUBBLE_CLASS_", numbers(1, 5)},
      {"TURF_WAR_ERROR_", turfWarErrors},
      {"NOTIFICATION_", templates},
      {"SETTINGS_LANGUAGE_TITLE_{0}", displayNames},
      {"SETTINGS_LANGUAGE_MESSAGE_{0}", displayNames},
      {"SETTINGS_LANGUAGE_CONFIRM_{0}", displayNames},
  };
}

// The string literals of the text tables (the *_texts.h headers of the code), comments aside,
// that have the shape of a key: capitals and digits in words joined by underscores, a family's
// prefix ending in one, or a pattern holding "{0}".
std::map<std::string, std::string> TableKeys() {
  const std::regex key(R"(^[A-Z][A-Z0-9]*(_[A-Z0-9]+)*(_|_\{0\})?$)");
  std::map<std::string, std::string> keys;  // key -> header
  const fs::path root(VELOCARE_SOURCE_DIR);
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const std::string top = it->path().lexically_relative(root).begin()->string();
    if (it->is_directory() && (top == "build" || top == "tests" || top == "bench" || top.starts_with("."))) {
      it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file() || !it->path().filename().string().ends_with("_texts.h")) continue;
    const std::string text = std::regex_replace(ReadAll(it->path()), std::regex(R"(//[^\n]*)"), "");
    const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
    for (auto m = std::sregex_iterator(text.begin(), text.end(), literal); m != std::sregex_iterator(); ++m) {
      const std::string value = (*m)[1];
      if (value.find('_') != std::string::npos && std::regex_match(value, key)) {
        keys.emplace(value, it->path().lexically_relative(root).string());
      }
    }
  }
  return keys;
}

TEST(SampleTexts, EveryKeyOfTheTextTablesHasAnEnglishText) {
  const Localization::Dictionary english = English();
  ASSERT_GT(english.size(), 500u);
  const auto families = KeyFamilies();
  const std::map<std::string, std::string> keys = TableKeys();
  ASSERT_GT(keys.size(), 600u) << "the text tables were not found under " << VELOCARE_SOURCE_DIR;
  for (const auto& [key, header] : keys) {
    SCOPED_TRACE(header + ": " + key);
    if (NotKeys().contains(key) || KeysWithoutText().contains(key)) continue;
    const bool family = key.ends_with("_") || key.find("{0}") != std::string::npos;
    if (!family) {
      EXPECT_TRUE(english.contains(key)) << "no English text";
      continue;
    }
    const auto members = families.find(key);
    ASSERT_NE(members, families.end()) << "a family of keys the test does not know the members of";
    for (const std::string& member : members->second) {
      const std::string completed = key.find("{0}") != std::string::npos
                                        ? std::regex_replace(key, std::regex(R"(\{0\})"), member)
                                        : key + member;
      EXPECT_TRUE(english.contains(completed)) << "no English text for " << completed;
    }
  }
  for (const auto& [key, reason] : KeysWithoutText()) {
    EXPECT_FALSE(english.contains(key)) << key << " has a text now: take it off the list";
  }
}

TEST(SampleTexts, TheBuiltInStartUpTextsReadTheSameInTheLanguageFile) {
  const Localization::Dictionary english = English();
  for (const auto& [key, text] : BuiltInTexts()) {
    const auto found = english.find(key);
    ASSERT_NE(found, english.end()) << key;
    EXPECT_EQ(found->second, text) << key;
  }
}

}  // namespace
