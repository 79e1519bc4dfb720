// The update-parameters dialog's row of server-defined widgets: built from
// the schema form "UpdDlgCustomFrame" with the choices and initial values the
// server's "CustomMethod_PostProcUpdateInfo" gives, the user's choices handed
// to the post-processing, and the server's check that may refuse them before
// anything is uploaded.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CATDlgCheckButton.h"
#include "CATDlgCombo.h"
#include "CATDlgFrame.h"
#include "CATDlgNotifyDriver.h"
#include "CATDlgPushButton.h"
#include "CATDlgWidgetDriver.h"
#include "KDNInfoListDialog.h"
#include "KDNUpdateRunTestFixture.h"

namespace {

typedef KDNEUpdatePdmMgrOnUpdPdmMgrTestAccess UpdCustomAccess;

const char* const kUpdCustomPdm =
    "FA (CATProduct file ASM.CATProduct, pn=ASM" UPDRUN_FILE ")\n"
    "FA -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF" UPDRUN_FILE ")\n";
const char* const kUpdCustomCatia =
    "ASM.CATProduct\n"
    "  Leaf.1 LEAF.CATPart\n";

// Two frames: a bordered, titled one with a drop-down list and two check
// buttons (one without a label), and a plain one whose only attribute is of
// a type that gives no widget.
const char* const kUpdCustomForm =
    "<form name=\"UpdDlgCustomFrame\" info=\"visible=true|title=true\">"
    "<frame name=\"Opts\" displayName=\"Options\" info=\"visible=true|title=true\">"
    "<cusAttr name=\"Mode\" displayName=\"Mode\" widgetType=\"ComboBox\"/>"
    "<cusAttr name=\"Notify\" widgetType=\"Button\"/>"
    "<cusAttr name=\"Lock\" displayName=\"Lock\" widgetType=\"Button\"/>"
    "</frame>"
    "<frame name=\"More\"><cusAttr name=\"Odd\" widgetType=\"Slider\"/></frame>"
    "</form>";

// The answer of a custom server method: the attributes of its first object
// and the transaction's "resultSuccess".
std::string UpdCustomAnswer(const std::string& iAttributes, const char* pcResultSuccess) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"getMethodResult\"><o>" +
         iAttributes + "</o></function><resultSuccess>" + pcResultSuccess + "</resultSuccess></response>\n";
}

class UpdParamsCustomTest : public KDNUpdateRunTest {
 protected:
  std::string MoreSchema() const override { return m_sForm; }
  void SetUp() override {
    KDNUpdateRunTest::SetUp();
    CATDlgNotifyDriver::Reset();
  }
  void TearDown() override {
    if (m_pInfoList) {
      m_pGlobal->m_pInfoListDialog = nullptr;
      m_pInfoList->RequestDelayedDestruction();
      CATCommandSelector::DestroyPending();
      m_pInfoList = nullptr;
    }
    for (const char* pcName : {"MoveRelsToCurrent", "ReconnectForDialog"})
      KDNErrorUtil::ForgetError(KDNGlobVarsUtil::RemoveUpdateParameter(pcName));
    KDNUpdateRunTest::TearDown();
  }
  // The session names the methods, the server answers the widget
  // definitions, the run executed up to its shown dialog.
  KDNUpdateParamsDialog* ShownDialog(const KDNSessionAttrs& iMethods, const std::string& iInfo) {
    Session(iMethods);
    if (::testing::Test::HasFatalFailure()) return nullptr;
    Load(kUpdCustomPdm, kUpdCustomCatia, "FA");
    if (::testing::Test::HasFatalFailure()) return nullptr;
    if (CATDocument* pDocument = Document("LEAF.CATPart")) pDocument->SetDirty(TRUE);
    m_pPeer->SetResponse("getMethodResult", UpdCustomAnswer("<a name=\"PostProcUpdateInfo\">" + iInfo + "</a>", ""));
    m_spMgr = NewRun();
    EXPECT_EQ("ok", ErrorKey(m_spMgr->Execute())) << InfoList();
    KDNUpdateParamsDialog* pDialog = OpenDialog();
    EXPECT_NE(nullptr, pDialog);
    return pDialog;
  }
  // The method bodies the server received, in order.
  std::vector<std::string> MethodRequests() const {
    std::vector<std::string> Requests;
    for (const auto& Entry : m_pPeer->Journal())
      if (Entry.action == "getMethodResult" && !Entry.requests.empty()) Requests.push_back(Entry.requests[0].text);
    return Requests;
  }
  static CATDialog* Widget(KDNUpdateParamsDialog* pDialog, const char* pcName) {
    return pDialog && pDialog->GetCustomWidgetFrame()
               ? CATDlgWidgetDriver::FindWidget(pDialog->GetCustomWidgetFrame(), pcName)
               : nullptr;
  }
  static std::string UpdInfo(KDNUpdateParamsDialog* pDialog, const char* pcName) {
    CATBoolean bFound = FALSE;
    KDNIPdmUpdCtx_var spCtx = pDialog->GetPdmUpdateContextIntf();
    return !spCtx ? "(no context)" : spCtx->GetUpdInfoAttrVal(pcName, &bFound).ConvertToStdString();
  }
  static std::vector<std::string> Sorted(const std::string& iJoined) {
    std::vector<std::string> Parts;
    size_t iStart = 0;
    while (iStart <= iJoined.size() && !iJoined.empty()) {
      const size_t iEnd = iJoined.find('|', iStart);
      Parts.push_back(iJoined.substr(iStart, iEnd == std::string::npos ? std::string::npos : iEnd - iStart));
      if (iEnd == std::string::npos) break;
      iStart = iEnd + 1;
    }
    std::sort(Parts.begin(), Parts.end());
    return Parts;
  }
  // A real information list for the run's messages.
  KDNInfoListDialog* InfoListDialog() {
    if (!m_pInfoList) {
      m_pInfoList = new KDNInfoListDialog();
      m_pGlobal->m_pInfoListDialog = m_pInfoList;
    }
    return m_pInfoList;
  }
  std::string m_sForm = kUpdCustomForm;
  KDNIUpdatePdmMgr_var m_spMgr;
  KDNInfoListDialog* m_pInfoList = nullptr;
};

