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

size_t KDNSyncRequestKeys::NodeElements(const std::string& iText) {
  static const std::string Tag = "<pdmNode";
  size_t iCount = 0;
  for (size_t i = iText.find(Tag); i != std::string::npos; i = iText.find(Tag, i + Tag.size())) {
    const size_t iAfter = i + Tag.size();
    if (iAfter >= iText.size()) break;
    const char c = iText[iAfter];
    if (c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\n' || c == '\r') iCount++;
  }
  return iCount;
}

void KDNSyncRequestKeys::Seal(const CATUnicodeString& usRequest) {
  m_usRequest = usRequest;
  m_bSealed = m_bExact && NodeElements(usRequest.ConvertToStdString()) == m_iNodes;
}

bool KDNSyncRequestKeys::Answer(const CATUnicodeString& usRequest) const {
  return m_bSealed && usRequest == m_usRequest;
}
