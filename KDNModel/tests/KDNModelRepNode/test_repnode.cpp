// The tree node over real nodes: its state when new, identity and bindings,
// the PDM node shown, action index and marks, and debug information.

#include "../KDNModelRepNodeCont/KDNRepNodeContTestFixture.h"
#include "CATFrmWindow.h"

namespace {

// A tree node made by name with the key set by hand, outside any container.
KDNIRepNode_var LooseRepNode(const char* iKey) {
  return KDNIRepNode_var(kdn_model_test::MakeKeyedNode("KDNRepNode", iKey));
}

}  // namespace

TEST_F(RepNodeTest, ANewTreeNodeStartsUnmarkedWithCachedDataAndNoWindow) {
  const KDNIRepNodeCont_var spCont = NewCont();
  const CATBaseUnknown_var spA = Object("A");
  const KDNIRepNode_var spRep = Rep(spCont, spA), spOther = Rep(spCont, spA);
  ASSERT_TRUE(!!spRep);
  EXPECT_FALSE(spRep == spOther) << "every creation makes a node of its own";
  CATBoolean bRemoval = TRUE, bMarked = TRUE, bRefreshIcon = TRUE, bCached = FALSE, bWindow = TRUE;
  EXPECT_EQ(S_OK, spRep->GetMarkForRemoval(&bRemoval));
  EXPECT_EQ(S_OK, spRep->NodeIsMarked(&bMarked));
  EXPECT_EQ(S_OK, spRep->GetRefreshIcon(&bRefreshIcon));
  EXPECT_EQ(S_OK, spRep->UseCachedDataAtUpdate(&bCached));
  EXPECT_EQ(S_OK, spRep->FrmWindowPtrExists(&bWindow));
  EXPECT_FALSE(bRemoval);
  EXPECT_FALSE(bMarked);
  EXPECT_FALSE(bRefreshIcon);
  EXPECT_TRUE(bCached);
  EXPECT_FALSE(bWindow);
  EXPECT_EQ(0, spRep->GetNodeColor());
  spRep->SetNodeColor(246);
  EXPECT_EQ(246, spRep->GetNodeColor());
}

// A tree node holds its container: once the container is cleaned up (its
// window closed: its nodes removed, its link to the session's PDM container
// gone), it lives on in a removed node still held and goes with that node's
// last handle.
TEST_F(RepNodeTest, TheLastHandleOfARemovedNodeTakesItsContainerAlong) {
  const int iContsBefore = CATGetLiveComponents("KDNRepNodeCont");
  const int iRepsBefore = CATGetLiveComponents("KDNRepNode");
  KDNIRepNodeCont* pICont = nullptr;
  ASSERT_EQ(S_OK, ::CATInstantiateComponent("KDNRepNodeCont", IID_KDNIRepNodeCont, reinterpret_cast<void**>(&pICont)));
  KDNIRepNodeCont_var spCont(pICont);
  pICont->Release();
  KDNIRepNode_var spRep = Rep(spCont, Object("A"));
  ASSERT_TRUE(!!spRep);
  KDNIRepNode_var spRemoved = spRep;
  spRep = NULL_var;
  ASSERT_EQ(S_OK, spCont->Cleanup());
  spCont = NULL_var;
  EXPECT_EQ(iContsBefore + 1, CATGetLiveComponents("KDNRepNodeCont")) << "the removed node still holds it";
  KDNIRepNodeCont_var spHeld;
  ASSERT_EQ(S_OK, spRemoved->GetRepNodeContainer(&spHeld));
  EXPECT_TRUE(!!spHeld);
  spHeld = NULL_var;
  spRemoved = NULL_var;
  EXPECT_EQ(iRepsBefore, CATGetLiveComponents("KDNRepNode"));
  EXPECT_EQ(iContsBefore, CATGetLiveComponents("KDNRepNodeCont")) << "gone with the node's last handle";
}

