// The attribute dialog of a part synchronisation when the schema names a
// dynamic-dialog server method: the rebuild from the server after a query
// (a successor, none, an error while building it, a failing server) and the
// corresponding-part choice the server's entries drive. Whatever happens,
// "Dlg-ServerCallbackActive" is "true" again, the rebuild flag is down and
// "Dlg-ServerCallback" is spent; a dialog that got no successor keeps the
// values typed into it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATErrorMacros.h"
#include "KDNDialogElementContainer.h"
#include "KDNDynDlgConstants.h"
#include "KDNFormAttrListCont.h"
#include "KDNMessageUtil.h"
#include "KDNSchema.h"
#include "KDNSchemaDataSource.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncToPdmDialogTestFixture.h"

namespace sync_server_test {

// The dialog left standing once pending destructions ran.
KDNSyncToPdmAttrsDialog* Standing() {
  CATApplication::MainApplication()->RunUntilIdle();
  return dynamic_cast<KDNSyncToPdmAttrsDialog*>(CATDlgWidgetDriver::FindLiveDialog("KDNCreateClassAttrsDialog"));
}

// What the rebuild hook saw and how it answers.
struct Hook {
  enum Mode { kSuccessor, kNoSuccessor, kThrows };
  Mode mode = kSuccessor;
  std::vector<std::string> Seen;  // "<Dlg-ServerCallbackActive> <rebuild flag> <form>" inside the hook
};

// The synchronisation's create dialog with a rebuild hook of its own.
class TSTSyncDialog : public KDNCreateClassAttrsDialog {
 public:
  TSTSyncDialog(int iType, const KDNIPdmUpdCtx_var& spCtx, Hook* pHook)
      : KDNCreateClassAttrsDialog("", iType, "test", spCtx), m_pHook(pHook) {}
  bool Rebuilding() const { return m_bInUpdateAfterQuery; }
  KDNAttrsBaseDialog* UpdateFromServerMethod(KDNSchemaElementBase* pPrimary, KDNINodeAttributes_var& spDlgValues,
                                             KDNINodeAttributes_var& spCtrlValues, KDNSchemaElementBase*,
                                             KDNINodeAttributes_var&, KDNINodeAttributes_var&) override {
    KDNSchemaForm* pForm = dynamic_cast<KDNSchemaForm*>(pPrimary);
    m_pHook->Seen.push_back(GetPdmUpdateContextIntf()->GetUpdInfoAttrVal(usUPDINFO_DLG_SRV_CB_ACTIVE, nullptr)
                                .ConvertToStdString() +
                            (m_bInUpdateAfterQuery ? " rebuilding " : " idle ") +
                            (pForm ? pForm->GetName().ConvertToStdString() : "-"));
    if (m_pHook->mode == Hook::kNoSuccessor) return nullptr;
    if (m_pHook->mode == Hook::kThrows) CATThrow(KDNMessageUtil::NoPartDialogDefined("SyncCad"));
    TSTSyncDialog* pSuccessor = new TSTSyncDialog(GetCreationType(), GetPdmUpdateContextIntf(), m_pHook);
    // Like the create dialogs: the node's first choice was made already.
    pSuccessor->m_bCreatedForTheFirstTime = FALSE;
    if (FAILED(PassSyncDataToNewDialog(pSuccessor)) ||
        FAILED(pSuccessor->Build(pForm, TRUE, spDlgValues, spCtrlValues, nullptr, nullptr, nullptr, NULL_var,
                                 NULL_var))) {
      pSuccessor->RequestDelayedDestruction();
      return nullptr;
    }
    pSuccessor->SetVisibility(CATDlgShow);
    return pSuccessor;
  }

