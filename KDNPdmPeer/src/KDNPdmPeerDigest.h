#ifndef KDNPdmPeerDigest_h
#define KDNPdmPeerDigest_h
// Digests for the peer's store: SHA-256 for the checksums of vault files and
// the salted password verifiers of users, MD5 because the connector may send
// the password as its MD5 digest (the schema's password encoding "MD5"). Both
// give lowercase hexadecimal text.

#include <string>
#include <string_view>

std::string KDNPdmPeerSha256(std::string_view iBytes);
std::string KDNPdmPeerMd5(std::string_view iBytes);
// iCount random bytes from the system as hexadecimal text (session ids, salts).
std::string KDNPdmPeerRandomHex(size_t iCount);

#endif
