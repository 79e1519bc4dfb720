// The load registry in the saved client session (the element "ht") and its
// trace dump.
//
// Writing: one element per saved table in a fixed order; each value in the
// form of its own kind. Reading: each table element is checked to hold only
// its table's own form and loaded by the hash-table reader into a staging
// registry, which is handed over only when every table was read; the file
// lies in the exchange folder, so a damaged or altered file must leave the
// session's registry as it was.

#include <string>
#include <vector>

#include "CATError.h"
#include "CATIDOMElement.h"
#include "CATIDOMNode.h"
#include "CATIDOMNodeList.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableUtil.h"
#include "KDNLoadManager.h"
#include "KDNLoadManagerInternal.h"
#include "KDNTraceUtil.h"
#include "KDNXmlUtil.h"

namespace LMI = KDNLoadManagerInternal;

namespace {

// Saves a load manager's hash tables as XML and reads them back, both driven by one list of rows
// giving each table's member name, entry form and accessor. WriteToXml walks the rows and picks
// each entry's element by the type of the value. LoadFromXml walks the same rows against a second
// manager, and each table element passes LmCheckSavedTable before KDNHashTableUtil fills the
// table. LmEscapeForXml serves both directions: the writer uses its text, the reader only its
// verdict. PrintAttributes stands apart and keeps its own lists of tables.
enum LmHtForm { LmStrForm, LmListForm, LmNvSetForm, LmNoEntries };

// A key, name or value escaped once for an attribute value. Tab, line feed
// and carriage return are kept as character references; any other control
// character cannot be carried and fails.
bool LmEscapeForXml(const CATUnicodeString& usText, CATUnicodeString* pusEscaped) {
  // Built in a local string, so on failure the caller's string keeps what it held. The text must
  // be raw: an ampersand is always escaped, so text that went through here before would be escaped
  // twice.
  std::u16string out;
  const std::u16string& units = usText.GetUnits();
  out.reserve(units.size());
  for (char16_t c : units) {
    switch (c) {
      case u'&':
        out += u"&amp;";
        break;
      case u'<':
        out += u"&lt;";
        break;
      case u'>':
        out += u"&gt;";
        break;
      case u'"':
        out += u"&quot;";
        break;
      case u'\'':
        out += u"&apos;";
        break;
      // An XML parser turns a literal tab or line break inside an attribute value into a space.
      // Only the character reference brings the same character back on reading, so a key with a
      // tab still matches after a round trip.
      case u'\t':
        out += u"&#9;";
        break;
      case u'\n':
        out += u"&#10;";
        break;
      case u'\r':
        out += u"&#13;";
        break;
      default:
        // The three allowed control characters were taken by the cases above, so whatever is still
        // below 0x20 is refused. 0xFFFE and 0xFFFF are not XML characters either, and a character
        // reference would not make them legal.
        if (c < 0x20 || c == 0xFFFE || c == 0xFFFF) return false;
        out += c;
    }
  }
  *pusEscaped = CATUnicodeString(std::u16string_view(out));
  return true;
}

// The direct element children of an element; text, comments and other
// nodes between them are not entries and are passed over.
bool LmChildElements(const CATIDOMElement_var& spElement, std::vector<CATIDOMElement_var>* pChildren) {
  // Elements are added to the end of pChildren, which is not cleared here; both callers pass a new
  // vector. After a false return it may hold the children read so far.
  CATIDOMNodeList_var spChildren;
  if (FAILED(spElement->GetChildNodes(spChildren)) || !spChildren) return false;
  unsigned int uiLength = 0;
  spChildren->GetLength(uiLength);
  for (unsigned int i = 0; i < uiLength; ++i) {
    CATIDOMNode_var spNode;
    if (FAILED(spChildren->Item(i, spNode)) || !spNode) return false;
    unsigned short usType = 0;
    spNode->GetNodeType(usType);
    if (usType == CATIDOMNode::ELEMENT_NODE) pChildren->push_back(CATIDOMElement_var(spNode));
  }
  return true;
}

// A null handle gives false instead of a crash. LmCheckSavedTable relies on this by asking for the
// tag before LmRequiredAttribute, which uses the handle unchecked.
bool LmTagIs(const CATIDOMElement_var& spElement, const char* pcTag) {
  CATUnicodeString usTag;
  return !!spElement && SUCCEEDED(spElement->GetTagName(usTag)) && usTag == pcTag;
}

// The attribute, which must be present and hold only what the writer can
// write again.
bool LmRequiredAttribute(const CATIDOMElement_var& spElement, const char* pcName, CATUnicodeString* pusValue) {
  // HasAttribute is asked first to tell a missing attribute from one that is present but empty;
  // the empty one is accepted here.
  CATBoolean bHas = FALSE;
  if (FAILED(spElement->HasAttribute(pcName, bHas)) || !bHas) return false;
  if (FAILED(spElement->GetAttribute(pcName, *pusValue))) return false;
  // The escaped text is thrown away; only whether the value can be escaped matters. The caller
  // gets the plain value, and it may already be set when the answer is false.
  CATUnicodeString usEscaped;
  return LmEscapeForXml(*pusValue, &usEscaped);
}

}  // namespace

