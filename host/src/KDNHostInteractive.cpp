// The interactive session the host plays: frame, loop, publisher, the
// interactive actions and what the user sees after each of them.

#include "KDNHostInteractive.h"

#include <chrono>
#include <deque>
#include <ostream>

#include "CATApplication.h"
#include "CATApplicationFrame.h"
#include "CATCallbackManager.h"
#include "CATCommand.h"
#include "CATCommandCreation.h"
#include "CATCommandHeader.h"
#include "CATCommandSelector.h"
#include "CATDlgDialog.h"
#include "CATDlgDialogDriver.h"
#include "CATDlgEditor.h"
#include "CATDlgWidgetDriver.h"
#include "CATDlgNotifyDriver.h"
#include "CATError.h"
#include "CATEventSubscriber.h"
#include "CATMsgCatalog.h"
#include "KDNCmd.h"
#include "KDNCommandCompletedNotif.h"
#include "KDNEventPublisherObject.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHostApi.h"
#include "KDNHostAsync.h"
#include "KDNHostBomMapping.h"
#include "KDNHostDesign.h"
#include "KDNHostDialogView.h"
#include "KDNHostDialogs.h"
#include "KDNHostDumps.h"
#include "KDNHostEdit.h"
#include "KDNHostLoad.h"
#include "KDNHostLocal.h"
#include "KDNHostOutput.h"
#include "KDNHostPdmWindows.h"
#include "KDNHostProcessDoc.h"
#include "KDNHostProducts.h"
#include "KDNHostProgress.h"
#include "KDNHostScript.h"
#include "KDNHostServe.h"
#include "KDNHostWorkbench.h"
#include "KDNIAsyncPdmRequest.h"
#include "KDNIGlobal.h"
#include "KDNInfoListDialog.h"
#include "KDNSessionStateNotif.h"

namespace {

// How long the loop sleeps at most between two looks at a running request.
const long long kWaitSliceMilliseconds = 100;
const int kDefaultWaitSeconds = 60;

// The session event publisher of the process, as the general add-in made it
// (it keeps it for the process).
CATCommand*& Publisher() {
  static CATCommand* s_pPublisher = nullptr;
  return s_pPublisher;
}

// The arguments of the commands the script made: a command keeps the
// pointer it was given, so they stay for the process.
std::deque<int>& CommandArguments() {
  static std::deque<int>* s_pArguments = new std::deque<int>();
  return *s_pArguments;
}

const char* const* SessionEvents() {
  static const char* const s_Events[] = {KDNSessionStateNotif::LoginOK(),
                                         KDNSessionStateNotif::LoginFailed(),
                                         KDNSessionStateNotif::LoginExpired(),
                                         KDNSessionStateNotif::AsyncPdmRequestBegin(),
                                         KDNSessionStateNotif::AsyncPdmRequestEnd(),
                                         KDNSessionStateNotif::AsyncPdmRequestOneSecondPassed(),
                                         KDNSessionStateNotif::ScriptActionBegin(),
                                         KDNSessionStateNotif::ScriptActionEnd(),
                                         nullptr};
  return s_Events;
}

KDNHostOutcome Done(const std::string& iSummary) { return KDNHostOutcome{true, iSummary}; }
KDNHostOutcome Refused(const std::string& iMessage) { return KDNHostOutcome{false, iMessage}; }

std::string Plain(const CATUnicodeString& usText) { return usText.ConvertToStdString(); }

const char* AnswerName(int iAnswer) {
  switch (iAnswer) {
    case CATDlgNotifyDriver::OK:
      return "OK";
    case CATDlgNotifyDriver::Cancel:
      return "Cancel";
    case CATDlgNotifyDriver::Yes:
      return "Yes";
    case CATDlgNotifyDriver::No:
      return "No";
    default:
      return "closed without a button";
  }
}

int AnswerNamed(const std::string& iName) {
  if (iName == "Yes") return CATDlgNotifyDriver::Yes;
  if (iName == "No") return CATDlgNotifyDriver::No;
  if (iName == "Cancel") return CATDlgNotifyDriver::Cancel;
  return CATDlgNotifyDriver::OK;
}

// The kind of a box as its icon shows it.
const char* BoxKind(CATDlgStyle iStyle) {
  if (iStyle & CATDlgNfyError) return "error";
  if (iStyle & CATDlgNfyWarning) return "warning";
  if (iStyle & CATDlgNfyInformation) return "information";
  if (iStyle & CATDlgNfyQuestion) return "question";
  return "message";
}

const char* DialogWord(CATDlgDialogDriver::Event::Kind iKind) {
  switch (iKind) {
    case CATDlgDialogDriver::Event::Made:
      return "built";
    case CATDlgDialogDriver::Event::Shown:
      return "shown";
    case CATDlgDialogDriver::Event::Hidden:
      return "hidden";
    default:
      return "destroyed";
  }
}

const char* CommandWord(CATCommandSelector::Event::Kind iKind) {
  switch (iKind) {
    case CATCommandSelector::Event::Started:
      return "started";
    case CATCommandSelector::Event::Cancelled:
      return "cancelled";
    default:
      return "ended";
  }
}

// Whether the application frame carries the session object, which holds the
// information list and the session's PDM graph outside batch mode.
bool HasSessionObject(KDNIGlobal_var* pspGlobal) {
  const HRESULT hr = KDNGlobVarsUtil::GetGlobalInterface(pspGlobal);
  CATError::CATCleanLastError();
  return SUCCEEDED(hr) && !!*pspGlobal;
}

}  // namespace

