// Request transport: request texts of the query and expansion family, the
// request files in the exchange folder, the command line of the SOAP client
// program, its start and the cleaning up after it.

#include <string>
#include <vector>

#include "CATError.h"
#include "CATIProduct.h"
#include "KDNComm.h"
#include "KDNCommFiles.h"
#include "KDNCommProgramCall.h"
#include "KDNDebugUtil.h"
#include "KDNDialogObjContainer.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHashtableSize.h"
#include "KDNHtUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSystemUtil.h"
#include "KDNXmlUtil.h"

namespace {

// The parameter list of the SOAP client: a string table owning its values.
struct TransportParameterTable {
  CATHashTabKDNHashTableStringValue Table;
  TransportParameterTable()
      : Table(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
              KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_SMALL)) {}
  ~TransportParameterTable() { KDNHashTableUtil::RemoveAll(&Table, 1); }
  TransportParameterTable(const TransportParameterTable&) = delete;
  TransportParameterTable& operator=(const TransportParameterTable&) = delete;
};

// The decimal text of a number.
CATUnicodeString TransportDecimal(int iValue) {
  CATUnicodeString usText;
  usText.BuildFromNum(iValue);
  return usText;
}

// Writes an XML text file into the folder (the exchange folder itself, or a
// folder the caller gave in its place).
HRESULT TransportWriteXmlFile(const CATUnicodeString& usText, const CATUnicodeString& usFolder,
                              const CATUnicodeString& usFileName) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::WriteXmlFile");
  CATUnicodeString usPath;
  HRESULT hr = KDNCommFilePath(usFolder, usFileName, &usPath);
  KDN_CHECK_HR(hr, "KDNCommFilePath");
  hr = KDNXmlUtil::WriteXmlStringToDirectory(usText, usPath);
  KDN_CHECK_HR(hr, "KDNXmlUtil::WriteXmlStringToDirectory");
  KDN_RETURN_OK;
}

// Removes the file of the folder; a failure is only traced.
void TransportRemoveFileTraced(const CATUnicodeString& usFolder, const CATUnicodeString& usFileName) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::RemoveFile");
  CATUnicodeString usPath;
  HRESULT hr = KDNCommFilePath(usFolder, usFileName, &usPath);
  if (SUCCEEDED(hr)) hr = KDNCommRemoveFile(usPath);
  KDN_CHECK_HR_TRACE(hr, "KDNCommRemoveFile");
}

}  // namespace

HRESULT KDNECommunicationServicesOnComm::GetRequestXmlString(
    const CATUnicodeString& usAction, const CATListValCATBaseUnknown_var& PdmNodes,
    const KDNDialogObjContainer& DialogObjContainer, CATUnicodeString* pusRequestXml,
    const KDNINodeAttributes_var& spINodeAttributes, CATBoolean bOneObjectPerNode,
    CATHashTabKDNHashTableStringValue* pAdditionalRequestAttrs, const CATUnicodeString& usAdditionalInformation) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::GetRequestXmlString");
  KDN_CHECK_ASSERT(usAction.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pusRequestXml != NULL);
  CATUnicodeString usRequestName;
  HRESULT hr = GetRequestNameFromAction(usAction, &usRequestName);
  KDN_CHECK_HR(hr, "GetRequestNameFromAction");
  hr = KDNXmlUtil::CreateRequestXml(usRequestName, PdmNodes, DialogObjContainer, pusRequestXml, usAdditionalInformation,
                                    spINodeAttributes, bOneObjectPerNode, pAdditionalRequestAttrs);
  KDN_CHECK_HR(hr, "KDNXmlUtil::CreateRequestXml");
  KDN_RETURN_OK;
}

HRESULT KDNECommunicationServicesOnComm::GetRequestXmlString(
    const CATUnicodeString& usAction, const KDNINodeAttributes_var& spINodeAttributes,
    const KDNDialogObjContainer& DialogObjContainer, CATUnicodeString* pusRequestXml,
    const KDNINodeAttributes_var& spINodeAttributesOnSecondNode, const CATUnicodeString& usAdditionalInformation) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::GetRequestXmlString");
  KDN_CHECK_ASSERT(usAction.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pusRequestXml != NULL);
  CATUnicodeString usRequestName;
  HRESULT hr = GetRequestNameFromAction(usAction, &usRequestName);
  KDN_CHECK_HR(hr, "GetRequestNameFromAction");
  const CATIProduct_var spNoProduct;
  hr = KDNXmlUtil::CreateRequestXml(usRequestName, spINodeAttributes, DialogObjContainer, pusRequestXml, spNoProduct,
                                    usAdditionalInformation, spINodeAttributesOnSecondNode, CATUnicodeString(), NULL);
  KDN_CHECK_HR(hr, "KDNXmlUtil::CreateRequestXml");
  KDN_RETURN_OK;
}

