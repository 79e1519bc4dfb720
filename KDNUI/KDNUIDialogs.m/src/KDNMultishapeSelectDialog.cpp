// The list of the server's multishape files of a part, and the taking of one
// of them.

#include "KDNMultishapeSelectDialog.h"

#include "CATApplicationFrame.h"
#include "CATDlgDocument.h"
#include "CATDlgLabel.h"
#include "CATDlgMultiList.h"
#include "CATDlgUtility.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATMsgCatalog.h"
#include "KDNAttrsDialogValues.h"
#include "KDNCmd.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNMessageUtil.h"
#include "KDNMultishapeCmd.h"
#include "KDNMultishapeCreateDialog.h"
#include "KDNPromptUtil.h"

CATImplementClass(KDNMultishapeSelectDialog, Implementation, KDNDialog, CATNull);

namespace {

const CATDlgStyle s_MultishapeSelectDialogStyle = 0x40A01;
const char* const MsSelectCatalog = "KDNMultishapeSelectDialog";
// The prefix of a file moved aside while its namesake is downloaded.
const char* const MsSelectMovedAsidePrefix = "RENAMEED_";

CATDialog* MsSelectApplicationWindow() {
  CATApplicationFrame* pFrame = CATApplicationFrame::GetFrame();
  return pFrame ? pFrame->GetApplicationDocument() : nullptr;
}

CATUnicodeString MsSelectCatalogText(const char* pcKey) {
  return CATMsgCatalog::BuildMessage(MsSelectCatalog, pcKey, nullptr, 0, pcKey);
}

bool MsSelectExistsInExMap(const CATUnicodeString& usFileName, unsigned char* pbModified = nullptr) {
  unsigned char bExists = FALSE;
  const HRESULT hr = KDNFileUtil::FileExistsInExMap(usFileName, &bExists, pbModified);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return false;
  }
  return bExists != 0;
}

}  // namespace

KDNMultishapeSelectDialog::KDNMultishapeSelectDialog(const CATListValKDNMultishapePathInfo& iMultishapePathInfos,
                                                     const CATIProduct_var& ispIProductOnContext,
                                                     unsigned char ibTemplateMode)
    : KDNDialog(MsSelectApplicationWindow(), "KDNMultishapeSelectDialog", s_MultishapeSelectDialogStyle,
                KDNIPdmUpdCtx_var()),
      m_MultishapePathInfos(iMultishapePathInfos),
      m_spIProductOnContext(ispIProductOnContext),
      m_bTemplateMode(ibTemplateMode) {}

KDNMultishapeSelectDialog::~KDNMultishapeSelectDialog() {
  m_pListOfCADFiles = nullptr;
  m_pActionLabel = nullptr;
}

CATString KDNMultishapeSelectDialog::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "KDNMultishapeSelectDialog";
  if (iLevel == 1) return "KDNDialog";
  return CATDlgDialog::GetResourceFilename(iLevel - 2);
}

