// The forms and data sources of the current schema: class forms and global
// forms, the completion of forms built at run time, data sources and the
// conversion between a data source's list positions and server actions.
// Everything handed out belongs to the schema.

#include <climits>

#include "KDNSchemaUtil.h"

#include "CATError.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNHashTableSchemaElementBasePtrValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNSchema.h"
#include "KDNSchemaDataSource.h"
#include "KDNSchemaDataSourceValue.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaFormAttr.h"
#include "KDNSchemaManager.h"
#include "KDNSchemaNode.h"

// ---- forms ---------------------------------------------------------------------------------------

HRESULT KDNSchemaUtil::GetFormPtr(const CATUnicodeString& usNodeName, const CATUnicodeString& usFormName,
                                  KDNSchemaForm** ppForm) {
  // Finds a form that belongs to one class: first the schema node by its name, then the form
  // within that node. The overload below takes only a form name and searches the global forms of
  // the schema.
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetFormPtr");
  KDN_CHECK_ASSERT(ppForm != NULL);
  *ppForm = NULL;

  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  // Success is taken to mean that there is a current schema; the pointer is used without a null
  // test here and in the other methods that fetch it.
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  // An object of that name comes before a relation of that name.
  KDNSchemaNode* pSchemaNode = NULL;
  hr = pSchema->GetNodePtr(usNodeName, &pSchemaNode);
  KDN_CHECK_HR(hr, "pSchema->GetNodePtr");
  KDN_CHECK_ASSERT(pSchemaNode != NULL);
  KDNSchemaForm* pForm = NULL;
  hr = pSchemaNode->GetFormPtr(usFormName, &pForm);
  KDN_CHECK_HR(hr, "pSchemaNode->GetFormPtr");
  KDN_CHECK_ASSERT(pForm != NULL);
  *ppForm = pForm;
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::GetFormPtr(const CATUnicodeString& usFormName, KDNSchemaForm** ppForm) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetFormPtr");
  KDN_CHECK_ASSERT(ppForm != NULL);
  *ppForm = NULL;

  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  KDNSchemaForm* pForm = NULL;
  hr = pSchema->GetFormPtr(usFormName, &pForm);
  // A failed lookup and a success without a form both count as missing. They part again below: a
  // failing code is returned as it came, so that its message survives, and the general failure is
  // used only when there is no code to pass on.
  if (FAILED(hr) || !pForm) {
    // The schema's missing-element message stays the error of the result.
    KDN_TRACE_LINE("KDNSchemaUtil::GetFormPtr -> \"", usFormName, "\" does not exist.");
    if (FAILED(hr)) return hr;
    KDN_RETURN_FAIL;
  }
  *ppForm = pForm;
  KDN_RETURN_OK;
}

namespace {

// One of the global forms with a fixed name, through the schema's own getter.
HRESULT GetFixedForm(HRESULT (KDNSchema::*pGetter)(KDNSchemaForm**), const char* pcGetterName,
                     KDNSchemaForm** ppForm) {
  // Does the work for the three getters below, which differ only in the schema method they name.
  // The check of ppForm sits here, so they need none; the getter's name is passed along only to
  // label a failure.
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetFixedForm");
  KDN_CHECK_ASSERT(ppForm != NULL);
  *ppForm = NULL;

  KDNSchema* pSchema = NULL;
  HRESULT hr = KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  KDNSchemaForm* pForm = NULL;
  hr = (pSchema->*pGetter)(&pForm);
  KDN_CHECK_HR(hr, pcGetterName);
  KDN_CHECK_ASSERT(pForm != NULL);
  *ppForm = pForm;
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNSchemaUtil::GetLoginFormPtr(KDNSchemaForm** ppForm) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetLoginFormPtr");
  return GetFixedForm(&KDNSchema::GetLoginFormPtr, "pSchema->GetLoginFormPtr", ppForm);
}

HRESULT KDNSchemaUtil::GetLocalWorkspaceFormPtr(KDNSchemaForm** ppForm) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetLocalWorkspaceFormPtr");
  return GetFixedForm(&KDNSchema::GetLocalWorkspaceFormPtr, "pSchema->GetLocalWorkspaceFormPtr", ppForm);
}

HRESULT KDNSchemaUtil::GetPdmSessionConfigFormPtr(KDNSchemaForm** ppForm) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetPdmSessionConfigFormPtr");
  return GetFixedForm(&KDNSchema::GetPdmSessionConfigFormPtr, "pSchema->GetPdmSessionConfigFormPtr", ppForm);
}

HRESULT KDNSchemaUtil::SetAllFormAttributeDefaultValues(KDNSchemaForm* pForm) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::SetAllFormAttributeDefaultValues");
  KDN_CHECK_ASSERT(pForm != NULL);

  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  // A link that fails leaves that attribute without defaults; the form is
  // still usable.
  hr = GlobalSchemaManager.SetAllFormAttributeDefaultValues(*pSchema, pForm);
  KDN_CHECK_HR_TRACE(hr, "GlobalSchemaManager.SetAllFormAttributeDefaultValues");
  KDN_RETURN_OK;
}

