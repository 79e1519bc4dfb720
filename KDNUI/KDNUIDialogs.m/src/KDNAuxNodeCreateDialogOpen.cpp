// The auxiliary-node dialog opened for a file of the current transaction
// that still waits for its create information.

#include <new>

#include "CATDlgUtility.h"
#include "KDNAuxNodeCreateDialog.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNUpdateDialogForms.h"
#include "KDNUserInterfaceUtil.h"

HRESULT KDNAuxNodeCreateDialog::OpenForNode(const KDNISynchronizePartManager_var& spISynchronizePartManager,
                                            const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                                            KDNCatiaNodeForSync* pCatiaNodeForSync, KDNUpdateDialogForms* pForms,
                                            const CATUnicodeString& usCaller, unsigned char bReturnBuildFailure,
                                            KDNSyncToPdmAttrsDialog** ppShown) {
  KDN_DEBUG_SCOPE("KDNAuxNodeCreateDialog::OpenForNode");
  KDN_CHECK_ASSERT(ppShown != NULL);
  *ppShown = nullptr;
  KDN_CHECK_ASSERT(pCatiaNodeForSync != NULL);
  KDN_CHECK_ASSERT(pForms != NULL);
  KDNAuxNodeCreateDialog* pAuxNodeCreateDialog = new (std::nothrow) KDNAuxNodeCreateDialog(spIPdmUpdCtx);
  KDN_CHECK_ASSERT(pAuxNodeCreateDialog != NULL);
  // The forms of a server answer live as long as the dialog.
  if (pForms->bRetrievedFromServer)
    pAuxNodeCreateDialog->KeepServerSchemaForms(pForms->PrimaryServerForm.release(),
                                                pForms->SecondaryServerForm.release());
  KDNSyncToPdmAttrsDialog* pAuxDialog = pAuxNodeCreateDialog;
  const auto Prepare = [&]() -> HRESULT {
    KDN_CHECK_HR(pAuxDialog->SetSynchronizeInformation(spISynchronizePartManager, NULL_var),
                 "pAuxNodeCreateDialog->SetSynchronizeInformation");
    KDN_CHECK_HR(pAuxDialog->SetCatiaNodeForSyncPtr(usCaller, pCatiaNodeForSync),
                 "pAuxNodeCreateDialog->SetCatiaNodeForSyncPtr");
    KDNIPdmNode_var spIPdmNodeOnPartForNewDialog;
    const HRESULT hrBuild =
        pAuxDialog->Build(pForms->pPrimarySchemaForm, pForms->bRetrievedFromServer, pForms->spPrimaryDlgAttrValues,
                          pForms->spPrimaryCtrlAttrValues, nullptr, &spIPdmNodeOnPartForNewDialog,
                          pForms->pSecondarySchemaForm, pForms->spSecondaryDlgAttrValues,
                          pForms->spSecondaryCtrlAttrValues);
    // A part handed back is no failure: the dialog for it replaces this one.
    if (FAILED(hrBuild) && !spIPdmNodeOnPartForNewDialog) {
      if (bReturnBuildFailure) KDN_CHECK_HR(hrBuild, "pAuxNodeCreateDialog->Build");
      KDN_CHECK_HR_TRACE_FORGET(hrBuild, "pAuxNodeCreateDialog->Build");
    } else {
      KDNErrorUtil::ForgetError(hrBuild);
    }
    if (!!spIPdmNodeOnPartForNewDialog && !pAuxDialog->IsBeingDestroyed())
      KDN_CHECK_HR(pAuxDialog->TakeCorrespondingPartOfBuild(spIPdmNodeOnPartForNewDialog, &pAuxDialog),
                   "pAuxDialog->TakeCorrespondingPartOfBuild");
    KDN_RETURN_OK;
  };
  const HRESULT hrPrepare = Prepare();
  if (FAILED(hrPrepare)) {
    if (pAuxDialog && !pAuxDialog->IsBeingDestroyed()) pAuxDialog->RequestDelayedDestruction();
    if (pAuxDialog != pAuxNodeCreateDialog && !pAuxNodeCreateDialog->IsBeingDestroyed())
      pAuxNodeCreateDialog->RequestDelayedDestruction();
    return hrPrepare;
  }
  // A build that failed has ended the dialog and told the user why.
  if (!pAuxDialog || pAuxDialog->IsBeingDestroyed()) KDN_RETURN_OK;
  pAuxDialog->SetVisibility(CATDlgShow);
  KDN_CHECK_HR_TRACE_FORGET(KDNUserInterfaceUtil::SetCorrespondingPartIfConfigured(
                                pCatiaNodeForSync, pAuxDialog, pForms->spPrimaryCtrlAttrValues, spIPdmUpdCtx),
                            "KDNUserInterfaceUtil::SetCorrespondingPartIfConfigured");
  if (!!pForms->spPrimaryCtrlAttrValues)
    KDN_CHECK_HR_TRACE_FORGET(
        KDNUserInterfaceUtil::SetCtrlAttrsFromDynamicDialog(pForms->spPrimaryCtrlAttrValues, pCatiaNodeForSync),
        "KDNUserInterfaceUtil::SetCtrlAttrsFromDynamicDialog");
  *ppShown = pAuxDialog;
  KDN_RETURN_OK;
}
