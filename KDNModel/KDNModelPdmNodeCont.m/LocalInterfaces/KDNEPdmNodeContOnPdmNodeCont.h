#ifndef KDNEPdmNodeContOnPdmNodeCont_h
#define KDNEPdmNodeContOnPdmNodeCont_h
// Data extension of the late type "KDNPdmNodeCont" implementing
// KDNIPdmNodeCont: the session's PDM graph. Object and relation nodes are
// filed in the node table of the container base under their node keys; the
// container also keeps the default-root flag and the tree-node containers of
// the PDM windows registered with it.
//
// Ownership. The table holds one reference per registered node; nodes know
// the container without a reference. Nodes hold each other through their
// relations, so emptying the graph (Cleanup, and the destructor) unlinks
// every node before the table is emptied (KDNNodeContainer::UnlinkAllNodes).
//
// Iteration over the node table is in insertion order (a re-registered key
// moves to the end) and costs O(entries).
//
// Results follow the internal-error convention (KDNErrorUtil.h): E_FAIL with
// an internal error as the last error for failed checks and calls, E_FAIL
// without an error for an expected miss.

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATMetaClass.h"
#include "KDNIPdmNodeCont.h"
#include "KDNNodeContainer.h"
#include "KDNNodePool.h"
#include "KDNPdmNodeContReadBatch.h"

struct KDNPdmNodeContReadBatch;
struct KDNPdmNodeContUndo;
class CATHashTabKDNHashTableCatBaseUnknownValue;
class KDNIPdmRelNode_var;

class KDNEPdmNodeContOnPdmNodeCont : public KDNNodeContainer, public KDNIPdmNodeCont {
  CATDeclareClass;

 public:
  KDNEPdmNodeContOnPdmNodeCont();
  ~KDNEPdmNodeContOnPdmNodeCont() override;

  // ---- graph update (KDNPdmNodeContUpdate.cpp) ----
  HRESULT UpdatePdmGraph(const CATIDOMElement_var& spIDOMElement, CATListValCATBaseUnknown_var* pReadObjectNodes,
                         CATListValCATBaseUnknown_var* pReadRelationNodes, const CATUnicodeString& usListElementName,
                         CATBoolean bRelationsInListElementOnly, CATBoolean bRegisterNodes) override;
  HRESULT UpdatePdmGraph(const CATIDOMDocument_var& spIDOMDocument, CATListValCATBaseUnknown_var* pReadObjectNodes,
                         CATListValCATBaseUnknown_var* pReadRelationNodes, const CATUnicodeString& usListElementName,
                         CATBoolean bRelationsInListElementOnly, CATBoolean bRegisterNodes) override;
  HRESULT UpdatePdmGraph(const CATUnicodeString& usXmlFilePath, CATListValCATBaseUnknown_var* pReadObjectNodes,
                         CATListValCATBaseUnknown_var* pReadRelationNodes, const CATUnicodeString& usListElementName,
                         CATBoolean bRelationsInListElementOnly, CATBoolean bRegisterNodes) override;
  HRESULT RefreshPdmNode(KDNIPdmNode_var* pspIPdmNodeToBeRefreshed) override;
  HRESULT CreateRelationInPdmGraph(const CATUnicodeString& usRelationClass,
                                   const KDNIPdmObjNode_var& spIPdmObjNodeOnLeftObj,
                                   const KDNIPdmObjNode_var& spIPdmObjNodeOnRightObj,
                                   const CATListValCATBaseUnknown_var& ChildRelations,
                                   KDNDialogAttributeList* pRelationAttributes) override;

