#ifndef KDNRepTreeUtil_h
#define KDNRepTreeUtil_h
// Operations over the trees of PDM windows (rep trees): rep nodes for result
// lists, filters over node lists, the rep nodes a selection stands for, the
// walk along a schema PDM tree that finds the CATIA file nodes of a part,
// sub-structure collectors and copying the state of one tree onto another.
//
// A rep tree alternates object rep nodes and relation rep nodes: below an
// object rep node hang relation rep nodes, below each relation rep node hangs
// exactly one object rep node. The trees belong to rep-node containers of the
// model library; this class reaches them only through KDNIRepNode and
// KDNIRepNodeCont. Tree changes are left to the container's tree update,
// which takes the PDM nodes stamped with the current action index: callers
// here stamp the nodes they want shown right before asking for an update.
//
// Static functions without state; main thread only. Results follow the
// internal-error convention (KDNErrorUtil.h). "List" means a
// CATListValCATBaseUnknown_var of handles owned by the caller.

#include "CATBaseUnknown.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

class CATCommand;
class CATHashTabKDNHashTableCatBaseUnknownValue;
class CATHashTabKDNHashTableStringValue;
class CATListValCATBaseUnknown_var;
class CATListValCATUnicodeString;
class CATListValKDNContextMenuInfo;
class CATListValKDNNodeRelationInfo;
class KDNHashTableCatBaseUnknownValue;
class KDNIPdmObjNode_var;
class KDNIRepNodeCont_var;
class KDNIRepNode_var;
class KDNPdmTree;
class KDNPdmTreeObj;
class KDNPdmTreeRel;
// ---- relation creation and structure comparison ----
class CATIProduct_var;
class KDNDialogAttributeList;
// ---- end of relation creation and structure comparison ----
// ---- context menus ----
class KDNContextMenuInfo;
class KDNCreateRelationNotif;
class KDNUpdateKdnWindowNotif;
// ---- end of context menus ----
// ---- window refresh, query results, links to open and relation checks ----
class CATError;
class CATFrmNavigGraphicWindow;
class CATFrmWindow;
class CATIDOMDocument_var;
class KDNIKdnFrmWindow_var;
class KDNIPdmNode_var;
// ---- end of window refresh, query results, links to open and relation checks ----

// Which PDM nodes SetCurrentActionIndexToPdmNode stamps besides the rep
// node's own: none, those of its direct child rep nodes, those of all rep
// nodes below it. Any other value counts as none.
enum KDNRepChildren : int {
  KDN_REP_CHILDREN_NONE = 0,
  KDN_REP_CHILDREN_DIRECT = 1,
  KDN_REP_CHILDREN_ALL = 2
};

class KDNRepTreeUtil {
 public:
  // ---- rep nodes for result lists (source KDNRepTreeUtilResults.cpp) ----
  // One new root rep node per PDM object node, in order, all in one new
  // rep-node container that belongs to no window (none made for an empty
  // list). A relation node ends the call ("spIPdmObjNode"); the rep nodes
  // made before stay in the output. A PDM node met again in the same call
  // gets the rep node made for it the first time, so the output stays
  // parallel to the input. ("pNewRepNodes != NULL")
  static HRESULT CreateRepNodes(const CATListValCATBaseUnknown_var& PdmNodes, CATListValCATBaseUnknown_var* pNewRepNodes);

  // ---- node-list filters (source KDNRepTreeUtilFilters.cpp) ----
  // One entry per PDM node: the PDM nodes of parts first, then the others,
  // each group in input order; pCorrespondingRepNodes (optional) receives the
  // first rep node of each, parallel. With bCatiaFilesOnly only nodes whose
  // CATIA file name has an extension other than "CATProduct" take part (a
  // node without a CATIA file-name entry fails the call). Both outputs are
  // emptied first. ("pListOfPdmNodes != NULL")
  static HRESULT FilterForUniquePdmNodes(const CATListValCATBaseUnknown_var& RepNodes,
                                         CATListValCATBaseUnknown_var* pListOfPdmNodes,
                                         CATListValCATBaseUnknown_var* pCorrespondingRepNodes,
                                         const unsigned char& bCatiaFilesOnly);
  // The same without the file switch, split into object and relation nodes
  // (each output optional, emptied first, parts first).
  static HRESULT FilterForUniquePdmNodes2(const CATListValCATBaseUnknown_var& RepNodes,
                                          CATListValCATBaseUnknown_var* pPdmObjNodes,
                                          CATListValCATBaseUnknown_var* pPdmRelNodes,
                                          CATListValCATBaseUnknown_var* pObjRepNodes,
                                          CATListValCATBaseUnknown_var* pRelRepNodes);
  // *pbExists: the list holds a rep node with the same rep-node key (the
  // same rep node), respectively one showing a PDM node of the same key.
  static HRESULT CheckIfExistsInObjList(const KDNIRepNode_var& spIRepNode, const CATListValCATBaseUnknown_var& RepNodes,
                                        unsigned char* pbExists);
  static HRESULT CheckIfExistsInObjListByPdmNodeKey(const KDNIRepNode_var& spIRepNode,
                                                    const CATListValCATBaseUnknown_var& RepNodes,
                                                    unsigned char* pbExists);