TEST_F(RepNodeTest, RepKeysCompareExactlyAndOnlyTheDefaultPrefixMakesTheDefaultNode) {
  const KDNIRepNodeCont_var spCont = NewCont();
  const CATBaseUnknown_var spA = Object("A");
  const KDNIRepNode_var spRep = Rep(spCont, spA), spSamePdm = Rep(spCont, spA);
  const KDNIRepNode_var spUpper = LooseRepNode("K-Rep-1"), spLower = LooseRepNode("k-Rep-1");
  struct {
    const char* Name;
    KDNIRepNode_var spLeft, spRight;
    bool Same;
  } Pairs[] = {{"itself", spRep, spRep, true},
               {"same PDM node", spRep, spSamePdm, false},
               {"letter case", spUpper, spLower, false}};
  for (const auto& P : Pairs) {
    CATBoolean bSame = !P.Same;
    ASSERT_EQ(S_OK, P.spLeft->HasSameRepNodeKey(P.spRight, &bSame)) << P.Name;
    EXPECT_EQ(P.Same, bSame == TRUE) << P.Name;
  }
  EXPECT_EQ("NoInterfaceERR_1002 spIRepNodeOnOtherNode", ErrorOf(spRep->HasSameRepNodeKey(NULL_var, NULL)))
      << "the missing node is reported before the missing flag";

  struct {
    const char* Key;
    bool Default;
  } Keys[] = {{"DEFAULT_ROOT_NODE-Rep-12", true}, {"DEFAULT_ROOT_NODE-Rep-", true},
              {"DEFAULT_ROOT_NODE", false},       {"default_root_node-Rep-3", false},
              {"xDEFAULT_ROOT_NODE-Rep-3", false}, {"P1-DEFAULT_ROOT_NODE-Rep-3", false}};
  for (const auto& K : Keys) {
    CATBoolean bDefault = !K.Default;
    ASSERT_EQ(S_OK, LooseRepNode(K.Key)->IsRepDefaultNode(&bDefault)) << K.Key;
    EXPECT_EQ(K.Default, bDefault == TRUE) << K.Key;
  }
  EXPECT_EQ("AssertionFailedERR_1003 pbIsRepDefaultNode != NULL", ErrorOf(spRep->IsRepDefaultNode(NULL)));

  // The tree node of the session's default root node.
  ASSERT_EQ(S_OK, m_spPdmCont->CreateDefaultRootNode());
  KDNIPdmNode_var spDefault;
  CATBoolean bFound = FALSE;
  ASSERT_EQ(S_OK, m_spPdmCont->GetPdmNodeByKey("DEFAULT_ROOT_NODE", &spDefault, &bFound));
  CATBoolean bDefault = FALSE;
  ASSERT_EQ(S_OK, Rep(spCont, spDefault)->IsRepDefaultNode(&bDefault));
  EXPECT_TRUE(bDefault);
}

TEST_F(RepNodeTest, WindowContainerAndIdBindings) {
  const KDNIRepNodeCont_var spCont = NewCont(), spOtherCont = NewCont();
  const KDNIRepNode_var spRep = Rep(spCont, Object("A"));

  // No window: a plain failure, nothing written, no error object.
  CATFrmWindow* pWindowOut = NULL;
  HRESULT hr = spRep->GetFrmWindowPtr(&pWindowOut);
  EXPECT_EQ(E_FAIL, hr);
  EXPECT_FALSE(HasError(hr));
  CATFrmEditor* pEditorOut = NULL;
  EXPECT_EQ(E_FAIL, spRep->GetFrmEditorPtr(&pEditorOut));

  CATFrmWindow* pWindow = new CATFrmWindow("PDM window");
  ASSERT_EQ(S_OK, spRep->SetFrmWindowPtr(pWindow));
  ASSERT_EQ(S_OK, spRep->GetFrmWindowPtr(&pWindowOut));
  EXPECT_EQ(pWindow, pWindowOut);
  CATFrmWindow* pDesignated = pWindow;
  EXPECT_EQ("AssertionFailedERR_1003 *ppFrmWindow == NULL", ErrorOf(spRep->GetFrmWindowPtr(&pDesignated)));
  EXPECT_EQ(pWindow, pDesignated) << "left as it was";
  ASSERT_EQ(S_OK, spRep->GetFrmEditorPtr(&pEditorOut));
  EXPECT_EQ(pWindow->GetEditor(), pEditorOut);
  ASSERT_EQ(S_OK, spRep->SetFrmWindowPtr(NULL));
  pWindow->Release();

  // The container: a null one is refused and the bound one stays.
  EXPECT_EQ("NoInterfaceERR_1002 spIRepNodeCont", ErrorOf(spRep->SetRepNodeContainer(NULL_var)));
  KDNIRepNodeCont_var spBound;
  ASSERT_EQ(S_OK, spRep->GetRepNodeContainer(&spBound));
  EXPECT_TRUE(spBound == spCont);
  int iId = -1, iContId = -2;
  ASSERT_EQ(S_OK, spRep->GetContainerId(&iId));
  ASSERT_EQ(S_OK, spCont->GetId(&iContId));
  EXPECT_EQ(iContId, iId);

  KDNIRepNodeCont_var spNone;
  EXPECT_EQ("NoInterfaceERR_1002 m_spIRepNodeCont", ErrorOf(LooseRepNode("L-Rep-1")->GetRepNodeContainer(&spNone)));
  EXPECT_TRUE(!spNone);
}

