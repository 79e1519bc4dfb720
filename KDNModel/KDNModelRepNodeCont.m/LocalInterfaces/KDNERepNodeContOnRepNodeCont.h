#ifndef KDNERepNodeContOnRepNodeCont_h
#define KDNERepNodeContOnRepNodeCont_h
// Data extension of the late type "KDNRepNodeCont" implementing
// KDNIRepNodeCont: the tree-node container of one PDM window.
//
// The container makes every tree node of its window ("KDNRepNode", by name),
// files it in the node table of the container base under its rep key (the
// PDM key, "-Rep-" and a process-wide number), gives it an XML element under
// the container's own root element, and links it to its PDM node
// ("PdmToRep") and to its parent ("RepToRep"). A creation that fails is
// undone: the node leaves the table, its links and its element.
//
// Ownership. The table holds one reference on each tree node, and each tree
// node holds one on its container; the session's PDM node container holds
// one on every container registered with it. Cleanup breaks these: it
// removes every tree and unregisters the container.
//
// Sources: KDNRepNodeCont.cpp (late type, factory, lifecycle, window, switches),
// KDNRepNodeContCreate.cpp (creation, look-ups, relation creation),
// KDNRepNodeContRemove.cpp (removal of trees, Clear, Cleanup),
// KDNRepNodeContUpdate.cpp (tree updates), KDNRepNodeContChildren.cpp
// (child selection), KDNRepNodeContSort.cpp (sorting, relations shown),
// KDNRepNodeContRefresh.cpp (window refresh), KDNRepNodeContRoots.cpp
// (root creation), KDNRepNodeContDeExpand.cpp (de-expansion),
// KDNRepNodeContFiltered.cpp (filtered-model update),
// KDNRepNodeContOrphans.cpp (tree nodes whose PDM node is gone),
// KDNRepNodeContPending.cpp (operations not built yet).
//
// Results follow the internal-error convention (KDNErrorUtil.h).

#include <vector>

#include "CATListPtrKDNPdmTreeRel.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "CATMetaClass.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNIRepNodeCont.h"
#include "KDNIPdmNodeCont.h"
#include "KDNNodeContainer.h"
#include "KDNNodesToRetrieve.h"
#include "KDNRepChildRelationsToUpdate.h"
#include "KDNRepNodeContHandledObjects.h"
#include "KDNRepNodeContPathKeys.h"

class CATFrmWindow;
class KDNNodeRelationInfo;

class KDNERepNodeContOnRepNodeCont : public KDNNodeContainer, public KDNIRepNodeCont {
  CATDeclareClass;

 public:
  KDNERepNodeContOnRepNodeCont();
  ~KDNERepNodeContOnRepNodeCont() override;

  // ---- switches, window, identity (KDNRepNodeCont.cpp) ----
  HRESULT SetPdmNodesToConsider(const KDNNodesToRetrieve& PdmNodesToConsider) override;
  HRESULT GetPdmNodesToConsider(KDNNodesToRetrieve* pPdmNodesToConsider) override;
  HRESULT SetRepChildRelationsToUpdate(const KDNRepChildRelationsToUpdate& RepChildRelationsToUpdate) override;
  HRESULT SetSortCriteria(const CATBoolean& bSortByProductStructure, const CATBoolean& bSortByAttribute,
                          const CATUnicodeString& usSortObjAttrName, const CATUnicodeString& usSortRelAttrName) override;
  // Stores the window and hands it to every tree node; null is refused.
  HRESULT SetKdnFrmWindowPtr(CATFrmNavigGraphicWindow* pFrmNavigGraphicWindow) override;
  // Fails (output null) while no window is attached.
  HRESULT GetKdnFrmWindowPtr(CATFrmNavigGraphicWindow** ppFrmNavigGraphicWindow) override;
  HRESULT SetKdnFrmWindowPtrToNull() override;
  HRESULT KdnFrmWindowPtrIsSet(CATBoolean* pbFrmWindowPtrIsSet) override;
  HRESULT GetId(int* piId) override;
  void SuppressActionIndexIncrement() override;
  CATBoolean SetActionIndexIncrement(CATBoolean bIncrement) override;
  // Registration with the session's PDM node container.
  HRESULT SetLinkToGlobalPdmNodeContainer();
  HRESULT RemoveLinkToGlobalPdmNodeContainer();
  // Gives the container's window to every tree node of the table.
  HRESULT SetFrmWindowPtrToAllContainedRepNodes();

