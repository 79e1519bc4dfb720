// The set-synchronisation-information dialog: rows of integer cells, the
// ascending check, the dialog text and its hand-over to the product.

#include "KDNSetSyncInfoDialog.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "CATApplicationFrame.h"
#include "CATDlgDocument.h"
#include "CATDlgEditor.h"
#include "CATDlgLabel.h"
#include "CATDlgPushButton.h"
#include "CATError.h"
#include "CATMsgCatalog.h"
#include "KDNBomType.h"
#include "KDNCmd.h"
#include "KDNContextProcess.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPsnNode.h"
#include "KDNMessageType.h"
#include "KDNMessageUtil.h"
#include "KDNSchemaNode.h"
#include "KDNSchemaUtil.h"
#include "KDNUserInterfaceUtil.h"

// Shows a grid of integer cells, checks that the numbers rise from cell to cell and hands them as
// XML to the selected product. A caller passes the nodes through SetSelectedNodeInformation and
// lays the grid out with one of the Build overloads; the schema gives the number of rows. OK leads
// through OnOk to Apply, which pairs the two rows, checks the values, chooses the PDM node and
// sets the XML on the product. The add-values button builds a wider successor dialog from the
// present rows instead of changing this grid. Dialogs end by delayed destruction, so the callbacks
// test IsBeingDestroyed first.
CATImplementClass(KDNSetSyncInfoDialog, Implementation, KDNDialog, CATNull);

namespace {

const CATDlgStyle s_SetSyncInfoDialogStyle = 0x2400201;

// Gives the constructor its parent window; without an application frame the parent is null.
CATDialog* SetSyncInfoApplicationWindow() {
  CATApplicationFrame* pFrame = CATApplicationFrame::GetFrame();
  return pFrame ? pFrame->GetApplicationDocument() : nullptr;
}

CATUnicodeString SetSyncInfoText(const std::string& iKey) {
  return CATMsgCatalog::BuildMessage("KDNUI", iKey.c_str(), nullptr, 0, "");
}

// The label keys of the rows the installation names; a further row's key is
// made the same way and, without a text, the row is labelled by its name.
const char* const s_SetSyncInfoRowLabelKeys[] = {"KDNUI.KDNSetSyncInfoDialog.Attribute1",
                                                 "KDNUI.KDNSetSyncInfoDialog.Attribute2"};

// The longest 32-bit value, -2147483648, needs 11 characters and the terminator, so the buffer of
// 32 cannot be cut short.
std::string SetSyncInfoDecimal(int iValue) {
  char Buffer[32];
  std::snprintf(Buffer, sizeof(Buffer), "%d", iValue);
  return Buffer;
}

// Shows an error caught by a callback (the information list in batch mode).
void SetSyncInfoShowFailure(HRESULT hr, const char* iFile, int iLine) {
  CATError* pError = CATError::CATGetLastError(hr);
  CATError::CATCleanLastError();
  KDNCmd::PromptCaughtError(pError, iFile, iLine);
  if (pError) pError->Release();
}

}  // namespace

// The new dialog has no rows, callbacks or nodes. SetSelectedNodeInformation and Build must
// follow, since Apply fails without the first product.
KDNSetSyncInfoDialog::KDNSetSyncInfoDialog()
    : KDNDialog(SetSyncInfoApplicationWindow(), "KDNSetSyncInfoDialog", s_SetSyncInfoDialogStyle, KDNIPdmUpdCtx_var()) {
}

KDNSetSyncInfoDialog::~KDNSetSyncInfoDialog() {
  // The button is a child of the dialog and has ended with it; each row lets
  // its widgets go.
  m_pAddValuesPushButton = nullptr;
  // The list holds plain pointers: RemoveAll drops the entries but does not delete the rows, so
  // they are deleted first. CATIA lists count from 1.
  for (int i = 1; i <= m_MultiValueStrAttrPtrList.Size(); i++) delete m_MultiValueStrAttrPtrList[i];
  m_MultiValueStrAttrPtrList.RemoveAll();
  m_spIProductOnPsnNode2 = NULL_var;
  m_spIPdmObjNodeOnFileObj = NULL_var;
  m_spIPdmObjNodeOnPartObj = NULL_var;
  m_spIPdmRelNodeOnPartRel = NULL_var;
  m_spIProductOnPsnNode = NULL_var;
}

