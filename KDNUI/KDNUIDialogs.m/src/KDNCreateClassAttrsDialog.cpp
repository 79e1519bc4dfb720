// The attribute dialog of a new PDM item: its build, the checks of OK and
// the creation on the server, or the answer of a part synchronisation.

#include "KDNCreateClassAttrsDialog.h"

#include "CATApplicationFrame.h"
#include "CATDlgDocument.h"
#include "CATDlgFrame.h"
#include "CATDlgLabel.h"
#include "CATDlgPushButton.h"
#include "CATDlgUtility.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATIDOMDocument.h"
#include "CATIProduct.h"
#include "CATMsgCatalog.h"
#include "KDNAttrsDialogValues.h"
#include "KDNCatiaFileClass.h"
#include "KDNBomType.h"
#include "KDNCmd.h"
#include "KDNCommUtil.h"
#include "KDNContextProcess.h"
#include "KDNGlobalConstants.h"
#include "KDNIPsnNode.h"
#include "KDNLoadManager.h"
#include "KDNLogoutCmd.h"
#include "KDNUpdateParamsDialog.h"
#include "KDNCreateUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDialogObjContainer.h"
#include "KDNDialogUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFormAttrListCont.h"
#include "KDNGlobVarsUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNIPdmObjNode.h"
#include "KDNIRepNode.h"
#include "KDNMessageUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaUtil.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNDocUtil.h"
#include "KDNIUpdatePdmMgr.h"
#include "KDNInfoUtil.h"
#include "KDNPromptUtil.h"

CATImplementClass(KDNCreateClassAttrsDialog, Implementation, KDNSyncToPdmAttrsDialog, CATNull);

namespace {

// OK, Apply and Cancel: Apply creates an item of a plain class and keeps
// the dialog for the next one.
const CATDlgStyle s_CreateClassAttrsDialogStyle = 0x8040201;

CATDialog* CreateClassAttrsApplicationWindow() {
  CATApplicationFrame* pFrame = CATApplicationFrame::GetFrame();
  return pFrame ? pFrame->GetApplicationDocument() : nullptr;
}
const CATDlgStyle s_CreateButtonsFrameStyle = 0x80001;
// Attached on the right; a button of constant width and height.
const CATULong CaRight = 4;
const CATULong CaConstantSize = 96;
const CATULong CaAllSides = 30;

// Whether the clipboard button belongs to the form: an object on the PDM
// clipboard, and a form other than "Create" or a part class.
// usFormName: the form the dialog is made for ("Register" or "Create"),
// whatever form it shows.
bool CaOffersClipboard(const CATUnicodeString& usFormName, const CATUnicodeString& usClassName) {
  KDNIPdmNode_var spIPdmNode;
  if (FAILED(KDNGlobVarsUtil::GetClipboardPdmNode(&spIPdmNode)) || !spIPdmNode) {
    CATError::CATCleanLastError();
    return false;
  }
  if (usFormName != usFORMNAME_CREATE) return true;
  CATListValCATUnicodeString PartClassNames;
  KDN_CHECK_HR_THROW(KDNSchemaUtil::GetPartClassNames(&PartClassNames, nullptr, nullptr),
                     "KDNSchemaUtil::GetPartClassNames");
  return PartClassNames.Locate(usClassName) > 0;
}

}  // namespace

KDNCreateClassAttrsDialog::KDNCreateClassAttrsDialog(const CATUnicodeString& usInternalClassName,
                                                     const CATUnicodeString& usCreationContext,
                                                     KDNIPdmUpdCtx_var spIPdmUpdCtx)
    : KDNCreateClassAttrsDialog(usInternalClassName, CREATE_OBJECT, usCreationContext, spIPdmUpdCtx) {}

KDNCreateClassAttrsDialog::KDNCreateClassAttrsDialog(const CATUnicodeString& usInternalClassName, int iCreationType,
                                                     const CATUnicodeString& usCreationContext,
                                                     KDNIPdmUpdCtx_var spIPdmUpdCtx)
    : KDNCreateClassAttrsDialog(usInternalClassName, iCreationType, usCreationContext, spIPdmUpdCtx, NULL_var, NULL_var,
                                nullptr, nullptr) {}

