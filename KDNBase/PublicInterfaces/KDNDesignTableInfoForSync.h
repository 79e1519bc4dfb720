#ifndef KDNDesignTableInfoForSync_h
#define KDNDesignTableInfoForSync_h
// One design table of a referenced CATIA file as the synchronisation sees
// it: the CATIA design table (empty for one only PDM still knows), the
// record of its PDM design-table object ("designTablePdmObj") and that of
// the relation from the file's object to it ("designTablePdmRel"), and its
// file name as the reply names it.
//
// Equality: when either design table is valid, the same design table;
// records whose design tables are both empty are never equal.

#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNDesignTable.h"
#include "KDNIPdmNode.h"
#include "KDNPdmNodeForSync.h"

class CATIDOMElement_var;

class KDNDesignTableInfoForSync {
 public:
  // ---- design tables (source KDNDesignTableForSync.cpp) ----
  KDNDesignTableInfoForSync();
  KDNDesignTableInfoForSync(const KDNDesignTableInfoForSync& Other) = default;
  KDNDesignTableInfoForSync& operator=(const KDNDesignTableInfoForSync& Other) = default;
  ~KDNDesignTableInfoForSync();

  // Pairs the design table with its PDM node: none (both records
  // NOT_IN_PDM), a design-table object (object record EXISTING) or a
  // relation (both EXISTING, the object being its right end). Fails in a
  // session that uses no design tables.
  HRESULT Build(const KDNDesignTable& DesignTable, const KDNIPdmNode_var& spIPdmNode);
  // The PDM design-table object; fails when the record holds none.
  HRESULT GetPdmNode(KDNIPdmNode_var* pspIPdmNode) const;
  int operator==(const KDNDesignTableInfoForSync& Other) const;
  int operator!=(const KDNDesignTableInfoForSync& Other) const;

  // ---- trace print-outs (source KDNSynchronizePartStatePrint.cpp) ----
  CATUnicodeString ToString() const;

  // ---- request and reply (source KDNDesignTableForSyncXml.cpp) ----
  HRESULT ToXml(CATUnicodeString* pusXmlString) const;
  HRESULT UpdateFromXml(const CATIDOMElement_var& spIDOMElement);

 private:
  friend class KDNDesignTableMgrForSync;
  friend class KDNSyncRefFilesTestAccess;

  // The design table's file name as the reply names it.
  CATUnicodeString m_usFileName;
  KDNDesignTable m_DesignTable;
  KDNPdmNodeForSync m_DesTabPdmObjForSync;
  KDNPdmNodeForSync m_DesTabPdmRelForSync;
};

#endif