// Level 0 is this dialog's own resource file and level 1 that of KDNDialog. Higher levels are
// shifted by these two, so level 2 asks CATDlgDialog for its level 0.
CATString KDNSetSyncInfoDialog::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "KDNSetSyncInfoDialog";
  if (iLevel == 1) return "KDNDialog";
  return CATDlgDialog::GetResourceFilename(iLevel - 2);
}

// Only stores the handles; nothing is checked until OK. Apply later takes one of the three PDM
// nodes, depending on whether the first product is an instance and on its BOM type. OnAddValues
// passes the same five handles on to the successor.
HRESULT KDNSetSyncInfoDialog::SetSelectedNodeInformation(const CATIProduct_var& spIProductOnPsnNode,
                                                         const KDNIPdmRelNode_var& spIPdmRelNodeOnPartRel,
                                                         const KDNIPdmObjNode_var& spIPdmObjNodeOnPartObj,
                                                         const KDNIPdmObjNode_var& spIPdmObjNodeOnFileObj,
                                                         const CATIProduct_var& spIProductOnPsnNode2) {
  m_spIProductOnPsnNode = spIProductOnPsnNode;
  m_spIPdmRelNodeOnPartRel = spIPdmRelNodeOnPartRel;
  m_spIPdmObjNodeOnPartObj = spIPdmObjNodeOnPartObj;
  m_spIPdmObjNodeOnFileObj = spIPdmObjNodeOnFileObj;
  m_spIProductOnPsnNode2 = spIProductOnPsnNode2;
  KDN_RETURN_OK;
}

HRESULT KDNSetSyncInfoDialog::Build(const CATListPtrKDNMultiValueStrAttr* pAttrValuesList) {
  KDN_DEBUG_SCOPE("KDNSetSyncInfoDialog::Build");
  // Without rows to take over, the grid starts with one cell per row.
  if (!pAttrValuesList || pAttrValuesList->Size() == 0) {
    KDN_CHECK_HR(Build(1), "Build");
    KDN_RETURN_OK;
  }
  const KDNMultiValueStrAttr* pFirstRow = (*pAttrValuesList)[1];
  KDN_CHECK_ASSERT(pFirstRow != NULL);
  // The first row decides the width for all rows: if it has 3 values, each new row gets 4 cells.
  // CopyValues then fills in the old texts, so the layout must exist before it runs.
  KDN_CHECK_HR(Build(pFirstRow->GetNumberOfValues() + 1), "Build");
  KDN_CHECK_HR(CopyValues(pAttrValuesList), "CopyValues");
  KDN_RETURN_OK;
}