const KDNSessionAttrs kUpdCustomInfoMethod = {{"CustomMethod_PostProcUpdateInfo", "KdnUpdDlgInfo"}};

// The server is asked for the widgets by name (drop-down lists, then check
// buttons); the row is laid out as the schema says and starts from the
// server's values: "true" checks a button, "no" does not.
TEST_F(UpdParamsCustomTest, TheRowIsBuiltFromTheSchemaWithTheServersValues) {
  KDNUpdateParamsDialog* pDialog =
      ShownDialog(kUpdCustomInfoMethod, "Mode|||Fast|F||Exact|E|||||Notify=true|Lock=no");
  ASSERT_NE(nullptr, pDialog);
  const std::vector<std::string> Requests = MethodRequests();
  ASSERT_EQ(1u, Requests.size());
  EXPECT_NE(std::string::npos, Requests[0].find("KdnUpdDlgInfo")) << Requests[0];
  EXPECT_NE(std::string::npos, Requests[0].find("Mode||Notify|Lock")) << Requests[0];
  EXPECT_EQ("Mode|||Fast|F||Exact|E|||||Notify=true|Lock=no", pDialog->GetPostProcUpdateInfoMethodResponse().ConvertToStdString());

  CATDlgFrame* pRow = pDialog->GetCustomWidgetFrame();
  ASSERT_NE(nullptr, pRow);
  struct Place {
    const char* pcPath;
    int iRow, iColumn;
  } const Places[] = {{"Opts", 0, 1},          {"More", 0, 3},           {"Opts/ModeLabel", 0, 1},
                      {"Opts/Mode", 0, 3},     {"Opts/Notify", 0, 7},    {"Opts/LockLabel", 0, 9},
                      {"Opts/Lock", 0, 11}};
  for (const Place& P : Places) {
    SCOPED_TRACE(P.pcPath);
    CATDialog* pWidget = Widget(pDialog, P.pcPath);
    ASSERT_NE(nullptr, pWidget);
    EXPECT_EQ(P.iRow, pWidget->GetGridConstraints().row);
    EXPECT_EQ(P.iColumn, pWidget->GetGridConstraints().column);
  }
  EXPECT_EQ(nullptr, Widget(pDialog, "Opts/NotifyLabel")) << "no display name, no label";
  EXPECT_EQ(nullptr, Widget(pDialog, "More/Odd")) << "an unknown widget type gives no widget";
  // Titles where the info asks for them (the schema catalogue's text of the
  // display name, else the frame's name); the plain frame has none.
  EXPECT_EQ("Opts", static_cast<CATDialog*>(Widget(pDialog, "Opts"))->GetTitle().ConvertToStdString());
  EXPECT_EQ("", static_cast<CATDialog*>(Widget(pDialog, "More"))->GetTitle().ConvertToStdString());

  CATDlgCombo* pMode = dynamic_cast<CATDlgCombo*>(Widget(pDialog, "Opts/Mode"));
  ASSERT_NE(nullptr, pMode);
  ASSERT_EQ(2, pMode->GetLineCount());
  // As many lines shown as it has (at most 20); half the longest line's
  // characters, plus one, wide.
  EXPECT_EQ(2, pMode->GetVisibleTextHeight());
  EXPECT_EQ(3, pMode->GetVisibleTextWidth());
  // Grid layout always; no border and no title unless the info asks for them.
  EXPECT_EQ(1, static_cast<int>(pRow->GetStyle()));
  EXPECT_EQ(1, static_cast<int>(Widget(pDialog, "Opts")->GetStyle()));
  EXPECT_EQ(1 | 0x80000 | 0x40000, static_cast<int>(Widget(pDialog, "More")->GetStyle()));
  CATUnicodeString usLine;
  pMode->GetLine(usLine, 1);
  EXPECT_EQ("Exact", usLine.ConvertToStdString());
  CATDlgCheckButton* pNotify = dynamic_cast<CATDlgCheckButton*>(Widget(pDialog, "Opts/Notify"));
  CATDlgCheckButton* pLock = dynamic_cast<CATDlgCheckButton*>(Widget(pDialog, "Opts/Lock"));
  ASSERT_NE(nullptr, pNotify);
  ASSERT_NE(nullptr, pLock);
  EXPECT_EQ(CATDlgCheck, pNotify->GetState());
  EXPECT_EQ(CATDlgUncheck, pLock->GetState());
  // The server's call wrote no result into the dialog.
  EXPECT_EQ(KDNUpdateParamsDialog::RESULT_NOT_SET, pDialog->GetResultState());
}

