// The backbone receiver: the handler, its notification and the request run.

#include "KDNBackboneReceiver.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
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
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIBackboneDataRequest.h"
#include "KDNIModComm.h"

CATImplementClass(KDNBackboneMsgHandler, Implementation, CATEventSubscriber, CATNull);
CATImplementClass(KDNEMessageReceiverOnHandler, DataExtension, CATBaseUnknown, KDNBackboneMsgHandler);
CATImplementBOA(CATIMessageReceiver, KDNEMessageReceiverOnHandler);
CATImplementClassNotCreatable(KDNBackboneMsgNotification, Implementation, CATNotification, CATNull);
CATImplementClass(KDNBackboneReceiver, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIBackboneReceiverInt, KDNBackboneReceiver);
CATImplementClass(KDNEBackboneReceiver, CodeExtension, CATBaseUnknown, KDNBackboneReceiver);
CATImplementBOA(CATICreateInstance, KDNEBackboneReceiver);

namespace {

const char* const kStructureFileName = "KdnToCatia.xml";
const long long kMaxStructureBytes = 16LL * 1024 * 1024;
// The file in the bus folder in which the listener names its exchange folder.
const char* const kListenerFolderRecord = "KDNListener.folder";

CATBaseUnknown*& ReceiverRunning() {
  static CATBaseUnknown* s_pRunning = nullptr;
  return s_pRunning;
}

std::string ReceiverRealPath(const std::string& iPath) {
  char Resolved[PATH_MAX];
  return ::realpath(iPath.c_str(), Resolved) ? std::string(Resolved) : std::string();
}

// The folders the listener writes the structure file into: the one the
// environment variable "KDN_LISTENER_KDNXMAP" names (else the listener's
// per-user folder), and the one the listener recorded in the bus folder
// (its configured exchange folder, set once for the listener alone).
std::vector<std::string> ReceiverListenerFolders() {
  std::vector<std::string> Folders;
  if (const char* pcFolder = std::getenv("KDN_LISTENER_KDNXMAP"); pcFolder && *pcFolder) {
    Folders.push_back(pcFolder);
  } else {
    const char* pcRuntime = std::getenv("XDG_RUNTIME_DIR");
    Folders.push_back(pcRuntime && *pcRuntime ? std::string(pcRuntime) + "/kdn-listener"
                                              : "/tmp/kdn-listener-" + std::to_string(::getuid()));
  }
  if (const char* pcBus = CATGetDefaultBus()) {
    // The record is trusted only as the user's own, in the user's bus folder.
    const std::string Record = std::string(pcBus) + "/" + kListenerFolderRecord;
    struct stat Stat;
    if (::lstat(Record.c_str(), &Stat) == 0 && S_ISREG(Stat.st_mode) && Stat.st_uid == ::geteuid() &&
        !(Stat.st_mode & 077) && Stat.st_size < PATH_MAX) {
      std::ifstream In(Record);
      std::string Folder;
      if (std::getline(In, Folder) && !Folder.empty()) Folders.push_back(Folder);
    }
  }
  return Folders;
}

// Whether the file is a plain file the request may take, within the size
// limit; the reason otherwise. The document itself is checked by the
// structure request, which every road to the load passes (the external API
// hands its file to the same request), and parsed there, once.
bool ReceiverFileIsSound(const std::string& iPath, std::string* oReason) {
  struct stat Stat;
  if (::lstat(iPath.c_str(), &Stat) != 0 || !S_ISREG(Stat.st_mode)) {
    *oReason = "the structure file " + iPath + " is missing or not a plain file";
    return false;
  }
  if (Stat.st_size > kMaxStructureBytes) {
    *oReason = "the structure file is larger than 16 MiB";
    return false;
  }
  return true;
}

// Takes the structure file the parameters name into the exchange folder;
// the bare file name for the dispatcher, or false with the reason.
bool ReceiverTakeStructureFile(const CATUnicodeString& usParameters, CATUnicodeString* pusFileName,
                               std::string* oReason) {
  KDN_DEBUG_SCOPE("KDNBackboneReceiver::TakeStructureFile");
  CATUnicodeString usFileName;
  HRESULT hr = KDNFileUtil::GetFileNameFromPathString(usParameters, &usFileName);
  KDN_CHECK_HR_TRACE(hr, "KDNFileUtil::GetFileNameFromPathString");
  *pusFileName = usFileName;
  if (FAILED(hr) || usFileName != kStructureFileName) {
    *oReason = "the structure file must be named " + std::string(kStructureFileName);
    return false;
  }
  const std::string Source = usParameters.ConvertToChar();
  const bool bBareName = usParameters == usFileName;
  if (!bBareName) {
    // A path: only the listener's folder.
    const std::string::size_type Slash = Source.find_last_of("/\\");
    const std::string Folder = ReceiverRealPath(Source.substr(0, Slash == 0 ? 1 : Slash));
    bool bListenersFolder = false;
    for (const std::string& Listeners : ReceiverListenerFolders())
      bListenersFolder = bListenersFolder || (!Folder.empty() && Folder == ReceiverRealPath(Listeners));
    if (!bListenersFolder) {
      *oReason = "the structure file does not lie in the listener's folder";
      return false;
    }
    if (!ReceiverFileIsSound(Source, oReason)) return false;
  }
  CATUnicodeString usTarget;
  hr = KDNFileUtil::CreateExMapFilePath(usFileName, &usTarget);
  KDN_CHECK_HR_TRACE(hr, "KDNFileUtil::CreateExMapFilePath");
  if (FAILED(hr)) {
    *oReason = "the exchange folder is not known";
    return false;
  }
  const std::string Target = usTarget.ConvertToChar();
  if (bBareName) return ReceiverFileIsSound(Target, oReason);
  if (ReceiverRealPath(Source) == ReceiverRealPath(Target)) return true;
  hr = KDNFileUtil::CopyFileW(usParameters, usTarget);
  KDN_CHECK_HR_TRACE(hr, "KDNFileUtil::CopyFileW");
  if (FAILED(hr)) {
    *oReason = "the structure file cannot be copied into the exchange folder";
    return false;
  }
  return true;
}

// Whether the error is the structure request's refusal of the document.
bool ReceiverDocumentRefused(const CATError* pError) {
  const char* pcId = pError ? pError->GetMsgId() : nullptr;
  return pcId && std::string(pcId) == "KDNMessageUtil.StructureDocumentRefused_1640";
}

// A refused document goes: its copy in the exchange folder and, when the
// request named the listener's file, that file too, so that nothing lies
// there as the document to load until the next one comes. Only the file
// named KdnToCatia.xml, a plain file (never what a link points to).
void ReceiverRemoveRefusedDocument(const CATUnicodeString& usParameters, const CATUnicodeString& usFileName) {
  KDN_DEBUG_SCOPE("KDNBackboneReceiver::RemoveRefusedDocument");
  std::vector<std::string> Paths;
  CATUnicodeString usTarget;
  if (SUCCEEDED(KDNFileUtil::CreateExMapFilePath(usFileName, &usTarget))) Paths.push_back(usTarget.ConvertToChar());
  if (usParameters != usFileName) Paths.push_back(usParameters.ConvertToChar());
  for (const std::string& Path : Paths) {
    struct stat Stat;
    if (::lstat(Path.c_str(), &Stat) != 0 || !S_ISREG(Stat.st_mode)) continue;
    if (::unlink(Path.c_str()) != 0) KDN_TRACE("the refused structure file stays: ", Path);
  }
}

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

void KDNEMessageReceiverOnHandler::HandleMessage(CATICommMsg* iMessage) {
  KDN_DEBUG_SCOPE("KDNBackboneMsgHandler::HandleMessage");
  if (!iMessage) {
    KDN_TRACE("no message");
    return;
  }
  iMessage->AddRef();
  CATTry {
    KDNIBackboneDataRequest_var spIBackboneDataRequest(iMessage);
    KDN_CHECK_VAR_THROW(spIBackboneDataRequest);
    CATUnicodeString usCommand, usParameters;
    spIBackboneDataRequest->GetData(&usCommand);
    spIBackboneDataRequest->GetAdditionalData(&usParameters);
    CATBaseUnknown* pPublisher = GetImpl();
    if (CATCallbackManager* pManager = GetDefaultCallbackManager(pPublisher)) {
      KDNBackboneMsgNotification* pNotification = new KDNBackboneMsgNotification(usCommand, iMessage, usParameters);
      pManager->DispatchCallbacks("KDNBackboneMsgNotification", pNotification, pPublisher);
      pNotification->Release();
    }
  }
  CATCatch(CATError, pError) {
    const std::string Text = ReceiverErrorText(pError);
    KDN_TRACE("caught: ", Text);
    // No box while a sender waits: the information list shows the error
    // (it takes over the reference).
    KDNGlobVarsUtil::AddMessageToInfoListDialog(pError, TRUE);
    ReceiverAnswer(iMessage, "request failed: " + Text, false);
  }
  CATEndTry;
  iMessage->Release();
}

KDNBackboneMsgNotification::KDNBackboneMsgNotification(const CATUnicodeString& usCommand, CATICommMsg* pMessage,
                                                       const CATUnicodeString& usParameters)
    : CATNotification(0), _pMessage(pMessage), _usCommand(usCommand), _usParameters(usParameters) {}

KDNBackboneMsgNotification::~KDNBackboneMsgNotification() { _pMessage = nullptr; }

// ---- one request ----

void KDNBackboneRequestRunner::Execute(CATCallbackEvent, void*, CATNotification* iNotification, CATSubscriberData,
                                       CATCallback) {
  KDN_DEBUG_SCOPE("KDNBackboneReceiver::Execute");
  auto* pNotification = dynamic_cast<KDNBackboneMsgNotification*>(iNotification);
  if (!pNotification) return;
  const CATUnicodeString usCommand = pNotification->GetCommand();
  const std::string Command = usCommand.ConvertToChar();
  CATICommMsg* pMessage = pNotification->GetMessage();
  if (Command == "KDNReceiverCheck") {
    ReceiverAnswer(pMessage, "KDNReceiverOK finished", true);
    return;
  }
  CATUnicodeString usFileName;
  std::string Reason;
  if (!ReceiverTakeStructureFile(pNotification->GetParameters(), &usFileName, &Reason)) {
    std::cout << "KDN: request refused: " << Reason << std::endl;
    ReceiverAnswer(pMessage, Command + " failed: " + Reason, false);
    return;
  }
  KDNIModComm* pModComm = nullptr;
  HRESULT hr = CATInstantiateComponent("KDNModComm", IID_KDNIModComm, (void**)&pModComm);
  if (FAILED(hr) || !pModComm) {
    KDN_TRACE("the dispatcher cannot be made");
    ReceiverAnswer(pMessage, Command + " failed: the command could not be started", false);
    return;
  }
  std::string Answer = Command + " finished";
  bool bSucceeded = true;
  bool bRefusedDocument = false;
  CATTry {
    hr = pModComm->StartCmd(usCommand, usFileName);
    if (FAILED(hr)) {
      bSucceeded = false;
      CATError* pError = CATGetLastError(hr);
      bRefusedDocument = ReceiverDocumentRefused(pError);
      Answer = Command + " failed: " + (pError ? ReceiverErrorText(pError) : std::string("the command is not known"));
      // The information list takes over the reference.
      if (pError) KDNGlobVarsUtil::AddMessageToInfoListDialog(pError, TRUE);
    }
  }
  CATCatch(CATError, pError) {
    // The load command showed its error already.
    bSucceeded = false;
    bRefusedDocument = ReceiverDocumentRefused(pError);
    Answer = Command + " failed: " + ReceiverErrorText(pError);
    pError->Release();
  }
  CATEndTry;
  pModComm->Release();
  if (bRefusedDocument) ReceiverRemoveRefusedDocument(pNotification->GetParameters(), usFileName);
  ReceiverAnswer(pMessage, Answer, bSucceeded);
}

// ---- the receiver ----

KDNBackboneReceiver::KDNBackboneReceiver()
    : _pSubscriber(new KDNBackboneRequestRunner()),
      _pICommunicator(nullptr),
      _pIMessageReceiver(nullptr),
      _pPublisher(nullptr) {}

KDNBackboneReceiver::~KDNBackboneReceiver() {
  if (_pPublisher) {
    CATEventSubscriber::RemoveSubscriberCallbacks(_pSubscriber, _pPublisher);
    _pPublisher->Release();
    _pPublisher = nullptr;
  }
  if (_pICommunicator) {
    if (_pIMessageReceiver)
      _pICommunicator->RemoveHandler("KDNBackboneReceiver", "KDNBackboneMessage", _pIMessageReceiver);
    _pICommunicator->Release();
  }
  if (_pIMessageReceiver) _pIMessageReceiver->Release();
  _pSubscriber->Release();
  ReceiverRunning() = nullptr;
}

CATBaseUnknown* KDNBackboneReceiver::RunningPublisher() { return ReceiverRunning(); }

HRESULT KDNBackboneReceiver::Create() {
  KDN_DEBUG_SCOPE("KDNBackboneReceiver::Create");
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
    pHandler->Release();
    if (SUCCEEDED(hr)) {
      hr = _pIMessageReceiver->QueryInterface(IID_CATBaseUnknown, (void**)&_pPublisher);
      if (FAILED(hr) || !_pPublisher) {
        std::cout << "KDN: KDNBackboneReceiver::Create (AddCallback failed)" << std::endl;
        return FAILED(hr) ? hr : E_FAIL;
      }
      CATEventSubscriber::AddCallback(_pSubscriber, _pPublisher, "KDNBackboneMsgNotification",
                                      (CATSubscriberMethod)&KDNBackboneRequestRunner::Execute, nullptr);
      ReceiverRunning() = _pPublisher;
      return S_OK;
    }
  }
  std::cout << "KDN: KDNBackboneReceiver::Create (Backbone Init failed)" << std::endl;
  return FAILED(hr) ? hr : E_FAIL;
}

KDNEBackboneReceiver::KDNEBackboneReceiver() {}
KDNEBackboneReceiver::~KDNEBackboneReceiver() {}

HRESULT KDNEBackboneReceiver::CreateInstance(void** oppv) {
  if (!oppv) return E_POINTER;
  KDNBackboneReceiver* pReceiver = new (std::nothrow) KDNBackboneReceiver();
  if (!pReceiver) return E_OUTOFMEMORY;
  *oppv = static_cast<CATBaseUnknown*>(pReceiver);
  return S_OK;
}
