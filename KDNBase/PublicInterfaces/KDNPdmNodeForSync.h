#ifndef KDNPdmNodeForSync_h
#define KDNPdmNodeForSync_h
// The PDM side of one object that takes part in a part synchronisation (a
// PDM record): whether its PDM object does not exist yet, exists, was
// created by the server in the current transaction, or is to be deleted or
// moved; its PDM class name, an information string for the server and, once
// known, the PDM node itself. The synchronise-part request writes each
// record as one element named after its tag; the reply sets it again.
//
// Rules kept by SetStatus: NOT_IN_PDM holds no node, NEW_IN_TRANSACTION and
// EXISTING hold one; an empty class or information string never replaces
// the one held. Two records are equal when both hold a node and the nodes
// are the same object (records without node equal nothing, themselves
// included). A copy takes the tag; an assignment keeps the target's tag.
//
// A record created by the server in the transaction (a part or CATIA-file
// object NEW_IN_TRANSACTION) is marked new in the update in the load
// registry when the reply sets it, not when a record is set or assigned
// otherwise.

#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNIPdmNode.h"
#include "KDNPdmStatus.h"

class CATIDOMElement_var;
class KDNDesignTable;

class KDNPdmNodeForSync {
 public:
  // ---- records (source KDNPdmNodeForSync.cpp) ----
  // Status INVALID, class and information empty, no node.
  explicit KDNPdmNodeForSync(const CATUnicodeString& usXmlTag);
  KDNPdmNodeForSync(const KDNPdmNodeForSync& Other);
  virtual ~KDNPdmNodeForSync();
  // Takes status, class, information and node; keeps this record's tag.
  KDNPdmNodeForSync& operator=(const KDNPdmNodeForSync& Other);
  int operator==(const KDNPdmNodeForSync& Other) const;
  int operator!=(const KDNPdmNodeForSync& Other) const;

  // Fails and changes nothing when the node breaks the status's rule (see
  // above); a null node clears the one held.
  HRESULT SetStatus(const KDNPdmStatus& PdmStatus, const CATUnicodeString& usPdmClassName,
                    const CATUnicodeString& usPdmInfo, const KDNIPdmNode_var& spIPdmNode);
  // EXISTING with that node, or NOT_IN_PDM without node for a null one;
  // class and information stay.
  HRESULT SetToExistingPdmNode(const KDNIPdmNode_var& spIPdmNode);

  KDNPdmStatus GetPdmStatus() const;
  CATUnicodeString GetPdmClassString() const;
  CATUnicodeString GetPdmInfoString() const;
  CATBoolean PdmNodeExists() const;
  // Fails when the record holds no node.
  HRESULT GetPdmNode(KDNIPdmNode_var* pspIPdmNode) const;
  // The PDM key of the record's node; fails when it holds none.
  HRESULT GetPdmNodeKey(CATUnicodeString* pusPdmNodeKey) const;
  // The node's description; "<NULL>" without node, "<ERROR>" when the node
  // gives none.
  CATUnicodeString GetPdmNodeDescriptionString() const;
  // The status's text ("???" for a value outside the enumeration).
  CATUnicodeString GetPdmStatusString() const;
  // The node's KdnInfo entry "KdnCreateNewVersion"; FALSE without node or
  // entry.
  CATBoolean CreateNewVersionNeeded() const;
  // Whether the PDM key of spIPdmNode (not of the record's node) is in Keys;
  // FALSE for a null node.
  HRESULT PdmNodeKeyIsInList(const KDNIPdmNode_var& spIPdmNode, const CATListValCATUnicodeString& Keys,
                             CATBoolean* pbIsInList) const;

  // ---- trace print-outs (source KDNSynchronizePartStatePrint.cpp) ----
  // "KDNPdmNodeForSync: <tag> status node".
  CATUnicodeString ToString() const;
  HRESULT Print() const;

  // ---- request and reply (source KDNPdmNodeForSyncXml.cpp) ----
  // Appends the record's request element; pDesignTable and
  // usInstanceInformation as the owner gives them (null and empty but for a
  // design-table relation and a child's structure relation).
  HRESULT ToXml(CATUnicodeString* pusXmlString, const KDNDesignTable* pDesignTable,
                const CATUnicodeString& usInstanceInformation) const;
  // Sets the record from its reply element, then marks a created part or
  // CATIA-file object new in the update (ProcessPdmStatusInfo).
  HRESULT UpdateFromXml(const CATIDOMElement_var& spIDOMElement);
  // What UpdateFromXml of the element Read read leaves in this record: Read's
  // status, and Read's node where that status is NEW_IN_TRANSACTION or
  // EXISTING (this record keeps its own otherwise); tag, class and
  // information stay. The reading marked the load registry already.
  void TakeReplyReading(const KDNPdmNodeForSync& Read);

 private:
  // Tests reach the private steps through it.
  friend class KDNPdmNodeForSyncTestAccess;

  // ---- records (source KDNPdmNodeForSync.cpp) ----
  // For NEW_IN_TRANSACTION with a part or CATIA-file node: marks it new in
  // the update in the load registry. Nothing for other records.
  HRESULT ProcessPdmStatusInfo();

  CATUnicodeString m_usXmlTag;
  KDNPdmStatus m_PdmStatus;
  CATUnicodeString m_usPdmClassName;
  CATUnicodeString m_usPdmInfo;
  KDNIPdmNode_var m_spIPdmNode;
};

#endif
