// The design-table lines of the update dialog's job list and the files of
// the exchange folder that a new design table would be written over: the
// user's yes sets them aside under the backup prefix (never deleted), no
// stops the update, a backup already there stops it with the reason.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "CATDlgMultiList.h"
#include "CATDlgNotifyDriver.h"
#include "CATDlgWidgetDriver.h"
#include "CATDftDrawingModel.h"
#include "CATFrmEditor.h"
#include "CATIEditor.h"
#include "CATKnowledgeModel.h"
#include "KDNLoadManager.h"
#include "KDNTestRootProduct.h"
#include "KDNUpdateRunTestFixture.h"

namespace {

const char* const kUpdDtPdm =
    "FA (CATProduct file ASM.CATProduct, pn=ASM" UPDRUN_FILE ")\n"
    "FA -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF" UPDRUN_FILE ")\n";
const char* const kUpdDtCatia =
    "ASM.CATProduct\n"
    "  Leaf.1 LEAF.CATPart\n";

class UpdDesignTableLinesTest : public KDNUpdateRunTest {
 protected:
  std::string MoreSchema() const override {
    return "<object name=\"DesignTable\" displayName=\"DesignTable\" icon=\"I_Kdn\">"
           "<description><descAttribute name=\"name\"/></description></object>"
           "<relation name=\"DTRel\" displayName=\"DTRel\" icon=\"I_Kdn\" createAllowed=\"true\" "
           "expandAllowed=\"true\"><leftObject name=\"CATPart\"/><rightObject name=\"DesignTable\"/>"
           "<leftToRightRelationship name=\"Design tables\"/><rightToLeftRelationship name=\"Used by\"/>"
           "</relation>";
  }
  void SetUp() override {
    KDNUpdateRunTest::SetUp();
    CATDlgNotifyDriver::Reset();
    Session({{"NativeFileAttribute", "native_file"},
             {"UseDesignTables", "true"},
             {"CatiaDesignTableRelType", "DTRel"},
             {"CATDesignTableType", "DesignTable"}});
  }
  void TearDown() override {
    CATDlgNotifyDriver::Reset();
    KDNUpdateRunTest::TearDown();
  }
  // A sheet file outside the exchange folder.
  std::string Sheet(const std::string& iName) {
    const std::string Folder = m_pPeer->PeerFolder() + "/sheets";
    std::filesystem::create_directories(Folder);
    std::ofstream(Folder + "/" + iName) << "sheet " << iName;
    return Folder + "/" + iName;
  }
  // The structure loaded, the files written into the exchange folder, a new
  // design table on the leaf, the leaf changed: the outcome of the run up to
  // its dialog.
  std::string RunWithNewTable(const std::vector<std::pair<std::string, std::string>>& iExMapFiles = {}) {
    Load(kUpdDtPdm, kUpdDtCatia, "FA");
    if (::testing::Test::HasFatalFailure()) return "not loaded";
    for (const auto& File : iExMapFiles) WriteExMapFile(File.first, File.second);
    CATDocument* pLeaf = Document("LEAF.CATPart");
    if (!pLeaf) return "no leaf";
    CATIProduct_var spLeaf = KDNTestRootProduct(pLeaf);
    EXPECT_EQ(S_OK, CATKnowledgeModel::AddDesignTable(
                        spLeaf, CATKnowledgeModel::NewDesignTable("Screws", Sheet("Screws.xls").c_str())));
    pLeaf->SetDirty(TRUE);
    m_spMgr = NewRun();
    return ErrorKey(m_spMgr->Execute());
  }
  // The structure loaded with a design table of the leaf in PDM (editable
  // or not), its sheet changed in the leaf: the job line after the leaf's
  // (and the node list as long as the job list).
  std::string ChangedTableLine(bool bEditAllowed) {
    const std::string Pdm = std::string(kUpdDtPdm) +
                            "DT (DesignTable file Screws.xls, KdnHasFile=true, KdnIsEditAllowed=" +
                            (bEditAllowed ? "true" : "false") + ", @name=Screw table)\nFL -[DTRel]-> DT\n";
    Load(Pdm, kUpdDtCatia, "FA");
    if (::testing::Test::HasFatalFailure()) return "not loaded";
    EXPECT_EQ("ok", kdn_test::Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(Node("DT"), nullptr, CATUnicodeString(),
                                                                          KDNIPdmNode_var(), nullptr)));
    CATDocument* pLeaf = Document("LEAF.CATPart");
    if (!pLeaf) return "no leaf";
    const CATIProduct_var spLeaf = KDNTestRootProduct(pLeaf);
    EXPECT_EQ(S_OK, CATKnowledgeModel::AddDesignTable(
                        spLeaf, CATKnowledgeModel::NewDesignTable("Screws", Sheet("Screws.xls").c_str())));
    pLeaf->SetDirty(TRUE);
    m_spMgr = NewRun();
    const std::string Outcome = ErrorKey(m_spMgr->Execute());
    if (Outcome != "ok") return Outcome + InfoList();
    KDNUpdateParamsDialog* pDialog = OpenDialog();
    if (!pDialog) return "no dialog";
    CATDlgMultiList* pList = pDialog->GetJobMultiList();
    int iLeaf = -1;
    for (int iRow = 0; iRow < pList->GetLineCount(); iRow++)
      if (Line(pList, iRow).rfind("LEAF.CATPart|", 0) == 0) iLeaf = iRow;
    if (iLeaf < 0 || iLeaf + 1 >= pList->GetLineCount()) return "no line after the leaf's";
    CATListValKDNPsnNodeForUpdate Nodes;
    EXPECT_EQ(S_OK, pDialog->GetNodesInJobMultiList(&Nodes));
    EXPECT_EQ(pList->GetLineCount(), Nodes.Size());
    return Line(pList, iLeaf + 1);
  }
  static std::string Line(CATDlgMultiList* pList, int iRow) {
    std::string Text;
    for (int iColumn = 0; iColumn <= 8; iColumn++) {
      CATUnicodeString usText;
      pList->GetColumnItem(iColumn, usText, iRow);
      Text += (iColumn ? "|" : "") + usText.ConvertToStdString();
    }
    return Text;
  }
  static std::string Cell(CATDlgMultiList* pList, int iColumn, int iRow) {
    CATUnicodeString usText;
    pList->GetColumnItem(iColumn, usText, iRow);
    return usText.ConvertToStdString();
  }
  static std::vector<std::string> OutputLines(const std::string& iText) {
    std::vector<std::string> Lines;
    std::string::size_type iFrom = 0;
    for (;;) {
      const std::string::size_type iEnd = iText.find('\n', iFrom);
      Lines.push_back(iText.substr(iFrom, iEnd == std::string::npos ? std::string::npos : iEnd - iFrom));
      if (iEnd == std::string::npos) return Lines;
      iFrom = iEnd + 1;
    }
  }
  std::string ExMapText(const std::string& iName) const {
    std::ifstream In(ExMapFile(iName));
    return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
  }
  KDNIUpdatePdmMgr_var m_spMgr;
};

