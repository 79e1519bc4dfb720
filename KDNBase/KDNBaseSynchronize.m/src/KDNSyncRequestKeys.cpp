// The keys a synchronise-part request names (see KDNSyncRequestKeys.h).

#include "KDNSyncRequestKeys.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

thread_local KDNSyncRequestKeys* t_pNoting = nullptr;

}  // namespace

KDNSyncRequestKeys::Scope::Scope(KDNSyncRequestKeys& ioKeys) : m_pOuter(t_pNoting) { t_pNoting = &ioKeys; }

KDNSyncRequestKeys::Scope::~Scope() { t_pNoting = m_pOuter; }

void KDNSyncRequestKeys::NoteNode(const CATUnicodeString& usKey) {
  if (!t_pNoting) return;
  KDNSyncRequestKeys& Keys = *t_pNoting;
  Keys.m_iNodes++;
  std::string Key = usKey.ConvertToStdString();
  for (const char c : Key)
    if (static_cast<unsigned char>(c) < 0x20) Keys.m_bExact = false;
  if (!Key.empty()) Keys.m_Keys.insert(std::move(Key));
}

bool KDNSyncRequestKeys::WrittenCatiaProperties(const CATBaseUnknown* pProduct, CATUnicodeString* pusBlock) {
  if (!t_pNoting || !pProduct || t_pNoting->m_pPropertiesProduct != pProduct) return false;
  *pusBlock = t_pNoting->m_usProperties;
  return true;
}

void KDNSyncRequestKeys::NoteCatiaProperties(const CATBaseUnknown* pProduct, const CATUnicodeString& usBlock) {
  if (!t_pNoting || !pProduct) return;
  t_pNoting->m_pPropertiesProduct = pProduct;
  t_pNoting->m_usProperties = usBlock;
}

// Counted in the request's own units: the markup is ASCII. The text is
// looked at four units at a time where none of them is a '<'.
size_t KDNSyncRequestKeys::NodeElements(const std::u16string& iText) {
  static const char16_t kTag[] = u"<pdmNode";
  const size_t iTagSize = sizeof(kTag) / sizeof(kTag[0]) - 1;
  const size_t n = iText.size();
  // The tag and the unit after it lie within the text.
  if (n < iTagSize + 1) return 0;
  const size_t iLastStart = n - iTagSize - 1;
  const char16_t* const pText = iText.data();
  constexpr std::uint64_t kLows = 0x0001000100010001ULL, kHighs = 0x8000800080008000ULL;
  constexpr std::uint64_t kOpens = 0x003C003C003C003CULL;
  static_assert(u'<' == 0x3C, "the markup is ASCII");
  size_t iCount = 0;
  size_t i = 0;
  while (i <= iLastStart) {
    if (i + 3 <= iLastStart) {
      std::uint64_t Units;
      std::memcpy(&Units, pText + i, sizeof Units);
      const std::uint64_t Differences = Units ^ kOpens;
      // No unit of the four is '<' when no 16-bit lane of the differences
      // is zero.
      if (((Differences - kLows) & ~Differences & kHighs) == 0) {
        i += 4;
        continue;
      }
    }
    if (pText[i] != u'<' || pText[i + 1] != kTag[1] ||
        std::memcmp(pText + i + 2, kTag + 2, (iTagSize - 2) * sizeof(char16_t)) != 0) {
      i++;
      continue;
    }
    const char16_t c = pText[i + iTagSize];
    if (c == u'>' || c == u'/' || c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') iCount++;
    i += iTagSize;
  }
  return iCount;
}

void KDNSyncRequestKeys::Seal(const CATUnicodeString& usRequest) {
  m_usRequest = usRequest;
  m_bSealed = m_bExact && NodeElements(usRequest.GetUnits()) == m_iNodes;
}

bool KDNSyncRequestKeys::Answer(const CATUnicodeString& usRequest) const {
  return m_bSealed && usRequest == m_usRequest;
}
