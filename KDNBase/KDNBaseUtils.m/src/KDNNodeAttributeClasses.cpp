// The node attribute classes: typed views on the attribute elements "a" of a
// PDM node's XML.

#include "KDNNameValueListAttr.h"
#include "KDNNodeAttr.h"
#include "KDNObjectAttr.h"
#include "KDNSimpleListAttr.h"
#include "KDNStringAttr.h"
#include "KDNTableAttr.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>

#include "CATIDOMAttr.h"
#include "CATIDOMNodeList.h"
#include "CATIXMLDOMDocumentBuilder.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNTraceUtil.h"
#include "KDNHashTableUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNXmlUtil.h"

namespace {

const char* const s_ValueTag = "v";
const char* const s_NameAttr = "name";
const char* const s_RowAttr = "row";

// Control characters: C0 (line feeds and tabs included), DEL and C1. The list
// kinds store values and entry names without them.
CATUnicodeString WithoutControlChars(const CATUnicodeString& usText)
{
  const std::u16string& units = usText.GetUnits();
  // Works on UTF-16 units, which is enough here: surrogates lie at 0xD800 and above, so a pair is
  // never cut. 0x20 (blank) and 0xA0 stay, and "A\tB" becomes "AB", with no blank in place of the
  // tab.
  const auto IsControl = [](char16_t unit) { return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F); };
  // Most texts hold none: they are given back as they are, without a copy.
  const auto first = std::find_if(units.begin(), units.end(), IsControl);
  if (first == units.end()) return usText;
  std::u16string kept(units.begin(), first);
  kept.reserve(units.size());
  for (auto it = first; it != units.end(); ++it)
    if (!IsControl(*it)) kept.push_back(*it);
  CATUnicodeString usKept;
  usKept.BuildFromUCChar(reinterpret_cast<const CATUC2Bytes*>(kept.data()), static_cast<int>(kept.size()));
  return usKept;
}

// Removes the value elements of the parent from position iFrom (1-based,
// document order) on.
HRESULT RemoveValueNodes(const CATIDOMElement_var& spIDOMElement, const CATListValCATBaseUnknown_var& ValueNodes,
                         int iFrom)
{
  KDN_DEBUG_SCOPE("KDNNodeAttr::RemoveValueNodes");
  // The list was taken before the removal, so its positions stay valid while the children go. An
  // iFrom past the end removes nothing. A failure stops midway and leaves the later elements in
  // place.
  for (int i = iFrom; i <= ValueNodes.Size(); i++) {
    CATIDOMNode_var spIDOMNodeOnChild(ValueNodes[i]);
    KDN_CHECK_VAR(spIDOMNodeOnChild);
    HRESULT hr = spIDOMElement->RemoveChild(spIDOMNodeOnChild);
    KDN_CHECK_HR(hr, "m_spIDOMElement->RemoveChild");
  }
  KDN_RETURN_OK;
}

// Replaces all value elements "v" of the attribute element by those that
// iAppend(i, element) appends for i from 1 to iCount. All or nothing: the new
// elements go after the old ones, and the old ones are removed only once every
// new one is in; after a failure the new ones are removed again.
template <class Append>
HRESULT ReplaceValueNodes(const CATIDOMElement_var& spIDOMElement, int iCount, Append iAppend)
{
  KDN_DEBUG_SCOPE("KDNNodeAttr::ReplaceValueNodes");
  // Their number marks the border between old and new for the undo below. This relies on iAppend
  // adding at the end: with 2 old elements and a failure at the third new one, 4 are found and
  // positions 3 and 4 are removed.
  CATListValCATBaseUnknown_var OldValueNodes;
  HRESULT hr = KDNXmlUtil::GetElements(spIDOMElement, s_ValueTag, "", "", &OldValueNodes);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetElements");
  CATIDOMElement_var spIDOMElementOnParent(spIDOMElement);
  for (int i = 1; i <= iCount; i++) {
    hr = iAppend(i, spIDOMElementOnParent);
    if (FAILED(hr)) {
      // Read afresh instead of counted, so that an element which the failing iAppend had already
      // put in goes as well. The result of the undo is not looked at; the caller gets the first
      // error.
      CATListValCATBaseUnknown_var ValueNodes;
      if (SUCCEEDED(KDNXmlUtil::GetElements(spIDOMElement, s_ValueTag, "", "", &ValueNodes)))
        RemoveValueNodes(spIDOMElement, ValueNodes, OldValueNodes.Size() + 1);
      return hr;
    }
  }
  hr = RemoveValueNodes(spIDOMElement, OldValueNodes, 1);
  KDN_CHECK_HR(hr, "RemoveValueNodes");
  KDN_RETURN_OK;
}

}  // namespace

// ================================================================================
// KDNNodeAttr
// ================================================================================

KDNNodeAttr::KDNNodeAttr(const CATIDOMElement_var* pspIDOMElement)
    : m_spIDOMElement(pspIDOMElement ? *pspIDOMElement : CATIDOMElement_var()),
      m_bIsValid(0),
      m_bHashKeyIsSet(0),
      m_uiHashKey(0),
      m_Type(KDN_NODE_ATTR_TYPE_UNDEFINED)
{
}

KDNNodeAttr::KDNNodeAttr(const KDNNodeAttr& iOther) = default;
KDNNodeAttr& KDNNodeAttr::operator=(const KDNNodeAttr& iOther) = default;
KDNNodeAttr::~KDNNodeAttr() = default;

// One hook for the whole process, null when none is wanted. NoteBeforeWriteInto calls it ahead of
// a write, while the element still holds its old content, so the hook can still record that
// content.
KDNNodeAttr::BeforeWriteHook KDNNodeAttr::s_pBeforeWriteHook = nullptr;

void KDNNodeAttr::SetBeforeWriteHook(BeforeWriteHook pHook) { s_pBeforeWriteHook = pHook; }

void KDNNodeAttr::NoteBeforeWriteInto(const CATIDOMElement_var& spIDOMElement)
{
  if (s_pBeforeWriteHook && !!spIDOMElement) s_pBeforeWriteHook(spIDOMElement);
}

// The setters call this before their first change and partly before they have checked index or
// entry. A hook call therefore announces a possible write, and the write may still fail.
void KDNNodeAttr::NoteBeforeWrite() const { NoteBeforeWriteInto(m_spIDOMElement); }

