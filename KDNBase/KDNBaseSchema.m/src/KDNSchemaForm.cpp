// Schema forms, their frames and their elements.

#include "KDNSchemaForm.h"

#include <new>

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNSchemaElementUtil.h"
#include "KDNSchemaFormAttr.h"
#include "KDNSchemaFormElement.h"
#include "KDNSchemaFormFrame.h"
#include "KDNSchemaXmlUtil.h"
#include "KDNStringUtil.h"

namespace {

// The element at the 1-based Index of a form's or frame's list; the trace
// scope is the asking class's own.
HRESULT GetElementAt(const char* pcContext, const CATListPtrKDNSchemaFormElement& Elements, int Index,
                     KDNSchemaFormElement** ppFormElement) {
  // Shared by forms and frames, so that both apply the same 1-based range check. The element stays
  // owned by the list's owner, and the output is NULL when the index is refused.
  KDN_DEBUG_SCOPE(pcContext);
  KDN_CHECK_ASSERT(ppFormElement != NULL);
  *ppFormElement = NULL;
  KDN_CHECK_ASSERT((Index > 0) && (Index <= Elements.Size()));
  *ppFormElement = Elements[Index];
  KDN_CHECK_ASSERT(*ppFormElement != NULL);
  KDN_RETURN_OK;
}

}  // namespace

// ---- KDNSchemaFormElement ----

KDNSchemaFormElement::KDNSchemaFormElement()
    : m_bIsFrame(0),
      m_bIsAttribute(0),
      m_bIsKdnAttribute(0),
      m_bIsCusAttr(0),
      m_pSchemaFormFrame(NULL),
      m_pSchemaFormAttr(NULL) {}

// The element owns its frame or attribute object, and through the frame everything nested below
// it.
KDNSchemaFormElement::~KDNSchemaFormElement() { Empty(); }

KDNSchemaElementBase* KDNSchemaFormElement::CreateObject() { return new (std::nothrow) KDNSchemaFormElement(); }

// Flags and pointers are reset together because the list walkers take a set flag as a promise that
// the matching pointer is there.
void KDNSchemaFormElement::Empty() {
  m_bIsFrame = 0;
  m_bIsAttribute = 0;
  m_bIsKdnAttribute = 0;
  m_bIsCusAttr = 0;
  delete m_pSchemaFormFrame;
  m_pSchemaFormFrame = NULL;
  delete m_pSchemaFormAttr;
  m_pSchemaFormAttr = NULL;
}

// Wraps one child of a form or frame. The tag name decides whether a frame or an attribute object
// is built, and that object then reads the same XML element itself.
HRESULT KDNSchemaFormElement::InitFromElement(const CATIDOMElement_var& spIDOMElement) {
  KDN_DEBUG_SCOPE("KDNSchemaFormElement::InitFromElement");
  Empty();
  KDN_CHECK_VAR(spIDOMElement);
  CATUnicodeString usTagName;
  HRESULT hr = spIDOMElement->GetTagName(usTagName);
  KDN_CHECK_HR(hr, "spIDOMElement->GetTagName");
  if (usTagName == "frame") {
    m_pSchemaFormFrame = new KDNSchemaFormFrame();
    hr = m_pSchemaFormFrame->InitFromElement(spIDOMElement);
    KDN_CHECK_HR(hr, "m_pSchemaFormFrame->InitFromElement");
    // Set only after the frame was read, so a failed read never leaves an element that claims to
    // be a usable frame. The half-read object is already held by the member and is freed by Empty.
    m_bIsFrame = 1;
  } else if (usTagName == "formAttribute" || usTagName == "kdnFormAttribute" || usTagName == "cusAttr") {
    m_pSchemaFormAttr = new KDNSchemaFormAttr();
    hr = m_pSchemaFormAttr->InitFromElement(spIDOMElement);
    KDN_CHECK_HR(hr, "m_pSchemaFormAttr->InitFromElement");
    // The three attribute tags share one class and differ only in these flags, of which exactly
    // one becomes 1. For "cusAttr" they end as 0, 0, 1.
    m_bIsAttribute = usTagName == "formAttribute" ? 1 : 0;
    m_bIsKdnAttribute = usTagName == "kdnFormAttribute" ? 1 : 0;
    m_bIsCusAttr = usTagName == "cusAttr" ? 1 : 0;
  }
  // An unknown tag is no error: the element stays in the list with no flag set and both pointers
  // NULL, and the walkers pass over it. It still counts in the positions.
  KDN_RETURN_OK;
}

