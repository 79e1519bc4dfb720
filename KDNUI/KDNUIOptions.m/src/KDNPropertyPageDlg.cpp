// The program's options page.

#include "KDNPropertyPageDlg.h"

#include <cstdint>
#include <cstdio>
#include <new>
#include <string>

#include "CATDlgCheckButton.h"
#include "CATDlgEditor.h"
#include "CATDlgLabel.h"
#include "CATDlgLock.h"
#include "CATDlgPushButton.h"
#include "CATDlgRadioButton.h"
#include "CATDlgToolsOptionsFrame.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATMsgCatalog.h"
#include "CATSettingInfo.h"
#include "KDNCmd.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNOptPropertyPageSettingCtrl.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSessionDialog.h"
#include "KDNStringUtil.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// The clearance as the editor shows it: a float's digits, with a point
// whatever the locale.
CATUnicodeString PageClearanceText(double dClearance) {
  // The cast to float drops double digits that a float cannot hold, and %g then keeps six
  // significant digits: 0.1 read back as 0.10000000149 shows as "0.1", and 1234567 shows as
  // "1.23457e+06". The buffer is far larger than such a text can be.
  char acClearance[64];
  std::snprintf(acClearance, sizeof(acClearance), "%g", static_cast<double>(static_cast<float>(dClearance)));
  // %g writes no thousands separators, so a comma here can only be the locale's decimal sign:
  // "0,5" becomes "0.5".
  for (char* p = acClearance; *p; ++p)
    if (*p == ',') *p = '.';
  return CATUnicodeString(acClearance);
}

// Looks up a text of the page by its key. The catalog name is the one GetResourceFilename gives,
// so both have to change together.
CATUnicodeString OptPageText(const char* pcKey) {
  return CATMsgCatalog::BuildMessage("KDNPropertyPageDlg", pcKey, nullptr, 0, "");
}


// A setting counts as on only when it exists and its text is exactly "true"; "True" or "1" reads
// as off, as does a missing setting.
bool OptPageSettingTrue(const char* pcName) {
  CATUnicodeString usValue;
  return KDNSchemaUtil::SettingExists(pcName, &usValue, FALSE) && usValue == "true";
}

// A titled group of the page in the next row; its controls go into the
// group's options frame, which is returned.
CATDlgFrame* NewOptionFrame(CATDialog* pPage, const char* pcName, int& ioRow, const char* pcIcon = "",
                            CATDlgStyle iStyle = 0x2) {
  // Two frames are in play: the outer one carries the title and the place on the page, the inner
  // one, which is returned, takes the controls. Callers must parent their locks and buttons to the
  // returned frame.
  CATDlgToolsOptionsFrame* pFrame = new CATDlgToolsOptionsFrame(pPage, pcName, pcIcon, iStyle);
  const CATUnicodeString usTitle = CATMsgCatalog::BuildMessage("KDNPropertyPageDlg", pcName, nullptr, 0, "");
  if (usTitle != "") pFrame->SetTitle(usTitle);
  // The row is taken and moved on in one step, so a group that is not built uses up no row: the
  // first call takes row 0 and leaves 1 for the next group.
  pFrame->SetGridConstraints(ioRow++, 0, 1, 1, 0x8);
  return pFrame->GetOptionsFrame();
}

// The name does double duty as dialog object name and as catalog key of the title, so renaming a
// button also changes which text it shows. Buttons go to column 1 because NewOptionLock puts the
// lock in column 0 of the same row.
template <class Button>
Button* NewOptionButton(CATDialog* pFrame, const char* pcName, int iRow, CATULong iAttachment = 0x2) {
  Button* pButton = new Button(pFrame, pcName);
  pButton->SetTitle(OptPageText(pcName));
  pButton->SetGridConstraints(iRow, 1, 1, 1, iAttachment);
  return pButton;
}

// The lock of a setting in column 0 of the control's row (none: no grid
// place).
CATDlgLock* NewOptionLock(CATDialog* pFrame, const char* pcName, CATSettingInfo& Info, int iRow,
                          CATULong iAttachment = 0x2) {
  CATDlgLock* pLock = new CATDlgLock(pFrame, pcName, &Info, 0);
  if (iRow >= 0) pLock->SetGridConstraints(iRow, 0, 1, 1, iAttachment);
  return pLock;
}

// The index is the LoadMode value that LoadModeButton casts to. BuildControls walks this table in
// step with its own tables of visibility, locks and callbacks, so a mode added or moved here must
// move in those too.
const char* const s_LoadModeButtons[4] = {"RbBothLoadOptions", "RbActivateDeactivate", "RbHideShow", "RbNoChangeLoad"};
// Index 0 to 3 stands for released-cache mode 1 to 4, as the stored setting counts from 1;
// BuildControls adds the 1 when it asks for the button.
const char* const s_ReleasedCacheButtons[4] = {"RbReleasedCacheOff", "RbReleasedCacheAndNative",
                                               "RbReleasedCacheNativeIfLocked", "RbReleasedCacheOnly"};
// The index is the choice that DuplicateButton and DuplicateStructureChanged take, and also the
// place of its flag among the three that SetDuplicateStructure stores.
const char* const s_DuplicateButtons[3] = {"RbNoDrawings", "RbDrawingsInSession", "RbRelatedDrawings"};

// The CATIA level this build of the module was made for.
const char* const s_pcBuildCatiaLevel = "V5R36";

}  // namespace

// Gets the setting interface and makes no control: that is left to Build, and the states are
// filled in by ValueSettings. Without the interface the page can still be built; the later code
// tests the pointer, shows its fallback values and stores nothing.
KDNPropertyPageDlg::KDNPropertyPageDlg(CATDialog* iParent) : CATDlgFrame(iParent, "KDNTO", 0x80001) {
  void* pInterface = nullptr;
  if (SUCCEEDED(::GetKDNOptPropertyPageSettingCtrl(IID_KDNIOptPropertyPageSettingAtt, &pInterface)) && pInterface)
    m_pISettingAttForCtrl = static_cast<KDNIOptPropertyPageSettingAtt*>(pInterface);
  else
    KDN_TRACE_LINE("KDNPropertyPageDlg::KDNPropertyPageDlg -> m_pISettingAttForCtrl == NULL !");
  // The missing interface has been traced and is tolerated, so the error it may have left must not
  // be picked up by a later call that asks for the last error.
  CATError::CATCleanLastError();
}

