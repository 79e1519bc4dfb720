// The query for the synchronisation to the BOM.

#include "KDNQueryForSyncToBomDialog.h"

#include "CATError.h"
#include "CATErrorMacros.h"
#include "KDNCmd.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNDialog.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncBomActionDialog.h"

CATImplementClass(KDNQueryForSyncToBomDialog, Implementation, KDNQueryDialog, CATNull);

KDNQueryForSyncToBomDialog::KDNQueryForSyncToBomDialog(KDNSyncBomActionDialog* pSyncBomActionDialog,
                                                       const CATString& iName, CATDlgStyle iStyle)
    : KDNQueryDialog(iName, iStyle), m_pKDNSyncBomActionDialog(pSyncBomActionDialog) {
  KDN_DEBUG_SCOPE("KDNQueryForSyncToBomDialog::KDNQueryForSyncToBomDialog");
  m_bIsGlobalQueryDialog = false;
  // Held so that the pointer stays good when the action dialog ends first.
  if (m_pKDNSyncBomActionDialog) m_pKDNSyncBomActionDialog->AddRef();
}

KDNQueryForSyncToBomDialog::~KDNQueryForSyncToBomDialog() {
  if (m_pKDNSyncBomActionDialog) m_pKDNSyncBomActionDialog->Release();
  m_pKDNSyncBomActionDialog = nullptr;
}

CATString KDNQueryForSyncToBomDialog::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "KDNQueryNeighborContextDialog";
  if (iLevel == 1) return "KDNQueryDialog";
  if (iLevel == 2) return "KDNDialog";
  return CATDlgDialog::GetResourceFilename(iLevel - 3);
}

KDNSyncBomActionDialog* KDNQueryForSyncToBomDialog::GetSyncBomActionDialog() const {
  if (!m_pKDNSyncBomActionDialog || m_pKDNSyncBomActionDialog->IsDestructionRequested()) return nullptr;
  return m_pKDNSyncBomActionDialog;
}

HRESULT KDNQueryForSyncToBomDialog::Build() {
  KDN_DEBUG_SCOPE("KDNQueryForSyncToBomDialog::Build");
  CATListValCATUnicodeString ClassNames;
  CATUnicodeString usSelectPartClass;
  const HRESULT hrClasses = KDNSchemaUtil::GetPartClassNames(&ClassNames, nullptr, nullptr, &usSelectPartClass);
  if (FAILED(hrClasses)) {
    CATError* pError = CATError::CATGetLastError(hrClasses);
    KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    if (pError) pError->Release();
    CATError::CATCleanLastError();
    GiveBackToActionDialog();
    SetVisibility(CATDlgHide);
    RequestDelayedDestruction();
    KDN_RETURN_FAIL;
  }
  if (usSelectPartClass != "") ClassNames.InsertBefore(1, usSelectPartClass);
  const HRESULT hr = BuildCompactQueryDialog("KDNQueryForSyncToBomDialog", "KDNQueryNeighborContextDialog", ClassNames,
                                             true, (CATCommandMethod)&KDNQueryForSyncToBomDialog::OnApplyPressed,
                                             (CATCommandMethod)&KDNQueryForSyncToBomDialog::OnCancelPressed, true,
      static_cast<CompactClassBuilder>(&KDNQueryForSyncToBomDialog::BuildQueryDialogWidgets));
  // A dialog that could not be built gives the action dialog back.
  if (FAILED(hr)) GiveBackToActionDialog();
  return hr;
}

HRESULT KDNQueryForSyncToBomDialog::BuildQueryDialogWidgets(KDNSchemaObject* pSchemaObject, int iAttributeFrameHeight,
                                                            int iAttributeFrameWidth, bool bIsFirst) {
  return BuildCompactClassWidgets(pSchemaObject, iAttributeFrameHeight, iAttributeFrameWidth, bIsFirst);
}

HRESULT KDNQueryForSyncToBomDialog::SetPartToSyoncToBom(const CATUnicodeString& usPartId) {
  KDN_DEBUG_SCOPE("KDNQueryForSyncToBomDialog::SetPartToSyoncToBom");
  KDNSyncBomActionDialog* pSyncBomActionDialog = GetSyncBomActionDialog();
  KDN_CHECK_ASSERT(pSyncBomActionDialog != NULL);
  KDN_CHECK_ASSERT(usPartId.GetLengthInChar() > 0);
  KDN_CHECK_HR(pSyncBomActionDialog->SetMappedPartIdFromPdm(usPartId),
               "m_pKDNSyncBomActionDialog->SetMappedPartIdFromPdm");
  m_bHandedBack = true;
  KDN_RETURN_OK;
}

void KDNQueryForSyncToBomDialog::GiveBackToActionDialog() {
  if (m_bHandedBack) return;
  m_bHandedBack = true;
  KDNSyncBomActionDialog* pSyncBomActionDialog = GetSyncBomActionDialog();
  if (pSyncBomActionDialog)
    KDN_CHECK_HR_TRACE(pSyncBomActionDialog->CancelPdmAction(), "m_pKDNSyncBomActionDialog->CancelPdmAction");
}

bool KDNQueryForSyncToBomDialog::HandOverPickedPart() {
  KDN_DEBUG_SCOPE("KDNQueryForSyncToBomDialog::HandOverPickedPart");
  bool bDone = false;
  CATTry {
    KDNIPdmNode_var spIPdmNode;
    const HRESULT hrPick = PickSingleResultObject(&spIPdmNode);
    KDN_CHECK_HR_THROW(hrPick, "PickSingleResultObject");
    if (hrPick == S_OK) {
      const CATUnicodeString usPartId = spIPdmNode->GetPdmKey();
      KDN_CHECK_HR_THROW(SetPartToSyoncToBom(usPartId), "SetPartToSyoncToBom");
      bDone = true;
    }
  }
  CATCatch(CATError, pError) {
    KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    pError->Release();
    bDone = true;
  }
  CATEndTry;
  return bDone;
}

void KDNQueryForSyncToBomDialog::OnApplyPressed(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNQueryForSyncToBomDialog::OnApplyPressed");
  if (RefuseWhileBusy("KDNQueryForSyncToBomDialog::OnApplyPressed")) return;
  if (!HandOverPickedPart()) return;
  // No part mapped (a failure): the action dialog comes back.
  GiveBackToActionDialog();
  KDN_CHECK_HR_TRACE(CloseQueryDialog(), "CloseQueryDialog");
}

void KDNQueryForSyncToBomDialog::OnCancelPressed(CATCommand*, CATNotification*, CATCommandClientData) {
  GiveBackToActionDialog();
  KDN_CHECK_HR_TRACE(CloseQueryDialog(), "CloseQueryDialog");
}

void KDNQueryForSyncToBomDialog::SelectionProcess(CATCommand* iSender, CATNotification* iNotification,
                                                  CATCommandClientData iData) {
  KDN_DEBUG_SCOPE("KDNQueryForSyncToBomDialog::SelectionProcess");
  const intptr_t iEvent = reinterpret_cast<intptr_t>(iData);
  if (iEvent == 3) {
    KDNQueryDialog::SelectionProcess(iSender, iNotification, iData);
  } else if (iEvent == 4) {
    if (RefuseWhileBusy("KDNQueryForSyncToBomDialog::SelectionProcess")) return;
    if (!HandOverPickedPart()) return;
    GiveBackToActionDialog();
    KDN_CHECK_HR_TRACE(CloseQueryDialog(), "CloseQueryDialog");
  } else if (iEvent == 5) {
    FollowSelectionWithApply();
  }
}
