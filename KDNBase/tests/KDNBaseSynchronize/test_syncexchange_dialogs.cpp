// The dialog information of a part's synchronisation (the server's create
// dialog request, the user's answers, the nodes' dialog XML) and the trace
// print-outs of a state.

#include <gtest/gtest.h>

#include "KDNMainPsnNodeForSync.h"
#include "KDNPdmNodeForSync.h"
#include "KDNRefCatiaFileNodeForSync.h"
#include "SyncExchangeTestAccess.h"

namespace {

// Keeps the order of the literals. An empty brace list gives a list of size 0, which the
// tracing-off test needs for defaults that have a name but no value.
CATListValCATUnicodeString List(std::initializer_list<const char*> iEntries) {
  CATListValCATUnicodeString Entries;
  for (const char* pcEntry : iEntries) Entries.Append(pcEntry);
  return Entries;
}
// These lists count from 1, so the loop runs from 1 up to and including Size(). The copy into a
// std::vector lets EXPECT_EQ compare a whole list at once, order and length included.
std::vector<std::string> Vec(const CATListValCATUnicodeString& iList) {
  std::vector<std::string> Entries;
  for (int i = 1; i <= iList.Size(); i++) Entries.push_back(iList[i].ConvertToStdString());
  return Entries;
}

}  // namespace

// gtest builds a new fixture object for each test, so every test starts with a state that holds no
// answers, defaults or dialog class from another one.
class SyncExchangeDialogs : public SyncExchangeTest {
 protected:
  // The null reference leaves the state without a product and so with an empty part number, which
  // the dump shows as ''. The TRUE is what it prints as BOM:TRUE.
  KDNSynchronizePartState m_State{NULL_var, TRUE};
};

// The two strings are joined first to second with nothing between them. An empty one adds nothing
// and does not count as a dialog, so bTwo is expected only when both hold text, while bSet needs
// just one of them.
TEST_F(SyncExchangeDialogs, ANodeHoldsTheXmlOfOneOrTwoDialogs) {
  const struct {
    const char *pcFirst, *pcSecond;
    bool bTwoCalls;  // SetDialogXmlStrings, else SetDialogXmlString of the first
    const char* pcXml;
    CATBoolean bSet, bTwo;
  } Cases[] = {
      {"<d class=\"Part\"/>", "<d class=\"Doc\"/>", true, "<d class=\"Part\"/><d class=\"Doc\"/>", TRUE, TRUE},
      {"<d class=\"Part\"/>", "", true, "<d class=\"Part\"/>", TRUE, FALSE},
      {"", "<d class=\"Doc\"/>", true, "<d class=\"Doc\"/>", TRUE, FALSE},
      {"", "", true, "", FALSE, FALSE},
      {"<d class=\"Part\"/>", "", false, "<d class=\"Part\"/>", TRUE, FALSE},
  };
  for (const auto& Case : Cases) {
    SyncExNode Node("drwNode", "a.CATDrawing", nullptr);
    // Fills both dialogs beforehand, so a setter that left an old one standing would show in the
    // XML or in bTwo. In the last case, for example, SetDialogXmlString must also drop the second
    // <d/>.
    Node.SetDialogXmlStrings("<d/>", "<d/>");
    if (Case.bTwoCalls)
      Node.SetDialogXmlStrings(Case.pcFirst, Case.pcSecond);
    else
      Node.SetDialogXmlString(Case.pcFirst);
    // 2 is neither TRUE nor FALSE, so the check of bTwo can pass only if the call wrote it.
    CATBoolean bTwo = 2;
    EXPECT_EQ(Case.bSet, Node.DialogInformationIsSet(&bTwo)) << Case.pcXml;
    EXPECT_EQ(Case.bTwo, bTwo) << Case.pcXml;
    EXPECT_EQ(Case.pcXml, Str(Node.DialogXml()));
    Node.ClearDialogInformation();
    EXPECT_EQ(FALSE, Node.DialogInformationIsSet(&bTwo));
    EXPECT_EQ(FALSE, bTwo);
    // The pointer for the second flag is optional: with null the node still answers whether any
    // dialog is set.
    EXPECT_EQ(FALSE, Node.DialogInformationIsSet(nullptr));
  }
}

