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
//   KDNERepNodeOnRepNodeChildren.cpp    direct children
//   KDNERepNodeOnRepNodeWalks.cpp       filtered and all children, the object
//                                       child, parent object and root
//   KDNERepNodeOnRepNodeCleanUp.cpp     removal marks and clean-up of
//                                       children, child groups
//                                       (KDNChildRepNodeInfo.cpp), children
//                                       for selection
//   KDNERepNodeOnRepNodeNames.cpp       relationship names
//   KDNERepNodeOnRepNodeMenu.cpp        context menus: set-up, items, groups
//   KDNERepNodeOnRepNodeMenuExpand.cpp  expand, custom-expand, custom-action
//                                       and configuration sub-menu items
//   KDNERepNodeOnRepNodeMenuInfo.cpp    context-menu tables and key sets
//   KDNERepNodeOnRepNodeHighlight.cpp   highlight, preselection, redraw
//   KDNERepNodeOnRepNodeDisplay.cpp     display string
//   KDNERepNodeOnRepNodeIcons.cpp       icon names
//   KDNERepNodeOnRepNodeXml.cpp         saved-window element
//   KDNERepNodeOnRepNodePending.cpp     operations not built yet (context
//                                       menus); each group moves to a file of
//                                       its own.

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
#include "KDNTreeLinkStamp.h"

#include <functional>

class CATCmdContainer;
class CATListValKDNChildRepNodeInfo;
class CATListValKDNDynIconNameSubstring;
class KDNSchemaNode;
class KDNSchemaRelationship;
struct KDNRepNodeMenuRun;

