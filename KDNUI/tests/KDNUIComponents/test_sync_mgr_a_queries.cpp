// The manager's queries on the current transaction: the state of the
// current group taken and rebuilt once per position (a failed rebuild is
// tried again, the load registry's auxiliary-file marks survive the
// rebuild), waiting for the user, the user's answer, cancel and showing the
// dialog again, and the nodes still to be asked about.

#include <gtest/gtest.h>

#include "CATIPrdProperties.h"
#include "KDNLoadManager.h"
#include "KDNSyncMgrATestSupport.h"

namespace {

using kdn_test::Outcome;

// A rebuild over a main product that cannot tell its BOM type.
const std::string kRebuildFailed = "HResultFailedERR_1001 spIPsnNodeOnMainPsnNode->GetPdmBomInfo";

class SyncMgrAQueries : public SyncMgrATest {
 protected:
  // The registry's auxiliary-file mark and part type of the product
  // ("<none>" when nothing is stored).
  static std::string AuxMark(const CATIProduct_var& spProduct) {
    unsigned char bAux = FALSE;
    HRESULT hr = g_KDNLoadManager.GetPsnReferenceIsAuxFile(spProduct, &bAux, NULL, FALSE);
    if (FAILED(hr)) {
      kdn_test::ForgetError(hr);
      return "<none>";
    }
    CATUnicodeString usType;
    hr = g_KDNLoadManager.GetPsnReferenceIsAuxFile(spProduct, &bAux, &usType, FALSE);
    kdn_test::ForgetError(hr);
    return std::string(bAux ? "true" : "false") + "/" + (SUCCEEDED(hr) ? Str(usType) : "<no type>");
  }
  static KDNTransactionStatus Status(const KDNSynchronizePartState* pState) {
    KDNTransactionStatus Status = KDN_TRANSACTION_STATUS_INVALID;
    EXPECT_EQ(S_OK, pState->GetTransactionStatus(&Status));
    return Status;
  }
};

// The first question for a position rebuilds its state (which drops the
// child nodes of the former build); later ones hand out the same state.
TEST_F(SyncMgrAQueries, TheCurrentStateIsRebuiltOncePerPosition) {
  KDNESynchronizePartManagerOnSyncPartMgr& Mgr = NewManager();
  KDNSynchronizePartState* pFirst = AddState(Mgr, "P1");
  KDNSynchronizePartState* pSecond = AddState(Mgr, "P2");
  StateAccess::Children(*pFirst).Append(new SyncMgrAChildNode(SyncMgrAProduct::Make("OLD")));
  KDNSynchronizePartState* pCurrent = nullptr;
  ASSERT_EQ("ok", Outcome(Mgr.GetCurrentSynchronizePartStatePtr(&pCurrent, TRUE, "test")));
  EXPECT_EQ(pFirst, pCurrent);
  EXPECT_EQ(0, StateAccess::Children(*pFirst).Size());
  StateAccess::Children(*pFirst).Append(new SyncMgrAChildNode(SyncMgrAProduct::Make("NEW")));
  ASSERT_EQ("ok", Outcome(Mgr.GetCurrentSynchronizePartStatePtr(&pCurrent, FALSE, "")));
  EXPECT_EQ(1, StateAccess::Children(*pFirst).Size());

  StateAccess::Children(*pSecond).Append(new SyncMgrAChildNode(SyncMgrAProduct::Make("OLD")));
  Access::GroupIndex(Mgr) = 2;
  ASSERT_EQ("ok", Outcome(Mgr.GetCurrentSynchronizePartStatePtr(&pCurrent, TRUE, "")));
  EXPECT_EQ(pSecond, pCurrent);
  EXPECT_EQ(0, StateAccess::Children(*pSecond).Size());
  EXPECT_EQ(2, Access::StateIndex(Mgr));

  // No state for the position: a plain failure that changes nothing; the
  // queries that need the state report it.
  Access::GroupIndex(Mgr) = 3;
  pCurrent = nullptr;
  EXPECT_EQ("fail", Outcome(Mgr.GetCurrentSynchronizePartStatePtr(&pCurrent, TRUE, "")));
  EXPECT_EQ(nullptr, pCurrent);
  EXPECT_EQ(2, Access::StateIndex(Mgr));
  EXPECT_EQ(pSecond, Access::CurrentState(Mgr));
  CATBoolean bWaiting = TRUE;
  EXPECT_EQ("HResultFailedERR_1001 GetCurrentSynchronizePartStatePtr", Outcome(Mgr.IsWaitingForUser(&bWaiting)));
  EXPECT_EQ("HResultFailedERR_1001 GetCurrentSynchronizePartStatePtr",
            Outcome(Mgr.GetCurrentCatiaNodeForSyncPtrs(nullptr, nullptr, nullptr, nullptr, nullptr, TRUE)));
  EXPECT_EQ("fail", Outcome(Mgr.GetCurrentCatiaNodeForSyncPtrs(nullptr, nullptr, nullptr, nullptr, nullptr, FALSE)));
  // A null entry of the list.
  Access::States(Mgr).Append(nullptr);
  EXPECT_EQ(kdn_test::kAssertionFailed + "m_pCurrentSynchronizePartState != NULL",
            Outcome(Mgr.GetCurrentSynchronizePartStatePtr(&pCurrent, TRUE, "")));
}

// A state its retrieval has just built is rebuilt from CATIA too the first
// time its position is asked for, with the registry unchanged in between.
TEST_F(SyncMgrAQueries, AStateJustRetrievedIsRebuiltWhenFirstTaken) {
  KDNESynchronizePartManagerOnSyncPartMgr& Mgr = NewManager();
  KDNSynchronizePartState* pFirst = AddState(Mgr, "P1");
  StateAccess::Children(*pFirst).Append(new SyncMgrAChildNode(SyncMgrAProduct::Make("BUILT")));
  KDNSynchronizePartState* pCurrent = nullptr;
  ASSERT_EQ("ok", Outcome(Mgr.GetCurrentSynchronizePartStatePtr(&pCurrent, TRUE, "")));
  EXPECT_EQ(pFirst, pCurrent);
  EXPECT_EQ(0, StateAccess::Children(*pFirst).Size());
}

// A rebuild that failed is tried again by the next question, which meets
// the failure too instead of the half-rebuilt state.
TEST_F(SyncMgrAQueries, AFailedRebuildIsTriedAgain) {
  KDNESynchronizePartManagerOnSyncPartMgr& Mgr = NewManager();
  KDNSynchronizePartState* pState = AddState(Mgr, "P1");
  // A main product that cannot tell its BOM type cannot be built on.
  StateAccess::MainProduct(*pState) = SyncMgrAProduct::Make("P1");
  KDNSynchronizePartState* pCurrent = nullptr;
  for (int iCall = 1; iCall <= 2; iCall++) {
    EXPECT_EQ(kRebuildFailed, Outcome(Mgr.GetCurrentSynchronizePartStatePtr(&pCurrent, TRUE, ""))) << iCall;
    EXPECT_EQ(nullptr, pCurrent);
  }
  StateAccess::MainProduct(*pState) = CATIProduct_var();
  EXPECT_EQ("ok", Outcome(Mgr.GetCurrentSynchronizePartStatePtr(&pCurrent, TRUE, "")));
  EXPECT_EQ(pState, pCurrent);
}

// With BOM parts allowed in non-BOM structures the children of an auxiliary
// main product count as auxiliary files for the rebuild; afterwards the
// registry holds what it held before, part types included.
TEST_F(SyncMgrAQueries, TheRebuildLeavesTheRegistrysAuxiliaryMarksAsTheyWere) {
  UseSession({{"AllowBomInNonBomStructure", "true"}});
  KDNESynchronizePartManagerOnSyncPartMgr& Mgr = NewManager();
  KDNSynchronizePartState* pState = AddState(Mgr, "MAIN");
  SyncMgrAProduct* pMain = nullptr;
  const CATIProduct_var spMain = SyncMgrADocProduct::Make("MAIN", &pMain);
  const CATIProduct_var spMarked = SyncMgrADocProduct::Make("MARKED");
  const CATIProduct_var spUnmarked = SyncMgrADocProduct::Make("UNMARKED");
  const CATIProduct_var spNotAux = SyncMgrADocProduct::Make("NOTAUX");
  pMain->m_ReferenceChildren = {spMarked, spUnmarked, spNotAux};
  StateAccess::Main(*pState) = SyncMgrAMainNode(spMain);
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnReferenceIsAuxFile(spMain, TRUE, "", FALSE));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnReferenceIsAuxFile(spMarked, TRUE, "Standard Part", FALSE));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnReferenceIsAuxFile(spNotAux, FALSE, "Assembly", FALSE));
  KDNSynchronizePartState* pCurrent = nullptr;
  ASSERT_EQ("ok", Outcome(Mgr.GetCurrentSynchronizePartStatePtr(&pCurrent, TRUE, "")));
  EXPECT_EQ("true/Standard Part", AuxMark(spMarked));
  EXPECT_EQ("<none>", AuxMark(spUnmarked));
  EXPECT_EQ("false/Assembly", AuxMark(spNotAux));
  EXPECT_EQ("true/", AuxMark(spMain));
  // Also after a failed rebuild.
  Access::StateIndex(Mgr) = 0;
  StateAccess::MainProduct(*pState) = SyncMgrAProduct::Make("MAIN");
  EXPECT_EQ(kRebuildFailed, Outcome(Mgr.GetCurrentSynchronizePartStatePtr(&pCurrent, TRUE, "")));
  EXPECT_EQ("true/Standard Part", AuxMark(spMarked));
  EXPECT_EQ("<none>", AuxMark(spUnmarked));
  EXPECT_EQ("false/Assembly", AuxMark(spNotAux));
}

