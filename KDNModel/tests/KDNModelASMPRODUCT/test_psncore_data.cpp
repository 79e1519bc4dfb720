// The product node data's own stores: server messages, dialog XML, retrieved
// CATIA data, origin, state marks, redraw and selection.

#include <gtest/gtest.h>

#include "CATCSO.h"
#include "CATFrmEditor.h"
#include "CATIEditor.h"
#include "CATIRedrawEvent.h"
#include "KDNPdmMessage.h"
#include "KDNPsnNodeTestFixture.h"
#include "KDNRetrievedCatiaInfo.h"
#include "KDNTraceUtil.h"
#include "KDNVisUtil.h"

namespace kdn_psncore_data_test {

using kdn_psn_fixture::PsnNodeTest;
using kdn_test::Narrow;
using kdn_test::Outcome;

// Each test calls BuildStructure() first, because the helpers and the test bodies read the
// products and documents it leaves in m_S. The helpers turn message lists and redraw counters into
// plain strings and numbers, so that one EXPECT_EQ compares a whole state.
class PsnCoreDataTest : public PsnNodeTest {
 protected:
  // Keeps the order of the texts; an empty vector gives an empty list. The second argument is the
  // same for every message and is not compared, as Texts() reads only Message().
  static CATListValKDNPdmMessage Messages(const std::vector<std::string>& iTexts) {
    CATListValKDNPdmMessage List;
    for (const std::string& text : iTexts) List.Append(KDNPdmMessage(text.c_str(), "Info"));
    return List;
  }
  // These lists count from 1, hence the loop bounds. The separator goes in from the second item
  // on: messages "a" and "b" give "a|b", an empty list gives "".
  static std::string Texts(const CATListValKDNPdmMessage& iList) {
    std::string texts;
    for (int i = 1; i <= iList.Size(); i++) texts += (i > 1 ? "|" : "") + Narrow(iList[i].Message());
    return texts;
  }
  // -1 stands for a product that does not answer CATIRedrawEvent. A test that expects a redraw
  // then fails, since -1 + 1 is 0 while the second reading is -1 again.
  static int Redraws(const CATIProduct_var& iProduct) {
    CATIRedrawEvent_var spRedraw(iProduct);
    return !spRedraw ? -1 : spRedraw->GetRedrawCount();
  }
  // May be null, so callers check it before use.
  CATFrmEditor* AsmEditor() const {
    CATIEditor_var spIEditor(m_S.pAsmDoc);
    return !spIEditor ? nullptr : spIEditor->GetEditor();
  }
};

// Pins the structure the other tests count on. The 5 are direct children only: the refresh tests
// list seven products besides the root, so two of them sit deeper, PartB.1 under SUB being one.
TEST_F(PsnCoreDataTest, FixtureStructureIsAsDescribed) {
  BuildStructure();
  EXPECT_EQ("ASM", Narrow(m_S.spRoot->GetPartNumber()));
  EXPECT_EQ("SUB", Narrow(m_S.spSubRef->GetPartNumber()));
  EXPECT_EQ("FIX-7", Narrow(m_S.spFixRef->GetPartNumber()));
  EXPECT_EQ(5, m_S.spRoot->GetChildrenCount());
}

// A fresh node holds nothing; every mark keeps the last value set on the
// very product object it was set on.
TEST_F(PsnCoreDataTest, MarksAndOriginKeepTheLastValuePerProductObject) {
  BuildStructure();
  KDNIPsnNode_var spA1 = Psn(m_S.spPartA1);
  KDNIPsnNode_var spA2 = Psn(m_S.spPartA2);

  // The variables start with the opposite of what is expected, here and for the origin below, so a
  // getter that returns S_OK without writing its output fails the test.
  CATBoolean bChecked = TRUE;
  EXPECT_EQ(S_OK, spA1->GetReferenceCatiaAttrsChecked(&bChecked));
  EXPECT_FALSE(bChecked);
  EXPECT_FALSE(spA1->GetSkippedAtUpdate());
  CATUnicodeString usCad = "x", usPart = "y";
  CATBoolean bDup = TRUE;
  EXPECT_EQ(S_OK, spA1->GetOriginatedFrom(&usCad, &usPart, &bDup));
  EXPECT_EQ("||0", Narrow(usCad) + "|" + Narrow(usPart) + "|" + std::to_string(bDup));

  EXPECT_EQ(S_OK, spA1->SetReferenceCatiaAttrsChecked(TRUE));
  EXPECT_EQ(S_OK, spA1->SetSkippedAtUpdate(TRUE));
  EXPECT_EQ(S_OK, spA1->SetOriginatedFrom("CAD-1", "PART-1", FALSE));
  // Differs from the call before in all three values, so a store that kept any part of the first
  // origin would not give "CAD-2|PART-2|1".
  EXPECT_EQ(S_OK, spA1->SetOriginatedFrom("CAD-2", "PART-2", TRUE));
  EXPECT_EQ(S_OK, spA1->GetReferenceCatiaAttrsChecked(&bChecked));
  EXPECT_TRUE(bChecked);
  EXPECT_TRUE(spA1->GetSkippedAtUpdate());
  EXPECT_EQ(S_OK, spA1->GetOriginatedFrom(&usCad, &usPart, &bDup));
  EXPECT_EQ("CAD-2|PART-2|1", Narrow(usCad) + "|" + Narrow(usPart) + "|" + std::to_string(bDup));
  // Each output of GetOriginatedFrom may be null, unlike that of GetReferenceCatiaAttrsChecked,
  // which asserts at the end of this test.
  EXPECT_EQ(S_OK, spA1->GetOriginatedFrom(nullptr, nullptr, nullptr));

  // The other instance of the same part is another object with its own marks.
  EXPECT_FALSE(spA2->GetSkippedAtUpdate());
  // usCad still holds "CAD-2" from the first instance, so the empty result shows that the second
  // one's own value was written.
  EXPECT_EQ(S_OK, spA2->GetOriginatedFrom(&usCad, nullptr, nullptr));
  EXPECT_EQ("", Narrow(usCad));

  EXPECT_EQ("AssertionFailedERR_1003 pbChecked != NULL", Outcome(spA1->GetReferenceCatiaAttrsChecked(nullptr)));
}

TEST_F(PsnCoreDataTest, MessageListsAppendCopyAndEmptySeparately) {
  BuildStructure();
  KDNIPsnNode_var spRoot = Psn(m_S.spRoot);
  EXPECT_EQ(S_OK, spRoot->AddMessagesFromPdm(Messages({"a", "b"})));
  // Appending an empty list must neither fail nor clear what is stored: "a|b" stays and "c" goes
  // behind it.
  EXPECT_EQ(S_OK, spRoot->AddMessagesFromPdm(Messages({})));
  EXPECT_EQ(S_OK, spRoot->AddMessagesFromPdm(Messages({"c"})));
  EXPECT_EQ(S_OK, spRoot->AddDesTabMessagesFromPdm(Messages({"dt"})));

  // The getter has to replace the caller's list. If it appended, the result would be "old|a|b|c",
  // and the next read into the same list would not be just "dt".
  CATListValKDNPdmMessage Got = Messages({"old"});
  EXPECT_EQ(S_OK, spRoot->GetMessagesFromPdm(&Got));
  EXPECT_EQ("a|b|c", Texts(Got));
  EXPECT_EQ(S_OK, spRoot->GetDesTabMessagesFromPdm(&Got));
  EXPECT_EQ("dt", Texts(Got));

  // Empties the general messages only; the "dt" list has to outlive this and needs its own delete
  // call.
  EXPECT_EQ(S_OK, spRoot->DeleteMessagesFromPdm());
  EXPECT_EQ(S_OK, spRoot->GetMessagesFromPdm(&Got));
  EXPECT_EQ("", Texts(Got));
  EXPECT_EQ(S_OK, spRoot->GetDesTabMessagesFromPdm(&Got));
  EXPECT_EQ("dt", Texts(Got));
  EXPECT_EQ(S_OK, spRoot->DeleteDesTabMessagesFromPdm());
  EXPECT_EQ(S_OK, spRoot->GetDesTabMessagesFromPdm(&Got));
  EXPECT_EQ("", Texts(Got));

  EXPECT_EQ("AssertionFailedERR_1003 pMessagesFromPdm != NULL", Outcome(spRoot->GetMessagesFromPdm(nullptr)));
  EXPECT_EQ("AssertionFailedERR_1003 pMessagesFromPdm != NULL", Outcome(spRoot->GetDesTabMessagesFromPdm(nullptr)));
}

// An instance without dialog XML of its own answers with its reference's; a
// reference never looks further, and an instance whose reference is not
// loaded answers "".
TEST_F(PsnCoreDataTest, DialogXmlFallsBackFromInstanceToReference) {
  BuildStructure();
  EXPECT_EQ(S_OK, Psn(m_S.spSubRef)->SetDialogXmlString("<ref/>"));
  // Set on the instance alone. PartA.2 shares the reference, so its "" in the table below also
  // shows that this text did not end up on the reference.
  EXPECT_EQ(S_OK, Psn(m_S.spPartA1)->SetDialogXmlString("<own/>"));

  struct Case {
    const char* name;
    CATIProduct_var product;
    const char* expected;
  } cases[] = {
      {"instance without own XML", m_S.spSub1, "<ref/>"},
      {"instance with own XML", m_S.spPartA1, "<own/>"},
      {"instance whose reference has none", m_S.spPartA2, ""},
      {"reference without XML", m_S.spRoot, ""},
      {"broken link", m_S.spMissing1, ""},
  };
  for (const Case& c : cases) {
    // Cases that expect "" pass only if the getter overwrites this text; the broken link too must
    // return S_OK.
    CATUnicodeString usXml = "stale";
    EXPECT_EQ(S_OK, Psn(c.product)->GetDialogXmlString(&usXml)) << c.name;
    EXPECT_EQ(c.expected, Narrow(usXml)) << c.name;
  }
  EXPECT_EQ("AssertionFailedERR_1003 pusDialogXmlString != NULL",
            Outcome(Psn(m_S.spRoot)->GetDialogXmlString(nullptr)));
}

// The retrieved record points at a document it does not own: once the update
// that retrieved it ends, nothing of it may survive on the node.
TEST_F(PsnCoreDataTest, ClearRetrievedCatiaInfoDropsTheRecordAndItsDocument) {
  BuildStructure();
  KDNIPsnNode_var spA1 = Psn(m_S.spPartA1);
  CATBoolean bIsSet = TRUE;
  KDNRetrievedCatiaInfo Got;
  EXPECT_EQ(S_OK, spA1->RetrievedCatiaInfoIsSet(&bIsSet, &Got));
  EXPECT_FALSE(bIsSet);

  CATDocument* pScratch = nullptr;
  // The test owns this document and closes it itself further down. ASSERT stops here on failure
  // because pScratch is dereferenced there.
  ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pScratch));
  KDNRetrievedCatiaInfo Info;
  Info.m_usDocumentKey = "DOC-1";
  Info.m_pDocPtrInSession = pScratch;
  EXPECT_EQ(S_OK, spA1->SetRetrievedCatiaInfo(Info));
  EXPECT_EQ(S_OK, spA1->RetrievedCatiaInfoIsSet(&bIsSet, &Got));
  EXPECT_TRUE(bIsSet);
  EXPECT_EQ("DOC-1", Narrow(Got.m_usDocumentKey));
  EXPECT_EQ(pScratch, Got.m_pDocPtrInSession);

  // The update ends and its document is closed.
  EXPECT_EQ(S_OK, spA1->ClearRetrievedCatiaInfo());
  // Comes after the clear, so that the node holds no pointer to the document at the moment it is
  // closed.
  ASSERT_EQ(S_OK, CATDocumentServices::Remove(*pScratch));
  // Got still carries "DOC-1" and the old pointer from the read before, so the checks below show
  // that the record is emptied even when the answer is "not set".
  EXPECT_EQ(S_OK, spA1->RetrievedCatiaInfoIsSet(&bIsSet, &Got));
  EXPECT_FALSE(bIsSet);
  EXPECT_EQ("", Narrow(Got.m_usDocumentKey));
  EXPECT_EQ(nullptr, Got.m_pDocPtrInSession);

  // An empty record counts as set once it is given.
  EXPECT_EQ(S_OK, spA1->SetRetrievedCatiaInfo(KDNRetrievedCatiaInfo()));
  EXPECT_EQ(S_OK, spA1->RetrievedCatiaInfoIsSet(&bIsSet, &Got));
  EXPECT_TRUE(bIsSet);
  // With both arguments null the flag pointer is reported; the record pointer is reached only with
  // a valid flag, as in the call after this.
  EXPECT_EQ("AssertionFailedERR_1003 pbRetrievedCatiaInfoIsSet != NULL",
            Outcome(spA1->RetrievedCatiaInfoIsSet(nullptr, nullptr)));
  EXPECT_EQ("AssertionFailedERR_1003 pRetrievedCatiaInfoObj != NULL",
            Outcome(spA1->RetrievedCatiaInfoIsSet(&bIsSet, nullptr)));
}

