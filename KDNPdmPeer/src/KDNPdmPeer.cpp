// The two programs of the peer over the server: the SOAP client (and its
// "-exit" call) and the file-transfer program, with the control file's
// misbehaviour and the journal.

#include "KDNPdmPeer.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "CATIDOMNodeList.h"
#include "KDNPdmPeerCommandLine.h"
#include "KDNPdmPeerControl.h"
#include "KDNPdmPeerExchange.h"
#include "KDNPdmPeerJournal.h"
#include "KDNPdmPeerServer.h"
#include "KDNPdmPeerXml.h"

namespace {

const char* const PeerControlName = "control.txt";
// What "response = malformed" writes: an element that never ends.
const char* const PeerMalformedText = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"";
// The exit codes of the peer's answers.
constexpr int PeerExitFailed = 1;
constexpr int PeerExitLoginProblem = 2;
constexpr int PeerExitDownloadProblem = 4;
constexpr int PeerExitUploadProblem = 5;

// Waits iMilliseconds (iForever: until ended); false when the caller ended
// the program meanwhile.
bool PeerWait(long iMilliseconds, bool iForever, const KDNPdmPeer::RunOptions& iOptions) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(iMilliseconds);
  for (;;) {
    if (iOptions.endRequested && iOptions.endRequested()) return false;
    const auto now = std::chrono::steady_clock::now();
    if (!iForever && now >= until) return true;
    auto slice = std::chrono::milliseconds(10);
    if (!iForever) slice = std::min(slice, std::chrono::duration_cast<std::chrono::milliseconds>(until - now) +
                                               std::chrono::milliseconds(1));
    std::this_thread::sleep_for(slice);
  }
}

// The error document of the SOAP client (written under the response's name).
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
  PeerRun(const std::vector<std::string>& iArguments, const KDNPdmPeer::RunOptions& iOptions)
      : m_Arguments(iArguments), m_Options(iOptions), m_Line(KDNPdmPeerParseCommandLine(iArguments)) {}

  int Execute();

 private:
  // Reads the control file; false (noted) when it cannot be read.
  bool ReadControl();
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

  const std::vector<std::string>& m_Arguments;
  const KDNPdmPeer::RunOptions& m_Options;
  KDNPdmPeerCommandLine m_Line;
  KDNPdmPeerControl m_Control;
  KDNPdmPeerBehaviour m_Behaviour;
  KDNPdmPeerJournal m_Journal;
  bool m_Journaled = false;
  KDNPdmPeerFolder m_Exchange;
  std::unique_ptr<KDNPdmPeerServer> m_Server;
};

int PeerRun::Execute() {
  const bool hasPeer = !m_Options.peerFolder.empty();
  std::string problem;
  if (hasPeer) m_Journaled = m_Journal.Begin(m_Options.peerFolder, m_Line.action, problem);
  KDNPdmPeerJournalEntry& entry = m_Journal.Entry();
  static const char* const programs[] = {"unknown", "soap", "exit", "file"};
  entry.program = programs[m_Line.personality];
  entry.arguments = KDNPdmPeerMaskedArguments(m_Arguments, m_Line);
  const std::string& password =
      m_Line.personality == KDNPdmPeerCommandLine::FileClient ? m_Line.transfer.password : m_Line.soap.password;
  m_Journal.SetSecret(password);
  if (!hasPeer) Note("no peer folder: KDN_PDM_PEER_DIR is not set");
  if (hasPeer && !m_Journaled) return PeerExitFailed;
  if (!ReadControl()) return Finish(KDNPdmPeer::ExitUsage);
  m_Behaviour = m_Control.BehaviourFor(m_Line.action, entry.call > 0 ? entry.call : 1);
  if (!m_Line.problem.empty()) {
    Note(m_Line.problem);
    return Finish(KDNPdmPeer::ExitUsage);
  }
  m_Server = KDNPdmPeerMakeServer(m_Options.peerFolder);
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
  return true;
}

