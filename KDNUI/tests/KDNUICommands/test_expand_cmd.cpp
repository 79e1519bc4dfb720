// The expand command against the PDM peer, on tree nodes of the node model
// selected in a window of the frame: which nodes it expands (handed over,
// selected, the query dialog's), the level counts and the request they
// make, the root-only rule of the BOM children, the levels dialog, the
// result window, its failures and its progress window.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATApplicationFrame.h"
#include "CATCSO.h"
#include "CATCommandCreation.h"
#include "CATCommandSelector.h"
#include "CATDlgNotifyDriver.h"
#include "CATDlgWidgetDriver.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATError.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATIDOMDocument.h"
#include "CATIEditor.h"
#include "CATPathElement.h"
#include "CATTaskController.h"
#include "KDNAttributeValuesContainer.h"
#include "KDNCmdCreationArgs.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNExpDlgRelExpandInfo.h"
#include "KDNExpandCmd.h"
#include "KDNFileSessionTestSupport.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNInfoListDialog.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmPeerTestSupport.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPeerSessionTestSupport.h"
#include "KDNQueryExpandDialog.h"
#include "KDNRepTreeUtil.h"
#include "KDNResponseXmlTestSupport.h"
#include "KDNSchemaRelation.h"
#include "KDNSchemaUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNSetExpandLevelDialog.h"
#include "KDNTestSupport.h"
#include "KDNUserInterfaceUtil.h"

namespace {

using kdn_response_xml::AttrXml;
using kdn_test::Outcome;

std::string ExpObj(const std::string& iKey, const std::string& iClass) {
  return kdn_response_xml::ObjectXml(iKey, iClass, kdn_response_xml::KdnInfoXml({}));
}
std::string ExpRel(const std::string& iKey, const std::string& iLeft, const std::string& iRight,
                   const std::string& iClass = "CAD Structure") {
  return kdn_response_xml::RelationXml(iKey, iClass,
                                       AttrXml("itemtype", iClass) + AttrXml("Left", iLeft) + AttrXml("Right", iRight) +
                                           AttrXml("source_id", iLeft) + AttrXml("related_id", iRight) +
                                           kdn_response_xml::KdnInfoXml({}));
}
std::string ExpResponse(const std::string& iFunction, const std::string& iBody) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"" + iFunction + "\">" + iBody +
         "</function></response>";
}

// One relation "CAD Structure" from products to parts, expandable over
// several levels; the levels dialog's form when asked for. Beside it the
// parts' relations: "Part Document" from a part to its CATIA file, "Part
// BOM" from an assembly to its components.
kdn_current_schema_test::SchemaXml ExpSchema(bool bLevelsForm) {
  kdn_current_schema_test::SchemaXml Xml;
  Xml.Add("<sessionSettings/>");
  Xml.Add("<partClasses baseClassName=\"Part\"><partClassName name=\"Assembly\" canHaveSubParts=\"true\"/>"
          "<partClassName name=\"Component\" canHaveSubParts=\"false\"/></partClasses>");
  for (const char* pcClass : {"CATProduct", "CATPart", "Assembly", "Component"})
    Xml.Add(std::string("<object name=\"") + pcClass + "\" displayName=\"" + pcClass + "\" icon=\"I_Kdn\"/>");
  Xml.Add("<relation name=\"Part BOM\" displayName=\"Part BOM\" icon=\"I_KdnBom\" createAllowed=\"true\" "
          "expandAllowed=\"false\"><leftObject name=\"Assembly\"/><rightObject name=\"Component\"/>"
          "<leftToRightRelationship name=\"Sub Parts\" multipleExpand=\"true\"/>"
          "<rightToLeftRelationship name=\"Used In\"/></relation>");
  Xml.Add("<relation name=\"Part Document\" displayName=\"Part Document\" icon=\"I_KdnDoc\" createAllowed=\"true\" "
          "expandAllowed=\"true\"><leftObject name=\"Assembly\"/><rightObject name=\"CATPart\"/>"
          "<leftToRightRelationship name=\"Documents\"/><rightToLeftRelationship name=\"Parts\"/></relation>");
  Xml.Add("<relation name=\"CAD Structure\" displayName=\"CAD Structure\" icon=\"I_KdnCad\" createAllowed=\"true\" "
          "expandAllowed=\"true\"><leftObject name=\"CATProduct\"/><rightObject name=\"CATPart\"/>"
          "<leftToRightRelationship name=\"Children\" displayName=\"Consists of\" multipleExpand=\"true\"/>"
          "<rightToLeftRelationship name=\"Where Used\" displayName=\"Used in\"/></relation>");
  if (bLevelsForm)
    Xml.Add("<form name=\"ExpandLevelsDialog\"><attribute name=\"KdnExpandLevels\" displayName=\"Levels\" "
            "type=\"string\"/></form>");
  return Xml;
}

