// The named settings of the current schema: the text, list and table forms
// of "settings", and the "options", "messages" and "methods" groups.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KDNCurrentSchemaTestSupport.h"
#include "KDNHashTableNvSetValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNTestSupport.h"

using kdn_test::Narrow;

namespace {

using kdn_current_schema_test::CurrentSchema;
using kdn_current_schema_test::SchemaXml;
using kdn_current_schema_test::TakeError;
using kdn_test::OwningTable;

using OwnedStrings = OwningTable<CATHashTabKDNHashTableStringValue, KDNHashTableStringValue>;
using OwnedNvSets = OwningTable<CATHashTabKDNHashTableNvSetValue, KDNHashTableNvSetValue>;

// "name=value" per entry, sorted.
std::vector<std::string> Entries(const CATHashTabKDNHashTableStringValue& Ht) {
  std::vector<std::string> entries;
  int position = 0;
  while (KDNHashTableValue* pValue = Ht.Next(position)) {
    auto* pString = static_cast<KDNHashTableStringValue*>(pValue);
    entries.push_back(Narrow(pString->GetKey()) + "=" + Narrow(pString->GetValue()));
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

// "key:name=value" per pair, sorted.
std::vector<std::string> Entries(const CATHashTabKDNHashTableNvSetValue& Ht) {
  std::vector<std::string> entries;
  int position = 0;
  while (KDNHashTableValue* pValue = Ht.Next(position)) {
    auto* pSet = static_cast<KDNHashTableNvSetValue*>(pValue);
    CATListValCATUnicodeString Names, Values;
    EXPECT_TRUE(SUCCEEDED(pSet->GetNvSet(&Names, &Values)));
    for (int i = 1; i <= Names.Size(); i++)
      entries.push_back(Narrow(pSet->GetKey()) + ":" + Narrow(Names[i]) + "=" + Narrow(Values[i]));
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

std::vector<std::string> Items(const CATListValCATUnicodeString& List) {
  std::vector<std::string> items;
  for (int i = 1; i <= List.Size(); i++) items.push_back(Narrow(List[i]));
  return items;
}

enum class Form { List, StringTable, NvSetTable };

struct ParserRow {
  const char* pcValue;  // the setting's text; null: no such setting
  Form form;
  std::string error;                  // "" for success
  bool bExists;                       // the list form's answer, or *pbSettingExists
  std::vector<std::string> expected;  // items, or the table's entries afterwards
};

const char* const kInvalid = "KDNMessageUtil.InvalidSettingValue_1303";

// Each row is the setting "Setting<n>" of one schema.
const std::vector<ParserRow>& ParserRows() {
  static const std::vector<ParserRow> rows = {
      // list form: split at "|", nothing trimmed, empty items kept
      {"a|b|", Form::List, "", true, {"a", "b", ""}},
      {"", Form::List, "", true, {""}},
      {" a | b", Form::List, "", true, {" a ", " b"}},
      {"one", Form::List, "", true, {"one"}},
      {"||", Form::List, "", true, {"", "", ""}},
      {nullptr, Form::List, "", false, {"before"}},
      // string-table form: "name:value;name:value"
      {"name1:value1;name2:value2", Form::StringTable, "", true, {"name1=value1", "name2=value2"}},
      {"a:1;b:2", Form::StringTable, "", true, {"a=1", "b=2"}},
      {"a:1;a:2", Form::StringTable, "", true, {"a=2"}},
      {"a:", Form::StringTable, "", true, {"a="}},
      {" a : 1 ", Form::StringTable, "", true, {" a = 1 "}},
      {"a:1;b", Form::StringTable, kInvalid, true, {"a=1"}},
      {"a:1:2", Form::StringTable, kInvalid, true, {}},
      {"a:1;", Form::StringTable, kInvalid, true, {"a=1"}},
      {":1", Form::StringTable, kInvalid, true, {}},
      {"", Form::StringTable, "", false, {"old=kept"}},
      {nullptr, Form::StringTable, "", false, {"old=kept"}},
      // name-value-set form: "key:name=value,name=value;key:..."
      {"key1:name1=value1,name2=value2;key2:name3=value3", Form::NvSetTable, "", true,
       {"key1:name1=value1", "key1:name2=value2", "key2:name3=value3"}},
      {"k:x=1,y=2;k:z=3", Form::NvSetTable, "", true, {"k:x=1", "k:y=2", "k:z=3"}},
      {"k:x=1;j:x=2", Form::NvSetTable, "", true, {"j:x=2", "k:x=1"}},
      {"k:x=1,x=2", Form::NvSetTable, "", true, {"k:x=2"}},
      {"k:x=", Form::NvSetTable, "", true, {"k:x="}},
      {"k:", Form::NvSetTable, kInvalid, true, {}},
      {"k:x", Form::NvSetTable, kInvalid, true, {}},
      {"k:x=1=2", Form::NvSetTable, kInvalid, true, {}},
      {"k:x=1;j:y", Form::NvSetTable, kInvalid, true, {"k:x=1"}},
      {"k:x=1,=2", Form::NvSetTable, kInvalid, true, {"k:x=1"}},
      {":x=1", Form::NvSetTable, kInvalid, true, {}},
      {"k", Form::NvSetTable, kInvalid, true, {}},
      {"", Form::NvSetTable, "", false, {"old:n=kept"}},
      {nullptr, Form::NvSetTable, "", false, {"old:n=kept"}},
  };
  return rows;
}

std::string SettingName(size_t iRow) { return "Setting" + std::to_string(iRow); }

// One schema holds the settings of every row (the rows without a setting
// have none).
TEST(SeamNamedSettings, ParsersOfTheSettingForms) {
  std::string settings = "<settings>";
  const auto& rows = ParserRows();
  for (size_t i = 0; i < rows.size(); i++)
    if (rows[i].pcValue)
      settings += "<setting name=\"" + SettingName(i) + "\" value=\"" + rows[i].pcValue + "\"/>";
  settings += "</settings>";
  SchemaXml xml;
  xml.Add(settings);
  CurrentSchema current(xml);
  ASSERT_NE(current.Schema(), nullptr);

  for (size_t i = 0; i < rows.size(); i++) {
    const ParserRow& row = rows[i];
    SCOPED_TRACE(SettingName(i) + " = '" + (row.pcValue ? row.pcValue : "(none)") + "'");
    const CATUnicodeString usName = SettingName(i).c_str();
    switch (row.form) {
      case Form::List: {
        CATListValCATUnicodeString List;
        List.Append("before");
        EXPECT_EQ(KDNSchemaUtil::SettingExists(usName, &List, 1), row.bExists);
        EXPECT_EQ(Items(List), row.expected);
        // The text form gives the text as stored.
        CATUnicodeString usText = "untouched";
        EXPECT_EQ(KDNSchemaUtil::SettingExists(usName, &usText), row.bExists);
        EXPECT_EQ(Narrow(usText), row.pcValue ? row.pcValue : "untouched");
        break;
      }
      case Form::StringTable: {
        OwnedStrings Ht;
        KDNHtUtil::SetValue("old", "kept", &Ht);
        unsigned char bExists = 2;
        const std::string error = TakeError(KDNSchemaUtil::TryGetHtValueSetting(usName, &bExists, &Ht));
        EXPECT_EQ(error.substr(0, error.find(' ')), row.error) << error;
        if (!row.error.empty()) { EXPECT_EQ(error, row.error + " " + SettingName(i) + "|" + row.pcValue); }
        EXPECT_EQ(bExists, row.bExists ? 1 : 0);
        EXPECT_EQ(Entries(Ht), row.expected);
        break;
      }
      case Form::NvSetTable: {
        OwnedNvSets Ht;
        KDNHtUtil::SetValue("old", "n", "kept", &Ht);
        unsigned char bExists = 2;
        const std::string error = TakeError(KDNSchemaUtil::TryGetHtValueSetting(usName, &bExists, &Ht));
        EXPECT_EQ(error.substr(0, error.find(' ')), row.error) << error;
        if (!row.error.empty()) { EXPECT_EQ(error, row.error + " " + SettingName(i) + "|" + row.pcValue); }
        EXPECT_EQ(bExists, row.bExists ? 1 : 0);
        EXPECT_EQ(Entries(Ht), row.expected);
        break;
      }
    }
  }
}

TEST(SeamNamedSettings, TableFormsCheckTheirArguments) {
  CurrentSchema current(SchemaXml{});
  OwnedStrings Strings;
  OwnedNvSets Sets;
  unsigned char bExists = 0;
  EXPECT_EQ(TakeError(KDNSchemaUtil::TryGetHtValueSetting("", &bExists, &Strings)),
            "AssertionFailedERR_1003 usSettingName != \"\"");
  EXPECT_EQ(TakeError(KDNSchemaUtil::TryGetHtValueSetting("AmlCallAttrs", nullptr, &Strings)),
            "AssertionFailedERR_1003 pbSettingExists != NULL");
  EXPECT_EQ(TakeError(KDNSchemaUtil::TryGetHtValueSetting(
                "PsnReferenceCheck", &bExists, static_cast<CATHashTabKDNHashTableNvSetValue*>(nullptr))),
            "AssertionFailedERR_1003 pSettingValueHt != NULL");
  EXPECT_EQ(TakeError(KDNSchemaUtil::TryGetHtValueSetting("", &bExists, &Sets)),
            "AssertionFailedERR_1003 usSettingName != \"\"");
  // The list form without a list.
  EXPECT_FALSE(KDNSchemaUtil::SettingExists("CreatePartsWithCadFile",
                                            static_cast<CATListValCATUnicodeString*>(nullptr), 1));
}

// The six built-in settings are "false" unless the schema gives them; names
// compare exactly.
TEST(SeamNamedSettings, BuiltInSettingsAndExactNames) {
  SchemaXml xml;
  xml.Add("<settings><setting name=\"CreatePartsWithCadFile\" value=\"true\"/>"
          "<setting name=\"Spaced \" value=\"x\"/></settings>");
  CurrentSchema current(xml);
  const struct {
    const char* pcName;
    const char* pcValue;  // null: no such setting
  } rows[] = {
      {"CreatePartsWithCadFile", "true"},
      {"CleanUpSyncSettingsIfCreateDlgBuildError", "false"},
      {"UpdatePdmFileDataOnUploadedNodes", "false"},
      {"PreventOverwritingFilesForceNewVersion", "false"},
      {"DisableCadDocStrucExpandModeAtLockUnlock", "false"},
      {"PdmWnd-ShowMoveRelsToCurrentAsModified", "false"},
      {"createPartsWithCadFile", nullptr},
      {"Spaced", nullptr},
      {"Spaced ", "x"},
      {"", nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.pcName);
    CATUnicodeString usValue = "untouched";
    EXPECT_EQ(KDNSchemaUtil::SettingExists(row.pcName, &usValue, 1), row.pcValue != nullptr);
    EXPECT_EQ(Narrow(usValue), row.pcValue ? row.pcValue : "untouched");
  }
}

TEST(SeamNamedSettings, OptionsMessagesAndMethods) {
  SchemaXml xml;
  xml.Add("<options>"
          "<option name=\"LoadPdmStructures-Deactivate\" show=\"false\"/>"
          "<option name=\"LoadPdmStructures-Hide\" show=\"False\"/>"
          "<option name=\"LoadPdmStructures-None\" show=\"true\"/>"
          "</options>")
      .Add("<messages><message name=\"PdmObjectDoesNotContainFile\" type=\"warning\"/></messages>")
      .Add("<methods>"
           "<method name=\"KDNCmdHdr::Init\" action=\"execute_with_additional_logs\"/>"
           "<method name=\"KDNCmdHdr::SetAvailability\" action=\"do_not_execute\"/>"
           "<method name=\"KDNModWksCheckInCmdHdr::SetAvailability\" action=\"execute_normally\"/>"
           "<method name=\"KDNModWksCheckOutCmdHdr::SetAvailability\" action=\"\"/>"
           "<method name=\"KDNModWksPropertiesCmdHdr::SetAvailability\" action=\"Do_Not_Execute\"/>"
           "</methods>");
  CurrentSchema current(xml);

  // Options: hidden only by exactly "false"; "LoadPdmStructures-Both" hidden
  // unless the schema shows it.
  const struct {
    const char* pcOption;
    bool bShown;
  } options[] = {{"LoadPdmStructures-Deactivate", false}, {"LoadPdmStructures-Hide", true},
                 {"LoadPdmStructures-None", true},        {"LoadPdmStructures-Both", false},
                 {"Unknown", true},                       {"", true}};
  for (const auto& row : options) {
    SCOPED_TRACE(row.pcOption);
    EXPECT_EQ(KDNSchemaUtil::GetShowOptionInfo(row.pcOption), row.bShown);
  }
  SchemaXml shown;
  shown.Add("<options><option name=\"LoadPdmStructures-Both\" show=\"true\"/></options>");
  ASSERT_EQ(TakeError(current.Install(shown)), "");
  EXPECT_TRUE(KDNSchemaUtil::GetShowOptionInfo("LoadPdmStructures-Both"));
  ASSERT_EQ(TakeError(current.Install(xml)), "");

  // Message types: an unlisted message leaves the caller's text.
  const struct {
    const char* pcMessage;
    const char* pcExpected;
    const char* pcError;
  } messages[] = {{"PdmObjectDoesNotContainFile", "warning", ""},
                  {"SetCustomSyncInfoFailed", "caller's", ""},
                  {"Unknown", "caller's", ""},
                  {"", "caller's", "AssertionFailedERR_1003 usMsgName != \"\""}};
  for (const auto& row : messages) {
    SCOPED_TRACE(row.pcMessage);
    CATUnicodeString usType = "caller's";
    EXPECT_EQ(TakeError(KDNSchemaUtil::GetMessageType(row.pcMessage, &usType)), row.pcError);
    EXPECT_EQ(Narrow(usType), row.pcExpected);
  }
  EXPECT_EQ(TakeError(KDNSchemaUtil::GetMessageType("PdmObjectDoesNotContainFile", nullptr)),
            "AssertionFailedERR_1003 pusMsgType != NULL");

  // Method actions.
  const struct {
    const char* pcMethod;
    KDNMethodAction expected;
  } methods[] = {{"KDNCmdHdr::Init", KDN_METHOD_ACTION_ADDITIONAL_LOGS},
                 {"KDNCmdHdr::SetAvailability", KDN_METHOD_ACTION_DO_NOT_EXECUTE},
                 {"KDNModWksCheckInCmdHdr::SetAvailability", KDN_METHOD_ACTION_EXECUTE_NORMALLY},
                 {"KDNModWksCheckOutCmdHdr::SetAvailability", KDN_METHOD_ACTION_EXECUTE_NORMALLY},
                 {"KDNModWksPropertiesCmdHdr::SetAvailability", KDN_METHOD_ACTION_EXECUTE_NORMALLY},
                 {"kdncmdhdr::init", KDN_METHOD_ACTION_EXECUTE_NORMALLY},
                 {"Unknown::Method", KDN_METHOD_ACTION_EXECUTE_NORMALLY},
                 {"", KDN_METHOD_ACTION_EXECUTE_NORMALLY}};
  for (const auto& row : methods) {
    SCOPED_TRACE(row.pcMethod);
    EXPECT_EQ(KDNSchemaUtil::GetActionForMethod(row.pcMethod), row.expected);
    EXPECT_EQ(KDNSchemaUtil::AdditionalLogsForMethod(row.pcMethod),
              row.expected == KDN_METHOD_ACTION_ADDITIONAL_LOGS);
  }
}

}  // namespace
