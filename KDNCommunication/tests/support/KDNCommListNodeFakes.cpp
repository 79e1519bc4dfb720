// Fakes of the PDM nodes that requests built from node lists write.

#include "KDNCommListNodeFakes.h"

#include "KDNNameValueListAttr.h"

// Stands in for PDM object and relation nodes in tests: a node writes one small XML element into
// the request text and logs the options it was called with. Its entries live in a "KdnInfo" list
// inside the base fake's attribute store, so setters, getters and test helpers all work on the
// same data. The list is created by the first write; until then, reading an entry fails.
// Operations that keep a log add to it before they check for a simulated failure, so failed
// attempts are counted too.
CATImplementClass(KDNCommFakeListObjNode, Implementation, KDNDumpFakeObjNode, CATNull);
CATImplementBOA(KDNINode, KDNCommFakeListObjNode);
CATImplementBOA(KDNIPdmNode, KDNCommFakeListObjNode);
CATImplementBOA(KDNIPdmObjNode, KDNCommFakeListObjNode);
CATImplementBOA(KDNINodeAttributes, KDNCommFakeListObjNode);
CATImplementBOA(KDNINodeRelations, KDNCommFakeListObjNode);
CATImplementClass(KDNCommFakeListRelNode, Implementation, KDNDumpFakeRelNode, CATNull);
CATImplementBOA(KDNINode, KDNCommFakeListRelNode);
CATImplementBOA(KDNIPdmNode, KDNCommFakeListRelNode);
CATImplementBOA(KDNIPdmRelNode, KDNCommFakeListRelNode);
CATImplementBOA(KDNINodeAttributes, KDNCommFakeListRelNode);
CATImplementBOA(KDNINodeRelations, KDNCommFakeListRelNode);

namespace {

// The node's "KdnInfo" attribute; made empty first when iCreate and missing.
KDNNameValueListAttr* ListNodeKdnInfo(KDNDumpFakeAttributeStore& Store, bool iCreate) {
  KDNNodeAttr* pAttr = Store.Find("KdnInfo", "GenericNameValueList");
  if (!pAttr && iCreate) {
    // Added as an empty element and then looked up again, so both paths return the pointer that
    // the store itself holds.
    Store.AddNameValueList("<a name=\"KdnInfo\" type=\"GenericNameValueList\"/>");
    pAttr = Store.Find("KdnInfo", "GenericNameValueList");
  }
  // The cast relies on the type name given to Find. Null passes through it unchanged, so a caller
  // with iCreate false has to test the result.
  return static_cast<KDNNameValueListAttr*>(pAttr);
}

// The entry's value into *pusValue and whether it exists; E_FAIL without
// "KdnInfo".
HRESULT ListNodeReadKdnInfo(KDNDumpFakeAttributeStore& Store, const CATUnicodeString& usName,
                            CATUnicodeString* pusValue, CATBoolean* pbExists) {
  // Cleared before any return, so a caller that looks only at the flag never reads a stale TRUE
  // after a failure.
  if (pbExists) *pbExists = FALSE;
  KDNNameValueListAttr* pKdnInfo = ListNodeKdnInfo(Store, false);
  if (!pKdnInfo || !pusValue) return E_FAIL;
  unsigned char bDefined = 0;
  if (FAILED(pKdnInfo->NvValueIsDefined(usName, &bDefined))) return E_FAIL;
  // A missing entry in an existing list is no error: the result is S_OK with the flag FALSE, and
  // *pusValue keeps its old content.
  if (!bDefined) return S_OK;
  if (FAILED(pKdnInfo->GetNvValue(usName, pusValue))) return E_FAIL;
  if (pbExists) *pbExists = TRUE;
  return S_OK;
}

std::string ListNodeFlag(CATBoolean iFlag) { return iFlag ? "1" : "0"; }

// "<tag><a name="id">KEY</a>INNER[<a name="NodeType">TYPE</a>]</tag>".
std::string ListNodeElement(const char* iTag, const CATUnicodeString& usKey, const CATUnicodeString& usInnerXml,
                            CATBoolean bWithNodeType, const char* iNodeType) {
  // Key and inner XML go in as they stand. The inner text is markup already, and the key must not
  // hold characters that need escaping.
  std::string Xml = std::string("<") + iTag + "><a name=\"id\">" + usKey.ConvertToStdString() + "</a>" +
                    usInnerXml.ConvertToStdString();
  if (bWithNodeType) Xml += std::string("<a name=\"NodeType\">") + iNodeType + "</a>";
  return Xml + "</" + iTag + ">";
}

}  // namespace

