// The headless host: set-up, start-up, the actions and the shutdown.

#include "KDNHost.h"

#include "KDNHostMacro.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>

#include "CATApplicationFrame.h"
#include "CATError.h"
#include "CATMetaClass.h"
#include "KDNBaseStartup.h"
#include "KDNCommUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHostInteractive.h"
#include "KDNHostOutput.h"
#include "KDNHostScript.h"
#include "KDNHostSession.h"
#include "KDNIPdmNodeCont.h"
#include "KDNSchemaUtil.h"

namespace {

const char* const kProgram = "kdn-host";
// The environment setting that names the schema file.
const char* const kSchemaFileVariable = "KDN_SCHEMA_FILE";
// The largest script the host reads (a benchmark's script of ten thousand
// clicks in a PDM window is over a megabyte).
const std::uintmax_t kMaxScriptSize = std::uintmax_t(16) << 20;

// Environment settings made for one run, put back at its end.
class EnvironmentChanges {
 public:
  EnvironmentChanges() = default;
  EnvironmentChanges(const EnvironmentChanges&) = delete;
  EnvironmentChanges& operator=(const EnvironmentChanges&) = delete;
  ~EnvironmentChanges() {
    for (const auto& Saved : m_Saved) {
      if (Saved.second)
        ::setenv(Saved.first.c_str(), Saved.second->c_str(), 1);
      else
        ::unsetenv(Saved.first.c_str());
    }
  }
  void Set(const std::string& iName, const std::string& iValue) {
    if (!m_Saved.count(iName)) {
      const char* pcOld = std::getenv(iName.c_str());
      m_Saved[iName] = pcOld ? std::optional<std::string>(pcOld) : std::nullopt;
    }
    ::setenv(iName.c_str(), iValue.c_str(), 1);
  }

