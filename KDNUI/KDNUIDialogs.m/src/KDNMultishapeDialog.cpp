// The choice of how a multishape is made, and the hand-over to the next
// dialog.

#include "KDNMultishapeDialog.h"

#include <vector>

#include "CATApplicationFrame.h"
#include "CATDlgDocument.h"
#include "CATDlgFile.h"
#include "CATDlgFrame.h"
#include "CATDlgLabel.h"
#include "CATDlgRadioButton.h"
#include "CATDlgUtility.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATIDOMDocument.h"
#include "CATIDOMElement.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATMsgCatalog.h"
#include "KDNAttrsDialogValues.h"
#include "KDNCmd.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIInfoNode.h"
#include "KDNILinkToKdn.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNMultishapeCreateDialog.h"
#include "KDNMultishapeSelectDialog.h"
#include "KDNStringUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUpdateUtil.h"
#include "KDNXmlUtil.h"

CATImplementClass(KDNMultishapeDialog, Implementation, KDNDialog, CATNull);

namespace {

const CATDlgStyle s_MultishapeDialogStyle = 0x2000201;
const char* const MsDefineCatalog = "KDNMultishapeDialog";

CATDialog* MsDefineApplicationWindow() {
  CATApplicationFrame* pFrame = CATApplicationFrame::GetFrame();
  return pFrame ? pFrame->GetApplicationDocument() : nullptr;
}

CATUnicodeString MsDefineAttributeOf(const CATIDOMElement_var& spElement, const char* pcName) {
  CATUnicodeString usValue;
  if (FAILED(spElement->GetAttribute(pcName, usValue))) {
    CATError::CATCleanLastError();
    return CATUnicodeString();
  }
  return usValue;
}

}  // namespace

KDNMultishapeDialog::KDNMultishapeDialog(const CATListValKDNMultishapePathInfo& iMultishapePathInfos,
                                         const CATIProduct_var& ispIProductOnContext)
    : KDNDialog(MsDefineApplicationWindow(), "KDNMultishapeDialog", s_MultishapeDialogStyle, KDNIPdmUpdCtx_var()),
      m_MultishapePathInfos(iMultishapePathInfos),
      m_spIProductOnContext(ispIProductOnContext) {}

KDNMultishapeDialog::~KDNMultishapeDialog() {
  m_pCreateNewMsRb = nullptr;
  m_pCreateNewMsFromDiskRb = nullptr;
  m_pCreateNewMsFromTemplateRb = nullptr;
  m_pUseExistingMsRb = nullptr;
  m_pFileSelectionDlg = nullptr;
}

CATString KDNMultishapeDialog::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "KDNMultishapeDialog";
  if (iLevel == 1) return "KDNDialog";
  return CATDlgDialog::GetResourceFilename(iLevel - 2);
}

