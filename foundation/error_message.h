// ErrorMessage: the title and message an alert shows for an error code, with the code and the
// domain it belongs to. A plain value; not synchronised.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class ErrorMessage {
 public:
  // The domain of the game's own error table, assumed when no domain is given.
  static constexpr std::string_view DefaultDomain = "VelocareErrorDomain";

  ErrorMessage(int32_t code, std::string message, std::string title,
               std::string domain = std::string(DefaultDomain));

  ErrorMessage Copy() const { return *this; }

  std::string Domain;
  int32_t ErrorCode = 0;
  std::string Message;
  std::string Title;
};