// Waiting for the user is the current state's status; a dialog that stays
// open sets it again, an answer goes to the state, a cancel marks the state
// and both contexts.
TEST_F(SyncMgrAQueries, WaitingAnsweringAndCancelling) {
  SyncMgrAUpdCtx *pCtx = nullptr, *pDestructing = nullptr;
  KDNESynchronizePartManagerOnSyncPartMgr& Mgr =
      NewManager(SyncMgrAUpdCtx::Make("update", &m_Journal, &pCtx),
                 SyncMgrAUpdCtx::Make("destructing", &m_Journal, &pDestructing));
  KDNSynchronizePartState* pState = AddState(Mgr, "P1");
  CATBoolean bWaiting = TRUE;
  EXPECT_EQ("ok", Outcome(Mgr.IsWaitingForUser(&bWaiting)));
  EXPECT_FALSE(bWaiting);
  EXPECT_EQ("ok", Outcome(Mgr.ShowCreateDialogAgain()));
  EXPECT_EQ(KDN_TRANSACTION_STATUS_WAITING_FOR_USER, Status(pState));
  EXPECT_TRUE(Access::CallUpdateAfter(Mgr));
  EXPECT_TRUE(Access::UserDialogOpened(Mgr));
  EXPECT_EQ("ok", Outcome(Mgr.IsWaitingForUser(&bWaiting)));
  EXPECT_TRUE(bWaiting);

  EXPECT_EQ("ok", Outcome(Mgr.SetDialogFromUserAttributes(kdn_test::ListOf({"Name", "Type"}),
                                                          kdn_test::ListOf({"A & B", "<x>"}))));
  CATListValCATUnicodeString Names, Values;
  EXPECT_EQ(S_OK, pState->GetDialogFromUserAttributes(&Names, &Values));
  EXPECT_EQ("Name|Type", kdn_test::Join(Names));
  EXPECT_EQ("A & B|<x>", kdn_test::Join(Values));
  EXPECT_EQ("AssertionFailedERR_1003 DialogFromUserAttrNames.Size() == DialogFromUserAttrValues.Size()",
            Outcome(Mgr.SetDialogFromUserAttributes(kdn_test::ListOf({"Name"}), CATListValCATUnicodeString())));

  EXPECT_EQ("ok", Outcome(Mgr.CancelCurrentTransaction()));
  EXPECT_FALSE(Access::UserDialogOpened(Mgr));
  EXPECT_EQ(KDN_TRANSACTION_STATUS_CANCELLED_BY_USER, Status(pState));
  EXPECT_TRUE(pCtx->m_bCanceled);
  EXPECT_TRUE(pDestructing->m_bCanceled);
}

