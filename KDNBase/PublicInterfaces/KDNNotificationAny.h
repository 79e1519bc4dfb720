#ifndef KDNNotificationAny_h
#define KDNNotificationAny_h
// Name of the event dispatched, without data, on the callback manager of the
// current editor when an entry of the program's context menu on a tree node
// was chosen. No object of the class is made.

#include "CATNotification.h"

class KDNNotificationAny : public CATNotification {
  CATDeclareClass;

 public:
  KDNNotificationAny();
  ~KDNNotificationAny() override;

  // "KDNNotificationAny::CtxMenuSelected"
  static const char* CtxMenuSelected();
};

#endif