// The controls are children of the page and go with it, so their pointers are just cleared, not
// deleted. The setting interface is the one thing held by a reference count, and it is released
// here.
KDNPropertyPageDlg::~KDNPropertyPageDlg() {
  m_pLbProductName = m_pLbVersion = m_pLbCatiaLevel = nullptr;
  m_pPbListViewCust = nullptr;
  for (int i = 0; i < CheckOptionCount; i++) CheckButton(i) = nullptr;
  // Both sets have four buttons but count differently: load modes 0 to 3, cache modes 1 to 4,
  // hence the i + 1.
  for (int i = 0; i < 4; i++) LoadModeButton(i) = ReleasedCacheButton(i + 1) = nullptr;
  for (int i = 0; i < 3; i++) DuplicateButton(i) = nullptr;
  m_pEdtDmuClearance = nullptr;
  if (m_pISettingAttForCtrl) m_pISettingAttForCtrl->Release();
  m_pISettingAttForCtrl = nullptr;
}

// Maps an option number to its member and returns a reference, so the same function serves to read
// the pointer and, in BuildControls and the destructor, to set it. A number outside the options
// lands on the last button, so a caller with an unchecked number must test the range first, as
// CheckChanged does.
CATDlgCheckButton*& KDNPropertyPageDlg::CheckButton(int iOption) {
  switch (iOption) {
    case TakeOver:
      return m_pCbTakeOverDialogSearchSettings;
    case ShowRelations:
      return m_pCbShowRelations;
    case ShowCATDrawings:
      return m_pCbShowCATDrawings;
    case ShowLoadWithLink:
      return m_pCbShowLoadWithLink;
    case ShowLoadWithDrawing:
      return m_pCbShowLoadWithDrawing;
    case CopyPosition:
      return m_pCbCopyPosition;
    case LoadCurrent:
      return m_pCbLoadCurrent;
    case LoadRecurse:
      return m_pCbLoadRecurse;
    case OpenLinkedDocuments:
      return m_pCbOpenLinkedDocuments;
    default:
      return m_pCbCATProcessOpenLinkedDocuments;
  }
}

// Reuses the switch of the other overload, but hands back the pointer by value, so a const caller
// cannot make the member point elsewhere.
CATDlgCheckButton* KDNPropertyPageDlg::CheckButton(int iOption) const {
  return const_cast<KDNPropertyPageDlg*>(this)->CheckButton(iOption);
}

// Load modes count from 0. The default case serves NoChangeLoad as well as any number out of
// range, so LoadModeChanged tests the range before it calls this.
CATDlgRadioButton*& KDNPropertyPageDlg::LoadModeButton(int iMode) {
  switch (static_cast<KDNSessionDialog::LoadMode>(iMode)) {
    case KDNSessionDialog::BothLoadOptions:
      return m_pRbBothLoadOptions;
    case KDNSessionDialog::ActivateDeactivate:
      return m_pRbActivateDeactivate;
    case KDNSessionDialog::HideShow:
      return m_pRbHideShow;
    default:
      return m_pRbNoChangeLoad;
  }
}

// Modes count from 1, as in the stored setting: 1 is the off button and 4, through the default
// case, the released-cache-only button. Passing a zero-based index would give the wrong button
// without any error.
CATDlgRadioButton*& KDNPropertyPageDlg::ReleasedCacheButton(int iMode) {
  switch (iMode) {
    case 1:
      return m_pRbReleasedCacheOff;
    case 2:
      return m_pRbReleasedCacheAndNative;
    case 3:
      return m_pRbReleasedCacheNativeIfLocked;
    default:
      return m_pRbReleasedCacheOnly;
  }
}

// Choices count from 0; 2 and anything out of range give the related-drawings button.
CATDlgRadioButton*& KDNPropertyPageDlg::DuplicateButton(int iChoice) {
  switch (iChoice) {
    case 0:
      return m_pRbNoDrawings;
    case 1:
      return m_pRbDrawingsInSession;
    default:
      return m_pRbRelatedDrawings;
  }
}

// Level 0 names the page's own catalog; higher levels get an empty name.
CATString KDNPropertyPageDlg::GetResourceFilename(int iLevel) const {
  return iLevel <= 0 ? CATString("KDNPropertyPageDlg") : CATString();
}

// Has no result to return: a CATError thrown while the controls are made is shown to the user and
// the page then asks for its own end. The request is a delayed one because this method, and its
// caller, are still running on the object.
void KDNPropertyPageDlg::Build() {
  KDN_DEBUG_SCOPE("KDNPropertyPageDlg::Build");
  CATTry { BuildControls(); }
  CATCatch(CATError, pError) {
    KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    // The caught error is reference counted and belongs to this handler, so it is released once
    // the prompt is done with it.
    if (pError) pError->Release();
    RequestDelayedDestruction();
  }
  CATEndTry;
}

