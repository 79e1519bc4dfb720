/*
 * Declares the abstract interface by which the window code works with one node of the displayed
 * tree. Object nodes and relation nodes share this type, so callers ask which kind they hold and
 * then move to children, parents or the PDM node behind it. What is shown below a node follows
 * from the relations recorded on it, and outdated children are first marked and then cleaned up in
 * a second step. Several tree nodes can stand for the same PDM node, which is why the tree node
 * and the PDM node have separate keys.
 */
#ifndef KDNIRepNode_h
#define KDNIRepNode_h
// A tree node of a PDM window, standing for one PDM object or relation node:
// navigation, display, the PDM node shown and its attributes, the relations to show
// below it, removal marks, window and container, context menus, XML form, debug
// information, action index and cached data, marks and colour. Begins with the two
// operations of KDNINode. Implemented on the late type KDNRepNode.

#include "KDNInterfaces.h"
#include "CATMacForIUnknown.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"

// Announced only, because the methods take them by pointer or reference. An implementing source
// has to include the real headers.
class CATCmdAccess;
class CATFrmEditor;
class CATFrmWindow;
class CATHashTabKDNHashTableNodeAttributePtrValue;
class CATHashTabKDNHashTableStringValue;
class CATListValKDNContextMenuInfo;
class CATListValKDNNodeRelationInfo;
class KDNContextMenuInfo;
class KDNIPdmNode_var;
class KDNIRepNodeCont_var;
// Needed before the class because parent and child queries return this handler; its definition is
// generated after the interface.
class KDNIRepNode_var;
class KDNNodeRelationInfo;

extern ExportedByKDNInterfaces const IID IID_KDNIRepNode;

