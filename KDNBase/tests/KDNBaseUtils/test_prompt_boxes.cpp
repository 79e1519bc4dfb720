// Message boxes: the buttons, icons and answers of every box, the texts the
// user reads in them, and the fixed answers and listed texts when no box may
// be shown (script mode and batch mode).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CATDlgNotifyDriver.h"
#include "CATMsgCatalog.h"
#include "KDNError.h"
#include "KDNGlobVarsUtil.h"
#include "KDNInformation.h"
#include "KDNMsgaTestSupport.h"
#include "KDNMsgbTestSupport.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNTestSupport.h"
#include "KDNTraceUtil.h"
#include "KDNWarning.h"

// A tree node of a PDM window that tells whether it stands for a PDM object
// ("RepresentsPdmObjNode" in m_Fail makes it fail).
class KDNPromptRepNode : public KDNDumpFakeRepNode {
 public:
  // The one text serves as display string, description and key alike, so a label comes out the
  // same whichever of the three the code under test reads. The result is a bare pointer, which the
  // node test passes to Hold.
  static KDNPromptRepNode* New(const char* iDisplayString, bool iIsRelation) {
    KDNPromptRepNode* pNode = new KDNPromptRepNode();
    pNode->m_usDisplayString = iDisplayString;
    pNode->m_usDescription = iDisplayString;
    pNode->m_usKey = iDisplayString;
    pNode->m_bIsRelation = iIsRelation;
    return pNode;
  }
  // The node's kind decides the answer: a relation says FALSE, every other node TRUE. The name
  // handed to Answer is the one a test puts into m_Fail to make this call fail, so the two
  // spellings must stay equal.
  HRESULT RepresentsPdmObjNode(CATBoolean* pbRepresentsPdmObjNode) override {
    return Answer("RepresentsPdmObjNode", pbRepresentsPdmObjNode, m_bIsRelation ? FALSE : TRUE);
  }
};

namespace {

using PromptTexts = std::vector<std::string>;
using PromptDriver = CATDlgNotifyDriver;

// A box as shown: name, style, title, text and answer.
struct PromptBox {
  std::string name;
  // The complete flag set of the box: buttons, icon and, where the box has it, the modal flag,
  // combined with OR. Expected values must therefore name every flag.
  CATDlgStyle style;
  std::string title;
  std::string text;
  // The driver's own number for the button, not a KDNPromptResult. In the checks below 0 is a
  // closed box, 1 OK, 2 Cancel, 3 Yes and 4 No.
  int answer;
  // EXPECT_EQ on two vectors of boxes relies on this, element by element and in order. A field
  // added to the struct must be added here as well, or a difference in it would go unnoticed.
  bool operator==(const PromptBox& o) const {
    return name == o.name && style == o.style && title == o.title && text == o.text && answer == o.answer;
  }
};

// GoogleTest finds this operator through the namespace of PromptBox and uses it when a comparison
// fails. The style is printed in hex so that its flags can be told apart, and std::dec is set
// again because the answer follows in the same stream.
std::ostream& operator<<(std::ostream& os, const PromptBox& b) {
  return os << "{\"" << b.name << "\", 0x" << std::hex << b.style << std::dec << ", \"" << b.title << "\", \"" << b.text
            << "\", " << b.answer << "}";
}

// Reading also empties the driver's record: a second call without a new box in between gives an
// empty vector. Each check thus sees just the boxes shown since the last read, and a test that
// needs a box twice must keep the result in a variable.
std::vector<PromptBox> PromptShownBoxes() {
  std::vector<PromptBox> Boxes;
  for (const auto& b : PromptDriver::TakeShownBoxes())
    Boxes.push_back({b.name.CastToCharPtr(), b.style, KDNMsgaText(b.title), KDNMsgaText(b.text), b.answer});
  return Boxes;
}

// Keeps the order of the texts, which the expected lines depend on. An empty vector gives an empty
// list, the input of the cases with nothing to ask.
CATListValCATUnicodeString PromptList(const PromptTexts& iTexts) {
  CATListValCATUnicodeString List;
  for (const auto& t : iTexts) List.Append(t.c_str());
  return List;
}

// A catalogue text of the prompts.
std::string PromptCatalogue(const char* iKey, const std::vector<std::string>& iParameters = {}) {
  // Expected texts are looked up in the catalogue instead of being written out, so a reworded text
  // does not break a test. What is checked is which key is used and which values are filled in.
  return KDNMsgaCatalogText("KDNUserPrompts", iKey, iParameters);
}

// Kept apart from the button and icon flags because not every box has it: ConfirmBoxOK and
// PromptKdnMessage without a style are expected to show their boxes without this flag.
const CATDlgStyle PromptModal = CATDlgWndModal;

}  // namespace

// No box queued or shown, no script, no batch mode, no session, no schema.
class PromptBoxesTest : public KDNMsgaTest {
 protected:
  // The driver, the script flag and the session attributes are reached through static functions
  // and so outlive a single test. They are cleared here after the base class is ready, whatever
  // ran before in the same process.
  void SetUp() override {
    KDNMsgaTest::SetUp();
    PromptDriver::Reset();
    KDNGlobVarsUtil::SetScriptApiIsActive(FALSE);
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  }
  // Undoes the same state again, since a test that stops at a failed ASSERT does not reach its own
  // last lines. The base class goes last, in reverse order of SetUp.
  void TearDown() override {
    PromptDriver::Reset();
    KDNGlobVarsUtil::SetScriptApiIsActive(FALSE);
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNMsgaTest::TearDown();
  }
};

