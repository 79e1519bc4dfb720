// The settings of the current schema that steer server traffic and update
// computations: how multi-level expands and file requests for parts are split
// into parallel requests, the retries after an upload error, the de-expand
// mode, standard-part files, the CATIA information written into user-defined
// properties and whether bounding boxes are exchanged.

#include "KDNSchemaUtil.h"

#include "KDNBoundingBoxAttributes.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNSchema.h"

HRESULT KDNSchemaUtil::GetMultiLevelExpandInfo(int* pParallelRequests, int* pNbNodesPerResponse) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetMultiLevelExpandInfo");
  KDN_CHECK_ASSERT(pParallelRequests != NULL);
  KDN_CHECK_ASSERT(pNbNodesPerResponse != NULL);
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  hr = pSchema->GetMultiLevelExpandInfo(pParallelRequests, pNbNodesPerResponse);
  KDN_CHECK_HR(hr, "pSchema->GetMultiLevelExpandInfo");
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::GetFilesForPartsInfo(int* pParallelRequests, int* pMinNbNodesPerRequest) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetFilesForPartsInfo");
  KDN_CHECK_ASSERT(pParallelRequests != NULL);
  KDN_CHECK_ASSERT(pMinNbNodesPerRequest != NULL);
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  hr = pSchema->GetFilesForPartsInfo(pParallelRequests, pMinNbNodesPerRequest);
  KDN_CHECK_HR(hr, "pSchema->GetFilesForPartsInfo");
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::GetRetryUpdateValues(int* pMaxAutoRetries, unsigned int* pWaitMilliSeconds) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetRetryUpdateValues");
  KDN_CHECK_ASSERT(pMaxAutoRetries != NULL);
  KDN_CHECK_ASSERT(pWaitMilliSeconds != NULL);
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  // With both outputs given the schema always answers.
  KDN_CHECK_HR_TRACE(pSchema->GetRetryUpdateValues(pMaxAutoRetries, pWaitMilliSeconds),
                     "pSchema->GetRetryUpdateValues");
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::GetDeExpandModeInfo(unsigned char* pbLegacyMode, unsigned char* pbOnlyChildNodes) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetDeExpandModeInfo");
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  return pSchema->GetDeExpandModeInfo(pbLegacyMode, pbOnlyChildNodes);
}

HRESULT KDNSchemaUtil::GetStandardPartFileInfo(unsigned char* pbDownload, CATUnicodeString* pusLocalDir) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetStandardPartFileInfo");
  KDN_CHECK_ASSERT(pbDownload != NULL);
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  // Its error (no local folder for standard parts) is the caller's message.
  return pSchema->GetStandardPartFileInfo(pbDownload, pusLocalDir);
}

HRESULT KDNSchemaUtil::GetUpdateUdpInformation(CATListValCATUnicodeString* pUdpCatiaInfos,
                                               CATListValCATUnicodeString* pUdpDisplayNames,
                                               CATRawCollint* pUdpAttributesUsedAsFloat) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetUpdateUdpInformation");
  KDN_CHECK_ASSERT(pUdpCatiaInfos != NULL);
  KDN_CHECK_ASSERT(pUdpDisplayNames != NULL);
  pUdpCatiaInfos->RemoveAll();
  pUdpDisplayNames->RemoveAll();
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  // The schema asks for the float flags as well.
  hr = pSchema->GetUpdateUdpInformation(pUdpCatiaInfos, pUdpDisplayNames, pUdpAttributesUsedAsFloat);
  KDN_CHECK_HR(hr, "pSchema->GetUpdateUdpInformation");
  // The property update walks the two names in step.
  KDN_CHECK_ASSERT(pUdpCatiaInfos->Size() == pUdpDisplayNames->Size());
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::IsBoundingBoxEnabled(unsigned char* pbEnabled) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::IsBoundingBoxEnabled");
  KDN_CHECK_ASSERT(pbEnabled != NULL);
  *pbEnabled = FALSE;
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  KDNBoundingBoxAttributes* pBoundingBoxAttributes = NULL;
  if (FAILED(pSchema->GetBoundingBoxAttributesPtr(&pBoundingBoxAttributes)) || !pBoundingBoxAttributes) {
    KDN_TRACE_LINE("KDNSchemaUtil::IsBoundingBoxEnabled -> pSchema->GetBoundingBoxAttributesPtr did not succeed",
                   " -> not enabled");
    KDN_RETURN_OK;
  }
  *pbEnabled = pBoundingBoxAttributes->GetXMinAttr().GetLengthInChar() > 0 ? TRUE : FALSE;
  KDN_RETURN_OK;
}
