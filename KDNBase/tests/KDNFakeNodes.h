/*
 * Gives tests one node for the PDM side and one for the tree side, each built by a static Make
 * that fills the public fields and returns a counted handle. The getters read those fields at the
 * time of the call. The two kinds are tied by key text alone: a tree node made with "k1" means the
 * PDM node known as "k1", and neither holds a pointer to the other. For code that resolves the key
 * through the session container, the PDM node must also be entered in KDNFakePdmNodeCont under
 * that same key.
 */
#ifndef KDNFakeNodes_h
#define KDNFakeNodes_h
// Small fake components standing in for the node model in tests: every
// operation answers E_NOTIMPL (or an empty value) except the few a test reads.
// The stub lists follow the interface declarations and are regenerated when
// those change.

#include <type_traits>

#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATMetaClass.h"
#include "CATUnicodeString.h"
#include "KDNINode.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNStubNodeAttributes.h"
#include "KDNStubRepNode.h"

// A PDM object node with a description and a key (KDNIPdmObjNode, KDNIPdmNode,
// KDNINode, KDNINodeAttributes).
class KDNFakePdmObjNode : public KDNIPdmObjNode, public KDNIPdmNode, public KDNINode, public KDNStubNodeAttributes {
  // Needs the matching CATImplementClass in KDNFakeNodes.cpp, which defines what this macro
  // declares; a base interface added below also needs its CATImplementBOA line there.
  CATDeclareClass;

 public:
  // A new node held by the returned handle only.
  static KDNIPdmObjNode_var Make(const char* iDescription, const char* iKey, bool iDescriptionFails = false);

  CATUnicodeString m_usDescription;
  CATUnicodeString m_usKey;
  // Acts on GetNodeDescriptionString alone, for the case of a node that has a key but no readable
  // description.
  bool m_bDescriptionFails = false;

  // On E_FAIL the caller's string keeps what it held, so a test can preset it and see whether a
  // failed read gets used anyway.
  HRESULT GetNodeDescriptionString(CATUnicodeString* pusNodeDescriptionString) override;
  // One body serves the bases that declare GetKey with this signature, so the answer does not
  // depend on which interface the caller came through.
  HRESULT GetKey(CATUnicodeString* pusKey) override;

