// The product-node list dialog: the products of a structure to duplicate,
// their choices, and the entries handed to the attributes windows.

#include "KDNPsnNodeListDialog.h"

#include <vector>

#include "CATApplicationFrame.h"
#include "CATDlgCheckButton.h"
#include "CATDlgContainer.h"
#include "CATDlgDocument.h"
#include "CATDlgEditor.h"
#include "CATDlgFrame.h"
#include "CATDlgLabel.h"
#include "CATDlgUtility.h"
#include "CATIProduct.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATMsgCatalog.h"
#include "CATIEditor.h"
#include "KDNAttrsDialogValues.h"
#include "KDNCommUtil.h"
#include "KDNDocUtil.h"
#include "KDNExpDlgRelExpandInfo.h"
#include "KDNExpandUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPsnFrmWindow.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNPdmRelClass.h"
#include "KDNSchemaRelation.h"
#include "KDNBomType.h"
#include "KDNDebugUtil.h"
#include "KDNDupStrucCadFileInfo.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableEmptier.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHashtableSize.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNode.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"
#include "KDNPsnNodeAttrsDialog.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUserInterfaceUtil.h"

CATImplementClass(KDNPsnNodeListDialog, Implementation, KDNDialog, CATNull);

namespace {
const CATDlgStyle s_PsnNodeListDialogStyle = 0x2600200;
const CATDlgStyle s_InnerFrameStyle = 0x80001;
const CATDlgStyle s_ReadOnlyEditorStyle = 0x4000000;
// Drawing column when the part column is shown too. With both, parts stand in column 4 and
// drawings in column 6, each with a spacer label in the column before it (3 and 5). With only one
// of them, that one takes column 4.
const int s_iIncludeColumnWithBoth = 6;
const int s_iFirstIncludeColumn = 4;

// Without an application frame the parent is null, and the dialog is constructed with that null
// parent.
CATDialog* PsnNodeListApplicationWindow() {
  CATApplicationFrame* pFrame = CATApplicationFrame::GetFrame();
  return pFrame ? pFrame->GetApplicationDocument() : nullptr;
}

CATUnicodeString PsnNodeListText(const char* pcKey) {
  return CATMsgCatalog::BuildMessage("KDNUI", pcKey, nullptr, 0, "");
}

// The label of a product: its reference's part number as the traces name it.
HRESULT PsnNodeListLabel(const CATBaseUnknown_var& spNode, CATIProduct_var* pspIProductOnReference,
                         CATUnicodeString* pusLabel) {
  CATIProduct_var spIProduct(spNode);
  KDN_CHECK_VAR(spIProduct);
  KDN_CHECK_HR(KDNPsnTreeUtil::GetReferencePsnNode(spIProduct, pspIProductOnReference, TRUE, FALSE, FALSE),
               "KDNPsnTreeUtil::GetReferencePsnNode");
  *pusLabel = KDNTraceUtil::GetNodeString(*pspIProductOnReference);
  KDN_RETURN_OK;
}
}  // namespace

// ==== KDNListDialogCheckBoxSetting ====

KDNListDialogCheckBoxSetting::KDNListDialogCheckBoxSetting(
    const KDNIPsnNode_var& spIPsnNode, const CATUnicodeString& usString,
    const KDNINodeAttributes_var& spINodeAttributesOnCtrlAttrValueObj, CATDlgCheckButton* pPsnNodeDlgCheckButton,
    CATDlgCheckButton* pIncludePrtDlgCheckButton, CATDlgCheckButton* pIncludeDrwDlgCheckButton)
    : m_spIPsnNode(spIPsnNode),
      m_usString(usString),
      m_spINodeAttributesOnCtrlAttrValueObj(spINodeAttributesOnCtrlAttrValueObj),
      m_pPsnNodeDlgCheckButton(pPsnNodeDlgCheckButton),
      m_pIncludePrtDlgCheckButton(pIncludePrtDlgCheckButton),
      m_pIncludeDrwDlgCheckButton(pIncludeDrwDlgCheckButton) {}

// Clears only this object's pointers and deletes no button. Settings are handed to the list as
// temporaries, so a delete here would destroy buttons that are still on screen.
KDNListDialogCheckBoxSetting::~KDNListDialogCheckBoxSetting() {
  m_spIPsnNode = NULL_var;
  m_pPsnNodeDlgCheckButton = nullptr;
  m_pIncludePrtDlgCheckButton = nullptr;
  m_pIncludeDrwDlgCheckButton = nullptr;
}

// An output the caller passes as null is skipped. The two include buttons can come back null,
// because AddLine creates them only when their column is shown.
void KDNListDialogCheckBoxSetting::GetCheckButtons(CATDlgCheckButton** ppPsnNodeDlgCheckButton,
                                                   CATDlgCheckButton** ppIncludePrtDlgCheckButton,
                                                   CATDlgCheckButton** ppIncludeDrwDlgCheckButton) const {
  if (ppPsnNodeDlgCheckButton) *ppPsnNodeDlgCheckButton = m_pPsnNodeDlgCheckButton;
  if (ppIncludePrtDlgCheckButton) *ppIncludePrtDlgCheckButton = m_pIncludePrtDlgCheckButton;
  if (ppIncludeDrwDlgCheckButton) *ppIncludeDrwDlgCheckButton = m_pIncludeDrwDlgCheckButton;
}

