// The multishape dialogs against the PDM peer: the choice of how a shape is
// made, the file selection, the server's list of existing multishape files
// ("GetExistingMultishapeFiles") and the taking of one of them into the
// exchange folder. Names from the server are used only as plain file names;
// a local file is never lost without the user's word.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATApplicationFrame.h"
#include "CATDlgFile.h"
#include "CATDlgLabel.h"
#include "CATDlgMultiList.h"
#include "CATDlgNotifyDriver.h"
#include "CATDlgRadioButton.h"
#include "CATDlgWidgetDriver.h"
#include "CATMsgCatalog.h"
#include "KDNGlobVarsUtil.h"
#include "KDNMultishapeDialog.h"
#include "KDNMultishapeSelectDialog.h"
#include "KDNMultishapeTestSupport.h"
#include "KDNPeerSessionTestSupport.h"

namespace multishape_road_test {

using kdn_test::Narrow;

const char* const kChoice = "KDNMultishapeDialog";
const char* const kSelect = "KDNMultishapeSelectDialog";
const char* const kCreate = "KDNMultishapeCreateDialog";

class MultishapeRoadTest : public KDNPeerSessionTest {
 protected:
  void SetUp() override {
    ResetSession();
    m_Env.Set("CATMsgCatalogPath", kdn_test::SourceDir() + "/resources/msgcatalog");
    CATMsgCatalog::ResetCache();
    CATDlgNotifyDriver::Reset();
    kdn_current_schema_test::SchemaXml Xml;
    Xml.Add("<sessionSettings/>");
    Xml.Add("<attribute name=\"ms_name\"/>");
    Xml.Add(
        "<relation name=\"TST Part CAD\" displayName=\"Part CAD\" icon=\"I_Kdn\" createAllowed=\"true\" "
        "expandAllowed=\"true\"><form name=\"Create\">"
        "<formAttribute name=\"ms_name\" widgetType=\"SingleLineEditor\" mode=\"update\"/></form></relation>");
    ASSERT_NO_FATAL_FAILURE(LoadSchema(Xml));
    ASSERT_EQ("ok", kdn_test::Outcome(KDNStoreTesterLogin()));
    ASSERT_EQ(S_OK, KDNStoreSession({{"CadFilesRelation", "TST Part CAD"},
                                     {"CatiaFileType", "CAD"},
                                     {"CadFileType", "CAD"},
                                     {"CATDesignTableType", "CAD Table"},
                                     {"CATDesignTableFileRelType", "CAD Table File"},
                                     {"CreateThumbnailsFromTypes", "CATPart;CATProduct"},
                                     {"CATPartType", "CATPart"},
                                     {"CATProductType", "CATProduct"},
                                     {"CATDrawingType", "CATDrawing"}}));
    CATApplicationFrame::CreateFrame();
  }
  void TearDown() override {
    m_pPeer->WaitForRuns();
    for (const char* pcName : {kCreate, kSelect, kChoice, "File Selection"})
      while (CATDlgDialog* pLive = CATDlgWidgetDriver::FindLiveDialog(pcName)) pLive->RequestDelayedDestruction();
    RunLoop();
    m_Path = kdn_multishape_test::MsPath();
    CATApplicationFrame::DeleteFrame();
    RunLoop();
    KDNGlobVarsUtil::ReleaseProcessState();
    CATDlgNotifyDriver::Reset();
    ResetSession();
    m_Env.Restore();
    CATMsgCatalog::ResetCache();
  }

