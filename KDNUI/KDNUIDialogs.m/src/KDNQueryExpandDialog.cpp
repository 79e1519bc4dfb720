// The query dialog's variant that lists given tree nodes.

#include "KDNQueryExpandDialog.h"

#include "CATDlgCheckButton.h"
#include "CATDlgContextualMenu.h"
#include "CATDlgFrame.h"
#include "CATDlgLabel.h"
#include "CATDlgMultiList.h"
#include "CATDlgPushButton.h"
#include "CATDlgSeparator.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATMsgCatalog.h"
#include "KDNCmd.h"
#include "KDNDebugUtil.h"
#include "KDNDialogElements.h"
#include "KDNDialogUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNQueryDialogColumns.h"
#include "KDNSchemaUtil.h"
#include "KDNUserInterfaceUtil.h"

// Shows a given list of tree nodes as lines of one result list, with no query form in front of it.
// Build stores the class name and the nodes in members, then BuildWidgets creates the widgets from
// the main frame downwards, connects their callbacks and ends with RefreshQueryResultList, which
// fills the list from those members. The members must therefore be set before the widgets are
// built. An error thrown on the way is caught in Build, which tells the user and lets the dialog
// go.
CATImplementClass(KDNQueryExpandDialog, Implementation, KDNQueryDialog, CATNull);

namespace {

const CATDlgStyle kQeFrameStyle = 0x80001;
// The limit includes the blank first column, so at most 199 attributes get a column.
const int kQeMaxColumns = 200;

CATString QeName(const CATUnicodeString& usText) { return CATString(usText.ConvertToChar()); }

}  // namespace

// The count raised here is lowered in the destructor; the two calls must stay paired.
KDNQueryExpandDialog::KDNQueryExpandDialog() : KDNQueryDialog("KDNQueryExpandDialog", 0x10040001) {
  m_bIsGlobalQueryDialog = false;
  KDNUserInterfaceUtil::AddQueryExpandDialogCount();
}

KDNQueryExpandDialog::~KDNQueryExpandDialog() {
  KDNUserInterfaceUtil::RemoveQueryExpandDialogCount();
  // This pointer only borrows the object m_pLinkElements owns. It is cleared first, so that
  // nothing running later in the destruction meets a dangling pointer.
  m_pVisibleDialogElements = nullptr;
}

// Levels 0 to 2 name the dialog's own catalogs, from the most special to the most general. Higher
// levels are shifted down by three, so level 3 asks CATDlgDialog for its level 0.
CATString KDNQueryExpandDialog::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "KDNQueryExpandDialog";
  if (iLevel == 1) return "KDNQueryDialog";
  if (iLevel == 2) return "KDNDialog";
  return CATDlgDialog::GetResourceFilename(iLevel - 3);
}

CATUnicodeString KDNQueryExpandDialog::GetListTitle() const {
  // Child 1 is the title label because BuildWidgets creates it first under the main frame. A
  // widget created before it there would be read as the title instead. Without a main frame the
  // title is empty.
  CATDialog* pLabel = m_pMainFrame ? m_pMainFrame->GetChildFromChildNumber(1) : nullptr;
  return pLabel ? pLabel->GetTitle() : CATUnicodeString();
}

void KDNQueryExpandDialog::Cancel(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNQueryExpandDialog::Cancel");
  // The dialog disappears at once, while its deletion is put off because this method runs as a
  // callback of the dialog itself.
  SetVisibility(CATDlgHide);
  RequestDelayedDestruction();
}

HRESULT KDNQueryExpandDialog::RefreshQueryResultList() {
  KDN_DEBUG_SCOPE("KDNQueryExpandDialog::RefreshQueryResultList");
  KDN_CHECK_ASSERT(m_pDlgMultiList);
  // Old lines go first, so a second call replaces the content instead of adding to it.
  m_pDlgMultiList->ClearLine();
  CATListValCATUnicodeString Columns;
  // The attributes come from the same call that gave BuildWidgets its column titles, which keeps
  // values and titles in the same order.
  KDNQueryDialogColumns::GetListViewAttributes(m_usPdmClassName, &Columns, nullptr);
  KDN_CHECK_HR(KDNDialogUtil::FillListWithRepNodeData(m_ListOfRepNodes, Columns, nullptr, m_pDlgMultiList),
               "KDNDialogUtil::FillListWithRepNodeData");
  KDN_RETURN_OK;
}

void KDNQueryExpandDialog::Build(const CATUnicodeString& usPdmClassName, const CATListValCATBaseUnknown_var& RepNodes,
                                 const CATUnicodeString& usTitle) {
  KDN_DEBUG_SCOPE("KDNQueryExpandDialog::Build");
  KDN_TRACE("class '", usPdmClassName, "', ", RepNodes.Size(), " nodes, title '", usTitle, "'");
  // BuildWidgets reads the class name for titles and widths, and the refresh at its end reads the
  // nodes, so both are stored before it is called.
  m_usPdmClassName = usPdmClassName;
  m_ListOfRepNodes = RepNodes;
  m_bUseSingleResultList = true;
  CATTry { BuildWidgets(usTitle); }
  CATCatch(CATError, pError) {
    // Build returns nothing, so a failure is told to the user here. The error is released after
    // the prompt has used it, and the half-built dialog is then given up.
    KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    pError->Release();
    CATError::CATCleanLastError();
    RequestDelayedDestruction();
  }
  CATEndTry;
}

