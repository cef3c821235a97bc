// The double's answers to a racer's profile: another player's public record with its cars (no
// balances, inventory or session), one car of that player, and the racer-gone code for a user id
// it does not know.
#include <gtest/gtest.h>

#include "tests/devserver/server_fixture.h"

namespace rawclient {
namespace {

TEST_F(DevServerTest, AProfileShowsTheRacersPublicRecordAndCarsAndAnUnknownRacerIsGone) {
  const Session asker = Login("profile-asker");
  const Session racer = Login("profile-racer");
  int64_t second = 0;
  server_->WithState([&](devserver::StateStore& state) { second = state.AddCar(racer.userId, 1, 2); });

  const HttpResult profile = As(asker, "user/with_cars/" + racer.userId, Json::object());
  ASSERT_EQ(profile.ErrorCode(), 0) << profile.body;
  EXPECT_EQ(profile.payload["userID"], racer.userId);
  for (const char* hidden : {"coins", "points", "inventory", "sessionKey", "boostLeft"}) {
    EXPECT_FALSE(profile.payload.contains(hidden)) << hidden;
  }
  ASSERT_TRUE(profile.payload["cars"].is_array());
  EXPECT_EQ(profile.payload["cars"].size(), racer.payload["user"]["cars"].size() + 1);

  const HttpResult car = As(asker, "user/car/" + racer.userId + "/" + std::to_string(second), Json::object());
  ASSERT_EQ(car.ErrorCode(), 0) << car.body;
  EXPECT_EQ(car.payload["userCarID"], second);

  struct Case {
    std::string path;
    int code;
  };
  const Case refusals[] = {
      {"user/with_cars/nobody", 3},
      {"user/car/nobody/1", 3},
      {"user/car/" + asker.userId + "/" + std::to_string(second), 608},  // not the asker's car
      {"user/car/" + racer.userId + "/seven", 602},
  };
  for (const Case& c : refusals) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(As(asker, c.path, Json::object()).ErrorCode(), c.code);
  }
  // Only for a signed-in caller.
  EXPECT_EQ(Post(port(), "user/with_cars/" + racer.userId, Json{{"userID", asker.userId}}).ErrorCode(), 603);
}

}  // namespace
}  // namespace rawclient