int PeerRun::Finish(int iExitCode) {
  KDNPdmPeerJournalEntry& entry = m_Journal.Entry();
  entry.ended = true;
  entry.exitCode = iExitCode;
  if (m_Journaled) m_Journal.Save();
  return iExitCode;
}

bool PeerRun::CheckCredentials(const std::string& iUser, const std::string& iPassword) {
  if (!m_Behaviour.checkUser && !m_Behaviour.checkPassword) return true;
  const bool accepted = (!m_Behaviour.checkUser || m_Behaviour.user == iUser) &&
                        (!m_Behaviour.checkPassword || m_Behaviour.password == iPassword);
  m_Journal.Entry().credentials = accepted ? "accepted" : "refused";
  return accepted;
}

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
    m_Journal.Entry().loginAttributes.emplace_back(
        name, name == "Password" ? std::string("---") : m_Journal.Masked(value, "login XML"));
  }
}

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
  if (!m_Exchange.Remove(KDNPdmPeerFolder::MarkerName, problem)) {
    Note(problem);
    return true;
  }
  m_Journal.Entry().removed.push_back(KDNPdmPeerFolder::MarkerName);
  return true;
}

bool PeerRun::Delay() {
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
  JournalLoginXml(call.loginXml);
  if (!m_Exchange.Open(call.exchangeFolder, problem)) {
    Note("the exchange folder: " + problem);
    return Finish(ExitCode(PeerExitFailed));
  }
  if (call.parallelRequests < 1) {
    Note("no request to read for " + std::to_string(call.parallelRequests) + " parallel requests");
    return Finish(ExitCode(PeerExitFailed));
  }
  const bool accepted = CheckCredentials(call.user, call.password);

  // The request files: the name of item 6, numbered for parallel parts.
  const size_t dot = call.requestFileName.rfind('.');
  const std::string stem = dot == std::string::npos ? call.requestFileName : call.requestFileName.substr(0, dot);
  const std::string extension = dot == std::string::npos ? "" : call.requestFileName.substr(dot);
  std::vector<KDNPdmPeerRequest> requests;
  std::vector<std::string> failures;  // per part: why it cannot be answered ("" when it can)
  for (long part = call.parallelRequests == 1 ? 0 : 1; part <= (call.parallelRequests == 1 ? 0 : call.parallelRequests);
       ++part) {
    KDNPdmPeerRequest request;
    request.action = call.action;
    request.targetAddress = call.targetAddress;
    request.user = call.user;
    request.part = static_cast<int>(part);
    request.fileName = part == 0 ? call.requestFileName : stem + "_" + std::to_string(part) + extension;
    std::string failure;
    if (!m_Exchange.Read(request.fileName, request.text, problem)) {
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
    requests.push_back(std::move(request));
    failures.push_back(failure);
  }
  if (!Delay()) return Finish(KDNPdmPeer::ExitEnded);

  if (call.async && m_Behaviour.marker == KDNPdmPeerBehaviour::MarkerBefore) RemoveMarker();
  bool failed = false;
  for (size_t i = 0; i < requests.size(); ++i) {
    const KDNPdmPeerRequest& request = requests[i];
    const std::string name =
        "KDN" + call.action + "Response" + (request.part > 0 ? "_" + std::to_string(request.part) : "") + ".xml";
    std::string text;
    const char* kind = "answer";
    if (!accepted) {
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
      if (answer.kind == KDNPdmPeerAnswer::Nothing) continue;
      if (answer.kind == KDNPdmPeerAnswer::ClientError) {
        Note(answer.text);
        text = PeerErrorDocument(answer.text, m_Behaviour);
        kind = "error";
        failed = true;
      } else {
        text = answer.text;
      }
    }
    if (m_Behaviour.response == KDNPdmPeerBehaviour::NoResponse) continue;
    if (m_Behaviour.response == KDNPdmPeerBehaviour::Malformed) {
      text = PeerMalformedText;
      kind = "malformed";
    }
    if (!Write(name, text, kind)) failed = true;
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
  return Finish(ExitCode(failed ? PeerExitFailed : 0));
}

int PeerRun::RunExit() {
  std::string problem;
  if (!m_Exchange.Open(m_Line.exitExchangeFolder, problem)) Note("the exchange folder: " + problem);
  if (!Delay()) return Finish(KDNPdmPeer::ExitEnded);
  return Finish(ExitCode(0));
}

int PeerRun::RunFileClient() {
  const KDNPdmPeerTransferCall& call = m_Line.transfer;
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
  std::string result = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + call.verb + "Result>\n<messages>\n";
  bool anyFailed = false;
  for (size_t begin = 0; begin < list.size();) {
    size_t end = list.find('\n', begin);
    if (end == std::string::npos) end = list.size();
    std::string line = list.substr(begin, end - begin);
    begin = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    KDNPdmPeerTransferEntry entry;
    for (size_t from = 0;;) {
      const size_t bar = line.find('|', from);
      entry.fields.push_back(line.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
      if (bar == std::string::npos) break;
      from = bar + 1;
    }
    entry.pdmKey = entry.fields[0];
    KDNPdmPeerJournalEntry::Transfer outcome{entry.pdmKey, "", "NOK", ""};
    if (entry.fields.size() != fieldCount) {
      outcome.message = "the line has " + std::to_string(entry.fields.size()) + " fields, not " +
                        std::to_string(fieldCount);
    } else if (!m_Exchange.NameOf(entry.fields[2], entry.fileName, outcome.message)) {
      // Refused: a path outside the exchange folder.
    } else if (download) {
      outcome.file = entry.fileName;
      std::string bytes;
      if (m_Server->Fetch(entry, bytes, outcome.message) && m_Exchange.Write(entry.fileName, bytes, outcome.message))
        outcome.result = "OK";
    } else {
      outcome.file = entry.fileName;
      std::string bytes;
      if (m_Exchange.Read(entry.fileName, bytes, outcome.message) &&
          m_Server->Store(entry, bytes, outcome.message))
        outcome.result = "OK";
    }
    anyFailed = anyFailed || outcome.result != "OK";
    result += "<message id=\"" + KDNPdmPeerEscape(outcome.id, true) + "\" fileName=\"" +
              KDNPdmPeerEscape(outcome.file, true) + "\" result=\"" + outcome.result + "\" message=\"" +
              KDNPdmPeerEscape(outcome.message, true) + "\"/>\n";
    m_Journal.Entry().transfers.push_back(outcome);
  }
  result += "</messages>\n</" + call.verb + "Result>\n";

  std::string canned;
  if (m_Server->CannedTransferResult(call.verb, canned)) result = canned;
  if (call.async && m_Behaviour.marker == KDNPdmPeerBehaviour::MarkerBefore) RemoveMarker();
  bool failed = anyFailed;
  const std::string resultName = download ? "downloadResult.xml" : "uploadResult.xml";
  if (m_Behaviour.response == KDNPdmPeerBehaviour::Malformed) {
    failed = !Write(resultName, PeerMalformedText, "malformed") || failed;
  } else if (m_Behaviour.response == KDNPdmPeerBehaviour::Answer) {
    failed = !Write(resultName, result, "result") || failed;
  }
  if (!download && m_Behaviour.WantsErrorDocument()) {
    Write("KDNUploadResponse.xml", PeerErrorDocument(m_Behaviour.errorText, m_Behaviour), "error");
    failed = true;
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
  return Finish(ExitCode(failed ? (download ? PeerExitDownloadProblem : PeerExitUploadProblem) : 0));
}

}  // namespace

namespace KDNPdmPeer {

int Run(const std::vector<std::string>& iArguments, const RunOptions& iOptions) {
  PeerRun run(iArguments, iOptions);
  return run.Execute();
}

int RunWithEnvironment(const std::vector<std::string>& iArguments) {
  RunOptions options;
  if (const char* folder = std::getenv(PeerFolderVariable)) options.peerFolder = folder;
  return Run(iArguments, options);
}

}  // namespace KDNPdmPeer