// Common end of the constructors whose element is the attribute element itself: reads the name and
// sets type and validity together. On a null element or a failed read the object stays invalid and
// of undefined type, and the methods that check m_bIsValid refuse to work on it. Constructors
// return no result, so m_bIsValid carries it.
void KDNNodeAttr::Bind(KDNNodeAttrType iType)
{
  if (!m_spIDOMElement) return;
  static const CATUnicodeString usNameAttr(s_NameAttr);
  CATUnicodeString usName;
  if (FAILED(m_spIDOMElement->GetAttribute(usNameAttr, usName))) return;
  m_usName = usName;
  m_Type = iType;
  m_bIsValid = 1;
}

CATUnicodeString KDNNodeAttr::ToString(KDNToString iMode) const
{
  KDN_DEBUG_SCOPE("KDNNodeAttr::ToString");
  if (!m_bIsValid) KDN_TRACE_LINE("KDNNodeAttr::ToString -> m_bIsValid == FALSE !");
  return CATUnicodeString();
}

KDNNodeAttrType KDNNodeAttr::GetType() const
{
  return m_Type;
}

HRESULT KDNNodeAttr::GetName(CATUnicodeString* pusName) const
{
  KDN_DEBUG_SCOPE("KDNNodeAttr::GetName");
  KDN_CHECK_ASSERT(m_bIsValid);
  KDN_CHECK_ASSERT(pusName != NULL);
  *pusName = m_usName;
  KDN_RETURN_OK;
}

// Computes the key from the name on the first call and keeps it. The name is set during
// construction, so the kept key stays right; code that changes m_usName later must also clear
// m_bHashKeyIsSet, or operator== compares with the old key.
const unsigned int& KDNNodeAttr::GetHashKey() const
{
  if (!m_bHashKeyIsSet) {
    unsigned int uiHashKey = 0;
    uiHashKey %= m_usName;
    m_uiHashKey = uiHashKey;
    m_bHashKeyIsSet = 1;
  }
  return m_uiHashKey;
}

// Hands out the handler on the live element. Changes made through it go straight into the PDM
// node's XML without a call of the hook; for the hook to see them, the writer has to call
// NoteBeforeWriteInto first.
HRESULT KDNNodeAttr::GetXmlElement(CATIDOMElement_var* pspIDOMElement) const
{
  KDN_DEBUG_SCOPE("KDNNodeAttr::GetXmlElement");
  KDN_CHECK_ASSERT(m_bIsValid);
  KDN_CHECK_ASSERT(pspIDOMElement != NULL);
  *pspIDOMElement = m_spIDOMElement;
  KDN_CHECK_VAR(*pspIDOMElement);
  KDN_RETURN_OK;
}

HRESULT KDNNodeAttr::WriteXmlToString(CATUnicodeString* pusXmlString, unsigned char bWithDeclaration) const
{
  KDN_DEBUG_SCOPE("KDNNodeAttr::WriteXmlToString");
  KDN_CHECK_ASSERT(m_bIsValid);
  KDN_CHECK_ASSERT(pusXmlString != NULL);

  CATIXMLDOMDocumentBuilder_var spIXMLDOMDocumentBuilder;
  HRESULT hr = ::CreateCATIXMLDOMDocumentBuilder(CLSID_XML4C5_DOM, spIXMLDOMDocumentBuilder);
  KDN_CHECK_HR(hr, "::CreateCATIXMLDOMDocumentBuilder");
  KDN_CHECK_ASSERT(spIXMLDOMDocumentBuilder != NULL_var);
  CATIDOMNode_var spIDOMNode(m_spIDOMElement);
  KDN_CHECK_VAR(spIDOMNode);

  CATListValCATUnicodeString OptionNames;
  CATListValCATUnicodeString OptionValues;
  CATUnicodeString usXml;
  hr = spIXMLDOMDocumentBuilder->Write(spIDOMNode, &usXml, OptionNames, OptionValues);
  KDN_CHECK_HR(hr, "spIXMLDOMDocumentBuilder->Write");

  // The declaration is put in front by hand, followed by a line feed, when bWithDeclaration is
  // set. The output is assigned after the write has succeeded, so a failure leaves the caller's
  // string as it was.
  if (bWithDeclaration)
    *pusXmlString = CATUnicodeString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + usXml;
  else
    *pusXmlString = usXml;
  KDN_RETURN_OK;
}

// Two attributes count as equal when their names are, whatever their type and value. An invalid
// one equals nothing, itself included, and so operator!= gives 1 for it.
int KDNNodeAttr::operator==(const KDNNodeAttr& iOther) const
{
  KDN_DEBUG_SCOPE("KDNNodeAttr::operator ==");
  if (!m_bIsValid || !iOther.m_bIsValid) return 0;
  if (GetHashKey() != iOther.GetHashKey()) return 0;
  return m_usName == iOther.m_usName ? 1 : 0;
}

int KDNNodeAttr::operator!=(const KDNNodeAttr& iOther) const
{
  return *this == iOther ? 0 : 1;
}

// ================================================================================
// KDNStringAttr
// ================================================================================

KDNStringAttr::KDNStringAttr(const CATIDOMElement_var* pspIDOMElement) : KDNNodeAttr(pspIDOMElement)
{
  KDN_DEBUG_SCOPE("KDNStringAttr::KDNStringAttr");
  Bind(KDN_NODE_ATTR_TYPE_STRING);
}

KDNStringAttr::~KDNStringAttr() = default;

// Reads into a local first, so that *pusValue keeps its old content when the read fails. The other
// GetValue methods do the same.
HRESULT KDNStringAttr::GetValue(CATUnicodeString* pusValue) const
{
  KDN_DEBUG_SCOPE("KDNStringAttr::GetValue");
  KDN_CHECK_ASSERT(m_bIsValid);
  KDN_CHECK_ASSERT(pusValue != NULL);
  CATUnicodeString usValue;
  HRESULT hr = KDNXmlUtil::GetCharData(m_spIDOMElement, &usValue, 0);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetCharData");
  *pusValue = usValue;
  KDN_RETURN_OK;
}

// Passes the text on as given, line feeds and tabs included, unlike the list kinds, which strip
// them.
HRESULT KDNStringAttr::SetValue(const CATUnicodeString& usValue)
{
  KDN_DEBUG_SCOPE("KDNStringAttr::SetValue");
  KDN_CHECK_ASSERT(m_bIsValid);
  NoteBeforeWrite();
  CATIDOMElement_var spIDOMElement(m_spIDOMElement);
  HRESULT hr = KDNXmlUtil::SetCharDataToXmlNode(usValue, &spIDOMElement);
  KDN_CHECK_HR(hr, "KDNXmlUtil::SetCharDataToXmlNode");
  KDN_RETURN_OK;
}

