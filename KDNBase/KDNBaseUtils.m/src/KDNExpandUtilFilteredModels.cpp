// Filtered models of parts: the CATIA file objects of many parts, asked for
// in parallel requests and read into the PDM graph, and the main file and the
// drawings of one part.

#include <vector>

#include "CATIDOMDocument.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "KDNCatiaFileClass.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNICommunicationServices.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNNodeRelationInfo.h"
#include "KDNPdmGraphUtil.h"
#include "KDNSchemaUtil.h"

namespace {

// The number of requests for the parts: the schema's parallelRequests P,
// fewer when a request would hold less than minNbNodesPerRequest M parts
// (N/M requests, at least one), never more than the N parts. Settings that
// cannot be read give one request; a P below 1 gives 0, which the
// communication component refuses. Computed in integers: the rule
// "N / P >= M" is "N >= M * P" for P >= 1.
int FmRequestCount(int iPartCount) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::FmRequestCount");
  int iParallelRequests = 1, iMinNbNodesPerRequest = 0;
  const HRESULT hr = KDNSchemaUtil::GetFilesForPartsInfo(&iParallelRequests, &iMinNbNodesPerRequest);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "KDNSchemaUtil::GetFilesForPartsInfo");
    KDNErrorUtil::ForgetError(hr);
    return 1;
  }
  if (iParallelRequests < 1) {
    KDN_TRACE("parallelRequests ", iParallelRequests, " is not a number of requests");
    return 0;
  }
  const long long N = iPartCount, P = iParallelRequests, M = iMinNbNodesPerRequest;
  long long Count = 1;
  if (N >= M * P)
    Count = P;
  else if (N < M)
    Count = 1;
  else
    Count = N / M;
  if (Count > N) Count = N;
  if (Count < 1) Count = 1;
  KDN_TRACE(iPartCount, " part(s), parallelRequests ", iParallelRequests, ", minNbNodesPerRequest ",
            iMinNbNodesPerRequest, ": ", static_cast<int>(Count), " request(s)");
  return static_cast<int>(Count);
}

// Whether the object node is a CATIA file node; a node the test cannot judge
// counts as none (traced).
HRESULT FmIsCatiaFileNode(const CATBaseUnknown_var& spNode, CATBoolean* pbIsCatiaFileNode) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::FmIsCatiaFileNode");
  *pbIsCatiaFileNode = FALSE;
  const KDNIPdmObjNode_var spIPdmObjNode(spNode);
  KDN_CHECK_VAR(spIPdmObjNode);
  const HRESULT hr = KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNode, pbIsCatiaFileNode);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "KDNPdmGraphUtil::IsCatiaFileNode");
    KDNErrorUtil::ForgetError(hr);
    *pbIsCatiaFileNode = FALSE;
  }
  KDN_RETURN_OK;
}

