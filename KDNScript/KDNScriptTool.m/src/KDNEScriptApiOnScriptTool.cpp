// The script API of the script tool: session facts, script information
// attributes, server-method requests, an external program, update PDM of the
// active window, window titles and the script state.

#include "KDNEScriptApiOnScriptTool.h"

#include <cstdio>

#include "CATPathUtil.h"
#include "CATFrmWindow.h"
#include "CATIAProduct.h"
#include "KDNDocUtil.h"
#include "KDNError.h"
#include "KDNInfoUtil.h"
#include "CATIAWindow.h"
#include "CATIDOMElement.h"
#include "CATFrmLayout.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIAsyncPdmRequest.h"
#include "KDNICommunicationServices.h"
#include "KDNIPsnFrmWindow.h"
#include "KDNMessage.h"
#include "KDNMessageUtil.h"
#include "KDNPdmMessage.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"
#include "KDNScriptUtil.h"
#include "KDNServerMethodType.h"
#include "KDNStringUtil.h"
#include "KDNSystemUtil.h"
#include "KDNUpdatePdmCmd.h"
#include "KDNUpdatePdmData.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNVisUtil.h"
#include "KDNXmlUtil.h"


CATImplementClass(KDNEScriptApiOnScriptTool, DataExtension, CATBaseUnknown, KDNScriptTool);
CATImplementBOA(KDNIAScriptApi, KDNEScriptApiOnScriptTool);

KDNEScriptApiOnScriptTool::KDNEScriptApiOnScriptTool() {
  KDN_DEBUG_SCOPE("KDNEScriptApiOnScriptTool::KDNEScriptApiOnScriptTool");
  KDN_TRACE("");
}

KDNEScriptApiOnScriptTool::~KDNEScriptApiOnScriptTool() {
  KDN_DEBUG_SCOPE("KDNEScriptApiOnScriptTool::~KDNEScriptApiOnScriptTool");
  m_spDOMDocumentOnResponse = NULL_var;
  KDN_TRACE("");
  // A macro that ends without giving the toolbars back does not leave the
  // program's commands unavailable.
  if (KDNUserInterfaceUtil::GetScriptIsRunning()) KDNUserInterfaceUtil::SetScriptIsRunning(false);
}

// ---- messages ----

HRESULT KDNEScriptApiOnScriptTool::GetCombinedMessage(CATUnicodeString* pusMessage, bool* pbHasError,
                                                      bool* pbHasWarning) {
  KDN_DEBUG_SCOPE("KDNEScriptApiOnScriptTool::GetCombinedMessage");
  KDN_CHECK_ASSERT(pusMessage != NULL);
  KDN_CHECK_ASSERT(pbHasError != NULL);
  KDN_CHECK_ASSERT(pbHasWarning != NULL);
  *pusMessage = "";
  CATListValCATUnicodeString Soap, Errors, Warnings, Informations;
  *pbHasWarning = false;
  *pbHasError = false;
  const HRESULT hr =
      KDNUserInterfaceUtil::InfoListDialogGetMessages(&Soap, &Errors, &Warnings, &Informations, pbHasWarning, pbHasError);
  if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
  const struct {
    const char* pcHeading;
    const CATListValCATUnicodeString* pList;
  } Sections[] = {{"SoapResponseErrorMessages:", &Soap},
                  {"UserErrorNlsMessages:", &Errors},
                  {"UserWarningNlsMessages:", &Warnings},
                  {"UserInformationNlsMessages:", &Informations}};
  for (const auto& Section : Sections) {
    if (Section.pList->Size() == 0) continue;
    *pusMessage += CATUnicodeString(Section.pcHeading) + "\n";
    for (int i = 1; i <= Section.pList->Size(); i++) *pusMessage += (*Section.pList)[i] + "\n";
  }
  KDN_TRACE("HasError: ", *pbHasError ? "TRUE" : "FALSE", ", HasWarning: ", *pbHasWarning ? "TRUE" : "FALSE", " ",
            *pusMessage);
  const HRESULT hrEmpty = KDNUserInterfaceUtil::EmptyInfoListDialog();
  if (FAILED(hrEmpty)) KDNErrorUtil::ForgetError(hrEmpty);
  KDN_RETURN_OK;
}

// ---- session information ----

