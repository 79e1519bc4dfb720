// Copy, paste and delete of PDM tree nodes as CATIA's Edit commands run them
// on a PDM window's tree container: the clipboard of the session object, the
// create-relation request a paste makes, and the removal through the PDM
// peer (permission, use in open structures, one question, one request), also
// of the query dialog's selected result lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KDNUserInterfaceUtil.h"
#include "KDNUIUtilsPeerTest.h"
#include "CATApplication.h"
#include "CATApplicationFrame.h"
#include "CATCommandCreation.h"
#include "CATDlgDialog.h"
#include "CATDlgNotifyDriver.h"
#include "CATFrmEditCommands.h"
#include "CATFormat.h"
#include "CATICutAndPastable.h"
#include "CATDlgMultiList.h"
#include "CATDlgFrame.h"
#include "CATMetaClass.h"
#include "KDNCreateRelationNotif.h"
#include "KDNDialogElements.h"
#include "KDNECutAndPastableOnRepNodeCont.h"
#include "KDNEditDocTestDialogs.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmRelNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNQueryDialog.h"
#include "KDNRepTreeUtil.h"
#include "KDNStubRepNode.h"
#include "KDNTestSupport.h"

namespace {

// A tree node of a PDM window: the PDM node it shows, its parent and text.
class EditDocCutPasteRepNode : public KDNStubRepNode {
  // The class declaration macro gives the stub CATIA type information, which the two macros below
  // the class complete; without it a CATBaseUnknown handle could not be turned back into a
  // KDNIRepNode handle.
  CATDeclareClass;

 public:
  // Builds a node and hands it out in a smart handle. The parent is copied in here, so the
  // argument may refer to an element of a vector that the caller grows afterwards.
  static KDNIRepNode_var New(const KDNIPdmNode_var& spPdmNode, const std::string& iText,
                             const KDNIRepNode_var& spParent = KDNIRepNode_var()) {
    EditDocCutPasteRepNode* pNode = new EditDocCutPasteRepNode();
    pNode->m_spPdmNode = spPdmNode;
    pNode->m_Text = iText;
    pNode->m_spParent = spParent;
    KDNIRepNode_var spNode(pNode);
    // The new object starts with one reference and spNode has added its own. Dropping the first
    // leaves the returned handle as the owner, so the node dies with its last handle.
    pNode->Release();
    return spNode;
  }
  // Fails and leaves the output untouched when the node shows no PDM node. The two flags make no
  // difference here.
  HRESULT GetPdmNode(KDNIPdmNode_var* pspIPdmNode, CATBoolean, CATBoolean*) override {
    if (!m_spPdmNode) return E_FAIL;
    *pspIPdmNode = m_spPdmNode;
    return S_OK;
  }
  // The kind comes from the PDM node itself: if it answers to KDNIPdmRelNode the tree node is a
  // relation, otherwise an object. This and RepresentsPdmRelNode give opposite answers, so a node
  // counts as exactly one of the two.
  HRESULT RepresentsPdmObjNode(CATBoolean* pb) override {
    *pb = !KDNIPdmRelNode_var(m_spPdmNode);
    return S_OK;
  }
  HRESULT RepresentsPdmRelNode(CATBoolean* pb, CATBoolean*) override {
    *pb = !!KDNIPdmRelNode_var(m_spPdmNode);
    return S_OK;
  }
  // A node made without a parent is a root and answers E_FAIL. Code that climbs the tree has to
  // take that as the end of the path.
  HRESULT GetParent(KDNIRepNode_var* pspParent) override {
    if (!m_spParent) return E_FAIL;
    *pspParent = m_spParent;
    return S_OK;
  }
  // Key and display text are the same string, and Node() passes the PDM key for it. So Clipboard()
  // and a box text such as "Do you really want to delete "D1"?" both name a node by the key it was
  // seeded with.
  HRESULT GetPdmNodeKey(CATUnicodeString* pusKey, CATBoolean) override {
    *pusKey = m_Text.c_str();
    return S_OK;
  }
  HRESULT GetDisplayString(CATUnicodeString* pus, CATBoolean) override {
    *pus = m_Text.c_str();
    return S_OK;
  }