void KDNMultishapeDialog::Build() {
  KDN_DEBUG_SCOPE("KDNMultishapeDialog::Build");
  const CATIProduct_var spIProductOnOccurrence =
      m_MultishapePathInfos.Size() > 0 ? m_MultishapePathInfos[m_MultishapePathInfos.Size()].GetOrigPsnNode()
                                       : CATIProduct_var();
  const CATUnicodeString usOccurrence = KDNTraceUtil::GetNodeString(spIProductOnOccurrence);
  const CATUnicodeString usContext = KDNTraceUtil::GetNodeString(m_spIProductOnContext);
  const CATUnicodeString usText1 = CATMsgCatalog::BuildMessage(MsDefineCatalog, "DefineAsMultishapeLabel1",
                                                               &usOccurrence, 1, "DefineAsMultishapeLabel1");
  const CATUnicodeString usText2 = CATMsgCatalog::BuildMessage(MsDefineCatalog, "DefineAsMultishapeLabel2", &usContext,
                                                               1, "DefineAsMultishapeLabel2");

  CATDlgLabel* pLabel1 = new CATDlgLabel(this, "DefineAsMultishapeLabel1", 0x100000);
  pLabel1->SetTitle(usText1);
  pLabel1->SetGridConstraints(0, 0, 1, 1, CATGRID_4SIDES);
  CATDlgLabel* pLabel2 = new CATDlgLabel(this, "DefineAsMultishapeLabel2", 0x100000);
  pLabel2->SetTitle(usText2);
  pLabel2->SetGridConstraints(1, 0, 1, 1, CATGRID_4SIDES);

  CATDlgFrame* pRadioFrame = new CATDlgFrame(this, "RadioFrameId", 0x80001);
  pRadioFrame->SetGridConstraints(2, 0, 1, 1, CATGRID_4SIDES);
  m_pCreateNewMsRb = new CATDlgRadioButton(pRadioFrame, "CreateNewMsRbId", 0);
  m_pCreateNewMsFromDiskRb = new CATDlgRadioButton(pRadioFrame, "CreateNewMSFromDiskRb", 0);
  m_pCreateNewMsFromTemplateRb = new CATDlgRadioButton(pRadioFrame, "CreateNewMSFromTemplateRbId", 0);
  m_pUseExistingMsRb = new CATDlgRadioButton(pRadioFrame, "RbUseExistingMSId", 0);
  int iRow = 0;
  for (CATDlgRadioButton* pButton :
       {m_pCreateNewMsRb, m_pCreateNewMsFromDiskRb, m_pCreateNewMsFromTemplateRb, m_pUseExistingMsRb})
    pButton->SetGridConstraints(iRow++, 0, 1, 1, CATGRID_4SIDES);
  m_pCreateNewMsRb->SetState(CATDlgCheck);

  AddCallbackId(AddAnalyseNotificationCB(
      this, GetDiaOKNotification(), static_cast<CATCommandMethod>(&KDNMultishapeDialog::OnOKNotification), nullptr));
  for (CATNotification* pNotification : {GetDiaCANCELNotification(), GetWindCloseNotification()})
    AddCallbackId(AddAnalyseNotificationCB(
        this, pNotification, static_cast<CATCommandMethod>(&KDNMultishapeDialog::OnCancelNotification), nullptr));
  SetVisibility(CATDlgShow);
}

void KDNMultishapeDialog::OnOKNotification(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNMultishapeDialog::OnOKNotification");
  if (IsBeingDestroyed()) return;
  SetVisibility(CATDlgHide);
  unsigned char bWaitForFile = FALSE;
  if (FAILED(RunShowingFailure([&] { return ProceedWithChoice(&bWaitForFile); }))) {
    KDN_TRACE("KDNMultishapeDialog::OnOKNotification FAILED");
    bWaitForFile = FALSE;
  }
  // Alive and hidden while the file selection is open.
  if (!bWaitForFile) RequestDelayedDestruction();
}

HRESULT KDNMultishapeDialog::ProceedWithChoice(unsigned char* pbWaitForFile) {
  KDN_DEBUG_SCOPE("KDNMultishapeDialog::ProceedWithChoice");
  KDN_CHECK_ASSERT(pbWaitForFile != NULL);
  KDN_CHECK_ASSERT(m_pCreateNewMsRb != NULL);
  if (m_pCreateNewMsRb->GetState() == CATDlgCheck) {
    KDNMultishapeCreateDialog* pCreateDialog =
        new KDNMultishapeCreateDialog(m_MultishapePathInfos, m_spIProductOnContext, CATUnicodeString());
    KDN_CHECK_ASSERT(pCreateDialog != NULL);
    pCreateDialog->Build();
    KDN_RETURN_OK;
  }
  if (m_pCreateNewMsFromDiskRb->GetState() == CATDlgCheck) {
    KDN_CHECK_HR(OpenFileSelection(), "OpenFileSelection");
    *pbWaitForFile = TRUE;
    KDN_RETURN_OK;
  }
  if (m_pCreateNewMsFromTemplateRb->GetState() == CATDlgCheck) {
    KDN_CHECK_HR(OpenSelectDialog(TRUE), "OpenSelectDialog");
  } else if (m_pUseExistingMsRb->GetState() == CATDlgCheck) {
    KDN_CHECK_HR(OpenSelectDialog(FALSE), "OpenSelectDialog");
  }
  KDN_RETURN_OK;
}

