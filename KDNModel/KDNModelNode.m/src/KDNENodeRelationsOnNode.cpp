// The named left and right relations of a node, both halves of every link
// kept in step, and the reads filtered by action index.

#include "KDNENodeRelationsOnNode.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNPdmSessionUtil.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <typeinfo>
#include <utility>
#include <vector>

// Keeps, for a node, lists of other nodes under relation names, one set of lists for the right
// side and one for the left. A link has two halves, a right entry on one node and a left entry on
// the other; AddNode and RemoveNode change the own half first and then call the other node for its
// half. The public pairs choose a Side and share one function. Node list reads copy the entries
// out and may filter them by action. Two counters for the whole process, with a version per node
// side, let callers see whether links changed since they last looked.
CATImplementClass(KDNENodeRelationsOnNode, DataExtension, CATBaseUnknown, KDNNode);
CATImplementBOA(KDNINodeRelations, KDNENodeRelationsOnNode);

namespace {

// The tree relations: from a PDM node to the tree nodes showing it, and from
// a tree node to its children.
const char* const kRelationsPdmToRep = "PdmToRep";
const char* const kRelationsRepToRep = "RepToRep";

// Where a node goes in an existing list.
const int kRelationsPlaceAtBeginning = 0;
const int kRelationsPlaceAtEnd = 1;

KDNPlaceToAdd RelationsPlaceAtEnd() { return static_cast<KDNPlaceToAdd>(kRelationsPlaceAtEnd); }

bool IsTreeRelationName(const CATUnicodeString& usRelationName) {
  // Both names are eight characters long: any other length is no tree
  // relation, without comparing the texts.
  return usRelationName.GetLengthInChar() == 8 &&
         (usRelationName == kRelationsPdmToRep || usRelationName == kRelationsRepToRep);
}

// Whether the identity is one of Going (ascending): halved down to one
// candidate without a branch on the comparisons, which the addresses of the
// nodes give the processor no pattern to guess (a teardown asks for every
// neighbour of every node).
bool IsGoingAtTeardown(const std::vector<const CATBaseUnknown*>& Going, const CATBaseUnknown* pIdentity) {
  // Going must be ascending by address, or the halving misses entries. With addresses 10, 20, 30,
  // 40, 50 and 40 wanted, Count 5 moves pBase to 30, Count 3 moves it to 40, and Count 2 leaves it
  // there as 50 is greater. For 35 it ends at 30, which is not equal, so the answer is false.
  if (Going.empty()) return false;
  const uintptr_t Wanted = reinterpret_cast<uintptr_t>(pIdentity);
  const CATBaseUnknown* const* pBase = Going.data();
  size_t Count = Going.size();
  while (Count > 1) {
    const size_t Half = Count / 2;
    pBase = reinterpret_cast<uintptr_t>(pBase[Half]) <= Wanted ? pBase + Half : pBase;
    // Count shrinks by Half and not to Half, so no candidate is lost when it is odd: 5 becomes 3,
    // then 2, then 1.
    Count -= Half;
  }
  return *pBase == pIdentity;
}

// Counters for the whole process, one for tree relations and one for the rest. Their values carry
// no meaning of their own; a reader keeps one and compares it for equality later.
unsigned long s_PdmLinkGeneration = 0;
unsigned long s_TreeLinkGeneration = 0;

void NoteLinkChange(bool bTreeRelation) {
  if (bTreeRelation)
    ++s_TreeLinkGeneration;
  else
    ++s_PdmLinkGeneration;
}

void NoteLinkChange(const CATUnicodeString& usRelationName) { NoteLinkChange(IsTreeRelationName(usRelationName)); }

// Notes the change once more when the change is done: what was worked out
// while it ran (the other half of the link not made yet) is stale too. A
// change of a tree relation counts for the node's side as well.
class LinkChangeScope {
 public:
  // m_bTreeRelation is declared before m_puSideVersion, and members are initialised in that order,
  // so the pointer can be chosen from it. For other relations the pointer stays null and no side
  // version moves.
  LinkChangeScope(const CATUnicodeString& usRelationName, unsigned long& uSideTreeLinkVersion)
      : m_bTreeRelation(IsTreeRelationName(usRelationName)),
        m_puSideVersion(m_bTreeRelation ? &uSideTreeLinkVersion : nullptr) {
    Note();
  }
  // Adding a right tree link from A to B, both of this class and neither half present, opens a
  // scope on each node: the tree generation rises by 4, the right version of A by 2 and the left
  // version of B by 2.
  ~LinkChangeScope() { Note(); }
  LinkChangeScope(const LinkChangeScope&) = delete;
  LinkChangeScope& operator=(const LinkChangeScope&) = delete;

 private:
  void Note() {
    NoteLinkChange(m_bTreeRelation);
    if (m_puSideVersion) ++*m_puSideVersion;
  }
  const bool m_bTreeRelation;
  unsigned long* const m_puSideVersion;
};

}  // namespace

KDNENodeRelationsOnNode::KDNENodeRelationsOnNode() {}

unsigned long KDNENodeRelationsOnNode::GetPdmLinkGeneration() { return s_PdmLinkGeneration; }

void KDNENodeRelationsOnNode::NotePdmLinksTouched() { NoteLinkChange(false); }

unsigned long KDNENodeRelationsOnNode::GetTreeLinkGeneration() { return s_TreeLinkGeneration; }

