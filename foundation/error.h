// Error: the failure value that asynchronous operations hand to their failure callbacks. A domain
// text naming where the failure was raised, a 32-bit code and an optional dictionary of details.
// Codes raised on the device are negative (ClientErrorCode); other codes come from the server.
// A plain value: copy it freely; not synchronised.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// Codes the client raises itself. Server codes are positive and pass through unchanged.
namespace ClientErrorCode {
inline constexpr int32_t SignatureMismatch = 1;     // the reply's signature does not match
inline constexpr int32_t MissingSignature = -1;     // the reply has no signature (network domain)
inline constexpr int32_t UnusablePlayerData = -1;   // loading got player data it cannot use
inline constexpr int32_t MissingArgument = -2;      // an operation refused a missing argument
inline constexpr int32_t TransportFailure = -3;     // the transfer failed without an HTTP status
inline constexpr int32_t EmptyResponse = -4;        // the reply is empty or not readable JSON
inline constexpr int32_t ReloadWithoutCode = -5;    // a reload was asked for without a code
inline constexpr int32_t RetriesExhausted = -6;     // every allowed send timed out
inline constexpr int32_t SeveralResponses = -7;     // the reply held more than one object
inline constexpr int32_t SocketInvalid = -8;        // the named socket is missing or closed
inline constexpr int32_t RpcFailure = -9;           // an RPC failed without an error code
inline constexpr int32_t MalformedReply = -10;      // a reply member had the wrong JSON type
inline constexpr int32_t HttpRestart = -11;         // restart after an unexpected HTTP failure
inline constexpr int32_t SocketRestart = -12;       // restart after an unexpected socket failure
inline constexpr int32_t RpcCancelled = -13;        // an RPC was cancelled as its socket closed
inline constexpr int32_t PurchaseWithoutCar = 149;  // a purchase reply lacks the expected car
inline constexpr int32_t NoSignedInPlayer = 999;    // no player is signed in
}  // namespace ClientErrorCode

class Error {
 public:
  // The key under which UserInfo may carry a description for LocalizedDescription.
  static constexpr std::string_view DescriptionKey = "description";
  // The three keys of GetErrorDictionary, in the order they are written.
  static constexpr std::string_view FirstKey = "first";
  static constexpr std::string_view SecondKey = "second";
  static constexpr std::string_view ValueKey = "value";

  // No domain, code 0, no user info.
  Error() = default;
  // A user info that is not a JSON object (null included) is kept as none.
  Error(std::string domain, int32_t code,
        std::optional<nlohmann::ordered_json> userInfo = std::nullopt);

  static Error ErrorWithDomainCodeUserInfo(std::string domain, int32_t code,
                                           std::optional<nlohmann::ordered_json> userInfo);

  const std::string& ErrorDomain() const { return domain_; }
  // Null when the error carries no details.
  const nlohmann::ordered_json* UserInfo() const { return userInfo_ ? &*userInfo_ : nullptr; }
  int32_t IntValue() const { return code_; }
  void SetIntValue(int32_t code) { code_ = code; }

  // Without user info: the domain. Otherwise the description stored under DescriptionKey
  // (empty when absent or not text) followed by " (code N)".
  std::string LocalizedDescription() const;

  // A dictionary of exactly three entries: FirstKey, SecondKey, ValueKey in that order.
  static nlohmann::ordered_json GetErrorDictionary(std::string_view first, std::string_view second,
                                                   nlohmann::ordered_json value);

  // "Error domain: D, code: N; " followed by the user info's content text, or "no details".
  std::string ToString() const;

 private:
  std::string domain_;
  int32_t code_ = 0;
  std::optional<nlohmann::ordered_json> userInfo_;
};
