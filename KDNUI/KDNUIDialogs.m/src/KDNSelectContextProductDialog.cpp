// The choice of the session's context product.

#include "KDNSelectContextProductDialog.h"

#include "CATApplicationFrame.h"
#include "CATDlgDocument.h"
#include "CATDlgMultiList.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATMsgCatalog.h"
#include "KDNCmd.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNLogoutCmd.h"
#include "KDNUserInterfaceUtil.h"

// Lets the user pick the session's context product from a list of names whose ids sit in a hidden
// second column. Build fills the list through BuildList and shows the dialog; OK, or activating a
// line, hands the picked name and id to KDNGlobVarsUtil through StoreSelection. Cancelling,
// closing the window or a failed build logs the server session out and deletes the session data
// instead. Name and id belong together only by sharing a line, so both columns must be filled in
// step. The dialog ends by delayed destruction, and its handlers return at once when that is
// already under way.
CATImplementClass(KDNSelectContextProductDialog, Implementation, KDNDialog, CATNull);

namespace {
const CATDlgStyle s_SelectContextProductDialogStyle = 0x2040201;
const CATDlgStyle s_ContextProductListStyle = 0x80000;
const int s_iMinimumNameWidth = 24;
const int s_iMostLinesShown = 15;

// Gives null when there is no application frame; the constructor then passes a null father to
// KDNDialog.
CATDialog* ContextProductApplicationWindow() {
  CATApplicationFrame* pFrame = CATApplicationFrame::GetFrame();
  return pFrame ? pFrame->GetApplicationDocument() : nullptr;
}

// The error may be null when hr came without one: the prompt still runs and only the Release is
// guarded. The last error is cleared at the end so that a later CATGetLastError does not find this
// one again.
void PresentContextProductFailure(HRESULT hr, const char* pcFile, int iLine) {
  CATError* pError = CATError::CATGetLastError(hr);
  KDNCmd::PromptCaughtError(pError, pcFile, iLine);
  if (pError) pError->Release();
  CATError::CATCleanLastError();
}

// Logs the server session out; a failure is only traced.
void LogOutOfTheServer() {
  // Without the communication component no logout is sent and nothing is told to the user; the
  // callers go on to delete the session data either way.
  KDNICommunicationServices_var spICommunicationServicesOnComm;
  if (FAILED(KDNCommUtil::GetCommComponent(&spICommunicationServicesOnComm)) || !spICommunicationServicesOnComm) {
    CATError::CATCleanLastError();
    return;
  }
  const HRESULT hr = spICommunicationServicesOnComm->Logout(0, nullptr);
  if (FAILED(hr)) {
    KDN_TRACE_LINE("KDNLogoutCmd::Execute -> spICommunicationServicesOnComm->Logout !");
    if (CATError* pError = CATError::CATGetLastError(hr)) {
      KDN_TRACE_LINE("-> error NLS message:[", pError->GetNLSMessage(), "]");
      pError->Release();
    }
    CATError::CATCleanLastError();
  }
}
}  // namespace

// No widget is made here: the list exists only once BuildList has passed its checks.
KDNSelectContextProductDialog::KDNSelectContextProductDialog()
    : KDNDialog(ContextProductApplicationWindow(), "KDNSelectContextProductDialog", s_SelectContextProductDialogStyle,
                KDNIPdmUpdCtx_var()) {}

// The list was made with this dialog as its parent and goes with it, so only the pointer is
// cleared.
KDNSelectContextProductDialog::~KDNSelectContextProductDialog() { m_pContextProductList = nullptr; }

// Level 0 is this class's own file; level 1 becomes level 0 of CATDlgDialog, so the direct base
// KDNDialog adds no level of its own.
CATString KDNSelectContextProductDialog::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "KDNSelectContextProductDialog";
  return CATDlgDialog::GetResourceFilename(iLevel - 1);
}

// Success leaves by the return after the dialog is shown. Both ways of failing, a bad result and a
// raised error, run on to the logout below the try block, so the dialog must not be used after a
// failure; the caller gets no result to tell it.
void KDNSelectContextProductDialog::Build(const CATListValCATUnicodeString& ContextProducts,
                                          const CATListValCATUnicodeString& ContextProductIds) {
  KDN_TRACE_LINE("KDNSelectContextProductDialog::Build");
  // A failed check, or any error raised while building, is told and ends
  // the session the choice was for.
  CATTry {
    const HRESULT hr = BuildList(ContextProducts, ContextProductIds);
    if (SUCCEEDED(hr)) {
      SetVisibility(CATDlgShow);
      return;
    }
    PresentContextProductFailure(hr, __FILE__, __LINE__);
  }
  CATCatch(CATError, pError) {
    KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    pError->Release();
    CATError::CATCleanLastError();
  }
  CATEndTry;
  LogOutOfTheServer();
  KDNLogoutCmd::DeleteSessionData();
  RequestDelayedDestruction();
}

