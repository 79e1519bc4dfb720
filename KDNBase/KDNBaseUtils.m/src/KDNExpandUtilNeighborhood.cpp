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
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIRepNode.h"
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
    CATListValCATBaseUnknown_var KnownNodes;
    KnownNodes.Append(spIPdmObjNodeOnContext);
    hr = CheckExpandModeOfResponse(KnownNodes, spIDOMDocumentResponse, usRelationInfo, TRUE);
    KDN_CHECK_HR(hr, "KDNExpandUtil::CheckExpandModeOfResponse");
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
