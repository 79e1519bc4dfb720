// The part-number type of a product, the fetch of its part numbers from the
// PDM server and what follows the answer.

#include "KDNFetchPartnumberSelectTypeDialog.h"

#include <string>
#include <unordered_set>

#include "CATApplicationFrame.h"
#include "CATDlgDocument.h"
#include "CATDlgMultiList.h"
#include "CATError.h"
#include "CATIAProduct.h"
#include "CATIDOMDocument.h"
#include "CATIProduct.h"
#include "CATMsgCatalog.h"
#include "KDNBomType.h"
#include "KDNCatiaFileClass.h"
#include "KDNCmd.h"
#include "KDNCommUtil.h"
#include "KDNContextProcess.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFetchNomenclatureCmd.h"
#include "KDNFetchPartnumberSelectResultDialog.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUserInterfaceUtil.h"

// Lets the user pick the class under which a part number is fetched for one product node, asks the
// server, and passes the answer on. Build fills the list with part classes that are not barred
// below the father; confirming writes the chosen class to the node before the request, because the
// request carries it. FetchAndApply then gathers father and siblings, calls the server and either
// writes a single proposal itself or opens the result dialog. The node's former class travels
// along with a handed-over flag, which decides whether this dialog or the result dialog has to
// restore it.
CATImplementClass(KDNFetchPartnumberSelectTypeDialog, Implementation, KDNDialog, CATNull);

namespace {
const CATDlgStyle s_FetchTypeDialogStyle = 0x02040201;
const CATDlgStyle s_FetchTypeListStyle = 0x80000;
// The style bits of the result dialog: OK, Apply and Cancel with manual
// input, else OK and Cancel.
const CATDlgStyle s_FetchResultWithApply = 0x08000000;
const CATDlgStyle s_FetchResultWithoutApply = 0x02000000;

// Null when there is no application frame; the dialog is then created without a parent.
CATDialog* FetchTypeApplicationWindow() {
  CATApplicationFrame* pFrame = CATApplicationFrame::GetFrame();
  return pFrame ? pFrame->GetApplicationDocument() : nullptr;
}

// The caller passes its own file and line, so the prompt names the place of the failure and not
// this helper. The last error is cleared at the end, otherwise a later call could take it for its
// own.
void PresentFetchTypeFailure(HRESULT hr, const char* pcFile, int iLine) {
  CATError* pError = CATError::CATGetLastError(hr);
  KDNCmd::PromptCaughtError(pError, pcFile, iLine);
  if (pError) pError->Release();
  CATError::CATCleanLastError();
}

// The product's part number; an empty one read again in design mode.
CATUnicodeString FetchTypePartNumber(const CATIProduct_var& spIProduct) {
  // The part number may still be empty after the second read. GetFatherAndSiblings asserts against
  // that for the selected node, but merely skips a child without one.
  CATUnicodeString usPartNumber = spIProduct->GetPartNumber();
  if (usPartNumber.GetLengthInChar() > 0) return usPartNumber;
  CATIAProduct_var spIAProduct(spIProduct);
  // A failed switch to design mode is not fatal: its error is cleared and the second read decides.
  if (!!spIAProduct && FAILED(spIAProduct->ApplyWorkMode(DESIGN_MODE))) CATError::CATCleanLastError();
  return spIProduct->GetPartNumber();
}

// A failure to show the list is traced and forgotten, so that a fetch which already succeeded is
// not reported as failed.
void FetchTypeShowInfoList() {
  const HRESULT hr = KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty();
  if (FAILED(hr)) {
    KDN_TRACE_LINE("KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty !");
    KDNErrorUtil::ForgetError(hr);
  }
}
}  // namespace

