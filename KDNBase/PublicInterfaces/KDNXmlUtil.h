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
#include "CATIDOMNodeList.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

class CATHashTabKDNHashTableCatBaseUnknownValue;
class CATHashTabKDNHashTableStringValue;
class CATListValKDNCftResultMessage;
class CATListValKDNPdmMessage;
// requests
class CATIProduct_var;
class CATIXMLDOMDocumentBuilder_var;
class CATListValKDNChangedCatiaPropertiesInfo;
class CATMathTransformation;
class KDNChangedCatiaPropertiesInfo;
class KDNDialogObjContainer;
class KDNINodeAttributes_var;
class KDNIPdmRelNode_var;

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
  // Appends every element of the document whose tag is usElementName, at
  // any depth, in document order.
  static HRESULT GetDocumentElements(const CATIDOMDocument_var& spIDOMDocument, const CATUnicodeString& usElementName,
                                     CATListValCATBaseUnknown_var* pElements);
  // Hands every direct child element of spIDOMElement whose tag is
  // usElementName to iVisit (HRESULT (const CATIDOMElement_var&, const
  // CATIDOMNode_var&), the element twice), in order, in one pass over the
  // children and without a list of them; a failing visit ends the pass with
  // its result. A failing DOM call is an internal error naming the call.
  template <class Visit>
  static HRESULT ForEachChildElement(const CATIDOMElement_var& spIDOMElement, const CATUnicodeString& usElementName,
                                     Visit&& iVisit);
  // The same pass handing iVisit (HRESULT (const CATIDOMNodeList_var&,
  // unsigned int, CATUnicodeString&)) the list of the matching children, the
  // child's place in it and the value of its XML attribute usAttrName (empty
  // when it has none; the visit's own to keep or move from), read without a
  // component for the child: a visit that wants the child takes it from the
  // list (Item).
  template <class Visit>
  static HRESULT ForEachChildElementAttribute(const CATIDOMElement_var& spIDOMElement,
                                              const CATUnicodeString& usElementName,
                                              const CATUnicodeString& usAttrName, Visit&& iVisit);
  // The failure of ForEachChildElement: a null handle (hr 0) or a failing
  // DOM call, named.
  static HRESULT ChildElementsFailure(HRESULT hr, const char* pcWhat);
  // The passes' list of the matching children and its length, or their
  // failure.
  static HRESULT MatchingChildElements(const CATIDOMElement_var& spIDOMElement, const CATUnicodeString& usElementName,
                                       CATIDOMNodeList_var& spIDOMNodeList, unsigned int& uiLength);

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
  // exchange folder: parsed when KDNFileUtil::FileExistsInExMap finds the
  // file there, else a new document with the root element "root". A parse
  // failure, or a check that cannot be made, is returned.
  static HRESULT GetPersistentDomDocumentFromExMap(const CATUnicodeString& usFileName,
                                                   CATIDOMDocument_var* pspIDOMDocument);
  // A new document holding only the root element usRootElementName.
  static HRESULT CreateEmptyDOMDocument(CATUnicodeString usRootElementName, CATIDOMDocument_var* pspIDOMDocument);
  // Writes the node as UTF-8 XML to the file of the exchange folder named by
  // the last path component of usFileName, as WriteDomNodeToDirectory does.
  static HRESULT WriteDomNodeToExMap(const CATIDOMNode_var& spIDOMNode, const CATUnicodeString& usFileName);
  // ---- XML texts and nodes to files and strings (source KDNXmlUtilWriters.cpp) ----
  // Every file is written whole to a temporary file and then put in place of
  // the old one (readable and writable by its owner only): a failed write
  // leaves the old file as it was.
  //
  // An XML text file: the declaration "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
  // unless the text begins with "<?xml", the text, two line feeds; UTF-8
  // without byte order mark. An empty text or path fails before anything is
  // written.
  static HRESULT WriteXmlStringToDirectory(const CATUnicodeString& usXmlString, const CATUnicodeString& usFilePath);
  // The same for the file of the exchange folder named by the last path
  // component of usFileName.
  static HRESULT WriteXmlStringToExMapFile(const CATUnicodeString& usXmlString, const CATUnicodeString& usFileName);
  // The node and its subtree as UTF-8 XML (entity references not expanded)
  // at the path. A failed write returns, for the path,
  // KDNMessageUtil::NoFileAccessError (KDNFileUtil::FileExists finds a file
  // there, or cannot tell), KDNMessageUtil::FileNotFoundError (no such
  // folder) or KDNMessageUtil::FileNotWrittenError with the writer's reason
  // (no file in a folder that is there: a full disk, a folder of that name).
  static HRESULT WriteDomNodeToDirectory(const CATIDOMNode_var& spIDOMNode, const CATUnicodeString& usFilePath);
  // The element's markup (no declaration) into *pusXmlString.
  static HRESULT WriteElementToString(const CATIDOMElement_var& spIDOMElement, CATUnicodeString* pusXmlString);
  // Appends "lastModDateOnDisk", "name" and "lastModificationDate" of each
  // "file" element of the list, in list order, to the three lists ("" for an
  // attribute the element lacks, so that entry i of each list belongs to the
  // i-th element). A failing read ends the call; the lists keep what was
  // appended until then.
  static HRESULT GetDownloadedFileInformation(const CATIDOMNodeList_var& spIDOMNodeListOnFiles,
                                              CATListValCATUnicodeString* pFileNames,
                                              CATListValCATUnicodeString* pLastModificationDates,
                                              CATListValCATUnicodeString* pLastModDatesOnDisk);
  // Empties both lists, then appends "name" and "recentlyUsedValues" ("" when
  // absent) of each "attribute" element of the node list (the document's
  // GetElementsByTagName), the joined values unchanged. A failing read ends
  // the call; the lists keep the entries appended until then (after a failed
  // read of a value text the names list holds one entry more).
  static HRESULT GetUsedAttrValInformation(const CATIDOMNodeList_var& spIDOMNodeListOnAttributes,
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
  // The same pairs of the direct children usChildTag of the one section
  // element given (its own tag left aside), under the same rules: for a
  // caller that reads several sections of a tag. The trace lines of the pairs
  // name pusTracedTag when given, else the section's own tag.
  static HRESULT GetSectionInformation(const CATIDOMElement_var& spIDOMSection, const CATUnicodeString& usChildTag,
                                       const CATUnicodeString& usFirstAttrName,
                                       const CATListValCATUnicodeString& ValidFirstAttrValues,
                                       const CATUnicodeString& usSecondAttrName,
                                       const CATListValCATUnicodeString& ValidSecondAttrValues,
                                       CATHashTabKDNHashTableStringValue* pHashTable,
                                       const CATUnicodeString* pusTracedTag = NULL);
  // Appends to *pusPath one line per element from the outermost ancestor
  // down to this one: "<" name, " attr=value" per attribute, ">", " \n".
  static HRESULT GetElementPath(const CATIDOMElement_var& spIDOMElement, CATUnicodeString* pusPath);
  // The attribute "type" of an attribute element; "GenericString" when it
  // is missing or empty ("pusAttributeDataType != NULL").
  static HRESULT GetNodeAttributeDataType(const CATIDOMElement_var& spIDOMElement,
                                          CATUnicodeString* pusAttributeDataType);
  // The one element usTagName below spIDOMElement (any depth), or with
  // bOnlyDirectChildren the one direct child of that tag; when it has no
  // direct child of that tag, the first element of the tag below it in
  // document order. None, more than one anywhere (flag off) or two direct
  // children (flag on): a failure without an error object (traced), the
  // output untouched. An empty tag fails ("usTagName != \"\"").
  static HRESULT GetSingleChildElement(const CATIDOMElement_var& spIDOMElement, const CATUnicodeString& usTagName,
                                       CATIDOMElement_var* pspIDOMChildElement, unsigned char bOnlyDirectChildren);
  // The same in a whole document (the root element included). With
  // bOnlyDirectChildren the root is the only direct child; when it does not
  // carry the tag, the first element of the tag in document order is taken
  // (so a response's "function" is found below its root).
  static HRESULT GetSingleChildElement(const CATIDOMDocument_var& spIDOMDocument, const CATUnicodeString& usTagName,
                                       CATIDOMElement_var* pspIDOMChildElement, unsigned char bOnlyDirectChildren);
  // The one direct child "a" whose attribute "name" is usAttrName. None, or
  // several: a failure without an error object (traced), output untouched.
  static HRESULT GetSingleAttributeElement(const CATIDOMElement_var& spIDOMElement, const CATUnicodeString& usAttrName,
                                           CATIDOMElement_var* pspIDOMAttributeElement);
  // The one direct child "function" of the element, or of the document's
  // root element; none or several fail ("FunctionElements.Size() == 1").
  static HRESULT GetSingleFunctionXmlNode(const CATIDOMElement_var& spIDOMElement,
                                          CATIDOMElement_var* pspIDOMFunctionElement);
  static HRESULT GetSingleFunctionXmlNode(const CATIDOMDocument_var& spIDOMDocument,
                                          CATIDOMElement_var* pspIDOMFunctionElement);
  // The one direct child "o" of the response's one "function" element; none
  // or several fail ("ObjectElements.Size() == 1").
  static HRESULT GetSingleObjectXmlNode(const CATIDOMDocument_var& spIDOMDocument,
                                        CATIDOMElement_var* pspIDOMObjectElement);
  // Empties the list, then appends the text of every element usElementName
  // below spIDOMElement (any depth, document order) that is not empty.
  static HRESULT GetRecurringElementCharData(const CATIDOMElement_var& spIDOMElement,
                                             const CATUnicodeString& usElementName,
                                             CATListValCATUnicodeString* pCharDataList);
  // Writes, while tracing, the block "Element parsing failed. ", the reason
  // and the element's path. Shows nothing to the user; succeeds unless the
  // path cannot be built.
  static HRESULT OutputParsingError(const CATIDOMElement_var& spIDOMElement, const CATUnicodeString& usReason);
  // ---- end of the documents and element readers ----

  // ---- reading server responses (sources KDNXmlUtilPdmMessages.cpp,
  //      KDNXmlUtilResponseNodes.cpp, KDNXmlUtilResponseValues.cpp) ----
  // A response is a document whose root (of any name) has exactly one direct
  // child "function"; objects are the direct children "o" of that element,
  // relations every "r" below the root; attributes are the direct children
  // "a" of an "o" or "r" ("name" gives the attribute's name). Texts are read
  // as the parser decoded them, once.

  // New, unregistered object and relation nodes of the session's PDM node
  // container for the objects and relations of the response, joined with
  // KnownNodes (object nodes; a response object of the same PDM key replaces
  // a known node, a later one an earlier one). *pPdmObjNodes: the known and
  // new object nodes, one per key (in the key table's order);
  // *pPdmRelNodes: the relations, in document order, each linked to its left
  // and right object (its "a" elements "Left" and "Right" hold their keys).
  // A relation with an end that names no object of either kind is left out,
  // unlinked, and traced. Objects and relations without exactly one key
  // element are passed over. Fails for a null document
  // ("spIDOMDocument"), null outputs, a response without exactly one
  // "function" element, an empty key, "Left" or "Right", and a node that
  // cannot be made or linked; the lists then keep what was added.
  static HRESULT GetNodesFromPdmResponse(const CATListValCATBaseUnknown_var& KnownNodes,
                                         const CATIDOMDocument_var& spIDOMDocument,
                                         CATListValCATBaseUnknown_var* pPdmObjNodes,
                                         CATListValCATBaseUnknown_var* pPdmRelNodes);
  // Empties the list, then collects the elements usKind: with bInFunction
  // the direct children of the one direct child usFunctionTag of the root
  // (none or several: "FunctionElements.Size() == 1"), else every element
  // usKind below the root; document order.
  static HRESULT GetXmlElementList(const CATUnicodeString& usKind, const CATIDOMElement_var& spIDOMElementOnRoot,
                                   unsigned char bInFunction, CATListValCATBaseUnknown_var* pElements,
                                   const CATUnicodeString& usFunctionTag);

  // Appends one record per "pdmMessage" entry of the response's
  // "pdmMessages" elements (every such element counts; none: nothing), in
  // document order, with the entry's text and its attribute "type" as type
  // name; an empty text is skipped. The list is not emptied first. A null
  // document fails ("spIDOMDocument"), a null list too ("pPdmMessages != NULL").
  static HRESULT GetMessagesFromPdm(const CATIDOMDocument_var& spIDOMDocument, CATListValKDNPdmMessage* pPdmMessages);
  // Empties the list, then appends the text of every "info" entry of the
  // "infos" elements that is not empty.
  static HRESULT GetInternalInfoStringsFromPdm(const CATIDOMDocument_var& spIDOMDocument,
                                               CATListValCATUnicodeString* pInfoStrings);
  // The "dialog" entries of the "dialogs" elements. Empties the list and the
  // table that are given (the table's values are deleted), then: the
  // entry's text into the list (an entry with an empty text is left out of
  // both), and the entry element under its attribute "key" into the table (a
  // later entry replaces an earlier one of the same key; no "key": a
  // failure, "spIDOMAttrOnKey"). The text is the parser's, whatever bConvert.
  static HRESULT GetDialogInfoFromPdm(const CATIDOMDocument_var& spIDOMDocument,
                                      CATListValCATUnicodeString* pDialogStrings, unsigned char bConvert,
                                      CATHashTabKDNHashTableCatBaseUnknownValue* pDialogElements);
  // The text of the one element usTagName below the root ("return" when no
  // tag is given): "" when there is none; more than one fails (the parsing
  // error is traced). The file form parses the
  // file usFileName (a single path component) of the exchange folder first.
  static HRESULT GetPdmResponseReturnString(const CATIDOMDocument_var& spIDOMDocument,
                                            const CATUnicodeString& usTagName, CATUnicodeString* pusReturnString);
  static HRESULT GetPdmResponseReturnString(const CATIDOMDocument_var& spIDOMDocument,
                                            CATUnicodeString* pusReturnString);
  static HRESULT GetPdmResponseReturnString(const CATUnicodeString& usFileName, CATUnicodeString* pusReturnString);
  // The attribute usAttrName ("" when absent) of the one element usTagName
  // of the document; none or several fail.
  static HRESULT GetPdmResponseAttrVal(const CATIDOMDocument_var& spIDOMDocument, const CATUnicodeString& usTagName,
                                       const CATUnicodeString& usAttrName, CATUnicodeString* pusAttrValue);
  // The text of the first "a" named usAttrName of the first "o" of the first
  // direct child "function" of the root named usFunctionName. Any of them
  // missing: success, *pusAttrValue unchanged.
  static HRESULT GetFirstObjectAttributeValueFromResponse(const CATIDOMDocument_var& spIDOMDocument,
                                                          const CATUnicodeString& usFunctionName,
                                                          const CATUnicodeString& usAttrName,
                                                          CATUnicodeString* pusAttrValue);
  static HRESULT GetFirstObjectAttributeValueFromResponse(const CATIDOMElement_var& spIDOMElementOnRoot,
                                                          const CATUnicodeString& usFunctionName,
                                                          const CATUnicodeString& usAttrName,
                                                          CATUnicodeString* pusAttrValue);
  // The name of the function the response answers: the attribute "name" of
  // the root's one direct child "function"; "" when the root has none or
  // several. Fails only for a null document or output.
  static HRESULT GetResponseFunctionName(const CATIDOMDocument_var& spIDOMDocument, CATUnicodeString* pusFunctionName);
  // The response answers the request whose function is usFunctionName. An
  // answer to another function (or to none) fails with the reason for the
  // user, whatever it holds: its objects and its outcome are another request's.
  static HRESULT CheckResponseFunction(const CATIDOMDocument_var& spIDOMDocument,
                                       const CATUnicodeString& usFunctionName);

  // ---- status, time traces and transfer results (sources
  //      KDNXmlUtilResponseStatus.cpp, KDNXmlUtilTransferResults.cpp) ----
  // The text of the response's one "transactionStatus" element (any depth);
  // "" when there is none or more than one (traced).
  static HRESULT GetTransactionStatusFromPdm(const CATIDOMDocument_var& spIDOMDocument,
                                             CATUnicodeString* pusTransactionStatus);
  // The lines of the response's one "timeTrace" element (any depth): per
  // direct child "tt" with a text, "|", one tab per level of its attribute
  // "stack" beyond the first (at most 256; none when it is no number), and
  // the text. Without a single "timeTrace" the list stays as it was;
  // otherwise it is replaced.
  static HRESULT GetTimeTraceInfoFromPdm(const CATIDOMDocument_var& spIDOMDocument,
                                         CATListValCATUnicodeString* pTimeTraceStrings);
  // Reads the result file of the file-transfer program, usFileName (a single
  // path component: "downloadResult.xml" or "uploadResult.xml") in
  // *pusDirectory, or in the exchange folder when that is null. With
  // pResultMessages, the root's one direct child "messages" must exist, and
  // each of its direct children "message" is appended (attributes "id",
  // "fileName", "result", "message"; "" for an absent one). With
  // pusFilesToDeleteOnServer, the "keys" of the root's direct child
  // "filesToDelete" replace it when there is one (more than one fails).
  // S_OK when the file was read, whatever the results say; the callers
  // judge each result.
  static HRESULT ReadCftResponse(const CATUnicodeString& usFileName, CATListValKDNCftResultMessage* pResultMessages,
                                 CATUnicodeString* pusFilesToDeleteOnServer,
                                 const CATUnicodeString* pusDirectory = nullptr);

 private:
  // A new DOM builder (CLSID_XML4C_DOM) and the read options of every parse:
  // the one option "CATDoValidation" = "false". Both lists are emptied
  // first; a builder that cannot be made is a plain E_FAIL.
  static HRESULT CreateXmlParser(CATIXMLDOMDocumentBuilder_var* pspIXMLDOMDocumentBuilder,
                                 CATListValCATUnicodeString* pReadOptionNames,
                                 CATListValCATUnicodeString* pReadOptionValues);
  // The nodes (usKind "o": objects, "r": relations) made for the elements
  // GetXmlElementList collects with the same arguments.
  static HRESULT ReadPdmNodesOfType(const CATUnicodeString& usKind, const CATIDOMElement_var& spIDOMElementOnRoot,
                                    unsigned char bInFunction, CATListValCATBaseUnknown_var* pPdmNodes,
                                    const CATUnicodeString& usFunctionTag);
  // Empties the list, then appends, in document order, the elements
  // usEntryTag whose parent is an element usContainerTag, wherever in the
  // document and however many such containers there are.
  static HRESULT GetResponseInfoListFromPdm(const CATIDOMDocument_var& spIDOMDocument,
                                            const CATUnicodeString& usContainerTag,
                                            const CATUnicodeString& usEntryTag,
                                            CATListValCATBaseUnknown_var* pEntries);
  // Empties the list, then appends the lines of the direct children "tt"
  // of the "timeTrace" element (see GetTimeTraceInfoFromPdm).
  static HRESULT GetTTInfoStringsFromXml(const CATIDOMElement_var& spIDOMElementOnTimeTrace,
                                         CATListValCATUnicodeString* pTimeTraceStrings);

 public:
  // ---- end of reading server responses ----

  // ==== requests to the PDM server (sources KDNXmlUtilRequest*.cpp) ====
  // A request is one text the caller owns: OpenXmlRequest writes the
  // declaration, the "request" start tag and the "function" start tag, the
  // writers below append the payload, CloseXmlRequest the end tags. Writers
  // only append, never read or empty the text; a writer that fails may leave
  // a partial text, which the caller discards instead of sending.
  //
  // Callers pass raw texts. Every name and value a writer inserts is escaped
  // exactly once ("&", "<", ">", the double quote and the apostrophe become
  // entities; control characters are removed unless said otherwise; a
  // character XML does not allow is removed in any case), so every request
  // is well-formed. Fragments of other writers (node XML, dialog XML, CATIA
  // properties) are appended as they come. A value of a list joined with a
  // separator that has no escape ("|" between entries, "{" "}" around
  // entries) must not hold that separator: such a value is refused with
  // KDNMessageUtil::ValueContainsSeparatorError. Numbers are written in the C
  // locale, whatever the process locale: "%.16g", or 17 significant digits
  // when 16 do not read back the same double.
  //
  // Names of the session's naming (catiaMatrix / cadMatrix ...) come from
  // KDNPdmSessionUtil, schema attribute names from KDNSchemaUtil, both read
  // afresh on every call.

  // ---- envelope (source KDNXmlUtilRequest.cpp) ----
  // Appends "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", the "request"
  // start tag (cadClient "CATIA", customization, serverConfig when set, the
  // three "envAttr*" lists when a custom environment is in use,
  // KdnConfigItemTimeStamp) and "\n", then the "function" start tag: name
  // ("count" written "query"), information ("-" when empty), the extra
  // attributes of pAdditionalPdmRequestAttrHashTable (may be null), the
  // attributes of every request (sessionId, ContextProduct, ContextProductId,
  // UseServerSessionCache), each followed by one blank, and ">". An extra
  // attribute whose name is no XML name without a colon or is one of those
  // fixed attributes is refused (assertion error), nothing of the table
  // written. A failing custom environment is passed on.
  static HRESULT OpenXmlRequest(const CATUnicodeString& usFunctionName, CATUnicodeString* pusXmlRequest,
                                const CATUnicodeString& usInformation,
                                const CATHashTabKDNHashTableStringValue* pAdditionalPdmRequestAttrHashTable = nullptr);
  // Appends one attribute per entry, key as name, in the table's order
  // ("pAdditionalPdmRequestAttrHashTable != NULL"); names checked as above.
  static HRESULT AddAttributesToXmlRequest(CATUnicodeString* pusXmlRequest,
                                           const CATHashTabKDNHashTableStringValue* pAdditionalPdmRequestAttrHashTable);
  // Appends "</function></request>".
  static HRESULT CloseXmlRequest(CATUnicodeString* pusXmlRequest);

  // ---- object and relation fragments (source KDNXmlUtilRequestNodes.cpp) ----
  // An attribute element is "<a name=\"N\">V</a>". These writers never open
  // or close the object element.
  // The node's string attribute usAttrName (display value, no list
  // fallback); nothing when the value is empty or the node lacks it. A null
  // node fails ("spINodeAttributesOnRefObject"). The two differ only in the
  // name their callers pass.
  static HRESULT AddKeyAttributeToXml(const CATUnicodeString& usAttrName,
                                      const KDNINodeAttributes_var& spINodeAttributes, CATUnicodeString* pusXmlRequest);
  static HRESULT AddObjectClassToXml(const CATUnicodeString& usAttrName,
                                     const KDNINodeAttributes_var& spINodeAttributes, CATUnicodeString* pusXmlRequest);
  // Key, then class under the schema's class attribute name (an object
  // node) or relation attribute name (any other node), then for a relation
  // its "KdnRelationKey" when its KdnInfo holds one.
  static HRESULT AddKeyAndClassAttributesToXml(const KDNINodeAttributes_var& spINodeAttributes,
                                               CATUnicodeString* pusXmlRequest);
  // "<a name=\"KdnRelationKey\">key</a>", also for an empty key.
  static HRESULT AddRelationKeyToXml(CATUnicodeString usRelationKey, CATUnicodeString* pusXmlRequest);
  // The relation's left relation-class (left relationship) attribute under
  // the schema's name; nothing when the value is empty.
  static HRESULT AddLeftRelationClassAttrToXml(const KDNIPdmRelNode_var& spIPdmRelNode,
                                               CATUnicodeString* pusXmlRequest);
  static HRESULT AddLeftRelationshipAttrToXml(const KDNIPdmRelNode_var& spIPdmRelNode, CATUnicodeString* pusXmlRequest);
  // The node's "KdnInfo" list as "<a name=\"KdnInfo\" type=\"GenericNameValueList\">"
  // with one "<v name=\"N\">V</v>" per entry in stored order (only the
  // entries named in EntryNames, unless that list is empty), and "</a>".
  static HRESULT AddKdnInfoToXml(const KDNINodeAttributes_var& spINodeAttributes, CATUnicodeString* pusXmlRequest,
                                 const CATListValCATUnicodeString& EntryNames);

  // ---- CATIA properties and placements (source KDNXmlUtilRequestCatia.cpp) ----
  // "<catiaMatrix>\n", sixteen "<a name=\"CatiaMatrix11\">..</a>" (rows 1 to
  // 4: three coefficients of the transformation each and "0", the last row's
  // fourth value "1"), "</catiaMatrix>\n".
  static HRESULT AddCatiaMatrixToXml(const CATMathTransformation& Trafo, CATUnicodeString* pusXmlRequest);
  // "<a name=\"usPropName\">value</a>" ("usPropName != \"\"").
  static HRESULT AddCatiaPropertyAttrToXml(const CATUnicodeString& usPropName, const CATUnicodeString& usValue,
                                           CATUnicodeString* pusXmlRequest);
  // The CATIA properties of a product instance that carries product-node
  // data: part number, nomenclature, definition, reference description
  // (which keeps tabs and line breaks), revision, file name, user-defined
  // properties, origin, context product, component name ("CadComponentName"),
  // the product node's type ("CadPsnSpecType") and, in BOM mode with non-BOM
  // 3D documents, "CadIsBomNode"; inside "<tag modified=\"true|false\" >" ...
  // "</tag>" when usEnclosingTag is not empty. A property that cannot be read
  // fails the call: no property is ever sent empty because its reading failed.
  static HRESULT CatiaPropertiesToXml(const CATIProduct_var& spIProduct, CATUnicodeString* pusXmlString,
                                      const CATUnicodeString& usEnclosingTag);

  // ---- request builders (sources KDNXmlUtilRequestBuilder.cpp,
  //      KDNXmlUtilRequestListBuilder.cpp, KDNXmlUtilRequestSync.cpp,
  //      KDNXmlUtilRequestUpdate.cpp) ----
  // Each appends a complete request: the envelope, the function's payload
  // and the end tags. A function name the builder does not know fails
  // ("function not defined") before anything is written.
  //
  // One reference node: "query", "count", "execute",
  // "getKdnSessionInformation", "setKdnSessionConfig", "updatePdmFileData",
  // "createNewMinorObjects", "expand", "multiExpand", "expandNeighborhood",
  // "customExpand", "checkIn", "checkOut", "checkOut2", "updateItem",
  // "download", "upload", "uploadAndRegister", "getFilteredModelsForPartSet",
  // "createRelation", "createItem", "createItemDP", "contextCreateItem",
  // "delete", "getMetaDataOfObject", "getMetaDataOfObjects". Item creation
  // and "uploadAndRegister" write every CATIA-properties record of the
  // container.
  static HRESULT CreateRequestXml(const CATUnicodeString& usFunctionName,
                                  const KDNINodeAttributes_var& spINodeAttributes,
                                  const KDNDialogObjContainer& DialogObjContainer, CATUnicodeString* pusXmlRequest,
                                  const CATIProduct_var& spIProduct, const CATUnicodeString& usInformation,
                                  const KDNINodeAttributes_var& spINodeAttributesOnNeighbour,
                                  const CATUnicodeString& usTemplateName,
                                  CATHashTabKDNHashTableStringValue* pAdditionalPdmRequestAttrHashTable);
  // Node lists: "expand", "multiExpand", "expandNeighborhood",
  // "customExpandByCusMethod" (one object per node with bOneObjectPerNode,
  // else one object whose key holds the PDM keys joined with "|"),
  // "syncForBomGetPartsForCadSet", "syncForBomGetCadsForPartSet".
  static HRESULT CreateRequestXml(const CATUnicodeString& usFunctionName, const CATListValCATBaseUnknown_var& Nodes,
                                  const KDNDialogObjContainer& DialogObjContainer, CATUnicodeString* pusXmlRequest,
                                  const CATUnicodeString& usInformation,
                                  const KDNINodeAttributes_var& spINodeAttributesOnNeighbour,
                                  unsigned char bOneObjectPerNode,
                                  CATHashTabKDNHashTableStringValue* pAdditionalPdmRequestAttrHashTable);
  // The sub-part synchronisation of a root part: its additional, missing and
  // surplus children and the instance names to store on the relations
  // (CorrespondingPdmRels[i] gets ChildInstanceNames[i]).
  static HRESULT CreateSynchronizeSubPartRequestXml(const CATUnicodeString& usFunctionName,
                                                    const KDNINodeAttributes_var& spINodeAttributesOnRootPart,
                                                    const KDNDialogObjContainer& DialogObjContainer,
                                                    const CATListValCATUnicodeString& ChildInstanceNames,
                                                    const CATListValCATBaseUnknown_var& CorrespondingPdmRels,
                                                    CATUnicodeString* pusXmlRequest);
  // Changed CATIA properties, placements and units of PDM nodes, and the
  // container's multi-quantity relations.
  static HRESULT CreateUpdateRequestXml(const CATUnicodeString& usFunctionName,
                                        const CATListValKDNChangedCatiaPropertiesInfo& ChangedCatiaProperties,
                                        const KDNDialogObjContainer& DialogObjContainer,
                                        CATUnicodeString* pusXmlRequest);

 protected:
  // Writers used only by the builders above.
  // The per-request attributes of "function" (sessionId, ContextProduct,
  // ContextProductId, UseServerSessionCache).
  static HRESULT AddAttrsForEveryRequest(CATUnicodeString* pusXmlRequest);
  // "<kdnCustomAttributeNames>{n1}{n2}</kdnCustomAttributeNames>"
  // "<kdnCustomAttributeValues defaultValues=\"d1|d2\" >{v1}{v2}</kdnCustomAttributeValues>"
  // when the custom environment applies to loading; nothing otherwise.
  static HRESULT CheckForCustomEnvInformation(CATUnicodeString* pusXmlRequest);

 private:
  // The fragment writers of the builders, for them alone (and for the
  // request-writer tests, which reach them through KDNXmlRequestAccess).
  friend struct KDNXmlRequestAccess;
  // "Left", "Right" (relations) and "NodeType" ("OBJECT" or "RELATION").
  static HRESULT AddNodeTypeToXml(const KDNINodeAttributes_var& spINodeAttributes, CATUnicodeString* pusXmlRequest);
  // "KdnUploadFileName" with the node's CATIA file name.
  static HRESULT AddFileNameToXml(const KDNINodeAttributes_var& spINodeAttributes, CATUnicodeString* pusXmlRequest);

  // Fragments of a dialog object container (source KDNXmlUtilRequestDialog.cpp).
  // The container's class under usClassAttribute, also when empty.
  static HRESULT AddObjectClassToXml(const CATUnicodeString& usClassAttribute,
                                     const KDNDialogObjContainer& DialogObjContainer, CATUnicodeString* pusXmlRequest);
  // "<r>" with the relation class, the relationship, "ExpectedObjectClass"
  // and "AdditionalInfo" of the relation to expand, "</r>".
  static HRESULT AddRelationObjectToXml(const CATUnicodeString& usRelationAttribute,
                                        const CATUnicodeString& usRelationshipAttribute,
                                        const KDNDialogObjContainer& DialogObjContainer,
                                        CATUnicodeString* pusXmlRequest);
  // The custom expand PDM tree's XML ("pCustomExpandPdmTree != NULL").
  static HRESULT AddCustomExpandPdmTreeToXml(const KDNDialogObjContainer& DialogObjContainer,
                                             CATUnicodeString* pusXmlRequest);
  // One "GenericObject" attribute per object attribute of the node whose
  // embedded attributes the container's form edits: the embedded object's
  // key and class (and the two further attributes when named) and the stored
  // XML of those attributes.
  static HRESULT AddGenericObjectAttributesToXml(const KDNDialogObjContainer& DialogObjContainer,
                                                 const KDNINodeAttributes_var& spINodeAttributes,
                                                 CATUnicodeString usKeyAttribute, CATUnicodeString usClassAttribute,
                                                 CATUnicodeString usFirstExtraAttribute,
                                                 CATUnicodeString usSecondExtraAttribute,
                                                 CATUnicodeString* pusXmlRequest);
  // One "<o>" per multi-quantity relation record: the relation's key, class
  // and left attributes and the record's placements.
  static HRESULT AddUpdateMultiQuantityRelationToXml(const KDNDialogObjContainer& DialogObjContainer,
                                                     CATUnicodeString* pusXmlRequest);
  // The four relation-end attributes of a relation to create (of a
  // part-to-file relation); the same elements.
  static HRESULT AddCreateRelationInfoToXml(const KDNDialogObjContainer& DialogObjContainer,
                                            CATUnicodeString* pusXmlRequest);
  static HRESULT AddRelatePartToFileInfoToXml(const KDNDialogObjContainer& DialogObjContainer,
                                              CATUnicodeString* pusXmlRequest);

 public:
  // ==== end of requests to the PDM server ====
};

