// Relation expansion on PDM object nodes: the request values derived from an
// expansion record, the variant filter of the session, the expand request and
// the answer read into the session's PDM graph.

#include "KDNExpandUtil.h"

#include "CATIDOMDocument.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDialogObjContainer.h"
#include "KDNErrorUtil.h"
#include "KDNExpDlgRelExpandInfo.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNICommunicationServices.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaRelation.h"
#include "KDNSchemaRelationship.h"
#include "KDNSchemaUtil.h"
#include "KDNXmlUtil.h"

namespace {

// The element below which the objects of an answer stand.
const char* const kExpandListElement = "function";

// Sends the expand request: the multi-level one or the single-level one.
HRESULT ExpandSend(const CATListValCATBaseUnknown_var& ExpandSourcePdmObjNodes,
                   const KDNDialogObjContainer& Container, unsigned char bMultiExpand, unsigned char bHideMessages,
                   unsigned char bOneObjectPerNode, const CATUnicodeString& usAdditionalInfo,
                   CATIDOMDocument_var* pspIDOMDocumentResponse) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::ExpandSend");
  KDNICommunicationServices_var spICommunicationServices;
  HRESULT hr = KDNCommUtil::GetCommComponent(&spICommunicationServices);
  KDN_CHECK_HR(hr, "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(spICommunicationServices);
  if (bMultiExpand) {
    hr = spICommunicationServices->MultiExpand(ExpandSourcePdmObjNodes, Container, pspIDOMDocumentResponse,
                                               bHideMessages, bOneObjectPerNode, usAdditionalInfo);
    KDN_CHECK_HR(hr, "spICommunicationServices->MultiExpand");
  } else {
    hr = spICommunicationServices->Expand(ExpandSourcePdmObjNodes, Container, pspIDOMDocumentResponse, bHideMessages,
                                          bOneObjectPerNode, usAdditionalInfo);
    KDN_CHECK_HR(hr, "spICommunicationServices->Expand");
  }
  KDN_RETURN_OK;
}

// Reads the answer into the session's graph; once it is read, the lists
// given hold what this answer brought, nothing before it (an answer the graph
// cannot take leaves them as they were).
HRESULT ExpandReadAnswer(const CATIDOMDocument_var& spIDOMDocumentResponse,
                         CATListValCATBaseUnknown_var* pExpandedPdmRelNodes,
                         CATListValCATBaseUnknown_var* pExpandedPdmObjNodes) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::ExpandReadAnswer");
  CATListValCATBaseUnknown_var ReadPdmObjNodes, ReadPdmRelNodes;
  const HRESULT hr = KDNPdmGraphUtil::UpdatePdmGraph(spIDOMDocumentResponse,
                                                     pExpandedPdmObjNodes ? &ReadPdmObjNodes : nullptr,
                                                     pExpandedPdmRelNodes ? &ReadPdmRelNodes : nullptr);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::UpdatePdmGraph");
  if (pExpandedPdmObjNodes) *pExpandedPdmObjNodes = ReadPdmObjNodes;
  if (pExpandedPdmRelNodes) *pExpandedPdmRelNodes = ReadPdmRelNodes;
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNExpandUtil::GetRelationInfo(const KDNExpDlgRelExpandInfo& ExpandInfo, CATUnicodeString* pusRelationName,
                                       CATUnicodeString* pusRelationshipName, CATUnicodeString* pusDirection,
                                       CATUnicodeString* pusExpectedObjectClass, CATUnicodeString* pusRelationInfo,
                                       unsigned char* pbMultiExpand, CATUnicodeString* pusAdditionalInfo) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::GetRelationInfo");
  const KDNSchemaRelation* pSchemaRelation = ExpandInfo.GetRelationPtr();
  KDN_CHECK_ASSERT(pSchemaRelation != NULL);
  if (pusRelationName) *pusRelationName = pSchemaRelation->GetName();