KDNCreateClassAttrsDialog::KDNCreateClassAttrsDialog(const CATUnicodeString& usInternalClassName, int iCreationType,
                                                     const CATUnicodeString& usCreationContext,
                                                     KDNIPdmUpdCtx_var spIPdmUpdCtx,
                                                     const KDNIRepNode_var& spIRepNodeOnLeftObject,
                                                     const KDNIRepNode_var& spIRepNodeOnRightObject,
                                                     const CATIProduct_var* pspIProductOnPsnInstanceNode,
                                                     const CATIProduct_var* pspIProductOnSelectedContext)
    : KDNSyncToPdmAttrsDialog("KDNCreateClassAttrsDialog", CreateClassAttrsApplicationWindow(),
                              s_CreateClassAttrsDialogStyle, spIPdmUpdCtx),
      m_usCreationContext(usCreationContext),
      m_CreationType(iCreationType) {
  m_usInternalClassName = usInternalClassName;
  m_pcMainFrameName = "KDNCreateDialogMainFrame";
  // A form without fields asks nothing: the class-selection dialog then
  // creates at once, without a word about the empty form.
  m_bTellFormWithoutFields = false;
  KDN_TRACE_LINE("KDNCreateClassAttrsDialog -> '", usInternalClassName, "' (", iCreationType, ") made by '",
                 usCreationContext, "'");
  if (iCreationType == CREATE_RELATION) {
    m_spIRepNodeOnLeftObject = spIRepNodeOnLeftObject;
    KDN_CHECK_VAR_THROW(m_spIRepNodeOnLeftObject);
    m_spIRepNodeOnRightObject = spIRepNodeOnRightObject;
    KDN_CHECK_VAR_THROW(m_spIRepNodeOnRightObject);
    KDN_CHECK_ASSERT_THROW(pspIProductOnPsnInstanceNode != NULL);
    m_spIProductOnPsnInstanceNode = *pspIProductOnPsnInstanceNode;
  }
  if (pspIProductOnSelectedContext) m_spIProductOnSelectedContext = *pspIProductOnSelectedContext;
}

KDNCreateClassAttrsDialog::~KDNCreateClassAttrsDialog() {
  // A synchronisation whose dialog could not be built may be told to start
  // afresh.
  if (!m_bBuildSucceeded && !!m_spISynchronizePartManager) {
    CATUnicodeString usCleanUp;
    if (KDNSchemaUtil::SettingExists("CleanUpSyncSettingsIfCreateDlgBuildError", &usCleanUp, TRUE) &&
        usCleanUp == "true") {
      const HRESULT hr = m_spISynchronizePartManager->ResetSyncReasonsOnAllPsnNodes();
      if (FAILED(hr)) {
        KDN_CHECK_HR_TRACE(hr, "m_spISynchronizePartManager->ResetSyncReasonsOnAllPsnNodes");
        KDNErrorUtil::ForgetError(hr);
      }
    }
  }
  m_pButtonsFrame = nullptr;
  m_spIRepNodeOnLeftObject = NULL_var;
  m_spIRepNodeOnRightObject = NULL_var;
  m_spIProductOnPsnInstanceNode = NULL_var;
  m_spIProductOnSelectedContext = NULL_var;
  m_spIInfoNodeOnTemplateFileInfo = NULL_var;
  m_PdmNodesForCopyPosition.RemoveAll();
}

unsigned char KDNCreateClassAttrsDialog::IsForDrawingOrAuxFile() const {
  if (!m_pCatiaNodeForSync) return FALSE;
  unsigned char bIsAuxFile = !!m_pCatiaNodeForSync->GetDrwDoc() ? TRUE : FALSE;
  const CATIProduct_var spIProduct = m_pCatiaNodeForSync->GetPsnNode();
  if (KDNPdmSessionUtil::UseBomPartStructure() && KDNPdmSessionUtil::UseNonBom3DCadDocs() && !!spIProduct) {
    // The registry's answer stands, whatever its result code.
    unsigned char bRegistered = FALSE;
    KDNErrorUtil::ForgetError(g_KDNLoadManager.GetPsnReferenceIsAuxFile(spIProduct, &bRegistered, nullptr, FALSE));
    bIsAuxFile = bRegistered;
  }
  return bIsAuxFile;
}

void KDNCreateClassAttrsDialog::SetTemplateFileInfoNode(const KDNIInfoNode_var& spIInfoNode) {
  m_spIInfoNodeOnTemplateFileInfo = spIInfoNode;
}

void KDNCreateClassAttrsDialog::SetCopyPositionPdmNodes(const CATListValCATBaseUnknown_var& PdmNodesForCopyPosition) {
  m_PdmNodesForCopyPosition = PdmNodesForCopyPosition;
}

void KDNCreateClassAttrsDialog::SetOriginalClassName(const CATUnicodeString& usOriginalClassName) {
  KDN_TRACE_LINE("KDNCreateClassAttrsDialog::SetOriginalClassName -> '", usOriginalClassName, "'");
  m_usOriginalClassName = usOriginalClassName;
}

CATString KDNCreateClassAttrsDialog::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "KDNCreateClassAttrsDialog";
  // The texts of the intermediate attribute dialogs are not looked up.
  if (iLevel == 1) return "KDNDialog";
  return CATDlgDialog::GetResourceFilename(iLevel - 2);
}

