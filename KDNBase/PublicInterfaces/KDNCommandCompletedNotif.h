#ifndef KDNCommandCompletedNotif_h
#define KDNCommandCompletedNotif_h
// Name of the event a command of the system dispatches, without data, on its
// own callback manager when it has completed. No object of the class is made.

#include "CATNotification.h"

class KDNCommandCompletedNotif : public CATNotification {
  CATDeclareClass;

 public:
  KDNCommandCompletedNotif();
  ~KDNCommandCompletedNotif() override;

  // "KDNCommandCompletedNotif::GetNotificationName"
  static const char* GetNotificationName();
};

#endif
