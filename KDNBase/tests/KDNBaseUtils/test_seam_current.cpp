// The current schema: how it is found, tried again and kept, what every
// caller is told while there is none, and what the accessors give without
// one.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "CATMsgCatalog.h"
#include "KDNCatiaEnvironmentDefinitions.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNHashTableStringValue.h"
#include "KDNSchema.h"
#include "KDNSchemaManager.h"
#include "KDNSchemaUtil.h"
#include "KDNSchemata.h"

namespace {

using kdn_current_schema_test::CurrentSchema;
using kdn_current_schema_test::SchemaXml;
using kdn_current_schema_test::TakeError;

// The error text of one request for the current schema, or an empty string when it succeeds.
// Comparing two results shows whether callers are told the same.
std::string CurrentSchemaError() {
  KDNSchema* pSchema = nullptr;
  return TakeError(KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema));
}

// For tests that need the pointer and not the reason: a failure becomes null, and its error is
// taken here so that it is not left for a later check.
KDNSchema* CurrentSchemaOrNull() {
  KDNSchema* pSchema = nullptr;
  const HRESULT hr = KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema);
  TakeError(hr);
  return SUCCEEDED(hr) ? pSchema : nullptr;
}

// Searching backwards from position 0 can match at the very start only, so the text is not
// scanned. An empty prefix matches any text.
bool StartsWith(const std::string& iText, const std::string& iPrefix) { return iText.rfind(iPrefix, 0) == 0; }

// Just the start of the message; a blank and the cause of the failed read follow it.
const char* const kSchemaInitError = "KDNMessageUtil.SchemaInitError_1129";

// ---- finding and keeping the current schema ------------------------------------

TEST(SeamCurrentSchema, MissingThenBrokenFileIsTriedAgainUntilAGoodOneIsCurrentForGood) {
  // Holds the private folder and the schema state for one test. The variable below points to a
  // file in that folder which does not exist yet, so the test can go from missing to broken to
  // good within one session.
  CurrentSchema current;
  const std::string path = current.TempDir() + "/later/KDNSchema.xml";
  setenv("KDN_SCHEMA_FILE", path.c_str(), 1);

  // No file: every call asks the manager again and fails with its error.
  const std::string missing = CurrentSchemaError();
  EXPECT_TRUE(StartsWith(missing, "KDNMessageUtil.FileDoesNotExist")) << missing;
  EXPECT_EQ(CurrentSchemaError(), missing);
  // IsRead() separates the two kinds of failure: while it is false the next call tries the file
  // again, and once it is true the result stands, as the next test shows.
  EXPECT_FALSE(GlobalSchemaManager.IsRead());

  // A file that does not parse: still no schemata, still tried at every call.
  current.WriteFile("later/KDNSchema.xml", "<KDNSchemata><KDNSchema system=");
  const std::string broken = CurrentSchemaError();
  EXPECT_NE(broken, "");
  // A different text proves that the file was really tried again and the first error was not just
  // repeated.
  EXPECT_NE(broken, missing);
  EXPECT_EQ(CurrentSchemaError(), broken);
  EXPECT_FALSE(GlobalSchemaManager.IsRead());

  // The good file is read at the next call and its schema stays current.
  SchemaXml xml;
  std::string text = xml.Text();
  current.WriteFile("later/KDNSchema.xml", text);
  KDNSchema* pFirst = CurrentSchemaOrNull();
  ASSERT_NE(pFirst, nullptr);
  EXPECT_EQ(pFirst->GetSystem(), "Aras");

  // Changing the file changes nothing: the schema is not read again.
  current.WriteFile("later/KDNSchema.xml", "not xml at all");
  // The same pointer, not merely an equal schema: callers may hold on to it while the file changes
  // beneath them.
  EXPECT_EQ(CurrentSchemaOrNull(), pFirst);
  CATUnicodeString usSystem;
  EXPECT_EQ(TakeError(KDNSchemaUtil::GetSystem(&usSystem)), "");
  EXPECT_EQ(usSystem, "Aras");
}