  static void RunLoop() { CATApplication::MainApplication()->RunUntilIdle(); }
  static bool IsOpen(const char* pcName) { return CATDlgWidgetDriver::FindLiveDialog(pcName) != nullptr; }
  // "title: text" of each box shown since the last call.
  static std::vector<std::string> Boxes() {
    std::vector<std::string> Shown;
    for (const auto& Box : CATDlgNotifyDriver::TakeShownBoxes())
      Shown.push_back(Narrow(Box.title) + ": " + Narrow(Box.text));
    return Shown;
  }
  static std::string Joined(const std::vector<std::string>& iItems) {
    std::string Text;
    for (const std::string& Item : iItems) Text += (Text.empty() ? "" : " | ") + Item;
    return Text;
  }
  std::string Xmap(const std::string& iName) const { return m_pPeer->ExchangeFolder() + "/" + iName; }
  // The names in the exchange folder, sorted, without the system's own
  // bookkeeping files.
  std::string XmapFiles() const {
    std::vector<std::string> Names;
    for (const auto& Entry : std::filesystem::directory_iterator(m_pPeer->ExchangeFolder())) {
      const std::string Name = Entry.path().filename().string();
      if (Name.rfind("KDN", 0) == 0 || Name.rfind("Kdn", 0) == 0 || Name.find(".txt") != std::string::npos) continue;
      Names.push_back(Name);
    }
    std::sort(Names.begin(), Names.end());
    std::string Text;
    for (const std::string& Name : Names) Text += (Text.empty() ? "" : ",") + Name;
    return Text;
  }

  // The multishape dialog of a path to the leaf part iLeaf, built.
  KDNMultishapeDialog* OpenChoice(const char* iLeaf = "P-100", const kdn_response_xml::Entries& iContextInfo = {}) {
    m_Path = kdn_multishape_test::MsPath();
    m_Path = kdn_multishape_test::MakePath(m_Folder.Path(), iLeaf, iContextInfo);
    KDNMultishapeDialog* pDialog = new KDNMultishapeDialog(m_Path.Records, m_Path.spContext);
    pDialog->Build();
    return pDialog;
  }
  // The select dialog of the path, with the rows (file name, id, comments,
  // classification), shown.
  KDNMultishapeSelectDialog* OpenSelect(bool bTemplateMode, const std::vector<std::vector<const char*>>& iRows) {
    m_Path = kdn_multishape_test::MsPath();
    m_Path = kdn_multishape_test::MakePath(m_Folder.Path(), "P-100");
    std::vector<CATListValCATUnicodeString> Store;
    for (const auto& Row : iRows) {
      CATListValCATUnicodeString Texts;
      for (const char* pcText : Row) Texts.Append(pcText);
      Store.push_back(Texts);
    }
    CATListPtrCATListValCATUnicodeString Rows;
    for (auto& Texts : Store) Rows.Append(&Texts);
    KDNMultishapeSelectDialog* pDialog =
        new KDNMultishapeSelectDialog(m_Path.Records, m_Path.spContext, bTemplateMode ? TRUE : FALSE);
    pDialog->Build(Rows);
    pDialog->SetVisibility(CATDlgShow);
    return pDialog;
  }
  static CATDlgMultiList* FileList(CATDlgDialog* pDialog) {
    return dynamic_cast<CATDlgMultiList*>(CATDlgWidgetDriver::FindWidget(pDialog, "ListOfCADFiles"));
  }
  // "name/comments/classification/id" of each row of the select dialog.
  static std::string Rows(CATDlgDialog* pDialog) {
    CATDlgMultiList* pList = FileList(pDialog);
    if (!pList) return "-";
    std::string Text;
    for (int r = 0; r < pList->GetLineCount(); ++r) {
      std::string Row;
      for (int c = 0; c < 4; ++c) {
        CATUnicodeString usCell;
        pList->GetColumnItem(c, usCell, r);
        Row += (c ? "/" : "") + Narrow(usCell);
      }
      Text += (r ? "," : "") + Row;
    }
    return Text;
  }
  // The answer to "GetExistingMultishapeFiles": one "t" element per file.
  static std::string FilesAnswer(const std::string& iFiles) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"ProcessMultishape\">" + iFiles +
           "</function></response>";
  }
  static std::string T(const char* iName, const char* iReadOnly, const char* iId) {
    return std::string("<t filename=\"") + iName + "\" IsReadOnly=\"" + iReadOnly + "\" FileId=\"" + iId +
           "\" comments=\"c-" + iId + "\" classification=\"k\"/>";
  }
  // The request texts the peer received for ProcessMultishape.
  std::vector<std::string> MultishapeRequests() {
    std::vector<std::string> Texts;
    for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal())
      if (Call.action == "ProcessMultishape")
        for (const auto& Request : Call.requests) Texts.push_back(Request.text);
    return Texts;
  }

  kdn_test::EnvGuard m_Env;
  kdn_test::TempFolder m_Folder{"kdn-msroad"};
  kdn_multishape_test::MsPath m_Path;
};

