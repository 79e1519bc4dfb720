// Requests to the PDM server: the complete request of a PDM function on one
// reference node, a dialog object container and, for item creation, a CATIA
// product.

#include "CATIProduct.h"
#include "KDNCatiaProperties.h"
#include "KDNDebugUtil.h"
#include "KDNDialogObjContainer.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNPartToFileInfo.h"
#include "KDNPartToFileUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNXmlRequestText.h"
#include "KDNXmlUtil.h"

namespace {

// The functions this builder writes.
const char* const kXmlRequestOneNodeFunctions[] = {"query",
                                                   "count",
                                                   "execute",
                                                   "getKdnSessionInformation",
                                                   "setKdnSessionConfig",
                                                   "updatePdmFileData",
                                                   "createNewMinorObjects",
                                                   "expand",
                                                   "multiExpand",
                                                   "expandNeighborhood",
                                                   "customExpand",
                                                   "checkIn",
                                                   "checkOut",
                                                   "checkOut2",
                                                   "updateItem",
                                                   "download",
                                                   "upload",
                                                   "uploadAndRegister",
                                                   "getFilteredModelsForPartSet",
                                                   "createRelation",
                                                   "createItem",
                                                   "createItemDP",
                                                   "contextCreateItem",
                                                   "delete",
                                                   "getMetaDataOfObject",
                                                   "getMetaDataOfObjects"};

bool XmlRequestIsOneNodeFunction(const CATUnicodeString& usFunctionName) {
  for (const char* pcName : kXmlRequestOneNodeFunctions)
    if (usFunctionName == pcName) return true;
  return false;
}

// The schema's attribute names the payloads use.
struct XmlRequestSchemaNames {
  CATUnicodeString usKeyAttribute;
  CATUnicodeString usClassAttribute;
  CATUnicodeString usRelationAttribute;
  CATUnicodeString usRelationshipAttribute;
};

// Appends every CATIA-properties record of the container, in order. Where
// the properties are optional (a new item without a product), a list that
// cannot be fetched writes nothing and is no failure.
HRESULT XmlRequestAppendAllCatiaProperties(const KDNDialogObjContainer& DialogObjContainer,
                                           CATUnicodeString* pusXmlRequest, bool bOptional) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::CreateRequestXml");
  CATListValKDNCatiaProperties CatiaPropertiesList;
  HRESULT hr = DialogObjContainer.GetCatiaPropertiesList(&CatiaPropertiesList);
  if (FAILED(hr) && bOptional) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("no CATIA properties for the new item");
    KDN_RETURN_OK;
  }
  KDN_CHECK_HR(hr, "DialogObjectContainer.GetCatiaPropertiesList");
  for (int i = 1; i <= CatiaPropertiesList.Size(); i++) {
    hr = CatiaPropertiesList[i].ToXml(pusXmlRequest);
    KDN_CHECK_HR(hr, "CatiaPropertiesList[i].ToXml");
  }
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNXmlUtil::CreateRequestXml(const CATUnicodeString& usFunctionName,
                                     const KDNINodeAttributes_var& spINodeAttributes,
                                     const KDNDialogObjContainer& DialogObjContainer, CATUnicodeString* pusXmlRequest,
                                     const CATIProduct_var& spIProduct, const CATUnicodeString& usInformation,
                                     const KDNINodeAttributes_var& spINodeAttributesOnNeighbour,
                                     const CATUnicodeString& usTemplateName,
                                     CATHashTabKDNHashTableStringValue* pAdditionalPdmRequestAttrHashTable) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::CreateRequestXml");
  KDN_CHECK_ASSERT(pusXmlRequest != NULL);
  KDN_CHECK_ASSERT(usFunctionName != "");
  KDNSchema* pSchema = NULL;
  HRESULT hr = KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetCurrentSchemaPtr");
  XmlRequestSchemaNames Names;
  hr = KDNSchemaUtil::GetKeyAttr(&Names.usKeyAttribute);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetKeyAttr");
  hr = KDNSchemaUtil::GetClassAttr(&Names.usClassAttribute);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetClassAttr");
  hr = KDNSchemaUtil::GetRelationAttr(&Names.usRelationAttribute);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetRelationAttr");
  hr = KDNSchemaUtil::GetRelationshipAttr(&Names.usRelationshipAttribute);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetRelationshipAttr");
  const CATUnicodeString& usKeyAttribute = Names.usKeyAttribute;
  const CATUnicodeString& usClassAttribute = Names.usClassAttribute;

  hr = OpenXmlRequest(usFunctionName, pusXmlRequest, usInformation, pAdditionalPdmRequestAttrHashTable);
  KDN_CHECK_HR(hr, "OpenXmlRequest");
  hr = CheckForCustomEnvInformation(pusXmlRequest);
  KDN_CHECK_HR(hr, "CheckForCustomEnvInformation");
  CATUnicodeString& usXml = *pusXmlRequest;

  // A function this builder has no payload for: the whole text says so, so
  // that nothing of it can go out as a request.
  if (!XmlRequestIsOneNodeFunction(usFunctionName)) {
    KDN_TRACE("function '", usFunctionName, "' not defined");
    usXml = "function not defined";
    KDN_RETURN_FAIL;
  }