  // ---- selected nodes (source KDNRepTreeUtilSelection.cpp) ----
  // The object and the relation rep node a selected rep node stands for: a
  // relation rep node stands for itself; an object rep node for itself and,
  // while the window hides relation nodes and bIncludeHiddenRelation is
  // set, also for the relation rep node above it.
  static HRESULT GetActualRepNodesFromSelectedNode(const KDNIRepNode_var& spIRepNodeOnSelectedNode,
                                                   KDNIRepNode_var* pspIRepNodeOnObject,
                                                   KDNIRepNode_var* pspIRepNodeOnRelation,
                                                   const unsigned char& bIncludeHiddenRelation);
  // The relation rep node when there is one, else the object rep node.
  static HRESULT GetActualRepNodeFromSelectedNode(const KDNIRepNode_var& spIRepNodeOnSelectedNode,
                                                  KDNIRepNode_var* pspIRepNodeOnActualNode,
                                                  const unsigned char& bIncludeHiddenRelation);
  // For each selected node its object, then its relation rep node (those
  // found), in order, without removing repeats; the output emptied first.
  static HRESULT GetActualRepNodesFromSelectedNodes(const CATListValCATBaseUnknown_var& SelectedNodes,
                                                    CATListValCATBaseUnknown_var* pActualRepNodes,
                                                    const unsigned char& bIncludeHiddenRelation);

  // ---- sub-structure and CATIA-file collectors (source KDNRepTreeUtilCollect.cpp) ----
  // The relation and object rep nodes directly below the part over the
  // relation classes (an empty list is filled with the session's structure
  // relation classes), left to right, each added once. A CATIA instance name
  // used twice below the part is an error (the warning
  // "KDNMessageUtil.InstanceNameOccursMoreThanOnce_1023") unless the session
  // is CAD-is-master, where it goes to the information list. bClear empties
  // the outputs and tables first. pFileNamesHt (with pObjRepNodes) receives
  // CATIA file name -> PDM object node.
  static HRESULT GetAllDirectSubStructureNodes(const KDNIRepNode_var& spIRepNodeOnPart,
                                               CATListValCATUnicodeString& RelationClassNames,
                                               CATListValCATBaseUnknown_var* pRelRepNodes,
                                               CATListValCATBaseUnknown_var* pObjRepNodes,
                                               CATHashTabKDNHashTableCatBaseUnknownValue* pInstanceNamesHt,
                                               const unsigned char& bClear,
                                               CATHashTabKDNHashTableCatBaseUnknownValue* pFileNamesHt);
  // The whole shown sub-structure, appended: a part's direct children as one
  // block, then the sub-structure of each child in order.
  static HRESULT GetAllSubStructureNodes(const KDNIRepNode_var& spIRepNodeOnPart,
                                         CATListValCATBaseUnknown_var* pRelRepNodes,
                                         CATListValCATBaseUnknown_var* pObjRepNodes);
  // The distinct PDM nodes of the rep node and its shown sub-structure
  // (FilterForUniquePdmNodes2 of the node, the relations and the objects).
  static HRESULT GetAllExpandedSubStrucPdmNodes(const KDNIRepNode_var& spIRepNode,
                                                CATListValCATBaseUnknown_var* pPdmObjNodes,
                                                CATListValCATBaseUnknown_var* pPdmRelNodes,
                                                CATListValCATBaseUnknown_var* pObjRepNodes,
                                                CATListValCATBaseUnknown_var* pRelRepNodes);
  static HRESULT GetAllExpandedSubStrucRepNodes(const KDNIRepNode_var& spIRepNode,
                                                CATListValCATBaseUnknown_var* pObjRepNodes,
                                                CATListValCATBaseUnknown_var* pRelRepNodes);
  // The CATIA file rep nodes of the part (auxiliary files, then the main
  // file). Without bIncludeDrawings drawings are left out when another file
  // remains; a part with drawings only keeps them only when the schema
  // setting "OpenMultipleDrawingsForPart" is "true" or it has one file.
  static HRESULT GetCatiaFileNodesOfPart(const KDNIRepNode_var& spIRepNodeOnPart, unsigned char bIncludeDrawings,
                                         CATListValCATBaseUnknown_var* pFileRepNodes, unsigned char* pbFilesExist);
  // The CATIA file rep nodes of all parts, appended in part order; a part
  // without files clears *pbFilesExist (never set TRUE here) and gives its
  // label once in pPartsWithoutFiles.
  static HRESULT GetAllRelatedCatiaFileNodes(const CATListValCATBaseUnknown_var& PartRepNodes,
                                             CATListValCATBaseUnknown_var* pFileRepNodes, unsigned char* pbFilesExist,
                                             CATListValCATUnicodeString* pPartsWithoutFiles);
  // The files of the sub-parts without drawings, then the root's files.
  static HRESULT GetAllCatiaFileNodesOfTree(const KDNIRepNode_var& spIRepNodeOnRootPart, unsigned char bIncludeDrawings,
                                            CATListValCATBaseUnknown_var* pFileRepNodes, unsigned char* pbFilesExist);
  // Grows the part's tree along every relation of its filtered-models PDM
  // tree from the PDM nodes already in the graph.
  static HRESULT ExpandToRelatedFiles(KDNIRepNode_var* pspIRepNodeOnPart);