TEST_F(MultishapeRoadTest, NewMultishapeOpensTheCreateDialogWithoutAFile) {
  KDNMultishapeDialog* pDialog = OpenChoice();
  ASSERT_TRUE(IsOpen(kChoice));
  auto* pLabel = dynamic_cast<CATDlgLabel*>(CATDlgWidgetDriver::FindWidget(pDialog, "DefineAsMultishapeLabel1"));
  ASSERT_NE(nullptr, pLabel);
  EXPECT_EQ(0u, Narrow(pLabel->GetTitle()).find("Define ")) << Narrow(pLabel->GetTitle());
  auto* pFirst = dynamic_cast<CATDlgRadioButton*>(CATDlgWidgetDriver::FindWidget(pDialog, "CreateNewMsRbId"));
  ASSERT_NE(nullptr, pFirst);
  EXPECT_EQ(CATDlgCheck, pFirst->GetState());

  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "OK")) << CATDlgWidgetDriver::LastError();
  RunLoop();
  EXPECT_FALSE(IsOpen(kChoice));
  EXPECT_TRUE(IsOpen(kCreate));
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(MultishapeRequests().empty());
}

TEST_F(MultishapeRoadTest, FileFromDiskThroughTheFileSelection) {
  for (const char* pcAnswer : {"OK", "Cancel"}) {
    SCOPED_TRACE(pcAnswer);
    KDNMultishapeDialog* pDialog = OpenChoice();
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Check(CATDlgWidgetDriver::FindWidget(pDialog, "CreateNewMSFromDiskRb"), true));
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "OK"));
    RunLoop();
    auto* pFile = dynamic_cast<CATDlgFile*>(CATDlgWidgetDriver::FindLiveDialog("File Selection"));
    ASSERT_NE(nullptr, pFile);
    EXPECT_EQ("*.CATPart", Narrow(pFile->GetFilterPattern(0)));
    EXPECT_EQ("CATIA parts", Narrow(pFile->GetFilterDescription(0)));
    EXPECT_TRUE(IsOpen(kChoice));  // hidden, waiting for the file
    pFile->SetFileName("/home/me/shape.CATPart");
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pFile, pcAnswer)) << CATDlgWidgetDriver::LastError();
    RunLoop();
    EXPECT_FALSE(IsOpen("File Selection"));
    EXPECT_FALSE(IsOpen(kChoice));
    EXPECT_EQ(pcAnswer[0] == 'O', IsOpen(kCreate));
    if (CATDlgDialog* pCreate = CATDlgWidgetDriver::FindLiveDialog(kCreate)) pCreate->RequestDelayedDestruction();
    RunLoop();
  }
}

