// The corresponding-part choice of a synchronisation dialog on a loaded
// structure: what each entry of the combo does (no part, a new part of one
// of the file class's part classes, the query, the label, a part of the
// session), the part record and "includePart" kept in line, the part found
// in the lines by its whole number, and the loop guard and action of a
// field change sent to the server.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNAttrsDialog.h"
#include "KDNDialogElementContainer.h"
#include "KDNFormAttrListCont.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIInfoNode.h"
#include "KDNInfoUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncToPdmDialogTestFixture.h"

namespace {

// The dialog that stands for the node once the loop has run: the live one.
KDNSyncToPdmAttrsDialog* Standing() {
  CATApplication::MainApplication()->RunUntilIdle();
  return dynamic_cast<KDNSyncToPdmAttrsDialog*>(CATDlgWidgetDriver::FindLiveDialog("KDNCreateClassAttrsDialog"));
}

}  // namespace

// Each fixed entry of the combo. With the BOM part structure (the part
// found before is in PDM): a create entry replaces the dialog by one for
// that class of the file class's list and makes the node's record a new
// part of it; the query opens nothing while the last server call was a
// field change; the label only tells the user; a part of the session
// replaces the dialog by one for that part. Without it, and with the
// custom no-part entry of a duplicate (which moves every entry one down):
// the no-part entries replace the dialog by one without part form, the
// first create entry is always the first class, and a duplicate lists one
// entry in place of the classes, so the query follows it. "Dlg-ServerCallback" is
// spent after every choice, also a refused one. A part form the server gave
// the first dialog goes with a new part class, not with no part.
TEST_F(SyncChoiceTest, EachEntryMakesItsChoice) {
  const struct {
    bool bBom, bCustom;
    int iIndex;
    const char *pcClass2, *pcRecord, *pcInclude;
    bool bReplaced, bPartForm;
    const char* pcOutcome;
    bool bServerPartForm = false;
  } Cases[] = {
      {true, false, 0, "SyncPart", "NOT_IN_PDM SyncPart", "true", true, true, "ok"},
      {true, false, 1, "SyncPartB", "NOT_IN_PDM SyncPartB", "true", true, true, "ok"},
      {true, false, 2, "", "", "", false, false, "ok"},
      {true, false, 3, "", "", "", false, false, "KDNMessageUtil.SelectPartFromListInformation_1141 "},
      {true, false, 4, "SyncPart", "EXISTING SyncPart", "", true, true, "ok"},
      {false, false, 0, "", "", "false", true, false, "ok"},
      {false, false, 1, "SyncPart", "NOT_IN_PDM SyncPart", "true", true, true, "ok"},
      {false, false, 2, "SyncPartB", "NOT_IN_PDM SyncPartB", "true", true, true, "ok"},
      // custom no part, no part, the one duplicate entry in place of the
      // classes (a new part of the first class), the query
      {false, true, 0, "", "", "false", true, false, "ok"},
      {false, true, 1, "", "", "false", true, false, "ok"},
      {false, true, 2, "SyncPart", "NOT_IN_PDM SyncPart", "true", true, true, "ok"},
      {false, true, 3, "", "", "", false, false, "ok"},
      // the first dialog built with the server's part form
      {true, false, 1, "SyncPartB", "NOT_IN_PDM SyncPartB", "true", true, true, "ok", true},
      {false, false, 0, "", "", "false", true, false, "ok", true},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(std::string(Case.bBom ? "BOM " : "") + (Case.bCustom ? "custom " : "") + "entry " +
                 std::to_string(Case.iIndex) + (Case.bServerPartForm ? ", server's part form" : ""));
    Session({{"CATPartType", "SyncCad"},
             {"UseBomPartStructure", Case.bBom ? "true" : "false"},
             {"CustomMethod_FilterQueryForBomParts", Case.bBom ? "FilterParts" : ""},
             {"CustomCorrespondingPartActionForDuplicate", Case.bCustom ? "CustomDuplicate" : ""}});
    ASSERT_EQ(S_OK, m_spCtx->SetSourcePdmNodesForDuplicate(NULL_var, Case.bCustom ? Node("FL") : KDNIPdmNode_var(),
                                                           FALSE, FALSE));
    ASSERT_EQ(S_OK, m_pMain->SetPartPdmNode(Case.bBom ? Node("PX") : KDNIPdmNode_var()));
    ASSERT_EQ(S_OK, m_pMain->SetCorrespondingPartPdmClassName("SyncPart"));
    // The server's part form: one the part classes' own forms are not.
    KDNSchemaForm* pServerPartForm = nullptr;
    if (Case.bServerPartForm) ASSERT_EQ(S_OK, KDNSchemaUtil::GetFormPtr("SyncPart", "Query", &pServerPartForm));
    KDNSyncToPdmAttrsDialog* pDialog =
        Open("", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE, true, nullptr, pServerPartForm);
    // (The build's first choice has spent the reason of an earlier call.)
    ASSERT_EQ(S_OK, m_spCtx->SetUpdInfoAttr(usUPDINFO_DLG_SERVER_CALLBACK, "AttributeModified"));
    CATDlgCombo* pCombo = Combo(pDialog, {"PX-1 SyncPart"});
    ASSERT_NE(nullptr, pCombo);
    CATListValCATUnicodeString Keys;
    Keys.Append(Node("PX")->GetPdmKey());
    KDNGlobVarsUtil::SetPdmPartNodeKeys(Keys);
    const std::string IncludeBefore = IncludePart(), RecordBefore = PartRecord();

    pCombo->SetSelect(Case.iIndex, 0);
    EXPECT_EQ(Case.pcOutcome, kdn_test::Outcome(pDialog->SelectCorrespondingPartCallback(pCombo)));
    EXPECT_EQ(Case.bReplaced, !!pDialog->IsBeingDestroyed());
    KDNSyncToPdmAttrsDialog* pStanding = Standing();
    ASSERT_NE(nullptr, pStanding);
    if (Case.bReplaced) {
      EXPECT_EQ(Case.pcClass2, pStanding->GetInternalClassName2().ConvertToStdString());
      EXPECT_EQ(Case.bPartForm, pStanding->GetFormAttrListContPart() != nullptr);
      KDNSchemaForm* pShownPartForm = nullptr;
      if (Case.bPartForm && pStanding->GetFormAttrListContPart())
        EXPECT_EQ(S_OK, pStanding->GetFormAttrListContPart()->GetSchemaFormPtr(&pShownPartForm));
      EXPECT_EQ(Case.bServerPartForm && Case.bPartForm, pServerPartForm && pShownPartForm == pServerPartForm);
      EXPECT_FALSE(pStanding->IsCreatedForTheFirstTime());
      EXPECT_EQ(Case.iIndex, pStanding->GetCorrespondingPartSelectedIndex("test"));
    }
    EXPECT_EQ(*Case.pcRecord ? std::string(Case.pcRecord) : RecordBefore, PartRecord());
    EXPECT_EQ(*Case.pcInclude ? std::string(Case.pcInclude) : IncludeBefore, IncludePart());
    EXPECT_EQ("", m_spCtx->GetUpdInfoAttrVal(usUPDINFO_DLG_SERVER_CALLBACK, nullptr).ConvertToStdString());
    EXPECT_EQ(nullptr, CATDlgWidgetDriver::FindLiveDialog("KDNQueryDialog"));
    pStanding->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
    CATError::CATCleanLastError();
  }
  ASSERT_EQ(S_OK, m_spCtx->SetSourcePdmNodesForDuplicate(NULL_var, NULL_var, FALSE, FALSE));
}

