// The attribute table bound to the node's XML element: reading the "a"
// children, adding and changing string attributes in the element, and the
// node's XML string form.

#include "KDNENodeAttributesOnNode.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "CATListValCATBaseUnknown_var.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNHashTableUtil.h"
#include "KDNINode.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNLoadManager.h"
#include "KDNStringUtil.h"
#include "KDNTraceUtil.h"
#include "KDNXmlUtil.h"

namespace {

// The attributes a node's element usually carries at most (room is taken for
// them at once).
const int kAttributesUsuallyRead = 8;

// The information entries written into a PDM node's start tag, in order.
const char* const kNodeXmlStartTagEntries[] = {"KdnCreateNewVersion", "KdnCreatedNewRevision"};

// A new attribute object of the kind viewing the element, in the node's
// room; null (nothing left) when it cannot read the element's name.
template <class Attr>
Attr* NodeXmlNewAttribute(KDNNodeAttrRoom& ioRoom, const CATIDOMElement_var& spIDOMElement) {
  // The object comes out of the node's room by Make and goes back through
  // KDNNodeAttrRoom::Destroy, not through delete; an invalid one is destroyed before null is
  // returned, so the caller has nothing to free.
  Attr* pAttr = ioRoom.Make<Attr>(&spIDOMElement);
  if (pAttr->IsValid()) return pAttr;
  KDNNodeAttrRoom::Destroy(pAttr);
  return nullptr;
}

}  // namespace

// ---- reading the element ----

HRESULT KDNENodeAttributesOnNode::SetXmlElement(const CATBaseUnknown_var& spXmlElement) {
  // Rebinds the node to another element: the old attributes go first, then the "a" children are
  // read into new ones. The handle is checked before CleanUpLists, so an argument that is no DOM
  // element leaves the present attributes as they are.
  const CATIDOMElement_var spIDOMElement(spXmlElement);
  KDN_DEBUG_SCOPE("KDNENodeAttributesOnNode::SetXmlElement");
  KDN_CHECK_ASSERT(spIDOMElement != NULL_var);
  // Every attribute of the node may change: what was kept about it goes.
  KDNLoadManager::NotePdmNodeChange(m_Key);
  // The old attribute objects view the old element, so they are cleared before m_spXmlElement
  // changes; names left over would also make the new children look like duplicates.
  CleanUpLists();
  m_spXmlElement = spIDOMElement;
  // Room for the attributes a server's element usually carries, taken at
  // once rather than grown one by one.
  if (m_AllAttrs.empty()) m_AllAttrs.reserve(kAttributesUsuallyRead);

  KDNIPdmNode_var spIPdmNodeOnThis(GetImpl());
  if (!!spIPdmNodeOnThis) {
    HRESULT hr = spIPdmNodeOnThis->InvalidateKdnInfoAttrCache();
    KDN_CHECK_HR_TRACE(hr, "spIPdmNodeOnThis->InvalidateKdnInfoAttrCache");
  }

  // One pass over the "a" children: each makes its attribute object, which
  // reads its name once. A child that makes none is left out (traced).
  // The trace of a child left out names its place among all of them, so it
  // follows the pass.
  static const CATUnicodeString usAttributeTag("a");
  int iChild = 0;
  std::vector<int> LeftOut;
  HRESULT hr = KDNXmlUtil::ForEachChildElement(
      m_spXmlElement, usAttributeTag, [&](const CATIDOMElement_var& spIDOMElementOnChild, const CATIDOMNode_var&) {
        iChild++;
        const HRESULT hrChild = ReadAttributeElement(spIDOMElementOnChild);
        if (FAILED(hrChild)) {
          KDNErrorUtil::ForgetError(hrChild);
          LeftOut.push_back(iChild);
        }
        // S_OK even for a child that failed, so one unreadable attribute does not end the pass
        // over the rest. iChild is counted up before the read, so the first child is number 1.
        return S_OK;
      });
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetElements");
  // With five children of which the third makes no attribute, LeftOut holds 3 and iChild has
  // reached 5, which gives "(attribute 3/5)".
  for (const int iLeftOut : LeftOut)
    KDN_TRACE_LINE("KDNENodeAttributesOnNode::SetXmlElement -> ", "(attribute ", iLeftOut, "/", iChild,
                   ") SetAttributeAsXmlNode !");
  KDN_RETURN_OK;
}

