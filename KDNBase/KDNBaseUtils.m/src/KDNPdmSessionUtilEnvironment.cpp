// The PDM session: CATIA-specific or CAD-neutral names, and the custom CATIA
// environment of the schema.

#include "KDNPdmSessionUtil.h"

#include "KDNCatiaEnvironment.h"
#include "KDNCatiaEnvironmentDefinitions.h"
#include "KDNDebugUtil.h"
#include "KDNEnvVarUtil.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNMessageUtil.h"
#include "KDNSchema.h"
#include "KDNSchemaUtil.h"

namespace {

// The CATIA-specific names of the environment table, in insertion order.
const char* const kCatiaSpecificNames[] = {"Catia",
                                           "catiaPartNumberAttribute",
                                           "catiaMatrix",
                                           "catiaDesignTable",
                                           "refCatiaFileNodesForSync",
                                           "refCatiaFileNodeForSync",
                                           "catiaProperties",
                                           "CatiaMatrix",
                                           "CatiaMatrixIndices",
                                           "CatiaCadFilePartNumberAttr",
                                           "CatiaDesignTableFileDocNumberAttr",
                                           "CatiaPartNumber",
                                           "CatiaFileName",
                                           "CatiaUnit",
                                           "CatiaNomenclature",
                                           "CatiaDefinition",
                                           "CatiaDescriptionReference",
                                           "CatiaRevision",
                                           "CatiaInstanceDescription",
                                           "CatiaInstanceDescriptions",
                                           "OrigCatiaInstanceNames",
                                           "OrigCatiaInstanceName",
                                           "CatiaInstanceNames",
                                           "CatiaInstanceName",
                                           "CatiaInstanceNameAttribute",
                                           "CatiaUDPUpdateDirection",
                                           "CatiaUDPValues",
                                           "CatiaUDPNames",
                                           "CatiaUDPDisplayNames",
                                           "KdnOldCatiaFileName",
                                           "CatiaDrwAttrNames",
                                           "CatiaDrwAttrValues",
                                           "CatiaDesignTableRelType",
                                           "CatiaDocStructRelType",
                                           "CatiaDocToDrwRelType",
                                           "CatiaModelLinkRelType",
                                           "CatiaFileType"};

}  // namespace

// ---- environment table ---------------------------------------------------------

HRESULT KDNPdmSessionUtil::PrepareEnvironmentAttributes() {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::PrepareEnvironmentAttributes");
  // Without the CATIA-specific setting nothing is inserted and the call still succeeds.
  // GetEnvironmentAttribute then misses on these names and hands out the CAD-neutral ones, so an
  // unfilled table is how the neutral mode is expressed.
  if (!UseCatiaSpecificAttributes()) KDN_RETURN_OK;
  CATHashTabKDNHashTableStringValue* pTable = EnvironmentTable();
  // A table that already holds entries counts as prepared, so repeated calls cost one size check
  // and do not insert the names a second time.
  if (pTable->Size() > 0) KDN_RETURN_OK;

  // Key and value are the same string, so a hit gives back the very name that was asked for:
  // looking up "CatiaUnit" yields "CatiaUnit". What matters to the lookup is whether the entry
  // exists. A new CATIA-specific name must be added to this array, spelled exactly as its getter
  // asks for it.
  for (const char* pcName : kCatiaSpecificNames) {
    KDNHashTableStringValue* pValue = new KDNHashTableStringValue(pcName, pcName);
    const HRESULT hr = KDNHashTableUtil::Insert(pValue, pTable, 1, 0);
    // An entry that could not be inserted still belongs to this method, so it is deleted before
    // the check below leaves the loop. After a successful insert it must not be deleted here,
    // because the table refers to it.
    if (FAILED(hr)) {
      delete pValue;
      // The name is put into the call text, so that the report tells which of the entries failed.
      const CATUnicodeString usCall = CATUnicodeString("KDNHashTableUtil::Insert ") + pcName;
      KDN_CHECK_HR(hr, usCall.ConvertToChar());
    }
  }
  KDN_RETURN_OK;
}