TEST_F(SyncMgrAQueries, ACancelWithoutStateOrContextFailsButClosesTheDialogFlag) {
  KDNESynchronizePartManagerOnSyncPartMgr& Mgr = NewManager();
  Access::UserDialogOpened(Mgr) = TRUE;
  EXPECT_EQ("HResultFailedERR_1001 GetCurrentSynchronizePartStatePtr", Outcome(Mgr.CancelCurrentTransaction()));
  EXPECT_FALSE(Access::UserDialogOpened(Mgr));
  // A state but no update context: the state is cancelled, no context marked.
  SyncMgrAUpdCtx* pDestructing = nullptr;
  KDNESynchronizePartManagerOnSyncPartMgr& NoContext =
      NewManager(KDNIPdmUpdCtx_var(), SyncMgrAUpdCtx::Make("destructing", &m_Journal, &pDestructing));
  KDNSynchronizePartState* pState = AddState(NoContext, "P1");
  Access::UserDialogOpened(NoContext) = TRUE;
  EXPECT_EQ("NoInterfaceERR_1002 m_spIPdmUpdCtx", Outcome(NoContext.CancelCurrentTransaction()));
  EXPECT_FALSE(Access::UserDialogOpened(NoContext));
  EXPECT_EQ(KDN_TRANSACTION_STATUS_CANCELLED_BY_USER, Status(pState));
  EXPECT_FALSE(pDestructing->m_bCanceled);
}

