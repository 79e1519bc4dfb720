// The sync-to-BOM properties dialog: the BOM line's and the part's frames
// side by side, and the values the user changed handed back to the sync-BOM
// action dialog.

#include "KDNSyncToBomPropertiesDialog.h"

#include "CATDlgUtility.h"
#include "CATErrorMacros.h"
#include "KDNAttributeValuesContainer.h"
#include "KDNAttrsDialogValues.h"
#include "KDNDebugUtil.h"
#include "KDNDialogElementContainer.h"
#include "KDNErrorUtil.h"
#include "KDNFormAttrListCont.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncBomActionDialog.h"
#include "KDNUserInterfaceUtil.h"

// Lets the user edit the attributes of a BOM relation next to those of its part and passes on what
// was changed. OnOK calls the main frame's OK, which calls OK of the relation frame and then of
// the part frame; each of these gathers its values with GetChangedValues and gives them to the
// action dialog. The dialog, the main frame and both frames hold a raw pointer to that action
// dialog, and UnregisterDialogPointer clears it at all three levels. A frame whose pointer is
// cleared hands nothing over.
CATImplementClass(KDNSyncToBomPropertiesDialog, Implementation, KDNPdmPropertiesDialog, CATNull);
CATImplementClass(KDNSyncToBomPropertiesMainFrame, Implementation, KDNPdmPropertiesMainFrame, CATNull);
CATImplementClass(KDNSyncToBomPropertiesFrame, Implementation, KDNPdmPropertiesFrame, CATNull);

namespace {

// This control is set on the PDM node and not on the dialog, so it remains there until it is set
// again.
const char* const s_pcSyncToBomReadOnlyControl = "DisplayEditableAttrsAsReadOnly";

// A null node is passed over. A failure is traced and then forgotten, so it neither stops the
// dialog from opening or closing nor surfaces in a later call.
void SyncToBomPropertiesSetControl(const KDNIPdmNode_var& spIPdmNode, const char* pcValue) {
  if (!spIPdmNode) return;
  const HRESULT hr = spIPdmNode->SetControlAttribute(s_pcSyncToBomReadOnlyControl, pcValue);
  KDN_CHECK_HR_TRACE(hr, "spIPdmNode->SetControlAttribute");
  if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
}

}  // namespace

// ---- the dialog ----

KDNSyncToBomPropertiesDialog::KDNSyncToBomPropertiesDialog(KDNSyncBomActionDialog* pSyncBomActionDialog,
                                                           const CATBaseUnknown_var& spPartRel,
                                                           const CATBaseUnknown_var& spPart)
    : KDNPdmPropertiesDialog(KDNIRepNode_var(), FALSE),
      m_pSyncBomActionDialog(pSyncBomActionDialog),
      m_spIPdmRelNodeOnPartRel(spPartRel),
      m_spIPdmObjNodeOnPartObj(spPart) {
  // The BOM line is the user's to edit; the part is only shown.
  SyncToBomPropertiesSetControl(KDNIPdmNode_var(m_spIPdmRelNodeOnPartRel), "false");
  // Both controls are set in the constructor so that they are in place before Build creates the
  // frames from these nodes.
  SyncToBomPropertiesSetControl(KDNIPdmNode_var(m_spIPdmObjNodeOnPartObj), "true");
}

// The nodes can outlive the dialog, so the values the constructor gave them are replaced first,
// while the handles are still held. The action dialog is told only if the link has not been cut
// before, as OnOK and UnregisterDialogPointer do.
KDNSyncToBomPropertiesDialog::~KDNSyncToBomPropertiesDialog() {
  SyncToBomPropertiesSetControl(KDNIPdmNode_var(m_spIPdmRelNodeOnPartRel), "");
  SyncToBomPropertiesSetControl(KDNIPdmNode_var(m_spIPdmObjNodeOnPartObj), "");
  if (m_pSyncBomActionDialog) m_pSyncBomActionDialog->ForgetPropertiesDialog(this);
  m_pSyncBomActionDialog = nullptr;
  m_spIPdmRelNodeOnPartRel = NULL_var;
  m_spIPdmObjNodeOnPartObj = NULL_var;
}

void KDNSyncToBomPropertiesDialog::UnregisterDialogPointer() {
  if (m_pSyncBomActionDialog) m_pSyncBomActionDialog->ForgetPropertiesDialog(this);
  m_pSyncBomActionDialog = nullptr;
  // The cast gives null when Build has not set a main frame, and there is then nothing further
  // down to clear.
  KDNSyncToBomPropertiesMainFrame* pMainFrame = dynamic_cast<KDNSyncToBomPropertiesMainFrame*>(GetMainFrame());
  if (pMainFrame) pMainFrame->ForgetActionDialog();
}

