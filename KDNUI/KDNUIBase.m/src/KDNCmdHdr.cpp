// The command header base: the load name, the subscriptions to the session
// events and to window activation, and the default availability rule.

#include "KDNCmdHdr.h"

#include <iostream>
#include <unordered_map>
#include <vector>

#include "CATAfrWorkbenchSetup.h"
#include "CATCSO.h"
#include "CATFrmEditor.h"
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
  // The name is kept as a pointer, not copied, so it has to outlive the object; the literals
  // passed here do.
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

// Functions rather than names: Init asks for each event name when it subscribes, not while static
// data is being set up.
const char* (*const SessionEvents[])() = {
    &KDNSessionStateNotif::LoginOK,           &KDNSessionStateNotif::LoginFailed,
    &KDNSessionStateNotif::LoginExpired,      &KDNSessionStateNotif::AsyncPdmRequestBegin,
    &KDNSessionStateNotif::AsyncPdmRequestEnd, &KDNSessionStateNotif::AsyncPdmRequestOneSecondPassed,
    &KDNSessionStateNotif::ScriptActionBegin, &KDNSessionStateNotif::ScriptActionEnd};

// The copies of one editor's headers and their one subscription to the
// activation of windows: when a window of that editor becomes the active
// one, each copy's window callback runs, in the order the copies were made.
class HdrEditorCopies : public CATEventSubscriber {
 public:
  // The first copy of an editor creates the group and its one subscription; later ones only take a
  // place in it. A copy must join once, which m_iCallbacksSet in Init ensures, or m_iHeld would
  // count it twice.
  static void Join(KDNCmdHdr* iCopy, CATFrmEditor* iEditor, CATFrmLayout* iLayout) {
    HdrEditorCopies*& pCopies = Registry()[iEditor];
    if (!pCopies) {
      pCopies = new HdrEditorCopies(iEditor);
      pCopies->AddCallback(iLayout, CATFrmWindow::WINDOW_ACTIVATED(),
                           (CATSubscriberMethod)&HdrEditorCopies::OnWindowActivated, nullptr);
    }
    pCopies->m_Slots[iCopy] = pCopies->m_Copies.size();
    pCopies->m_Copies.push_back(iCopy);
    pCopies->m_iHeld++;
  }

  // Frees the copy's place by writing null, which keeps the other places valid even while
  // OnWindowActivated is going through them. When the last held copy leaves, the group is taken
  // from the registry, unsubscribed and released.
  static void Leave(KDNCmdHdr* iCopy, CATFrmEditor* iEditor) {
    auto It = Registry().find(iEditor);
    if (It == Registry().end()) return;
    HdrEditorCopies* pCopies = It->second;
    // Found by its place: a teardown of many copies walks none of the others.
    auto Slot = pCopies->m_Slots.find(iCopy);
    if (Slot != pCopies->m_Slots.end()) {
      pCopies->m_Copies[Slot->second] = nullptr;
      pCopies->m_Slots.erase(Slot);
      pCopies->m_iHeld--;
    }
    if (pCopies->m_iHeld > 0) {
      pCopies->Tidy();
      return;
    }
    Registry().erase(It);
    // An activation under way may still hold the group after the release below; the null editor
    // makes a further callback return at once.
    pCopies->m_pEditor = nullptr;
    if (CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout()) pCopies->RemoveSubscriberCallbacks(pLayout);
    pCopies->Release();
  }

  void OnWindowActivated(CATCallbackEvent iEvent, void* iPublisher, CATNotification* iNotification,
                         CATSubscriberData iData, CATCallback iCallback) {
    CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
    CATFrmWindow* pWindow = pLayout ? pLayout->GetCurrentWindow() : nullptr;
    // The subscription is on the layout, so activations of other editors' windows arrive too and
    // are dropped here.
    if (!m_pEditor || !pWindow || pWindow->GetEditor() != m_pEditor) return;
    // Held while the copies run: the last copy may go meanwhile. A copy made
    // meanwhile waits for the next activation, one gone is not called.
    struct Calling {
      HdrEditorCopies* pCopies;
      explicit Calling(HdrEditorCopies* p) : pCopies(p) {
        pCopies->AddRef();
        pCopies->m_iCalling++;
      }
      ~Calling() {
        pCopies->m_iCalling--;
        pCopies->Tidy();
        pCopies->Release();
      }
    } Running(this);
    // An index and a fixed count, not iterators: a callback can create a header, and its push_back
    // may move the vector's storage.
    const size_t iCount = m_Copies.size();
    for (size_t i = 0; i < iCount; i++)
      if (KDNCmdHdr* pCopy = m_Copies[i]) pCopy->WindowChangedCallBack(iEvent, iPublisher, iNotification, iData, iCallback);
  }

 private:
  explicit HdrEditorCopies(CATFrmEditor* iEditor) : m_pEditor(iEditor) {}

  // Allocated once and not deleted, so headers destroyed during program exit still find it.
  static std::unordered_map<const CATFrmEditor*, HdrEditorCopies*>& Registry() {
    static auto* s_pRegistry = new std::unordered_map<const CATFrmEditor*, HdrEditorCopies*>();
    return *s_pRegistry;
  }

