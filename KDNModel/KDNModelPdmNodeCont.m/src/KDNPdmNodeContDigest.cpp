// The digest of a PDM node's element as the server sent it, taken when the
// node is bound to it: the element as the writer writes it out (so that
// whatever the writer would write differently gives another digest: an
// attribute's name or value, the order of children or attributes, a text, a
// character that decodes to another one, a namespace declared or used),
// hashed block by block into two 64-bit lanes. Two elements
// written in different but equivalent ways ("&amp;" or "&#38;") are written
// out alike and give the same digest, as they read the same.
//
// The form written out is hashed eight UTF-16 units to a block. Writing the
// element out costs less than a walk over its nodes through the DOM, which
// makes a handle and converts a text for every node.

#include <cstring>
#include <string>

#include "CATIXMLDOMDocumentBuilder.h"
#include "KDNErrorUtil.h"
#include "KDNPdmNodeContReadBatch.h"

namespace {

inline unsigned long long DigestRotate(unsigned long long x, int r) { return (x << r) | (x >> (64 - r)); }

inline unsigned long long DigestFinal(unsigned long long h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ull;
  h ^= h >> 33;
  return h;
}

// Two lanes of 64 bits over blocks of two words (eight UTF-16 units), mixed
// as MurmurHash3 (x64, 128 bits) mixes its blocks: each lane takes one word of
// the block and the lanes are folded into each other after every block, so
// that every unit reaches both halves of the result.
class DigestStream {
 public:
  // A text: its units eight to a block, the last block padded with zeros;
  // the count of units goes into the result.
  void Text(const std::u16string& Units) {
    const size_t uCount = Units.size();
    m_uUnits += uCount;
    const char16_t* p = Units.data();
    size_t i = 0;
    for (; i + 8 <= uCount; i += 8) {
      unsigned long long w[2];
      std::memcpy(w, p + i, sizeof w);
      Block(w[0], w[1]);
    }
    if (i < uCount) {
      unsigned long long w[2] = {0, 0};
      std::memcpy(w, p + i, (uCount - i) * sizeof(char16_t));
      Tail(w[0], w[1]);
    }
  }
  KDNPdmNodeContDigest Result() const {
    KDNPdmNodeContDigest Digest;
    const unsigned long long uBytes = static_cast<unsigned long long>(m_uUnits) * sizeof(char16_t);
    unsigned long long h1 = m_h1 ^ uBytes, h2 = m_h2 ^ uBytes;
    h1 += h2;
    h2 += h1;
    h1 = DigestFinal(h1);
    h2 = DigestFinal(h2);
    h1 += h2;
    h2 += h1;
    Digest.uHashA = h1;
    Digest.uHashB = h2;
    Digest.uLength = m_uUnits;
    Digest.bSet = true;
    return Digest;
  }

 private:
  static constexpr unsigned long long c1 = 0x87c37b91114253d5ull, c2 = 0x4cf5ad432745937full;
  static unsigned long long Mix1(unsigned long long k) { return DigestRotate(k * c1, 31) * c2; }
  static unsigned long long Mix2(unsigned long long k) { return DigestRotate(k * c2, 33) * c1; }
  void Block(unsigned long long k1, unsigned long long k2) {
    m_h1 ^= Mix1(k1);
    m_h1 = DigestRotate(m_h1, 27) + m_h2;
    m_h1 = m_h1 * 5 + 0x52dce729ull;
    m_h2 ^= Mix2(k2);
    m_h2 = DigestRotate(m_h2, 31) + m_h1;
    m_h2 = m_h2 * 5 + 0x38495ab5ull;
  }
  // The last, partial block: mixed in without the fold (as the reference's
  // tail); its length is in the count of units.
  void Tail(unsigned long long k1, unsigned long long k2) {
    m_h2 ^= Mix2(k2);
    m_h1 ^= Mix1(k1);
  }
  unsigned long long m_h1 = 0x6a09e667f3bcc908ull, m_h2 = 0xbb67ae8584caa73bull;
  size_t m_uUnits = 0;
};

}  // namespace

KDNPdmNodeContDigest KDNPdmNodeContElementDigest(const CATIXMLDOMDocumentBuilder_var& spIWriter,
                                                 const CATIDOMElement_var& spIDOMElement) {
  if (!spIWriter || !spIDOMElement) return KDNPdmNodeContDigest();
  static const CATListValCATUnicodeString NoOptions;
  CATUnicodeString usText;
  const HRESULT hr = spIWriter->Write(spIDOMElement, &usText, NoOptions, NoOptions);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return KDNPdmNodeContDigest();
  }
  DigestStream Stream;
  Stream.Text(usText.GetUnits());
  return Stream.Result();
}
