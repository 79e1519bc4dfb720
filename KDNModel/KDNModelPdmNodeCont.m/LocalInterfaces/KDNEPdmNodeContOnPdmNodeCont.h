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

#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATMetaClass.h"
#include "KDNIPdmNodeCont.h"
#include "KDNNodeContainer.h"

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

 private:
  KDNEPdmNodeContOnPdmNodeCont(const KDNEPdmNodeContOnPdmNodeCont&) = delete;
  KDNEPdmNodeContOnPdmNodeCont& operator=(const KDNEPdmNodeContOnPdmNodeCont&) = delete;

  // Creates a node of the late type (see CreatePdmObjNode).
  HRESULT CreatePdmNode(const char* pLateType, const CATUnicodeString& usKey,
                        CATBaseUnknown_var* pspBaseUnknownOnNewNode, CATBoolean bRegisterNode);

  CATBoolean m_bDefaultRootNodeExists;
  CATListValCATBaseUnknown_var m_RepNodeContainers;
};

#endif