// One box per row: the answer is queued first, then the prompt runs and takes it. A row such as
// style 3 with Cancel must show Yes/No/Cancel with the question icon and return
// KDN_PROMPT_RESULT_CANCEL, while closing the same box returns KDN_PROMPT_RESULT_NONE. Styles 0
// and 99 get the plain information box with OK.
TEST_F(PromptBoxesTest, EachPromptStyleShowsItsButtonsAndIconAndTranslatesTheAnswer) {
  struct Case {
    // An int, cast at the call, so that the rows can also hold a number such as 99.
    int style;
    int answer;  // queued
    // Buttons and icon without the modal flag, which is the same for every row and is added in the
    // comparison.
    CATDlgStyle shown;
    KDNPromptResult result;
  } Cases[] = {
      {1, PromptDriver::OK, CATDlgNfyOK | CATDlgNfyInformation, KDN_PROMPT_RESULT_OK},
      {2, PromptDriver::Yes, CATDlgNfyYesNo | CATDlgNfyQuestion, KDN_PROMPT_RESULT_YES},
      {2, PromptDriver::No, CATDlgNfyYesNo | CATDlgNfyQuestion, KDN_PROMPT_RESULT_NO},
      {3, PromptDriver::Yes, CATDlgNfyYesNoCancel | CATDlgNfyQuestion, KDN_PROMPT_RESULT_YES},
      {3, PromptDriver::No, CATDlgNfyYesNoCancel | CATDlgNfyQuestion, KDN_PROMPT_RESULT_NO},
      {3, PromptDriver::Cancel, CATDlgNfyYesNoCancel | CATDlgNfyQuestion, KDN_PROMPT_RESULT_CANCEL},
      {3, PromptDriver::Closed, CATDlgNfyYesNoCancel | CATDlgNfyQuestion, KDN_PROMPT_RESULT_NONE},
      {4, PromptDriver::OK, CATDlgNfyOK | CATDlgNfyWarning, KDN_PROMPT_RESULT_OK},
      {5, PromptDriver::OK, CATDlgNfyOK | CATDlgNfyError, KDN_PROMPT_RESULT_OK},
      {6, PromptDriver::Yes, CATDlgNfyYesNo | CATDlgNfyWarning, KDN_PROMPT_RESULT_YES},
      {6, PromptDriver::No, CATDlgNfyYesNo | CATDlgNfyWarning, KDN_PROMPT_RESULT_NO},
      {0, PromptDriver::OK, CATDlgNfyOK | CATDlgNfyInformation, KDN_PROMPT_RESULT_OK},
      {99, PromptDriver::OK, CATDlgNfyOK | CATDlgNfyInformation, KDN_PROMPT_RESULT_OK},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE("style " + std::to_string(c.style) + " answer " + std::to_string(c.answer));
    PromptDriver::QueueAnswer(c.answer);
    EXPECT_EQ(c.result, KDNPromptUtil::PromptMessage("NoSuchPrompt", static_cast<KDNPromptStyle>(c.style), "", "", ""));
    const std::vector<PromptBox> Shown = PromptShownBoxes();
    // Has to be an ASSERT: with no box shown, reading Shown[0] below would go past the end of an
    // empty vector.
    ASSERT_EQ(1u, Shown.size());
    EXPECT_EQ(c.shown | PromptModal, Shown[0].style);
    // Without a title key the box has no title: the empty key is the title.
    EXPECT_EQ("", Shown[0].title);
  }
}

TEST_F(PromptBoxesTest, APromptShowsTheCatalogueTextsOrTheKeysThemselves) {
  const std::string Item = PromptCatalogue("ConfirmDeleteItemMessage", {"P-1"});
  const std::string Title = PromptCatalogue("ConfirmDeleteItemTitle");
  const std::string Files = PromptCatalogue("RelatedCatiaFilesWillBeDeleted");
  // Guards the comparisons below: if the lookup gave an empty text, expected and shown text could
  // agree without any catalogue text having been used.
  ASSERT_NE("", Item);
  const KDNPromptStyle Info = KDN_PROMPT_STYLE_INFORMATION;
  // The box of every row here. No answer is queued in this test, and the driver then answers with
  // 1, which is OK.
  const CATDlgStyle InfoBox = CATDlgNfyOK | CATDlgNfyInformation | PromptModal;
  struct Case {
    const char* name;
    // A callable, because the rows use different overloads of PromptMessage: one parameter at the
    // end, one parameter second, or a list second. The lambdas refer to locals of this test, so
    // they must run before it returns.
    std::function<KDNPromptResult()> prompt;
    std::vector<PromptBox> shown;
  } Cases[] = {
      {"texts with the parameter and a second line",
       [&] {
         // The last argument fills the message's parameter, and the second text follows after a
         // single line break. The result for P-1 is the item message, a line break and the files
         // text.
         return KDNPromptUtil::PromptMessage("ConfirmDeleteItemMessage", Info, "ConfirmDeleteItemTitle",
                                             "RelatedCatiaFilesWillBeDeleted", "P-1");
       },
       {{"", InfoBox, Title, Item + "\n" + Files, 1}}},
      {"parameter second",
       [&] { return KDNPromptUtil::PromptMessage("ConfirmDeleteItemMessage", CATUnicodeString("P-1"), Info, "", ""); },
       {{"", InfoBox, "", Item, 1}}},
      {"keys without texts",
       [&] { return KDNPromptUtil::PromptMessage("Line one", Info, "My title", "Line two", ""); },
       {{"", InfoBox, "My title", "Line one\nLine two", 1}}},
      {"no parameter when it is empty",
       [&] { return KDNPromptUtil::PromptMessage("ConfirmDeleteItemMessage", Info, "", "", ""); },
       {{"", InfoBox, "", PromptCatalogue("ConfirmDeleteItemMessage"), 1}}},
      {"a list, one entry per line, at most 21",
       [&] {
         PromptTexts Many;
         // 25 entries go over the limit. The expected parameter holds n1 to n21 and then a line
         // with three dots, 22 lines in all; n22 to n25 do not appear.
         for (int i = 1; i <= 25; i++) Many.push_back("n" + std::to_string(i));
         return KDNPromptUtil::PromptMessage("ConfirmDeleteItemMessage", PromptList(Many), Info, "", "");
       },
       {{"", InfoBox, "",
         PromptCatalogue("ConfirmDeleteItemMessage",
                         {"n1\nn2\nn3\nn4\nn5\nn6\nn7\nn8\nn9\nn10\nn11\nn12\nn13\nn14\nn15\nn16\nn17\nn18\nn19\nn20\n"
                          "n21\n..."}),
         1}}},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KDN_PROMPT_RESULT_OK, c.prompt());
    // Comparing the whole vector also checks that the prompt showed exactly one box.
    EXPECT_EQ(c.shown, PromptShownBoxes());
  }

  // Nothing to ask: an empty message key, an empty list.
  StartTracing("ON");
  // The return value does not tell why nothing was asked, so tracing is switched on first and the
  // reason is looked for in the trace output.
  EXPECT_EQ(KDN_PROMPT_RESULT_NONE, KDNPromptUtil::PromptMessage("", Info, "T", "", "p"));
  EXPECT_EQ(KDN_PROMPT_RESULT_NONE, KDNPromptUtil::PromptMessage("K", PromptList({}), Info, "T", ""));
  EXPECT_TRUE(PromptShownBoxes().empty());
  // Read once and searched twice, so that both failed conditions are looked for in the same
  // output.
  const std::string Trace = Output();
  EXPECT_NE(std::string::npos, Trace.find("KDNPromptUtil::PromptMessage -> [Internal error: the condition "
                                          "usMessageKey != \"\" does not hold"));
  EXPECT_NE(std::string::npos, Trace.find("StringList.Size() > 0"));
}

