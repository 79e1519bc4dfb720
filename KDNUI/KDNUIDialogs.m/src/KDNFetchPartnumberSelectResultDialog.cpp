// The server's part-number proposals for a product, and the writing of the
// chosen values into it.

#include "KDNFetchPartnumberSelectResultDialog.h"

#include <string>

#include "CATApplicationFrame.h"
#include "CATDlgDocument.h"
#include "CATDlgMultiList.h"
#include "CATError.h"
#include "CATIPrdProperties.h"
#include "CATIProduct.h"
#include "CATMsgCatalog.h"
#include "KDNCmd.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFetchPartnumberCmd.h"
#include "KDNFetchPartnumberSelectResultManual.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmObjNode.h"
#include "KDNMessageUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNStringUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUserInterfaceUtil.h"

// Shows the proposals in a six-column list and writes the chosen row into the product. Build()
// fills the list through BuildList() and shows the window, or reports the failure and requests
// destruction. OnOk() goes through ApplySelectedRow() to the static SetSelectedValues(), which the
// hand-entry dialog calls too; OnApply() hands over to that dialog. After a cancel or a failure
// RestorePdmNodeType() puts back the PDM node type kept in m_usPdmNodeTypeToRestore, so that type
// has to be set before Build() runs.
CATImplementClass(KDNFetchPartnumberSelectResultDialog, Implementation, KDNDialog, CATNull);

namespace {
const CATDlgStyle s_FetchResultDialogStyle = 0x240201;
const CATDlgStyle s_FetchResultListStyle = 0x80000;
// The largest 32-bit int: no text length exceeds it, so a column with this maximum is never cut.
const int s_iUnboundedWidth = 2147483647;

// Gives the parent window for the dialog, or null when there is no application frame.
CATDialog* FetchResultApplicationWindow() {
  CATApplicationFrame* pFrame = CATApplicationFrame::GetFrame();
  return pFrame ? pFrame->GetApplicationDocument() : nullptr;
}

// Prompts before releasing, because the prompt still needs the error object. The last error is
// cleared afterwards so that a later check does not find this one again. File and line are those
// of the caller.
void PresentFetchResultFailure(HRESULT hr, const char* pcFile, int iLine) {
  CATError* pError = CATError::CATGetLastError(hr);
  KDNCmd::PromptCaughtError(pError, pcFile, iLine);
  if (pError) pError->Release();
  CATError::CATCleanLastError();
}

// The whole-number value of a schema setting, else the default (a value
// that is no number counts as missing).
int FetchResultWidthSetting(const char* pcName, int iDefault) {
  CATUnicodeString usValue;
  if (!KDNSchemaUtil::SettingExists(pcName, &usValue, TRUE)) return iDefault;
  int iValue = 0;
  if (usValue.ConvertToNum(&iValue, "%d") != 1) return iDefault;
  return iValue;
}

// Runs after the values are written, so a failure to show the collected messages is traced and
// forgotten rather than turned into a failure of the whole action.
void FetchResultShowInfoList() {
  const HRESULT hr = KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty();
  if (FAILED(hr)) {
    KDN_TRACE_LINE("KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty !");
    KDNErrorUtil::ForgetError(hr);
  }
}
}  // namespace

// Stores the proposals and creates no widget. The list has to wait for Build(), since
// GetResourceFilename() is virtual and a call from this constructor would not reach the override
// of a derived dialog. The caller's style bits are added to the fixed ones and cannot remove them.
KDNFetchPartnumberSelectResultDialog::KDNFetchPartnumberSelectResultDialog(
    const KDNIPsnNode_var& spPsnNodeOnSelection, const CATListValCATUnicodeString& Partnumbers,
    const CATListValCATUnicodeString& Descriptions, const CATListValCATUnicodeString& Types,
    const CATListValCATUnicodeString& Nomenclatures, const CATListValCATUnicodeString& UseNomenclatureForInstanceNames,
    const CATListValCATUnicodeString& Infos, CATDlgStyle iStyle)
    : KDNDialog(FetchResultApplicationWindow(), "KDNFetchPartnumberSelectResultDialog",
                iStyle | s_FetchResultDialogStyle, KDNIPdmUpdCtx_var()),
      m_spPsnNodeOnSelection(spPsnNodeOnSelection),
      m_Partnumbers(Partnumbers),
      m_Descriptions(Descriptions),
      m_Types(Types),
      m_Nomenclatures(Nomenclatures),
      m_UseNomenclatureForInstanceNames(UseNomenclatureForInstanceNames),
      m_Infos(Infos) {}