TEST_F(SyncExchangeDialogs, TheServersDialogRequestGivesTheClassAndTheDefaults) {
  // The old contents show that the outputs are replaced: had the lists been appended to, "stale"
  // would stand before "name" in the comparison below.
  CATUnicodeString usClass("old");
  CATListValCATUnicodeString Names = List({"stale"}), Values = List({"stale"});
  // The d element is found although it lies inside x, and of its children only the a elements are
  // taken, so b is skipped. The empty a still adds an empty value, which keeps names and values
  // parallel: entry 2 is "empty" with "".
  EXPECT_EQ(S_OK, KDNSyncExchangeTestAccess::DialogToUser(
                      m_State,
                      Parse("<dialogToUser pdmClass=\"Part &amp; Co\"><x><d class=\"Part\"><a name=\"name\">A &amp;amp; B"
                            "</a><b name=\"skipped\">no</b><a name=\"empty\"/></d></x></dialogToUser>"),
                      &usClass, &Names, &Values));
  EXPECT_EQ("Part & Co", Str(usClass));
  EXPECT_EQ((std::vector<std::string>{"name", "empty"}), Vec(Names));
  // Decoded once: the entity written for an ampersand stays an entity.
  EXPECT_EQ((std::vector<std::string>{"A &amp; B", ""}), Vec(Values));

  // A d without attributes is a valid request. It must empty both lists, which still hold the two
  // entries of the call before.
  EXPECT_EQ(S_OK, KDNSyncExchangeTestAccess::DialogToUser(
                      m_State, Parse("<dialogToUser pdmClass=\"Part\"><d/></dialogToUser>"), &usClass, &Names, &Values));
  EXPECT_EQ(0, Names.Size());
  EXPECT_EQ(0, Values.Size());

  // Exactly one d is required: two are refused here and none in the next call. A null element is
  // refused as well.
  EXPECT_TRUE(FAILED(KDNSyncExchangeTestAccess::DialogToUser(
      m_State, Parse("<dialogToUser pdmClass=\"Part\"><d/><d/></dialogToUser>"), &usClass, &Names, &Values)));
  EXPECT_TRUE(FAILED(KDNSyncExchangeTestAccess::DialogToUser(
      m_State, Parse("<dialogToUser pdmClass=\"Part\"/>"), &usClass, &Names, &Values)));
  EXPECT_TRUE(FAILED(KDNSyncExchangeTestAccess::DialogToUser(m_State, NULL_var, &usClass, &Names, &Values)));
  EXPECT_TRUE(FAILED(KDNSyncExchangeTestAccess::DialogToUser(m_State, Parse("<dialogToUser><d/></dialogToUser>"),
                                                             &usClass, nullptr, &Values)));
}

TEST_F(SyncExchangeDialogs, TheUsersAnswersAreKeptUntilCleared) {
  // Names and values belong together by position, so both lists must have the same length. The
  // second call brings 3 names for 2 values. It is refused before anything is stored, which is why
  // a=1 and b=2 are still read back below.
  EXPECT_EQ(S_OK, m_State.SetDialogFromUserAttributes(List({"a", "b"}), List({"1", "2"})));
  EXPECT_TRUE(FAILED(m_State.SetDialogFromUserAttributes(List({"x", "y", "z"}), List({"7", "8"}))));
  CATListValCATUnicodeString Names, Values;
  EXPECT_EQ(S_OK, m_State.GetDialogFromUserAttributes(&Names, &Values));
  EXPECT_EQ((std::vector<std::string>{"a", "b"}), Vec(Names));
  EXPECT_EQ((std::vector<std::string>{"1", "2"}), Vec(Values));
  // Both lists are required here, unlike in GetDialogToUserInfo, which is called below with null
  // for the default values and succeeds.
  EXPECT_TRUE(FAILED(m_State.GetDialogFromUserAttributes(&Names, nullptr)));

  KDNSyncExchangeTestAccess::SetDialogDefaults(m_State, List({"d"}), List({"v"}));
  EXPECT_EQ(S_OK, m_State.SetDialogToUserInfo(TRUE, "Part"));
  // Clears more than its name says: the class "Part" set just above goes with the answers, while
  // the dialog flag and the names of the defaults stay.
  m_State.ClearDialogFromUserAttributes();
  // Each output starts with a value other than the expected one (FALSE, "x", an empty list), so
  // the checks below prove that the call filled them.
  CATBoolean bDialogToUser = FALSE;
  CATUnicodeString usClass("x");
  CATListValCATUnicodeString Defaults;
  EXPECT_EQ(S_OK, m_State.GetDialogToUserInfo(&bDialogToUser, &usClass, &Defaults, nullptr));
  EXPECT_EQ(TRUE, bDialogToUser);
  EXPECT_EQ("", Str(usClass));
  EXPECT_EQ(std::vector<std::string>{"d"}, Vec(Defaults));
  EXPECT_EQ(S_OK, m_State.GetDialogFromUserAttributes(&Names, &Values));
  EXPECT_EQ(0, Names.Size());
  EXPECT_EQ(0, Values.Size());
}

