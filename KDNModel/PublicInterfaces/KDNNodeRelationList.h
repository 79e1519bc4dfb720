#ifndef KDNNodeRelationList_h
#define KDNNodeRelationList_h
// One named list of the nodes related to a node on one side (the node
// relations keep one per relation name and side).
//
// The nodes keep the order in which they were added; a node occurs at most
// once. Nodes are told apart by component: two handles on the same node,
// whatever interface they carry, are the same node. Adding, removing and
// testing a node take constant time, whatever the length of the list, so a
// node can hold many thousands of neighbours under one name. Each handle in
// the list holds one reference on its node.
//
// The name's hash is the text hash of the typed hash tables (operator%= of
// KDNHashTableUtil.h); lists are looked up by comparing it before the name.
// Two lists are equal (==) when their hashes and names are equal and differ
// (!=) when their names differ, whatever nodes they hold.
//
// Storage. Most lists hold one node (a tree node's parent, the object at
// either end of a relation, the tree node of a PDM node in a window): that
// node is kept in the list itself; a second one moves both into the sequence
// with its index, and a list back to one node keeps it in place again. The
// names are few (the schema's relation classes and the tree links): each
// text is kept once for the process (KDNSharedText.h) and the lists point at
// it, so that a look-up by name compares with a text that is at hand rather
// than with a copy of its own per list (past some thousands of names a list
// keeps its own copy).

#include <list>
#include <memory>
#include <unordered_map>

#include "CATBaseUnknown.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "KDNSharedText.h"
#include "IUnknown.h"
#include "KDNNodePool.h"

class KDNNodeRelationList {
 public:
  // A list named usRelationName holding spFirstNode alone.
  KDNNodeRelationList(const CATUnicodeString& usRelationName, const CATBaseUnknown_var& spFirstNode);
  KDNNodeRelationList(const KDNNodeRelationList& iOther);
  // Takes the name and the nodes over (the references move with them);
  // iOther is left empty and unnamed.
  KDNNodeRelationList(KDNNodeRelationList&& iOther) noexcept;
  KDNNodeRelationList& operator=(const KDNNodeRelationList& iOther);
  virtual ~KDNNodeRelationList();

  // Puts the node first, or last; E_FAIL (no error object) when the node is
  // in the list already, which then stays as it was.
  HRESULT AddValueAtBeginning(const CATBaseUnknown_var& spNode);
  HRESULT AddValueAtEnd(const CATBaseUnknown_var& spNode);
  // Takes the node out; E_FAIL (no error object) when it is not in the list.
  HRESULT RemoveValue(const CATBaseUnknown_var& spNode);
  // Takes every node out; the list is emptied before the handles go
  // (releasing one may end its node).
  void RemoveAllValues();

  CATUnicodeString GetRelationName() const { return RelationName(); }
  const CATUnicodeString& RelationName() const { return m_Name.Get(); }
  unsigned int GetRelationNameHash() const { return m_NameHash; }
  // A copy of the nodes, in order.
  CATListValCATBaseUnknown_var GetValues() const;
  // Appends the nodes, in order, to the list (no copy of this list is made).
  void AppendValuesTo(CATListValCATBaseUnknown_var* pNodes) const;
  // The node when the list holds exactly one, else null; no reference is
  // added (the list holds the node).
  CATBaseUnknown* SingleValue() const;
  // Hands the nodes, in order, to Visit (a call taking a
  // const CATBaseUnknown_var& and answering whether to go on) without a copy
  // of the list; false when Visit stopped. The list must not change meanwhile.
  template <class Visitor>
  bool VisitValues(Visitor&& Visit) const {
    if (m_bSolo) return Visit(m_spSolo) ? true : false;
    for (const CATBaseUnknown_var& spNode : m_Nodes)
      if (!Visit(spNode)) return false;
    return true;
  }
  // The number of nodes.
  int Size() const { return m_bSolo ? 1 : static_cast<int>(m_Nodes.size()); }
  // TRUE (1) when the node is in the list.
  unsigned char ValueExists(const CATBaseUnknown_var& spNode) const;
  // The node's identity: its component (null for a null handle).
  static const CATBaseUnknown* Identity(const CATBaseUnknown_var& spNode);

  int operator==(const KDNNodeRelationList& iOther) const;
  int operator!=(const KDNNodeRelationList& iOther) const;

 private:
  // Their pieces come from the nodes' pool, with the nodes themselves.
  typedef std::list<CATBaseUnknown_var, KDNNodePool::Allocator<CATBaseUnknown_var>> NodeSequence;

  HRESULT Add(const CATBaseUnknown_var& spNode, bool bAtBeginning);
  void CopyNodesFrom(const KDNNodeRelationList& iOther);
  // Appends to the sequence and its index.
  void Enqueue(const CATBaseUnknown_var& spNode, bool bAtBeginning);

  KDNSharedText m_Name;
  unsigned int m_NameHash = 0;
  // The list's one node, while it holds exactly one (the sequence is empty
  // then); a null handle may be that node.
  bool m_bSolo = false;
  CATBaseUnknown_var m_spSolo;
  // The nodes while there are two or more (or none), in order, and each of
  // them by its identity.
  NodeSequence m_Nodes;
  std::unordered_map<const CATBaseUnknown*, NodeSequence::iterator, std::hash<const CATBaseUnknown*>,
                     std::equal_to<const CATBaseUnknown*>,
                     KDNNodePool::Allocator<std::pair<const CATBaseUnknown* const, NodeSequence::iterator>>>
      m_Positions;
};

#endif
