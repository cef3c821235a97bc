/*
 * Runs one named WebSocket connection, with its sends, its RPC replies and its reconnects.
 * Network-thread events are decoded there and passed as blocks through the hand-over to a scene
 * component, which runs them on the main thread and then acts on the reconnect flags. After an
 * open, the request queue carries the connect-time requests; when it runs dry the socket becomes
 * Ready and the parked sends go out. A drop leads through the address list, then delays, then a
 * give-up alert. State decides which of these steps may run, so it is set before the step that
 * depends on it.
 */
#include "net/juv_network_socket.h"

#include <algorithm>
#include <limits>

#include "engine/bounded_json.h"
#include "engine/localization.h"
#include "engine/main_thread_wake.h"
#include "engine/reachability.h"
#include "engine/settings.h"
#include "foundation/error_message_manager.h"
#include "foundation/error_platform.h"
#include "foundation/notification_center.h"
#include "foundation/string_x.h"
#include "net/juv_network_process_manager.h"
#include "net/juv_network_socket_constants.h"
#include "net/juv_network_socket_latency_monitor.h"
#include "net/juv_network_socket_manager.h"
#include "net/juv_network_socket_services.h"
#include "records/record_codec.h"
#include "staticdata/static_data_manager.h"

namespace C = JUVNetworkSocketConstants;
using Json = nlohmann::ordered_json;

namespace {

// Refuses a value that doesn't fit instead of cutting it down: 2147483648 gives none, and so do
// 1.5 and the string "5". Unsigned values are tested in their own branch because one above the
// int64 range would turn negative if read as int64.
std::optional<int32_t> Int32Of(const Json& value) {
  if (value.is_number_integer()) {
    if (value.is_number_unsigned()) {
      const auto v = value.get<uint64_t>();
      if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
      return static_cast<int32_t>(v);
    }
    const auto v = value.get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
      return std::nullopt;
    }
    return static_cast<int32_t>(v);
  }
  return std::nullopt;
}

// A frame's data as the handlers take it: absent or null as [null], an array as it is, anything
// else as a one-element array.
Json AsDataArray(const Json* data) {
  if (!data || data->is_null()) return Json::array({nullptr});
  if (data->is_array()) return *data;
  return Json::array({*data});
}

// Thrown by the reader for a frame that does not decode.
struct FrameError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Copies the text out of the exception, since the result is logged in a later block, when the
// exception itself is gone.
CaughtException CaughtFrom(const std::exception& error, const char* typeName) {
  CaughtException caught;
  caught.typeName = typeName;
  caught.message = error.what();
  return caught;
}

// Shared by all sockets, so that a burst of bad frames leads to one restart alert.
// RestartAfterError raises it; showing the alert or losing its block lowers it.
std::atomic<bool> g_restartPending{false};

// Ends the pending restart when the block that would show its alert goes without running (its
// socket closed first), so that a later error restarts the network again.
struct RestartPendingClaim {
  RestartPendingClaim() = default;
  // A copy would lower the flag when it is destroyed, so the block shares a single claim through a
  // shared_ptr.
  RestartPendingClaim(const RestartPendingClaim&) = delete;
  RestartPendingClaim& operator=(const RestartPendingClaim&) = delete;
  ~RestartPendingClaim() {
    if (!shown) g_restartPending.store(false);
  }
  bool shown = false;
};

}  // namespace

// --- JUVNetworkSocketHandOver -----------------------------------------------------------------

void JUVNetworkSocketHandOver::Add(JUVNetworkSocketUnityBlock block) {
  {
    std::lock_guard lock(mutex_);
    // After Detach a block is dropped without running, so work that must happen on closing can't
    // be put in one.
    if (detached_) return;
    blocks_.push_back(std::move(block));
    // Set under the lock together with the list, yet readable without it, which lets Update skip
    // the mutex on frames with nothing to do.
    hasBlocks_.store(true, std::memory_order_release);
  }
  // A frame waiting for this socket's reply goes on at once.
  MainThreadWake::Signal();
}

std::vector<JUVNetworkSocketUnityBlock> JUVNetworkSocketHandOver::Take() {
  std::lock_guard lock(mutex_);
  hasBlocks_.store(false, std::memory_order_release);
  // Leaves an empty list behind. Blocks added while the taken ones run wait for the next Take, so
  // a block that adds another can't keep one frame going for ever.
  return std::exchange(blocks_, {});
}

void JUVNetworkSocketHandOver::Detach() {
  std::lock_guard lock(mutex_);
  detached_ = true;
  // Destroying the blocks also destroys a RestartPendingClaim held by one of them, which lets
  // another socket ask for the restart.
  blocks_.clear();
  hasBlocks_.store(false, std::memory_order_release);
}

// --- JUVNetworkSocketUnity --------------------------------------------------------------------

void JUVNetworkSocketUnity::Update() {
  if (!handOver) return;
  if (handOver->HasBlocks()) {
    for (auto& block : handOver->Take()) {
      // Caught block by block, so that one failing callback doesn't lose the blocks taken along
      // with it.
      try {
        block();
      } catch (const std::exception& error) {
        JUVLog::Exception(error, "JUVNetworkSocketUnity: a handed-over block failed");
      } catch (...) {
        JUVLog::Error("JUVNetworkSocketUnity: a handed-over block failed");
      }
      if (!handOver) return;  // the block closed the socket
    }
  }
  // The flag is lowered before the call because ReconnectSocket may raise it again, as it does for
  // the first retry; that request is then served on the next frame.
  if (handOver->reconnectNow.exchange(false)) {
    if (const auto live = socket.lock()) live->ReconnectSocket();
    NotifyReconnecting();
  }
  if (handOver && handOver->delayedReconnectDue.load()) {
    // The flags are lowered before the reconnect runs, since RequestReconnect ignores a new
    // request while one of the first two is up, and the attempt may need to schedule the next
    // delay. An immediate request still waiting is absorbed by this one.
    handOver->reconnectNow.store(false);
    handOver->delayedReconnectScheduled.store(false);
    handOver->delayedReconnectDue.store(false);
    if (const auto live = socket.lock()) live->PerformDelayedReconnect();
    NotifyReconnecting();
  }
}