// The host's subscriber on the completion notification of a command it made.
class KDNHostCommandWatch : public CATEventSubscriber {
 public:
  void OnCompleted(CATCallbackEvent, void*, CATNotification*, CATSubscriberData, CATCallback) { m_bCompleted = true; }
  bool m_bCompleted = false;
  // Cancelled by the selector for a new exclusive command: not judged.
  bool m_bCancelled = false;
};

namespace {

// The selector's observer: the session that follows the commands started.
void HostObserveCommand(CATCommandSelector::Event::Kind iKind, CATCommand* iCommand, void* iSession) {
  static_cast<KDNHostInteractive*>(iSession)->Observed(iKind, iCommand);
}

}  // namespace

// The host's subscriber on the session event publisher.
class KDNHostEventListener : public CATEventSubscriber {
 public:
  explicit KDNHostEventListener(KDNHostInteractive* iSession) : m_pSession(iSession) {}
  void OnEvent(CATCallbackEvent iEvent, void*, CATNotification*, CATSubscriberData, CATCallback) {
    if (m_pSession) m_pSession->Received(iEvent);
  }

 private:
  KDNHostInteractive* m_pSession;
};

KDNHostInteractive::~KDNHostInteractive() {
  if (m_bStarted) CATCommandSelector::SetObserver(nullptr, nullptr);
  for (auto& Watched : m_Watched) {
    Watched.second->RemoveSubscriberCallbacks(Watched.first);
    Watched.first->Release();
    Watched.second->Release();
  }
  if (m_pListener) {
    if (Publisher()) m_pListener->RemoveSubscriberCallbacks(Publisher());
    m_pListener->Release();
  }
}

void KDNHostInteractive::CreateFrame() {
  CATApplicationFrame::CreateFrame();
  CATApplication::MainApplication();
}

void KDNHostInteractive::Start(std::ostream& out) {
  CATCommandSelector::TakeRecord();
  CATDlgDialogDriver::TakeEvents();
  CATCommandHeader::TakeStateChanges();
  CATDlgNotifyDriver::Reset();
  KDNHostDialogs::Start();
  m_bStarted = true;
  KDNHostRegisterAsyncCommands();
  KDNIGlobal_var spGlobal;
  if (!HasSessionObject(&spGlobal))
    out << "  no session object on the application frame: the information list and the session's PDM graph "
           "are not there; the actions that need them fail\n";
  // The workbench set-up: its general add-in makes the publisher.
  KDNHostWorkbench::Start(out);
  if (!Publisher()) Publisher() = GetEventPublisherObject();
  if (!Publisher()) {
    out << "  no session event publisher: no general add-in made one; the session runs without session events\n";
    return;
  }
  m_pListener = new KDNHostEventListener(this);
  for (const char* const* ppcEvent = SessionEvents(); *ppcEvent; ppcEvent++)
    m_pListener->AddCallback(Publisher(), *ppcEvent, (CATSubscriberMethod)&KDNHostEventListener::OnEvent, nullptr);
  Settle(out);
  CATCommandSelector::SetObserver(&HostObserveCommand, this);
}