// The handle used to find the extension ends with this method, so the plain pointer returned is
// usable just as long as the caller keeps the component alive.
KDNENodeRelationsOnNode* KDNENodeRelationsOnNode::Of(CATBaseUnknown* pComponent) {
  if (!pComponent) return nullptr;
  KDNINodeRelations_var spINodeRelations(pComponent);
  return OfInterface(spINodeRelations);
}

KDNENodeRelationsOnNode* KDNENodeRelationsOnNode::OfInterface(KDNINodeRelations* pINodeRelations) {
  if (!pINodeRelations) return nullptr;
  // The extension is of this very class, as a rule: that is checked first,
  // at less cost than a cast through the hierarchy.
  if (typeid(*pINodeRelations) == typeid(KDNENodeRelationsOnNode))
    return static_cast<KDNENodeRelationsOnNode*>(pINodeRelations);
  // Reached for a class derived from this one, which the exact type comparison does not match; a
  // foreign implementation of the interface gives null.
  return dynamic_cast<KDNENodeRelationsOnNode*>(pINodeRelations);
}

// The name and its hash are made once and kept, and the name is compared just when the hashes
// agree, since two names may share a hash.
bool KDNENodeRelationsOnNode::IsPdmToRep(const KDNNodeRelationList& List) {
  static const CATUnicodeString usPdmToRep(kRelationsPdmToRep);
  static const unsigned int PdmToRepHash = [] {
    unsigned int Hash = 0;
    Hash %= usPdmToRep;
    return Hash;
  }();
  return List.GetRelationNameHash() == PdmToRepHash && List.RelationName() == usPdmToRep;
}

int KDNENodeRelationsOnNode::GetNodeCount(Side iSide, const CATUnicodeString& usRelationName,
                                          CATBaseUnknown** ppSingleNode) {
  const KDNNodeRelationList* pRelationList = FindList(iSide, usRelationName);
  if (ppSingleNode) *ppSingleNode = pRelationList ? pRelationList->SingleValue() : nullptr;
  return pRelationList ? pRelationList->Size() : 0;
}

// Takes both numbers together, the generation for the whole process and the version of this side,
// because TreeLinksUnchanged needs the two.
KDNTreeLinkStamp KDNENodeRelationsOnNode::StampTreeLinks(Side iSide) const {
  KDNTreeLinkStamp Stamp;
  Stamp.bTaken = true;
  Stamp.uGeneration = s_TreeLinkGeneration;
  Stamp.uVersion = m_TreeLinkVersions[iSide];
  return Stamp;
}

// Asks in two steps. An equal generation means no tree link change was noted anywhere, and the
// node is not even looked up. Otherwise the side's own version decides: a stamp with generation 10
// and version 3, asked when the generation is 14 and the version still 3, is unchanged and takes
// over 14, so the next question can be answered by the first step.
bool KDNENodeRelationsOnNode::TreeLinksUnchanged(CATBaseUnknown* pComponent, Side iSide, KDNTreeLinkStamp* pStamp) {
  if (!pStamp || !pStamp->bTaken) return false;
  if (pStamp->uGeneration == s_TreeLinkGeneration) return true;
  const KDNENodeRelationsOnNode* pRelations = Of(pComponent);
  if (!pRelations || pRelations->m_TreeLinkVersions[iSide] != pStamp->uVersion) return false;
  pStamp->uGeneration = s_TreeLinkGeneration;
  return true;
}

int KDNENodeRelationsOnNode::GetRightNodeCount(const CATUnicodeString& usRelationName) {
  return GetNodeCount(RightSide, usRelationName, nullptr);
}

KDNENodeRelationsOnNode::~KDNENodeRelationsOnNode() {
  // Lists with entries count as a link change because their links end here; empty ones do not. The
  // counters alone are moved: the side versions end with the node.
  for (const KDNNodeRelationLists* pLists : {&m_RightLists, &m_LeftLists})
    for (int i = 1; i <= pLists->Size(); i++)
      if ((*pLists)[i].Size() > 0) NoteLinkChange((*pLists)[i].RelationName());
  // The lists go first, then the handles they hold: a node released here
  // may end and must find this node's lists already empty.
  KDNNodeRelationLists RightLists, LeftLists;
  std::swap(RightLists, m_RightLists);
  std::swap(LeftLists, m_LeftLists);
}

// Gives a pointer into this node's own lists, or null when no list has the name. A list emptied by
// RemoveNode is still found, so callers check Size where the difference counts.
KDNNodeRelationList* KDNENodeRelationsOnNode::FindList(Side iSide, const CATUnicodeString& usRelationName) {
  // The stored hash of each list's name is compared first; only a list whose
  // hash equals the one asked for has its name compared.
  unsigned int Hash = 0;
  Hash %= usRelationName;
  KDNNodeRelationLists& Lists = ListsOf(iSide);
  const int Size = Lists.Size();
  for (int i = 1; i <= Size; i++) {
    KDNNodeRelationList& List = Lists[i];
    if (List.GetRelationNameHash() == Hash && List.RelationName() == usRelationName) return &List;
  }
  return nullptr;
}

