// The bus utility: whether a receiver runs in this process, its check, and
// a send to it.

#include "KDNBackboneUtil.h"

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>

#include "CATBackbone.h"
#include "CATCallbackManager.h"
#include "CATEventSubscriber.h"
#include "CATICommMsg.h"
#include "CATICommunicator.h"
#include "CATMetaClass.h"
#include "KDNBackboneReceiver.h"
#include "KDNIBackboneDataRequest.h"

CATImplementClass(KDNBackboneUtil, Implementation, CATBaseUnknown, CATNull);
CATImplementTIE(KDNIBackboneUtil, KDNBackboneUtil);
CATImplementClass(KDNEBackboneUtil, CodeExtension, CATBaseUnknown, KDNBackboneUtil);
CATImplementTIE(CATICreateInstance, KDNEBackboneUtil);

KDNBackboneUtil::KDNBackboneUtil() : _pICommunicatorChk(nullptr) {}

KDNBackboneUtil::~KDNBackboneUtil() {
  if (_pICommunicatorChk) _pICommunicatorChk->Release();
}

int KDNBackboneUtil::IsReceiverMissing() {
  CATBaseUnknown* pPublisher = KDNBackboneReceiver::RunningPublisher();
  if (!pPublisher) return TRUE;
  return GetDefaultCallbackManager(pPublisher) ? FALSE : TRUE;
}

int KDNBackboneUtil::CheckReceiver() {
  char* pcAnswer = nullptr;
  int Result = 1;
  if (ReceiverSend(true, "KDNReceiverCheck", " ", &pcAnswer) != 0) {
    std::cout << "KDN: Error in ReceiverSend" << std::endl;
  } else if (pcAnswer && !std::strcmp(pcAnswer, "KDNReceiverOK finished")) {
    Result = 0;
  } else {
    std::cout << "KDN: the receiver's answer is not the expected one: '" << (pcAnswer ? pcAnswer : "") << "'"
              << std::endl;
  }
  std::free(pcAnswer);
  return Result;
}

int KDNBackboneUtil::ReceiverSend(bool bWaitForAnswer, const char* pcData, const char* pcAdditionalData,
                                  char** ppcAnswer) {
  if (_pICommunicatorChk) _pICommunicatorChk->Release();
  _pICommunicatorChk = CATGetBackboneConnection(CATGetDefaultBus(), 0);
  if (!_pICommunicatorChk)
    std::cout << "Unable to contact the backbone bus" << std::endl;
  else if (FAILED(_pICommunicatorChk->Declare("KDNBackboneSender", 0)))
    std::cout << "Unable to declare the application on the backbone bus " << std::endl;

  KDNIBackboneDataRequest* pRequest = nullptr;
  if (FAILED(CATInstantiateComponent("KDNBackboneMessage", IID_KDNIBackboneDataRequest, (void**)&pRequest)) ||
      !pRequest) {
    std::cout << "KDN: Cannot instantiate KDNBackboneMessage" << std::endl;
    return 1;
  }
  pRequest->SetData(pcData ? pcData : "");
  if (pcAdditionalData) pRequest->SetAdditionalData(pcAdditionalData);
  CATICommMsg* pMessage = nullptr;
  if (FAILED(pRequest->QueryInterface(IID_CATICommMsg, (void**)&pMessage)) || !pMessage) {
    pRequest->Release();
    return 1;
  }
  int Result = 1;
  if (bWaitForAnswer) pMessage->SetMessageSpecifications(CATBB_REQUEST_WITH_ANSWER);
  if (!_pICommunicatorChk) {
    std::cout << "KDN: _pICommunicatorChk is NULL ... aborting" << std::endl;
  } else if (FAILED(_pICommunicatorChk->SendRequest("KDNBackboneReceiver", pMessage))) {
    std::cout << "KDN: SendRequest not successful" << std::endl;
  } else if (!bWaitForAnswer) {
    Result = 0;
  } else {
    CATICommMsg* pAnswer = nullptr;
    if (SUCCEEDED(_pICommunicatorChk->GetRequestAnswer(pMessage, &pAnswer, -1)) && pAnswer) {
      KDNIBackboneDataRequest* pAnswerData = nullptr;
      if (SUCCEEDED(pAnswer->QueryInterface(IID_KDNIBackboneDataRequest, (void**)&pAnswerData)) && pAnswerData) {
        CATUnicodeString usAnswer;
        pAnswerData->GetData(&usAnswer);
        if (ppcAnswer) *ppcAnswer = ::strdup(usAnswer.ConvertToChar());
        pAnswerData->Release();
        Result = 0;
      } else {
        std::cout << "KDN: Answer interface not succeeded" << std::endl;
      }
      pAnswer->Release();
    } else {
      std::cout << "KDNBackboneUtil::ReceiverSend -> KDN: GetRequestAnswer failed" << std::endl;
      int ErrorId = 0;
      if (FAILED(_pICommunicatorChk->GetLastErrorId(&ErrorId)))
        std::cout << "KDN: GetLastErrorId failed" << std::endl;
      else
        std::cout << "KDN: Backbone Error : " << BusErrorText(ErrorId) << std::endl;
    }
  }
  pMessage->Release();
  pRequest->Release();
  return Result;
}

const char* KDNBackboneUtil::BusErrorText(int iErrorId) {
  switch (iErrorId) {
    case 1: return "Unable to contact given port";
    case 2: return "Unable to declare on given port";
    case 3: return "failed because invalid answer port";
    case 4: return "error during WaitForPort operation";
    case 258:
      return "Try to send a message on a close or invalid socket during the declaration phase, contact to bus "
             "probably lost";
    case 259: return "Try to send a message on a close or invalid socket, contact to bus probably lost";
    case 260: return "Try to receive a message from a close or invalid socket, contact to bus probably lost";
    case 4097: return "message class not found";
    case 4098: return "error during stream operation";
    case 4099: return "error during unstream operation";
    case 8193: return "message object does not implement CATIStreamMsg";
    case 8195: return "message object does not need answers";
    case 8196: return "unable to instanciate message object";
    case 8197: return "ReentranceConditionFound";
    case 8198: return "TimeoutOccurred";
    case 8199: return "TargetApplicationNotPresent";
    default: return "Unknown error";
  }
}

KDNEBackboneUtil::KDNEBackboneUtil() {}
KDNEBackboneUtil::~KDNEBackboneUtil() {}

HRESULT KDNEBackboneUtil::CreateInstance(void** oppv) {
  if (!oppv) return E_POINTER;
  KDNBackboneUtil* pUtil = new (std::nothrow) KDNBackboneUtil();
  if (!pUtil) return E_OUTOFMEMORY;
  *oppv = static_cast<CATBaseUnknown*>(pUtil);
  return S_OK;
}
