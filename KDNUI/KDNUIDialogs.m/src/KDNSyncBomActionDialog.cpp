// The sync-BOM action dialog: its choices and the chosen action applied.

#include "KDNSyncBomActionDialog.h"

#include <new>
#include <unordered_set>

#include "CATApplicationFrame.h"
#include "CATDlgCombo.h"
#include "CATDlgDocument.h"
#include "CATDlgFrame.h"
#include "CATDlgLabel.h"
#include "CATError.h"
#include "CATIDOMDocument.h"
#include "CATListPtrPsnToBomChild.h"
#include "CATMsgCatalog.h"
#include "ExpandMode.h"
#include "KDNCmd.h"
#include "KDNCommUtil.h"
#include "KDNContextProcess.h"
#include "KDNCreateForSyncToBomDialog.h"
#include "KDNDebugUtil.h"
#include "KDNDialogUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNICommunicationServices.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPsnNode.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNQueryDialog.h"
#include "KDNQueryForInsertDialog.h"
#include "KDNQueryForSyncToBomDialog.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncBomChildDialog.h"
#include "KDNSyncToBom.h"
#include "KDNUserInterfaceUtil.h"
#include "PsnToBom.h"
#include "PsnToBomChild.h"

// Offers the actions possible for one line of a BOM comparison in a combo box and carries out the
// chosen one. Build uses the line's CAD key, part key and child record to decide which choices
// fit, and AddChoice keeps their keys and texts in two parallel lists. OnOk turns the selected
// line back into its key; Apply then changes the mapping records, which the list dialog shows
// after a refill. Create and Query instead hide this dialog and open another, whose part comes
// back through SetMappedPartIdFromPdm or whose cancelling comes back through CancelPdmAction. Once
// the ending has begun, nothing handed back is accepted.
CATImplementClass(KDNSyncBomActionDialog, Implementation, KDNDialog, CATNull);

namespace {

const CATDlgStyle s_SyncBomActionDialogStyle = 0x2040201;
const CATDlgStyle s_SyncBomActionFrameStyle = 0x80001;
const CATDlgStyle s_SyncBomActionComboStyle = 0x40000;
const int s_iSyncBomActionMinimumWidth = 20;
const CATDlgStyle s_SyncBomQueryDialogStyle = 0x8040201;

CATDialog* SyncBomActionApplicationWindow() {
  CATApplicationFrame* pFrame = CATApplicationFrame::GetFrame();
  return pFrame ? pFrame->GetApplicationDocument() : nullptr;
}

// Shows the error that belongs to hr and then clears the last error, so that a later call does not
// report it again. The error object is released here if there was one.
void PresentSyncBomActionFailure(HRESULT hr, const char* pcFile, int iLine) {
  CATError* pError = CATError::CATGetLastError(hr);
  KDNCmd::PromptCaughtError(pError, pcFile, iLine);
  if (pError) pError->Release();
  CATError::CATCleanLastError();
}

// Compares whole names, case included; a name that is not in the schema's list leaves the action
// enabled.
bool SyncBomActionDisabled(const CATListValCATUnicodeString& Disabled, const char* pcName) {
  for (int i = 1; i <= Disabled.Size(); i++)
    if (Disabled[i] == pcName) return true;
  return false;
}

}  // namespace

// The record pointers and the list dialog are borrowed: the destructor sets them to null without
// deleting them. An empty key means that the line has no such side; Build relies on this.
KDNSyncBomActionDialog::KDNSyncBomActionDialog(KDNSyncBomChildDialog* pKDNSyncBomChildDialog, PsnToBom* pPsnToBom,
                                               PsnToBomChild* pPsnToBomChild, const CATUnicodeString& usCadPdmKey,
                                               const CATUnicodeString& usPartPdmKey)
    : KDNDialog(SyncBomActionApplicationWindow(), "KDNSyncBomActionDialog", s_SyncBomActionDialogStyle,
                KDNIPdmUpdCtx_var()),
      m_CadPdmKey(usCadPdmKey),
      m_PartPdmKey(usPartPdmKey),
      m_pKDNSyncBomChildDialog(pKDNSyncBomChildDialog),
      m_pPsnToBom(pPsnToBom),
      m_pPsnToBomChild(pPsnToBomChild) {}

// The list dialog is told first, so it does not keep a pointer to a dialog that is going. After
// UnregisterDialogPointer or EndWithoutAction its pointer is null and it is not called.
KDNSyncBomActionDialog::~KDNSyncBomActionDialog() {
  EndPropertiesDialog();
  if (m_pKDNSyncBomChildDialog) m_pKDNSyncBomChildDialog->ForgetActionDialog(this);
  EndOpenedDialog();
  // The widgets go with the dialog's widget tree.
  m_pLabel = nullptr;
  m_pCombo = nullptr;
  m_pEditorFrame = nullptr;
  m_pPsnToBomChild = nullptr;
  m_pPsnToBom = nullptr;
  m_pKDNSyncBomChildDialog = nullptr;
}

CATString KDNSyncBomActionDialog::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "KDNSyncBomActionDialog";
  return CATDlgDialog::GetResourceFilename(iLevel - 1);
}

// Cuts the ties to the list dialog and ends the opened dialogs, but does not request this dialog's
// own destruction. Clearing the pointer keeps the destructor from calling ForgetActionDialog a
// second time.
void KDNSyncBomActionDialog::UnregisterDialogPointer() {
  EndPropertiesDialog();
  if (m_pKDNSyncBomChildDialog) m_pKDNSyncBomChildDialog->ForgetActionDialog(this);
  m_pKDNSyncBomChildDialog = nullptr;
  EndOpenedDialog();
}

// The pointer is cleared before the end, so neither a refill nor the destructor reaches the list
// dialog any more.
void KDNSyncBomActionDialog::EndWithoutAction() {
  m_pKDNSyncBomChildDialog = nullptr;
  End();
}

// Hidden at once, because the destruction comes later and the window would stay visible until
// then.
void KDNSyncBomActionDialog::End() {
  SetVisibility(CATDlgHide);
  RequestDelayedDestruction();
}

HRESULT KDNSyncBomActionDialog::FillChildList() {
  // Without a list dialog there is nothing to refill, and this counts as success.
  if (!m_pKDNSyncBomChildDialog) KDN_RETURN_OK;
  KDN_CHECK_HR(m_pKDNSyncBomChildDialog->FillChildList(), "m_pKDNSyncBomChildDialog->FillChildList");
  KDN_RETURN_OK;
}

