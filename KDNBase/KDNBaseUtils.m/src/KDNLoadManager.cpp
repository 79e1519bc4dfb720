// The load registry: its tables and lifecycle, links and the PDM-key index,
// the removal of links, the clean-up of a root's load, and the replacement of
// superseded items.

#include "KDNLoadManager.h"

#include <vector>

#include "CATError.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableUtil.h"
#include "KDNLoadManagerInternal.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"

namespace LMI = KDNLoadManagerInternal;

// The one registry at namespace scope. It is destroyed while the process ends, and its destructor
// then runs Init, so whatever Init calls must still work at that late point.
KDNLoadManager g_KDNLoadManager;

namespace {

// Indexed by link kind, so the order must follow the LMI kind values. The names also form the
// first part of the entries that IndexEntryName writes and LinkKindOfName reads back; a name must
// be unique and must not contain a colon.
const char* const kLmLinkKindNames[LMI::LinkKindCount] = {"PartNumberToPartLink", "PdmObjNameToPartLink",
                                                          "PartNumberToFileLink", "FileNameToFileLink",
                                                          "PdmObjNameToFileLink"};
// Indexed by link kind. RemoveLink puts the missing key behind the text, so a file name
// "bolt.CATPart" gives "link for file name [bolt.CATPart] not found, returning".
const char* const kLmNotFoundSubject[LMI::LinkKindCount] = {
    "KDNLoadManager::RemovePartNumberToPartLink -> link for part number [", "link for PDM object name [",
    "link for part number [", "link for file name [", "link for PDM object name ["};

// The trace scope of each link kind's Update operation.
const char* const kLmUpdateContexts[LMI::LinkKindCount] = {
    "KDNLoadManager::UpdatePartNumberToPartLink", "KDNLoadManager::UpdatePdmObjNameToPartLink",
    "KDNLoadManager::UpdatePartNumberToFileLink", "KDNLoadManager::UpdateFileNameToFileLink",
    "KDNLoadManager::UpdatePdmObjNameToFileLink"};

int LmXLarge() { return KDNHashTableUtil::s_HashtableSizeXLarge; }
int LmLarge() { return KDNHashTableUtil::s_HashtableSizeLarge; }

// Empties a table, destroying its values, without trace scopes (also used
// while the process ends).
template <class Table>
void LmEmpty(Table& ioTable) {
  ioTable.ApplyDelete();
}

// The value of a key in a table: the one the table holds, or a new one
// (iMake) added to it.
template <class Value, class Table, class Make>
HRESULT LmFindOrAdd(const CATUnicodeString& usKey, Table* pTable, Value** ppValue, Make&& iMake) {
  // Find-or-add on a key. The table owns the value in both cases, so the caller must not delete it
  // and may use the pointer only as long as the entry stays in the table.
  KDNHashTableValue* pFound = nullptr;
  if (SUCCEEDED(KDNHashTableUtil::Find(usKey, pTable, &pFound, 0)) && pFound) {
    *ppValue = static_cast<Value*>(pFound);
    return S_OK;
  }
  // Not finding the key is the normal case for a first use, so the last error is cleared before
  // the new value is made.
  CATError::CATCleanLastError();
  Value* pValue = iMake();
  const HRESULT hr = KDNHashTableUtil::Insert(pValue, pTable, 1, 0);
  if (FAILED(hr)) {
    // The table did not take the value, so it still belongs to this function and is deleted before
    // the check leaves with the failure. The caller's pointer is not written in that case.
    delete pValue;
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
  }
  *ppValue = pValue;
  return S_OK;
}

// The set of a key in a table of sets, added empty when the table has none.
HRESULT LmFindOrAddSet(const CATUnicodeString& usKey, CATHashTabKDNHashTableNvSetValue* pTable,
                       KDNHashTableNvSetValue** ppSet) {
  // The set is made only on a miss, because the lambda runs after the look-up has failed.
  return LmFindOrAdd(usKey, pTable, ppSet, [&] { return new KDNHashTableNvSetValue(usKey, 100); });
}

}  // namespace

// Gives an empty text for a kind out of range, so the result can go straight into a trace or a
// step name without a null test.
const char* LMI::LinkKindName(int iKind) {
  return (iKind >= 0 && iKind < LMI::LinkKindCount) ? kLmLinkKindNames[iKind] : "";
}

// The inverse of LinkKindName: an exact comparison with each name. The caller must test for -1
// before it uses the result as an index or passes it to LinkTable.
int LMI::LinkKindOfName(const CATUnicodeString& usName) {
  for (int i = 0; i < LMI::LinkKindCount; ++i)
    if (usName == kLmLinkKindNames[i]) return i;
  return -1;
}

// Builds the name under which a PDM key's set holds one link, such as "PartNumberToPartLink:P100".
// The kind in front keeps a part number and a file name with the same text apart, since both may
// lead to the same PDM key.
CATUnicodeString LMI::IndexEntryName(int iKind, const CATUnicodeString& usCatiaKey) {
  // The kind's part of the name ("PartNumberToPartLink:", ...), made once.
  static const CATUnicodeString usPrefixes[LMI::LinkKindCount + 1] = {
      CATUnicodeString(kLmLinkKindNames[0]).Append(":"), CATUnicodeString(kLmLinkKindNames[1]).Append(":"),
      CATUnicodeString(kLmLinkKindNames[2]).Append(":"), CATUnicodeString(kLmLinkKindNames[3]).Append(":"),
      CATUnicodeString(kLmLinkKindNames[4]).Append(":"), CATUnicodeString(":")};
  // The extra last slot holds just the colon and serves kinds out of range, which keeps the index
  // inside the array.
  CATUnicodeString usName(usPrefixes[(iKind >= 0 && iKind < LMI::LinkKindCount) ? iKind : LMI::LinkKindCount]);
  usName.Append(usCatiaKey);
  return usName;
}

// Makes an internal error and returns the code CATError::GetReturn yields for it. The file and
// line are those the caller passes in, so the error names the caller's place and not this one.
HRESULT LMI::SilentError(const char* iKey, const char* iText, const char* iFile, int iLine) {
  return CATError::GetReturn(2, KDNErrorUtil::NewInternalError(iKey, iText, iFile, iLine), nullptr, iFile, iLine);
}

// Splits at the first slash only: "ASM/Bolt.1" has it at 3, which gives the parent "ASM" and, from
// 4 on, 10 - 3 - 1 = 6 characters, "Bolt.1". "A/B/C" gives "A" and "B/C". Without a slash it
// returns 0 and leaves both outputs as they were; either output may be null.
unsigned char LMI::SplitInstanceInfo(const CATUnicodeString& usInstanceInfo, CATUnicodeString* pusParent,
                                     CATUnicodeString* pusName) {
  const int iSlash = usInstanceInfo.SearchSubString(LMI::SlashText());
  if (iSlash < 0) return 0;
  if (pusParent) *pusParent = usInstanceInfo.SubString(0, iSlash);
  if (pusName) *pusName = usInstanceInfo.SubString(iSlash + 1, usInstanceInfo.GetLengthInChar() - iSlash - 1);
  return 1;
}

CATUnicodeString GetString(KDNLoadMode LoadMode) {
  switch (static_cast<int>(LoadMode)) {
    case LOADMODE_INVALID:
      return "LOADMODE_INVALID";
    case OPEN_FILE:
      return "OPEN_FILE";
    case OPEN_WITH_RELATED_ASSAVED:
      return "OPEN_WITH_RELATED_ASSAVED";
    case OPEN_WITH_RELATED_CURRENT:
      return "OPEN_WITH_RELATED_CURRENT";
    case OPEN_WITH_RELATED_RELEASED:
      return "OPEN_WITH_RELATED_RELEASED";
    case OPEN_DRAWING_WITH_RELATED_ASSAVED:
      return "OPEN_DRAWING_WITH_RELATED_ASSAVED";
    case OPEN_DRAWING_WITH_RELATED_CURRENT:
      return "OPEN_DRAWING_WITH_RELATED_CURRENT";
    case OPEN_DRAWING_WITH_RELATED_RELEASED:
      return "OPEN_DRAWING_WITH_RELATED_RELEASED";
    case OPEN_WITH_RELATED_DRAWING:
      return "OPEN_WITH_RELATED_DRAWING";
    case OPEN_CATALOG:
      return "OPEN_CATALOG";
    case OPEN_CATALOG_FOR_EDIT:
      return "OPEN_CATALOG_FOR_EDIT";
    default:
      return "???";
  }
}

// ---- lifecycle ----------------------------------------------------------------------------------

#define KDN_LM_STR(size) (KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, size)
// These macros expand to a whole parenthesised argument list, so that a member name followed by
// the macro becomes its initialiser. The hash and compare functions must be those of the value
// type the table holds.
#define KDN_LM_NV(size) (KDNHashTableNvSetValue::Hash, KDNHashTableNvSetValue::Compare, size)
#define KDN_LM_LIST(size) (KDNHashTableStringListValue::Hash, KDNHashTableStringListValue::Compare, size)
#define KDN_LM_OBJLIST(size) \
  (KDNHashTableCatBaseUnknownListValue::Hash, KDNHashTableCatBaseUnknownListValue::Compare, size)

