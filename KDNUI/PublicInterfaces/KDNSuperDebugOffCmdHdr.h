#ifndef KDNSuperDebugOffCmdHdr_h
#define KDNSuperDebugOffCmdHdr_h
// The entry that switches super-debug mode off: available while the mode is
// on. It follows no session event; KDNDebugUtil::SetSuperDebugMode
// switches it by identifier. Its command lives in the library "KDNUI".

#include "CATCommandHeader.h"

class KDNSuperDebugOffCmdHdr : public CATCommandHeader {
  CATDeclareClass;

 public:
  explicit KDNSuperDebugOffCmdHdr(const CATString& iHeaderId);
  ~KDNSuperDebugOffCmdHdr() override;
  CATCommandHeader* Clone() override;
  // The class name at level 0 and below, CATCommandHeader's answer for the
  // level minus one above.
  const CATString& GetResourceFile(int iLevel = 0) override;

 private:
  explicit KDNSuperDebugOffCmdHdr(KDNSuperDebugOffCmdHdr* iHeader);
  // The state the super-debug mode gives the entry.
  void FollowSuperDebugMode();
};

#endif