 private:
  Hook* m_pHook;
};

// The choice fixture with the dynamic-dialog method "TST_DynDialog" named
// by the schema's root; the peer answers it with the register form of the
// leaf's file class and a proposed name.
class SyncServerTest : public SyncChoiceTest {
 protected:
  void SetUp() override {
    SyncChoiceTest::SetUp();
    KDNSchema* pSchema = nullptr;
    ASSERT_EQ(S_OK, KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema));
    ASSERT_NE(nullptr, pSchema);
    pSchema->GetDynDlgServerMethod() = "TST_DynDialog";
    ASSERT_TRUE(KDNUserInterfaceUtil::DoDynamicUpdate(""));
    m_pPeer->SetResponse("CallServerMethod", Answer("from server"));
  }
  void TearDown() override {
    m_spCtx->SetCorrespondingPartDataSourcePtr(nullptr);
    SyncChoiceTest::TearDown();
  }
  std::string MoreSchema() const override {
    return SyncChoiceTest::MoreSchema() +
           "<dataSource name=\"CpServer\" type=\"ValueList\">"
           "<value name=\"(no part)\" actionFromServer=\"NoPart\"/>"
           "<value name=\"new SyncPartB\" actionFromServer=\"CreateCorrespondingPart\" "
           "actionDataFromServer=\"SyncPartB\"/>"
           "<value name=\"plain\"/>"
           "<value name=\"Parts:\" actionFromServer=\"DisplayMessage\"/></dataSource>";
  }
  static std::string Answer(const std::string& iName) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"callServerMethod\"/>"
           "<dialogs><dialog key=\"Primary\" class=\"SyncCad\"><form name=\"FromServer\">"
           "<formAttribute name=\"sy_name\" widgetType=\"SingleLineEditor\" mode=\"update\"/>"
           "</form><dlgValues><o><a name=\"sy_name\">" +
           iName + "</a></o></dlgValues></dialog></dialogs></response>";
  }
  TSTSyncDialog* OpenServerDialog() {
    TSTSyncDialog* pDialog = new TSTSyncDialog(KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE, m_spCtx, &m_Hook);
    EXPECT_EQ(S_OK, pDialog->SetCatiaNodeForSyncPtr("test", m_pMain));
    EXPECT_EQ("ok", kdn_test::Outcome(pDialog->SetSynchronizeInformation(m_spMgr, NULL_var)));
    EXPECT_EQ("ok", kdn_test::Outcome(pDialog->Build(nullptr, FALSE, NULL_var, NULL_var, nullptr, nullptr, nullptr,
                                                     NULL_var, NULL_var)));
    pDialog->SetVisibility(CATDlgShow);
    return pDialog;
  }
  // A dialog whose corresponding-part entries are the server's ("CpServer"),
  // the combo's entry iIndex selected.
  TSTSyncDialog* OpenWithServerEntries(int iIndex, CATDlgCombo** ppCombo) {
    KDNSchemaDataSource* pDataSource = nullptr;
    EXPECT_EQ(S_OK, KDNSchemaUtil::GetDataSourcePtr("CpServer", &pDataSource));
    m_spCtx->SetCorrespondingPartDataSourcePtr(pDataSource);
    TSTSyncDialog* pDialog = OpenServerDialog();
    *ppCombo = Combo(pDialog);
    if (*ppCombo) (*ppCombo)->SetSelect(iIndex, 0);
    return pDialog;
  }
  // Ends the dialog left standing: "this dialog" when it is pDialog, else
  // the replacement's part class.
  static std::string EndStanding(KDNSyncToPdmAttrsDialog* pDialog) {
    KDNSyncToPdmAttrsDialog* pLive = Standing();
    if (!pLive) return "<none>";
    const std::string Result =
        pLive == pDialog ? std::string("this dialog") : pLive->GetInternalClassName2().ConvertToStdString();
    pLive->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
    return Result;
  }
  static std::string Value(KDNAttrsDialog* pDialog, const char* pcName) {
    KDNDialogElementContainer* pField = nullptr;
    if (!pDialog->GetFormAttrListCont() ||
        FAILED(pDialog->GetFormAttrListCont()->GetSingleValueDialogElementPtr(pcName, &pField)) || !pField) {
      CATError::CATCleanLastError();
      return "-";
    }
    return pField->GetValue().ConvertToStdString();
  }
  std::string UpdInfo(const CATUnicodeString& usName) const {
    return m_spCtx->GetUpdInfoAttrVal(usName, nullptr).ConvertToStdString();
  }
  size_t ServerCalls() const {
    size_t n = 0;
    for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal())
      if (Call.action == "CallServerMethod") n++;
    return n;
  }

  Hook m_Hook;
};

