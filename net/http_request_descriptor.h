// Plain HTTP request descriptors: HTTPRequestObject describes one HTTP post apart from the
// request queues (its address, its post dictionary, and how its outcome is announced: by
// notification names or by callbacks); HTTPRequestObjectBatch gathers several outcomes under one
// post. Plain data holders with validation; sending them is not part of them. Validation returns
// an Error, never throws: an address is required, and it must be https, or plain http to a
// loopback address. Not synchronised.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/error.h"

namespace HTTPRequestObjectTexts {
// The domain of a refused descriptor; its code is ClientErrorCode::MissingArgument and its
// description (user info under Error::DescriptionKey) names the argument.
inline constexpr std::string_view ArgumentErrorDomain = "ArgumentErrorDomain";
inline constexpr std::string_view AddressArgument = "url";
inline constexpr std::string_view MissingAddressText = "HTTPRequestObject: an address (url) is required";
inline constexpr std::string_view UnusableAddressText =
    "HTTPRequestObject: the address (url) must be https, or http to a loopback address";
// ToString: this text followed by the object's hash code.
inline constexpr std::string_view ToStringPrefix = "HTTPRequestObject ";
}  // namespace HTTPRequestObjectTexts

class HTTPRequestObject {
 public:
  using Block = std::function<void(const nlohmann::ordered_json& object)>;

  HTTPRequestObject() = default;
  virtual ~HTTPRequestObject() = default;

  // Notification form: stores the address, the dictionary, the two names, the user info and the
  // option, then validates.
  std::optional<Error> initWithURL(std::string url, nlohmann::ordered_json dictionary,
                                   std::string successNotificationName,
                                   std::string failedNotificationName, bool option,
                                   nlohmann::ordered_json info = nullptr);
  // Callback form: stores the address, the dictionary, the two callbacks and the option, then
  // validates.
  std::optional<Error> initWithURL(std::string url, nlohmann::ordered_json dictionary,
                                   Block success, Block failed, bool option);

  // A new object initialised the same way; null when it is refused (the reason in `error`,
  // when given).
  static std::shared_ptr<HTTPRequestObject> RequestWithURL(
      std::string url, nlohmann::ordered_json dictionary, std::string successNotificationName,
      std::string failedNotificationName, bool option, nlohmann::ordered_json info,
      std::optional<Error>* error = nullptr);
  static std::shared_ptr<HTTPRequestObject> RequestWithURL(
      std::string url, nlohmann::ordered_json dictionary, std::string successNotificationName,
      std::string failedNotificationName, bool option, std::optional<Error>* error = nullptr);
  static std::shared_ptr<HTTPRequestObject> RequestWithURL(std::string url,
                                                           nlohmann::ordered_json dictionary,
                                                           Block success, Block failed,
                                                           bool option,
                                                           std::optional<Error>* error = nullptr);

  // None when the object may be sent; otherwise the argument failure naming the address.
  std::optional<Error> ValidateObject() const;

  // PostDictionary when postDataAlreadyHashed is set, else PostDictionaryWithHash.
  const nlohmann::ordered_json& PostDictionaryProcessed() const {
    return postDataAlreadyHashed ? PostDictionary : PostDictionaryWithHash;
  }
  void SetPostDictionaryProcessed(nlohmann::ordered_json value) {
    PostDictionaryWithHash = std::move(value);
  }

  // The fixed text followed by the object's hash code.
  std::string ToString() const;
  // "<type: ToString() url: address>".
  std::string DebugDescription() const;
  // A number that stays the same for this object while it lives.
  size_t HashCode() const;
  virtual std::string_view TypeName() const { return "HTTPRequestObject"; }

  std::string url;
  nlohmann::ordered_json PostDictionary;
  std::string successNotification;
  std::string failedNotification;
  nlohmann::ordered_json userInfo;
  Block successBlock;
  Block failedBlock;
  nlohmann::ordered_json PostDictionaryWithHash;
  bool postDataAlreadyHashed = false;
  bool SendImmediately = false;
  // A second flag, independent of postDataAlreadyHashed.
  bool PostDataAlreadyHashed = false;
};

class HTTPRequestObjectBatch : public HTTPRequestObject {
 public:
  // Initialises the base with the address and the dictionary, no callbacks and the option set,
  // then stores the four lists. `ValidateObject` says whether the batch may be sent.
  HTTPRequestObjectBatch(std::string url, nlohmann::ordered_json dictionary,
                         std::vector<Block> successBlocks, std::vector<Block> failedBlocks,
                         std::vector<std::string> successNotifications,
                         std::vector<std::string> failedNotifications);

  std::string_view TypeName() const override { return "HTTPRequestObjectBatch"; }

  std::vector<Block> SuccessBlockActions;
  std::vector<Block> FailedBlockActions;
  std::vector<std::string> SuccessNotifications;
  std::vector<std::string> FailedNotifications;
};
