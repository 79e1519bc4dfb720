// The sync-to-BOM request after the upload: the CAD-to-BOM mapping the user
// confirmed for the window's assembly goes to the session's method once the
// files are on the server, the method's answer reaches the information list
// and the mapping is cleared.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNSyncToBom.h"
#include "KDNUpdateTaskTestFixture.h"
#include "PsnToBom.h"

namespace {

#define UPDBOM_FILE ", KdnHasFile=true, KdnIsEditAllowed=true, KdnLastUpdate=2026-01-02T03:04:05, @generation=2"
const char* const kUpdBomPdm =
    "FA (CATProduct file ASM.CATProduct, pn=ASM" UPDBOM_FILE ")\n"
    "FA -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF" UPDBOM_FILE ")\n";
const char* const kUpdBomCatia =
    "ASM.CATProduct\n"
    "  Leaf.1 LEAF.CATPart\n";

class UpdSyncToBom : public UpdTaskPeerTest {
 protected:
  bool Batch() const override { return false; }
  void SetUp() override {
    UpdTaskPeerTest::SetUp();
    Session({{"NativeFileAttribute", "native_file"},
             {"DeleteOrphanFilesAtUpdate", "false"},
             {"SyncToBomOnUpdateMethod", "KdnSyncToBomOnUpdate"}});
    g_KDNSyncToBom.Clear();
    m_pPeer->SetResponse("UpdatePdmFileData", "<response><function name=\"updatePdmFileData\"/></response>");
  }
  void TearDown() override {
    g_KDNSyncToBom.Clear();
    UpdTaskPeerTest::TearDown();
  }
  // The texts of the calls of an action, in order.
  std::vector<std::string> Requests(const std::string& iAction) const {
    std::vector<std::string> Texts;
    for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal())
      if (Call.action == iAction)
        for (const auto& Request : Call.requests) Texts.push_back(Request.text);
    return Texts;
  }
  // The journal's actions in order.
  std::string Actions() const {
    std::string Text;
    for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal()) Text += Call.action + " ";
    return Text;
  }
};

TEST_F(UpdSyncToBom, TheConfirmedMappingGoesToTheMethodAfterTheUpload) {
  const CATIProduct_var spRoot = LoadStructure(kUpdBomPdm, kUpdBomCatia, "FA");
  ASSERT_TRUE(!!spRoot);
  PsnToBom* pRecord = nullptr;
  ASSERT_EQ(S_OK, g_KDNSyncToBom.AddPsnToBom(spRoot, CATListValCATUnicodeString(), TRUE, &pRecord));
  ASSERT_NE(nullptr, pRecord);
  pRecord->SetPartPdmKey("P-ASM");
  g_KDNSyncToBom.SetMappingRoot(spRoot);
  g_KDNSyncToBom.SetSyncToBomVisible(TRUE);
  m_pPeer->SetResponse("getMethodResult",
                       "<response><function name=\"getMethodResult\">"
                       "<o><a name=\"Class\">Warning</a><a name=\"OBID\">Part P-ASM: 2 BOM lines &amp; more</a></o>"
                       "<o><a name=\"Class\">Information</a><a name=\"OBID\">BOM of ASM updated</a></o>"
                       "</function></response>");
  ASSERT_NE(nullptr, Modify("LEAF.CATPart"));
  const KDNIUpdatePdmMgr_var spMgr = Manager(spRoot);
  ASSERT_TRUE(!!spMgr);
  (void)spMgr->SendUpdatesToPdm();
  m_pPeer->WaitForRuns();

  const std::vector<std::string> Sent = Requests("getMethodResult");
  ASSERT_EQ(1u, Sent.size()) << Actions() << InfoList();
  EXPECT_LT(Actions().find("upload"), Actions().find("getMethodResult")) << Actions();
  // The body goes as the value of "MethodItemBody", escaped once.
  EXPECT_NE(std::string::npos, Sent[0].find("<a name=\"Method\">KdnSyncToBomOnUpdate</a>")) << Sent[0];
  EXPECT_NE(std::string::npos,
            Sent[0].find("<a name=\"MethodItemBody\">&lt;syncToBom&gt;&lt;syncToBomList&gt;&lt;psnToBom CAD = "
                         "&quot;FA&quot; Part = &quot;P-ASM&quot;  handleChildMapping = &quot;true&quot;&gt;"
                         "&lt;PartNumber&gt;ASM&lt;/PartNumber&gt;"))
      << Sent[0];
  EXPECT_NE(std::string::npos, Sent[0].find("&lt;/psnToBom&gt;&lt;/syncToBomList&gt;&lt;/syncToBom&gt;</a>"))
      << Sent[0];
  const std::string Infos = InfoList();
  EXPECT_NE(std::string::npos, Infos.find("Part P-ASM: 2 BOM lines & more")) << Infos;
  EXPECT_NE(std::string::npos, Infos.find("BOM of ASM updated")) << Infos;
  EXPECT_EQ(0, g_KDNSyncToBom.GetPsnToBomList().Size()) << "the mapping was sent: it is cleared";
  EXPECT_FALSE(g_KDNSyncToBom.GetSyncToBomVisible());
}

// A mapping the user did not confirm is not sent, and cleared all the same.
TEST_F(UpdSyncToBom, AMappingNotConfirmedIsNotSent) {
  const CATIProduct_var spRoot = LoadStructure(kUpdBomPdm, kUpdBomCatia, "FA");
  ASSERT_TRUE(!!spRoot);
  PsnToBom* pRecord = nullptr;
  ASSERT_EQ(S_OK, g_KDNSyncToBom.AddPsnToBom(spRoot, CATListValCATUnicodeString(), TRUE, &pRecord));
  pRecord->SetPartPdmKey("P-ASM");
  ASSERT_NE(nullptr, Modify("LEAF.CATPart"));
  const KDNIUpdatePdmMgr_var spMgr = Manager(spRoot);
  ASSERT_TRUE(!!spMgr);
  (void)spMgr->SendUpdatesToPdm();
  m_pPeer->WaitForRuns();
  EXPECT_NE(std::string::npos, Actions().find("upload")) << Actions();
  EXPECT_TRUE(Requests("getMethodResult").empty()) << Actions();
  EXPECT_EQ(0, g_KDNSyncToBom.GetPsnToBomList().Size());
}

}  // namespace