TEST_F(RepNodeTest, ThePdmNodeShownAndItsKeyWhenTheLinkIsGone) {
  const KDNIRepNodeCont_var spCont = NewCont();
  const CATBaseUnknown_var spA = Object("P1-Rep");
  const KDNIRepNode_var spRep = Rep(spCont, spA);
  CATUnicodeString usKey;
  ASSERT_EQ(S_OK, spRep->GetPdmNodeKey(&usKey, FALSE));
  EXPECT_EQ("P1-Rep", usKey.ConvertToStdString());
  CATBoolean bIsObject = FALSE, bIsRelation = TRUE;
  ASSERT_EQ(S_OK, spRep->RepresentsPdmObjNode(&bIsObject));
  ASSERT_EQ(S_OK, spRep->RepresentsPdmRelNode(&bIsRelation, NULL));
  EXPECT_TRUE(bIsObject);
  EXPECT_FALSE(bIsRelation);

  // Without the link: the rep key gives the part before its last "-Rep-" only
  // when asked; the questions fail plainly and leave the flags alone.
  ASSERT_EQ(S_OK, KDNINodeRelations_var(spA)->RemoveRightNode("PdmToRep", spRep));
  ASSERT_EQ(S_OK, spRep->GetPdmNodeKey(&usKey, TRUE));
  EXPECT_EQ("P1-Rep", usKey.ConvertToStdString());
  EXPECT_EQ(E_FAIL, spRep->GetPdmNodeKey(&usKey, FALSE));
  EXPECT_EQ("", usKey.ConvertToStdString());
  bIsObject = TRUE;
  EXPECT_EQ(E_FAIL, spRep->RepresentsPdmObjNode(&bIsObject));
  EXPECT_TRUE(bIsObject);
  EXPECT_EQ(E_FAIL, LooseRepNode("NoSeparator")->GetPdmNodeKey(&usKey, TRUE)) << "nothing read outside the key";

  // With a debug key the session's container is asked.
  KDNIPdmNode_var spShown;
  CATBoolean bLinked = TRUE;
  ASSERT_EQ(S_OK, spRep->AddPdmNodeKeyForDebug("P1-Rep"));
  ASSERT_EQ(S_OK, spRep->GetPdmNode(&spShown, FALSE, &bLinked));
  EXPECT_TRUE(spShown == spA);
  EXPECT_FALSE(bLinked);

  // Tracing at level 3 never changes the answer: the debug print of a node
  // without debug key fails, and the answer stays the plain failure.
  const KDNIRepNode_var spLost = Rep(spCont, spA);
  ASSERT_EQ(S_OK, KDNINodeRelations_var(spA)->RemoveRightNode("PdmToRep", spLost));
  StartTracing("ON3");
  const HRESULT hr = spLost->GetPdmNode(&spShown, TRUE, NULL);
  EXPECT_EQ(E_FAIL, hr);
  EXPECT_FALSE(HasError(hr));
  EXPECT_NE(std::string::npos, Output().find("Could not retrieve PDM Node (2)"));
}

