// The set-synchronisation-information dialog: rows of integer cells, the
// ascending check, the dialog text and its hand-over to the product.

#include "KDNSetSyncInfoDialog.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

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

CATImplementClass(KDNSetSyncInfoDialog, Implementation, KDNDialog, CATNull);

namespace {

const CATDlgStyle s_SetSyncInfoDialogStyle = 0x2400201;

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

// One value cell: the hidden separator label and the editor after it.
struct KDNSetSyncInfoCell {
  CATDlgLabel* pLabel = nullptr;
  CATDlgEditor* pEditor = nullptr;

  // Only a whole number in its plain decimal form: "12" and "-7", not "012",
  // "+5", "3x" or " 1"; an empty cell has its own message.
  HRESULT GetValueAsInt(int* piValue) const {
    KDN_DEBUG_SCOPE("KDNSetSyncInfoCell::GetValueAsInt");
    KDN_CHECK_ASSERT(piValue != NULL);
    KDN_CHECK_ASSERT(pEditor != NULL);
    const CATUnicodeString usText = pEditor->GetText();
    if (usText.GetLengthInChar() == 0)
      KDN_RETURN_ERROR(KDNMessageUtil::EmptyValueNotAllowed(KDN_MESSAGE_TYPE_INFORMATION));
    const std::string Text = usText.ConvertToStdString();
    char* pEnd = nullptr;
    const long lValue = std::strtol(Text.c_str(), &pEnd, 10);
    const bool bInRange = lValue >= -2147483647L - 1 && lValue <= 2147483647L;
    if (!bInRange || !pEnd || *pEnd != '\0' || SetSyncInfoDecimal(static_cast<int>(lValue)) != Text) {
      KDN_TRACE("the value '", usText, "' is not in a valid integer format");
      KDN_RETURN_ERROR(KDNMessageUtil::ValueNotValidUseInteger(usText, KDN_MESSAGE_TYPE_INFORMATION));
    }
    *piValue = static_cast<int>(lValue);
    KDN_RETURN_OK;
  }
};

// One attribute row: its name label and its cells, all in one grid row.
class KDNSetSyncInfoRow {
 public:
  KDNSetSyncInfoRow(CATDialog* pParent, const CATUnicodeString& usName, const CATUnicodeString& usLabel, int iIndex)
      : m_pParent(pParent), m_usName(usName), m_usLabel(usLabel), m_iIndex(iIndex) {}
  // The widgets are children of the dialog and end with it.
  ~KDNSetSyncInfoRow() {
    m_pNameLabel = nullptr;
    m_Cells.clear();
  }
  KDNSetSyncInfoRow(const KDNSetSyncInfoRow&) = delete;
  KDNSetSyncInfoRow& operator=(const KDNSetSyncInfoRow&) = delete;

  HRESULT Build(int iNumberOfValues) {
    KDN_DEBUG_SCOPE("KDNSetSyncInfoRow::Build");
    KDN_CHECK_ASSERT(iNumberOfValues >= 0);
    m_pNameLabel = new CATDlgLabel(m_pParent, "TextLine1LabelId", 0);
    KDN_CHECK_ASSERT(m_pNameLabel != NULL);
    m_pNameLabel->SetGridConstraints(m_iIndex, 0, 1, 1, CATGRID_4SIDES);
    m_pNameLabel->SetTitle(m_usLabel);
    const std::string Name = m_usName.ConvertToStdString();
    for (int k = 1; k <= iNumberOfValues; k++) {
      KDNSetSyncInfoCell Cell;
      Cell.pLabel = new CATDlgLabel(m_pParent, (Name + "_Label_" + SetSyncInfoDecimal(k)).c_str(), 0);
      KDN_CHECK_ASSERT(Cell.pLabel != NULL);
      Cell.pLabel->SetGridConstraints(m_iIndex, 2 * k - 1, 1, 1, CATGRID_4SIDES);
      Cell.pLabel->SetTitle("---");
      Cell.pLabel->SetVisibility(CATDlgHide);
      Cell.pEditor = new CATDlgEditor(m_pParent, (Name + "_Editor_" + SetSyncInfoDecimal(k)).c_str(), 0);
      KDN_CHECK_ASSERT(Cell.pEditor != NULL);
      Cell.pEditor->SetGridConstraints(m_iIndex, 2 * k, 1, 1, CATGRID_4SIDES);
      m_Cells.push_back(Cell);
    }
    KDN_RETURN_OK;
  }
  // Texts into the first cells, as many as both sides have.
  void SetValues(const std::vector<CATUnicodeString>& Values) {
    for (size_t i = 0; i < m_Cells.size() && i < Values.size(); i++) m_Cells[i].pEditor->SetText(Values[i]);
  }
  std::vector<CATUnicodeString> GetValues() const {
    std::vector<CATUnicodeString> Values;
    for (const KDNSetSyncInfoCell& Cell : m_Cells) Values.push_back(Cell.pEditor->GetText());
    return Values;
  }
  // <a name="NAME" ><v>TEXT</v>...</a>; the cells hold checked integers.
  CATUnicodeString ToXml() const {
    CATUnicodeString usXml = "<a name=\"";
    usXml.Append(m_usName);
    usXml.Append("\" >");
    for (const KDNSetSyncInfoCell& Cell : m_Cells) {
      usXml.Append("<v>");
      usXml.Append(Cell.pEditor->GetText());
      usXml.Append("</v>");
    }
    usXml.Append("</a>");
    return usXml;
  }
  const std::vector<KDNSetSyncInfoCell>& Cells() const { return m_Cells; }

