// The "synchronizeSubParts" request of a product and its sending.

#include "KDNSyncSubPartsMgr.h"

#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDialogObjContainer.h"
#include "KDNErrorUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPsnNode.h"
#include "KDNLoadManager.h"
#include "KDNXmlUtil.h"

KDNSyncSubPartsMgr::KDNSyncSubPartsMgr() { KDN_DEBUG_SCOPE("KDNSyncSubPartsMgr::KDNSyncSubPartsMgr"); }

KDNSyncSubPartsMgr::~KDNSyncSubPartsMgr() { KDN_DEBUG_SCOPE("KDNSyncSubPartsMgr::~KDNSyncSubPartsMgr"); }

HRESULT KDNSyncSubPartsMgr::GetSynchronizeSubPartRequestString(const CATIProduct_var& spIProductOnParent,
                                                               const KDNDialogObjContainer& DialogObjContainer,
                                                               const CATListValCATUnicodeString& InstanceNames,
                                                               const CATListValCATBaseUnknown_var& PdmRelNodes,
                                                               CATUnicodeString* pusSynchronizeSubPartsRequest)
{
  KDN_DEBUG_SCOPE("KDNSyncSubPartsMgr::GetSynchronizeSubPartRequestString");
  KDN_CHECK_VAR(spIProductOnParent);
  KDN_CHECK_ASSERT(pusSynchronizeSubPartsRequest != NULL);
  KDNIPsnNode_var spIPsnNodeOnParent(spIProductOnParent);
  KDN_CHECK_VAR(spIPsnNodeOnParent);

  CATUnicodeString usPartNumber = spIProductOnParent->GetPartNumber();
  if (spIPsnNodeOnParent->IsMultishapeNode("")) {
    CATUnicodeString usOpPartNumber;
    KDN_CHECK_HR(spIPsnNodeOnParent->GetMultishapeAttr("OP", &usOpPartNumber, TRUE),
                 "spIPsnNodeOnParent->GetMultishapeAttr");
    usPartNumber = usOpPartNumber;
  }

  KDNIPdmNode_var spIPdmNodeOnPart;
  KDN_CHECK_HR(g_KDNLoadManager.GetPdmPartForPartNumber(usPartNumber, &spIPdmNodeOnPart),
               "g_KDNLoadManager.GetPdmPartForPartNumber");
  KDNINodeAttributes_var spINodeAttributesOnPart(spIPdmNodeOnPart);
  KDN_CHECK_VAR(spINodeAttributesOnPart);
  KDN_CHECK_HR(KDNXmlUtil::CreateSynchronizeSubPartRequestXml("synchronizeSubParts", spINodeAttributesOnPart,
                                                              DialogObjContainer, InstanceNames, PdmRelNodes,
                                                              pusSynchronizeSubPartsRequest),
               "KDNXmlUtil::CreateSynchronizeSubPartRequestXml");
  KDN_RETURN_OK;
}

HRESULT KDNSyncSubPartsMgr::ProcessSynchronizeSubPartRequest(const CATUnicodeString& usSynchronizeSubPartsRequest,
                                                             const CATBaseUnknown_var& spPsnNodeOnParent,
                                                             CATIDOMDocument_var* pspIDOMDocumentOnResponse)
{
  KDN_DEBUG_SCOPE("KDNSyncSubPartsMgr::ProcessSynchronizeSubPartRequest");
  KDN_CHECK_ASSERT(pspIDOMDocumentOnResponse != NULL);
  KDNICommunicationServices_var spICommunicationServicesOnComm;
  KDN_CHECK_HR(KDNCommUtil::GetCommComponent(&spICommunicationServicesOnComm), "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(spICommunicationServicesOnComm);
  KDNIPsnNode_var spIPsnNodeForSync(spPsnNodeOnParent);
  KDN_CHECK_HR(spICommunicationServicesOnComm->SynchronizeSubParts(usSynchronizeSubPartsRequest, &spIPsnNodeForSync,
                                                                   pspIDOMDocumentOnResponse),
               "spICommunicationServicesOnComm->SynchronizeSubParts");
  KDN_RETURN_OK;
}
