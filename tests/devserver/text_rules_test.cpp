// The texts a player types, as the double takes them: a racer name, a team name and a chat line
// that the client's screens would not send (too long in characters, a control character, not
// UTF-8) are refused with the code a bad name has and store or relay nothing; what the screens
// do send passes, counted in characters, not bytes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/devserver/server_fixture.h"

namespace rawclient {
namespace {

std::string Times(int count, const std::string& piece) {
  std::string out;
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

// A text of the same kinds for each rule: ordinary, at and past the limit in characters, two-byte
// characters up to the limit, line breaks, an escape sequence, a NUL, a 10 KB text.
struct Case {
  const char* what;
  std::string text;
  int code;  // 0: taken
};

class TextRulesTest : public DevServerTest {
 protected:
  // A player who may create a team (its cost is 50000).
  Session Rich(const std::string& device) {
    const Session s = Login(device);
    server_->WithState([&](devserver::StateStore& state) { state.Charge(s.userId, 100000, 0); });
    return s;
  }
};

TEST_F(TextRulesTest, ARacerNameTheLicenceScreenWouldNotSendIsRefusedWith255AndNothingIsStored) {
  const Case cases[] = {
      {"three letters", "ACE", 0},
      {"blanks around it are trimmed", "  ACE  ", 0},
      {"two letters", "AB", 255},
      {"100 characters", Times(100, "A"), 0},
      {"101 characters", Times(101, "A"), 255},
      {"100 two-byte characters", Times(100, "\xC3\x89"), 0},
      {"a line break inside", "ACE\r\nDROP", 255},
      {"an escape sequence", "ACE\x1b[31m", 255},
      {"a NUL", std::string("AC\0E", 4), 255},
      {"a C1 control character", "ACE\xC2\x9B", 255},
      {"10 KB", Times(10 * 1024, "A"), 255},
      {"only blanks", "   ", 611},
  };
  int device = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Session s = Login("device-licence-" + std::to_string(++device));
    std::string name;
    server_->WithState([&](devserver::StateStore& state) { name = state.Player(s.userId)->username; });
    const HttpResult reply = As(s, "user/licence", Json{{"username", c.text}});
    EXPECT_EQ(reply.ErrorCode(), c.code) << reply.body.substr(0, 200);
    server_->WithState([&](devserver::StateStore& state) {
      const auto player = state.Player(s.userId);
      if (c.code == 0) {
        EXPECT_TRUE(state.Licence(s.userId));
        return;
      }
      EXPECT_FALSE(state.Licence(s.userId)) << "a refused name was stored";
      EXPECT_EQ(player->username, name) << "a refused name was stored";
      EXPECT_EQ(player->points, 100) << "a refused name earned the licence's gems";
    });
  }
}

// The name check and the creation answer alike: the check says free exactly when the creation
// would take the name.
TEST_F(TextRulesTest, ATeamNameIsCheckedByTheRuleTheCreationApplies) {
  {
    const Session leader = Rich("device-taken");
    ASSERT_EQ(As(leader, "team/create", Json{{"team", Json{{"teamName", "Taken Crew"}}}}).ErrorCode(), 0);
  }
  const Case cases[] = {
      {"a name", "Night Shift", 0},
      {"blanks around it are trimmed", "  Day Shift  ", 0},
      {"15 characters", Times(15, "A"), 0},
      {"16 characters", Times(16, "B"), 112},
      {"15 two-byte characters", Times(15, "\xC3\xA9"), 0},
      {"a line break inside", "Crew\nTwo", 112},
      {"an escape sequence", "Crew\x1b[2J", 112},
      {"a NUL", std::string("Cr\0ew", 5), 112},
      {"10 KB", Times(10 * 1024, "C"), 112},
      {"only blanks", "   ", 611},
      {"a taken name", "Taken Crew", 83},
      {"a taken name with blanks around it", " Taken Crew ", 83},
  };
  int device = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Session s = Rich("device-team-" + std::to_string(++device));
    const int64_t coins = Coins(s.userId);
    EXPECT_EQ(As(s, "team/check_name", Json{{"name", c.text}}).ErrorCode(), c.code);
    const HttpResult created = As(s, "team/create", Json{{"team", Json{{"teamName", c.text}}}});
    EXPECT_EQ(created.ErrorCode(), c.code) << created.body.substr(0, 200);
    server_->WithState([&](devserver::StateStore& state) {
      const bool inTeam = !state.Player(s.userId)->teamId.empty();
      EXPECT_EQ(inTeam, c.code == 0);
      if (c.code != 0) {
        EXPECT_EQ(state.Player(s.userId)->coins, coins) << "a refused team was paid";
      }
    });
  }
}

class ChatRulesTest : public DevServerTest {
 protected:
  struct Chatter {
    Session session;
    std::shared_ptr<WsClient> ws = std::make_shared<WsClient>();
  };
  Chatter MainLogin(const std::string& device) {
    Chatter c;
    c.session = Login(device);
    EXPECT_TRUE(c.ws->Connect(port(), "socket?userID=" + c.session.userId));
    const Shared shared = Shared::FromSettings();
    const std::string stamp = "1798761600000";
    const Json login{{"userID", c.session.userId}, {"flag", false}, {"username", "Mara"},
                     {"token", LoginToken(shared, stamp, c.session.userId, c.session.sessionKey)},
                     {"timeStamp", stamp}};
    c.ws->SendText(TextFrame(1, 1, Json::array({login}), c.session.sessionKey, true, c.session.userId));
    EXPECT_TRUE(c.ws->Read());  // the RPC's reply
    EXPECT_TRUE(c.ws->Read());  // the log-in's clock
    return c;
  }
  void Send(Chatter& from, int action, const Json& data) {
    from.ws->SendText(TextFrame(action, ++packet_, Json::array({data}), from.session.sessionKey, false, ""));
  }
  // Once the sender's ping is answered the double has handled what it sent before; what the
  // receiver gets before the answer to its own ping was relayed to it: the chat line, if any.
  std::optional<std::string> Relayed(Chatter& from, Chatter& to) {
    for (const auto& frame : PingAndRead(from)) ADD_FAILURE() << "the sender got " << frame.dump();
    std::optional<std::string> message;
    for (const Json& frame : PingAndRead(to)) message = frame["data"][0].value("message", std::string("?"));
    return message;
  }
  // The frames that reach the connection before the answer to its ping.
  std::vector<Json> PingAndRead(Chatter& c) {
    c.ws->SendText(TextFrame(0, ++packet_, Json::array({Json{{"timeStamp", "1798761600000"}}}),
                             c.session.sessionKey, false, ""));
    std::vector<Json> before;
    for (int i = 0; i < 5; ++i) {
      const auto got = c.ws->Read();
      if (!got) break;
      const Json frame = got->Frame();
      if (frame["a"] == 0) break;
      before.push_back(frame);
    }
    return before;
  }
  int packet_ = 10;
};

TEST_F(ChatRulesTest, AChatLineTheChatScreenWouldNotSendIsDroppedAndOneItSendsRelayed) {
  Chatter ann = MainLogin("device-ann");
  Chatter bo = MainLogin("device-bo");
  server_->WithState([&](devserver::StateStore& state) {
    const auto team = state.CreateTeam("Chatters", ann.session.userId);
    state.SetTeam(ann.session.userId, *team);
    state.SetTeam(bo.session.userId, *team);
  });
  const Case cases[] = {
      {"a line", "hello there", 0},
      {"200 characters", Times(200, "a"), 0},
      {"200 two-byte characters", Times(200, "\xC3\xA9"), 0},
      {"201 characters", Times(201, "a"), 1},
      {"no text", "", 1},
      {"a line break", "one\ntwo", 1},
      {"an escape sequence", "\x1b]0;owned\x07", 1},
      {"a NUL", std::string("a\0b", 3), 1},
      {"10 KB", Times(10 * 1024, "z"), 1},
  };
  for (const int action : {50, 72}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " in chat " + std::to_string(action));
      Json data{{"userID", ann.session.userId}, {"message", c.text}};
      if (action == 50) data["targetUserID"] = bo.session.userId;
      Send(ann, action, data);
      const auto relayed = Relayed(ann, bo);
      if (c.code == 0) {
        EXPECT_EQ(relayed, c.text);
      } else {
        EXPECT_FALSE(relayed) << "relayed " << relayed->size() << " bytes";
      }
    }
  }
  EXPECT_TRUE(Logged("chat 72 of " + ann.session.userId + " dropped: no text, a text over 200 characters"));
}

}  // namespace
}  // namespace rawclient
