// The PDM session: switches, custom server methods and attribute names that
// the server sends with the session.

#include "KDNPdmSessionUtil.h"

#include "CATErrorMacros.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionKept.h"

namespace {

// The text of a session attribute, empty when missing.
CATUnicodeString TextOf(HRESULT (*iLookup)(const CATUnicodeString&, CATUnicodeString*, const unsigned char&),
                        const CATUnicodeString& usAttrName, unsigned char bTraceMissing, HRESULT* pHR = NULL) {
  CATUnicodeString usValue;
  const HRESULT hr = iLookup(usAttrName, &usValue, bTraceMissing);
  if (pHR) *pHR = hr;
  return usValue;
}

}  // namespace

// The text lookup of the store, in a form that the helpers above can take.
#define KDN_SESSION_TEXT(name, trace) TextOf(GetPdmSessionStringAttributeInternal, name, trace)

// ---- boolean switches: TRUE for exactly "true" ----------------------------------

// The answer is kept while the settings are unchanged (the switches are asked
// for every node of a structure); with tracing on the setting is looked up,
// so that a missing one is traced.
#define KDN_SESSION_TRUE_SWITCH(Getter, AttrName, Trace)                                                    \
  unsigned char KDNPdmSessionUtil::Getter() {                                                               \
    static KDNPdmSessionKept::Stamp s_Stamp;                                                                \
    static unsigned char s_bKept = FALSE;                                                                   \
    const bool bTraces = KDNPdmSessionKept::TracesOn();                                                     \
    if (!bTraces && s_Stamp.IsCurrent(s_ulSettingsChanges, s_ulEnvironmentChanges)) return s_bKept;        \
    const unsigned long ulSettings = s_ulSettingsChanges, ulEnvironment = s_ulEnvironmentChanges;           \
    HRESULT hr = S_OK;                                                                                      \
    const CATUnicodeString usValue = TextOf(GetPdmSessionStringAttributeInternal, AttrName, Trace, &hr);    \
    const unsigned char bValue = (SUCCEEDED(hr) && usValue == "true") ? TRUE : FALSE;                       \
    if (!bTraces &&                                                                                         \
        s_Stamp.TakeIfUnchanged(ulSettings, ulEnvironment, s_ulSettingsChanges, s_ulEnvironmentChanges))    \
      s_bKept = bValue;                                                                                     \
    return bValue;                                                                                          \
  }

KDN_SESSION_TRUE_SWITCH(AllowBomInNonBomStructure, "AllowBomInNonBomStructure", 0)
KDN_SESSION_TRUE_SWITCH(AllowNonBom3DCadDocAsRoot, "AllowNonBom3DCadDocAsRoot", 0)
KDN_SESSION_TRUE_SWITCH(AttrMappingOnlyForCurrentFiles, "AttrMappingOnlyForCurrentFiles", 0)
KDN_SESSION_TRUE_SWITCH(BomInNonBomAllowUpdateOfBom, "BomInNonBomAllowUpdateOfBom", 0)
KDN_SESSION_TRUE_SWITCH(CadStructureCheckForPartAtDuplicate, "CadStructureCheckForPartAtDuplicate", 0)
KDN_SESSION_TRUE_SWITCH(DeleteNotLoadedInstances, "DeleteNotLoadedInstances", 0)
KDN_SESSION_TRUE_SWITCH(EnableDuplicateSupersede, "EnableDuplicateSupersede", 0)
KDN_SESSION_TRUE_SWITCH(ExpandNonBomCadInBom, "ExpandNonBomCadInBom", 0)
KDN_SESSION_TRUE_SWITCH(IndependentNativeFileName, "IndependentNativeFileName", 0)
KDN_SESSION_TRUE_SWITCH(NonBom3DCadDocIsDefault, "NonBom3DCadDocIsDefault", 0)
KDN_SESSION_TRUE_SWITCH(NonBomFilesAllowed, "NonBomFilesAllowed", 0)
KDN_SESSION_TRUE_SWITCH(PreProcessCadStructureBeforeUpdate, "PreProcessCadStructureBeforeUpdate", 0)
KDN_SESSION_TRUE_SWITCH(ResetCadPartNumberIfChanged, "ResetCadPartNumberIfChanged", 0)
KDN_SESSION_TRUE_SWITCH(RollbackCadOnError, "RollbackCadOnError", 0)
KDN_SESSION_TRUE_SWITCH(ShowCadStrcExpResChildDocGenInfo, "ShowCadStrcExpResChildDocGenInfo", 1)
KDN_SESSION_TRUE_SWITCH(UseCadStructureVariantExpand, "UseCadStructureVariantExpand", 0)
KDN_SESSION_TRUE_SWITCH(UseNonBom3DCadDocs, "UseNonBom3DCadDocs", 0)
KDN_SESSION_TRUE_SWITCH(UserIsStandardPartAdmin, "UserIsStandardPartAdmin", 0)
KDN_SESSION_TRUE_SWITCH(UserIsTemplateFileAdmin, "UserIsTemplateFileAdmin", 0)

