// Response reading: the response file of an action parsed once, examined for
// the SOAP client's error document and deleted; the server's time traces and
// information strings traced; its messages routed to the information list,
// a product node, an update context or the trace.

#include "CATError.h"
#include "KDNComm.h"
#include "KDNCommFiles.h"
#include "KDNCommGuard.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIPsnNode.h"
#include "KDNMessageUtil.h"
#include "KDNPdmMessage.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"
#include "KDNXmlUtil.h"

namespace {

// The response of "CallServerMethod" whose dialog section arrives escaped
// (session attribute "DisableDynDialogXmlFix" "true"): the text from the last
// "<dialogs>" on is turned back into markup, and the file rewritten. While
// the SOAP exchange is debugged, the text as the program wrote it is kept
// beside it, as the file name with "Received" before ".xml".
HRESULT ResponseRepairDialogSection(const CATUnicodeString& usFileName, CATBoolean bKeepReceived) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::RepairDialogSection");
  CATUnicodeString usText;
  HRESULT hr = KDNFileUtil::ReadFromExMap(usFileName, &usText);
  KDN_CHECK_HR(hr, "KDNFileUtil::ReadFromExMap");
  if (bKeepReceived) {
    CATUnicodeString usReceivedName = usFileName;
    const int iExtension = usReceivedName.SearchSubString(".xml", 0, CATUnicodeString::CATSearchModeBackward);
    if (iExtension >= 0) usReceivedName.ReplaceSubString(iExtension, 4, "Received.xml");
    hr = KDNFileUtil::WriteToExMap(usText, usReceivedName, 1);
    KDN_CHECK_HR_TRACE(hr, "KDNFileUtil::WriteToExMap");
  }
  CATUnicodeString usBefore, usDialogs;
  hr = KDNStringUtil::SplitString(usText, "<dialogs>", &usBefore, &usDialogs, CATUnicodeString::CATSearchModeBackward);
  KDN_CHECK_HR(hr, "KDNStringUtil::SplitString");
  hr = KDNStringUtil::ConvertXmlStringToDisplayString(&usDialogs);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertXmlStringToDisplayString");
  hr = KDNFileUtil::WriteToExMap(usBefore + usDialogs, usFileName, 1);
  KDN_CHECK_HR(hr, "KDNFileUtil::WriteToExMap");
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNECommunicationServicesOnComm::GetExternalSoapClientResponse(const CATUnicodeString& usAction,
                                                                       CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                                                                       int iPartIndex,
                                                                       CATUnicodeString* pusServerResponseInfo) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::GetExternalSoapClientResponse");
  KDN_CHECK_ASSERT(usAction.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pspIDOMDocumentOnResponse != NULL);

  // A start that left no response (nothing was sent, or the program was
  // stopped): its failure is the answer, whatever file may lie there.
  CATError* pFailedStart = NULL;
  if (FailedStartOf(usAction, &pFailedStart)) {
    KDN_TRACE("the request of '", usAction, "' left no response to read");
    if (pFailedStart) KDN_RETURN_ERROR(pFailedStart);
    KDN_RETURN_FAIL;
  }

  const CATUnicodeString usResponseName = KDNCommResponseFileName(usAction, iPartIndex);
  HRESULT hr = S_OK;
  if (usAction == "CallServerMethod") {
    CATUnicodeString usDialogFix;
    if (KDNPdmSessionUtil::PdmSessionStringAttrExists("DisableDynDialogXmlFix", &usDialogFix) &&
        usDialogFix == "true") {
      hr = ResponseRepairDialogSection(usResponseName, SoapDebugIsOn());
      KDN_CHECK_HR(hr, "ResponseRepairDialogSection");
    }
  }

  CATUnicodeString usExMapPath;
  hr = KDNSchemaUtil::GetExMapPath(&usExMapPath);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetExMapPath");
  CATUnicodeString usResponsePath;
  hr = KDNCommFilePath(usExMapPath, usResponseName, &usResponsePath);
  KDN_CHECK_HR(hr, "KDNCommFilePath");
  KDN_TRACE("reading '", usResponsePath, "'");