// From a template every file of the answer is offered; for an existing
// multishape only the read-only files and those the context already uses
// ("MF" of its multishape information). The request names the leaf part and
// its CATIA file, each escaped once.
TEST_F(MultishapeRoadTest, ServerFilesListedByChoice) {
  m_pPeer->SetResponse("ProcessMultishape", FilesAnswer(T("a.CATPart", "true", "F1") + T("b.CATPart", "false", "F2") +
                                                        T("used.CATPart", "false", "F3")));
  const struct {
    const char* radio;
    bool info;  // the context's part holds multishape information
    const char* rows;
  } rows[] = {
      {"CreateNewMSFromTemplateRbId", true, "a.CATPart/c-F1/k/F1,b.CATPart/c-F2/k/F2,used.CATPart/c-F3/k/F3"},
      {"RbUseExistingMSId", true, "a.CATPart/c-F1/k/F1,used.CATPart/c-F3/k/F3"},
      {"RbUseExistingMSId", false, "a.CATPart/c-F1/k/F1"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.radio) + (row.info ? " with" : " without") + " multishape information");
    const kdn_response_xml::Entries Info = {{"KdnMultishapeInfo", "IN=Inst.1|MF=used.CATPart"}};
    KDNMultishapeDialog* pDialog = OpenChoice("P&1 \"x\"", row.info ? Info : kdn_response_xml::Entries());
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Check(CATDlgWidgetDriver::FindWidget(pDialog, row.radio), true));
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "OK"));
    RunLoop();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_FALSE(IsOpen(kChoice));
    CATDlgDialog* pSelect = CATDlgWidgetDriver::FindLiveDialog(kSelect);
    ASSERT_NE(nullptr, pSelect);
    EXPECT_EQ(row.rows, Rows(pSelect));
    EXPECT_EQ(CATDlgHide, FileList(pSelect)->GetColumnVisibility(3));
    const std::vector<std::string> Requests = MultishapeRequests();
    ASSERT_FALSE(Requests.empty());
    EXPECT_NE(std::string::npos,
              Requests.back().find("<leafNode partNumber=\"P&amp;1 &quot;x&quot;\" cadItemId=\"CAD-LEAF\" />"))
        << Requests.back();
    EXPECT_NE(std::string::npos, Requests.back().find("GetExistingMultishapeFiles")) << Requests.back();
    pSelect->RequestDelayedDestruction();
    RunLoop();
  }
}

// An answer without files still opens the (empty) list; a failing request
// is shown and opens nothing.
TEST_F(MultishapeRoadTest, EmptyAndFailingAnswers) {
  m_pPeer->SetResponse("ProcessMultishape", FilesAnswer(""));
  KDNMultishapeDialog* pDialog = OpenChoice();
  ASSERT_EQ(S_OK,
            CATDlgWidgetDriver::Check(CATDlgWidgetDriver::FindWidget(pDialog, "CreateNewMSFromTemplateRbId"), true));
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "OK"));
  RunLoop();
  CATDlgDialog* pSelect = CATDlgWidgetDriver::FindLiveDialog(kSelect);
  ASSERT_NE(nullptr, pSelect);
  EXPECT_EQ("", Rows(pSelect));
  pSelect->RequestDelayedDestruction();
  RunLoop();

  m_pPeer->SetControl("[ProcessMultishape]\nerror = the server is down\n");
  pDialog = OpenChoice();
  ASSERT_EQ(S_OK,
            CATDlgWidgetDriver::Check(CATDlgWidgetDriver::FindWidget(pDialog, "CreateNewMSFromTemplateRbId"), true));
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::OK);
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "OK"));
  RunLoop();
  EXPECT_FALSE(IsOpen(kChoice));
  EXPECT_FALSE(IsOpen(kSelect));
  EXPECT_FALSE(Boxes().empty());
}