class ExpandCmd : public KDNPeerSessionTest {
 protected:
  void SetUp() override {
    CATApplicationFrame::CreateFrame();
    CATDlgNotifyDriver::Reset();
    CATTaskController::Reset();
    Start(false);
  }
  void Start(bool bLevelsForm) {
    m_Roots.RemoveAll();
    if (m_pDocument) CATDocumentServices::Remove(*m_pDocument);
    m_pDocument = nullptr;
    ResetSession();
    ASSERT_NO_FATAL_FAILURE(LoadSchema(ExpSchema(bLevelsForm)));
    if (!m_pGlobal) m_pGlobal = KDNGVInstallRealPdmNodeContainer(m_spCont);
    ASSERT_TRUE(m_pGlobal && !!m_spCont) << "no PDM node container";
    ASSERT_EQ("ok", Outcome(KDNStoreTesterLogin()));
    ASSERT_EQ(S_OK, KDNStoreSession(KDNCatiaFileSessionAttrs()));
    KDNSchemaRelation* pRelation = nullptr;
    ASSERT_EQ("ok", Outcome(KDNSchemaUtil::GetSchemaRelationPtr("CAD Structure", &pRelation, "")));
    m_pRelation = pRelation;
    // The products and the window the user selects in.
    Seed(ExpObj("KP1", "CATProduct") + ExpObj("KP2", "CATProduct") + ExpObj("KP3", "CATProduct"));
    CATDocument* pDocument = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pDocument));
    m_pDocument = pDocument;
    m_pWindow = CATIEditor_var(pDocument)->GetEditor()->CreateDefaultWindow();
    ASSERT_TRUE(m_pWindow);
    m_Roots = RepNodes({"KP1", "KP2", "KP3"});
    ASSERT_EQ(m_Roots.Size(), 3);
    // Each product has a child of its own on the server.
    const std::string Body = ExpObj("KC1", "CATPart") + ExpRel("KR1", "KP1", "KC1") + ExpObj("KC2", "CATPart") +
                             ExpRel("KR2", "KP2", "KC2") + ExpObj("KC3", "CATPart") + ExpRel("KR3", "KP3", "KC3");
    m_pPeer->SetResponse("Expand", ExpResponse("expand", Body));
    m_pPeer->SetResponse("MultiExpand", ExpResponse("multiExpand", Body));
    m_iRequestsBefore = 0;
    m_iRequestsBefore = Requests().size();
  }
  void TearDown() override {
    m_pPeer->WaitForRuns();
    CATApplication::MainApplication()->RunUntilIdle();
    CATCommandSelector::DestroyPending();
    KDNGlobVarsUtil::SetExpandSourceRepNode(NULL_var);
    m_Roots.RemoveAll();
    for (KDNIRepNodeCont_var& spCont : m_Conts) EXPECT_EQ(S_OK, spCont->Cleanup());
    m_Conts.clear();
    if (m_pDocument) CATDocumentServices::Remove(*m_pDocument);
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(nullptr);
    if (m_pGlobal) m_pGlobal->Release();
    m_pGlobal = nullptr;
    m_spCont = NULL_var;
    ResetSession();
    CATApplication::MainApplication()->RunUntilIdle();
    CATApplicationFrame::DeleteFrame();
    CATDlgNotifyDriver::Reset();
    CATTaskController::Reset();
  }
  static void Seed(const std::string& iBody) {
    CATIDOMDocument_var spDocument = kdn_test::ParseDocument(ExpResponse("seed", iBody).c_str());
    ASSERT_EQ("ok", Outcome(KDNPdmGraphUtil::UpdatePdmGraph(spDocument, nullptr, nullptr)));
  }
  KDNIPdmNode_var Node(const std::string& iKey) {
    KDNIPdmNode_var spNode;
    CATBoolean bFound = FALSE;
    EXPECT_EQ(S_OK, m_spCont->GetPdmNodeByKey(iKey.c_str(), &spNode, &bFound));
    return spNode;
  }
  CATListValCATBaseUnknown_var RepNodes(const std::vector<std::string>& iKeys) {
    CATListValCATBaseUnknown_var PdmNodes, RepNodes;
    for (const std::string& Key : iKeys) PdmNodes.Append(CATBaseUnknown_var(Node(Key)));
    EXPECT_EQ("ok", Outcome(KDNRepTreeUtil::CreateRepNodes(PdmNodes, &RepNodes)));
    KDNIRepNodeCont_var spCont;
    if (RepNodes.Size() > 0 && SUCCEEDED(KDNIRepNode_var(RepNodes[1])->GetRepNodeContainer(&spCont)))
      m_Conts.push_back(spCont);
    return RepNodes;
  }
  // The root tree node of the product ("KP1" is 1).
  KDNIRepNode_var Root(int i) const { return KDNIRepNode_var(m_Roots[i]); }
  CATListValCATBaseUnknown_var List(const std::vector<int>& iRoots) const {
    CATListValCATBaseUnknown_var Nodes;
    for (int i : iRoots) Nodes.Append(m_Roots[i]);
    return Nodes;
  }
  // The user selects these roots in the window (nothing for none).
  void Select(const std::vector<int>& iRoots) const {
    CATCSO* pCSO = m_pWindow->GetEditor()->GetCSO();
    pCSO->Empty();
    for (int i : iRoots) {
      CATPathElement* pPath = new CATPathElement();
      pPath->AddChildElement(m_Roots[i]);
      pCSO->AddElement(pPath);
      pPath->Release();
    }
  }
  // The roots that have children now: "1 3" for KP1 and KP3.
  std::string Expanded() const {
    std::string Text;
    for (int i = 1; i <= m_Roots.Size(); i++) {
      CATListValCATBaseUnknown_var Children;
      if (SUCCEEDED(Root(i)->GetDirectChildren(&Children, FALSE)) && Children.Size() > 0)
        Text += (Text.empty() ? "" : " ") + std::to_string(i);
    }
    CATError::CATCleanLastError();
    return Text;
  }
  // The expand requests of the peer since the last Start: action and
  // request text.
  std::vector<std::pair<std::string, std::string>> Requests() const {
    std::vector<std::pair<std::string, std::string>> Calls;
    size_t iSeen = 0;
    for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal())
      if ((Call.action == "Expand" || Call.action == "MultiExpand") && iSeen++ >= m_iRequestsBefore)
        Calls.push_back({Call.action, Call.requests.empty() ? std::string() : Call.requests[0].text});
    return Calls;
  }
  KDNExpDlgRelExpandInfo Record(unsigned char bMulti, unsigned char bLevelsSet = FALSE, int iLevels = 0,
                                unsigned char bBomChildren = FALSE, unsigned char bListView = FALSE) const {
    return KDNExpDlgRelExpandInfo(m_pRelation, TRUE, bMulti, bListView, bBomChildren, bLevelsSet, iLevels, FALSE);
  }
  // A command driven by code on the nodes given: Execute's outcome.
  std::string Drive(KDNExpDlgRelExpandInfo* pInfo, const CATListValCATBaseUnknown_var& Given,
                    CATListValCATBaseUnknown_var* pNewObjects = nullptr) {
    KDNExpandCmd* pCmd = new KDNExpandCmd(pInfo, FALSE);
    if (Given.Size() > 0) pCmd->SetSelectedRepNodes(Given);
    const std::string Result = Outcome(pCmd->Execute());
    pCmd->GetNewlyCreatedNodes(nullptr, pNewObjects);
    pCmd->RequestDelayedDestruction();
    CATCommandSelector::DestroyPending();
    return Result;
  }
  // "started ended" of the expand commands the loop ran since the last call.
  static std::string Life() {
    std::string Text;
    for (const CATCommandSelector::Event& Event : CATCommandSelector::TakeRecord())
      if (Event.command == "KDNExpandCmd")
        Text += std::string(Text.empty() ? "" : " ") +
                (Event.kind == CATCommandSelector::Event::Started ? "started"
                 : Event.kind == CATCommandSelector::Event::Ended ? "ended"
                                                                  : "cancelled");
    return Text;
  }
  static std::vector<std::string> BoxTexts() {
    std::vector<std::string> Texts;
    for (const auto& Box : CATDlgNotifyDriver::TakeShownBoxes()) Texts.push_back(Box.text.ConvertToStdString());
    return Texts;
  }

  KDNGVFakeGlobal* m_pGlobal = nullptr;
  KDNIPdmNodeCont_var m_spCont;
  std::vector<KDNIRepNodeCont_var> m_Conts;
  KDNSchemaRelation* m_pRelation = nullptr;
  CATDocument* m_pDocument = nullptr;
  CATFrmWindow* m_pWindow = nullptr;
  CATListValCATBaseUnknown_var m_Roots;
  size_t m_iRequestsBefore = 0;
};

