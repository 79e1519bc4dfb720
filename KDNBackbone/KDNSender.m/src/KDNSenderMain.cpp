// The sender: hands one command and its parameters over the backbone bus to
// the receiver of the running session, waits for the answer and prints it.
//
//   KDNSender data [additional data ...]
//
// Exit codes: 0 the session ran the command ("<command> finished"); 1 wrong
// usage, no bus, the application cannot be declared or the message cannot
// be made; 2 the request could not be sent (no session receives); 3 no
// answer came within the time-out; 4 the session answered with a failure;
// 5 the answer cannot be read or carries no outcome. The outcome is a field
// of the answer of its own (its additional data: "OK" or "FAILED"), never
// read from the answer's text, which is only printed. The wait for the
// answer lasts at most the seconds of the environment variable
// "KDN_SENDER_TIMEOUT" (default 1800: a load may take long).

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "CATBackbone.h"
#include "CATICommMsg.h"
#include "CATICommunicator.h"
#include "CATMetaClass.h"
#include "CATError.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIBackboneDataRequest.h"

namespace {

enum SenderExit { kAnswered = 0, kNotRun = 1, kNotSent = 2, kNoAnswer = 3, kFailedAnswer = 4, kBadAnswer = 5 };

int SenderTimeOut() {
  const char* pcValue = std::getenv("KDN_SENDER_TIMEOUT");
  if (!pcValue || !*pcValue) return 1800;
  char* pcEnd = nullptr;
  const long Value = std::strtol(pcValue, &pcEnd, 10);
  return (pcEnd && !*pcEnd && Value >= 0 && Value <= 86400) ? static_cast<int>(Value) : 1800;
}


// Prints the internal error the answer that cannot be read makes.
void PrintInternalError(CATError* pError) {
  if (!pError) return;
  // As a box shows it: the line reaches the listener's client as the reason.
  std::cout << "KDN: " << KDNErrorUtil::UserText(pError).ConvertToChar() << std::endl;
  pError->Release();
}

// Sends the request; the exit code, and the answer's data and outcome.
int ReceiverSend(bool bWantAnswer, const std::string& iData, const std::string& iAdditionalData,
                 std::string* oAnswer, std::string* oOutcome, bool* pbAnswered) {
  KDN_DEBUG_SCOPE("ReceiverSend");
  *pbAnswered = false;
  CATICommunicator* pCommunicator = CATGetBackboneConnection(CATGetDefaultBus(), 0);
  if (!pCommunicator) {
    std::cout << "Unable to contact the backbone bus" << std::endl;
    return 17;
  }
  if (FAILED(pCommunicator->Declare("KDNBackboneSender", 0))) {
    std::cout << "Unable to declare the application on the backbone bus " << std::endl;
    pCommunicator->Release();
    return 17;
  }
  KDNIBackboneDataRequest* pRequest = nullptr;
  const HRESULT hr = CATInstantiateComponent("KDNBackboneMessage", IID_KDNIBackboneDataRequest, (void**)&pRequest);
  if (hr == E_NOINTERFACE) std::cout << "No Interface" << std::endl;
  if (FAILED(hr) || !pRequest) {
    std::cout << "KDN: Cannot instantiate KDNBackboneMessage" << std::endl;
    pCommunicator->Release();
    return kNotRun;
  }
  pRequest->SetData(iData.c_str());
  if (!iAdditionalData.empty()) pRequest->SetAdditionalData(iAdditionalData.c_str());
  int Result = kAnswered;
  CATICommMsg* pMessage = nullptr;
  if (FAILED(pRequest->QueryInterface(IID_CATICommMsg, (void**)&pMessage)) || !pMessage) {
    std::cout << "KDN: the message cannot be sent on the backbone bus" << std::endl;
    Result = kNotSent;
  } else {
    if (bWantAnswer) pMessage->SetMessageSpecifications(CATBB_REQUEST_WITH_ANSWER);
    if (FAILED(pCommunicator->SendRequest("KDNBackboneReceiver", pMessage))) {
      std::cout << "KDN: SendRequest not successful" << std::endl;
      Result = kNotSent;
    } else if (bWantAnswer) {
      CATICommMsg* pAnswer = nullptr;
      if (FAILED(pCommunicator->GetRequestAnswer(pMessage, &pAnswer, SenderTimeOut())) || !pAnswer) {
        std::cout << "Send Request to CATIA OK. Closing KDNSender " << std::endl;
        Result = kNoAnswer;
      } else {
        KDNIBackboneDataRequest* pAnswerData = nullptr;
        CATUnicodeString usAnswer, usOutcome;
        HRESULT hrData = E_FAIL;
        if (FAILED(pAnswer->QueryInterface(IID_KDNIBackboneDataRequest, (void**)&pAnswerData)) || !pAnswerData) {
          Result = kBadAnswer;
          PrintInternalError(KDNErrorUtil::NewInternalError(KDNErrorUtil::NoInterfaceKey, "pAnswerData", __FILE__,
                                                            __LINE__));
        } else if (FAILED(hrData = pAnswerData->GetData(&usAnswer))) {
          Result = kBadAnswer;
          CATError* pError = CATError::CATGetLastError(hrData);
          PrintInternalError(pError ? pError
                                    : KDNErrorUtil::NewInternalError(KDNErrorUtil::HResultFailedKey,
                                                                     "pAnswerData->GetData", __FILE__, __LINE__));
        } else {
          pAnswerData->GetAdditionalData(&usOutcome);
          *oAnswer = usAnswer.ConvertToChar();
          *oOutcome = usOutcome.ConvertToChar();
          *pbAnswered = true;
        }
        if (pAnswerData) pAnswerData->Release();
        pAnswer->Release();
      }
    }
    pMessage->Release();
  }
  pRequest->Release();
  pCommunicator->Release();
  return Result;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cout << "Usage: SenderApplication message" << std::endl;
    return kNotRun;
  }
  std::string AdditionalData;
  for (int i = 2; i < argc; ++i) {
    if (i > 2) AdditionalData += ' ';
    AdditionalData += argv[i];
  }
  const std::string Data = argv[1];
  if (Data.empty()) {
    std::cout << "Usage: KDNSender message" << std::endl;
    return kNotRun;
  }
  std::string Answer, Outcome;
  bool bAnswered = false;
  const int Result = ReceiverSend(true, Data, AdditionalData, &Answer, &Outcome, &bAnswered);
  if (Result == 17 || Result == kNotRun) {
    std::cout << "KDN: ReceiverSend with answer failed " << std::endl;
    return kNotRun;
  }
  if (!bAnswered) return Result;
  std::cout << "KDN: " << Answer << std::endl;
  if (Outcome == kKDNBackboneOutcomeSucceeded) return kAnswered;
  if (Outcome == kKDNBackboneOutcomeFailed) return kFailedAnswer;
  std::cout << "KDN: the answer of the session tells no outcome" << std::endl;
  return kBadAnswer;
}
