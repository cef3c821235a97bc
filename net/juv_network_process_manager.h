// Hands every request to its named queue and keeps the two values every signed request needs:
// the session key and the last sync sequence. The default request queue (one at a time) and the
// parallel request queue (three at a time) exist from the start; other names make a queue of
// one on first use. A batchable request is first offered to the pending requests of its queue.
// Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "net/juv_network_request_queue.h"

class JUVNetworkProcessManager {
 public:
  static JUVNetworkProcessManager& Instance();

  void QueueRequest(const std::shared_ptr<IJUVNetworkRequest>& request);
  // Null or the default name: the default queue; an unknown name makes a queue of one. Null
  // when no engine runs.
  JUVNetworkRequestQueue* GetQueue(const std::optional<std::string>& name);
  JUVNetworkRequestQueue* AddQueue(const std::string& name, int maxConcurrent);
  void CancellAllQueues();
  // Every live queue, by name.
  std::vector<JUVNetworkRequestQueue*> AllQueues() const;

  JUVNetworkRequestQueue* DefaultQueue() { return GetQueue(std::nullopt); }

  std::optional<std::string> SessionKey;
  int64_t LastSyncSeq = 0;

 private:
  JUVNetworkProcessManager();
  // The queue's component while its object lives.
  static JUVNetworkRequestQueue* QueueOf(const Handle<GameObject>& object);
  void EnsureFixedQueues();

  std::map<std::string, Handle<GameObject>, std::less<>> processQueues_;
};