// A finished run waits for nobody, unless the state it stopped at waits for
// a dialog; a state not yet taken is not rebuilt for the answer. A run not
// started has no current state.
TEST_F(SyncMgrAQueries, AFinishedRunStillWaitsWhileItsStateWaitsForADialog) {
  KDNESynchronizePartManagerOnSyncPartMgr& Mgr = NewManager();
  // Without any state there is no current state to ask.
  CATBoolean bNobody = TRUE;
  EXPECT_EQ("HResultFailedERR_1001 GetCurrentSynchronizePartStatePtr", Outcome(Mgr.IsWaitingForUser(&bNobody)));
  KDNSynchronizePartState* pState = AddState(Mgr, "P1");
  StateAccess::Children(*pState).Append(new SyncMgrAChildNode(SyncMgrAProduct::Make("KEPT")));
  pState->SetTransactionStatus(KDN_TRANSACTION_STATUS_WAITING_FOR_USER);
  Access::AllSuccessful(Mgr) = TRUE;
  CATBoolean bWaiting = TRUE;
  EXPECT_EQ("ok", Outcome(Mgr.IsWaitingForUser(&bWaiting)));
  EXPECT_FALSE(bWaiting);
  EXPECT_EQ(0, Access::StateIndex(Mgr));
  EXPECT_EQ(1, StateAccess::Children(*pState).Size());
  TakeWithoutRebuild(Mgr);
  EXPECT_EQ("ok", Outcome(Mgr.IsWaitingForUser(&bWaiting)));
  EXPECT_TRUE(bWaiting);
  pState->SetTransactionStatus(KDN_TRANSACTION_STATUS_SUCCEEDED);
  EXPECT_EQ("ok", Outcome(Mgr.IsWaitingForUser(&bWaiting)));
  EXPECT_FALSE(bWaiting);
}

TEST_F(SyncMgrAQueries, TheStatesOwnModeOrTheSessionsWithoutState) {
  UseSession({{"UseBomPartStructure", "true"}});
  KDNESynchronizePartManagerOnSyncPartMgr& Mgr = NewManager();
  EXPECT_TRUE(Mgr.CurrentSynchronizePartStateUsesBomPartStructure());
  AddState(Mgr, "P1");
  EXPECT_FALSE(Mgr.CurrentSynchronizePartStateUsesBomPartStructure());
}

