// The custom context action: the nodes that support the action, one
// confirmation, one call of the server method for all of them.

#include "KDNCusCtxActionCmd.h"

#include "CATCommandCreation.h"
#include "CATDlgNotify.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListPtrKDNSchemaElementBase.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATListValKDNSelectedNodeInfo.h"
#include "KDNCmdCreationArgs.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIRepNode.h"
#include "KDNInformation.h"
#include "KDNPromptUtil.h"
#include "KDNSchemaNode.h"
#include "KDNSchemaUtil.h"
#include "KDNSelectedNodeInfo.h"
#include "KDNServerMethodType.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNVisUtil.h"

namespace {

// The request attributes, freed with the table.
struct CusCtxActionAttributes {
  CATHashTabKDNHashTableStringValue Ht{KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, 10};
  CusCtxActionAttributes() = default;
  ~CusCtxActionAttributes() { (void)KDNHashTableUtil::RemoveAll(&Ht, TRUE); }
  CusCtxActionAttributes(const CusCtxActionAttributes&) = delete;
  CusCtxActionAttributes& operator=(const CusCtxActionAttributes&) = delete;
};

// Whether the node's schema type gives the action a dialog form.
HRESULT CusCtxActionHasForm(const KDNIPdmNode_var& spIPdmNode, const CATUnicodeString& usActionName, bool* pbHasForm) {
  *pbHasForm = false;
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
    if (Names[i] == usActionName) *pbHasForm = Forms[i] != nullptr;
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
    bool bHasForm = false;
    KDN_CHECK_HR(CusCtxActionHasForm(spIPdmNode, usActionName, &bHasForm), "CusCtxActionHasForm");
    FilteredNodes.Append(CATBaseUnknown_var(spIPdmNode));
    Descriptions.Append(usDescription);
    if (bNodeConfirm) bConfirm = true;
    if (!bNodeMultiple) bProcessMultiple = false;
    if (bHasForm) bAnyForm = true;
  }
  // Nothing supports the action: no call, the user is told.
  if (FilteredNodes.Size() == 0) {
    KDNInformation* pInformation =
        new KDNInformation("CusCtxAction.NotSupportedBySelection_1903", "KDNPdmWksCmdMessages");
    pInformation->SetNLSParameters(1, usActionName);
    KDN_RETURN_ERROR(pInformation);
  }

  const CATUnicodeString usDisplayName = KDNSchemaUtil::GetCurrentSchemaNlsString(usActionName, TRUE);
  // The forms are filled in the update-attributes dialog, which this program
  // does not have: nothing is asked and nothing sent rather than a call
  // without the input.
  if (bAnyForm) {
    KDNInformation* pInformation = new KDNInformation("CusCtxAction.DialogNotAvailable_1904", "KDNPdmWksCmdMessages");
    pInformation->SetNLSParameters(1, usDisplayName);
    KDN_RETURN_ERROR(pInformation);
  }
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

  CusCtxActionAttributes Attributes;
  hr = KDNHtUtil::SetValue("ProcessMultipleNodes", bProcessMultiple ? "true" : "false", &Attributes.Ht);
  KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  hr = KDNUserInterfaceUtil::PerformCustomMethodPdmCall(SERVER_METHOD_TYPE_CONTEXT_ACTION, usActionName, &Attributes.Ht,
                                                        FilteredNodes, CATListValCATUnicodeString(), nullptr, nullptr,
                                                        nullptr, nullptr, FALSE);
  KDN_CHECK_HR(hr, "KDNUserInterfaceUtil::PerformCustomMethodPdmCall");
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}
