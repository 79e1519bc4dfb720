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
#include <unordered_set>

#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATMetaClass.h"
#include "KDNIPdmNodeCont.h"
#include "KDNNodeContainer.h"

struct KDNPdmNodeContReadBatch;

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
  // Tells whether the CATIA document of a node's file is open in the session
  // (by default no document counts as open; tests install their own).
  typedef HRESULT (*FileInSessionQuery)(const KDNIPdmNode_var& spIPdmNode, CATBoolean* pbIsInSession);
  static void SetFileInSessionQuery(FileInSessionQuery pQuery);

  // ---- look-ups and node creation (KDNPdmNodeCont.cpp) ----
  // The object nodes that are roots (no left relation at least as new as
  // the node itself), as KDNIPdmObjNode handles.
  HRESULT GetPdmRootNodes(CATListValCATBaseUnknown_var* pListOfNodes) override;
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

 private:
  KDNEPdmNodeContOnPdmNodeCont(const KDNEPdmNodeContOnPdmNodeCont&) = delete;
  KDNEPdmNodeContOnPdmNodeCont& operator=(const KDNEPdmNodeContOnPdmNodeCont&) = delete;

  // Creates a node of the late type (see CreatePdmObjNode).
  HRESULT CreatePdmNode(const char* pLateType, const CATUnicodeString& usKey,
                        CATBaseUnknown_var* pspBaseUnknownOnNewNode, CATBoolean bRegisterNode);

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
  HRESULT ReplaceNodeIfNecessary(KDNIPdmNode_var* pspIPdmNode, const CATUnicodeString& usSupersedes);
  void MarkRetired(const CATUnicodeString& usKey, bool bRetired);
  // Whether the node is the one filed under its key.
  bool NodeIsRegistered(const CATBaseUnknown_var& spNode);

  std::unordered_set<std::string> m_RetiredKeys;
  int m_iLastUnconnectedRelations = 0;
  CATBoolean m_bDefaultRootNodeExists;
  CATListValCATBaseUnknown_var m_RepNodeContainers;
};

#endif