void JUVNetworkSocketUnity::RequestReconnect(int seconds) {
  if (!handOver) return;
  // The request made first wins: with a 10-second delay running, a call with 0 is ignored and the
  // delay runs its course.
  if (handOver->reconnectNow.load() || handOver->delayedReconnectScheduled.load()) return;
  if (seconds <= 0) {
    handOver->reconnectNow.store(true);
    return;
  }
  handOver->delayedReconnectScheduled.store(true);
  // The timer holds the hand-over weakly, so one that fires after the socket has gone does
  // nothing. It just raises a flag, and the next Update does the reconnecting.
  std::weak_ptr<JUVNetworkSocketHandOver> weak = handOver;
  delayTimer_ = UnityTimer::StartTimer(
      [weak] {
        if (const auto live = weak.lock()) live->delayedReconnectDue.store(true);
      },
      static_cast<int>(std::min<int64_t>(int64_t{seconds} * 1000, 24 * 3600 * 1000)));
}

void JUVNetworkSocketUnity::NotifyReconnecting() {
  if (reconnectingDelegate) reconnectingDelegate->SocketReconnecting();
}

// --- JUVNetworkSocket: creation -----------------------------------------------------------------

std::shared_ptr<JUVNetworkSocket> JUVNetworkSocket::Create(
    std::string name, bool monitorLatency,
    std::shared_ptr<IJUVNetworkSocketReconnectingNotificationDelegate> reconnectingDelegate) {
  auto socket = std::make_shared<JUVNetworkSocket>(ConstructionKey{}, std::move(name),
                                                   monitorLatency, std::move(reconnectingDelegate));
  // Kept out of the constructor because weak_from_this is empty until a shared_ptr owns the
  // socket, and the scene component is given that weak pointer.
  socket->MakeSceneObjects();
  return socket;
}

JUVNetworkSocket::JUVNetworkSocket(
    ConstructionKey, std::string name, bool monitorLatency,
    std::shared_ptr<IJUVNetworkSocketReconnectingNotificationDelegate> delegate)
    : Name(std::move(name)),
      ReconnectingDelegate(std::move(delegate)),
      MaximumAttempts(StaticDataManager::SharedInstance().GameSettings().ReconnectMaxAttempts),
      AttemptIntervalSeconds(
          StaticDataManager::SharedInstance().GameSettings().ReconnectAttemptInterval),
      monitorLatency_(monitorLatency),
      handOver_(std::make_shared<JUVNetworkSocketHandOver>()),
      webSocketOptions_(JUVWebSocket::OptionsFromSettings()) {}

JUVNetworkSocket::~JUVNetworkSocket() {
  if (webSocket_) {
    // Detached before the close, so that closing can't call back into a socket that is being
    // destroyed.
    webSocket_->DetachDelegate();
    webSocket_->Close();
  }
  // The queue belongs to a scene object and may outlive this socket, while its delegate is a raw
  // pointer.
  if (auto* queue = RequestQueue()) queue->Delegate = nullptr;
}

void JUVNetworkSocket::MakeSceneObjects() {
  MakeRequestQueue();
  GameObject* object = GameObject::Create(std::string(C::UnityObjectPrefix) + Name);
  if (!object) return;
  GameObject::DontDestroyOnLoad(object);
  auto* unity = object->AddComponent<JUVNetworkSocketUnity>();
  unity->handOver = handOver_;
  // Held weakly, unlike the hand-over, so the scene object doesn't keep the socket alive.
  unity->socket = weak_from_this();
  unity->reconnectingDelegate = ReconnectingDelegate;
  unityObject_ = object->handle();
}

void JUVNetworkSocket::MakeRequestQueue() {
  GameObject* object = GameObject::Create(std::string(C::QueueObjectPrefix) + Name);
  if (!object) return;
  auto* queue = object->AddComponent<JUVNetworkRequestQueue>();
  queue->MaxConcurrentOperationCount = 1;
  queue->Delegate = this;
  // Starts suspended: requests added before the connection is up stay pending until the last block
  // of WebSocketDidOpen lifts the suspension.
  queue->SetIsSuspended(true);
  queueObject_ = object->handle();
}

void JUVNetworkSocket::DropRequestQueue() {
  if (auto* queue = RequestQueue()) {
    // Cleared before the cancel. A queue emptied by cancelling would otherwise report that it ran
    // dry, and the socket would be marked Ready without a connection.
    queue->Delegate = nullptr;
    queue->CancelAllOperations();
    queue->SetIsSuspended(true);
  }
  if (GameObject* object = queueObject_.Get()) GameObject::Destroy(object);
  queueObject_ = {};
}

JUVNetworkRequestQueue* JUVNetworkSocket::RequestQueue() const {
  // Looked up through the handle on each call, so a destroyed object gives null and not a dangling
  // pointer; callers have to test the result.
  GameObject* object = queueObject_.Get();
  return object ? object->GetComponent<JUVNetworkRequestQueue>() : nullptr;
}

JUVNetworkSocketUnity* JUVNetworkSocket::UnityComponent() const {
  GameObject* object = unityObject_.Get();
  return object ? object->GetComponent<JUVNetworkSocketUnity>() : nullptr;
}

std::optional<std::string> JUVNetworkSocket::RequestedSocketURL() const {
  std::lock_guard lock(urlMutex_);
  return requestedSocketURL_;
}

// --- Open, connect, close ---------------------------------------------------------------------

