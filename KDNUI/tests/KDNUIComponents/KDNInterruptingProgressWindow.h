#ifndef KDNInterruptingProgressWindow_h
#define KDNInterruptingProgressWindow_h
// A progress window whose cancel button is pressed at the n-th question
// whether the task was interrupted (and at every question after it).

#include "CATIProgressTaskUI.h"

class KDNInterruptingProgressWindow : public CATIProgressTaskUI {
 public:
  explicit KDNInterruptingProgressWindow(int iInterruptAt) : m_iInterruptAt(iInterruptAt) {}
  HRESULT SetRange(int, int) override { return S_OK; }
  HRESULT SetComment(const CATUnicodeString&) override { return S_OK; }
  HRESULT SetProgress(int) override { return S_OK; }
  HRESULT IsInterrupted(CATBoolean* oInterrupted) override {
    *oInterrupted = ++m_iAsked >= m_iInterruptAt ? TRUE : FALSE;
    return S_OK;
  }
  int m_iInterruptAt;
  int m_iAsked = 0;
};

#endif