 private:
  KDNIPdmNode_var m_spPdmNode;
  KDNIRepNode_var m_spParent;
  std::string m_Text;
};
CATImplementClass(EditDocCutPasteRepNode, Implementation, CATBaseUnknown, EditDocCutPasteRepNode);
// Ties the interface directly to the class, so that asking any handle of the node for KDNIRepNode
// finds these methods. The list helpers depend on this, as CATIA lists hold plain CATBaseUnknown
// handles.
CATImplementBOA(KDNIRepNode, EditDocCutPasteRepNode);

// Fixture with one session graph, one window tree and the tree nodes a test makes. A test first
// seeds the graph with XML, then makes nodes for the seeded keys, and then runs the edit commands
// on the tree. What it checks afterwards are the boxes, the session clipboard, the last relation
// request and the peer's calls.
class CutPaste : public KDNUIUtilsPeerTest {
 protected:
  void SetUp() override {
    KDNUIUtilsPeerTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it has to be asked for
    // here before the steps that build on it.
    if (HasFatalFailure()) return;
    KDNGlobVarsUtil::UnSetUseBatchMode();
    CATApplicationFrame::CreateFrame();
    CATDlgNotifyDriver::Reset();
    KDNGlobVarsUtil::SetPromptInternalErrors(TRUE);
    // The frame's clipboard and the recorded relation request outlive a single test, so both are
    // emptied before and after each one.
    CATFrmEditCommands::ClearClipboard();
    SpecBindNativeFormat("KDNRepNode");
    kdn_editdoc_test::ForgetRelationRequest();
    // This is the container the session itself uses, not one made for the test. What Seed() reads
    // into it is therefore what the commands find when they look up a node or its uses.
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&m_spGraph));
    CATBaseUnknown* pCont = nullptr;
    // The tree is made by its component name and held as CATBaseUnknown. The tests ask this one
    // object for the cut-and-paste interface and for the container interface.
    ASSERT_EQ(S_OK, ::CATInstantiateComponent("KDNRepNodeCont", IID_CATBaseUnknown, reinterpret_cast<void**>(&pCont)));
    m_spWindowTree = pCont;
    // The handle has taken its own reference, so the one that came with the instantiation is given
    // back.
    pCont->Release();
    // Deletable: "Doc" and "Doc Link"; "Part" and "Part BOM" are not.
    ASSERT_EQ(S_OK, KDNStoreSession({{"UseBomPartStructure", "true"}, {"BomPartStructRelType", "Doc Link"}}));
  }
  // Googletest runs this even after SetUp stopped at a failed assertion, hence the null checks on
  // the two containers. References to tree nodes go first (clipboard, recorded request, m_Nodes),
  // then the tree that shows the PDM nodes, and the graph that holds them last.
  void TearDown() override {
    KDNGlobVarsUtil::SetAsyncPdmRequest(KDNIAsyncPdmRequest_var(), "");
    CATFrmEditCommands::ClearClipboard();
    kdn_editdoc_test::ForgetRelationRequest();
    m_Nodes.clear();
    if (!!m_spWindowTree) KDNIRepNodeCont_var(m_spWindowTree)->Cleanup();
    m_spWindowTree = NULL_var;
    if (!!m_spGraph) m_spGraph->Cleanup();
    m_spGraph = NULL_var;
    // Lets pending work, such as a requested delayed destruction, run while the frame still
    // exists. The second run below takes what deleting the frame leaves behind.
    CATApplication::MainApplication()->RunUntilIdle();
    CATApplicationFrame::DeleteFrame();
    CATApplication::MainApplication()->RunUntilIdle();
    CATDlgNotifyDriver::Reset();
    KDNUIUtilsPeerTest::TearDown();
  }
  // "Doc" and "Doc Link" get the DeleteItem action for the PDM window, and "Part" is not
  // mentioned. That difference is what the refusals naming "Part" rest on. Derived fixtures
  // replace this text entirely, so nothing declared here carries over to them.
  std::string ExtraSchemaXml() const override {
    return "<object name=\"Doc\" displayName=\"Document\" icon=\"I_Kdn\">"
           "<contextAction name=\"DeleteItem\" usedIn=\"PdmWindow\"/></object>"
           "<relation name=\"Doc Link\" displayName=\"Doc Link\" icon=\"I_Kdn\" createAllowed=\"true\" "
           "expandAllowed=\"true\"><contextAction name=\"DeleteItem\" usedIn=\"PdmWindow\"/></relation>";
  }

  // The key serves as part number too, and the version is fixed at 1, so an object is described by
  // its key and class alone.
  static std::string Obj(const std::string& iKey, const std::string& iClass) {
    return kdn_response_xml::ObjectXml(iKey, iClass,
                                       kdn_response_xml::KdnInfoXml({{"KdnVersion", "1"}, {"CatiaPartNumber", iKey}}));
  }
  // The left end goes into source_id and the right end into related_id, both as object keys.
  // Rel("L1", "Doc Link", "D1", "D2") thus puts D2 below D1, and this is what makes D2 a used
  // object in the delete tests.
  static std::string Rel(const std::string& iKey, const std::string& iClass, const std::string& iLeft,
                         const std::string& iRight) {
    return kdn_response_xml::RelationXml(iKey, iClass,
                                         kdn_response_xml::AttrXml("itemtype", iClass) +
                                             kdn_response_xml::AttrXml("source_id", iLeft) +
                                             kdn_response_xml::AttrXml("related_id", iRight));
  }
  // Reads the objects and relations into the session's graph.
  void Seed(const std::string& iXml) {
    CATIDOMDocument_var spDocument = kdn_test::ParseDocument(Response("seed", iXml).c_str());
    // An assertion in a helper leaves only the helper. Callers therefore wrap Seed() in
    // ASSERT_NO_FATAL_FAILURE, otherwise the test would go on with an incomplete graph.
    ASSERT_EQ("ok", kdn_test::Outcome(m_spGraph->UpdatePdmGraph(spDocument, nullptr, nullptr, "function", FALSE, TRUE)));
  }
  // Only the result code is checked here, not bFound. A test that needs to know whether the node
  // is there looks at the returned handle.
  KDNIPdmNode_var Pdm(const char* iKey) {
    KDNIPdmNode_var spNode;
    CATBoolean bFound = FALSE;
    EXPECT_EQ(S_OK, m_spGraph->GetPdmNodeByKey(iKey, &spNode, &bFound));
    return spNode;
  }
  // A tree node showing the PDM node of that key (kept for the test).
  KDNIRepNode_var Node(const char* iKey, const KDNIRepNode_var& spParent = KDNIRepNode_var()) {
    // Each call makes a new tree node, even for a key used before. Node("D3") twice gives two tree
    // nodes of one PDM node, which is how a test shows the same object twice.
    KDNIRepNode_var spNode = EditDocCutPasteRepNode::New(Pdm(iKey), iKey, spParent);
    // The position in m_Nodes is the order of the calls, and tests refer to it by number. In a
    // braced list the calls run from left to right, so List({Node("D1"), Node("D2")}) on a fresh
    // fixture puts D1 at index 0 and D2 at 1.
    m_Nodes.push_back(spNode);
    return spNode;
  }
  static CATListValCATBaseUnknown_var List(const std::vector<KDNIRepNode_var>& iNodes) {
    CATListValCATBaseUnknown_var List;
    for (const KDNIRepNode_var& spNode : iNodes) List.Append(spNode);
    return List;
  }
  // The PDM keys of the session clipboard's nodes, in order.
  static std::string Clipboard() {
    CATListValCATBaseUnknown_var Nodes;
    EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetExtractedRepNodes(&Nodes));
    std::string Keys;
    // CATIA lists count from 1 while the vectors here count from 0, so the first node is Nodes[1]
    // but m_Nodes[0].
    for (int i = 1; i <= Nodes.Size(); i++) {
      CATUnicodeString usKey;
      KDNIRepNode_var(Nodes[i])->GetPdmNodeKey(&usKey, FALSE);
      Keys += (Keys.empty() ? "" : " ") + usKey.ConvertToStdString();
    }
    return Keys;
  }
  // The boxes shown since the last call: their texts, joined.
  static std::string Boxes() {
    // Taking the boxes also removes them from the record. A test must keep the returned text if it
    // needs it twice, and a bare call drops the boxes of a step that is not being checked.
    std::string Texts;
    for (const CATDlgNotifyDriver::Box& Box : CATDlgNotifyDriver::TakeShownBoxes())
      Texts += (Texts.empty() ? "" : " | ") + Box.text.ConvertToStdString();
    return Texts;
  }
  // The peer's calls since the last mark.
  void Mark() { m_iJournalMark = Calls().size(); }
  std::vector<std::string> NewCalls() {
    const std::vector<std::string> All = Calls();
    // The mark is limited to the journal's present length, so a journal shorter than the mark
    // gives an empty list instead of a range that starts past its end. Reading does not move the
    // mark: two reads in a row both count from the last Mark().
    return std::vector<std::string>(All.begin() + static_cast<long>(std::min(m_iJournalMark, All.size())), All.end());
  }
  // Makes the session believe that a background request is running. This lasts until a null handle
  // is set, so a test that goes on afterwards must do that itself; TearDown does it for the end of
  // the test.
  void RegisterRequest() {
    KDNGVFakeAsyncRequest* pRequest = KDNGVFakeAsyncRequest::New();
    KDNGlobVarsUtil::SetAsyncPdmRequest(KDNIAsyncPdmRequest_var(pRequest), "test");
    pRequest->Release();
  }

  // Borrowed from the session in SetUp, and emptied with Cleanup() before the handle is dropped.
  KDNIPdmNodeCont_var m_spGraph;
  CATBaseUnknown_var m_spWindowTree;
  // Holds the nodes for the length of the test, and lets a test compare the handle a command
  // returns with the very node it passed in.
  std::vector<KDNIRepNode_var> m_Nodes;
  // Zero until the first Mark(), so NewCalls() then returns the whole journal.
  size_t m_iJournalMark = 0;
};