void JUVNetworkSocket::OpenSocket(SocketServerAction /*action*/) {
  if (webSocket_ && webSocket_->IsOpen()) return;
  if (SocketURLs.empty()) return;
  // Set before connecting, so that sends made meanwhile are parked without asking for a reconnect.
  SetState(JUVNetworkSocketState::Opening);
  isClosed_.store(false, std::memory_order_release);
  {
    std::lock_guard lock(urlMutex_);
    requestedSocketURL_ = SocketURLs.front();
  }
  if (MonitorLatency()) {
    // monitorMutex_ guards just the pointer. The monitor is started, and elsewhere stopped,
    // outside the lock, so its own work doesn't hold up a thread that wants the pointer.
    auto monitor = std::make_shared<JUVNetworkSocketLatencyMonitor>(Name);
    {
      std::lock_guard lock(monitorMutex_);
      latencyMonitor_ = monitor;
    }
    monitor->Start();
  } else {
    RestartPingTimer();
  }
  Connect();
}

void JUVNetworkSocket::Connect() {
  const std::optional<std::string> base = RequestedSocketURL();
  if (!base) return;
  const std::string signedIn = JUVNetworkSocketServices::Get().SignedInUserID();
  {
    // Stored even when UserID overrides it in the address: RPC replies are matched against the
    // signed-in player, not against the id used to connect.
    std::lock_guard lock(urlMutex_);
    signedInUserId_ = signedIn;
  }
  const std::string userId = UserID ? *UserID : signedIn;
  webSocket_ = JUVWebSocket::Create(*base + StringX::PercentEncode(userId),
                                    std::weak_ptr<IJUVWebSocketDelegate>(shared_from_this()),
                                    webSocketOptions_);
  // Published before Open, so that an event raised straight away on the network thread finds the
  // new pointer in place.
  currentWebSocket_.store(webSocket_.get(), std::memory_order_release);
  webSocket_->Open();
}

void JUVNetworkSocket::DropWebSocket() {
  if (!webSocket_) return;
  {
    std::lock_guard lock(urlMutex_);
    requestedSocketURL_.reset();
  }
  // Cleared before the old connection is closed, so that its late events no longer count as coming
  // from the current one and can't start another reconnect.
  currentWebSocket_.store(nullptr, std::memory_order_release);
  webSocket_->DetachDelegate();
  webSocket_->Close();
  webSocket_.reset();
}

void JUVNetworkSocket::CloseSocket() {
  // Set before the cancels below: a request that sends something while it is cancelled then
  // reaches ParkSend, which drops the send in this state.
  SetState(JUVNetworkSocketState::ClosedByClient);
  JUVNetworkRequestQueue* queue = RequestQueue();
  if (queue) {
    queue->Delegate = nullptr;
    queue->CancelAllOperations();
  }
  isClosed_.store(true, std::memory_order_release);
  {
    std::lock_guard lock(urlMutex_);
    requestedSocketURL_.reset();
  }
  Owner = nullptr;
  {
    std::shared_ptr<JUVNetworkSocketLatencyMonitor> monitor;
    {
      std::lock_guard lock(monitorMutex_);
      monitor = std::move(latencyMonitor_);
    }
    if (monitor) monitor->Stop();
  }
  if (webSocket_) webSocket_->Close();
  if (queue) queue->SetIsSuspended(true);
  // Blocks handed over but not yet run are discarded from here on, so no frame reaches the owner
  // after the close.
  handOver_->Detach();
  if (auto* unity = UnityComponent()) {
    // CloseSocket may itself be running inside a handed-over block. The empty pointer tells
    // JUVNetworkSocketUnity::Update to stop after that block.
    unity->handOver.reset();
    unity->socket.reset();
  }
  if (GameObject* object = unityObject_.Get()) GameObject::Destroy(object);
  if (GameObject* object = queueObject_.Get()) GameObject::Destroy(object);
  unityObject_ = {};
  queueObject_ = {};
  pingTimer_.Delete();
  pendingSends_.clear();
  std::vector<std::shared_ptr<IJUVNetworkSocketRPC>> waiting;
  {
    std::lock_guard lock(rpcMutex_);
    for (const auto& [id, rpc] : rpcHandlers_) {
      // One RPC may wait under several packet ids. Registered under 7 and 9, it is listed once and
      // so fails once.
      if (std::find(waiting.begin(), waiting.end(), rpc) == waiting.end()) waiting.push_back(rpc);
    }
  }
  // Called without rpcMutex_, since a failure callback may unregister its RPC, which takes that
  // lock.
  FailRPCs(waiting, "JUVNetworkSocket: an RPC failed while its socket closed");
  std::lock_guard lock(rpcMutex_);
  // Cleared after the callbacks have run, so that entries they registered go as well.
  rpcHandlers_.clear();
  sentRPCIds_.clear();
  droppedRPCs_.clear();
}

// --- Sending ------------------------------------------------------------------------------------

bool JUVNetworkSocket::Send(const std::string& text, bool beforeReady, bool trackLatency,
                            int32_t packetId, JUVNetworkSocketRetryBlock retry) {
  // True means that the caller has nothing left to do: the frame went out or the socket is closed.
  // False means that it was not sent here and the retry block went to ParkSend, which runs, keeps
  // or drops it.
  if (IsClosed()) return true;
  const JUVNetworkSocketState state = State();
  if (webSocket_ && webSocket_->IsOpen() &&
      (state == JUVNetworkSocketState::Ready ||
       (state == JUVNetworkSocketState::Open && beforeReady))) {
    if (MonitorLatency()) {
      if (trackLatency && latencyMonitor_) latencyMonitor_->AddPacket(packetId);
    } else {
      // Starts the countdown afresh with each text frame, so a ping goes out only after a full
      // period without one.
      RestartPingTimer();
    }
    webSocket_->SendText(text);
    NoteRPCSent(packetId);
    return true;
  }
  ParkSend(std::move(retry), beforeReady);
  return false;
}

