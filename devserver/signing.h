// The double's own signing: the envelope signature (MD5 of the formatted signature input) and
// the socket log-in token (SHA-256), on OpenSSL's EVP interface, from the salt, format, version
// and token separator that the client's settings name. Thread-safe; a Signer is immutable.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

std::string Md5Hex(std::string_view text);
std::string Sha256Hex(std::string_view text);
// Fresh random bytes as lower-case hex (2 digits a byte).
std::string RandomHex(size_t bytes);

// Applies a format text whose placeholders are {0}..{9} ("{{" and "}}" stand for braces).
// None when the format is malformed or names a value that is not given.
std::optional<std::string> ApplyFormat(std::string_view format,
                                       const std::vector<std::string_view>& values);

struct SigningSettings {
  std::string salt;
  std::string format;
  std::string version;
  std::string tokenSeparator;
  // From the settings files; missing values are empty (Valid() is then false).
  static SigningSettings FromSettings();
  bool Valid() const;
};

class Signer {
 public:
  explicit Signer(SigningSettings settings) : settings_(std::move(settings)) {}

  const SigningSettings& settings() const { return settings_; }
  // The envelope signature over (salt, version, sync sequence text, payload text).
  std::string Sign(std::string_view version, std::string_view syncSequence,
                   std::string_view payload) const;
  // The socket log-in token of a user at a time stamp under a session key.
  std::string LoginToken(std::string_view timeStamp, std::string_view userId,
                         std::string_view sessionKey) const;

 private:
  SigningSettings settings_;
};

// Constant-time comparison of two texts.
bool SameText(std::string_view a, std::string_view b);

}  // namespace devserver
