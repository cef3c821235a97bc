/*
 * Checks log messages, the bounded chain they are linked into and the text file that chain is
 * written to. A message is built first and joins the chain only when WriteLogMessage is called;
 * the file tests then read back what has been committed to disk. The chain, the category switches,
 * the stack trace flag and the log file are static state, reached without any object. The chain
 * tests do not reset it, so their exact counts need a process in which nothing was logged before.
 */
#include "foundation/log_message.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "foundation/log_file.h"
#include "tests/support/temp_dir.h"

namespace {

using Message = JUVLog::Message;

// Follows the newer links from the oldest message until a null one, so an empty chain gives an
// empty list and a loop in the links would never end.
std::vector<int32_t> ChainSequence() {
  std::vector<int32_t> sequence;
  for (auto m = JUVLog::OldestMessage(); m; m = m->NewerMessage())
    sequence.push_back(m->SequenceNumber());
  return sequence;
}

TEST(LogMessageTest, KindsDifferInTextColourAndDisplay) {
  JUVLog::JUVLogInit();
  JUVLog::SetStackTraceEnabled(false);
  const Message plain("hello", LogCategory::Race);
  const JUVLog::WarningMessage warning("careful");
  const JUVLog::ErrorMessage error("broken");

  EXPECT_EQ(plain.FullText(), "LogCategory.Race.hello");
  EXPECT_EQ(warning.FullText(), "[Warning] careful");
  EXPECT_EQ(error.FullText(), "[Error] broken");
  EXPECT_TRUE(plain.StackTrace().empty());
  EXPECT_EQ(&warning.Category(), &LogCategory::WarningsAndErrors);

  EXPECT_EQ(plain.LogColor(), (LogColor{1, 1, 1, 1}));
  EXPECT_EQ(warning.LogColor(), (LogColor{1, 0.92156863f, 0.015686275f, 1}));
  EXPECT_EQ(error.LogColor(), (LogColor{1, 0, 0, 1}));

  EXPECT_FALSE(plain.ShouldDisplay());  // Race is off
  // The switch is read when ShouldDisplay is called: plain was built while Race was off and still
  // changes its answer.
  LogCategory::Race.SetEnabled(true);
  EXPECT_TRUE(plain.ShouldDisplay());
  LogCategory::WarningsAndErrors.SetEnabled(false);
  EXPECT_TRUE(warning.ShouldDisplay());
  EXPECT_TRUE(error.ShouldDisplay());

  // Numbers are handed out on construction, not on writing. None of these three is ever written,
  // yet if plain has n, warning has n + 1 and error n + 2.
  EXPECT_EQ(warning.SequenceNumber(), plain.SequenceNumber() + 1);
  EXPECT_EQ(error.SequenceNumber(), plain.SequenceNumber() + 2);
}

TEST(LogMessageTest, StackTraceIsCapturedOnlyWhenEnabled) {
  JUVLog::SetStackTraceEnabled(true);
  const Message traced("x", LogCategory::General);
  EXPECT_FALSE(traced.StackTrace().empty());
  // Searching for an empty trace would succeed at position 0, so this says something only because
  // the line before rules that out.
  EXPECT_NE(traced.FullText().find(traced.StackTrace()), std::string::npos);
}

TEST(LogMessageTest, ChainLinksOldestToNewestAndIsBounded) {
  Debug::SetConsoleEnabled(false);
  EXPECT_EQ(JUVLog::OldestMessage(), nullptr);
  auto first = std::make_shared<Message>("a", LogCategory::General);
  auto second = std::make_shared<Message>("b", LogCategory::General);
  JUVLog::WriteLogMessage(first);
  JUVLog::WriteLogMessage(second);
  JUVLog::WriteLogMessage(second);  // a second write must not make a loop
  EXPECT_EQ(JUVLog::OldestMessage(), first);
  EXPECT_EQ(JUVLog::LatestMessage(), second);
  EXPECT_EQ(first->NewerMessage(), second);
  EXPECT_EQ(second->OlderMessage(), first);
  EXPECT_EQ(second->NewerMessage(), nullptr);
  EXPECT_EQ(ChainSequence().size(), 2u);

  for (size_t i = 0; i < Message::kMessageChainLimit; ++i)
    JUVLog::WriteLogMessage(std::make_shared<Message>("n", LogCategory::General));
  const auto sequence = ChainSequence();
  ASSERT_EQ(sequence.size(), Message::kMessageChainLimit);
  // The new messages were built right after second, so the first survivor carries the next number.
  EXPECT_EQ(sequence.front(), second->SequenceNumber() + 1);  // both first ones dropped
  // The test still holds first, but a message that falls out of the chain loses its link into it.
  EXPECT_EQ(first->NewerMessage(), nullptr);
  EXPECT_EQ(JUVLog::OldestMessage()->OlderMessage(), nullptr);
}

// The 4 * 500 = 2000 messages must fit within kMessageChainLimit, or messages dropped at the limit
// would look like lost ones.
TEST(LogMessageTest, ThreadsAppendWithoutLosingMessages) {
  Debug::SetConsoleEnabled(false);
  constexpr int kThreads = 4;
  constexpr int kEach = 500;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([] {
      // kEach is a constant expression, so the lambda can read it without capturing it.
      for (int i = 0; i < kEach; ++i)
        JUVLog::WriteLogMessage(std::make_shared<JUVLog::WarningMessage>("w"));
    });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(ChainSequence().size(), static_cast<size_t>(kThreads * kEach));
}

// Reads in binary mode so that line ends are compared as written. A file that cannot be opened
// gives an empty text, just like an empty file.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(JUVLogFileTest, FileHoldsTheChainInBatchesAndWarningsAtOnce) {
  Debug::SetConsoleEnabled(false);
  const auto folder = testsupport::UseTempDataFolder();
  JUVLog::JUVLogInit();
  JUVLog::SetStackTraceEnabled(false);
  // Written before the file existed: still part of the first batch.
  JUVLog::WriteLogMessage(std::make_shared<Message>("before", LogCategory::Race));
  JUVLog::SetLogToFile(true);
  EXPECT_EQ(JUVLogFile::Path(), folder / "velocare_log.txt");

