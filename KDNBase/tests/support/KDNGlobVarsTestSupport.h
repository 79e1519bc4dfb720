#ifndef KDNGlobVarsTestSupport_h
#define KDNGlobVarsTestSupport_h
// Fixture of the process-state tests: the process state starts and ends in
// its state at load, the current schema is the minimal schema (m_SchemaXml)
// with a temporary exchange folder, and the trace output is captured
// (KDNTraceTest). A test that changes m_SchemaXml makes it current again with
// InstallSchema.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "KDNCurrentSchemaTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNTestSupport.h"
#include "KDNTraceTestSupport.h"

class KDNGlobVarsTest : public KDNTraceTest {
 protected:
  void SetUp() override {
    KDNTraceTest::SetUp();
    KDNGlobVarsUtil::ReleaseProcessState();
    m_pTempFolder = std::make_unique<kdn_test::TempFolder>("kdn-globvars");
    m_Folder = m_pTempFolder->Path();
    ASSERT_FALSE(m_pTempFolder->Path().empty());
    m_ExMap = m_Folder / "exchange folder";
    std::filesystem::create_directory(m_ExMap);
    m_pCurrentSchema = std::make_unique<kdn_current_schema_test::CurrentSchema>();
    m_SchemaXml.Replace("/tmp/kdn-minimal-xmap", m_ExMap.string()).Add(kSessionSettings);
    InstallSchema();
  }

  void TearDown() override {
    KDNGlobVarsUtil::ReleaseProcessState();
    m_pCurrentSchema.reset();
    m_pTempFolder.reset();
    KDNTraceTest::TearDown();
  }

  // A file of the exchange folder.
  std::filesystem::path ExMapFile(const std::string& iName) const { return m_ExMap / iName; }
  void WriteExMapFile(const std::string& iName, const std::string& iContent) const {
    std::ofstream(ExMapFile(iName), std::ios::binary) << iContent;
  }
  std::string ReadExMapFile(const std::string& iName) const {
    std::ifstream In(ExMapFile(iName), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
  }

  // Makes m_SchemaXml the current schema (a failing read is a test failure).
  void InstallSchema() {
    const HRESULT hr = m_pCurrentSchema->Install(m_SchemaXml);
    EXPECT_TRUE(SUCCEEDED(hr)) << "the schema did not load: " << m_pCurrentSchema->LastError();
  }
  // No current schema from here on.
  void RemoveCurrentSchema() { m_pCurrentSchema->Uninstall(); }

  // The session settings of m_SchemaXml: no password encoding.
  static constexpr const char* kSessionSettings = "<sessionSettings></sessionSettings>";

  std::unique_ptr<kdn_test::TempFolder> m_pTempFolder;
  std::filesystem::path m_Folder;
  std::filesystem::path m_ExMap;
  kdn_current_schema_test::SchemaXml m_SchemaXml;
  std::unique_ptr<kdn_current_schema_test::CurrentSchema> m_pCurrentSchema;
};

#endif