// The columns' widths follow the longest texts (at least 10 characters);
// the label is padded to 1.8 times their sum.
TEST_F(MultishapeRoadTest, SelectListLayout) {
  KDNMultishapeSelectDialog* pDialog =
      OpenSelect(true, {{"a.CATPart", "F1", "short", "k"}, {"a-much-longer-name.CATPart", "F2", "c", "k"}});
  CATDlgMultiList* pList = FileList(pDialog);
  ASSERT_NE(nullptr, pList);
  EXPECT_EQ(15, pList->GetColumnTextWidth(0));  // 0.6 * 26
  EXPECT_EQ(6, pList->GetColumnTextWidth(1));
  EXPECT_EQ(6, pList->GetColumnTextWidth(2));
  auto* pLabel = dynamic_cast<CATDlgLabel*>(CATDlgWidgetDriver::FindWidget(pDialog, "ActionLabelId"));
  ASSERT_NE(nullptr, pLabel);
  EXPECT_EQ(82, pLabel->GetTitle().GetLengthInChar());  // 1.8 * (26 + 10 + 10)
  EXPECT_EQ(0u, Narrow(pLabel->GetTitle()).find("Double-click the file to take as the template"));
}

// A double click takes the file into the exchange folder and opens the create
// dialog with it. Whatever lay there under that name is moved aside for the
// download and removed after it only when it was an unchanged download; a
// changed one is replaced only when the user agrees; a failed download puts
// it back. An older moved-aside copy is never replaced.
TEST_F(MultishapeRoadTest, DoubleClickTakesTheFileIntoTheExchangeFolder) {
  const struct {
    const char* name;
    const char* local;  // content of a.CATPart before ("" none)
    bool recorded;      // the local file is a recorded download
    const char* older;  // content of an older RENAMEED_a.CATPart ("" none)
    bool serverHasFile;
    int answer;           // to the question about the changed file (0: none expected)
    size_t boxes;         // shown
    const char* content;  // a.CATPart afterwards
    const char* files;    // the exchange folder afterwards
    bool created;         // the create dialog opened
  } rows[] = {
      {"not there yet", "", false, "", true, 0, 0, "from PDM", "a.CATPart", true},
      {"an unchanged download", "old download", true, "", true, 0, 0, "from PDM", "a.CATPart", true},
      {"changed, replaced on yes", "my work", false, "", true, CATDlgNotifyDriver::Yes, 1, "from PDM", "a.CATPart",
       true},
      {"changed, kept on no", "my work", false, "", true, CATDlgNotifyDriver::No, 1, "my work", "a.CATPart", true},
      // The transfer's own report, then the failure.
      {"download fails", "old download", true, "", false, 0, 2, "old download", "a.CATPart", false},
      {"older copy kept", "old download", true, "crash left", true, 0, 0, "from PDM", "RENAMEED_a.CATPart,a.CATPart",
       true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    KDNGlobVarsUtil::ReleaseProcessState();  // no record of an earlier download
    std::filesystem::remove(Xmap("a.CATPart"));
    std::filesystem::remove(Xmap("RENAMEED_a.CATPart"));
    std::filesystem::remove(m_pPeer->PeerFolder() + "/files/a.CATPart");
    if (*row.local) kdn_test::WriteFile(Xmap("a.CATPart"), row.local);
    if (row.recorded) ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetDownloadedFileInformation("a.CATPart", "2026-01-01"));
    if (*row.older) kdn_test::WriteFile(Xmap("RENAMEED_a.CATPart"), row.older);
    if (row.serverHasFile) m_pPeer->SetServerFile("a.CATPart", "from PDM");
    if (row.answer) CATDlgNotifyDriver::QueueAnswer(row.answer);
    for (size_t i = row.answer ? 1 : 0; i < row.boxes; ++i) CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::OK);

    KDNMultishapeSelectDialog* pDialog = OpenSelect(true, {{"a.CATPart", "F1", "c", "k"}});
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Activate(FileList(pDialog), 0)) << CATDlgWidgetDriver::LastError();
    RunLoop();
    const std::vector<std::string> Shown = Boxes();
    EXPECT_EQ(row.boxes, Shown.size()) << Joined(Shown);
    EXPECT_EQ(row.content, kdn_test::ReadFile(Xmap("a.CATPart")));
    EXPECT_EQ(row.files, XmapFiles());
    if (*row.older) EXPECT_EQ(row.older, kdn_test::ReadFile(Xmap("RENAMEED_a.CATPart")));
    EXPECT_EQ(row.created, IsOpen(kCreate));
    EXPECT_FALSE(IsOpen(kSelect));
    if (CATDlgDialog* pCreate = CATDlgWidgetDriver::FindLiveDialog(kCreate)) pCreate->RequestDelayedDestruction();
    RunLoop();
    CATDlgNotifyDriver::Reset();
  }
}

