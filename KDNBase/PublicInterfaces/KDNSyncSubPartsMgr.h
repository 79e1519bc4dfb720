#ifndef KDNSyncSubPartsMgr_h
#define KDNSyncSubPartsMgr_h
// The sub-part synchronisation of a product after its part transaction: the
// "synchronizeSubParts" request for the product's PDM part and its sending
// through the communication services. A manager keeps no state; it lives for
// one synchronisation.

#include "CATBaseUnknown.h"
#include "CATIDOMDocument.h"
#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"

class KDNAdditionalChildren;
class KDNDialogObjContainer;
class KDNMissingChildren;

class KDNSyncSubPartsMgr {
 public:
  KDNSyncSubPartsMgr();
  virtual ~KDNSyncSubPartsMgr();
  KDNSyncSubPartsMgr(const KDNSyncSubPartsMgr&) = delete;
  KDNSyncSubPartsMgr& operator=(const KDNSyncSubPartsMgr&) = delete;

  // Brings the sub-parts of the parent in line with PDM: writes the request
  // for the children added and deleted since the last synchronisation
  // (nothing to send: success at once), sends it, applies the answer and
  // records the parent's current child instance infos. The recorded infos
  // stay as they were when a step fails.
  HRESULT SynchronizeSubParts(const CATIProduct_var& spIProductOnParent);

  // Collects the differences and, when there are any (or deleted surplus
  // instances), writes the request into *pusSynchronizeSubPartsRequest;
  // otherwise the text is left as it is. The positions and property sets of
  // the collected records are freed on every path.
  HRESULT GetSynchronizeSubPartRequestString(const CATIProduct_var& spIProductOnParent,
                                             CATUnicodeString* pusSynchronizeSubPartsRequest);

  // Whether the recorded child instance infos of the parent differ from its
  // current children (BOM list); the additional and missing infos.
  HRESULT CheckIfSynchronizeSubPartIsRequired(const CATIProduct_var& spIProductOnParent, unsigned char* pbRequired,
                                              CATListValCATUnicodeString* pAdditionalInfos,
                                              CATListValCATUnicodeString* pMissingInfos);
  // The children of the parent that PDM does not know as its structure
  // relations, appended to the record, which is then set into the container
  // (not for a parent that is no assembly, or without a reference product
  // while the schema does not ask for an error then). The record keeps the
  // positions and property sets made for it.
  HRESULT GetAdditionalChildrenOfProductForRequest(const CATIProduct_var& spIProductOnParent,
                                                   KDNAdditionalChildren* pAdditionalChildren,
                                                   KDNDialogObjContainer* pDialogObjectContainer);
  // The structure relations of the parent's part whose instances were
  // deleted, appended to the record, which is set into the container. A
  // parent part that the load registry does not know, while there are
  // differences, is a plain failure.
  HRESULT GetMissingChildrenOfProductForRequest(const CATIProduct_var& spIProductOnParent,
                                                KDNMissingChildren* pMissingChildren,
                                                KDNDialogObjContainer* pDialogObjectContainer);

  // Frees the positions and property sets the two records refer to (each
  // once) and empties the records; either may be null.
  static void FreeSubPartRecordData(KDNAdditionalChildren* pAdditionalChildren, KDNMissingChildren* pMissingChildren);

  // Writes the whole request for the PDM part registered for the parent's
  // part number (for a multishape parent: its multishape attribute "OP")
  // from the payload, the instance names and their relations into *pusRequest.
  // A null parent or request pointer, a parent without product or product
  // node, or a part number the load registry does not know fails.
  HRESULT GetSynchronizeSubPartRequestString(const CATIProduct_var& spIProductOnParent,
                                             const KDNDialogObjContainer& DialogObjContainer,
                                             const CATListValCATUnicodeString& InstanceNames,
                                             const CATListValCATBaseUnknown_var& PdmRelNodes,
                                             CATUnicodeString* pusSynchronizeSubPartsRequest);

  // Sends the request as it is through the communication services; the
  // product node receives the PDM messages of the answer, whose document is
  // put into *pspIDOMDocumentOnResponse.
  HRESULT ProcessSynchronizeSubPartRequest(const CATUnicodeString& usSynchronizeSubPartsRequest,
                                           const CATBaseUnknown_var& spPsnNodeOnParent,
                                           CATIDOMDocument_var* pspIDOMDocumentOnResponse);

 private:
  // The additional children; with pReplacedRelations, the relations of known
  // instances taken as additional (a replaced part, a relation without CATIA
  // instance name) are appended there as missing children.
  HRESULT GetAdditionalChildren(const CATIProduct_var& spIProductOnParent, KDNAdditionalChildren* pAdditionalChildren,
                                KDNDialogObjContainer* pDialogObjectContainer, KDNMissingChildren* pReplacedRelations);
};

#endif