HRESULT KDNMultishapeDialog::OpenFileSelection() {
  KDN_DEBUG_SCOPE("KDNMultishapeDialog::OpenFileSelection");
  const CATUnicodeString usTitle =
      CATMsgCatalog::BuildMessage(MsDefineCatalog, "FileSelectionDlgId", nullptr, 0, "File Selection");
  m_pFileSelectionDlg = new CATDlgFile(this, usTitle.ConvertToChar(), 0x200);
  // The description of the CATPart filter is CATIA's own text for parts.
  const CATUnicodeString Descriptions[1] = {
      CATMsgCatalog::BuildMessage("CATFmuMessage", "CATPart", nullptr, 0, "PartsX")};
  const CATUnicodeString Patterns[1] = {"*.CATPart"};
  m_pFileSelectionDlg->SetFilterStrings(Descriptions, Patterns, 1);
  AddCallbackId(AddAnalyseNotificationCB(
      m_pFileSelectionDlg, m_pFileSelectionDlg->GetDiaOKNotification(),
      static_cast<CATCommandMethod>(&KDNMultishapeDialog::OnFileSelectOKNotification), nullptr));
  for (CATNotification* pNotification :
       {m_pFileSelectionDlg->GetDiaCANCELNotification(), m_pFileSelectionDlg->GetWindCloseNotification()})
    AddCallbackId(AddAnalyseNotificationCB(
        m_pFileSelectionDlg, pNotification,
        static_cast<CATCommandMethod>(&KDNMultishapeDialog::OnFileSelectCancelNotification), nullptr));
  m_pFileSelectionDlg->SetVisibility(CATDlgShow);
  KDN_RETURN_OK;
}

HRESULT KDNMultishapeDialog::GetUsedMultishapeFileNames(CATListValCATUnicodeString* pUsedFileNames) {
  KDN_DEBUG_SCOPE("KDNMultishapeDialog::GetUsedMultishapeFileNames");
  KDN_CHECK_ASSERT(pUsedFileNames != NULL);
  const KDNIPsnNode_var spPsnNodeOnContext(m_spIProductOnContext);
  KDN_CHECK_VAR(spPsnNodeOnContext);
  const KDNILinkToKdn_var spILinkToKdn(spPsnNodeOnContext);
  KDN_CHECK_VAR(spILinkToKdn);
  CATBoolean bExist = FALSE;
  KDNIPdmObjNode_var spIPdmObjNodeOnRefRoot;
  KDN_CHECK_HR(spILinkToKdn->CorrespondingPdmNodesExist(&bExist, nullptr, &spIPdmObjNodeOnRefRoot, nullptr),
               "spILinkToKdn->CorrespondingPdmNodesExist");
  if (!spIPdmObjNodeOnRefRoot) KDN_RETURN_OK;
  KDNIInfoNode_var spIInfoNodeOnRefRootNode;
  const HRESULT hr = KDNInfoUtil::GetMultishapeInfoDataStructure(spIPdmObjNodeOnRefRoot, &spIInfoNodeOnRefRootNode);
  if (FAILED(hr) || !spIInfoNodeOnRefRootNode) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("the context's part holds no multishape information");
    KDN_RETURN_OK;
  }
  KDN_CHECK_HR(spIInfoNodeOnRefRootNode->GetAllValusesOfStrAttr("MF", pUsedFileNames),
               "spIInfoNodeOnRefRootNode->GetAllValusesOfStrAttr");
  KDN_RETURN_OK;
}