TEST_F(PsnCoreDataTest, RefreshRedrawsTheNodeAndWithChildrenEveryDescendantOnce) {
  BuildStructure();
  // The order matters: the checks below use index 3 for SUB's instance and index 4 for its child
  // PartB.1.
  const std::vector<CATIProduct_var> all = {m_S.spRoot,   m_S.spPartA1, m_S.spPartA2, m_S.spSub1,
                                            m_S.spPartB1, m_S.spFix1,   m_S.spScrew1, m_S.spMissing1};
  std::vector<int> before;
  for (const CATIProduct_var& p : all) before.push_back(Redraws(p));

  EXPECT_EQ(S_OK, Psn(m_S.spSub1)->Refresh(FALSE));
  EXPECT_EQ(before[3] + 1, Redraws(m_S.spSub1));
  EXPECT_EQ(before[4], Redraws(m_S.spPartB1));

  EXPECT_EQ(S_OK, Psn(m_S.spRoot)->Refresh(TRUE));
  // The counts in before are not read again, so SUB's instance stands at +2, once for its own
  // refresh and once for the root's. All others stand at +1.
  for (size_t i = 0; i < all.size(); i++)
    EXPECT_EQ(before[i] + (i == 3 ? 2 : 1), Redraws(all[i])) << Narrow(KDNTraceUtil::GetNodeString(all[i]));

  // A product without children: only its own node.
  EXPECT_EQ(S_OK, Psn(m_S.spPartB1)->Refresh(TRUE));
  // One redraw came with the root's refresh and one from this call, hence +2 since the start.
  EXPECT_EQ(before[4] + 2, Redraws(m_S.spPartB1));
}

