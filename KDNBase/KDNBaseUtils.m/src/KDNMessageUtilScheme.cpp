// User messages: the making of typed messages, the test of a failure's
// message, the messages sent by the PDM server and the error of a failed call
// of the SOAP client program.

#include "KDNMessageUtil.h"

#include <new>

#include "CATErrorMacros.h"
#include "CATIDOMDocument.h"
#include "CATMsgCatalog.h"
#include "KDNDebugUtil.h"
#include "KDNError.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIGlobal.h"
#include "KDNInformation.h"
#include "KDNPdmMessage.h"
#include "KDNUserMessageFactory.h"
#include "KDNWarning.h"
#include "KDNXmlUtil.h"

using KDNUserMessageFactory::Guarded;
using KDNUserMessageFactory::NullMessageCondition;
using KDNUserMessageFactory::SetParameters;
using KDNUserMessageFactory::UserMessagesCatalog;

namespace {

// The error a failed call filed under hr; else "HResultFailedERR_1001" naming
// the call. Returned as the failure of the calling function.
HRESULT PassOn(HRESULT hr, const char* iCall, const char* iFile, int iLine) {
  return KDNErrorUtil::HResultFailedReturn(hr, iCall, iFile, iLine);
}

}  // namespace

CATError* KDNMessageUtil::CreateErrorWithType(const CATUnicodeString& usMessageNameAndId, KDNMessageType iType) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::CreateErrorWithType");
  CATUnicodeString usKey("KDNMessageUtil.");
  usKey.Append(usMessageNameAndId);
  const char* const pKey = usKey.ConvertToChar();
  CATError* pError = NULL;
  if (iType == KDN_MESSAGE_TYPE_INFORMATION)
    pError = new (std::nothrow) KDNInformation(pKey, UserMessagesCatalog);
  else if (iType == KDN_MESSAGE_TYPE_WARNING)
    pError = new (std::nothrow) KDNWarning(pKey, UserMessagesCatalog);
  else
    pError = new (std::nothrow) KDNError(pKey, UserMessagesCatalog);
  if (pError == NULL) KDN_TRACE_LINE("KDNMessageUtil::CreateErrorWithType -> pError == NULL !");
  return pError;
}

CATBoolean KDNMessageUtil::ErrorHasMessageId(HRESULT hr, const CATUnicodeString& usMessageId) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::ErrorHasMessageId");
  CATError* pError = CATError::CATGetLastError(hr);
  if (pError == NULL) return FALSE;
  const CATBoolean bHasId = usMessageId == CATUnicodeString(pError->GetMsgId()) ? TRUE : FALSE;
  pError->Release();
  return bHasId;
}

CATError* KDNMessageUtil::MessageFromPdm(const KDNPdmMessage& iPdmMessage) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::MessageFromPdm");
  return Guarded("KDNMessageUtil::MessageFromPdm", [&]() -> CATError* {
    CATUnicodeString usText;
    KDNPdmMessageType Type = KDN_PDM_MESSAGE_TYPE_INVALID;
    KDN_CHECK_HR_THROW(iPdmMessage.GetMessageW(&usText, &Type), "PdmMessage.GetMessage");
    if (Type == KDN_PDM_MESSAGE_TYPE_INFORMATION)
      return SetParameters(new (std::nothrow)
                               KDNInformation("KDNMessageUtil.InformationFromPdm_1079", UserMessagesCatalog),
                           NullMessageCondition<KDNInformation>(), &usText, 1);
    if (Type == KDN_PDM_MESSAGE_TYPE_WARNING)
      return SetParameters(new (std::nothrow) KDNWarning("KDNMessageUtil.WarningFromPdm_1080", UserMessagesCatalog),
                           NullMessageCondition<KDNWarning>(), &usText, 1);
    return SetParameters(new (std::nothrow) KDNError("KDNMessageUtil.ErrorFromPdm_1081", UserMessagesCatalog),
                         NullMessageCondition<KDNError>(), &usText, 1);
  });
}

