// The double's mystery-box purchase over HTTP: the price with a sale and a bundle, tokens, the
// refusals beyond the balance and for an expired box, the scripted and the catalogue prizes paid
// server-side, and one payload per box carrying the balances.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/devserver/server_fixture.h"

namespace rawclient {
namespace {

// Each test starts with three boxes on sale and a player holding 5000 coins and 50 gems, and
// checks the replies against the stored balances and box counts.
class MysteryBoxPurchaseTest : public DevServerTest {
 protected:
  void SetUp() override {
    DevServerTest::SetUp();
    const int64_t now = static_cast<int64_t>(std::floor(server_->ServerTime()));
    // Box 1 sells for coins and has prizes, a bundle of five with one free, and a bonus at two
    // openings. Box 2 sells for gems only. Box 3 ended five seconds ago. An endDate of 0 means no
    // end, as the purchases of box 1 show.
    server_->SetMysteryBoxes(Json::array({
        {{"mysteryBoxID", 1}, {"coinPrice", 1000}, {"pointPrice", 0}, {"endDate", 0},
         {"prizes", {{{"itemType", "Cash"}, {"referenceID", 0}, {"quantity", 300}},
                     {{"itemType", "Boosts"}, {"referenceID", 0}, {"quantity", 2}}}},
         {"bundles", {{{"quantity", 5}, {"free", 1}, {"startDate", 0}, {"endDate", 0}}}},
         {"bonuses", {{{"itemType", "Gems"}, {"referenceID", 0}, {"quantity", 7}, {"threshold", 2}}}}},
        {{"mysteryBoxID", 2}, {"coinPrice", 0}, {"pointPrice", 45}, {"endDate", 0}, {"prizes", Json::array()}},
        {{"mysteryBoxID", 3}, {"coinPrice", 10}, {"pointPrice", 0}, {"endDate", now - 5}}}));
    player = Login("crate-player");
    SetBalance(5000, 50);
  }
  // Charge takes signed changes, so the balance is set by the difference: from 5000 coins to 999
  // is a charge of -4001. Needs the player to be logged in.
  void SetBalance(int64_t coins, int64_t points) {
    server_->WithState([&](devserver::StateStore& state) {
      const auto row = state.Player(player.userId);
      state.Charge(player.userId, coins - row->coins, points - row->points);
    });
  }
  devserver::PlayerRow Row() {
    devserver::PlayerRow row;
    server_->WithState([&](devserver::StateStore& state) { row = *state.Player(player.userId); });
    return row;
  }
  // A box the player has no row for counts as never opened and without tokens, so the zeros stand.
  devserver::StateStore::MysteryBoxCountRow Counts(int64_t box) {
    devserver::StateStore::MysteryBoxCountRow counts{box, 0, 0};
    server_->WithState([&](devserver::StateStore& state) {
      for (const auto& row : state.MysteryBoxCounts(player.userId)) {
        if (row.boxId == box) counts = row;
      }
    });
    return counts;
  }
  // The box goes in the path, the rest in the body. Currency 0 pays in coins, 1 in gems and 3 with
  // a token.
  HttpResult Buy(int box, int count, int currency) {
    return As(player, "mystery_box/buy/" + std::to_string(box), Json{{"count", count}, {"currency", currency}});
  }
  Session player;
};

TEST_F(MysteryBoxPurchaseTest, OneBoxIsChargedAndPaysItsPrizeWithTheFinalBalances) {
  // Scripted prizes are paid before the box's own. The box costs 1000 of the 5000 coins, and the
  // prize lifts the gems from 50 to 62.
  server_->ScriptMysteryBoxPrizes(Json::array({{{"itemType", "Gems"}, {"referenceID", 0}, {"quantity", 12}}}));
  const HttpResult reply = Buy(1, 1, 0);
  ASSERT_EQ(reply.ErrorCode(), 0) << reply.body;
  ASSERT_TRUE(reply.payload.is_array());
  ASSERT_EQ(reply.payload.size(), 1u);
  const Json& payload = reply.payload[0];
  EXPECT_EQ(payload["item"]["itemType"], "Gems");
  EXPECT_EQ(payload["balanceCoins"], 4000);
  EXPECT_EQ(payload["balancePoints"], 62);
  EXPECT_EQ(payload["boxesOpened"], 1);
  EXPECT_EQ(Row().coins, 4000);
  EXPECT_EQ(Row().points, 62);
  // The scripted prize is used up: the box's own prizes follow, in turn by the opened count.
  const HttpResult next = Buy(1, 1, 0);
  ASSERT_EQ(next.ErrorCode(), 0) << next.body;
  EXPECT_EQ(next.payload[0]["item"]["itemType"], "Boosts");
  EXPECT_EQ(next.payload[0]["balanceBoosts"], Row().boosts);
  // The second opening reaches the bonus's threshold.
  ASSERT_EQ(next.payload[0]["bonusPrizes"].size(), 1u);
  EXPECT_EQ(next.payload[0]["bonusPoints"], 7);
  // 62 gems and the bonus of 7; the Boosts prize itself adds no gems.
  EXPECT_EQ(Row().points, 69);
  EXPECT_EQ(Counts(1).opened, 2);
}

TEST_F(MysteryBoxPurchaseTest, ABundleChargesThePaidBoxesAtTheSalePriceAndAnswersOnePayloadEach) {
  // The value is a percentage off, so box 1 falls from 1000 to 750 while the sale lasts.
  server_->SetSales(Json::array({{{"itemType", 2}, {"itemID", 1}, {"state", 0}, {"value", 25}, {"endDate", 0}}}));
  const HttpResult reply = Buy(1, 5, 0);
  ASSERT_EQ(reply.ErrorCode(), 0) << reply.body;
  ASSERT_EQ(reply.payload.size(), 5u);
  // 4 paid boxes at 750, then five prizes: cash 300 at the first, third and fifth.
  EXPECT_EQ(Row().coins, 5000 - 4 * 750 + 3 * 300);
  // The last payload must agree with the store: 5000 - 3000 + 900 = 2900 coins.
  EXPECT_EQ(reply.payload[4]["balanceCoins"], Row().coins);
  EXPECT_EQ(reply.payload[4]["boxesOpened"], 5);
  // A count that is not the live bundle's is refused, nothing charged.
  const int64_t before = Row().coins;
  EXPECT_EQ(Buy(1, 3, 0).ErrorCode(), 607);
  EXPECT_EQ(Row().coins, before);
}

TEST_F(MysteryBoxPurchaseTest, RefusalsChargeNothing) {
  struct Case {
    int box, count, currency, code;
  };
  // One coin short of box 1's price and one gem short of box 2's, so both limits are tested at
  // their edge.
  SetBalance(999, 44);
  // In order: too few coins, too few gems, no token, a box past its end, an unknown box, a
  // currency the box has no price in, and a count of zero.
  for (const Case& c : {Case{1, 1, 0, 605}, Case{2, 1, 1, 606}, Case{1, 1, 3, 616}, Case{3, 1, 0, 517},
                        Case{9, 1, 0, 607}, Case{1, 1, 1, 602}, Case{1, 0, 0, 602}}) {
    EXPECT_EQ(Buy(c.box, c.count, c.currency).ErrorCode(), c.code) << c.box << " " << c.count << " " << c.currency;
  }
  EXPECT_EQ(Row().coins, 999);
  EXPECT_EQ(Row().points, 44);
  EXPECT_EQ(Counts(1).opened, 0);
  // A box id that is not a number is a malformed request (611), unlike an unknown number (607).
  EXPECT_EQ(As(player, "mystery_box/buy/x1", Json{{"count", 1}, {"currency", 0}}).ErrorCode(), 611);
}

TEST_F(MysteryBoxPurchaseTest, ATokenOpensTheBoxWithoutTouchingTheBalances) {
  // Sets no openings and one token for box 1.
  server_->WithState([&](devserver::StateStore& state) { state.SetMysteryBoxCounts(player.userId, 1, 0, 1); });
  const HttpResult reply = Buy(1, 1, 3);
  ASSERT_EQ(reply.ErrorCode(), 0) << reply.body;
  // The token pays the price, so no coins are taken; the 300 more are the box's first prize, paid
  // out as usual.
  EXPECT_EQ(Row().coins, 5300);
  EXPECT_EQ(Counts(1).tokens, 0);
  const Json& tokens = reply.payload[0]["balanceMysteryBoxTokens"];
  ASSERT_EQ(tokens.size(), 1u);
  // A used-up token stays in the reply with quantity 0, which tells the client that none is left.
  EXPECT_EQ(tokens[0]["quantity"], 0);
  EXPECT_EQ(Buy(1, 1, 3).ErrorCode(), 616);
}

}  // namespace
}  // namespace rawclient
