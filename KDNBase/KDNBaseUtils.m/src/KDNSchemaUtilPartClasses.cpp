// The part classes and CATIA file types of the current schema, and its CATIA
// node behaviour definitions.
//
// IsPartType answers from a table of the part class names, filled on its
// first successful call and kept for that schema.

#include "KDNSchemaUtil.h"

#include "CATError.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNGenericShapeTypes.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchema.h"
#include "KDNSchemaObject.h"

// Answers which classes of the current schema are part classes, which file types need a
// corresponding part, and how nodes behave. Each query fetches the current schema first, then asks
// it and shapes the result into lists, flags or a pointer. The name queries read the schema afresh
// on each call. IsPartType instead looks names up in the static table declared here, which it
// fills through GetPartClassNames and MakePartClassesTable. The table, its flag and its schema
// pointer change together: ForgetPartClasses resets them before a refill, and
// ReleasePartClassesTable also frees the table object at unload.
CATHashTabKDNHashTableStringValue* KDNSchemaUtil::s_PartClassesHashTable = NULL;
// TRUE only once all names are in the table, so a fill that broke off halfway is not taken for a
// complete one. A schema without part classes sets it too, which keeps an empty table from being
// refilled on each call.
unsigned char KDNSchemaUtil::s_PartClassesHashTableIsInitialized = FALSE;
// Used only for comparing addresses with the current schema, not for reading from the schema.
const KDNSchema* KDNSchemaUtil::s_pPartClassesSchema = NULL;

namespace {

const int kPartClassesHashTableSize = 100;

// Frees the part-class table when the library goes away.
struct PartClassesHashTableOwner {
  // Runs during static destruction. The statics it touches are a plain pointer, a flag and another
  // pointer without destructors of their own, so they can still be read at that point.
  ~PartClassesHashTableOwner() { KDNSchemaUtil::ReleasePartClassesTable(); }
} s_PartClassesHashTableOwner;

}  // namespace

// Splits the schema's part classes over up to three lists; a list passed as NULL is skipped. With
// A flagged "true", B flagged "false" and C flagged with some other text, the first list gets A,
// B, C, the second A and the third B: C appears in neither of the split lists. The lists are
// emptied before the schema is asked, so a failure leaves no names from an earlier call.
HRESULT KDNSchemaUtil::GetPartClassNames(CATListValCATUnicodeString* pAllNames,
                                         CATListValCATUnicodeString* pNamesWithSubParts,
                                         CATListValCATUnicodeString* pNamesWithoutSubParts,
                                         CATUnicodeString* pusBaseClassName, const CATUnicodeString& usAction,
                                         unsigned char bNoDuplicates)
{
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetPartClassNames");
  if (pAllNames) pAllNames->RemoveAll();
  if (pNamesWithSubParts) pNamesWithSubParts->RemoveAll();
  if (pNamesWithoutSubParts) pNamesWithoutSubParts->RemoveAll();

  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  CATListValCATUnicodeString PartClassNames;
  CATListValCATUnicodeString PartClassCanHaveSubParts;
  CATUnicodeString usBaseClassName;
  hr = pSchema->GetPartClassInformation(&PartClassNames, &PartClassCanHaveSubParts, &usBaseClassName);
  KDN_CHECK_HR(hr, "pSchema->GetPartClassInformation");
  // The two lists are read by the same index below, so they must be equally long.
  KDN_CHECK_ASSERT(PartClassNames.Size() == PartClassCanHaveSubParts.Size());

  const bool bFilterByAction = usAction.GetLengthInChar() > 0;
  for (int i = 1; i <= PartClassNames.Size(); i++) {
    const CATUnicodeString& usName = PartClassNames[i];
    const CATUnicodeString& usCanHaveSubParts = PartClassCanHaveSubParts[i];
    // Looks only in pAllNames, so bNoDuplicates has no effect when the caller passes NULL for that
    // list. Locate gives a position counted from 1, and 0 when the name is absent.
    const bool bDuplicate = bNoDuplicates && pAllNames && pAllNames->Locate(usName) > 0;
    if (bFilterByAction) {
      KDNSchemaObject* pSchemaObject = NULL;
      hr = GetSchemaObjectPtr(usName, &pSchemaObject);
      if (SUCCEEDED(hr) && pSchemaObject) {
        if (!pSchemaObject->IsAction(usAction)) {
          KDN_TRACE_LINE("KDNSchemaUtil::GetPartClassNames -> '", usName, "' does not have the action '", usAction,
                         "', not adding it to the list");
          continue;
        }
      } else {
        KDN_CHECK_HR_TRACE(hr, "GetSchemaObjectPtr");  // no object definition: the class stays
      }
    }
    if (bDuplicate) {
      KDN_TRACE_LINE("KDNSchemaUtil::GetPartClassNames -> '", usName, "' is already in the list, not appending it.");
      // Skips the two split lists as well: with A listed twice, the first A alone decides where
      // the name goes.
      continue;
    }
    if (pAllNames) pAllNames->Append(usName);
    if (pNamesWithSubParts && usCanHaveSubParts == "true") pNamesWithSubParts->Append(usName);
    if (pNamesWithoutSubParts && usCanHaveSubParts == "false") pNamesWithoutSubParts->Append(usName);
  }
  if (pusBaseClassName) *pusBaseClassName = usBaseClassName;
  KDN_RETURN_OK;
}