// A new design table follows its node's line: full file name, the name
// without extension as part number and product display, the create texts,
// the other columns empty; the node list has one entry per line.
TEST_F(UpdDesignTableLinesTest, ANewDesignTableHasALineAfterItsNode) {
  ASSERT_EQ("ok", RunWithNewTable()) << InfoList();
  KDNUpdateParamsDialog* pDialog = OpenDialog();
  ASSERT_NE(nullptr, pDialog);
  CATDlgMultiList* pList = pDialog->GetJobMultiList();
  int iLeaf = -1;
  for (int iRow = 0; iRow < pList->GetLineCount(); iRow++)
    if (Line(pList, iRow).rfind("LEAF.CATPart|", 0) == 0) iLeaf = iRow;
  ASSERT_GE(iLeaf, 0);
  ASSERT_LT(iLeaf + 1, pList->GetLineCount());
  EXPECT_EQ("Screws.xls|Screws||Screws||||New|Create", Line(pList, iLeaf + 1));
  CATListValKDNPsnNodeForUpdate Nodes;
  ASSERT_EQ(S_OK, pDialog->GetNodesInJobMultiList(&Nodes));
  EXPECT_EQ(pList->GetLineCount(), Nodes.Size());
  EXPECT_TRUE(Boxes().empty());
  // The files the leaf's update touches: its own, then the new table under
  // the design-table class; the confirmation of the update names the table
  // alone.
  ASSERT_LE(iLeaf + 1, Nodes.Size());
  for (const unsigned char bOnlyNewDesignTables : {FALSE, TRUE}) {
    SCOPED_TRACE(bOnlyNewDesignTables ? "new design tables only" : "all files");
    CATListValCATUnicodeString Files;
    Files.Append("stale");
    ASSERT_EQ("ok", kdn_test::Outcome(Nodes[iLeaf + 1].GetAffectedCatiaFileInfo(&Files, bOnlyNewDesignTables)));
    ASSERT_EQ(bOnlyNewDesignTables ? 1 : 2, Files.Size());
    if (!bOnlyNewDesignTables)
      EXPECT_EQ(0u, Files[1].ConvertToStdString().rfind("LEAF (", 0)) << Files[1].ConvertToStdString();
    EXPECT_EQ("Screws (DesignTable)", Files[Files.Size()].ConvertToStdString());
  }
}

