// The PDM side of a frame window: its window and a title set by a macro,
// given back to the window whenever a window is activated.

#include "KDNEPsnFrmWindowOnFrmWindow.h"

#include "CATAutomationTypes.h"
#include "CATErrorMacros.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIAWindow.h"
#include "KDNDebugUtil.h"
#include "KDNEditDocErrors.h"
#include "KDNErrorUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNWindowEventSubscriber.h"

// Remembers a window title set by a script and puts it back on the frame window when an activation
// event finds another caption there. Setting or unsetting the title changes only the stored text
// and its flag; the window itself is touched in the activation callback. SetFrmWindowPtr has to
// supply the window first, otherwise there is nothing to write the title to.
CATImplementClass(KDNEPsnFrmWindowOnFrmWindow, DataExtension, CATBaseUnknown, CATFrmWindow);
CATImplementBOA(KDNIPsnFrmWindow, KDNEPsnFrmWindowOnFrmWindow);

// The extension's subscriber on the layout.
class KDNPsnFrmWindowSubscriber : public KDNWindowEventSubscriber<KDNEPsnFrmWindowOnFrmWindow> {
 public:
  using KDNWindowEventSubscriber::KDNWindowEventSubscriber;
};

// Starts with no window and no script title, then subscribes as the last step. An activation event
// that comes early finds the flag at 0 and changes nothing.
KDNEPsnFrmWindowOnFrmWindow::KDNEPsnFrmWindowOnFrmWindow()
    : m_pFrmWindow(nullptr), m_bWindowTitleFromScriptIsSet(0), m_pSubscriber(new KDNPsnFrmWindowSubscriber(this)) {
  KDN_DEBUG_SCOPE("KDNEPsnFrmWindowOnFrmWindow::KDNEPsnFrmWindowOnFrmWindow");
  m_pSubscriber->Subscribe();
}

KDNEPsnFrmWindowOnFrmWindow::~KDNEPsnFrmWindowOnFrmWindow() {
  KDN_DEBUG_SCOPE("KDNEPsnFrmWindowOnFrmWindow::~KDNEPsnFrmWindowOnFrmWindow");
  // A failure is only traced, since the destructor has to finish either way. The removal comes
  // before the release because the subscriber was built with this object's address.
  const HRESULT hr = KDNUserInterfaceUtil::RemoveAllCallbacks(m_pSubscriber, nullptr);
  KDN_CHECK_HR_TRACE(hr, "KDNUserInterfaceUtil::RemoveAllCallbacks");
  m_pSubscriber->Release();
  m_pSubscriber = nullptr;
  m_pFrmWindow = nullptr;
}

HRESULT KDNEPsnFrmWindowOnFrmWindow::SetFrmWindowPtr(CATFrmWindow* pFrmWindow) {
  KDN_DEBUG_SCOPE("KDNEPsnFrmWindowOnFrmWindow::SetFrmWindowPtr");
  KDN_CHECK_ASSERT(pFrmWindow != NULL);
  KDN_TRACE("'", static_cast<void*>(m_pFrmWindow), "' -> '", static_cast<void*>(pFrmWindow), "'");
  // A plain pointer without a reference: the window is not kept alive by this object and is not
  // deleted by it.
  m_pFrmWindow = pFrmWindow;
  KDN_RETURN_OK;
}

// Before SetFrmWindowPtr has been called the output is null and the check at the end reports it.
HRESULT KDNEPsnFrmWindowOnFrmWindow::GetFrmWindowPtr(CATFrmWindow** ppFrmWindow) {
  KDN_DEBUG_SCOPE("KDNEPsnFrmWindowOnFrmWindow::GetFrmWindowPtr");
  KDN_CHECK_ASSERT(ppFrmWindow != NULL);
  KDN_TRACE("'", static_cast<void*>(m_pFrmWindow), "'");
  *ppFrmWindow = m_pFrmWindow;
  KDN_CHECK_ASSERT(*ppFrmWindow != NULL);
  KDN_RETURN_OK;
}

// Needs both the stored window and a current layout; the switch itself is left to the layout.
HRESULT KDNEPsnFrmWindowOnFrmWindow::SetAsCurrentWindow() {
  KDN_DEBUG_SCOPE("KDNEPsnFrmWindowOnFrmWindow::SetAsCurrentWindow");
  KDN_CHECK_ASSERT(m_pFrmWindow != NULL);
  CATFrmLayout* pFrmLayout = CATFrmLayout::GetCurrentLayout();
  KDN_CHECK_ASSERT(pFrmLayout != NULL);
  pFrmLayout->SetCurrentWindow(m_pFrmWindow);
  KDN_RETURN_OK;
}

