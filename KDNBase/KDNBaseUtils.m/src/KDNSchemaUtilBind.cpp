// Binding PDM nodes to the definitions of their classes in the current
// schema. The readers of server responses call it for every node they make.

#include "CATIDOMElement.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNSchema.h"
#include "KDNSchemaObject.h"
#include "KDNSchemaRelation.h"
#include "KDNSchemaUtil.h"

namespace {

// An object node to the object definition of its class.
HRESULT BindObjectNode(KDNSchema* pSchema, const KDNIPdmNode_var& spIPdmNode, const KDNIPdmObjNode_var& spIPdmObjNode) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::UpdateNodeSchemaPtr");
  CATUnicodeString usClassName;
  HRESULT hr = spIPdmObjNode->GetClassAttr(&usClassName, NULL);
  KDN_CHECK_HR(hr, "spIPdmObjNode->GetClassAttr");
  KDN_CHECK_ASSERT(usClassName != "");
  KDNSchemaObject* pSchemaObject = NULL;
  hr = pSchema->GetObjectPtr(usClassName, &pSchemaObject);
  KDN_CHECK_HR(hr, "pSchema->GetObjectPtr");
  KDN_CHECK_ASSERT(pSchemaObject != NULL);
  hr = spIPdmNode->SetSchemaNodePtr(pSchemaObject);
  KDN_CHECK_HR(hr, "spIPdmNode->SetSchemaNodePtr");
  hr = spIPdmObjNode->SetSchemaObjectPtr(pSchemaObject);
  KDN_CHECK_HR(hr, "spIPdmObjNode->SetSchemaObjectPtr");
  KDN_RETURN_OK;
}

// A relation node to the first relation definition of its class: the string
// attribute the schema names, as stored (the class is the relation's
// identity; a data source's display text is only for the user).
HRESULT BindRelationNode(KDNSchema* pSchema, const KDNIPdmNode_var& spIPdmNode,
                         const KDNINodeAttributes_var& spINodeAttributes, const KDNIPdmRelNode_var& spIPdmRelNode) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::UpdateNodeSchemaPtr");
  CATUnicodeString usRelationClassName;
  HRESULT hr =
      spINodeAttributes->GetStringAttributeValue(pSchema->GetRelationAttr(), &usRelationClassName, FALSE, FALSE);
  KDN_CHECK_HR(hr, "spINodeAttributes->GetStringAttributeValue");
  KDN_CHECK_ASSERT(usRelationClassName != "");
  KDNSchemaRelation* pSchemaRelation = NULL;
  hr = pSchema->GetRelationPtr(usRelationClassName, &pSchemaRelation, CATUnicodeString());
  KDN_CHECK_HR(hr, "pSchema->GetRelationPtr");
  KDN_CHECK_ASSERT(pSchemaRelation != NULL);
  hr = spIPdmNode->SetSchemaNodePtr(pSchemaRelation);
  KDN_CHECK_HR(hr, "spIPdmNode->SetSchemaNodePtr");
  hr = spIPdmRelNode->SetSchemaRelationPtr(pSchemaRelation);
  KDN_CHECK_HR(hr, "spIPdmRelNode->SetSchemaRelationPtr");
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNSchemaUtil::UpdateNodeSchemaPtr(CATBaseUnknown_var* pspIBaseUnknownOnNode) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::UpdateNodeSchemaPtr");
  KDN_CHECK_ASSERT(pspIBaseUnknownOnNode != NULL);
  const CATBaseUnknown_var spIBaseUnknownOnNode = *pspIBaseUnknownOnNode;
  KDN_CHECK_VAR(spIBaseUnknownOnNode);
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");

  KDNIPdmNode_var spIPdmNode(spIBaseUnknownOnNode);
  KDN_CHECK_VAR(spIPdmNode);
  KDNINodeAttributes_var spINodeAttributes(spIBaseUnknownOnNode);
  KDN_CHECK_VAR(spINodeAttributes);

  KDNIPdmObjNode_var spIPdmObjNode(spIBaseUnknownOnNode);
  if (!!spIPdmObjNode) return BindObjectNode(pSchema, spIPdmNode, spIPdmObjNode);

  KDNIPdmRelNode_var spIPdmRelNode(spIBaseUnknownOnNode);
  if (!!spIPdmRelNode) return BindRelationNode(pSchema, spIPdmNode, spINodeAttributes, spIPdmRelNode);

  KDN_TRACE("neither object nor relation node: nothing to bind");
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::BindNewPdmNodeToElement(const CATBaseUnknown_var& spNewNode,
                                               const CATIDOMElement_var& spIDOMElement) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::BindNewPdmNodeToElement");
  KDN_CHECK_VAR(spNewNode);
  HRESULT hr = BindNewPdmNodeToElement(spNewNode, spIDOMElement, KDNINodeAttributes_var(spNewNode),
                                       KDNIPdmNode_var(spNewNode));
  KDN_CHECK_HR(hr, "BindNewPdmNodeToElement");
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::BindNewPdmNodeToElement(const CATBaseUnknown_var& spNewNode,
                                               const CATIDOMElement_var& spIDOMElement,
                                               const KDNINodeAttributes_var& spINodeAttributes,
                                               const KDNIPdmNode_var& spIPdmNode) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::BindNewPdmNodeToElement");
  KDN_CHECK_VAR(spNewNode);
  KDN_CHECK_VAR(spINodeAttributes);
  HRESULT hr = spINodeAttributes->SetXmlElement(spIDOMElement);
  KDN_CHECK_HR(hr, "spINodeAttributes->SetXmlElement");
  KDN_CHECK_VAR(spIPdmNode);
  hr = spIPdmNode->SetPdmKey();
  KDN_CHECK_HR(hr, "spIPdmNode->SetPdmKey");
  CATBaseUnknown_var spNode = spNewNode;
  hr = UpdateNodeSchemaPtr(&spNode);
  KDN_CHECK_HR(hr, "UpdateNodeSchemaPtr");
  KDN_RETURN_OK;
}