void KDNHostInteractive::End(std::ostream& out) {
  if (!m_bStarted) return;
  CATCommandSelector::SetObserver(nullptr, nullptr);
  m_bInAction = false;
  if (m_pListener) {
    if (Publisher()) m_pListener->RemoveSubscriberCallbacks(Publisher());
    m_pListener->Release();
    m_pListener = nullptr;
  }
  // The session closes: the active command is cancelled before the
  // application window goes with the dialogs still open.
  if (CATCommand* pActive = CATCommandSelector::GetActiveCommand()) pActive->Cancel(nullptr, nullptr);
  Settle(out);
  KDNHostWorkbench::End();
  CATApplicationFrame::DeleteFrame();
  Settle(out);
  KDNHostDialogs::End();
  CATDlgNotifyDriver::Reset();
  m_bStarted = false;
}

void KDNHostInteractive::Received(const char* iEvent) { m_Events.push_back(iEvent ? iEvent : "?"); }

void KDNHostInteractive::BeginAction(const KDNHostScriptLine& iLine) {
  m_iAnswersBefore = CATDlgNotifyDriver::QueuedAnswers();
  m_bInAction = true;
  m_ErrorBox.clear();
  m_bMetTheExpiry = false;
  m_Verdicts.Before();
  // What only reads or waits for the user's next step says no PDM outcome.
  // The service actions and the external API's calls say their PDM results
  // themselves.
  m_bSaysOutcome = KDNHostScript::IsInteractiveLine(iLine) && iLine.verb != "dump" && iLine.verb != "expect" &&
                   iLine.verb != "answer" && iLine.verb != "api" &&
                   !(iLine.verb == "local" && !iLine.arguments.empty() && iLine.arguments[0] == "state");
  if (m_bSaysOutcome)
    m_PdmOutcome.Before();
  else
    m_PdmOutcome.Forget();
}

void KDNHostInteractive::Observed(CATCommandSelector::Event::Kind iKind, CATCommand* iCommand) {
  if (!m_bInAction || !iCommand) return;
  if (iKind == CATCommandSelector::Event::Started) {
    Watch(iCommand);
    return;
  }
  for (auto& Watched : m_Watched)
    if (Watched.first == iCommand) Watched.second->m_bCancelled = true;
}

void KDNHostInteractive::Settle(std::ostream& out) {
  CATApplication::MainApplication()->RunUntilIdle();
  const bool bVerbose = KDNHostOutput::IsVerbose();
  KDNHostDialogs::PrintRecord(out);
  for (const CATCommandSelector::Event& Event : CATCommandSelector::TakeRecord())
    if (bVerbose) out << "  command " << CommandWord(Event.kind) << ": " << Event.command << "\n";
  for (const CATDlgDialogDriver::Event& Event : CATDlgDialogDriver::TakeEvents()) {
    if (bVerbose)
      out << "  dialog " << DialogWord(Event.kind) << ": " << Event.name.GetStdString() << "\n";
    else
      SeenDialog(Event.kind, Event.name.GetStdString(), out);
  }
  // A box takes a queued answer while there is one: the first boxes took
  // the answers queued before, the others their safe default.
  for (const CATDlgNotifyDriver::Box& Box : CATDlgNotifyDriver::TakeShownBoxes()) {
    out << "  box " << BoxKind(Box.style) << " \"" << Plain(Box.title) << "\": " << Plain(Box.text)
        << " -> " << AnswerName(Box.answer);
    // The question the session asks when a request met an expired PDM
    // session (its title is the prompt catalogue's "SessionTimedOut").
    if (m_bInAction && Box.title == CATMsgCatalog::BuildMessage("KDNUserPrompts", "SessionTimedOut"))
      m_bMetTheExpiry = true;
    if (m_bInAction && m_ErrorBox.empty() && (Box.style & CATDlgNfyError)) {
      // On the one line of the summary.
      m_ErrorBox = "\"" + Plain(Box.title) + "\": " + Plain(Box.text);
      for (char& c : m_ErrorBox)
        if (c == '\n' || c == '\r') c = ' ';
    }
    if (m_iAnswersBefore > 0)
      m_iAnswersBefore--;
    else
      out << " (no answer queued: the safe default)";
    out << "\n";
  }
  m_iAnswersBefore = CATDlgNotifyDriver::QueuedAnswers();
  for (const CATCommandHeader::StateChange& Change : CATCommandHeader::TakeStateChanges()) {
    if (KDNHostWorkbench::IsWorkbenchHeader(Change.id)) continue;
    const char* pcState = Change.available ? "available" : "unavailable";
    if (bVerbose) {
      out << "  header " << Change.id << ": " << pcState << "\n";
      continue;
    }
    // The user sees the toolbar's button of that title greyed or not; one
    // without a title goes by its identifier, as the summaries name it.
    CATCommandHeader* pHeader = nullptr;
    const std::string Title = SUCCEEDED(CATAfrGetCommandHeader(Change.id.c_str(), pHeader)) && pHeader
                                  ? KDNHostWorkbench::HeaderTitle(pHeader)
                                  : std::string();
    CATError::CATCleanLastError();
    out << "  " << (Title.empty() ? Change.id : "\"" + Title + "\"") << ": " << pcState << "\n";
  }
  for (; m_iEventsPrinted < m_Events.size(); m_iEventsPrinted++)
    if (bVerbose) out << "  event: " << m_Events[m_iEventsPrinted] << "\n";
  out.flush();
}