// The rebuild after a query asks the server's method once with the
// attribute-modified context; the successor is built while field
// notifications are off and the dialog counts as rebuilt, and replaces this
// dialog. Without a successor or with an error thrown while building it the
// dialog stays with what was typed and a message; a failing server leaves
// it as it was (the failure is only traced).
// Every way out turns the notifications on again and the flag off.
TEST_F(SyncServerTest, TheRebuildAfterAQueryRestoresItsGuardsOnEveryExit) {
  const struct {
    const char* name;
    Hook::Mode mode;
    const char* control;  // the peer's control file
    size_t hooks;
    bool replaced;
    size_t boxes;
  } rows[] = {
      {"successor", Hook::kSuccessor, "", 1, true, 0},
      {"no successor", Hook::kNoSuccessor, "", 1, false, 1},
      {"error thrown while building", Hook::kThrows, "", 1, false, 1},
      {"server failure", Hook::kSuccessor, "[CallServerMethod]\nfault = SERVER_ERROR\n", 0, false, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    m_Hook = Hook();
    m_Hook.mode = row.mode;
    m_pPeer->SetControl(row.control);
    TSTSyncDialog* pOld = OpenServerDialog();
    ASSERT_EQ(S_OK, pOld->SetStringAttributeValue("sy_name", "typed"));
    ASSERT_EQ(S_OK, m_spCtx->SetUpdInfoAttr(usUPDINFO_DLG_SRV_CB_ACTIVE, "true"));
    (void)CATDlgNotifyDriver::TakeShownBoxes();
    const size_t iCallsBefore = ServerCalls();

    pOld->UpdateDlgAttrsAfterQuery();

    EXPECT_EQ(iCallsBefore + 1, ServerCalls());
    ASSERT_EQ(row.hooks, m_Hook.Seen.size());
    if (row.hooks) EXPECT_EQ("false rebuilding FromServer", m_Hook.Seen[0]);
    EXPECT_EQ("true", UpdInfo(usUPDINFO_DLG_SRV_CB_ACTIVE));
    EXPECT_FALSE(pOld->Rebuilding());
    EXPECT_EQ(row.boxes, CATDlgNotifyDriver::TakeShownBoxes().size());
    EXPECT_EQ(row.replaced, !!pOld->IsBeingDestroyed());
    KDNSyncToPdmAttrsDialog* pLive = Standing();
    ASSERT_NE(nullptr, pLive);
    TSTSyncDialog* pTstLive = dynamic_cast<TSTSyncDialog*>(pLive);
    ASSERT_NE(nullptr, pTstLive);
    EXPECT_FALSE(pTstLive->Rebuilding());
    if (row.replaced) {
      EXPECT_NE(pOld, pLive);
      EXPECT_EQ("from server", Value(pLive, "sy_name"));
      EXPECT_FALSE(pLive->IsCreatedForTheFirstTime());
    } else {
      EXPECT_EQ(pOld, pLive);
      EXPECT_EQ("typed", Value(pLive, "sy_name"));
    }
    pLive->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
    ASSERT_EQ(nullptr, Standing());
  }
}

// With server-driven entries the chosen entry's action makes the choice:
// no part and a new part of a class replace the dialog, an entry without
// action changes nothing and the label's message is shown as an error.
// However the choice ends, "Dlg-ServerCallback" is spent, so that a later
// query entry is not refused for an attribute change long past.
TEST_F(SyncServerTest, TheServersEntriesMakeTheChoiceAndSpendTheCallbackReason) {
  const struct {
    const char* name;
    int iIndex;
    bool replaced;
    const char* pcClass2;  // the replacement's part class
    const char* pcInclude;  // the leaf's "includePart" afterwards
    size_t boxes;
  } rows[] = {
      {"no part", 0, true, "", "false", 0},
      {"new part of a class", 1, true, "SyncPartB", "true", 0},
      {"entry without action", 2, false, "", "unset", 0},
      {"the label's message", 3, false, "", "unset", 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    CATDlgCombo* pCombo = nullptr;
    TSTSyncDialog* pDialog = OpenWithServerEntries(row.iIndex, &pCombo);
    ASSERT_NE(nullptr, pCombo);
    KDNIPsnNode_var spLeaf(Leaf());
    ASSERT_EQ(S_OK, pDialog->SetIncludePartInfo("unset", &spLeaf));
    ASSERT_EQ(S_OK, m_spCtx->SetUpdInfoAttr(usUPDINFO_DLG_SERVER_CALLBACK, "AttributeModified"));
    (void)CATDlgNotifyDriver::TakeShownBoxes();

    EXPECT_EQ(S_OK, pDialog->TriggerCorrespondingPartCallbackMethod(pCombo));

    EXPECT_EQ("", UpdInfo(usUPDINFO_DLG_SERVER_CALLBACK));
    EXPECT_EQ(row.boxes, CATDlgNotifyDriver::TakeShownBoxes().size());
    EXPECT_EQ(row.replaced, !!pDialog->IsBeingDestroyed());
    EXPECT_EQ(row.pcInclude, IncludePart());
    EXPECT_EQ(row.replaced ? row.pcClass2 : "this dialog", EndStanding(pDialog));
  }
}

// The action the server answered selects the entry of that action and, when
// the selection changes, runs the choice as the person's selection would;
// an action already selected (unless forced) or one no entry has changes
// nothing.
TEST_F(SyncServerTest, TheServersActionSelectsTheEntryAndMakesTheChoice) {
  const struct {
    const char* name;
    const char* pcAction;
    const char* pcData;
    int iRecorded;  // the entry selected before
    bool replaced;
    const char* pcClass2;
    unsigned char force = FALSE;  // the choice is made even without a change
  } rows[] = {
      {"a new part of a class", "CreateCorrespondingPart", "SyncPartB", 2, true, "SyncPartB"},
      {"no part", "NoPart", "", 2, true, ""},
      {"already selected", "CreateCorrespondingPart", "SyncPartB", 1, false, ""},
      {"already selected, forced", "CreateCorrespondingPart", "SyncPartB", 1, true, "SyncPartB", TRUE},
      {"no entry has the action", "RelateCorrespondingPart", "kZ", 2, false, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    CATDlgCombo* pCombo = nullptr;
    TSTSyncDialog* pDialog = OpenWithServerEntries(row.iRecorded, &pCombo);
    ASSERT_NE(nullptr, pCombo);
    pDialog->SetCorrespondingPartSelectedIndex("test", row.iRecorded);

    EXPECT_EQ(S_OK, pDialog->SetCorrespondingPartAndTriggerCallback(row.pcAction, row.pcData, row.force));

    EXPECT_EQ(row.replaced, !!pDialog->IsBeingDestroyed());
    EXPECT_EQ(row.replaced ? row.pcClass2 : "this dialog", EndStanding(pDialog));
  }
}

// A field change goes to the server unless the server already answered the
// same change with the same action and data. The dialog is rebuilt from
// the server's answer after a query; then the person changes its watched
// field twice, each time in the dialog the server answered with. Every
// answer carries an action; the second change is sent only when the
// answer to the first brought other action data, when another value is
// typed, or when the server sends no action.
TEST_F(SyncServerTest, TheSameChangeMetByTheSameServerActionIsNotSentAgain) {
  const struct {
    const char* name;
    const char* pcData1;  // action data of the answer to the query, null for no action
    const char* pcData2;  // of the answers to the changes
    const char* pcSecond;  // the value typed the second time
    size_t calls;          // server calls for the query and the two changes
  } rows[] = {
      {"same action and data", "1", "1", "a", 2},
      {"other action data", "1", "2", "a", 3},
      {"another value", "1", "1", "b", 3},
      {"no action", nullptr, nullptr, "a", 3},
  };
  auto Watched = [](const char* pcData) {
    std::string Text = Answer("from server");
    const std::string Field = "<formAttribute name=\"sy_name\" widgetType=\"SingleLineEditor\" mode=\"update\"";
    Text.insert(Text.find(Field) + Field.size(), " updateFormIfModified=\"true\"");
    if (!pcData) return Text;
    const std::string Ctrl = std::string("<ctrlValues><o><a name=\"ActionFromServer\">TstAction</a>"
                                         "<a name=\"ActionDataFromServer\">") +
                             pcData + "</a></o></ctrlValues>";
    Text.insert(Text.find("</dialog>"), Ctrl);
    return Text;
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    m_Hook = Hook();
    m_pPeer->SetResponse("CallServerMethod", Watched(row.pcData1));
    ASSERT_EQ(S_OK, m_spCtx->SetUpdInfoAttr(usUPDINFO_DLG_SRV_CB_ACTIVE, "true"));
    const size_t iCallsBefore = ServerCalls();
    OpenServerDialog()->UpdateDlgAttrsAfterQuery();
    m_pPeer->SetResponse("CallServerMethod", Watched(row.pcData2));
    KDNSyncToPdmAttrsDialog* pDialog = Standing();
    for (const char* pcValue : {"a", row.pcSecond}) {
      ASSERT_NE(nullptr, pDialog);
      CATDialog* pField = CATDlgWidgetDriver::FindWidget(pDialog, "sy_name");
      ASSERT_NE(nullptr, pField) << CATDlgWidgetDriver::Dump(pDialog);
      ASSERT_EQ(S_OK, CATDlgWidgetDriver::Type(pField, pcValue)) << CATDlgWidgetDriver::LastError();
      ASSERT_EQ(S_OK, CATDlgWidgetDriver::Commit()) << CATDlgWidgetDriver::LastError();
      pDialog = Standing();
    }
    EXPECT_EQ(iCallsBefore + row.calls, ServerCalls());
    (void)CATDlgNotifyDriver::TakeShownBoxes();
    EndStanding(pDialog);
    ASSERT_EQ(nullptr, Standing());
  }
}

// A corresponding-part entry the server drives goes to the server with its
// action: choosing "new SyncPartB" in the dialog the server answered with
// (its combo watched) sends the changed field with the entry's action and
// data, so that the server can answer for the part to be made.
TEST_F(SyncServerTest, AChosenEntrysServerActionGoesWithTheChange) {
  KDNSchemaDataSource* pDataSource = nullptr;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetDataSourcePtr("CpServer", &pDataSource));
  m_spCtx->SetCorrespondingPartDataSourcePtr(pDataSource);
  std::string Text = Answer("from server");
  const std::string Field = "<formAttribute name=\"sy_name\" widgetType=\"SingleLineEditor\" mode=\"update\"/>";
  ASSERT_NE(std::string::npos, Text.find(Field));
  Text.insert(Text.find(Field) + Field.size(),
              "<formAttribute name=\"KdnCorrespondingPart\" widgetType=\"ComboBox\" mode=\"update\" "
              "kdnAttrInfo=\"CorrespondingPart\" dataSource=\"CpServer\" updateFormIfModified=\"true\"/>");
  m_pPeer->SetResponse("CallServerMethod", Text);
  ASSERT_EQ(S_OK, m_spCtx->SetUpdInfoAttr(usUPDINFO_DLG_SRV_CB_ACTIVE, "true"));
  OpenServerDialog()->UpdateDlgAttrsAfterQuery();
  KDNSyncToPdmAttrsDialog* pDialog = Standing();
  ASSERT_NE(nullptr, pDialog);
  CATDialog* pCombo = CATDlgWidgetDriver::FindWidget(pDialog, "KdnCorrespondingPart");
  ASSERT_NE(nullptr, pCombo) << CATDlgWidgetDriver::Dump(pDialog);
  const size_t iCallsBefore = ServerCalls();
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Select(pCombo, CATUnicodeString("new SyncPartB"))) << CATDlgWidgetDriver::LastError();
  std::string Request;
  for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal())
    if (Call.action == "CallServerMethod" && !Call.requests.empty()) Request = Call.requests[0].text;
  ASSERT_EQ(iCallsBefore + 1, ServerCalls());
  for (const char* pcPart :
       {"changedAttr=\"KdnCorrespondingPart\"", "action=\"CreateCorrespondingPart\"", "actionData=\"SyncPartB\""})
    EXPECT_NE(std::string::npos, Request.find(pcPart)) << pcPart << " in " << Request;
  (void)CATDlgNotifyDriver::TakeShownBoxes();
  EndStanding(Standing());
  ASSERT_EQ(nullptr, Standing());
}

