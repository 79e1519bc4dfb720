// The open command's drawings against the PDM peer: the related drawings of
// an opened file (one per CATIA file name, the highest generation), opened
// with the file or by a related-drawing open of their own with its callback
// programs; a drawing opened with its related files; a drawing's 3D
// documents.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "CATChildProgramTestSupport.h"
#include "KDNDebugUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNLoadManager.h"
#include "KDNOpenCmdTestFixture.h"

namespace {

using kdn_test::Outcome;
typedef std::vector<std::string> Names;

class OpenCmdDrawings : public OpenCmdRun {};

// Two drawing objects of one CATIA file name: the higher generation is
// downloaded and opened, whichever came first; equal generations keep the
// first; a generation that is no number counts as 0. The information list
// names the object left out. A drawing of another name opens as well.
TEST_F(OpenCmdDrawings, OneDrawingPerFileNameTheHighestGeneration) {
  struct Row {
    const char* pcFirst;
    const char* pcSecond;
    bool bSecondKept;
  };
  const Row Rows[] = {{"3", "5", true}, {"5", "3", false}, {"4", "4", false}, {"x", "2", true}};
  int iRow = 0;
  for (const Row& Case : Rows) {
    const std::string R = "R" + std::to_string(++iRow);
    SCOPED_TRACE(R);
    const CATListValCATBaseUnknown_var Part = Objects({{R + "P", "CATPart", R + "P.CATPart"}});
    ASSERT_NO_FATAL_FAILURE(DocumentsOnServer("Drawing", {R + "D.CATDrawing", R + "E.CATDrawing"}));
    ExpandAnswers({{R + "D1", "CATDrawing", R + "D.CATDrawing", {{"generation", Case.pcFirst}}},
                   {R + "E", "CATDrawing", R + "E.CATDrawing", {{"generation", "1"}}},
                   {R + "D2", "CATDrawing", R + "D.CATDrawing", {{"generation", Case.pcSecond}}}},
                  {{R + "L1", R + "D1", R + "P", "CAD Drawing Link"},
                   {R + "L2", R + "E", R + "P", "CAD Drawing Link"},
                   {R + "L3", R + "D2", R + "P", "CAD Drawing Link"}});
    const size_t iRunsBefore = TransferredKeys().size();
    KDNOpenCmd* pCmd = DrivenCmd(KDNIRepNode_var());
    unsigned char bAbort = 7;
    EXPECT_EQ("ok", Outcome(pCmd->DownloadRelatedDrawing(KDNIPdmNode_var(Part[1]), &bAbort, FALSE)));
    EXPECT_EQ(7, bAbort);
    const std::string Kept = R + (Case.bSecondKept ? "D2" : "D1");
    const std::string Dropped = R + (Case.bSecondKept ? "D1" : "D2");
    const std::vector<Names> Runs = TransferredKeys();
    ASSERT_EQ(iRunsBefore + 1, Runs.size());
    EXPECT_EQ(Runs.back(), Names({Kept, R + "E"}));
    EXPECT_TRUE(InSession(R + "D.CATDrawing"));
    EXPECT_TRUE(InSession(R + "E.CATDrawing"));
    // The drawings open in the order of the name table: a drawing that
    // replaced another under its name comes after the drawings kept before.
    Names Opened;
    for (const std::string& Window : WindowNames())
      for (const char* pcName : {"D.CATDrawing", "E.CATDrawing"})
        if (Window.find(R + pcName) != std::string::npos) Opened.push_back(R + pcName);
    EXPECT_EQ(Opened, Case.bSecondKept ? Names({R + "E.CATDrawing", R + "D.CATDrawing"})
                                       : Names({R + "D.CATDrawing", R + "E.CATDrawing"}));
    EXPECT_TRUE(InfoListNames(Dropped));
    EXPECT_FALSE(InfoListNames(Kept));
    EXPECT_EQ(BoxTexts(), Names());
    pCmd->RequestDelayedDestruction();
    m_pGlobal->m_InfoList.clear();
  }
}

// Opened with its related drawings: the part and its drawing come in one
// download, the part opens, then the drawing. A second file opened by the
// same command opens its own drawing, not the first file's again.
TEST_F(OpenCmdDrawings, AFileOpenedWithItsRelatedDrawings) {
  const CATListValCATBaseUnknown_var Parts =
      Objects({{"P", "CATPart", "P.CATPart"}, {"Q", "CATPart", "Q.CATPart"}});
  ASSERT_NO_FATAL_FAILURE(PartsOnServer({"P", "Q"}));
  ASSERT_NO_FATAL_FAILURE(DocumentsOnServer("Drawing", {"P.CATDrawing", "Q.CATDrawing"}));
  ExpandAnswers({{"DP", "CATDrawing", "P.CATDrawing", {{"generation", "1"}}}}, {{"LP", "DP", "P", "CAD Drawing Link"}});
  KDNOpenFileData Data = {FALSE, OPEN_WITH_RELATED_DRAWING};
  KDNOpenCmd* pCmd = DrivenCmd(RepNode(Parts[1]), FALSE, &Data);
  EXPECT_EQ("ok", Outcome(pCmd->Execute()));
  EXPECT_EQ(BoxTexts(), Names());
  EXPECT_EQ(TransferredKeys(), std::vector<Names>({{"DP", "P"}}));
  EXPECT_TRUE(InSession("P.CATPart"));
  EXPECT_TRUE(InSession("P.CATDrawing"));
  EXPECT_TRUE(!!pCmd->GetPsnNode());

  ExpandAnswers({{"DQ", "CATDrawing", "Q.CATDrawing", {{"generation", "1"}}}}, {{"LQ", "DQ", "Q", "CAD Drawing Link"}});
  EXPECT_EQ("ok", Outcome(KDNOpenCmdTestAccess::OpenFile(pCmd, Parts[2])));
  EXPECT_EQ(TransferredKeys(), std::vector<Names>({{"DP", "P"}, {"DQ", "Q"}}));
  EXPECT_TRUE(InSession("Q.CATDrawing"));
  Names Windows = WindowNames();
  std::sort(Windows.begin(), Windows.end());
  EXPECT_EQ(std::adjacent_find(Windows.begin(), Windows.end()), Windows.end());
  EXPECT_EQ(4u, Windows.size());
  // The first file's drawing was not opened a second time.
  EXPECT_EQ(4, KDNOpenCmdTestAccess::OpenedDocuments(pCmd));
  pCmd->RequestDelayedDestruction();
}

// No related drawing: nothing is downloaded and the user is told; a
// related-drawing open of its own (third argument true) ends its command,
// one run within an open does not. Only the open of its own looks for its
// before-load program, and traces that the site has none.
TEST_F(OpenCmdDrawings, NoRelatedDrawingTellsTheUser) {
  const CATListValCATBaseUnknown_var Part = Objects({{"N", "CATPart", "N.CATPart"}});
  ExpandAnswers({}, {});
  int iEnded[2] = {0, 0};
  for (unsigned char bOwnCommand : {FALSE, TRUE}) {
    KDNOpenCmd* pCmd = DrivenCmd(KDNIRepNode_var());
    const int iBefore = CATCommandSelector::GetPendingDestructionCount();
    unsigned char bAbort = FALSE;
    setenv("KDN_DEBUG", "ON", 1);
    KDNDebugUtil::ResetTraceStateForTests();
    testing::internal::CaptureStdout();
    const HRESULT hr = pCmd->DownloadRelatedDrawing(KDNIPdmNode_var(Part[1]), &bAbort, bOwnCommand);
    const std::string Trace = testing::internal::GetCapturedStdout();
    unsetenv("KDN_DEBUG");
    KDNDebugUtil::ResetTraceStateForTests();
    EXPECT_EQ("ok", Outcome(hr));
    EXPECT_EQ(bOwnCommand != 0, Trace.find("no setting 'OnBeforeLoadCB'") != std::string::npos);
    EXPECT_EQ(BoxTexts(), Names({"No related drawing could be opened."}));
    iEnded[bOwnCommand] = CATCommandSelector::GetPendingDestructionCount() - iBefore;
    if (!bOwnCommand) pCmd->RequestDelayedDestruction();
    CATCommandSelector::DestroyPending();
  }
  EXPECT_EQ(iEnded[0] + 1, iEnded[1]);
  EXPECT_TRUE(TransferredKeys().empty());
}

// A drawing opened with its related files, in a session that does not tie
// the recursion to the user's options: the documents it shows are collected
// and downloaded with it in one go, then the drawing opens.
TEST_F(OpenCmdDrawings, ADrawingWithItsRelatedFilesIsDownloadedInOneGo) {
  const CATListValCATBaseUnknown_var Drawing = Objects({{"W", "CATDrawing", "W.CATDrawing"}});
  ASSERT_NO_FATAL_FAILURE(DocumentsOnServer("Drawing", {"W.CATDrawing"}));
  ASSERT_NO_FATAL_FAILURE(PartsOnServer({"S"}));
  ExpandAnswers({{"S", "CATPart", "S.CATPart"}}, {{"LS", "W", "S", "CAD Structure"}});
  KDNOpenFileData Data = {FALSE, OPEN_DRAWING_WITH_RELATED_CURRENT};
  KDNOpenCmd* pCmd = DrivenCmd(RepNode(Drawing[1]), FALSE, &Data);
  EXPECT_EQ("ok", Outcome(pCmd->Execute()));
  EXPECT_EQ(BoxTexts(), Names());
  ASSERT_FALSE(TransferredKeys().empty());
  EXPECT_EQ(TransferredKeys().front(), Names({"S", "W"}));
  EXPECT_TRUE(InSession("W.CATDrawing"));
  pCmd->RequestDelayedDestruction();
}

// The documents a drawing opened with its related files links to (shown in
// a PDM window) are opened each by a structure load of its own (with the
// user's recursive links), in the open's load context, before the drawing.
TEST_F(OpenCmdDrawings, ALinkedDocumentOpensThroughAStructureLoad) {
  WriteOption("LoadWithLinksRecurse", 1);
  const CATListValCATBaseUnknown_var Drawing = Objects({{"LW", "CATDrawing", "LW.CATDrawing"}});
  ASSERT_NO_FATAL_FAILURE(DocumentsOnServer("Drawing", {"LW.CATDrawing"}));
  ASSERT_NO_FATAL_FAILURE(PartsOnServer({"LS"}));
  ExpandAnswers({{"LS", "CATPart", "LS.CATPart"}}, {{"LL", "LW", "LS", "CAD Model Link"}});
  // The linked part is shown in a PDM window.
  const KDNIRepNode_var spLinked = RepNode(Objects({{"LS", "CATPart", "LS.CATPart"}})[1]);
  KDNOpenFileData Data = {FALSE, OPEN_DRAWING_WITH_RELATED_CURRENT};
  KDNOpenCmd* pCmd = DrivenCmd(RepNode(Drawing[1]), FALSE, &Data);
  EXPECT_EQ("ok", Outcome(pCmd->Execute()));
  EXPECT_EQ(BoxTexts(), Names());
  EXPECT_TRUE(InSession("LS.CATPart")) << ::testing::PrintToString(m_pGlobal->m_InfoList);
  EXPECT_TRUE(InSession("LW.CATDrawing"));
  // One download for the open: the structure load finds its file there.
  ASSERT_FALSE(TransferredKeys().empty());
  EXPECT_EQ(TransferredKeys().front(), Names({"LS", "LW"}));
  EXPECT_EQ(1u, TransferredKeys().size()) << ::testing::PrintToString(TransferredKeys());
  const Names Windows = WindowNames();
  EXPECT_EQ(2u, Windows.size()) << ::testing::PrintToString(Windows);
  pCmd->RequestDelayedDestruction();
}

// A linked document whose structure load fails (the server's file is no
// CATIA document, so the load cannot open it) stops the open: the load's
// message goes to the information list, the open ends with it and the
// drawing is not opened.
TEST_F(OpenCmdDrawings, ALinkedDocumentWhoseLoadFailsStopsTheOpen) {
  WriteOption("LoadWithLinksRecurse", 1);
  const CATListValCATBaseUnknown_var Drawing = Objects({{"YW", "CATDrawing", "YW.CATDrawing"}});
  ASSERT_NO_FATAL_FAILURE(DocumentsOnServer("Drawing", {"YW.CATDrawing"}));
  m_pPeer->SetServerFile("YS.CATPart", "no CATIA document\n");
  ExpandAnswers({{"YS", "CATPart", "YS.CATPart"}}, {{"YL", "YW", "YS", "CAD Model Link"}});
  const KDNIRepNode_var spLinked = RepNode(Objects({{"YS", "CATPart", "YS.CATPart"}})[1]);
  KDNOpenFileData Data = {FALSE, OPEN_DRAWING_WITH_RELATED_CURRENT};
  KDNOpenCmd* pCmd = DrivenCmd(RepNode(Drawing[1]), FALSE, &Data);
  EXPECT_EQ("ok", Outcome(pCmd->Execute()));
  const std::string Message = "The file \"YS.CATPart\" cannot be opened.";
  EXPECT_TRUE(InfoListNames(Message)) << ::testing::PrintToString(m_pGlobal->m_InfoList);
  EXPECT_EQ(BoxTexts(), Names({Message}));
  // One download for the open, the drawing with its linked document.
  EXPECT_EQ(TransferredKeys(), std::vector<Names>({{"YS", "YW"}}));
  EXPECT_FALSE(InSession("YS.CATPart"));
  EXPECT_FALSE(InSession("YW.CATDrawing")) << "the drawing waits for its linked document";
  EXPECT_EQ(WindowNames(), Names());
  pCmd->RequestDelayedDestruction();
}

// A linked document whose environment attribute fits neither the
// environment nor the default stops the open before anything is loaded: it
// comes with the drawing's related files, and the one download for the open
// refuses the whole set, so neither document is opened.
class OpenCmdDrawingsEnvironment : public OpenCmdDrawings {
 protected:
  void SetUp() override {
    setenv("KDN_OPEN_DRAWINGS_ENV", "R-env", 1);
    OpenCmdDrawings::SetUp();
  }
  void TearDown() override {
    OpenCmdDrawings::TearDown();
    unsetenv("KDN_OPEN_DRAWINGS_ENV");
  }
  std::string Switches() const override {
    return "<catiaEnvironment loadOthersReadOnly=\"false\"><envAttribute env=\"KDN_OPEN_DRAWINGS_ENV\" "
           "pdm=\"cad_release\" displayName=\"Release\" defaultValue=\"R-default\"/></catiaEnvironment>";
  }
};

TEST_F(OpenCmdDrawingsEnvironment, ALinkedDocumentThatCannotBeLoadedStopsTheOpen) {
  WriteOption("LoadWithLinksRecurse", 1);
  const CATListValCATBaseUnknown_var Drawing = Objects({{"XW", "CATDrawing", "XW.CATDrawing"}});
  ASSERT_EQ(S_OK, KDNINodeAttributes_var(Drawing[1])->SetStringAttributeValue("cad_release", "R-env"));
  ASSERT_NO_FATAL_FAILURE(DocumentsOnServer("Drawing", {"XW.CATDrawing"}));
  ASSERT_NO_FATAL_FAILURE(PartsOnServer({"XS"}));
  ExpandAnswers({{"XS", "CATPart", "XS.CATPart", {{"cad_release", "R-other"}}}}, {{"XL", "XW", "XS", "CAD Model Link"}});
  const CATListValCATBaseUnknown_var Linked = Objects({{"XS", "CATPart", "XS.CATPart"}});
  ASSERT_EQ(S_OK, KDNINodeAttributes_var(Linked[1])->SetStringAttributeValue("cad_release", "R-other"));
  const KDNIRepNode_var spLinked = RepNode(Linked[1]);
  KDNOpenFileData Data = {FALSE, OPEN_DRAWING_WITH_RELATED_CURRENT};
  KDNOpenCmd* pCmd = DrivenCmd(RepNode(Drawing[1]), FALSE, &Data);
  const std::string Result = Outcome(pCmd->Execute());
  const std::string Shown = ::testing::PrintToString(m_pGlobal->m_InfoList) + ::testing::PrintToString(BoxTexts());
  EXPECT_NE(std::string::npos, Shown.find("XS belongs to another CATIA environment")) << Result << " " << Shown;
  EXPECT_FALSE(InSession("XS.CATPart"));
  EXPECT_FALSE(InSession("XW.CATDrawing")) << "the drawing waits for its linked document";
  // Refused before the transfer: nothing was downloaded.
  EXPECT_TRUE(TransferredKeys().empty()) << ::testing::PrintToString(TransferredKeys());
  pCmd->RequestDelayedDestruction();
}

// A site that ties a drawing's related files to the user's link options:
// the linked document is downloaded with the drawing either way, but opened
// only when the user wants linked documents open.
class OpenCmdDrawingsUseLinkSetting : public OpenCmdDrawings {
 protected:
  std::string Settings() const override { return Setting("OpenDrawingWithRelatedUseLinkSetting", "true"); }
};

TEST_F(OpenCmdDrawingsUseLinkSetting, TheLinkedDocumentOpensByTheUsersOption) {
  for (const int iOpenLinked : {0, 1}) {
    SCOPED_TRACE(iOpenLinked ? "linked documents open" : "linked documents stay closed");
    WriteOption("OpenLinkedDocuments", iOpenLinked);
    WriteOption("LoadWithLinksRecurse", 1);
    const std::string Key = iOpenLinked ? "US" : "UT";
    const std::string DrawingKey = iOpenLinked ? "UW" : "UX";
    const CATListValCATBaseUnknown_var Drawing =
        Objects({{DrawingKey, "CATDrawing", DrawingKey + ".CATDrawing"}});
    ASSERT_NO_FATAL_FAILURE(DocumentsOnServer("Drawing", {DrawingKey + ".CATDrawing"}));
    ASSERT_NO_FATAL_FAILURE(PartsOnServer({Key}));
    ExpandAnswers({{Key, "CATPart", Key + ".CATPart"}}, {{"L" + Key, DrawingKey, Key, "CAD Model Link"}});
    const KDNIRepNode_var spLinked = RepNode(Objects({{Key, "CATPart", Key + ".CATPart"}})[1]);
    const size_t iTransfers = TransferredKeys().size();
    KDNOpenFileData Data = {FALSE, OPEN_DRAWING_WITH_RELATED_CURRENT};
    KDNOpenCmd* pCmd = DrivenCmd(RepNode(Drawing[1]), FALSE, &Data);
    EXPECT_EQ("ok", Outcome(pCmd->Execute()));
    EXPECT_EQ(BoxTexts(), Names());
    ASSERT_EQ(iTransfers + 1, TransferredKeys().size());
    EXPECT_EQ(TransferredKeys().back(), Names({Key, DrawingKey}));
    EXPECT_EQ(iOpenLinked == 1, InSession(Key + ".CATPart"));
    EXPECT_TRUE(InSession(DrawingKey + ".CATDrawing"));
    pCmd->RequestDelayedDestruction();
  }
}

// With that site setting the related files are fetched over all levels of
// the CAD structure only when the user's option asks for linked files
// recursively; otherwise one level is expanded.
TEST_F(OpenCmdDrawingsUseLinkSetting, TheStructureDepthFollowsTheUsersOption) {
  for (const int iRecurse : {0, 1}) {
    SCOPED_TRACE(iRecurse ? "recursive" : "one level");
    WriteOption("OpenLinkedDocuments", 0);
    WriteOption("LoadWithLinksRecurse", iRecurse);
    const std::string Key = iRecurse ? "VR" : "VO";
    const std::string DrawingKey = Key + "D";
    const CATListValCATBaseUnknown_var Drawing =
        Objects({{DrawingKey, "CATDrawing", DrawingKey + ".CATDrawing"}});
    ASSERT_NO_FATAL_FAILURE(DocumentsOnServer("Drawing", {DrawingKey + ".CATDrawing"}));
    ASSERT_NO_FATAL_FAILURE(PartsOnServer({Key}));
    ExpandAnswers({{Key, "CATPart", Key + ".CATPart"}}, {{"L" + Key, DrawingKey, Key, "CAD Model Link"}});
    size_t iMultiBefore = 0, iSingleBefore = 0;
    for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal()) {
      if (Call.action == "MultiExpand") iMultiBefore++;
      if (Call.action == "Expand") iSingleBefore++;
    }
    KDNOpenFileData Data = {FALSE, OPEN_DRAWING_WITH_RELATED_CURRENT};
    KDNOpenCmd* pCmd = DrivenCmd(RepNode(Drawing[1]), FALSE, &Data);
    EXPECT_EQ("ok", Outcome(pCmd->Execute()));
    EXPECT_EQ(BoxTexts(), Names());
    size_t iMulti = 0, iSingle = 0;
    for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal()) {
      if (Call.action == "MultiExpand") iMulti++;
      if (Call.action == "Expand") iSingle++;
    }
    EXPECT_EQ(iRecurse ? 1u : 0u, iMulti - iMultiBefore);
    EXPECT_EQ(iRecurse ? 0u : 1u, iSingle - iSingleBefore);
    EXPECT_TRUE(InSession(DrawingKey + ".CATDrawing"));
    pCmd->RequestDelayedDestruction();
  }
}

