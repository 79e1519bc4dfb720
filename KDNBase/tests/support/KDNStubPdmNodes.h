#ifndef KDNStubPdmNodes_h
#define KDNStubPdmNodes_h
// The faces of the node model's PDM nodes with every operation answering
// E_NOTIMPL (a neutral value where no HRESULT is returned): the bases of the
// test fakes, which override what their tests use. None is a late type of its
// own: each fake declares and registers itself (CATImplementBOA for every
// interface it answers).
//
//   KDNStubPdmNodeOf<Faces...>  KDNINode and KDNIPdmNode, and the given faces
//   KDNStubPdmNode              a PDM node of neither kind
//   KDNStubPdmObjNode           a PDM object node (KDNIPdmObjNode)
//   KDNStubPdmRelNode           a PDM relation node (KDNIPdmRelNode)
//   KDNStubNodeRelations        the named relations of a node (KDNINodeRelations)
//
// The stub lists follow the interface declarations.

#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATRawCollint.h"
#include "CATUnicodeString.h"
#include "KDNINode.h"
#include "KDNINodeRelations.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"

// The operations KDNINode, KDNIPdmNode and each further face share.
template <class... Faces>
class KDNStubPdmNodeOf : public KDNINode, public KDNIPdmNode, public Faces... {
 public:
  HRESULT GetNodeDescriptionString(CATUnicodeString* pusNodeDescriptionString) override { return E_NOTIMPL; }
  HRESULT GetPdmClass(CATUnicodeString* pusPdmClass) override { return E_NOTIMPL; }
  HRESULT GetRepNodes(CATListValCATBaseUnknown_var* pListOfRepNodes, const KDNIRepNodeCont_var& spIRepNodeCont) override { return E_NOTIMPL; }
  HRESULT RedrawRepNodes(const CATBoolean& bWithChildren) override { return E_NOTIMPL; }
  HRESULT PreselectRepNodes() override { return E_NOTIMPL; }
  HRESULT HighlightRepNodes(const CATBoolean& bEmptyHso, const CATBoolean& bObjectOfRelation) override { return E_NOTIMPL; }
  HRESULT SupportsCustomContextAction(const CATUnicodeString& usActionName, CATBoolean* pbSupportsAction, CATBoolean* pbConfirm, CATBoolean* pbMultiple) override { return E_NOTIMPL; }
  HRESULT GetClassName(CATUnicodeString* pusClassName) override { return E_NOTIMPL; }
  HRESULT GetDescriptionString(CATUnicodeString* pusDescriptionString, CATBoolean bMultiLine) override { return E_NOTIMPL; }
  HRESULT SetKdnInfoAttr(const CATUnicodeString& usEntryName, CATBoolean bValue) override { return E_NOTIMPL; }
  HRESULT SetKdnInfoAttr(const CATUnicodeString& usEntryName, const CATUnicodeString& usValue) override { return E_NOTIMPL; }
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATBoolean* pbAttrValue, CATBoolean bPrintError, CATBoolean* pbExists) override { return E_NOTIMPL; }
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATListValCATUnicodeString* pAttrValues, CATBoolean bPrintError, CATBoolean* pbExists, CATBoolean bAcceptEmpty) override { return E_NOTIMPL; }
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue, CATBoolean bPrintError, CATBoolean* pbExists, CATBoolean bAcceptEmpty) override { return E_NOTIMPL; }
  HRESULT GetKdnInfoAttrXmlAttrVal(const CATUnicodeString& usEntryName, const CATUnicodeString& usXmlAttrName, CATUnicodeString* pusXmlAttrValue) override { return E_NOTIMPL; }
  HRESULT InvalidateKdnInfoAttrCache() override { return E_NOTIMPL; }
  HRESULT SetStringAttributeValue(const CATUnicodeString& usAttrName, const CATUnicodeString& usValue) override { return E_NOTIMPL; }
  HRESULT GetStringAttributeValue(const CATUnicodeString& usAttrName, CATUnicodeString* pusValue) override { return E_NOTIMPL; }
  HRESULT GetAttributeHashTablePtr(CATHashTabKDNHashTableNodeAttributePtrValue** ppAttrsHt) override { return E_NOTIMPL; }
  HRESULT SetControlAttribute(const CATUnicodeString& usCtrlAttrName, const CATUnicodeString& usValue) override { return E_NOTIMPL; }
  HRESULT GetControlAttribute(const CATUnicodeString& usCtrlAttrName, CATUnicodeString* pusCtrlAttrValue) override { return E_NOTIMPL; }
  CATBoolean BelongsToExternalAuthoringTool() override { return {}; }
  HRESULT SetSchemaNodePtr(KDNSchemaNode* pSchemaNode) override { return E_NOTIMPL; }
  HRESULT GetSchemaNodePtr(KDNSchemaNode** ppSchemaNode) override { return E_NOTIMPL; }
  HRESULT SetPdmNodeContainer(const KDNIPdmNodeCont_var& spIPdmNodeCont) override { return E_NOTIMPL; }
  HRESULT GetPdmNodeContainer(KDNIPdmNodeCont_var* pspIPdmNodeCont) override { return E_NOTIMPL; }
  HRESULT IsAffectedByCurrentAction(CATBoolean* pbIsAffected) override { return E_NOTIMPL; }
  HRESULT SetPdmKey() override { return E_NOTIMPL; }
  const CATUnicodeString& GetPdmKey() override { return m_usStubPdmKey; }
  unsigned int GetPdmKeyHashCode() override { return {}; }
  void SetActionIndex(int iActionIndex) override {}
  int GetActionIndex() override { return {}; }
  HRESULT ReadElementSentAgain(const CATIDOMElement_var& spIDOMElement) override { return E_NOTIMPL; }

 private:
  CATUnicodeString m_usStubPdmKey;
};