// Which nodes one command expands, in one request: the nodes handed over
// win over the window's selection; a single node over a list.
TEST_F(ExpandCmd, TheNodesHandedOverOrSelectedAreExpanded) {
  struct Row {
    const char* name;
    std::vector<int> given, selected;
    const char* expanded;
  } Rows[] = {
      {"one selected node", {}, {2}, "2"},
      {"two selected nodes in one request", {}, {1, 3}, "1 3"},
      {"a list of one handed over, another selected", {3}, {1}, "3"},
      {"a list of two handed over while one node is selected", {1, 2}, {3}, "1 2"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    ASSERT_NO_FATAL_FAILURE(Start(false));
    Select(r.selected);
    KDNExpDlgRelExpandInfo Info = Record(FALSE);
    EXPECT_EQ(Drive(&Info, List(r.given)), "ok");
    EXPECT_EQ(Expanded(), r.expanded);
    EXPECT_EQ(Requests().size(), 1u);
  }
  // Nothing selected, nothing given: the expand step refuses the empty list
  // and nothing is sent.
  ASSERT_NO_FATAL_FAILURE(Start(false));
  Select({});
  KDNExpDlgRelExpandInfo Info = Record(FALSE);
  EXPECT_EQ(Drive(&Info, List({})), kdn_test::kAssertionFailed + "ExpandSourceRepNodes.Size() > 0");
  EXPECT_TRUE(Requests().empty());
}

// The query dialog hands its result line's node to the command; the node it
// remembers process-wide never reaches a later command, also when the
// dialog's command never got to run.
TEST_F(ExpandCmd, AQueryDialogNodeNeverOutlivesItsCommand) {
  auto FromDialog = [this]() {
    KDNExpDlgRelExpandInfo Info = Record(FALSE);
    Info.SetExecutedFromQueryDialog();
    return Info;
  };
  KDNExpDlgRelExpandInfo Info = FromDialog();
  // The dialog's command, made while a PDM-window node is selected, expands
  // the dialog's node.
  Select({1});
  KDNGlobVarsUtil::SetExpandSourceRepNode(Root(3));
  {
    KDNCmdCreationArgs Args;
    Args.bRunAsCommand = false;
    Args.spRepNode = Root(3);
    Args.pExpandInfo = &Info;
    KDNExpandCmd* pCmd = dynamic_cast<KDNExpandCmd*>(Args.CreateCommand("KDNExpandCmd"));
    ASSERT_TRUE(pCmd);
    EXPECT_TRUE(!KDNGlobVarsUtil::GetExpandSourceRepNode()) << "taken over when made";
    EXPECT_EQ(Outcome(pCmd->Execute()), "ok");
    pCmd->RequestDelayedDestruction();
    CATCommandSelector::DestroyPending();
  }
  EXPECT_EQ(Expanded(), "3");

  // A dialog command that never runs (refused, cancelled), then an expand
  // of two nodes selected in the PDM window: the two are expanded.
  ASSERT_NO_FATAL_FAILURE(Start(false));
  Info = FromDialog();
  KDNGlobVarsUtil::SetExpandSourceRepNode(Root(3));
  {
    KDNCmdCreationArgs Args;
    Args.bRunAsCommand = false;
    Args.spRepNode = Root(3);
    Args.pExpandInfo = &Info;
    CATCommand* pNeverRun = Args.CreateCommand("KDNExpandCmd");
    ASSERT_TRUE(pNeverRun);
    pNeverRun->RequestDelayedDestruction();
    CATCommandSelector::DestroyPending();
  }
  EXPECT_TRUE(!KDNGlobVarsUtil::GetExpandSourceRepNode());
  Select({1, 2});
  KDNExpDlgRelExpandInfo FromWindow = Record(FALSE);
  EXPECT_EQ(Drive(&FromWindow, List({})), "ok");
  EXPECT_EQ(Expanded(), "1 2");

  // Marked as the query dialog's without a node: the window's selection.
  ASSERT_NO_FATAL_FAILURE(Start(false));
  Info = FromDialog();
  Select({2});
  EXPECT_EQ(Drive(&Info, List({})), "ok");
  EXPECT_EQ(Expanded(), "2");
}

// The level count of the record decides the request and is applied to the
// record itself.
TEST_F(ExpandCmd, TheLevelCountChoosesTheRequest) {
  struct Row {
    const char* name;
    unsigned char multi, levelsSet;
    int levels;
    const char* action;
    const char* levelsInfo;  // "" for none
    int multiAfter, levelsSetAfter;
  } Rows[] = {
      {"one level on a multi-level record", 1, 1, 1, "Expand", "", 0, 0},
      {"two levels", 0, 1, 2, "MultiExpand", "ExpandLevels=2", 1, 1},
      {"all levels", 0, 1, 0, "MultiExpand", "", 1, 0},
      {"multi-level without count", 1, 0, 0, "MultiExpand", "", 1, 0},
      {"single level", 0, 0, 0, "Expand", "", 0, 0},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    ASSERT_NO_FATAL_FAILURE(Start(false));
    KDNExpDlgRelExpandInfo Info = Record(r.multi, r.levelsSet, r.levels);
    EXPECT_EQ(Drive(&Info, List({1})), "ok");
    const auto Calls = Requests();
    ASSERT_EQ(Calls.size(), 1u);
    EXPECT_EQ(Calls[0].first, r.action);
    EXPECT_EQ(Calls[0].second.find("ExpandLevels=") != std::string::npos, *r.levelsInfo != 0) << Calls[0].second;
    if (*r.levelsInfo) EXPECT_NE(Calls[0].second.find(r.levelsInfo), std::string::npos) << Calls[0].second;
    EXPECT_EQ(Info.IsMultiExpand(), r.multiAfter);
    EXPECT_EQ(Info.MultiExpandLevelsSet(), r.levelsSetAfter);
  }
  // The progress window of the last run.
  CATListValCATUnicodeString Lines;
  CATTaskController::GetRecord(&Lines);
  std::string Record;
  for (int i = 1; i <= Lines.Size(); i++) Record += Lines[i].ConvertToStdString() + "|";
  EXPECT_NE(Record.find("task KDNCtxExpandCmdHdr|range 1-3|comment Preparing ...|progress 1|comment Expanding ..."
                        "|progress 2|comment Done|progress 2|end 0"),
            std::string::npos)
      << Record;
}

// A count of -1 asks for the number of levels first; the dialog's OK runs
// the expansion with the number entered, a wrong entry keeps it open.
TEST_F(ExpandCmd, TheLevelsDialogAsksForTheCount) {
  // Without the schema's form the command fails and shows no dialog.
  KDNExpDlgRelExpandInfo Ask = Record(FALSE, TRUE, -1);
  EXPECT_NE(Drive(&Ask, List({1})), "ok");
  EXPECT_EQ(CATDlgWidgetDriver::FindLiveDialog("KDNSetExpandLevelDialog"), nullptr);

  BoxTexts();
  ASSERT_NO_FATAL_FAILURE(Start(true));
  Ask = Record(FALSE, TRUE, -1);
  EXPECT_EQ(Drive(&Ask, List({1})), "ok");
  EXPECT_TRUE(Requests().empty()) << "nothing is expanded before the dialog is confirmed";
  KDNSetExpandLevelDialog* pDialog =
      dynamic_cast<KDNSetExpandLevelDialog*>(CATDlgWidgetDriver::FindLiveDialog("KDNSetExpandLevelDialog"));
  ASSERT_TRUE(pDialog);
  auto Ok = [pDialog](const char* pcText) {
    CATListValCATUnicodeString Names;
    Names.Append("KdnExpandLevels");
    KDNAttributeValuesContainer Value;
    Value.SetAttributeValue(pcText);
    CATListPtrKDNAttributeValuesContainer Values;
    Values.Append(&Value);
    unsigned char bKeep = FALSE;
    const std::string Result = Outcome(pDialog->PerformAction(Names, Values, &bKeep, nullptr));
    return Result + (bKeep ? " kept" : "");
  };
  // One whole number that is not negative, with nothing after it: trailing
  // text, exponents, fractions and numbers beyond an int are refused.
  const char* const Refused[] = {"-1", "three", "3x", "1e9", "1.5", "+", "99999999999", "3 4"};
  for (const char* pcText : Refused) EXPECT_EQ(Ok(pcText), "ok kept") << pcText;
  EXPECT_EQ(BoxTexts().size(), sizeof(Refused) / sizeof(Refused[0]));
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(Ok(" 3 "), "ok");
  const auto Calls = Requests();
  ASSERT_EQ(Calls.size(), 1u);
  EXPECT_EQ(Calls[0].first, "MultiExpand");
  EXPECT_NE(Calls[0].second.find("ExpandLevels=3"), std::string::npos) << Calls[0].second;
  EXPECT_EQ(Expanded(), "1");
  // The command's record was not touched: the dialog works on its copy.
  EXPECT_EQ(Ask.MultiExpandLevelsValue(), -1);
  // A sign or leading zeros write the same number, and there is no upper
  // limit.
  const struct {
    const char* text;
    const char* levels;
  } Numbers[] = {{"+4", "ExpandLevels=4"}, {"05", "ExpandLevels=5"}, {"120", "ExpandLevels=120"}};
  for (const auto& N : Numbers) {
    EXPECT_EQ(Ok(N.text), "ok") << N.text;
    const auto Sent = Requests();
    ASSERT_FALSE(Sent.empty()) << N.text;
    EXPECT_NE(Sent.back().second.find(N.levels), std::string::npos) << N.text << ": " << Sent.back().second;
  }
  const auto Later = Requests();
  ASSERT_EQ(Later.size(), 1u + sizeof(Numbers) / sizeof(Numbers[0]));
  // An empty field and 0 expand all levels without a word; 1 is one level.
  const struct {
    const char* text;
    const char* action;
  } Accepted[] = {{"", "MultiExpand"}, {"  ", "MultiExpand"}, {"0", "MultiExpand"}, {"1", "Expand"}};
  size_t iSent = Later.size();
  for (const auto& A : Accepted) {
    EXPECT_EQ(Ok(A.text), "ok") << "'" << A.text << "'";
    const auto Sent = Requests();
    ASSERT_EQ(Sent.size(), ++iSent) << "'" << A.text << "'";
    EXPECT_EQ(Sent.back().first, A.action) << "'" << A.text << "'";
    EXPECT_EQ(Sent.back().second.find("ExpandLevels="), std::string::npos) << Sent.back().second;
  }
  EXPECT_TRUE(BoxTexts().empty());
  pDialog->RequestDelayedDestruction();
}

// The BOM-children rule: only at a root; below a root the user is told and
// nothing is sent. At a root without new CATIA file objects nothing further
// is sent and the information list is emptied.
TEST_F(ExpandCmd, BomChildrenAreExpandedOnlyAtARoot) {
  // A child node (below KP1) to try it on.
  KDNExpDlgRelExpandInfo First = Record(FALSE);
  CATListValCATBaseUnknown_var NewObjects;
  ASSERT_EQ(Drive(&First, List({1}), &NewObjects), "ok");
  ASSERT_GE(NewObjects.Size(), 1);
  const size_t iBefore = Requests().size();
  KDNExpDlgRelExpandInfo Bom = Record(FALSE, FALSE, 0, TRUE);
  CATListValCATBaseUnknown_var Child;
  Child.Append(NewObjects[1]);
  EXPECT_EQ(Drive(&Bom, Child), "ok");
  EXPECT_EQ(Requests().size(), iBefore);
  const std::vector<std::string> Boxes = BoxTexts();
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0], "The BOM children can only be added when the root of the structure is expanded.");

  // At a root: the expansion, no further request for the parts (the
  // answer's objects are no CATIA files of this session), and what the
  // action has collected in the information list is discarded; a plain
  // expansion keeps it.
  KDNInfoListDialog* pInfoList = new KDNInfoListDialog();
  ASSERT_EQ(S_OK, pInfoList->Build());
  m_pGlobal->m_pInfoListDialog = pInfoList;
  const CATBoolean bEmptyBefore = KDNGlobVarsUtil::GetEmptyInfoListDialogBeforeNewCommand();
  KDNGlobVarsUtil::SetEmptyInfoListDialogBeforeNewCommand(FALSE);
  // (An empty list is discarded at the end of either run as well.)
  m_pGlobal->m_InfoListDeletions = 0;
  KDNExpDlgRelExpandInfo Plain = Record(FALSE);
  EXPECT_EQ(Drive(&Plain, List({3})), "ok");
  const int iPlainDeletions = m_pGlobal->m_InfoListDeletions;
  m_pGlobal->m_InfoListDeletions = 0;
  EXPECT_EQ(Drive(&Bom, List({2})), "ok");
  EXPECT_EQ(Requests().size(), iBefore + 2);
  EXPECT_EQ(m_pGlobal->m_InfoListDeletions, iPlainDeletions + 1);
  KDNGlobVarsUtil::SetEmptyInfoListDialogBeforeNewCommand(bEmptyBefore);
  m_pGlobal->m_pInfoListDialog = nullptr;
  pInfoList->RequestDelayedDestruction();
}