// Stores the node only; the widgets come with Build. A node that lacks the needed interface leaves
// the member null, which BuildList checks first.
KDNFetchPartnumberSelectTypeDialog::KDNFetchPartnumberSelectTypeDialog(const CATBaseUnknown_var& spSelectedNode)
    : KDNDialog(FetchTypeApplicationWindow(), "KDNFetchPartnumberSelectTypeDialog", s_FetchTypeDialogStyle,
                KDNIPdmUpdCtx_var()),
      m_spPsnNodeOnSelection(spSelectedNode) {}

KDNFetchPartnumberSelectTypeDialog::~KDNFetchPartnumberSelectTypeDialog() {
  // Only the pointer is dropped. The list was created with this dialog as its parent and goes with
  // it, so it must not be deleted here.
  m_pListOfTypes = nullptr;
  m_spPsnNodeOnSelection = NULL_var;
}

// Level 0 is this dialog's own catalogue; level 1 asks CATDlgDialog for its level 0, and so on up
// the chain.
CATString KDNFetchPartnumberSelectTypeDialog::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "KDNFetchPartnumberSelectTypeDialog";
  return CATDlgDialog::GetResourceFilename(iLevel - 1);
}

// Returns nothing, so a caller cannot learn of a failure here: it is prompted and the dialog
// removes itself.
void KDNFetchPartnumberSelectTypeDialog::Build() {
  KDN_DEBUG_SCOPE("KDNFetchPartnumberSelectTypeDialog::Build");
  const HRESULT hr = BuildList();
  if (SUCCEEDED(hr)) {
    SetVisibility(CATDlgShow);
    return;
  }
  PresentFetchTypeFailure(hr, __FILE__, __LINE__);
  // Delayed, because this method is still running on the object that is to be destroyed.
  RequestDelayedDestruction();
}