// ---- the saved tables ---------------------------------------------------------------------------

struct KDNLoadManagerSavedTable {
  // One row per saved table. pcMember is the C++ member name from which the element name is built,
  // and Form is what the reader demands of the entries. pTable takes the manager as an argument,
  // so the same row reaches the table in the session's manager when writing and in the staging one
  // when loading.
  const char* pcMember;
  LmHtForm Form;
  CATHashTabKDNHashTableValue* (*pTable)(KDNLoadManager&);
};

class KDNLoadManagerTables {
 public:
  static const KDNLoadManagerSavedTable* Saved(int* piCount);
};

// The member name is used twice, as text for the element name and as the member the lambda
// returns. Renaming a member therefore also renames its element, and files saved under the old
// name no longer load. The lambda captures nothing, which is what lets it convert to the plain
// function pointer of the row.
#define KDN_LM_SAVED(member, form)                                                              \
  {                                                                                             \
#member, form, [](KDNLoadManager & m) -> CATHashTabKDNHashTableValue* { return &m.member; } \
  }

// The array is static, so the returned pointer stays valid after the call. Adding a row also makes
// its element compulsory on reading: a file saved without it is refused as a whole, because
// LoadFromXml asks for every row.
const KDNLoadManagerSavedTable* KDNLoadManagerTables::Saved(int* piCount) {
  static const KDNLoadManagerSavedTable kSaved[] = {
      KDN_LM_SAVED(m_PartNumberToPdmPartHashTable, LmStrForm),
      KDN_LM_SAVED(m_InstanceInfoToPdmRelHashTable, LmStrForm),
      KDN_LM_SAVED(m_PdmObjNameToPdmFileHashTable, LmStrForm),
      KDN_LM_SAVED(m_PdmObjNameToPdmPartHashTable, LmStrForm),
      KDN_LM_SAVED(m_PartNumberToPdmFileHashTable, LmStrForm),
      KDN_LM_SAVED(m_FileNameToPdmFileHashTable, LmStrForm),
      KDN_LM_SAVED(m_PdmObjNameToPdmFileHashTable_2DCatProd, LmStrForm),
      KDN_LM_SAVED(m_PartNumberToPdmFileHashTable_2DCatProd, LmStrForm),
      KDN_LM_SAVED(m_FileNameToPdmFileHashTable_2DCatProd, LmStrForm),
      KDN_LM_SAVED(m_PersRefAttrNvSetHashTable, LmNvSetForm),
      KDN_LM_SAVED(m_PersInstAttrNvSetHashTable, LmNvSetForm),
      KDN_LM_SAVED(m_PersFileAttrNvSetHashTable, LmNvSetForm),
      KDN_LM_SAVED(m_TempRefAttrNvSetHashTable, LmNvSetForm),
      KDN_LM_SAVED(m_TempInstAttrNvSetHashTable, LmNvSetForm),
      KDN_LM_SAVED(m_TempFileAttrNvSetHashTable, LmNvSetForm),
      KDN_LM_SAVED(m_CatiaAttrNvSetHashTable, LmNvSetForm),
      KDN_LM_SAVED(m_PdmRelKeyToInstanceInfoHashTable, LmListForm),
      KDN_LM_SAVED(m_LinksSetForPartNumberHashTable, LmListForm),
      KDN_LM_SAVED(m_TemporaryCatProdToRootHashTable, LmStrForm),
      KDN_LM_SAVED(m_SurPlusInstanceNamesForPartNumberHashTable, LmNoEntries),
  };
  *piCount = static_cast<int>(sizeof(kSaved) / sizeof(kSaved[0]));
  return kSaved;
}