// The list widget is a child of this dialog and goes with it, so the pointer is cleared and not
// deleted.
KDNFetchPartnumberSelectResultDialog::~KDNFetchPartnumberSelectResultDialog() {
  m_pListOfResult = nullptr;
  m_spPsnNodeOnSelection = NULL_var;
}

CATString KDNFetchPartnumberSelectResultDialog::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "KDNFetchPartnumberSelectResultDialog";
  return CATDlgDialog::GetResourceFilename(iLevel - 1);
}

// On success the dialog stays open and its callbacks end it. On failure no callback would ever do
// so, hence the node type is put back and the destruction requested here.
void KDNFetchPartnumberSelectResultDialog::Build() {
  KDN_DEBUG_SCOPE("KDNFetchPartnumberSelectResultDialog::Build");
  const HRESULT hr = BuildList();
  if (SUCCEEDED(hr)) {
    SetVisibility(CATDlgShow);
    return;
  }
  PresentFetchResultFailure(hr, __FILE__, __LINE__);
  RestorePdmNodeType(m_spPsnNodeOnSelection, m_usPdmNodeTypeToRestore);
  RequestDelayedDestruction();
}

HRESULT KDNFetchPartnumberSelectResultDialog::BuildList() {
  KDN_DEBUG_SCOPE("KDNFetchPartnumberSelectResultDialog::BuildList");
  KDN_CHECK_VAR(m_spPsnNodeOnSelection);
  // The six lists are parallel: entry i of each belongs to the same proposal. The checks below
  // stop a mismatch, say 3 part numbers with 2 infos, before the fill loop could index past the
  // end of the shorter list.
  const int iRows = m_Partnumbers.Size();
  KDN_CHECK_ASSERT(iRows == m_Descriptions.Size());
  KDN_CHECK_ASSERT(iRows == m_Nomenclatures.Size());
  KDN_CHECK_ASSERT(iRows == m_UseNomenclatureForInstanceNames.Size());
  KDN_CHECK_ASSERT(iRows == m_Types.Size());
  KDN_CHECK_ASSERT(iRows == m_Infos.Size());
  m_pListOfResult = new CATDlgMultiList(this, "FPSelectResultList", s_FetchResultListStyle);
  KDN_CHECK_ASSERT(m_pListOfResult != NULL);
  // The cells stay read-only because ApplySelectedRow() reads part number, nomenclature, type and
  // flag back from them; an edited cell would be written into the product.
  for (int c = 0; c < 6; c++) m_pListOfResult->SetColumnEditable(c, 0);
  m_pListOfResult->SetGridConstraints(0, 0, 1, 1, CATGRID_4SIDES);
  CATUnicodeString usPsnNodeType;
  KDN_CHECK_HR(m_spPsnNodeOnSelection->GetPsnNodeType(&usPsnNodeType, nullptr, nullptr, nullptr),
               "m_spPsnNodeOnSelection->GetPsnNodeType");
  CATUnicodeString usSchemaCatalog;
  KDN_CHECK_HR(KDNSchemaUtil::GetCurrentSchemaCatalogName(&usSchemaCatalog),
               "KDNSchemaUtil::GetCurrentSchemaCatalogName");
  // The call is virtual, so a derived dialog takes the description and info titles from its own
  // catalog. The first two titles come from the catalog of the current schema instead.
  const CATString OwnCatalog = GetResourceFilename(0);
  const CATUnicodeString Titles[6] = {
      CATMsgCatalog::BuildMessage(usSchemaCatalog.ConvertToChar(), "NLS_item_number", nullptr, 0, ""),
      CATMsgCatalog::BuildMessage(usSchemaCatalog.ConvertToChar(), "NLS_name", nullptr, 0, ""),
      CATMsgCatalog::BuildMessage(OwnCatalog.CastToCharPtr(), "Description", nullptr, 0, ""),
      CATMsgCatalog::BuildMessage(OwnCatalog.CastToCharPtr(), "Info_Title", nullptr, 0, ""),
      "internal type",
      "useNomForInst"};
  m_pListOfResult->SetColumnTitles(6, Titles);
  m_pListOfResult->SetColumnPixelWidth(2, 1);
  // Upper limits in characters for the four visible columns, in the order of Titles. A setting of
  // 0 or less hides its column, because the width then never rises above 0.
  const int Max[4] = {FetchResultWidthSetting("FetchPnMaxPnWidth", s_iUnboundedWidth),
                      FetchResultWidthSetting("FetchPnMaxNomWidth", s_iUnboundedWidth),
                      FetchResultWidthSetting("FetchPnMaxDescWidth", 80),
                      FetchResultWidthSetting("FetchPnMaxInfoWidth", 80)};
  int Width[4] = {0, 0, 0, 0};
  // Same column order as Max, Width and Titles, which one index c addresses together. The order
  // differs from that of the constructor arguments: nomenclature comes before description.
  const CATListValCATUnicodeString* const Shown[4] = {&m_Partnumbers, &m_Nomenclatures, &m_Descriptions, &m_Infos};
  // The CATIA lists count from 1 and the list lines from 0, so proposal i becomes line i - 1. Row
  // -1 appends, and all six columns must get an item in each pass, or the columns would drift
  // apart.
  for (int i = 1; i <= iRows; i++) {
    m_pListOfResult->SetColumnItem(0, m_Partnumbers[i], -1, CATDlgDataAdd);
    m_pListOfResult->SetColumnItem(1, m_Nomenclatures[i], -1, CATDlgDataAdd);
    // The two trailing blanks are for display and are not counted in the width below. They also
    // make this cell differ from the proposal, which is why ApplySelectedRow() takes the
    // description from m_Descriptions.
    m_pListOfResult->SetColumnItem(2, m_Descriptions[i] + "  ", -1, CATDlgDataAdd);
    m_pListOfResult->SetColumnItem(3, m_Infos[i] + "  ", -1, CATDlgDataAdd);
    m_pListOfResult->SetColumnItem(4, m_Types[i], -1, CATDlgDataAdd);
    m_pListOfResult->SetColumnItem(5, m_UseNomenclatureForInstanceNames[i], -1, CATDlgDataAdd);
    for (int c = 0; c < 4; c++) {
      const int iLength = (*Shown[c])[i].GetLengthInChar();
      // Keeps the longest text so far, cut to the maximum. With a maximum of 80, lengths 20, 120
      // and 50 give 20, then 80, and the third changes nothing.
      if (Width[c] < Max[c] && iLength > Width[c]) Width[c] = iLength > Max[c] ? Max[c] : iLength;
    }
  }
  int iVisibleColumns = 0;
  for (int c = 0; c < 4; c++) {
    const int iTitle = Titles[c].GetLengthInChar();
    // A title may widen a column that has content, again up to the maximum, but does not bring
    // back an empty one. A longest text of 5 under a 12-character title gives 12, while a column
    // whose texts are all empty stays at 0 and is hidden.
    if (Width[c] >= 1 && iTitle > Width[c]) Width[c] = iTitle > Max[c] ? Max[c] : iTitle;
    if (Width[c] > 0) {
      // The list gets four fifths of the character count, rounded down: 80 becomes 64 and 12
      // becomes 9.
      m_pListOfResult->SetColumnTextWidth(c, static_cast<int>(Width[c] * 0.8));
      iVisibleColumns++;
    } else {
      m_pListOfResult->SetColumnVisibility(c, CATDlgHide);
    }
  }
  // The first proposal is preselected, so OK works without a click.
  if (iRows > 0) {
    const int iFirst = 0;
    m_pListOfResult->SetSelect(&iFirst, 1, 0);
  } else {
    // Nothing to choose: only Apply (typed values) or Cancel.
    SetOKSensitivity(CATDlgDisable);
  }
  m_pListOfResult->SetVisibleColumnCount(iVisibleColumns);
  // Type and flag are not for the user, but they must remain in the list: ApplySelectedRow() reads
  // them from columns 4 and 5. They are not part of iVisibleColumns.
  m_pListOfResult->SetColumnVisibility(4, CATDlgHide);
  m_pListOfResult->SetColumnVisibility(5, CATDlgHide);
  const CATCommandMethod Ok = static_cast<CATCommandMethod>(&KDNFetchPartnumberSelectResultDialog::OnOk);
  const CATCommandMethod Cancel = static_cast<CATCommandMethod>(&KDNFetchPartnumberSelectResultDialog::OnCancel);
  AddCallbackId(AddAnalyseNotificationCB(this, GetDiaOKNotification(), Ok, nullptr));
  // Activating a line in the list counts as OK on that line.
  AddCallbackId(AddAnalyseNotificationCB(m_pListOfResult, m_pListOfResult->GetListActivateNotification(), Ok, nullptr));
  // Cancel and the ways of closing the window share one handler, so the PDM node type is put back
  // whichever of them the user takes.
  for (CATNotification* pNotification :
       {GetDiaCANCELNotification(), GetDiaCLOSENotification(), GetDiaMDICLOSENotification(), GetWindCloseNotification()})
    AddCallbackId(AddAnalyseNotificationCB(this, pNotification, Cancel, nullptr));
  // Apply does not write the selected row; it opens the dialog for typed values.
  AddCallbackId(AddAnalyseNotificationCB(
      this, GetDiaAPPLYNotification(), static_cast<CATCommandMethod>(&KDNFetchPartnumberSelectResultDialog::OnApply),
      nullptr));
  KDN_TRACE(iRows, " proposals for '", KDNTraceUtil::GetNodeString(CATIProduct_var(m_spPsnNodeOnSelection)), "'");
  KDN_RETURN_OK;
}