// The quick path for the four kinds that need nothing but their element. Other kinds and whatever
// fails the checks below go on to SetAttributeAsXmlNode, which repeats the work with full checks
// and traces; a child refused there too comes back as a failure, which SetXmlElement counts as
// left out.
HRESULT KDNENodeAttributesOnNode::ReadAttributeElement(const CATIDOMElement_var& spIDOMElement) {
  // As SetAttributeAsXmlNode, for an element of the node's own element: the
  // kind first, then the object, which reads the name.
  static const CATUnicodeString usTypeAttr("type");
  CATUnicodeString usTypeName;
  HRESULT hr = spIDOMElement->GetAttribute(usTypeAttr, usTypeName);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute");
  KDNNodeAttr* pNewAttr = nullptr;
  // An element without a type counts as a string attribute.
  if (usTypeName.GetLengthInChar() == 0 || usTypeName == usSTRING)
    pNewAttr = m_AttrRoom.Make<KDNStringAttr>(&spIDOMElement);
  else if (usTypeName == usSIMPLE_LIST)
    pNewAttr = m_AttrRoom.Make<KDNSimpleListAttr>(&spIDOMElement);
  else if (usTypeName == usNAME_VALUE_LIST)
    pNewAttr = m_AttrRoom.Make<KDNNameValueListAttr>(&spIDOMElement);
  else if (usTypeName == usTABLE)
    pNewAttr = m_AttrRoom.Make<KDNTableAttr>(&spIDOMElement);
  else
    return SetAttributeAsXmlNode(spIDOMElement);
  // FindAttribute makes the first of two children with the same name win: the second object is
  // destroyed, and SetAttributeAsXmlNode then refuses the element as already defined.
  if (!pNewAttr->IsValid() || pNewAttr->Name().GetLengthInChar() == 0 ||
      FindAttribute(pNewAttr->Name(), pNewAttr->GetHashKey())) {
    // The general road says why.
    KDNNodeAttrRoom::Destroy(pNewAttr);
    return SetAttributeAsXmlNode(spIDOMElement);
  }
  return RegisterAttribute(pNewAttr, "pNewAttr->GetName");
}

