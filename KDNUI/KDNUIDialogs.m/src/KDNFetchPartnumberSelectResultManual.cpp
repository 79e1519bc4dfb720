// A product's part number, nomenclature and description typed by hand.

#include "KDNFetchPartnumberSelectResultManual.h"

#include "CATApplicationFrame.h"
#include "CATDlgCheckButton.h"
#include "CATDlgDocument.h"
#include "CATDlgEditor.h"
#include "CATDlgFrame.h"
#include "CATDlgLabel.h"
#include "CATDlgSeparator.h"
#include "CATDlgUtility.h"
#include "CATError.h"
#include "CATIPrdProperties.h"
#include "CATIProduct.h"
#include "KDNCmd.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFetchPartnumberSelectResultDialog.h"
#include "KDNSchemaUtil.h"
#include "KDNUserInterfaceUtil.h"

// Lets the user type the values, starting from those the product has now. Build() creates and
// fills the editors through BuildWidgets() and shows the window. OnOk() passes the texts to the
// static SetSelectedValues() of the result dialog, so typed and proposed values take the same path
// into the product. OnCancel() and the failure paths put back the PDM node type in
// m_usPdmNodeTypeToRestore, which the creator has to set before Build().
CATImplementClass(KDNFetchPartnumberSelectResultManual, Implementation, KDNDialog, CATNull);

namespace {
const CATDlgStyle s_FetchManualDialogStyle = 0x2240201;
const CATDlgStyle s_FetchManualFrameStyle = 0x80001;
const CATDlgStyle s_FetchManualSpacerStyle = 0x80000;
// Editor width in characters when the schema has no usable setting.
const int s_iFetchManualDefaultWidth = 30;

// Gives the parent window, or null without an application frame.
CATDialog* FetchManualApplicationWindow() {
  CATApplicationFrame* pFrame = CATApplicationFrame::GetFrame();
  return pFrame ? pFrame->GetApplicationDocument() : nullptr;
}

// The error is prompted first, then released, and the last error cleared so that it does not show
// up in a later check.
void PresentFetchManualFailure(HRESULT hr, const char* pcFile, int iLine) {
  CATError* pError = CATError::CATGetLastError(hr);
  KDNCmd::PromptCaughtError(pError, pcFile, iLine);
  if (pError) pError->Release();
  CATError::CATCleanLastError();
}
}  // namespace

// Keeps the node and builds nothing yet, which leaves the creator room to set the type to restore
// before Build().
KDNFetchPartnumberSelectResultManual::KDNFetchPartnumberSelectResultManual(const KDNIPsnNode_var& spPsnNodeOnSelection)
    : KDNDialog(FetchManualApplicationWindow(), "KDNFetchPartnumberSelectResultManual", s_FetchManualDialogStyle,
                KDNIPdmUpdCtx_var()),
      m_spPsnNodeOnSelection(spPsnNodeOnSelection) {}

// The widgets are children of the dialog and are destroyed with it, so their pointers are cleared
// and not deleted.
KDNFetchPartnumberSelectResultManual::~KDNFetchPartnumberSelectResultManual() {
  m_pEditorPartNumber = nullptr;
  m_pEditorNomenclature = nullptr;
  m_pEditorDescription = nullptr;
  m_pCBUseNomenclatureForInstanceName = nullptr;
  m_spPsnNodeOnSelection = NULL_var;
}

CATString KDNFetchPartnumberSelectResultManual::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "KDNFetchPartnumberSelectResultManual";
  return CATDlgDialog::GetResourceFilename(iLevel - 1);
}

void KDNFetchPartnumberSelectResultManual::Build() {
  KDN_DEBUG_SCOPE("KDNFetchPartnumberSelectResultManual::Build");
  const HRESULT hr = BuildWidgets();
  if (SUCCEEDED(hr)) {
    SetVisibility(CATDlgShow);
    return;
  }
  // The window was never shown, so no callback can end the dialog: reporting, restoring and the
  // request for destruction all happen here.
  PresentFetchManualFailure(hr, __FILE__, __LINE__);
  KDNFetchPartnumberSelectResultDialog::RestorePdmNodeType(m_spPsnNodeOnSelection, m_usPdmNodeTypeToRestore);
  RequestDelayedDestruction();
}