  // With a batch of 100 this writes m0 to m97. The message logged before the file was opened does
  // not count towards the batch, though it is written with it.
  for (int i = 0; i < JUVLogFile::kCommitBatch - 2; ++i)
    JUVLog::WriteLogMessage(std::make_shared<Message>("m" + std::to_string(i), LogCategory::Race));
  EXPECT_EQ(ReadFile(JUVLogFile::Path()), "");  // 98 commits: below the batch

  JUVLog::WriteLogMessage(std::make_shared<Message>("last", LogCategory::Race));  // 99 commits
  EXPECT_EQ(ReadFile(JUVLogFile::Path()), "");
  JUVLog::WriteLogMessage(std::make_shared<JUVLog::ErrorMessage>("boom"));  // forced
  // The error takes the waiting messages to disk with it, in chain order: before, m0 to m97, last,
  // boom.
  std::string expected = "LogCategory.Race.before\n";
  for (int i = 0; i < JUVLogFile::kCommitBatch - 2; ++i)
    expected += "LogCategory.Race.m" + std::to_string(i) + "\n";
  expected += "LogCategory.Race.last\n[Error] boom\n";
  EXPECT_EQ(ReadFile(JUVLogFile::Path()), expected);

  // A warning forces a write too, and only the new line is added.
  JUVLog::WriteLogMessage(std::make_shared<JUVLog::WarningMessage>("again"));
  EXPECT_EQ(ReadFile(JUVLogFile::Path()), expected + "[Warning] again\n");

  // Switched off, nothing more is written.
  JUVLog::SetLogToFile(false);
  JUVLog::WriteLogMessage(std::make_shared<JUVLog::ErrorMessage>("quiet"));
  EXPECT_EQ(ReadFile(JUVLogFile::Path()), expected + "[Warning] again\n");
}

TEST(JUVLogFileTest, CreateFileEmptiesAnOldFileOnce) {
  const auto folder = testsupport::UseTempDataFolder();
  {
    // The inner scope closes this stream, so the old text is on disk before CreateFile runs.
    std::ofstream old(folder / "velocare_log.txt");
    old << "from the last run\n";
  }
  JUVLogFile::CreateFile();
  EXPECT_EQ(ReadFile(JUVLogFile::Path()), "");
  JUVLog::WriteLogMessage(std::make_shared<JUVLog::ErrorMessage>("one"));
  JUVLogFile::Commit(true);
  JUVLogFile::CreateFile();  // already open: keeps what was written
  EXPECT_EQ(ReadFile(JUVLogFile::Path()), "[Error] one\n");
  JUVLogFile::Commit(true);  // nothing new
  EXPECT_EQ(ReadFile(JUVLogFile::Path()), "[Error] one\n");
}

}  // namespace
