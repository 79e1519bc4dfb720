#ifndef CATEventSubscriberTypedefs_h
#define CATEventSubscriberTypedefs_h
// Types of callbacks.
//
// An event is named by a text (CATCallbackEvent), usually the constant text
// returned by a static function of the publishing class; events are compared
// by their text. A callback is identified by a CATCallback number (never 0).
// A subscriber method receives, in order: the event, the publisher, the
// notification sent with the event (or null), the client data given when the
// callback was added, and the callback's number.

class CATEventSubscriber;
class CATNotification;

typedef const char* CATCallbackEvent;
typedef void* CATSubscriberData;
typedef int CATCallback;

typedef void (CATEventSubscriber::*CATSubscriberMethod)(CATCallbackEvent iEvent, void* iPublisher,
                                                        CATNotification* iNotification,
                                                        CATSubscriberData iData,
                                                        CATCallback iCallback);

#endif
