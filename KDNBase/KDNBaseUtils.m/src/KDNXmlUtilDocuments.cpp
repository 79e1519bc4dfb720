// Request and response XML: parsing files and texts into DOM documents.

#include "CATISAXInputSource.h"
#include "CATIXMLDOMDocumentBuilder.h"
#include "CATIXMLSAXFactory.h"
#include "CATPathUtil.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNMessageUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNXmlUtil.h"

namespace {

// A new DOM builder and the read options: never validate.
HRESULT CreateXmlParser(CATIXMLDOMDocumentBuilder_var* pspIXMLDOMDocumentBuilder,
                        CATListValCATUnicodeString* pReadOptionNames, CATListValCATUnicodeString* pReadOptionValues) {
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
    KDN_TRACE("spIBuilder->Parse failed for input string '", *pusXmlString, "'");
    if (FAILED(hr)) {
      const CATUnicodeString usMessage = ParseErrorMessage(hr);
      if (usMessage != "") KDN_TRACE("spIBuilder->Parse (\"", usMessage, "\") !");
    }
    KDN_RETURN_FAIL;
  }
  *pspIDOMDocument = spIDOMDocument;
  KDN_RETURN_OK;
}
