// The status a failed transfer reports: every request kind reads it through one function.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "net/http_status_text.h"

namespace {

TEST(HttpStatusTextTest, AStatusIsThreeDigitsFromTheStatusLineOrAKnownCodeInTheErrorText) {
  struct Case {
    const char* statusLine;  // the "STATUS" header's value; null: no header
    const char* error;
    std::optional<int32_t> status;
  };
  const Case cases[] = {
      // The status line wins over the text, and needs no known code.
      {"HTTP/1.1 503 Service Unavailable", "404 Not Found", 503},
      {"HTTP/2 404", "", 404},
      {"HTTP/1.1 599 Odd", "", 599},
      {"HTTP/1.1   404 Not Found", "", 404},
      // A malformed status line is no status line: the text decides.
      {"HTTP/1.1 0404 Not Found", "", std::nullopt},
      {"HTTP/1.1 40", "", std::nullopt},
      {"HTTP/x 404", "404 Not Found", 404},
      {"http/1.1 404", "", std::nullopt},
      {"Not Found", "", std::nullopt},
      // The first number of the text, only when it is exactly three digits and known.
      {nullptr, "503 Service Unavailable", 503},
      {nullptr, "status: 404", 404},
      {nullptr, "0404 Not Found", std::nullopt},
      {nullptr, "00404", std::nullopt},
      {nullptr, "4040 Not Found", std::nullopt},
      {nullptr, "40 Not Found", std::nullopt},
      {nullptr, "999 Unknown", std::nullopt},
      {nullptr, "12 of 404", std::nullopt},
      {nullptr, "404abc", 404},
      {nullptr, "99999999999999999999404", std::nullopt},
      {nullptr, "Connection refused", std::nullopt},
      {nullptr, "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.statusLine ? c.statusLine : "(no header)") + " | " + c.error);
    // The JSON requests keep headers in order, the downloads by name: both read the same.
    std::vector<std::pair<std::string, std::string>> ordered = {{"CONTENT-TYPE", "text/plain"}};
    std::map<std::string, std::string> byName = {{"CONTENT-TYPE", "text/plain"}};
    if (c.statusLine) {
      ordered.emplace_back("STATUS", c.statusLine);
      byName.emplace("STATUS", c.statusLine);
    }
    EXPECT_EQ(HttpStatusText::StatusOfFailedTransfer(ordered, c.error), c.status);
    EXPECT_EQ(HttpStatusText::StatusOfFailedTransfer(byName, c.error), c.status);
  }
}

}  // namespace