HRESULT KDNCreateClassAttrsDialog::AddClipboardButton(KDNSchemaForm* pSchemaForm) {
  KDN_DEBUG_SCOPE("KDNCreateClassAttrsDialog::AddClipboardButton");
  CATTry {
    const bool bInsert = CaOffersClipboard(
        m_CreationType == REGISTER_CATIA_FILE ? usFORMNAME_REGISTER : usFORMNAME_CREATE, m_usInternalClassName);
    const bool bClear = pSchemaForm && pSchemaForm->GetName() == usFORMNAME_REGISTER &&
                        pSchemaForm->GetInfoStr() == usFORMINFO_SHOWCLEARBUTTON;
    if (bInsert || bClear) {
      m_pButtonsFrame = new CATDlgFrame(m_pMainFrame, "KDNButtonsFrame", s_CreateButtonsFrameStyle);
      m_pButtonsFrame->SetGridConstraints(m_iNextGridRow++, m_GridColumn, 1, 1, CaRight);
      if (bInsert) {
        const CATUnicodeString usButtonName = CATMsgCatalog::BuildMessage(
            "KDNCreateClassAttrsDialog", "KDNCreateClassAttrsDialog.InsertFromClipButton", nullptr, 0, "");
        CATDlgPushButton* pInsertButton = new CATDlgPushButton(m_pButtonsFrame, usButtonName.ConvertToChar(), 0);
        pInsertButton->SetGridConstraints(0, 0, 1, 1, CaConstantSize);
        AddCallbackId(AddAnalyseNotificationCB(
            pInsertButton, pInsertButton->GetPushBActivateNotification(),
            static_cast<CATCommandMethod>(&KDNCreateClassAttrsDialog::InsertAttributesFromClipboard), nullptr));
      }
      CATDlgLabel* pSpacer = new CATDlgLabel(m_pMainFrame, "  ", 0x100000);
      pSpacer->SetGridConstraints(m_iNextGridRow++, m_GridColumn, 1, 1, CaAllSides);
      pSpacer->SetVisibility(CATDlgHide);
      if (bClear) {
        const CATUnicodeString usButtonName = CATMsgCatalog::BuildMessage(
            "KDNCreateClassAttrsDialog", "KDNCreateClassAttrsDialog.ClearAttributeValues", nullptr, 0, "");
        CATDlgPushButton* pClearButton = new CATDlgPushButton(m_pButtonsFrame, usButtonName.ConvertToChar(), 0);
        pClearButton->SetGridConstraints(0, bInsert ? 1 : 0, 1, 1, CaConstantSize);
        AddCallbackId(AddAnalyseNotificationCB(
            pClearButton, pClearButton->GetPushBActivateNotification(),
            static_cast<CATCommandMethod>(&KDNCreateClassAttrsDialog::ClearAttributeValues), nullptr));
      }
    }
  }
  CATCatch(CATError, pError) { return CATError::GetReturn(2, pError, nullptr, __FILE__, __LINE__); }
  CATEndTry;
  KDN_RETURN_OK;
}

void KDNCreateClassAttrsDialog::InsertAttributesFromClipboard(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNCreateClassAttrsDialog::InsertAttributesFromClipboard");
  if (IsBeingDestroyed()) return;
  CATTry {
    KDNIPdmNode_var spIPdmNode;
    const HRESULT hr = KDNGlobVarsUtil::GetClipboardPdmNode(&spIPdmNode);
    if (FAILED(hr) || !spIPdmNode) {
      KDNErrorUtil::ForgetError(hr);
      return;
    }
    // A file registered with its part takes the clipboard's part values
    // into the part form; otherwise the dialog's own form is filled.
    KDNFormAttrListCont* pFormAttrListCont = m_pFormAttrListCont;
    if (m_CreationType != CREATE_OBJECT && m_CreationType != CREATE_RELATION && m_pFormAttrListContPart)
      pFormAttrListCont = m_pFormAttrListContPart;
    KDN_CHECK_ASSERT_THROW(pFormAttrListCont != NULL);
    KDNINodeAttributes_var spINodeAttributesOnPdmNodeFromClipboard(spIPdmNode);
    KDN_CHECK_VAR_THROW(spINodeAttributesOnPdmNodeFromClipboard);
    KDN_CHECK_HR_THROW(FillDialogWithPdmNodeValues(spINodeAttributesOnPdmNodeFromClipboard, pFormAttrListCont, FALSE,
                                                   CATUnicodeString()),
                       "FillDialogWithPdmNodeValues");
  }
  CATCatch(CATError, pError) {
    PromptCaughtDialogError(pError);
    // A synchronisation waits for this dialog's answer or cancel: it stays
    // open with what was typed.
    if (!m_spISynchronizePartManager) ReqDelDestrWrapper();
  }
  CATEndTry;
}

void KDNCreateClassAttrsDialog::ClearAttributeValues(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNCreateClassAttrsDialog::ClearAttributeValues");
  if (IsBeingDestroyed()) return;
  if (!m_pFormAttrListCont) {
    KDN_TRACE("KDNCreateClassAttrsDialog::ClearAttributeValues -> m_pFormAttrListCont == NULL");
    return;
  }
  KDN_TRACE("KDNCreateClassAttrsDialog::ClearAttributeValues -> clearing values");
  const HRESULT hr = m_pFormAttrListCont->ClearAllDialogAttributeValues();
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "m_pFormAttrListCont->ClearAllDialogAttributeValues");
    KDNErrorUtil::ForgetError(hr);
  }
}

