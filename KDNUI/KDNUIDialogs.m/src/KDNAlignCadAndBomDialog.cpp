// The align-CAD-and-BOM dialog of the update road.

#include "KDNAlignCadAndBomDialog.h"

#include <algorithm>
#include <unordered_set>

#include "CATApplicationFrame.h"
#include "CATDlgCheckButton.h"
#include "CATDlgDocument.h"
#include "CATDlgFrame.h"
#include "CATDlgMultiList.h"
#include "CATDlgNotify.h"
#include "CATDocument.h"
#include "CATError.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIDOMDocument.h"
#include "CATListPtrPsnToBom.h"
#include "CATMsgCatalog.h"
#include "CATRscCatalog.h"
#include "KDNCmd.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNHashTableStringListValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNInfoUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncBomChildDialog.h"
#include "KDNSyncToBom.h"
#include "KDNUpdateParamsDialog.h"
#include "KDNUserInterfaceUtil.h"
#include "PsnToBom.h"

// Maps the CATIA structure of the current window to its BOM and lists the assemblies whose
// children have to be aligned before an update goes on. Build creates the widgets and then runs
// the two steps that a refresh repeats: PrepareMapping brings the PsnToBom records in
// g_KDNSyncToBom up to date, and FillDialog turns them into lines. Both work on m_ListOfProducts
// and m_bShowAll, so a fill has to follow a preparation. A double click opens a child dialog on
// one record. OnOk, OnCancel and OnClose decide what becomes of the update dialog behind this one.
CATImplementClass(KDNAlignCadAndBomDialog, Implementation, KDNDialog, CATNull);

namespace {

const CATDlgStyle s_AlignDialogOwnStyle = 0x40201;
const CATDlgStyle s_AlignFrameStyle = 0x80001;
const CATDlgStyle s_AlignBoxStyle = 0x4100200;

CATDialog* AlignApplicationWindow() {
  CATApplicationFrame* pFrame = CATApplicationFrame::GetFrame();
  return pFrame ? pFrame->GetApplicationDocument() : nullptr;
}

void PresentAlignFailure(HRESULT hr, const char* pcFile, int iLine) {
  // The error is prompted before it is released, because the prompt still reads it. Clearing the
  // last error afterwards keeps a later CATGetLastError from meeting it again.
  CATError* pError = CATError::CATGetLastError(hr);
  KDNCmd::PromptCaughtError(pError, pcFile, iLine);
  if (pError) pError->Release();
  CATError::CATCleanLastError();
}

CATUnicodeString AlignText(const char* pcKey) {
  // A key the catalogue lacks gives an empty text, so a missing entry shows as a blank title or
  // cell.
  return CATMsgCatalog::BuildMessage("KDNAlignCadAndBomDialog", pcKey, nullptr, 0, "");
}

// The icon of a state: the resource "<state key>.Icon" of the dialog's
// resource catalogue, none when it has no such resource.
CATString AlignStateIcon(const char* pcKey) {
  return CATRscCatalog::BuildResource("KDNAlignCadAndBomDialog", CATUnicodeString(pcKey) + ".Icon").ConvertToChar();
}

// The text and icon key of a state shown in the list ("" for one not shown).
const char* AlignStateKey(int iState) {
  switch (iState) {
    case PsnToBom::AllChildrenMapped:
      return "State.AllChildrenMapped";
    case PsnToBom::AutomaticAction:
      return "State.AutomaticAction";
    case PsnToBom::Skipped:
      return "State.Skipped";
    case PsnToBom::IgnoredByUser:
      return "State.IgnoredByUser";
    case PsnToBom::CadInserted:
      return "State.CadInserted";
    case PsnToBom::UserActionRequired:
      return "State.UserActionRequired";
    // FillDialog tests the first character of the key and leaves such a record out of the list.
    // The results are string literals, so a caller frees nothing.
    default:
      return "";
  }
}

// The document of the current window of CATIA's current layout (null
// without a layout or a window); a failed look-up of the window's document
// is returned.
HRESULT AlignCurrentDocument(CATDocument** ppDocument) {
  KDN_DEBUG_SCOPE("KDNAlignCadAndBomDialog::AlignCurrentDocument");
  *ppDocument = nullptr;
  CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
  CATFrmWindow* pWindow = pLayout ? pLayout->GetCurrentWindow() : nullptr;
  // No window is a success with a null document. PrepareMapping then skips its type check and gets
  // no root from the window; it goes on only in a quick preparation that still has the root of an
  // earlier full one.
  if (!pWindow) KDN_RETURN_OK;
  KDN_CHECK_HR(KDNDocUtil::GetDocumentPtrFromWindow(pWindow, ppDocument), "KDNDocUtil::GetDocumentPtrFromWindow");
  KDN_RETURN_OK;
}

// Whether the user may change the PDM object: edit allowed, and only where
// it is not (or that read fails), check-out allowed. A failed read of the
// check-out right is returned.
HRESULT AlignMayBeChanged(const KDNIPdmNode_var& spIPdmNode, unsigned char* pbEdit, unsigned char* pbCheckOut) {
  KDN_DEBUG_SCOPE("KDNAlignCadAndBomDialog::AlignMayBeChanged");
  *pbEdit = 0;
  *pbCheckOut = 0;
  const HRESULT hr = KDNInfoUtil::PdmObjectIsEditAllowed(spIPdmNode, pbEdit, 0);
  if (FAILED(hr)) {
    // A failed read of the edit right counts as "not allowed" and its error is dropped; the output
    // is reset in case the failed call wrote to it.
    KDNErrorUtil::ForgetError(hr);
    *pbEdit = 0;
  }
  // With edit allowed the check-out right is not asked and *pbCheckOut stays 0, so that 0 does not
  // mean "refused". Callers test both values: edit 1 with check-out 0 is a changeable object, 0
  // with 0 is not.
  if (*pbEdit) KDN_RETURN_OK;
  KDN_CHECK_HR(KDNInfoUtil::PdmObjectIsCheckOutAllowed(spIPdmNode, pbCheckOut, nullptr),
               "KDNInfoUtil::PdmObjectIsCheckOutAllowed");
  KDN_RETURN_OK;
}

// A box of information on the dialog.
void AlignInformationBox(CATDialog* pParent, const char* pcName, const CATUnicodeString& usMessage) {
  CATDlgNotify* pBox = new CATDlgNotify(pParent, pcName, s_AlignBoxStyle);
  // The call blocks until the user has answered the box, so the lines after a call of this
  // function run with the box closed.
  pBox->DisplayBlocked(usMessage, "KDN");
  pBox->RequestDelayedDestruction();
}

// The part a product stands for whose CATIA file PDM does not hold (null
// when it stands for none): the document a load made for a part without CAD
// document.
HRESULT AlignPartOfChildWithoutCadInPdm(const KDNILinkToKdn_var& spLink, const CATListValCATUnicodeString& PartClasses,
                                        KDNIPdmObjNode_var* pspIPdmObjNodeOnPart) {
  KDN_DEBUG_SCOPE("KDNAlignCadAndBomDialog::MapChildren");
  *pspIPdmObjNodeOnPart = NULL_var;
  CATBoolean bExist = FALSE;
  KDNIPdmObjNode_var spIPdmObjNode;
  // A failed look-up and a missing part object both end as success with a null output, and the
  // error is cleared. A failed read of the class further down is returned, because then it is open
  // whether the object is a part.
  if (FAILED(spLink->CorrespondingPdmNodesExist(&bExist, nullptr, &spIPdmObjNode, nullptr)) || !bExist ||
      !spIPdmObjNode) {
    CATError::CATCleanLastError();
    KDN_RETURN_OK;
  }
  CATUnicodeString usPdmClass;
  KDN_CHECK_HR(spIPdmObjNode->GetPdmClass(&usPdmClass), "spIPdmObjNode->GetPdmClass");
  // Locate counts from 1 and gives 0 for a class that is not in the list, so an object of another
  // class leaves the output null.
  if (PartClasses.Locate(usPdmClass) > 0) *pspIPdmObjNodeOnPart = spIPdmObjNode;
  KDN_RETURN_OK;
}

}  // namespace