void KDNMultishapeSelectDialog::Build(const CATListPtrCATListValCATUnicodeString& iRows) {
  KDN_DEBUG_SCOPE("KDNMultishapeSelectDialog::Build");
  const CATUnicodeString usTemplateText = MsSelectCatalogText("ActionLabelTemplate");
  const CATUnicodeString usReuseText = MsSelectCatalogText("ActionLabelReuse");

  m_pActionLabel = new CATDlgLabel(this, "ActionLabelId", 0x80000);
  m_pActionLabel->SetGridConstraints(0, 0, 1, 1, CATGRID_4SIDES);
  m_pListOfCADFiles = new CATDlgMultiList(this, "ListOfCADFiles", 0x80000);
  m_pListOfCADFiles->SetGridConstraints(1, 0, 1, 1, CATGRID_4SIDES);
  for (int iColumn = 0; iColumn < 4; iColumn++) m_pListOfCADFiles->SetColumnEditable(iColumn, 0);
  const CATUnicodeString Titles[4] = {MsSelectCatalogText("filename"), MsSelectCatalogText("comments"),
                                      MsSelectCatalogText("classification"), "id"};
  m_pListOfCADFiles->SetColumnTitles(4, Titles);
  m_pListOfCADFiles->SetVisibleLineCount(10);
  for (int iColumn = 0; iColumn < 3; iColumn++) m_pListOfCADFiles->SetColumnVisibility(iColumn, CATDlgShow);
  m_pListOfCADFiles->SetColumnVisibility(3, CATDlgHide);

  for (CATNotification* pNotification :
       {GetDiaCLOSENotification(), GetDiaCANCELNotification(), GetWindCloseNotification()})
    AddCallbackId(AddAnalyseNotificationCB(
        this, pNotification, static_cast<CATCommandMethod>(&KDNMultishapeSelectDialog::OnCancelNotification), nullptr));
  AddCallbackId(AddAnalyseNotificationCB(
      m_pListOfCADFiles, m_pListOfCADFiles->GetListActivateNotification(),
      static_cast<CATCommandMethod>(&KDNMultishapeSelectDialog::OnDoubleClickNotification), nullptr));

  int iFileNameLength = 10, iCommentsLength = 10, iClassificationLength = 10;
  for (int i = 1; i <= iRows.Size(); i++) {
    const CATListValCATUnicodeString* pRow = iRows[i];
    if (!pRow || pRow->Size() < 4) continue;
    const CATUnicodeString& usFileName = (*pRow)[1];
    const CATUnicodeString& usFileId = (*pRow)[2];
    const CATUnicodeString& usComments = (*pRow)[3];
    const CATUnicodeString& usClassification = (*pRow)[4];
    const int iRow = m_pListOfCADFiles->GetLineCount();
    m_pListOfCADFiles->SetColumnItem(0, usFileName, iRow);
    m_pListOfCADFiles->SetColumnItem(1, usComments, iRow);
    m_pListOfCADFiles->SetColumnItem(2, usClassification, iRow);
    m_pListOfCADFiles->SetColumnItem(3, usFileId, iRow);
    if (usFileName.GetLengthInChar() > iFileNameLength) iFileNameLength = usFileName.GetLengthInChar();
    if (usComments.GetLengthInChar() > iCommentsLength) iCommentsLength = usComments.GetLengthInChar();
    if (usClassification.GetLengthInChar() > iClassificationLength)
      iClassificationLength = usClassification.GetLengthInChar();
  }
  m_pListOfCADFiles->SetColumnTextWidth(0, static_cast<int>(0.6 * iFileNameLength));
  m_pListOfCADFiles->SetColumnTextWidth(1, static_cast<int>(0.6 * iCommentsLength));
  m_pListOfCADFiles->SetColumnTextWidth(2, static_cast<int>(0.6 * iClassificationLength));

  CATUnicodeString usLabel = m_bTemplateMode ? usTemplateText : usReuseText;
  const int iLabelLength = static_cast<int>(1.8 * (iFileNameLength + iCommentsLength + iClassificationLength));
  if (usLabel.GetLengthInChar() < iLabelLength) usLabel.Resize(iLabelLength, CATUnicodeChar(' '), 1);
  m_pActionLabel->SetTitle(usLabel);
}

void KDNMultishapeSelectDialog::OnCancelNotification(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNMultishapeSelectDialog::OnCancelNotification");
  SetVisibility(CATDlgHide);
  RequestDelayedDestruction();
}

void KDNMultishapeSelectDialog::OnDoubleClickNotification(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNMultishapeSelectDialog::OnDoubleClickNotification");
  if (IsBeingDestroyed()) return;
  SetVisibility(CATDlgHide);
  if (FAILED(RunShowingFailure([&] { return TakeSelectedFile(); })))
    KDN_TRACE("KDNMultishapeSelectDialog::OnDoubleClickNotification FAILED");
  RequestDelayedDestruction();
}

HRESULT KDNMultishapeSelectDialog::TakeSelectedFile() {
  KDN_DEBUG_SCOPE("KDNMultishapeSelectDialog::TakeSelectedFile");
  KDN_CHECK_VAR(m_pListOfCADFiles);
  int iSelectedRow = -1;
  if (1 != m_pListOfCADFiles->GetSelect(&iSelectedRow, 1))
    return KDNErrorUtil::AssertionFailedReturn("1 == m_pListOfCADFiles->GetSelect(iSelectedRow, 1)", __FILE__,
                                               __LINE__);
  CATUnicodeString usFileName, usFileId;
  m_pListOfCADFiles->GetColumnItem(0, usFileName, iSelectedRow);
  m_pListOfCADFiles->GetColumnItem(3, usFileId, iSelectedRow);

  // The name comes from the server: it names a file of the exchange folder
  // only when it is one plain file name there.
  const HRESULT hrName = KDNFileUtil::CheckNameFromPdm(usFileName);
  if (FAILED(hrName)) return hrName;
  CATUnicodeString usTargetPath;
  KDN_CHECK_HR(KDNFileUtil::CreateExMapFilePath(usFileName, &usTargetPath), "KDNFileUtil::CreateExMapFilePath");

  CATDocument* pDocumentInSession = nullptr;
  if (FAILED(CATDocumentServices::GetDocumentInSession(usTargetPath, pDocumentInSession)) || !pDocumentInSession) {
    CATError::CATCleanLastError();
    unsigned char bModified = FALSE;
    bool bDownload = true;
    if (MsSelectExistsInExMap(usFileName, &bModified) && bModified) {
      // The local file changed since its download (or was never
      // downloaded): it is replaced only when the user wants it.
      const KDNPromptResult Answer =
          KDNPromptUtil::PromptMessage("OverwriteModifiedFilesMessage", "\n" + usFileName,
                                       KDN_PROMPT_STYLE_QUESTION_YES_NO, "OverwriteModifiedFilesTitle", "");
      bDownload = Answer == KDN_PROMPT_RESULT_YES;
      if (!bDownload) KDN_TRACE("the local file '", usFileName, "' is kept and taken as it is");
    }
    if (bDownload) KDN_CHECK_HR(DownloadIntoExMap(usFileName, usFileId, usTargetPath), "DownloadIntoExMap");
  }

  if (m_bTemplateMode) {
    KDNMultishapeCreateDialog* pCreateDialog =
        new KDNMultishapeCreateDialog(m_MultishapePathInfos, m_spIProductOnContext, usTargetPath);
    KDN_CHECK_ASSERT(pCreateDialog != NULL);
    pCreateDialog->Build();
  } else {
    const unsigned char bRunAsCommand = FALSE;
    KDNMultishapeCmd* pMultishapeCmd = new KDNMultishapeCmd(bRunAsCommand);
    const unsigned char bUseExistingMultishape = TRUE;
    const HRESULT hr = pMultishapeCmd->ContinueCreateMultishape(m_spIProductOnContext, &m_MultishapePathInfos,
                                                                &usTargetPath, &bUseExistingMultishape, nullptr);
    pMultishapeCmd->RequestDelayedDestruction();
    KDN_CHECK_HR(hr, "pMultishapeCmd->ContinueCreateMultishape");
  }
  KDN_RETURN_OK;
}