HRESULT KDNCreateClassAttrsDialog::CancelAction(CATNotification* iNotification) {
  KDN_DEBUG_SCOPE("KDNCreateClassAttrsDialog::CancelAction");
  KDNGlobVarsUtil::ClearRelateToPartInformation();
  // The manager's transaction is cancelled and its run goes on.
  HRESULT hr = KDNSyncToPdmAttrsDialog::CancelAction(iNotification);
  if (SUCCEEDED(hr)) hr = Undo2DCatProduct();
  const HRESULT hrToolbar = KDNCmd::UpdateCatPartToolbar();
  if (FAILED(hrToolbar)) {
    KDN_CHECK_HR_TRACE(hrToolbar, "KDNCmd::UpdateCatPartToolbar");
    KDNErrorUtil::ForgetError(hrToolbar);
  }
  return hr;
}

HRESULT KDNCreateClassAttrsDialog::Undo2DCatProduct() {
  KDN_DEBUG_SCOPE("KDNCreateClassAttrsDialog::Undo2DCatProduct");
  CATIProduct_var spIProductOn2DCatProduct;
  const HRESULT hrGet = KDNGlobVarsUtil::Get2DCatProduct(&spIProductOn2DCatProduct);
  if (FAILED(hrGet) || !spIProductOn2DCatProduct) {
    KDNErrorUtil::ForgetError(hrGet);
    KDN_RETURN_OK;
  }
  KDNIPsnNode_var spIPsnNode(spIProductOn2DCatProduct);
  KDN_CHECK_VAR(spIPsnNode);
  CATListValCATBaseUnknown_var Children;
  KDN_CHECK_HR(spIPsnNode->GetDirectReferenceChildNodes(&Children, KDN_BOM_TYPE_ALL, nullptr, TRUE,
                                                        KDN_CONTEXT_PROCESS_DEFAULT, FALSE),
               "spIPsnNode->GetDirectReferenceChildNodes");
  for (int i = 1; i <= Children.Size(); i++) {
    CATIProduct_var spIProductOnChildNode(Children[i]);
    KDN_CHECK_VAR(spIProductOnChildNode);
    const KDNIPsnNode_var spIPsnNodeOnChildNode(Children[i]);
    KDN_CHECK_VAR(spIPsnNodeOnChildNode);
    // Only a child the registry knows as a former BOM node loses its mark.
    unsigned char bIsSet = FALSE, bWasBomNode = FALSE;
    const HRESULT hr = g_KDNLoadManager.Get2DCatProdChildWasBomNode(spIProductOnChildNode, &bIsSet, &bWasBomNode);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "g_KDNLoadManager.GetWasBomNode");
      KDNErrorUtil::ForgetError(hr);
      continue;
    }
    if (bIsSet && bWasBomNode)
      KDN_CHECK_HR(g_KDNLoadManager.SetPsnReferenceIsAuxFile(spIProductOnChildNode, FALSE, "", FALSE),
                   "g_KDNLoadManager.SetPsnReferenceIsAuxFile");
  }
  for (int i = 1; i <= Children.Size(); i++) {
    CATIProduct_var spIProductOnChildNode(Children[i]);
    KDN_CHECK_VAR(spIProductOnChildNode);
    const HRESULT hr = g_KDNLoadManager.Unset2DCatProdChildWasBomNode(spIProductOnChildNode);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "g_KDNLoadManager.Unset2DCatProdChildWasBomNode");
      KDNErrorUtil::ForgetError(hr);
    }
  }
  KDNGlobVarsUtil::Set2DCatProduct(NULL_var);
  KDN_CHECK_HR(g_KDNLoadManager.SetIs2DCatProduct(spIProductOn2DCatProduct, FALSE),
               "g_KDNLoadManager.SetIs2DCatProduct FALSE");
  KDN_RETURN_OK;
}

KDNCreateClassAttrsDialog* KDNCreateClassAttrsDialog::NewSuccessorDialog() {
  return new KDNCreateClassAttrsDialog(m_usInternalClassName, m_CreationType,
                                       "KDNCreateClassAttrsDialog::UpdateFromServerMethod", GetPdmUpdateContextIntf(),
                                       m_spIRepNodeOnLeftObject, m_spIRepNodeOnRightObject,
                                       &m_spIProductOnPsnInstanceNode, &m_spIProductOnSelectedContext);
}

void KDNCreateClassAttrsDialog::SetUpAsThisOne(KDNCreateClassAttrsDialog* pNewDialog) const {
  if (!!m_spIInfoNodeOnTemplateFileInfo) pNewDialog->SetTemplateFileInfoNode(m_spIInfoNodeOnTemplateFileInfo);
  if (m_usOriginalClassName != "") pNewDialog->SetOriginalClassName(m_usOriginalClassName);
  if (m_PdmNodesForCopyPosition.Size() > 0) pNewDialog->SetCopyPositionPdmNodes(m_PdmNodesForCopyPosition);
  pNewDialog->m_bInitialCorrespondingPartSelection = m_bInitialCorrespondingPartSelection;
}