// The BOM-children rule at a root whose expansion brings a CATIA file: the
// file's part is expanded from the file, and that assembly's BOM over all
// levels; the part joins the command's new objects and the window shows
// the part below the file and its component below the part.
TEST_F(ExpandCmd, TheBomChildrenOfNewCatiaFilesAreAddedBelowThem) {
  const std::string File = kdn_response_xml::ObjectXml(
      "KF1", "CATPart", kdn_response_xml::KdnInfoXml({{"CatiaFileName", "KF1.CATPart"}}));
  m_pPeer->SetResponseOfCall("Expand", 1, ExpResponse("expand", File + ExpRel("KR9", "KP1", "KF1")));
  m_pPeer->SetResponseOfCall(
      "Expand", 2, ExpResponse("expand", ExpObj("KA1", "Assembly") + ExpRel("KD1", "KA1", "KF1", "Part Document")));
  m_pPeer->SetResponse(
      "MultiExpand", ExpResponse("multiExpand", ExpObj("KC9", "Component") + ExpRel("KB1", "KA1", "KC9", "Part BOM")));
  KDNExpDlgRelExpandInfo Bom = Record(FALSE, FALSE, 0, TRUE);
  CATListValCATBaseUnknown_var NewObjects;
  ASSERT_EQ(Drive(&Bom, List({1}), &NewObjects), "ok");
  std::string Actions;
  for (const auto& Call : Requests()) Actions += Call.first + " ";
  EXPECT_EQ(Actions, "Expand Expand MultiExpand ");
  auto KeyOf = [](const CATBaseUnknown_var& spNode) {
    KDNIPdmNode_var spIPdmNode;
    const KDNIRepNode_var spIRepNode(spNode);
    if (!spIRepNode || FAILED(spIRepNode->GetPdmNode(&spIPdmNode, TRUE, nullptr)) || !spIPdmNode)
      return std::string("?");
    return spIPdmNode->GetPdmKey().ConvertToStdString();
  };
  std::string NewKeys;
  for (int i = 1; i <= NewObjects.Size(); i++) NewKeys += KeyOf(NewObjects[i]) + " ";
  EXPECT_EQ(NewKeys, "KF1 KA1 ");
  // The tree below the root: the file, its part, the part's component.
  std::string Tree;
  KDNIRepNode_var spIRepNodeOnCurrent = Root(1);
  for (int iLevel = 0; iLevel < 3 && !!spIRepNodeOnCurrent; iLevel++) {
    CATListValCATBaseUnknown_var Children;
    if (FAILED(spIRepNodeOnCurrent->GetDirectChildren(&Children, FALSE)) || Children.Size() != 1) break;
    // Below an object its relation, below that the related object.
    KDNIRepNode_var spIRepNodeOnRelation(Children[1]);
    CATListValCATBaseUnknown_var Objects;
    if (!spIRepNodeOnRelation || FAILED(spIRepNodeOnRelation->GetDirectChildren(&Objects, FALSE)) ||
        Objects.Size() != 1)
      break;
    spIRepNodeOnCurrent = KDNIRepNode_var(Objects[1]);
    Tree += KeyOf(Objects[1]) + " ";
  }
  CATError::CATCleanLastError();
  EXPECT_EQ(Tree, "KF1 KA1 KC9 ");
}