 private:
  CATDialog* m_pParent;
  CATUnicodeString m_usName, m_usLabel;
  int m_iIndex;
  CATDlgLabel* m_pNameLabel = nullptr;
  std::vector<KDNSetSyncInfoCell> m_Cells;
};

KDNSetSyncInfoDialog::KDNSetSyncInfoDialog()
    : KDNDialog(SetSyncInfoApplicationWindow(), "KDNSetSyncInfoDialog", s_SetSyncInfoDialogStyle, KDNIPdmUpdCtx_var()) {
}

KDNSetSyncInfoDialog::~KDNSetSyncInfoDialog() {
  // The button and the rows' widgets are children of the dialog and have
  // ended with it.
  m_pAddValuesPushButton = nullptr;
  for (KDNSetSyncInfoRow* pRow : m_Rows) delete pRow;
  m_Rows.clear();
  m_spIProductOnPsnNode2 = NULL_var;
  m_spIPdmObjNodeOnFileObj = NULL_var;
  m_spIPdmObjNodeOnPartObj = NULL_var;
  m_spIPdmRelNodeOnPartRel = NULL_var;
  m_spIProductOnPsnNode = NULL_var;
}

CATString KDNSetSyncInfoDialog::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "KDNSetSyncInfoDialog";
  if (iLevel == 1) return "KDNDialog";
  return CATDlgDialog::GetResourceFilename(iLevel - 2);
}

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

HRESULT KDNSetSyncInfoDialog::Build(const KDNSetSyncInfoDialog* pPredecessor) {
  KDN_DEBUG_SCOPE("KDNSetSyncInfoDialog::Build");
  int iNumberOfValues = 1;
  if (pPredecessor && !pPredecessor->m_Rows.empty())
    iNumberOfValues = static_cast<int>(pPredecessor->m_Rows.front()->Cells().size()) + 1;
  HRESULT hr = BuildWidgets(iNumberOfValues);
  if (SUCCEEDED(hr) && pPredecessor) hr = CopyValues(*pPredecessor);
  if (FAILED(hr)) {
    SetSyncInfoShowFailure(hr, __FILE__, __LINE__);
    RequestDelayedDestruction();
    KDN_RETURN_FAIL;
  }
  KDN_RETURN_OK;
}

HRESULT KDNSetSyncInfoDialog::BuildWidgets(int iNumberOfValues) {
  KDN_DEBUG_SCOPE("KDNSetSyncInfoDialog::BuildWidgets");
  SetTitle(SetSyncInfoText("KDNUI.KDNSetSyncInfoDialog.Title"));
  int iNumberOfRows = 1;
  unsigned char bAdditionalValuesPossible = 0;
  KDN_CHECK_HR(KDNSchemaUtil::GetSetSyncInfoDialogData(&iNumberOfRows, &bAdditionalValuesPossible),
               "KDNSchemaUtil::GetSetSyncInfoDialogData");
  for (int i = 1; i <= iNumberOfRows; i++) {
    const std::string Name = "Attribute" + SetSyncInfoDecimal(i);
    const std::string LabelKey = i <= 2 ? std::string(s_SetSyncInfoRowLabelKeys[i - 1])
                                        : std::string("KDNUI.KDNSetSyncInfoDialog.").append(Name);
    CATUnicodeString usLabel = SetSyncInfoText(LabelKey);
    if (usLabel.GetLengthInChar() == 0) usLabel = Name.c_str();
    KDNSetSyncInfoRow* pRow = new KDNSetSyncInfoRow(this, Name.c_str(), usLabel, i);
    m_Rows.push_back(pRow);
    KDN_CHECK_HR(pRow->Build(iNumberOfValues), "pRow->Build");
    m_LastAttrIndex = i;
  }
  if (bAdditionalValuesPossible) {
    m_pAddValuesPushButton = new CATDlgPushButton(this, "AddValuesPushButtonId");
    KDN_CHECK_ASSERT(m_pAddValuesPushButton != NULL);
    m_pAddValuesPushButton->SetGridConstraints(m_LastAttrIndex + 1, 0, 1, 1, CATGRID_4SIDES);
    m_pAddValuesPushButton->SetTitle(SetSyncInfoText("KDNUI.KDNSetSyncInfoDialog.AddValuesPushButtonTitle"));
  }
  AddCallbackId(AddAnalyseNotificationCB(this, GetDiaOKNotification(),
                                         static_cast<CATCommandMethod>(&KDNSetSyncInfoDialog::OnOk), nullptr));
  for (CATNotification* pNotification :
       {GetDiaCANCELNotification(), GetDiaCLOSENotification(), GetWindCloseNotification()})
    AddCallbackId(AddAnalyseNotificationCB(this, pNotification,
                                           static_cast<CATCommandMethod>(&KDNSetSyncInfoDialog::OnClose), nullptr));
  if (m_pAddValuesPushButton)
    AddCallbackId(AddAnalyseNotificationCB(m_pAddValuesPushButton,
                                           m_pAddValuesPushButton->GetPushBActivateNotification(),
                                           static_cast<CATCommandMethod>(&KDNSetSyncInfoDialog::OnAddValues), nullptr));
  KDN_RETURN_OK;
}