// The server names the part whose dialog failed as "CadPartNumber=<part
// number>": the nodes of that part lose their dialog XML; drawing nodes lose
// theirs whatever the server named; every other node keeps its own.
TEST_F(SyncExchangeDialogs, AFailedDialogClearsThePartNamedByTheServerAndEveryDrawing) {
  // Only the first text may clear the bolt's node. NUT belongs to no node here, and the others
  // lack the name, the value or the plain form name=value. In the last one a second "=" follows,
  // and BOLT must not be taken out of it.
  const struct {
    const char* pcInfo;
    bool bBoltCleared;
  } Cases[] = {
      {"CadPartNumber=BOLT", true}, {"CadPartNumber=NUT", false}, {"", false},
      {"OtherName=BOLT", false},    {"CadPartNumber", false},     {"CadPartNumber=BOLT=1", false},
  };
  int iCase = 0;
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.pcInfo);
    // A drawing document of its own for each case.
    const std::string DrawingName = "D-" + std::to_string(++iCase) + ".CATDrawing";
    // Each case needs its own state and nodes, because clearing changes them and the next case
    // expects the dialogs to be there again.
    KDNSynchronizePartState State{NULL_var, TRUE};
    SyncExProduct* pBolt = nullptr;
    SyncExProduct* pScrew = nullptr;
    SyncExNode* pBoltNode = new SyncExNode("psnNode", "BOLT", nullptr);
    pBoltNode->SetProduct(SyncExProduct::Make("Bolt.1", "", &pBolt));
    // Make hands back the object behind the product through its last argument, so that the part
    // number of its link can be set here. It equals the identity of the node, so both name the
    // same part.
    pBolt->m_usLinkPartNumber = "BOLT";
    SyncExNode* pScrewNode = new SyncExNode("psnNode", "SCREW", nullptr);
    pScrewNode->SetProduct(SyncExProduct::Make("Screw.1", "", &pScrew));
    pScrew->m_usLinkPartNumber = "SCREW";
    SyncExNode* pDrawingNode = new SyncExNode("drwNode", DrawingName.c_str(), nullptr);
    const CATIEditor_var spDrawing = Editor("Drawing", DrawingName.c_str());
    ASSERT_TRUE(!!spDrawing);
    pDrawingNode->SetDrawing(spDrawing);
    KDNSyncExchangeTestAccess::AddChildAndDrawingNodes(State, {pBoltNode, pScrewNode}, {pDrawingNode});
    pBoltNode->SetDialogXmlString("<d class=\"Part\"/>");
    pScrewNode->SetDialogXmlStrings("<d class=\"Part\"/>", "<d class=\"Doc\"/>");
    pDrawingNode->SetDialogXmlString("<d class=\"Drawing\"/>");

    CATBoolean bSet = FALSE, bTwo = FALSE;
    // An empty part number asks about all nodes together. The bolt and the drawing hold one dialog
    // each and the screw two, so both flags come back TRUE.
    ASSERT_EQ(S_OK, State.DialogInformationIsSet("", &bSet, &bTwo));
    EXPECT_EQ(TRUE, bSet);
    EXPECT_EQ(TRUE, bTwo) << "one node with two dialogs is enough";

    // Succeeds in every case: a text that names no part, or is not of the expected form, is no
    // error and still clears the drawing.
    EXPECT_EQ(S_OK, State.ClearDialogInformation(Case.pcInfo));
    EXPECT_EQ(Case.bBoltCleared ? "" : "<d class=\"Part\"/>", Str(pBoltNode->DialogXml()));
    EXPECT_EQ("<d class=\"Part\"/><d class=\"Doc\"/>", Str(pScrewNode->DialogXml()));
    EXPECT_EQ("", Str(pDrawingNode->DialogXml()));

    // With a part number only the nodes of that part count. The two dialogs of the screw therefore
    // leave bTwo FALSE for BOLT, and the bolt's bSet depends on whether this case cleared it.
    ASSERT_EQ(S_OK, State.DialogInformationIsSet("BOLT", &bSet, &bTwo));
    EXPECT_EQ(Case.bBoltCleared ? FALSE : TRUE, bSet);
    EXPECT_EQ(FALSE, bTwo);
    ASSERT_EQ(S_OK, State.DialogInformationIsSet("SCREW", &bSet, &bTwo));
    EXPECT_EQ(TRUE, bSet);
    EXPECT_EQ(TRUE, bTwo);
    EXPECT_TRUE(FAILED(State.DialogInformationIsSet("NUT", &bSet, &bTwo))) << "no node has that part number";
  }

  // Only a drawing holds dialog XML: the state still has dialog information.
  KDNSynchronizePartState State{NULL_var, TRUE};
  SyncExNode* pDrawingNode = new SyncExNode("drwNode", "D-9.CATDrawing", nullptr);
  KDNSyncExchangeTestAccess::AddChildAndDrawingNodes(State, {}, {pDrawingNode});
  // bTwo starts as TRUE, so the FALSE expected at the end must have been written by one of the two
  // calls.
  CATBoolean bSet = FALSE, bTwo = TRUE;
  ASSERT_EQ(S_OK, State.DialogInformationIsSet("", &bSet, &bTwo));
  EXPECT_EQ(FALSE, bSet);
  pDrawingNode->SetDialogXmlString("<d class=\"Drawing\"/>");
  ASSERT_EQ(S_OK, State.DialogInformationIsSet("", &bSet, &bTwo));
  EXPECT_EQ(TRUE, bSet);
  EXPECT_EQ(FALSE, bTwo);
}