// The result window lists the new objects under the node's title and the
// relationship's; without new objects none opens.
TEST_F(ExpandCmd, TheResultWindowListsTheNewObjects) {
  KDNExpDlgRelExpandInfo Info = Record(FALSE, FALSE, 0, FALSE, TRUE);
  EXPECT_EQ(Drive(&Info, List({1})), "ok");
  CATDialog* pWindow = CATDlgWidgetDriver::FindLiveDialog("KDNQueryExpandDialog");
  ASSERT_TRUE(pWindow);
  EXPECT_EQ(pWindow->GetVisibility(), 2u);
  // Its columns are those of the new objects' class; its title names the
  // expanded node and the relationship followed.
  KDNQueryExpandDialog* pList = dynamic_cast<KDNQueryExpandDialog*>(pWindow);
  ASSERT_TRUE(pList);
  EXPECT_EQ(pList->GetPdmClassName().ConvertToStdString(), "CATPart");
  EXPECT_EQ(pList->GetRepNodes().Size(), 1);
  CATUnicodeString usNode;
  ASSERT_EQ(S_OK, Root(1)->GetDisplayString(&usNode, FALSE));
  EXPECT_EQ(pList->GetListTitle().ConvertToStdString(), usNode.ConvertToStdString() + "     (Consists of)");
  pWindow->RequestDelayedDestruction();
  CATApplication::MainApplication()->RunUntilIdle();

  // What the server says about the expansion is shown to the user.
  BoxTexts();
  m_pPeer->SetResponse("Expand", ExpResponse("expand", ExpObj("KC3", "CATPart") + ExpRel("KR3", "KP3", "KC3") +
                                                           "<return>Only released children were sent</return>"));
  KDNExpDlgRelExpandInfo Plain = Record(FALSE);
  EXPECT_EQ(Drive(&Plain, List({3})), "ok");
  const std::vector<std::string> Boxes = BoxTexts();
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0], "Only released children were sent");

  m_pPeer->SetResponse("Expand", ExpResponse("expand", ""));
  EXPECT_EQ(Drive(&Info, List({2})), "ok");
  EXPECT_EQ(CATDlgWidgetDriver::FindLiveDialog("KDNQueryExpandDialog"), nullptr);
}

