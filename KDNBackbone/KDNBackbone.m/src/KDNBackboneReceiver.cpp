// The backbone receiver: the handler, its notification and the request run.

#include "KDNBackboneReceiver.h"

#include <cstring>
#include <functional>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "CATBackbone.h"
#include "CATCallbackManager.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATICommMsg.h"
#include "CATICommunicator.h"
#include "CATMetaClass.h"
#include "KDNBackboneStructureFile.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIBackboneDataRequest.h"
#include "KDNIModComm.h"

// The handler is the publishing component, and its CATIMessageReceiver lives in a separate data
// extension. QueryInterface on the handler yields the extension, and GetImpl inside the extension
// leads back to the publisher.
CATImplementClass(KDNBackboneMsgHandler, Implementation, CATEventSubscriber, CATNull);
CATImplementClass(KDNEMessageReceiverOnHandler, DataExtension, CATBaseUnknown, KDNBackboneMsgHandler);
CATImplementBOA(CATIMessageReceiver, KDNEMessageReceiverOnHandler);
// Not creatable by its late type: HandleMessage builds it with new, because the constructor needs
// the message and both texts.
CATImplementClassNotCreatable(KDNBackboneMsgNotification, Implementation, CATNotification, CATNull);
CATImplementClass(KDNBackboneReceiver, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIBackboneReceiverInt, KDNBackboneReceiver);
CATImplementClass(KDNEBackboneReceiver, CodeExtension, CATBaseUnknown, KDNBackboneReceiver);
CATImplementBOA(CATICreateInstance, KDNEBackboneReceiver);

namespace {

// Holds a bare pointer without a reference of its own. The receiver's _pPublisher keeps the object
// alive, and the receiver's destructor clears the entry. The return by reference lets callers
// assign through it.
CATBaseUnknown*& ReceiverRunning() {
  static CATBaseUnknown* s_pRunning = nullptr;
  return s_pRunning;
}

// Whether the error is the structure request's refusal of the document.
bool ReceiverDocumentRefused(const CATError* pError) {
  // A null error or a null identifier counts as no refusal, so the files stay. The identifier must
  // match exactly, otherwise refused documents would no longer be removed.
  const char* pcId = pError ? pError->GetMsgId() : nullptr;
  return pcId && std::string(pcId) == "KDNMessageUtil.StructureDocumentRefused_1640";
}

// Only reads the error and leaves its reference with the caller. A null error gives an empty text,
// and trailing newlines and blanks are cut, so "no root \n" becomes "no root".
std::string ReceiverErrorText(CATError* pError) {
  if (!pError) return std::string();
  // What a box shows of it: the client that reads the reason is no trace.
  std::string Text = KDNErrorUtil::UserText(pError).ConvertToChar();
  while (!Text.empty() && (Text.back() == '\n' || Text.back() == ' ')) Text.pop_back();
  return Text;
}

// Answers a sender that waits: the text, and the outcome as a field of its
// own (the answer's additional data), which the sender decides by.
void ReceiverAnswer(CATICommMsg* pMessage, const std::string& iAnswer, bool iSucceeded) {
  // A message sent without waiting ends here silently, so callers may answer on every path without
  // asking first whether anybody waits.
  int Specifications = 0;
  if (!pMessage || FAILED(pMessage->GetMessageSpecifications(&Specifications)) ||
      Specifications != CATBB_REQUEST_WITH_ANSWER)
    return;
  KDNIBackboneDataRequest* pAnswer = nullptr;
  if (FAILED(CATInstantiateComponent("KDNBackboneMessage", IID_KDNIBackboneDataRequest, (void**)&pAnswer)) ||
      !pAnswer) {
    std::cout << "KDN: Problem in the component Creation" << std::endl;
    return;
  }
  pAnswer->SetData(iAnswer.c_str());
  pAnswer->SetAdditionalData(iSucceeded ? kKDNBackboneOutcomeSucceeded : kKDNBackboneOutcomeFailed);
  CATICommMsg* pAnswerMsg = nullptr;
  // The reference from this query is given back inside the branch, the one from the creation at
  // the end, so both are balanced whether or not the query succeeds.
  if (SUCCEEDED(pAnswer->QueryInterface(IID_CATICommMsg, (void**)&pAnswerMsg)) && pAnswerMsg) {
    pMessage->SetAnswer(pAnswerMsg);
    pAnswerMsg->Release();
  } else {
    std::cout << "KDN: Cannot send answer !!" << std::endl;
  }
  pAnswer->Release();
}

}  // namespace

