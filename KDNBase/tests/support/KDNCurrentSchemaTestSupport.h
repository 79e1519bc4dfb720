#ifndef KDNCurrentSchemaTestSupport_h
#define KDNCurrentSchemaTestSupport_h
// Test support: a schema given as XML text made the current schema through
// the real loader, and everything put back afterwards.
//
//   kdn_current_schema_test::SchemaXml xml;            // the minimal schema
//   xml.SetAttribute("UseBomPartStructure", "true")    // on the KDNSchema element
//      .Add("<settings><setting name=\"A\" value=\"1\"/></settings>");
//   kdn_current_schema_test::CurrentSchema current(xml);   // current from here on
//   ... KDNSchemaUtil::... reads it ...
//   // at the end of the scope: no current schema, environment as before
//
// CurrentSchema writes the text into a private temporary folder, points
// "KDN_SCHEMA_FILE" at it, empties GlobalSchemaManager (which forgets the
// schema current before) and asks KDNSchemaUtil::GetCurrentSchemaPtr, which
// reads the file. The exchange folder of the minimal schema is replaced by a
// folder that exists (ExMapDir()). The environment the loader and the schema
// reader read is saved at construction and restored at destruction; the two
// client programs the minimal schema names through the environment are set.
//
// Without a schema (the default constructor, or Uninstall), "KDN_SCHEMA_FILE"
// names a file that does not exist: every request for the schema fails and
// no installation file is ever read by chance.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "CATError.h"
#include "KDNSchemaManager.h"
#include "KDNSchemaUtil.h"
#include "KDNTestSupport.h"

class KDNSchema;

namespace kdn_current_schema_test {

using kdn_test::SourceDir;
using kdn_test::SchemaFixtureDir;
inline std::string ReadTextFile(const std::string& iPath) { return kdn_test::ReadFile(iPath); }

// The text of a schema file, built from the fixture minimal.xml.
class SchemaXml {
 public:
  SchemaXml() : m_Text(ReadTextFile(SchemaFixtureDir() + "/minimal.xml")) {
    EXPECT_NE(m_Text.find("</KDNSchema>"), std::string::npos) << "minimal.xml not found";
  }
  // Any text, used as it is.
  static SchemaXml FromText(const std::string& iText) {
    SchemaXml xml;
    xml.m_Text = iText;
    return xml;
  }

  // Appends elements as the last children of the KDNSchema element.
  SchemaXml& Add(const std::string& iElements) {
    const size_t pos = m_Text.rfind("</KDNSchema>");
    if (pos != std::string::npos) m_Text.insert(pos, "  " + iElements + "\n  ");
    return *this;
  }
  // Sets an attribute of the KDNSchema element (replaced when it is there);
  // the value is written as it is (escape it yourself).
  SchemaXml& SetAttribute(const std::string& iName, const std::string& iValue) {
    const size_t start = m_Text.find("<KDNSchema ");
    EXPECT_NE(start, std::string::npos);
    if (start == std::string::npos) return *this;
    const size_t end = m_Text.find('>', start);
    const std::string needle = " " + iName + "=\"";
    const size_t attr = m_Text.find(needle, start);
    if (attr != std::string::npos && attr < end) {
      const size_t valueStart = attr + needle.size();
      const size_t valueEnd = m_Text.find('"', valueStart);
      m_Text.replace(valueStart, valueEnd - valueStart, iValue);
    } else {
      m_Text.insert(end, needle + iValue + "\"");
    }
    return *this;
  }
  // Replaces the first occurrence of iFind (which must occur).
  SchemaXml& Replace(const std::string& iFind, const std::string& iReplace) {
    const size_t pos = m_Text.find(iFind);
    EXPECT_NE(pos, std::string::npos) << "not in the schema text: " << iFind;
    if (pos != std::string::npos) m_Text.replace(pos, iFind.size(), iReplace);
    return *this;
  }
  // Removes the first occurrence of iFind (which must occur).
  SchemaXml& Remove(const std::string& iFind) { return Replace(iFind, ""); }

  const std::string& Text() const { return m_Text; }

