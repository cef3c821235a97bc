// JUVNetworkSocket: one named WebSocket connection to the socket server, with its address list
// and reconnect policy, keep-alive ping, connect-time request queue, table of RPCs waiting for a
// reply, and the sends parked while it is not ready. It reads text frames (one JSON object) and
// binary frames (one SocketMessageHeader) and hands every decoded message to its owner.
//
// Threads: the WebSocket events and the frame decoders run on the network thread; they touch
// only the atomic State and IsClosed, the locked RPC table, the latency monitor (itself locked)
// and the locked hand-over list, whose blocks JUVNetworkSocketUnity runs on the main thread.
// Every other operation is main-thread only.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/game_object.h"
#include "foundation/juv_log.h"
#include "foundation/unity_timer.h"
#include "net/juv_network_request_queue.h"
#include "net/juv_web_socket.h"
#include "net/socket_server_action.h"
#include "records/socket_messages.h"

class JUVNetworkSocket;
class JUVNetworkSocketLatencyMonitor;

enum class JUVNetworkSocketState : int32_t {
  None = 0,
  Opening = 1,
  Reconnecting = 2,
  Error = 3,
  FirstRetry = 4,
  WaitingForDelayedReconnect = 5,
  PerformingDelayedReconnect = 6,
  GaveUp = 7,
  UserRetry = 8,
  Open = 9,
  Ready = 10,
  ClosedByClient = 11,
  ClosedByPeer = 12,
};

// An RPC waiting for its reply.
class IJUVNetworkSocketRPC {
 public:
  virtual ~IJUVNetworkSocketRPC() = default;
  // The action code the reply's details must carry.
  virtual SocketServerAction SocketServerRPCAction() const = 0;
  virtual void SetSocketServerRPCAction(SocketServerAction action) = 0;
  // data: a JSON array.
  virtual void RequestRPCDidCompleteWithSuccess(const nlohmann::ordered_json& data) = 0;
  // details: the reply's details object, or none.
  virtual void RequestRPCDidCompleteWithFailure(
      int32_t code, const std::optional<nlohmann::ordered_json>& details) = 0;
};

class IJUVNetworkSocketReconnectingNotificationDelegate {
 public:
  virtual ~IJUVNetworkSocketReconnectingNotificationDelegate() = default;
  virtual void SocketReconnecting() = 0;
  virtual void SocketConnected() = 0;
};

// Receives the decoded messages, on the main thread.
class IJUVNetworkSocketCommandReceiver {
 public:
  virtual ~IJUVNetworkSocketCommandReceiver() = default;
  // data: a JSON array (a frame's object or missing data arrives as a one-element array).
  virtual void ReceiveSocketCommand(JUVNetworkSocket& socket, SocketServerAction action,
                                    const nlohmann::ordered_json& data, int32_t packetId,
                                    const std::string& frameText) = 0;
  virtual void ReceiveSocketCommand(JUVNetworkSocket& socket, SocketServerAction action,
                                    int32_t packetId,
                                    const SocketMessages::SocketMessageHeader& header) = 0;
};

using JUVNetworkSocketRetryBlock = std::function<void()>;
using JUVNetworkSocketUnityBlock = std::function<void()>;
using JUVNetworkSocketConnectHandler = std::function<void(bool wasReconnect, JUVNetworkSocket&)>;

// The meeting point of the network thread and the main thread: the blocks handed over and the
// reconnect flags. Thread-safe.
class JUVNetworkSocketHandOver {
 public:
  void Add(JUVNetworkSocketUnityBlock block);
  std::vector<JUVNetworkSocketUnityBlock> Take();
  // Empties the list; later blocks are dropped.
  void Detach();
  bool HasBlocks() const { return hasBlocks_.load(std::memory_order_acquire); }

  std::atomic<bool> reconnectNow{false};
  std::atomic<bool> delayedReconnectScheduled{false};
  std::atomic<bool> delayedReconnectDue{false};

 private:
  mutable std::mutex mutex_;
  std::vector<JUVNetworkSocketUnityBlock> blocks_;
  std::atomic<bool> hasBlocks_{false};
  bool detached_ = false;
};

