// Requests to the PDM server: the attribute elements that describe one PDM
// node (key, class, relation key, node type, left relation attributes, KdnInfo
// list, upload file name).

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNInfoUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNNameValueListAttr.h"
#include "KDNSchemaUtil.h"
#include "KDNXmlRequestText.h"
#include "KDNXmlUtil.h"

namespace {

// The node's string attribute as an attribute element; nothing when its
// value is empty, whether or not the node has the attribute.
HRESULT XmlRequestAppendStringAttribute(const CATUnicodeString& usAttrName,
                                        const KDNINodeAttributes_var& spINodeAttributesOnRefObject,
                                        CATUnicodeString* pusXmlRequest) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::AppendStringAttribute");
  KDN_CHECK_ASSERT(pusXmlRequest != NULL);
  KDN_CHECK_VAR(spINodeAttributesOnRefObject);
  CATUnicodeString usValue;
  const HRESULT hr = spINodeAttributesOnRefObject->GetStringAttributeValue(usAttrName, &usValue, FALSE, TRUE);
  if (usValue.GetLengthInChar() == 0) {
    // A node without the attribute answers with a failure: no error.
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  KDN_CHECK_HR(hr, "spINodeAttributesOnRefObject->GetStringAttributeValue");
  KDNXmlRequestText::AppendAttrElement(*pusXmlRequest, usAttrName, usValue);
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNXmlUtil::AddKeyAttributeToXml(const CATUnicodeString& usAttrName,
                                         const KDNINodeAttributes_var& spINodeAttributes,
                                         CATUnicodeString* pusXmlRequest) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::AddKeyAttributeToXml");
  return XmlRequestAppendStringAttribute(usAttrName, spINodeAttributes, pusXmlRequest);
}

HRESULT KDNXmlUtil::AddObjectClassToXml(const CATUnicodeString& usAttrName,
                                        const KDNINodeAttributes_var& spINodeAttributes,
                                        CATUnicodeString* pusXmlRequest) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::AddObjectClassToXml");
  return XmlRequestAppendStringAttribute(usAttrName, spINodeAttributes, pusXmlRequest);
}

HRESULT KDNXmlUtil::AddKeyAndClassAttributesToXml(const KDNINodeAttributes_var& spINodeAttributes,
                                                  CATUnicodeString* pusXmlRequest) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::AddKeyAndClassAttributesToXml");
  KDN_CHECK_ASSERT(pusXmlRequest != NULL);
  KDN_CHECK_VAR(spINodeAttributes);

  CATUnicodeString usKeyAttr;
  HRESULT hr = KDNSchemaUtil::GetKeyAttr(&usKeyAttr);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetKeyAttr");
  hr = AddKeyAttributeToXml(usKeyAttr, spINodeAttributes, pusXmlRequest);
  KDN_CHECK_HR(hr, "AddKeyAttributeToXml");

  const KDNIPdmObjNode_var spIPdmObjNode = spINodeAttributes;
  CATUnicodeString usClassAttr;
  if (!!spIPdmObjNode) {
    hr = KDNSchemaUtil::GetClassAttr(&usClassAttr);
    KDN_CHECK_HR(hr, "KDNSchemaUtil::GetClassAttr");
  } else {
    hr = KDNSchemaUtil::GetRelationAttr(&usClassAttr);
    KDN_CHECK_HR(hr, "KDNSchemaUtil::GetRelationAttr");
  }
  hr = AddObjectClassToXml(usClassAttr, spINodeAttributes, pusXmlRequest);
  KDN_CHECK_HR(hr, "AddObjectClassToXml");
  if (!!spIPdmObjNode) KDN_RETURN_OK;

  const KDNIPdmNode_var spIPdmNodeOnRelation = spINodeAttributes;
  KDN_CHECK_VAR(spIPdmNodeOnRelation);
  // The node's KdnInfo entry "KdnRelationKey"; none, or an empty one, writes
  // nothing.
  CATUnicodeString usRelationKey;
  hr = KDNInfoUtil::GetKdnRelationKey(spIPdmNodeOnRelation, &usRelationKey);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  if (usRelationKey.GetLengthInChar() == 0) KDN_RETURN_OK;
  hr = AddRelationKeyToXml(usRelationKey, pusXmlRequest);
  KDN_CHECK_HR(hr, "AddRelationKeyToXml");
  KDN_RETURN_OK;
}

HRESULT KDNXmlUtil::AddRelationKeyToXml(CATUnicodeString usRelationKey, CATUnicodeString* pusXmlRequest) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::AddRelationKeyToXml");
  KDN_CHECK_ASSERT(pusXmlRequest != NULL);
  KDNXmlRequestText::AppendAttrElement(*pusXmlRequest, "KdnRelationKey", usRelationKey);
  KDN_RETURN_OK;
}