// These functions get texts instead of catalogue keys. The six boxes are collected by the driver
// and compared together at the end, in the order of the calls, so no read of the shown boxes may
// come in between.
TEST_F(PromptBoxesTest, BoxesOfFinishedTextsAskWithTheQuestionIcon) {
  PromptDriver::QueueAnswer(PromptDriver::OK);
  EXPECT_EQ(S_OK, KDNPromptUtil::ConfirmBoxOK("T1", "M1"));
  PromptDriver::QueueAnswer(PromptDriver::Closed);
  // For the OK box the HRESULT itself is the answer: S_OK for the button, E_FAIL when the box is
  // closed without it.
  EXPECT_EQ(E_FAIL, KDNPromptUtil::ConfirmBoxOK("T2", "M2"));
  PromptDriver::QueueAnswer(PromptDriver::Yes);
  // The third text becomes a second line, as in "M3\nsecond". When it is empty, as in the next
  // call, no line break is added and the text stays "M4".
  EXPECT_TRUE(KDNPromptUtil::ConfirmBoxYesNo("T3", "M3", "second"));
  PromptDriver::QueueAnswer(PromptDriver::No);
  EXPECT_FALSE(KDNPromptUtil::ConfirmBoxYesNo("T4", "M4", ""));
  // Starts with a value other than the expected one, so the check for Cancel can pass only if the
  // call has written the result.
  KDNPromptResult Result = KDN_PROMPT_RESULT_OK;
  PromptDriver::QueueAnswer(PromptDriver::Cancel);
  // Here S_OK means that the box was shown and answered, not that the user agreed. Cancel and a
  // closed box also return S_OK, and the decision is found only in Result.
  EXPECT_EQ(S_OK, KDNPromptUtil::ConfirmBoxYesNoCancel("T5", "M5", &Result, "second"));
  EXPECT_EQ(KDN_PROMPT_RESULT_CANCEL, Result);
  PromptDriver::QueueAnswer(PromptDriver::Closed);
  EXPECT_EQ(S_OK, KDNPromptUtil::ConfirmBoxYesNoCancel("T6", "M6", &Result, ""));
  // The closed box overwrites the Cancel left by the call before, so a stale answer is not
  // mistaken for the new one.
  EXPECT_EQ(KDN_PROMPT_RESULT_NONE, Result);

  const CATDlgStyle YesNo = CATDlgNfyYesNo | CATDlgNfyQuestion | PromptModal;
  const CATDlgStyle YesNoCancel = CATDlgNfyYesNoCancel | CATDlgNfyQuestion | PromptModal;
  EXPECT_EQ((std::vector<PromptBox>{
                {"", CATDlgNfyOK | CATDlgNfyQuestion, "T1", "M1", 1},
                {"", CATDlgNfyOK | CATDlgNfyQuestion, "T2", "M2", 0},
                {"", YesNo, "T3", "M3\nsecond", 3},
                {"", YesNo, "T4", "M4", 4},
                {"", YesNoCancel, "T5", "M5\nsecond", 2},
                {"", YesNoCancel, "T6", "M6", 0},
            }),
            PromptShownBoxes());
  // A missing result pointer comes back as an error HRESULT, whose text names the condition that
  // did not hold.
  EXPECT_EQ("AssertionFailedERR_1003 pPromptResult != NULL",
            ErrorOf(KDNPromptUtil::ConfirmBoxYesNoCancel("T", "M", nullptr, "")));
}

