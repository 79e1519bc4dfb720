#ifndef KDNFakeNodes_h
#define KDNFakeNodes_h
// Small fake components standing in for the node model in tests: every
// operation answers E_NOTIMPL (or an empty value) except the few a test reads.
// The stub lists follow the interface declarations and are regenerated when
// those change.

#include <type_traits>

#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATMetaClass.h"
#include "CATUnicodeString.h"
#include "KDNINode.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIRepNode.h"

// A PDM object node with a description and a key (KDNIPdmObjNode, KDNIPdmNode,
// KDNINode, KDNINodeAttributes).
class KDNFakePdmObjNode : public KDNIPdmObjNode, public KDNIPdmNode, public KDNINode, public KDNINodeAttributes {
  CATDeclareClass;

 public:
  // A new node held by the returned handle only.
  static KDNIPdmObjNode_var Make(const char* iDescription, const char* iKey, bool iDescriptionFails = false);

  CATUnicodeString m_usDescription;
  CATUnicodeString m_usKey;
  bool m_bDescriptionFails = false;

  HRESULT GetNodeDescriptionString(CATUnicodeString* pusNodeDescriptionString) override;
  HRESULT GetKey(CATUnicodeString* pusKey) override;

  // ---- not used by the tests ----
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
  const CATUnicodeString& GetPdmKey() override { static std::remove_cv_t<std::remove_reference_t<const CATUnicodeString&>> dummy{}; return dummy; }
  unsigned int GetPdmKeyHash() override { return {}; }
  void SetActionIndex(int iActionIndex) override {  }
  int GetActionIndex() override { return {}; }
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
  const unsigned int& GetKeyHash() override { static std::remove_cv_t<std::remove_reference_t<const unsigned int&>> dummy{}; return dummy; }
  HRESULT SetKey(const CATUnicodeString& usKey) override { return E_NOTIMPL; }
  HRESULT SetXmlElement(const CATIDOMElement_var& spIDOMElement) override { return E_NOTIMPL; }
  HRESULT GetXmlElement(CATIDOMElement_var* pspIDOMElement) override { return E_NOTIMPL; }
  HRESULT SetAttributeAsXmlNode(const CATIDOMElement_var& spIDOMElementOnAttr) override { return E_NOTIMPL; }
  HRESULT GetAllAttributeNames(CATListValCATUnicodeString* pNames) override { return E_NOTIMPL; }
  HRESULT AttributeIsDefined(const CATUnicodeString& usAttrName, CATBoolean* pbIsDefined) override { return E_NOTIMPL; }
  HRESULT GetAttributePtr(const CATUnicodeString& usAttrName, KDNNodeAttr** ppNodeAttr) override { return E_NOTIMPL; }
  HRESULT GetAttributeDataType(const CATUnicodeString& usAttrName, CATUnicodeString* pusDataType) override { return E_NOTIMPL; }
  HRESULT GetStringAttributeNames(CATListValCATUnicodeString* pNames) override { return E_NOTIMPL; }
  HRESULT GetStringAttributeValue(const CATUnicodeString& usAttrName, CATUnicodeString* pusValue, CATBoolean bFirstListValue, CATBoolean bDisplayValue) override { return E_NOTIMPL; }
  HRESULT GetStringAttributeValues(CATListValCATUnicodeString* pValues) override { return E_NOTIMPL; }
  HRESULT GetStringAttributePtr(const CATUnicodeString& usAttrName, KDNStringAttr** ppStringAttr) override { return E_NOTIMPL; }
  HRESULT GetStringAttributes(CATListPtrKDNStringAttr* pStringAttrs) override { return E_NOTIMPL; }
  HRESULT GetSimpleListAttributeNames(CATListValCATUnicodeString* pNames) override { return E_NOTIMPL; }
  HRESULT GetSimpleListAttributePtr(const CATUnicodeString& usAttrName, KDNSimpleListAttr** ppSimpleListAttr) override { return E_NOTIMPL; }
  HRESULT GetSimpleListAttributes(CATListPtrKDNSimpleListAttr* pSimpleListAttrs) override { return E_NOTIMPL; }
  HRESULT GetNameValueListAttributeNames(CATListValCATUnicodeString* pNames) override { return E_NOTIMPL; }
  HRESULT GetNameValueListAttributePtr(const CATUnicodeString& usAttrName, KDNNameValueListAttr** ppNameValueListAttr) override { return E_NOTIMPL; }
  HRESULT GetNameValueListAttributes(CATListPtrKDNNameValueListAttr* pNameValueListAttrs) override { return E_NOTIMPL; }
  HRESULT GetTableAttributeNames(CATListValCATUnicodeString* pNames) override { return E_NOTIMPL; }
  HRESULT GetTableAttributePtr(const CATUnicodeString& usAttrName, KDNTableAttr** ppTableAttr) override { return E_NOTIMPL; }
  HRESULT GetTableAttributes(CATListPtrKDNTableAttr* pTableAttrs) override { return E_NOTIMPL; }
  HRESULT GetObjectAttributeNames(CATListValCATUnicodeString* pNames) override { return E_NOTIMPL; }
  HRESULT GetObjectAttributePtr(const CATUnicodeString& usAttrName, KDNObjectAttr** ppObjectAttr) override { return E_NOTIMPL; }
  HRESULT GetObjectAttributes(CATListPtrKDNObjectAttr* pObjectAttrs) override { return E_NOTIMPL; }
  HRESULT AddStringAttributeValue(const CATUnicodeString& usAttrName, const CATUnicodeString& usValue) override { return E_NOTIMPL; }
  HRESULT ToXmlString(const CATListValCATUnicodeString& AttrNames, CATUnicodeString* pusXmlString, const CATUnicodeString& usInnerXml, const CATUnicodeString& usStartTagText, const CATUnicodeString& usMainXmlTag) override { return E_NOTIMPL; }
  HRESULT ToXmlString(CATUnicodeString* pusXmlString, const CATUnicodeString& usInnerXml, const CATUnicodeString& usStartTagText, const CATUnicodeString& usMainXmlTag) override { return E_NOTIMPL; }
  HRESULT SetCatiaAttribute(const CATUnicodeString& usName, const CATUnicodeString& usValue) override { return E_NOTIMPL; }
  HRESULT GetCatiaAttribute(const CATUnicodeString& usName, CATUnicodeString* pusValue) override { return E_NOTIMPL; }
  HRESULT SetCatiaAttributes(const CATListValCATUnicodeString& Names, const CATListValCATUnicodeString& Values) override { return E_NOTIMPL; }
  HRESULT GetCatiaAttributes(CATListValCATUnicodeString* pNames, CATListValCATUnicodeString* pValues) override { return E_NOTIMPL; }
  HRESULT PrintCatiaAttributes() override { return E_NOTIMPL; }
};