// Follows the text version, but leaves the ping timer and sentRPCIds_ alone: an RPC counts as sent
// through its text frame.
bool JUVNetworkSocket::Send(const std::vector<uint8_t>& bytes, bool beforeReady,
                            bool trackLatency, int32_t packetId,
                            JUVNetworkSocketRetryBlock retry) {
  if (IsClosed()) return true;
  const JUVNetworkSocketState state = State();
  if (webSocket_ && webSocket_->IsOpen() && state != JUVNetworkSocketState::ClosedByClient &&
      (state == JUVNetworkSocketState::Ready ||
       (state == JUVNetworkSocketState::Open && beforeReady))) {
    if (MonitorLatency() && trackLatency && latencyMonitor_) latencyMonitor_->AddPacket(packetId);
    webSocket_->SendBinary(std::string(bytes.begin(), bytes.end()));
    return true;
  }
  ParkSend(std::move(retry), beforeReady);
  return false;
}

void JUVNetworkSocket::ParkSend(JUVNetworkSocketRetryBlock retry, bool beforeReady) {
  // Read again, as the network thread may have moved the state since Send looked. That is why some
  // branches below retry at once: the socket may have become usable in between.
  const JUVNetworkSocketState state = State();
  if (IsClosed() || state == JUVNetworkSocketState::None ||
      state == JUVNetworkSocketState::ClosedByClient) {
    return;
  }
  // In these two states an attempt is already under way and the parked send just waits for it.
  // Otherwise a reconnect is asked for, which the scene component ignores while a delayed one is
  // scheduled.
  const bool connecting =
      state == JUVNetworkSocketState::Opening || state == JUVNetworkSocketState::Reconnecting;
  if (webSocket_ && webSocket_->IsOpen()) {
    if (state == JUVNetworkSocketState::Open) {
      if (beforeReady) {
        if (retry) retry();
      } else {
        // Kept until QueueDidFinishProcessingAllRequests runs the list, in the order parked. An
        // empty retry block may be stored too and is skipped there.
        pendingSends_.push_back(std::move(retry));
      }
    } else if (state == JUVNetworkSocketState::Ready) {
      if (retry) retry();
    } else {
      pendingSends_.push_back(std::move(retry));
      if (!connecting) RequestReconnect(0);
    }
    return;
  }
  pendingSends_.push_back(std::move(retry));
  if (!connecting) RequestReconnect(0);
}

void JUVNetworkSocket::RestartPingTimer() {
  pingTimer_ = UnityTimer::StartTimer(
      [name = Name] { JUVNetworkSocketServices::Get().PingSocket(name); }, C::PingPeriodMs,
      C::PingPeriodMs);
}

void JUVNetworkSocket::QueueDidFinishProcessingAllRequests() {
  // The queue has served this connection. Suspended again, it holds later requests until the next
  // open, while ordinary sends bypass it.
  if (auto* queue = RequestQueue()) queue->SetIsSuspended(true);
  // Must come before the parked sends run, because Send would park those without beforeReady again
  // while the state is still Open.
  SetState(JUVNetworkSocketState::Ready);
  // Up and answered: the connection counts as made, and the next drop starts a fresh count.
  reconnectAttempts_.store(0);
  // Before the parked sends: a resend of a lost connection's RPC parked among them finds its
  // request already failed and sends nothing.
  FailDroppedRPCs();
  // Taken out first, so that a send which parks itself again goes into the fresh list and isn't
  // run again in this loop.
  std::vector<JUVNetworkSocketRetryBlock> parked = std::exchange(pendingSends_, {});
  for (auto& send : parked) {
    try {
      if (send) send();
    } catch (const std::exception& error) {
      JUVLog::Error(error.what());
      NSNotificationCenter::DefaultCenter().PostNotification(C::ReloadAppNotification);
    }
  }
}

// --- RPC table ------------------------------------------------------------------------------

void JUVNetworkSocket::RegisterRPCHandler(int32_t packetId,
                                          std::shared_ptr<IJUVNetworkSocketRPC> rpc) {
  if (!rpc) return;
  bool duplicate = false;
  {
    std::lock_guard lock(rpcMutex_);
    // emplace leaves an existing entry untouched, so a reply to this id still reaches the RPC that
    // registered first.
    duplicate = !rpcHandlers_.emplace(packetId, std::move(rpc)).second;
  }
  if (duplicate) {
    JUVLog::Error("JUVNetworkSocket " + Name + ": packet id " + std::to_string(packetId) +
                  " already waits for a reply; the first registration is kept");
  }
}

void JUVNetworkSocket::UnregisterRPCHandler(int32_t packetId) {
  std::lock_guard lock(rpcMutex_);
  // droppedRPCs_ is left as it is: FailDroppedRPCs looks its entries up in this table and passes
  // over an RPC that has no id left.
  rpcHandlers_.erase(packetId);
  sentRPCIds_.erase(packetId);
}

void JUVNetworkSocket::NoteRPCSent(int32_t packetId) {
  std::lock_guard lock(rpcMutex_);
  // Ids with no waiting RPC are left out, so ordinary commands don't pile up in the set.
  if (rpcHandlers_.contains(packetId)) sentRPCIds_.insert(packetId);
}

// Collects the RPCs whose frame went out on the connection being dropped. They stay in the table
// until the next connection is Ready. If ids 4 and 5 of one RPC were sent and id 6 of another is
// merely parked, one RPC is set aside and 6 goes out later as usual.
void JUVNetworkSocket::SetAsideSentRPCs() {
  std::lock_guard lock(rpcMutex_);
  for (const int32_t id : std::exchange(sentRPCIds_, {})) {
    const auto it = rpcHandlers_.find(id);
    if (it == rpcHandlers_.end()) continue;
    if (std::find(droppedRPCs_.begin(), droppedRPCs_.end(), it->second) == droppedRPCs_.end()) {
      droppedRPCs_.push_back(it->second);
    }
  }
}

void JUVNetworkSocket::FailDroppedRPCs() {
  std::vector<std::shared_ptr<IJUVNetworkSocketRPC>> waiting;
  {
    std::lock_guard lock(rpcMutex_);
    for (const auto& rpc : std::exchange(droppedRPCs_, {})) {
      bool found = false;
      // The whole table is walked, because the RPC may also be registered under ids that were
      // never sent, such as that of a parked resend. Removing them together keeps it from failing
      // twice.
      for (auto it = rpcHandlers_.begin(); it != rpcHandlers_.end();) {
        if (it->second != rpc) {
          ++it;
          continue;
        }
        found = true;
        sentRPCIds_.erase(it->first);
        it = rpcHandlers_.erase(it);
      }
      // One that ended meanwhile (its sends timed out) has left the table and is not failed again.
      if (found) waiting.push_back(rpc);
    }
  }
  FailRPCs(waiting, "JUVNetworkSocket: an RPC of a lost connection failed");
}

