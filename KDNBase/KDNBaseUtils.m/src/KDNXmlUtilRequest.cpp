// Requests to the PDM server: the envelope (declaration, "request" and
// "function" start tags, the custom-environment block and the end tags).

#include <string>

#include "CatiaEnvironmentMode.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableStringValue.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNXmlRequestText.h"
#include "KDNXmlUtil.h"

namespace {

// The attributes of "function" that the envelope writes itself; an extra
// attribute of the same name would make the start tag ill-formed.
const char* const kXmlRequestFixedFunctionAttrs[] = {"name",           "information",      "sessionId",
                                                     "ContextProduct", "ContextProductId", "UseServerSessionCache"};

// The reason an extra attribute name is refused, "" when it is accepted.
std::string XmlRequestRefusedExtraAttrName(const CATUnicodeString& usName) {
  if (!KDNXmlRequestText::IsXmlNameWithoutColon(usName))
    return "extra attribute name '" + usName.ConvertToStdString() + "' is an XML name without a colon";
  for (const char* pcFixed : kXmlRequestFixedFunctionAttrs)
    if (usName == pcFixed)
      return "extra attribute name '" + usName.ConvertToStdString() + "' is no fixed attribute of the function";
  return std::string();
}

}  // namespace

HRESULT KDNXmlUtil::OpenXmlRequest(const CATUnicodeString& usFunctionName, CATUnicodeString* pusXmlRequest,
                                   const CATUnicodeString& usInformation,
                                   const CATHashTabKDNHashTableStringValue* pAdditionalPdmRequestAttrHashTable) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::OpenXmlRequest");
  KDN_CHECK_ASSERT(pusXmlRequest != NULL);

  // A count is a query whose object element says so.
  const CATUnicodeString usName = usFunctionName == "count" ? CATUnicodeString("query") : usFunctionName;

  CATUnicodeString usCustomization, usServerConfig;
  HRESULT hr = KDNGlobVarsUtil::GetPdmCustomization(&usCustomization);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetPdmCustomization");
  hr = KDNGlobVarsUtil::GetPdmServerConfig(&usServerConfig);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetPdmServerConfig");

  CATUnicodeString& usXml = *pusXmlRequest;
  usXml += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<request cadClient=\"CATIA\" customization=\"";
  usXml += KDNXmlRequestText::Escaped(usCustomization);
  usXml += "\"";
  if (usServerConfig.GetLengthInChar() > 0) {
    usXml += " serverConfig=\"";
    usXml += KDNXmlRequestText::Escaped(usServerConfig);
    usXml += "\"";
  }

  unsigned char bUseCustomEnvironment = 0;
  CATListValCATUnicodeString PdmAttrNames, EnvValues, DefaultValues;
  hr = KDNPdmSessionUtil::UseCustomEnvironment(&bUseCustomEnvironment, &PdmAttrNames, &EnvValues, NULL, &DefaultValues,
                                               CatiaEnvironmentModeDefault);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::UseCustomEnvironment");
  if (bUseCustomEnvironment && PdmAttrNames.Size() > 0 && EnvValues.Size() == PdmAttrNames.Size() &&
      DefaultValues.Size() == PdmAttrNames.Size()) {
    CATUnicodeString usNames, usValues, usDefaults;
    hr = KDNXmlRequestText::EscapedBarList(PdmAttrNames, &usNames);
    KDN_CHECK_HR(hr, "KDNXmlRequestText::EscapedBarList");
    hr = KDNXmlRequestText::EscapedBarList(EnvValues, &usValues);
    KDN_CHECK_HR(hr, "KDNXmlRequestText::EscapedBarList");
    hr = KDNXmlRequestText::EscapedBarList(DefaultValues, &usDefaults);
    KDN_CHECK_HR(hr, "KDNXmlRequestText::EscapedBarList");
    usXml += " envAttrNames=\"";
    usXml += usNames;
    usXml += "\" envAttrVals=\"";
    usXml += usValues;
    usXml += "\" envAttrDefaultVals=\"";
    usXml += usDefaults;
    usXml += "\"";
  }
  usXml += " KdnConfigItemTimeStamp=\"";
  usXml += KDNXmlRequestText::Escaped(KDNPdmSessionUtil::GetKdnConfigItemTimeStamp());
  usXml += "\">\n<function ";

  KDNXmlRequestText::AppendXmlAttribute(usXml, "name", usName);
  const CATUnicodeString usShownInformation = usInformation.GetLengthInChar() > 0 ? usInformation : "-";
  KDN_TRACE_LINE("KDNXmlUtil::OpenXmlRequest -> additional information '", usShownInformation, "'");
  KDNXmlRequestText::AppendXmlAttribute(usXml, "information", usShownInformation);

  if (pAdditionalPdmRequestAttrHashTable) {
    hr = AddAttributesToXmlRequest(pusXmlRequest, pAdditionalPdmRequestAttrHashTable);
    KDN_CHECK_HR(hr, "KDNXmlUtil::AddAttributesToXmlRequest");
  }
  // Without the session's attributes the request still goes out; the server
  // then answers as for a request without a session.
  hr = AddAttrsForEveryRequest(pusXmlRequest);
  KDN_CHECK_HR_TRACE(hr, "KDNXmlUtil::AddAttrsForEveryRequest");
  usXml += ">";
  KDN_RETURN_OK;
}

