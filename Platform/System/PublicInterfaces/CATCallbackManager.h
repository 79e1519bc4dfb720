#ifndef CATCallbackManager_h
#define CATCallbackManager_h
// The callbacks set on one publisher, and their dispatch.
//
// Matching. A callback added for the name N is called by a dispatch of the
// event N, and by a dispatch whose notification is of the class N or of a
// class derived from it (IsAKindOf), so N may name an event or a notification
// class. A callback matched both ways is called once.
//
// Dispatch is synchronous: every matching callback runs, in the order the
// callbacks were added, before DispatchCallbacks returns. The callbacks that
// match are chosen when the dispatch starts: one added meanwhile waits for the
// next dispatch, one removed meanwhile (by itself or by another callback, also
// by the destruction of its subscriber) is not called any more. A callback may
// destroy the publisher: the dispatch then stops after it. An exception thrown
// by a callback leaves the dispatch and reaches its caller.
//
// Single-threaded: add, remove and dispatch on one thread.
//
// A dispatch by name costs a look-up of the name and a step per callback of
// that name: the callbacks of a name are held in the order they were added,
// and one removed while a dispatch runs leaves a gap that the dispatch steps
// over (the gaps go when no dispatch runs).

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "CATEventSubscriberTypedefs.h"

class CATBaseUnknown;

class CATCallbackManager {
 public:
  // A callback that is a function rather than a subscriber method (used by
  // frameworks that adapt their own method types); same arguments.
  typedef std::function<void(CATCallbackEvent, void*, CATNotification*, CATSubscriberData, CATCallback)>
      CATCallbackFunction;

  // iPublisher: the object whose callbacks this manager holds (passed to the
  // callbacks when a dispatch names no publisher); may be null.
  explicit CATCallbackManager(CATEventSubscriber* iPublisher = nullptr);
  CATCallbackManager(const CATCallbackManager&) = delete;
  CATCallbackManager& operator=(const CATCallbackManager&) = delete;
  ~CATCallbackManager();

  // Adds a callback; its number, or 0 (nothing added) for a null subscriber,
  // method or event.
  CATCallback AddCallback(CATEventSubscriber* iSubscriber, CATCallbackEvent iEvent,
                          CATSubscriberMethod iMethod, CATSubscriberData iData);
  // Adds a function callback; iSubscriber (may be null) is the owner that
  // RemoveSubscriberCallbacks and the owner's destruction remove it with.
  CATCallback AddCallback(CATEventSubscriber* iSubscriber, CATCallbackEvent iEvent,
                          CATCallbackFunction iFunction, CATSubscriberData iData);

  // Calls the callbacks matching iEvent (may be null) or iNotification (may be
  // null), passing iPublisher, or this manager's publisher when iPublisher is
  // null.
  void DispatchCallbacks(CATCallbackEvent iEvent, CATNotification* iNotification = nullptr,
                         CATBaseUnknown* iPublisher = nullptr);

  // Removal. RemoveCallback with a subscriber removes the callback only when
  // it belongs to that subscriber.
  void RemoveCallback(CATCallback iCallback);
  void RemoveCallback(CATEventSubscriber* iSubscriber, CATCallback iCallback);
  void RemoveSubscriberCallbacks(CATEventSubscriber* iSubscriber);
  void RemoveCallbacksOnEvent(CATCallbackEvent iEvent);
  void RemoveAllCallbacks();

  // Number of callbacks held, and of those for the name iEvent.
  int GetCallbackCount() const;
  int GetCallbackCount(CATCallbackEvent iEvent) const;

  CATEventSubscriber* GetPublisher() const { return _publisher; }

 private:
  struct Record {
    CATEventSubscriber* subscriber;
    std::string event;
    CATSubscriberMethod method;
    CATCallbackFunction function;
    CATSubscriberData data;
    unsigned long long order;  // when it was added (this manager's count)
    CATCallback number = 0;
    size_t slot = 0;  // its place in its name's sequence
  };
  // The callbacks of one name in the order they were added; a removed one
  // is a gap (null) until no dispatch runs.
  struct Sequence {
    std::vector<Record*> records;
    size_t held = 0;  // the records that are no gaps
  };
  friend class CATEventSubscriber;
  CATCallback Add(CATEventSubscriber* iSubscriber, CATCallbackEvent iEvent, Record iRecord);
  // Removes the callbacks numbered so (those still held).
  void Erase(const std::vector<CATCallback>& iNumbers);
  void Erase(CATCallback iNumber);
  // Closes the gaps of a sequence (none while a dispatch runs) and drops it
  // when it holds nothing.
  void Tidy(std::map<std::string, Sequence, std::less<>>::iterator iSequence);
  void TidyAll();
  // Calls the record (copies of what it needs first: it may go meanwhile).
  void Call(Record* iRecord, CATCallbackEvent iEvent, const std::string& iNamed, void* iPublisher,
            CATNotification* iNotification);

  CATEventSubscriber* _publisher;
  // The records by number (each where it was made until it is removed).
  std::unordered_map<CATCallback, std::unique_ptr<Record>> _records;
  // Every callback held: (order, number).
  std::map<unsigned long long, CATCallback> _all;
  // The callbacks held for each name.
  std::map<std::string, Sequence, std::less<>> _byEvent;
  // (subscriber, number) of every callback that has a subscriber.
  std::set<std::pair<CATEventSubscriber*, CATCallback>> _bySubscriber;
  unsigned long long _added = 0;
  // The dispatches running, and whether a sequence got gaps meanwhile.
  int _dispatching = 0;
  bool _gaps = false;
  std::shared_ptr<bool> _alive;
};

#endif