// Reports the raw button states. An include button that is disabled still gives its kept state, so
// a caller must look at pbIsChecked before it uses the other two. A line without an include button
// answers FALSE for it, and both include outputs may be null.
HRESULT KDNListDialogCheckBoxSetting::IsChecked(unsigned char* pbIsChecked, unsigned char* pbIncludePrt,
                                                unsigned char* pbIncludeDrw) const {
  KDN_CHECK_ASSERT(pbIsChecked != NULL);
  KDN_CHECK_ASSERT(m_pPsnNodeDlgCheckButton != NULL);
  *pbIsChecked = m_pPsnNodeDlgCheckButton->GetState() == CATDlgCheck ? TRUE : FALSE;
  if (pbIncludePrt)
    *pbIncludePrt = m_pIncludePrtDlgCheckButton && m_pIncludePrtDlgCheckButton->GetState() == CATDlgCheck;
  if (pbIncludeDrw)
    *pbIncludeDrw = m_pIncludeDrwDlgCheckButton && m_pIncludeDrwDlgCheckButton->GetState() == CATDlgCheck;
  KDN_RETURN_OK;
}

// A missing control object or a value that cannot be read matches nothing, so the answer is false
// whatever pcValue is. The three callers build their defaults on that: the part and the drawing
// are allowed unless the server says exactly "false", and duplication is forced only when it says
// exactly "true". A missing value is a normal case, so its error is cleaned away.
bool KDNListDialogCheckBoxSetting::CtrlValueIs(const char* pcAttribute, const char* pcValue) const {
  if (!m_spINodeAttributesOnCtrlAttrValueObj) return false;
  CATUnicodeString usValue;
  if (FAILED(m_spINodeAttributesOnCtrlAttrValueObj->GetStringAttributeValue(pcAttribute, &usValue, 0, TRUE))) {
    CATError::CATCleanLastError();
    return false;
  }
  return usValue == pcValue;
}

bool KDNListDialogCheckBoxSetting::DuplicatePartAllowed() const { return !CtrlValueIs("DuplicatePartAllowed", "false"); }
bool KDNListDialogCheckBoxSetting::DuplicateDrawingAllowed() const {
  return !CtrlValueIs("DuplicateDrawingAllowed", "false");
}
bool KDNListDialogCheckBoxSetting::ForceDuplicate() const { return CtrlValueIs("ForceDuplicate", "true"); }

// ==== KDNPsnNodeListDialog ====

KDNPsnNodeListDialog::KDNPsnNodeListDialog(const KDNIPdmUpdCtx_var& spIPdmUpdCtxOfCaller)
    : KDNDialog(PsnNodeListApplicationWindow(), "KDNPsnNodeListDialog", s_PsnNodeListDialogStyle, KDNIPdmUpdCtx_var()),
      m_spIPdmUpdCtxOfCaller(spIPdmUpdCtxOfCaller) {}

KDNPsnNodeListDialog::~KDNPsnNodeListDialog() {
  m_spIPdmUpdCtxOfCaller = NULL_var;
  m_CheckBoxSettingList.RemoveAll();
  m_LineOfButton.clear();
}

// Levels 0 and 1 name this class and its base; from 2 on the request goes to CATDlgDialog with the
// level lowered by two. Level 3, for example, asks CATDlgDialog for its level 1. A class put in
// between would need its own level here and a larger shift.
CATString KDNPsnNodeListDialog::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "KDNPsnNodeListDialog";
  if (iLevel == 1) return "KDNDialog";
  return CATDlgDialog::GetResourceFilename(iLevel - 2);
}

// Returns nothing to the caller: a failure is handled by RunShowingFailure and the dialog then
// goes away. S_FALSE has to be tested by name because FAILED does not cover it, and without the
// test a refused structure would leave an empty dialog behind.
void KDNPsnNodeListDialog::Build(const KDNIPsnNode_var& spIPsnNodeOnRootNode) {
  KDN_DEBUG_SCOPE("KDNPsnNodeListDialog::Build");
  const HRESULT hr = RunShowingFailure([&]() { return BuildLines(spIPsnNodeOnRootNode); });
  if (FAILED(hr) || hr == S_FALSE) RequestDelayedDestruction();
}

