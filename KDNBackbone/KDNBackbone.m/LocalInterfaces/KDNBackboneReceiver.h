#ifndef KDNBackboneReceiver_h
#define KDNBackboneReceiver_h
// The backbone receiver of the session (late type "KDNBackboneReceiver"),
// its factory, the bus handler that turns each message into a notification,
// and the notification.
//
// A request runs on the session's loop: the structure file its parameters
// name is checked and taken into the exchange folder, the dispatcher
// ("KDNModComm") starts the command, and a sender that waits is answered:
// "<command> finished" when the command was started and ran without
// failure, "<command> failed: <reason>" otherwise (a refused structure file,
// an unknown command, a command refused now, the command's error). The
// outcome travels as a field of its own, the answer's additional data: "OK"
// or "FAILED"; the sender decides by it, never by the text. The check
// command "KDNReceiverCheck" is answered "KDNReceiverOK finished" and "OK".
//
// The structure file: the parameters are either the bare name
// "KdnToCatia.xml" (a file already in the exchange folder) or the path of
// that name in the listener's folder (the environment variable
// "KDN_LISTENER_KDNXMAP", else the listener's per-user folder, or the
// folder the listener names in the file "KDNListener.folder" of the bus
// folder, the user's own), which is copied into the exchange folder (the
// listener's file stays). Any other
// name or folder, a link and a file of more than 16 MiB are refused here;
// the document itself is checked and parsed, once, by the structure request
// (KDNStructureDocument::Check), whose refusal the sender reads as the
// command's failure. A document the structure request refuses is removed,
// its copy in the exchange folder and the listener's file, so that no
// refused document lies there as the one to load: only the files taken for
// the request, through the folders as they were opened then, and only while
// their names still hold them (KDNBackboneStructureFile.h); a newer
// document that took a name meanwhile stays.

#include "CATEventSubscriber.h"
#include "CATICreateInstance.h"
#include "CATIMessageReceiver.h"
#include "CATNotification.h"
#include "CATUnicodeString.h"
#include "KDNIBackboneReceiverInt.h"

class CATICommMsg;
class CATICommunicator;

// The publisher of the received requests (the principal of the handler's
// component; its CATIMessageReceiver is KDNEMessageReceiverOnHandler).
class KDNBackboneMsgHandler : public CATEventSubscriber {
  CATDeclareClass;

 public:
  KDNBackboneMsgHandler();
  ~KDNBackboneMsgHandler() override;
};

class KDNEMessageReceiverOnHandler : public CATIMessageReceiver {
  CATDeclareClass;

 public:
  KDNEMessageReceiverOnHandler();
  ~KDNEMessageReceiverOnHandler() override;
  void HandleMessage(CATICommMsg* iMessage) override;
};

// One received request on its way from the handler to the request run: the
// message (valid while the notification is dispatched) and copies of its
// command and parameter texts, each a zero-terminated byte string of its
// own, absent (null) when the text is empty. An absent text reads as empty.
class KDNBackboneMsgNotification : public CATNotification {
  CATDeclareClass;

 public:
  KDNBackboneMsgNotification(const char* pcCommand, CATICommMsg* pMessage, const char* pcParameters);
  ~KDNBackboneMsgNotification() override;
  CATICommMsg* GetMessage() const { return _pMessage; }
  // The length of the text with its terminating zero; 0 when absent.
  int GetCommandLength() const;
  int GetParametersLength() const;
  // Copies the text into the caller's buffer *ppcBuffer, of the length
  // above; E_FAIL without a buffer pointer, *ppcBuffer set to null when the
  // text is absent.
  HRESULT GetCommand(char** ppcBuffer) const;
  HRESULT GetParameters(char** ppcBuffer) const;

 private:
  KDNBackboneMsgNotification(const KDNBackboneMsgNotification&) = delete;
  KDNBackboneMsgNotification& operator=(const KDNBackboneMsgNotification&) = delete;
  CATICommMsg* _pMessage;
  char* _pcCommand;
  char* _pcParameters;
};

// Runs the requests (the subscriber of the handler's notifications).
class KDNBackboneRequestRunner : public CATEventSubscriber {
 public:
  void Execute(CATCallbackEvent iEvent, void* iPublisher, CATNotification* iNotification, CATSubscriberData iData,
               CATCallback iCallback);
};

class KDNBackboneReceiver : public KDNIBackboneReceiverInt {
  CATDeclareClass;

 public:
  KDNBackboneReceiver();
  ~KDNBackboneReceiver() override;
  HRESULT Create() override;

  // The running receiver's publisher (null when none runs).
  static CATBaseUnknown* RunningPublisher();

 private:
  KDNBackboneRequestRunner* _pSubscriber;
  CATICommunicator* _pICommunicator;
  CATIMessageReceiver* _pIMessageReceiver;
  CATBaseUnknown* _pPublisher;
};

class KDNEBackboneReceiver : public CATICreateInstance {
  CATDeclareClass;

 public:
  KDNEBackboneReceiver();
  ~KDNEBackboneReceiver() override;
  HRESULT CreateInstance(void** oppv) override;
};

#endif