// Without the form there is no row; without the method no request, and the
// row's widgets start empty and as the toolkit makes them.
TEST_F(UpdParamsCustomTest, FormAndMethodAreEachOptional) {
  m_sForm = "";
  ASSERT_NO_FATAL_FAILURE(ReloadSchema(Settings(), Switches()));
  KDNUpdateParamsDialog* pDialog = ShownDialog(kUpdCustomInfoMethod, "Mode|||Fast|F");
  ASSERT_NE(nullptr, pDialog);
  EXPECT_EQ(nullptr, pDialog->GetCustomWidgetFrame());
  // Without the form the method is not asked: there are no names to send.
  EXPECT_TRUE(MethodRequests().empty());
  EndDialog();

  m_sForm = kUpdCustomForm;
  ASSERT_NO_FATAL_FAILURE(ReloadSchema(Settings(), Switches()));
  pDialog = ShownDialog({}, "Mode|||Fast|F");
  ASSERT_NE(nullptr, pDialog);
  EXPECT_TRUE(MethodRequests().empty());
  ASSERT_NE(nullptr, pDialog->GetCustomWidgetFrame());
  CATDlgCombo* pMode = dynamic_cast<CATDlgCombo*>(Widget(pDialog, "Opts/Mode"));
  ASSERT_NE(nullptr, pMode);
  EXPECT_EQ(0, pMode->GetLineCount());
}