// Maps the line's CATIA child to a part that was found or created in another dialog. The part key
// goes into two records, the child's own one and the one under the parent, which must agree. The
// child then moves to the mapped children and the list is refilled.
HRESULT KDNSyncBomActionDialog::SetMappedPartIdFromPdm(const CATUnicodeString& usPartPdmKey) {
  KDN_DEBUG_SCOPE("KDNSyncBomActionDialog::SetMappedPartIdFromPdm");
  KDN_CHECK_ASSERT(TakesPartsHandedBack());
  KDN_CHECK_ASSERT(m_pPsnToBomChild != NULL);
  KDN_CHECK_ASSERT(m_pPsnToBom != NULL);
  PsnToBom* pPsnToBomOnChild = nullptr;
  // Looked up before any record is changed, so an unknown child leaves the mapping untouched.
  KDN_CHECK_HR(g_KDNSyncToBom.GetPsnToBomByCad(m_CadPdmKey, &pPsnToBomOnChild), " g_KDNSyncToBom.GetPsnToBomByCad");
  KDN_CHECK_VAR(pPsnToBomOnChild);
  pPsnToBomOnChild->SetPartPdmKey(usPartPdmKey);
  m_pPsnToBomChild->SetPartPdmKey(usPartPdmKey);
  // The part decides what the child becomes: its earlier decision goes.
  m_pPsnToBomChild->SetIgnore(0);
  m_pPsnToBomChild->SetAddPartBom(0);
  m_pPsnToBomChild->SetUpdateQuantity(0);
  m_pPsnToBomChild->SetCreatePartCad(0);
  KDN_CHECK_HR(m_pPsnToBom->MoveToAutomaticMappedChild(m_pPsnToBomChild), "m_pPsnToBom->MoveToAutomaticMappedChild");
  // The expanded mark is reset before the fetch, since the child now stands for another part. A
  // failed fetch is forgotten: the mapping already made stays.
  pPsnToBomOnChild->SetBomPartExpanded(0);
  KDNErrorUtil::ForgetError(pPsnToBomOnChild->FetchBomChildrenFromPdm());
  SetVisibility(CATDlgHide);
  const HRESULT hrFill = FillChildList();
  // Requested whatever the refill gave, because the mapping is done; the refill's result still
  // goes to the caller.
  RequestDelayedDestruction();
  return hrFill;
}

// Shows this dialog again after the opened one was cancelled. If this dialog is already ending it
// stays hidden and the call still succeeds.
HRESULT KDNSyncBomActionDialog::CancelPdmAction() {
  if (!TakesPartsHandedBack()) KDN_RETURN_OK;
  SetVisibility(CATDlgShow);
  KDN_RETURN_OK;
}

// The only place that fills the two lists, always together, so entry n of the keys belongs to
// entry n of the texts. The display key is also the default text when the catalogue has no
// message.
void KDNSyncBomActionDialog::AddChoice(const CATUnicodeString& usKey, const char* pcDisplayKey,
                                       const CATUnicodeString* pusParameter) {
  m_DropDownKeys.Append(usKey);
  m_DropDownDisplay.Append(CATMsgCatalog::BuildMessage("KDNSyncBomActionDialog", pcDisplayKey, pusParameter,
                                                       pusParameter ? 1 : 0, pcDisplayKey));
}

// Gives the BOM relation to the line's part and its quantity. A missing relation is no error: the
// handle stays empty and the quantity 0, and callers test the handle to tell this from a real 0.
HRESULT KDNSyncBomActionDialog::LineBomQuantity(KDNIPdmRelNode_var* pspRelation, int* piBomQuantity) {
  KDN_DEBUG_SCOPE("KDNSyncBomActionDialog::LineBomQuantity");
  *pspRelation = KDNIPdmRelNode_var();
  *piBomQuantity = 0;
  m_pPsnToBom->GetRelKeyForRightNode(m_PartPdmKey, pspRelation);
  if (!*pspRelation) KDN_RETURN_OK;
  CATUnicodeString usQuantity;
  KDN_CHECK_HR(PsnToBom::GetLineQuantityText(*pspRelation, &usQuantity), "PsnToBom::GetLineQuantityText");
  // A text that does not convert to a whole number counts as 0, so such a line differs from any
  // child with a positive quantity.
  if (usQuantity.ConvertToNum(piBomQuantity, "%d") < 1) *piBomQuantity = 0;
  KDN_RETURN_OK;
}

// Choices for a child that already has a part. Without a relation the part can be added to the
// BOM; with one, the choice depends on whether the quantities agree and on the child's create
// flag. Example: a BOM quantity of 3 against 2 instances offers UpdateQuantity, or
// CreatePartCad_UpdateQuantity if the flag is set.
HRESULT KDNSyncBomActionDialog::AddMappedChildChoices(const CATListValCATUnicodeString& Disabled,
                                                      PsnToBomChild* pPsnToBomChild) {
  KDN_DEBUG_SCOPE("KDNSyncBomActionDialog::AddMappedChildChoices");
  KDN_CHECK_ASSERT(pPsnToBomChild != NULL);
  KDNIPdmRelNode_var spRelation;
  int iBomQuantity = 0;
  KDN_CHECK_HR(LineBomQuantity(&spRelation, &iBomQuantity), "LineBomQuantity");
  bool bRemoveMapping = true;
  // The quantity of 0 given for a missing relation must not be compared, so this case comes first.
  if (!spRelation) {
    AddChoice("AddPartBom", "DropDown.AddPartBom", nullptr);
  } else {
    const bool bEqual = iBomQuantity == pPsnToBomChild->GetQuantity();
    if (pPsnToBomChild->GetCreatePartCad()) {
      AddChoice(bEqual ? "CreatePartCad" : "CreatePartCad_UpdateQuantity",
                bEqual ? "DropDown.CreatePartCad" : "DropDown.CreatePartCad_UpdateQuantity", nullptr);
    } else if (!bEqual) {
      AddChoice("UpdateQuantity", "DropDown.UpdateQuantity", nullptr);
    } else {
      // Quantities agree and nothing is to be created. Only here can RemoveMapping be withheld,
      // namely when the child's product has direct children. A child without a product keeps the
      // choice.
      const KDNIPsnNode_var spPsnNodeOnChild(pPsnToBomChild->GetProduct());
      if (!!spPsnNodeOnChild) {
        CATListValCATBaseUnknown_var DirectChildren;
        KDN_CHECK_HR(spPsnNodeOnChild->GetDirectChildren(&DirectChildren, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE, FALSE,
                                                         TRUE, KDN_CONTEXT_PROCESS_DEFAULT),
                     "spPsnNodeOnChild->GetDirectChildren");
        bRemoveMapping = DirectChildren.Size() == 0;
      }
    }
  }
  if (bRemoveMapping) AddChoice("RemoveMapping", "DropDown.RemoveMapping", nullptr);
  if (!SyncBomActionDisabled(Disabled, "UpdateProperties"))
    AddChoice("UpdateProperties", "DropDown.UpdateProperties", nullptr);
  KDN_RETURN_OK;
}

