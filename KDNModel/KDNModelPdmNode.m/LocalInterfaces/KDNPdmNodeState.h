#ifndef KDNPdmNodeState_h
#define KDNPdmNodeState_h
// The PDM part of one object or relation node.
//
// A node answers KDNIPdmNode through one extension object and KDNIPdmObjNode
// or KDNIPdmRelNode through another (KDNEPdmNodeOnPdmNode and the class
// derived from it). Both view this one state, so that what is set or cached
// through one interface is seen through the other: the PDM key, the
// container, the schema pointers, the action stamp and every cache.
//
// The caches hold what is derived from the node's XML element: the KdnInfo
// entries, the description, the class value, the parent classes and the
// multi-quantity entries. EmptyCaches empties all of them; it runs whenever
// the element is replaced (KDNIPdmNode::InvalidateKdnInfoAttrCache). The key,
// the container, the schema pointers and the stamp are kept.
//
// The container is not held: a counted reference from each node to its
// container would keep the container, and through it every node it files,
// alive for ever. A container outlives the nodes it makes; it unlinks them
// when it is emptied.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "CATListOfCATUnicodeString.h"
#include "CATListValKDNTrafoMatrix.h"
#include "CATRawCollint.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNNodePool.h"
#include "KDNSharedText.h"
#include "KDNTreeLinkStamp.h"

class CATBaseUnknown;
class KDNIPdmNodeCont;
class KDNIPdmObjNode;
class KDNNameValueListAttr;
class KDNSchemaNode;
class KDNSchemaObject;
class KDNSchemaRelation;

// The stamp of one multi-quantity entry: valid while the entry is set and the
// process-wide action index is still the one it was set under.
struct KDNPdmNodeCacheStamp {
  bool bSet = false;
  int iActionIndex = 0;
  bool IsCurrent() const;
  void Take();
  void Clear() {
    bSet = false;
    iActionIndex = 0;
  }
};

// The KdnInfo entries of a node as one text and a list of places in it, in
// the element's order, with a small table of slots by the hash of each name
// that points at the last entry of that name: an entry is found by one or two
// probes, and of a name given twice the last one counts.
class KDNPdmNodeKdnInfoEntries {
 public:
  void Clear();
  // Reads the attribute's entries, in one pass, in place of what is kept;
  // on a failure (returned) nothing is kept.
  HRESULT Fill(const KDNNameValueListAttr& KdnInfoAttr);
  // The value of the last entry of that name into *pusValue; false (output
  // untouched) when there is none.
  bool FindLast(const CATUnicodeString& usName, CATUnicodeString* pusValue) const;
  // Whether there is an entry of that name, and whether the last one's value
  // is empty into *pbEmpty, without copying the value.
  bool HasLast(const CATUnicodeString& usName, bool* pbEmpty) const;
  // Replaces the value of the last entry of that name, else adds one.
  void Put(const CATUnicodeString& usName, const CATUnicodeString& usValue);
  // How many entries have that name.
  int CountOf(const CATUnicodeString& usName) const;
  // The same, and whether the one entry of that name (if it is the only
  // one) holds usValue, from one look-up.
  int CountOf(const CATUnicodeString& usName, const CATUnicodeString& usValue, bool* pbOnlyOneHoldsIt) const;
  int Size() const { return static_cast<int>(m_Entries.size()); }
  void Swap(KDNPdmNodeKdnInfoEntries& ioOther) {
    m_Text.swap(ioOther.m_Text);
    m_Entries.swap(ioOther.m_Entries);
    m_Slots.swap(ioOther.m_Slots);
    std::swap(m_bNamesRepeat, ioOther.m_bNamesRepeat);
  }

 private:
  // Where the name and the value lie in the text, and the name's hash
  // (thousands of nodes keep their entries: 32-bit fields).
  struct Entry {
    uint32_t uName, uNameLength, uValue, uValueLength, uNameHash;
  };
  std::u16string_view Text(size_t uStart, size_t uLength) const {
    return std::u16string_view(m_Text).substr(uStart, uLength);
  }
  // The index of the last entry of that name (hash uHash); -1 for none.
  int FindLastIndex(std::u16string_view Name, uint32_t uHash) const;
  // Makes the slots anew for the entries kept.
  void BuildSlots();
  // Points the slot of the entry's name at entry iIndex (the table has room).
  void SetSlot(int iIndex);
  // Appends the units to the text, and where they lie into *puStart and
  // *puLength.
  void Append(std::u16string_view Units, uint32_t* puStart, uint32_t* puLength);
  // Rewrites the text with the live names and values only.
  void Compact();

  // The pieces come from the nodes' pool, with the node.
  using PooledText = std::basic_string<char16_t, std::char_traits<char16_t>, KDNNodePool::Allocator<char16_t>>;
  using PooledEntries = std::vector<Entry, KDNNodePool::Allocator<Entry>>;
  using PooledSlots = std::vector<uint32_t, KDNNodePool::Allocator<uint32_t>>;
  PooledText m_Text;
  PooledEntries m_Entries;
  // A power of two of slots, at least twice as many as names; a slot holds
  // the high half of the name's hash and the entry's index + 1 (0: empty).
  PooledSlots m_Slots;
  // Whether some name may have more than one entry (a name of one entry
  // only is counted by its slot).
  bool m_bNamesRepeat = false;
};

class KDNPdmNodeState {
 public:
  KDNPdmNodeState();
  ~KDNPdmNodeState();
  KDNPdmNodeState(const KDNPdmNodeState&) = delete;
  KDNPdmNodeState& operator=(const KDNPdmNodeState&) = delete;

