// The tree synchronisation: whether a load may activate or deactivate
// instances and whether it may show or hide them, from the session's
// CAD-is-master mode, the user's load options and the load-option buttons the
// schema lets the options page show.

#include "KDNSyncUtil.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSyncUtilLocal.h"
#include "KDNTraceUtil.h"

HRESULT KDNSyncUtil::GetLoadStructureSettings(unsigned char* pbActivateDeactivateEnabled,
                                              unsigned char* pbHideShowEnabled) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::GetLoadStructureSettings");
  KDN_CHECK_ASSERT(pbActivateDeactivateEnabled != NULL);
  KDN_CHECK_ASSERT(pbHideShowEnabled != NULL);
  *pbActivateDeactivateEnabled = FALSE;
  *pbHideShowEnabled = FALSE;

  // With CAD as master the load leaves activation and visibility alone.
  if (KDNPdmSessionUtil::UseCadIsMaster()) KDN_RETURN_OK;

  // The options whose button is shown decide; an option whose button is
  // hidden is not read. A failing read ends the decision with what was read.
  int iShownButtons = 0;
  HRESULT hr = S_OK;
  CATBoolean bOption = FALSE;
  if (KDNGlobVarsUtil::GetBothActivDeactivHideShowRBVisible()) {
    iShownButtons++;
    hr = KDNGlobVarsUtil::GetBothActivDeactivHideShowEnabled(&bOption);
    if (SUCCEEDED(hr) && bOption) {
      *pbActivateDeactivateEnabled = TRUE;
      *pbHideShowEnabled = TRUE;
      KDN_RETURN_OK;
    }
  }
  if (SUCCEEDED(hr) && KDNGlobVarsUtil::GetActivateDeactivateRBVisible()) {
    iShownButtons++;
    bOption = FALSE;
    hr = KDNGlobVarsUtil::GetActivateDeactivateEnabled(&bOption);
    if (SUCCEEDED(hr)) *pbActivateDeactivateEnabled = bOption ? TRUE : FALSE;
  }
  if (SUCCEEDED(hr) && KDNGlobVarsUtil::GetHideShowRBVisible()) {
    iShownButtons++;
    bOption = FALSE;
    hr = KDNGlobVarsUtil::GetHideShowEnabled(&bOption);
    if (SUCCEEDED(hr)) *pbHideShowEnabled = bOption ? TRUE : FALSE;
  }
  if (FAILED(hr)) {
    KDN_TRACE_LINE("KDNSyncUtil::GetLoadStructureSettings -> caught error:'", KDNSyncUtilLocal::ErrorMessage(hr), "'");
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }

  // Where the user had no real choice, the one road the options page offers
  // is taken.
  if (iShownButtons == 0) {
    if (!KDNGlobVarsUtil::GetNonActivDeactivHideShowRBVisible()) *pbActivateDeactivateEnabled = TRUE;
  } else if (iShownButtons == 1 && !*pbActivateDeactivateEnabled && !*pbHideShowEnabled) {
    if (KDNGlobVarsUtil::GetBothActivDeactivHideShowRBVisible()) {
      *pbActivateDeactivateEnabled = TRUE;
      *pbHideShowEnabled = TRUE;
    } else if (KDNGlobVarsUtil::GetActivateDeactivateRBVisible()) {
      *pbActivateDeactivateEnabled = TRUE;
    } else {
      *pbHideShowEnabled = TRUE;
    }
  }
  KDN_TRACE("activate/deactivate ", KDNTraceUtil::GetBooleanString(*pbActivateDeactivateEnabled), ", hide/show ",
            KDNTraceUtil::GetBooleanString(*pbHideShowEnabled));
  KDN_RETURN_OK;
}

void KDNSyncUtilLocal::SetLoadFlags(CATIProduct_var* pspIProduct, unsigned char bOn, unsigned char bActivate,
                                    unsigned char bShow) {
  if (bActivate) {
    const HRESULT hr = KDNPsnTreeUtil::SetActivateFlag(bOn, pspIProduct);
    KDN_CHECK_HR_TRACE(hr, "KDNPsnTreeUtil::SetActivateFlag");
    KDNErrorUtil::ForgetError(hr);
  }
  if (bShow) {
    const HRESULT hr = KDNPsnTreeUtil::SetShowFlag(bOn, pspIProduct);
    KDN_CHECK_HR_TRACE(hr, "KDNPsnTreeUtil::SetShowFlag");
    KDNErrorUtil::ForgetError(hr);
  }
}