// The full path for one "a" element: name, check for a duplicate, kind, object, registration, in
// that order, so nothing is made for an element that is refused early. The element must carry a
// non-empty name before it comes here, as AddStringAttributeValue sees to.
HRESULT KDNENodeAttributesOnNode::SetAttributeAsXmlNode(const CATIDOMElement_var& spIDOMElement) {
  KDN_DEBUG_SCOPE("KDNENodeAttributesOnNode::SetAttributeAsXmlNode");
  KDN_CHECK_VAR(spIDOMElement);
  KDNLoadManager::NotePdmNodeChange(m_Key);
  CATUnicodeString usAttributeName;
  HRESULT hr = spIDOMElement->GetAttribute("name", usAttributeName);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute");
  KDN_CHECK_ASSERT(usAttributeName.GetLengthInChar() > 0);

  CATBoolean bIsDefined = FALSE;
  hr = AttributeIsDefined(usAttributeName, &bIsDefined);
  KDN_CHECK_HR(hr, "AttributeIsDefined");
  // A second attribute of the same name is refused rather than merged, so the name lookups have
  // one answer. To change a value, SetStringAttributeValue is the way.
  if (bIsDefined) {
    KDNINode_var spINodeOnThis(GetImpl());
    KDN_CHECK_VAR(spINodeOnThis);
    KDN_TRACE_LINE("KDNENodeAttributesOnNode::SetAttributeAsXmlNode -> '",
                   KDNTraceUtil::GetNodeString(CATBaseUnknown_var(GetImpl())), "' -> attribute '", usAttributeName,
                   "' is already defined !");
    KDN_RETURN_FAIL;
  }

  CATUnicodeString usTypeName;
  hr = KDNXmlUtil::GetNodeAttributeDataType(spIDOMElement, &usTypeName);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetNodeAttributeDataType");

  // The new attribute object is registered when its element made a valid one.
  auto RegisterNew = [&](KDNNodeAttr* pNewAttr, const char* pcValidCheck, const char* pcGetNameCall) -> HRESULT {
    // Null stands for an object that was made, found invalid and already destroyed by
    // NodeXmlNewAttribute, so this branch has only to report it.
    if (!pNewAttr) return KDNErrorUtil::AssertionFailedReturn(pcValidCheck, __FILE__, __LINE__);
    return RegisterAttribute(pNewAttr, pcGetNameCall);
  };
  if (usTypeName == usSTRING)
    return RegisterNew(NodeXmlNewAttribute<KDNStringAttr>(m_AttrRoom, spIDOMElement), "pNewStringAttr->IsValid()",
                       "pNewStringAttr->GetName");
  if (usTypeName == usSIMPLE_LIST)
    return RegisterNew(NodeXmlNewAttribute<KDNSimpleListAttr>(m_AttrRoom, spIDOMElement), "pNewSimpleListAttr->IsValid()",
                       "pNewSimpleListAttr->GetName");
  if (usTypeName == usNAME_VALUE_LIST)
    return RegisterNew(NodeXmlNewAttribute<KDNNameValueListAttr>(m_AttrRoom, spIDOMElement), "pNewNameValueListAttr->IsValid()",
                       "pNewNameValueListAttr->GetName");
  if (usTypeName == usTABLE)
    return RegisterNew(NodeXmlNewAttribute<KDNTableAttr>(m_AttrRoom, spIDOMElement), "pNewTableAttr->IsValid()",
                       "pNewTableAttr->GetName");
  if (usTypeName == usOBJECT) return RegisterObjectAttribute(spIDOMElement, usAttributeName);
  if (usTypeName == usOBJECT_LIST) KDN_RETURN_OK;
  KDN_CHECK_ASSERT(FALSE);
  KDN_RETURN_OK;
}

// Makes two things for one attribute: a PDM object node for the referenced object, and a
// KDNObjectAttr that ties the object's element to it. For a node with key "K1" and an attribute
// "Part" the object node gets the key "K1.Part".
HRESULT KDNENodeAttributesOnNode::RegisterObjectAttribute(const CATIDOMElement_var& spIDOMElement,
                                                          const CATUnicodeString& usAttributeName) {
  KDN_DEBUG_SCOPE("KDNENodeAttributesOnNode::RegisterObjectAttribute");
  // The referenced object is a PDM object node of its own, outside the
  // container's table, keyed by this node's key and the attribute name.
  const CATUnicodeString usObjectKey = m_Key + "." + usAttributeName;
  KDNIPdmNodeCont_var spIPdmNodeCont;
  HRESULT hr = KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  CATBaseUnknown_var spNewPdmObjNode;
  hr = spIPdmNodeCont->CreatePdmObjNode(usObjectKey, &spNewPdmObjNode, FALSE);
  KDN_CHECK_HR(hr, "spIPdmNodeCont->CreatePdmObjNode");
  KDNINodeAttributes_var spINodeAttributesOnNewPdmObjNode(spNewPdmObjNode);
  KDN_CHECK_VAR(spINodeAttributesOnNewPdmObjNode);

  CATListValCATBaseUnknown_var ChildXmlNodes;
  hr = KDNXmlUtil::GetElements(spIDOMElement, "o", "", "", &ChildXmlNodes);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetElements");
  KDN_CHECK_ASSERT(ChildXmlNodes.Size() <= 1);
  // The object stands either in one "o" child or in one "embedded" child. The second name is tried
  // just when the first gives nothing, and then exactly one is required, so entry 1 of this
  // 1-based list is there below.
  if (ChildXmlNodes.Size() == 0) {
    hr = KDNXmlUtil::GetElements(spIDOMElement, "embedded", "", "", &ChildXmlNodes);
    KDN_CHECK_HR(hr, "KDNXmlUtil::GetElements");
    KDN_CHECK_ASSERT(ChildXmlNodes.Size() == 1);
  }
  CATIDOMElement_var spIDOMElementOnChildObjectNode(ChildXmlNodes[1]);
  KDN_CHECK_VAR(spIDOMElementOnChildObjectNode);

  KDNObjectAttr* pNewObjectAttr = m_AttrRoom.Make<KDNObjectAttr>(&spIDOMElementOnChildObjectNode, &spNewPdmObjNode);
  if (!pNewObjectAttr->IsValid()) {
    KDNNodeAttrRoom::Destroy(pNewObjectAttr);
    return KDNErrorUtil::AssertionFailedReturn("pNewObjectAttr->IsValid()", __FILE__, __LINE__);
  }
  return RegisterAttribute(pNewObjectAttr, "pNewObjectAttr->GetName");
}

