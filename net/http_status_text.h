// Reading an HTTP status out of a failed transfer: the engine's transfer carries the status line
// in a response header and the status number in its error text (engine/web_request.h). The
// HTTP status codes the client recognises, and the two patterns: a status line in a header value
// ("HTTP/1.1 404 Not Found") and the first number in an error text. A status is always written
// with exactly three digits: "0404" or "4040" is no status, whichever pattern it is found by, so a
// stray number never turns a transport failure into an HTTP one. Thread-safe (pure).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace HttpStatusText {

// The 58 status codes the client knows by number.
inline constexpr std::array<int32_t, 58> KnownStatusCodes = {
    100, 101, 200, 201, 202, 203, 204, 205, 206, 207, 208, 226, 300, 301, 302,
    303, 304, 305, 307, 308, 400, 401, 402, 403, 404, 405, 406, 407, 408, 409,
    410, 411, 412, 413, 414, 415, 416, 417, 421, 422, 423, 424, 426, 428, 429,
    431, 451, 500, 501, 502, 503, 504, 505, 506, 507, 508, 510, 511};

bool IsKnownStatusCode(int64_t code);

// The status number of a status-line value ("HTTP/1.1 503 Service Unavailable" gives 503).
std::optional<int32_t> StatusOfStatusLine(std::string_view value);

// The first run of digits in the text, when it is exactly three digits long and a known status
// code ("503 Service Unavailable" gives 503; "0404", "4040" and "12 of 404" give none).
std::optional<int32_t> KnownStatusInText(std::string_view text);

// The status of a failed transfer, the one reading every request kind uses: the first header, in
// the headers' order, whose value is a status line; otherwise the known status that opens the
// error text's numbers; otherwise none. Headers: any range of (name, value) pairs.
template <class Headers>
std::optional<int32_t> StatusOfFailedTransfer(const Headers& headers, std::string_view errorText) {
  for (const auto& [name, value] : headers) {
    if (const std::optional<int32_t> status = StatusOfStatusLine(value)) return status;
  }
  return KnownStatusInText(errorText);
}

}  // namespace HttpStatusText
