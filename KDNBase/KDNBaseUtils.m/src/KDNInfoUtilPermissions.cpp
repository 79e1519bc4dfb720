// Information about the session's objects: the version and permission
// entries of a PDM node.

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmNode.h"
#include "KDNInfoUtil.h"

HRESULT KDNInfoUtil::GetPdmVersionInfo(const KDNIPdmNode_var& spIPdmNode, unsigned char* pbIsLatestVersion,
                                       unsigned char* pbIsFinalized, CATUnicodeString* pusVersion,
                                       CATUnicodeString* pusLatestVersion, CATUnicodeString* pusFileVersion) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::GetPdmVersionInfo");
  KDN_CHECK_VAR(spIPdmNode);
  if (pbIsFinalized) {
    CATBoolean bIsFinalized = *pbIsFinalized;
    HRESULT hrFinalized = spIPdmNode->GetKdnInfoAttr("KdnIsFinalized", &bIsFinalized, FALSE, NULL);
    KDNErrorUtil::ForgetError(hrFinalized);
    *pbIsFinalized = bIsFinalized;
  }
  CATUnicodeString usVersion, usLatestVersion, usFileVersion;
  HRESULT hr = spIPdmNode->GetKdnInfoAttr("KdnHasVersion", &usVersion, FALSE, NULL, TRUE);
  KDN_CHECK_HR(hr, "spIPdmNode->GetKdnInfoAttr");
  hr = spIPdmNode->GetKdnInfoAttr("KdnHasLatestVersion", &usLatestVersion, FALSE, NULL, TRUE);
  KDNErrorUtil::ForgetError(hr);
  hr = spIPdmNode->GetKdnInfoAttr("KdnHasFileVersion", &usFileVersion, FALSE, NULL, TRUE);
  KDNErrorUtil::ForgetError(hr);
  const bool bIsLatest = usLatestVersion.GetLengthInChar() == 0 || usLatestVersion == usVersion;
  if (bIsLatest) usLatestVersion = usVersion;
  if (pbIsLatestVersion) *pbIsLatestVersion = bIsLatest ? TRUE : FALSE;
  if (pusVersion) *pusVersion = usVersion;
  if (pusLatestVersion) *pusLatestVersion = usLatestVersion;
  if (pusFileVersion) *pusFileVersion = usFileVersion;
  KDN_RETURN_OK;
}

HRESULT KDNInfoUtil::PdmObjectIsLatestVersion(const KDNIPdmNode_var& spIPdmNode, unsigned char* pbIsLatestVersion) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::PdmObjectIsLatestVersion");
  KDN_CHECK_ASSERT(pbIsLatestVersion != NULL);
  KDN_CHECK_VAR(spIPdmNode);
  CATBoolean bIsLatest = TRUE;
  const HRESULT hr = spIPdmNode->GetKdnInfoAttr("KdnIsLatestVersion", &bIsLatest, TRUE, NULL);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE_LINE("spIPdmNodeOnKdnNode->GetKdnInfoAttr -> KdnIsLatestVersion attribute ",
                   "is not defined! Returning default value: 'TRUE'");
    bIsLatest = TRUE;
  }
  *pbIsLatestVersion = bIsLatest;
  KDN_RETURN_OK;
}

HRESULT KDNInfoUtil::PdmObjectIsEditAllowed(const KDNIPdmNode_var& spIPdmNode, unsigned char* pbIsEditAllowed,
                                            unsigned char bReport) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::PdmObjectIsEditAllowed");
  KDN_CHECK_ASSERT(pbIsEditAllowed != NULL);
  KDN_CHECK_VAR(spIPdmNode);
  CATBoolean bIsEditAllowed = *pbIsEditAllowed;
  const HRESULT hr = spIPdmNode->GetKdnInfoAttr("KdnIsEditAllowed", &bIsEditAllowed, bReport, NULL);
  *pbIsEditAllowed = bIsEditAllowed;
  if (FAILED(hr)) {
    if (bReport) KDN_CHECK_HR(hr, "spIPdmNode->GetKdnInfoAttr");
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_ERROR(KDNErrorUtil::NewInternalError(KDNErrorUtil::HResultFailedKey, "spIPdmNode->GetKdnInfoAttr",
                                                    __FILE__, __LINE__));
  }
  KDN_RETURN_OK;
}

HRESULT KDNInfoUtil::PdmObjectIsCheckOutAllowed(const KDNIPdmNode_var& spIPdmNode, unsigned char* pbIsCheckOutAllowed,
                                                CATUnicodeString* pusCheckedOutBy) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::PdmObjectIsCheckOutAllowed");
  KDN_CHECK_ASSERT(pbIsCheckOutAllowed != NULL);
  KDN_CHECK_VAR(spIPdmNode);
  CATBoolean bIsCheckOutAllowed = *pbIsCheckOutAllowed;
  HRESULT hr = spIPdmNode->GetKdnInfoAttr("KdnIsCheckOutAllowed", &bIsCheckOutAllowed, TRUE, NULL);
  *pbIsCheckOutAllowed = bIsCheckOutAllowed;
  KDN_CHECK_HR(hr, "spIPdmNode->GetKdnInfoAttr");
  if (pusCheckedOutBy) {
    hr = spIPdmNode->GetKdnInfoAttr("KdnIsCheckedOutBy", pusCheckedOutBy, FALSE, NULL, TRUE);
    KDNErrorUtil::ForgetError(hr);
  }
  KDN_RETURN_OK;
}