  // ---- reading nodes from documents (KDNPdmNodeContRead.cpp) ----
  // The object nodes ("o" children of the one list element) and then the
  // relation nodes of the document into the two lists (emptied first). Every
  // element is checked and its node bound before the container changes; a
  // failure leaves the container as it was and the lists empty.
  HRESULT ReadPdmNodes(const CATIDOMElement_var& spIDOMElementOnRoot, CATListValCATBaseUnknown_var* pReadObjectNodes,
                       CATListValCATBaseUnknown_var* pReadRelationNodes, const CATUnicodeString& usListElementName,
                       CATBoolean bRelationsInListElementOnly, CATBoolean bRegisterNodes);
  // The nodes of one kind ("o" or "r"), appended to the list.
  HRESULT ReadPdmNodesOfType(const CATUnicodeString& usXmlType, const CATIDOMElement_var& spIDOMElementOnRoot,
                             CATBoolean bInListElementOnly, CATListValCATBaseUnknown_var* pListOfNodes,
                             const CATUnicodeString& usListElementName, CATBoolean bRegisterNodes);
  // Whether the node filed under the key is a generation retired by a newer
  // one (the part-number and root look-ups pass it over).
  CATBoolean IsRetiredGeneration(const CATUnicodeString& usKey) const;
  // Relations of the last graph update that could not be connected to both
  // ends (they did not enter the graph).
  int GetLastUnconnectedRelationCount() const { return m_iLastUnconnectedRelations; }
  // Test seam: called before every step that changes the container while a
  // checked response is applied, with the phase ("read", "supersede",
  // "connect", "delete") and the step's number in it (from 1); a failure
  // fails the update there, which then undoes what it applied. Null: none.
  typedef HRESULT (*ApplyStepHook)(const char* pPhase, int iStep);
  static void SetApplyStepHook(ApplyStepHook pHook);

  // ---- look-ups and node creation (KDNPdmNodeCont.cpp) ----
  // The object nodes that are roots (no left relation at least as new as
  // the node itself), as KDNIPdmObjNode handles.
  HRESULT GetPdmRootNodes(CATListValCATBaseUnknown_var* pListOfNodes) override;
  HRESULT GetPdmRootNodesAmong(const CATListValCATBaseUnknown_var& Nodes,
                               CATListValCATBaseUnknown_var* pListOfNodes) override;
  HRESULT GetAllPdmNodes(CATListValCATBaseUnknown_var* pListOfNodes) override;
  HRESULT GetAllRelationNodes(CATListValCATBaseUnknown_var* pListOfNodes) override;
  // The one node of the classes (of the schema's part classes when
  // usClassName is empty) whose part-number attribute is usPartNumber; no
  // match or several: E_FAIL without an error, the handle left alone.
  HRESULT GetPdmPartByPartNumber(const CATUnicodeString& usPartNumber, KDNIPdmNode_var* pspIPdmNodeOnPart,
                                 const CATUnicodeString& usClassName) override;
  // One node of the class with the attribute value (the newest of several);
  // no match: E_FAIL without an error, the handle left alone.
  HRESULT GetPdmNode(const CATUnicodeString& usClassName, const CATUnicodeString& usAttrName,
                     const CATUnicodeString& usAttrValue, KDNIPdmNode_var* pspIPdmNode) override;
  // The nodes of one of the classes whose attributes (display values) equal
  // the values, name by name; no names: every node of the classes.
  HRESULT GetPdmNodes(const CATListValCATUnicodeString& ClassNames,
                      const CATListValCATUnicodeString& PdmAttributeNames,
                      const CATListValCATUnicodeString& PdmAttributeValues,
                      CATListValCATBaseUnknown_var* pPdmNodes) override;
  HRESULT GetPdmNodes(const CATUnicodeString& usClassName, const CATUnicodeString& usAttrName,
                      const CATUnicodeString& usAttrValue, CATListValCATBaseUnknown_var* pPdmNodes) override;
  // S_OK whether found or not; a null found-flag pointer fails.
  HRESULT GetPdmNodeByKey(const CATUnicodeString& usKey, KDNIPdmNode_var* pspIPdmNode,
                          CATBoolean* pbNodeFound) override;
  // A new node knowing this container, filed under usKey (replacing what
  // was filed there) when bRegisterNode is set.
  HRESULT CreatePdmObjNode(const CATUnicodeString& usKey, CATBaseUnknown_var* pspBaseUnknownOnNewNode,
                           CATBoolean bRegisterNode) override;
  HRESULT CreatePdmRelNode(const CATUnicodeString& usKey, CATBaseUnknown_var* pspBaseUnknownOnNewNode,
                           CATBoolean bRegisterNode) override;
  HRESULT CreatePdmNodeFromElement(const CATUnicodeString& usKey, CATBoolean bObject,
                                   const CATIDOMElement_var& spIDOMElement,
                                   CATBaseUnknown_var* pspBaseUnknownOnNewNode) override;
  HRESULT CreateDefaultRootNode() override;