namespace {

// The file's corresponding-part field offering the run-time choices the
// session builds (no part, the create entries, the query, the parts); a
// required field, so that its lines start with the first choice. (The
// test schema's catalogue has no texts for the part classes.)
class SyncChoiceListTest : public SyncChoiceTest {
 protected:
  std::string MoreSchema() const override {
    std::string Xml = SyncChoiceTest::MoreSchema();
    const std::string From = "kdnAttrInfo=\"CorrespondingPart\" dataSource=\"CpChoices\"";
    Xml.replace(Xml.find(From), From.size(), "required=\"true\" kdnAttrInfo=\"CorrespondingPart\" dataSource=\"CpRunTime\"");
    return Xml + "<dataSource name=\"CpRunTime\" type=\"ValueList\" additionalValues=\"PdmPartsInKdnSession\"/>";
  }
};

}  // namespace

// The positions the dialog reports are those of the lines its combo shows:
// the custom action and no part first, the create entries (one per part
// class, or the single duplicate entry while a duplicate with a custom
// action runs), then the query.
TEST_F(SyncChoiceListTest, ThePositionsAreThoseOfTheLinesTheComboShows) {
  const struct {
    bool bCustom;
    std::vector<std::string> Lines;  // from the first line on
  } Cases[] = {
      {false,
       {"(no part)", "Create a new part of the type \"\"", "Create a new part of the type \"\"",
        "Query for a part ..."}},
      {true, {"CustomDuplicate", "(no part)", "Duplicate the part", "Query for a part ..."}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.bCustom ? "duplicate with a custom action" : "no duplicate");
    Session({{"CATPartType", "SyncCad"},
             {"UseBomPartStructure", "false"},
             {"CustomCorrespondingPartActionForDuplicate", Case.bCustom ? "CustomDuplicate" : ""}});
    ASSERT_EQ(S_OK, m_spCtx->SetSourcePdmNodesForDuplicate(NULL_var, Case.bCustom ? Node("FL") : KDNIPdmNode_var(),
                                                           FALSE, FALSE));
    ASSERT_EQ(S_OK, m_pMain->SetPartPdmNode(KDNIPdmNode_var()));
    KDNSyncToPdmAttrsDialog* pDialog = Open("", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE);
    CATDlgCombo* pCombo = nullptr;
    ASSERT_EQ(S_OK, pDialog->GetCorrespondingPartComboBoxPtr(&pCombo));
    ASSERT_NE(nullptr, pCombo);
    ASSERT_GE(pCombo->GetLineCount(), static_cast<int>(Case.Lines.size()));
    for (size_t i = 0; i < Case.Lines.size(); i++) {
      CATUnicodeString usLine;
      pCombo->GetLine(usLine, static_cast<int>(i));
      EXPECT_EQ(Case.Lines[i], usLine.ConvertToStdString()) << "line " << i;
    }
    int iCustom = -9, iNoPart = -9, iFirstCreate = -9, iQuery = -9;
    ASSERT_EQ(S_OK, pDialog->GetRelevantIndicesForSelectCorrespondingPart(&iCustom, &iNoPart, &iFirstCreate, &iQuery,
                                                                          nullptr, nullptr));
    EXPECT_EQ(Case.bCustom ? 0 : -1, iCustom);
    EXPECT_EQ(Case.bCustom ? 1 : 0, iNoPart);
    EXPECT_EQ(iNoPart + 1, iFirstCreate);
    EXPECT_EQ(static_cast<int>(Case.Lines.size()) - 1, iQuery);
    pDialog->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
    CATError::CATCleanLastError();
  }
  ASSERT_EQ(S_OK, m_spCtx->SetSourcePdmNodesForDuplicate(NULL_var, NULL_var, FALSE, FALSE));
}

