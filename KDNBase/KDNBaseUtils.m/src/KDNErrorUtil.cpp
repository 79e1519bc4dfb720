// The failure outcomes of the internal-error checks.

#include "KDNErrorUtil.h"

#include <string>

#include "CATInternalError.h"
#include "CATMsgCatalog.h"
#include "KDNDebugUtil.h"
#include "KDNMessage.h"

const char* const KDNErrorUtil::DebugErrorsCatalog = "KDNDebugErrors";
const char* const KDNErrorUtil::HResultFailedKey = "HResultFailedERR_1001";
const char* const KDNErrorUtil::NoInterfaceKey = "NoInterfaceERR_1002";
const char* const KDNErrorUtil::AssertionFailedKey = "AssertionFailedERR_1003";

namespace {

const char* Text(const char* iText) { return iText ? iText : ""; }

// "<text><kind> <file> : line <line> )"
void WriteCheckLine(const char* iText, const char* iKind, const char* iFile, int iLine) {
  KDN_ERROR_TRACE_LINE(Text(iText), iKind, Text(iFile), " : line ", iLine, " )");
}

// The catalogue message of an error made only to be traced; releases it.
void TraceAndRelease(CATError* iError) {
  if (!iError) return;
  KDN_ERROR_TRACE_LINE(iError->GetNLSMessage());
  iError->Release();
}

const char* const kHResultFailed = " : HRESULT FAILED -> ERROR ( ";
const char* const kNoInterface = " == NULL_var -> ERROR ( ";
const char* const kAssertionFailed = " : assertion FAILED -> ERROR ( ";

}  // namespace

CATError* KDNErrorUtil::NewInternalError(const char* iKey, const char* iText, const char* iFile, int iLine) {
  CATInternalError* pError = new CATInternalError(iKey, DebugErrorsCatalog);
  CATUnicodeString usLine;
  usLine.BuildFromNum(iLine);
  pError->SetNLSParameters(3, CATUnicodeString(Text(iText)), usLine, CATUnicodeString(Text(iFile)));
  pError->Setup(iFile, iLine);
  return pError;
}

// The error the callee filed under iHR, or a new "HResultFailedERR_1001".
static CATError* ErrorOfFailedCall(HRESULT iHR, const char* iCall, const char* iFile, int iLine,
                                   bool* oMadeHere) {
  CATError* pError = CATError::CATGetLastError(iHR);
  *oMadeHere = (pError == nullptr);
  if (!pError) pError = KDNErrorUtil::NewInternalError(KDNErrorUtil::HResultFailedKey, iCall, iFile, iLine);
  return pError;
}

void KDNErrorUtil::ForgetError(HRESULT iHR) {
  if (SUCCEEDED(iHR)) return;
  CATError* pError = CATError::CATGetLastError(iHR);
  if (pError) pError->Release();
}

bool KDNErrorUtil::IsInternalError(const CATError* pError) {
  if (!pError || pError->IsAKindOf("KDNMessage")) return false;
  const CATErrorId Id = pError->GetId();
  return Id == 1001 || Id == 1002 || Id == 1003 || Id == 1005;
}

CATUnicodeString KDNErrorUtil::UserText(const CATError* pError) {
  if (!pError) return CATUnicodeString();
  const char* pcInternalCatalog = pError->GetMsgCatalog();
  const char* pcInternalKey = pError->GetMsgId();
  if (!IsInternalError(pError) || !pcInternalCatalog || !pcInternalKey ||
      std::string(pcInternalCatalog) != DebugErrorsCatalog)
    return pError->GetNLSMessage();
  // The text a user reads of each internal error says only its kind: the
  // names of the code it carries are for the trace.
  const std::string InternalKey(pcInternalKey);
  const char* pcShownKey = InternalKey == HResultFailedKey     ? "HResultFailedShown"
                           : InternalKey == NoInterfaceKey     ? "NoInterfaceShown"
                           : InternalKey == AssertionFailedKey ? "AssertionFailedShown"
                                                               : nullptr;
  const CATUnicodeString usShownInternalText =
      pcShownKey ? CATMsgCatalog::BuildMessage(DebugErrorsCatalog, pcShownKey, nullptr, 0, "") : CATUnicodeString();
  return usShownInternalText.GetLengthInChar() > 0 ? usShownInternalText : pError->GetNLSMessage();
}