CATUnicodeString KDNStringAttr::GetClass() const
{
  CATUnicodeString usClass;
  // A missing element and a failed read both give the empty text instead of an error;
  // IsObjectReference takes that as "no reference". GetObid works the same way.
  if (!m_spIDOMElement || FAILED(m_spIDOMElement->GetAttribute("class", usClass))) return CATUnicodeString();
  return usClass;
}

CATUnicodeString KDNStringAttr::GetObid() const
{
  CATUnicodeString usObid;
  if (!m_spIDOMElement || FAILED(m_spIDOMElement->GetAttribute("obid", usObid))) return CATUnicodeString();
  return usObid;
}

// A string attribute refers to a PDM object when its element carries both "class" and "obid". The
// outputs are filled in steps: without a reference only *pbIsObjRef is written, and with a null
// pbExists the lookup is skipped and pspIPdmObjNode is not filled either.
HRESULT KDNStringAttr::IsObjectReference(unsigned char* pbIsObjRef, unsigned char* pbExists,
                                         KDNIPdmObjNode_var* pspIPdmObjNode) const
{
  KDN_DEBUG_SCOPE("KDNStringAttr::IsObjectReference");
  KDN_CHECK_ASSERT(m_bIsValid);
  KDN_CHECK_ASSERT(pbIsObjRef != NULL);

  *pbIsObjRef = 0;
  const CATUnicodeString usClass = GetClass();
  const CATUnicodeString usObid = GetObid();
  if (usClass.IsNull() || usObid.IsNull()) KDN_RETURN_OK;

  *pbIsObjRef = 1;
  KDN_TRACE_LINE("KDNStringAttr::IsObjectReference -> '", m_usName, "' -> '", usClass, "'/'", usObid, "'");
  if (!pbExists) KDN_RETURN_OK;

  *pbExists = 0;
  // The obid is the key in the global node container. A reference whose node is not there is still
  // a success: *pbIsObjRef is 1 and *pbExists is 0.
  KDNIPdmNodeCont_var spIPdmNodeCont;
  HRESULT hr = KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDNIPdmNode_var spIPdmNode;
  CATBoolean bNodeFound = 0;
  hr = spIPdmNodeCont->GetPdmNodeByKey(usObid, &spIPdmNode, &bNodeFound);
  KDN_CHECK_HR(hr, "spIPdmNodeCont->GetPdmNodeByKey");

  if (bNodeFound && !!spIPdmNode) {
    *pbExists = 1;
    KDN_TRACE_LINE("KDNStringAttr::IsObjectReference -> PDM node exists:'", KDNTraceUtil::GetNodeString(spIPdmNode), "'");
  } else {
    KDN_TRACE_LINE("KDNStringAttr::IsObjectReference -> PDM node does not exist");
  }
  // The assignment asks the node for the object node interface. It gives null when there is no
  // node or the node is of another kind, so *pbExists can be 1 while this is null.
  if (pspIPdmObjNode) {
    *pspIPdmObjNode = spIPdmNode;
    if (!*pspIPdmObjNode) KDN_TRACE_LINE("KDNStringAttr::IsObjectReference -> PDM node is not an object node");
  }
  KDN_RETURN_OK;
}

CATUnicodeString KDNStringAttr::ToString(KDNToString iMode) const
{
  KDN_DEBUG_SCOPE("KDNStringAttr::ToString");
  if (!m_bIsValid) {
    KDN_TRACE_LINE("KDNStringAttr::ToString -> m_bIsValid == FALSE !");
    return CATUnicodeString();
  }
  CATUnicodeString usValue;
  if (FAILED(GetValue(&usValue))) {
    KDN_TRACE_LINE("KDNStringAttr::ToString -> GetValue FAILED !");
    return CATUnicodeString();
  }
  return usValue;
}

// ================================================================================
// KDNObjectAttr
// ================================================================================

KDNObjectAttr::KDNObjectAttr(const CATIDOMElement_var* pspIDOMElement, const CATBaseUnknown_var* pspObject)
    : KDNNodeAttr(pspIDOMElement)
{
  // Unlike in the other kinds, the element given here is the object's own, one level below the
  // attribute element. Each early return leaves the attribute invalid; the name may then be set
  // already, but GetName still refuses it.
  if (!m_spIDOMElement) return;

  // The name is the one of the enclosing attribute element.
  CATIDOMNode_var spIDOMNodeOnParent;
  if (FAILED(m_spIDOMElement->GetParentNode(spIDOMNodeOnParent))) return;
  CATIDOMElement_var spIDOMElementOnParent(spIDOMNodeOnParent);
  if (!spIDOMElementOnParent) return;
  CATUnicodeString usName;
  if (FAILED(spIDOMElementOnParent->GetAttribute(s_NameAttr, usName))) return;
  m_usName = usName;

  if (!pspObject) return;
  m_spObject = *pspObject;
  KDNINodeAttributes_var spINodeAttributes(m_spObject);
  if (!spINodeAttributes) return;
  if (FAILED(spINodeAttributes->SetXmlElement(m_spIDOMElement))) return;

  // Validity is set last, so a valid attribute has a name and an object that has accepted this
  // element. An attribute built without an object stays invalid.
  m_Type = KDN_NODE_ATTR_TYPE_OBJECT;
  m_bIsValid = 1;
}

KDNObjectAttr::KDNObjectAttr(const KDNObjectAttr& iOther) = default;
KDNObjectAttr& KDNObjectAttr::operator=(const KDNObjectAttr& iOther) = default;
KDNObjectAttr::~KDNObjectAttr() = default;

// ================================================================================
// KDNSimpleListAttr
// ================================================================================

KDNSimpleListAttr::KDNSimpleListAttr(const CATIDOMElement_var* pspIDOMElement) : KDNNodeAttr(pspIDOMElement)
{
  Bind(KDN_NODE_ATTR_TYPE_SIMPLE_LIST);
}

KDNSimpleListAttr::~KDNSimpleListAttr() = default;

// Looks the elements up anew on each call, so changes made elsewhere in the DOM are seen. A loop
// over GetValue therefore repeats the search for each value; GetValues gets them all with one
// search.
HRESULT KDNSimpleListAttr::GetValueNodes(CATListValCATBaseUnknown_var* pValueNodes) const
{
  HRESULT hr = KDNXmlUtil::GetElements(m_spIDOMElement, s_ValueTag, "", "", pValueNodes);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetElements");
  KDN_RETURN_OK;
}

