/*
 * Writes digests and random bytes as lower-case hex and builds the devserver's two keyed texts
 * from them. Signer joins its settings with the caller's values, by ApplyFormat for the envelope
 * and by the separator for the log-in token, and hashes the result. SigningSettings is read once
 * and asked for Valid before a Signer relies on it, because Sign has no way to report a format
 * that does not apply.
 */
#include "devserver/signing.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>

#include "devserver/protocol_texts.h"
#include "engine/settings.h"

namespace devserver {
namespace {

std::string Hex(const unsigned char* bytes, size_t count) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(count * 2);
  for (size_t i = 0; i < count; ++i) {
    // The high half of the byte comes first: 0x3f gives "3f".
    out.push_back(kDigits[bytes[i] >> 4]);
    out.push_back(kDigits[bytes[i] & 0x0f]);
  }
  return out;
}

std::string DigestHex(const EVP_MD* md, std::string_view text) {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!ctx || EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1 ||
      EVP_DigestUpdate(ctx.get(), text.data(), text.size()) != 1 ||
      EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1) {
    // Throwing keeps a caller from comparing or sending a digest that was never completed.
    throw std::runtime_error("digest failed");
  }
  return Hex(digest, length);
}

}  // namespace

std::string Md5Hex(std::string_view text) { return DigestHex(EVP_md5(), text); }
std::string Sha256Hex(std::string_view text) { return DigestHex(EVP_sha256(), text); }

// RandomHex(16) gives 32 digits; when OpenSSL has no random bytes to give it throws, so no
// predictable key goes out.
std::string RandomHex(size_t bytes) {
  std::vector<unsigned char> buffer(bytes);
  if (RAND_bytes(buffer.data(), static_cast<int>(buffer.size())) != 1) {
    throw std::runtime_error("no random bytes");
  }
  return Hex(buffer.data(), buffer.size());
}

// One pass, in which the values are copied in and not scanned again, so braces inside a payload
// stay as they are. "{0}-{{{1}}}" with the values a and b gives "a-{b}".
std::optional<std::string> ApplyFormat(std::string_view format,
                                       const std::vector<std::string_view>& values) {
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '{') {
      if (i + 1 < format.size() && format[i + 1] == '{') {
        out.push_back('{');
        ++i;
        continue;
      }
      if (i + 2 >= format.size() || format[i + 2] != '}' || format[i + 1] < '0' ||
          format[i + 1] > '9') {
        return std::nullopt;
      }
      const size_t index = static_cast<size_t>(format[i + 1] - '0');
      if (index >= values.size()) return std::nullopt;
      out.append(values[index]);
      i += 2;
    } else if (c == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
        out.push_back('}');
        ++i;
        continue;
      }
      return std::nullopt;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

SigningSettings SigningSettings::FromSettings() {
  SigningSettings s;
  s.salt = Settings::GetString(std::string(texts::kSaltSetting), "");
  s.format = Settings::GetString(std::string(texts::kFormatSetting), "");
  s.version = Settings::GetString(std::string(texts::kVersionSetting), "");
  s.tokenSeparator = Settings::GetString(std::string(texts::kTokenSeparatorSetting), "");
  return s;
}

// Whether ApplyFormat succeeds depends on the format and the number of values, not on their
// contents, so four empty texts try out what Sign will do.
bool SigningSettings::Valid() const {
  return !salt.empty() && !version.empty() && !tokenSeparator.empty() &&
         ApplyFormat(format, {"", "", "", ""}).has_value();
}

std::string Signer::Sign(std::string_view version, std::string_view syncSequence,
                         std::string_view payload) const {
  const auto input = ApplyFormat(settings_.format, {settings_.salt, version, syncSequence, payload});
  return Md5Hex(input.value_or(""));
}

std::string Signer::LoginToken(std::string_view timeStamp, std::string_view userId,
                               std::string_view sessionKey) const {
  std::string input;
  const std::string& sep = settings_.tokenSeparator;
  input.append(settings_.salt).append(sep).append(timeStamp).append(sep).append(userId).append(sep).append(
      sessionKey);
  return Sha256Hex(input);
}

bool SameText(std::string_view a, std::string_view b) {
  // The sizes are compared first, as CRYPTO_memcmp reads the same count from both texts.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace devserver
