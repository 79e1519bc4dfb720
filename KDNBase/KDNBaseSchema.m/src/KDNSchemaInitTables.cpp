// The reader of the schema record: date formats, data sources, PDM trees,
// template files, parallel requests and the four name/value tables.

#include "CATIDOMElement.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNHashTableSchemaElementBasePtrValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNHtUtil.h"
#include "KDNPdmTree.h"
#include "KDNSchema.h"
#include "KDNSchemaDataSource.h"
#include "KDNSchemaDateFormat.h"
#include "KDNSchemaInitRules.h"
#include "KDNSchemaXmlUtil.h"
#include "KDNTraceUtil.h"
#include "KDNXmlUtil.h"

using namespace KDNSchemaInitRules;

// Fills lists and a table with objects built from repeated elements, one CreateObject function per
// kind. A failure at one kind ends the method, so the kinds after it are not read while those
// before it stay in their containers.
HRESULT KDNSchema::InitDateFormatsDataSourcesAndPdmTrees(const CATIDOMElement_var& spIDOMElement) {
  // Gives the bare 0 a name at the calls. The four ParseRecurringElement calls share it, so they
  // search the schema element under the same depth rule; changing it affects formats, data sources
  // and trees alike.
  const unsigned char bOnlyDirectChildren = 0;
  // ParseRecurringElement takes a list and a hash table, and each call here gives one and passes
  // NULL for the other. Formats and trees go into lists, data sources into a table.
  HRESULT hr = KDNSchemaXmlUtil::ParseRecurringElement(spIDOMElement, "dateFormat", &m_ListOfDateFormats, NULL,
                                                      KDNSchemaDateFormat::CreateObject, bOnlyDirectChildren);
  KDN_CHECK_HR(hr, "ParseRecurringElement dateFormat");

  CATUnicodeString usValue;
  hr = ReadLocal(spIDOMElement, "specialPdmNodeHandling", "value", &usValue);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue specialPdmNodeHandling");
  // A plain flag between the parsed collections. It is read after the formats, so a failure there
  // leaves it at its former value.
  m_bSpecialPdmNodeHandling = TrueExactly(usValue);

  // Both tags share one table, so a name is unique across both.
  hr = KDNSchemaXmlUtil::ParseRecurringElement(spIDOMElement, "dataSource", NULL, m_pDataSourcesHt.get(),
                                               KDNSchemaDataSource::CreateObject, bOnlyDirectChildren);
  KDN_CHECK_HR(hr, "ParseRecurringElement dataSource");
  // The same object kind and the same table as for "dataSource", so code that looks up a source by
  // name does not see which tag it came from. The table stays owned by the member; get() only
  // lends a plain pointer for the call.
  hr = KDNSchemaXmlUtil::ParseRecurringElement(spIDOMElement, "kdnDataSource", NULL, m_pDataSourcesHt.get(),
                                               KDNSchemaDataSource::CreateObject, bOnlyDirectChildren);
  KDN_CHECK_HR(hr, "ParseRecurringElement kdnDataSource");

  // The trees come before the objects, whose tree references need them.
  hr = KDNSchemaXmlUtil::ParseRecurringElement(spIDOMElement, "pdmTree", &m_ListOfPdmTrees, NULL,
                                               KDNPdmTree::CreateObject, bOnlyDirectChildren);
  KDN_CHECK_HR(hr, "ParseRecurringElement pdmTree");
  KDN_RETURN_OK;
}

// Takes over the template texts as they are, then the numbers of the parallel requests through a
// table. The texts are read first, so a failure among them leaves the numbers at their former
// values.
HRESULT KDNSchema::InitTemplatesAndParallelRequests(const CATIDOMElement_var& spIDOMElement) {
  // The five template settings are attributes of the one element "templateFiles". Each has its own
  // check text with the attribute name, so a failure can be told apart from the others.
  HRESULT hr = ReadAttr(spIDOMElement, "templateFiles", "loadFrom", &m_usTemplateFilesLoadFrom);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue templateFiles loadFrom");
  hr = ReadAttr(spIDOMElement, "templateFiles", "catPrt", &m_usTemplateFilesCatPrt);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue templateFiles catPrt");
  hr = ReadAttr(spIDOMElement, "templateFiles", "catPrd", &m_usTemplateFilesCatPrd);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue templateFiles catPrd");
  hr = ReadAttr(spIDOMElement, "templateFiles", "catDrw", &m_usTemplateFilesCatDrw);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue templateFiles catDrw");
  hr = ReadAttr(spIDOMElement, "templateFiles", "catPrdTemplPartNumber", &m_usTemplateFilesCatPrdTemplPartNumber);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue templateFiles catPrdTemplPartNumber");

  struct NumberRow {
    const char* pcElement;
    const char* pcAttr;
    // Member pointer to an int, so the loop can store the converted number in whichever member the
    // row names.
    int KDNSchema::*pNumber;
    // Only for the trace line. It repeats the name behind pNumber as text and has to be changed by
    // hand when the member is renamed.
    const char* pcMember;
  };
  // "parallelRequests" occurs under both elements and fills a different member each time, so a row
  // is identified by element and attribute together.
  static const NumberRow Rows[] = {
      {"multiLevelExpand", "parallelRequests", &KDNSchema::m_MultiLevelExpandParallelRequests,
       "m_MultiLevelExpandParallelRequests"},
      {"multiLevelExpand", "nbNodesPerResponse", &KDNSchema::m_MultiLevelExpandNbNodesPerResponse,
       "m_MultiLevelExpandNbNodesPerResponse"},
      {"getFilesForParts", "parallelRequests", &KDNSchema::m_FilesForPartsParallelRequests,
       "m_FilesForPartsParallelRequests"},
      {"getFilesForParts", "minNbNodesPerRequest", &KDNSchema::m_FilesForPartsMinNbNodesPerRequest,
       "m_FilesForPartsMinNbNodesPerRequest"},
  };
  for (const NumberRow& Row : Rows) {
    // Declared inside the loop, so each row starts with an empty text and nothing from the row
    // before can be converted by mistake.
    CATUnicodeString usValue;
    hr = ReadLocal(spIDOMElement, Row.pcElement, Row.pcAttr, &usValue);
    KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue");
    int Number = 0;
    // The member is written only for text that converts: "8" sets 8, while an empty text and "abc"
    // both leave the value from before. The local 0 is just a starting value and is not stored
    // when the conversion fails.
    if (usValue != "" && usValue.ConvertToNum(&Number, "%d") == 1) {
      this->*Row.pNumber = Number;
      KDN_TRACE_LINE("KDNSchema::InitFromElement -> ", "set ", Row.pcMember, " to '", Number, "'");
    }
  }
  KDN_RETURN_OK;
}

