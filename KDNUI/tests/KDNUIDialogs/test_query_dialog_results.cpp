// The query dialog's result lines made from real query answers: line i shows
// node i+1 through selections, removals and answers added to the list; the
// commands the context actions make, also as the link check buttons say; and
// the external program started on a result with one argument per value.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "../KDNUIBase/KDNFormFrameTestSupport.h"
#include "CATDlgContextualMenu.h"
#include "CATDlgFrame.h"
#include "CATMsgCatalog.h"
#include "CATFrmDesktop.h"
#include "CATFrmLayout.h"
#include "KDNDocUtil.h"
#include "KDNIRepNodeCont.h"
#include "CATDlgMultiList.h"
#include "CATDlgCheckButton.h"
#include "CATDlgNotifyDriver.h"
#include "CATCommandCreation.h"
#include "KDNCmd.h"
#include "KDNCmdCreationArgs.h"
#include "KDNContextUtil.h"
#include "KDNILoadCtx.h"
#include "KDNDialogElements.h"
#include "KDNExpDlgRelExpandInfo.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIGlobal.h"
#include "KDNInfoListDialog.h"
#include "KDNPdmMessage.h"
#include "KDNMessageUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIRepNode.h"
#include "KDNPdmSessionUtil.h"
#include "KDNQueryDialog.h"
#include "KDNQueryExpandDialog.h"
#include "KDNRecordingProgramTestSupport.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNSchemaRelation.h"
#include "KDNResponseXmlTestSupport.h"
#include "KDNSystemCallTestAccess.h"
#include "KDNTestSupport.h"

namespace query_results_test {

using namespace kdn_formframe_test;
using kdn_response_xml::AttrXml;
using kdn_response_xml::ObjectXml;

const char* const kSchema =
    "<object name=\"TST_Doc\" displayName=\"Document\" icon=\"I_KdnPdmObject\"><action name=\"Query\"/>"
    "<contextAction name=\"LoadStructure\" usedIn=\"QueryDialog\"/>"
    "<contextAction name=\"LoadStructureCurrent\" usedIn=\"QueryDialog\"/>"
    "<contextAction name=\"LoadStructureReleased\" usedIn=\"QueryDialog\"/>"
    "<contextAction name=\"Expand\" usedIn=\"QueryDialog\"/>"
    "<contextAction name=\"Execute\" usedIn=\"QueryDialog\"/>"
    "<customContextAction name=\"Approve\" usedIn=\"PdmWindow,QueryDialog\"/>"
    "<customContextAction name=\"Reject\" usedIn=\"PdmWindow\"/>"
    "<form name=\"Query\"><formAttribute name=\"name\" widgetType=\"SingleLineEditor\" mode=\"update\" "
    "listViewRelevant=\"true\"/></form></object>"
    "<relation name=\"Document Structure\" displayName=\"Structure\" icon=\"I_KdnPdmRelation\" "
    "createAllowed=\"true\" expandAllowed=\"true\"><leftObject name=\"TST_Doc\"/><rightObject name=\"TST_Doc\"/>"
    "<leftToRightRelationship name=\"Document Structure\" displayName=\"Structure\"/></relation>";

using kdn_test::RecordingProgram;

// A revise command of the tests: each node's revision recorded, the node
// "K2" refused with a user message.
std::vector<std::string>& Revised() {
  static std::vector<std::string> s_Revised;
  return s_Revised;
}

class FailingReviseCmd : public KDNCmd {
 public:
  explicit FailingReviseCmd(const KDNCmdCreationArgs& iArgs)
      : KDNCmd("KDNReviseCmd", FALSE, FALSE, FALSE, FALSE), m_spRepNode(iArgs.spRepNode),
        m_bDirect(!iArgs.bRunAsCommand) {}
  HRESULT Execute() override {
    KDNIPdmNode_var spIPdmNode;
    KDNIRepNode_var(m_spRepNode)->GetPdmNode(&spIPdmNode, FALSE, nullptr);
    const std::string Key = spIPdmNode->GetPdmKey().ConvertToStdString();
    Revised().push_back(Key + (m_bDirect ? " direct" : " command"));
    if (Key != "K2") return S_OK;
    return CATError::GetReturn(2, KDNMessageUtil::NoMultiSelectInformation(), nullptr, __FILE__, __LINE__);
  }

 private:
  CATBaseUnknown_var m_spRepNode;
  bool m_bDirect;
};

CATCommand* fctCreateFailingRevise(void* iArgument) {
  const KDNCmdCreationArgs* pArgs = KDNCmdCreationArgs::FromArgument(iArgument);
  return pArgs ? new FailingReviseCmd(*pArgs) : nullptr;
}

// A test's command in place of the program's for the test's length.
class QrCommandStandIn {
 public:
  QrCommandStandIn(const char* pcClassName, CATCommandCreateFunction iCreate)
      : m_pcClassName(pcClassName), m_Previous(CATReplaceCommandCreation(pcClassName, iCreate)) {}
  ~QrCommandStandIn() { CATReplaceCommandCreation(m_pcClassName, m_Previous); }
  QrCommandStandIn(const QrCommandStandIn&) = delete;
  QrCommandStandIn& operator=(const QrCommandStandIn&) = delete;

 private:
  const char* m_pcClassName;
  CATCommandCreateFunction m_Previous;
};

class QueryResultsTest : public FormFrameTest {
 protected:
  void SetUp() override {
    FormFrameTest::SetUp();
    kdn_current_schema_test::SchemaXml Xml = FrameSchemaXml();
    Xml.Add("<attribute name=\"name\" displayName=\"Name\"/>");
    Xml.Add(QueryDialogActions());
    std::string Schema = kSchema;
    Schema.insert(Schema.find("</form></object>"), MoreQueryFormFields());
    Xml.Add(Schema);
    ASSERT_EQ(S_OK, m_Schema.Install(Xml)) << m_Schema.LastError();
    ASSERT_EQ(S_OK, KDNStoreSession({{"CadDocStructMainClass", "Document Structure"},
                                     {"CatiaDocStructRelType", "Document Structure"}}));
    ASSERT_NO_FATAL_FAILURE(OpenQueryDialog());
  }
  void OpenQueryDialog() {
    m_pQuery = new KDNQueryDialog("KDNQueryDialog", 0x2040001);
    ASSERT_EQ(S_OK, m_pQuery->Build());
    m_pQuery->SetVisibility(CATDlgShow);
  }
  // The query actions the schema lists.
  virtual const char* QueryDialogActions() const {
    return "<queryDialogActions><action name=\"ReplaceExisting\"/><action name=\"ExecuteExternal\"/>"
           "</queryDialogActions>";
  }
  // Form attributes added to the query form of "TST_Doc".
  virtual std::string MoreQueryFormFields() const { return ""; }
  void TearDown() override {
    KDNSystemCallTestAccess::Install(nullptr);
    if (m_pQuery) m_pQuery->RequestDelayedDestruction();
    m_pQuery = nullptr;
    FormFrameTest::TearDown();
  }
  // The answer of a query for the objects K<n> named N<n>.
  void Answer(std::initializer_list<int> iNumbers) {
    std::string Xml = "<response><function>";
    for (int n : iNumbers)
      Xml += ObjectXml("K" + std::to_string(n), "TST_Doc", AttrXml("name", "N" + std::to_string(n)));
    Xml += "</function></response>";
    ASSERT_EQ(S_OK, m_pQuery->UpdateWithQueryResponse(kdn_test::ParseDocument(Xml.c_str()), FALSE));
  }
  CATDlgMultiList* List() {
    return dynamic_cast<CATDlgMultiList*>(m_pQuery->GetVisibleDialogElements()->m__ResultFrame->GetChildFromChildNumber(1));
  }
  // The lines' names and the nodes' keys, which must tell the same.
  std::string Lines() {
    std::string Text;
    CATDlgMultiList* pList = List();
    const CATListValCATBaseUnknown_var Nodes = m_pQuery->GetActiveRepNodeList();
    EXPECT_EQ(pList->GetLineCount(), Nodes.Size());
    for (int i = 0; i < pList->GetLineCount(); ++i) {
      CATUnicodeString usName;
      pList->GetColumnItem(1, usName, i);
      Text += std::string(i ? " " : "") + usName.ConvertToChar();
      if (i + 1 <= Nodes.Size()) EXPECT_EQ("N" + Key(Nodes[i + 1]).substr(1), usName.ConvertToStdString());
    }
    return Text;
  }
  static std::string Key(const CATBaseUnknown_var& spNode) {
    KDNIPdmNode_var spIPdmNode;
    EXPECT_EQ(S_OK, KDNIRepNode_var(spNode)->GetPdmNode(&spIPdmNode, FALSE, nullptr));
    return spIPdmNode->GetPdmKey().ConvertToStdString();
  }
  static std::string Keys(const CATListValCATBaseUnknown_var& Nodes) {
    std::string Text;
    for (int i = 1; i <= Nodes.Size(); ++i) Text += std::string(i > 1 ? " " : "") + Key(Nodes[i]);
    return Text;
  }
  void Select(std::vector<int> iRows) { List()->SetSelect(iRows.data(), static_cast<int>(iRows.size()), 0); }
  // The keys of the roots the PDM window pWindow shows ("<no tree>" when it
  // has no tree container).
  static std::string RootKeysOf(CATFrmWindow* pWindow) {
    KDNIRepNodeCont_var spCont;
    if (FAILED(KDNDocUtil::GetRepNodeContainer(pWindow, &spCont)) || !spCont) return "<no tree>";
    CATListValCATBaseUnknown_var Roots;
    EXPECT_EQ(S_OK, spCont->GetRepRootNodes(&Roots, FALSE, FALSE));
    return Keys(Roots);
  }

