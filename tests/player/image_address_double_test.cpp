// Picture addresses built from ids that come from outside (a racer's id, a team's id, a car's
// name) hold the id encoded, one segment per folder chunk, and reach the game-server double
// whole: the request line stays one line, the double answers, and the path it read is the one
// built. Ids with a space, "%", "/", UTF-8, CR/LF and a dot step.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/web_request.h"
#include "model/ss_user.h"
#include "player/session_data_manager.h"
#include "tests/player/player_double_fixture.h"
#include "ui/display/user_image_helper.h"

namespace {

using Type = TorvikConstants::UserImageType;
using Index = TorvikConstants::UserImageIndex;

class ImageAddressDoubleTest : public playertest::PlayerDoubleTest {
 protected:
  ImageAddressDoubleTest() {
    SessionDataManager& session = SessionDataManager::SharedInstance();
    session.userAssetBaseURLString = server->BaseUrl() + "files/users/";
    session.assetBaseURLString = server->BaseUrl() + "files/";
  }

  // Sends a GET for the address; whether the double recorded a request of the path (none when
  // it closed the connection, or the client refused to send), and the reply's status.
  bool TheDoubleRead(const std::string& address, const std::string& path, int& status) {
    const size_t before = server->Requests().size();
    const std::shared_ptr<WebRequest> request = WebRequest::Get(address);
    EXPECT_TRUE(Pump([&] { return request->isDone(); }));
    status = request->statusCode();
    const auto requests = server->Requests();
    for (size_t i = before; i < requests.size(); ++i) {
      if (requests[i].method == "GET" && requests[i].path == path) return true;
    }
    return false;
  }
};

TEST_F(ImageAddressDoubleTest, IdsFromOutsideAreEncodedPerSegmentAndReachTheDoubleWhole) {
  const struct {
    const char* what;
    std::string id;
    std::string chunks;   // the id's folder chunks as the address holds them
    std::string segment;  // the id as one whole segment
  } cases[] = {
      {"space", "a b", "a%20/b/", "a%20b"},
      {"percent", "100%", "10/0%25/", "100%25"},
      {"slash", "a/b", "a%2F/b/", "a%2Fb"},
      {"UTF-8", "\xC3\xA9\xE6\x9D\x8E", "%C3%A9/%E6%9D/%8E/", "%C3%A9%E6%9D%8E"},
      {"CR LF", "x\r\ny", "x%0D/%0Ay/", "x%0D%0Ay"},
      {"dot step", "..", "%2E%2E/", "%2E%2E"},
      {"unreserved, a lone dot chunk encoded", "u1-x_~.", "u1/-x/_~/%2E/", "u1-x_~."},
  };
  const std::string users = server->BaseUrl() + "files/users/";
  const std::string assets = server->BaseUrl() + "files/images/";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string avatar =
        UserImageHelper::URLForUser(c.id, Type::UserAvatar, c.id, 3, Index::Image2).value_or("");
    const std::string team = UserImageHelper::URLForTeam(c.id, 4);
    const std::string car =
        UserImageHelper::URLForUser(c.id, Type::StockCarByName, "", 0, Index::Image2).value_or("");
    const std::string racer = SSUser::GetAvatarURL(c.id, 5);
    const std::string graphic = c.segment == "%2E%2E" ? ".." : c.segment;
    EXPECT_EQ(avatar, users + "users/" + c.chunks + "avatar" + graphic + "_2.png?v=3");
    EXPECT_EQ(team, users + "teams/" + c.chunks + "team" + graphic + ".png?v=4");
    EXPECT_EQ(car, assets + "car/" + c.segment);
    EXPECT_EQ(racer, users + "avatars/" + c.segment + "?v=5");
    for (const std::string& address : {avatar, team, car, racer}) {
      SCOPED_TRACE(address);
      int status = 0;
      const std::string expected =
          address.substr(server->BaseUrl().size(), address.find('?') - server->BaseUrl().size());
      EXPECT_TRUE(TheDoubleRead(address, expected, status)) << expected;
      // The double has no such picture: it answers, rather than closing on a broken request line.
      EXPECT_EQ(status, 404);
    }
  }
  for (const std::string& line : server->LogLines()) {
    EXPECT_EQ(line.find("closed a connection"), std::string::npos) << line;
  }
}

}  // namespace
