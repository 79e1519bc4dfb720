// Request and response XML: parsing files and texts into DOM documents.

#include "CATISAXInputSource.h"
#include "CATIXMLDOMDocumentBuilder.h"
#include "CATIXMLSAXFactory.h"
#include "CATPathUtil.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNXmlUtil.h"

// A new DOM builder and the read options: never validate.
HRESULT KDNXmlUtil::CreateXmlParser(CATIXMLDOMDocumentBuilder_var* pspIXMLDOMDocumentBuilder,
                                    CATListValCATUnicodeString* pReadOptionNames,
                                    CATListValCATUnicodeString* pReadOptionValues) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::CreateXmlParser");
  KDN_CHECK_ASSERT(pspIXMLDOMDocumentBuilder != NULL);
  KDN_CHECK_ASSERT(pReadOptionNames != NULL);
  KDN_CHECK_ASSERT(pReadOptionValues != NULL);
  pReadOptionNames->RemoveAll();
  pReadOptionValues->RemoveAll();
  HRESULT hr = ::CreateCATIXMLDOMDocumentBuilder(CLSID_XML4C_DOM, *pspIXMLDOMDocumentBuilder);
  if (FAILED(hr) || !*pspIXMLDOMDocumentBuilder) KDN_RETURN_FAIL;
  pReadOptionNames->Append("CATDoValidation");
  pReadOptionValues->Append("false");
  KDN_RETURN_OK;
}

namespace {

// The message of the error filed under the result of a failed parse ("" when
// there is none).
CATUnicodeString ParseErrorMessage(HRESULT hr) {
  CATUnicodeString usMessage;
  CATError* pError = CATError::CATGetLastError(hr);
  if (pError) {
    usMessage = pError->GetNLSMessage();
    pError->Release();
  }
  return usMessage;
}

// The longest part of a text that did not parse that goes to the trace.
const int kXmlParseExcerptLength = 200;
// What a secret is replaced by in the trace.
const char* const kXmlParseSecretMask = "---";

// The text with the five XML characters escaped, as a secret stands in a
// document.
CATUnicodeString EscapedForXmlExcerpt(const CATUnicodeString& usText) {
  CATUnicodeString usEscaped = usText;
  usEscaped.ReplaceAll("&", "&amp;");
  usEscaped.ReplaceAll("<", "&lt;");
  usEscaped.ReplaceAll(">", "&gt;");
  usEscaped.ReplaceAll("\"", "&quot;");
  usEscaped.ReplaceAll("'", "&apos;");
  return usEscaped;
}

// Replaces every occurrence of the secret, as it is and escaped for XML.
void MaskSecretInXmlExcerpt(const CATUnicodeString& usSecret, CATUnicodeString& ioText) {
  if (usSecret.GetLengthInChar() == 0) return;
  ioText.ReplaceAll(usSecret, kXmlParseSecretMask);
  const CATUnicodeString usEscaped = EscapedForXmlExcerpt(usSecret);
  if (usEscaped != usSecret) ioText.ReplaceAll(usEscaped, kXmlParseSecretMask);
}

// Replaces the content of every element that carries the attribute
// name="Password" (the login attributes: <a name="Password">...</a>), up to
// the element's end tag, or to the end of the text when it has none.
void MaskPasswordElementsInXmlExcerpt(CATUnicodeString& ioText) {
  for (const char* pcMarker : {"name=\"Password\"", "name='Password'"}) {
    CATUnicodeString usMasked;
    int iCopied = 0;  // ioText is copied into usMasked up to here
    int iFrom = 0;
    const int iLength = ioText.GetLengthInChar();
    for (;;) {
      const int iMarker = ioText.SearchSubString(pcMarker, iFrom);
      if (iMarker < 0) break;
      // The element's name: from its "<" to the first blank.
      int iTagStart = iMarker - 1;
      while (iTagStart >= 0 && ioText[static_cast<size_t>(iTagStart)] != '<') iTagStart--;
      CATUnicodeString usEndTag = "</";
      if (iTagStart >= 0) {
        int iNameEnd = iTagStart + 1;
        while (iNameEnd < iMarker && ioText[static_cast<size_t>(iNameEnd)] > ' ') iNameEnd++;
        usEndTag.Append(ioText.SubString(iTagStart + 1, iNameEnd - iTagStart - 1));
      }
      const int iTagEnd = ioText.SearchSubString(">", iMarker);
      const int iValueStart = iTagEnd < 0 ? iLength : iTagEnd + 1;
      int iValueEnd = iValueStart;
      if (iTagEnd < 0 || ioText[static_cast<size_t>(iTagEnd - 1)] != '/') {
        const int iEndTag = ioText.SearchSubString(usEndTag, iValueStart);
        iValueEnd = iEndTag < 0 ? iLength : iEndTag;
      }
      usMasked.Append(ioText.SubString(iCopied, iValueStart - iCopied));
      if (iValueEnd > iValueStart || iTagEnd < 0) usMasked.Append(kXmlParseSecretMask);
      iCopied = iValueEnd;
      if (iValueEnd >= iLength) break;
      iFrom = iValueEnd;
    }
    if (iCopied == 0) continue;
    usMasked.Append(ioText.SubString(iCopied, iLength - iCopied));
    ioText = usMasked;
  }
}

// The start of an XML text for the trace, with every position that may carry
// the login password masked: the password elements of login attributes, and
// the session's password and login-attribute text wherever they stand. Only
// a window somewhat longer than the excerpt is looked at, long enough that
// every secret that begins in the excerpt lies in it whole; it is masked
// before it is cut, so that no part of a secret is left at the cut.
CATUnicodeString XmlParseExcerpt(const CATUnicodeString& usXml) {
  CATUnicodeString usPassword, usLoginAttributeXml;
  KDNPdmSessionUtil::GetSessionLoginInformation(NULL, &usPassword, &usLoginAttributeXml, NULL, NULL);
  int iWindow = kXmlParseExcerptLength + 32;
  for (const CATUnicodeString* pusSecret : {&usPassword, &usLoginAttributeXml})
    iWindow += EscapedForXmlExcerpt(*pusSecret).GetLengthInChar();
  CATUnicodeString usMasked = usXml.SubString(0, iWindow);
  MaskSecretInXmlExcerpt(usLoginAttributeXml, usMasked);
  MaskSecretInXmlExcerpt(usPassword, usMasked);
  MaskPasswordElementsInXmlExcerpt(usMasked);
  const int iLength = usXml.GetLengthInChar();
  if (iLength <= kXmlParseExcerptLength) return usMasked;
  CATUnicodeString usExcerpt = usMasked.SubString(0, kXmlParseExcerptLength);
  CATUnicodeString usCount;
  usCount.BuildFromNum(iLength);
  usExcerpt.Append("... (");
  usExcerpt.Append(usCount);
  usExcerpt.Append(" characters)");
  return usExcerpt;
}

}  // namespace