  // Empties every cache (see above).
  void EmptyCaches();
  // Empties the KdnInfo entries only.
  void EmptyKdnInfoAttrCache();
  // The KdnInfo entries as kept, taken out of the state (emptied) and put
  // back: what a node reading an unchanged element keeps across the rebind.
  struct KdnInfoCacheHold {
    KDNPdmNodeKdnInfoEntries Entries;
    bool bValid = false;
  };
  void TakeKdnInfoAttrCache(KdnInfoCacheHold* pHold);
  void PutBackKdnInfoAttrCache(KdnInfoCacheHold* pHold);
  // Whether a value is kept for the KdnInfo entry (the last one of its name)
  // and that value into *pusValue (untouched when none is kept).
  bool FindKdnInfoEntry(const CATUnicodeString& usName, CATUnicodeString* pusValue) const;
  // Whether a value is kept for the KdnInfo entry, and whether it is empty
  // into *pbEmpty (a question of presence: the value is not copied).
  bool HasKdnInfoEntry(const CATUnicodeString& usName, bool* pbEmpty) const;
  // Keeps the value for the entry: replaces the one kept, else adds it.
  void PutKdnInfoEntry(const CATUnicodeString& usName, const CATUnicodeString& usValue);
  // As FindKdnInfoEntry, the version entry answered from what is kept of it.
  bool FindKdnVersionEntry(CATUnicodeString* pusValue);
  // Whether the name is that of the version entry.
  static bool IsKdnVersionName(const CATUnicodeString& usName);
  // Forgets what is kept of the version entry.
  void DropKdnVersion();

  // What the node is, read from its late type when the state is made.
  enum Kind { PlainPdmNode = 0, ObjectNode = 1, RelationNode = 2 };
  Kind m_Kind = PlainPdmNode;

  // ---- identity and links ----
  KDNSchemaNode* m_pSchemaNode = nullptr;          // not owned (the schema's)
  KDNSchemaObject* m_pSchemaObject = nullptr;      // object nodes
  KDNSchemaRelation* m_pSchemaRelation = nullptr;  // relation nodes
  KDNIPdmNodeCont* m_pPdmNodeCont = nullptr;       // not held (see above)
  CATUnicodeString m_usPdmKey;
  unsigned int m_uiPdmKeyHash = 0;
  int m_iActionIndex = 0;
  bool m_bMultishapeSpecialPermissions = false;

  // ---- KdnInfo entries: (name, value); of a name given twice the last one
  // counts. A node holds a few dozen, asked for again and again: they are
  // found through a small table by the hash of their names. A session keeps
  // them for thousands of nodes, so they are packed: the names and values of
  // all entries back to back in one text, per entry where its name and value
  // lie in it, and the table; three blocks per node, however many entries
  // it has ----
  KDNPdmNodeKdnInfoEntries m_KdnInfoAttrCache;
  bool m_bKdnInfoAttrCacheIsValid = false;
  // Whether an entry was written through the node since it read its
  // element: the entries kept then hold more than the element the server
  // sent. Cleared with the caches (a new element).
  bool m_bKdnInfoWritten = false;
  // The node's version (its "KdnVersion" entry), asked for again and again
  // when products are compared with their PDM files: kept beside the entries
  // once found in them, and dropped with them and whenever the entry is set.
  CATUnicodeString m_usKdnVersion;
  bool m_bKdnVersionKept = false;
  bool m_bKdnVersionFound = false;

  // ---- description ----
  CATUnicodeString m_usDescriptionString;
  int m_iDescriptionActionIndex = 0;
  bool m_bDescriptionFlag = false;

  // ---- object node: class attribute name and class value ("" unknown);
  // few texts that every node keeps, one copy each for the process ----
  KDNSharedText m_usClassAttrName;
  KDNSharedText m_usClassAttrValue;

  // ---- relation node: parent classes ----
  bool m_bParentClassesRead = false;
  CATListValCATUnicodeString m_ParentClasses;

  // ---- the tree nodes showing the node, as last read, with the stamp of
  // the node's right tree links then (held by the links while they are the
  // same) ----
  std::vector<CATBaseUnknown*> m_RepNodes;
  bool m_bRepNodesRead = false;
  KDNTreeLinkStamp m_RepNodesStamp;

  // ---- relation node: its class ("" unknown) and its two ends as last
  // read, with the count of PDM-link changes of the process then: the ends
  // are held by the links, which stand while the count stays ----
  KDNSharedText m_RelationAttrValue;
  KDNIPdmObjNode* m_pEnds[2] = {nullptr, nullptr};  // left, right
  unsigned long m_uEndsGeneration[2] = {0, 0};

  // ---- relation node: multi-quantity entries ----
  CATListValKDNTrafoMatrix m_TrafoMatrices;
  KDNPdmNodeCacheStamp m_TrafoMatricesStamp;
  bool m_bIsMQty = false;
  KDNPdmNodeCacheStamp m_IsMQtyStamp;
  CATListValCATUnicodeString m_MatrixIndexStrings;
  CATListValCATUnicodeString m_LocalInstanceNames;
  KDNPdmNodeCacheStamp m_LocalInstancesStamp;
  CATListValCATUnicodeString m_LocalOrigInstanceNames;
  KDNPdmNodeCacheStamp m_LocalOrigInstancesStamp;
  CATRawCollint m_TrafoIndices;
  CATListValCATUnicodeString m_InstanceNames;
  KDNPdmNodeCacheStamp m_InstancesStamp;
  CATListValCATUnicodeString m_OrigInstanceNames;
  KDNPdmNodeCacheStamp m_OrigInstancesStamp;
};

#endif
