// Named CATIA properties of a product written as request XML.

#include "KDNCatiaProperties.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNStringUtil.h"

namespace {

// "<a name=\"" + name + "\">" + value + "</a>", both escaped once; with
// bRemoveControlChars every control character is dropped from the name, and
// from the value all but its line feeds (a multi-line description must reach
// the server as it was written); otherwise only the markup characters become
// entities. A text that cannot be escaped is traced and written as it stands.
void AppendProperty(const CATUnicodeString& usName, const CATUnicodeString& usValue, const char* pcNameLead,
                    unsigned char bRemoveControlChars, CATUnicodeString* pusXmlString)
{
  CATUnicodeString usXmlName(usName), usXmlValue(usValue);
  HRESULT hr = KDNStringUtil::ConvertDisplayStringToXmlString(&usXmlName, bRemoveControlChars, FALSE);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE_FORGET(hr, "KDNStringUtil::ConvertDisplayStringToXmlString");
    usXmlName = usName;
  }
  hr = KDNStringUtil::ConvertDisplayStringToXmlString(&usXmlValue, bRemoveControlChars, TRUE);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE_FORGET(hr, "KDNStringUtil::ConvertDisplayStringToXmlString");
    usXmlValue = usValue;
  }
  *pusXmlString += pcNameLead;
  *pusXmlString += usXmlName;
  *pusXmlString += "\">";
  *pusXmlString += usXmlValue;
  *pusXmlString += "</a>";
}

}  // namespace

HRESULT KDNCatiaProperties::ToXml(CATUnicodeString* pusXmlString) const
{
  KDN_DEBUG_SCOPE("KDNCatiaProperties::ToXml");
  KDN_CHECK_ASSERT(pusXmlString != NULL);
  KDN_CHECK_ASSERT(m_CatiaPropertiesNames.Size() == m_CatiaPropertiesValues.Size());
  if (m_CatiaPropertiesNames.Size() == 0) KDN_RETURN_OK;

  // Built apart, so that a failure leaves the output as it was.
  const CATUnicodeString usTag = KDNPdmSessionUtil::GetCatiaPropertiesAttr();
  CATUnicodeString usXml("<");
  usXml += usTag;
  usXml += ">";
  for (int i = 1; i <= m_CatiaPropertiesNames.Size(); i++) {
    AppendProperty(m_CatiaPropertiesNames[i], m_CatiaPropertiesValues[i], "<a name=\"", TRUE, &usXml);
  }
  if (!KDNPdmSessionUtil::ContextProductMethod().IsNull()) {
    // The context product and its identifier go as the session holds them,
    // only escaped for XML.
    CATUnicodeString usContextProduct, usContextProductId;
    KDNGlobVarsUtil::GetContextProduct(&usContextProduct, &usContextProductId);
    AppendProperty("ContextProduct", usContextProduct, "<a name= \"", FALSE, &usXml);
    AppendProperty("ContextProductId", usContextProductId, "<a name= \"", FALSE, &usXml);
  }
  usXml += "</";
  usXml += usTag;
  usXml += ">";
  *pusXmlString += usXml;
  KDN_RETURN_OK;
}
