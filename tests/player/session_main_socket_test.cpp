// The socket address reply and the main socket it opens, against the game-server double: the
// addresses in reply order, the five connect-time requests in their order on every connect
// (a reconnect too), and address replies that are mixed, empty or of another kind.
#include <gtest/gtest.h>

#include "api/vc_web_constants.h"
#include "player/session_data_manager.h"
#include "player/session_texts.h"
#include "tests/api/socket_catalogue_fixture.h"

using namespace sockcat;

namespace {

// Posts address replies straight to the notification center, so each case controls the exact
// payload. The fixture's session store takes the reply, keeps the usable addresses and has the
// main socket opened, which then connects to the double. Results are read from three sides: the
// store's list, the socket manager and the frames the double received. The list and the socket
// object can be checked right after the post, while connecting takes engine time, so frames and
// the Ready state are awaited with Pump.
class SessionMainSocketTest : public SocketCatalogueTest {
 protected:
  std::string DoubleAddress() const {
    return "ws://127.0.0.1:" + std::to_string(server->port()) + "/socket?userID=";
  }
  static void PostReply(const Json& reply) {
    NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(
        VCWebNotifications::SocketServerAddressesReceived, reply);
  }
  static Json Address(const std::string& url) { return Json{{SessionTexts::AddressKey, url}}; }
  // Frames of other sockets are left out, so their traffic cannot disturb the sequence checks.
  std::vector<int> MainActions() const {
    std::vector<int> actions;
    for (const auto& frame : server->Frames()) {
      if (frame.socket == "main") actions.push_back(frame.action);
    }
    return actions;
  }
  std::shared_ptr<JUVNetworkSocket> MainSocket() const {
    return manager().GetSocket(std::string(JUVNetworkSocketConstants::MainSocketName));
  }

  SessionDataManager sessionStore;
};

// Compared by position, so a swapped pair fails just as a missing request does. Action 17 carries
// the friend ids.
const std::vector<int> kConnectTimeActions = {1, 74, 17, 76, 13};

}  // namespace

TEST_F(SessionMainSocketTest,
       TheReplysAddressesOpenTheMainSocketWithItsFiveRequestsOnEveryConnect) {
  AddFriend("u-friend");
  // The host is spelled differently but the port is the same, which gives two distinct texts whose
  // order can be checked.
  const std::string spare = "ws://localhost:" + std::to_string(server->port()) + "/socket?userID=";
  PostReply(Json::array({Address(DoubleAddress()), Address(spare)}));
  EXPECT_EQ(sessionStore.SocketServerAddresses(),
            (std::vector<std::string>{DoubleAddress(), spare}));
  const auto socket = MainSocket();
  ASSERT_TRUE(socket);
  EXPECT_EQ(socket->SocketURLs, sessionStore.SocketServerAddresses()) << "tried in reply order";
  EXPECT_EQ(manager().GetSocketUserID(socket->Name), userId);

  ASSERT_TRUE(Pump([&] { return MainActions().size() >= 5; }));
  EXPECT_EQ(MainActions(), kConnectTimeActions);
  EXPECT_EQ(FramesOf(17).at(0).data[0]["friendIDs"], Json::array({"u-friend"}));
  ASSERT_TRUE(Pump([&] { return socket->State() == JUVNetworkSocketState::Ready; }));

  // The connection drops and comes back: the same five go out again.
  socket->ReconnectSocket();
  // The double's frame list is not cleared between connects, so the wait is for 5 + 5 = 10 frames.
  ASSERT_TRUE(Pump([&] { return MainActions().size() >= 10; }));
  ASSERT_TRUE(Pump([&] { return socket->State() == JUVNetworkSocketState::Ready; }));
  std::vector<int> twice = kConnectTimeActions;
  twice.insert(twice.end(), kConnectTimeActions.begin(), kConnectTimeActions.end());
  EXPECT_EQ(MainActions(), twice);
}

TEST_F(SessionMainSocketTest, ANewReplyReplacesTheAddressesAndTheSocket) {
  PostReply(Json::array({Address(DoubleAddress())}));
  ASSERT_TRUE(Pump([&] { return MainSocket()->State() == JUVNetworkSocketState::Ready; }));
  // Holding this pointer keeps the old socket object alive, so the new one cannot get the same
  // memory address and the inequality below means something.
  const auto first = MainSocket();
  PostReply(Json::array({Address(DoubleAddress())}));
  EXPECT_NE(MainSocket(), first) << "the older socket of the same name was closed";
  EXPECT_EQ(manager().SocketCount(), 1u);
  ASSERT_TRUE(Pump([&] { return MainSocket()->State() == JUVNetworkSocketState::Ready; }));
  EXPECT_EQ(FramesOf(1).size(), 2u);
}

TEST_F(SessionMainSocketTest, BadAddressRepliesGiveOnlyTheirGoodAddressesAndNeverCrash) {
  const std::string a = DoubleAddress();
  struct Case {
    const char* name;
    std::any reply;
    std::vector<std::string> addresses;
  };
  // In the mixed reply only the second and the last of the seven elements are dictionaries with a
  // text under the address key. The number, the bare text, the dictionary with another key, the
  // one holding 7 and the null are skipped, and the order of the rest is kept.
  const std::vector<Case> cases = {
      {"mixed elements keep the dictionaries' text addresses",
       Json::array({Json(5), Address(a), Json("ws://x"), Json{{"other", a}},
                    Json{{SessionTexts::AddressKey, 7}}, nullptr, Address(a + "2")}),
       {a, a + "2"}},
      {"an empty list", Json::array(), {}},
      {"a dictionary", Json{{"main", Json::array({a})}}, {}},
      {"a text", Json("ws://127.0.0.1/socket"), {}},
      {"no extra object", std::any(), {}},
      {"another kind of object", std::any(42), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from an empty list, so whatever is found afterwards came from this reply alone.
    sessionStore.clearSocketServerAddresses();
    NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(
        VCWebNotifications::SocketServerAddressesReceived, c.reply);
    EXPECT_EQ(sessionStore.SocketServerAddresses(), c.addresses);
    ASSERT_TRUE(MainSocket()) << "the socket is asked to open even with no address";
    EXPECT_EQ(MainSocket()->SocketURLs, c.addresses);
    // Gives the new socket, which may have no address at all, a few frames to act on its list
    // before the next reply replaces it.
    engine.RunFrames(3);
  }
  EXPECT_FALSE(log.Warnings().empty());

  // More addresses than the reconnect list may hold: the first ones are kept.
  Json many = Json::array();
  // Twelve addresses ending in 0 to 11 meet a limit of eight, so four of them are dropped.
  for (int i = 0; i < 12; ++i) many.push_back(Address(a + std::to_string(i)));
  PostReply(many);
  EXPECT_EQ(sessionStore.SocketServerAddresses().size(), 8u);
  EXPECT_EQ(sessionStore.SocketServerAddresses().front(), a + "0");

  // The request failed: the list is emptied.
  NSNotificationCenter::DefaultCenter().PostNotification(
      VCWebNotifications::SocketServerAddressesFailed);
  EXPECT_TRUE(sessionStore.SocketServerAddresses().empty());
}