// Takes over pNewAttr: on success the node's lists hold it, on failure it has been destroyed, so
// the caller must not touch it afterwards in that case. pcGetNameCall is the text reported when
// reading the name fails.
HRESULT KDNENodeAttributesOnNode::RegisterAttribute(KDNNodeAttr* pNewAttr, const char* pcGetNameCall) {
  KDN_DEBUG_SCOPE("KDNENodeAttributesOnNode::RegisterAttribute");
  CATUnicodeString usName;
  HRESULT hr = pNewAttr->GetName(&usName);
  if (FAILED(hr)) {
    KDNNodeAttrRoom::Destroy(pNewAttr);
    KDN_CHECK_HR(hr, pcGetNameCall);
  }
  // The name table is filled beside m_AllAttrs just while m_bAttrsHtIsKept is set. It comes first:
  // when the insert fails, m_AllAttrs has not been changed and nothing has to be taken back.
  if (m_bAttrsHtIsKept) {
    hr = InsertIntoNameTable(pNewAttr);
    if (FAILED(hr)) {
      KDNNodeAttrRoom::Destroy(pNewAttr);
      KDN_CHECK_HR(hr, "InsertIntoNameTable");
    }
  }
  m_AllAttrs.push_back(pNewAttr);
  KDN_RETURN_OK;
}

// The entry refers to the attribute by pointer, so it must leave the table before the attribute is
// destroyed, as RemoveAttribute does. An entry the table did not accept is deleted here.
HRESULT KDNENodeAttributesOnNode::InsertIntoNameTable(KDNNodeAttr* pAttr) {
  KDN_DEBUG_SCOPE("KDNENodeAttributesOnNode::InsertIntoNameTable");
  KDNHashTableNodeAttributePtrValue* pEntry = new KDNHashTableNodeAttributePtrValue(pAttr->Name(), pAttr, 0);
  HRESULT hr = KDNHashTableUtil::Insert(pEntry, &m_AttrsHt, 0, 0);
  if (FAILED(hr)) {
    delete pEntry;
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
  }
  KDN_RETURN_OK;
}

// ---- changing string attributes ----

HRESULT KDNENodeAttributesOnNode::SetStringAttributeValue(const CATUnicodeString& usAttrName,
                                                          const CATUnicodeString& usValue) {
  // Sets or creates: a defined attribute gets the new value in place, an undefined one is handed
  // to AddStringAttributeValue. The two methods call each other, but in opposite cases of
  // AttributeIsDefined, so the calls do not go round.
  KDN_DEBUG_SCOPE("KDNENodeAttributesOnNode::SetStringAttributeValue");
  KDNLoadManager::NotePdmNodeChange(m_Key);
  CATBoolean bIsDefined = FALSE;
  HRESULT hr = AttributeIsDefined(usAttrName, &bIsDefined);
  KDN_CHECK_HR(hr, "AttributeIsDefined");
  if (!bIsDefined) {
    hr = AddStringAttributeValue(usAttrName, usValue);
    KDN_CHECK_HR(hr, "AddStringAttributeValue");
    KDN_RETURN_OK;
  }
  KDNStringAttr* pStringAttr = NULL;
  hr = GetStringAttributePtr(usAttrName, &pStringAttr);
  KDN_CHECK_HR(hr, "GetStringAttributePtr");
  hr = pStringAttr->SetValue(usValue);
  KDN_CHECK_HR(hr, "pStringAttr->SetValue");
  KDN_RETURN_OK;
}

