// Name converters between the record fields' underscore names and the catalogue's camel-case
// property names. Stateless.
#pragma once

#include <string>
#include <string_view>

namespace GoogleProtocolBufferHelper {

// carClassID -> car_class_id, CarClass -> _car_class: an underscore before every upper-case
// character (digits and punctuation count as upper case) whose predecessor was not upper case,
// then everything lower-cased.
std::string GetUnderscoreDelimitedStringFromCamelCase(std::string_view text);
// The first character upper-cased, the rest unchanged; empty for empty text.
std::string GetSentenceCaseStringFrom(std::string_view text);
// The first character lower-cased, the rest unchanged; empty for empty text.
std::string GetCamelCaseStringFromSentenceCase(std::string_view text);

}  // namespace GoogleProtocolBufferHelper
