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
  // ends the reading, the pairs before it stay, and is no failure here.
  hr = KDNStringUtil::ConvertStringToHt(m_usInfo, "|", "=", pSchemaFormInfoHt, 1);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE_LINE("KDNSchemaElementBase::GetInfoHt -> '", m_usInfo, "' is not a valid string !");
  }
  KDN_RETURN_OK;
}
