#ifndef KDNLoadProgramLine_h
#define KDNLoadProgramLine_h
// The command lines of the programs a load runs before and after it
// ("OnBeforeLoadCB", "OnAfterLoadCB"): the configured line, and the line with
// the values appended so that each reaches the program as exactly one
// argument (Windows quoting rules), never as a joined string.

#include <string>
#include <vector>

#include "CATDocument.h"
#include "CATFrmEditor.h"
#include "CATFrmWindow.h"
#include "CATProcess.h"
#include "CATUnicodeString.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNSchemaUtil.h"

namespace kdn_load_program {

// The value of the program's setting; empty when it is missing (traced as
// missing with bTraceMissing).
inline CATUnicodeString Line(const char* pcSetting, unsigned char bTraceMissing = 0) {
  CATUnicodeString usValue;
  if (!KDNSchemaUtil::SettingExists(pcSetting, &usValue, bTraceMissing)) return CATUnicodeString();
  return usValue;
}

inline CATUnicodeString LineWith(const CATUnicodeString& usCommandLine, const std::vector<std::string>& iArguments) {
  std::string Line = usCommandLine.ConvertToStdString();
  for (const std::string& Argument : iArguments)
    Line += " " + CATProcess::QuoteArgument(Argument, CATProcess::QuoteWhenNeeded);
  return CATUnicodeString(Line.c_str());
}

// The after-load program's "-f" and the document of CATIA's current window,
// appended when there is one.
inline void AppendCurrentDocument(std::vector<std::string>* pArguments) {
  CATFrmWindow* pFrmWindow = nullptr;
  const HRESULT hr = KDNDocUtil::GetCurrentFrmWindowPtr(&pFrmWindow);
  KDNErrorUtil::ForgetError(hr);
  if (SUCCEEDED(hr) && pFrmWindow && pFrmWindow->GetEditor() && pFrmWindow->GetEditor()->GetDocument())
    pArguments->insert(pArguments->end(),
                       {"-f", pFrmWindow->GetEditor()->GetDocument()->StorageName().ConvertToStdString()});
}

}  // namespace kdn_load_program

#endif