// Builds every table empty, with sizes read from KDNHashTableUtil at this moment. For the global
// registry that is during static initialisation, so the sizes must have their values by then. A
// table added to the class also needs its line in Init, CleanAllHashtables and SwapContent, or its
// content outlives a reset or stays behind in a swap.
KDNLoadManager::KDNLoadManager(NoSetting)
    : m_PartNumberToPdmPartHashTable KDN_LM_STR(LmXLarge()),
      m_InstanceInfoToPdmRelHashTable KDN_LM_STR(LmXLarge()),
      m_PdmObjNameToPdmFileHashTable KDN_LM_STR(LmXLarge()),
      m_PdmObjNameToPdmPartHashTable KDN_LM_STR(LmXLarge()),
      m_PartNumberToPdmFileHashTable KDN_LM_STR(LmXLarge()),
      m_FileNameToPdmFileHashTable KDN_LM_STR(LmXLarge()),
      m_PdmObjNameToPdmFileHashTable_2DCatProd KDN_LM_STR(LmLarge()),
      m_PartNumberToPdmFileHashTable_2DCatProd KDN_LM_STR(LmLarge()),
      m_FileNameToPdmFileHashTable_2DCatProd KDN_LM_STR(LmLarge()),
      m_PersRefAttrNvSetHashTable KDN_LM_NV(LmXLarge()),
      m_PersInstAttrNvSetHashTable KDN_LM_NV(LmXLarge()),
      m_PersFileAttrNvSetHashTable KDN_LM_NV(LmXLarge()),
      m_TempRefAttrNvSetHashTable KDN_LM_NV(LmXLarge()),
      m_TempInstAttrNvSetHashTable KDN_LM_NV(LmXLarge()),
      m_TempFileAttrNvSetHashTable KDN_LM_NV(LmXLarge()),
      m_CatiaAttrNvSetHashTable KDN_LM_NV(LmXLarge()),
      m_PdmKeyAttrNvSetHashTable KDN_LM_NV(LmXLarge()),
      m_PdmRelKeyToInstanceInfoHashTable KDN_LM_LIST(LmXLarge()),
      m_LinksSetForPartNumberHashTable KDN_LM_LIST(LmXLarge()),
      m_TemporaryCatProdChildrenHashTable KDN_LM_OBJLIST(LmXLarge()),
      m_TemporaryCatProdToRootHashTable KDN_LM_STR(LmLarge()),
      m_SurPlusInstanceNamesForPartNumberHashTable KDN_LM_STR(LmLarge()),
      m_VerifiedPsnPartnumberByIdHashTable KDN_LM_STR(LmXLarge()),
      m_bLogPdmUpdFileInfoInPerfLog(0),
      m_LinksSetForPartNumberIndex KDN_LM_NV(LmXLarge()) {}

#undef KDN_LM_STR
#undef KDN_LM_NV
#undef KDN_LM_LIST
#undef KDN_LM_OBJLIST

KDNLoadManager::KDNLoadManager() : KDNLoadManager(NoSetting()) {
  // The setting is read when the first file link is traced, not here: the
  // registry is built while the library loads, before the schema can be.
}

// Init destroys the values the tables point to; the look-ups are dropped after it.
KDNLoadManager::~KDNLoadManager() {
  Init();
  DropLookUps();
}

// Reads the setting on the first call and answers from the member afterwards, so a change of the
// setting during the session has no effect.
unsigned char KDNLoadManager::LogsFileInfoInPerfLog() {
  if (!m_bPerfLogSettingRead) {
    // Marked as read before the look-up, so a setting that does not exist is not searched for
    // again at each traced link. The flag then keeps the 0 from the constructor.
    m_bPerfLogSettingRead = 1;
    CATUnicodeString usValue;
    if (KDNSchemaUtil::SettingExists("LogPdmUpdFileInfoInPerfLog", &usValue, 1)) {
      // Lower case makes "True" and "TRUE" count as on. Any other text, "1" or "yes" included,
      // means off.
      usValue.ToLower();
      m_bLogPdmUpdFileInfoInPerfLog = usValue == "true" ? 1 : 0;
    }
  }
  return m_bLogPdmUpdFileInfoInPerfLog;
}

// Clears the short cut RecordLinkForRoot keeps for the last root. Its two pointers lead to values
// owned by m_LinksSetForPartNumberIndex and m_LinksSetForPartNumberHashTable, so this must run
// before those tables are emptied, swapped or rebuilt; otherwise the next key would be written
// through a dangling pointer.
void KDNLoadManager::ForgetRecordingRoot() {
  m_usRecordingRoot = CATUnicodeString();
  m_pRecordingRootIndex = nullptr;
  m_pRecordingRootList = nullptr;
}

// Empties the whole registry without a status and without stopping part way, which is what the
// destructor needs. CleanAllHashtables covers the same tables but reports a failure.
void KDNLoadManager::Init() {
  NoteChange();
  ForgetRecordingRoot();
  LmEmpty(m_PartNumberToPdmPartHashTable);
  LmEmpty(m_InstanceInfoToPdmRelHashTable);
  LmEmpty(m_PdmObjNameToPdmFileHashTable);
  LmEmpty(m_PdmObjNameToPdmPartHashTable);
  LmEmpty(m_PartNumberToPdmFileHashTable);
  LmEmpty(m_FileNameToPdmFileHashTable);
  LmEmpty(m_PdmObjNameToPdmFileHashTable_2DCatProd);
  LmEmpty(m_PartNumberToPdmFileHashTable_2DCatProd);
  LmEmpty(m_FileNameToPdmFileHashTable_2DCatProd);
  LmEmpty(m_PersRefAttrNvSetHashTable);
  LmEmpty(m_PersInstAttrNvSetHashTable);
  LmEmpty(m_PersFileAttrNvSetHashTable);
  LmEmpty(m_TempRefAttrNvSetHashTable);
  LmEmpty(m_TempInstAttrNvSetHashTable);
  LmEmpty(m_TempFileAttrNvSetHashTable);
  LmEmpty(m_CatiaAttrNvSetHashTable);
  LmEmpty(m_PdmKeyAttrNvSetHashTable);
  LmEmpty(m_PdmRelKeyToInstanceInfoHashTable);
  LmEmpty(m_LinksSetForPartNumberHashTable);
  LmEmpty(m_TemporaryCatProdChildrenHashTable);
  LmEmpty(m_TemporaryCatProdToRootHashTable);
  LmEmpty(m_SurPlusInstanceNamesForPartNumberHashTable);
  LmEmpty(m_VerifiedPsnPartnumberByIdHashTable);
  LmEmpty(m_LinksSetForPartNumberIndex);
  m_PartToFileRelToDeleteSet.RemoveAll();
}

HRESULT KDNLoadManager::CleanAllHashtables() {
  KDN_DEBUG_SCOPE("KDNLoadManager::CleanAllHashtables");
  // Both calls come before the first table, so they hold even when the clean-up ends early with
  // some tables already empty.
  NoteChange();
  ForgetRecordingRoot();
  // Each table in turn; one that cannot be emptied ends the clean-up, the
  // tables after it untouched.
#define KDN_LM_REMOVE_ALL(table, step) \
  KDN_CHECK_HR(KDNHashTableUtil::RemoveAll(&table, 1), step)
  KDN_LM_REMOVE_ALL(m_PartNumberToPdmPartHashTable, "KDNHashTableUtil::RemoveAll");
  KDN_LM_REMOVE_ALL(m_InstanceInfoToPdmRelHashTable, "KDNHashTableUtil::RemoveAll");
  KDN_LM_REMOVE_ALL(m_PdmObjNameToPdmFileHashTable, "KDNHashTableUtil::RemoveAll");
  KDN_LM_REMOVE_ALL(m_PdmObjNameToPdmPartHashTable, "KDNHashTableUtil::RemoveAll");
  KDN_LM_REMOVE_ALL(m_PartNumberToPdmFileHashTable, "KDNHashTableUtil::RemoveAll");
  KDN_LM_REMOVE_ALL(m_FileNameToPdmFileHashTable, "KDNHashTableUtil::RemoveAll");
  KDN_LM_REMOVE_ALL(m_PdmObjNameToPdmFileHashTable_2DCatProd, "KDNHashTableUtil::RemoveAll");
  KDN_LM_REMOVE_ALL(m_PartNumberToPdmFileHashTable_2DCatProd, "KDNHashTableUtil::RemoveAll");
  KDN_LM_REMOVE_ALL(m_FileNameToPdmFileHashTable_2DCatProd, "KDNHashTableUtil::RemoveAll");
  KDN_LM_REMOVE_ALL(m_PersRefAttrNvSetHashTable, "KDNHashTableUtil::RemoveAll");
  KDN_LM_REMOVE_ALL(m_PersInstAttrNvSetHashTable, "KDNHashTableUtil::RemoveAll");
  KDN_LM_REMOVE_ALL(m_PersFileAttrNvSetHashTable, "KDNHashTableUtil::RemoveAll");
  KDN_LM_REMOVE_ALL(m_TempRefAttrNvSetHashTable, "KDNHashTableUtil::RemoveAll");
  KDN_LM_REMOVE_ALL(m_TempInstAttrNvSetHashTable, "KDNHashTableUtil::RemoveAll");
  KDN_LM_REMOVE_ALL(m_TempFileAttrNvSetHashTable, "KDNHashTableUtil::RemoveAll");
  KDN_LM_REMOVE_ALL(m_CatiaAttrNvSetHashTable, "KDNHashTableUtil::RemoveAll");
  KDN_LM_REMOVE_ALL(m_PdmKeyAttrNvSetHashTable, "KDNHashTableUtil::RemoveAll");
  KDN_LM_REMOVE_ALL(m_PdmRelKeyToInstanceInfoHashTable, "KDNHashTableUtil::RemoveAll");
  KDN_LM_REMOVE_ALL(m_LinksSetForPartNumberHashTable, "KDNHashTableUtil::RemoveAll");
  KDN_LM_REMOVE_ALL(m_TemporaryCatProdChildrenHashTable,
                    "KDNHashTableUtil::RemoveAll m_TemporaryCatProdChildrenHashTable");
  KDN_LM_REMOVE_ALL(m_TemporaryCatProdToRootHashTable, "KDNHashTableUtil::RemoveAll m_TemporaryCatProdToRootHashTable");
  KDN_LM_REMOVE_ALL(m_SurPlusInstanceNamesForPartNumberHashTable,
                    "KDNHashTableUtil::RemoveAll m_SurPlusInstanceNamesForPartNumberHashTable");
  KDN_LM_REMOVE_ALL(m_VerifiedPsnPartnumberByIdHashTable,
                    "KDNHashTableUtil::RemoveAll m_VerifiedPsnPartnumberByIdHashTable");
  KDN_LM_REMOVE_ALL(m_LinksSetForPartNumberIndex, "KDNHashTableUtil::RemoveAll");
#undef KDN_LM_REMOVE_ALL
  // Reached only when every table above could be emptied.
  m_PartToFileRelToDeleteSet.RemoveAll();
  KDN_RETURN_OK;
}