// Made by class name from a header: the header's record, run as a command
// by the loop; it ends itself, and a failing server is its failure.
TEST_F(ExpandCmd, AHeaderCommandRunsOnTheSelectionAndEndsItself) {
  KDNExpDlgRelExpandInfo Info = Record(FALSE);
  Select({2});
  CATCommandSelector::TakeRecord();
  ASSERT_TRUE(CATCreateCommandByName("KDNExpandCmd", &Info));
  CATApplication::MainApplication()->RunUntilIdle();
  EXPECT_EQ(Expanded(), "2");
  EXPECT_EQ(Life(), "started ended");

  m_pPeer->SetControl("[Expand]\nfault = SERVER_ERROR\n");
  Select({3});
  ASSERT_TRUE(CATCreateCommandByName("KDNExpandCmd", &Info));
  CATApplication::MainApplication()->RunUntilIdle();
  EXPECT_EQ(Expanded(), "2");
  EXPECT_FALSE(BoxTexts().empty()) << "the failure is shown";
  EXPECT_EQ(Life(), "started ended");

  KDNExpandCmd* pCmd = new KDNExpandCmd(nullptr, FALSE);
  CATString Name;
  EXPECT_EQ(S_OK, pCmd->GetCatalogName(&Name));
  EXPECT_STREQ("KDNCtxExpandCmdHdr", Name.CastToCharPtr());
  EXPECT_EQ(S_OK, pCmd->GetIcon(&Name));
  EXPECT_STREQ("KDN_Ctx_Expand", Name.CastToCharPtr());
  EXPECT_EQ(E_FAIL, pCmd->GetIcon(nullptr));
  EXPECT_EQ(Outcome(pCmd->Execute()), kdn_test::kAssertionFailed + "m_pExpandInfo != NULL");
  pCmd->RequestDelayedDestruction();
}

}  // namespace