// Succeeds with a NULL frame when the element is not one, so the result code alone does not tell;
// test the flag or the pointer.
HRESULT KDNSchemaFormElement::GetFrameElement(KDNSchemaFormFrame** ppFormFrame) const {
  KDN_DEBUG_SCOPE("KDNSchemaFormElement::GetFrameElement");
  KDN_CHECK_ASSERT(ppFormFrame != NULL);
  *ppFormFrame = m_pSchemaFormFrame;
  KDN_RETURN_OK;
}

// Gives NULL for frames and unknown tags, again with a success code. The attribute object remains
// owned by this element.
HRESULT KDNSchemaFormElement::GetAttributeElement(KDNSchemaFormAttr** ppFormAttr) const {
  KDN_DEBUG_SCOPE("KDNSchemaFormElement::GetAttributeElement");
  KDN_CHECK_ASSERT(ppFormAttr != NULL);
  *ppFormAttr = m_pSchemaFormAttr;
  KDN_RETURN_OK;
}

// ---- KDNSchemaFormFrame ----

KDNSchemaFormFrame::KDNSchemaFormFrame() = default;

KDNSchemaFormFrame::~KDNSchemaFormFrame() { Empty(); }

KDNSchemaElementBase* KDNSchemaFormFrame::CreateObject() { return new (std::nothrow) KDNSchemaFormFrame(); }

void KDNSchemaFormFrame::Empty() { KDNSchemaElementUtil::DeleteAll(m_ListOfFormElements); }

HRESULT KDNSchemaFormFrame::InitFromElement(const CATIDOMElement_var& spIDOMElement) {
  KDN_DEBUG_SCOPE("KDNSchemaFormFrame::InitFromElement");
  Empty();
  KDN_CHECK_VAR(spIDOMElement);
  HRESULT hr = spIDOMElement->GetAttribute("name", m_usName);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute name");
  hr = spIDOMElement->GetAttribute("displayName", m_usDisplayName);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute displayName");
  // The info text is optional, so a failed read becomes an empty text, whereas name and
  // displayName are checked.
  if (FAILED(spIDOMElement->GetAttribute("info", m_usInfo))) m_usInfo = "";
  // The children are KDNSchemaFormElement objects, which may hold frames again; this is how frames
  // nest to any depth.
  hr = KDNSchemaXmlUtil::GetAllChildren(spIDOMElement, &m_ListOfFormElements, &KDNSchemaFormElement::CreateObject);
  KDN_CHECK_HR(hr, "KDNSchemaXmlUtil::GetAllChildren");
  KDN_RETURN_OK;
}

HRESULT KDNSchemaFormFrame::GetFormElementPtr(int Index, KDNSchemaFormElement** ppFormElement) const {
  return GetElementAt("KDNSchemaFormFrame::GetFormElementPtr", m_ListOfFormElements, Index, ppFormElement);
}

