#ifndef KDNRefCatiaFileNodeForSync_h
#define KDNRefCatiaFileNodeForSync_h
// One CATIA file a synchronised part consists of: the product whose
// document it is, the PDM record of the file ("filePdmObj") and the file's
// design tables. Two nodes are equal when both file records hold a PDM node
// and it is the same object (a node without one equals nothing, itself
// included).

#include "CATIProduct.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNDesignTableMgrForSync.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNPdmNodeForSync.h"

class CATIDOMElement_var;

class KDNRefCatiaFileNodeForSync {
 public:
  // ---- referenced CATIA files (source KDNRefCatiaFileNodeForSync.cpp) ----
  // No product, file record INVALID, no design tables.
  explicit KDNRefCatiaFileNodeForSync(const KDNIPdmUpdCtx_var& spIPdmUpdCtx);
  KDNRefCatiaFileNodeForSync(const KDNRefCatiaFileNodeForSync& Other) = default;
  KDNRefCatiaFileNodeForSync& operator=(const KDNRefCatiaFileNodeForSync& Other) = default;
  virtual ~KDNRefCatiaFileNodeForSync();

  // Fills the node for the product and the file record that the product's
  // synchronisation node holds (the record keeps the tag "filePdmObj"), and
  // sorts the product's design tables.
  HRESULT Build(const CATIProduct_var& spIProduct, const KDNPdmNodeForSync& FilePdmNodeForSync);
  HRESULT GetPdmNode(KDNIPdmNode_var* pspIPdmNode) const;
  // Renames the design tables of that product (not necessarily the node's).
  HRESULT RenameDesignTablesFromPdm(const CATIProduct_var& spIProduct);
  int operator==(const KDNRefCatiaFileNodeForSync& Other) const;
  int operator!=(const KDNRefCatiaFileNodeForSync& Other) const;

  // ---- trace print-outs (source KDNSynchronizePartStatePrint.cpp) ----
  void Print(const CATUnicodeString& usText) const;

  // ---- request and reply (source KDNRefCatiaFileNodeForSyncXml.cpp) ----
  HRESULT ToXml(CATUnicodeString* pusXmlString) const;
  HRESULT UpdateFromXml(const CATIDOMElement_var& spIDOMElement);

 private:
  // Tests reach the fields through it.
  friend class KDNSyncRefFilesTestAccess;

  CATIProduct_var m_spIProduct;
  KDNPdmNodeForSync m_FilePdmNodeForSync;
  KDNDesignTableMgrForSync m_DesignTableMgrForSync;
  KDNIPdmUpdCtx_var m_spIPdmUpdCtx;
};

#endif
