// SHA-256 and MD5 through OpenSSL's digest interface, and random text from
// OpenSSL's generator (seeded by the system).

#include "KDNPdmPeerDigest.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace {

// Each byte gives two digits, the high half first, so the byte 10 becomes "0a" and the text is
// exactly twice iCount characters long, leading zeros kept.
std::string DigestHex(const unsigned char* iBytes, size_t iCount) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(iCount * 2);
  for (size_t i = 0; i < iCount; ++i) {
    out += digits[iBytes[i] >> 4];
    out += digits[iBytes[i] & 15];
  }
  return out;
}

// EVP_Digest reports how many bytes of the buffer it filled: 32 for SHA-256 (64 digits of text),
// 16 for MD5 (32 digits).
std::string DigestOf(const EVP_MD* iMethod, std::string_view iBytes) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(iBytes.data(), iBytes.size(), out, &length, iMethod, nullptr) != 1)
    throw std::runtime_error("the digest could not be computed");
  return DigestHex(out, length);
}

}  // namespace

std::string KDNPdmPeerSha256(std::string_view iBytes) { return DigestOf(EVP_sha256(), iBytes); }

std::string KDNPdmPeerMd5(std::string_view iBytes) { return DigestOf(EVP_md5(), iBytes); }

std::string KDNPdmPeerRandomHex(size_t iCount) {
  std::vector<unsigned char> bytes(iCount);
  // A count of 0 skips the generator and gives an empty text.
  if (iCount > 0 && RAND_bytes(bytes.data(), static_cast<int>(iCount)) != 1)
    throw std::runtime_error("no random bytes from the system");
  return DigestHex(bytes.data(), iCount);
}