#undef KDN_LM_SAVED

// Takes m_FileNameToPdmFileHashTable_2DCatProd to FileNameToPdmFile_2DCatProd: "HashTable" can
// stand in the middle, so it is replaced rather than cut off the end. The results must stay
// distinct, since the reader finds both the element and its row by this name.
CATUnicodeString KDNLoadManager::BuildTagNameForHt(const char* pcMemberName) {
  CATUnicodeString usName(pcMemberName);
  usName.ReplaceSubString("m_", "");
  usName.ReplaceSubString("HashTable", "");
  return usName;
}

// ---- writing ------------------------------------------------------------------------------------

HRESULT KDNLoadManager::WriteToXml(CATUnicodeString* pusXml) {
  KDN_DEBUG_SCOPE("KDNLoadManager::WriteToXml");
  KDN_CHECK_ASSERT(pusXml != NULL);
  int iCount = 0;
  const KDNLoadManagerSavedTable* pSaved = KDNLoadManagerTables::Saved(&iCount);
  // The output is appended to, not cleared. After a failure it holds an opened "ht" without its
  // end, so a caller must not use the text unless the call succeeded.
  pusXml->Append("<ht>");
  for (int t = 0; t < iCount; ++t) {
    // Each table is written into a scratch string and appended whole, so a
    // table that cannot be written leaves the tables before it.
    const CATUnicodeString usTag = BuildTagNameForHt(pSaved[t].pcMember);
    CATUnicodeString usXml("<");
    usXml.Append(usTag).Append(">");
    CATHashTabKDNHashTableValue* pTable = pSaved[t].pTable(*this);
    int position = 0;
    // Next moves the position on by itself and returns null after the last entry, which ends the
    // loop. An empty table still gets its element, which the reader requires.
    while (KDNHashTableValue* pValue = pTable->Next(position)) {
      CATUnicodeString usKey, usText, usName;
      // The key is tested here so that the trace can name the table and the key. The check inside
      // the branch then repeats the same escape, which fails again and ends the writing.
      if (!LmEscapeForXml(pValue->GetKey(), &usKey)) {
        KDN_TRACE("a key of '", usTag, "' holds a control character: '", pValue->GetKey(), "'");
        KDN_CHECK_ASSERT(LmEscapeForXml(pValue->GetKey(), &usKey));
      }
      // The element follows the value's own type, not the Form of the row. The reader goes by
      // Form, so a value of another kind put into a table would be written here but refused on
      // loading.
      if (const KDNHashTableStringValue* pString = dynamic_cast<const KDNHashTableStringValue*>(pValue)) {
        KDN_CHECK_ASSERT(LmEscapeForXml(pString->GetValue(), &usText));
        usXml.Append("<htStrAttr key= \"").Append(usKey).Append("\" value = \"").Append(usText).Append("\" />");
      } else if (const KDNHashTableStringListValue* pList = dynamic_cast<const KDNHashTableStringListValue*>(pValue)) {
        usXml.Append("<htStrListAttr key= \"").Append(usKey).Append("\" >");
        const CATListValCATUnicodeString Values = pList->GetValues();
        // CATIA lists count from 1, so the loop runs up to and including Size(). A list without
        // strings is written as an element without entries, and the reader accepts that.
        for (int i = 1; i <= Values.Size(); ++i) {
          KDN_CHECK_ASSERT(LmEscapeForXml(Values[i], &usText));
          usXml.Append("<entry value = \"").Append(usText).Append("\" />");
        }
        usXml.Append("</htStrListAttr>");
      } else if (const KDNHashTableNvSetValue* pSet = dynamic_cast<const KDNHashTableNvSetValue*>(pValue)) {
        usXml.Append("<htNvSetAttr key= \"").Append(usKey).Append("\" >");
        CATListValCATUnicodeString Names, Values;
        // Names and values come as two parallel lists: name i belongs to value i. The loop below
        // is bounded by the names alone, so the values must be at least as many.
        KDN_CHECK_HR(pSet->GetNvSet(&Names, &Values), "pNvSetAttr->GetNvSet");
        for (int i = 1; i <= Names.Size(); ++i) {
          KDN_CHECK_ASSERT(LmEscapeForXml(Names[i], &usName));
          KDN_CHECK_ASSERT(LmEscapeForXml(Values[i], &usText));
          usXml.Append("<entry name= \"").Append(usName).Append("\" value = \"").Append(usText).Append("\" />");
        }
        usXml.Append("</htNvSetAttr>");
      } else {
        KDN_CHECK_ASSERT(pValue->IsAKindOf(KDNHashTableStringValue::TypeName));
      }
    }
    usXml.Append("</").Append(usTag).Append(">");
    // Reached only when the table's end tag is in place, so the output gains complete table
    // elements only.
    pusXml->Append(usXml);
  }
  pusXml->Append("</ht>");
  KDN_RETURN_OK;
}