// S_FALSE: the structure was refused with a message; nothing is built.
HRESULT KDNPsnNodeListDialog::BuildLines(const KDNIPsnNode_var& spIPsnNodeOnRootNode) {
  KDN_DEBUG_SCOPE("KDNPsnNodeListDialog::BuildLines");
  KDN_CHECK_VAR(spIPsnNodeOnRootNode);
  unsigned char bOnlySelectRootNode = FALSE, bIncludeParts = FALSE, bIncludeDrawings = FALSE;
  int iHeight = 500, iWidth = 500, iMaxAttrLength = 50;
  CATUnicodeString usServerMethod;
  KDN_CHECK_HR(KDNSchemaUtil::GetDuplicateStructureDialogInfo(&bOnlySelectRootNode, &iHeight, &iWidth, &iMaxAttrLength,
                                                              &bIncludeParts, &bIncludeDrawings, &usServerMethod),
               "KDNSchemaUtil::GetDuplicateStructureDialogInfo");
  SetTitle(PsnNodeListText("KDNPsnNodeListDialog.Title"));
  SetRectDimensions(0, 0, iHeight, iWidth);

  CATDlgFrame* pMainFrame = new CATDlgFrame(this, "MainFrame", 0);
  KDN_CHECK_ASSERT(pMainFrame != NULL);
  pMainFrame->SetGridConstraints(0, 0, 1, 1, CATGRID_4SIDES);
  pMainFrame->SetTitle(PsnNodeListText("KDNPsnNodeListDialog.MainFrame.Title"));
  CATDlgContainer* pDlgContainer = new CATDlgContainer(pMainFrame, "Container", 0);
  KDN_CHECK_ASSERT(pDlgContainer != NULL);
  pDlgContainer->SetGridConstraints(0, 0, 1, 1, CATGRID_4SIDES);
  CATDlgFrame* pInnerFrame = new CATDlgFrame(pDlgContainer, "InnerFrame", s_InnerFrameStyle);

  // The root and the reference products below it.
  const KDNBomType BomType = KDNPdmSessionUtil::UseBomPartStructure() ? KDN_BOM_TYPE_BOM : KDN_BOM_TYPE_ALL;
  CATListValCATBaseUnknown_var ReferenceNodes;
  KDN_CHECK_HR(spIPsnNodeOnRootNode->GetAllReferenceChildNodes(&ReferenceNodes, BomType, NULL,
                                                               KDN_CONTEXT_PROCESS_DEFAULT, FALSE),
               "spIPsnNodeOnRootNode->GetAllReferenceChildNodes");
  ReferenceNodes.InsertAt(1, spIPsnNodeOnRootNode);

  // The labels of all products first, then the PDM objects of their files.
  CATListValCATUnicodeString PsnNodeStrings;
  for (int i = 1; i <= ReferenceNodes.Size(); i++) {
    CATIProduct_var spIProductOnReference;
    CATUnicodeString usLabel;
    KDN_CHECK_HR(PsnNodeListLabel(ReferenceNodes[i], &spIProductOnReference, &usLabel), "PsnNodeListLabel");
    PsnNodeStrings.Append(usLabel);
  }
  KDN_CHECK_ASSERT(ReferenceNodes.Size() == PsnNodeStrings.Size());

  // PdmNodes gets an entry only for a product that has a PDM object. One missing object is enough
  // to leave the method before the lines are built, so from there on PdmNodes[j] and
  // ReferenceNodes[j] belong to the same product.
  CATListValCATBaseUnknown_var PdmNodes, NotLoadedFromPdm;
  for (int i = 1; i <= ReferenceNodes.Size(); i++) {
    CATIProduct_var spIProduct(ReferenceNodes[i]);
    KDN_CHECK_VAR(spIProduct);
    KDNILinkToKdn_var spILinkToKdn(spIProduct);
    KDN_CHECK_VAR(spILinkToKdn);
    CATBoolean bExists = FALSE;
    KDNIPdmNode_var spIPdmNode;
    KDN_CHECK_HR(spILinkToKdn->CatiaFilePdmNodeExists(&bExists, &spIPdmNode, FALSE),
                 "spILinkToKdn->CatiaFilePdmNodeExists");
    // The loop goes on after a product without a PDM object, so that the message names all of them
    // at once and not just the first.
    if (!bExists || !spIPdmNode) {
      // The reference product is named (the product itself without one).
      CATIProduct_var spIProductOnReference;
      const HRESULT hrReference =
          KDNPsnTreeUtil::GetReferencePsnNode(spIProduct, &spIProductOnReference, TRUE, FALSE, FALSE);
      KDNErrorUtil::ForgetError(hrReference);
      NotLoadedFromPdm.Append(SUCCEEDED(hrReference) && !!spIProductOnReference
                                  ? CATBaseUnknown_var(spIProductOnReference)
                                  : ReferenceNodes[i]);
      continue;
    }
    // The root's PDM node is marked before the nodes go to the server method further down. If the
    // mark cannot be set, the failure is traced and forgotten, and the list is built all the same.
    if (i == 1) {
      const HRESULT hr = spIPdmNode->SetStringAttributeValue("KdnIsRootNode", "true");
      if (FAILED(hr)) {
        KDN_CHECK_HR_TRACE(hr, "spIPdmNode->SetStringAttributeValue");
        KDNErrorUtil::ForgetError(hr);
      }
    }
    PdmNodes.Append(spIPdmNode);
  }
  if (NotLoadedFromPdm.Size() > 0) {
    CATError* pMessage = KDNMessageUtil::ActionNotPossibleDocumentsNotLoadedFromPdm(NotLoadedFromPdm);
    const HRESULT hr = KDNPromptUtil::PromptKdnMessage(pMessage);
    // The message object is released here once the prompt is done with it. A failed prompt does
    // not change the outcome: the structure is still refused.
    if (pMessage) pMessage->Release();
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "KDNPromptUtil::PromptKdnMessage");
      KDNErrorUtil::ForgetError(hr);
    }
    return S_FALSE;
  }

  int iLongest = 0;
  KDN_CHECK_HR(KDNStringUtil::GetMaximunStringLength(PsnNodeStrings, &iLongest), "KDNStringUtil::GetMaximunStringLength");
  // The shorter of the longest label and the configured maximum. With a maximum of 50, a longest
  // label of 32 characters gives a width of 32, and one of 70 gives 50.
  const int iVisibleTextWidth = iLongest < iMaxAttrLength ? iLongest : iMaxAttrLength;

  // A column index of 0 means that the column is not shown. AddLine tests the same value (>= 1) to
  // decide whether to create the button.
  const int iPrtColumn = bIncludeParts ? s_iFirstIncludeColumn : 0;
  const int iDrwColumn = bIncludeDrawings ? (bIncludeParts ? s_iIncludeColumnWithBoth : s_iFirstIncludeColumn) : 0;
  // Titles, when there are any, take grid row 1 and push the lines down by one: product 1 then
  // stands in row 2, otherwise in row 1.
  int iRowOffset = 0;
  if (iPrtColumn > 0 || iDrwColumn > 0) {
    iRowOffset = 1;
    if (iPrtColumn > 0) {
      CATDlgLabel* pSpacer = new CATDlgLabel(pInnerFrame, "EmptyLabel1", 0);
      pSpacer->SetGridConstraints(1, iPrtColumn - 1, 1, 1, CATGRID_4SIDES);
      pSpacer->SetTitle("     ");
      CATDlgLabel* pTitle = new CATDlgLabel(pInnerFrame, "PrtColumnTitleLabel", 0);
      pTitle->SetGridConstraints(1, iPrtColumn, 1, 1, CATGRID_4SIDES);
      pTitle->SetTitle(PsnNodeListText("KDNPsnNodeListDialog.MainFrame.Container.InnerFrame.PrtColumnTitleLabel"));
    }
    if (iDrwColumn > 0) {
      CATDlgLabel* pSpacer = new CATDlgLabel(pInnerFrame, "EmptyLabel2", 0);
      pSpacer->SetGridConstraints(1, iDrwColumn - 1, 1, 1, CATGRID_4SIDES);
      pSpacer->SetTitle("     ");
      CATDlgLabel* pTitle = new CATDlgLabel(pInnerFrame, "DrwColumnTitleLabel", 0);
      pTitle->SetGridConstraints(1, iDrwColumn, 1, 1, CATGRID_4SIDES);
      pTitle->SetTitle(PsnNodeListText("KDNPsnNodeListDialog.MainFrame.Container.InnerFrame.DrwColumnTitleLabel"));
    }
  }

  // The server's control values, by the PDM key of each product's object.
  CATHashTabKDNHashTableCatBaseUnknownValue CtrlValues(KDNHashTableCatBaseUnknownValue::Hash,
                                                      KDNHashTableCatBaseUnknownValue::Compare,
                                                      KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE));
  const bool bUseServerMethod = usServerMethod != "";
  if (bUseServerMethod) {
    const HRESULT hr = KDNUserInterfaceUtil::GetDuplStrucDlgInfoFromServer(usServerMethod, PdmNodes, &CtrlValues);
    // The dialog does not depend on the server's answer. After a failure the lines are still
    // built, and a product without an entry in the table gets a null control object, which means
    // part and drawing allowed and nothing forced.
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "KDNUserInterfaceUtil::GetDuplStrucDlgInfoFromServer");
      KDNErrorUtil::ForgetError(hr);
    }
  }
  // Turned off at the second product when bOnlySelectRootNode is set, and not turned on again in
  // the loop. The other products then start unchecked, unless the server forces them.
  unsigned char bInitialCheckState = TRUE;
  HRESULT hr = S_OK;
  for (int j = 1; j <= ReferenceNodes.Size() && SUCCEEDED(hr); j++) {
    KDNIPsnNode_var spIPsnNode(ReferenceNodes[j]);
    KDN_CHECK_VAR(spIPsnNode);
    if (bOnlySelectRootNode && j > 1) bInitialCheckState = FALSE;
    KDNINodeAttributes_var spINodeAttributesOnCtrlAttrValueObj;
    if (bUseServerMethod) {
      KDNIPdmNode_var spIPdmNode(PdmNodes[j]);
      KDN_CHECK_VAR(spIPdmNode);
      KDNHashTableValue* pFound = NULL;
      // The key must be the one the table was filled by, the PDM key of the product's file object.
      // A product that is not found is no error: the last error is cleaned and the line gets its
      // defaults.
      if (SUCCEEDED(KDNHashTableUtil::Find(spIPdmNode->GetPdmKey(), &CtrlValues, &pFound, 0)) && pFound) {
        if (KDNHashTableCatBaseUnknownValue* pValue = dynamic_cast<KDNHashTableCatBaseUnknownValue*>(pFound))
          spINodeAttributesOnCtrlAttrValueObj = pValue->GetValue();
      } else {
        CATError::CATCleanLastError();
      }
    }
    hr = AddLine(pInnerFrame, iVisibleTextWidth, j + iRowOffset, spIPsnNode, PsnNodeStrings[j], iDrwColumn, iPrtColumn,
                 bInitialCheckState, spINodeAttributesOnCtrlAttrValueObj);
  }
  // Emptied before the result of AddLine is checked, so a line that failed does not skip the
  // clean-up. The lines keep their control values, because the smart pointer in each setting holds
  // its own reference.
  KDNHashTableUtil::RemoveAll(&CtrlValues, TRUE);
  KDN_CHECK_HR(hr, "AddLine");

  AddCallbackId(AddAnalyseNotificationCB(this, GetDiaOKNotification(),
                                         static_cast<CATCommandMethod>(&KDNPsnNodeListDialog::OnOkNotification),
                                         nullptr));
  // Cancel and closing the window share one handler, so both ways out end the dialog in the same
  // manner.
  for (CATNotification* pNotification : {GetDiaCANCELNotification(), GetWindCloseNotification()})
    AddCallbackId(AddAnalyseNotificationCB(
        this, pNotification, static_cast<CATCommandMethod>(&KDNPsnNodeListDialog::OnCancelNotification), nullptr));
  KDN_RETURN_OK;
}