// A related-drawing open of its own with the callback programs: the
// drawings are downloaded, then opened only once the before-load program
// ended with 0; the after-load program names them. A veto (exit code 3)
// opens nothing and tells the user. Each value is one argument.
class OpenCmdDrawingCallbacks : public OpenCmdCallbacks {};

TEST_F(OpenCmdDrawingCallbacks, TheDrawingsOpenAfterTheBeforeLoadProgram) {
  WriteScript();
  const CATListValCATBaseUnknown_var Part = Objects({{"C", "CATPart", "C.CATPart"}});
  ASSERT_NO_FATAL_FAILURE(DocumentsOnServer("Drawing", {"C 1.CATDrawing"}));
  ExpandAnswers({{"D 1", "CATDrawing", "C 1.CATDrawing", {{"generation", "1"}}}}, {{"L", "D 1", "C", "CAD Drawing Link"}});
  KDNOpenCmd* pCmd = DrivenCmd(KDNIRepNode_var());
  unsigned char bAbort = FALSE;
  EXPECT_EQ("ok", Outcome(pCmd->DownloadRelatedDrawing(KDNIPdmNode_var(Part[1]), &bAbort, TRUE)));
  EXPECT_EQ(TransferredKeys(), std::vector<Names>({{"D 1"}}));
  EXPECT_FALSE(InSession("C 1.CATDrawing"));
  ASSERT_TRUE(RunUntilFile("argv.1"));
  CATApplication::MainApplication()->RunFor(100);
  EXPECT_EQ(Argv(0), Names({"-r", "OnBeforeLoadCB", "-id", "D 1", "-f", "C 1.CATDrawing"}));
  EXPECT_EQ(Argv(1), Names({"-r", "OnAfterLoadCB", "-id", "D 1", "-f", "C 1.CATDrawing"}));
  EXPECT_TRUE(InSession("C 1.CATDrawing"));
  EXPECT_EQ(BoxTexts(), Names());
}