// The answer handed back through the pointer is the box's own number, 3 for Yes and 4 for No, and
// not a KDNPromptResult. The HRESULT stays S_OK when the user says No, so a caller has to look at
// both.
TEST_F(PromptBoxesTest, ConfirmationsShowTheirListsAndHandBackTheBoxsAnswer) {
  const CATDlgStyle Question = CATDlgNfyYesNo | CATDlgNfyQuestion | PromptModal;
  int Answer = 0;

  // Objects and a second paragraph, with the caller's icon.
  PromptDriver::QueueAnswer(PromptDriver::No);
  // Each message key is filled with its own list, one entry per line, and the two paragraphs are
  // separated by an empty line. The title key has no catalogue text and is shown as it is.
  EXPECT_EQ(S_OK, KDNPromptUtil::ConfirmActionOnObjectList("Title key", "ConfirmDeleteListMessage",
                                                           PromptList({"a", "b"}), &Answer, "ConfirmDeleteItemMessage",
                                                           PromptList({"c"}), CATDlgNfyWarning));
  EXPECT_EQ(4, Answer);
  EXPECT_EQ((std::vector<PromptBox>{{"", CATDlgNfyYesNo | CATDlgNfyWarning | PromptModal, "Title key",
                                     PromptCatalogue("ConfirmDeleteListMessage", {"a\nb"}) + "\n\n" +
                                         PromptCatalogue("ConfirmDeleteItemMessage", {"c"}),
                                     4}}),
            PromptShownBoxes());
  // No second paragraph without its list; the title's text when it has one.
  PromptDriver::QueueAnswer(PromptDriver::Yes);
  // The second message key is given, but its list is empty, so its paragraph is left out together
  // with the empty line before it.
  EXPECT_EQ(S_OK, KDNPromptUtil::ConfirmActionOnObjectList("ConfirmDeleteItemTitle", "ConfirmDeleteListMessage",
                                                           PromptList({"a"}), &Answer, "ConfirmDeleteItemMessage",
                                                           PromptList({}), CATDlgNfyQuestion));
  EXPECT_EQ(3, Answer);
  EXPECT_EQ((std::vector<PromptBox>{{"", Question, PromptCatalogue("ConfirmDeleteItemTitle"),
                                     PromptCatalogue("ConfirmDeleteListMessage", {"a"}), 3}}),
            PromptShownBoxes());
  // An empty list asks nothing and fails with the rendering's error.
  Answer = 9;
  EXPECT_EQ("AssertionFailedERR_1003 StringList.Size() > 0",
            ErrorOf(KDNPromptUtil::ConfirmActionOnObjectList("T", "M", PromptList({}), &Answer, "", PromptList({}),
                                                             CATDlgNfyQuestion)));
  // 9 is no answer of a box, so finding it unchanged shows that the failed call did not write to
  // the result.
  EXPECT_EQ(9, Answer);
  EXPECT_TRUE(PromptShownBoxes().empty());

  // Deletions.
  const std::string Files = "\n\n" + PromptCatalogue("RelatedCatiaFilesWillBeDeleted");
  PromptDriver::QueueAnswer(PromptDriver::No);
  // TRUE asks for the files paragraph, yet the box for P-1 is expected without it, because the
  // session does not have UseBomPartStructure yet.
  EXPECT_EQ(S_OK, KDNPromptUtil::ConfirmDeleteItem("P-1", &Answer, TRUE));
  EXPECT_EQ(4, Answer);
  PromptDriver::QueueAnswer(PromptDriver::Yes);
  EXPECT_EQ(S_OK, KDNPromptUtil::ConfirmDeleteRelation("R-1", &Answer));
  EXPECT_EQ(3, Answer);
  PromptDriver::QueueAnswer(PromptDriver::Yes);
  // The title key depends on which lists have entries: relations only, objects only, or both. With
  // both, the relations come first in title and message, so r1 with o1 and o2 gives "r1\no1\no2".
  EXPECT_EQ(S_OK, KDNPromptUtil::ConfirmDeleteList(PromptList({"r1"}), PromptList({}), &Answer, FALSE));
  PromptDriver::QueueAnswer(PromptDriver::Yes);
  EXPECT_EQ(S_OK, KDNPromptUtil::ConfirmDeleteList(PromptList({}), PromptList({"o1"}), &Answer, FALSE));
  PromptDriver::QueueAnswer(PromptDriver::Yes);
  EXPECT_EQ(S_OK, KDNPromptUtil::ConfirmDeleteList(PromptList({"r1"}), PromptList({"o1", "o2"}), &Answer, TRUE));
  // With the BOM part structure the files paragraph is added.
  ASSERT_EQ(S_OK, KDNStoreSession({{"UseBomPartStructure", "true"}}));
  PromptDriver::QueueAnswer(PromptDriver::Yes);
  EXPECT_EQ(S_OK, KDNPromptUtil::ConfirmDeleteItem("P-2", &Answer, TRUE));
  PromptDriver::QueueAnswer(PromptDriver::Yes);
  // The counterpart of P-2: the session attribute is set, but the argument is FALSE. The paragraph
  // needs both, so P-3 is shown without it.
  EXPECT_EQ(S_OK, KDNPromptUtil::ConfirmDeleteItem("P-3", &Answer, FALSE));
  PromptDriver::QueueAnswer(PromptDriver::Yes);
  EXPECT_EQ(S_OK, KDNPromptUtil::ConfirmDeleteList(PromptList({}), PromptList({"o1"}), &Answer, TRUE));
  // Eight boxes, compared in the order of the calls above. The first five were shown before the
  // session attribute was stored, the last three after it.
  EXPECT_EQ((std::vector<PromptBox>{
                {"", Question, PromptCatalogue("ConfirmDeleteItemTitle"),
                 PromptCatalogue("ConfirmDeleteItemMessage", {"P-1"}), 4},
                {"", Question, PromptCatalogue("ConfirmDeleteRelationTitle", {"R-1"}),
                 PromptCatalogue("ConfirmDeleteRelationMessage", {"R-1"}), 3},
                {"", Question, PromptCatalogue("ConfirmDeleteRelListTitle", {"r1"}),
                 PromptCatalogue("ConfirmDeleteListMessage", {"r1"}), 3},
                {"", Question, PromptCatalogue("ConfirmDeleteObjListTitle", {"o1"}),
                 PromptCatalogue("ConfirmDeleteListMessage", {"o1"}), 3},
                {"", Question, PromptCatalogue("ConfirmDeleteRelAndObjListTitle", {"r1\no1\no2"}),
                 PromptCatalogue("ConfirmDeleteListMessage", {"r1\no1\no2"}), 3},
                {"", Question, PromptCatalogue("ConfirmDeleteItemTitle"),
                 PromptCatalogue("ConfirmDeleteItemMessage", {"P-2"}) + Files, 3},
                {"", Question, PromptCatalogue("ConfirmDeleteItemTitle"),
                 PromptCatalogue("ConfirmDeleteItemMessage", {"P-3"}), 3},
                {"", Question, PromptCatalogue("ConfirmDeleteObjListTitle", {"o1"}),
                 PromptCatalogue("ConfirmDeleteListMessage", {"o1"}) + Files, 3},
            }),
            PromptShownBoxes());

  // Nothing to delete: nothing asked, the answer left as it was.
  Answer = 9;
  // Unlike ConfirmActionOnObjectList, which fails on an empty list, this returns S_OK. A caller
  // must therefore give the answer a starting value, since S_OK alone does not mean that one was
  // written.
  EXPECT_EQ(S_OK, KDNPromptUtil::ConfirmDeleteList(PromptList({}), PromptList({}), &Answer, TRUE));
  EXPECT_EQ(9, Answer);
  EXPECT_TRUE(PromptShownBoxes().empty());
  // The braced list makes all four calls before the loop body runs for the first time. Their other
  // arguments are usable, so the null result pointer is what each call rejects.
  for (HRESULT hr :
       {KDNPromptUtil::ConfirmDeleteItem("P", nullptr, FALSE), KDNPromptUtil::ConfirmDeleteRelation("R", nullptr),
        KDNPromptUtil::ConfirmDeleteList(PromptList({"r"}), PromptList({}), nullptr, FALSE),
        KDNPromptUtil::ConfirmActionOnObjectList("T", "M", PromptList({"a"}), nullptr, "", PromptList({}),
                                                 CATDlgNfyQuestion)})
    EXPECT_EQ("AssertionFailedERR_1003 pResult != NULL", ErrorOf(hr));
}

