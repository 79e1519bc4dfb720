// Information about the session's objects: the version of a PDM node.

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmNode.h"
#include "KDNInfoUtil.h"

HRESULT KDNInfoUtil::GetKdnVersion(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusVersion) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::GetKdnVersion");
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(pusVersion != NULL);
  // Asked for often: the name is made once.
  static const CATUnicodeString usVersionName("KdnVersion");
  CATUnicodeString usVersion;
  const HRESULT hr = spIPdmNode->GetKdnInfoAttr(usVersionName, &usVersion, FALSE, NULL, TRUE);
  KDN_CHECK_HR(hr, "spIPdmNode->GetKdnInfoAttr");
  *pusVersion = usVersion;
  KDN_RETURN_OK;
}
