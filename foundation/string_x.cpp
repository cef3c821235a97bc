/*
 * Trims, parses, cuts, folds and encodes text, returning new values and leaving the input alone.
 * The number parses share one template that strips white space and a plus sign, then demands that
 * from_chars consume the rest; the value getters turn its empty result into zero. Path segment
 * encoding builds on the general percent-encoder.
 */
#include "foundation/string_x.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include <boost/url/encode.hpp>
#include <boost/url/rfc/unreserved_chars.hpp>

namespace {

bool IsSpace(char c) {
  // Listed by hand because std::isspace depends on the locale and is undefined for negative char
  // values.
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// from_chars takes a leading minus but no plus; the parses here accept either.
std::string_view DropPlus(std::string_view text) {
  // The plus goes only when no second sign follows: "+5" becomes "5", while "+-5" stays whole and
  // fails in from_chars instead of reading as -5.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') {
    text.remove_prefix(1);
  }
  return text;
}

template <typename Number>
std::optional<Number> ParseWhole(std::string_view text) {
  text = DropPlus(Trim(text));
  Number number{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  // Refuses partial parses: for "12px" from_chars stops at "p", short of the end. A number out of
  // range is refused through the error code.
  if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
  return number;
}

}  // namespace

bool StringX::Exists(std::optional<std::string_view> text) {
  return text && !text->empty();
}

std::optional<int32_t> StringX::ParseInt32(std::string_view text) {
  return ParseWhole<int32_t>(text);
}

int32_t StringX::IntValue(std::optional<std::string_view> text) {
  if (!text) return 0;
  return ParseInt32(*text).value_or(0);
}

double StringX::DoubleValue(std::optional<std::string_view> text) {
  if (!text) return 0.0;
  return ParseWhole<double>(*text).value_or(0.0);
}

std::string StringX::PathExtension(std::string_view text) {
  const size_t dot = text.rfind('.');
  return dot == std::string_view::npos ? std::string() : std::string(text.substr(dot + 1));
}

std::string StringX::StringByDeletingPathExtension(std::string_view text) {
  const size_t dot = text.rfind('.');
  return std::string(dot == std::string_view::npos ? text : text.substr(0, dot));
}

char StringX::AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string StringX::AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = AsciiLower(c);
  return lower;
}

bool StringX::EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  // The four-iterator form also compares lengths, so texts of different sizes are unequal and
  // neither is read past its end.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

std::string StringX::PercentEncode(std::string_view text) {
  return boost::urls::encode(boost::core::string_view(text.data(), text.size()),
                             boost::urls::unreserved_chars);
}

std::string StringX::EncodePathSegment(std::string_view text) {
  std::string out = PercentEncode(text);
  // Full stops are unreserved and pass through PercentEncode unchanged, so these two segments need
  // their own spelling.
  if (out == ".") return "%2E";
  if (out == "..") return "%2E%2E";
  return out;
}
