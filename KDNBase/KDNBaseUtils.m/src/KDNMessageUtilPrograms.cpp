// Factories of the user messages about external programs: a program that
// could not be started, that did not end in the time it was given, whose
// exit code could not be read, or that a signal ended.

#include "KDNMessageUtil.h"

#include "CATMsgCatalog.h"
#include "KDNDebugUtil.h"
#include "KDNError.h"
#include "KDNInformation.h"
#include "KDNMessageParameterTexts.h"

CATError* KDNMessageUtil::ProgramNotStartedError(const CATUnicodeString& usProgram, const CATUnicodeString& usReason) {
  const char* const Factory = "KDNMessageUtil::ProgramNotStartedError";
  KDN_DEBUG_SCOPE(Factory);
  return KDNMessageParameterTexts::PlainMessage<KDNError>(Factory, "KDNMessageUtil.ProgramNotStarted_1401",
                                                          {usProgram, usReason});
}

CATError* KDNMessageUtil::ProgramTimedOutError(const CATUnicodeString& usProgram, int iSeconds) {
  const char* const Factory = "KDNMessageUtil::ProgramTimedOutError";
  KDN_DEBUG_SCOPE(Factory);
  return KDNMessageParameterTexts::PlainMessage<KDNError>(Factory, "KDNMessageUtil.ProgramTimedOut_1402",
                                                          {usProgram, KDNMessageParameterTexts::Decimal(iSeconds)});
}

CATError* KDNMessageUtil::ProgramExitCodeUnknownError(const CATUnicodeString& usProgram) {
  const char* const Factory = "KDNMessageUtil::ProgramExitCodeUnknownError";
  KDN_DEBUG_SCOPE(Factory);
  return KDNMessageParameterTexts::PlainMessage<KDNError>(Factory, "KDNMessageUtil.ProgramExitCodeUnknown_1403",
                                                          {usProgram});
}

CATError* KDNMessageUtil::ProgramEndedBySignalError(const CATUnicodeString& usProgram, int iSignal) {
  const char* const Factory = "KDNMessageUtil::ProgramEndedBySignalError";
  KDN_DEBUG_SCOPE(Factory);
  return KDNMessageParameterTexts::PlainMessage<KDNError>(Factory, "KDNMessageUtil.ProgramEndedBySignal_1404",
                                                          {usProgram, KDNMessageParameterTexts::Decimal(iSignal)});
}

namespace {

// What the user reads for the action of an asynchronous request: the
// action's own words from the message catalogue, never the name the
// program gives it; an action without words is named as it is.
CATUnicodeString AsyncRequestText(const CATUnicodeString& usAction) {
  const char* pcAsyncRequestKey = nullptr;
  if (usAction == "Query") pcAsyncRequestKey = "KDNMessageUtil.AsyncRequestQuery";
  else if (usAction == "upload") pcAsyncRequestKey = "KDNMessageUtil.AsyncRequestUpload";
  else if (usAction == "UpdatePdmFileData") pcAsyncRequestKey = "KDNMessageUtil.AsyncRequestUpdatePdmFileData";
  else if (usAction == "CheckIn") pcAsyncRequestKey = "KDNMessageUtil.AsyncRequestCheckIn";
  else if (usAction == "PostProcUpdate") pcAsyncRequestKey = "KDNMessageUtil.AsyncRequestPostProcUpdate";
  else if (usAction == "CallExternalClientExe") pcAsyncRequestKey = "KDNMessageUtil.AsyncRequestCallExternalClientExe";
  CATUnicodeString usDefault = "request \"";
  usDefault.Append(usAction);
  usDefault.Append("\"");
  if (!pcAsyncRequestKey) return usDefault;
  const CATUnicodeString usText = CATMsgCatalog::BuildMessage("KDNUserMessages", pcAsyncRequestKey, nullptr, 0, usDefault);
  return usText.GetLengthInChar() > 0 ? usText : usDefault;
}

}  // namespace

CATError* KDNMessageUtil::AsyncRequestWithoutAnswerError(const CATUnicodeString& usAction, unsigned long iExitCode) {
  const char* const Factory = "KDNMessageUtil::AsyncRequestWithoutAnswerError";
  KDN_DEBUG_SCOPE(Factory);
  return KDNMessageParameterTexts::PlainMessage<KDNError>(
      Factory, "KDNMessageUtil.AsyncRequestWithoutAnswer_1474",
      {AsyncRequestText(usAction), KDNMessageParameterTexts::Decimal(static_cast<int>(iExitCode))});
}

CATError* KDNMessageUtil::AsyncRequestCancelledMessage(const CATUnicodeString& usAction) {
  const char* const Factory = "KDNMessageUtil::AsyncRequestCancelledMessage";
  KDN_DEBUG_SCOPE(Factory);
  return KDNMessageParameterTexts::PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.AsyncRequestCancelled_1475",
                                                                {AsyncRequestText(usAction)});
}

CATError* KDNMessageUtil::AsyncRequestTimedOutError(const CATUnicodeString& usAction, int iSeconds) {
  const char* const Factory = "KDNMessageUtil::AsyncRequestTimedOutError";
  KDN_DEBUG_SCOPE(Factory);
  return KDNMessageParameterTexts::PlainMessage<KDNError>(
      Factory, "KDNMessageUtil.AsyncRequestTimedOut_1476",
      {AsyncRequestText(usAction), KDNMessageParameterTexts::Decimal(iSeconds)});
}
