// The CATIA file name recorded on a PDM file node.

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmNode.h"
#include "KDNInfoUtil.h"
#include "KDNPdmSessionUtil.h"

HRESULT KDNInfoUtil::GetCatiaFileNameFromPdm(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusCatiaFileName,
                                             unsigned char bReportMissing) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::GetCatiaFileNameFromPdm");
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(pusCatiaFileName != NULL);
  CATUnicodeString usFileName;
  CATBoolean bFileNameExists = FALSE;
  const HRESULT hr = spIPdmNode->GetKdnInfoAttr(KDNPdmSessionUtil::GetFileNameAttr(), &usFileName, FALSE,
                                                &bFileNameExists, FALSE);
  if (FAILED(hr) || !bFileNameExists) {
    if (bReportMissing) {
      KDN_CHECK_HR(hr, "spIPdmNode->GetKdnInfoAttr");
      KDN_CHECK_ASSERT(bFileNameExists);
    }
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("no CATIA file name on '", spIPdmNode->GetPdmKey(), "'");
    KDN_RETURN_FAIL;
  }
  *pusCatiaFileName = usFileName;
  KDN_RETURN_OK;
}