// Grows, in a rep-node container of its own, a tree below every object read
// that is no CATIA file, along the relation of the answer's first relation,
// left to right. The container is released afterwards.
HRESULT FmBuildRepTrees(const CATListValCATBaseUnknown_var& ReadPdmObjNodes,
                        const CATListValCATBaseUnknown_var& ReadPdmRelNodes, const std::vector<char>& IsFile) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::FmBuildRepTrees");
  const KDNIPdmRelNode_var spIPdmRelNodeOnFirst(ReadPdmRelNodes[1]);
  KDN_CHECK_VAR(spIPdmRelNodeOnFirst);
  CATUnicodeString usRelationClassName;
  HRESULT hr = spIPdmRelNodeOnFirst->GetRelationAttr(&usRelationClassName, NULL);
  KDN_CHECK_HR(hr, "spIPdmRelNodeOnFirst->GetRelationAttr");
  CATListValKDNNodeRelationInfo NodeRelationInfos;
  NodeRelationInfos.Append(KDNNodeRelationInfo(usRelationClassName, usLEFT_TO_RIGHT));
  KDNIRepNodeCont_var spIRepNodeCont;
  hr = KDNDocUtil::CreateRepNodeContainer(&spIRepNodeCont);
  KDN_CHECK_HR(hr, "KDNDocUtil::CreateRepNodeContainer");
  KDN_CHECK_VAR(spIRepNodeCont);
  for (int i = 1; i <= ReadPdmObjNodes.Size() && SUCCEEDED(hr); i++) {
    if (IsFile[static_cast<size_t>(i - 1)]) continue;
    const KDNIPdmNode_var spIPdmNode(ReadPdmObjNodes[i]);
    if (!spIPdmNode) {
      hr = KDNErrorUtil::NoInterfaceReturn("spIPdmNode", __FILE__, __LINE__);
      break;
    }
    CATListValCATBaseUnknown_var NewRelRepNodes, NewObjRepNodes;
    hr = spIRepNodeCont->UpdateRepTrees(spIPdmNode, &NodeRelationInfos, FALSE, &NewRelRepNodes, &NewObjRepNodes, TRUE);
  }
  // The container is private: its trees go with it on every path, or its
  // rep nodes and the PDM nodes they show would keep each other alive.
  const HRESULT hrCleanup = spIRepNodeCont->Cleanup();
  KDN_CHECK_HR(hr, "spIRepNodeCont->UpdateRepTrees");
  KDN_CHECK_HR(hrCleanup, "spIRepNodeCont->Cleanup");
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNPdmGraphUtil::GetFilteredModelsForPartsFromPdm(const CATListValCATBaseUnknown_var& PartPdmNodes,
                                                          CATListValCATBaseUnknown_var* pCatiaFilePdmNodes,
                                                          unsigned char bBuildRepTrees, unsigned char bIgnoreRepType,
                                                          const CATUnicodeString* pusRepTypeFilter,
                                                          CATListValCATBaseUnknown_var* pPdmRelNodes,
                                                          KDNIPdmNodeCont_var* pspIPdmNodeCont) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::GetFilteredModelsForPartsFromPdm");
  KDNIPdmNodeCont_var spIPdmNodeCont;
  if (pspIPdmNodeCont) spIPdmNodeCont = *pspIPdmNodeCont;
  if (pCatiaFilePdmNodes) pCatiaFilePdmNodes->RemoveAll();
  if (pPdmRelNodes) pPdmRelNodes->RemoveAll();

  const int iRequestCount = FmRequestCount(PartPdmNodes.Size());
  KDNICommunicationServices_var spICommunicationServices;
  HRESULT hr = KDNCommUtil::GetCommComponent(&spICommunicationServices);
  KDN_CHECK_HR(hr, "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(spICommunicationServices);
  CATBoolean bIgnore = bIgnoreRepType ? TRUE : FALSE;
  CATUnicodeString usRepTypeFilter;
  if (pusRepTypeFilter) usRepTypeFilter = *pusRepTypeFilter;
  CATListValCATBaseUnknown_var ResponseDocuments;
  hr = spICommunicationServices->GetFilteredModelsForPartSet(PartPdmNodes, iRequestCount, bIgnore,
                                                             &ResponseDocuments,
                                                             pusRepTypeFilter ? &usRepTypeFilter : NULL);
  KDN_CHECK_HR(hr, "spICommunicationServices->GetFilteredModelsForPartSet");

  if (!spIPdmNodeCont) {
    hr = KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont);
    KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  }

  CATListValCATBaseUnknown_var AllFilePdmNodes, AllPdmRelNodes;
  for (int iResponse = 1; iResponse <= ResponseDocuments.Size(); iResponse++) {
    const CATIDOMDocument_var spIDOMDocument(ResponseDocuments[iResponse]);
    KDN_CHECK_VAR(spIDOMDocument);
    CATListValCATBaseUnknown_var ReadPdmObjNodes, ReadPdmRelNodes;
    hr = UpdatePdmGraph(spIDOMDocument, &ReadPdmObjNodes, &ReadPdmRelNodes, &spIPdmNodeCont);
    KDN_CHECK_HR(hr, "KDNPdmGraphUtil::UpdatePdmGraph");

    std::vector<char> IsFile(static_cast<size_t>(ReadPdmObjNodes.Size()), 0);
    for (int i = 1; i <= ReadPdmObjNodes.Size(); i++) {
      CATBoolean bIsCatiaFileNode = FALSE;
      hr = FmIsCatiaFileNode(ReadPdmObjNodes[i], &bIsCatiaFileNode);
      KDN_CHECK_HR(hr, "FmIsCatiaFileNode");
      IsFile[static_cast<size_t>(i - 1)] = bIsCatiaFileNode ? 1 : 0;
    }
    if (bBuildRepTrees && ReadPdmRelNodes.Size() > 0) {
      hr = FmBuildRepTrees(ReadPdmObjNodes, ReadPdmRelNodes, IsFile);
      KDN_CHECK_HR(hr, "FmBuildRepTrees");
    }

    for (int i = 1; i <= ReadPdmObjNodes.Size(); i++) {
      if (!IsFile[static_cast<size_t>(i - 1)]) continue;
      if (pCatiaFilePdmNodes) pCatiaFilePdmNodes->Append(ReadPdmObjNodes[i]);
      AllFilePdmNodes.Append(ReadPdmObjNodes[i]);
    }
    if (pPdmRelNodes) pPdmRelNodes->Append(ReadPdmRelNodes);
    AllPdmRelNodes.Append(ReadPdmRelNodes);
    KDN_TRACE("answer ", iResponse, ": ", ReadPdmObjNodes.Size(), " object(s), ", ReadPdmRelNodes.Size(),
              " relation(s)");
  }

  // The files and relations of every answer carry one action index.
  hr = SetCurrentActionIndex(&AllFilePdmNodes);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::SetCurrentActionIndex");
  hr = SetCurrentActionIndex(&AllPdmRelNodes);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::SetCurrentActionIndex");
  KDN_RETURN_OK;
}