// Chooses between two names by looking up the CATIA name in the environment table: a hit gives the
// stored value, a miss gives usCadName. The setting itself is not asked here, so the answer
// follows what the table holds at the moment of the call. With "CatiaUnit" and "CadUnit" the
// result is "CatiaUnit" once PrepareEnvironmentAttributes has filled the table, and "CadUnit"
// while the table is empty or not made.
HRESULT KDNPdmSessionUtil::GetEnvironmentAttribute(CATUnicodeString usCatiaName, CATUnicodeString usCadName,
                                                   CATUnicodeString* pusChosenName) {
  // With no place for the answer there is nothing to look up; this counts as success.
  if (!pusChosenName) return S_OK;
  // A table not made yet is an empty one: the lookup misses (and is counted).
  // Made once and kept to the end of the process, so that a lookup during
  // shutdown still finds it.
  static const CATHashTabKDNHashTableStringValue* const s_pNoEntries =
      new CATHashTabKDNHashTableStringValue(KDNHashTableValue::Hash, KDNHashTableValue::Compare, 1);
  const CATHashTabKDNHashTableStringValue* pTable =
      s_PdmSessionEnvironmentAttrHashTable ? s_PdmSessionEnvironmentAttrHashTable : s_pNoEntries;
  KDNHashTableValue* pValue = NULL;
  // The result code of the search is not read. The decision rests on pValue alone, which is why it
  // has to start as NULL.
  KDNHashTableUtil::Find(usCatiaName, pTable, &pValue, 1);
  // The cast gives NULL for a NULL pointer as well as for an entry that is not a string value, and
  // both cases lead to the CAD-neutral name.
  KDNHashTableStringValue* pStringValue = dynamic_cast<KDNHashTableStringValue*>(pValue);
  *pusChosenName = pStringValue ? pStringValue->GetValue() : usCadName;
  // A miss is a regular answer and no failure, so callers cannot tell from the result code which
  // of the two names they received.
  return S_OK;
}

namespace {

// Turns the output-parameter form of the lookup into a returned string, so that each getter can be
// a single expression. The lookup comes in as a function pointer, so this free function does not
// have to name the class member itself.
CATUnicodeString Resolve(HRESULT (*iResolver)(CATUnicodeString, CATUnicodeString, CATUnicodeString*),
                         const char* iCatiaName, const char* iCadName) {
  CATUnicodeString usChosen;
  // The result code is dropped. That loses nothing with GetEnvironmentAttribute, which returns
  // S_OK on both of its paths and fills the output whenever the pointer is given.
  iResolver(iCatiaName, iCadName, &usChosen);
  return usChosen;
}

}  // namespace

// Every call resolves its name anew.
#define KDN_SESSION_ENV_GETTER(Getter, CatiaName, CadName) \
  CATUnicodeString KDNPdmSessionUtil::Getter() { return Resolve(GetEnvironmentAttribute, CatiaName, CadName); }

// Each getter returns the name of an attribute, tag or relation type, not its value. A result kept
// from before the table was filled would stay CAD-neutral, so ask again instead of storing it.
// Spelling counts: "CatiaMatrix" and "catiaMatrix" are separate entries with separate getters.
// PrepareEnvironmentAttributes inserts just the names in kCatiaSpecificNames;
// "CatiaActivateBomState", for example, is not among them, so that function does not make its
// lookup a hit.
KDN_SESSION_ENV_GETTER(GetCadEnvironmentString, "Catia", "Cad")
KDN_SESSION_ENV_GETTER(GetActivateBomStateKdnInfoAttr, "CatiaActivateBomState", "CadActivateBomState")
KDN_SESSION_ENV_GETTER(GetActivateBomStatesKdnInfoAttr, "CatiaActivateBomStates", "CadActivateBomStates")
KDN_SESSION_ENV_GETTER(GetBomInstNameAttr, "CatiaInstanceNameAttribute", "BomInstNameAttribute")
KDN_SESSION_ENV_GETTER(GetCadFilePartNumberAttr, "CatiaCadFilePartNumberAttr", "CadFilePartNumberAttr")
KDN_SESSION_ENV_GETTER(GetCadProcessProductRelType, "CatiaProcessProductRelType", "CadProcessProductRelType")
KDN_SESSION_ENV_GETTER(GetCadProcessResourcesRelType, "CatiaProcessResourcesRelType", "CadProcessResourcesRelType")
KDN_SESSION_ENV_GETTER(GetCatiaFileType, "CatiaFileType", "CadFileType")
KDN_SESSION_ENV_GETTER(GetCatiaMatrixAttr, "CatiaMatrix", "CadMatrix")
KDN_SESSION_ENV_GETTER(GetCatiaMatrixTag, "catiaMatrix", "cadMatrix")
KDN_SESSION_ENV_GETTER(GetCatiaPartNumberAttr, "CatiaPartNumber", "CadPartNumber")
KDN_SESSION_ENV_GETTER(GetCatiaPartNumberAttribute, "catiaPartNumberAttribute", "cadPartNumberAttribute")
KDN_SESSION_ENV_GETTER(GetCatiaPropertiesAttr, "catiaProperties", "cadProperties")
KDN_SESSION_ENV_GETTER(GetCatiaUnitKdnAttr, "CatiaUnit", "CadUnit")
KDN_SESSION_ENV_GETTER(GetDefinitionAttr, "CatiaDefinition", "CadDefinition")
KDN_SESSION_ENV_GETTER(GetDescriptionReferenceAttr, "CatiaDescriptionReference", "CadDescriptionReference")
KDN_SESSION_ENV_GETTER(GetDesignTableFileDocNumberAttr, "CatiaDesignTableFileDocNumberAttr",
                       "CadDesignTableFileDocNumberAttr")