// Both checks stand before the first widget is made, so a failing return leaves no half-filled
// list and no callbacks behind.
HRESULT KDNSelectContextProductDialog::BuildList(const CATListValCATUnicodeString& ContextProducts,
                                                 const CATListValCATUnicodeString& ContextProductIds) {
  // The failed check is traced under the text support staff know it by.
  if (!(ContextProducts.Size() > 0))
    return KDNErrorUtil::AssertionFailedReturn("ContextProducts.Size() >0", __FILE__, __LINE__);
  // The loop below reads both lists with one index, so a shorter id list would be read past its
  // end.
  KDN_CHECK_ASSERT(ContextProducts.Size() == ContextProductIds.Size());
  m_pContextProductList = new CATDlgMultiList(this, "FPSelectContextProductList", s_ContextProductListStyle);
  m_pContextProductList->SetGridConstraints(0, 0, 1, 1, CATGRID_4SIDES);
  const CATUnicodeString Titles[2] = {
      CATMsgCatalog::BuildMessage("KDNSelectContextProductDialog", "ContextProductLabel", nullptr, 0, ""),
      "internal id"};
  m_pContextProductList->SetColumnTitles(2, Titles);
  m_pContextProductList->SetColumnEditable(0, 0);
  m_pContextProductList->SetColumnEditable(1, 0);
  // The width is the largest of 24, the title's length and the longest name, then scaled by 0.8: a
  // longest name of 50 characters gives 40, the minimum of 24 gives 19.
  int iWidth = s_iMinimumNameWidth;
  if (Titles[0].GetLengthInChar() > iWidth) iWidth = Titles[0].GetLengthInChar();
  // The string lists count from 1 and the lines of the widget from 0, so product i lands in line i
  // - 1 of both columns.
  for (int i = 1; i <= ContextProducts.Size(); i++) {
    m_pContextProductList->SetColumnItem(0, ContextProducts[i], -1, CATDlgDataAdd);
    m_pContextProductList->SetColumnItem(1, ContextProductIds[i], -1, CATDlgDataAdd);
    if (ContextProducts[i].GetLengthInChar() > iWidth) iWidth = ContextProducts[i].GetLengthInChar();
  }
  m_pContextProductList->SetColumnTextWidth(0, static_cast<int>(iWidth * 0.8));
  // Four products show four lines; from 15 products on the list keeps its own line count.
  if (ContextProducts.Size() < s_iMostLinesShown) m_pContextProductList->SetVisibleLineCount(ContextProducts.Size());
  const int iFirst = 0;
  m_pContextProductList->SetSelect(&iFirst, 1, 0);
  m_pContextProductList->SetVisibleColumnCount(1);
  // Hidden from the user but still filled: StoreSelection reads the id from this column.
  m_pContextProductList->SetColumnVisibility(1, CATDlgHide);

  AddCallbackId(AddAnalyseNotificationCB(this, GetDiaOKNotification(),
                                         static_cast<CATCommandMethod>(&KDNSelectContextProductDialog::OnOk), nullptr));
  AddCallbackId(AddAnalyseNotificationCB(m_pContextProductList, m_pContextProductList->GetListActivateNotification(),
                                         static_cast<CATCommandMethod>(&KDNSelectContextProductDialog::OnOk), nullptr));
  for (CATNotification* pNotification : {GetDiaCANCELNotification(), GetDiaCLOSENotification(),
                                         GetDiaMDICLOSENotification(), GetWindCloseNotification()})
    AddCallbackId(AddAnalyseNotificationCB(
        this, pNotification, static_cast<CATCommandMethod>(&KDNSelectContextProductDialog::OnCancel), nullptr));
  KDN_RETURN_OK;
}

// A failure to store is told to the user, yet the dialog closes all the same and the session is
// not logged out.
void KDNSelectContextProductDialog::OnOk(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNSelectContextProductDialog::OnOk");
  if (IsBeingDestroyed()) return;
  if (m_pContextProductList) {
    CATTry {
      const HRESULT hr = StoreSelection();
      if (FAILED(hr)) PresentContextProductFailure(hr, __FILE__, __LINE__);
    }
    CATCatch(CATError, pError) {
      KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
      pError->Release();
      CATError::CATCleanLastError();
    }
    CATEndTry;
  }
  SetVisibility(CATDlgHide);
  RequestDelayedDestruction();
}

HRESULT KDNSelectContextProductDialog::StoreSelection() {
  KDN_DEBUG_SCOPE("KDNSelectContextProductDialog::StoreSelection");
  int iLine = 0;
  if (m_pContextProductList->GetSelectCount() > 0) m_pContextProductList->GetSelect(&iLine, 1);
  CATUnicodeString usContextProduct, usContextProductId;
  m_pContextProductList->GetColumnItem(0, usContextProduct, iLine);
  m_pContextProductList->GetColumnItem(1, usContextProductId, iLine);
  KDN_TRACE("context product '", usContextProduct, "' (", usContextProductId, ")");
  KDNGlobVarsUtil::SetContextProduct(usContextProduct, usContextProductId);
  KDN_RETURN_OK;
}

void KDNSelectContextProductDialog::OnCancel(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNSelectContextProductDialog::OnCancel");
  if (IsBeingDestroyed()) return;
  LogOutOfTheServer();
  KDNLogoutCmd::DeleteSessionData();
  // A failure here is only traced, so the dialog still closes.
  KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::EmptyInfoListDialog(), "KDNUserInterfaceUtil::EmptyInfoListDialog");
  SetVisibility(CATDlgHide);
  RequestDelayedDestruction();
}