HRESULT KDNXmlUtil::AddAttributesToXmlRequest(
    CATUnicodeString* pusXmlRequest, const CATHashTabKDNHashTableStringValue* pAdditionalPdmRequestAttrHashTable) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::AddAttributesToXmlRequest");
  KDN_CHECK_ASSERT(pusXmlRequest != NULL);
  KDN_CHECK_ASSERT(pAdditionalPdmRequestAttrHashTable != NULL);

  // Every name is checked before any is written.
  int position = 0;
  while (const KDNHashTableStringValue* pEntry = pAdditionalPdmRequestAttrHashTable->Next(position)) {
    const std::string reason = XmlRequestRefusedExtraAttrName(pEntry->GetKey());
    if (!reason.empty()) return KDNErrorUtil::AssertionFailedReturn(reason.c_str(), __FILE__, __LINE__);
  }
  position = 0;
  while (const KDNHashTableStringValue* pEntry = pAdditionalPdmRequestAttrHashTable->Next(position)) {
    KDN_TRACE_LINE("KDNXmlUtil::OpenXmlRequest -> additional attribute '", pEntry->GetKey(), "' -> '",
                   pEntry->GetValue(), "'");
    KDNXmlRequestText::AppendXmlAttribute(*pusXmlRequest, pEntry->GetKey(), pEntry->GetValue());
  }
  KDN_RETURN_OK;
}

HRESULT KDNXmlUtil::AddAttrsForEveryRequest(CATUnicodeString* pusXmlRequest) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::AddAttrsForEveryRequest");
  KDN_CHECK_ASSERT(pusXmlRequest != NULL);
  CATUnicodeString& usXml = *pusXmlRequest;

  CATUnicodeString usSessionId;
  HRESULT hr = KDNGlobVarsUtil::GetSessionId(&usSessionId);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetSessionId");
  if (usSessionId.GetLengthInChar() > 0) KDNXmlRequestText::AppendXmlAttribute(usXml, "sessionId", usSessionId);

  // Not configured, or in batch mode: no context product, whatever is set.
  if (KDNPdmSessionUtil::ContextProductMethod().GetLengthInChar() > 0) {
    CATUnicodeString usContextProduct, usContextProductId;
    KDNGlobVarsUtil::GetContextProduct(&usContextProduct, &usContextProductId);
    if (usContextProduct.GetLengthInChar() > 0)
      KDNXmlRequestText::AppendXmlAttribute(usXml, "ContextProduct", usContextProduct);
    if (usContextProductId.GetLengthInChar() > 0)
      KDNXmlRequestText::AppendXmlAttribute(usXml, "ContextProductId", usContextProductId);
  }

  CATUnicodeString usCacheSetting;
  if (KDNSchemaUtil::SettingExists("UseServerSessionCache", &usCacheSetting, 1) &&
      (usCacheSetting == "true" || usCacheSetting == "false"))
    KDNXmlRequestText::AppendXmlAttribute(usXml, "UseServerSessionCache", usCacheSetting);
  KDN_RETURN_OK;
}

HRESULT KDNXmlUtil::CheckForCustomEnvInformation(CATUnicodeString* pusXmlRequest) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::CheckForCustomEnvInformation");
  KDN_CHECK_ASSERT(pusXmlRequest != NULL);

  unsigned char bUseCustomEnvironment = 0;
  CATListValCATUnicodeString PdmAttrNames, EnvValues, DefaultValues;
  HRESULT hr = KDNPdmSessionUtil::UseCustomEnvironment(&bUseCustomEnvironment, &PdmAttrNames, &EnvValues, NULL,
                                                       &DefaultValues, CatiaEnvironmentModeLoad);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::UseCustomEnvironment");
  if (!bUseCustomEnvironment) KDN_RETURN_OK;

  CATUnicodeString usNames, usValues, usDefaults;
  hr = KDNXmlRequestText::EscapedInfoList(PdmAttrNames, &usNames);
  KDN_CHECK_HR(hr, "KDNXmlRequestText::EscapedInfoList");
  hr = KDNXmlRequestText::EscapedInfoList(EnvValues, &usValues);
  KDN_CHECK_HR(hr, "KDNXmlRequestText::EscapedInfoList");
  if (DefaultValues.Size() > 0) {
    hr = KDNXmlRequestText::EscapedBarList(DefaultValues, &usDefaults);
    KDN_CHECK_HR(hr, "KDNXmlRequestText::EscapedBarList");
  }

  CATUnicodeString& usXml = *pusXmlRequest;
  usXml += "<kdnCustomAttributeNames>";
  usXml += usNames;
  usXml += "</kdnCustomAttributeNames><kdnCustomAttributeValues";
  if (usDefaults.GetLengthInChar() > 0) {
    usXml += " defaultValues=\"";
    usXml += usDefaults;
    usXml += "\"";
  }
  usXml += " >";
  usXml += usValues;
  usXml += "</kdnCustomAttributeValues>";
  KDN_RETURN_OK;
}

HRESULT KDNXmlUtil::CloseXmlRequest(CATUnicodeString* pusXmlRequest) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::CloseXmlRequest");
  KDN_CHECK_ASSERT(pusXmlRequest != NULL);
  *pusXmlRequest += "</function></request>";
  KDN_RETURN_OK;
}