using KDNStubPdmNode = KDNStubPdmNodeOf<>;

class KDNStubPdmObjNode : public KDNStubPdmNodeOf<KDNIPdmObjNode> {
 public:
  HRESULT IsPdmRootNode(CATBoolean* pbIsPdmRootNode) override { return E_NOTIMPL; }
  HRESULT GetRightNodes(const CATUnicodeString& usRelationName, CATListValCATBaseUnknown_var* pPdmRels, CATListValCATBaseUnknown_var* pPdmObjs, const KDNNodesToRetrieve& NodesToRetrieve, const CATBoolean& bWithParentClasses, const CATListValCATUnicodeString& ExpectedClassNames, const CATBoolean& bNewestVersions) override { return E_NOTIMPL; }
  HRESULT GetLeftNodes(const CATUnicodeString& usRelationName, CATListValCATBaseUnknown_var* pPdmRels, CATListValCATBaseUnknown_var* pPdmObjs, const KDNNodesToRetrieve& NodesToRetrieve, const CATBoolean& bWithParentClasses, const CATListValCATUnicodeString& ExpectedClassNames, const CATBoolean& bNewestVersions) override { return E_NOTIMPL; }
  HRESULT ToXml(CATUnicodeString* pusPdmObjectXmlString, const CATUnicodeString& usInnerXml, const CATUnicodeString& usStartTagText, const CATBoolean& bWithRightRelations, const CATBoolean& bIdentifyingAttributesOnly, const CATBoolean& bWithNodeType, CATListValCATUnicodeString* pAdditionalAttrNames, KDNIPdmUpdCtx_var* pspIPdmUpdCtx, const CATBoolean& bWithStatusAttributes) override { return E_NOTIMPL; }
  HRESULT GetRightRelsWithRelatedNodes(const CATUnicodeString& usRelationName, const CATUnicodeString& usNodesRelatedAs, CATListValCATBaseUnknown_var* pRightPdmRels, CATListValCATBaseUnknown_var* pRelatedPdmNodes) override { return E_NOTIMPL; }
  HRESULT GetClassAttr(CATUnicodeString* pusAttrValue, CATUnicodeString* pusAttrName) override { return E_NOTIMPL; }
  HRESULT SetSchemaObjectPtr(KDNSchemaObject* pSchemaObject) override { return E_NOTIMPL; }
  HRESULT GetSchemaObjectPtr(KDNSchemaObject** ppSchemaObject) override { return E_NOTIMPL; }
  HRESULT RemoveAllAdjacentPdmRelNodes(const CATBoolean& bRemoveFromPdmSystem, const CATBoolean& bKeepRegistered) override { return E_NOTIMPL; }
  HRESULT RetrieveAdjacentRelationNodes(CATListValCATBaseUnknown_var* pAdjacentRelationNodes, int iDirection) override { return E_NOTIMPL; }
};