TEST_F(RepNodeTest, TheKindOfThePdmNodeShownFollowsTheLinkWhenItMovesToAnotherNode) {
  const KDNIRepNodeCont_var spCont = NewCont();
  const CATBaseUnknown_var spA = Object("A"), spB = Object("B");
  const CATBaseUnknown_var spAB = Relation("AB", spA, spB);
  const KDNIRepNode_var spRep = Rep(spCont, spA);
  // Each state is asked twice: the second answer comes from what the first
  // one read, and must be the same.
  auto Kind = [&spRep]() {
    std::string Text;
    for (int i = 0; i < 2; i++) {
      CATBoolean bObject = 2, bRelation = 2;
      const HRESULT hrObject = spRep->RepresentsPdmObjNode(&bObject);
      const HRESULT hrRelation = spRep->RepresentsPdmRelNode(&bRelation, NULL);
      Text += (i ? " " : "") + std::to_string(hrObject == S_OK) + std::to_string(hrRelation == S_OK) +
              std::to_string(static_cast<int>(bObject)) + std::to_string(static_cast<int>(bRelation));
    }
    return Text;
  };
  EXPECT_EQ("1110 1110", Kind()) << "an object";

  // The tree node is linked to the relation instead: a relation now.
  ASSERT_EQ(S_OK, KDNINodeRelations_var(spA)->RemoveRightNode("PdmToRep", spRep));
  ASSERT_EQ(S_OK, KDNINodeRelations_var(spAB)->AddRightNode("PdmToRep", spRep, static_cast<KDNPlaceToAdd>(1), TRUE));
  EXPECT_EQ("1101 1101", Kind()) << "a relation";

  // To another object, then to none: the plain failure, the flags untouched.
  ASSERT_EQ(S_OK, KDNINodeRelations_var(spAB)->RemoveRightNode("PdmToRep", spRep));
  ASSERT_EQ(S_OK, KDNINodeRelations_var(spB)->AddRightNode("PdmToRep", spRep, static_cast<KDNPlaceToAdd>(1), TRUE));
  EXPECT_EQ("1110 1110", Kind());
  ASSERT_EQ(S_OK, KDNINodeRelations_var(spB)->RemoveRightNode("PdmToRep", spRep));
  EXPECT_EQ("0022 0022", Kind());

  // Asked with the multi-quantity flag, a relation answers that as well.
  ASSERT_EQ(S_OK, KDNINodeRelations_var(spAB)->AddRightNode("PdmToRep", spRep, static_cast<KDNPlaceToAdd>(1), TRUE));
  CATBoolean bRelation = FALSE, bMulti = 2;
  ASSERT_EQ(S_OK, spRep->RepresentsPdmRelNode(&bRelation, &bMulti));
  EXPECT_TRUE(bRelation);
  EXPECT_FALSE(bMulti);
}