HRESULT KDNECommunicationServicesOnComm::StartSoapRequest(const CATUnicodeString& usAction,
                                                          const CATUnicodeString& usRequestXml, CATBoolean bAsync,
                                                          int iNumberOfParallelRequests,
                                                          const CATListValCATUnicodeString& RequestParts,
                                                          const CATUnicodeString* pusExchangeFolder) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::StartSoapRequest");
  CATUnicodeString usSoapClientCallPath;
  HRESULT hr = KDNSchemaUtil::GetSoapClientCallPath(&usSoapClientCallPath);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetSoapClientCallPath");
  KDN_CHECK_ASSERT(usSoapClientCallPath.GetLengthInChar() > 0);

  hr = StartExternalSoapClientRequest(usAction, usRequestXml, bAsync, iNumberOfParallelRequests, RequestParts,
                                      pusExchangeFolder);
  if (FAILED(hr)) return ProcessSoapError(hr, NULL);
  KDN_RETURN_OK;
}

HRESULT KDNECommunicationServicesOnComm::StartExternalSoapClientRequest(const CATUnicodeString& usAction,
                                                                        const CATUnicodeString& usRequestXml,
                                                                        CATBoolean bAsync,
                                                                        int iNumberOfParallelRequests,
                                                                        const CATListValCATUnicodeString& RequestParts,
                                                                        const CATUnicodeString* pusExchangeFolder) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::StartExternalSoapClientRequest");
  // Whatever happens now, no earlier start speaks for this request.
  ForgetFailedStart();
  SoapClientRun Run = SoapClientNotRun;
  const HRESULT hr =
      RunSoapClient(usAction, usRequestXml, bAsync, iNumberOfParallelRequests, RequestParts, pusExchangeFolder, &Run);
  // A request that did not reach the program, or a program that left no
  // response, must not have an older response read in its place.
  if (FAILED(hr) && Run != SoapClientRan) KeepFailedStart(usAction, CATError::CATGetLastError(hr));
  return hr;
}