TEST_F(SyncExchangeDialogs, TheDumpOfAStateFollowsItsFields) {
  StartTracing("ON");
  // TRUE asks for the header alone: the line with part number and BOM flag is there, the main
  // node's heading is not.
  EXPECT_EQ(S_OK, m_State.Print(TRUE));
  std::string Text = Output();
  EXPECT_NE(std::string::npos, Text.find("KDNSynchronizePartState -> '', BOM:TRUE\n"));
  EXPECT_EQ(std::string::npos, Text.find("Main PSN node:"));

  // The value with angle brackets of its own shows that the dump writes text as it is, without
  // escaping: N<1> appears as value:<N<1>>.
  KDNSyncExchangeTestAccess::SetDialogDefaults(m_State, List({"Name", "Class"}), List({"N<1>", "Part"}));
  EXPECT_EQ(S_OK, m_State.Print(FALSE));
  Text = Output();
  // Each search starts just behind the start of the previous match, so the lines must appear in
  // this order, but other text may stand between them.
  size_t Position = 0;
  for (const char* pcLine :
       {"KDNSynchronizePartState -> '', BOM:TRUE\n", "Main PSN node:\n", "KDNMainPsnNodeForSync::Print\n",
        "-> m_spIProduct:\n", "-> m_spIEditorOnDrw:\n", "-> m_PartPdmNodeForSync:\n",
        "KDNPdmNodeForSync: <partPdmNodeForSync> ", "-> m_FilePdmNodeForSync:\n",
        "KDNPdmNodeForSync: <filePdmNodeForSync> ", "Dialog default attributes from PDM:\n",
        "1.: name:<Name>, value:<N<1>>\n", "2.: name:<Class>, value:<Part>\n",
        "KDNSynchronizePartState -> m_usPartNumber: end\n"}) {
    const size_t Found = Text.find(pcLine, Position);
    ASSERT_NE(std::string::npos, Found) << pcLine << "\nin:\n" << Text;
    Position = Found + 1;
  }

  // Defaults of different lengths end the dump after their heading.
  KDNSyncExchangeTestAccess::SetDialogDefaults(m_State, List({"Name", "Class"}), List({"N"}));
  EXPECT_TRUE(FAILED(m_State.Print(FALSE)));
  // Output() has to return only what was written since the previous call: the dump before this one
  // did contain the line "1.: name:<Name>" that must be missing now.
  Text = Output();
  EXPECT_NE(std::string::npos, Text.find("Dialog default attributes from PDM:\n"));
  EXPECT_EQ(std::string::npos, Text.find("1.: name:<Name>"));
}

// A main node standing for a drawing, without product.
class SyncExDrawingMainNode : public KDNMainPsnNodeForSync {
 public:
  explicit SyncExDrawingMainNode(const CATIEditor_var& spEditor) : KDNMainPsnNodeForSync(NULL_var, FALSE) {
    m_spIEditorOnDrw = spEditor;
  }
};

