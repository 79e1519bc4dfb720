// The PDM file object of the file-service tests (KDNFileUtilPdmTestNode.h).
// The linked-file services, which need the PDM graph and an expansion, are
// tested in the graph's test program.

#include <string>
#include <vector>

#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATMetaClass.h"
#include "KDNFileUtilPdmTestNode.h"
#include "KDNNodesToRetrieve.h"
#include "KDNTestSupport.h"

// Answers PDM queries from values a test has put in the node's maps, so the file services can run
// without a real PDM graph. Make fills the identity fields, and the getters look names up in
// m_Info, m_Attributes and m_LeftParts. Tests add entries through the raw pointer Make hands out,
// while the returned handle keeps the node alive.
CATImplementClass(KDNFileUtilPdmTestNode, Implementation, KDNFakePdmObjNode, CATNull);

KDNIPdmObjNode_var KDNFileUtilPdmTestNode::Make(const char* iKey, const char* iClass, KDNFileUtilPdmTestNode** ppNode) {
  KDNFileUtilPdmTestNode* pNode = new KDNFileUtilPdmTestNode();
  pNode->m_usPdmKey = iKey;
  // The inherited key must be set too, because the CATIA attributes are stored in the load
  // registry under m_usKey, not m_usPdmKey.
  pNode->m_usKey = iKey;
  pNode->m_usDescription = iKey;
  pNode->m_usClassName = iClass;
  if (ppNode) *ppNode = pNode;
  return kdn_test::Hold<KDNIPdmObjNode_var>(pNode);
}

HRESULT KDNFileUtilPdmTestNode::GetClassName(CATUnicodeString* pusClassName) {
  return kdn_test::Answer(pusClassName, m_usClassName);
}

// The attribute name argument is ignored, so a caller's second string stays as it was.
HRESULT KDNFileUtilPdmTestNode::GetClassAttr(CATUnicodeString* pusAttrValue, CATUnicodeString*) {
  return kdn_test::Answer(pusAttrValue, m_usClassName);
}

HRESULT KDNFileUtilPdmTestNode::GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue,
                                               CATBoolean, CATBoolean* pbExists, CATBoolean) {
  const auto Found = m_Info.find(usEntryName.ConvertToStdString());
  if (pbExists) *pbExists = Found != m_Info.end() ? TRUE : FALSE;
  // A missing entry is a failure only for callers that pass no pbExists; either way the value is
  // left untouched. An entry holding "" counts as present.
  if (Found == m_Info.end()) return pbExists ? S_OK : E_FAIL;
  if (pusAttrValue) *pusAttrValue = Found->second.c_str();
  return S_OK;
}

HRESULT KDNFileUtilPdmTestNode::GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATBoolean* pbAttrValue,
                                               CATBoolean, CATBoolean* pbExists) {
  const auto Found = m_Info.find(usEntryName.ConvertToStdString());
  if (pbExists) *pbExists = Found != m_Info.end() ? TRUE : FALSE;
  if (Found == m_Info.end()) return pbExists ? S_OK : E_FAIL;
  // Only the exact text "true", as SetKdnInfoAttr writes it, gives TRUE; "1" or "TRUE" reads
  // FALSE, still with S_OK.
  if (pbAttrValue) *pbAttrValue = Found->second == "true" ? TRUE : FALSE;
  return S_OK;
}

HRESULT KDNFileUtilPdmTestNode::GetStringAttributeValue(const CATUnicodeString& usAttrName,
                                                        CATUnicodeString* pusValue) {
  const auto Found = m_Attributes.find(usAttrName.ConvertToStdString());
  if (Found == m_Attributes.end()) return E_FAIL;
  *pusValue = Found->second.c_str();
  return S_OK;
}

HRESULT KDNFileUtilPdmTestNode::GetStringAttributeValue(const CATUnicodeString& usAttrName,
                                                        CATUnicodeString* pusValue, CATBoolean, CATBoolean) {
  return GetStringAttributeValue(usAttrName, pusValue);
}

HRESULT KDNFileUtilPdmTestNode::GetLeftNodes(const CATUnicodeString& usRelationName, CATListValCATBaseUnknown_var*,
                                             CATListValCATBaseUnknown_var* pPdmObjs, const KDNNodesToRetrieve&,
                                             const CATBoolean&, const CATListValCATUnicodeString&, const CATBoolean&) {
  pPdmObjs->RemoveAll();
  // Indexing the map adds an empty list for an unknown relation, so that case succeeds with no
  // parts. The class and version filters have no effect, and the relation list is not filled.
  for (const KDNIPdmObjNode_var& spPart : m_LeftParts[usRelationName.ConvertToStdString()]) pPdmObjs->Append(spPart);
  return S_OK;
}