// ---- reading ------------------------------------------------------------------------------------

// Checks that one table element holds only entries of the table's own form,
// each with the attributes that form needs and nothing the writer could not
// write again; false, with the reason traced, otherwise. A key, list string
// or name that comes twice is left to the loading, which keeps the first.
static bool LmCheckSavedTable(const CATIDOMElement_var& spTableElement, LmHtForm Form, const CATUnicodeString& usTag) {
  KDN_DEBUG_SCOPE("KDNLoadManager::LoadHashTableFromXml");
  std::vector<CATIDOMElement_var> Entries;
  if (!LmChildElements(spTableElement, &Entries)) {
    KDN_TRACE("the entries of '", usTag, "' cannot be read");
    return false;
  }
  // LmNoEntries falls through to the last tag here, but that has no effect: a table of that form
  // either returns false just below or has no entries to loop over.
  const char* pcEntryTag = Form == LmStrForm ? "htStrAttr" : Form == LmListForm ? "htStrListAttr" : "htNvSetAttr";
  if (Form == LmNoEntries && !Entries.empty()) {
    KDN_TRACE("'", usTag, "' must be empty");
    return false;
  }
  for (const CATIDOMElement_var& spEntry : Entries) {
    CATUnicodeString usKey;
    // The tag is tested before the key because LmTagIs also rejects a null handle. A list entry in
    // a string table fails here, even if its key is fine.
    if (!LmTagIs(spEntry, pcEntryTag) || !LmRequiredAttribute(spEntry, "key", &usKey)) {
      KDN_TRACE("'", usTag, "' holds an entry that is not a '", pcEntryTag, "' with a key");
      return false;
    }
    std::vector<CATIDOMElement_var> Children;
    if (!LmChildElements(spEntry, &Children)) return false;
    if (Form == LmStrForm) {
      CATUnicodeString usValue;
      // A string entry carries its value as an attribute, so any child element is a sign of
      // another form. An empty value passes, a missing one does not.
      if (!Children.empty() || !LmRequiredAttribute(spEntry, "value", &usValue)) {
        KDN_TRACE("'", usTag, "': the entry '", usKey, "' has no value");
        return false;
      }
      continue;
    }
    for (const CATIDOMElement_var& spChild : Children) {
      CATUnicodeString usName, usValue;
      // A list entry needs a value only; for a name-value set the name must also be present and
      // not empty. With the value "5" and no name, an entry passes in a list table and fails in a
      // set table.
      const bool bOk = LmTagIs(spChild, "entry") && LmRequiredAttribute(spChild, "value", &usValue) &&
                       (Form == LmListForm || (LmRequiredAttribute(spChild, "name", &usName) && !usName.IsNull()));
      if (!bOk) {
        KDN_TRACE("'", usTag, "': '", usKey, "' holds an entry without ", Form == LmListForm ? "value" : "name or value");
        return false;
      }
    }
  }
  return true;
}

