// The server address, the client programs, the temporary-load prefix, the
// external program and the exchange folder: environment first, then the
// schema, then the defaults; each case read by a fresh process, since the
// schema is read once per process with the environment of that moment.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "KDNSchemaUtil.h"
#include "KDNSuExmapTestSupport.h"

namespace {

using namespace kdn_suexmap_test;

// The values as the accessors give them, in the child.
void ReportSettings(const std::string& iPrefix) {
  CATUnicodeString usValue;
  // -1 is no threshold that a row expects, so a successful call that left it unset would be seen
  // in the report.
  long long Threshold = -1;
  HRESULT hr = KDNSchemaUtil::GetExMapPath(&usValue, &Threshold);
  ReportLine(iPrefix + "xmap", TextResult(hr, usValue));
  // After a failed call the threshold has no meaning, so a dash is reported in place of a number.
  ReportLine(iPrefix + "threshold", SUCCEEDED(hr) ? std::to_string(Threshold) : "-");
  // These five share one signature and can run through a single loop. The exchange folder is asked
  // for separately above because its accessor has a second output, the threshold.
  struct {
    const char* pcName;
    HRESULT (*Get)(CATUnicodeString*);
  } getters[] = {{"url", KDNSchemaUtil::GetSoapTargetUrl},
                 {"soap", KDNSchemaUtil::GetSoapClientCallPath},
                 {"file", KDNSchemaUtil::GetFileClientCallPath},
                 {"prefix", KDNSchemaUtil::GetAddTempPrefix},
                 {"exec", KDNSchemaUtil::GetExternalExec}};
  for (const auto& getter : getters) {
    // Set again before each call; otherwise the value of the accessor before would be left in
    // place and the check for an untouched output would fail.
    usValue = "untouched";
    hr = getter.Get(&usValue);
    ReportLine(iPrefix + getter.pcName, TextResult(hr, usValue));
    if (FAILED(hr)) { EXPECT_EQ(Narrow(usValue), "untouched") << getter.pcName; }
  }
}

TEST(SuExmapChild, ReportSettings) {
  KDN_SUEXMAP_CHILD_ONLY();
  // This first report makes the process read the schema. It must come before the variables are
  // changed, or the read would pick up the changed values.
  ReportSettings("");
  // Changing the environment afterwards changes nothing: the values were
  // fixed when the schema was read.
  for (const char* pcName : {"KDN_XMAP", "KDN_SOAP_TARGET_URL", "KDN_ADDTEMP_PREFIX", "KDN_EXTERNAL_EXEC",
                             "KDN_TEST_SOAP_CLIENT", "KDN_TEST_FILE_CLIENT", "CATDLLPath"})
    setenv(pcName, "/changed-later", 1);
  // The prefix keeps the second set apart in the same report, so the parent can compare both sets
  // with one expectation.
  ReportSettings("later.");
}

// Used for its temporary folder and WriteText. The settings themselves are read in the child
// processes.
class SuExmapEnv : public kdn_schema_test::SchemaLoaderTest {};

TEST_F(SuExmapEnv, EnvironmentFirstThenSchemaThenDefaultsInFreshProcesses) {
  const std::string dir = m_TempDir;
  for (const char* pcFolder : {"/schema-xmap", "/env-xmap", "/bin"})
    std::filesystem::create_directories(dir + pcFolder);
  WriteText("bin/KdnArasSoapClient.exe", "#");
  WriteText("bin/KdnArasFileClient.exe", "#");
  const std::string schemaUrl = "https://plm.example.com/Innovator/Server/InnovatorServer.aspx";

  const std::string withValues = WriteText(
      "values.xml", MinimalSchemaWith("<xmap value=\"" + dir + "/schema-xmap\" sizeThreshold=\"250\"/>",
                                      "<addTempPrefix value=\"Vorl-Ä\"/><externalExec value=\"KDNExtern-Ü\"/>"));
  const std::string withoutValues =
      WriteText("defaults.xml", MinimalSchemaWith("<xmap value=\"" + dir + "/schema-xmap\" sizeThreshold=\"viel\"/>"));
  // The variables that the schema names for the clients are replaced by ones that no case defines,
  // so the programs have to be found along CATDLLPath. The folder is written as a variable
  // reference to test that it is resolved.
  std::string text = MinimalSchemaWith("<xmap value=\"${KDN_SUEXMAP_BASE}/schema-xmap\"/>");
  Replace(text, "KDN_TEST_SOAP_CLIENT", "KDN_SUEXMAP_UNDEFINED_SOAP");
  Replace(text, "KDN_TEST_FILE_CLIENT", "KDN_SUEXMAP_UNDEFINED_FILE");
  const std::string clientsAlongPath = WriteText("clients.xml", text);
  text = MinimalSchemaWith("<xmap value=\"" + dir + "/schema-xmap\"/>");
  // Replaces the address together with its attribute, so the text must match the one in the
  // minimal schema exactly.
  Replace(text, "value=\"" + schemaUrl + "\"", "value=\"\"");
  const std::string emptyUrl = WriteText("empty-url.xml", text);

  const std::map<std::string, std::string> clients = {{"KDN_TEST_SOAP_CLIENT", "/opt/kdn/soap-client"},
                                                      {"KDN_TEST_FILE_CLIENT", "/opt/kdn/file-client"}};
  // Completes a case's environment. insert leaves keys that are already there alone, so a case
  // could name its own client programs, while the schema file is assigned last and overrides any
  // entry in iEnv.
  auto With = [&](const std::string& iSchema, std::map<std::string, std::string> iEnv) {
    iEnv.insert(clients.begin(), clients.end());
    iEnv["KDN_SCHEMA_FILE"] = iSchema;
    return iEnv;
  };
  const std::map<std::string, std::string> fromSchema = {
      {"xmap", dir + "/schema-xmap"},   {"threshold", "250"}, {"url", schemaUrl},     {"soap", "/opt/kdn/soap-client"},
      {"file", "/opt/kdn/file-client"}, {"prefix", "Vorl-Ä"}, {"exec", "KDNExtern-Ü"}};

  // Expected lists just the values that a case is about. The child reports all seven, and those
  // not listed go unchecked, such as the folder in the case with the empty server address.
  struct Case {
    const char* pcName;
    std::map<std::string, std::string> Env;
    std::map<std::string, std::string> Expected;
  };
  // In the CATDLLPath case the list holds a folder that doesn't exist, an empty entry and then the
  // bin folder. Both programs are expected from bin, so the search passes over the first two
  // entries.
  std::vector<Case> cases = {
      {"schema values", With(withValues, {}), fromSchema},
      {"environment first",
       With(withValues, {{"KDN_XMAP", dir + "/env-xmap"},
                         {"KDN_SOAP_TARGET_URL", "https://env.example.com/soap?a=1&b=2"},
                         {"KDN_ADDTEMP_PREFIX", "EnvTmp"},
                         {"KDN_EXTERNAL_EXEC", "EnvExec"}}),
       {{"xmap", dir + "/env-xmap"},  // the threshold is still the schema's
        {"threshold", "250"},
        {"url", "https://env.example.com/soap?a=1&b=2"},
        {"soap", "/opt/kdn/soap-client"},
        {"file", "/opt/kdn/file-client"},
        {"prefix", "EnvTmp"},
        {"exec", "EnvExec"}}},
      {"empty variables count as unset",
       With(withValues,
            {{"KDN_XMAP", ""}, {"KDN_SOAP_TARGET_URL", ""}, {"KDN_ADDTEMP_PREFIX", ""}, {"KDN_EXTERNAL_EXEC", ""}}),
       fromSchema},
      {"defaults, and a threshold that is no decimal number",
       With(withoutValues, {}),
       {{"xmap", dir + "/schema-xmap"},
        {"threshold", "0"},
        {"url", schemaUrl},
        {"soap", "/opt/kdn/soap-client"},
        {"file", "/opt/kdn/file-client"},
        {"prefix", "TMP"},
        {"exec", "KDNExternal"}}},
      {"client programs along CATDLLPath, folder reference resolved",
       {{"KDN_SCHEMA_FILE", clientsAlongPath},
        {"KDN_SUEXMAP_BASE", dir},
        {"CATDLLPath", dir + "/missing::" + dir + "/bin"}},
       {{"xmap", dir + "/schema-xmap"},
        {"threshold", "0"},
        {"url", schemaUrl},
        {"soap", dir + "/bin/KdnArasSoapClient.exe"},
        {"file", dir + "/bin/KdnArasFileClient.exe"},
        {"prefix", "TMP"},
        {"exec", "KDNExternal"}}},
      {"the variable named by the schema wins over CATDLLPath", With(withValues, {{"CATDLLPath", dir + "/bin"}}),
       fromSchema},
      // An empty server address is handed on as the schema gives it: the
      // communication component names the missing "soapTargetUrl".
      {"an empty server address in the schema", With(emptyUrl, {}),
       {{"url", ""}, {"soap", "/opt/kdn/soap-client"}, {"prefix", "TMP"}, {"exec", "KDNExternal"}}},
      // Reading stops at the SOAP client: the values from there on were
      // never read, and none of them is handed out as an empty success.
      {"no client program: reading stopped",
       {{"KDN_SCHEMA_FILE", clientsAlongPath}, {"KDN_SUEXMAP_BASE", dir}},
       {{"soap", "FAILED *"}, {"file", "FAILED *"}, {"prefix", "FAILED *"}, {"exec", "FAILED *"}}},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.pcName);
    const ChildResult child = RunInFreshProcess("SuExmapChild.ReportSettings", c.Env, m_TempDir);
    // ASSERT leaves the whole test, so the cases after a child that failed are not run; the
    // child's output is printed to show why.
    ASSERT_EQ(child.ExitCode, 0) << child.Output;
    for (const auto& expected : c.Expected) {
      auto found = child.Report.find(expected.first);
      ASSERT_NE(found, child.Report.end()) << expected.first << "\n" << child.Output;
      // Each name is looked up twice, as read at first and as read after the variables were
      // changed. A missing line is a failure of its own and not an empty value.
      auto later = child.Report.find("later." + expected.first);
      ASSERT_NE(later, child.Report.end()) << expected.first;
      // "*" at the end: any text that begins with the rest.
      const std::string& want = expected.second;
      // The test for empty comes first because back() must not be called on an empty string, and
      // an empty server address is a real expectation. "FAILED *" becomes the start "FAILED ", so
      // the wording of the error is left open.
      if (!want.empty() && want.back() == '*') {
        const std::string start = want.substr(0, want.size() - 1);
        EXPECT_EQ(found->second.substr(0, start.size()), start) << expected.first << ": " << found->second;
        EXPECT_EQ(later->second.substr(0, start.size()), start) << expected.first << ": " << later->second;
        // Skips the exact comparison below, which would look for the star itself.
        continue;
      }
      EXPECT_EQ(found->second, want) << expected.first;
      EXPECT_EQ(later->second, want) << "changed after the read: " << expected.first;
    }
  }
}

}  // namespace
