// Reading an HTTP status out of a failed transfer: the engine's transfer carries the status line
// in a response header and the status number in its error text (engine/web_request.h). The
// HTTP status codes the client recognises, and the two patterns: a status line in a header value
// ("HTTP/1.1 404 Not Found") and the first number in an error text. Thread-safe (pure).
#pragma once

#include <array>
#include <cstdint>
#include <map>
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

// The status of the first header, in the map's order, whose value is a status line.
std::optional<int32_t> StatusFromHeaders(const std::map<std::string, std::string>& headers);

// The first whole number in the text, when it is a known status code.
std::optional<int32_t> KnownStatusInText(std::string_view text);

}  // namespace HttpStatusText