// A drawing has no product of its own: its design tables are found through
// its document, and a new one follows the drawing's line as it follows a
// part's.
TEST_F(UpdDesignTableLinesTest, ANewDesignTableOfADrawingHasALineAfterTheDrawing) {
  ASSERT_NO_FATAL_FAILURE(Load(kUpdDtPdm, kUpdDtCatia, "FA"));
  CATDocument* pDrawing = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Drawing", pDrawing));
  pDrawing->AddLink("Downstream", "ASM.CATProduct");
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDrawing, ExMapFile("PLAN.CATDrawing").c_str()));
  ASSERT_EQ(S_OK, CATKnowledgeModel::AddDesignTable(CATDftDrawingModel::GetDrawing(*pDrawing),
                                                    CATKnowledgeModel::NewDesignTable("Nuts", Sheet("Nuts.xls").c_str())));
  pDrawing->SetDirty(TRUE);
  ASSERT_TRUE(CATIEditor_var(pDrawing)->GetEditor()->CreateDefaultWindow());
  m_spMgr = NewRun();
  ASSERT_EQ("ok", ErrorKey(m_spMgr->Execute())) << InfoList();
  KDNUpdateParamsDialog* pDialog = OpenDialog();
  ASSERT_NE(nullptr, pDialog);
  CATDlgMultiList* pList = pDialog->GetJobMultiList();
  int iDrawing = -1;
  for (int iRow = 0; iRow < pList->GetLineCount(); iRow++)
    if (Line(pList, iRow).rfind("PLAN.CATDrawing|", 0) == 0) iDrawing = iRow;
  ASSERT_GE(iDrawing, 0) << InfoList();
  ASSERT_LT(iDrawing + 1, pList->GetLineCount());
  EXPECT_EQ("Nuts.xls|Nuts||Nuts||||New|Create", Line(pList, iDrawing + 1));
  CATListValKDNPsnNodeForUpdate Nodes;
  ASSERT_EQ(S_OK, pDialog->GetNodesInJobMultiList(&Nodes));
  EXPECT_EQ(pList->GetLineCount(), Nodes.Size());
}

// A design table of the node already in PDM whose sheet changed follows
// its node's line with its PDM object's texts: its part number, its
// description, the table's name, its state (none here), and, when the user
// may edit it, the user as its holder with the update texts, else the
// read-only texts.
TEST_F(UpdDesignTableLinesTest, AnEditableChangedDesignTableHasAnUpdateLineAfterItsNode) {
  EXPECT_EQ("Screws.xls|DT|Screw table|Screws|tester|||Modified|Update", ChangedTableLine(true));
}
TEST_F(UpdDesignTableLinesTest, AChangedDesignTableTheUserMayNotEditHasAReadOnlyLine) {
  EXPECT_EQ("Screws.xls|DT|Screw table|Screws||||Read-only|None", ChangedTableLine(false));
}

