// JUVNetworkSocketLatencyMonitor: pings a socket, measures the round trip of every tracked
// message by its packet id on the server clock, and judges the network bad while the median of
// the latest round trips is 2 s or more. NetworkConditionManager holds the process-wide verdict
// and posts NetworkConditionChangedNotification on each change. The monitor's tables are locked
// for every access: AddResponseTimeToPacketWithID runs on the network thread, the rest on the
// main thread.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/unity_timer.h"

class NetworkConditionManager {
 public:
  static NetworkConditionManager& SharedInstance();
  bool BadNetworkLatencyDetected() const { return bad_; }
  // Posts NetworkConditionChangedNotification when the value changes.
  void SetBadNetworkLatencyDetected(bool bad);

 private:
  bool bad_ = false;
};

class JUVNetworkSocketLatencyMonitor {
 public:
  static constexpr int GoodPingPeriodMs = 7000;
  static constexpr int BadPingPeriodMs = 3000;
  static constexpr int GoodCheckPeriodMs = 10000;
  static constexpr int BadCheckPeriodMs = 3000;
  static constexpr size_t RoundTripsHeld = 10;
  static constexpr size_t RoundTripsNeeded = 5;
  static constexpr double BadMedianSeconds = 2.0;
  static constexpr double UnansweredDropSeconds = 10.0;

  // The socket is named, not held: the ping goes out through the socket services by name.
  explicit JUVNetworkSocketLatencyMonitor(std::string socketName);

  void Start();
  void Stop();
  void AddPacket(int32_t packetId);
  // Network thread.
  void AddResponseTimeToPacketWithID(int32_t packetId);
  void CheckLatency();
  void PingTimeout();
  double GetMedian() const;

  size_t RoundTripCount() const;
  size_t SentPacketCount() const;
  // Tests: a round trip as if measured.
  void AddRoundTrip(double seconds);
  bool HasTimers() const { return checkTimer_ && pingTimer_; }

 private:
  void RestartPingTimer();
  void RestartCheckTimer();
  static double Now();

  const std::string socketName_;
  mutable std::mutex mutex_;
  std::map<int32_t, double> sentPackets_;
  std::vector<double> roundTrips_;
  UnityTimerToken checkTimer_;
  UnityTimerToken pingTimer_;
};
