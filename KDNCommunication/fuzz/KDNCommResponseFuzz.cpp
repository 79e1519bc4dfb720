// Fuzz target over the reading of a SOAP response: the input (after one
// byte of options) is the response file of an action, read as every
// operation reads its response: the escaped dialog section of a server-method
// response repaired (the session asks for it), the file parsed once and
// examined for an error document and its fault (a time-out marks the login
// expired), the time traces and information strings traced, the server
// messages routed by the options (information list, trace only, batch lists;
// duplicates and information messages as asked), the server's own answer of
// an error document taken, a single or a numbered response file.
//
// Nothing may crash, leak or show undefined behaviour, whatever the input.

#include <cstddef>
#include <cstdint>

#include "KDNCommFuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  kdn_comm_fuzz::Initialize("KDNCommResponseFuzz");
  // The session that asks for the time traces and for repaired dialogs.
  CATIDOMDocument_var spSession;
  CATUnicodeString usSession = "<o><a name=\"TimeTraceOn\">true</a><a name=\"DisableDynDialogXmlFix\">true</a></o>";
  if (SUCCEEDED(KDNXmlUtil::GetDomDocumentFromXmlString(&usSession, &spSession, 0))) {
    CATIDOMElement_var spRoot;
    spSession->GetDocumentElement(spRoot);
    kdn_comm_fuzz::Forget(KDNPdmSessionUtil::SetPdmSessionInfoNode(spRoot));
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t iSize) {
  if (iSize < 1 || iSize > (1u << 20)) return 0;
  KDNICommInternals* pInternals = kdn_comm_fuzz::Internals();
  if (!pInternals) return 0;
  const uint8_t Options = pData[0];
  const CATUnicodeString usAction = (Options & 1) ? "CallServerMethod" : "Expand";
  const int iPart = (Options & 64) ? 2 : 0;
  if (Options & 4)
    KDNGlobVarsUtil::SetUseBatchMode();
  else
    KDNGlobVarsUtil::UnSetUseBatchMode();
  KDNGlobVarsUtil::SetSoapClientDebug((Options & 128) ? TRUE : FALSE);

  const std::string Name = std::string("KDN") + usAction.ConvertToStdString() + "Response" +
                           (iPart > 0 ? "_" + std::to_string(iPart) : std::string()) + ".xml";
  kdn_comm_fuzz::WriteExMapFile(Name, pData + 1, iSize - 1);
  CATIDOMDocument_var spResponse;
  CATUnicodeString usServerInfo;
  const HRESULT hr = pInternals->GetSoapResponse(usAction, &spResponse, NULL, (Options & 8) ? TRUE : FALSE,
                                                 (Options & 16) ? TRUE : FALSE, (Options & 2) ? &usServerInfo : NULL,
                                                 iPart, NULL, (Options & 32) ? TRUE : FALSE);
  kdn_comm_fuzz::Forget(hr);
  CATListValCATUnicodeString Errors, Warnings, Informations;
  KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Informations);
  return 0;
}