// The caller's style bits are added to the fixed ones. The widgets come with Build, so methods
// that may run without them test the widget pointers first.
KDNAlignCadAndBomDialog::KDNAlignCadAndBomDialog(KDNUpdateParamsDialog* pKDNUpdateParamsDialog,
                                                 const CATDlgStyle& iStyle)
    : KDNDialog(AlignApplicationWindow(), "KDNAlignCadAndBomDialog", s_AlignDialogOwnStyle | iStyle,
                KDNIPdmUpdCtx_var()),
      m_pKDNUpdateParamsDialog(pKDNUpdateParamsDialog) {}

// The comparison with this matters when the update dialog already points at another align dialog:
// that pointer must survive the end of this one. Unlike UnregisterDialogPointer, the destructor
// does not end the child dialogs; it only makes them drop their pointer back.
KDNAlignCadAndBomDialog::~KDNAlignCadAndBomDialog() {
  // Whatever ends first, no dialog of the chain keeps a pointer to this one.
  if (m_pKDNUpdateParamsDialog && m_pKDNUpdateParamsDialog->m_pKDNAlignCadAndBomDialog == this)
    m_pKDNUpdateParamsDialog->m_pKDNAlignCadAndBomDialog = nullptr;
  for (KDNSyncBomChildDialog* pChild : m_ChildDialogs) pChild->ForgetAlignDialog();
  m_ChildDialogs.clear();
  // The widgets go with the dialog's widget tree.
  m_pMappedDocList = nullptr;
  m_pEditorFrame = nullptr;
  m_pShowAllCB = nullptr;
  m_pKDNUpdateParamsDialog = nullptr;
}

CATString KDNAlignCadAndBomDialog::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "KDNAlignCadAndBomDialog";
  // The level is counted down by one for CATDlgDialog: level 1 here asks for its level 0.
  return CATDlgDialog::GetResourceFilename(iLevel - 1);
}

void KDNAlignCadAndBomDialog::UnregisterDialogPointer() {
  if (m_pKDNUpdateParamsDialog && m_pKDNUpdateParamsDialog->m_pKDNAlignCadAndBomDialog == this)
    m_pKDNUpdateParamsDialog->m_pKDNAlignCadAndBomDialog = nullptr;
  // The child dialogs opened here end with this dialog, without acting.
  std::vector<KDNSyncBomChildDialog*> Children;
  // The swap empties the member before the walk. A call of ForgetChildDialog while a child ends
  // then erases from the emptied member and not from the vector being walked, whose iterators
  // would otherwise become invalid.
  Children.swap(m_ChildDialogs);
  for (KDNSyncBomChildDialog* pChild : Children) pChild->EndWithoutRefresh();
}

void KDNAlignCadAndBomDialog::ForgetChildDialog(KDNSyncBomChildDialog* pChildDialog) {
  // A dialog that is not in the list is no error: remove finds nothing and erase gets an empty
  // range.
  m_ChildDialogs.erase(std::remove(m_ChildDialogs.begin(), m_ChildDialogs.end(), pChildDialog), m_ChildDialogs.end());
}

