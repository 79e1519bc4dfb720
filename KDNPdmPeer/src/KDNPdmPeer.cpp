// The two programs of the peer over the server: the SOAP client (and its
// "-exit" call) and the file-transfer program, with the control file's
// misbehaviour and the journal.

#include "KDNPdmPeer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>

#include "CATIDOMNodeList.h"
#include "KDNPdmPeerCommandLine.h"
#include "KDNPdmPeerControl.h"
#include "KDNPdmPeerDigest.h"
#include "KDNPdmPeerExchange.h"
#include "KDNPdmPeerJournal.h"
#include "KDNPdmPeerServer.h"
#include "KDNPdmPeerStore.h"
#include "KDNPdmPeerXml.h"

namespace {

// The control file is optional: ReadControl takes its absence as a run without special behaviour.
const char* const PeerControlName = "control.txt";
// What "response = malformed" writes: an element that never ends.
const char* const PeerMalformedText = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"";
// The exit codes of the peer's answers.
constexpr int PeerExitFailed = 1;
// These three serve the file-transfer program only; the SOAP client reports refused credentials
// with PeerExitFailed. All of them are defaults that the control file's exit code replaces through
// ExitCode.
constexpr int PeerExitLoginProblem = 2;
constexpr int PeerExitDownloadProblem = 4;
constexpr int PeerExitUploadProblem = 5;

// Waits iMilliseconds (iForever: until ended); false when the caller ended
// the program meanwhile.
bool PeerWait(long iMilliseconds, bool iForever, const KDNPdmPeer::RunOptions& iOptions) {
  // The steady clock keeps the wait independent of changes to the system time. With iForever the
  // deadline is computed but not looked at.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(iMilliseconds);
  for (;;) {
    // The end request is tested before the deadline, so it wins even when the time has already run
    // out.
    if (iOptions.endRequested && iOptions.endRequested()) return false;
    const auto now = std::chrono::steady_clock::now();
    if (!iForever && now >= until) return true;
    auto slice = std::chrono::milliseconds(10);
    // The cast cuts off fractions of a millisecond, so 1 ms is added: with 3.7 ms left the sleep
    // is 3 + 1 = 4 ms, and with 0.4 ms left it is 1 ms instead of a busy loop of zero sleeps. A
    // slice is at most 10 ms, which bounds how late an end request is noticed.
    if (!iForever) slice = std::min(slice, std::chrono::duration_cast<std::chrono::milliseconds>(until - now) +
                                               std::chrono::milliseconds(1));
    std::this_thread::sleep_for(slice);
  }
}

// A text as the store's journal keeps it: whole up to 1 MiB; a longer one
// (a large expansion) by its first 64 KiB, its length and its SHA-256, so the
// journal does not grow by the size of every large answer.
std::string PeerJournalText(const std::string& iText) {
  // The limits are 1048576 and 65536 bytes; a text of exactly 1 MiB is still kept whole. Length
  // and hash are taken over the full text, so two long texts with the same beginning can still be
  // told apart.
  const size_t whole = size_t(1) << 20, kept = size_t(64) << 10;
  if (iText.size() <= whole) return iText;
  return iText.substr(0, kept) + "\n... [" + std::to_string(iText.size()) + " bytes in all, SHA-256 " +
         KDNPdmPeerSha256(iText) + "]\n";
}

// The error document of the SOAP client (written under the response's name).
// The text with the texts of "answerEdit" (or "requestEdit") replaced, each
// occurrence of each in turn; oMissing names the texts it did not hold.
std::string PeerEdited(const std::string& iText, const std::vector<std::pair<std::string, std::string>>& iEdits,
                       std::vector<std::string>& oMissing) {
  std::string text = iText;
  // The edits work on one another's results: a later edit also finds text that an earlier one put
  // in. oMissing is appended to, not cleared.
  for (const auto& edit : iEdits) {
    size_t at = text.find(edit.first);
    if (at == std::string::npos) oMissing.push_back(edit.first);
    // The search goes on behind the inserted text, so a replacement that contains its own search
    // text is not replaced again: "a" to "aa" turns "aba" into "aabaa" and stops.
    for (; at != std::string::npos; at = text.find(edit.first, at + edit.second.size()))
      text.replace(at, edit.first.size(), edit.second);
  }
  return text;
}

// Puts the client's error first as plain text of the error element, then the server's response and
// the SOAP fault if the behaviour has them. A caller that needs a fault of its own passes a
// changed copy of the behaviour.
std::string PeerErrorDocument(const std::string& iClientError, const KDNPdmPeerBehaviour& iBehaviour) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<error>" + KDNPdmPeerEscape(iClientError);
  if (iBehaviour.hasResponseFromServer)
    out += "<responseFromServer>" + KDNPdmPeerEscape(iBehaviour.responseFromServer) + "</responseFromServer>";
  if (iBehaviour.hasFault)
    out += "<soapFault><soapFaultCode>" + KDNPdmPeerEscape(iBehaviour.faultCode) + "</soapFaultCode><soapFaultString>" +
           KDNPdmPeerEscape(iBehaviour.faultString) + "</soapFaultString><soapFaultDetail>" +
           KDNPdmPeerEscape(iBehaviour.faultDetail) + "</soapFaultDetail></soapFault>";
  out += "</error>\n";
  return out;
}

// One program run: the options, the control file's behaviour for this call,
// the journal, the server.
class PeerRun {
 public:
  // The run keeps references to the arguments and options, so both must outlive it. A command line
  // that cannot be understood does not throw here; Execute looks at m_Line.problem later, when the
  // journal is open.
  PeerRun(const std::vector<std::string>& iArguments, const KDNPdmPeer::RunOptions& iOptions)
      : m_Arguments(iArguments), m_Options(iOptions), m_Line(KDNPdmPeerParseCommandLine(iArguments)) {}

