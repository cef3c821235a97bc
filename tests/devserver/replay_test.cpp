// Replays: a signed envelope the double acted on, sent again (a replay, or the client's resend
// after a lost reply), gets the first answer and changes nothing, whatever it bought, sold or
// earned; the next envelope of the same request, which carries the sync sequence that answer
// handed out, acts again. A computer race's result is paid once by its report time, whatever
// envelope carries it.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <string>

#include "tests/devserver/server_fixture.h"

namespace rawclient {
namespace {

class ReplayTest : public DevServerTest {
 protected:
  void SetUp() override {
    DevServerTest::SetUp();
    session = Login("device-replay");
    starterCar = session.payload["user"]["currentUserCarID"].get<int64_t>();
  }
  // An envelope of the player's, signed with the sync sequence given.
  std::string Signed(const Json& payload, const std::string& sync) const {
    Json body{{"userID", session.userId}};
    for (const auto& item : payload.items()) body[item.key()] = item.value();
    return Envelope(body, session.sessionKey, sync);
  }
  HttpResult SendSigned(const std::string& path, const std::string& envelope) const {
    return Send(port(), "POST", path, envelope);
  }
  // What the state holds of the player, as one comparable text: balances, street credit, cars
  // with their colours and items, inventory slots.
  std::string Holdings() {
    std::string text;
    server_->WithState([&](devserver::StateStore& state) {
      const auto p = state.Player(session.userId);
      text = std::to_string(p->coins) + "/" + std::to_string(p->points) + "/" + std::to_string(p->streetCredits) +
             "/slots " + std::to_string(state.InventoryLimit(session.userId));
      for (const auto& car : state.Cars(session.userId, 0, 100)) {
        text += " car " + std::to_string(car.carId) + " in " + std::to_string(car.bodyColorId);
        for (const auto& item : state.Items(car.userCarId)) text += "+" + item.kind + std::to_string(item.itemId);
      }
    });
    return text;
  }
  Session session;
  int64_t starterCar = 0;
};

TEST_F(ReplayTest, AnEnvelopeActedOnIsAnsweredAsTheFirstTimeAndChangesNothingAgain) {
  struct Case {
    const char* path;
    std::function<Json()> payload;
  };
  const Case cases[] = {
      {"car/buy", [] { return Json{{"carID", 1}, {"bodyColorID", 1}, {"currency", 0}}; }},
      {"part/buy", [this] { return Json{{"userCarID", starterCar}, {"type", "BodyPart"}, {"id", 1008}}; }},
      {"car/paint", [this] { return Json{{"userCarID", starterCar}, {"colorID", 3}}; }},
      {"race/finish_ai",
       [this] {
         return Json{{"userCarID", starterCar}, {"perfectLaunch", true}, {"perfectShifts", 3}, {"won", 1},
                     {"fouled", false}, {"reportTime", 1798761600.25}};
       }},
      {"sync",
       [this] {
         // The starter car sold, with a second car there to stay.
         server_->WithState([&](devserver::StateStore& state) { state.AddCar(session.userId, 9, 1); });
         return Json{{"syncActions", Json::array({Json{{"action", "SellCar"},
                                                       {"data", Json{{"userCarID", starterCar}}},
                                                       {"t", 1798761600}}})}};
       }},
  };
  int sync = 500;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string envelope = Signed(c.payload(), std::to_string(++sync));
    const std::string before = Holdings();
    const HttpResult first = SendSigned(c.path, envelope);
    ASSERT_EQ(first.ErrorCode(), 0) << first.body.substr(0, 300);
    const std::string after = Holdings();
    ASSERT_NE(after, before) << "the first envelope changed nothing";
    EXPECT_NE(first.envelope.value("syncSequence", 0), 0) << "no new sync sequence handed out";
    for (int again = 0; again < 3; ++again) {
      const HttpResult repeated = SendSigned(c.path, envelope);
      EXPECT_EQ(repeated.body, first.body) << "not the first answer";
      EXPECT_EQ(Holdings(), after) << "a repeat changed the state";
    }
  }
  EXPECT_TRUE(Logged("repeated envelope of car/buy from " + session.userId + ": answered as the first time"));
}

TEST_F(ReplayTest, TheNextEnvelopeOfTheSamePurchaseCarriesTheHandedOutSequenceAndBuysAgain) {
  const Json buy{{"carID", 1}, {"bodyColorID", 1}, {"currency", 0}};
  const HttpResult first = SendSigned("car/buy", Signed(buy, "0"));
  ASSERT_EQ(first.ErrorCode(), 0) << first.body;
  const std::string handedOut = std::to_string(first.envelope["syncSequence"].get<int64_t>());
  const int64_t coins = Coins(session.userId);
  const HttpResult second = SendSigned("car/buy", Signed(buy, handedOut));
  ASSERT_EQ(second.ErrorCode(), 0) << second.body;
  EXPECT_EQ(Coins(session.userId), coins - 9000);
  EXPECT_NE(second.payload["UserCar"]["userCarID"], first.payload["UserCar"]["userCarID"]);
}

TEST_F(ReplayTest, ARefusalIsNotRememberedSoTheSameEnvelopeIsJudgedAgain) {
  const int64_t coins = Coins(session.userId);
  server_->WithState([&](devserver::StateStore& state) { state.Charge(session.userId, -coins, 0); });
  const std::string envelope = Signed(Json{{"carID", 1}, {"bodyColorID", 1}, {"currency", 0}}, "7");
  EXPECT_EQ(SendSigned("car/buy", envelope).ErrorCode(), 605);
  server_->WithState([&](devserver::StateStore& state) { state.Charge(session.userId, 9000, 0); });
  EXPECT_EQ(SendSigned("car/buy", envelope).ErrorCode(), 0) << "the refusal was kept as the answer";
  EXPECT_EQ(Coins(session.userId), 0);
}

TEST_F(ReplayTest, AComputerRaceIsPaidOnceByItsReportTimeWhateverEnvelopeCarriesIt) {
  const auto result = [&](double reportTime) {
    return Json{{"userCarID", starterCar}, {"won", 1}, {"perfectShifts", 2}, {"reportTime", reportTime}};
  };
  const auto credit = [&] {
    int64_t credit = 0;
    server_->WithState([&](devserver::StateStore& state) { credit = state.Player(session.userId)->streetCredits; });
    return credit;
  };
  const HttpResult paid = SendSigned("race/finish_ai", Signed(result(1798761600.5), "1"));
  ASSERT_EQ(paid.ErrorCode(), 0) << paid.body;
  EXPECT_EQ(credit(), 14);
  // Resent under another sync sequence (one the socket handed out meanwhile, or a forged one),
  // fifty times: the same result.
  for (int i = 0; i < 50; ++i) {
    const HttpResult again = SendSigned("race/finish_ai", Signed(result(1798761600.5), std::to_string(100 + i)));
    ASSERT_EQ(again.payload, paid.payload);
  }
  EXPECT_EQ(credit(), 14);
  EXPECT_TRUE(Logged("was paid before"));
  // Another race, reported later, is paid.
  EXPECT_EQ(SendSigned("race/finish_ai", Signed(result(1798761700.5), "2")).ErrorCode(), 0);
  EXPECT_EQ(credit(), 28);
  // A later session's race at a time an earlier one reported (a client on a virtual clock starts
  // again at the same date) is another race: paid.
  session = Login("device-replay");
  EXPECT_EQ(SendSigned("race/finish_ai", Signed(result(1798761600.5), "1")).ErrorCode(), 0);
  EXPECT_EQ(credit(), 42);
}

TEST_F(ReplayTest, AnEnvelopeOfASessionThatEndedIsRefusedAsStale) {
  const std::string envelope = Signed(Json{{"carID", 1}, {"bodyColorID", 1}}, "3");
  ASSERT_EQ(SendSigned("car/buy", envelope).ErrorCode(), 0);
  Login("device-replay");  // a new session
  const int64_t coins = Coins(session.userId);
  EXPECT_EQ(SendSigned("car/buy", envelope).ErrorCode(), 603);
  EXPECT_EQ(Coins(session.userId), coins);
}

// The check a user makes by hand: one signed purchase posted twice. The double answers both with
// the same bytes (the reply, its sync sequence and signature) and charges once.
TEST_F(ReplayTest, ASignedPurchasePostedTwiceIsChargedOnce) {
  const std::string envelope = Signed(Json{{"carID", 1}, {"bodyColorID", 1}, {"currency", 0}}, "0");
  const int64_t coins = Coins(session.userId);
  const HttpResult first = SendSigned("car/buy", envelope);
  const HttpResult second = SendSigned("car/buy", envelope);
  std::cout << "first:  " << first.body.substr(0, 160) << "...\nsecond: " << second.body.substr(0, 160)
            << "...\n";
  EXPECT_EQ(first.ErrorCode(), 0);
  EXPECT_EQ(second.body, first.body);
  EXPECT_EQ(Coins(session.userId), coins - 9000);
}

}  // namespace
}  // namespace rawclient