// Takes the attribute out of the name table, the element and m_AllAttrs, and destroys the object
// last, since the earlier steps still need it or point to it. An unknown name is a success and
// does not even count as a change of the node.
HRESULT KDNENodeAttributesOnNode::RemoveAttribute(const CATUnicodeString& usAttrName) {
  KDN_DEBUG_SCOPE("KDNENodeAttributesOnNode::RemoveAttribute");
  KDNNodeAttr* pAttr = FindAttribute(usAttrName);
  if (!pAttr) KDN_RETURN_OK;
  KDNLoadManager::NotePdmNodeChange(m_Key);
  if (m_bAttrsHtIsKept) KDN_CHECK_HR(KDNHashTableUtil::Remove(usAttrName, &m_AttrsHt, 1), "KDNHashTableUtil::Remove");
  CATIDOMElement_var spIDOMElementOnAttr;
  KDN_CHECK_HR(pAttr->GetXmlElement(&spIDOMElementOnAttr), "pAttr->GetXmlElement");
  if (!!spIDOMElementOnAttr && !!m_spXmlElement) {
    // Has to run before the child is removed, while the element still has its old content.
    KDNNodeAttr::NoteBeforeWriteInto(m_spXmlElement);
    KDN_CHECK_HR(m_spXmlElement->RemoveChild(CATIDOMNode_var(spIDOMElementOnAttr)), "m_spXmlElement->RemoveChild");
  }
  // The attribute found by name is in this list too, because RegisterAttribute puts it there;
  // erase needs that existing position. The others keep their order.
  m_AllAttrs.erase(std::find(m_AllAttrs.begin(), m_AllAttrs.end(), pAttr));
  // Its room comes back with the node's.
  KDNNodeAttrRoom::Destroy(pAttr);
  KDN_RETURN_OK;
}

// A new attribute takes the same way in as one that came with the element: a child "a" is created,
// named and then read by SetAttributeAsXmlNode, so the object and the DOM agree from the start.
HRESULT KDNENodeAttributesOnNode::AddStringAttributeValue(const CATUnicodeString& usAttrName,
                                                          const CATUnicodeString& usValue) {
  KDN_DEBUG_SCOPE("KDNENodeAttributesOnNode::AddStringAttributeValue");
  KDNLoadManager::NotePdmNodeChange(m_Key);
  CATBoolean bIsDefined = FALSE;
  HRESULT hr = AttributeIsDefined(usAttrName, &bIsDefined);
  KDN_CHECK_HR(hr, "AttributeIsDefined");
  if (bIsDefined) {
    KDN_TRACE_LINE("KDNENodeAttributesOnNode::AddStringAttributeValue -> attribute '", usAttrName,
                   "' is already defined, setting the value '", usValue, "'");
    return SetStringAttributeValue(usAttrName, usValue);
  }
  // The value goes into the element as it is: the DOM escapes it when the
  // element is written.
  CATIDOMElement_var spIDOMElementOnNewAttributeXmlNode;
  KDNNodeAttr::NoteBeforeWriteInto(m_spXmlElement);
  hr = KDNXmlUtil::CreateChildNode("a", usValue, &m_spXmlElement, &spIDOMElementOnNewAttributeXmlNode);
  KDN_CHECK_HR(hr, "KDNXmlUtil::CreateChildNode");
  KDN_CHECK_VAR(spIDOMElementOnNewAttributeXmlNode);
  // The name must be set before the next call, which reads it back from the element and refuses an
  // empty one.
  hr = spIDOMElementOnNewAttributeXmlNode->SetAttribute("name", usAttrName);
  KDN_CHECK_HR(hr, "spIDOMElementOnNewAttributeXmlNode->SetAttribute");
  hr = SetAttributeAsXmlNode(spIDOMElementOnNewAttributeXmlNode);
  KDN_CHECK_HR(hr, "SetAttributeAsXmlNode");
  // The stored value is read back as stored: a display text of a data-source
  // value is no mismatch.
  CATUnicodeString usValueForCheck;
  hr = GetStringAttributeValue(usAttrName, &usValueForCheck, FALSE, FALSE);
  KDN_CHECK_HR(hr, "GetStringAttributeValue");
  // Compares what a reader would now get with what was asked for, so a value changed on its way
  // through the DOM is reported instead of kept unnoticed.
  KDN_CHECK_ASSERT(usValueForCheck == usValue);
  KDN_RETURN_OK;
}