TEST_F(CutPaste, TheWindowTreeOffersTheOneFormatAndTheFrameCopiesThroughIt) {
  CATICutAndPastable_var spCutPaste(m_spWindowTree);
  ASSERT_TRUE(!!spCutPaste);
  // Any implementation could answer the interface. The cast down to the extension class shows that
  // this particular one is bound to the tree component.
  EXPECT_NE(nullptr, dynamic_cast<KDNECutAndPastableOnRepNodeCont*>(static_cast<CATICutAndPastable*>(spCutPaste)));
  const CATListPtrCATFormat Formats = spCutPaste->ListExtractFormats(nullptr);
  ASSERT_EQ(1, Formats.Size());
  EXPECT_EQ("KDNRepNode", std::string(Formats[1]->GetName().CastToCharPtr()));
  EXPECT_EQ(1, spCutPaste->ListPasteFormats(NULL_var).Size());
  EXPECT_EQ(1, spCutPaste->ListRemoveFormats(nullptr).Size());
  CATListValCATBaseUnknown_var Ignored;
  // Neither call produces anything: Create reports 0 and Link returns an empty list.
  EXPECT_EQ(0, spCutPaste->Create(Ignored, nullptr));
  EXPECT_EQ(0, spCutPaste->Link(Ignored, nullptr, nullptr).Size());

  ASSERT_NO_FATAL_FAILURE(Seed(Obj("D1", "Doc") + Obj("D2", "Doc")));
  CATListValCATBaseUnknown_var Selected = List({Node("D1"), Node("D2")});
  // The return value is just the first of the two nodes, while the session clipboard checked next
  // holds both. CATIA carries one object and the paste takes the full selection from the session.
  EXPECT_TRUE(spCutPaste->Extract(Selected, nullptr) == CATBaseUnknown_var(m_Nodes[0]));
  EXPECT_EQ("D1 D2", Clipboard());

  // The boundary keeps the tree nodes that offer the format (the window's
  // own nodes do; a foreign object does not).
  CATListValCATBaseUnknown_var TreeNodes;
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetExtractedRepNodes(&TreeNodes));
  CATListValCATBaseUnknown_var Offered(TreeNodes);
  // The graph container plays the foreign object: three objects are offered and two come back.
  Offered.Append(m_spGraph);
  CATListValCATBaseUnknown_var Boundary;
  EXPECT_EQ(2, spCutPaste->BoundaryExtract(Boundary, &Offered, nullptr));
  EXPECT_EQ(2, Boundary.Size());
  // The frame's copy of those nodes: CATIA keeps the first as what it pastes.
  ASSERT_TRUE(CATFrmEditCommands::Copy(m_spWindowTree, TreeNodes));
  EXPECT_EQ("D1 D2", Clipboard());
  EXPECT_TRUE(CATFrmEditCommands::GetClipboard() == TreeNodes[1]);
  EXPECT_EQ("", Boxes());
}