// Turns the file class into a CATIA document type and uses it to choose which output slot of
// GetPartClassNames receives the caller's list. Without a file class there is nothing to map, so
// all part classes with the action are returned.
HRESULT KDNSchemaUtil::GetPartClassNamesForFileClass(const CATUnicodeString& usPdmFileClass,
                                                     CATListValCATUnicodeString* pPartClassNames,
                                                     const CATUnicodeString& usAction)
{
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetPartClassNamesForFileClass");
  KDN_CHECK_ASSERT(pPartClassNames != NULL);
  pPartClassNames->RemoveAll();
  HRESULT hr = S_OK;
  if (usPdmFileClass.GetLengthInChar() == 0) {
    hr = GetPartClassNames(pPartClassNames, NULL, NULL, NULL, usAction, FALSE);
    KDN_CHECK_HR(hr, "GetPartClassNames");
    KDN_RETURN_OK;
  }
  CATUnicodeString usCatiaDocType;
  hr = KDNPdmSessionUtil::CatDocTypePdmToCat(usPdmFileClass, &usCatiaDocType);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::CatDocTypePdmToCat");
  KDN_TRACE("file class '", usPdmFileClass, "' -> CATIA document type '", usCatiaDocType, "'");
  if (usCatiaDocType == usCATPRODUCT) {
    // The second slot collects the classes flagged "true": a product can only belong to a class
    // that can have sub-parts.
    hr = GetPartClassNames(NULL, pPartClassNames, NULL, NULL, usAction, FALSE);
  } else if (usCatiaDocType.GetLengthInChar() > 0 &&
             (usCatiaDocType == usCATPART || usCatiaDocType == usCGR || usCatiaDocType == usV4MODEL ||
              KDNIsGenericShapeType(usCatiaDocType))) {
    // The third slot collects the classes flagged "false", since these document types hold
    // geometry and no sub-parts.
    hr = GetPartClassNames(NULL, NULL, pPartClassNames, NULL, usAction, FALSE);
  } else {
    // Drawings and the remaining types, an empty one included, may belong to any part class. The
    // duplicate check works here because the caller's list is passed as pAllNames.
    const unsigned char bNoDuplicates = usCatiaDocType == usCATDRAWING ? TRUE : FALSE;
    hr = GetPartClassNames(pPartClassNames, NULL, NULL, NULL, usAction, bNoDuplicates);
  }
  KDN_CHECK_HR(hr, "GetPartClassNames");
  KDN_RETURN_OK;
}

// Deletes the stored values but keeps the table object, which MakePartClassesTable then finds and
// reuses. With the flag cleared, the next IsPartType call fills the table again.
void KDNSchemaUtil::ForgetPartClasses() {
  // No trace here: this also runs while the library is unloaded.
  if (s_PartClassesHashTable) s_PartClassesHashTable->ApplyDelete();
  s_PartClassesHashTableIsInitialized = FALSE;
  s_pPartClassesSchema = NULL;
}

