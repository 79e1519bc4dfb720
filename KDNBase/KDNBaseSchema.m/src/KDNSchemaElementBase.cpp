// The base of the schema's element classes: the info text as a table.

#include "KDNSchemaElementBase.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNStringUtil.h"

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
  CATListValCATUnicodeString Entries;
  hr = KDNStringUtil::ConvertStringToList(m_usInfo, "|", &Entries);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertStringToList");
  for (int i = 1; i <= Entries.Size(); i++) {
    CATListValCATUnicodeString NameAndValue;
    if (FAILED(KDNStringUtil::ConvertStringToList(Entries[i], "=", &NameAndValue)) || NameAndValue.Size() != 2) {
      KDN_TRACE_LINE("KDNSchemaElementBase::GetInfoHt -> '", m_usInfo, "' is not a valid string !");
      break;
    }
    hr = KDNHtUtil::SetValue(NameAndValue[1], NameAndValue[2], pSchemaFormInfoHt, 1);
    if (FAILED(hr)) {
      KDN_TRACE_LINE("KDNSchemaElementBase::GetInfoHt -> '", m_usInfo, "' is not a valid string !");
      break;
    }
  }
  KDN_RETURN_OK;
}