// The socket's scene component: runs the handed-over blocks and carries out reconnects in its
// frame update. Main thread, except RequestReconnect(0), which any thread may call.
class JUVNetworkSocketUnity : public Component {
 public:
  void Update() override;
  // 0: reconnect on the next frame; otherwise after that many seconds. Ignored while a
  // reconnect is already asked for.
  void RequestReconnect(int seconds);
  void NotifyReconnecting();

  std::shared_ptr<JUVNetworkSocketHandOver> handOver;
  std::weak_ptr<JUVNetworkSocket> socket;
  std::shared_ptr<IJUVNetworkSocketReconnectingNotificationDelegate> reconnectingDelegate;

 private:
  UnityTimerToken delayTimer_;
};

class JUVNetworkSocket : public IJUVWebSocketDelegate,
                         public IJUVNetworkRequestQueueDelegate,
                         public std::enable_shared_from_this<JUVNetworkSocket> {
 public:
  // Made only through Create: the socket must be shared before its objects point back at it.
  static std::shared_ptr<JUVNetworkSocket> Create(
      std::string name, bool monitorLatency,
      std::shared_ptr<IJUVNetworkSocketReconnectingNotificationDelegate> reconnectingDelegate);
  ~JUVNetworkSocket() override;

  // --- Main-thread operations ----------------------------------------------------------------
  void OpenSocket(SocketServerAction action);
  bool Send(const std::string& text, bool beforeReady, bool trackLatency, int32_t packetId,
            JUVNetworkSocketRetryBlock retry);
  bool Send(const std::vector<uint8_t>& bytes, bool beforeReady, bool trackLatency,
            int32_t packetId, JUVNetworkSocketRetryBlock retry);
  void CloseSocket();
  void ReconnectSocket();
  void ReconnectWithDelay(const std::optional<std::string>& url, int delaySeconds);
  void PerformDelayedReconnect();
  bool IsWaitingToPerformDelayedReconnect() const {
    return State() == JUVNetworkSocketState::WaitingForDelayedReconnect;
  }
  // A second registration of the same id logs an error and keeps the first.
  void RegisterRPCHandler(int32_t packetId, std::shared_ptr<IJUVNetworkSocketRPC> rpc);
  void UnregisterRPCHandler(int32_t packetId);
  size_t RPCHandlerCount() const;
  // Switches latency monitoring off (stopping a running monitor) or on for the next open.
  void SetMonitorLatency(bool monitor);
  bool MonitorLatency() const { return monitorLatency_.load(std::memory_order_acquire); }

  // --- IJUVNetworkRequestQueueDelegate: the connect-time requests are done ----------------------
  void QueueDidFinishProcessingAllRequests() override;

  // --- IJUVWebSocketDelegate (network thread) ---------------------------------------------------
  void WebSocketDidOpen(JUVWebSocket& webSocket) override;
  void WebSocketDidReceiveMessage(JUVWebSocket& webSocket,
                                  const JUVWebSocketMessage& message) override;
  void WebSocketDidFailWithError(JUVWebSocket& webSocket, const std::string& error) override;
  void WebSocketDidCloseWithCodeReasonWasClean(JUVWebSocket& webSocket, int code,
                                               const std::string& reason,
                                               bool wasClean) override;
  // The frame readers (network thread; public for the benchmarks).
  void DecodeJSONMessage(const std::string& text);
  void DecodeProtoMessage(const std::string& bytes);

  // --- State -----------------------------------------------------------------------------------
  JUVNetworkSocketState State() const { return state_.load(std::memory_order_acquire); }
  bool IsClosed() const { return isClosed_.load(std::memory_order_acquire); }
  std::optional<std::string> RequestedSocketURL() const;
  int ReconnectAttempts() const { return reconnectAttempts_.load(); }
  JUVNetworkRequestQueue* RequestQueue() const;
  JUVNetworkSocketUnity* UnityComponent() const;
  JUVNetworkSocketLatencyMonitor* LatencyMonitor() const { return latencyMonitor_.get(); }
  bool HasPingTimer() const { return pingTimer_ && !pingTimer_->IsDeleted(); }
  size_t PendingSendCount() const { return pendingSends_.size(); }
  const std::shared_ptr<JUVNetworkSocketHandOver>& HandOver() const { return handOver_; }

  const std::string Name;
  std::optional<std::string> UserID;
  std::vector<std::string> SocketURLs;
  IJUVNetworkSocketCommandReceiver* Owner = nullptr;
  JUVNetworkSocketConnectHandler ConnectHandler;
  const std::shared_ptr<IJUVNetworkSocketReconnectingNotificationDelegate> ReconnectingDelegate;
  const int MaximumAttempts;
  const int AttemptIntervalSeconds;

  // The restart alert for the whole socket side (code -12): handed over once, however many
  // sockets ask for it before it runs.
  static void RestartAfterError(JUVNetworkSocketHandOver& handOver);
  static void ShowRestartAlertAndStopNetwork();

 private:
  struct ConstructionKey {
    explicit ConstructionKey() = default;
  };

 public:
  JUVNetworkSocket(ConstructionKey, std::string name, bool monitorLatency,
                   std::shared_ptr<IJUVNetworkSocketReconnectingNotificationDelegate> delegate);

 private:
  void SetState(JUVNetworkSocketState state) { state_.store(state, std::memory_order_release); }
  void MakeSceneObjects();
  void MakeRequestQueue();
  void DropRequestQueue();
  void Connect();
  void DropWebSocket();
  void RestartPingTimer();
  void ParkSend(JUVNetworkSocketRetryBlock retry, bool beforeReady);
  void RequestReconnect(int seconds);
  // An RPC's frame went out on the current connection.
  void NoteRPCSent(int32_t packetId);
  // The current connection is given up: the RPCs sent on it wait for a reply that cannot come.
  void SetAsideSentRPCs();
  // Fails each RPC set aside that still waits, once, with -13, and forgets them.
  void FailDroppedRPCs();
  // Fails each of `rpcs` with -13; a failure handler that throws is logged with `context`.
  static void FailRPCs(const std::vector<std::shared_ptr<IJUVNetworkSocketRPC>>& rpcs,
                       const char* context);
  void ShowSocketConnectionGiveUpMessage();
  void AddRoundTrip(int32_t packetId);
  bool IsCurrent(const JUVWebSocket& webSocket) const {
    return &webSocket == currentWebSocket_.load(std::memory_order_acquire);
  }
  // Network thread: crash-report values, the error logged, then the restart alert.
  void LogError(const CaughtException& error, const std::optional<std::string>& text);
  void HandOverLog(std::string text, bool error);
  std::string SignedInUserIdForFrames() const;
  void HandOverDispatch(SocketServerAction action, nlohmann::ordered_json data, int32_t packetId,
                        std::string frameText);

  std::atomic<JUVNetworkSocketState> state_{JUVNetworkSocketState::None};
  std::atomic<bool> isClosed_{false};
  std::atomic<bool> monitorLatency_;
  std::atomic<int> reconnectAttempts_{0};

  mutable std::mutex urlMutex_;
  std::optional<std::string> requestedSocketURL_;
  // The signed-in player's id as the network thread compares it, taken on each connect.
  std::string signedInUserId_;

  mutable std::mutex rpcMutex_;
  std::map<int32_t, std::shared_ptr<IJUVNetworkSocketRPC>> rpcHandlers_;
  // The packet ids of the table that went out on the current connection (under rpcMutex_).
  std::set<int32_t> sentRPCIds_;
  // The RPCs sent on a connection that was lost: their replies cannot come. They fail once with
  // -13 when the next connection is ready (main thread).
  std::vector<std::shared_ptr<IJUVNetworkSocketRPC>> droppedRPCs_;

  mutable std::mutex monitorMutex_;
  std::shared_ptr<JUVNetworkSocketLatencyMonitor> latencyMonitor_;

  std::shared_ptr<JUVWebSocket> webSocket_;
  std::atomic<JUVWebSocket*> currentWebSocket_{nullptr};
  const std::shared_ptr<JUVNetworkSocketHandOver> handOver_;
  Handle<GameObject> queueObject_;
  Handle<GameObject> unityObject_;
  UnityTimerToken pingTimer_;
  std::vector<JUVNetworkSocketRetryBlock> pendingSends_;
  int urlIndex_ = -1;
  bool restartFlag_ = true;
  const JUVWebSocket::Options webSocketOptions_;
};