HRESULT KDNSchemaUtil::MakePartClassesTable() {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::MakePartClassesTable");
  if (s_PartClassesHashTable) KDN_RETURN_OK;
  s_PartClassesHashTable = new CATHashTabKDNHashTableStringValue(KDNHashTableValue::Hash, KDNHashTableValue::Compare,
                                                                  kPartClassesHashTableSize);
  KDN_TRACE("made the part-class table of ", kPartClassesHashTableSize, " buckets");
  KDN_RETURN_OK;
}

// The values are deleted through the table, so ForgetPartClasses has to run before the table goes.
// Without a table both steps do nothing, and the reset pointer makes a second call harmless.
void KDNSchemaUtil::ReleasePartClassesTable() {
  // No trace here: this also runs while the library is unloaded.
  ForgetPartClasses();
  delete s_PartClassesHashTable;
  s_PartClassesHashTable = NULL;
}

// An unknown class is a normal answer: S_OK with FALSE. *pbCanHaveSubParts is written only for a
// part class flagged "true" or "false", so the caller should give it a starting value.
HRESULT KDNSchemaUtil::IsPartType(const CATUnicodeString& usClass, unsigned char* pbIsPartType,
                                  unsigned char* pbCanHaveSubParts)
{
  KDN_DEBUG_SCOPE("KDNSchemaUtil::IsPartType");
  KDN_CHECK_ASSERT(usClass != "");
  KDN_CHECK_ASSERT(pbIsPartType != NULL);
  *pbIsPartType = FALSE;
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");

  // The table belongs to the schema it was filled from; the current schema
  // stays the same for the life of the library.
  if (!s_PartClassesHashTableIsInitialized || s_pPartClassesSchema != pSchema) {
    // Clears the flag before anything can fail, so that a call which returns early below leaves
    // the next call to fill the table anew.
    ForgetPartClasses();
    CATListValCATUnicodeString AllNames;
    hr = GetPartClassNames(&AllNames, NULL, NULL);
    KDN_CHECK_HR(hr, "GetPartClassNames");
    hr = MakePartClassesTable();
    KDN_CHECK_HR(hr, "MakePartClassesTable");
    for (int i = 1; i <= AllNames.Size(); i++) {
      // The name serves as both key and value, as only its presence in the table matters.
      KDNHashTableStringValue* pValue = new KDNHashTableStringValue(AllNames[i], AllNames[i]);
      hr = KDNHashTableUtil::Insert(pValue, s_PartClassesHashTable, TRUE, FALSE);
      if (FAILED(hr)) {
        // The table did not take this value, so it is deleted here; the values inserted before it
        // are deleted through the table by ForgetPartClasses.
        delete pValue;
        ForgetPartClasses();
      }
      KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
    }
    s_PartClassesHashTableIsInitialized = TRUE;
    s_pPartClassesSchema = pSchema;
  }

  KDNHashTableValue* pValue = NULL;
  hr = KDNHashTableUtil::Find(usClass, s_PartClassesHashTable, &pValue, FALSE);
  if (FAILED(hr) || !pValue) KDN_RETURN_OK;
  *pbIsPartType = TRUE;

  if (pbCanHaveSubParts) {
    CATListValCATUnicodeString NamesWithSubParts;
    CATListValCATUnicodeString NamesWithoutSubParts;
    // The table holds names without their flags, so the sub-part question goes back to the schema,
    // and only when the caller asks it.
    hr = GetPartClassNames(NULL, &NamesWithSubParts, &NamesWithoutSubParts);
    KDN_CHECK_HR(hr, "GetPartClassNames");
    // The list without sub-parts is searched first, so a class listed under both flags counts as
    // having none.
    if (NamesWithoutSubParts.Locate(usClass) > 0)
      *pbCanHaveSubParts = FALSE;
    else if (NamesWithSubParts.Locate(usClass) > 0)
      *pbCanHaveSubParts = TRUE;
  }
  KDN_RETURN_OK;
}

// ---- CATIA file types ----------------------------------------------------------------------