// ---- data sources --------------------------------------------------------------------------------

HRESULT KDNSchemaUtil::GetDataSourcePtr(const CATUnicodeString& usDataSourceName,
                                        KDNSchemaDataSource** ppDataSource) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetDataSourcePtr");
  KDN_CHECK_ASSERT(ppDataSource != NULL);
  *ppDataSource = NULL;

  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  KDNSchemaDataSource* pDataSource = NULL;
  hr = pSchema->GetDataSourcePtr(usDataSourceName, &pDataSource);
  KDN_CHECK_HR(hr, "pSchema->GetDataSourcePtr");
  KDN_CHECK_ASSERT(pDataSource != NULL);
  *ppDataSource = pDataSource;
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::GetCorrespondingPartDataSourcePtr(const KDNSchemaForm* pForm,
                                                         KDNSchemaDataSource** ppDataSource) {
  // Looks for the form attribute tagged as the corresponding part and hands out the data source
  // linked to it. The output must already be null on entry: it is checked, not cleared.
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetCorrespondingPartDataSourcePtr");
  KDN_CHECK_ASSERT(pForm != NULL);
  KDN_CHECK_ASSERT(ppDataSource != NULL);
  KDN_CHECK_ASSERT(*ppDataSource == NULL);

  KDNSchemaFormAttr* pFormAttr = NULL;
  HRESULT hr = pForm->GetFormAttrWithKdnAttrInfo("", usKDNATTRINFO_CORRESPONDINGPART, &pFormAttr);
  if (FAILED(hr)) {
    // A form that cannot be searched is a failure of its own; only the
    // plain miss means that the form has no such attribute.
    CATError* pError = CATError::CATGetLastError(hr);
    // An error object behind the code marks a real search failure, which is returned as such. The
    // reference obtained for this test is given back first, because the next check leaves the
    // method.
    if (pError) {
      pError->Release();
      KDN_CHECK_HR(hr, "pForm->GetFormAttrWithKdnAttrInfo");
    }
  }
  if (FAILED(hr) || !pFormAttr) {
    KDN_TRACE("the form has no attribute tagged '", usKDNATTRINFO_CORRESPONDINGPART, "'");
    KDN_RETURN_FAIL;
  }
  KDNSchemaDataSource* pDataSource = pFormAttr->GetDataSourcePtr();
  if (!pDataSource) {
    KDN_TRACE("the attribute tagged '", usKDNATTRINFO_CORRESPONDINGPART, "' has no data source");
    KDN_RETURN_FAIL;
  }
  *ppDataSource = pDataSource;
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::DataSourceValueIndexToServerActionInfo(KDNSchemaDataSource* pDataSource, int Index,
                                                              CATUnicodeString* pusAction,
                                                              CATUnicodeString* pusActionData) {
  // List positions count from 0 and data source values from 1, so position 0 reads value 1 and
  // position 2 reads value 3. ServerActionInfoToDataSourceValueIndex is the way back.
  KDN_DEBUG_SCOPE("KDNSchemaUtil::DataSourceValueIndexToServerActionInfo");
  KDN_CHECK_ASSERT(pDataSource != NULL);
  KDN_CHECK_ASSERT(pusAction != NULL);
  KDN_CHECK_ASSERT(pusActionData != NULL);
  // A list without selection gives -1: no value.
  KDN_CHECK_ASSERT(Index >= 0);
  // Index + 1 below would overflow at INT_MAX, so that position is refused beforehand.
  KDN_CHECK_ASSERT(Index < INT_MAX);

  KDNSchemaDataSourceValue* pValue = NULL;
  HRESULT hr = pDataSource->GetValuePtr(Index + 1, &pValue);
  KDN_CHECK_HR(hr, "pDataSource->GetValuePtr");
  KDN_CHECK_ASSERT(pValue != NULL);
  const CATUnicodeString usAction = pValue->GetAction();
  // A value without an action cannot be sent to the server as one and is refused, while empty
  // action data is accepted. Both outputs stay untouched until this check has passed.
  KDN_CHECK_ASSERT(usAction != "");
  *pusAction = usAction;
  *pusActionData = pValue->GetActionData();
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::ServerActionInfoToDataSourceValueIndex(KDNSchemaDataSource* pDataSource,
                                                              const CATUnicodeString& usAction,
                                                              const CATUnicodeString& usActionData, int* pIndex) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::ServerActionInfoToDataSourceValueIndex");
  KDN_CHECK_ASSERT(pDataSource != NULL);
  KDN_CHECK_ASSERT(pIndex != NULL);
  // Every value with an empty action would match an empty search, so it is refused, in line with
  // the opposite conversion.
  KDN_CHECK_ASSERT(usAction != "");
  *pIndex = -1;

  // Counted anew every time: the first count may fill a data source of the
  // PDM session.
  for (int iValue = 1; iValue <= pDataSource->GetValuesCount(); iValue++) {
    KDNSchemaDataSourceValue* pValue = NULL;
    HRESULT hr = pDataSource->GetValuePtr(iValue, &pValue);
    KDN_CHECK_HR(hr, "pDataSource->GetValuePtr");
    KDN_CHECK_ASSERT(pValue != NULL);
    // Action and action data must both match, since several values may share an action and differ
    // only in the data. The first match wins: a hit on value 3 gives position 2. Without a hit the
    // index stays -1 and the call fails.
    if (pValue->GetAction() == usAction && pValue->GetActionData() == usActionData) {
      *pIndex = iValue - 1;
      KDN_RETURN_OK;
    }
  }
  KDN_TRACE("no value with the action '", usAction, "' and the action data '", usActionData, "'");
  KDN_RETURN_FAIL;
}

HRESULT KDNSchemaUtil::DataSourceValueListToHashtable(KDNSchemaDataSource* pDataSource,
                                                      CATHashTabKDNHashTableSchemaElementBasePtrValue* pValuesHt) {
  // Fills the table with pointers to the values, keyed by their names. It is a best effort: values
  // that cannot be read or stored are traced and passed over, and the result is still success, so
  // the table may hold fewer entries than the data source.
  KDN_DEBUG_SCOPE("KDNSchemaUtil::DataSourceValueListToHashtable");
  KDN_CHECK_ASSERT(pDataSource != NULL);
  KDN_CHECK_ASSERT(pValuesHt != NULL);

  // The entries are freed; the values belong to the data source.
  HRESULT hr = KDNHashTableUtil::RemoveAll(pValuesHt, TRUE);
  KDN_CHECK_HR_TRACE(hr, "KDNHashTableUtil::RemoveAll");
  const int iCount = pDataSource->GetValuesCount();
  for (int iValue = 1; iValue <= iCount; iValue++) {
    KDNSchemaDataSourceValue* pValue = NULL;
    hr = pDataSource->GetValuePtr(iValue, &pValue);
    KDN_CHECK_HR_TRACE(hr, "pDataSource->GetValuePtr");
    if (FAILED(hr) || !pValue) continue;
    // A later value of the same name replaces the earlier one.
    hr = KDNHtUtil::SetValue(pValue->GetName(), pValue, pValuesHt, TRUE);
    KDN_CHECK_HR_TRACE(hr, "KDNHtUtil::SetValue");
  }
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::GetFirstDataSourceValue(const CATUnicodeString& usDataSourceName, CATUnicodeString* pusValue) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetFirstDataSourceValue");
  KDN_CHECK_ASSERT(pusValue != NULL);

  KDNSchemaDataSource* pDataSource = NULL;
  HRESULT hr = GetDataSourcePtr(usDataSourceName, &pDataSource);
  KDN_CHECK_HR(hr, "GetDataSourcePtr");
  // Checked before the read, because value 1 exists only in a data source that is not empty. The
  // count comes first also because it may be what fills a data source of the PDM session.
  KDN_CHECK_ASSERT(pDataSource->GetValuesCount() > 0);
  KDNSchemaDataSourceValue* pValue = NULL;
  hr = pDataSource->GetValuePtr(1, &pValue);
  KDN_CHECK_HR(hr, "pDataSource->GetValuePtr");
  KDN_CHECK_ASSERT(pValue != NULL);
  const CATUnicodeString usValue = pValue->GetName();
  // An empty name is refused, so success always comes with a usable value; on failure the caller's
  // string is left as it was.
  KDN_CHECK_ASSERT(usValue != "");
  *pusValue = usValue;
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::RemovePdmSessionDataSourceValues() {
  // Tables filled by DataSourceValueListToHashtable hold pointers to values the data sources own,
  // not copies, so one filled before this call must not be relied on afterwards.
  KDN_DEBUG_SCOPE("KDNSchemaUtil::RemovePdmSessionDataSourceValues");
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  hr = pSchema->RemovePdmSessionDataSourceValues();
  KDN_CHECK_HR(hr, "pSchema->RemovePdmSessionDataSourceValues");
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::ShowDataSourceNlsValues(unsigned char* pbShowDataSourceNlsValues) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::ShowDataSourceNlsValues");
  KDN_CHECK_ASSERT(pbShowDataSourceNlsValues != NULL);
  *pbShowDataSourceNlsValues = FALSE;

  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  // The setting is text and only the exact word "true" switches it on: an empty value, "1" or
  // "TRUE" all give FALSE.
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  *pbShowDataSourceNlsValues = pSchema->GetShowDataSourceNlsValues() == "true" ? TRUE : FALSE;
  KDN_RETURN_OK;
}