// A part of the session is found by its key: by the combo's position in
// the parts the server sent (values of one name keep their own keys), else
// in the listed parts' keys; a key not in the session changes nothing.
TEST_F(SyncChoiceTest, ASessionPartIsFoundByItsKey) {
  KDNSchemaForm* pForm = nullptr;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetFormPtr("SyncCad", "Sessions", &pForm));
  const std::string Px = Node("PX")->GetPdmKey().ConvertToStdString();
  Session({{"CATPartType", "SyncCad"},
           {"UseBomPartStructure", "true"},
           {"CustomMethod_FilterQueryForBomParts", "FilterParts"}});
  ASSERT_EQ(S_OK, m_pMain->SetCorrespondingPartPdmClassName("SyncPart"));
  const struct {
    bool bFromServer, bListedPx;
    int iIndex;
    bool bReplaced;
  } Cases[] = {
      {false, true, 4, true},
      {false, false, 4, false},
      // the server's parts: A, B, A (made PX below), C from entry 5 on
      {true, false, 7, true},
      {true, true, 8, false},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(std::string(Case.bFromServer ? "server " : "listed ") + std::to_string(Case.iIndex));
    // Each case starts with the part still to be made: a part chosen before
    // leaves the file's form without its part choice.
    ASSERT_EQ(S_OK, m_pMain->SetPartPdmNode(NULL_var));
    // A form the server sent: the build keeps its parts' keys.
    ASSERT_EQ(S_OK, m_spCtx->SetUpdInfoNodeAttr("Dlg-PartsInSession", NULL_var));
    KDNSyncToPdmAttrsDialog* pDialog =
        Open("", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE, true, Case.bFromServer ? pForm : nullptr);
    if (Case.bFromServer) {
      KDNIInfoNode_var spParts = m_spCtx->GetUpdInfoNodeAttrVal("Dlg-PartsInSession", nullptr);
      ASSERT_TRUE(!!spParts);
      std::string Stored;
      for (const char* pcPosition : {"6", "7", "8", "9"}) {
        CATUnicodeString usKey;
        EXPECT_EQ(S_OK, spParts->GetAttr(pcPosition, &usKey, 0));
        Stored += (Stored.empty() ? "" : ",") + usKey.ConvertToStdString();
      }
      EXPECT_EQ("kA,kB,kA2,kC", Stored);
      ASSERT_EQ(S_OK, spParts->SetAttr("8", Px.c_str(), 0));
    }
    CATListValCATUnicodeString Keys;
    Keys.Append(Case.bListedPx ? CATUnicodeString(Px.c_str()) : CATUnicodeString("nokey"));
    KDNGlobVarsUtil::SetPdmPartNodeKeys(Keys);
    CATDlgCombo* pCombo = Combo(pDialog, {"PX-1 SyncPart", "B", "A", "C"});
    ASSERT_NE(nullptr, pCombo);
    pCombo->SetSelect(Case.iIndex, 0);
    EXPECT_EQ("ok", kdn_test::Outcome(pDialog->SelectCorrespondingPartCallback(pCombo)));
    EXPECT_EQ(Case.bReplaced, !!pDialog->IsBeingDestroyed());
    KDNSyncToPdmAttrsDialog* pStanding = Standing();
    ASSERT_NE(nullptr, pStanding);
    if (Case.bReplaced) EXPECT_EQ(Px, pStanding->GetPartPdmNode()->GetPdmKey().ConvertToStdString());
    pStanding->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
  }
}