// The entries are chosen for the different ways a node can be labelled. Only Bolt is a PDM object
// below a parent, so only its line changes with the flag. The relation, the node whose query
// fails, the parent itself, the node that is no KDNPromptRepNode and the null entry keep a single
// label.
TEST_F(PromptBoxesTest, NodeListsShowAnObjectsTreeNodeUnderItsParent) {
  KDNPromptRepNode* pParent = KDNPromptRepNode::New("Assembly", false);
  KDNPromptRepNode* pObject = KDNPromptRepNode::New("Bolt", false);
  KDNPromptRepNode* pRelation = KDNPromptRepNode::New("uses", true);
  KDNPromptRepNode* pUnsure = KDNPromptRepNode::New("Nut", false);
  pParent->AddChild(pObject);
  pParent->AddChild(pRelation);
  pParent->AddChild(pUnsure);
  // Makes the query for the node's kind fail for Nut alone. Although it hangs below the parent
  // too, it is expected with its own label, and the failure does not stop the listing.
  pUnsure->m_Fail.insert("RepresentsPdmObjNode");
  const CATBaseUnknown_var spParent = Hold<CATBaseUnknown_var>(static_cast<KDNIRepNode*>(pParent));
  const CATBaseUnknown_var spObject = Hold<CATBaseUnknown_var>(static_cast<KDNIRepNode*>(pObject));
  const CATBaseUnknown_var spRelation = Hold<CATBaseUnknown_var>(static_cast<KDNIRepNode*>(pRelation));
  const CATBaseUnknown_var spUnsure = Hold<CATBaseUnknown_var>(static_cast<KDNIRepNode*>(pUnsure));
  const CATBaseUnknown_var spPart = KDNMsgbPdmObjNode::Make("Part P");
  CATListValCATBaseUnknown_var Nodes;
  // The order here is the order of the lines in the box. The empty handle at the end is not
  // skipped: it becomes the line "<NULL_var>".
  for (const auto& n : {spObject, spRelation, spUnsure, spParent, spPart, CATBaseUnknown_var()}) Nodes.Append(n);

  // The expected labels come from the same function for every node, so this test fixes how labels
  // are combined and not how a single label is written.
  const std::string Object = KDNMsgaText(KDNTraceUtil::GetNodeString(spObject, 0, 0, 0, 0));
  const std::string Parent = KDNMsgaText(KDNTraceUtil::GetNodeString(spParent, 0, 0, 0, 0));
  const std::string Relation = KDNMsgaText(KDNTraceUtil::GetNodeString(spRelation, 0, 0, 0, 0));
  const std::string Unsure = KDNMsgaText(KDNTraceUtil::GetNodeString(spUnsure, 0, 0, 0, 0));
  const std::string Part = KDNMsgaText(KDNTraceUtil::GetNodeString(spPart, 0, 0, 0, 0));
  int Answer = 0;
  for (CATBoolean bWithParent : {TRUE, FALSE}) {
    SCOPED_TRACE(bWithParent ? "with parent" : "labels only");
    PromptDriver::QueueAnswer(PromptDriver::Yes);
    ASSERT_EQ(S_OK,
              KDNPromptUtil::ConfirmActionOnNodeList("T", "ConfirmDeleteListMessage", Nodes, &Answer, bWithParent));
    EXPECT_EQ(3, Answer);
    // With the flag set, the first line is the parent's label, " / " and the label of Bolt;
    // without it, the label of Bolt alone. The remaining five lines are the same in both rounds.
    const std::string Listed = (bWithParent ? Parent + " / " + Object : Object) + "\n" + Relation + "\n" + Unsure +
                               "\n" + Parent + "\n" + Part + "\n<NULL_var>";
    EXPECT_EQ((std::vector<PromptBox>{{"", CATDlgNfyYesNo | CATDlgNfyQuestion | PromptModal, "T",
                                       PromptCatalogue("ConfirmDeleteListMessage", {Listed}), 3}}),
              PromptShownBoxes());
  }
  EXPECT_EQ("AssertionFailedERR_1003 StringList.Size() > 0",
            ErrorOf(KDNPromptUtil::ConfirmActionOnNodeList("T", "M", CATListValCATBaseUnknown_var(), &Answer, TRUE)));
}

