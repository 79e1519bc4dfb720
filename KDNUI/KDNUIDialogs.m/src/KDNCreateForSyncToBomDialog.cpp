// The create dialogs of the synchronisation to the BOM: the part classes,
// the new part's attributes, and the new part handed to the action dialog.

#include "KDNCreateForSyncToBomDialog.h"

#include <new>

#include "CATError.h"
#include "CATErrorMacros.h"
#include "KDNAttrsDialogValues.h"
#include "KDNCmd.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmNode.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncBomActionDialog.h"

namespace {

const char* const s_pcCreateForSyncToBomContext = "KDNCreateForSyncToBomDialog::BuildCreateClassAttributesDialog";

// The caught-error display of a dialog callback; the error's reference goes.
void CfsShowError(CATError* pError, const char* pcFile, int iLine) {
  KDNCmd::PromptCaughtError(pError, pcFile, iLine);
  if (pError) pError->Release();
  CATError::CATCleanLastError();
}

}  // namespace

// ---- the part classes ----

KDNCreateForSyncToBomDialog::KDNCreateForSyncToBomDialog(KDNSyncBomActionDialog* pSyncBomActionDialog)
    : KDNCreateDialog(CATIProduct_var(), KDNIPdmUpdCtx_var()), m_pSyncBomActionDialog(pSyncBomActionDialog) {
  // Held so that the pointer stays good when the action dialog ends first;
  // the action dialog ends this one when it ends itself.
  if (m_pSyncBomActionDialog) {
    m_pSyncBomActionDialog->AddRef();
    m_pSyncBomActionDialog->TrackOpenedDialog(this);
  }
}

KDNCreateForSyncToBomDialog::~KDNCreateForSyncToBomDialog() {
  if (m_pSyncBomActionDialog) m_pSyncBomActionDialog->Release();
  m_pSyncBomActionDialog = nullptr;
}

KDNSyncBomActionDialog* KDNCreateForSyncToBomDialog::GetSyncBomActionDialog() const {
  return m_pSyncBomActionDialog && m_pSyncBomActionDialog->TakesPartsHandedBack() ? m_pSyncBomActionDialog : nullptr;
}

void KDNCreateForSyncToBomDialog::UnregisterDialogPointer() {
  KDNCreateDialog::UnregisterDialogPointer();
  // Ending without handing over to the attributes dialog: nothing created.
  if (m_bHandedBack) return;
  m_bHandedBack = true;
  if (KDNSyncBomActionDialog* pOwner = GetSyncBomActionDialog())
    KDN_CHECK_HR_TRACE(pOwner->CancelPdmAction(), "m_pSyncBomActionDialog->CancelPdmAction");
}

void KDNCreateForSyncToBomDialog::Build() {
  KDN_DEBUG_SCOPE("KDNCreateForSyncToBomDialog::Build");
  // Only the part classes, fetched once the widgets are there.
  const HRESULT hr = BuildList(true, "KDNCreateForSyncToBomDialog");
  if (SUCCEEDED(hr)) return;
  CfsShowError(CATError::CATGetLastError(hr), __FILE__, __LINE__);
  SetVisibility(CATDlgHide);
  RequestDelayedDestruction();
}

void KDNCreateForSyncToBomDialog::BuildCreateClassAttributesDialog(CATCommand*, CATNotification*,
                                                                    CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNCreateForSyncToBomDialog::BuildCreateClassAttributesDialog");
  if (IsBeingDestroyed()) return;
  CATTry { OpenClassAttributesDialog(); }
  CATCatch(CATError, pError) {
    CfsShowError(pError, __FILE__, __LINE__);
    SetVisibility(CATDlgHide);
    RequestDelayedDestruction();
  }
  CATEndTry;
}