  KDNQueryDialog* m_pQuery = nullptr;
};

TEST_F(QueryResultsTest, LinesAndNodesStayTogether) {
  Answer({1, 2, 3, 4, 5, 6, 7});
  EXPECT_EQ(Lines(), "N1 N2 N3 N4 N5 N6 N7");

  // The selected lines' nodes come in line order, whatever the order of the
  // selection; no selection gives all nodes only when asked.
  CATListValCATBaseUnknown_var Selected;
  Select({4, 1});
  ASSERT_EQ(S_OK, m_pQuery->GetSelectedRepNodes(&Selected, false));
  EXPECT_EQ(Keys(Selected), "K2 K5");
  Select({});
  ASSERT_EQ(S_OK, m_pQuery->GetSelectedRepNodes(&Selected, false));
  EXPECT_EQ(Selected.Size(), 0);
  ASSERT_EQ(S_OK, m_pQuery->GetSelectedRepNodes(&Selected, true));
  EXPECT_EQ(Selected.Size(), 7);

  // Removing the nodes of lines 2 and 5 keeps the other five in order.
  CATListValCATBaseUnknown_var Gone;
  Gone.Append(m_pQuery->GetActiveRepNodeList()[5]);
  Gone.Append(m_pQuery->GetActiveRepNodeList()[2]);
  ASSERT_EQ(S_OK, m_pQuery->RemoveLinesFromActiveList(Gone, true));
  EXPECT_EQ(Lines(), "N1 N3 N4 N6 N7");

  // Replace-existing off: an answer adds only the objects not listed yet.
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Check(CATDlgWidgetDriver::FindWidget(m_pQuery, "ReplaceExistingCheckButton"),
                                            false));
  EXPECT_FALSE(m_pQuery->GetReplaceExisting());
  Answer({3, 8});
  EXPECT_EQ(Lines(), "N1 N3 N4 N6 N7 N8");
  // On again: the next answer replaces the lines.
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Check(CATDlgWidgetDriver::FindWidget(m_pQuery, "ReplaceExistingCheckButton"),
                                            true));
  Answer({9});
  EXPECT_EQ(Lines(), "N9");

  // An answer that reaches the dialog while it is hidden (an asynchronous
  // query's) waits in it until the user opens the dialog.
  m_pQuery->SetVisibility(CATDlgHide);
  Answer({10});
  EXPECT_EQ(CATDlgHide, m_pQuery->GetVisibility());
  EXPECT_EQ(Lines(), "N10");
  m_pQuery->SetVisibility(CATDlgShow);

  // Clearing the results empties every class's list.
  ASSERT_EQ(S_OK, m_pQuery->ClearAllResults());
  EXPECT_EQ(Lines(), "");
}

// A right click on a line that is not selected selects that line alone, and
// the menu offers the custom actions of the line's class marked for the
// query dialog, and only those; on a line of several selected the selection
// stays.
TEST_F(QueryResultsTest, TheContextMenuFollowsTheClickedLineAndTheSelection) {
  Answer({1, 2, 3});
  const auto Offered = [this](const char* pcItem) { return CATDlgWidgetDriver::FindMenuItem(List(), pcItem) != nullptr; };
  CATListValCATBaseUnknown_var Selected;
  Select({0, 2});
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::ContextMenu(List(), 1));
  ASSERT_EQ(S_OK, m_pQuery->GetSelectedRepNodes(&Selected, false));
  EXPECT_EQ(Keys(Selected), "K2");
  EXPECT_TRUE(Offered("SubMenu2Id/Approve"));
  EXPECT_FALSE(Offered("SubMenu2Id/Reject")) << "not marked for the query dialog";

  Select({0, 1});
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::ContextMenu(List(), 1));
  ASSERT_EQ(S_OK, m_pQuery->GetSelectedRepNodes(&Selected, false));
  EXPECT_EQ(Keys(Selected), "K1 K2");
  EXPECT_TRUE(Offered("SubMenu2Id/Approve")) << "the menu of the new click, not the last one's";
}

std::vector<CATCommand*>& ActionAlive();
std::vector<std::string>& ExpandMade();
CATCommand* fctCreateExpandRecorded(void* iArgument);
std::string QrShownBoxes();

// Lines of objects whose permissions the server sent: the menu offers the
// class's actions and the expand sub-menu, which shows the expand entry's
// title and icon and holds one entry per relation direction; choosing one
// expands the clicked line's node. While a request runs no menu is offered.
TEST_F(QueryResultsTest, TheExpandSubMenuShowsItsTitleAndIcon) {
  std::string Xml = "<response><function>";
  for (const char* pcKey : {"K1", "K2"})
    Xml += ObjectXml(pcKey, "TST_Doc",
                     AttrXml("name", std::string("N") + (pcKey + 1)) +
                         kdn_response_xml::KdnInfoXml({{"KdnIsEditAllowed", "true"},
                                                       {"KdnIsCheckOutAllowed", "false"},
                                                       {"KdnIsCheckInAllowed", "false"}}));
  Xml += "</function></response>";
  ASSERT_EQ(S_OK, m_pQuery->UpdateWithQueryResponse(kdn_test::ParseDocument(Xml.c_str()), FALSE));
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::ContextMenu(List(), 1));
  EXPECT_NE(nullptr, CATDlgWidgetDriver::FindMenuItem(List(), "LoadStructure"));
  const CATDlgSubMenu* pExpand = dynamic_cast<CATDlgSubMenu*>(CATDlgWidgetDriver::FindMenuItem(List(), "SubMenuId"));
  ASSERT_NE(pExpand, nullptr);
  EXPECT_EQ(pExpand->GetTitle().ConvertToStdString(),
            CATMsgCatalog::BuildMessage("KDNCtxExpandCmdHdr", "KDNCtxExpandCmdHdr.KDNPdmWksCtxExpandCmdHdr.Title", nullptr,
                                        0, "")
                .ConvertToStdString());
  EXPECT_STREQ(pExpand->GetIconName().CastToCharPtr(), "KDN_Ctx_Expand");
  EXPECT_NE(nullptr, CATDlgWidgetDriver::FindMenuItem(List(), "SubMenuId/Document Structure"));
  EXPECT_NE(nullptr, CATDlgWidgetDriver::FindMenuItem(List(), "Execute")) << "one line: an action for one object";

  // With both lines selected the actions for one object are not offered.
  const int Both[2] = {0, 1};
  List()->SetSelect(Both, 2, 0);
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::ContextMenu(List(), 1));
  EXPECT_EQ(nullptr, CATDlgWidgetDriver::FindMenuItem(List(), "Execute"));
  EXPECT_NE(nullptr, CATDlgWidgetDriver::FindMenuItem(List(), "LoadStructure"));
  List()->SetSelect(Both + 1, 1, 0);
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::ContextMenu(List(), 1));

  // Choosing the relation expands the clicked line's node along it, as an
  // expand started from the query dialog.
  const QrCommandStandIn StandIn("KDNExpandCmd", &fctCreateExpandRecorded);
  ExpandMade().clear();
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::ChooseMenuItem(List(), "SubMenuId/Document Structure"))
      << CATDlgWidgetDriver::LastError();
  EXPECT_EQ(ExpandMade(), (std::vector<std::string>{"K2 Document Structure from the query dialog"}));
  KDNIPdmNode_var spSource;
  const KDNIRepNode_var spSourceRepNode = KDNGlobVarsUtil::GetExpandSourceRepNode();
  if (!!spSourceRepNode) spSourceRepNode->GetPdmNode(&spSource, FALSE, nullptr);
  EXPECT_EQ("K2", !!spSource ? spSource->GetPdmKey().ConvertToStdString() : std::string("no node to expand"));
  KDNGlobVarsUtil::SetExpandSourceRepNode(KDNIRepNode_var());
  for (CATCommand* pCommand : std::vector<CATCommand*>(ActionAlive())) pCommand->RequestDelayedDestruction();
  CATApplication::MainApplication()->RunUntilIdle();

  // While a request runs in the background a right click only tells so.
  (void)QrShownBoxes();
  KDNGVFakeAsyncRequest* pRequest = KDNGVFakeAsyncRequest::New();
  KDNGlobVarsUtil::SetAsyncPdmRequest(KDNIAsyncPdmRequest_var(pRequest), "test");
  pRequest->Release();
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::ContextMenu(List(), 0));
  KDNGlobVarsUtil::SetAsyncPdmRequest(KDNIAsyncPdmRequest_var(), "");
  EXPECT_NE(QrShownBoxes().find("still running in the background"), std::string::npos);
  EXPECT_EQ(nullptr, CATDlgWidgetDriver::FindMenuItem(List(), "LoadStructure"));
  EXPECT_EQ(nullptr, CATDlgWidgetDriver::FindMenuItem(List(), "SubMenuId"));
}

// A click on a column's title sorts the lines by it, a second click the
// other way round; the nodes follow their lines, so a selection still names
// the object it shows; a new answer and a removal keep the order the user
// chose.
TEST_F(QueryResultsTest, AColumnTitleClickSortsTheLinesAndTheirNodes) {
  Answer({3, 1, 2});
  // The class's sort column (the names) orders the answer.
  EXPECT_EQ(Lines(), "N1 N2 N3");
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::ClickColumnTitle(List(), 1)) << CATDlgWidgetDriver::LastError();
  EXPECT_EQ(Lines(), "N3 N2 N1");
  Select({0});
  CATListValCATBaseUnknown_var Selected;
  ASSERT_EQ(S_OK, m_pQuery->GetSelectedRepNodes(&Selected, false));
  EXPECT_EQ(Keys(Selected), "K3");
  // Replace-existing off: the added object takes its place in the order.
  ASSERT_EQ(S_OK,
            CATDlgWidgetDriver::Check(CATDlgWidgetDriver::FindWidget(m_pQuery, "ReplaceExistingCheckButton"), false));
  Answer({4});
  EXPECT_EQ(Lines(), "N4 N3 N2 N1");
  CATListValCATBaseUnknown_var Gone;
  Gone.Append(m_pQuery->GetActiveRepNodeList()[2]);
  ASSERT_EQ(S_OK, m_pQuery->RemoveLinesFromActiveList(Gone, true));
  EXPECT_EQ(Lines(), "N4 N2 N1");
  // The second click: ascending again, and so after the next answer.
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::ClickColumnTitle(List(), 1));
  EXPECT_EQ(Lines(), "N1 N2 N4");
  Answer({5});
  EXPECT_EQ(Lines(), "N1 N2 N4 N5");
  // A hidden or missing column cannot be clicked.
  EXPECT_TRUE(FAILED(CATDlgWidgetDriver::ClickColumnTitle(List(), 7)));
}