// Answers whether this side has links under no other name than usRelationName. Empty lists and
// PdmToRep are left out of the question, so a side without links gives true as well.
bool KDNENodeRelationsOnNode::LinksOnlyUnder(Side iSide, const CATUnicodeString& usRelationName) {
  const KDNNodeRelationLists& Lists = ListsOf(iSide);
  for (int i = 1; i <= Lists.Size(); i++) {
    const KDNNodeRelationList& List = Lists[i];
    if (List.Size() == 0 || IsPdmToRep(List)) continue;
    if (List.RelationName() != usRelationName) return false;
  }
  return true;
}

// Compares the last Tail.size() entries by identity, in order. For a list A, B, C, D and a Tail of
// C, D, uSkip is 2: A and B are passed over, C is held against Tail[0] and D against Tail[1].
bool KDNENodeRelationsOnNode::ListEndsWith(Side iSide, const CATUnicodeString& usRelationName,
                                           const std::vector<const CATBaseUnknown*>& Tail) {
  const KDNNodeRelationList* pRelationList = FindList(iSide, usRelationName);
  const size_t uSize = pRelationList ? static_cast<size_t>(pRelationList->Size()) : 0;
  // Checked before the subtraction: both sizes are unsigned, and a shorter list would wrap round
  // to a huge uSkip.
  if (uSize < Tail.size()) return false;
  const size_t uSkip = uSize - Tail.size();
  // An empty Tail fits any list, also one that is not there; returning here keeps a null
  // pRelationList from being used below.
  if (Tail.empty()) return true;
  size_t uAt = 0;
  bool bSame = true;
  pRelationList->VisitValues([&](const CATBaseUnknown_var& spNode) {
    if (uAt >= uSkip && KDNNodeRelationList::Identity(spNode) != Tail[uAt - uSkip]) bSame = false;
    uAt++;
    return bSame;
  });
  return bSame;
}

// ---- changes ----

HRESULT KDNENodeRelationsOnNode::AddToOwnList(Side iSide, const CATUnicodeString& usRelationName,
                                              const CATBaseUnknown_var& spNode, KDNPlaceToAdd PlaceToAdd,
                                              const CATBoolean& bFailIfPresent) {
  // Changes this node's half alone; the caller sees to the other. A new list has one entry, so
  // PlaceToAdd matters just for a list that exists. There a place other than 0 or 1 is refused.
  if (KDNNodeRelationList* pRelationList = FindList(iSide, usRelationName)) {
    HRESULT hr = E_FAIL;
    if (static_cast<int>(PlaceToAdd) == kRelationsPlaceAtBeginning)
      hr = pRelationList->AddValueAtBeginning(spNode);
    else if (static_cast<int>(PlaceToAdd) == kRelationsPlaceAtEnd)
      hr = pRelationList->AddValueAtEnd(spNode);
    else
      return E_FAIL;
    // With bFailIfPresent false a refused add is no error, and AddNode goes on to make sure the
    // other half exists.
    if (FAILED(hr) && bFailIfPresent) KDN_CHECK_HR(hr, "pRelationList->AddValue");
  } else {
    ListsOf(iSide).Append(KDNNodeRelationList(usRelationName, spNode));
  }
  return S_OK;
}

// The side is mirrored: a left entry here is a right entry there, under the same name. The own
// half is entered before the other node is called; when that node's AddNode asks back with
// NodeExists, it finds this half and stops, which ends the mutual calls.
HRESULT KDNENodeRelationsOnNode::AddNode(Side iSide, const CATUnicodeString& usRelationName,
                                         const CATBaseUnknown_var& spNode, KDNPlaceToAdd PlaceToAdd,
                                         const CATBoolean& bFailIfPresent) {
  KDN_CHECK_VAR(spNode);
  const LinkChangeScope Change(usRelationName, m_TreeLinkVersions[iSide]);
  // Held here: the other node may be reached only through this call.
  CATBaseUnknown_var spOther = spNode;
  HRESULT hr = AddToOwnList(iSide, usRelationName, spOther, PlaceToAdd, bFailIfPresent);
  if (FAILED(hr)) return hr;

  // The other half, at the end of the other node's list.
  KDNINodeRelations_var spINodeRelationsOnOther(spOther);
  if (!spINodeRelationsOnOther) return E_NOINTERFACE;
  const CATBaseUnknown_var spThis(static_cast<KDNINodeRelations*>(this));
  CATBoolean bExists = FALSE;
  hr = iSide == LeftSide ? spINodeRelationsOnOther->RightNodeExists(usRelationName, spThis, &bExists)
                         : spINodeRelationsOnOther->LeftNodeExists(usRelationName, spThis, &bExists);
  KDN_CHECK_HR(hr, "spINodeRelationsOnOther->NodeExists");
  // Already there, for instance when this call was itself made by the other node to complete its
  // link.
  if (bExists) return S_OK;
  const CATBoolean bFailIfThere = TRUE;
  hr = iSide == LeftSide
           ? spINodeRelationsOnOther->AddRightNode(usRelationName, spThis, RelationsPlaceAtEnd(), bFailIfThere)
           : spINodeRelationsOnOther->AddLeftNode(usRelationName, spThis, RelationsPlaceAtEnd(), bFailIfThere);
  KDN_CHECK_HR(hr, "spINodeRelationsOnOther->AddNode");
  return S_OK;
}

