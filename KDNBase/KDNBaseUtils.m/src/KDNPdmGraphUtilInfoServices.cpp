// The readers of relation and file information the graph queries use: the
// CATIA part number of an object, the instance names of a relation and the
// downloaded flag of a file object, read from the nodes' KdnInfo entries.

#include "CATListOfCATUnicodeString.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNStringUtil.h"
#include "KDNTraceUtil.h"

namespace {

HRESULT DefaultGetCatiaPartNumber(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusPartNumber,
                                  unsigned char bReportMissing) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::GetCatiaPartNumber");
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(pusPartNumber != NULL);
  const CATUnicodeString usEntryName = KDNPdmSessionUtil::GetCatiaPartNumberAttr();
  CATUnicodeString usPartNumber;
  CATBoolean bExists = FALSE;
  const HRESULT hr = spIPdmNode->GetKdnInfoAttr(usEntryName, &usPartNumber, FALSE, &bExists, TRUE);
  if (FAILED(hr) || !bExists || usPartNumber.IsNull()) {
    KDNErrorUtil::ForgetError(hr);
    if (bReportMissing)
      KDN_TRACE("no CATIA part number ('", usEntryName, "') on '",
                KDNTraceUtil::GetNodeString(CATBaseUnknown_var(spIPdmNode)), "'");
    KDN_RETURN_FAIL;
  }
  *pusPartNumber = usPartNumber;
  KDN_RETURN_OK;
}

HRESULT DefaultGetCatiaInstanceName(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusInstanceName,
                                    unsigned char bReportMissing, const CATUnicodeString& usEntryName) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::GetCatiaInstanceName");
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(pusInstanceName != NULL);
  CATUnicodeString usName;
  const HRESULT hr = spIPdmNode->GetKdnInfoAttr(usEntryName, &usName, bReportMissing ? TRUE : FALSE, NULL, TRUE);
  KDN_CHECK_HR(hr, "spIPdmNode->GetKdnInfoAttr");
  *pusInstanceName = usName;
  KDN_RETURN_OK;
}

// The local instance names of a multi-quantity relation (one per matrix
// index) and the matrix-index texts; *pbIsMultiQuantity FALSE, the lists
// empty, when the relation lacks either entry.
HRESULT ReadMultiQuantityInstances(const KDNIPdmNode_var& spIPdmNode, CATBoolean* pbIsMultiQuantity,
                                   CATListValCATUnicodeString* pLocalNames, CATListValCATUnicodeString* pIndexTexts) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::ReadMultiQuantityInstances");
  *pbIsMultiQuantity = FALSE;
  CATUnicodeString usIndices, usNames;
  CATBoolean bIndicesExist = FALSE, bNamesExist = FALSE;
  HRESULT hr = spIPdmNode->GetKdnInfoAttr(KDNPdmSessionUtil::GetMatrixIndicesAttr(), &usIndices, FALSE,
                                          &bIndicesExist, TRUE);
  KDN_CHECK_HR(hr, "spIPdmNode->GetKdnInfoAttr");
  if (!bIndicesExist) KDN_RETURN_OK;
  hr = spIPdmNode->GetKdnInfoAttr(KDNPdmSessionUtil::GetInstanceNamesKdnInfoAttr(), &usNames, FALSE, &bNamesExist,
                                  TRUE);
  KDN_CHECK_HR(hr, "spIPdmNode->GetKdnInfoAttr");
  if (!bNamesExist) KDN_RETURN_OK;
  *pbIsMultiQuantity = TRUE;
  hr = KDNStringUtil::ConvertKdnInfoListAttrString(usIndices, pIndexTexts);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertKdnInfoListAttrString");
  hr = KDNStringUtil::ConvertKdnInfoListAttrString(usNames, pLocalNames);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertKdnInfoListAttrString");
  KDN_RETURN_OK;
}

