#ifndef KDNPartToolbarRefreshDeferral_h
#define KDNPartToolbarRefreshDeferral_h
// Defers the refresh of the part toolbar's command headers
// (KDNCmd::UpdateCatPartToolbar) for the time of a scope. While a scope is
// open, UpdateCatPartToolbar only records that a refresh is due; the
// outermost scope runs the due refresh once when it ends: through Finish,
// which returns its result, or else in its destructor, which lets nothing
// escape. Scopes nest; only the outermost one refreshes. Outside a scope
// UpdateCatPartToolbar refreshes at once, as before.
//
// A long run that reports its messages after every step holds a scope, so
// that the headers, which cannot change before the run ends, are evaluated
// once instead of after every step.

#include "IUnknown.h"

class KDNPartToolbarRefreshDeferral {
 public:
  KDNPartToolbarRefreshDeferral();
  ~KDNPartToolbarRefreshDeferral();
  KDNPartToolbarRefreshDeferral(const KDNPartToolbarRefreshDeferral&) = delete;
  KDNPartToolbarRefreshDeferral& operator=(const KDNPartToolbarRefreshDeferral&) = delete;

  // Closes the scope; the outermost scope runs the due refresh and returns
  // its result. S_OK when nothing was due or an outer scope is still open.
  HRESULT Finish();

  // While a scope is open: records the refresh and returns true (the caller
  // refreshes nothing now). Outside a scope: false.
  static bool DeferRefresh();
  static bool IsDeferring();
  static bool RefreshIsDue();

 private:
  bool m_bOpen = true;
};

#endif