// Empties just the three temporary attribute tables for references, instances and files. The
// persistent attributes, the links and the temporary CATProduct tables stay. The recording root
// can stay too, since its pointers do not lead into these tables.
HRESULT KDNLoadManager::CleanTemporaryHashtables() {
  KDN_DEBUG_SCOPE("KDNLoadManager::CleanTemporaryHashtables");
  NoteChange();
  KDN_CHECK_HR(KDNHashTableUtil::RemoveAll(&m_TempRefAttrNvSetHashTable, 1), "KDNHashTableUtil::RemoveAll");
  KDN_CHECK_HR(KDNHashTableUtil::RemoveAll(&m_TempInstAttrNvSetHashTable, 1), "KDNHashTableUtil::RemoveAll");
  KDN_CHECK_HR(KDNHashTableUtil::RemoveAll(&m_TempFileAttrNvSetHashTable, 1), "KDNHashTableUtil::RemoveAll");
  KDN_RETURN_OK;
}

// Exchanges the complete content of two registries, the links together with their reverse indexes,
// so that each side stays consistent in itself. The setting for the performance log is not
// exchanged; it belongs to the object and not to the loaded data.
void KDNLoadManager::SwapContent(KDNLoadManager& ioOther) {
  NoteChange();
  // After the swap the values behind the remembered pointers belong to the other registry. Both
  // sides therefore forget their root and look it up again with the next key.
  ForgetRecordingRoot();
  ioOther.ForgetRecordingRoot();
  std::swap(m_PartNumberToPdmPartHashTable, ioOther.m_PartNumberToPdmPartHashTable);
  std::swap(m_InstanceInfoToPdmRelHashTable, ioOther.m_InstanceInfoToPdmRelHashTable);
  std::swap(m_PdmObjNameToPdmFileHashTable, ioOther.m_PdmObjNameToPdmFileHashTable);
  std::swap(m_PdmObjNameToPdmPartHashTable, ioOther.m_PdmObjNameToPdmPartHashTable);
  std::swap(m_PartNumberToPdmFileHashTable, ioOther.m_PartNumberToPdmFileHashTable);
  std::swap(m_FileNameToPdmFileHashTable, ioOther.m_FileNameToPdmFileHashTable);
  std::swap(m_PdmObjNameToPdmFileHashTable_2DCatProd, ioOther.m_PdmObjNameToPdmFileHashTable_2DCatProd);
  std::swap(m_PartNumberToPdmFileHashTable_2DCatProd, ioOther.m_PartNumberToPdmFileHashTable_2DCatProd);
  std::swap(m_FileNameToPdmFileHashTable_2DCatProd, ioOther.m_FileNameToPdmFileHashTable_2DCatProd);
  std::swap(m_PersRefAttrNvSetHashTable, ioOther.m_PersRefAttrNvSetHashTable);
  std::swap(m_PersInstAttrNvSetHashTable, ioOther.m_PersInstAttrNvSetHashTable);
  std::swap(m_PersFileAttrNvSetHashTable, ioOther.m_PersFileAttrNvSetHashTable);
  std::swap(m_TempRefAttrNvSetHashTable, ioOther.m_TempRefAttrNvSetHashTable);
  std::swap(m_TempInstAttrNvSetHashTable, ioOther.m_TempInstAttrNvSetHashTable);
  std::swap(m_TempFileAttrNvSetHashTable, ioOther.m_TempFileAttrNvSetHashTable);
  std::swap(m_CatiaAttrNvSetHashTable, ioOther.m_CatiaAttrNvSetHashTable);
  std::swap(m_PdmKeyAttrNvSetHashTable, ioOther.m_PdmKeyAttrNvSetHashTable);
  std::swap(m_PdmRelKeyToInstanceInfoHashTable, ioOther.m_PdmRelKeyToInstanceInfoHashTable);
  std::swap(m_LinksSetForPartNumberHashTable, ioOther.m_LinksSetForPartNumberHashTable);
  std::swap(m_TemporaryCatProdChildrenHashTable, ioOther.m_TemporaryCatProdChildrenHashTable);
  std::swap(m_TemporaryCatProdToRootHashTable, ioOther.m_TemporaryCatProdToRootHashTable);
  std::swap(m_PartToFileRelToDeleteSet, ioOther.m_PartToFileRelToDeleteSet);
  std::swap(m_SurPlusInstanceNamesForPartNumberHashTable, ioOther.m_SurPlusInstanceNamesForPartNumberHashTable);
  std::swap(m_VerifiedPsnPartnumberByIdHashTable, ioOther.m_VerifiedPsnPartnumberByIdHashTable);
  std::swap(m_LinksSetForPartNumberIndex, ioOther.m_LinksSetForPartNumberIndex);
}

// ---- links and the index ------------------------------------------------------------------------

CATHashTabKDNHashTableStringValue* KDNLoadManager::LinkTable(int iKind) {
  // Maps a kind to the table that leads from the CATIA side to the PDM key. Null for an unknown
  // kind, which LinkStandsAs and RemoveLink test for. The tables ending in _2DCatProd are not
  // reached through a kind.
  switch (iKind) {
    case LMI::PartNumberToPart:
      return &m_PartNumberToPdmPartHashTable;
    case LMI::PdmObjNameToPart:
      return &m_PdmObjNameToPdmPartHashTable;
    case LMI::PartNumberToFile:
      return &m_PartNumberToPdmFileHashTable;
    case LMI::FileNameToFile:
      return &m_FileNameToPdmFileHashTable;
    case LMI::PdmObjNameToFile:
      return &m_PdmObjNameToPdmFileHashTable;
    default:
      return nullptr;
  }
}

HRESULT KDNLoadManager::GetPdmKeyAttrNvSetPtr(const CATUnicodeString& usPdmKey,
                                              KDNHashTableNvSetValue** ppPdmKeyAttributesNvSet) {
  // Finds the set that lists the links of a PDM key and creates it when there is none, so even a
  // plain question leaves an empty set behind. For this reason PdmKeyIsLinked looks at the size of
  // a set and not just at its presence. The set belongs to the table.
  KDN_DEBUG_SCOPE("KDNLoadManager::GetPdmKeyAttrNvSetPtr");
  KDN_CHECK_ASSERT(ppPdmKeyAttributesNvSet != NULL);
  *ppPdmKeyAttributesNvSet = nullptr;
  KDNHashTableValue* pFound = nullptr;
  if (SUCCEEDED(KDNHashTableUtil::Find(usPdmKey, &m_PdmKeyAttrNvSetHashTable, &pFound, 0)) && pFound) {
    *ppPdmKeyAttributesNvSet = static_cast<KDNHashTableNvSetValue*>(pFound);
    KDN_RETURN_OK;
  }
  CATError::CATCleanLastError();
  *ppPdmKeyAttributesNvSet = new KDNHashTableNvSetValue(usPdmKey, 100);
  KDN_CHECK_ASSERT(*ppPdmKeyAttributesNvSet != NULL);
  const HRESULT hr = KDNHashTableUtil::Insert(*ppPdmKeyAttributesNvSet, &m_PdmKeyAttrNvSetHashTable, 1, 0);
  // On failure the output goes back to null, so that a caller who ignores the status does not keep
  // a pointer to the deleted set.
  if (FAILED(hr)) {
    delete *ppPdmKeyAttributesNvSet;
    *ppPdmKeyAttributesNvSet = nullptr;
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
  }
  KDN_RETURN_OK;
}

HRESULT KDNLoadManager::SetPdmKeyAttr(const CATUnicodeString& usPdmKey, const CATUnicodeString& usName,
                                      const CATUnicodeString& usValue) {
  // Writes the reverse side of a link: the name is an index entry such as
  // "FileNameToFileLink:bolt.CATPart" and the value the CATIA key alone. The key is then noted for
  // the root being loaded, so each link written through here is also known to that root.
  KDN_DEBUG_SCOPE("KDNLoadManager::SetPdmKeyAttr");
  KDNHashTableNvSetValue* pPdmKeyAttributesNvSet = nullptr;
  KDN_CHECK_HR(GetPdmKeyAttrNvSetPtr(usPdmKey, &pPdmKeyAttributesNvSet), "GetPdmKeyAttrNvSetPtr");
  KDN_CHECK_HR(pPdmKeyAttributesNvSet->SetValue(usName, usValue), "pPdmKeyAttributesNvSet->SetValue");
  KDN_CHECK_HR(RecordForPartNumberBeingLoaded(usPdmKey), "RecordForPartNumberBeingLoaded");
  KDN_RETURN_OK;
}