HRESULT KDNSetSyncInfoDialog::Build(int iNumberOfValues) {
  KDN_DEBUG_SCOPE("KDNSetSyncInfoDialog::Build(int)");
  // The check macros return from the function they stand in. Inside the lambda they leave only the
  // lambda, so every layout failure reaches the one place below that shows it and ends the dialog.
  const HRESULT hr = [&]() -> HRESULT {
    SetTitle(SetSyncInfoText("KDNUI.KDNSetSyncInfoDialog.Title"));
    int iNumberOfRows = 1;
    unsigned char bAdditionalValuesPossible = 0;
    KDN_CHECK_HR(KDNSchemaUtil::GetSetSyncInfoDialogData(&iNumberOfRows, &bAdditionalValuesPossible),
                 "KDNSchemaUtil::GetSetSyncInfoDialogData");
    for (int i = 1; i <= iNumberOfRows; i++)
      KDN_CHECK_HR(CreateMultiValueAttributeWidgetAtIndex(i, iNumberOfValues), "CreateMultiValueAttributeWidgetAtIndex");
    if (bAdditionalValuesPossible) {
      m_pAddValuesPushButton = new CATDlgPushButton(this, "AddValuesPushButtonId");
      KDN_CHECK_ASSERT(m_pAddValuesPushButton != NULL);
      m_pAddValuesPushButton->SetGridConstraints(m_LastAttrIndex + 1, 0, 1, 1, CATGRID_4SIDES);
      m_pAddValuesPushButton->SetTitle(SetSyncInfoText("KDNUI.KDNSetSyncInfoDialog.AddValuesPushButtonTitle"));
    }
    AddCallbackId(AddAnalyseNotificationCB(this, GetDiaOKNotification(),
                                           static_cast<CATCommandMethod>(&KDNSetSyncInfoDialog::OnOk), nullptr));
    // Cancel and both ways of closing the window share one callback, which ends the dialog without
    // setting anything.
    for (CATNotification* pNotification :
         {GetDiaCANCELNotification(), GetDiaCLOSENotification(), GetWindCloseNotification()})
      AddCallbackId(AddAnalyseNotificationCB(this, pNotification,
                                             static_cast<CATCommandMethod>(&KDNSetSyncInfoDialog::OnClose), nullptr));
    // The button exists only if the schema allows additional values, so its callback depends on
    // the pointer.
    if (m_pAddValuesPushButton)
      AddCallbackId(AddAnalyseNotificationCB(
          m_pAddValuesPushButton, m_pAddValuesPushButton->GetPushBActivateNotification(),
          static_cast<CATCommandMethod>(&KDNSetSyncInfoDialog::OnAddValues), nullptr));
    SetDefaultButton(0x400);
    KDN_RETURN_OK;
  }();
  // The error has been shown and the dialog ends itself, so a caller of Build need not show the
  // failure again. Destruction is delayed, which keeps the object valid while the caller still
  // holds it.
  if (FAILED(hr)) {
    SetSyncInfoShowFailure(hr, __FILE__, __LINE__);
    RequestDelayedDestruction();
    KDN_RETURN_FAIL;
  }
  KDN_RETURN_OK;
}

// Creates one row and adds it to the list. Indexes must come in rising order from 1, because the
// other methods use the list position as the row number.
HRESULT KDNSetSyncInfoDialog::CreateMultiValueAttributeWidgetAtIndex(int iIndex, int iNumberOfValues) {
  KDN_DEBUG_SCOPE("KDNSetSyncInfoDialog::CreateMultiValueAttributeWidgetAtIndex");
  const std::string Index = SetSyncInfoDecimal(iIndex);
  KDN_CHECK_ASSERT(Index.size() > 0);
  const std::string Name = "Attribute" + Index;
  // Index 1 takes entry 0 of the key table and index 2 entry 1. Index 3 gives the name
  // "Attribute3" and the key "KDNUI.KDNSetSyncInfoDialog.Attribute3".
  const std::string LabelKey = iIndex >= 1 && iIndex <= 2 ? std::string(s_SetSyncInfoRowLabelKeys[iIndex - 1])
                                                         : std::string("KDNUI.KDNSetSyncInfoDialog.").append(Name);
  CATUnicodeString usLabel = SetSyncInfoText(LabelKey);
  if (usLabel.GetLengthInChar() == 0) usLabel = Name.c_str();
  KDNMultiValueStrAttr* pRow = new KDNMultiValueStrAttr(this, Name.c_str(), usLabel, iIndex);
  KDN_CHECK_ASSERT(pRow != NULL);
  const HRESULT hr = pRow->Build(iNumberOfValues);
  // The row is not in the list yet, so the destructor would not find it: a failed row is deleted
  // here before its error is passed on.
  if (FAILED(hr)) {
    delete pRow;
    KDN_CHECK_HR(hr, "pRow->Build");
  }
  // From here on the list owns the row and the destructor deletes it.
  m_MultiValueStrAttrPtrList.Append(pRow);
  m_LastAttrIndex = iIndex;
  KDN_RETURN_OK;
}