class KDNIPdmNode;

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

  // ---- direct children (KDNERepNodeOnRepNodeChildren.cpp) ----
  // The right nodes under "RepToRep" in link order; never changes the tree.
  // A relation node with several object children answers only the newest
  // (greatest PDM action index, the first of equal ones); the tree update
  // removes the others. bSkipRightToLeft leaves out, from the answer only,
  // relation children shown from their right end.
  HRESULT GetDirectChildren(CATListValCATBaseUnknown_var* pListOfRepNodes, CATBoolean bSkipRightToLeft) override;
  // For an object node: its relation children and, at the same positions,
  // the single object child under each.
  HRESULT GetDirectChildren(CATListValCATBaseUnknown_var* pListOfRelRepNodes,
                            CATListValCATBaseUnknown_var* pListOfObjRepNodes, CATBoolean bSkipRightToLeft) override;

  // ---- walks below and above a node (KDNERepNodeOnRepNodeWalks.cpp) ----
  // Reads only: none of them changes the tree. Walks over the depth of the
  // tree keep their own stack, so a deep tree cannot exhaust the call stack.
  // The object child under a relation node (the newest, as the direct
  // children answer it); *pspIRepNodeOnChildObj is written only on success.
  HRESULT GetSingleDirectObjChildOfRelRepNode(KDNIRepNode_var* pspIRepNodeOnChildObj) override;
  // Direct children of that PDM class: exactly for object children, by the
  // relation class test (KDNIPdmRelNode::IsA) for relation children.
  HRESULT GetFilteredDirectChildren(const CATUnicodeString& usClassName,
                                    CATListValCATBaseUnknown_var* pListOfRepNodes) override;
  // Direct children whose PDM node's string attribute equals the value; a
  // child whose attribute cannot be read is left out.
  HRESULT GetFilteredDirectChildren(const CATUnicodeString& usAttrName, const CATUnicodeString& usAttrValue,
                                    CATListValCATBaseUnknown_var* pListOfRepNodes) override;
  // Appends every node below: the node's children, then everything below
  // its first child (in the same order), then below the second, and so on.
  HRESULT GetAllChildren(CATListValCATBaseUnknown_var* pListOfRepNodes, CATBoolean bSkipRightToLeft) override;
  // The nearest object node above and the relation node between.
  HRESULT GetParentObject(KDNIRepNode_var* pspIRepNodeOnParentObject,
                          KDNIRepNode_var* pspIRepNodeOnRelation) override;
  // The topmost object node of the branch and the relation nodes passed.
  HRESULT GetRootParentObject(KDNIRepNode_var* pspIRepNodeOnRootParentObject, CATListValCATBaseUnknown_var* pPath,
                              CATBoolean bInsertAtFront) override;
  CATBoolean ChildBelongsToExternalAuthTool() override;

  // ---- clean-up of children, child groups, children for selection
  // (KDNERepNodeOnRepNodeCleanUp.cpp) ----
  // Marks the relation children shown for the relations (recursively: in the
  // whole branch). Each mark remembers the action index at which it was set.
  // A failed run leaves no mark in the branch.
  HRESULT MarkChildrenForRemoval(const CATListValKDNNodeRelationInfo& NodeRelationInfos,
                                 const CATBoolean& bRecursive) override;
  HRESULT MarkChildrenForRemoval(const KDNNodeRelationInfo& NodeRelationInfo, const CATBoolean& bRecursive) override;
  // Keeps the relation children whose PDM nodes the current or the previous
  // action changed, or that were changed after they were marked, and has the
  // container remove every other marked child with its subtree. On every
  // path it ends with no removal mark left in the branch.
  HRESULT CleanUpChildren(const CATBoolean& bRecursive) override;
  HRESULT SetChildRepNodesForSelection(const CATListValCATBaseUnknown_var& ChildRepNodesForSelection) override;
  HRESULT GetChildRepNodesForSelection(CATListValCATBaseUnknown_var* pChildRepNodesForSelection) override;
  // Groups the children by the relations, in the order of the relations: one
  // group per relation shown by at least one child.
  HRESULT GetChildRepNodeInfo(const CATListValCATBaseUnknown_var& ChildRepNodes,
                              const CATListValKDNNodeRelationInfo& NodeRelationInfos,
                              CATListValKDNChildRepNodeInfo* pChildRepNodeInfoList);

  // ---- relationship names (KDNERepNodeOnRepNodeNames.cpp) ----
  // The schema's name of the relationship that a relation node shows, in the
  // direction it shows it ("RELATIONSHIP_UNDEFINED" for neither direction).
  // *pusRelationshipName is written only on success.
  HRESULT GetRelationshipName(const KDNIRepNode_var& spIRepNodeOnRelation, CATUnicodeString* pusRelationshipName);
  // The display text of a relationship: its display name's text in the
  // schema's catalogue, else its name; "Error" for none. Never fails.
  CATUnicodeString GetSchemaRelationshipDisplayName(const KDNSchemaRelationship* pSchemaRelationship);

  // ---- highlight, preselection and redraw (KDNERepNodeOnRepNodeHighlight.cpp) ----
  // This node, then with bWithDescendants every node below it, in the order
  // of GetAllChildren; stops at the first failure.
  HRESULT Redraw(const CATBoolean& bWithDescendants) override;
  // Empties the window's preselection, then highlights this node (for a
  // relation node with bObjectOfRelation its object child). Fails only when
  // the preselection cannot be emptied or the node to highlight not found.
  HRESULT Highlight(const CATBoolean& bEmptyHso, const CATBoolean& bObjectOfRelation) override;
  HRESULT Preselect(const CATBoolean& bEmptyPso) override;
  // Empties the preselected set of this node's window (none: nothing).
  HRESULT EmptyPSO();
  // Adds the node to the highlighted set of its own window (none: nothing).
  HRESULT Highlight(KDNIRepNode_var* pspIRepNode, const CATBoolean& bEmptyHso);

  // ---- display string (KDNERepNodeOnRepNodeDisplay.cpp) ----
  // A model link without a last-update date on one end gets no out-of-date
  // mark; that is no failure.
  HRESULT GetDisplayString(CATUnicodeString* pusDisplayString, CATBoolean bMultiLine) override;

  // ---- icons (KDNERepNodeOnRepNodeIcons.cpp) ----
  // E_FAIL without an error object and an empty name when no name can be
  // made (the navigator then shows its default icon).
  HRESULT GetIconName(CATUnicodeString* pusIconName, int IconSize) override;
  // Splits an icon template "fixed[attr]fixed[attr]..." into its first fixed
  // text and one token per attribute.
  HRESULT GetDynIconStringTokens(const CATUnicodeString& usIconTemplate, CATUnicodeString* pusFirstFixedSubstr,
                                 CATListValKDNDynIconNameSubstring* pTokenList);
  // Fills the parsed template with the PDM node's attribute values.
  HRESULT GetDynIconString(const CATUnicodeString& usFirstFixedSubstr,
                           const CATListValKDNDynIconNameSubstring& TokenList, CATUnicodeString* pusDynIconStr);

  // ---- saved-window element (KDNERepNodeOnRepNodeXml.cpp) ----
  // Refuses (ValueContainsSeparator) a relation name or child key holding
  // "|", before anything is written; never changes the tree.
  HRESULT ToXml(CATUnicodeString* pusRepNodeXmlString) override;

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

  // ---- context menus (KDNERepNodeOnRepNodeMenu.cpp, ...MenuExpand.cpp,
  // ...MenuInfo.cpp) ----
  // Builds the PDM window's menu chain (handed out through oMenuChain, the
  // caller's from then on) and the query dialog's tables in one run. A run
  // without restriction sets rebuilds the four key sets from empty, so that
  // they hold what that run offered. Failures are returned, never thrown; a
  // failed run hands out no chain and releases what it built.
  HRESULT InitContextMenuInfo(CATCmdAccess** oMenuChain, CATHashTabKDNHashTableStringValue* pContextMenuInfoSetHt,
                              CATHashTabKDNHashTableStringValue* pExpandSubMenuInfoSetHt) override;
  HRESULT GetContextMenuInfo(CATListValKDNContextMenuInfo* pContextMenuInfoList,
                             KDNContextMenuInfo* pContextSubMenuInfo,
                             CATListValKDNContextMenuInfo* pExpandSubMenuInfoList,
                             CATListValCATBaseUnknown_var* iSelectedRepNodes) override;
  // The four key sets; a node whose PDM-window menu was never built builds
  // it first (the chain is dropped), so that a multiple selection holding it
  // is restricted by what its menu offers, not by nothing. Always S_OK.
  HRESULT GetContextMenuInfoSetHtPtrs(CATHashTabKDNHashTableStringValue** ppPdmWndCtxMenuInfoSetHt,
                                      CATHashTabKDNHashTableStringValue** ppPdmWndCtxSubMenuInfoSetHt,
                                      CATHashTabKDNHashTableStringValue** ppQueryDlgCtxMenuInfoSetHt,
                                      CATHashTabKDNHashTableStringValue** ppQueryDlgCtxSubMenuInfoSetHt) override;

  // ---- node colour and icon-refresh flag (KDNRepNode.cpp) ----
  void SetNodeColor(int iNodeColor) override;
  int GetNodeColor() override;
  HRESULT GetRefreshIcon(CATBoolean* pbRefreshIcon) override;

 private:
  // Hands every level below this node to iOnLevel, in the order
  // GetAllChildren lists them: the node's children first, then, for each
  // child in turn, the levels below it. Stops at the first failure.
  HRESULT ForEachLevelBelow(CATBoolean bSkipRightToLeft,
                            const std::function<HRESULT(const CATListValCATBaseUnknown_var&)>& iOnLevel);
  KDNERepNodeOnRepNode(const KDNERepNodeOnRepNode&) = delete;
  KDNERepNodeOnRepNode& operator=(const KDNERepNodeOnRepNode&) = delete;

  // The node's own key (its node attributes).
  HRESULT ReadOwnKey(CATUnicodeString* pusKey);

  // ---- icons: the name; every failure is thrown as an error, which
  // GetIconName catches ----
  void BuildIconName(int iIconSize, CATUnicodeString* pusIconName);

  // ---- context menus: internal builders ----
  // Whether the action is offered as far as the schema node (or, when given,
  // the restriction set alone) says; never fails (FALSE).
  CATBoolean ShowContextAction(const CATUnicodeString& usActionName, KDNSchemaNode* pSchemaNode,
                               CATHashTabKDNHashTableStringValue* pContextMenuInfoSetHt);
  // The plain items of one run behind *ppTail (the running tail).
  HRESULT CreateContextMenuItems(const KDNRepNodeMenuRun& Run, CATCmdAccess** ppTail);
  // The expand group and the closing sub-menus behind *ppTail.
  HRESULT CreateExpandGroup(const KDNRepNodeMenuRun& Run, CATHashTabKDNHashTableStringValue* pExpandSubMenuInfoSetHt,
                            CATCmdAccess** ppTail);
  HRESULT CreateClosingSubMenus(const KDNRepNodeMenuRun& Run, CATCmdAccess** ppTail);
  HRESULT CreateExpandSubMenuItems(CATCmdAccess** ppLastExpandMenuItem, CATCmdAccess** ppLastMultiExpandMenuItem,
                                   CATCmdContainer* pExpandParentMenu, CATCmdContainer* pMultiExpandParentMenu,
                                   CATBoolean bMultipleExpandWithBomChildren,
                                   CATHashTabKDNHashTableStringValue* pExpandSubMenuInfoSetHt);
  HRESULT CreateExpandMenuItem(const CATUnicodeString& usExpandCmdHdrId, CATBoolean bAddSeparator,
                               CATCmdAccess** ppLastMenuItem, CATCmdContainer* pParentMenu);
  HRESULT CreateExpandMenuItem(CATBoolean bMultiExpand, CATBoolean bAddSeparator, const CATUnicodeString& usSystem,
                               const CATUnicodeString& usRelationName, const CATUnicodeString& usDirectionArrow,
                               const CATUnicodeString& usRelationInfo, CATCmdAccess** ppLastMenuItem,
                               CATCmdContainer* pParentMenu, const CATUnicodeString& usIdExtension);
  HRESULT CreateMultiExpandLevelsMenuItems(CATBoolean bAddSeparator, KDNSchemaRelationship* pSchemaRelationship,
                                           const CATUnicodeString& usSystem, const CATUnicodeString& usRelationName,
                                           const CATUnicodeString& usDirectionArrow,
                                           const CATUnicodeString& usRelationInfo, CATCmdAccess** ppLastMenuItem,
                                           CATCmdContainer* pParentMenu);
  HRESULT CreateCustomExpandSubMenuItem(CATCmdContainer* pParentMenu, CATCmdAccess** ppLastMenuItem);
  HRESULT CreateCustomActionSubMenuItems(const CATListValCATUnicodeString& CmdHeaderIds, CATCmdContainer* pParentMenu,
                                         CATCmdAccess** ppLastMenuItem);
  HRESULT CreateSetCfgInfoActionSubMenuItems(const CATListValCATUnicodeString& CmdHeaderIds,
                                             CATCmdContainer* pParentMenu, CATCmdAccess** ppLastMenuItem);
  // Empties the four key sets (their values are owned).
  void EmptyContextMenuSets();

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
  // The children for selection, by rep key, found again through the
  // container when read: a handle kept here would keep a removed tree node
  // (or this node itself) alive. A node of no container or of another one
  // is kept as its handle.
  CATListValCATUnicodeString m_ChildRepKeysForSelection;
  CATListValCATBaseUnknown_var m_ChildRepNodesForSelection;
  int m_NodeColor;
  CATBoolean m_bRefreshIcon;
  // The PDM node the tree node is linked to, as last read, with the stamp of
  // the node's left tree links at that time. While they are the same, the
  // link is the same and holds the node: the tree update asks a node for its
  // PDM node several times per visit.
  KDNIPdmNode* m_pLinkedPdmNode = nullptr;
  KDNTreeLinkStamp m_LinkedPdmNodeStamp;
  // What that PDM node is (a component's kind never changes): 0 not asked
  // yet, else kLinkedKindRead with kLinkedKindObject and kLinkedKindRelation
  // as the node implements either. Asked again with the node.
  static constexpr int kLinkedKindRead = 1, kLinkedKindObject = 2, kLinkedKindRelation = 4;
  unsigned char m_iLinkedPdmNodeKind = 0;
  // The kind of the linked PDM node, read once per link; 0 with a failure
  // (the result in *phr) or when the node is not linked but found by key.
  int LinkedPdmNodeKind(HRESULT* phr);
  // The same for the parent: the one tree node above this one, or none
  // (a root, or a node of several parents) once read.
  KDNIRepNode* m_pParentRepNode = nullptr;
  bool m_bParentRead = false;
  KDNTreeLinkStamp m_ParentStamp;
  // ---- context menus ----
  // Set once GetContextMenuInfo built the query dialog's tables.
  CATBoolean m_bContextMenuInfoInitialized = FALSE;
  // Set once a run without restriction sets filled the key sets.
  CATBoolean m_bContextMenuSetsBuilt = FALSE;
  // ---- clean-up of children ----
  // The action index current when MarkChildrenForRemoval set the removal
  // mark; -1 while none was recorded. A marked child whose PDM node changed
  // after this index was returned again by the action that followed the
  // mark and is kept.
  int m_iMarkActionIndex = -1;
  // Sets (with the action index it is set at) or clears the removal mark of
  // a tree node.
  static HRESULT SetRemovalMark(const KDNIRepNode_var& spIRepNode, CATBoolean bMark, int iMarkActionIndex);
  // The action index at which the node's removal mark was set; -1 when
  // unknown (a mark set otherwise, or a node of another implementation).
  static int GetRemovalMarkActionIndex(const KDNIRepNode_var& spIRepNode);
  // Clears every removal mark below this node; failures are traced only.
  void ClearRemovalMarksInBranch();
};

#endif