  int Execute();

 private:
  // Reads the control file; false (noted) when it cannot be read.
  bool ReadControl();
  // A note stays in memory until the journal is saved or EndStoreJournal copies the notes into the
  // store's row.
  void Note(const std::string& iText) { m_Journal.Entry().notes.push_back(iText); }
  int Finish(int iExitCode);
  // The exit code the control file sets, else iDefault.
  int ExitCode(int iDefault) const { return m_Behaviour.hasExitCode ? m_Behaviour.exitCode : iDefault; }
  // The credentials check; false when refused.
  bool CheckCredentials(const std::string& iUser, const std::string& iPassword);
  void JournalLoginXml(const std::string& iLoginXml);
  bool Write(const std::string& iName, const std::string& iText, const char* iKind);
  // The marker of an asynchronous call, removed now; false when ended while
  // waiting for a late removal.
  bool RemoveMarker();
  bool Delay();

  int RunSoapClient();
  int RunExit();
  int RunFileClient();
  // Opens the store of a "sqlite:" target address and records the run in its
  // journal (oCall: the run's number among its action's runs); false (noted)
  // when the store cannot be used.
  bool OpenStore(const std::string& iAddress, long& oCall);
  // Completes the run's journal row (in the open transaction, if any).
  void EndStoreJournal(int iExitCode);
  // A hook of the control file that changes the store before the call is
  // answered ("newFileVersion", "fileName", "lockedBy", "relationRight"),
  // committed in a transaction of its own: iChange makes the change (false
  // with the problem when it cannot), iDone says what it did. False (noted)
  // when it cannot be done.
  bool StoreHook(const char* iKey, const std::function<bool(std::string&)>& iChange, const std::string& iDone);
  // The hook "expireSessions": every open session expired, committed before
  // the call is answered; false (noted) when the store fails.
  bool ExpireSessions();

  const std::vector<std::string>& m_Arguments;
  const KDNPdmPeer::RunOptions& m_Options;
  KDNPdmPeerCommandLine m_Line;
  KDNPdmPeerControl m_Control;
  // Kept so that OpenStore can parse it a second time together with the hooks held in the store.
  std::string m_ControlText;
  // Holds its defaults until Execute knows the call number and has merged the store's hooks; code
  // that runs earlier must not rely on it.
  KDNPdmPeerBehaviour m_Behaviour;
  KDNPdmPeerJournal m_Journal;
  // True once the journal of the peer folder has begun; each Save is guarded by it.
  bool m_Journaled = false;
  // Must be opened before Write, RemoveMarker or any reading of requests, which the Run methods do
  // near their start.
  KDNPdmPeerFolder m_Exchange;
  std::unique_ptr<KDNPdmPeerServer> m_Server;
  // The store the target address names (none: the canned server answers),
  // and this run's row in its journal.
  std::unique_ptr<KDNPdmPeerStore> m_Store;
  long m_StoreRow = 0;
  // Collected inside the transaction of the answer and handed to JournalEnd in one go.
  std::string m_StoreRequests, m_StoreResponses;
  // Lets the row be completed once. It goes back to false when the transaction that completed the
  // row is rolled back, so that Finish completes it again.
  bool m_StoreEnded = false;
};

