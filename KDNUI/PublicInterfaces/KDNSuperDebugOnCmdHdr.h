#ifndef KDNSuperDebugOnCmdHdr_h
#define KDNSuperDebugOnCmdHdr_h
// The entry that switches super-debug mode on: available while the mode is
// off. It follows no session event; KDNDebugUtil::SetSuperDebugMode
// switches it by identifier. Its command lives in the library "KDNUI".

#include "CATCommandHeader.h"

class KDNSuperDebugOnCmdHdr : public CATCommandHeader {
  CATDeclareClass;

 public:
  explicit KDNSuperDebugOnCmdHdr(const CATString& iHeaderId);
  ~KDNSuperDebugOnCmdHdr() override;
  CATCommandHeader* Clone() override;
  // The class name at level 0 and below, CATCommandHeader's answer for the
  // level minus one above.
  const CATString& GetResourceFile(int iLevel = 0) override;

 private:
  explicit KDNSuperDebugOnCmdHdr(KDNSuperDebugOnCmdHdr* iHeader);
  // The state the super-debug mode gives the entry.
  void FollowSuperDebugMode();
};

#endif