// Returns nothing: failures are traced and the method goes on with the next table, so an
// unreadable block of options does not keep messages, methods or settings from being read.
void KDNSchema::InitNameValueTables(const CATIDOMElement_var& spIDOMElement) {
  // Empty list used for both the names and the values of the settings. The other three tables pass
  // filled lists, because their names and values are known here.
  const CATListValCATUnicodeString AnyText;

  // Options, with "LoadPdmStructures-Both" hidden unless the file shows it.
  CATListValCATUnicodeString OptionNames;
  // The names come from shared constants. The first is used again below as the key of the default,
  // so an entry from the file and the default meet under the same key.
  OptionNames.Append(usLOADPDMSTRUC_BOTH);
  OptionNames.Append(usLOADPDMSTRUC_DEACTIVATE);
  OptionNames.Append(usLOADPDMSTRUC_HIDE);
  OptionNames.Append(usLOADPDMSTRUC_NONE);
  CATListValCATUnicodeString OptionValues;
  OptionValues.Append("true");
  OptionValues.Append("false");
  HRESULT hr = KDNXmlUtil::GetElementInformation(spIDOMElement, "options", "option", "name", OptionNames, "show",
                                                 OptionValues, m_pOptionsHt.get());
  KDN_CHECK_HR_TRACE(hr, "KDNXmlUtil::GetElementInformation");
  unsigned char bKeyExisted = 0;
  CATUnicodeString usExistingValue;
  // Has to come after the options were read, because the 0 makes the call keep an entry that is
  // already there. With "true" from the file the entry stays "true"; with no entry it becomes
  // "false".
  hr = KDNHtUtil::SetValue(usLOADPDMSTRUC_BOTH, "false", m_pOptionsHt.get(), 0, &bKeyExisted, &usExistingValue);
  // Tested before the result, so an entry that was already there is traced as kept and not as a
  // failure, whatever the call returned for it.
  if (bKeyExisted) {
    KDN_TRACE_LINE("KDNSchema::InitFromElement -> existing setting:'", usLOADPDMSTRUC_BOTH, "' -> '",
                   usExistingValue, "' --> not changing to 'false'");
  } else if (FAILED(hr)) {
    KDN_TRACE_LINE("KDNSchema::InitFromElement -> ", "KDNHtUtil::SetValue ('", usLOADPDMSTRUC_BOTH, "') !");
  }

  // Message types.
  CATListValCATUnicodeString MessageNames;
  MessageNames.Append("PdmObjectDoesNotContainFile");
  MessageNames.Append("SetCustomSyncInfoFailed");
  CATListValCATUnicodeString MessageTypes;
  MessageTypes.Append("error");
  MessageTypes.Append("warning");
  MessageTypes.Append("information");
  MessageTypes.Append("ignore");
  // Same pattern as the options, with "type" in place of "show" as the attribute that carries the
  // value, and with a table of its own.
  hr = KDNXmlUtil::GetElementInformation(spIDOMElement, "messages", "message", "name", MessageNames, "type",
                                         MessageTypes, m_pMessagesHt.get());
  KDN_CHECK_HR_TRACE(hr, "KDNXmlUtil::GetElementInformation");

  // Actions of the internal hooks.
  static const char* const Hooks[] = {
      "KDNModelCATUExitIO::OnOpen",
      "KDNCmdHdr::Init",
      "KDNCmdHdr::SetAvailability",
      "KDNGenWksPrdCtxMenuCmdHdr::Init",
      "KDNGenWksRefreshCmdHdr::SetAvailability",
      "KDNGenWksRegisterCmdHdr::SetAvailability",
      "KDNGenWksShowPdmStructureCmdHdr::SetAvailability",
      "KDNGenWksSynchronizeCmdHdr::SetAvailability",
      "KDNGenWksUpdatePdmCmdHdr::SetAvailability",
      "KDNModWksCheckCadLinksCmdHdr::SetAvailability",
      "KDNModWksCheckInCmdHdr::SetAvailability",
      "KDNModWksCheckOutCmdHdr::SetAvailability",
      "KDNModWksDuplicateCmdHdr::SetAvailability",
      "KDNModWksDuplicateDeleteCmdHdr::SetAvailability",
      "KDNModWksDuplicateSupersedeCmdHdr::SetAvailability",
      "KDNModWksOpenRelatedDrawingsCmdHdr::SetAvailability",
      "KDNModWksPropertiesCmdHdr::SetAvailability",
      "KDNModWksOpenInArasCmdHdr::SetAvailability",
      "KDNModWksSetPdmTypeCmdHdr::SetAvailability",
  };
  // The hook names are plain keys. Nothing here ties them to the functions they resemble, so
  // renaming a function does not change its key, and the texts have to be kept in step by hand.
  CATListValCATUnicodeString MethodNames;
  for (const char* pcHook : Hooks) MethodNames.Append(pcHook);
  CATListValCATUnicodeString MethodActions;
  // The three actions come from constants rather than literals, so code that compares an action
  // with the same constants cannot drift from the spelling expected here.
  MethodActions.Append(usEXECUTE_NORMALLY);
  MethodActions.Append(usEXECUTE_WITH_ADDITIONAL_LOGS);
  MethodActions.Append(usDO_NOT_EXECUTE);
  hr = KDNXmlUtil::GetElementInformation(spIDOMElement, "methods", "method", "name", MethodNames, "action",
                                         MethodActions, m_pMethodsHt.get());
  KDN_CHECK_HR_TRACE(hr, "KDNXmlUtil::GetElementInformation");

  // Named settings: the built-in ones first, then the file's, which win.
  static const char* const BuiltInSettings[] = {
      "CleanUpSyncSettingsIfCreateDlgBuildError", "UpdatePdmFileDataOnUploadedNodes",
      "PreventOverwritingFilesForceNewVersion",   "CreatePartsWithCadFile",
      "DisableCadDocStrucExpandModeAtLockUnlock", "PdmWnd-ShowMoveRelsToCurrentAsModified",
  };
  // Passes 1 where the option default above passes 0, so these values are written over existing
  // ones. That is why the loop must run before the sections are read: run afterwards, it would put
  // "false" over settings from the file.
  for (const char* pcSetting : BuiltInSettings) {
    hr = KDNHtUtil::SetValue(pcSetting, "false", m_pSettingsHt.get(), 1);
    KDN_CHECK_HR_TRACE(hr, "KDNHtUtil::SetValue");
  }
  // The table is printed here and again after the sections are merged, so the two traces show
  // which settings came from the file. The test avoids walking the table when tracing is off.
  if (KDNDebugUtil::IsTraceOn()) {
    KDNDebugUtil::WriteLine("KDNSchema::InitFromElement -> default settings:");
    KDNTraceUtil::PrintHashTable(*m_pSettingsHt, 0, 1, "", 0);
  }
  // Every "settings" section of the schema, in the order of the file (a
  // later setting of a name replaces an earlier one, also across sections):
  // a schema put together from parts may hold several, and the callbacks
  // and switches of none of them may go unseen. A section whose settings do
  // not all name a value is left out, as a single one is.
  CATListValCATBaseUnknown_var SettingsSections;
  hr = KDNXmlUtil::GetElements(spIDOMElement, "settings", "", "", &SettingsSections);
  KDN_CHECK_HR_TRACE(hr, "KDNXmlUtil::GetElements");
  // CATIA lists count from 1, so two sections give i = 1 and i = 2, and an empty list gives no
  // turn. The result of the look-up is part of the condition, because the trace check above does
  // not leave the method.
  for (int i = 1; SUCCEEDED(hr) && i <= SettingsSections.Size(); i++) {
    // The result has a variable of its own. Stored in hr, a failure in one section would end the
    // loop through its condition and the sections after it would be skipped. The list holds
    // general CATBaseUnknown handlers, so the entry is turned into an element handler first.
    const HRESULT hrSection = KDNXmlUtil::GetSectionInformation(CATIDOMElement_var(SettingsSections[i]), "setting",
                                                                "name", AnyText, "value", AnyText, m_pSettingsHt.get());
    KDN_CHECK_HR_TRACE(hrSection, "KDNXmlUtil::GetSectionInformation");
  }
  if (KDNDebugUtil::IsTraceOn()) {
    KDNDebugUtil::WriteLine("KDNSchema::InitFromElement -> merged settings (default + read from schema file):");
    KDNTraceUtil::PrintHashTable(*m_pSettingsHt, 1, 1, "", 0);
  }
}
