// The start-up chain against the game-server double: from the server time to the last step,
// with the start bundles fetched from the double, and a log-in the double refuses once, which
// waits on the transport's alert.
#include <gtest/gtest.h>

#include "model/device_info.h"
#include "player/session_data_manager.h"
#include "staticdata/static_data_library_manager.h"
#include "ui/widgets/ui_event_button.h"
#include "tests/app/loading_double_fixture.h"
#include "tests/engine/ui/tap_widget.h"
#include "tests/support/socket_teardown.h"

namespace loadingtest {
namespace {

class LoadingChainDoubleTest : public LoadingDoubleTest {
 protected:
  LoadingChainDoubleTest() {
    for (const auto& name : AllSoundNames()) StoreSound(name);
  }
};

TEST_F(LoadingChainDoubleTest, AFirstStartRunsTheWholeChainAgainstTheDouble) {
  manager.StartAppLoad();
  ASSERT_TRUE(RunLong([&] { return Finished(); }));
  // The transport may resend a slow request: at least one each.
  EXPECT_GE(Count("server/time"), 1u);
  EXPECT_GE(Count("files/static/static_data.zip"), 1u);
  EXPECT_GE(Count("user/login"), 1u);
  for (const char* bundle : {"car_1", "car_4", "track_NoCity"}) EXPECT_EQ(Count(BundlePath(bundle)), 1u) << bundle;
  ASSERT_TRUE(RunLong([&] { return Count("socket/addresses") >= 1; }));
  EXPECT_TRUE(StaticDataLibraryManager::SharedInstance().CurrentStaticDataVersion().has_value());
  const auto user = UserDataManager::SharedInstance().SignedInUser();
  ASSERT_TRUE(user);
  EXPECT_FALSE(user->UserID.empty());
  EXPECT_EQ(SessionDataManager::SharedInstance().unityAssetBaseURLString,
            server->BaseUrl() + "files/bundles/4.6/iOS/");
  EXPECT_TRUE(Alerts().empty());
}

TEST_F(LoadingChainDoubleTest, ALogInErrorWaitsOnTheTransportAlertAndItsButtonCarriesTheChainOn) {
  devserver::ScriptedReply failing;
  failing.errorCode = 5;
  failing.once = true;
  server->Script("user/login", failing);
  manager.StartAppLoad();
  ASSERT_TRUE(RunLong([&] { return !network.alerts.empty(); }));
  engine.RunFrames(50);
  EXPECT_EQ(CurrentStep(), "User");
  network.Press(0);
  // The virtual clock can outrun the double's answers on a busy machine, so the transport may
  // time the retried log-in out and ask again: each such alert is answered the same way.
  size_t answered = network.alerts.size();
  ASSERT_TRUE(RunLong([&] {
    if (network.alerts.size() > answered) {
      answered = network.alerts.size();
      network.Press(0);
    }
    return Finished() || !Alerts().empty();
  }));
  if (!Finished()) {
    // The failure reached the step: its alert reloads, and the second chain runs clean.
    EXPECT_TRUE(testsupport::TapWidget(engine, Alerts().back()->CancelButton));
    ASSERT_TRUE(manager.IsReloading);
    NSNotificationCenter::DefaultCenter().PostNotification(LoadingTexts::StartAppLoadNotification);
    ASSERT_TRUE(RunLong([&] { return Finished(); }));
  }
  EXPECT_GE(Count("user/login"), 2u);
}

}  // namespace
}  // namespace loadingtest