HRESULT KDNFetchPartnumberSelectTypeDialog::BuildList() {
  KDN_DEBUG_SCOPE("KDNFetchPartnumberSelectTypeDialog::BuildList");
  KDN_CHECK_VAR(m_spPsnNodeOnSelection);
  m_pListOfTypes = new CATDlgMultiList(this, "FPSelectTypeList", s_FetchTypeListStyle);
  KDN_CHECK_ASSERT(m_pListOfTypes != NULL);
  // Both columns are locked. OnOk reads the class name back from column 1, so an edited cell would
  // end up as the node's class.
  m_pListOfTypes->SetColumnEditable(0, 0);
  m_pListOfTypes->SetColumnEditable(1, 0);
  m_pListOfTypes->SetGridConstraints(0, 0, 1, 1, CATGRID_4SIDES);
  CATUnicodeString usPsnNodeType, usCurrentPdmNodeType;
  KDN_CHECK_HR(m_spPsnNodeOnSelection->GetPsnNodeType(&usPsnNodeType, nullptr, nullptr, nullptr),
               "m_spPsnNodeOnSelection->GetPsnNodeType");
  // The current type only serves to preselect a row, so a failure is cleared and the list is built
  // all the same.
  if (FAILED(m_spPsnNodeOnSelection->GetPdmNodeType(&usCurrentPdmNodeType, nullptr, nullptr, nullptr, TRUE,
                                                    static_cast<KDNContextProcess>(0))))
    CATError::CATCleanLastError();
  // Stays empty for a node type other than CATProduct and CATPart; the class lookup below then
  // runs with the empty name.
  CATUnicodeString usFileClass;
  if (usPsnNodeType == "CATProduct")
    KDN_CHECK_HR(KDNPdmSessionUtil::GetCatiaPdmDocumentInformation(KDN_CATIAFILECLASS_CATPRODUCT, &usFileClass,
                                                                   nullptr, FALSE),
                 "KDNPdmSessionUtil::GetCatiaPdmDocumentInformation");
  else if (usPsnNodeType == "CATPart")
    KDN_CHECK_HR(KDNPdmSessionUtil::GetCatiaPdmDocumentInformation(KDN_CATIAFILECLASS_CATPART, &usFileClass, nullptr,
                                                                   FALSE),
                 "KDNPdmSessionUtil::GetCatiaPdmDocumentInformation");
  CATListValCATUnicodeString Candidates;
  KDN_CHECK_HR(KDNSchemaUtil::GetPartClassNamesForFileClass(usFileClass, &Candidates, "Create"),
               "KDNSchemaUtil::GetPartClassNamesForFileClass");
  const int iBuckets = KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM);
  KDN_CHECK_ASSERT(iBuckets > 0);
  CATHashTabKDNHashTableStringValue DisallowedHt(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
                                                 iBuckets);
  // A failed check does not stop the dialog. Only candidates whose names are in the table by then
  // are left out.
  if (FAILED(m_spPsnNodeOnSelection->CheckDisallowedChildNodeTypesForParent(&DisallowedHt)))
    CATError::CATCleanLastError();
  const CATUnicodeString Titles[2] = {
      CATMsgCatalog::BuildMessage("KDNQueryDialog", "QueryClassesListLabel", nullptr, 0, ""), "internal type"};
  m_pListOfTypes->SetColumnTitles(2, Titles);
  // The width is counted in characters and starts with the heading, so short class texts cannot
  // make the column narrower than its title needs.
  int iWidth = Titles[0].GetLengthInChar();
  // Rows count from 0 and only offered classes get one, so the row is not the candidate's index.
  // With candidates A, B, C, A forbidden and C current, B gets row 0 and C, at i = 3, gets row 1.
  // Without a match row 0 stays preselected.
  int iPreselected = 0, iRows = 0;
  for (int i = 1; i <= Candidates.Size(); i++) {
    CATUnicodeString usForbidden;
    const HRESULT hrFind = KDNHtUtil::GetValue(DisallowedHt, Candidates[i], &usForbidden);
    // Not being found is the normal case and means the class is allowed. The error is forgotten
    // either way; hrFind still holds the outcome for the test below.
    KDNErrorUtil::ForgetError(hrFind);
    if (SUCCEEDED(hrFind)) {
      KDN_TRACE("'", Candidates[i], "' is not allowed below the father");
      continue;
    }
    CATUnicodeString usName, usText;
    // This first text only tells whether the catalogue knows the class; the row shows the second
    // one, read with TRUE.
    KDN_CHECK_HR(KDNSchemaUtil::GetPdmNodeTypeNlsString(FALSE, Candidates[i], &usName, FALSE),
                 "KDNSchemaUtil::GetPdmNodeTypeNlsString");
    KDN_CHECK_HR(KDNSchemaUtil::GetPdmNodeTypeNlsString(FALSE, Candidates[i], &usText, TRUE),
                 "KDNSchemaUtil::GetPdmNodeTypeNlsString");
    // A class the schema's catalogue has no text for is shown by its name.
    if (usName.GetLengthInChar() == 0) usText = Candidates[i] + usText;
    // Both cells are appended at the end, so the class name in column 1 stays on the same row as
    // its text. Adding one without the other would shift the rows that follow.
    m_pListOfTypes->SetColumnItem(0, usText, -1, CATDlgDataAdd);
    m_pListOfTypes->SetColumnItem(1, Candidates[i], -1, CATDlgDataAdd);
    if (Candidates[i] == usCurrentPdmNodeType) iPreselected = iRows;
    if (usText.GetLengthInChar() > iWidth) iWidth = usText.GetLengthInChar();
    iRows++;
  }
  (void)KDNHashTableUtil::RemoveAll(&DisallowedHt, TRUE);
  // Takes four fifths of the longest text, cut to a whole number: 30 characters give 24, 11 give
  // 8.
  m_pListOfTypes->SetColumnTextWidth(0, static_cast<int>(iWidth * 0.8));
  if (iRows > 0)
    m_pListOfTypes->SetSelect(&iPreselected, 1, 0);
  else
    SetOKSensitivity(CATDlgDisable);  // no type to fetch a part number for
  m_pListOfTypes->SetVisibleColumnCount(1);
  // Hidden from the user, yet still read by OnOk, which needs the internal class name and not the
  // displayed text.
  m_pListOfTypes->SetColumnVisibility(1, CATDlgHide);
  const CATCommandMethod Ok = static_cast<CATCommandMethod>(&KDNFetchPartnumberSelectTypeDialog::OnOk);
  const CATCommandMethod Cancel = static_cast<CATCommandMethod>(&KDNFetchPartnumberSelectTypeDialog::OnCancel);
  AddCallbackId(AddAnalyseNotificationCB(this, GetDiaOKNotification(), Ok, nullptr));
  // Activating a row in the list confirms it just as OK does.
  AddCallbackId(AddAnalyseNotificationCB(m_pListOfTypes, m_pListOfTypes->GetListActivateNotification(), Ok, nullptr));
  // Cancel and the ways of closing the window share one handler, so the information list is
  // emptied whichever is used.
  for (CATNotification* pNotification :
       {GetDiaCANCELNotification(), GetDiaCLOSENotification(), GetDiaMDICLOSENotification(), GetWindCloseNotification()})
    AddCallbackId(AddAnalyseNotificationCB(this, pNotification, Cancel, nullptr));
  KDN_TRACE(iRows, " of ", Candidates.Size(), " part classes offered for '", usPsnNodeType, "'");
  KDN_RETURN_OK;
}

// A node without a father is a success with a null father and no siblings, so a top product can be
// fetched for as well. The father is assigned last: after a failure midway it is null, although
// some siblings may already be in the list.
HRESULT KDNFetchPartnumberSelectTypeDialog::GetFatherAndSiblings(const KDNIPsnNode_var& spPsnNode,
                                                                 KDNIPsnNode_var* pspPsnNodeOnFather,
                                                                 CATListValCATBaseUnknown_var* pSiblings) {
  KDN_DEBUG_SCOPE("KDNFetchPartnumberSelectTypeDialog::GetFatherAndSiblings");
  KDN_CHECK_VAR(spPsnNode);
  KDN_CHECK_ASSERT(pspPsnNodeOnFather != NULL && pSiblings != NULL);
  *pspPsnNodeOnFather = NULL_var;
  pSiblings->RemoveAll();
  CATIProduct_var spIProductOnFather;
  const HRESULT hr = spPsnNode->GetFatherProduct(&spIProductOnFather, TRUE, FALSE);
  if (FAILED(hr)) {
    // A failed lookup is treated like a missing father: traced, cleared, and the pointer reset in
    // case it was partly set.
    KDN_CHECK_HR_TRACE(hr, "spPsnNode->GetFatherProduct");
    CATError::CATCleanLastError();
    spIProductOnFather = NULL_var;
  }
  KDNIPsnNode_var spPsnNodeOnFather(spIProductOnFather);
  if (!spPsnNodeOnFather) KDN_RETURN_OK;
  CATIProduct_var spIProduct(spPsnNode);
  KDN_CHECK_VAR(spIProduct);
  const CATUnicodeString usPartNumber = FetchTypePartNumber(spIProduct);
  // The loop below uses this number to leave out other instances of the same part, so it has to be
  // known.
  KDN_CHECK_ASSERT(usPartNumber.GetLengthInChar() > 0);
  CATListValCATBaseUnknown_var Children;
  KDN_CHECK_HR(spPsnNodeOnFather->GetDirectChildren(&Children, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE, FALSE, TRUE,
                                                    static_cast<KDNContextProcess>(0)),
               "spPsnNodeOnFather->GetDirectChildren");
  // One sibling per other part number, the last child of each, from the
  // last child to the first.
  std::unordered_set<std::string> Taken;
  // For a node P1 among the children P1, A, B, A the loop takes the fourth child, A, then B, skips
  // the second child because A is taken, and skips P1 as the node's own number. The siblings are
  // A, B.
  for (int c = Children.Size(); c >= 1; c--) {
    const CATIProduct_var spIProductChild(Children[c]);
    KDN_CHECK_VAR(spIProductChild);
    const CATUnicodeString usChildPartNumber = FetchTypePartNumber(spIProductChild);
    if (usChildPartNumber.GetLengthInChar() == 0 || usChildPartNumber == usPartNumber) continue;
    if (!Taken.insert(usChildPartNumber.ConvertToStdString()).second) continue;
    pSiblings->Append(Children[c]);
  }
  *pspPsnNodeOnFather = spPsnNodeOnFather;
  KDN_RETURN_OK;
}

void KDNFetchPartnumberSelectTypeDialog::OnOk(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNFetchPartnumberSelectTypeDialog::OnOk");
  // Destruction is delayed, so a second notification can still arrive after the first was handled;
  // it must not send another request.
  if (IsBeingDestroyed()) return;
  if (m_pListOfTypes && !!m_spPsnNodeOnSelection && m_pListOfTypes->GetLineCount() > 0) {
    // Without a selection the first row is used.
    int iRow = 0;
    if (m_pListOfTypes->GetSelectCount() > 0) m_pListOfTypes->GetSelect(&iRow, 1);
    CATUnicodeString usChosenClass, usFormerClass;
    m_pListOfTypes->GetColumnItem(1, usChosenClass, iRow);
    // Read before the chosen class is written, since afterwards the former one could no longer be
    // obtained from the node.
    if (FAILED(m_spPsnNodeOnSelection->GetPdmNodeType(&usFormerClass, nullptr, nullptr, nullptr, TRUE,
                                                      static_cast<KDNContextProcess>(0))))
      CATError::CATCleanLastError();
    // The request carries the chosen class.
    if (FAILED(m_spPsnNodeOnSelection->SetPdmNodeType(usChosenClass, CATUnicodeString())))
      CATError::CATCleanLastError();
    // Becomes TRUE only once the values were written or the result dialog took charge of the
    // former class. After a failure, or an empty answer without manual input, it is still FALSE
    // and the class is put back below.
    unsigned char bHandedOver = FALSE;
    const HRESULT hr = FetchAndApply(usFormerClass, &bHandedOver);
    if (FAILED(hr)) PresentFetchTypeFailure(hr, __FILE__, __LINE__);
    // Nothing written: the product keeps the type it had.
    if (!bHandedOver) KDNFetchPartnumberSelectResultDialog::RestorePdmNodeType(m_spPsnNodeOnSelection, usFormerClass);
  }
  // Reached after success and failure alike; another attempt needs a new dialog.
  SetVisibility(CATDlgHide);
  RequestDelayedDestruction();
}