TEST_F(CutPaste, CopyingARelationAloneIsRefusedAndKeepsTheEarlierCopy) {
  ASSERT_NO_FATAL_FAILURE(Seed(Obj("D1", "Doc") + Obj("D2", "Doc") + Rel("L1", "Doc Link", "D1", "D2")));
  CATICutAndPastable_var spCutPaste(m_spWindowTree);
  CATListValCATBaseUnknown_var One = List({Node("D2")});
  EXPECT_TRUE(spCutPaste->Extract(One, nullptr) == CATBaseUnknown_var(m_Nodes[0]));
  EXPECT_EQ("D2", Clipboard());

  // On a fresh fixture Node("D2") took index 0, so the relation made here becomes m_Nodes[1] and
  // hangs below D2.
  CATListValCATBaseUnknown_var Relation = List({Node("L1", m_Nodes[0])});
  EXPECT_TRUE(!spCutPaste->Extract(Relation, nullptr));
  EXPECT_EQ("Relations cannot be copied.", Boxes());
  EXPECT_EQ("D2", Clipboard()) << "the refused copy leaves the clipboard as it was";

  // A relation among other nodes is copied with them; CATIA gets the first.
  CATListValCATBaseUnknown_var Mixed = List({Node("D1"), m_Nodes[1]});
  // Node("D1") was the third call, hence index 2. The list names it before the relation, and the
  // first entry is what Extract returns.
  EXPECT_TRUE(spCutPaste->Extract(Mixed, nullptr) == CATBaseUnknown_var(m_Nodes[2]));
  EXPECT_EQ("", Boxes());

  // An empty selection empties the clipboard.
  CATListValCATBaseUnknown_var None;
  // With nothing selected the returned handle is null and, unlike the refused relation above, the
  // earlier copy is gone.
  EXPECT_TRUE(!spCutPaste->Extract(None, nullptr));
  EXPECT_EQ("", Clipboard());
}