TEST_F(RepNodeTest, AttributeQuestionsAreAnsweredByThePdmNodeShownAndNeedIt) {
  using namespace kdn_model_pdm_test;
  const KDNIRepNodeCont_var spCont = NewCont();
  const CATBaseUnknown_var spA = Object("A");
  Rebind(spA, ObjectXml("A", "Assembly",
                        AttrXml("name", "Bolt") + AttrXml("authoring_tool", "NX") +
                            KdnInfoXml({{"KdnIsEditAllowed", "1"}, {"KdnLastUpdate", "2026-12-31"}})));
  const KDNIRepNode_var spRep = Rep(spCont, spA);

  CATUnicodeString usValue = "<kept>";
  ASSERT_EQ(S_OK, spRep->GetPdmNodeAttributeValue("name", &usValue));
  EXPECT_EQ("Bolt", usValue.ConvertToStdString());
  usValue = "<kept>";
  HRESULT hr = spRep->GetPdmNodeAttributeValue("nomenclature", &usValue);
  EXPECT_EQ(E_FAIL, hr) << "no such string attribute";
  EXPECT_FALSE(HasError(hr));
  EXPECT_EQ("<kept>", usValue.ConvertToStdString());

  CATUnicodeString usClass;
  ASSERT_EQ(S_OK, spRep->GetPdmNodeClassName(&usClass));
  EXPECT_EQ("Assembly", usClass.ConvertToStdString());
  CATBoolean bEdit = FALSE, bExists = FALSE;
  ASSERT_EQ(S_OK, spRep->GetPdmNodeKdnInfoValue("KdnIsEditAllowed", &bEdit, TRUE, &bExists));
  EXPECT_TRUE(bEdit);
  EXPECT_TRUE(bExists);
  ASSERT_EQ(S_OK, spRep->GetPdmNodeKdnInfoValue("KdnLastUpdate", &usValue, TRUE, &bExists, FALSE));
  EXPECT_EQ("2026-12-31", usValue.ConvertToStdString());
  CATHashTabKDNHashTableNodeAttributePtrValue* pRepTable = nullptr;
  CATHashTabKDNHashTableNodeAttributePtrValue* pPdmTable = nullptr;
  ASSERT_EQ(S_OK, spRep->GetAttributeHashTablePtr(&pRepTable));
  ASSERT_EQ(S_OK, KDNIPdmNode_var(spA)->GetAttributeHashTablePtr(&pPdmTable));
  EXPECT_TRUE(pRepTable != nullptr && pRepTable == pPdmTable) << "the PDM node's own table, no copy";

  // Another authoring tool than CATIA, whatever the letter case.
  struct ToolCase {
    const char* extra;
    bool external;
  } Tools[] = {
      {"<a name=\"authoring_tool\">NX</a>", true},
      {"<a name=\"authoring_tool\">CATIA</a>", false},
      {"<a name=\"authoring_tool\">catia</a>", false},
      {"", false},
  };
  for (const ToolCase& c : Tools) {
    Rebind(spA, ObjectXml("A", "Assembly", c.extra));
    EXPECT_EQ(c.external, spRep->BelongsToExternalAuthoringTool() == TRUE) << "'" << c.extra << "'";
  }

  // A node linked to two PDM nodes is broken: every question that needs the
  // PDM node reports an internal error.
  const CATBaseUnknown_var spB = Object("B");
  ASSERT_EQ(S_OK, KDNINodeRelations_var(spB)->AddRightNode("PdmToRep", spRep, static_cast<KDNPlaceToAdd>(1), TRUE));
  KDNIPdmNode_var spShown;
  hr = spRep->GetPdmNode(&spShown, FALSE, NULL);
  EXPECT_TRUE(FAILED(hr) && HasError(hr));
  EXPECT_TRUE(spShown == NULL_var);
  ASSERT_EQ(S_OK, KDNINodeRelations_var(spB)->RemoveRightNode("PdmToRep", spRep));

  // Without any PDM node the questions that need one are internal errors;
  // the authoring-tool test answers FALSE.
  Rebind(spA, ObjectXml("A", "Assembly", AttrXml("authoring_tool", "NX")));
  ASSERT_TRUE(spRep->BelongsToExternalAuthoringTool());
  ASSERT_EQ(S_OK, KDNINodeRelations_var(spA)->RemoveRightNode("PdmToRep", spRep));
  EXPECT_FALSE(spRep->BelongsToExternalAuthoringTool());
  hr = spRep->GetPdmNodeAttributeValue("name", &usValue);
  EXPECT_TRUE(FAILED(hr) && HasError(hr));
  hr = spRep->GetPdmNodeClassName(&usClass);
  EXPECT_TRUE(FAILED(hr) && HasError(hr));
  hr = spRep->GetPdmNodeKdnInfoValue("KdnIsEditAllowed", &bEdit, TRUE, &bExists);
  EXPECT_TRUE(FAILED(hr) && HasError(hr));
}

TEST_F(RepNodeTest, ActionIndexOfThePdmNodeDecidesWhetherCachedDataIsCurrent) {
  const KDNIRepNodeCont_var spCont = NewCont();
  const CATBaseUnknown_var spA = Object("A");
  const KDNIRepNode_var spRep = Rep(spCont, spA);
  struct {
    int Stamp, Given;
    bool Current;
  } Rows[] = {{5, 4, false}, {5, 5, true}, {5, 6, true}, {0, 0, true}, {0, -1, false}};
  for (const auto& R : Rows) {
    KDNIPdmNode_var(spA)->SetActionIndex(R.Stamp);
    CATBoolean bCurrent = !R.Current;
    int iSeen = -99;
    ASSERT_EQ(S_OK, spRep->ActionIndexIsCurrent(R.Given, &bCurrent, &iSeen)) << R.Stamp << "/" << R.Given;
    EXPECT_EQ(R.Current, bCurrent == TRUE) << R.Stamp << "/" << R.Given;
    EXPECT_EQ(R.Stamp, iSeen);
  }

  for (int i = 0; i < 7; i++) ASSERT_EQ(S_OK, KDNGlobVarsUtil::IncActionIndex());
  for (int iStamp : {6, 7, 8}) {
    KDNIPdmNode_var(spA)->SetActionIndex(iStamp);
    CATBoolean bAffected = FALSE;
    ASSERT_EQ(S_OK, spRep->PdmNodeIsIsAffectedByCurrentAction(&bAffected));
    EXPECT_EQ(iStamp == 7, bAffected == TRUE) << iStamp;
  }

  // Without a PDM node nothing is answered and nothing written.
  ASSERT_EQ(S_OK, KDNINodeRelations_var(spA)->RemoveRightNode("PdmToRep", spRep));
  CATBoolean bCurrent = TRUE;
  int iSeen = -99;
  EXPECT_EQ("HResultFailedERR_1001 GetPdmNode", ErrorOf(spRep->ActionIndexIsCurrent(3, &bCurrent, &iSeen)));
  EXPECT_TRUE(bCurrent);
  EXPECT_EQ(-99, iSeen);
}

