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
class CATListValKDNRefCatiaFileNodeForSync;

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
  // The file record, as the node's request element sent it until a reply
  // is read into it.
  const KDNPdmNodeForSync& GetFilePdmNodeForSync() const;
  // The product whose file the node stands for (null for a node the reply
  // made).
  CATIProduct_var GetProduct() const;
  // Renames the design tables of that product (not necessarily the node's).
  HRESULT RenameDesignTablesFromPdm(const CATIProduct_var& spIProduct);
  int operator==(const KDNRefCatiaFileNodeForSync& Other) const;
  int operator!=(const KDNRefCatiaFileNodeForSync& Other) const;

  // ---- trace print-outs (source KDNSynchronizePartStatePrint.cpp) ----
  void Print(const CATUnicodeString& usText) const;

  // ---- request and reply (source KDNRefCatiaFileNodeForSyncXml.cpp) ----
  // Fails for a node without product.
  HRESULT ToXml(CATUnicodeString* pusXmlString) const;
  // Takes the file record and the design tables PDM names from the reply
  // element; the product and the design tables as built stay.
  HRESULT UpdateFromXml(const CATIDOMElement_var& spIDOMElement);
  // Makes the list that of the reply's referenced-files element: one node
  // per element, in the reply's order. The node of the list that the
  // element answers (the same PDM file, else the one at the same position
  // when neither names another file) is updated from it, so that the next
  // request of the transaction still writes it with its product; an element
  // that answers none gives a new node without product. The list changes
  // only once every element was read.
  static HRESULT UpdateListFromXml(const CATIDOMElement_var& spIDOMElementOnRefCatiaFileNodesForSync,
                                   const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                                   CATListValKDNRefCatiaFileNodeForSync* pRefCatiaFileNodesForSync);

 private:
  // Tests reach the fields through it.
  friend class KDNSyncRefFilesTestAccess;

  CATIProduct_var m_spIProduct;
  KDNPdmNodeForSync m_FilePdmNodeForSync;
  KDNDesignTableMgrForSync m_DesignTableMgrForSync;
  KDNIPdmUpdCtx_var m_spIPdmUpdCtx;
};

#endif
