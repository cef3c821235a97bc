/*
 * Writes the message chain to a text file in batches. CreateFile opens the writer once, and Commit
 * asks ChainAfter for whatever follows the last message written.
 */
#include "foundation/log_file.h"

#include <fstream>
#include <memory>
#include <mutex>

#include "foundation/local_storage_util.h"
#include "foundation/log_message.h"

namespace {

struct FileState {
  std::mutex mutex;
  std::unique_ptr<std::ofstream> writer;
  // Shared ownership keeps this message alive after the chain has dropped it; ChainAfter then
  // returns the whole chain.
  std::shared_ptr<JUVLog::Message> lastWritten;
  int callsSinceWrite = 0;
};

FileState& File() {
  static FileState state;
  return state;
}

}  // namespace

std::filesystem::path JUVLogFile::Path() {
  return LocalStorageUtil::SharedInstance().GetRawPersistentDataPath() + std::string(kFileName);
}

void JUVLogFile::CreateFile() {
  auto& file = File();
  std::lock_guard lock(file.mutex);
  if (file.writer) return;
  auto writer = std::make_unique<std::ofstream>(Path(), std::ios::binary | std::ios::trunc);
  if (!*writer) {
    JUVLog::Warning("Log file could not be created: " + Path().string());
    return;
  }
  file.writer = std::move(writer);
}

void JUVLogFile::Commit(bool force) {
  auto& file = File();
  std::lock_guard lock(file.mutex);
  ++file.callsSinceWrite;
  // Unforced calls 1 to 99 after a write return here and the 100th writes. Without a writer the
  // count keeps rising.
  if (!force && file.callsSinceWrite < kCommitBatch) return;
  if (!file.writer) return;
  for (const auto& message : JUVLog::Message::ChainAfter(file.lastWritten)) {
    *file.writer << message->FullText() << kLineTerminator;
    file.lastWritten = message;
  }
  file.writer->flush();
  file.callsSinceWrite = 0;
}