// Takes effect with the next activation event, not at once. The flag and not the text says that a
// title is set, so an empty string is also a valid script title.
HRESULT KDNEPsnFrmWindowOnFrmWindow::SetWindowTitleFromScript(const CATUnicodeString& usWindowTitle) {
  KDN_DEBUG_SCOPE("KDNEPsnFrmWindowOnFrmWindow::SetWindowTitleFromScript");
  KDN_TRACE("'", m_usWindowTitleFromScript, "' -> '", usWindowTitle, "'");
  m_usWindowTitleFromScript = usWindowTitle;
  m_bWindowTitleFromScriptIsSet = 1;
  KDN_RETURN_OK;
}

// Stops further corrections but does not bring back the earlier caption; the window keeps what it
// shows until somebody else changes it.
HRESULT KDNEPsnFrmWindowOnFrmWindow::UnsetWindowTitleFromScript() {
  KDN_DEBUG_SCOPE("KDNEPsnFrmWindowOnFrmWindow::UnsetWindowTitleFromScript");
  KDN_TRACE("'", m_usWindowTitleFromScript, "' -> ''");
  m_usWindowTitleFromScript = "";
  m_bWindowTitleFromScriptIsSet = 0;
  KDN_RETURN_OK;
}

// The text output is optional: pass null to ask for the flag alone. When no title is set, the
// caller's string is left as it was, so look at the flag before using it.
HRESULT KDNEPsnFrmWindowOnFrmWindow::WindowTitleFromScriptIsSet(unsigned char* pbIsSet,
                                                                CATUnicodeString* pusWindowTitleFromScript) {
  KDN_DEBUG_SCOPE("KDNEPsnFrmWindowOnFrmWindow::WindowTitleFromScriptIsSet");
  KDN_CHECK_ASSERT(pbIsSet != NULL);
  *pbIsSet = m_bWindowTitleFromScriptIsSet;
  if (m_bWindowTitleFromScriptIsSet && pusWindowTitleFromScript) *pusWindowTitleFromScript = m_usWindowTitleFromScript;
  KDN_TRACE("bIsSet:'", KDNTraceUtil::GetBooleanString(m_bWindowTitleFromScriptIsSet), "', usWindowTitleFromScript:'",
            m_usWindowTitleFromScript, "'");
  KDN_RETURN_OK;
}

// Leaves early if no script title is set or the caption already matches, so SetBaseName is called
// only for a real difference. With the title "Study A" and the caption "Part1" the window is
// renamed. If the caption cannot be read it counts as empty, and the title is written unless it is
// empty too.
void KDNEPsnFrmWindowOnFrmWindow::OnWindowActivatedCallback(CATCallbackEvent, void*, CATNotification*,
                                                            CATSubscriberData, CATCallback) {
  KDN_DEBUG_SCOPE("KDNEPsnFrmWindowOnFrmWindow::OnWindowActivatedCallback");
  CATTry {
    unsigned char bIsSet = 0;
    CATUnicodeString usTitleFromScript;
    KDN_CHECK_HR_THROW(WindowTitleFromScriptIsSet(&bIsSet, &usTitleFromScript), "WindowTitleFromScriptIsSet");
    KDN_TRACE("bIsSet:'", KDNTraceUtil::GetBooleanString(bIsSet), "', usTitleFromScript:'", usTitleFromScript, "'");
    if (!bIsSet) return;
    CATIAWindow_var spIAWindowOnThis(GetImpl());
    if (!spIAWindowOnThis) {
      // The caption is read through the automation interface; without it there is nothing to
      // compare with, so the title is left alone.
      KDN_TRACE("spIAWindowOnThis does not exist");
      return;
    }
    CATBSTR bstrCaption = nullptr;
    const HRESULT hr = spIAWindowOnThis->get_Caption(bstrCaption);
    const CATUnicodeString usCaption = SUCCEEDED(hr) ? CATBuildFromBSTR(bstrCaption) : CATUnicodeString();
    CATFreeString(bstrCaption);
    if (usCaption == usTitleFromScript) return;
    KDN_TRACE("changing window title from '", usCaption, "' to '", usTitleFromScript, "'");
    if (m_pFrmWindow)
      m_pFrmWindow->SetBaseName(usTitleFromScript);
    else
      KDN_TRACE("m_pFrmWindow == NULL do not set window title");
  }
  // Errors are shown here and go no further, so they do not run on into the code that sent the
  // event.
  CATCatch(CATError, pError) { KDNEditDocShowCaught(pError, __FILE__, __LINE__); }
  CATCatchOthers { KDNEditDocShowCaught(nullptr, __FILE__, __LINE__); }
  CATEndTry;
}

// Only traces the stored pointer. The script title and its flag are kept, as the event may concern
// another window.
void KDNEPsnFrmWindowOnFrmWindow::OnWindowDeletedCallback(CATCallbackEvent, void*, CATNotification*,
                                                          CATSubscriberData, CATCallback) {
  KDN_DEBUG_SCOPE("KDNEPsnFrmWindowOnFrmWindow::OnWindowDeletedCallback");
  KDN_TRACE("'", static_cast<void*>(m_pFrmWindow), "'");
}
