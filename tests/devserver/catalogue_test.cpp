// The double's catalogue read from a copy of the sample rows: a file the catalogue may leave out
// is skipped when missing, but one that is there and broken stops the load, and rows whose fields
// have the wrong type are read as absent rather than ending the double.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "devserver/catalogue.h"
#include "tests/support/temp_dir.h"

namespace devserver {
namespace {

class CatalogueRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto sample = std::filesystem::path(VELOCARE_SOURCE_DIR) / "data" / "sample";
    for (const auto& file : std::filesystem::directory_iterator(sample)) {
      if (file.path().extension() == ".json") {
        std::filesystem::copy_file(file.path(), dir_.path() / file.path().filename());
      }
    }
  }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_.path() / name, std::ios::trunc) << text;
  }

  testsupport::TempDir dir_;
};

TEST_F(CatalogueRowsTest, AMissingOptionalFileIsSkippedButABrokenOneFailsTheLoad) {
  for (const std::string name : {"kit.json", "mission.json", "car_fragment.json", "boost_package.json"}) {
    SCOPED_TRACE(name);
    std::filesystem::remove(dir_.path() / name);
    Catalogue without;
    EXPECT_EQ(without.Load(dir_.path()), std::nullopt);
    EXPECT_GT(without.CarCount(), 0u);

    for (const std::string broken : {"{\"rows\": [", "{}", "7"}) {
      Write(name, broken);
      Catalogue catalogue;
      const auto error = catalogue.Load(dir_.path());
      ASSERT_TRUE(error.has_value()) << broken;
      EXPECT_NE(error->find(name), std::string::npos) << *error;
    }
    std::filesystem::remove(dir_.path() / name);
  }
}

TEST_F(CatalogueRowsTest, FieldsOfTheWrongTypeReadAsAbsent) {
  Write("mission_award.json",
        R"([{"mission_award_id": 1, "type": 7, "value": 50},
            {"mission_award_id": 2, "type": "Coin", "value": 40, "base_value_multiplier": "x"},
            "not a row"])");
  Write("mission.json", R"([{"mission_id": 9, "mission_award_ids": [1, 2, "3"]}])");
  Catalogue catalogue;
  ASSERT_EQ(catalogue.Load(dir_.path()), std::nullopt);
  const auto* pay = catalogue.MissionAwards(9);
  ASSERT_NE(pay, nullptr);
  EXPECT_EQ(pay->coins, 40);
  EXPECT_EQ(pay->points, 0);
}

// The client has a race track for the campaign cities 0 to 5 only: a turf-war city of the sample
// season outside them would open a race room whose race never loads.
TEST(SampleTurfWarSeason, EveryCityOfEveryEventRacesOnATrackTheClientHas) {
  const auto sample = std::filesystem::path(VELOCARE_SOURCE_DIR) / "data" / "sample";
  std::ifstream seasonFile(sample / "turf_war" / "season.json");
  const auto season = nlohmann::json::parse(seasonFile);
  for (const auto& event : season.at("events")) {
    std::set<int> orders;
    for (const auto& city : event.at("turfWarCities")) {
      const int order = city.at("CampaignOrder").get<int>();
      EXPECT_TRUE(order >= 0 && order <= 5) << event.at("Name") << ": " << city.at("Name");
      EXPECT_TRUE(orders.insert(order).second) << event.at("Name") << ": two cities at " << order;
    }
  }
  std::ifstream citiesFile(sample / "turf_war_city.json");
  for (const auto& city : nlohmann::json::parse(citiesFile)) {
    const int order = city.at("campaign_order").get<int>();
    EXPECT_TRUE(order >= 0 && order <= 5) << city.at("name");
  }
}

}  // namespace
}  // namespace devserver