  // ---- editing the graph (KDNPdmNodeContEdit.cpp) ----
  HRESULT RemoveNodeFromPdmGraph(KDNIPdmNode_var* pspIPdmNode, CATBoolean bRemoveFromPdmSystem,
                                 CATBoolean bKeepRegistered, CATBoolean bReportLinkedProducts,
                                 CATIDOMDocument_var* pspIDOMDocumentOnResponse) override;
  HRESULT RemoveNodeFromPdmGraph(const CATUnicodeString& usPdmNodeKey, CATBoolean bRemoveFromPdmSystem,
                                 CATBoolean bKeepRegistered, CATBoolean bReportLinkedProducts,
                                 CATIDOMDocument_var* pspIDOMDocumentOnResponse) override;
  HRESULT ToXml(CATUnicodeString* pusXmlString) override;
  HRESULT Cleanup() override;
  HRESULT RemoveDefaultRootNode() override;
  void SetKeepUnchangedNodes(CATBoolean bKeep) override { m_bMayKeepUnchangedNodes = bKeep != FALSE; }

  // ---- tree-node container registry (KDNPdmNodeContRegistry.cpp) ----
  HRESULT AddRepNodeContainer(CATBaseUnknown_var* pspBaseUnknownOnRepNodeCont) override;
  HRESULT RemoveRepNodeContainer(CATBaseUnknown_var* pspBaseUnknownOnRepNodeCont) override;
  HRESULT UpdateAllRepNodeContainers(const CATBoolean& bAddNewRepNodes,
                                     CATBoolean bOnlyMostRecentlyUpdatedNodes) override;
  HRESULT CheckRepNodeContainers() override;

  // ---- outside the interface ----
  // Keeps the nodes of the newest action in the list, in their order.
  HRESULT FilterPdmNodes(CATListValCATBaseUnknown_var* pPdmNodes);
  // The registered nodes sharing the node's configuration id (KdnInfo
  // "KdnConfigId"); a node without one is its own only generation.
  HRESULT GetAllGenerationsOfPdmNode(KDNIPdmNode_var spIPdmNode, CATListValCATBaseUnknown_var* pPdmNodes);
  // Whether the default root node created by CreateDefaultRootNode is still
  // to be removed.
  CATBoolean DefaultRootNodeExists() const { return m_bDefaultRootNodeExists; }

  // ---- removal outside the interface (KDNPdmNodeContRemove.cpp) ----
  // Deletes the node on the PDM server (one delete request); the graph does
  // not change.
  HRESULT RemoveNodeFromPdmSystem(KDNIPdmNode_var* pspIPdmNode, CATIDOMDocument_var* pspIDOMDocumentOnResponse);
  // Takes the node out of the graph: an object's adjacent relation nodes
  // first, then the node's tree nodes in every window; unless
  // bKeepRegistered, its load-registry data and its table entry (with its
  // relations and XML element).
  HRESULT RemovePdmNodeFromContainer(KDNIPdmNode_var* pspIPdmNode, CATBoolean bKeepRegistered,
                                     CATBoolean bReportLinkedProducts);
  // The same for the node registered under the key; E_FAIL without an error
  // when none is.
  HRESULT RemovePdmNodeFromContainer(const CATUnicodeString& usPdmNodeKey, CATBoolean bKeepRegistered,
                                     CATBoolean bReportLinkedProducts);
  // Applies the response's "objectToDelete" (every generation) and
  // "relationToDelete" entries; all entries are checked before the first
  // removal.
  HRESULT RemoveNodesToBeDeleted(const CATIDOMElement_var& spIDOMElement);
  // The same with the entries found below the element before (objects,
  // then relations, in document order): those no longer below it are left
  // out, so that the element is not searched again.
  HRESULT RemoveNodesToBeDeleted(const CATIDOMElement_var& spIDOMElement,
                                 const CATListValCATBaseUnknown_var (&iEntries)[2]);

  // ---- the as-saved rule of the graph update (KDNPdmNodeContAsSaved.cpp) ----
  // Files the relation's left object under its key in one of the two tables
  // (relations with or without KdnInfo "KdnAsSavedId") and links the
  // relation to its as-saved generation ("AsSavedNodeGen") when that is
  // registered in the given container.
  HRESULT CheckForAsSavedId(const KDNIPdmNodeCont_var& spIPdmNodeCont, KDNIPdmRelNode_var* pspIPdmRelNode,
                            CATHashTabKDNHashTableCatBaseUnknownValue* pLeftObjOfRelWithAsSavedIdHt,
                            CATHashTabKDNHashTableCatBaseUnknownValue* pLeftObjOfRelWithoutAsSavedIdHt);

  // Takes the node out of the container (see KDNNodeContainer); while a
  // graph update applies a response, first noted for its undo.
  HRESULT RemoveNodeFromContainer(CATBaseUnknown_var* pspBaseUnknownOnNode,
                                  CATBaseUnknown_var* pspBaseUnknownOnNodeToTransferRelationsTo) override;
  using KDNNodeContainer::RemoveNodeFromContainer;

