// The CATIA part number as the graph queries read it: the output changes only
// when a part number is found.

#include "KDNDebugUtil.h"
#include "KDNIPdmNode.h"
#include "KDNInfoUtil.h"
#include "KDNPdmGraphPartNumber.h"

HRESULT KDNPdmGraphCatiaPartNumber(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusPartNumber,
                                   unsigned char bReportMissing) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::GetCatiaPartNumber");
  KDN_CHECK_ASSERT(pusPartNumber != NULL);
  CATUnicodeString usPartNumber;
  const HRESULT hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNode, &usPartNumber, FALSE, bReportMissing);
  if (FAILED(hr)) return hr;
  *pusPartNumber = usPartNumber;
  KDN_RETURN_OK;
}
