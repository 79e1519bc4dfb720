// Template files (schema data sources, overridden by the PDM session) and
// the password-encoding settings of the current schema.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "KDNDialogObjContainer.h"
#include "KDNSchemaUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNSuExmapTestSupport.h"

namespace {

using namespace kdn_suexmap_test;

// The templates' data sources: two with values, one without.
const char* const kDataSources =
    "<dataSource name=\"PrtDS\" type=\"ValueList\"><value name=\"Teil.Vorlage-Ä.CATPart\"/>"
    "<value name=\"Zweite.CATPart\"/></dataSource>"
    "<dataSource name=\"PrdDS\" type=\"ValueList\"><value name=\"Baugruppe.CATProduct\"/></dataSource>"
    "<dataSource name=\"EmptyDS\" type=\"ValueList\"/>";

// Runs the template-file and password-encoding queries of KDNSchemaUtil against small schema files
// that each test writes itself. UseSchema replaces the current schema, KDNStoreSession supplies
// the PDM session attributes that may override it, and the query's error and outputs are then
// compared with a table row. Schema and session are both process-wide, so they are reset between
// rows and around each test. Outputs start with a marker text, which tells an output that was left
// alone from one that was written with an empty text.
class SuExmapTemplates : public kdn_schema_test::SchemaLoaderTest {
 protected:
  void SetUp() override {
    SchemaLoaderTest::SetUp();
    ResetSession();
  }
  void TearDown() override {
    ResetSession();
    SchemaLoaderTest::TearDown();
  }
  // Session attributes and the login flag live outside the fixture. What one test leaves behind
  // would override the schema's template names in the next, so this runs both before and after
  // each test.
  static void ResetSession() {
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNGlobVarsUtil::SetLoginOk(FALSE);
  }
  void UseSchema(const std::string& iExtra) {
    // One test goes through several schemas under the same file name. A schema the manager already
    // holds could answer for the new text, so it is emptied before the file is rewritten.
    GlobalSchemaManager.Empty();
    const std::string path = WriteText("schema.xml", MinimalSchemaWith("<xmap value=\"/tmp\"/>", iExtra));
    setenv("KDN_SCHEMA_FILE", path.c_str(), 1);
  }
  // The three template arguments are names of data sources, not of template files: "PrtDS" leads
  // to "Teil.Vorlage-Ä.CATPart" through kDataSources. The part number is the same in each schema
  // built here.
  static std::string TemplateFiles(const char* pcLoadFrom, const char* pcPrt, const char* pcPrd, const char* pcDrw) {
    return std::string("<templateFiles loadFrom=\"") + pcLoadFrom + "\" catPrt=\"" + pcPrt + "\" catPrd=\"" + pcPrd +
           "\" catDrw=\"" + pcDrw + "\" catPrdTemplPartNumber=\"TPL-0815\"/>";
  }
};

// The eight outputs are, in order: where to load from, the part, product and drawing templates,
// the product template's part number, and the three data source names. The error and all outputs
// are checked in each row, because a failing call may already have written some of them.
TEST_F(SuExmapTemplates, TemplateFileInformation) {
  struct Case {
    const char* pcName;
    std::string Extra;
    KDNSessionAttrs Session;
    std::string Result;                 // "" for success, else the error
    std::vector<std::string> Expected;  // the eight outputs
  };
  // Preset in each output. Where a row expects this text the call must not have touched the
  // output; where it expects "" the call must have written an empty text.
  const std::string caller = "caller";
  // PrtDS has two values and the first is taken. A session name gets the extension added,
  // "Sitzung-Ü" becoming "Sitzung-Ü.CATPart", and it also spares its data source: EmptyDS does no
  // harm in the second row because "Zeichnung" replaces it. The failing rows show the order of
  // writing: source and part number are set before the templates are resolved, the data source
  // names only after all of them succeeded.
  const std::vector<Case> cases = {
      {"data sources",
       TemplateFiles("PDM", "PrtDS", "PrdDS", ""),
       {},
       "",
       {"PDM", "Teil.Vorlage-Ä.CATPart", "Baugruppe.CATProduct", caller, "TPL-0815", "PrtDS", "PrdDS", ""}},
      {"session names win, an empty one does not",
       TemplateFiles("PDM", "PrtDS", "PrdDS", "EmptyDS"),
       {{"DefaultCatPrtTemplateFileName", "Sitzung-Ü"},
        {"DefaultCatPrdTemplateFileName", ""},
        {"DefaultCatDrwTemplateFileName", "Zeichnung"}},
       "",
       {"PDM", "Sitzung-Ü.CATPart", "Baugruppe.CATProduct", "Zeichnung.CATDrawing", "TPL-0815", "PrtDS", "PrdDS",
        "EmptyDS"}},
      {"data source without values: later templates untouched",
       TemplateFiles("local", "EmptyDS", "PrdDS", "PrdDS"),
       {},
       "AssertionFailedERR_1003 pDataSource->GetValuesCount() > 0",
       {"local", caller, caller, caller, "TPL-0815", caller, caller, caller}},
      {"unknown data source",
       TemplateFiles("PDM", "", "", "Unbekannt"),
       {},
       "KDNMessageUtil.XmlElementMissing_1006 Unbekannt",
       {"PDM", caller, caller, caller, "TPL-0815", caller, caller, caller}},
      {"no template element", "", {}, "", {"", caller, caller, caller, "", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pcName);
    UseSchema(c.Extra + kDataSources);
    // Without this the names of the row before would still win: "Sitzung-Ü" would hide the failure
    // of EmptyDS that the third row expects.
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    if (!c.Session.empty()) { ASSERT_EQ(S_OK, KDNStoreSession(c.Session)); }
    std::vector<CATUnicodeString> outputs(8, CATUnicodeString(caller.c_str()));
    const HRESULT hr = KDNSchemaUtil::GetTemplateFileInformation(&outputs[0], &outputs[1], &outputs[2], &outputs[3],
                                                                 &outputs[4], &outputs[5], &outputs[6], &outputs[7]);
    EXPECT_EQ(ErrorOf(hr), c.Result);
    for (size_t i = 0; i < outputs.size(); i++) EXPECT_EQ(Narrow(outputs[i]), c.Expected[i]) << "output " << i + 1;
  }
}

TEST_F(SuExmapTemplates, OutputsAreOptional) {
  UseSchema(TemplateFiles("PDM", "EmptyDS", "EmptyDS", "EmptyDS") + kDataSources);
  // The failing data sources are not asked for when their templates are not.
  CATUnicodeString usDrwDataSource, usPartNumber;
  // Only the eighth output is asked for. Resolving any of the three templates would fail on
  // EmptyDS, so S_OK shows that they were not resolved.
  EXPECT_EQ(S_OK,
            KDNSchemaUtil::GetTemplateFileInformation(NULL, NULL, NULL, NULL, NULL, NULL, NULL, &usDrwDataSource));
  EXPECT_EQ(Narrow(usDrwDataSource), "EmptyDS");
  EXPECT_EQ(S_OK, KDNSchemaUtil::GetTemplateFileInformation(NULL, NULL, NULL, NULL, &usPartNumber));
  EXPECT_EQ(Narrow(usPartNumber), "TPL-0815");
}

TEST_F(SuExmapTemplates, AddTemplateFileInformation) {
  struct Case {
    const char* pcName;
    std::string Extra;
    KDNSessionAttrs Session;
    std::vector<std::string> Added;  // name=value in order
  };
  // Only the CATIA extension is dropped, so the inner dots of "Teil.Vorlage-Ä" and "Blatt.v2"
  // stay. With "PDM" all three attributes are added, and a template with neither data source nor
  // session name gets an empty value. Any other source, even "pdm", adds nothing.
  const std::vector<Case> cases = {
      {"from the PDM server: names without extension, empty ones too",
       TemplateFiles("PDM", "PrtDS", "", ""),
       {},
       {"DefaultCatPrtTemplateFileName=Teil.Vorlage-Ä",
        "DefaultCatPrdTemplateFileName=", "DefaultCatDrwTemplateFileName="}},
      {"session names",
       TemplateFiles("PDM", "PrtDS", "PrdDS", ""),
       {{"DefaultCatPrdTemplateFileName", "Sitzung"}, {"DefaultCatDrwTemplateFileName", "Blatt.v2"}},
       {"DefaultCatPrtTemplateFileName=Teil.Vorlage-Ä", "DefaultCatPrdTemplateFileName=Sitzung",
        "DefaultCatDrwTemplateFileName=Blatt.v2"}},
      {"letter case of \"PDM\" counts", TemplateFiles("pdm", "PrtDS", "PrdDS", ""), {}, {}},
      {"not from the server", TemplateFiles("local", "PrtDS", "PrdDS", ""), {}, {}},
      {"templates that cannot be read add nothing", TemplateFiles("PDM", "EmptyDS", "PrdDS", ""), {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pcName);
    UseSchema(c.Extra + kDataSources);
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    if (!c.Session.empty()) { ASSERT_EQ(S_OK, KDNStoreSession(c.Session)); }
    KDNDialogObjContainer container;
    // S_OK is expected in each row, also where the templates cannot be read: the caller then
    // simply gets no attributes.
    EXPECT_EQ(S_OK, KDNSchemaUtil::AddTemplateFileInformation(&container));
    CATListValCATUnicodeString Names, Values;
    ASSERT_EQ(S_OK, container.GetStringAttributes(&Names, &Values));
    std::vector<std::string> added;
    // CATIA lists count from 1, so the loop runs up to and including Size().
    for (int i = 1; i <= Names.Size(); i++) added.push_back(Narrow(Names[i]) + "=" + Narrow(Values[i]));
    EXPECT_EQ(added, c.Added);
  }
  EXPECT_EQ(ErrorOf(KDNSchemaUtil::AddTemplateFileInformation(NULL)),
            "AssertionFailedERR_1003 pDialogObjContainer != NULL");
}

TEST_F(SuExmapTemplates, PasswordEncryption) {
  struct Case {
    const char* pcName;
    std::string Extra;
    std::string Result;
    std::vector<std::string> Expected;  // name, user variable, token URL, client id, redirect URI
  };
  const std::string caller = "caller";
  // The fallback "USERNAME" depends on a passwordEncryption element: it replaces an absent or
  // empty variable name there, but without the element all five outputs are empty. Without
  // sessionSettings the call fails and writes nothing. The "&amp;" in the token URL comes back as
  // a plain "&".
  const std::vector<Case> cases = {
      {"all given",
       "<sessionSettings><passwordEncryption name=\"WinAuth\" windowsUserNameEnvVar=\"KDN_USER\" "
       "customLoginTokenUrl=\"https://login.example.com/token?a=1&amp;b=2\" oauthClientId=\"catia-Ω\" "
       "oauthRedirectUri=\"http://127.0.0.1:8765/\"/></sessionSettings>",
       "",
       {"WinAuth", "KDN_USER", "https://login.example.com/token?a=1&b=2", "catia-Ω", "http://127.0.0.1:8765/"}},
      {"user variable absent",
       "<sessionSettings><passwordEncryption name=\"MD5\"/></sessionSettings>",
       "",
       {"MD5", "USERNAME", "", "", ""}},
      {"user variable empty",
       "<sessionSettings><passwordEncryption name=\"\" windowsUserNameEnvVar=\"\"/></sessionSettings>",
       "",
       {"", "USERNAME", "", "", ""}},
      {"session settings without password encoding",
       "<sessionSettings><supportLegacyEmbeddedInstances value=\"true\"/></sessionSettings>",
       "",
       {"", "", "", "", ""}},
      {"no session settings",
       "",
       "KDNMessageUtil.XmlElementMissing_1006 sessionSettings",
       {caller, caller, caller, caller, caller}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pcName);
    UseSchema(c.Extra);
    std::vector<CATUnicodeString> outputs(5, CATUnicodeString(caller.c_str()));
    const HRESULT hr =
        KDNSchemaUtil::GetPasswordEncryption(&outputs[0], &outputs[1], &outputs[2], &outputs[3], &outputs[4]);
    EXPECT_EQ(ErrorOf(hr), c.Result);
    for (size_t i = 0; i < outputs.size(); i++) EXPECT_EQ(Narrow(outputs[i]), c.Expected[i]) << "output " << i + 1;
    // Every output is optional.
    CATUnicodeString usRedirect = caller.c_str();
    // With the first four outputs left out, the error and the redirect URI must be the same as in
    // the full call.
    EXPECT_EQ(ErrorOf(KDNSchemaUtil::GetPasswordEncryption(NULL, NULL, NULL, NULL, &usRedirect)), c.Result);
    EXPECT_EQ(Narrow(usRedirect), c.Expected[4]);
  }
}

TEST_F(SuExmapTemplates, NoSchema) {
  // No file is written under this name, so there is no schema to load. The two getters must report
  // a cause, while adding to a container still succeeds.
  setenv("KDN_SCHEMA_FILE", (m_TempDir + "/no-such-schema.xml").c_str(), 1);
  CATUnicodeString usValue = "untouched";
  EXPECT_NE(ErrorOf(KDNSchemaUtil::GetTemplateFileInformation(&usValue)), "");
  EXPECT_NE(ErrorOf(KDNSchemaUtil::GetPasswordEncryption(&usValue)), "");
  // Both failing calls were given this same variable, so neither may have written to it.
  EXPECT_EQ(Narrow(usValue), "untouched");
  KDNDialogObjContainer container;
  EXPECT_EQ(S_OK, KDNSchemaUtil::AddTemplateFileInformation(&container)) << "nothing to add";
  CATListValCATUnicodeString Names, Values;
  container.GetStringAttributes(&Names, &Values);
  EXPECT_EQ(Names.Size(), 0);
}

}  // namespace