// Refreshing the product windows redraws every node the assembly's window
// shows; without a product window nothing is redrawn.
TEST_F(PsnCoreDataTest, RefreshingTheProductWindowsRedrawsEveryNodeTheyShow) {
  BuildStructure();
  const std::vector<CATIProduct_var> all = {m_S.spRoot,   m_S.spPartA1, m_S.spPartA2, m_S.spSub1,
                                            m_S.spPartB1, m_S.spFix1,   m_S.spScrew1, m_S.spMissing1};
  std::vector<int> before;
  for (const CATIProduct_var& p : all) before.push_back(Redraws(p));
  // Having no window is not an error: the call still gives "ok" and the counters stay put.
  EXPECT_EQ("ok", Outcome(KDNVisUtil::RefreshAllCatProductWindows()));
  for (size_t i = 0; i < all.size(); i++) EXPECT_EQ(before[i], Redraws(all[i])) << "no window yet";

  Interactive();
  // The counts date from before Interactive(), so exactly +1 also means that Interactive() itself
  // redraws none of these nodes.
  EXPECT_EQ("ok", Outcome(KDNVisUtil::RefreshAllCatProductWindows()));
  for (size_t i = 0; i < all.size(); i++)
    EXPECT_EQ(before[i] + 1, Redraws(all[i])) << Narrow(KDNTraceUtil::GetNodeString(all[i]));
}

