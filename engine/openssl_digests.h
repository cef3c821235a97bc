// OpenSSL digests fetched from the default provider once and kept: a digest or HMAC call given
// EVP_sha256() and the like looks its implementation up anew on every call, which costs more than
// digesting a short text. Each falls back to the built-in method when the fetch fails.
#pragma once

#include <openssl/evp.h>

namespace OpenSslDigests {

inline const EVP_MD* Sha256() {
  static const EVP_MD* const fetched = EVP_MD_fetch(nullptr, "SHA256", nullptr);
  return fetched ? fetched : EVP_sha256();
}
inline const EVP_MD* Sha1() {
  static const EVP_MD* const fetched = EVP_MD_fetch(nullptr, "SHA1", nullptr);
  return fetched ? fetched : EVP_sha1();
}
inline const EVP_MD* Md5() {
  static const EVP_MD* const fetched = EVP_MD_fetch(nullptr, "MD5", nullptr);
  return fetched ? fetched : EVP_md5();
}

}  // namespace OpenSslDigests