  const unsigned char bLeftToRight = ExpandInfo.UseAsLeftToRightExpand();
  const KDNSchemaRelationship* pSchemaRelationship = bLeftToRight ? pSchemaRelation->GetLeftToRightRelationshipPtr()
                                                                  : pSchemaRelation->GetRightToLeftRelationshipPtr();
  KDN_CHECK_ASSERT(pSchemaRelationship != NULL);
  if (pusRelationshipName) *pusRelationshipName = pSchemaRelationship->GetName();
  if (pusDirection) *pusDirection = bLeftToRight ? usLEFT_TO_RIGHT : usRIGHT_TO_LEFT;
  if (pusRelationInfo) *pusRelationInfo = pSchemaRelation->GetInfo();
  if (pbMultiExpand) *pbMultiExpand = ExpandInfo.IsMultiExpand();
  if (pusAdditionalInfo && ExpandInfo.MultiExpandLevelsSet()) {
    CATUnicodeString usLevels;
    usLevels.BuildFromNum(ExpandInfo.MultiExpandLevelsValue());
    *pusAdditionalInfo += "ExpandLevels=";
    *pusAdditionalInfo += usLevels;
  }
  // Going right to left the server is told the class expected at the left
  // end: the relation's first left object class.
  if (!bLeftToRight && pusExpectedObjectClass) {
    if (pSchemaRelation->GetLeftObjectNamesCount() > 0) {
      CATUnicodeString usExpectedObjectClass;
      const HRESULT hr = pSchemaRelation->GetLeftObjectName(1, &usExpectedObjectClass);
      KDN_CHECK_HR(hr, "pSchemaRelation->GetLeftObjectName");
      *pusExpectedObjectClass = usExpectedObjectClass;
    } else {
      KDN_TRACE("relation '", pSchemaRelation->GetName(), "' names no left object class");
    }
  }
  KDN_RETURN_OK;
}

HRESULT KDNExpandUtil::ModifyVariantFilterConditionAsAdditionalInfo(CATUnicodeString* pusAdditionalInfo) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::ModifyVariantFilterConditionAsAdditionalInfo");
  KDN_CHECK_ASSERT(pusAdditionalInfo != NULL);
  CATUnicodeString usWithResolution;
  const unsigned char bWithResolution =
      KDNSchemaUtil::SettingExists("CadStructureConfigExpandWithResolution", &usWithResolution, 0) &&
      usWithResolution == "true";
  const unsigned char bOverwrite =
      bWithResolution ? KDNPdmSessionUtil::UseCadStructureVariantExpand()
                      : (KDNPdmSessionUtil::UseBomPartStructure() && KDNPdmSessionUtil::UseCadStructureVariantExpand());
  if (pusAdditionalInfo->GetLengthInChar() > 0 && !bOverwrite) KDN_RETURN_OK;

  CATUnicodeString usCondition;
  const HRESULT hr = KDNPdmSessionUtil::GetPdmSessionStringAttribute("VariantFilterCondition", &usCondition, 0);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    usCondition = "";
    KDN_TRACE("the session has no variant filter condition");
  }
  if (bWithResolution) {
    const CATUnicodeString usOld = *pusAdditionalInfo;
    *pusAdditionalInfo = usCondition;
    *pusAdditionalInfo += "|";
    *pusAdditionalInfo += usOld;
  } else {
    *pusAdditionalInfo = usCondition;
  }
  KDN_TRACE("relation information sent: '", *pusAdditionalInfo, "'");
  KDN_RETURN_OK;
}

HRESULT KDNExpandUtil::ExpandRelationOnNode(const KDNIPdmObjNode_var& spIPdmObjNode,
                                            const KDNExpDlgRelExpandInfo& ExpandInfo,
                                            CATListValCATBaseUnknown_var* pExpandedPdmRelNodes,
                                            CATListValCATBaseUnknown_var* pExpandedPdmObjNodes,
                                            unsigned char bHideMessages, CATUnicodeString* pusReturnString) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::ExpandRelationOnNode");
  KDN_CHECK_VAR(spIPdmObjNode);
  CATUnicodeString usRelationName, usRelationshipName, usDirection, usExpectedObjectClass, usRelationInfo,
      usAdditionalInfo;
  unsigned char bMultiExpand = FALSE;
  HRESULT hr = GetRelationInfo(ExpandInfo, &usRelationName, &usRelationshipName, &usDirection, &usExpectedObjectClass,
                               &usRelationInfo, &bMultiExpand, &usAdditionalInfo);
  KDN_CHECK_HR(hr, "KDNExpandUtil::GetRelationInfo");
  hr = ExpandRelationOnNodeInternal(spIPdmObjNode, usRelationName, usRelationshipName, usDirection, bMultiExpand,
                                    pExpandedPdmRelNodes, pExpandedPdmObjNodes, usExpectedObjectClass, usRelationInfo,
                                    usAdditionalInfo, pusReturnString, bHideMessages);
  KDN_CHECK_HR(hr, "KDNExpandUtil::ExpandRelationOnNodeInternal");
  KDN_RETURN_OK;
}