HRESULT KDNLoadManager::RemovePdmKeyAttr(const CATUnicodeString& usPdmKey, const CATUnicodeString& usName) {
  KDN_DEBUG_SCOPE("KDNLoadManager::RemovePdmKeyAttr");
  KDNHashTableValue* pFound = nullptr;
  // A key without a set has nothing to remove. That counts as success, so the removal of a link
  // does not depend on the index being complete.
  if (FAILED(KDNHashTableUtil::Find(usPdmKey, &m_PdmKeyAttrNvSetHashTable, &pFound, 0)) || !pFound) {
    CATError::CATCleanLastError();
    KDN_TRACE_LINE("KDNLoadManager::RemovePdmKeyAttr -> KDNHashTableUtil::Find [", usPdmKey, "] !");
    KDN_RETURN_OK;
  }
  // The set stays, also when it is empty now.
  KDN_CHECK_HR(static_cast<KDNHashTableNvSetValue*>(pFound)->RemoveValue(usName), "pPdmKeyAttributesNvSet->RemoveValue");
  KDN_RETURN_OK;
}

HRESULT KDNLoadManager::RemovePdmKeyAttrNvSetPtr(const CATUnicodeString& usPdmKey) {
  KDN_DEBUG_SCOPE("KDNLoadManager::RemovePdmKeyAttrNvSetPtr");
  // The result is not looked at: a key without a set is already in the wanted state. A pointer
  // obtained earlier from GetPdmKeyAttrNvSetPtr must not be used after this call.
  KDNHashTableUtil::Remove(usPdmKey, &m_PdmKeyAttrNvSetHashTable, 1, 0);
  CATError::CATCleanLastError();
  KDN_RETURN_OK;
}

HRESULT KDNLoadManager::GetPdmKeyStringListAttrPtr(const CATUnicodeString& usPdmKey,
                                                   CATHashTabKDNHashTableStringListValue* pHashTableContainingValueLists,
                                                   KDNHashTableStringListValue** ppPdmKeyStringListAttr,
                                                   unsigned char bCreate) {
  // The counterpart of GetPdmKeyAttrNvSetPtr for tables of lists; the caller chooses the table.
  // With bCreate 0 a missing key gives a failure code and a null output, and the caller has to
  // treat that as "no list" and clear the last error itself.
  KDN_DEBUG_SCOPE("KDNLoadManager::GetPdmKeyStringListAttrPtr");
  KDN_CHECK_ASSERT(pHashTableContainingValueLists != NULL);
  KDN_CHECK_ASSERT(ppPdmKeyStringListAttr != NULL);
  *ppPdmKeyStringListAttr = nullptr;
  KDNHashTableValue* pFound = nullptr;
  if (SUCCEEDED(KDNHashTableUtil::Find(usPdmKey, pHashTableContainingValueLists, &pFound, 0)) && pFound) {
    *ppPdmKeyStringListAttr = static_cast<KDNHashTableStringListValue*>(pFound);
    KDN_RETURN_OK;
  }
  if (!bCreate) {
    KDN_TRACE_LINE("KDNLoadManager::GetPdmKeyStringListAttrPtr -> string list attribute for key '", usPdmKey,
                   "' does not exist, returning.");
    // Returned directly and not through a check macro, because a missing list is an expected
    // answer here.
    return E_FAIL;
  }
  KDN_TRACE_LINE("KDNLoadManager::GetPdmKeyStringListAttrPtr -> string list attribute for key '", usPdmKey,
                 "' does not exist, creating it.");
  CATError::CATCleanLastError();
  *ppPdmKeyStringListAttr = new KDNHashTableStringListValue(usPdmKey);
  KDN_CHECK_ASSERT(*ppPdmKeyStringListAttr != NULL);
  const HRESULT hr = KDNHashTableUtil::Insert(*ppPdmKeyStringListAttr, pHashTableContainingValueLists, 1, 0);
  if (FAILED(hr)) {
    delete *ppPdmKeyStringListAttr;
    *ppPdmKeyStringListAttr = nullptr;
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
  }
  KDN_RETURN_OK;
}

HRESULT KDNLoadManager::AddPdmKeyValueToList(const CATUnicodeString& usPdmKey, const CATUnicodeString& usValue,
                                             CATHashTabKDNHashTableStringListValue* pHashTableContainingValueLists) {
  // Appends at the end, creating the list on first use, and then notes the key for the root being
  // loaded. The forward link is not touched; UpdateInstanceInfoToRelLink inserts it before calling
  // here.
  KDN_DEBUG_SCOPE("KDNLoadManager::AddPdmKeyValueToList");
  KDNHashTableStringListValue* pPdmKeyStringListAttr = nullptr;
  KDN_CHECK_HR(GetPdmKeyStringListAttrPtr(usPdmKey, pHashTableContainingValueLists, &pPdmKeyStringListAttr, 1),
               "GetPdmKeyStringListAttrPtr");
  KDN_TRACE_LINE("KDNLoadManager::AddPdmKeyValueToList -> adding value '", usValue, "' to key '", usPdmKey, "'.");
  pPdmKeyStringListAttr->AppendValue(usValue);
  KDN_CHECK_HR(RecordForPartNumberBeingLoaded(usPdmKey), "RecordForPartNumberBeingLoaded");
  KDN_RETURN_OK;
}

HRESULT KDNLoadManager::RemovePdmKeyValueFromList(const CATUnicodeString& usPdmKey, const CATUnicodeString& usValue,
                                                  CATHashTabKDNHashTableStringListValue* pHashTableContainingValueLists) {
  // Takes one value out and drops the whole entry with the last one. A list with the single value
  // "ASM/Bolt.1" has size 0 after the removal, so its key disappears from the table. A pointer to
  // the list, or a loop over it, may therefore not live across this call; work on a copy.
  KDN_DEBUG_SCOPE("KDNLoadManager::RemovePdmKeyValueFromList");
  KDNHashTableStringListValue* pPdmKeyStringListAttr = nullptr;
  if (FAILED(GetPdmKeyStringListAttrPtr(usPdmKey, pHashTableContainingValueLists, &pPdmKeyStringListAttr, 0)) ||
      !pPdmKeyStringListAttr) {
    CATError::CATCleanLastError();
    KDN_TRACE_LINE("KDNLoadManager::RemovePdmKeyValueFromList -> no entry found for key '", usPdmKey,
                   "', cannot remove value '", usValue, "' !");
    KDN_RETURN_OK;
  }
  pPdmKeyStringListAttr->RemoveValue(usValue);
  if (pPdmKeyStringListAttr->ListSize() == 0) {
    KDN_TRACE_LINE("KDNLoadManager::RemovePdmKeyValueFromList -> list is empty after removing value '", usValue,
                   "' from key '", usPdmKey, "', removing entry for key.");
    // If the entry cannot be dropped, an empty list stays in the table. PdmKeyIsLinked allows for
    // that by testing the size.
    if (FAILED(KDNHashTableUtil::Remove(pPdmKeyStringListAttr, pHashTableContainingValueLists, 1)))
      CATError::CATCleanLastError();
  }
  KDN_RETURN_OK;
}

HRESULT KDNLoadManager::MoveValueToNewPdmKey(const CATUnicodeString& usValue, const CATUnicodeString& usOldPdmKey,
                                             const CATUnicodeString& usNewPdmKey,
                                             CATHashTabKDNHashTableStringListValue* pHashTableContainingValueLists) {
  // Moves one value between two lists of the same table. The value is appended to the new key even
  // if the old key did not have it, and it always goes to the end. Only the lists change; the
  // table that leads from the value to its key is left to the caller.
  KDN_DEBUG_SCOPE("KDNLoadManager::MoveValueToNewPdmKey");
  KDN_CHECK_HR(RemovePdmKeyValueFromList(usOldPdmKey, usValue, pHashTableContainingValueLists),
               "RemovePdmKeyValueFromList");
  KDN_CHECK_HR(AddPdmKeyValueToList(usNewPdmKey, usValue, pHashTableContainingValueLists), "AddPdmKeyValueToList");
  KDN_RETURN_OK;
}

HRESULT KDNLoadManager::RecordForPartNumberBeingLoaded(const CATUnicodeString& usPdmKey) {
  // Ties a PDM key to the root whose structure is loading at the moment. The root comes from
  // KDNGlobVarsUtil and not from a parameter, so it must be set there before links are updated.
  KDN_DEBUG_SCOPE("KDNLoadManager::RecordForPartNumberBeingLoaded");
  CATUnicodeString usPartNumber;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetPartNumberBeingLoaded(&usPartNumber), "KDNGlobVarsUtil::GetPartNumberBeingLoaded");
  // No load is running, so there is no root to note the key for; the link itself is still valid.
  if (usPartNumber.IsNull()) KDN_RETURN_OK;
  return RecordLinkForRoot(usPartNumber, usPdmKey);
}

HRESULT KDNLoadManager::RecordLinkForRoot(const CATUnicodeString& usRootPartNumber, const CATUnicodeString& usPdmKey) {
  // Adds a key to a root's list once and in the order of first arrival. For root "ASM" and the
  // keys K1, K2, K1, the first call creates the set and the list, the second uses the remembered
  // pointers, and the third finds K1 in the set and returns; the list stays K1, K2.
  KDN_DEBUG_SCOPE("KDNLoadManager::RecordLinkForRoot");
  // The root's set of keys beside its list: one look-up however long the
  // list is, and none of the root itself while the keys of one root follow
  // each other.
  const bool bSameRoot = m_pRecordingRootIndex && m_usRecordingRoot == usRootPartNumber;
  KDNHashTableNvSetValue* pIndex = bSameRoot ? m_pRecordingRootIndex : nullptr;
  KDNHashTableStringListValue* pList = bSameRoot ? m_pRecordingRootList : nullptr;
  if (!pIndex) {
    // Also clears the list pointer of the previous root. Without this, a return at the set test
    // below would leave the new root's name beside the old root's list.
    ForgetRecordingRoot();
    KDN_CHECK_HR(LmFindOrAddSet(usRootPartNumber, &m_LinksSetForPartNumberIndex, &pIndex), "LmFindOrAddSet");
    m_usRecordingRoot = usRootPartNumber;
    m_pRecordingRootIndex = pIndex;
  }
  // Every entry of the set is its key itself.
  if (pIndex->HoldsValue(usPdmKey, usPdmKey)) KDN_RETURN_OK;
  // The list can still be unknown for a remembered root: the earlier calls may all have returned
  // at the set test, before the list was needed.
  if (!pList) {
    KDN_CHECK_HR(LmFindOrAdd(usRootPartNumber, &m_LinksSetForPartNumberHashTable, &pList,
                             [&] { return new KDNHashTableStringListValue(usRootPartNumber); }),
                 "LmFindOrAdd");
    m_pRecordingRootList = pList;
  }
  // The set comes first. If it cannot take the key the list is not extended, so the list never
  // gets a key from here that the set does not know, and a repeated call cannot append it twice.
  KDN_CHECK_HR(pIndex->SetValue(usPdmKey, usPdmKey), "pIndex->SetValue");
  pList->GetValuesPtr()->Append(usPdmKey);
  KDN_RETURN_OK;
}

