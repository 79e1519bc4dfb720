/*
 * Folds the refreshes asked for while scopes are open into a single one. Constructor and Finish
 * count the nested scopes in one shared depth; RefreshOrDefer only sets the shared due flag while
 * the depth is above zero. The Finish that brings it back to zero runs the refresh if it is due,
 * and the destructor finishes a scope still open.
 */
#include "KDNRepTreeRefreshDeferral.h"

#include "CATErrorMacros.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNodeCont.h"

namespace {
int s_iDepth = 0;
bool s_bRefreshDue = false;
}  // namespace

KDNRepTreeRefreshDeferral::KDNRepTreeRefreshDeferral() { s_iDepth++; }

KDNRepTreeRefreshDeferral::~KDNRepTreeRefreshDeferral() {
  if (!m_bOpen) return;
  try {
    const HRESULT hr = Finish();
    KDN_CHECK_HR_TRACE(hr, "KDNRepTreeRefreshDeferral::Finish");
    KDNErrorUtil::ForgetError(hr);
  } catch (...) {
    // A scope left by a throw keeps its own error: a refresh that throws
    // must not replace it.
  }
}

HRESULT KDNRepTreeRefreshDeferral::Finish() {
  if (!m_bOpen) return S_OK;
  // Cleared first, so that a second Finish or the destructor cannot lower the depth again for the
  // same scope.
  m_bOpen = false;
  s_iDepth--;
  if (s_iDepth > 0) return S_OK;
  return RefreshIfDue();
}

HRESULT KDNRepTreeRefreshDeferral::RefreshOrDefer() {
  if (s_iDepth > 0) {
    s_bRefreshDue = true;
    return S_OK;
  }
  return Refresh();
}

HRESULT KDNRepTreeRefreshDeferral::RefreshIfDue() {
  if (!s_bRefreshDue) return S_OK;
  // Cleared before the refresh runs: a refresh that fails is not repeated by the next scope.
  s_bRefreshDue = false;
  return Refresh();
}

bool KDNRepTreeRefreshDeferral::IsDeferring() { return s_iDepth > 0; }

bool KDNRepTreeRefreshDeferral::RefreshIsDue() { return s_bRefreshDue; }

HRESULT KDNRepTreeRefreshDeferral::Refresh() {
  KDN_DEBUG_SCOPE("KDNRepTreeRefreshDeferral::Refresh");
  KDNIPdmNodeCont_var spIPdmNodeCont;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont),
               "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  KDN_CHECK_HR(spIPdmNodeCont->UpdateAllRepNodeContainers(TRUE, 0), "spIPdmNodeCont->UpdateAllRepNodeContainers");
  KDN_RETURN_OK;
}