HRESULT KDNSchemaUtil::GetCatiaFileTypeInformation(CATListValCATUnicodeString* pCatiaFileTypeDefs,
                                                   CATListValCATUnicodeString* pCatiaFileTypeCorrespondingPartDefs)
{
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetCatiaFileTypeInformation");
  KDN_CHECK_ASSERT(pCatiaFileTypeDefs != NULL);
  KDN_CHECK_ASSERT(pCatiaFileTypeCorrespondingPartDefs != NULL);
  // The lists are parallel: entry i of the second is the part rule for the file type in entry i of
  // the first.
  pCatiaFileTypeDefs->RemoveAll();
  pCatiaFileTypeCorrespondingPartDefs->RemoveAll();
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  hr = pSchema->GetCatiaFileTypeInformation(pCatiaFileTypeDefs, pCatiaFileTypeCorrespondingPartDefs);
  KDN_CHECK_HR(hr, "pSchema->GetCatiaFileTypeInformation");
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::CatiaFileTypeInfoIsDefined(const CATUnicodeString& usCatiaFileType, unsigned char* pbIsDefined,
                                                  CATUnicodeString* pusFileTypeCorrespondingPartDef)
{
  KDN_DEBUG_SCOPE("KDNSchemaUtil::CatiaFileTypeInfoIsDefined");
  KDN_CHECK_ASSERT(usCatiaFileType != "");
  KDN_CHECK_ASSERT(pbIsDefined != NULL);
  *pbIsDefined = FALSE;
  KDNSchema* pSchema = NULL;
  // Fetched although the pointer is not used further: a failure of the next call counts as "no
  // definition", so a missing current schema has to be reported here.
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");

  CATListValCATUnicodeString CatiaFileTypeDefs;
  CATListValCATUnicodeString CatiaFileTypeCorrespondingPartDefs;
  hr = GetCatiaFileTypeInformation(&CatiaFileTypeDefs, &CatiaFileTypeCorrespondingPartDefs);
  if (FAILED(hr)) {  // definitions the schema model refuses count as none
    KDN_CHECK_HR_TRACE(hr, "GetCatiaFileTypeInformation");
    KDN_RETURN_OK;
  }
  // Positions count from 1, which leaves 0 free for "not found". For the types A, B, A a search
  // for A ends with iMatch 3, and the third rule applies.
  int iMatch = 0;  // the last definition of the type counts
  for (int i = 1; i <= CatiaFileTypeDefs.Size() && i <= CatiaFileTypeCorrespondingPartDefs.Size(); i++)
    if (CatiaFileTypeDefs[i] == usCatiaFileType) iMatch = i;
  if (iMatch == 0) {
    KDN_TRACE_LINE("KDNSchemaUtil::CatiaFileTypeInfoIsDefined -> no definition for '", usCatiaFileType, "'");
    KDN_RETURN_OK;
  }
  const CATUnicodeString& usRule = CatiaFileTypeCorrespondingPartDefs[iMatch];
  // Checked before *pbIsDefined is set, so a rule outside these three leaves it FALSE.
  KDN_CHECK_ASSERT((usRule == usNO_PART) || (usRule == usCREATE_CORRESPONDING_PART) ||
                   (usRule == usQUERY_FOR_CORRESPONDING_PART));
  *pbIsDefined = TRUE;
  if (pusFileTypeCorrespondingPartDef) *pusFileTypeCorrespondingPartDef = usRule;
  KDN_RETURN_OK;
}

// ---- CATIA node behaviour --------------------------------------------------------------------

HRESULT KDNSchemaUtil::GetCatiaNodeBehaviorDefinitionsPtr(
    KDNCatiaNodeBehaviorDefinitions** ppCatiaNodeBehaviorDefinitions)
{
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetCatiaNodeBehaviorDefinitionsPtr");
  KDN_CHECK_ASSERT(ppCatiaNodeBehaviorDefinitions != NULL);
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  KDNCatiaNodeBehaviorDefinitions* pDefinitions = NULL;
  hr = pSchema->GetCatiaNodeBehaviorDefinitionsPtr(&pDefinitions);
  // An error and a missing pointer both end as a plain failure, with the schema's own error
  // dropped. The caller's pointer is written only on success and otherwise keeps its value.
  if (FAILED(hr) || !pDefinitions) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("the schema has no CATIA node behaviour definitions");
    KDN_RETURN_FAIL;
  }
  *ppCatiaNodeBehaviorDefinitions = pDefinitions;
  KDN_RETURN_OK;
}
