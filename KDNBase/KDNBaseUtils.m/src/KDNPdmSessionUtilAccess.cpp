// The PDM session: typed access to the session attribute store.

#include "KDNPdmSessionUtil.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableStringListValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNMessageUtil.h"
#include "KDNTraceUtil.h"

// ---- internal lookups -------------------------------------------------------

HRESULT KDNPdmSessionUtil::GetPdmSessionStringAttributeInternal(const CATUnicodeString& usAttrName,
                                                                CATUnicodeString* pusAttrValue,
                                                                const unsigned char& bTrace) {
  KDN_CHECK_ASSERT(usAttrName.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pusAttrValue != NULL);

  KDNHashTableValue* pValue = NULL;
  KDNHashTableUtil::Find(usAttrName, StringTable(), &pValue, 1);
  KDNHashTableStringValue* pStringValue = dynamic_cast<KDNHashTableStringValue*>(pValue);
  if (!pStringValue) {
    if (bTrace && KDNDebugUtil::IsTraceOn())
      KDNDebugUtil::WriteLine("KDNPdmSessionUtil::GetPdmSessionStringAttributeInternal -> usAttrName [", usAttrName,
                              "] is not set !");
    *pusAttrValue = "";
    return E_FAIL;
  }
  *pusAttrValue = pStringValue->GetValue();
  return S_OK;
}

