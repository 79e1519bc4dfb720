#ifndef KDNEPdmNodeOnPdmNode_h
#define KDNEPdmNodeOnPdmNode_h
// Data extension of the late type "KDNPdmNode" implementing KDNIPdmNode: the
// common PDM part of object and relation nodes (PDM key, container, schema
// node, action stamp, the KdnInfo entries, the description and the XML form).
//
// The object and relation node extensions derive from this class and answer
// KDNIPdmObjNode and KDNIPdmRelNode, whose first operations repeat those of
// KDNIPdmNode. A node thus has two extension objects of this class; both
// work on the node's one KDNPdmNodeState (State()), kept by the object that
// answers KDNIPdmNode and shared with the derived one. Whatever is set through
// either interface is seen through both.
//
// Attribute reads and writes other than KdnInfo go to the node's attribute
// extension (KDNINodeAttributes), which owns the XML element.
//
// Results follow the internal-error convention (KDNErrorUtil.h).

#include <memory>

#include "CATListOfCATUnicodeString.h"
#include "CATMetaClass.h"
#include "KDNENodeOnNode.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIRepNodeCont.h"

class KDNNameValueListAttr;
class KDNPdmNodeState;

class KDNEPdmNodeOnPdmNode : public KDNENodeOnNode, public KDNIPdmNode {
  CATDeclareClass;

 public:
  KDNEPdmNodeOnPdmNode();
  ~KDNEPdmNodeOnPdmNode() override;

  HRESULT GetNodeDescriptionString(CATUnicodeString* pusNodeDescriptionString) override;
  HRESULT GetPdmClass(CATUnicodeString* pusPdmClass) override;

  // ---- tree nodes showing the node (KDNEPdmNodeOnPdmNodeRepNodes.cpp) ----
  HRESULT GetRepNodes(CATListValCATBaseUnknown_var* pListOfRepNodes, const KDNIRepNodeCont_var& spIRepNodeCont) override;
  HRESULT RedrawRepNodes(const CATBoolean& bWithChildren) override;
  HRESULT PreselectRepNodes() override;
  HRESULT HighlightRepNodes(const CATBoolean& bEmptyHso, const CATBoolean& bObjectOfRelation) override;
  HRESULT SupportsCustomContextAction(const CATUnicodeString& usActionName, CATBoolean* pbSupportsAction,
                                      CATBoolean* pbConfirm, CATBoolean* pbMultiple) override;

  HRESULT GetClassName(CATUnicodeString* pusClassName) override;
  // ---- the description (KDNEPdmNodeOnPdmNodeDescription.cpp) ----
  HRESULT GetDescriptionString(CATUnicodeString* pusDescriptionString, CATBoolean bMultiLine) override;