// If the relation exists and the quantities agree, no choice is added; Build then ends the dialog
// without showing it.
HRESULT KDNSyncBomActionDialog::AddChildWithoutCadInPdmChoices(PsnToBomChild* pPsnToBomChild) {
  KDN_DEBUG_SCOPE("KDNSyncBomActionDialog::AddChildWithoutCadInPdmChoices");
  KDN_CHECK_ASSERT(pPsnToBomChild != NULL);
  // The product stands for the part: no other part, no removal of the
  // mapping, no BOM line to delete. The part's attributes would go with the
  // record of the child's document, which PDM does not hold yet.
  KDNIPdmRelNode_var spRelation;
  int iBomQuantity = 0;
  KDN_CHECK_HR(LineBomQuantity(&spRelation, &iBomQuantity), "LineBomQuantity");
  if (!spRelation)
    AddChoice("AddPartBom", "DropDown.AddPartBom", nullptr);
  else if (iBomQuantity != pPsnToBomChild->GetQuantity())
    AddChoice("UpdateQuantity", "DropDown.UpdateQuantity", nullptr);
  KDN_RETURN_OK;
}

// NoAction is added first and is therefore the preselected line. After the fixed actions come the
// parts themselves, whose choice key is the part's PDM key. Apply recognises such a key only
// because it matches none of the fixed names.
HRESULT KDNSyncBomActionDialog::AddUnmappedChildChoices(const CATListValCATUnicodeString& Disabled,
                                                        PsnToBom* pPsnToBomOnChildCad,
                                                        const KDNIPdmNodeCont_var& spIPdmNodeCont) {
  KDN_DEBUG_SCOPE("KDNSyncBomActionDialog::AddUnmappedChildChoices");
  KDN_CHECK_ASSERT(pPsnToBomOnChildCad != NULL);
  KDN_CHECK_VAR(spIPdmNodeCont);
  AddChoice("NoAction", "DropDown.NoAction", nullptr);
  if (!SyncBomActionDisabled(Disabled, "Ignore")) AddChoice("Ignore", "DropDown.Ignore", nullptr);
  AddCreateAndQueryChoices(Disabled);
  // Holds the part keys already in the combo. A part in both lists appears once, with the text of
  // the first list: with possible parts P1 and P2 and unmapped parts P2 and P3, the combo shows
  // P1, P2 and P3.
  std::unordered_set<CATUnicodeString> Offered;
  // The part's line names the node handle and the reading that failed, as
  // each list of parts calls them.
  auto AddPart = [&](const CATUnicodeString& usPartKey, const char* pcDisplayKey, const char* pcNodeName,
                     const char* pcDescriptionCall) -> HRESULT {
    KDNIPdmNode_var spNode;
    CATBoolean bFound = FALSE;
    KDN_CHECK_HR(spIPdmNodeCont->GetPdmNodeByKey(usPartKey, &spNode, &bFound), "spIPdmNodeCont->GetPdmNodeByKey");
    const KDNIPdmObjNode_var spPdmObjNodeOnPart(spNode);
    // A key that gives no object node ends the whole build of the choices and is not left out
    // silently.
    if (!spPdmObjNodeOnPart) return KDNErrorUtil::NoInterfaceReturn(pcNodeName, __FILE__, __LINE__);
    CATUnicodeString usDescription;
    KDN_CHECK_HR(spNode->GetDescriptionString(&usDescription, 0), pcDescriptionCall);
    AddChoice(usPartKey, pcDisplayKey, &usDescription);
    // Entered only after the choice has been added, so the set matches what the combo offers.
    Offered.insert(usPartKey);
    return S_OK;
  };
  const CATListValCATUnicodeString PossibleParts = pPsnToBomOnChildCad->GetPossiblePartKeys();
  for (int i = 1; i <= PossibleParts.Size(); i++)
    if (PossibleParts[i].GetLengthInChar() > 0 && !Offered.count(PossibleParts[i]))
      KDN_CHECK_HR(AddPart(PossibleParts[i], "DropDown.useRelatedPart", "spPdmObjNodeOnPossiblePart",
                           "spPdmObjNodeOnPossiblePart->GetDescriptionString"),
                   "AddPart");
  CATListValCATUnicodeString UnmappedBomChildren;
  KDN_CHECK_HR(m_pPsnToBom->GetUnmappedBomChildren(&UnmappedBomChildren), "m_pPsnToBom->GetUnmappedBomChildren");
  for (int i = 1; i <= UnmappedBomChildren.Size(); i++)
    if (!Offered.count(UnmappedBomChildren[i]))
      KDN_CHECK_HR(AddPart(UnmappedBomChildren[i], "DropDown.connectPartInStructure", "spPdmObjNodeOnUnmappedPart",
                           "spPdmObjNodeOnUnmappedPart->GetDescriptionString"),
                   "AddPart");
  KDN_RETURN_OK;
}