void KDNHostInteractive::SeenDialog(int iKind, const std::string& iName, std::ostream& out) {
  // The events name the window; the newest window of that name not ending
  // is the one the user sees, as it is now that the loop is idle.
  const CATDlgDialog* pLive = CATDlgWidgetDriver::FindLiveDialog(iName.c_str());
  CATError::CATCleanLastError();
  const bool bSeen = pLive && pLive->GetVisibility() == CATDlgShow;
  const auto Shown = m_ShownDialogs.find(iName);
  if (iKind == CATDlgDialogDriver::Event::Shown) {
    // A dialog gone before the loop was idle was not seen; a successor of
    // the name of one that stays open takes its place (the summary says so).
    if (!bSeen) return;
    const std::string Seen = KDNHostDialogView::SeenOf(pLive, iName);
    const bool bNew = Shown == m_ShownDialogs.end();
    m_ShownDialogs[iName] = Seen;
    if (bNew) out << "  dialog " << Seen << " opened\n";
    return;
  }
  if (iKind != CATDlgDialogDriver::Event::Hidden && iKind != CATDlgDialogDriver::Event::Ended) return;
  // The end of an older window of that name closes nothing the user sees
  // while a newer one stays open.
  if (Shown == m_ShownDialogs.end() || bSeen) return;
  out << "  dialog " << Shown->second << " closed\n";
  m_ShownDialogs.erase(Shown);
}