// Makes the groups from top to bottom and ties each control to its callback and lock. The check
// and radio buttons get no state here; ValueSettings sets it. Some groups and buttons depend on
// the schema or the session, and the code that uses their pointers later has to allow for those
// that were not made.
void KDNPropertyPageDlg::BuildControls() {
  KDN_DEBUG_SCOPE("KDNPropertyPageDlg::BuildControls");
  // May be null. Each use below is guarded, and the locks are then made from an Info that no
  // setting has filled.
  KDNIOptPropertyPageSettingAtt* p = m_pISettingAttForCtrl;
  // Every control beside the lock of its setting, made first in the same
  // frame; the lock greys the control when the administrator locked it.
  auto Check = [&](CATDialog* pFrame, int iOption, const char* pcLock, const char* pcName, int iRow,
                   CATCommandMethod Method, CATULong iAttachment = 0x2, bool bLockPlaced = true,
                   bool bReadAfterInfo = false) {
    // Filled before the optional read below, so it describes the setting as it was before that
    // read could give a missing key its default.
    CATSettingInfo Info;
    if (p) InfoOfCheck(iOption, &Info);
    if (p && bReadAfterInfo) {
      // A missing key gets its default here.
      int iValue = 0;
      // The value is not used; the call is made for what the read does to a missing key.
      // ValueSettings reads the option again when it shows it.
      ReadCheck(iOption, &iValue);
    }
    // The row -1 tells NewOptionLock to give the lock no grid place, which is used when the button
    // itself gets hidden.
    CATDlgLock* pLock = NewOptionLock(pFrame, pcLock, Info, bLockPlaced ? iRow : -1, iAttachment);
    CATDlgCheckButton* pButton = NewOptionButton<CATDlgCheckButton>(pFrame, pcName, iRow, iAttachment);
    // The member is set through the reference before the callback is registered, because
    // CheckChanged finds the button through this member and does nothing while it is null.
    CheckButton(iOption) = pButton;
    AddAnalyseNotificationCB(pButton, pButton->GetChkBModifyNotification(), Method, nullptr);
    pLock->AddAssociatedDialog(pButton);
    return pButton;
  };
  // Counts the groups down the page. The row numbers given to Check and NewOptionLock are another
  // count, that of the rows inside one group's frame.
  int iRow = 0;
  CATDlgFrame* pVersion = NewOptionFrame(this, "KDNVersion", iRow, "KDN_Tlb_About", 0);
  // Each line is a label named by its text, which it shows.
  m_pLbProductName = new CATDlgLabel(pVersion, "Orvel Desk CATIA V5 Module", 0x100000);
  m_pLbProductName->SetGridConstraints(0, 0, 1, 1, 0x2);
  // The joined std::string is a temporary that lives to the end of the full expression, so the
  // characters are still there while the CATString and the label are made from them.
  m_pLbVersion =
      new CATDlgLabel(pVersion, CATString((std::string("Version: ") + KDNPdmSessionUtil::ClientVersion).c_str()), 0x100000);
  m_pLbVersion->SetGridConstraints(1, 0, 1, 1, 0x2);
  m_pLbCatiaLevel =
      new CATDlgLabel(pVersion, CATString((std::string("CATIA Level: ") + s_pcBuildCatiaLevel).c_str()), 0x100000);
  m_pLbCatiaLevel->SetGridConstraints(2, 0, 1, 1, 0x2);

  CATDlgFrame* pFrame = NewOptionFrame(this, "ListView", iRow);
  Check(pFrame, TakeOver, "IdInfoCbTakeOverDialogSearchSettings", "CbTakeOverDialogSearchSettings", 0,
        static_cast<CATCommandMethod>(&KDNPropertyPageDlg::TakeOverDialogSearchSettingsCB));
  {
    // Done by hand rather than through Check, since a push button has no state to read or write.
    // It sits in row 1, below the take-over option in row 0.
    CATSettingInfo Info;
    if (p) p->GetInfoUsePbListViewCust(&Info);
    CATDlgLock* pLock = NewOptionLock(pFrame, "IdInfoCbListView", Info, 1, 0x1E);
    m_pPbListViewCust = NewOptionButton<CATDlgPushButton>(pFrame, "PbListViewCust", 1, 0x1E);
    m_pPbListViewCust->SetSensitivity(CATDlgEnable);
    AddAnalyseNotificationCB(m_pPbListViewCust, m_pPbListViewCust->GetPushBActivateNotification(),
                             static_cast<CATCommandMethod>(&KDNPropertyPageDlg::ListViewCustCB), nullptr);
    pLock->AddAssociatedDialog(m_pPbListViewCust);
  }

  // The rows of these option groups go on from the list-view group's, as
  // the load-with-links group's go on from them.
  pFrame = NewOptionFrame(this, "ShowRelations", iRow);
  Check(pFrame, ShowRelations, "IdInfoCbShowRelations", "CbShowRelations", 2, static_cast<CATCommandMethod>(&KDNPropertyPageDlg::ShowRelationsCB));

  pFrame = NewOptionFrame(this, "ShowRelatedItems", iRow);
  Check(pFrame, ShowCATDrawings, "IdCbShowCATDrawings", "CbShowCATDrawings", 3, static_cast<CATCommandMethod>(&KDNPropertyPageDlg::ShowCATDrawingsCB));
  Check(pFrame, ShowLoadWithLink, "IdCbShowLoadWithLink", "CbShowLoadWithLinksCATPrd", 4, static_cast<CATCommandMethod>(&KDNPropertyPageDlg::ShowLoadWithLinkCB));
  Check(pFrame, ShowLoadWithDrawing, "IdCbShowLoadWithDrawing", "CbShowLoadWithDrawing", 5, static_cast<CATCommandMethod>(&KDNPropertyPageDlg::ShowLoadWithDrawingCB));

  // The load modes the schema lets the user choose, without gaps. The four
  // keys hold one mode: when the administrator locked the key of the mode
  // chosen, every button shows the lock.
  pFrame = NewOptionFrame(this, "ActivateDeactivate", iRow);
  // Visibility affects the buttons only. A hidden mode may still be the stored one, and
  // ValueSettings then leaves all the buttons shown unchecked.
  const CATBoolean Shown[4] = {KDNGlobVarsUtil::GetBothActivDeactivHideShowRBVisible(),
                               KDNGlobVarsUtil::GetActivateDeactivateRBVisible(), KDNGlobVarsUtil::GetHideShowRBVisible(),
                               KDNGlobVarsUtil::GetNonActivDeactivHideShowRBVisible()};
  static const char* const s_LoadModeLocks[4] = {"IdRbBothLoadOptions", "IdRbActivateDeactivate", "IdRbHideShow",
                                                 "IdRbNoChangeLoad"};
  const CATCommandMethod LoadModeMethods[4] = {static_cast<CATCommandMethod>(&KDNPropertyPageDlg::BothLoadOptionsCB), static_cast<CATCommandMethod>(&KDNPropertyPageDlg::ActivateDeactivateCB), static_cast<CATCommandMethod>(&KDNPropertyPageDlg::HideShowCB), static_cast<CATCommandMethod>(&KDNPropertyPageDlg::NoChangeLoadCB)};
  CATSettingInfo LoadModeInfo[4];
  bool bLoadModeLocked = false;
  // A locked key alone is not enough; it must also hold 1. If ActivateDeactivate is locked at 0,
  // the user can still choose among the others, but if HideShow is locked at 1 the choice is
  // fixed.
  for (int i = 0; p && i < 4; i++) {
    InfoOfLoadMode(i, &LoadModeInfo[i]);
    int iValue = 0;
    if (LoadModeInfo[i].IsLocked() && SUCCEEDED(ReadLoadMode(i, &iValue)) && iValue == 1) bLoadModeLocked = true;
  }
  // Marks the four infos alike, while the last argument keeps for each key whether it has an
  // administrator value. This has to come before the next loop, which makes the locks from these
  // infos.
  for (int i = 0; bLoadModeLocked && i < 4; i++)
    LoadModeInfo[i].Set(KDNSessionDialog::LoadModeKey(static_cast<KDNSessionDialog::LoadMode>(i)), true,
                        LoadModeInfo[i].HasAdminValue() != FALSE);
  // The mode index and the row are kept apart so that hidden modes leave no gap: with only modes 2
  // and 3 shown, they go to rows 0 and 1. The row moves on when the button is made, after the lock
  // beside it has used the same number.
  for (int i = 0, iButtonRow = 0; i < 4; i++) {
    if (!Shown[i]) continue;
    CATDlgLock* pLock = NewOptionLock(pFrame, s_LoadModeLocks[i], LoadModeInfo[i], iButtonRow);
    CATDlgRadioButton*& pButton = LoadModeButton(i);
    pButton = NewOptionButton<CATDlgRadioButton>(pFrame, s_LoadModeButtons[i], iButtonRow++);
    AddAnalyseNotificationCB(pButton, pButton->GetRadBModifyNotification(), LoadModeMethods[i], nullptr);
    pLock->AddAssociatedDialog(pButton);
  }

  CATUnicodeString usCacheProperty;
  // The login is tested first, so the session is not asked for the attribute when there is no
  // login. If a condition fails the whole group is left out and the four button pointers are not
  // set here.
  if (KDNGlobVarsUtil::GetLoginOk() &&
      SUCCEEDED(KDNPdmSessionUtil::GetPdmSessionStringAttribute("CadCacheFileItemProperty", &usCacheProperty, 0)) &&
      usCacheProperty != "") {
    pFrame = NewOptionFrame(this, "ReleasedCache", iRow);
    CATSettingInfo Info;
    if (p) p->GetInfoReleasedCacheMode(&Info);
    // The four buttons show one setting, so they share one lock, placed in the first row, and each
    // of them is associated with it.
    CATDlgLock* pLock = NewOptionLock(pFrame, "IdReleasedCache", Info, 0, 0x1E);
    const CATCommandMethod ReleasedCacheMethods[4] = {static_cast<CATCommandMethod>(&KDNPropertyPageDlg::ReleasedCacheOffCB), static_cast<CATCommandMethod>(&KDNPropertyPageDlg::ReleasedCacheAndNativeCB),
                                                      static_cast<CATCommandMethod>(&KDNPropertyPageDlg::ReleasedCacheNativeIfLockedCB), static_cast<CATCommandMethod>(&KDNPropertyPageDlg::ReleasedCacheOnlyCB)};
    for (int i = 0; i < 4; i++) {
      CATDlgRadioButton*& pButton = ReleasedCacheButton(i + 1);
      pButton = NewOptionButton<CATDlgRadioButton>(pFrame, s_ReleasedCacheButtons[i], i, 0x1E);
      AddAnalyseNotificationCB(pButton, pButton->GetRadBModifyNotification(), ReleasedCacheMethods[i], nullptr);
      pLock->AddAssociatedDialog(pButton);
    }
  }
  // Not getting the cache attribute merely leaves its group out, so the error of that call is
  // dropped before the build goes on.
  CATError::CATCleanLastError();

  pFrame = NewOptionFrame(this, "ExpandNeighborhood", iRow);
  {
    CATSettingInfo Info;
    if (p) p->GetInfoDmuClearance(&Info);
    CATDlgLock* pLock = NewOptionLock(pFrame, "IdCbDmuClearance", Info, 0);
    // An inner frame holds label and editor side by side, so that together they fill column 1 and
    // the lock keeps column 0, as with the other options.
    CATDlgFrame* pDmuFrame = new CATDlgFrame(pFrame, "IdDmuClearanceFrame", 0xc0000);
    pDmuFrame->SetGridConstraints(0, 1, 1, 1, 0x2);
    CATDlgLabel* pDmuLabel = new CATDlgLabel(pDmuFrame, "IdDmuClearanceLabel");
    pDmuLabel->SetTitle(OptPageText("LbDmuClearance"));
    pDmuLabel->SetGridConstraints(0, 0, 1, 1, 0x2);
    m_pEdtDmuClearance = new CATDlgEditor(pDmuFrame, "IdEdtDmuClearance", 0x400000);
    m_pEdtDmuClearance->SetGridConstraints(0, 1, 1, 1, 0x2);
    m_pEdtDmuClearance->SetVisibleTextWidth(4);
    // Stays 0 when there is no setting interface, and the editor then shows "0".
    double dClearance = 0.0;
    if (p) p->GetDmuClearance(dClearance);
    // The text is set before the callback is registered below, so filling the editor here cannot
    // run DmuClearanceCB and store the value again.
    KDNUserInterfaceUtil::SetDlgEditorText(PageClearanceText(dClearance), m_pEdtDmuClearance, 0);
    m_pEdtDmuClearance->SetSensitivity(CATDlgEnable);
    AddAnalyseNotificationCB(m_pEdtDmuClearance, m_pEdtDmuClearance->GetEditModifyNotification(),
                             static_cast<CATCommandMethod>(&KDNPropertyPageDlg::DmuClearanceCB), nullptr);
    pLock->AddAssociatedDialog(m_pEdtDmuClearance);
  }

  // The flag starts at 0 and a failed query is forgotten, so the group is left out only when the
  // flag has actually been set.
  unsigned char bNoDuplicateFrame = 0;
  KDNErrorUtil::ForgetError(KDNSchemaUtil::GetStructureDialogDisableSettings(&bNoDuplicateFrame));
  if (!bNoDuplicateFrame) {
    pFrame = NewOptionFrame(this, "DuplicateStructure", iRow);
    CATSettingInfo Info;
    if (p) {
      p->GetInfoDuplicateStructure(&Info);
      // A missing key gets its default here.
      unsigned char b1 = 1, b2 = 0, b3 = 0;
      // The three flags go in with the default choice, the first one on. What comes back is not
      // used here; as with the copy-position option, the info was taken before this read.
      p->GetDuplicateStructure(b1, b2, b3);
    }
    CATDlgLock* pLock = NewOptionLock(pFrame, "IdDuplicateStructure", Info, 0, 0x1E);
    const CATCommandMethod DuplicateMethods[3] = {static_cast<CATCommandMethod>(&KDNPropertyPageDlg::DuplicateStructureNoDrawingsCB),
                                                  static_cast<CATCommandMethod>(&KDNPropertyPageDlg::DuplicateStructureDrawingsInSessionCB),
                                                  static_cast<CATCommandMethod>(&KDNPropertyPageDlg::DuplicateStructureRelatedDrawingsCB)};
    for (int i = 0; i < 3; i++) {
      CATDlgRadioButton*& pButton = DuplicateButton(i);
      pButton = NewOptionButton<CATDlgRadioButton>(pFrame, s_DuplicateButtons[i], i, 0x1E);
      AddAnalyseNotificationCB(pButton, pButton->GetRadBModifyNotification(), DuplicateMethods[i], nullptr);
      pLock->AddAssociatedDialog(pButton);
    }
  }

  pFrame = NewOptionFrame(this, "CopyPosition", iRow);
  Check(pFrame, CopyPosition, "IdCopyPosition", "CbCopyPosition", 0,
        static_cast<CATCommandMethod>(&KDNPropertyPageDlg::CopyPositionCB), 0x1E, true, true);

  pFrame = NewOptionFrame(this, "LoadWithLinks", iRow);
  // With the setting on, the load-current option has row 6 and the other three rows 7, 8 and 9;
  // with it off, those three move up to 6, 7 and 8.
  const bool bShowLoadCurrent = OptPageSettingTrue("PropertyPageShowLodCurrentLink");
  // Hidden without the setting; its lock then has no place.
  CATDlgCheckButton* pLoadCurrent =
      Check(pFrame, LoadCurrent, "IdCbLoadCurrent", "CbLoadCurrent", 6, static_cast<CATCommandMethod>(&KDNPropertyPageDlg::LoadCurrentCB), 0x2, bShowLoadCurrent);
  // The button is hidden rather than left out, so its option is still read and written back by
  // ValueSettings like the other link options.
  if (!bShowLoadCurrent) pLoadCurrent->SetVisibility(CATDlgHide);
  const int b = bShowLoadCurrent ? 6 : 5;
  Check(pFrame, LoadRecurse, "IdCbLoadRecurse", "CbLoadRecurse", b + 1, static_cast<CATCommandMethod>(&KDNPropertyPageDlg::LoadRecurseCB));
  // The setting chooses only the button's name and with it the title; callback and stored option
  // are the same in both cases.
  Check(pFrame, OpenLinkedDocuments, "IdCbOpenLinkedDocuments",
        OptPageSettingTrue("OpenDrawingWithRelatedUseLinkSetting") ? "CbOpenLinkedDocuments"
                                                                   : "CbOpenLinkedDocumentsOf3dFiles",
        b + 2, static_cast<CATCommandMethod>(&KDNPropertyPageDlg::OpenLinkedDocumentsCB));
  Check(pFrame, CATProcessOpenLinkedDocuments, "IdCbOpenLinkedDocuments", "CbCATProcessOpenLinkedDocuments", b + 3,
        static_cast<CATCommandMethod>(&KDNPropertyPageDlg::OpenCATProcessLinkedDocumentsCB));

  // The labels of this group are not kept in members, so the product shown is the one at the time
  // the page was built, and ValueSettings does not renew it.
  const CATUnicodeString usContextProductMethod = KDNPdmSessionUtil::ContextProductMethod();
  if (usContextProductMethod != "") {
    pFrame = NewOptionFrame(this, "ContextProduct", iRow);
    CATDlgLabel* pDesc = new CATDlgLabel(pFrame, "ContextProductDescLab", 0x100000);
    pDesc->SetTitle(OptPageText("ContextProductDescLab"));
    pDesc->SetGridConstraints(0, 0, 1, 1, 0x2);
    CATUnicodeString usProduct, usProductId;
    KDNGlobVarsUtil::GetContextProduct(&usProduct, &usProductId);
    CATDlgLabel* pProductLabel = new CATDlgLabel(pFrame, "ContextProductLab", 0x100000);
    pProductLabel->SetTitle(usProduct);
    pProductLabel->SetGridConstraints(1, 0, 1, 1, 0x2);
  }
}