TEST_F(PsnCoreDataTest, SelectAddsToTheSelectionOfTheEditorHoldingTheProduct) {
  BuildStructure();
  Interactive();
  CATFrmEditor* pEditor = AsmEditor();
  ASSERT_TRUE(pEditor && pEditor->GetCSO());
  CATCSO* pCSO = pEditor->GetCSO();
  // FALSE keeps what is already selected, so two calls give 2. TRUE empties the selection first,
  // so the later call on SUB's instance brings it down to 1.
  EXPECT_EQ(S_OK, Psn(m_S.spPartA1)->Select(FALSE));
  EXPECT_EQ(S_OK, Psn(m_S.spPartA2)->Select(FALSE));
  EXPECT_EQ(2, pCSO->GetSize());
  EXPECT_EQ(S_OK, Psn(m_S.spSub1)->Select(TRUE));
  EXPECT_EQ(1, pCSO->GetSize());

  // PartB.1 is held by the document of SUB: its editor's selection changes,
  // the assembly's stays.
  CATIEditor_var spSubEditor(m_S.pSubDoc);
  ASSERT_TRUE(!!spSubEditor && spSubEditor->GetEditor()->GetCSO());
  EXPECT_EQ(S_OK, Psn(m_S.spPartB1)->Select(TRUE));
  EXPECT_EQ(1, spSubEditor->GetEditor()->GetCSO()->GetSize());
  EXPECT_EQ(1, pCSO->GetSize());
}

}  // namespace kdn_psncore_data_test
