// The digest of a PDM node's element as the server sent it, taken when the
// node is bound to it: the element as the writer writes it out (so that
// whatever the writer would write differently gives another digest: an
// attribute's name or value, the order of children or attributes, a text, a
// character that decodes to another one, a namespace declared or used),
// hashed word by word into two independent 64-bit lanes. Two elements
// written in different but equivalent ways ("&amp;" or "&#38;") are written
// out alike and give the same digest, as they read the same.
//
// The form written out is hashed four UTF-16 units to a word. Writing the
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

// Two lanes of 64 bits, mixed word by word as MurmurHash3 mixes its blocks,
// with their own constants.
class DigestStream {
 public:
  void Word(unsigned long long w) {
    unsigned long long a = w * 0x87c37b91114253d5ull;
    a = DigestRotate(a, 31);
    a *= 0x4cf5ad432745937full;
    m_h1 ^= a;
    m_h1 = DigestRotate(m_h1, 27) * 5 + 0x52dce729ull;
    unsigned long long b = (w ^ 0x9e3779b97f4a7c15ull) * 0xc2b2ae3d27d4eb4full;
    b = DigestRotate(b, 33);
    b *= 0x165667b19e3779f9ull;
    m_h2 ^= b;
    m_h2 = DigestRotate(m_h2, 31) * 5 + 0x38495ab5ull;
    m_uWords++;
  }
  // A text: its length, then its units four to a word.
  void Text(const std::u16string& Units) {
    const size_t uCount = Units.size();
    Word(uCount);
    m_uUnits += uCount;
    const char16_t* p = Units.data();
    size_t i = 0;
    for (; i + 4 <= uCount; i += 4) {
      unsigned long long w = 0;
      std::memcpy(&w, p + i, sizeof w);
      Word(w);
    }
    if (i < uCount) {
      unsigned long long w = 0;
      std::memcpy(&w, p + i, (uCount - i) * sizeof(char16_t));
      Word(w);
    }
  }
  KDNPdmNodeContDigest Result() const {
    KDNPdmNodeContDigest Digest;
    unsigned long long h1 = m_h1 ^ m_uWords, h2 = m_h2 ^ (m_uWords * 0x9e3779b97f4a7c15ull);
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
  unsigned long long m_h1 = 0x6a09e667f3bcc908ull, m_h2 = 0xbb67ae8584caa73bull, m_uWords = 0;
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