#undef KDN_SESSION_TRUE_SWITCH

// ---- switches on by default: FALSE only for exactly "false" ---------------------

unsigned char KDNPdmSessionUtil::UseCadInstance() {
  HRESULT hr = S_OK;
  const CATUnicodeString usValue = TextOf(GetPdmSessionStringAttributeInternal, "UseCadInstance", 0, &hr);
  return (SUCCEEDED(hr) && usValue == "false") ? FALSE : TRUE;
}

unsigned char KDNPdmSessionUtil::UseCatiaSpecificAttributes() {
  HRESULT hr = S_OK;
  const CATUnicodeString usValue = TextOf(GetPdmSessionStringAttributeInternal, "UseCatiaSpecificAttributes", 0, &hr);
  return (SUCCEEDED(hr) && usValue == "false") ? FALSE : TRUE;
}

// ---- cached switches: fixed by the first call once the login is active ----------

namespace {

unsigned char CacheIfLoggedIn(unsigned char bValue, unsigned char& rbCached, unsigned char& rbInitialized) {
  rbCached = bValue;
  if (KDNGlobVarsUtil::GetLoginOk()) rbInitialized = TRUE;
  return bValue;
}

}  // namespace

unsigned char KDNPdmSessionUtil::UseBomPartStructure() {
  if (s_bUseBomPartStructureInitialized) return s_bUseBomPartStructure;
  const unsigned char bValue = KDN_SESSION_TEXT("UseBomPartStructure", 0) == "true" ? TRUE : FALSE;
  return CacheIfLoggedIn(bValue, s_bUseBomPartStructure, s_bUseBomPartStructureInitialized);
}

unsigned char KDNPdmSessionUtil::UseRVQArchives() {
  if (s_bUseRVQArchivesInitialized) return s_bUseRVQArchives;
  const unsigned char bValue = KDN_SESSION_TEXT("UseArchives", 0) == "true" ? TRUE : FALSE;
  return CacheIfLoggedIn(bValue, s_bUseRVQArchives, s_bUseRVQArchivesInitialized);
}

unsigned char KDNPdmSessionUtil::UseMultishape() {
  if (s_bUseMultishapeInitialized) return s_bUseMultishape;
  const unsigned char bValue = KDN_SESSION_TEXT("UseMultishape", 0) == "true" ? TRUE : FALSE;
  return CacheIfLoggedIn(bValue, s_bUseMultishape, s_bUseMultishapeInitialized);
}

unsigned char KDNPdmSessionUtil::UseCadIsMaster() {
  if (s_bUseCadIsMasterInitialized) return s_bUseCadIsMaster;
  const unsigned char bValue =
      (KDN_SESSION_TEXT("UseCadIsMaster", 0) == "true" && !UseBomPartStructure()) ? TRUE : FALSE;
  return CacheIfLoggedIn(bValue, s_bUseCadIsMaster, s_bUseCadIsMasterInitialized);
}

