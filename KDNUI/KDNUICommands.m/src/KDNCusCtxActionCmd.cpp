// The custom context action: the nodes that support the action, one
// confirmation, one call of the server method for all of them; when the
// action of a node has a form, the update-attributes dialogs collect the
// input node by node first and make that call after the last one.

#include "KDNCusCtxActionCmd.h"

#include <new>

#include "CATCommandCreation.h"
#include "CATDlgNotify.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListPtrKDNSchemaElementBase.h"
#include "CATListPtrKDNSchemaForm.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATListValKDNSelectedNodeInfo.h"
#include "KDNCmdCreationArgs.h"
#include "KDNContextUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDynDlgConstants.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIRepNode.h"
#include "KDNInformation.h"
#include "KDNPromptUtil.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaNode.h"
#include "KDNSchemaUtil.h"
#include "KDNSelectedNodeInfo.h"
#include "KDNUpdAttrsDialog.h"
#include "KDNVisUtil.h"

namespace {

// The dialog form the node's schema type gives the action (null: none).
HRESULT CusCtxActionForm(const KDNIPdmNode_var& spIPdmNode, const CATUnicodeString& usActionName,
                         KDNSchemaForm** ppForm) {
  *ppForm = nullptr;
  KDNSchemaNode* pSchemaNode = nullptr;
  HRESULT hr = spIPdmNode->GetSchemaNodePtr(&pSchemaNode);
  KDN_CHECK_HR(hr, "spIPdmNode->GetSchemaNodePtr");
  KDN_CHECK_ASSERT(pSchemaNode != NULL);
  CATListValCATUnicodeString Names;
  CATListPtrKDNSchemaElementBase Forms;
  hr = pSchemaNode->GetCustomContextActionInfo(&Names, nullptr, nullptr, nullptr, &Forms, nullptr);
  KDN_CHECK_HR(hr, "pSchemaNode->GetCustomContextActionInfo");
  KDN_CHECK_ASSERT(Names.Size() == Forms.Size());
  for (int i = 1; i <= Names.Size(); i++)
    if (Names[i] == usActionName) *ppForm = dynamic_cast<KDNSchemaForm*>(Forms[i]);
  KDN_RETURN_OK;
}

// The dialog chain for the nodes, in a context of its own: texts so far
// empty for the leading nodes without a form, the first dialog shown for
// the first node with one. A dialog that cannot be built ends unseen.
HRESULT CusCtxActionOpenDialogs(const CATUnicodeString& usActionName, const CATUnicodeString& usDisplayName,
                                bool bProcessMultiple, const CATListValCATBaseUnknown_var& Nodes,
                                const CATListPtrKDNSchemaForm& Forms) {
  KDN_DEBUG_SCOPE("CusCtxActionOpenDialogs");
  CATListValCATUnicodeString DialogXmlStrings;
  for (int i = 1; i <= Forms.Size() && !Forms[i]; i++) DialogXmlStrings.Append(CATUnicodeString());
  KDNIPdmUpdCtx_var spIPdmUpdCtx;
  KDN_CHECK_HR(KDNContextUtil::CreateContext("KDNCusCtxActionCmd::Execute", &spIPdmUpdCtx, FALSE),
               "KDNContextUtil::CreateContext");
  KDN_CHECK_VAR(spIPdmUpdCtx);
  HRESULT hr = spIPdmUpdCtx->SetAttr(usCTX_FOR_DYNDLG_SERVER_METHOD, usDYNDLG_CTX_SRV_CONTEXT_ACTION);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "spIPdmUpdCtx->SetAttr");
    KDNErrorUtil::ForgetError(hr);
  }
  KDNUpdAttrsDialog* pDialog = new (std::nothrow) KDNUpdAttrsDialog(spIPdmUpdCtx);
  KDN_CHECK_ASSERT(pDialog != NULL);
  pDialog->SetTitle(usDisplayName);
  hr = pDialog->SetData(usActionName, bProcessMultiple ? "true" : "false", Nodes, Forms, DialogXmlStrings);
  if (SUCCEEDED(hr)) hr = pDialog->BuildForCurrentObject();
  if (FAILED(hr)) {
    pDialog->RequestDelayedDestruction();
    KDN_CHECK_HR(hr, "KDNUpdAttrsDialog::BuildForCurrentObject");
  }
  KDN_RETURN_OK;
}

}  // namespace

KDNCusCtxActionCmd::KDNCusCtxActionCmd(const CATUnicodeString* pusActionName, const CATBaseUnknown_var& spIRepNode)
    : KDNCmd("KDNCusCtxActionCmd", FALSE, TRUE, FALSE, TRUE),
      m_bHasActionName(pusActionName != nullptr),
      m_spIRepNodeOnGivenNode(spIRepNode) {
  KDN_DEBUG_SCOPE("KDNCusCtxActionCmd::KDNCusCtxActionCmd");
  // The name is copied now: the creator's string need not outlive the
  // creation.
  if (pusActionName) m_usActionName = *pusActionName;
  RequestStatusChange(CATCommandMsgRequestExclusiveMode);
}

KDNCusCtxActionCmd::~KDNCusCtxActionCmd() {
  KDN_DEBUG_SCOPE("KDNCusCtxActionCmd::~KDNCusCtxActionCmd");
  m_spIRepNodeOnGivenNode = NULL_var;
}

