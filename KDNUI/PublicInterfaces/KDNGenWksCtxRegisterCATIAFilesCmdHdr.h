#ifndef KDNGenWksCtxRegisterCATIAFilesCmdHdr_h
#define KDNGenWksCtxRegisterCATIAFilesCmdHdr_h
// Registration of a picked node's CATIA files.

#include "KDNCmdHdrFamily.h"

class KDNGenWksCtxRegisterCATIAFilesCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNGenWksCtxRegisterCATIAFilesCmdHdr);
};

#endif
