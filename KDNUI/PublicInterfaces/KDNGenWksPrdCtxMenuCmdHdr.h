#ifndef KDNGenWksPrdCtxMenuCmdHdr_h
#define KDNGenWksPrdCtxMenuCmdHdr_h
// The hook of the product context menu: never offered to the user. Each
// construction and copy made while a CATProduct document is current gives
// that document the program's context-menu provider, unless the document
// holds one already.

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
