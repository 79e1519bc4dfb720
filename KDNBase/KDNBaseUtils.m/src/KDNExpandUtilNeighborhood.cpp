// Neighbourhood expansion: the neighbourhood of a selected object inside the
// structure of a context object, asked of the PDM server, read into the graph
// and shown below the context's tree node.

#include "CATIDOMDocument.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDialogObjContainer.h"
#include "KDNErrorUtil.h"
#include "KDNExpDlgRelExpandInfo.h"
#include "KDNExpandServices.h"
#include "KDNExpandUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNICommunicationServices.h"
#include "KDNINodeAttributes.h"
#include "KDNINodeRelations.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIRepNode.h"
#include "KDNNodesToRetrieve.h"
#include "KDNPdmRelClass.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"
#include "KDNXmlUtil.h"

namespace {

// The object node a tree node shows.
HRESULT NeighborhoodPdmObjNode(const KDNIRepNode_var& spIRepNode, KDNIPdmObjNode_var* pspIPdmObjNode) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::ExpandNeighborhoodOnNode");
  KDNIPdmNode_var spIPdmNode;
  const HRESULT hr = spIRepNode->GetPdmNode(&spIPdmNode, TRUE, nullptr);
  KDN_CHECK_HR(hr, "spIRepNode->GetPdmNode");
  *pspIPdmObjNode = spIPdmNode;
  KDN_RETURN_OK;
}

// The relations an answer read into nodes of its own links to the context,
// and the links among the nodes read, are undone when the check ends, on
// every exit: the context keeps only the relations it had before, and no node
// read stays alive through a link (also a relation dropped for want of its
// right end keeps its left end).
class NeighborhoodReadNodes {
 public:
  explicit NeighborhoodReadNodes(const KDNIPdmObjNode_var& spIPdmObjNodeOnContext)
      : m_spContext(spIPdmObjNodeOnContext), m_spContextRelations(spIPdmObjNodeOnContext) {
    if (!!m_spContextRelations)
      KDNErrorUtil::ForgetError(
          m_spContextRelations->GetAllRightRelations(&m_ContextRelationsBefore, TRUE, ALL_NODES));
  }
  NeighborhoodReadNodes(const NeighborhoodReadNodes&) = delete;
  NeighborhoodReadNodes& operator=(const NeighborhoodReadNodes&) = delete;
  ~NeighborhoodReadNodes() {
    CATListValCATBaseUnknown_var ReadNodes(m_PdmRelNodes);
    ReadNodes.Append(m_PdmObjNodes);
    if (!!m_spContextRelations) {
      CATListValCATBaseUnknown_var ContextRelations;
      KDNErrorUtil::ForgetError(m_spContextRelations->GetAllRightRelations(&ContextRelations, TRUE, ALL_NODES));
      for (int i = 1; i <= ContextRelations.Size(); i++)
        if (!m_ContextRelationsBefore.Locate(ContextRelations[i])) ReadNodes.Append(ContextRelations[i]);
    }
    for (int i = 1; i <= ReadNodes.Size(); i++) {
      if (ReadNodes[i] == m_spContext) continue;
      const KDNINodeRelations_var spINodeRelations(ReadNodes[i]);
      if (!!spINodeRelations) KDNErrorUtil::ForgetError(spINodeRelations->RemoveAllRels(nullptr));
    }
  }
  CATListValCATBaseUnknown_var m_PdmObjNodes, m_PdmRelNodes;

 private:
  KDNIPdmObjNode_var m_spContext;
  KDNINodeRelations_var m_spContextRelations;
  CATListValCATBaseUnknown_var m_ContextRelationsBefore;
};