CATCommand* fctCreateKDNCusCtxActionCmd(void* pArgument) {
  // The query dialog's record: its action and result node; a header: its
  // copy of the action name.
  if (const KDNCmdCreationArgs* pArgs = KDNCmdCreationArgs::FromArgument(pArgument))
    return new KDNCusCtxActionCmd(&pArgs->usCustomAction, pArgs->spRepNode);
  return new KDNCusCtxActionCmd(static_cast<const CATUnicodeString*>(pArgument), NULL_var);
}
CATImplementCommandCreation(KDNCusCtxActionCmd);

HRESULT KDNCusCtxActionCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNCusCtxActionCmd::Execute");
  if (!m_bHasActionName) {
    KDN_TRACE("no action name: nothing to do");
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }
  const CATUnicodeString usActionName(m_usActionName);

  HRESULT hr = S_OK;
  CATListValKDNSelectedNodeInfo SelectedNodes;
  if (!!m_spIRepNodeOnGivenNode) {
    const KDNIRepNode_var spIRepNodeOnGiven(m_spIRepNodeOnGivenNode);
    KDN_CHECK_VAR(spIRepNodeOnGiven);
    SelectedNodes.Append(KDNSelectedNodeInfo(spIRepNodeOnGiven));
  } else {
    hr = KDNVisUtil::GetSelectedNodes(&SelectedNodes, FALSE, NULL_var);
    KDN_CHECK_HR(hr, "KDNVisUtil::GetSelectedNodes");
  }

  CATListValCATBaseUnknown_var FilteredNodes;
  CATListValCATUnicodeString Descriptions;
  CATListPtrKDNSchemaForm Forms;
  bool bConfirm = false, bProcessMultiple = true, bAnyForm = false;
  for (int i = 1; i <= SelectedNodes.Size(); i++) {
    unsigned char bInKdnWindow = FALSE;
    KDNIPdmNode_var spIPdmNode;
    hr = SelectedNodes[i].WasSelectedInKdnWindow(&bInKdnWindow, &spIPdmNode, nullptr);
    KDN_CHECK_HR(hr, "SelectedNodes[i].WasSelectedInKdnWindow");
    if (!spIPdmNode) {
      // A selection in a CATIA window carries no PDM node to act on.
      KDN_TRACE("record ", i, " has no PDM node: left out");
      continue;
    }
    CATBoolean bSupports = FALSE, bNodeConfirm = TRUE, bNodeMultiple = FALSE;
    hr = spIPdmNode->SupportsCustomContextAction(usActionName, &bSupports, &bNodeConfirm, &bNodeMultiple);
    KDN_CHECK_HR(hr, "spIPdmNode->SupportsCustomContextAction");
    CATUnicodeString usDescription;
    hr = spIPdmNode->GetDescriptionString(&usDescription, FALSE);
    KDN_CHECK_HR(hr, "spIPdmNode->GetDescriptionString");
    if (!bSupports) {
      KDN_TRACE("action '", usActionName, "' is not supported for '", usDescription, "'");
      continue;
    }
    KDNSchemaForm* pForm = nullptr;
    KDN_CHECK_HR(CusCtxActionForm(spIPdmNode, usActionName, &pForm), "CusCtxActionForm");
    FilteredNodes.Append(CATBaseUnknown_var(spIPdmNode));
    Descriptions.Append(usDescription);
    Forms.Append(pForm);
    if (bNodeConfirm) bConfirm = true;
    if (!bNodeMultiple) bProcessMultiple = false;
    if (pForm) bAnyForm = true;
  }
  // Nothing supports the action: no call, the user is told.
  if (FilteredNodes.Size() == 0) {
    KDNInformation* pInformation =
        new KDNInformation("CusCtxAction.NotSupportedBySelection_1903", "KDNPdmWksCmdMessages");
    pInformation->SetNLSParameters(1, usActionName);
    KDN_RETURN_ERROR(pInformation);
  }

  const CATUnicodeString usDisplayName = KDNSchemaUtil::GetCurrentSchemaNlsString(usActionName, TRUE);
  if (bConfirm) {
    int iAnswer = 0;
    hr = KDNPromptUtil::ConfirmActionOnObjectList(usDisplayName, "ConfirmCustomActionMessage", Descriptions, &iAnswer,
                                                  CATUnicodeString(), CATListValCATUnicodeString(), CATDlgNfyQuestion);
    KDN_CHECK_HR(hr, "KDNPromptUtil::ConfirmActionOnObjectList");
    if (iAnswer != 3) {
      KDN_TRACE("not confirmed (", iAnswer, "): nothing sent");
      RequestDelayedDestruction();
      KDN_RETURN_OK;
    }
  }

  // The forms are filled in the dialogs, which make the call after the last.
  if (bAnyForm) {
    KDN_CHECK_HR(CusCtxActionOpenDialogs(usActionName, usDisplayName, bProcessMultiple, FilteredNodes, Forms),
                 "CusCtxActionOpenDialogs");
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }

  hr = KDNUpdAttrsDialog::CallContextAction(usActionName, bProcessMultiple ? "true" : "false", FilteredNodes,
                                            CATListValCATUnicodeString());
  KDN_CHECK_HR(hr, "KDNUpdAttrsDialog::CallContextAction");
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}