// A file whose schemata hold no schema is not read again; every later caller
// is told why, not only the first.
TEST(SeamCurrentSchema, FailedReadIsReportedWithItsCauseToEveryCaller) {
  // Each text is well-formed XML, unlike the broken file above, so the read as such completes and
  // the failure lies in what the schemata contain.
  struct Row {
    const char* pcCase;
    std::string text;
  };
  // Constant, so the rows that blank an attribute work on copies and each differs from the minimal
  // schema in one point.
  const SchemaXml minimal;
  const Row rows[] = {
      {"no schema element", "<KDNSchemata><Other/></KDNSchemata>"},
      {"two schema elements", "<KDNSchemata><KDNSchema system=\"A\" customization=\"B\" displayName=\"D\"/>"
                              "<KDNSchema system=\"A\" customization=\"B\" displayName=\"D\"/></KDNSchemata>"},
      {"empty system", SchemaXml(minimal).SetAttribute("system", "").Text()},
      {"empty customization", SchemaXml(minimal).SetAttribute("customization", "").Text()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.pcCase);
    // A new one per row, because a completed read is not repeated and the outcome of the row
    // before would otherwise answer for this one.
    CurrentSchema current;
    const HRESULT hr = current.Install(SchemaXml::FromText(row.text));
    EXPECT_TRUE(FAILED(hr));
    // The installing call reports the error itself; later callers get the initialisation error
    // that wraps a cause.
    const std::string first = current.LastError();
    EXPECT_NE(first, "");
    EXPECT_TRUE(GlobalSchemaManager.IsRead());

    // Later calls: the schema-initialisation error, with a cause.
    const std::string later = CurrentSchemaError();
    ASSERT_TRUE(StartsWith(later, std::string(kSchemaInitError) + " ")) << later;
    // The 1 stands for the blank after the message name, so at least one character of cause has to
    // follow.
    EXPECT_GT(later.size(), std::string(kSchemaInitError).size() + 1) << "no cause: " << later;
    EXPECT_EQ(CurrentSchemaError(), later);

    // Every accessor that needs the schema passes the same on.
    CATUnicodeString usText = "untouched";
    EXPECT_EQ(TakeError(KDNSchemaUtil::GetSystem(&usText)), later);
    EXPECT_EQ(TakeError(KDNSchemaUtil::GetCustomization(&usText)), later);
    EXPECT_EQ(TakeError(KDNSchemaUtil::GetMessageType("PdmObjectDoesNotContainFile", &usText)), later);
    EXPECT_EQ(usText, "untouched");
  }
}

// The schema element fails after the schema has made itself current (a
// required attribute name is missing): the part read is kept, but no request
// is served from it; every caller is told the cause of the failed read.
TEST(SeamCurrentSchema, PartlyReadSchemaServesNoRequest) {
  CurrentSchema current;
  SchemaXml xml;
  // Taking out the key attribute makes the element fail, while the dialog method, the option and
  // the setting give it content that must not show through afterwards.
  xml.Remove("<keyAttribute name=\"id\"/>")
      .SetAttribute("dynDlgServerMethod", "KDN_DynDialog")
      .Add("<options><option name=\"LoadPdmStructures-Deactivate\" show=\"false\"/></options>")
      .Add("<settings><setting name=\"Late\" value=\"1\"/></settings>");
  const HRESULT hr = current.Install(xml);
  EXPECT_TRUE(FAILED(hr));
  EXPECT_NE(current.LastError(), "");
  EXPECT_TRUE(GlobalSchemaManager.IsRead());

  const std::string later = CurrentSchemaError();
  ASSERT_TRUE(StartsWith(later, std::string(kSchemaInitError) + " ")) << later;
  EXPECT_GT(later.size(), std::string(kSchemaInitError).size() + 1) << "no cause: " << later;
  EXPECT_EQ(CurrentSchemaError(), later);
  // The failure also yields no pointer, so a caller cannot work with the half-read schema by
  // mistake.
  EXPECT_EQ(CurrentSchemaOrNull(), nullptr);

  // Read before the missing element, but not handed out: the accessors give
  // their answers without a schema.
  CATUnicodeString usText = "untouched";
  EXPECT_EQ(TakeError(KDNSchemaUtil::GetCustomization(&usText)), later);
  EXPECT_EQ(usText, "untouched");
  // The schema text says "KDN_DynDialog", has the setting "Late" and hides the option with
  // show="false". The answers are an empty string, not found and shown, which are the same as with
  // no schema at all.
  EXPECT_EQ(KDNSchemaUtil::GetDynDlgServerMethod(), "");
  EXPECT_FALSE(KDNSchemaUtil::SettingExists("Late", &usText));
  EXPECT_TRUE(KDNSchemaUtil::GetShowOptionInfo("LoadPdmStructures-Deactivate"));
}