HRESULT KDNXmlUtil::AddNodeTypeToXml(const KDNINodeAttributes_var& spINodeAttributes, CATUnicodeString* pusXmlRequest) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::AddNodeTypeToXml");
  const KDNINodeAttributes_var& spINodeAttributesOnNode = spINodeAttributes;
  KDN_CHECK_VAR(spINodeAttributesOnNode);
  KDN_CHECK_ASSERT(pusXmlRequest != NULL);

  const KDNIPdmObjNode_var spIPdmObjNode = spINodeAttributes;
  if (!!spIPdmObjNode) {
    KDNXmlRequestText::AppendAttrElement(*pusXmlRequest, "NodeType", "OBJECT");
    KDN_RETURN_OK;
  }
  const KDNIPdmRelNode_var spIPdmRelNode = spINodeAttributes;
  KDN_CHECK_VAR(spIPdmRelNode);
  CATUnicodeString usLeftKey, usRightKey;
  const HRESULT hr = spIPdmRelNode->GetObjectKeys(&usLeftKey, &usRightKey, TRUE);
  KDN_CHECK_HR(hr, "spIPdmRelNode->GetObjectKeys");
  KDNXmlRequestText::AppendAttrElement(*pusXmlRequest, "Left", usLeftKey);
  KDNXmlRequestText::AppendAttrElement(*pusXmlRequest, "Right", usRightKey);
  KDNXmlRequestText::AppendAttrElement(*pusXmlRequest, "NodeType", "RELATION");
  KDN_RETURN_OK;
}

HRESULT KDNXmlUtil::AddLeftRelationClassAttrToXml(const KDNIPdmRelNode_var& spIPdmRelNode,
                                                  CATUnicodeString* pusXmlRequest) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::AddLeftRelationClassAttrToXml");
  KDN_CHECK_ASSERT(pusXmlRequest != NULL);
  KDN_CHECK_VAR(spIPdmRelNode);
  CATUnicodeString usValue, usName;
  const HRESULT hr = spIPdmRelNode->GetLeftRelationClassAttr(&usValue, &usName);
  KDN_CHECK_HR(hr, "spIPdmRelNode->GetLeftRelationClassAttr");
  if (usValue.GetLengthInChar() > 0) KDNXmlRequestText::AppendAttrElement(*pusXmlRequest, usName, usValue);
  KDN_RETURN_OK;
}

HRESULT KDNXmlUtil::AddLeftRelationshipAttrToXml(const KDNIPdmRelNode_var& spIPdmRelNode,
                                                 CATUnicodeString* pusXmlRequest) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::AddLeftRelationshipAttrToXml");
  KDN_CHECK_ASSERT(pusXmlRequest != NULL);
  KDN_CHECK_VAR(spIPdmRelNode);
  CATUnicodeString usValue, usName;
  const HRESULT hr = spIPdmRelNode->GetLeftRelationshipAttr(&usValue, &usName);
  KDN_CHECK_HR(hr, "spIPdmRelNode->GetLeftRelationshipAttr");
  if (usValue.GetLengthInChar() > 0) KDNXmlRequestText::AppendAttrElement(*pusXmlRequest, usName, usValue);
  KDN_RETURN_OK;
}

HRESULT KDNXmlUtil::AddKdnInfoToXml(const KDNINodeAttributes_var& spINodeAttributes, CATUnicodeString* pusXmlRequest,
                                    const CATListValCATUnicodeString& EntryNames) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::AddKdnInfoToXml");
  KDN_CHECK_ASSERT(pusXmlRequest != NULL);
  const KDNINodeAttributes_var& spINodeAttributesOnKdnNode = spINodeAttributes;
  KDN_CHECK_VAR(spINodeAttributesOnKdnNode);

  KDNNameValueListAttr* pKdnInfo = NULL;
  HRESULT hr = spINodeAttributesOnKdnNode->GetNameValueListAttributePtr("KdnInfo", &pKdnInfo);
  KDN_CHECK_HR(hr, "spINodeAttributesOnKdnNode->GetNameValueListAttributePtr");
  KDN_CHECK_ASSERT(pKdnInfo != NULL);
  CATUnicodeString usName;
  hr = pKdnInfo->GetName(&usName);
  KDN_CHECK_HR(hr, "pKdnInfo->GetName");
  CATUnicodeString& usXml = *pusXmlRequest;
  usXml += "<a name=\"";
  usXml += KDNXmlRequestText::Escaped(usName);
  usXml += "\" type=\"GenericNameValueList\">";

  CATListValCATUnicodeString Names;
  hr = pKdnInfo->GetNvNames(&Names);
  KDN_CHECK_HR(hr, "pKdnInfo->GetNvNames");
  for (int i = 1; i <= Names.Size(); i++) {
    if (EntryNames.Size() > 0 && EntryNames.Locate(Names[i]) == 0) continue;
    CATUnicodeString usValue;
    hr = pKdnInfo->GetNvValue(Names[i], &usValue);
    KDN_CHECK_HR(hr, "pKdnInfo->GetNvValue");
    usXml += "<v name=\"";
    usXml += KDNXmlRequestText::Escaped(Names[i]);
    usXml += "\">";
    usXml += KDNXmlRequestText::Escaped(usValue);
    usXml += "</v>";
  }
  usXml += "</a>";
  KDN_RETURN_OK;
}

HRESULT KDNXmlUtil::AddFileNameToXml(const KDNINodeAttributes_var& spINodeAttributes, CATUnicodeString* pusXmlRequest) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::AddFileNameToXml");
  KDN_CHECK_ASSERT(pusXmlRequest != NULL);
  CATUnicodeString usFileName;
  const HRESULT hr = KDNFileUtil::GetFileName(spINodeAttributes, &usFileName);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetFileName");
  KDNXmlRequestText::AppendAttrElement(*pusXmlRequest, "KdnUploadFileName", usFileName);
  KDN_RETURN_OK;
}
