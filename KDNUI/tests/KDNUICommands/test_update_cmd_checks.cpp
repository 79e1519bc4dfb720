// The update-PDM command's check of repeated file names in the session: every
// further CATPart or CATProduct document of a file name known to the load
// registry is reported, whatever its part number; the user sees the names
// and the update stops. Names differing in letter case, files unknown to the
// registry and a schema without the setting report nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CATDlgNotifyDriver.h"
#include "KDNLoadRegistryTestSupport.h"
#include "KDNUpdatePdmCmd.h"
#include "KDNUpdatePdmCmdTestAccess.h"
#include "KDNUpdatePdmData.h"
#include "KDNUpdateUtilTestFixture.h"

namespace {

class UpdateCmdChecks : public KDNUpdateUtilPeerTest {
 protected:
  std::string Settings() const override { return Setting("CheckForRepeatedlyOccurringFilenames", "true"); }
  void TearDown() override {
    if (m_pCmd) m_pCmd->RequestDelayedDestruction();
    CATDlgNotifyDriver::Reset();
    KDNUpdateUtilPeerTest::TearDown();
  }
  // A part saved as FOLDER/NAME in the exchange folder with the part number;
  // its file name linked in the load registry to the file object of the key
  // ("" for none), as a load of files with independent names links it.
  void Part(const std::string& iFolder, const std::string& iName, const char* pcPartNumber, const std::string& iKey) {
    std::filesystem::create_directories(ExMapFile(iFolder));
    CATIProduct_var spRoot = Document("Part", iFolder + "/" + iName, CATBaseUnknown_var());
    ASSERT_TRUE(!!spRoot);
    spRoot->SetPartNumber(pcPartNumber);
    if (iKey.empty()) return;
    Files({iKey});
    for (const kdn_loadreg_test::Link& Link : m_Links)
      if (Link.key == iName) return;
    m_Links.push_back({"FileNameToPdmFile", iName, iKey});
    ASSERT_EQ("ok", kdn_test::Outcome(kdn_loadreg_test::Restore(m_Links)));
  }
  // The check's outcome and the texts of the boxes it showed.
  std::string Check(std::vector<std::string>* pShown) {
    if (!m_pCmd) m_pCmd = new KDNUpdatePdmCmd(nullptr, FALSE, FALSE, FALSE);
    const HRESULT hr = KDNUpdatePdmCmdTestAccess::CheckForRepeatedlyOccurringFilenames(m_pCmd);
    for (const CATDlgNotifyDriver::Box& Box : CATDlgNotifyDriver::TakeShownBoxes())
      pShown->push_back(Box.text.ConvertToStdString());
    return hr == S_OK ? "S_OK" : hr == E_FAIL ? "E_FAIL" : kdn_test::Outcome(hr);
  }
  void Clear() {
    for (CATDocument* pDocument : m_Documents) CATDocumentServices::Remove(*pDocument);
    m_Documents.clear();
    g_KDNLoadManager.CleanAllHashtables();
    m_Links.clear();
  }
  KDNUpdatePdmCmd* m_pCmd = nullptr;
  std::vector<kdn_loadreg_test::Link> m_Links;
};

struct UpdChkDoc {
  const char* pcFolder;
  const char* pcName;
  const char* pcPartNumber;
  const char* pcKey;
};

TEST_F(UpdateCmdChecks, EveryFurtherDocumentOfAKnownFileNameIsReported) {
  struct Row {
    const char* pcName;
    std::vector<UpdChkDoc> Docs;
    const char* pcOutcome;
    // How often the repeated name stands in the message.
    int iTimes;
  };
  const Row Rows[] = {
      {"one name, one part number, two folders", {{"a", "K1.CATPart", "P1", "K1"}, {"b", "K1.CATPart", "P1", "K1"}},
       "E_FAIL", 1},
      {"one name, two part numbers", {{"a", "K1.CATPart", "P1", "K1"}, {"b", "K1.CATPart", "P2", "K1"}}, "E_FAIL", 1},
      {"three documents of one name",
       {{"a", "K1.CATPart", "P1", "K1"}, {"b", "K1.CATPart", "P1", "K1"}, {"c", "K1.CATPart", "P1", "K1"}},
       "E_FAIL", 2},
      {"names differing in letter case", {{"a", "K1.CATPart", "P1", "K1"}, {"b", "k1.CATPart", "P1", "K1"}}, "S_OK", 0},
      {"files unknown to the registry", {{"a", "K2.CATPart", "P1", ""}, {"b", "K2.CATPart", "P1", ""}}, "S_OK", 0},
      {"different names", {{"a", "K1.CATPart", "P1", "K1"}, {"a", "K3.CATPart", "P1", "K3"}}, "S_OK", 0},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcName);
    for (const UpdChkDoc& Doc : r.Docs) ASSERT_NO_FATAL_FAILURE(Part(Doc.pcFolder, Doc.pcName, Doc.pcPartNumber, Doc.pcKey));
    std::vector<std::string> Shown;
    EXPECT_EQ(Check(&Shown), r.pcOutcome);
    if (r.iTimes == 0) {
      EXPECT_TRUE(Shown.empty());
    } else {
      ASSERT_EQ(Shown.size(), 1u);
      size_t iTimes = 0;
      for (size_t i = Shown[0].find("K1.CATPart"); i != std::string::npos; i = Shown[0].find("K1.CATPart", i + 1))
        iTimes++;
      EXPECT_EQ(iTimes, static_cast<size_t>(r.iTimes)) << Shown[0];
    }
    Clear();
  }
}

TEST_F(UpdateCmdChecks, NothingIsCheckedWithoutTheSetting) {
  ReloadSchema(Setting("CheckForRepeatedlyOccurringFilenames", "false"));
  ASSERT_NO_FATAL_FAILURE(Part("a", "K1.CATPart", "P1", "K1"));
  ASSERT_NO_FATAL_FAILURE(Part("b", "K1.CATPart", "P1", "K1"));
  std::vector<std::string> Shown;
  EXPECT_EQ(Check(&Shown), "S_OK");
  EXPECT_TRUE(Shown.empty());
}

}  // namespace