KDNCreateClassAttrsDialog* KDNCreateClassAttrsDialog::NewStandInForPartChoice(const CATUnicodeString& usCaller) {
  KDN_DEBUG_SCOPE("KDNCreateClassAttrsDialog::NewStandInForPartChoice");
  // During a synchronisation the node's file is registered.
  if (!!m_spISynchronizePartManager) return nullptr;
  KDN_TRACE("'", usCaller, "' outside a part synchronisation: a dialog like this one for '", m_usInternalClassName,
            "'");
  KDNCreateClassAttrsDialog* pStandIn = NewSuccessorDialog();
  if (pStandIn) SetUpAsThisOne(pStandIn);
  return pStandIn;
}

void KDNCreateClassAttrsDialog::ItemCreated(const KDNIPdmObjNode_var&) {}

KDNAttrsBaseDialog* KDNCreateClassAttrsDialog::UpdateFromServerMethod(KDNSchemaElementBase* pPrimarySchemaForm,
                                                                      KDNINodeAttributes_var& spPrimaryDlgAttrVals,
                                                                      KDNINodeAttributes_var& spPrimaryCtrlAttrVals,
                                                                      KDNSchemaElementBase* pSecondarySchemaForm,
                                                                      KDNINodeAttributes_var& spSecondaryDlgAttrVals,
                                                                      KDNINodeAttributes_var& spSecondaryCtrlAttrVals) {
  KDN_DEBUG_SCOPE("KDNCreateClassAttrsDialog::UpdateFromServerMethod");
  KDNCreateClassAttrsDialog* pNewCreateClassAttrsDialog = nullptr;
  bool bBuilt = false;
  CATTry {
    pNewCreateClassAttrsDialog = NewSuccessorDialog();
    KDN_CHECK_ASSERT_THROW(pNewCreateClassAttrsDialog != NULL);
    pNewCreateClassAttrsDialog->m_usInternalClassName2 = m_usInternalClassName2;
    // Set up as every creator sets up a new dialog.
    SetUpAsThisOne(pNewCreateClassAttrsDialog);
    // The node's first choice was made by the first dialog.
    pNewCreateClassAttrsDialog->m_bCreatedForTheFirstTime = FALSE;
    if (m_bInUpdateAfterQuery) pNewCreateClassAttrsDialog->m_bInUpdateAfterQuery = true;
    KDN_CHECK_HR_THROW(PassSyncDataToNewDialog(pNewCreateClassAttrsDialog), "PassSyncDataToNewDialog");
    KDNSchemaForm* pSchemaForm = dynamic_cast<KDNSchemaForm*>(pPrimarySchemaForm);
    KDNSchemaForm* pSchemaForm2 = dynamic_cast<KDNSchemaForm*>(pSecondarySchemaForm);
    // With the part form and values the server returned, in or outside a
    // synchronisation; a build that fails with an error shows it and ends
    // the new dialog.
    KDN_CHECK_HR_THROW(pNewCreateClassAttrsDialog->Build(pSchemaForm, TRUE, spPrimaryDlgAttrVals, spPrimaryCtrlAttrVals,
                                                         nullptr, nullptr, pSchemaForm2, spSecondaryDlgAttrVals,
                                                         spSecondaryCtrlAttrVals),
                       "pNewCreateClassAttrsDialog->Build");
    pNewCreateClassAttrsDialog->SetVisibility(CATDlgShow);
    if (m_bInUpdateAfterQuery) pNewCreateClassAttrsDialog->m_bInUpdateAfterQuery = false;
    bBuilt = true;
    // The successor takes over: this dialog ends.
    ReqDelDestrWrapper();
  }
  CATCatch(CATError, pError) {
    // Nothing is shown; the caller keeps this dialog and tells the user.
    KDN_TRACE("caught error '", pError ? pError->GetNLSMessage() : CATUnicodeString(), "'");
    if (pError) pError->Release();
    CATError::CATCleanLastError();
  }
  CATCatchOthers {
    KDN_TRACE("caught error");
    CATError::CATCleanLastError();
  }
  CATEndTry;
  if (bBuilt) return pNewCreateClassAttrsDialog;
  if (pNewCreateClassAttrsDialog && !pNewCreateClassAttrsDialog->IsBeingDestroyed())
    pNewCreateClassAttrsDialog->RequestDelayedDestruction();
  return nullptr;
}

HRESULT KDNCreateClassAttrsDialog::HasAttributes(unsigned char* pbHasAttributes) {
  KDN_DEBUG_SCOPE("KDNCreateClassAttrsDialog::HasAttributes");
  KDN_CHECK_ASSERT(pbHasAttributes != NULL);
  KDN_CHECK_ASSERT(m_pFormAttrListCont != NULL);
  // Only a field the person can fill counts: a form of display-only
  // fields asks nothing.
  CATListPtrKDNDialogElementContainer Fields;
  KDN_CHECK_HR(m_pFormAttrListCont->GetAllDialogAttributes(&Fields, nullptr, nullptr, FALSE),
               "m_pFormAttrListCont->GetAllDialogAttributes");
  *pbHasAttributes = Fields.Size() > 0 ? TRUE : FALSE;
  KDN_RETURN_OK;
}

