// ErrorMessageManager: turns an error code (and optionally a domain) into the title and message
// of an alert. The table of known codes is built once, on first use, from the localisation
// look-up; codes it does not know get fallback texts that name the code. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "foundation/error_message.h"

class ErrorMessageManager {
 public:
  // The domain in which the HTTP request layer raises transport failures (code -3). Its code
  // table is empty: such failures read the transport message.
  static constexpr std::string_view TransportDomain = "NetworkErrorDomain";

  // From the code's decimal text ("-1", "200") to its message.
  using CodeTable = std::unordered_map<std::string, ErrorMessage>;

  static ErrorMessageManager& SharedInstance();

  // Gives every key the table reads a built-in English text (engine/localization.h), so that
  // alerts read as English before any localisation arrives. Call before the first SharedInstance.
  static void RegisterBuiltInTexts();

  // A new message the caller owns, from the default domain's table.
  ErrorMessage ErrorMessageByErrorCode(int32_t code) const;
  // A copy of the table's entry for the code in that domain; for an absent code -3 in a known
  // domain, the transport message; otherwise the fallback texts with the code. The result's
  // domain is always the default domain.
  ErrorMessage ErrorMessageByErrorCodeAndDomain(int32_t code, std::string_view domain) const;

  // Stores message under key, replacing an entry already there.
  static void setObjectForKey(ErrorMessage message, const std::string& key, CodeTable& codeTable);

 private:
  ErrorMessageManager();

  std::unordered_map<std::string, CodeTable> domains_;
};
