#ifndef KDNPdmGraphPartNumber_h
#define KDNPdmGraphPartNumber_h
// The CATIA part number of a PDM node as the graph queries read it
// (KDNInfoUtil::GetCatiaPartNumberFromPdm without derived part numbers); the
// output changes only on success.

#include "CATUnicodeString.h"
#include "IUnknown.h"

class KDNIPdmNode_var;

HRESULT KDNPdmGraphCatiaPartNumber(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusPartNumber,
                                   unsigned char bReportMissing);

#endif
