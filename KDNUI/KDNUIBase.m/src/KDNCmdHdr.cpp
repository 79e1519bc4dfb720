// The command header base: the load name, the subscriptions to the session
// events and to window activation, and the default availability rule.

#include "KDNCmdHdr.h"

#include <iostream>

#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "KDNDebugUtil.h"
#include "KDNEventPublisherObject.h"
#include "KDNGlobVarsUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSessionStateNotif.h"
#include "KDNUserInterfaceUtil.h"

CATImplementClass(KDNCmdHdr, Implementation, CATCommandHeader, CATNull);

namespace {

// The progress lines of a method with the action "execute_with_additional_logs".
class ProgressLines {
 public:
  explicit ProgressLines(const char* iMethod) : m_pcMethod(iMethod) {
    m_bOn = KDNSchemaUtil::AdditionalLogsForMethod(iMethod) && KDNDebugUtil::GetDebugStatus() &&
            KDNDebugUtil::GetDebugTraceLevel() != 2;
  }
  void Line(const char* iText) const {
    if (m_bOn) std::cout << m_pcMethod << iText << "\n";
  }

 private:
  const char* m_pcMethod;
  bool m_bOn = false;
};

bool DoNotExecute(const char* iMethod) {
  return KDNSchemaUtil::GetActionForMethod(iMethod) == KDN_METHOD_ACTION_DO_NOT_EXECUTE;
}

const char* (*const SessionEvents[])() = {
    &KDNSessionStateNotif::LoginOK,           &KDNSessionStateNotif::LoginFailed,
    &KDNSessionStateNotif::LoginExpired,      &KDNSessionStateNotif::AsyncPdmRequestBegin,
    &KDNSessionStateNotif::AsyncPdmRequestEnd, &KDNSessionStateNotif::AsyncPdmRequestOneSecondPassed,
    &KDNSessionStateNotif::ScriptActionBegin, &KDNSessionStateNotif::ScriptActionEnd};

}  // namespace

KDNCmdHdr::KDNCmdHdr(const CATString& iHeaderId, const CATString& iClassName, void* iArgument)
    : CATCommandHeader(iHeaderId, "KDNUILib", iClassName, iArgument, CATFrmAvailable),
      m_bRedoUpdateKDNWindowButtonAvailability(KDNSchemaUtil::RedoUpdateKDNWindowButtonAvailability()),
      m_iCallbacksSet(0) {
  Init();
}

KDNCmdHdr::KDNCmdHdr(CATCommandHeader* iHeader)
    : CATCommandHeader(iHeader), m_bRedoUpdateKDNWindowButtonAvailability(TRUE), m_iCallbacksSet(0) {
  Init();
}

KDNCmdHdr::~KDNCmdHdr() {
  if (m_iCallbacksSet != 1) return;
  if (KDNEventPublisherObject* pPublisher = GetEventPublisherObject()) RemoveSubscriberCallbacks(pPublisher);
  if (CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout()) RemoveSubscriberCallbacks(pLayout);
}

const CATString& KDNCmdHdr::GetResourceFile(int iLevel) {
  static const CATString* s_pResourceFile = new CATString("KDNCmdHdr");
  if (iLevel <= 0) return *s_pResourceFile;
  return CATCommandHeader::GetResourceFile(iLevel - 1);
}

void KDNCmdHdr::Init() {
  KDN_DEBUG_SCOPE("KDNCmdHdr::Init");
  if (DoNotExecute("KDNCmdHdr::Init")) return;
  const ProgressLines Progress("KDNCmdHdr::Init");
  Progress.Line(" -> before setting callbacks");
  if (m_iCallbacksSet != 1) {
    // Without a publisher (the workbench has not made it yet) the header
    // follows no session event.
    if (KDNEventPublisherObject* pPublisher = GetEventPublisherObject())
      for (const auto& Event : SessionEvents)
        AddCallback(this, pPublisher, Event(), (CATSubscriberMethod)&KDNCmdHdr::Refresh, nullptr);
    if (CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout())
      AddCallback(this, pLayout, CATFrmWindow::WINDOW_ACTIVATED(), (CATSubscriberMethod)&KDNCmdHdr::WindowChangedCallBack,
                  nullptr);
    m_iCallbacksSet = 1;
  }
  Progress.Line(" -> before 'SetAvailability'");
  SetAvailability();
}

void KDNCmdHdr::SetAvailability() {
  KDN_DEBUG_SCOPE("KDNCmdHdr::SetAvailability");
  if (DoNotExecute("KDNCmdHdr::SetAvailability")) return;
  const ProgressLines Progress("KDNCmdHdr::SetAvailability");
  Progress.Line(" -> before default implementation");
  const bool bAvailable = KDNGlobVarsUtil::GetLoginOk() &&
                          !KDNUserInterfaceUtil::AsyncPdmRequestIsRunning("KDNCmdHdr::SetAvailability", FALSE) &&
                          !KDNUserInterfaceUtil::GetScriptIsRunning();
  if (bAvailable) {
    Progress.Line(" -> before 'BecomeAvailable'");
    BecomeAvailable();
    Progress.Line(" -> after 'BecomeAvailable'");
  } else {
    Progress.Line(" -> before 'BecomeUnavailable'");
    BecomeUnavailable();
    Progress.Line(" -> after 'BecomeUnavailable'");
  }
  Progress.Line(" -> after default implementation");
}

void KDNCmdHdr::UpdateAvailability() { SetAvailability(); }

void KDNCmdHdr::Refresh(CATCallbackEvent iEvent, void*, CATNotification*, CATSubscriberData, CATCallback) {
  m_usLastEventName = iEvent ? iEvent : "";
  SetAvailability();
}

void KDNCmdHdr::WindowChangedCallBack(CATCallbackEvent, void*, CATNotification*, CATSubscriberData, CATCallback) {
  SetAvailability();
}