unsigned char KDNPdmSessionUtil::MultishapeSpecialPermissions() {
  if (s_bMultishapeSpecialPermissionsInitialized) return s_bMultishapeSpecialPermissions;
  const unsigned char bValue =
      (UseMultishape() && KDN_SESSION_TEXT("MultishapeSpecialPermissions", 0) == "true") ? TRUE : FALSE;
  return CacheIfLoggedIn(bValue, s_bMultishapeSpecialPermissions, s_bMultishapeSpecialPermissionsInitialized);
}

// ---- custom server methods: the text, empty when missing ----------------------

#define KDN_SESSION_TEXT_GETTER(Getter, AttrName)                       \
  CATUnicodeString KDNPdmSessionUtil::Getter() {                        \
    KDN_DEBUG_SCOPE("KDNPdmSessionUtil::" #Getter);                     \
    return KDN_SESSION_TEXT(AttrName, 0);                               \
  }

KDN_SESSION_TEXT_GETTER(CheckPostProcUpdateMethod, "CustomMethod_CheckPostProcUpdate")
KDN_SESSION_TEXT_GETTER(FetchNomenclatureMethod, "CustomMethod_FetchNomenclature")
KDN_SESSION_TEXT_GETTER(FetchPartnumberMethod, "CustomMethod_FetchPartnumber")
KDN_SESSION_TEXT_GETTER(FilterQueryForBomPartsMethod, "CustomMethod_FilterQueryForBomParts")
KDN_SESSION_TEXT_GETTER(PostProcUpdateInfoMethod, "CustomMethod_PostProcUpdateInfo")
KDN_SESSION_TEXT_GETTER(PostProcUpdateMethod, "CustomMethod_PostProcUpdate")
KDN_SESSION_TEXT_GETTER(PreProcRelInstCreAttrsMethod, "CustomMethod_PreProcRelInstCreAttrs")
KDN_SESSION_TEXT_GETTER(SaveUsedMaterialsMethod, "CustomMethod_SaveUsedMaterials")
KDN_SESSION_TEXT_GETTER(SyncToBomExpandPartBomMethod, "SyncToBomExpandPartBomMethod")
KDN_SESSION_TEXT_GETTER(SyncToBomOnUpdateMethod, "SyncToBomOnUpdateMethod")
KDN_SESSION_TEXT_GETTER(SyncToBomOnValidateMethod, "SyncToBomOnValidateMethod")
KDN_SESSION_TEXT_GETTER(SyncToBomWasCadInStructureMethod, "SyncToBomWasCadInStructureMethod")
KDN_SESSION_TEXT_GETTER(GetExternalCadFormatAttr, "ExternalCadFormatAttr")
KDN_SESSION_TEXT_GETTER(GetImportExternalCadFormat, "ImportExternalCadFormat")

#undef KDN_SESSION_TEXT_GETTER

CATUnicodeString KDNPdmSessionUtil::ContextProductMethod() {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::ContextProductMethod");
  if (KDNGlobVarsUtil::GetUseBatchMode()) return "";
  return KDN_SESSION_TEXT("CustomMethod_ContextProduct", 0);
}

// ---- configuration actions on relations: "---" when missing ----------------------

#define KDN_SESSION_ACTION_GETTER(Getter, AttrName)                                              \
  CATUnicodeString KDNPdmSessionUtil::Getter() {                                                 \
    KDN_DEBUG_SCOPE("KDNPdmSessionUtil::" #Getter);                                              \
    HRESULT hr = S_OK;                                                                           \
    const CATUnicodeString usValue = TextOf(GetPdmSessionStringAttributeInternal, AttrName, 1, &hr); \
    return SUCCEEDED(hr) ? usValue : CATUnicodeString("---");                                    \
  }

KDN_SESSION_ACTION_GETTER(RemoveConfigAtInstanceRelationAction, "RemoveConfigAtInstanceRelation")
KDN_SESSION_ACTION_GETTER(RemoveConfigAtReferenceRelationAction, "RemoveConfigAtReferenceRelation")
KDN_SESSION_ACTION_GETTER(SetConfigAtInstanceRelationAction, "SetConfigAtInstanceRelation")
KDN_SESSION_ACTION_GETTER(SetConfigAtReferenceRelationAction, "SetConfigAtReferenceRelation")

#undef KDN_SESSION_ACTION_GETTER

// ---- attribute names and texts ------------------------------------------------------

CATUnicodeString KDNPdmSessionUtil::GetArasWindowTitleSubString() {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetArasWindowTitleSubString");
  HRESULT hr = S_OK;
  CATUnicodeString usValue = TextOf(GetPdmSessionStringAttributeInternal, "ArasWindowTitleSubString", 1, &hr);
  KDN_CHECK_HR_TRACE(hr, "GetArasWindowTitleSubString");
  if (usValue.GetLengthInChar() == 0) usValue = "Aras Innovator";
  return usValue;
}

CATUnicodeString KDNPdmSessionUtil::GetBomQuantityAttr() {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetBomQuantityAttr");
  HRESULT hr = S_OK;
  const CATUnicodeString usValue = TextOf(GetPdmSessionStringAttributeInternal, "BomQuantityAttr", 1, &hr);
  KDN_CHECK_HR_TRACE(hr, "GetPdmSessionStringAttributeInternal");
  return usValue;
}

HRESULT KDNPdmSessionUtil::GetRequiredBomQuantityAttr(CATUnicodeString* pusAttr) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetRequiredBomQuantityAttr");
  KDN_CHECK_ASSERT(pusAttr != NULL);
  *pusAttr = GetBomQuantityAttr();
  if (pusAttr->GetLengthInChar() == 0) return SessionSettingMissingReturn("BomQuantityAttr", 1);
  KDN_RETURN_OK;
}

CATUnicodeString KDNPdmSessionUtil::GetCadFilesRelatedItemAttr() {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetCadFilesRelatedItemAttr");
  const CATUnicodeString usValue = KDN_SESSION_TEXT("CadFilesRelatedItemAttr", 1);
  if (usValue.GetLengthInChar() > 0) KDN_TRACE("CadFilesRelatedItemAttr '", usValue, "'");
  return usValue;
}

CATUnicodeString KDNPdmSessionUtil::GetCatiaPartNumberAttributeValue() {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetCatiaPartNumberAttributeValue");
  HRESULT hr = S_OK;
  const CATUnicodeString usValue = TextOf(GetPdmSessionStringAttributeInternal, GetCatiaPartNumberAttribute(), 1, &hr);
  if (FAILED(hr)) KDN_TRACE("GetPdmSessionStringAttributeInternal(GetCatiaPartNumberAttribute()) !");
  return usValue;
}

CATUnicodeString KDNPdmSessionUtil::GetInstActivateBomProperty() {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetInstActivateBomProperty");
  return KDN_SESSION_TEXT(UseBomPartStructure() ? "BomInstActivateBomAttribute" : "CadInstActivateBomAttribute", 0);
}

CATUnicodeString KDNPdmSessionUtil::GetOpenInArasClientUriString() {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetOpenInArasClientUriString");
  const CATUnicodeString usValue = KDN_SESSION_TEXT("OpenInArasClientUri", 1);
  if (usValue.GetLengthInChar() > 0) KDN_TRACE("OpenInArasClientUri '", usValue, "'");
  return usValue;
}

CATUnicodeString KDNPdmSessionUtil::GetPositionIndexAttr() {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetPositionIndexAttr");
  const CATUnicodeString usValue = KDN_SESSION_TEXT("PositionIndexAttr", 0);
  if (usValue.GetLengthInChar() > 0) KDN_TRACE("PositionIndexAttr '", usValue, "'");
  return usValue;
}

// ---- attribute names that must be present: raise when missing -------------------

namespace {

// A setting the site does not give raises the user's message naming it
// (the administrator can set it), not an internal error.
CATUnicodeString RequiredText(HRESULT (*iLookup)(const CATUnicodeString&, CATUnicodeString*, const unsigned char&),
                              const CATUnicodeString& usAttrName, const char* pcExpression, const char* pcFile,
                              int iLine) {
  CATUnicodeString usValue;
  const HRESULT hr = iLookup(usAttrName, &usValue, 1);
  if (SUCCEEDED(hr)) return usValue;
  KDNErrorUtil::ForgetError(hr);
  CATError* pMissing = usAttrName.GetLengthInChar() > 0 ? KDNMessageUtil::SessionSettingMissing(usAttrName) : NULL;
  if (!pMissing) KDNErrorUtil::HResultFailedThrow(hr, pcExpression, pcFile, iLine);
  if (KDNDebugUtil::IsErrorTraceOn())
    KDNDebugUtil::WriteLine(pMissing->GetNLSMessage(), " File:[", pcFile, "], Line:[", iLine, "]");
  CATError::Throw(pMissing, pcFile, iLine);
}

}  // namespace

#define KDN_SESSION_REQUIRED_GETTER(Getter, AttrName, Expression)                                          \
  CATUnicodeString KDNPdmSessionUtil::Getter() {                                                           \
    KDN_DEBUG_SCOPE("KDNPdmSessionUtil::" #Getter);                                                        \
    return RequiredText(GetPdmSessionStringAttributeInternal, AttrName, Expression, __FILE__, __LINE__); \
  }

KDN_SESSION_REQUIRED_GETTER(GetCATProcessType, "CATProcessType", "GetPdmSessionStringAttributeInternal")
KDN_SESSION_REQUIRED_GETTER(GetCadFilesRelation, "CadFilesRelation", "GetPdmSessionStringAttributeInternal")
KDN_SESSION_REQUIRED_GETTER(GetCadProcessProductLinkSubClass, "CadProcessProductLinkSubClass",
                            "GetPdmSessionStringAttributeInternal")
KDN_SESSION_REQUIRED_GETTER(GetCadProcessProductRelation, GetCadProcessProductRelType(),
                            "GetPdmSessionStringAttributeInternal")
KDN_SESSION_REQUIRED_GETTER(GetCadProcessResourcesLinkSubClass, "CadProcessResourceLinkSubClass",
                            "GetPdmSessionStringAttributeInternal")
KDN_SESSION_REQUIRED_GETTER(GetCadProcessResourcesRelation, GetCadProcessResourcesRelType(),
                            "GetPdmSessionStringAttributeInternal")
KDN_SESSION_REQUIRED_GETTER(GetNativeFileAttribute, "NativeFileAttribute",
                            "GetPdmSessionStringAttributeInternal(NativeFileAttribute)")
KDN_SESSION_REQUIRED_GETTER(GetViewFileAttribute, "ViewFileAttribute",
                            "GetPdmSessionStringAttributeInternal(ViewFileAttribute)")
KDN_SESSION_REQUIRED_GETTER(GetViewableFileAttribute, "ViewableFileAttribute",
                            "GetPdmSessionStringAttributeInternal(ViewableFileAttribute)")

#undef KDN_SESSION_REQUIRED_GETTER

// ---- fixed texts ----------------------------------------------------------------------

CATUnicodeString KDNPdmSessionUtil::MultishapeSpecialPermissionUpdateStr() {
  return "MultishapeSpecialPermissionUpdate";
}

HRESULT KDNPdmSessionUtil::GetVersionObjectCheckInMode(CATUnicodeString* pusMode) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetVersionObjectCheckInMode");
  KDN_CHECK_ASSERT(pusMode != NULL);
  *pusMode = "CT5";
  KDN_RETURN_OK;
}

#undef KDN_SESSION_TEXT