void JUVNetworkSocket::FailRPCs(const std::vector<std::shared_ptr<IJUVNetworkSocketRPC>>& rpcs,
                                const char* context) {
  for (const auto& rpc : rpcs) {
    // Caught one by one, so that a throwing callback doesn't leave the remaining RPCs waiting for
    // good. Callers must have released rpcMutex_ first.
    try {
      rpc->RequestRPCDidCompleteWithFailure(C::RPCCancelledByCloseCode, std::nullopt);
    } catch (const std::exception& error) {
      JUVLog::Exception(error, context);
    }
  }
}

size_t JUVNetworkSocket::RPCHandlerCount() const {
  std::lock_guard lock(rpcMutex_);
  return rpcHandlers_.size();
}

void JUVNetworkSocket::SetMonitorLatency(bool monitor) {
  monitorLatency_.store(monitor, std::memory_order_release);
  // Turning monitoring on sets just the flag; the monitor is made in OpenSocket. Until then the
  // pointer may be null, which Send and AddRoundTrip allow for.
  if (monitor) return;
  const JUVNetworkSocketState state = State();
  if (state == JUVNetworkSocketState::None || state == JUVNetworkSocketState::ClosedByClient) {
    return;
  }
  std::shared_ptr<JUVNetworkSocketLatencyMonitor> stopped;
  {
    std::lock_guard lock(monitorMutex_);
    stopped = std::move(latencyMonitor_);
  }
  if (stopped) stopped->Stop();
}

// --- Reconnecting ---------------------------------------------------------------------------

void JUVNetworkSocket::RequestReconnect(int seconds) {
  if (auto* unity = UnityComponent()) {
    unity->RequestReconnect(seconds);
  } else if (seconds <= 0) {
    handOver_->reconnectNow.store(true);
  }
}

void JUVNetworkSocket::ReconnectSocket() {
  // Without a network no address or attempt is used up. The state becomes a delayed wait, and the
  // same test runs again after AttemptIntervalSeconds.
  if (Application::internetReachability() == NetworkReachability::NotReachable) {
    SetState(JUVNetworkSocketState::WaitingForDelayedReconnect);
    RequestReconnect(AttemptIntervalSeconds);
    return;
  }
  const JUVNetworkSocketState state = State();
  // An attempt under way, a scheduled one or a give-up is left alone. To get past this test,
  // PerformDelayedReconnect and the retry button of the give-up alert first move the state on.
  if (IsClosed() || state == JUVNetworkSocketState::Opening ||
      state == JUVNetworkSocketState::Reconnecting ||
      state == JUVNetworkSocketState::WaitingForDelayedReconnect ||
      state == JUVNetworkSocketState::GaveUp) {
    return;
  }
  if (state == JUVNetworkSocketState::Open) {
    const auto* queue = RequestQueue();
    // No connect-time request is left to start, so the connect phase is finished first: the
    // attempt count returns to 0 and the parked sends run before the connection is dropped. The
    // local state still says Open for the tests below.
    if (!queue || queue->OperationCount() == 0) QueueDidFinishProcessingAllRequests();
  }
  // Comes first, while sentRPCIds_ still describes the connection about to be dropped.
  SetAsideSentRPCs();
  DropWebSocket();
  DropRequestQueue();
  MakeRequestQueue();
  // These cases start a new pass from the first address; otherwise the pass goes on with the next
  // one. With two addresses and MaximumAttempts 3, a pass fails on both, the count becomes 1 and a
  // new pass starts at once. Counts 2 and 3 each wait for the interval before another pass, and
  // count 4 gives up.
  if (restartFlag_ || state == JUVNetworkSocketState::FirstRetry ||
      state == JUVNetworkSocketState::PerformingDelayedReconnect) {
    urlIndex_ = -1;
    restartFlag_ = false;
  }
  // WebSocketDidOpen also reads this state, to tell a reconnect from a first connection.
  SetState(JUVNetworkSocketState::Reconnecting);
  if (SocketURLs.empty()) return;
  // The size is cast to int before the comparison. Compared as unsigned, an index of -1 would
  // become a huge number and no address would be tried.
  if (urlIndex_ < static_cast<int>(SocketURLs.size()) - 1) {
    ++urlIndex_;
    {
      std::lock_guard lock(urlMutex_);
      requestedSocketURL_ = SocketURLs[static_cast<size_t>(urlIndex_)];
    }
    Connect();
    return;
  }
  const int attempts = ++reconnectAttempts_;
  if (attempts == 1) {
    SetState(JUVNetworkSocketState::FirstRetry);
    RequestReconnect(0);
  } else if (attempts <= MaximumAttempts) {
    SetState(JUVNetworkSocketState::WaitingForDelayedReconnect);
    RequestReconnect(AttemptIntervalSeconds);
  } else {
    SetState(JUVNetworkSocketState::GaveUp);
    // The retry button sets UserRetry, which isn't among the states that restart the address list,
    // so this flag does it.
    restartFlag_ = true;
    ShowSocketConnectionGiveUpMessage();
  }
}