// Copies the texts row by row from another dialog's list, as texts and not as integers, so
// unfinished entries need not be valid numbers.
HRESULT KDNSetSyncInfoDialog::CopyValues(const CATListPtrKDNMultiValueStrAttr* pAttrValuesList) {
  KDN_DEBUG_SCOPE("KDNSetSyncInfoDialog::CopyValues");
  KDN_CHECK_ASSERT(pAttrValuesList != NULL);
  // Checked before anything is copied, because the loop uses the same index in both lists. This
  // dialog may have more rows than the source but not fewer.
  KDN_CHECK_ASSERT(pAttrValuesList->Size() <= m_MultiValueStrAttrPtrList.Size());
  for (int i = 1; i <= pAttrValuesList->Size(); i++) {
    const KDNMultiValueStrAttr* pFrom = (*pAttrValuesList)[i];
    KDN_CHECK_ASSERT(pFrom != NULL);
    CATListValCATUnicodeString Values;
    KDN_CHECK_HR(pFrom->GetValues(&Values), "GetValues");
    // A row that does not take its texts is passed over, and the remaining rows are still filled.
    KDNErrorUtil::ForgetError(m_MultiValueStrAttrPtrList[i]->SetValues(Values));
  }
  KDN_RETURN_OK;
}

// Turns the two rows into columns: pair k holds cell k of row 1 and cell k of row 2. The pairs
// point at the rows' own cells, so they are valid only as long as the rows, and writing through
// them changes what the user sees.
HRESULT KDNSetSyncInfoDialog::GetColumnsOfSizeTwo(CATListValKDNPairOfKdnDlgEdtCntrPtr* pListOfPairs) const {
  KDN_DEBUG_SCOPE("KDNSetSyncInfoDialog::GetColumnsOfSizeTwo");
  KDN_CHECK_ASSERT(pListOfPairs != NULL);
  pListOfPairs->RemoveAll();
  KDN_CHECK_ASSERT(m_MultiValueStrAttrPtrList.Size() == 2);
  CATListPtrKDNCatDlgEditorContainer First, Second;
  KDN_CHECK_HR(m_MultiValueStrAttrPtrList[1]->GetWidgetPtrList(&First), "GetWidgetPtrList");
  KDN_CHECK_HR(m_MultiValueStrAttrPtrList[2]->GetWidgetPtrList(&Second), "GetWidgetPtrList");
  KDN_CHECK_ASSERT(First.Size() == Second.Size());
  for (int k = 1; k <= First.Size(); k++) {
    pListOfPairs->Append(KDNPairOfKdnDlgEdtCntrPtr(First[k], Second[k]));
    int iValue = 0;
    // The number itself is dropped; the call only makes sure that each cell can be read as an
    // integer before the order is checked.
    KDN_CHECK_HR(First[k]->GetValueAsInt(&iValue), "GetValueAsInt");
    KDN_CHECK_HR(Second[k]->GetValueAsInt(&iValue), "GetValueAsInt");
  }
  KDN_RETURN_OK;
}