  // ---- creation and look-ups (KDNRepNodeContCreate.cpp) ----
  HRESULT GetRepRootNodes(CATListValCATBaseUnknown_var* pListOfNodes, const CATBoolean& bOnlyCurrent,
                          const CATBoolean& bFromRegistry) override;
  HRESULT GetAllRepNodes(CATListValCATBaseUnknown_var* pListOfNodes) override;
  HRESULT GetRepNodeByKey(const CATUnicodeString& usKey, KDNIRepNode_var* pspIRepNode,
                          CATBoolean* pbNodeFound) override;
  HRESULT CreateRelation(const CATUnicodeString& usRelationClass, const KDNIRepNode_var& spIRepNodeOnLeft,
                         const KDNIRepNode_var& spIRepNodeOnRight,
                         const CATListValCATBaseUnknown_var& PdmRelNodesForInstances,
                         KDNDialogAttributeList& RelationAttributes) override;
  // A new tree node of the PDM node below the parent (NULL_var: a root),
  // hanging by the relation record; appended to the relation or object list
  // (either may be null) by the kind of the PDM node. Undone on failure.
  HRESULT CreateRepNode(const KDNIRepNode_var& spIRepNodeOnParent, const KDNIPdmNode_var& spIPdmNode,
                        KDNIRepNode_var* pspIRepNodeOnNewChild, const KDNNodeRelationInfo& NodeRelationInfo,
                        CATListValCATBaseUnknown_var* pNewRelRepNodes, CATListValCATBaseUnknown_var* pNewObjRepNodes);
  // A new tree-node component with its key, container, window and XML element.
  HRESULT CreateRepNodeBase(const CATUnicodeString& usRepKey, CATBaseUnknown_var* pspBaseUnknownOnRepNode);
  // The tree node of the PDM node that is a direct child of the parent
  // (output untouched when there is none). Looked up from the PDM node's few
  // tree nodes, not by comparing them with every child of the parent.
  HRESULT FindCorrespondingRepNode(const KDNIRepNode_var& spIRepNodeOnParent, const KDNIPdmNode_var& spIPdmNode,
                                   KDNIRepNode_var* pspIRepNode);

  // ---- removal (KDNRepNodeContRemove.cpp) ----
  // Removes the node and its whole subtree, children first, without
  // recursion over the depth. A node whose PDM node is gone is removed too.
  HRESULT RecursiveRemoveRepTree(KDNIRepNode_var* pspIRepNode, const CATBoolean& bReport,
                                 const CATBoolean& bUpdateParent) override;
  // One node (not its children): its relations, XML element and table entry.
  HRESULT RemoveRepNodeFromContainer(KDNIRepNode_var* pspIRepNode, const CATBoolean& bReport);
  HRESULT Clear(const CATBoolean& bRebuild);
  HRESULT Cleanup() override;