HRESULT KDNSetSyncInfoDialog::CopyValues(const KDNSetSyncInfoDialog& Predecessor) {
  KDN_DEBUG_SCOPE("KDNSetSyncInfoDialog::CopyValues");
  KDN_CHECK_ASSERT(Predecessor.m_Rows.size() <= m_Rows.size());
  for (size_t i = 0; i < Predecessor.m_Rows.size(); i++) m_Rows[i]->SetValues(Predecessor.m_Rows[i]->GetValues());
  KDN_RETURN_OK;
}

HRESULT KDNSetSyncInfoDialog::CheckAndUpdateIfNecessary() {
  KDN_DEBUG_SCOPE("KDNSetSyncInfoDialog::CheckAndUpdateIfNecessary");
  KDN_CHECK_ASSERT(m_Rows.size() == 2);
  const std::vector<KDNSetSyncInfoCell>& First = m_Rows[0]->Cells();
  const std::vector<KDNSetSyncInfoCell>& Second = m_Rows[1]->Cells();
  KDN_CHECK_ASSERT(First.size() == Second.size());
  std::vector<int> Values;
  for (size_t k = 0; k < First.size(); k++) {
    for (const KDNSetSyncInfoCell* pCell : {&First[k], &Second[k]}) {
      int iValue = 0;
      KDN_CHECK_HR(pCell->GetValueAsInt(&iValue), "GetValueAsInt");
      Values.push_back(iValue);
    }
  }
  std::vector<int> Sorted = Values;
  std::sort(Sorted.begin(), Sorted.end());
  bool bInOrder = Sorted == Values;
  for (size_t j = 1; bInOrder && j < Sorted.size(); j++) bInOrder = Sorted[j - 1] != Sorted[j];
  if (bInOrder) KDN_RETURN_OK;
  for (size_t k = 0; k < First.size(); k++) {
    First[k].pEditor->SetText(SetSyncInfoDecimal(Sorted[2 * k]).c_str());
    Second[k].pEditor->SetText(SetSyncInfoDecimal(Sorted[2 * k + 1]).c_str());
  }
  KDN_RETURN_ERROR(KDNMessageUtil::ValuesInAscendingOrder(KDN_MESSAGE_TYPE_INFORMATION));
}

HRESULT KDNSetSyncInfoDialog::ToXml(CATUnicodeString* pusXmlString) const {
  KDN_CHECK_ASSERT(pusXmlString != NULL);
  CATUnicodeString usXml = "<d >";
  for (const KDNSetSyncInfoRow* pRow : m_Rows) usXml.Append(pRow->ToXml());
  usXml.Append("</d>");
  *pusXmlString = usXml;
  KDN_RETURN_OK;
}

