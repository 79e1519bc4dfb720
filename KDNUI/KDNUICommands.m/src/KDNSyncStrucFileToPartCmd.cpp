// The synchronise-structure-file-to-part command: the objects, the
// confirmation, one request for all, the answer in the PDM graph and the PDM
// windows.

#include "KDNSyncStrucFileToPartCmd.h"

#include <new>

#include "CATCommandCreation.h"
#include "CATDlgNotify.h"
#include "CATIDOMDocument.h"
#include "CATIProduct.h"
#include "KDNCmdCreationArgs.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNInformation.h"
#include "KDNPromptUtil.h"
#include "CATListValKDNSelectedNodeInfo.h"
#include "KDNSelectedNodeInfo.h"
#include "KDNTraceUtil.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNVisUtil.h"

KDNSyncStrucFileToPartCmd::KDNSyncStrucFileToPartCmd(const CATListValCATBaseUnknown_var* pPdmNodes)
    : KDNCmd("KDNSyncStrucFileToPartCmd", FALSE, TRUE, FALSE, TRUE) {
  KDN_DEBUG_SCOPE("KDNSyncStrucFileToPartCmd::KDNSyncStrucFileToPartCmd");
  if (pPdmNodes) m_PdmNodes.Append(*pPdmNodes);
  RequestStatusChange(CATCommandMsgRequestExclusiveMode);
}

KDNSyncStrucFileToPartCmd::~KDNSyncStrucFileToPartCmd() { m_PdmNodes.RemoveAll(); }

CATCommand* fctCreateKDNSyncStrucFileToPartCmd(void* pArgument) {
  // The query dialog's record: its objects; a header: none.
  if (const KDNCmdCreationArgs* pArgs = KDNCmdCreationArgs::FromArgument(pArgument))
    return new (std::nothrow) KDNSyncStrucFileToPartCmd(&pArgs->PdmNodes);
  return new (std::nothrow) KDNSyncStrucFileToPartCmd(nullptr);
}
CATImplementCommandCreation(KDNSyncStrucFileToPartCmd);

HRESULT KDNSyncStrucFileToPartCmd::AppendNodeIfSyncStrucFileToPartAllowed(
    const KDNIPdmNode_var& spIPdmNode, CATListValCATBaseUnknown_var* pFilteredObjectsToBeCheckedOut,
    CATListValCATUnicodeString* pNodeStrings) {
  KDN_DEBUG_SCOPE("KDNSyncStrucFileToPartCmd::AppendNodeIfSyncStrucFileToPartAllowed");
  if (!spIPdmNode) KDN_RETURN_OK;
  KDN_CHECK_ASSERT(pFilteredObjectsToBeCheckedOut != NULL);
  KDN_CHECK_ASSERT(pNodeStrings != NULL);
  // Every node is listed; the request itself carries the PDM objects only.
  // A node whose description cannot be read stays without its line, which
  // the caller's check of the two lists reports.
  pFilteredObjectsToBeCheckedOut->Append(spIPdmNode);
  CATUnicodeString usDescription;
  KDN_CHECK_HR(spIPdmNode->GetDescriptionString(&usDescription, FALSE), "spIPdmNode->GetDescriptionString");
  pNodeStrings->Append(usDescription);
  KDN_RETURN_OK;
}

HRESULT KDNSyncStrucFileToPartCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNSyncStrucFileToPartCmd::Execute");
  HRESULT hr = S_OK;
  CATListValCATBaseUnknown_var FilteredObjectsToBeCheckedOut;
  CATListValCATUnicodeString NodeStrings;
  if (m_PdmNodes.Size() > 0) {
    for (int i = 1; i <= m_PdmNodes.Size(); i++) {
      const KDNIPdmNode_var spIPdmNode(m_PdmNodes[i]);
      KDN_CHECK_VAR(spIPdmNode);
      KDNErrorUtil::ForgetError(
          AppendNodeIfSyncStrucFileToPartAllowed(spIPdmNode, &FilteredObjectsToBeCheckedOut, &NodeStrings));
    }
  } else {
    CATListValKDNSelectedNodeInfo Selected;
    hr = KDNVisUtil::GetSelectedNodes(&Selected, FALSE, NULL_var);
    KDN_CHECK_HR(hr, "KDNVisUtil::GetSelectedNodes");
    for (int i = 1; i <= Selected.Size(); i++) {
      KDNIPdmNode_var spIPdmNode;
      unsigned char bInKdnWindow = FALSE;
      KDN_CHECK_HR(Selected[i].WasSelectedInKdnWindow(&bInKdnWindow, &spIPdmNode, nullptr),
                   "KDNSelectedNodeInfo::WasSelectedInKdnWindow");
      if (!bInKdnWindow) {
        unsigned char bInCatiaWindow = FALSE;
        KDNIPdmObjNode_var spIPdmObjNodeOnFileObj;
        KDN_CHECK_HR(Selected[i].WasSelectedInCatiaWindow(&bInCatiaWindow, nullptr, nullptr, nullptr,
                                                          &spIPdmObjNodeOnFileObj),
                     "KDNSelectedNodeInfo::WasSelectedInCatiaWindow");
        spIPdmNode = spIPdmObjNodeOnFileObj;
      }
      // A product without PDM file object in the session.
      KDN_CHECK_VAR(spIPdmNode);
      KDNErrorUtil::ForgetError(
          AppendNodeIfSyncStrucFileToPartAllowed(spIPdmNode, &FilteredObjectsToBeCheckedOut, &NodeStrings));
    }
  }
  // A failed append shows here: a node without its line.
  KDN_CHECK_ASSERT((FilteredObjectsToBeCheckedOut.Size()) == (NodeStrings.Size()));
  // Nothing to synchronise: the user is told what to select (a refusal
  // about locks would tell him nothing he can act on).
  if (NodeStrings.Size() == 0) {
    KDNInformation* pInformation =
        new KDNInformation("SyncStrucFileToPart.NoObjectSelected_1941", "KDNPdmWksCmdMessages");
    KDN_RETURN_ERROR(pInformation);
  }

  int iAnswer = 0;
  hr = KDNPromptUtil::ConfirmActionOnObjectList("ConfirmSyncStrucFileToPartTitle", "ConfirmSyncStrucFileToPartMessage",
                                                NodeStrings, &iAnswer, CATUnicodeString(),
                                                CATListValCATUnicodeString(), CATDlgNfyQuestion);
  KDN_CHECK_HR(hr, "KDNPromptUtil::ConfirmActionOnObjectList");
  if (iAnswer != 3) {
    KDN_TRACE("not confirmed (", iAnswer, "): nothing sent");
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }

  KDNICommunicationServices_var spICommunicationServices;
  hr = KDNCommUtil::GetCommComponent(&spICommunicationServices);
  KDN_CHECK_HR(hr, "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(spICommunicationServices);
  CATIDOMDocument_var spIDOMDocumentOnResponse;
  hr = spICommunicationServices->SyncStrucFileToPart(FilteredObjectsToBeCheckedOut, &spIDOMDocumentOnResponse);
  KDN_CHECK_HR(hr, "spICommunicationServices->SyncStrucFileToPart");
  KDNIPdmNodeCont_var spIPdmNodeCont;
  hr = KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont);
  KDN_CHECK_HR_THROW(hr, "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR_THROW(spIPdmNodeCont);
  CATListValCATBaseUnknown_var ReadObjects;
  hr = spIPdmNodeCont->UpdatePdmGraph(spIDOMDocumentOnResponse, &ReadObjects, nullptr, "function", FALSE, TRUE);
  KDN_CHECK_HR_THROW(hr, "spIPdmNodeCont->UpdatePdmGraph");
  if (KDNDebugUtil::IsTraceOn())
    for (int i = 1; i <= ReadObjects.Size(); i++) KDN_TRACE("read: ", KDNTraceUtil::GetNodeString(ReadObjects[i]));
  hr = KDNUserInterfaceUtil::UpdateAllKdnWindows(true, false, CATUnicodeString());
  KDN_CHECK_HR_THROW(hr, "KDNUserInterfaceUtil::UpdateAllKdnWindows");
  // A refusal of the server is no success: its messages are in the
  // information list.
  bool bRefused = false;
  KDN_CHECK_HR(KDNUserInterfaceUtil::ResponseHasPdmError(spIDOMDocumentOnResponse, &bRefused), "ResponseHasPdmError");
  RequestDelayedDestruction();
  if (bRefused) {
    KDN_TRACE("the server refused");
    KDN_RETURN_FAIL;
  }
  KDN_RETURN_OK;
}