// The main node of a drawing names the drawing's file and type; a
// referenced file names its product and file record, then every design-table
// list of its manager, the empty ones too.
TEST_F(SyncExchangeDialogs, TheDumpsOfADrawingMainNodeAndOfAReferencedFile) {
  StartTracing("ON");
  const CATIEditor_var spDrawing = Editor("Drawing", "D-7.CATDrawing");
  ASSERT_TRUE(!!spDrawing);
  const SyncExDrawingMainNode Drawing(spDrawing);
  EXPECT_EQ(S_OK, Drawing.Print());
  std::string Text = Output();
  size_t Position = 0;
  // The heading for the product is expected even though this node has none. The line after the
  // editor's heading comes from the editor itself: its file name, then its type.
  for (const char* pcLine : {"KDNMainPsnNodeForSync::Print\n", "-> m_spIProduct:\n", "-> m_spIEditorOnDrw:\n",
                             "'D-7.CATDrawing' / 'CATDrawing'\n", "-> m_PartPdmNodeForSync:\n",
                             "KDNPdmNodeForSync: <partPdmNodeForSync> ", "-> m_FilePdmNodeForSync:\n"}) {
    const size_t Found = Text.find(pcLine, Position);
    ASSERT_NE(std::string::npos, Found) << pcLine << "\nin:\n" << Text;
    Position = Found + 1;
  }

  // The braces matter: with parentheses this line would declare a function instead of an object.
  // The context is null, so the file record prints as INVALID.
  const KDNRefCatiaFileNodeForSync RefFile{KDNIPdmUpdCtx_var()};
  RefFile.Print("after the transaction");
  Text = Output();
  Position = 0;
  for (const char* pcLine :
       {"KDNRefCatiaFileNodeForSync::Print after the transaction\n", " / KDNPdmNodeForSync: <filePdmObj> INVALID ",
        "KDNDesignTableMgrForSync::Print -> ", "KDNDesignTableMgrForSync::PrintDesignTableInfoList -> 'New'\n",
        "KDNDesignTableMgrForSync::PrintDesignTableInfoList -> 'NewlyRelated'\n",
        "KDNDesignTableMgrForSync::PrintDesignTableInfoList -> 'Deleted'\n",
        "KDNDesignTableMgrForSync::PrintDesignTableInfoList -> 'Dirty'\n",
        "KDNDesignTableMgrForSync::PrintDesignTableInfoList -> 'Untouched'\n",
        "KDNDesignTableMgrForSync::PrintDesignTableInfoList -> 'FromPDM'\n"}) {
    const size_t Found = Text.find(pcLine, Position);
    ASSERT_NE(std::string::npos, Found) << pcLine << "\nin:\n" << Text;
    Position = Found + 1;
  }
}

TEST_F(SyncExchangeDialogs, NothingIsWrittenWithTracingOff) {
  StartTracing(nullptr);
  KDNSyncExchangeTestAccess::SetDialogDefaults(m_State, List({"Name"}), List({"N"}));
  // Success does not depend on tracing: with one name and one value the full dump returns S_OK and
  // writes nothing.
  EXPECT_EQ(S_OK, m_State.Print(FALSE));
  SyncExNode Node("drwNode", "a.CATDrawing", nullptr);
  EXPECT_EQ(S_OK, Node.Print());
  Node.SetDialogXmlStrings("<d/>", "<d/>");
  EXPECT_EQ("", Output());
  // The header-only dump looks at no node even when the defaults disagree.
  KDNSyncExchangeTestAccess::SetDialogDefaults(m_State, List({"Name"}), List({}));
  EXPECT_EQ(S_OK, m_State.Print(TRUE));
  EXPECT_TRUE(FAILED(m_State.Print(FALSE)));
}

// The node's identity is the empty string. Without a product the question passes silently. Once a
// product is set it leaves one message for the user, yet the answer stays TRUE both times.
TEST_F(SyncExchangeDialogs, AReferenceNodeWithoutIdentityTellsTheUser) {
  SyncExNode Node("psnNode", "", nullptr);
  Node.SetDialogXmlString("<d/>");
  EXPECT_EQ(TRUE, Node.DialogInformationIsSet(nullptr));
  EXPECT_EQ(0, TakeMessages(3).Size());
  Node.SetProduct(SyncExProduct::Make("Bolt.1"));
  EXPECT_EQ(TRUE, Node.DialogInformationIsSet(nullptr));
  EXPECT_EQ(1, TakeMessages(3).Size());
}