// Two places hold a schema: the schemata and the current pointer. SetSchemaPtr reaches the first
// one, and the second keeps what the first successful read gave it.
TEST(SeamCurrentSchema, SetSchemaPtrLaterChangesOnlyWhatTheSchemataHold) {
  CurrentSchema current(SchemaXml{});
  KDNSchema* pFirst = current.Schema();
  ASSERT_NE(pFirst, nullptr);
  KDNSchemata* pSchemata = GlobalSchemaManager.GetSchemataPtr();

  // Created by the test and still owned by it after SetSchemaPtr, hence the delete at the end.
  KDNSchema* pOther = static_cast<KDNSchema*>(KDNSchema::CreateObject());
  ASSERT_NE(pOther, nullptr);
  EXPECT_EQ(TakeError(KDNSchemaUtil::SetSchemaPtr(pOther)), "");
  KDNSchema* pHeld = nullptr;
  EXPECT_EQ(TakeError(pSchemata->GetSchemaPtr(&pHeld)), "");
  EXPECT_EQ(pHeld, pOther);
  EXPECT_EQ(CurrentSchemaOrNull(), pFirst);

  // A null schema is stored too, and refused.
  EXPECT_TRUE(StartsWith(TakeError(KDNSchemaUtil::SetSchemaPtr(nullptr)), "AssertionFailedERR_1003"));
  EXPECT_EQ(CurrentSchemaOrNull(), pFirst);

  // Puts the original back before pOther is deleted. After the null call the schemata hold no
  // schema, and the later clean-up should meet the state that the installation left.
  EXPECT_EQ(TakeError(KDNSchemaUtil::SetSchemaPtr(pFirst)), "");
  delete pOther;
}

TEST(SeamCurrentSchema, NullOutputIsAnAssertion) {
  CurrentSchema current(SchemaXml{});
  EXPECT_EQ(TakeError(KDNSchemaUtil::GetCurrentSchemaPtr(nullptr)), "AssertionFailedERR_1003 ppSchema != NULL");
}

// ---- values without a schema -------------------------------------------------------

