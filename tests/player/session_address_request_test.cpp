// The whole way from the socket address request to a logged-in main socket, against the
// game-server double: the signed request, the double's address list, the session store's
// addresses and the five connect-time requests the double receives.
#include "api/vc_web_requests.h"
#include "engine/settings.h"
#include "net/juv_network_constants.h"
#include "net/vc_system_settings.h"
#include "player/session_data_manager.h"
#include "tests/api/socket_catalogue_fixture.h"
#include "tests/net/net_test_support.h"
#include "tests/support/double_settings.h"

using namespace sockcat;

namespace {

class SessionAddressRequestTest : public SocketCatalogueTest {
 protected:
  void SetUp() override {
    SocketCatalogueTest::SetUp();
    // The double signs with the client's own settings.
    testsupport::ShareSigningSettings();
    ASSERT_TRUE(VCSystemSettings::SharedInstance().SetServerURL(server->BaseUrl()));
    services.userID = userId;
  }

  nettest::RecordingServices services;
  SlotInstallation<JUVNetworkServices> installedServices =
      JUVNetworkServices::InstallScoped(services);
  SessionDataManager sessionStore;
};

}  // namespace

TEST_F(SessionAddressRequestTest, TheAddressReplyOpensTheMainSocketThatLogsIn) {
  VCWebRequests::GetSocketServerAddresses();
  ASSERT_TRUE(Pump([&] { return !sessionStore.SocketServerAddresses().empty(); }));
  EXPECT_EQ(sessionStore.SocketServerAddresses(),
            std::vector<std::string>{"ws://127.0.0.1:" + std::to_string(server->port()) +
                                     "/socket?userID="});
  const auto socket = manager().GetSocket(std::string(JUVNetworkSocketConstants::MainSocketName));
  ASSERT_TRUE(socket);
  ASSERT_TRUE(Pump([&] { return socket->State() == JUVNetworkSocketState::Ready; }));
  ASSERT_TRUE(Pump([&] { return server->Frames().size() >= 5; }));
  std::vector<int> actions;
  for (const auto& frame : server->Frames()) actions.push_back(frame.action);
  EXPECT_EQ(actions, (std::vector<int>{1, 74, 17, 76, 13}));
  for (const auto& line : server->LogLines()) {
    EXPECT_EQ(line.find("refused"), std::string::npos) << line;
  }
}