// ---- the handler ----

KDNBackboneMsgHandler::KDNBackboneMsgHandler() {}
KDNBackboneMsgHandler::~KDNBackboneMsgHandler() {}

KDNEMessageReceiverOnHandler::KDNEMessageReceiverOnHandler() {}
KDNEMessageReceiverOnHandler::~KDNEMessageReceiverOnHandler() {}

// Unpacks the message, whose data is the command and whose additional data is the parameters, and
// hands both on as a notification. The request itself is run by KDNBackboneRequestRunner::Execute.
void KDNEMessageReceiverOnHandler::HandleMessage(CATICommMsg* iMessage) {
  KDN_DEBUG_SCOPE("KDNBackboneMsgHandler::HandleMessage");
  if (!iMessage) {
    KDN_TRACE("no message");
    return;
  }
  // The notification stores the message pointer without a reference, so this one keeps it valid
  // during the dispatch. It is released only after CATEndTry because the catch branch still
  // answers on the message.
  iMessage->AddRef();
  CATTry {
    KDNIBackboneDataRequest_var spIBackboneDataRequest(iMessage);
    KDN_CHECK_VAR_THROW(spIBackboneDataRequest);
    CATUnicodeString usCommand, usParameters;
    spIBackboneDataRequest->GetData(&usCommand);
    spIBackboneDataRequest->GetAdditionalData(&usParameters);
    CATBaseUnknown* pPublisher = GetImpl();
    if (CATCallbackManager* pManager = GetDefaultCallbackManager(pPublisher)) {
      // The converted strings are temporaries that live until the end of this statement. That is
      // long enough, because the constructor copies both texts.
      KDNBackboneMsgNotification* pNotification = new KDNBackboneMsgNotification(
          usCommand.ConvertToStdString().c_str(), iMessage, usParameters.ConvertToStdString().c_str());
      // The event name and the publisher must match those that Create passes to AddCallback,
      // otherwise no subscriber is reached and the request goes unanswered.
      pManager->DispatchCallbacks("KDNBackboneMsgNotification", pNotification, pPublisher);
      pNotification->Release();
    }
  }
  CATCatch(CATError, pError) {
    // The text is taken first, because the information list owns the error after the next call.
    const std::string Text = ReceiverErrorText(pError);
    KDN_TRACE("caught: ", Text);
    // No box while a sender waits: the information list shows the error
    // (it takes over the reference).
    KDNGlobVarsUtil::AddMessageToInfoListDialog(pError, TRUE);
    // The command's name is not available here, since usCommand is local to the try block, hence
    // the general wording.
    ReceiverAnswer(iMessage, "request failed: " + Text, false);
  }
  CATEndTry;
  iMessage->Release();
}