TEST_F(QueryResultsTest, TheExternalProgramGetsOneArgumentPerValue) {
  RecordingProgram Program;
  KDNSystemCallTestAccess::Install(&Program);
  ASSERT_EQ(S_OK, KDNPdmSessionUtil::SetSessionLoginInformation("demo", "pa\"ss word", "<login>\r\n <a/>\n</login>",
                                                                 "Aras", "DemoDB"));
  Answer({1, 2});
  struct Case {
    std::vector<int> rows;
    std::string key;  // the key argument ("" no run)
  };
  for (const Case& c : {Case{{1}, "K2"}, Case{{}, "-"}, Case{{0, 1}, ""}}) {
    SCOPED_TRACE(c.key);
    Select(c.rows);
    const size_t iRunsBefore = Program.Runs().size();
    CATFrmDesktop::ResetCallRecord();
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(CATDlgWidgetDriver::FindWidget(m_pQuery, "ExecuteExternalButton")))
        << CATDlgWidgetDriver::LastError();
    KDNSystemCallTestAccess::WaitForRuns();
    const std::vector<std::vector<std::string>> Runs = Program.Runs();
    // A program started may come to the front (the start and the dialog
    // each allow it); none started, nothing allowed.
    const std::vector<std::string> Allowed = c.key.empty() ? std::vector<std::string>{}
                                                           : std::vector<std::string>(2, "AllowSetForegroundWindow ANY");
    EXPECT_EQ(CATFrmDesktop::GetCallRecord(), Allowed);
    if (c.key.empty()) {
      EXPECT_EQ(Runs.size(), iRunsBefore);
      bool bInformation = false;
      for (const CATDlgNotifyDriver::Box& Box : CATDlgNotifyDriver::TakeShownBoxes())
        bInformation = bInformation || Box.text.ConvertToStdString().find("1142") != std::string::npos ||
                       Box.title.ConvertToStdString().find("1142") != std::string::npos;
      EXPECT_TRUE(bInformation);
      continue;
    }
    ASSERT_EQ(Runs.size(), iRunsBefore + 1);
    // Without a program named, "KDNExternal"; the password with its quote
    // and blank one argument; the login text on one line.
    EXPECT_EQ(Runs.back(), (std::vector<std::string>{"KDNExternal",
                                                     "https://plm.example.com/Innovator/Server/InnovatorServer.aspx",
                                                     "demo", "pa\"ss word", "TST_Doc", c.key, "<login>  <a/> </login>"}));
  }
  // While a script drives the session nothing is started, and the dialog
  // stays.
  Select({0});
  const size_t iRunsBefore = Program.Runs().size();
  KDNGlobVarsUtil::SetScriptApiIsActive(TRUE);
  const HRESULT hrPress =
      CATDlgWidgetDriver::Press(CATDlgWidgetDriver::FindWidget(m_pQuery, "ExecuteExternalButton"));
  KDNGlobVarsUtil::SetScriptApiIsActive(FALSE);
  ASSERT_EQ(S_OK, hrPress) << CATDlgWidgetDriver::LastError();
  KDNSystemCallTestAccess::WaitForRuns();
  EXPECT_EQ(Program.Runs().size(), iRunsBefore);
  EXPECT_FALSE(m_pQuery->IsBeingDestroyed());
  KDNPdmSessionUtil::ClearSessionLoginInformation();
}

// A query form with a class field: without a selected line the program is
// given the class the user entered there, and the class of the form while
// that field is empty.
class QueryResultsClassFieldTest : public QueryResultsTest {
 protected:
  std::string MoreQueryFormFields() const override {
    return "<formAttribute name=\"fr_class\" widgetType=\"SingleLineEditor\" mode=\"update\" "
           "kdnAttrInfo=\"PdmClassAttr\"/>";
  }
};

TEST_F(QueryResultsClassFieldTest, WithoutASelectedLineTheClassFieldNamesTheClass) {
  RecordingProgram Program;
  KDNSystemCallTestAccess::Install(&Program);
  ASSERT_EQ(S_OK, KDNPdmSessionUtil::SetSessionLoginInformation("demo", "secret", "<login/>", "Aras", "DemoDB"));
  Answer({1});
  for (const char* pcEntered : {"TST_Sub", ""}) {
    SCOPED_TRACE(pcEntered);
    KDNFormAttrListCont* pForm = m_pQuery->GetVisibleFormAttrListCont();
    ASSERT_NE(pForm, nullptr);
    CATListValCATUnicodeString Names, Values;
    Names.Append("fr_class");
    Values.Append(pcEntered);
    ASSERT_EQ(S_OK, pForm->SetDialogAttributeValues(Names, Values, ""));
    Select({});
    const size_t iRunsBefore = Program.Runs().size();
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(CATDlgWidgetDriver::FindWidget(m_pQuery, "ExecuteExternalButton")))
        << CATDlgWidgetDriver::LastError();
    KDNSystemCallTestAccess::WaitForRuns();
    const std::vector<std::vector<std::string>> Runs = Program.Runs();
    ASSERT_EQ(Runs.size(), iRunsBefore + 1);
    ASSERT_EQ(Runs.back().size(), 7u);
    EXPECT_EQ(Runs.back()[4], *pcEntered ? pcEntered : "TST_Doc");
    EXPECT_EQ(Runs.back()[5], "-");
  }
  KDNPdmSessionUtil::ClearSessionLoginInformation();
}

// A program that cannot be started is told to the user, also when the
// information list holds messages of earlier steps (the list is shown as
// well), and the dialog closes.
TEST_F(QueryResultsTest, AProgramThatCannotBeStartedIsToldAndTheDialogCloses) {
  const std::string Missing = m_Schema.ExMapDir() + "/no-such-dir/KDNExternal";
  for (const char* pcListed : {"", "The query found objects of a class you cannot edit."}) {
    SCOPED_TRACE(*pcListed ? "with the information list holding a message" : "with an empty information list");
    if (!m_pQuery) ASSERT_NO_FATAL_FAILURE(OpenQueryDialog());
    ASSERT_EQ(0, setenv("KDN_EXTERNAL_EXEC", Missing.c_str(), 1));
    ASSERT_EQ(S_OK, KDNPdmSessionUtil::SetSessionLoginInformation("demo", "secret", "<login/>", "Aras", "DemoDB"));
    Answer({1});
    Select({0});
    if (*pcListed) ASSERT_EQ(S_OK, KDNGlobVarsUtil::AddInformationToInfoListDialog(pcListed));
    CATDlgNotifyDriver::TakeShownBoxes();
    CATFrmDesktop::ResetCallRecord();
    const HRESULT hrPress =
        CATDlgWidgetDriver::Press(CATDlgWidgetDriver::FindWidget(m_pQuery, "ExecuteExternalButton"));
    unsetenv("KDN_EXTERNAL_EXEC");
    KDNPdmSessionUtil::ClearSessionLoginInformation();
    ASSERT_EQ(S_OK, hrPress) << CATDlgWidgetDriver::LastError();
    bool bToldOfStart = false;
    std::string Shown;
    for (const CATDlgNotifyDriver::Box& Box : CATDlgNotifyDriver::TakeShownBoxes()) {
      const std::string Text = Box.title.ConvertToStdString() + " " + Box.text.ConvertToStdString();
      Shown += Text + "\n";
      bToldOfStart = bToldOfStart || Text.find("1105") != std::string::npos;
      // The password never reaches what the user is shown.
      EXPECT_EQ(Text.find("secret"), std::string::npos);
    }
    EXPECT_TRUE(bToldOfStart) << Shown;
    if (*pcListed) {
      CATDlgDialog* pInfoList = CATDlgWidgetDriver::FindLiveDialog("KDNInfoListDialog");
      ASSERT_NE(pInfoList, nullptr);
      EXPECT_NE(CATDlgWidgetDriver::Dump(pInfoList).find(pcListed), std::string::npos)
          << CATDlgWidgetDriver::Dump(pInfoList);
      ASSERT_EQ(S_OK, KDNGlobVarsUtil::DeleteGlobalInfoListDialog());
    }
    // Only the attempt to start allowed a window to the front, the dialog
    // itself nothing after the failed start.
    EXPECT_EQ(CATFrmDesktop::GetCallRecord(), std::vector<std::string>{"AllowSetForegroundWindow ANY"});
    EXPECT_TRUE(m_pQuery->IsBeingDestroyed());
    m_pQuery = nullptr;
    CATApplication::MainApplication()->RunUntilIdle();
  }
}

// The expand window lists given nodes in its one list, with the query
// dialog's columns and link buttons, and ends itself when closed.
TEST_F(QueryResultsTest, TheExpandWindowListsItsNodesUntilItIsClosed) {
  Answer({1, 2, 3});
  const unsigned int iCount = KDNUserInterfaceUtil::GetQueryExpandDialogCount();
  KDNQueryExpandDialog* pExpand = new KDNQueryExpandDialog();
  EXPECT_EQ(KDNUserInterfaceUtil::GetQueryExpandDialogCount(), iCount + 1);
  CATListValCATBaseUnknown_var Nodes = m_pQuery->GetActiveRepNodeList();
  Nodes.RemovePosition(2);
  pExpand->Build("TST_Doc", Nodes, "Found by the server");
  pExpand->SetVisibility(CATDlgShow);
  ASSERT_FALSE(pExpand->IsBeingDestroyed());
  CATDlgMultiList* pList = dynamic_cast<CATDlgMultiList*>(CATDlgWidgetDriver::FindWidget(pExpand, "AttributeList"));
  ASSERT_NE(pList, nullptr);
  ASSERT_EQ(pList->GetLineCount(), 2);
  CATUnicodeString usName;
  pList->GetColumnItem(1, usName, 1);
  EXPECT_EQ(usName.ConvertToStdString(), "N3");
  EXPECT_EQ(CATDlgWidgetDriver::ShownValue(CATDlgWidgetDriver::FindWidget(pExpand, "DialogTitle")),
            "Found by the server");
  EXPECT_NE(CATDlgWidgetDriver::FindWidget(pExpand, "OuterLinkFrame/TST_Doc/Load with links"), nullptr);
  // The schema shows neither button: both hidden and unticked.
  for (const char* pcButton : {"OuterLinkFrame/TST_Doc/Load with links", "OuterLinkFrame/TST_Doc/Load with drawing"}) {
    SCOPED_TRACE(pcButton);
    CATDlgCheckButton* pButton = dynamic_cast<CATDlgCheckButton*>(CATDlgWidgetDriver::FindWidget(pExpand, pcButton));
    ASSERT_NE(pButton, nullptr);
    EXPECT_EQ(pButton->GetVisibility(), static_cast<CATULong>(CATDlgHide));
    EXPECT_EQ(pButton->GetState(), static_cast<CATULong>(CATDlgUncheck));
  }
  EXPECT_NE(CATDlgWidgetDriver::FindWidget(pExpand, "DlgMultiListContextMenuId"), nullptr);
  // A line removed elsewhere leaves the list and the nodes together.
  CATListValCATBaseUnknown_var Gone;
  Gone.Append(Nodes[1]);
  ASSERT_EQ(S_OK, pExpand->RemoveLinesFromActiveList(Gone, false));
  ASSERT_EQ(pList->GetLineCount(), 1);
  EXPECT_EQ(Key(pExpand->GetRepNodes()[1]), "K3");
  // The close box ends the window.
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pExpand, "WindowClose"));
  EXPECT_TRUE(pExpand->IsBeingDestroyed());
  CATApplication::MainApplication()->RunUntilIdle();
  EXPECT_EQ(KDNUserInterfaceUtil::GetQueryExpandDialogCount(), iCount);
}