KDNHostOutcome KDNHostInteractive::Run(const KDNHostScriptLine& iLine, std::ostream& out) {
  CATError::CATCleanLastError();
  if (KDNHostProducts::IsProductLine(iLine.verb, iLine.arguments)) return KDNHostProducts::Run(iLine, out);
  if (KDNHostPdmWindows::IsPdmWindowLine(iLine.verb, iLine.arguments)) return KDNHostPdmWindows::Run(iLine, out);
  if (KDNHostDialogs::IsDialogLine(iLine.verb, iLine.arguments)) return KDNHostDialogs::Run(iLine, out);
  if (KDNHostLoad::IsLoadLine(iLine.verb, iLine.arguments)) return KDNHostLoad::Run(iLine, out);
  if (KDNHostBomMapping::IsBomMappingLine(iLine.verb, iLine.arguments)) return KDNHostBomMapping::Run(iLine, out);
  if (KDNHostDumps::IsDumpLine(iLine.verb, iLine.arguments)) return KDNHostDumps::Run(iLine, out);
  if (KDNHostDesign::IsDesignLine(iLine.verb, iLine.arguments)) return KDNHostDesign::Run(iLine, out);
  if (KDNHostEdit::IsEditLine(iLine.verb)) return KDNHostEdit::Run(iLine, out);
  if (KDNHostProcessDoc::IsProcessLine(iLine.verb)) return KDNHostProcessDoc::Run(iLine);
  if (KDNHostProgress::IsProgressLine(iLine.verb)) return KDNHostProgress::Run(iLine, out);
  if (iLine.verb == "tools") return KDNHostEdit::ToolsOptions(iLine.arguments[1]);
  if (iLine.verb == "command") return Command(iLine);
  if (iLine.verb == "header") return Header(iLine);
  if (iLine.verb == "answer") return Answer(iLine);
  if (iLine.verb == "serve") return KDNHostServe::Run(iLine, out, [this](std::ostream& o) { Settle(o); });
  if (iLine.verb == "wait" && iLine.arguments[0] == "command") return WaitCommand(iLine, out);
  if (iLine.verb == "wait" && iLine.arguments[0] == "idle") return WaitIdle(iLine, out);
  if (iLine.verb == "wait") {
    if (iLine.arguments[0] == "file") return WaitFile(iLine, out);
    return iLine.arguments[0] == "async" ? WaitAsync(iLine, out) : WaitSeconds(iLine, out);
  }
  if (iLine.verb == "cancel") return CancelAsync();
  if (iLine.verb == "expect") return Expect(iLine);
  if (iLine.verb == "dump" && iLine.arguments[0] == "headers") return KDNHostWorkbench::DumpHeaders(out);
  if (iLine.verb == "dump" && iLine.arguments[0] == "toolbars") return KDNHostWorkbench::DumpToolbars(out);
  if (iLine.verb == "dump") return iLine.arguments[0] == "events" ? DumpEvents(out) : DumpInfoList(out);
  if (iLine.verb == "api" && iLine.arguments[0] == "SynchronizeStructure")
    return KDNHostApi::SynchronizeStructure(iLine, out);
  if (iLine.verb == "api") return KDNHostApi::Run(iLine, out);
  if (iLine.verb == "local") return KDNHostLocal::Run(iLine, out);
  if (iLine.verb == "script") return KDNHostWorkbench::Script(iLine.arguments[0] == "begin");
  return Refused("unknown action \"" + iLine.verb + "\"");
}

// The command made by class name; its creation function asks for its
// activation, which the loop carries out.
KDNHostOutcome KDNHostInteractive::Command(const KDNHostScriptLine& iLine) {
  const std::string& Class = iLine.arguments[0];
  void* pArgument = nullptr;
  if (iLine.arguments.size() > 1) {
    CommandArguments().push_back(std::stoi(iLine.arguments[1]));
    pArgument = &CommandArguments().back();
  }
  CATCommand* pCommand = CATCreateCommandByName(Class.c_str(), pArgument);
  if (!pCommand) {
    CATError::CATCleanLastError();
    return Refused("no command of the class " + Class + " can be made");
  }
  Watch(pCommand);
  return Done(Class + " made");
}

KDNHostOutcome KDNHostInteractive::Header(const KDNHostScriptLine& iLine) {
  const std::string& Id = iLine.arguments[0];
  CATCommandHeader* pHeader = nullptr;
  if (FAILED(CATAfrGetCommandHeader(Id.c_str(), pHeader)) || !pHeader)
    return Refused("no header " + Id + " is declared");
  const std::string Class = pHeader->GetClass().GetStdString();
  CATCommand* pCommand = nullptr;
  const HRESULT hr = pHeader->StartCommand(&pCommand);
  CATError::CATCleanLastError();
  // Named as the user finds it, by its title.
  const std::string Title = KDNHostWorkbench::HeaderTitle(pHeader);
  const std::string Seen = Title.empty() ? Id : "\"" + Title + "\"";
  if (hr == E_ACCESSDENIED) return Refused("the header " + Seen + " is unavailable: the user cannot pick it");
  if (FAILED(hr)) return Refused("the header " + Seen + " started nothing: no command of the class " + Class + " can be made");
  Watch(pCommand);
  return Done(Seen + " picked");
}

void KDNHostInteractive::Watch(CATCommand* iCommand) {
  // Only the system's commands tell their completion.
  if (!dynamic_cast<KDNCmd*>(iCommand)) return;
  for (const auto& Watched : m_Watched)
    if (Watched.first == iCommand) return;
  KDNHostCommandWatch* pWatch = new KDNHostCommandWatch();
  if (!::AddCallback(pWatch, iCommand, KDNCommandCompletedNotif::GetNotificationName(),
                     (CATSubscriberMethod)&KDNHostCommandWatch::OnCompleted, nullptr)) {
    pWatch->Release();
    return;
  }
  iCommand->AddRef();
  m_Watched.emplace_back(iCommand, pWatch);
}