namespace {

// A copy of a non-empty text in a buffer of its length plus one; null for
// an empty or absent text.
char* NotificationTextCopy(const char* pcText) {
  if (!pcText || !*pcText) return nullptr;
  const size_t Length = std::strlen(pcText);
  // A failed allocation leaves the copy null, so the text then reads as absent instead of raising
  // an exception in the constructor.
  char* pcCopy = new (std::nothrow) char[Length + 1];
  if (pcCopy) std::memcpy(pcCopy, pcText, Length + 1);
  return pcCopy;
}

// Counts the terminating zero: "KDNReceiverCheck" has 16 characters and gives 17, so a present
// text is never reported as 0.
int NotificationTextLength(const char* pcText) {
  return pcText ? static_cast<int>(std::strlen(pcText)) + 1 : 0;
}

// An absent text is a success that nulls the caller's pointer, and this is tested before the
// buffer is required. For a present text the buffer must have the reported length, since its size
// cannot be checked here.
HRESULT NotificationTextGet(const char* pcText, char** ppcBuffer) {
  if (!ppcBuffer) return E_FAIL;
  if (!pcText) {
    *ppcBuffer = nullptr;
    return S_OK;
  }
  if (!*ppcBuffer) return E_FAIL;
  std::memcpy(*ppcBuffer, pcText, std::strlen(pcText) + 1);
  return S_OK;
}

// The text of one of the notification's copies (empty when absent), taken
// out through its length and copy accessors.
std::string NotificationText(int iLength, const std::function<HRESULT(char**)>& Get) {
  if (iLength <= 0) return std::string();
  std::vector<char> Buffer(static_cast<size_t>(iLength), '\0');
  // The getter may set this pointer to null. Being a separate variable, it leaves the vector's
  // storage untouched, and the null is read as an empty text.
  char* pcBuffer = Buffer.data();
  if (FAILED(Get(&pcBuffer)) || !pcBuffer) return std::string();
  // Building from the pointer stops at the terminating zero, so that zero does not become part of
  // the string.
  return std::string(pcBuffer);
}

}  // namespace

// The message is kept as a bare pointer; HandleMessage holds the reference that covers it.
KDNBackboneMsgNotification::KDNBackboneMsgNotification(const char* pcCommand, CATICommMsg* pMessage,
                                                       const char* pcParameters)
    : CATNotification(0),
      _pMessage(pMessage),
      _pcCommand(NotificationTextCopy(pcCommand)),
      _pcParameters(NotificationTextCopy(pcParameters)) {}

KDNBackboneMsgNotification::~KDNBackboneMsgNotification() {
  delete[] _pcCommand;
  _pcCommand = nullptr;
  delete[] _pcParameters;
  _pcParameters = nullptr;
  _pMessage = nullptr;
}

int KDNBackboneMsgNotification::GetCommandLength() const { return NotificationTextLength(_pcCommand); }

int KDNBackboneMsgNotification::GetParametersLength() const { return NotificationTextLength(_pcParameters); }

HRESULT KDNBackboneMsgNotification::GetCommand(char** ppcBuffer) const {
  return NotificationTextGet(_pcCommand, ppcBuffer);
}

HRESULT KDNBackboneMsgNotification::GetParameters(char** ppcBuffer) const {
  return NotificationTextGet(_pcParameters, ppcBuffer);
}

// ---- one request ----