  // ---- copying rep-tree information (source KDNRepTreeUtilCopy.cpp) ----
  // Makes the tree below the target look like the tree below the source (the
  // same PDM key): displayed relations, children and their expansion. The
  // target container's modes are restored on every path.
  static HRESULT CopyRepTreeInformation(const KDNIRepNode_var& spIRepNodeOnSourceNode,
                                        KDNIRepNode_var* pspIRepNodeOnTargetNode,
                                        const CATListValKDNNodeRelationInfo& NodeRelationInfos,
                                        unsigned char bRefreshWindow);
  // New roots of the container for the source object rep nodes, each
  // expanded as its source.
  static HRESULT CopyRepTreeInfoToRepNodeCont(const CATListValCATBaseUnknown_var& SourceRepNodes,
                                              KDNIRepNodeCont_var* pspIRepNodeCont,
                                              const CATListValKDNNodeRelationInfo& NodeRelationInfos);
  static HRESULT CopyRepTreeInfoToRepNodeCont(const KDNIRepNode_var& spIRepNodeOnSourceNode,
                                              KDNIRepNodeCont_var* pspIRepNodeCont,
                                              const CATListValKDNNodeRelationInfo& NodeRelationInfos);
  // CopyRepTreeInformation onto every target that shows the source's PDM node.
  static HRESULT CopyRepTreeInformationToAppropriateNodes(const KDNIRepNode_var& spIRepNodeOnSourceNode,
                                                          CATListValCATBaseUnknown_var* pTargetRepNodes);

  // ---- helpers shared with the rest of the tree utilities (source KDNRepTreeUtilSupport.cpp) ----
  // Stamps the current action index on the rep node's PDM node and, as
  // asked, on those of the rep nodes below it.
  static HRESULT SetCurrentActionIndexToPdmNode(KDNIRepNode_var* pspIRepNode, const KDNRepChildren& eRepChildren);
  // The relation rep nodes of the class directly below the object rep node
  // that show it in the direction, and the object rep node below each
  // (parallel; both emptied first).
  static HRESULT GetRelatedRightNodes(const KDNIRepNode_var& spIRepNodeOnObjNode, const CATUnicodeString& usRelationClass,
                                      const CATUnicodeString& usDirection, CATListValCATBaseUnknown_var* pRelationRepNodes,
                                      CATListValCATBaseUnknown_var* pObjectRepNodes);
  // Appends the rep node unless the list holds it (bByPdmNode: or a rep node
  // of the same PDM node).
  static HRESULT SetAdd(const KDNIRepNode_var& spIRepNode, CATListValCATBaseUnknown_var* pRepNodeList,
                        const unsigned char& bByPdmNode);
  // Whether the rep node shows a PDM part node (and its CATIA part number).
  static HRESULT RepresentsPdmPartNode(const KDNIRepNode_var& spIRepNode, unsigned char* pbRepresentsPdmPartNode,
                                       CATUnicodeString* pusPartNumber);
  // Whether the rep node shows a CATIA file object node; for one, on request
  // its file name and the CATIA document type of its PDM class (a failed read
  // of these fails the call with the answer TRUE).
  static HRESULT RepresentsCatiaFileNode(const KDNIRepNode_var& spIRepNode, unsigned char* pbRepresentsCatiaFileNode,
                                         CATUnicodeString* pusCatiaFileName = nullptr,
                                         CATUnicodeString* pusCatiaFileType = nullptr);
  // Drops the drawing rep nodes from the list, keeping the order of the rest.
  static HRESULT RemoveDrawingRepNodesFromList(CATListValCATBaseUnknown_var* pCatiaFileRepNodes);
  // The main CATIA file rep node of the part (marked in the graph when there
  // is exactly one).
  static HRESULT RelatedMainCatiaFileNodeExists(const KDNIRepNode_var& spIRepNodeOnPart, unsigned char* pbExists,
                                                KDNIRepNode_var* pspIRepNodeOnMainFileNode,
                                                CATListValCATBaseUnknown_var* pMainFileRepNodes,
                                                CATListValCATBaseUnknown_var* pMainFileParentRepNodes);
  // The auxiliary CATIA file rep nodes of the part (and their parents), its
  // own main file left out; bAuxiliaryOnlyForDrawing: only for a drawing rep
  // node.
  static HRESULT RelatedAuxiliaryCatiaFileNodesExist(const KDNIRepNode_var& spIRepNodeOnPart, unsigned char* pbExist,
                                                     CATListValCATBaseUnknown_var* pAuxFileRepNodes,
                                                     CATListValCATBaseUnknown_var* pAuxFileParentRepNodes,
                                                     const unsigned char& bAuxiliaryOnlyForDrawing);
  // The auxiliary CATIA file rep nodes of the part, then its main one.
  static HRESULT RelatedCatiaFileNodesExist(const KDNIRepNode_var& spIRepNodeOnPart, unsigned char* pbExist,
                                            CATListValCATBaseUnknown_var* pAllFileRepNodes);

  // ---- CATProduct predicate (source KDNRepTreeUtilRepresents.cpp) ----
  // Whether the rep node shows a CATProduct file object. A rep node of a PDM
  // relation has no object to ask and fails ("spIPdmObjNode"); the answer is
  // written only by the PDM-graph predicate.
  static HRESULT RepresentsCatProductNode(const KDNIRepNode_var& spIRepNode,
                                          unsigned char* pbRepresentsCatProductNode);
  // ---- end of CATProduct predicate ----

