#ifndef KDNEPdmObjNodeOnPdmObjNode_h
#define KDNEPdmObjNodeOnPdmObjNode_h
// Data extension of the late type "KDNPdmObjNode" implementing KDNIPdmObjNode:
// a PDM object of the session's graph. Besides the PDM node's operations
// (inherited, on the node's shared PDM state): the class value, navigation
// over the relation nodes on either side (relation classes derived from the
// one asked for included, filters by class and by newest version), the root
// test, the adjacent relation nodes and their removal, the schema object, and
// the XML form (KDNEPdmObjNodeOnPdmObjNodeXml.cpp).
//
// In the graph, object nodes and relation nodes alternate: an object's lists
// hold relation nodes under their relation class, a relation node's lists
// hold the object at each end. The left side is the parent side.
//
// Navigation reports a broken graph (a relation without exactly one object at
// its far end, a neighbour that is no relation node) as a failure; it never
// answers such a question with an empty success.

#include <unordered_set>

#include "CATMetaClass.h"
#include "KDNEPdmNodeOnPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmUpdCtx.h"

class KDNEPdmObjNodeOnPdmObjNode : public KDNEPdmNodeOnPdmNode, public KDNIPdmObjNode {
  CATDeclareClass;

 public:
  KDNEPdmObjNodeOnPdmObjNode();
  ~KDNEPdmObjNodeOnPdmObjNode() override;

  KDN_PDM_NODE_FORWARDERS
  // The schema object (GetSchemaObjectPtr).
  HRESULT GetSchemaNodePtr(KDNSchemaNode** ppSchemaNode) override;

  // TRUE while every left relation was stamped by an earlier action than
  // the object (or there is none).
  HRESULT IsPdmRootNode(CATBoolean* pbIsPdmRootNode) override;
  // The relation nodes of usRelationName on the side, with
  // bWithParentClasses also those of every class derived from it (grouped
  // by relation name in the node's order), and at the same positions the
  // objects at their far ends; pairs whose object class is not in
  // ExpectedClassNames (when not empty) are dropped, with bNewestVersions
  // all but the newest version of each file. Both lists are refilled; on a
  // failure both are left empty.
  HRESULT GetRightNodes(const CATUnicodeString& usRelationName, CATListValCATBaseUnknown_var* pPdmRels,
                        CATListValCATBaseUnknown_var* pPdmObjs, const KDNNodesToRetrieve& NodesToRetrieve,
                        const CATBoolean& bWithParentClasses, const CATListValCATUnicodeString& ExpectedClassNames,
                        const CATBoolean& bNewestVersions) override;
  HRESULT GetLeftNodes(const CATUnicodeString& usRelationName, CATListValCATBaseUnknown_var* pPdmRels,
                       CATListValCATBaseUnknown_var* pPdmObjs, const KDNNodesToRetrieve& NodesToRetrieve,
                       const CATBoolean& bWithParentClasses, const CATListValCATUnicodeString& ExpectedClassNames,
                       const CATBoolean& bNewestVersions) override;
  // The object as an "o" element appended to *pusPdmObjectXmlString.
  HRESULT ToXml(CATUnicodeString* pusPdmObjectXmlString, const CATUnicodeString& usInnerXml,
                const CATUnicodeString& usStartTagText, const CATBoolean& bWithRightRelations,
                const CATBoolean& bIdentifyingAttributesOnly, const CATBoolean& bWithNodeType,
                CATListValCATUnicodeString* pAdditionalAttrNames, KDNIPdmUpdCtx_var* pspIPdmUpdCtx,
                const CATBoolean& bWithStatusAttributes) override;
  // The right relations of the class (derived ones included, most recent)
  // that hold a related node under usNodesRelatedAs, with those nodes.
  HRESULT GetRightRelsWithRelatedNodes(const CATUnicodeString& usRelationName,
                                       const CATUnicodeString& usNodesRelatedAs,
                                       CATListValCATBaseUnknown_var* pRightPdmRels,
                                       CATListValCATBaseUnknown_var* pRelatedPdmNodes) override;
  // The class value: the relevant base class the server reported, else the
  // class attribute as stored (no display text). Cached until the element
  // is replaced; "DEFAULT_ROOT_NODE" for the default root node.
  HRESULT GetClassAttr(CATUnicodeString* pusAttrValue, CATUnicodeString* pusAttrName) override;
  HRESULT SetSchemaObjectPtr(KDNSchemaObject* pSchemaObject) override;
  HRESULT GetSchemaObjectPtr(KDNSchemaObject** ppSchemaObject) override;
  // Takes every relation node on either side (whatever its stamp) out of the
  // session's graph, each once; the flags go to the container's removal.
  HRESULT RemoveAllAdjacentPdmRelNodes(const CATBoolean& bRemoveFromPdmSystem,
                                       const CATBoolean& bKeepRegistered) override;
  // The most recently updated relation nodes on the left (0), the right (1)
  // or both sides (2), each once, left before right; any other direction
  // gives none.
  HRESULT RetrieveAdjacentRelationNodes(CATListValCATBaseUnknown_var* pAdjacentRelationNodes,
                                        int iDirection) override;

  // Outside the interface: the nodes of the one relation class given.
  HRESULT GetLeftNodesWithoutParentClasses(const CATUnicodeString& usRelationName,
                                           CATListValCATBaseUnknown_var* pPdmRels,
                                           CATListValCATBaseUnknown_var* pPdmObjs,
                                           const KDNNodesToRetrieve& NodesToRetrieve,
                                           const CATListValCATUnicodeString& ExpectedClassNames,
                                           const CATBoolean& bNewestVersions);
  HRESULT GetRightNodesWithoutParentClasses(const CATUnicodeString& usRelationName,
                                            CATListValCATBaseUnknown_var* pPdmRels,
                                            CATListValCATBaseUnknown_var* pPdmObjs,
                                            const KDNNodesToRetrieve& NodesToRetrieve,
                                            const CATListValCATUnicodeString& ExpectedClassNames,
                                            const CATBoolean& bNewestVersions);

 private:
  KDNEPdmObjNodeOnPdmObjNode(const KDNEPdmObjNodeOnPdmObjNode&) = delete;
  KDNEPdmObjNodeOnPdmObjNode& operator=(const KDNEPdmObjNodeOnPdmObjNode&) = delete;

  enum Side { LeftSide = 0, RightSide = 1 };
  HRESULT GetNodes(Side iSide, const CATUnicodeString& usRelationName, CATListValCATBaseUnknown_var* pPdmRels,
                   CATListValCATBaseUnknown_var* pPdmObjs, const KDNNodesToRetrieve& NodesToRetrieve,
                   const CATBoolean& bWithParentClasses, const CATListValCATUnicodeString& ExpectedClassNames,
                   const CATBoolean& bNewestVersions);
  HRESULT GetNodesWithoutParentClasses(Side iSide, const CATUnicodeString& usRelationName,
                                       CATListValCATBaseUnknown_var* pPdmRels, CATListValCATBaseUnknown_var* pPdmObjs,
                                       const KDNNodesToRetrieve& NodesToRetrieve,
                                       const CATListValCATUnicodeString& ExpectedClassNames,
                                       const CATBoolean& bNewestVersions);
  // The relation nodes of every relation name of the side but "PdmToRep",
  // appended to *pNodes unless already there (Seen: the components there).
  HRESULT AppendAdjacentRelationNodes(Side iSide, const KDNNodesToRetrieve& NodesToRetrieve,
                                      CATListValCATBaseUnknown_var* pNodes,
                                      std::unordered_set<const CATBaseUnknown*>& Seen);
};

#endif