// Puts one product in one grid row: its check button in column 0, its label in a read-only editor
// in column 1, then the include buttons whose column index is at least 1. The order at the end
// matters: the setting is stored, the button is mapped to it and the callback is added before the
// state is set, so that a notification sent by SetState already finds its line.
HRESULT KDNPsnNodeListDialog::AddLine(CATDialog* pParentFrame, int VisibleTextWidth, int RowIndex,
                                      const KDNIPsnNode_var& spIPsnNode, const CATUnicodeString& usLine,
                                      int DupStrDlgIncludeDrwColumnIndex, int DupStrDlgIncludePrtColumnIndex,
                                      unsigned char bInitialCheckState,
                                      const KDNINodeAttributes_var& spINodeAttributesOnCtrlAttrValueObj) {
  KDN_DEBUG_SCOPE("KDNPsnNodeListDialog::AddLine");
  KDN_CHECK_ASSERT(pParentFrame != NULL);
  KDN_CHECK_VAR(spIPsnNode);
  CATDlgCheckButton* pPsnNodeDlgCheckButton = new CATDlgCheckButton(pParentFrame, "", 0);
  KDN_CHECK_ASSERT(pPsnNodeDlgCheckButton != NULL);
  pPsnNodeDlgCheckButton->SetGridConstraints(RowIndex, 0, 1, 1, CATGRID_4SIDES);
  CATDlgEditor* pDlgEditor = new CATDlgEditor(pParentFrame, "SingleLineEditor", s_ReadOnlyEditorStyle);
  KDN_CHECK_ASSERT(pDlgEditor != NULL);
  pDlgEditor->SetGridConstraints(RowIndex, 1, 1, 1, CATGRID_4SIDES);
  pDlgEditor->SetVisibleTextWidth(VisibleTextWidth);
  KDNUserInterfaceUtil::SetDlgEditorText(usLine, pDlgEditor, 0);
  CATDlgCheckButton* pIncludePrtDlgCheckButton = nullptr;
  CATDlgCheckButton* pIncludeDrwDlgCheckButton = nullptr;
  if (DupStrDlgIncludePrtColumnIndex >= 1) {
    pIncludePrtDlgCheckButton = new CATDlgCheckButton(pParentFrame, "IncludePrt", 0);
    KDN_CHECK_ASSERT(pIncludePrtDlgCheckButton != NULL);
    pIncludePrtDlgCheckButton->SetGridConstraints(RowIndex, DupStrDlgIncludePrtColumnIndex, 1, 1, CATGRID_4SIDES);
    pIncludePrtDlgCheckButton->SetTitle("");
    // Include buttons start unchecked and disabled. It is the modify handler that enables them,
    // once the product is checked and the server's control values allow it.
    pIncludePrtDlgCheckButton->SetState(CATDlgUncheck, 1);
    pIncludePrtDlgCheckButton->SetSensitivity(CATDlgDisable);
  }
  if (DupStrDlgIncludeDrwColumnIndex >= 1) {
    pIncludeDrwDlgCheckButton = new CATDlgCheckButton(pParentFrame, "IncludeDrw", 0);
    KDN_CHECK_ASSERT(pIncludeDrwDlgCheckButton != NULL);
    pIncludeDrwDlgCheckButton->SetGridConstraints(RowIndex, DupStrDlgIncludeDrwColumnIndex, 1, 1, CATGRID_4SIDES);
    pIncludeDrwDlgCheckButton->SetTitle("");
    pIncludeDrwDlgCheckButton->SetState(CATDlgUncheck, 1);
    pIncludeDrwDlgCheckButton->SetSensitivity(CATDlgDisable);
  }
  m_CheckBoxSettingList.Append(KDNListDialogCheckBoxSetting(spIPsnNode, usLine, spINodeAttributesOnCtrlAttrValueObj,
                                                            pPsnNodeDlgCheckButton, pIncludePrtDlgCheckButton,
                                                            pIncludeDrwDlgCheckButton));
  // Keeps the 1-based position and not the address of the setting, since appending further lines
  // may move the list's elements. Positions hold because lines are only appended until the
  // destructor empties the list.
  m_LineOfButton[pPsnNodeDlgCheckButton] = m_CheckBoxSettingList.Size();
  AddCallbackId(AddAnalyseNotificationCB(
      pPsnNodeDlgCheckButton, pPsnNodeDlgCheckButton->GetChkBModifyNotification(),
      static_cast<CATCommandMethod>(&KDNPsnNodeListDialog::OnPsnNodeDlgChkBModifyNotification), nullptr));
  pPsnNodeDlgCheckButton->SetState(bInitialCheckState ? CATDlgCheck : CATDlgUncheck, 1);
  if (m_CheckBoxSettingList[m_CheckBoxSettingList.Size()].ForceDuplicate()) {
    pPsnNodeDlgCheckButton->SetState(CATDlgCheck, 1);
    pPsnNodeDlgCheckButton->SetSensitivity(CATDlgDisable);
  }
  KDN_RETURN_OK;
}