HRESULT KDNECommunicationServicesOnComm::RunSoapClient(const CATUnicodeString& usAction,
                                                       const CATUnicodeString& usRequestXml, CATBoolean bAsync,
                                                       int iNumberOfParallelRequests,
                                                       const CATListValCATUnicodeString& RequestParts,
                                                       const CATUnicodeString* pusExchangeFolder, SoapClientRun* pRun) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::RunSoapClient");
  KDN_CHECK_ASSERT(pRun != NULL);
  *pRun = SoapClientNotRun;
  // A request that would write no request file is refused: the program would
  // carry whatever an earlier request left behind.
  KDN_CHECK_ASSERT(iNumberOfParallelRequests >= 1);
  if (iNumberOfParallelRequests > 1 && iNumberOfParallelRequests != RequestParts.Size()) {
    KDN_TRACE("NumberOfParallelRequests:'", iNumberOfParallelRequests, "' != RequestParts.Size():'",
              RequestParts.Size(), "' !");
    KDN_RETURN_FAIL;
  }
  const bool bParallel = iNumberOfParallelRequests > 1;

  CATUnicodeString usSoapClientCallPath;
  HRESULT hr = KDNSchemaUtil::GetSoapClientCallPath(&usSoapClientCallPath);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetSoapClientCallPath");
  KDN_CHECK_ASSERT(usSoapClientCallPath.GetLengthInChar() > 0);

  CATUnicodeString usTargetUrl, usUser, usPassword, usLoginAttributeXml, usExchangeFolder, usDebugFlag,
      usDebugTraceLevel, usCustomLoginTokenUrl, usOauthClientId, usOauthRedirectUri;
  hr = GetExternalSoapCallArguments(&usTargetUrl, &usUser, &usPassword, &usLoginAttributeXml, &usExchangeFolder,
                                    &usDebugFlag, &usDebugTraceLevel, &usCustomLoginTokenUrl, &usOauthClientId,
                                    &usOauthRedirectUri);
  KDN_CHECK_HR(hr, "GetExternalSoapCallArguments");
  // A folder given by the caller stands for the exchange folder in the whole
  // request: the program finds its request there and writes its response
  // there.
  if (pusExchangeFolder) usExchangeFolder = *pusExchangeFolder;
  KDN_CHECK_ASSERT(usExchangeFolder.GetLengthInChar() > 0);

  const CATBoolean bDebug = SoapDebugIsOn();
  if (bDebug) {
    if (!bParallel) {
      hr = TransportWriteXmlFile(usRequestXml, usExchangeFolder, KDNCommDebugRequestFileName(usAction, 0));
      KDN_CHECK_HR(hr, "TransportWriteXmlFile");
    }
    for (int i = 1; bParallel && i <= RequestParts.Size(); i++) {
      hr = TransportWriteXmlFile(RequestParts[i], usExchangeFolder, KDNCommDebugRequestFileName(usAction, i));
      KDN_CHECK_HR(hr, "TransportWriteXmlFile");
    }
  }

  // The request files.
  if (!bParallel) {
    hr = TransportWriteXmlFile(usRequestXml, usExchangeFolder, KDNCommRequestFileName(0));
    KDN_CHECK_HR(hr, "TransportWriteXmlFile");
  }
  for (int i = 1; bParallel && i <= iNumberOfParallelRequests; i++) {
    hr = TransportWriteXmlFile(RequestParts[i], usExchangeFolder, KDNCommRequestFileName(i));
    KDN_CHECK_HR(hr, "TransportWriteXmlFile");
  }

  // No response of an earlier run may be read as the answer to this one.
  for (int i = bParallel ? 1 : 0; i <= (bParallel ? iNumberOfParallelRequests : 0); i++) {
    CATUnicodeString usResponsePath;
    hr = KDNCommFilePath(usExchangeFolder, KDNCommResponseFileName(usAction, i), &usResponsePath);
    KDN_CHECK_HR(hr, "KDNCommFilePath");
    hr = KDNCommRemoveFile(usResponsePath);
    KDN_CHECK_HR(hr, "KDNCommRemoveFile");
  }

  // The parameter list.
  TransportParameterTable Parameters;
  hr = KDNHtUtil::SetValue("CatSoapDummyAttr1", "CatSoapDummyVal1", &Parameters.Table);
  KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  if (usCustomLoginTokenUrl.GetLengthInChar() > 0) {
    hr = KDNHtUtil::SetValue("CustomLoginTokenUrl", usCustomLoginTokenUrl, &Parameters.Table);
    KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  }
  if (usOauthClientId.GetLengthInChar() > 0) {
    hr = KDNHtUtil::SetValue("OAuthClientId", usOauthClientId, &Parameters.Table);
    KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  }
  if (usOauthRedirectUri.GetLengthInChar() > 0) {
    hr = KDNHtUtil::SetValue("OAuthRedirectUri", usOauthRedirectUri, &Parameters.Table);
    KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  }
  // A schema without the setting wants the client's error post-processing.
  CATUnicodeString usPostProcess = "true";
  KDNSchemaUtil::SettingExists("PostProcessClientSoapErrors", &usPostProcess);
  if (usPostProcess == "true") {
    hr = KDNHtUtil::SetValue("PostProcessClientSoapErrors", "true", &Parameters.Table);
    KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  }
  CATUnicodeString usParameterList;
  hr = KDNHtUtil::HtToString(Parameters.Table, &usParameterList);
  KDN_CHECK_HR(hr, "KDNHtUtil::HtToString");

  // The fourteen items; the trace copy hides the password and the login data.
  std::vector<std::string> Items = {
      usSoapClientCallPath.ConvertToStdString(),
      usAction.ConvertToStdString(),
      usTargetUrl.ConvertToStdString(),
      usUser.ConvertToStdString(),
      usPassword.ConvertToStdString(),
      usLoginAttributeXml.ConvertToStdString(),
      KDNCommRequestFileName(0).ConvertToStdString(),
      usExchangeFolder.ConvertToStdString(),
      usDebugFlag.ConvertToStdString(),
      usDebugTraceLevel.ConvertToStdString(),
      bAsync ? "true" : "false",
      TransportDecimal(KDNPdmSessionUtil::MaxNumberOfNodesPerRequest()).ConvertToStdString(),
      TransportDecimal(iNumberOfParallelRequests).ConvertToStdString(),
      usParameterList.ConvertToStdString()};
  std::string CommandLine, TraceCommandLine;
  hr = KDNCommJoinCommandLine(Items, 4, 5, &CommandLine, &TraceCommandLine);
  KDN_CHECK_HR(hr, "KDNCommJoinCommandLine");
  // The secrets live in the command line only as long as needed.
  Items.clear();
  usPassword = CATUnicodeString();
  usLoginAttributeXml = CATUnicodeString();

  unsigned long ExitCode = 0;
  *pRun = SoapClientRan;
  const unsigned char bNewConsole = m_DebugTraceLevel >= 3 ? 1 : 0;
  const HRESULT hrCall = KDNSystemUtil::SystemCall(CATUnicodeString(CommandLine.c_str()), &ExitCode, bAsync ? 1 : 0,
                                                   usAction, bNewConsole, CATUnicodeString(TraceCommandLine.c_str()));
  CommandLine.assign(CommandLine.size(), ' ');

  // The request files of a synchronous call are not needed any more, whatever
  // the program did.
  if (!bAsync && !bDebug) {
    for (int i = bParallel ? 1 : 0; i <= (bParallel ? iNumberOfParallelRequests : 0); i++)
      TransportRemoveFileTraced(usExchangeFolder, KDNCommRequestFileName(i));
  }

  if (SUCCEEDED(hrCall)) KDN_RETURN_OK;

  // A failure with an error: the program did not start, ran out of time or
  // its end could not be read. It left no response that could be read.
  CATError* pCallError = CATError::CATGetLastError(hrCall);
  if (pCallError) {
    KDN_TRACE("the SOAP client for '", usAction, "' failed: ", pCallError->GetNLSMessage());
    *pRun = SoapClientRanWithoutResponse;
    KDN_RETURN_ERROR(pCallError);
  }
  KDN_TRACE("the SOAP client for '", usAction, "' ended with the exit code ", ExitCode);
  // Ended by a signal: whatever it may have written is no answer.
  const int Signal = KDNCommSignalOfExitCode(ExitCode);
  if (!bAsync && Signal != 0) {
    CATError* pSignalError = KDNMessageUtil::ProgramEndedBySignalError(usSoapClientCallPath, Signal);
    KDN_CHECK_ASSERT(pSignalError != NULL);
    *pRun = SoapClientRanWithoutResponse;
    KDN_RETURN_ERROR(pSignalError);
  }
  // Another exit code: the response, when there is one, tells the rest.
  KDN_RETURN_FAIL;
}