// ---- writing ----

HRESULT KDNENodeAttributesOnNode::ToXmlString(const CATListValCATUnicodeString& AttrNames,
                                              CATUnicodeString* pusXmlString, const CATUnicodeString& usInnerXml,
                                              const CATUnicodeString& usStartTagText,
                                              const CATUnicodeString& usMainXmlTag) {
  KDN_DEBUG_SCOPE("KDNENodeAttributesOnNode::ToXmlString");
  KDN_CHECK_ASSERT(pusXmlString != NULL);
  HRESULT hr = AddAttributesToXmlString(AttrNames, pusXmlString, usInnerXml, usStartTagText, usMainXmlTag);
  KDN_CHECK_HR(hr, "AddAttributesToXmlString");
  KDN_RETURN_OK;
}

HRESULT KDNENodeAttributesOnNode::ToXmlString(CATUnicodeString* pusXmlString, const CATUnicodeString& usInnerXml,
                                              const CATUnicodeString& usStartTagText,
                                              const CATUnicodeString& usMainXmlTag) {
  KDN_DEBUG_SCOPE("KDNENodeAttributesOnNode::ToXmlString");
  KDN_CHECK_ASSERT(pusXmlString != NULL);
  CATListValCATUnicodeString AttrNames;
  HRESULT hr = GetAllAttributeNames(&AttrNames);
  KDN_CHECK_HR(hr, "GetAllAttributeNames");
  hr = AddAttributesToXmlString(AttrNames, pusXmlString, usInnerXml, usStartTagText, usMainXmlTag);
  KDN_CHECK_HR(hr, "AddAttributesToXmlString");
  KDN_RETURN_OK;
}

// Builds start tag, attributes, inner XML and end tag in a local text and appends it in one go. A
// step that fails returns before that, so *pusXmlString keeps what it held; on success earlier
// content stays in front.
HRESULT KDNENodeAttributesOnNode::AddAttributesToXmlString(const CATListValCATUnicodeString& AttrNames,
                                                           CATUnicodeString* pusXmlString,
                                                           const CATUnicodeString& usInnerXml,
                                                           const CATUnicodeString& usStartTagText,
                                                           const CATUnicodeString& usMainXmlTag) {
  KDN_DEBUG_SCOPE("KDNENodeAttributesOnNode::AddAttributesToXmlString");
  KDN_CHECK_ASSERT(pusXmlString != NULL);
  CATUnicodeString usText;
  HRESULT hr = AddXmlStartTag(usMainXmlTag, usStartTagText, &usText);
  KDN_CHECK_HR(hr, "AddXmlStartTag");
  hr = AddAttributesToXmlStringBase(AttrNames, &usText);
  KDN_CHECK_HR(hr, "AddAttributesToXmlStringBase");
  // The inner XML is joined in as it is, without escaping, so it must already be XML.
  if (usInnerXml.GetLengthInChar() > 0) usText += usInnerXml;
  usText += "</";
  usText += usMainXmlTag;
  usText += ">";
  AppendToXmlString(usText, pusXmlString);
  KDN_RETURN_OK;
}