// A server-driven dialog makes no choice at its build; when its entry is
// "no part" (outside the BOM part structure) the part found before must not
// go with the request: the build takes it from the node's record. With the
// BOM part structure the record keeps its part.
TEST_F(SyncServerTest, ANoPartEntryAtTheBuildDropsThePartFoundBefore) {
  for (const bool bBom : {false, true}) {
    SCOPED_TRACE(bBom ? "BOM part structure" : "no BOM part structure");
    Session({{"CATPartType", "SyncCad"}, {"UseBomPartStructure", bBom ? "true" : "false"}});
    ASSERT_EQ(S_OK, m_pMain->SetCorrespondingPartPdmClassName("SyncPart"));
    ASSERT_EQ(S_OK, m_pMain->SetPartPdmNode(Node("PX")));
    ASSERT_EQ("EXISTING SyncPart", PartRecord());
    TSTSyncDialog* pDialog = OpenServerDialog();
    ASSERT_FALSE(pDialog->IsBeingDestroyed());
    EXPECT_EQ(0, pDialog->GetCorrespondingPartSelectedIndex("test"));
    EXPECT_EQ(bBom ? "EXISTING SyncPart" : "NOT_IN_PDM SyncPart", PartRecord());
    EXPECT_EQ("this dialog", EndStanding(pDialog));
  }
}