TEST_F(CutPaste, PasteOntoANodeAsksTheCreateRelationDialogAndRefusesWhatCannotBeRelated) {
  ASSERT_NO_FATAL_FAILURE(Seed(Obj("T", "Doc") + Obj("D1", "Doc") + Obj("D2", "Doc") + Obj("P1", "Part")));
  // One tree node serves as the target for all rows. The row with two targets passes it twice, as
  // the number of targets is what counts there.
  const KDNIRepNode_var spTarget = Node("T");
  struct Row {
    const char* name;
    std::vector<const char*> copied;  // empty: nothing copied
    int targets;
    bool requestRunning;
    const char* boxes;
    const char* request;
  } Rows[] = {
      // The paste refuses nothing and asks the dialog, whose answer is the
      // only box: this schema gives the relation class no ends.
      {"one class",
       {"D1", "D2"},
       1,
       false,
       "No relation can be created from \"Doc\" to \"Doc\".",
       "T -> D1 D2"},
      {"two classes",
       {"D1", "P1"},
       1,
       false,
       "Relations can be created for source objects of one class only. The selection holds these classes:\nDoc, \nPart\n",
       "none"},
      {"empty clipboard: no relation of the node to itself", {}, 1, false, "The clipboard is empty.", "none"},
      {"two targets", {"D1"}, 2, false, "Please select one relation at a time.", "none"},
      {"a request runs",
       {"D1"},
       1,
       true,
       "A PDM request is still running in the background. Please wait until it has finished.",
       "none"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    // The recorded request would otherwise carry over, and a row that expects "none" would see the
    // one of the row before.
    kdn_editdoc_test::ForgetRelationRequest();
    std::vector<KDNIRepNode_var> Copied;
    for (const char* pcKey : r.copied) Copied.push_back(Node(pcKey));
    CATListValCATBaseUnknown_var ToCopy = List(Copied);
    // This also runs for the row that copies nothing: extracting an empty list clears what the
    // previous row left in the session clipboard.
    CATICutAndPastable_var(m_spWindowTree)->Extract(ToCopy, nullptr);
    // Registered after the copy, so that the paste alone meets the running request. It is taken
    // away at the end of the row.
    if (r.requestRunning) RegisterRequest();
    std::vector<KDNIRepNode_var> Targets(r.targets, spTarget);
    // What CATIA pastes: its one clipboard object (here the target itself
    // when nothing was copied, as a clipboard object without PDM nodes).
    CATListValCATBaseUnknown_var Pasted;
    Pasted.Append(r.copied.empty() ? CATBaseUnknown_var(spTarget) : CATBaseUnknown_var(Copied[0]));
    CATListValCATBaseUnknown_var TargetList = List(Targets);
    EXPECT_EQ(0, CATICutAndPastable_var(m_spWindowTree)->Paste(Pasted, &TargetList, nullptr).Size());
    EXPECT_EQ(r.boxes, Boxes());
    // Pasted holds one object, yet the first row expects "T -> D1 D2". The right-hand nodes come
    // from the session clipboard and not from the list CATIA passes in.
    EXPECT_EQ(r.request, kdn_editdoc_test::LastRelationRequest());
    KDNGlobVarsUtil::SetAsyncPdmRequest(KDNIAsyncPdmRequest_var(), "");
  }
  // One target, but CATIA hands over two copied objects: one relation at a
  // time, even though the clipboard holds nodes of one class.
  {
    kdn_editdoc_test::ForgetRelationRequest();
    CATListValCATBaseUnknown_var ToCopy = List({Node("D1"), Node("D2")});
    CATICutAndPastable_var(m_spWindowTree)->Extract(ToCopy, nullptr);
    CATListValCATBaseUnknown_var TwoPasted(ToCopy);
    CATListValCATBaseUnknown_var OneTarget = List({spTarget});
    // Two pasted objects against one target are refused, although the same two nodes went through
    // as one pasted object in the first row.
    EXPECT_EQ(0, CATICutAndPastable_var(m_spWindowTree)->Paste(TwoPasted, &OneTarget, nullptr).Size());
    EXPECT_EQ("Please select one relation at a time.", Boxes());
    EXPECT_EQ("none", kdn_editdoc_test::LastRelationRequest());
  }
  // No list of current objects at all: an internal error, nothing asked.
  kdn_editdoc_test::ForgetRelationRequest();
  CATListValCATBaseUnknown_var Pasted;
  Pasted.Append(CATBaseUnknown_var(spTarget));
  EXPECT_EQ(0, CATICutAndPastable_var(m_spWindowTree)->Paste(Pasted, nullptr, nullptr).Size());
  EXPECT_EQ("Internal error: the program met a state it does not expect. The trace names it.", Boxes());
  EXPECT_EQ("none", kdn_editdoc_test::LastRelationRequest());
}

// A node copied below a relation used several times with positions: the user
// decides once whether the new relations keep the positions (Yes keeps them,
// No sends the request without them, Cancel sends nothing); a relation of a
// single position asks nothing.
TEST_F(CutPaste, PasteBelowAMultiQuantityRelationAsksOnceWhetherPositionsGoWithIt) {
  // Builds a relation from A whose instance names and matrix indices are brace lists, one entry
  // for each use. "{D1.1}{D1.2}" with "{1}{2}" is a relation used twice, "{D2.1}" with "{1}" one
  // used once.
  const auto MultiRel = [](const std::string& iKey, const std::string& iRight, const std::string& iNames,
                           const std::string& iIndices) {
    return kdn_response_xml::RelationXml(
        iKey, "Doc Link",
        kdn_response_xml::AttrXml("itemtype", "Doc Link") + kdn_response_xml::AttrXml("source_id", "A") +
            kdn_response_xml::AttrXml("related_id", iRight) +
            kdn_response_xml::KdnInfoXml({{"CatiaInstanceNames", iNames}, {"CatiaMatrixIndices", iIndices}}));
  };
  ASSERT_NO_FATAL_FAILURE(Seed(Obj("T", "Doc") + Obj("A", "Doc") + Obj("D1", "Doc") + Obj("D2", "Doc") +
                               MultiRel("R1", "D1", "{D1.1}{D1.2}", "{1}{2}") +
                               MultiRel("R2", "D2", "{D2.1}", "{1}")));
  const KDNIRepNode_var spTarget = Node("T");
  struct Row {
    const char* name;
    const char* relation;
    const char* copied;
    // A value of 0 or more is queued as the answer and also means that the question must appear.
    int answer;  // -1: no question expected
    const char* request;
    bool positions;
  } Rows[] = {
      {"Yes keeps the positions", "R1", "D1", CATDlgNotifyDriver::Yes, "T -> D1", true},
      {"No leaves them out", "R1", "D1", CATDlgNotifyDriver::No, "T -> D1", false},
      {"Cancel sends nothing", "R1", "D1", CATDlgNotifyDriver::Cancel, "none", false},
      {"one position asks nothing", "R2", "D2", -1, "T -> D2", true},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    kdn_editdoc_test::ForgetRelationRequest();
    CATDlgNotifyDriver::Reset();
    // The inner call makes the relation node, and the copied object becomes its child. The
    // positions belong to the relation, so without this parent the paste would have nothing to ask
    // about.
    const KDNIRepNode_var spCopied = Node(r.copied, Node(r.relation));
    CATListValCATBaseUnknown_var ToCopy = List({spCopied});
    CATICutAndPastable_var(m_spWindowTree)->Extract(ToCopy, nullptr);
    if (r.answer >= 0) CATDlgNotifyDriver::QueueAnswer(r.answer);
    CATListValCATBaseUnknown_var Pasted;
    Pasted.Append(spCopied);
    CATListValCATBaseUnknown_var TargetList = List({spTarget});
    EXPECT_EQ(0, CATICutAndPastable_var(m_spWindowTree)->Paste(Pasted, &TargetList, nullptr).Size());
    const std::vector<CATDlgNotifyDriver::Box> Shown = CATDlgNotifyDriver::TakeShownBoxes();
    // A box by itself does not prove that the question came, because the relation dialog can show
    // one of its own, as the first row of the previous test expects. The title and the first place
    // tell the question apart.
    const bool bAsked = !Shown.empty() && Shown[0].title.ConvertToStdString() == "Paste";
    EXPECT_EQ(r.answer >= 0, bAsked);
    if (bAsked)
      EXPECT_NE(Shown[0].text.ConvertToStdString().find("keep these positions"), std::string::npos)
          << Shown[0].text.ConvertToStdString();
    EXPECT_EQ(r.request, kdn_editdoc_test::LastRelationRequest());
    // After Cancel there is no request and this block is skipped, so the positions value of that
    // row is not read. For the row with a single position it checks that the position goes along
    // although nobody was asked.
    if (KDNCreateRelationNotif* pRequest = KDNRepTreeUtilTestAccess::LastRequest()) {
      KDNIRepNode_var spLeft;
      CATListValCATBaseUnknown_var Right;
      CATRawCollPV Positions;
      ASSERT_EQ(S_OK, pRequest->GetLeftAndRightObject(&spLeft, &Right, &Positions));
      EXPECT_EQ(r.positions, Positions.Size() > 0);
    }
  }
}

TEST_F(CutPaste, RemovingOneNodeAsksOnceAndDeletesItOnTheServer) {
  ASSERT_NO_FATAL_FAILURE(
      Seed(Obj("D1", "Doc") + Obj("D2", "Doc") + Obj("P1", "Part") + Rel("L1", "Doc Link", "D1", "D2")));
  // The answer names no deleted nodes, so the graph keeps them all. The later rows need this: D1
  // is deleted with Yes in the first row, asked about again in the second, and still has to hold
  // D2 in the fourth.
  m_pPeer->SetResponse("Delete", Response("delete", ""));
  struct Row {
    const char* name;
    const char* key;
    // 0 stands for a row in which no question may come; nothing is queued for it.
    int answer;
    int removed;
    const char* boxes;
    std::vector<std::string> calls;
  } Rows[] = {
      {"an object, Yes", "D1", CATDlgNotifyDriver::Yes, 1, "Do you really want to delete \"D1\"?", {"Delete"}},
      {"an object, No", "D1", CATDlgNotifyDriver::No, 0, "Do you really want to delete \"D1\"?", {}},
      {"a type without the delete action", "P1", 0, 0, "Nodes of these types cannot be deleted: Part", {}},
      {"an object used in an open structure", "D2", 0, 0, "\"D2\" is still used and cannot be deleted.", {}},
      {"a relation, Yes: no use test",
       "L1",
       CATDlgNotifyDriver::Yes,
       1,
       "Do you really want to delete the relation \"L1\"?",
       {"Delete"}},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    Mark();
    if (r.answer) CATDlgNotifyDriver::QueueAnswer(r.answer);
    // Starts at a value that no row expects, so a command that leaves the count unwritten fails
    // even where 0 is right.
    int iRemoved = -1;
    ASSERT_TRUE(CATFrmEditCommands::Delete(m_spWindowTree, List({Node(r.key)}), &iRemoved));
    EXPECT_EQ(r.removed, iRemoved);
    const std::string Shown = Boxes();
    EXPECT_NE(std::string::npos, Shown.find(r.boxes)) << Shown;
    EXPECT_EQ(r.calls, NewCalls());
    // An answer still in the queue would mean that the expected question was not asked, and it
    // would then answer a box of the next row.
    EXPECT_EQ(0, CATDlgNotifyDriver::QueuedAnswers());
  }
}

// The first part deletes a mixed list, and the later parts reuse the same graph to go through the
// cases in which nothing is deleted.
TEST_F(CutPaste, RemovingSeveralNodesSendsOneRequestRelationsFirstAndLeavesUsedObjectsOut) {
  ASSERT_NO_FATAL_FAILURE(Seed(Obj("D1", "Doc") + Obj("D2", "Doc") + Obj("D3", "Doc") + Obj("P1", "Part") +
                               Rel("L1", "Doc Link", "D1", "D2")));
  // The server's answer names what it deleted: the session forgets it.
  m_pPeer->SetResponse("Delete", Response("delete", "<relationToDelete>L1</relationToDelete>"
                                                    "<objectToDelete>D3</objectToDelete><return>OK</return>"));
  const KDNIRepNode_var spD1 = Node("D1");
  const KDNIRepNode_var spL1 = Node("L1", spD1);

  // D2 is used (below D1): left out with its information; D3 shown twice
  // is deleted once; the relation goes first.
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::OK);
  // Answers are used in the order they were queued: OK closes the information about D2, then Yes
  // answers the question.
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::Yes);
  int iRemoved = -1;
  ASSERT_TRUE(CATFrmEditCommands::Delete(m_spWindowTree, List({Node("D3"), spL1, Node("D2"), Node("D3")}), &iRemoved));
  // Four nodes go in and two count as removed: L1 and D3. D2 is left out and the second D3 is the
  // same PDM node as the first.
  EXPECT_EQ(2, iRemoved);
  const std::string Shown = Boxes();
  EXPECT_NE(std::string::npos, Shown.find("\"D2\" is still used and cannot be deleted.")) << Shown;
  EXPECT_NE(std::string::npos, Shown.find("Do you really want to delete:\nL1\nD3")) << Shown;
  // The journal is compared as a whole, without a mark, because nothing has been sent before this.
  // The check also has to pass before the first journal entry is read below.
  ASSERT_EQ(std::vector<std::string>({"Delete"}), Calls());
  const std::string Request = m_pPeer->Journal()[0].requests[0].text;
  // The selection had D3 ahead of L1, so the order in the request comes from the delete and not
  // from the list.
  EXPECT_LT(Request.find("L1"), Request.find("D3")) << Request;
  EXPECT_EQ(std::string::npos, Request.find("D2")) << Request;
  for (const char* pcKey : {"D3", "L1"}) {
    KDNIPdmNode_var spGone;
    // Starts as TRUE so that a lookup which does not write the flag cannot pass for a missing
    // node.
    CATBoolean bFound = TRUE;
    m_spGraph->GetPdmNodeByKey(pcKey, &spGone, &bFound);
    // The lookup of a missing key may leave a CATError as the last error; it is cleared so that
    // later steps do not pick it up.
    CATError::CATCleanLastError();
    EXPECT_FALSE(bFound) << pcKey;
  }
  // The answer above took D3 and L1 out of the graph. Both are read in again because the steps
  // below make nodes for D3.
  ASSERT_NO_FATAL_FAILURE(Seed(Obj("D3", "Doc") + Rel("L1", "Doc Link", "D1", "D2")));
  m_pPeer->SetResponse("Delete", Response("delete", ""));

  // No: nothing is sent.
  Mark();
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::No);
  // With two nodes the question uses its list form, "Do you really want to delete:", instead of
  // the quoted name that a single node gets.
  ASSERT_TRUE(CATFrmEditCommands::Delete(m_spWindowTree, List({Node("D3"), Node("D1")}), &iRemoved));
  EXPECT_EQ(0, iRemoved);
  EXPECT_NE(std::string::npos, Boxes().find("Do you really want to delete:"));
  EXPECT_TRUE(NewCalls().empty());
  EXPECT_EQ(0, CATDlgNotifyDriver::QueuedAnswers());

  // One node of a type without the delete action stops the whole list.
  Mark();
  ASSERT_TRUE(CATFrmEditCommands::Delete(m_spWindowTree, List({Node("D3"), Node("P1")}), &iRemoved));
  EXPECT_EQ(0, iRemoved);
  // The whole text is compared, which also shows that D3, though deletable, brought up no question
  // of its own.
  EXPECT_EQ("Nodes of these types cannot be deleted: Part", Boxes());
  EXPECT_TRUE(NewCalls().empty());

  // While a request runs nothing is asked or sent.
  RegisterRequest();
  ASSERT_TRUE(CATFrmEditCommands::Delete(m_spWindowTree, List({Node("D3"), Node("D1")}), &iRemoved));
  EXPECT_EQ(0, iRemoved);
  EXPECT_EQ("A PDM request is still running in the background. Please wait until it has finished.", Boxes());
  EXPECT_TRUE(NewCalls().empty());
  // Without this the refused-request step below would stop at the running request and not reach
  // the server.
  KDNGlobVarsUtil::SetAsyncPdmRequest(KDNIAsyncPdmRequest_var(), "");

  // A refused delete request: the information list that holds the server's
  // message is what the user reads, without a second box; the nodes stay.
  Mark();
  // From here on the peer answers Delete with an error, so the request is still sent and appears
  // in the journal.
  m_pPeer->SetControl("[Delete]\nerror = the server refused the delete\n");
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::Yes);
  ASSERT_TRUE(CATFrmEditCommands::Delete(m_spWindowTree, List({Node("D3"), Node("D1")}), &iRemoved));
  EXPECT_EQ(0, iRemoved);
  const std::vector<CATDlgNotifyDriver::Box> Refused = CATDlgNotifyDriver::TakeShownBoxes();
  // The question is the one box allowed. The error itself is looked up in the information list
  // below.
  ASSERT_EQ(1u, Refused.size());
  EXPECT_NE(std::string::npos, Refused[0].text.ConvertToStdString().find("Do you really want to delete:"));
  bool bErrors = false, bWarnings = false;
  ASSERT_EQ(S_OK, KDNUserInterfaceUtil::InfoListDialogHasErrorMessages(&bErrors, &bWarnings));
  EXPECT_TRUE(bErrors);
  EXPECT_EQ(std::vector<std::string>({"Delete"}), NewCalls());
  EXPECT_TRUE(!!Pdm("D3"));
}