HRESULT KDNMultishapeDialog::OpenSelectDialog(unsigned char bTemplateMode) {
  KDN_DEBUG_SCOPE("KDNMultishapeDialog::OpenSelectDialog");
  CATListValCATUnicodeString UsedFileNames;
  if (!bTemplateMode) KDN_CHECK_HR(GetUsedMultishapeFileNames(&UsedFileNames), "GetUsedMultishapeFileNames");

  KDN_CHECK_ASSERT(m_MultishapePathInfos.Size() > 0);
  const KDNMultishapePathInfo& Leaf = m_MultishapePathInfos[m_MultishapePathInfos.Size()];
  const KDNIPdmObjNode_var spIPdmObjNodeOnLeafCad = Leaf.GetOrigCadPdmObj();
  KDN_CHECK_VAR(spIPdmObjNodeOnLeafCad);
  // Both values are written as XML attribute values, escaped once.
  const CATUnicodeString usContent =
      "<leafNode partNumber=\"" +
      KDNStringUtil::ConvertDisplayStringToXmlStringByVal(Leaf.GetOrigPartNumber(), TRUE, FALSE) + "\" cadItemId=\"" +
      KDNStringUtil::ConvertDisplayStringToXmlStringByVal(spIPdmObjNodeOnLeafCad->GetPdmKey(), TRUE, FALSE) + "\" />";
  CATIDOMDocument_var spIDOMDocumentOnResponse;
  KDN_CHECK_HR(
      KDNUpdateUtil::MultishapeServerRequest("GetExistingMultishapeFiles", usContent, &spIDOMDocumentOnResponse, FALSE),
      "KDNUpdateUtil::MultishapeServerRequest");
  CATIDOMElement_var spIDOMElementOnFunctionNode;
  KDN_CHECK_HR(KDNXmlUtil::GetSingleFunctionXmlNode(spIDOMDocumentOnResponse, &spIDOMElementOnFunctionNode),
               "KDNXmlUtil::GetSingleFunctionXmlNode");
  KDN_CHECK_VAR(spIDOMElementOnFunctionNode);
  CATListValCATBaseUnknown_var FileElements;
  KDN_CHECK_HR(KDNXmlUtil::GetElements(spIDOMElementOnFunctionNode, "t", "", "", &FileElements),
               "KDNXmlUtil::GetElements");

  // The rows live until the select dialog has taken their texts.
  std::vector<CATListValCATUnicodeString> RowStore;
  RowStore.reserve(static_cast<size_t>(FileElements.Size()));
  for (int i = 1; i <= FileElements.Size(); i++) {
    const CATIDOMElement_var spIDOMElementOnFile(FileElements[i]);
    if (!spIDOMElementOnFile) continue;
    const CATUnicodeString usFileName = MsDefineAttributeOf(spIDOMElementOnFile, "filename");
    if (!bTemplateMode && MsDefineAttributeOf(spIDOMElementOnFile, "IsReadOnly") != "true" &&
        UsedFileNames.Locate(usFileName) == 0)
      continue;
    CATListValCATUnicodeString Row;
    Row.Append(usFileName);
    Row.Append(MsDefineAttributeOf(spIDOMElementOnFile, "FileId"));
    Row.Append(MsDefineAttributeOf(spIDOMElementOnFile, "comments"));
    Row.Append(MsDefineAttributeOf(spIDOMElementOnFile, "classification"));
    RowStore.push_back(Row);
  }
  CATListPtrCATListValCATUnicodeString RowPtrs;
  for (CATListValCATUnicodeString& Row : RowStore) RowPtrs.Append(&Row);

  KDNMultishapeSelectDialog* pMulishapeSelectDialog =
      new KDNMultishapeSelectDialog(m_MultishapePathInfos, m_spIProductOnContext, bTemplateMode);
  KDN_CHECK_ASSERT(pMulishapeSelectDialog);
  pMulishapeSelectDialog->Build(RowPtrs);
  pMulishapeSelectDialog->SetVisibility(CATDlgShow);
  KDN_RETURN_OK;
}

void KDNMultishapeDialog::OnFileSelectOKNotification(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNMultishapeDialog::OnFileSelectOKNotification");
  if (m_pFileSelectionDlg) {
    m_pFileSelectionDlg->SetVisibility(CATDlgHide);
    CATUnicodeString usSelectedFilePath;
    m_pFileSelectionDlg->GetSelection(usSelectedFilePath);
    KDNMultishapeCreateDialog* pCreateDialog =
        new KDNMultishapeCreateDialog(m_MultishapePathInfos, m_spIProductOnContext, usSelectedFilePath);
    pCreateDialog->Build();
    m_pFileSelectionDlg->RequestDelayedDestruction();
    m_pFileSelectionDlg = nullptr;
  }
  RequestDelayedDestruction();
}

void KDNMultishapeDialog::OnFileSelectCancelNotification(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNMultishapeDialog::OnFileSelectCancelNotification");
  if (m_pFileSelectionDlg) {
    m_pFileSelectionDlg->SetVisibility(CATDlgHide);
    m_pFileSelectionDlg->RequestDelayedDestruction();
    m_pFileSelectionDlg = nullptr;
  }
  RequestDelayedDestruction();
}

void KDNMultishapeDialog::OnCancelNotification(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNMultishapeDialog::OnCancelNotification");
  SetVisibility(CATDlgHide);
  RequestDelayedDestruction();
}
