// The answers kept for the grouping walk: given again only inside a walk
// that a run of kept look-ups holds, only while nothing they read changed,
// never to another walk; nothing is held once the outermost walk closes.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "KDNLoadManager.h"
#include "KDNSyncWalkAnswers.h"

namespace {

using Answers = KDNSyncWalkAnswers;

class SyncWalkAnswers : public ::testing::Test {
 protected:
  // A new object starts with one reference and the handle adds its own. Releasing the first leaves
  // the handle as sole owner, which the count at the end of the walk test relies on.
  void SetUp() override {
    m_spProduct = new CATBaseUnknown();
    m_spProduct->Release();
    m_spNode = new CATBaseUnknown();
    m_spNode->Release();
  }
  // Keeps "exists, m_spNode" for the product under the stamp of now.
  void KeepFound(Answers::Question eQuestion = Answers::kProdStrucNode) {
    Answers::Answer Given;
    Given.bExists = TRUE;
    Given.spFirst = m_spNode;
    Answers::Keep(Product(), eQuestion, Answers::Now(), Given);
  }
  // Tells whether an answer is kept. Its content is compared only if there is one, so tests can
  // also use this to expect none.
  unsigned char KeptFound(Answers::Question eQuestion = Answers::kProdStrucNode) {
    Answers::Answer Kept;
    const unsigned char bKept = Answers::Kept(Product(), eQuestion, &Kept);
    if (bKept) {
      EXPECT_TRUE(Kept.bExists);
      EXPECT_TRUE(Kept.spFirst == m_spNode);
    }
    return bKept;
  }
  // The bare pointer takes no reference; m_spProduct keeps the object alive for the whole test.
  const CATBaseUnknown* Product() const { return static_cast<CATBaseUnknown*>(m_spProduct); }

  CATBaseUnknown_var m_spProduct;
  CATBaseUnknown_var m_spNode;
};

TEST_F(SyncWalkAnswers, NothingIsKeptOutsideAWalkHeldByARunOfKeptLookUps) {
  struct Row {
    const char* name;
    bool bRun, bWalk;
    unsigned char bKept;
  } Rows[] = {{"neither", false, false, 0},
              {"a run without a walk", true, false, 0},
              {"a walk without a run", false, true, 0},
              {"a walk inside a run", true, true, 1}};
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    // The run is opened before the walk and, being declared first, is destroyed after it. Both end
    // with each pass of the loop, so no row sees the walk of the one before.
    std::unique_ptr<KDNLoadManager::LookUpRun> pRun(r.bRun ? new KDNLoadManager::LookUpRun : nullptr);
    std::unique_ptr<Answers::Walk> pWalk(r.bWalk ? new Answers::Walk : nullptr);
    // A stamp with walk number 0 belongs to no walk that can keep answers, so Keep under it has no
    // effect.
    EXPECT_EQ(r.bKept != 0, Answers::Now().ulWalk != 0);
    KeepFound();
    EXPECT_EQ(r.bKept, KeptFound());
  }
}

TEST_F(SyncWalkAnswers, AnAnswerGoesWithAChangeOfWhatItReadAndWithItsWalk) {
  // The run spans both walks below, so the answer missing in the second one is due to the close of
  // the first walk and not to the end of the run.
  const KDNLoadManager::LookUpRun Run;
  {
    const Answers::Walk Outer;
    KeepFound();
    EXPECT_EQ(1, KeptFound());
    EXPECT_EQ(0, KeptFound(Answers::kCatiaFileNode)) << "each question has its own answer";
    {
      // A nested walk is the same walk.
      const Answers::Walk Inner;
      EXPECT_EQ(1, KeptFound());
    }
    // The close of the nested walk must not clear anything; only the outermost one does.
    EXPECT_EQ(1, KeptFound());
    // A change of the PDM graph (or of anything DocumentStateCount counts)
    // drops it.
    KDNLoadManager::NotePdmGraphChange();
    EXPECT_EQ(0, KeptFound());
    KeepFound();
    EXPECT_EQ(1, KeptFound());
    Answers::ForgetAll();
    EXPECT_EQ(0, KeptFound());
    // An answer worked out while something changed is not kept.
    const Answers::Stamp Before = Answers::Now();
    KDNLoadManager::NotePdmGraphChange();
    Answers::Answer Given;
    Given.bExists = TRUE;
    Given.spFirst = m_spNode;
    Answers::Keep(Product(), Answers::kProdStrucNode, Before, Given);
    EXPECT_EQ(0, KeptFound());
    // Leaves an answer in place when the walk closes, so that the checks below have something that
    // must have been let go.
    KeepFound(Answers::kCatiaFileNodeFather2D);
  }
  // The next walk does not see the former's answers, and the close of the
  // outermost walk let go of the handles it held.
  const Answers::Walk Next;
  EXPECT_EQ(0, KeptFound(Answers::kCatiaFileNodeFather2D));
  // AddRef returns the raised count, so less one it is the count before the call. Only m_spNode
  // should hold the node: 2 - 1 = 1. A handle still held by the answers would make it 3 - 1 = 2.
  EXPECT_EQ(1, m_spNode->AddRef() - 1);
  m_spNode->Release();
}

}  // namespace

