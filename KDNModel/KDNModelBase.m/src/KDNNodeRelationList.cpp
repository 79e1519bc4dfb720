// One named, ordered list of related nodes with an index by component.

#include "KDNNodeRelationList.h"

#include <iterator>
#include <utility>

#include "KDNHashTableUtil.h"

KDNNodeRelationList::KDNNodeRelationList(const CATUnicodeString& usRelationName, const CATBaseUnknown_var& spFirstNode)
    : m_Name(usRelationName) {
  // The hash is worked out from the same text as m_Name and has to change with it, because
  // operator== rejects on the hash before it looks at the text.
  m_NameHash %= usRelationName;
  Add(spFirstNode, false);
}

KDNNodeRelationList::KDNNodeRelationList(const KDNNodeRelationList& iOther)
    : m_Name(iOther.m_Name), m_NameHash(iOther.m_NameHash) {
  // m_Positions can't be copied across: its iterators point into the other list's sequence, so the
  // index is rebuilt node by node.
  CopyNodesFrom(iOther);
}

KDNNodeRelationList::KDNNodeRelationList(KDNNodeRelationList&& iOther) noexcept
    : m_Name(std::move(iOther.m_Name)),
      m_NameHash(iOther.m_NameHash),
      m_bSolo(iOther.m_bSolo),
      m_spSolo(std::move(iOther.m_spSolo)),
      m_Nodes(std::move(iOther.m_Nodes)),
      m_Positions(std::move(iOther.m_Positions)) {
  // The positions still point into the nodes, which moved here with them.
  iOther.m_Positions.clear();
  iOther.m_Nodes.clear();
  iOther.m_bSolo = false;
  iOther.m_spSolo = NULL_var;
  // The emptied source gets an empty name and the hash of that name, so that it still compares
  // correctly.
  iOther.m_Name = KDNSharedText();
  iOther.m_NameHash = 0;
  iOther.m_NameHash %= iOther.m_Name.Get();
}

KDNNodeRelationList& KDNNodeRelationList::operator=(const KDNNodeRelationList& iOther) {
  if (this == &iOther) return *this;
  // Built aside first: iOther may be reached only through nodes this list holds.
  KDNNodeRelationList Copy(iOther);
  m_Name = Copy.m_Name;
  m_NameHash = Copy.m_NameHash;
  // The old nodes leave with Copy and are released when it goes out of scope, after this list
  // already has its new content.
  std::swap(m_bSolo, Copy.m_bSolo);
  std::swap(m_spSolo, Copy.m_spSolo);
  m_Nodes.swap(Copy.m_Nodes);
  m_Positions.swap(Copy.m_Positions);
  return *this;
}

KDNNodeRelationList::~KDNNodeRelationList() {
  m_Positions.clear();
  m_Nodes.clear();
  m_bSolo = false;
  m_spSolo = NULL_var;
}

// Expects an empty sequence and index. A solo source has no entries in m_Nodes, so the loop then
// adds nothing.
void KDNNodeRelationList::CopyNodesFrom(const KDNNodeRelationList& iOther) {
  m_bSolo = iOther.m_bSolo;
  m_spSolo = iOther.m_spSolo;
  for (const CATBaseUnknown_var& spNode : iOther.m_Nodes) Enqueue(spNode, false);
}

// Compares components rather than handles: two handles on different interfaces of one component
// give the same address. A null handle gives nullptr.
const CATBaseUnknown* KDNNodeRelationList::Identity(const CATBaseUnknown_var& spNode) {
  const CATBaseUnknown* pNode = spNode;
  return pNode ? pNode->GetImpl() : nullptr;
}

// Doesn't look for duplicates; callers do. The index keeps iterators, so they must survive inserts
// and erases elsewhere in the sequence.
void KDNNodeRelationList::Enqueue(const CATBaseUnknown_var& spNode, bool bAtBeginning) {
  NodeSequence::iterator Position =
      bAtBeginning ? m_Nodes.insert(m_Nodes.begin(), spNode) : m_Nodes.insert(m_Nodes.end(), spNode);
  m_Positions.emplace(Identity(spNode), Position);
}

