// One named, ordered list of related nodes with an index by component.

#include "KDNNodeRelationList.h"

#include "KDNHashTableUtil.h"

KDNNodeRelationList::KDNNodeRelationList(const CATUnicodeString& usRelationName, const CATBaseUnknown_var& spFirstNode)
    : m_usRelationName(usRelationName), m_NameHash(0) {
  m_NameHash %= m_usRelationName;
  Add(spFirstNode, false);
}

KDNNodeRelationList::KDNNodeRelationList(const KDNNodeRelationList& iOther)
    : m_usRelationName(iOther.m_usRelationName), m_NameHash(iOther.m_NameHash) {
  CopyNodesFrom(iOther);
}

KDNNodeRelationList::KDNNodeRelationList(KDNNodeRelationList&& iOther) noexcept
    : m_usRelationName(std::move(iOther.m_usRelationName)),
      m_Nodes(std::move(iOther.m_Nodes)),
      m_NameHash(iOther.m_NameHash),
      m_Positions(std::move(iOther.m_Positions)) {
  // The positions still point into the nodes, which moved here with them.
  iOther.m_Positions.clear();
  iOther.m_Nodes.clear();
  iOther.m_usRelationName = CATUnicodeString();
  iOther.m_NameHash = 0;
  iOther.m_NameHash %= iOther.m_usRelationName;
}

KDNNodeRelationList& KDNNodeRelationList::operator=(const KDNNodeRelationList& iOther) {
  if (this == &iOther) return *this;
  // Built aside first: iOther may be reached only through nodes this list holds.
  KDNNodeRelationList Copy(iOther);
  m_usRelationName = Copy.m_usRelationName;
  m_NameHash = Copy.m_NameHash;
  m_Nodes.swap(Copy.m_Nodes);
  m_Positions.swap(Copy.m_Positions);
  return *this;
}

KDNNodeRelationList::~KDNNodeRelationList() {
  m_Positions.clear();
  m_Nodes.clear();
}

void KDNNodeRelationList::CopyNodesFrom(const KDNNodeRelationList& iOther) {
  for (const CATBaseUnknown_var& spNode : iOther.m_Nodes) {
    m_Nodes.push_back(spNode);
    m_Positions.emplace(Identity(spNode), std::prev(m_Nodes.end()));
  }
}

const CATBaseUnknown* KDNNodeRelationList::Identity(const CATBaseUnknown_var& spNode) {
  const CATBaseUnknown* pNode = spNode;
  return pNode ? pNode->GetImpl() : nullptr;
}

HRESULT KDNNodeRelationList::Add(const CATBaseUnknown_var& spNode, bool bAtBeginning) {
  const CATBaseUnknown* pIdentity = Identity(spNode);
  if (m_Positions.count(pIdentity)) return E_FAIL;
  NodeSequence::iterator Position =
      bAtBeginning ? m_Nodes.insert(m_Nodes.begin(), spNode) : m_Nodes.insert(m_Nodes.end(), spNode);
  m_Positions.emplace(pIdentity, Position);
  return S_OK;
}

HRESULT KDNNodeRelationList::AddValueAtBeginning(const CATBaseUnknown_var& spNode) { return Add(spNode, true); }

HRESULT KDNNodeRelationList::AddValueAtEnd(const CATBaseUnknown_var& spNode) { return Add(spNode, false); }

HRESULT KDNNodeRelationList::RemoveValue(const CATBaseUnknown_var& spNode) {
  auto Found = m_Positions.find(Identity(spNode));
  if (Found == m_Positions.end()) return E_FAIL;
  // The handle leaves the list last: releasing it may end the node.
  CATBaseUnknown_var spRemoved = *Found->second;
  m_Nodes.erase(Found->second);
  m_Positions.erase(Found);
  return S_OK;
}

CATListValCATBaseUnknown_var KDNNodeRelationList::GetValues() const {
  CATListValCATBaseUnknown_var Values(Size());
  AppendValuesTo(&Values);
  return Values;
}

void KDNNodeRelationList::AppendValuesTo(CATListValCATBaseUnknown_var* pNodes) const {
  if (!pNodes) return;
  for (const CATBaseUnknown_var& spNode : m_Nodes) pNodes->Append(spNode);
}

CATBaseUnknown* KDNNodeRelationList::SingleValue() const {
  return m_Nodes.size() == 1 ? static_cast<CATBaseUnknown*>(m_Nodes.front()) : nullptr;
}

unsigned char KDNNodeRelationList::ValueExists(const CATBaseUnknown_var& spNode) const {
  return m_Positions.count(Identity(spNode)) ? 1 : 0;
}

int KDNNodeRelationList::operator==(const KDNNodeRelationList& iOther) const {
  return m_NameHash == iOther.m_NameHash && m_usRelationName == iOther.m_usRelationName;
}

int KDNNodeRelationList::operator!=(const KDNNodeRelationList& iOther) const {
  return !(m_usRelationName == iOther.m_usRelationName);
}
