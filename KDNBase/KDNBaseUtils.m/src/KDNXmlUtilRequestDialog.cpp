// Requests to the PDM server: fragments taken from a dialog object container
// (its class, the relation to expand, the custom expand tree, the embedded
// objects a form edits, the multi-quantity relations, the values of a relation
// to create).

#include "CATListPtrKDNAttributeValuesContainer.h"
#include "CATListValKDNPartToPartRelInstanceInfo.h"
#include "KDNAttributeValuesContainer.h"
#include "KDNDebugUtil.h"
#include "KDNDialogObjContainer.h"
#include "KDNEmbObjInfoList.h"
#include "KDNErrorUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmRelNode.h"
#include "KDNObjectAttr.h"
#include "KDNPartToPartRelInstanceInfo.h"
#include "KDNPdmTree.h"
#include "KDNSchemaUtil.h"
#include "KDNStringAttr.h"
#include "KDNTraceUtil.h"
#include "KDNXmlRequestText.h"
#include "KDNXmlUtil.h"

namespace {

// The four relation-end pairs as attribute elements, in their order.
void XmlRequestAppendRelationEnds(const CATUnicodeString (&Pairs)[8], CATUnicodeString* pusXmlRequest) {
  // Even entries are element names and odd ones their values: Pairs[0] names the element that
  // holds Pairs[1], and Pairs[6] the one that holds Pairs[7]. Taking the array by reference fixes
  // its length at eight, so the step of two cannot run past the end.
  for (int i = 0; i < 8; i += 2) KDNXmlRequestText::AppendAttrElement(*pusXmlRequest, Pairs[i], Pairs[i + 1]);
}

}  // namespace

// This overload takes the class from the dialog container; the one called with node attributes
// elsewhere reads from a node. The caller chooses the element's name. When the class cannot be
// read, nothing is appended.
HRESULT KDNXmlUtil::AddObjectClassToXml(const CATUnicodeString& usClassAttribute,
                                        const KDNDialogObjContainer& DialogObjContainer,
                                        CATUnicodeString* pusXmlRequest) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::AddObjectClassToXml");
  KDN_CHECK_ASSERT(pusXmlRequest != NULL);
  CATUnicodeString usClass;
  const HRESULT hr = DialogObjContainer.GetClass(&usClass);
  KDN_CHECK_HR(hr, "DialogObjectContainer.GetClass");
  KDNXmlRequestText::AppendAttrElement(*pusXmlRequest, usClassAttribute, usClass);
  KDN_RETURN_OK;
}

// Appends one <r> element that says which relation an expansion follows. The first two element
// names come from the caller, and CreateRequestXml passes those of the schema; the other two names
// are fixed. All container values are fetched in one call before any text is built.
HRESULT KDNXmlUtil::AddRelationObjectToXml(const CATUnicodeString& usRelationAttribute,
                                           const CATUnicodeString& usRelationshipAttribute,
                                           const KDNDialogObjContainer& DialogObjContainer,
                                           CATUnicodeString* pusXmlRequest) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::AddRelationObjectToXml");
  KDN_CHECK_ASSERT(pusXmlRequest != NULL);
  CATUnicodeString usRelationClass, usRelationship, usExpectedObjectClass, usAdditionalInfo;
  const HRESULT hr = DialogObjContainer.GetExpandRelationInformation(&usRelationClass, &usRelationship,
                                                                     &usExpectedObjectClass, &usAdditionalInfo);
  KDN_CHECK_HR(hr, "DialogObjectContainer.GetExpandRelationInformation");
  CATUnicodeString usRelation("<r>");
  KDNXmlRequestText::AppendAttrElement(usRelation, usRelationAttribute, usRelationClass);
  KDNXmlRequestText::AppendAttrElement(usRelation, usRelationshipAttribute, usRelationship);
  KDNXmlRequestText::AppendAttrElement(usRelation, "ExpectedObjectClass", usExpectedObjectClass);
  KDNXmlRequestText::AppendAttrElement(usRelation, "AdditionalInfo", usAdditionalInfo);
  usRelation += "</r>";
  *pusXmlRequest += usRelation;
  KDN_RETURN_OK;
}