HRESULT KDNMultishapeSelectDialog::DownloadIntoExMap(const CATUnicodeString& usFileName,
                                                     const CATUnicodeString& usFileId,
                                                     const CATUnicodeString& usTargetPath) {
  KDN_DEBUG_SCOPE("KDNMultishapeSelectDialog::DownloadIntoExMap");
  // The earlier file of that name goes aside under a name no file has yet
  // (an older moved-aside copy is never replaced).
  CATUnicodeString usMovedAsideName;
  if (MsSelectExistsInExMap(usFileName)) {
    usMovedAsideName = CATUnicodeString(MsSelectMovedAsidePrefix) + usFileName;
    for (int i = 2; MsSelectExistsInExMap(usMovedAsideName); i++) {
      CATUnicodeString usNumber;
      usNumber.BuildFromNum(i);
      usMovedAsideName = CATUnicodeString(MsSelectMovedAsidePrefix) + usNumber + "_" + usFileName;
    }
    KDN_CHECK_HR(KDNFileUtil::RenameFileInExMap(usFileName, usMovedAsideName, FALSE), "KDNFileUtil::RenameFileInExMap");
  }

  HRESULT hr = S_OK;
  const KDNMultishapePathInfo* pLeaf =
      m_MultishapePathInfos.Size() > 0 ? &m_MultishapePathInfos[m_MultishapePathInfos.Size()] : nullptr;
  const KDNIPdmObjNode_var spPdmObjNodeOnLeafCad = pLeaf ? pLeaf->GetOrigCadPdmObj() : KDNIPdmObjNode_var();
  KDNICommunicationServices_var spICommunicationServicesOnComm;
  if (!spPdmObjNodeOnLeafCad) {
    hr = KDNErrorUtil::NoInterfaceReturn("spPdmObjNodeOnLeafCad", __FILE__, __LINE__);
  } else {
    hr = KDNCommUtil::GetCommComponent(&spICommunicationServicesOnComm);
    if (SUCCEEDED(hr) && !spICommunicationServicesOnComm)
      hr = KDNErrorUtil::NoInterfaceReturn("spICommunicationServicesOnComm", __FILE__, __LINE__);
  }
  if (SUCCEEDED(hr)) {
    const CATUnicodeString usFileEntry = spPdmObjNodeOnLeafCad->GetPdmKey() + "|" + usFileId + "|" + usTargetPath;
    hr = spICommunicationServicesOnComm->DownloadSingleFile(usFileEntry, nullptr);
    if (FAILED(hr))
      hr = KDNErrorUtil::HResultFailedReturn(hr, "spICommunicationServicesOnComm->DownloadSingleFile", __FILE__,
                                             __LINE__);
  }

  if (usMovedAsideName.GetLengthInChar() > 0) {
    if (SUCCEEDED(hr)) {
      KDN_CHECK_HR_TRACE(KDNFileUtil::DeleteFileInExmap(usMovedAsideName), "KDNFileUtil::DeleteFileInExmap");
    } else {
      // The earlier file comes back under its own name, whatever a broken
      // download left there.
      const HRESULT hrBack = KDNFileUtil::RenameFileInExMap(usMovedAsideName, usFileName, TRUE);
      if (FAILED(hrBack)) {
        KDN_TRACE("the file moved aside as '", usMovedAsideName, "' could not be put back");
        KDNErrorUtil::ForgetError(hrBack);
      }
    }
  }
  return hr;
}
