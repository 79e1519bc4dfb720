// The driver on small structures whose documents are all present, loaded as
// the load-structure and open commands load them: the resulting product
// tree and load registry as golden texts, and the calls the walk makes.

#include <filesystem>
#include <string>
#include <vector>

#include "CATSettingRepository.h"
#include "KDNSyncTestFixture.h"
#include "KDNSyncUtilTestAccess.h"

namespace sync_scenarios_test {

// The driver calls of a walk, one "<depth> <instance path>" each (the root
// "-"), as the driver reports them to its probe.
std::vector<std::string> g_Calls;
std::string PathOf(const CATIProduct_var& spProduct) {
  std::string Path;
  for (CATIProduct_var spAt = spProduct; !!spAt && FAILED(spAt->IsReference()); spAt = spAt->GetFatherProduct())
    Path = kdn_sync_test::InstanceNameOf(spAt) + (Path.empty() ? "" : "/" + Path);
  return Path.empty() ? "-" : Path;
}
void RecordCall(const CATIProduct_var& spProduct, int iDepth) {
  g_Calls.push_back(std::to_string(iDepth) + " " + PathOf(spProduct));
}
std::string Calls() {
  std::string Text;
  for (const std::string& Call : g_Calls) Text += Call + "\n";
  return Text;
}

class SyncScenarioTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    g_Calls.clear();
    KDNSyncUtilTestAccess::SetSynchronizeTreesProbe(&RecordCall);
  }
  void TearDown() override {
    KDNSyncUtilTestAccess::SetSynchronizeTreesProbe(nullptr);
    if (m_bOwnOptions) {
      KDNGlobVarsUtil::SetHideShowRBVisible(FALSE);
      if (m_bHadSettingPath)
        setenv("CATUserSettingPath", m_OldSettingPath.c_str(), 1);
      else
        unsetenv("CATUserSettingPath");
      KDNGlobVarsUtil::ReleaseProcessState();
      KDNGlobVarsUtil::SetGlobalInterfaceStandIn(m_pGlobal);
    }
    SyncTest::TearDown();
  }
  // The load options: hide/show at load on or off (the only button shown,
  // nothing stored, in a settings folder of its own).
  void HideShowAtLoad(bool bOn, const std::string& iName) {
    if (!m_bOwnOptions) {
      const char* pOld = getenv("CATUserSettingPath");
      m_bHadSettingPath = pOld != nullptr;
      if (pOld) m_OldSettingPath = pOld;
      m_bOwnOptions = true;
    }
    const std::filesystem::path Settings = m_ExMap.parent_path() / ("settings-" + iName);
    std::filesystem::create_directories(Settings);
    setenv("CATUserSettingPath", Settings.c_str(), 1);
    // The options are read afresh; the session object stays.
    KDNGlobVarsUtil::ReleaseProcessState();
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(m_pGlobal);
    KDNGlobVarsUtil::SetBothActivDeactivHideShowRBVisible(FALSE);
    KDNGlobVarsUtil::SetActivateDeactivateRBVisible(!bOn);
    KDNGlobVarsUtil::SetHideShowRBVisible(bOn);
    KDNGlobVarsUtil::SetNonActivDeactivHideShowRBVisible(FALSE);
  }
  // The driver as the open command calls it: no tables, no context.
  HRESULT Open(const KDNIRepNode_var& spRepNode) {
    KDNIRepNode_var spRep = spRepNode;
    unsigned char bReset = FALSE;
    const unsigned char bNotProcessed = FALSE;
    return KDNSyncUtil::SynchronizeTrees(&m_spLoadCtx, NULL, NULL, &spRep, &m_spRoot, &bReset, TRUE, TRUE, FALSE,
                                         CATUnicodeString(), KDNPdmSessionUtil::UseBomPartStructure(), FALSE,
                                         KDN_CONTEXT_PROCESS_DEFAULT, bNotProcessed);
  }

  // Shows the graph below the node in a second PDM window.
  void ShowInOtherWindow(const std::string& iRootKey) {
    KDNIRepNodeCont* pICont = nullptr;
    ASSERT_EQ(S_OK, ::CATInstantiateComponent("KDNRepNodeCont", IID_KDNIRepNodeCont, reinterpret_cast<void**>(&pICont)));
    KDNIRepNodeCont_var spCont(pICont);
    pICont->Release();
    m_Windows.push_back(spCont);
    CATListValKDNNodeRelationInfo Rels;
    for (const std::string& Class : m_RelationClasses) Rels.Append(KDNNodeRelationInfo(Class.c_str(), "LEFT_TO_RIGHT"));
    ASSERT_EQ("ok", kdn_test::Outcome(spCont->UpdateRepTrees(Pdm(iRootKey), &Rels, FALSE, NULL, NULL, TRUE)));
  }

  bool m_bOwnOptions = false;
  bool m_bHadSettingPath = false;
  std::string m_OldSettingPath;
};