// ---- object
// ----------------------------------------------------------------------------------------

KDNCommFakeListObjNode* KDNCommFakeListObjNode::New(const char* iKey) {
  return KDNDumpNewNode<KDNCommFakeListObjNode>(iKey, iKey, "CATPart");
}

// Does not go through SetKdnInfoAttr, so values a test prepares here do not show up in
// m_KdnInfoWrites and cannot be made to fail.
void KDNCommFakeListObjNode::SetKdnInfo(const char* iName, const char* iValue) {
  ListNodeKdnInfo(m_Attributes, true)->SetNvValue(iName, iValue);
}

std::string KDNCommFakeListObjNode::KdnInfo(const char* iName) {
  CATUnicodeString usValue;
  CATBoolean bExists = FALSE;
  // A missing list, a missing entry and a failed read give the same marker text. An entry that
  // exists with an empty value gives an empty string instead, so a test can tell the two apart.
  if (FAILED(ListNodeReadKdnInfo(m_Attributes, iName, &usValue, &bExists)) || !bExists) return "<none>";
  return usValue.ConvertToStdString();
}

HRESULT KDNCommFakeListObjNode::ToXml(CATUnicodeString* pusPdmObjectXmlString, const CATUnicodeString& usInnerXml,
                                      const CATUnicodeString& usStartTagText, const CATBoolean& bWithRightRelations,
                                      const CATBoolean& bIdentifyingAttributesOnly, const CATBoolean& bWithNodeType,
                                      CATListValCATUnicodeString* pAdditionalAttrNames,
                                      KDNIPdmUpdCtx_var* pspIPdmUpdCtx, const CATBoolean& bWithStatusAttributes) {
  // The name list and the update context are logged only as pointer given or not; their contents
  // are not looked at. Of the options, only bWithNodeType changes the element written below.
  m_ToXmlCalls.push_back(
      "inner=" + usInnerXml.ConvertToStdString() + "|start=" + usStartTagText.ConvertToStdString() +
      "|rightRels=" + ListNodeFlag(bWithRightRelations) + "|identifying=" + ListNodeFlag(bIdentifyingAttributesOnly) +
      "|nodeType=" + ListNodeFlag(bWithNodeType) + "|extraNames=" + (pAdditionalAttrNames ? "1" : "0") +
      "|updCtx=" + (pspIPdmUpdCtx ? "1" : "0") + "|status=" + ListNodeFlag(bWithStatusAttributes));
  if (!pusPdmObjectXmlString) return E_FAIL;
  if (Fails("ToXml")) {
    // Leaves an unfinished element in the output along with E_FAIL, so a caller that used the text
    // in spite of the error would produce a request that does not parse.
    pusPdmObjectXmlString->Append("<o><a name=\"");
    return E_FAIL;
  }
  // Appends instead of assigning, so several nodes written into one string stay there in call
  // order.
  pusPdmObjectXmlString->Append(ListNodeElement("o", m_usKey, usInnerXml, bWithNodeType, "OBJECT").c_str());
  return S_OK;
}

HRESULT
KDNCommFakeListObjNode::SetKdnInfoAttr(const CATUnicodeString& usEntryName, CATBoolean bValue) {
  // Goes through the string overload, so a flag is logged, stored and made to fail like any other
  // value: TRUE for entry "X" is logged as "X=true".
  return SetKdnInfoAttr(usEntryName, CATUnicodeString(bValue ? "true" : "false"));
}

HRESULT
KDNCommFakeListObjNode::SetKdnInfoAttr(const CATUnicodeString& usEntryName, const CATUnicodeString& usValue) {
  m_KdnInfoWrites.push_back(usEntryName.ConvertToStdString() + "=" + usValue.ConvertToStdString());
  // On a simulated failure the attempt is already in the log while the stored entry keeps its old
  // value.
  if (Fails("SetKdnInfoAttr")) return E_FAIL;
  return ListNodeKdnInfo(m_Attributes, true)->SetNvValue(usEntryName, usValue);
}

