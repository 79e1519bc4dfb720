// The attribute dialog of a new PDM item: its one build, for the create
// command, the create-relation dialog and a part synchronisation alike.
// After the forms are laid out and filled, the build wires what the person
// then uses: the main drawing link, the corresponding-part choice, the 2D
// CATProduct check box, the server-updated fields and their original values.

#include "CATDlgCombo.h"
#include "CATDlgFrame.h"
#include "CATDlgLabel.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATIProduct.h"
#include "CATMsgCatalog.h"
#include "KDNAttrsDialogValues.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNCreateClassAttrsDialog.h"
#include "KDNDebugUtil.h"
#include "KDNDialogUtil.h"
#include "KDNDocUtil.h"
#include "KDNDynDlgConstants.h"
#include "KDNErrorUtil.h"
#include "KDNFormAttrListCont.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNIPsnNode.h"
#include "KDNLoadManager.h"
#include "KDNMainPsnNodeForSync.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchemaDataSource.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaNode.h"
#include "KDNSchemaUtil.h"
#include "KDNSynchronizePartState.h"
#include "KDNUserInterfaceUtil.h"

HRESULT KDNCreateClassAttrsDialog::Build(KDNSchemaForm* pSchemaForm, unsigned char bSchemaFormRetrievedFromServer,
                                         const KDNINodeAttributes_var& spINodeAttributesOnDlgAttrValueObjFromServer,
                                         const KDNINodeAttributes_var& spINodeAttributesOnCtrlAttrValueObjFromServer,
                                         KDNSyncToPdmAttrsDialog** ppStandInAfterBuild) {
  KDN_DEBUG_SCOPE("KDNCreateClassAttrsDialog::Build");
  // Without a form the dialog shows the schema's form of its class.
  KDN_TRACE("form '", pSchemaForm ? pSchemaForm->GetName() : CATUnicodeString("(the class's own)"),
            "', from the server: ", bSchemaFormRetrievedFromServer ? "yes" : "no");
  if (ppStandInAfterBuild) *ppStandInAfterBuild = nullptr;
  // The caller shows a failure and ends the dialog.
  return BuildDialog(pSchemaForm, bSchemaFormRetrievedFromServer, spINodeAttributesOnDlgAttrValueObjFromServer,
                     spINodeAttributesOnCtrlAttrValueObjFromServer, ppStandInAfterBuild, nullptr, nullptr, NULL_var,
                     NULL_var);
}

HRESULT KDNCreateClassAttrsDialog::Build(KDNSchemaForm* pSchemaForm, unsigned char bSchemaFormRetrievedFromServer,
                                         const KDNINodeAttributes_var& spINodeAttributesOnDlgAttrValueObjFromServer,
                                         const KDNINodeAttributes_var& spINodeAttributesOnCtrlAttrValueObjFromServer,
                                         KDNSyncToPdmAttrsDialog** ppNewSyncToPdmAttrsDialogCreatedAtBuild,
                                         KDNIPdmNode_var* pspIPdmNodeOnPartForNewDialog, KDNSchemaForm* pSchemaForm2,
                                         const KDNINodeAttributes_var& spINodeAttributesOnDlgAttrValueObjFromServer2,
                                         const KDNINodeAttributes_var& spINodeAttributesOnCtrlAttrValueObjFromServer2) {
  KDN_DEBUG_SCOPE("KDNCreateClassAttrsDialog::Build (synchronisation)");
  const HRESULT hr = BuildDialog(pSchemaForm, bSchemaFormRetrievedFromServer, spINodeAttributesOnDlgAttrValueObjFromServer,
                                 spINodeAttributesOnCtrlAttrValueObjFromServer, ppNewSyncToPdmAttrsDialogCreatedAtBuild,
                                 pspIPdmNodeOnPartForNewDialog, pSchemaForm2,
                                 spINodeAttributesOnDlgAttrValueObjFromServer2,
                                 spINodeAttributesOnCtrlAttrValueObjFromServer2);
  if (SUCCEEDED(hr)) return hr;
  // A build that failed with an error tells the user and ends the dialog;
  // its end may reset the synchronisation (see the destructor).
  CATError* pError = CATError::CATGetLastError(hr);
  if (!pError) return hr;
  m_bBuildSucceeded = FALSE;
  PromptCaughtDialogError(pError);
  ReqDelDestrWrapper();
  return hr;
}