HRESULT KDNLoadManager::UpdateLink(int iKind, const CATUnicodeString& usCatiaKey, const CATUnicodeString& usPdmKey,
                                   const CATUnicodeString& usContext, KDNSpecialLinkInfo SpecialLinkInfo) {
  // Points a CATIA key at a PDM key and keeps both directions in step. Take P100, linked to K1 and
  // now updated to K2: the removal takes the entry "PartNumberToPartLink:P100" out of K1's set and
  // the link out of the table; then P100 to K2 is inserted and the entry added to K2's set. An
  // unknown kind takes the first scope name here, so that the array is not read out of range
  // before the switch rejects it.
  KDN_DEBUG_SCOPE(kLmUpdateContexts[(iKind >= 0 && iKind < LMI::LinkKindCount) ? iKind : 0]);
  const bool bFileLink =
      iKind == LMI::PartNumberToFile || iKind == LMI::FileNameToFile || iKind == LMI::PdmObjNameToFile;
  // The special link information matters for file links only. Both accepted values lead to the
  // same table; the 2D CATProduct value merely turns on the trace of a missing link further down.
  if (bFileLink)
    KDN_CHECK_ASSERT((SpecialLinkInfo == LINK_INFO_DEFAULT) || (SpecialLinkInfo == LINK_INFO_FATHER_IS_2D_CATPRODUCT));
  KDN_CHECK_ASSERT(usPdmKey != "");
  if (bFileLink && !usContext.IsNull()) TraceFileLink(kdnDebugScope, usContext, usCatiaKey, usPdmKey);
  // The link as it stands already (a structure loaded again): taken out and
  // put back it would end as it is, though last in the table's order, which
  // the saved session and the dump keep. So the tables stay as they are, and
  // only the root being loaded learns of the key.
  if (LinkStandsAs(iKind, usCatiaKey, usPdmKey)) {
    // The same structure can be loaded under another root, which needs the key in its own list
    // even though no link changes.
    KDN_CHECK_HR(RecordForPartNumberBeingLoaded(usPdmKey), "RecordForPartNumberBeingLoaded");
    KDN_RETURN_OK;
  }
  // Called only once it is clear that something will change, so loading an identical link does not
  // count as a change of the registry.
  NoteChange();
  // The link the key has now goes through the removal of its kind, without a
  // context; only a child of a 2D CATProduct asks it to trace a missing link.
  const CATBoolean bTraceIfAbsent = SpecialLinkInfo == LINK_INFO_FATHER_IS_2D_CATPRODUCT ? TRUE : FALSE;
  // The old link must go before the insertion. Otherwise the set of the former PDM key would go on
  // naming this CATIA key, and removing all links of that key would have to sort it out later.
  switch (iKind) {
    case LMI::PartNumberToPart:
      KDN_CHECK_HR(RemovePartNumberToPartLink(usCatiaKey, FALSE), "RemovePartNumberToPartLink");
      break;
    case LMI::PdmObjNameToPart:
      KDN_CHECK_HR(RemovePdmObjNameToPartLink(usCatiaKey, FALSE), "RemovePdmObjNameToPartLink");
      break;
    case LMI::PartNumberToFile:
      KDN_CHECK_HR(RemovePartNumberToFileLink(usCatiaKey, "", bTraceIfAbsent, LINK_INFO_DEFAULT),
                   "RemovePartNumberToFileLink");
      break;
    case LMI::FileNameToFile:
      KDN_CHECK_HR(RemoveFileNameToFileLink(usCatiaKey, "", bTraceIfAbsent, LINK_INFO_DEFAULT),
                   "RemoveFileNameToFileLink");
      break;
    case LMI::PdmObjNameToFile:
      KDN_CHECK_HR(RemovePdmObjNameToFileLink(usCatiaKey, "", bTraceIfAbsent, LINK_INFO_DEFAULT),
                   "RemovePdmObjNameToFileLink");
      break;
    default:
      // Stops an unknown kind here; the insertion below would otherwise be given a null table.
      KDN_CHECK_ASSERT(iKind >= 0 && iKind < LMI::LinkKindCount);
  }
  KDNHashTableStringValue* pLink = new KDNHashTableStringValue(usCatiaKey, usPdmKey);
  HRESULT hr = KDNHashTableUtil::Insert(pLink, LinkTable(iKind), 1, 0);
  if (FAILED(hr)) {
    // A link the table refused has no other owner.
    delete pLink;
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
  }
  // Written after the forward link, and it also notes the key for the root being loaded. If this
  // step fails, LinkStandsAs finds only one side and the next update of the same link does the
  // whole work again.
  KDN_CHECK_HR(SetPdmKeyAttr(usPdmKey, LMI::IndexEntryName(iKind, usCatiaKey), usCatiaKey), "SetPdmKeyAttr");
  KDN_RETURN_OK;
}

bool KDNLoadManager::LinkStandsAs(int iKind, const CATUnicodeString& usCatiaKey, const CATUnicodeString& usPdmKey) {
  // True only if both directions agree: the link table gives this PDM key, and the key's set names
  // the link. With the forward link alone, UpdateLink would skip its work and leave the missing
  // index entry missing. An unknown kind has no table and gives false.
  CATHashTabKDNHashTableStringValue* pTable = LinkTable(iKind);
  KDNHashTableValue* pFound = nullptr;
  // The look-ups fail plainly (no error object): a caller's pending error
  // stays.
  if (!pTable || FAILED(KDNHashTableUtil::Find(usCatiaKey, pTable, &pFound, 0)) || !pFound) return false;
  if (static_cast<KDNHashTableStringValue*>(pFound)->GetValue() != usPdmKey) return false;
  // The key's index names the link too.
  if (FAILED(KDNHashTableUtil::Find(usPdmKey, &m_PdmKeyAttrNvSetHashTable, &pFound, 0)) || !pFound) return false;
  return static_cast<KDNHashTableNvSetValue*>(pFound)->HoldsValue(LMI::IndexEntryName(iKind, usCatiaKey), usCatiaKey);
}

// Writes one line for a file link, with the scope name and line number of the calling operation in
// front and then, for example, context 'Load': 'bolt.CATPart' -> 'K7'.
void KDNLoadManager::TraceFileLink(const KDNDebugUtil& iScope, const CATUnicodeString& usContext,
                                   const CATUnicodeString& usCatiaKey, const CATUnicodeString& usPdmKey) {
  // The setting changes which trace must be on. When it is set, the error trace is enough to get
  // the line; otherwise the general trace is needed.
  const bool bOn = LogsFileInfoInPerfLog() ? KDNDebugUtil::IsErrorTraceOn() : KDNDebugUtil::IsTraceOn();
  if (bOn)
    KDNDebugUtil::WriteLine(iScope.GetContextCharPtr(), ":", iScope.GetLineNumber(), " -> ", "context '", usContext,
                            "': '", usCatiaKey, "' -> '", usPdmKey, "'");
}

// Takes out one link and its entry in the index of the PDM key it leads to. The caller gives just
// the CATIA side; the PDM key is read from the link itself. The key's set may be empty afterwards
// and stays in the table.
HRESULT KDNLoadManager::RemoveLink(int iKind, const CATUnicodeString& usCatiaKey, const CATUnicodeString& usContext,
                                   const CATBoolean& bTraceIfAbsent, KDNSpecialLinkInfo SpecialLinkInfo) {
  KDN_DEBUG_SCOPE("KDNLoadManager::RemoveLink");
  // Called before the look-up, so the registry counts as changed even if the link turns out to be
  // absent. UpdateLink avoids this for an unchanged link by comparing first.
  NoteChange();
  const bool bFileLink =
      iKind == LMI::PartNumberToFile || iKind == LMI::FileNameToFile || iKind == LMI::PdmObjNameToFile;
  if (bFileLink)
    KDN_CHECK_ASSERT((SpecialLinkInfo == LINK_INFO_DEFAULT) || (SpecialLinkInfo == LINK_INFO_FATHER_IS_2D_CATPRODUCT));
  CATHashTabKDNHashTableStringValue* pTable = LinkTable(iKind);
  KDN_CHECK_ASSERT(pTable != NULL);
  KDNHashTableValue* pFound = nullptr;
  // A missing link is a success, which lets UpdateLink call this for a key that is being linked
  // for the first time.
  if (FAILED(KDNHashTableUtil::Find(usCatiaKey, pTable, &pFound, 1)) || !pFound) {
    CATError::CATCleanLastError();
    if (bTraceIfAbsent) KDN_TRACE(kLmNotFoundSubject[iKind], usCatiaKey, "] not found, returning");
    KDN_RETURN_OK;
  }
  // A copy, since the value that holds the text is removed from the table below.
  const CATUnicodeString usOldKey = static_cast<KDNHashTableStringValue*>(pFound)->GetValue();
  KDN_CHECK_ASSERT(usOldKey != "");
  if (bFileLink && !usContext.IsNull()) TraceFileLink(kdnDebugScope, usContext, usCatiaKey, usOldKey);
  // The index entry goes before the link. Should this step fail, the link is still there and still
  // gives the PDM key, so the removal can be repeated.
  KDN_CHECK_HR(RemovePdmKeyAttr(usOldKey, LMI::IndexEntryName(iKind, usCatiaKey)), "RemovePdmKeyAttr");
  if (FAILED(KDNHashTableUtil::Remove(pFound, pTable, 1))) {
    CATError::CATCleanLastError();
    KDN_TRACE("KDNHashTableUtil::Remove [", usCatiaKey, "] !");
  }
  KDN_RETURN_OK;
}

