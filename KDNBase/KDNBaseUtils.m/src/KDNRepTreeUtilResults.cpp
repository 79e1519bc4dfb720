// Rep nodes for lists of nodes: a root rep node per PDM object node in a
// container of their own, and the children of a source rep node reproduced
// below a rep node of another tree. The container's tree update makes the
// nodes; these functions stamp what it may take and choose its switches.

#include "CATListValCATBaseUnknown_var.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableCatBaseUnknownListValue.h"
#include "KDNHashTableOwner.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNPdmGraphUtil.h"
#include "KDNRepTreeUtil.h"

namespace {

// The PDM key a rep node shows (empty when it cannot be read).
CATUnicodeString RepTreeResultsPdmKey(const CATBaseUnknown_var& spNode) {
  CATUnicodeString usKey;
  const KDNIRepNode_var spIRepNode(spNode);
  if (!!spIRepNode) {
    const HRESULT hr = spIRepNode->GetPdmNodeKey(&usKey, FALSE);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      usKey = "";
    }
  }
  return usKey;
}

}  // namespace

HRESULT KDNRepTreeUtil::CreateRepNodes(const CATListValCATBaseUnknown_var& PdmNodes,
                                       CATListValCATBaseUnknown_var* pNewRepNodes) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::CreateRepNodes");
  KDN_CHECK_ASSERT(pNewRepNodes != NULL);
  pNewRepNodes->RemoveAll();
  if (PdmNodes.Size() == 0) KDN_RETURN_OK;

  KDNIRepNodeCont_var spIRepNodeCont;
  HRESULT hr = KDNDocUtil::CreateRepNodeContainer(&spIRepNodeCont);
  KDN_CHECK_HR(hr, "KDNDocUtil::CreateRepNodeContainer");
  KDN_CHECK_VAR(spIRepNodeCont);

  // A PDM node given twice already has its root in the container: it gets
  // the rep node made for it before, so the output stays parallel.
  CATHashTabKDNHashTableCatBaseUnknownListValue MadeHt(KDNHashTableCatBaseUnknownListValue::Hash,
                                                       KDNHashTableCatBaseUnknownListValue::Compare,
                                                       KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE));
  KDNHashTableOwner Owner(&MadeHt);
  for (int i = 1; i <= PdmNodes.Size(); i++) {
    const KDNIPdmObjNode_var spIPdmObjNode(PdmNodes[i]);
    KDN_CHECK_VAR(spIPdmObjNode);
    KDNIPdmNode_var spIPdmNode(spIPdmObjNode);
    KDN_CHECK_VAR(spIPdmNode);
    const CATUnicodeString usPdmKey = spIPdmNode->GetPdmKey();
    KDNHashTableValue* pMade = nullptr;
    hr = KDNHashTableUtil::Find(usPdmKey, &MadeHt, &pMade, FALSE);
    if (SUCCEEDED(hr) && pMade) {
      pNewRepNodes->Append(static_cast<KDNHashTableCatBaseUnknownListValue*>(pMade)->GetValues()[1]);
      continue;
    }
    KDNErrorUtil::ForgetError(hr);

    hr = KDNPdmGraphUtil::SetCurrentActionIndex(&spIPdmNode);
    KDN_CHECK_HR(hr, "KDNPdmGraphUtil::SetCurrentActionIndex");
    CATListValCATBaseUnknown_var NewlyCreatedObjRepNodes;
    hr = spIRepNodeCont->UpdateRepTrees(spIPdmNode, NULL, TRUE, NULL, &NewlyCreatedObjRepNodes, TRUE);
    KDN_CHECK_HR(hr, "spIRepNodeCont->UpdateRepTrees");
    KDN_CHECK_ASSERT(NewlyCreatedObjRepNodes.Size() == 1);
    pNewRepNodes->Append(NewlyCreatedObjRepNodes[1]);
    KDNHashTableCatBaseUnknownListValue* pValue = new KDNHashTableCatBaseUnknownListValue(usPdmKey);
    pValue->PushValue(NewlyCreatedObjRepNodes[1]);
    hr = KDNHashTableUtil::Insert(pValue, &MadeHt, TRUE, FALSE);
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
  }
  KDN_RETURN_OK;
}

