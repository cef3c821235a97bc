// Digests and the string cipher of the transport, on OpenSSL's EVP interface: MD5 behind every
// request and race signature, SHA-256 of the socket log-in token, SHA-1 of the device
// identifier, HMAC-SHA1, and TripleDES (ECB, PKCS7 padding, Base64 text) for encrypted
// identifiers. The keys are settings
// (security.cipher_key, security.hmac_key). Thread-safe.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class Security {
 public:
  // 32 lower-case hex digits.
  static std::string MD5Hash(std::string_view text);
  // SHA-256 of the UTF-8 text (the socket log-in token): 64 lower-case hex digits.
  static std::string SHA256Hash(std::string_view text);
  static std::string MD5Hash(std::span<const uint8_t> bytes);
  static std::string UnityDeviceIdentifier();
  // SHA-1 of the device identifier: 40 lower-case hex digits.
  static std::string ODIN1();
  // HMAC-SHA1 of the text under the configured key, lower-case hex. The text is not logged.
  static std::string HMAC(std::string_view text);

  // TripleDES under the configured key, as Base64.
  static std::optional<std::string> EncryptString(std::string_view text);
  static std::optional<std::string> EncryptString(std::span<const uint8_t> bytes);
  // TripleDES (ECB, PKCS7) under the UTF-8 bytes of a 16- or 24-byte key, as Base64. None, with
  // an error logged, for a key of another length.
  static std::optional<std::string> Encrypt(std::string_view text, std::string_view key);
  static std::optional<std::string> Encrypt(std::span<const uint8_t> bytes, std::string_view key);
  // The plain text; none, with a warning logged, for text that is not Base64, bytes that do not
  // decrypt under the key, or a key of the wrong length.
  static std::optional<std::string> Decrypt(std::string_view base64, std::string_view key);
  static std::optional<std::string> Decrypt(std::span<const uint8_t> bytes, std::string_view key);

  static std::string Base64Encode(std::span<const uint8_t> bytes);
  static std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);
  static std::string Hex(std::span<const uint8_t> bytes);
};
