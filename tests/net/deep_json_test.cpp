// Deep JSON from outside: every source is read with the json.max_depth bound. Text nested to the
// bound is read as before; one level more is refused before the parser (or any recursive copy
// of the value) meets it, with an error naming the source, and ends in that source's failure
// path. A reply nested 100,000 deep once overflowed the stack.
#include <algorithm>
#include <functional>
#include <random>
#include <string>

#include "engine/asset_bundle.h"
#include "engine/bounded_json.h"
#include "foundation/json_helper.h"
#include "staticdata/game_settings_override.h"
#include "tests/net/net_test_support.h"
#include "tests/net/socket_fixture.h"
#include "tests/support/bundle_bytes.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_writer.h"

namespace sockettest {
namespace {

using Json = nlohmann::ordered_json;

std::string StoredZip(const std::vector<testsupport::ZipEntry>& entries) {
  testsupport::TempDir folder;
  testsupport::WriteZip(folder.path() / "b.zip", entries, true);
  return testsupport::ReadFileText(folder.path() / "b.zip");
}

// Everything the error reporter heard, one text.
std::string Heard(const testsupport::LogCapture& log) {
  std::string all;
  for (const auto& line : log.breadcrumbs()) all += line + "\n";
  for (const auto& report : log.reports()) all += report.message + "\n";
  return all;
}

// `levels` arrays nested in one another.
std::string Nest(int levels) {
  const auto n = static_cast<size_t>(std::max(0, levels));
  return std::string(n, '[') + std::string(n, ']');
}

class DeepJsonTest : public SocketTest {
 protected:
  // What a source made of a text nested `depth` deep in all: "" when it read it, else the
  // error it gave. Each also checks that a refusal took the source's failure path.
  struct Source {
    const char* name;
    const char* errorNames;  // the source as the error names it
    std::function<std::string(DeepJsonTest&, int depth)> read;
  };

  static std::string Reply(DeepJsonTest&, int depth) {
    // [ {signed members..., "x": nest} ]: two levels around the nesting.
    Json reply = nettest::SignedObject({.payload = std::string("{}")});
    std::string body = Json::array({reply}).dump();
    body.insert(body.size() - 2, ",\"x\":" + Nest(depth - 2));
    const auto check = JUVRequestSigning::CheckReply(body);
    if (check.outcome == JUVRequestSigning::ReplyCheck::Outcome::Deliver) return "";
    EXPECT_EQ(check.outcome, JUVRequestSigning::ReplyCheck::Outcome::Unexpected);
    return check.context;
  }

  static std::string Payload(DeepJsonTest&, int depth) {
    const auto check = JUVRequestSigning::CheckReply(nettest::SignedBody({.payload = Nest(depth)}));
    if (check.outcome == JUVRequestSigning::ReplyCheck::Outcome::Deliver) {
      const auto payload = JUVRequestSigning::ReadPayload(check);
      EXPECT_TRUE(payload && payload->is_array());
      return "";
    }
    EXPECT_EQ(check.outcome, JUVRequestSigning::ReplyCheck::Outcome::Unexpected)
        << "a refused payload is no success with an empty payload";
    return check.context;
  }

  static std::string Frame(DeepJsonTest& test, int depth) {
    auto socket = test.OpenReady();
    std::vector<Json> received;
    manager().RegisterHandler(
        static_cast<SocketServerAction>(5),
        [&](JUVNetworkSocket&, const Json& data) { received.push_back(data); });
    socket->DecodeJSONMessage("{\"a\":5,\"id\":1,\"data\":" + Nest(depth - 1) + "}");
    test.engine.RunFrames(2);
    manager().UnregisterHandler(static_cast<SocketServerAction>(5));
    if (received.size() == 1) return "";
    EXPECT_EQ(test.services.alerts.size(), 1u) << "the restart alert";
    return Heard(test.log);
  }