#define KDN_XML_REQUEST_WRITE(call, name) \
  do {                                    \
    hr = (call);                          \
    KDN_CHECK_HR(hr, name);               \
  } while (0)
// Writes the key (class) of a node; the schema's name must be set, else the
// request ends with a plain failure.
#define KDN_XML_REQUEST_KEY(node)                                                                             \
  do {                                                                                                        \
    if (usKeyAttribute == "") KDN_RETURN_FAIL;                                                                \
    KDN_XML_REQUEST_WRITE(AddKeyAttributeToXml(usKeyAttribute, node, pusXmlRequest), "AddKeyAttributeToXml"); \
  } while (0)
#define KDN_XML_REQUEST_CLASS(node)                                                                           \
  do {                                                                                                        \
    if (usClassAttribute == "") KDN_RETURN_FAIL;                                                              \
    KDN_XML_REQUEST_WRITE(AddObjectClassToXml(usClassAttribute, node, pusXmlRequest), "AddObjectClassToXml"); \
  } while (0)

  const CATUnicodeString& f = usFunctionName;
  if (f == "query" || f == "count") {
    usXml += f == "count" ? "<o onlyCount=\"true\">" : "<o>";
    if (usClassAttribute == "")
      return KDNErrorUtil::AssertionFailedReturn("usClassAttribute != NULL", __FILE__, __LINE__);
    KDN_XML_REQUEST_WRITE(AddObjectClassToXml(usClassAttribute, DialogObjContainer, pusXmlRequest),
                          "AddObjectClassToXml");
    KDN_XML_REQUEST_WRITE(DialogObjContainer.ToXml(pusXmlRequest, TRUE), "DialogObjectContainer.ToXml");
    usXml += "</o>";
  } else if (f == "execute" || f == "download" || f == "upload" || f == "delete") {
    usXml += "<o>";
    KDN_XML_REQUEST_KEY(spINodeAttributes);
    KDN_XML_REQUEST_CLASS(spINodeAttributes);
    if (f == "upload") KDN_XML_REQUEST_WRITE(AddFileNameToXml(spINodeAttributes, pusXmlRequest), "AddFileNameToXml");
    if (f == "delete") KDN_XML_REQUEST_WRITE(AddNodeTypeToXml(spINodeAttributes, pusXmlRequest), "AddNodeTypeToXml");
    usXml += "</o>";
  } else if (f == "getKdnSessionInformation" || f == "setKdnSessionConfig") {
    usXml += "<o>";
    // The configuration names no class but belongs to the schema's classes.
    if (f == "setKdnSessionConfig" && usClassAttribute == "")
      return KDNErrorUtil::AssertionFailedReturn("usClassAttribute != NULL", __FILE__, __LINE__);
    KDN_XML_REQUEST_WRITE(DialogObjContainer.ToXml(pusXmlRequest, TRUE), "DialogObjectContainer.ToXml");
    usXml += "</o>";
  } else if (f == "updatePdmFileData" || f == "createNewMinorObjects" || f == "createRelation") {
    // No payload.
  } else if (f == "expand" || f == "multiExpand" || f == "expandNeighborhood") {
    usXml += "<o>";
    KDN_XML_REQUEST_KEY(spINodeAttributes);
    KDN_XML_REQUEST_CLASS(spINodeAttributes);
    if (Names.usRelationAttribute == "" || Names.usRelationshipAttribute == "") KDN_RETURN_FAIL;
    KDN_XML_REQUEST_WRITE(AddRelationObjectToXml(Names.usRelationAttribute, Names.usRelationshipAttribute,
                                                 DialogObjContainer, pusXmlRequest),
                          "AddRelationObjectToXml");
    if (f == "expandNeighborhood") {
      usXml += "<neigbour>";
      KDN_XML_REQUEST_KEY(spINodeAttributesOnNeighbour);
      KDN_XML_REQUEST_CLASS(spINodeAttributesOnNeighbour);
      double dClearance = 0.0;
      if (FAILED(hr = KDNGlobVarsUtil::GetDmuClearance(&dClearance))) {
        KDNErrorUtil::ForgetError(hr);
        dClearance = 0.0;
      }
      KDN_XML_REQUEST_WRITE(
          AddCatiaPropertyAttrToXml("clearance", KDNXmlRequestText::ShortNumber(dClearance), pusXmlRequest),
          "AddCatiaPropertyAttrToXml");
      usXml += "</neigbour>";
    }
    usXml += "</o>";
  } else if (f == "customExpand") {
    usXml += "<o>";
    if (usKeyAttribute == "") return KDNErrorUtil::AssertionFailedReturn("usKeyAttribute != NULL", __FILE__, __LINE__);
    KDN_XML_REQUEST_KEY(spINodeAttributes);
    if (usClassAttribute == "")
      return KDNErrorUtil::AssertionFailedReturn("usClassAttribute != NULL", __FILE__, __LINE__);
    KDN_XML_REQUEST_CLASS(spINodeAttributes);
    usXml += "</o>";
    KDN_XML_REQUEST_WRITE(AddCustomExpandPdmTreeToXml(DialogObjContainer, pusXmlRequest), "AddCustomExpandToXml");
  } else if (f == "checkIn" || f == "checkOut" || f == "checkOut2") {
    usXml += "<o>";
    KDN_XML_REQUEST_KEY(spINodeAttributes);
    KDN_XML_REQUEST_CLASS(spINodeAttributes);
    if (f != "checkIn")
      KDN_XML_REQUEST_WRITE(AddKdnInfoToXml(spINodeAttributes, pusXmlRequest, CATListValCATUnicodeString()),
                            "AddKdnInfoToXml");
    KDN_XML_REQUEST_WRITE(DialogObjContainer.ToXml(pusXmlRequest, FALSE), "DialogObjectContainer.ToXml");
    usXml += "</o>";
  } else if (f == "updateItem") {
    // The node writes its own element around what is collected here.
    CATUnicodeString usInnerXml;
    KDN_XML_REQUEST_WRITE(AddNodeTypeToXml(spINodeAttributes, &usInnerXml), "AddNodeTypeToXml");
    const KDNIPdmRelNode_var spIPdmRelNode = spINodeAttributes;
    CATUnicodeString usLeftRelationClassAttr, usLeftRelationshipAttr;
    if (!!spIPdmRelNode) {
      KDN_XML_REQUEST_WRITE(AddLeftRelationClassAttrToXml(spIPdmRelNode, &usInnerXml), "AddLeftRelationClassAttrToXml");
      KDN_XML_REQUEST_WRITE(AddLeftRelationshipAttrToXml(spIPdmRelNode, &usInnerXml), "AddLeftRelationshipAttrToXml");
      CATUnicodeString usIgnoredValue;
      KDN_XML_REQUEST_WRITE(spIPdmRelNode->GetLeftRelationClassAttr(&usIgnoredValue, &usLeftRelationClassAttr),
                            "spIPdmRelNode->GetLeftRelationClassAttr");
      KDN_XML_REQUEST_WRITE(spIPdmRelNode->GetLeftRelationshipAttr(&usIgnoredValue, &usLeftRelationshipAttr),
                            "spIPdmRelNode->GetLeftRelationshipAttr");
    }
    KDN_XML_REQUEST_WRITE(
        AddGenericObjectAttributesToXml(DialogObjContainer, spINodeAttributes, usKeyAttribute, usClassAttribute,
                                        usLeftRelationClassAttr, usLeftRelationshipAttr, &usInnerXml),
        "AddGenericObjectAttributesToXml");
    KDN_XML_REQUEST_WRITE(DialogObjContainer.ToXml(&usInnerXml, TRUE), "DialogObjectContainer.ToXml");
    if (!!spIPdmRelNode) {
      KDN_XML_REQUEST_WRITE(spIPdmRelNode->ToXml(pusXmlRequest, usInnerXml, CATUnicodeString(), TRUE, TRUE, TRUE),
                            "spIPdmRelNode->ToXml");
    } else {
      const KDNIPdmObjNode_var spIPdmObjNode = spINodeAttributes;
      KDN_CHECK_VAR(spIPdmObjNode);
      KDN_XML_REQUEST_WRITE(
          spIPdmObjNode->ToXml(pusXmlRequest, usInnerXml, CATUnicodeString(), TRUE, TRUE, TRUE, NULL, NULL, FALSE),
          "spIPdmObjNode->ToXml");
    }
  } else if (f == "uploadAndRegister") {
    usXml += "<o>";
    if (usClassAttribute == "") KDN_RETURN_FAIL;
    CATListValCATUnicodeString AttributeNames;
    KDN_XML_REQUEST_WRITE(DialogObjContainer.GetAttributeNamesList(&AttributeNames),
                          "DialogObjectContainer.GetAttributeNamesList");
    KDN_XML_REQUEST_WRITE(AddObjectClassToXml(usClassAttribute, DialogObjContainer, pusXmlRequest),
                          "AddObjectClassToXml");
    if (AttributeNames.Size() > 0)
      KDN_XML_REQUEST_WRITE(DialogObjContainer.ToXml(pusXmlRequest, TRUE), "DialogObjectContainer.ToXml");
    KDN_XML_REQUEST_WRITE(XmlRequestAppendAllCatiaProperties(DialogObjContainer, pusXmlRequest, false),
                          "CatiaPropertiesList.ToXml");
    usXml += "</o>";
  } else if (f == "getFilteredModelsForPartSet") {
    CATListValCATBaseUnknown_var PartNodes;
    KDN_XML_REQUEST_WRITE(DialogObjContainer.GetKdnNodeList(&PartNodes), "DialogObjectContainer.GetKdnNodeList");
    KDNPartToFileInfo PartToFileInfo;
    KDN_XML_REQUEST_WRITE(KDNPartToFileUtil::GetPartToFileInfo(PartNodes, &PartToFileInfo),
                          "KDNPartToFileUtil::GetPartToFileInfo");
    CATUnicodeString usPartToFileXml;
    KDN_XML_REQUEST_WRITE(PartToFileInfo.ToXmlString(&usPartToFileXml), "PartToFileInfo.ToXmlString");
    usXml += usPartToFileXml;
  } else if (f == "createItem" || f == "createItemDP" || f == "contextCreateItem") {
    const CATUnicodeString usAutonameRule = KDNPdmSessionUtil::GetCurrentAutonameRule();
    if (usAutonameRule.GetLengthInChar() > 0) {
      usXml += "<kdnAutonameRule>";
      usXml += KDNXmlRequestText::Escaped(usAutonameRule);
      usXml += "</kdnAutonameRule>";
    }
    if (usTemplateName.GetLengthInChar() > 0) {
      usXml += "<fromTemplate>";
      usXml += KDNXmlRequestText::Escaped(usTemplateName);
      usXml += "</fromTemplate>";
    }
    usXml += "<o>";
    if (f == "contextCreateItem") {
      usXml += "<parentObject>";
      KDN_XML_REQUEST_KEY(spINodeAttributes);
      KDN_XML_REQUEST_CLASS(spINodeAttributes);
      usXml += "</parentObject>";
    }
    if (usClassAttribute == "") KDN_RETURN_FAIL;
    KDN_XML_REQUEST_WRITE(AddObjectClassToXml(usClassAttribute, DialogObjContainer, pusXmlRequest),
                          "AddObjectClassToXml");
    KDN_XML_REQUEST_WRITE(DialogObjContainer.ToXml(pusXmlRequest, TRUE), "DialogObjectContainer.ToXml");
    if (!spIProduct) {
      // Every record the container holds; none is no failure.
      KDN_XML_REQUEST_WRITE(XmlRequestAppendAllCatiaProperties(DialogObjContainer, pusXmlRequest, true),
                            "CatiaPropertiesList.ToXml");
    } else {
      KDN_XML_REQUEST_WRITE(CatiaPropertiesToXml(spIProduct, pusXmlRequest, CATUnicodeString()),
                            "KDNXmlUtil::CatiaPropertiesToXml");
    }
    usXml += "</o>";
  } else if (f == "getMetaDataOfObject") {
    usXml += "<o>";
    KDN_XML_REQUEST_KEY(spINodeAttributes);
    KDN_XML_REQUEST_CLASS(spINodeAttributes);
    const KDNIPdmRelNode_var spIPdmRelNode = spINodeAttributes;
    if (!!spIPdmRelNode) {
      KDN_XML_REQUEST_WRITE(AddLeftRelationClassAttrToXml(spIPdmRelNode, pusXmlRequest),
                            "AddLeftRelationClassAttrToXml");
      KDN_XML_REQUEST_WRITE(AddLeftRelationshipAttrToXml(spIPdmRelNode, pusXmlRequest), "AddLeftRelationshipAttrToXml");
    }
    KDN_XML_REQUEST_WRITE(AddKdnInfoToXml(spINodeAttributes, pusXmlRequest, CATListValCATUnicodeString()),
                          "AddKdnInfoToXml");
    usXml += "</o>";
  } else if (f == "getMetaDataOfObjects") {
    CATListValCATBaseUnknown_var KdnNodes, KdnRelationNodes;
    KDN_XML_REQUEST_WRITE(DialogObjContainer.GetKdnNodeList(&KdnNodes), "DialogObjectContainer.GetKdnNodeList");
    for (int i = 1; i <= KdnNodes.Size(); i++) {
      const KDNINodeAttributes_var spINodeAttributesOnKdnNode = KdnNodes[i];
      KDN_CHECK_VAR(spINodeAttributesOnKdnNode);
      usXml += "<o>";
      KDN_XML_REQUEST_KEY(spINodeAttributesOnKdnNode);
      KDN_XML_REQUEST_CLASS(spINodeAttributesOnKdnNode);
      KDN_XML_REQUEST_WRITE(AddKdnInfoToXml(spINodeAttributesOnKdnNode, pusXmlRequest, CATListValCATUnicodeString()),
                            "AddKdnInfoToXml");
      usXml += "</o>";
    }
    KDN_XML_REQUEST_WRITE(DialogObjContainer.GetKdnRelationNodeList(&KdnRelationNodes),
                          "DialogObjectContainer.GetKdnRelationNodeList");
    for (int i = 1; i <= KdnRelationNodes.Size(); i++) {
      const KDNINodeAttributes_var spINodeAttributesOnKdnNode = KdnRelationNodes[i];
      KDN_CHECK_VAR(spINodeAttributesOnKdnNode);
      usXml += "<o>";
      KDN_XML_REQUEST_KEY(spINodeAttributesOnKdnNode);
      if (Names.usRelationAttribute == "") KDN_RETURN_FAIL;
      KDN_XML_REQUEST_WRITE(AddObjectClassToXml(Names.usRelationAttribute, spINodeAttributesOnKdnNode, pusXmlRequest),
                            "AddObjectClassToXml");
      const KDNIPdmRelNode_var spIPdmRelNode = spINodeAttributesOnKdnNode;
      if (!!spIPdmRelNode) {
        KDN_XML_REQUEST_WRITE(AddLeftRelationClassAttrToXml(spIPdmRelNode, pusXmlRequest),
                              "AddLeftRelationClassAttrToXml");
        KDN_XML_REQUEST_WRITE(AddLeftRelationshipAttrToXml(spIPdmRelNode, pusXmlRequest),
                              "AddLeftRelationshipAttrToXml");
      }
      KDN_XML_REQUEST_WRITE(AddKdnInfoToXml(spINodeAttributesOnKdnNode, pusXmlRequest, CATListValCATUnicodeString()),
                            "AddKdnInfoToXml");
      usXml += "</o>";
    }
  }
#undef KDN_XML_REQUEST_CLASS
#undef KDN_XML_REQUEST_KEY
#undef KDN_XML_REQUEST_WRITE

  usXml += "</function></request>";
  KDN_RETURN_OK;
}