void KDNBackboneRequestRunner::Execute(CATCallbackEvent, void*, CATNotification* iNotification, CATSubscriberData,
                                       CATCallback) {
  KDN_DEBUG_SCOPE("KDNBackboneReceiver::Execute");
  // A notification of another type gives null and is ignored without an answer.
  auto* pNotification = dynamic_cast<KDNBackboneMsgNotification*>(iNotification);
  if (!pNotification) return;
  // The request's own copies of the two texts (an absent text is empty).
  const std::string Command = NotificationText(
      pNotification->GetCommandLength(), [pNotification](char** ppc) { return pNotification->GetCommand(ppc); });
  const std::string Parameters = NotificationText(
      pNotification->GetParametersLength(), [pNotification](char** ppc) { return pNotification->GetParameters(ppc); });
  const CATUnicodeString usCommand(Command.c_str(), Command.size());
  CATICommMsg* pMessage = pNotification->GetMessage();
  // Answered before the structure file and the dispatcher are touched, so the check works with
  // empty parameters and with no document present.
  if (Command == "KDNReceiverCheck") {
    ReceiverAnswer(pMessage, "KDNReceiverOK finished", true);
    return;
  }
  CATUnicodeString usFileName;
  std::string Reason;
  // Must outlive the command: it keeps the folders open that RemoveTaken works through, and its
  // destructor closes them on each return below.
  KDNBackboneStructureFile StructureFile;
  // Runs before the dispatcher is made, so a refused file never starts a command. On success
  // usFileName holds the bare name, whatever path the sender gave.
  if (!StructureFile.Take(CATUnicodeString(Parameters.c_str(), Parameters.size()), &usFileName, &Reason)) {
    std::cout << "KDN: request refused: " << Reason << std::endl;
    ReceiverAnswer(pMessage, Command + " failed: " + Reason, false);
    return;
  }
  KDNIModComm* pModComm = nullptr;
  HRESULT hr = CATInstantiateComponent("KDNModComm", IID_KDNIModComm, (void**)&pModComm);
  // The file already taken stays in the exchange folder here, since only a refusal of the document
  // itself removes it.
  if (FAILED(hr) || !pModComm) {
    KDN_TRACE("the dispatcher cannot be made");
    ReceiverAnswer(pMessage, Command + " failed: the command could not be started", false);
    return;
  }
  // Success is assumed, and both failure paths below replace the text and the flag together. A
  // command can fail in two ways: by a failing result with a last error, or by a thrown error.
  std::string Answer = Command + " finished";
  bool bSucceeded = true;
  bool bRefusedDocument = false;
  CATTry {
    hr = pModComm->StartCmd(usCommand, usFileName);
    if (FAILED(hr)) {
      bSucceeded = false;
      CATError* pError = CATGetLastError(hr);
      // Evaluated while the error is still held here; the information list takes it over a few
      // lines below.
      bRefusedDocument = ReceiverDocumentRefused(pError);
      Answer = Command + " failed: " + (pError ? ReceiverErrorText(pError) : std::string("the command is not known"));
      // The information list takes over the reference.
      if (pError) KDNGlobVarsUtil::AddMessageToInfoListDialog(pError, TRUE);
    }
  }
  CATCatch(CATError, pError) {
    // The load command showed its error already.
    bSucceeded = false;
    // The identifier and the text are read before the Release below gives the error up.
    bRefusedDocument = ReceiverDocumentRefused(pError);
    Answer = Command + " failed: " + ReceiverErrorText(pError);
    pError->Release();
  }
  CATEndTry;
  pModComm->Release();
  // A refused document goes, so that nothing lies there as the document to
  // load until the next one comes: only the file taken for this request.
  if (bRefusedDocument) StructureFile.RemoveTaken();
  // Sent last, so a sender that reads a refusal does so after the removal has been tried.
  ReceiverAnswer(pMessage, Answer, bSucceeded);
}

// ---- the receiver ----

KDNBackboneReceiver::KDNBackboneReceiver()
    : _pSubscriber(new KDNBackboneRequestRunner()),
      _pICommunicator(nullptr),
      _pIMessageReceiver(nullptr),
      _pPublisher(nullptr) {}

// Undoes Create in reverse and copes with a Create that stopped halfway. The callbacks go first,
// while publisher and subscriber both still exist, and the handler leaves the bus before its
// interface is released.
KDNBackboneReceiver::~KDNBackboneReceiver() {
  if (_pPublisher) {
    CATEventSubscriber::RemoveSubscriberCallbacks(_pSubscriber, _pPublisher);
    _pPublisher->Release();
    _pPublisher = nullptr;
  }
  if (_pICommunicator) {
    if (_pIMessageReceiver)
      _pICommunicator->RemoveHandler("KDNBackboneReceiver", "KDNBackboneMessage", _pIMessageReceiver);
    if (_pIMessageReceiver) _pIMessageReceiver->Release();
    // Nulled so that the release after this block does not drop the same reference twice.
    _pIMessageReceiver = nullptr;
    _pICommunicator->Release();
    _pICommunicator = nullptr;
  }
  if (_pIMessageReceiver) _pIMessageReceiver->Release();
  _pSubscriber->Release();
  ReceiverRunning() = nullptr;
}

