// The structure load's version checks on a structure loaded and linked in
// the session: one file in two versions within the structure, files open in
// another version (the question, its answers, script mode, the setting that
// refuses, the start node itself, temporary loads), documents without PDM
// node and parts shown in visualisation mode.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "KDNLoadSyncTestFixture.h"

namespace {

using kdn_test::Outcome;

class LoadVersions : public LoadSyncTest {
 protected:
  // The structure of version 1 loaded and linked; in the graph beside it the
  // same files in version 2.
  void SetUp() override {
    LoadSyncTest::SetUp();
    Pdm("FA (CATProduct file ASM.CATProduct, pn=ASM)\n"
        "FA -[CAD:Sub.1]-> FS (CATProduct file SUB.CATProduct, pn=SUB)\n"
        "FS -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF)\n"
        "FS2 (CATProduct file SUB.CATProduct, pn=SUB, KdnVersion=2)\n"
        "FL2 (CATPart file LEAF.CATPart, pn=LEAF, KdnVersion=2)\n"
        "FD2 (CATDrawing file SUB.CATDrawing, pn=SUB, KdnVersion=2)\n"
        "FX2 (CATPart file X.CATPart, pn=X, KdnVersion=2)\n");
    KDNIRepNode_var spRoot = Show("FA");
    const CATIProduct_var spProduct = Catia(
        "ASM.CATProduct\n"
        "  Sub.1 SUB.CATProduct\n"
        "    Leaf.1 LEAF.CATPart\n"
        "  X.1 X.CATPart\n");
    ASSERT_TRUE(!!spProduct);
    ASSERT_EQ("ok", ErrorKey(Cmd(spRoot)->SynchronizePsnTree(&spRoot, nullptr, FALSE, spProduct)));
    m_pGlobal->m_InfoList.clear();
    (void)Boxes();
  }
  CATListValCATBaseUnknown_var Nodes(const std::vector<std::string>& iKeys) const {
    CATListValCATBaseUnknown_var List;
    for (const std::string& Key : iKeys) List.Append(CATBaseUnknown_var(Node(Key)));
    return List;
  }
  static std::string Keys(const CATListValCATBaseUnknown_var& List) {
    std::string Text;
    for (int i = 1; i <= List.Size(); i++)
      Text += (i > 1 ? "," : "") + KDNIPdmNode_var(List[i])->GetPdmKey().ConvertToStdString();
    return Text;
  }
  // The version the load keeps of the file in the session ("-": none).
  static std::string KeptInSession(LssCmd* pCmd, const char* pcFileName) {
    CATBoolean bFound = FALSE;
    const CATUnicodeString usVersion = pCmd->m_spILoadCtx->GetNvAttrVal("FilesAlreadyInSession", pcFileName, &bFound);
    return bFound ? usVersion.ConvertToStdString() : "-";
  }
  // The check's outcome: result, go on, boxes shown (titles and texts).
  struct Check {
    std::string Result;
    bool bContinue = false;
    std::vector<std::string> Boxes;
  };
  Check Run(LssCmd* pCmd, const std::vector<std::string>& iKeys, const std::string& iStart) {
    Check Out;
    unsigned char bContinue = 2;
    Out.Result = ErrorKey(pCmd->CheckCatiaFileVersions(Nodes(iKeys), Node(iStart), &bContinue));
    Out.bContinue = bContinue == TRUE;
    Out.Boxes = Boxes();
    return Out;
  }
};

// One file in two versions within the structure stops the load, naming the
// later node; the same version twice is one file. In replace mode the user
// is told first; a temporary load is stopped all the same.
TEST_F(LoadVersions, AFileInTwoVersionsWithinTheStructureStopsTheLoad) {
  LssCmd* pCmd = Cmd();
  CATListValCATBaseUnknown_var Unique;
  KDNIPdmObjNode_var spSecond;
  EXPECT_EQ("ok", ErrorKey(pCmd->CheckForMultipleVersionsInStructure(Nodes({"FS", "FL", "FS"}), &Unique, &spSecond)));
  EXPECT_EQ("FS,FL", Keys(Unique));
  EXPECT_TRUE(!spSecond);
  EXPECT_EQ("KDNMessageUtil.MultipleVersionsInStructureWarning_1170",
            ErrorKey(pCmd->CheckForMultipleVersionsInStructure(Nodes({"FS", "FL", "FS2"}), &Unique, &spSecond)));
  EXPECT_EQ("FS,FL", Keys(Unique));
  ASSERT_TRUE(!!spSecond);
  EXPECT_EQ("FS2", KDNIPdmNode_var(spSecond)->GetPdmKey().ConvertToStdString());

  struct Row {
    const char* pcMode;
    bool bReplace, bTemp;
    size_t iBoxes;
  };
  for (const Row& Case : {Row{"plain", false, false, 0}, Row{"replace", true, false, 1}, Row{"temporary", false, true, 0}}) {
    SCOPED_TRACE(Case.pcMode);
    LssCmd* pMode = Cmd();
    pMode->m_bReplaceMode = Case.bReplace ? TRUE : FALSE;
    pMode->m_bAddTempMode = Case.bTemp ? TRUE : FALSE;
    const Check Out = Run(pMode, {"FS", "FS2"}, "FA");
    EXPECT_EQ("KDNMessageUtil.MultipleVersionsInStructureWarning_1170", Out.Result);
    ASSERT_EQ(Case.iBoxes, Out.Boxes.size());
    // The title, and the file's name and part number in their places.
    if (Case.iBoxes) {
      const std::string& Box = Out.Boxes[0];
      EXPECT_EQ(0u, Box.find("Replace: ")) << Box;
      EXPECT_NE(std::string::npos, Box.find("\"SUB.CATProduct\" of part number \"SUB\"")) << Box;
    }
  }
}

// Files open in another version: the conflicts found, drawings and
// documents without a PDM node left out.
TEST_F(LoadVersions, OnlyLinkedPartsAndProductsOpenInAnotherVersionConflict) {
  LssCmd* pCmd = Cmd();
  CATListValCATBaseUnknown_var ToLoad, InSession;
  EXPECT_EQ("ok", ErrorKey(pCmd->CheckForPdmFileNodesLoadedInSession(Nodes({"FA", "FS2", "FD2", "FX2", "FL2"}),
                                                                    &ToLoad, &InSession)));
  EXPECT_EQ("FS2,FL2", Keys(ToLoad));
  EXPECT_EQ("FS,FL", Keys(InSession));
}

// A file name from PDM that is no plain file name of the exchange folder
// ("W/../LEAF.CATPart" would be taken for the open LEAF.CATPart) stops the
// check with the user message that names it; nothing is taken for a
// conflict.
TEST_F(LoadVersions, AFileNameFromPdmThatIsNoPlainFileNameStopsTheCheck) {
  Pdm("FE (CATPart file W/../LEAF.CATPart, pn=LEAF, KdnVersion=3)\n");
  LssCmd* pCmd = Cmd();
  CATListValCATBaseUnknown_var ToLoad, InSession;
  const HRESULT hr = pCmd->CheckForPdmFileNodesLoadedInSession(Nodes({"FA", "FE"}), &ToLoad, &InSession);
  EXPECT_EQ("KDNMessageUtil.FileNameFromPdmNotAllowed_1441 W/../LEAF.CATPart", Outcome(hr));
  EXPECT_EQ("", Keys(ToLoad));
  EXPECT_EQ("", Keys(InSession));
}

// The question after the conflicts: its answers, the start node itself, the
// setting that refuses two or more, script mode and temporary loads.
TEST_F(LoadVersions, TheUserDecidesWhetherTheSessionsVersionsStay) {
  struct Row {
    const char* pcCase;
    std::vector<std::string> Keys;
    std::string Start;
    int iAnswer;            // queued box answer, 0: none expected
    bool bScript, bTemp;
    std::string Result;
    bool bContinue;
    std::string KeptSub;  // version recorded for SUB.CATProduct
    size_t iWarnings;     // entries in the information list
  };
  const Row Rows[] = {
      {"no conflict", {"FA"}, "FA", 0, false, false, "ok", true, "-", 0},
      {"empty list", {}, "FA", 0, false, false, "ok", true, "-", 0},
      {"one conflict, No", {"FA", "FS2"}, "FA", CATDlgNotifyDriver::No, false, false, "ok", false, "-", 0},
      {"one conflict, Yes", {"FA", "FS2"}, "FA", CATDlgNotifyDriver::Yes, false, false, "ok", true, "1", 1},
      {"the start node itself", {"FS2"}, "FS2", 0, false, false,
       "KDNMessageUtil.LoadedInDifferentVersion_1161", true, "-", 0},
      {"two, setting absent", {"FS2", "FL2"}, "FA", CATDlgNotifyDriver::Yes, false, false, "ok", true, "1", 2},
      {"script", {"FS2"}, "FA", 0, true, false, "ok", true, "1", 2},
      {"temporary", {"FS2"}, "FA", 0, false, true, "ok", true, "-", 0},
  };
  for (const Row& Case : Rows) {
    SCOPED_TRACE(Case.pcCase);
    KDNGlobVarsUtil::SetScriptApiIsActive(Case.bScript ? TRUE : FALSE);
    m_pGlobal->m_InfoList.clear();
    if (Case.iAnswer) CATDlgNotifyDriver::QueueAnswer(Case.iAnswer);
    LssCmd* pCmd = Cmd();
    pCmd->m_bAddTempMode = Case.bTemp ? TRUE : FALSE;
    const Check Out = Run(pCmd, Case.Keys, Case.Start);
    EXPECT_EQ(Case.Result, Out.Result);
    EXPECT_EQ(Case.bContinue, Out.bContinue);
    EXPECT_EQ(Case.iAnswer ? 1u : 0u, Out.Boxes.size());
    EXPECT_EQ(0, CATDlgNotifyDriver::QueuedAnswers());
    EXPECT_EQ(Case.KeptSub, KeptInSession(pCmd, "SUB.CATProduct"));
    EXPECT_EQ(Case.iWarnings, m_pGlobal->m_InfoList.size()) << InfoList();
    if (Case.bScript && !m_pGlobal->m_InfoList.empty())
      EXPECT_EQ(0u, m_pGlobal->m_InfoList[0].find("I:")) << "the question, as information";
  }
}

// The setting "AllowLoadWithOtherVersionLoaded" (read as the platform
// compares, letter case aside) refuses two or more conflicts with the first
// one's warning and without a question; it never decides a single one.
class LoadVersionsSetting : public LoadVersions, public testing::WithParamInterface<const char*> {
 protected:
  std::string Settings() const override {
    return GetParam() ? Setting("AllowLoadWithOtherVersionLoaded", GetParam()) : std::string();
  }
};

TEST_P(LoadVersionsSetting, TwoConflictsAreRefusedOnlyWhenTheSettingSaysFalse) {
  const bool bRefused = GetParam() && std::string(GetParam()) != "true";
  if (!bRefused) CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::Yes);
  const Check Two = Run(Cmd(), {"FS2", "FL2"}, "FA");
  EXPECT_EQ(bRefused ? "KDNMessageUtil.LoadedInDifferentVersion_1161" : "ok", Two.Result);
  EXPECT_EQ(bRefused ? 0u : 1u, Two.Boxes.size());
  EXPECT_EQ(0, CATDlgNotifyDriver::QueuedAnswers());
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::Yes);
  const Check One = Run(Cmd(), {"FS2"}, "FA");
  EXPECT_EQ("ok", One.Result);
  EXPECT_EQ(1u, One.Boxes.size());
}