// The order matters: the journal begins first so that later problems can be noted, the control
// file and the store's hooks come before the behaviour is chosen, and the hooks change the store
// before the server answers.
int PeerRun::Execute() {
  const bool hasPeer = !m_Options.peerFolder.empty();
  std::string problem;
  if (hasPeer) m_Journaled = m_Journal.Begin(m_Options.peerFolder, m_Line.action, problem);
  KDNPdmPeerJournalEntry& entry = m_Journal.Entry();
  // Indexed by the personality, so the order here must follow the values of that enumeration.
  static const char* const programs[] = {"unknown", "soap", "exit", "file"};
  entry.program = programs[m_Line.personality];
  entry.arguments = KDNPdmPeerMaskedArguments(m_Arguments, m_Line);
  const std::string& password =
      m_Line.personality == KDNPdmPeerCommandLine::FileClient ? m_Line.transfer.password : m_Line.soap.password;
  // The secret is set before any request, list or login text is passed to Masked, which the
  // journal relies on to hide the password.
  m_Journal.SetSecret(password);
  if (!hasPeer) Note("no peer folder: KDN_PDM_PEER_DIR is not set");
  // Without a journal there is nothing to finish, so the run ends here directly. A run with no
  // peer folder at all goes on, with the note only.
  if (hasPeer && !m_Journaled) return PeerExitFailed;
  if (!ReadControl()) return Finish(KDNPdmPeer::ExitUsage);
  // Runs count from 1 when the journal gave no number. With a store, OpenStore replaces this by
  // the number the store counted.
  long call = entry.call > 0 ? entry.call : 1;
  // The exit call and an unknown program have no target address.
  const std::string address = m_Line.personality == KDNPdmPeerCommandLine::FileClient ? m_Line.transfer.targetAddress
                              : m_Line.personality == KDNPdmPeerCommandLine::SoapClient ? m_Line.soap.targetAddress
                                                                                        : std::string();
  std::string storePath;
  // A faulty command line never opens the store: the problem is tested first, and the run ends
  // with the usage code below.
  const bool storeMode = m_Line.problem.empty() && KDNPdmPeerStore::PathOfAddress(address, storePath);
  if (storeMode && !OpenStore(storePath, call)) {
    // The error document below takes its fault and server response from the behaviour, so it is
    // needed on this path too.
    m_Behaviour = m_Control.BehaviourFor(m_Line.action, call);
    if (m_Line.personality == KDNPdmPeerCommandLine::SoapClient) {
      // The caller reads an error document in place of the answer.
      std::string problem;
      // The name without a number fits a single request only, so parallel calls get no error
      // document here. OpenStore notes a reason before each return of false, hence the notes are
      // not empty when the last one is read.
      if (m_Exchange.Open(m_Line.soap.exchangeFolder, problem) && m_Line.soap.parallelRequests == 1)
        Write("KDN" + m_Line.soap.action + "Response.xml",
              PeerErrorDocument("KDNPdmPeer: the store cannot be used: " + m_Journal.Entry().notes.back(),
                                m_Behaviour),
              "error");
    }
    // m_Store is still empty at this point, because OpenStore hands the store over only on
    // success; Finish therefore touches the peer folder's journal only.
    return Finish(PeerExitFailed);
  }
  // Not earlier: OpenStore may have changed the call number and added hooks to the control.
  m_Behaviour = m_Control.BehaviourFor(m_Line.action, call);
  if (!m_Line.problem.empty()) {
    Note(m_Line.problem);
    return Finish(KDNPdmPeer::ExitUsage);
  }
  // The canned server is made in any case. With a store it is handed to the store's server, which
  // takes it over.
  m_Server = KDNPdmPeerMakeServer(m_Options.peerFolder);
  try {
    if (m_Store) m_Server = KDNPdmPeerMakeStoreServer(*m_Store, std::move(m_Server));
  } catch (const KDNPdmPeerSqlError& error) {
    Note("the store: " + error.text);
    return Finish(PeerExitFailed);
  }
  const KDNPdmPeerBehaviour& b = m_Behaviour;
  // The hooks run in a fixed order, each committed by itself: a later hook sees the change of an
  // earlier one, and an earlier change stays when a later hook fails and ends the run.
  if (!b.newFileVersionOf.empty() &&
      !StoreHook("newFileVersion",
                 [&](std::string& oProblem) { return m_Store->NewFileVersion(b.newFileVersionOf, oProblem); },
                 "a new file version of " + b.newFileVersionOf))
    return Finish(PeerExitFailed);
  if (!b.renamedFileKey.empty() &&
      !StoreHook("fileName",
                 [&](std::string& oProblem) {
                   return m_Store->RenameLatestFile(b.renamedFileKey, b.renamedFileName, oProblem);
                 },
                 "the file of " + b.renamedFileKey + " is named " + b.renamedFileName))
    return Finish(PeerExitFailed);
  if (b.expireSessions && !ExpireSessions()) return Finish(PeerExitFailed);
  if (!b.lockedKey.empty() &&
      !StoreHook("lockedBy",
                 [&](std::string& oProblem) { return m_Store->HandLockOver(b.lockedKey, b.lockedBy, oProblem); },
                 b.lockedKey + " checked out by " + b.lockedBy))
    return Finish(PeerExitFailed);
  if (!b.repointedRelation.empty() &&
      !StoreHook("relationRight",
                 [&](std::string& oProblem) {
                   return m_Store->RepointRelation(b.repointedRelation, b.repointedTo, oProblem);
                 },
                 b.repointedRelation + " leads to " + b.repointedTo))
    return Finish(PeerExitFailed);
  // The three Run methods return through Finish on each of their paths, so the journals are
  // completed whatever the outcome.
  switch (m_Line.personality) {
    case KDNPdmPeerCommandLine::SoapClient:
      return RunSoapClient();
    case KDNPdmPeerCommandLine::SoapExit:
      return RunExit();
    case KDNPdmPeerCommandLine::FileClient:
      return RunFileClient();
    case KDNPdmPeerCommandLine::Unknown:
      break;
  }
  return Finish(KDNPdmPeer::ExitUsage);
}

// Works on a local store and moves it to m_Store at the very end. A failure on the way closes the
// store again and leaves the run without one.
bool PeerRun::OpenStore(const std::string& iPath, long& oCall) {
  auto store = std::make_unique<KDNPdmPeerStore>();
  std::string problem;
  if (!store->Open(iPath, false, problem)) {
    Note(problem);
    return false;
  }
  try {
    // JournalBegin sets oCall, and the hooks are looked up by that number, so these two steps
    // cannot change places.
    m_StoreRow = store->JournalBegin(m_Journal.Entry().program, m_Line.action, m_Journal.Entry().arguments, oCall);
    const std::string hooks = store->HookText(m_Line.action, oCall);
    // The control text is parsed again with the hooks behind it. The line break between them keeps
    // the first hook apart from a last control line that has no line end.
    if (!hooks.empty() && !m_Control.Parse(m_ControlText + "\n" + hooks, problem)) {
      Note("the store's hooks: " + problem);
      return false;
    }
  } catch (const KDNPdmPeerSqlError& error) {
    Note("the store: " + error.text);
    return false;
  }
  m_Store = std::move(store);
  return true;
}

bool PeerRun::StoreHook(const char* iKey, const std::function<bool(std::string&)>& iChange,
                        const std::string& iDone) {
  // This test also protects the change functions, which use m_Store without looking. A missing
  // store is no failure: the call is answered as if the hook were not set.
  if (!m_Store) {
    Note(std::string(iKey) + " needs the store: nothing changed");
    return true;
  }
  std::string problem;
  try {
    // Leaving the block before Commit, by the return or by an exception, drops what iChange did.
    KDNPdmPeerSqlTransaction transaction(m_Store->Database());
    if (!iChange(problem)) {
      Note(std::string(iKey) + ": " + problem);
      return false;
    }
    transaction.Commit();
  } catch (const KDNPdmPeerSqlError& error) {
    Note(std::string(iKey) + ": " + error.text);
    return false;
  }
  // Noted only after the commit, so the journal does not report a change that was rolled back.
  Note(std::string(iKey) + ": " + iDone);
  return true;
}