// The part number a caller looks for is found as a whole token of a
// session-part line, the first such line winning; a fixed entry or a
// number inside another is never taken, and no match leaves the index.
TEST_F(SyncChoiceTest, APartNumberIsFoundOnlyAsAWholeTokenOfASessionPart) {
  KDNSyncToPdmAttrsDialog* pDialog = Open("", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE);
  ASSERT_NE(nullptr, Combo(pDialog, {"P10 (Part 10)", "AP1 other", "P1 (Part 1)", "P1 again"}));
  for (const auto& Case : std::vector<std::pair<const char*, int>>{
           {"P1", 7}, {"P10", 5}, {"AP1", 6}, {"Query", -1}, {"P2", -1}, {"Part", 5}}) {
    int iIndex = -1;
    EXPECT_EQ(S_OK, pDialog->CheckCorrespondingPart(Case.first, &iIndex)) << Case.first;
    EXPECT_EQ(Case.second, iIndex) << Case.first;
  }
  // No combo in the form: nothing found, success.
  ASSERT_EQ(S_OK, m_pState->SetDialogToUserInfo(TRUE, "SyncItem"));
  KDNCreateClassAttrsDialog* pPlain = Open("SyncItem", KDNCreateClassAttrsDialog::CREATE_OBJECT, false);
  int iIndex = -1;
  EXPECT_EQ(S_OK, pPlain->CheckCorrespondingPart("P1", &iIndex));
  EXPECT_EQ(-1, iIndex);
}