// Succeeds only if the values, read column by column and from row 1 to row 2 within a column, are
// strictly ascending. Otherwise the sorted values are written back and an information message is
// returned as an error. Apply then stops and the dialog stays open, so the user sees the new order
// before pressing OK again.
HRESULT KDNSetSyncInfoDialog::CheckAndUpdateIfNecessary(const CATListValKDNPairOfKdnDlgEdtCntrPtr& ListOfPairs) {
  KDN_DEBUG_SCOPE("KDNSetSyncInfoDialog::CheckAndUpdateIfNecessary");
  std::vector<int> Values;
  for (int p = 1; p <= ListOfPairs.Size(); p++) {
    for (const KDNCatDlgEditorContainer* pCell : {ListOfPairs[p].GetKdnDlgEdtCntr1(), ListOfPairs[p].GetKdnDlgEdtCntr2()}) {
      int iValue = 0;
      KDN_CHECK_HR(pCell->GetValueAsInt(&iValue), "GetValueAsInt");
      Values.push_back(iValue);
    }
  }
  // Example: row 1 holds 1 and 5, row 2 holds 3 and 4. Read by columns this is 1, 3, 5, 4, which
  // differs from the sorted 1, 3, 4, 5; row 1 becomes 1 and 4, row 2 becomes 3 and 5.
  std::vector<int> Sorted = Values;
  std::sort(Sorted.begin(), Sorted.end());
  bool bInOrder = Sorted == Values;
  // Equal neighbours count as out of order too. With 1, 3, 3, 5 sorting changes nothing, so OK
  // keeps being refused until the user changes one of the two 3s.
  for (size_t j = 1; bInOrder && j < Sorted.size(); j++) bInOrder = Sorted[j - 1] != Sorted[j];
  if (bInOrder) KDN_RETURN_OK;
  for (int p = 1; p <= ListOfPairs.Size(); p++) {
    // Pair p takes the sorted entries 2(p-1) and 2(p-1)+1: pair 1 gets entries 0 and 1, pair 2
    // gets 2 and 3.
    KDN_CHECK_HR(ListOfPairs[p].GetKdnDlgEdtCntr1()->SetValueAsInt(Sorted[2 * (p - 1)]), "SetValueAsInt");
    KDN_CHECK_HR(ListOfPairs[p].GetKdnDlgEdtCntr2()->SetValueAsInt(Sorted[2 * (p - 1) + 1]), "SetValueAsInt");
  }
  KDN_RETURN_ERROR(KDNMessageUtil::ValuesInAscendingOrder(KDN_MESSAGE_TYPE_INFORMATION));
}

HRESULT KDNSetSyncInfoDialog::ToXml(CATUnicodeString* pusXmlString) const {
  KDN_CHECK_ASSERT(pusXmlString != NULL);
  *pusXmlString = CATUnicodeString();
  // The text is collected in a local string and handed out only when every row has been added, so
  // a failed row leaves the caller with an empty string and not half an element.
  CATUnicodeString usXml = "<d >";
  for (int i = 1; i <= m_MultiValueStrAttrPtrList.Size(); i++) {
    CATUnicodeString usRow;
    KDN_CHECK_HR(m_MultiValueStrAttrPtrList[i]->ToXml(&usRow), "ToXml");
    usXml.Append(usRow);
  }
  usXml.Append("</d>");
  *pusXmlString = usXml;
  KDN_RETURN_OK;
}

