// Items and relations: new PDM items, changed attributes of items and
// relations, new relations (with the instances and placements of existing
// relations), deleted objects and relations, and the configuration
// information of relations.

#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValKDNTrafoMatrix.h"
#include "CATMathTransformation.h"
#include "KDNComm.h"
#include "KDNCommGuard.h"
#include "KDNCreateRelationInfo.h"
#include "KDNDebugUtil.h"
#include "KDNDialogAttributeList.h"
#include "KDNDialogObjContainer.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNInfoUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNXmlUtil.h"

namespace {

// Appends the node by its identifying attributes and its node type: an
// object node (with its right relations when bWithRelatedNodes; they are
// written for parts) or a relation node (with its left object when
// bWithRelatedNodes; it is written for a part). bRelationsOnly refuses object
// nodes. Any other entry fails.
HRESULT ItemsAppendIdentifiedNode(const CATBaseUnknown_var& spNode, CATBoolean bWithRelatedNodes,
                                  bool bRelationsOnly, CATUnicodeString* pusRequest) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::AppendIdentifiedNode");
  HRESULT hr = S_OK;
  CATUnicodeString usNodeXml;
  const KDNIPdmObjNode_var spIPdmObjNode = bRelationsOnly ? KDNIPdmObjNode_var() : KDNIPdmObjNode_var(spNode);
  if (!!spIPdmObjNode) {
    hr = spIPdmObjNode->ToXml(&usNodeXml, CATUnicodeString(), CATUnicodeString(), bWithRelatedNodes, TRUE, TRUE, NULL,
                              NULL, FALSE);
    KDN_CHECK_HR(hr, "spIPdmObjNode->ToXml");
  } else {
    const KDNIPdmRelNode_var spIPdmRelNode = spNode;
    KDN_CHECK_VAR(spIPdmRelNode);
    hr = spIPdmRelNode->ToXml(&usNodeXml, CATUnicodeString(), CATUnicodeString(), bWithRelatedNodes, TRUE, TRUE);
    KDN_CHECK_HR(hr, "spIPdmRelNode->ToXml");
  }
  *pusRequest += usNodeXml;
  KDN_RETURN_OK;
}

// Appends "<children>" with one "<instance>" per instance of every child
// relation, in order: its instance name inside "<cadProperties>" and its
// placement (with the copy-position option off, the identity), then
// "</children>".
HRESULT ItemsAppendChildInstances(const CATListValCATBaseUnknown_var& ChildRelations, CATUnicodeString* pusRequest) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::AppendChildInstances");
  CATBoolean bCopyPosition = TRUE;
  HRESULT hr = KDNGlobVarsUtil::GetCopyPosition(&bCopyPosition);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetCopyPosition");
  const CATUnicodeString usInstanceNameAttr = KDNPdmSessionUtil::GetInstanceNameKdnInfoAttr();

  CATUnicodeString& usRequest = *pusRequest;
  usRequest += "<children>";
  for (int i = 1; i <= ChildRelations.Size(); i++) {
    const KDNIPdmNode_var spIPdmNode = ChildRelations[i];
    KDN_CHECK_VAR(spIPdmNode);
    CATListValKDNTrafoMatrix TrafoMatrices;
    CATListValCATUnicodeString InstanceNames;
    unsigned char bIsMultiQuantity = 0;
    hr = KDNInfoUtil::GetCatiaMatrixFromPdm(spIPdmNode, &TrafoMatrices, &InstanceNames, &bIsMultiQuantity);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaMatrixFromPdm");
    // A placement without a name, or a name without a placement, makes no
    // instance.
    for (int j = 1; j <= TrafoMatrices.Size() && j <= InstanceNames.Size(); j++) {
      usRequest += "<instance><cadProperties>";
      hr = KDNXmlUtil::AddCatiaPropertyAttrToXml(usInstanceNameAttr, InstanceNames[j], &usRequest);
      KDN_CHECK_HR(hr, "KDNXmlUtil::AddCatiaPropertyAttrToXml");
      usRequest += "</cadProperties>";
      CATMathTransformation Placement;
      if (bCopyPosition) {
        double MatrixValues[12] = {};
        hr = TrafoMatrices[j].GetCatiaMatrixValues(MatrixValues);
        KDN_CHECK_HR(hr, "TrafoMatrices[j].GetCatiaMatrixValues");
        Placement = CATMathTransformation(MatrixValues);
      }
      hr = KDNXmlUtil::AddCatiaMatrixToXml(Placement, &usRequest);
      KDN_CHECK_HR(hr, "KDNXmlUtil::AddCatiaMatrixToXml");
      usRequest += "</instance>";
    }
  }
  usRequest += "</children>";
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNECommunicationServicesOnComm::SendAndReadResponse(const CATUnicodeString& usAction,
                                                             const CATUnicodeString& usRequestXml,
                                                             CATIDOMDocument_var* pspIDOMDocumentOnResponse) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::SendAndReadResponse");
  const HRESULT hr =
      SendBuiltRequestAndRead(usAction, usRequestXml, pspIDOMDocumentOnResponse, NULL, FALSE, NULL, NULL);
  KDN_CHECK_HR(hr, "SendBuiltRequestAndRead");
  KDN_RETURN_OK;
}