// A create dialog outside a synchronisation refreshed with the server's
// forms: the successor shows the part form the server returned next to
// its own, as a synchronisation's does, and the refreshed dialog ends.
class CreateRefreshOutsideSyncTest : public SyncToPdmDialogTest {};

TEST_F(CreateRefreshOutsideSyncTest, TheSuccessorShowsThePartFormTheServerReturned) {
  KDNCreateClassAttrsDialog* pDialog =
      new KDNCreateClassAttrsDialog("SyncItem", KDNCreateClassAttrsDialog::CREATE_OBJECT, "test", m_spCtx);
  KDNSchemaForm *pForm = nullptr, *pPartForm = nullptr;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetFormPtr("SyncItem", "Create", &pForm));
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetFormPtr("SyncPart", "Create", &pPartForm));
  ASSERT_EQ("ok", kdn_test::Outcome(pDialog->Build(pForm, FALSE, NULL_var, NULL_var)));
  pDialog->SetVisibility(CATDlgShow);
  EXPECT_EQ(nullptr, pDialog->GetFormAttrListContPart());
  KDNINodeAttributes_var spValues, spCtrlValues, spPartValues, spPartCtrlValues;
  KDNAttrsBaseDialog* pNext =
      pDialog->UpdateFromServerMethod(pForm, spValues, spCtrlValues, pPartForm, spPartValues, spPartCtrlValues);
  KDNCreateClassAttrsDialog* pSuccessor = dynamic_cast<KDNCreateClassAttrsDialog*>(pNext);
  ASSERT_NE(nullptr, pSuccessor);
  EXPECT_EQ(static_cast<CATULong>(CATDlgShow), pSuccessor->GetVisibility());
  EXPECT_TRUE(pDialog->IsBeingDestroyed());
  EXPECT_EQ("SyncPart", pSuccessor->GetInternalClassName2().ConvertToStdString());
  KDNFormAttrListCont* pPartCont = pSuccessor->GetFormAttrListContPart();
  ASSERT_NE(nullptr, pPartCont);
  KDNSchemaForm* pShownPartForm = nullptr;
  ASSERT_EQ(S_OK, pPartCont->GetSchemaFormPtr(&pShownPartForm));
  EXPECT_EQ(pPartForm, pShownPartForm);
}

}  // namespace sync_server_test