HRESULT KDNLoadManager::LoadHashTableFromXml(const CATIDOMElement_var& spIDOMElementOnHt,
                                             CATHashTabKDNHashTableValue* pTable, const CATUnicodeString& usTagName) {
  KDN_DEBUG_SCOPE("KDNLoadManager::LoadHashTableFromXml");
  KDN_CHECK_VAR(spIDOMElementOnHt);
  KDN_CHECK_ASSERT(pTable != NULL);
  int iCount = 0;
  const KDNLoadManagerSavedTable* pSaved = KDNLoadManagerTables::Saved(&iCount);
  int iTable = -1;
  // The row is looked up by element name to learn the form to check. Form comes from usTagName
  // while the data goes into pTable, so both must belong to the same row, as LoadFromXml passes
  // them. A name that matches no row fails before the XML is searched.
  for (int t = 0; t < iCount && iTable < 0; ++t)
    if (BuildTagNameForHt(pSaved[t].pcMember) == usTagName) iTable = t;
  KDN_CHECK_ASSERT(iTable >= 0);
  CATIDOMElement_var spIDOMElementOnTable;
  HRESULT hr = KDNXmlUtil::GetSingleChildElement(spIDOMElementOnHt, usTagName, &spIDOMElementOnTable, 1);
  // Traced ahead of the check, because the check leaves the method and only this line tells which
  // table was at fault.
  if (FAILED(hr)) KDN_TRACE("the element '", usTagName, "' is missing or repeated");
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetSingleChildElement");
  KDN_CHECK_VAR(spIDOMElementOnTable);
  // The whole element is checked before the hash-table reader sees it, so a bad last entry cannot
  // leave pTable filled with the entries before it.
  const bool bWellFormed = LmCheckSavedTable(spIDOMElementOnTable, pSaved[iTable].Form, usTagName);
  KDN_CHECK_ASSERT(bWellFormed);
  hr = KDNHashTableUtil::LoadHtFromXml(pTable, spIDOMElementOnTable);
  KDN_CHECK_HR(hr, "KDNHashTableUtil::LoadHtFromXml");
  KDN_RETURN_OK;
}

HRESULT KDNLoadManager::LoadFromXml(const CATIDOMElement_var& spIDOMElementOnHt) {
  KDN_DEBUG_SCOPE("KDNLoadManager::LoadFromXml");
  KDN_CHECK_VAR(spIDOMElementOnHt);
  int iCount = 0;
  const KDNLoadManagerSavedTable* pSaved = KDNLoadManagerTables::Saved(&iCount);
  // Every table is loaded into this local manager. A failure in the loop returns at once and
  // destroys it, with no table of this object touched.
  KDNLoadManager Staging{NoSetting()};
  for (int t = 0; t < iCount; ++t)
    KDN_CHECK_HR(Staging.LoadHashTableFromXml(spIDOMElementOnHt, pSaved[t].pTable(Staging),
                                              BuildTagNameForHt(pSaved[t].pcMember)),
                 "LoadHashTableFromXml");
  // Every table has succeeded by now, so an error still recorded from a step along the way must
  // not be taken later for a failure of this load.
  CATError::CATCleanLastError();
  // Must come after the last table, since it works from the loaded content, and before the swap,
  // so that tables and indexes change over together.
  Staging.RebuildIndexes();
  // Taken over whole; the staging registry destroys what was here.
  SwapContent(Staging);
  KDN_RETURN_OK;
}

// ---- trace dump ---------------------------------------------------------------------------------