bool PeerRun::ExpireSessions() {
  if (!m_Store) {
    Note("expireSessions needs the store: nothing changed");
    return true;
  }
  try {
    // One transaction of its own, committed before the call goes on.
    const int expired = m_Store->ExpireSessions();
    Note("expireSessions: " + std::to_string(expired) + " sessions expired");
  } catch (const KDNPdmPeerSqlError& error) {
    Note("expireSessions: " + error.text);
    return false;
  }
  return true;
}

void PeerRun::EndStoreJournal(int iExitCode) {
  // The first call wins: Finish calls this again for paths that have already completed their row,
  // and nothing happens then.
  if (!m_Store || m_StoreEnded) return;
  // Set before the write, so a row that could not be written is not tried a second time.
  m_StoreEnded = true;
  std::string notes;
  // Only the notes made so far reach the row; a later one, such as a failed write of an answer,
  // shows in the peer folder's journal alone.
  for (const std::string& note : m_Journal.Entry().notes) notes += note + "\n";
  try {
    m_Store->JournalEnd(m_StoreRow, m_StoreRequests, m_StoreResponses, iExitCode, notes);
  } catch (const KDNPdmPeerSqlError&) {
    // The journal row stays "running"; the answer is not affected.
  }
}

// No peer folder and no control file both count as success. Only a file that is there but cannot
// be read or parsed fails, and Execute then ends with the usage code.
bool PeerRun::ReadControl() {
  if (m_Options.peerFolder.empty()) return true;
  KDNPdmPeerFolder peer;
  std::string problem, text;
  if (!peer.Open(m_Options.peerFolder, problem)) {
    Note("the peer folder: " + problem);
    return false;
  }
  if (!peer.Exists(PeerControlName)) return true;
  if (!peer.Read(PeerControlName, text, problem) || !m_Control.Parse(text, problem)) {
    Note(std::string("the control file: ") + problem);
    return false;
  }
  m_ControlText = text;
  return true;
}

int PeerRun::Finish(int iExitCode) {
  // Reached for runs that ended before their own transaction did this, such as refused credentials
  // or an interrupted wait, and for runs whose transaction was rolled back. A store that fails
  // here changes neither the exit code nor the other journal.
  if (m_Store && !m_StoreEnded) {
    try {
      KDNPdmPeerSqlTransaction transaction(m_Store->Database());
      EndStoreJournal(iExitCode);
      transaction.Commit();
    } catch (const KDNPdmPeerSqlError&) {
    }
  }
  KDNPdmPeerJournalEntry& entry = m_Journal.Entry();
  // The saves made while a call waits come before this, so an entry without it belongs to a run
  // that still waits or was cut off.
  entry.ended = true;
  entry.exitCode = iExitCode;
  if (m_Journaled) m_Journal.Save();
  return iExitCode;
}

bool PeerRun::CheckCredentials(const std::string& iUser, const std::string& iPassword) {
  // With neither check asked for, the run is accepted and the journal's credentials field is left
  // alone.
  if (!m_Behaviour.checkUser && !m_Behaviour.checkPassword) return true;
  // Each part counts only if its check is on: with checkUser alone, the right user is accepted
  // with any password.
  const bool accepted = (!m_Behaviour.checkUser || m_Behaviour.user == iUser) &&
                        (!m_Behaviour.checkPassword || m_Behaviour.password == iPassword);
  m_Journal.Entry().credentials = accepted ? "accepted" : "refused";
  return accepted;
}

// Records the texts of the "a" elements under their name attributes. A login XML that cannot be
// parsed is only flagged, and the run goes on.
void PeerRun::JournalLoginXml(const std::string& iLoginXml) {
  if (iLoginXml.empty()) return;
  CATIDOMDocument_var document;
  std::string problem;
  CATIDOMNodeList_var elements;
  if (!KDNPdmPeerParse(iLoginXml, "login XML", document, problem) ||
      FAILED(document->GetElementsByTagName("a", elements)) || !elements) {
    m_Journal.Entry().loginXmlMalformed = true;
    return;
  }
  unsigned int count = 0;
  elements->GetLength(count);
  for (unsigned int i = 0; i < count; ++i) {
    CATIDOMNode_var node;
    elements->Item(i, node);
    const CATIDOMElement_var element(node);
    const std::string name = KDNPdmPeerAttribute(element, "name");
    const std::string value = KDNPdmPeerText(element);
    // The element named "Password" is blanked whatever it holds; the other values go through
    // Masked, in case one of them repeats the secret.
    m_Journal.Entry().loginAttributes.emplace_back(
        name, name == "Password" ? std::string("---") : m_Journal.Masked(value, "login XML"));
  }
}

// iKind goes to the journal only and does not affect the file. The exchange folder must be open; a
// failure is noted here, and the caller decides whether it changes the exit code.
bool PeerRun::Write(const std::string& iName, const std::string& iText, const char* iKind) {
  std::string problem;
  if (!m_Exchange.Write(iName, iText, problem)) {
    Note(problem);
    return false;
  }
  m_Journal.Entry().written.emplace_back(iName, iKind);
  return true;
}

bool PeerRun::RemoveMarker() {
  std::string problem;
  // A marker that cannot be removed is noted and does not change the exit code.
  if (!m_Exchange.Remove(KDNPdmPeerFolder::MarkerName, problem)) {
    Note(problem);
    return true;
  }
  m_Journal.Entry().removed.push_back(KDNPdmPeerFolder::MarkerName);
  return true;
}

bool PeerRun::Delay() {
  // Without a delay the journal is not saved in between and an end request is not looked at.
  if (!m_Behaviour.delayForever && m_Behaviour.delayMilliseconds == 0) return true;
  // What was received shows in the journal while the call waits.
  if (m_Journaled) m_Journal.Save();
  if (PeerWait(m_Behaviour.delayMilliseconds, m_Behaviour.delayForever, m_Options)) return true;
  Note("ended while it waited");
  return false;
}