HRESULT KDNECommunicationServicesOnComm::GetExternalSoapCallArguments(
    CATUnicodeString* pusTargetUrl, CATUnicodeString* pusUser, CATUnicodeString* pusPassword,
    CATUnicodeString* pusLoginAttributeXml, CATUnicodeString* pusExchangeFolder, CATUnicodeString* pusDebugFlag,
    CATUnicodeString* pusDebugTraceLevel, CATUnicodeString* pusCustomLoginTokenUrl, CATUnicodeString* pusOauthClientId,
    CATUnicodeString* pusOauthRedirectUri) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::GetExternalSoapCallArguments");
  HRESULT hr = S_OK;
  if (pusTargetUrl) {
    hr = KDNSchemaUtil::GetSoapTargetUrl(pusTargetUrl);
    KDN_CHECK_HR(hr, "KDNSchemaUtil::GetSoapTargetUrl");
    if (pusTargetUrl->GetLengthInChar() == 0) KDN_RETURN_ERROR(KDNMessageUtil::XmlElementMissingError("soapTargetUrl"));
  }
  if (pusUser || pusPassword || pusLoginAttributeXml) {
    hr = KDNPdmSessionUtil::GetSessionLoginInformation(pusUser, pusPassword, pusLoginAttributeXml, NULL, NULL, 0, NULL);
    KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetSessionLoginInformation");
  }
  if (pusExchangeFolder) {
    hr = KDNSchemaUtil::GetExMapPath(pusExchangeFolder);
    KDN_CHECK_HR(hr, "KDNSchemaUtil::GetExMapPath");
  }
  if (pusDebugFlag) *pusDebugFlag = m_bDebugStatus ? "true" : "false";
  if (pusDebugTraceLevel) *pusDebugTraceLevel = TransportDecimal(m_DebugTraceLevel);
  if (pusCustomLoginTokenUrl || pusOauthClientId || pusOauthRedirectUri) {
    hr =
        KDNSchemaUtil::GetPasswordEncryption(NULL, NULL, pusCustomLoginTokenUrl, pusOauthClientId, pusOauthRedirectUri);
    KDN_CHECK_HR(hr, "KDNSchemaUtil::GetPasswordEncryption");
  }
  KDN_RETURN_OK;
}