// The expand window's columns take the installation's widths for the class
// and attribute: a width of 1 or more, hidden for 0 or a value that is no
// number, the list's own width without a value. Without "OpenInNewPdmWindow"
// among the query dialog's actions there is no button frame.
TEST_F(QueryResultsTest, TheExpandWindowsColumnsTakeTheInstalledWidths) {
  Answer({1});
  char acFolder[] = "/tmp/kdn_qewidths_XXXXXX";
  ASSERT_NE(mkdtemp(acFolder), nullptr);
  const std::string Folder = acFolder;
  m_Env.Set("CATMsgCatalogPath", Folder + ":" + FixtureDir() + ":" + kdn_test::SourceDir() + "/resources/msgcatalog");
  const struct {
    const char* pcValue;  // null: no value installed
    int iWidth;           // -1: hidden; 0: the list's own, never set
  } Rows[] = {{"25", 25}, {"0", -1}, {"wide", -1}, {nullptr, 0}};
  for (const auto& r : Rows) {
    SCOPED_TRACE(r.pcValue ? r.pcValue : "no value");
    {
      std::ofstream Out(Folder + "/KDNQueryDialog.CATRsc", std::ios::trunc);
      if (r.pcValue) Out << "QueryResultMultiList.TST_Doc.name = \"" << r.pcValue << "\";\n";
    }
    CATMsgCatalog::ResetCache();
    KDNQueryExpandDialog* pExpand = new KDNQueryExpandDialog();
    pExpand->Build("TST_Doc", m_pQuery->GetActiveRepNodeList(), "Found by the server");
    ASSERT_FALSE(pExpand->IsBeingDestroyed());
    CATDlgMultiList* pList = dynamic_cast<CATDlgMultiList*>(CATDlgWidgetDriver::FindWidget(pExpand, "AttributeList"));
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(pList->GetColumnVisibility(1) == CATDlgHide ? -1 : pList->GetColumnTextWidth(1), r.iWidth);
    EXPECT_EQ(CATDlgWidgetDriver::FindWidget(pExpand, "ButtonFrame"), nullptr);
    pExpand->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
  }
  std::filesystem::remove_all(Folder);
}

// Of the query actions the schema lists, the expand window offers only the
// one that opens its nodes in a new PDM window.
class QueryResultsOpenActionTest : public QueryResultsTest {
 protected:
  const char* QueryDialogActions() const override {
    return "<queryDialogActions><action name=\"Count\"/><action name=\"OpenInNewPdmWindow\"/>"
           "<action name=\"ClearResultList\"/></queryDialogActions>";
  }
};

TEST_F(QueryResultsOpenActionTest, TheExpandWindowOffersOnlyTheNewWindowAction) {
  Answer({1, 2});
  KDNQueryExpandDialog* pExpand = new KDNQueryExpandDialog();
  pExpand->Build("TST_Doc", m_pQuery->GetActiveRepNodeList(), "Found by the server");
  ASSERT_FALSE(pExpand->IsBeingDestroyed());
  EXPECT_NE(CATDlgWidgetDriver::FindWidget(pExpand, "ButtonFrame/OpenInNewPdmWindowButton"), nullptr);
  EXPECT_EQ(CATDlgWidgetDriver::FindWidget(pExpand, "CountButton"), nullptr);
  EXPECT_EQ(CATDlgWidgetDriver::FindWidget(pExpand, "ClearResultListButton"), nullptr);
  pExpand->RequestDelayedDestruction();
  CATApplication::MainApplication()->RunUntilIdle();
}

// A class that shows more attributes in its list than a list takes columns.
class QueryResultsWideTest : public QueryResultsTest {
 protected:
  void SetUp() override {
    QueryResultsTest::SetUp();
    if (HasFatalFailure()) return;
    m_pQuery->RequestDelayedDestruction();
    kdn_current_schema_test::SchemaXml Xml = FrameSchemaXml();
    Xml.Add("<attribute name=\"name\" displayName=\"Name\"/>");
    std::string Form;
    for (int i = 1; i <= 250; ++i) {
      const std::string Name = "w" + std::to_string(i);
      Xml.Add("<attribute name=\"" + Name + "\"/>");
      Form += "<formAttribute name=\"" + Name + "\" widgetType=\"SingleLineEditor\" mode=\"update\" "
              "listViewRelevant=\"true\"/>";
    }
    Xml.Add("<object name=\"TST_Wide\" displayName=\"Wide\" icon=\"I_KdnPdmObject\"><action name=\"Query\"/>"
            "<form name=\"Query\">" + Form + "</form></object>");
    Xml.Add(kSchema);
    ASSERT_EQ(S_OK, m_Schema.Install(Xml)) << m_Schema.LastError();
    m_pQuery = new KDNQueryDialog("KDNQueryDialog", 0x2040001);
    ASSERT_EQ(S_OK, m_pQuery->Build());
  }
};

// 250 list attributes give the expand window 200 columns: the first one and
// the first 199 attributes, in their order.
TEST_F(QueryResultsWideTest, TheExpandWindowShowsAtMost200Columns) {
  KDNQueryExpandDialog* pExpand = new KDNQueryExpandDialog();
  pExpand->Build("TST_Wide", CATListValCATBaseUnknown_var(), "Found by the server");
  ASSERT_FALSE(pExpand->IsBeingDestroyed());
  CATDlgMultiList* pList = dynamic_cast<CATDlgMultiList*>(CATDlgWidgetDriver::FindWidget(pExpand, "AttributeList"));
  ASSERT_NE(pList, nullptr);
  EXPECT_EQ(200, pList->GetColumnCount());
  EXPECT_EQ("w1", pList->GetColumnTitle(1).ConvertToStdString());
  EXPECT_EQ("w199", pList->GetColumnTitle(199).ConvertToStdString());
  pExpand->RequestDelayedDestruction();
  CATApplication::MainApplication()->RunUntilIdle();
}

// Several selected nodes: one command each in direct mode, and the one that
// failed is named in the information list, the others done.
TEST_F(QueryResultsTest, EveryFailureOfSeveralNodesIsReported) {
  const QrCommandStandIn StandIn("KDNReviseCmd", &fctCreateFailingRevise);
  Revised().clear();
  Answer({1, 2, 3});
  Select({0, 1, 2});
  m_pQuery->OnContextMenuActionClicked(nullptr, nullptr, new CATUnicodeString("Revise"));
  EXPECT_EQ(Revised(), (std::vector<std::string>{"K1 direct", "K2 direct", "K3 direct"}));
  CATDlgDialog* pInfoList = CATDlgWidgetDriver::FindLiveDialog("KDNInfoListDialog");
  ASSERT_NE(pInfoList, nullptr);
  EXPECT_NE(CATDlgWidgetDriver::Dump(pInfoList).find("This action works on one node only."), std::string::npos)
      << CATDlgWidgetDriver::Dump(pInfoList);
  EXPECT_FALSE(m_pQuery->IsBeingDestroyed());
  CATApplication::MainApplication()->RunUntilIdle();
}

// What the recorded commands of the action table were made with.
std::vector<std::string>& ActionMade() {
  static std::vector<std::string> s_Made;
  return s_Made;
}

std::vector<CATCommand*>& ActionAlive() {
  static std::vector<CATCommand*> s_Alive;
  return s_Alive;
}

class ActionRecordedCmd : public KDNCmd {
 public:
  ActionRecordedCmd() : KDNCmd("ActionRecordedCmd", FALSE, FALSE, FALSE, TRUE) { ActionAlive().push_back(this); }
  ~ActionRecordedCmd() override {
    ActionAlive().erase(std::find(ActionAlive().begin(), ActionAlive().end(), this));
  }
  HRESULT Execute() override { return S_OK; }
};

CATCommand* fctCreateActionRecorded(void* iArgument) {
  const KDNCmdCreationArgs* pArgs = KDNCmdCreationArgs::FromArgument(iArgument);
  if (!pArgs) return nullptr;
  std::string Made = pArgs->usCommandName.ConvertToStdString() + (pArgs->bRunAsCommand ? " command" : " direct");
  if (pArgs->spRepNode != NULL_var) {
    KDNIPdmNode_var spIPdmNode;
    KDNIRepNode_var(pArgs->spRepNode)->GetPdmNode(&spIPdmNode, FALSE, nullptr);
    if (!!spIPdmNode) Made += " " + spIPdmNode->GetPdmKey().ConvertToStdString();
  }
  Made += " objects " + std::to_string(pArgs->PdmNodes.Size());
  if (pArgs->bHasOpenFileData) Made += " mode " + std::to_string(pArgs->iLoadMode);
  if (pArgs->bCreateNewVersion) Made += " new version";
  if (pArgs->usCustomAction != "") Made += " custom " + pArgs->usCustomAction.ConvertToStdString();
  ActionMade().push_back(Made);
  return new ActionRecordedCmd();
}

// What the recorded expand commands were made with.
std::vector<std::string>& ExpandMade() {
  static std::vector<std::string> s_Made;
  return s_Made;
}

CATCommand* fctCreateExpandRecorded(void* iArgument) {
  const KDNCmdCreationArgs* pArgs = KDNCmdCreationArgs::FromArgument(iArgument);
  if (!pArgs || !pArgs->pExpandInfo) return nullptr;
  std::string Made;
  KDNIPdmNode_var spIPdmNode;
  if (pArgs->spRepNode != NULL_var) KDNIRepNode_var(pArgs->spRepNode)->GetPdmNode(&spIPdmNode, FALSE, nullptr);
  if (!!spIPdmNode) Made += spIPdmNode->GetPdmKey().ConvertToStdString();
  KDNSchemaRelation* pRelation = pArgs->pExpandInfo->GetRelationPtr();
  Made += " " + (pRelation ? pRelation->GetName().ConvertToStdString() : std::string("no relation"));
  if (pArgs->pExpandInfo->GetExecutedFromQueryDialog()) Made += " from the query dialog";
  ExpandMade().push_back(Made);
  return new ActionRecordedCmd();
}