HRESULT KDNFetchPartnumberSelectResultManual::BuildWidgets() {
  KDN_DEBUG_SCOPE("KDNFetchPartnumberSelectResultManual::BuildWidgets");
  CATIProduct_var spIProduct(m_spPsnNodeOnSelection);
  KDN_CHECK_VAR(spIProduct);
  const CATUnicodeString usPartNumber = spIProduct->GetPartNumber();
  CATIPrdProperties_var spIPrdProperties(spIProduct->GetReferenceProduct());
  KDN_CHECK_VAR(spIPrdProperties);
  CATUnicodeString usNomenclature, usDescription;
  // A property that cannot be read is no reason to stop, since the user can still type it. The
  // error is cleared so that it is not taken for a later one.
  if (FAILED(spIPrdProperties->GetNomenclature(usNomenclature))) CATError::CATCleanLastError();
  if (FAILED(spIPrdProperties->GetDescriptionRef(usDescription))) CATError::CATCleanLastError();
  int iWidth = s_iFetchManualDefaultWidth;
  CATUnicodeString usValue;
  if (KDNSchemaUtil::SettingExists("FetchPnInputWidth", &usValue, TRUE) && usValue.GetLengthInChar() > 0) {
    // Anything but a number of at least 1 falls back to the default: "45" gives 45, "0" gives 30.
    // The reset is needed because the conversion may already have stored an unusable value in
    // iWidth.
    if (usValue.ConvertToNum(&iWidth, "%d") != 1 || iWidth < 1) iWidth = s_iFetchManualDefaultWidth;
  }
  // The box starts ticked for the exact value "true". usValue may still hold the width setting,
  // but the comparison runs only when this setting exists.
  const bool bChecked =
      KDNSchemaUtil::SettingExists("FetchPnUseNomenclatureForInstanceName", &usValue, TRUE) && usValue == "true";

  CATDlgFrame* pFrame1 = new CATDlgFrame(this, "Frame1", s_FetchManualFrameStyle);
  pFrame1->SetGridConstraints(0, 0, 1, 1, CATGRID_4SIDES);
  // One entry per input line. ppEditor points to the member that receives the new editor, so the
  // entry can also be used later to fill it. pText points to a local string, so the table must not
  // outlive this method.
  struct Entry {
    const char *label, *editor, *spacer, *separator;
    CATDlgEditor** ppEditor;
    const CATUnicodeString* pText;
  } const Entries[3] = {
      {"PartNumberLB", "EditorPartNumber", "EmptyFrame1", "pSeparator1", &m_pEditorPartNumber, &usPartNumber},
      {"NomenclatureLB", "EditorNomenclature", "EmptyFrame2", "pSeparator2", &m_pEditorNomenclature, &usNomenclature},
      {"DescriptionLB", "EditorDescription", "EmptyFrame3", "pSeparator3", &m_pEditorDescription, &usDescription}};
  // Each entry takes two grid rows, one for label and editor and one for the separator: the
  // editors land in rows 0, 2 and 4, the separators in 1, 3 and 5.
  int iRow = 0;
  for (const Entry& e : Entries) {
    CATDlgLabel* pLabel = new CATDlgLabel(pFrame1, e.label, 0);
    pLabel->SetGridConstraints(iRow, 0, 1, 1, CATGRID_4SIDES);
    *e.ppEditor = new CATDlgEditor(pFrame1, e.editor, 0);
    (*e.ppEditor)->SetGridConstraints(iRow, 1, 1, 1, CATGRID_4SIDES);
    (*e.ppEditor)->SetVisibleTextWidth(iWidth);
    iRow++;
    CATDlgFrame* pSpacer = new CATDlgFrame(pFrame1, e.spacer, s_FetchManualSpacerStyle);
    pSpacer->SetGridConstraints(iRow, 1, 1, 1, CATGRID_4SIDES);
    CATDlgSeparator* pSeparator = new CATDlgSeparator(pSpacer, e.separator, s_FetchManualSpacerStyle);
    pSeparator->SetGridConstraints(0, 0, 1, 1, CATGRID_4SIDES);
    iRow++;
  }
  CATDlgFrame* pFrame2 = new CATDlgFrame(this, "Frame2", s_FetchManualFrameStyle);
  pFrame2->SetGridConstraints(1, 0, 1, 1, CATGRID_4SIDES);
  m_pCBUseNomenclatureForInstanceName = new CATDlgCheckButton(pFrame2, "CBUseNomenclatureForInstanceName", 0);
  m_pCBUseNomenclatureForInstanceName->SetGridConstraints(0, 0, 1, 1, CATGRID_4SIDES);
  // This needs the editors created above, as *e.ppEditor is the member pointer set by the first
  // loop.
  for (const Entry& e : Entries) KDNUserInterfaceUtil::SetDlgEditorText(*e.pText, *e.ppEditor, 0);
  m_pCBUseNomenclatureForInstanceName->SetState(bChecked ? CATDlgCheck : CATDlgUncheck, 0);

  const CATCommandMethod Cancel = static_cast<CATCommandMethod>(&KDNFetchPartnumberSelectResultManual::OnCancel);
  AddCallbackId(AddAnalyseNotificationCB(this, GetDiaOKNotification(),
                                         static_cast<CATCommandMethod>(&KDNFetchPartnumberSelectResultManual::OnOk),
                                         nullptr));
  // Closing the window in any of these ways counts as a cancel, so the node type is put back then
  // as well.
  for (CATNotification* pNotification :
       {GetDiaCANCELNotification(), GetDiaCLOSENotification(), GetDiaMDICLOSENotification(), GetWindCloseNotification()})
    AddCallbackId(AddAnalyseNotificationCB(this, pNotification, Cancel, nullptr));
  KDN_RETURN_OK;
}

