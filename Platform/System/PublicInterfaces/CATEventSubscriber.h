#ifndef CATEventSubscriber_h
#define CATEventSubscriber_h
// Objects that publish events and subscribe to the events of others.
//
// A publisher is a CATEventSubscriber (or a component whose principal object
// is one); it owns the callback manager that holds the callbacks set on it
// (made on first use, deleted with the publisher). A subscriber adds a
// callback with one of its methods for an event of a publisher:
//
//   AddCallback(this, pPublisher, KDNSessionStateNotif::LoginOK(),
//               (CATSubscriberMethod)&KDNCmdHdr::OnSessionEvent, pData);
//
// and removes it by its number, or all of its callbacks on a publisher. When a
// subscriber is destroyed, every callback it still has on any publisher is
// removed, so a publisher never calls a destroyed subscriber. Each subscriber
// knows the managers holding its callbacks, and each manager the subscribers
// of its callbacks: destroying either costs only the callbacks it has.
//
// Callbacks run synchronously on the thread that dispatches (the main thread).

#include "CATBaseUnknown.h"
#include "CATEventSubscriberTypedefs.h"
#include "CATMetaClass.h"

class CATCallbackManager;

class CATEventSubscriber : public CATBaseUnknown {
  CATDeclareClass;

 public:
  CATEventSubscriber();
  // A copy is a new subscriber and publisher without callbacks.
  CATEventSubscriber(const CATEventSubscriber& iOther);
  CATEventSubscriber& operator=(const CATEventSubscriber&) { return *this; }
  ~CATEventSubscriber() override;

  // The manager of the callbacks set on this publisher (made on first use).
  virtual CATCallbackManager* GetCallbackManager();

  // Adds a callback of this subscriber for iEvent of iPublisher; its number,
  // or 0 when iPublisher has no callback manager, iEvent is null or iMethod is
  // null.
  CATCallback AddCallback(CATBaseUnknown* iPublisher, CATCallbackEvent iEvent,
                          CATSubscriberMethod iMethod, CATSubscriberData iData);
  // Removes the callback iCallback of this subscriber on iPublisher.
  void RemoveCallback(CATBaseUnknown* iPublisher, CATCallback iCallback);
  // Removes every callback of this subscriber on iPublisher.
  void RemoveSubscriberCallbacks(CATBaseUnknown* iPublisher);

  // The same with the subscriber given first (as the global functions below),
  // usable unqualified inside derived classes.
  static CATCallback AddCallback(CATEventSubscriber* iSubscriber, CATBaseUnknown* iPublisher,
                                 CATCallbackEvent iEvent, CATSubscriberMethod iMethod,
                                 CATSubscriberData iData);
  static void RemoveCallback(CATEventSubscriber* iSubscriber, CATBaseUnknown* iPublisher,
                             CATCallback iCallback);
  static void RemoveSubscriberCallbacks(CATEventSubscriber* iSubscriber, CATBaseUnknown* iPublisher);

 private:
  friend class CATCallbackManager;
  struct Subscriptions;  // the managers holding callbacks of this subscriber
  CATCallbackManager* _callbackManager;
  Subscriptions* _subscriptions;  // made on the first callback added
};

// The callback manager of a publisher: the one of the publisher itself when it
// is a CATEventSubscriber, else the one of its component's principal object
// when that is one, else null.
CATCallbackManager* GetDefaultCallbackManager(CATBaseUnknown* iPublisher);

// Global forms (subscriber first).
CATCallback AddCallback(CATEventSubscriber* iSubscriber, CATBaseUnknown* iPublisher,
                        CATCallbackEvent iEvent, CATSubscriberMethod iMethod, CATSubscriberData iData);
void RemoveCallback(CATEventSubscriber* iSubscriber, CATBaseUnknown* iPublisher, CATCallback iCallback);
void RemoveSubscriberCallbacks(CATEventSubscriber* iSubscriber, CATBaseUnknown* iPublisher);

#endif