// The loop guard: an action of the server is consumed when seen; the same
// change met again by the same action and data stops the exchange, another
// action data or another change goes on; no action never stops it.
TEST_F(SyncChoiceTest, TheSameChangeAnsweredTheSameWayStopsTheServerExchange) {
  KDNSyncToPdmAttrsDialog* pDialog = Open("", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE);
  const struct {
    const char *pcAction, *pcData, *pcName, *pcValue;
    bool bContinue;
  } Steps[] = {
      {"", "", "", "", true},             // no action
      {"NoPart", "", "", "", true},       // a new action
      {"NoPart", "", "", "", false},      // the same change, the same action
      {"NoPart", "D", "", "", true},      // other action data
      {"", "", "", "", true},             // no action
      {"NoPart", "D", "", "", false},     // same again
      {"NoPart", "D", "sy_name", "x", true},  // another change
  };
  for (const auto& Step : Steps) {
    SCOPED_TRACE(std::string(Step.pcAction) + "/" + Step.pcData + "/" + Step.pcName);
    ASSERT_EQ(S_OK, m_spCtx->SetUpdInfoAttr(usSRVCTRL_ACTION, Step.pcAction));
    ASSERT_EQ(S_OK, m_spCtx->SetUpdInfoAttr(usSRVCTRL_ACTION_DATA, Step.pcData));
    CATBoolean bContinue = 7;
    EXPECT_EQ(S_OK, pDialog->CheckCurrentActionFromServer(Step.pcName, Step.pcValue, &bContinue));
    EXPECT_EQ(Step.bContinue, !!bContinue);
    EXPECT_EQ("", m_spCtx->GetUpdInfoAttrVal(usSRVCTRL_ACTION, nullptr).ConvertToStdString());
  }
  EXPECT_EQ("AssertionFailedERR_1003 pbContinue != NULL",
            kdn_test::Outcome(pDialog->CheckCurrentActionFromServer("", "", nullptr)));
}

// A change of the corresponding-part field passes the server action of the
// chosen value (empty for a value without one) with the next request; a
// change of any other field passes none.
TEST_F(SyncChoiceTest, TheChosenValuesServerActionGoesWithTheChange) {
  KDNSchemaDataSource* pDataSource = nullptr;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetDataSourcePtr("CpActions", &pDataSource));
  m_spCtx->SetCorrespondingPartDataSourcePtr(pDataSource);
  KDNSyncToPdmAttrsDialog* pDialog = Open("", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE);
  const struct {
    const char *pcField, *pcValue, *pcAction, *pcData;
  } Cases[] = {
      {"KdnCorrespondingPart", "new SyncPartB", "CreateCorrespondingPart", "SyncPartB"},
      {"KdnCorrespondingPart", "plain", "", ""},
      {"sy_name", "new SyncPartB", "<none>", "<none>"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(std::string(Case.pcField) + " " + Case.pcValue);
    ASSERT_EQ(S_OK, m_spCtx->SetNvAttr(usUPDINFO_DLG_CHANGED_ATTRIBUTE, "action", "<none>"));
    ASSERT_EQ(S_OK, m_spCtx->SetNvAttr(usUPDINFO_DLG_CHANGED_ATTRIBUTE, "actionData", "<none>"));
    ASSERT_EQ(S_OK, pDialog->SetStringAttributeValue("KdnCorrespondingPart", Case.pcValue));
    EXPECT_EQ(S_OK, pDialog->ProcessServerActionAndActionData(Case.pcField));
    EXPECT_EQ(Case.pcAction,
              m_spCtx->GetNvAttrVal(usUPDINFO_DLG_CHANGED_ATTRIBUTE, "action", nullptr).ConvertToStdString());
    EXPECT_EQ(Case.pcData,
              m_spCtx->GetNvAttrVal(usUPDINFO_DLG_CHANGED_ATTRIBUTE, "actionData", nullptr).ConvertToStdString());
  }
  m_spCtx->SetCorrespondingPartDataSourcePtr(nullptr);
}