void KDNFetchPartnumberSelectResultManual::OnOk(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNFetchPartnumberSelectResultManual::OnOk");
  // A notification that arrives after destruction was requested must not write the values again.
  if (IsBeingDestroyed()) return;
  // Hidden before the writing, so that an error prompt or the message list does not appear over a
  // finished dialog.
  SetVisibility(CATDlgHide);
  if (m_pEditorPartNumber && m_pEditorNomenclature && m_pEditorDescription && m_pCBUseNomenclatureForInstanceName) {
    const unsigned char bUseNomenclature =
        m_pCBUseNomenclatureForInstanceName->GetState() == CATDlgCheck ? TRUE : FALSE;
    // The empty type makes SetSelectedValues() keep the node's current one. An emptied editor does
    // not erase its property, because empty texts are skipped there.
    const HRESULT hr = KDNFetchPartnumberSelectResultDialog::SetSelectedValues(
        m_spPsnNodeOnSelection, m_pEditorPartNumber->GetText(), m_pEditorNomenclature->GetText(),
        m_pEditorDescription->GetText(), CATUnicodeString(), bUseNomenclature);
    if (SUCCEEDED(hr)) {
      // The values are already written at this point, so a failure to show the messages is traced
      // and forgotten.
      const HRESULT hrShow = KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty();
      if (FAILED(hrShow)) {
        KDN_TRACE_LINE("KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty !");
        KDNErrorUtil::ForgetError(hrShow);
      }
    } else {
      PresentFetchManualFailure(hr, __FILE__, __LINE__);
      // The dialog does not come back after a failure, so the node type is put back before it
      // goes.
      KDNFetchPartnumberSelectResultDialog::RestorePdmNodeType(m_spPsnNodeOnSelection, m_usPdmNodeTypeToRestore);
    }
  }
  RequestDelayedDestruction();
}

// Typed text reaches the product only through OnOk(), so there is nothing to undo here except the
// PDM node type.
void KDNFetchPartnumberSelectResultManual::OnCancel(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNFetchPartnumberSelectResultManual::OnCancel");
  if (IsBeingDestroyed()) return;
  KDNFetchPartnumberSelectResultDialog::RestorePdmNodeType(m_spPsnNodeOnSelection, m_usPdmNodeTypeToRestore);
  SetVisibility(CATDlgHide);
  // The destruction is delayed because this handler still runs inside the object.
  RequestDelayedDestruction();
}