HRESULT KDNRepTreeUtil::AddNodeListAsChildNodes(const CATListValKDNNodeRelationInfo& NodeRelationInfos,
                                                unsigned char bFirstLevelOnly,
                                                KDNIRepNode_var spIRepNodeOnSourceParent,
                                                const CATListValCATBaseUnknown_var& SourceChildRepNodes,
                                                unsigned int iNodeColor,
                                                KDNIRepNodeCont_var* pspIRepNodeContOnTargetWindow,
                                                KDNIRepNode_var* pspIRepNodeOnTargetParent,
                                                CATListValCATBaseUnknown_var* pNewNodes) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::AddNodeListAsChildNodes");
  KDN_CHECK_VAR(spIRepNodeOnSourceParent);
  KDN_CHECK_ASSERT(pspIRepNodeContOnTargetWindow != NULL);
  KDN_CHECK_VAR(*pspIRepNodeContOnTargetWindow);
  KDN_CHECK_ASSERT(pspIRepNodeOnTargetParent != NULL);
  KDN_CHECK_VAR(*pspIRepNodeOnTargetParent);
  if (pNewNodes) pNewNodes->RemoveAll();

  const KDNRepChildren eRepChildren = bFirstLevelOnly ? KDN_REP_CHILDREN_NONE : KDN_REP_CHILDREN_ALL;
  HRESULT hr = SetCurrentActionIndexToPdmNode(pspIRepNodeOnTargetParent, eRepChildren);
  KDN_CHECK_HR(hr, "SetCurrentActionIndexToPdmNode");
  for (int i = 1; i <= SourceChildRepNodes.Size(); i++) {
    KDNIRepNode_var spIRepNodeOnChild(SourceChildRepNodes[i]);
    KDN_CHECK_VAR(spIRepNodeOnChild);
    hr = SetCurrentActionIndexToPdmNode(&spIRepNodeOnChild, eRepChildren);
    KDN_CHECK_HR(hr, "SetCurrentActionIndexToPdmNode");
  }

  CATListValCATBaseUnknown_var NewRelRepNodes;
  hr = (*pspIRepNodeContOnTargetWindow)
           ->UpdateRepTree(*pspIRepNodeOnTargetParent, &NodeRelationInfos, bFirstLevelOnly, &NewRelRepNodes, NULL,
                           TRUE, TRUE, FALSE, static_cast<int>(iNodeColor), &spIRepNodeOnSourceParent);
  KDN_CHECK_HR(hr, "(*pspIRepNodeContOnTargetWindow)->UpdateRepTree");
  if (!pNewNodes) KDN_RETURN_OK;

  const int SizeSource = SourceChildRepNodes.Size();
  const int SizeNew = NewRelRepNodes.Size();
  KDN_TRACE_LINE("KDNRepTreeUtil::AddNodeListAsChildNodes -> SizeSource:", SizeSource, ", SizeNew:", SizeNew);
  KDN_CHECK_ASSERT(SizeSource == SizeNew);

  // Created relation rep nodes by relation identifier. Several with one
  // identifier (instances of one part without instance names) are told
  // apart by the PDM relation they show, which is the source's own.
  CATHashTabKDNHashTableCatBaseUnknownListValue NewByIdHt(KDNHashTableCatBaseUnknownListValue::Hash,
                                                          KDNHashTableCatBaseUnknownListValue::Compare,
                                                          KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE));
  KDNHashTableOwner Owner(&NewByIdHt);
  for (int i = 1; i <= SizeNew; i++) {
    KDNIRepNode_var spIRepNodeOnNew(NewRelRepNodes[i]);
    KDN_CHECK_VAR(spIRepNodeOnNew);
    CATBoolean bRepresentsPdmRelNode = FALSE;
    hr = spIRepNodeOnNew->RepresentsPdmRelNode(&bRepresentsPdmRelNode, NULL);
    KDN_CHECK_HR(hr, "spIRepNodeOnNew->RepresentsPdmRelNode");
    KDN_CHECK_ASSERT(bRepresentsPdmRelNode);
    CATUnicodeString usInstanceName;
    hr = GetRelationIdVal(spIRepNodeOnNew, &usInstanceName);
    KDN_CHECK_HR(hr, "GetRelationIdVal");
    KDN_CHECK_ASSERT(usInstanceName != "");
    hr = KDNHtUtil::AddValue(usInstanceName, spIRepNodeOnNew, &NewByIdHt);
    KDN_CHECK_HR(hr, "KDNHtUtil::AddValue");
  }
  for (int i = 1; i <= SizeSource; i++) {
    KDNIRepNode_var spIRepNodeOnSource(SourceChildRepNodes[i]);
    KDN_CHECK_VAR(spIRepNodeOnSource);
    CATBoolean bRepresentsPdmRelNode = FALSE;
    hr = spIRepNodeOnSource->RepresentsPdmRelNode(&bRepresentsPdmRelNode, NULL);
    KDN_CHECK_HR(hr, "spIRepNodeOnSource->RepresentsPdmRelNode");
    KDN_CHECK_ASSERT(bRepresentsPdmRelNode);
    CATUnicodeString usInstanceName;
    hr = GetRelationIdVal(spIRepNodeOnSource, &usInstanceName);
    KDN_CHECK_HR(hr, "GetRelationIdVal");
    KDN_CHECK_ASSERT(usInstanceName != "");
    KDNHashTableValue* pFound = nullptr;
    hr = KDNHashTableUtil::Find(usInstanceName, &NewByIdHt, &pFound, FALSE);
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Find");
    KDN_CHECK_ASSERT(pFound != NULL);
    const CATListValCATBaseUnknown_var& Candidates =
        static_cast<KDNHashTableCatBaseUnknownListValue*>(pFound)->GetValues();
    KDN_CHECK_ASSERT(Candidates.Size() > 0);
    CATBaseUnknown_var spMatch = Candidates[Candidates.Size()];
    if (Candidates.Size() > 1) {
      const CATUnicodeString usSourcePdmKey = RepTreeResultsPdmKey(spIRepNodeOnSource);
      for (int j = 1; j <= Candidates.Size(); j++) {
        if (RepTreeResultsPdmKey(Candidates[j]) == usSourcePdmKey) {
          spMatch = Candidates[j];
          break;
        }
      }
    }
    pNewNodes->Append(spMatch);
  }
  KDN_RETURN_OK;
}