// The list is either empty, solo (one node in m_spSolo, no index) or a sequence of two or more
// with an index. Adding A, then B at the beginning, goes from solo A to the sequence B, A; adding
// A again returns E_FAIL.
HRESULT KDNNodeRelationList::Add(const CATBaseUnknown_var& spNode, bool bAtBeginning) {
  if (m_bSolo) {
    if (Identity(m_spSolo) == Identity(spNode)) return E_FAIL;
    // The second node: both go into the sequence.
    Enqueue(m_spSolo, false);
    m_bSolo = false;
    m_spSolo = NULL_var;
    Enqueue(spNode, bAtBeginning);
    return S_OK;
  }
  if (m_Nodes.empty()) {
    m_bSolo = true;
    m_spSolo = spNode;
    return S_OK;
  }
  if (m_Positions.count(Identity(spNode))) return E_FAIL;
  Enqueue(spNode, bAtBeginning);
  return S_OK;
}

HRESULT KDNNodeRelationList::AddValueAtBeginning(const CATBaseUnknown_var& spNode) { return Add(spNode, true); }

HRESULT KDNNodeRelationList::AddValueAtEnd(const CATBaseUnknown_var& spNode) { return Add(spNode, false); }

HRESULT KDNNodeRelationList::RemoveValue(const CATBaseUnknown_var& spNode) {
  // The handle leaves the list last: releasing it may end the node.
  CATBaseUnknown_var spRemoved;
  if (m_bSolo) {
    if (Identity(m_spSolo) != Identity(spNode)) return E_FAIL;
    spRemoved = m_spSolo;
    m_bSolo = false;
    m_spSolo = NULL_var;
    return S_OK;
  }
  auto Found = m_Positions.find(Identity(spNode));
  if (Found == m_Positions.end()) return E_FAIL;
  spRemoved = *Found->second;
  // The sequence entry goes first, since its iterator is read from the index entry erased next.
  m_Nodes.erase(Found->second);
  m_Positions.erase(Found);
  // Removing B from A, B ends here with A solo. SingleValue relies on this, as it looks only at
  // the solo node.
  if (m_Nodes.size() == 1) {
    // One node left: it is kept in place again.
    m_spSolo = m_Nodes.front();
    m_bSolo = true;
    m_Positions.clear();
    m_Nodes.clear();
  }
  return S_OK;
}

void KDNNodeRelationList::RemoveAllValues() {
  CATBaseUnknown_var spSolo;
  NodeSequence Nodes;
  // The nodes are released with the locals at the end, when the members are already empty.
  std::swap(spSolo, m_spSolo);
  Nodes.swap(m_Nodes);
  m_bSolo = false;
  m_Positions.clear();
}

CATListValCATBaseUnknown_var KDNNodeRelationList::GetValues() const {
  CATListValCATBaseUnknown_var Values(Size());
  AppendValuesTo(&Values);
  return Values;
}

void KDNNodeRelationList::AppendValuesTo(CATListValCATBaseUnknown_var* pNodes) const {
  if (!pNodes) return;
  if (m_bSolo) pNodes->Append(m_spSolo);
  for (const CATBaseUnknown_var& spNode : m_Nodes) pNodes->Append(spNode);
}

// Gives nullptr both for an empty list and for one with several nodes.
CATBaseUnknown* KDNNodeRelationList::SingleValue() const { return m_bSolo ? static_cast<CATBaseUnknown*>(m_spSolo) : nullptr; }

unsigned char KDNNodeRelationList::ValueExists(const CATBaseUnknown_var& spNode) const {
  if (m_bSolo) return Identity(m_spSolo) == Identity(spNode) ? 1 : 0;
  return m_Positions.count(Identity(spNode)) ? 1 : 0;
}

// Lists are equal when their names are; the nodes play no part. Differing hashes settle it without
// comparing text.
int KDNNodeRelationList::operator==(const KDNNodeRelationList& iOther) const {
  return m_NameHash == iOther.m_NameHash && m_Name == iOther.m_Name;
}

int KDNNodeRelationList::operator!=(const KDNNodeRelationList& iOther) const {
  return !(m_Name == iOther.m_Name);
}