// Within an open (third argument false) the site's programs are not run:
// the drawing opens at once and the command goes on.
TEST_F(OpenCmdDrawingCallbacks, WithinAnOpenTheProgramsAreNotRun) {
  WriteScript();
  const CATListValCATBaseUnknown_var Part = Objects({{"K", "CATPart", "K.CATPart"}});
  ASSERT_NO_FATAL_FAILURE(DocumentsOnServer("Drawing", {"K.CATDrawing"}));
  ExpandAnswers({{"DK", "CATDrawing", "K.CATDrawing", {{"generation", "1"}}}}, {{"L", "DK", "K", "CAD Drawing Link"}});
  KDNOpenCmd* pCmd = DrivenCmd(KDNIRepNode_var());
  const int iBefore = CATCommandSelector::GetPendingDestructionCount();
  unsigned char bAbort = FALSE;
  EXPECT_EQ("ok", Outcome(pCmd->DownloadRelatedDrawing(KDNIPdmNode_var(Part[1]), &bAbort, FALSE)));
  EXPECT_TRUE(InSession("K.CATDrawing")) << "opened without waiting for a program";
  EXPECT_EQ(iBefore, CATCommandSelector::GetPendingDestructionCount()) << "the open goes on";
  EXPECT_FALSE(bAbort);
  CATApplication::MainApplication()->RunFor(300);
  EXPECT_TRUE(Argv(0).empty());
  EXPECT_TRUE(Argv(1).empty());
  EXPECT_EQ(BoxTexts(), Names());
  pCmd->RequestDelayedDestruction();
}

