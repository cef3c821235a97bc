// The chat screen's list costs: configuring the 50 bubbles of a full conversation (colours, rank
// mark, sender look-up, label measuring and the bubble height; goal under 2 ms), and dropping the
// characters the field's font lacks from a 500-code-point text (goal under 50 µs).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/system_info.h"
#include "engine/ui/ui_label.h"
#include "model/chat_message.h"
#include "player/session_data_manager.h"
#include "social/chat/chat_display_info.h"
#include "social/chat/chat_rows.h"
#include "social/chat/chat_screens.h"
#include "social/chat/chat_texts.h"
#include "social/chat/chat_view_controller.h"
#include "ui/navigation_commander.h"

namespace {

void BM_ConfigureFiftyBubbles(benchmark::State& state) {
  Debug::SetConsoleEnabled(false);
  Engine engine;
  Screen::SetResolution(1280, 720);
  UIFont::SetMetrics("", UIFontMetrics{});
  RegisterChatScreens();
  std::vector<ChatBubbleView*> bubbles;
  std::vector<ChatMessage> messages(50);
  for (int i = 0; i < 50; ++i) {
    bubbles.push_back(
        NavigationCommander::SharedInstance().UIViewFromClassName<ChatBubbleView>(ChatTexts::ChatBubbleViewClass));
    ChatMessage& m = messages[static_cast<size_t>(i)];
    m.UserID = i % 3 == 0 ? "u-me" : "u-" + std::to_string(i % 7);
    m.Username = "Racer " + std::to_string(i % 7);
    m.Message = std::string(static_cast<size_t>(20 + (i * 13) % 180), 'w');
    m.messageType = i % 9;
  }
  SessionDataManager::SharedInstance();
  for (auto _ : state) {
    for (size_t i = 0; i < bubbles.size(); ++i) {
      const ChatMessage& m = messages[i];
      const ChatDisplayInfo display(m, "u-me");
      bubbles[i]->SetBubbleMessage(m.Message, m.UserID, m.Username, m.UserID, m.AvatarVersion,
                                   static_cast<int32_t>(i % 5), display, 0);
    }
    benchmark::DoNotOptimize(bubbles.back()->TappableSender());
  }
  SessionDataManager::OnApplicationQuit();
  state.counters["goal_ms"] = 2;
}
BENCHMARK(BM_ConfigureFiftyBubbles)->Unit(benchmark::kMillisecond);

// 500 code points of mixed Latin, accented letters and emoji against a font of ASCII letters.
void BM_RemoveUnsupportedCharacters500(benchmark::State& state) {
  UIFontMetrics metrics;
  for (char32_t c = U' '; c <= U'~'; ++c) metrics.characters.insert(c);
  UIFont::SetMetrics("BenchChat", metrics);
  std::string text;
  for (int i = 0; i < 500; ++i) {
    text += i % 10 == 0 ? "\xF0\x9F\x9A\x97" : i % 7 == 0 ? "\xC3\xA9" : std::string(1, static_cast<char>('a' + i % 26));
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(ChatViewController::RemoveUnsupportedCharacters(text, "BenchChat"));
  }
  state.counters["goal_us"] = 50;
}
BENCHMARK(BM_RemoveUnsupportedCharacters500)->Unit(benchmark::kMicrosecond);

}  // namespace