void KDNQueryExpandDialog::BuildWidgets(const CATUnicodeString& usTitle) {
  // The main frame is a grid of rows: title 0, hidden separator 1, result list 2, link options 3
  // and, if configured, the button 4. A new row must not reuse one of these numbers.
  m_pMainFrame = new CATDlgFrame(this, "KDNMainFrame", kQeFrameStyle);
  m_pMainFrame->SetGridConstraints(0, 0, 1, 1, 30);
  CATDlgLabel* pTitle = new CATDlgLabel(m_pMainFrame, "DialogTitle");
  pTitle->SetTitle(usTitle);
  pTitle->SetGridConstraints(0, 0, 2, 1, 30);
  CATDlgSeparator* pSeparator = new CATDlgSeparator(m_pMainFrame, "Separator", 0x40000);
  pSeparator->SetGridConstraints(1, 0, 2, 1, 30);
  pSeparator->SetVisibility(CATDlgHide);
  m_pOuterResultFrame = new CATDlgFrame(m_pMainFrame, "OuterResultFrame", kQeFrameStyle);
  m_pOuterResultFrame->SetGridConstraints(2, 0, 2, 1, 30);
  m_pDlgMultiList = new CATDlgMultiList(m_pOuterResultFrame, "AttributeList", 0xc0000);
  m_pDlgMultiList->SetGridConstraints(0, 0, 1, 1, 30);
  m_pOuterLinkFrame = new CATDlgFrame(m_pMainFrame, "OuterLinkFrame", kQeFrameStyle);
  m_pOuterLinkFrame->SetGridConstraints(3, 0, 2, 1, 4);

  m_pLinkElements = std::make_unique<KDNDialogElements>();
  // The visible elements are a plain pointer into the single set owned by m_pLinkElements; this
  // dialog has no other set to switch to.
  m_pVisibleDialogElements = m_pLinkElements.get();
  m_pLinkElements->m__LinkFrame = new CATDlgFrame(m_pOuterLinkFrame, QeName(m_usPdmClassName), kQeFrameStyle);
  m_pLinkElements->m__LinkFrame->SetGridConstraints(0, 0, 1, 1, 4);
  // The search gives a position from 0, or a negative number when nothing is found. A class name
  // that starts with the text gives 0 and so gets the CATPart label; without a match the CATPrd
  // label is used.
  const bool bPartClassName = m_usPdmClassName.SearchSubString("CAD/Mechanical/Part") >= 0;
  CATDlgCheckButton* pLinks = new CATDlgCheckButton(
      m_pLinkElements->m__LinkFrame,
      QeName(bPartClassName ? CATMsgCatalog::BuildMessage("KDNPropertyPageDlg", "CbShowLoadWithLinksCATPart")
                            : CATMsgCatalog::BuildMessage("KDNPropertyPageDlg", "CbShowLoadWithLinksCATPrd")));
  pLinks->SetGridConstraints(0, 0, 1, 1, 2);
  CATBoolean bOption = FALSE;
  KDN_CHECK_HR_THROW(KDNGlobVarsUtil::GetShowLoadWithLinks(&bOption), "KDNGlobVarsUtil::GetShowLoadWithLinks");
  const bool bShowLinks = KDNSchemaUtil::ShowLoadWithLinkInQueryDlg() != 0;
  // A hidden box is also left unchecked, even when the user's option is on, so its state cannot
  // switch on something the user does not see.
  pLinks->SetState(bShowLinks && bOption ? CATDlgCheck : CATDlgUncheck, 0);
  pLinks->SetVisibility(bShowLinks ? CATDlgShow : CATDlgHide);
  CATDlgCheckButton* pDrawing = new CATDlgCheckButton(
      m_pLinkElements->m__LinkFrame, QeName(CATMsgCatalog::BuildMessage("KDNPropertyPageDlg", "CbShowLoadWithDrawing")));
  pDrawing->SetGridConstraints(0, 1, 1, 1, 126);
  KDN_CHECK_HR_THROW(KDNGlobVarsUtil::GetShowLoadWithDrawing(&bOption), "KDNGlobVarsUtil::GetShowLoadWithDrawing");
  // The drawing box has a second condition: it is not offered when the BOM part structure is in
  // use.
  const bool bShowDrawing =
      KDNSchemaUtil::ShowLoadWithDrawingInQueryDlg() != 0 && KDNPdmSessionUtil::UseBomPartStructure() == 0;
  pDrawing->SetState(bShowDrawing && bOption ? CATDlgCheck : CATDlgUncheck, 0);
  pDrawing->SetVisibility(bShowDrawing ? CATDlgShow : CATDlgHide);

  m_pDlgMultiList->SetVisibleTextWidth(60);
  m_pDlgMultiList->SetVisibleLineCount(25);
  CATListValCATUnicodeString Names, DisplayNames;
  KDNQueryDialogColumns::GetListViewAttributes(m_usPdmClassName, &Names, &DisplayNames);
  // One column is added for the blank one in front. CATIA lists count from 1, so attribute i sits
  // in column i: three attributes give four columns, with the attributes in 1 to 3.
  int iColumnCount = Names.Size() + 1;
  if (iColumnCount > kQeMaxColumns) iColumnCount = kQeMaxColumns;
  std::vector<CATUnicodeString> Titles(static_cast<size_t>(iColumnCount));
  Titles[0] = "    ";
  std::vector<std::pair<int, CATUnicodeString>> Widths;
  for (int i = 1; i < iColumnCount; ++i) {
    // With fewer display names than attributes, the remaining columns keep an empty title.
    if (i <= DisplayNames.Size()) Titles[static_cast<size_t>(i)] = DisplayNames[i];
    Widths.emplace_back(i, KDNQueryDialogColumns::GetInstalledColumnWidth(m_usPdmClassName, Names[i]));
  }
  m_pDlgMultiList->SetColumnTitles(iColumnCount, Titles.data());
  for (const auto& Width : Widths) {
    // An empty width leaves the column as it is. "25" sets a width of 25, while "0" or a text that
    // is no number hides the column.
    if (Width.second == "") continue;
    int iWidth = 0;
    if (Width.second.ConvertToNum(&iWidth) == 1 && iWidth >= 1)
      m_pDlgMultiList->SetColumnTextWidth(Width.first, iWidth);
    else
      m_pDlgMultiList->SetColumnVisibility(Width.first, CATDlgHide);
  }

  // The client data is no pointer but an event code, by which the one handler tells the
  // notifications apart: 3 for an activated column, 4 for an activated line, 5 for a selection.
  AddDialogCallback(m_pDlgMultiList, m_pDlgMultiList->GetListColumnActivateNotification(),
                    (CATCommandMethod)&KDNQueryDialog::SelectionProcess, reinterpret_cast<CATCommandClientData>(3));
  AddDialogCallback(m_pDlgMultiList, m_pDlgMultiList->GetListActivateNotification(),
                    (CATCommandMethod)&KDNQueryDialog::SelectionProcess, reinterpret_cast<CATCommandClientData>(4));
  AddDialogCallback(m_pDlgMultiList, m_pDlgMultiList->GetListSelectNotification(),
                    (CATCommandMethod)&KDNQueryDialog::SelectionProcess, reinterpret_cast<CATCommandClientData>(5));
  m_pDlgMultiListContextMenu = new CATDlgContextualMenu(m_pDlgMultiList, "DlgMultiListContextMenuId", 0x20000);
  AddCallbackId(static_cast<int>(AddAnalyseNotificationCB(m_pDlgMultiList, "CATDlgListContextualLineNotification",
                                                          (CATCommandMethod)&KDNQueryDialog::OnDlgMultiListContext,
                                                          nullptr)));

  CATListValCATUnicodeString Actions;
  KDN_CHECK_HR_THROW(KDNSchemaUtil::GetQueryDialogActionsToAdd(&Actions), "KDNSchemaUtil::GetQueryDialogActionsToAdd");
  // Locate gives a position from 1, or 0 when the action is absent, so the button and its frame
  // are built only where the schema lists the action.
  if (Actions.Locate("OpenInNewPdmWindow") > 0) {
    CATDlgFrame* pButtonFrame = new CATDlgFrame(m_pMainFrame, "ButtonFrame", kQeFrameStyle);
    pButtonFrame->SetGridConstraints(4, 0, 2, 1, 30);
    m_pOpenInNewPdmWindowButton = new CATDlgPushButton(pButtonFrame, "OpenInNewPdmWindowButton");
    m_pOpenInNewPdmWindowButton->SetTitle(
        CATMsgCatalog::BuildMessage("KDNQueryDialog", "KDNMainFrame.ButtonFrame.OpenInNewPdmWindowButton"));
    m_pOpenInNewPdmWindowButton->SetGridConstraints(0, 0, 1, 1, 30);
    AddDialogCallback(m_pOpenInNewPdmWindowButton, m_pOpenInNewPdmWindowButton->GetPushBActivateNotification(),
                      (CATCommandMethod)&KDNQueryDialog::OnOpenInNewPdmWindow, nullptr);
  }
  AddDialogCallback(this, GetDiaCANCELNotification(), (CATCommandMethod)&KDNQueryDialog::Cancel, nullptr);
  AddDialogCallback(this, GetDiaCLOSENotification(), (CATCommandMethod)&KDNQueryDialog::Cancel, nullptr);
  AddDialogCallback(this, GetWindCloseNotification(), (CATCommandMethod)&KDNQueryDialog::Cancel, nullptr);
  // Filling comes last, when the columns exist. A failure is thrown on to the catch in Build.
  KDN_CHECK_HR_THROW(RefreshQueryResultList(), "RefreshQueryResultList");
}