// A missing list is an error, unlike in the reads. As in AddNode the own half goes first, so when
// the other node asks back, NodeExists finds nothing here and the calls end.
HRESULT KDNENodeRelationsOnNode::RemoveNode(Side iSide, const CATUnicodeString& usRelationName,
                                            const CATBaseUnknown_var& spNode) {
  KDNNodeRelationList* pRelationList = FindList(iSide, usRelationName);
  KDN_CHECK_ASSERT(pRelationList != NULL);
  const LinkChangeScope Change(usRelationName, m_TreeLinkVersions[iSide]);
  // Held here: the list's handle may be the last one.
  CATBaseUnknown_var spOther = spNode;
  HRESULT hr = pRelationList->RemoveValue(spOther);
  KDN_CHECK_HR(hr, "pRelationList->RemoveValue");

  KDNINodeRelations_var spINodeRelationsOnOther(spOther);
  if (!spINodeRelationsOnOther) return E_NOINTERFACE;
  const CATBaseUnknown_var spThis(static_cast<KDNINodeRelations*>(this));
  CATBoolean bExists = FALSE;
  hr = iSide == LeftSide ? spINodeRelationsOnOther->RightNodeExists(usRelationName, spThis, &bExists)
                         : spINodeRelationsOnOther->LeftNodeExists(usRelationName, spThis, &bExists);
  KDN_CHECK_HR(hr, "spINodeRelationsOnOther->NodeExists");
  if (!bExists) return S_OK;
  hr = iSide == LeftSide ? spINodeRelationsOnOther->RemoveRightNode(usRelationName, spThis)
                         : spINodeRelationsOnOther->RemoveLeftNode(usRelationName, spThis);
  KDN_CHECK_HR(hr, "spINodeRelationsOnOther->RemoveNode");
  return S_OK;
}

// A missing list means false, not failure, which AddNode and RemoveNode rely on when they ask a
// node that has no such relation yet.
HRESULT KDNENodeRelationsOnNode::NodeExists(Side iSide, const CATUnicodeString& usRelationName,
                                            const CATBaseUnknown_var& spNode, CATBoolean* pbExists) {
  KDN_CHECK_ASSERT(pbExists != NULL);
  KDNNodeRelationList* pRelationList = FindList(iSide, usRelationName);
  *pbExists = (pRelationList && pRelationList->ValueExists(spNode)) ? TRUE : FALSE;
  return S_OK;
}

// Replaces the list by taking the old links off one by one and adding the new ones at the end, so
// the other nodes' halves follow and the new order is that of Nodes. A node in both the old and
// the new list is unlinked and linked again, which moves this node to the end of that node's list.
HRESULT KDNENodeRelationsOnNode::SetNodeList(Side iSide, const CATUnicodeString& usRelationName,
                                             const CATListValCATBaseUnknown_var& Nodes) {
  // A copy of the new nodes first: Nodes may be a list this call empties.
  const CATListValCATBaseUnknown_var NewNodes = Nodes;
  if (KDNNodeRelationList* pRelationList = FindList(iSide, usRelationName)) {
    // The values are copied because each removal changes the list being gone through.
    const CATListValCATBaseUnknown_var OldNodes = pRelationList->GetValues();
    for (int i = 1; i <= OldNodes.Size(); i++) {
      HRESULT hr = iSide == LeftSide ? RemoveLeftNode(usRelationName, OldNodes[i])
                                     : RemoveRightNode(usRelationName, OldNodes[i]);
      KDN_CHECK_HR(hr, "RemoveNode");
    }
  }
  for (int i = 1; i <= NewNodes.Size(); i++) {
    HRESULT hr = iSide == LeftSide ? AddLeftNode(usRelationName, NewNodes[i], RelationsPlaceAtEnd(), TRUE)
                                   : AddRightNode(usRelationName, NewNodes[i], RelationsPlaceAtEnd(), TRUE);
    KDN_CHECK_HR(hr, "AddNode");
  }
  return S_OK;
}

// Names and nodes are read into copies first, since the removals change the lists. Links go to the
// target, when one is given, under the same name and side; tree relations go along, as
// GetRelationNames is asked for all names.
HRESULT KDNENodeRelationsOnNode::RemoveAllRelsOfSide(Side iSide, KDNINodeRelations_var* pspTarget) {
  CATListValCATUnicodeString Names;
  HRESULT hr = GetRelationNames(iSide, &Names, FALSE);
  KDN_CHECK_HR(hr, "GetRelationNames");
  for (int n = 1; n <= Names.Size(); n++) {
    const CATUnicodeString& usRelationName = Names[n];
    CATListValCATBaseUnknown_var Nodes;
    hr = iSide == LeftSide ? GetLeftNodeList(usRelationName, &Nodes, ALL_NODES)
                           : GetRightNodeList(usRelationName, &Nodes, ALL_NODES);
    KDN_CHECK_HR(hr, "GetNodeList");
    for (int i = 1; i <= Nodes.Size(); i++) {
      // The link is cut here before the target takes it over; Nodes holds the neighbour in
      // between, so it cannot end even when this node had its last handle.
      hr = iSide == LeftSide ? RemoveLeftNode(usRelationName, Nodes[i]) : RemoveRightNode(usRelationName, Nodes[i]);
      KDN_CHECK_HR(hr, "RemoveNode");
      if (!pspTarget) continue;
      // The target's add is not checked: a link it has already stays.
      hr = iSide == LeftSide ? (*pspTarget)->AddLeftNode(usRelationName, Nodes[i], RelationsPlaceAtEnd(), FALSE)
                             : (*pspTarget)->AddRightNode(usRelationName, Nodes[i], RelationsPlaceAtEnd(), FALSE);
      KDNErrorUtil::ForgetError(hr);
    }
  }
  return S_OK;
}