// The query dialog's delete of the selected result lines: one question, one
// request for the selected objects only; the lines go when the server's
// answer says it deleted, and the session's graph follows the answer in
// every case.
class CutPasteQuery : public CutPaste {
 protected:
  // Here DeleteItem is allowed for the query dialog and not for the PDM window. The form marks the
  // name attribute as relevant for the list view, which gives the result list a column.
  std::string ExtraSchemaXml() const override {
    return "<attribute name=\"name\" displayName=\"Name\"/>"
           "<object name=\"Doc\" displayName=\"Document\" icon=\"I_Kdn\"><action name=\"Query\"/>"
           "<contextAction name=\"DeleteItem\" usedIn=\"QueryDialog\"/>"
           "<form name=\"Query\"><formAttribute name=\"name\" widgetType=\"SingleLineEditor\" mode=\"update\" "
           "listViewRelevant=\"true\"/></form></object>";
  }
  // The dialog asks for its destruction first, because the base TearDown runs the idle loop that
  // carries such requests out. The null check covers a test that stopped before making the dialog.
  void TearDown() override {
    if (m_pQuery) m_pQuery->RequestDelayedDestruction();
    m_pQuery = nullptr;
    CutPaste::TearDown();
  }
  CATDlgMultiList* Results() {
    // Fetched from the result frame on each call instead of being kept. If the frame's first child
    // is not a multi list, the cast gives null.
    return dynamic_cast<CATDlgMultiList*>(m_pQuery->GetVisibleDialogElements()->m__ResultFrame->GetChildFromChildNumber(1));
  }
  // Unlike Pdm(), a missing key is an expected outcome here, so the result code is ignored and the
  // error it may leave is cleared.
  bool InGraph(const char* pcKey) {
    KDNIPdmNode_var spNode;
    CATBoolean bFound = FALSE;
    m_spGraph->GetPdmNodeByKey(pcKey, &spNode, &bFound);
    CATError::CATCleanLastError();
    return bFound != FALSE;
  }
  // Rows count from 0 in the list as it stands at the time of the call. With Q1, Q2 and Q3 shown,
  // {0, 2} selects Q1 and Q3.
  void Delete(std::vector<int> iRows) {
    Results()->SetSelect(iRows.data(), static_cast<int>(iRows.size()), 0);
    // Calls the menu callback directly, with the name of the chosen action as its client data, so
    // no menu has to be opened.
    m_pQuery->OnContextMenuActionClicked(nullptr, nullptr, new CATUnicodeString("DeleteItem"));
  }
  // Set by the test once it makes the dialog; Results() and Delete() may be called only after
  // that.
  KDNQueryDialog* m_pQuery = nullptr;
};