namespace {

// Attached on all four sides.
const CATULong kCaFrameAllSides = 30;

// A label of the main frame in the next free row, named with its text.
CATDlgLabel* CaFrameLabel(CATDlgFrame* pMainFrame, const CATUnicodeString& usName, int& GridRow, int GridColumn) {
  CATDlgLabel* pLabel = new CATDlgLabel(pMainFrame, usName.ConvertToChar(), 0x100000);
  pLabel->SetGridConstraints(GridRow++, GridColumn, 1, 1, kCaFrameAllSides);
  return pLabel;
}

}  // namespace

HRESULT KDNCreateClassAttrsDialog::CreateFormFrame(const CATUnicodeString& usClassName, KDNSchemaForm* pSchemaForm,
                                                   unsigned char bPartForm, KDNFormAttrListCont** ppFormAttrListCont) {
  KDN_DEBUG_SCOPE("KDNCreateClassAttrsDialog::CreateFormFrame");
  // What the frame raises goes back to the build as its failure, its error
  // unchanged: the build tells the user once.
  HRESULT hr = E_FAIL;
  CATTry {
    if (bPartForm) {
      hr = CreateClassAttributeFrame(usClassName, m_usCreatePartNumber, usFORMNAME_CREATE, ppFormAttrListCont, FALSE,
                                     m_spIPdmNodeOnPart, pSchemaForm, FALSE);
    } else {
      // Beside a part form the file's form is its "Register" form; below
      // it, a spacer row parts the two.
      const bool bBesidePartForm = m_pFormAttrListContPart != nullptr;
      const CATUnicodeString& usFormName =
          bBesidePartForm || m_CreationType == REGISTER_CATIA_FILE ? usFORMNAME_REGISTER : usFORMNAME_CREATE;
      hr = CreateClassAttributeFrame(usClassName, m_usCreatePartNumber, usFormName, ppFormAttrListCont,
                                     bBesidePartForm && !m_bFormsSideBySide ? TRUE : FALSE, NULL_var, pSchemaForm,
                                     bBesidePartForm && !!m_spIPdmNodeOnPart ? TRUE : FALSE);
    }
  }
  CATCatch(CATError, pError) { hr = CATError::GetReturn(2, pError, nullptr, __FILE__, __LINE__); }
  CATEndTry;
  return hr;
}