int PeerRun::RunSoapClient() {
  const KDNPdmPeerSoapCall& call = m_Line.soap;
  std::string problem;
  // Done before the exchange folder is opened, so the login shows in the journal even when the
  // folder fails.
  JournalLoginXml(call.loginXml);
  if (!m_Exchange.Open(call.exchangeFolder, problem)) {
    Note("the exchange folder: " + problem);
    return Finish(ExitCode(PeerExitFailed));
  }
  // Without this test the loop below would read nothing and the run would end as a success.
  if (call.parallelRequests < 1) {
    Note("no request to read for " + std::to_string(call.parallelRequests) + " parallel requests");
    return Finish(ExitCode(PeerExitFailed));
  }
  // Checked once for all parts. The requests are still read and journaled after a refusal; the
  // refusal shows when the answers are made.
  const bool accepted = CheckCredentials(call.user, call.password);

  // The request files: the name of item 6, numbered for parallel parts.
  const size_t dot = call.requestFileName.rfind('.');
  // Splits at the last dot so that the part number goes before the extension: "Req.xml" gives
  // "Req_2.xml" for part 2. A name without a dot just gets the number at its end.
  const std::string stem = dot == std::string::npos ? call.requestFileName : call.requestFileName.substr(0, dot);
  const std::string extension = dot == std::string::npos ? "" : call.requestFileName.substr(dot);
  std::vector<KDNPdmPeerRequest> requests;
  std::vector<std::string> failures;  // per part: why it cannot be answered ("" when it can)
  // Part 0 stands for the single request with its plain name; parallel parts count from 1. One
  // request runs the loop for 0 only, three run it for 1, 2 and 3.
  for (long part = call.parallelRequests == 1 ? 0 : 1; part <= (call.parallelRequests == 1 ? 0 : call.parallelRequests);
       ++part) {
    KDNPdmPeerRequest request;
    request.action = call.action;
    request.targetAddress = call.targetAddress;
    request.user = call.user;
    request.password = call.password;
    request.loginXml = call.loginXml;
    request.part = static_cast<int>(part);
    request.call = m_Journal.Entry().call;
    // Points to the member, so it stays valid for the run.
    request.behaviour = &m_Behaviour;
    request.fileName = part == 0 ? call.requestFileName : stem + "_" + std::to_string(part) + extension;
    std::string failure;
    const bool read = m_Exchange.Read(request.fileName, request.text, problem);
    if (read && !m_Behaviour.requestEdits.empty()) {
      // A client that sends what it should not: the server reads the edited
      // request, and the journal keeps it as read.
      std::vector<std::string> missing;
      request.text = PeerEdited(request.text, m_Behaviour.requestEdits, missing);
      for (const std::string& from : missing) Note("requestEdit: the request holds no \"" + from + "\"");
    }
    // A part that cannot be read, parsed or assigned to exactly one function keeps its reason and
    // stays in the list, so the other parts are still answered and this one gets an error
    // document.
    if (!read) {
      failure = "KDNPdmPeer: the request cannot be read: " + problem;
    } else if (!KDNPdmPeerParse(request.text, request.fileName, request.document, problem)) {
      failure = "KDNPdmPeer: the request " + request.fileName + " is no well-formed XML: " + problem;
    } else {
      CATIDOMElement_var root;
      request.document->GetDocumentElement(root);
      const std::vector<CATIDOMElement_var> functions = KDNPdmPeerChildren(root, "function");
      if (functions.size() == 1) {
        request.functionName = KDNPdmPeerAttribute(functions[0], "name");
        request.sessionId = KDNPdmPeerAttribute(functions[0], "sessionId");
      } else {
        failure = "KDNPdmPeer: the request " + request.fileName + " has " + std::to_string(functions.size()) +
                  " function elements below its root";
      }
    }
    if (!failure.empty()) Note(failure);
    m_Journal.Entry().requests.push_back({request.fileName, request.functionName, request.sessionId,
                                          m_Journal.Masked(request.text, request.fileName)});
    // The move empties the local request, so the journal entry above has to be made first.
    // requests and failures grow together and share their index.
    requests.push_back(std::move(request));
    failures.push_back(failure);
  }
  // An end during the wait leaves no answer and takes no marker away. ExitEnded is passed as it
  // is, not through ExitCode, so the control file cannot replace it.
  if (!Delay()) return Finish(KDNPdmPeer::ExitEnded);

  // The marker goes before the answers are there: a caller that watches it may look for files that
  // are not yet written.
  if (call.async && m_Behaviour.marker == KDNPdmPeerBehaviour::MarkerBefore) RemoveMarker();
  // Every answer is made first, in one transaction of the store when there is
  // one; the store's changes and its journal row are committed before any
  // answer is written, so an answer read always stands for a committed state.
  struct Output {
    std::string name, text;
    const char* kind;
  };
  std::vector<Output> outputs;
  bool failed = false;
  std::unique_ptr<KDNPdmPeerSqlTransaction> transaction;
  try {
    // Without a store the pointer stays empty; it is used only where m_Store is set.
    if (m_Store) transaction = std::make_unique<KDNPdmPeerSqlTransaction>(m_Store->Database());
    for (size_t i = 0; i < requests.size(); ++i) {
      const KDNPdmPeerRequest& request = requests[i];
      const std::string name =
          "KDN" + call.action + "Response" + (request.part > 0 ? "_" + std::to_string(request.part) : "") + ".xml";
      std::string text;
      const char* kind = "answer";
      // The first reason that applies decides: refused credentials, an error document set by the
      // control file, a request that could not be used, and only then the server. The server is
      // thus not asked for a part that is refused anyway.
      if (!accepted) {
        // A copy, so the fault of the refusal does not stay in the run's behaviour, which the
        // other answers use.
        KDNPdmPeerBehaviour refusal = m_Behaviour;
        refusal.hasFault = true;
        refusal.faultCode = "Authentication";
        refusal.faultString = "AUTHENTICATION_FAILED";
        refusal.faultDetail = "";
        text = PeerErrorDocument("KDNPdmPeer: the credentials were refused", refusal);
        kind = "error";
        failed = true;
      } else if (m_Behaviour.WantsErrorDocument()) {
        text = PeerErrorDocument(m_Behaviour.errorText, m_Behaviour);
        kind = "error";
        failed = true;
      } else if (!failures[i].empty()) {
        text = PeerErrorDocument(failures[i], m_Behaviour);
        kind = "error";
        failed = true;
      } else {
        const KDNPdmPeerAnswer answer = m_Server->Answer(request);
        // No file is written for this part, the others go on, and it does not count as a failure.
        if (answer.kind == KDNPdmPeerAnswer::Nothing) continue;
        if (answer.kind == KDNPdmPeerAnswer::ClientError) {
          Note(answer.text);
          KDNPdmPeerBehaviour fault = m_Behaviour;
          // A fault string from the server replaces the control file's fault; without one, a fault
          // set there stays in the document.
          if (!answer.faultString.empty()) {
            fault.hasFault = true;
            fault.faultCode = answer.faultCode;
            fault.faultString = answer.faultString;
            fault.faultDetail = "";
          }
          text = PeerErrorDocument(answer.text, fault);
          kind = "error";
          failed = true;
        } else {
          std::vector<std::string> missing;
          // The edits apply to real answers only; error documents are written as they were made.
          text = PeerEdited(answer.text, m_Behaviour.answerEdits, missing);
          for (const std::string& from : missing) Note("answerEdit: the answer holds no \"" + from + "\"");
        }
      }
      outputs.push_back({name, text, kind});
    }
    // The texts are masked first and shortened afterwards, so the length and hash of a long text
    // are those of its masked form. The responses are the answers as made, even if the control
    // file has something else written in their place below.
    if (m_Store) {
      for (const KDNPdmPeerRequest& request : requests)
        m_StoreRequests +=
            "== " + request.fileName + "\n" + PeerJournalText(m_Journal.Masked(request.text, request.fileName)) + "\n";
      for (const Output& output : outputs)
        m_StoreResponses +=
            "== " + output.name + "\n" + PeerJournalText(m_Journal.Masked(output.text, output.name)) + "\n";
      // Inside the transaction, so the row and the changes of the call are committed together or
      // not at all. The exit code covers the failures known up to here.
      EndStoreJournal(ExitCode(failed ? PeerExitFailed : 0));
      transaction->Commit();
    }
  } catch (const KDNPdmPeerSqlError& error) {
    // Nothing of the request stays in the store; every part is answered
    // with an error document.
    transaction.reset();
    // The rollback took the completed row away as well, so it is open again and Finish completes
    // it. That needs the old transaction gone, hence the reset first.
    m_StoreEnded = false;
    // Answers made before the failure speak of a state that was rolled back and must not be
    // written.
    outputs.clear();
    failed = true;
    Note("the store: " + error.text);
    for (const KDNPdmPeerRequest& request : requests)
      outputs.push_back({"KDN" + call.action + "Response" +
                             (request.part > 0 ? "_" + std::to_string(request.part) : "") + ".xml",
                         PeerErrorDocument("KDNPdmPeer: the store failed: " + error.text, m_Behaviour), "error"});
  }
  // With NoResponse nothing is written, yet the exit code and the marker are handled as usual.
  for (const Output& output : outputs) {
    if (m_Behaviour.response == KDNPdmPeerBehaviour::NoResponse) continue;
    if (m_Behaviour.response == KDNPdmPeerBehaviour::Malformed) {
      if (!Write(output.name, PeerMalformedText, "malformed")) failed = true;
      continue;
    }
    if (!Write(output.name, output.text, output.kind)) failed = true;
  }
  if (call.async) {
    if (m_Behaviour.marker == KDNPdmPeerBehaviour::MarkerLate) {
      if (m_Journaled) m_Journal.Save();
      // The answers are written and committed by now; an end during this wait only leaves the
      // marker in place.
      if (!PeerWait(m_Behaviour.markerDelayMilliseconds, false, m_Options)) {
        Note("ended while it waited");
        return Finish(KDNPdmPeer::ExitEnded);
      }
    }
    if (m_Behaviour.marker == KDNPdmPeerBehaviour::MarkerAfter || m_Behaviour.marker == KDNPdmPeerBehaviour::MarkerLate)
      RemoveMarker();
  }
  return Finish(ExitCode(failed ? PeerExitFailed : 0));
}