TEST_F(CutPasteQuery, TheQueryDialogDeletesTheSelectedResultsInOneRequest) {
  m_pQuery = new KDNQueryDialog("KDNQueryDialog", 0x2040001);
  ASSERT_EQ(S_OK, m_pQuery->Build());
  m_pQuery->SetVisibility(CATDlgShow);
  // The answer fills the list and also brings the three objects into the session's graph, which
  // the later InGraph() checks depend on.
  ASSERT_EQ(S_OK, m_pQuery->UpdateWithQueryResponse(
                      kdn_test::ParseDocument(Response("query", Obj("Q1", "Doc") + Obj("Q2", "Doc") + Obj("Q3", "Doc")).c_str()),
                      FALSE));
  ASSERT_EQ(3, Results()->GetLineCount());
  (void)Boxes();

  // No: nothing is sent, the lines stay.
  Mark();
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::No);
  Delete({0, 2});
  EXPECT_NE(std::string::npos, Boxes().find("Do you really want to delete:"));
  EXPECT_TRUE(NewCalls().empty());
  // Three lines again, so the same row numbers can be used for the second attempt.
  EXPECT_EQ(3, Results()->GetLineCount());

  // Yes: the selected objects in one request; their lines and nodes go.
  m_pPeer->SetResponse("Delete", Response("delete", "<objectToDelete>Q1</objectToDelete>"
                                                    "<objectToDelete>Q3</objectToDelete><return>OK</return>"));
  Mark();
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::Yes);
  Delete({0, 2});
  (void)Boxes();
  ASSERT_EQ(std::vector<std::string>({"Delete"}), NewCalls());
  // The last journal entry is the delete just sent, since the line above has made sure that
  // exactly one new call was made.
  const std::string Request = m_pPeer->Journal().back().requests[0].text;
  EXPECT_NE(std::string::npos, Request.find("Q1")) << Request;
  EXPECT_NE(std::string::npos, Request.find("Q3")) << Request;
  EXPECT_EQ(std::string::npos, Request.find("Q2")) << Request;
  EXPECT_EQ(1, Results()->GetLineCount());
  EXPECT_FALSE(InGraph("Q1"));
  EXPECT_FALSE(InGraph("Q3"));
  EXPECT_TRUE(InGraph("Q2"));

  // An answer without a return: the line stays, the graph follows the answer.
  m_pPeer->SetResponse("Delete", Response("delete", "<objectToDelete>Q2</objectToDelete>"));
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::Yes);
  // Q2 moved up when the lines of Q1 and Q3 went, so it is row 0 now.
  Delete({0});
  (void)Boxes();
  // The answer lacks the return element, so the line of Q2 stays while its node leaves the graph:
  // list and graph take their cue from different parts of the answer.
  EXPECT_EQ(1, Results()->GetLineCount());
  EXPECT_FALSE(InGraph("Q2"));
  EXPECT_EQ(0, CATDlgNotifyDriver::QueuedAnswers());
}

