// The picture upload's path as the client writes it: the graphic id encoded as one segment. The
// double reads it decoded, so any escape of the player's own id is that id, and an id that only
// decodes to another player's, or a malformed escape, is refused and stores nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/texture.h"
#include "foundation/security.h"
#include "tests/devserver/server_fixture.h"

namespace rawclient {
namespace {

TEST_F(DevServerTest, ThePictureUploadReadsItsGraphicIdDecoded) {
  const Session session = Login("device-picture");
  ASSERT_EQ(session.userId.rfind("u-", 0), 0u) << session.userId;
  const std::string number = session.userId.substr(2);
  const std::vector<uint8_t> png = Texture2D(4, 4).EncodeToPNG();
  const Json upload{{"userID", session.userId},
                    {"images", Json::array({Json{{"imageData", Security::Base64Encode(std::span(png))}}})}};
  const auto version = [&] {
    int64_t stored = 0;
    server_->WithState([&](devserver::StateStore& state) { stored = state.ImageVersion(session.userId, "avatar"); });
    return stored;
  };
  const struct {
    const char* what;
    std::string graphicId;  // as the path holds it
    int code;
    int64_t stored;  // the player's avatar version afterwards
  } cases[] = {
      {"plain", session.userId, 0, 1},
      {"the dash escaped", "u%2D" + number, 0, 2},
      {"every byte escaped, lower-case hex", "%75%2d" + number, 0, 3},
      {"an escaped space after it: another id", session.userId + "%20", 680, 3},
      {"an escaped slash: another id, still one segment", "u%2F" + number, 680, 3},
      {"a malformed escape", "u%2G" + number, 602, 3},
      {"a cut escape", session.userId + "%2", 602, 3},
  };
  int64_t asked = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const HttpResult reply =
        Post(port(), "image/upload/avatar/" + c.graphicId + "/" + std::to_string(++asked), upload, session.sessionKey);
    EXPECT_EQ(reply.ErrorCode(), c.code) << reply.body.substr(0, 200);
    EXPECT_EQ(version(), c.stored);
  }
}

}  // namespace
}  // namespace rawclient
