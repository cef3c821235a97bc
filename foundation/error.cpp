/*
 * Carries a failure's domain, code and optional details, and turns them into text. The constructor
 * keeps details only when they are a JSON object, and both text methods choose their wording by
 * whether any were kept.
 */
#include "foundation/error.h"

#include <utility>

#include "foundation/dictionary_extension.h"

using nlohmann::ordered_json;

Error::Error(std::string domain, int32_t code, std::optional<ordered_json> userInfo)
    : domain_(std::move(domain)), code_(code) {
  if (userInfo && userInfo->is_object()) userInfo_ = std::move(userInfo);
}

Error Error::ErrorWithDomainCodeUserInfo(std::string domain, int32_t code,
                                         std::optional<ordered_json> userInfo) {
  return Error(std::move(domain), code, std::move(userInfo));
}

std::string Error::LocalizedDescription() const {
  if (!userInfo_) return domain_;
  const ordered_json description =
      DictionaryExtension::Get(*userInfo_, DescriptionKey, ordered_json(""));
  // A description of another kind counts as empty: with code -3 and no usable description the text
  // is " (code -3)".
  std::string text = description.is_string() ? description.get<std::string>() : std::string();
  text += " (code ";
  text += std::to_string(code_);
  text += ")";
  return text;
}

ordered_json Error::GetErrorDictionary(std::string_view first, std::string_view second,
                                       ordered_json value) {
  // ordered_json keeps keys in insertion order, so the order of these assignments is the order
  // written.
  ordered_json dictionary = ordered_json::object();
  dictionary[std::string(FirstKey)] = first;
  dictionary[std::string(SecondKey)] = second;
  dictionary[std::string(ValueKey)] = std::move(value);
  return dictionary;
}

std::string Error::ToString() const {
  std::string text = "Error domain: ";
  text += domain_;
  text += ", code: ";
  text += std::to_string(code_);
  text += "; ";
  text += userInfo_ ? DictionaryExtension::ToContentString(*userInfo_) : "no details";
  return text;
}