// Checks the grid and hands the information to the product. S_FALSE: the
// user was told why nothing was set, the dialog stays open.
HRESULT KDNSetSyncInfoDialog::Apply() {
  KDN_DEBUG_SCOPE("KDNSetSyncInfoDialog::Apply");
  // Tested before GetColumnsOfSizeTwo, which asserts two rows: here the user gets a readable
  // message instead of an assertion.
  if (m_MultiValueStrAttrPtrList.Size() != 2) {
    // The schema's setSyncInfoDialog must give two rows: the values are pairs.
    KDN_CHECK_HR(KDNGlobVarsUtil::AddMessageToInfoListDialog(
                     KDNMessageUtil::SetSyncInfoNeedsTwoRowsError(m_MultiValueStrAttrPtrList.Size()), TRUE),
                 "KDNGlobVarsUtil::AddMessageToInfoListDialog");
    return S_FALSE;
  }
  CATListValKDNPairOfKdnDlgEdtCntrPtr ListOfPairs;
  KDN_CHECK_HR(GetColumnsOfSizeTwo(&ListOfPairs), "GetColumnsOfSizeTwo");
  KDN_CHECK_HR(CheckAndUpdateIfNecessary(ListOfPairs), "CheckAndUpdateIfNecessary");
  KDN_CHECK_VAR(m_spIProductOnPsnNode);
  // Any answer other than S_OK, a failure included, counts as an instance.
  const CATBoolean bIsInstance = m_spIProductOnPsnNode->IsReference() != S_OK ? TRUE : FALSE;
  KDNIPsnNode_var spIPsnNode(m_spIProductOnPsnNode);
  KDN_CHECK_VAR(spIPsnNode);
  CATBoolean bRefused = FALSE;
  KDN_CHECK_HR(RefuseIfAlreadySet(m_spIProductOnPsnNode, &bRefused), "RefuseIfAlreadySet");
  // Unlike the other S_FALSE returns of this method, this one also ends the dialog, since no other
  // values could be set while the first ones stand.
  if (bRefused) {
    RequestDelayedDestruction();
    return S_FALSE;
  }
  KDNBomType BomType = KDN_BOM_TYPE_INVALID;
  KDN_CHECK_HR(spIPsnNode->GetPdmBomInfo(&BomType, TRUE, KDN_CONTEXT_PROCESS_DEFAULT), "spIPsnNode->GetPdmBomInfo");
  KDNIPdmNode_var spIPdmNodeForSyncInfo;
  // An instance takes the relation node whatever its BOM type is. Only a reference needs a valid
  // type: the part node for BOM, the file node for non-BOM.
  if (bIsInstance)
    spIPdmNodeForSyncInfo = m_spIPdmRelNodeOnPartRel;
  else if (BomType == KDN_BOM_TYPE_BOM)
    spIPdmNodeForSyncInfo = m_spIPdmObjNodeOnPartObj;
  else if (BomType == KDN_BOM_TYPE_NONBOM)
    spIPdmNodeForSyncInfo = m_spIPdmObjNodeOnFileObj;
  else {
    KDN_TRACE("invalid value for BomType: ", static_cast<int>(BomType));
    KDN_CHECK_HR(
        KDNGlobVarsUtil::AddMessageToInfoListDialog(KDNMessageUtil::SetSyncInfoNeitherBomNorNonBomError(), TRUE),
        "KDNGlobVarsUtil::AddMessageToInfoListDialog");
    return S_FALSE;
  }
  // The schema can only be asked when there is a node. Without one the test is skipped and
  // SetCustomSyncInfo receives an empty handle.
  if (!!spIPdmNodeForSyncInfo) {
    KDNSchemaNode* pSchemaNode = nullptr;
    KDN_CHECK_HR(spIPdmNodeForSyncInfo->GetSchemaNodePtr(&pSchemaNode), "spIPdmNodeForSyncInfo->GetSchemaNodePtr");
    KDN_CHECK_ASSERT(pSchemaNode != NULL);
    if (!pSchemaNode->IsContextAction("SetSyncInfoToNode")) {
      KDN_CHECK_HR(
          KDNGlobVarsUtil::AddMessageToInfoListDialog(KDNMessageUtil::SetSyncInfoNotForThisObjectError(), TRUE),
          "KDNGlobVarsUtil::AddMessageToInfoListDialog");
      return S_FALSE;
    }
  }
  CATUnicodeString usXmlString;
  KDN_CHECK_HR(ToXml(&usXmlString), "ToXml");
  CATUnicodeString usInstanceName2;
  KDNIPsnNode_var spIPsnNode2(m_spIProductOnPsnNode2);
  // The second product is optional and counts only as an instance. In the other cases its name
  // stays empty.
  if (!!spIPsnNode2 && m_spIProductOnPsnNode2->IsReference() != S_OK) {
    const HRESULT hrName = spIPsnNode2->GetInstanceName(&usInstanceName2, NULL, NULL, NULL);
    KDN_CHECK_HR_TRACE(hrName, "spIPsnNode2->GetInstanceName");
    // A name that cannot be read does not stop the command: the error is traced and forgotten, and
    // the information is set with an empty name.
    if (FAILED(hrName)) {
      KDNErrorUtil::ForgetError(hrName);
      usInstanceName2 = CATUnicodeString();
    }
  }
  KDN_CHECK_HR(spIPsnNode->SetCustomSyncInfo(bIsInstance, BomType == KDN_BOM_TYPE_BOM ? TRUE : FALSE, usXmlString,
                                             spIPdmNodeForSyncInfo, usInstanceName2),
               "spIPsnNode->SetCustomSyncInfo");
  // Reached only after the product has taken the information; a failure above leaves the dialog
  // open with its values.
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}

