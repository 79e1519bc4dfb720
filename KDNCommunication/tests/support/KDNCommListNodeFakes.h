#ifndef KDNCommListNodeFakes_h
#define KDNCommListNodeFakes_h
// Fakes of the PDM object and relation nodes that requests built from node
// lists write (check-in, check-out, versions, ...), until the node model
// writes its own elements. Each writes a small element of its own from
// ToXml, so that a test sees order, skipping and what the operation put
// inside, and records the options it was asked for:
//   object:   <o><a name="id">KEY</a>INNER<a name="NodeType">OBJECT</a></o>
//   relation: <r><a name="id">KEY</a>INNER<a name="NodeType">RELATION</a></r>
// ("NodeType" only when asked for). The node's "KdnInfo" entries are real
// name-value entries (KDNNameValueListAttr), read and written through the
// KdnInfo operations and written into requests by KDNXmlUtil::AddKdnInfoToXml.
// An operation whose name is in m_Fail fails with E_FAIL ("ToXml" after
// writing half an element; "SetKdnInfoAttr"; "GetRightNodes").
//
//   KDNCommFakeListObjNode* pNode = KDNCommFakeListObjNode::New("K1");
//   CATBaseUnknown_var spNode = kdn_test::Hold<CATBaseUnknown_var>(pNode);
//   pNode->SetKdnInfo("KdnLastUpdate", "2024-01-02");

#include <string>
#include <vector>

#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "KDNDumpFakes.h"

// An object node; its child relations (GetRightNodes) are m_ChildRelations.
class KDNCommFakeListObjNode : public KDNDumpFakeObjNode {
  CATDeclareClass;

 public:
  // A node of the key (one reference, for the caller), without "KdnInfo".
  static KDNCommFakeListObjNode* New(const char* iKey);

  // Creates the "KdnInfo" attribute when it is missing, then sets the entry.
  void SetKdnInfo(const char* iName, const char* iValue);
  // The entry's value; "<none>" when the node has no such entry.
  std::string KdnInfo(const char* iName);

  // Per ToXml call: "inner=<inner>|start=<start>|" and the six options as
  // "rightRels=1|identifying=1|nodeType=1|extraNames=0|updCtx=0|status=0".
  std::vector<std::string> m_ToXmlCalls;
  // Per SetKdnInfoAttr call: "name=value" ("true"/"false" for a flag).
  std::vector<std::string> m_KdnInfoWrites;
  CATListValCATBaseUnknown_var m_ChildRelations;
  // The relation classes GetRightNodes was asked for.
  std::vector<std::string> m_RightNodesAsked;

  HRESULT ToXml(CATUnicodeString* pusPdmObjectXmlString, const CATUnicodeString& usInnerXml,
                const CATUnicodeString& usStartTagText, const CATBoolean& bWithRightRelations,
                const CATBoolean& bIdentifyingAttributesOnly, const CATBoolean& bWithNodeType,
                CATListValCATUnicodeString* pAdditionalAttrNames, KDNIPdmUpdCtx_var* pspIPdmUpdCtx,
                const CATBoolean& bWithStatusAttributes) override;
  HRESULT SetKdnInfoAttr(const CATUnicodeString& usEntryName, CATBoolean bValue) override;
  HRESULT SetKdnInfoAttr(const CATUnicodeString& usEntryName, const CATUnicodeString& usValue) override;
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATBoolean* pbAttrValue, CATBoolean bPrintError,
                         CATBoolean* pbExists) override;
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue, CATBoolean bPrintError,
                         CATBoolean* pbExists, CATBoolean bAcceptEmpty) override;
  using KDNDumpFakeObjNode::GetKdnInfoAttr;
  HRESULT GetRightNodes(const CATUnicodeString& usRelationName, CATListValCATBaseUnknown_var* pPdmRels,
                        CATListValCATBaseUnknown_var* pPdmObjs, const KDNNodesToRetrieve& NodesToRetrieve,
                        const CATBoolean& bWithParentClasses, const CATListValCATUnicodeString& ExpectedClassNames,
                        const CATBoolean& bNewestVersions) override;
};

// A relation node.
class KDNCommFakeListRelNode : public KDNDumpFakeRelNode {
  CATDeclareClass;

 public:
  using KDNDumpFakeRelNode::IsA;
  // A relation of the key (one reference, for the caller), without "KdnInfo".
  static KDNCommFakeListRelNode* New(const char* iKey);

  void SetKdnInfo(const char* iName, const char* iValue);

  // Per ToXml call:
  // "inner=<inner>|start=<start>|leftObject=1|identifying=1|nodeType=1".
  std::vector<std::string> m_ToXmlCalls;

  HRESULT ToXml(CATUnicodeString* pusPdmRelationXmlString, const CATUnicodeString& usInnerXml,
                const CATUnicodeString& usStartTagText, const CATBoolean& bWithLeftObject,
                const CATBoolean& bIdentifyingAttributesOnly, const CATBoolean& bWithNodeType) override;
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue, CATBoolean bPrintError,
                         CATBoolean* pbExists, CATBoolean bAcceptEmpty) override;
  using KDNDumpFakeRelNode::GetKdnInfoAttr;
};

#endif