HRESULT DefaultGetCatiaInstanceNameList(const KDNIPdmNode_var& spIPdmNode,
                                        CATListValCATUnicodeString* pInstanceNames) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::GetCatiaInstanceNameList");
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(pInstanceNames != NULL);
  const KDNIPdmRelNode_var spIPdmRelNode(spIPdmNode);
  KDN_CHECK_VAR(spIPdmRelNode);
  pInstanceNames->RemoveAll();

  CATBoolean bIsMultiQuantity = FALSE;
  CATListValCATUnicodeString LocalNames, IndexTexts;
  HRESULT hr = ReadMultiQuantityInstances(spIPdmNode, &bIsMultiQuantity, &LocalNames, &IndexTexts);
  KDN_CHECK_HR(hr, "ReadMultiQuantityInstances");
  const CATUnicodeString usEntryName = KDNPdmSessionUtil::GetInstanceNameKdnInfoAttr();
  if (!bIsMultiQuantity) {
    CATUnicodeString usName;
    hr = DefaultGetCatiaInstanceName(spIPdmNode, &usName, TRUE, usEntryName);
    KDN_CHECK_HR(hr, "GetCatiaInstanceName");
    pInstanceNames->Append(usName);
    KDN_RETURN_OK;
  }
  if (LocalNames.Size() != IndexTexts.Size()) {
    KDN_TRACE("(SizeInstanceNames != SizeMatrixIndices)");
    KDN_RETURN_FAIL;
  }
  // An instance without a name of its own is named after the relation's
  // instance name and its matrix index.
  CATUnicodeString usBase;
  CATBoolean bBaseRead = FALSE;
  for (int i = 1; i <= LocalNames.Size(); i++) {
    CATUnicodeString usName = LocalNames[i];
    int iIndex = 0;
    if (usName.IsNull() && IndexTexts[i].ConvertToNum(&iIndex) == 1) {
      if (!bBaseRead) {
        CATBoolean bExists = FALSE;
        hr = spIPdmNode->GetKdnInfoAttr(usEntryName, &usBase, FALSE, &bExists, TRUE);
        KDNErrorUtil::ForgetError(hr);
        bBaseRead = TRUE;
      }
      usName = usBase + "#" + IndexTexts[i];
    }
    pInstanceNames->Append(usName);
  }
  KDN_RETURN_OK;
}

HRESULT DefaultCatiaInstanceNameIsUsedInRelation(const KDNIPdmNode_var& spIPdmNode,
                                                 const CATUnicodeString& usInstanceName, CATBoolean* pbIsUsed) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::CatiaInstanceNameIsUsedInRelation");
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(pbIsUsed != NULL);
  const KDNIPdmRelNode_var spIPdmRelNode(spIPdmNode);
  KDN_CHECK_VAR(spIPdmRelNode);

  CATBoolean bIsMultiQuantity = FALSE;
  CATListValCATUnicodeString LocalNames, IndexTexts;
  HRESULT hr = ReadMultiQuantityInstances(spIPdmNode, &bIsMultiQuantity, &LocalNames, &IndexTexts);
  KDN_CHECK_HR(hr, "ReadMultiQuantityInstances");
  if (bIsMultiQuantity) {
    CATBoolean bFound = FALSE;
    for (int i = 1; i <= LocalNames.Size(); i++) {
      KDN_CHECK_ASSERT(!LocalNames[i].IsNull());
      if (LocalNames[i] == usInstanceName) bFound = TRUE;
    }
    *pbIsUsed = bFound;
    KDN_RETURN_OK;
  }
  CATUnicodeString usName;
  hr = DefaultGetCatiaInstanceName(spIPdmNode, &usName, TRUE, KDNPdmSessionUtil::GetInstanceNameKdnInfoAttr());
  KDN_CHECK_HR(hr, "GetCatiaInstanceName");
  *pbIsUsed = (usName == usInstanceName) ? TRUE : FALSE;
  KDN_RETURN_OK;
}

HRESULT DefaultGetDownloadedAttribute(const KDNIPdmObjNode_var& spIPdmObjNode, CATBoolean* pbDownloaded) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::GetDownloadedAttribute");
  KDN_CHECK_VAR(spIPdmObjNode);
  KDN_CHECK_ASSERT(pbDownloaded != NULL);
  CATBoolean bValue = FALSE, bExists = FALSE;
  const HRESULT hr = spIPdmObjNode->GetKdnInfoAttr("KdnDownloaded", &bValue, FALSE, &bExists);
  if (FAILED(hr)) {
    // Unreadable counts as not downloaded.
    KDNErrorUtil::ForgetError(hr);
    bValue = FALSE;
  }
  *pbDownloaded = (bExists && bValue) ? TRUE : FALSE;
  KDN_RETURN_OK;
}

const KDNPdmGraphUtil::InfoServices s_DefaultInfoServices = {
    DefaultGetCatiaPartNumber, DefaultGetCatiaInstanceName, DefaultGetCatiaInstanceNameList,
    DefaultCatiaInstanceNameIsUsedInRelation, DefaultGetDownloadedAttribute};

const KDNPdmGraphUtil::InfoServices* s_pInfoServices = &s_DefaultInfoServices;

}  // namespace

void KDNPdmGraphUtil::SetInfoServices(const InfoServices* pServices) {
  s_pInfoServices = pServices ? pServices : &s_DefaultInfoServices;
}

const KDNPdmGraphUtil::InfoServices& KDNPdmGraphUtil::GetInfoServices() { return *s_pInfoServices; }
