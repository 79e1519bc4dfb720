// Commands: their tree, status changes, delayed destruction and
// notifications; the command selector that the event loop runs.

#include "CATCommand.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include "CATApplication.h"
#include "CATCommandSelector.h"
#include "CATNotification.h"

namespace {

// ---- the selector's state ----

struct CmdSelectorState {
  struct Request {
    CATCommand* command;
    bool exclusive;
  };
  std::deque<Request> activations;
  std::deque<CATCommand*> destructions;
  // How often each command stands in the two queues: a command that stands
  // in neither is forgotten without a walk over them.
  std::unordered_map<const CATCommand*, int> queuedActivations;
  std::unordered_map<const CATCommand*, int> queuedDestructions;
  // Commands whose end was requested while their activation was queued:
  // they are activated first and their end is queued once Activate returns.
  std::set<const CATCommand*> endAfterActivation;
  CATCommand* active = nullptr;
  // The commands started and not ended yet, with the name they are shown by.
  std::map<const CATCommand*, std::string> started;
  std::vector<CATCommandSelector::Event> record;
  int callbackDepth = 0;
  CATCommandSelector::Observer observer = nullptr;
  void* observerData = nullptr;
};

CmdSelectorState& CmdSelector() {
  static CmdSelectorState* s_state = new CmdSelectorState();  // kept until exit
  return *s_state;
}

std::string CmdShownName(const CATCommand* iCommand) {
  const char* pcName = iCommand->GetName().CastToCharPtr();
  if (pcName && *pcName) return pcName;
  return iCommand->IsA();
}

// A started command stops being active and is recorded as ended (once).
void CmdEndStarted(const CATCommand* iCommand) {
  CmdSelectorState& state = CmdSelector();
  if (state.active == iCommand) state.active = nullptr;
  auto it = state.started.find(iCommand);
  if (it == state.started.end()) return;
  state.record.push_back({CATCommandSelector::Event::Ended, it->second});
  state.started.erase(it);
}

// Keeps the loop's callback depth while a callback runs, also when it throws.
struct CmdCallbackScope {
  CmdCallbackScope() { CATCommandSelector::EnterCallback(); }
  ~CmdCallbackScope() { CATCommandSelector::LeaveCallback(); }
  CmdCallbackScope(const CmdCallbackScope&) = delete;
  CmdCallbackScope& operator=(const CmdCallbackScope&) = delete;
};

// ---- notification callbacks ----

struct CmdAnalyseCallback {
  CATCommand* subscriber;
  CATCommand* publisher;  // null: any sender
  CATNotification* notification;
  std::string notificationClass;  // used when notification is null
  CATCommandMethod method;
  CATCommandClientData data;
};

// A count kept per command in a queue's side table.
void CmdCount(std::unordered_map<const CATCommand*, int>& ioCounts, const CATCommand* iCommand, int iStep) {
  auto it = ioCounts.try_emplace(iCommand, 0).first;
  if ((it->second += iStep) <= 0) ioCounts.erase(it);
}

bool CmdCounted(const std::unordered_map<const CATCommand*, int>& iCounts, const CATCommand* iCommand) {
  return iCounts.count(iCommand) > 0;
}

// The callbacks by number, in the order they were set, and the numbers of
// each command that set them or that they listen to: a command's own are
// found (and dropped at its end) without a walk over every command's.
struct CmdAnalyseTable {
  std::map<CATCallback, CmdAnalyseCallback> byNumber;
  std::unordered_map<const CATCommand*, std::set<CATCallback>> bySubscriber;
  std::unordered_map<const CATCommand*, std::set<CATCallback>> byPublisher;

