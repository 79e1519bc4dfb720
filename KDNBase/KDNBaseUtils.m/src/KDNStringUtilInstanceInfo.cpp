// String utilities: the instance name in an instance information text.

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNStringUtil.h"

HRESULT KDNStringUtil::GetInstanceNameFromInstanceInfoString(const CATUnicodeString& usInstanceInfo,
                                                             CATUnicodeString* pusInstanceName) {
  KDN_DEBUG_SCOPE("KDNStringUtil::GetInstanceNameFromInstanceInfoString");
  KDN_CHECK_ASSERT(pusInstanceName != NULL);
  const int iSlash = usInstanceInfo.SearchSubString("/", 0, CATUnicodeString::CATSearchModeBackward);
  *pusInstanceName =
      iSlash < 0 ? usInstanceInfo : usInstanceInfo.SubString(iSlash + 1, usInstanceInfo.GetLengthInChar() - iSlash - 1);
  KDN_RETURN_OK;
}
