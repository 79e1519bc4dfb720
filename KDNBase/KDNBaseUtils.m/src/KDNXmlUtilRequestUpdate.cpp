// Requests to the PDM server: the update of PDM objects from CATIA data
// (changed properties, placements and units, multi-quantity relations).

#include "CATListPtrCATMathTransformation.h"
#include "CATListValKDNChangedCatiaPropertiesInfo.h"
#include "CATMathTransformation.h"
#include "KDNCatiaProperties.h"
#include "KDNChangedCatiaPropertiesInfo.h"
#include "KDNDebugUtil.h"
#include "KDNDialogObjContainer.h"
#include "KDNErrorUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNXmlUtil.h"

namespace {

// Key, class (under the class attribute name, relations too) and, for a
// relation, its left relation class and left relationship.
HRESULT XmlRequestAppendUpdateIdentity(const KDNINodeAttributes_var& spINodeAttributes,
                                       const CATUnicodeString& usKeyAttr, const CATUnicodeString& usClassAttr,
                                       CATUnicodeString* pusXmlRequest) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::CreateUpdateRequestXml");
  HRESULT hr = KDNXmlUtil::AddKeyAttributeToXml(usKeyAttr, spINodeAttributes, pusXmlRequest);
  KDN_CHECK_HR(hr, "AddKeyAttributeToXml");
  hr = KDNXmlUtil::AddObjectClassToXml(usClassAttr, spINodeAttributes, pusXmlRequest);
  KDN_CHECK_HR(hr, "AddObjectClassToXml");
  const KDNIPdmRelNode_var spIPdmRelNode = spINodeAttributes;
  if (!!spIPdmRelNode) {
    hr = KDNXmlUtil::AddLeftRelationClassAttrToXml(spIPdmRelNode, pusXmlRequest);
    KDN_CHECK_HR(hr, "AddLeftRelationClassAttrToXml");
    hr = KDNXmlUtil::AddLeftRelationshipAttrToXml(spIPdmRelNode, pusXmlRequest);
    KDN_CHECK_HR(hr, "AddLeftRelationshipAttrToXml");
  }
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNXmlUtil::CreateUpdateRequestXml(const CATUnicodeString& usFunctionName,
                                           const CATListValKDNChangedCatiaPropertiesInfo& ChangedCatiaProperties,
                                           const KDNDialogObjContainer& DialogObjContainer,
                                           CATUnicodeString* pusXmlRequest) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::CreateUpdateRequestXml");
  KDN_CHECK_ASSERT(pusXmlRequest != NULL);
  KDN_CHECK_ASSERT(usFunctionName != "");
  HRESULT hr = OpenXmlRequest(usFunctionName, pusXmlRequest, CATUnicodeString(), NULL);
  KDN_CHECK_HR(hr, "OpenXmlRequest");
  CATUnicodeString& usXml = *pusXmlRequest;

  CATUnicodeString usKeyAttr, usClassAttr;
  hr = KDNSchemaUtil::GetKeyAttr(&usKeyAttr);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetKeyAttr");
  hr = KDNSchemaUtil::GetClassAttr(&usClassAttr);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetClassAttr");
  if (usKeyAttr == "" || usClassAttr == "") KDN_RETURN_FAIL;

  for (int i = 1; i <= ChangedCatiaProperties.Size(); i++) {
    KDNIPdmNode_var spIPdmNode;
    hr = ChangedCatiaProperties[i].GetPdmProdStrucNode(&spIPdmNode);
    KDN_CHECK_HR(hr, "ChangedCatiaProperties[i].GetPdmProdStrucNode");
    const KDNINodeAttributes_var spINodeAttributesOnProdStrucNode = spIPdmNode;
    KDN_CHECK_VAR(spINodeAttributesOnProdStrucNode);
    CATListValCATUnicodeString Names, Values;
    hr = ChangedCatiaProperties[i].GetChangedCatiaProperties(&Names, &Values);
    KDN_CHECK_HR(hr, "ChangedCatiaProperties[i].GetChangedCatiaProperties");
    KDNCatiaProperties Properties;
    for (int k = 1; k <= Names.Size() && k <= Values.Size(); k++) Properties.AppendCatiaProperty(Names[k], Values[k]);
    usXml += "<o>";
    hr = XmlRequestAppendUpdateIdentity(spINodeAttributesOnProdStrucNode, usKeyAttr, usClassAttr, pusXmlRequest);
    KDN_CHECK_HR(hr, "XmlRequestAppendUpdateIdentity");
    hr = Properties.ToXml(pusXmlRequest);
    KDN_CHECK_HR(hr, "Properties.ToXml");
    usXml += "</o>";
  }

  CATListValCATBaseUnknown_var KdnNodes;
  hr = DialogObjContainer.GetKdnNodeList(&KdnNodes);
  KDN_CHECK_HR(hr, "DialogObjectContainer.GetKdnNodeList");
  CATListPtrCATMathTransformation Trafos;
  hr = DialogObjContainer.GetTrafoList(&Trafos);
  KDN_CHECK_HR(hr, "DialogObjectContainer.GetTrafoList");
  const bool bWithMatrices = Trafos.Size() == KdnNodes.Size();
  for (int i = 1; i <= KdnNodes.Size(); i++) {
    const KDNINodeAttributes_var spINodeAttributesOnKdnNode = KdnNodes[i];
    KDN_CHECK_VAR(spINodeAttributesOnKdnNode);
    usXml += "<o>";
    hr = XmlRequestAppendUpdateIdentity(spINodeAttributesOnKdnNode, usKeyAttr, usClassAttr, pusXmlRequest);
    KDN_CHECK_HR(hr, "XmlRequestAppendUpdateIdentity");
    if (bWithMatrices) {
      const CATMathTransformation* pMatrixInfoObject = Trafos[i];
      KDN_CHECK_ASSERT(pMatrixInfoObject != NULL);
      hr = AddCatiaMatrixToXml(*pMatrixInfoObject, pusXmlRequest);
      KDN_CHECK_HR(hr, "AddCatiaMatrixToXml");
    }
    KDNCatiaProperties UnitProperties;
    UnitProperties.AppendCatiaProperty(KDNPdmSessionUtil::GetCatiaUnitKdnAttr(), "1.0");
    hr = UnitProperties.ToXml(pusXmlRequest);
    KDN_CHECK_HR(hr, "UnitProperties.ToXml");
    usXml += "</o>";
  }

  hr = AddUpdateMultiQuantityRelationToXml(DialogObjContainer, pusXmlRequest);
  KDN_CHECK_HR(hr, "AddUpdateMultiQuantityRelationToXml");
  usXml += "</function></request>";
  KDN_RETURN_OK;
}