// Empties both sides when a group of nodes ends together. For a neighbour in Going just this
// node's half is dropped, and the neighbour's half stays until its own lists are dropped; a
// neighbour outside gets a full RemoveNode, so no entry for this node is left with it. Going has
// to be ascending by address for IsGoingAtTeardown.
HRESULT KDNENodeRelationsOnNode::DropAllRelsAtTeardown(const std::vector<const CATBaseUnknown*>& Going) {
  for (Side iSide : {RightSide, LeftSide}) {
    KDNNodeRelationLists& Lists = ListsOf(iSide);
    for (int n = 1; n <= Lists.Size(); n++) {
      if (Lists[n].Size() == 0) continue;
      const auto IsOutsider = [&](const CATBaseUnknown_var& spNode) {
        return !!spNode && !IsGoingAtTeardown(Going, KDNNodeRelationList::Identity(spNode));
      };
      // In a whole graph's teardown the neighbours go too, as a rule: the
      // list of those that stay is made only when there is one.
      const bool bAllGoing = Lists[n].VisitValues([&](const CATBaseUnknown_var& spNode) { return !IsOutsider(spNode); });
      if (!bAllGoing) {
        CATListValCATBaseUnknown_var Outsiders;
        Lists[n].VisitValues([&](const CATBaseUnknown_var& spNode) {
          if (IsOutsider(spNode)) Outsiders.Append(spNode);
          return true;
        });
        // The name is copied: the list is reached again by it.
        const CATUnicodeString usRelationName = Lists[n].RelationName();
        for (int i = 1; i <= Outsiders.Size(); i++) {
          HRESULT hr = RemoveNode(iSide, usRelationName, Outsiders[i]);
          KDN_CHECK_HR(hr, "RemoveNode");
        }
      }
      // Opened after the outsiders are gone, for the entries dropped without RemoveNode; their
      // change would otherwise go unnoted.
      const LinkChangeScope Change(Lists[n].RelationName(), m_TreeLinkVersions[iSide]);
      Lists[n].RemoveAllValues();
    }
  }
  return S_OK;
}

// ---- reads ----

HRESULT KDNENodeRelationsOnNode::GetRelationNames(Side iSide, CATListValCATUnicodeString* pRelationNames,
                                                  const CATBoolean& bWithoutPdmToRep) {
  // Lists that have become empty are named too, since the name belongs to the list and not to its
  // entries.
  if (!pRelationNames) return E_FAIL;
  pRelationNames->RemoveAll();
  const KDNNodeRelationLists& Lists = ListsOf(iSide);
  for (int i = 1; i <= Lists.Size(); i++) {
    const CATUnicodeString& usName = Lists[i].RelationName();
    if (bWithoutPdmToRep && usName == kRelationsPdmToRep) continue;
    pRelationNames->Append(usName);
  }
  return S_OK;
}

// Copies a whole side as it is, with empty lists and PdmToRep included and no filter by action, in
// the order of the lists. *pLists is emptied first.
void KDNENodeRelationsOnNode::ReadSideLists(
    Side iSide, std::vector<std::pair<CATUnicodeString, CATListValCATBaseUnknown_var>>* pLists) const {
  pLists->clear();
  const KDNNodeRelationLists& Lists = iSide == LeftSide ? m_LeftLists : m_RightLists;
  pLists->reserve(static_cast<size_t>(Lists.Size()));
  for (int i = 1; i <= Lists.Size(); i++) {
    pLists->emplace_back(Lists[i].RelationName(), CATListValCATBaseUnknown_var());
    Lists[i].AppendValuesTo(&pLists->back().second);
  }
}

// A relation the node does not have gives an empty list and success. The list is emptied before
// the search, so nothing of an earlier call shows through.
HRESULT KDNENodeRelationsOnNode::GetNodeList(Side iSide, const CATUnicodeString& usRelationName,
                                             CATListValCATBaseUnknown_var* pNodeList,
                                             const KDNNodesToRetrieve& NodesToRetrieve) {
  KDN_CHECK_ASSERT(pNodeList != NULL);
  pNodeList->RemoveAll();
  KDNNodeRelationList* pRelationList = FindList(iSide, usRelationName);
  if (!pRelationList) return S_OK;
  HRESULT hr = FilterNodesIfNecessary(pRelationList->GetValues(), usRelationName, NodesToRetrieve, pNodeList);
  KDN_CHECK_HR(hr, "FilterNodesIfNecessary");
  return S_OK;
}

// Counts links, not nodes: a neighbour under two relation names counts twice. With 3 entries under
// PdmToRep, 2 under RepToRep and 4 under another name the result is 9, or 4 without the tree
// relations.
HRESULT KDNENodeRelationsOnNode::GetRelationsCount(Side iSide, int* pCount, const CATBoolean& bWithoutTreeRelations) {
  KDN_CHECK_ASSERT(pCount != NULL);
  *pCount = 0;
  const KDNNodeRelationLists& Lists = ListsOf(iSide);
  for (int i = 1; i <= Lists.Size(); i++) {
    if (bWithoutTreeRelations && IsTreeRelationName(Lists[i].RelationName())) continue;
    *pCount += Lists[i].Size();
  }
  return S_OK;
}