HRESULT KDNLoadManager::PrintAttributes() {
  KDN_DEBUG_SCOPE("KDNLoadManager::PrintAttributes");
  // Leaves early with success, since walking all the tables would be wasted when nothing is
  // traced.
  if (!KDNDebugUtil::IsTraceOn()) KDN_RETURN_OK;
  const char* const p = "KDNLoadManager::PrintAttributes -> ";
  KDN_TRACE_LINE("");
  KDN_TRACE_LINE("CURRENT LOAD MANAGER CONTENT BEGIN");
  struct StrDump {
    const char* pcHeading;
    const CATHashTabKDNHashTableStringValue* pTable;
  };
  // This list is kept by hand and is not tied to KDNLoadManagerTables::Saved: a new table shows up
  // in the dump only when it is added here or below. The dump also covers tables that are not
  // saved, such as m_PdmKeyAttrNvSetHashTable and m_VerifiedPsnPartnumberByIdHashTable.
  const StrDump Links[] = {
      {"part number to part PDM keys:", &m_PartNumberToPdmPartHashTable},
      {"instance info to relation PDM keys:", &m_InstanceInfoToPdmRelHashTable},
      {"pdm obj name to file PDM keys:", &m_PdmObjNameToPdmFileHashTable},
      {"pdm obj name to file PDM keys (2D CATProduct):", &m_PdmObjNameToPdmFileHashTable_2DCatProd},
      {"pdm obj name to part PDM keys:", &m_PdmObjNameToPdmPartHashTable},
      {"part number to file PDM keys:", &m_PartNumberToPdmFileHashTable},
      {"part number to file PDM keys (2D CATProduct):", &m_PartNumberToPdmFileHashTable_2DCatProd},
      {"file name to file PDM keys:", &m_FileNameToPdmFileHashTable},
      {"file name to file PDM keys (2D CATProduct):", &m_FileNameToPdmFileHashTable_2DCatProd}};
  for (const StrDump& Dump : Links) {
    KDN_TRACE_LINE(p, Dump.pcHeading);
    KDNTraceUtil::PrintHashTable(*Dump.pTable, 0, 1, "", 0);
  }
  // A second struct is needed because the pointer type selects the PrintHashTable overload; string
  // tables and name-value tables are printed by different ones.
  struct NvDump {
    const char* pcHeading;
    const CATHashTabKDNHashTableNvSetValue* pTable;
  };
  const NvDump Sets[] = {{"persistent reference attributes:", &m_PersRefAttrNvSetHashTable},
                         {"persistent instance attributes:", &m_PersInstAttrNvSetHashTable},
                         {"persistent file attributes:", &m_PersFileAttrNvSetHashTable},
                         {"temporary reference attributes:", &m_TempRefAttrNvSetHashTable},
                         {"temporary instance attributes:", &m_TempInstAttrNvSetHashTable},
                         {"temporary file attributes:", &m_TempFileAttrNvSetHashTable},
                         {"CATIA attributes:", &m_CatiaAttrNvSetHashTable},
                         {"PDM key attributes:", &m_PdmKeyAttrNvSetHashTable}};
  for (const NvDump& Dump : Sets) {
    KDN_TRACE_LINE(p, Dump.pcHeading);
    KDNTraceUtil::PrintHashTable(*Dump.pTable, "");
  }
  KDN_TRACE_LINE(p, "PDM relation key to Instance info:");
  KDNTraceUtil::PrintHashTable(m_PdmRelKeyToInstanceInfoHashTable, 0, "");
  KDN_TRACE_LINE(p, "Links set for part number:");
  KDNTraceUtil::PrintHashTable(m_LinksSetForPartNumberHashTable, 0, "");
  KDN_TRACE_LINE(p, "Ids of files with verified Partnumber:");
  KDNTraceUtil::PrintHashTable(m_VerifiedPsnPartnumberByIdHashTable, 0, 1, "", 0);
  KDNHashTableUtil::PrintFindStatistics();
  KDN_TRACE_LINE("CURRENT LOAD MANAGER CONTENT END");
  KDN_TRACE_LINE("");
  KDN_RETURN_OK;
}