const char* const kFilesPdm =
    "FT (CATProduct file TOP.CATProduct, pn=TOP, KdnVersion=1, KdnPdmFileObjInfo=TOP/CATProduct)\n"
    "FT -[CAD:Sub.1]-> FS (CATProduct file SUB.CATProduct, pn=SUB, KdnVersion=1, KdnPdmFileObjInfo=SUB/CATProduct)\n"
    "FS -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF, KdnVersion=1, KdnPdmFileObjInfo=LEAF/CATPart)\n"
    "FS -[CAD:Leaf.2]-> FL\n"
    "FT -[CAD:A.1]-> FA (CATPart file A.CATPart, pn=A, KdnVersion=1, KdnPdmFileObjInfo=A/CATPart)\n";
const char* const kFilesCatia =
    "TOP.CATProduct\n"
    "  Sub.1 SUB.CATProduct\n"
    "    Leaf.1 LEAF.CATPart\n"
    "    Leaf.2 LEAF.CATPart\n"
    "  A.1 A.CATPart\n";

// Every document present, every instance named as PDM names it: the whole
// structure is linked, each reference once, and nothing else changes.
TEST_F(SyncScenarioTest, AStructureWhoseDocumentsAreAllPresentLoadsEndToEnd) {
  LoadPdm(kFilesPdm);
  const KDNIRepNode_var spRoot = ShowInWindow("FT");
  BuildCatia(kFilesCatia);
  const std::string Tree = ProductTree();
  const kdn_sync_test::LoadOutcome Outcome = Load(spRoot);
  ASSERT_EQ("ok", kdn_test::Outcome(Outcome.hr)) << Outcome.Error << "\n" << InfoList();
  EXPECT_EQ(Tree, ProductTree()) << "positions, names, states as they were";
  EXPECT_EQ(
      "TOP: file=FT\n"
      "Sub.1: rel=R1 file=FS\n"
      "Sub.1/Leaf.1: rel=R2 file=FL\n"
      "Sub.1/Leaf.2: rel=R3 file=FL\n"
      "A.1: rel=R4 file=FA\n",
      Registry());
  EXPECT_EQ("1 -\n2 Sub.1\n3 Sub.1/Leaf.1\n3 Sub.1/Leaf.2\n2 A.1\n", Calls());
  EXPECT_EQ("", InfoList());

  // The open command's call: the same links, without the run's tables.
  g_KDNLoadManager.CleanAllHashtables();
  g_Calls.clear();
  ASSERT_EQ("ok", kdn_test::Outcome(Open(spRoot)));
  EXPECT_EQ("1 -\n2 Sub.1\n3 Sub.1/Leaf.1\n3 Sub.1/Leaf.2\n2 A.1\n", Calls());
  EXPECT_NE(std::string::npos, Registry().find("Sub.1/Leaf.2: rel=R3 file=FL\n")) << Registry();
  EXPECT_EQ(kdn_sync_test::CleanProcessState(), ProcessState()) << "the processed references forgotten at the end";
}

// Three instances of one reference: the first is synchronised in full, the
// others only for their direct children; with hide/show at load every one
// in full.
TEST_F(SyncScenarioTest, ASharedReferenceIsSynchronisedInFullOnceUnlessHideShowIsOnAtLoad) {
  LoadPdm(
      "FT (CATProduct file TOP.CATProduct, pn=TOP, KdnVersion=1, KdnPdmFileObjInfo=TOP/CATProduct)\n"
      "FT -[CAD:Sub.1]-> FS (CATProduct file SUB.CATProduct, pn=SUB, KdnVersion=1, KdnPdmFileObjInfo=SUB/CATProduct)\n"
      "FT -[CAD:Sub.2]-> FS\n"
      "FT -[CAD:Sub.3]-> FS\n"
      "FS -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF, KdnVersion=1, KdnPdmFileObjInfo=LEAF/CATPart)\n");
  const KDNIRepNode_var spRoot = ShowInWindow("FT");
  BuildCatia(
      "TOP.CATProduct\n"
      "  Sub.1 SUB.CATProduct\n"
      "    Leaf.1 LEAF.CATPart\n"
      "  Sub.2 SUB.CATProduct\n"
      "  Sub.3 SUB.CATProduct\n");
  struct Row {
    bool bHideShow;
    const char* calls;
  } Rows[] = {
      {false, "1 -\n2 Sub.1\n3 Sub.1/Leaf.1\n2 Sub.2\n2 Sub.3\n"},
      {true, "1 -\n2 Sub.1\n3 Sub.1/Leaf.1\n2 Sub.2\n3 Sub.2/Leaf.1\n2 Sub.3\n3 Sub.3/Leaf.1\n"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.bHideShow ? "hide/show at load" : "no hide/show");
    HideShowAtLoad(r.bHideShow, r.bHideShow ? "on" : "off");
    g_KDNLoadManager.CleanAllHashtables();
    g_Calls.clear();
    const kdn_sync_test::LoadOutcome Outcome = Load(spRoot);
    ASSERT_EQ("ok", kdn_test::Outcome(Outcome.hr)) << Outcome.Error << "\n" << InfoList();
    EXPECT_EQ(r.calls, Calls());
    EXPECT_EQ(
        "TOP: file=FT\n"
        "Sub.1: rel=R1 file=FS\n"
        "Sub.1/Leaf.1: rel=R4 file=FL\n"
        "Sub.2: rel=R2 file=FS\n"
        "Sub.2/Leaf.1: rel=R4 file=FL\n"
        "Sub.3: rel=R3 file=FS\n"
        "Sub.3/Leaf.1: rel=R4 file=FL\n",
        Registry());
  }
}

