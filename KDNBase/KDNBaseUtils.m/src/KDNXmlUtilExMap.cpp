// Request and response XML: the persistent documents of the exchange folder
// and their readers.

#include "CATIDOMElement.h"
#include "CATIDOMNodeList.h"
#include "CATIXMLDOMDocumentBuilder.h"
#include "CATPathUtil.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNMessageUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNXmlUtil.h"

namespace {

// The value of the attribute, or "" when the element has none.
HRESULT GetAttributeValue(const CATIDOMElement_var& spIDOMElement, const char* iName, CATUnicodeString* oValue,
                          CATBoolean* obHasAttribute = nullptr) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::GetAttributeValue");
  CATBoolean bHasAttribute = FALSE;
  KDN_CHECK_HR(spIDOMElement->HasAttribute(iName, bHasAttribute), "spIDOMElement->HasAttribute");
  CATUnicodeString usValue;
  if (bHasAttribute) KDN_CHECK_HR(spIDOMElement->GetAttribute(iName, usValue), "spIDOMElement->GetAttribute");
  *oValue = usValue;
  if (obHasAttribute) *obHasAttribute = bHasAttribute;
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNXmlUtil::GetPersistentDomDocumentFromExMap(const CATUnicodeString& usFileName,
                                                      CATIDOMDocument_var* pspIDOMDocument) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::GetPersistentDomDocumentFromExMap");
  KDN_CHECK_ASSERT(pspIDOMDocument != NULL);
  KDN_CHECK_ASSERT(CATIsSinglePathComponent(usFileName));
  // A check that cannot be made is passed on rather than taken for a missing
  // file: a record started empty would replace the one on disk at its next
  // save.
  unsigned char bExists = 0;
  KDN_CHECK_HR(KDNFileUtil::FileExistsInExMap(usFileName, &bExists), "KDNFileUtil::FileExistsInExMap");
  if (!bExists) {
    KDN_TRACE("no file '", usFileName, "' in the exchange folder, new document");
    KDN_CHECK_HR(CreateEmptyDOMDocument("root", pspIDOMDocument), "KDNXmlUtil::CreateEmptyDOMDocument");
    KDN_RETURN_OK;
  }
  CATUnicodeString usExMapPath, usPath;
  KDN_CHECK_HR(KDNSchemaUtil::GetExMapPath(&usExMapPath), "KDNSchemaUtil::GetExMapPath");
  KDN_CHECK_HR(KDNFileUtil::MakePath(usExMapPath, usFileName, &usPath), "KDNFileUtil::MakePath");
  CATIDOMDocument_var spIDOMDocument;
  KDN_CHECK_HR(GetDomDocument(usPath, &spIDOMDocument), "KDNXmlUtil::GetDomDocument");
  *pspIDOMDocument = spIDOMDocument;
  KDN_RETURN_OK;
}

HRESULT KDNXmlUtil::CreateEmptyDOMDocument(CATUnicodeString usRootElementName, CATIDOMDocument_var* pspIDOMDocument) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::CreateEmptyDOMDocument");
  KDN_CHECK_ASSERT(pspIDOMDocument != NULL);
  CATIXMLDOMDocumentBuilder_var spIBuilder;
  KDN_CHECK_HR(::CreateCATIXMLDOMDocumentBuilder(CLSID_XML4C_DOM, spIBuilder), "CreateCATIXMLDOMDocumentBuilder");
  KDN_CHECK_VAR(spIBuilder);
  CATIDOMDocument_var spIDOMDocument;
  KDN_CHECK_HR(spIBuilder->CreateDocument(spIDOMDocument), "spIBuilder->CreateDocument");
  KDN_CHECK_VAR(spIDOMDocument);
  CATIDOMElement_var spIRootElement;
  KDN_CHECK_HR(spIDOMDocument->CreateElement(usRootElementName, spIRootElement), "spIDOMDocument->CreateElement");
  KDN_CHECK_VAR(spIRootElement);
  KDN_CHECK_HR(spIDOMDocument->AppendChild(spIRootElement), "spIDOMDocument->AppendChild");
  *pspIDOMDocument = spIDOMDocument;
  KDN_RETURN_OK;
}

HRESULT KDNXmlUtil::WriteDomNodeToExMap(const CATIDOMNode_var& spIDOMNode, const CATUnicodeString& usFileName) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::WriteDomNodeToExMap");
  CATUnicodeString usPath;
  KDN_CHECK_HR(KDNFileUtil::CreateExMapFilePath(usFileName, &usPath), "KDNFileUtil::CreateExMapFilePath");
  KDN_CHECK_ASSERT(usPath != "");
  KDN_CHECK_HR(WriteDomNodeToDirectory(spIDOMNode, usPath), "KDNXmlUtil::WriteDomNodeToDirectory");
  KDN_RETURN_OK;
}

