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

class KDNDialogObjContainer;

class KDNSyncSubPartsMgr {
 public:
  KDNSyncSubPartsMgr();
  virtual ~KDNSyncSubPartsMgr();
  KDNSyncSubPartsMgr(const KDNSyncSubPartsMgr&) = delete;
  KDNSyncSubPartsMgr& operator=(const KDNSyncSubPartsMgr&) = delete;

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
};

#endif