KDN_SESSION_ENV_GETTER(GetDesignTableRelType, "CatiaDesignTableRelType", "CadDesignTableRelType")
KDN_SESSION_ENV_GETTER(GetDesignTableTag, "catiaDesignTable", "cadDesignTable")
KDN_SESSION_ENV_GETTER(GetDocStructRelType, "CatiaDocStructRelType", "CadDocStructRelType")
KDN_SESSION_ENV_GETTER(GetDocToDrwRelType, "CatiaDocToDrwRelType", "CadDocToDrwRelType")
KDN_SESSION_ENV_GETTER(GetDrwAttrNamesKdnAttr, "CatiaDrwAttrNames", "CadDrwAttrNames")
KDN_SESSION_ENV_GETTER(GetDrwAttrValuesKdnAttr, "CatiaDrwAttrValues", "CadDrwAttrValues")
KDN_SESSION_ENV_GETTER(GetFileNameAttr, "CatiaFileName", "CadFileName")
KDN_SESSION_ENV_GETTER(GetInstActivateNameKdnInfoAttr, "CatiaInstanceActivateBOM", "CadInstanceActivateBOM")
KDN_SESSION_ENV_GETTER(GetInstDescrNameKdnInfoAttr, "CatiaInstanceDescription", "CadInstanceDescription")
KDN_SESSION_ENV_GETTER(GetInstDescrNamesKdnInfoAttr, "CatiaInstanceDescriptions", "CadInstanceDescriptions")
KDN_SESSION_ENV_GETTER(GetInstanceNameKdnInfoAttr, "CatiaInstanceName", "CadInstanceName")
KDN_SESSION_ENV_GETTER(GetInstanceNamesKdnInfoAttr, "CatiaInstanceNames", "CadInstanceNames")
KDN_SESSION_ENV_GETTER(GetMatrixIndicesAttr, "CatiaMatrixIndices", "CadMatrixIndices")
KDN_SESSION_ENV_GETTER(GetModelLinkRelType, "CatiaModelLinkRelType", "CadModelLinkRelType")
KDN_SESSION_ENV_GETTER(GetNomenclatureAttr, "CatiaNomenclature", "CadNomenclature")
KDN_SESSION_ENV_GETTER(GetOldFileNameKdnAttr, "KdnOldCatiaFileName", "KdnOldCadFileName")
KDN_SESSION_ENV_GETTER(GetOrigInstNameKdnInfoAttr, "OrigCatiaInstanceName", "OrigCadInstanceName")
KDN_SESSION_ENV_GETTER(GetOrigInstNamesKdnInfoAttr, "OrigCatiaInstanceNames", "OrigCadInstanceNames")
KDN_SESSION_ENV_GETTER(GetRefFileNodeTag, "refCatiaFileNodeForSync", "refCadFileNodeForSync")
KDN_SESSION_ENV_GETTER(GetRefFileNodesTag, "refCatiaFileNodesForSync", "refCadFileNodesForSync")
KDN_SESSION_ENV_GETTER(GetRevisionAttr, "CatiaRevision", "CadRevision")
KDN_SESSION_ENV_GETTER(GetUDPDirectionsAttribute, "CatiaUDPUpdateDirection", "CadUDPUpdateDirection")
KDN_SESSION_ENV_GETTER(GetUDPDisplayNamesAttribute, "CatiaUDPDisplayNames", "CadUDPDisplayNames")
KDN_SESSION_ENV_GETTER(GetUDPNamesAttribute, "CatiaUDPNames", "CadUDPNames")
KDN_SESSION_ENV_GETTER(GetUDPValuesAttribute, "CatiaUDPValues", "CadUDPValues")