// Collects the "cusAttr" children in the order of the list. It does not descend into nested
// frames, so a caller that wants those has to visit each frame.
HRESULT KDNSchemaFormFrame::GetCusAttrs(CATListPtrKDNSchemaFormAttr* pCusAttrs) const {
  KDN_DEBUG_SCOPE("KDNSchemaFormFrame::GetCusAttrs");
  KDN_CHECK_ASSERT(pCusAttrs != NULL);
  pCusAttrs->RemoveAll();
  for (int i = 1; i <= GetFormElementCount(); ++i) {
    KDNSchemaFormElement* pFormElement = NULL;
    HRESULT hr = GetFormElementPtr(i, &pFormElement);
    KDN_CHECK_HR(hr, "GetFormElementPtr");
    KDN_CHECK_ASSERT(pFormElement != NULL);
    if (!pFormElement->IsCusAttr()) continue;
    KDNSchemaFormAttr* pFormAttr = NULL;
    hr = pFormElement->GetAttributeElement(&pFormAttr);
    KDN_CHECK_HR(hr, "pFormElement->GetAttributeElement");
    KDN_CHECK_ASSERT(pFormAttr != NULL);
    // Only the pointer is added. The caller must not delete it or use it after the frame has been
    // emptied or destroyed.
    pCusAttrs->Append(pFormAttr);
  }
  KDN_RETURN_OK;
}

// ---- KDNSchemaForm ----

KDNSchemaForm::KDNSchemaForm() = default;

KDNSchemaForm::~KDNSchemaForm() { Empty(); }

KDNSchemaElementBase* KDNSchemaForm::CreateObject() { return new (std::nothrow) KDNSchemaForm(); }

void KDNSchemaForm::Empty() {
  m_usName = "";
  m_usInfo = "";
  // Deleting the elements also takes down their frames and attributes, so nothing obtained from
  // the form's getters may outlive this call.
  KDNSchemaElementUtil::DeleteAll(m_ListOfFormElements);
}

HRESULT KDNSchemaForm::InitFromElement(const CATIDOMElement_var& spIDOMElement) {
  KDN_DEBUG_SCOPE("KDNSchemaForm::InitFromElement");
  Empty();
  KDN_CHECK_VAR(spIDOMElement);
  HRESULT hr = spIDOMElement->GetAttribute("name", m_usName);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute name");
  // A form without a name is refused before its children are read. The error is built from the
  // element, giving its tag and the missing attribute.
  if (m_usName == "") return KDNSchemaElementUtil::RequiredValueMissingReturn(spIDOMElement, "name");
  if (FAILED(spIDOMElement->GetAttribute("info", m_usInfo))) m_usInfo = "";
  // Both optional texts are set to empty on failure, whatever the failed call or an earlier read
  // left in them.
  if (FAILED(spIDOMElement->GetAttribute("defaultSortAttribute", m_usPdmDefaultSortAttrValue)))
    m_usPdmDefaultSortAttrValue = "";
  hr = KDNSchemaXmlUtil::GetAllChildren(spIDOMElement, &m_ListOfFormElements, &KDNSchemaFormElement::CreateObject);
  KDN_CHECK_HR(hr, "KDNSchemaXmlUtil::GetAllChildren");
  KDN_RETURN_OK;
}

HRESULT KDNSchemaForm::GetFormElementPtr(int Index, KDNSchemaFormElement** ppFormElement) const {
  return GetElementAt("KDNSchemaForm::GetFormElementPtr", m_ListOfFormElements, Index, ppFormElement);
}

// Lists the top-level frames only; frames inside them are reached through their own elements. The
// pointers are borrowed from the form.
HRESULT KDNSchemaForm::GetDirectChildFrames(CATListPtrKDNSchemaFormFrame* pDirectChildFrames) const {
  KDN_DEBUG_SCOPE("KDNSchemaForm::GetDirectChildFrames");
  KDN_CHECK_ASSERT(pDirectChildFrames != NULL);
  // Cleared first, so the result never mixes with what the caller's list held before.
  pDirectChildFrames->RemoveAll();
  for (int i = 1; i <= GetFormElementCount(); ++i) {
    KDNSchemaFormElement* pFormElement = NULL;
    HRESULT hr = GetFormElementPtr(i, &pFormElement);
    KDN_CHECK_HR(hr, "GetFormElementPtr");
    KDN_CHECK_ASSERT(pFormElement != NULL);
    if (!pFormElement->IsFrame()) continue;
    KDNSchemaFormFrame* pFormFrame = NULL;
    hr = pFormElement->GetFrameElement(&pFormFrame);
    KDN_CHECK_HR(hr, "pFormElement->GetFrameElement");
    KDN_CHECK_ASSERT(pFormFrame != NULL);
    pDirectChildFrames->Append(pFormFrame);
  }
  KDN_RETURN_OK;
}

