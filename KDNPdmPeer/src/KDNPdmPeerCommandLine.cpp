// Reading the argument vectors of the SOAP client and the file-transfer
// program, and masking their secrets.

#include "KDNPdmPeerCommandLine.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace {

// Argument counts, the program included.
constexpr size_t SoapArgumentCount = 14;
constexpr size_t ExitArgumentCount = 3;
// 1 program + 1 verb + 16 arguments = 18, so the last index is 17.
constexpr size_t TransferArgumentCount = 18;
// Positions of the secrets (the program at 0).
constexpr size_t SoapPasswordPosition = 4;
constexpr size_t SoapLoginXmlPosition = 5;
// These positions must move together with the indexes in ReadTransferCall, or a secret would stay
// readable in the masked vector.
constexpr size_t TransferPasswordPosition = 5;
constexpr size_t TransferLoginXmlPosition = 6;

// One fixed text, so the masked vector does not show even the length of a secret.
const char* const CommandLineMask = "---";

// Both separators count on every platform, so "C:\bin\KdnArasSoapClient.exe" gives the bare name
// too. A text without a separator is returned whole.
std::string CommandLineBaseName(const std::string& iProgram) {
  const size_t slash = iProgram.find_last_of("/\\");
  return slash == std::string::npos ? iProgram : iProgram.substr(slash + 1);
}

bool CommandLineStartsWith(const std::string& iText, const char* iPrefix) { return iText.rfind(iPrefix, 0) == 0; }

bool CommandLineIsVerb(const std::string& iText) { return iText == "download" || iText == "upload"; }

// The personality the vector seems to be meant for, from its name, else its
// first argument.
KDNPdmPeerCommandLine::Personality CommandLineIntended(const std::vector<std::string>& iArguments) {
  if (iArguments.empty()) return KDNPdmPeerCommandLine::Unknown;
  const std::string name = CommandLineBaseName(iArguments[0]);
  const bool second = iArguments.size() > 1;
  // The name is asked before the arguments: a program named "KdnArasSoapClient.exe" that is given
  // "download" alone stays the SOAP client and is then refused for its argument count.
  if (CommandLineStartsWith(name, "KdnArasFileClient")) return KDNPdmPeerCommandLine::FileClient;
  if (CommandLineStartsWith(name, "KdnArasSoapClient"))
    return second && iArguments[1] == "-exit" ? KDNPdmPeerCommandLine::SoapExit : KDNPdmPeerCommandLine::SoapClient;
  if (!second) return KDNPdmPeerCommandLine::Unknown;
  if (CommandLineIsVerb(iArguments[1])) return KDNPdmPeerCommandLine::FileClient;
  if (iArguments[1] == "-exit") return KDNPdmPeerCommandLine::SoapExit;
  // Under a foreign name the count alone marks a SOAP call, as its first argument may be any
  // action.
  if (iArguments.size() == SoapArgumentCount) return KDNPdmPeerCommandLine::SoapClient;
  return KDNPdmPeerCommandLine::Unknown;
}

// Takes the two exact lower-case words; "True" or "1" is a problem, and oFlag then keeps its old
// value.
bool CommandLineFlag(const std::string& iText, bool& oFlag, const char* iWhat, std::string& oProblem) {
  if (iText == "true" || iText == "false") {
    oFlag = iText == "true";
    return true;
  }
  oProblem = std::string(iWhat) + " is neither \"true\" nor \"false\": \"" + iText + "\"";
  return false;
}

bool CommandLineNumber(const std::string& iText, long& oNumber, const char* iWhat, std::string& oProblem) {
  // strtol would also take leading blanks and a "+", so the text is checked first: "-5" passes,
  // while "-", "+5" and "" do not.
  const bool digits = !iText.empty() && (iText[0] == '-' ? iText.size() > 1 : true) &&
                      iText.find_first_not_of("0123456789", iText[0] == '-' ? 1 : 0) == std::string::npos;
  // strtol sets errno when the value does not fit a long but does not clear it, so an old error
  // would refuse a good number.
  errno = 0;
  char* end = nullptr;
  const long value = digits ? std::strtol(iText.c_str(), &end, 10) : 0;
  if (!digits || errno != 0 || !end || *end != '\0') {
    oProblem = std::string(iWhat) + " is no decimal number: \"" + iText + "\"";
    return false;
  }
  oNumber = value;
  return true;
}

// Needs exactly 14 entries: the indexes 1 to 13 are not checked here, the caller counts first. The
// texts are copied before the first check, so they are filled in even when the result is false.
// The first bad item sets p and ends the reading.
bool ReadSoapCall(const std::vector<std::string>& a, KDNPdmPeerSoapCall& c, std::string& p) {
  c.action = a[1];
  c.targetAddress = a[2];
  c.user = a[3];
  c.password = a[4];
  c.loginXml = a[5];
  c.requestFileName = a[6];
  c.exchangeFolder = a[7];
  if (c.action.empty()) {
    p = "the action is empty";
    return false;
  }
  if (!CommandLineFlag(a[8], c.debug, "the debug flag (item 8)", p)) return false;
  if (!CommandLineNumber(a[9], c.traceLevel, "the trace level (item 9)", p)) return false;
  if (!CommandLineFlag(a[10], c.async, "the asynchronous flag (item 10)", p)) return false;
  if (!CommandLineNumber(a[11], c.maxNodesPerRequest, "the nodes per request (item 11)", p)) return false;
  if (!CommandLineNumber(a[12], c.parallelRequests, "the number of parallel requests (item 12)", p)) return false;
  if (!KDNPdmPeerParseParameters(a[13], c.parameters)) {
    p = "the parameter list (item 13) holds an entry without a name or \"=\"";
    return false;
  }
  return true;
}

