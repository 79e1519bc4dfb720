#ifndef KDNEPsnFrmWindowOnFrmWindow_h
#define KDNEPsnFrmWindowOnFrmWindow_h
// The PDM side of any frame window: the data extension of CATFrmWindow that
// implements KDNIPsnFrmWindow. It is made at the first request for the
// interface on a window and ends with it.
//
// It keeps the window it was given and a title a macro has set. While such
// a title is set, every window activation in the layout (any window's)
// compares it with the window's caption and gives the title back to the
// window when the two differ; a title unset leaves the caption as it is.
// The deletion of any window is only traced: the window kept stays.
//
// Operations report failures through their results; the activation shows
// what it catches (KDNCmd::PromptCaughtError). Main thread only.

#include "CATBaseUnknown.h"
#include "CATEventSubscriberTypedefs.h"
#include "CATUnicodeString.h"
#include "KDNIPsnFrmWindow.h"

class CATNotification;
class KDNPsnFrmWindowSubscriber;

class KDNEPsnFrmWindowOnFrmWindow : public KDNIPsnFrmWindow {
  CATDeclareClass;

 public:
  KDNEPsnFrmWindowOnFrmWindow();
  ~KDNEPsnFrmWindowOnFrmWindow() override;

  HRESULT SetFrmWindowPtr(CATFrmWindow* pFrmWindow) override;
  HRESULT GetFrmWindowPtr(CATFrmWindow** ppFrmWindow) override;
  HRESULT SetAsCurrentWindow() override;
  HRESULT SetWindowTitleFromScript(const CATUnicodeString& usWindowTitle) override;
  HRESULT UnsetWindowTitleFromScript() override;

  // Whether a script title is set (and the title when asked for).
  HRESULT WindowTitleFromScriptIsSet(unsigned char* pbIsSet, CATUnicodeString* pusWindowTitleFromScript);

  // The layout's events (any window's); their arguments are not used.
  void OnWindowActivatedCallback(CATCallbackEvent iEvent, void* iPublisher, CATNotification* iNotification,
                                 CATSubscriberData iData, CATCallback iCallback);
  void OnWindowDeletedCallback(CATCallbackEvent iEvent, void* iPublisher, CATNotification* iNotification,
                               CATSubscriberData iData, CATCallback iCallback);

 private:
  KDNEPsnFrmWindowOnFrmWindow(const KDNEPsnFrmWindowOnFrmWindow&) = delete;
  KDNEPsnFrmWindowOnFrmWindow& operator=(const KDNEPsnFrmWindowOnFrmWindow&) = delete;

  CATFrmWindow* m_pFrmWindow;
  CATUnicodeString m_usWindowTitleFromScript;
  unsigned char m_bWindowTitleFromScriptIsSet;
  // Holds the extension's subscriptions on the layout.
  KDNPsnFrmWindowSubscriber* m_pSubscriber;
};

#endif