  // ---- KdnInfo entries ----
  HRESULT SetKdnInfoAttr(const CATUnicodeString& usEntryName, CATBoolean bValue) override;
  HRESULT SetKdnInfoAttr(const CATUnicodeString& usEntryName, const CATUnicodeString& usValue) override;
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATBoolean* pbAttrValue, CATBoolean bPrintError,
                         CATBoolean* pbExists) override;
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATListValCATUnicodeString* pAttrValues,
                         CATBoolean bPrintError, CATBoolean* pbExists, CATBoolean bAcceptEmpty) override;
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue, CATBoolean bPrintError,
                         CATBoolean* pbExists, CATBoolean bAcceptEmpty) override;
  HRESULT GetKdnInfoAttrXmlAttrVal(const CATUnicodeString& usEntryName, const CATUnicodeString& usXmlAttrName,
                                   CATUnicodeString* pusXmlAttrValue) override;
  // Empties every cache of the node (KDNPdmNodeState::EmptyCaches); the
  // attribute extension calls it whenever the node's element is replaced.
  // Always succeeds.
  HRESULT InvalidateKdnInfoAttrCache() override;
  // The element through the attribute extension; the KdnInfo entries kept
  // stay when none was written since the node read its element.
  HRESULT ReadElementSentAgain(const CATIDOMElement_var& spIDOMElement) override;

  // ---- attributes, forwarded to the attribute extension ----
  HRESULT SetStringAttributeValue(const CATUnicodeString& usAttrName, const CATUnicodeString& usValue) override;
  // With the display text of data-source values; a missing attribute is a
  // plain failure (traced).
  HRESULT GetStringAttributeValue(const CATUnicodeString& usAttrName, CATUnicodeString* pusValue) override;
  HRESULT GetAttributeHashTablePtr(CATHashTabKDNHashTableNodeAttributePtrValue** ppAttrsHt) override;
  HRESULT SetControlAttribute(const CATUnicodeString& usCtrlAttrName, const CATUnicodeString& usValue) override;
  HRESULT GetControlAttribute(const CATUnicodeString& usCtrlAttrName, CATUnicodeString* pusCtrlAttrValue) override;
  // TRUE when the string attribute "authoring_tool" is set to something else
  // than "CATIA".
  CATBoolean BelongsToExternalAuthoringTool() override;

  // ---- schema node, container, stamp and key ----
  HRESULT SetSchemaNodePtr(KDNSchemaNode* pSchemaNode) override;
  // The node's schema node: null for the default root node, else the one set
  // by SetSchemaNodePtr; with none, the assertion "m_pSchemaNode != NULL"
  // (never looked up, nor taken from the schema object or relation). The
  // object and relation node extensions answer with their schema object or
  // relation instead.
  HRESULT GetSchemaNodePtr(KDNSchemaNode** ppSchemaNode) override;
  // The container is kept without a reference (KDNPdmNodeState.h).
  HRESULT SetPdmNodeContainer(const KDNIPdmNodeCont_var& spIPdmNodeCont) override;
  HRESULT GetPdmNodeContainer(KDNIPdmNodeCont_var* pspIPdmNodeCont) override;
  HRESULT IsAffectedByCurrentAction(CATBoolean* pbIsAffected) override;
  // The key is the key attribute's value as stored (no display text).
  HRESULT SetPdmKey() override;
  const CATUnicodeString& GetPdmKey() override;
  unsigned int GetPdmKeyHashCode() override;
  void SetActionIndex(int iActionIndex) override;
  int GetActionIndex() override;

  // ---- outside the interface ----
  // The class and key attribute names of the schema, for a relation node
  // also "Left", "Right", "Class1" and "Class2".
  HRESULT GetIdentifyingAttributes(CATListValCATUnicodeString* pAttrNames);
  // Traces that the KdnInfo entry is missing on this node.
  HRESULT PrintAttributeDoesNotExistError(const CATUnicodeString& usEntryName);
  // Appends the node as the element usMainTag: all attributes, or with
  // bIdentifyingOnly the identifying ones, then the additional names (not
  // empty, not yet listed) and, with bWithStatusAttributes, "modified_on",
  // "locked_by_id" and "is_current"; usInnerXml goes before the end tag,
  // usStartTagText inside the start tag.
  HRESULT ToXml(CATUnicodeString* pusXmlString, const CATUnicodeString& usInnerXml,
                const CATUnicodeString& usStartTagText, const CATUnicodeString& usMainTag,
                const CATBoolean& bIdentifyingOnly, const CATListValCATUnicodeString* pAdditionalAttrNames,
                const CATBoolean& bWithStatusAttributes);

 protected:
  // The node's one PDM state (made on first use by the object answering
  // KDNIPdmNode; the derived extension object takes that one).
  KDNPdmNodeState& State();
  // The attribute extension of the node (null when it has none).
  KDNINodeAttributes_var NodeAttributes();
  // The node's key (attribute extension), for the default-root tests.
  HRESULT GetNodeKey(CATUnicodeString* pusKey);

 private:
  KDNEPdmNodeOnPdmNode(const KDNEPdmNodeOnPdmNode&) = delete;
  KDNEPdmNodeOnPdmNode& operator=(const KDNEPdmNodeOnPdmNode&) = delete;

  // The node's "KdnInfo" attribute; a plain failure (traced) when it has none.
  HRESULT GetKdnInfoAttribute(KDNNameValueListAttr** ppKdnInfoAttr);
  // Reads the node's KdnInfo entries into the cache (emptied first); a node
  // without the attribute is a plain failure, the cache staying invalid.
  HRESULT FillKdnInfoAttrCache();

  std::shared_ptr<KDNPdmNodeState> m_spState;
};

