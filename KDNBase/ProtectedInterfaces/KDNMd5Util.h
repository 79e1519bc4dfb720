#ifndef KDNMd5Util_h
#define KDNMd5Util_h
// The MD5 message digest (RFC 1321) of a text, for the login's password
// encoding "MD5". An object is one digest context; digestCATUnicodeString
// resets it, digests the text and clears it again.
//
// The digest covers every byte of the text's UTF-8 form (what
// CATUnicodeString::ConvertToChar gives), so that two different passwords
// never share a digest input; the PDM peer computes the same when it checks
// such a login. Defined entirely in this header.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "CATUnicodeString.h"
#include "IUnknown.h"

class KDNMd5Util {
 public:
  KDNMd5Util() { Reset(); }
  ~KDNMd5Util() { Wipe(); }

  // The 32 lowercase hexadecimal digits of the digest of usText into
  // *pusDigest (untouched when null). Always S_OK.
  HRESULT digestCATUnicodeString(const CATUnicodeString& usText, CATUnicodeString* pusDigest) {
    Reset();
    const char* pBytes = usText.ConvertToChar();
    Update(reinterpret_cast<const unsigned char*>(pBytes), static_cast<size_t>(usText.GetLengthInByte()));
    unsigned char Digest[16];
    Final(Digest);
    static const char Hex[] = "0123456789abcdef";
    char Text[33];
    for (int i = 0; i < 16; ++i) {
      Text[2 * i] = Hex[Digest[i] >> 4];
      Text[2 * i + 1] = Hex[Digest[i] & 0x0f];
    }
    Text[32] = '\0';
    if (pusDigest) *pusDigest = CATUnicodeString(Text);
    std::memset(Digest, 0, sizeof(Digest));
    Wipe();
    return S_OK;
  }

 private:
  KDNMd5Util(const KDNMd5Util&) = delete;
  KDNMd5Util& operator=(const KDNMd5Util&) = delete;

  void Reset() {
    m_State[0] = 0x67452301u;
    m_State[1] = 0xefcdab89u;
    m_State[2] = 0x98badcfeu;
    m_State[3] = 0x10325476u;
    m_Count = 0;
    std::memset(m_Block, 0, sizeof(m_Block));
  }

  // Forgets everything the context has seen.
  void Wipe() {
    volatile unsigned char* p = m_Block;
    for (size_t i = 0; i < sizeof(m_Block); ++i) p[i] = 0;
    volatile uint32_t* s = m_State;
    for (int i = 0; i < 4; ++i) s[i] = 0;
    m_Count = 0;
  }

  void Update(const unsigned char* pData, size_t iLength) {
    size_t Used = static_cast<size_t>(m_Count % 64);
    m_Count += iLength;
    size_t i = 0;
    if (Used > 0) {
      const size_t Take = (64 - Used < iLength) ? 64 - Used : iLength;
      std::memcpy(m_Block + Used, pData, Take);
      i = Take;
      if (Used + Take < 64) return;
      Transform(m_Block);
    }
    for (; i + 64 <= iLength; i += 64) Transform(pData + i);
    if (i < iLength) std::memcpy(m_Block, pData + i, iLength - i);
  }

  void Final(unsigned char oDigest[16]) {
    const uint64_t BitCount = m_Count * 8u;
    static const unsigned char Padding[64] = {0x80};
    const size_t Used = static_cast<size_t>(m_Count % 64);
    const size_t PadLength = (Used < 56) ? 56 - Used : 120 - Used;
    Update(Padding, PadLength);
    unsigned char Length[8];
    for (int i = 0; i < 8; ++i) Length[i] = static_cast<unsigned char>(BitCount >> (8 * i));
    Update(Length, 8);
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) oDigest[4 * i + j] = static_cast<unsigned char>(m_State[i] >> (8 * j));
  }

  static uint32_t Rotate(uint32_t x, int c) { return (x << c) | (x >> (32 - c)); }

  void Transform(const unsigned char pBlock[64]) {
    static const uint32_t K[64] = {
        0xd76aa478u, 0xe8c7b756u, 0x242070dbu, 0xc1bdceeeu, 0xf57c0fafu, 0x4787c62au, 0xa8304613u, 0xfd469501u,
        0x698098d8u, 0x8b44f7afu, 0xffff5bb1u, 0x895cd7beu, 0x6b901122u, 0xfd987193u, 0xa679438eu, 0x49b40821u,
        0xf61e2562u, 0xc040b340u, 0x265e5a51u, 0xe9b6c7aau, 0xd62f105du, 0x02441453u, 0xd8a1e681u, 0xe7d3fbc8u,
        0x21e1cde6u, 0xc33707d6u, 0xf4d50d87u, 0x455a14edu, 0xa9e3e905u, 0xfcefa3f8u, 0x676f02d9u, 0x8d2a4c8au,
        0xfffa3942u, 0x8771f681u, 0x6d9d6122u, 0xfde5380cu, 0xa4beea44u, 0x4bdecfa9u, 0xf6bb4b60u, 0xbebfbc70u,
        0x289b7ec6u, 0xeaa127fau, 0xd4ef3085u, 0x04881d05u, 0xd9d4d039u, 0xe6db99e5u, 0x1fa27cf8u, 0xc4ac5665u,
        0xf4292244u, 0x432aff97u, 0xab9423a7u, 0xfc93a039u, 0x655b59c3u, 0x8f0ccc92u, 0xffeff47du, 0x85845dd1u,
        0x6fa87e4fu, 0xfe2ce6e0u, 0xa3014314u, 0x4e0811a1u, 0xf7537e82u, 0xbd3af235u, 0x2ad7d2bbu, 0xeb86d391u};
    static const int R[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                              5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                              4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                              6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
    uint32_t M[16];
    for (int i = 0; i < 16; ++i)
      M[i] = static_cast<uint32_t>(pBlock[4 * i]) | (static_cast<uint32_t>(pBlock[4 * i + 1]) << 8) |
             (static_cast<uint32_t>(pBlock[4 * i + 2]) << 16) | (static_cast<uint32_t>(pBlock[4 * i + 3]) << 24);
    uint32_t a = m_State[0], b = m_State[1], c = m_State[2], d = m_State[3];
    for (int i = 0; i < 64; ++i) {
      uint32_t f;
      int g;
      if (i < 16) {
        f = (b & c) | (~b & d);
        g = i;
      } else if (i < 32) {
        f = (d & b) | (~d & c);
        g = (5 * i + 1) % 16;
      } else if (i < 48) {
        f = b ^ c ^ d;
        g = (3 * i + 5) % 16;
      } else {
        f = c ^ (b | ~d);
        g = (7 * i) % 16;
      }
      const uint32_t Next = d;
      d = c;
      c = b;
      b = b + Rotate(a + f + K[i] + M[g], R[i]);
      a = Next;
    }
    m_State[0] += a;
    m_State[1] += b;
    m_State[2] += c;
    m_State[3] += d;
    volatile uint32_t* w = M;
    for (int i = 0; i < 16; ++i) w[i] = 0;
  }

  uint32_t m_State[4];
  uint64_t m_Count;  // bytes digested
  unsigned char m_Block[64];
};

#endif