// Being refused is not an error: the method returns success and reports through pbRefused. The
// message is only put in the list here; OnOk shows the list when Apply returns S_FALSE.
HRESULT KDNSetSyncInfoDialog::RefuseIfAlreadySet(const CATIProduct_var& spIProduct, CATBoolean* pbRefused) {
  KDN_DEBUG_SCOPE("KDNSetSyncInfoDialog::RefuseIfAlreadySet");
  KDN_CHECK_ASSERT(pbRefused != NULL);
  *pbRefused = FALSE;
  KDNIPsnNode_var spIPsnNode(spIProduct);
  KDN_CHECK_VAR(spIPsnNode);
  CATBoolean bAlreadySet = FALSE;
  KDN_CHECK_HR(spIPsnNode->CustomSyncInfoIsSet(&bAlreadySet), "spIPsnNode->CustomSyncInfoIsSet");
  if (!bAlreadySet) KDN_RETURN_OK;
  // The first information stays until it is removed: the user is told
  // rather than left believing the new values were taken.
  KDN_CHECK_HR(KDNGlobVarsUtil::AddMessageToInfoListDialog(KDNMessageUtil::SetSyncInfoAlreadySetError(), TRUE),
               "KDNGlobVarsUtil::AddMessageToInfoListDialog");
  *pbRefused = TRUE;
  KDN_RETURN_OK;
}

void KDNSetSyncInfoDialog::OnOk(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNSetSyncInfoDialog::OnOk");
  if (IsBeingDestroyed()) return;
  // The dialog lives on by itself: a document closed meanwhile takes its
  // products away, and nothing is set on them. The user is told, and the
  // dialog, which has nothing left to set, ends.
  for (const CATIProduct_var& spIProduct : {m_spIProductOnPsnNode, m_spIProductOnPsnNode2}) {
    // An empty handle is passed over here. The second product may be missing; a missing first
    // product is caught by Apply.
    if (!spIProduct) continue;
    const HRESULT hrOpen = KDNUserInterfaceUtil::CheckProductInOpenDocument(spIProduct);
    if (FAILED(hrOpen)) {
      SetSyncInfoShowFailure(hrOpen, __FILE__, __LINE__);
      RequestDelayedDestruction();
      return;
    }
  }
  const HRESULT hr = Apply();
  // A failure is shown and the dialog stays open for the user to correct;
  // why nothing was set is in the information list.
  if (FAILED(hr)) SetSyncInfoShowFailure(hr, __FILE__, __LINE__);
  if (hr == S_FALSE)
    KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(),
                       "KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty");
}

void KDNSetSyncInfoDialog::OnClose(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNSetSyncInfoDialog::OnClose");
  if (IsBeingDestroyed()) return;
  RequestDelayedDestruction();
}

void KDNSetSyncInfoDialog::OnAddValues(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNSetSyncInfoDialog::OnAddValues");
  if (IsBeingDestroyed()) return;
  KDNSetSyncInfoDialog* pSuccessor = new KDNSetSyncInfoDialog();
  if (pSuccessor) {
    // The successor needs the nodes before it is shown, because its OK callback works on them.
    pSuccessor->SetSelectedNodeInformation(m_spIProductOnPsnNode, m_spIPdmRelNodeOnPartRel, m_spIPdmObjNodeOnPartObj,
                                           m_spIPdmObjNodeOnFileObj, m_spIProductOnPsnNode2);
    // It gets this dialog's rows, one cell wider, and their texts. A
    // successor whose layout failed has shown why and ends itself after
    // this callback.
    const HRESULT hr = pSuccessor->Build(&m_MultiValueStrAttrPtrList);
    KDN_CHECK_HR_TRACE(hr, "pSuccessor->Build");
    KDNErrorUtil::ForgetError(hr);
    pSuccessor->SetVisibility(CATDlgShow);
  }
  // The successor has read this dialog's rows during Build, so they are no longer needed. The
  // delay lets this callback return before the object goes.
  RequestDelayedDestruction();
}
