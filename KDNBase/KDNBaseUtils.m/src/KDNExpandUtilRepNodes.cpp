// Relation expansion on tree nodes of PDM windows: the PDM nodes the tree
// nodes show are expanded in one request, then the tree below every tree node
// grows with the answer.

#include "CATError.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNExpDlgRelExpandInfo.h"
#include "KDNExpandServices.h"
#include "KDNExpandUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHashtableSize.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaRelation.h"
#include "KDNSchemaUtil.h"

namespace {

// The PDM nodes already taken as expand sources, by PDM key; the entries are
// deleted with the table.
struct ExpandSourceTable {
  CATHashTabKDNHashTableCatBaseUnknownValue Table;
  ExpandSourceTable()
      : Table(KDNHashTableCatBaseUnknownValue::Hash, KDNHashTableCatBaseUnknownValue::Compare,
              KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE)) {}
  ~ExpandSourceTable() { KDNHashTableUtil::RemoveAll(&Table, 1); }
  ExpandSourceTable(const ExpandSourceTable&) = delete;
  ExpandSourceTable& operator=(const ExpandSourceTable&) = delete;
};

// After a failed tree update: its error is traced and dropped, and every PDM
// window is refreshed from the graph instead.
HRESULT ExpandRefreshAllWindows(HRESULT hrTreeUpdate) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::ExpandRefreshAllWindows");
  KDN_CHECK_HR_TRACE(hrTreeUpdate, "KDNRepTreeUtil::UpdateKdnNodeAfterExpand");
  KDNErrorUtil::ForgetError(hrTreeUpdate);
  KDNIPdmNodeCont_var spIPdmNodeCont;
  HRESULT hr = KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  hr = spIPdmNodeCont->UpdateAllRepNodeContainers(TRUE, FALSE);
  KDN_CHECK_HR(hr, "spIPdmNodeCont->UpdateAllRepNodeContainers");
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNExpandUtil::ExpandRelationOnNode(const KDNIRepNode_var& spIRepNode, const KDNExpDlgRelExpandInfo& ExpandInfo,
                                            unsigned char bMultiExpand, CATUnicodeString* pusReturnString,
                                            CATListValCATBaseUnknown_var* pCreatedRelRepNodes,
                                            CATListValCATBaseUnknown_var* pCreatedObjRepNodes) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::ExpandRelationOnNode");
  KDN_CHECK_VAR(spIRepNode);
  CATListValCATBaseUnknown_var ExpandSourceRepNodes;
  ExpandSourceRepNodes.Append(spIRepNode);
  const HRESULT hr = ExpandRelationOnNodes(ExpandSourceRepNodes, ExpandInfo, bMultiExpand, TRUE, pusReturnString,
                                           pCreatedRelRepNodes, pCreatedObjRepNodes);
  KDN_CHECK_HR(hr, "KDNExpandUtil::ExpandRelationOnNodes");
  KDN_RETURN_OK;
}

HRESULT KDNExpandUtil::ExpandRelationOnNode(const KDNIRepNode_var& spIRepNode, const CATUnicodeString& usRelationName,
                                            const CATUnicodeString& usRelationshipName,
                                            const CATUnicodeString& usDirection, unsigned char bMultiExpand,
                                            const CATUnicodeString& usExpectedObjectClass,
                                            CATUnicodeString usRelationInfo, const CATUnicodeString& usAdditionalInfo,
                                            CATUnicodeString* pusReturnString,
                                            CATListValCATBaseUnknown_var* pCreatedRelRepNodes,
                                            CATListValCATBaseUnknown_var* pCreatedObjRepNodes) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::ExpandRelationOnNode");
  KDN_CHECK_VAR(spIRepNode);
  CATListValCATBaseUnknown_var ExpandSourceRepNodes;
  ExpandSourceRepNodes.Append(spIRepNode);
  const HRESULT hr = ExpandRelationOnNodes(ExpandSourceRepNodes, usRelationName, usRelationshipName, usDirection,
                                           bMultiExpand, usExpectedObjectClass, usRelationInfo, usAdditionalInfo, TRUE,
                                           pusReturnString, pCreatedRelRepNodes, pCreatedObjRepNodes);
  KDN_CHECK_HR(hr, "KDNExpandUtil::ExpandRelationOnNodes");
  KDN_RETURN_OK;
}