// The caller shows the dialog when *pbShowDialog is TRUE on return. Where it is FALSE after the
// first assertion, the dialog has already requested its own destruction, so the caller must not
// show or delete it. The widgets are created before the mapping runs because FillDialog needs the
// list.
HRESULT KDNAlignCadAndBomDialog::Build(CATBoolean* pbShowDialog) {
  KDN_DEBUG_SCOPE("KDNAlignCadAndBomDialog::Build");
  KDN_CHECK_ASSERT(pbShowDialog != NULL);
  *pbShowDialog = FALSE;
  m_pEditorFrame = new CATDlgFrame(this, "KDNAlignDialogEditorFrame", s_AlignFrameStyle);
  m_pEditorFrame->SetGridConstraints(1, 0, 1, 1, CATGRID_4SIDES);
  m_pEditorFrame->SetGridColumnResizable(0, 1);
  m_pEditorFrame->SetGridRowResizable(0, 1);

  // Column 0 holds the PDM key of the CAD file and is hidden below; OnDoubleClickLine reads it
  // back to find the record of a line. The column numbers here, in the width calls and in
  // FillDialog have to stay in step.
  m_pMappedDocList = new CATDlgMultiList(m_pEditorFrame, "MappedDocList", 0);
  const CATUnicodeString Titles[5] = {"", AlignText("MappedDocList.State"), AlignText("MappedDocList.FileName"),
                                      AlignText("MappedDocList.CatiaPartnumber"),
                                      AlignText("MappedDocList.RelatedPart")};
  m_pMappedDocList->SetColumnTitles(5, Titles);
  m_pMappedDocList->SetVisibleColumnCount(4);
  m_pMappedDocList->SetGridConstraints(1, 0, 1, 1, CATGRID_4SIDES);
  m_pMappedDocList->SetColumnVisibility(0, CATDlgHide);
  // The widths come from the schema settings and are applied after the titles have created the
  // columns. Column 0 gets none, since it stays hidden.
  SetColumnWidth(KDNSchemaUtil::AlignDlgColumnWidthState(), 1);
  SetColumnWidth(KDNSchemaUtil::AlignDlgColumnWidthFileName(), 2);
  SetColumnWidth(KDNSchemaUtil::AlignDlgColumnWidthCatiaPartNumber(), 3);
  SetColumnWidth(KDNSchemaUtil::AlignDlgColumnWidthRelatedPart(), 4);

  m_pShowAllCB = new CATDlgCheckButton(m_pEditorFrame, "ShowAllCB", 0);
  m_pShowAllCB->SetGridConstraints(2, 0, 1, 1, CATGRID_4SIDES);
  m_pShowAllCB->SetTitle(AlignText("ShowAllCB.Title"));
  m_pShowAllCB->SetState(CATDlgUncheck, 0);

  AddCallbackId(AddAnalyseNotificationCB(m_pMappedDocList, m_pMappedDocList->GetListActivateNotification(),
                                         (CATCommandMethod)&KDNAlignCadAndBomDialog::OnDoubleClickLine, nullptr));
  AddCallbackId(AddAnalyseNotificationCB(this, GetDiaOKNotification(), (CATCommandMethod)&KDNAlignCadAndBomDialog::OnOk,
                                         nullptr));
  AddCallbackId(AddAnalyseNotificationCB(this, GetDiaCANCELNotification(),
                                         (CATCommandMethod)&KDNAlignCadAndBomDialog::OnClose, nullptr));
  // The Apply notification leads to OnCancel, which returns to the update dialog, while Cancel,
  // Close and the window's close box lead to OnClose, which ends the update dialog as well. Keep
  // this in mind when reading the handler names.
  AddCallbackId(AddAnalyseNotificationCB(this, GetDiaAPPLYNotification(),
                                         (CATCommandMethod)&KDNAlignCadAndBomDialog::OnCancel, nullptr));
  AddCallbackId(AddAnalyseNotificationCB(this, GetDiaCLOSENotification(),
                                         (CATCommandMethod)&KDNAlignCadAndBomDialog::OnClose, nullptr));
  AddCallbackId(AddAnalyseNotificationCB(this, GetWindCloseNotification(),
                                         (CATCommandMethod)&KDNAlignCadAndBomDialog::OnClose, nullptr));
  AddCallbackId(AddAnalyseNotificationCB(m_pShowAllCB, m_pShowAllCB->GetChkBModifyNotification(),
                                         (CATCommandMethod)&KDNAlignCadAndBomDialog::OnShowAllCB, nullptr));

  // g_KDNSyncToBom outlives this dialog, so what an earlier run left about inserted CAD files is
  // reset before the mapping reads the records. The CAD ids are refreshed only if that worked.
  HRESULT hr = g_KDNSyncToBom.ResetInsertedCad();
  if (SUCCEEDED(hr)) hr = g_KDNSyncToBom.RefreshCadIds();
  if (FAILED(hr)) {
    PresentAlignFailure(hr, __FILE__, __LINE__);
    // The failure has been shown here, and the dialog goes away without having been visible.
    RequestDelayedDestruction();
    return E_FAIL;
  }
  hr = PrepareMapping(TRUE, pbShowDialog);
  if (FAILED(hr)) {
    // An empty list with OK insensitive; the user reads why.
    PresentAlignFailure(hr, __FILE__, __LINE__);
    *pbShowDialog = TRUE;
    SetOKSensitivity(CATDlgDisable);
    KDN_RETURN_OK;
  }
  // Success with FALSE means there is nothing to align: the document in the window is no
  // CATProduct, or the root has no mapping.
  if (!*pbShowDialog) {
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }
  // FillDialog sets *pbShowDialog anew, so the TRUE of the preparation does not survive a fill
  // that finds nothing to show.
  hr = FillDialog(pbShowDialog);
  if (FAILED(hr)) {
    // The update that opened the dialog ends with the failure and shows it
    // once.
    RequestDelayedDestruction();
    *pbShowDialog = FALSE;
    return hr;
  }
  if (!*pbShowDialog) RequestDelayedDestruction();
  KDN_RETURN_OK;
}

// An empty width leaves the column as it is. Text that is no number counts as 0, and a width below
// 1 hides the column: "12" sets 12 characters, while "0", "-3" and "abc" hide it.
void KDNAlignCadAndBomDialog::SetColumnWidth(const CATUnicodeString& usWidth, const int& iColumn) {
  if (!m_pMappedDocList || usWidth.GetLengthInChar() == 0) return;
  int iWidth = 0;
  if (usWidth.ConvertToNum(&iWidth, "%d") < 1) iWidth = 0;
  if (iWidth < 1)
    m_pMappedDocList->SetColumnVisibility(iColumn, CATDlgHide);
  else
    m_pMappedDocList->SetColumnTextWidth(iColumn, iWidth);
}

// Picks the children the mapping has to look at. With m_bShowAll the output is replaced by the
// whole list; otherwise hits are appended, so the caller passes an empty list. A child counts when
// it stands for a PDM object and either it or its father is both editable and dirty.
HRESULT KDNAlignCadAndBomDialog::GetRelevanPsnChildNodes(const KDNIPsnNode_var& spPsnNodeOnRoot,
                                                         CATListValCATBaseUnknown_var* pRelevantPsnChildNodes) {
  KDN_DEBUG_SCOPE("KDNAlignCadAndBomDialog::GetRelevanPsnChildNodes");
  KDN_CHECK_VAR(spPsnNodeOnRoot);
  KDN_CHECK_ASSERT(pRelevantPsnChildNodes != NULL);
  CATListValCATBaseUnknown_var AllChildren;
  KDN_CHECK_HR(spPsnNodeOnRoot->GetAllChildren(&AllChildren, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE, FALSE, FALSE),
               "spPsnNodeOnRoot->GetAllChildren");
  if (m_bShowAll) {
    *pRelevantPsnChildNodes = AllChildren;
    KDN_RETURN_OK;
  }
  // Whether a product's PDM object may be edited and its document is dirty.
  auto EditableAndDirty = [](const CATIProduct_var& spProduct, bool* pbLinked, bool* pbYes) -> HRESULT {
    *pbLinked = *pbYes = false;
    KDNIPsnNode_var spPsnNode(spProduct);
    KDNILinkToKdn_var spLink(spProduct);
    KDN_CHECK_VAR(spPsnNode);
    KDN_CHECK_VAR(spLink);
    CATBoolean bExist = FALSE;
    KDNIPdmObjNode_var spIPdmObjNodeOnPart;
    KDN_CHECK_HR(spLink->CorrespondingPdmNodesExist(&bExist, nullptr, &spIPdmObjNodeOnPart, nullptr),
                 "spLink->CorrespondingPdmNodesExist");
    // A product without a PDM object is reported as not linked, which is a success. The caller
    // then drops a child of that kind without asking its father.
    if (!bExist || !spIPdmObjNodeOnPart) return S_OK;
    *pbLinked = true;
    unsigned char bEdit = 0;
    KDN_CHECK_HR(KDNInfoUtil::PdmObjectIsEditAllowed(KDNIPdmNode_var(spIPdmObjNodeOnPart), &bEdit, 0),
                 "KDNInfoUtil::PdmObjectIsEditAllowed");
    CATBoolean bDirty = FALSE;
    KDN_CHECK_HR(spPsnNode->DocumentIsDirty(&bDirty), "spPsnNode->DocumentIsDirty");
    *pbYes = bEdit && bDirty;
    return S_OK;
  };
  for (int i = 1; i <= AllChildren.Size(); i++) {
    CATIProduct_var spChild(AllChildren[i]);
    KDN_CHECK_VAR(spChild);
    bool bLinked = false, bYes = false;
    KDN_CHECK_HR(EditableAndDirty(spChild, &bLinked, &bYes), "EditableAndDirty");
    if (!bLinked) continue;
    // A clean child still matters under a changed father, because the father's BOM lines are what
    // gets aligned. Example: a clean part in an editable, dirty assembly is kept; with the
    // assembly clean too, it is dropped. A father without PDM object leaves bYes false, which
    // drops the child as well.
    if (!bYes) {
      KDNIPsnNode_var spPsnNodeOnChild(spChild);
      CATIProduct_var spFather;
      KDN_CHECK_HR(spPsnNodeOnChild->GetFatherProduct(&spFather, TRUE, FALSE), "spPsnNodeOnChild->GetFatherProduct");
      KDN_CHECK_VAR(spFather);
      bool bFatherLinked = false;
      KDN_CHECK_HR(EditableAndDirty(spFather, &bFatherLinked, &bYes), "EditableAndDirty");
    }
    if (bYes) pRelevantPsnChildNodes->Append(AllChildren[i]);
  }
  KDN_RETURN_OK;
}