// The paste with a relation class the schema allows from "Doc" to "Doc": the
// real dialog takes the only class, the peer gets one request for each
// pasted object, and the window shows the relations below the target.
class CutPasteRelating : public CutPaste {
 protected:
  // Naming "Doc" as both the left and the right end is what lets the paste through. The base
  // schema has no ends for "Doc Link", and there the dialog finds no relation to create.
  std::string ExtraSchemaXml() const override {
    return "<object name=\"Doc\" displayName=\"Document\" icon=\"I_Kdn\"/>"
           "<relation name=\"Doc Link\" displayName=\"Doc Link\" icon=\"I_Kdn\" createAllowed=\"true\" "
           "expandAllowed=\"true\"><leftObject name=\"Doc\"/><rightObject name=\"Doc\"/></relation>";
  }
  // The window's roots, made for the objects of these keys.
  std::vector<KDNIRepNode_var> Roots(const std::vector<const char*>& iKeys) {
    std::vector<KDNIRepNode_var> Sources;
    for (const char* pcKey : iKeys) Sources.push_back(Node(pcKey));
    CATListValCATBaseUnknown_var NewRoots, OfNewRoots;
    // The stubs in Sources merely say which PDM objects to show. The container makes its own root
    // nodes for them, and these can have children, which the stub does not provide.
    EXPECT_EQ(S_OK, KDNIRepNodeCont_var(m_spWindowTree)->AddAsRepRootNodes(List(Sources), TRUE, FALSE, &NewRoots,
                                                                            &OfNewRoots, 0));
    std::vector<KDNIRepNode_var> Result;
    // Kept in the order in which the container returns them, which the test takes to be the order
    // of the keys.
    for (int i = 1; i <= NewRoots.Size(); i++) Result.push_back(KDNIRepNode_var(NewRoots[i]));
    return Result;
  }
  static std::string Children(const KDNIRepNode_var& spNode) {
    CATListValCATBaseUnknown_var Rels, Objs;
    // The children come in two lists, relations and objects. The objects alone are named, so T
    // with L1 to D1 and L2 to D2 reads "D1 D2".
    spNode->GetDirectChildren(&Rels, &Objs, FALSE);
    std::string Keys;
    for (int i = 1; i <= Objs.Size(); i++) {
      CATUnicodeString usKey;
      KDNIRepNode_var(Objs[i])->GetPdmNodeKey(&usKey, FALSE);
      Keys += (Keys.empty() ? "" : " ") + usKey.ConvertToStdString();
    }
    return Keys;
  }
};

TEST_F(CutPasteRelating, APasteCreatesTheRelationsOnTheServerAndShowsThem) {
  ASSERT_NO_FATAL_FAILURE(Seed(Obj("T", "Doc") + Obj("D1", "Doc") + Obj("D2", "Doc")));
  // R[0] is the target T, R[1] and R[2] are the nodes to copy.
  const std::vector<KDNIRepNode_var> R = Roots({"T", "D1", "D2"});
  ASSERT_EQ(3u, R.size());
  // Each call gets its own answer, chosen by its number: the first brings L1 to D1, the second L2
  // to D2. One answer for both calls would create the same relation twice and leave D2 without
  // one.
  m_pPeer->SetResponseOfCall("CreateRelation", 1,
                             Response("createRelation", Obj("T", "Doc") + Rel("L1", "Doc Link", "T", "D1")));
  m_pPeer->SetResponseOfCall("CreateRelation", 2,
                             Response("createRelation", Obj("T", "Doc") + Rel("L2", "Doc Link", "T", "D2")));
  CATListValCATBaseUnknown_var ToCopy = List({R[1], R[2]});
  CATICutAndPastable_var(m_spWindowTree)->Extract(ToCopy, nullptr);
  Mark();
  // Again one object is handed over for a copy of two, and both are related, because the paste
  // reads the session clipboard.
  CATListValCATBaseUnknown_var Pasted = List({R[1]});
  CATListValCATBaseUnknown_var Target = List({R[0]});
  CATICutAndPastable_var(m_spWindowTree)->Paste(Pasted, &Target, nullptr);
  EXPECT_EQ("", Boxes());
  EXPECT_EQ((std::vector<std::string>{"CreateRelation", "CreateRelation"}), NewCalls());
  // The tree is checked and not just the calls: the window has to take the new relations from the
  // answers and show them below T.
  EXPECT_EQ("D1 D2", Children(R[0]));
}

}  // namespace