// The key of a container's default root node.
extern const char* const KDNPdmNodeDefaultRootKey;

// The operations of KDNIPdmNode as the derived extensions repeat them in
// KDNIPdmObjNode and KDNIPdmRelNode: each forwards to this class. The derived
// class writes GetSchemaNodePtr itself.
#define KDN_PDM_NODE_FORWARDERS                                                                                     \
  HRESULT GetNodeDescriptionString(CATUnicodeString* p) override {                                                  \
    return KDNEPdmNodeOnPdmNode::GetNodeDescriptionString(p);                                                       \
  }                                                                                                                 \
  HRESULT GetPdmClass(CATUnicodeString* p) override { return KDNEPdmNodeOnPdmNode::GetPdmClass(p); }                \
  HRESULT GetRepNodes(CATListValCATBaseUnknown_var* p, const KDNIRepNodeCont_var& c) override {                    \
    return KDNEPdmNodeOnPdmNode::GetRepNodes(p, c);                                                                 \
  }                                                                                                                 \
  HRESULT RedrawRepNodes(const CATBoolean& b) override { return KDNEPdmNodeOnPdmNode::RedrawRepNodes(b); }          \
  HRESULT PreselectRepNodes() override { return KDNEPdmNodeOnPdmNode::PreselectRepNodes(); }                        \
  HRESULT HighlightRepNodes(const CATBoolean& b1, const CATBoolean& b2) override {                                  \
    return KDNEPdmNodeOnPdmNode::HighlightRepNodes(b1, b2);                                                         \
  }                                                                                                                 \
  HRESULT SupportsCustomContextAction(const CATUnicodeString& a, CATBoolean* p1, CATBoolean* p2, CATBoolean* p3)    \
      override {                                                                                                    \
    return KDNEPdmNodeOnPdmNode::SupportsCustomContextAction(a, p1, p2, p3);                                        \
  }                                                                                                                 \
  HRESULT GetClassName(CATUnicodeString* p) override { return KDNEPdmNodeOnPdmNode::GetClassName(p); }              \
  HRESULT GetDescriptionString(CATUnicodeString* p, CATBoolean b) override {                                        \
    return KDNEPdmNodeOnPdmNode::GetDescriptionString(p, b);                                                        \
  }                                                                                                                 \
  HRESULT SetKdnInfoAttr(const CATUnicodeString& n, CATBoolean b) override {                                        \
    return KDNEPdmNodeOnPdmNode::SetKdnInfoAttr(n, b);                                                              \
  }                                                                                                                 \
  HRESULT SetKdnInfoAttr(const CATUnicodeString& n, const CATUnicodeString& v) override {                           \
    return KDNEPdmNodeOnPdmNode::SetKdnInfoAttr(n, v);                                                              \
  }                                                                                                                 \
  HRESULT GetKdnInfoAttr(const CATUnicodeString& n, CATBoolean* p, CATBoolean b, CATBoolean* e) override {          \
    return KDNEPdmNodeOnPdmNode::GetKdnInfoAttr(n, p, b, e);                                                        \
  }                                                                                                                 \
  HRESULT GetKdnInfoAttr(const CATUnicodeString& n, CATListValCATUnicodeString* p, CATBoolean b, CATBoolean* e,     \
                         CATBoolean a) override {                                                                   \
    return KDNEPdmNodeOnPdmNode::GetKdnInfoAttr(n, p, b, e, a);                                                     \
  }                                                                                                                 \
  HRESULT GetKdnInfoAttr(const CATUnicodeString& n, CATUnicodeString* p, CATBoolean b, CATBoolean* e, CATBoolean a) \
      override {                                                                                                    \
    return KDNEPdmNodeOnPdmNode::GetKdnInfoAttr(n, p, b, e, a);                                                     \
  }                                                                                                                 \
  HRESULT GetKdnInfoAttrXmlAttrVal(const CATUnicodeString& n, const CATUnicodeString& x, CATUnicodeString* p)       \
      override {                                                                                                    \
    return KDNEPdmNodeOnPdmNode::GetKdnInfoAttrXmlAttrVal(n, x, p);                                                 \
  }                                                                                                                 \
  HRESULT InvalidateKdnInfoAttrCache() override { return KDNEPdmNodeOnPdmNode::InvalidateKdnInfoAttrCache(); }      \
  HRESULT SetStringAttributeValue(const CATUnicodeString& n, const CATUnicodeString& v) override {                  \
    return KDNEPdmNodeOnPdmNode::SetStringAttributeValue(n, v);                                                     \
  }                                                                                                                 \
  HRESULT GetStringAttributeValue(const CATUnicodeString& n, CATUnicodeString* p) override {                        \
    return KDNEPdmNodeOnPdmNode::GetStringAttributeValue(n, p);                                                     \
  }                                                                                                                 \
  HRESULT GetAttributeHashTablePtr(CATHashTabKDNHashTableNodeAttributePtrValue** p) override {                      \
    return KDNEPdmNodeOnPdmNode::GetAttributeHashTablePtr(p);                                                       \
  }                                                                                                                 \
  HRESULT SetControlAttribute(const CATUnicodeString& n, const CATUnicodeString& v) override {                      \
    return KDNEPdmNodeOnPdmNode::SetControlAttribute(n, v);                                                         \
  }                                                                                                                 \
  HRESULT GetControlAttribute(const CATUnicodeString& n, CATUnicodeString* p) override {                            \
    return KDNEPdmNodeOnPdmNode::GetControlAttribute(n, p);                                                         \
  }                                                                                                                 \
  CATBoolean BelongsToExternalAuthoringTool() override {                                                            \
    return KDNEPdmNodeOnPdmNode::BelongsToExternalAuthoringTool();                                                  \
  }                                                                                                                 \
  HRESULT SetSchemaNodePtr(KDNSchemaNode* p) override { return KDNEPdmNodeOnPdmNode::SetSchemaNodePtr(p); }         \
  HRESULT SetPdmNodeContainer(const KDNIPdmNodeCont_var& c) override {                                              \
    return KDNEPdmNodeOnPdmNode::SetPdmNodeContainer(c);                                                            \
  }                                                                                                                 \
  HRESULT GetPdmNodeContainer(KDNIPdmNodeCont_var* p) override { return KDNEPdmNodeOnPdmNode::GetPdmNodeContainer(p); } \
  HRESULT IsAffectedByCurrentAction(CATBoolean* p) override {                                                       \
    return KDNEPdmNodeOnPdmNode::IsAffectedByCurrentAction(p);                                                      \
  }                                                                                                                 \
  HRESULT SetPdmKey() override { return KDNEPdmNodeOnPdmNode::SetPdmKey(); }                                        \
  const CATUnicodeString& GetPdmKey() override { return KDNEPdmNodeOnPdmNode::GetPdmKey(); }                        \
  unsigned int GetPdmKeyHashCode() override { return KDNEPdmNodeOnPdmNode::GetPdmKeyHashCode(); }                           \
  void SetActionIndex(int i) override { KDNEPdmNodeOnPdmNode::SetActionIndex(i); }                                  \
  int GetActionIndex() override { return KDNEPdmNodeOnPdmNode::GetActionIndex(); }

#endif