HRESULT KDNExpandUtil::ExpandRelationOnNodes(const CATListValCATBaseUnknown_var& ExpandSourceRepNodes,
                                             const KDNExpDlgRelExpandInfo& ExpandInfo, unsigned char bMultiExpand,
                                             unsigned char bOneObjectPerNode, CATUnicodeString* pusReturnString,
                                             CATListValCATBaseUnknown_var* pCreatedRelRepNodes,
                                             CATListValCATBaseUnknown_var* pCreatedObjRepNodes) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::ExpandRelationOnNodes");
  KDN_CHECK_ASSERT(ExpandSourceRepNodes.Size() > 0);
  CATUnicodeString usRelationName, usRelationshipName, usDirection, usExpectedObjectClass, usRelationInfo,
      usAdditionalInfo;
  HRESULT hr = GetRelationInfo(ExpandInfo, &usRelationName, &usRelationshipName, &usDirection, &usExpectedObjectClass,
                               &usRelationInfo, nullptr, &usAdditionalInfo);
  KDN_CHECK_HR(hr, "KDNExpandUtil::GetRelationInfo");
  // Before the request: the sort settings stay set when it fails.
  hr = SetSortCriteria(ExpandInfo, ExpandSourceRepNodes);
  KDN_CHECK_HR(hr, "KDNExpandUtil::SetSortCriteria");
  hr = ExpandRelationOnNodes(ExpandSourceRepNodes, usRelationName, usRelationshipName, usDirection, bMultiExpand,
                             usExpectedObjectClass, usRelationInfo, usAdditionalInfo, bOneObjectPerNode,
                             pusReturnString, pCreatedRelRepNodes, pCreatedObjRepNodes);
  KDN_CHECK_HR(hr, "KDNExpandUtil::ExpandRelationOnNodes");
  KDN_RETURN_OK;
}