// Choices for a BOM line that has no CATIA child: delete or ignore the relation, connect a child
// that is already loaded, or insert a file that PDM knows for the part.
HRESULT KDNSyncBomActionDialog::AddBomChildChoices(const CATListValCATUnicodeString& Disabled) {
  KDN_DEBUG_SCOPE("KDNSyncBomActionDialog::AddBomChildChoices");
  AddChoice("NoAction", "DropDown.NoAction", nullptr);
  // Once a CAD is recorded as inserted for the part, NoAction stays the only choice.
  if (m_pPsnToBom->IsCadInsertedForPart(m_PartPdmKey)) KDN_RETURN_OK;
  AddChoice("DeleteRelation", "DropDown.DeleteRelation", nullptr);
  if (!SyncBomActionDisabled(Disabled, "IgnoreDeleteRelation"))
    AddChoice("IgnoreDeleteRelation", "DropDown.IgnoreDeleteRelation", nullptr);
  // Remembers the loaded files offered for connecting, so that the list from PDM below does not
  // offer to insert them as well.
  std::unordered_set<CATUnicodeString> LoadedCadKeys;
  const CATListPtrPsnToBomChild Unmapped = m_pPsnToBom->GetListOfUnMappedChildren();
  for (int i = 1; i <= Unmapped.Size(); i++) {
    PsnToBomChild* pUnmappedPsnToBomChild = Unmapped[i];
    KDN_CHECK_ASSERT(pUnmappedPsnToBomChild != NULL);
    CATUnicodeString usFileName, usCadKey;
    KDN_CHECK_HR(pUnmappedPsnToBomChild->GetPsnToBomChild(&usFileName, &usCadKey, nullptr, nullptr),
                 "pUnmappedPsnToBomChild->GetPsnToBomChild");
    // A file PDM does not hold stands for its own part already.
    if (usCadKey.GetLengthInChar() == 0) continue;
    AddChoice(usCadKey, "DropDown.connectLoadedCad", &usFileName);
    LoadedCadKeys.insert(usCadKey);
  }
  const KDNIPsnNode_var spIPsnNodeOnParent(m_pPsnToBom->GetPsnNode());
  KDN_CHECK_VAR(spIPsnNodeOnParent);
  CATUnicodeString usType;
  KDN_CHECK_HR(spIPsnNodeOnParent->GetPsnNodeType(&usType, nullptr, nullptr, nullptr),
               "spIPsnNodeOnThis->GetPsnNodeType");
  // Inserting needs a parent of the product type and an action that is not disabled. The return
  // comes before the request to PDM, which is then not sent.
  if (SyncBomActionDisabled(Disabled, "InsertCad") || usType != usCATPRODUCT) KDN_RETURN_OK;
  KDNIPdmNodeCont_var spIPdmNodeCont;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont),
               "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  KDNIPdmNode_var spPart;
  CATBoolean bFound = FALSE;
  KDN_CHECK_HR(spIPdmNodeCont->GetPdmNodeByKey(m_PartPdmKey, &spPart, &bFound), "spIPdmNodeCont->GetPdmNodeByKey");
  KDN_CHECK_VAR(spPart);
  CATListValCATBaseUnknown_var Parts;
  // The request takes a set of parts; here it holds just the line's part.
  Parts.Append(CATBaseUnknown_var(spPart));
  KDNICommunicationServices_var spICommunicationServicesOnComm;
  KDN_CHECK_HR(KDNCommUtil::GetCommComponent(&spICommunicationServicesOnComm), "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(spICommunicationServicesOnComm);
  CATIDOMDocument_var spIDOMDocumentOnResponse;
  KDN_CHECK_HR(spICommunicationServicesOnComm->SyncForBomGetCadsForPartSet(Parts, &spIDOMDocumentOnResponse),
               "spICommunicationServicesOnComm->SyncForBomGetCadsForPartSet");
  CATListValCATBaseUnknown_var CadNodes;
  // The response is merged into the PDM graph, and CadNodes receives the nodes it names. InsertCad
  // later finds the chosen file by its key in the global node container.
  KDN_CHECK_HR(KDNPdmGraphUtil::UpdatePdmGraph(spIDOMDocumentOnResponse, &CadNodes, nullptr),
               "KDNPdmGraphUtil::UpdatePdmGraph");
  for (int i = 1; i <= CadNodes.Size(); i++) {
    const KDNIPdmObjNode_var spNodeOnCadFromPdm(CadNodes[i]);
    KDN_CHECK_VAR(spNodeOnCadFromPdm);
    const CATUnicodeString usCadKey = spNodeOnCadFromPdm->GetPdmKey();
    if (LoadedCadKeys.count(usCadKey)) continue;
    CATUnicodeString usFileName;
    CATBoolean bExists = FALSE;
    KDN_CHECK_HR(
        spNodeOnCadFromPdm->GetKdnInfoAttr(KDNPdmSessionUtil::GetFileNameAttr(), &usFileName, FALSE, &bExists, TRUE),
        "spIPdmObjNode->GetKdnInfoAttr");
    // The prefix keeps a file to insert apart from a loaded file, whose choice key is the bare PDM
    // key. Apply tests for the prefix and cuts it off.
    AddChoice(CATUnicodeString("insert_") + usCadKey, "DropDown.insert", &usFileName);
  }
  KDN_RETURN_OK;
}