// A fake that declares its class (CATDeclareClass, whose IsA() hides the
// relation-class IsA below) adds "using KDNStubPdmRelNode::IsA;".
class KDNStubPdmRelNode : public KDNStubPdmNodeOf<KDNIPdmRelNode> {
 public:
  using CATBaseUnknown::IsA;  // the class-name query stays visible beside IsA below
  HRESULT SetLeftObject(const CATBaseUnknown_var& spLeftObject) override { return E_NOTIMPL; }
  HRESULT SetRightObject(const CATBaseUnknown_var& spRightObject) override { return E_NOTIMPL; }
  HRESULT GetLeftObject(KDNIPdmObjNode_var* pspIPdmObjNode) override { return E_NOTIMPL; }
  HRESULT GetRightObject(KDNIPdmObjNode_var* pspIPdmObjNode) override { return E_NOTIMPL; }
  HRESULT GetObjectKeys(CATUnicodeString* pusLeftObjKey, CATUnicodeString* pusRightObjKey, CATBoolean bStrict) override { return E_NOTIMPL; }
  HRESULT GetRelationAttr(CATUnicodeString* pusAttrValue, CATUnicodeString* pusAttrName) override { return E_NOTIMPL; }
  HRESULT GetLeftRelationshipAttr(CATUnicodeString* pusAttrValue, CATUnicodeString* pusAttrName) override { return E_NOTIMPL; }
  HRESULT GetRightRelationshipAttr(CATUnicodeString* pusAttrValue, CATUnicodeString* pusAttrName) override { return E_NOTIMPL; }
  HRESULT GetLeftRelationClassAttr(CATUnicodeString* pusAttrValue, CATUnicodeString* pusAttrName) override { return E_NOTIMPL; }
  HRESULT GetRightRelationClassAttr(CATUnicodeString* pusAttrValue, CATUnicodeString* pusAttrName) override { return E_NOTIMPL; }
  HRESULT IsA(const CATUnicodeString& usRelationClass, CATBoolean* pbIsA) override { return E_NOTIMPL; }
  HRESULT SetSchemaRelationPtr(KDNSchemaRelation* pSchemaRelation) override { return E_NOTIMPL; }
  HRESULT GetSchemaRelationPtr(KDNSchemaRelation** ppSchemaRelation) override { return E_NOTIMPL; }
  HRESULT ToXml(CATUnicodeString* pusPdmRelationXmlString, const CATUnicodeString& usInnerXml, const CATUnicodeString& usStartTagText, const CATBoolean& bWithLeftObject, const CATBoolean& bIdentifyingAttributesOnly, const CATBoolean& bWithNodeType) override { return E_NOTIMPL; }
  HRESULT SetRelatedNode(const CATUnicodeString& usRole, const KDNIPdmNode_var& spIPdmNode) override { return E_NOTIMPL; }
  HRESULT GetRelatedNode(const CATUnicodeString& usRole, KDNIPdmNode_var* pspIPdmNode) override { return E_NOTIMPL; }
  HRESULT SetCachedTrafoMatrices(const CATListValKDNTrafoMatrix& TrafoMatrices) override { return E_NOTIMPL; }
  HRESULT GetCachedTrafoMatrices(CATListValKDNTrafoMatrix* pTrafoMatrices) override { return E_NOTIMPL; }
  HRESULT SetCachedIsMQty(const CATBoolean& bIsMultiQuantity) override { return E_NOTIMPL; }
  HRESULT GetCachedIsMQty(CATBoolean* pbIsMultiQuantity) override { return E_NOTIMPL; }
  HRESULT SetCachedMQtyLocalInstances(const CATListValCATUnicodeString& MatrixIndexStrings, const CATListValCATUnicodeString& LocalInstanceNames) override { return E_NOTIMPL; }
  HRESULT GetCachedMQtyLocalInstances(CATListValCATUnicodeString* pMatrixIndexStrings, CATListValCATUnicodeString* pLocalInstanceNames) override { return E_NOTIMPL; }
  HRESULT SetCachedMQtyLocalOrigInstances(const CATListValCATUnicodeString& LocalOrigInstanceNames) override { return E_NOTIMPL; }
  HRESULT GetCachedMQtyLocalOrigInstances(CATListValCATUnicodeString* pLocalOrigInstanceNames) override { return E_NOTIMPL; }
  HRESULT SetCachedMQtyInstances(const CATRawCollint& TrafoIndices, const CATListValCATUnicodeString& InstanceNames) override { return E_NOTIMPL; }
  HRESULT GetCachedMQtyInstances(CATRawCollint* pTrafoIndices, CATListValCATUnicodeString* pInstanceNames) override { return E_NOTIMPL; }
  HRESULT SetCachedMQtyOrigInstances(const CATListValCATUnicodeString& OrigInstanceNames) override { return E_NOTIMPL; }
  HRESULT GetCachedMQtyOrigInstances(CATListValCATUnicodeString* pOrigInstanceNames) override { return E_NOTIMPL; }
};