TEST_F(PromptBoxesTest, ServerAnswersAndMessageObjectsAreShownWithTheirKindsTitle) {
  // The answer of a server method: its catalogue text, or itself.
  KDNPromptUtil::PromptPdmResponseReturnValue("ConfirmDeleteItemTitle");
  // A text that is no catalogue key is shown unchanged. Both boxes have an OK button and no icon,
  // and carry the catalogue text of PdmResponse as title.
  KDNPromptUtil::PromptPdmResponseReturnValue("42 items changed");
  const std::string Response = PromptCatalogue("PdmResponse");
  ASSERT_NE("", Response);
  EXPECT_EQ((std::vector<PromptBox>{
                {"", CATDlgNfyOK | PromptModal, Response, PromptCatalogue("ConfirmDeleteItemTitle"), 1},
                {"", CATDlgNfyOK | PromptModal, Response, "42 items changed", 1},
            }),
            PromptShownBoxes());

  // Message objects: the kind's title and icon, the number, and the text as
  // the message holds it (its values are display texts: nothing is decoded
  // a second time).
  KDNWarning* pWarning = new KDNWarning(1234, "KDNMessageUtil.OpenInArasFailed_1260", "KDNUserMessages");
  // The value contains entities on purpose. The box must show the same characters; decoding them
  // once more would turn the text into "a & <b>" and fail the comparison.
  pWarning->SetNLSParameters(1, CATUnicodeString("a &amp; &lt;b&gt;"));
  // Made without a number of its own, so its title takes 1260 from the end of the message key. The
  // warning above was given 1234, which wins over the 1260 in the same key.
  KDNInformation* pInformation = new KDNInformation("KDNMessageUtil.OpenInArasFailed_1260", "KDNUserMessages");
  pInformation->SetNLSParameters(1, CATUnicodeString("i"));
  KDNError* pError = new KDNError("KDNMessageUtil.OpenInArasFailed_1260", "KDNUserMessages");
  pError->SetNLSParameters(1, CATUnicodeString("e"));
  const auto Text = [](const char* iParameter) {
    return KDNMsgaCatalogText("KDNUserMessages", "KDNMessageUtil.OpenInArasFailed_1260", {iParameter});
  };
  // Builds the expected title from the catalogue text of the kind, a space and the number, for
  // instance the text of Warning followed by 1234.
  const auto Title = [](const char* iKey, const char* iNumber) {
    return KDNMsgaCatalogText("KDNUserMessages", iKey) + " " + iNumber;
  };
  // This overload takes the icon from the kind of message. Its boxes are named "Error" for all
  // three kinds and are not modal, unlike those of the overload with a style below.
  EXPECT_EQ(S_OK, KDNPromptUtil::PromptKdnMessage(pWarning));
  EXPECT_EQ(S_OK, KDNPromptUtil::PromptKdnMessage(pInformation));
  EXPECT_EQ(S_OK, KDNPromptUtil::PromptKdnMessage(pError));
  EXPECT_EQ((std::vector<PromptBox>{
                {"Error", CATDlgNfyWarning, Title("Warning", "1234"), Text("a &amp; &lt;b&gt;"), 1},
                {"Error", CATDlgNfyInformation, Title("Information", "1260"), Text("i"), 1},
                {"Error", CATDlgNfyError, Title("Error", "1260"), Text("e"), 1},
            }),
            PromptShownBoxes());
  EXPECT_EQ("AssertionFailedERR_1003 pError != NULL", ErrorOf(KDNPromptUtil::PromptKdnMessage(nullptr)));
  // A message made from a catalogue key without a number: the kind alone.
  KDNWarning* pUnnumbered = new KDNWarning("Warning", "KDNUserMessages");
  EXPECT_EQ(S_OK, KDNPromptUtil::PromptKdnMessage(pUnnumbered));
  pUnnumbered->Release();
  const std::vector<PromptBox> Unnumbered = PromptShownBoxes();
  // Stops the test before the index below if no box or more than one was shown.
  ASSERT_EQ(1u, Unnumbered.size());
  EXPECT_EQ(KDNMsgaCatalogText("KDNUserMessages", "Warning"), Unnumbered[0].title);

  // With a style: always titled as an error; questions with the question icon;
  // the additional text from the prompts, the user messages, or the key.
  PromptDriver::QueueAnswer(PromptDriver::No);
  EXPECT_EQ(KDN_PROMPT_RESULT_NO,
            KDNPromptUtil::PromptKdnMessage(pWarning, KDN_PROMPT_STYLE_QUESTION_YES_NO, "ConfirmDeleteItemTitle"));
  PromptDriver::QueueAnswer(PromptDriver::Cancel);
  EXPECT_EQ(KDN_PROMPT_RESULT_CANCEL,
            KDNPromptUtil::PromptKdnMessage(pInformation, KDN_PROMPT_STYLE_QUESTION_YES_NO_CANCEL, "Warning"));
  // Only the two question styles bring question buttons for a message object. With this style the
  // box has a plain OK button and the information icon of the object. In the next call the error
  // object likewise keeps its error icon although the information style is passed. The empty
  // additional text adds no paragraph.
  EXPECT_EQ(KDN_PROMPT_RESULT_OK, KDNPromptUtil::PromptKdnMessage(pInformation, KDN_PROMPT_STYLE_WARNING_YES_NO, ""));
  EXPECT_EQ(KDN_PROMPT_RESULT_OK, KDNPromptUtil::PromptKdnMessage(pError, KDN_PROMPT_STYLE_INFORMATION, "No key"));
  EXPECT_EQ(
      (std::vector<PromptBox>{
          {"Error", CATDlgNfyYesNo | CATDlgNfyQuestion | PromptModal, Title("Error", "1234"),
           Text("a &amp; &lt;b&gt;") + "\n\n" + PromptCatalogue("ConfirmDeleteItemTitle"), 4},
          {"Error", CATDlgNfyYesNoCancel | CATDlgNfyQuestion | PromptModal, Title("Error", "1260"),
           Text("i") + "\n\n" + KDNMsgaCatalogText("KDNUserMessages", "Warning"), 2},
          {"Error", CATDlgNfyOK | CATDlgNfyInformation | PromptModal, Title("Error", "1260"), Text("i"), 1},
          {"Error", CATDlgNfyOK | CATDlgNfyError | PromptModal, Title("Error", "1260"), Text("e") + "\n\nNo key", 1},
      }),
      PromptShownBoxes());
  StartTracing("ON");
  // With a style the return value is a KDNPromptResult and cannot carry an error, so a null
  // message gives KDN_PROMPT_RESULT_NONE and the error appears in the trace. The overload without
  // a style returns the error itself.
  EXPECT_EQ(KDN_PROMPT_RESULT_NONE, KDNPromptUtil::PromptKdnMessage(nullptr, KDN_PROMPT_STYLE_INFORMATION, ""));
  EXPECT_NE(std::string::npos, Output().find("KDNPromptUtil::PromptKdnMessage -> caught error: "));
  EXPECT_TRUE(PromptShownBoxes().empty());

  // The caller's references stay the caller's.
  pWarning->Release();
  pInformation->Release();
  pError->Release();
}

