#ifndef KDNERepNodeOnRepNode_h
#define KDNERepNodeOnRepNode_h
// Data extension of the late type "KDNRepNode" implementing KDNIRepNode: the
// state of one tree node of a PDM window.
//
// What lives where. The tree node's key (its rep key: the PDM key, "-Rep-"
// and a process-wide number) and its XML element are its node attributes;
// its link to the PDM node it shows ("PdmToRep", the PDM node on its left)
// and its place in the tree ("RepToRep": parent on the left, children on the
// right) are its node relations. Only the tree-node container makes and
// dissolves these; the tree node never links or unlinks itself. This
// extension keeps the rest: the container (a counted handle, never reset
// once set), the frame window (a plain pointer the container keeps equal to
// its own), the relations shown below the node, marks and flags, debug notes
// and the context-menu tables.
//
// Reads are pure: no operation that answers a question changes the tree.
// No error escapes an operation: failures are returned (internal-error
// convention, KDNErrorUtil.h); a missing PDM node, parent or window is a
// plain E_FAIL without an error object.
//
// Sources of the operations, by group:
//   KDNRepNode.cpp                      late type, factory, construction,
//                                       node colour, icon-refresh flag, the
//                                       two KDNINode answers
//   KDNERepNodeOnRepNodeIdentity.cpp    rep key, default node, container and
//                                       its id, frame window and editor
//   KDNERepNodeOnRepNodeActions.cpp     action index, removal mark, general
//                                       mark, cached-data flag
//   KDNERepNodeOnRepNodeDebug.cpp       debug attributes, notes and print
//   KDNERepNodeOnRepNodePdmNode.cpp     the PDM node shown and its data
//   KDNERepNodeOnRepNodeRelations.cpp   relations shown, relation to parent
//   KDNERepNodeOnRepNodeParent.cpp      parent and root test
//   KDNERepNodeOnRepNodePending.cpp     operations not built yet (children and
//                                       parents walks, clean-up of children,
//                                       highlight and redraw, display string,
//                                       icons, saved-window element, context
//                                       menus, children for selection); each
//                                       group moves to a file of its own.

#include "KDNHashTableStringValue.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATListValKDNContextMenuInfo.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "CATMetaClass.h"
#include "KDNContextMenuInfo.h"
#include "KDNENodeOnNode.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNNodeRelationInfo.h"

class KDNERepNodeOnRepNode : public KDNENodeOnNode, public KDNIRepNode {
  CATDeclareClass;

 public:
  KDNERepNodeOnRepNode();
  ~KDNERepNodeOnRepNode() override;

  // ---- the two KDNINode answers (KDNRepNode.cpp) ----
  HRESULT GetNodeDescriptionString(CATUnicodeString* pusNodeDescriptionString) override;
  HRESULT GetPdmClass(CATUnicodeString* pusPdmClass) override;

  // ---- parent and root test (KDNERepNodeOnRepNodeParent.cpp) ----
  // TRUE when the node has not exactly one parent; never fails once the
  // flag is given.
  HRESULT IsRepRootNode(CATBoolean* pbIsRepRootNode) override;
  // The single left node under "RepToRep"; E_FAIL without an error object
  // for a root (none) or a broken tree (several).
  HRESULT GetParent(KDNIRepNode_var* pspIRepNode) override;