// The five Update methods differ only in the kind they pass on. Part links take no context and no
// special information, because UpdateLink uses both for file links alone.
HRESULT KDNLoadManager::UpdatePartNumberToPartLink(const CATUnicodeString& usPartNumber,
                                                  const CATUnicodeString& usPdmPartKey) {
  return UpdateLink(LMI::PartNumberToPart, usPartNumber, usPdmPartKey, "", LINK_INFO_DEFAULT);
}

HRESULT KDNLoadManager::UpdatePdmObjNameToPartLink(const CATUnicodeString& usPdmObjName,
                                                  const CATUnicodeString& usPdmPartKey) {
  return UpdateLink(LMI::PdmObjNameToPart, usPdmObjName, usPdmPartKey, "", LINK_INFO_DEFAULT);
}

HRESULT KDNLoadManager::UpdatePartNumberToFileLink(const CATUnicodeString& usPartNumber,
                                                  const CATUnicodeString& usPdmFileKey,
                                                  const CATUnicodeString& usContext,
                                                  KDNSpecialLinkInfo SpecialLinkInfo) {
  return UpdateLink(LMI::PartNumberToFile, usPartNumber, usPdmFileKey, usContext, SpecialLinkInfo);
}

HRESULT KDNLoadManager::UpdateFileNameToFileLink(const CATUnicodeString& usFileName,
                                                const CATUnicodeString& usPdmFileKey,
                                                const CATUnicodeString& usContext,
                                                KDNSpecialLinkInfo SpecialLinkInfo) {
  return UpdateLink(LMI::FileNameToFile, usFileName, usPdmFileKey, usContext, SpecialLinkInfo);
}

HRESULT KDNLoadManager::UpdatePdmObjNameToFileLink(const CATUnicodeString& usPdmObjName,
                                                  const CATUnicodeString& usPdmFileKey,
                                                  const CATUnicodeString& usContext,
                                                  KDNSpecialLinkInfo SpecialLinkInfo) {
  return UpdateLink(LMI::PdmObjNameToFile, usPdmObjName, usPdmFileKey, usContext, SpecialLinkInfo);
}

// The Remove methods are the same kind of front for RemoveLink. UpdateLink calls them for the old
// link, so a change in one of them also affects updates.
HRESULT KDNLoadManager::RemovePartNumberToPartLink(const CATUnicodeString& usPartNumber,
                                                  const CATBoolean& bTraceIfAbsent) {
  return RemoveLink(LMI::PartNumberToPart, usPartNumber, "", bTraceIfAbsent, LINK_INFO_DEFAULT);
}

HRESULT KDNLoadManager::RemovePdmObjNameToPartLink(const CATUnicodeString& usPdmObjName,
                                                  const CATBoolean& bTraceIfAbsent) {
  return RemoveLink(LMI::PdmObjNameToPart, usPdmObjName, "", bTraceIfAbsent, LINK_INFO_DEFAULT);
}

HRESULT KDNLoadManager::RemovePartNumberToFileLink(const CATUnicodeString& usPartNumber,
                                                  const CATUnicodeString& usContext, const CATBoolean& bTraceIfAbsent,
                                                  KDNSpecialLinkInfo SpecialLinkInfo) {
  return RemoveLink(LMI::PartNumberToFile, usPartNumber, usContext, bTraceIfAbsent, SpecialLinkInfo);
}

HRESULT KDNLoadManager::RemovePdmObjNameToFileLink(const CATUnicodeString& usPdmObjName,
                                                  const CATUnicodeString& usContext, const CATBoolean& bTraceIfAbsent,
                                                  KDNSpecialLinkInfo SpecialLinkInfo) {
  return RemoveLink(LMI::PdmObjNameToFile, usPdmObjName, usContext, bTraceIfAbsent, SpecialLinkInfo);
}

HRESULT KDNLoadManager::RemoveFileNameToFileLink(const CATUnicodeString& usFileName, const CATUnicodeString& usContext,
                                                const CATBoolean& bTraceIfAbsent, KDNSpecialLinkInfo SpecialLinkInfo) {
  return RemoveLink(LMI::FileNameToFile, usFileName, usContext, bTraceIfAbsent, SpecialLinkInfo);
}

HRESULT KDNLoadManager::UpdateInstanceInfoToRelLink(const CATUnicodeString& usInstanceInfo,
                                                    const CATUnicodeString& usSecondInstanceInfo,
                                                    unsigned char bRemoveSecond, const CATUnicodeString& usPdmRelKey) {
  // Links an instance, named "parent/instance", to its relation key. The second name serves an
  // instance known under another name: with "ASM/Bolt.1", second "ASM/Bolt.9", bRemoveSecond 1 and
  // relation R5, both old links go, and then only "ASM/Bolt.1" leads to R5. With bRemoveSecond 0
  // the second name is not looked at.
  KDN_DEBUG_SCOPE("KDNLoadManager::UpdateInstanceInfoToRelLink");
  KDN_CHECK_ASSERT(usPdmRelKey != "");
  // The instance points at the relation already, and the other name, which
  // is to go, names nothing: the tables stay as they are.
  if (InstanceLinkStandsAs(usInstanceInfo, usPdmRelKey) &&
      (!bRemoveSecond || !InstanceLinkExists(usSecondInstanceInfo))) {
    // The table of lists is not written on this way out, so the root being loaded has to be told
    // of the relation key separately.
    KDN_CHECK_HR(RecordForPartNumberBeingLoaded(usPdmRelKey), "AddPdmKeyValueToList");
    KDN_RETURN_OK;
  }
  NoteChange();
  // Removes the instance from the list of its former relation as well; otherwise two relations
  // would list the same instance.
  KDN_CHECK_HR(RemoveInstanceInfoToRelLink(usInstanceInfo, FALSE), "RemoveInstanceInfoToRelLink");
  if (bRemoveSecond)
    KDN_CHECK_HR(RemoveInstanceInfoToRelLink(usSecondInstanceInfo, FALSE), "RemoveInstanceInfoToRelLink");
  KDNHashTableStringValue* pLink = new KDNHashTableStringValue(usInstanceInfo, usPdmRelKey);
  HRESULT hr = KDNHashTableUtil::Insert(pLink, &m_InstanceInfoToPdmRelHashTable, 1, 0);
  if (FAILED(hr)) {
    delete pLink;
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
  }
  // The reverse side of the link, which also notes the relation key for the root being loaded.
  KDN_CHECK_HR(AddPdmKeyValueToList(usPdmRelKey, usInstanceInfo, &m_PdmRelKeyToInstanceInfoHashTable),
               "AddPdmKeyValueToList");
  KDN_RETURN_OK;
}

// Answers from the link table alone, whatever relation the instance leads to. The last error is
// left as it is.
bool KDNLoadManager::InstanceLinkExists(const CATUnicodeString& usInstanceInfo) {
  KDNHashTableValue* pFound = nullptr;
  return SUCCEEDED(KDNHashTableUtil::Find(usInstanceInfo, &m_InstanceInfoToPdmRelHashTable, &pFound, 0)) && pFound;
}

bool KDNLoadManager::InstanceLinkStandsAs(const CATUnicodeString& usInstanceInfo,
                                          const CATUnicodeString& usPdmRelKey) {
  // The counterpart of LinkStandsAs for instances: the link and the relation's list must both
  // agree. If the list lacks the instance the answer is false, and the update then restores it.
  KDNHashTableValue* pFound = nullptr;
  if (FAILED(KDNHashTableUtil::Find(usInstanceInfo, &m_InstanceInfoToPdmRelHashTable, &pFound, 0)) || !pFound)
    return false;
  if (static_cast<KDNHashTableStringValue*>(pFound)->GetValue() != usPdmRelKey) return false;
  // The relation's list of instances holds it too.
  if (FAILED(KDNHashTableUtil::Find(usPdmRelKey, &m_PdmRelKeyToInstanceInfoHashTable, &pFound, 0)) || !pFound)
    return false;
  // List positions start at 1, so a result of 0 means the instance is not in the list.
  return static_cast<KDNHashTableStringListValue*>(pFound)->GetValuesPtr()->Locate(usInstanceInfo) > 0;
}