  void Add(CATCallback iNumber, const CmdAnalyseCallback& iCallback) {
    byNumber[iNumber] = iCallback;
    bySubscriber[iCallback.subscriber].insert(iNumber);
    if (iCallback.publisher) byPublisher[iCallback.publisher].insert(iNumber);
  }
  static void Unlink(std::unordered_map<const CATCommand*, std::set<CATCallback>>& ioIndex, const CATCommand* iCommand,
                     CATCallback iNumber) {
    auto it = ioIndex.find(iCommand);
    if (it == ioIndex.end()) return;
    it->second.erase(iNumber);
    if (it->second.empty()) ioIndex.erase(it);
  }
  void Erase(std::map<CATCallback, CmdAnalyseCallback>::iterator iIt) {
    Unlink(bySubscriber, iIt->second.subscriber, iIt->first);
    if (iIt->second.publisher) Unlink(byPublisher, iIt->second.publisher, iIt->first);
    byNumber.erase(iIt);
  }
  // Every callback the command set or listens to.
  void Forget(const CATCommand* iCommand) {
    for (auto* index : {&bySubscriber, &byPublisher}) {
      auto it = index->find(iCommand);
      if (it == index->end()) continue;
      const std::set<CATCallback> numbers = std::move(it->second);
      index->erase(it);
      for (CATCallback number : numbers) {
        auto entry = byNumber.find(number);
        if (entry != byNumber.end()) Erase(entry);
      }
    }
  }
  const std::set<CATCallback>* Of(const CATCommand* iSubscriber) const {
    auto it = bySubscriber.find(iSubscriber);
    return it == bySubscriber.end() ? nullptr : &it->second;
  }
};

CmdAnalyseTable& CmdAnalyseCallbacks() {
  static CmdAnalyseTable* s_callbacks = new CmdAnalyseTable();  // kept until exit
  return *s_callbacks;
}

CATCallback& CmdLastAnalyseCallback() {
  static CATCallback s_last = 0;
  return s_last;
}

}  // namespace

// ---------------------------------------------------------------------------
// The selector
// ---------------------------------------------------------------------------

CATCommand* CATCommandSelector::GetActiveCommand() { return CmdSelector().active; }

int CATCommandSelector::GetPendingActivationCount() { return static_cast<int>(CmdSelector().activations.size()); }

int CATCommandSelector::GetPendingDestructionCount() {
  return static_cast<int>(CmdSelector().destructions.size() + CmdSelector().endAfterActivation.size());
}

bool CATCommandSelector::IsIdle() { return CmdSelector().activations.empty() && CmdSelector().destructions.empty(); }

std::vector<CATCommandSelector::Event> CATCommandSelector::TakeRecord() {
  std::vector<Event> record;
  record.swap(CmdSelector().record);
  return record;
}

void CATCommandSelector::SetObserver(Observer iObserver, void* iData) {
  CmdSelector().observer = iObserver;
  CmdSelector().observerData = iObserver ? iData : nullptr;
}

void CATCommandSelector::EnterCallback() { ++CmdSelector().callbackDepth; }

void CATCommandSelector::LeaveCallback() { --CmdSelector().callbackDepth; }

void CATCommandSelector::RequestActivation(CATCommand* iCommand, bool iExclusive) {
  CmdSelectorState& state = CmdSelector();
  if (!iCommand || iCommand->IsDestructionRequested() || state.active == iCommand) return;
  if (CmdCounted(state.queuedActivations, iCommand)) return;
  state.activations.push_back({iCommand, iExclusive});
  CmdCount(state.queuedActivations, iCommand, 1);
}

void CATCommandSelector::RequestDestruction(CATCommand* iCommand) {
  if (!iCommand) return;
  CmdSelectorState& state = CmdSelector();
  // A command made to be activated and ended at once (its maker hands it
  // over to the loop) runs first; its end follows its activation.
  if (CmdCounted(state.queuedActivations, iCommand)) {
    state.endAfterActivation.insert(iCommand);
    return;
  }
  state.destructions.push_back(iCommand);
  CmdCount(CmdSelector().queuedDestructions, iCommand, 1);
  // It stops being active as soon as it asks for its end.
  CmdEndStarted(iCommand);
}

void CATCommandSelector::Forget(CATCommand* iCommand) {
  CmdSelectorState& state = CmdSelector();
  if (CmdCounted(state.queuedActivations, iCommand)) {
    state.activations.erase(
        std::remove_if(state.activations.begin(), state.activations.end(),
                       [iCommand](const CmdSelectorState::Request& r) { return r.command == iCommand; }),
        state.activations.end());
    state.queuedActivations.erase(iCommand);
  }
  if (CmdCounted(state.queuedDestructions, iCommand)) {
    state.destructions.erase(std::remove(state.destructions.begin(), state.destructions.end(), iCommand),
                             state.destructions.end());
    state.queuedDestructions.erase(iCommand);
  }
  state.endAfterActivation.erase(iCommand);
  CmdEndStarted(iCommand);
}