// Decides two things for a record from the rights on its CAD file: whether its BOM is fetched, and
// whether it is shown. An editable but unchanged file is fetched, yet hidden unless m_bShowAll is
// set; a file with neither right is not fetched and is hidden in both modes.
HRESULT KDNAlignCadAndBomDialog::ApplyCadRule(PsnToBom* pPsnToBom, const KDNIPdmNode_var& spIPdmNodeOnCad,
                                              CATListPtrPsnToBom* pFetchSet) {
  KDN_DEBUG_SCOPE("KDNAlignCadAndBomDialog::ApplyCadRule");
  unsigned char bEdit = 0, bCheckOut = 0;
  KDN_CHECK_HR(AlignMayBeChanged(spIPdmNodeOnCad, &bEdit, &bCheckOut), "AlignMayBeChanged");
  CATBoolean bDirty = FALSE;
  // The dirty state is read only for an editable file, since bShown does not use it otherwise.
  if (bEdit) {
    KDNIPsnNode_var spPsnNode(pPsnToBom->GetPsnNode());
    KDN_CHECK_VAR(spPsnNode);
    KDN_CHECK_HR(spPsnNode->DocumentIsDirty(&bDirty), "spPsnNode->DocumentIsDirty");
  }
  if (bEdit || bCheckOut) pFetchSet->Append(pPsnToBom);
  const bool bShown = (bEdit && bDirty) || (m_bShowAll && (bEdit || bCheckOut));
  // The mark is written in both directions. Records are kept between preparations, so one hidden
  // earlier has to become visible again when the user checks the show-all box or changes the
  // document.
  pPsnToBom->SetReadOnlyIgnore(bShown ? 0 : 1);
  KDN_RETURN_OK;
}

// Enters each child into the record of its father, either by the key of its CATIA file or, where
// PDM has no such file, by the key of its part. It needs the records that PrepareMapping created,
// because a child whose father has no record is passed over.
HRESULT KDNAlignCadAndBomDialog::MapChildren(const CATListValCATBaseUnknown_var& RelevantChildren) {
  KDN_DEBUG_SCOPE("KDNAlignCadAndBomDialog::MapChildren");
  CATListValCATUnicodeString PartClasses;
  bool bPartClassesRead = false;
  // Each pass maps the children and fetches the BOMs of parts it met for
  // the first time; a pass that expands nothing new ends the passes, and
  // there are never more passes than children and one.
  for (int iPass = 0; iPass <= RelevantChildren.Size(); iPass++) {
    // The set is built anew in each pass, so the fetch below gets just the records mapped in this
    // pass.
    CATListPtrPsnToBom FetchSet;
    for (int i = 1; i <= RelevantChildren.Size(); i++) {
      CATIProduct_var spChild(RelevantChildren[i]);
      PsnToBom* pChildRecord = nullptr;
      // A child without a record is no failure at this point: the branch for parts without CAD
      // file does not need one, and the other branch tests for it later.
      if (FAILED(g_KDNSyncToBom.GetPsnToBom(spChild, &pChildRecord, nullptr))) CATError::CATCleanLastError();
      KDNILinkToKdn_var spLink(spChild);
      KDN_CHECK_VAR(spLink);
      CATBoolean bExists = FALSE;
      KDNIPdmNode_var spIPdmNodeOnFile;
      // A failed look-up is treated like a file PDM does not hold. The node is reset so that the
      // tests below can rely on null for both.
      if (FAILED(spLink->CatiaFilePdmNodeExists(&bExists, &spIPdmNodeOnFile, FALSE)) || !bExists || !spIPdmNodeOnFile) {
        CATError::CATCleanLastError();
        spIPdmNodeOnFile = NULL_var;
      }
      // A CATIA file PDM does not hold may still be a part's: the document
      // a load made for a part without CAD document stands for that part,
      // and its BOM line is in CATIA.
      KDNIPdmObjNode_var spIPdmObjNodeOnPart;
      if (!spIPdmNodeOnFile) {
        // The part class names are read at most once per call, and only when a child without a
        // file in PDM turns up.
        if (!bPartClassesRead) {
          KDN_CHECK_HR(KDNSchemaUtil::GetPartClassNames(&PartClasses, nullptr, nullptr),
                       "KDNSchemaUtil::GetPartClassNames");
          bPartClassesRead = true;
        }
        KDN_CHECK_HR(AlignPartOfChildWithoutCadInPdm(spLink, PartClasses, &spIPdmObjNodeOnPart),
                     "AlignPartOfChildWithoutCadInPdm");
        if (!spIPdmObjNodeOnPart) continue;
      }
      KDNIPsnNode_var spPsnNodeOnChild(spChild);
      KDN_CHECK_VAR(spPsnNodeOnChild);
      CATIProduct_var spFather;
      KDN_CHECK_HR(spPsnNodeOnChild->GetFatherProduct(&spFather, TRUE, FALSE), "spPsnNodeOnChild->GetFatherProduct");
      KDN_CHECK_VAR(spFather);
      PsnToBom* pFatherRecord = nullptr;
      if (FAILED(g_KDNSyncToBom.GetPsnToBom(spFather, &pFatherRecord, nullptr)) || !pFatherRecord) {
        CATError::CATCleanLastError();
        continue;
      }
      // A child of this kind is mapped by file name and part key. It does not go into the fetch
      // set, so its own BOM is not expanded from here.
      if (!!spIPdmObjNodeOnPart) {
        CATUnicodeString usFileName;
        const CATIProduct_var spReference = spChild->GetReferenceProduct();
        KDN_CHECK_HR(KDNFileUtil::GetFileName(spReference, &usFileName), "KDNFileUtil::GetFileName");
        KDN_CHECK_HR(pFatherRecord->SetChildMappingByPart(spChild, usFileName, spIPdmObjNodeOnPart->GetPdmKey()),
                     "pFatherRecord->SetChildMappingByPart");
        continue;
      }
      if (!pChildRecord) continue;
      KDN_CHECK_HR(pFatherRecord->SetChildMapping(spChild, spIPdmNodeOnFile->GetPdmKey(), pChildRecord),
                   "pFatherRecord->SetChildMapping");
      FetchSet.Append(pChildRecord);
    }
    unsigned char bExpanded = 0;
    KDN_CHECK_HR(g_KDNSyncToBom.FetchBomChildrenFromPdmSet(FetchSet, 1, &bExpanded),
                 "g_KDNSyncToBom.FetchBomChildrenFromPdmSet");
    // Parts fetched in this pass can give later children a place to map to, hence the repetition.
    // With 3 children there are at most 4 passes, even if each one reports something new.
    if (!bExpanded) break;
  }
  KDN_RETURN_OK;
}