void JUVNetworkSocket::ReconnectWithDelay(const std::optional<std::string>& url,
                                          int delaySeconds) {
  if (!webSocket_ || webSocket_->IsOpen() || IsClosed()) return;
  if (url && !url->empty()) {
    const bool socketScheme = url->starts_with("ws://") || url->starts_with("wss://");
    // At least 1, since a negative setting cast to size_t would otherwise become a huge bound.
    const auto bound = static_cast<size_t>(std::max<int64_t>(
        1, Settings::GetInt(std::string(C::MaxUrlsSetting), C::DefaultMaxUrls)));
    // A refused address doesn't stop the reconnect: each branch goes on to the delay below with
    // the list as it stands. An accepted one is appended, so the next pass tries it last.
    if (!socketScheme) {
      JUVLog::Warning("JUVNetworkSocket " + Name + ": a reconnect address that is not ws or wss "
                      "is refused");
    } else if (std::find(SocketURLs.begin(), SocketURLs.end(), *url) != SocketURLs.end()) {
      JUVLog::Warning("JUVNetworkSocket " + Name + ": the reconnect address is listed already");
    } else if (SocketURLs.size() >= bound) {
      JUVLog::Warning("JUVNetworkSocket " + Name + ": the address list is full (" +
                      std::to_string(bound) + "); the reconnect address is refused");
    } else {
      SocketURLs.push_back(*url);
    }
  }
  SetState(JUVNetworkSocketState::WaitingForDelayedReconnect);
  RequestReconnect(delaySeconds);
}

void JUVNetworkSocket::PerformDelayedReconnect() {
  // The state may have moved on during the delay, for instance through a close, and the timer then
  // has no effect.
  if (State() != JUVNetworkSocketState::WaitingForDelayedReconnect) return;
  // ReconnectSocket ignores calls in the waiting state, so the state has to change before it is
  // called.
  SetState(JUVNetworkSocketState::PerformingDelayedReconnect);
  ReconnectSocket();
}

void JUVNetworkSocket::ShowSocketConnectionGiveUpMessage() {
  std::weak_ptr<JUVNetworkSocket> weak = weak_from_this();
  handOver_->Add([weak] {
    std::string message = Localization::Get(std::string(C::GiveUpMessageKey));
    const std::string server = Localization::Get(std::string(C::ServerNameKey));
    // Replaces the first placeholder, three characters long; a translation without one is shown
    // unchanged.
    if (const size_t at = message.find("{0}"); at != std::string::npos) {
      message.replace(at, 3, server);
    }
    std::vector<JUVNetworkSocketServices::AlertButton> buttons;
    buttons.push_back({Localization::Get(std::string(C::GiveUpRetryKey)), [weak] {
                         const auto socket = weak.lock();
                         // The button may be pressed long after the alert appeared, so the socket
                         // is looked up again and may be gone or closed by then.
                         if (!socket || socket->IsClosed()) return;
                         socket->SetState(JUVNetworkSocketState::UserRetry);
                         // Gives the player's retry the full number of attempts, beginning again
                         // with the immediate one.
                         socket->reconnectAttempts_.store(0);
                         socket->RequestReconnect(0);
                       }});
    buttons.push_back({Localization::Get(std::string(C::GiveUpHelpKey)), [] {
                         auto& services = JUVNetworkSocketServices::Get();
                         services.OpenURL(
                             Settings::GetString(std::string(C::HelpUrlSetting),
                                                 std::string(C::DefaultHelpUrl)) +
                             StringX::PercentEncode(services.SignedInUsername()));
                       }});
    JUVNetworkSocketServices::Get().ShowAlert("", message, std::move(buttons));
  });
}

// --- Restart alert ----------------------------------------------------------------------------

void JUVNetworkSocket::RestartAfterError(JUVNetworkSocketHandOver& handOver) {
  // exchange sets and tests in one step, so of several threads reporting errors together one goes
  // on. If the hand-over is already detached, Add drops the block and the claim in it lowers the
  // flag again.
  if (g_restartPending.exchange(true)) return;
  handOver.Add([claim = std::make_shared<RestartPendingClaim>()] {
    // Set before the alert is shown. That call lowers the flag itself, and the claim's destructor
    // must not lower it again for an error reported later.
    claim->shown = true;
    ShowRestartAlertAndStopNetwork();
  });
}

void JUVNetworkSocket::ShowRestartAlertAndStopNetwork() {
  g_restartPending.store(false);
  const ErrorMessage text =
      ErrorMessageManager::SharedInstance().ErrorMessageByErrorCode(C::RestartAlertCode);
  std::vector<JUVNetworkSocketServices::AlertButton> buttons;
  buttons.push_back({Localization::Get(std::string(C::RestartButtonKey)), [] {
                       NSNotificationCenter::DefaultCenter().PostNotification(
                           C::ReloadAppNotification);
                     }});
  JUVNetworkSocketServices::Get().ShowAlert(text.Title, text.Message, std::move(buttons));
  JUVNetworkProcessManager::Instance().CancellAllQueues();
  // This can close the very socket whose block is running, a case that
  // JUVNetworkSocketUnity::Update handles by testing its hand-over after each block.
  JUVNetworkSocketManager::Instance().CloseAllSocketsAndCancelRequests();
}

// --- WebSocket events (network thread) --------------------------------------------------------

void JUVNetworkSocket::WebSocketDidOpen(JUVWebSocket& webSocket) {
  if (!IsCurrent(webSocket)) return;
  // The client may have closed the socket while the connection was being made; the fresh
  // connection is then shut without becoming Open.
  if (IsClosed()) {
    webSocket.DetachDelegate();
    webSocket.Close();
    return;
  }
  // Read before the state is overwritten: Reconnecting gives true, the Opening of a first
  // connection false.
  const bool wasReconnect = State() == JUVNetworkSocketState::Reconnecting;
  SetState(JUVNetworkSocketState::Open);
  {
    std::lock_guard lock(urlMutex_);
    requestedSocketURL_.reset();
  }
  // The attempt count stays: an open is no success until the connection has also answered its
  // connect-time requests (QueueDidFinishProcessingAllRequests). A peer that accepts and drops
  // at once goes through the delays and the give-up alert rather than round and round.
  std::weak_ptr<JUVNetworkSocket> weak = weak_from_this();
  // The queue is a main-thread object: its cancel and suspension go there first.
  handOver_->Add([weak] {
    const auto socket = weak.lock();
    if (!socket) return;
    if (auto* queue = socket->RequestQueue()) {
      queue->CancelAllOperations();
      queue->SetIsSuspended(true);
      // A request may queue another while it is cancelled. The second pass removes those, so that
      // the connect handler starts with an empty queue.
      queue->CancelAllOperations();
    }
  });
  if (ConnectHandler) {
    handOver_->Add([weak, wasReconnect] {
      const auto socket = weak.lock();
      if (!socket || socket->IsClosed()) return;
      // Runs between the block that empties the queue and the one that resumes it, so requests
      // queued here belong to this connection and start together with the resume.
      if (socket->ConnectHandler) socket->ConnectHandler(wasReconnect, *socket);
      if (socket->ReconnectingDelegate) socket->ReconnectingDelegate->SocketConnected();
    });
  }
  handOver_->Add([weak] {
    const auto socket = weak.lock();
    if (!socket) return;
    // Needed even when nothing was queued: the resumed queue finds itself empty and reports that
    // it ran dry, which is what makes the socket Ready.
    if (auto* queue = socket->RequestQueue()) queue->SetIsSuspended(false);
  });
}

