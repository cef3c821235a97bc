// The optional text log file: the message chain written out, oldest first, one message per line,
// in batches. The writer and its position are guarded by a lock of their own. Thread-safe.
#pragma once

#include <filesystem>
#include <string_view>

class JUVLogFile {
 public:
  static constexpr std::string_view kFileName = "velocare_log.txt";
  static constexpr std::string_view kLineTerminator = "\n";
  // Calls to Commit without force before a batch is written.
  static constexpr int kCommitBatch = 100;

  // Creates (or empties) the file in the data folder and opens it; nothing when already open.
  static void CreateFile();
  // Counts the call; writes the messages not yet written when forced or once a batch is full.
  static void Commit(bool force);

  static std::filesystem::path Path();
};