HRESULT KDNXmlUtil::GetDownloadedFileInformation(const CATIDOMNodeList_var& spIDOMNodeListOnFiles,
                                                 CATListValCATUnicodeString* pFileNames,
                                                 CATListValCATUnicodeString* pLastModificationDates,
                                                 CATListValCATUnicodeString* pLastModDatesOnDisk) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::GetDownloadedFileInformation");
  KDN_CHECK_VAR(spIDOMNodeListOnFiles);
  KDN_CHECK_ASSERT(pFileNames != NULL);
  KDN_CHECK_ASSERT(pLastModificationDates != NULL);
  KDN_CHECK_ASSERT(pLastModDatesOnDisk != NULL);
  unsigned int uiLength = 0;
  KDN_CHECK_HR(spIDOMNodeListOnFiles->GetLength(uiLength), "spIDOMNodeListOnFiles->GetLength");
  // Each element is read on its own: one without a time stamp on disk
  // (written before they were kept) gives an empty one, which stands for an
  // unknown time, and leaves the others as they are.
  for (unsigned int i = 0; i < uiLength; ++i) {
    CATIDOMNode_var spIDOMNode;
    KDN_CHECK_HR(spIDOMNodeListOnFiles->Item(i, spIDOMNode), "spIDOMNodeListOnFiles->Item");
    CATIDOMElement_var spIDOMElement(spIDOMNode);
    KDN_CHECK_ASSERT(spIDOMElement != NULL_var);
    CATUnicodeString usValue;
    CATBoolean bHasDateOnDisk = FALSE;
    KDN_CHECK_HR(GetAttributeValue(spIDOMElement, "lastModDateOnDisk", &usValue, &bHasDateOnDisk),
                 "GetAttributeValue");
    pLastModDatesOnDisk->Append(usValue);
    KDN_CHECK_HR(GetAttributeValue(spIDOMElement, "name", &usValue), "GetAttributeValue");
    pFileNames->Append(usValue);
    if (!bHasDateOnDisk) KDN_TRACE("no 'lastModDateOnDisk' for '", usValue, "'");
    KDN_CHECK_HR(GetAttributeValue(spIDOMElement, "lastModificationDate", &usValue), "GetAttributeValue");
    pLastModificationDates->Append(usValue);
  }
  KDN_RETURN_OK;
}

HRESULT KDNXmlUtil::GetUsedAttrValInformation(const CATIDOMNodeList_var& spIDOMNodeListOnAttributes,
                                              CATListValCATUnicodeString* pAttrNames,
                                              CATListValCATUnicodeString* pRecentlyUsedValues) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::GetUsedAttrValInformation");
  KDN_CHECK_VAR(spIDOMNodeListOnAttributes);
  KDN_CHECK_ASSERT(pAttrNames != NULL);
  KDN_CHECK_ASSERT(pRecentlyUsedValues != NULL);
  pAttrNames->RemoveAll();
  pRecentlyUsedValues->RemoveAll();
  unsigned int uiLength = 0;
  KDN_CHECK_HR(spIDOMNodeListOnAttributes->GetLength(uiLength), "spIDOMNodeListOnAttributes->GetLength");
  // Each entry goes into the caller's lists as it is read: after a failed
  // read of a value text the names list holds one entry more.
  for (unsigned int i = 0; i < uiLength; ++i) {
    CATIDOMNode_var spIDOMNode;
    KDN_CHECK_HR(spIDOMNodeListOnAttributes->Item(i, spIDOMNode), "spIDOMNodeListOnAttributes->Item");
    CATIDOMElement_var spIDOMElement(spIDOMNode);
    KDN_CHECK_ASSERT(spIDOMElement != NULL_var);
    CATUnicodeString usName, usValues;
    KDN_CHECK_HR(GetAttributeValue(spIDOMElement, "name", &usName), "GetAttributeValue");
    pAttrNames->Append(usName);
    KDN_CHECK_HR(GetAttributeValue(spIDOMElement, "recentlyUsedValues", &usValues), "GetAttributeValue");
    pRecentlyUsedValues->Append(usValues);
  }
  KDN_CHECK_ASSERT(pAttrNames->Size() == pRecentlyUsedValues->Size());
  KDN_RETURN_OK;
}