  // ---- tree update (KDNRepNodeContUpdate.cpp) ----
  // Every tree of the window, then the PDM root nodes; one window refresh
  // and one increment of the action index at the end, on every path.
  // Reaching the schema's maximum expansion level stops no tree: all trees
  // are updated and the information is returned at the end.
  HRESULT UpdateAllRepTrees(const CATBoolean& bRecreateRootNodes, const CATBoolean& bReorderRoots,
                            const CATListValKDNNodeRelationInfo* pNodeRelationInfos,
                            CATListValCATBaseUnknown_var* pNewRelRepNodes,
                            CATListValCATBaseUnknown_var* pNewObjRepNodes, const CATBoolean& bAddRepNodes) override;
  // The trees showing the PDM node; a new root for it when the window does
  // not show it and it qualifies. The information "maximum expansion level
  // reached" comes back as a failure carrying it.
  HRESULT UpdateRepTrees(const KDNIPdmNode_var& spIPdmNode, const CATListValKDNNodeRelationInfo* pNodeRelationInfos,
                         const CATBoolean& bFirstLevelOnly, CATListValCATBaseUnknown_var* pNewRelRepNodes,
                         CATListValCATBaseUnknown_var* pNewObjRepNodes, const CATBoolean& bAddRepNodes) override;
  // The tree below one tree node (same information as UpdateRepTrees).
  HRESULT UpdateRepTree(const KDNIRepNode_var& spIRepNode, const CATListValKDNNodeRelationInfo* pNodeRelationInfos,
                        const CATBoolean& bFirstLevelOnly, CATListValCATBaseUnknown_var* pNewRelRepNodes,
                        CATListValCATBaseUnknown_var* pNewObjRepNodes, const CATBoolean& bAddRepNodes,
                        const CATBoolean& bRefreshWindow, const CATBoolean& bCollectExistingRepNodes,
                        int iNodeColor, const KDNIRepNode_var* pspIRepNodeOnOtherStartNode) override;
  // One start node: the walk down the tree, the deferred sub-trees of
  // document-structure relations of another class, or only a redraw when
  // nothing is to be added. *pbMaxLevelReached is set (never reset) when
  // the walk stopped at the schema's maximum expansion level.
  HRESULT UpdateRepTreeIntern(const KDNIRepNode_var& spIRepNode, const CATListValKDNNodeRelationInfo& NodeRelationInfos,
                              const CATBoolean& bFirstLevelOnly, CATBoolean* obWindowNeedsUpdate,
                              CATListValCATBaseUnknown_var* pNewRelRepNodes,
                              CATListValCATBaseUnknown_var* pNewObjRepNodes, const CATBoolean& bAddRepNodes,
                              const CATBoolean& bCollectExistingRepNodes, int iNodeColor,
                              const KDNIRepNode_var* pspIRepNodeOnOtherStartNode, CATBoolean* pbMaxLevelReached);

  // Grows the trees below the tree nodes level by level along a schema PDM
  // tree: relation level i with record i (one record per level, equal
  // levels included); pNewObjRepNodes (may be null) receives the object
  // nodes made on the first level.
  HRESULT UpdateRepNodeList(CATListValCATBaseUnknown_var* pRepNodes, CATListPtrKDNPdmTreeRel* pPdmTreeRels,
                            CATListValKDNNodeRelationInfo* pNodeRelInfos,
                            CATListValCATBaseUnknown_var* pNewObjRepNodes);
  // State shared by one walk down the trees (KDNRepNodeContUpdate.cpp).
  struct UpdateWalk;
  // The walk below one tree node, depth first in display order, with a stack
  // of its own (no call per level). Called for the start node with
  // RecursionLevel 0 and for each deferred sub-tree with 1.
  HRESULT RecursiveUpdateRepTreeAdd(const KDNIRepNode_var& spIRepNodeOnStart, UpdateWalk& Walk,
                                    CATBoolean iFirstLevel, int RecursionLevel,
                                    const KDNIRepNode_var* pspIRepNodeOnOtherStartNodeForFirstLevel);
  // UpdateRepTree and UpdateRepTrees without turning the maximum expansion
  // level into their result: *pbMaxLevelReached tells.
  HRESULT UpdateOneRepTree(const KDNIRepNode_var& spIRepNode, const CATListValKDNNodeRelationInfo* pNodeRelationInfos,
                           const CATBoolean& bFirstLevelOnly, CATListValCATBaseUnknown_var* pNewRelRepNodes,
                           CATListValCATBaseUnknown_var* pNewObjRepNodes, const CATBoolean& bAddRepNodes,
                           const CATBoolean& bRefreshWindow, const CATBoolean& bCollectExistingRepNodes,
                           int iNodeColor, const KDNIRepNode_var* pspIRepNodeOnOtherStartNode,
                           CATBoolean* pbMaxLevelReached);
  HRESULT UpdateTreesOfPdmNode(const KDNIPdmNode_var& spIPdmNode,
                               const CATListValKDNNodeRelationInfo* pNodeRelationInfos,
                               const CATBoolean& bFirstLevelOnly, CATListValCATBaseUnknown_var* pNewRelRepNodes,
                               CATListValCATBaseUnknown_var* pNewObjRepNodes, const CATBoolean& bAddRepNodes,
                               CATBoolean* pbMaxLevelReached);