 private:
  std::map<std::string, std::optional<std::string>> m_Saved;
};

bool ReadScript(const std::string& iPath, std::string* pText, std::string* pError) {
  std::error_code Error;
  const std::filesystem::file_status Status = std::filesystem::status(iPath, Error);
  if (Error || !std::filesystem::is_regular_file(Status)) {
    *pError = "cannot read the script " + iPath;
    return false;
  }
  const std::uintmax_t iSize = std::filesystem::file_size(iPath, Error);
  if (Error || iSize > kMaxScriptSize) {
    *pError = Error ? "cannot read the script " + iPath : "the script " + iPath + " is too large";
    return false;
  }
  std::ifstream In(iPath, std::ios::binary);
  pText->assign(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
  if (!In && !In.eof()) {
    *pError = "cannot read the script " + iPath;
    return false;
  }
  return true;
}

// The information list; an error equal to the failure that the summary
// line reports is not printed twice.
void PrintInformationList(std::ostream& out, const std::string& iFailure = std::string()) {
  for (const std::string& Line : KDNHostSession::TakeInformationList())
    if (iFailure.empty() || Line != "error: " + iFailure) out << "  " << Line << "\n";
}

// The variables whose values are passwords: those a login reads its password
// from. A set-up line giving one is printed without its value.
std::set<std::string> PasswordVariables(const KDNHostScript& Script) {
  std::set<std::string> Names;
  for (const KDNHostScriptLine& Line : Script.Actions())
    if (Line.verb == "login" && Line.arguments.size() > 1 && Line.arguments[1].rfind("env:", 0) == 0)
      Names.insert(Line.arguments[1].substr(4));
  return Names;
}

}  // namespace

int KDNHost::Main(const std::vector<std::string>& iArguments, std::ostream& out, std::ostream& err) {
  if (iArguments.size() == 1 && (iArguments[0] == "-h" || iArguments[0] == "--help")) {
    out << "usage: " << kProgram << " [--verbose] SCRIPT\n"
        << "Runs the user actions of SCRIPT as a CATIA session, in batch mode or, when SCRIPT drives commands,\n"
        << "dialogs or boxes, as an interactive session (see host/README.md). It prints what the user sees;\n"
        << "--verbose (or the script's line \"verbose on\") adds the session's internals: commands, dialog and\n"
        << "widget names, session events, the trace.\n"
        << "Exit code: 0 every action succeeded, 1 an action failed, 2 the script could not be run.\n";
    return kSucceeded;
  }
  const bool bVerbose = !iArguments.empty() && iArguments[0] == "--verbose";
  const size_t iScript = bVerbose ? 1 : 0;
  if (iArguments.size() != iScript + 1 || iArguments[iScript].empty() || iArguments[iScript][0] == '-') {
    err << "usage: " << kProgram << " [--verbose] SCRIPT\n";
    return kNotRun;
  }
  // The transcript on standard output's buffer, as a stream of its own: the
  // libraries' trace writes to std::cout, which a quiet run keeps off it.
  std::ostream Transcript(out.rdbuf());
  KDNHostConsole Console(Transcript);
  return RunScript(iArguments[iScript], Transcript, bVerbose, &Console);
}

int KDNHost::Run(const std::string& iScriptPath, std::ostream& out, bool bVerbose) {
  return RunScript(iScriptPath, out, bVerbose, nullptr);
}

int KDNHost::RunScript(const std::string& iScriptPath, std::ostream& out, bool bVerbose, KDNHostConsole* pConsole) {
  std::string Text, Problem;
  KDNHostScript Script;
  if (!ReadScript(iScriptPath, &Text, &Problem) || !Script.Parse(Text, &Problem)) {
    out << kProgram << ": " << (Problem.rfind("line ", 0) == 0 ? iScriptPath + ": " : "") << Problem << "\n";
    return kNotRun;
  }
  // What the user sees, or the internals too.
  const KDNHostOutput::Scope Verbose(bVerbose || Script.IsVerbose());
  if (pConsole && !KDNHostOutput::IsVerbose()) pConsole->Quiet();
  out << kProgram << ": script " << iScriptPath << "\n";

  // ---- set-up ----
  EnvironmentChanges Environment;
  const std::set<std::string> Secrets = PasswordVariables(Script);
  for (const KDNHostScriptLine& Line : Script.Setup()) {
    if (Line.verb == "schema") {
      std::error_code Ignored;
      const std::string Path = std::filesystem::absolute(Line.arguments[0], Ignored).string();
      Environment.Set(kSchemaFileVariable, Path);
      out << "  schema " << KDNHostScript::Quote(Path) << "\n";
    } else if (Line.verb == "verbose") {
      out << "  verbose " << Line.arguments[0] << "\n";
    } else {
      Environment.Set(Line.arguments[0], Line.arguments[1]);
      out << "  set " << Line.arguments[0] << " "
          << (Secrets.count(Line.arguments[0]) ? std::string("********") : KDNHostScript::Quote(Line.arguments[1]))
          << "\n";
    }
  }

  // ---- start-up. A script of service actions only runs in batch mode (no
  // dialogs; messages to the information list); a script that drives
  // commands, dialogs or boxes runs as an interactive session: the frame,
  // its application window and layout, and the loop come first. Then the
  // base library, the schema, which every action needs, and the libraries
  // nobody links, loaded through the dictionary: the communication component
  // and the model library (the session's PDM node container) ----
  const bool bInteractive = Script.IsInteractive();
  if (bInteractive)
    KDNHostInteractive::CreateFrame();
  else
    KDNGlobVarsUtil::SetUseBatchMode();
  HRESULT hr = KDNBaseStartup::Initialize();
  if (SUCCEEDED(hr)) {
    KDNSchema* pSchema = nullptr;
    hr = KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema);
  }
  if (SUCCEEDED(hr)) {
    KDNICommunicationServices_var spComm;
    hr = KDNCommUtil::GetCommComponent(&spComm);
  }
  if (SUCCEEDED(hr) && !bInteractive) {
    KDNIPdmNodeCont_var spCont;
    hr = KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spCont);
  }
  // The session's own container is the session object's there: a container
  // made and dropped loads the model library.
  if (SUCCEEDED(hr) && bInteractive) {
    KDNIPdmNodeCont* pCont = nullptr;
    hr = ::CATInstantiateComponent("KDNPdmNodeCont", IID_KDNIPdmNodeCont, reinterpret_cast<void**>(&pCont));
    if (pCont) pCont->Release();
  }
  if (FAILED(hr)) {
    const std::string Message = KDNHostSession::FailureText(hr);
    PrintInformationList(out);
    out << kProgram << ": the session could not start: " << Message << "\n";
    KDNBaseStartup::Shutdown();
    if (bInteractive)
      CATApplicationFrame::DeleteFrame();
    else
      KDNGlobVarsUtil::UnSetUseBatchMode();
    return kNotRun;
  }
  PrintInformationList(out);
  KDNHostInteractive Interactive;
  if (bInteractive) Interactive.Start(out);

  // ---- the actions ----
  int iSucceeded = 0;
  int iFailedLine = 0;
  size_t iDone = 0;
  {
    KDNHostSession Session;
    // The objects a macro holds go before the session ends.
    KDNHostMacro Macro;
    const std::vector<KDNHostScriptLine>& Actions = Script.Actions();
    for (; iDone < Actions.size(); iDone++) {
      const KDNHostScriptLine& Line = Actions[iDone];
      out << "> " << Line.Echo() << "\n";
      if (bInteractive) Interactive.BeginAction(Line);
      KDNHostOutcome Outcome =
          Line.verb == "macro"                     ? Macro.Run(Line, out)
          : KDNHostScript::IsInteractiveLine(Line) ? Interactive.Run(Line, out)
                                                   : Session.Run(Line);
      if (bInteractive) {
        Interactive.Settle(out);
        Outcome = Interactive.Conclude(Outcome, out);
      }
      PrintInformationList(out, Outcome.bSucceeded ? std::string() : Outcome.text);
      // A line that expects its action to fail goes on when it does.
      if (Line.bExpectFailure && !Outcome.bSucceeded) {
        out << "= failed as expected: " << Outcome.text << "\n";
        iSucceeded++;
        continue;
      }
      if (Line.bExpectFailure) {
        Outcome.bSucceeded = false;
        Outcome.text = "expected to fail, but it succeeded: " + Outcome.text;
      }
      if (Outcome.bSucceeded) {
        out << "= ok: " << Outcome.text << "\n";
        iSucceeded++;
        continue;
      }
      if (Line.bAttempt) {
        out << "= ok: attempted, it failed: " << Outcome.text << "\n";
        iSucceeded++;
        continue;
      }
      out << "= FAILED: " << Outcome.text << "\n";
      iFailedLine = Line.iLineNumber;
      iDone++;
      break;
    }
    out.flush();
  }

  // ---- shutdown ----
  Interactive.End(out);
  KDNBaseStartup::Shutdown();
  PrintInformationList(out);
  if (bInteractive)
    CATApplicationFrame::DeleteFrame();
  else
    KDNGlobVarsUtil::UnSetUseBatchMode();

  const size_t iTotal = Script.Actions().size();
  out << kProgram << ": " << iSucceeded << " of " << iTotal << " actions succeeded";
  if (iFailedLine > 0) {
    out << "; stopped at line " << iFailedLine;
    if (iTotal > iDone) out << ", " << (iTotal - iDone) << " skipped";
  }
  out << "\n";
  out.flush();
  return iFailedLine > 0 ? kActionFailed : kSucceeded;
}
