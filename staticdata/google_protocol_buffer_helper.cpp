/*
 * Converts names one byte at a time with the C library's case functions, returning a new string
 * from each call.
 */
#include "staticdata/google_protocol_buffer_helper.h"

#include <cctype>

namespace {

// A character counts as upper case when upper-casing leaves it unchanged.
bool CountsAsUpper(char c) {
  const auto u = static_cast<unsigned char>(c);
  return std::toupper(u) == u;
}

char Upper(char c) {
  return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}
char Lower(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

}  // namespace

namespace GoogleProtocolBufferHelper {

std::string GetUnderscoreDelimitedStringFromCamelCase(std::string_view text) {
  std::string result;
  // Room for one underscore per two characters; a name that needs more only costs a reallocation.
  result.reserve(text.size() + text.size() / 2);
  bool previousUpper = false;
  for (const char c : text) {
    const bool upper = CountsAsUpper(c);
    // Only the first of a run of upper-case characters gets an underscore. As a digit counts as
    // upper case, "size2Max" becomes "size_2max", with nothing between the 2 and the m.
    if (upper && !previousUpper) result.push_back('_');
    result.push_back(Lower(c));
    previousUpper = upper;
  }
  return result;
}

std::string GetSentenceCaseStringFrom(std::string_view text) {
  std::string result(text);
  if (!result.empty()) result[0] = Upper(result[0]);
  return result;
}

std::string GetCamelCaseStringFromSentenceCase(std::string_view text) {
  std::string result(text);
  if (!result.empty()) result[0] = Lower(result[0]);
  return result;
}

}  // namespace GoogleProtocolBufferHelper