void KDNPsnNodeListDialog::OnPsnNodeDlgChkBModifyNotification(CATCommand* iSender, CATNotification*,
                                                              CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNPsnNodeListDialog::OnPsnNodeDlgChkBModifyNotification");
  // A sender that is no check button casts to null, which is not a key of the map, so the
  // notification is ignored.
  const auto Found = m_LineOfButton.find(dynamic_cast<CATDlgCheckButton*>(iSender));
  if (Found == m_LineOfButton.end()) return;
  const KDNListDialogCheckBoxSetting& Line = m_CheckBoxSettingList[Found->second];
  CATDlgCheckButton *pNode = nullptr, *pPrt = nullptr, *pDrw = nullptr;
  Line.GetCheckButtons(&pNode, &pPrt, &pDrw);
  const bool bChecked = pNode && pNode->GetState() == CATDlgCheck;
  // Unchecking keeps the include states, so checking again brings them back.
  if (pPrt) pPrt->SetSensitivity(bChecked && Line.DuplicatePartAllowed() ? CATDlgEnable : CATDlgDisable);
  // A drawing button that the server does not allow stays disabled also while its product is
  // checked. As it began unchecked, the user cannot turn it on, and OK then reads it as not
  // included.
  if (pDrw) pDrw->SetSensitivity(bChecked && Line.DuplicateDrawingAllowed() ? CATDlgEnable : CATDlgDisable);
}