// The leaf has two design tables in PDM, both changed: Screws.xls and
// Bolts.xls, one of which the user may edit. A message of the leaf's design
// tables that reaches the dialog after the update is written on the line of
// the table the user may edit, which takes the message's outcome; the
// leaf's own line and the other table's line keep theirs. A message of the
// leaf's father (no job of its own) follows on the last design table's
// line. Before the update the run knows no updated node: the message is not
// written and the father's follows on the leaf's line. The leaf's design-table messages are gone afterwards either way.
struct UpdDtMessageCase {
  const char* pcWhat;
  bool bScrewsEditable;
  bool bBoltsEditable;
  bool bPressUpdate;
  int iMessageLine;  // after the leaf's: 1 Screws, 2 Bolts, 0 none
};

class UpdDesignTableMessageTest : public UpdDesignTableLinesTest,
                                  public ::testing::WithParamInterface<UpdDtMessageCase> {};

TEST_P(UpdDesignTableMessageTest, ADesignTableMessageGoesToTheLineOfTheTableTheUserMayEdit) {
  const UpdDtMessageCase& C = GetParam();
  const auto Editable = [](bool b) { return std::string(b ? "true" : "false"); };
  const std::string Pdm = std::string(kUpdDtPdm) + "DT (DesignTable file Screws.xls, KdnHasFile=true, KdnIsEditAllowed=" +
                          Editable(C.bScrewsEditable) + ", @name=Screws)\n" +
                          "DB (DesignTable file Bolts.xls, KdnHasFile=true, KdnIsEditAllowed=" +
                          Editable(C.bBoltsEditable) + ", @name=Bolts)\n" + "FL -[DTRel]-> DT\nFL -[DTRel]-> DB\n";
  ASSERT_NO_FATAL_FAILURE(Load(Pdm, kUpdDtCatia, "FA"));
  for (const char* pcKey : {"DT", "DB"})
    ASSERT_EQ("ok", kdn_test::Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(Node(pcKey), nullptr, CATUnicodeString(),
                                                                          KDNIPdmNode_var(), nullptr)));
  CATDocument* pLeaf = Document("LEAF.CATPart");
  ASSERT_NE(nullptr, pLeaf);
  const CATIProduct_var spLeaf = KDNTestRootProduct(pLeaf);
  for (const char* pcName : {"Screws", "Bolts"})
    ASSERT_EQ(S_OK, CATKnowledgeModel::AddDesignTable(
                        spLeaf, CATKnowledgeModel::NewDesignTable(pcName, Sheet(std::string(pcName) + ".xls").c_str())));
  pLeaf->SetDirty(TRUE);
  m_spMgr = NewRun();
  ASSERT_EQ("ok", ErrorKey(m_spMgr->Execute())) << InfoList();
  KDNUpdateParamsDialog* pDialog = OpenDialog();
  ASSERT_NE(nullptr, pDialog);
  CATDlgMultiList* pList = pDialog->GetJobMultiList();
  int iLeaf = -1;
  for (int iRow = 0; iRow < pList->GetLineCount(); iRow++) {
    if (Line(pList, iRow).rfind("LEAF.CATPart|", 0) == 0) iLeaf = iRow;
    ASSERT_NE(0u, Line(pList, iRow).rfind("ASM.CATProduct|", 0)) << "the father is no job";
  }
  ASSERT_GE(iLeaf, 0);
  ASSERT_LT(iLeaf + 2, pList->GetLineCount());
  ASSERT_EQ("Screws.xls", Cell(pList, 0, iLeaf + 1));
  ASSERT_EQ("Bolts.xls", Cell(pList, 0, iLeaf + 2));
  if (C.bPressUpdate) {
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog->GetUpdateButton())) << CATDlgWidgetDriver::LastError();
    ASSERT_EQ(pDialog, OpenDialog());
  }
  const std::vector<std::string> LeafBefore = {Cell(pList, 9, iLeaf), Cell(pList, 10, iLeaf)};
  ASSERT_NE("Error", LeafBefore[0]) << pDialog->GetOutputText().ConvertToStdString();

  // The messages the upload results leave on the leaf's product node and on
  // its father.
  CATListValKDNPsnNodeForUpdate Nodes;
  ASSERT_EQ(S_OK, pDialog->GetNodesInJobMultiList(&Nodes));
  CATIProduct_var spLeafProduct;
  ASSERT_EQ(S_OK, Nodes[iLeaf + 1].GetPsnNode(&spLeafProduct));
  KDNIPsnNode_var spLeafNode(spLeafProduct);
  ASSERT_TRUE(!!spLeafNode);
  CATListValKDNPdmMessage DesTabMessages;
  DesTabMessages.Append(KDNPdmMessage("The design table could not be checked in", "ERROR"));
  ASSERT_EQ(S_OK, spLeafNode->AddDesTabMessagesFromPdm(DesTabMessages));
  KDNIPsnNode_var spFatherNode(m_spRoot);
  ASSERT_TRUE(!!spFatherNode);
  CATListValKDNPdmMessage FatherMessages;
  FatherMessages.Append(KDNPdmMessage("ASM was renamed", "INFORMATION"));
  ASSERT_EQ(S_OK, spFatherNode->AddMessagesFromPdm(FatherMessages));
  ASSERT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::UpdateAndShowPdmMessages(true)));

  const std::string Output = pDialog->GetOutputText().ConvertToStdString();
  const std::vector<std::string> Lines = OutputLines(Output);
  const auto StartsWith = [&](int iRow, const std::string& iText) {
    const int iStart = std::atoi(Cell(pList, 10, iRow).c_str());
    return iStart >= 0 && iStart < static_cast<int>(Lines.size()) && Lines[iStart] == iText;
  };
  EXPECT_EQ(C.iMessageLine ? 1 : 0, std::count(Lines.begin(), Lines.end(), "The design table could not be checked in"))
      << Output;
  if (C.bPressUpdate)
    EXPECT_EQ(LeafBefore, (std::vector<std::string>{Cell(pList, 9, iLeaf), Cell(pList, 10, iLeaf)})) << Output;
  for (int iLine = 1; iLine <= 2; iLine++) {
    EXPECT_EQ(iLine == C.iMessageLine, Cell(pList, 9, iLeaf + iLine) == "Error") << iLine << Output;
    // After the update a table's line without a message of its own reads the
    // outcome of the leaf's job.
    if (C.bPressUpdate && iLine != C.iMessageLine) EXPECT_EQ(LeafBefore[0], Cell(pList, 9, iLeaf + iLine)) << iLine;
    // (The last table's line starts at the father's message, below.)
    if (iLine == C.iMessageLine && iLine == 1)
      EXPECT_TRUE(StartsWith(iLeaf + iLine, "The design table could not be checked in")) << Output;
  }
  // The father's message follows on the last design table's line, or on the
  // leaf's own when the design tables were passed over.
  EXPECT_TRUE(StartsWith(C.bPressUpdate ? iLeaf + 2 : iLeaf, "ASM was renamed")) << Output;
  CATListValKDNPdmMessage Left;
  ASSERT_EQ(S_OK, spLeafNode->GetDesTabMessagesFromPdm(&Left));
  EXPECT_EQ(0, Left.Size());
}

