// The promote command: the objects, their eligibility, the confirmation,
// one request for all, the answer in the PDM graph and the PDM windows.

#include "KDNPromoteCmd.h"

#include <new>

#include "CATCommandCreation.h"
#include "CATDlgNotify.h"
#include "CATIDOMDocument.h"
#include "CATListOfCATUnicodeString.h"
#include "KDNCmdCreationArgs.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNIPdmNode.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPromptUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNVisUtil.h"

// Promotes PDM objects on the server with one request and brings the answer back into the PDM
// graph and the windows. The objects are either handed over at creation or, when none were, taken
// from the selection and filtered for eligibility in Execute. The user confirms the list before
// anything is sent. Both sources fill the same member list, which the filter, the prompt and the
// request then work on.
KDNPromoteCmd::KDNPromoteCmd(const CATListValCATBaseUnknown_var* pPdmObjNodes)
    : KDNCmd("KDNPromoteCmd", FALSE, TRUE, FALSE, TRUE) {
  KDN_DEBUG_SCOPE("KDNPromoteCmd::KDNPromoteCmd");
  RequestStatusChange(CATCommandMsgRequestExclusiveMode);
  // The list is copied, so the caller's may go. A null pointer leaves the member empty, which
  // tells Execute to use the selection.
  if (pPdmObjNodes) m_ListOfPdmObjNodes = *pPdmObjNodes;
}

KDNPromoteCmd::~KDNPromoteCmd() { m_ListOfPdmObjNodes.RemoveAll(); }

CATCommand* fctCreateKDNPromoteCmd(void* pArgument) {
  if (const KDNCmdCreationArgs* pArgs = KDNCmdCreationArgs::FromArgument(pArgument))
    return new (std::nothrow) KDNPromoteCmd(&pArgs->PdmNodes);
  return new (std::nothrow) KDNPromoteCmd(nullptr);
}
CATImplementCommandCreation(KDNPromoteCmd);

// Keeps the nodes whose attribute allows promotion, in their order. An empty list on entry is a
// failure, but a list that becomes empty here is a success, which Execute leaves to the prompt.
HRESULT KDNPromoteCmd::FilterForPromoteEligibleNodes() {
  KDN_DEBUG_SCOPE("KDNPromoteCmd::FilterForPromoteEligibleNodes");
  // Without any node there is nothing to filter.
  if (m_ListOfPdmObjNodes.Size() == 0)
    return KDNErrorUtil::AssertionFailedReturn("m_ListOfPdmObjNodes != NULL", __FILE__, __LINE__);
  CATListValCATBaseUnknown_var Eligible;
  for (int i = 1; i <= m_ListOfPdmObjNodes.Size(); i++) {
    const KDNIPdmNode_var spIPdmNode(m_ListOfPdmObjNodes[i]);
    KDN_CHECK_VAR(spIPdmNode);
    CATBoolean bIsPromoteAllowed = FALSE;
    const HRESULT hr = spIPdmNode->GetKdnInfoAttr("KdnIsPromoteAllowed", &bIsPromoteAllowed, FALSE, NULL);
    if (FAILED(hr)) {
      // A node without the attribute counts as not allowed; the error is dropped so that the other
      // nodes are still looked at.
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("'KdnIsPromoteAllowed' not found: not promoted");
      continue;
    }
    if (bIsPromoteAllowed) Eligible.Append(m_ListOfPdmObjNodes[i]);
  }
  // Replaced only after the whole loop, so a failure on the way leaves the member list as it was.
  m_ListOfPdmObjNodes = Eligible;
  KDN_RETURN_OK;
}

HRESULT KDNPromoteCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNPromoteCmd::Execute");
  HRESULT hr = S_OK;
  // Nodes given at creation skip both the selection and the eligibility filter.
  if (m_ListOfPdmObjNodes.Size() == 0) {
    CATListValCATBaseUnknown_var SelectedRepNodes;
    hr = KDNVisUtil::GetSelectedRepNodes(&SelectedRepNodes, TRUE, FALSE);
    KDN_CHECK_HR(hr, "KDNVisUtil::GetSelectedRepNodes");
    // Several selected tree nodes can stand for one PDM object; it must be listed and sent once.
    hr = KDNRepTreeUtil::FilterForUniquePdmNodes2(SelectedRepNodes, &m_ListOfPdmObjNodes, nullptr, nullptr, nullptr);
    KDN_CHECK_HR_THROW(hr, "KDNRepTreeUtil::FilterForUniquePdmNodes2");
    hr = FilterForPromoteEligibleNodes();
    KDN_CHECK_HR_THROW(hr, "FilterForPromoteEligibleNodes");
  }

  CATListValCATUnicodeString Descriptions;
  for (int i = 1; i <= m_ListOfPdmObjNodes.Size(); i++) {
    const KDNIPdmNode_var spIPdmNode(m_ListOfPdmObjNodes[i]);
    KDN_CHECK_VAR_THROW(spIPdmNode);
    Descriptions.Append(KDNTraceUtil::GetNodeString(spIPdmNode, FALSE, FALSE, FALSE, FALSE));
  }
  // No eligible object: the prompt refuses an empty list, nothing is sent.
  int iAnswer = 0;
  hr = KDNPromptUtil::ConfirmActionOnObjectList("ConfirmPromoteTitle", "ConfirmPromoteMessage", Descriptions, &iAnswer,
                                                CATUnicodeString(), CATListValCATUnicodeString(), CATDlgNfyQuestion);
  KDN_CHECK_HR(hr, "KDNPromptUtil::ConfirmActionOnObjectList");
  // Any other answer ends the command with success and without a request.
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
  hr = spICommunicationServices->Promote(m_ListOfPdmObjNodes, &spIDOMDocumentOnResponse);
  KDN_CHECK_HR(hr, "spICommunicationServices->Promote");
  CATListValCATBaseUnknown_var UpdatedNodes;
  // The graph has to take in the answer before the windows are updated, or they would be redrawn
  // from the old data.
  hr = KDNPdmGraphUtil::UpdatePdmGraph(spIDOMDocumentOnResponse, &UpdatedNodes, nullptr);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::UpdatePdmGraph");
  hr = KDNUserInterfaceUtil::UpdateAllKdnWindows(true, false, CATUnicodeString());
  KDN_CHECK_HR_THROW(hr, "KDNUserInterfaceUtil::UpdateAllKdnWindows");
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}
