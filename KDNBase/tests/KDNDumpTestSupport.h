#ifndef KDNDumpTestSupport_h
#define KDNDumpTestSupport_h
// Fixture of the trace-dump tests: captured trace output at a chosen level,
// with the parts that depend on the build (source paths, line numbers)
// replaced by fixed marks so that whole dumps can be compared:
//   "( <path>/<file> : line <n> )"  ->  "( <file> : line L )"
//   "(line <n> of <path>/<file>)"   ->  "(line L of <file>)"
//   "File:[<path>/<file>], Line:[<n>]" -> "File:[<file>], Line:[L]"
//   "<Class>::<method>:<n> -> "     ->  "<Class>::<method>:L -> "

#include <regex>
#include <string>

#include "CATError.h"
#include "KDNDumpFakes.h"
#include "KDNFakePdmNodeCont.h"
#include "KDNTraceTestSupport.h"

class KDNDumpTest : public KDNTraceTest {
 protected:
  void SetUp() override {
    KDNTraceTest::SetUp();
    StartTracing("ON");
  }
  void TearDown() override {
    KDNFakePdmNodeCont::Clear();
    KDNTraceTest::TearDown();
  }

  // What was written since the last call, with the marks above.
  std::string Dump() { return Normalized(Output()); }

  static std::string Normalized(const std::string& iText) {
    std::string text = std::regex_replace(iText, std::regex(R"(\( [^()]*?([^/()]+) : line \d+ \))"), "( $1 : line L )");
    text = std::regex_replace(text, std::regex(R"(\(line \d+ of [^()]*?([^/()]+)\))"), "(line L of $1)");
    text = std::regex_replace(text, std::regex(R"(File:\[[^\]]*?([^/\]]+)\], Line:\[\d+\])"), "File:[$1], Line:[L]");
    text = std::regex_replace(text, std::regex(R"((KDN\w+::\w+):\d+ -> )"), "$1:L -> ");
    return text;
  }

  // The message key and first parameter of the error filed under hr ("" when
  // none).
  static std::string ErrorOf(HRESULT hr) {
    CATError* pError = CATError::CATGetLastError(hr);
    if (!pError) return "";
    std::string text = std::string(pError->GetMsgId()) + " " + pError->GetNLSParameter(1).ConvertToChar();
    pError->Release();
    return text;
  }
};

// A handle of the interface on a new fake object; the handle holds the only
// reference.
template <class Handle, class Fake>
Handle Hold(Fake* iFake) {
  Handle spHandle(static_cast<CATBaseUnknown*>(iFake));
  iFake->Release();
  return spHandle;
}

#endif