void KDNCreateForSyncToBomDialog::OpenClassAttributesDialog() {
  CATUnicodeString usClassName;
  if (!GetSelectedClassName(&usClassName)) return;
  KDNCreateClassAttrsForSyncToBomDialog* pCreateDialogWindow = new (std::nothrow) KDNCreateClassAttrsForSyncToBomDialog(
      m_pSyncBomActionDialog, usClassName, s_pcCreateForSyncToBomContext, KDNIPdmUpdCtx_var());
  KDN_CHECK_ASSERT_THROW(pCreateDialogWindow != NULL);
  // Until it is built the new dialog is this one's to end; ended so, it
  // gives nothing back (this dialog still does).
  bool bHandedOver = false;
  CATTry {
    // No form handed in: the dialog shows the class's own form.
    KDNSyncToPdmAttrsDialog* pStandIn = nullptr;
    KDN_CHECK_HR_THROW(pCreateDialogWindow->Build(nullptr, FALSE, NULL_var, NULL_var, &pStandIn),
                       "pCreateDialogWindow->Build");
    // The form's first corresponding-part choice replaced the dialog: the
    // one standing in goes on.
    if (KDNCreateClassAttrsForSyncToBomDialog* pStandInDialog =
            dynamic_cast<KDNCreateClassAttrsForSyncToBomDialog*>(pStandIn))
      pCreateDialogWindow = pStandInDialog;
    unsigned char bHasAttributes = FALSE;
    KDN_CHECK_HR_THROW(pCreateDialogWindow->HasAttributes(&bHasAttributes), "pCreateDialogWindow->HasAttributes");
    bHandedOver = true;
    m_bHandedBack = true;
    if (bHasAttributes) {
      pCreateDialogWindow->SetVisibility(CATDlgShow);
      SetVisibility(CATDlgHide);
      RequestDelayedDestruction();
    } else {
      SetVisibility(CATDlgHide);
      RequestDelayedDestruction();
      // Nothing to fill in: the creation goes on at once; kept open (the
      // creation refused or failed) it is shown, never left hidden.
      pCreateDialogWindow->OkPressed(nullptr, nullptr, nullptr);
      if (!pCreateDialogWindow->IsBeingDestroyed()) pCreateDialogWindow->SetVisibility(CATDlgShow);
    }
  }
  CATCatch(CATError, pError) {
    if (!bHandedOver) pCreateDialogWindow->EndUnbuilt();
    CATThrow(pError);
  }
  CATEndTry;
}

// ---- the new part's attributes ----

KDNCreateClassAttrsForSyncToBomDialog::KDNCreateClassAttrsForSyncToBomDialog(
    KDNSyncBomActionDialog* pSyncBomActionDialog, const CATUnicodeString& usInternalClassName,
    const CATUnicodeString& usCreationContext, KDNIPdmUpdCtx_var spIPdmUpdCtx)
    : KDNCreateClassAttrsDialog(usInternalClassName, CREATE_OBJECT, usCreationContext, spIPdmUpdCtx, NULL_var,
                                NULL_var, nullptr, nullptr),
      m_pSyncBomActionDialog(pSyncBomActionDialog),
      m_usCreationContextForSync(usCreationContext) {
  if (m_pSyncBomActionDialog) {
    m_pSyncBomActionDialog->AddRef();
    // From now on this is the dialog the action dialog ends with itself.
    m_pSyncBomActionDialog->TrackOpenedDialog(this);
  }
}

KDNCreateClassAttrsForSyncToBomDialog::~KDNCreateClassAttrsForSyncToBomDialog() {
  KDN_TRACE_LINE("KDNCreateClassAttrsForSyncToBomDialog::~KDNCreateClassAttrsForSyncToBomDialog ('",
                 m_usCreationContextForSync, "'");
  if (m_pSyncBomActionDialog) m_pSyncBomActionDialog->Release();
  m_pSyncBomActionDialog = nullptr;
}

KDNSyncBomActionDialog* KDNCreateClassAttrsForSyncToBomDialog::GetSyncBomActionDialog() const {
  return m_pSyncBomActionDialog && m_pSyncBomActionDialog->TakesPartsHandedBack() ? m_pSyncBomActionDialog : nullptr;
}

void KDNCreateClassAttrsForSyncToBomDialog::EndUnbuilt() {
  m_bHandedBack = true;
  RequestDelayedDestruction();
}

void KDNCreateClassAttrsForSyncToBomDialog::GiveBack() {
  if (m_bHandedBack) return;
  m_bHandedBack = true;
  if (KDNSyncBomActionDialog* pOwner = GetSyncBomActionDialog())
    KDN_CHECK_HR_TRACE(pOwner->CancelPdmAction(), "m_pSyncBomActionDialog->CancelPdmAction");
}

void KDNCreateClassAttrsForSyncToBomDialog::UnregisterDialogPointer() {
  KDNCreateClassAttrsDialog::UnregisterDialogPointer();
  // Ending without a part handed over: the action dialog comes back.
  GiveBack();
}

void KDNCreateClassAttrsForSyncToBomDialog::ItemCreated(const KDNIPdmObjNode_var& spIPdmObjNodeOnNewItem) {
  const KDNIPdmNode_var spIPdmNode(spIPdmObjNodeOnNewItem);
  if (!!spIPdmNode) m_usCreatedPartKey = spIPdmNode->GetPdmKey();
}