HRESULT KDNSimpleListAttr::GetSize(int* piSize) const
{
  KDN_DEBUG_SCOPE("KDNSimpleListAttr::GetSize");
  KDN_CHECK_ASSERT(m_bIsValid);
  KDN_CHECK_ASSERT(piSize != NULL);
  CATListValCATBaseUnknown_var ValueNodes;
  HRESULT hr = GetValueNodes(&ValueNodes);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetElements");
  *piSize = ValueNodes.Size();
  KDN_RETURN_OK;
}

// Index is 1-based, and the upper bound can be checked only after the elements have been read.
// With 3 values, 1 to 3 are accepted and 0 and 4 fail.
HRESULT KDNSimpleListAttr::GetValue(int Index, CATUnicodeString* pusValue) const
{
  KDN_DEBUG_SCOPE("KDNSimpleListAttr::GetValue");
  KDN_CHECK_ASSERT(m_bIsValid);
  KDN_CHECK_ASSERT(pusValue != NULL);
  KDN_CHECK_ASSERT(Index >= 1);
  CATListValCATBaseUnknown_var ValueNodes;
  HRESULT hr = GetValueNodes(&ValueNodes);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetElements");
  KDN_CHECK_ASSERT(Index <= ValueNodes.Size());
  CATIDOMElement_var spIDOMElementOnNode(ValueNodes[Index]);
  KDN_CHECK_VAR(spIDOMElementOnNode);
  CATUnicodeString usValue;
  hr = KDNXmlUtil::GetCharData(spIDOMElementOnNode, &usValue, 0);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetCharData");
  *pusValue = usValue;
  KDN_RETURN_OK;
}

// Empties the list first. After a failure it holds the values before the failing one, so its
// content counts only on success.
HRESULT KDNSimpleListAttr::GetValues(CATListValCATUnicodeString* pValues) const
{
  KDN_DEBUG_SCOPE("KDNSimpleListAttr::GetValues");
  KDN_CHECK_ASSERT(m_bIsValid);
  KDN_CHECK_ASSERT(pValues != NULL);
  pValues->RemoveAll();
  CATListValCATBaseUnknown_var ValueNodes;
  HRESULT hr = GetValueNodes(&ValueNodes);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetElements");
  for (int i = 1; i <= ValueNodes.Size(); i++) {
    CATIDOMElement_var spIDOMElementOnNode(ValueNodes[i]);
    KDN_CHECK_VAR(spIDOMElementOnNode);
    CATUnicodeString usValue;
    hr = KDNXmlUtil::GetCharData(spIDOMElementOnNode, &usValue, 0);
    KDN_CHECK_HR(hr, "KDNXmlUtil::GetCharData");
    pValues->Append(usValue);
  }
  KDN_RETURN_OK;
}

// Changes an existing value and does not lengthen the list; to add values, use SetValues with the
// full list. Control characters are dropped here as in SetValues, so both ways store the same
// text.
HRESULT KDNSimpleListAttr::SetValue(int Index, const CATUnicodeString& usValue)
{
  KDN_DEBUG_SCOPE("KDNSimpleListAttr::SetValue");
  KDN_CHECK_ASSERT(m_bIsValid);
  KDN_CHECK_ASSERT(Index >= 1);
  NoteBeforeWrite();
  CATListValCATBaseUnknown_var ValueNodes;
  HRESULT hr = GetValueNodes(&ValueNodes);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetElements");
  KDN_CHECK_ASSERT(Index <= ValueNodes.Size());
  CATIDOMElement_var spIDOMElementOnNode(ValueNodes[Index]);
  KDN_CHECK_VAR(spIDOMElementOnNode);
  hr = KDNXmlUtil::SetCharDataToXmlNode(WithoutControlChars(usValue), &spIDOMElementOnNode);
  KDN_CHECK_HR(hr, "KDNXmlUtil::SetCharDataToXmlNode");
  KDN_RETURN_OK;
}

HRESULT KDNSimpleListAttr::SetValues(const CATListValCATUnicodeString& Values)
{
  KDN_DEBUG_SCOPE("KDNSimpleListAttr::SetValues");
  NoteBeforeWrite();
  HRESULT hr = ReplaceValueNodes(m_spIDOMElement, Values.Size(), [&](int i, CATIDOMElement_var& spIDOMElement) {
    HRESULT hrAppend = KDNXmlUtil::AppendNewValueNode(WithoutControlChars(Values[i]), i, &spIDOMElement);
    KDN_CHECK_HR(hrAppend, "KDNXmlUtil::AppendNewValueNode");
    KDN_RETURN_OK;
  });
  KDN_CHECK_HR(hr, "ReplaceValueNodes");
  KDN_RETURN_OK;
}

CATUnicodeString KDNSimpleListAttr::ToString(KDNToString iMode) const
{
  KDN_DEBUG_SCOPE("KDNSimpleListAttr::ToString");
  if (!m_bIsValid) {
    KDN_TRACE_LINE("KDNSimpleListAttr::ToString -> m_bIsValid == FALSE !");
    return CATUnicodeString("<invalid>");
  }
  CATListValCATUnicodeString Values;
  if (FAILED(GetValues(&Values))) {
    KDN_TRACE_LINE("KDNSimpleListAttr::ToString -> GetValues FAILED !");
    return CATUnicodeString();
  }
  CATUnicodeString usText;
  for (int i = 1; i <= Values.Size(); i++) {
    // A blank goes in front of each non-empty value except at the first position: "A", "", "B"
    // gives "A B", without a double blank. With KDN_TO_STRING_NO_SEPARATOR the same list gives
    // "AB".
    if (iMode != KDN_TO_STRING_NO_SEPARATOR && i > 1 && !Values[i].IsNull()) usText += " ";
    usText += Values[i];
  }
  return usText;
}

// ================================================================================
// KDNNameValueListAttr
// ================================================================================

KDNNameValueListAttr::KDNNameValueListAttr(const CATIDOMElement_var* pspIDOMElement) : KDNNodeAttr(pspIDOMElement)
{
  Bind(KDN_NODE_ATTR_TYPE_NAME_VALUE_LIST);
}

KDNNameValueListAttr::~KDNNameValueListAttr() = default;