HRESULT KDNEScriptApiOnScriptTool::GetLoginInformation(CATUnicodeString* pusUser, CATUnicodeString* pusDbName,
                                                       CATUnicodeString* pusAutoNameRule) {
  KDN_DEBUG_SCOPE("KDNEScriptApiOnScriptTool::GetLoginInformation");
  KDN_CHECK_ASSERT(pusUser != NULL);
  KDN_CHECK_ASSERT(pusDbName != NULL);
  KDN_CHECK_ASSERT(pusAutoNameRule != NULL);
  KDN_CHECK_HR(KDNPdmSessionUtil::GetSessionLoginInformation(pusUser, nullptr, nullptr, nullptr, pusDbName, FALSE, nullptr),
               "KDNPdmSessionUtil::GetSessionLoginInformation");
  *pusAutoNameRule = KDNPdmSessionUtil::GetCurrentAutonameRule();
  KDN_RETURN_OK;
}

HRESULT KDNEScriptApiOnScriptTool::GetLoginInformation(CATBSTR& oUser, CATBSTR& oDbName, CATBSTR& oAutoNameRule) {
  CATUnicodeString usUser, usDb, usRule;
  const HRESULT hr =
      KDNScriptUtil::Boundary("GetLoginInformation", [&] { return GetLoginInformation(&usUser, &usDb, &usRule); });
  if (SUCCEEDED(hr)) {
    oUser = KDNScriptUtil::ToBSTR(usUser);
    oDbName = KDNScriptUtil::ToBSTR(usDb);
    oAutoNameRule = KDNScriptUtil::ToBSTR(usRule);
  }
  return hr;
}

HRESULT KDNEScriptApiOnScriptTool::GetSessionSetting(const CATUnicodeString& usName, CATUnicodeString* pusValue) {
  KDN_DEBUG_SCOPE("KDNEScriptApiOnScriptTool::GetSessionSetting");
  KDN_CHECK_ASSERT(usName.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pusValue != NULL);
  KDN_CHECK_HR(KDNPdmSessionUtil::GetPdmSessionStringAttribute(usName, pusValue, FALSE),
               "KDNPdmSessionUtil::GetPdmSessionStringAttribute");
  KDN_RETURN_OK;
}

HRESULT KDNEScriptApiOnScriptTool::GetSessionSetting(const CATBSTR& iName, CATBSTR& oValue) {
  CATUnicodeString usValue;
  const HRESULT hr = KDNScriptUtil::Boundary(
      "GetSessionSetting", [&] { return GetSessionSetting(CATBuildFromBSTR(iName), &usValue); });
  if (SUCCEEDED(hr)) oValue = KDNScriptUtil::ToBSTR(usValue);
  return hr;
}

HRESULT KDNEScriptApiOnScriptTool::GetKdnVersion(CATUnicodeString* pusServerVersion,
                                                 CATUnicodeString* pusClientVersion) {
  KDN_DEBUG_SCOPE("KDNEScriptApiOnScriptTool::GetKdnVersion");
  KDN_CHECK_ASSERT(pusServerVersion != NULL);
  KDN_CHECK_ASSERT(pusClientVersion != NULL);
  KDN_CHECK_HR(KDNPdmSessionUtil::GetServerVersionMatch(pusServerVersion, pusClientVersion),
               "KDNPdmSessionUtil::GetServerVersionMatch");
  KDN_RETURN_OK;
}

HRESULT KDNEScriptApiOnScriptTool::GetKdnVersion(CATBSTR& oServerVersion, CATBSTR& oClientVersion) {
  CATUnicodeString usServer, usClient;
  const HRESULT hr = KDNScriptUtil::Boundary("GetKdnVersion", [&] { return GetKdnVersion(&usServer, &usClient); });
  if (SUCCEEDED(hr)) {
    oServerVersion = KDNScriptUtil::ToBSTR(usServer);
    oClientVersion = KDNScriptUtil::ToBSTR(usClient);
  }
  return hr;
}

// ---- script information attributes ----