TEST(SeamNoSchema, EveryAccessorGivesItsValueWithoutASchema) {
  CurrentSchema current;  // KDN_SCHEMA_FILE names a missing file
  const std::string cause = CurrentSchemaError();
  // Needed before the comparisons below: with an empty cause, an accessor that wrongly succeeded
  // would pass them.
  ASSERT_NE(cause, "");

  CATUnicodeString usText = "untouched";
  CATUnicodeString usSecond = "untouched";
  // Results: the failure of GetCurrentSchemaPtr passed on, outputs untouched.
  EXPECT_EQ(TakeError(KDNSchemaUtil::GetSystem(&usText)), cause);
  EXPECT_EQ(TakeError(KDNSchemaUtil::GetCustomization(&usText)), cause);
  EXPECT_EQ(TakeError(KDNSchemaUtil::GetUseBomPartStructure(&usText)), cause);
  EXPECT_EQ(TakeError(KDNSchemaUtil::GetSystemDisplayName(&usText)), cause);
  EXPECT_EQ(TakeError(KDNSchemaUtil::GetCurrentSchemaCatalogName(&usText)), cause);
  EXPECT_EQ(TakeError(KDNSchemaUtil::GetSystemVisibleAndAllowedLength(&usText, &usSecond)), cause);
  EXPECT_EQ(TakeError(KDNSchemaUtil::GetMessageType("PdmObjectDoesNotContainFile", &usText)), cause);
  EXPECT_EQ(usText, "untouched");
  EXPECT_EQ(usSecond, "untouched");

  // Values: their fixed answers.
  EXPECT_FALSE(KDNSchemaUtil::SettingExists("CreatePartsWithCadFile", &usText, 1));
  CATListValCATUnicodeString Items;
  Items.Append("kept");
  EXPECT_FALSE(KDNSchemaUtil::SettingExists("CreatePartsWithCadFile", &Items, 1));
  // Without a schema, methods run normally, no extra logs are written and options stay visible, so
  // a missing file does not switch features of the client off by itself.
  EXPECT_EQ(KDNSchemaUtil::GetActionForMethod("KDNCmdHdr::Init"), KDN_METHOD_ACTION_EXECUTE_NORMALLY);
  EXPECT_FALSE(KDNSchemaUtil::AdditionalLogsForMethod("KDNCmdHdr::Init"));
  EXPECT_TRUE(KDNSchemaUtil::GetShowOptionInfo("LoadPdmStructures-Both"));
  // The empty action is accepted when the switch is on, as the table of actions further down
  // shows, so it is the missing schema that makes this false.
  EXPECT_FALSE(KDNSchemaUtil::AsyncPdmRequest(""));
  EXPECT_FALSE(KDNSchemaUtil::SetReadOnlyFlagIsSet());
  EXPECT_EQ(KDNSchemaUtil::GetDynDlgServerMethod(), "");
  EXPECT_EQ(KDNSchemaUtil::GetCurrentSchemaNlsString("SystemDisplayName", 1), "");

  // The table forms: no setting, the table as it was.
  CATHashTabKDNHashTableStringValue Ht(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, 10);
  // Starts at 1 so that the FALSE below must have been written by the call. This form reports
  // success with "not found", unlike the accessors above, which pass on the failure.
  unsigned char bExists = 1;
  EXPECT_EQ(TakeError(KDNSchemaUtil::TryGetHtValueSetting("AmlCallAttrs", &bExists, &Ht)), "");
  EXPECT_FALSE(bExists);
  EXPECT_EQ(usText, "untouched");
}

// The first answer is kept, also a false one given before any schema could
// be read.
TEST(SeamNoSchema, AttributeMappingForReadOnlyNodesIsWorkedOutOnce) {
  CurrentSchema current;
  // This first question fixes the answer for the rest of the test, so it has to come before the
  // schema is put in place.
  EXPECT_FALSE(KDNSchemaUtil::AttributeMappingForReadOnlyNodes());

  SchemaXml xml;
  xml.Add("<settings><setting name=\"AttributeMappingForReadOnlyNodes\" value=\"true\"/></settings>");
  setenv("KDN_SCHEMA_FILE", current.WriteFile("KDNSchema.xml", xml.Text()).c_str(), 1);
  ASSERT_NE(CurrentSchemaOrNull(), nullptr);
  CATUnicodeString usValue;
  // Shows that the setting is there and readable; the false that follows can then come from
  // nothing but the kept answer.
  ASSERT_TRUE(KDNSchemaUtil::SettingExists("AttributeMappingForReadOnlyNodes", &usValue));
  EXPECT_FALSE(KDNSchemaUtil::AttributeMappingForReadOnlyNodes());
}