#undef KDN_SESSION_ENV_GETTER

CATUnicodeString KDNPdmSessionUtil::GetDrawingLinkSubClass() {
  // Works in two steps, unlike the getters above: the table decides the name of the session
  // attribute, then the session is asked for the value stored under that name. The caller receives
  // the value.
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetDrawingLinkSubClass");
  CATUnicodeString usValue;
  const HRESULT hr = GetPdmSessionStringAttributeInternal(
      Resolve(GetEnvironmentAttribute, "CatiaDrawingLinkSubClass", "CadDrawingLinkSubClass"), &usValue, 1);
  // A failed look-up is traced and does not end the method. The string is returned as the look-up
  // left it, so the caller gets no error code to test.
  KDN_CHECK_HR_TRACE(hr, "GetPdmSessionStringAttributeInternal");
  return usValue;
}

// Same two steps as GetDrawingLinkSubClass, with the geometry link's pair of names.
CATUnicodeString KDNPdmSessionUtil::GetGeometryLinkSubClass() {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetGeometryLinkSubClass");
  CATUnicodeString usValue;
  const HRESULT hr = GetPdmSessionStringAttributeInternal(
      Resolve(GetEnvironmentAttribute, "CatiaGeometryLinkSubClass", "CadGeometryLinkSubClass"), &usValue, 1);
  // As above, a failure shows up in the trace and not in the return value.
  KDN_CHECK_HR_TRACE(hr, "GetPdmSessionStringAttributeInternal");
  return usValue;
}

// ---- custom CATIA environment ----------------------------------------------------