void JUVNetworkSocket::WebSocketDidFailWithError(JUVWebSocket& webSocket,
                                                 const std::string& error) {
  if (!IsCurrent(webSocket) || IsClosed()) return;
  SetState(JUVNetworkSocketState::Error);
  HandOverLog("JUVNetworkSocket " + Name + ": " + error, false);
  // The atomic flag is set directly because RequestReconnect goes through the scene component,
  // which belongs to the main thread. The state is already Error when the main thread sees the
  // flag, so ReconnectSocket doesn't take the old connection for one still opening.
  if (!IsClosed()) handOver_->reconnectNow.store(true);
  MainThreadWake::Signal();
}

// The close code, the reason and the clean flag are not looked at: a tidy close by the peer leads
// to a reconnect just as a broken one does.
void JUVNetworkSocket::WebSocketDidCloseWithCodeReasonWasClean(JUVWebSocket& webSocket, int,
                                                               const std::string&, bool) {
  if (!IsCurrent(webSocket) || IsClosed()) return;
  SetState(JUVNetworkSocketState::ClosedByPeer);
  if (!IsClosed()) handOver_->reconnectNow.store(true);
  MainThreadWake::Signal();
}

void JUVNetworkSocket::WebSocketDidReceiveMessage(JUVWebSocket& webSocket,
                                                  const JUVWebSocketMessage& message) {
  if (!IsCurrent(webSocket) || IsClosed()) return;
  if (message.isBinary) {
    DecodeProtoMessage(message.data);
  } else {
    DecodeJSONMessage(message.data);
  }
}

void JUVNetworkSocket::HandOverLog(std::string text, bool error) {
  handOver_->Add([text = std::move(text), error] {
    if (error) {
      JUVLog::Error(text);
    } else {
      JUVLog::Warning(text);
    }
  });
}

std::string JUVNetworkSocket::SignedInUserIdForFrames() const {
  // Connect writes the id on the main thread while frames are decoded on the network thread, hence
  // the lock and the returned copy.
  std::lock_guard lock(urlMutex_);
  return signedInUserId_;
}

void JUVNetworkSocket::HandOverDispatch(SocketServerAction action, Json data, int32_t packetId,
                                        std::string frameText) {
  std::weak_ptr<JUVNetworkSocket> weak = weak_from_this();
  handOver_->Add([weak, action, data = std::move(data), packetId,
                  frameText = std::move(frameText)] {
    const auto socket = weak.lock();
    if (!socket) return;
    // The clock is the engine's: the round trip ends when the frame reaches the main thread.
    if (socket->MonitorLatency()) socket->AddRoundTrip(packetId);
    // Tested when the block runs, because CloseSocket clears the owner.
    if (socket->Owner) socket->Owner->ReceiveSocketCommand(*socket, action, data, packetId, frameText);
  });
}

void JUVNetworkSocket::AddRoundTrip(int32_t packetId) {
  std::shared_ptr<JUVNetworkSocketLatencyMonitor> monitor;
  {
    std::lock_guard lock(monitorMutex_);
    // The copied shared_ptr keeps the monitor alive through the call below, even if the member is
    // dropped meanwhile.
    monitor = latencyMonitor_;
  }
  if (monitor) monitor->AddResponseTimeToPacketWithID(packetId);
}

void JUVNetworkSocket::LogError(const CaughtException& error,
                                const std::optional<std::string>& text) {
  // Handed over ahead of the restart block. That one closes the sockets, and a log entry queued
  // behind it could be discarded with the other blocks.
  handOver_->Add([name = Name, error, text] {
    auto& platform = ErrorPlatform::SharedInstance();
    platform.AddCustomData(std::string(C::AreaKey), std::string(C::SocketAreaValue));
    platform.AddCustomData(std::string(C::SocketNameKey), name);
    if (text) platform.AddCustomData(std::string(C::MessageKey), *text);
    JUVLog::Exception(error, "JUVNetworkSocket: a socket frame could not be read");
  });
  RestartAfterError(*handOver_);
}