int CATCommandSelector::DestroyPending() {
  CmdSelectorState& state = CmdSelector();
  if (state.callbackDepth > 0) return 0;
  int destroyed = 0;
  // One at a time: an end may queue further ends, or destroy queued commands.
  while (!state.destructions.empty()) {
    CATCommand* pCommand = state.destructions.front();
    state.destructions.pop_front();
    CmdCount(state.queuedDestructions, pCommand, -1);
    CmdCallbackScope scope;
    pCommand->EndNow();
    ++destroyed;
  }
  return destroyed;
}

bool CATCommandSelector::ActivateNext() {
  CmdSelectorState& state = CmdSelector();
  while (!state.activations.empty()) {
    const CmdSelectorState::Request request = state.activations.front();
    state.activations.pop_front();
    CmdCount(state.queuedActivations, request.command, -1);
    CATCommand* pCommand = request.command;
    const bool bEndAfterActivation = state.endAfterActivation.erase(pCommand) > 0;
    if (pCommand->IsDestructionRequested() && !bEndAfterActivation) continue;
    CmdCallbackScope scope;
    // Held while it is activated: what it calls may give back its creation
    // reference.
    CATBaseUnknown_var hold(pCommand);
    if (request.exclusive) {
      CATCommand* pActive = state.active;
      if (pActive && pActive != pCommand) {
        state.active = nullptr;
        state.record.push_back({Event::Cancelled, CmdShownName(pActive)});
        if (state.observer) state.observer(Event::Cancelled, pActive, state.observerData);
        pActive->Cancel(nullptr, nullptr);
        // Cancelling may have ended (or destroyed) the new command too.
        if (pCommand->_ended || (pCommand->IsDestructionRequested() && !bEndAfterActivation)) return true;
      }
      state.active = pCommand;
    }
    const std::string name = CmdShownName(pCommand);
    state.started[pCommand] = name;
    state.record.push_back({Event::Started, name});
    if (state.observer) state.observer(Event::Started, pCommand, state.observerData);
    pCommand->Activate(nullptr, nullptr);
    if (bEndAfterActivation && !pCommand->_ended) RequestDestruction(pCommand);
    return true;
  }
  return false;
}

// ---------------------------------------------------------------------------
// Commands
// ---------------------------------------------------------------------------

CATImplementClass(CATCommand, Implementation, CATEventSubscriber, CATNull);

CATCommand::CATCommand() = default;

CATCommand::CATCommand(CATCommand* iFather, const CATString& iName) : _father(iFather), _name(iName) {}

CATCommand::~CATCommand() {
  CATCommandSelector::Forget(this);
  CATApplication::ForgetClient(this);
  CmdAnalyseCallbacks().Forget(this);
}

void CATCommand::RequestStatusChange(CATCommandMsg iMessage, CATCommand*, CATNotification*) {
  if (iMessage == CATCommandMsgRequestExclusiveMode || iMessage == CATCommandMsgRequestSharedMode) {
    _requestedStatusChange = static_cast<int>(iMessage);
    CATCommandSelector::RequestActivation(this, iMessage == CATCommandMsgRequestExclusiveMode);
  }
}

CATStatusChangeRC CATCommand::Activate(CATCommand*, CATNotification*) { return CATStatusChangeRCCompleted; }

CATStatusChangeRC CATCommand::Desactivate(CATCommand*, CATNotification*) { return CATStatusChangeRCCompleted; }

CATStatusChangeRC CATCommand::Cancel(CATCommand*, CATNotification*) { return CATStatusChangeRCCompleted; }

void CATCommand::RequestDelayedDestruction() {
  if (_destructionRequested) return;
  _destructionRequested = TRUE;
  CATCommandSelector::RequestDestruction(this);
}

void CATCommand::OnEnd() {}

void CATCommand::EndNow() {
  if (_ended) return;
  _ended = TRUE;
  _destructionRequested = TRUE;
  CATCommandSelector::Forget(this);
  OnEnd();
  Release();
}