void KDNPsnNodeListDialog::OnOkNotification(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNPsnNodeListDialog::OnOkNotification");
  // Destruction is only requested and comes later, so a second notification can still arrive in
  // between. Without this test it would open a second set of windows.
  if (IsBeingDestroyed() || m_CheckBoxSettingList.Size() == 0) return;
  // The result is not used: whether the attributes window opened or a failure came up, the list
  // closes and the user starts again from the action.
  RunShowingFailure([&]() { return OpenAttributesWindows(); });
  RequestDelayedDestruction();
}

// Works in three passes: plan the entries from the checked lines, transfer the planned drawings
// together, then open each drawing and build the final list in planned order. Trouble in fetching,
// transferring or opening drawings costs only drawings, which are reported in the info list; other
// failures end the method before a window shows.
HRESULT KDNPsnNodeListDialog::OpenAttributesWindows() {
  KDN_DEBUG_SCOPE("KDNPsnNodeListDialog::OpenAttributesWindows");
  KDNICommunicationServices_var spICommunicationServices;
  KDN_CHECK_HR(KDNCommUtil::GetCommComponent(&spICommunicationServices), "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(spICommunicationServices);
  // The entries of the checked lines, each product followed by the drawings
  // it brings that no earlier line brought (by PDM key).
  struct PsnNodeListEntry {
    KDNDupStrucCadFileInfo Entry;
    // Null for a product. The passes after the planning tell a drawing from a product by this
    // field alone.
    KDNIPdmObjNode_var spIPdmObjNodeOnDrw;
  };
  // If product A brings drawings D1 and D2, and product B brings D2 and D3, the plan reads A, D1,
  // D2, B, D3. The attributes windows later appear in this order.
  std::vector<PsnNodeListEntry> Planned;
  bool bTellUser = false;
  // The PDM keys of the drawings taken, for the time of OK.
  CATHashTabKDNHashTableStringValue DrawingKeys(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
                                                KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM));
  const KDNHashTableEmptier DrawingKeysEmptier(DrawingKeys);
  CATListValCATBaseUnknown_var DrawingsToDownload;
  for (int iLine = 1; iLine <= m_CheckBoxSettingList.Size(); iLine++) {
    const KDNListDialogCheckBoxSetting& Line = m_CheckBoxSettingList[iLine];
    unsigned char bChecked = FALSE, bIncludePrt = FALSE, bIncludeDrw = FALSE;
    KDN_CHECK_HR(Line.IsChecked(&bChecked, &bIncludePrt, &bIncludeDrw), "Line.IsChecked");
    if (!bChecked) continue;
    CATIProduct_var spIProduct(Line.GetPsnNode());
    KDN_CHECK_VAR(spIProduct);
    KDNDupStrucCadFileInfo Entry(bIncludePrt ? TRUE : FALSE, bIncludeDrw ? TRUE : FALSE);
    Entry.SetPsnNode(spIProduct);
    KDN_TRACE("entry ", Entry.ToString());
    // The product is planned before its drawings are looked up, so a failed lookup below leaves it
    // in the duplication.
    Planned.push_back({Entry, KDNIPdmObjNode_var()});
    if (!bIncludeDrw) continue;
    CATListValCATBaseUnknown_var Drawings;
    HRESULT hr = GetDrawingPdmNodeList(spIProduct, &Drawings);
    if (FAILED(hr)) {
      // The product goes on without the drawings it was to bring; the user
      // is told.
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("error retrieving the related drawings of '", Line.GetString(), "'");
      KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(
                             KDNMessageUtil::DuplicateDrawingsNotFound(Line.GetString()), TRUE),
                         "KDNGlobVarsUtil::AddMessageToInfoListDialog");
      bTellUser = true;
      continue;
    }
    for (int i = 1; i <= Drawings.Size(); i++) {
      KDNIPdmObjNode_var spIPdmObjNodeOnDrw(Drawings[i]);
      KDN_CHECK_VAR(spIPdmObjNodeOnDrw);
      const CATUnicodeString usKey = KDNIPdmNode_var(spIPdmObjNodeOnDrw)->GetPdmKey();
      KDNHashTableValue* pTaken = nullptr;
      if (SUCCEEDED(KDNHashTableUtil::Find(usKey, &DrawingKeys, &pTaken, 0)) && pTaken) continue;
      CATError::CATCleanLastError();
      KDNHashTableStringValue* pKey = new KDNHashTableStringValue(usKey, usKey);
      const HRESULT hrInsert = KDNHashTableUtil::Insert(pKey, &DrawingKeys, FALSE, TRUE);
      // The key object is freed here only when the insert failed. After a successful insert it is
      // left to the table, and a delete would leave the table with a dangling pointer.
      if (FAILED(hrInsert)) delete pKey;
      KDN_CHECK_HR(hrInsert, "KDNHashTableUtil::Insert");
      // A drawing takes over the part choice of the line that brought it first. If A includes its
      // part and B does not, a drawing they share carries A's choice.
      KDNDupStrucCadFileInfo DrawingEntry(bIncludePrt ? TRUE : FALSE, TRUE);
      Planned.push_back({DrawingEntry, spIPdmObjNodeOnDrw});
      DrawingsToDownload.Append(Drawings[i]);
    }
  }
  KDN_CHECK_HR_TRACE(KDNHashTableUtil::RemoveAll(&DrawingKeys, TRUE), "KDNHashTableUtil::RemoveAll");
  CATError::CATCleanLastError();
  // With no line checked there is nothing to edit: no attributes window opens, and OK merely
  // closes the list.
  if (Planned.empty()) KDN_RETURN_OK;

  // The drawings of all lines come in one transfer, each once.
  bool bDrawingsDownloaded = DrawingsToDownload.Size() == 0;
  if (!bDrawingsDownloaded) {
    CATListValCATUnicodeString AdditionalKeys, AdditionalInfos, AdditionalPaths;
    const HRESULT hr = spICommunicationServices->DownloadWithClientFileTransceiver(
        &DrawingsToDownload, NULL, NULL, AdditionalKeys, AdditionalInfos, AdditionalPaths, NULL);
    // The transfer counts as a whole. One failure leaves every planned drawing out, while the
    // products go on without them.
    if (FAILED(hr)) {
      // None of the drawings is taken: which they are is told to the user,
      // beside the files the transfer names as not downloaded.
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("could not download the related drawings");
      CATListValCATUnicodeString NotTaken;
      for (int i = 1; i <= DrawingsToDownload.Size(); i++) {
        CATUnicodeString usFileName;
        const HRESULT hrName =
            KDNInfoUtil::GetCatiaFileNameFromPdm(KDNIPdmNode_var(DrawingsToDownload[i]), &usFileName, TRUE);
        // A drawing whose file name cannot be had is still reported, under the text the traces use
        // for its node.
        if (FAILED(hrName)) {
          KDNErrorUtil::ForgetError(hrName);
          usFileName = KDNTraceUtil::GetNodeString(DrawingsToDownload[i]);
        }
        NotTaken.Append(usFileName);
      }
      KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(
                             KDNMessageUtil::DuplicateDrawingsNotDownloaded(NotTaken), TRUE),
                         "KDNGlobVarsUtil::AddMessageToInfoListDialog");
      bTellUser = true;
    } else {
      bDrawingsDownloaded = true;
    }
  }
  // Cannot end up empty: drawings are planned only behind their product, and products are taken
  // over unconditionally. SetPsnNodeData relies on that, as it rejects an empty list.
  CATListValKDNDupStrucCadFileInfo Entries;
  for (PsnNodeListEntry& Next : Planned) {
    if (!Next.spIPdmObjNodeOnDrw) {
      Entries.Append(Next.Entry);
      continue;
    }
    if (!bDrawingsDownloaded) continue;
    CATIEditor_var spIEditorOnDrwDoc;
    KDNIPsnFrmWindow_var spIPsnFrmWindow;
    // Each drawing opens in a window of its own in front of the structure. PdmUpdate of the
    // attributes dialog therefore brings the structure's window back before its run.
    HRESULT hr = KDNDocUtil::OpenDocumentInNewWindow(Next.spIPdmObjNodeOnDrw, &spIEditorOnDrwDoc, NULL, &spIPsnFrmWindow);
    if (FAILED(hr) || !spIEditorOnDrwDoc) {
      // A drawing without its window could never have its values entered:
      // it stays out of the duplication, and the user is told.
      KDNErrorUtil::ForgetError(hr);
      CATUnicodeString usFileName;
      hr = KDNInfoUtil::GetCatiaFileNameFromPdm(KDNIPdmNode_var(Next.spIPdmObjNodeOnDrw), &usFileName, TRUE);
      if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("the drawing '", usFileName, "' could not be opened");
      KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(KDNMessageUtil::FileCanNotBeOpenedError(usFileName),
                                                                      FALSE),
                         "KDNGlobVarsUtil::AddMessageToInfoListDialog");
      bTellUser = true;
      continue;
    }
    // Unlike a drawing that does not open, a failure here ends the whole action. The attributes
    // window later asks the same load manager for the PDM node behind this drawing's editor, and
    // gives up when it gets none.
    KDN_CHECK_HR(g_KDNLoadManager.AddCatiaFilePdmItem(KDNIPdmNode_var(Next.spIPdmObjNodeOnDrw), NULL,
                                                      CATUnicodeString(), KDNIPdmNode_var(), NULL),
                 "g_KDNLoadManager.AddCatiaFilePdmItem");
    // The entry receives a drawing document but no product. The attributes windows and PdmUpdate
    // take an entry without a product for a drawing.
    Next.Entry.SetDrwDoc(spIEditorOnDrwDoc);
    KDN_TRACE("entry ", Next.Entry.ToString());
    Entries.Append(Next.Entry);
  }
  if (bTellUser)
    KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(),
                       "KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty");

  KDNIPsnNode_var spIPsnNodeOnRoot = m_CheckBoxSettingList[1].GetPsnNode();
  KDN_CHECK_VAR(spIPsnNodeOnRoot);
  KDNPsnNodeAttrsDialog* pPsnNodeAttrsDialog = new KDNPsnNodeAttrsDialog(m_spIPdmUpdCtxOfCaller);
  KDN_CHECK_ASSERT(pPsnNodeAttrsDialog != NULL);
  // The chain starts at entry 1 with no part numbers yet. Each accepted window appends its number
  // and opens the next one with the index raised by one; the last one starts the update run.
  HRESULT hr = pPsnNodeAttrsDialog->SetPsnNodeData(Entries, 1, CATListValCATUnicodeString(), spIPsnNodeOnRoot);
  const char* pcFailedCall = "pPsnNodeAttrsDialog->SetPsnNodeData";
  if (SUCCEEDED(hr)) {
    hr = pPsnNodeAttrsDialog->Build();
    pcFailedCall = "pPsnNodeAttrsDialog->Build";
  }
  if (FAILED(hr)) {
    // A window that could not be made ready never shows.
    if (!pPsnNodeAttrsDialog->IsBeingDestroyed()) pPsnNodeAttrsDialog->RequestDelayedDestruction();
    KDN_CHECK_HR(hr, pcFailedCall);
  }
  pPsnNodeAttrsDialog->SetVisibility(CATDlgShow);
  KDN_RETURN_OK;
}

