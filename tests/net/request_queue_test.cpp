#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "net/juv_abstract_network_request.h"
#include "net/juv_network_constants.h"
#include "net/juv_network_process_manager.h"
#include "net/juv_network_request_queue.h"

namespace {

// A request that records the frame it started in; the test finishes it.
class FakeRequest : public JUVAbstractNetworkRequest {
 public:
  explicit FakeRequest(std::optional<std::string> queue = std::nullopt, bool batch = false)
      : batch_(batch) {
    SetQueueName(std::move(queue));
  }
  int64_t startedAt = -1;
  std::vector<std::shared_ptr<IJUVNetworkRequest>> absorbed;

  bool RequestCanBatch() override { return batch_; }
  bool AddBatchRequest(const std::shared_ptr<IJUVNetworkRequest>& other) override {
    if (!batch_ || !IsReady()) return false;
    absorbed.push_back(other);
    return true;
  }

 protected:
  void OperationDidStart() override { startedAt = Engine::Current()->frameCount(); }
  void CancelConnection() override {}

 private:
  bool batch_;
};

class Dry : public IJUVNetworkRequestQueueDelegate {
 public:
  std::vector<int64_t> frames;
  std::function<void()> onDry;
  void QueueDidFinishProcessingAllRequests() override {
    frames.push_back(Engine::Current()->frameCount());
    if (onDry) std::exchange(onDry, nullptr)();
  }
};

class RequestQueueTest : public ::testing::Test {
 protected:
  RequestQueueTest() { manager().DefaultQueue(); }
  static JUVNetworkProcessManager& manager() { return JUVNetworkProcessManager::Instance(); }
  std::shared_ptr<FakeRequest> Queue(std::optional<std::string> name = std::nullopt,
                                     bool batch = false) {
    auto request = std::make_shared<FakeRequest>(std::move(name), batch);
    manager().QueueRequest(request);
    return request;
  }
  Engine engine;
};

TEST_F(RequestQueueTest, TheDefaultQueueRunsOneAtATimeInOrder) {
  auto a = Queue(), b = Queue(), c = Queue();
  engine.RunFrame();
  EXPECT_EQ(a->startedAt, 1);
  EXPECT_EQ(b->startedAt, -1);
  engine.RunFrame();
  a->Finish();
  engine.RunFrame();  // the slot is freed on the first frame after the finish
  EXPECT_EQ(b->startedAt, 3);
  b->Finish();
  engine.RunFrame();
  EXPECT_EQ(c->startedAt, 4);
}

TEST_F(RequestQueueTest, TheParallelQueueRunsThreeAtATime) {
  const std::string parallel(JUVNetworkConstants::ParallelRequestQueueName);
  std::vector<std::shared_ptr<FakeRequest>> requests;
  for (int i = 0; i < 5; ++i) requests.push_back(Queue(parallel));
  engine.RunFrame();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(requests[i]->startedAt, 1) << i;
  EXPECT_EQ(requests[3]->startedAt, -1);
  requests[1]->Finish();
  engine.RunFrame();
  EXPECT_EQ(requests[3]->startedAt, 2);
  EXPECT_EQ(requests[4]->startedAt, -1);
}

TEST_F(RequestQueueTest, AnUnknownQueueIsMadeWithRoomForOne) {
  auto a = Queue("Leaderboards"), b = Queue("Leaderboards"), plain = Queue();
  engine.RunFrame();
  EXPECT_EQ(a->startedAt, 1);
  EXPECT_EQ(b->startedAt, -1);
  EXPECT_EQ(plain->startedAt, 1);  // another queue
  JUVNetworkRequestQueue* queue = manager().GetQueue("Leaderboards");
  ASSERT_NE(queue, nullptr);
  EXPECT_EQ(queue->MaxConcurrentOperationCount, 1);
  EXPECT_EQ(queue->OperationCount(), 1u);
  EXPECT_NE(GameObject::Find(std::string(JUVNetworkConstants::RequestQueueObjectPrefix) +
                             "Leaderboards"),
            nullptr);
}

TEST_F(RequestQueueTest, CancellingAllQueuesCancelsPendingAndRunningRequests) {
  auto running = Queue(), pending = Queue();
  engine.RunFrame();
  manager().CancellAllQueues();
  EXPECT_TRUE(running->IsCancelled());
  EXPECT_TRUE(running->IsFinished());
  EXPECT_TRUE(pending->IsCancelled());
  engine.RunFrames(5);
  EXPECT_EQ(pending->startedAt, -1);
  auto later = Queue();  // the queue stays usable
  engine.RunFrames(2);
  EXPECT_NE(later->startedAt, -1);
}

TEST_F(RequestQueueTest, ABatchableRequestJoinsAPendingOneButNotARunningOne) {
  auto first = Queue(std::nullopt, true);
  auto second = Queue(std::nullopt, true);  // first is pending: absorbed
  EXPECT_EQ(first->absorbed.size(), 1u);
  engine.RunFrame();
  EXPECT_EQ(first->startedAt, 1);
  auto third = Queue(std::nullopt, true);  // first runs: queued on its own
  first->Finish();
  engine.RunFrames(3);
  EXPECT_EQ(second->startedAt, -1);
  EXPECT_EQ(third->startedAt, 2);
  EXPECT_EQ(first->absorbed.size(), 1u);
}

TEST_F(RequestQueueTest, SuspensionStopsNewStartsUntilCleared) {
  JUVNetworkRequestQueue* queue = manager().DefaultQueue();
  auto a = Queue(), b = Queue();
  engine.RunFrame();
  queue->SetIsSuspended(true);
  a->Finish();
  engine.RunFrames(3);
  EXPECT_EQ(b->startedAt, -1);
  EXPECT_TRUE(queue->IsProcessing());  // it keeps running while work remains
  queue->SetIsSuspended(false);
  engine.RunFrame();
  EXPECT_EQ(b->startedAt, 5);
}

TEST_F(RequestQueueTest, ClearingSuspensionOfAnIdleQueueResumesOnTheNextUpdate) {
  JUVNetworkRequestQueue* queue = manager().DefaultQueue();
  queue->SetIsSuspended(true);
  auto a = Queue();
  engine.RunFrames(2);
  EXPECT_FALSE(queue->IsProcessing());
  // From another thread, as a socket does: handed to the main thread.
  std::thread([queue] { queue->SetIsSuspended(false); }).join();
  EXPECT_TRUE(queue->IsSuspended());
  engine.RunFrame();  // the hand-over, then the update that starts processing
  EXPECT_FALSE(queue->IsSuspended());
  EXPECT_EQ(a->startedAt, -1);
  engine.RunFrame();
  EXPECT_EQ(a->startedAt, 4);
}

TEST_F(RequestQueueTest, TheDelegateHearsOncePerDryRound) {
  JUVNetworkRequestQueue* queue = manager().DefaultQueue();
  Dry dry;
  queue->Delegate = &dry;
  auto a = Queue();
  engine.RunFrame();
  a->Finish();
  engine.RunFrames(3);
  EXPECT_EQ(dry.frames, (std::vector<int64_t>{3}));
  auto b = Queue();
  engine.RunFrame();
  b->Finish();
  engine.RunFrames(3);
  EXPECT_EQ(dry.frames, (std::vector<int64_t>{3, 7}));
  // Work queued by the delegate while it hears the queue run dry still runs.
  std::shared_ptr<FakeRequest> fromDelegate;
  dry.onDry = [&] { fromDelegate = Queue(); };
  auto c = Queue();
  engine.RunFrame();
  c->Finish();
  engine.RunFrames(3);
  ASSERT_NE(fromDelegate, nullptr);
  EXPECT_NE(fromDelegate->startedAt, -1);
  queue->Delegate = nullptr;
}

TEST_F(RequestQueueTest, ANullRequestIsIgnored) {
  manager().QueueRequest(nullptr);
  manager().DefaultQueue()->AddOperation(nullptr);
  EXPECT_EQ(manager().DefaultQueue()->OperationCount(), 0u);
}

}  // namespace