  // ---- not built yet (KDNERepNodeOnRepNodePending.cpp) ----
  HRESULT GetDirectChildren(CATListValCATBaseUnknown_var* pListOfRelRepNodes,
                            CATListValCATBaseUnknown_var* pListOfObjRepNodes, CATBoolean bSkipRightToLeft) override;
  HRESULT GetDirectChildren(CATListValCATBaseUnknown_var* pListOfRepNodes, CATBoolean bSkipRightToLeft) override;
  HRESULT GetSingleDirectObjChildOfRelRepNode(KDNIRepNode_var* pspIRepNodeOnChildObj) override;
  HRESULT GetFilteredDirectChildren(const CATUnicodeString& usClassName,
                                    CATListValCATBaseUnknown_var* pListOfRepNodes) override;
  HRESULT GetFilteredDirectChildren(const CATUnicodeString& usAttrName, const CATUnicodeString& usAttrValue,
                                    CATListValCATBaseUnknown_var* pListOfRepNodes) override;
  HRESULT GetAllChildren(CATListValCATBaseUnknown_var* pListOfRepNodes, CATBoolean bSkipRightToLeft) override;
  HRESULT GetParentObject(KDNIRepNode_var* pspIRepNodeOnParentObject,
                          KDNIRepNode_var* pspIRepNodeOnRelation) override;
  HRESULT GetRootParentObject(KDNIRepNode_var* pspIRepNodeOnRootParentObject, CATListValCATBaseUnknown_var* pPath,
                              CATBoolean bInsertAtFront) override;
  HRESULT Redraw(const CATBoolean& bWithDescendants) override;
  HRESULT Highlight(const CATBoolean& bEmptyHso, const CATBoolean& bObjectOfRelation) override;
  HRESULT Preselect(const CATBoolean& bEmptyPso) override;
  HRESULT GetDisplayString(CATUnicodeString* pusDisplayString, CATBoolean bMultiLine) override;
  HRESULT GetIconName(CATUnicodeString* pusIconName, int iIconSize) override;
  HRESULT MarkChildrenForRemoval(const CATListValKDNNodeRelationInfo& NodeRelationInfos,
                                 const CATBoolean& bRecursive) override;
  HRESULT MarkChildrenForRemoval(const KDNNodeRelationInfo& NodeRelationInfo, const CATBoolean& bRecursive) override;
  HRESULT CleanUpChildren(const CATBoolean& bRecursive) override;
  HRESULT InitContextMenuInfo(CATCmdAccess** oMenuChain, CATHashTabKDNHashTableStringValue* pContextMenuInfoSetHt,
                              CATHashTabKDNHashTableStringValue* pExpandSubMenuInfoSetHt) override;
  HRESULT GetContextMenuInfo(CATListValKDNContextMenuInfo* pContextMenuInfoList,
                             KDNContextMenuInfo* pContextSubMenuInfo,
                             CATListValKDNContextMenuInfo* pExpandSubMenuInfoList,
                             CATListValCATBaseUnknown_var* iSelectedRepNodes) override;
  HRESULT GetContextMenuInfoSetHtPtrs(CATHashTabKDNHashTableStringValue** ppPdmWndCtxMenuInfoSetHt,
                                      CATHashTabKDNHashTableStringValue** ppPdmWndCtxSubMenuInfoSetHt,
                                      CATHashTabKDNHashTableStringValue** ppQueryDlgCtxMenuInfoSetHt,
                                      CATHashTabKDNHashTableStringValue** ppQueryDlgCtxSubMenuInfoSetHt) override;
  HRESULT ToXml(CATUnicodeString* pusRepNodeXmlString) override;
  HRESULT SetChildRepNodesForSelection(const CATListValCATBaseUnknown_var& ChildRepNodesForSelection) override;
  HRESULT GetChildRepNodesForSelection(CATListValCATBaseUnknown_var* pChildRepNodesForSelection) override;
  CATBoolean ChildBelongsToExternalAuthTool() override;