TEST_F(SyncMgrAQueries, TheDrawingDocumentOfTheMainNode) {
  KDNESynchronizePartManagerOnSyncPartMgr& Mgr = NewManager();
  KDNSynchronizePartState* pState = AddState(Mgr, "P1");
  TakeWithoutRebuild(Mgr);
  CATIEditor_var spEditor;
  EXPECT_EQ("fail", Outcome(Mgr.GetDrawingDocument(&spEditor)));
  EXPECT_FALSE(!!spEditor);
  CATDocument* pDrawing = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("CATDrawing", pDrawing));
  m_Documents.push_back(pDrawing);
  const CATIEditor_var spDrawing(pDrawing);
  ASSERT_TRUE(!!spDrawing);
  StateAccess::Main(*pState) = SyncMgrAMainNode(CATIProduct_var(), spDrawing);
  EXPECT_EQ("ok", Outcome(Mgr.GetDrawingDocument(&spEditor)));
  EXPECT_TRUE(spEditor == spDrawing);
  // Without a state: a plain failure.
  Access::GroupIndex(Mgr) = 2;
  EXPECT_EQ("fail", Outcome(Mgr.GetDrawingDocument(&spEditor)));
}

// Which nodes the user must still be asked about, in the order main node,
// child products, drawings, catalogs; process documents never.
class SyncMgrAOffers : public SyncMgrAQueries {
 protected:
  void SetUp() override {
    SyncMgrAQueries::SetUp();
    KDNESynchronizePartManagerOnSyncPartMgr& Mgr = NewManager();
    m_pMgr = &Mgr;
    m_pState = AddState(Mgr, "MAIN");
    TakeWithoutRebuild(Mgr);
  }
  // The offered nodes by name; "none" when nothing exists.
  std::string Offered(CATBoolean bIgnoreCATProducts, CATBoolean bKeepStandardParts) {
    CATBoolean bExist = FALSE;
    CATListPtrKDNCatiaNodeForSync Nodes;
    Nodes.Append(nullptr);
    const HRESULT hr = m_pMgr->CurrentCatiaNodeForSyncPtrsWithoutDialogInfoExist(&bExist, &Nodes, bIgnoreCATProducts,
                                                                                 bKeepStandardParts);
    if (FAILED(hr)) return Outcome(hr);
    std::string Text;
    for (int i = 1; i <= Nodes.Size(); i++) Text += (i > 1 ? " " : "") + Name(Nodes[i]);
    EXPECT_EQ(Nodes.Size() > 0, bExist ? true : false) << Text;
    return Nodes.Size() > 0 ? Text : "none";
  }
  std::string Name(const KDNCatiaNodeForSync* pNode) {
    for (const auto& Entry : m_Names)
      if (Entry.first == pNode) return Entry.second;
    return "?";
  }
  SyncMgrAProduct* Main(const char* iType, bool bFileInPdm = false) {
    SyncMgrAProduct* pProduct = nullptr;
    StateAccess::Main(*m_pState) = SyncMgrAMainNode(SyncMgrAProduct::Make("MAIN", &pProduct));
    pProduct->m_Type = iType;
    pProduct->m_bFileInPdm = bFileInPdm;
    m_Names.push_back({&StateAccess::Main(*m_pState), "main"});
    return pProduct;
  }
  KDNCatiaNodeForSync* Child(const char* iName, const char* iType, bool bFileInPdm = false) {
    SyncMgrAProduct* pProduct = nullptr;
    KDNCatiaNodeForSync* pNode = new SyncMgrAChildNode(SyncMgrAProduct::Make(iName, &pProduct));
    pProduct->m_Type = iType;
    pProduct->m_bFileInPdm = bFileInPdm;
    return Add(StateAccess::Children(*m_pState), pNode, iName);
  }
  KDNCatiaNodeForSync* Add(CATListPtrKDNCatiaNodeForSync& List, KDNCatiaNodeForSync* pNode, const char* iName) {
    List.Append(pNode);
    m_Names.push_back({pNode, iName});
    return pNode;
  }