HRESULT KDNECommunicationServicesOnComm::CreateItem(const KDNDialogObjContainer& DialogObjContainer,
                                                    CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                                                    const CATIProduct_var& spIProduct,
                                                    const CATUnicodeString& usTemplate,
                                                    CATHashTabKDNHashTableStringValue* pAdditionalRequestAttrs) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::CreateItem", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::CreateItem");
    KDN_CHECK_ASSERT(pspIDOMDocumentOnResponse != NULL);
    CATUnicodeString usRequest;
    HRESULT hr = KDNXmlUtil::CreateRequestXml("createItem", KDNINodeAttributes_var(), DialogObjContainer, &usRequest,
                                              spIProduct, CATUnicodeString(), KDNINodeAttributes_var(), usTemplate,
                                              pAdditionalRequestAttrs);
    KDN_CHECK_HR(hr, "KDNXmlUtil::CreateRequestXml");
    hr = SendAndReadResponse("CreateItem", usRequest, pspIDOMDocumentOnResponse);
    KDN_CHECK_HR(hr, "SendAndReadResponse");
    KDN_RETURN_OK;
  });
}

HRESULT KDNECommunicationServicesOnComm::UpdateItem(const KDNINodeAttributes_var& spINodeAttributes,
                                                    const KDNDialogObjContainer& DialogObjContainer,
                                                    CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                                                    const CATUnicodeString& usAdditionalInformation) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::UpdateItem", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::UpdateItem");
    KDN_CHECK_ASSERT(pspIDOMDocumentOnResponse != NULL);
    CATUnicodeString usRequest;
    HRESULT hr = KDNXmlUtil::CreateRequestXml("updateItem", spINodeAttributes, DialogObjContainer, &usRequest,
                                              CATIProduct_var(), usAdditionalInformation, KDNINodeAttributes_var(),
                                              CATUnicodeString(), NULL);
    KDN_CHECK_HR(hr, "KDNXmlUtil::CreateRequestXml");
    hr = SendAndReadResponse("UpdateItem", usRequest, pspIDOMDocumentOnResponse);
    KDN_CHECK_HR(hr, "SendAndReadResponse");
    KDN_RETURN_OK;
  });
}

HRESULT KDNECommunicationServicesOnComm::CreateRelation(const CATUnicodeString& usRelationClass,
                                                        const KDNIPdmObjNode_var& spIPdmObjNodeOnLeftObj,
                                                        const KDNIPdmObjNode_var& spIPdmObjNodeOnRightObj,
                                                        const CATListValCATBaseUnknown_var& ChildRelations,
                                                        const KDNDialogAttributeList& RelationAttributes,
                                                        CATIDOMDocument_var* pspIDOMDocumentOnResponse) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::CreateRelation", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::CreateRelation");
    KDN_CHECK_ASSERT(pspIDOMDocumentOnResponse != NULL);

    CATUnicodeString usRequest;
    HRESULT hr = KDNXmlUtil::OpenXmlRequest("createRelation", &usRequest, CATUnicodeString(), NULL);
    KDN_CHECK_HR(hr, "KDNXmlUtil::OpenXmlRequest");
    const KDNCreateRelationInfo CreateRelationInfo(usRelationClass, spIPdmObjNodeOnLeftObj, spIPdmObjNodeOnRightObj,
                                                   RelationAttributes);
    hr = CreateRelationInfo.ToXml(&usRequest);
    KDN_CHECK_HR(hr, "CreateRelationInfo.ToXml");
    if (ChildRelations.Size() > 0) {
      hr = ItemsAppendChildInstances(ChildRelations, &usRequest);
      KDN_CHECK_HR(hr, "ItemsAppendChildInstances");
    }
    hr = KDNXmlUtil::CloseXmlRequest(&usRequest);
    KDN_CHECK_HR(hr, "KDNXmlUtil::CloseXmlRequest");

    hr = SendAndReadResponse("CreateRelation", usRequest, pspIDOMDocumentOnResponse);
    KDN_CHECK_HR(hr, "SendAndReadResponse");
    KDN_RETURN_OK;
  });
}