// Creates the widgets, collects the choices and shows the dialog. A failure while collecting
// returns before the dialog is shown.
HRESULT KDNSyncBomActionDialog::Build() {
  KDN_DEBUG_SCOPE("KDNSyncBomActionDialog::Build");
  KDN_CHECK_ASSERT(m_pPsnToBom != NULL);
  m_pEditorFrame = new CATDlgFrame(this, "KDNAlignDialogEditorFrame", s_SyncBomActionFrameStyle);
  m_pEditorFrame->SetGridConstraints(1, 0, 1, 1, CATGRID_4SIDES);
  m_pEditorFrame->SetGridColumnResizable(0, 1);
  m_pEditorFrame->SetGridRowResizable(0, 1);
  m_pLabel = new CATDlgLabel(m_pEditorFrame, "KDNSyncBomActionLabel", 0);
  m_pLabel->SetGridConstraints(1, 0, 1, 1, CATGRID_4SIDES);
  m_pCombo = new CATDlgCombo(m_pEditorFrame, "KDNSyncBomActionCombo", s_SyncBomActionComboStyle);
  m_pCombo->SetGridConstraints(2, 0, 1, 1, CATGRID_4SIDES);

  const CATListValCATUnicodeString Disabled = KDNSchemaUtil::InteractiveSyncToBomDisableActions();
  // The CAD key is tested first: with it, the part key tells a mapped child from an unmapped one.
  // Without it, a child record means a file PDM does not hold, and only a part key alone means a
  // pure BOM line.
  const bool bCad = m_CadPdmKey.GetLengthInChar() > 0, bPart = m_PartPdmKey.GetLengthInChar() > 0;
  if (bCad) {
    // A CATIA child: the PDM nodes, its own record and its record under the
    // parent must all be there before any of its choices is worked out.
    KDNIPdmNodeCont_var spIPdmNodeCont;
    KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont),
                 "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
    PsnToBom* pPsnToBomOnChildCad = nullptr;
    KDN_CHECK_HR(g_KDNSyncToBom.GetPsnToBomByCad(m_CadPdmKey, &pPsnToBomOnChildCad),
                 "g_KDNSyncToBom.GetPsnToBomByCad");
    KDN_CHECK_ASSERT(pPsnToBomOnChildCad != NULL);
    PsnToBomChild* pPsnToBomChild = nullptr;
    KDN_CHECK_HR(m_pPsnToBom->GetPsnToBomChild(m_CadPdmKey, &pPsnToBomChild), "m_pPsnToBom->GetPsnToBomChild");
    KDN_CHECK_ASSERT(pPsnToBomChild != NULL);
    if (bPart)
      KDN_CHECK_HR(AddMappedChildChoices(Disabled, pPsnToBomChild), "AddMappedChildChoices");
    else
      KDN_CHECK_HR(AddUnmappedChildChoices(Disabled, pPsnToBomOnChildCad, spIPdmNodeCont), "AddUnmappedChildChoices");
  } else if (m_pPsnToBomChild) {
    // A CATIA child whose file PDM does not hold: its product's part is the
    // line's.
    KDN_CHECK_HR(AddChildWithoutCadInPdmChoices(m_pPsnToBomChild), "AddChildWithoutCadInPdmChoices");
  } else if (bPart) {
    KDN_CHECK_HR(AddBomChildChoices(Disabled), "AddBomChildChoices");
  } else {
    // A line is a CATIA child, a BOM child or both.
    return KDNErrorUtil::HResultFailedReturn(E_FAIL, "KDNSyncBomActionDialog::Build This should never happen",
                                             __FILE__, __LINE__);
  }
  // OnOk uses the combo's line number as an index into the keys, so lists of different length
  // would start the wrong action.
  KDN_CHECK_ASSERT(m_DropDownDisplay.Size() == m_DropDownKeys.Size());
  AddCallbackId(AddAnalyseNotificationCB(this, GetDiaCANCELNotification(),
                                         (CATCommandMethod)&KDNSyncBomActionDialog::OnCancel, nullptr));
  AddCallbackId(AddAnalyseNotificationCB(this, GetWindCloseNotification(),
                                         (CATCommandMethod)&KDNSyncBomActionDialog::OnCancel, nullptr));
  AddCallbackId(
      AddAnalyseNotificationCB(this, GetDiaOKNotification(), (CATCommandMethod)&KDNSyncBomActionDialog::OnOk, nullptr));
  // A line without any choice ends the dialog unseen; for the caller this is success.
  if (m_DropDownKeys.Size() == 0) {
    End();
    KDN_RETURN_OK;
  }
  // The width follows the longest text plus 2, but is at least 20: a longest text of 31 characters
  // gives 33, one of 15 leaves 20.
  int iWidth = s_iSyncBomActionMinimumWidth;
  for (int i = 1; i <= m_DropDownDisplay.Size(); i++) {
    m_pCombo->SetLine(m_DropDownDisplay[i], -1, CATDlgDataAdd);
    if (m_DropDownDisplay[i].GetLengthInChar() + 2 > iWidth) iWidth = m_DropDownDisplay[i].GetLengthInChar() + 2;
  }
  // The first line is the choice until the user picks another.
  m_pCombo->SetSelect(0, 0);
  m_pCombo->SetVisibleTextWidth(iWidth);
  m_pCombo->SetDropDownTextWidth(iWidth);
  SetVisibility(CATDlgShow);
  KDN_RETURN_OK;
}

// Brings the list dialog back without a refill, as no record was changed.
void KDNSyncBomActionDialog::OnCancel(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNSyncBomActionDialog::OnCancel");
  if (IsBeingDestroyed()) return;
  if (m_pKDNSyncBomChildDialog) m_pKDNSyncBomChildDialog->SetVisibility(CATDlgShow);
  End();
}

