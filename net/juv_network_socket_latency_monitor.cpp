/*
 * Measures how long a socket's packets take to be answered and turns the median into one
 * good-or-bad network verdict. AddPacket notes a send time, AddResponseTimeToPacketWithID turns it
 * into a round trip, and AddRoundTrip adds one measured elsewhere. A repeating check trims these
 * samples and compares their median with a limit. The verdict lives in a process-wide
 * NetworkConditionManager, so monitors share it, and it sets the periods of both timers. The
 * sample containers are guarded by mutex_; the timers are handled outside it.
 */
#include "net/juv_network_socket_latency_monitor.h"

#include <algorithm>

#include "foundation/game_timer.h"
#include "foundation/notification_center.h"
#include "net/juv_network_socket_constants.h"
#include "net/juv_network_socket_services.h"

NetworkConditionManager& NetworkConditionManager::SharedInstance() {
  static NetworkConditionManager instance;
  return instance;
}

// Posts the notification only on a change, after bad_ is stored, so an observer that reads the
// flag sees the new value.
void NetworkConditionManager::SetBadNetworkLatencyDetected(bool bad) {
  if (bad == bad_) return;
  bad_ = bad;
  NSNotificationCenter::DefaultCenter().PostNotification(
      JUVNetworkSocketConstants::NetworkConditionChangedNotification);
}

JUVNetworkSocketLatencyMonitor::JUVNetworkSocketLatencyMonitor(std::string socketName)
    : socketName_(std::move(socketName)) {}

double JUVNetworkSocketLatencyMonitor::Now() { return GameTimer::SharedInstance().GetTime(); }

void JUVNetworkSocketLatencyMonitor::Start() {
  NetworkConditionManager::SharedInstance().SetBadNetworkLatencyDetected(false);
  RestartCheckTimer();
  RestartPingTimer();
}

// Clears the samples as well, so a later Start does not judge the network by round trips from
// before the stop.
void JUVNetworkSocketLatencyMonitor::Stop() {
  checkTimer_.Delete();
  pingTimer_.Delete();
  std::lock_guard lock(mutex_);
  sentPackets_.clear();
  roundTrips_.clear();
}

void JUVNetworkSocketLatencyMonitor::RestartPingTimer() {
  const int period = NetworkConditionManager::SharedInstance().BadNetworkLatencyDetected()
                         ? BadPingPeriodMs
                         : GoodPingPeriodMs;
  pingTimer_ = UnityTimer::StartTimer([this] { PingTimeout(); }, period, period);
}

void JUVNetworkSocketLatencyMonitor::RestartCheckTimer() {
  const int period = NetworkConditionManager::SharedInstance().BadNetworkLatencyDetected()
                         ? BadCheckPeriodMs
                         : GoodCheckPeriodMs;
  checkTimer_ = UnityTimer::StartTimer([this] { CheckLatency(); }, period, period);
}

void JUVNetworkSocketLatencyMonitor::AddPacket(int32_t packetId) {
  // Each tracked send starts the ping period afresh, so a ping goes out only after a full period
  // without one.
  RestartPingTimer();
  const double now = Now();
  std::lock_guard lock(mutex_);
  sentPackets_.emplace(packetId, now);
}

void JUVNetworkSocketLatencyMonitor::AddResponseTimeToPacketWithID(int32_t packetId) {
  const double now = Now();
  std::lock_guard lock(mutex_);
  const auto it = sentPackets_.find(packetId);
  // An id that was never tracked, was already answered or was dropped as too old adds no sample.
  if (it == sentPackets_.end()) return;
  roundTrips_.push_back(now - it->second);
  sentPackets_.erase(it);
}

void JUVNetworkSocketLatencyMonitor::AddRoundTrip(double seconds) {
  std::lock_guard lock(mutex_);
  roundTrips_.push_back(seconds);
}

void JUVNetworkSocketLatencyMonitor::PingTimeout() {
  auto& services = JUVNetworkSocketServices::Get();
  if (services.IsReloading() || socketName_.empty()) return;
  services.PingSocket(socketName_);
}

void JUVNetworkSocketLatencyMonitor::CheckLatency() {
  double median = 0.0;
  size_t count = 0;
  {
    std::lock_guard lock(mutex_);
    if (roundTrips_.size() > RoundTripsHeld) {
      // New samples are appended, so erasing from the front keeps the latest RoundTripsHeld.
      roundTrips_.erase(roundTrips_.begin(),
                        roundTrips_.end() - static_cast<std::ptrdiff_t>(RoundTripsHeld));
    }
    count = roundTrips_.size();
    const double now = Now();
    std::erase_if(sentPackets_, [now](const auto& entry) {
      return now - entry.second >= UnansweredDropSeconds;
    });
  }
  // With too few samples the previous verdict stands. The lock is already released here because
  // GetMedian takes mutex_ itself.
  if (count < RoundTripsNeeded) return;
  median = GetMedian();
  const bool bad = median >= BadMedianSeconds;
  auto& condition = NetworkConditionManager::SharedInstance();
  if (bad == condition.BadNetworkLatencyDetected()) return;
  condition.SetBadNetworkLatencyDetected(bad);
  // Both timers were started with the old verdict's periods and must be restarted to take up the
  // new ones.
  RestartCheckTimer();
  RestartPingTimer();
}

double JUVNetworkSocketLatencyMonitor::GetMedian() const {
  std::vector<double> sorted;
  {
    std::lock_guard lock(mutex_);
    sorted = roundTrips_;
  }
  if (sorted.empty()) return 0.0;
  std::stable_sort(sorted.begin(), sorted.end());
  const size_t n = sorted.size();
  if (n % 2 == 1) return sorted[n / 2];
  // For an even count, the mean of the middle two: 0.1, 0.2, 0.4, 0.9 gives (0.2 + 0.4) / 2 = 0.3.
  return (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
}

size_t JUVNetworkSocketLatencyMonitor::RoundTripCount() const {
  std::lock_guard lock(mutex_);
  return roundTrips_.size();
}

size_t JUVNetworkSocketLatencyMonitor::SentPacketCount() const {
  std::lock_guard lock(mutex_);
  return sentPackets_.size();
}
