// The in-memory chain of log messages, the logging switches and their storage. A message names
// its category; warnings and errors always display. JUVLog::WriteLogMessage echoes a message to
// the engine console and appends it to the chain, which keeps the newest kMessageChainLimit
// messages (older ones are dropped). The chain is guarded by its own lock; the switches and the
// category flags are meant for the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/juv_log.h"
#include "foundation/log_category.h"

struct LogColor {
  float r, g, b, a;
  friend bool operator==(const LogColor&, const LogColor&) = default;
};

class JUVLog::Message {
 public:
  static constexpr size_t kMessageChainLimit = 10000;

  // Captures the stack trace (empty unless traces are enabled) and takes the next sequence number.
  Message(std::string text, LogCategory& category);
  virtual ~Message() = default;
  Message(const Message&) = delete;
  Message& operator=(const Message&) = delete;

  virtual std::string FullText() const;
  virtual ::LogColor LogColor() const { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  virtual bool ShouldDisplay() const { return category_.Enabled(); }

  const std::string& Text() const { return text_; }
  const std::string& StackTrace() const { return stackTrace_; }
  LogCategory& Category() const { return category_; }
  int32_t SequenceNumber() const { return sequenceNumber_; }

  // The neighbours in the chain, null at its ends or once dropped from it. Read under the lock.
  std::shared_ptr<Message> OlderMessage() const;
  std::shared_ptr<Message> NewerMessage() const;

  // The messages after `last` in the chain, oldest first, taken under the chain lock: the whole
  // chain when `last` is null or has been dropped from it.
  static std::vector<std::shared_ptr<Message>> ChainAfter(const std::shared_ptr<Message>& last);

 private:
  friend class JUVLog;

  std::string text_;
  std::string stackTrace_;
  LogCategory& category_;
  int32_t sequenceNumber_;
  std::weak_ptr<Message> older_;
  std::weak_ptr<Message> newer_;
  bool inChain_ = false;
};

class JUVLog::WarningMessage : public JUVLog::Message {
 public:
  static constexpr std::string_view kLabel = "[Warning] ";
  explicit WarningMessage(std::string text);
  std::string FullText() const override;
  ::LogColor LogColor() const override { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
  bool ShouldDisplay() const override { return true; }
};

class JUVLog::ErrorMessage : public JUVLog::Message {
 public:
  static constexpr std::string_view kLabel = "[Error] ";
  explicit ErrorMessage(std::string text);
  std::string FullText() const override;
  ::LogColor LogColor() const override { return {1.0f, 0.0f, 0.0f, 1.0f}; }
  bool ShouldDisplay() const override { return true; }
};

// The keys of the logging switches in the debug settings store; each category is stored under its
// name.
struct LogSettingKeys {
  static constexpr std::string_view kStackTrace = "JUVLog.StackTracesEnabled";
  static constexpr std::string_view kLogToFile = "JUVLog.LogToFile";
};

// What AddTweaks hands to the debug menu: the folder's label and order, and one label per
// category (groups carry kGroupSuffix). The debug menu installs the sink.
struct LogTweaks {
  static constexpr std::string_view kFolderLabel = "Logging";
  static constexpr int32_t kFolderOrder = 400;
  static constexpr std::string_view kGroupSuffix = " (group)";

  using Sink = std::function<void(const std::string& folder, int32_t order,
                                  const std::vector<std::string>& labels)>;
  static void InstallSink(Sink sink);
};
