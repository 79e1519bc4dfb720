/*
 * Supplies the whole KDNIRepNode method set for tree-node fakes, with no tree behind it: no
 * parent, child, container or window is stored. The methods with an HRESULT fail without touching
 * their arguments, so a value handed to a setter cannot be read back through its getter. Four
 * methods return no HRESULT and behave quietly: the colour setter does nothing and the other three
 * return zero values. A fake builds its node by overriding the group of methods that its test
 * reads together.
 */
#ifndef KDNStubRepNode_h
#define KDNStubRepNode_h
// KDNIRepNode with every method answering E_NOTIMPL (empty values where no
// HRESULT is returned): the base of the tree-node fakes, which override what
// their tests use. It is no late type of its own: each fake declares and
// registers itself.

#include <type_traits>

#include "KDNIRepNode.h"

// A signature changed in KDNIRepNode shows up here as a compile error through override, so this
// class is the first place to adapt before the fakes. Nothing here calls another method of the
// node; overriding one method therefore never changes the answer of a second one.
class KDNStubRepNode : public KDNIRepNode {
 public:
  HRESULT GetNodeDescriptionString(CATUnicodeString* pusNodeDescriptionString) override { return E_NOTIMPL; }
  HRESULT GetPdmClass(CATUnicodeString* pusPdmClass) override { return E_NOTIMPL; }
  HRESULT IsRepRootNode(CATBoolean* pbIsRepRootNode) override { return E_NOTIMPL; }
  // Separates relation nodes from object nodes in two lists, while the next overload has a single
  // list. With both at E_NOTIMPL, a fake that answers one form does not feed the other, and its
  // declaration hides the other form for calls through the fake's type.
  HRESULT GetDirectChildren(CATListValCATBaseUnknown_var* pListOfRelRepNodes, CATListValCATBaseUnknown_var* pListOfObjRepNodes, CATBoolean bSkipRightToLeft) override { return E_NOTIMPL; }
  HRESULT GetDirectChildren(CATListValCATBaseUnknown_var* pListOfRepNodes, CATBoolean bSkipRightToLeft) override { return E_NOTIMPL; }
  HRESULT GetSingleDirectObjChildOfRelRepNode(KDNIRepNode_var* pspIRepNodeOnChildObj) override { return E_NOTIMPL; }
  // Told apart from the next overload by the number of arguments: a class name and a list here, an
  // attribute name, an attribute value and a list there. No filtering happens in either, and the
  // list stays as the caller passed it, neither cleared nor filled.
  HRESULT GetFilteredDirectChildren(const CATUnicodeString& usClassName, CATListValCATBaseUnknown_var* pListOfRepNodes) override { return E_NOTIMPL; }
  HRESULT GetFilteredDirectChildren(const CATUnicodeString& usAttrName, const CATUnicodeString& usAttrValue, CATListValCATBaseUnknown_var* pListOfRepNodes) override { return E_NOTIMPL; }
  HRESULT GetAllChildren(CATListValCATBaseUnknown_var* pListOfRepNodes, CATBoolean bSkipRightToLeft) override { return E_NOTIMPL; }
  // A failure, not a successful answer with a null handle. A fake that plays a root node has to
  // say so itself by overriding this method and returning success.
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
  HRESULT GetPdmNodeKey(CATUnicodeString* pusKey, CATBoolean bUseRepNodeKey) override { return E_NOTIMPL; }
  HRESULT GetPdmNodeAttributeValue(const CATUnicodeString& usAttrName, CATUnicodeString* pusValue) override { return E_NOTIMPL; }
  // The caller's table pointer is not set to null. Code that reads it after the failure uses
  // whatever was there before the call, so the pointer is meaningful just after a success.
  HRESULT GetAttributeHashTablePtr(CATHashTabKDNHashTableNodeAttributePtrValue** ppAttrsHt) override { return E_NOTIMPL; }
  // First of three overloads that share a name and differ in the type of the value pointer: a
  // flag, a list or a string. The flag form has no bAcceptEmpty argument. For the other two a
  // literal nullptr as value fits both and makes the call ambiguous. pbExists stays untouched too,
  // so an entry that does not exist has to be played by an override.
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
  // Takes a single relation where the overload above takes a list. The list form does not loop
  // over this one, so a fake that counts removals has to override the form that is called, or
  // both.
  HRESULT MarkChildrenForRemoval(const KDNNodeRelationInfo& NodeRelationInfo, const CATBoolean& bRecursive) override { return E_NOTIMPL; }
  HRESULT SetMarkForRemoval(const CATBoolean& bMarkForRemoval) override { return E_NOTIMPL; }
  // Independent of SetMarkForRemoval and of MarkChildrenForRemoval, which record nothing. A fake
  // used for clean-up tests needs its own flag behind these methods.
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
  // Four table pointers are outputs here, and on this failure none of them is assigned.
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
  // The pointer form asks for the setting and the int form below changes it, although both carry
  // the same name. Overload choice follows the argument type: UseCachedDataAtUpdate(0) picks the
  // int form, an exact match, and UseCachedDataAtUpdate(nullptr) picks this one.
  HRESULT UseCachedDataAtUpdate(CATBoolean* pbUseCachedData) override { return E_NOTIMPL; }
  HRESULT UseCachedDataAtUpdate(int iUseCachedData) override { return E_NOTIMPL; }
  HRESULT HasSameRepNodeKey(const KDNIRepNode_var& spIRepNodeOnOtherNode, CATBoolean* pbSameRepNodeKey) override { return E_NOTIMPL; }
  HRESULT GetRepNodeKey(CATUnicodeString* pusRepNodeKey) override { return E_NOTIMPL; }
  HRESULT SetMarkOnNode(CATBoolean bIsMarked) override { return E_NOTIMPL; }
  // Fails rather than reporting an unmarked node, also after SetMarkOnNode. A test that reads the
  // mark needs both methods overridden with a shared flag.
  HRESULT NodeIsMarked(CATBoolean* pbIsMarked) override { return E_NOTIMPL; }
  HRESULT SetChildRepNodesForSelection(const CATListValCATBaseUnknown_var& ChildRepNodesForSelection) override { return E_NOTIMPL; }
  HRESULT GetChildRepNodesForSelection(CATListValCATBaseUnknown_var* pChildRepNodesForSelection) override { return E_NOTIMPL; }
  // The empty braces value-initialise the return type, which gives zero and so reads as FALSE.
  // BelongsToExternalAuthoringTool below answers the same way, and neither tells the caller that a
  // stub replied.
  CATBoolean ChildBelongsToExternalAuthTool() override { return {}; }
  // Drops the colour. GetNodeColor then returns 0 whatever was set: after SetNodeColor(5) it still
  // gives 0. With no HRESULT on either side, a test about colours notices this just by comparing
  // values.
  void SetNodeColor(int iNodeColor) override {}
  int GetNodeColor() override { return {}; }
  CATBoolean BelongsToExternalAuthoringTool() override { return {}; }
};

#endif
