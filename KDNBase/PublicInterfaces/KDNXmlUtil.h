#ifndef KDNXmlUtil_h
#define KDNXmlUtil_h
// Request and response XML: look-ups and edits on DOM documents.
//
// Rules shared by every operation:
// - Tag and attribute names are compared exactly, letter case included, with
//   the qualified names as written; there is no namespace processing.
// - A direct child of an element is an element whose parent is that element;
//   other child nodes (text, comments) never match and are passed over.
// - Lists are filled in document order.
// - Text read through the DOM is already decoded once, and the DOM escapes once
//   when it writes: values are read and stored as they are, never decoded or
//   escaped a second time here.
//
// Results follow the internal-error convention (KDNErrorUtil.h): a null handle
// is "NoInterfaceERR_1002", a broken precondition "AssertionFailedERR_1003", a
// failing DOM call "HResultFailedERR_1001" naming the call.

#include "CATIDOMCharacterData.h"
#include "CATIDOMDocument.h"
#include "CATIDOMElement.h"
#include "CATIDOMNode.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

class CATHashTabKDNHashTableStringValue;
class CATListValKDNPdmMessage;

class KDNXmlUtil {
 public:
  // ---- element access -------------------------------------------------------

  // Empties *pspINodeList, then appends every direct child element of
  // spIDOMElement whose tag is usElementName and, when usAttrName is not
  // empty, that carries that XML attribute, and, when usAttrValue is not empty
  // too, whose attribute value equals it. Elements are held as
  // CATBaseUnknown_var on CATIDOMElement objects.
  static HRESULT GetElements(const CATIDOMElement_var& spIDOMElement, const CATUnicodeString& usElementName,
                             const CATUnicodeString& usAttrName, const CATUnicodeString& usAttrValue,
                             CATListValCATBaseUnknown_var* pspINodeList);

  // Removes from spIDOMElement every direct child that GetElements selects with
  // the same arguments. Children removed before a failure stay removed.
  static HRESULT RemoveElements(const CATIDOMElement_var& spIDOMElement, const CATUnicodeString& usElementName,
                                const CATUnicodeString& usAttrName, const CATUnicodeString& usAttrValue);

  // *pbHasAttribute: whether the element carries the attribute; when it does
  // and pusAttrValue is given, its value (the value is left untouched
  // otherwise). Succeeds in both cases.
  static HRESULT XmlNodeHasAttribute(const CATIDOMElement_var& spIDOMElement, const CATUnicodeString& usXmlAttrName,
                                     unsigned char* pbHasAttribute, CATUnicodeString* pusAttrValue = nullptr);

  // ---- character data ---------------------------------------------------------

  // The first child of the node that is a text or a CDATA section; a plain
  // failure (no error object) when there is none.
  static HRESULT GetCharacterChildNode(const CATIDOMNode_var& spIDOMNode,
                                       CATIDOMCharacterData_var* pspIDOMCharacterData);

  // The node's character data: the data of its first text or CDATA child, the
  // empty text when there is none. The text is handed out as the DOM gives
  // it; bConvert is kept for callers written against the earlier conversion
  // switch and decodes nothing a second time.
  static HRESULT GetCharData(const CATIDOMNode_var& spIDOMNode, CATUnicodeString* pusValue,
                             const unsigned char& bConvert);

  // Stores the text as it is: replaces the data of the element's first text or
  // CDATA child, or appends a new text when it has none.
  static HRESULT SetCharDataToXmlNode(const CATUnicodeString& usCharData, CATIDOMElement_var* pspIDOMElement);

  // ---- new elements -------------------------------------------------------------

  // Appends a new child element usTagName to the parent, holding usCharData
  // when that is not empty; *pspIDOMElementOnNewChildNode must be null on
  // entry and receives the new element.
  static HRESULT CreateChildNode(const CATUnicodeString& usTagName, const CATUnicodeString& usCharData,
                                 CATIDOMElement_var* pspIDOMElementOnParentNode,
                                 CATIDOMElement_var* pspIDOMElementOnNewChildNode);