// Neither the server nor a marker takes part. A folder that cannot be opened is just noted, and
// the call succeeds unless the control file sets another exit code.
int PeerRun::RunExit() {
  std::string problem;
  if (!m_Exchange.Open(m_Line.exitExchangeFolder, problem)) Note("the exchange folder: " + problem);
  if (!Delay()) return Finish(KDNPdmPeer::ExitEnded);
  return Finish(ExitCode(0));
}

int PeerRun::RunFileClient() {
  const KDNPdmPeerTransferCall& call = m_Line.transfer;
  // Any verb other than "download" is handled as an upload.
  const bool download = call.verb == "download";
  std::string problem;
  JournalLoginXml(call.loginXml);
  if (!m_Exchange.Open(call.exchangeFolder, problem)) {
    Note("the exchange folder: " + problem);
    return Finish(ExitCode(PeerExitFailed));
  }
  if (!CheckCredentials(call.user, call.password)) {
    Note("the credentials were refused");
    return Finish(ExitCode(PeerExitLoginProblem));
  }
  try {
    // A second check after the control file's: here the store decides, and its refusal replaces an
    // "accepted" already in the journal. Without a store it is left out.
    if (m_Store && !m_Server->Authenticate(call.user, call.password, problem)) {
      m_Journal.Entry().credentials = "refused";
      Note(problem);
      return Finish(ExitCode(PeerExitLoginProblem));
    }
  } catch (const KDNPdmPeerSqlError& error) {
    Note("the store: " + error.text);
    return Finish(ExitCode(PeerExitFailed));
  }
  std::string list;
  if (!m_Exchange.Read(call.listFileName, list, problem)) {
    Note("the list file: " + problem);
    return Finish(ExitCode(PeerExitFailed));
  }
  m_Journal.Entry().lists.push_back({call.listFileName, m_Journal.Masked(list, call.listFileName)});
  if (!Delay()) return Finish(KDNPdmPeer::ExitEnded);

  // One entry per line that is not empty: 6 fields for a download, 8 for an
  // upload, separated by "|"; the third is a file of the exchange folder.
  const size_t fieldCount = download ? 6 : 8;
  // The verb names the root element, "downloadResult" or "uploadResult"; one message is added per
  // entry, in the order of the list.
  std::string result = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + call.verb + "Result>\n<messages>\n";
  bool anyFailed = false;
  // One transaction of the store for the whole list, committed before the
  // result file is written.
  std::unique_ptr<KDNPdmPeerSqlTransaction> transaction;
  try {
  if (m_Store) transaction = std::make_unique<KDNPdmPeerSqlTransaction>(m_Store->Database());
  for (size_t begin = 0; begin < list.size();) {
    size_t end = list.find('\n', begin);
    if (end == std::string::npos) end = list.size();
    std::string line = list.substr(begin, end - begin);
    // For a last line without a line end this gives list.size() + 1, which ends the loop.
    begin = end + 1;
    // Accepts lists with Windows line ends; otherwise the carriage return would become part of the
    // last field.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    KDNPdmPeerTransferEntry entry;
    // Empty fields are kept, so n bars give n + 1 fields: "k||f" is "k", "" and "f". There is
    // always at least one field, so the key can be read before the count is checked.
    for (size_t from = 0;;) {
      const size_t bar = line.find('|', from);
      entry.fields.push_back(line.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
      if (bar == std::string::npos) break;
      from = bar + 1;
    }
    entry.pdmKey = entry.fields[0];
    // Starts as "NOK"; a branch has to succeed or skip on purpose to change that, so a failure on
    // the way needs no code of its own.
    KDNPdmPeerJournalEntry::Transfer outcome{entry.pdmKey, "", "NOK", ""};
    if (entry.fields.size() != fieldCount) {
      outcome.message = "the line has " + std::to_string(entry.fields.size()) + " fields, not " +
                        std::to_string(fieldCount);
    } else if (!m_Exchange.NameOf(entry.fields[2], entry.fileName, outcome.message)) {
      // Refused: a path outside the exchange folder.
    } else if (download) {
      // Set only once the name is accepted; a refused path is reported with an empty fileName.
      outcome.file = entry.fileName;
      std::string bytes;
      // The file is written only when the server delivered it. Both calls share the message, which
      // tells the step that failed.
      if (m_Server->Fetch(entry, bytes, outcome.message) &&
          m_Exchange.WriteUnflushed(entry.fileName, bytes, outcome.message))
        outcome.result = "OK";
    } else if (!m_Behaviour.skippedUploadFile.empty() && entry.fileName == m_Behaviour.skippedUploadFile) {
      // Left out for the reason the control names: nothing is stored.
      outcome.file = entry.fileName;
      outcome.result = "SKIPPED";
      outcome.message = m_Behaviour.skippedUploadMessage;
    } else {
      outcome.file = entry.fileName;
      std::string bytes;
      // The bytes are read first, so a file missing from the exchange folder never reaches the
      // server's Store.
      if (m_Exchange.Read(entry.fileName, bytes, outcome.message) &&
          m_Server->Store(entry, bytes, outcome.message))
        outcome.result = "OK";
    }
    // A skipped file is no failure of the transfer.
    anyFailed = anyFailed || (outcome.result != "OK" && outcome.result != "SKIPPED");
    result += "<message id=\"" + KDNPdmPeerEscape(outcome.id, true) + "\" fileName=\"" +
              KDNPdmPeerEscape(outcome.file, true) + "\" result=\"" + outcome.result + "\" message=\"" +
              KDNPdmPeerEscape(outcome.message, true) + "\"/>\n";
    // Besides the journal, this list is the source for the result rebuilt after a store failure
    // and for the fault of a failed upload.
    m_Journal.Entry().transfers.push_back(outcome);
  }
  result += "</messages>\n</" + call.verb + "Result>\n";
  if (m_Store) {
    m_StoreRequests = "== " + call.listFileName + "\n" + PeerJournalText(m_Journal.Masked(list, call.listFileName)) + "\n";
    m_StoreResponses = "== " + call.verb + "Result.xml\n" + PeerJournalText(result);
    EndStoreJournal(ExitCode(anyFailed ? (download ? PeerExitDownloadProblem : PeerExitUploadProblem) : 0));
    transaction->Commit();
  }
  } catch (const KDNPdmPeerSqlError& error) {
    // Nothing of the transfer stays in the store: every entry failed.
    transaction.reset();
    m_StoreEnded = false;
    Note("the store: " + error.text);
    // The text built so far may report entries as "OK" that the rollback undid, so it is made anew
    // from the journal's outcomes, now all "NOK".
    result = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + call.verb + "Result>\n<messages>\n";
    for (KDNPdmPeerJournalEntry::Transfer& outcome : m_Journal.Entry().transfers) {
      outcome.result = "NOK";
      outcome.message = "the store failed: " + error.text;
      result += "<message id=\"" + KDNPdmPeerEscape(outcome.id, true) + "\" fileName=\"" +
                KDNPdmPeerEscape(outcome.file, true) + "\" result=\"NOK\" message=\"" +
                KDNPdmPeerEscape(outcome.message, true) + "\"/>\n";
    }
    result += "</messages>\n</" + call.verb + "Result>\n";
    anyFailed = true;
  }

  std::string canned;
  // A canned result replaces the text only; the outcomes and the exit code still come from the
  // real transfer.
  if (m_Server->CannedTransferResult(call.verb, canned)) result = canned;
  if (call.async && m_Behaviour.marker == KDNPdmPeerBehaviour::MarkerBefore) RemoveMarker();
  bool failed = anyFailed;
  const std::string resultName = download ? "downloadResult.xml" : "uploadResult.xml";
  if (m_Behaviour.response == KDNPdmPeerBehaviour::Malformed) {
    // Write stands first on purpose: with failed in front, the short circuit would leave the file
    // unwritten once an entry has failed.
    failed = !Write(resultName, PeerMalformedText, "malformed") || failed;
  } else if (m_Behaviour.response == KDNPdmPeerBehaviour::Answer) {
    failed = !Write(resultName, result, "result") || failed;
  }
  // An error document set by the control file goes before one for the store's refusals, and it
  // makes the upload fail even if each file was stored.
  if (!download && m_Behaviour.WantsErrorDocument()) {
    Write("KDNUploadResponse.xml", PeerErrorDocument(m_Behaviour.errorText, m_Behaviour), "error");
    failed = true;
  } else if (!download && m_Store && anyFailed) {
    // The store refused a file: the first refusal as the fault the
    // connector shows.
    KDNPdmPeerBehaviour fault = m_Behaviour;
    fault.hasFault = true;
    fault.faultCode = "Server";
    for (const KDNPdmPeerJournalEntry::Transfer& outcome : m_Journal.Entry().transfers)
      if (outcome.result != "OK" && fault.faultString.empty()) fault.faultString = outcome.message;
    Write("KDNUploadResponse.xml", PeerErrorDocument("KDNPdmPeer: the upload failed", fault), "error");
  }
  if (call.async) {
    if (m_Behaviour.marker == KDNPdmPeerBehaviour::MarkerLate) {
      if (m_Journaled) m_Journal.Save();
      if (!PeerWait(m_Behaviour.markerDelayMilliseconds, false, m_Options)) {
        Note("ended while it waited");
        return Finish(KDNPdmPeer::ExitEnded);
      }
    }
    if (m_Behaviour.marker == KDNPdmPeerBehaviour::MarkerAfter || m_Behaviour.marker == KDNPdmPeerBehaviour::MarkerLate)
      RemoveMarker();
  }
  // By default a failed download ends with 4 and a failed upload with 5, whether an entry or the
  // writing of the result file failed.
  return Finish(ExitCode(failed ? (download ? PeerExitDownloadProblem : PeerExitUploadProblem) : 0));
}

// What the program says when it is started without arguments.
const char* const PeerUsageText =
    "usage: KDNPdmPeer admin STORE init | seed FIXTURE [SCHEMA-FILE] | dump | expire-sessions |\n"
    "                        inject ACTION[#CALL] FAULT | journal\n"
    "         STORE is a path or sqlite:PATH; FIXTURE a fixture file (fixtures/demo.xml) or generated:N\n"
    "       KdnArasSoapClient.exe ITEM1 ... ITEM13     the SOAP client, as the connector starts it\n"
    "       KdnArasFileClient.exe download|upload ...  the file-transfer program, as the connector starts it\n"
    "       (under any other name the first argument tells which: admin, download, upload, -exit, or the\n"
    "       13 items of the SOAP client; KDN_PDM_PEER_DIR names the peer folder of canned answers)\n"
    "See KDNPdmPeer/README.md.\n";

}  // namespace

