/*
 * Holds back refreshes of the CATPart toolbar while a scope object is open and does one refresh at
 * the end if any was asked for. Constructor and Finish count the open scopes in a shared depth,
 * and the destructor calls Finish for a scope still open. DeferRefresh marks a refresh as due and
 * answers true when the caller is to leave it out. Scopes may nest: the one that brings the depth
 * to zero refreshes.
 */
#include "KDNPartToolbarRefreshDeferral.h"

#include "CATErrorMacros.h"
#include "KDNCmd.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"

namespace {
int s_iToolbarDeferralDepth = 0;
bool s_bToolbarRefreshDue = false;
}  // namespace

KDNPartToolbarRefreshDeferral::KDNPartToolbarRefreshDeferral() { s_iToolbarDeferralDepth++; }

KDNPartToolbarRefreshDeferral::~KDNPartToolbarRefreshDeferral() {
  if (!m_bOpen) return;
  try {
    const HRESULT hr = Finish();
    KDN_CHECK_HR_TRACE(hr, "KDNPartToolbarRefreshDeferral::Finish");
    KDNErrorUtil::ForgetError(hr);
  } catch (...) {
    // A scope left by a throw keeps its own error: a refresh that throws
    // must not replace it.
  }
}

HRESULT KDNPartToolbarRefreshDeferral::Finish() {
  if (!m_bOpen) return S_OK;
  // Closed before anything else, so the destructor after an explicit Finish does not lower the
  // depth twice.
  m_bOpen = false;
  s_iToolbarDeferralDepth--;
  // An inner scope takes the depth from 2 to 1 and leaves the due mark for the outer one.
  if (s_iToolbarDeferralDepth > 0 || !s_bToolbarRefreshDue) return S_OK;
  // Cleared before the call, so a refresh that fails is not left over for the next scope.
  s_bToolbarRefreshDue = false;
  return KDNCmd::UpdateCatPartToolbar();
}

bool KDNPartToolbarRefreshDeferral::DeferRefresh() {
  if (s_iToolbarDeferralDepth <= 0) return false;
  s_bToolbarRefreshDue = true;
  return true;
}

bool KDNPartToolbarRefreshDeferral::IsDeferring() { return s_iToolbarDeferralDepth > 0; }

bool KDNPartToolbarRefreshDeferral::RefreshIsDue() { return s_bToolbarRefreshDue; }