// Asks the getter of lock and administrator information that belongs to the option. Without the
// setting interface, or for an unknown option, it fails and leaves the info untouched.
HRESULT KDNPropertyPageDlg::InfoOfCheck(int iOption, CATSettingInfo* pInfo) {
  KDNIOptPropertyPageSettingAtt* p = m_pISettingAttForCtrl;
  if (!p) return E_FAIL;
  switch (iOption) {
    case TakeOver:
      return p->GetInfoUseTakeOverDialogSearchSettings(pInfo);
    case ShowRelations:
      return p->GetInfoUseShowRelations(pInfo);
    case ShowCATDrawings:
      return p->GetInfoUseShowCATDrawings(pInfo);
    case ShowLoadWithLink:
      return p->GetInfoUseShowLoadWithLink(pInfo);
    case ShowLoadWithDrawing:
      return p->GetInfoUseShowLoadWithDrawing(pInfo);
    case CopyPosition:
      return p->GetInfoCopyPosition(pInfo);
    case LoadCurrent:
      return p->GetInfoLoadWithLinksCurrent(pInfo);
    case LoadRecurse:
      return p->GetInfoLoadWithLinksRecurse(pInfo);
    case OpenLinkedDocuments:
      return p->GetInfoOpenLinkedDocuments(pInfo);
    case CATProcessOpenLinkedDocuments:
      return p->GetInfoCATProcessOpenLinkedDocuments(pInfo);
  }
  return E_FAIL;
}

