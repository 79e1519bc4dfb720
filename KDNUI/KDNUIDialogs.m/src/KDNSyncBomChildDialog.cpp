// The sync-BOM child dialog.

#include "KDNSyncBomChildDialog.h"

#include <algorithm>
#include <unordered_set>

#include "CATApplicationFrame.h"
#include "CATDlgDocument.h"
#include "CATDlgFrame.h"
#include "CATDlgLabel.h"
#include "CATDlgMultiList.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATIDOMDocument.h"
#include "CATListPtrPsnToBomChild.h"
#include "CATMsgCatalog.h"
#include "CATRscCatalog.h"
#include "KDNAlignCadAndBomDialog.h"
#include "KDNCmd.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNInfoUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"
#include "KDNSyncBomActionDialog.h"
#include "KDNSyncToBom.h"
#include "KDNTraceUtil.h"
#include "PsnToBom.h"
#include "PsnToBomChild.h"

// Lists the CATIA children and BOM lines of one CAD and part pair with a state for each, and opens
// an action dialog for the line the user double-clicks. Build creates the widgets and calls
// FillChildList, which reads the child lists of m_pPsnToBom and may ask the server about the CAD
// documents of uncovered parts. The answers stay in m_CadsOfPart and m_CadWasInStructure for the
// life of the dialog, so a later fill asks only for what is new. The align dialog above and the
// action dialogs below are linked by raw pointers, which have to be cut before either side goes
// away.
CATImplementClass(KDNSyncBomChildDialog, Implementation, KDNDialog, CATNull);

namespace {

const CATDlgStyle s_SyncBomChildDialogStyle = 0x10040201;
const CATDlgStyle s_SyncBomChildFrameStyle = 0x80001;
const CATDlgStyle s_SyncBomChildLabelStyle = 0x280000;

// Gives null when there is no application frame; the constructor then hands a null parent to the
// base class.
CATDialog* SyncBomChildApplicationWindow() {
  CATApplicationFrame* pFrame = CATApplicationFrame::GetFrame();
  return pFrame ? pFrame->GetApplicationDocument() : nullptr;
}

CATUnicodeString SyncBomChildText(const char* pcKey) {
  // The key is passed again as the default text, so a key the catalogue lacks shows as itself, for
  // example Action.NoAction, and not as an empty cell.
  return CATMsgCatalog::BuildMessage("KDNSyncBomChildDialog", pcKey, nullptr, 0, pcKey);
}

// The icon of a state: the resource "<state key>.Icon" of the dialog's
// resource catalogue, none when it has no such resource.
CATString SyncBomChildStateIcon(const CATUnicodeString& usStateKey) {
  return CATRscCatalog::BuildResource("KDNSyncBomChildDialog", usStateKey + ".Icon").ConvertToChar();
}

// "TRUE" when the part may be edited or checked out.
CATUnicodeString SyncBomChildAccess(const KDNIPdmNode_var& spPart) {
  // Both flags start at 0, so a call that sets neither of them gives "FALSE". One of the two
  // rights is enough for "TRUE".
  unsigned char bEdit = 0, bCheckOut = 0;
  KDNInfoUtil::PdmObjectMayBeChanged(spPart, &bEdit, &bCheckOut, 1);
  return bEdit || bCheckOut ? "TRUE" : "FALSE";
}

// One line of the list.
struct SyncBomChildLine {
  // The texts stand in the order of list columns 0 to 7. usState holds a catalogue key such as
  // Action.Ignore, which AppendLine turns into a text and an icon. What a group does not fill
  // stays empty: a BOM line has no usCadKey, and OnDoubleClickLine counts on that.
  CATUnicodeString usCadKey, usPartKey, usState, usDocument, usQuantity, usPartBom, usAccess, usPart;
  // The entry key of the line's CATIA child; empty on a BOM line.
  CATUnicodeString usEntryKey;
};

// The key set of relations in a list of relation handles.
std::unordered_set<CATUnicodeString> SyncBomRelationKeys(const CATListValCATBaseUnknown_var& Relations,
                                                         bool* pbAllRelations) {
  // An entry that is no relation is passed over and only noted in the flag, so the caller decides
  // when it matters. An empty list gives an empty set and leaves the flag true.
  std::unordered_set<CATUnicodeString> Keys;
  *pbAllRelations = true;
  for (int i = 1; i <= Relations.Size(); i++) {
    const KDNIPdmRelNode_var spRelation(Relations[i]);
    if (!spRelation) {
      *pbAllRelations = false;
      continue;
    }
    Keys.insert(spRelation->GetPdmKey());
  }
  return Keys;
}

}  // namespace