INSTANTIATE_TEST_SUITE_P(
    Tables, UpdDesignTableMessageTest,
    ::testing::Values(UpdDtMessageCase{"the first editable", true, false, true, 1},
                      UpdDtMessageCase{"the second editable", false, true, true, 2},
                      UpdDtMessageCase{"before the update", true, false, false, 0}),
    [](const ::testing::TestParamInfo<UpdDtMessageCase>& i) {
      std::string Name = i.param.pcWhat;
      std::replace(Name.begin(), Name.end(), ' ', '_');
      return Name;
    });

// A file of the new table's name lies in the exchange folder: the user is
// asked; yes sets it aside (its content kept under the backup name) and
// the information list says so; no stops the update with the cancel
// information and leaves the file; a backup of that name already there
// stops the update with the reason and touches neither file. Run by a
// script nobody is asked: the file is set aside only when the schema's
// setting allows it, otherwise the update does not start and the file
// stays.
struct UpdDtOverwriteCase {
  int iAnswer;
  bool bBackupThere;
  const char* pcOutcome;
  const char* pcFile;    // what lies under the file's name afterwards
  const char* pcBackup;  // what lies under the backup name afterwards
  bool bScript = false;
  const char* pcAllowSetting = nullptr;  // "SetAsideDesignTableFilesInScriptMode"
};