void KDNFetchPartnumberSelectResultDialog::OnOk(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNFetchPartnumberSelectResultDialog::OnOk");
  // Destruction is only requested by the handlers and happens later, so a further notification can
  // still arrive in between. This check keeps it from writing the values a second time.
  if (IsBeingDestroyed()) return;
  // With an empty list there is nothing to apply and the dialog just closes.
  if (m_pListOfResult && m_pListOfResult->GetLineCount() > 0) {
    const HRESULT hr = ApplySelectedRow();
    if (SUCCEEDED(hr)) {
      FetchResultShowInfoList();
    } else {
      PresentFetchResultFailure(hr, __FILE__, __LINE__);
      // The dialog closes after a failure too, so this is the last chance to put the node type
      // back.
      RestorePdmNodeType(m_spPsnNodeOnSelection, m_usPdmNodeTypeToRestore);
    }
  }
  SetVisibility(CATDlgHide);
  RequestDelayedDestruction();
}

HRESULT KDNFetchPartnumberSelectResultDialog::ApplySelectedRow() {
  KDN_DEBUG_SCOPE("KDNFetchPartnumberSelectResultDialog::ApplySelectedRow");
  int iRow = 0;
  // Without a selection iRow keeps its 0 and the first proposal is taken.
  if (m_pListOfResult->GetSelectCount() > 0) m_pListOfResult->GetSelect(&iRow, 1);
  KDN_CHECK_ASSERT(iRow >= 0 && iRow < m_Descriptions.Size());
  CATUnicodeString usPartnumber, usNomenclature, usType, usFlag;
  m_pListOfResult->GetColumnItem(0, usPartnumber, iRow);
  m_pListOfResult->GetColumnItem(1, usNomenclature, iRow);
  m_pListOfResult->GetColumnItem(4, usType, iRow);
  m_pListOfResult->GetColumnItem(5, usFlag, iRow);
  const unsigned char bUseNomenclature = usFlag.Compare("true") != 0 ? TRUE : FALSE;
  KDN_CHECK_HR(SetSelectedValues(m_spPsnNodeOnSelection, usPartnumber, usNomenclature, m_Descriptions[iRow + 1], usType,
                                 bUseNomenclature),
               "SetSelectedValues");
  KDN_RETURN_OK;
}

