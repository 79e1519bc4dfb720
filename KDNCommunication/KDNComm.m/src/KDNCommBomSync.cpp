// BOM synchronisation requests: the part and sub-part synchronisations whose
// requests the callers write, the two lookups between parts and CAD objects,
// and the synchronisation of structure files with their parts.

#include "KDNComm.h"
#include "KDNCommGuard.h"
#include "KDNDebugUtil.h"
#include "KDNDialogObjContainer.h"
#include "KDNErrorUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIPsnNode.h"
#include "KDNXmlUtil.h"

namespace {

// The request of a lookup of the BOM synchronisation: one object per node
// (key and class; "istop" too for the parts of a CAD set), no information.
HRESULT BomSyncLookupRequest(const CATUnicodeString& usFunctionName, const CATListValCATBaseUnknown_var& PdmNodes,
                             CATUnicodeString* pusRequest) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::BomSyncLookupRequest");
  const KDNDialogObjContainer NoDialog;
  HRESULT hr = KDNXmlUtil::CreateRequestXml(usFunctionName, PdmNodes, NoDialog, pusRequest, CATUnicodeString(),
                                            KDNINodeAttributes_var(), 1, NULL);
  KDN_CHECK_HR(hr, "KDNXmlUtil::CreateRequestXml");
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNECommunicationServicesOnComm::SynchronizePart(CATUnicodeString usRequest, KDNIPdmUpdCtx_var* pspIPdmUpdCtx,
                                                         KDNIPsnNode_var* pspPsnNodeForSync,
                                                         CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                                                         CATUnicodeString* pusServerResponseInfo) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::SynchronizePart", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::SynchronizePart");
    KDN_CHECK_ASSERT(pspIPdmUpdCtx != NULL);
    KDN_CHECK_VAR(*pspIPdmUpdCtx);
    // The server changes the part: a reply nobody can take is not asked for.
    KDN_CHECK_ASSERT(pspIDOMDocumentOnResponse != NULL);
    // The update context records the outcome of the server's check of an
    // update; the product node takes the server's messages.
    CATBaseUnknown_var spUpdateContext = *pspIPdmUpdCtx;
    HRESULT hr = SendBuiltRequestAndRead("SynchronizePart", usRequest, pspIDOMDocumentOnResponse, pspPsnNodeForSync,
                                         FALSE, pusServerResponseInfo, &spUpdateContext);
    KDN_CHECK_HR(hr, "SendBuiltRequestAndRead");
    KDN_RETURN_OK;
  });
}

HRESULT KDNECommunicationServicesOnComm::SynchronizeSubParts(CATUnicodeString usRequest,
                                                             KDNIPsnNode_var* pspPsnNodeForSync,
                                                             CATIDOMDocument_var* pspIDOMDocumentOnResponse) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::SynchronizeSubParts", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::SynchronizeSubParts");
    KDN_CHECK_ASSERT(pspIDOMDocumentOnResponse != NULL);
    HRESULT hr = SendBuiltRequestAndRead("SynchronizeSubParts", usRequest, pspIDOMDocumentOnResponse, pspPsnNodeForSync,
                                         FALSE, NULL, NULL);
    KDN_CHECK_HR(hr, "SendBuiltRequestAndRead");
    KDN_RETURN_OK;
  });
}

HRESULT KDNECommunicationServicesOnComm::SyncForBomGetPartsForCadSet(const CATListValCATBaseUnknown_var& PdmNodes,
                                                                     CATIDOMDocument_var* pspIDOMDocumentOnResponse) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::SyncForBomGetPartsForCadSet", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::SyncForBomGetPartsForCadSet");
    KDN_CHECK_ASSERT(PdmNodes.Size() > 0);
    KDN_CHECK_ASSERT(pspIDOMDocumentOnResponse != NULL);
    CATUnicodeString usRequest;
    HRESULT hr = BomSyncLookupRequest("syncForBomGetPartsForCadSet", PdmNodes, &usRequest);
    KDN_CHECK_HR(hr, "BomSyncLookupRequest");
    hr = SendBuiltRequestAndRead("SyncForBomGetPartsForCadSet", usRequest, pspIDOMDocumentOnResponse, NULL, FALSE, NULL,
                                 NULL);
    KDN_CHECK_HR(hr, "SendBuiltRequestAndRead");
    KDN_RETURN_OK;
  });
}

HRESULT KDNECommunicationServicesOnComm::SyncForBomGetCadsForPartSet(const CATListValCATBaseUnknown_var& PdmNodes,
                                                                     CATIDOMDocument_var* pspIDOMDocumentOnResponse) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::SyncForBomGetCadsForPartSet", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::SyncForBomGetCadsForPartSet");
    KDN_CHECK_ASSERT(PdmNodes.Size() > 0);
    KDN_CHECK_ASSERT(pspIDOMDocumentOnResponse != NULL);
    CATUnicodeString usRequest;
    HRESULT hr = BomSyncLookupRequest("syncForBomGetCadsForPartSet", PdmNodes, &usRequest);
    KDN_CHECK_HR(hr, "BomSyncLookupRequest");
    hr = SendBuiltRequestAndRead("SyncForBomGetCadsForPartSet", usRequest, pspIDOMDocumentOnResponse, NULL, FALSE, NULL,
                                 NULL);
    KDN_CHECK_HR(hr, "SendBuiltRequestAndRead");
    KDN_RETURN_OK;
  });
}

HRESULT KDNECommunicationServicesOnComm::SyncStrucFileToPart(const CATListValCATBaseUnknown_var& PdmNodes,
                                                             CATIDOMDocument_var* pspIDOMDocumentOnResponse) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::SyncStrucFileToPart", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::SyncStrucFileToPart");
    KDN_CHECK_ASSERT(pspIDOMDocumentOnResponse != NULL);
    CATUnicodeString usRequest;
    HRESULT hr = KDNXmlUtil::OpenXmlRequest("syncStrucFileToPart", &usRequest, CATUnicodeString(), NULL);
    KDN_CHECK_HR(hr, "KDNXmlUtil::OpenXmlRequest");
    // Only the PDM objects of the list are sent (rep nodes and relations are
    // passed over), each as it writes itself: identifying attributes, node
    // type, and a part's right relations.
    for (int i = 1; i <= PdmNodes.Size(); i++) {
      const KDNIPdmObjNode_var spIPdmObjNode = PdmNodes[i];
      if (!spIPdmObjNode) {
        KDN_TRACE("entry ", i, " is no PDM object: not sent");
        continue;
      }
      CATUnicodeString usNodeXml;
      hr =
          spIPdmObjNode->ToXml(&usNodeXml, CATUnicodeString(), CATUnicodeString(), TRUE, TRUE, TRUE, NULL, NULL, FALSE);
      KDN_CHECK_HR(hr, "spIPdmObjNode->ToXml");
      usRequest += usNodeXml;
    }
    hr = KDNXmlUtil::CloseXmlRequest(&usRequest);
    KDN_CHECK_HR(hr, "KDNXmlUtil::CloseXmlRequest");
    hr = SendBuiltRequestAndRead("SyncStrucFileToPart", usRequest, pspIDOMDocumentOnResponse, NULL, FALSE, NULL, NULL);
    KDN_CHECK_HR(hr, "SendBuiltRequestAndRead");
    KDN_RETURN_OK;
  });
}
