// Shared steps of the schema record's reader.

#include "KDNSchemaInitRules.h"

#include "CATError.h"
#include "CATIDOMNode.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNMessageUtil.h"
#include "KDNSchemaElementUtil.h"
#include "KDNXmlUtil.h"

namespace KDNSchemaInitRules {

// The element classes read their flags by the same rules.
unsigned char TrueExactly(const CATUnicodeString& usText) { return KDNSchemaElementUtil::IsExactlyTrue(usText); }

unsigned char NotFalseExactly(const CATUnicodeString& usText) { return usText == "false" ? 0 : 1; }

// The reader's switches compare as CATIA does: Compare answers 2 for the same
// text and 1 for the same text in other letter case.
bool IsTrueAnyCase(const CATUnicodeString& usText) { return usText.Compare("true") > 0; }

bool IsFalseAnyCase(const CATUnicodeString& usText) { return usText.Compare("false") > 0; }

HRESULT ReadAttr(const CATIDOMElement_var& spIDOMParent, const char* pcTag, const char* pcAttr,
                 CATUnicodeString* pusValue, unsigned char bRequired) {
  return KDNXmlUtil::GetChildElementAttrValue(spIDOMParent, pcTag, pcAttr, pusValue, bRequired);
}

HRESULT ReadLocal(const CATIDOMElement_var& spIDOMParent, const char* pcTag, const char* pcAttr,
                  CATUnicodeString* pusValue) {
  *pusValue = "";
  return KDNXmlUtil::GetChildElementAttrValue(spIDOMParent, pcTag, pcAttr, pusValue, 0);
}

HRESULT GetSingleSection(const CATIDOMElement_var& spIDOMParent, const char* pcTag,
                         CATListValCATBaseUnknown_var* pElements, CATIDOMElement_var* pspIDOMSection,
                         unsigned char* pbFound) {
  KDN_DEBUG_SCOPE("KDNSchemaInitRules::GetSingleSection");
  KDN_CHECK_ASSERT(pElements != NULL);
  KDN_CHECK_ASSERT(pspIDOMSection != NULL);
  KDN_CHECK_ASSERT(pbFound != NULL);
  *pbFound = 0;
  *pspIDOMSection = NULL_var;
  HRESULT hr = KDNXmlUtil::GetElements(spIDOMParent, pcTag, "", "", pElements);
  const CATUnicodeString usCall = CATUnicodeString("KDNXmlUtil::GetElements ") + pcTag;
  KDN_CHECK_HR(hr, usCall.ConvertToChar());
  if (pElements->Size() != 1) KDN_RETURN_OK;
  CATIDOMNode_var spIDOMNode((*pElements)[1]);
  KDN_CHECK_VAR(spIDOMNode);
  CATIDOMElement_var spIDOMElement(spIDOMNode);
  KDN_CHECK_VAR(spIDOMElement);
  *pspIDOMSection = spIDOMElement;
  *pbFound = 1;
  KDN_RETURN_OK;
}

HRESULT ReadPairedEntries(const CATIDOMElement_var& spIDOMSection, const char* pcChildTag, int iAttrCount,
                          const char* const* pcAttrs, CATListValCATUnicodeString* const* pValueLists) {
  KDN_DEBUG_SCOPE("KDNSchemaInitRules::ReadPairedEntries");
  KDN_CHECK_ASSERT(pcAttrs != NULL);
  KDN_CHECK_ASSERT(pValueLists != NULL);
  for (int a = 0; a < iAttrCount; a++) {
    KDN_CHECK_ASSERT(pValueLists[a] != NULL);
    pValueLists[a]->RemoveAll();
  }
  CATListValCATBaseUnknown_var Entries;
  HRESULT hr = KDNXmlUtil::GetElements(spIDOMSection, pcChildTag, "", "", &Entries);
  const CATUnicodeString usCall = CATUnicodeString("KDNXmlUtil::GetElements ") + pcChildTag;
  KDN_CHECK_HR(hr, usCall.ConvertToChar());
  for (int i = 1; i <= Entries.Size(); i++) {
    CATIDOMElement_var spIDOMEntry(Entries[i]);
    KDN_CHECK_VAR(spIDOMEntry);
    // All attributes first, so that an incomplete entry adds nothing.
    CATUnicodeString Values[8];
    KDN_CHECK_ASSERT(iAttrCount <= 8);
    for (int a = 0; a < iAttrCount; a++) {
      unsigned char bHasAttribute = 0;
      hr = KDNXmlUtil::XmlNodeHasAttribute(spIDOMEntry, pcAttrs[a], &bHasAttribute, &Values[a]);
      KDN_CHECK_HR(hr, "KDNXmlUtil::XmlNodeHasAttribute");
      if (!bHasAttribute) {
        KDNXmlUtil::OutputParsingError(spIDOMEntry, "Required attribute not found");
        KDN_TRACE("entry ", i, " of '", pcChildTag, "' has no attribute '", pcAttrs[a], "' !");
        CATError* pError = KDNMessageUtil::XmlElementMissingError(pcAttrs[a]);
        KDN_RETURN_ERROR(pError);
      }
    }
    for (int a = 0; a < iAttrCount; a++) pValueLists[a]->Append(Values[a]);
  }
  KDN_RETURN_OK;
}

}  // namespace KDNSchemaInitRules