  // ---- child selection (KDNRepNodeContChildren.cpp) ----
  // The PDM nodes to show below a tree node, and for each the position
  // (1-based) of the relation it was found under in the relations followed,
  // which are kept once rather than once per child.
  struct ChildSelection {
    CATListValCATBaseUnknown_var Nodes;
    CATListValKDNNodeRelationInfo Followed;
    std::vector<int> RelationOf;
  };
  // The PDM nodes to show below the tree node, each with the relation record
  // it was found under (two parallel lists).
  HRESULT GetPdmNodesToBeShownAsChildren(const KDNIRepNode_var& spIRepNode,
                                         const CATListValKDNNodeRelationInfo& NodeRelationInfos,
                                         CATListValCATBaseUnknown_var* pPdmNodesToBeShown,
                                         CATListValKDNNodeRelationInfo* pPdmRelationsToBeShown);
  // The same in the form the tree update keeps for each open node: the
  // relations followed once, and for each child the position of its record.
  HRESULT GetPdmNodesToBeShownAsChildren(const KDNIRepNode_var& spIRepNode,
                                         const CATListValKDNNodeRelationInfo& NodeRelationInfos,
                                         ChildSelection* pSelection);
  // The same for a tree node of which the caller knows whether it shows a
  // relation, and may have the PDM node already (null: it is read from the
  // tree node once the relations to follow are chosen).
  HRESULT GetPdmNodesToBeShownAsChildren(const KDNIRepNode_var& spIRepNode, const KDNIPdmNode_var& spIPdmNode,
                                         CATBoolean bRepresentsPdmRelNode,
                                         const CATListValKDNNodeRelationInfo& NodeRelationInfos,
                                         ChildSelection* pSelection);
  // The distinct PDM objects and relations behind the tree nodes, in order of
  // first appearance.
  HRESULT GetPdmNodesFromRepNodeList(const CATListValCATBaseUnknown_var& RepNodes,
                                     CATListValCATBaseUnknown_var* pPdmObjNodes,
                                     CATListValCATBaseUnknown_var* pPdmRelNodes);

  // ---- sorting and displayed relations (KDNRepNodeContSort.cpp) ----
  // Puts the two parallel lists into display order (product order, or
  // descending text keys; equal keys keep their order).
  HRESULT SortListsOfPdmNodesAndRelations(const KDNIRepNode_var& spIRepNode,
                                          CATListValCATBaseUnknown_var* pPdmNodesToBeShown,
                                          CATListValKDNNodeRelationInfo* pPdmRelationsToBeShown);
  HRESULT SortListsOfPdmNodesAndRelations(const KDNIRepNode_var& spIRepNode, ChildSelection* pSelection);
  // The display order of the PDM nodes (1-based positions; empty: as they
  // are).
  HRESULT GetDisplayOrder(const KDNIRepNode_var& spIRepNode, const CATListValCATBaseUnknown_var& PdmNodes,
                          std::vector<int>* pOrder);
  // Adds to an object node's relations shown those of the list it has.
  HRESULT SetRelationsToDisplay(const CATListValKDNNodeRelationInfo& NodeRelationInfos, KDNIRepNode_var* pspIRepNode);

  // ---- window refresh (KDNRepNodeContRefresh.cpp) ----
  // Refreshes the attached window, if any.
  HRESULT UpdateKdnWindow(const CATBoolean& bRecreateRootNodes, const CATBoolean& bReorderRoots) override;
  // TRUE into *pbWindowNeedsUpdate when the new relation node repeats the
  // relation by which its parent object hangs; untouched otherwise.
  HRESULT WindowNeedsToBeUpdated(const KDNIRepNode_var& spIRepNodeOnLeft, const KDNIRepNode_var& spIRepNodeOnNew,
                                 const KDNNodeRelationInfo& NodeRelationInfo, CATBoolean* pbWindowNeedsUpdate);
  // The test of WindowNeedsToBeUpdated for a new relation node shown by
  // NodeRelationInfo below a parent that hangs by ParentRelationToLeft.
  static bool RelationRepeatsParents(const KDNNodeRelationInfo& ParentRelationToLeft,
                                     const KDNNodeRelationInfo& NodeRelationInfo);
  // Whether the roots the window shows can stand for the container's roots.
  HRESULT KdnWindowContainsValidNodes(CATFrmNavigGraphicWindow* pFrmNavigGraphicWindow,
                                      CATBoolean* pbContainsValidNodes);