// A full preparation rebuilds the records and the list of products from the current window; a
// quick one only maps the children again on the known root. pbShowDialog may be null, as in a
// refresh, where the dialog is already open.
HRESULT KDNAlignCadAndBomDialog::PrepareMapping(unsigned char bFullMapping, CATBoolean* pbShowDialog) {
  KDN_DEBUG_SCOPE("KDNAlignCadAndBomDialog::PrepareMapping");
  CATDocument* pDocument = nullptr;
  KDN_CHECK_HR(AlignCurrentDocument(&pDocument), "AlignCurrentDocument");
  CATIProduct_var spIProductOnRoot;
  if (pDocument) {
    CATUnicodeString usType;
    KDN_CHECK_HR(KDNDocUtil::GetDocumentType(pDocument, &usType), "KDNDocUtil::GetDocumentType");
    // This test precedes the choice of the root, so even a quick preparation ends here without
    // mapping when another kind of document is in the current window.
    if (usType != usCATPRODUCT) {
      if (pbShowDialog) *pbShowDialog = FALSE;
      KDN_RETURN_OK;
    }
    KDN_CHECK_HR(KDNDocUtil::GetDocumentRootProduct(*pDocument, &spIProductOnRoot),
                 "KDNDocUtil::GetDocumentRootProduct");
  }
  // A quick preparation works on the products of the last full one.
  if (!bFullMapping && !m_bShowAll && !!m_spProductOnRoot) spIProductOnRoot = m_spProductOnRoot;
  const KDNIPsnNode_var spPsnNodeOnRoot(spIProductOnRoot);
  KDN_CHECK_VAR(spPsnNodeOnRoot);
  CATListValCATBaseUnknown_var RelevantChildren;
  KDN_CHECK_HR(GetRelevanPsnChildNodes(spPsnNodeOnRoot, &RelevantChildren), "GetRelevanPsnChildNodes");

  // With m_bShowAll a quick request takes the full road too, in step with the choice of the root
  // above. ChildDialogClosed therefore causes a full preparation while the show-all box is
  // checked.
  if (bFullMapping || m_bShowAll) {
    CATListValCATUnicodeString NonBomCads;
    CATHashTabKDNHashTableStringListValue PartsForCad(KDNHashTableStringListValue::Hash,
                                                      KDNHashTableStringListValue::Compare,
                                                      KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE));
    // The table owns nothing: its values go with it on every way out.
    struct OwnedValues {
      CATHashTabKDNHashTableStringListValue& Table;
      ~OwnedValues() { KDNErrorUtil::ForgetError(KDNHashTableUtil::RemoveAll(&Table, 1)); }
    } PartsForCadValues{PartsForCad};
    unsigned char bRootMapped = 0;
    KDN_CHECK_HR(g_KDNSyncToBom.GetPartsForCADInWindow(spIProductOnRoot, RelevantChildren, &NonBomCads, &PartsForCad,
                                                       &bRootMapped),
                 "g_KDNSyncToBom.GetPartsForCADInWindow");
    if (pbShowDialog) *pbShowDialog = bRootMapped ? TRUE : FALSE;
    // An unmapped root ends the preparation as a success. Up to here neither m_spProductOnRoot nor
    // m_ListOfProducts has been replaced, so both still hold the state of the last full
    // preparation.
    if (!bRootMapped) KDN_RETURN_OK;
    m_spProductOnRoot = spIProductOnRoot;
    g_KDNSyncToBom.SetMappingRoot(spIProductOnRoot);
    KDNIPdmNodeCont_var spIPdmNodeCont;
    KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont),
                 "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
    KDN_CHECK_VAR(spIPdmNodeCont);
    // The root comes first and the relevant children follow. FillDialog and OnOk walk this same
    // list later, so it has to be complete before either runs.
    m_ListOfProducts.RemoveAll();
    m_ListOfProducts.Append(CATBaseUnknown_var(spIProductOnRoot));
    m_ListOfProducts.Append(RelevantChildren);
    std::unordered_set<CATUnicodeString> NonBom;
    // Copied into a set because the loop below asks for membership for each new file.
    for (int i = 1; i <= NonBomCads.Size(); i++) NonBom.insert(NonBomCads[i]);

    CATListPtrPsnToBom FetchSet;
    std::unordered_set<CATUnicodeString> SeenFiles;
    auto Node = [&](const CATUnicodeString& usKey) {
      KDNIPdmNode_var spNode;
      CATBoolean bFound = FALSE;
      // An empty key is not looked up at all, and a key that is not found is no failure. Callers
      // test the returned node for null.
      if (usKey.GetLengthInChar() == 0 || FAILED(spIPdmNodeCont->GetPdmNodeByKey(usKey, &spNode, &bFound)) || !bFound)
        CATError::CATCleanLastError();
      return spNode;
    };
    for (int i = 1; i <= m_ListOfProducts.Size(); i++) {
      CATIProduct_var spProduct(m_ListOfProducts[i]);
      PsnToBom* pRecord = nullptr;
      if (FAILED(g_KDNSyncToBom.GetPsnToBom(spProduct, &pRecord, nullptr))) CATError::CATCleanLastError();
      if (pRecord) {
        KDN_CHECK_HR(pRecord->ValidateExistingBomChildren(), "pRecord->ValidateExistingBomChildren");
        const KDNIPdmNode_var spCad = Node(pRecord->GetCadPdmKey());
        const KDNIPdmNode_var spPart = Node(pRecord->GetPartPdmKey());
        // The part's rights come before those of the file. If the part can be neither edited nor
        // checked out, the record is hidden and the file is not asked. If either node is missing,
        // the mark of the record stays as it was.
        if (!!spCad && !!spPart) {
          unsigned char bEdit = 0, bCheckOut = 0;
          KDN_CHECK_HR(AlignMayBeChanged(spPart, &bEdit, &bCheckOut), "AlignMayBeChanged");
          if (!bEdit && !bCheckOut)
            pRecord->SetReadOnlyIgnore(1);
          else
            KDN_CHECK_HR(ApplyCadRule(pRecord, spCad, &FetchSet), "ApplyCadRule");
        }
      }
      KDNILinkToKdn_var spLink(spProduct);
      KDN_CHECK_VAR(spLink);
      CATBoolean bExists = FALSE;
      KDNIPdmNode_var spIPdmNodeOnFile;
      if (FAILED(spLink->CatiaFilePdmNodeExists(&bExists, &spIPdmNodeOnFile, FALSE)) || !bExists || !spIPdmNodeOnFile) {
        CATError::CATCleanLastError();
        continue;
      }
      const CATUnicodeString usCadKey = spIPdmNodeOnFile->GetPdmKey();
      // The key is entered before pRecord is tested, so a file whose record exists counts as seen
      // as well. Example: with two instances of one file and no record yet, the first instance
      // goes on to create the record and the second stops here.
      if (!SeenFiles.insert(usCadKey).second || pRecord) continue;
      PsnToBom* pNewRecord = nullptr;
      // A file reported as not belonging to the BOM gets a record without part keys and with the
      // flag 0; any other file gets the keys found for it and the flag 1.
      if (NonBom.count(usCadKey)) {
        KDN_CHECK_HR(g_KDNSyncToBom.AddPsnToBom(spProduct, CATListValCATUnicodeString(), 0, &pNewRecord),
                     "g_KDNSyncToBom.AddPsnToBom");
      } else {
        CATListValCATUnicodeString PartKeys;
        // A file without an entry in the table is no reason to stop: the error is cleared and the
        // record is still added.
        if (FAILED(KDNHtUtil::GetValue(PartsForCad, usCadKey, &PartKeys))) CATError::CATCleanLastError();
        KDN_CHECK_HR(g_KDNSyncToBom.AddPsnToBom(spProduct, PartKeys, 1, &pNewRecord), "g_KDNSyncToBom.AddPsnToBom");
      }
      if (pNewRecord) {
        const KDNIPdmNode_var spCad = Node(pNewRecord->GetCadPdmKey());
        if (!!spCad) KDN_CHECK_HR(ApplyCadRule(pNewRecord, spCad, &FetchSet), "ApplyCadRule");
      }
    }
    // The BOMs are fetched for the whole set in one call after the loop, and before MapChildren,
    // which maps children onto the lines of their fathers.
    KDN_CHECK_HR(g_KDNSyncToBom.FetchBomChildrenFromPdmSet(FetchSet, 0, nullptr),
                 "g_KDNSyncToBom.FetchBomChildrenFromPdmSet");
  }
  KDN_CHECK_HR(MapChildren(RelevantChildren), "MapChildren");
  KDN_RETURN_OK;
}