// On E_FAIL the value is left as the caller set it. Callers start from 0 and take only 1 as
// chosen, so a mode that cannot be read does not count as the current one.
HRESULT KDNPropertyPageDlg::ReadLoadMode(int iMode, int* piValue) {
  KDNIOptPropertyPageSettingAtt* p = m_pISettingAttForCtrl;
  if (!p) return E_FAIL;
  switch (static_cast<KDNSessionDialog::LoadMode>(iMode)) {
    case KDNSessionDialog::BothLoadOptions:
      return p->GetUseBothLoadOptions(*piValue);
    case KDNSessionDialog::ActivateDeactivate:
      return p->GetUseActivateDeactivate(*piValue);
    case KDNSessionDialog::HideShow:
      return p->GetUseHideShow(*piValue);
    case KDNSessionDialog::NoChangeLoad:
      return p->GetUseNoChangeLoad(*piValue);
  }
  return E_FAIL;
}

// Works like InfoOfCheck for the four load-mode keys. ValueSettings takes a failure here as not
// locked.
HRESULT KDNPropertyPageDlg::InfoOfLoadMode(int iMode, CATSettingInfo* pInfo) {
  KDNIOptPropertyPageSettingAtt* p = m_pISettingAttForCtrl;
  if (!p) return E_FAIL;
  switch (static_cast<KDNSessionDialog::LoadMode>(iMode)) {
    case KDNSessionDialog::BothLoadOptions:
      return p->GetInfoUseBothLoadOptions(pInfo);
    case KDNSessionDialog::ActivateDeactivate:
      return p->GetInfoUseActivateDeactivate(pInfo);
    case KDNSessionDialog::HideShow:
      return p->GetInfoUseHideShow(pInfo);
    case KDNSessionDialog::NoChangeLoad:
      return p->GetInfoUseNoChangeLoad(pInfo);
  }
  return E_FAIL;
}

