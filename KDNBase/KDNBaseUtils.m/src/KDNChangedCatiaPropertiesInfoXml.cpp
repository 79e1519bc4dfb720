// The changed CATIA properties of a product-structure node as request XML.

#include "CATIProduct.h"
#include "KDNCatiaProperties.h"
#include "KDNChangedCatiaPropertiesInfo.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmRelNode.h"
#include "KDNTraceUtil.h"
#include "KDNXmlUtil.h"

HRESULT KDNChangedCatiaPropertiesInfo::ToXml(CATUnicodeString* pusXmlString, const CATUnicodeString& usDialogXml,
                                             const CATIProduct_var& spIProduct) const {
  KDN_DEBUG_SCOPE("KDNChangedCatiaPropertiesInfo::ToXml");
  KDN_CHECK_ASSERT(pusXmlString != NULL);
  *pusXmlString = "";
  const KDNINodeAttributes_var spINodeAttributesOnProdStrucNode = m_spIPdmNodeOnProdStruc;
  KDN_CHECK_VAR(spINodeAttributesOnProdStrucNode);
  if (!!spIProduct) KDN_TRACE("product '", KDNTraceUtil::GetNodeString(spIProduct), "'");

  const KDNIPdmRelNode_var spIPdmRelNode = m_spIPdmNodeOnProdStruc;
  const char* const pcTag = !spIPdmRelNode ? "o" : "r";
  CATUnicodeString& usXml = *pusXmlString;
  usXml += "<";
  usXml += pcTag;
  usXml += ">";
  HRESULT hr = KDNXmlUtil::AddKeyAndClassAttributesToXml(spINodeAttributesOnProdStrucNode, pusXmlString);
  KDN_CHECK_HR(hr, "KDNXmlUtil::AddKeyAndClassAttributesToXml");
  if (!!spIPdmRelNode) {
    hr = KDNXmlUtil::AddLeftRelationClassAttrToXml(spIPdmRelNode, pusXmlString);
    KDN_CHECK_HR(hr, "KDNXmlUtil::AddLeftRelationClassAttrToXml");
    hr = KDNXmlUtil::AddLeftRelationshipAttrToXml(spIPdmRelNode, pusXmlString);
    KDN_CHECK_HR(hr, "KDNXmlUtil::AddLeftRelationshipAttrToXml");
  }
  usXml += usDialogXml;
  KDNCatiaProperties Properties;
  for (int i = 1; i <= m_Names.Size() && i <= m_Values.Size(); i++) {
    hr = Properties.AppendCatiaProperty(m_Names[i], m_Values[i]);
    KDN_CHECK_HR(hr, "Properties.AppendCatiaProperty");
  }
  hr = Properties.ToXml(pusXmlString);
  KDN_CHECK_HR(hr, "Properties.ToXml");
  usXml += "</";
  usXml += pcTag;
  usXml += ">";
  KDN_RETURN_OK;
}