HRESULT KDNPdmSessionUtil::GetPdmSessionListAttributeInternal(const CATUnicodeString& usAttrName,
                                                              CATListValCATUnicodeString** ppAttrValues,
                                                              const unsigned char& bTrace) {
  KDN_CHECK_ASSERT(usAttrName.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(ppAttrValues != NULL);

  KDNHashTableValue* pValue = NULL;
  KDNHashTableUtil::Find(usAttrName, StringListTable(), &pValue, 1);
  KDNHashTableStringListValue* pListValue = dynamic_cast<KDNHashTableStringListValue*>(pValue);
  if (!pListValue) {
    if (bTrace && KDNDebugUtil::IsTraceOn())
      KDNDebugUtil::WriteLine("KDNPdmSessionUtil::GetPdmSessionListAttributeInternal -> usAttrName [", usAttrName,
                              "] is not set !");
    return E_FAIL;
  }
  CATListValCATUnicodeString* pList = pListValue->GetValuesPtr();
  KDN_CHECK_ASSERT(pList != NULL);
  *ppAttrValues = pList;
  return S_OK;
}

HRESULT KDNPdmSessionUtil::GetPdmSessionBooleanAttributeInternal(const CATUnicodeString& usAttrName,
                                                                 unsigned char* pbAttrValue,
                                                                 const unsigned char& bTrace) {
  KDN_CHECK_ASSERT(usAttrName.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pbAttrValue != NULL);

  KDNHashTableValue* pValue = NULL;
  KDNHashTableUtil::Find(usAttrName, StringTable(), &pValue, 1);
  KDNHashTableStringValue* pStringValue = dynamic_cast<KDNHashTableStringValue*>(pValue);
  if (!pStringValue) {
    if (bTrace && KDNDebugUtil::IsTraceOn())
      KDNDebugUtil::WriteLine("KDNPdmSessionUtil::GetPdmSessionBooleanAttributeInternal -> usAttrName [", usAttrName,
                              "] is not set !");
    return E_FAIL;
  }
  const CATUnicodeString& usText = pStringValue->GetValue();
  const unsigned char bTrue = usText == "true";
  const unsigned char bFalse = usText == "false";
  KDN_CHECK_ASSERT(bTrue || bFalse);
  *pbAttrValue = bTrue ? TRUE : FALSE;
  return S_OK;
}

// ---- name mappers -------------------------------------------------------------

HRESULT KDNPdmSessionUtil::GetPdmSessionStringAttrName(const KDNPdmSessionStringAttr& StringAttr,
                                                       CATUnicodeString* pusAttrName) {
  KDN_CHECK_ASSERT((StringAttr >= PDMSESSION_STRINGATTR_FIRST) && (StringAttr <= PDMSESSION_STRINGATTR_LAST));
  KDN_CHECK_ASSERT(pusAttrName != NULL);
  switch (StringAttr) {
    case PDMSESSION_STRINGATTR_BOMINSTNAME: *pusAttrName = GetBomInstNameAttr(); break;
    case PDMSESSION_STRINGATTR_INSTANCEDESCRIPTION: *pusAttrName = "catiaInstanceDescriptionAttribute"; break;
    case PDMSESSION_STRINGATTR_PARTNUMBER: *pusAttrName = GetCatiaPartNumberAttribute(); break;
    case PDMSESSION_STRINGATTR_NOMENCLATURE: *pusAttrName = "catiaNomenclatureAttribute"; break;
    case PDMSESSION_STRINGATTR_DEFINITION: *pusAttrName = "catiaDefinitionAttribute"; break;
    case PDMSESSION_STRINGATTR_REVISION: *pusAttrName = "catiaRevisionAttribute"; break;
    case PDMSESSION_STRINGATTR_REFERENCEDESCRIPTION: *pusAttrName = "catiaReferenceDescriptionAttribute"; break;
    case PDMSESSION_STRINGATTR_INITIALVERSIONPART: *pusAttrName = "InitialKdnVersionPart"; break;
    case PDMSESSION_STRINGATTR_INITIALVERSIONFILE: *pusAttrName = "InitialKdnVersionFile"; break;
    case PDMSESSION_STRINGATTR_PDMPARTCLASS: *pusAttrName = "PdmPartClass"; break;
    case PDMSESSION_STRINGATTR_DEFAULTPDMPARTCLASS: *pusAttrName = "DefaultPdmPartClass"; break;
    case PDMSESSION_STRINGATTR_FILEPARTNUMBERATTRLENGTH: *pusAttrName = "FilePartNumberAttrLength"; break;
  }
  return S_OK;
}

HRESULT KDNPdmSessionUtil::GetPdmSessionListAttrName(const KDNPdmSessionListAttr& ListAttr,
                                                     CATUnicodeString* pusAttrName) {
  KDN_CHECK_ASSERT((ListAttr >= PDMSESSION_LISTATTR_FIRST) && (ListAttr <= PDMSESSION_LISTATTR_LAST));
  KDN_CHECK_ASSERT(pusAttrName != NULL);
  switch (ListAttr) {
    case PDMSESSION_LISTATTR_ONE: *pusAttrName = "PDMSESSION_LISTATTR_ONE"; break;
    case PDMSESSION_LISTATTR_TWO: *pusAttrName = "PDMSESSION_LISTATTR_TWO"; break;
    case PDMSESSION_LISTATTR_THREE: *pusAttrName = "PDMSESSION_LISTATTR_THREE"; break;
  }
  return S_OK;
}

HRESULT KDNPdmSessionUtil::GetPdmSessionBooleanAttrName(const KDNPdmSessionBooleanAttr& BooleanAttr,
                                                        CATUnicodeString* pusAttrName,
                                                        unsigned char* pbErrorIfNotFound,
                                                        unsigned char* pbDefaultValue) {
  KDN_CHECK_ASSERT((BooleanAttr >= PDMSESSION_BOOLATTR_FIRST) && (BooleanAttr <= PDMSESSION_BOOLATTR_LAST));
  KDN_CHECK_ASSERT(pusAttrName != NULL);
  KDN_CHECK_ASSERT(pbErrorIfNotFound != NULL);
  KDN_CHECK_ASSERT(pbDefaultValue != NULL);
  switch (BooleanAttr) {
    case PDMSESSION_BOOLATTR_USEBOMPARTSTRUCTURE:
      *pusAttrName = "UseBomPartStructure";
      *pbErrorIfNotFound = FALSE;
      *pbDefaultValue = FALSE;
      break;
    case PDMSESSION_BOOLATTR_MULTIQUANTITYRELATIONALLOWED:
      *pusAttrName = "MultiQuantityRelationAllowed";
      *pbErrorIfNotFound = FALSE;
      *pbDefaultValue = FALSE;
      break;
    case PDMSESSION_BOOLATTR_THREE:
      *pusAttrName = "PDMSESSION_BOOLATTR_THREE";
      *pbErrorIfNotFound = TRUE;
      *pbDefaultValue = FALSE;
      break;
  }
  return S_OK;
}

// ---- public lookups -----------------------------------------------------------

HRESULT KDNPdmSessionUtil::GetPdmSessionStringAttribute(const CATUnicodeString& usAttrName,
                                                        CATUnicodeString* pusAttrValue,
                                                        const unsigned char& bTrace) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetPdmSessionStringAttribute");
  KDN_CHECK_ASSERT(usAttrName.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pusAttrValue != NULL);
  HRESULT hr = GetPdmSessionStringAttributeInternal(usAttrName, pusAttrValue, bTrace);
  if (FAILED(hr)) return SessionSettingMissingReturn(usAttrName, bTrace);
  KDN_RETURN_OK;
}

