// Requests to the PDM server: the complete request of a PDM function on a list
// of nodes (expansions and the two lookups of the BOM synchronisation).

#include "KDNDebugUtil.h"
#include "KDNDialogObjContainer.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNSchemaUtil.h"
#include "KDNXmlRequestText.h"
#include "KDNXmlUtil.h"

namespace {

// Being listed here has three effects in CreateRequestXml: the function counts as known, it may
// use the joined form with one object for all nodes, and its objects carry the relation to expand.
// The comparison is exact, including upper and lower case.
bool XmlRequestIsExpansion(const CATUnicodeString& f) {
  return f == "expand" || f == "multiExpand" || f == "expandNeighborhood" || f == "customExpandByCusMethod";
}

}  // namespace

// Builds the whole request: opening part, custom environment information, the objects, closing
// tags. Objects are written either joined into one or one for each node. The text is appended step
// by step, so after a failure the string may hold an incomplete request and must not be sent.
HRESULT KDNXmlUtil::CreateRequestXml(const CATUnicodeString& usFunctionName, const CATListValCATBaseUnknown_var& Nodes,
                                     const KDNDialogObjContainer& DialogObjContainer, CATUnicodeString* pusXmlRequest,
                                     const CATUnicodeString& usInformation,
                                     const KDNINodeAttributes_var& spINodeAttributesOnNeighbour,
                                     unsigned char bOneObjectPerNode,
                                     CATHashTabKDNHashTableStringValue* pAdditionalPdmRequestAttrHashTable) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::CreateRequestXml");
  KDN_CHECK_ASSERT(pusXmlRequest != NULL);
  KDN_CHECK_ASSERT(usFunctionName != "");
  const CATUnicodeString& f = usFunctionName;
  const bool bExpansion = XmlRequestIsExpansion(f);
  const bool bKnown = bExpansion || f == "syncForBomGetPartsForCadSet" || f == "syncForBomGetCadsForPartSet";

  KDNSchema* pSchema = NULL;
  // Only the result counts: without a current schema the call ends here, before any text is
  // written.
  HRESULT hr = KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetCurrentSchemaPtr");
  CATUnicodeString usKeyAttribute, usClassAttribute, usRelationAttribute, usRelationshipAttribute;
  hr = KDNSchemaUtil::GetKeyAttr(&usKeyAttribute);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetKeyAttr");
  hr = KDNSchemaUtil::GetClassAttr(&usClassAttribute);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetClassAttr");
  hr = KDNSchemaUtil::GetRelationAttr(&usRelationAttribute);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetRelationAttr");
  hr = KDNSchemaUtil::GetRelationshipAttr(&usRelationshipAttribute);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetRelationshipAttr");
  // These four texts become attribute names in the request. An empty one would give elements that
  // cannot be told apart, so it is refused before the request is opened.
  if (usKeyAttribute == "" || usClassAttribute == "" || usRelationAttribute == "" || usRelationshipAttribute == "")
    KDN_RETURN_FAIL;

  hr = OpenXmlRequest(usFunctionName, pusXmlRequest, usInformation, pAdditionalPdmRequestAttrHashTable);
  KDN_CHECK_HR(hr, "OpenXmlRequest");
  hr = CheckForCustomEnvInformation(pusXmlRequest);
  KDN_CHECK_HR(hr, "CheckForCustomEnvInformation");
  CATUnicodeString& usXml = *pusXmlRequest;

  // A function this builder has no payload for: the whole text says so, so
  // that nothing of it can go out as a request.
  if (!bKnown) {
    KDN_TRACE("function '", f, "' not defined");
    usXml = "function not defined (multi-source)";
    KDN_RETURN_FAIL;
  }

  // The flag matters for expansions only. The two BOM lookups take the other branch whatever its
  // value, and the neighbour block exists only there too.
  if (bExpansion && !bOneObjectPerNode) {
    // One object for all nodes: the keys joined by "|", each escaped on its
    // own (a key holding the separator is refused), and the first class that
    // is not empty.
    usXml += "<o>";
    CATUnicodeString usFirstClass;
    CATListValCATUnicodeString Keys;
    for (int i = 1; i <= Nodes.Size(); i++) {
      const KDNIPdmNode_var spIPdmNode = Nodes[i];
      KDN_CHECK_VAR(spIPdmNode);
      CATUnicodeString usClassName;
      hr = spIPdmNode->GetClassName(&usClassName);
      KDN_CHECK_HR(hr, "spIPdmNode->GetClassName");
      // With the classes "", "A" and "B" in this order the object gets "A": once a class is found,
      // later ones are ignored.
      if (usFirstClass == "") usFirstClass = usClassName;
      Keys.Append(spIPdmNode->GetPdmKey());
    }
    CATUnicodeString usJoinedKeys;
    hr = KDNXmlRequestText::EscapedBarList(Keys, &usJoinedKeys);
    KDN_CHECK_HR(hr, "KDNXmlRequestText::EscapedBarList");
    usXml += "<a name=\"";
    usXml += KDNXmlRequestText::Escaped(usKeyAttribute);
    usXml += "\">";
    // Appended directly and not through AppendAttrElement: the keys are escaped already, and a
    // second pass would turn "&amp;" into "&amp;amp;". Two keys K1 and K2 appear as K1|K2.
    usXml += usJoinedKeys;
    usXml += "</a>";
    KDNXmlRequestText::AppendAttrElement(usXml, usClassAttribute, usFirstClass);
    hr = AddRelationObjectToXml(usRelationAttribute, usRelationshipAttribute, DialogObjContainer, pusXmlRequest);
    KDN_CHECK_HR(hr, "AddRelationObjectToXml");
    usXml += "</o>";
  } else {
    double dClearance = 0.0;
    // The && keeps the clearance from being queried for other functions. A failed query does not
    // stop the request; the value is set back to 0.0 in case the call had written to it.
    if (f == "expandNeighborhood" && FAILED(hr = KDNGlobVarsUtil::GetDmuClearance(&dClearance))) {
      KDNErrorUtil::ForgetError(hr);
      dClearance = 0.0;
    }
    // An empty node list writes no object, yet the request is still closed and the call succeeds.
    for (int i = 1; i <= Nodes.Size(); i++) {
      const KDNINodeAttributes_var spINodeAttributesOnRefObject = Nodes[i];
      KDN_CHECK_VAR(spINodeAttributesOnRefObject);
      usXml += "<o>";
      hr = AddKeyAttributeToXml(usKeyAttribute, spINodeAttributesOnRefObject, pusXmlRequest);
      KDN_CHECK_HR(hr, "AddKeyAttributeToXml");
      hr = AddObjectClassToXml(usClassAttribute, spINodeAttributesOnRefObject, pusXmlRequest);
      KDN_CHECK_HR(hr, "AddObjectClassToXml");
      // Only this lookup sends "istop"; the opposite one, from parts to CAD documents, is content
      // with key and class.
      if (f == "syncForBomGetPartsForCadSet") {
        hr = AddObjectClassToXml("istop", spINodeAttributesOnRefObject, pusXmlRequest);
        KDN_CHECK_HR(hr, "AddObjectClassToXml");
      } else if (bExpansion) {
        // All objects repeat the same relation, since it comes from the dialog container and not
        // from the node.
        hr = AddRelationObjectToXml(usRelationAttribute, usRelationshipAttribute, DialogObjContainer, pusXmlRequest);
        KDN_CHECK_HR(hr, "AddRelationObjectToXml");
        if (f == "expandNeighborhood") {
          // The tag's spelling is part of the request text, and the opening and closing tags must
          // stay identical. The block names the same neighbour and clearance in each object, so
          // spINodeAttributesOnNeighbour is needed for this function only.
          usXml += "<neigbour>";
          hr = AddKeyAttributeToXml(usKeyAttribute, spINodeAttributesOnNeighbour, pusXmlRequest);
          KDN_CHECK_HR(hr, "AddKeyAttributeToXml");
          hr = AddObjectClassToXml(usClassAttribute, spINodeAttributesOnNeighbour, pusXmlRequest);
          KDN_CHECK_HR(hr, "AddObjectClassToXml");
          hr = AddCatiaPropertyAttrToXml("clearance", KDNXmlRequestText::ShortNumber(dClearance), pusXmlRequest);
          KDN_CHECK_HR(hr, "AddCatiaPropertyAttrToXml");
          usXml += "</neigbour>";
        }
      }
      usXml += "</o>";
    }
  }
  // Closes the two elements that OpenXmlRequest opened; both branches above have closed their own
  // <o> by then.
  usXml += "</function></request>";
  KDN_RETURN_OK;
}