// Loads a file from PDM under the parent product and records it for the line's part. The caller
// sets pbRefill to true beforehand; this method lowers it only when there is no relation, so the
// early returns on failure leave the refill in place.
HRESULT KDNSyncBomActionDialog::InsertCad(const CATUnicodeString& usCadKey, bool* pbRefill) {
  KDN_DEBUG_SCOPE("KDNSyncBomActionDialog::InsertCad");
  const CATIProduct_var spProductOnParent = m_pPsnToBom->GetPsnNode();
  KDN_CHECK_VAR(spProductOnParent);
  KDNIPdmNodeCont_var spIPdmNodeCont;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont),
               "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  KDNIPdmNode_var spPdmNodeOnCad;
  CATBoolean bFound = FALSE;
  KDN_CHECK_HR(spIPdmNodeCont->GetPdmNodeByKey(usCadKey, &spPdmNodeOnCad, &bFound), "spIPdmNodeCont->GetPdmNodeByKey");
  KDN_CHECK_VAR(spPdmNodeOnCad);
  // The relation before the load: a CAD inserted while the mapping does not
  // know it would be a document nobody decided about. Without one the
  // dialog closes and nothing starts.
  KDNIPdmRelNode_var spRelation;
  m_pPsnToBom->GetRelKeyForRightNode(m_PartPdmKey, &spRelation);
  if (!spRelation) {
    KDN_TRACE("no BOM relation to '", m_PartPdmKey, "': nothing inserted");
    *pbRefill = false;
    KDN_RETURN_OK;
  }
  KDNIRepNodeCont_var spIRepNodeCont;
  KDN_CHECK_HR(KDNDocUtil::CreateRepNodeContainer(&spIRepNodeCont), "KDNDocUtil::CreateRepNodeContainer");
  KDN_CHECK_VAR(spIRepNodeCont);
  // The representation tree must be updated for the file first; only then can its first
  // representation node be fetched and expanded.
  KDN_CHECK_HR(spIRepNodeCont->UpdateRepTrees(spPdmNodeOnCad, nullptr, TRUE, nullptr, nullptr, TRUE),
               "spIRepNodeCont->UpdateRepTrees");
  KDNIRepNode_var spIRepNode;
  KDN_CHECK_HR(KDNPdmGraphUtil::GetFirstRepNode(spPdmNodeOnCad, &spIRepNode), "KDNPdmGraphUtil::GetFirstRepNode");
  KDN_CHECK_VAR(spIRepNode);
  // The default stays in use if no expand mode can be determined. That failure is only traced, and
  // the last error is cleared so that it is not taken for one of the calls that follow.
  ExpandMode Mode = ExpandModeSessionDefault;
  KDN_CHECK_HR_TRACE(KDNQueryDialog::GetExpandModeToUse(&Mode, spProductOnParent),
                     "KDNQueryDialog::GetExpandModeToUse");
  CATError::CATCleanLastError();
  KDN_CHECK_HR(KDNUserInterfaceUtil::ExpandIfNeeded(spIRepNode, TRUE, Mode, FALSE, nullptr),
               "KDNUserInterfaceUtil::ExpandIfNeeded");
  unsigned char bLoadStructure = 0, bOpen = 0;
  KDN_CHECK_HR(KDNSchemaUtil::HasContextAction(spPdmNodeOnCad, "LoadStructure", &bLoadStructure),
               "KDNSchemaUtil::HasContextAction");
  // "Open" is asked for only when "LoadStructure" is not available. A failure of this second
  // question counts as not available and not as an error.
  if (!bLoadStructure && FAILED(KDNSchemaUtil::HasContextAction(spPdmNodeOnCad, "Open", &bOpen))) {
    CATError::CATCleanLastError();
    bOpen = 0;
  }
  // Neither way to load the file: no command can be made for it.
  if (!bLoadStructure && !bOpen) return KDNErrorUtil::AssertionFailedReturn("pLoadCmd != NULL", __FILE__, __LINE__);
  KDN_CHECK_HR(KDNQueryForInsertDialog::StartInsertLoad(spIRepNode, bLoadStructure, spProductOnParent),
               "KDNQueryForInsertDialog::StartInsertLoad");
  // The relation's earlier decisions are dropped only after the load has started; if the start
  // fails, they stay as they were. A removal that fails is forgotten and does not stop the
  // insertion.
  KDNErrorUtil::ForgetError(m_pPsnToBom->RemovePartBomChildInstanceToDelete(spRelation));
  KDNErrorUtil::ForgetError(m_pPsnToBom->RemovePartBomChildInstanceToIgnore(spRelation));
  KDNErrorUtil::ForgetError(m_pPsnToBom->RemovePartBomChildInstanceToMappingRemoved(spRelation));
  m_pPsnToBom->AddPartForInsertCad(m_PartPdmKey, spRelation);
  *pbRefill = true;
  KDN_RETURN_OK;
}