 private:
  std::string m_Text;
};

// "key p1|p2|..." of an error (internal errors "...ERR_100n": only the
// failed call or condition); "" for none.
using kdn_test::ErrorText;

// The error filed under a failed result as ErrorText (released); "" for
// success, "plain failure" for a failure without an error object.
inline std::string TakeError(HRESULT iHR) { return kdn_test::ErrorTextOf(iHR, "plain failure"); }

// The current schema for the life of the object (see the top of the file).
class CurrentSchema {
 public:
  // No current schema.
  CurrentSchema() { Begin(); }
  // The schema of the text current (a failing read is a test failure).
  explicit CurrentSchema(const SchemaXml& iXml) {
    Begin();
    const HRESULT hr = Install(iXml);
    EXPECT_TRUE(SUCCEEDED(hr)) << "the schema did not load: " << m_LastError;
  }
  // The environment is put back, then the private folder removed.
  ~CurrentSchema() { Forget(); }
  CurrentSchema(const CurrentSchema&) = delete;
  CurrentSchema& operator=(const CurrentSchema&) = delete;

  // Makes the text the schema file and reads it: the result of
  // KDNSchemaUtil::GetCurrentSchemaPtr (its error in LastError()). The
  // exchange folder of the minimal schema becomes ExMapDir().
  HRESULT Install(const SchemaXml& iXml) {
    std::string text = iXml.Text();
    const std::string minimalXmap = "/tmp/kdn-minimal-xmap";
    const size_t pos = text.find(minimalXmap);
    if (pos != std::string::npos) text.replace(pos, minimalXmap.size(), ExMapDir());
    return InstallFile(WriteFile("KDNSchema.xml", text));
  }
  // The same for a schema file of its own.
  HRESULT InstallFile(const std::string& iPath) {
    Forget();
    setenv("KDN_SCHEMA_FILE", iPath.c_str(), 1);
    KDNSchema* pSchema = nullptr;
    const HRESULT hr = KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema);
    m_LastError = TakeError(hr);
    m_pSchema = SUCCEEDED(hr) ? pSchema : nullptr;
    return hr;
  }
  // No current schema (and no schema file) from here on.
  void Uninstall() {
    Forget();
    setenv("KDN_SCHEMA_FILE", (m_TempDir + "/no-schema/KDNSchema.xml").c_str(), 1);
  }

  KDNSchema* Schema() const { return m_pSchema; }
  const std::string& LastError() const { return m_LastError; }
  const std::string& TempDir() const { return m_TempDir; }
  // A folder that exists, the exchange folder of the installed schemata.
  std::string ExMapDir() const {
    const std::string dir = m_TempDir + "/xmap";
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
    return dir;
  }
  // Writes a file (folders made) below the private folder; its path.
  std::string WriteFile(const std::string& iName, const std::string& iText) const {
    const std::string path = m_TempDir + "/" + iName;
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    kdn_test::WriteFile(path, iText);
    return path;
  }

  // The variables saved and restored.
  static const std::vector<const char*>& Variables() {
    static const std::vector<const char*> names = {
        "KDN_SCHEMA_FILE", "CATReffilesPath", "KDN_XMAP",  "KDN_SOAP_TARGET_URL", "KDN_ADDTEMP_PREFIX",
        "KDN_EXTERNAL_EXEC", "CATDLLPath",    "KDN_TEST_SOAP_CLIENT", "KDN_TEST_FILE_CLIENT"};
    return names;
  }

 private:
  void Begin() {
    for (const char* pcName : Variables()) m_Env.Unset(pcName);
    m_Env.Set("KDN_TEST_SOAP_CLIENT", "/opt/kdn/bin/KdnArasSoapClient");
    m_Env.Set("KDN_TEST_FILE_CLIENT", "/opt/kdn/bin/KdnArasFileClient");
    Uninstall();
  }
  // No schemata, no current schema, nothing cached from a schema.
  void Forget() {
    GlobalSchemaManager.Empty();
    KDNSchemaUtil::ForgetCurrentSchema(nullptr);
    m_pSchema = nullptr;
  }

  kdn_test::TempFolder m_Folder{"kdn-current-schema"};
  const std::string m_TempDir = m_Folder.Path();
  kdn_test::EnvGuard m_Env;
  std::string m_LastError;
  KDNSchema* m_pSchema = nullptr;
};

}  // namespace kdn_current_schema_test

#endif