// The name is cleaned the way the setters clean it, or an entry stored from "Part\tNo" as "PartNo"
// would not be found by the name it was set with. Finding no entry is a success with an empty
// list.
HRESULT KDNNameValueListAttr::GetNvEntries(const CATUnicodeString& usName,
                                           CATListValCATBaseUnknown_var* pEntries) const
{
  KDN_DEBUG_SCOPE("KDNNameValueListAttr::GetNvEntries");
  KDN_CHECK_ASSERT(pEntries != NULL);
  pEntries->RemoveAll();
  // The names are compared as the DOM hands them out: decoded.
  const CATUnicodeString usStoredName = WithoutControlChars(usName);
  if (!usStoredName.IsNull()) {
    HRESULT hr = KDNXmlUtil::GetElements(m_spIDOMElement, s_ValueTag, s_NameAttr, usStoredName, pEntries);
    KDN_CHECK_HR(hr, "KDNXmlUtil::GetElements");
    KDN_RETURN_OK;
  }
  // The empty name: the element filter would take it for "any value".
  CATListValCATBaseUnknown_var NamedNodes;
  // A name of nothing but control characters ends up here too. The search collects elements
  // whatever their name, and the loop keeps those whose name is really empty.
  HRESULT hr = KDNXmlUtil::GetElements(m_spIDOMElement, s_ValueTag, s_NameAttr, "", &NamedNodes);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetElements");
  for (int i = 1; i <= NamedNodes.Size(); i++) {
    CATIDOMElement_var spIDOMElementOnNode(NamedNodes[i]);
    KDN_CHECK_VAR(spIDOMElementOnNode);
    CATUnicodeString usEntryName;
    hr = spIDOMElementOnNode->GetAttribute(s_NameAttr, usEntryName);
    KDN_CHECK_HR(hr, "spIDOMElementOnNode->GetAttribute");
    if (usEntryName == usStoredName) pEntries->Append(NamedNodes[i]);
  }
  KDN_RETURN_OK;
}

// Narrows the search to a single entry: no entry is a failure, several give the first one found.
// Use NvValueIsDefined to ask for an entry without treating its absence as an error.
HRESULT KDNNameValueListAttr::GetNvEntryXmlElement(const CATUnicodeString& usName,
                                                   CATIDOMElement_var* pspIDOMElementOnNvEntry) const
{
  KDN_DEBUG_SCOPE("KDNNameValueListAttr::GetNvEntryXmlElement");
  KDN_CHECK_ASSERT(pspIDOMElementOnNvEntry != NULL);
  KDN_CHECK_ASSERT(m_bIsValid);
  CATListValCATBaseUnknown_var NameValueNodes;
  HRESULT hr = GetNvEntries(usName, &NameValueNodes);
  KDN_CHECK_HR(hr, "GetNvEntries");
  if (NameValueNodes.Size() == 0) KDN_RETURN_FAIL;
  if (NameValueNodes.Size() > 1)
    KDN_TRACE("'", usName, "' names ", NameValueNodes.Size(), " entries, taking the first");
  *pspIDOMElementOnNvEntry = NameValueNodes[1];
  KDN_CHECK_VAR(*pspIDOMElementOnNvEntry);
  KDN_RETURN_OK;
}

// Gives one name for each value element, duplicates and empty names included, so the i-th name
// belongs to the i-th entry.
HRESULT KDNNameValueListAttr::GetNvNames(CATListValCATUnicodeString* pNames) const
{
  KDN_DEBUG_SCOPE("KDNNameValueListAttr::GetNvNames");
  KDN_CHECK_ASSERT(m_bIsValid);
  KDN_CHECK_ASSERT(pNames != NULL);
  pNames->RemoveAll();
  CATListValCATBaseUnknown_var ValueNodes;
  HRESULT hr = KDNXmlUtil::GetElements(m_spIDOMElement, s_ValueTag, "", "", &ValueNodes);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetElements");
  for (int i = 1; i <= ValueNodes.Size(); i++) {
    CATIDOMElement_var spIDOMElementOnNode(ValueNodes[i]);
    KDN_CHECK_VAR(spIDOMElementOnNode);
    CATUnicodeString usName;
    hr = spIDOMElementOnNode->GetAttribute(s_NameAttr, usName);
    KDN_CHECK_HR(hr, "m_spIDOMElement->GetAttribute");
    pNames->Append(usName);
  }
  KDN_RETURN_OK;
}

HRESULT KDNNameValueListAttr::GetNvValue(const CATUnicodeString& usName, CATUnicodeString* pusValue) const
{
  KDN_DEBUG_SCOPE("KDNNameValueListAttr::GetNvValue");
  KDN_CHECK_ASSERT(m_bIsValid);
  KDN_CHECK_ASSERT(pusValue != NULL);
  CATIDOMElement_var spIDOMElementOnNvEntry;
  HRESULT hr = GetNvEntryXmlElement(usName, &spIDOMElementOnNvEntry);
  KDN_CHECK_HR(hr, "GetNvEntryXmlElement");
  CATUnicodeString usValue;
  hr = KDNXmlUtil::GetCharData(spIDOMElementOnNvEntry, &usValue, 0);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetCharData");
  *pusValue = usValue;
  KDN_RETURN_OK;
}

HRESULT KDNNameValueListAttr::GetNamesAndValues(CATListValCATUnicodeString* pNames,
                                                CATListValCATUnicodeString* pValues) const
{
  KDN_DEBUG_SCOPE("KDNNameValueListAttr::GetNamesAndValues");
  KDN_CHECK_ASSERT(m_bIsValid);
  KDN_CHECK_ASSERT(pNames != NULL);
  KDN_CHECK_ASSERT(pValues != NULL);
  pNames->RemoveAll();
  pValues->RemoveAll();
  // Each pair goes into the lists as it is read: after a failure they hold
  // the entries before it.
  struct Receiver : EntryReceiver {
    CATListValCATUnicodeString* pNames = nullptr;
    CATListValCATUnicodeString* pValues = nullptr;
    HRESULT Take(CATUnicodeString& usName, CATUnicodeString& usValue) override {
      // Both lists are appended to in one step, so they keep equal length, and position i in one
      // matches position i in the other.
      pNames->Append(usName);
      pValues->Append(usValue);
      return S_OK;
    }
  } IntoLists;
  IntoLists.pNames = pNames;
  IntoLists.pValues = pValues;
  HRESULT hr = GetEntries(IntoLists);
  KDN_CHECK_HR(hr, "GetEntries");
  KDN_RETURN_OK;
}

