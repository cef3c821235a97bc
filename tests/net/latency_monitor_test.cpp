// The latency monitor's verdict, periods and tables on the virtual clock, and a monitored socket
// measuring its pings against the ws peer.
#include "foundation/notification_center.h"
#include "net/juv_network_socket_latency_monitor.h"
#include "tests/net/socket_fixture.h"

using namespace sockettest;
namespace C = JUVNetworkSocketConstants;

namespace {

// Counts the notifications posted, so a case can tell one post per change from a repeat of the
// same verdict.
struct ConditionCounter : NotificationObserver {
  int changes = 0;
  void Changed() { ++changes; }
};

class LatencyMonitorTest : public ::testing::Test {
 protected:
  LatencyMonitorTest() {
    UnityTimer::SharedInstance();
    services.realPings = false;
    // The verdict is the process's: an earlier case may have left it bad.
    NetworkConditionManager::SharedInstance().SetBadNetworkLatencyDetected(false);
    // Registered after the reset above, so a change caused by the reset itself is not counted and
    // the counter starts at 0.
    NSNotificationCenter::DefaultCenter().AddObserver<&ConditionCounter::Changed>(
        &counter, C::NetworkConditionChangedNotification);
  }
  static bool Bad() { return NetworkConditionManager::SharedInstance().BadNetworkLatencyDetected(); }

  // Members are destroyed in reverse order, so the installation is undone before the services and
  // the engine go.
  Engine engine;
  RecordingServices services;
  SlotInstallation<JUVNetworkSocketServices> installed =
      JUVNetworkSocketServices::InstallScoped(services);
  ConditionCounter counter;
  JUVNetworkSocketLatencyMonitor monitor{"RaceSocket"};
};

}  // namespace

TEST_F(LatencyMonitorTest, TheMedianDecidesOnceFiveRoundTripsAreHeld) {
  struct Case {
    std::vector<double> trips;
    double median;
    bool bad;
  };
  // Six values have two in the middle, so the third median is (0.3 + 3.0) / 2 = 1.65, still good,
  // while 2.0 is bad. The last row is unsorted on purpose: in order, its middle value is 2.5.
  const Case cases[] = {
      {{5, 5, 5, 5}, 5.0, false},  // fewer than five: no verdict
      {{0.1, 0.2, 2.0, 3.0, 4.0}, 2.0, true},
      {{0.1, 0.2, 0.3, 3.0, 4.0, 5.0}, 1.65, false},
      {{3.0, 0.1, 2.5, 0.2, 9.0}, 2.5, true},
  };
  for (const Case& c : cases) {
    // A new round must begin with no trips: the four 5s of the first row would otherwise make the
    // second median 4.0 instead of 2.0.
    monitor.Start();
    for (const double t : c.trips) monitor.AddRoundTrip(t);
    EXPECT_NEAR(monitor.GetMedian(), c.median, 1e-12);
    monitor.CheckLatency();
    EXPECT_EQ(Bad(), c.bad) << c.median;
    monitor.Stop();
  }
  EXPECT_EQ(JUVNetworkSocketLatencyMonitor(std::string()).GetMedian(), 0.0);
}

TEST_F(LatencyMonitorTest, ABadNetworkPingsAndChecksEveryThreeSecondsUntilItRecovers) {
  monitor.Start();
  engine.RunFor(6.95);
  EXPECT_EQ(services.pings, 0);
  engine.RunFor(0.1);
  EXPECT_EQ(services.pings, 1);  // 7 s
  for (int i = 0; i < 5; ++i) monitor.AddRoundTrip(2.5);
  engine.RunFor(3.0);  // the check at 10 s turns the verdict bad
  EXPECT_TRUE(Bad());
  EXPECT_EQ(counter.changes, 1);
  // Read after the verdict has changed, so the case does not depend on whether the change itself
  // sends a ping.
  const int pingsAtBad = services.pings;
  engine.RunFor(3.05);
  EXPECT_EQ(services.pings, pingsAtBad + 1);
  engine.RunFor(3.0);
  EXPECT_EQ(services.pings, pingsAtBad + 2);
  for (int i = 0; i < 10; ++i) monitor.AddRoundTrip(0.1);
  engine.RunFor(3.0);
  EXPECT_FALSE(Bad());
  EXPECT_EQ(counter.changes, 2) << "one notification per change";
  const int pingsAtGood = services.pings;  // the check at 19 s restarted the ping at 7 s
  // This stops at 25.9 s, short of the ping due at 19 + 7 = 26 s. A period still at three seconds
  // would have pinged at 22 s.
  engine.RunFor(6.8);
  EXPECT_EQ(services.pings, pingsAtGood);
  engine.RunFor(0.2);
  EXPECT_EQ(services.pings, pingsAtGood + 1);
}

TEST_F(LatencyMonitorTest, AnUnansweredPacketIsDroppedAtTheFirstCheckTenSecondsOnAndTheListKeepsTen) {
  monitor.Start();
  monitor.AddPacket(7);
  engine.RunFor(10.05);  // first check at 10 s
  EXPECT_EQ(monitor.SentPacketCount(), 0u);
  monitor.AddResponseTimeToPacketWithID(7);
  EXPECT_EQ(monitor.RoundTripCount(), 0u) << "a forgotten packet gives no round trip";
  monitor.AddPacket(8);
  engine.RunFor(1.5);
  monitor.AddResponseTimeToPacketWithID(8);
  EXPECT_EQ(monitor.RoundTripCount(), 1u);
  // With the measured trip of about 1.5 s this makes twelve, of which ten stay. None reaches 2.0,
  // so the verdict is good whichever two go.
  for (int i = 0; i < 11; ++i) monitor.AddRoundTrip(0.1 * i);
  monitor.CheckLatency();
  EXPECT_EQ(monitor.RoundTripCount(), 10u);
  EXPECT_FALSE(Bad());
  EXPECT_EQ(counter.changes, 0);
}

TEST_F(LatencyMonitorTest, NoPingWhileTheAppReloadsButChecksGoOn) {
  services.reloading = true;
  monitor.Start();
  // Trips are fed by hand because no ping goes out to measure one.
  for (int i = 0; i < 5; ++i) monitor.AddRoundTrip(3.0);
  engine.RunFor(10.1);
  EXPECT_EQ(services.pings, 0);
  EXPECT_TRUE(Bad());
}

TEST_F(SocketTest, AMonitoredSocketMeasuresItsPingsAndStopsTheMonitorOnRequest) {
  ASSERT_TRUE(peer->Command({{"op", "pong"}, {"on", true}}));
  auto socket = Open("RaceSocket", {}, {}, true);
  ASSERT_TRUE(Pump([&] { return socket->State() == JUVNetworkSocketState::Ready; }));
  ASSERT_NE(socket->LatencyMonitor(), nullptr);
  EXPECT_FALSE(socket->HasPingTimer()) << "the monitor pings instead";
  engine.RunFor(7.05);
  EXPECT_EQ(services.pings, 1);
  // The answer comes from the peer, not from the virtual clock, so the case pumps until it
  // arrives.
  ASSERT_TRUE(Pump([&] { return socket->LatencyMonitor()->RoundTripCount() == 1; }));
  EXPECT_EQ(socket->LatencyMonitor()->SentPacketCount(), 0u);
  manager().StopSocketLatencyMonitor("RaceSocket");
  EXPECT_EQ(socket->LatencyMonitor(), nullptr);
  EXPECT_FALSE(socket->MonitorLatency());
}