// Goes from the product's file object over the document-to-drawing relation of the PDM schema to
// the related objects. A failure midway can leave part of the list filled, so the list counts only
// when the call succeeds; the caller drops it otherwise.
HRESULT KDNPsnNodeListDialog::GetDrawingPdmNodeList(const CATIProduct_var& spIProduct,
                                                    CATListValCATBaseUnknown_var* pDrawingPdmNodeList) {
  KDN_DEBUG_SCOPE("KDNPsnNodeListDialog::GetDrawingPdmNodeList");
  KDN_CHECK_VAR(spIProduct);
  KDN_CHECK_ASSERT(pDrawingPdmNodeList != NULL);
  pDrawingPdmNodeList->RemoveAll();
  KDNILinkToKdn_var spILinkToKdn(spIProduct);
  KDN_CHECK_VAR(spILinkToKdn);
  CATBoolean bExists = FALSE;
  KDNIPdmNode_var spIPdmNode;
  KDN_CHECK_HR(spILinkToKdn->CatiaFilePdmNodeExists(&bExists, &spIPdmNode, FALSE),
               "spILinkToKdn->CatiaFilePdmNodeExists");
  // A product without a PDM object is a failure here and not an empty result, so the user hears
  // that its drawings were not found.
  if (!bExists || !spIPdmNode) KDN_RETURN_FAIL;
  CATUnicodeString usRelationClass;
  KDN_CHECK_HR(KDNPdmSessionUtil::GetPdmRelationType(KDN_PDM_REL_CLASS_DOC_TO_DRW, &usRelationClass),
               "KDNPdmSessionUtil::GetPdmRelationType");
  KDNSchemaRelation* pRelation = NULL;
  KDN_CHECK_HR(KDNSchemaUtil::GetSchemaRelationPtr(usRelationClass, &pRelation, CATUnicodeString()),
               "KDNSchemaUtil::GetSchemaRelationPtr");
  KDN_CHECK_ASSERT(pRelation != NULL);
  const KDNExpDlgRelExpandInfo ExpandInfo(pRelation, FALSE, FALSE, FALSE, FALSE, FALSE, 0, FALSE);
  KDNIPdmObjNode_var spIPdmObjNodeOn3DGeoDoc(spIPdmNode);
  KDN_CHECK_VAR(spIPdmObjNodeOn3DGeoDoc);
  CATListValCATBaseUnknown_var RelatedObjects;
  KDN_CHECK_HR(KDNExpandUtil::ExpandRelationOnNode(spIPdmObjNodeOn3DGeoDoc, ExpandInfo, NULL, &RelatedObjects, TRUE),
               "KDNExpandUtil::ExpandRelationOnNode");
  for (int i = 1; i <= RelatedObjects.Size(); i++) {
    KDNIPdmNode_var spIPdmNodeOnDrw(RelatedObjects[i]);
    KDN_CHECK_VAR(spIPdmNodeOnDrw);
    unsigned char bLatest = FALSE;
    KDN_CHECK_HR(KDNInfoUtil::PdmObjectIsLatestVersion(spIPdmNodeOnDrw, &bLatest), "KDNInfoUtil::PdmObjectIsLatestVersion");
    // Of several related versions, only those reported as the latest are kept; older ones are
    // passed over without a message. The list may therefore be empty although the call succeeds.
    if (bLatest) pDrawingPdmNodeList->Append(RelatedObjects[i]);
  }
  KDN_RETURN_OK;
}

// Changes nothing on the products or in the PDM system: the choices are written to the trace and
// the dialog goes away. A line whose state cannot be read is skipped and its error cleaned, so it
// cannot stop the closing.
void KDNPsnNodeListDialog::OnCancelNotification(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNPsnNodeListDialog::OnCancelNotification");
  if (IsBeingDestroyed()) return;
  for (int iLine = 1; iLine <= m_CheckBoxSettingList.Size(); iLine++) {
    const KDNListDialogCheckBoxSetting& Line = m_CheckBoxSettingList[iLine];
    unsigned char bChecked = FALSE;
    if (SUCCEEDED(Line.IsChecked(&bChecked, nullptr, nullptr)))
      KDN_TRACE("'", Line.GetString(), "': ", bChecked ? "checked" : "not checked");
    else
      CATError::CATCleanLastError();
  }
  RequestDelayedDestruction();
}