namespace {

// Walks the entries ("v" children) of the element once, in order, handing
// the list of them, each one's place in it and its name to iVisit; a failing
// visit ends the walk. The entries are read through the list, without a
// component for each.
template <class Visit>
HRESULT NameValueListEachEntry(const CATIDOMElement_var& spIDOMElement, Visit&& iVisit)
{
  KDN_DEBUG_SCOPE("KDNNameValueListAttr::EachEntry");
  static const CATUnicodeString usValueTag(s_ValueTag), usNameAttr(s_NameAttr);
  return KDNXmlUtil::ForEachChildElementAttribute(spIDOMElement, usValueTag, usNameAttr, iVisit);
}

// The value of the entry at iIndex of the list: the data of its first text
// or CDATA child, empty when it has none.
HRESULT NameValueListEntryValue(const CATIDOMNodeList_var& spIDOMNodeList, unsigned int iIndex,
                                CATUnicodeString* pusValue)
{
  // bFound is not passed on: an entry without text reads as empty, the same as one with an empty
  // text.
  CATBoolean bFound = FALSE;
  HRESULT hr = spIDOMNodeList->GetItemFirstCharacterData(iIndex, *pusValue, bFound);
  KDN_CHECK_HR(hr, "spIDOMNodeList->GetItemFirstCharacterData");
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNNameValueListAttr::GetEntries(std::vector<std::pair<CATUnicodeString, CATUnicodeString>>* pEntries) const
{
  KDN_DEBUG_SCOPE("KDNNameValueListAttr::GetEntries");
  KDN_CHECK_ASSERT(m_bIsValid);
  KDN_CHECK_ASSERT(pEntries != NULL);
  pEntries->clear();
  // Room for the entries a node mostly has, made once rather than grown.
  pEntries->reserve(16);
  struct Receiver : EntryReceiver {
    std::vector<std::pair<CATUnicodeString, CATUnicodeString>>* pEntries;
    HRESULT Take(CATUnicodeString& usName, CATUnicodeString& usValue) override {
      // The receiver may empty both strings by moving them, which saves copying the texts.
      // GetEntries does not use them after Take.
      pEntries->emplace_back(std::move(usName), std::move(usValue));
      return S_OK;
    }
  } IntoList;
  IntoList.pEntries = pEntries;
  return GetEntries(IntoList);
}

// The walk behind the other GetEntries and GetNamesAndValues. Entries come in order, duplicates
// included, and a failing Take ends the walk with its result.
HRESULT KDNNameValueListAttr::GetEntries(EntryReceiver& Receiver) const
{
  KDN_DEBUG_SCOPE("KDNNameValueListAttr::GetEntries");
  KDN_CHECK_ASSERT(m_bIsValid);
  // The children walked once, without a list of the entries in between.
  return NameValueListEachEntry(
      m_spIDOMElement, [&](const CATIDOMNodeList_var& spIDOMNodeList, unsigned int i, CATUnicodeString& usName) {
        CATUnicodeString usValue;
        HRESULT hr = NameValueListEntryValue(spIDOMNodeList, i, &usValue);
        KDN_CHECK_HR(hr, "NameValueListEntryValue");
        return Receiver.Take(usName, usValue);
      });
}

// Reads names and values as char pointers with their byte counts, without making a
// CATUnicodeString for each. The texts belong to the tree, so a receiver that wants to keep one
// must copy it.
HRESULT KDNNameValueListAttr::GetEntryTexts(EntryTextReceiver& Receiver) const
{
  KDN_DEBUG_SCOPE("KDNNameValueListAttr::GetEntryTexts");
  KDN_CHECK_ASSERT(m_bIsValid);
  KDN_CHECK_VAR(m_spIDOMElement);
  static const CATUnicodeString usValueTag(s_ValueTag), usNameAttr(s_NameAttr);
  // The entries' names and values as they lie in the tree.
  struct Texts : CATIDOMChildElementTexts {
    EntryTextReceiver* pReceiver = nullptr;
    HRESULT Take(const char* pcName, size_t uNameBytes, const char* pcValue, size_t uValueBytes) override {
      // A null value pointer is replaced by "", so that receivers need no null check for it. The
      // byte count is passed on unchanged.
      return pReceiver->TakeText(pcName, uNameBytes, pcValue ? pcValue : "", uValueBytes);
    }
  } Adapter;
  Adapter.pReceiver = &Receiver;
  // Only the receiver fails the reading: its result is handed back as it is.
  return m_spIDOMElement->ReadChildElementTexts(usValueTag, usNameAttr, Adapter);
}

// Looks the name up as GetNvValue does, so 1 means that GetNvValue has an entry to read. An entry
// with an empty value also counts as defined.
HRESULT KDNNameValueListAttr::NvValueIsDefined(const CATUnicodeString& usName, unsigned char* pbIsDefined) const
{
  KDN_DEBUG_SCOPE("KDNNameValueListAttr::NvValueIsDefined");
  KDN_CHECK_ASSERT(m_bIsValid);
  KDN_CHECK_ASSERT(pbIsDefined != NULL);
  CATListValCATBaseUnknown_var NameValueNodes;
  HRESULT hr = GetNvEntries(usName, &NameValueNodes);
  KDN_CHECK_HR(hr, "GetNvEntries");
  *pbIsDefined = NameValueNodes.Size() > 0 ? 1 : 0;
  KDN_RETURN_OK;
}

// Fails when the entry is missing and also when the entry lacks the XML attribute;
// *pusXmlAttrValue is untouched in both cases.
HRESULT KDNNameValueListAttr::GetNvEntryXmlAttrVal(const CATUnicodeString& usName,
                                                   const CATUnicodeString& usXmlAttrName,
                                                   CATUnicodeString* pusXmlAttrValue) const
{
  KDN_DEBUG_SCOPE("KDNNameValueListAttr::GetNvEntryXmlAttrVal");
  KDN_CHECK_ASSERT(pusXmlAttrValue != NULL);
  KDN_CHECK_ASSERT(m_bIsValid);
  CATIDOMElement_var spIDOMElementOnNvEntry;
  HRESULT hr = GetNvEntryXmlElement(usName, &spIDOMElementOnNvEntry);
  KDN_CHECK_HR(hr, "GetNvEntryXmlElement");
  unsigned char bHasAttribute = 0;
  CATUnicodeString usValue;
  hr = KDNXmlUtil::XmlNodeHasAttribute(spIDOMElementOnNvEntry, usXmlAttrName, &bHasAttribute, &usValue);
  KDN_CHECK_HR(hr, "KDNXmlUtil::XmlNodeHasAttribute");
  if (!bHasAttribute) KDN_RETURN_FAIL;
  *pusXmlAttrValue = usValue;
  KDN_RETURN_OK;
}

// Changes the entry of that name, or appends one when there is none. Unlike the readers, which
// take the first of several, it refuses a name that occurs more than once, because the choice of
// the entry to change would be arbitrary.
HRESULT KDNNameValueListAttr::SetNvValue(const CATUnicodeString& usName, const CATUnicodeString& usValue)
{
  KDN_DEBUG_SCOPE("KDNNameValueListAttr::SetNvValue");
  KDN_CHECK_ASSERT(m_bIsValid);
  NoteBeforeWrite();
  const CATUnicodeString usStoredName = WithoutControlChars(usName);
  const CATUnicodeString usStoredValue = WithoutControlChars(usValue);
  CATListValCATBaseUnknown_var NameValueNodes;
  HRESULT hr = GetNvEntries(usStoredName, &NameValueNodes);
  KDN_CHECK_HR(hr, "GetNvEntries");
  KDN_CHECK_ASSERT(NameValueNodes.Size() <= 1);
  if (NameValueNodes.Size() == 1) {
    CATIDOMElement_var spIDOMElementOnNode(NameValueNodes[1]);
    KDN_CHECK_VAR(spIDOMElementOnNode);
    hr = KDNXmlUtil::SetCharDataToXmlNode(usStoredValue, &spIDOMElementOnNode);
    KDN_CHECK_HR(hr, "KDNXmlUtil::SetCharDataToXmlNode");
  } else {
    CATIDOMElement_var spIDOMElement(m_spIDOMElement);
    hr = KDNXmlUtil::AppendNewNameValueNode(usStoredName, usStoredValue, 0, &spIDOMElement);
    KDN_CHECK_HR(hr, "KDNXmlUtil::AppendNewNameValueNode");
  }
  KDN_RETURN_OK;
}

// Adds without searching, so it can create a second entry of the same name. The readers by name go
// on taking the first, and SetNvValue then fails for that name.
HRESULT KDNNameValueListAttr::AppendNvEntry(const CATUnicodeString& usName, const CATUnicodeString& usValue)
{
  KDN_DEBUG_SCOPE("KDNNameValueListAttr::AppendNvEntry");
  KDN_CHECK_ASSERT(m_bIsValid);
  NoteBeforeWrite();
  CATIDOMElement_var spIDOMElement(m_spIDOMElement);
  HRESULT hr = KDNXmlUtil::AppendNewNameValueNode(WithoutControlChars(usName), WithoutControlChars(usValue), 0,
                                                  &spIDOMElement);
  KDN_CHECK_HR(hr, "KDNXmlUtil::AppendNewNameValueNode");
  KDN_RETURN_OK;
}

// Names and values pair up by position, so the sizes must match before any element is changed.
// Duplicate names are taken as they come.
HRESULT KDNNameValueListAttr::SetNamesAndValues(const CATListValCATUnicodeString& Names,
                                                const CATListValCATUnicodeString& Values)
{
  KDN_DEBUG_SCOPE("KDNNameValueListAttr::SetNamesAndValues");
  NoteBeforeWrite();
  KDN_CHECK_ASSERT(Names.Size() == Values.Size());
  HRESULT hr = ReplaceValueNodes(m_spIDOMElement, Names.Size(), [&](int i, CATIDOMElement_var& spIDOMElement) {
    HRESULT hrAppend = KDNXmlUtil::AppendNewNameValueNode(WithoutControlChars(Names[i]),
                                                          WithoutControlChars(Values[i]), i, &spIDOMElement);
    KDN_CHECK_HR(hrAppend, "KDNXmlUtil::AppendNewNameValueNode");
    KDN_RETURN_OK;
  });
  KDN_CHECK_HR(hr, "ReplaceValueNodes");
  KDN_RETURN_OK;
}

// ================================================================================
// KDNTableAttr
// ================================================================================

// The cells of a table, by the text of their "row" (in document order within
// a row), their number and the element they were collected from. Cells
// without "row" count but belong to no row.
struct KDNTableAttr::CellIndex {
  CATIDOMElement_var spIDOMElement;
  bool bCollected = false;
  int iCellCount = 0;
  // Keyed by text, not by number: "0" and "00" are different rows. Each list is 1-based, and the
  // place in it gives the column.
  std::unordered_map<std::u16string, CATListValCATBaseUnknown_var> Rows;

  // The cells whose "row" is usRow (null when none).
  const CATListValCATBaseUnknown_var* FindRow(const CATUnicodeString& usRow) const
  {
    auto it = Rows.find(usRow.GetUnits());
    return it == Rows.end() ? nullptr : &it->second;
  }
};

// A count of -1 marks one not made yet, since 0 is a valid result. The index is created empty here
// so that GetCellIndex can rely on a non-null m_spCellIndex.
KDNTableAttr::KDNTableAttr(const CATIDOMElement_var* pspIDOMElement)
    : KDNNodeAttr(pspIDOMElement), m_iNumberOfColumns(-1), m_iNumberOfRows(-1),
      m_spCellIndex(std::make_shared<CellIndex>())
{
  Bind(KDN_NODE_ATTR_TYPE_TABLE);
}

KDNTableAttr::~KDNTableAttr() = default;

// Collects the cells in one pass on first use, so later accesses to cells are hash lookups instead
// of searches through the XML. The result points into the kept index and stays usable until that
// is collected anew, which happens when the attribute's element is another one.
HRESULT KDNTableAttr::GetCellIndex(const CellIndex** ppCellIndex)
{
  CellIndex& Index = *m_spCellIndex;
  if (!Index.bCollected || Index.spIDOMElement != m_spIDOMElement) {
    // Marked as not collected before the old content goes, and as collected only after the loop.
    // If a read fails in between, the next call starts over instead of using half an index.
    Index.bCollected = false;
    Index.iCellCount = 0;
    Index.Rows.clear();
    CATListValCATBaseUnknown_var Cells;
    HRESULT hr = KDNXmlUtil::GetElements(m_spIDOMElement, s_ValueTag, "", "", &Cells);
    KDN_CHECK_HR(hr, "KDNXmlUtil::GetElements");
    for (int i = 1; i <= Cells.Size(); i++) {
      CATIDOMElement_var spIDOMElementOnCell(Cells[i]);
      KDN_CHECK_VAR(spIDOMElementOnCell);
      CATIDOMAttr_var spIDOMAttribute;
      hr = spIDOMElementOnCell->GetAttributeNode(s_RowAttr, spIDOMAttribute);
      KDN_CHECK_HR(hr, "spIDOMElementOnCell->GetAttributeNode");
      if (!spIDOMAttribute) continue;
      CATUnicodeString usRow;
      hr = spIDOMAttribute->GetValue(usRow);
      KDN_CHECK_HR(hr, "spIDOMAttribute->GetValue");
      Index.Rows[usRow.GetUnits()].Append(Cells[i]);
    }
    Index.iCellCount = Cells.Size();
    Index.spIDOMElement = m_spIDOMElement;
    Index.bCollected = true;
  }
  *ppCellIndex = &Index;
  KDN_RETURN_OK;
}

// The number of cells in row "0" counts as the width of the table: cells marked "0", "0", "0",
// "1", "1", "1" give 3. Without a row "0" the table has 0 columns, and so GetNumberOfRows gives 0
// as well.
HRESULT KDNTableAttr::GetNumberOfColumns(int* pNumberOfColumns)
{
  KDN_DEBUG_SCOPE("KDNTableAttr::GetNumberOfColumns");
  KDN_CHECK_ASSERT(m_bIsValid);
  KDN_CHECK_ASSERT(pNumberOfColumns != NULL);
  if (m_iNumberOfColumns == -1) {
    const CellIndex* pCellIndex = NULL;
    HRESULT hr = GetCellIndex(&pCellIndex);
    KDN_CHECK_HR(hr, "KDNXmlUtil::GetElements");
    const CATListValCATBaseUnknown_var* pFirstRowCells = pCellIndex->FindRow("0");
    m_iNumberOfColumns = pFirstRowCells ? pFirstRowCells->Size() : 0;
  }
  *pNumberOfColumns = m_iNumberOfColumns;
  KDN_RETURN_OK;
}

HRESULT KDNTableAttr::GetNumberOfRows(int* pNumberOfRows)
{
  KDN_DEBUG_SCOPE("KDNTableAttr::GetNumberOfRows");
  KDN_CHECK_ASSERT(m_bIsValid);
  KDN_CHECK_ASSERT(pNumberOfRows != NULL);
  if (m_iNumberOfRows == -1) {
    int NumberOfColumns = 0;
    HRESULT hr = GetNumberOfColumns(&NumberOfColumns);
    KDN_CHECK_HR(hr, "GetNumberOfColumns");
    if (NumberOfColumns == 0) {
      m_iNumberOfRows = 0;
    } else {
      const CellIndex* pCellIndex = NULL;
      hr = GetCellIndex(&pCellIndex);
      KDN_CHECK_HR(hr, "KDNXmlUtil::GetElements");
      // Rows are counted by division, not by their labels: 6 cells in 3 columns are 2 rows. 7
      // cells leave a remainder of 1 and fail, and m_iNumberOfRows stays -1, so the next call
      // checks again.
      const int Remainder = pCellIndex->iCellCount % NumberOfColumns;
      KDN_CHECK_ASSERT(Remainder == 0);
      m_iNumberOfRows = pCellIndex->iCellCount / NumberOfColumns;
    }
  }
  *pNumberOfRows = m_iNumberOfRows;
  KDN_RETURN_OK;
}

// Column and Row are 0-based and must lie inside the counted size, so an empty table accepts none.
HRESULT KDNTableAttr::GetDomElement(int Column, int Row, CATIDOMElement_var* pspIDOMElement)
{
  KDN_DEBUG_SCOPE("KDNTableAttr::GetDomElement");
  KDN_CHECK_ASSERT(m_bIsValid);
  KDN_CHECK_ASSERT(pspIDOMElement != NULL);
  int NumberOfColumns = 0;
  HRESULT hr = GetNumberOfColumns(&NumberOfColumns);
  KDN_CHECK_HR(hr, "GetNumberOfColumns");
  KDN_CHECK_ASSERT(Column >= 0);
  KDN_CHECK_ASSERT(Column < NumberOfColumns);
  int NumberOfRows = 0;
  hr = GetNumberOfRows(&NumberOfRows);
  KDN_CHECK_HR(hr, "GetNumberOfRows");
  KDN_CHECK_ASSERT(Row >= 0);
  KDN_CHECK_ASSERT(Row < NumberOfRows);

  CATUnicodeString usRow;
  // The row number becomes the text that keys the index, so Row 1 finds the cells marked "1" and
  // not those marked "01".
  usRow.BuildFromNum(Row, "%d");
  const int StringLength = usRow.GetLengthInChar();
  KDN_CHECK_ASSERT(StringLength > 0);
  const CellIndex* pCellIndex = NULL;
  hr = GetCellIndex(&pCellIndex);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetElements");
  const CATListValCATBaseUnknown_var NoCells;
  // The range check above cannot assure that the row exists, as rows are counted by division: 3
  // cells in row "0" and 3 in row "5" make 2 rows, yet Row 1 has no cells. The empty list then
  // fails the column check. The lists are 1-based, so Column 2 is read from position 3.
  const CATListValCATBaseUnknown_var* pRowCells = pCellIndex->FindRow(usRow);
  const CATListValCATBaseUnknown_var& RowCells = pRowCells ? *pRowCells : NoCells;
  // A row may hold fewer cells than row "0": never read past them.
  KDN_CHECK_ASSERT(Column < RowCells.Size());
  *pspIDOMElement = RowCells[Column + 1];
  KDN_CHECK_VAR(*pspIDOMElement);
  KDN_RETURN_OK;
}

HRESULT KDNTableAttr::GetValue(int Column, int Row, CATUnicodeString* pusValue)
{
  KDN_DEBUG_SCOPE("KDNTableAttr::GetValue");
  KDN_CHECK_ASSERT(m_bIsValid);
  KDN_CHECK_ASSERT(pusValue != NULL);
  CATIDOMElement_var spIDOMElementOnCell;
  HRESULT hr = GetDomElement(Column, Row, &spIDOMElementOnCell);
  KDN_CHECK_HR(hr, "GetDomElement");
  CATUnicodeString usValue;
  hr = KDNXmlUtil::GetCharData(spIDOMElementOnCell, &usValue, 0);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetCharData");
  *pusValue = usValue;
  KDN_RETURN_OK;
}

// Changes the text of an existing cell; the table cannot grow here. The cells and their rows stay
// as they are, so the kept index and counts remain right after the write. The text is passed on
// with its control characters.
HRESULT KDNTableAttr::SetValue(int Column, int Row, const CATUnicodeString& usValue)
{
  KDN_DEBUG_SCOPE("KDNTableAttr::SetValue");
  KDN_CHECK_ASSERT(m_bIsValid);
  NoteBeforeWrite();
  CATIDOMElement_var spIDOMElementOnCell;
  HRESULT hr = GetDomElement(Column, Row, &spIDOMElementOnCell);
  KDN_CHECK_HR(hr, "GetDomElement");
  hr = KDNXmlUtil::SetCharDataToXmlNode(usValue, &spIDOMElementOnCell);
  KDN_CHECK_HR(hr, "KDNXmlUtil::SetCharDataToXmlNode");
  KDN_RETURN_OK;
}
