#ifndef KDNQueryDialogBusyTitle_h
#define KDNQueryDialogBusyTitle_h
// The query dialog's title while a load or open command runs: busy from the
// start, the normal one again on every way out unless a before-load program
// the command started keeps it busy until the command goes on. Only a
// dialog that exists is touched; none is made for it (a dialog the user
// never opened is not built for its title).

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNQueryDialog.h"
#include "KDNUserInterfaceUtil.h"

class KDNQueryDialogBusyTitle {
 public:
  // bObtain: look for the session's query dialog at all; bSetBusy: give it
  // the busy title now (a continuation finds it busy already).
  KDNQueryDialogBusyTitle(bool bObtain, bool bSetBusy) {
    if (!bObtain) return;
    const HRESULT hr = KDNUserInterfaceUtil::GetQueryDialogPtr(&m_pQueryDialog, FALSE);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "KDNUserInterfaceUtil::GetQueryDialogPtr");
      KDNErrorUtil::ForgetError(hr);
      m_pQueryDialog = nullptr;
    }
    if (m_pQueryDialog && bSetBusy) m_pQueryDialog->SetBusyTitle(true);
  }
  ~KDNQueryDialogBusyTitle() { Normal(); }
  void Normal() {
    if (m_pQueryDialog && !m_bKeep) m_pQueryDialog->SetBusyTitle(false);
  }
  void KeepBusy() { m_bKeep = true; }
  KDNQueryDialogBusyTitle(const KDNQueryDialogBusyTitle&) = delete;
  KDNQueryDialogBusyTitle& operator=(const KDNQueryDialogBusyTitle&) = delete;

 private:
  KDNQueryDialog* m_pQueryDialog = nullptr;
  bool m_bKeep = false;
};

#endif