// The answer read into nodes of its own, with the context as the only start
// object: the session's graph is not touched before the check has passed.
// The check records the mode in the answer's relation elements, which the
// graph reads next.
HRESULT NeighborhoodCheckExpandMode(const KDNIPdmObjNode_var& spIPdmObjNodeOnContext,
                                    const CATIDOMDocument_var& spIDOMDocumentResponse,
                                    const CATUnicodeString& usRelationInfo) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::ExpandNeighborhoodOnNode");
  NeighborhoodReadNodes Temp(spIPdmObjNodeOnContext);
  CATListValCATBaseUnknown_var KnownNodes;
  KnownNodes.Append(spIPdmObjNodeOnContext);
  HRESULT hr =
      KDNXmlUtil::GetNodesFromPdmResponse(KnownNodes, spIDOMDocumentResponse, &Temp.m_PdmObjNodes, &Temp.m_PdmRelNodes);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetNodesFromPdmResponse");
  KDNTraceUtil::PrintPdmNodeListInfo(Temp.m_PdmObjNodes, "TempExpandedPdmObjNodes");
  KDNTraceUtil::PrintPdmNodeListInfo(Temp.m_PdmRelNodes, "TempExpandedPdmRelNodes");
  hr = KDNExpandUtil::CheckAllRelationsExpandMode(usRelationInfo, Temp.m_PdmRelNodes);
  KDN_CHECK_HR(hr, "KDNExpandUtil::CheckAllRelationsExpandMode");
  KDN_RETURN_OK;
}

// The tree below the context grows with the nodes read: by the relation, and
// with the BOM part structure also by the parts' CAD documents and their
// structure. The first failing tree update ends the growth.
HRESULT NeighborhoodUpdateTrees(const CATListValCATBaseUnknown_var& ReadPdmRelNodes,
                                const CATListValCATBaseUnknown_var& ReadPdmObjNodes,
                                const CATUnicodeString& usRelationName, const CATUnicodeString& usDirection,
                                const KDNIRepNode_var& spIRepNodeOnContext, unsigned char bSingleLevel,
                                CATListValCATBaseUnknown_var* pCreatedRelRepNodes,
                                CATListValCATBaseUnknown_var* pCreatedObjRepNodes, HRESULT* phrTreeUpdate) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::ExpandNeighborhoodOnNode");
  const KDNExpandServices& Services = KDNExpandServices::Get();
  KDNIRepNode_var spIRepNode(spIRepNodeOnContext);
  *phrTreeUpdate = Services.UpdateKdnNodeAfterExpand(ReadPdmRelNodes, ReadPdmObjNodes, usRelationName, usDirection,
                                                     &spIRepNode, bSingleLevel, pCreatedRelRepNodes,
                                                     pCreatedObjRepNodes, TRUE, TRUE);
  if (FAILED(*phrTreeUpdate) || !KDNPdmSessionUtil::UseBomPartStructure()) KDN_RETURN_OK;

  CATUnicodeString usPartToFileRelationClass;
  HRESULT hr = KDNPdmSessionUtil::GetPdmRelationType(KDN_PDM_REL_CLASS_PART_TO_FILE, &usPartToFileRelationClass);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetPdmRelationType");
  pCreatedObjRepNodes->Append(spIRepNodeOnContext);
  CATListValCATBaseUnknown_var CadDocRelRepNodes, CadDocRepNodes;
  *phrTreeUpdate = Services.UpdateKdnNodesAfterExpand(*pCreatedObjRepNodes, ReadPdmRelNodes, ReadPdmObjNodes,
                                                      usPartToFileRelationClass, usDirection, bSingleLevel,
                                                      &CadDocRelRepNodes, &CadDocRepNodes, TRUE);
  if (FAILED(*phrTreeUpdate)) KDN_RETURN_OK;

  CATUnicodeString usDocStructRelationClass;
  hr = KDNPdmSessionUtil::GetPdmRelationType(KDN_PDM_REL_CLASS_DOC_STRUCT, &usDocStructRelationClass);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetPdmRelationType");
  CATListValCATBaseUnknown_var DocStructRelRepNodes, DocStructObjRepNodes;
  *phrTreeUpdate = Services.UpdateKdnNodesAfterExpand(CadDocRepNodes, ReadPdmRelNodes, ReadPdmObjNodes,
                                                      usDocStructRelationClass, usDirection, bSingleLevel,
                                                      &DocStructRelRepNodes, &DocStructObjRepNodes, TRUE);
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNExpandUtil::ExpandNeighborhoodOnNode(const KDNIRepNode_var& spIRepNodeOnContext,
                                                const KDNIRepNode_var& spIRepNodeOnSelection,
                                                const KDNExpDlgRelExpandInfo& ExpandInfo, unsigned char bMultiExpand,
                                                CATUnicodeString* pusReturnString,
                                                CATListValCATBaseUnknown_var* pCreatedRelRepNodes,
                                                CATListValCATBaseUnknown_var* pCreatedObjRepNodes) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::ExpandNeighborhoodOnNode");
  KDN_CHECK_VAR(spIRepNodeOnContext);
  KDN_CHECK_VAR(spIRepNodeOnSelection);
  CATUnicodeString usRelationName, usRelationshipName, usDirection, usExpectedObjectClass, usRelationInfo;
  HRESULT hr = GetRelationInfo(ExpandInfo, &usRelationName, &usRelationshipName, &usDirection, &usExpectedObjectClass,
                               &usRelationInfo, nullptr, nullptr);
  KDN_CHECK_HR(hr, "KDNExpandUtil::GetRelationInfo");
  hr = ExpandNeighborhoodOnNode(spIRepNodeOnContext, spIRepNodeOnSelection, usRelationName, usRelationshipName,
                                usDirection, bMultiExpand, usExpectedObjectClass, usRelationInfo, pusReturnString,
                                pCreatedRelRepNodes, pCreatedObjRepNodes);
  KDN_CHECK_HR(hr, "KDNExpandUtil::ExpandNeighborhoodOnNode");
  KDN_RETURN_OK;
}

