#ifndef KDNRepTreeRefreshDeferral_h
#define KDNRepTreeRefreshDeferral_h
// Defers the refresh of the PDM windows' rep trees for the time of a scope.
// While a scope is open, code that would refresh every window of the
// session's PDM node container (UpdateAllRepNodeContainers(TRUE, FALSE))
// calls RefreshOrDefer, which only records that a refresh is due. The
// outermost scope runs the due refresh once when it ends: through Finish,
// which returns its result, or else in its destructor, which lets nothing
// escape. Code that reads the rep trees while a scope is open calls
// RefreshIfDue first. Scopes nest; only the outermost one refreshes.
// Outside a scope RefreshOrDefer refreshes at once, as before.

#include "IUnknown.h"

class KDNRepTreeRefreshDeferral {
 public:
  KDNRepTreeRefreshDeferral();
  ~KDNRepTreeRefreshDeferral();
  KDNRepTreeRefreshDeferral(const KDNRepTreeRefreshDeferral&) = delete;
  KDNRepTreeRefreshDeferral& operator=(const KDNRepTreeRefreshDeferral&) = delete;

  // Closes the scope; the outermost scope runs the due refresh and returns
  // its result. S_OK when nothing was due or an outer scope is still open.
  HRESULT Finish();

  // Refreshes the windows now, or records the refresh while a scope is open.
  static HRESULT RefreshOrDefer();
  // Runs a recorded refresh now (the trees are about to be read).
  static HRESULT RefreshIfDue();
  static bool IsDeferring();
  static bool RefreshIsDue();

 private:
  static HRESULT Refresh();
  bool m_bOpen = true;
};

#endif
