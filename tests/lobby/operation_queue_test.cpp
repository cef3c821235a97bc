// The operation queue: order, operations added while one runs, cancellation, suspension,
// dependencies and the per-drain bound.
#include "lobby/challenge/ns_operation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/log_capture.h"

namespace {

// Records its name when it runs and runs an optional step inside Main.
class Step : public NSOperation {
 public:
  // The log is held by reference, so it must outlive the step; inside may be null, and then the
  // step only records its name.
  Step(std::vector<std::string>& log, std::string name, std::function<void()> inside = nullptr)
      : log_(log), name_(std::move(name)), inside_(std::move(inside)) {}
  void Main() override {
    EXPECT_TRUE(IsExecuting());
    log_.push_back(name_);
    // Runs after the name is logged, so whatever a nested drain ran would show up behind this
    // step's name.
    if (inside_) inside_();
  }

 private:
  std::vector<std::string>& log_;
  std::string name_;
  std::function<void()> inside_;
};

// The members are public because the case lambdas reach them through a plain OperationQueueTest
// reference, which protected access would not allow.
class OperationQueueTest : public ::testing::Test {
 public:
  OperationQueueTest() { queue.SetMaxConcurrentOperationCount(1); }
  // Hands back the queued operation so that a test can cancel it or give it dependencies before
  // the drain.
  std::shared_ptr<Step> Add(const std::string& name, std::function<void()> inside = nullptr) {
    auto op = std::make_shared<Step>(log, name, std::move(inside));
    queue.AddOperation(op);
    return op;
  }
  // Declared before the queue and so destroyed after it: steps still queued never refer to a dead
  // log.
  std::vector<std::string> log;
  NSOperationQueue queue;
};

TEST_F(OperationQueueTest, RunsWhatIsReadyInOrderDuringTheDrainNotWhenAdded) {
  struct Case {
    const char* name;
    std::function<void(OperationQueueTest&)> arrange;
    std::vector<std::string> ran;
    int left;
  };
  const std::vector<Case> cases = {
      {"three in one frame",
       [](OperationQueueTest& t) {
         t.Add("a");
         t.Add("b");
         t.Add("c");
       },
       {"a", "b", "c"},
       0},
      {"a limit of 0 keeps everything",
       [](OperationQueueTest& t) {
         t.queue.SetMaxConcurrentOperationCount(0);
         t.Add("a");
         t.Add("b");
       },
       {},
       2},
      {"suspended leaves the list untouched",
       [](OperationQueueTest& t) {
         t.queue.SetIsSuspended(true);
         t.Add("a");
       },
       {},
       1},
      {"a cancelled operation is skipped and dropped",
       [](OperationQueueTest& t) {
         t.Add("a")->SetIsCancelled(true);
         t.Add("b");
       },
       {"b"},
       0},
      {"two added inside Main run after it, in order",
       [](OperationQueueTest& t) {
         // The additions go behind b, which was already waiting, hence a, b, a1, a2.
         t.Add("a", [&t] {
           t.Add("a1");
           t.Add("a2");
         });
         t.Add("b");
       },
       {"a", "b", "a1", "a2"},
       0},
      {"a nested drain inside Main does nothing",
       [](OperationQueueTest& t) {
         t.Add("a", [&t] {
           t.Add("inner");
           // If this call drained, inner would already be in the log at the next check.
           t.queue.ProcessQueue();
           EXPECT_EQ(t.log, std::vector<std::string>{"a"});
         });
       },
       {"a", "inner"},
       0},
      {"an operation waiting on one never queued stays, those behind it run",
       [](OperationQueueTest& t) {
         auto waiting = t.Add("waiting");
         // This dependency is in no queue, so it never finishes and the waiting step keeps its
         // place while b runs.
         waiting->AddDependency(std::make_shared<NSOperation>());
         t.Add("b");
       },
       {"b"},
       1},
      {"a dependency that runs frees its dependant in the same drain",
       [](OperationQueueTest& t) {
         auto later = t.Add("later");
         auto first = t.Add("first");
         // The dependant stands ahead of its dependency, so the drain has to pass over it, run
         // first and then come back to it.
         later->AddDependency(first);
       },
       {"first", "later"},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    // A new queue drops what the last row left behind and its suspension or limit of 0, which
    // would otherwise stop the rows after it; the limit of 1 must then be set again.
    queue = NSOperationQueue();
    queue.SetMaxConcurrentOperationCount(1);
    c.arrange(*this);
    EXPECT_TRUE(log.empty()) << "nothing runs when added";
    queue.ProcessQueue();
    EXPECT_EQ(log, c.ran);
    EXPECT_EQ(queue.OperationCount(), c.left);
  }
}

TEST_F(OperationQueueTest, CancelAllMarksEveryEntryAndEmptiesTheList) {
  auto a = Add("a");
  auto b = Add("b");
  queue.CancelAllOperations();
  EXPECT_EQ(queue.OperationCount(), 0);
  EXPECT_TRUE(a->IsCancelled());
  EXPECT_TRUE(b->IsCancelled());
  queue.ProcessQueue();
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(a->IsExecuting());
}

TEST_F(OperationQueueTest, RunOperationsAreFinishedAndDependenciesRemoveTheFirstOccurrence) {
  auto a = Add("a");
  queue.ProcessQueue();
  // The executing flag stays set after the run, so it does not tell a running operation from a
  // finished one.
  EXPECT_TRUE(a->IsExecuting());
  EXPECT_TRUE(a->IsFinished());
  NSOperation op;
  auto dep = std::make_shared<NSOperation>();
  op.AddDependency(dep);
  // The same dependency is held twice, so one removal takes the count from 2 to 1; removing null
  // matches nothing and leaves it at 1.
  op.AddDependency(dep);
  op.RemoveDependency(dep.get());
  EXPECT_EQ(op.dependencies.size(), 1u);
  op.RemoveDependency(nullptr);
  EXPECT_EQ(op.dependencies.size(), 1u);
}

TEST_F(OperationQueueTest, TwoOperationsQueueingEachOtherStopAtTheBoundAndGoOnNextDrain) {
  testsupport::LogCapture capture;
  std::function<void()> again;
  int runs = 0;
  // Each step queues its successor before it ends, so the list never runs empty and only the bound
  // stops the drain. The captures are references to locals, so the step left over at the end must
  // not run after the test body.
  again = [&] {
    ++runs;
    Add("loop", again);
  };
  Add("loop", again);
  queue.ProcessQueue();
  EXPECT_EQ(runs, static_cast<int>(NSOperationQueue::kMaxOperationsPerDrain));
  // With the bound at 256, the 256th step has queued one more, which waits for the next drain.
  EXPECT_EQ(queue.OperationCount(), 1);
  ASSERT_FALSE(capture.Errors().empty());
  // The number is spelled out in the text, so a change of kMaxOperationsPerDrain has to be made
  // here too.
  EXPECT_NE(capture.Errors().front().find("256 operations ran in one drain"), std::string::npos);
  queue.ProcessQueue();
  // The bound counts afresh in each drain: 256 more runs make 512.
  EXPECT_EQ(runs, 2 * static_cast<int>(NSOperationQueue::kMaxOperationsPerDrain));
}

}  // namespace