HRESULT KDNExpandUtil::ExpandNeighborhoodOnNode(const KDNIRepNode_var& spIRepNodeOnContext,
                                                const KDNIRepNode_var& spIRepNodeOnSelection,
                                                const CATUnicodeString& usRelationName,
                                                const CATUnicodeString& usRelationshipName,
                                                const CATUnicodeString& usDirection, unsigned char bMultiExpand,
                                                const CATUnicodeString& usExpectedObjectClass,
                                                CATUnicodeString usRelationInfo, CATUnicodeString* pusReturnString,
                                                CATListValCATBaseUnknown_var* pCreatedRelRepNodes,
                                                CATListValCATBaseUnknown_var* pCreatedObjRepNodes) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::ExpandNeighborhoodOnNode");
  KDN_CHECK_VAR(spIRepNodeOnContext);
  KDN_CHECK_VAR(spIRepNodeOnSelection);
  KDNIPdmObjNode_var spIPdmObjNodeOnContext, spIPdmObjNodeOnSelection;
  HRESULT hr = NeighborhoodPdmObjNode(spIRepNodeOnContext, &spIPdmObjNodeOnContext);
  KDN_CHECK_HR(hr, "spIRepNodeOnContext->GetPdmNode");
  KDN_CHECK_VAR(spIPdmObjNodeOnContext);
  hr = NeighborhoodPdmObjNode(spIRepNodeOnSelection, &spIPdmObjNodeOnSelection);
  KDN_CHECK_HR(hr, "spIRepNodeOnSelection->GetPdmNode");
  KDN_CHECK_VAR(spIPdmObjNodeOnSelection);

  CATUnicodeString usDefaultStructureRelationClass;
  hr = KDNPdmSessionUtil::GetDefaultStructureRelationClassName(&usDefaultStructureRelationClass);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetDefaultStructureRelationClassName");
  unsigned char bSpecialExpandResolution = FALSE;
  hr = KDNSchemaUtil::RelationsHavingSpecialExpandResolutionExist(&bSpecialExpandResolution);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::RelationsHavingSpecialExpandResolutionExist");
  const unsigned char bCheckExpandMode = !KDNPdmSessionUtil::UseBomPartStructure() &&
                                         usDirection == usLEFT_TO_RIGHT &&
                                         usRelationName == usDefaultStructureRelationClass && bSpecialExpandResolution;

  CATIDOMDocument_var spIDOMDocumentResponse;
  hr = ExpandNeighborhoodOnNodeInternal(spIPdmObjNodeOnContext, spIPdmObjNodeOnSelection, usRelationName,
                                        usRelationshipName, usDirection, bMultiExpand, &spIDOMDocumentResponse,
                                        usExpectedObjectClass, usRelationInfo, pusReturnString, FALSE);
  KDN_CHECK_HR(hr, "ExpandNeighborhoodOnNodeInternal");

  if (bCheckExpandMode) {
    // The mode checked and recorded is the caller's relation information,
    // not the variant filter condition the request may carry instead.
    hr = NeighborhoodCheckExpandMode(spIPdmObjNodeOnContext, spIDOMDocumentResponse, usRelationInfo);
    KDN_CHECK_HR(hr, "NeighborhoodCheckExpandMode");
  }

  KDNIPdmNodeCont_var spIPdmNodeCont;
  hr = KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  CATListValCATBaseUnknown_var ReadPdmObjNodes, ReadPdmRelNodes;
  hr = spIPdmNodeCont->UpdatePdmGraph(spIDOMDocumentResponse, &ReadPdmObjNodes, &ReadPdmRelNodes, "function", FALSE,
                                      TRUE);
  KDN_CHECK_HR(hr, "spIPdmNodeCont->UpdatePdmGraph");

  CATListValCATBaseUnknown_var LocalRelRepNodes, LocalObjRepNodes;
  HRESULT hrTreeUpdate = S_OK;
  hr = NeighborhoodUpdateTrees(ReadPdmRelNodes, ReadPdmObjNodes, usRelationName, usDirection, spIRepNodeOnContext,
                               !bMultiExpand, pCreatedRelRepNodes ? pCreatedRelRepNodes : &LocalRelRepNodes,
                               pCreatedObjRepNodes ? pCreatedObjRepNodes : &LocalObjRepNodes, &hrTreeUpdate);
  KDN_CHECK_HR(hr, "NeighborhoodUpdateTrees");
  if (FAILED(hrTreeUpdate)) {
    KDN_CHECK_HR_TRACE(hrTreeUpdate, "KDNRepTreeUtil::UpdateKdnNodeAfterExpand");
    KDNErrorUtil::ForgetError(hrTreeUpdate);
    hr = spIPdmNodeCont->UpdateAllRepNodeContainers(TRUE, FALSE);
    KDN_CHECK_HR(hr, "spIPdmNodeCont->UpdateAllRepNodeContainers");
  }
  KDN_RETURN_OK;
}