// Five of the options have getters that fill an int, and those return directly. The other five
// fill an unsigned char, which goes through bValue and is turned into 0 or 1 at the end.
HRESULT KDNPropertyPageDlg::ReadCheck(int iOption, int* piValue) {
  KDNIOptPropertyPageSettingAtt* p = m_pISettingAttForCtrl;
  if (!p) return E_FAIL;
  unsigned char bValue = 0;
  HRESULT hr = E_FAIL;
  switch (iOption) {
    case TakeOver:
      return p->GetUseTakeOverDialogSearchSettings(*piValue);
    case ShowRelations:
      return p->GetUseShowRelations(*piValue);
    case ShowCATDrawings:
      return p->GetUseShowCATDrawings(*piValue);
    case ShowLoadWithLink:
      return p->GetUseShowLoadWithLink(*piValue);
    case ShowLoadWithDrawing:
      return p->GetUseShowLoadWithDrawing(*piValue);
    case CopyPosition:
      hr = p->GetCopyPosition(bValue);
      break;
    case LoadCurrent:
      hr = p->GetLoadWithLinksCurrent(bValue);
      break;
    case LoadRecurse:
      hr = p->GetLoadWithLinksRecurse(bValue);
      break;
    case OpenLinkedDocuments:
      hr = p->GetOpenLinkedDocuments(bValue);
      break;
    case CATProcessOpenLinkedDocuments:
      hr = p->GetCATProcessOpenLinkedDocuments(bValue);
      break;
  }
  // Any non-zero byte becomes 1, so callers can compare with 1. When the read failed the caller's
  // value stays as it was.
  if (SUCCEEDED(hr)) *piValue = bValue ? 1 : 0;
  return hr;
}

// The counterpart of ReadCheck. Two setters are given the normalised int and the rest the flag as
// passed, so callers should hand in TRUE or FALSE, as those in this class do.
HRESULT KDNPropertyPageDlg::WriteCheck(int iOption, unsigned char bOn) {
  KDNIOptPropertyPageSettingAtt* p = m_pISettingAttForCtrl;
  if (!p) return E_FAIL;
  const int iValue = bOn ? 1 : 0;
  switch (iOption) {
    case TakeOver:
      return p->SetUseTakeOverDialogSearchSettings(iValue);
    case ShowRelations:
      return p->SetUseShowRelations(iValue);
    case ShowCATDrawings:
      return p->SetUseShowCATDrawings(bOn);
    case ShowLoadWithLink:
      return p->SetUseShowLoadWithLink(bOn);
    case ShowLoadWithDrawing:
      return p->SetUseShowLoadWithDrawing(bOn);
    case CopyPosition:
      return p->SetCopyPosition(bOn);
    case LoadCurrent:
      return p->SetLoadWithLinksCurrent(bOn);
    case LoadRecurse:
      return p->SetLoadWithLinksRecurse(bOn);
    case OpenLinkedDocuments:
      return p->SetOpenLinkedDocuments(bOn);
    case CATProcessOpenLinkedDocuments:
      return p->SetCATProcessOpenLinkedDocuments(bOn);
  }
  return E_FAIL;
}

// Brings the controls in line with the settings. With 0 it only reads and shows, as a commit does
// before it asks for the show-relations state. With 1, as after a cancel's rollback, it also
// passes each value back through its setter. Only values that were really read are written back;
// the fallbacks used for a failed read are shown but not stored.
void KDNPropertyPageDlg::ValueSettings(unsigned char bWriteBack) {
  KDN_DEBUG_SCOPE("KDNPropertyPageDlg::ValueSettings");
  KDNIOptPropertyPageSettingAtt* p = m_pISettingAttForCtrl;
  // A check option: read (0 when it cannot be), written back on a re-apply,
  // then shown.
  auto ReadCheckBack = [&](int iOption) {
    int iValue = 0;
    // The write goes straight to WriteCheck and not through CheckChanged, so a cancel does not
    // bring up the restart box. A value other than 1 is written back as off, the same as it is
    // shown.
    if (p && SUCCEEDED(ReadCheck(iOption, &iValue)) && bWriteBack) WriteCheck(iOption, iValue == 1 ? TRUE : FALSE);
    return iValue;
  };
  auto ShowCheck = [&](int iOption, int iValue) {
    if (CATDlgCheckButton* pButton = CheckButton(iOption)) pButton->SetState(iValue == 1 ? CATDlgCheck : CATDlgUncheck, 0);
  };
  for (int iOption : {TakeOver, ShowRelations}) ShowCheck(iOption, ReadCheckBack(iOption));

  // The load mode: one of the four keys holds 1; one the administrator
  // locks on comes before the user's own.
  int iLoadMode = -1;
  // The first pass looks only at locked modes, the second at all four, and the search stops at the
  // first that holds 1. With mode 0 at 1 from the user and mode 2 locked at 1, the first pass
  // skips 0 and takes 2; with nothing locked, the second pass takes 0.
  for (int iPass = 0; iPass < 2 && iLoadMode < 0; iPass++)
    for (int i = 0; p && i < 4 && iLoadMode < 0; i++) {
      CATSettingInfo Info;
      if (iPass == 0 && (FAILED(InfoOfLoadMode(i, &Info)) || !Info.IsLocked())) continue;
      int iValue = 0;
      if (SUCCEEDED(ReadLoadMode(i, &iValue)) && iValue == 1) iLoadMode = i;
    }
  // A mode of 0 or more can only have been found with a setting interface, so p needs no test of
  // its own here. When no key holds 1 the mode stays -1: nothing is written and no button is
  // checked.
  if (bWriteBack && iLoadMode >= 0) {
    switch (static_cast<KDNSessionDialog::LoadMode>(iLoadMode)) {
      case KDNSessionDialog::BothLoadOptions:
        p->SetUseBothLoadOptions(1);
        break;
      case KDNSessionDialog::ActivateDeactivate:
        p->SetUseActivateDeactivate(1);
        break;
      case KDNSessionDialog::HideShow:
        p->SetUseHideShow(1);
        break;
      case KDNSessionDialog::NoChangeLoad:
        p->SetUseNoChangeLoad(1);
        break;
    }
  }
  for (int i = 0; i < 4; i++)
    if (CATDlgRadioButton* pButton = LoadModeButton(i)) pButton->SetState(i == iLoadMode ? CATDlgCheck : CATDlgUncheck, 0);

  // Mode 1, off, is what the buttons show when the setting cannot be read. The read and write-back
  // take place even if the group was not built; only the buttons are skipped.
  int iCacheMode = 1;
  if (p && SUCCEEDED(p->GetReleasedCacheMode(iCacheMode)) && bWriteBack) p->SetReleasedCacheMode(iCacheMode);
  for (int i = 0; i < 4; i++)
    if (CATDlgRadioButton* pButton = ReleasedCacheButton(i + 1))
      pButton->SetState(i + 1 == iCacheMode ? CATDlgCheck : CATDlgUncheck, 0);

  for (int iOption : {ShowCATDrawings, ShowLoadWithLink, ShowLoadWithDrawing}) ShowCheck(iOption, ReadCheckBack(iOption));

  // Unlike the cache mode, this setting is neither read nor written back when its group was not
  // built.
  if (m_pRbNoDrawings && m_pRbDrawingsInSession && m_pRbRelatedDrawings) {
    unsigned char b[3] = {1, 0, 0};
    if (p && SUCCEEDED(p->GetDuplicateStructure(b[0], b[1], b[2])) && bWriteBack) p->SetDuplicateStructure(b[0], b[1], b[2]);
    // At most one button may be checked, whatever the flags say: the second flag goes before the
    // third, and the first choice is the fallback. So {0, 0, 1} checks button 2, {0, 1, 1} checks
    // button 1, and {0, 0, 0} checks button 0.
    const int iChecked = b[1] ? 1 : b[2] ? 2 : 0;
    for (int i = 0; i < 3; i++) DuplicateButton(i)->SetState(i == iChecked ? CATDlgCheck : CATDlgUncheck, 0);
  }

  ShowCheck(CopyPosition, ReadCheckBack(CopyPosition));

  // The four link options are read first, then written back, then shown.
  const int Links[4] = {LoadCurrent, LoadRecurse, OpenLinkedDocuments, CATProcessOpenLinkedDocuments};
  int LinkValues[4] = {0, 0, 0, 0};
  bool LinkRead[4] = {false, false, false, false};
  // All four reads are finished before the first write, so a setter that touches one of the other
  // link options cannot change what is read here. LinkRead remembers which values are real and may
  // be written back.
  for (int i = 0; i < 4; i++) LinkRead[i] = p && SUCCEEDED(ReadCheck(Links[i], &LinkValues[i]));
  for (int i = 0; i < 4; i++)
    if (LinkRead[i] && bWriteBack) WriteCheck(Links[i], LinkValues[i] != 0 ? TRUE : FALSE);
  for (int i = 0; i < 4; i++)
    if (CATDlgCheckButton* pButton = CheckButton(Links[i]))
      pButton->SetState(LinkValues[i] != 0 ? CATDlgCheck : CATDlgUncheck, 0);

  // The clearance follows the repository too: after a cancel the process
  // state gets the saved value back, and the editor shows it.
  double dClearance = 0.0;
  if (p && SUCCEEDED(p->GetDmuClearance(dClearance)) && bWriteBack) p->SetDmuClearance(dClearance);
  KDNUserInterfaceUtil::SetDlgEditorText(PageClearanceText(dClearance), m_pEdtDmuClearance, 0);
}