  // ---- root nodes (KDNRepNodeContRoots.cpp) ----
  HRESULT AddAsRepRootNodes(const CATListValCATBaseUnknown_var& RepNodes, const CATBoolean& bClear,
                            const CATBoolean& bDistinctObjects, CATListValCATBaseUnknown_var* pNewRootRepNodes,
                            CATListValCATBaseUnknown_var* pRepNodesOfNewRoots, int iNodeColor) override;
  HRESULT CreateDefaultRootNode() override;

  // ---- de-expansion (KDNRepNodeContDeExpand.cpp) ----
  // A root: its whole tree. A relation node: it and its branch. An object
  // node below a relation: the relation node above it and its branch.
  HRESULT DeExpand(KDNIRepNode_var* pspIRepNode) override;
  HRESULT DeExpandRootRepNode(KDNIRepNode_var* pspIRepNode);
  HRESULT DeExpandRelationNode(KDNIRepNode_var* pspIRepNode);

  // ---- filtered-model update (KDNRepNodeContFiltered.cpp) ----
  // Hangs the documents of the structure's parts below them along each part
  // class's filtered-models PDM tree; in a BOM session with non-BOM 3D CAD
  // documents or archives, grows the CATProduct files among them along the
  // default file-to-file relation. One increment of the action index at the
  // end, on every path; container switches are set back.
  HRESULT UpdateRepTreeAfterGetFilteredModels(KDNIRepNode_var* pspIRepNodeOnRootPartNode,
                                              CATBoolean bCollectCatiaFileNodes,
                                              CATListValCATUnicodeString* pPartNodesWithoutCatiaFile) override;
  // The product file's trees in its container, only current PDM nodes.
  HRESULT UpdateFilteredProductFile(const KDNIRepNode_var& spIRepNodeOnFile, CATBoolean* pbMaxLevelReached);
  // ---- end of filtered-model update ----

  // ---- orphans (KDNRepNodeContOrphans.cpp) ----
  // Removes every tree node whose PDM node cannot be retrieved, with the
  // tree below it (no report); *piRemoved (may be null): how many trees.
  // Run by UpdateAllRepTrees before it walks the trees.
  HRESULT RemoveOrphanedRepNodes(int* piRemoved);
  // ---- end of orphans ----

 private:
  KDNERepNodeContOnRepNodeCont(const KDNERepNodeContOnRepNodeCont&) = delete;
  KDNERepNodeContOnRepNodeCont& operator=(const KDNERepNodeContOnRepNodeCont&) = delete;

  // The container's window as the plain frame window its tree nodes keep.
  CATFrmWindow* FrmWindowOfNodes() const;

  CATFrmNavigGraphicWindow* m_pKdnFrmNavigGraphicWindow;
  KDNIPdmNodeCont_var m_spIPdmNodeCont;
  CATBoolean m_bIncActionIndexAfterUpdate;
  KDNNodesToRetrieve m_PdmNodesToConsider;
  KDNRepChildRelationsToUpdate m_RepChildRelationsToUpdate;
  int m_Id;
  CATBoolean m_bSortByProductStructure;
  CATBoolean m_bSortByAttribute;
  CATUnicodeString m_usSortObjAttrName;
  CATUnicodeString m_usSortRelAttrName;
  // The PDM keys on the path of the running tree update (kept with their
  // room for the next updates).
  KDNRepNodeContPathKeys m_HandledNodesHt;
  // The PDM objects the running tree update has entered (the same).
  KDNRepNodeContHandledObjects m_HandledObjects;
  // TRUE while an update walks this container's trees (updates must not
  // nest: they share the path table above).
  CATBoolean m_bUpdateRunning = FALSE;
  // What the last scans of the whole table found, with the tree-link count
  // of the process and the table's size they saw: while both stay, no tree
  // node was filed, removed, linked or unlinked, and the answer stands.
  struct TableScanStamp {
    bool bValid = false;
    unsigned long uTreeLinkGeneration = 0;
    int iTableSize = 0;
  };
  bool TableUnchangedSince(const TableScanStamp& Stamp) const;
  void StampTableScan(TableScanStamp* pStamp) const;
  // The orphan scan found every tree node linked to its PDM node.
  TableScanStamp m_AllLinkedStamp;
  // The roots of the table, in its order (raw: only read while the stamp
  // holds, when every one of them is still filed).
  TableScanStamp m_RootsStamp;
  std::vector<CATBaseUnknown*> m_RootsOfTable;
};

#endif