// Carries out one choice. By default the dialog ends and the list is not refilled; each branch
// changes this as needed. The order of the tests matters: fixed names and the insert prefix come
// first, and a key that is left over at the end is taken for a part's PDM key.
HRESULT KDNSyncBomActionDialog::Apply(const CATUnicodeString& usKey, bool* pbEnd, bool* pbRefill) {
  KDN_DEBUG_SCOPE("KDNSyncBomActionDialog::Apply");
  *pbEnd = true;
  *pbRefill = false;
  KDNIPdmRelNode_var spRelation;
  // Looks up the relation by the line's own part key. The handle is emptied first, so a relation
  // found earlier cannot remain.
  auto FindRelation = [&]() {
    spRelation = KDNIPdmRelNode_var();
    m_pPsnToBom->GetRelKeyForRightNode(m_PartPdmKey, &spRelation);
  };
  // Sets all four flags in one go, so a new decision replaces the former one completely.
  auto SetFlags = [](PsnToBomChild* pChild, bool bIgnore, bool bAddPartBom, bool bUpdateQuantity, bool bCreatePartCad) {
    pChild->SetIgnore(bIgnore);
    pChild->SetAddPartBom(bAddPartBom);
    pChild->SetUpdateQuantity(bUpdateQuantity);
    pChild->SetCreatePartCad(bCreatePartCad);
  };
  // The only choice that keeps the dialog open.
  if (usKey == "NoAction") {
    *pbEnd = false;
    KDN_RETURN_OK;
  }
  if (usKey == "DeleteRelation" || usKey == "IgnoreDeleteRelation") {
    FindRelation();
    // Without a relation there is nothing to delete or ignore; the dialog ends and the list is not
    // refilled.
    if (!spRelation) KDN_RETURN_OK;
    if (usKey == "DeleteRelation")
      KDN_CHECK_HR(m_pPsnToBom->AddPartBomChildInstancesToDelete(spRelation),
                   "m_pPsnToBom->AddPartBomChildInstancesToDelete");
    else
      KDN_CHECK_HR(m_pPsnToBom->AddPartBomChildInstancesToIgnore(spRelation),
                   "m_pPsnToBom->AddPartBomChildInstancesToIgnore");
    *pbRefill = true;
    KDN_RETURN_OK;
  }
  // Must come before the test for a missing child record, since a BOM line has none and its key
  // would otherwise be looked up as a loaded file.
  if (usKey.SearchSubString("insert_") == 0) {
    // The list is refilled after a failure too.
    *pbRefill = true;
    // The prefix has 7 characters: "insert_A12" has 10, so the 3 characters from position 7 give
    // "A12".
    return InsertCad(usKey.SubString(7, usKey.GetLengthInChar() - 7), pbRefill);
  }
  if (!m_pPsnToBomChild) {
    // A loaded CATIA child without part mapped to this BOM line.
    PsnToBomChild* pChild = nullptr;
    PsnToBom* pPsnToBomOnChild = nullptr;
    // Both records are needed. If either lookup fails, the error is cleared and the dialog ends
    // without changing anything.
    if (FAILED(m_pPsnToBom->GetPsnToBomChild(usKey, &pChild))) pChild = nullptr;
    if (FAILED(g_KDNSyncToBom.GetPsnToBomByCad(usKey, &pPsnToBomOnChild))) pPsnToBomOnChild = nullptr;
    CATError::CATCleanLastError();
    if (!pChild || !pPsnToBomOnChild) KDN_RETURN_OK;
    // The part is already in the BOM line, so only the create flag is set and the part is not
    // added again.
    SetFlags(pChild, false, false, false, true);
    pChild->SetPartPdmKey(m_PartPdmKey);
    pPsnToBomOnChild->SetPartPdmKey(m_PartPdmKey);
    FindRelation();
    pChild->SetRelationPdmKey(!spRelation ? CATUnicodeString() : spRelation->GetPdmKey());
    // The keys are set before the move, so the child arrives among the mapped children with its
    // part and relation. Only after the move has succeeded are the relation's delete, ignore and
    // mapping-removed entries taken out.
    KDN_CHECK_HR(m_pPsnToBom->MoveToAutomaticMappedChild(pChild), "m_pPsnToBom->MoveToAutomaticMappedChild");
    if (!!spRelation) {
      KDNErrorUtil::ForgetError(m_pPsnToBom->RemovePartBomChildInstanceToDelete(spRelation));
      KDNErrorUtil::ForgetError(m_pPsnToBom->RemovePartBomChildInstanceToIgnore(spRelation));
      KDNErrorUtil::ForgetError(m_pPsnToBom->RemovePartBomChildInstanceToMappingRemoved(spRelation));
    }
    *pbRefill = true;
    KDN_RETURN_OK;
  }
  // Pairs a choice key with the four flags it sets, in the order SetFlags takes them.
  struct FlagChoice {
    const char* pcKey;
    bool bIgnore, bAddPartBom, bUpdateQuantity, bCreatePartCad;
  };
  static const FlagChoice s_FlagChoices[] = {{"Ignore", true, false, false, false},
                                             {"AddPartBom", false, true, false, false},
                                             {"UpdateQuantity", false, false, true, false},
                                             {"CreatePartCad_UpdateQuantity", false, false, true, true},
                                             {"CreatePartCad", false, false, false, true}};
  // Whole keys are compared, so "CreatePartCad" does not match "CreatePartCad_UpdateQuantity",
  // which sets the quantity flag as well.
  for (const FlagChoice& Choice : s_FlagChoices)
    if (usKey == Choice.pcKey) {
      SetFlags(m_pPsnToBomChild, Choice.bIgnore, Choice.bAddPartBom, Choice.bUpdateQuantity, Choice.bCreatePartCad);
      *pbRefill = true;
      KDN_RETURN_OK;
    }
  // The record of the child's own product, looked up before anything
  // changes: a failure leaves the mapping as it was.
  PsnToBom* pPsnToBomOnChild = nullptr;
  KDN_CHECK_HR(g_KDNSyncToBom.GetPsnToBomByCad(m_CadPdmKey, &pPsnToBomOnChild), " g_KDNSyncToBom.GetPsnToBomByCad");
  KDN_CHECK_VAR(pPsnToBomOnChild);
  // Undoes a mapping: flags and relation attributes are reset, the child moves to the unmapped
  // children and the relation is noted as having lost its mapping. The part keys in both records
  // change only after the move has succeeded.
  if (usKey == "RemoveMapping") {
    FindRelation();
    SetFlags(m_pPsnToBomChild, false, false, false, false);
    KDN_CHECK_HR(m_pPsnToBomChild->SetRelationAttributes(CATListValCATUnicodeString(), CATListValCATUnicodeString()),
                 "m_pPsnToBomChild->SetRelationAttributes");
    KDN_CHECK_HR(m_pPsnToBom->MoveToUnMappedChild(m_pPsnToBomChild), "m_pPsnToBom->MoveToUnMappedChild");
    if (!!spRelation) KDNErrorUtil::ForgetError(m_pPsnToBom->AddPartBomChildInstancesMappingRemoved(spRelation));
    pPsnToBomOnChild->SetPartPdmKey("");
    m_pPsnToBomChild->SetPartPdmKey("");
    m_pPsnToBomChild->SetRelationPdmKey("");
    *pbRefill = true;
    KDN_RETURN_OK;
  }
  // A part for an unmapped CATIA child.
  KDNIPdmNodeCont_var spIPdmNodeCont;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont),
               "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  KDNIPdmNode_var spPdmNodeOnPart;
  CATBoolean bFound = FALSE;
  // The part must be known to the node container before either record receives its key.
  KDN_CHECK_HR(spIPdmNodeCont->GetPdmNodeByKey(usKey, &spPdmNodeOnPart, &bFound), "spIPdmNodeCont->GetPdmNodeByKey");
  KDN_CHECK_VAR(spPdmNodeOnPart);
  pPsnToBomOnChild->SetPartPdmKey(usKey);
  m_pPsnToBomChild->SetPartPdmKey(usKey);
  bool bPossible = false;
  const CATListValCATUnicodeString PossibleParts = pPsnToBomOnChild->GetPossiblePartKeys();
  // Tells the two kinds of offered parts apart. A possible part gets the flag for adding it to the
  // BOM; any other part came from the unmapped BOM children and gets the create flag. A part in
  // both lists counts as possible.
  for (int i = 1; i <= PossibleParts.Size() && !bPossible; i++) bPossible = PossibleParts[i] == usKey;
  // The part decides what the child becomes: its earlier decision goes.
  SetFlags(m_pPsnToBomChild, false, bPossible, false, !bPossible);
  spRelation = KDNIPdmRelNode_var();
  // Searched with the chosen key and not through FindRelation, because the line of an unmapped
  // child has no part key of its own.
  m_pPsnToBom->GetRelKeyForRightNode(usKey, &spRelation);
  m_pPsnToBomChild->SetRelationPdmKey(!spRelation ? CATUnicodeString() : spRelation->GetPdmKey());
  // The relation is now used by the child, so older decisions about it are dropped, here also in
  // the child's own record.
  if (!!spRelation) {
    KDNErrorUtil::ForgetError(m_pPsnToBom->RemovePartBomChildInstanceToDelete(spRelation));
    KDNErrorUtil::ForgetError(m_pPsnToBom->RemovePartBomChildInstanceToIgnore(spRelation));
    KDNErrorUtil::ForgetError(m_pPsnToBom->RemovePartBomChildInstanceToMappingRemoved(spRelation));
    KDNErrorUtil::ForgetError(pPsnToBomOnChild->RemovePartBomChildInstanceToMappingRemoved(spRelation));
  }
  KDN_CHECK_HR(m_pPsnToBom->MoveToAutomaticMappedChild(m_pPsnToBomChild), "m_pPsnToBom->MoveToAutomaticMappedChild");
  *pbRefill = true;
  KDN_RETURN_OK;
}

