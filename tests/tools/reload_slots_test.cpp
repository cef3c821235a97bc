// What the client's start gives the app reload: its race-challenge step forgets the AI manager's
// computer opponent, so the next one is made anew. The start runs in a process of its own (as the
// client's would), which writes down what it found wrong.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/loading/loading_slots.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "race/ai_manager.h"
#include "tests/support/temp_dir.h"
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
  GTEST_FLAG_SET(death_test_style, "fast");
  testsupport::TempDir dir;
  const std::filesystem::path report = dir.path() / "fault.txt";
  EXPECT_EXIT(
      {
        Debug::SetConsoleEnabled(false);
        const std::string fault = StartAndReset();
        {
          std::ofstream out(report);
          out << fault << "checked\n";
        }
        _exit(0);
      },
      testing::ExitedWithCode(0), "");
  std::ifstream in(report);
  const std::string fault{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(fault, "checked\n");
}

}  // namespace