// Returns nothing, so a caller cannot tell from the call that it failed: the error is shown and
// the dialog requests its own destruction.
void KDNSyncToBomPropertiesDialog::Build() {
  KDN_DEBUG_SCOPE("KDNSyncToBomPropertiesDialog::Build");
  // The main frame is registered with SetMainFrame before its own Build, so that it can already be
  // reached through GetMainFrame if that build fails. Cancel, close and the window's close button
  // share OnCancel, because each has to bring the action dialog back.
  CATTry {
    KDNSyncToBomPropertiesMainFrame* pMainFrame = new KDNSyncToBomPropertiesMainFrame(this, m_pSyncBomActionDialog);
    KDN_CHECK_ASSERT_THROW(pMainFrame != NULL);
    SetMainFrame(pMainFrame);
    pMainFrame->SetGridConstraints(0, 0, 1, 1, CATGRID_4SIDES);
    KDN_CHECK_HR_THROW(pMainFrame->Build(TRUE, nullptr, &m_spIPdmRelNodeOnPartRel, &m_spIPdmObjNodeOnPartObj, nullptr),
                       "pMainFrame->Build");
    // The part's class, with whether it is a BOM type, names the dialog;
    // where the schema has no display string for it the catalogue's title
    // stays.
    KDN_CHECK_VAR_THROW(m_spIPdmObjNodeOnPartObj);
    CATUnicodeString usClass, usTitle;
    HRESULT hr = m_spIPdmObjNodeOnPartObj->GetClassAttr(&usClass, nullptr);
    if (SUCCEEDED(hr)) hr = KDNSchemaUtil::GetPdmNodeTypeNlsString(FALSE, usClass, &usTitle, TRUE);
    if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
    if (SUCCEEDED(hr)) SetTitle(usTitle);
    AddCallbackId(AddAnalyseNotificationCB(this, GetDiaOKNotification(),
                                           static_cast<CATCommandMethod>(&KDNSyncToBomPropertiesDialog::OnOK), NULL));
    for (CATNotification* pNotification :
         {GetDiaCANCELNotification(), GetDiaCLOSENotification(), GetWindCloseNotification()})
      AddCallbackId(AddAnalyseNotificationCB(
          this, pNotification, static_cast<CATCommandMethod>(&KDNSyncToBomPropertiesDialog::OnCancel), NULL));
  }
  CATCatch(CATError, pError) {
    PromptCaughtDialogError(pError);
    RequestDelayedDestruction();
  }
  CATEndTry;
}

void KDNSyncToBomPropertiesDialog::OnOK(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNSyncToBomPropertiesDialog::OnOK");
  if (IsBeingDestroyed()) return;
  KDNPdmPropertiesMainFrame* pMainFrame = GetMainFrame();
  // A failure while handing over is shown, and the steps below still run, so the dialog closes in
  // either case.
  RunShowingFailure([&]() -> HRESULT {
    KDN_CHECK_ASSERT(pMainFrame != NULL);
    // Needed for the call only; the main frame's OK does not use it.
    unsigned char bContinue = TRUE;
    KDN_CHECK_HR(pMainFrame->OK(FALSE, &bContinue), "pMainFrame->OK");
    KDN_RETURN_OK;
  });
  // Whatever was handed back: the child list shows it and the action ends.
  KDNSyncBomActionDialog* pSyncBomActionDialog = m_pSyncBomActionDialog;
  // Cleared before the action dialog is called, so that neither the destructor nor
  // UnregisterDialogPointer reports to it again after it has ended.
  m_pSyncBomActionDialog = nullptr;
  if (pSyncBomActionDialog) {
    pSyncBomActionDialog->ForgetPropertiesDialog(this);
    pSyncBomActionDialog->EndAfterProperties();
  }
  RequestDelayedDestruction();
}

void KDNSyncToBomPropertiesDialog::OnCancel(CATCommand* iSendingCommand, CATNotification* iNotification,
                                            CATCommandClientData iData) {
  KDN_DEBUG_SCOPE("KDNSyncToBomPropertiesDialog::OnCancel");
  if (IsBeingDestroyed()) return;
  // The action dialog hid itself for this one: it is the user's again.
  KDNSyncBomActionDialog* pSyncBomActionDialog = m_pSyncBomActionDialog;
  // The pointer was copied above because the base handler may end this dialog and clear the
  // member; the action dialog must be shown again even then.
  KDNPdmPropertiesDialog::OnCancel(iSendingCommand, iNotification, iData);
  if (pSyncBomActionDialog) pSyncBomActionDialog->SetVisibility(CATDlgShow);
}

