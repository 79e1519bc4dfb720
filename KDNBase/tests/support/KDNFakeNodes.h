#ifndef KDNFakeNodes_h
#define KDNFakeNodes_h
// Small fake components standing in for the node model in tests: every
// operation answers E_NOTIMPL (or an empty value, the stub bases) except the
// few a test reads.

#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATMetaClass.h"
#include "CATUnicodeString.h"
#include "KDNINode.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNStubNodeAttributes.h"
#include "KDNStubPdmNodes.h"
#include "KDNStubRepNode.h"

// A PDM object node with a description and a key (KDNIPdmObjNode, KDNIPdmNode,
// KDNINode, KDNINodeAttributes).
class KDNFakePdmObjNode : public KDNStubPdmObjNode, public KDNStubNodeAttributes {
  CATDeclareClass;

 public:
  // A new node held by the returned handle only.
  static KDNIPdmObjNode_var Make(const char* iDescription, const char* iKey, bool iDescriptionFails = false);

  CATUnicodeString m_usDescription;
  CATUnicodeString m_usKey;
  bool m_bDescriptionFails = false;

  HRESULT GetNodeDescriptionString(CATUnicodeString* pusNodeDescriptionString) override;
  HRESULT GetKey(CATUnicodeString* pusKey) override;
  // The other methods answer E_NOTIMPL (the stub bases).
  using KDNStubPdmObjNode::GetStringAttributeValue;
  using KDNStubNodeAttributes::GetStringAttributeValue;
};

// A part: a PDM object node of a class (its class attribute), with an optional
// "KdnPartType" entry and, when asked to, the schema object it is bound to.
class KDNFakePartNode : public KDNFakePdmObjNode {
  CATDeclareClass;

 public:
  // iPartType null: the node has no "KdnPartType" entry. *ppNode, when asked
  // for, is the node.
  static KDNIPdmObjNode_var Make(const char* iClass, const char* iPartType, KDNFakePartNode** ppNode = nullptr);

  CATUnicodeString m_usClass;
  CATUnicodeString m_usPartType;
  bool m_bHasPartType = false;
  // The result of reading an entry the node does not have (*pbExists FALSE).
  HRESULT m_hrMissingEntry = E_FAIL;
  // While set, GetSchemaObjectPtr gives m_pSchemaObject; else E_NOTIMPL.
  bool m_bAnswersSchemaObject = false;
  KDNSchemaObject* m_pSchemaObject = nullptr;

  HRESULT GetClassAttr(CATUnicodeString* pusAttrValue, CATUnicodeString* pusAttrName) override;
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue, CATBoolean bPrintError,
                         CATBoolean* pbExists, CATBoolean bAcceptEmpty) override;
  using KDNFakePdmObjNode::GetKdnInfoAttr;
  HRESULT GetSchemaObjectPtr(KDNSchemaObject** ppSchemaObject) override;
};

// A tree node showing the PDM node of a given key (KDNIRepNode, KDNINode).
class KDNFakeRepNode : public KDNStubRepNode, public KDNINode {
  CATDeclareClass;

 public:
  // A new node held by the returned handle only; iFailKey: GetPdmNodeKey fails.
  static KDNIRepNode_var Make(const char* iPdmKey, bool iFailKey = false);

  CATUnicodeString m_usPdmKey;
  bool m_bFailKey = false;

  HRESULT GetPdmNodeKey(CATUnicodeString* pusKey, CATBoolean bUseRepNodeKey) override;
  // The two of KDNINode, which KDNIRepNode has too; the others answer
  // E_NOTIMPL (KDNStubRepNode).
  HRESULT GetNodeDescriptionString(CATUnicodeString* pusNodeDescriptionString) override { return E_NOTIMPL; }
  HRESULT GetPdmClass(CATUnicodeString* pusPdmClass) override { return E_NOTIMPL; }
};

#endif