  // Parsed once; every later look at the response works on this document.
  *pspIDOMDocumentOnResponse = NULL_var;
  hr = KDNXmlUtil::GetDomDocument(usResponsePath, pspIDOMDocumentOnResponse);
  if (FAILED(hr)) {
    CATError* pParseError = CATError::CATGetLastError(hr);
    // A missing file: nothing to delete, nothing else to say.
    if (pParseError) KDN_RETURN_ERROR(pParseError);
    KDN_TRACE("'", usResponsePath, "' is no XML document");
    *pspIDOMDocumentOnResponse = NULL_var;
  }

  CATUnicodeString usExternalSoapClientError, usFaultCode, usFaultString, usFaultDetail;
  bool bErrorDocument = false;
  if (!!*pspIDOMDocumentOnResponse) {
    hr = GetExternalSoapClientErrorStrings(*pspIDOMDocumentOnResponse, &usExternalSoapClientError, &usFaultCode,
                                           &usFaultString, &usFaultDetail, pusServerResponseInfo);
    bErrorDocument = SUCCEEDED(hr);
    KDNErrorUtil::ForgetError(hr);
  }

  if (!SoapDebugIsOn()) {
    hr = KDNCommRemoveFile(usResponsePath);
    KDN_CHECK_HR_TRACE(hr, "KDNCommRemoveFile");
  }

  if (!bErrorDocument) KDN_RETURN_OK;
  KDN_TRACE("error document: '", usExternalSoapClientError, "', fault string '", usFaultString, "'");
  if (usFaultCode.GetLengthInChar() > 0 || usFaultString.GetLengthInChar() > 0 || usFaultDetail.GetLengthInChar() > 0)
    return HandleSoapError(usAction, usFaultCode, usFaultString, usFaultDetail);
  KDN_RETURN_ERROR(KDNMessageUtil::ExternalSoapClientError(usExternalSoapClientError, -1));
}