// Collects the records of m_ListOfProducts, sorts them by state and writes one line for each that
// passes the filters. *pbShowDialog, where given, becomes TRUE for a written line or for a record
// hidden by its read-only mark.
HRESULT KDNAlignCadAndBomDialog::FillDialog(CATBoolean* pbShowDialog) {
  KDN_DEBUG_SCOPE("KDNAlignCadAndBomDialog::FillDialog");
  KDN_CHECK_ASSERT(m_pMappedDocList != NULL);
  if (pbShowDialog) *pbShowDialog = FALSE;
  // Cleared before anything can fail, so a refill does not add to old lines and a failed one does
  // not leave them standing.
  m_pMappedDocList->ClearLine(-1);
  KDNIPdmNodeCont_var spIPdmNodeCont;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont),
               "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  std::vector<PsnToBom*> Records;
  std::unordered_set<PsnToBom*> Collected;
  for (int i = 1; i <= m_ListOfProducts.Size(); i++) {
    PsnToBom* pRecord = nullptr;
    if (FAILED(g_KDNSyncToBom.GetPsnToBom(CATIProduct_var(m_ListOfProducts[i]), &pRecord, nullptr)) || !pRecord) {
      CATError::CATCleanLastError();
      continue;
    }
    // A record without part lists nothing (and has no part to ask).
    if (!pRecord->IsMapped()) continue;
    unsigned char bAllowed = 0;
    KDN_CHECK_HR(pRecord->AllowSyncChildren(&bAllowed), "pRecord->AllowSyncChildren");
    if (!bAllowed) continue;
    // A hidden record still opens the dialog while the show-all box is unchecked, even if the list
    // stays empty, so that the user can reach the box that reveals it.
    if (pRecord->GetReadOnlyIgnore()) {
      if (!m_bShowAll && pbShowDialog) *pbShowDialog = TRUE;
      continue;
    }
    // Several products can lead to the same record, for example two instances of one assembly; the
    // set keeps it to one line.
    if (Collected.insert(pRecord).second) Records.push_back(pRecord);
  }
  // The stable sort keeps records of equal state in the order of the product list, so the lines do
  // not change places among themselves on a refresh.
  std::stable_sort(Records.begin(), Records.end(),
                   [](PsnToBom* pA, PsnToBom* pB) { return PsnToBom::CompareByStateR(pA, pB) < 0; });
  bool bNeedsAction = false;
  for (PsnToBom* pRecord : Records) {
    const CATUnicodeString usPartKey = pRecord->GetPartPdmKey();
    const int iState = pRecord->GetMappingState();
    const char* pcKey = AlignStateKey(iState);
    if (!*pcKey) continue;
    // One record in either of these states is enough to make OK insensitive at the end of the
    // fill.
    if (iState == PsnToBom::CadInserted || iState == PsnToBom::UserActionRequired) bNeedsAction = true;
    if (usPartKey.GetLengthInChar() == 0) continue;
    const CATIProduct_var spProduct = pRecord->GetPsnNode();
    KDN_CHECK_VAR(spProduct);
    const CATIProduct_var spReference = spProduct->GetReferenceProduct();
    CATUnicodeString usFileName, usFileType;
    const HRESULT hrFileName = KDNFileUtil::GetFileName(spReference, &usFileName, &usFileType);
    // A file name that cannot be read costs only this line: the failure is traced and forgotten,
    // and the fill goes on.
    if (FAILED(hrFileName)) {
      KDN_CHECK_HR_TRACE(hrFileName, "KDNFileUtil::GetFileName");
      KDNErrorUtil::ForgetError(hrFileName);
      continue;
    }
    // Only assemblies get a line, since a child dialog works on the children of a record.
    if (usFileType != usCATPRODUCT) continue;
    KDNIPdmNode_var spPart;
    CATBoolean bFound = FALSE;
    KDN_CHECK_HR(spIPdmNodeCont->GetPdmNodeByKey(usPartKey, &spPart, &bFound), "spIPdmNodeCont->GetPdmNodeByKey");
    KDN_CHECK_VAR(spPart);
    CATUnicodeString usDescription;
    KDN_CHECK_HR(spPart->GetDescriptionString(&usDescription, 0), "spPart->GetDescriptionString");
    // Each call adds one cell at the end of its column, so the five calls together make one line.
    // They come after the last check that can leave the record out; a skip between them would
    // shift the columns against each other.
    m_pMappedDocList->SetColumnItem(0, pRecord->GetCadPdmKey(), -1, CATDlgDataAdd);
    m_pMappedDocList->SetColumnItem(1, AlignText(pcKey), AlignStateIcon(pcKey), -1, CATDlgDataAdd);
    m_pMappedDocList->SetColumnItem(2, usFileName, -1, CATDlgDataAdd);
    m_pMappedDocList->SetColumnItem(3, spProduct->GetPartNumber(), -1, CATDlgDataAdd);
    m_pMappedDocList->SetColumnItem(4, usDescription, -1, CATDlgDataAdd);
    if (pbShowDialog) *pbShowDialog = TRUE;
  }
  SetOKSensitivity(bNeedsAction ? CATDlgDisable : CATDlgEnable);
  KDN_RETURN_OK;
}