// Appends the container's expand tree in the tree's own XML form. The pointer is only borrowed for
// the call: nothing here deletes the tree.
HRESULT KDNXmlUtil::AddCustomExpandPdmTreeToXml(const KDNDialogObjContainer& DialogObjContainer,
                                                CATUnicodeString* pusXmlRequest) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::AddCustomExpandPdmTreeToXml");
  KDN_CHECK_ASSERT(pusXmlRequest != NULL);
  KDNPdmTree* pCustomExpandPdmTree = NULL;
  HRESULT hr = DialogObjContainer.GetCustomExpandPdmTreePtr(&pCustomExpandPdmTree);
  KDN_CHECK_HR(hr, "DialogObjectContainer.GetCustomExpandPdmTreePtr");
  // The custom expansion always names its tree; without one there is nothing
  // to expand by.
  KDN_CHECK_ASSERT(pCustomExpandPdmTree != NULL);
  CATUnicodeString usTreeXml;
  // Serialised into a local string first, so that a failing conversion leaves no part of the tree
  // in the request. The result is markup already and is added without escaping.
  hr = pCustomExpandPdmTree->ToXmlString(&usTreeXml);
  KDN_CHECK_HR(hr, "pCustomExpandPdmTree->ToXmlString");
  *pusXmlRequest += usTreeXml;
  KDN_RETURN_OK;
}