// The part record: a record naming a PDM part becomes a new part of the
// class (none for no part); one without PDM part keeps its class; without
// manager nothing changes (a plain failure). "includePart" goes on the
// product's reference and needs a value.
TEST_F(SyncChoiceTest, ThePartRecordAndIncludePartFollowTheChoice) {
  Session({{"CATPartType", "SyncCad"}, {"UseBomPartStructure", "true"}});
  ASSERT_EQ(S_OK, m_pMain->SetCorrespondingPartPdmClassName("SyncPart"));
  KDNSyncToPdmAttrsDialog* pDialog = Open("", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE);
  KDNISynchronizePartManager_var spNone;
  ASSERT_EQ(S_OK, m_pMain->SetPartPdmNode(Node("PX")));
  EXPECT_EQ(E_FAIL, pDialog->RemoveExistingPartInformation("SyncPartB", &spNone));
  EXPECT_EQ("EXISTING SyncPart", PartRecord());
  EXPECT_EQ(S_OK, pDialog->RemoveExistingPartInformation("SyncPartB", &m_spMgr));
  EXPECT_EQ("NOT_IN_PDM SyncPartB", PartRecord());
  EXPECT_EQ(S_OK, pDialog->RemoveExistingPartInformation("", &m_spMgr));
  EXPECT_EQ("NOT_IN_PDM SyncPartB", PartRecord());

  KDNIPsnNode_var spLeaf(Leaf());
  EXPECT_EQ(S_OK, pDialog->SetIncludePartInfo("true", &spLeaf));
  EXPECT_EQ("true", IncludePart());
  EXPECT_EQ("AssertionFailedERR_1003 usIncludePart != \"\"",
            kdn_test::Outcome(pDialog->SetIncludePartInfo("", &spLeaf)));
  EXPECT_EQ("true", IncludePart());
  KDNIPsnNode_var spNoNode;
  EXPECT_EQ("NoInterfaceERR_1002 spIPsnNode", kdn_test::Outcome(pDialog->SetIncludePartInfo("false", &spNoNode)));
}

// The combo wired at the build, as the manager builds a dialog: a first
// dialog's entry (no part) is its first choice, so the build hands out a
// replacement without part form and ends; the replacement shows its entry
// and makes no choice at its build, and the person's choice then replaces
// it (the values entered saved first). In a duplicate with a target part
// the first choice is still made, but no choice of the person's is taken.
TEST_F(SyncChoiceTest, TheComboIsWiredAtTheBuild) {
  // (The duplicate first: the plain choice saves the values for the file.)
  for (const bool bDuplicate : {true, false}) {
    SCOPED_TRACE(bDuplicate ? "duplicate" : "plain");
    ASSERT_EQ(S_OK, m_spCtx->SetTargetPartPdmNodeForDuplicate(bDuplicate ? Node("PX") : KDNIPdmNode_var()));
    KDNSyncToPdmAttrsDialog* pReplacement = nullptr;
    KDNCreateClassAttrsDialog* pFirst =
        BuildFirst("", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE, m_pMain, &pReplacement);
    EXPECT_TRUE(pFirst->IsBeingDestroyed());
    ASSERT_NE(nullptr, pReplacement);
    EXPECT_EQ(pReplacement, Standing());
    EXPECT_EQ(nullptr, pReplacement->GetFormAttrListContPart());
    EXPECT_FALSE(pReplacement->IsCreatedForTheFirstTime());
    EXPECT_FALSE(pReplacement->IsBeingDestroyed());
    CATDlgCombo* pShown = nullptr;
    ASSERT_EQ(S_OK, pReplacement->GetCorrespondingPartComboBoxPtr(&pShown));
    EXPECT_EQ(0, pShown->GetSelect());

    CATDlgCombo* pCombo = Combo(pReplacement);
    ASSERT_NE(nullptr, pCombo);
    ASSERT_EQ(S_OK, pReplacement->SetStringAttributeValue("sy_name", "typed"));
    // The person picks the first class.
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Select(pCombo, 1)) << CATDlgWidgetDriver::LastError();
    EXPECT_EQ(!bDuplicate, !!pReplacement->IsBeingDestroyed());
    CATBoolean bSaved = FALSE;
    EXPECT_EQ(S_OK, pReplacement->SavedDlgAttrInfoForFileIdStringExists(&bSaved));
    EXPECT_EQ(!bDuplicate, !!bSaved);
    if (!bDuplicate) EXPECT_EQ("SyncPart", Standing()->GetInternalClassName2().ConvertToStdString());
    Standing()->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
  }
  ASSERT_EQ(S_OK, m_spCtx->SetTargetPartPdmNodeForDuplicate(NULL_var));
}

