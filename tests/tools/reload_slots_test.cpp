// What the client's start gives the app reload: its race-challenge step forgets the AI manager's
// computer opponent, so the next one is made anew. The start runs in a process of its own (as the
// client's would), which writes down what it found wrong.
#include <gtest/gtest.h>

#include <string>

#include "app/loading/loading_slots.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "race/ai_manager.h"
#include "tests/support/child_process.h"
#include "tools/velocare/startup_registration.h"

namespace {

std::string StartAndReset() {
  Engine engine;
  RegisterStartupSlots();
  LoadingSlots& slots = LoadingSlotsOf();
  if (!slots.ResetRaceChallenges) return "the reload's race-challenge step is empty";
  AIManager& ai = AIManager::SharedInstance();
  ai.AiUser();
  if (!ai.HasAiUser()) return "no computer opponent made";
  slots.ResetRaceChallenges();
  if (ai.HasAiUser()) return "the computer opponent outlived the reload's step";
  return "";
}

TEST(ReloadSlotsTest, TheRaceChallengeStepForgetsTheComputerOpponent) {
  EXPECT_EQ(testsupport::CheckInChild(StartAndReset), "");
}

}  // namespace
