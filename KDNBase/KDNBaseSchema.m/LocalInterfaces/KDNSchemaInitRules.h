#ifndef KDNSchemaInitRules_h
#define KDNSchemaInitRules_h
// Shared steps of the schema record's reader (KDNSchemaInit*.cpp): the flag
// rules, the attribute reads of the KDNSchema element's children and the
// lookup of a section element that must occur exactly once.
//
// Flag rules. A flag is decided from the text of its attribute:
//   TrueExactly      1 for the text "true" exactly, else 0
//   NotFalseExactly  0 for the text "false" exactly, else 1
//   IsTrueAnyCase    "true" in any letter case
//   IsFalseAnyCase   "false" in any letter case
// An absent element or attribute reads as the empty text.

#include "CATIDOMElement.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

namespace KDNSchemaInitRules {

unsigned char TrueExactly(const CATUnicodeString& usText);
unsigned char NotFalseExactly(const CATUnicodeString& usText);
bool IsTrueAnyCase(const CATUnicodeString& usText);
bool IsFalseAnyCase(const CATUnicodeString& usText);

// The attribute of the first direct child with the tag into *pusValue, which
// keeps its value when the child or the attribute is absent (then a failure
// only with bRequired).
HRESULT ReadAttr(const CATIDOMElement_var& spIDOMParent, const char* pcTag, const char* pcAttr,
                 CATUnicodeString* pusValue, unsigned char bRequired = 0);
// The same into a text that is emptied first.
HRESULT ReadLocal(const CATIDOMElement_var& spIDOMParent, const char* pcTag, const char* pcAttr,
                  CATUnicodeString* pusValue);

// The direct child element with the tag when there is exactly one:
// *pbFound 1 and the element in *pspIDOMSection. None or several: *pbFound 0.
// The elements are collected into *pElements (the reader's one element
// list), which the collection empties first. A failing collection is
// returned with the expression "KDNXmlUtil::GetElements " and the tag.
HRESULT GetSingleSection(const CATIDOMElement_var& spIDOMParent, const char* pcTag,
                         CATListValCATBaseUnknown_var* pElements, CATIDOMElement_var* pspIDOMSection,
                         unsigned char* pbFound);

// Reads paired attributes of every direct child element with the tag, entry
// by entry: the value of pcAttrs[i] of each child is appended to
// *pValueLists[i]. A child that lacks one of the attributes fails the read
// (parsing error "Required attribute not found" on the child, the user error
// "KDNMessageUtil.XmlElementMissing_1006" naming the attribute); the lists
// then hold the entries before that child. The lists are emptied first.
HRESULT ReadPairedEntries(const CATIDOMElement_var& spIDOMSection, const char* pcChildTag, int iAttrCount,
                          const char* const* pcAttrs, CATListValCATUnicodeString* const* pValueLists);

}  // namespace KDNSchemaInitRules

#endif