  // ---- context menus, display strings, searches and predicates (sources
  // KDNRepTreeUtilMenus.cpp, KDNRepTreeUtilStrings.cpp, KDNRepTreeUtilSearch.cpp,
  // KDNRepTreeUtilRepresents.cpp) ----
  // The context-menu entries, sub-menu entry and expand entries of the rep
  // node (outputs replaced). With two or more selected nodes only the entries
  // that the first selected node of every PDM class offers as well stay (expand
  // entries compared by action and display name), and the single-select
  // actions leave the context-menu list. A selected node whose entries cannot
  // be read empties both lists (traced); one whose class cannot be read fails.
  static HRESULT GetContextMenuInfoLists(const KDNIRepNode_var& spIRepNode,
                                         const CATListValCATBaseUnknown_var& SelectedRepNodes,
                                         CATListValKDNContextMenuInfo* pContextMenuInfoList,
                                         KDNContextMenuInfo* pContextSubMenuInfo,
                                         CATListValKDNContextMenuInfo* pExpandSubMenuInfoList);
  // The action names of the PDM window's context menu and of its sub-menu
  // (outputs replaced; the rep nodes' own sets are only read): with two or
  // more selected nodes the names every selected node offers, without the
  // single-select actions in the menu set. A node whose menu was never built
  // builds it first.
  static HRESULT GetContextMenuInfoSets(const KDNIRepNode_var& spIRepNode,
                                        const CATListValCATBaseUnknown_var& SelectedRepNodes,
                                        CATHashTabKDNHashTableStringValue* pPdmWndCtxMenuInfoSetHt,
                                        CATHashTabKDNHashTableStringValue* pPdmWndCtxSubMenuInfoSetHt);
  // Writes the three menu parts to the trace.
  static HRESULT PrintLists(const CATListValKDNContextMenuInfo& ContextMenuInfoList,
                            const KDNContextMenuInfo& ContextSubMenuInfo,
                            const CATListValKDNContextMenuInfo& ExpandSubMenuInfoList);
  // The one-line display strings of the rep nodes, in order (output emptied
  // first; the strings before a failure stay).
  static HRESULT GetDisplayStrings(const CATListValCATBaseUnknown_var& RepNodes,
                                   CATListValCATUnicodeString* pDisplayStrings);
  // The CATIA part number and file name a rep node stands for: a part gives
  // its part number and its main CATIA file's name (empty without one), a
  // CATIA file node its own; a relation rep node answers for the object rep
  // node below it. Any other object fails ("bIsCatiaFileNode").
  static HRESULT GetPartNumberAndFileName(const KDNIRepNode_var& spIRepNode, CATUnicodeString* pusPartNumber,
                                          CATUnicodeString* pusFileName);
  // The PDM object nodes at both ends of the relations the relation rep nodes
  // show, each once (result replaced).
  static HRESULT GetRelatedPdmObjNodes(const CATListValCATBaseUnknown_var& RelRepNodes,
                                       CATListValCATBaseUnknown_var* pRelatedPdmObjNodes);
  // Of the rep nodes, the one whose PDM node has the highest "KdnVersion"
  // (KDNPdmGraphUtil::CompareKdnVersions; the first of equal ones). Nodes
  // whose version cannot be read are skipped. The output is reset first; no
  // node chosen fails the call.
  static HRESULT GetRepNodeWithHightestVersion(const CATListValCATBaseUnknown_var& RepNodesWithSameClass,
                                               KDNIRepNode_var* pspIRepNodeWithHighestVersion);
  // The candidates of the input's kind (part, else its CATIA document type,
  // else neither), in candidate order (output emptied first).
  static HRESULT GetRepNodesWithSameClass(const KDNIRepNode_var& spIRepNodeOnInputNode,
                                          const CATListValCATBaseUnknown_var& CandidateRepNodes,
                                          CATListValCATBaseUnknown_var* pRepNodeList);
  // The object rep nodes among the candidates whose PDM node has the input's
  // "KdnConfigId" (output emptied first; relation rep nodes skipped).
  static HRESULT GetRepNodesWithSameKdnId(const KDNIRepNode_var& spIRepNodeOnInputNode,
                                          const CATListValCATBaseUnknown_var& CandidateRepNodes,
                                          CATListValCATBaseUnknown_var* pRepNodeList);
  // Whether the rep node shows a part-to-part relation (FALSE for an object).
  static HRESULT RepresentsPdmPartPartRelationNode(const KDNIRepNode_var& spIRepNode,
                                                   unsigned char* pbRepresentsPdmPartPartRelationNode);
  // Whether the CATIA document of the rep node's parent object, opened from
  // the exchange folder, is in the session; FALSE whenever that cannot be
  // told (a root, a parent that is no CATIA file, no file name).
  static HRESULT ParentCatDocObjIsInSession(const KDNIRepNode_var& spIRepNode, unsigned char* pbIsInSession);
  // ---- end of context menus, display strings, searches and predicates ----