HRESULT KDNExpandUtil::ExpandRelationOnNodeInternal(
    const KDNIPdmObjNode_var& spIPdmObjNode, const CATUnicodeString& usRelationName,
    const CATUnicodeString& usRelationshipName, const CATUnicodeString& usDirection, unsigned char bMultiExpand,
    CATListValCATBaseUnknown_var* pExpandedPdmRelNodes, CATListValCATBaseUnknown_var* pExpandedPdmObjNodes,
    const CATUnicodeString& usExpectedObjectClass, CATUnicodeString usRelationInfo,
    const CATUnicodeString& usAdditionalInfo, CATUnicodeString* pusReturnString, unsigned char bHideMessages) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::ExpandRelationOnNodeInternal");
  KDN_CHECK_VAR(spIPdmObjNode);
  KDN_CHECK_ASSERT(pExpandedPdmObjNodes != NULL);
  CATListValCATBaseUnknown_var ExpandSourcePdmObjNodes;
  ExpandSourcePdmObjNodes.Append(spIPdmObjNode);
  const HRESULT hr = ExpandRelationOnNodesInternal(
      ExpandSourcePdmObjNodes, usRelationName, usRelationshipName, usDirection, bMultiExpand, pExpandedPdmRelNodes,
      pExpandedPdmObjNodes, usExpectedObjectClass, usRelationInfo, usAdditionalInfo, pusReturnString, bHideMessages,
      TRUE, TRUE);
  KDN_CHECK_HR(hr, "KDNExpandUtil::ExpandRelationOnNodesInternal");
  KDN_RETURN_OK;
}

HRESULT KDNExpandUtil::ExpandRelationOnNodesInternal(
    const CATListValCATBaseUnknown_var& ExpandSourcePdmObjNodes, const CATUnicodeString& usRelationName,
    const CATUnicodeString& usRelationshipName, const CATUnicodeString& usDirection, unsigned char bMultiExpand,
    CATListValCATBaseUnknown_var* pExpandedPdmRelNodes, CATListValCATBaseUnknown_var* pExpandedPdmObjNodes,
    const CATUnicodeString& usExpectedObjectClass, CATUnicodeString usRelationInfo,
    const CATUnicodeString& usAdditionalInfo, CATUnicodeString* pusReturnString, unsigned char bHideMessages,
    unsigned char bOneObjectPerNode, unsigned char bCheckExpandMode) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::ExpandRelationOnNodesInternal");
  KDN_CHECK_ASSERT(pExpandedPdmObjNodes != NULL);
  KDN_CHECK_ASSERT(ExpandSourcePdmObjNodes.Size() > 0);

  // The mode the relations are expanded in is the relation information as
  // the caller gives it; the request may carry the session's variant filter
  // condition in its place or before it.
  const CATUnicodeString usExpandMode = usRelationInfo;
  HRESULT hr = ModifyVariantFilterConditionAsAdditionalInfo(&usRelationInfo);
  KDN_CHECK_HR(hr, "KDNExpandUtil::ModifyVariantFilterConditionAsAdditionalInfo");
  KDNDialogObjContainer Container;
  hr = Container.SetExpandRelationInformation(usRelationName, usRelationshipName, usExpectedObjectClass,
                                              usRelationInfo);
  KDN_CHECK_HR(hr, "Container.SetExpandRelationInformation");
  CATIDOMDocument_var spIDOMDocumentResponse;
  hr = ExpandSend(ExpandSourcePdmObjNodes, Container, bMultiExpand, bHideMessages, bOneObjectPerNode,
                  usAdditionalInfo, &spIDOMDocumentResponse);
  KDN_CHECK_HR(hr, "ExpandSend");

  if (bCheckExpandMode) {
    // The mode recorded on the answer's relations is written into the
    // answer's elements, which the graph reads next.
    hr = CheckExpandModeOfResponse(ExpandSourcePdmObjNodes, spIDOMDocumentResponse, usExpandMode, FALSE);
    KDN_CHECK_HR(hr, "KDNExpandUtil::CheckExpandModeOfResponse");
  }

  KDNIPdmNodeCont_var spIPdmNodeCont;
  hr = KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  // The caller's lists receive this answer only, also when it brings no
  // relation; an answer the graph cannot take leaves them as they were.
  CATListValCATBaseUnknown_var ReadPdmRelNodes;
  hr = spIPdmNodeCont->UpdatePdmGraph(spIDOMDocumentResponse, nullptr, &ReadPdmRelNodes, kExpandListElement, FALSE,
                                      TRUE);
  KDN_CHECK_HR(hr, "spIPdmNodeCont->UpdatePdmGraph");
  CATListValCATBaseUnknown_var LocalPdmRelNodes;
  CATListValCATBaseUnknown_var& ExpandedPdmRelNodes = pExpandedPdmRelNodes ? *pExpandedPdmRelNodes : LocalPdmRelNodes;
  ExpandedPdmRelNodes = ReadPdmRelNodes;
  pExpandedPdmObjNodes->RemoveAll();

  const unsigned char bLeftToRight = usDirection == usLEFT_TO_RIGHT;
  for (int i = 1; i <= ExpandedPdmRelNodes.Size(); i++) {
    KDNIPdmRelNode_var spIPdmRelNode(ExpandedPdmRelNodes[i]);
    KDN_CHECK_VAR(spIPdmRelNode);
    KDNIPdmObjNode_var spIPdmObjNodeAtFarEnd;
    if (bLeftToRight) {
      hr = spIPdmRelNode->GetRightObject(&spIPdmObjNodeAtFarEnd);
      KDN_CHECK_HR(hr, "spIPdmRelNode->GetRightObject");
    } else {
      hr = spIPdmRelNode->GetLeftObject(&spIPdmObjNodeAtFarEnd);
      KDN_CHECK_HR(hr, "spIPdmRelNode->GetLeftObject");
    }
    pExpandedPdmObjNodes->Append(spIPdmObjNodeAtFarEnd);
  }

  CATUnicodeString usReturnString;
  hr = KDNXmlUtil::GetPdmResponseReturnString(spIDOMDocumentResponse, &usReturnString);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetPdmResponseReturnString");
  if (usReturnString.GetLengthInChar() > 0 && pusReturnString) *pusReturnString = usReturnString;
  KDN_RETURN_OK;
}