// Reads the button and not the stored setting, so it needs a page whose controls were built. A
// state other than checked counts as off.
HRESULT KDNPropertyPageDlg::GetShowRelationsState(unsigned char* pbShowRelations) const {
  KDN_DEBUG_SCOPE("KDNPropertyPageDlg::GetShowRelationsState");
  KDN_CHECK_ASSERT(pbShowRelations != NULL);
  KDN_CHECK_ASSERT(m_pCbShowRelations != NULL);
  *pbShowRelations = m_pCbShowRelations->GetState() == CATDlgCheck ? 1 : 0;
  KDN_RETURN_OK;
}

// Tells the user once per page that a restart is needed, and reports success even if the box could
// not be shown, so a change is still stored.
HRESULT KDNPropertyPageDlg::ShowWarningBox() {
  if (m_bWarningShown) return S_OK;
  // Set before the box opens, so another change notified while the box is up does not open a
  // second one.
  m_bWarningShown = 1;
  KDN_CHECK_HR_TRACE(KDNPromptUtil::ConfirmBoxOK(OptPageText("RestartBoxTitle"), OptPageText("RestartBoxMessage")),
                     "KDNPromptUtil::ConfirmBoxOK");
  return S_OK;
}

// The common end of the check buttons' callbacks: it stores the button's present state. The range
// is tested before CheckButton is called, since that would map a wrong number to the last button.
void KDNPropertyPageDlg::CheckChanged(int iOption) {
  if (iOption < 0 || iOption >= CheckOptionCount || !CheckButton(iOption) || !m_pISettingAttForCtrl) return;
  // These three options take effect after a restart, and the box comes up before the value is
  // stored. The button's state is read after the box has closed.
  if (iOption == ShowCATDrawings || iOption == ShowLoadWithLink || iOption == ShowLoadWithDrawing) ShowWarningBox();
  const CATULong State = CheckButton(iOption)->GetState();
  // A button that is neither checked nor unchecked has no value to store, and the setting stays as
  // it is.
  if (State != CATDlgCheck && State != CATDlgUncheck) return;
  KDN_CHECK_HR_TRACE(WriteCheck(iOption, State == CATDlgCheck ? TRUE : FALSE), "KDNPropertyPageDlg::WriteCheck");
}

// Stores the state of the one button notified and leaves the other keys to the setters. It is
// called for the button that goes off as well as for the one that comes on.
void KDNPropertyPageDlg::LoadModeChanged(int i) {
  if (i < 0 || i >= 4 || !LoadModeButton(i) || !m_pISettingAttForCtrl) return;
  const CATULong State = LoadModeButton(i)->GetState();
  if (State != CATDlgCheck && State != CATDlgUncheck) return;
  // A checked button makes its mode the one mode; an unchecked one changes
  // nothing, whichever of the two notifications comes first.
  const int iValue = State == CATDlgCheck ? 1 : 0;
  KDNIOptPropertyPageSettingAtt* p = m_pISettingAttForCtrl;
  switch (static_cast<KDNSessionDialog::LoadMode>(i)) {
    case KDNSessionDialog::BothLoadOptions:
      p->SetUseBothLoadOptions(iValue);
      break;
    case KDNSessionDialog::ActivateDeactivate:
      p->SetUseActivateDeactivate(iValue);
      break;
    case KDNSessionDialog::HideShow:
      p->SetUseHideShow(iValue);
      break;
    case KDNSessionDialog::NoChangeLoad:
      p->SetUseNoChangeLoad(iValue);
      break;
  }
}

// Only the checked button writes. Going from mode 1 to mode 4, the notification of button 1 finds
// it unchecked and does nothing, and that of button 4 stores 4, so the order of the two does not
// matter.
void KDNPropertyPageDlg::ReleasedCacheChanged(int iMode) {
  if (iMode < 1 || iMode > 4 || !ReleasedCacheButton(iMode) || !m_pISettingAttForCtrl) return;
  if (ReleasedCacheButton(iMode)->GetState() == CATDlgCheck) m_pISettingAttForCtrl->SetReleasedCacheMode(iMode);
}

// Takes the choice from the button that came on, clears the other two and stores the three flags
// in one call, so exactly one flag is on: choice 1 stores 0, 1, 0. The notification of a button
// that went off ends at the state test.
void KDNPropertyPageDlg::DuplicateStructureChanged(int i) {
  if (i < 0 || i > 2 || !m_pRbNoDrawings || !m_pRbDrawingsInSession || !m_pRbRelatedDrawings || !m_pISettingAttForCtrl)
    return;
  if (DuplicateButton(i)->GetState() != CATDlgCheck) return;
  for (int j = 0; j < 3; j++)
    if (j != i) DuplicateButton(j)->SetState(CATDlgUncheck, 0);
  m_pISettingAttForCtrl->SetDuplicateStructure(i == 0 ? 1 : 0, i == 1 ? 1 : 0, i == 2 ? 1 : 0);
}

