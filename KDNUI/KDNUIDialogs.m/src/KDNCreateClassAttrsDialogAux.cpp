// The register answer of a part synchronisation outside the BOM part
// structure: the part's next auxiliary file still without an answer gets
// its dialog before the run goes on.

#include "CATListPtrKDNCatiaNodeForSync.h"
#include "KDNAuxNodeCreateDialog.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNCreateClassAttrsDialog.h"
#include "KDNDebugUtil.h"
#include "KDNDynDlgConstants.h"
#include "KDNErrorUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNUpdateDialogForms.h"
#include "KDNUserInterfaceUtil.h"

HRESULT KDNCreateClassAttrsDialog::OpenNextAuxiliaryNodeDialog(unsigned char* pbOpened) {
  KDN_DEBUG_SCOPE("KDNCreateClassAttrsDialog::OpenNextAuxiliaryNodeDialog");
  KDN_CHECK_ASSERT(pbOpened != NULL);
  *pbOpened = FALSE;
  const KDNIPdmUpdCtx_var spIPdmUpdCtx = GetPdmUpdateContextIntf();
  if (!spIPdmUpdCtx || !m_spISynchronizePartManager) {
    KDN_TRACE("no update context or manager: no auxiliary dialog");
    KDN_RETURN_OK;
  }
  // A running duplicate goes on with the state directly.
  CATBaseUnknown_var spSourcePart, spSourceFile, spTargetPart;
  KDN_CHECK_HR(spIPdmUpdCtx->GetPdmNodesForDuplicate(&spSourcePart, &spSourceFile, &spTargetPart, nullptr, nullptr),
               "m_spIPdmUpdCtx->GetPdmNodesForDuplicate");
  if (!!spSourcePart || !!spSourceFile || !!spTargetPart) {
    KDN_TRACE("a duplicate runs: no auxiliary dialog");
    KDN_RETURN_OK;
  }
  CATBoolean bExist = FALSE;
  CATListPtrKDNCatiaNodeForSync AllCurrentCatiaNodesForSync;
  KDN_CHECK_HR(m_spISynchronizePartManager->CurrentCatiaNodeForSyncPtrsWithoutDialogInfoExist(
                   &bExist, &AllCurrentCatiaNodesForSync, TRUE, FALSE),
               "m_spISynchronizePartManager->CurrentCatiaNodeForSyncPtrsWithoutDialogInfoExist");
  if (!bExist) KDN_RETURN_OK;
  KDN_TRACE("CurrentCatiaNodeForSyncPtrsWithoutDialogInfoExist bExist == TRUE, ",
            "AllCurrentCatiaNodesForSync.Size():", AllCurrentCatiaNodesForSync.Size());
  KDN_CHECK_ASSERT(AllCurrentCatiaNodesForSync.Size() > 0);
  KDNCatiaNodeForSync* pCurrentCatiaNodeForSync = AllCurrentCatiaNodesForSync[1];
  KDN_CHECK_ASSERT(pCurrentCatiaNodeForSync != NULL);
  KDN_CHECK_HR_TRACE_FORGET(spIPdmUpdCtx->SetUpdInfoAttr(usUPDINFO_DLG_INFO_CONTEXT, "Init"),
                            "m_spIPdmUpdCtx->SetUpdInfoAttr");

  // The "Register" form of the file's class (or the server's forms for it),
  // beside this dialog's part class; a file without class gets the
  // dialog's own form.
  CATUnicodeString usCatiaFilePdmClassName;
  const HRESULT hrClass = pCurrentCatiaNodeForSync->GetCatiaFilePdmClassName(&usCatiaFilePdmClassName);
  if (FAILED(hrClass)) {
    KDN_CHECK_HR_TRACE_FORGET(hrClass, "pCurrentCatiaNodeForSync->GetCatiaFilePdmClassName");
    usCatiaFilePdmClassName = "";
  }
  KDN_TRACE("usCatiaFilePdmClassName:'", usCatiaFilePdmClassName, "'");
  KDNUpdateDialogForms Forms;
  if (usCatiaFilePdmClassName != "") {
    KDNUpdateDialogFormsRequest Request;
    Request.usPrimaryClass = usCatiaFilePdmClassName;
    Request.usPrimaryFormName = usFORMNAME_REGISTER;
    Request.usSecondaryClass = m_usInternalClassName2;
    Request.usSecondaryFormName = usFORMNAME_CREATE;
    KDN_CHECK_HR(KDNUserInterfaceUtil::GetUpdateDialogForms(spIPdmUpdCtx, Request, &Forms),
                 "KDNUserInterfaceUtil::GetUpdateDialogForms");
  }

  KDNSyncToPdmAttrsDialog* pAuxDialog = nullptr;
  KDN_CHECK_HR(KDNAuxNodeCreateDialog::OpenForNode(m_spISynchronizePartManager, spIPdmUpdCtx, pCurrentCatiaNodeForSync,
                                                   &Forms, "KDNCreateClassAttrsDialog::PerformCreate", TRUE,
                                                   &pAuxDialog),
               "KDNAuxNodeCreateDialog::OpenForNode");
  KDN_CHECK_ASSERT(pAuxDialog != NULL);
  // The auxiliary dialog takes the transaction over; its OK continues the
  // run.
  m_bHandedOverToAuxiliaryDialog = TRUE;
  *pbOpened = TRUE;
  ReqDelDestrWrapper();
  KDN_RETURN_OK;
}
