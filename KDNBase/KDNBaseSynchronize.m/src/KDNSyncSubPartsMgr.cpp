// The "synchronizeSubParts" request of a product and its sending.

#include "KDNSyncSubPartsMgr.h"

#include "KDNAdditionalChildren.h"
#include "KDNCommUtil.h"
#include "KDNContextProcess.h"
#include "KDNDebugUtil.h"
#include "KDNDialogObjContainer.h"
#include "KDNErrorUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPsnNode.h"
#include "KDNLoadManager.h"
#include "KDNMissingChildren.h"
#include "KDNSyncUtil.h"
#include "KDNXmlUtil.h"

namespace {

// The records of one request, whose positions and property sets are freed
// with them.
struct SubPartRecords {
  KDNAdditionalChildren Additional;
  KDNMissingChildren Missing;
  SubPartRecords() = default;
  SubPartRecords(const SubPartRecords&) = delete;
  SubPartRecords& operator=(const SubPartRecords&) = delete;
  ~SubPartRecords() { KDNSyncSubPartsMgr::FreeSubPartRecordData(&Additional, &Missing); }
};

}  // namespace

KDNSyncSubPartsMgr::KDNSyncSubPartsMgr() { KDN_DEBUG_SCOPE("KDNSyncSubPartsMgr::KDNSyncSubPartsMgr"); }

KDNSyncSubPartsMgr::~KDNSyncSubPartsMgr() { KDN_DEBUG_SCOPE("KDNSyncSubPartsMgr::~KDNSyncSubPartsMgr"); }

HRESULT KDNSyncSubPartsMgr::SynchronizeSubParts(const CATIProduct_var& spIProductOnParent) {
  KDN_DEBUG_SCOPE("KDNSyncSubPartsMgr::SynchronizeSubParts");
  CATUnicodeString usRequest;
  KDN_CHECK_HR(GetSynchronizeSubPartRequestString(spIProductOnParent, &usRequest),
               "GetSynchronizeSubPartRequestString");
  if (usRequest.GetLengthInChar() == 0) {
    KDN_TRACE("nothing to synchronise");
    KDN_RETURN_OK;
  }
  const KDNIPsnNode_var spIPsnNodeOnParent(spIProductOnParent);
  KDN_CHECK_VAR(spIPsnNodeOnParent);
  CATIDOMDocument_var spIDOMDocumentOnResponse;
  KDN_CHECK_HR(ProcessSynchronizeSubPartRequest(usRequest, CATBaseUnknown_var(spIPsnNodeOnParent),
                                                &spIDOMDocumentOnResponse),
               "ProcessSynchronizeSubPartRequest");
  KDN_CHECK_HR(KDNSyncUtil::ProcessSynchronizeSubPartResponse(spIProductOnParent, spIDOMDocumentOnResponse, NULL, NULL),
               "KDNSyncUtil::ProcessSynchronizeSubPartResponse");
  // The snapshot a load records marks the reference as recorded until the
  // next load; the synchronised state replaces it all the same, or the next
  // transaction would send these differences again and miss later ones.
  KDN_CHECK_HR(g_KDNLoadManager.SetPsnNodeRefAttr(spIProductOnParent, "ChildInstanceNamesProcessed_Bom", "false", FALSE,
                                                  FALSE),
               "g_KDNLoadManager.SetPsnNodeRefAttr");
  KDN_CHECK_HR(spIPsnNodeOnParent->SaveCurrentChildInstanceInfoStrings(TRUE, FALSE, FALSE, KDN_CONTEXT_PROCESS_DEFAULT,
                                                                       NULL),
               "spIPsnNodeOnParent->SaveCurrentChildInstanceInfoStrings");
  KDN_RETURN_OK;
}

HRESULT KDNSyncSubPartsMgr::GetSynchronizeSubPartRequestString(const CATIProduct_var& spIProductOnParent,
                                                               CATUnicodeString* pusSynchronizeSubPartsRequest) {
  KDN_DEBUG_SCOPE("KDNSyncSubPartsMgr::GetSynchronizeSubPartRequestString");
  KDN_CHECK_VAR(spIProductOnParent);
  KDN_CHECK_ASSERT(pusSynchronizeSubPartsRequest != NULL);
  KDNDialogObjContainer DialogObjContainer;
  SubPartRecords Records;
  KDN_CHECK_HR(GetMissingChildrenOfProductForRequest(spIProductOnParent, &Records.Missing, &DialogObjContainer),
               "GetMissingChildrenOfProductForRequest");
  KDN_CHECK_HR(GetAdditionalChildren(spIProductOnParent, &Records.Additional, &DialogObjContainer, &Records.Missing),
               "GetAdditionalChildrenOfProductForRequest");
  const KDNIPsnNode_var spIPsnNodeOnParent(spIProductOnParent);
  KDN_CHECK_VAR(spIPsnNodeOnParent);
  CATListValCATUnicodeString DeletedSurplusNames;
  KDN_CHECK_HR(spIPsnNodeOnParent->GetNamesOfDeletedSurplusInstances(&DeletedSurplusNames),
               "spIPsnNodeOnParent->GetNamesOfDeletedSurplusInstances");
  DialogObjContainer.SetMissingSurplusInstancenames(DeletedSurplusNames);
  if (Records.Additional.Size() > 0 || Records.Missing.Size() > 0 || DeletedSurplusNames.Size() > 0)
    KDN_CHECK_HR(GetSynchronizeSubPartRequestString(spIProductOnParent, DialogObjContainer,
                                                    CATListValCATUnicodeString(), CATListValCATBaseUnknown_var(),
                                                    pusSynchronizeSubPartsRequest),
                 "GetSynchronizeSubPartRequestString");
  KDN_RETURN_OK;
}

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