INSTANTIATE_TEST_SUITE_P(Values, LoadVersionsSetting,
                         testing::Values(static_cast<const char*>(nullptr), "true", "false", "False"));

// A part shown in visualisation mode (a document of the CGR cache) is in
// the session in the version the registry holds for its file, although no
// document of its path is open. (The registry knows files by name in
// sessions of independent native file names.)
TEST_F(LoadVersions, APartShownInVisualisationModeConflicts) {
  Session({{"IndependentNativeFileName", "true"}});
  Pdm("FB (CATPart file BOLT.CATPart, pn=BOLT)\n"
      "FB2 (CATPart file BOLT.CATPart, pn=BOLT, KdnVersion=2)\n");
  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(Node("FB"), nullptr, "BOLT", KDNIPdmNode_var(),
                                                                nullptr)));
  LssCmd* pCmd = Cmd();
  CATListValCATBaseUnknown_var ToLoad, InSession;
  EXPECT_EQ("ok", ErrorKey(pCmd->CheckForPdmFileNodesLoadedInSession(Nodes({"FB2"}), &ToLoad, &InSession)));
  EXPECT_EQ("", Keys(ToLoad)) << "not shown yet";
  const std::filesystem::path Cache = std::filesystem::path(m_pPeer->PeerFolder()) / "cache" / "#02" / "parts";
  std::filesystem::create_directories(Cache);
  CATDocument* pCgr = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("cgr", pCgr));
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pCgr, (Cache / "BOLT.CATPart.2026-01-01-10.00.00.cgr").string().c_str()));
  EXPECT_EQ("ok", ErrorKey(pCmd->CheckForPdmFileNodesLoadedInSession(Nodes({"FB2"}), &ToLoad, &InSession)));
  EXPECT_EQ("FB2", Keys(ToLoad));
  EXPECT_EQ("FB", Keys(InSession));
}

}  // namespace