HRESULT KDNPdmSessionUtil::SessionSettingMissingReturn(const CATUnicodeString& usAttrName, const unsigned char& bTrace) {
  // A setting the site does not give is the user's message naming it, not
  // an internal error: the administrator can set it.
  CATError* pError = KDNMessageUtil::SessionSettingMissing(usAttrName);
  if (bTrace && pError && KDNDebugUtil::IsErrorTraceOn())
    KDNDebugUtil::WriteLine(pError->GetNLSMessage(), " File:[", __FILE__, "], Line:[", __LINE__, "]");
  if (!pError) KDN_RETURN_FAIL;
  KDN_RETURN_ERROR(pError);
}

HRESULT KDNPdmSessionUtil::GetPdmSessionStringAttrValue(const KDNPdmSessionStringAttr& StringAttr,
                                                        CATUnicodeString* pusAttrValue,
                                                        const unsigned char& bTrace) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetPdmSessionStringAttrValue");
  KDN_CHECK_ASSERT((StringAttr >= PDMSESSION_STRINGATTR_FIRST) && (StringAttr <= PDMSESSION_STRINGATTR_LAST));
  KDN_CHECK_ASSERT(pusAttrValue != NULL);
  CATUnicodeString usAttrName;
  HRESULT hr = GetPdmSessionStringAttrName(StringAttr, &usAttrName);
  KDN_CHECK_HR(hr, "GetPdmSessionStringAttrName");
  hr = GetPdmSessionStringAttributeInternal(usAttrName, pusAttrValue, bTrace);
  if (FAILED(hr)) return SessionSettingMissingReturn(usAttrName, bTrace);
  KDN_RETURN_OK;
}

HRESULT KDNPdmSessionUtil::GetPdmSessionStringAttributes(const CATListValCATUnicodeString& AttrNames,
                                                         CATListValCATUnicodeString* pAttrValues) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetPdmSessionStringAttributes");
  KDN_CHECK_ASSERT(pAttrValues != NULL);
  pAttrValues->RemoveAll();
  for (int i = 1; i <= AttrNames.Size(); i++) {
    CATUnicodeString usValue;
    // An empty name fails the look-up's own check and gives an empty value
    // like a missing one.
    const HRESULT hr = GetPdmSessionStringAttributeInternal(AttrNames[i], &usValue, 1);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("attribute '", AttrNames[i], "' does not exist, adding an empty value");
      usValue = "";
    }
    pAttrValues->Append(usValue);
  }
  KDN_RETURN_OK;
}

unsigned char KDNPdmSessionUtil::PdmSessionStringAttrExists(const CATUnicodeString& usAttrName,
                                                            CATUnicodeString* pusAttrValue) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::PdmSessionStringAttrExists");
  if (usAttrName.GetLengthInChar() == 0) return FALSE;
  // Asked for attributes that many sessions lack, often per node: a missing
  // one is answered without an error to build and forget.
  CATUnicodeString usValue;
  if (FAILED(GetPdmSessionStringAttributeInternal(usAttrName, &usValue, 0))) return FALSE;
  if (pusAttrValue) *pusAttrValue = usValue;
  return TRUE;
}

HRESULT KDNPdmSessionUtil::GetPdmSessionListAttribute(const CATUnicodeString& usAttrName,
                                                      CATListValCATUnicodeString** ppAttrValues,
                                                      const unsigned char& bTrace) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetPdmSessionListAttribute");
  KDN_CHECK_ASSERT(usAttrName.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(ppAttrValues != NULL);
  HRESULT hr = GetPdmSessionListAttributeInternal(usAttrName, ppAttrValues, bTrace);
  // The message of a missing list is traced whether or not the caller asked
  // for the trace of the miss.
  if (FAILED(hr)) return SessionSettingMissingReturn(usAttrName, 1);
  KDN_RETURN_OK;
}