// The first two slots match KDNINode in order and signature, so changes there have to be made in
// both interfaces together.
class ExportedByKDNInterfaces KDNIRepNode : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // The operations of KDNINode, in the same order.
  virtual HRESULT GetNodeDescriptionString(CATUnicodeString* pusNodeDescriptionString) = 0;
  virtual HRESULT GetPdmClass(CATUnicodeString* pusPdmClass) = 0;

  // Own operations.
  virtual HRESULT IsRepRootNode(CATBoolean* pbIsRepRootNode) = 0;
  // Sorts the children into relation nodes and object nodes. The overload without the second list
  // returns both kinds mixed, and the caller must then test each child with RepresentsPdmObjNode
  // or RepresentsPdmRelNode.
  virtual HRESULT GetDirectChildren(CATListValCATBaseUnknown_var* pListOfRelRepNodes,
                                    CATListValCATBaseUnknown_var* pListOfObjRepNodes,
                                    CATBoolean bSkipRightToLeft) = 0;
  virtual HRESULT GetDirectChildren(CATListValCATBaseUnknown_var* pListOfRepNodes,
                                    CATBoolean bSkipRightToLeft) = 0;
  // Meant for a relation node, so check the kind with RepresentsPdmRelNode first.
  virtual HRESULT GetSingleDirectObjChildOfRelRepNode(KDNIRepNode_var* pspIRepNodeOnChildObj) = 0;
  virtual HRESULT GetFilteredDirectChildren(const CATUnicodeString& usClassName,
                                            CATListValCATBaseUnknown_var* pListOfRepNodes) = 0;
  // Filters by the value of one attribute, while the shorter overload filters by class name. The
  // number of strings alone selects the form, so an attribute name passed without a value is taken
  // as a class name.
  virtual HRESULT GetFilteredDirectChildren(const CATUnicodeString& usAttrName,
                                            const CATUnicodeString& usAttrValue,
                                            CATListValCATBaseUnknown_var* pListOfRepNodes) = 0;
  virtual HRESULT GetAllChildren(CATListValCATBaseUnknown_var* pListOfRepNodes,
                                 CATBoolean bSkipRightToLeft) = 0;
  virtual HRESULT GetParent(KDNIRepNode_var* pspIRepNode) = 0;
  // Steps over the relation node in between and returns it separately. GetParent makes a single
  // step, so from an object it may end on a relation.
  virtual HRESULT GetParentObject(KDNIRepNode_var* pspIRepNodeOnParentObject,
                                  KDNIRepNode_var* pspIRepNodeOnRelation) = 0;
  // bInsertAtFront sets the order of the path. Climbing from a node to B and then to the root A,
  // inserting at the front gives A, B, while appending gives B, A.
  virtual HRESULT GetRootParentObject(KDNIRepNode_var* pspIRepNodeOnRootParentObject,
                                      CATListValCATBaseUnknown_var* pPath,
                                      CATBoolean bInsertAtFront) = 0;
  virtual HRESULT IsRepDefaultNode(CATBoolean* pbIsRepDefaultNode) = 0;
  virtual HRESULT Redraw(const CATBoolean& bWithDescendants) = 0;
  // bObjectOfRelation matters on a relation node, where the object it leads to can be meant
  // instead of the relation itself.
  virtual HRESULT Highlight(const CATBoolean& bEmptyHso, const CATBoolean& bObjectOfRelation) = 0;
  virtual HRESULT Preselect(const CATBoolean& bEmptyPso) = 0;
  virtual HRESULT GetDisplayString(CATUnicodeString* pusDisplayString, CATBoolean bMultiLine) = 0;
  virtual HRESULT GetIconName(CATUnicodeString* pusIconName, int iIconSize) = 0;
  virtual HRESULT GetRefreshIcon(CATBoolean* pbRefreshIcon) = 0;
  virtual HRESULT GetPdmNode(KDNIPdmNode_var* pspIPdmNode, CATBoolean bTrace,
                             CATBoolean* pbLinked) = 0;
  // bUseRepNodeKey chooses between the key of the PDM node and that of the tree node. The two are
  // not interchangeable in a lookup: one PDM node may be shown several times in the tree.
  virtual HRESULT GetPdmNodeKey(CATUnicodeString* pusKey, CATBoolean bUseRepNodeKey) = 0;
  virtual HRESULT GetPdmNodeAttributeValue(const CATUnicodeString& usAttrName,
                                           CATUnicodeString* pusValue) = 0;
  // Hands out the address of a table and does not fill one owned by the caller, so a write through
  // it changes the data seen by others who use that table.
  virtual HRESULT GetAttributeHashTablePtr(
      CATHashTabKDNHashTableNodeAttributePtrValue** ppAttrsHt) = 0;
  // The output pointer type selects among the three overloads. This one lacks bAcceptEmpty because
  // a flag has no empty form. pbExists reports a missing entry separately from the value, so FALSE
  // in pbValue need not mean that the entry is there.
  virtual HRESULT GetPdmNodeKdnInfoValue(const CATUnicodeString& usEntryName, CATBoolean* pbValue,
                                         CATBoolean bPrintError, CATBoolean* pbExists) = 0;
  virtual HRESULT GetPdmNodeKdnInfoValue(const CATUnicodeString& usEntryName,
                                         CATListValCATUnicodeString* pValues,
                                         CATBoolean bPrintError, CATBoolean* pbExists,
                                         CATBoolean bAcceptEmpty) = 0;
  virtual HRESULT GetPdmNodeKdnInfoValue(const CATUnicodeString& usEntryName,
                                         CATUnicodeString* pusValue, CATBoolean bPrintError,
                                         CATBoolean* pbExists, CATBoolean bAcceptEmpty) = 0;
  virtual HRESULT GetPdmNodeClassName(CATUnicodeString* pusClassName) = 0;
  virtual HRESULT RepresentsPdmObjNode(CATBoolean* pbRepresentsPdmObjNode) = 0;
  // A relation that stands for a quantity above one is flagged in pbIsMultiQuantity, so the count
  // of relation nodes is not necessarily the count of parts.
  virtual HRESULT RepresentsPdmRelNode(CATBoolean* pbRepresentsPdmRelNode,
                                       CATBoolean* pbIsMultiQuantity) = 0;
  virtual HRESULT AddPdmRelationToBeDisplayed(const KDNNodeRelationInfo& NodeRelationInfo) = 0;
  virtual HRESULT RemovePdmRelationToBeDisplayed(const KDNNodeRelationInfo& NodeRelationInfo) = 0;
  // Works on the list as a whole, where the Add and Remove calls above change one entry. Read it
  // with GetPdmRelationsToBeDisplayed first if existing entries are to be kept.
  virtual HRESULT SetPdmRelationsToBeDisplayed(
      const CATListValKDNNodeRelationInfo& NodeRelationInfos) = 0;
  virtual HRESULT GetPdmRelationsToBeDisplayed(
      CATListValKDNNodeRelationInfo* pNodeRelationInfos) = 0;
  // First of two steps: marking leaves the children in the tree, and CleanUpChildren takes out the
  // marked ones. Between the two, SetMarkForRemoval with FALSE can still keep a node.
  virtual HRESULT MarkChildrenForRemoval(const CATListValKDNNodeRelationInfo& NodeRelationInfos,
                                         const CATBoolean& bRecursive) = 0;
  virtual HRESULT MarkChildrenForRemoval(const KDNNodeRelationInfo& NodeRelationInfo,
                                         const CATBoolean& bRecursive) = 0;
  virtual HRESULT SetMarkForRemoval(const CATBoolean& bMarkForRemoval) = 0;
  virtual HRESULT GetMarkForRemoval(CATBoolean* pbMarkForRemoval) = 0;
  // Acts on marks set earlier, so without a preceding marking call there is nothing to remove. Use
  // the same bRecursive as for the marking, or marks on deeper levels stay behind.
  virtual HRESULT CleanUpChildren(const CATBoolean& bRecursive) = 0;
  virtual HRESULT SetSinglePdmRelationToBeDisplayed(
      const KDNNodeRelationInfo& NodeRelationInfo) = 0;
  virtual HRESULT GetSinglePdmRelationToBeDisplayed(KDNNodeRelationInfo* pNodeRelationInfo) = 0;
  virtual HRESULT CheckPdmRelationToBeDisplayed(const KDNNodeRelationInfo& NodeRelationInfo,
                                                CATBoolean* pbToBeDisplayed) = 0;
  // Concerns the relation leading to the node on the left, which is kept apart from the relations
  // to be displayed below this node.
  virtual HRESULT SetPdmRelationToLeftNode(const KDNNodeRelationInfo& NodeRelationInfo) = 0;
  virtual HRESULT GetPdmRelationToLeftNode(KDNNodeRelationInfo* pNodeRelationInfo) = 0;
  virtual HRESULT SetFrmWindowPtr(CATFrmWindow* pFrmWindow) = 0;
  virtual HRESULT GetFrmWindowPtr(CATFrmWindow** ppFrmWindow) = 0;
  // Lets a caller find out whether a window is recorded before asking for the pointer.
  virtual HRESULT FrmWindowPtrExists(CATBoolean* pbFrmWindowPtrExists) = 0;
  virtual HRESULT GetFrmEditorPtr(CATFrmEditor** ppFrmEditor) = 0;
  // The menu chain is a pointer to a pointer, so the call can replace the start of the chain held
  // by the caller.
  virtual HRESULT InitContextMenuInfo(
      CATCmdAccess** oMenuChain, CATHashTabKDNHashTableStringValue* pContextMenuInfoSetHt,
      CATHashTabKDNHashTableStringValue* pExpandSubMenuInfoSetHt) = 0;
  virtual HRESULT GetContextMenuInfo(CATListValKDNContextMenuInfo* pContextMenuInfoList,
                                     KDNContextMenuInfo* pContextSubMenuInfo,
                                     CATListValKDNContextMenuInfo* pExpandSubMenuInfoList,
                                     CATListValCATBaseUnknown_var* iSelectedRepNodes) = 0;
  // Returns four table addresses of identical type, two for the PDM window and two for the query
  // dialog. Swapped arguments compile and would show the menus of one place in the other.
  virtual HRESULT GetContextMenuInfoSetHtPtrs(
      CATHashTabKDNHashTableStringValue** ppPdmWndCtxMenuInfoSetHt,
      CATHashTabKDNHashTableStringValue** ppPdmWndCtxSubMenuInfoSetHt,
      CATHashTabKDNHashTableStringValue** ppQueryDlgCtxMenuInfoSetHt,
      CATHashTabKDNHashTableStringValue** ppQueryDlgCtxSubMenuInfoSetHt) = 0;
  virtual HRESULT ToXml(CATUnicodeString* pusRepNodeXmlString) = 0;
  virtual HRESULT SetRepNodeContainer(const KDNIRepNodeCont_var& spIRepNodeCont) = 0;
  virtual HRESULT GetRepNodeContainer(KDNIRepNodeCont_var* pspIRepNodeCont) = 0;
  virtual HRESULT GetContainerId(int* piContainerId) = 0;
  virtual HRESULT AddDebugAttribute(const CATUnicodeString& usName,
                                    const CATUnicodeString& usValue) = 0;
  // With bToAllRepNodesOfPdmNode the text goes to the other tree nodes of the same PDM node too,
  // not just to this one.
  virtual HRESULT AddDebugInfoString(const CATUnicodeString& usDebugInfo,
                                     const CATBoolean& bToAllRepNodesOfPdmNode) = 0;
  virtual HRESULT AddPdmNodeKeyForDebug(const CATUnicodeString& usPdmNodeKey) = 0;
  virtual HRESULT PrintDebugInfo() = 0;
  virtual HRESULT GetPdmNodeActionIndex(int* pActionIndex) = 0;
  virtual HRESULT PdmNodeIsIsAffectedByCurrentAction(CATBoolean* pbIsAffected) = 0;
  // The caller passes an index it kept from an earlier action. The node's own index comes back in
  // the same call, so a caller holding an outdated one can take over the new value without calling
  // GetPdmNodeActionIndex.
  virtual HRESULT ActionIndexIsCurrent(int iActionIndex, CATBoolean* pbIsCurrent,
                                       int* piPdmNodeActionIndex) = 0;
  virtual HRESULT UseCachedDataAtUpdate(CATBoolean* pbUseCachedData) = 0;
  // Setter with the name of the query above. An integer argument, even a literal 0, selects this
  // form, because an exact match wins over the conversion to a null pointer.
  virtual HRESULT UseCachedDataAtUpdate(int iUseCachedData) = 0;
  virtual HRESULT HasSameRepNodeKey(const KDNIRepNode_var& spIRepNodeOnOtherNode,
                                    CATBoolean* pbSameRepNodeKey) = 0;
  virtual HRESULT GetRepNodeKey(CATUnicodeString* pusRepNodeKey) = 0;
  // This mark is separate from the one of SetMarkForRemoval, and CleanUpChildren is not driven by
  // it.
  virtual HRESULT SetMarkOnNode(CATBoolean bIsMarked) = 0;
  virtual HRESULT NodeIsMarked(CATBoolean* pbIsMarked) = 0;
  virtual HRESULT SetChildRepNodesForSelection(
      const CATListValCATBaseUnknown_var& ChildRepNodesForSelection) = 0;
  virtual HRESULT GetChildRepNodesForSelection(
      CATListValCATBaseUnknown_var* pChildRepNodesForSelection) = 0;
  // Answers for a child, whereas BelongsToExternalAuthoringTool answers for the node itself. Both
  // return the truth value directly, so neither can report an error.
  virtual CATBoolean ChildBelongsToExternalAuthTool() = 0;
  virtual void SetNodeColor(int iNodeColor) = 0;
  virtual int GetNodeColor() = 0;
  virtual CATBoolean BelongsToExternalAuthoringTool() = 0;
};

// Users should hold the node in the generated KDNIRepNode_var, which releases its reference when
// it goes out of scope.
CATDeclareHandler(KDNIRepNode, CATBaseUnknown);

#endif