// Finds the key for the selected line and starts the matching action. Properties, Create and Query
// work through dialogs of their own and leave before Apply; the other keys go to Apply, whose two
// results decide on the refill and the ending.
void KDNSyncBomActionDialog::OnOk(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNSyncBomActionDialog::OnOk");
  if (IsBeingDestroyed()) return;
  if (!m_pCombo || !m_pPsnToBom) {
    End();
    return;
  }
  // A line outside the choices (none selected) is no action.
  const int iLine = KDNDialogUtil::GetSelect("KDNSyncBomActionDialog::OnOk", m_pCombo);
  const CATUnicodeString usKey =
      iLine >= 0 && iLine < m_DropDownKeys.Size() ? m_DropDownKeys[iLine + 1] : CATUnicodeString("NoAction");
  if (usKey == "UpdateProperties" && m_pPsnToBomChild) return EditProperties();
  // Both need a child record to take the part that comes back.
  if (m_pPsnToBomChild && (usKey == "Create" || usKey == "Query")) {
    OpenPartDialog(usKey);
    return;
  }
  bool bEnd = true, bRefill = false;
  const HRESULT hr = Apply(usKey, &bEnd, &bRefill);
  // The failure is shown, but the dialog still ends, and the list is refilled if Apply asked for
  // it.
  if (FAILED(hr)) PresentSyncBomActionFailure(hr, __FILE__, __LINE__);
  if (!bEnd && SUCCEEDED(hr)) {
    SetVisibility(CATDlgShow);
    return;
  }
  // How the choice ends: a BOM line's choice (a relation to delete or to
  // ignore, an inserted CATIA file, a loaded CATIA child's key) refills the
  // list first, the relation choices without hiding; a child's choice hides
  // first; a choice that changed nothing only hides.
  const bool bLineChoice = !m_pPsnToBomChild || usKey.SearchSubString("insert_") == 0;
  const bool bRelationChoice = usKey == "DeleteRelation" || usKey == "IgnoreDeleteRelation";
  const auto Refill = [&]() {
    const HRESULT hrFill = FillChildList();
    if (FAILED(hrFill)) PresentSyncBomActionFailure(hrFill, __FILE__, __LINE__);
  };
  // Example: "Ignore" on a child hides the dialog and then refills; "DeleteRelation" refills and
  // is not hidden here, only destroyed.
  if (bRefill && bLineChoice) Refill();
  if (!bRefill || !bRelationChoice) SetVisibility(CATDlgHide);
  if (bRefill && !bLineChoice) Refill();
  RequestDelayedDestruction();
}

// ---- the dialogs that find or create the line's part ----

void KDNSyncBomActionDialog::AddCreateAndQueryChoices(const CATListValCATUnicodeString& Disabled) {
  if (!SyncBomActionDisabled(Disabled, "Create")) AddChoice("Create", "DropDown.Create", nullptr);
  if (!SyncBomActionDisabled(Disabled, "Query")) AddChoice("Query", "DropDown.Query", nullptr);
}

// Asked before anything handed back is used. m_bEnding covers the time after EndOpenedDialog has
// run, when destruction of this dialog may not have been requested yet.
bool KDNSyncBomActionDialog::TakesPartsHandedBack() const {
  return !m_bEnding && !IsBeingDestroyed() && !IsDestructionRequested();
}

void KDNSyncBomActionDialog::TrackOpenedDialog(KDNDialog* pOpenedDialog) {
  if (pOpenedDialog == m_pOpenedDialog) return;
  // The counted reference keeps the opened dialog's object valid, so it can still be asked whether
  // it is being destroyed after it has ended itself. The new reference is taken before the old one
  // is given back.
  if (pOpenedDialog) pOpenedDialog->AddRef();
  if (m_pOpenedDialog) m_pOpenedDialog->Release();
  m_pOpenedDialog = pOpenedDialog;
}

// Ends the tracked dialog if it has not begun to end by itself. It may run several times, from
// OnEnd, UnregisterDialogPointer and the destructor; later calls find no dialog and return.
void KDNSyncBomActionDialog::EndOpenedDialog() {
  // From here on nothing handed back is taken.
  m_bEnding = true;
  // The member is cleared before the dialog is touched, so a call back into this object finds
  // nothing left to end. The local pointer still carries the reference, which is given back last.
  KDNDialog* pOpened = m_pOpenedDialog;
  m_pOpenedDialog = nullptr;
  if (!pOpened) return;
  if (!pOpened->IsBeingDestroyed() && !pOpened->IsDestructionRequested()) {
    pOpened->SetVisibility(CATDlgHide);
    pOpened->RequestDelayedDestruction();
  }
  pOpened->Release();
}

void KDNSyncBomActionDialog::OnEnd() {
  // The opened dialog points back to this one, so it is ended before the base class goes on with
  // the ending.
  EndOpenedDialog();
  KDNDialog::OnEnd();
}

void KDNSyncBomActionDialog::OpenPartDialog(const CATUnicodeString& usKey) {
  KDN_DEBUG_SCOPE("KDNSyncBomActionDialog::OpenPartDialog");
  // Hidden while the dialog it opens is open; that dialog gives it back.
  SetVisibility(CATDlgHide);
  if (usKey == "Create") {
    KDNCreateForSyncToBomDialog* pCreateDialog = new KDNCreateForSyncToBomDialog(this);
    // Tracked before Build, because Build may end the dialog; without the reference the test after
    // it could read a deleted object.
    TrackOpenedDialog(pCreateDialog);
    pCreateDialog->Build();
    if (!pCreateDialog->IsBeingDestroyed()) pCreateDialog->SetVisibility(CATDlgShow);
    return;
  }
  KDNQueryForSyncToBomDialog* pQueryDialog =
      new KDNQueryForSyncToBomDialog(this, "KDNQueryForSyncToBomDialog", s_SyncBomQueryDialogStyle);
  TrackOpenedDialog(pQueryDialog);
  // After success this dialog stays hidden until the query hands a part back or is cancelled.
  // After failure it is shown again below.
  const HRESULT hr = pQueryDialog->Build();
  if (SUCCEEDED(hr)) return;
  // The query has given control back (this dialog is shown again); a
  // failure it did not show itself is shown here.
  if (!pQueryDialog->IsBeingDestroyed()) {
    PresentSyncBomActionFailure(hr, __FILE__, __LINE__);
    pQueryDialog->SetVisibility(CATDlgHide);
    pQueryDialog->RequestDelayedDestruction();
  }
  CATError::CATCleanLastError();
  SetVisibility(CATDlgShow);
}
