#ifndef KDNEInfoNodeOnInfoNode_h
#define KDNEInfoNodeOnInfoNode_h
// Data extension of the late type "KDNInfoNode" implementing KDNIInfoNode:
// string attributes (in the order their names were first set), list
// attributes, and child information nodes filed under the value of each
// child's key attribute, which the node holds.
//
// Text form of one node (its level): "name=value" per string attribute in
// name order, joined by "|"; with the children, one entry per leaf, the levels
// from this node down to the leaf joined by "||", entries joined by "|||".
// Nothing is escaped: the form is the one the server reads and writes.
//
// A node cannot become a child of itself or of one of its descendants: such a
// tree would hold itself and have no leaves.

#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATMetaClass.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableStringListValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNIInfoNode.h"

class KDNEInfoNodeOnInfoNode : public KDNIInfoNode {
  CATDeclareClass;

 public:
  KDNEInfoNodeOnInfoNode();
  ~KDNEInfoNodeOnInfoNode() override;

  HRESULT SetAttr(const CATUnicodeString& usName, const CATListValCATUnicodeString& Values) override;
  HRESULT SetAttr(const CATUnicodeString& usName, const CATUnicodeString& usValue, int iTrace) override;
  HRESULT GetAttr(const CATUnicodeString& usName, CATListValCATUnicodeString* pValues, int iTrace) override;
  HRESULT GetAttr(const CATUnicodeString& usName, CATUnicodeString* pusValue, int iTrace) override;
  HRESULT GetStrAttrByIndex(int Index, CATUnicodeString* pusValue, int iTrace) override;
  HRESULT GetAttrNames(CATListValCATUnicodeString* pAttrNames, int iStringAttrsOnly) override;
  CATBoolean AttrExists(const CATUnicodeString& usAttrName, int* piKind, CATUnicodeString* pusValue,
                        CATListValCATUnicodeString* pValues) override;
  HRESULT SetChildNode(const CATBaseUnknown_var& spChild, int iFailIfPresent) override;
  HRESULT ChildNodeExists(const CATUnicodeString& usKey, CATBoolean* pbExists,
                          KDNIInfoNode_var* pspIInfoNodeOnNextNode) override;
  HRESULT GetChildNodes(CATListValCATBaseUnknown_var* pNextNodes) override;
  HRESULT FindNodesByAttrValue(const CATUnicodeString& usAttrName, const CATUnicodeString& usAttrValue,
                               CATListValCATBaseUnknown_var* pNodes) override;
  HRESULT GetAllValusesOfStrAttr(const CATUnicodeString& usAttrName, CATListValCATUnicodeString* pValues) override;
  HRESULT BuildFromString(const CATUnicodeString& usInformation) override;
  HRESULT ToString(CATUnicodeString* pusInformation, int iWithChildren, const CATUnicodeString& usPrefix) override;
  void SetKeyAttrName(const CATUnicodeString& usKeyAttrName) override;
  HRESULT GetKeyAttrValue(CATUnicodeString* pusValue, int iTrace) override;

 private:
  KDNEInfoNodeOnInfoNode(const KDNEInfoNodeOnInfoNode&) = delete;
  KDNEInfoNodeOnInfoNode& operator=(const KDNEInfoNodeOnInfoNode&) = delete;

  // This node's level of the text form; a name or value holding "|" or "="
  // is refused (KDNMessageUtil::ValueContainsSeparatorError).
  HRESULT LevelString(CATUnicodeString* pusLevel) const;
  // Whether the node is this one or lies below the child (walking down).
  HRESULT IsInSubtree(const KDNIInfoNode_var& spIInfoNodeOnTop, CATBoolean* pbFound);

  CATHashTabKDNHashTableStringValue m_StrAttrs;
  CATListValCATUnicodeString m_StrAttrNames;
  CATHashTabKDNHashTableStringListValue m_ListAttrs;
  CATHashTabKDNHashTableCatBaseUnknownValue m_ChildNodes;
  CATUnicodeString m_usKeyAttrName;
  int m_iInstanceNumber;
};

#endif