class KDNStubNodeRelations : public KDNINodeRelations {
 public:
  HRESULT SetRightNodeList(const CATUnicodeString& usRelationName, const CATListValCATBaseUnknown_var& Nodes) override { return E_NOTIMPL; }
  HRESULT AddRightNode(const CATUnicodeString& usRelationName, const CATBaseUnknown_var& spNode, KDNPlaceToAdd PlaceToAdd, CATBoolean bFailIfPresent) override { return E_NOTIMPL; }
  HRESULT RemoveRightNode(const CATUnicodeString& usRelationName, const CATBaseUnknown_var& spNode) override { return E_NOTIMPL; }
  HRESULT RightNodeExists(const CATUnicodeString& usRelationName, const CATBaseUnknown_var& spNode, CATBoolean* pbExists) override { return E_NOTIMPL; }
  HRESULT SetLeftNodeList(const CATUnicodeString& usRelationName, const CATListValCATBaseUnknown_var& Nodes) override { return E_NOTIMPL; }
  HRESULT AddLeftNode(const CATUnicodeString& usRelationName, const CATBaseUnknown_var& spNode, KDNPlaceToAdd PlaceToAdd, CATBoolean bFailIfPresent) override { return E_NOTIMPL; }
  HRESULT RemoveLeftNode(const CATUnicodeString& usRelationName, const CATBaseUnknown_var& spNode) override { return E_NOTIMPL; }
  HRESULT LeftNodeExists(const CATUnicodeString& usRelationName, const CATBaseUnknown_var& spNode, CATBoolean* pbExists) override { return E_NOTIMPL; }
  HRESULT RemoveAllRels(KDNINodeRelations_var* pspINodeRelationsOnNodeToTransferRelationsTo) override { return E_NOTIMPL; }
  HRESULT GetRightNodeList(const CATUnicodeString& usRelationName, CATListValCATBaseUnknown_var* pNodeList, const KDNNodesToRetrieve& NodesToRetrieve) override { return E_NOTIMPL; }
  HRESULT GetLeftNodeList(const CATUnicodeString& usRelationName, CATListValCATBaseUnknown_var* pNodeList, const KDNNodesToRetrieve& NodesToRetrieve) override { return E_NOTIMPL; }
  HRESULT GetRightRelationNames(CATListValCATUnicodeString* pRelationNames, const CATBoolean& bWithoutPdmToRep) override { return E_NOTIMPL; }
  HRESULT GetLeftRelationNames(CATListValCATUnicodeString* pRelationNames, const CATBoolean& bWithoutPdmToRep) override { return E_NOTIMPL; }
  HRESULT GetRightRelationsCount(int* pCount, CATBoolean bWithoutTreeRelations) override { return E_NOTIMPL; }
  HRESULT GetLeftRelationsCount(int* pCount, CATBoolean bWithoutTreeRelations) override { return E_NOTIMPL; }
  HRESULT GetAllRightRelations(CATListValCATBaseUnknown_var* pNodeList, CATBoolean bWithoutPdmToRep, const KDNNodesToRetrieve& NodesToRetrieve) override { return E_NOTIMPL; }
  HRESULT GetAllLeftRelations(CATListValCATBaseUnknown_var* pNodeList, CATBoolean bWithoutPdmToRep, const KDNNodesToRetrieve& NodesToRetrieve) override { return E_NOTIMPL; }
  HRESULT GetFirstNodeOfEachRightPdmRelation(CATListValCATBaseUnknown_var* pNodeList) override { return E_NOTIMPL; }
  HRESULT GetFirstNodeOfEachLeftPdmRelation(CATListValCATBaseUnknown_var* pNodeList) override { return E_NOTIMPL; }
};

#endif