  // ---- the PDM node shown (KDNERepNodeOnRepNodePdmNode.cpp) ----
  // The single left node under "PdmToRep"; without a link, the node filed
  // under the debug PDM node key in the session's PDM node container; E_FAIL
  // without an error object when there is none. At trace level 3 with
  // bTrace the missing node is traced with the debug information; a failure
  // of that printing is traced only.
  HRESULT GetPdmNode(KDNIPdmNode_var* pspIPdmNode, CATBoolean bTrace, CATBoolean* pbLinked) override;
  HRESULT GetPdmNodeKey(CATUnicodeString* pusKey, CATBoolean bUseRepNodeKey) override;
  HRESULT GetPdmNodeAttributeValue(const CATUnicodeString& usAttrName, CATUnicodeString* pusValue) override;
  HRESULT GetAttributeHashTablePtr(CATHashTabKDNHashTableNodeAttributePtrValue** ppAttrsHt) override;
  HRESULT GetPdmNodeKdnInfoValue(const CATUnicodeString& usEntryName, CATBoolean* pbValue, CATBoolean bPrintError,
                                 CATBoolean* pbExists) override;
  HRESULT GetPdmNodeKdnInfoValue(const CATUnicodeString& usEntryName, CATListValCATUnicodeString* pValues,
                                 CATBoolean bPrintError, CATBoolean* pbExists, CATBoolean bAcceptEmpty) override;
  HRESULT GetPdmNodeKdnInfoValue(const CATUnicodeString& usEntryName, CATUnicodeString* pusValue,
                                 CATBoolean bPrintError, CATBoolean* pbExists, CATBoolean bAcceptEmpty) override;
  HRESULT GetPdmNodeClassName(CATUnicodeString* pusClassName) override;
  HRESULT RepresentsPdmObjNode(CATBoolean* pbRepresentsPdmObjNode) override;
  HRESULT RepresentsPdmRelNode(CATBoolean* pbRepresentsPdmRelNode, CATBoolean* pbIsMultiQuantity) override;
  CATBoolean BelongsToExternalAuthoringTool() override;
  // The node filed under the debug PDM node key in the session's PDM node
  // container (never the window's); E_FAIL without an error object, and
  // *pbNodeExists untouched, when no key was recorded.
  HRESULT GetPdmNodeByKey(KDNIPdmNode_var* pspIPdmNode, CATBoolean* pbNodeExists);

  // ---- relations shown (KDNERepNodeOnRepNodeRelations.cpp) ----
  HRESULT AddPdmRelationToBeDisplayed(const KDNNodeRelationInfo& NodeRelationInfo) override;
  HRESULT RemovePdmRelationToBeDisplayed(const KDNNodeRelationInfo& NodeRelationInfo) override;
  HRESULT SetPdmRelationsToBeDisplayed(const CATListValKDNNodeRelationInfo& NodeRelationInfos) override;
  HRESULT GetPdmRelationsToBeDisplayed(CATListValKDNNodeRelationInfo* pNodeRelationInfos) override;
  HRESULT SetSinglePdmRelationToBeDisplayed(const KDNNodeRelationInfo& NodeRelationInfo) override;
  HRESULT GetSinglePdmRelationToBeDisplayed(KDNNodeRelationInfo* pNodeRelationInfo) override;
  HRESULT CheckPdmRelationToBeDisplayed(const KDNNodeRelationInfo& NodeRelationInfo,
                                        CATBoolean* pbToBeDisplayed) override;
  HRESULT SetPdmRelationToLeftNode(const KDNNodeRelationInfo& NodeRelationInfo) override;
  HRESULT GetPdmRelationToLeftNode(KDNNodeRelationInfo* pNodeRelationInfo) override;

  // ---- identity and bindings (KDNERepNodeOnRepNodeIdentity.cpp) ----
  HRESULT IsRepDefaultNode(CATBoolean* pbIsRepDefaultNode) override;
  HRESULT SetFrmWindowPtr(CATFrmWindow* pFrmWindow) override;
  // E_FAIL without an error object while no window is set; *ppFrmWindow
  // must be null on entry; no reference is added.
  HRESULT GetFrmWindowPtr(CATFrmWindow** ppFrmWindow) override;
  HRESULT FrmWindowPtrExists(CATBoolean* pbFrmWindowPtrExists) override;
  HRESULT GetFrmEditorPtr(CATFrmEditor** ppFrmEditor) override;
  // A null handle is refused; the container bound before stays.
  HRESULT SetRepNodeContainer(const KDNIRepNodeCont_var& spIRepNodeCont) override;
  HRESULT GetRepNodeContainer(KDNIRepNodeCont_var* pspIRepNodeCont) override;
  HRESULT GetContainerId(int* piContainerId) override;
  HRESULT HasSameRepNodeKey(const KDNIRepNode_var& spIRepNodeOnOtherNode, CATBoolean* pbSameRepNodeKey) override;
  HRESULT GetRepNodeKey(CATUnicodeString* pusRepNodeKey) override;
  // The node that the container files under this node's key, and whether
  // there is one (a node still in its container finds itself).
  HRESULT GetRepNodeByKey(KDNIRepNode_var* pspIRepNode, CATBoolean* pbNodeExists);

