// Request and response XML: XML texts and DOM nodes written into files (of
// the exchange folder or any folder) and elements into strings.

#include "KDNXmlUtil.h"

#include <sys/stat.h>

#include "CATIXMLDOMDocumentBuilder.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNMessageUtil.h"

namespace {

// What every XML text file begins with, unless its text has a declaration.
const char* const kXmlWritersDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// Whether anything (the folder, or a file of its name) stands at the path.
bool XmlWritersFolderThere(const CATUnicodeString& usPath) {
  struct stat Status;
  return ::stat(usPath.ConvertToChar(), &Status) == 0;
}

}  // namespace

HRESULT KDNXmlUtil::WriteXmlStringToDirectory(const CATUnicodeString& usXmlString, const CATUnicodeString& usFilePath) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::WriteXmlStringToDirectory");
  KDN_CHECK_ASSERT(usXmlString != "");
  KDN_CHECK_ASSERT(usFilePath != "");
  CATUnicodeString usContent;
  if (usXmlString.SubString(0, 5) != "<?xml") usContent = kXmlWritersDeclaration;
  usContent.Append(usXmlString);
  // UTF-8 without byte order mark, two line feeds after the text; the old
  // file is replaced only by the complete new one.
  HRESULT hr = KDNFileUtil::WriteStringToFile(usContent, usFilePath, 1);
  KDN_CHECK_HR(hr, "KDNFileUtil::WriteStringToFile");
  KDN_RETURN_OK;
}

HRESULT KDNXmlUtil::WriteXmlStringToExMapFile(const CATUnicodeString& usXmlString,
                                              const CATUnicodeString& usFileName) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::WriteXmlStringToExMapFile");
  KDN_CHECK_ASSERT(usXmlString != "");
  KDN_CHECK_ASSERT(usFileName != "");
  // Only the last component of the name is joined to the folder.
  CATUnicodeString usFilePath;
  HRESULT hr = KDNFileUtil::CreateExMapFilePath(usFileName, &usFilePath);
  KDN_CHECK_HR(hr, "KDNFileUtil::CreateExMapFilePath");
  KDN_CHECK_ASSERT(usFilePath != "");
  hr = WriteXmlStringToDirectory(usXmlString, usFilePath);
  KDN_CHECK_HR(hr, "KDNXmlUtil::WriteXmlStringToDirectory");
  KDN_RETURN_OK;
}

HRESULT KDNXmlUtil::WriteDomNodeToDirectory(const CATIDOMNode_var& spIDOMNode, const CATUnicodeString& usFilePath) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::WriteDomNodeToDirectory");
  KDN_CHECK_ASSERT(usFilePath != "");
  KDN_CHECK_VAR(spIDOMNode);
  CATListValCATUnicodeString Names, Values;
  Names.Append("CATExpandEntityReferences");
  Values.Append("false");
  Names.Append("CATEncoding");
  Values.Append("UTF-8");
  CATIXMLDOMDocumentBuilder_var spIBuilder;
  HRESULT hr = ::CreateCATIXMLDOMDocumentBuilder(CLSID_XML4C_DOM, spIBuilder);
  KDN_CHECK_HR(hr, "::CreateCATIXMLDOMDocumentBuilder");
  KDN_CHECK_VAR(spIBuilder);
  // The writer puts a complete new file in place of the old one, or leaves
  // the old one as it was.
  hr = spIBuilder->Write(spIDOMNode, usFilePath, Names, Values);
  if (FAILED(hr)) {
    CATError* pWriteError = CATError::CATGetLastError(hr);
    CATUnicodeString usReason;
    if (pWriteError) {
      usReason = pWriteError->GetNLSMessage();
      KDN_TRACE("cannot write '", usFilePath, "': ", usReason);
      pWriteError->Release();
    }
    // A file there that cannot be replaced, or no answer whether there is
    // one: no access; no such folder: not found; no file in a folder that is
    // there (a full disk, a folder of that name, say): the writer's reason.
    unsigned char bFileExists = 0;
    const HRESULT hrExists = KDNFileUtil::FileExists(usFilePath, &bFileExists);
    KDNErrorUtil::ForgetError(hrExists);
    CATUnicodeString usFolder;
    const HRESULT hrFolder = KDNFileUtil::GetDirPathFromPathString(usFilePath, &usFolder);
    KDNErrorUtil::ForgetError(hrFolder);
    CATError* pError = nullptr;
    if (FAILED(hrExists) || bFileExists)
      pError = KDNMessageUtil::NoFileAccessError(usFilePath);
    else if (usFolder.GetLengthInChar() == 0 || !XmlWritersFolderThere(usFolder))
      pError = KDNMessageUtil::FileNotFoundError(usFilePath);
    else
      pError = KDNMessageUtil::FileNotWrittenError(usFilePath, usReason);
    if (!pError) KDN_CHECK_HR(hr, "spIBuilder->Write");
    KDN_RETURN_ERROR(pError);
  }
  KDN_RETURN_OK;
}

HRESULT KDNXmlUtil::WriteElementToString(const CATIDOMElement_var& spIDOMElement, CATUnicodeString* pusXmlString) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::WriteElementToString");
  KDN_CHECK_ASSERT(pusXmlString != NULL);
  KDN_CHECK_VAR(spIDOMElement);
  CATIXMLDOMDocumentBuilder_var spIBuilder;
  HRESULT hr = ::CreateCATIXMLDOMDocumentBuilder(CLSID_XML4C_DOM, spIBuilder);
  KDN_CHECK_HR(hr, "::CreateCATIXMLDOMDocumentBuilder");
  KDN_CHECK_VAR(spIBuilder);
  const CATListValCATUnicodeString NoOptions;
  CATUnicodeString usXmlString;
  hr = spIBuilder->Write(spIDOMElement, &usXmlString, NoOptions, NoOptions);
  if (FAILED(hr)) {
    // The writer's own error tells why; the caller gets the failed call.
    CATError* pWriteError = CATError::CATGetLastError(hr);
    if (pWriteError) {
      KDN_TRACE("cannot write the element: ", pWriteError->GetNLSMessage());
      pWriteError->Release();
    }
    KDN_CHECK_HR(E_FAIL, "spIBuilder->Write");
  }
  *pusXmlString = usXmlString;
  KDN_RETURN_OK;
}