HRESULT KDNMessageUtil::AddMessagesFromPdmToInfoListDialog(const CATIDOMDocument_var& spIDOMDocument,
                                                           CATBoolean bAddDuplicates, CATBoolean bSkipInformation) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::AddMessagesFromPdmToInfoListDialog");
  KDN_CHECK_VAR(spIDOMDocument);

  if (KDNGlobVarsUtil::GetUseBatchMode()) {
    // No dialog: the messages go to the batch lists; duplicates are kept.
    CATListValKDNPdmMessage PdmMessages;
    HRESULT hr = KDNXmlUtil::GetMessagesFromPdm(spIDOMDocument, &PdmMessages);
    if (FAILED(hr)) return PassOn(hr, "KDNXmlUtil::GetMessagesFromPdm", __FILE__, __LINE__);
    for (int i = 1; i <= PdmMessages.Size(); i++) {
      CATError* pMessage = MessageFromPdm(PdmMessages[i]);
      if (pMessage == NULL) continue;
      if (bSkipInformation && pMessage->IsAKindOf("KDNInformation")) {
        pMessage->Release();
        continue;
      }
      // Takes over the reference, also when it fails.
      hr = KDNGlobVarsUtil::AddMessageToInfoListDialog(pMessage, TRUE);
      if (FAILED(hr)) return PassOn(hr, "KDNGlobVarsUtil::AddMessageToInfoListDialog", __FILE__, __LINE__);
    }
    KDN_RETURN_OK;
  }

  KDNIGlobal_var spIGlobal;
  HRESULT hr = KDNGlobVarsUtil::GetGlobalInterface(&spIGlobal);
  if (FAILED(hr) || !spIGlobal) {
    KDN_TRACE_LINE("KDNMessageUtil::AddMessagesFromPdmToInfoListDialog -> ", "KDNGlobVarsUtil::GetGlobalInterface !");
    KDN_RETURN_FAIL;
  }
  hr = spIGlobal->AddMessagesFromPdmToInfoListDialog(spIDOMDocument, bAddDuplicates, bSkipInformation);
  if (FAILED(hr)) return PassOn(hr, "spIGlobal->AddMessagesFromPdmToInfoListDialog", __FILE__, __LINE__);
  KDN_RETURN_OK;
}

HRESULT KDNMessageUtil::AddMessagesFromPdmToInfoListDialog(const CATUnicodeString* pusXmlResponseString,
                                                           CATBoolean bAddDuplicates, CATBoolean bSkipInformation) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::AddMessagesFromPdmToInfoListDialog");
  KDN_CHECK_ASSERT(pusXmlResponseString != NULL);
  KDN_CHECK_ASSERT(*pusXmlResponseString != "");

  // The parser may strip a wrapper from its argument: it gets a copy.
  CATUnicodeString usXmlResponseString(*pusXmlResponseString);
  CATIDOMDocument_var spIDOMDocument;
  HRESULT hr = KDNXmlUtil::GetDomDocumentFromXmlString(&usXmlResponseString, &spIDOMDocument, FALSE);
  if (FAILED(hr)) return PassOn(hr, "KDNXmlUtil::GetDomDocumentFromXmlString", __FILE__, __LINE__);
  hr = AddMessagesFromPdmToInfoListDialog(spIDOMDocument, bAddDuplicates, bSkipInformation);
  if (FAILED(hr)) return PassOn(hr, "AddMessagesFromPdmToInfoListDialog", __FILE__, __LINE__);
  KDN_RETURN_OK;
}

CATError* KDNMessageUtil::InvokeError(const CATUnicodeString& usText1, const CATUnicodeString& usText2,
                                      const CATUnicodeString& /*usText3*/, const CATUnicodeString& usErrorId,
                                      const CATUnicodeString& usErrorDetail, CATBoolean bAddToSoapResponseErrors) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::InvokeError");
  return Guarded("KDNMessageUtil::InvokeError", [&]() -> CATError* {
    CATError* pError = new (std::nothrow) KDNError("KDNMessageUtil.InvokeError_1068", UserMessagesCatalog);
    if (pError == NULL) KDNErrorUtil::AssertionFailedThrow("pError != NULL", __FILE__, __LINE__);

    // The third parameter: what the catalogue says about the identifier (or
    // the identifier itself), then the detail with its line marks resolved.
    CATUnicodeString usReason = CATMsgCatalog::BuildMessage(UserMessagesCatalog, usErrorId, NULL, 0, "");
    if (usReason == "") usReason = usErrorId;
    if (usErrorDetail != "") {
      CATUnicodeString usDetail(usErrorDetail);
      usDetail.ReplaceAll("@EOL@", "\n");
      usReason.Append(": ");
      usReason.Append(usDetail);
    }
    const CATUnicodeString Parameters[3] = {usText1, usText2, usReason};
    pError->SetNLSParameters(3, Parameters);

    // A session time-out is never listed among the SOAP response errors.
    // Where it cannot be listed (no session object, or the list refuses it)
    // the error is still handed to the caller: it is the reason of the failed
    // call.
    if (bAddToSoapResponseErrors && usErrorId != "SESSION_TIMEOUT") {
      KDNIGlobal_var spIGlobal;
      HRESULT hr = KDNGlobVarsUtil::GetGlobalInterface(&spIGlobal);
      if (SUCCEEDED(hr) && !spIGlobal) hr = E_FAIL;
      KDN_CHECK_HR_TRACE(hr, "KDNGlobVarsUtil::GetGlobalInterface");
      if (SUCCEEDED(hr)) {
        hr = spIGlobal->AddSoapResponseErrorInfo(pError->GetNLSMessage());
        KDN_CHECK_HR_TRACE(hr, "spIGlobal->AddSoapResponseErrorInfo");
      }
    }
    return pError;
  });
}

CATError* KDNMessageUtil::MakeTypedMessage(const char* iFactory, const char* iMessageNameAndId, KDNMessageType iType,
                                           const CATUnicodeString* iParameters, int iCount) {
  return Guarded(iFactory, [&]() -> CATError* {
    return SetParameters(CreateErrorWithType(iMessageNameAndId, iType), "pError != NULL", iParameters, iCount);
  });
}