  // Appends a value element "v" holding the value (no text when it is empty)
  // as the parent's last child. The position is the caller's expectation only.
  static HRESULT AppendNewValueNode(const CATUnicodeString& usValue, int iPosition,
                                    CATIDOMElement_var* pspIDOMElementOnParentNode);
  // The same with the XML attribute "name" set to usName.
  static HRESULT AppendNewNameValueNode(const CATUnicodeString& usName, const CATUnicodeString& usValue,
                                        int iPosition, CATIDOMElement_var* pspIDOMElementOnParentNode);
  // ---- persistent documents of the exchange folder ----
  // The document of the file usFileName (a single path component) in the
  // exchange folder: parsed when the file exists, else a new document with
  // the root element "root". A parse failure is returned.
  static HRESULT GetPersistentDomDocumentFromExMap(const CATUnicodeString& usFileName,
                                                   CATIDOMDocument_var* pspIDOMDocument);
  // A new document holding only the root element usRootElementName.
  static HRESULT CreateEmptyDOMDocument(CATUnicodeString usRootElementName, CATIDOMDocument_var* pspIDOMDocument);
  // Writes the node as UTF-8 XML to the file usFileName (a single path
  // component) in the exchange folder; the old file is replaced only by a complete new one. A failed
  // write returns KDNMessageUtil::NoFileAccessError (the file exists) or
  // KDNMessageUtil::FileNotFoundError (it does not) with the path.
  static HRESULT WriteDomNodeToExMap(const CATIDOMNode_var& spIDOMNode, const CATUnicodeString& usFileName);
  // Appends "name", "lastModificationDate" and "lastModDateOnDisk" of each
  // "file" element of the list (held as CATBaseUnknown_var) to the three
  // lists; nothing when the first element has no "lastModDateOnDisk".
  static HRESULT GetDownloadedFileInformation(const CATListValCATBaseUnknown_var& FileElements,
                                              CATListValCATUnicodeString* pFileNames,
                                              CATListValCATUnicodeString* pLastModificationDates,
                                              CATListValCATUnicodeString* pLastModDatesOnDisk);
  // Appends "name" and "recentlyUsedValues" of each "attribute" element.
  static HRESULT GetUsedAttrValInformation(const CATListValCATBaseUnknown_var& AttributeElements,
                                           CATListValCATUnicodeString* pAttrNames,
                                           CATListValCATUnicodeString* pRecentlyUsedValues);
  // ---- end of the persistent documents of the exchange folder ----
  // ---- documents and element readers of the schema and the responses
  //      (sources KDNXmlUtilDocuments.cpp, KDNXmlUtilElements.cpp) ----

  // Parses the file at usFilePath (never validated). An empty path fails
  // ("usFilePath != \"\""), then a null output ("pspIDOMDocument != NULL").
  // A missing file fails with "KDNMessageUtil.FileDoesNotExist_1150" for the
  // path without parsing; a file the parser refuses gives E_FAIL without an
  // error of its own (the parser's message goes to the trace).
  static HRESULT GetDomDocument(const CATUnicodeString& usFilePath, CATIDOMDocument_var* pspIDOMDocument);
  // Parses the file usFileName (a single path component) of the folder
  // *pusDirectory, or of the exchange folder when pusDirectory is null.
  static HRESULT GetDocumentInExchangeMap(const CATUnicodeString& usFileName, CATIDOMDocument_var* pspIDOMDocument,
                                          const CATUnicodeString* pusDirectory = nullptr);
  // Parses an XML text held in memory. A text that begins with "<![CDATA["
  // and ends with "]]>" (with bTrailingChar: followed by one more character)
  // is a document wrapped whole in one CDATA section: the 9 characters of
  // the opening marker are cut from its start and the 3 of the end marker
  // from its end (with bTrailingChar, the 3 before the last character, which
  // stays); the caller's text keeps that change. A text the parser refuses
  // gives E_FAIL ("pusXmlString != NULL").
  static HRESULT GetDomDocumentFromXmlString(CATUnicodeString* pusXmlString, CATIDOMDocument_var* pspIDOMDocument,
                                             const unsigned char& bTrailingChar);

