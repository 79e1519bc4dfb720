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
#include "CATIDOMElement.h"
#include "CATIDOMNode.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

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
};

#endif
