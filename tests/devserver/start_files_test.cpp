// The files the start-up chain fetches from the double: the packed bundles under the client's
// engine-asset address, the streamed sounds, the news splash images, a scripted fault on a file,
// and a log-in reply carrying scripted extras.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "devserver/protocol_texts.h"
#include "engine/audio_clip.h"
#include "tests/devserver/server_fixture.h"

namespace rawclient {
namespace {

using devserver::texts::paths::kStreamSoundNames;

std::string FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

TEST_F(DevServerTest, BundlesAreServedBelowTheEngineVersionAndPlatformFolders) {
  for (const std::string name : {"car_1", "car_4", "track_NoCity", "wheel_4002"}) {
    const HttpResult bundle = Send(port(), "GET", "files/bundles/4.6/iOS/" + name + "?v=1", "");
    ASSERT_EQ(bundle.status, 200) << name;
    EXPECT_EQ(bundle.body, FileBytes(std::string(VELOCARE_SAMPLE_BUNDLE_DIR) + "/" + name + ".bundle")) << name;
  }
  for (const std::string path : {"4.6/iOS/car_99", "4.6/../car_1", "../iOS/car_1", "a/b/c/car_1", "4.6/iOS/",
                                 "4.6/iOS/..%2Fcar_1"}) {
    EXPECT_EQ(Send(port(), "GET", "files/bundles/" + path, "").status, 404) << path;
  }
}

TEST_F(DevServerTest, EachStreamedSoundIsARealSoundFileAndOtherNamesAre404) {
  std::string first;
  for (const std::string_view name : kStreamSoundNames) {
    const HttpResult sound = Send(port(), "GET", "files/sounds/" + std::string(name) + ".ogg", "");
    ASSERT_EQ(sound.status, 200) << name;
    std::string reason;
    EXPECT_TRUE(AudioClip::FromFileBytes(std::string(name), sound.body, false, true, &reason)) << reason;
    if (first.empty()) first = sound.body;
  }
  EXPECT_FALSE(first.empty());
  for (const std::string path : {"win", "win.wav", "nothing.ogg", "../win.ogg", "x/win.ogg"}) {
    EXPECT_EQ(Send(port(), "GET", "files/sounds/" + path, "").status, 404) << path;
  }
}

TEST_F(DevServerTest, SplashImagesAreServedForPlainNamesOnly) {
  const HttpResult image = Send(port(), "GET", "files/news/splash_news_phone?v=2", "");
  ASSERT_EQ(image.status, 200);
  EXPECT_EQ(image.body.substr(1, 3), "PNG");
  for (const std::string path : {"", "..", "a/b", "../state.sqlite"}) {
    EXPECT_EQ(Send(port(), "GET", "files/news/" + path, "").status, 404) << path;
  }
}

TEST_F(DevServerTest, AScriptedFileFaultAndScriptedLogInExtras) {
  const std::string sound = "files/sounds/" + std::string(kStreamSoundNames[0]) + ".ogg";
  devserver::ScriptedReply missing;
  missing.httpStatus = 404;
  missing.once = true;
  server_->Script(sound, missing);
  EXPECT_EQ(Send(port(), "GET", sound, "").status, 404);
  EXPECT_EQ(Send(port(), "GET", sound, "").status, 200);
  devserver::ScriptedReply dropped;
  dropped.hangUp = true;
  dropped.once = true;
  server_->Script("files/static/static_data.zip", dropped);
  EXPECT_EQ(Send(port(), "GET", "files/static/static_data.zip", "").status, 0);

  devserver::ScriptedReply extras;
  extras.payloadPatch = Json{{"extraLoginInfo", {{"splashScreens", Json::array({{{"image", "x"}}})}}}};
  extras.once = true;
  server_->Script("user/login", extras);
  const Session session = Login("device-splash");
  EXPECT_EQ(session.payload["extraLoginInfo"]["splashScreens"][0]["image"], "x");
  EXPECT_EQ(session.payload["extraLoginInfo"]["sessionKey"], session.sessionKey) << "the rest is kept";
  EXPECT_FALSE(Login("device-splash").payload["extraLoginInfo"].contains("splashScreens"));
}

}  // namespace
}  // namespace rawclient
