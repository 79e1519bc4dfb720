// The local workspace: the exchange folder's CATIA files beside their PDM
// file objects.

#include "KDNLocalWorkspaceDialog.h"

#include <vector>

#include "CATApplicationFrame.h"
#include "CATDlgDocument.h"
#include "CATDlgMultiList.h"
#include "CATError.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATMsgCatalog.h"
#include "KDNCmd.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDialogUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHashtableSize.h"
#include "KDNMessageUtil.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaFormAttr.h"
#include "KDNSchemaFormElement.h"
#include "KDNSchemaUtil.h"
#include "KDNSessionDialog.h"

CATImplementClass(KDNLocalWorkspaceDialog, Implementation, KDNDialog, CATNull);

namespace {
const CATDlgStyle s_LocalWorkspaceDialogStyle = 0x10000201;
const CATDlgStyle s_AttributeListStyle = 0x80001;

CATDialog* LocalWorkspaceApplicationWindow() {
  CATApplicationFrame* pFrame = CATApplicationFrame::GetFrame();
  return pFrame ? pFrame->GetApplicationDocument() : nullptr;
}

// The visible length of the form's attribute of that name; 0 when the form
// has none. An element without its attribute is a damaged form.
HRESULT VisibleLengthOf(KDNSchemaForm* pForm, const CATUnicodeString& usAttributeName, int* piLength) {
  KDN_DEBUG_SCOPE("KDNLocalWorkspaceDialog::VisibleLengthOf");
  *piLength = 0;
  for (int i = 1; i <= pForm->GetFormElementCount(); i++) {
    KDNSchemaFormElement* pFormElement = nullptr;
    KDN_CHECK_HR(pForm->GetFormElementPtr(i, &pFormElement), "pForm->GetFormElementPtr");
    KDN_CHECK_ASSERT(pFormElement);
    KDNSchemaFormAttr* pFormAttr = nullptr;
    KDN_CHECK_HR(pFormElement->GetAttributeElement(&pFormAttr), "pFormElement->GetAttributeElement");
    KDN_CHECK_ASSERT(pFormAttr);
    if (pFormAttr->GetName() != usAttributeName) continue;
    pFormAttr->GetVisibleAndAllowedLength(piLength, nullptr);
    break;
  }
  KDN_RETURN_OK;
}

// The values of a table are destroyed with it.
struct OwnedStringTable {
  CATHashTabKDNHashTableStringValue Table;
  explicit OwnedStringTable(int iSize)
      : Table(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, iSize) {}
  ~OwnedStringTable() { KDNHashTableUtil::RemoveAll(&Table, 1); }
};
}  // namespace

KDNLocalWorkspaceDialog::KDNLocalWorkspaceDialog()
    : KDNDialog(LocalWorkspaceApplicationWindow(), "KDNLocalWorkspaceDialog", s_LocalWorkspaceDialogStyle,
                KDNIPdmUpdCtx_var()) {
  KDN_TRACE_LINE("KDNLocalWorkspaceDialog::KDNLocalWorkspaceDialog");
}

KDNLocalWorkspaceDialog::~KDNLocalWorkspaceDialog() { m_pAttributeList = nullptr; }

CATString KDNLocalWorkspaceDialog::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "KDNLocalWorkspaceDialog";
  return KDNDialog::GetResourceFilename(iLevel - 1);
}

void KDNLocalWorkspaceDialog::Build() {
  KDN_DEBUG_SCOPE("KDNLocalWorkspaceDialog::Build");
  const HRESULT hr = BuildList();
  if (SUCCEEDED(hr)) return;
  CATError* pError = CATError::CATGetLastError(hr);
  KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
  if (pError) pError->Release();
  CATError::CATCleanLastError();
  RequestDelayedDestruction();
}

