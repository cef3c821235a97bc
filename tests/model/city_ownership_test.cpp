#include "model/city_ownership.h"

#include <gtest/gtest.h>

#include <map>

namespace {

CityOwnership Owner(int32_t city, const std::string& team, int32_t version) {
  CityOwnership o;
  o.TurfWarCityID = city;
  o.TeamID = "id-" + team;
  o.TeamName = team;
  o.TeamImgVersion = version;
  return o;
}

class CityOwnershipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CityOwnership::SetCityNameLookup([](int32_t id) -> std::optional<std::string> {
      static const std::map<int32_t, std::string> cities = {
          {1, "Detroit"}, {2, "München"}, {3, "Tokyo"}};
      const auto it = cities.find(id);
      if (it == cities.end()) return std::nullopt;
      return it->second;
    });
  }
};

TEST_F(CityOwnershipTest, TheLastMatchingOwnershipWinsIgnoringCase) {
  const std::vector<CityOwnership> list = {Owner(1, "Red", 1), Owner(2, "Blue", 2),
                                           Owner(99, "Ghost", 3), Owner(1, "Green", 4)};
  const struct {
    std::string city;
    std::optional<std::string> team;
    int32_t version;
  } cases[] = {
      {"Detroit", "Green", 4},        {"DETROIT", "Green", 4},
      {"detroit", "Green", 4},        {"MÜNCHEN", "Blue", 2},
      {"münchen", "Blue", 2},         {"Tokyo", std::nullopt, -1},  // nobody owns it
      {"Atlantis", std::nullopt, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CityOwnership::GetTeamNameForCityName(c.city, &list), c.team) << c.city;
    EXPECT_EQ(CityOwnership::GetTeamIDForCityName(c.city, &list),
              c.team ? std::optional<std::string>("id-" + *c.team) : std::nullopt)
        << c.city;
    EXPECT_EQ(CityOwnership::GetTeamImgVersionForCityName(c.city, &list), c.version) << c.city;
  }
}

TEST_F(CityOwnershipTest, ANullOrEmptyListFindsNothing) {
  const std::vector<CityOwnership> empty;
  for (const auto* list : {static_cast<const std::vector<CityOwnership>*>(nullptr), &empty}) {
    EXPECT_EQ(CityOwnership::GetTeamNameForCityName("Detroit", list), std::nullopt);
    EXPECT_EQ(CityOwnership::GetTeamIDForCityName("Detroit", list), std::nullopt);
    EXPECT_EQ(CityOwnership::GetTeamImgVersionForCityName("Detroit", list), -1);
  }
}

TEST(CityOwnershipJsonTest, MembersAreNamedAsTheProperties) {
  CityOwnership o = Owner(2, "Blue", 5);
  o.DateClaimed = 1.5;
  o.TurfWarEventID = 8;
  const nlohmann::ordered_json json = o;
  EXPECT_EQ(json.dump(),
            R"({"TeamID":"id-Blue","TeamName":"Blue","DateClaimed":1.5,"TurfWarCityID":2,)"
            R"("TurfWarEventID":8,"TeamImgVersion":5})");
  const auto back = json.get<CityOwnership>();
  EXPECT_EQ(nlohmann::ordered_json(back), json);
}

}  // namespace