HRESULT KDNECommunicationServicesOnComm::GetSoapResponse(
    const CATUnicodeString& usAction, CATIDOMDocument_var* pspIDOMDocumentOnResponse,
    KDNIPsnNode_var* pspIPsnNodeForMessages, CATBoolean bSuppressMessages, CATBoolean bAllowDuplicateMessages,
    CATUnicodeString* pusServerResponseInfo, int iPartIndex, CATBaseUnknown_var* pspIPdmUpdCtx,
    CATBoolean bSkipInformationMessages) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::GetSoapResponse");
  KDN_CHECK_ASSERT(usAction.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pspIDOMDocumentOnResponse != NULL);

  CATUnicodeString usSoapClientCallPath;
  HRESULT hr = KDNSchemaUtil::GetSoapClientCallPath(&usSoapClientCallPath);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetSoapClientCallPath");
  KDN_CHECK_ASSERT(usSoapClientCallPath.GetLengthInChar() > 0);

  hr = GetExternalSoapClientResponse(usAction, pspIDOMDocumentOnResponse, iPartIndex, pusServerResponseInfo);
  // Server faults and session time-outs of every operation end here.
  if (FAILED(hr)) return ProcessSoapError(hr, pspIPdmUpdCtx);
  // A response the parser refused without saying why: no document, an
  // internal failure for the caller.
  const CATIDOMDocument_var spIDOMDocumentOnResponse = *pspIDOMDocumentOnResponse;
  KDN_CHECK_VAR(spIDOMDocumentOnResponse);

  // The server's time traces, for the trace only.
  CATUnicodeString usTimeTraceOn;
  if ((KDNPdmSessionUtil::PdmSessionStringAttrExists("TimeTraceOn", &usTimeTraceOn) && usTimeTraceOn == "true") ||
      usAction == "GetPdmSessionInformation") {
    CATListValCATUnicodeString TimeTraceStrings;
    hr = KDNXmlUtil::GetTimeTraceInfoFromPdm(spIDOMDocumentOnResponse, &TimeTraceStrings);
    KDN_CHECK_HR_TRACE(hr, "KDNXmlUtil::GetTimeTraceInfoFromPdm");
    if (SUCCEEDED(hr) && KDNDebugUtil::IsTraceOn()) {
      KDN_TRACE_LINE("|");
      for (int i = 1; i <= TimeTraceStrings.Size(); i++) KDN_TRACE_LINE(TimeTraceStrings[i]);
      KDN_TRACE_LINE("|");
    }
  }

  // The server's information strings: for the performance log when the
  // schema asks for it, else for the trace.
  CATListValCATUnicodeString InfoStrings;
  hr = KDNXmlUtil::GetInternalInfoStringsFromPdm(spIDOMDocumentOnResponse, &InfoStrings);
  KDN_CHECK_HR_TRACE(hr, "KDNXmlUtil::GetInternalInfoStringsFromPdm");
  CATUnicodeString usLogInfo;
  const bool bLogInfo = KDNSchemaUtil::SettingExists("LogPdmResponseInfoInPerfLog", &usLogInfo) && usLogInfo == "true";
  for (int i = 1; i <= InfoStrings.Size(); i++) {
    if (bLogInfo)
      KDNDebugUtil::WriteLine(kdnDebugScope.GetContextCharPtr(), ":", kdnDebugScope.GetLineNumber(), " -> ",
                              "PDM response info (", usAction, "): ", InfoStrings[i]);
    else
      KDN_TRACE("PDM response info (", usAction, "): ", InfoStrings[i]);
  }

  // Batch mode: every message to the information list.
  if (KDNGlobVarsUtil::GetUseBatchMode()) {
    hr = KDNMessageUtil::AddMessagesFromPdmToInfoListDialog(spIDOMDocumentOnResponse, bAllowDuplicateMessages,
                                                            bSkipInformationMessages);
    KDN_CHECK_HR_TRACE(hr, "KDNMessageUtil::AddMessagesFromPdmToInfoListDialog");
    KDN_RETURN_OK;
  }

  if (bSuppressMessages) {
    CATListValKDNPdmMessage PdmMessages;
    hr = KDNXmlUtil::GetMessagesFromPdm(spIDOMDocumentOnResponse, &PdmMessages);
    KDN_CHECK_HR(hr, "KDNXmlUtil::GetMessagesFromPdm");
    if (PdmMessages.Size() > 0) KDN_TRACE("not showing the following PDM messages to the user:");
    for (int i = 1; i <= PdmMessages.Size(); i++) PdmMessages[i].Print();
    KDN_RETURN_OK;
  }

  // The product node takes the messages unless a relate-to-part action runs.
  KDNIPsnNode_var spIPsnNode;
  if (pspIPsnNodeForMessages) spIPsnNode = *pspIPsnNodeForMessages;
  bool bToInfoList = true;
  if (!!spIPsnNode) {
    CATBoolean bRelateToPart = FALSE;
    hr = KDNGlobVarsUtil::GetRelateToPartInformation(&bRelateToPart);
    KDN_CHECK_HR_TRACE(hr, "KDNGlobVarsUtil::GetRelateToPartInformation");
    bToInfoList = SUCCEEDED(hr) && bRelateToPart;
  }

  // The server-side check of an update: a failed check is recorded in the
  // update context, not shown.
  if (pspIPdmUpdCtx && !!*pspIPdmUpdCtx) {
    KDNIPdmUpdCtx_var spIPdmUpdCtx(*pspIPdmUpdCtx);
    KDN_CHECK_VAR(spIPdmUpdCtx);
    CATUnicodeString usPostProcUpdateInfo;
    hr = spIPdmUpdCtx->GetUpdInfoAttr("PostProcUpdateInfoFromUpdDlg", &usPostProcUpdateInfo);
    KDNErrorUtil::ForgetError(hr);
    if (SUCCEEDED(hr) && usPostProcUpdateInfo.GetLengthInChar() > 0) {
      CATUnicodeString usTransactionStatus;
      hr = KDNXmlUtil::GetTransactionStatusFromPdm(spIDOMDocumentOnResponse, &usTransactionStatus);
      KDN_CHECK_HR_TRACE(hr, "KDNXmlUtil::GetTransactionStatusFromPdm");
      if (SUCCEEDED(hr) && usTransactionStatus == "CHECK_FAILED") {
        hr = spIPdmUpdCtx->SetUpdInfoAttr("CheckPostProcUpdateSucceeded", "false");
        KDN_CHECK_HR_TRACE(hr, "spIPdmUpdCtx->SetUpdInfoAttr");
        CATListValKDNPdmMessage PdmMessages;
        hr = KDNXmlUtil::GetMessagesFromPdm(spIDOMDocumentOnResponse, &PdmMessages);
        KDN_CHECK_HR(hr, "KDNXmlUtil::GetMessagesFromPdm");
        if (PdmMessages.Size() > 0) {
          hr = spIPdmUpdCtx->SetUpdInfoAttr("CheckPostProcUpdateMessage", PdmMessages[1].Message());
          KDN_CHECK_HR_TRACE(hr, "spIPdmUpdCtx->SetUpdInfoAttr");
        }
        for (int i = 2; i <= PdmMessages.Size(); i++) PdmMessages[i].Print();
        KDN_RETURN_OK;
      }
    }
  }

  if (bToInfoList) {
    hr = KDNMessageUtil::AddMessagesFromPdmToInfoListDialog(spIDOMDocumentOnResponse, bAllowDuplicateMessages,
                                                            bSkipInformationMessages);
    KDN_CHECK_HR_TRACE(hr, "KDNMessageUtil::AddMessagesFromPdmToInfoListDialog");
    KDN_RETURN_OK;
  }

  CATListValKDNPdmMessage PdmMessages;
  hr = KDNXmlUtil::GetMessagesFromPdm(spIDOMDocumentOnResponse, &PdmMessages);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetMessagesFromPdm");
  hr = spIPsnNode->AddMessagesFromPdm(PdmMessages);
  KDN_CHECK_HR(hr, "spIPsnNode->AddMessagesFromPdm");
  KDN_RETURN_OK;
}

