#ifndef KDNIPdmNodeCont_h
#define KDNIPdmNodeCont_h
// The container of a session's whole PDM graph: merging server answers into the
// graph, finding nodes by key, class, part number or attributes, creating object
// and relation nodes, removing nodes, the registered tree-node containers of the
// PDM windows, the XML form, clean-up and the default root node. Implemented on
// the late type KDNPdmNodeCont.

#include "KDNInterfaces.h"
#include "CATMacForIUnknown.h"
#include "KDNINodeCont.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"

class CATIDOMDocument_var;
class CATIDOMElement_var;
class KDNDialogAttributeList;
class KDNIPdmNode_var;
class KDNIPdmObjNode_var;

extern ExportedByKDNInterfaces const IID IID_KDNIPdmNodeCont;

class ExportedByKDNInterfaces KDNIPdmNodeCont : public KDNINodeCont {
  CATDeclareInterface;

 public:
  virtual HRESULT UpdatePdmGraph(const CATIDOMElement_var& spIDOMElement,
                                 CATListValCATBaseUnknown_var* pReadObjectNodes,
                                 CATListValCATBaseUnknown_var* pReadRelationNodes,
                                 const CATUnicodeString& usListElementName,
                                 CATBoolean bRelationsInListElementOnly,
                                 CATBoolean bRegisterNodes) = 0;
  virtual HRESULT UpdatePdmGraph(const CATIDOMDocument_var& spIDOMDocument,
                                 CATListValCATBaseUnknown_var* pReadObjectNodes,
                                 CATListValCATBaseUnknown_var* pReadRelationNodes,
                                 const CATUnicodeString& usListElementName,
                                 CATBoolean bRelationsInListElementOnly,
                                 CATBoolean bRegisterNodes) = 0;
  virtual HRESULT UpdatePdmGraph(const CATUnicodeString& usXmlFilePath,
                                 CATListValCATBaseUnknown_var* pReadObjectNodes,
                                 CATListValCATBaseUnknown_var* pReadRelationNodes,
                                 const CATUnicodeString& usListElementName,
                                 CATBoolean bRelationsInListElementOnly,
                                 CATBoolean bRegisterNodes) = 0;
  virtual HRESULT RefreshPdmNode(KDNIPdmNode_var* pspIPdmNodeToBeRefreshed) = 0;
  virtual HRESULT GetPdmRootNodes(CATListValCATBaseUnknown_var* pListOfNodes) = 0;
  virtual HRESULT GetAllPdmNodes(CATListValCATBaseUnknown_var* pListOfNodes) = 0;
  virtual HRESULT GetAllRelationNodes(CATListValCATBaseUnknown_var* pListOfNodes) = 0;
  virtual HRESULT CreateRelationInPdmGraph(const CATUnicodeString& usRelationClass,
                                           const KDNIPdmObjNode_var& spIPdmObjNodeOnLeftObj,
                                           const KDNIPdmObjNode_var& spIPdmObjNodeOnRightObj,
                                           const CATListValCATBaseUnknown_var& ChildRelations,
                                           KDNDialogAttributeList* pRelationAttributes) = 0;
  virtual HRESULT RemoveNodeFromPdmGraph(KDNIPdmNode_var* pspIPdmNode,
                                         CATBoolean bRemoveFromPdmSystem,
                                         CATBoolean bKeepRegistered,
                                         CATBoolean bReportLinkedProducts,
                                         CATIDOMDocument_var* pspIDOMDocumentOnResponse) = 0;
  virtual HRESULT RemoveNodeFromPdmGraph(const CATUnicodeString& usPdmNodeKey,
                                         CATBoolean bRemoveFromPdmSystem,
                                         CATBoolean bKeepRegistered,
                                         CATBoolean bReportLinkedProducts,
                                         CATIDOMDocument_var* pspIDOMDocumentOnResponse) = 0;
  virtual HRESULT GetPdmPartByPartNumber(const CATUnicodeString& usPartNumber,
                                         KDNIPdmNode_var* pspIPdmNodeOnPart,
                                         const CATUnicodeString& usClassName) = 0;
  virtual HRESULT GetPdmNode(const CATUnicodeString& usClassName,
                             const CATUnicodeString& usAttrName,
                             const CATUnicodeString& usAttrValue, KDNIPdmNode_var* pspIPdmNode) = 0;
  virtual HRESULT GetPdmNodes(const CATListValCATUnicodeString& ClassNames,
                              const CATListValCATUnicodeString& PdmAttributeNames,
                              const CATListValCATUnicodeString& PdmAttributeValues,
                              CATListValCATBaseUnknown_var* pPdmNodes) = 0;
  virtual HRESULT GetPdmNodes(const CATUnicodeString& usClassName,
                              const CATUnicodeString& usAttrName,
                              const CATUnicodeString& usAttrValue,
                              CATListValCATBaseUnknown_var* pPdmNodes) = 0;
  virtual HRESULT GetPdmNodeByKey(const CATUnicodeString& usKey, KDNIPdmNode_var* pspIPdmNode,
                                  CATBoolean* pbNodeFound) = 0;
  virtual HRESULT CreatePdmObjNode(const CATUnicodeString& usKey,
                                   CATBaseUnknown_var* pspBaseUnknownOnNewNode,
                                   CATBoolean bRegisterNode) = 0;
  virtual HRESULT CreatePdmRelNode(const CATUnicodeString& usKey,
                                   CATBaseUnknown_var* pspBaseUnknownOnNewNode,
                                   CATBoolean bRegisterNode) = 0;
  virtual HRESULT AddRepNodeContainer(CATBaseUnknown_var* pspBaseUnknownOnRepNodeCont) = 0;
  virtual HRESULT RemoveRepNodeContainer(CATBaseUnknown_var* pspBaseUnknownOnRepNodeCont) = 0;
  virtual HRESULT UpdateAllRepNodeContainers(const CATBoolean& bAddNewRepNodes,
                                             CATBoolean bOnlyMostRecentlyUpdatedNodes) = 0;
  virtual HRESULT CheckRepNodeContainers() = 0;
  virtual HRESULT ToXml(CATUnicodeString* pusXmlString) = 0;
  virtual HRESULT Cleanup() = 0;
  virtual HRESULT CreateDefaultRootNode() = 0;
  virtual HRESULT RemoveDefaultRootNode() = 0;
  // Whether the graph updates that follow may keep a registered node the
  // server sends unchanged on the element it was read from (TRUE, the
  // default). An answer whose nodes the client changes at once, as the
  // file data an update brings back, is read with FALSE: every node it
  // holds replaces the registered one, and nothing is filed for comparing
  // its elements with a later answer.
  virtual void SetKeepUnchangedNodes(CATBoolean bKeep) = 0;
  // Of the given nodes, those that GetPdmRootNodes lists, in the order given
  // and each once: the roots among a few nodes without a walk over the graph.
  virtual HRESULT GetPdmRootNodesAmong(const CATListValCATBaseUnknown_var& Nodes,
                                       CATListValCATBaseUnknown_var* pListOfNodes) = 0;
  // A new object node (bObject TRUE) or relation node, not registered, made
  // from a response element under its key: it reads the element, takes its
  // PDM key from it and is bound to its schema element.
  virtual HRESULT CreatePdmNodeFromElement(const CATUnicodeString& usKey, CATBoolean bObject,
                                           const CATIDOMElement_var& spIDOMElement,
                                           CATBaseUnknown_var* pspBaseUnknownOnNewNode) = 0;
};

CATDeclareHandler(KDNIPdmNodeCont, KDNINodeCont);

#endif