TEST(SeamSchemaSettings, AttributeMappingForReadOnlyNodesNeedsExactlyTrue) {
  // The value is compared as written, so other capitals or a leading blank turn it off just as a
  // missing setting does.
  const struct {
    const char* pcValue;  // null: no setting
    bool bExpected;
  } rows[] = {{"true", true}, {"TRUE", false}, {"True", false}, {" true", false}, {"", false}, {nullptr, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.pcValue ? row.pcValue : "(none)");
    SchemaXml xml;
    if (row.pcValue)
      xml.Add(std::string("<settings><setting name=\"AttributeMappingForReadOnlyNodes\" value=\"") + row.pcValue +
              "\"/></settings>");
    // Has to be new for each row, since the answer is worked out once: the true of the first row
    // would otherwise be returned for "TRUE" as well.
    CurrentSchema current(xml);
    EXPECT_EQ(KDNSchemaUtil::AttributeMappingForReadOnlyNodes(), row.bExpected);
    // Asked twice, so that both the first evaluation and the kept answer are checked.
    EXPECT_EQ(KDNSchemaUtil::AttributeMappingForReadOnlyNodes(), row.bExpected);
  }
}

TEST(SeamSchemaSettings, CatiaEnvironmentDefinitionsOfTheSchema) {
  CurrentSchema current;
  // Just some address that is not null, and it is not dereferenced. It shows that the function
  // clears its output on failure, where the text accessors leave theirs untouched.
  KDNCatiaEnvironmentDefinitions* pDefinitions = reinterpret_cast<KDNCatiaEnvironmentDefinitions*>(&current);
  const std::string cause = CurrentSchemaError();
  EXPECT_EQ(TakeError(KDNSchemaUtil::GetCatiaEnvironmentDefinitions(&pDefinitions)), cause);
  EXPECT_EQ(pDefinitions, nullptr);

  // A schema without the element: a plain failure.
  ASSERT_EQ(TakeError(current.Install(SchemaXml())), "");
  // The call before has set the pointer to null, so it is made non-null again for the second kind
  // of failure.
  pDefinitions = reinterpret_cast<KDNCatiaEnvironmentDefinitions*>(&current);
  // A failure without a message of its own: the schema is fine and simply has no such element, so
  // there is nothing to tell the user.
  EXPECT_EQ(TakeError(KDNSchemaUtil::GetCatiaEnvironmentDefinitions(&pDefinitions)), "plain failure");
  EXPECT_EQ(pDefinitions, nullptr);

  SchemaXml xml;
  xml.Add("<catiaEnvironment loadOthersReadOnly=\"TRUE\"><envAttribute env=\"KDN_ENV\" pdm=\"cad_env\"/>"
          "</catiaEnvironment>");
  ASSERT_EQ(TakeError(current.Install(xml)), "");
  ASSERT_EQ(TakeError(KDNSchemaUtil::GetCatiaEnvironmentDefinitions(&pDefinitions)), "");
  ASSERT_NE(pDefinitions, nullptr);
  EXPECT_EQ(pDefinitions->GetCatiaEnvironmentCount(), 1);
  // "TRUE" in capitals counts here, whereas the setReadOnly element and the asyncPdmRequest switch
  // want exactly "true".
  EXPECT_TRUE(pDefinitions->GetLoadOthersReadOnly());
  EXPECT_EQ(TakeError(KDNSchemaUtil::GetCatiaEnvironmentDefinitions(nullptr)),
            "AssertionFailedERR_1003 ppDefinitions != NULL");
}

// ---- the schema element's attributes and the switches of this part ------------------

