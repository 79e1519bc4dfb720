// Escaped pieces of request XML.

#include "KDNContainerXml.h"

#include "KDNDebugUtil.h"
#include "KDNStringUtil.h"

// Escapes a local copy first and touches the caller's XML only once that has worked, which is how
// both append methods leave it unchanged on failure.
HRESULT KDNContainerXml::AppendText(const CATUnicodeString& iValue, CATUnicodeString* pusXml)
{
  CATUnicodeString usEscaped(iValue);
  const HRESULT hr = KDNStringUtil::ConvertDisplayStringToXmlString(&usEscaped, TRUE, FALSE);
  if (FAILED(hr)) return hr;
  *pusXml += usEscaped;
  return S_OK;
}

// The name is written unescaped, so it must already be a valid XML attribute name. The leading
// blank comes from here; callers open the tag without one.
HRESULT KDNContainerXml::AppendAttribute(const char* iName, const CATUnicodeString& iValue, CATUnicodeString* pusXml)
{
  CATUnicodeString usEscaped(iValue);
  const HRESULT hr = KDNStringUtil::ConvertDisplayStringToXmlString(&usEscaped, TRUE, FALSE);
  if (FAILED(hr)) return hr;
  *pusXml += " ";
  *pusXml += iName;
  *pusXml += "=\"";
  *pusXml += usEscaped;
  *pusXml += "\"";
  return S_OK;
}

CATUnicodeString KDNContainerXml::StripDialogValue(const CATUnicodeString& iName, const CATUnicodeString& iValue)
{
  // Only the blank character is stripped: " 12 " becomes "12", a trailing tab stays, and a value
  // of blanks alone becomes empty.
  const CATUnicodeString usStripped = iValue.Strip(CATUnicodeString::CATStripModeBoth, CATUnicodeChar(' '));
  if (usStripped != iValue)
    KDN_TRACE_LINE("KDNXmlUtil::AddDialogAttributesToXml -> stripped attribute \"", iName, "\": [", iValue, "] -> [",
                   usStripped, "]");
  return usStripped;
}
