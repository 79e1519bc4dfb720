// Information about the session's objects: the version and permission
// entries of a PDM node.

#include "CATListValKDNSelectedNodeInfo.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNInfoUtil.h"
#include "KDNSelectedNodeInfo.h"
#include "KDNVisUtil.h"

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
  static const CATUnicodeString usEditAllowed("KdnIsEditAllowed");
  const HRESULT hr = spIPdmNode->GetKdnInfoAttr(usEditAllowed, &bIsEditAllowed, bReport, NULL);
  *pbIsEditAllowed = bIsEditAllowed;
  if (FAILED(hr)) {
    if (bReport) KDN_CHECK_HR(hr, "spIPdmNode->GetKdnInfoAttr");
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_ERROR(KDNErrorUtil::NewInternalError(KDNErrorUtil::HResultFailedKey, "spIPdmNode->GetKdnInfoAttr",
                                                    __FILE__, __LINE__));
  }
  KDN_RETURN_OK;
}

void KDNInfoUtil::PdmObjectMayBeChanged(const KDNIPdmNode_var& spIPdmNode, unsigned char* pbEdit,
                                        unsigned char* pbCheckOut, unsigned char bReport) {
  *pbEdit = 0;
  *pbCheckOut = 0;
  HRESULT hr = PdmObjectIsEditAllowed(spIPdmNode, pbEdit, bReport);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    *pbEdit = 0;
  }
  if (*pbEdit) return;
  hr = PdmObjectIsCheckOutAllowed(spIPdmNode, pbCheckOut, NULL);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    *pbCheckOut = 0;
  }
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

HRESULT KDNInfoUtil::PdmObjectIsCheckInAllowed(const KDNIPdmNode_var& spIPdmNode, unsigned char* pbIsCheckInAllowed) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::PdmObjectIsCheckInAllowed");
  KDN_CHECK_ASSERT(pbIsCheckInAllowed != NULL);
  KDN_CHECK_VAR(spIPdmNode);
  CATBoolean bIsCheckInAllowed = *pbIsCheckInAllowed;
  const HRESULT hr = spIPdmNode->GetKdnInfoAttr("KdnIsCheckInAllowed", &bIsCheckInAllowed, TRUE, NULL);
  *pbIsCheckInAllowed = bIsCheckInAllowed;
  KDN_CHECK_HR(hr, "spIPdmNode->GetKdnInfoAttr");
  KDN_RETURN_OK;
}

HRESULT KDNInfoUtil::PdmObjectIsUpdateSubCmpRelsAllowed(const KDNIPdmNode_var& spIPdmNode,
                                                        unsigned char* pbIsUpdateSubCmpRelsAllowed) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::PdmObjectIsUpdateSubCmpRelsAllowed");
  KDN_CHECK_ASSERT(pbIsUpdateSubCmpRelsAllowed != NULL);
  KDN_CHECK_VAR(spIPdmNode);
  CATBoolean bIsAllowed = *pbIsUpdateSubCmpRelsAllowed;
  CATBoolean bExists = FALSE;
  const HRESULT hr = spIPdmNode->GetKdnInfoAttr("KdnIsUpdateSubCmpRelsAllowed", &bIsAllowed, FALSE, &bExists);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    // Without the entry the object does not allow the update.
    if (!bExists)
      KDN_TRACE_LINE(
          "KDNInfoUtil::PdmObjectIsUpdateSubCmpRelsAllowed -> 'KdnIsUpdateSubCmpRelsAllowed' is not defined");
    bIsAllowed = FALSE;
  }
  *pbIsUpdateSubCmpRelsAllowed = bIsAllowed;
  KDN_RETURN_OK;
}

HRESULT KDNInfoUtil::GetPermissionOnSelectedPdmObjects(unsigned char* pbIsCheckInAllowed,
                                                       unsigned char* pbIsCheckOutAllowed,
                                                       unsigned char* pbIsPromoteAllowed) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::GetPermissionOnSelectedPdmObjects");
  KDN_CHECK_ASSERT(pbIsCheckInAllowed != NULL);
  KDN_CHECK_ASSERT(pbIsCheckOutAllowed != NULL);
  KDN_CHECK_ASSERT(pbIsPromoteAllowed != NULL);

  CATListValKDNSelectedNodeInfo SelectedNodes;
  HRESULT hr = KDNVisUtil::GetSelectedNodes(&SelectedNodes, FALSE, KDNIPdmUpdCtx_var());
  KDN_CHECK_HR(hr, "KDNVisUtil::GetSelectedNodes");

  // Each permission holds for the selection once one object grants it; a
  // granted one is not read again.
  unsigned char bCheckIn = FALSE, bCheckOut = FALSE, bPromote = FALSE;
  for (int i = 1; i <= SelectedNodes.Size() && !(bCheckIn && bCheckOut && bPromote); i++) {
    const KDNSelectedNodeInfo SelectedNode = SelectedNodes[i];
    unsigned char bInKdnWindow = FALSE;
    KDNIPdmNode_var spIPdmNode;
    hr = SelectedNode.WasSelectedInKdnWindow(&bInKdnWindow, &spIPdmNode, NULL);
    KDN_CHECK_HR(hr, "SelectedNode.WasSelectedInKdnWindow");
    if (!bInKdnWindow) {
      unsigned char bInCatiaWindow = FALSE;
      KDNIPdmObjNode_var spIPdmObjNodeOnFileObj;
      hr = SelectedNode.WasSelectedInCatiaWindow(&bInCatiaWindow, NULL, NULL, NULL, &spIPdmObjNodeOnFileObj);
      KDN_CHECK_HR(hr, "SelectedNode.WasSelectedInCatiaWindow");
      spIPdmNode = spIPdmObjNodeOnFileObj;
    }
    KDN_CHECK_VAR(spIPdmNode);
    if (!bCheckIn) {
      hr = PdmObjectIsCheckInAllowed(spIPdmNode, &bCheckIn);
      KDN_CHECK_HR(hr, "KDNInfoUtil::PdmObjectIsCheckInAllowed");
    }
    if (!bCheckOut) {
      hr = PdmObjectIsCheckOutAllowed(spIPdmNode, &bCheckOut, NULL);
      KDN_CHECK_HR(hr, "KDNInfoUtil::PdmObjectIsCheckOutAllowed");
    }
    if (!bPromote) {
      CATBoolean bIsPromoteAllowed = FALSE;
      hr = spIPdmNode->GetKdnInfoAttr("KdnIsPromoteAllowed", &bIsPromoteAllowed, FALSE, NULL);
      if (FAILED(hr)) {
        KDNErrorUtil::ForgetError(hr);
        KDN_TRACE("'KdnIsPromoteAllowed' not found");
        bIsPromoteAllowed = FALSE;
      }
      bPromote = bIsPromoteAllowed;
    }
  }
  *pbIsCheckInAllowed = bCheckIn;
  *pbIsCheckOutAllowed = bCheckOut;
  *pbIsPromoteAllowed = bPromote;
  KDN_RETURN_OK;
}