  static std::string Manifest(DeepJsonTest&, int depth) {
    std::string manifest =
        R"({"format": "velocare-bundle", "formatVersion": 1, "assets": [], "x": )" +
        Nest(depth - 1) + "}";
    std::string error;
    if (AssetBundle::LoadFromMemory(StoredZip({{"manifest.json", manifest}}), error)) {
      return "";
    }
    return error;
  }

  static std::string Override(DeepJsonTest&, int depth) {
    GameSettings settings;
    const auto error = ApplyGameSettingsOverride(settings, "{\"x\":" + Nest(depth - 1) + "}");
    return error ? error->LocalizedDescription() : "";
  }

  static std::string Stored(DeepJsonTest& test, int depth) {
    if (JSONHelper::ToObject(Nest(depth))) return "";
    return Heard(test.log);
  }

  void RunTable(int limit) {
    const std::vector<Source> sources = {
        {"reply", "the reply", Reply},
        {"reply payload", "the reply payload", Payload},
        {"socket frame", "a text frame of socket MainSocket", Frame},
        {"bundle manifest", "bad bundle manifest", Manifest},
        {"game settings override", "game settings override", Override},
        {"stored value", "JSONHelper.ToObject", Stored},
    };
    const std::string past = ": nested deeper than " + std::to_string(limit) + " levels";
    for (const Source& source : sources) {
      SCOPED_TRACE(source.name);
      EXPECT_EQ(source.read(*this, limit), "") << "at the bound";
      testsupport::CloseSocketsAndForgetHandlers(engine);
      services.alerts.clear();
      const std::string error = source.read(*this, limit + 1);
      EXPECT_NE(error.find(std::string(source.errorNames) + past), std::string::npos) << error;
      testsupport::CloseSocketsAndForgetHandlers(engine);
      services.alerts.clear();
    }
  }
};

TEST_F(DeepJsonTest, EachSourceReadsTextAtTheBoundAndRefusesOneLevelMoreNamingItself) {
  RunTable(BoundedJson::kDefaultMaxDepth);
}

TEST_F(DeepJsonTest, TheBoundIsTheSettingAndAHundredThousandLevelsAreRefusedAtOnce) {
  Settings::Set("json.max_depth", "12");
  RunTable(12);
  EXPECT_TRUE(JSONHelper::ToObject(Nest(100000)) == std::nullopt);
  Settings::Set("json.max_depth", "0");
  EXPECT_EQ(BoundedJson::MaxDepth(), BoundedJson::kDefaultMaxDepth);
  Settings::Unset("json.max_depth");
}

TEST(BoundedJsonTest, BracketsInsideStringsAndEscapedQuotesDoNotCount) {
  EXPECT_EQ(BoundedJson::NestingDepth(R"({"a": "[[[{{", "b": ["\"]]]["]})"), 2);
  EXPECT_EQ(BoundedJson::NestingDepth("[[]][[[]]]"), 3);
  EXPECT_EQ(BoundedJson::NestingDepth("17"), 0);
}

// The depth read one character at a time, as a reader of the text would.
int DepthCharByChar(const std::string& text, int stopAbove) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      if (deepest > stopAbove) return deepest;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

// Texts long enough to span many 64-character blocks, made of the characters that matter (strings
// and escapes crossing block ends among them), and a stop inside or past the text's depth.
TEST(BoundedJsonTest, LongTextsNestAsReadCharacterByCharacter) {
  std::mt19937 random(71);
  const std::string alphabet = "\"\\[]{}a:,";
  for (int round = 0; round < 3000; ++round) {
    std::string text(std::uniform_int_distribution<size_t>(0, 400)(random), 'a');
    for (char& c : text) {
      c = alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(random)];
      // Some texts with no backslash, as most replies are.
      if (c == '\\' && round % 3 == 0) c = 'a';
    }
    const int stopAbove = round % 2 == 0 ? BoundedJson::kLargestMaxDepth : round % 7;
    ASSERT_EQ(BoundedJson::NestingDepth(text, stopAbove), DepthCharByChar(text, stopAbove))
        << "stop above " << stopAbove << ": " << text;
  }
}

}  // namespace
}  // namespace sockettest
