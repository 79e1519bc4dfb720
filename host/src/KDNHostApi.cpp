// The host's "api" action: the external API called as a program without a
// user calls it.

#include "KDNHostApi.h"

#include <cctype>
#include <cstdlib>
#include <ostream>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATICatalogDescription.h"
#include "CATIDocId.h"
#include "CATListOfCATUnicodeString.h"
#include "CATPathUtil.h"
#include "CATUnicodeString.h"
#include "KDNErrorUtil.h"
#include "KDNCatalogUtil.h"
#include "KDNExternalApi.h"
#include "KDNFileUtil.h"
#include "KDNHostPrivateFile.h"
#include "KDNHostScript.h"

namespace {

// Checks the words of an "api" script line and then makes the call it names. CheckArguments and
// CheckPasswordSource return an empty text for a good line and the message to show otherwise. Run
// and its helpers index the words without counting them, so a line must have passed CheckArguments
// first. Results become a KDNHostOutcome through ApiOutcome, while the functions that hand back
// lists print them to the transcript before the outcome is made.
const char* const kEnvSource = "env:";
// The lengths of the two prefixes are repeated as numbers below: substr(4) for "env:", substr(5)
// and size() == 5 for "file:". A changed prefix needs those changed too.
const char* const kFileSource = "file:";

KDNHostOutcome ApiDone(const std::string& iSummary) { return KDNHostOutcome{true, iSummary}; }
KDNHostOutcome ApiRefused(const std::string& iMessage) { return KDNHostOutcome{false, iMessage}; }

// Accepts letters, digits and underscores, with no digit in front; an empty name is refused. The
// casts matter because the ctype functions are undefined for negative char values.
bool ApiIsVariableName(const std::string& iName) {
  if (iName.empty() || std::isdigit(static_cast<unsigned char>(iName[0]))) return false;
  for (const char c : iName)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

void ApiWipe(std::string& ioSecret) {
  // The characters are overwritten first, since clear() by itself only sets the length to zero.
  for (char& c : ioSecret) c = '\0';
  ioSecret.clear();
}

void ApiWipe(CATUnicodeString& ioSecret) {
  const int iLength = ioSecret.GetLengthInChar();
  // The run of asterisks is as long as the text, so the whole text is replaced; an empty string
  // skips this step.
  if (iLength > 0) ioSecret.ReplaceSubString(0, iLength, CATUnicodeString(CATUnicodeChar('*'), (size_t)iLength));
  ioSecret.Reset();
}

// The password the source names; false with *pProblem when there is none.
bool ApiReadPassword(const std::string& iSource, std::string* pPassword, std::string* pProblem) {
  // rfind with position 0 is a "starts with" test. Whatever does not start with "env:" is taken as
  // "file:" below, which holds because CheckArguments refuses other sources.
  if (iSource.rfind(kEnvSource, 0) == 0) {
    const std::string Name = iSource.substr(4);
    const char* pcValue = std::getenv(Name.c_str());
    // A variable set to nothing counts as one that is not set.
    if (!pcValue || !*pcValue) {
      *pProblem = "the environment setting " + Name + " holds no password";
      return false;
    }
    *pPassword = pcValue;
    return true;
  }
  const std::string Path = iSource.substr(5);
  std::string Text;
  if (!KDNHostPrivateFile::Read(Path, true, "the password file", &Text, pProblem)) return false;
  // Without a line break find gives npos and substr takes the whole text, so a file of one
  // unterminated line works. "abc\r\ndef" gives "abc\r" here and "abc" once the carriage return is
  // dropped.
  std::string Line = Text.substr(0, Text.find('\n'));
  // The text may hold more than the password line, and it is not needed after the line is copied.
  ApiWipe(Text);
  if (!Line.empty() && Line.back() == '\r') Line.pop_back();
  *pPassword = Line;
  ApiWipe(Line);
  // Only the first line counts: a file that starts with a line break is refused even when text
  // follows.
  if (pPassword->empty()) {
    *pProblem = "the password file " + Path + " holds no password on its first line";
    return false;
  }
  return true;
}

// The result as the caller reads it.
std::string ApiResult(HRESULT hr) {
  if (hr == S_OK) return "S_OK";
  if (hr == S_FALSE) return "S_FALSE";
  return "E_FAIL";
}

// A call's outcome: its result code, or the message of the error it failed
// with.
KDNHostOutcome ApiOutcome(const std::string& iFunction, HRESULT hr, const std::string& iSummary) {
  // S_FALSE is a success here too: LoadStructure with one message and no root file reads
  // "LoadStructure: S_FALSE (no root file, 1 message)". An empty summary leaves the brackets out.
  if (SUCCEEDED(hr)) return ApiDone(iFunction + ": " + ApiResult(hr) + (iSummary.empty() ? "" : " (" + iSummary + ")"));
  if (hr == E_FAIL) return ApiRefused(iFunction + ": E_FAIL");
  return ApiRefused(iFunction + ": " + KDNHostSession::FailureText(hr));
}

// Runs a call of the external API; the text of a CATIA error it raised ("" when
// it raised none).
template <class Call>
std::string ApiRaisedBy(Call iCall, HRESULT* pResult) {
  *pResult = E_FAIL;
  // The result was set to E_FAIL beforehand, so a call that raises leaves a failure in *pResult
  // and not an unset value.
  std::string Raised;
  CATTry { *pResult = iCall(); }
  CATCatch(CATError, pError) {
    // The text is copied out before the error is released on the next line.
    Raised = pError ? KDNErrorUtil::UserText(pError).ConvertToStdString() : std::string();
    if (pError) pError->Release();
    // Callers take an empty text as "nothing raised", so an error without a text of its own must
    // still give one.
    if (Raised.empty()) Raised = "an error was raised";
  }
  CATEndTry;
  return Raised;
}

// The words after the function name are the user, the password source, the database, the rule and
// the reconnect flag, at indexes 1 to 5.
KDNHostOutcome ApiSetLoginData(const KDNHostScriptLine& iLine) {
  std::string Password, Problem;
  if (!ApiReadPassword(iLine.arguments[2], &Password, &Problem)) return ApiRefused("SetLoginData: " + Problem);
  const std::string& User = iLine.arguments[1];
  const std::string& Database = iLine.arguments[3];
  CATUnicodeString usPassword(Password.c_str());
  ApiWipe(Password);
  const unsigned char bReconnect = iLine.arguments[5] == "true" ? 1 : 0;
  HRESULT hr = E_FAIL;
  const std::string Raised = ApiRaisedBy(
      [&] {
        return KDNExternalApi::SetLoginData(User.c_str(), usPassword, Database.c_str(), iLine.arguments[4].c_str(),
                                            bReconnect);
      },
      &hr);
  // This comes before the results are looked at, so the returns below all leave with the password
  // wiped. A raised CATError gets here as well, because ApiRaisedBy catches it.
  ApiWipe(usPassword);
  if (!Raised.empty()) return ApiRefused("SetLoginData: " + Raised);
  return ApiOutcome("SetLoginData", hr, "logged in as " + User + ", database " + Database);
}

// The structure document's load: the result, the root's file name and the
// messages handed back, one line each.
KDNHostOutcome ApiLoadStructure(const KDNHostScriptLine& iLine, std::ostream& out) {
  CATListValCATUnicodeString Messages;
  CATUnicodeString usRootFileName;
  HRESULT hr = E_FAIL;
  const std::string Raised = ApiRaisedBy(
      [&] { return KDNExternalApi::LoadStructure(iLine.arguments[1].c_str(), &Messages, &usRootFileName); }, &hr);
  if (!Raised.empty()) return ApiRefused("LoadStructure: " + Raised);
  // The list counts from 1. The messages are printed before the result is judged, so a load that
  // returns a failure still shows them.
  for (int i = 1; i <= Messages.Size(); i++) out << "  message: " << Messages[i].ConvertToStdString() << "\n";
  const std::string Root = usRootFileName.GetLengthInChar() > 0 ? "root file " + usRootFileName.ConvertToStdString()
                                                                 : std::string("no root file");
  const std::string Summary =
      Root + ", " + std::to_string(Messages.Size()) + (Messages.Size() == 1 ? " message" : " messages");
  // E_FAIL is handled here because ApiOutcome would drop the summary for it.
  if (hr == E_FAIL) return ApiRefused("LoadStructure: E_FAIL (" + Summary + ")");
  return ApiOutcome("LoadStructure", hr, Summary);
}

// The catalog of the exchange folder pointed at the files of its PDM objects:
// each description's document afterwards, the identifiers PDM does not know,
// the messages handed back.
KDNHostOutcome ApiUpdateCatalogFilenames(const KDNHostScriptLine& iLine, std::ostream& out) {
  const CATUnicodeString usName(iLine.arguments[1].c_str());
  CATUnicodeString usPath;
  CATDocument* pCatalog = nullptr;
  // The tests run left to right and stop at the first that fails: no path is built from a name
  // that is not a single component, and Open is not called without a path.
  if (!CATIsSinglePathComponent(usName) || FAILED(KDNFileUtil::CreateExMapFilePath(usName, &usPath)) ||
      FAILED(CATDocumentServices::Open(usPath, pCatalog, FALSE)) || !pCatalog) {
    KDNErrorUtil::ForgetError(E_FAIL);
    return ApiRefused("UpdateCatalogFilenames: the exchange folder holds no catalog " + iLine.arguments[1]);
  }
  CATListValCATUnicodeString Unhandled, Messages;
  HRESULT hr = E_FAIL;
  const std::string Raised =
      ApiRaisedBy([&] { return KDNExternalApi::UpdateCatalogFilenames(pCatalog, &Unhandled, &Messages); }, &hr);
  if (!Raised.empty()) return ApiRefused("UpdateCatalogFilenames: " + Raised);
  CATListValCATICatalogDescription_var Descriptions;
  // The descriptions are read after the update, so the lines below show its effect. A failure to
  // read them does not change the action's outcome.
  KDNErrorUtil::ForgetError(KDNCatalogUtil::GetDescriptionsFromCatalogDocument(pCatalog, &Descriptions));
  for (int i = 1; i <= Descriptions.Size(); i++) {
    // Empty entries print no line but are still counted in the summary, which uses the list's
    // size.
    if (!Descriptions[i]) continue;
    CATIDocId* pDocId = nullptr;
    CATUnicodeString usDocument;
    // A description without a document identifier leaves usDocument empty and is printed as "no
    // document".
    if (SUCCEEDED(Descriptions[i]->GetDocumentId(pDocId)) && pDocId) {
      pDocId->GetIdentifier(usDocument);
      pDocId->Release();
    }
    out << "  description " << Descriptions[i]->GetName().ConvertToStdString() << ": "
        << (usDocument.GetLengthInChar() > 0 ? usDocument.ConvertToStdString() : std::string("no document")) << "\n";
  }
  for (int i = 1; i <= Unhandled.Size(); i++) out << "  not in PDM: " << Unhandled[i].ConvertToStdString() << "\n";
  for (int i = 1; i <= Messages.Size(); i++) out << "  message: " << Messages[i].ConvertToStdString() << "\n";
  const std::string Summary = std::to_string(Descriptions.Size()) + " descriptions, " +
                              std::to_string(Unhandled.Size()) + " identifiers PDM does not know";
  if (hr == E_FAIL) return ApiRefused("UpdateCatalogFilenames: E_FAIL (" + Summary + ")");
  return ApiOutcome("UpdateCatalogFilenames", hr, Summary);
}

}  // namespace

std::string KDNHostApi::CheckArguments(const std::vector<std::string>& iArguments) {
  const std::string& Function = iArguments[0];
  // The function name is not counted: a full SetLoginData line has six words and gives 5. The list
  // must hold at least the name.
  const size_t iCount = iArguments.size() - 1;
  if (Function == "SetWorkingDirectory")
    return iCount == 1 && !iArguments[1].empty() ? "" : "usage: api SetWorkingDirectory DIR";
  if (Function == "SetDebug")
    return iCount == 1 && (iArguments[1] == "on" || iArguments[1] == "off") ? "" : "usage: api SetDebug on|off";
  if (Function == "Logout") return iCount == 0 ? "" : "usage: api Logout";
  if (Function == "LoadStructure")
    return iCount == 1 && !iArguments[1].empty() ? "" : "usage: api LoadStructure PARAMETER-FILE";
  if (Function == "SynchronizeStructure") return CheckSynchronizeStructure(iArguments);
  if (Function == "UpdateCatalogFilenames")
    return iCount == 1 && !iArguments[1].empty() ? "" : "usage: api UpdateCatalogFilenames CATALOG-FILE";
  if (Function == "SetLoginData") {
    // The count is tested first, so arguments[5] is read only when it exists.
    if (iCount != 5 || (iArguments[5] != "true" && iArguments[5] != "false"))
      return "usage: api SetLoginData USER env:NAME|file:PATH DATABASE RULE true|false";
    if (iArguments[1].empty()) return "the user is empty";
    const std::string& Source = iArguments[2];
    if (Source.rfind(kEnvSource, 0) == 0) {
      // "env:" with nothing behind it ends here too, as an empty name is not valid.
      if (!ApiIsVariableName(Source.substr(4))) return "the password's environment setting has no valid name";
    } else if (Source.rfind(kFileSource, 0) != 0 || Source.size() == 5) {
      // The word is not printed: it may be a password.
      return "the password of api SetLoginData comes from env:NAME or file:PATH, never from the script";
    }
    return "";
  }
  return "the external API has no function \"" + Function +
         "\" (SetWorkingDirectory, SetDebug, SetLoginData, LoadStructure, SynchronizeStructure, "
         "UpdateCatalogFilenames, Logout)";
}

std::string KDNHostApi::CheckPasswordSource(const std::vector<std::string>& iArguments,
                                            const std::vector<KDNHostScriptLine>& iSetup) {
  // Reads arguments[2], so the line must have passed CheckArguments. A "file:" source has nothing
  // to compare with the set-up lines.
  if (iArguments[0] != "SetLoginData" || iArguments[2].rfind(kEnvSource, 0) != 0) return "";
  const std::string Name = iArguments[2].substr(4);
  for (const KDNHostScriptLine& Line : iSetup)
    if (Line.verb == "set" && Line.arguments[0] == Name)
      return "the password of api SetLoginData must not be written into the script: line " +
             std::to_string(Line.iLineNumber) + " sets " + Name;
  return "";
}

KDNHostOutcome KDNHostApi::Run(const KDNHostScriptLine& iLine, std::ostream& out) {
  const std::string& Function = iLine.arguments[0];
  if (Function == "SetLoginData") return ApiSetLoginData(iLine);
  if (Function == "LoadStructure") return ApiLoadStructure(iLine, out);
  if (Function == "UpdateCatalogFilenames") return ApiUpdateCatalogFilenames(iLine, out);
  if (Function == "SetWorkingDirectory") {
    return ApiOutcome(Function, KDNExternalApi::SetWorkingDirectory(iLine.arguments[1].c_str()), "exchange folder " + iLine.arguments[1]);
  }
  if (Function == "SetDebug") {
    return ApiOutcome(Function, KDNExternalApi::SetDebug(iLine.arguments[1] == "on" ? 1 : 0), "tracing " + iLine.arguments[1]);
  }
  if (Function == "Logout") {
    // Logout has nothing to add, so a success reads just "Logout: S_OK".
    return ApiOutcome(Function, KDNExternalApi::Logout(), "");
  }
  return ApiRefused("the external API has no function \"" + Function + "\"");
}
