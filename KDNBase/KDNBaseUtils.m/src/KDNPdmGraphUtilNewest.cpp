// Queries on the graph of PDM nodes: the CAD owner of a node and the newest
// version of each file object.

#include <algorithm>
#include <unordered_map>
#include <string>
#include <string_view>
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

int KDNPdmGraphUtil::CompareKdnVersions(const CATUnicodeString& usVersion1, const CATUnicodeString& usVersion2) {
  const std::u16string& Units1 = usVersion1.GetUnits();
  const std::u16string& Units2 = usVersion2.GetUnits();
  auto AllDigits = [](const std::u16string& Units) {
    if (Units.empty()) return false;
    for (char16_t c : Units)
      if (c < u'0' || c > u'9') return false;
    return true;
  };
  if (!AllDigits(Units1) || !AllDigits(Units2)) return usVersion1.SortCompare(usVersion2);
  // Numbers of any length: without leading zeros the longer is the greater,
  // equal lengths compare digit by digit.
  const size_t iStart1 = std::min(Units1.find_first_not_of(u'0'), Units1.size());
  const size_t iStart2 = std::min(Units2.find_first_not_of(u'0'), Units2.size());
  const size_t iLength1 = Units1.size() - iStart1, iLength2 = Units2.size() - iStart2;
  if (iLength1 != iLength2) return iLength1 < iLength2 ? -1 : 1;
  const int iOrder = Units1.compare(iStart1, iLength1, Units2, iStart2, iLength2);
  return iOrder < 0 ? -1 : (iOrder > 0 ? 1 : 0);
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
  // highest version (CompareKdnVersions). Nothing changes before the second
  // pass.
  const int iSize = pPdmObjs->Size();
  std::vector<CATUnicodeString> FileObjInfos(static_cast<size_t>(iSize)), Versions(static_cast<size_t>(iSize));
  // By the file object's text as the vector above holds it (it stays there
  // while the map lives).
  std::unordered_map<std::u16string_view, CATUnicodeString> Highest;
  Highest.reserve(static_cast<size_t>(iSize));
  for (int i = 1; i <= iSize; i++) {
    KDNIPdmNode_var spIPdmNode((*pPdmObjs)[i]);
    KDN_CHECK_VAR(spIPdmNode);
    KDNIPdmObjNode_var spIPdmObjNode((*pPdmObjs)[i]);
    KDN_CHECK_VAR(spIPdmObjNode);
    if (KDNDebugUtil::IsTraceOn()) {
      // A node that is no CATIA file takes part all the same; the trace
      // tells it.
      CATBoolean bIsCatiaFileNode = FALSE;
      hr = KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNode, &bIsCatiaFileNode);
      if (FAILED(hr)) {
        KDN_CHECK_HR_TRACE(hr, "KDNPdmGraphUtil::IsCatiaFileNode");
        KDNErrorUtil::ForgetError(hr);
      } else if (!bIsCatiaFileNode) {
        KDN_TRACE("node ", i, " is no CATIA file node");
      }
    }
    CATUnicodeString usFileObjInfo, usVersion;
    hr = KDNInfoUtil::GetPdmFileObjInfo(spIPdmNode, &usFileObjInfo, NULL);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetPdmFileObjInfo");
    hr = KDNInfoUtil::GetKdnVersion(spIPdmNode, &usVersion);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetKdnVersion");
    FileObjInfos[static_cast<size_t>(i - 1)] = usFileObjInfo;
    Versions[static_cast<size_t>(i - 1)] = usVersion;
    auto Found =
        Highest.emplace(std::u16string_view(FileObjInfos[static_cast<size_t>(i - 1)].GetUnits()), usInitialVersion)
            .first;
    if (CompareKdnVersions(usVersion, Found->second) > 0) Found->second = usVersion;
  }

  // Second pass: every node whose version is older than its file's highest
  // goes, with its relation node.
  CATListValCATBaseUnknown_var KeptObjs(iSize), KeptRels(iSize);
  for (int i = 1; i <= iSize; i++) {
    const size_t n = static_cast<size_t>(i - 1);
    if (CompareKdnVersions(Versions[n], Highest[std::u16string_view(FileObjInfos[n].GetUnits())]) < 0) continue;
    KeptObjs.Append((*pPdmObjs)[i]);
    if (pPdmRels) KeptRels.Append((*pPdmRels)[i]);
  }
  *pPdmObjs = KeptObjs;
  if (pPdmRels) *pPdmRels = KeptRels;
  KDN_RETURN_OK;
}