// Appends relation by relation and does not empty *pNodeList first, unlike GetNodeList, so a
// caller may collect both sides in one list. A node under several names appears several times.
HRESULT KDNENodeRelationsOnNode::GetAllRelations(Side iSide, CATListValCATBaseUnknown_var* pNodeList,
                                                 const CATBoolean& bWithoutPdmToRep,
                                                 const KDNNodesToRetrieve& NodesToRetrieve) {
  KDN_CHECK_ASSERT(pNodeList != NULL);
  CATListValCATUnicodeString Names;
  HRESULT hr = GetRelationNames(iSide, &Names, bWithoutPdmToRep);
  KDN_CHECK_HR(hr, "GetRelationNames");
  for (int i = 1; i <= Names.Size(); i++) {
    CATListValCATBaseUnknown_var Nodes;
    hr = iSide == LeftSide ? GetLeftNodeList(Names[i], &Nodes, NodesToRetrieve)
                           : GetRightNodeList(Names[i], &Nodes, NodesToRetrieve);
    KDN_CHECK_HR(hr, "GetNodeList");
    pNodeList->Append(Nodes);
  }
  return S_OK;
}

// One node per relation name, the first the filter leaves; a relation whose result is empty adds
// none. PdmToRep is left out, RepToRep is not, and as tree relations pass the filter whole, it
// gives its first entry.
HRESULT KDNENodeRelationsOnNode::GetFirstNodeOfEachPdmRelation(Side iSide, CATListValCATBaseUnknown_var* pNodeList) {
  KDN_CHECK_ASSERT(pNodeList != NULL);
  pNodeList->RemoveAll();
  CATListValCATUnicodeString Names;
  HRESULT hr = GetRelationNames(iSide, &Names, TRUE);
  KDN_CHECK_HR(hr, "GetRelationNames");
  for (int i = 1; i <= Names.Size(); i++) {
    CATListValCATBaseUnknown_var Nodes;
    const KDNNodesToRetrieve MostRecent = MOST_RECENTLY_UPDATED_NODES;
    hr = iSide == LeftSide ? GetLeftNodeList(Names[i], &Nodes, MostRecent) : GetRightNodeList(Names[i], &Nodes, MostRecent);
    KDN_CHECK_HR(hr, "GetNodeList");
    if (Nodes.Size() > 0) pNodeList->Append(Nodes[1]);
  }
  return S_OK;
}

// ---- filters ----

HRESULT KDNENodeRelationsOnNode::FilterNodesIfNecessary(const CATListValCATBaseUnknown_var& Nodes,
                                                        const CATUnicodeString& usRelationName,
                                                        const KDNNodesToRetrieve& NodesToRetrieve,
                                                        CATListValCATBaseUnknown_var* pResult) {
  // The reasons to pass everything are tried first, and in each of them the result is a plain copy
  // of Nodes. Otherwise the filters keep PDM nodes alone, so a node of another kind can appear in
  // an unfiltered result but not in a filtered one.
  KDN_DEBUG_SCOPE("KDNENodeRelationsOnNode::FilterNodesIfNecessary");
  KDN_CHECK_ASSERT(pResult != NULL);
  KDN_CHECK_ASSERT((NodesToRetrieve == ALL_NODES) || (NodesToRetrieve == MOST_RECENTLY_UPDATED_NODES) ||
                   (NodesToRetrieve == ONLY_CURRENT_NODES));
  // The design-table relation class stays empty when the session uses no
  // design tables; the answer's result and flag are not looked at.
  unsigned char bUseDesignTables = 0;
  CATUnicodeString usDesignTableRelationClass;
  HRESULT hrDesignTables = KDNPdmSessionUtil::GetDesignTableInformation(&bUseDesignTables, &usDesignTableRelationClass);
  KDNErrorUtil::ForgetError(hrDesignTables);
  // A relation node's lists, the tree relations and the design-table relation
  // class are never filtered.
  bool bAll = !!KDNIPdmRelNode_var(GetImpl());
  if (!bAll) bAll = IsTreeRelationName(usRelationName) || usRelationName == usDesignTableRelationClass;
  if (!bAll) bAll = NodesToRetrieve == ALL_NODES;
  if (bAll) {
    *pResult = Nodes;
    KDN_RETURN_OK;
  }
  HRESULT hr = NodesToRetrieve == MOST_RECENTLY_UPDATED_NODES ? FilterForMostRecentlyUpdatedNodes(Nodes, pResult)
                                                              : FilterForCurrentNodes(Nodes, pResult);
  KDN_CHECK_HR(hr, "FilterNodes");
  KDN_RETURN_OK;
}

