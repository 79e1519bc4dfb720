#ifndef KDNEPdmRelNodeOnPdmRelNode_h
#define KDNEPdmRelNodeOnPdmRelNode_h
// Data extension of the late type "KDNPdmRelNode" implementing KDNIPdmRelNode:
// a PDM relation joining a left (parent) object node to a right (child) one.
// Besides the PDM node's operations (inherited, on the node's shared PDM
// state): the two ends, kept in the node's own relation lists under the
// relation class name; the attributes the schema designates for relations;
// the class test with the parent classes the server lists; related nodes by
// role; the schema relation; the multi-quantity entries and the XML form
// (KDNEPdmRelNodeOnPdmRelNodeMQty.cpp).
//
// The designated attributes name classes and keys: they are read as stored,
// never as the display text of a data-source value.

#include "CATMetaClass.h"
#include "KDNEPdmNodeOnPdmNode.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"

class KDNEPdmRelNodeOnPdmRelNode : public KDNEPdmNodeOnPdmNode, public KDNIPdmRelNode {
  CATDeclareClass;

 public:
  KDNEPdmRelNodeOnPdmRelNode();
  ~KDNEPdmRelNodeOnPdmRelNode() override;

  KDN_PDM_NODE_FORWARDERS
  // The schema relation (GetSchemaRelationPtr).
  HRESULT GetSchemaNodePtr(KDNSchemaNode** ppSchemaNode) override;

  // ---- the ends ----
  // Makes the node the only one at that end (under the relation class).
  HRESULT SetLeftObject(const CATBaseUnknown_var& spLeftObject) override;
  HRESULT SetRightObject(const CATBaseUnknown_var& spRightObject) override;
  // The one object node at that end; none, two or a node that is no object
  // node is a failure.
  HRESULT GetLeftObject(KDNIPdmObjNode_var* pspIPdmObjNode) override;
  HRESULT GetRightObject(KDNIPdmObjNode_var* pspIPdmObjNode) override;
  // The keys of both ends; without bStrict a missing end gives "???".
  HRESULT GetObjectKeys(CATUnicodeString* pusLeftObjKey, CATUnicodeString* pusRightObjKey, CATBoolean bStrict) override;

  // ---- designated attributes (value and name; as stored) ----
  HRESULT GetRelationAttr(CATUnicodeString* pusAttrValue, CATUnicodeString* pusAttrName) override;
  HRESULT GetLeftRelationshipAttr(CATUnicodeString* pusAttrValue, CATUnicodeString* pusAttrName) override;
  HRESULT GetRightRelationshipAttr(CATUnicodeString* pusAttrValue, CATUnicodeString* pusAttrName) override;
  HRESULT GetLeftRelationClassAttr(CATUnicodeString* pusAttrValue, CATUnicodeString* pusAttrName) override;
  HRESULT GetRightRelationClassAttr(CATUnicodeString* pusAttrValue, CATUnicodeString* pusAttrName) override;

  // Whether the relation is of the class usRelationClass: its own class name
  // is that name, or holds it as a whole word or run of words ("Part BOM" is
  // a "BOM", not a "BO"), or one of its parent classes is that name.
  HRESULT IsA(const CATUnicodeString& usRelationClass, CATBoolean* pbIsA) override;
  using KDNEPdmNodeOnPdmNode::IsA;

  HRESULT SetSchemaRelationPtr(KDNSchemaRelation* pSchemaRelation) override;
  HRESULT GetSchemaRelationPtr(KDNSchemaRelation** ppSchemaRelation) override;

  // The relation as an "r" element appended to *pusPdmRelationXmlString.
  HRESULT ToXml(CATUnicodeString* pusPdmRelationXmlString, const CATUnicodeString& usInnerXml,
                const CATUnicodeString& usStartTagText, const CATBoolean& bWithLeftObject,
                const CATBoolean& bIdentifyingAttributesOnly, const CATBoolean& bWithNodeType) override;

  // ---- related nodes (the one role "AsSavedNodeGen") ----
  HRESULT SetRelatedNode(const CATUnicodeString& usRole, const KDNIPdmNode_var& spIPdmNode) override;
  HRESULT GetRelatedNode(const CATUnicodeString& usRole, KDNIPdmNode_var* pspIPdmNode) override;

  // ---- multi-quantity entries: valid while set under the current action
  // index and the element is not replaced; else E_FAIL (no error) ----
  HRESULT SetCachedTrafoMatrices(const CATListValKDNTrafoMatrix& TrafoMatrices) override;
  HRESULT GetCachedTrafoMatrices(CATListValKDNTrafoMatrix* pTrafoMatrices) override;
  HRESULT SetCachedIsMQty(const CATBoolean& bIsMultiQuantity) override;
  HRESULT GetCachedIsMQty(CATBoolean* pbIsMultiQuantity) override;
  HRESULT SetCachedMQtyLocalInstances(const CATListValCATUnicodeString& MatrixIndexStrings,
                                      const CATListValCATUnicodeString& LocalInstanceNames) override;
  HRESULT GetCachedMQtyLocalInstances(CATListValCATUnicodeString* pMatrixIndexStrings,
                                      CATListValCATUnicodeString* pLocalInstanceNames) override;
  HRESULT SetCachedMQtyLocalOrigInstances(const CATListValCATUnicodeString& LocalOrigInstanceNames) override;
  HRESULT GetCachedMQtyLocalOrigInstances(CATListValCATUnicodeString* pLocalOrigInstanceNames) override;
  HRESULT SetCachedMQtyInstances(const CATRawCollint& TrafoIndices,
                                 const CATListValCATUnicodeString& InstanceNames) override;
  HRESULT GetCachedMQtyInstances(CATRawCollint* pTrafoIndices, CATListValCATUnicodeString* pInstanceNames) override;
  HRESULT SetCachedMQtyOrigInstances(const CATListValCATUnicodeString& OrigInstanceNames) override;
  HRESULT GetCachedMQtyOrigInstances(CATListValCATUnicodeString* pOrigInstanceNames) override;

  // ---- outside the interface ----
  // The parent classes listed in the element's "parentClasses" child (read
  // once per element).
  HRESULT GetParentClasses(CATListValCATUnicodeString* pParentClasses);
  // Whether the role may be used (only "AsSavedNodeGen"); a plain failure.
  HRESULT CheckRelatedNodeKeyValue(const CATUnicodeString& usRole);

 private:
  KDNEPdmRelNodeOnPdmRelNode(const KDNEPdmRelNodeOnPdmRelNode&) = delete;
  KDNEPdmRelNodeOnPdmRelNode& operator=(const KDNEPdmRelNodeOnPdmRelNode&) = delete;

  typedef HRESULT (*SchemaAttrQuery)(CATUnicodeString*);
  HRESULT GetDesignatedAttr(SchemaAttrQuery pQuery, const char* pcQueryName, CATUnicodeString* pusAttrValue,
                            CATUnicodeString* pusAttrName);
  HRESULT SetEnd(bool bRight, const CATBaseUnknown_var& spObject);
  HRESULT GetEnd(bool bRight, KDNIPdmObjNode_var* pspIPdmObjNode);

  // Related nodes by role; owns its values (one reference each).
  CATHashTabKDNHashTableCatBaseUnknownValue m_RelatedNodesHt;
};

#endif