HRESULT KDNLoadManager::RemoveInstanceInfoToRelLink(const CATUnicodeString& usInstanceInfo,
                                                    const CATBoolean& bTraceIfAbsent) {
  // Removes the link and the instance's place in the list of its relation. If "ASM/Bolt.1" was the
  // only instance of R5, R5's list disappears with it. An instance without a link counts as
  // success.
  KDN_DEBUG_SCOPE("KDNLoadManager::RemoveInstanceInfoToRelLink");
  NoteChange();
  KDN_TRACE("KDNLoadManager::RemoveInstanceInfoToRelLink (usInstanceInfo:'", usInstanceInfo, "'.");
  KDNHashTableValue* pFound = nullptr;
  if (FAILED(KDNHashTableUtil::Find(usInstanceInfo, &m_InstanceInfoToPdmRelHashTable, &pFound, 1)) || !pFound) {
    CATError::CATCleanLastError();
    if (bTraceIfAbsent)
      KDN_TRACE("KDNLoadManager::RemoveInstanceInfoToRelLink -> link for instance info [", usInstanceInfo,
                "] not found, returning");
    KDN_RETURN_OK;
  }
  const CATUnicodeString usOldKey = static_cast<KDNHashTableStringValue*>(pFound)->GetValue();
  KDN_CHECK_ASSERT(usOldKey != "");
  // Done while the link still exists, because the link is the only way from the instance to the
  // relation whose list must change.
  KDN_CHECK_HR(RemovePdmKeyValueFromList(usOldKey, usInstanceInfo, &m_PdmRelKeyToInstanceInfoHashTable),
               "RemovePdmKeyValueFromList");
  if (FAILED(KDNHashTableUtil::Remove(pFound, &m_InstanceInfoToPdmRelHashTable, 1))) {
    CATError::CATCleanLastError();
    KDN_TRACE("KDNHashTableUtil::Remove [", usInstanceInfo, "] !");
  }
  KDN_RETURN_OK;
}

// ---- removing or re-pointing every link of a key ------------------------------------------------

HRESULT KDNLoadManager::RemoveAllLinksToPdmKey(const CATUnicodeString& usPdmNodeKey,
                                               const CATUnicodeString& usSupersedingKey,
                                               KDNRemovedRootLinks* pRemoved) {
  // Works in one of two ways. Without a superseding key all links of the key are removed, and
  // pRemoved, if given, collects what is needed to put them back. With one, each link is pointed
  // at that key instead, and nothing is collected. Part and file links are found through the key's
  // set, instances through its list.
  KDN_DEBUG_SCOPE("KDNLoadManager::RemoveAllLinksToPdmKey");
  NoteChange();
  KDN_CHECK_ASSERT(usPdmNodeKey != "");
  const bool bReplace = !usSupersedingKey.IsNull();

  // Every part and file link of the key, from a copy of its index entries.
  CATListValCATUnicodeString Names, CatiaKeys;
  KDNHashTableNvSetValue* pKeyAttrs = nullptr;
  // Creates an empty set for a key that has none; the loop then does nothing, and a removal drops
  // the set again below.
  KDN_CHECK_HR(GetPdmKeyAttrNvSetPtr(usPdmNodeKey, &pKeyAttrs), "GetPdmKeyAttrNvSetPtr");
  // The loop needs this copy: each update or removal takes an entry out of the very set it was
  // read from, and the CATIA keys are handed on by reference.
  KDN_CHECK_HR(pKeyAttrs->GetNvSet(&Names, &CatiaKeys), "GetNvSet");
  for (int i = 1; i <= Names.Size(); ++i) {
    CATUnicodeString usKind;
    // The kind is the text before the first colon. "PartNumberToPartLink:P100" has it at 20, so
    // the first 20 characters are the kind. A colon inside the CATIA key does no harm, since the
    // key is taken from the value and not from the name.
    const int iColon = Names[i].SearchSubString(":");
    if (iColon > 0) usKind = Names[i].SubString(0, iColon);
    const int iKind = LMI::LinkKindOfName(usKind);
    KDN_TRACE("i:", i, "/", Names.Size(), ", key:'", usPdmNodeKey, "', name:'", Names[i], "', value:'", CatiaKeys[i],
              "'");
    if (iKind < 0) {
      KDN_TRACE("KDNLoadManager::RemoveAllLinksToPdmKey (index ", i, ": NvSet name [", Names[i], "] is not valid !");
      continue;
    }
    // Only a link that still points to this key is touched.
    KDNHashTableValue* pLink = nullptr;
    if (FAILED(KDNHashTableUtil::Find(CatiaKeys[i], LinkTable(iKind), &pLink, 0)) || !pLink ||
        static_cast<KDNHashTableStringValue*>(pLink)->GetValue() != usPdmNodeKey) {
      // The CATIA key has no link or now leads to another PDM key. Only the stale entry in this
      // key's set is dropped; removing the link would take it away from its present owner.
      CATError::CATCleanLastError();
      KDN_CHECK_HR(RemovePdmKeyAttr(usPdmNodeKey, LMI::IndexEntryName(iKind, CatiaKeys[i])), "RemovePdmKeyAttr");
      continue;
    }
    if (bReplace) {
      // UpdateLink itself takes the entry out of the old key's set and adds it to the new one, so
      // there is no separate removal in this branch.
      KDN_CHECK_HR(UpdateLink(iKind, CatiaKeys[i], usSupersedingKey,
                              "KDNLoadManager::RemoveAllLinksToPdmKey bReplaceKey", LINK_INFO_DEFAULT),
                   LMI::LinkKindName(iKind));
      continue;
    }
    // Noted before the removal, with copies of the texts, since the link no longer exists
    // afterwards.
    if (pRemoved) pRemoved->m_Links.push_back({iKind, CatiaKeys[i], usPdmNodeKey});
    KDN_CHECK_HR(RemoveLink(iKind, CatiaKeys[i], "KDNLoadManager::RemoveAllLinksToPdmKey", TRUE, LINK_INFO_DEFAULT),
                 LMI::LinkKindName(iKind));
    // Applied in the removal branch only, once the link from a PDM object name to a file is gone.
    if (iKind == LMI::PdmObjNameToFile)
      KDN_CHECK_HR(ApplyDrawingRule(CatiaKeys[i], pRemoved), "ApplyDrawingRule");
  }
  // Drops the set as a whole, including entries with an invalid name that the loop passed over.
  // When the links are re-pointed, the set stays under the old key.
  if (!bReplace) KDN_CHECK_HR(RemovePdmKeyAttrNvSetPtr(usPdmNodeKey), "RemovePdmKeyAttrNvSetPtr");

  // The instance-info links of a relation key.
  KDNHashTableStringListValue* pInstanceInfos = nullptr;
  // Asked without creating, because a part or file key normally has no instances and must not get
  // an empty list from this question.
  if (FAILED(GetPdmKeyStringListAttrPtr(usPdmNodeKey, &m_PdmRelKeyToInstanceInfoHashTable, &pInstanceInfos, 0)) ||
      !pInstanceInfos) {
    CATError::CATCleanLastError();
    KDN_TRACE("KDNLoadManager::RemoveAllLinksToPdmKey -> ", "no entry found for key '", usPdmNodeKey, "', returning.");
    KDN_RETURN_OK;
  }
  // A copy again: each pass shortens the stored list, and the last one removes the list itself.
  const CATListValCATUnicodeString InstanceInfos = pInstanceInfos->GetValues();
  for (int i = 1; i <= InstanceInfos.Size(); ++i) {
    const CATUnicodeString& usInfo = InstanceInfos[i];
    if (bReplace) {
      KDN_TRACE("updating instance info to relation link for instance info string [", usInfo, "] ", usPdmNodeKey,
                " -> ", usSupersedingKey);
      // The second name is not used here, as bRemoveSecond is 0. The instance moves from the old
      // relation's list to that of the superseding key.
      KDN_CHECK_HR(UpdateInstanceInfoToRelLink(usInfo, "", 0, usSupersedingKey), "UpdateInstanceInfoToRelLink");
      continue;
    }
    KDN_TRACE("removing instance info to relation link for instance info string [", usInfo, "]");
    if (pRemoved) {
      // The relation the instance leads to as the link table holds it.
      KDNHashTableValue* pLink = nullptr;
      if (SUCCEEDED(KDNHashTableUtil::Find(usInfo, &m_InstanceInfoToPdmRelHashTable, &pLink, 0)) && pLink)
        pRemoved->m_InstanceLinks.push_back({usInfo, static_cast<KDNHashTableStringValue*>(pLink)->GetValue()});
      else
        CATError::CATCleanLastError();
    }
    // The link goes first; the two child lists of the parent are corrected afterwards, and only if
    // the parent's part number can be read from the name.
    KDN_CHECK_HR(RemoveInstanceInfoToRelLink(usInfo, TRUE), "RemoveInstanceInfoToRelLink");
    // Parent part number and instance name; any further "/" leaves the
    // parent unknown, and the child lists as they are.
    CATListValCATUnicodeString Pieces;
    // "ASM/Bolt.1" gives two pieces, the first being the parent. "A/B/C" gives three, and it is
    // not clear where the parent ends.
    KDN_CHECK_HR(KDNStringUtil::ConvertStringToList(usInfo, LMI::SlashText(), &Pieces), "KDNStringUtil::ConvertStringToList");
    if (Pieces.Size() != 2) {
      KDN_TRACE("WARNING: unexpected string list size ", Pieces.Size(), " for value '", usInfo,
                "', cannot remove instances, continuing in loop!");
      continue;
    }
    // A parent has two child lists, one for the BOM and one for the rest. The instance can be in
    // either, so both are tried; RemoveInstance treats an absent one as success.
    KDN_CHECK_HR(RemoveInstance(usInfo, Pieces[1], TRUE, pRemoved), "RemoveInstance");
    KDN_CHECK_HR(RemoveInstance(usInfo, Pieces[1], FALSE, pRemoved), "RemoveInstance");
  }
  // The list has usually gone with its last value already, so the result is not looked at.
  KDNHashTableUtil::Remove(usPdmNodeKey, &m_PdmRelKeyToInstanceInfoHashTable, 1, 1);
  KDN_RETURN_OK;
}