HRESULT KDNCreateClassAttrsDialog::CreateClassAttributeFrame(
    const CATUnicodeString& usInternalClassName, const CATUnicodeString& usCreatePartnumber,
    const CATUnicodeString& usCreateFormName, KDNFormAttrListCont** ppFormAttrListCont, unsigned char bAddSpacerRow,
    const KDNIPdmNode_var& spIPdmNodeForForm, KDNSchemaForm* pSchemaFormForOverride, unsigned char bPartNodeIsSet) {
  KDN_DEBUG_SCOPE("KDNCreateClassAttrsDialog::CreateClassAttributeFrame");
  KDN_CHECK_ASSERT(usInternalClassName != "");
  KDN_CHECK_ASSERT(ppFormAttrListCont != NULL);
  KDN_CHECK_ASSERT_THROW(m_pMainFrame != NULL);

  if (bAddSpacerRow) CaFrameLabel(m_pMainFrame, "empty", m_iNextGridRow, m_GridColumn)->SetVisibility(CATDlgHide);

  // The heading: the class under its display name, else its internal name;
  // for a relation between two tree nodes also the object it leads to.
  CATUnicodeString usDisplayClassName;
  KDN_CHECK_HR_THROW(KDNSchemaUtil::GetNlsClassName(usInternalClassName, &usDisplayClassName),
                     "KDNSchemaUtil::GetNlsClassName");
  if (usDisplayClassName == "") usDisplayClassName = usInternalClassName;
  CATUnicodeString usHeading;
  if (m_CreationType == CREATE_RELATION && !!m_spIRepNodeOnRightObject) {
    CATUnicodeString Parameters[2] = {usDisplayClassName, CATUnicodeString()};
    KDN_CHECK_HR_THROW(m_spIRepNodeOnRightObject->GetNodeDescriptionString(&Parameters[1]),
                       "m_spIRepNodeOnRightObject->GetNodeDescriptionString");
    usHeading = CATMsgCatalog::BuildMessage("KDNCreateClassAttrsDialog", "KDNCreateClassAttrsDialog.CreateRelationLabel",
                                            Parameters, 2, "");
  } else {
    usHeading = CATMsgCatalog::BuildMessage("KDNCreateClassAttrsDialog", "KDNCreateClassAttrsDialog.CreateLabel",
                                            &usDisplayClassName, 1, "");
  }
  CaFrameLabel(m_pMainFrame, usHeading, m_iNextGridRow, m_GridColumn)->SetVisibility(CATDlgShow);
  if (usCreatePartnumber != "") CaFrameLabel(m_pMainFrame, usCreatePartnumber, m_iNextGridRow, m_GridColumn);
  CaFrameLabel(m_pMainFrame, "empty", m_iNextGridRow, m_GridColumn)->SetVisibility(CATDlgHide);

  // A new item is always of a class the schema knows, whatever form the
  // server sent for it.
  unsigned char bIsDefined = FALSE;
  KDNSchemaNode* pSchemaNode = nullptr;
  KDN_CHECK_HR_THROW(KDNSchemaUtil::PdmClassIsDefined(usInternalClassName, &bIsDefined, &pSchemaNode),
                     "KDNSchemaUtil::PdmClassIsDefined");
  KDN_CHECK_ASSERT_THROW(bIsDefined);
  KDN_CHECK_ASSERT_THROW(pSchemaNode != NULL);
  KDNSchemaForm* pLocalSchemaForm = pSchemaFormForOverride;
  if (!pLocalSchemaForm)
    KDN_CHECK_HR_THROW(pSchemaNode->GetFormPtr(usCreateFormName, &pLocalSchemaForm), "pSchemaNode->GetFormPtr");
  KDN_CHECK_ASSERT_THROW(pLocalSchemaForm != NULL);

  KDNFormAttrListCont* pFormAttrListCont = new KDNFormAttrListCont(
      m_pMainFrame, pLocalSchemaForm, spIPdmNodeForForm, pSchemaNode, FALSE, FALSE, KDN_CONTEXT_PROCESS_DEFAULT);
  *ppFormAttrListCont = pFormAttrListCont;
  pFormAttrListCont->Build(GetPdmUpdateContextIntf(), CATListValCATUnicodeString(), FALSE,
                           m_spIInfoNodeOnTemplateFileInfo, IsForDrawingOrAuxFile(), bPartNodeIsSet);
  pFormAttrListCont->SetGridConstraints(m_iNextGridRow++, m_GridColumn, 1, 1, kCaFrameAllSides);

  if (!m_spISynchronizePartManager) KDN_RETURN_OK;
  // During a synchronisation the empty special fields (part number, file
  // name, the drawing's derived fields, the mapped CATIA properties) come
  // from the document of the node still without an answer; autoname only
  // while no PDM part is set. Best effort: the person fills in the rest.
  KDNCatiaNodeForSync* pCatiaNodeForSync = nullptr;
  const HRESULT hrNode =
      m_spISynchronizePartManager->GetCurrentCatiaNodeForSyncPtrWithoutDialogInfo(&pCatiaNodeForSync, FALSE, FALSE);
  if (FAILED(hrNode) || !pCatiaNodeForSync) {
    KDNErrorUtil::ForgetError(hrNode);
    KDN_RETURN_OK;
  }
  CATDocument* pDocument = nullptr;
  const HRESULT hrDocument = GetCatDocPtrFromCatiaNodeForSync(pCatiaNodeForSync, &pDocument);
  if (FAILED(hrDocument) || !pDocument) {
    KDNErrorUtil::ForgetError(hrDocument);
    KDN_RETURN_OK;
  }
  KDN_CHECK_HR_TRACE_FORGET(
      SetSpecialAttributeValuesForCreate(pDocument, pFormAttrListCont, usKDNATTRINFO_CORRESPONDINGPART,
                                         pLocalSchemaForm, GetPdmUpdateContextIntf(),
                                         !m_spIPdmNodeOnPart ? TRUE : FALSE),
      "SetSpecialAttributeValuesForCreate");
  KDN_RETURN_OK;
}