class UpdDesignTableOverwriteTest : public UpdDesignTableLinesTest,
                                    public ::testing::WithParamInterface<UpdDtOverwriteCase> {
 protected:
  std::string MoreSettings() const override {
    const char* pcAllow = GetParam().pcAllowSetting;
    return pcAllow ? std::string("<setting name=\"SetAsideDesignTableFilesInScriptMode\" value=\"") + pcAllow + "\"/>"
                   : std::string();
  }
  void TearDown() override {
    KDNGlobVarsUtil::SetScriptApiIsActive(FALSE);
    UpdDesignTableLinesTest::TearDown();
  }
};

TEST_P(UpdDesignTableOverwriteTest, AFileTheNewTableWouldOverwriteIsSetAsideOrTheUpdateStops) {
  const UpdDtOverwriteCase& C = GetParam();
  std::vector<std::pair<std::string, std::string>> Files = {{"Screws.xls", "mine"}};
  if (C.bBackupThere) Files.push_back({"KDNBACKUP_Screws.xls", "older"});
  if (C.bScript)
    KDNGlobVarsUtil::SetScriptApiIsActive(TRUE);
  else
    CATDlgNotifyDriver::QueueAnswer(C.iAnswer);
  const std::string Outcome = RunWithNewTable(Files);
  KDNGlobVarsUtil::SetScriptApiIsActive(FALSE);
  if (std::string(C.pcOutcome) == "ok")
    EXPECT_EQ("ok", Outcome) << InfoList();
  else
    EXPECT_NE(std::string::npos, (Outcome + InfoList()).find(C.pcOutcome)) << Outcome << InfoList();
  const std::vector<std::string> Shown = Boxes();
  if (C.bScript) {
    EXPECT_TRUE(Shown.empty()) << Shown[0];
  } else {
    ASSERT_EQ(1u, Shown.size());
    EXPECT_NE(std::string::npos, Shown[0].find("Screws.xls")) << Shown[0];
  }
  EXPECT_EQ(C.pcFile, ExMapText("Screws.xls"));
  EXPECT_EQ(C.pcBackup, ExMapText("KDNBACKUP_Screws.xls"));
  if (std::string(C.pcOutcome) == "ok")
    EXPECT_NE(std::string::npos, InfoList().find("KDNBACKUP_Screws.xls")) << InfoList();
}

INSTANTIATE_TEST_SUITE_P(
    Answers, UpdDesignTableOverwriteTest,
    ::testing::Values(UpdDtOverwriteCase{CATDlgNotifyDriver::Yes, false, "ok", "", "mine"},
                      UpdDtOverwriteCase{CATDlgNotifyDriver::No, false, "KDNMessageUtil.UpdatePdmCancelled_1035",
                                         "mine", ""},
                      UpdDtOverwriteCase{CATDlgNotifyDriver::Yes, true, "UnrelatedDesignTableFileNotSetAside", "mine",
                                         "older"},
                      UpdDtOverwriteCase{CATDlgNotifyDriver::Yes, false, "UnrelatedDesignTableFilesInScriptMode",
                                         "mine", "", true},
                      UpdDtOverwriteCase{CATDlgNotifyDriver::Yes, false, "UnrelatedDesignTableFilesInScriptMode",
                                         "mine", "", true, "false"},
                      UpdDtOverwriteCase{CATDlgNotifyDriver::Yes, false, "ok", "", "mine", true, "true"}));

}  // namespace
