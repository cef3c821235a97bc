// The outcome of reading or writing records: success, or an error with a message saying what
// was wrong with the input. Errors travel as values; nothing here throws.
#pragma once

#include <string>
#include <utility>

namespace records {

class CodecStatus {
 public:
  CodecStatus() = default;
  static CodecStatus Ok() { return CodecStatus(); }
  static CodecStatus Error(std::string message) { return CodecStatus(std::move(message)); }

  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  const std::string& message() const { return message_; }

 private:
  explicit CodecStatus(std::string message) : failed_(true), message_(std::move(message)) {}
  bool failed_ = false;
  std::string message_;
};

}  // namespace records