// A file whose document is open in CATIA is taken as it is: nothing is
// downloaded or moved.
TEST_F(MultishapeRoadTest, DoubleClickOnAFileOpenInCatia) {
  CATDocument* pDocument = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("CATPart", pDocument));
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, Xmap("a.CATPart").c_str()));
  const std::string Saved = kdn_test::ReadFile(Xmap("a.CATPart"));
  m_pPeer->SetServerFile("a.CATPart", "from PDM");
  KDNMultishapeSelectDialog* pDialog = OpenSelect(true, {{"a.CATPart", "F1", "c", "k"}});
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Activate(FileList(pDialog), 0));
  RunLoop();
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Saved, kdn_test::ReadFile(Xmap("a.CATPart")));
  EXPECT_EQ("a.CATPart", XmapFiles());
  EXPECT_TRUE(IsOpen(kCreate));
  for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal()) EXPECT_NE("download", Call.action);
  CATDocumentServices::Remove(*pDocument);
}

// A file name from the server that is no plain file name of the exchange
// folder is refused before anything is touched; the refusal is shown and the
// list ends, as after any failure of a double click.
TEST_F(MultishapeRoadTest, ServerFileNamesMustBePlainNames) {
  for (const char* pcName : {"../x.CATPart", "sub/x.CATPart", "..", "", "KDNDownloadedFiles.xml"}) {
    SCOPED_TRACE(pcName);
    KDNMultishapeSelectDialog* pDialog = OpenSelect(true, {{pcName, "F1", "c", "k"}});
    CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::OK);
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Activate(FileList(pDialog), 0));
    RunLoop();
    const std::vector<std::string> Shown = Boxes();
    ASSERT_EQ(1u, Shown.size());
    EXPECT_NE(std::string::npos, Shown[0].find("cannot be used as a file name")) << Shown[0];
    EXPECT_FALSE(IsOpen(kSelect));
    EXPECT_FALSE(IsOpen(kCreate));
    EXPECT_TRUE(MultishapeRequests().empty());
    EXPECT_EQ("", XmapFiles());
  }
}

// In reuse mode the file goes straight to the multishape command, whose
// failure is shown (the context has no CATIA file object to name in the
// request); Cancel and the close box end the list.
TEST_F(MultishapeRoadTest, ReuseModeAndCancel) {
  m_pPeer->SetServerFile("a.CATPart", "from PDM");
  KDNMultishapeSelectDialog* pDialog = OpenSelect(false, {{"a.CATPart", "F1", "c", "k"}});
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::OK);
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Activate(FileList(pDialog), 0));
  RunLoop();
  const std::vector<std::string> Shown = Boxes();
  ASSERT_EQ(1u, Shown.size());
  EXPECT_NE(std::string::npos, Shown[0].find("The multishape could not be completed")) << Shown[0];
  EXPECT_EQ("from PDM", kdn_test::ReadFile(Xmap("a.CATPart")));
  EXPECT_FALSE(IsOpen(kSelect));
  EXPECT_FALSE(IsOpen(kCreate));

  for (const char* pcButton : {"Cancel", "WindowClose"}) {
    SCOPED_TRACE(pcButton);
    pDialog = OpenSelect(true, {{"a.CATPart", "F1", "c", "k"}});
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, pcButton)) << CATDlgWidgetDriver::LastError();
    RunLoop();
    EXPECT_FALSE(IsOpen(kSelect));
  }
}

}  // namespace multishape_road_test