// ---- the main frame ----

KDNSyncToBomPropertiesMainFrame::KDNSyncToBomPropertiesMainFrame(CATDialog* iParent,
                                                                 KDNSyncBomActionDialog* pSyncBomActionDialog)
    : KDNPdmPropertiesMainFrame(iParent), m_pSyncBomActionDialog(pSyncBomActionDialog) {}

KDNSyncToBomPropertiesMainFrame::~KDNSyncToBomPropertiesMainFrame() { m_pSyncBomActionDialog = nullptr; }

void KDNSyncToBomPropertiesMainFrame::ForgetActionDialog() {
  m_pSyncBomActionDialog = nullptr;
  // Either frame can still be null when Build stopped early. The cast of a null pointer gives
  // null, so such a frame is skipped.
  for (KDNPdmPropertiesFrame* pFrame : {GetPartRelFrame(), GetPartObjFrame()}) {
    KDNSyncToBomPropertiesFrame* pSyncFrame = dynamic_cast<KDNSyncToBomPropertiesFrame*>(pFrame);
    if (pSyncFrame) pSyncFrame->ForgetActionDialog();
  }
}

// Uses only the relation and the part; the product and the last node are ignored. The relation's
// frame goes into column 0 and the part's into column 1. Each frame is registered before it is
// built, so ForgetActionDialog reaches it even if its build fails.
HRESULT KDNSyncToBomPropertiesMainFrame::Build(const unsigned char& iUpdateItem, CATIProduct_var*,
                                               KDNIPdmRelNode_var* ipPartRelNode, KDNIPdmObjNode_var* ipPartObjNode,
                                               KDNIPdmObjNode_var*) {
  KDN_DEBUG_SCOPE("KDNSyncToBomPropertiesMainFrame::Build");
  KDNSyncToBomPropertiesFrame* pPartRelFrame = new KDNSyncToBomPropertiesFrame(this, m_pSyncBomActionDialog);
  KDN_CHECK_ASSERT(pPartRelFrame != NULL);
  SetPartRelFrame(pPartRelFrame);
  pPartRelFrame->SetGridConstraints(0, 0, 1, 1, CATGRID_4SIDES);
  KDN_CHECK_HR(pPartRelFrame->Build(iUpdateItem, ipPartRelNode, nullptr, 1), "m_pPartRelFrame->Build");
  KDNSyncToBomPropertiesFrame* pPartObjFrame = new KDNSyncToBomPropertiesFrame(this, m_pSyncBomActionDialog);
  KDN_CHECK_ASSERT(pPartObjFrame != NULL);
  SetPartObjFrame(pPartObjFrame);
  pPartObjFrame->SetGridConstraints(0, 1, 1, 1, CATGRID_4SIDES);
  KDN_CHECK_HR(pPartObjFrame->Build(iUpdateItem, ipPartObjNode, nullptr, 2), "m_pPartObjFrame->Build");
  KDN_RETURN_OK;
}

// The relation goes first, and if it fails the part's values are not handed over. The first
// argument tells the frame where its values belong: TRUE leads to SetRelationAttributes, FALSE to
// SetPartAttributes. Both parameters of this method are unused. A frame that was not created is
// skipped.
HRESULT KDNSyncToBomPropertiesMainFrame::OK(const unsigned char&, unsigned char*) {
  KDN_DEBUG_SCOPE("KDNSyncToBomPropertiesMainFrame::OK");
  unsigned char bAccepted = TRUE;
  if (GetPartRelFrame()) KDN_CHECK_HR(GetPartRelFrame()->OK(TRUE, &bAccepted, TRUE), "m_pPartRelFrame->OK");
  if (GetPartObjFrame()) KDN_CHECK_HR(GetPartObjFrame()->OK(FALSE, &bAccepted, TRUE), "m_pPartObjFrame->OK");
  KDN_RETURN_OK;
}

// ---- the frame ----

KDNSyncToBomPropertiesFrame::KDNSyncToBomPropertiesFrame(CATDialog* iParent,
                                                         KDNSyncBomActionDialog* pSyncBomActionDialog)
    : KDNPdmPropertiesFrame(iParent), m_pSyncBomActionDialog(pSyncBomActionDialog) {}

KDNSyncToBomPropertiesFrame::~KDNSyncToBomPropertiesFrame() { m_pSyncBomActionDialog = nullptr; }