  // The places of copies gone, closed while no activation runs them.
  void Tidy() {
    // Packs the list once at least half of its places are empty, which spreads the cost over many
    // departures. With 10 places and 6 held, 10 < 12 leaves it alone; with 5 held, 10 < 10 fails
    // and it is packed. While an activation runs, nothing moves.
    if (m_iCalling > 0 || m_Copies.size() < 2 * m_iHeld) return;
    size_t iKept = 0;
    for (KDNCmdHdr* pCopy : m_Copies)
      if (pCopy) {
        // Packing works in place because the write index does not pass the read position: A, null,
        // B, null becomes A, B, and B's slot changes from 2 to 1.
        m_Slots[pCopy] = iKept;
        m_Copies[iKept++] = pCopy;
      }
    m_Copies.resize(iKept);
  }

  CATFrmEditor* m_pEditor;
  std::vector<KDNCmdHdr*> m_Copies;  // null: a copy gone
  std::unordered_map<const KDNCmdHdr*, size_t> m_Slots;  // each held copy's place in m_Copies
  size_t m_iHeld = 0;
  int m_iCalling = 0;
};

}  // namespace

KDNCmdHdr::KDNCmdHdr(const CATString& iHeaderId, const CATString& iClassName, void* iArgument)
    : CATCommandHeader(iHeaderId, "KDNUILib", iClassName, iArgument, CATFrmAvailable),
      m_bRedoUpdateKDNWindowButtonAvailability(KDNSchemaUtil::RedoUpdateKDNWindowButtonAvailability()),
      m_iCallbacksSet(0),
      m_pCopiesEditor(CATAfrEditorOfHeaderCopies()) {
  Init();
}

KDNCmdHdr::KDNCmdHdr(CATCommandHeader* iHeader)
    : CATCommandHeader(iHeader),
      m_bRedoUpdateKDNWindowButtonAvailability(TRUE),
      m_iCallbacksSet(0),
      m_pCopiesEditor(CATAfrEditorOfHeaderCopies()) {
  Init();
}

KDNCmdHdr::~KDNCmdHdr() {
  // Init did not subscribe, for example because its action is not to execute. Only callbacks added
  // by the two Follow methods can then be on the layout.
  if (m_iCallbacksSet != 1) {
    if (CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
        pLayout && (m_bFollowsSelection || m_bFollowsUIActiveObject))
      RemoveSubscriberCallbacks(pLayout);
    return;
  }
  // The group holds a bare pointer to this header, so the header must leave it before it is gone.
  if (m_pCopiesEditor) HdrEditorCopies::Leave(this, m_pCopiesEditor);
  if (KDNEventPublisherObject* pPublisher = GetEventPublisherObject()) RemoveSubscriberCallbacks(pPublisher);
  if (CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout()) RemoveSubscriberCallbacks(pLayout);
}

// Level 0 is this class's own resource file. Higher levels are passed on one lower, so level 1
// here is level 0 of CATCommandHeader.
const CATString& KDNCmdHdr::GetResourceFile(int iLevel) {
  static const CATString* s_pResourceFile = new CATString("KDNCmdHdr");
  if (iLevel <= 0) return *s_pResourceFile;
  return CATCommandHeader::GetResourceFile(iLevel - 1);
}

// Runs from both constructors: subscribes once, then sets the starting availability. A derived
// part is not built yet at that point, so SetAvailability applies this class's rule and not an
// override.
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
    if (CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout()) {
      // A header that belongs to an editor's copies shares the group's subscription; another one
      // subscribes on its own.
      if (m_pCopiesEditor)
        HdrEditorCopies::Join(this, m_pCopiesEditor, pLayout);
      else
        AddCallback(this, pLayout, CATFrmWindow::WINDOW_ACTIVATED(),
                    (CATSubscriberMethod)&KDNCmdHdr::WindowChangedCallBack, nullptr);
    }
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
  // All three must hold: logged in, no request running, no script running. The session events
  // subscribed in Init announce changes of these states, so the header follows them through
  // Refresh.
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

// For headers whose availability depends on the selection. The flag blocks a second subscription
// and tells the destructor to clean up; without a layout it stays false, so a later call can try
// again.
void KDNCmdHdr::FollowSelection() {
  if (m_bFollowsSelection) return;
  CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
  if (!pLayout) return;
  // Removed with the header's other callbacks on the layout.
  AddCallback(this, pLayout, CATCSO::CSO_CHANGED(), (CATSubscriberMethod)&KDNCmdHdr::SelectionChangedCallBack,
              nullptr);
  m_bFollowsSelection = true;
}

// Works like FollowSelection, but reuses the window callback, so a new active object also ends in
// SetAvailability.
void KDNCmdHdr::FollowUIActiveObject() {
  if (m_bFollowsUIActiveObject) return;
  CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
  if (!pLayout) return;
  // Removed with the header's other callbacks on the layout.
  AddCallback(this, pLayout, CATFrmEditor::UIACTIVEOBJECT_CHANGED(),
              (CATSubscriberMethod)&KDNCmdHdr::WindowChangedCallBack, nullptr);
  m_bFollowsUIActiveObject = true;
}

void KDNCmdHdr::SelectionChangedCallBack(CATCallbackEvent, void*, CATNotification*, CATSubscriberData, CATCallback) {
  SetAvailability();
}

// The event name is stored before SetAvailability runs, so it is already current while the
// availability is worked out. A null event becomes an empty name.
void KDNCmdHdr::Refresh(CATCallbackEvent iEvent, void*, CATNotification*, CATSubscriberData, CATCallback) {
  m_usLastEventName = iEvent ? iEvent : "";
  SetAvailability();
}

void KDNCmdHdr::WindowChangedCallBack(CATCallbackEvent, void*, CATNotification*, CATSubscriberData, CATCallback) {
  SetAvailability();
}