// Update hands the choices to the post-processing: each check button's
// state and the internal value of the line the user chose; a refusing check
// stops the update before any upload and lets the user press Update again.
TEST_F(UpdParamsCustomTest, TheChoicesReachThePostProcessingAndARefusedCheckStopsTheUpdate) {
  KDNSessionAttrs Methods = kUpdCustomInfoMethod;
  Methods.push_back({"CustomMethod_CheckPostProcUpdate", "KdnUpdDlgCheck"});
  KDNUpdateParamsDialog* pDialog = ShownDialog(Methods, "Mode|||Fast|F||Exact|E|||||Notify=true|Lock=no");
  ASSERT_NE(nullptr, pDialog);
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Select(Widget(pDialog, "Opts/Mode"), 1)) << CATDlgWidgetDriver::LastError();
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Check(Widget(pDialog, "Opts/Lock"), true)) << CATDlgWidgetDriver::LastError();
  m_pPeer->SetResponse("getMethodResult", UpdCustomAnswer("<a name=\"CheckPostProcUpdateResult\">no</a>", "false"));
  (void)Boxes();
  // What the information list holds when the check has been asked reaches
  // the output, also when the update does not start.
  KDNInfoListDialog* pInfoList = InfoListDialog();
  ASSERT_EQ(S_OK, pInfoList->Build());
  ASSERT_EQ(S_OK, pInfoList->AddMessage("Exact mode needs a locked rim.", KDN_MESSAGE_TYPE_WARNING));

  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog->GetUpdateButton())) << CATDlgWidgetDriver::LastError();
  EXPECT_EQ((std::vector<std::string>{"Lock=true", "Mode=E", "Notify=true"}),
            Sorted(UpdInfo(pDialog, "PostProcUpdateInfoFromUpdDlg")));
  EXPECT_NE(std::string::npos, pDialog->GetOutputText().ConvertToStdString().find("Exact mode needs a locked rim."))
      << pDialog->GetOutputText().ConvertToStdString();
  // The user is told why the update does not start.
  const std::vector<std::string> Shown = Boxes();
  ASSERT_EQ(1u, Shown.size());
  EXPECT_NE(std::string::npos, Shown[0].find("The settings of the PDM update are not valid.")) << Shown[0];
  const std::vector<std::string> Requests = MethodRequests();
  ASSERT_EQ(2u, Requests.size());
  EXPECT_NE(std::string::npos, Requests[1].find("KdnUpdDlgCheck")) << Requests[1];
  EXPECT_FALSE(UpdCustomAccess::UploadStarted(Run(m_spMgr))) << "a refused check uploads nothing";
  EXPECT_EQ(CATDlgEnable, pDialog->GetUpdateButton()->GetSensitivity());
  // The check's marks last one check only.
  EXPECT_EQ("-", UpdInfo(pDialog, "CheckPostProcUpdate"));
  EXPECT_EQ("-", UpdInfo(pDialog, "CheckPostProcUpdateSucceeded"));
  EXPECT_EQ("", UpdInfo(pDialog, "CheckPostProcUpdateMessage"));

  // Accepted the second time: the update runs.
  m_pPeer->SetResponse("getMethodResult", UpdCustomAnswer("<a name=\"CheckPostProcUpdateResult\">ok</a>", "true"));
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog->GetUpdateButton())) << CATDlgWidgetDriver::LastError();
  EXPECT_TRUE(UpdCustomAccess::UploadStarted(Run(m_spMgr))) << InfoList();
}

// A drop-down list starts with its first line chosen; one without lines
// (the server gave it none, or left it out of its answer) sends its name
// with an empty value. Either way
// the check buttons' values go with it and the server's check is asked.
TEST_F(UpdParamsCustomTest, EveryChoiceIsSentAlsoOfAListWithoutAChosenLine) {
  KDNSessionAttrs Methods = kUpdCustomInfoMethod;
  Methods.push_back({"CustomMethod_CheckPostProcUpdate", "KdnUpdDlgCheck"});
  const struct {
    const char* pcInfo;
    std::vector<std::string> Sent;
  } Cases[] = {{"Mode|||Fast|F||Exact|E|||||Notify=true", {"Lock=false", "Mode=F", "Notify=true"}},
               {"|||||Notify=true|Lock=true", {"Lock=true", "Mode=", "Notify=true"}},
               // The answer leaves the list out: it stays empty and the
               // buttons after it in its frame are still there.
               {"Other|||X|x|||||Notify=true|Lock=true", {"Lock=true", "Mode=", "Notify=true"}}};
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.pcInfo);
    const size_t iBefore = MethodRequests().size();
    KDNUpdateParamsDialog* pDialog = ShownDialog(Methods, c.pcInfo);
    ASSERT_NE(nullptr, pDialog);
    m_pPeer->SetResponse("getMethodResult", UpdCustomAnswer("<a name=\"CheckPostProcUpdateResult\">ok</a>", "true"));
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog->GetUpdateButton())) << CATDlgWidgetDriver::LastError();
    EXPECT_EQ(c.Sent, Sorted(UpdInfo(pDialog, "PostProcUpdateInfoFromUpdDlg")));
    const std::vector<std::string> Requests = MethodRequests();
    ASSERT_EQ(iBefore + 2, Requests.size()) << "the check is asked";
    EXPECT_NE(std::string::npos, Requests.back().find("KdnUpdDlgCheck")) << Requests.back();
    EXPECT_TRUE(UpdCustomAccess::UploadStarted(Run(m_spMgr))) << InfoList();
    EndDialog();
    m_spMgr = NULL_var;
  }
}