bool KDNErrorUtil::IsSessionTimeout(const CATError* pError) {
  if (!pError || !pError->IsAKindOf("KDNMessage")) return false;
  const KDNMessage* pMessage = dynamic_cast<const KDNMessage*>(pError);
  return pMessage && pMessage->GetInformation() == "SESSION_TIMEOUT";
}

HRESULT KDNErrorUtil::HResultFailedReturn(HRESULT iHR, const char* iCall, const char* iFile, int iLine) {
  bool madeHere = false;
  CATError* pError = ErrorOfFailedCall(iHR, iCall, iFile, iLine, &madeHere);
  WriteCheckLine(iCall, kHResultFailed, iFile, iLine);
  return CATError::GetReturn(2, pError, nullptr, iFile, iLine);
}

void KDNErrorUtil::HResultFailedThrow(HRESULT iHR, const char* iCall, const char* iFile, int iLine) {
  bool madeHere = false;
  CATError* pError = ErrorOfFailedCall(iHR, iCall, iFile, iLine, &madeHere);
  if (!pError->IsAKindOf("KDNInformation") && !pError->IsAKindOf("KDNWarning"))
    WriteCheckLine(iCall, kHResultFailed, iFile, iLine);
  CATError::Throw(pError, iFile, iLine);
}

void KDNErrorUtil::HResultFailedTrace(HRESULT iHR, const char* iCall, const char* iFile, int iLine) {
  bool madeHere = false;
  CATError* pError = ErrorOfFailedCall(iHR, iCall, iFile, iLine, &madeHere);
  if (KDNDebugUtil::IsErrorTraceOn()) {
    if (madeHere)
      KDNDebugUtil::WriteLine(pError->GetNLSMessage());
    else
      KDNDebugUtil::WriteLine(pError->GetNLSMessage(), " File:[", Text(iFile), "], Line:[", iLine, "]");
  }
  pError->Release();
}

HRESULT KDNErrorUtil::NoInterfaceReturn(const char* iName, const char* iFile, int iLine) {
  CATError* pError = NewInternalError(NoInterfaceKey, iName, iFile, iLine);
  WriteCheckLine(iName, kNoInterface, iFile, iLine);
  return CATError::GetReturn(2, pError, nullptr, iFile, iLine);
}

void KDNErrorUtil::NoInterfaceThrow(const char* iName, const char* iFile, int iLine) {
  CATError* pError = NewInternalError(NoInterfaceKey, iName, iFile, iLine);
  WriteCheckLine(iName, kNoInterface, iFile, iLine);
  CATError::Throw(pError, iFile, iLine);
}

void KDNErrorUtil::NoInterfaceTrace(const char* iName, const char* iFile, int iLine) {
  TraceAndRelease(NewInternalError(NoInterfaceKey, iName, iFile, iLine));
}

HRESULT KDNErrorUtil::AssertionFailedReturn(const char* iCondition, const char* iFile, int iLine) {
  CATError* pError = NewInternalError(AssertionFailedKey, iCondition, iFile, iLine);
  WriteCheckLine(iCondition, kAssertionFailed, iFile, iLine);
  return CATError::GetReturn(2, pError, nullptr, iFile, iLine);
}

void KDNErrorUtil::AssertionFailedThrow(const char* iCondition, const char* iFile, int iLine) {
  CATError* pError = NewInternalError(AssertionFailedKey, iCondition, iFile, iLine);
  WriteCheckLine(iCondition, kAssertionFailed, iFile, iLine);
  CATError::Throw(pError, iFile, iLine);
}

void KDNErrorUtil::AssertionFailedTrace(const char* iCondition, const char* iFile, int iLine) {
  TraceAndRelease(NewInternalError(AssertionFailedKey, iCondition, iFile, iLine));
}