  KDNESynchronizePartManagerOnSyncPartMgr* m_pMgr = nullptr;
  KDNSynchronizePartState* m_pState = nullptr;
  std::vector<std::pair<const KDNCatiaNodeForSync*, std::string>> m_Names;
};

TEST_F(SyncMgrAOffers, TheMainNodeIsOfferedUnlessItsFileIsInPdmOrItIsAnIgnoredProduct) {
  Main("CATProduct");
  EXPECT_EQ("none", Offered(TRUE, FALSE));
  EXPECT_EQ("main", Offered(FALSE, FALSE));
  Main("CATPart", true);
  EXPECT_EQ("none", Offered(FALSE, FALSE));
  // A main node whose dialog is answered already.
  Main("CATPart")->m_bFileInPdm = false;
  StateAccess::Main(*m_pState).SetDialogXmlString("<d class=\"Part\"/>");
  EXPECT_EQ("none", Offered(TRUE, FALSE));
  KDNCatiaNodeForSync* pFirst = reinterpret_cast<KDNCatiaNodeForSync*>(this);
  EXPECT_EQ("fail", Outcome(m_pMgr->GetCurrentCatiaNodeForSyncPtrWithoutDialogInfo(&pFirst, TRUE, FALSE)));
  EXPECT_EQ(reinterpret_cast<KDNCatiaNodeForSync*>(this), pFirst);
}

TEST_F(SyncMgrAOffers, TheChildProductsAreTestedUnlessAllAreKept) {
  Main("CATPart", true);
  Child("PART", "CATPart");
  Child("ASSEMBLY", "CATProduct");
  Child("INPDM", "CATPart", true);
  Add(StateAccess::Children(*m_pState), SyncMgrAChildNode::Deleted(), "DELETED");
  Child("ANSWERED", "CATPart")->SetDialogXmlString("<d class=\"Part\"/>");
  EXPECT_EQ("PART", Offered(TRUE, FALSE));
  EXPECT_EQ("PART ASSEMBLY", Offered(FALSE, FALSE));
  EXPECT_EQ("PART ASSEMBLY INPDM DELETED", Offered(FALSE, TRUE));
  EXPECT_EQ("PART", Offered(TRUE, TRUE));
  KDNCatiaNodeForSync* pFirst = nullptr;
  EXPECT_EQ("ok", Outcome(m_pMgr->GetCurrentCatiaNodeForSyncPtrWithoutDialogInfo(&pFirst, FALSE, FALSE)));
  EXPECT_EQ("PART", Name(pFirst));
  // A failing look-up of the file's PDM node is reported.
  SyncMgrAProduct* pFailing = nullptr;
  Add(StateAccess::Children(*m_pState), new SyncMgrAChildNode(SyncMgrAProduct::Make("FAILING", &pFailing)), "FAILING");
  pFailing->m_hrFileInPdm = E_FAIL;
  EXPECT_EQ("HResultFailedERR_1001 spILinkToKdn->CatiaFilePdmNodeExists", Offered(TRUE, FALSE));
  EXPECT_EQ("PART ASSEMBLY INPDM DELETED FAILING", Offered(FALSE, TRUE));
}