// ---- notifications ----

bool CATCommand::RunAnalyseCallbacks(CATCommand* iSender, CATNotification* iNotification) {
  // Chosen first: a callback may set or remove others, or end this command.
  std::vector<CATCallback> matching;
  CmdAnalyseTable& table = CmdAnalyseCallbacks();
  if (const std::set<CATCallback>* pOwn = table.Of(this)) {
    for (CATCallback number : *pOwn) {
      const CmdAnalyseCallback& c = table.byNumber.at(number);
      if (c.publisher && c.publisher != iSender) continue;
      const bool match = c.notification ? c.notification == iNotification
                                        : iNotification->IsAKindOf(c.notificationClass.c_str()) != 0;
      if (match) matching.push_back(number);
    }
  }
  for (CATCallback number : matching) {
    std::map<CATCallback, CmdAnalyseCallback>& callbacks = CmdAnalyseCallbacks().byNumber;
    auto it = callbacks.find(number);
    if (it == callbacks.end()) continue;
    const CmdAnalyseCallback c = it->second;
    (c.subscriber->*c.method)(iSender, iNotification, c.data);
  }
  return !matching.empty();
}

void CATCommand::Deliver(CATCommand* iSender, CATCommand* iReceiver, CATNotification* iNotification) {
  for (CATCommand* pCommand = iReceiver; pCommand;) {
    if (pCommand->RunAnalyseCallbacks(iSender, iNotification)) return;
    // Its own handler may end it: the notification then goes on to the
    // father it had, and nothing else of it is read once it is gone.
    CATCommand* pFather = pCommand->GetFather();
    CATNotifPropagationMode Mode = CATNotifDontTransmitToFather;
    {
      CATBaseUnknown_var hold(pCommand);
      Mode = pCommand->AnalyseNotification(iSender, iNotification);
      if (!pCommand->_ended) pFather = pCommand->GetFather();
    }
    if (Mode == CATNotifDontTransmitToFather) return;
    pCommand = pFather;
  }
}

void CATCommand::SendNotification(CATCommand* iReceiver, CATNotification* iNotification) {
  if (iReceiver == nullptr || iNotification == nullptr) return;
  Deliver(this, iReceiver, iNotification);
}

void CATCommand::EmitNotification(CATNotification* iNotification) {
  if (iNotification == nullptr) return;
  if (RunAnalyseCallbacks(this, iNotification)) return;
  Deliver(this, GetFather(), iNotification);
}

CATNotifPropagationMode CATCommand::AnalyseNotification(CATCommand*, CATNotification*) {
  return CATNotifTransmitToFather;
}

CATCallback CATCommand::AddAnalyseNotificationCB(CATCommand* iPublisher, CATNotification* iNotification,
                                                 CATCommandMethod iMethod, CATCommandClientData iData) {
  if (!iNotification || !iMethod) return 0;
  const CATCallback number = ++CmdLastAnalyseCallback();
  CmdAnalyseCallbacks().Add(number, CmdAnalyseCallback{this, iPublisher, iNotification, std::string(), iMethod, iData});
  return number;
}

CATCallback CATCommand::AddAnalyseNotificationCB(CATCommand* iPublisher, const char* iNotificationClass,
                                                 CATCommandMethod iMethod, CATCommandClientData iData) {
  if (!iNotificationClass || !*iNotificationClass || !iMethod) return 0;
  const CATCallback number = ++CmdLastAnalyseCallback();
  CmdAnalyseCallbacks().Add(number, CmdAnalyseCallback{this, iPublisher, nullptr, iNotificationClass, iMethod, iData});
  return number;
}

void CATCommand::RemoveAnalyseNotificationCB(CATCallback iCallback) {
  CmdAnalyseTable& table = CmdAnalyseCallbacks();
  auto it = table.byNumber.find(iCallback);
  if (it != table.byNumber.end() && it->second.subscriber == this) table.Erase(it);
}

int CATCommand::GetAnalyseNotificationCBCount() const {
  const std::set<CATCallback>* pOwn = CmdAnalyseCallbacks().Of(this);
  return pOwn ? static_cast<int>(pOwn->size()) : 0;
}