// No reference is added, so the pointer is good only while the receiver lives.
CATBaseUnknown* KDNBackboneReceiver::RunningPublisher() { return ReceiverRunning(); }

// Connects to the bus, declares the receiver, associates the handler and subscribes the request
// runner, in that order. On a failure the members set so far are left for the destructor to
// release.
HRESULT KDNBackboneReceiver::Create() {
  KDN_DEBUG_SCOPE("KDNBackboneReceiver::Create");
  // Stays E_FAIL when no connection is made, as that branch sets no result of its own.
  HRESULT hr = E_FAIL;
  const char* pcBus = CATGetDefaultBus();
  if (!pcBus) {
    // A session without a bus: nothing to receive from.
    KDN_TRACE("no backbone bus in this session");
    return E_FAIL;
  }
  _pICommunicator = CATGetBackboneConnection(pcBus, 0);
  if (!_pICommunicator) {
    std::cout << "KDN: Unable to contact the backbone bus" << std::endl;
  } else if (FAILED(hr = _pICommunicator->Declare("KDNBackboneReceiver", 0))) {
    std::cout << "KDN: Unable to declare on the backbone bus " << std::endl;
  } else {
    KDNBackboneMsgHandler* pHandler = new (std::nothrow) KDNBackboneMsgHandler();
    if (!pHandler) return E_FAIL;
    hr = pHandler->QueryInterface(IID_CATIMessageReceiver, (void**)&_pIMessageReceiver);
    if (SUCCEEDED(hr)) {
      hr = _pICommunicator->AssociateHandler("KDNBackboneReceiver", "KDNBackboneMessage", _pIMessageReceiver);
      if (FAILED(hr)) std::cout << "KDN: Unable to associate Handler to the backbone bus" << std::endl;
    }
    // Drops the creation reference. After a successful query _pIMessageReceiver keeps the handler
    // alive; after a failed one the handler ends here.
    pHandler->Release();
    if (SUCCEEDED(hr)) {
      // The callback is registered on the component, which HandleMessage reaches through GetImpl,
      // and not on the message interface.
      hr = _pIMessageReceiver->QueryInterface(IID_CATBaseUnknown, (void**)&_pPublisher);
      if (FAILED(hr) || !_pPublisher) {
        std::cout << "KDN: KDNBackboneReceiver::Create (AddCallback failed)" << std::endl;
        return FAILED(hr) ? hr : E_FAIL;
      }
      CATEventSubscriber::AddCallback(_pSubscriber, _pPublisher, "KDNBackboneMsgNotification",
                                      (CATSubscriberMethod)&KDNBackboneRequestRunner::Execute, nullptr);
      // Published only once every step has succeeded, so RunningPublisher does not report a
      // receiver that is half set up.
      ReceiverRunning() = _pPublisher;
      return S_OK;
    }
  }
  std::cout << "KDN: KDNBackboneReceiver::Create (Backbone Init failed)" << std::endl;
  return FAILED(hr) ? hr : E_FAIL;
}

KDNEBackboneReceiver::KDNEBackboneReceiver() {}
KDNEBackboneReceiver::~KDNEBackboneReceiver() {}

// The creation reference passes to the caller. The new receiver does not listen yet; that starts
// with its Create.
HRESULT KDNEBackboneReceiver::CreateInstance(void** oppv) {
  if (!oppv) return E_POINTER;
  KDNBackboneReceiver* pReceiver = new (std::nothrow) KDNBackboneReceiver();
  if (!pReceiver) return E_OUTOFMEMORY;
  *oppv = static_cast<CATBaseUnknown*>(pReceiver);
  return S_OK;
}