HRESULT KDNXmlUtil::GetDomDocument(const CATUnicodeString& usFilePath, CATIDOMDocument_var* pspIDOMDocument) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::GetDomDocument");
  KDN_CHECK_ASSERT(usFilePath != "");
  KDN_CHECK_ASSERT(pspIDOMDocument != NULL);

  unsigned char bExists = 0;
  HRESULT hrExists = KDNFileUtil::FileExists(usFilePath, &bExists);
  KDN_CHECK_HR(hrExists, "KDNFileUtil::FileExists");
  if (!bExists) {
    KDN_TRACE_LINE("The file ", usFilePath, " does not exist.");
    KDN_RETURN_ERROR(KDNMessageUtil::FileDoesNotExist(usFilePath));
  }

  CATIXMLDOMDocumentBuilder_var spIBuilder;
  CATListValCATUnicodeString Names, Values;
  HRESULT hr = CreateXmlParser(&spIBuilder, &Names, &Values);
  KDN_CHECK_HR(hr, "KDNXmlUtil::CreateXmlParser");

  CATIDOMDocument_var spIDOMDocument;
  hr = spIBuilder->Parse(usFilePath, spIDOMDocument, Names, Values, NULL_var, NULL_var);
  if (FAILED(hr) || !spIDOMDocument) {
    if (FAILED(hr)) {
      const CATUnicodeString usMessage = ParseErrorMessage(hr);
      if (usMessage != "") KDN_TRACE_LINE("KDNXmlUtil::GetDomDocument -> spIBuilder->Parse (\"", usMessage, "\") !");
    }
    KDN_RETURN_FAIL;
  }
  *pspIDOMDocument = spIDOMDocument;
  KDN_RETURN_OK;
}

