// The linked-document record and its value list.

#include "KDNLinkDocInfo.h"

#include "CATListValKDNLinkDocInfo.h"

#include <utility>

KDNLinkDocInfo::KDNLinkDocInfo(CATIProduct_var spIProduct, CATDocument* pDocument, unsigned char bDocumentOpened)
    : m_spIProduct(std::move(spIProduct)), m_pDocument(pDocument), m_bDocumentOpened(bDocumentOpened) {}

KDNLinkDocInfo::KDNLinkDocInfo(const KDNLinkDocInfo& iOther) = default;

KDNLinkDocInfo& KDNLinkDocInfo::operator=(const KDNLinkDocInfo& iOther) = default;

KDNLinkDocInfo::~KDNLinkDocInfo() = default;

// Document and product make the identity. m_bDocumentOpened takes no part: two records that differ
// only in that flag are equal.
int KDNLinkDocInfo::operator==(const KDNLinkDocInfo& iOther) const {
  if (m_pDocument != iOther.m_pDocument) return 0;
  return m_spIProduct == iOther.m_spIProduct ? 1 : 0;
}

int KDNLinkDocInfo::operator!=(const KDNLinkDocInfo& iOther) const { return *this == iOther ? 0 : 1; }

// ---- the value list ----

void CATListValKDNLinkDocInfo::DeleteFromLast() {
  // From the end to the front, so that a removal does not shift the positions still to come.
  for (int i = Size(); i >= 1; --i) RemovePosition(i);
}

CATListValKDNLinkDocInfo::~CATListValKDNLinkDocInfo() { DeleteFromLast(); }

CATListValKDNLinkDocInfo& CATListValKDNLinkDocInfo::operator=(const CATListValKDNLinkDocInfo& iOther) {
  // Without this test, assigning a list to itself would empty it before Append could read it.
  if (this == &iOther) return *this;
  DeleteFromLast();
  RemoveAll();
  Append(iOther);
  return *this;
}