HRESULT KDNCreateClassAttrsDialog::PerformAction(const CATListValCATUnicodeString&,
                                                 const CATListPtrKDNAttributeValuesContainer&,
                                                 unsigned char* pbKeepDialog, void*) {
  KDN_DEBUG_SCOPE("KDNCreateClassAttrsDialog::PerformAction");
  SetActionButtonsSensitivity(CATDlgDisable);
  bool bKeep = false, bCreated = false, bEnded = false, bSessionExpired = false, bPartNumberRefused = false;
  // Set when the run could not go on after the answer and this dialog was
  // not the one to report it: the duplicate step then counts as failed.
  unsigned char bOriginalContinueProcessingFailed = FALSE;
  bool bRelatedDrawingDecided = false;
  CATTry {
    KDNFormValues Checked;
    CATUnicodeString usMissingAttrName;
    unsigned char bRequiredAttrsFilled = TRUE, bPassedAllChecks = TRUE;
    KDN_CHECK_HR_THROW(CheckAttributes(m_pFormAttrListCont, &Checked.Names, &Checked.Values, &usMissingAttrName,
                                       &bRequiredAttrsFilled, &bPassedAllChecks),
                       "CheckAttributes");
    const bool bCheckPartNumbers =
        KDNSchemaUtil::CheckCatiaPartNumbersBeforeUpdate() && !KDNPdmSessionUtil::ShowCreateDialogsDuringUpdate();
    unsigned char bPartNumberValid = TRUE;
    if (bCheckPartNumbers)
      KDN_CHECK_HR_THROW(CheckForValidPartNumber(Checked.Names, Checked.Values, &bPartNumberValid, 1),
                         "CheckForValidPartNumber");
    // The part form, once the dialog's own form passed: its values follow
    // the form's, and its part number is looked for among its own.
    if (bPartNumberValid && m_pFormAttrListContPart && bRequiredAttrsFilled && bPassedAllChecks) {
      const int iPartFormStart = Checked.Names.Size() + 1;
      KDN_CHECK_HR_THROW(CheckAttributes(m_pFormAttrListContPart, &Checked.Names, &Checked.Values, &usMissingAttrName,
                                         &bRequiredAttrsFilled, &bPassedAllChecks),
                         "CheckAttributes");
      if (bCheckPartNumbers)
        KDN_CHECK_HR_THROW(CheckForValidPartNumber(Checked.Names, Checked.Values, &bPartNumberValid, iPartFormStart),
                           "CheckForValidPartNumber");
    }
    // A drawing related to a part may stand for one of its drawings.
    RelatedDrawingOutcome Related = RELATED_DRAWING_NONE;
    if (bPartNumberValid) KDN_CHECK_HR_THROW(OverwriteRelatedDrawingIfNamed(&Related), "OverwriteRelatedDrawingIfNamed");
    if (Related == RELATED_DRAWING_OVERWRITTEN) {
      ReqDelDestrWrapper();
      if (pbKeepDialog) *pbKeepDialog = TRUE;
      bRelatedDrawingDecided = true;
    } else if (Related == RELATED_DRAWING_DECLINED) {
      Cancel(nullptr, nullptr, nullptr);
      if (pbKeepDialog) *pbKeepDialog = TRUE;
      bRelatedDrawingDecided = true;
    } else if (!bPartNumberValid) {
      bPartNumberRefused = true;
    } else if (!bRequiredAttrsFilled) {
      // The person is told which field waits for a value.
      KDNDialogUtil::PromptRequiredAttributeNotSet(usMissingAttrName);
      bKeep = true;
    } else if (!bPassedAllChecks) {
      bKeep = true;
    } else {
      // OK continues the run as the dialog's last answer, Apply as one of
      // several.
      unsigned char bContinueProcessing = pbKeepDialog ? TRUE : FALSE;
      KDN_CHECK_HR_THROW(PerformCreate(Checked.Names, Checked.Values, &bContinueProcessing,
                                       &bOriginalContinueProcessingFailed),
                         "PerformCreate");
      if (m_bHandedOverToAuxiliaryDialog) {
        // The next auxiliary file's dialog took the transaction over and this
        // dialog has ended: the step's bookkeeping (DoDuplicateStuff) waits
        // for that dialog's OK, and the keep flag stops the caller from
        // ending this one again.
        if (pbKeepDialog) *pbKeepDialog = TRUE;
        bEnded = true;
      } else {
        bCreated = true;
      }
    }
  }
  CATCatch(CATError, pError) {
    // The values stay for another try, unless the server's session has
    // expired: the user is asked to log in again and the dialog ends.
    bSessionExpired = KDNErrorUtil::IsSessionTimeout(pError);
    PromptCaughtDialogError(pError);
    bKeep = true;
  }
  CATEndTry;
  if (bSessionExpired) {
    // What the action collected is shown before the user is asked to log
    // in again.
    ShowInfoListUnlessUpdateParamsShown();
    // A synchronisation that waited for this dialog has its transaction
    // cancelled first (the question may end the session and its dialogs).
    if (!!m_spISynchronizePartManager) {
      Cancel(nullptr, nullptr, nullptr);
      KDNLogoutCmd::LoginExpired();
    } else {
      KDNLogoutCmd::LoginExpired();
      ReqDelDestrWrapper();
    }
    if (pbKeepDialog) *pbKeepDialog = TRUE;
    KDN_RETURN_OK;
  }
  // A refused part number has been told by its check: the dialog stays for
  // the user to correct it, and nothing else of the action follows.
  if (bPartNumberRefused && !bKeep) {
    if (pbKeepDialog) *pbKeepDialog = TRUE;
    SetActionButtonsSensitivity(CATDlgEnable);
    KDN_RETURN_OK;
  }
  // The related drawing was replaced (its update run reports itself) or the
  // user declined and the dialog was cancelled: the action ends here.
  if (bRelatedDrawingDecided && !bKeep) KDN_RETURN_OK;
  // The dialog handed over to an auxiliary file's dialog: it has ended.
  if (bEnded) {
    ShowInfoListUnlessUpdateParamsShown();
    KDN_RETURN_OK;
  }
  // Apply keeps the dialog for the next item of a plain class; a new CATIA
  // document or a synchronisation's answer ends it as OK does. OK itself is
  // ended by its caller once the action has returned: ending a dialog
  // unregisters it at once, and a variant hands its new item over after
  // this action (the sync-to-BOM line's part). Apply is the confirmation
  // that passes no keep-open flag: neither button hands its notification on.
  bool bEndHere = false;
  if (bCreated && !pbKeepDialog) {
    bEndHere = !!m_spISynchronizePartManager;
    CATListValCATUnicodeString CatiaFileClasses;
    const HRESULT hrClasses = KDNPdmSessionUtil::GetAllCatiaFileClasses(&CatiaFileClasses);
    KDNErrorUtil::ForgetError(hrClasses);
    if (SUCCEEDED(hrClasses) && CatiaFileClasses.Locate(m_usInternalClassName) > 0) bEndHere = true;
  }
  // Created, refused or failed: the buttons are usable again.
  SetActionButtonsSensitivity(CATDlgEnable);
  if (pbKeepDialog) *pbKeepDialog = bKeep ? TRUE : FALSE;
  ShowInfoListUnlessUpdateParamsShown();
  // The bookkeeping of a running duplicate, once the creation is made:
  // refused input or a failure leaves it for the next try; without update
  // context there is none.
  HRESULT hrDuplicate = S_OK;
  // (A run that could not go on has had it undone already.)
  if (bCreated && !!GetPdmUpdateContextIntf() && !bOriginalContinueProcessingFailed)
    hrDuplicate = DoDuplicateStuff(TRUE);
  if (bEndHere) ReqDelDestrWrapper();
  KDN_CHECK_HR(hrDuplicate, "DoDuplicateStuff");
  KDN_RETURN_OK;
}