namespace {

// SessionSwitch is handed a plain function, which carries no state of its own, so the counter and
// the value to return are globals that the test sets first.
int g_iAsked = 0;
unsigned char g_bSwitch = 0;
unsigned char AskSwitch() {
  g_iAsked++;
  return g_bSwitch;
}

TEST(SyncWalkSessionSwitches, ASwitchIsReadOncePerWalkAndEachTimeOutsideOne) {
  g_iAsked = 0;
  g_bSwitch = 1;
  EXPECT_EQ(1, KDNSyncWalkAnswers::SessionSwitch(0, &AskSwitch));
  EXPECT_EQ(1, KDNSyncWalkAnswers::SessionSwitch(0, &AskSwitch));
  EXPECT_EQ(2, g_iAsked) << "outside a walk every question is asked";
  {
    // No run of look-ups is open here: unlike the answers about nodes, session switches are kept
    // by a walk alone.
    const KDNSyncWalkAnswers::Walk Walk;
    g_iAsked = 0;
    EXPECT_EQ(1, KDNSyncWalkAnswers::SessionSwitch(0, &AskSwitch));
    // The source changes in the middle of the walk, yet the next question for switch 0 must still
    // give the 1 read before.
    g_bSwitch = 0;
    EXPECT_EQ(1, KDNSyncWalkAnswers::SessionSwitch(0, &AskSwitch));
    EXPECT_EQ(0, KDNSyncWalkAnswers::SessionSwitch(1, &AskSwitch)) << "each switch has its own answer";
    // Two reads for three questions: one for switch 0, one for switch 1, and none for the repeated
    // question.
    EXPECT_EQ(2, g_iAsked);
  }
  const KDNSyncWalkAnswers::Walk Next;
  g_iAsked = 0;
  EXPECT_EQ(0, KDNSyncWalkAnswers::SessionSwitch(0, &AskSwitch)) << "the next walk reads it anew";
  EXPECT_EQ(1, g_iAsked);
}

int g_iTextsAsked = 0;
HRESULT g_hrText = S_OK;
CATUnicodeString g_usText;
HRESULT AskText(CATUnicodeString* pusText) {
  g_iTextsAsked++;
  // On failure the caller's text is left as it was and only the result code tells.
  if (SUCCEEDED(g_hrText)) *pusText = g_usText;
  return g_hrText;
}

TEST(SyncWalkSessionTexts, ATextIsReadOncePerWalkAndAFailureIsNeverKept) {
  g_iTextsAsked = 0;
  g_hrText = S_OK;
  g_usText = "File Structure";
  CATUnicodeString usText;
  EXPECT_EQ(S_OK, KDNSyncWalkAnswers::SessionText(0, &AskText, &usText));
  EXPECT_EQ(S_OK, KDNSyncWalkAnswers::SessionText(0, &AskText, &usText));
  EXPECT_EQ(2, g_iTextsAsked) << "outside a walk every question is asked";
  {
    const KDNSyncWalkAnswers::Walk Walk;
    g_iTextsAsked = 0;
    // The failure comes first in the walk. Were it kept, the next call would return E_FAIL
    // although the source answers again.
    g_hrText = E_FAIL;
    EXPECT_EQ(E_FAIL, KDNSyncWalkAnswers::SessionText(0, &AskText, &usText));
    g_hrText = S_OK;
    EXPECT_EQ(S_OK, KDNSyncWalkAnswers::SessionText(0, &AskText, &usText));
    g_usText = "Other";
    EXPECT_EQ(S_OK, KDNSyncWalkAnswers::SessionText(0, &AskText, &usText));
    EXPECT_EQ("File Structure", usText.ConvertToStdString());
    EXPECT_EQ(S_OK, KDNSyncWalkAnswers::SessionText(1, &AskText, &usText));
    EXPECT_EQ("Other", usText.ConvertToStdString()) << "each text has its own answer";
    // The failed read, the repeated one that succeeded and the first read of text 1 make three;
    // the question answered from the kept text adds none.
    EXPECT_EQ(3, g_iTextsAsked);
  }
  const KDNSyncWalkAnswers::Walk Next;
  g_iTextsAsked = 0;
  EXPECT_EQ(S_OK, KDNSyncWalkAnswers::SessionText(0, &AskText, &usText));
  EXPECT_EQ("Other", usText.ConvertToStdString()) << "the next walk reads it anew";
  EXPECT_EQ(1, g_iTextsAsked);
}

int g_iListsAsked = 0;
HRESULT g_hrList = S_OK;
CATListValCATUnicodeString g_List;
HRESULT AskList(CATListValCATUnicodeString* pList) {
  g_iListsAsked++;
  // Appends to what the list already holds, so replacing the caller's entries is left to
  // SessionList.
  if (SUCCEEDED(g_hrList)) pList->Append(g_List);
  return g_hrList;
}

std::string Joined(const CATListValCATUnicodeString& List) {
  std::string Text;
  // These lists count from 1, and a comma goes before each entry but the first.
  for (int i = 1; i <= List.Size(); i++) Text += (i > 1 ? "," : "") + List[i].ConvertToStdString();
  return Text;
}

TEST(SyncWalkSessionLists, AListIsReadOncePerWalkReplacesTheCallersAndAFailureIsNeverKept) {
  g_iListsAsked = 0;
  g_hrList = S_OK;
  g_List.RemoveAll();
  g_List.Append("File Structure");
  g_List.Append("File Link");
  CATListValCATUnicodeString List;
  EXPECT_EQ(S_OK, Answers::SessionList(Answers::kFileToFileRelClassesList, &AskList, &List));
  EXPECT_EQ(S_OK, Answers::SessionList(Answers::kFileToFileRelClassesList, &AskList, &List));
  EXPECT_EQ(2, g_iListsAsked) << "outside a walk every question is asked";
  {
    const Answers::Walk Walk;
    g_iListsAsked = 0;
    g_hrList = E_FAIL;
    // Drops what the two calls outside the walk left, so the list compared below comes from this
    // walk.
    List.RemoveAll();
    EXPECT_EQ(E_FAIL, Answers::SessionList(Answers::kFileToFileRelClassesList, &AskList, &List));
    g_hrList = S_OK;
    EXPECT_EQ(S_OK, Answers::SessionList(Answers::kFileToFileRelClassesList, &AskList, &List));
    EXPECT_EQ("File Structure,File Link", Joined(List));
    g_List.RemoveAll();
    g_List.Append("Other");
    // List still holds two entries here; an answer appended to them would give four.
    EXPECT_EQ(S_OK, Answers::SessionList(Answers::kFileToFileRelClassesList, &AskList, &List));
    EXPECT_EQ("File Structure,File Link", Joined(List)) << "the kept list, in place of what the caller held";
    EXPECT_EQ(2, g_iListsAsked);
    EXPECT_EQ(E_POINTER, Answers::SessionList(Answers::kFileToFileRelClassesList, &AskList, nullptr));
  }
  const Answers::Walk Next;
  g_iListsAsked = 0;
  List.RemoveAll();
  EXPECT_EQ(S_OK, Answers::SessionList(Answers::kFileToFileRelClassesList, &AskList, &List));
  EXPECT_EQ("Other", Joined(List)) << "the next walk reads it anew";
  EXPECT_EQ(1, g_iListsAsked);
}

}  // namespace