// Fills two parallel lists, where the value at position i belongs to the name at position i. They
// are emptied first, so an early successful return means that nothing was changed. With A changed,
// B left alone and C changed but read-only, only A comes back.
HRESULT KDNSyncToBomPropertiesFrame::GetChangedValues(CATListValCATUnicodeString* pNames,
                                                      CATListValCATUnicodeString* pValues) const {
  KDN_DEBUG_SCOPE("KDNSyncToBomPropertiesFrame::GetChangedValues");
  KDN_CHECK_ASSERT(pNames != NULL);
  KDN_CHECK_ASSERT(pValues != NULL);
  pNames->RemoveAll();
  pValues->RemoveAll();
  KDNFormAttrListCont* pForm = GetFormAttrListCont();
  if (!pForm) KDN_RETURN_OK;
  // What differs from the values the frame was filled with; a value the user
  // left as it was is no decision of the user's.
  unsigned char bModified = FALSE, bRequiredFilled = TRUE;
  CATListValCATUnicodeString Changed;
  KDN_CHECK_HR(pForm->DialogIsModified(&bModified, &bRequiredFilled, nullptr, &Changed), "pForm->DialogIsModified");
  if (!bModified || Changed.Size() == 0) KDN_RETURN_OK;
  // The fields tell whether an attribute can be edited, the call below gives the values, and the
  // two are matched by name.
  CATListPtrKDNDialogElementContainer Fields;
  KDN_CHECK_HR(pForm->GetListOfDialogElements(&Fields), "pForm->GetListOfDialogElements");
  KDNFormValues Values;
  KDN_CHECK_HR(KDNUserInterfaceUtil::GetAllDialogContainerAttributes(pForm, &Values.Names, &Values.Values, nullptr,
                                                                     nullptr, nullptr, FALSE),
               "KDNUserInterfaceUtil::GetAllDialogContainerAttributes");
  // The loop uses one index for both lists, so they must be equally long.
  KDN_CHECK_ASSERT(Values.Names.Size() == Values.Values.Size());
  for (int i = 1; i <= Values.Names.Size(); i++) {
    const KDNAttributeValuesContainer* pValue = Values.Values[i];
    // Locate counts from 1 and gives 0 for a name that is not in the list, which here means
    // unchanged. Attributes with more than one value are left out.
    if (!pValue || !pValue->IsSingleAttributeValue() || Changed.Locate(Values.Names[i]) <= 0) continue;
    // A field shown read-only is never handed back, whatever it holds.
    bool bReadOnly = false;
    // The search stops at the first read-only field of that name, so an attribute with two fields
    // is left out if either is read-only. Any one of three signs is enough: the mode "output", the
    // display-only flag or the read-only style of the widget.
    for (int j = 1; j <= Fields.Size() && !bReadOnly; j++) {
      const KDNDialogElementContainer* pField = Fields[j];
      if (!pField || pField->GetName() != Values.Names[i]) continue;
      const CATDialog* pWidget = pField->GetDialogElement();
      bReadOnly = pField->GetMode() == "output" || pField->GetDisplayOnly() ||
                  (pWidget && pWidget->HasStyle(CATDlgEdtReadOnly));
    }
    if (bReadOnly) continue;
    CATUnicodeString usValue;
    KDN_CHECK_HR(pValue->GetAttributeValue(&usValue), "pValue->GetAttributeValue");
    pNames->Append(Values.Names[i]);
    pValues->Append(usValue);
  }
  KDN_RETURN_OK;
}

HRESULT KDNSyncToBomPropertiesFrame::OK(const unsigned char& iIsRelation, unsigned char*, const unsigned char&) {
  KDN_DEBUG_SCOPE("KDNSyncToBomPropertiesFrame::OK");
  // A frame without a form or without an action dialog has nothing to hand over, which counts as
  // success.
  if (!GetFormAttrListCont() || !m_pSyncBomActionDialog) KDN_RETURN_OK;
  CATListValCATUnicodeString Names, Values;
  KDN_CHECK_HR(GetChangedValues(&Names, &Values), "GetChangedValues");
  // Called even when both lists are empty, so the action dialog also learns that nothing was
  // changed.
  const HRESULT hr = iIsRelation ? m_pSyncBomActionDialog->SetRelationAttributes(Names, Values)
                                 : m_pSyncBomActionDialog->SetPartAttributes(Names, Values);
  KDN_CHECK_HR(hr, iIsRelation ? "m_pSyncBomActionDialog->SetRelationAttributes"
                               : "m_pSyncBomActionDialog->SetPartAttributes");
  KDN_RETURN_OK;
}