const CATListValCATUnicodeString* KDNPdmSessionUtil::FindPdmSessionListAttribute(const CATUnicodeString& usAttrName) {
  if (usAttrName.GetLengthInChar() == 0) return NULL;
  CATListValCATUnicodeString* pList = NULL;
  return SUCCEEDED(GetPdmSessionListAttributeInternal(usAttrName, &pList, 0)) ? pList : NULL;
}

HRESULT KDNPdmSessionUtil::GetPdmSessionListAttrValue(const KDNPdmSessionListAttr& ListAttr,
                                                      CATListValCATUnicodeString** ppAttrValues,
                                                      const unsigned char& bTrace) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetPdmSessionListAttrValue");
  KDN_CHECK_ASSERT((ListAttr >= PDMSESSION_LISTATTR_FIRST) && (ListAttr <= PDMSESSION_LISTATTR_LAST));
  KDN_CHECK_ASSERT(ppAttrValues != NULL);
  CATUnicodeString usAttrName;
  HRESULT hr = GetPdmSessionListAttrName(ListAttr, &usAttrName);
  KDN_CHECK_HR(hr, "GetPdmSessionListAttrName");
  hr = GetPdmSessionListAttributeInternal(usAttrName, ppAttrValues, bTrace);
  if (FAILED(hr)) return SessionSettingMissingReturn(usAttrName, bTrace);
  KDN_RETURN_OK;
}

HRESULT KDNPdmSessionUtil::GetPdmSessionBooleanAttrValue(const KDNPdmSessionBooleanAttr& BooleanAttr,
                                                         unsigned char* pbAttrValue, const unsigned char& bTrace) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetPdmSessionBooleanAttrValue");
  KDN_CHECK_ASSERT((BooleanAttr >= PDMSESSION_BOOLATTR_FIRST) && (BooleanAttr <= PDMSESSION_BOOLATTR_LAST));
  KDN_CHECK_ASSERT(pbAttrValue != NULL);
  CATUnicodeString usAttrName;
  unsigned char bErrorIfNotFound = FALSE;
  unsigned char bDefaultValue = FALSE;
  HRESULT hr = GetPdmSessionBooleanAttrName(BooleanAttr, &usAttrName, &bErrorIfNotFound, &bDefaultValue);
  KDN_CHECK_HR(hr, "GetPdmSessionBooleanAttrName");

  // A text other than "true" or "false" fails the boolean look-up's own
  // check and counts as a failed lookup here.
  unsigned char bValue = bDefaultValue;
  hr = GetPdmSessionBooleanAttributeInternal(usAttrName, &bValue, bTrace);
  if (SUCCEEDED(hr)) {
    *pbAttrValue = bValue;
    KDN_RETURN_OK;
  }
  KDNErrorUtil::ForgetError(hr);
  if (bErrorIfNotFound) return SessionSettingMissingReturn(usAttrName, bTrace);
  *pbAttrValue = bDefaultValue;
  KDN_RETURN_OK;
}

unsigned char KDNPdmSessionUtil::BooleanSettingValue(const CATUnicodeString& usAttrName, unsigned char bDefaultValue,
                                                     unsigned char bTrace) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::BooleanSettingValue");
  unsigned char bResult = bDefaultValue ? TRUE : FALSE;
  CATUnicodeString usText;
  if (usAttrName.GetLengthInChar() > 0 && SUCCEEDED(GetPdmSessionStringAttributeInternal(usAttrName, &usText, 0))) {
    if (!bDefaultValue && usText == "true") bResult = TRUE;
    if (bDefaultValue && usText == "false") bResult = FALSE;
  }
  if (bTrace)
    KDN_TRACE("setting: '", usAttrName, "' -> '", usText, "', default value:",
              KDNTraceUtil::GetBooleanString(bDefaultValue ? TRUE : FALSE),
              " => result:", KDNTraceUtil::GetBooleanString(bResult));
  return bResult;
}