HRESULT KDNCreateClassAttrsForSyncToBomDialog::PerformAction(const CATListValCATUnicodeString& AttrNamesList,
                                                             const CATListPtrKDNAttributeValuesContainer& AttrValuesList,
                                                             unsigned char* pbKeepDialog, void* pReserved) {
  KDN_DEBUG_SCOPE("KDNCreateClassAttrsForSyncToBomDialog::PerformAction");
  // A part nobody would map is not made.
  if (!GetSyncBomActionDialog()) {
    if (pbKeepDialog) *pbKeepDialog = FALSE;
    ReqDelDestrWrapper();
    KDN_RETURN_OK;
  }
  m_usCreatedPartKey = "";
  const HRESULT hr = KDNCreateClassAttrsDialog::PerformAction(AttrNamesList, AttrValuesList, pbKeepDialog, pReserved);
  if (m_usCreatedPartKey.GetLengthInChar() > 0) {
    HandOverCreatedPart();
    // The line is decided: Apply ends the dialog as OK does.
    if (!pbKeepDialog) ReqDelDestrWrapper();
  }
  return hr;
}

void KDNCreateClassAttrsForSyncToBomDialog::HandOverCreatedPart() {
  KDN_DEBUG_SCOPE("KDNCreateClassAttrsForSyncToBomDialog::HandOverCreatedPart");
  if (m_bHandedBack) return;
  m_bHandedBack = true;
  KDNSyncBomActionDialog* pOwner = GetSyncBomActionDialog();
  if (!pOwner) return;
  const HRESULT hr = pOwner->SetMappedPartIdFromPdm(m_usCreatedPartKey);
  if (SUCCEEDED(hr)) return;
  // The part is made but maps nothing: the user is told and the action
  // dialog comes back.
  PromptCaughtDialogError(CATError::CATGetLastError(hr));
  CATError::CATCleanLastError();
  if (KDNSyncBomActionDialog* pStillOpen = GetSyncBomActionDialog())
    KDN_CHECK_HR_TRACE(pStillOpen->CancelPdmAction(), "m_pSyncBomActionDialog->CancelPdmAction");
}

KDNCreateClassAttrsDialog* KDNCreateClassAttrsForSyncToBomDialog::NewSuccessorDialog() {
  KDNCreateClassAttrsForSyncToBomDialog* pSuccessor = new KDNCreateClassAttrsForSyncToBomDialog(
      m_pSyncBomActionDialog, m_usInternalClassName, "KDNCreateClassAttrsDialog::UpdateFromServerMethod",
      GetPdmUpdateContextIntf());
  // It takes over the hand-back only once it is shown.
  pSuccessor->m_bHandedBack = true;
  return pSuccessor;
}

void KDNCreateClassAttrsForSyncToBomDialog::StandInOfPartChoice(KDNSyncToPdmAttrsDialog* pStandIn, bool bShown) {
  KDNCreateClassAttrsForSyncToBomDialog* pSuccessor = dynamic_cast<KDNCreateClassAttrsForSyncToBomDialog*>(pStandIn);
  if (bShown && pSuccessor && !m_bHandedBack) {
    pSuccessor->m_bHandedBack = false;
    m_bHandedBack = true;
  } else if (!bShown && m_pSyncBomActionDialog) {
    m_pSyncBomActionDialog->TrackOpenedDialog(this);
  }
}

KDNAttrsBaseDialog* KDNCreateClassAttrsForSyncToBomDialog::UpdateFromServerMethod(
    KDNSchemaElementBase* pPrimarySchemaForm, KDNINodeAttributes_var& spPrimaryDlgAttrVals,
    KDNINodeAttributes_var& spPrimaryCtrlAttrVals, KDNSchemaElementBase* pSecondarySchemaForm,
    KDNINodeAttributes_var& spSecondaryDlgAttrVals, KDNINodeAttributes_var& spSecondaryCtrlAttrVals) {
  KDNAttrsBaseDialog* pNew =
      KDNCreateClassAttrsDialog::UpdateFromServerMethod(pPrimarySchemaForm, spPrimaryDlgAttrVals, spPrimaryCtrlAttrVals,
                                                        pSecondarySchemaForm, spSecondaryDlgAttrVals,
                                                        spSecondaryCtrlAttrVals);
  KDNCreateClassAttrsForSyncToBomDialog* pSuccessor = dynamic_cast<KDNCreateClassAttrsForSyncToBomDialog*>(pNew);
  if (pSuccessor && !m_bHandedBack) {
    pSuccessor->m_bHandedBack = false;
    m_bHandedBack = true;
  } else if (!pNew && m_pSyncBomActionDialog) {
    // No successor: this dialog stays the one the action dialog ends.
    m_pSyncBomActionDialog->TrackOpenedDialog(this);
  }
  return pNew;
}