HRESULT KDNAlignCadAndBomDialog::SetFailed() {
  if (m_pMappedDocList) m_pMappedDocList->ClearLine(-1);
  SetOKSensitivity(CATDlgDisable);
  KDN_RETURN_OK;
}

// Repeats the two steps of Build for an open dialog. Because the dialog stays open, a failed
// preparation empties the list and blocks OK, which keeps the user from confirming lines that no
// longer match the mapping.
void KDNAlignCadAndBomDialog::RefreshAfterChange(unsigned char bFullMapping) {
  KDN_DEBUG_SCOPE("KDNAlignCadAndBomDialog::RefreshAfterChange");
  HRESULT hr = PrepareMapping(bFullMapping, nullptr);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "PrepareMapping");
    // The error itself is only traced; what the user sees is the information list, if it has
    // entries.
    CATError::CATCleanLastError();
    KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(), "ShowInfoListDialogIfNotEmpty");
    SetFailed();
    return;
  }
  hr = FillDialog(nullptr);
  if (FAILED(hr)) PresentAlignFailure(hr, __FILE__, __LINE__);
}

void KDNAlignCadAndBomDialog::OnDoubleClickLine(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNAlignCadAndBomDialog::OnDoubleClickLine");
  // The list may report an activation without exactly one line selected, and GetSelect below has
  // room for one row only.
  if (IsBeingDestroyed() || !m_pMappedDocList || m_pMappedDocList->GetSelectCount() != 1) {
    KDN_TRACE("no single line selected");
    return;
  }
  int iRow = -1;
  m_pMappedDocList->GetSelect(&iRow, 1);
  CATUnicodeString usCadKey;
  m_pMappedDocList->GetColumnItem(0, usCadKey, iRow);
  PsnToBom* pRecord = nullptr;
  // The line may name a key whose record is gone by now; the double click then does nothing.
  if (FAILED(g_KDNSyncToBom.GetPsnToBomByCad(usCadKey, &pRecord)) || !pRecord) {
    CATError::CATCleanLastError();
    return;
  }
  KDNSyncBomChildDialog* pChildDialog = new KDNSyncBomChildDialog(pRecord, this);
  // Entered in the list before Build, so that the destructor, OnCancel and UnregisterDialogPointer
  // reach the child whatever Build does.
  m_ChildDialogs.push_back(pChildDialog);
  const HRESULT hr = pChildDialog->Build();
  if (FAILED(hr)) {
    // A fill that failed is shown; the dialog shows what it could list.
    PresentAlignFailure(hr, __FILE__, __LINE__);
  }
  // Build can end the child dialog itself, so it is shown only if it is not already on its way
  // out.
  if (!pChildDialog->IsBeingDestroyed()) pChildDialog->SetVisibility(CATDlgShow);
}

void KDNAlignCadAndBomDialog::OnShowAllCB(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNAlignCadAndBomDialog::OnShowAllCB");
  if (!m_pShowAllCB) return;
  m_bShowAll = m_pShowAllCB->GetState() == CATDlgCheck ? 1 : 0;
  // A full preparation is needed in both directions, because the choice of children and the
  // read-only marks depend on m_bShowAll.
  RefreshAfterChange(TRUE);
}

// The quick form is enough here: the root and the list of products stay, and only the mapping of
// the children is done again.
void KDNAlignCadAndBomDialog::ChildDialogClosed() { RefreshAfterChange(FALSE); }