  // ---- creating relations in a PDM window (source KDNRepTreeUtilRelations.cpp) ----
  // Success when the schema allows at least one relation class from the
  // left rep node's PDM object class to the right one's. A rep node of a
  // PDM relation fails with "KDNMessageUtil.RelCreateObjectsNotValid_1011",
  // no applicable class with "KDNMessageUtil.NoApplicableRelations_1012".
  static HRESULT CheckForCreateRelation(const KDNIRepNode_var& spIRepNodeOnLeftObject,
                                        const KDNIRepNode_var& spIRepNodeOnRightObject);
  // Creates the relation (server and PDM graph) through the left rep node's
  // container, then shows it with the right object below every rep node of
  // the left object in that container; each new right object rep node is
  // expanded like the right rep node. pspIProduct is not read. A failure
  // after the creation leaves the relation in the graph.
  static HRESULT CreateRelationAndUpdateRep(const CATUnicodeString& usRelationClass,
                                            const KDNIRepNode_var& spIRepNodeOnLeftObject,
                                            const KDNIRepNode_var& spIRepNodeOnRightObject,
                                            CATIProduct_var* pspIProduct,
                                            const CATListValCATBaseUnknown_var& PdmRelNodesForInstances,
                                            KDNDialogAttributeList& RelationAttributes);
  // ---- end of creating relations ----

  // ---- structure comparison (source KDNRepTreeUtilCompare.cpp) ----
  // Compares the shown children of the two object rep nodes level by level
  // and adds the differences below the difference-tree parent, coloured:
  // additional instances of structure 1 and missing ones of structure 2 with
  // their shown sub-structure, instances of the same part in another version
  // (descended into), and with bShowSameChildNodes the identical ones
  // (descended into). The walk keeps its own stack, not the call stack. The
  // first failure ends it; the nodes added before stay.
  static HRESULT CreateDiffTree(unsigned char bShowSameChildNodes, unsigned int iAdditionalNodesColor,
                                unsigned int iMissingNodesColor, unsigned int iSameNodesDifferentVersionColor,
                                unsigned int iSameNodesColor, KDNIRepNode_var& spIRepNodeOnParentObjInSourceTree1,
                                KDNIRepNode_var& spIRepNodeOnParentObjInSourceTree2,
                                KDNIRepNode_var* pspIRepNodeOnParentObjInDiffTree);
  // ---- end of structure comparison ----

  // ---- window refresh, query results, links to open, linked sub-structure and relation checks
  //      (sources KDNRepTreeUtilRefresh.cpp, KDNRepTreeUtilLinks.cpp, KDNRepTreeUtilCreateRel.cpp) ----
  // Refreshes a PDM window: on request its navigation box's roots (new
  // roots appended, gone ones removed; with bAffectedRootNodesFirst new
  // roots first, then those the current action touched, then the others),
  // then the display of every shown rep node, then the title. A shown rep
  // node without a window is traced and skipped. ("pFrmWindow != NULL", a
  // kind of "CATFrmNavigGraphicWindow")
  static HRESULT UpdateKdnWindow(CATFrmWindow* pFrmWindow, const unsigned char& bUpdateRootNodeList,
                                 const unsigned char& bAffectedRootNodesFirst);
  static HRESULT UpdateKdnWindowTitle(KDNIKdnFrmWindow_var& spIKdnFrmWindow);
  // Stamps the PDM nodes read, then updates the rep node's tree over the
  // relations through its container and redraws the rep nodes of its PDM
  // node. A null handle only stamps. bSkipWindowUpdate: no window refresh
  // and no increment of the action index by this update; the container's
  // increment switch is as it was afterwards, on every path.
  static HRESULT UpdateKdnNode(CATListValCATBaseUnknown_var& PdmObjNodes, CATListValCATBaseUnknown_var& PdmRelNodes,
                               KDNIRepNode_var* pspIRepNode, const CATListValKDNNodeRelationInfo& RelationInfos,
                               unsigned char bTreeFlag, CATListValCATBaseUnknown_var* pNewRelRepNodes,
                               CATListValCATBaseUnknown_var* pNewObjRepNodes, unsigned char bListExistingChildren,
                               unsigned char bSkipWindowUpdate);
  // The same for each rep node of the list (other entries skipped), none of
  // the tree updates incrementing the action index (each container's switch
  // is put back afterwards, on every path); each window involved is
  // refreshed once at the end, not once per rep node.
  static HRESULT UpdateKdnNodes(CATListValCATBaseUnknown_var& PdmObjNodes, CATListValCATBaseUnknown_var& PdmRelNodes,
                                CATListValCATBaseUnknown_var& RepNodes,
                                const CATListValKDNNodeRelationInfo& RelationInfos, unsigned char bTreeFlag,
                                CATListValCATBaseUnknown_var* pNewRelRepNodes,
                                CATListValCATBaseUnknown_var* pNewObjRepNodes, unsigned char bListExistingChildren);
  // The refresh after an expand of the relation: children found anew come
  // first, still related children keep their places, the others are
  // removed. Expanding the default structure relation left to right also
  // refreshes the design-table relation (when the session uses design
  // tables) and the model-link relation (when the schema shows out-of-date
  // links). New child rep nodes go to the end again on every path. Both
  // forms stamp the expanded rep nodes' own PDM nodes, so that the navigator
  // shows their new children.
  static HRESULT UpdateKdnNodeAfterExpand(CATListValCATBaseUnknown_var& PdmObjNodes,
                                          CATListValCATBaseUnknown_var& PdmRelNodes,
                                          const CATUnicodeString& usRelationName, const CATUnicodeString& usDirection,
                                          KDNIRepNode_var* pspIRepNode, unsigned char bTreeFlag,
                                          CATListValCATBaseUnknown_var* pNewRelRepNodes,
                                          CATListValCATBaseUnknown_var* pNewObjRepNodes,
                                          unsigned char bListExistingChildren, unsigned char bSkipWindowUpdate);
  static HRESULT UpdateKdnNodesAfterExpand(CATListValCATBaseUnknown_var& PdmObjNodes,
                                           CATListValCATBaseUnknown_var& PdmRelNodes,
                                           const CATUnicodeString& usRelationName, const CATUnicodeString& usDirection,
                                           CATListValCATBaseUnknown_var& RepNodes, unsigned char bTreeFlag,
                                           CATListValCATBaseUnknown_var* pNewRelRepNodes,
                                           CATListValCATBaseUnknown_var* pNewObjRepNodes,
                                           unsigned char bListExistingChildren);
  // Moves the rep node from the old to the new PDM node ("PdmToRep"); a
  // no-op when both have the same PDM key.
  static HRESULT ReplacePdmNodeOfRepNode(const KDNIRepNode_var& spIRepNode, KDNIPdmNode_var& spIOldPdmNode,
                                         KDNIPdmNode_var& spINewPdmNode);

