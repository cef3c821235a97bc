// The engine stopwatch counts virtual time frame by frame, in whole milliseconds.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/stopwatch.h"

namespace {

// Follows one watch with each frame worth 0.05 s of virtual time: five frames give 250 ms, three
// while stopped add nothing, and a second Start carries on from 250 to 300.
TEST(Stopwatch, CountsVirtualFramesAndStopsAndRestarts) {
  EngineOptions options;
  options.virtualFrameSeconds = 0.05;
  Engine engine(options);
  Stopwatch watch;
  EXPECT_EQ(watch.ElapsedMilliseconds(), 0);
  watch.Start();
  engine.RunFrames(5);
  EXPECT_EQ(watch.ElapsedMilliseconds(), 250);
  watch.Stop();
  engine.RunFrames(3);
  EXPECT_EQ(watch.ElapsedMilliseconds(), 250);
  watch.Start();
  engine.RunFrames(1);
  EXPECT_EQ(watch.ElapsedMilliseconds(), 300);
  // Restart clears the time and keeps running; Reset, below, clears it and stops.
  watch.Restart();
  EXPECT_EQ(watch.ElapsedMilliseconds(), 0);
  EXPECT_TRUE(watch.isRunning());
  engine.RunFrames(1);
  EXPECT_EQ(watch.ElapsedMilliseconds(), 50);
  watch.Reset();
  EXPECT_FALSE(watch.isRunning());
  EXPECT_EQ(watch.ElapsedMilliseconds(), 0);
}

}  // namespace