// The query for one part opens one query dialog tied to this dialog; a
// second query unties and ends the first; one the person closed meanwhile
// is left alone, also when this dialog ends.
TEST_F(SyncChoiceTest, AQueryForOnePartKeepsOneQueryDialog) {
  KDNSyncToPdmAttrsDialog* pDialog = Open("", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE);
  ASSERT_EQ("ok", kdn_test::Outcome(pDialog->QueryForSinglePart()));
  CATDlgDialog* pFirst = CATDlgWidgetDriver::FindLiveDialog("KDNQueryDialog");
  ASSERT_NE(nullptr, pFirst);
  ASSERT_EQ("ok", kdn_test::Outcome(pDialog->QueryForSinglePart()));
  CATApplication::MainApplication()->RunUntilIdle();
  EXPECT_FALSE(CATDlgWidgetDriver::IsAlive(pFirst));
  CATDlgDialog* pSecond = CATDlgWidgetDriver::FindLiveDialog("KDNQueryDialog");
  ASSERT_NE(nullptr, pSecond);
  pSecond->RequestDelayedDestruction();
  CATApplication::MainApplication()->RunUntilIdle();
  ASSERT_EQ(nullptr, CATDlgWidgetDriver::FindLiveDialog("KDNQueryDialog"));
  ASSERT_EQ("ok", kdn_test::Outcome(pDialog->QueryForSinglePart()));
  ASSERT_NE(nullptr, CATDlgWidgetDriver::FindLiveDialog("KDNQueryDialog"));
  pDialog->RequestDelayedDestruction();
  CATApplication::MainApplication()->RunUntilIdle();
  EXPECT_EQ(nullptr, CATDlgWidgetDriver::FindLiveDialog("KDNQueryDialog"));
}

// An entry the server's action selected makes the choice, in a
// synchronisation and outside one (a dialog without manager, as the create
// command's): a create entry replaces the dialog by one with that part
// class's form; outside a synchronisation the new dialog is of this one's
// class and creation type, as nothing registers the node's file then.
TEST_F(SyncChoiceTest, TheServersSelectionMakesTheChoiceInAndOutsideASynchronisation) {
  for (const bool bManager : {false, true}) {
    SCOPED_TRACE(bManager ? "synchronisation" : "create command");
    KDNSyncToPdmAttrsDialog* pDialog = Open("", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE);
    if (!bManager) ASSERT_EQ(S_OK, pDialog->SetSynchronizeInformation(NULL_var, NULL_var));
    CATDlgCombo* pCombo = Combo(pDialog);
    ASSERT_NE(nullptr, pCombo);
    pCombo->SetSelect(1, 0);
    EXPECT_EQ(S_OK, pDialog->TriggerCorrespondingPartCallbackMethod(pCombo));
    EXPECT_TRUE(pDialog->IsBeingDestroyed());
    KDNSyncToPdmAttrsDialog* pStanding = Standing();
    ASSERT_NE(nullptr, pStanding);
    EXPECT_EQ("SyncCad", pStanding->GetInternalClassName().ConvertToStdString());
    EXPECT_EQ("SyncPart", pStanding->GetInternalClassName2().ConvertToStdString());
    EXPECT_NE(nullptr, pStanding->GetFormAttrListContPart());
    pStanding->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
  }
}