HRESULT
KDNCommFakeListObjNode::GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATBoolean* pbAttrValue, CATBoolean,
                                       CATBoolean* pbExists) {
  if (!pbAttrValue) return E_FAIL;
  CATUnicodeString usValue;
  CATBoolean bExists = FALSE;
  // Only the exact text "true" reads as TRUE; "1" or "TRUE" reads as FALSE. A missing entry gives
  // FALSE with S_OK, and without the list the call fails and leaves *pbAttrValue untouched.
  const HRESULT hr = ListNodeReadKdnInfo(m_Attributes, usEntryName, &usValue, &bExists);
  if (pbExists) *pbExists = bExists;
  if (FAILED(hr)) return hr;
  *pbAttrValue = (bExists && usValue == "true") ? TRUE : FALSE;
  return S_OK;
}

HRESULT KDNCommFakeListObjNode::GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue,
                                               CATBoolean, CATBoolean* pbExists, CATBoolean) {
  // The two unnamed flags have no effect: an entry with an empty value is returned as existing,
  // whatever the caller accepts.
  return ListNodeReadKdnInfo(m_Attributes, usEntryName, pusAttrValue, pbExists);
}

HRESULT KDNCommFakeListObjNode::GetRightNodes(const CATUnicodeString& usRelationName,
                                              CATListValCATBaseUnknown_var* pPdmRels,
                                              CATListValCATBaseUnknown_var* pPdmObjs, const KDNNodesToRetrieve&,
                                              const CATBoolean&, const CATListValCATUnicodeString&, const CATBoolean&) {
  m_RightNodesAsked.push_back(usRelationName.ConvertToStdString());
  if (Fails("GetRightNodes") || !pPdmRels) return E_FAIL;
  // CATIA lists count from 1. The same relations come back for any relation class asked for, since
  // the name is only logged, and they are added behind what pPdmRels already holds.
  for (int i = 1; i <= m_ChildRelations.Size(); i++) pPdmRels->Append(m_ChildRelations[i]);
  // The object list is emptied, not filled, even when there are relations.
  if (pPdmObjs) pPdmObjs->RemoveAll();
  return S_OK;
}

// ---- relation
// --------------------------------------------------------------------------------------

KDNCommFakeListRelNode* KDNCommFakeListRelNode::New(const char* iKey) {
  return KDNDumpNewNode<KDNCommFakeListRelNode>(iKey, iKey, "CATStructure");
}

void KDNCommFakeListRelNode::SetKdnInfo(const char* iName, const char* iValue) {
  ListNodeKdnInfo(m_Attributes, true)->SetNvValue(iName, iValue);
}

HRESULT
KDNCommFakeListRelNode::ToXml(CATUnicodeString* pusPdmRelationXmlString, const CATUnicodeString& usInnerXml,
                              const CATUnicodeString& usStartTagText, const CATBoolean& bWithLeftObject,
                              const CATBoolean& bIdentifyingAttributesOnly, const CATBoolean& bWithNodeType) {
  // Logged ahead of the null check, so a call without an output string is recorded as well.
  m_ToXmlCalls.push_back("inner=" + usInnerXml.ConvertToStdString() + "|start=" + usStartTagText.ConvertToStdString() +
                         "|leftObject=" + ListNodeFlag(bWithLeftObject) + "|identifying=" +
                         ListNodeFlag(bIdentifyingAttributesOnly) + "|nodeType=" + ListNodeFlag(bWithNodeType));
  if (!pusPdmRelationXmlString) return E_FAIL;
  if (Fails("ToXml")) {
    // Half an element again, as for the object node, so that a caller's handling of partial output
    // can be tested for relations too.
    pusPdmRelationXmlString->Append("<r><a name=\"");
    return E_FAIL;
  }
  pusPdmRelationXmlString->Append(ListNodeElement("r", m_usKey, usInnerXml, bWithNodeType, "RELATION").c_str());
  return S_OK;
}

HRESULT KDNCommFakeListRelNode::GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue,
                                               CATBoolean, CATBoolean* pbExists, CATBoolean) {
  return ListNodeReadKdnInfo(m_Attributes, usEntryName, pusAttrValue, pbExists);
}