// A tree node showing the PDM node of a given key (KDNIRepNode, KDNINode).
class KDNFakeRepNode : public KDNIRepNode, public KDNINode {
  CATDeclareClass;

 public:
  // A new node held by the returned handle only; iFailKey: GetPdmNodeKey fails.
  static KDNIRepNode_var Make(const char* iPdmKey, bool iFailKey = false);

  CATUnicodeString m_usPdmKey;
  bool m_bFailKey = false;

  HRESULT GetPdmNodeKey(CATUnicodeString* pusKey, CATBoolean bUseRepNodeKey) override;

  // ---- not used by the tests ----
  HRESULT GetNodeDescriptionString(CATUnicodeString* pusNodeDescriptionString) override { return E_NOTIMPL; }
  HRESULT GetPdmClass(CATUnicodeString* pusPdmClass) override { return E_NOTIMPL; }
  HRESULT IsRepRootNode(CATBoolean* pbIsRepRootNode) override { return E_NOTIMPL; }
  HRESULT GetDirectChildren(CATListValCATBaseUnknown_var* pListOfRelRepNodes, CATListValCATBaseUnknown_var* pListOfObjRepNodes, CATBoolean bSkipRightToLeft) override { return E_NOTIMPL; }
  HRESULT GetDirectChildren(CATListValCATBaseUnknown_var* pListOfRepNodes, CATBoolean bSkipRightToLeft) override { return E_NOTIMPL; }
  HRESULT GetSingleDirectObjChildOfRelRepNode(KDNIRepNode_var* pspIRepNodeOnChildObj) override { return E_NOTIMPL; }
  HRESULT GetFilteredDirectChildren(const CATUnicodeString& usClassName, CATListValCATBaseUnknown_var* pListOfRepNodes) override { return E_NOTIMPL; }
  HRESULT GetFilteredDirectChildren(const CATUnicodeString& usAttrName, const CATUnicodeString& usAttrValue, CATListValCATBaseUnknown_var* pListOfRepNodes) override { return E_NOTIMPL; }
  HRESULT GetAllChildren(CATListValCATBaseUnknown_var* pListOfRepNodes, CATBoolean bSkipRightToLeft) override { return E_NOTIMPL; }
  HRESULT GetParent(KDNIRepNode_var* pspIRepNode) override { return E_NOTIMPL; }
  HRESULT GetParentObject(KDNIRepNode_var* pspIRepNodeOnParentObject, KDNIRepNode_var* pspIRepNodeOnRelation) override { return E_NOTIMPL; }
  HRESULT GetRootParentObject(KDNIRepNode_var* pspIRepNodeOnRootParentObject, CATListValCATBaseUnknown_var* pPath, CATBoolean bInsertAtFront) override { return E_NOTIMPL; }
  HRESULT IsRepDefaultNode(CATBoolean* pbIsRepDefaultNode) override { return E_NOTIMPL; }
  HRESULT Redraw(const CATBoolean& bWithDescendants) override { return E_NOTIMPL; }
  HRESULT Highlight(const CATBoolean& bEmptyHso, const CATBoolean& bObjectOfRelation) override { return E_NOTIMPL; }
  HRESULT Preselect(const CATBoolean& bEmptyPso) override { return E_NOTIMPL; }
  HRESULT GetDisplayString(CATUnicodeString* pusDisplayString, CATBoolean bMultiLine) override { return E_NOTIMPL; }
  HRESULT GetIconName(CATUnicodeString* pusIconName, int iIconSize) override { return E_NOTIMPL; }
  HRESULT GetRefreshIcon(CATBoolean* pbRefreshIcon) override { return E_NOTIMPL; }
  HRESULT GetPdmNode(KDNIPdmNode_var* pspIPdmNode, CATBoolean bTrace, CATBoolean* pbLinked) override { return E_NOTIMPL; }
  HRESULT GetPdmNodeAttributeValue(const CATUnicodeString& usAttrName, CATUnicodeString* pusValue) override { return E_NOTIMPL; }
  HRESULT GetAttributeHashTablePtr(CATHashTabKDNHashTableNodeAttributePtrValue** ppAttrsHt) override { return E_NOTIMPL; }
  HRESULT GetPdmNodeKdnInfoValue(const CATUnicodeString& usEntryName, CATBoolean* pbValue, CATBoolean bPrintError, CATBoolean* pbExists) override { return E_NOTIMPL; }
  HRESULT GetPdmNodeKdnInfoValue(const CATUnicodeString& usEntryName, CATListValCATUnicodeString* pValues, CATBoolean bPrintError, CATBoolean* pbExists, CATBoolean bAcceptEmpty) override { return E_NOTIMPL; }
  HRESULT GetPdmNodeKdnInfoValue(const CATUnicodeString& usEntryName, CATUnicodeString* pusValue, CATBoolean bPrintError, CATBoolean* pbExists, CATBoolean bAcceptEmpty) override { return E_NOTIMPL; }
  HRESULT GetPdmNodeClassName(CATUnicodeString* pusClassName) override { return E_NOTIMPL; }
  HRESULT RepresentsPdmObjNode(CATBoolean* pbRepresentsPdmObjNode) override { return E_NOTIMPL; }
  HRESULT RepresentsPdmRelNode(CATBoolean* pbRepresentsPdmRelNode, CATBoolean* pbIsMultiQuantity) override { return E_NOTIMPL; }
  HRESULT AddPdmRelationToBeDisplayed(const KDNNodeRelationInfo& NodeRelationInfo) override { return E_NOTIMPL; }
  HRESULT RemovePdmRelationToBeDisplayed(const KDNNodeRelationInfo& NodeRelationInfo) override { return E_NOTIMPL; }
  HRESULT SetPdmRelationsToBeDisplayed(const CATListValKDNNodeRelationInfo& NodeRelationInfos) override { return E_NOTIMPL; }
  HRESULT GetPdmRelationsToBeDisplayed(CATListValKDNNodeRelationInfo* pNodeRelationInfos) override { return E_NOTIMPL; }
  HRESULT MarkChildrenForRemoval(const CATListValKDNNodeRelationInfo& NodeRelationInfos, const CATBoolean& bRecursive) override { return E_NOTIMPL; }
  HRESULT MarkChildrenForRemoval(const KDNNodeRelationInfo& NodeRelationInfo, const CATBoolean& bRecursive) override { return E_NOTIMPL; }
  HRESULT SetMarkForRemoval(const CATBoolean& bMarkForRemoval) override { return E_NOTIMPL; }
  HRESULT GetMarkForRemoval(CATBoolean* pbMarkForRemoval) override { return E_NOTIMPL; }
  HRESULT CleanUpChildren(const CATBoolean& bRecursive) override { return E_NOTIMPL; }
  HRESULT SetSinglePdmRelationToBeDisplayed(const KDNNodeRelationInfo& NodeRelationInfo) override { return E_NOTIMPL; }
  HRESULT GetSinglePdmRelationToBeDisplayed(KDNNodeRelationInfo* pNodeRelationInfo) override { return E_NOTIMPL; }
  HRESULT CheckPdmRelationToBeDisplayed(const KDNNodeRelationInfo& NodeRelationInfo, CATBoolean* pbToBeDisplayed) override { return E_NOTIMPL; }
  HRESULT SetPdmRelationToLeftNode(const KDNNodeRelationInfo& NodeRelationInfo) override { return E_NOTIMPL; }
  HRESULT GetPdmRelationToLeftNode(KDNNodeRelationInfo* pNodeRelationInfo) override { return E_NOTIMPL; }
  HRESULT SetFrmWindowPtr(CATFrmWindow* pFrmWindow) override { return E_NOTIMPL; }
  HRESULT GetFrmWindowPtr(CATFrmWindow** ppFrmWindow) override { return E_NOTIMPL; }
  HRESULT FrmWindowPtrExists(CATBoolean* pbFrmWindowPtrExists) override { return E_NOTIMPL; }
  HRESULT GetFrmEditorPtr(CATFrmEditor** ppFrmEditor) override { return E_NOTIMPL; }
  HRESULT InitContextMenuInfo(CATCmdAccess** oMenuChain, CATHashTabKDNHashTableStringValue* pContextMenuInfoSetHt, CATHashTabKDNHashTableStringValue* pExpandSubMenuInfoSetHt) override { return E_NOTIMPL; }
  HRESULT GetContextMenuInfo(CATListValKDNContextMenuInfo* pContextMenuInfoList, KDNContextMenuInfo* pContextSubMenuInfo, CATListValKDNContextMenuInfo* pExpandSubMenuInfoList, CATListValCATBaseUnknown_var* iSelectedRepNodes) override { return E_NOTIMPL; }
  HRESULT GetContextMenuInfoSetHtPtrs(CATHashTabKDNHashTableStringValue** ppPdmWndCtxMenuInfoSetHt, CATHashTabKDNHashTableStringValue** ppPdmWndCtxSubMenuInfoSetHt, CATHashTabKDNHashTableStringValue** ppQueryDlgCtxMenuInfoSetHt, CATHashTabKDNHashTableStringValue** ppQueryDlgCtxSubMenuInfoSetHt) override { return E_NOTIMPL; }
  HRESULT ToXml(CATUnicodeString* pusRepNodeXmlString) override { return E_NOTIMPL; }
  HRESULT SetRepNodeContainer(const KDNIRepNodeCont_var& spIRepNodeCont) override { return E_NOTIMPL; }
  HRESULT GetRepNodeContainer(KDNIRepNodeCont_var* pspIRepNodeCont) override { return E_NOTIMPL; }
  HRESULT GetContainerId(int* piContainerId) override { return E_NOTIMPL; }
  HRESULT AddDebugAttribute(const CATUnicodeString& usName, const CATUnicodeString& usValue) override { return E_NOTIMPL; }
  HRESULT AddDebugInfoString(const CATUnicodeString& usDebugInfo, const CATBoolean& bToAllRepNodesOfPdmNode) override { return E_NOTIMPL; }
  HRESULT AddPdmNodeKeyForDebug(const CATUnicodeString& usPdmNodeKey) override { return E_NOTIMPL; }
  HRESULT PrintDebugInfo() override { return E_NOTIMPL; }
  HRESULT GetPdmNodeActionIndex(int* pActionIndex) override { return E_NOTIMPL; }
  HRESULT PdmNodeIsIsAffectedByCurrentAction(CATBoolean* pbIsAffected) override { return E_NOTIMPL; }
  HRESULT ActionIndexIsCurrent(int iActionIndex, CATBoolean* pbIsCurrent, int* piPdmNodeActionIndex) override { return E_NOTIMPL; }
  HRESULT UseCachedDataAtUpdate(CATBoolean* pbUseCachedData) override { return E_NOTIMPL; }
  HRESULT UseCachedDataAtUpdate(int iUseCachedData) override { return E_NOTIMPL; }
  HRESULT HasSameRepNodeKey(const KDNIRepNode_var& spIRepNodeOnOtherNode, CATBoolean* pbSameRepNodeKey) override { return E_NOTIMPL; }
  HRESULT GetRepNodeKey(CATUnicodeString* pusRepNodeKey) override { return E_NOTIMPL; }
  HRESULT SetMarkOnNode(CATBoolean bIsMarked) override { return E_NOTIMPL; }
  HRESULT NodeIsMarked(CATBoolean* pbIsMarked) override { return E_NOTIMPL; }
  HRESULT SetChildRepNodesForSelection(const CATListValCATBaseUnknown_var& ChildRepNodesForSelection) override { return E_NOTIMPL; }
  HRESULT GetChildRepNodesForSelection(CATListValCATBaseUnknown_var* pChildRepNodesForSelection) override { return E_NOTIMPL; }
  CATBoolean ChildBelongsToExternalAuthTool() override { return {}; }
  void SetNodeColor(int iNodeColor) override {  }
  int GetNodeColor() override { return {}; }
  CATBoolean BelongsToExternalAuthoringTool() override { return {}; }
};

#endif