TEST_F(OpenCmdDrawingCallbacks, AVetoOpensNoDrawing) {
  WriteScript();
  kdn_peer_test::PdmPeer::Write(m_pPeer->PeerFolder() + "/exit", "3\n");
  const CATListValCATBaseUnknown_var Part = Objects({{"V", "CATPart", "V.CATPart"}});
  ASSERT_NO_FATAL_FAILURE(DocumentsOnServer("Drawing", {"V.CATDrawing"}));
  ExpandAnswers({{"DV", "CATDrawing", "V.CATDrawing", {{"generation", "1"}}}}, {{"L", "DV", "V", "CAD Drawing Link"}});
  KDNOpenCmd* pCmd = DrivenCmd(KDNIRepNode_var());
  unsigned char bAbort = FALSE;
  EXPECT_EQ("ok", Outcome(pCmd->DownloadRelatedDrawing(KDNIPdmNode_var(Part[1]), &bAbort, TRUE)));
  ASSERT_TRUE(RunUntilFile("argv.0"));
  bool bRefused = false;
  for (int i = 0; i < 40 && !bRefused; i++) {
    CATApplication::MainApplication()->RunFor(50);
    for (const std::string& Text : BoxTexts()) bRefused = bRefused || Text.find("3") != std::string::npos;
  }
  EXPECT_TRUE(bRefused);
  EXPECT_FALSE(InSession("V.CATDrawing"));
  // No after-load program after a veto.
  EXPECT_TRUE(Argv(1).empty());
}

