#ifndef KDNInfoTestNodes_h
#define KDNInfoTestNodes_h
// A PDM object node whose "KdnInfo" entries a test writes as text, read by
// the node model's rules: an entry is present when it has a value, or an
// empty one where empty values count; without a presence flag a missing
// entry fails the read (no error object) and leaves the value untouched; with
// one the read succeeds, reports it missing and empties the value; a boolean
// entry holds one of the boolean words (KDNStringUtil::ToBoolean), any other
// value reads FALSE and fails; a node without a "KdnInfo" attribute fails
// every read. The node also answers its class, key, plain string attributes,
// the relations at its left and its tree nodes as the test sets them.
// (Class registered in test_info_permissions.cpp.)
//
// Fixture text: entries separated by ";", each "name=value" ("name=" for an
// empty value); "-" alone for a node without "KdnInfo".

#include <string>
#include <utility>
#include <vector>

#include "CATListValCATBaseUnknown_var.h"
#include "CATMetaClass.h"
#include "CATUnicodeString.h"
#include "KDNIPdmObjNode.h"
#include "KDNStubPdmNodes.h"

class KDNInfoTestNode : public KDNStubPdmObjNode {
  CATDeclareClass;

 public:
  // A new node held by the returned handle only; *ppNode, when asked for, is
  // the node.
  static KDNIPdmObjNode_var Make(const char* iKey, const char* iClass, const std::string& iEntries,
                                 KDNInfoTestNode** ppNode = nullptr);

  bool m_bHasKdnInfo = true;
  std::vector<std::pair<CATUnicodeString, CATUnicodeString>> m_Entries;
  std::vector<std::pair<CATUnicodeString, CATUnicodeString>> m_StringAttrs;
  CATUnicodeString m_usKey;
  CATUnicodeString m_usClass;
  // Entry reads so far, by name, in order.
  std::vector<std::string> m_Reads;
  // What GetLeftNodes answers (its arguments recorded in m_usLeftNodesAsked).
  CATListValCATBaseUnknown_var m_LeftRels, m_LeftObjs;
  CATUnicodeString m_usLeftNodesAsked;
  CATListValCATBaseUnknown_var m_RepNodes;

  // The entry's value (an empty text for none).
  void Set(const char* iName, const CATUnicodeString& iValue);
  void SetEntries(const std::string& iEntries);

  const CATUnicodeString& GetPdmKey() override { return m_usKey; }
  HRESULT GetPdmClass(CATUnicodeString* pusPdmClass) override;
  // The class, as the part-class tests read it.
  HRESULT GetClassAttr(CATUnicodeString* pusAttrValue, CATUnicodeString* pusAttrName) override {
    if (!pusAttrValue) return E_INVALIDARG;
    *pusAttrValue = m_usClass;
    if (pusAttrName) *pusAttrName = "itemtype";
    return S_OK;
  }
  HRESULT GetClassName(CATUnicodeString* pusClassName) override;
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue, CATBoolean bPrintError,
                         CATBoolean* pbExists, CATBoolean bAcceptEmpty) override;
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATBoolean* pbAttrValue, CATBoolean bPrintError,
                         CATBoolean* pbExists) override;
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATListValCATUnicodeString* pAttrValues,
                         CATBoolean bPrintError, CATBoolean* pbExists, CATBoolean bAcceptEmpty) override;
  HRESULT SetKdnInfoAttr(const CATUnicodeString& usEntryName, const CATUnicodeString& usValue) override;
  HRESULT GetStringAttributeValue(const CATUnicodeString& usAttrName, CATUnicodeString* pusValue) override;
  HRESULT GetLeftNodes(const CATUnicodeString& usRelationName, CATListValCATBaseUnknown_var* pPdmRels,
                       CATListValCATBaseUnknown_var* pPdmObjs, const KDNNodesToRetrieve& NodesToRetrieve,
                       const CATBoolean& bWithParentClasses, const CATListValCATUnicodeString& ExpectedClassNames,
                       const CATBoolean& bNewestVersions) override;
  HRESULT GetRepNodes(CATListValCATBaseUnknown_var* pListOfRepNodes,
                      const KDNIRepNodeCont_var& spIRepNodeCont) override;
};

// A PDM relation node with "KdnInfo" entries (the object node's reading
// rules); not a KDNIPdmObjNode.
class KDNInfoTestRelNode : public KDNStubPdmRelNode {
  CATDeclareClass;

 public:
  using KDNStubPdmRelNode::IsA;
  static KDNIPdmNode_var Make(const char* iKey);
  CATUnicodeString m_usKey;
  const CATUnicodeString& GetPdmKey() override { return m_usKey; }
};

#endif
