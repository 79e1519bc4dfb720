// User messages: the faults the PDM server reports instead of a response, and
// the expired PDM session.

#include <new>

#include "CATMsgCatalog.h"
#include "KDNDebugUtil.h"
#include "KDNError.h"
#include "KDNErrorUtil.h"
#include "KDNInformation.h"
#include "KDNMessageUtil.h"
#include "KDNStringUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUserMessageFactory.h"

using KDNUserMessageFactory::Guarded;
using KDNUserMessageFactory::SetParameters;
using KDNUserMessageFactory::UserMessagesCatalog;

CATError* KDNMessageUtil::XmlResponseError(const CATUnicodeString& usFaultCode, const CATUnicodeString& usFaultString,
                                           const CATUnicodeString& usFaultDetail, unsigned char bAppendFaultCode,
                                           const CATUnicodeString& usKey) {
  const char* const Factory = "KDNMessageUtil::XmlResponseError";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    CATUnicodeString usFaultDetailProcessed(usFaultDetail);
    usFaultDetailProcessed.ReplaceAll("<mirz:detail>", "");
    usFaultDetailProcessed.ReplaceAll("</mirz:detail>", "");
    const CATUnicodeString usMessageKey = usKey != "" ? usKey : CATUnicodeString("KDNMessageUtil.XmlResponse_1004");
    // Nothing below raises, so the error made here is never left behind.
    CATError* pXError =
        SetParameters(new (std::nothrow) KDNError(usMessageKey.ConvertToChar(), UserMessagesCatalog), "pXError != NULL",
                      NULL, 0);

    // A fault string that is a key of the catalogue is shown with its text.
    const CATUnicodeString usDisplayStringName =
        CATMsgCatalog::BuildMessage(UserMessagesCatalog, usFaultString, NULL, 0, "");

    // The detail is made readable for the trace only; it never enters the message.
    if (usFaultDetailProcessed != "" || usFaultCode != "") {
      usFaultDetailProcessed.ReplaceAll("@EOL@", "\n");
      usFaultDetailProcessed.ReplaceAll("<string>", "");
      usFaultDetailProcessed.ReplaceAll("</string>", "");
      KDN_CHECK_HR_TRACE(KDNStringUtil::ConvertXmlStringToDisplayString(&usFaultDetailProcessed),
                         "KDNStringUtil::ConvertXmlStringToDisplayString");
      KDN_TRACE_LINE("KDNMessageUtil::XmlResponseError -> ", "usFaultString:[", usFaultString, "], ",
                     "usDisplayStringName:[", usDisplayStringName, "], ", "usFaultDetailProcessed:[",
                     usFaultDetailProcessed, "]");
    }

    CATUnicodeString usMessage = usDisplayStringName != "" ? usDisplayStringName : usFaultString;
    if (bAppendFaultCode) {
      KDN_TRACE_LINE("KDNMessageUtil::XmlResponseError -> usFaultCode:'", usFaultCode, "'");
      CATListValCATUnicodeString FaultCodeLines;
      KDN_CHECK_HR_TRACE(KDNStringUtil::ConvertStringToList(usFaultCode, "\n", &FaultCodeLines),
                         "KDNStringUtil::ConvertStringToList");
      KDN_TRACE_LINE("KDNMessageUtil::XmlResponseError -> fault code lines:");
      KDNTraceUtil::PrintStringList(FaultCodeLines);
      // The first line of the code replaces the text it holds, or follows it.
      const CATUnicodeString usFirstLine = FaultCodeLines.Size() > 0 ? FaultCodeLines[1] : CATUnicodeString();
      if (usFirstLine != "") {
        if (usFirstLine.SearchSubString(usMessage, 0, CATUnicodeString::CATSearchModeForward) >= 0) {
          usMessage = usFirstLine;
        } else {
          usMessage.Append(": ");
          usMessage.Append(usFirstLine);
        }
      }
    }
    pXError->SetNLSParameters(1, &usMessage);
    return pXError;
  });
}

CATError* KDNMessageUtil::TimeoutInformation() {
  const char* const Factory = "KDNMessageUtil::TimeoutInformation";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    KDNInformation* pInformation =
        new (std::nothrow) KDNInformation("KDNMessageUtil.Timeout_1005", UserMessagesCatalog);
    SetParameters(pInformation, "pInformation != NULL", NULL, 0);
    // The mark by which every caller up the chain tells an expired session.
    pInformation->SetInformation("SESSION_TIMEOUT");
    return pInformation;
  });
}