// The context actions on the selected lines: which command each makes for
// which node and how (one node: as a command of the session; several: one
// run at once per node), and which refuse a selection of several nodes.
TEST_F(QueryResultsTest, EachContextActionMakesItsCommandForTheSelectedNodes) {
  std::vector<std::unique_ptr<QrCommandStandIn>> StandIns;
  for (const char* pcClass : {"KDNOpenInArasCmd", "KDNUpdateItemCmd", "KDNReviseCmd", "KDNTempOpenCmd",
                              "KDNCopyAttributesCmd", "KDNRelateToPartCmd", "KDNRelateNonBomToPartCmd",
                              "KDNShowNeighborCmd", "KDNExecuteCmd", "KDNOpenCmd", "KDNDelNewestFileOfBusObjCmd",
                              "KDNSyncStrucFileToPartCmd"})
    StandIns.push_back(std::make_unique<QrCommandStandIn>(pcClass, &fctCreateActionRecorded));
  const std::string kOneNodeOnly = "Information 1037: This action works on one node only.\n";
  struct Case {
    const char* action;
    std::vector<int> rows;
    std::vector<std::string> made;
    std::string boxes;
  };
  const std::vector<Case> Cases = {
      {"OpenInAras", {1}, {"KDNOpenInArasCmd command objects 1"}, ""},
      {"OpenInAras", {0, 1}, {}, kOneNodeOnly},
      {"UpdateItem", {2}, {"KDNUpdateItemCmd command K3 objects 1"}, ""},
      {"UpdateItem", {0, 2}, {}, kOneNodeOnly},
      {"Revise", {0}, {"KDNReviseCmd command K1 objects 1"}, ""},
      {"CreateNewVersion",
       {0, 1, 2},
       {"KDNReviseCmd direct K1 objects 3 new version", "KDNReviseCmd direct K2 objects 3 new version",
        "KDNReviseCmd direct K3 objects 3 new version"},
       ""},
      {"TempOpen", {1}, {"KDNTempOpenCmd command K2 objects 1"}, ""},
      {"TempOpen", {0, 1}, {}, kOneNodeOnly},
      {"CopyAttributes", {0, 2}, {}, kOneNodeOnly},
      {"RelateToPart", {0}, {"KDNRelateToPartCmd command K1 objects 1"}, ""},
      {"RelateNonBomToPart", {1, 2}, {}, kOneNodeOnly},
      {"ShowNeighbor", {2}, {"KDNShowNeighborCmd command K3 objects 1"}, ""},
      {"Execute", {0, 1}, {}, kOneNodeOnly},
      {"Execute", {1}, {"KDNExecuteCmd command K2 objects 1"}, ""},
      {"AddTemp", {0, 2}, {}, kOneNodeOnly},
      {"DuplicateStructure", {1, 2}, {}, kOneNodeOnly},
      {"DuplicateSupersede", {}, {}, kOneNodeOnly},
      {"OpenCatalog", {0, 1}, {"KDNOpenCmd direct K1 objects 2 mode 9", "KDNOpenCmd direct K2 objects 2 mode 9"}, ""},
      {"OpenCatalogForEdit", {2}, {"KDNOpenCmd command K3 objects 1 mode 10"}, ""},
      {"OpenDrawingWithRelated3D", {0}, {"KDNOpenCmd command K1 objects 1 mode 5"}, ""},
      {"OpenDrawingWithRelated3DCurrent", {0}, {"KDNOpenCmd command K1 objects 1 mode 6"}, ""},
      {"DeleteNewestVersion", {0, 1}, {"KDNDelNewestFileOfBusObjCmd command objects 2"}, ""},
      {"SyncStrucFileToPart", {0, 1, 2}, {"KDNSyncStrucFileToPartCmd command objects 3"}, ""},
  };
  Answer({1, 2, 3});
  for (const Case& c : Cases) {
    SCOPED_TRACE(std::string(c.action) + " on " + std::to_string(c.rows.size()) + " lines");
    ActionMade().clear();
    (void)CATDlgNotifyDriver::TakeShownBoxes();
    Select(c.rows);
    const int iBefore = m_pQuery->GetCompletionSubscriptionCount();
    m_pQuery->OnContextMenuActionClicked(nullptr, nullptr, new CATUnicodeString(c.action));
    EXPECT_EQ(ActionMade(), c.made);
    std::string Boxes;
    for (const CATDlgNotifyDriver::Box& Box : CATDlgNotifyDriver::TakeShownBoxes())
      Boxes += std::string(Box.title.ConvertToChar()) + ": " + Box.text.ConvertToChar() + "\n";
    EXPECT_EQ(Boxes, c.boxes);
    // Only a command of the session reports its completion to the dialog.
    const bool bCommandMode = c.made.size() == 1 && c.made[0].find(" command") != std::string::npos;
    EXPECT_EQ(m_pQuery->GetCompletionSubscriptionCount(), iBefore + (bCommandMode ? 1 : 0));
    EXPECT_FALSE(m_pQuery->IsBeingDestroyed());
    CATApplication::MainApplication()->RunUntilIdle();
  }
  // The commands of the session that the test's selector never ran.
  for (CATCommand* pCommand : std::vector<CATCommand*>(ActionAlive())) pCommand->RequestDelayedDestruction();
  CATApplication::MainApplication()->RunUntilIdle();
}

// The texts of the boxes shown since the last call.
std::string QrShownBoxes() {
  std::string Text;
  for (const CATDlgNotifyDriver::Box& Box : CATDlgNotifyDriver::TakeShownBoxes())
    Text += std::string(Box.title.ConvertToChar()) + ": " + Box.text.ConvertToChar() + "\n";
  return Text;
}

// A logged-in session for the test's length: the program's documents open
// without telling the user to log in first.
struct QrLoggedIn {
  QrLoggedIn() { KDNGlobVarsUtil::SetLoginOk(TRUE); }
  ~QrLoggedIn() { KDNGlobVarsUtil::SetLoginOk(FALSE); }
};

// A custom action chosen in a line's menu makes its command, as a command of
// the session, for the clicked line's node; the clear buttons empty the shown
// class's search values and its result list with its nodes.
TEST_F(QueryResultsTest, ACustomActionRunsForTheClickedLineAndTheClearButtonsEmptyTheShownClass) {
  const QrCommandStandIn StandIn("KDNCusCtxActionCmd", &fctCreateActionRecorded);
  const QrLoggedIn LoggedIn;
  Answer({1, 2, 3});
  (void)QrShownBoxes();
  ActionMade().clear();
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::ContextMenu(List(), 2));
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::ChooseMenuItem(List(), "SubMenu2Id/Approve")) << CATDlgWidgetDriver::LastError();
  EXPECT_EQ(ActionMade(), std::vector<std::string>{"KDNCusCtxActionCmd command K3 objects 0 custom Approve"});
  // A menu item without its action name makes nothing.
  m_pQuery->OnCallCustomServerMethodClicked(nullptr, nullptr, nullptr);
  EXPECT_EQ(ActionMade().size(), 1u);
  EXPECT_FALSE(m_pQuery->IsBeingDestroyed());

  // A search value in the shown class's form.
  KDNFormAttrListCont* pForm = m_pQuery->GetVisibleFormAttrListCont();
  ASSERT_NE(pForm, nullptr);
  CATListValCATUnicodeString Names, Values;
  Names.Append("name");
  Values.Append("N*");
  ASSERT_EQ(S_OK, pForm->SetDialogAttributeValues(Names, Values, CATUnicodeString()));
  const auto FormValue = [pForm]() {
    CATListValCATUnicodeString ReadNames, ReadValues;
    EXPECT_EQ(S_OK, pForm->GetDialogAttributeValues(&ReadNames, &ReadValues));
    const int iAt = ReadNames.Locate("name");
    return iAt > 0 ? ReadValues[iAt].ConvertToStdString() : std::string("?");
  };
  ASSERT_EQ(FormValue(), "N*");
  m_pQuery->OnClearAttributeValues(nullptr, nullptr, nullptr);
  EXPECT_FALSE(m_pQuery->IsBeingDestroyed());
  EXPECT_EQ(FormValue(), "");
  EXPECT_EQ(Lines(), "N1 N2 N3") << "clearing the values keeps the results";

  m_pQuery->OnClearResultList(nullptr, nullptr, nullptr);
  EXPECT_EQ(List()->GetLineCount(), 0);
  EXPECT_EQ(m_pQuery->GetVisibleDialogElements()->m__ListOfRepNodes.Size(), 0);
  EXPECT_EQ(QrShownBoxes(), "");

  for (CATCommand* pCommand : std::vector<CATCommand*>(ActionAlive())) pCommand->RequestDelayedDestruction();
  CATApplication::MainApplication()->RunUntilIdle();
}

// "Open in a new PDM window" opens a window of its own whose roots are the
// selected lines' objects, or every line's when none is selected; the query
// dialog stays open.
TEST_F(QueryResultsTest, ANewPdmWindowShowsTheSelectedLinesOrAllOfThem) {
  const QrLoggedIn LoggedIn;
  Answer({1, 2, 3});
  struct Case {
    std::vector<int> rows;
    std::string roots;
  } Cases[] = {{{}, "K1 K2 K3"}, {{1}, "K2"}, {{2, 0}, "K1 K3"}};
  (void)QrShownBoxes();
  for (const Case& c : Cases) {
    SCOPED_TRACE(std::to_string(c.rows.size()) + " lines selected");
    CATFrmWindow* pBefore = CATFrmLayout::GetCurrentLayout() ? CATFrmLayout::GetCurrentLayout()->GetCurrentWindow() : nullptr;
    Select(c.rows);
    m_pQuery->OnContextMenuActionClicked(nullptr, nullptr, new CATUnicodeString("OpenInNewPdmWindow"));
    ASSERT_NE(CATFrmLayout::GetCurrentLayout(), nullptr);
    CATFrmWindow* pWindow = CATFrmLayout::GetCurrentLayout()->GetCurrentWindow();
    ASSERT_NE(pWindow, nullptr);
    EXPECT_NE(pWindow, pBefore) << "a window of its own";
    EXPECT_EQ(RootKeysOf(pWindow), c.roots);
    EXPECT_FALSE(m_pQuery->IsBeingDestroyed());
  }
  EXPECT_EQ(QrShownBoxes(), "");
}