void KDNFetchPartnumberSelectResultDialog::OnCancel(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNFetchPartnumberSelectResultDialog::OnCancel");
  if (IsBeingDestroyed()) return;
  // Messages collected for the fetch are dropped, as they would otherwise appear with a later,
  // unrelated action.
  KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::EmptyInfoListDialog(), "KDNUserInterfaceUtil::EmptyInfoListDialog");
  CATError::CATCleanLastError();
  RestorePdmNodeType(m_spPsnNodeOnSelection, m_usPdmNodeTypeToRestore);
  SetVisibility(CATDlgHide);
  RequestDelayedDestruction();
}

void KDNFetchPartnumberSelectResultDialog::OnApply(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNFetchPartnumberSelectResultDialog::OnApply");
  if (IsBeingDestroyed()) return;
  // The new dialog takes over the node and the type to restore, so nothing is put back here; its
  // own cancel or failure does that. The type has to be handed over before Build(), which already
  // needs it when it fails.
  KDNFetchPartnumberSelectResultManual* pManual = new KDNFetchPartnumberSelectResultManual(m_spPsnNodeOnSelection);
  pManual->SetPdmNodeTypeToRestore(m_usPdmNodeTypeToRestore);
  pManual->Build();
  SetVisibility(CATDlgHide);
  RequestDelayedDestruction();
}

void KDNFetchPartnumberSelectResultDialog::RestorePdmNodeType(const KDNIPsnNode_var& spPsnNodeOnSelection,
                                                              const CATUnicodeString& usPdmNodeType) {
  // An empty type means there is nothing to put back, so callers need not test for it.
  if (!spPsnNodeOnSelection || usPdmNodeType.GetLengthInChar() == 0) return;
  KDN_TRACE_LINE("the fetch wrote nothing: PDM node type '", usPdmNodeType, "' again");
  KDN_CHECK_HR_TRACE(spPsnNodeOnSelection->SetPdmNodeType(usPdmNodeType, CATUnicodeString()),
                     "spPsnNodeOnSelection->SetPdmNodeType");
  CATError::CATCleanLastError();
}

// Writes one set of values into the product, whether picked or typed. An empty part number,
// nomenclature or description leaves the present value alone, so this method cannot clear one. The
// needed interfaces and the part number are checked first, and the PDM node type is written last.
HRESULT KDNFetchPartnumberSelectResultDialog::SetSelectedValues(const KDNIPsnNode_var& spPsnNodeOnSelection,
                                                                const CATUnicodeString& usPartnumber,
                                                                const CATUnicodeString& usNomenclature,
                                                                const CATUnicodeString& usDescription,
                                                                const CATUnicodeString& usType,
                                                                const unsigned char& bUseNomenclatureForInstanceName) {
  KDN_DEBUG_SCOPE("KDNFetchPartnumberSelectResultDialog::SetSelectedValues");
  KDN_CHECK_VAR(spPsnNodeOnSelection);
  CATUnicodeString usCurrentPdmNodeType;
  // Read at the start because it is written back at the end when the caller gives no type.
  KDN_CHECK_HR(spPsnNodeOnSelection->GetPdmNodeType(&usCurrentPdmNodeType, nullptr, nullptr, nullptr, TRUE,
                                                    static_cast<KDNContextProcess>(0)),
               "spPsnNodeOnSelection->GetPdmNodeType");
  KDNILinkToKdn_var spILinkToKdn(spPsnNodeOnSelection);
  KDN_CHECK_VAR(spILinkToKdn);
  CATBoolean bExist = FALSE;
  KDNIPdmObjNode_var spIPdmObjNodeOnPart, spIPdmObjNodeOnFile;
  KDN_CHECK_HR(spILinkToKdn->CorrespondingPdmNodesExist(&bExist, nullptr, &spIPdmObjNodeOnPart, &spIPdmObjNodeOnFile),
               "spILinkToKdn->CorrespondingPdmNodesExist");
  CATIProduct_var spIProduct(spPsnNodeOnSelection);
  KDN_CHECK_VAR(spIProduct);
  CATIPrdProperties_var spIPrdProperties(spIProduct->GetReferenceProduct());
  KDN_CHECK_VAR(spIPrdProperties);
  // A part number the system cannot use (it becomes a file name) is
  // refused before anything is written.
  if (usPartnumber.GetLengthInChar() > 0) {
    CATBoolean bInvalid = FALSE;
    KDN_CHECK_HR(KDNStringUtil::CheckForInvalidCharacters(usPartnumber, &bInvalid),
                 "KDNStringUtil::CheckForInvalidCharacters");
    if (bInvalid) KDN_RETURN_ERROR(KDNMessageUtil::PartNumberNotSupported(usPartnumber));
  }

  // The keys stay empty where no PDM node exists. The origin is recorded if at least one of the
  // two is known, so a product without PDM counterparts gets none.
  const CATUnicodeString usFileKey = !!spIPdmObjNodeOnFile ? spIPdmObjNodeOnFile->GetPdmKey() : CATUnicodeString();
  const CATUnicodeString usPartKey = !!spIPdmObjNodeOnPart ? spIPdmObjNodeOnPart->GetPdmKey() : CATUnicodeString();
  if (usFileKey.GetLengthInChar() > 0 || usPartKey.GetLengthInChar() > 0)
    KDN_CHECK_HR_TRACE(spPsnNodeOnSelection->SetOriginatedFrom(usFileKey, usPartKey, FALSE),
                       "spPsnNodeOnSelection->SetOriginatedFrom");
  // The father's document holds this instance: it is to go with the next
  // update, also when no instance name changes below.
  CATIProduct_var spIProductOnFather = spIProduct->GetFatherProduct();
  // A root product has no father, and then there is no document to mark.
  if (!!spIProductOnFather)
    KDN_CHECK_HR(KDNPsnTreeUtil::SetDirtyFlagToReferenceDocument(TRUE, &spIProductOnFather, FALSE),
                 "KDNPsnTreeUtil::SetDirtyFlagToReferenceDocument");
  // The old part number and nomenclature must be read before the writes below replace them, as the
  // renaming of the instance takes old and new values together.
  const CATUnicodeString usOldPartNumber = spIProduct->GetPartNumber();
  CATUnicodeString usOldNomenclature;
  if (FAILED(spIPrdProperties->GetNomenclature(usOldNomenclature))) CATError::CATCleanLastError();
  // Writes CATIA refuses (a read-only document) are not reported.
  if (usPartnumber.GetLengthInChar() > 0 && FAILED(spPsnNodeOnSelection->SetCatiaPartNumber(usPartnumber, TRUE)))
    CATError::CATCleanLastError();
  if (usNomenclature.GetLengthInChar() > 0 && FAILED(spIPrdProperties->SetNomenclature(usNomenclature)))
    CATError::CATCleanLastError();
  if (usDescription.GetLengthInChar() > 0 && FAILED(spIPrdProperties->SetDescriptionRef(usDescription)))
    CATError::CATCleanLastError();
  // With the flag set, the instance name follows the nomenclature, and without a nomenclature it
  // stays as it is even if the part number changed. For part number P-100 and nomenclature
  // Bracket, the set flag passes both on; otherwise P-100 goes with an empty nomenclature.
  if (bUseNomenclatureForInstanceName) {
    // The part number is read from the product again, since the caller may have given none or
    // CATIA may have refused it.
    if (usNomenclature.GetLengthInChar() > 0)
      KDN_CHECK_HR(KDNFetchPartnumberCmd::SetInstanceNameForNewPartNumber(
                       spIProduct, usOldPartNumber, usOldNomenclature, spIProduct->GetPartNumber(), usNomenclature),
                   "KDNFetchPartnumberCmd::SetInstanceNameForNewPartNumber");
  } else if (usPartnumber.GetLengthInChar() > 0) {
    KDN_CHECK_HR(KDNFetchPartnumberCmd::SetInstanceNameForNewPartNumber(spIProduct, usOldPartNumber, usOldNomenclature,
                                                                        usPartnumber, CATUnicodeString()),
                 "KDNFetchPartnumberCmd::SetInstanceNameForNewPartNumber");
  }
  // A proposal brings its own type; typed values come with an empty one and keep the type read at
  // the start.
  const CATUnicodeString& usPdmNodeType = usType.GetLengthInChar() > 0 ? usType : usCurrentPdmNodeType;
  KDN_CHECK_HR_TRACE(spPsnNodeOnSelection->SetPdmNodeType(usPdmNodeType, CATUnicodeString()),
                     "spPsnNodeOnSelection->SetPdmNodeType");
  CATError::CATCleanLastError();
  KDN_TRACE("'", usPartnumber, "' / '", usNomenclature, "' written, PDM node type '", usPdmNodeType, "'");
  KDN_RETURN_OK;
}
