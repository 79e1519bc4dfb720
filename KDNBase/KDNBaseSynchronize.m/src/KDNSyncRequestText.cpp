// Pieces of text shared by the request fragments of the synchronisation
// nodes.

#include "KDNSyncRequestText.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNStringUtil.h"

namespace KDNSyncRequestText {

HRESULT AppendEscaped(CATUnicodeString& ioXml, const CATUnicodeString& usValue, unsigned char bKeepControlChars)
{
  // The conversion works in place, hence the copy: usValue stays as it is, and ioXml grows only
  // once the conversion has succeeded. The flag is passed on inverted, 0 to keep control
  // characters and 1 otherwise.
  KDN_DEBUG_SCOPE("KDNSyncRequestText::AppendEscaped");
  CATUnicodeString usEscaped(usValue);
  KDN_CHECK_HR(KDNStringUtil::ConvertDisplayStringToXmlString(&usEscaped, bKeepControlChars ? 0 : 1, 0),
               "KDNStringUtil::ConvertDisplayStringToXmlString");
  ioXml += usEscaped;
  KDN_RETURN_OK;
}

HRESULT AppendProperty(CATUnicodeString& ioXml, const CATUnicodeString& usName, const CATUnicodeString& usValue,
                       unsigned char bKeepControlChars)
{
  // The name is always escaped without keeping control characters; the flag applies to the value
  // alone. A failure leaves the opening text already appended, so ioXml is not usable after an
  // error.
  KDN_DEBUG_SCOPE("KDNSyncRequestText::AppendProperty");
  ioXml += "<a name=\"";
  KDN_CHECK_HR(AppendEscaped(ioXml, usName, 0), "AppendEscaped");
  ioXml += "\">";
  KDN_CHECK_HR(AppendEscaped(ioXml, usValue, bKeepControlChars), "AppendEscaped");
  ioXml += "</a>";
  KDN_RETURN_OK;
}

HRESULT AppendSpacedProperty(CATUnicodeString& ioXml, const char* pcName, const CATUnicodeString& usValue)
{
  // Unlike the value, pcName goes in unescaped, so callers must pass a name that is valid inside
  // an XML attribute.
  KDN_DEBUG_SCOPE("KDNSyncRequestText::AppendSpacedProperty");
  ioXml += "<a name= \"";
  ioXml += pcName;
  ioXml += "\">";
  KDN_CHECK_HR(AppendEscaped(ioXml, usValue, 0), "AppendEscaped");
  ioXml += "</a>";
  KDN_RETURN_OK;
}

HRESULT AppendContextProduct(CATUnicodeString& ioXml)
{
  KDN_DEBUG_SCOPE("KDNSyncRequestText::AppendContextProduct");
  // Without a context product method nothing is appended, and that counts as success.
  if (KDNPdmSessionUtil::ContextProductMethod() == "") KDN_RETURN_OK;
  CATUnicodeString usContextProduct, usContextProductId;
  KDNGlobVarsUtil::GetContextProduct(&usContextProduct, &usContextProductId);
  KDN_CHECK_HR(AppendSpacedProperty(ioXml, "ContextProduct", usContextProduct), "AppendSpacedProperty");
  KDN_CHECK_HR(AppendSpacedProperty(ioXml, "ContextProductId", usContextProductId), "AppendSpacedProperty");
  KDN_RETURN_OK;
}

}  // namespace KDNSyncRequestText
