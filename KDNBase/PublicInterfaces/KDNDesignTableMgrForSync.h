#ifndef KDNDesignTableMgrForSync_h
#define KDNDesignTableMgrForSync_h
// The design tables of one referenced CATIA file, sorted by what the PDM
// has to do with them: New (no PDM object), NewlyRelated (object not yet
// related to the file), Deleted (relations whose design table is gone),
// Dirty (modified), Untouched, and FromPDM (the design tables as the reply
// names them). The request carries New, NewlyRelated, Deleted and
// Untouched; once the transaction succeeded the sheet files are renamed to
// the names PDM gave them.

#include "CATIProduct.h"
#include "CATUnicodeString.h"
#include "CATListValKDNDesignTableInfoForSync.h"
#include "IUnknown.h"
#include "KDNIPdmUpdCtx.h"

class CATIDOMElement_var;

class KDNDesignTableMgrForSync {
 public:
  // ---- design tables (source KDNDesignTableForSync.cpp) ----
  // Six empty lists, no product.
  explicit KDNDesignTableMgrForSync(const KDNIPdmUpdCtx_var& spIPdmUpdCtx);
  KDNDesignTableMgrForSync(const KDNDesignTableMgrForSync& Other) = default;
  KDNDesignTableMgrForSync& operator=(const KDNDesignTableMgrForSync& Other) = default;
  virtual ~KDNDesignTableMgrForSync();

  // Refills the lists New to Untouched for the product's document (empty
  // when it is not modified); FromPDM stays.
  HRESULT BuildFromPsnNode(const CATIProduct_var& spIProduct);
  // Renames the product's design-table sheet files after the names PDM gave
  // the records of FromPDM.
  HRESULT RenameDesignTablesFromPdm(const CATIProduct_var& spProduct);

  // ---- trace print-outs (source KDNSynchronizePartStatePrint.cpp) ----
  void Print() const;

  // ---- request and reply (source KDNDesignTableForSyncXml.cpp) ----
  HRESULT ToXml(CATUnicodeString* pusXmlString) const;
  // Replaces FromPDM with the reply's records.
  HRESULT UpdateFromXml(const CATIDOMElement_var& spIDOMElement);

 private:
  // Tests reach the lists through it.
  friend class KDNSyncRefFilesTestAccess;
  // Its reply reader empties FromPDM when the reply names no design tables.
  friend class KDNRefCatiaFileNodeForSync;

  // ---- trace print-outs (source KDNSynchronizePartStatePrint.cpp) ----
  void PrintDesignTableInfoList(const CATUnicodeString& usListName,
                                const CATListValKDNDesignTableInfoForSync& DesignTableInfos) const;

  // ---- request fragments of design tables (source KDNAuxNodesForSyncRequest.cpp) ----
  // Appends the element "designTableInfosForSync_" + usListName with the
  // records of the list.
  HRESULT DesignTableInfoListToXml(const CATListValKDNDesignTableInfoForSync& List, const CATUnicodeString& usListName,
                                   CATUnicodeString* pusXmlString) const;

  CATListValKDNDesignTableInfoForSync m_NewDesignTables;
  CATListValKDNDesignTableInfoForSync m_NewlyRelatedDesignTables;
  CATListValKDNDesignTableInfoForSync m_DeletedDesignTables;
  CATListValKDNDesignTableInfoForSync m_DirtyDesignTables;
  CATListValKDNDesignTableInfoForSync m_UntouchedDesignTables;
  CATListValKDNDesignTableInfoForSync m_DesignTablesFromPdm;
  // The product the lists were last built for.
  CATIProduct_var m_spIProduct;
  KDNIPdmUpdCtx_var m_spIPdmUpdCtx;
};

#endif
