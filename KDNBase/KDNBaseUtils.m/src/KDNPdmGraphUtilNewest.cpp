// Queries on the graph of PDM nodes: the CAD owner of a node and the newest
// version of each file object.

#include <map>
#include <vector>

#include "CATListValCATBaseUnknown_var.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNInfoUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNTraceUtil.h"

HRESULT KDNPdmGraphUtil::CadOwnerFits(const KDNIPdmNode_var& spIPdmNode, CATBoolean* pbCadOwnerFits,
                                      CATUnicodeString* pusCadOwner, CATUnicodeString* pusNodeText) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::CadOwnerFits");
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(pbCadOwnerFits != NULL);
  *pbCadOwnerFits = TRUE;
  CATUnicodeString usOwnerAttrName, usExpectedOwner;
  HRESULT hr = KDNPdmSessionUtil::GetCadOwnerInformation(&usOwnerAttrName, &usExpectedOwner);
  if (FAILED(hr)) {
    // The server sent no such settings: nothing to check.
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  KDNINodeAttributes_var spINodeAttributes(spIPdmNode);
  KDN_CHECK_VAR(spINodeAttributes);
  CATUnicodeString usOwner;
  hr = spINodeAttributes->GetStringAttributeValue(usOwnerAttrName, &usOwner, FALSE, TRUE);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  if (usOwner != usExpectedOwner) {
    *pbCadOwnerFits = FALSE;
    if (pusCadOwner) *pusCadOwner = usOwner;
    if (pusNodeText) *pusNodeText = KDNTraceUtil::GetNodeString(CATBaseUnknown_var(spIPdmNode));
  }
  KDN_RETURN_OK;
}

HRESULT KDNPdmGraphUtil::FilterForNewestKdnVersion(CATListValCATBaseUnknown_var* pPdmObjs,
                                                   CATListValCATBaseUnknown_var* pPdmRels) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::FilterForNewestKdnVersion");
  KDN_CHECK_ASSERT(pPdmObjs != NULL);
  CATUnicodeString usInitialVersion;
  HRESULT hr = KDNPdmSessionUtil::GetPdmSessionStringAttribute("InitialKdnVersionFile", &usInitialVersion, 0);
  if (FAILED(hr) || usInitialVersion.GetLengthInChar() == 0) {
    KDNErrorUtil::ForgetError(hr);
    usInitialVersion = "0";
  }
  if (pPdmRels) KDN_CHECK_ASSERT(pPdmRels->Size() == pPdmObjs->Size());

  // First pass: per node its file object and version, per file object the
  // highest version (text order). Nothing changes before the second pass.
  const int iSize = pPdmObjs->Size();
  std::vector<CATUnicodeString> FileObjInfos(static_cast<size_t>(iSize)), Versions(static_cast<size_t>(iSize));
  std::map<std::u16string, CATUnicodeString> Highest;
  for (int i = 1; i <= iSize; i++) {
    KDNIPdmNode_var spIPdmNode((*pPdmObjs)[i]);
    KDN_CHECK_VAR(spIPdmNode);
    KDNIPdmObjNode_var spIPdmObjNode((*pPdmObjs)[i]);
    KDN_CHECK_VAR(spIPdmObjNode);
    CATUnicodeString usFileObjInfo, usVersion;
    hr = spIPdmNode->GetKdnInfoAttr("KdnPdmFileObjInfo", &usFileObjInfo, FALSE, NULL, TRUE);
    KDN_CHECK_HR(hr, "spIPdmNode->GetKdnInfoAttr");
    hr = KDNInfoUtil::GetKdnVersion(spIPdmNode, &usVersion);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetKdnVersion");
    FileObjInfos[static_cast<size_t>(i - 1)] = usFileObjInfo;
    Versions[static_cast<size_t>(i - 1)] = usVersion;
    auto Found = Highest.emplace(usFileObjInfo.GetUnits(), usInitialVersion).first;
    if (usVersion.SortCompare(Found->second) > 0) Found->second = usVersion;
  }

  // Second pass: every node whose version sorts before its file's highest
  // goes, with its relation node.
  CATListValCATBaseUnknown_var KeptObjs(iSize), KeptRels(iSize);
  for (int i = 1; i <= iSize; i++) {
    const size_t n = static_cast<size_t>(i - 1);
    if (Versions[n].SortCompare(Highest[FileObjInfos[n].GetUnits()]) < 0) continue;
    KeptObjs.Append((*pPdmObjs)[i]);
    if (pPdmRels) KeptRels.Append((*pPdmRels)[i]);
  }
  *pPdmObjs = KeptObjs;
  if (pPdmRels) *pPdmRels = KeptRels;
  KDN_RETURN_OK;
}