HRESULT KDNECommunicationServicesOnComm::GetSoapResponse(
    const CATUnicodeString& usAction, CATIDOMDocument_var* pspIDOMDocumentOnResponse,
    KDNIPsnNode_var* pspIPsnNodeForMessages, CATBoolean bSuppressMessages, CATBoolean bAllowDuplicateMessages,
    CATUnicodeString* pusServerResponseInfo, CATBaseUnknown_var* pspIPdmUpdCtx, CATBoolean bSkipInformationMessages) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::GetSoapResponse");
  KDN_CHECK_ASSERT(usAction.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pspIDOMDocumentOnResponse != NULL);
  return GetSoapResponse(usAction, pspIDOMDocumentOnResponse, pspIPsnNodeForMessages, bSuppressMessages,
                         bAllowDuplicateMessages, pusServerResponseInfo, 0, pspIPdmUpdCtx, bSkipInformationMessages);
}

HRESULT KDNECommunicationServicesOnComm::GetSoapResponseAfterAsyncCall(const CATUnicodeString& usAction,
                                                                       CATIDOMDocument_var* pspIDOMDocumentOnResponse) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::GetSoapResponseAfterAsyncCall", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::GetSoapResponseAfterAsyncCall");
    KDN_CHECK_ASSERT(usAction.GetLengthInChar() > 0);
    KDN_CHECK_ASSERT(pspIDOMDocumentOnResponse != NULL);
    // Information messages of an asynchronous request are left out.
    const HRESULT hr = GetSoapResponse(usAction, pspIDOMDocumentOnResponse, NULL, FALSE, FALSE, NULL, NULL, TRUE);
    if (FAILED(hr)) return hr;
    HRESULT hrChecked = S_OK;
    if (usAction == "UpdatePdmFileData")
      hrChecked = CheckFileDataAnswer(*pspIDOMDocumentOnResponse);
    else if (usAction == "Query")
      hrChecked = KDNXmlUtil::CheckResponseFunction(*pspIDOMDocumentOnResponse, "query");
    if (FAILED(hrChecked)) *pspIDOMDocumentOnResponse = NULL_var;
    return hrChecked;
  });
}