void KDNCreateClassAttrsDialog::ShowInfoListUnlessUpdateParamsShown() {
  KDN_DEBUG_SCOPE("KDNCreateClassAttrsDialog::ShowInfoListUnlessUpdateParamsShown");
  // The update's parameters dialog shows the list itself when it is done.
  KDNUpdateParamsDialog* pUpdateParamsDialog = nullptr;
  const HRESULT hrParams = KDNUpdateParamsDialog::GetUpdateParamsDialogPtr(&pUpdateParamsDialog);
  KDNErrorUtil::ForgetError(hrParams);
  if (SUCCEEDED(hrParams) && pUpdateParamsDialog && pUpdateParamsDialog->GetVisibility() == CATDlgShow) return;
  const HRESULT hrShow = KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty();
  if (FAILED(hrShow)) {
    KDN_TRACE("KDNCreateClassAttrsDialog::PerformAction -> KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty !");
    KDNErrorUtil::ForgetError(hrShow);
  }
}

void KDNCreateClassAttrsDialog::SetActionButtonsSensitivity(CATULong iState) {
  SetOKSensitivity(iState);
  SetAPPLYSensitivity(iState);
  SetCANCELSensitivity(iState);
  SetCLOSESensitivity(iState);
  if (m_pButtonsFrame) m_pButtonsFrame->SetSensitivity(iState);
}

CATDocument* KDNCreateClassAttrsDialog::GetDialogDrawingDocument() {
  CATIEditor_var spIEditorOnDrawing = m_spDialogDrwEditor;
  if (!spIEditorOnDrawing && m_pCatiaNodeForSync && !m_pCatiaNodeForSync->GetPsnNode())
    spIEditorOnDrawing = m_pCatiaNodeForSync->GetDrwDoc();
  if (!spIEditorOnDrawing) return nullptr;
  CATDocument* pDocument = nullptr;
  const HRESULT hr = KDNDocUtil::GetDocumentPtr(spIEditorOnDrawing, &pDocument);
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr) ? pDocument : nullptr;
}