void JUVNetworkSocket::DecodeJSONMessage(const std::string& text) {
  // Checked on the raw text, before the parser builds nested values from it. The report keeps at
  // most the first 256 bytes of such a frame.
  if (auto deep = BoundedJson::DepthError(text, "a text frame of socket " + Name)) {
    LogError(CaughtFrom(std::runtime_error(*deep), "JsonDepthException"), text.substr(0, 256));
    return;
  }
  Json frame;
  try {
    frame = Json::parse(text);
  } catch (const std::exception& error) {
    LogError(CaughtFrom(error, "JsonParseException"), text);
    return;
  }
  if (!frame.is_object()) {
    // Valid JSON of another kind, such as a bare number or a list, is logged and dropped; it
    // doesn't lead to the restart alert as a parse error does.
    HandOverLog("JUVNetworkSocket: a text frame that is no JSON object was dropped: " + text, true);
    return;
  }
  try {
    const auto actionIt = frame.find(C::ActionKey);
    const auto idIt = frame.find(C::PacketIdKey);
    const std::optional<int32_t> actionValue =
        actionIt == frame.end() ? std::nullopt : Int32Of(*actionIt);
    const std::optional<int32_t> idValue = idIt == frame.end() ? std::nullopt : Int32Of(*idIt);
    if (!actionValue || !idValue) {
      throw FrameError("the frame's action or packet id is missing or not a 32-bit integer");
    }
    const int32_t action = *actionValue;
    const int32_t packetId = *idValue;
    const auto dataIt = frame.find(C::DataKey);
    Json data = AsDataArray(dataIt == frame.end() ? nullptr : &*dataIt);

    if (action == static_cast<int32_t>(SocketServerAction::RPCReply)) {
      const auto userIt = frame.find(C::UserIdKey);
      std::shared_ptr<IJUVNetworkSocketRPC> rpc;
      // The reply must name the signed-in player. With another user id, or a packet id nobody
      // waits for, rpc stays null and the frame goes on to the owner like an ordinary command.
      if (userIt != frame.end() && userIt->is_string() &&
          userIt->get_ref<const std::string&>() == SignedInUserIdForFrames()) {
        std::lock_guard lock(rpcMutex_);
        if (const auto it = rpcHandlers_.find(packetId); it != rpcHandlers_.end()) {
          rpc = it->second;
        }
      }
      if (rpc) {
        std::optional<Json> details;
        std::optional<int32_t> code;
        // An empty data array leaves both details and code unset, and the RPC fails with
        // RPCFailedCode. Missing data is different: it became [null], whose last element is no
        // object, so the frame is treated as unreadable.
        if (!data.empty()) {
          details = data.back();
          if (!details->is_object()) {
            throw FrameError("the RPC reply's last data element is not a JSON object");
          }
          if (const auto seq = details->find(C::SyncSequenceKey);
              seq != details->end() && seq->is_number_integer()) {
            const int64_t value = seq->get<int64_t>();
            // Queued before the reply's own block, so the RPC's callback already sees the new
            // sequence number.
            handOver_->Add([value] { JUVNetworkProcessManager::Instance().LastSyncSeq = value; });
          }
          // A missing or null error code counts as 0, no error; one that is present but not a
          // 32-bit integer makes the frame unreadable.
          code = 0;
          if (const auto codeIt = details->find(C::ErrorCodeKey);
              codeIt != details->end() && !codeIt->is_null()) {
            code = Int32Of(*codeIt);
            if (!code) throw FrameError("the RPC reply's error code is not a 32-bit integer");
          }
        }
        std::weak_ptr<IJUVNetworkSocketRPC> weakRpc = rpc;
        std::weak_ptr<JUVNetworkSocket> weak = weak_from_this();
        // These point into details, so they are valid just within this scope; the blocks below
        // carry copies.
        const Json* replyAction = nullptr;
        const Json* replyData = nullptr;
        if (details) {
          if (const auto it = details->find(C::ActionKey); it != details->end()) replyAction = &*it;
          if (const auto it = details->find(C::DataKey); it != details->end()) replyData = &*it;
        }
        // Code 0 alone is not enough: the reply must also carry data and name the action that this
        // RPC asked for. Anything else goes to the failure callback.
        if (code && *code == 0 && replyAction && replyData &&
            Int32Of(*replyAction) == static_cast<int32_t>(rpc->SocketServerRPCAction())) {
          handOver_->Add([weak, weakRpc, text, reply = AsDataArray(replyData)] {
            const auto live = weakRpc.lock();
            if (!live) return;
            try {
              live->RequestRPCDidCompleteWithSuccess(reply);
            } catch (const std::exception& error) {
              // Caught here and not left to the component's own handler, because the frame text is
              // still at hand for the report and LogError also asks for the restart.
              if (const auto socket = weak.lock()) {
                socket->LogError(CaughtFrom(error, "RPCCallbackException"), text);
              }
            }
          });
        } else {
          // RPCFailedCode is used when the reply had no data element and therefore no code of its
          // own.
          const int32_t failure = code ? *code : C::RPCFailedCode;
          handOver_->Add([weak, weakRpc, text, failure, details] {
            const auto live = weakRpc.lock();
            if (!live) return;
            try {
              live->RequestRPCDidCompleteWithFailure(failure, details);
            } catch (const std::exception& error) {
              if (const auto socket = weak.lock()) {
                socket->LogError(CaughtFrom(error, "RPCCallbackException"), text);
              }
            }
          });
        }
        return;
      }
    }
    HandOverDispatch(static_cast<SocketServerAction>(action), std::move(data), packetId, text);
  } catch (const std::exception& error) {
    LogError(CaughtFrom(error, "SocketFrameException"), text);
  }
}

void JUVNetworkSocket::DecodeProtoMessage(const std::string& bytes) {
  // Shared, so that copying the block doesn't copy the decoded message.
  auto header = std::make_shared<SocketMessages::SocketMessageHeader>();
  const records::CodecStatus status = records::ReadRecord(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
      *header);
  if (!status.ok()) {
    LogError(CaughtFrom(std::runtime_error(status.message()), "ProtoException"),
             std::string("JUVNetworkSocket: a binary frame does not decode"));
    return;
  }
  const int32_t action = header->get_a();
  const int32_t packetId = header->get_id();
  // RPC replies are matched in the JSON path alone, so a binary one is logged and dropped without
  // failing the waiting RPC or asking for a restart.
  if (action == static_cast<int32_t>(SocketServerAction::RPCReply)) {
    HandOverLog("JUVNetworkSocket: a binary frame with action 201 was dropped", true);
    return;
  }
  std::weak_ptr<JUVNetworkSocket> weak = weak_from_this();
  handOver_->Add([weak, action, packetId, header] {
    const auto socket = weak.lock();
    if (socket && socket->Owner) {
      socket->Owner->ReceiveSocketCommand(*socket, static_cast<SocketServerAction>(action),
                                          packetId, *header);
    }
  });
}