// A CATProduct of a document structure that a part holds (a 2D CATProduct)
// is descended into as that part, in BOM mode: its children are compared
// with the part's structure and its main file synchronised below; without
// 2D CATProducts it stays a document.
TEST_F(SyncScenarioTest, ACatProductHeldByAPartIsDescendedIntoAsThePartWith2DCatProducts) {
  UsePartMainFiles("CATProduct|CATPart");
  const char* const pcPart =
      "P2 (Assembly, pn=DRW)\n"
      "P2 -[BOM:X.1]-> P3 (Component, pn=X)\n"
      "P2 -[DOC]-> F2 (CATProduct file DRW.CATProduct, pn=DRW, KdnVersion=1, KdnPdmFileObjInfo=DRW/CATProduct)\n";
  LoadPdm(std::string(pcPart) +
          "F1 (CATProduct file TOP.CATProduct, pn=TOP, KdnVersion=1, KdnPdmFileObjInfo=TOP/CATProduct)\n"
          "F1 -[CAD:D.1]-> F2\n");
  const KDNIRepNode_var spRoot = ShowInWindow("F1");
  // The part in a window of its own.
  LoadPdm(pcPart);
  ShowInOtherWindow("P2");
  BuildCatia("TOP.CATProduct\n  D.1 DRW.CATProduct\n    X.1 X.CATPart\n");
  struct Row {
    const char* pc2D;
    const char* calls;
    const char* registry;
  } Rows[] = {
      // D.1 stays a document: X.1 is no document of it.
      {"false", "1 -\n2 D.1\n", "TOP: IsAuxFile file=F1\nD.1: rel=R3 IsAuxFile file=F2\nD.1/X.1:\n"},
      // D.1 as the part P2: X.1 is its BOM child; then D.1 as P2's main file.
      {"true", "1 -\n2 D.1\n3 D.1/X.1\n3 D.1\n",
       "TOP: IsAuxFile file=F1\nD.1: rel=R3 IsAuxFile file=F2\nD.1/X.1: rel=R1 part=P3\n"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pc2D);
    Session({{"UseBomPartStructure", "true"}, {"Use2DCatProduct", r.pc2D}});
    g_Calls.clear();
    g_KDNLoadManager.CleanAllHashtables();
    m_pGlobal->m_InfoList.clear();
    EXPECT_EQ("ok", kdn_test::Outcome(Open(spRoot)));
    EXPECT_EQ(r.calls, Calls());
    EXPECT_EQ(r.registry, Registry());
  }
}

// A broken instance of a PDM part (BOM mode): it is replaced by a new
// document of the part's main file, and the part, which is no CATIA file, is
// not registered as one (that registration failed the whole walk).
TEST_F(SyncScenarioTest, ABrokenPartInstanceIsReplacedAndThePartIsNotRegisteredAsACatiaFile) {
  UsePartMainFiles("CATProduct|CATPart");
  Session({{"UseBomPartStructure", "true"}});
  LoadPdm(
      "PT (Assembly, pn=TOP)\n"
      "PT -[BOM:L.1]-> PL (Assembly, pn=LOST)\n"
      "PL -[DOC]-> FL (CATPart file lost.CATPart, pn=LOST, KdnVersion=1, KdnPdmFileObjInfo=LOST/CATPart)\n");
  ShowInWindow("PT");
  BuildCatia("TOP.CATProduct\n  L.1 lost.CATPart missing\n");
  KDNIRepNode_var spRep = Rep("PL");
  CATIProduct_var spProduct = Product("L.1");
  unsigned char bReset = FALSE;
  const unsigned char bNotProcessed = FALSE;
  EXPECT_EQ("ok", kdn_test::Outcome(KDNSyncUtil::SynchronizeTrees(&m_spLoadCtx, NULL, NULL, &spRep, &spProduct, &bReset,
                                                                  FALSE, TRUE, FALSE, "", TRUE, FALSE,
                                                                  KDN_CONTEXT_PROCESS_DEFAULT, bNotProcessed)));
  EXPECT_EQ("TOP:\nL.1:\n", Registry());
  EXPECT_EQ("TOP [CATProduct] dirty\n  L.1 -> LOST [CATPart]\n", ProductTree());
}

}  // namespace sync_scenarios_test