  // The value of the attribute usChildAttrName of the first direct child
  // element usChildTag, copied into *pusValue. Child without the attribute,
  // or no such child: the value stays as it was and the call succeeds, or,
  // with bRequired, the parsing error is traced ("Required attribute not
  // found" / "Child element not found") and the call fails with
  // "KDNMessageUtil.XmlElementMissing_1006" for the attribute or the tag.
  // Later children of the same tag are not looked at. A null output fails
  // ("pusValue != NULL").
  static HRESULT GetChildElementAttrValue(const CATIDOMElement_var& spIParentElement, const CATUnicodeString& usChildTag,
                                          const CATUnicodeString& usChildAttrName, CATUnicodeString* pusValue,
                                          unsigned char bRequired);
  // Empties the list, then appends the attribute's value of every direct
  // child element usChildTag that carries it, in document order
  // ("pListAttrValues != NULL").
  static HRESULT GetRecurringChildElementAttrValues(const CATIDOMElement_var& spIDOMElement,
                                                    const CATUnicodeString& usChildTag,
                                                    const CATUnicodeString& usChildAttrName,
                                                    CATListValCATUnicodeString* pListAttrValues);
  // The character data (converted to display text) of the one element
  // usElementName anywhere below spIDOMElement; "" when there is none; E_FAIL
  // without an error (and the parsing error traced) when there are several.
  static HRESULT GetElementCharData(const CATIDOMElement_var& spIDOMElement, const CATUnicodeString& usElementName,
                                    CATUnicodeString* pusValue);
  // The same below the document's root element.
  static HRESULT GetDocElementCharData(const CATIDOMDocument_var& spIDOMDocument, const CATUnicodeString& usElementName,
                                       CATUnicodeString* pusValue);
  // The pairs (usFirstAttrName, usSecondAttrName) of the direct children
  // usChildTag of the one direct child usParentTag, stored first value to
  // second value (a later pair replaces an earlier one of the same key).
  // Only pairs whose values are in the valid lists (an empty list allows any
  // value) are kept. No parent, or several: success, table unchanged. The
  // two attributes counted differently: the assertion
  // "FirstAttrValues.Size() == SecondAttrValues.Size()", table unchanged.
  static HRESULT GetElementInformation(const CATIDOMElement_var& spIDOMElement, const CATUnicodeString& usParentTag,
                                       const CATUnicodeString& usChildTag, const CATUnicodeString& usFirstAttrName,
                                       const CATListValCATUnicodeString& ValidFirstAttrValues,
                                       const CATUnicodeString& usSecondAttrName,
                                       const CATListValCATUnicodeString& ValidSecondAttrValues,
                                       CATHashTabKDNHashTableStringValue* pHashTable);
  // Appends to *pusPath one line per element from the outermost ancestor
  // down to this one: "<" name, " attr=value" per attribute, ">", " \n".
  static HRESULT GetElementPath(const CATIDOMElement_var& spIDOMElement, CATUnicodeString* pusPath);
  // The attribute "type" of an attribute element; "GenericString" when it
  // is missing or empty ("pusAttributeDataType != NULL").
  static HRESULT GetNodeAttributeDataType(const CATIDOMElement_var& spIDOMElement,
                                          CATUnicodeString* pusAttributeDataType);
  // The one element usTagName below spIDOMElement (any depth), or with
  // bOnlyDirectChildren the one direct child of that tag. None, or more than
  // one: a failure without an error object (several are traced). An empty
  // tag fails ("usTagName != \"\"").
  static HRESULT GetSingleChildElement(const CATIDOMElement_var& spIDOMElement, const CATUnicodeString& usTagName,
                                       CATIDOMElement_var* pspIDOMChildElement, unsigned char bOnlyDirectChildren);
  // Writes, while tracing, the block "Element parsing failed. ", the reason
  // and the element's path. Shows nothing to the user; succeeds unless the
  // path cannot be built.
  static HRESULT OutputParsingError(const CATIDOMElement_var& spIDOMElement, const CATUnicodeString& usReason);
  // ---- end of the documents and element readers ----

  // ---- messages of a server response (source KDNXmlUtilPdmMessages.cpp) ----
  // Appends one record per "pdmMessage" child of the response's one
  // "pdmMessages" element, in document order (no such element, or more than
  // one: nothing), with the element's text and its attribute "type" as type
  // name; an empty text is skipped. The list is not emptied first. A null
  // document fails ("spIDOMDocument"), a null list too ("pPdmMessages != NULL").
  static HRESULT GetMessagesFromPdm(const CATIDOMDocument_var& spIDOMDocument, CATListValKDNPdmMessage* pPdmMessages);
  // ---- end of the messages of a server response ----
};

#endif