std::string KDNHostInteractive::Judge() {
  std::string Failure;
  std::vector<std::pair<CATCommand*, KDNHostCommandWatch*>> Watched;
  Watched.swap(m_Watched);
  for (auto& Entry : Watched) {
    CATCommand* pCommand = Entry.first;
    KDNHostCommandWatch* pWatch = Entry.second;
    if (Failure.empty() && pCommand->IsDestructionRequested() && !pWatch->m_bCompleted && !pWatch->m_bCancelled) {
      KDNCmd* pCmd = dynamic_cast<KDNCmd*>(pCommand);
      const std::string Result = pCmd->GetResultString().ConvertToStdString();
      const std::string Id = pCmd->GetResultMsgId().ConvertToStdString();
      if (Result.empty())
        Failure = "the command ended without completing its work";
      else
        Failure = "the command failed" + (Id.empty() ? std::string() : " with message " + Id) + ": " + Result;
    }
    pWatch->RemoveSubscriberCallbacks(pCommand);
    pWatch->Release();
    pCommand->Release();
  }
  return Failure;
}

KDNHostOutcome KDNHostInteractive::Conclude(const KDNHostOutcome& iOutcome, std::ostream& out) {
  KDNHostOutcome Outcome = iOutcome;
  // Let go: a command that ended goes now, and what its end does is shown
  // (and judged with the action, as what it starts then).
  std::string Failure;
  for (int iRound = 0; iRound < 3 && !m_Watched.empty(); iRound++) {
    const std::string Judged = Judge();
    if (Failure.empty()) Failure = Judged;
    Settle(out);
  }
  Judge();
  m_bInAction = false;
  if (!Outcome.bSucceeded) return Outcome;
  if (!Failure.empty()) {
    Outcome.bSucceeded = false;
    Outcome.text += "; " + Failure;
  } else if (!m_ErrorBox.empty()) {
    Outcome.bSucceeded = false;
    Outcome.text += "; an error was shown: " + m_ErrorBox;
  } else if (m_bMetTheExpiry) {
    // The work the action asked for was not done, whatever the user
    // answered about logging in again.
    Outcome.bSucceeded = false;
    Outcome.text += "; the PDM session had expired: the action was not completed";
  } else if (const std::string Verdict = m_Verdicts.Failure(); !Verdict.empty()) {
    // The command completed, and the user reads that the action failed.
    Outcome.bSucceeded = false;
    Outcome.text += "; " + Verdict;
  } else if (m_bSaysOutcome) {
    const std::string Pdm = m_PdmOutcome.After();
    if (!Pdm.empty()) Outcome.text += ": " + Pdm;
  }
  return Outcome;
}

KDNHostOutcome KDNHostInteractive::Answer(const KDNHostScriptLine& iLine) {
  CATDlgNotifyDriver::QueueAnswer(AnswerNamed(iLine.arguments[0]));
  m_iAnswersBefore++;
  const int iQueued = CATDlgNotifyDriver::QueuedAnswers();
  return Done(iLine.arguments[0] + " queued for the next box (" + std::to_string(iQueued) +
                   (iQueued == 1 ? " answer" : " answers") + " queued)");
}

// Real time, the loop running, until no request is registered or the
// deadline has come.
KDNHostOutcome KDNHostInteractive::WaitAsync(const KDNHostScriptLine& iLine, std::ostream& out) {
  const int iSeconds = iLine.arguments.size() > 1 ? std::stoi(iLine.arguments[1]) : kDefaultWaitSeconds;
  if (!KDNGlobVarsUtil::AsyncPdmRequestIsRunning("kdn-host wait async", FALSE))
    return Done("no asynchronous request is running");
  const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(iSeconds);
  while (KDNGlobVarsUtil::AsyncPdmRequestIsRunning("kdn-host wait async", FALSE)) {
    const long long iLeft =
        std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - std::chrono::steady_clock::now()).count();
    if (iLeft <= 0)
      return Refused("asynchronous request still running after " + std::to_string(iSeconds) + " s");
    CATApplication::MainApplication()->RunFor(iLeft < kWaitSliceMilliseconds ? iLeft : kWaitSliceMilliseconds);
    Settle(out);
  }
  return Done("the asynchronous request has ended");
}