HRESULT KDNLoadManager::RemoveInstance(CATUnicodeString usInstanceInfo, CATUnicodeString usParentPartNumber,
                                       CATBoolean bBom, KDNRemovedRootLinks* pRemoved) {
  // Takes an instance out of one child list of its parent: reads the list, removes the name from
  // the copy and stores the copy back. bBom selects the list.
  KDN_DEBUG_SCOPE("KDNLoadManager::RemoveInstance");
  KDN_CHECK_ASSERT(usInstanceInfo != "");
  KDN_CHECK_ASSERT(usParentPartNumber != "");
  CATListValCATUnicodeString Infos;
  // A temporary table that lets the presence of the instance be checked by hash and not by a walk
  // through the list.
  CATHashTabKDNHashTableStringValue Lookup(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
                                           KDNHashTableUtil::s_HashtableSizeMedium);
  HRESULT hr = GetChildInstanceInfosAtLoad(usParentPartNumber, &Infos, bBom, &Lookup);
  KDNHashTableValue* pFound = nullptr;
  const bool bPresent = SUCCEEDED(hr) && SUCCEEDED(KDNHashTableUtil::Find(usInstanceInfo, &Lookup, &pFound, 0));
  // Empties the temporary table before the status is checked, because the check can leave the
  // method and the values would not be released. Only bPresent is used after this; pFound no
  // longer leads to a valid value.
  KDNHashTableUtil::RemoveAll(&Lookup, 1);
  KDN_CHECK_HR(hr, "GetChildInstanceInfosAtLoad");
  // Returns without storing, so a list that does not hold the instance is not marked for the
  // current load.
  if (!bPresent) {
    CATError::CATCleanLastError();
    KDN_RETURN_OK;
  }
  const int iIndex = Infos.Locate(usInstanceInfo);
  KDN_TRACE("KDNLoadManager::RemoveInstance -> found [", usInstanceInfo, "] in [", usParentPartNumber,
            "]'s child instance info list", "(index:", iIndex, ")");
  if (iIndex > 0) Infos.RemovePosition(iIndex);
  // The position is the one at the time of this removal. From a, b, c, taking out a and then b
  // records 1 both times, so the entries must be put back in reverse order: b at 1, then a at 1,
  // gives a, b, c again.
  if (pRemoved && iIndex > 0) {
    // Storing the list marks it for the current load: the mark as it was
    // goes with the first entry taken out of this list.
    KDNRemovedRootLinks::ChildEntry Entry{usParentPartNumber, bBom ? (unsigned char)1 : (unsigned char)0,
                                          usInstanceInfo, iIndex, true, false, CATUnicodeString(), false};
    // BOM and other children count as separate lists, hence the comparison of both the flag and
    // the parent.
    for (const KDNRemovedRootLinks::ChildEntry& Before : pRemoved->m_ChildEntries)
      if (Before.bBom == Entry.bBom && Before.usParentPartNumber == usParentPartNumber) Entry.bFirstOfList = false;
    // Read before the shortened list is stored below, as storing changes the mark. Later entries
    // of the same list would see the new mark and therefore do not record one.
    if (Entry.bFirstOfList) {
      unsigned char bKeyFound = 0;
      Entry.bMarkWasSet = SUCCEEDED(FindNvAttr(RefTable(0), usParentPartNumber,
                                               bBom ? "ChildInstanceNamesProcessed_Bom"
                                                    : "ChildInstanceNamesProcessed_NonBom",
                                               &Entry.usMark, &bKeyFound));
      // Keeps apart a parent that had attributes but no mark and a parent that had no entry in the
      // table at all.
      Entry.bParentHadMarks = bKeyFound != 0;
      CATError::CATCleanLastError();
    }
    pRemoved->m_ChildEntries.push_back(Entry);
  }
  KDN_CHECK_HR(SetChildInstanceInfosAtLoad(usParentPartNumber, Infos, bBom), "SetChildInstanceInfosAtLoad");
  KDN_RETURN_OK;
}

// Derives the reverse structures again from the tables that hold the links: the sets of the PDM
// keys, the lists of the relations and the set beside each root's list. The link tables and the
// root lists must be complete before this is called.
void KDNLoadManager::RebuildIndexes() {
  LmEmpty(m_PdmKeyAttrNvSetHashTable);
  const int Kinds[] = {LMI::PartNumberToPart, LMI::PdmObjNameToPart, LMI::PartNumberToFile, LMI::FileNameToFile,
                       LMI::PdmObjNameToFile};
  for (int iKind : Kinds) {
    CATHashTabKDNHashTableStringValue* pTable = LinkTable(iKind);
    int position = 0;
    // The position starts at 0 for each table and is advanced by Next, which returns null at the
    // end.
    while (KDNHashTableStringValue* pLink = pTable->Next(position)) {
      KDNHashTableValue* pFound = nullptr;
      KDNHashTableNvSetValue* pSet = nullptr;
      // Several links can lead to one PDM key, for example its part number and its PDM object
      // name, and they share one set.
      if (SUCCEEDED(KDNHashTableUtil::Find(pLink->GetValue(), &m_PdmKeyAttrNvSetHashTable, &pFound, 0)) && pFound) {
        pSet = static_cast<KDNHashTableNvSetValue*>(pFound);
      } else {
        pSet = new KDNHashTableNvSetValue(pLink->GetValue(), 100);
        // Inserted directly and not through SetPdmKeyAttr, which would also note each key for a
        // root that happens to be loading.
        m_PdmKeyAttrNvSetHashTable.Insert(pSet);
      }
      pSet->SetValue(LMI::IndexEntryName(iKind, pLink->GetKey()), pLink->GetKey());
    }
  }
  // The relation lists: the restored order where the link table agrees,
  // then the links the lists missed; entries of no link are dropped.
  CATHashTabKDNHashTableStringListValue Restored(KDNHashTableStringListValue::Hash,
                                                 KDNHashTableStringListValue::Compare, XLargeSize());
  // The member table is empty after this, and the former lists serve only as the source of the
  // order.
  std::swap(Restored, m_PdmRelKeyToInstanceInfoHashTable);
  int position = 0;
  while (KDNHashTableStringListValue* pList = Restored.Next(position)) {
    const CATListValCATUnicodeString Infos = pList->GetValues();
    for (int i = 1; i <= Infos.Size(); ++i) {
      KDNHashTableValue* pLink = nullptr;
      // An instance is taken over only if its link leads to this very relation, so one that has
      // moved to another relation does not stay in two lists.
      if (SUCCEEDED(KDNHashTableUtil::Find(Infos[i], &m_InstanceInfoToPdmRelHashTable, &pLink, 0)) && pLink &&
          static_cast<KDNHashTableStringValue*>(pLink)->GetValue() == pList->GetKey())
        AppendToRelationList(pList->GetKey(), Infos[i]);
    }
  }
  // What was needed has been copied into new lists, so the former ones are destroyed here.
  Restored.ApplyDelete();
  position = 0;
  // Goes over all links, including those listed in the first pass, and so relies on AppendValue
  // not storing a value twice.
  while (KDNHashTableStringValue* pLink = m_InstanceInfoToPdmRelHashTable.Next(position))
    AppendToRelationList(pLink->GetValue(), pLink->GetKey());
  // The set beside each root's list.
  ForgetRecordingRoot();
  // The remembered root is forgotten just before, since its pointer leads into this table.
  LmEmpty(m_LinksSetForPartNumberIndex);
  position = 0;
  while (KDNHashTableStringListValue* pList = m_LinksSetForPartNumberHashTable.Next(position)) {
    KDNHashTableNvSetValue* pIndex = new KDNHashTableNvSetValue(pList->GetKey(), 100);
    m_LinksSetForPartNumberIndex.Insert(pIndex);
    const CATListValCATUnicodeString Keys = pList->GetValues();
    // Each key is stored as its own value, which is the form RecordLinkForRoot tests for. A key
    // missing here would be appended to the root's list a second time.
    for (int i = 1; i <= Keys.Size(); ++i) pIndex->SetValue(Keys[i], Keys[i]);
  }
  // Look-ups that found nothing are normal during the rebuild and must not leave an error for the
  // caller.
  CATError::CATCleanLastError();
}

// True if a part, a file or an instance still leads to the key. Sizes are tested, because a set
// stays in its table after its last link has gone: once P100 moves from K1 to K2, K1's set exists
// with size 0 and K1 is not linked.
unsigned char KDNLoadManager::PdmKeyIsLinked(const CATUnicodeString& usPdmKey) {
  KDNHashTableValue* pFound = nullptr;
  if (SUCCEEDED(KDNHashTableUtil::Find(usPdmKey, &m_PdmKeyAttrNvSetHashTable, &pFound, 0)) && pFound &&
      static_cast<KDNHashTableNvSetValue*>(pFound)->Size() > 0)
    return 1;
  CATError::CATCleanLastError();
  pFound = nullptr;
  if (SUCCEEDED(KDNHashTableUtil::Find(usPdmKey, &m_PdmRelKeyToInstanceInfoHashTable, &pFound, 0)) && pFound &&
      static_cast<KDNHashTableStringListValue*>(pFound)->ListSize() > 0)
    return 1;
  CATError::CATCleanLastError();
  return 0;
}

// Adds an instance to a relation's list for RebuildIndexes. Unlike AddPdmKeyValueToList it does
// not note the relation for the root being loaded, as a rebuild must not change the roots' lists.
void KDNLoadManager::AppendToRelationList(const CATUnicodeString& usPdmRelKey, const CATUnicodeString& usInstanceInfo) {
  KDNHashTableValue* pFound = nullptr;
  KDNHashTableStringListValue* pList = nullptr;
  if (SUCCEEDED(KDNHashTableUtil::Find(usPdmRelKey, &m_PdmRelKeyToInstanceInfoHashTable, &pFound, 0)) && pFound) {
    pList = static_cast<KDNHashTableStringListValue*>(pFound);
  } else {
    pList = new KDNHashTableStringListValue(usPdmRelKey);
    m_PdmRelKeyToInstanceInfoHashTable.Insert(pList);
  }
  pList->AppendValue(usInstanceInfo);
}

int KDNLoadManager::XLargeSize() { return KDNHashTableUtil::s_HashtableSizeXLarge; }