HRESULT KDNXmlUtil::GetDocumentInExchangeMap(const CATUnicodeString& usFileName, CATIDOMDocument_var* pspIDOMDocument,
                                             const CATUnicodeString* pusDirectory) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::GetDocumentInExchangeMap");
  // Only a name of one folder entry is joined to the folder.
  KDN_CHECK_ASSERT(CATIsSinglePathComponent(usFileName));
  CATUnicodeString usDirectory;
  if (pusDirectory) {
    usDirectory = *pusDirectory;
  } else {
    HRESULT hr = KDNSchemaUtil::GetExMapPath(&usDirectory);
    KDN_CHECK_HR(hr, "KDNSchemaUtil::GetExMapPath");
  }
  CATUnicodeString usPath;
  HRESULT hr = KDNFileUtil::MakePath(usDirectory, usFileName, &usPath);
  KDN_CHECK_HR(hr, "KDNFileUtil::MakePath");
  hr = GetDomDocument(usPath, pspIDOMDocument);
  KDN_CHECK_HR(hr, "GetDomDocument");
  KDN_RETURN_OK;
}

HRESULT KDNXmlUtil::GetDomDocumentFromXmlString(CATUnicodeString* pusXmlString, CATIDOMDocument_var* pspIDOMDocument,
                                                const unsigned char& bTrailingChar) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::GetDomDocumentFromXmlString");
  KDN_CHECK_ASSERT(pusXmlString != NULL);
  KDN_CHECK_ASSERT(pspIDOMDocument != NULL);

  // A response wrapped whole in one CDATA section is unwrapped in place: the
  // text must begin with the section's opening marker and end with its end
  // marker (followed by exactly one further character with bTrailingChar).
  // A document that merely holds a CDATA section inside is parsed as it is.
  {
    const int iLength = pusXmlString->GetLengthInChar();
    const int iKeep = bTrailingChar ? 1 : 0;
    const int iInner = iLength - 9 - 3 - iKeep;
    if (iInner >= 0 && pusXmlString->SubString(0, 9) == "<![CDATA[" &&
        pusXmlString->SubString(iLength - 3 - iKeep, 3) == "]]>") {
      CATUnicodeString usUnwrapped = pusXmlString->SubString(9, iInner);
      if (iKeep) usUnwrapped.Append(pusXmlString->SubString(iLength - 1, 1));
      *pusXmlString = usUnwrapped;
    }
  }

  CATIXMLSAXFactory_var spIXMLSaxFactory;
  HRESULT hr = ::CreateCATIXMLSAXFactory(CLSID_XML4C_SAX, spIXMLSaxFactory);
  if (FAILED(hr) || !spIXMLSaxFactory) KDN_RETURN_FAIL;
  CATISAXInputSource_var spInputSource;
  hr = spIXMLSaxFactory->CreateInputSourceFromMemoryBuffer(*pusXmlString, "InputSourceId", spInputSource);
  KDN_CHECK_HR(hr, "spIXMLSaxFactory->CreateInputSourceFromMemoryBuffer");
  KDN_CHECK_VAR(spInputSource);

  CATIXMLDOMDocumentBuilder_var spIBuilder;
  CATListValCATUnicodeString Names, Values;
  hr = CreateXmlParser(&spIBuilder, &Names, &Values);
  KDN_CHECK_HR(hr, "KDNXmlUtil::CreateXmlParser");
  CATIDOMDocument_var spIDOMDocument;
  hr = spIBuilder->Parse(spInputSource, spIDOMDocument, Names, Values, NULL_var, NULL_var);
  if (FAILED(hr) || !spIDOMDocument) {
    if (KDNDebugUtil::IsTraceOn())
      KDN_TRACE("spIBuilder->Parse failed for input string '", XmlParseExcerpt(*pusXmlString), "'");
    if (FAILED(hr)) {
      const CATUnicodeString usMessage = ParseErrorMessage(hr);
      if (usMessage != "") KDN_TRACE("spIBuilder->Parse (\"", usMessage, "\") !");
    }
    KDN_RETURN_FAIL;
  }
  *pspIDOMDocument = spIDOMDocument;
  KDN_RETURN_OK;
}