// Checks the grid and hands the information to the product. S_FALSE: the
// user was told why nothing was set, the dialog stays open.
HRESULT KDNSetSyncInfoDialog::Apply() {
  KDN_DEBUG_SCOPE("KDNSetSyncInfoDialog::Apply");
  if (m_Rows.size() != 2) {
    // The schema's setSyncInfoDialog must give two rows: the values are pairs.
    KDN_CHECK_HR(KDNGlobVarsUtil::AddErrorToInfoListDialog(CATUnicodeString(
                     ("The synchronisation information needs two rows of values (a lower and an upper value per "
                      "column), but this dialog has " +
                      SetSyncInfoDecimal(static_cast<int>(m_Rows.size())) + ". Nothing was set.")
                         .c_str())),
                 "KDNGlobVarsUtil::AddErrorToInfoListDialog");
    return S_FALSE;
  }
  KDN_CHECK_HR(CheckAndUpdateIfNecessary(), "CheckAndUpdateIfNecessary");
  KDN_CHECK_VAR(m_spIProductOnPsnNode);
  const CATBoolean bIsInstance = m_spIProductOnPsnNode->IsReference() != S_OK ? TRUE : FALSE;
  KDNIPsnNode_var spIPsnNode(m_spIProductOnPsnNode);
  KDN_CHECK_VAR(spIPsnNode);
  CATBoolean bRefused = FALSE;
  KDN_CHECK_HR(RefuseIfAlreadySet(m_spIProductOnPsnNode, &bRefused), "RefuseIfAlreadySet");
  if (bRefused) {
    RequestDelayedDestruction();
    return S_FALSE;
  }
  KDNBomType BomType = KDN_BOM_TYPE_INVALID;
  KDN_CHECK_HR(spIPsnNode->GetPdmBomInfo(&BomType, TRUE, KDN_CONTEXT_PROCESS_DEFAULT), "spIPsnNode->GetPdmBomInfo");
  KDNIPdmNode_var spIPdmNodeForSyncInfo;
  if (bIsInstance)
    spIPdmNodeForSyncInfo = m_spIPdmRelNodeOnPartRel;
  else if (BomType == KDN_BOM_TYPE_BOM)
    spIPdmNodeForSyncInfo = m_spIPdmObjNodeOnPartObj;
  else if (BomType == KDN_BOM_TYPE_NONBOM)
    spIPdmNodeForSyncInfo = m_spIPdmObjNodeOnFileObj;
  else {
    KDN_TRACE("invalid value for BomType: ", static_cast<int>(BomType));
    KDN_CHECK_HR(KDNGlobVarsUtil::AddErrorToInfoListDialog(
                     "The selected product is neither a BOM nor a non-BOM node. Nothing was set."),
                 "KDNGlobVarsUtil::AddErrorToInfoListDialog");
    return S_FALSE;
  }
  if (!!spIPdmNodeForSyncInfo) {
    KDNSchemaNode* pSchemaNode = nullptr;
    KDN_CHECK_HR(spIPdmNodeForSyncInfo->GetSchemaNodePtr(&pSchemaNode), "spIPdmNodeForSyncInfo->GetSchemaNodePtr");
    KDN_CHECK_ASSERT(pSchemaNode != NULL);
    if (!pSchemaNode->IsContextAction("SetSyncInfoToNode")) {
      KDN_CHECK_HR(KDNGlobVarsUtil::AddErrorToInfoListDialog(
                       "Synchronisation information cannot be set for this kind of PDM object. Nothing was set."),
                   "KDNGlobVarsUtil::AddErrorToInfoListDialog");
      return S_FALSE;
    }
  }
  CATUnicodeString usXmlString;
  KDN_CHECK_HR(ToXml(&usXmlString), "ToXml");
  CATUnicodeString usInstanceName2;
  KDNIPsnNode_var spIPsnNode2(m_spIProductOnPsnNode2);
  if (!!spIPsnNode2 && m_spIProductOnPsnNode2->IsReference() != S_OK) {
    const HRESULT hrName = spIPsnNode2->GetInstanceName(&usInstanceName2, NULL, NULL, NULL);
    KDN_CHECK_HR_TRACE(hrName, "spIPsnNode2->GetInstanceName");
    if (FAILED(hrName)) {
      KDNErrorUtil::ForgetError(hrName);
      usInstanceName2 = CATUnicodeString();
    }
  }
  KDN_CHECK_HR(spIPsnNode->SetCustomSyncInfo(bIsInstance, BomType == KDN_BOM_TYPE_BOM ? TRUE : FALSE, usXmlString,
                                             spIPdmNodeForSyncInfo, usInstanceName2),
               "spIPsnNode->SetCustomSyncInfo");
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}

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
  KDN_CHECK_HR(KDNGlobVarsUtil::AddErrorToInfoListDialog(
                   "The selected product already holds synchronisation information, which is kept. Nothing was set."),
               "KDNGlobVarsUtil::AddErrorToInfoListDialog");
  *pbRefused = TRUE;
  KDN_RETURN_OK;
}

void KDNSetSyncInfoDialog::OnOk(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNSetSyncInfoDialog::OnOk");
  if (IsBeingDestroyed()) return;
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
    pSuccessor->SetSelectedNodeInformation(m_spIProductOnPsnNode, m_spIPdmRelNodeOnPartRel, m_spIPdmObjNodeOnPartObj,
                                           m_spIPdmObjNodeOnFileObj, m_spIProductOnPsnNode2);
    // A successor that could not be built has shown why and ends itself.
    if (SUCCEEDED(pSuccessor->Build(this))) pSuccessor->SetVisibility(CATDlgShow);
  }
  RequestDelayedDestruction();
}