class SeamSchemaElement : public ::testing::Test {
 protected:
  // The old catalogue path is noted before anything is changed. The new one can be set only after
  // CurrentSchema exists, because the catalogue lives in its private folder.
  void SetUp() override {
    const char* pcPath = std::getenv("CATMsgCatalogPath");
    // Remembers whether the variable was set at all, so TearDown can tell an empty value from none
    // and unset it in the latter case. The text is copied because a later setenv may invalidate
    // the pointer from getenv.
    m_bHadCatalogPath = pcPath != nullptr;
    if (pcPath) m_SavedCatalogPath = pcPath;
    m_pCurrent = std::make_unique<CurrentSchema>();
    // The schema's own catalogue, in the private folder.
    m_pCurrent->WriteFile("nls/KDNSchemaDisplayNames_Seam_Test.CATNls",
                          "// test texts\nSeamSystem = \"Seam test system\";\nKnown = \"Bekannt\";\nBlank = \"\";\n");
    setenv("CATMsgCatalogPath", (m_pCurrent->TempDir() + "/nls").c_str(), 1);
    // A catalogue looked up earlier could be answered from the cache, so the new path takes effect
    // reliably only after the reset.
    CATMsgCatalog::ResetCache();
  }
  void TearDown() override {
    // The schema goes first, while the environment it was used with is still in place; then the
    // path is restored, and the cache is emptied so that no test text reaches other tests.
    m_pCurrent.reset();
    if (m_bHadCatalogPath)
      setenv("CATMsgCatalogPath", m_SavedCatalogPath.c_str(), 1);
    else
      unsetenv("CATMsgCatalogPath");
    CATMsgCatalog::ResetCache();
  }
  HRESULT Install(const SchemaXml& iXml) { return m_pCurrent->Install(iXml); }

  // A pointer and not a plain member, so that SetUp and TearDown decide when it begins and ends in
  // relation to the catalogue path.
  std::unique_ptr<CurrentSchema> m_pCurrent;
  bool m_bHadCatalogPath = false;
  std::string m_SavedCatalogPath;
};

TEST_F(SeamSchemaElement, AttributesOfTheSchemaElement) {
  SchemaXml xml;
  xml.SetAttribute("system", "Seam")
      .SetAttribute("customization", "Test")
      .SetAttribute("displayName", "SeamSystem")
      .SetAttribute("UseBomPartStructure", "True")
      .SetAttribute("dynDlgServerMethod", "KDN_GetDialog")
      .SetAttribute("visibleLength", "12")
      .SetAttribute("allowedLength", "30")
      .Add("<setReadOnly value=\"true\"/>");
  ASSERT_EQ(TakeError(Install(xml)), "");

  CATUnicodeString usText, usSecond;
  EXPECT_EQ(TakeError(KDNSchemaUtil::GetSystem(&usText)), "");
  EXPECT_EQ(usText, "Seam");
  EXPECT_EQ(TakeError(KDNSchemaUtil::GetCustomization(&usText)), "");
  EXPECT_EQ(usText, "Test");
  EXPECT_EQ(TakeError(KDNSchemaUtil::GetUseBomPartStructure(&usText)), "");
  EXPECT_EQ(usText, "True");  // as written
  EXPECT_EQ(TakeError(KDNSchemaUtil::GetCurrentSchemaCatalogName(&usText)), "");
  // Built from the system and the customization, here "Seam" and "Test". The file written in SetUp
  // must bear this very name, or the display name below would not be found.
  EXPECT_EQ(usText, "KDNSchemaDisplayNames_Seam_Test");
  EXPECT_EQ(TakeError(KDNSchemaUtil::GetSystemDisplayName(&usText)), "");
  // The displayName attribute is a key into that catalogue: "SeamSystem" leads to this text.
  EXPECT_EQ(usText, "Seam test system");
  EXPECT_EQ(TakeError(KDNSchemaUtil::GetSystemVisibleAndAllowedLength(&usText, &usSecond)), "");
  // Both lengths are passed on as text, without conversion to numbers.
  EXPECT_EQ(usText, "12");
  EXPECT_EQ(usSecond, "30");
  EXPECT_EQ(KDNSchemaUtil::GetDynDlgServerMethod(), "KDN_GetDialog");
  EXPECT_TRUE(KDNSchemaUtil::SetReadOnlyFlagIsSet());

  // Missing outputs are assertions.
  EXPECT_EQ(TakeError(KDNSchemaUtil::GetSystem(nullptr)), "AssertionFailedERR_1003 pusSystem != NULL");
  // The second output is checked as well, even when the first one is given.
  EXPECT_EQ(TakeError(KDNSchemaUtil::GetSystemVisibleAndAllowedLength(&usText, nullptr)),
            "AssertionFailedERR_1003 pusAllowedLength != NULL");
}