// The tag is put together from its name, the info entries of a PDM node and the caller's text, in
// that order. It is left open for content, so AddAttributesToXmlString writes the end tag itself.
HRESULT KDNENodeAttributesOnNode::AddXmlStartTag(const CATUnicodeString& usMainXmlTag,
                                                 const CATUnicodeString& usStartTagText,
                                                 CATUnicodeString* pusXmlString) {
  KDN_DEBUG_SCOPE("KDNENodeAttributesOnNode::AddXmlStartTag");
  KDN_CHECK_ASSERT(usMainXmlTag.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pusXmlString != NULL);
  CATUnicodeString usText = "<";
  usText += usMainXmlTag;
  KDNIPdmNode_var spIPdmNodeOnThis(GetImpl());
  if (!!spIPdmNodeOnThis) {
    for (const char* pcEntry : kNodeXmlStartTagEntries) {
      HRESULT hr = AddKdnNodeAttribute(spIPdmNodeOnThis, pcEntry, &usText);
      KDN_CHECK_HR_TRACE(hr, "AddKdnNodeAttribute");
    }
  }
  // An info entry ends with a blank of its own, so one is added just when no entry was written and
  // the text brings none: the tag n with the text k="1" becomes n k="1", not nk="1".
  if (usStartTagText.GetLengthInChar() > 0) {
    // Right behind the tag name the text needs its blank.
    if (usText == CATUnicodeString("<") + usMainXmlTag && usStartTagText.SubString(0, 1) != " ") usText += " ";
    usText += usStartTagText;
  }
  usText += ">";
  AppendToXmlString(usText, pusXmlString);
  KDN_RETURN_OK;
}

// Writes one entry as name="value" with a blank on each side, and nothing at all when the node has
// no such entry. A failed read is treated as a missing entry, so the start tag is still written.
HRESULT KDNENodeAttributesOnNode::AddKdnNodeAttribute(const KDNIPdmNode_var& spIPdmNode,
                                                      const CATUnicodeString& usKdnAttrName,
                                                      CATUnicodeString* pusXmlString) {
  KDN_DEBUG_SCOPE("KDNENodeAttributesOnNode::AddKdnNodeAttribute");
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(pusXmlString != NULL);
  CATUnicodeString usValue;
  CATBoolean bExists = FALSE;
  HRESULT hr = spIPdmNode->GetKdnInfoAttr(usKdnAttrName, &usValue, FALSE, &bExists, TRUE);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE_LINE("KDNENodeAttributesOnNode::AddKdnNodeAttribute -> spIPdmNode->GetKdnInfoAttr !");
    // Reset because the failed call may already have set the flag.
    bExists = FALSE;
  }
  if (bExists) {
    // Written by hand into the tag: escaped here, once.
    *pusXmlString += " ";
    *pusXmlString += usKdnAttrName;
    *pusXmlString += "=\"";
    *pusXmlString += KDNStringUtil::ConvertDisplayStringToXmlStringByVal(usValue, 1, 0);
    *pusXmlString += "\" ";
  }
  KDN_RETURN_OK;
}

// The output follows the order of AttrNames, and a name listed twice is written twice. The text is
// collected locally, so a failure half-way appends nothing.
HRESULT KDNENodeAttributesOnNode::AddAttributesToXmlStringBase(const CATListValCATUnicodeString& AttrNames,
                                                               CATUnicodeString* pusXmlString) {
  KDN_DEBUG_SCOPE("KDNENodeAttributesOnNode::AddAttributesToXmlStringBase");
  KDN_CHECK_ASSERT(pusXmlString != NULL);
  CATUnicodeString usText;
  for (int i = 1; i <= AttrNames.Size(); i++) {
    // Names the node has no attribute of are left out.
    CATBoolean bIsDefined = FALSE;
    HRESULT hr = AttributeIsDefined(AttrNames[i], &bIsDefined);
    KDN_CHECK_HR(hr, "AttributeIsDefined");
    if (!bIsDefined) continue;
    KDNNodeAttr* pCurrentAttribute = NULL;
    hr = GetAttributePtr(AttrNames[i], &pCurrentAttribute);
    KDN_CHECK_HR(hr, "GetAttribute");
    CATUnicodeString usAttributeXml;
    hr = pCurrentAttribute->WriteXmlToString(&usAttributeXml, 0);
    KDN_CHECK_HR(hr, "CurrentAttribute.WriteXmlToString");
    usText += usAttributeXml;
  }
  AppendToXmlString(usText, pusXmlString);
  KDN_RETURN_OK;
}

void KDNENodeAttributesOnNode::AppendToXmlString(const CATUnicodeString& usText, CATUnicodeString* pusXmlString) {
  *pusXmlString += usText;
}
