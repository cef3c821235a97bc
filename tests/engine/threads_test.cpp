/*
 * Checks how work crosses threads. Closures given to Engine::Post from other threads wait in a
 * queue and run on the thread that calls RunFrame, so they can change plain variables without a
 * lock. Worker jobs run on other threads, so the count they share is atomic, and they report
 * results by posting back.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine/worker_pool.h"

namespace {

TEST(MainThreadQueueTest, ClosuresFromAnotherThreadRunOnTheLoopInPostOrder) {
  Engine engine;
  const auto mainThread = std::this_thread::get_id();
  std::vector<int> order;
  bool allOnMain = true;
  std::thread producer([&] {
    for (int i = 0; i < 1000; ++i) {
      engine.Post([&, i] {
        order.push_back(i);
        allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
      });
    }
  });
  // Joined before the first look at order: every Post is done, so an empty list shows that posting
  // alone runs nothing.
  producer.join();
  EXPECT_TRUE(order.empty());
  engine.RunFrame();
  ASSERT_EQ(order.size(), 1000u);
  for (int i = 0; i < 1000; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], i);
  EXPECT_TRUE(allOnMain);
}

TEST(MainThreadQueueTest, PostDuringTheRunIsKeptForTheNextFrame) {
  Engine engine;
  int ran = 0;
  engine.Post([&] {
    ++ran;
    // Posted while the queue is being run. Taken in the same frame, it would make the count 2 too
    // early, and a closure that posts itself again could keep a frame from ending.
    engine.Post([&] { ++ran; });
  });
  engine.RunFrame();
  EXPECT_EQ(ran, 1);
  engine.RunFrame();
  EXPECT_EQ(ran, 2);
}

TEST(MainThreadQueueTest, ConcurrentProducersLoseNothing) {
  Engine engine;
  std::atomic<bool> stop{false};
  int received = 0;
  std::vector<std::thread> producers;
  for (int t = 0; t < 4; ++t) {
    producers.emplace_back([&] {
      for (int i = 0; i < 500; ++i) engine.Post([&] { ++received; });
    });
  }
  // The loop runs while the producers post.
  while (received < 2000) engine.RunFrame();
  for (auto& p : producers) p.join();
  // One more frame after the joins, so that a closure run twice would push the count past 4 x 500
  // = 2000.
  engine.RunFrame();
  EXPECT_EQ(received, 2000);
  stop = true;
}

TEST(WorkerPoolTest, JobsRunOffTheMainThreadAndReportThroughTheQueue) {
  Engine engine;
  const auto mainThread = std::this_thread::get_id();
  std::atomic<int> offMain{0};
  int results = 0;
  for (int i = 0; i < 20; ++i) {
    engine.workers().Submit([&] {
      if (std::this_thread::get_id() != mainThread) ++offMain;
      engine.Post([&] { ++results; });
    });
  }
  // Must come before the frame: once the pool is idle every job has made its Post, so a single
  // frame collects all 20.
  engine.workers().WaitIdle();
  engine.RunFrame();
  EXPECT_EQ(offMain.load(), 20);
  EXPECT_EQ(results, 20);
}

}  // namespace