// Only stores the pointers; the widgets come with Build. m_pPsnToBom is not owned here and must
// stay valid while the dialog is in use, because each fill and each double-click reads through it.
KDNSyncBomChildDialog::KDNSyncBomChildDialog(PsnToBom* pPsnToBom, KDNAlignCadAndBomDialog* pAlignCadAndBomDialog)
    : KDNDialog(SyncBomChildApplicationWindow(), "KDNSyncBomChildDialog", s_SyncBomChildDialogStyle,
                KDNIPdmUpdCtx_var()),
      m_pPsnToBom(pPsnToBom),
      m_pAlignCadAndBomDialog(pAlignCadAndBomDialog) {}

// The neighbours are told to forget this dialog while it still exists. The action dialogs are not
// ended here, that is the work of UnregisterDialogPointer; when that has run before, the align
// pointer is null and the list is empty, so nobody is told twice.
KDNSyncBomChildDialog::~KDNSyncBomChildDialog() {
  if (m_pAlignCadAndBomDialog) m_pAlignCadAndBomDialog->ForgetChildDialog(this);
  for (KDNSyncBomActionDialog* pActionDialog : m_ActionDialogs) pActionDialog->ForgetChildDialog();
  m_ActionDialogs.clear();
  // The widgets go with the dialog's widget tree.
  m_pParentPartlabel = nullptr;
  m_pChildrenList = nullptr;
  m_pEditorFrame = nullptr;
  m_pPsnToBom = nullptr;
  m_pAlignCadAndBomDialog = nullptr;
}

// Level 0 and below name this dialog's own catalogue. Higher levels go on with one taken off, so
// level 1 here is level 0 of CATDlgDialog.
CATString KDNSyncBomChildDialog::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "KDNSyncBomChildDialog";
  return CATDlgDialog::GetResourceFilename(iLevel - 1);
}

void KDNSyncBomChildDialog::UnregisterDialogPointer() {
  if (m_pAlignCadAndBomDialog) m_pAlignCadAndBomDialog->ForgetChildDialog(this);
  m_pAlignCadAndBomDialog = nullptr;
  std::vector<KDNSyncBomActionDialog*> ActionDialogs;
  // The list is moved to a local first, because an action dialog that ends may call
  // ForgetActionDialog, and erasing from the vector being walked would invalidate the loop's
  // iterators.
  ActionDialogs.swap(m_ActionDialogs);
  for (KDNSyncBomActionDialog* pActionDialog : ActionDialogs) pActionDialog->EndWithoutAction();
}

// Only compares the pointer and does not use what it points to, so it can be called for an action
// dialog that is already being torn down. A pointer that is not in the list changes nothing.
void KDNSyncBomChildDialog::ForgetActionDialog(KDNSyncBomActionDialog* pActionDialog) {
  m_ActionDialogs.erase(std::remove(m_ActionDialogs.begin(), m_ActionDialogs.end(), pActionDialog),
                        m_ActionDialogs.end());
}

// Ends the dialog without a word to the align dialog. With the pointer cleared first, the
// destructor does not call ForgetChildDialog, and ChildDialogClosed is not called as it is in
// OnClose. The caller must therefore drop its own pointer to this dialog.
void KDNSyncBomChildDialog::EndWithoutRefresh() {
  m_pAlignCadAndBomDialog = nullptr;
  SetVisibility(CATDlgHide);
  RequestDelayedDestruction();
}

// Applies a width given as text. An empty text leaves the column as it is, a positive number
// becomes the width, and anything else hides the column: "12" sets a width of 12, while "0", "-5"
// or a word hides it.
void KDNSyncBomChildDialog::SetColumnWidth(const CATUnicodeString& usWidth, const int& iColumn) {
  if (!m_pChildrenList || usWidth.GetLengthInChar() == 0) return;
  int iWidth = 0;
  if (usWidth.ConvertToNum(&iWidth, "%d") < 1) iWidth = 0;
  if (iWidth > 0)
    m_pChildrenList->SetColumnTextWidth(iColumn, iWidth);
  else
    m_pChildrenList->SetColumnVisibility(iColumn, CATDlgHide);
}