HRESULT KDNExpandUtil::ExpandRelationOnMultipleNodes(const CATListValCATBaseUnknown_var& ExpandSourcePdmObjNodes,
                                                     const KDNExpDlgRelExpandInfo& ExpandInfo,
                                                     CATListValCATBaseUnknown_var* pExpandedPdmRelNodes,
                                                     CATListValCATBaseUnknown_var* pExpandedPdmObjNodes,
                                                     CATUnicodeString* /*pusReturnString: not written*/,
                                                     const unsigned char& bHideMessages,
                                                     const CATUnicodeString& usExpectedObjectClass,
                                                     const unsigned char& bMultiExpand) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::ExpandRelationOnMultipleNodes");
  if (ExpandSourcePdmObjNodes.Size() == 0) KDN_RETURN_OK;
  CATUnicodeString usRelationName, usRelationshipName, usDirection, usDerivedObjectClass, usRelationInfo,
      usAdditionalInfo;
  unsigned char bRecordMultiExpand = FALSE;
  HRESULT hr = GetRelationInfo(ExpandInfo, &usRelationName, &usRelationshipName, &usDirection, &usDerivedObjectClass,
                               &usRelationInfo, &bRecordMultiExpand, &usAdditionalInfo);
  KDN_CHECK_HR(hr, "KDNExpandUtil::GetRelationInfo");
  const CATUnicodeString usExpected =
      usExpectedObjectClass.GetLengthInChar() > 0 ? usExpectedObjectClass : usDerivedObjectClass;
  KDNDialogObjContainer Container;
  hr = Container.SetExpandRelationInformation(usRelationName, usRelationshipName, usExpected, usRelationInfo);
  KDN_CHECK_HR(hr, "Container.SetExpandRelationInformation");
  CATIDOMDocument_var spIDOMDocumentResponse;
  hr = ExpandSend(ExpandSourcePdmObjNodes, Container, bMultiExpand, bHideMessages, TRUE, usAdditionalInfo,
                  &spIDOMDocumentResponse);
  KDN_CHECK_HR(hr, "ExpandSend");
  hr = ExpandReadAnswer(spIDOMDocumentResponse, pExpandedPdmRelNodes, pExpandedPdmObjNodes);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::UpdatePdmGraph");
  KDN_RETURN_OK;
}

HRESULT KDNExpandUtil::ExpandWithCustomExpandByCusMethod(const CATListValCATBaseUnknown_var& ExpandSourcePdmObjNodes,
                                                         const CATUnicodeString& usMethodName,
                                                         CATListValCATBaseUnknown_var* pExpandedPdmRelNodes,
                                                         CATListValCATBaseUnknown_var* pExpandedPdmObjNodes) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::ExpandWithCustomExpandByCusMethod");
  if (ExpandSourcePdmObjNodes.Size() == 0) KDN_RETURN_OK;
  KDNICommunicationServices_var spICommunicationServices;
  HRESULT hr = KDNCommUtil::GetCommComponent(&spICommunicationServices);
  KDN_CHECK_HR(hr, "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(spICommunicationServices);
  CATIDOMDocument_var spIDOMDocumentResponse;
  hr = spICommunicationServices->ExpandWithCustomExpandByCusMethod(ExpandSourcePdmObjNodes, usMethodName,
                                                                   &spIDOMDocumentResponse);
  KDN_CHECK_HR(hr, "spICommunicationServices->ExpandWithCustomExpandByCusMethod");
  hr = ExpandReadAnswer(spIDOMDocumentResponse, pExpandedPdmRelNodes, pExpandedPdmObjNodes);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::UpdatePdmGraph");
  KDN_RETURN_OK;
}
