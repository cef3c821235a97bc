#include "foundation/security.h"

#include <gtest/gtest.h>

#include "engine/settings.h"
#include "tests/support/report_capture.h"

namespace {

// Expected values computed once with `openssl dgst -md5 / -sha1 / -sha1 -hmac KEY` and
// `openssl enc -des-ede3 -K HEX(KEY) -base64` on the same bytes.
constexpr const char* kCipherKey = "VelocareDevCipherKey2026";
constexpr const char* kHmacKey = "VelocareDevHmacKey-2026-ab";

struct Vector {
  const char* text;
  const char* md5;
  const char* sha1;
  const char* hmac;
  const char* des3;
};

constexpr Vector kVectors[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709",
     "05943b455317ec3efc4a6f7015f1916acf9aad7d", "5MUamPZA778="},
    {"hello", "5d41402abc4b2a76b9719d911017c592", "aaf4c61ddcc5e8a2dabede0f3b482cd9aea9434d",
     "07f49826e6c88805a68e3058663a6520215b7e34", "JxLH8wWt5TQ="},
    {"Grüße, Velocare!", "4c545b333096249186c643607b0d6d17",
     "c0441807c675f4d0f95a1ca271c36d01afbd3d8f", "5f41ac811458ebde5045080129991373a92c0c8d",
     "SuidfUhB750dGu/zS+WGRJOnqBnQTvzQ"},
};

class SecurityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings::Set("security.cipher_key", kCipherKey);
    Settings::Set("security.hmac_key", kHmacKey);
  }
};

TEST_F(SecurityTest, DigestsAndCipherMatchTheOpensslTools) {
  for (const Vector& v : kVectors) {
    EXPECT_EQ(Security::MD5Hash(v.text), v.md5) << v.text;
    EXPECT_EQ(Security::HMAC(v.text), v.hmac) << v.text;
    EXPECT_EQ(Security::EncryptString(std::string_view(v.text)), v.des3) << v.text;
    EXPECT_EQ(Security::Decrypt(v.des3, kCipherKey), v.text) << v.text;
  }
}

TEST_F(SecurityTest, Odin1IsTheSha1OfTheDeviceIdentifier) {
  Settings::Set("device.unique_id", "hello");
  EXPECT_EQ(Security::UnityDeviceIdentifier(), "hello");
  EXPECT_EQ(Security::ODIN1(), kVectors[1].sha1);
}

TEST_F(SecurityTest, RoundTripsUnderTwoAndThreeKeyTripleDes) {
  // `openssl enc -des-ede` with the 16-byte key.
  EXPECT_EQ(Security::Encrypt("hello", "0123456789abcdef"), "qm5j84FYbv8=");
  for (const char* key : {"0123456789abcdef", kCipherKey}) {
    for (const char* text : {"", "x", "exactly8", "a longer text with ümlauts and 17+ bytes"}) {
      const auto cipherText = Security::Encrypt(text, key);
      ASSERT_TRUE(cipherText) << key;
      EXPECT_EQ(Security::Decrypt(*cipherText, key), text) << key << " " << text;
    }
  }
}

TEST_F(SecurityTest, BadKeysAndCipherTextsGiveNoValueAndAreLogged) {
  testsupport::ReportCapture capture;
  EXPECT_EQ(Security::Encrypt("hello", "short"), std::nullopt);
  EXPECT_EQ(capture.reports().size(), 1u);
  EXPECT_EQ(Security::Decrypt("not base64!", kCipherKey), std::nullopt);
  // Decrypting under another key fails the padding check (or, rarely, yields other bytes).
  const auto other = Security::Decrypt("SuidfUhB750dGu/zS+WGRJOnqBnQTvzQ", "0123456789abcdef");
  EXPECT_NE(other, std::optional<std::string>("Grüße, Velocare!"));
  EXPECT_EQ(Security::Decrypt("AAAA", kCipherKey), std::nullopt);  // not a whole block
  EXPECT_GE(capture.breadcrumbs().size(), 3u);
}

}  // namespace