// Lets a server method check the mapping. *pbKeepOpen becomes true when the server reports errors,
// which is still a success of this call; a failed result means the check could not be carried out.
HRESULT KDNAlignCadAndBomDialog::Validate(bool* pbKeepOpen) {
  KDN_DEBUG_SCOPE("KDNAlignCadAndBomDialog::Validate");
  *pbKeepOpen = false;
  const CATUnicodeString usMethod = KDNPdmSessionUtil::SyncToBomOnValidateMethod();
  // Without a configured method or a mapped root there is nothing to check, and OK goes through.
  if (usMethod.GetLengthInChar() == 0 || !m_spProductOnRoot) KDN_RETURN_OK;
  const KDNIPsnNode_var spPsnNodeOnRoot(m_spProductOnRoot);
  KDN_CHECK_VAR(spPsnNodeOnRoot);
  CATUnicodeString usType;
  KDN_CHECK_HR(spPsnNodeOnRoot->GetPsnNodeType(&usType, nullptr, nullptr, nullptr), "spPsnNodeOnRoot->GetPsnNodeType");
  PsnToBom* pRootRecord = nullptr;
  // A root that is no CATProduct or has no record is not sent to the server either, and counts as
  // valid.
  if (usType != usCATPRODUCT || FAILED(g_KDNSyncToBom.GetPsnToBom(m_spProductOnRoot, &pRootRecord, nullptr)) ||
      !pRootRecord) {
    CATError::CATCleanLastError();
    KDN_RETURN_OK;
  }
  // Emptied before the request, so the list shown afterwards holds no entries from an earlier
  // attempt.
  KDN_CHECK_HR(KDNUserInterfaceUtil::EmptyInfoListDialog(), "KDNUserInterfaceUtil::EmptyInfoListDialog");
  CATUnicodeString usXml;
  KDN_CHECK_HR(g_KDNSyncToBom.ToXml(m_spProductOnRoot, &usXml), "g_KDNSyncToBom.ToXml");
  const CATUnicodeString usBody = CATUnicodeString("<syncToBom>") + usXml + "</syncToBom>";
  KDNICommunicationServices_var spICommunicationServices;
  KDN_CHECK_HR(KDNCommUtil::GetCommComponent(&spICommunicationServices), "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(spICommunicationServices);
  CATIDOMDocument_var spIDOMDocumentOnResponse;
  KDN_CHECK_HR(
      spICommunicationServices->ExecuteServerMethod(usMethod, usBody, "", &spIDOMDocumentOnResponse, FALSE, nullptr),
      "spICommunicationServices->ExecuteServerMethod");
  CATListValCATUnicodeString Errors;
  KDN_CHECK_HR(KDNSyncToBom::GetSyncToBomResult(spIDOMDocumentOnResponse, &Errors, nullptr, nullptr),
               "KDNSyncToBom::GetSyncToBomResult");
  // Adding a line and showing the list are only traced when they fail: the errors of the server
  // decide the result, not their display.
  for (int i = 1; i <= Errors.Size(); i++)
    KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddErrorToInfoListDialog(Errors[i]),
                       "KDNGlobVarsUtil::AddErrorToInfoListDialog");
  KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(), "ShowInfoListDialogIfNotEmpty");
  *pbKeepOpen = Errors.Size() > 0;
  KDN_RETURN_OK;
}

// Confirms the alignment and returns to the update dialog. The steps that can refuse come before
// the dialog gives way, so after a return from one of them it stays open and the user can go on
// working in it.
void KDNAlignCadAndBomDialog::OnOk(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNAlignCadAndBomDialog::OnOk");
  if (IsBeingDestroyed()) return;
  bool bInsertedCad = false;
  for (int i = 1; i <= m_ListOfProducts.Size(); i++) {
    PsnToBom* pRecord = nullptr;
    if (FAILED(g_KDNSyncToBom.GetPsnToBom(CATIProduct_var(m_ListOfProducts[i]), &pRecord, nullptr)) || !pRecord ||
        pRecord->GetReadOnlyIgnore()) {
      CATError::CATCleanLastError();
      continue;
    }
    unsigned char bAllowed = 0;
    // For a record without part AllowSyncChildren is not called, and bAllowed keeps its 0, which
    // skips the record on the next line.
    if (!pRecord->IsMapped() || FAILED(pRecord->AllowSyncChildren(&bAllowed))) CATError::CATCleanLastError();
    if (!bAllowed) continue;
    if (pRecord->HasInsertedCadForPart()) bInsertedCad = true;
    // The first record that still needs the user ends the handler, before the update dialog is
    // touched or the server is asked.
    if (pRecord->GetMappingState() == PsnToBom::UserActionRequired) {
      AlignInformationBox(this, "MsgNeedUserAction", "Not all required actions are done");
      return;
    }
  }
  // Inserted files do not stop the handler. The user is told, the update button of the update
  // dialog is disabled, and the validation follows as usual.
  if (bInsertedCad) {
    AlignInformationBox(this, "MsgHasInsertedCAD",
                        "At least one CATIA file was inserted from Aras,\ncheck your CATIA structure and repeat the "
                        "update");
    if (m_pKDNUpdateParamsDialog) {
      m_pKDNUpdateParamsDialog->DisableUpdateButton();
      KDNErrorUtil::ForgetError(m_pKDNUpdateParamsDialog->AddOutputLine(""));
      KDNErrorUtil::ForgetError(m_pKDNUpdateParamsDialog->AddOutputLine(
          "At least one CATIA file was inserted from Aras, check your CATIA structure and repeat the update"));
    }
  }
  bool bKeepOpen = false;
  const HRESULT hr = Validate(&bKeepOpen);
  if (FAILED(hr)) {
    // A mapping the server could not check is not confirmed: the user may
    // try again or abandon the update.
    PresentAlignFailure(hr, __FILE__, __LINE__);
    return;
  }
  if (bKeepOpen) return;
  // From here on the alignment counts as confirmed. The update dialog is shown before this one is
  // hidden.
  g_KDNSyncToBom.SetSyncToBomVisible(1);
  if (m_pKDNUpdateParamsDialog) m_pKDNUpdateParamsDialog->SetVisibility(CATDlgShow);
  SetVisibility(CATDlgHide);
  RequestDelayedDestruction();
}

// Abandons the alignment but not the update: the mapping is dropped and the update dialog comes
// back. OnClose, by contrast, ends the update dialog too.
void KDNAlignCadAndBomDialog::OnCancel(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNAlignCadAndBomDialog::OnCancel");
  if (IsBeingDestroyed()) return;
  // The child dialogs go first: they point at the records dropped here.
  std::vector<KDNSyncBomChildDialog*> Children;
  Children.swap(m_ChildDialogs);
  for (KDNSyncBomChildDialog* pChild : Children) pChild->EndWithoutRefresh();
  // A failure to clear is forgotten, because the dialog has to close in any case.
  KDNErrorUtil::ForgetError(g_KDNSyncToBom.Clear());
  if (m_pKDNUpdateParamsDialog) m_pKDNUpdateParamsDialog->SetVisibility(CATDlgShow);
  SetVisibility(CATDlgHide);
  RequestDelayedDestruction();
}

void KDNAlignCadAndBomDialog::OnClose(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNAlignCadAndBomDialog::OnClose");
  if (IsBeingDestroyed()) return;
  if (m_pKDNUpdateParamsDialog) {
    // Both pointers are cut before either dialog is asked to go. The order in which the delayed
    // destructions run then does not matter, since neither dialog can reach the other through
    // them.
    KDNUpdateParamsDialog* pUpdateParamsDialog = m_pKDNUpdateParamsDialog;
    m_pKDNUpdateParamsDialog = nullptr;
    pUpdateParamsDialog->m_pKDNAlignCadAndBomDialog = nullptr;
    pUpdateParamsDialog->RequestDelayedDestruction();
  }
  SetVisibility(CATDlgHide);
  RequestDelayedDestruction();
}