HRESULT KDNENodeRelationsOnNode::FilterForMostRecentlyUpdatedNodes(const CATListValCATBaseUnknown_var& Nodes,
                                                                   CATListValCATBaseUnknown_var* pResult) {
  KDN_DEBUG_SCOPE("KDNENodeRelationsOnNode::FilterForMostRecentlyUpdatedNodes");
  KDN_CHECK_ASSERT(pResult != NULL);
  pResult->RemoveAll();
  if (Nodes.Size() == 0) KDN_RETURN_OK;
  // The highest action index of the PDM nodes, then every PDM node that
  // carries it; other nodes never reach the result.
  int iMax = 0;
  // Action indexes 3, 5, 4, 5 give iMax 5 and the two nodes with 5, in their old order. iMax
  // starts at 0, so where no index is greater than 0 the nodes with index 0 are the result.
  for (int i = 1; i <= Nodes.Size(); i++) {
    KDNIPdmNode_var spIPdmNode(Nodes[i]);
    if (!spIPdmNode) continue;
    const int iIndex = spIPdmNode->GetActionIndex();
    if (iIndex > iMax) iMax = iIndex;
  }
  for (int i = 1; i <= Nodes.Size(); i++) {
    KDNIPdmNode_var spIPdmNode(Nodes[i]);
    if (!!spIPdmNode && spIPdmNode->GetActionIndex() == iMax) pResult->Append(spIPdmNode);
  }
  KDN_RETURN_OK;
}

// Each PDM node is asked itself whether the current action affects it. A failed answer ends the
// filter with an error instead of leaving the node out.
HRESULT KDNENodeRelationsOnNode::FilterForCurrentNodes(const CATListValCATBaseUnknown_var& Nodes,
                                                       CATListValCATBaseUnknown_var* pResult) {
  KDN_DEBUG_SCOPE("KDNENodeRelationsOnNode::FilterForCurrentNodes");
  KDN_CHECK_ASSERT(pResult != NULL);
  pResult->RemoveAll();
  for (int i = 1; i <= Nodes.Size(); i++) {
    KDNIPdmNode_var spIPdmNode(Nodes[i]);
    if (!spIPdmNode) continue;
    CATBoolean bIsAffected = FALSE;
    HRESULT hr = spIPdmNode->IsAffectedByCurrentAction(&bIsAffected);
    KDN_CHECK_HR(hr, "spIPdmNode->IsAffectedByCurrentAction");
    if (bIsAffected) pResult->Append(spIPdmNode);
  }
  KDN_RETURN_OK;
}

// ---- the interface: each pair is one function over the side ----

HRESULT KDNENodeRelationsOnNode::SetRightNodeList(const CATUnicodeString& usRelationName,
                                                  const CATListValCATBaseUnknown_var& Nodes) {
  KDN_DEBUG_SCOPE("KDNENodeRelationsOnNode::SetRightNodeList");
  return SetNodeList(RightSide, usRelationName, Nodes);
}

HRESULT KDNENodeRelationsOnNode::SetLeftNodeList(const CATUnicodeString& usRelationName,
                                                 const CATListValCATBaseUnknown_var& Nodes) {
  KDN_DEBUG_SCOPE("KDNENodeRelationsOnNode::SetLeftNodeList");
  return SetNodeList(LeftSide, usRelationName, Nodes);
}

HRESULT KDNENodeRelationsOnNode::AddRightNode(const CATUnicodeString& usRelationName, const CATBaseUnknown_var& spNode,
                                              KDNPlaceToAdd PlaceToAdd, CATBoolean bFailIfPresent) {
  KDN_DEBUG_SCOPE("KDNENodeRelationsOnNode::AddRightNode");
  return AddNode(RightSide, usRelationName, spNode, PlaceToAdd, bFailIfPresent);
}

HRESULT KDNENodeRelationsOnNode::AddLeftNode(const CATUnicodeString& usRelationName, const CATBaseUnknown_var& spNode,
                                             KDNPlaceToAdd PlaceToAdd, CATBoolean bFailIfPresent) {
  KDN_DEBUG_SCOPE("KDNENodeRelationsOnNode::AddLeftNode");
  return AddNode(LeftSide, usRelationName, spNode, PlaceToAdd, bFailIfPresent);
}

HRESULT KDNENodeRelationsOnNode::RemoveRightNode(const CATUnicodeString& usRelationName,
                                                 const CATBaseUnknown_var& spNode) {
  KDN_DEBUG_SCOPE("KDNENodeRelationsOnNode::RemoveRightNode");
  return RemoveNode(RightSide, usRelationName, spNode);
}

HRESULT KDNENodeRelationsOnNode::RemoveLeftNode(const CATUnicodeString& usRelationName,
                                                const CATBaseUnknown_var& spNode) {
  KDN_DEBUG_SCOPE("KDNENodeRelationsOnNode::RemoveLeftNode");
  return RemoveNode(LeftSide, usRelationName, spNode);
}

// Called by the other node inside AddNode and RemoveNode, so it must read the list as it stands
// and change nothing.
HRESULT KDNENodeRelationsOnNode::RightNodeExists(const CATUnicodeString& usRelationName,
                                                 const CATBaseUnknown_var& spNode, CATBoolean* pbExists) {
  return NodeExists(RightSide, usRelationName, spNode, pbExists);
}

HRESULT KDNENodeRelationsOnNode::LeftNodeExists(const CATUnicodeString& usRelationName,
                                                const CATBaseUnknown_var& spNode, CATBoolean* pbExists) {
  return NodeExists(LeftSide, usRelationName, spNode, pbExists);
}