HRESULT KDNECommunicationServicesOnComm::Delete(const CATListValCATBaseUnknown_var& PdmNodes,
                                                CATIDOMDocument_var* pspIDOMDocumentOnResponse) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::Delete", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::Delete");
    CATUnicodeString usRequest;
    HRESULT hr = KDNXmlUtil::OpenXmlRequest("delete", &usRequest, CATUnicodeString(), NULL);
    KDN_CHECK_HR(hr, "KDNXmlUtil::OpenXmlRequest");
    for (int i = 1; i <= PdmNodes.Size(); i++) {
      hr = ItemsAppendIdentifiedNode(PdmNodes[i], TRUE, false, &usRequest);
      KDN_CHECK_HR(hr, "ItemsAppendIdentifiedNode");
    }
    hr = KDNXmlUtil::CloseXmlRequest(&usRequest);
    KDN_CHECK_HR(hr, "KDNXmlUtil::CloseXmlRequest");

    // Without the caller's handle the response is still read and checked.
    CATIDOMDocument_var spIDOMDocumentOnOwnResponse;
    hr = SendAndReadResponse("Delete", usRequest,
                             pspIDOMDocumentOnResponse ? pspIDOMDocumentOnResponse : &spIDOMDocumentOnOwnResponse);
    KDN_CHECK_HR(hr, "SendAndReadResponse");
    KDN_RETURN_OK;
  });
}

HRESULT KDNECommunicationServicesOnComm::Delete(const CATBaseUnknown_var& spPdmNode,
                                                CATIDOMDocument_var* pspIDOMDocumentOnResponse) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::Delete", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::Delete");
    CATListValCATBaseUnknown_var PdmNodes;
    PdmNodes.Append(spPdmNode);
    const HRESULT hr = Delete(PdmNodes, pspIDOMDocumentOnResponse);
    KDN_CHECK_HR(hr, "Delete");
    KDN_RETURN_OK;
  });
}

HRESULT KDNECommunicationServicesOnComm::SetConfigInfoToRelations(const CATListValCATBaseUnknown_var& PdmRelations,
                                                                  const CATUnicodeString& usAdditionalInformation,
                                                                  const KDNIPdmObjNode_var& spIPdmObjNodeOnConfig,
                                                                  CATIDOMDocument_var* pspIDOMDocumentOnResponse) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::SetConfigInfoToRelations", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::SetConfigInfoToRelations");
    KDN_CHECK_ASSERT(pspIDOMDocumentOnResponse != NULL);
    CATUnicodeString usRequest;
    HRESULT hr =
        KDNXmlUtil::OpenXmlRequest("setConfigInfoToRelations", &usRequest, usAdditionalInformation, NULL);
    KDN_CHECK_HR(hr, "KDNXmlUtil::OpenXmlRequest");
    // The configuration object first, without its right relations; then
    // the relations, without their left objects.
    if (!!spIPdmObjNodeOnConfig) {
      hr = ItemsAppendIdentifiedNode(spIPdmObjNodeOnConfig, FALSE, false, &usRequest);
      KDN_CHECK_HR(hr, "ItemsAppendIdentifiedNode");
    }
    for (int i = 1; i <= PdmRelations.Size(); i++) {
      hr = ItemsAppendIdentifiedNode(PdmRelations[i], FALSE, true, &usRequest);
      KDN_CHECK_HR(hr, "ItemsAppendIdentifiedNode");
    }
    hr = KDNXmlUtil::CloseXmlRequest(&usRequest);
    KDN_CHECK_HR(hr, "KDNXmlUtil::CloseXmlRequest");

    hr = SendAndReadResponse("SetConfigInfoToRelations", usRequest, pspIDOMDocumentOnResponse);
    KDN_CHECK_HR(hr, "SendAndReadResponse");
    KDN_RETURN_OK;
  });
}