TEST_F(RepNodeTest, MarksAndTheCachedDataFlagAreIndependentAndNeverFailOnTheTraceText) {
  const KDNIRepNodeCont_var spCont = NewCont();
  const auto spA = Object("A");
  const KDNIRepNode_var spRep = Rep(spCont, spA);
  // A tree node whose PDM node is gone shows that in the trace text; the mark
  // never fails on it.
  ASSERT_EQ(S_OK, KDNINodeRelations_var(spA)->RemoveRightNode("PdmToRep", spRep));
  StartTracing("ON3");
  ASSERT_EQ(S_OK, spRep->SetMarkOnNode(TRUE));
  const std::string Traced = Output();
  EXPECT_NE(std::string::npos, Traced.find("KDNERepNodeOnRepNode::SetMarkOnNode -> 'A-Rep-")) << Traced;
  EXPECT_NE(std::string::npos, Traced.find(": PDM node not found!': FALSE -> TRUE")) << Traced;
  CATBoolean bMarked = FALSE, bRemoval = TRUE, bCached = TRUE;
  ASSERT_EQ(S_OK, spRep->NodeIsMarked(&bMarked));
  ASSERT_EQ(S_OK, spRep->GetMarkForRemoval(&bRemoval));
  EXPECT_TRUE(bMarked);
  EXPECT_FALSE(bRemoval) << "the general mark leaves the removal mark alone";
  ASSERT_EQ(S_OK, spRep->SetMarkForRemoval(TRUE));
  ASSERT_EQ(S_OK, spRep->SetMarkOnNode(FALSE));
  ASSERT_EQ(S_OK, spRep->GetMarkForRemoval(&bRemoval));
  EXPECT_TRUE(bRemoval);

  ASSERT_EQ(S_OK, spRep->UseCachedDataAtUpdate(0));
  ASSERT_EQ(S_OK, spRep->UseCachedDataAtUpdate(&bCached));
  EXPECT_FALSE(bCached);
  ASSERT_EQ(S_OK, spRep->UseCachedDataAtUpdate(1));
  ASSERT_EQ(S_OK, spRep->UseCachedDataAtUpdate(&bCached));
  EXPECT_TRUE(bCached);
}