// Searches the form's direct children only, not those inside frames, and returns the first match
// in list order. With "a" and "b" both carrying the info "X", an empty name finds "a", the name
// "b" finds the second, and "c" finds nothing.
HRESULT KDNSchemaForm::GetFormAttrWithKdnAttrInfo(const CATUnicodeString& usAttrName,
                                                  const CATUnicodeString& usKdnAttrInfo,
                                                  KDNSchemaFormAttr** ppFormAttr) const {
  KDN_DEBUG_SCOPE("KDNSchemaForm::GetFormAttrWithKdnAttrInfo");
  // An empty info text would match every attribute that has none, so it is ruled out as a search
  // key.
  KDN_CHECK_ASSERT(usKdnAttrInfo != "");
  KDN_CHECK_ASSERT(ppFormAttr != NULL);
  for (int i = 1; i <= GetFormElementCount(); ++i) {
    KDNSchemaFormElement* pFormElement = NULL;
    HRESULT hr = GetFormElementPtr(i, &pFormElement);
    KDN_CHECK_HR(hr, "GetFormElementPtr");
    KDN_CHECK_ASSERT(pFormElement != NULL);
    // Passes over frames and the other attribute kinds; only elements that report IsAttribute are
    // compared.
    if (!pFormElement->IsAttribute()) continue;
    KDNSchemaFormAttr* pFormAttr = NULL;
    hr = pFormElement->GetAttributeElement(&pFormAttr);
    KDN_CHECK_HR(hr, "pFormElement->GetAttributeElement");
    KDN_CHECK_ASSERT(pFormAttr != NULL);
    // An empty usAttrName switches the name test off, leaving the info text as the only criterion.
    if (!usAttrName.IsNull() && pFormAttr->GetName() != usAttrName) continue;
    if (pFormAttr->GetKdnAttrInfo() == usKdnAttrInfo) {
      *ppFormAttr = pFormAttr;
      KDN_RETURN_OK;
    }
  }
  // Not finding an attribute is a failure, and the output is not written in that case. Callers
  // have to look at the result code before using the pointer.
  KDN_RETURN_FAIL;
}

// Builds a single element from the key, the context and the name of the form. InitFromElement does
// not fill m_usContext, so the class attribute carries whatever was set on the form separately.
HRESULT KDNSchemaForm::ToXmlForDynamicActions(CATUnicodeString* pusFormXmlStr, const CATUnicodeString& usKey) const {
  KDN_DEBUG_SCOPE("KDNSchemaForm::ToXmlForDynamicActions");
  KDN_CHECK_ASSERT(pusFormXmlStr != NULL);
  // The values go into request XML: each escaped once.
  CATUnicodeString usXml("<d ");
  // An empty key drops the attribute altogether, while class and form are written even when their
  // texts are empty.
  if (!usKey.IsNull()) usXml += CATUnicodeString(" key= \"") + KDNStringUtil::ConvertDisplayStringToXmlStringByVal(usKey, 0, 0) + "\"";
  usXml += CATUnicodeString(" class= \"") + KDNStringUtil::ConvertDisplayStringToXmlStringByVal(m_usContext, 0, 0) +
           "\" form=\"" + KDNStringUtil::ConvertDisplayStringToXmlStringByVal(m_usName, 0, 0) + "\" />";
  *pusFormXmlStr = usXml;
  KDN_RETURN_OK;
}