// Real time, the loop running, until a regular file lies at the path in the
// exchange folder or the deadline has come: the user waits for what a
// program started by the session writes there.
KDNHostOutcome KDNHostInteractive::WaitFile(const KDNHostScriptLine& iLine, std::ostream& out) {
  const int iSeconds = iLine.arguments.size() > 2 ? std::stoi(iLine.arguments[2]) : kDefaultWaitSeconds;
  const std::string& Path = iLine.arguments[1];
  const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(iSeconds);
  for (;;) {
    const KDNHostOutcome Found = KDNHostLoad::ExchangeFile(Path);
    if (Found.bSucceeded) return Found;
    const long long iLeft =
        std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - std::chrono::steady_clock::now()).count();
    if (iLeft <= 0) return Refused(Found.text + " after " + std::to_string(iSeconds) + " s");
    CATApplication::MainApplication()->RunFor(iLeft < kWaitSliceMilliseconds ? iLeft : kWaitSliceMilliseconds);
    Settle(out);
  }
}

// Real time, the loop running, for the seconds: the user waits for what the
// session does by itself meanwhile (a program it started ending).
KDNHostOutcome KDNHostInteractive::WaitSeconds(const KDNHostScriptLine& iLine, std::ostream& out) {
  const int iSeconds = std::stoi(iLine.arguments[0]);
  const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(iSeconds);
  for (;;) {
    const long long iLeft =
        std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - std::chrono::steady_clock::now()).count();
    if (iLeft <= 0) break;
    CATApplication::MainApplication()->RunFor(iLeft < kWaitSliceMilliseconds ? iLeft : kWaitSliceMilliseconds);
    Settle(out);
  }
  return Done("waited " + std::to_string(iSeconds) + (iSeconds == 1 ? " second" : " seconds"));
}

// Real time, the loop running, until no command is live (none active, no
// activation or destruction queued) or the deadline has come: the user
// waits for a command that waits for a program it started.
KDNHostOutcome KDNHostInteractive::WaitCommand(const KDNHostScriptLine& iLine, std::ostream& out) {
  const int iSeconds = iLine.arguments.size() > 1 ? std::stoi(iLine.arguments[1]) : kDefaultWaitSeconds;
  auto Live = [] {
    return CATCommandSelector::GetActiveCommand() != nullptr || CATCommandSelector::GetPendingActivationCount() > 0 ||
           CATCommandSelector::GetPendingDestructionCount() > 0;
  };
  if (!Live()) return Done("no command is running");
  const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(iSeconds);
  while (Live()) {
    const long long iLeft =
        std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - std::chrono::steady_clock::now()).count();
    if (iLeft <= 0) return Refused("a command still running after " + std::to_string(iSeconds) + " s");
    CATApplication::MainApplication()->RunFor(iLeft < kWaitSliceMilliseconds ? iLeft : kWaitSliceMilliseconds);
    Settle(out);
  }
  return Done("the command has ended");
}

// Real time, the loop running, until the session has nothing scheduled (no
// time-out pending, such as the wait before an automatic retry) or the
// deadline has come: the user waits for what the session still does by
// itself.
KDNHostOutcome KDNHostInteractive::WaitIdle(const KDNHostScriptLine& iLine, std::ostream& out) {
  const int iSeconds = iLine.arguments.size() > 1 ? std::stoi(iLine.arguments[1]) : kDefaultWaitSeconds;
  CATApplication* pApplication = CATApplication::MainApplication();
  if (pApplication->GetTimeOutCount() == 0) return Done("nothing is scheduled");
  const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(iSeconds);
  while (pApplication->GetTimeOutCount() > 0) {
    const long long iLeft =
        std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - std::chrono::steady_clock::now()).count();
    if (iLeft <= 0) return Refused("the session still has work scheduled after " + std::to_string(iSeconds) + " s");
    pApplication->RunFor(iLeft < kWaitSliceMilliseconds ? iLeft : kWaitSliceMilliseconds);
    Settle(out);
  }
  return Done("nothing more is scheduled");
}

