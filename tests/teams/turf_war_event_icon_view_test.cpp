// The turf-war event icons against a loopback picture server: the picture name by kind and by
// device memory, the address under the asset base, the loading indicator, a refused city name
// and a picture the server does not have.
#include "teams/turf_war/turf_war_event_icon_view.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/ui/ui_sprite.h"
#include "foundation/image_cache_manager.h"
#include "player/session_data_manager.h"
#include "teams/turf_war/turf_war_map_texts.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/device_flags_override.h"
#include "tests/support/frame_pacing.h"
#include "tests/support/http_server.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_images.h"

namespace {

using testsupport::HttpServer;

// Wires the icon by hand to a texture and a loading object. The server answers 404 for every path
// until a case releases it with Serve.
class TurfWarEventIconTest : public UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    testsupport::PaceFrames(*engine);
    folder = testsupport::UseTempDataFolder();
    SessionDataManager::SharedInstance().assetBaseURLString = server.Url("/assets/");
    server.SetScript([this](const HttpServer::Request& request) {
      // The script shares the served map with the test's own calls to Serve, so both sides take
      // the lock.
      std::lock_guard lock(mutex);
      HttpServer::Reply reply;
      if (served.count(request.target) == 0) {
        reply.status = 404;
      } else {
        const std::vector<uint8_t> png = testsupport::MakePng(8, 4);
        reply.body = std::string(png.begin(), png.end());
      }
      return reply;
    });
    GameObject* object = Child(root, "Icon");
    icon = object->AddComponent<TurfWarEventIconView>();
    auto* widget = Child(object, "Texture")->AddComponent<UITexture>();
    icon->texture = ObjectMap::HandleOf(widget);
    icon->loadingIndicator = Child(object, "Loading")->handle();
  }
  void TearDown() override {
    ImageCacheManager::Dispose();
    SessionDataManager::OnApplicationQuit();
  }
  // Takes the full request path, such as "/assets/turf_war_leg_7.png", and has to come before the
  // icon asks, or the request is answered with 404.
  void Serve(const std::string& target) {
    std::lock_guard lock(mutex);
    served[target] = true;
  }
  std::vector<std::string> Targets() const {
    std::vector<std::string> targets;
    for (const auto& request : server.requests()) targets.push_back(request.target);
    return targets;
  }
  // Takes the cache name without the asset path. A failed download also ends loading, so this
  // works for missing pictures too.
  void RunUntilAnswered(const std::string& name) {
    ASSERT_TRUE(engine->RunUntil(
        [&] {
          auto entry = ImageCacheManager::Instance().Entry(name);
          return entry && !entry->loading;
        },
        100'000));
    // Gives the icon time to act on the finished cache entry before the case looks at it.
    engine->RunFrames(2);
  }

  std::filesystem::path folder;
  HttpServer server;
  std::mutex mutex;
  std::map<std::string, bool> served;
  TurfWarEventIconView* icon = nullptr;
};

TEST_F(TurfWarEventIconTest, NamesByKindAndDeviceMemory) {
  testsupport::DeviceFlagsOverride flags;
  // The low-memory mark stands before the number in leg and city names but at the end of the
  // showdown name.
  const struct {
    bool lowMemory;
    std::string leg, city, showdown;
  } rows[] = {
      {false, "turf_war_leg_7.png", "turf_war_city_3.png", "turf_war_racer_showdown.png"},
      {true, "turf_war_leg_lowmem_7.png", "turf_war_city_lowmem_3.png", "turf_war_racer_showdown_lowmem.png"},
  };
  for (const auto& row : rows) {
    // Names follow the flag at the time of the call, so switching it between rows is enough.
    flags.SetLowMemory(row.lowMemory);
    EXPECT_EQ(TurfWarEventIconView::EventIconName(7), row.leg);
    EXPECT_EQ(TurfWarEventIconView::CityIconName(3), row.city);
    EXPECT_EQ(TurfWarEventIconView::RacerShowdownIconName(), row.showdown);
  }
}

TEST_F(TurfWarEventIconTest, AnIconIsAskedUnderTheAssetBaseAndItsIndicatorGoesWhenItArrives) {
  Serve("/assets/turf_war_leg_7.png");
  icon->SetTurfWarEventIcon(7);
  // Until the picture arrives the indicator is on and the texture is disabled; both flip after the
  // answer.
  EXPECT_TRUE(icon->loadingIndicator->activeSelf());
  EXPECT_FALSE(icon->texture->enabled());
  RunUntilAnswered("turf_war_leg_7.png");
  EXPECT_EQ(Targets(), std::vector<std::string>{"/assets/turf_war_leg_7.png"});
  EXPECT_FALSE(icon->loadingIndicator->activeSelf());
  EXPECT_TRUE(icon->texture->enabled());
  ASSERT_TRUE(icon->texture->mainTexture);
  // The served picture is 8 pixels wide, so this shows that the downloaded image reached the
  // widget.
  EXPECT_EQ(icon->texture->mainTexture->width(), 8);
}

TEST_F(TurfWarEventIconTest, AMissingPictureLeavesTheIndicatorAndARefusedNameAsksNothing) {
  // Never released with Serve, so the server answers 404 and the indicator stays on.
  icon->SetRacerShowdownIcon();
  RunUntilAnswered("turf_war_racer_showdown.png");
  EXPECT_TRUE(icon->loadingIndicator->activeSelf());
  const size_t asked = Targets().size();
  // Starts after the missing picture has been dealt with, so its messages are not among the
  // warnings counted below.
  testsupport::LogCapture log;
  // A slash, a colon or an empty name is refused before any request, with one warning each: four
  // names, four warnings.
  for (const std::string name : {"../secret.png", "a/b.png", "http:x.png", ""}) {
    icon->SetTurfWarCityIcon(name);
    engine->RunFrames(3);
  }
  EXPECT_EQ(Targets().size(), asked);
  EXPECT_EQ(log.Warnings().size(), 4u);
  // An accepted name gets a prefix and keeps its own extension: "harbor.png" is asked for as
  // "turf_war_city_named_harbor.png".
  Serve("/assets/turf_war_city_named_harbor.png");
  icon->SetTurfWarCityIcon(std::string("harbor.png"));
  RunUntilAnswered("turf_war_city_named_harbor.png");
  EXPECT_FALSE(icon->loadingIndicator->activeSelf());
}

}  // namespace