  // Reads the objects of the response's "function" element into the global
  // graph and builds a rep tree for each in a new container that belongs to
  // no window; *pRepNodes (emptied first): per object its rep node followed
  // by the object rep nodes made below it. Without bReturnObjRefAttrTargets
  // objects marked "KdnIsObjRefAttrTarget" are left out.
  static HRESULT GetResultRepNodes(const CATIDOMDocument_var& spIDOMDocumentResponse,
                                   CATListValCATBaseUnknown_var* pRepNodes, unsigned char bReturnObjRefAttrTargets);
  // One rep node (inserted at the front) per CATIA file reached over a link
  // relation of the list that is not part of what is loaded: with the option
  // "LoadWithLinksRecurse" every link, else only links from inside the
  // sub-structures of the rep nodes to load. A rep node of a window
  // container is preferred. The output is unchanged on failure.
  static HRESULT GetRootRepNodesOfLinksToOpen(const CATListValCATBaseUnknown_var& LinkRelations,
                                              const CATListValCATBaseUnknown_var& RepNodesToLoad,
                                              CATListValCATBaseUnknown_var* pRootRepNodesOfLinksToOpen);
  // Appends the direct child objects of the root and of its expanded
  // sub-structure (right-to-left relations left out), one per PDM node.
  static HRESULT GetSubStructureAndDirectlyLinkedRepNodes(
      const KDNIRepNode_var& spIRepNodeOnCadStructureRootNode,
      CATListValCATBaseUnknown_var* pRepNodesOnStructureAndDirectlyLinkedNodes);

  // Whether a relation of the class may be created from the target to the
  // source: a part-to-part class refuses a node related to itself and a
  // target below the source (*ppMessageToUser, owned by the caller). The
  // flag is FALSE whenever the call fails.
  static HRESULT ValidateForCreateRelation(const CATUnicodeString& usRelationClassName,
                                           const KDNIRepNode_var& spIRepNodeOnTargetNode,
                                           const KDNIRepNode_var& spIRepNodeOnSourceNode,
                                           unsigned char* pbCreateRelationAllowed, CATError** ppMessageToUser);
  // Hands a create-relation request to the session's create-relation dialog
  // (KDNIGlobal::GetCreateRelationDialogPtr, which makes and builds it on
  // first use) as a notification, delivered at once: the first form fills the
  // one notification of the process with the left object, the right objects
  // and a copy of the instance rep nodes (its relation class is not touched)
  // and sends it; the second form sends the caller's notification. Without
  // the session object or its dialog nothing is sent and the failure is
  // passed on; a fill that fails sends nothing either.
  static HRESULT SendCreateRelationNotification(const KDNIRepNode_var& spIRepNodeOnLeftObject,
                                                const CATListValCATBaseUnknown_var& RightObjects,
                                                const CATListValCATBaseUnknown_var& InstanceRepNodes);
  static HRESULT SendCreateRelationNotification(KDNCreateRelationNotif* pNotification);
  // The sender of the create-relation notifications (a command without
  // parent or name) and the two notifications the tree utilities keep (the
  // create-relation one and the window-refresh one), made at the base
  // library's start-up (the sender and the create-relation notification also
  // on the first send without one); at its shutdown the sender and both
  // notifications, the create-relation one with the tree nodes of the last
  // request, are released.
  static HRESULT MakeCreateRelationSender();
  static void ReleaseCreateRelationSender();
  // The right part's part number, "." and the first number not yet used as
  // an instance name below the left part; output untouched without one.
  static HRESULT SuggestInstanceName(const KDNIRepNode_var& spIRepNodeOnLeftPart,
                                     const KDNIRepNode_var& spIRepNodeOnRightPart,
                                     CATUnicodeString* pusSuggestedInstanceName);
  // ---- end of window refresh, query results, links to open, linked sub-structure and relation checks ----

 private:
  friend class KDNRepTreeUtilTestAccess;

