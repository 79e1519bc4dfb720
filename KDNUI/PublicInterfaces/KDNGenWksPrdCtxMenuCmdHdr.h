#ifndef KDNGenWksPrdCtxMenuCmdHdr_h
#define KDNGenWksPrdCtxMenuCmdHdr_h
// The hook of the product context menu: never offered to the user.

#include "KDNCmdHdrFamily.h"

class KDNGenWksPrdCtxMenuCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNGenWksPrdCtxMenuCmdHdr);

 public:
  void SetAvailability() override;

  // The initialisation after both constructors: the method action, then the
  // availability (never available).
  void Init();
};

#endif
