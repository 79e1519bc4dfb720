#ifndef KDNUpdateKdnWindowNotif_h
#define KDNUpdateKdnWindowNotif_h
// Notification sent to a PDM window that is to be refreshed; it tells whether
// the window's root nodes are to be made anew.

#include "CATNotification.h"

class KDNUpdateKdnWindowNotif : public CATNotification {
  CATDeclareClass;

 public:
  KDNUpdateKdnWindowNotif();
  ~KDNUpdateKdnWindowNotif() override;

  void SetRecreateRootNodes(unsigned char iRecreateRootNodes);
  unsigned char RecreateRootNodes();

  // "KDNUpdateKdnWindowNotif"
  virtual const char* GetNotificationName();

 private:
  unsigned char m_bRecreateRootNodes;
};

#endif