  // ---- debug information (KDNERepNodeOnRepNodeDebug.cpp) ----
  HRESULT AddDebugAttribute(const CATUnicodeString& usName, const CATUnicodeString& usValue) override;
  HRESULT AddDebugInfoString(const CATUnicodeString& usDebugInfo, const CATBoolean& bToAllRepNodesOfPdmNode) override;
  HRESULT AddPdmNodeKeyForDebug(const CATUnicodeString& usPdmNodeKey) override;
  HRESULT PrintDebugInfo() override;

  // ---- action index, marks, cached data (KDNERepNodeOnRepNodeActions.cpp) ----
  HRESULT SetMarkForRemoval(const CATBoolean& bMarkForRemoval) override;
  HRESULT GetMarkForRemoval(CATBoolean* pbMarkForRemoval) override;
  HRESULT GetPdmNodeActionIndex(int* pActionIndex) override;
  HRESULT PdmNodeIsIsAffectedByCurrentAction(CATBoolean* pbIsAffected) override;
  HRESULT ActionIndexIsCurrent(int iActionIndex, CATBoolean* pbIsCurrent, int* piPdmNodeActionIndex) override;
  HRESULT UseCachedDataAtUpdate(CATBoolean* pbUseCachedData) override;
  HRESULT UseCachedDataAtUpdate(int iUseCachedData) override;
  // The marks never fail on the display string: it is built for the trace
  // line only, while tracing.
  HRESULT SetMarkOnNode(CATBoolean bIsMarked) override;
  HRESULT NodeIsMarked(CATBoolean* pbIsMarked) override;

  // ---- node colour and icon-refresh flag (KDNRepNode.cpp) ----
  void SetNodeColor(int iNodeColor) override;
  int GetNodeColor() override;
  HRESULT GetRefreshIcon(CATBoolean* pbRefreshIcon) override;

 private:
  KDNERepNodeOnRepNode(const KDNERepNodeOnRepNode&) = delete;
  KDNERepNodeOnRepNode& operator=(const KDNERepNodeOnRepNode&) = delete;

  // The node's own key (its node attributes).
  HRESULT ReadOwnKey(CATUnicodeString* pusKey);

  CATFrmWindow* m_pFrmWindow;
  CATListValKDNNodeRelationInfo m_PdmRelationsToBeDisplayed;
  KDNNodeRelationInfo m_PdmRelationToLeftNode;
  KDNIRepNodeCont_var m_spIRepNodeCont;
  CATListValCATUnicodeString m_DebugInfoStrings;
  CATListValCATUnicodeString m_DebugAttrNames;
  CATListValCATUnicodeString m_DebugAttrValues;
  CATUnicodeString m_usPdmNodeKeyForDebug;
  CATBoolean m_bMarkForRemoval;
  CATListValKDNContextMenuInfo m_ContextMenuInfoList;
  KDNContextMenuInfo m_ContextSubMenuInfo;
  CATListValKDNContextMenuInfo m_ExpandSubMenuInfoList;
  CATHashTabKDNHashTableStringValue m_QueryDlgCtxMenuInfoSetHt;
  CATHashTabKDNHashTableStringValue m_QueryDlgCtxSubMenuInfoSetHt;
  CATHashTabKDNHashTableStringValue m_PdmWndCtxMenuInfoSetHt;
  CATHashTabKDNHashTableStringValue m_PdmWndCtxSubMenuInfoSetHt;
  CATBoolean m_bUseCachedDataAtUpdate;
  CATBoolean m_bIsMarked;
  CATListValCATBaseUnknown_var m_ChildRepNodesForSelection;
  int m_NodeColor;
  CATBoolean m_bRefreshIcon;
};

#endif