// A check that could not be made permits nothing: the server's answer to
// the check is no answer the dialog can read, or an error. The user pressed
// Update: the update is refused before anything is uploaded, the Update
// button sensitive again and the output says why.
TEST_F(UpdParamsCustomTest, ACheckThatCouldNotBeMadeRefusesTheUpdate) {
  KDNSessionAttrs Methods = kUpdCustomInfoMethod;
  Methods.push_back({"CustomMethod_CheckPostProcUpdate", "KdnUpdDlgCheck"});
  const struct {
    const char* pcCase;
    const char* pcControl;
  } Cases[] = {{"an answer that is no XML", "[getMethodResult]\nresponse = malformed\n"},
               {"an error", "[getMethodResult]\nerror = the method failed\n"}};
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.pcCase);
    m_pPeer->SetControl("");
    const size_t iBefore = MethodRequests().size();
    KDNUpdateParamsDialog* pDialog = ShownDialog(Methods, "Mode|||Fast|F|||||Notify=true");
    ASSERT_NE(nullptr, pDialog);
    m_pPeer->SetControl(c.pcControl);
    (void)Boxes();

    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog->GetUpdateButton())) << CATDlgWidgetDriver::LastError();
    const std::vector<std::string> Requests = MethodRequests();
    ASSERT_EQ(iBefore + 2, Requests.size()) << "the check was asked";
    EXPECT_NE(std::string::npos, Requests.back().find("KdnUpdDlgCheck")) << Requests.back();
    EXPECT_FALSE(UpdCustomAccess::UploadStarted(Run(m_spMgr))) << "a check not made uploads nothing";
    EXPECT_EQ(CATDlgEnable, pDialog->GetUpdateButton()->GetSensitivity());
    EXPECT_NE(std::string::npos, pDialog->GetOutputText().ConvertToStdString().find("could not check the values"))
        << pDialog->GetOutputText().ConvertToStdString();
    EXPECT_EQ("-", UpdInfo(pDialog, "CheckPostProcUpdateSucceeded"));
    const std::vector<std::string> Shown = Boxes();
    ASSERT_EQ(1u, Shown.size()) << "the user is told";
    EXPECT_NE(std::string::npos, Shown[0].find("could not check the values")) << Shown[0];
    EndDialog();
    m_spMgr = NULL_var;
  }
  m_pPeer->SetControl("");
}

// A server-defined check button changes only its own title, whatever the
// server named it: one named like an update option leaves that option, and
// what the run reads of it, as the user set them.
TEST_F(UpdParamsCustomTest, AServerCheckNamedLikeAnOptionLeavesTheOption) {
  m_sForm = "<form name=\"UpdDlgCustomFrame\" info=\"visible=true|title=true\">"
            "<frame name=\"Opts\" displayName=\"Options\" info=\"visible=true|title=true\">"
            "<cusAttr name=\"Versioning\" displayName=\"Versioning\" widgetType=\"Button\"/>"
            "<cusAttr name=\"MoveRelsToCurrent\" widgetType=\"Button\"/>"
            "</frame></form>";
  ASSERT_NO_FATAL_FAILURE(ReloadSchema(Settings(), Switches()));
  KDNUpdateParamsDialog* pDialog = ShownDialog(kUpdCustomInfoMethod, "Versioning=false|MoveRelsToCurrent=false");
  ASSERT_NE(nullptr, pDialog);
  const std::string sVersioning = UpdInfo(pDialog, "Versioning"), sMove = UpdInfo(pDialog, "MoveRelsToCurrent");
  CATDlgCheckButton* pServerVersioning = dynamic_cast<CATDlgCheckButton*>(Widget(pDialog, "Opts/Versioning"));
  CATDlgCheckButton* pServerMove = dynamic_cast<CATDlgCheckButton*>(Widget(pDialog, "Opts/MoveRelsToCurrent"));
  ASSERT_NE(nullptr, pServerVersioning);
  ASSERT_NE(nullptr, pServerMove);
  for (bool bChecked : {true, false, true}) {
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Check(pServerVersioning, bChecked)) << CATDlgWidgetDriver::LastError();
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Check(pServerMove, bChecked)) << CATDlgWidgetDriver::LastError();
    EXPECT_EQ(sVersioning, UpdInfo(pDialog, "Versioning")) << bChecked;
    EXPECT_EQ(sMove, UpdInfo(pDialog, "MoveRelsToCurrent")) << bChecked;
  }
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace
