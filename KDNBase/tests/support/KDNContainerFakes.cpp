// Fake PDM nodes for the value-record tests.

#include "KDNContainerFakes.h"

#include "KDNDumpTestSupport.h"

// The base named here has to agree with the C++ base class in the header, since the CAA type
// information follows this macro and not the class declaration.
CATImplementClass(KDNContainerFakeObjNode, Implementation, KDNDumpFakeObjNode, CATNull);

KDNIPdmObjNode_var KDNContainerFakeObjNode::Make(const char* iClass, const char* iKey, const char* iXml,
                                                 KDNContainerFakeObjNode** ppNode)
{
  // The key is passed twice, so the node's first two texts are the same. A caller that gives
  // ppNode also gets the raw pointer, to set m_Fail or read m_ToXml; it is valid only while a
  // handle keeps the node alive.
  KDNContainerFakeObjNode* pNode = KDNDumpNewNode<KDNContainerFakeObjNode>(iKey, iKey, iClass, ppNode);
  pNode->m_usXml = iXml;
  return Hold<KDNIPdmObjNode_var>(pNode);
}

HRESULT KDNContainerFakeObjNode::GetClassName(CATUnicodeString* pusClassName)
{
  return Answer("GetClassName", pusClassName, m_usClass);
}

HRESULT KDNContainerFakeObjNode::GetClassAttr(CATUnicodeString* pusAttrValue, CATUnicodeString* pusAttrName)
{
  // The value output is required, while the name output may be null. The attribute name is the
  // fixed text "Class".
  if (Fails("GetClassAttr") || !pusAttrValue) return E_FAIL;
  *pusAttrValue = m_usClass;
  if (pusAttrName) *pusAttrName = "Class";
  return S_OK;
}

HRESULT KDNContainerFakeObjNode::GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue,
                                                CATBoolean bPrintError, CATBoolean* pbExists, CATBoolean bAcceptEmpty)
{
  // The entry name is not looked at: whichever entry is asked for, the answer is the part number.
  // The print and accept-empty flags have no effect either.
  if (Fails("GetKdnInfoAttr") || !pusAttrValue) return E_FAIL;
  *pusAttrValue = m_usPartNumber;
  // A part number that was not set is reported through pbExists, and the call still succeeds.
  if (pbExists) *pbExists = m_usPartNumber.IsNull() ? FALSE : TRUE;
  return S_OK;
}

HRESULT KDNContainerFakeObjNode::ToXml(CATUnicodeString* pusPdmObjectXmlString, const CATUnicodeString& usInnerXml,
                                       const CATUnicodeString& usStartTagText, const CATBoolean& bWithRightRelations,
                                       const CATBoolean& bIdentifyingAttributesOnly, const CATBoolean& bWithNodeType,
                                       CATListValCATUnicodeString* pAdditionalAttrNames,
                                       KDNIPdmUpdCtx_var* pspIPdmUpdCtx, const CATBoolean& bWithStatusAttributes)
{
  // Recorded before the failure check, so a call that is made to fail is counted as well.
  m_ToXml.Record(usInnerXml, usStartTagText, bWithRightRelations, bIdentifyingAttributesOnly, bWithNodeType);
  // For the two pointer arguments the record keeps just whether they were given, so it never
  // refers to objects of the caller.
  m_ToXml.bAttrNamesGiven = pAdditionalAttrNames != nullptr;
  m_ToXml.bUpdCtxGiven = pspIPdmUpdCtx != nullptr;
  m_ToXml.bLast = bWithStatusAttributes;
  // On success m_usXml is appended as it stands. The inner XML is recorded but not written, unlike
  // in the relation node.
  if (Fails("ToXml") || !pusPdmObjectXmlString) return E_FAIL;
  *pusPdmObjectXmlString += m_usXml;
  return S_OK;
}

CATImplementClass(KDNContainerFakeRelNode, Implementation, KDNDumpFakeRelNode, CATNull);

KDNIPdmRelNode_var KDNContainerFakeRelNode::Make(const char* iDescription, const char* iStartXml,
                                                 KDNContainerFakeRelNode** ppNode)
{
  // Relation nodes made here have the fixed class "PartToPart".
  KDNContainerFakeRelNode* pNode =
      KDNDumpNewNode<KDNContainerFakeRelNode>(iDescription, iDescription, "PartToPart", ppNode);
  pNode->m_usStartXml = iStartXml;
  return Hold<KDNIPdmRelNode_var>(pNode);
}

HRESULT KDNContainerFakeRelNode::GetClassName(CATUnicodeString* pusClassName)
{
  return Answer("GetClassName", pusClassName, m_usClass);
}

HRESULT KDNContainerFakeRelNode::GetDescriptionString(CATUnicodeString* pusDescriptionString, CATBoolean bMultiLine)
{
  // The description is the same whether or not several lines are asked for.
  return Answer("GetDescriptionString", pusDescriptionString, m_usDescription);
}

HRESULT KDNContainerFakeRelNode::ToXml(CATUnicodeString* pusPdmRelationXmlString, const CATUnicodeString& usInnerXml,
                                       const CATUnicodeString& usStartTagText, const CATBoolean& bWithLeftObject,
                                       const CATBoolean& bIdentifyingAttributesOnly,
                                       const CATBoolean& bWithNodeType)
{
  // Relations lack the extra arguments of the object writer, so bAttrNamesGiven, bUpdCtxGiven and
  // bLast keep their defaults.
  m_ToXml.Record(usInnerXml, usStartTagText, bWithLeftObject, bIdentifyingAttributesOnly, bWithNodeType);
  // With the start XML "<a/>" and the inner XML "<o/>", a successful call appends
  // "<r><a/><o/></r>". The start tag text is recorded but does not show up in the tag.
  if (Fails("ToXml") || !pusPdmRelationXmlString) return E_FAIL;
  *pusPdmRelationXmlString += "<r>" + m_usStartXml + usInnerXml + "</r>";
  return S_OK;
}
