#include "foundation/lzf_codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/hex.h"

namespace {

using testsupport::Bytes;
using testsupport::FromHex;
using testsupport::Text;

// Raw LZF blocks made by an independent LZF implementation (the lzfjs package, a port of
// liblzf), with the text each one decodes to. tools/lzf_crosscheck repeats the check both ways.
std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

struct Vector {
  std::string plain;
  const char* lzfHex;
};
const Vector kIndependentVectors[] = {
    {R"({"ChatMessages":[],"ChatConversationID":"team-7","HasUnreadMessages":false,"Order":0,"TimeLastMessageReceived":0.0,"AvatarVersion":0})",
     "137b22436861744d65737361676573223a5b5d2c2240111f436f6e766572736174696f6e4944223a227465616d"
     "2d37222c22486173556e7202656164e001341766616c73652c224f72646572223a302c2254696d654c6173c057"
     "075265636569766564201b002e201d0641766174617256205e205c2013007d"},
    // 276 bytes from one long back reference run: the output outgrows twice the input.
    {Repeat("abc", 92), "0361626361e0ff028107016263"},
    {"{\"Message\":\"Gr\xc3\xbc\xc3\x9f"
     "e aus M\xc3\xbcnchen \xe2\x80\x94 \xe6\x9d\xb1\xe4\xba\xac\",\"UserID\":\"u1\"}",
     "1f7b224d657373616765223a224772c3bcc39f6520617573204dc3bc6e6368656e1320e2809420e69db1e4baac"
     "222c22557365724944202a037531227d"},
    {"x", "0078"},
};

TEST(LzfCodecTest, DecodesBlocksOfAnIndependentImplementation) {
  for (const auto& v : kIndependentVectors) {
    const auto result = LzfCodec::Decompress(FromHex(v.lzfHex));
    ASSERT_TRUE(result.ok()) << v.plain;
    EXPECT_EQ(Text(result.bytes), v.plain);
  }
}

// liblzf's own block for the first vector's text, which the independent decoder was checked to
// turn back into that text; a change in what we write shows here.
TEST(LzfCodecTest, WritesTheBlockTheIndependentDecoderWasCheckedOn) {
  const auto packed = LzfCodec::Compress(Bytes(kIndependentVectors[0].plain));
  ASSERT_TRUE(packed.ok());
  EXPECT_EQ(packed.bytes,
            FromHex("127b22436861744d65737361676573223a5b5d2c60111f436f6e766572736174696f6e4944"
                    "223a227465616d2d37222c22486173556e7202656164e001341766616c73652c224f726465"
                    "72223a302c2254696d654c6173c057075265636569766564201b002e201d06417661746172"
                    "56205e205c2013007d"));
}

TEST(LzfCodecTest, CompressedBlocksAreRawAndRoundTrip) {
  std::string large;
  for (int i = 0; i < 20000; ++i) large += "row " + std::to_string(i % 97) + ";";
  for (const std::string& plain :
       {std::string("x"), kIndependentVectors[0].plain, large, std::string(100000, '\0')}) {
    const auto packed = LzfCodec::Compress(Bytes(plain));
    ASSERT_TRUE(packed.ok());
    ASSERT_FALSE(packed.bytes.empty());
    // No header: the first byte of a block is a control byte, never a magic number.
    EXPECT_NE(packed.bytes[0], 'Z');
    const auto unpacked = LzfCodec::Decompress(packed.bytes);
    ASSERT_TRUE(unpacked.ok());
    EXPECT_EQ(Text(unpacked.bytes), plain);
  }
}

TEST(LzfCodecTest, EmptyInputGivesEmptyOutputBothWays) {
  EXPECT_TRUE(LzfCodec::Compress({}).ok());
  EXPECT_TRUE(LzfCodec::Compress({}).bytes.empty());
  EXPECT_TRUE(LzfCodec::Decompress({}).ok());
  EXPECT_TRUE(LzfCodec::Decompress({}).bytes.empty());
}

TEST(LzfCodecTest, CorruptInputIsAnErrorNotALoop) {
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"literal run longer than the input", FromHex("1f7b22")},
      {"back reference before the start", FromHex("20ff")},
      {"plain JSON read as LZF", Bytes(R"({"a":1})")},
      {"truncated block",
       [] {
         auto b = FromHex(kIndependentVectors[0].lzfHex);
         b.resize(b.size() - 3);
         return b;
       }()},
  };
  for (const auto& c : cases) {
    const auto result = LzfCodec::Decompress(c.bytes);
    EXPECT_EQ(result.status, LzfCodec::Status::Corrupt) << c.what;
    EXPECT_TRUE(result.bytes.empty()) << c.what;
  }
}

TEST(LzfCodecTest, OutputPastTheBoundIsTooLargeNotCorrupt) {
  const auto packed = LzfCodec::Compress(Bytes(std::string(100000, 'a')));
  ASSERT_TRUE(packed.ok());
  EXPECT_EQ(LzfCodec::Decompress(packed.bytes, 50000).status, LzfCodec::Status::TooLarge);
  EXPECT_TRUE(LzfCodec::Decompress(packed.bytes, 100000).ok());
}

}  // namespace