// Has two kinds of failure. When the widgets cannot be made, the error is shown and the dialog
// requests its own destruction; when the part cannot be read or the list not filled, only the
// failed result goes back and the dialog stays for the caller to deal with.
HRESULT KDNSyncBomChildDialog::Build() {
  KDN_DEBUG_SCOPE("KDNSyncBomChildDialog::Build");
  KDN_CHECK_ASSERT(m_pPsnToBom != NULL);
  // The widgets: a failure here is shown and the dialog ends.
  HRESULT hrWidgets = S_OK;
  // Columns 0 and 1 are hidden but carry the CAD key and the part key that OnDoubleClickLine reads
  // back, so their positions have to agree with AppendLine. The user sees the six columns 2 to 7.
  // The callbacks come last because one of them needs the list widget to exist.
  CATTry {
    m_pEditorFrame = new CATDlgFrame(this, "KDNSyncBomChildDialogEditorFrame", s_SyncBomChildFrameStyle);
    KDN_CHECK_ASSERT_THROW(m_pEditorFrame != NULL);
    m_pEditorFrame->SetGridConstraints(1, 0, 1, 1, CATGRID_4SIDES);
    m_pEditorFrame->SetGridColumnResizable(0, 1);
    m_pEditorFrame->SetGridRowResizable(0, 1);
    m_pParentPartlabel =
        new CATDlgLabel(m_pEditorFrame, "KDNSyncBomChildDialogParentPartlabel", s_SyncBomChildLabelStyle);
    KDN_CHECK_ASSERT_THROW(m_pParentPartlabel != NULL);
    m_pParentPartlabel->SetGridConstraints(1, 0, 1, 1, CATGRID_4SIDES);
    m_pChildrenList = new CATDlgMultiList(m_pEditorFrame, "KDNSyncBomChildDialogChildrenList", 0);
    KDN_CHECK_ASSERT_THROW(m_pChildrenList != NULL);
    m_pChildrenList->SetGridConstraints(2, 0, 1, 1, CATGRID_4SIDES);
    const char* const TitleKeys[8] = {
        "KDNSyncBomChildDialogChildrenList.CADKey",   "KDNSyncBomChildDialogChildrenList.PartKey",
        "KDNSyncBomChildDialogChildrenList.State",    "KDNSyncBomChildDialogChildrenList.Document",
        "KDNSyncBomChildDialogChildrenList.CatiaQty", "KDNSyncBomChildDialogChildrenList.PartBom",
        "KDNSyncBomChildDialogChildrenList.Access",   "KDNSyncBomChildDialogChildrenList.Part"};
    CATUnicodeString Titles[8];
    for (int i = 0; i < 8; i++) Titles[i] = SyncBomChildText(TitleKeys[i]);
    m_pChildrenList->SetColumnTitles(8, Titles);
    m_pChildrenList->SetColumnVisibility(0, CATDlgHide);
    m_pChildrenList->SetColumnVisibility(1, CATDlgHide);
    m_pChildrenList->SetVisibleColumnCount(6);
    SetColumnWidth(KDNSchemaUtil::ChildDlgColumnWidthState(), 2);
    SetColumnWidth(KDNSchemaUtil::ChildDlgColumnWidthDocument(), 3);
    SetColumnWidth(KDNSchemaUtil::ChildDlgColumnWidthCatiaQty(), 4);
    SetColumnWidth(KDNSchemaUtil::ChildDlgColumnWidthPartBom(), 5);
    SetColumnWidth(KDNSchemaUtil::ChildDlgColumnWidthAccess(), 6);
    SetColumnWidth(KDNSchemaUtil::ChildDlgColumnWidthPart(), 7);
    AddCallbackId(AddAnalyseNotificationCB(this, GetDiaCLOSENotification(),
                                           (CATCommandMethod)&KDNSyncBomChildDialog::OnClose, nullptr));
    AddCallbackId(AddAnalyseNotificationCB(this, GetWindCloseNotification(),
                                           (CATCommandMethod)&KDNSyncBomChildDialog::OnClose, nullptr));
    AddCallbackId(AddAnalyseNotificationCB(m_pChildrenList, m_pChildrenList->GetListActivateNotification(),
                                           (CATCommandMethod)&KDNSyncBomChildDialog::OnDoubleClickLine, nullptr));
  }
  // The error is shown and cleared here, so it does not surface again in a later call. hrWidgets
  // carries the outcome out of the block, and the return follows after the block is closed.
  CATCatch(CATError, pError) {
    KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    if (pError) pError->Release();
    CATError::CATCleanLastError();
    hrWidgets = E_FAIL;
  }
  CATEndTry;
  if (FAILED(hrWidgets)) {
    RequestDelayedDestruction();
    return E_FAIL;
  }

  KDNIPdmNodeCont_var spIPdmNodeCont;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont),
               "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  KDNIPdmNode_var spIPdmNodeOnPart;
  CATBoolean bFound = FALSE;
  // bFound is not read; the check of the handle below covers a part that is not in the container.
  KDN_CHECK_HR(spIPdmNodeCont->GetPdmNodeByKey(m_pPsnToBom->GetPartPdmKey(), &spIPdmNodeOnPart, &bFound),
               "spIPdmNodeCont->GetPdmNodeByKey");
  KDN_CHECK_VAR(spIPdmNodeOnPart);
  CATUnicodeString usDescription;
  KDN_CHECK_HR(spIPdmNodeOnPart->GetDescriptionString(&usDescription, 0), "spIPdmNodeOnPart->GetDescriptionString");
  m_pParentPartlabel->SetTitle(usDescription);
  KDN_CHECK_HR(FillChildList(), "FillChildList");
  KDN_RETURN_OK;
}