  // ---- relation creation, inner parts (source KDNRepTreeUtilCreateRel.cpp) ----
  // The one notification the first form of SendCreateRelationNotification
  // fills, made at start-up (or on first use) and kept (it holds the tree
  // nodes of the last request) until it is taken back; the next send makes a
  // new one.
  static KDNCreateRelationNotif& CreateRelationNotification();
  static void ReleaseCreateRelationNotification();
  static KDNCreateRelationNotif* s_CreateRelationNotif;
  // The window-refresh notification, in its initial state, from start-up to
  // shutdown.
  static KDNUpdateKdnWindowNotif* s_UpdateKdnWindowNotif;
  // The sender of the create-relation notifications: a command without
  // parent and without name.
  static CATCommand* s_Command;

  // ---- context menus, inner steps (source KDNRepTreeUtilMenus.cpp) ----
  friend class KDNRepTreeUtilMenuTestAccess;
  // Replaces the table's content by the actions offered only while a single
  // node is selected.
  static HRESULT GetSingleSelectCtxActions(CATHashTabKDNHashTableStringValue* pSingleSelectCtxActionsHt);
  // Takes the names of the first set out of the second. The first set is a
  // copy (entries shared with the caller's set), only read.
  static HRESULT RemoveFromSet(CATHashTabKDNHashTableStringValue SetToRemoveHt,
                               CATHashTabKDNHashTableStringValue* pSetToRemoveFromHt);
  // Takes every entry whose action name is in the set out of the list; the
  // others keep their order. The set is a copy, only read.
  static HRESULT RemoveSetFromList(CATHashTabKDNHashTableStringValue SetToRemoveHt,
                                   CATListValKDNContextMenuInfo* pListToRemoveFrom);
  // ---- end of context menus, inner steps ----

  // Copies the source parent's children (one level, or with their shown
  // sub-structure) below the target parent; pNewNodes, parallel to the
  // source children, receives the relation rep node made for each.
  static HRESULT AddNodeListAsChildNodes(const CATListValKDNNodeRelationInfo& NodeRelationInfos,
                                         unsigned char bFirstLevelOnly, KDNIRepNode_var spIRepNodeOnSourceParent,
                                         const CATListValCATBaseUnknown_var& SourceChildRepNodes,
                                         unsigned int iNodeColor, KDNIRepNodeCont_var* pspIRepNodeContOnTargetWindow,
                                         KDNIRepNode_var* pspIRepNodeOnTargetParent,
                                         CATListValCATBaseUnknown_var* pNewNodes);

  // Appends the rep nodes whose PDM class is in the list (output kept).
  static HRESULT FilterRepNodesByClass(const CATListValCATBaseUnknown_var& RepNodes,
                                       const CATListValCATUnicodeString& ClassNames,
                                       CATListValCATBaseUnknown_var* pFilteredRepNodes);
  // Appends the rep nodes that the PDM-tree level's part-to-file entries
  // declare as CATIA files of the type for the part class.
  static HRESULT FilterFittingResultObjectNodes(const CATUnicodeString& usPartClass, const CATUnicodeString& usType,
                                                const CATListValCATBaseUnknown_var& RepNodes, KDNPdmTreeObj* pPdmTreeObj,
                                                CATListValCATBaseUnknown_var* pResultNodes);
  // Keeps in *pSubsetHt the keys that SetToCompareHt has as well.
  static HRESULT ChangeToSubset(const CATHashTabKDNHashTableStringValue& SetToCompareHt,
                                CATHashTabKDNHashTableStringValue* pSubsetHt);
  // Keeps in *pListForSubset the entries whose key (internal name, with
  // bUseDisplayName also "_" and the display name) ListToCompare has.
  static HRESULT ChangeToSubset(const CATListValKDNContextMenuInfo& ListToCompare,
                                CATListValKDNContextMenuInfo* pListForSubset, unsigned char bUseDisplayName);
  // A CATIA instance name used twice among the relations the rep nodes show.
  static HRESULT CheckForDuplicateInstanceName(const CATListValCATBaseUnknown_var& RelRepNodes,
                                               unsigned char* pbDuplicateInstanceNameExists,
                                               CATUnicodeString* pusDuplicateInstanceName,
                                               CATHashTabKDNHashTableCatBaseUnknownValue* pInstanceNamesHt);

  // One step of the PDM-tree walk: the object rep nodes reached from the
  // sources over the relation level, handed to ProcessObjects per object
  // level.
  static HRESULT FollowRelation(const CATUnicodeString& usPartClass, const CATUnicodeString& usType,
                                const CATListValCATBaseUnknown_var& SourceRepNodes, KDNPdmTreeRel* pPdmTreeRelToFollow,
                                CATListValCATBaseUnknown_var* pResultObjectNodes);
  static HRESULT ProcessObjects(const CATUnicodeString& usPartClass, const CATUnicodeString& usType,
                                const CATListValCATBaseUnknown_var& RepNodes, KDNPdmTreeObj* pPdmTreeObj,
                                CATListValCATBaseUnknown_var* pResultObjectNodes);
  // The keys of the object nodes reachable to the right over the session's
  // default file-to-file relation class, each once, into the table.
  static HRESULT GetChildStructureNodesRecursively(const KDNIPdmObjNode_var& spIPdmObjNode,
                                                   const CATUnicodeString& usRelationClass,
                                                   CATHashTabKDNHashTableStringValue* pStructureNodesHt);
  // The CATIA file rep nodes of the type ("Main" or "Auxiliary") that the
  // part-to-file PDM tree selects below the part (and their parents).
  static HRESULT GetCatiaFileNodesFromPartNode(const KDNIRepNode_var& spIRepNodeOnPart, KDNPdmTree* pPdmTree,
                                               const CATUnicodeString& usType,
                                               CATListValCATBaseUnknown_var* pFileRepNodes,
                                               CATListValCATBaseUnknown_var* pParentRepNodes,
                                               const unsigned char& bAuxiliaryOnlyForDrawing);