HRESULT KDNPdmGraphUtil::GetFilteredModelsForPartFromPdm(const KDNIPdmObjNode_var& spIPdmObjNodeOnPart,
                                                         CATListValCATBaseUnknown_var* pCatiaFilePdmNodes,
                                                         const unsigned char& bBuildRepTrees) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::GetFilteredModelsForPartFromPdm");
  KDN_CHECK_VAR(spIPdmObjNodeOnPart);
  CATListValCATBaseUnknown_var PartPdmNodes;
  PartPdmNodes.Append(spIPdmObjNodeOnPart);
  const HRESULT hr =
      GetFilteredModelsForPartsFromPdm(PartPdmNodes, pCatiaFilePdmNodes, bBuildRepTrees, TRUE, NULL, NULL, NULL);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::GetFilteredModelsForPartsFromPdm");
  KDN_RETURN_OK;
}

HRESULT KDNPdmGraphUtil::GetPdmFileObjsRelatedToPart(const KDNIPdmObjNode_var& spIPdmObjNodeOnPart,
                                                     KDNIPdmObjNode_var* pspIPdmObjNodeOnMainFile,
                                                     CATListValCATBaseUnknown_var* pDrawingPdmNodes) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::GetPdmFileObjsRelatedToPart");
  KDN_CHECK_VAR(spIPdmObjNodeOnPart);
  KDN_CHECK_ASSERT(pspIPdmObjNodeOnMainFile != NULL);
  KDN_CHECK_ASSERT(pDrawingPdmNodes != NULL);
  pDrawingPdmNodes->RemoveAll();
  CATListValCATBaseUnknown_var CatiaFilePdmNodes;
  HRESULT hr = GetFilteredModelsForPartFromPdm(spIPdmObjNodeOnPart, &CatiaFilePdmNodes, FALSE);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::GetFilteredModelsForPartFromPdm");
  CATUnicodeString usMainFileCatiaFileClass;
  hr = KDNSchemaUtil::GetFilteredModelsForPartClassInfo(spIPdmObjNodeOnPart, &usMainFileCatiaFileClass, NULL);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetFilteredModelsForPartClassInfo");
  KDN_TRACE("main file class '", usMainFileCatiaFileClass, "'");
  KDN_CHECK_ASSERT(usMainFileCatiaFileClass == "CATProduct" || usMainFileCatiaFileClass == "CATPart");
  hr = FilterCatiaFileNodes(CatiaFilePdmNodes, pspIPdmObjNodeOnMainFile, pDrawingPdmNodes);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::FilterCatiaFileNodes");
  KDN_RETURN_OK;
}

HRESULT KDNPdmGraphUtil::FilterCatiaFileNodes(const CATListValCATBaseUnknown_var& CatiaFilePdmNodes,
                                              KDNIPdmObjNode_var* pspIPdmObjNodeOnMainFile,
                                              CATListValCATBaseUnknown_var* pDrawingPdmNodes) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::FilterCatiaFileNodes");
  KDN_CHECK_ASSERT(pspIPdmObjNodeOnMainFile != NULL);
  if (pDrawingPdmNodes) pDrawingPdmNodes->RemoveAll();
  for (int i = 1; i <= CatiaFilePdmNodes.Size(); i++) {
    const KDNIPdmObjNode_var spIPdmObjNode(CatiaFilePdmNodes[i]);
    KDN_CHECK_VAR(spIPdmObjNode);
    CATBoolean bIsCatiaFileNode = FALSE;
    KDNCatiaFileClass CatiaFileClass = KDN_CATIAFILECLASS_INVALID;
    HRESULT hr = IsCatiaFileNode(spIPdmObjNode, &bIsCatiaFileNode, NULL, &CatiaFileClass);
    KDN_CHECK_HR(hr, "KDNPdmGraphUtil::IsCatiaFileNode");
    if (!bIsCatiaFileNode) continue;
    switch (CatiaFileClass) {
      case KDN_CATIAFILECLASS_CATPRODUCT:
      case KDN_CATIAFILECLASS_CATPART:
        *pspIPdmObjNodeOnMainFile = spIPdmObjNode;
        break;
      case KDN_CATIAFILECLASS_CATDRAWING:
        if (pDrawingPdmNodes) pDrawingPdmNodes->Append(CatiaFilePdmNodes[i]);
        break;
      default: {
        const KDNIPdmNode_var spIPdmNode(spIPdmObjNode);
        KDN_CHECK_VAR(spIPdmNode);
        CATUnicodeString usClassName;
        hr = spIPdmNode->GetClassName(&usClassName);
        KDN_CHECK_HR(hr, "spIPdmNode->GetClassName");
        KDN_TRACE("the CATIA file type of '", usClassName, "' is not supported yet");
        break;
      }
    }
  }
  KDN_RETURN_OK;
}