namespace KDNPdmPeer {

bool IsAdmin(const std::vector<std::string>& iArguments) {
  if (iArguments.size() < 2 || iArguments[1] != "admin") return false;
  const std::string& program = iArguments[0];
  // The part behind the last slash, or the whole text when there is none: "/opt/KDNPdmPeer" gives
  // "KDNPdmPeer".
  const std::string name = program.substr(program.find_last_of('/') == std::string::npos ? 0 : program.find_last_of('/') + 1);
  // Compares the first 17 characters, the length of both names, so a suffix such as ".exe" does
  // not matter. Under these names "admin" is an ordinary first argument of a call, not the admin
  // command.
  return name.compare(0, 17, "KdnArasSoapClient") != 0 && name.compare(0, 17, "KdnArasFileClient") != 0;
}

int Run(const std::vector<std::string>& iArguments, const RunOptions& iOptions) {
  // The first argument is the program's own name, so a size of 1 means that nothing was given.
  if (iArguments.size() <= 1) {
    // Started by hand without arguments: how to run it.
    std::fputs(PeerUsageText, stderr);
    return ExitUsage;
  }
  if (IsAdmin(iArguments)) {
    std::string output;
    const int code = KDNPdmPeerAdmin(iArguments, output);
    // Codes 0 and 3 send the output to stdout, the others to stderr. It is written by its length,
    // so a null byte does not cut it short.
    std::fwrite(output.data(), 1, output.size(), code == 0 || code == 3 ? stdout : stderr);
    return code;
  }
  PeerRun run(iArguments, iOptions);
  return run.Execute();
}

int RunWithEnvironment(const std::vector<std::string>& iArguments) {
  RunOptions options;
  // An unset variable leaves the folder empty, which means a run without journal and control file.
  // No endRequested is set here, so a wait is not cut short from inside the program.
  if (const char* folder = std::getenv(PeerFolderVariable)) options.peerFolder = folder;
  return Run(iArguments, options);
}

}  // namespace KDNPdmPeer