HRESULT KDNCreateClassAttrsDialog::BuildDialog(
    KDNSchemaForm* pSchemaForm, unsigned char bSchemaFormRetrievedFromServer,
    const KDNINodeAttributes_var& spINodeAttributesOnDlgAttrValueObjFromServer,
    const KDNINodeAttributes_var& spINodeAttributesOnCtrlAttrValueObjFromServer,
    KDNSyncToPdmAttrsDialog** ppNewSyncToPdmAttrsDialogCreatedAtBuild, KDNIPdmNode_var* pspIPdmNodeOnPartForNewDialog,
    KDNSchemaForm* pSchemaForm2,
    const KDNINodeAttributes_var& spINodeAttributesOnDlgAttrValueObjFromServer2,
    const KDNINodeAttributes_var& spINodeAttributesOnCtrlAttrValueObjFromServer2) {
  KDN_DEBUG_SCOPE("KDNCreateClassAttrsDialog::BuildDialog");
  if (ppNewSyncToPdmAttrsDialogCreatedAtBuild) *ppNewSyncToPdmAttrsDialogCreatedAtBuild = nullptr;
  if (pSchemaForm2 && m_usInternalClassName2 == "") m_usInternalClassName2 = pSchemaForm2->GetContext();
  const KDNIPdmUpdCtx_var spIPdmUpdCtx = GetPdmUpdateContextIntf();
  if (!!spIPdmUpdCtx) spIPdmUpdCtx->PrintUpdInfoAttrs(usUPDINFO_DLG_PREFIX, "KDNCreateClassAttrsDialog::Build");
  m_pSchemaFormFromServer = pSchemaForm;
  m_spINodeAttributesOnDlgAttrValueObjFromServer = spINodeAttributesOnDlgAttrValueObjFromServer;
  m_spINodeAttributesOnCtrlAttrValueObjFromServer = spINodeAttributesOnCtrlAttrValueObjFromServer;
  m_pSchemaFormFromServer2 = pSchemaForm2;
  m_spINodeAttributesOnDlgAttrValueObjFromServer2 = spINodeAttributesOnDlgAttrValueObjFromServer2;
  m_spINodeAttributesOnCtrlAttrValueObjFromServer2 = spINodeAttributesOnCtrlAttrValueObjFromServer2;
  // The server's handles are the build's: a build that ends as it should
  // keeps none of them.
  const auto ReleaseServerHandles = [this]() {
    m_spINodeAttributesOnDlgAttrValueObjFromServer = NULL_var;
    m_spINodeAttributesOnCtrlAttrValueObjFromServer = NULL_var;
    m_spINodeAttributesOnDlgAttrValueObjFromServer2 = NULL_var;
    m_spINodeAttributesOnCtrlAttrValueObjFromServer2 = NULL_var;
  };
  // The keys of the parts a server's form offers, by their position in its
  // corresponding-part combo.
  if (bSchemaFormRetrievedFromServer && pSchemaForm)
    KDN_CHECK_HR_TRACE_FORGET(GetPartsInSessionFromServer(pSchemaForm), "no parts in session from server");

  // The node still without an answer: its reference product (or, for a
  // drawing, the drawing) takes the accepted values, and the reference's
  // part number, else the state's, is shown below the headings.
  KDNCatiaNodeForSync* pCatiaNodeWithoutDialogInfo = nullptr;
  if (!!m_spISynchronizePartManager) {
    const HRESULT hrNode = m_spISynchronizePartManager->GetCurrentCatiaNodeForSyncPtrWithoutDialogInfo(
        &pCatiaNodeWithoutDialogInfo, FALSE, FALSE);
    if (FAILED(hrNode)) {
      KDNErrorUtil::ForgetError(hrNode);
      pCatiaNodeWithoutDialogInfo = nullptr;
    }
    if (pCatiaNodeWithoutDialogInfo) {
      const CATIProduct_var spIProductOnNode = pCatiaNodeWithoutDialogInfo->GetPsnNode();
      if (!spIProductOnNode) {
        m_spDialogDrwEditor = pCatiaNodeWithoutDialogInfo->GetDrwDoc();
      } else {
        CATIProduct_var spIProductOnReference;
        const HRESULT hrReference =
            KDNPsnTreeUtil::GetReferencePsnNode(spIProductOnNode, &spIProductOnReference, FALSE, FALSE, FALSE);
        KDNErrorUtil::ForgetError(hrReference);
        if (SUCCEEDED(hrReference) && !!spIProductOnReference) {
          m_spDialogProduct = spIProductOnReference;
          m_usCreatePartNumber = spIProductOnReference->GetPartNumber();
        }
      }
    }
    if (m_usCreatePartNumber == "") {
      KDNSynchronizePartState* pState = nullptr;
      KDN_CHECK_HR(m_spISynchronizePartManager->GetCurrentSynchronizePartStatePtr(&pState, TRUE,
                                                                                 "KDNCreateClassAttrsDialog::Build"),
                   "m_spISynchronizePartManager->GetCurrentSynchronizePartStatePtr");
      if (pState) m_usCreatePartNumber = pState->GetPartNumber();
    }
  }

  const bool bRegister = m_CreationType == REGISTER_CATIA_FILE;
  KDNSchemaForm* pSchemaFormToUse = nullptr;
  KDN_CHECK_HR_TRACE_FORGET(GetSchemaFormToUse(pSchemaForm, bSchemaFormRetrievedFromServer, &pSchemaFormToUse),
                            "GetSchemaFormToUse");
  // A class the server asks for is created with its own form, unless the
  // server sent the form.
  if (pSchemaFormToUse && !bRegister && !bSchemaFormRetrievedFromServer &&
      pSchemaFormToUse->GetContext() != m_usInternalClassName)
    pSchemaFormToUse = nullptr;
  // Beside a part form the file's own form is its "Register" form, whatever
  // the dialog is made for.
  const bool bTwoForms = m_usInternalClassName2 != "";
  if (!pSchemaFormToUse)
    KDN_CHECK_HR(KDNSchemaUtil::GetFormPtr(m_usInternalClassName,
                                           bRegister || bTwoForms ? usFORMNAME_REGISTER : usFORMNAME_CREATE,
                                           &pSchemaFormToUse),
                 "KDNSchemaUtil::GetFormPtr");
  KDN_CHECK_ASSERT(pSchemaFormToUse != NULL);
  // The corresponding-part choices of the form, for the server's actions
  // on them.
  KDNSchemaDataSource* pCorrespondingPartDataSource = nullptr;
  const HRESULT hrDataSource =
      KDNSchemaUtil::GetCorrespondingPartDataSourcePtr(pSchemaFormToUse, &pCorrespondingPartDataSource);
  KDNErrorUtil::ForgetError(hrDataSource);
  if (SUCCEEDED(hrDataSource) && pCorrespondingPartDataSource && !!spIPdmUpdCtx)
    spIPdmUpdCtx->SetCorrespondingPartDataSourcePtr(pCorrespondingPartDataSource);
  KDNSchemaForm* pPartSchemaForm = nullptr;
  if (m_usInternalClassName2 != "") {
    pPartSchemaForm = pSchemaForm2;
    if (!pPartSchemaForm)
      KDN_CHECK_HR(KDNSchemaUtil::GetFormPtr(m_usInternalClassName2, usFORMNAME_CREATE, &pPartSchemaForm),
                   "KDNSchemaUtil::GetFormPtr");
  }
  m_bFormsSideBySide = pPartSchemaForm && KDNSchemaUtil::ShowCreateDialogsMultiColum();
  KDN_CHECK_HR(KDNAttrsDialog::Build(pSchemaFormToUse, pPartSchemaForm), "KDNAttrsDialog::Build");
  KDN_CHECK_ASSERT(m_pFormAttrListCont != NULL);
  // The part form shows the corresponding part in PDM.
  if (!!m_spIPdmNodeOnPart && m_pFormAttrListContPart)
    KDN_CHECK_HR_TRACE_FORGET(FillDialogWithPdmNodeValues(KDNINodeAttributes_var(m_spIPdmNodeOnPart),
                                                          m_pFormAttrListContPart, FALSE, CATUnicodeString()),
                              "FillDialogWithPdmNodeValues");
  // A duplicated product's source objects, beside a part form.
  KDN_CHECK_HR(FillFormsFromDuplicateOrigin(DUPLICATE_ORIGIN_BESIDE_PART_FORM), "FillFormsFromDuplicateOrigin");
  // Values the user entered earlier for this CATIA file. Beside a part
  // form they may name a part the user chose by a query: the caller then
  // opens a dialog for that part instead.
  {
    CATBoolean bNewPartDialog = FALSE;
    KDNIPdmNode_var spIPdmNodeOnQueriedPart;
    const HRESULT hrSaved = SetSavedDialogAttributeValues(
        spIPdmUpdCtx, bTwoForms ? &bNewPartDialog : nullptr, bTwoForms ? &spIPdmNodeOnQueriedPart : nullptr);
    if (FAILED(hrSaved)) {
      KDNErrorUtil::ForgetError(hrSaved);
      if (!bTwoForms) {
        KDN_TRACE("SetSavedDialogAttributeValues not succesful !");
      } else if (pspIPdmNodeOnPartForNewDialog && bNewPartDialog && !!spIPdmNodeOnQueriedPart) {
        KDN_TRACE("a part was chosen by a query for this file: a dialog for that part follows");
        *pspIPdmNodeOnPartForNewDialog = spIPdmNodeOnQueriedPart;
        KDN_RETURN_FAIL;
      }
    }
  }

  // The values of the server's dialog answer.
  FillFormsFromServerValues(TRUE);
  // A duplicated product's source CAD file, in a single form.
  KDN_CHECK_HR(FillFormsFromDuplicateOrigin(DUPLICATE_ORIGIN_SINGLE_FORM), "FillFormsFromDuplicateOrigin");

  // The product the run works on is highlighted in CATIA's tree.
  if (!!m_spISynchronizePartManager) {
    KDNMainPsnNodeForSync* pCurrentMainPsnNodeForSync = nullptr;
    const HRESULT hrNodes = m_spISynchronizePartManager->GetCurrentCatiaNodeForSyncPtrs(
        &pCurrentMainPsnNodeForSync, nullptr, nullptr, nullptr, nullptr, TRUE);
    KDN_CHECK_HR_TRACE_FORGET(hrNodes, "m_spISynchronizePartManager->GetCurrentCatiaNodeForSyncPtrs");
    const KDNIPsnNode_var spIPsnNodeOnMain(SUCCEEDED(hrNodes) && pCurrentMainPsnNodeForSync
                                               ? pCurrentMainPsnNodeForSync->GetPsnNode()
                                               : CATIProduct_var());
    if (!!spIPsnNodeOnMain) KDN_CHECK_HR_TRACE_FORGET(spIPsnNodeOnMain->Highlight(TRUE), "spIPsnNode->Highlight");
  }
  // A hidden spacer row below the forms.
  CaFrameLabel(m_pMainFrame, "empty", m_iNextGridRow, m_GridColumn)->SetVisibility(CATDlgHide);
  // A drawing's main geometry file: the one real choice taken.
  KDN_CHECK_HR_TRACE_FORGET(InitMainDrawingLinkWidget(m_pFormAttrListCont), "InitMainDrawingLinkWidget");
  KDN_CHECK_HR(AddClipboardButton(pSchemaFormToUse), "AddClipboardButton");
  // A relation's instance name: a free one to start with.
  if (m_CreationType == CREATE_RELATION) KDN_CHECK_HR_TRACE_FORGET(SetInstanceNameIfPossible(), "SetInstanceNameIfPossible");
  // The server's defaults and the part in the title.
  KDNSynchronizePartState* pState = nullptr;
  if (!!m_spISynchronizePartManager)
    KDN_CHECK_HR(m_spISynchronizePartManager->GetCurrentSynchronizePartStatePtr(&pState, TRUE,
                                                                               "KDNCreateClassAttrsDialog::Build"),
                 "m_spISynchronizePartManager->GetCurrentSynchronizePartStatePtr");
  if (pState && !bRegister) {
    CATUnicodeString usPartNumber = pState->GetPartNumber();
    SetTitle(CATMsgCatalog::BuildMessage("KDNCreateClassAttrsDialog", "KDNCreateClassAttrsDialog.PartNumberTitle",
                                         &usPartNumber, 1, ""));
    CATUnicodeString usClassNeedingCreateDialog;
    CATListValCATUnicodeString DefaultNames, DefaultValues;
    KDN_CHECK_HR(pState->GetDialogToUserInfo(nullptr, &usClassNeedingCreateDialog, &DefaultNames, &DefaultValues),
                 "pState->GetDialogToUserInfo");
    KDN_CHECK_ASSERT(usClassNeedingCreateDialog == m_usInternalClassName);
    if (DefaultNames.Size() > 0)
      KDN_CHECK_HR(m_pFormAttrListCont->SetDialogAttributeValues(DefaultNames, DefaultValues, ""),
                   "m_pFormAttrListCont->SetDialogAttributeValues");
  } else {
    SetTitle(CATMsgCatalog::BuildMessage("KDNCreateClassAttrsDialog", "KDNCreateClassAttrsDialog.DefaultTitle",
                                         nullptr, 0, ""));
  }
  // The corresponding part, at the first build of the node's dialog: the
  // server's action, else the schema's rule for the node's file type.
  if (m_bInitialCorrespondingPartSelection) {
    const CATUnicodeString usAction =
        !!m_spINodeAttributesOnCtrlAttrValueObjFromServer
            ? KDNUserInterfaceUtil::GetServerMethodCtrlAttrValue(m_spINodeAttributesOnCtrlAttrValueObjFromServer,
                                                                usSRVCTRL_ACTION)
            : CATUnicodeString();
    if (usAction != "") {
      const CATUnicodeString usActionData = KDNUserInterfaceUtil::GetServerMethodCtrlAttrValue(
          m_spINodeAttributesOnCtrlAttrValueObjFromServer, usSRVCTRL_ACTION_DATA);
      unsigned char bChanged = FALSE;
      KDN_CHECK_HR_TRACE_FORGET(KDNUserInterfaceUtil::SetCorrespondingPart(usAction, usActionData, this, spIPdmUpdCtx,
                                                                           &bChanged, FALSE),
                                "KDNUserInterfaceUtil::SetCorrespondingPart");
    } else {
      KDN_CHECK_HR_TRACE_FORGET(SelectConfiguredCorrespondingPart("KDNCreateClassAttrsDialog::Build"),
                                "SelectConfiguredCorrespondingPart");
    }
    m_bInitialCorrespondingPartSelection = false;
  }
  // The corresponding-part combo: its selection callback, and for the first
  // dialog of a node the choice its entry shows, which may already replace
  // this dialog: the replacement stands for the node then.
  KDN_CHECK_HR(AddCorrespondingPartCallbackIfDefined(), "AddCorrespondingPartCallbackIfDefined");
  if (IsBeingDestroyed()) {
    KDNSyncToPdmAttrsDialog* pReplacement = m_pNewSyncToPdmAttrsDialog ? m_pNewSyncToPdmAttrsDialog
                                                                       : m_pCreateNewPartDialog;
    KDN_TRACE("replaced at the build by the corresponding-part choice");
    if (ppNewSyncToPdmAttrsDialogCreatedAtBuild) *ppNewSyncToPdmAttrsDialogCreatedAtBuild = pReplacement;
    ReleaseServerHandles();
    KDN_RETURN_OK;
  }
  // A drawing related to a part: its links to a part and a file go until
  // the answer to this dialog links it again.
  CATBoolean bRelateToPart = FALSE;
  KDN_CHECK_HR_TRACE_FORGET(KDNGlobVarsUtil::GetRelateToPartInformation(&bRelateToPart),
                            "KDNGlobVarsUtil::GetRelateToPartInformation");
  if (bRelateToPart) {
    if (CATDocument* pDrawing = GetDialogDrawingDocument())
      KDN_CHECK_HR_TRACE_FORGET(g_KDNLoadManager.UpdateCatDocToPdmObjLinks(pDrawing, NULL_var, NULL_var),
                                "g_KDNLoadManager.UpdateCatDocToPdmObjLinks");
  }
  // The server's control values: on the dialog, and on the node it is for.
  if (!!spINodeAttributesOnCtrlAttrValueObjFromServer) {
    KDN_CHECK_HR_TRACE_FORGET(SetCtrlAttrValuesFromServer(spINodeAttributesOnCtrlAttrValueObjFromServer),
                              "SetCtrlAttrValuesFromServer");
    KDNCatiaNodeForSync* pCatiaNodeForSync = m_pCatiaNodeForSync ? m_pCatiaNodeForSync : pCatiaNodeWithoutDialogInfo;
    if (pCatiaNodeForSync)
      KDN_CHECK_HR_TRACE_FORGET(KDNUserInterfaceUtil::SetCtrlAttrsFromDynamicDialog(
                                    spINodeAttributesOnCtrlAttrValueObjFromServer, pCatiaNodeForSync),
                                "KDNUserInterfaceUtil::SetCtrlAttrsFromDynamicDialog");
  }
  // The "2DProduct" check box of a root product that may be one.
  KDN_CHECK_HR_TRACE_FORGET(Add2DProductCallbackIfDefined(), "Add2DProductCallbackIfDefined");
  // What the person changes from here on counts as a change; the server
  // hears of the fields it watches.
  KDN_CHECK_HR(WatchFormsFromNowOn(), "WatchFormsFromNowOn");
  ReleaseServerHandles();
  KDN_RETURN_OK;
}