// A cancel while the drawings' before-load program runs ends the command and
// the program with it (ended and reaped, no zombie left): no drawing opens.
TEST_F(OpenCmdDrawingCallbacks, ACancelDuringTheBeforeLoadProgramEndsIt) {
  WriteScript();
  kdn_peer_test::PdmPeer::Write(m_pPeer->PeerFolder() + "/sleep", "30\n");
  const CATListValCATBaseUnknown_var Part = Objects({{"W", "CATPart", "W.CATPart"}});
  ASSERT_NO_FATAL_FAILURE(DocumentsOnServer("Drawing", {"W.CATDrawing"}));
  ExpandAnswers({{"DW", "CATDrawing", "W.CATDrawing", {{"generation", "1"}}}}, {{"L", "DW", "W", "CAD Drawing Link"}});
  KDNOpenCmd* pCmd = DrivenCmd(KDNIRepNode_var());
  unsigned char bAbort = FALSE;
  EXPECT_EQ("ok", Outcome(pCmd->DownloadRelatedDrawing(KDNIPdmNode_var(Part[1]), &bAbort, TRUE)));
  ASSERT_TRUE(RunUntilFile("pid"));
  const int iPid = std::stoi(kdn_peer_test::PdmPeer::Read(m_pPeer->PeerFolder() + "/pid"));
  EXPECT_EQ(0, static_cast<int>(pCmd->Cancel(nullptr, nullptr)));
  CATCommandSelector::DestroyPending();
  EXPECT_TRUE(cat_test::ProcessGoneWithin(iPid, 5000));
  CATApplication::MainApplication()->RunFor(300);
  EXPECT_FALSE(InSession("W.CATDrawing"));
  EXPECT_TRUE(Argv(1).empty());
}

}  // namespace