// With a target the links move to it, without one they are just cut. A null pointer means no
// target, but a pointer to an empty handle is refused before the first link is touched.
HRESULT KDNENodeRelationsOnNode::RemoveAllRels(KDNINodeRelations_var* pspINodeRelationsOnNodeToTransferRelationsTo) {
  KDN_DEBUG_SCOPE("KDNENodeRelationsOnNode::RemoveAllRels");
  if (pspINodeRelationsOnNodeToTransferRelationsTo) KDN_CHECK_VAR(*pspINodeRelationsOnNodeToTransferRelationsTo);
  // Held here: the last link may be what keeps this node alive.
  const CATBaseUnknown_var spThis(static_cast<KDNINodeRelations*>(this));
  HRESULT hr = RemoveAllRelsOfSide(RightSide, pspINodeRelationsOnNodeToTransferRelationsTo);
  KDN_CHECK_HR(hr, "RemoveAllRelsOfSide");
  hr = RemoveAllRelsOfSide(LeftSide, pspINodeRelationsOnNodeToTransferRelationsTo);
  KDN_CHECK_HR(hr, "RemoveAllRelsOfSide");
  KDN_RETURN_OK;
}

HRESULT KDNENodeRelationsOnNode::GetRightNodeList(const CATUnicodeString& usRelationName,
                                                  CATListValCATBaseUnknown_var* pNodeList,
                                                  const KDNNodesToRetrieve& NodesToRetrieve) {
  KDN_DEBUG_SCOPE("KDNENodeRelationsOnNode::GetRightNodeList");
  return GetNodeList(RightSide, usRelationName, pNodeList, NodesToRetrieve);
}

HRESULT KDNENodeRelationsOnNode::GetLeftNodeList(const CATUnicodeString& usRelationName,
                                                 CATListValCATBaseUnknown_var* pNodeList,
                                                 const KDNNodesToRetrieve& NodesToRetrieve) {
  KDN_DEBUG_SCOPE("KDNENodeRelationsOnNode::GetLeftNodeList");
  return GetNodeList(LeftSide, usRelationName, pNodeList, NodesToRetrieve);
}

HRESULT KDNENodeRelationsOnNode::GetRightRelationNames(CATListValCATUnicodeString* pRelationNames,
                                                       const CATBoolean& bWithoutPdmToRep) {
  return GetRelationNames(RightSide, pRelationNames, bWithoutPdmToRep);
}

HRESULT KDNENodeRelationsOnNode::GetLeftRelationNames(CATListValCATUnicodeString* pRelationNames,
                                                      const CATBoolean& bWithoutPdmToRep) {
  return GetRelationNames(LeftSide, pRelationNames, bWithoutPdmToRep);
}

HRESULT KDNENodeRelationsOnNode::GetRightRelationsCount(int* pCount, CATBoolean bWithoutTreeRelations) {
  KDN_DEBUG_SCOPE("KDNENodeRelationsOnNode::GetRightRelationsCount");
  return GetRelationsCount(RightSide, pCount, bWithoutTreeRelations);
}

HRESULT KDNENodeRelationsOnNode::GetLeftRelationsCount(int* pCount, CATBoolean bWithoutTreeRelations) {
  KDN_DEBUG_SCOPE("KDNENodeRelationsOnNode::GetLeftRelationsCount");
  return GetRelationsCount(LeftSide, pCount, bWithoutTreeRelations);
}

// Without PdmToRep the RepToRep links still come along; GetRightRelationsCount with its flag
// leaves out both tree relations, so the two need not agree in number.
HRESULT KDNENodeRelationsOnNode::GetAllRightRelations(CATListValCATBaseUnknown_var* pNodeList,
                                                      CATBoolean bWithoutPdmToRep,
                                                      const KDNNodesToRetrieve& NodesToRetrieve) {
  KDN_DEBUG_SCOPE("KDNENodeRelationsOnNode::GetAllRightRelations");
  return GetAllRelations(RightSide, pNodeList, bWithoutPdmToRep, NodesToRetrieve);
}

HRESULT KDNENodeRelationsOnNode::GetAllLeftRelations(CATListValCATBaseUnknown_var* pNodeList,
                                                     CATBoolean bWithoutPdmToRep,
                                                     const KDNNodesToRetrieve& NodesToRetrieve) {
  KDN_DEBUG_SCOPE("KDNENodeRelationsOnNode::GetAllLeftRelations");
  return GetAllRelations(LeftSide, pNodeList, bWithoutPdmToRep, NodesToRetrieve);
}

// The list is emptied by the shared function, so the results of the two sides cannot be collected
// in one list, as they can with GetAllRightRelations and GetAllLeftRelations.
HRESULT KDNENodeRelationsOnNode::GetFirstNodeOfEachRightPdmRelation(CATListValCATBaseUnknown_var* pNodeList) {
  KDN_DEBUG_SCOPE("KDNENodeRelationsOnNode::GetFirstNodeOfEachRightPdmRelation");
  return GetFirstNodeOfEachPdmRelation(RightSide, pNodeList);
}

HRESULT KDNENodeRelationsOnNode::GetFirstNodeOfEachLeftPdmRelation(CATListValCATBaseUnknown_var* pNodeList) {
  KDN_DEBUG_SCOPE("KDNENodeRelationsOnNode::GetFirstNodeOfEachLeftPdmRelation");
  return GetFirstNodeOfEachPdmRelation(LeftSide, pNodeList);
}