template <class Visit>
HRESULT KDNXmlUtil::ForEachChildElement(const CATIDOMElement_var& spIDOMElement, const CATUnicodeString& usElementName,
                                        Visit&& iVisit) {
  // The matching children only, taken before the first visit: the other
  // children are passed over without a node handle or a name of their own.
  CATIDOMNodeList_var spIDOMNodeList;
  unsigned int uiLength = 0;
  HRESULT hr = MatchingChildElements(spIDOMElement, usElementName, spIDOMNodeList, uiLength);
  if (FAILED(hr)) return hr;
  for (unsigned int i = 0; i < uiLength; i++) {
    CATIDOMNode_var spIDOMNodeOnChild;
    hr = spIDOMNodeList->Item(i, spIDOMNodeOnChild);
    if (FAILED(hr) || !spIDOMNodeOnChild) return ChildElementsFailure(hr, "spIDOMNodeList->Item");
    CATIDOMElement_var spIDOMElementOnChild(spIDOMNodeOnChild);
    if (!spIDOMElementOnChild) return ChildElementsFailure(0, "spIDOMElementOnChild");
    hr = iVisit(spIDOMElementOnChild, spIDOMNodeOnChild);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

template <class Visit>
HRESULT KDNXmlUtil::ForEachChildElementAttribute(const CATIDOMElement_var& spIDOMElement,
                                                 const CATUnicodeString& usElementName,
                                                 const CATUnicodeString& usAttrName, Visit&& iVisit) {
  CATIDOMNodeList_var spIDOMNodeList;
  unsigned int uiLength = 0;
  HRESULT hr = MatchingChildElements(spIDOMElement, usElementName, spIDOMNodeList, uiLength);
  if (FAILED(hr)) return hr;
  for (unsigned int i = 0; i < uiLength; i++) {
    CATUnicodeString usValue;
    hr = spIDOMNodeList->GetItemAttribute(i, usAttrName, usValue);
    if (FAILED(hr)) return ChildElementsFailure(hr, "spIDOMNodeList->GetItemAttribute");
    hr = iVisit(spIDOMNodeList, i, usValue);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

#endif
