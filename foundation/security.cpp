/*
 * Turns bytes into digests, keyed digests and TripleDES cipher text, and writes the results as hex
 * or Base64 text. The text overloads view their argument as bytes and pass it on, so the work is
 * done in one digest helper and one cipher helper. Encrypting runs the cipher and then Base64;
 * decrypting takes the same steps backwards. Failed digests come back as empty text, while failed
 * cipher or Base64 steps come back as no value, so callers must check for both.
 */
#include "foundation/security.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <memory>

#include "engine/openssl_digests.h"
#include "engine/settings.h"
#include "engine/system_info.h"
#include "foundation/juv_log.h"

namespace {

// A view without a copy: the text must stay alive for as long as the span is used.
std::span<const uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::string Digest(const EVP_MD* md, std::span<const uint8_t> bytes) {
  // One context per thread, kept for its next digest (EVP_Digest makes and frees one each call).
  thread_local const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(
      EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  // Sized for the longest digest OpenSSL has; length then tells how many bytes this one filled.
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // The init starts the reused context afresh, so nothing of an earlier digest, even a failed one,
  // enters this one.
  if (!context || EVP_DigestInit_ex2(context.get(), md, nullptr) != 1 ||
      EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) != 1 ||
      EVP_DigestFinal_ex(context.get(), out, &length) != 1) {
    JUVLog::Error("Security: digest failed");
    return {};
  }
  return Security::Hex({out, length});
}

// 24 bytes are three DES keys; 16 bytes are two, with the first used again for the third step.
// Null marks a length that is not supported, which Decrypt also uses to choose its log message.
const EVP_CIPHER* CipherForKey(size_t keyBytes) {
  if (keyBytes == 24) return EVP_des_ede3_ecb();
  if (keyBytes == 16) return EVP_des_ede_ecb();
  return nullptr;
}

// One TripleDES pass; the context is freed (and cleared) after each use.
std::optional<std::vector<uint8_t>> Crypt(std::span<const uint8_t> input, std::string_view key,
                                          bool encrypt) {
  const EVP_CIPHER* cipher = CipherForKey(key.size());
  if (!cipher) {
    JUVLog::Error("Security: the TripleDES key must be 16 or 24 bytes, not " +
                  std::to_string(key.size()));
    return std::nullopt;
  }
  const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(
      EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!context) return std::nullopt;
  // Padding adds 1 to 8 bytes, so the output can outgrow the input: 16 bytes encrypt to 24, and
  // the buffer holds 32.
  std::vector<uint8_t> out(input.size() + 16);
  int written = 0;
  int last = 0;
  const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
  // ECB takes no initialisation vector, hence the second null. The final call writes behind the
  // bytes already written; when decrypting it also checks the padding, so a wrong key or a cut-off
  // text usually fails there, though a wrong key can by chance leave valid padding.
  if (EVP_CipherInit_ex(context.get(), cipher, nullptr, keyBytes, nullptr, encrypt ? 1 : 0) != 1 ||
      EVP_CipherUpdate(context.get(), out.data(), &written, input.data(),
                       static_cast<int>(input.size())) != 1 ||
      EVP_CipherFinal_ex(context.get(), out.data() + written, &last) != 1) {
    return std::nullopt;
  }
  out.resize(static_cast<size_t>(written + last));
  return out;
}

}  // namespace

std::string Security::Hex(std::span<const uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const uint8_t b : bytes) {
    // High half first: 0xAF gives "a", then "f".
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

std::string Security::Base64Encode(std::span<const uint8_t> bytes) {
  // Four characters for each started group of three bytes: 4 bytes give 4 * (6 / 3) = 8.
  // EVP_EncodeBlock also writes a closing zero, which lands on the string's own terminator.
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                     static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(length));
  return out;
}

std::optional<std::vector<uint8_t>> Security::Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::vector<uint8_t> out(text.size() / 4 * 3);
  const int length =
      EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                      static_cast<int>(text.size()));
  if (length < 0) return std::nullopt;
  // EVP_DecodeBlock counts the padding as zero bytes.
  size_t padding = 0;
  if (!text.empty() && text.back() == '=') ++padding;
  if (text.size() > 1 && text[text.size() - 2] == '=') ++padding;
  // "TQ==" decodes to 3 bytes with 2 of padding, which leaves the single byte "M".
  out.resize(static_cast<size_t>(length) - padding);
  return out;
}

std::string Security::MD5Hash(std::string_view text) {
  return MD5Hash(Bytes(text));
}
std::string Security::SHA256Hash(std::string_view text) {
  return Digest(OpenSslDigests::Sha256(), Bytes(text));
}

std::string Security::MD5Hash(std::span<const uint8_t> bytes) {
  return Digest(OpenSslDigests::Md5(), bytes);
}

std::string Security::UnityDeviceIdentifier() {
  return SystemInfo::deviceUniqueIdentifier();
}

std::string Security::ODIN1() {
  // The identifier is a temporary string that lives until the end of this statement, so the span
  // over it stays valid while the digest runs.
  return Digest(OpenSslDigests::Sha1(), Bytes(UnityDeviceIdentifier()));
}

std::string Security::HMAC(std::string_view text) {
  const std::string key = Settings::GetString("security.hmac_key", "");
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // The leading :: picks OpenSSL's function; without it the name would mean this member.
  if (!::HMAC(OpenSslDigests::Sha1(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(text.data()), text.size(), out, &length)) {
    JUVLog::Error("Security: HMAC failed");
    return {};
  }
  return Hex({out, length});
}

std::optional<std::string> Security::EncryptString(std::string_view text) {
  return EncryptString(Bytes(text));
}

std::optional<std::string> Security::EncryptString(std::span<const uint8_t> bytes) {
  return Encrypt(bytes, Settings::GetString("security.cipher_key", ""));
}

std::optional<std::string> Security::Encrypt(std::string_view text, std::string_view key) {
  return Encrypt(Bytes(text), key);
}

std::optional<std::string> Security::Encrypt(std::span<const uint8_t> bytes, std::string_view key) {
  const auto cipherText = Crypt(bytes, key, true);
  if (!cipherText) return std::nullopt;
  return Base64Encode(*cipherText);
}

std::optional<std::string> Security::Decrypt(std::string_view base64, std::string_view key) {
  const auto bytes = Base64Decode(base64);
  if (!bytes) {
    JUVLog::Warning("Security: cipher text is not Base64");
    return std::nullopt;
  }
  return Decrypt(std::span<const uint8_t>(*bytes), key);
}

std::optional<std::string> Security::Decrypt(std::span<const uint8_t> bytes, std::string_view key) {
  const auto plain = Crypt(bytes, key, false);
  if (!plain) {
    // A key of the wrong length has been logged as an error already.
    if (CipherForKey(key.size())) JUVLog::Warning("Security: cipher text does not decrypt");
    return std::nullopt;
  }
  // Copied by length, so zero bytes in the plain text are kept.
  return std::string(plain->begin(), plain->end());
}