HRESULT KDNCreateClassAttrsDialog::OverwriteRelatedDrawingIfNamed(RelatedDrawingOutcome* pOutcome) {
  KDN_DEBUG_SCOPE("KDNCreateClassAttrsDialog::OverwriteRelatedDrawingIfNamed");
  KDN_CHECK_ASSERT(pOutcome != NULL);
  *pOutcome = RELATED_DRAWING_NONE;
  CATBoolean bRelateToPart = FALSE;
  KDNIPdmObjNode_var spIPdmObjNodeOnPart, spIPdmObjNodeOnMainFile;
  CATListValCATBaseUnknown_var AuxDrwFilePdmNodes;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetRelateToPartInformation(&bRelateToPart, &spIPdmObjNodeOnPart,
                                                          &spIPdmObjNodeOnMainFile, &AuxDrwFilePdmNodes),
               "KDNGlobVarsUtil::GetRelateToPartInformation");
  if (!bRelateToPart || !m_pFormAttrListCont || !m_pFormAttrListContPart) KDN_RETURN_OK;
  // Only the drawing this dialog registers can stand for another one: the
  // document of whatever window is current is never saved over it.
  CATDocument* pDrawing = GetDialogDrawingDocument();
  if (!pDrawing) {
    KDN_TRACE("the dialog has no drawing: nothing to overwrite");
    KDN_RETURN_OK;
  }
  unsigned char bFound = FALSE;
  KDNIPdmObjNode_var spIPdmObjNodeOnAuxDrw;
  KDN_CHECK_HR(CheckAuxFileDlgAttrs(spIPdmObjNodeOnPart, AuxDrwFilePdmNodes, &bFound, &spIPdmObjNodeOnAuxDrw),
               "CheckAuxFileDlgAttrs");
  if (!bFound || !spIPdmObjNodeOnAuxDrw) KDN_RETURN_OK;
  const KDNPromptResult Answer =
      KDNPromptUtil::PromptMessage("OverwriteRelatedCatDrawing", KDN_PROMPT_STYLE_QUESTION_YES_NO, CATUnicodeString(),
                                   CATUnicodeString(), CATUnicodeString());
  if (Answer == KDN_PROMPT_RESULT_NO) {
    *pOutcome = RELATED_DRAWING_DECLINED;
    KDN_RETURN_OK;
  }
  if (Answer != KDN_PROMPT_RESULT_YES) KDN_RETURN_OK;

  // The dialog's drawing becomes the related drawing's new file.
  const KDNIPdmNode_var spIPdmNodeOnAuxDrw(spIPdmObjNodeOnAuxDrw), spIPdmNodeOnPart(spIPdmObjNodeOnPart);
  KDN_CHECK_VAR(spIPdmNodeOnAuxDrw);
  KDN_CHECK_VAR(spIPdmNodeOnPart);
  CATUnicodeString usCatiaFileName;
  KDN_CHECK_HR(KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNodeOnAuxDrw, &usCatiaFileName, TRUE),
               "KDNInfoUtil::GetCatiaFileNameFromPdm");
  KDN_CHECK_HR(KDNDocUtil::SaveCatDocInExMapAs(pDrawing, usCatiaFileName, CATUnicodeString(), CATUnicodeString(),
                                               nullptr, FALSE, nullptr, nullptr, CATUnicodeString()),
               "KDNDocUtil::SaveCatDocInExMapAs");
  KDN_CHECK_HR(g_KDNLoadManager.UpdateCatDocToPdmObjLinks(pDrawing, spIPdmNodeOnPart, spIPdmNodeOnAuxDrw),
               "g_KDNLoadManager.UpdateCatDocToPdmObjLinks");
  KDNDocUtil::SetDirty(TRUE, pDrawing);
  // The relation is made: the state goes, and the synchronisation that
  // waited for this dialog gives up the new drawing.
  KDNGlobVarsUtil::ClearRelateToPartInformation();
  KDN_CHECK_HR(KDNSyncToPdmAttrsDialog::CancelAction(nullptr), "CancelAction");
  // The update is the drawing's, whatever window the user made current.
  KDN_CHECK_HR(KDNDocUtil::SetAsCurrentWindow(pDrawing), "KDNDocUtil::SetAsCurrentWindow");
  KDN_TRACE("KDNCreateClassAttrsDialog::PerformAction -> creating UpdatePdmMgr");
  KDNIUpdatePdmMgr_var spIUpdatePdmMgr;
  KDN_CHECK_HR(KDNUserInterfaceUtil::CreateUpdatePdmMgr(&spIUpdatePdmMgr, nullptr, CATIProduct_var(), FALSE, FALSE,
                                                        KDNIPdmUpdCtx_var(), KDNIPdmUpdCtx_var()),
               "KDNUserInterfaceUtil::CreateUpdatePdmMgr");
  KDN_CHECK_VAR(spIUpdatePdmMgr);
  *pOutcome = RELATED_DRAWING_OVERWRITTEN;
  KDN_CHECK_HR(spIUpdatePdmMgr->Execute(), "spIUpdatePdmMgr->Execute");
  KDN_RETURN_OK;
}