HRESULT KDNExpandUtil::ExpandRelationOnNodes(const CATListValCATBaseUnknown_var& ExpandSourceRepNodes,
                                             const CATUnicodeString& usRelationName,
                                             const CATUnicodeString& usRelationshipName,
                                             const CATUnicodeString& usDirection, unsigned char bMultiExpand,
                                             const CATUnicodeString& usExpectedObjectClass,
                                             CATUnicodeString usRelationInfo, const CATUnicodeString& usAdditionalInfo,
                                             unsigned char bOneObjectPerNode, CATUnicodeString* pusReturnString,
                                             CATListValCATBaseUnknown_var* pCreatedRelRepNodes,
                                             CATListValCATBaseUnknown_var* pCreatedObjRepNodes) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::ExpandRelationOnNodes");
  KDN_CHECK_ASSERT(ExpandSourceRepNodes.Size() > 0);

  CATUnicodeString usDefaultStructureRelationClass, usCadDocStructMainClass;
  HRESULT hr = KDNPdmSessionUtil::GetDefaultStructureRelationClassName(&usDefaultStructureRelationClass);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetDefaultStructureRelationClassName");
  hr = KDNPdmSessionUtil::GetPdmSessionStringAttribute("CadDocStructMainClass", &usCadDocStructMainClass, 1);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetPdmSessionStringAttribute");
  unsigned char bSpecialExpandResolution = FALSE;
  hr = KDNSchemaUtil::RelationsHavingSpecialExpandResolutionExist(&bSpecialExpandResolution);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::RelationsHavingSpecialExpandResolutionExist");
  const unsigned char bCheckExpandMode =
      !KDNPdmSessionUtil::UseBomPartStructure() && usDirection == usLEFT_TO_RIGHT &&
      (usRelationName == usDefaultStructureRelationClass || usRelationName == usCadDocStructMainClass) &&
      usRelationInfo.GetLengthInChar() > 0 && bSpecialExpandResolution;
  KDN_TRACE("expand-mode check: ", static_cast<int>(bCheckExpandMode));

  // A PDM node shown by several tree nodes is sent once.
  CATListValCATBaseUnknown_var ExpandSourcePdmObjNodes;
  ExpandSourceTable Taken;
  for (int i = 1; i <= ExpandSourceRepNodes.Size(); i++) {
    const KDNIRepNode_var spIRepNode(ExpandSourceRepNodes[i]);
    KDN_CHECK_VAR(spIRepNode);
    KDNIPdmNode_var spIPdmNode;
    hr = spIRepNode->GetPdmNode(&spIPdmNode, TRUE, nullptr);
    KDN_CHECK_HR(hr, "spIRepNode->GetPdmNode");
    KDN_CHECK_VAR(spIPdmNode);
    const CATUnicodeString usPdmKey = spIPdmNode->GetPdmKey();
    KDNHashTableValue* pTaken = NULL;
    if (SUCCEEDED(KDNHashTableUtil::Find(usPdmKey, &Taken.Table, &pTaken, FALSE)) && pTaken) continue;
    KDNHashTableCatBaseUnknownValue* pValue = new KDNHashTableCatBaseUnknownValue(usPdmKey, spIPdmNode);
    hr = KDNHashTableUtil::Insert(pValue, &Taken.Table, 1, 0);
    if (FAILED(hr)) delete pValue;  // not taken by the table
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
    const KDNIPdmObjNode_var spIPdmObjNode(spIPdmNode);
    KDN_CHECK_VAR(spIPdmObjNode);
    ExpandSourcePdmObjNodes.Append(spIPdmObjNode);
  }

  CATListValCATBaseUnknown_var ExpandedPdmRelNodes, ExpandedPdmObjNodes;
  hr = ExpandRelationOnNodesInternal(ExpandSourcePdmObjNodes, usRelationName, usRelationshipName, usDirection,
                                     bMultiExpand, &ExpandedPdmRelNodes, &ExpandedPdmObjNodes, usExpectedObjectClass,
                                     usRelationInfo, usAdditionalInfo, pusReturnString, FALSE, bOneObjectPerNode,
                                     bCheckExpandMode);
  KDN_CHECK_HR(hr, "ExpandRelationOnNodesInternal");

  CATListValCATBaseUnknown_var LocalRelRepNodes, LocalObjRepNodes;
  CATListValCATBaseUnknown_var* pRelRepNodes = pCreatedRelRepNodes ? pCreatedRelRepNodes : &LocalRelRepNodes;
  CATListValCATBaseUnknown_var* pObjRepNodes = pCreatedObjRepNodes ? pCreatedObjRepNodes : &LocalObjRepNodes;
  for (int i = 1; i <= ExpandSourceRepNodes.Size(); i++) {
    KDNIRepNode_var spIRepNode(ExpandSourceRepNodes[i]);
    KDN_CHECK_VAR(spIRepNode);
    hr = KDNExpandServices::Get().UpdateKdnNodeAfterExpand(ExpandedPdmRelNodes, ExpandedPdmObjNodes, usRelationName,
                                                           usDirection, &spIRepNode, !bMultiExpand, pRelRepNodes,
                                                           pObjRepNodes, TRUE, TRUE);
    if (FAILED(hr)) {
      hr = ExpandRefreshAllWindows(hr);
      KDN_CHECK_HR(hr, "ExpandRefreshAllWindows");
    }
  }
  KDN_RETURN_OK;
}

HRESULT KDNExpandUtil::SetSortCriteria(const KDNExpDlgRelExpandInfo& ExpandInfo,
                                       const CATListValCATBaseUnknown_var& ExpandSourceRepNodes) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::SetSortCriteria");
  KDN_CHECK_ASSERT(ExpandSourceRepNodes.Size() > 0);
  const KDNSchemaRelation* pSchemaRelation = ExpandInfo.GetRelationPtr();
  KDN_CHECK_ASSERT(pSchemaRelation != NULL);
  // The first tree node's window only.
  const KDNIRepNode_var spIRepNode(ExpandSourceRepNodes[1]);
  KDN_CHECK_VAR(spIRepNode);
  KDNIRepNodeCont_var spIRepNodeCont;
  HRESULT hr = spIRepNode->GetRepNodeContainer(&spIRepNodeCont);
  KDN_CHECK_HR(hr, "spIRepNode->GetRepNodeContainer");
  if (!!spIRepNodeCont) {
    hr = spIRepNodeCont->SetSortCriteria(FALSE, pSchemaRelation->GetSortAtExpand(), pSchemaRelation->GetRefSortAttr(),
                                         pSchemaRelation->GetInstSortAttr());
    KDN_CHECK_HR(hr, "spIRepNodeCont->SetSortCriteria");
  }
  KDN_RETURN_OK;
}