  // ---- not used by the tests ----
  HRESULT GetPdmClass(CATUnicodeString* pusPdmClass) override { return E_NOTIMPL; }
  HRESULT GetRepNodes(CATListValCATBaseUnknown_var* pListOfRepNodes, const KDNIRepNodeCont_var& spIRepNodeCont) override { return E_NOTIMPL; }
  HRESULT RedrawRepNodes(const CATBoolean& bWithChildren) override { return E_NOTIMPL; }
  HRESULT PreselectRepNodes() override { return E_NOTIMPL; }
  HRESULT HighlightRepNodes(const CATBoolean& bEmptyHso, const CATBoolean& bObjectOfRelation) override { return E_NOTIMPL; }
  HRESULT SupportsCustomContextAction(const CATUnicodeString& usActionName, CATBoolean* pbSupportsAction, CATBoolean* pbConfirm, CATBoolean* pbMultiple) override { return E_NOTIMPL; }
  HRESULT GetClassName(CATUnicodeString* pusClassName) override { return E_NOTIMPL; }
  HRESULT GetDescriptionString(CATUnicodeString* pusDescriptionString, CATBoolean bMultiLine) override { return E_NOTIMPL; }
  HRESULT SetKdnInfoAttr(const CATUnicodeString& usEntryName, CATBoolean bValue) override { return E_NOTIMPL; }
  HRESULT SetKdnInfoAttr(const CATUnicodeString& usEntryName, const CATUnicodeString& usValue) override { return E_NOTIMPL; }
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATBoolean* pbAttrValue, CATBoolean bPrintError, CATBoolean* pbExists) override { return E_NOTIMPL; }
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATListValCATUnicodeString* pAttrValues, CATBoolean bPrintError, CATBoolean* pbExists, CATBoolean bAcceptEmpty) override { return E_NOTIMPL; }
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue, CATBoolean bPrintError, CATBoolean* pbExists, CATBoolean bAcceptEmpty) override { return E_NOTIMPL; }
  HRESULT GetKdnInfoAttrXmlAttrVal(const CATUnicodeString& usEntryName, const CATUnicodeString& usXmlAttrName, CATUnicodeString* pusXmlAttrValue) override { return E_NOTIMPL; }
  HRESULT InvalidateKdnInfoAttrCache() override { return E_NOTIMPL; }
  HRESULT SetStringAttributeValue(const CATUnicodeString& usAttrName, const CATUnicodeString& usValue) override { return E_NOTIMPL; }
  // Declaring this two-argument form hides the overloads of the same name in the bases; the using
  // declaration at the end of the class brings those of KDNStubNodeAttributes back into view.
  // Without it, a call on the concrete class with the longer argument list would not compile.
  HRESULT GetStringAttributeValue(const CATUnicodeString& usAttrName, CATUnicodeString* pusValue) override { return E_NOTIMPL; }
  HRESULT GetAttributeHashTablePtr(CATHashTabKDNHashTableNodeAttributePtrValue** ppAttrsHt) override { return E_NOTIMPL; }
  HRESULT SetControlAttribute(const CATUnicodeString& usCtrlAttrName, const CATUnicodeString& usValue) override { return E_NOTIMPL; }
  HRESULT GetControlAttribute(const CATUnicodeString& usCtrlAttrName, CATUnicodeString* pusCtrlAttrValue) override { return E_NOTIMPL; }
  // The braces value-initialise the result, which makes it FALSE.
  CATBoolean BelongsToExternalAuthoringTool() override { return {}; }
  HRESULT SetSchemaNodePtr(KDNSchemaNode* pSchemaNode) override { return E_NOTIMPL; }
  HRESULT GetSchemaNodePtr(KDNSchemaNode** ppSchemaNode) override { return E_NOTIMPL; }
  HRESULT SetPdmNodeContainer(const KDNIPdmNodeCont_var& spIPdmNodeCont) override { return E_NOTIMPL; }
  HRESULT GetPdmNodeContainer(KDNIPdmNodeCont_var* pspIPdmNodeCont) override { return E_NOTIMPL; }
  HRESULT IsAffectedByCurrentAction(CATBoolean* pbIsAffected) override { return E_NOTIMPL; }
  HRESULT SetPdmKey() override { return E_NOTIMPL; }
  // Returning a reference calls for an object that outlives the call, hence the function-local
  // static, which all nodes share. The type traits strip const and the reference to get a plain
  // CATUnicodeString. The result is not m_usKey: code that should see the key given to Make has to
  // call GetKey.
  const CATUnicodeString& GetPdmKey() override { static std::remove_cv_t<std::remove_reference_t<const CATUnicodeString&>> dummy{}; return dummy; }
  // 0 for each node, whatever its key, so two different nodes cannot be told apart by this hash.
  unsigned int GetPdmKeyHash() override { return {}; }
  // Drops the index: after SetActionIndex(5), GetActionIndex still answers 0.
  void SetActionIndex(int iActionIndex) override {  }
  int GetActionIndex() override { return {}; }
  HRESULT IsPdmRootNode(CATBoolean* pbIsPdmRootNode) override { return E_NOTIMPL; }
  HRESULT GetRightNodes(const CATUnicodeString& usRelationName, CATListValCATBaseUnknown_var* pPdmRels, CATListValCATBaseUnknown_var* pPdmObjs, const KDNNodesToRetrieve& NodesToRetrieve, const CATBoolean& bWithParentClasses, const CATListValCATUnicodeString& ExpectedClassNames, const CATBoolean& bNewestVersions) override { return E_NOTIMPL; }
  HRESULT GetLeftNodes(const CATUnicodeString& usRelationName, CATListValCATBaseUnknown_var* pPdmRels, CATListValCATBaseUnknown_var* pPdmObjs, const KDNNodesToRetrieve& NodesToRetrieve, const CATBoolean& bWithParentClasses, const CATListValCATUnicodeString& ExpectedClassNames, const CATBoolean& bNewestVersions) override { return E_NOTIMPL; }
  HRESULT ToXml(CATUnicodeString* pusPdmObjectXmlString, const CATUnicodeString& usInnerXml, const CATUnicodeString& usStartTagText, const CATBoolean& bWithRightRelations, const CATBoolean& bIdentifyingAttributesOnly, const CATBoolean& bWithNodeType, CATListValCATUnicodeString* pAdditionalAttrNames, KDNIPdmUpdCtx_var* pspIPdmUpdCtx, const CATBoolean& bWithStatusAttributes) override { return E_NOTIMPL; }
  HRESULT GetRightRelsWithRelatedNodes(const CATUnicodeString& usRelationName, const CATUnicodeString& usNodesRelatedAs, CATListValCATBaseUnknown_var* pRightPdmRels, CATListValCATBaseUnknown_var* pRelatedPdmNodes) override { return E_NOTIMPL; }
  HRESULT GetClassAttr(CATUnicodeString* pusAttrValue, CATUnicodeString* pusAttrName) override { return E_NOTIMPL; }
  HRESULT SetSchemaObjectPtr(KDNSchemaObject* pSchemaObject) override { return E_NOTIMPL; }
  HRESULT GetSchemaObjectPtr(KDNSchemaObject** ppSchemaObject) override { return E_NOTIMPL; }
  HRESULT RemoveAllAdjacentPdmRelNodes(const CATBoolean& bRemoveFromPdmSystem, const CATBoolean& bKeepRegistered) override { return E_NOTIMPL; }
  HRESULT RetrieveAdjacentRelationNodes(CATListValCATBaseUnknown_var* pAdjacentRelationNodes, int iDirection) override { return E_NOTIMPL; }
  // The other methods of the attributes answer E_NOTIMPL (KDNStubNodeAttributes).
  using KDNStubNodeAttributes::GetStringAttributeValue;
};

// A tree node showing the PDM node of a given key (KDNIRepNode, KDNINode).
class KDNFakeRepNode : public KDNStubRepNode, public KDNINode {
  // Has its own CATImplementClass and two BOA lines in KDNFakeNodes.cpp, for KDNIRepNode and
  // KDNINode; the tree-node operations not overridden here come from KDNStubRepNode.
  CATDeclareClass;

 public:
  // A new node held by the returned handle only; iFailKey: GetPdmNodeKey fails.
  static KDNIRepNode_var Make(const char* iPdmKey, bool iFailKey = false);

  CATUnicodeString m_usPdmKey;
  bool m_bFailKey = false;

  // The single operation of this class with a real answer. A test cannot tell from the result
  // whether the caller asked for the tree node's own key or the PDM node's.
  HRESULT GetPdmNodeKey(CATUnicodeString* pusKey, CATBoolean bUseRepNodeKey) override;

  // ---- not used by the tests ----
  HRESULT GetNodeDescriptionString(CATUnicodeString* pusNodeDescriptionString) override { return E_NOTIMPL; }
  HRESULT GetPdmClass(CATUnicodeString* pusPdmClass) override { return E_NOTIMPL; }
  // Leaves *ppAttrsHt unwritten, so a caller must check the HRESULT before it uses the pointer.
  HRESULT GetAttributeHashTablePtr(CATHashTabKDNHashTableNodeAttributePtrValue** ppAttrsHt) override { return E_NOTIMPL; }
};

#endif