HRESULT KDNLocalWorkspaceDialog::BuildList() {
  KDN_DEBUG_SCOPE("KDNLocalWorkspaceDialog::BuildList");
  m_usTitle = CATMsgCatalog::BuildMessage("KDNLocalWorkspaceDialog", "LocalWorkspaceDialogLabel", nullptr, 0, "");
  SetTitle(m_usTitle);
  SetGridRowResizable(0, 1);
  SetGridColumnResizable(0, 1);

  m_pAttributeList = new CATDlgMultiList(this, "AttributeList", s_AttributeListStyle);
  m_pAttributeList->SetGridConstraints(0, 0, 1, 1, CATGRID_4SIDES);
  m_pAttributeList->SetVisibleTextWidth(60);
  m_pAttributeList->SetVisibleLineCount(25);

  // The columns of the local-workspace list view: the form's attributes
  // marked for list views, in form order.
  const CATListValCATUnicodeString AttributeNames = KDNSessionDialog::GetLocalWorkspaceAttributes();
  const CATListValCATUnicodeString AttributeDisplayNames = KDNSessionDialog::GetLocalWorkspaceDisplayAttributes();
  KDN_CHECK_ASSERT(AttributeNames.Size() == AttributeDisplayNames.Size());
  // The column titles are held in a table of fixed size: a list view that
  // names more is the site's to shorten.
  if (AttributeNames.Size() > s_iMaxAttributes) {
    KDN_TRACE("the list view names ", AttributeNames.Size(), " attributes");
    KDN_RETURN_ERROR(KDNMessageUtil::LocalWorkspaceTooManyColumns(AttributeNames.Size(), s_iMaxAttributes));
  }

  KDNSchemaForm* pForm = nullptr;
  KDN_CHECK_HR(KDNSchemaUtil::GetLocalWorkspaceFormPtr(&pForm), "KDNSchemaUtil::GetLocalWorkspaceFormPtr");
  KDN_CHECK_ASSERT(pForm != NULL);
  const CATUnicodeString usDefaultSortAttribute = pForm->GetDefaultSortAttribute();

  const int iCount = AttributeNames.Size();
  std::vector<CATUnicodeString> Titles(static_cast<size_t>(iCount + 1));
  std::vector<int> Widths(static_cast<size_t>(iCount + 1), 0);
  Titles[0] = "    ";
  int iSortColumn = 0;
  for (int i = 1; i <= iCount; i++) {
    Titles[static_cast<size_t>(i)] = AttributeDisplayNames[i];
    // The width of the form's attribute of the column (a list view may leave
    // attributes of the form out).
    KDN_CHECK_HR(VisibleLengthOf(pForm, AttributeNames[i], &Widths[static_cast<size_t>(i)]), "VisibleLengthOf");
    // A later column of the same name wins.
    if (AttributeNames[i] == usDefaultSortAttribute) iSortColumn = i;
  }
  m_pAttributeList->SetColumnTitles(iCount + 1, Titles.data());
  for (int i = 1; i <= iCount; i++) m_pAttributeList->SetColumnTextWidth(i, Widths[static_cast<size_t>(i)]);

  KDN_CHECK_HR(LoadLocalWorkspaceData(AttributeNames), "LoadLocalWorkspaceData");
  if (iSortColumn > 0) m_pAttributeList->SortColumn(iSortColumn);
  m_pAttributeList->SetVisibleColumnCount(10);

  AddCallbackId(AddAnalyseNotificationCB(this, GetDiaCANCELNotification(),
                                         static_cast<CATCommandMethod>(&KDNLocalWorkspaceDialog::Cancel), nullptr));
  AddCallbackId(AddAnalyseNotificationCB(this, GetDiaCLOSENotification(),
                                         static_cast<CATCommandMethod>(&KDNLocalWorkspaceDialog::Cancel), nullptr));
  AddCallbackId(AddAnalyseNotificationCB(this, GetWindCloseNotification(),
                                         static_cast<CATCommandMethod>(&KDNLocalWorkspaceDialog::Cancel), nullptr));
  KDN_RETURN_OK;
}

HRESULT KDNLocalWorkspaceDialog::LoadLocalWorkspaceData(const CATListValCATUnicodeString& AttributeNames) {
  KDN_DEBUG_SCOPE("KDNLocalWorkspaceDialog::LoadLocalWorkspaceData");
  KDN_CHECK_ASSERT(m_pAttributeList != NULL);
  CATListValCATUnicodeString ListOfDownloadedFileNames, ListOfDownloadedModificationDates;
  KDN_CHECK_HR(KDNFileUtil::GetCatiaFilesInExMap(&ListOfDownloadedFileNames, &ListOfDownloadedModificationDates),
               "KDNFileUtil::GetCatiaFilesInExMap");
  KDN_CHECK_ASSERT(ListOfDownloadedFileNames.Size() == ListOfDownloadedModificationDates.Size());
  KDN_TRACE(ListOfDownloadedFileNames.Size(), " CATIA files in the exchange folder");
  if (ListOfDownloadedFileNames.Size() == 0) KDN_RETURN_OK;

  CATListValCATUnicodeString FileNamesWithoutExtension;
  for (int i = 1; i <= ListOfDownloadedFileNames.Size(); i++) {
    CATUnicodeString usName;
    KDN_CHECK_HR(KDNFileUtil::GetFileNameWithoutExtension(ListOfDownloadedFileNames[i], &usName),
                 "KDNFileUtil::GetFileNameWithoutExtension");
    FileNamesWithoutExtension.Append(usName);
  }
  CATListValCATBaseUnknown_var RepNodes;
  KDN_CHECK_HR(KDNCommUtil::QueryForFilePdmObjects(FileNamesWithoutExtension, &RepNodes, ""),
               "KDNCommUtil::QueryForFilePdmObjects");

  OwnedStringTable LocalFiles(KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE));
  for (int i = 1; i <= ListOfDownloadedFileNames.Size(); i++) {
    KDNHashTableStringValue* pValue =
        new KDNHashTableStringValue(ListOfDownloadedFileNames[i], ListOfDownloadedModificationDates[i]);
    const HRESULT hr = KDNHashTableUtil::Insert(pValue, &LocalFiles.Table, 1, 0);
    if (FAILED(hr)) delete pValue;
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
  }
  KDN_CHECK_HR(KDNDialogUtil::FillListWithRepNodeData(RepNodes, AttributeNames, &LocalFiles.Table, m_pAttributeList),
               "KDNDialogUtil::FillListWithRepNodeData");
  KDN_RETURN_OK;
}

void KDNLocalWorkspaceDialog::Cancel(CATCommand*, CATNotification* iNotification, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNLocalWorkspaceDialog::Cancel");
  RequestDelayedDestruction();
  if (iNotification) SendNotification(GetFather(), iNotification);
}