// A double click runs the class's default action (a new PDM window here)
// for the one selected object, also when two selected lines show it; with
// two objects selected nothing runs.
TEST_F(QueryResultsTest, ADoubleClickRunsTheDefaultActionForOneObjectOnly) {
  const QrLoggedIn LoggedIn;
  Answer({1, 2, 3});
  // A fourth line shows the object of the second line once more.
  CATListValCATBaseUnknown_var PdmNodes, SecondShown;
  KDNIPdmNode_var spSecond;
  ASSERT_EQ(S_OK, KDNIRepNode_var(m_pQuery->GetActiveRepNodeList()[2])->GetPdmNode(&spSecond, FALSE, nullptr));
  PdmNodes.Append(spSecond);
  ASSERT_EQ(S_OK, KDNRepTreeUtil::CreateRepNodes(PdmNodes, &SecondShown));
  ASSERT_EQ(S_OK, m_pQuery->AddLinesToActiveList(SecondShown));
  ASSERT_EQ("N1 N2 N2 N3", Lines()) << "sorted by the name";
  struct Case {
    std::vector<int> rows;
    std::string roots;  // empty: no new window
  } Cases[] = {{{1}, "K2"}, {{0, 3}, ""}, {{1, 2}, "K2"}};
  (void)QrShownBoxes();
  for (const Case& c : Cases) {
    SCOPED_TRACE(std::to_string(c.rows.size()) + " lines selected");
    CATFrmWindow* pBefore = CATFrmLayout::GetCurrentLayout() ? CATFrmLayout::GetCurrentLayout()->GetCurrentWindow() : nullptr;
    Select(c.rows);
    List()->SendNotification(List(), List()->GetListActivateNotification());
    CATFrmWindow* pWindow = CATFrmLayout::GetCurrentLayout() ? CATFrmLayout::GetCurrentLayout()->GetCurrentWindow() : nullptr;
    if (c.roots.empty()) {
      EXPECT_EQ(pWindow, pBefore) << "no window was opened";
      continue;
    }
    ASSERT_NE(pWindow, nullptr);
    EXPECT_NE(pWindow, pBefore) << "a window of its own";
    EXPECT_EQ(RootKeysOf(pWindow), c.roots);
  }
  EXPECT_EQ(QrShownBoxes(), "");
}

// The title names the user, the database and the configuration context the
// session has; the busy title adds the wait text to it.
TEST_F(QueryResultsTest, TheTitleNamesTheLoginAndTheBusyTitleAddsTheWait) {
  const std::string Base = "PDM Query";
  struct Row {
    const char* user;  // "" no login data
    const char* database;
    const char* filter;  // the session's variant filter
    std::string title;
  } Rows[] = {
      {"", "", "Rel-3", Base},
      {"anna", "DemoDB", "", Base + " (logged in as anna, database: DemoDB)"},
      {"anna", "DemoDB", "*", Base + " (logged in as anna, database: DemoDB)"},
      {"anna", "DemoDB", "Rel-3", Base + " (logged in as anna, database: DemoDB, configuration: Rel-3)"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.title);
    KDNPdmSessionUtil::ClearSessionLoginInformation();
    if (*r.user) ASSERT_EQ(S_OK, KDNPdmSessionUtil::SetSessionLoginInformation(r.user, "pw", "<login/>", "Aras", r.database));
    ASSERT_EQ(S_OK, KDNStoreSession({{"CadDocStructMainClass", "Document Structure"},
                                     {"CatiaDocStructRelType", "Document Structure"},
                                     {"VariantFilterCondition", r.filter}}));
    ASSERT_EQ(S_OK, m_pQuery->SetKdnTitle());
    EXPECT_EQ(r.title, m_pQuery->GetTitle().ConvertToStdString());
    m_pQuery->SetBusyTitle(true);
    EXPECT_EQ(r.title + " - please wait ...", m_pQuery->GetTitle().ConvertToStdString());
    m_pQuery->SetBusyTitle(false);
    EXPECT_EQ(r.title, m_pQuery->GetTitle().ConvertToStdString());
  }
  KDNPdmSessionUtil::ClearSessionLoginInformation();
}

// While a request runs, switching replace-existing off only tells so: the
// next answer still replaces the lines.
TEST_F(QueryResultsTest, ReplaceExistingIsKeptWhileARequestRuns) {
  Answer({1, 2});
  (void)QrShownBoxes();
  KDNGVFakeAsyncRequest* pRequest = KDNGVFakeAsyncRequest::New();
  KDNGlobVarsUtil::SetAsyncPdmRequest(KDNIAsyncPdmRequest_var(pRequest), "test");
  pRequest->Release();
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Check(CATDlgWidgetDriver::FindWidget(m_pQuery, "ReplaceExistingCheckButton"),
                                            false));
  KDNGlobVarsUtil::SetAsyncPdmRequest(KDNIAsyncPdmRequest_var(), "");
  EXPECT_NE(QrShownBoxes().find("still running in the background"), std::string::npos);
  EXPECT_TRUE(m_pQuery->GetReplaceExisting());
  Answer({3});
  EXPECT_EQ(Lines(), "N3");
}

// The same dialog with the link check buttons shown.
class QueryResultsWithLinksTest : public QueryResultsTest {
 protected:
  void SetUp() override {
    QueryResultsTest::SetUp();
    if (HasFatalFailure()) return;
    m_pQuery->RequestDelayedDestruction();
    kdn_current_schema_test::SchemaXml Xml = FrameSchemaXml();
    Xml.Add("<attribute name=\"name\" displayName=\"Name\"/>");
    Xml.Add("<showLoadWithLinkInQuery value=\"true\"/><showLoadWithDrawingInQuery value=\"true\"/>");
    Xml.Add(kSchema);
    ASSERT_EQ(S_OK, m_Schema.Install(Xml)) << m_Schema.LastError();
    m_pQuery = new KDNQueryDialog("KDNQueryDialog", 0x2040001);
    ASSERT_EQ(S_OK, m_pQuery->Build());
    m_pQuery->SetVisibility(CATDlgShow);
  }
};

// The class's link check buttons, as the user ticks them, decide how "Open"
// loads the selected line: with links, with the drawing, or plain.
TEST_F(QueryResultsWithLinksTest, TheTickedLinkButtonsDecideHowOpenLoads) {
  const QrCommandStandIn StandIn("KDNOpenCmd", &fctCreateActionRecorded);
  Answer({1, 2});
  ASSERT_NE(m_pQuery->GetVisibleDialogElements()->m__LinkFrame, nullptr);
  CATDialog* pWithLinks = m_pQuery->GetVisibleDialogElements()->m__LinkFrame->GetChildFromChildNumber(1);
  CATDialog* pWithDrawing = m_pQuery->GetVisibleDialogElements()->m__LinkFrame->GetChildFromChildNumber(2);
  ASSERT_NE(pWithLinks, nullptr);
  ASSERT_NE(pWithDrawing, nullptr);
  const struct {
    bool bLinks, bDrawing;
    const char* pcMade;
  } Ticks[] = {{false, false, "KDNOpenCmd command K1 objects 0"},
               {true, false, "KDNOpenCmd command K1 objects 0 mode 1"},
               {false, true, "KDNOpenCmd command K1 objects 0 mode 8"},
               {true, true, "KDNOpenCmd command K1 objects 0 mode 8"}};
  for (const auto& t : Ticks) {
    SCOPED_TRACE(t.pcMade);
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Check(pWithLinks, t.bLinks)) << CATDlgWidgetDriver::LastError();
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Check(pWithDrawing, t.bDrawing)) << CATDlgWidgetDriver::LastError();
    ActionMade().clear();
    Select({0});
    m_pQuery->OnContextMenuActionClicked(nullptr, nullptr, new CATUnicodeString("Open"));
    EXPECT_EQ(ActionMade(), std::vector<std::string>{t.pcMade});
    CATApplication::MainApplication()->RunUntilIdle();
  }
  for (CATCommand* pCommand : std::vector<CATCommand*>(ActionAlive())) pCommand->RequestDelayedDestruction();
  CATApplication::MainApplication()->RunUntilIdle();
}

// With the schema showing both buttons, the expand window's link buttons
// take the user's options; a part class names its links button after the
// part. In the session of the BOM part structure the drawing button stays
// hidden and unticked.
TEST_F(QueryResultsWithLinksTest, TheExpandWindowsLinkButtonsTakeTheUsersOptions) {
  Answer({1});
  const struct {
    const char* pcClass;
    bool bLinks, bDrawing;
    const char* pcLinksText;
    bool bBom;
  } Rows[] = {{"TST_Doc", true, false, "Load with links", false},
              {"TST_Doc", false, true, "Load with links", false},
              {"CAD/Mechanical/Part", true, true, "Load part with links", false},
              {"TST_Doc", true, true, "Load with links", true}};
  const auto StoreSession = [](bool bBom) {
    return KDNStoreSession({{"CadDocStructMainClass", "Document Structure"},
                            {"CatiaDocStructRelType", "Document Structure"},
                            {"UseBomPartStructure", bBom ? "true" : "false"}});
  };
  for (const auto& r : Rows) {
    SCOPED_TRACE(std::string(r.pcClass) + (r.bLinks ? " links" : "") + (r.bDrawing ? " drawing" : "") +
                 (r.bBom ? " BOM" : ""));
    ASSERT_EQ(S_OK, StoreSession(r.bBom));
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetShowLoadWithLinks(r.bLinks ? TRUE : FALSE));
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetShowLoadWithDrawing(r.bDrawing ? TRUE : FALSE));
    KDNQueryExpandDialog* pExpand = new KDNQueryExpandDialog();
    pExpand->Build(r.pcClass, m_pQuery->GetActiveRepNodeList(), "Found by the server");
    ASSERT_FALSE(pExpand->IsBeingDestroyed());
    ASSERT_NE(pExpand->GetVisibleDialogElements(), nullptr);
    CATDlgFrame* pLinkFrame = pExpand->GetVisibleDialogElements()->m__LinkFrame;
    ASSERT_NE(pLinkFrame, nullptr);
    EXPECT_EQ(std::string(pLinkFrame->GetName().CastToCharPtr()), r.pcClass);
    CATDlgCheckButton* pWithLinks = dynamic_cast<CATDlgCheckButton*>(pLinkFrame->GetChildFromChildNumber(1));
    CATDlgCheckButton* pWithDrawing = dynamic_cast<CATDlgCheckButton*>(pLinkFrame->GetChildFromChildNumber(2));
    ASSERT_NE(pWithLinks, nullptr);
    ASSERT_NE(pWithDrawing, nullptr);
    EXPECT_EQ(std::string(pWithLinks->GetName().CastToCharPtr()), r.pcLinksText);
    EXPECT_EQ(std::string(pWithDrawing->GetName().CastToCharPtr()), "Load with drawing");
    EXPECT_EQ(pWithLinks->GetVisibility(), static_cast<CATULong>(CATDlgShow));
    EXPECT_EQ(pWithDrawing->GetVisibility(), static_cast<CATULong>(r.bBom ? CATDlgHide : CATDlgShow));
    EXPECT_EQ(pWithLinks->GetState(), static_cast<CATULong>(r.bLinks ? CATDlgCheck : CATDlgUncheck));
    EXPECT_EQ(pWithDrawing->GetState(),
              static_cast<CATULong>(r.bDrawing && !r.bBom ? CATDlgCheck : CATDlgUncheck));
    pExpand->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
  }
  ASSERT_EQ(S_OK, StoreSession(false));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetShowLoadWithLinks(TRUE));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetShowLoadWithDrawing(TRUE));
}