// What the Cancel of the asynchronous-request window does: the running
// request is cancelled.
KDNHostOutcome KDNHostInteractive::CancelAsync() {
  KDNIAsyncPdmRequest_var spRequest = KDNGlobVarsUtil::GetAsyncPdmRequest("kdn-host cancel async");
  if (!spRequest) return Refused("no asynchronous request is running");
  const HRESULT hr = spRequest->CancelPdmRequest();
  if (FAILED(hr)) return Refused(KDNHostSession::FailureText(hr));
  return Done("the asynchronous request was cancelled");
}

KDNHostOutcome KDNHostInteractive::Expect(const KDNHostScriptLine& iLine) {
  const std::string& What = iLine.arguments[0];
  if (What == "loggedin" || What == "loggedout") {
    const bool bLoggedIn = KDNGlobVarsUtil::GetLoginOk() != FALSE;
    const char* pcState = bLoggedIn ? "logged in" : "logged out";
    if (bLoggedIn != (What == "loggedin"))
      return Refused(std::string("expected the session ") + (bLoggedIn ? "logged out" : "logged in") + ", it is " +
                    pcState);
    return Done(std::string("the session is ") + pcState);
  }
  const std::string& Id = iLine.arguments[1];
  CATCommandHeader* pHeader = nullptr;
  if (FAILED(CATAfrGetCommandHeader(Id.c_str(), pHeader)) || !pHeader)
    return Refused("no header " + Id + " is declared");
  const bool bAvailable = pHeader->IsAvailable() != FALSE;
  const char* pcState = bAvailable ? "available" : "unavailable";
  // Named as the user finds it, by its title.
  const std::string Title = KDNHostWorkbench::HeaderTitle(pHeader);
  const std::string Seen = Title.empty() ? Id : "\"" + Title + "\"";
  if (bAvailable != (What == "available")) return Refused("expected " + Seen + " " + What + ", it is " + pcState);
  return Done(Seen + " is " + pcState);
}

// The information list of the session object (the dialog the base library
// sends its messages to outside batch mode). Its lines are not readable
// here: the host says whether there is a list and whether it is shown.
KDNHostOutcome KDNHostInteractive::DumpInfoList(std::ostream& out) {
  KDNIGlobal_var spGlobal;
  if (!HasSessionObject(&spGlobal)) return Done("no information list: the application frame has no session object");
  KDNInfoListDialog* pList = nullptr;
  const HRESULT hr = spGlobal->GetInfoListDialogPtr(&pList, FALSE);
  CATError::CATCleanLastError();
  if (FAILED(hr) || !pList) return Done("the information list is empty");
  // Its sections as the user reads them in the shown dialog: the messages,
  // the files and the nodes, each as title, lines, empty line.
  CATListValCATUnicodeString Lines;
  pList->GetShownLines(&Lines);
  const int iLines = Lines.Size();
  for (int i = 1; i <= iLines; i++) out << "  | " << Lines[i].ConvertToChar() << "\n";
  const bool bShown = pList->GetVisibility() == CATDlgShow;
  // A shown list whose newest lines are below what its text field shows.
  std::string Scrolled;
  const CATDlgEditor* pText = dynamic_cast<const CATDlgEditor*>(CATDlgWidgetDriver::FindWidget(pList, "InformationList"));
  if (bShown && pText && pText->GetFirstLine() + pText->GetVisibleTextHeight() < pText->GetLineCount())
    Scrolled = ", scrolled to line " + std::to_string(pText->GetFirstLine() + 1) + " of " +
               std::to_string(pText->GetLineCount()) + ": its last lines are out of view";
  return Done(std::string("the information list is ") + (bShown ? "shown" : "hidden") + ", " +
              std::to_string(iLines) + (iLines == 1 ? " line" : " lines") + Scrolled);
}

KDNHostOutcome KDNHostInteractive::DumpEvents(std::ostream& out) {
  Settle(out);
  for (size_t i = 0; i < m_Events.size(); i++) out << "  " << (i + 1) << ". " << m_Events[i] << "\n";
  if (!Publisher()) return Done("no session event publisher: no events");
  return Done(std::to_string(m_Events.size()) + (m_Events.size() == 1 ? " event" : " events") +
                   " since the start");
}