HRESULT KDNEScriptApiOnScriptTool::SetInfoAttr(const CATUnicodeString& usAttrName,
                                               const CATUnicodeString& usAttrValue) {
  KDN_DEBUG_SCOPE("KDNEScriptApiOnScriptTool::SetInfoAttr");
  KDN_CHECK_ASSERT(usAttrName.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(usAttrValue.GetLengthInChar() > 0);
  KDN_CHECK_HR(KDNGlobVarsUtil::SetScriptInfoAttr(usAttrName, usAttrValue), "KDNGlobVarsUtil::SetScriptInfoAttr");
  KDN_RETURN_OK;
}

HRESULT KDNEScriptApiOnScriptTool::SetInfoAttr(const CATBSTR& iAttrName, const CATBSTR& iAttrValue) {
  return KDNScriptUtil::Boundary(
      "SetInfoAttr", [&] { return SetInfoAttr(CATBuildFromBSTR(iAttrName), CATBuildFromBSTR(iAttrValue)); });
}

HRESULT KDNEScriptApiOnScriptTool::GetInfoAttr(const CATUnicodeString& usAttrName, CATUnicodeString* pusAttrValue) {
  KDN_DEBUG_SCOPE("KDNEScriptApiOnScriptTool::GetInfoAttr");
  KDN_CHECK_ASSERT(usAttrName.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pusAttrValue != NULL);
  KDN_CHECK_HR(KDNGlobVarsUtil::GetScriptInfoAttr(usAttrName, pusAttrValue), "KDNGlobVarsUtil::GetScriptInfoAttr");
  KDN_RETURN_OK;
}

HRESULT KDNEScriptApiOnScriptTool::GetInfoAttr(const CATBSTR& iAttrName, CATBSTR& oAttrValue) {
  CATUnicodeString usValue;
  const HRESULT hr =
      KDNScriptUtil::Boundary("GetInfoAttr", [&] { return GetInfoAttr(CATBuildFromBSTR(iAttrName), &usValue); });
  if (SUCCEEDED(hr)) oAttrValue = KDNScriptUtil::ToBSTR(usValue);
  return hr;
}

// ---- server-method requests ----

HRESULT KDNEScriptApiOnScriptTool::SetPdmRequestAttr(const CATUnicodeString& usAttrName,
                                                     const CATUnicodeString& usAttrValue) {
  KDN_DEBUG_SCOPE("KDNEScriptApiOnScriptTool::SetPdmRequestAttr");
  KDN_CHECK_ASSERT(usAttrName.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(usAttrValue.GetLengthInChar() > 0);
  if (!KDNGlobVarsUtil::GetLoginOk()) KDN_RETURN_FAIL;
  KDN_TRACE("usAttrName:'", usAttrName, "' usAttrValue:'", usAttrValue, "'");
  if (m_ListOfRequestAttrs.Locate(usAttrName) > 0) {
    KDN_TRACE("usAttrName:'", usAttrName, "' already exists in list");
    KDN_RETURN_FAIL;
  }
  m_ListOfRequestAttrs.Append(usAttrName);
  m_ListOfRequestVals.Append(usAttrValue);
  KDN_RETURN_OK;
}

HRESULT KDNEScriptApiOnScriptTool::SetPdmRequestAttr(const CATBSTR& iAttrName, const CATBSTR& iAttrValue) {
  return KDNScriptUtil::Boundary("SetPdmRequestAttr", [&] {
    return SetPdmRequestAttr(CATBuildFromBSTR(iAttrName), CATBuildFromBSTR(iAttrValue));
  });
}

HRESULT KDNEScriptApiOnScriptTool::SendPdmRequest(const CATUnicodeString& usMethodName, CATUnicodeString* pusResult) {
  KDN_DEBUG_SCOPE("KDNEScriptApiOnScriptTool::SendPdmRequest");
  KDN_CHECK_ASSERT(usMethodName.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pusResult != NULL);
  if (!KDNGlobVarsUtil::GetLoginOk()) KDN_RETURN_FAIL;
  KDN_CHECK_ASSERT(m_ListOfRequestAttrs.Size() == m_ListOfRequestVals.Size());
  CATListValCATUnicodeString Elements;
  for (int i = 1; i <= m_ListOfRequestAttrs.Size(); i++) {
    // Each name and value escaped exactly once.
    Elements.Append(CATUnicodeString("<a name=\"") +
                    KDNStringUtil::ConvertDisplayStringToXmlStringByVal(m_ListOfRequestAttrs[i], TRUE, FALSE) +
                    "\" >" + KDNStringUtil::ConvertDisplayStringToXmlStringByVal(m_ListOfRequestVals[i], TRUE, FALSE) +
                    "</a>");
  }
  m_ListOfRequestAttrs.RemoveAll();
  m_ListOfRequestVals.RemoveAll();
  KDNICommunicationServices_var spComm;
  KDN_CHECK_HR(KDNCommUtil::GetCommComponent(&spComm), "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(spComm);
  m_spDOMDocumentOnResponse = NULL_var;
  KDN_CHECK_HR(spComm->CallServerMethod(SERVER_METHOD_TYPE_SCRIPT_API, usMethodName, nullptr,
                                        &m_spDOMDocumentOnResponse, CATListValCATBaseUnknown_var(), Elements, TRUE,
                                        nullptr, nullptr),
               "spICommunicationServicesOnComm->CallServerMethod");
  CATListValKDNPdmMessage Messages;
  KDN_CHECK_HR(KDNXmlUtil::GetMessagesFromPdm(m_spDOMDocumentOnResponse, &Messages), "KDNXmlUtil::GetMessagesFromPdm");
  for (int i = 1; i <= Messages.Size(); i++) {
    CATUnicodeString usText;
    KDNPdmMessageType Type = KDN_PDM_MESSAGE_TYPE_INVALID;
    Messages[i].GetMessageW(&usText, &Type);
    if (pusResult->GetLengthInChar() > 0) *pusResult += "\n";
    if (Type == KDN_PDM_MESSAGE_TYPE_INFORMATION)
      *pusResult += "Information: ";
    else if (Type == KDN_PDM_MESSAGE_TYPE_WARNING)
      *pusResult += "Warning: ";
    else if (Type == KDN_PDM_MESSAGE_TYPE_ERROR)
      *pusResult += "Error: ";
    *pusResult += usText;
  }
  if (pusResult->GetLengthInChar() == 0) *pusResult = "-";
  KDN_TRACE("usMethodName:'", usMethodName, "' *pusResult:'", *pusResult, "'");
  KDN_RETURN_OK;
}

HRESULT KDNEScriptApiOnScriptTool::SendPdmRequest(const CATBSTR& iMethodName, CATBSTR& oResult) {
  CATUnicodeString usResult;
  const HRESULT hr = KDNScriptUtil::Boundary(
      "SendPdmRequest", [&] { return SendPdmRequest(CATBuildFromBSTR(iMethodName), &usResult); });
  if (SUCCEEDED(hr)) oResult = KDNScriptUtil::ToBSTR(usResult);
  return hr;
}

HRESULT KDNEScriptApiOnScriptTool::GetPdmResponseAttr(const CATUnicodeString& usAttrName,
                                                      CATUnicodeString* pusValue) {
  KDN_DEBUG_SCOPE("KDNEScriptApiOnScriptTool::GetPdmResponseAttr");
  KDN_CHECK_ASSERT(usAttrName.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pusValue != NULL);
  *pusValue = "";
  if (!KDNGlobVarsUtil::GetLoginOk()) KDN_RETURN_FAIL;
  KDN_CHECK_VAR(m_spDOMDocumentOnResponse);
  CATIDOMElement_var spFunction;
  KDN_CHECK_HR(KDNXmlUtil::GetSingleChildElement(m_spDOMDocumentOnResponse, "function", &spFunction, TRUE),
               "KDNXmlUtil::GetSingleChildElement");
  KDN_CHECK_VAR(spFunction);
  // The parsed answer holds its attribute values decoded: the name is
  // compared as the script gave it, not escaped for XML.
  CATListValCATBaseUnknown_var Found;
  KDN_CHECK_HR(KDNXmlUtil::GetElements(spFunction, "a", "name", usAttrName, &Found), "KDNXmlUtil::GetElements");
  if (Found.Size() == 0) KDN_RETURN_FAIL;
  CATIDOMElement_var spElement(Found[1]);
  KDN_CHECK_VAR(spElement);
  KDN_CHECK_HR(KDNXmlUtil::GetCharData(spElement, pusValue, TRUE), "KDNXmlUtil::GetCharData");
  KDN_RETURN_OK;
}

HRESULT KDNEScriptApiOnScriptTool::GetPdmResponseAttr(const CATBSTR& iAttrName, CATBSTR& oAttrValue) {
  CATUnicodeString usValue;
  const HRESULT hr = KDNScriptUtil::Boundary(
      "GetPdmResponseAttr", [&] { return GetPdmResponseAttr(CATBuildFromBSTR(iAttrName), &usValue); });
  if (SUCCEEDED(hr)) oAttrValue = KDNScriptUtil::ToBSTR(usValue);
  return hr;
}

// ---- external program ----

HRESULT KDNEScriptApiOnScriptTool::CallExternalExePsn(const CATIProduct_var& spIProduct,
                                                      const CATUnicodeString& usDirPath,
                                                      const CATUnicodeString& usExe,
                                                      const CATUnicodeString& usArguments, CATUnicodeString* pusValue,
                                                      CATUnicodeString* pusReturnCode) {
  KDN_DEBUG_SCOPE("KDNEScriptApiOnScriptTool::CallExternalExePsn");
  KDN_CHECK_VAR(spIProduct);
  KDN_CHECK_ASSERT(usDirPath.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(usExe.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pusValue != NULL);
  KDN_CHECK_ASSERT(pusReturnCode != NULL);
  // The program is one file of the folder: a name, never a path; anything
  // else is refused before anything starts.
  if (!CATIsSinglePathComponent(usExe.ConvertToStdString())) {
    KDNError* pRefusal = new KDNError("KDNEScriptApiOnScriptTool.ProgramNotInFolder", "KDNUserMessages");
    pRefusal->SetNLSParameters(2, usExe, usDirPath);
    KDN_RETURN_ERROR(pRefusal);
  }
  CATUnicodeString usProgram = usDirPath;
  if (usProgram.GetLengthInChar() > 0 && usProgram.SubString(usProgram.GetLengthInChar() - 1, 1) != "/")
    usProgram += "/";
  usProgram += usExe;
  // The program path is one argument; the argument text follows, split by
  // the quoting rules of a command line (no shell sees it).
  CATUnicodeString usQuoted = usProgram;
  usQuoted.ReplaceAll("\"", "\\\"");
  const CATUnicodeString usCmd = "\"" + usQuoted + "\"" + (usArguments.GetLengthInChar() > 0 ? " " + usArguments : "");
  KDN_TRACE("usCmd:'", usCmd, "'");

  // The program runs as the session's request: none may be running, and the
  // request ends when the program has ended.
  KDNIAsyncPdmRequest_var spIAsyncPdmRequest;
  KDN_CHECK_HR(KDNUserInterfaceUtil::CreateAsyncMgr("", KDNIPdmUpdCtx_var(), &spIAsyncPdmRequest),
               "KDNUserInterfaceUtil::CreateAsyncMgr");
  KDN_CHECK_VAR(spIAsyncPdmRequest);
  (void)KDNFileUtil::DeleteFileInExmap("KdnCustomClientResponse.txt");
  CATError::CATCleanLastError();
  unsigned long ulExitCode = 0;
  const HRESULT hrRun = KDNSystemUtil::SystemCall(usCmd, &ulExitCode, FALSE, "CallExternalExePsn", FALSE, usCmd);
  CATError* pRunError = FAILED(hrRun) ? CATError::CATGetLastError(hrRun) : nullptr;
  KDNUserInterfaceUtil::SetAsyncPdmRequest(KDNIAsyncPdmRequest_var(), "KDNEScriptApiOnScriptTool::CallExternalExePsn");
  spIAsyncPdmRequest = NULL_var;
  // A program that ran and ended with a code other than 0 is a result the
  // macro gets; one that could not start, or did not end in time, is the
  // call's failure with the reason.
  if (FAILED(hrRun) && pRunError) return CATError::GetReturn(2, pRunError, nullptr, __FILE__, __LINE__);
  CATUnicodeString usValue;
  const HRESULT hrRead = KDNFileUtil::ReadFromExMap("KdnCustomClientResponse.txt", &usValue);
  if (FAILED(hrRead)) {
    KDNErrorUtil::ForgetError(hrRead);
    usValue = "";
  }
  *pusValue = usValue;
  char acCode[32];
  std::snprintf(acCode, sizeof acCode, "%lu", ulExitCode);
  *pusReturnCode = acCode;
  KDN_TRACE("returning code '", *pusReturnCode, "'");
  KDN_RETURN_OK;
}

HRESULT KDNEScriptApiOnScriptTool::CallExternalExePsn(CATIAProduct* iProduct, const CATBSTR& iDirPath,
                                                      const CATBSTR& iExe, const CATBSTR& iArguments,
                                                      CATBSTR& oValue, CATBSTR& oReturnCode) {
  CATUnicodeString usValue, usReturnCode;
  // The internal result is handed on as it is.
  const HRESULT hr = KDNScriptUtil::Boundary(
      "CallExternalExePsn",
      [&]() -> HRESULT {
        CATBaseUnknown* pProduct = iProduct;
        const CATIProduct_var spIProduct(pProduct);
        return CallExternalExePsn(spIProduct, CATBuildFromBSTR(iDirPath), CATBuildFromBSTR(iExe),
                                  CATBuildFromBSTR(iArguments), &usValue, &usReturnCode);
      },
      true);
  oValue = KDNScriptUtil::ToBSTR(usValue);
  oReturnCode = KDNScriptUtil::ToBSTR(usReturnCode);
  return hr;
}

// ---- update PDM ----

HRESULT KDNEScriptApiOnScriptTool::UpdateActiveWindowToPdm(CATUnicodeString* pusMessages, bool* pbHasWarning,
                                                           bool* pbHasError) {
  KDN_DEBUG_SCOPE("KDNEScriptApiOnScriptTool::UpdateActiveWindowToPdm");
  KDN_CHECK_ASSERT(pusMessages != NULL);
  KDN_CHECK_ASSERT(pbHasWarning != NULL);
  KDN_CHECK_ASSERT(pbHasError != NULL);
  // The update needs a window of a CATIA document: without one it cannot
  // run, and the macro learns why.
  CATFrmWindow* pFrmWindow = nullptr;
  HRESULT hrWindow = KDNDocUtil::GetCurrentFrmWindowPtr(&pFrmWindow);
  KDNErrorUtil::ForgetError(hrWindow);
  unsigned char bProduct = FALSE, bPart = FALSE, bDrawing = FALSE;
  if (SUCCEEDED(hrWindow) && pFrmWindow) {
    if (FAILED(KDNInfoUtil::IsCatProductWindow(pFrmWindow, &bProduct))) bProduct = FALSE;
    if (FAILED(KDNInfoUtil::IsCatPartWindow(pFrmWindow, &bPart))) bPart = FALSE;
    if (FAILED(KDNInfoUtil::IsCatDrwWindow(pFrmWindow, &bDrawing))) bDrawing = FALSE;
    CATError::CATCleanLastError();
  }
  if (!bProduct && !bPart && !bDrawing)
    KDN_RETURN_ERROR(new KDNError("KDNEScriptApiOnScriptTool.NoWindowToUpdate", "KDNUserMessages"));
  KDNUpdatePdmData UpdateData(KDN_PDM_UPDATE_TYPE_NEW_PRODUCT, KDNISynchronizePartManager_var());
  KDNUpdatePdmCmd* pUpdatePdmCmd = new KDNUpdatePdmCmd(&UpdateData, TRUE, FALSE, TRUE);
  KDN_CHECK_ASSERT(pUpdatePdmCmd);
  HRESULT hrExecute = E_FAIL;
  CATError* pRaised = nullptr;
  CATTry { hrExecute = pUpdatePdmCmd->Execute(); }
  CATCatch(CATError, pError) { pRaised = pError; }
  CATEndTry;
  CATError* pExecuteError = pRaised ? pRaised : (FAILED(hrExecute) ? CATError::CATGetLastError(hrExecute) : nullptr);
  if (pRaised) hrExecute = E_FAIL;
  // A message the run ended with belongs to the macro as well.
  if (pExecuteError && dynamic_cast<KDNMessage*>(pExecuteError)) {
    pExecuteError->AddRef();
    KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(pExecuteError, FALSE),
                       "KDNGlobVarsUtil::AddMessageToInfoListDialog");
  }
  (void)GetCombinedMessage(pusMessages, pbHasError, pbHasWarning);
  pUpdatePdmCmd->RequestDelayedDestruction();
  if (SUCCEEDED(hrExecute)) {
    if (pExecuteError) pExecuteError->Release();
    KDN_RETURN_OK;
  }
  if (*pbHasWarning || *pbHasError) {
    KDN_TRACE("the update failed; the macro reads why from the messages");
    if (pExecuteError) pExecuteError->Release();
    KDN_RETURN_OK;
  }
  if (pExecuteError) return CATError::GetReturn(2, pExecuteError, nullptr, __FILE__, __LINE__);
  KDN_CHECK_HR(hrExecute, "pUpdatePdmCmd->Execute");
  KDN_RETURN_OK;
}

HRESULT KDNEScriptApiOnScriptTool::UpdateActiveWindowToPdm(CATBSTR& oMessages, CAT_VARIANT_BOOL& oHasWarning,
                                                           CAT_VARIANT_BOOL& oHasError) {
  CATUnicodeString usMessages;
  bool bWarning = false, bError = false;
  const HRESULT hr = KDNScriptUtil::Boundary(
      "UpdateActiveWindowToPdm", [&] { return UpdateActiveWindowToPdm(&usMessages, &bWarning, &bError); });
  if (SUCCEEDED(hr)) {
    oMessages = KDNScriptUtil::ToBSTR(usMessages);
    oHasWarning = KDNScriptUtil::ToVariantBool(bWarning);
    oHasError = KDNScriptUtil::ToVariantBool(bError);
  }
  return hr;
}

// ---- windows ----

HRESULT KDNEScriptApiOnScriptTool::MarkWindows(const CATUnicodeString& usTitle, bool bSet) {
  KDN_DEBUG_SCOPE("KDNEScriptApiOnScriptTool::MarkWindows");
  CATListPtrCATFrmWindow Windows;
  KDN_CHECK_HR(KDNVisUtil::GetCurrentWindowList(&Windows, CATUnicodeString()), "KDNVisUtil::GetCurrentWindowList");
  for (int i = 1; i <= Windows.Size(); i++) {
    CATFrmWindow* pWindow = Windows[i];
    if (!pWindow || pWindow->GetBaseName() != usTitle) continue;
    KDNIPsnFrmWindow_var spIPsnFrmWindow(pWindow);
    KDN_CHECK_VAR(spIPsnFrmWindow);
    (void)spIPsnFrmWindow->SetFrmWindowPtr(pWindow);
    if (bSet)
      KDN_CHECK_HR(spIPsnFrmWindow->SetWindowTitleFromScript(usTitle), "spIPsnFrmWindow->SetWindowTitleFromScript");
    else
      KDN_CHECK_HR(spIPsnFrmWindow->UnsetWindowTitleFromScript(), "spIPsnFrmWindow->UnsetWindowTitleFromScript");
  }
  KDN_RETURN_OK;
}

HRESULT KDNEScriptApiOnScriptTool::SetWindowTitle(const CATBSTR& iTitle, CATIAWindow* iWindow) {
  return KDNScriptUtil::Boundary("SetWindowTitle", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNEScriptApiOnScriptTool::SetWindowTitle");
    CATIAWindow* spIAWindow = iWindow;
    KDN_CHECK_VAR(spIAWindow);
    KDN_CHECK_HR(spIAWindow->put_Caption(iTitle), "spIAWindow->put_Caption");
    KDN_CHECK_HR(MarkWindows(CATBuildFromBSTR(iTitle), true), "MarkWindows");
    KDN_RETURN_OK;
  });
}

HRESULT KDNEScriptApiOnScriptTool::UnsetWindowTitle(CATIAWindow* iWindow) {
  return KDNScriptUtil::Boundary("UnsetWindowTitle", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNEScriptApiOnScriptTool::UnsetWindowTitle");
    CATIAWindow* spIAWindow = iWindow;
    KDN_CHECK_VAR(spIAWindow);
    CATBSTR bstrCaption = nullptr;
    KDN_CHECK_HR(spIAWindow->get_Caption(bstrCaption), "spIAWindow->get_Caption");
    const CATUnicodeString usCaption = CATBuildFromBSTR(bstrCaption);
    CATFreeString(bstrCaption);
    KDN_CHECK_HR(MarkWindows(usCaption, false), "MarkWindows");
    CATBSTR bstrEmpty = KDNScriptUtil::ToBSTR("");
    const HRESULT hrPut = spIAWindow->put_Caption(bstrEmpty);
    CATFreeString(bstrEmpty);
    KDN_CHECK_HR(hrPut, "spIAWindow->put_Caption");
    KDN_RETURN_OK;
  });
}

// ---- script state ----

void KDNEScriptApiOnScriptTool::SetKdnToolbarActiveInternal(CAT_VARIANT_BOOL iActive) {
  KDNUserInterfaceUtil::SetScriptIsRunning(iActive == 0);
}

HRESULT KDNEScriptApiOnScriptTool::SetKdnToolbarActive(CAT_VARIANT_BOOL iActive) {
  SetKdnToolbarActiveInternal(iActive);
  return S_OK;
}
