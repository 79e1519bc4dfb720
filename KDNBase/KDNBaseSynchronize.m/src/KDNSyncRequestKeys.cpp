// The keys a synchronise-part request names (see KDNSyncRequestKeys.h).

#include "KDNSyncRequestKeys.h"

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

// Counted in the request's own units: the markup is ASCII.
size_t KDNSyncRequestKeys::NodeElements(const std::u16string& iText) {
  static const std::u16string Tag = u"<pdmNode";
  size_t iCount = 0;
  for (size_t i = iText.find(Tag); i != std::u16string::npos; i = iText.find(Tag, i + Tag.size())) {
    const size_t iAfter = i + Tag.size();
    if (iAfter >= iText.size()) break;
    const char16_t c = iText[iAfter];
    if (c == u'>' || c == u'/' || c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') iCount++;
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