TEST_F(RepNodeTest, DebugNotesReachEveryTreeNodeOfThePdmNodeAndPrintInTheirFixedForm) {
  const KDNIRepNodeCont_var spCont1 = NewCont(), spCont2 = NewCont(), spCont3 = NewCont();
  const CATBaseUnknown_var spK1 = Object("K1");
  const KDNIRepNode_var spRep = Rep(spCont1, spK1);
  Rep(spCont2, spK1);
  Rep(spCont3, spK1);
  ASSERT_EQ(S_OK, spRep->AddDebugInfoString("Removing PDM node with Key [K1]", TRUE));
  ASSERT_EQ(S_OK, spRep->AddDebugAttribute("Source", "Query"));
  ASSERT_EQ(S_OK, spRep->AddDebugAttribute("Source", "Expand"));
  ASSERT_EQ(S_OK, spRep->AddPdmNodeKeyForDebug("GONE"));
  const std::string Key = KeyOf(spRep);

  StartTracing("ON1");
  ASSERT_EQ(S_OK, spRep->PrintDebugInfo());
  EXPECT_EQ("\nDebug Info for Rep Node:[" + Key +
                "]\nAttributes:\n1: \tSource:Query\n2: \tSource:Expand\nDebug Info Strings:\n"
                "1: Removing PDM node with Key [K1]\nSearching Rep Node in Rep Container: found\n"
                "Searching PDM Node in PDM Container: NOT found\n\n",
            Output());

  // Each tree node of K1 got the note once.
  CATListValCATBaseUnknown_var RepNodes;
  ASSERT_EQ(S_OK, KDNIPdmNode_var(spK1)->GetRepNodes(&RepNodes, NULL_var));
  ASSERT_EQ(3, RepNodes.Size());
  for (int i = 2; i <= 3; i++) {
    EXPECT_TRUE(FAILED(KDNIRepNode_var(RepNodes[i])->PrintDebugInfo())) << "no debug key recorded there";
    const std::string Text = Output();
    EXPECT_NE(std::string::npos, Text.find("1: Removing PDM node with Key [K1]\nSearching")) << Text;
  }

  // Without a debug key the print ends after the container line; with tracing
  // off nothing is written, and it fails the same.
  const KDNIRepNode_var spPlain = Rep(spCont1, spK1);
  EXPECT_EQ("HResultFailedERR_1001 GetPdmNodeByKey", ErrorOf(spPlain->PrintDebugInfo()));
  EXPECT_NE(std::string::npos, Output().find("Searching Rep Node in Rep Container: found\n"));
  StartTracing(nullptr);
  EXPECT_EQ("HResultFailedERR_1001 GetPdmNodeByKey", ErrorOf(spPlain->PrintDebugInfo()));
  EXPECT_EQ("", Output());

  // The tree node of the default root prints its key and what it is, and
  // nothing of the notes it carries.
  ASSERT_EQ(S_OK, m_spPdmCont->CreateDefaultRootNode());
  KDNIPdmNode_var spDefault;
  CATBoolean bFound = FALSE;
  ASSERT_EQ(S_OK, m_spPdmCont->GetPdmNodeByKey("DEFAULT_ROOT_NODE", &spDefault, &bFound));
  const KDNIRepNode_var spDefaultRep = Rep(spCont1, spDefault);
  ASSERT_EQ(S_OK, spDefaultRep->AddDebugAttribute("Source", "Query"));
  ASSERT_EQ(S_OK, spDefaultRep->AddDebugInfoString("a note", FALSE));
  StartTracing("ON1");
  ASSERT_EQ(S_OK, spDefaultRep->PrintDebugInfo());
  EXPECT_EQ("\nDebug Info for Rep Node:[" + KeyOf(spDefaultRep) + "]\nIs default rep node\n", Output());

  // A tree node that lost its PDM node prints its notes when it looks for it
  // at trace level 3 (only there), and the look-up still fails plainly.
  ASSERT_EQ(S_OK, KDNINodeRelations_var(spK1)->RemoveRightNode("PdmToRep", spRep));
  for (const char* pcLevel : {"ON3", "ON1"}) {
    SCOPED_TRACE(pcLevel);
    StartTracing(pcLevel);
    KDNIPdmNode_var spLost;
    const HRESULT hrLost = spRep->GetPdmNode(&spLost, TRUE, nullptr);
    EXPECT_EQ(E_FAIL, hrLost);
    EXPECT_EQ("", ErrorOf(hrLost)) << "a missing PDM node is no internal error";
    EXPECT_TRUE(!spLost);
    // Level 3 interleaves the begin and end lines of the functions: the
    // debug lines are looked for in their order.
    const std::string Traced = Output();
    size_t iAt = 0;
    bool bPrinted = true;
    for (const std::string& Line :
         {"\nDebug Info for Rep Node:[" + Key + "]\n", std::string("\nAttributes:\n"),
          std::string("\n1: \tSource:Query\n2: \tSource:Expand\nDebug Info Strings:\n"),
          std::string("\n1: Removing PDM node with Key [K1]\n"),
          std::string("\nSearching Rep Node in Rep Container: found\n"),
          std::string("\nSearching PDM Node in PDM Container: NOT found\n")}) {
      iAt = Traced.find(Line, iAt);
      if (iAt == std::string::npos) {
        bPrinted = false;
        break;
      }
    }
    EXPECT_EQ(std::string(pcLevel) == "ON3", bPrinted) << Traced;
  }
  StartTracing(nullptr);
}