// A revise command of the tests that moves its node's line to the end of the
// list, as a revise replaces the line of the old revision by the new one's;
// the command of "K3" also takes away the last line (that of "K2", added
// before in the same action). Each records the lines shown when it starts.
KDNQueryDialog* g_pQrMovingDialog = nullptr;
std::vector<std::string>& MovingSeen() {
  static std::vector<std::string> s_Seen;
  return s_Seen;
}

class MovingReviseCmd : public KDNCmd {
 public:
  explicit MovingReviseCmd(const KDNCmdCreationArgs& iArgs)
      : KDNCmd("KDNReviseCmd", FALSE, FALSE, FALSE, FALSE), m_spRepNode(iArgs.spRepNode) {}
  HRESULT Execute() override {
    KDNQueryDialog* pDialog = g_pQrMovingDialog;
    CATDlgMultiList* pList =
        dynamic_cast<CATDlgMultiList*>(pDialog->GetVisibleDialogElements()->m__ResultFrame->GetChildFromChildNumber(1));
    const CATListValCATBaseUnknown_var& Nodes = pDialog->GetActiveRepNodeList();
    // Every line shown still shows its node.
    std::string Seen;
    for (int i = 0; i < pList->GetLineCount(); ++i) {
      CATUnicodeString usName;
      pList->GetColumnItem(1, usName, i);
      KDNIPdmNode_var spIPdmNode;
      KDNIRepNode_var(Nodes[i + 1])->GetPdmNode(&spIPdmNode, FALSE, nullptr);
      Seen += std::string(i ? " " : "") + usName.ConvertToStdString() +
              (usName.ConvertToStdString() == "N" + spIPdmNode->GetPdmKey().ConvertToStdString().substr(1) ? "" : "!");
    }
    MovingSeen().push_back(Seen);
    KDNIPdmNode_var spIPdmNode;
    KDNIRepNode_var(m_spRepNode)->GetPdmNode(&spIPdmNode, FALSE, nullptr);
    CATListValCATBaseUnknown_var Moved;
    Moved.Append(m_spRepNode);
    CATListValCATBaseUnknown_var Gone(Moved);
    if (spIPdmNode->GetPdmKey() == "K3") Gone.Append(Nodes[Nodes.Size()]);
    HRESULT hr = pDialog->RemoveLinesFromActiveList(Gone, false);
    if (SUCCEEDED(hr)) hr = pDialog->AddLinesToActiveList(Moved);
    return hr;
  }

 private:
  CATBaseUnknown_var m_spRepNode;
};

CATCommand* fctCreateMovingRevise(void* iArgument) {
  const KDNCmdCreationArgs* pArgs = KDNCmdCreationArgs::FromArgument(iArgument);
  return pArgs ? new MovingReviseCmd(*pArgs) : nullptr;
}

// The commands of several selected lines each replace their line; the list
// is redrawn once, after the last: from the first line taken away until
// then it shows no line (none with a wrong node), and a line added in the
// action and taken away again is simply gone.
TEST_F(QueryResultsTest, SeveralLinesReplacedAreRedrawnOnceAtTheEnd) {
  const QrCommandStandIn StandIn("KDNReviseCmd", &fctCreateMovingRevise);
  g_pQrMovingDialog = m_pQuery;
  MovingSeen().clear();
  Answer({1, 2, 3, 4});
  Select({0, 1, 2});
  m_pQuery->OnContextMenuActionClicked(nullptr, nullptr, new CATUnicodeString("Revise"));
  EXPECT_EQ(MovingSeen(), (std::vector<std::string>{"N1 N2 N3 N4", "", ""}));
  // The one redraw sorts by the class's sort column (the names).
  EXPECT_EQ(Lines(), "N1 N3 N4");
  g_pQrMovingDialog = nullptr;
  CATApplication::MainApplication()->RunUntilIdle();
}

// A load whose command cannot be made gives the dialog its normal title and
// the exchange folder's set-aside files their names back.
CATCommand* fctCreateNoLoad(void*) { return nullptr; }

TEST_F(QueryResultsTest, ALoadThatEndsEarlyPutsTheSetAsideFilesBack) {
  const QrCommandStandIn StandIn("KDNLoadAllStructureCmd", &fctCreateNoLoad);
  const std::string ExMap = m_Schema.ExMapDir();
  kdn_test::WriteFile(ExMap + "/Old.CATPart", "old");
  std::string Xml = "<response><function>" +
                    ObjectXml("K1", "TST_Doc", AttrXml("name", "N1") + kdn_response_xml::KdnInfoXml({{"CatiaPartNumber", "P-1"}})) +
                    "</function></response>";
  ASSERT_EQ(S_OK, m_pQuery->UpdateWithQueryResponse(kdn_test::ParseDocument(Xml.c_str()), FALSE));
  const std::string Normal = m_pQuery->GetTitle().ConvertToStdString();
  m_pQuery->OnContextMenuActionClicked(nullptr, nullptr, new CATUnicodeString("LoadStructure"));
  EXPECT_TRUE(std::filesystem::exists(ExMap + "/Old.CATPart"));
  EXPECT_FALSE(std::filesystem::exists(ExMap + "/KDNBACKUP_Old.CATPart"));
  EXPECT_EQ(m_pQuery->GetTitle().ConvertToStdString(), Normal);
  // The command that could not be made is named and the dialog closes.
  CATDlgDialog* pInfoList = CATDlgWidgetDriver::FindLiveDialog("KDNInfoListDialog");
  ASSERT_NE(pInfoList, nullptr);
  EXPECT_NE(CATDlgWidgetDriver::Dump(pInfoList).find("KDNLoadAllStructureCmd"), std::string::npos);
  EXPECT_TRUE(m_pQuery->IsBeingDestroyed());
  m_pQuery = nullptr;
  CATApplication::MainApplication()->RunUntilIdle();
}

// A load command of the tests: each records its node and how it was made
// ("command": started on its own, "direct": run by the dialog) and whether
// the dialog ran it.
std::vector<std::string>& QrLoads() {
  static std::vector<std::string> s_Loads;
  return s_Loads;
}

class QrRecordingLoadCmd : public KDNCmd {
 public:
  // bDiscardInfoList: the command discards the previous information list,
  // as the load commands do.
  explicit QrRecordingLoadCmd(const KDNCmdCreationArgs& iArgs, unsigned char bDiscardInfoList = FALSE)
      : KDNCmd("KDNLoadAllStructureCmd", FALSE, bDiscardInfoList, FALSE, FALSE), m_spRepNode(iArgs.spRepNode) {
    QrLoads().push_back(Key() + (iArgs.bRunAsCommand ? " command" : " direct") +
                        (iArgs.bHasOpenFileData ? " links " + std::to_string(iArgs.iLoadMode) : "") +
                        (iArgs.bForDrawingModels ? " drawing models" : "") +
                        (iArgs.bLoadWithDrawing ? " with drawing" : "") +
                        (iArgs.iShowRelatedDrawings >= 0
                             ? " related drawings " + std::to_string(iArgs.iShowRelatedDrawings)
                             : ""));
    // A command started on its own ends itself.
    if (iArgs.bRunAsCommand) RequestDelayedDestruction();
  }
  HRESULT Execute() override {
    QrLoads().push_back(Key() + " run");
    return S_OK;
  }

 private:
  std::string Key() const {
    KDNIPdmNode_var spIPdmNode;
    KDNIRepNode_var(m_spRepNode)->GetPdmNode(&spIPdmNode, FALSE, nullptr);
    return !!spIPdmNode ? spIPdmNode->GetPdmKey().ConvertToStdString() : "?";
  }
  CATBaseUnknown_var m_spRepNode;
};

CATCommand* fctCreateRecordingLoad(void* iArgument) {
  const KDNCmdCreationArgs* pArgs = KDNCmdCreationArgs::FromArgument(iArgument);
  return pArgs ? new QrRecordingLoadCmd(*pArgs) : nullptr;
}

CATCommand* fctCreateDiscardingLoad(void* iArgument) {
  const KDNCmdCreationArgs* pArgs = KDNCmdCreationArgs::FromArgument(iArgument);
  return pArgs ? new QrRecordingLoadCmd(*pArgs, TRUE) : nullptr;
}

// The PDM messages of the information list (the list made when there is none).
std::vector<std::string> QrInfoListPdmMessages() {
  std::vector<std::string> Texts;
  KDNIGlobal_var spIGlobal;
  KDNInfoListDialog* pInfoList = nullptr;
  if (FAILED(KDNGlobVarsUtil::GetGlobalInterface(&spIGlobal)) || !spIGlobal ||
      FAILED(spIGlobal->GetInfoListDialogPtr(&pInfoList, TRUE)) || !pInfoList)
    return Texts;
  CATListValKDNPdmMessage Messages;
  pInfoList->GetPdmMessages(&Messages);
  for (int i = 1; i <= Messages.Size(); ++i) {
    CATUnicodeString usText;
    Messages[i].GetMessageW(&usText);
    Texts.push_back(usText.ConvertToStdString());
  }
  return Texts;
}

