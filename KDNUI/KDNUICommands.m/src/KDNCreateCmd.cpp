// The create command.

#include "KDNCreateCmd.h"

#include <new>

#include "CATCommandCreation.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATIProduct.h"
#include "KDNContextUtil.h"
#include "KDNCreateDialog.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNInfoUtil.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUserInterfaceUtil.h"

CATCommand* fctCreateKDNCreateCmd(void* pArgument) { return new (std::nothrow) KDNCreateCmd(pArgument); }
CATImplementCommandCreation(KDNCreateCmd);

// The argument serves only as a flag: a non-null pointer means that the command works on the
// selected product. What it points to is not read.
KDNCreateCmd::KDNCreateCmd(void* pArgument)
    : KDNCmd("KDNCreateCmd", FALSE, TRUE, FALSE, TRUE), m_bInProductContext(pArgument ? TRUE : FALSE) {
  KDN_DEBUG_SCOPE("KDNCreateCmd::KDNCreateCmd");
  RequestStatusChange(CATCommandMsgRequestExclusiveMode);
  // Without a context the dialog still opens, with an empty handle.
  CATTry {
    KDN_CHECK_HR_THROW(KDNContextUtil::CreateContext("KDNCreateCmd::KDNCreateCmd", &m_spIPdmUpdCtx, FALSE),
                       "KDNContextUtil::CreateContext");
    KDN_CHECK_VAR_THROW(m_spIPdmUpdCtx);
    KDN_TRACE("created new context:'", KDNTraceUtil::GetNodeString(m_spIPdmUpdCtx), "'");
  }
  // The message is traced before the error is released. Clearing the last error and the handle
  // lets the constructor end normally, with no half-made context kept.
  CATCatch(CATError, pError) {
    KDN_TRACE("caught error:'", pError->GetNLSMessage(), "'");
    pError->Release();
    CATError::CATCleanLastError();
    m_spIPdmUpdCtx = NULL_var;
  }
  CATEndTry;
}

KDNCreateCmd::~KDNCreateCmd() { m_spIPdmUpdCtx = NULL_var; }

// Opens the create dialog. In a product context the selected product is found first, and creation
// may be refused for it; otherwise the dialog gets an empty product handle.
HRESULT KDNCreateCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNCreateCmd::Execute");
  CATIProduct_var spIProduct;
  if (m_bInProductContext) {
    KDN_CHECK_HR(KDNUserInterfaceUtil::GetSelectedPsnNode(&spIProduct), "KDNUserInterfaceUtil::GetSelectedPsnNode");
    KDN_CHECK_VAR(spIProduct);
    // The refusal is considered only if the part structure is in use and the session does not
    // allow the mix; in other sessions no PDM nodes are looked up.
    if (KDNPdmSessionUtil::UseBomPartStructure() && !KDNPdmSessionUtil::AllowBomInNonBomStructure()) {
      KDNILinkToKdn_var spILinkToKdn(spIProduct);
      KDN_CHECK_VAR(spILinkToKdn);
      CATBoolean bExist = FALSE;
      KDNIPdmObjNode_var spIPdmObjNodeOnPart, spIPdmObjNodeOnFile;
      KDN_CHECK_HR(spILinkToKdn->CorrespondingPdmNodesExist(&bExist, nullptr, &spIPdmObjNodeOnPart,
                                                            &spIPdmObjNodeOnFile),
                   "spILinkToKdn->CorrespondingPdmNodesExist");
      unsigned char bIsNonBom = FALSE;
      // Without a file node the flag stays FALSE, so a product that has only a part node is not
      // refused.
      if (!!spIPdmObjNodeOnFile)
        KDN_CHECK_HR(KDNInfoUtil::GetIsNonBomFromPdm(KDNIPdmNode_var(spIPdmObjNodeOnFile), &bIsNonBom),
                     "KDNInfoUtil::GetIsNonBomFromPdm");
      KDN_TRACE("corresponding PDM nodes: ", bExist ? "yes" : "no", ", non-BOM file: ", bIsNonBom ? "yes" : "no");
      // Both conditions must hold: existing nodes with an ordinary file, or no corresponding
      // nodes, lead on to the dialog.
      if (bExist && bIsNonBom) {
        CATError* pInformation = KDNMessageUtil::CreateInContextNotPossibleForNonBom();
        PromptCaughtError(pInformation, __FILE__, __LINE__);
        if (pInformation) pInformation->Release();
        RequestDelayedDestruction();
        KDN_RETURN_OK;
      }
    }
  }
  KDNCreateDialog* pDialog = new (std::nothrow) KDNCreateDialog(spIProduct, m_spIPdmUpdCtx);
  KDN_CHECK_ASSERT(pDialog != NULL);
  // Build returns nothing that is checked here; its failure shows only in the dialog's own
  // destruction state, which is why that is asked before the dialog is shown.
  pDialog->Build();
  // The dialog runs on its own; a failed build ended it already.
  if (!pDialog->IsBeingDestroyed()) pDialog->SetVisibility(CATDlgShow);
  // This ends the command only, which has no more work once the dialog is up.
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}