// Sends one request for the whole set of parts and sorts the CAD documents of the answer by part
// into m_CadsOfPart, which WasCadRemoved reads later. Pass only parts that have no entry yet, as
// FillChildList does: keys are appended, so asking for a part again would store its documents
// twice.
HRESULT KDNSyncBomChildDialog::AskForCadsOfParts(const CATListValCATBaseUnknown_var& PartNodes) {
  KDN_DEBUG_SCOPE("KDNSyncBomChildDialog::AskForCadsOfParts");
  KDNICommunicationServices_var spICommunicationServices;
  KDN_CHECK_HR(KDNCommUtil::GetCommComponent(&spICommunicationServices), "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(spICommunicationServices);
  CATIDOMDocument_var spIDOMDocumentOnResponse;
  // Counted before the call, so a request that fails counts too.
  m_iServerRequests++;
  KDN_CHECK_HR(spICommunicationServices->SyncForBomGetCadsForPartSet(PartNodes, &spIDOMDocumentOnResponse),
               "spICommunicationServices->SyncForBomGetCadsForPartSet");
  CATListValCATBaseUnknown_var CadNodes, Relations;
  KDN_CHECK_HR(KDNPdmGraphUtil::UpdatePdmGraph(spIDOMDocumentOnResponse, &CadNodes, &Relations),
               "KDNPdmGraphUtil::UpdatePdmGraph");
  std::unordered_set<CATUnicodeString> Asked;
  for (int i = 1; i <= PartNodes.Size(); i++) {
    const KDNIPdmNode_var spPart(PartNodes[i]);
    if (!spPart) continue;
    Asked.insert(spPart->GetPdmKey());
    // The bare index creates an empty entry. A part without CAD documents is thereby known as
    // asked, and the next fill does not send it to the server again.
    m_CadsOfPart[spPart->GetPdmKey()];
  }
  std::unordered_set<CATUnicodeString> CadKeys;
  for (int i = 1; i <= CadNodes.Size(); i++) {
    const KDNIPdmObjNode_var spCad(CadNodes[i]);
    // A CAD node without the expected interface ends the whole call, whereas such a part or
    // relation is merely passed over.
    KDN_CHECK_VAR(spCad);
    CadKeys.insert(spCad->GetPdmKey());
  }
  // The answer's relations tell which part each CAD document belongs to;
  // an answer for one part alone may bring its documents without them.
  bool bRelated = false;
  for (int i = 1; i <= Relations.Size(); i++) {
    const KDNIPdmRelNode_var spRelation(Relations[i]);
    if (!spRelation) continue;
    CATUnicodeString usLeft, usRight;
    if (FAILED(spRelation->GetObjectKeys(&usLeft, &usRight, FALSE))) {
      // A relation whose keys cannot be read is left out, and its error is cleared so that it is
      // not taken for the failure of a later call.
      CATError::CATCleanLastError();
      continue;
    }
    // Keeps a relation only when it leads from an asked part on the left to a CAD document of this
    // answer on the right. With P1 and P2 asked and C1 and C2 returned, P1 to C1 is stored under
    // P1, while P1 to P2 or P3 to C2 is dropped.
    if (!Asked.count(usLeft) || !CadKeys.count(usRight)) continue;
    m_CadsOfPart[usLeft].push_back(usRight);
    bRelated = true;
  }
  // Limited to a single part, since with two or more nothing would tell whose documents these are.
  // In that case the entries stay empty and WasCadRemoved gives false for each of the parts.
  if (!bRelated && PartNodes.Size() == 1 && Asked.size() == 1)
    for (int i = 1; i <= CadNodes.Size(); i++)
      m_CadsOfPart[*Asked.begin()].push_back(KDNIPdmObjNode_var(CadNodes[i])->GetPdmKey());
  KDN_RETURN_OK;
}

// Goes through the part's CAD documents one by one and stops at the first that was in the
// structure. If C1 was not and C2 was, C3 is not asked about. A part without documents gives false
// with no request, so AskForCadsOfParts has to have stored them beforehand.
HRESULT KDNSyncBomChildDialog::WasCadRemoved(const CATUnicodeString& usPartKey, bool* pbRemoved) {
  KDN_DEBUG_SCOPE("KDNSyncBomChildDialog::WasCadRemoved");
  *pbRemoved = false;
  const CATUnicodeString usMethod = KDNPdmSessionUtil::SyncToBomWasCadInStructureMethod();
  for (const CATUnicodeString& usCadKey : m_CadsOfPart[usPartKey]) {
    // The CAD key alone is enough for the cache, because the parent in the request is the same for
    // the whole dialog. A document shared by two parts is asked about once. A request that fails
    // stores nothing, so the next fill tries it again.
    auto Known = m_CadWasInStructure.find(usCadKey);
    if (Known == m_CadWasInStructure.end()) {
      // The keys are written as attribute values of the method's body.
      const CATUnicodeString usBody =
          CATUnicodeString("<syncToBom><parent CAD = \"") +
          KDNStringUtil::ConvertDisplayStringToXmlStringByVal(m_pPsnToBom->GetCadPdmKey(), 0, 0) +
          "\"/><child CAD = \"" + KDNStringUtil::ConvertDisplayStringToXmlStringByVal(usCadKey, 0, 0) +
          "\"/></syncToBom>";
      KDNICommunicationServices_var spICommunicationServices;
      KDN_CHECK_HR(KDNCommUtil::GetCommComponent(&spICommunicationServices), "KDNCommUtil::GetCommComponent");
      KDN_CHECK_VAR(spICommunicationServices);
      CATIDOMDocument_var spIDOMDocumentOnResponse;
      m_iServerRequests++;
      KDN_CHECK_HR(spICommunicationServices->ExecuteServerMethod(usMethod, usBody, "", &spIDOMDocumentOnResponse, FALSE,
                                                                 nullptr),
                   "spICommunicationServices->ExecuteServerMethod");
      unsigned char bWasInStructure = 0;
      KDN_CHECK_HR(KDNSyncToBom::GetWasCadInStructureResult(spIDOMDocumentOnResponse, &bWasInStructure),
                   "KDNSyncToBom::GetWasCadInStructureResult");
      Known = m_CadWasInStructure.emplace(usCadKey, bWasInStructure != 0).first;
    }
    if (Known->second) {
      *pbRemoved = true;
      break;
    }
  }
  KDN_RETURN_OK;
}

// Rebuilds the list from the present state of m_pPsnToBom and can be run again at any time after
// the widgets exist. It is more than a display refresh: automatically mapped children get their
// default action set on the record itself in group 3.
HRESULT KDNSyncBomChildDialog::FillChildList() {
  KDN_DEBUG_SCOPE("KDNSyncBomChildDialog::FillChildList");
  KDN_CHECK_ASSERT(m_pPsnToBom != NULL);
  KDN_CHECK_ASSERT(m_pChildrenList != NULL);
  KDNIPdmNodeCont_var spIPdmNodeCont;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont),
               "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  m_pChildrenList->ClearLine(-1);
  // Emptied together with the rows, since row i of the list must belong to m_LineEntryKeys[i].
  m_LineEntryKeys.clear();
  // Each line goes into the list as soon as it is known: a fill that fails
  // leaves the lines before the failure.
  auto AppendLine = [&](const SyncBomChildLine& Line) {
    // Row -1 with CATDlgDataAdd appends at the end of a column. Each line must therefore give an
    // item to all eight columns, even an empty one, and one entry key; leaving one out would move
    // the later values of that column up against the wrong lines.
    m_pChildrenList->SetColumnItem(0, Line.usCadKey, -1, CATDlgDataAdd);
    m_pChildrenList->SetColumnItem(1, Line.usPartKey, -1, CATDlgDataAdd);
    m_pChildrenList->SetColumnItem(2, SyncBomChildText(Line.usState.ConvertToChar()),
                                   SyncBomChildStateIcon(Line.usState), -1, CATDlgDataAdd);
    m_pChildrenList->SetColumnItem(3, Line.usDocument, -1, CATDlgDataAdd);
    m_pChildrenList->SetColumnItem(4, Line.usQuantity, -1, CATDlgDataAdd);
    m_pChildrenList->SetColumnItem(5, Line.usPartBom, -1, CATDlgDataAdd);
    m_pChildrenList->SetColumnItem(6, Line.usAccess, -1, CATDlgDataAdd);
    m_pChildrenList->SetColumnItem(7, Line.usPart, -1, CATDlgDataAdd);
    m_LineEntryKeys.push_back(Line.usEntryKey);
  };
  // bFound is not passed on, so whoever calls this has to test the handle. Description does it for
  // a part, and group 4 tests the relation itself.
  auto Node = [&](const CATUnicodeString& usKey, KDNIPdmNode_var* pspNode) -> HRESULT {
    CATBoolean bFound = FALSE;
    KDN_CHECK_HR(spIPdmNodeCont->GetPdmNodeByKey(usKey, pspNode, &bFound), "spIPdmNodeCont->GetPdmNodeByKey");
    return S_OK;
  };
  auto Description = [](const KDNIPdmNode_var& spNode, CATUnicodeString* pusText) -> HRESULT {
    KDN_CHECK_VAR(spNode);
    KDN_CHECK_HR(spNode->GetDescriptionString(pusText, 0), "spNode->GetDescriptionString");
    return S_OK;
  };
  auto ChildLine = [](PsnToBomChild* pChild, SyncBomChildLine* pLine, CATUnicodeString* pusRelationKey) {
    // Fills only what the child record knows. State, access and the two descriptions are left to
    // the groups.
    pChild->GetPsnToBomChild(&pLine->usDocument, &pLine->usCadKey, &pLine->usPartKey, pusRelationKey);
    pLine->usQuantity.BuildFromNum(pChild->GetQuantity());
    pLine->usEntryKey = pChild->GetEntryKey();
  };

  const CATListPtrPsnToBomChild Mapped = m_pPsnToBom->GetListOfMappedChildren();
  const CATListPtrPsnToBomChild Automatic = m_pPsnToBom->GetListOfAutomaticMappedChildren();
  const CATListPtrPsnToBomChild Unmapped = m_pPsnToBom->GetListOfUnMappedChildren();
  const CATListValCATBaseUnknown_var BomParts = m_pPsnToBom->GetPartBomChildNodesList();
  // The part keys a CATIA child stands for. Group 2 passes over these parts, so they do not appear
  // a second time as BOM lines.
  std::unordered_set<CATUnicodeString> Covered;
  for (const CATListPtrPsnToBomChild* pList : {&Mapped, &Automatic})
    for (int i = 1; i <= pList->Size(); i++)
      if (PsnToBomChild* pChild = (*pList)[i]) {
        CATUnicodeString usPartKey;
        pChild->GetPsnToBomChild(nullptr, nullptr, &usPartKey, nullptr);
        Covered.insert(usPartKey);
      }
  // An unmapped CATIA child that names its BOM line (one whose quantity is
  // no whole number, left for the user to decide) stands for that line: a
  // part that is in CATIA is never offered as missing.
  for (int i = 1; i <= Unmapped.Size(); i++)
    if (PsnToBomChild* pChild = Unmapped[i]) {
      CATUnicodeString usPartKey;
      pChild->GetPsnToBomChild(nullptr, nullptr, &usPartKey, nullptr);
      if (usPartKey.GetLengthInChar() > 0) Covered.insert(usPartKey);
    }

  // Group 1: the unmapped CATIA children.
  for (int i = 1; i <= Unmapped.Size(); i++) {
    PsnToBomChild* pChild = Unmapped[i];
    if (!pChild) continue;
    SyncBomChildLine Line;
    CATUnicodeString usRelationKey;
    ChildLine(pChild, &Line, &usRelationKey);
    // No node is looked up in this group, so the access, BOM and part columns stay empty even for
    // a child that names a part.
    Line.usState = pChild->GetIgnore() ? "Action.Ignore" : "Action.CadNotMapped";
    AppendLine(Line);
  }

  // Group 2: the BOM children no CATIA child covers. Their decided states
  // first; the server is asked once about the parts still undecided.
  // An entry of these lists that is no relation fails the fill once a BOM
  // line is compared with the list.
  bool bRelToDelete = true, bRelToIgnore = true, bRelRemoved = true;
  const std::unordered_set<CATUnicodeString> ToDelete =
      SyncBomRelationKeys(m_pPsnToBom->GetPartBomChildInstancesToDelete(), &bRelToDelete);
  const std::unordered_set<CATUnicodeString> ToIgnore =
      SyncBomRelationKeys(m_pPsnToBom->GetPartBomChildInstancesToIgnore(), &bRelToIgnore);
  const std::unordered_set<CATUnicodeString> Removed =
      SyncBomRelationKeys(m_pPsnToBom->GetPartBomChildInstancesMappingRemoved(), &bRelRemoved);
  // Without a method name the server is not asked, and the lines concerned keep
  // Action.PartNotMapped.
  const bool bAskServer = KDNPdmSessionUtil::SyncToBomWasCadInStructureMethod().GetLengthInChar() > 0;
  // Keeps a BOM line between two passes. The first pass collects the undecided parts so that one
  // request serves them all; the second completes the lines and appends them. If the request
  // fails, none of this group's lines has reached the list yet.
  struct BomLine {
    SyncBomChildLine line;
    KDNIPdmRelNode_var spRelation;
    KDNIPdmNode_var spPart;
    bool bUndecided = false;
  };
  std::vector<BomLine> BomLines;
  CATListValCATBaseUnknown_var PartsToAsk;
  for (int i = 1; i <= BomParts.Size(); i++) {
    const KDNIPdmObjNode_var spPdmObjNodeOnExpandedPart(BomParts[i]);
    KDN_CHECK_VAR(spPdmObjNodeOnExpandedPart);
    BomLine Bom;
    Bom.line.usPartKey = spPdmObjNodeOnExpandedPart->GetPdmKey();
    if (Covered.count(Bom.line.usPartKey)) {
      KDN_TRACE("expanded Part already mapped: ", KDNTraceUtil::GetNodeString(BomParts[i]));
      continue;
    }
    KDN_TRACE("expanded Part not mapped: ", KDNTraceUtil::GetNodeString(BomParts[i]));
    Bom.spPart = KDNIPdmNode_var(spPdmObjNodeOnExpandedPart);
    Bom.line.usState = "Action.PartNotMapped";
    KDNIPdmRelNode_var spRelation;
    m_pPsnToBom->GetRelKeyForRightNode(Bom.line.usPartKey, &spRelation);
    KDN_CHECK_VAR(spRelation);
    Bom.spRelation = spRelation;
    const CATUnicodeString usRelationKey = spRelation->GetPdmKey();
    bool bDecided = false;
    if (!bRelToDelete) return KDNErrorUtil::NoInterfaceReturn("spRelToDelete", __FILE__, __LINE__);
    // The tests run in a fixed order and a later hit replaces an earlier one. A relation in both
    // ToDelete and ToIgnore shows Action.IgnoreRelation, and an inserted CAD document wins over
    // both.
    if (ToDelete.count(usRelationKey)) {
      Bom.line.usState = "Action.DeleteRelation", bDecided = true;
      KDN_TRACE("Sate: ", Bom.line.usState);
    }
    if (!bRelToIgnore) return KDNErrorUtil::NoInterfaceReturn("spRelToIgnore", __FILE__, __LINE__);
    if (ToIgnore.count(usRelationKey)) {
      Bom.line.usState = "Action.IgnoreRelation", bDecided = true;
      KDN_TRACE("Sate: ", Bom.line.usState);
    }
    if (m_pPsnToBom->IsCadInsertedForPart(Bom.line.usPartKey)) {
      Bom.line.usState = "Action.CadInserted", bDecided = true;
      KDN_TRACE("Sate: ", Bom.line.usState);
    }
    if (!bRelRemoved) return KDNErrorUtil::NoInterfaceReturn("spRelRemoved", __FILE__, __LINE__);
    // A relation whose mapping was removed keeps Action.PartNotMapped and is not put to the
    // server, although bDecided is still false for it.
    if (Removed.count(usRelationKey)) KDN_TRACE("Sate: ", Bom.line.usState);
    if (!bDecided && !Removed.count(usRelationKey) && bAskServer) {
      Bom.bUndecided = true;
      // A part known from an earlier fill is not requested again, but it stays undecided so that
      // WasCadRemoved still looks at its stored documents.
      if (!m_CadsOfPart.count(Bom.line.usPartKey)) PartsToAsk.Append(BomParts[i]);
    }
    BomLines.push_back(Bom);
  }
  if (PartsToAsk.Size() > 0) KDN_CHECK_HR(AskForCadsOfParts(PartsToAsk), "AskForCadsOfParts");
  for (BomLine& Bom : BomLines) {
    if (Bom.bUndecided) {
      bool bRemoved = false;
      KDN_CHECK_HR(WasCadRemoved(Bom.line.usPartKey, &bRemoved), "WasCadRemoved");
      if (bRemoved) Bom.line.usState = "Action.CadRemoved";
    }
    KDN_CHECK_HR(Description(KDNIPdmNode_var(Bom.spRelation), &Bom.line.usPartBom), "Description");
    KDN_CHECK_HR(Description(Bom.spPart, &Bom.line.usPart), "Description");
    Bom.line.usAccess = SyncBomChildAccess(Bom.spPart);
    AppendLine(Bom.line);
  }

  // Group 3: the automatically mapped children.
  for (int i = 1; i <= Automatic.Size(); i++) {
    PsnToBomChild* pChild = Automatic[i];
    if (!pChild) continue;
    SyncBomChildLine Line;
    CATUnicodeString usRelationKey;
    ChildLine(pChild, &Line, &usRelationKey);
    KDNIPdmNode_var spPart;
    KDN_CHECK_HR(Node(Line.usPartKey, &spPart), "Node");
    KDN_CHECK_HR(Description(spPart, &Line.usPart), "Description");
    // A relation means that the part is already on the BOM, so the default is to change the
    // quantity; without one the default is to create the BOM line. Ignoring comes first in both
    // branches. The record is marked only for the two defaults: a child with a relation and
    // neither flag shows Action.ChangeQuantity and gets SetUpdateQuantity(1).
    if (usRelationKey.GetLengthInChar() > 0) {
      KDNIPdmNode_var spRelationNode;
      KDN_CHECK_HR(Node(usRelationKey, &spRelationNode), "Node");
      const KDNIPdmRelNode_var spRelation(spRelationNode);
      KDN_CHECK_VAR(spRelation);
      KDN_CHECK_HR(Description(spRelationNode, &Line.usPartBom), "Description");
      if (pChild->GetIgnore()) {
        Line.usState = "Action.Ignore";
      } else if (pChild->GetCreatePartCad()) {
        Line.usState = "Action.CreatePartCad";
      } else {
        Line.usState = "Action.ChangeQuantity";
        pChild->SetUpdateQuantity(1);
      }
    } else if (pChild->GetIgnore()) {
      Line.usState = "Action.Ignore";
    } else {
      Line.usState = "Action.CreatePartBom";
      pChild->SetAddPartBom(1);
    }
    Line.usAccess = SyncBomChildAccess(spPart);
    AppendLine(Line);
  }

  // Group 4: the mapped children whose relation is known.
  for (int i = 1; i <= Mapped.Size(); i++) {
    PsnToBomChild* pChild = Mapped[i];
    if (!pChild) continue;
    SyncBomChildLine Line;
    CATUnicodeString usRelationKey;
    ChildLine(pChild, &Line, &usRelationKey);
    KDNIPdmNode_var spPart;
    KDN_CHECK_HR(Node(Line.usPartKey, &spPart), "Node");
    KDN_CHECK_VAR(KDNIPdmObjNode_var(spPart));
    KDN_CHECK_HR(Description(spPart, &Line.usPart), "Description");
    KDNIPdmNode_var spRelationNode;
    // Without a relation key the handle stays null and the test below passes over the child
    // without a line. The part has been checked by then, so a missing part ends the fill even for
    // a child that would not be shown.
    if (usRelationKey.GetLengthInChar() > 0) KDN_CHECK_HR(Node(usRelationKey, &spRelationNode), "Node");
    if (!KDNIPdmRelNode_var(spRelationNode)) continue;
    KDN_CHECK_HR(Description(spRelationNode, &Line.usPartBom), "Description");
    Line.usState = "Action.NoAction";
    Line.usAccess = SyncBomChildAccess(spPart);
    AppendLine(Line);
  }
  KDN_RETURN_OK;
}