// The load commands discard the information list when they are made; the
// PDM messages it held before the load are listed again afterwards.
TEST_F(QueryResultsTest, TheInformationListsPdmMessagesOutliveTheLoadCommands) {
  const QrCommandStandIn StandIn("KDNLoadAllStructureCmd", &fctCreateDiscardingLoad);
  std::string Xml = "<response><function>";
  for (int n : {1, 2})
    Xml += ObjectXml("K" + std::to_string(n), "TST_Doc",
                     AttrXml("name", "N" + std::to_string(n)) +
                         kdn_response_xml::KdnInfoXml({{"CatiaPartNumber", "P-" + std::to_string(n)}}));
  Xml += "</function></response>";
  ASSERT_EQ(S_OK, m_pQuery->UpdateWithQueryResponse(kdn_test::ParseDocument(Xml.c_str()), FALSE));
  KDNIGlobal_var spIGlobal;
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetGlobalInterface(&spIGlobal));
  KDNInfoListDialog* pInfoList = nullptr;
  ASSERT_EQ(S_OK, spIGlobal->GetInfoListDialogPtr(&pInfoList, TRUE));
  CATListValKDNPdmMessage Before;
  Before.Append(KDNPdmMessage("locked by another user", KDN_PDM_MESSAGE_TYPE_WARNING));
  ASSERT_EQ(S_OK, pInfoList->AddMessagesFromPdm(Before, FALSE, FALSE));
  ASSERT_TRUE(KDNGlobVarsUtil::GetEmptyInfoListDialogBeforeNewCommand());

  QrLoads().clear();
  Select({0, 1});
  m_pQuery->OnContextMenuActionClicked(nullptr, nullptr, new CATUnicodeString("LoadStructure"));
  EXPECT_EQ(QrLoads(), (std::vector<std::string>{"K1 direct", "K1 run", "K2 direct", "K2 run"}));
  EXPECT_EQ(QrInfoListPdmMessages(), std::vector<std::string>{"locked by another user"});
  EXPECT_FALSE(m_pQuery->IsBeingDestroyed());
  CATApplication::MainApplication()->RunUntilIdle();
}

// One selected line: one load command started on its own, which the dialog
// does not run. Several: one command per line, each run by the dialog in
// the order of the lines; two objects of one part number and one key both
// load.
TEST_F(QueryResultsTest, OneLineStartsItsLoadSeveralAreLoadedOneAfterTheOther) {
  const QrCommandStandIn StandIn("KDNLoadAllStructureCmd", &fctCreateRecordingLoad);
  std::string Xml = "<response><function>";
  for (int n : {1, 2, 3})
    Xml += ObjectXml("K" + std::to_string(n), "TST_Doc",
                     AttrXml("name", "N" + std::to_string(n)) +
                         kdn_response_xml::KdnInfoXml({{"CatiaPartNumber", "P-" + std::to_string(n)}}));
  Xml += "</function></response>";
  ASSERT_EQ(S_OK, m_pQuery->UpdateWithQueryResponse(kdn_test::ParseDocument(Xml.c_str()), FALSE));
  const struct {
    std::vector<int> rows;
    std::vector<std::string> loads;
  } Rows[] = {
      {{1}, {"K2 command"}},
      {{2, 0}, {"K1 direct", "K1 run", "K3 direct", "K3 run"}},
  };
  for (const auto& r : Rows) {
    SCOPED_TRACE(::testing::PrintToString(r.rows));
    QrLoads().clear();
    Select(r.rows);
    m_pQuery->OnContextMenuActionClicked(nullptr, nullptr, new CATUnicodeString("LoadStructure"));
    EXPECT_EQ(QrLoads(), r.loads);
    EXPECT_FALSE(m_pQuery->IsBeingDestroyed());
    CATApplication::MainApplication()->RunUntilIdle();
  }
  // The same object given twice passes the check of part numbers.
  QrLoads().clear();
  CATListValCATBaseUnknown_var Twice;
  Twice.Append(m_pQuery->GetActiveRepNodeList()[1]);
  Twice.Append(m_pQuery->GetActiveRepNodeList()[1]);
  unsigned char bForDrawingModels = FALSE;
  EXPECT_EQ(S_OK, m_pQuery->LoadStructure(Twice, "LoadStructure", nullptr, &bForDrawingModels));
  EXPECT_EQ(QrLoads(), (std::vector<std::string>{"K1 direct", "K1 run", "K1 direct", "K1 run"}));
  CATApplication::MainApplication()->RunUntilIdle();

  // With the links ticked (the frame of a class of CATIA files; this one's
  // is hidden): the load mode follows the action's expand mode (as saved,
  // current, released).
  CATDlgCheckButton* pLinksButton =
      dynamic_cast<CATDlgCheckButton*>(m_pQuery->GetVisibleDialogElements()->m__LinkFrame->GetChildFromChildNumber(1));
  ASSERT_NE(nullptr, pLinksButton);
  pLinksButton->SetState(CATDlgCheck);
  for (const auto& Row : std::vector<std::pair<const char*, const char*>>{
           {"LoadStructure", "K1 direct links 2"},
           {"LoadStructureCurrent", "K1 direct links 3"},
           {"LoadStructureReleased", "K1 direct links 4"}}) {
    SCOPED_TRACE(Row.first);
    QrLoads().clear();
    EXPECT_EQ(S_OK, m_pQuery->LoadStructure(Twice, Row.first, nullptr, &bForDrawingModels));
    EXPECT_EQ(QrLoads(), (std::vector<std::string>{Row.second, "K1 run", Row.second, "K1 run"}));
    CATApplication::MainApplication()->RunUntilIdle();
  }
  // A load context handed in learns that the links are handled here; one
  // of a load without links does not, nor one on a site whose main document
  // relation class is the document-structure relation itself, whose links
  // the query cannot see (the load brings them).
  const auto LinksHandled = [&](bool bLinks) {
    pLinksButton->SetState(bLinks ? CATDlgCheck : CATDlgUncheck);
    KDNILoadCtx_var spILoadCtx;
    EXPECT_EQ(S_OK, KDNContextUtil::CreateContext("test", &spILoadCtx));
    EXPECT_EQ(S_OK, m_pQuery->LoadStructure(Twice, "LoadStructure", &spILoadCtx, &bForDrawingModels));
    CATApplication::MainApplication()->RunUntilIdle();
    CATUnicodeString usHandled;
    if (!spILoadCtx || FAILED(spILoadCtx->GetAttr("LinksHandledInQuery", &usHandled))) {
      CATError::CATCleanLastError();
      return std::string("not set");
    }
    return usHandled.ConvertToStdString();
  };
  EXPECT_EQ("not set", LinksHandled(true));
  EXPECT_EQ("not set", LinksHandled(false));
  ASSERT_EQ(S_OK, KDNStoreSession({{"CadDocStructMainClass", "Document Structure"},
                                   {"CatiaDocStructRelType", "Document Child"}}));
  EXPECT_EQ("true", LinksHandled(true));
  EXPECT_EQ("not set", LinksHandled(false));
  ASSERT_EQ(S_OK, KDNStoreSession({{"CadDocStructMainClass", "Document Structure"},
                                   {"CatiaDocStructRelType", "Document Structure"}}));
  pLinksButton->SetState(CATDlgUncheck);

  // The 3D models of drawings being opened are loaded as such.
  QrLoads().clear();
  unsigned char bDrawingModels = TRUE;
  EXPECT_EQ(S_OK, m_pQuery->LoadStructure(Twice, "LoadStructure", nullptr, &bDrawingModels));
  EXPECT_EQ(QrLoads(), (std::vector<std::string>{"K1 direct drawing models", "K1 run", "K1 direct drawing models",
                                                 "K1 run"}));
  CATApplication::MainApplication()->RunUntilIdle();

  // In a session of the BOM part structure each command is told whether the
  // related drawings come along, as the user's option says where the link
  // frame shows no button for it; the 3D models of drawings being opened are
  // not.
  ASSERT_EQ(S_OK, KDNStoreSession({{"CadDocStructMainClass", "Document Structure"},
                                   {"CatiaDocStructRelType", "Document Structure"},
                                   {"UseBomPartStructure", "true"},
                                   {"BomPartStructRelType", "Document Structure"},
                                   {"CatiaFileType", "CAD"},
                                   {"CATPartType", "CAD Part"},
                                   {"CATProductType", "CAD Assembly"}}));
  const struct {
    CATBoolean bShowDrawings;
    unsigned char bModels;
    const char* pcMade;
  } BomRows[] = {{TRUE, FALSE, "K1 direct related drawings 1"},
                 {FALSE, FALSE, "K1 direct related drawings 0"},
                 {TRUE, TRUE, "K1 direct drawing models"}};
  for (const auto& Row : BomRows) {
    SCOPED_TRACE(Row.pcMade);
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetShowCATDrawings(Row.bShowDrawings));
    unsigned char bModels = Row.bModels;
    QrLoads().clear();
    EXPECT_EQ(S_OK, m_pQuery->LoadStructure(Twice, "LoadStructure", nullptr, &bModels));
    EXPECT_EQ(QrLoads(), (std::vector<std::string>{Row.pcMade, "K1 run", Row.pcMade, "K1 run"}));
    CATApplication::MainApplication()->RunUntilIdle();
  }
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetShowCATDrawings(TRUE));
  ASSERT_EQ(S_OK, KDNStoreSession({{"CadDocStructMainClass", "Document Structure"},
                                   {"CatiaDocStructRelType", "Document Structure"}}));

  // Two versions of one part number (another key): refused before anything
  // is expanded or loaded, the user told which part; the title is normal.
  const std::string Normal = m_pQuery->GetTitle().ConvertToStdString();
  std::string Other = "<response><function>" +
                      ObjectXml("K9", "TST_Doc", AttrXml("name", "N9") +
                                                     kdn_response_xml::KdnInfoXml({{"CatiaPartNumber", "P-1"}})) +
                      "</function></response>";
  ASSERT_EQ(S_OK, m_pQuery->UpdateWithQueryResponse(kdn_test::ParseDocument(Other.c_str()), FALSE));
  CATListValCATBaseUnknown_var TwoVersions;
  TwoVersions.Append(Twice[1]);
  TwoVersions.Append(m_pQuery->GetActiveRepNodeList()[1]);
  ASSERT_NE(Twice[1], TwoVersions[2]);
  QrLoads().clear();
  CATDlgNotifyDriver::TakeShownBoxes();
  EXPECT_EQ(S_OK, m_pQuery->LoadStructure(TwoVersions, "LoadStructure", nullptr, &bForDrawingModels));
  EXPECT_EQ(QrLoads(), std::vector<std::string>());
  std::vector<std::string> Shown;
  for (const CATDlgNotifyDriver::Box& Box : CATDlgNotifyDriver::TakeShownBoxes())
    Shown.push_back(Box.text.ConvertToStdString());
  EXPECT_EQ(Shown, std::vector<std::string>{"More than one version of \"P-1\" is selected."});
  EXPECT_EQ(m_pQuery->GetTitle().ConvertToStdString(), Normal);
  CATApplication::MainApplication()->RunUntilIdle();
}

}  // namespace query_results_test