HRESULT KDNPdmSessionUtil::UseCustomEnvironment(unsigned char* pbUseCustomEnvironment,
                                                CATListValCATUnicodeString* pPdmAttrNames,
                                                CATListValCATUnicodeString* pEnvValues,
                                                CATListValCATUnicodeString* pNlsDisplayNames,
                                                CATListValCATUnicodeString* pDefaultValues,
                                                const CatiaEnvironmentMode& Mode) {
  // Answers whether the schema's custom environment applies in the given mode and, if so, collects
  // its entries. The four lists run in parallel: position i in each of them belongs to the same
  // definition. Having no definitions, being asked in another mode and having zero entries are all
  // regular outcomes, which give FALSE with a success code and leave the lists alone.
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::UseCustomEnvironment");
  // The flag is the one output that must be given; each of the four lists may be NULL and is then
  // skipped at the end.
  KDN_CHECK_ASSERT(pbUseCustomEnvironment != NULL);

  KDNSchema* pSchema = NULL;
  // A session without a current schema is a real failure, in contrast to a schema that merely
  // lacks the environment definitions, which turns the feature off.
  HRESULT hrSchema = KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hrSchema, "GetCurrentSchemaPtr");
  KDN_CHECK_ASSERT(pSchema != NULL);

  // The schema's "catiaEnvironment" (a plain failure: the schema has none).
  KDNCatiaEnvironmentDefinitions* pDefinitions = NULL;
  if (FAILED(pSchema->GetCatiaEnvironmentDefinitions(&pDefinitions)) || !pDefinitions) {
    *pbUseCustomEnvironment = FALSE;
    KDN_TRACE_LINE("KDNPdmSessionUtil::UseCustomEnvironment -> UseCustomEnvironment not enabled");
    KDN_RETURN_OK;
  }

  // The definitions serve one of the two load modes, chosen by this flag, while the default mode
  // is served in both cases. With the flag set, CatiaEnvironmentModeLoad gets FALSE and
  // CatiaEnvironmentModeLoadOthersReadOnly goes on; with the flag clear it is the other way round.
  // A mode value outside these three is not served.
  const bool bLoadOthersReadOnly = pDefinitions->GetLoadOthersReadOnly() != 0;
  const bool bServed = Mode == CatiaEnvironmentModeDefault ||
                       (Mode == CatiaEnvironmentModeLoad && !bLoadOthersReadOnly) ||
                       (Mode == CatiaEnvironmentModeLoadOthersReadOnly && bLoadOthersReadOnly);
  if (!bServed) {
    *pbUseCustomEnvironment = FALSE;
    KDN_TRACE_LINE("KDNPdmSessionUtil::UseCustomEnvironment -> UseCustomEnvironment in different context");
    KDN_RETURN_OK;
  }
  if (pDefinitions->GetCatiaEnvironmentCount() == 0) {
    *pbUseCustomEnvironment = FALSE;
    KDN_RETURN_OK;
  }

  // Everything is gathered in local lists first. An entry that fails halfway then leaves the
  // caller's lists and flag as they were, instead of handing over part of the environment.
  CATListValCATUnicodeString PdmAttrNames;
  CATListValCATUnicodeString EnvValues;
  CATListValCATUnicodeString DisplayNames;
  CATListValCATUnicodeString DefaultValues;
  // Definitions are counted from 1, so the count itself is the last valid index.
  for (int i = 1; i <= pDefinitions->GetCatiaEnvironmentCount(); i++) {
    KDNCatiaEnvironment* pEnvironment = NULL;
    HRESULT hr = pDefinitions->GetCatiaEnvironmentPtr(i, &pEnvironment);
    KDN_CHECK_HR(hr, "pCatiaEnvironmentDefinitions->GetCatiaEnvironmentPtr");
    KDN_CHECK_ASSERT(pEnvironment != NULL);
    const CATUnicodeString& usEnv = pEnvironment->GetCatiaEnvName();
    CATUnicodeString usValue;
    // The result code is not used; the length test below decides. A variable that is not set and
    // one set to an empty value are therefore treated alike.
    KDNEnvVarUtil::GetOptionalEnvVarValue(usEnv, &usValue);
    if (usValue.GetLengthInChar() == 0) {
      // One variable without a value ends the whole call with this message, even if the
      // definitions before it were fine. A default value in the definition does not help here,
      // because it is looked at only after this test and is merely passed on to the caller.
      CATError* pWarning = KDNMessageUtil::CustomEnvValueNotDefined(usEnv);
      KDN_CHECK_ASSERT(pWarning != NULL);
      KDN_RETURN_ERROR(pWarning);
    }
    // From here on each pass adds exactly one entry to each of the four lists, which keeps their
    // positions in step.
    PdmAttrNames.Append(pEnvironment->GetPdmAttrName());
    EnvValues.Append(usValue);
    DisplayNames.Append(pEnvironment->GetNlsDisplayName());
    if (pEnvironment->ContainsDefaultValue()) {
      KDN_TRACE_LINE("KDNPdmSessionUtil::UseCustomEnvironment -> '", usEnv, "'/'", pEnvironment->GetPdmAttrName(),
                     "'/'", pEnvironment->GetNlsDisplayName(), "'/'", pEnvironment->GetDefaultValue(), "'");
      DefaultValues.Append(pEnvironment->GetDefaultValue());
    } else {
      KDN_TRACE_LINE("KDNPdmSessionUtil::UseCustomEnvironment -> '", usEnv, "'/'", pEnvironment->GetPdmAttrName(),
                     "'/'", pEnvironment->GetNlsDisplayName(), "'");
      // A definition without a default still takes up a place. Skipping it would shift later
      // defaults onto the wrong attributes: if only the third of three definitions had one, it
      // would land at position 1.
      DefaultValues.Append("");
    }
  }

  // The entries are added behind whatever the caller's lists already hold. Three definitions
  // appended to a list of two give five entries, so a caller who wants just these must pass empty
  // lists.
  if (pPdmAttrNames) pPdmAttrNames->Append(PdmAttrNames);
  if (pEnvValues) pEnvValues->Append(EnvValues);
  if (pNlsDisplayNames) pNlsDisplayNames->Append(DisplayNames);
  // Defaults are usable only by position, so they are handed over only when there is one for each
  // attribute name.
  if (pDefaultValues && DefaultValues.Size() > 0 && DefaultValues.Size() == PdmAttrNames.Size())
    pDefaultValues->Append(DefaultValues);
  *pbUseCustomEnvironment = TRUE;
  KDN_RETURN_OK;
}