 private:
  KDNEPdmNodeContOnPdmNodeCont(const KDNEPdmNodeContOnPdmNodeCont&) = delete;
  KDNEPdmNodeContOnPdmNodeCont& operator=(const KDNEPdmNodeContOnPdmNodeCont&) = delete;

  // Creates a node of the late type (see CreatePdmObjNode); its
  // KDNINodeAttributes and KDNIPdmNode faces are handed out where asked for.
  HRESULT CreatePdmNode(const char* pLateType, const CATUnicodeString& usKey,
                        CATBaseUnknown_var* pspBaseUnknownOnNewNode, CATBoolean bRegisterNode,
                        class KDNINodeAttributes_var* pspINodeAttributes = nullptr,
                        class KDNIPdmNode_var* pspIPdmNode = nullptr);

  // ---- emptying the graph (KDNPdmNodeContEdit.cpp) ----
  // Cleans up every registered tree-node container and empties the registry.
  HRESULT CleanUpRepNodeContainers();
  // Unlinks every node and empties the node table.
  HRESULT CleanUpPdmNodeContainer();

  // ---- reading and graph update (KDNPdmNodeContRead.cpp, KDNPdmNodeContUpdate.cpp) ----
  HRESULT PrepareNodesOfType(const CATUnicodeString& usXmlType, const CATIDOMElement_var& spIDOMElementOnRoot,
                             CATBoolean bInListElementOnly, const CATUnicodeString& usListElementName,
                             KDNPdmNodeContReadBatch* pBatch);
  HRESULT ApplyReadBatch(KDNPdmNodeContReadBatch* pBatch, CATBoolean bRegisterNodes,
                         CATListValCATBaseUnknown_var* pObjectNodes, CATListValCATBaseUnknown_var* pRelationNodes);
  HRESULT PlanRelationConnections(KDNPdmNodeContReadBatch* pBatch, CATBoolean bRegisterNodes);
  HRESULT ReplaceNodesIfNecessary(const CATListValCATBaseUnknown_var& ListOfNodes);
  HRESULT UpdateNodeRelations(CATListValCATBaseUnknown_var* pListOfNodes, const CATListValCATBaseUnknown_var& ReadObjects,
                              CATBoolean bRegisterNodes);
  // Connects one relation to the objects its relationship attributes name;
  // E_FAIL without an error when an end is not in the graph.
  HRESULT UpdateNodeRelations(KDNIPdmRelNode_var* pspIPdmRelNodeOnNode);
  HRESULT ReplaceNodeIfNecessary(KDNIPdmNode_var* pspIPdmNode, const CATUnicodeString& usSupersedes);
  void MarkRetired(const CATUnicodeString& usKey, bool bRetired);
  // Everything of a checked response that changes the container, in order.
  HRESULT ApplyCheckedResponse(KDNPdmNodeContReadBatch* pBatch, const CATIDOMElement_var& spIDOMElement,
                               CATBoolean bRegisterNodes, CATListValCATBaseUnknown_var* pObjectNodes,
                               CATListValCATBaseUnknown_var* pRelationNodes);
  // The as-saved rule over the relations the update connected (failures
  // are traced only).
  void ApplyAsSavedRule(const CATListValCATBaseUnknown_var& RelationNodes);
  // The test seam's step, when one is installed.
  static HRESULT ApplyStep(const char* pPhase, int iStep);

  // ---- the undo of an applied response (KDNPdmNodeContUndo.cpp) ----
  // Notes, while an update applies a response, what a change is about to
  // alter: a node's relations (once per node; nodes the update made itself
  // are not noted), the same for its neighbours, a table entry, the parent
  // of an XML element, an element rebound, an action stamp, a retired mark,
  // a tree node taken away. Nothing while no update applies.
  void UndoNoteRelations(const CATBaseUnknown_var& spNode, bool bWithNeighbours);
  void UndoNoteKey(const CATUnicodeString& usKey);
  void UndoNoteDetach(const CATIDOMElement_var& spIDOMElement);
  void UndoNoteRebind(const CATBaseUnknown_var& spNode);
  void UndoNoteStamp(const KDNIPdmNode_var& spIPdmNode);
  void UndoNoteRepNodeRemoved(const CATBaseUnknown_var& spRepNode);
  // Puts back everything noted, newest first; failures are traced.
  void UndoApply(KDNPdmNodeContUndo* pUndo);
  // Whether the node is the one filed under its key.
  bool NodeIsRegistered(const CATBaseUnknown_var& spNode);

