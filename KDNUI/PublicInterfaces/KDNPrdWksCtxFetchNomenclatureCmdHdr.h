#ifndef KDNPrdWksCtxFetchNomenclatureCmdHdr_h
#define KDNPrdWksCtxFetchNomenclatureCmdHdr_h
// The nomenclature of a picked product fetched from PDM.

#include "KDNCmdHdrFamily.h"

class KDNPrdWksCtxFetchNomenclatureCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNPrdWksCtxFetchNomenclatureCmdHdr);
};

#endif