void KDNSyncBomChildDialog::OnDoubleClickLine(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNSyncBomChildDialog::OnDoubleClickLine");
  // The callback can still arrive while the dialog is waiting for its delayed destruction.
  if (IsBeingDestroyed() || !m_pChildrenList || !m_pPsnToBom) return;
  if (m_pChildrenList->GetSelectCount() != 1) {
    KDN_TRACE("KDNSyncBomChildDialog::OnDoubleClickLine illegal selection");
    return;
  }
  int iRow = -1;
  m_pChildrenList->GetSelect(&iRow, 1);
  CATUnicodeString usCadKey, usPartKey;
  m_pChildrenList->GetColumnItem(0, usCadKey, iRow);
  m_pChildrenList->GetColumnItem(1, usPartKey, iRow);
  // The line's CATIA child by its CAD key; a CATIA file PDM does not hold
  // has none, its child is found by the line's entry key. A look-up that
  // fails (a BOM line has neither) is traced, and the line has no child.
  CATUnicodeString usChildKey = usCadKey;
  // The row is tested at both ends because iRow starts at -1.
  if (usChildKey.GetLengthInChar() == 0 && iRow >= 0 && iRow < static_cast<int>(m_LineEntryKeys.size()))
    usChildKey = m_LineEntryKeys[iRow];
  KDNSyncBomActionDialog* pKDNSyncBomActionDialog = nullptr;
  // A null child is a normal case: the action dialog for a BOM line works from the part key. The
  // new dialog is entered in m_ActionDialogs before its Build, so it can be told if this dialog
  // ends. Its pointer is declared outside the block so that the handler can end it; it is still
  // null when the construction itself throws.
  CATTry {
    PsnToBomChild* pChild = nullptr;
    const HRESULT hrChild = m_pPsnToBom->GetPsnToBomChild(usChildKey, &pChild);
    if (FAILED(hrChild)) {
      KDN_CHECK_HR_TRACE_FORGET(hrChild, "m_pPsnToBom->GetPsnToBomChild");
      pChild = nullptr;
    }
    pKDNSyncBomActionDialog = new KDNSyncBomActionDialog(this, m_pPsnToBom, pChild, usCadKey, usPartKey);
    KDN_CHECK_ASSERT_THROW(pKDNSyncBomActionDialog != NULL);
    m_ActionDialogs.push_back(pKDNSyncBomActionDialog);
    KDN_CHECK_HR_THROW(pKDNSyncBomActionDialog->Build(), "pKDNSyncBomActionDialog->Build");
  }
  CATCatch(CATError, pError) {
    KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    if (pError) pError->Release();
    CATError::CATCleanLastError();
    // A dialog that could not be built is no use to anyone.
    if (pKDNSyncBomActionDialog && !pKDNSyncBomActionDialog->IsBeingDestroyed())
      pKDNSyncBomActionDialog->EndWithoutAction();
  }
  CATEndTry;
}

void KDNSyncBomChildDialog::OnClose(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNSyncBomChildDialog::OnClose");
  if (IsBeingDestroyed()) return;
  // Copied before the destruction is requested, so that the last step does not depend on a member
  // that may have been cleared by then.
  KDNAlignCadAndBomDialog* pAlignDialog = m_pAlignCadAndBomDialog;
  SetVisibility(CATDlgHide);
  // Ended first, so that the align dialog prepares the mapping with no
  // dialog of this chain still pointing at its records.
  RequestDelayedDestruction();
  if (pAlignDialog) pAlignDialog->ChildDialogClosed();
}