bool ReadTransferCall(const std::vector<std::string>& a, KDNPdmPeerTransferCall& c, std::string& p) {
  c.verb = a[1];
  c.exchangeFolder = a[2];
  c.listFileName = a[3];
  c.user = a[4];
  c.password = a[5];
  c.loginXml = a[6];
  c.targetAddress = a[7];
  // The numbers in these messages leave out the program and the verb, so index 8 is argument 7.
  // The SOAP messages leave out only the program, so there index and item number agree.
  if (!CommandLineFlag(a[8], c.debug, "the debug flag (argument 7)", p)) return false;
  c.fileBaseClass = a[9];
  c.designTableTypes = a[10];
  c.thumbnailTypes = a[11];
  c.catiaLevel = a[12];
  c.application = a[13];
  if (!CommandLineFlag(a[14], c.async, "the asynchronous flag (argument 13)", p)) return false;
  if (!CommandLineNumber(a[15], c.maxNodesPerRequest, "the nodes per request (argument 14)", p)) return false;
  c.thumbnailSwitch = a[16];
  if (!KDNPdmPeerParseParameters(a[17], c.parameters)) {
    p = "the parameter list (argument 16) holds an entry without a name or \"=\"";
    return false;
  }
  return true;
}

}  // namespace

bool KDNPdmPeerParseParameters(const std::string& iList, KDNPdmPeerParameters& oParameters) {
  oParameters.clear();
  // A call with nothing to pass (no optional value set) gives an empty list.
  if (iList.empty()) return true;
  size_t begin = 0;
  // With "<=" a trailing bar opens one more, empty entry: "a=1|" has size 4, the second round
  // starts at 4, finds no "=" and returns false. For "a=1" begin becomes 4, past the size 3, and
  // the loop ends.
  while (begin <= iList.size()) {
    const size_t end = std::min(iList.find('|', begin), iList.size());
    const std::string entry = iList.substr(begin, end - begin);
    const size_t equal = entry.find('=');
    if (equal == std::string::npos || equal == 0) return false;
    // Only the first "=" splits: "a=b=c" gives "a" and "b=c", and "a=" gives an empty value.
    oParameters.emplace_back(entry.substr(0, equal), entry.substr(equal + 1));
    begin = end + 1;
  }
  return true;
}

// Classifies first, counts next, and only then reads by index. The results of the two readers are
// dropped because line.problem, which they fill on each failure, tells the caller the same.
KDNPdmPeerCommandLine KDNPdmPeerParseCommandLine(const std::vector<std::string>& iArguments) {
  KDNPdmPeerCommandLine line;
  line.personality = CommandLineIntended(iArguments);
  const size_t count = iArguments.size();
  switch (line.personality) {
    case KDNPdmPeerCommandLine::SoapClient:
      if (count != SoapArgumentCount) {
        line.problem = "the SOAP client takes 13 arguments, not " + std::to_string(count - 1);
        if (count > 1) line.action = iArguments[1];
        break;
      }
      line.action = iArguments[1];
      ReadSoapCall(iArguments, line.soap, line.problem);
      break;
    case KDNPdmPeerCommandLine::SoapExit:
      line.action = "-exit";
      // CommandLineIntended gives SoapExit only when there is a first argument, so count is at
      // least 2 and count - 2 cannot wrap round.
      if (count != ExitArgumentCount)
        line.problem = "\"-exit\" takes the exchange folder alone, not " + std::to_string(count - 2) + " arguments";
      else
        line.exitExchangeFolder = iArguments[2];
      break;
    case KDNPdmPeerCommandLine::FileClient:
      if (count > 1) line.action = iArguments[1];
      // Tested before the count, which also keeps count - 2 below from wrapping for a lone program
      // name.
      if (count < 2 || !CommandLineIsVerb(iArguments[1])) {
        line.problem = "the file-transfer program needs the verb \"download\" or \"upload\"";
        break;
      }
      if (count != TransferArgumentCount) {
        line.problem = "the file-transfer program takes the verb and 16 arguments, not " + std::to_string(count - 2);
        break;
      }
      ReadTransferCall(iArguments, line.transfer, line.problem);
      break;
    case KDNPdmPeerCommandLine::Unknown:
      line.problem = "neither the SOAP client's nor the file-transfer program's arguments";
      break;
  }
  return line;
}

std::vector<std::string> KDNPdmPeerMaskedArguments(const std::vector<std::string>& iArguments,
                                                   const KDNPdmPeerCommandLine& iCommandLine) {
  std::vector<std::string> masked = iArguments;
  auto mask = [&masked](size_t iPosition) {
    // A vector refused for its count may end before the secret positions.
    if (iPosition < masked.size()) masked[iPosition] = CommandLineMask;
  };
  switch (iCommandLine.personality) {
    case KDNPdmPeerCommandLine::SoapClient:
      mask(SoapPasswordPosition);
      mask(SoapLoginXmlPosition);
      break;
    case KDNPdmPeerCommandLine::FileClient:
      mask(TransferPasswordPosition);
      mask(TransferLoginXmlPosition);
      break;
    case KDNPdmPeerCommandLine::SoapExit:
      // Nothing secret: the exchange folder only. A longer vector is not
      // the one the connector builds; keep only what can be no secret.
      for (size_t i = ExitArgumentCount; i < masked.size(); ++i) mask(i);
      break;
    case KDNPdmPeerCommandLine::Unknown:
      for (size_t i = 1; i < masked.size(); ++i) mask(i);
      break;
  }
  return masked;
}