// The number of proposals and the manual input setting choose the way. None without manual input
// shows just the information list; exactly one without manual input is written at once; anything
// else opens the result dialog, for example no proposal with manual input allowed.
HRESULT KDNFetchPartnumberSelectTypeDialog::FetchAndApply(const CATUnicodeString& usFormerClass,
                                                          unsigned char* pbHandedOver) {
  KDN_DEBUG_SCOPE("KDNFetchPartnumberSelectTypeDialog::FetchAndApply");
  KDNIPsnNode_var spPsnNodeOnFather;
  CATListValCATBaseUnknown_var Siblings;
  KDN_CHECK_HR(GetFatherAndSiblings(m_spPsnNodeOnSelection, &spPsnNodeOnFather, &Siblings), "GetFatherAndSiblings");
  // The type the node carries now (the chosen class): a candidate without a
  // class of its own keeps it.
  CATUnicodeString usFallbackClass;
  // Unlike the read in OnOk, a failure here ends the fetch, because the fallback class may be
  // needed for the proposal.
  KDN_CHECK_HR(m_spPsnNodeOnSelection->GetPdmNodeType(&usFallbackClass, nullptr, nullptr, nullptr, TRUE,
                                                      static_cast<KDNContextProcess>(0)),
               "m_spPsnNodeOnSelection->GetPdmNodeType");
  KDNICommunicationServices_var spICommunicationServices;
  KDN_CHECK_HR(KDNCommUtil::GetCommComponent(&spICommunicationServices), "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(spICommunicationServices);
  CATIDOMDocument_var spIDOMDocument;
  // For a top product the father is null and the sibling list empty; the request is sent
  // nevertheless.
  KDN_CHECK_HR(spICommunicationServices->FetchPartnumberFromServer(m_spPsnNodeOnSelection, &spIDOMDocument,
                                                                   spPsnNodeOnFather, Siblings, FALSE),
               "spICommunicationServices->FetchPartnumberFromServer");
  KDNFetchNomenclatureCmd::Proposals Found;
  KDN_CHECK_HR(KDNFetchNomenclatureCmd::ReadProposals(spIDOMDocument, &Found), "KDNFetchNomenclatureCmd::ReadProposals");
  CATUnicodeString usManual;
  // Manual input needs the setting to exist and to read exactly "true"; a missing setting or
  // another spelling means no.
  const bool bManual = KDNSchemaUtil::SettingExists("FetchPnAllowManualInput", &usManual, TRUE) && usManual == "true";
  // The lists in Found run in parallel: the same index, counted from 1, belongs to one proposal.
  const int iProposals = Found.Partnumbers.Size();
  KDN_TRACE(iProposals, " proposals, manual input ", bManual ? "allowed" : "not allowed");
  if (iProposals == 0 && !bManual) {
    FetchTypeShowInfoList();
    KDN_RETURN_OK;
  }
  if (iProposals == 1 && !bManual) {
    // The flag is set only after this call succeeded, so a failed write leaves OnOk to restore the
    // former class.
    KDN_CHECK_HR(KDNFetchPartnumberSelectResultDialog::SetSelectedValues(
                     m_spPsnNodeOnSelection, Found.Partnumbers[1], Found.Nomenclatures[1], Found.Descriptions[1],
                     Found.Classes[1].GetLengthInChar() > 0 ? Found.Classes[1] : usFallbackClass,
                     Found.UseNomenclatureForInstanceName[1] == "true" ? TRUE : FALSE),
                 "KDNFetchPartnumberSelectResultDialog::SetSelectedValues");
    *pbHandedOver = TRUE;
    FetchTypeShowInfoList();
    KDN_RETURN_OK;
  }
  KDNFetchPartnumberSelectResultDialog* pResult = new KDNFetchPartnumberSelectResultDialog(
      m_spPsnNodeOnSelection, Found.Partnumbers, Found.Descriptions, Found.Classes, Found.Nomenclatures,
      Found.UseNomenclatureForInstanceName, Found.Infos, bManual ? s_FetchResultWithApply : s_FetchResultWithoutApply);
  KDN_CHECK_ASSERT(pResult != NULL);
  // Given before Build, so the result dialog knows the former class from the start. From here on
  // restoring it is that dialog's task and OnOk keeps its hands off the node.
  pResult->SetPdmNodeTypeToRestore(usFormerClass);
  *pbHandedOver = TRUE;
  pResult->Build();
  KDN_RETURN_OK;
}

void KDNFetchPartnumberSelectTypeDialog::OnCancel(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNFetchPartnumberSelectTypeDialog::OnCancel");
  if (IsBeingDestroyed()) return;
  // The node needs no repair on this way out, as only OnOk changes its class. What the information
  // list collected is dropped without being shown.
  KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::EmptyInfoListDialog(), "KDNUserInterfaceUtil::EmptyInfoListDialog");
  CATError::CATCleanLastError();
  SetVisibility(CATDlgHide);
  RequestDelayedDestruction();
}