// Script mode and batch mode show no box: the texts go to the information
// list (the session's, or in batch mode the batch lists) and every question
// is answered Yes, deletions included.
TEST_F(PromptBoxesTest, WithoutBoxesEveryQuestionIsAnsweredYesAndTheTextsAreListed) {
  // One object serves every message row in both modes, so showing it must not change its text. The
  // check at the end of the test relies on this too.
  KDNWarning* pWarning = new KDNWarning("KDNMessageUtil.OpenInArasFailed_1260", "KDNUserMessages");
  pWarning->SetNLSParameters(1, CATUnicodeString("w"));
  const std::string Warning = KDNMsgaCatalogText("KDNUserMessages", "KDNMessageUtil.OpenInArasFailed_1260", {"w"});
  const std::string Item = PromptCatalogue("ConfirmDeleteItemMessage", {"P-1"});
  const std::string ItemTitle = PromptCatalogue("ConfirmDeleteItemTitle");

  struct Case {
    const char* name;
    // The number means different things from row to row: a KDNPromptResult for prompts, 1 for a
    // call that returned S_OK, and 3, the box number of Yes, where an answer pointer is filled.
    std::function<int()> ask;  // the answer as a number
    int answer;
    PromptTexts listed;  // "I:" information, "W:" a warning message object
  } Cases[] = {
      {"prompt, information",
       [] { return int(KDNPromptUtil::PromptMessage("Msg", KDN_PROMPT_STYLE_INFORMATION, "Title", "", "p")); },
       KDN_PROMPT_RESULT_OK,
       {"I:Title", "I:Msg", "I:p"}},
      {"prompt, Yes/No",
       [] { return int(KDNPromptUtil::PromptMessage("Msg", KDN_PROMPT_STYLE_QUESTION_YES_NO, "", "Second", "")); },
       KDN_PROMPT_RESULT_YES,
       {"I:Msg", "I:Second"}},
      {"prompt, Yes/No/Cancel",
       [] { return int(KDNPromptUtil::PromptMessage("Msg", KDN_PROMPT_STYLE_QUESTION_YES_NO_CANCEL, "", "", "")); },
       KDN_PROMPT_RESULT_YES,
       {"I:Msg"}},
      {"prompt, warning Yes/No keys as given",
       [] {
         // In this mode PromptMessage lists title, message, second text and parameter as separate
         // entries, with the keys not looked up. The delete functions further down list finished
         // catalogue texts instead.
         return int(KDNPromptUtil::PromptMessage("ConfirmDeleteItemMessage", KDN_PROMPT_STYLE_WARNING_YES_NO,
                                                 "ConfirmDeleteItemTitle", "2nd", "P-1"));
       },
       KDN_PROMPT_RESULT_YES,
       {"I:ConfirmDeleteItemTitle", "I:ConfirmDeleteItemMessage", "I:2nd", "I:P-1"}},
      {"prompt, error",
       [] { return int(KDNPromptUtil::PromptMessage("Msg", KDN_PROMPT_STYLE_ERROR, "", "", "")); },
       KDN_PROMPT_RESULT_OK,
       {"I:Msg"}},
      {"prompt, empty key",
       [] { return int(KDNPromptUtil::PromptMessage("", KDN_PROMPT_STYLE_WARNING, "", "", "")); },
       KDN_PROMPT_RESULT_OK,
       {}},
      {"prompt of an empty list",
       [] {
         // The empty list is noticed before the mode matters: the result is
         // KDN_PROMPT_RESULT_NONE, as it is with boxes, and not the Yes given to other questions.
         return int(KDNPromptUtil::PromptMessage("Msg", PromptList({}), KDN_PROMPT_STYLE_QUESTION_YES_NO, "", ""));
       },
       KDN_PROMPT_RESULT_NONE,
       {}},
      {"OK box", [] { return int(KDNPromptUtil::ConfirmBoxOK("T", "M") == S_OK); }, 1, {"I:T", "I:M"}},
      {"Yes/No box", [] { return int(KDNPromptUtil::ConfirmBoxYesNo("T", "M", "not listed")); }, 1, {"I:T", "I:M"}},
      {"Yes/No/Cancel box",
       [] {
         // Starts at KDN_PROMPT_RESULT_NONE, so the expected Yes has to come from the call.
         KDNPromptResult Result = KDN_PROMPT_RESULT_NONE;
         KDNPromptUtil::ConfirmBoxYesNoCancel("T", "M", &Result, "not listed");
         return int(Result);
       },
       KDN_PROMPT_RESULT_YES,
       {"I:T", "I:M"}},
      {"objects",
       [] {
         int Answer = 0;
         KDNPromptUtil::ConfirmActionOnObjectList("T", "M", PromptList({"a"}), &Answer, "", PromptList({}),
                                                  CATDlgNfyQuestion);
         return Answer;
       },
       3,
       {"I:T", "I:"}},
      {"delete item",
       [] {
         int Answer = 0;
         // TRUE adds no files text to the list, since the session attribute it depends on is not
         // set in this test.
         KDNPromptUtil::ConfirmDeleteItem("P-1", &Answer, TRUE);
         return Answer;
       },
       3,
       {"I:" + ItemTitle, "I:" + Item}},
      {"delete relation",
       [] {
         int Answer = 0;
         KDNPromptUtil::ConfirmDeleteRelation("R-1", &Answer);
         return Answer;
       },
       3,
       {"I:" + PromptCatalogue("ConfirmDeleteRelationTitle", {"R-1"}),
        "I:" + PromptCatalogue("ConfirmDeleteRelationMessage", {"R-1"})}},
      {"delete list",
       [] {
         int Answer = 0;
         // Relations and objects are joined as in the box, giving "r\no" for both the title and
         // the message.
         KDNPromptUtil::ConfirmDeleteList(PromptList({"r"}), PromptList({"o"}), &Answer, FALSE);
         return Answer;
       },
       3,
       {"I:" + PromptCatalogue("ConfirmDeleteRelAndObjListTitle", {"r\no"}),
        "I:" + PromptCatalogue("ConfirmDeleteListMessage", {"r\no"})}},
      {"server answer",
       [] { return int(KDNPromptUtil::PromptPdmResponseReturnValue("done") == S_OK); },
       1,
       {"I:" + PromptCatalogue("PdmResponse"), "I:done"}},
      {"message object", [&] { return int(KDNPromptUtil::PromptKdnMessage(pWarning) == S_OK); }, 1, {"W:" + Warning}},
      {"message object, Yes/No",
       [&] { return int(KDNPromptUtil::PromptKdnMessage(pWarning, KDN_PROMPT_STYLE_QUESTION_YES_NO, "")); },
       KDN_PROMPT_RESULT_YES,
       {"W:" + Warning}},
      {"message object, Yes/No/Cancel",
       [&] { return int(KDNPromptUtil::PromptKdnMessage(pWarning, KDN_PROMPT_STYLE_QUESTION_YES_NO_CANCEL, "")); },
       KDN_PROMPT_RESULT_YES,
       {"W:" + Warning}},
      {"message object, warning Yes/No is no question here",
       [&] { return int(KDNPromptUtil::PromptKdnMessage(pWarning, KDN_PROMPT_STYLE_WARNING_YES_NO, "")); },
       KDN_PROMPT_RESULT_OK,
       {"W:" + Warning}},
  };

  // Every row runs once per mode with the same expectations; only the place where the listed texts
  // are collected differs.
  for (const char* Mode : {"script", "batch"}) {
    const bool bScript = std::string(Mode) == "script";
    // Set in script mode only, so it may be used only where bScript is true.
    KDNMsgaFakeGlobal* pGlobal = nullptr;
    if (bScript) {
      KDNGlobVarsUtil::SetScriptApiIsActive(TRUE);
      pGlobal = InstallGlobal();
    } else {
      KDNGlobVarsUtil::SetUseBatchMode();
    }
    for (const Case& c : Cases) {
      SCOPED_TRACE(std::string(Mode) + ": " + c.name);
      PromptDriver::QueueAnswer(PromptDriver::No);  // would refuse, if a box were shown
      EXPECT_EQ(c.answer, c.ask());
      EXPECT_TRUE(PromptShownBoxes().empty());
      // The queued No is still waiting, which proves that no box took it. An empty list of shown
      // boxes alone would not show that.
      EXPECT_EQ(1, PromptDriver::QueuedAnswers());
      // Drops the unused answer. Otherwise the next row would find two in the queue and its count
      // of 1 would fail.
      PromptDriver::Reset();
      PromptTexts Listed;
      // Brings both sources to the marks used in the table. An entry that starts with "M1:" loses
      // these three characters and gets "W:" instead, so "M1:abc" becomes "W:abc"; other entries
      // are taken over as they are.
      if (bScript) {
        // The session's list: texts as "I:", message objects as "M1:".
        for (std::string Entry : pGlobal->m_InfoList)
          Listed.push_back(Entry.rfind("M1:", 0) == 0 ? "W:" + Entry.substr(3) : Entry);
        pGlobal->m_InfoList.clear();
      } else {
        Listed = TakeBatchMessages();
      }
      EXPECT_EQ(c.listed, Listed);
    }
    KDNGlobVarsUtil::SetScriptApiIsActive(FALSE);
    KDNGlobVarsUtil::UnSetUseBatchMode();
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(nullptr);
  }
  EXPECT_EQ(Warning, KDNMsgaText(pWarning->GetNLSMessage())) << "the caller's message is intact";
  pWarning->Release();
}