HRESULT KDNExpandUtil::ExpandNeighborhoodOnNodeInternal(
    const KDNIPdmObjNode_var& spIPdmObjNodeOnContext, const KDNIPdmObjNode_var& spIPdmObjNodeOnSelection,
    const CATUnicodeString& usRelationName, const CATUnicodeString& usRelationshipName,
    const CATUnicodeString& /*usDirection: the server decides the neighbourhood*/,
    unsigned char /*bMultiExpand: only the tree update's depth*/, CATIDOMDocument_var* pspIDOMDocumentResponse,
    const CATUnicodeString& usExpectedObjectClass, CATUnicodeString usRelationInfo, CATUnicodeString* pusReturnString,
    unsigned char bReadResponseFlag) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::ExpandNeighborhoodOnNodeInternal");
  KDN_CHECK_VAR(spIPdmObjNodeOnContext);
  KDN_CHECK_VAR(spIPdmObjNodeOnSelection);
  KDN_CHECK_ASSERT(pspIDOMDocumentResponse != NULL);
  HRESULT hr = ModifyVariantFilterConditionAsAdditionalInfo(&usRelationInfo);
  KDN_CHECK_HR(hr, "KDNExpandUtil::ModifyVariantFilterConditionAsAdditionalInfo");
  KDNDialogObjContainer Container;
  hr = Container.SetExpandRelationInformation(usRelationName, usRelationshipName, usExpectedObjectClass,
                                              usRelationInfo);
  KDN_CHECK_HR(hr, "Container.SetExpandRelationInformation");
  const KDNINodeAttributes_var spINodeAttributesOnContext(spIPdmObjNodeOnContext);
  KDN_CHECK_VAR(spINodeAttributesOnContext);
  const KDNINodeAttributes_var spINodeAttributesOnSelection(spIPdmObjNodeOnSelection);
  KDN_CHECK_VAR(spINodeAttributesOnSelection);
  KDNICommunicationServices_var spICommunicationServices;
  hr = KDNCommUtil::GetCommComponent(&spICommunicationServices);
  KDN_CHECK_HR(hr, "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(spICommunicationServices);
  hr = spICommunicationServices->ExpandNeighborhood(spINodeAttributesOnContext, spINodeAttributesOnSelection,
                                                    Container, pspIDOMDocumentResponse, bReadResponseFlag);
  KDN_CHECK_HR(hr, "spICommunicationServices->ExpandNeighborhood");
  CATUnicodeString usReturnString;
  hr = KDNXmlUtil::GetPdmResponseReturnString(*pspIDOMDocumentResponse, &usReturnString);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetPdmResponseReturnString");
  if (usReturnString.GetLengthInChar() > 0 && pusReturnString) *pusReturnString = usReturnString;
  KDN_RETURN_OK;
}
