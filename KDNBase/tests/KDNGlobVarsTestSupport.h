#ifndef KDNGlobVarsTestSupport_h
#define KDNGlobVarsTestSupport_h
// Fixture of the process-state tests: the process state starts and ends in
// its state at load, a temporary exchange folder is the current schema's, and
// the trace output is captured (KDNTraceTest).

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "KDNGlobVarsUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceTestSupport.h"

class KDNGlobVarsTest : public KDNTraceTest {
 protected:
  void SetUp() override {
    KDNTraceTest::SetUp();
    KDNGlobVarsUtil::ReleaseProcessState();
    char Template[] = "/tmp/kdn-globvars-XXXXXX";
    ASSERT_NE(mkdtemp(Template), nullptr);
    m_Folder = Template;
    m_ExMap = m_Folder / "exchange folder";
    std::filesystem::create_directory(m_ExMap);
    m_Schema.usExMapPath = m_ExMap.string().c_str();
    KDNSchemaUtil::SetCurrentSchemaStandIn(&m_Schema);
  }

  void TearDown() override {
    KDNGlobVarsUtil::ReleaseProcessState();
    KDNSchemaUtil::SetCurrentSchemaStandIn(nullptr);
    std::error_code Ignored;
    std::filesystem::remove_all(m_Folder, Ignored);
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

  std::filesystem::path m_Folder;
  std::filesystem::path m_ExMap;
  KDNSchemaUtil::CurrentSchemaStandIn m_Schema;
};

#endif