// Works in two passes: it first collects which attributes of which embedded objects the form
// edits, then writes one "GenericObject" element for each collected object that the node really
// holds. The second pass appends straight to the request, so its text is usable only when the call
// succeeds.
HRESULT KDNXmlUtil::AddGenericObjectAttributesToXml(const KDNDialogObjContainer& DialogObjContainer,
                                                    const KDNINodeAttributes_var& spINodeAttributes,
                                                    CATUnicodeString usKeyAttribute, CATUnicodeString usClassAttribute,
                                                    CATUnicodeString usFirstExtraAttribute,
                                                    CATUnicodeString usSecondExtraAttribute,
                                                    CATUnicodeString* pusXmlRequest) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::AddGenericObjectAttributesToXml");
  KDN_CHECK_ASSERT(pusXmlRequest != NULL);
  KDN_CHECK_ASSERT(usKeyAttribute != "");
  KDN_CHECK_ASSERT(usClassAttribute != "");
  const KDNINodeAttributes_var& spINodeAttributesOnRefObject = spINodeAttributes;

  CATListValCATUnicodeString AttributeNamesList;
  CATListPtrKDNAttributeValuesContainer AttributeValuesList;
  HRESULT hr = DialogObjContainer.GetAttributeNamesList(&AttributeNamesList);
  KDN_CHECK_HR(hr, "DialogObjectContainer.GetAttributeNameList");
  hr = DialogObjContainer.GetAttributeValuesList(&AttributeValuesList);
  KDN_CHECK_HR(hr, "DialogObjectContainer.GetAttributeValuesList");
  // The names serve only this consistency check. The loop below works on the values, which carry
  // their embedded information themselves.
  KDN_CHECK_ASSERT(AttributeNamesList.Size() == AttributeValuesList.Size());

  KDNEmbObjInfoList EmbObjInfoList;
  for (int i = 1; i <= AttributeValuesList.Size(); i++) {
    const KDNAttributeValuesContainer* pAttributeValuesContainer = AttributeValuesList[i];
    KDN_CHECK_ASSERT(pAttributeValuesContainer != NULL);
    // Only single values that belong to an embedded object matter here; plain attributes and
    // multiple values are left to others.
    if (!pAttributeValuesContainer->IsSingleAttributeValue() || !pAttributeValuesContainer->HasEmbeddedAttribute())
      continue;
    CATUnicodeString usEmbObjAttr, usEmbAttr;
    hr = pAttributeValuesContainer->GetEmbeddedInformation(&usEmbObjAttr, &usEmbAttr);
    KDN_CHECK_HR(hr, "pAttributeValuesContainer->GetEmbeddedInformation");
    // Records the pair of object attribute and attribute inside that object. The list later hands
    // back an object name together with its attribute names, which the second pass needs to write
    // them inside one <o>.
    hr = EmbObjInfoList.AddInfo(usEmbObjAttr, usEmbAttr);
    KDN_CHECK_HR(hr, "EmbObjInfoList.AddInfo");
  }
  CATListValKDNEmbObjInfo InfoList;
  hr = EmbObjInfoList.GetInfoList(&InfoList);
  KDN_CHECK_HR(hr, "EmbObjInfoList.GetInfoList");

  for (int i = 1; i <= InfoList.Size(); i++) {
    const CATUnicodeString& usObjAttr = InfoList[i].GetEmbObjName();
    // Checked inside the loop on purpose of order: a null node is accepted as long as the form
    // edits no embedded attribute, and fails at the first one that needs it.
    KDN_CHECK_VAR(spINodeAttributesOnRefObject);
    CATBoolean bIsDefined = FALSE;
    hr = spINodeAttributesOnRefObject->AttributeIsDefined(usObjAttr, &bIsDefined);
    KDN_CHECK_HR(hr, "spINodeAttributesOnRefObject->AttributeIsDefined");
    // An object attribute the node does not define is skipped without an error and leaves no empty
    // element behind.
    if (!bIsDefined) continue;
    CATUnicodeString usDataType;
    hr = spINodeAttributesOnRefObject->GetAttributeDataType(usObjAttr, &usDataType);
    KDNErrorUtil::ForgetError(hr);
    // A failed type query is not fatal, since the text alone decides: anything other than
    // "GenericObject" is skipped. This has to happen before the opening tags are written.
    if (usDataType != "GenericObject") continue;

    // An alias of the caller's string, not a copy. The helpers below append through pusXmlRequest
    // to the same text, so the order of the statements is the order of the XML.
    CATUnicodeString& usXml = *pusXmlRequest;
    usXml += "<a name=\"";
    usXml += KDNXmlRequestText::Escaped(usObjAttr);
    usXml += "\" type=\"GenericObject\"><o>";
    KDNObjectAttr* pObjectAttr = NULL;
    hr = spINodeAttributesOnRefObject->GetObjectAttributePtr(usObjAttr, &pObjectAttr);
    KDN_CHECK_HR(hr, "spINodeAttributesOnRefObject->GetObjectAttributePtr");
    KDN_CHECK_ASSERT(pObjectAttr != NULL);
    const KDNINodeAttributes_var spINodeAttributesOnEmbeddedObject = pObjectAttr->GetObjectW();
    // Key, class and attributes are all read from the embedded object, not from the node that
    // holds it, so without that object the element could not be filled.
    KDN_CHECK_VAR(spINodeAttributesOnEmbeddedObject);

    hr = AddKeyAttributeToXml(usKeyAttribute, spINodeAttributesOnEmbeddedObject, pusXmlRequest);
    KDN_CHECK_HR(hr, "AddKeyAttributeToXml");
    hr = AddObjectClassToXml(usClassAttribute, spINodeAttributesOnEmbeddedObject, pusXmlRequest);
    KDN_CHECK_HR(hr, "AddObjectClassToXml");
    // The two extra attributes come as a pair and the first one decides: if it is empty, the
    // second is not written either. AddObjectClassToXml is reused here with another attribute name
    // than that of the class.
    if (usFirstExtraAttribute.GetLengthInChar() > 0) {
      hr = AddObjectClassToXml(usFirstExtraAttribute, spINodeAttributesOnEmbeddedObject, pusXmlRequest);
      KDN_CHECK_HR(hr, "AddObjectClassToXml");
      hr = AddObjectClassToXml(usSecondExtraAttribute, spINodeAttributesOnEmbeddedObject, pusXmlRequest);
      KDN_CHECK_HR(hr, "AddObjectClassToXml");
    }
    const CATListValCATUnicodeString EmbeddedAttrs = InfoList[i].GetEmbObjAttrList();
    for (int k = 1; k <= EmbeddedAttrs.Size(); k++) {
      KDNStringAttr* pStringAttr = NULL;
      hr = spINodeAttributesOnEmbeddedObject->GetStringAttributePtr(EmbeddedAttrs[k], &pStringAttr);
      if (FAILED(hr) || pStringAttr == NULL) {
        // Not held as a string attribute: nothing to write for it.
        KDNErrorUtil::ForgetError(hr);
        continue;
      }
      // The attribute's stored element, already XML.
      CATUnicodeString usAttrXml;
      hr = pStringAttr->WriteXmlToString(&usAttrXml, 0);
      KDN_CHECK_HR(hr, "pStringAttr->WriteXmlToString");
      // Added as it is: escaping it would turn its tags into plain text.
      usXml += usAttrXml;
    }
    // Closes the two tags opened for this object. Each "continue" of the outer loop lies before
    // the opening, so no path that goes on to the next object leaves them open.
    usXml += "</o></a>";
  }
  KDN_RETURN_OK;
}

