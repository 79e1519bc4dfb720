// The base of the schema's element classes: the info text as a table.

#include "KDNSchemaElementBase.h"

#include <vector>

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"

namespace {

// The fields of usText cut at every usSeparator, empty fields included; an
// empty text gives one empty field.
std::vector<CATUnicodeString> Split(const CATUnicodeString& usText, const char* usSeparator) {
  std::vector<CATUnicodeString> Fields;
  const CATUnicodeString usSep(usSeparator);
  const int iSepLength = usSep.GetLengthInChar();
  int iStart = 0;
  for (;;) {
    const int iFound = usText.SearchSubString(usSep, iStart);
    if (iFound < 0) break;
    Fields.push_back(usText.SubString(iStart, iFound - iStart));
    iStart = iFound + iSepLength;
  }
  Fields.push_back(usText.SubString(iStart, usText.GetLengthInChar() - iStart));
  return Fields;
}

}  // namespace

HRESULT KDNSchemaElementBase::GetInfoHt(CATHashTabKDNHashTableStringValue* pSchemaFormInfoHt) const {
  KDN_DEBUG_SCOPE("KDNSchemaElementBase::GetInfoHt");
  KDN_CHECK_ASSERT(pSchemaFormInfoHt != NULL);

  HRESULT hr = KDNHtUtil::SetValue("visible", "false", pSchemaFormInfoHt, 1);
  KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  hr = KDNHtUtil::SetValue("title", "false", pSchemaFormInfoHt, 1);
  KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  if (m_usInfo.GetLengthInChar() == 0) KDN_RETURN_OK;

  // The pairs of the info text replace the whole table; a malformed entry
  // ends the reading, the pairs before it stay.
  KDNHashTableUtil::RemoveAll(pSchemaFormInfoHt, 1);
  for (const CATUnicodeString& usEntry : Split(m_usInfo, "|")) {
    const std::vector<CATUnicodeString> NameAndValue = Split(usEntry, "=");
    if (NameAndValue.size() != 2) {
      KDN_TRACE_LINE("KDNSchemaElementBase::GetInfoHt -> '", m_usInfo, "' is not a valid string !");
      break;
    }
    hr = KDNHtUtil::SetValue(NameAndValue[0], NameAndValue[1], pSchemaFormInfoHt, 1);
    if (FAILED(hr)) {
      KDN_TRACE_LINE("KDNSchemaElementBase::GetInfoHt -> '", m_usInfo, "' is not a valid string !");
      break;
    }
  }
  KDN_RETURN_OK;
}