  // The value that identifies the relation instance a relation rep node
  // shows: its CATIA instance name, else the right object's CATIA file name,
  // else that object's CATIA part number.
  static HRESULT GetRelationIdVal(const KDNIRepNode_var& spIRepNodeOnRel, CATUnicodeString* pusRelIdVal);
  // The relations (left to right) to show below a part or CATIA file node.
  static HRESULT GetRelationsToBeDisplayed(const KDNIRepNode_var& spIRepNodeOnParent,
                                           CATListValKDNNodeRelationInfo* pRelationsToBeDisplayed);
  // Removes and deletes the table's entry with the value's key (a missing
  // entry is traced only).
  static HRESULT RemoveHashTableEntry(KDNHashTableCatBaseUnknownValue* pHashTableValue,
                                      CATHashTabKDNHashTableCatBaseUnknownValue* pHashTable);

  // ---- structure comparison, inner steps (source KDNRepTreeUtilCompare.cpp) ----
  friend class KDNRepTreeCompareTestAccess;
  // The descent below matched instances: for each index the object rep
  // nodes below the three parallel relation rep nodes. With
  // pPendingObjRepNodes they are appended there as triples (structure 1,
  // structure 2, difference tree) for the caller's walk; without it each
  // triple is compared with CreateDiffTree.
  static HRESULT CreateDiffTreeProcessChildNodeLists(
      unsigned char bShowSameChildNodes, unsigned int iAdditionalNodesColor, unsigned int iMissingNodesColor,
      unsigned int iSameNodesDifferentVersionColor, unsigned int iSameNodesColor,
      const CATListValCATBaseUnknown_var& OriginalChildRepNodes1,
      const CATListValCATBaseUnknown_var& OriginalChildRepNodes2, const CATListValCATBaseUnknown_var& NewChildRepNodes,
      CATListValCATBaseUnknown_var* pPendingObjRepNodes = nullptr);
  // One level: the relation rep nodes below the two object rep nodes sorted
  // by instance key, part number and version into additional (1), missing
  // (2), same part in another version (1 and 2, parallel) and identical (1
  // and 2, parallel). Instances of one key are matched in list order; the
  // unmatched ones of parent 2 come in its list order. A missing part-number
  // or version entry compares as empty. All outputs required.
  static HRESULT CompareDirectChildNodeInstances(const KDNIRepNode_var& spIRepNodeOnParent1,
                                                 const KDNIRepNode_var& spIRepNodeOnParent2,
                                                 KDNIRepNode_var* pspIRepNodeOnParentForSurplusChildRepNodes1,
                                                 CATListValCATBaseUnknown_var* pSurplusChildRepNodes1,
                                                 KDNIRepNode_var* pspIRepNodeOnParentForSurplusChildRepNodes2,
                                                 CATListValCATBaseUnknown_var* pSurplusChildRepNodes2,
                                                 KDNIRepNode_var* pspIRepNodeOnParentForChildRepNodesInDifferentVersion1,
                                                 CATListValCATBaseUnknown_var* pSameChildRepNodesInDifferentVersion1,
                                                 CATListValCATBaseUnknown_var* pSameChildRepNodesInDifferentVersion2,
                                                 KDNIRepNode_var* pspIRepNodeOnParentForSameChildRepNodes1,
                                                 CATListValCATBaseUnknown_var* pSameChildRepNodes1,
                                                 CATListValCATBaseUnknown_var* pSameChildRepNodes2);
  // The container's roots and the navigation box's roots by identity: the
  // common ones (in reverse order of the container list) and the surplus of
  // each side (in its own order). All outputs required.
  static HRESULT CompareRepRootNodes(const CATListValCATBaseUnknown_var& KdnContainerRepRootNodes,
                                     const CATListValCATBaseUnknown_var& NavigBoxRepRootNodes,
                                     CATListValCATBaseUnknown_var* pFittingKdnContainerRepRootNodes,
                                     CATListValCATBaseUnknown_var* pSurplusKdnContainerRepRootNodes,
                                     CATListValCATBaseUnknown_var* pSurplusNavigBoxRepRootNodes);
  // ---- end of structure comparison, inner steps ----
  // ---- window refresh, inner steps (source KDNRepTreeUtilRefresh.cpp) ----
  friend class KDNRepTreeRefreshTestAccess;
  static HRESULT UpdateRepRootNodeListInKdnWindow(CATFrmNavigGraphicWindow* pFrmNavigGraphicWindow,
                                                  const unsigned char& bAffectedRootNodesFirst);
  static HRESULT UpdateExistingRepNodesInKdnWindow(CATFrmNavigGraphicWindow* pFrmNavigGraphicWindow);
  static HRESULT UpdateRepNodes(const CATListValCATBaseUnknown_var& RepNodes);
  static HRESULT UpdateRepNode(const KDNIRepNode_var& spIRepNode);
  // ---- end of window refresh, inner steps ----

  KDNRepTreeUtil() = delete;
};

#endif
