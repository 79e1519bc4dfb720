// The elements of the exported node value lists: named texts, named lists of
// texts and named related nodes.

#include "CATListValKDNNodeAttribute.h"
#include "CATListValKDNNodeAttributeList.h"
#include "CATListValKDNNodeRelation.h"

// ---- KDNNodeAttribute ----

KDNNodeAttribute::KDNNodeAttribute(const CATUnicodeString& usName, const CATUnicodeString& usValue)
    : m_usName(usName), m_usValue(usValue) {}

KDNNodeAttribute::KDNNodeAttribute(const KDNNodeAttribute& iOther) = default;
KDNNodeAttribute& KDNNodeAttribute::operator=(const KDNNodeAttribute& iOther) = default;
KDNNodeAttribute::~KDNNodeAttribute() = default;

// ---- KDNNodeAttributeList ----

KDNNodeAttributeList::KDNNodeAttributeList(const CATUnicodeString& usName, const CATListValCATUnicodeString& Values)
    : m_usName(usName), m_Values(Values) {}

KDNNodeAttributeList::KDNNodeAttributeList(const KDNNodeAttributeList& iOther) = default;
KDNNodeAttributeList& KDNNodeAttributeList::operator=(const KDNNodeAttributeList& iOther) = default;
KDNNodeAttributeList::~KDNNodeAttributeList() = default;

// ---- KDNNodeRelation ----

KDNNodeRelation::KDNNodeRelation(const CATUnicodeString& usName, CATBaseUnknown* pNode)
    : m_usName(usName), m_pNode(pNode) {
  if (m_pNode) m_pNode->AddRef();
}

KDNNodeRelation::KDNNodeRelation(const KDNNodeRelation& iOther) : m_usName(iOther.m_usName), m_pNode(iOther.m_pNode) {
  if (m_pNode) m_pNode->AddRef();
}

KDNNodeRelation& KDNNodeRelation::operator=(const KDNNodeRelation& iOther) {
  if (this == &iOther) return *this;
  // The new node's reference first: iOther may be held through the old node.
  CATBaseUnknown* pOld = m_pNode;
  m_pNode = iOther.m_pNode;
  if (m_pNode) m_pNode->AddRef();
  m_usName = iOther.m_usName;
  if (pOld) pOld->Release();
  return *this;
}

KDNNodeRelation::~KDNNodeRelation() {
  if (m_pNode) m_pNode->Release();
  m_pNode = nullptr;
}
