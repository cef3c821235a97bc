#include "net/http_request_descriptor.h"

#include <utility>

#include "engine/web_request.h"

namespace {

Error ArgumentError(std::string_view description) {
  return Error(std::string(HTTPRequestObjectTexts::ArgumentErrorDomain),
               ClientErrorCode::MissingArgument,
               nlohmann::ordered_json{{std::string(Error::DescriptionKey), description},
                                      {"argument", HTTPRequestObjectTexts::AddressArgument}});
}

template <class Init>
std::shared_ptr<HTTPRequestObject> Made(Init init, std::optional<Error>* error) {
  auto object = std::make_shared<HTTPRequestObject>();
  std::optional<Error> refused = init(*object);
  if (error) *error = refused;
  return refused ? nullptr : object;
}

}  // namespace

std::optional<Error> HTTPRequestObject::initWithURL(std::string address,
                                                    nlohmann::ordered_json dictionary,
                                                    std::string successNotificationName,
                                                    std::string failedNotificationName,
                                                    bool option, nlohmann::ordered_json info) {
  url = std::move(address);
  PostDictionary = std::move(dictionary);
  successNotification = std::move(successNotificationName);
  failedNotification = std::move(failedNotificationName);
  userInfo = std::move(info);
  SendImmediately = option;
  return ValidateObject();
}

std::optional<Error> HTTPRequestObject::initWithURL(std::string address,
                                                    nlohmann::ordered_json dictionary,
                                                    Block success, Block failed, bool option) {
  url = std::move(address);
  PostDictionary = std::move(dictionary);
  successBlock = std::move(success);
  failedBlock = std::move(failed);
  SendImmediately = option;
  return ValidateObject();
}

std::shared_ptr<HTTPRequestObject> HTTPRequestObject::RequestWithURL(
    std::string address, nlohmann::ordered_json dictionary, std::string successNotificationName,
    std::string failedNotificationName, bool option, nlohmann::ordered_json info,
    std::optional<Error>* error) {
  return Made(
      [&](HTTPRequestObject& object) {
        return object.initWithURL(std::move(address), std::move(dictionary),
                                  std::move(successNotificationName),
                                  std::move(failedNotificationName), option, std::move(info));
      },
      error);
}

std::shared_ptr<HTTPRequestObject> HTTPRequestObject::RequestWithURL(
    std::string address, nlohmann::ordered_json dictionary, std::string successNotificationName,
    std::string failedNotificationName, bool option, std::optional<Error>* error) {
  return RequestWithURL(std::move(address), std::move(dictionary),
                        std::move(successNotificationName), std::move(failedNotificationName),
                        option, nullptr, error);
}

std::shared_ptr<HTTPRequestObject> HTTPRequestObject::RequestWithURL(
    std::string address, nlohmann::ordered_json dictionary, Block success, Block failed,
    bool option, std::optional<Error>* error) {
  return Made(
      [&](HTTPRequestObject& object) {
        return object.initWithURL(std::move(address), std::move(dictionary), std::move(success),
                                  std::move(failed), option);
      },
      error);
}

std::optional<Error> HTTPRequestObject::ValidateObject() const {
  if (url.empty()) return ArgumentError(HTTPRequestObjectTexts::MissingAddressText);
  if (!WebUrl::IsAllowedAddress(url)) {
    return ArgumentError(HTTPRequestObjectTexts::UnusableAddressText);
  }
  return std::nullopt;
}

size_t HTTPRequestObject::HashCode() const { return std::hash<const void*>{}(this); }

std::string HTTPRequestObject::ToString() const {
  return std::string(HTTPRequestObjectTexts::ToStringPrefix) + std::to_string(HashCode());
}

std::string HTTPRequestObject::DebugDescription() const {
  return "<" + std::string(TypeName()) + ": " + ToString() + " url: " + url + ">";
}

HTTPRequestObjectBatch::HTTPRequestObjectBatch(std::string address,
                                               nlohmann::ordered_json dictionary,
                                               std::vector<Block> successBlocks,
                                               std::vector<Block> failedBlocks,
                                               std::vector<std::string> successNotifications,
                                               std::vector<std::string> failedNotifications)
    : SuccessBlockActions(std::move(successBlocks)),
      FailedBlockActions(std::move(failedBlocks)),
      SuccessNotifications(std::move(successNotifications)),
      FailedNotifications(std::move(failedNotifications)) {
  // The base's verdict is ValidateObject's, asked for by whoever sends the batch.
  (void)initWithURL(std::move(address), std::move(dictionary), Block(), Block(), true);
}