// The callbacks from here on carry no state of their own: none uses its arguments, and which
// option changed is fixed by which method BuildControls registered for the button. The value comes
// from the button itself.
void KDNPropertyPageDlg::TakeOverDialogSearchSettingsCB(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNPropertyPageDlg::TakeOverDialogSearchSettingsCB");
  CheckChanged(TakeOver);
}

void KDNPropertyPageDlg::ShowRelationsCB(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNPropertyPageDlg::ShowRelationsCB");
  CheckChanged(ShowRelations);
}

void KDNPropertyPageDlg::ShowCATDrawingsCB(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNPropertyPageDlg::ShowCATDrawingsCB");
  CheckChanged(ShowCATDrawings);
}

void KDNPropertyPageDlg::ShowLoadWithLinkCB(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNPropertyPageDlg::ShowLoadWithLinkCB");
  CheckChanged(ShowLoadWithLink);
}

void KDNPropertyPageDlg::ShowLoadWithDrawingCB(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNPropertyPageDlg::ShowLoadWithDrawingCB");
  CheckChanged(ShowLoadWithDrawing);
}

// The load-mode callbacks pass the enumerator, which must agree with the position of the method in
// BuildControls' table of callbacks.
void KDNPropertyPageDlg::BothLoadOptionsCB(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNPropertyPageDlg::BothLoadOptionsCB");
  LoadModeChanged(KDNSessionDialog::BothLoadOptions);
}

void KDNPropertyPageDlg::ActivateDeactivateCB(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNPropertyPageDlg::ActivateDeactivateCB");
  LoadModeChanged(KDNSessionDialog::ActivateDeactivate);
}

void KDNPropertyPageDlg::HideShowCB(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNPropertyPageDlg::HideShowCB");
  LoadModeChanged(KDNSessionDialog::HideShow);
}

void KDNPropertyPageDlg::NoChangeLoadCB(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNPropertyPageDlg::NoChangeLoadCB");
  LoadModeChanged(KDNSessionDialog::NoChangeLoad);
}

// The number passed is the stored mode itself, counted from 1, and not the index of the button's
// name in its table.
void KDNPropertyPageDlg::ReleasedCacheOffCB(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNPropertyPageDlg::ReleasedCacheOffCB");
  ReleasedCacheChanged(1);
}

void KDNPropertyPageDlg::ReleasedCacheAndNativeCB(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNPropertyPageDlg::ReleasedCacheAndNativeCB");
  ReleasedCacheChanged(2);
}

void KDNPropertyPageDlg::ReleasedCacheNativeIfLockedCB(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNPropertyPageDlg::ReleasedCacheNativeIfLockedCB");
  ReleasedCacheChanged(3);
}

void KDNPropertyPageDlg::ReleasedCacheOnlyCB(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNPropertyPageDlg::ReleasedCacheOnlyCB");
  ReleasedCacheChanged(4);
}

// The duplicate-structure callbacks count from 0, in the order of the three stored flags.
void KDNPropertyPageDlg::DuplicateStructureNoDrawingsCB(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNPropertyPageDlg::DuplicateStructureNoDrawingsCB");
  DuplicateStructureChanged(0);
}

void KDNPropertyPageDlg::DuplicateStructureDrawingsInSessionCB(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNPropertyPageDlg::DuplicateStructureDrawingsInSessionCB");
  DuplicateStructureChanged(1);
}

void KDNPropertyPageDlg::DuplicateStructureRelatedDrawingsCB(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNPropertyPageDlg::DuplicateStructureRelatedDrawingsCB");
  DuplicateStructureChanged(2);
}

void KDNPropertyPageDlg::CopyPositionCB(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNPropertyPageDlg::CopyPositionCB");
  CheckChanged(CopyPosition);
}

void KDNPropertyPageDlg::LoadCurrentCB(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNPropertyPageDlg::LoadCurrentCB");
  CheckChanged(LoadCurrent);
}

void KDNPropertyPageDlg::LoadRecurseCB(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNPropertyPageDlg::LoadRecurseCB");
  CheckChanged(LoadRecurse);
}

void KDNPropertyPageDlg::OpenLinkedDocumentsCB(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNPropertyPageDlg::OpenLinkedDocumentsCB");
  CheckChanged(OpenLinkedDocuments);
}

void KDNPropertyPageDlg::OpenCATProcessLinkedDocumentsCB(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNPropertyPageDlg::OpenCATProcessLinkedDocumentsCB");
  CheckChanged(CATProcessOpenLinkedDocuments);
}

// Runs on each change of the editor's text, so it also sees a number that is half typed. It stores
// the value but does not rewrite the text; the editor shows the stored form when ValueSettings
// next runs.
void KDNPropertyPageDlg::DmuClearanceCB(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNPropertyPageDlg::DmuClearanceCB");
  if (!m_pEdtDmuClearance || !m_pISettingAttForCtrl) return;
  double dValue = 0.0;
  // Text that does not read as one finite number stores a clearance of 0. The value is set again
  // here so that nothing the failed read may have left in it is used.
  if (KDNStringUtil::ReadFiniteNumber(m_pEdtDmuClearance->GetText(), &dValue) != 1) dValue = 0.0;
  m_pISettingAttForCtrl->SetDmuClearance(dValue);
}

void KDNPropertyPageDlg::ListViewCustCB(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNPropertyPageDlg::ListViewCustCB");
  // The session dialog lives on by itself; one whose Build failed has shown
  // why and is ending.
  auto Open = []() -> HRESULT {
    // The nothrow form gives a null pointer instead of an exception when memory runs out, and the
    // check in the next line turns that into an error of Open.
    KDNSessionDialog* pSessionWindow = new (std::nothrow) KDNSessionDialog();
    KDN_CHECK_ASSERT(pSessionWindow != NULL);
    // A failed Build is not passed on, as the user would otherwise get a second message for it.
    // Whether the window can be shown is decided by the test below instead.
    KDNErrorUtil::ForgetError(pSessionWindow->Build());
    if (!pSessionWindow->IsBeingDestroyed()) pSessionWindow->SetVisibility(CATDlgShow);
    return S_OK;
  };
  const HRESULT hr = Open();
  // Reached when the dialog could not be created, not when its Build failed. The error is shown,
  // released and cleared, and the page then asks for its own end, delayed because this callback is
  // still running on it.
  if (FAILED(hr)) {
    CATError* pError = CATError::CATGetLastError(hr);
    KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    if (pError) pError->Release();
    CATError::CATCleanLastError();
    RequestDelayedDestruction();
  }
}