  // ---- what the server sent for the registered nodes (KDNPdmNodeContRead.cpp) ----
  // A node read from a response keeps the digest of its element as the
  // server sent it, filed by key with the node and the element it was bound
  // to: it stands for the node as long as that very node is registered under
  // the key and still bound to that element (client-side changes of the
  // element do not count: the digest is the server's). Whether the client
  // wrote into the element since is filed with it (bUnwritten): an attribute
  // of the node tells before its first change there (KDNNodeAttr's hook).
  // The digest of an element read for a key no node was registered under
  // has nothing to be compared with yet: it is owed (bPending) and taken
  // only when it is needed, from the element, while that is still as the
  // server sent it: before the first change an attribute of the node makes
  // there, or when the next response brings the key, whichever comes first.
  // An element read for a registered node's key is compared at once, and its
  // digest taken as it is read. The node is bound to its class in the
  // schema that was current when it was filed (pSchema, with the count of
  // schemas forgotten by then, so that a later schema at the same address
  // is not taken for it).
  struct ServerDigest {
    const void* pNode = nullptr;
    const void* pElement = nullptr;
    KDNPdmNodeContDigest Digest;
    bool bPending = false;
    bool bUnwritten = false;
    const void* pSchema = nullptr;
    unsigned long ulForgottenSchemas = 0;
  };
  // What is filed for the key when the registered node spExisting is still
  // bound to the element it was filed with, its owed digest taken now with
  // spIWriter; null otherwise (and when the owed digest cannot be taken).
  const ServerDigest* FiledWithBoundElement(const std::string& Key, const CATBaseUnknown_var& spExisting,
                                            const CATIXMLDOMDocumentBuilder_var& spIWriter);
  // Files the digest (or, bOwed, the digest owed) for the node and its
  // element, nothing written into that yet, the node bound to its class in
  // the current schema; without either nothing stays filed for the key.
  void FileServerDigest(const std::string& Key, const CATBaseUnknown_var& spNode, const KDNPdmNodeContDigest& Digest,
                        bool bOwed = false);
  // Notes that the filed node is now bound to its class in the current schema.
  static void NoteBoundInCurrentSchema(ServerDigest& ioFiled);
  void ForgetServerDigest(const std::string& Key);
  void ForgetAllServerDigests();
  // The filed elements nothing was written into yet, of every container.
  struct UnwrittenElement {
    KDNEPdmNodeContOnPdmNodeCont* pCont = nullptr;
    std::string Key;
  };
  // The entries of the tables below come from the nodes' pool: one per node,
  // filed and forgotten with the nodes.
  using UnwrittenElementTable =
      std::unordered_map<const void*, UnwrittenElement, std::hash<const void*>, std::equal_to<const void*>,
                         KDNNodePool::Allocator<std::pair<const void* const, UnwrittenElement>>>;
  static UnwrittenElementTable& UnwrittenElements();
  // KDNNodeAttr's hook: the element, or the node element it belongs to,
  // is about to change; what is filed for it is no longer unwritten.
  static void NoteWriteIntoFiledElement(const CATIDOMElement_var& spIDOMElement);
  // Whether the registered node may stay for an unchanged element: a node
  // the outdated check marked (a fresh node would be checked again) is
  // replaced.
  bool MayKeepNode(const CATBaseUnknown_var& spExisting);

  std::unordered_map<std::string, ServerDigest, std::hash<std::string>, std::equal_to<std::string>,
                     KDNNodePool::Allocator<std::pair<const std::string, ServerDigest>>>
      m_ServerDigests;
  // Set while a graph update that registers its nodes reads a response in
  // the default behaviour: unchanged registered nodes are kept.
  bool m_bKeepUnchangedNodes = false;
  // SetKeepUnchangedNodes: whether graph updates may keep such nodes at all.
  bool m_bMayKeepUnchangedNodes = true;
  std::unordered_set<std::string> m_RetiredKeys;
  KDNPdmNodeContUndo* m_pUndo = nullptr;
  int m_iLastUnconnectedRelations = 0;
  // The connections made so far by the graph update being applied (the test seam counts them).
  int m_iConnectStep = 0;
  CATBoolean m_bDefaultRootNodeExists;
  CATListValCATBaseUnknown_var m_RepNodeContainers;
};

#endif