// A main product marked as a standard part (the schema's user-defined
// property) is kept from a user who administers no standard parts unless
// the caller keeps standard parts; an assembly marked so is refused with a
// message each time it is asked about, a marked part silently.
TEST_F(SyncMgrAOffers, AStandardPartIsOfferedOnlyToItsAdministratorsOrWhenKept) {
  m_SchemaXml.Add("<standardPartUserDefPropAttribute name=\"IsStandard\"/>");
  InstallSchema();
  const char* const Refused = "The CATProduct \"STD-ASM\" cannot be used as a standard part.";
  struct Row {
    const char* Name;
    const char* DocType;
    const char* Marker;
    bool bAdmin;
    CATBoolean bKeepStandardParts;
    const char* Offered;
    int iRefusals;
  };
  const std::vector<Row> Rows = {
      {"marked assembly", "CATProduct", "true", false, FALSE, "none", 1},
      {"marked assembly, kept", "CATProduct", "true", false, TRUE, "main", 0},
      {"marked assembly, administrator", "CATProduct", "true", true, FALSE, "main", 0},
      {"assembly not marked", "CATProduct", "false", false, FALSE, "main", 0},
      {"marked part", "CATPart", "1", false, FALSE, "none", 0},
  };
  int iDocument = 0;
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.Name);
    UseSession({{"UserIsStandardPartAdmin", r.bAdmin ? "true" : "false"}});
    CATDocument* pDocument = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New(r.DocType, pDocument));
    m_Documents.push_back(pDocument);
    const std::string FileName = "STD" + std::to_string(++iDocument) + "." + r.DocType;
    ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, ExMapFile(FileName.c_str()).string().c_str()));
    const CATIProduct_var spProduct = KDNTestRootProduct(pDocument);
    ASSERT_TRUE(!!spProduct);
    spProduct->SetPartNumber("STD-ASM");
    const CATIPrdProperties_var spProperties(spProduct);
    ASSERT_TRUE(!!spProperties);
    spProperties->SetUserProperty("IsStandard", r.Marker);
    StateAccess::Main(*m_pState) = SyncMgrAMainNode(spProduct);
    m_Names.push_back({&StateAccess::Main(*m_pState), "main"});
    (void)TakeMessages();
    EXPECT_EQ(r.Offered, Offered(FALSE, r.bKeepStandardParts));
    const BatchMessages Messages = TakeMessages();
    EXPECT_EQ(std::vector<std::string>(r.iRefusals, Refused), Messages.Infos);
    EXPECT_TRUE(Messages.Errors.empty() && Messages.Warnings.empty());
  }
}

TEST_F(SyncMgrAOffers, DrawingsAndCatalogsAreAlwaysOfferedProcessesNever) {
  Main("CATPart");
  Child("PART", "CATPart");
  Add(StateAccess::Processes(*m_pState), new KDNAuxCATProcessNodeForSync(KDNIPdmUpdCtx_var()), "PROCESS");
  Add(StateAccess::Catalogs(*m_pState), new KDNAuxCatalogNodeForSync(KDNIPdmUpdCtx_var()), "CATALOG");
  Add(StateAccess::Drawings(*m_pState), new KDNAuxDrwNodeForSync(KDNIPdmUpdCtx_var()), "DRAWING");
  EXPECT_EQ("main PART DRAWING CATALOG", Offered(TRUE, FALSE));
  // Without a main node or child products needing input.
  Main("CATPart", true);
  StateAccess::Children(*m_pState)[1]->SetDialogXmlString("<d class=\"Part\"/>");
  EXPECT_EQ("DRAWING CATALOG", Offered(TRUE, FALSE));
  // The lists without dialog information, each in the state's order.
  KDNCatiaNodeForSync* pMain = reinterpret_cast<KDNCatiaNodeForSync*>(this);
  CATListPtrKDNCatiaNodeForSync Children, Drawings, Catalogs, Processes;
  Children.Append(nullptr);
  ASSERT_EQ("ok", Outcome(m_pMgr->GetCurrentCatiaNodeForSyncPtrsWithoutDialogInfo(&pMain, &Children, &Drawings,
                                                                                   &Catalogs, &Processes)));
  EXPECT_EQ("main", Name(pMain));
  EXPECT_EQ(0, Children.Size());
  EXPECT_EQ(1, Drawings.Size());
  EXPECT_EQ(1, Catalogs.Size());
  ASSERT_EQ(1, Processes.Size());
  EXPECT_EQ("PROCESS", Name(Processes[1]));
  // A null entry of a state's list.
  StateAccess::Catalogs(*m_pState).Append(nullptr);
  EXPECT_EQ(kdn_test::kAssertionFailed + "pAuxCatalogNodeForSync != NULL",
            Outcome(m_pMgr->GetCurrentCatiaNodeForSyncPtrsWithoutDialogInfo(nullptr, nullptr, nullptr, &Catalogs,
                                                                             nullptr)));
}

}  // namespace