// Appends one <o> for each part-to-part relation in the container. Each holds the key, the class,
// the left relation class, the left relationship and finally the relation's own instance data. An
// empty list adds nothing and succeeds.
HRESULT KDNXmlUtil::AddUpdateMultiQuantityRelationToXml(const KDNDialogObjContainer& DialogObjContainer,
                                                        CATUnicodeString* pusXmlRequest) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::AddUpdateMultiQuantityRelationToXml");
  KDN_CHECK_ASSERT(pusXmlRequest != NULL);
  CATListValKDNPartToPartRelInstanceInfo MultiQtyRelInfo;
  HRESULT hr = DialogObjContainer.GetMultiQuantityRelationInfo(&MultiQtyRelInfo);
  KDN_CHECK_HR(hr, "DialogObjectContainer.GetMultiQuantityRelationInfo");
  KDN_TRACE_LINE("KDNXmlUtil::AddUpdateMultiQuantityRelationToXml -> printing MultiQtyRelInfo");
  KDNTraceUtil::PrintRelationInstanceInfoList(MultiQtyRelInfo);

  CATUnicodeString usKeyAttr, usClassAttr;
  // The attribute names belong to the schema, not to a relation, so they are fetched once for all
  // passes of the loop.
  hr = KDNSchemaUtil::GetKeyAttr(&usKeyAttr);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetKeyAttr");
  hr = KDNSchemaUtil::GetClassAttr(&usClassAttr);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetClassAttr");

  for (int i = 1; i <= MultiQtyRelInfo.Size(); i++) {
    KDNIPdmRelNode_var spIPdmRelNode;
    hr = MultiQtyRelInfo[i].GetPartToPartPdmRelation(&spIPdmRelNode);
    KDN_CHECK_HR(hr, "MultiQtyRelInfo[i].GetPartToPartPdmRelation");
    // The relation is needed through two interfaces: key and class are read through its node
    // attributes, the two left-hand values through the relation node itself.
    const KDNINodeAttributes_var spINodeAttributesOnPartToPartRelation = spIPdmRelNode;
    KDN_CHECK_VAR(spINodeAttributesOnPartToPartRelation);
    *pusXmlRequest += "<o>";
    hr = AddKeyAttributeToXml(usKeyAttr, spINodeAttributesOnPartToPartRelation, pusXmlRequest);
    KDN_CHECK_HR(hr, "AddKeyAttributeToXml");
    hr = AddObjectClassToXml(usClassAttr, spINodeAttributesOnPartToPartRelation, pusXmlRequest);
    KDN_CHECK_HR(hr, "AddObjectClassToXml");
    hr = AddLeftRelationClassAttrToXml(spIPdmRelNode, pusXmlRequest);
    KDN_CHECK_HR(hr, "AddLeftRelationClassAttrToXml");
    hr = AddLeftRelationshipAttrToXml(spIPdmRelNode, pusXmlRequest);
    KDN_CHECK_HR(hr, "AddLeftRelationshipAttrToXml");
    // Comes last, just before the closing tag, so that the instance data lies inside the same <o>
    // as the key that identifies the relation.
    hr = MultiQtyRelInfo[i].ToXml(pusXmlRequest, 0);
    KDN_CHECK_HR(hr, "MultiQtyRelInfo[i].ToXml");
    *pusXmlRequest += "</o>";
  }
  KDN_RETURN_OK;
}

// Appends the four name and value pairs that describe a relation to be created. No enclosing
// element is written, so the caller has to supply the surrounding one.
HRESULT KDNXmlUtil::AddCreateRelationInfoToXml(const KDNDialogObjContainer& DialogObjContainer,
                                               CATUnicodeString* pusXmlRequest) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::AddCreateRelationInfoToXml");
  KDN_CHECK_ASSERT(pusXmlRequest != NULL);
  CATUnicodeString Pairs[8];
  // The order of the addresses matters: the container must deliver name, value, name, value,
  // because the helper takes every even entry as a name.
  const HRESULT hr = DialogObjContainer.GetCreateRelationInfo(&Pairs[0], &Pairs[1], &Pairs[2], &Pairs[3], &Pairs[4],
                                                              &Pairs[5], &Pairs[6], &Pairs[7]);
  KDN_CHECK_HR(hr, "DialogObjectContainer.GetCreateRelationInfo");
  XmlRequestAppendRelationEnds(Pairs, pusXmlRequest);
  KDN_RETURN_OK;
}

// Same form as AddCreateRelationInfoToXml, but with the pairs that link a part to a file. Both
// share one helper, so a change to the layout there affects both fragments.
HRESULT KDNXmlUtil::AddRelatePartToFileInfoToXml(const KDNDialogObjContainer& DialogObjContainer,
                                                 CATUnicodeString* pusXmlRequest) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::AddRelatePartToFileInfoToXml");
  KDN_CHECK_ASSERT(pusXmlRequest != NULL);
  CATUnicodeString Pairs[8];
  const HRESULT hr = DialogObjContainer.GetRelatePartToFileInfo(&Pairs[0], &Pairs[1], &Pairs[2], &Pairs[3], &Pairs[4],
                                                                &Pairs[5], &Pairs[6], &Pairs[7]);
  KDN_CHECK_HR(hr, "DialogObjectContainer.GetRelatePartToFileInfo");
  XmlRequestAppendRelationEnds(Pairs, pusXmlRequest);
  KDN_RETURN_OK;
}