TEST_F(SeamSchemaElement, CatalogueTextsFallBackToTheKeyOnlyWhenAsked) {
  SchemaXml xml;
  xml.SetAttribute("system", "Seam").SetAttribute("customization", "Test").SetAttribute("displayName", "SeamSystem");
  ASSERT_EQ(TakeError(Install(xml)), "");
  // An entry with an empty text is treated like a missing one: "Blank" with fallback gives its
  // key. The empty key falls back to itself and so stays empty.
  const struct {
    const char* pcKey;
    unsigned char bFallback;
    const char* pcExpected;
  } rows[] = {{"Known", 0, "Bekannt"}, {"Known", 1, "Bekannt"}, {"Missing", 0, ""},
              {"Missing", 1, "Missing"}, {"Blank", 1, "Blank"},  {"", 1, ""}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.pcKey) + (row.bFallback ? " with fallback" : ""));
    EXPECT_EQ(KDNSchemaUtil::GetCurrentSchemaNlsString(row.pcKey, row.bFallback), row.pcExpected);
  }
}

TEST_F(SeamSchemaElement, ReadOnlyFlagNeedsExactlyTrue) {
  // Each value still installs without an error; anything but "true" just leaves the flag off.
  for (const char* pcValue : {"TRUE", "false", ""}) {
    SCOPED_TRACE(pcValue);
    SchemaXml xml;
    xml.Add(std::string("<setReadOnly value=\"") + pcValue + "\"/>");
    ASSERT_EQ(TakeError(Install(xml)), "");
    EXPECT_FALSE(KDNSchemaUtil::SetReadOnlyFlagIsSet());
  }
}

TEST_F(SeamSchemaElement, AsynchronousRequestsOnlyForTheListedActions) {
  // The action names are matched exactly: "upload" is listed but "Upload" is not, and "CheckIn"
  // fails with a trailing blank. An empty action counts as listed.
  const struct {
    const char* pcAction;
    bool bWithSwitchOn;
  } rows[] = {{"", true},         {"UpdatePdmFileData", true}, {"upload", true}, {"PostProcUpdate", true},
              {"CheckIn", true},  {"Query", false},            {"checkin", false}, {"Upload", false},
              {"CheckIn ", false}};
  // The element type is spelled out because string literals and nullptr in one braced list would
  // not let the compiler deduce it. Null stands for a schema without the element.
  for (const char* pcSwitch : std::initializer_list<const char*>{"true", "false", "TRUE", nullptr}) {
    SCOPED_TRACE(pcSwitch ? pcSwitch : "(no switch)");
    SchemaXml xml;
    if (pcSwitch) xml.Add(std::string("<asyncPdmRequest value=\"") + pcSwitch + "\"/>");
    ASSERT_EQ(TakeError(Install(xml)), "");
    // The null test comes first, since a std::string must not be built from a null pointer.
    const bool bOn = pcSwitch && std::string(pcSwitch) == "true";
    for (const auto& row : rows) {
      SCOPED_TRACE(row.pcAction);
      // Of the 36 combinations of four switches and nine actions just five are true: the listed
      // actions with the switch at exactly "true".
      EXPECT_EQ(KDNSchemaUtil::AsyncPdmRequest(row.pcAction), bOn && row.bWithSwitchOn);
    }
  }
}

}  // namespace
