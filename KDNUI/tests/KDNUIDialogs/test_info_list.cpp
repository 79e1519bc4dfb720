// The information list: the duplicate rules of the add family, the server's
// message batches, the sections handed to the end-of-action report, the
// shown text with its verdict, and the close box handing the dialog back to
// the session object (here the stand-in of the global interface).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATApplicationFrame.h"
#include "CATDlgEditor.h"
#include "CATDlgLabel.h"
#include "CATDlgNotifyDriver.h"
#include "CATDlgWidgetDriver.h"
#include "KDNError.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNInfoListDialog.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNInfoListTestNodes.h"
#include "KDNSynchronizePartState.h"
#include "KDNTestSupport.h"
#include "KDNWarning.h"

namespace {

std::vector<std::string> Strings(const CATListValCATUnicodeString& List) {
  std::vector<std::string> Result;
  for (int i = 1; i <= List.Size(); i++) Result.push_back(List[i].ConvertToChar());
  return Result;
}

class InfoListTest : public KDNGlobVarsTest {
 protected:
  void SetUp() override {
    KDNGlobVarsTest::SetUp();
    CATApplicationFrame::CreateFrame();
    m_pList = new KDNInfoListDialog();
    ASSERT_EQ(m_pList->Build(), S_OK);
  }
  void TearDown() override {
    m_pList->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
    CATApplicationFrame::DeleteFrame();
    KDNGlobVarsTest::TearDown();
  }
  // Every section as the report gets them, in one list, without the
  // first heading.
  std::vector<std::string> All() const {
    CATListValCATUnicodeString Soap, Errors, Warnings, Informations;
    m_pList->GetMessages(&Soap, &Errors, &Warnings, &Informations, nullptr, nullptr);
    std::vector<std::string> Result;
    for (const CATListValCATUnicodeString* pList : {&Informations, &Warnings, &Errors, &Soap})
      for (const std::string& Line : Strings(*pList)) Result.push_back(Line);
    if (!Result.empty()) Result.erase(Result.begin());
    return Result;
  }
  KDNInfoListDialog* m_pList = nullptr;
};

// Each kind of add, twice with the same entry: unique entries once, empty
// texts every time, the reason-carrying lists once per name.
TEST_F(InfoListTest, DuplicateRulesOfTheAddFamily) {
  struct Case {
    const char* pcName;
    std::function<void(KDNInfoListDialog*, const char*)> Add;
    std::vector<std::string> Twice;  // the section's lines after two adds of "a" (or "")
    const char* pcEntry;
  };
  const std::vector<Case> Cases = {
      {"information", [](KDNInfoListDialog* p, const char* e) { p->AddMessage(e, KDN_MESSAGE_TYPE_INFORMATION); },
       {"a", ""}, "a"},
      {"empty information", [](KDNInfoListDialog* p, const char* e) { p->AddMessage(e, KDN_MESSAGE_TYPE_INFORMATION); },
       {"", "", ""}, ""},
      {"warning", [](KDNInfoListDialog* p, const char* e) { p->AddMessage(e, KDN_MESSAGE_TYPE_WARNING); },
       {"a", ""}, "a"},
      {"error", [](KDNInfoListDialog* p, const char* e) { p->AddMessage(e, KDN_MESSAGE_TYPE_ERROR); },
       {"a", ""}, "a"},
      {"uploaded", [](KDNInfoListDialog* p, const char* e) { p->AddUploadedFile(e); }, {"a", ""}, "a"},
      {"deleted", [](KDNInfoListDialog* p, const char* e) { p->AddDeletedNode(e); }, {"a", ""}, "a"},
      {"upload failed, another reason",
       [](KDNInfoListDialog* p, const char* e) {
         static int i = 0;
         p->AddFileUploadFailed(e, ++i % 2 ? "locked" : "gone");
       },
       {"a (locked)", ""}, "a"},
      {"not deleted, another reason",
       [](KDNInfoListDialog* p, const char* e) {
         static int i = 0;
         p->AddCouldNotDeleteNode(e, ++i % 2 ? "used" : "");
       },
       {"a used", ""}, "a"},
      {"response error", [](KDNInfoListDialog* p, const char* e) { p->AddSoapResponseError(e); }, {"a", ""}, "a"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcName);
    m_pList->Empty();
    c.Add(m_pList, c.pcEntry);
    c.Add(m_pList, c.pcEntry);
    EXPECT_EQ(All(), c.Twice);
  }

  // Many entries: each listed once, in the order they came.
  m_pList->Empty();
  std::vector<std::string> Expected;
  for (int iRound = 0; iRound < 2; iRound++)
    for (int i = 0; i < 1000; i++) {
      const std::string Name = "PRT-" + std::to_string(i * 7919 % 1000) + ".CATPart";
      m_pList->AddUploadedFile(Name.c_str());
      if (iRound == 0) Expected.push_back(Name);
    }
  Expected.push_back("");
  EXPECT_EQ(All(), Expected);

  // An error already among the response errors is not listed again, and the
  // list is still a failure.
  m_pList->Empty();
  m_pList->AddSoapResponseError("timeout");
  m_pList->AddMessage("timeout", KDN_MESSAGE_TYPE_ERROR);
  bool bHasErrors = false;
  CATListValCATUnicodeString Errors;
  m_pList->GetMessages(nullptr, &Errors, nullptr, nullptr, nullptr, &bHasErrors);
  EXPECT_EQ(Errors.Size(), 0);
  EXPECT_TRUE(bHasErrors);

  // A message object: one entry per line, or one entry.
  m_pList->Empty();
  KDNWarning* pWarning = new KDNWarning("KDNMessageUtil.WarningFromPdm_1080", "KDNUserMessages");
  pWarning->SetNLSParameters(1, CATUnicodeString("first\nsecond\nfirst"));
  const std::string Text = pWarning->GetNLSMessage().ConvertToChar();
  const size_t iFirst = Text.find('\n');
  ASSERT_NE(iFirst, std::string::npos) << Text;
  m_pList->AddMessage(pWarning, FALSE);
  m_pList->AddMessage(pWarning, TRUE);
  pWarning->Release();
  CATListValCATUnicodeString Warnings;
  bool bHasWarnings = false;
  m_pList->GetMessages(nullptr, nullptr, &Warnings, nullptr, &bHasWarnings, nullptr);
  Warnings.RemovePosition(1);
  EXPECT_EQ(Strings(Warnings), (std::vector<std::string>{Text.substr(0, iFirst), "second", "first", Text, ""}));
  EXPECT_TRUE(bHasWarnings);
}

// The server's messages: one batch per call, set apart by an empty entry; a
// batch already listed adds nothing; informations skipped on request.
TEST_F(InfoListTest, ServerMessageBatches) {
  CATListValKDNPdmMessage First, Second;
  First.Append(KDNPdmMessage("locked", KDN_PDM_MESSAGE_TYPE_WARNING));
  First.Append(KDNPdmMessage("saved", KDN_PDM_MESSAGE_TYPE_INFORMATION));
  Second.Append(KDNPdmMessage("refused", KDN_PDM_MESSAGE_TYPE_ERROR));
  ASSERT_EQ(m_pList->AddMessagesFromPdm(First, FALSE, FALSE), S_OK);
  ASSERT_EQ(m_pList->AddMessagesFromPdm(First, FALSE, FALSE), S_OK);
  ASSERT_EQ(m_pList->AddMessagesFromPdm(Second, FALSE, TRUE), S_OK);
  ASSERT_EQ(m_pList->AddMessagesFromPdm(First, FALSE, TRUE), S_OK);
  CATListValCATUnicodeString Informations;
  bool bHasWarnings = false, bHasErrors = false;
  m_pList->GetMessages(nullptr, nullptr, nullptr, &Informations, &bHasWarnings, &bHasErrors);
  const std::vector<std::string> Lines = Strings(Informations);
  ASSERT_EQ(Lines.size(), 7u) << ::testing::PrintToString(Lines);
  // The heading, the first batch after its separator, the second batch.
  EXPECT_EQ(Lines[1], "");
  EXPECT_NE(Lines[2].find("locked"), std::string::npos);
  EXPECT_NE(Lines[3].find("saved"), std::string::npos);
  EXPECT_EQ(Lines[4], "");
  EXPECT_NE(Lines[5].find("refused"), std::string::npos);
  EXPECT_EQ(Lines[6], "");
  EXPECT_TRUE(bHasWarnings);
  EXPECT_TRUE(bHasErrors);
  CATListValKDNPdmMessage Kept;
  ASSERT_EQ(m_pList->GetPdmMessages(&Kept), S_OK);
  EXPECT_EQ(Kept.Size(), 3);
}

// The verdict of Show by what the list holds; Show twice writes each
// section once; disabled, it shows nothing and sets no flag.
TEST_F(InfoListTest, ShowWritesTheSectionsOnceWithTheirVerdict) {
  struct Case {
    const char* pcName;
    std::function<void(KDNInfoListDialog*)> Fill;
    const char* pcVerdict;
  };
  const std::vector<Case> Cases = {
      {"nothing", [](KDNInfoListDialog*) {}, "ActionResult_Success"},
      {"informations", [](KDNInfoListDialog* p) { p->AddMessage("done", KDN_MESSAGE_TYPE_INFORMATION); },
       "ActionResult_Success"},
      {"files opened in CATIA", [](KDNInfoListDialog* p) { p->AddFileOpenedInCatia("a.CATPart"); },
       "ActionResult_SuccessWithWarnings"},
      {"could not download", [](KDNInfoListDialog* p) { p->AddCouldNotDownloadFile("a.CATPart", "gone"); },
       "ActionResult_SuccessWithWarnings"},
      {"response error", [](KDNInfoListDialog* p) { p->AddSoapResponseError("fault"); }, "ActionResult_Failure"},
      {"error and warning",
       [](KDNInfoListDialog* p) {
         p->AddMessage("w", KDN_MESSAGE_TYPE_WARNING);
         p->AddMessage("e", KDN_MESSAGE_TYPE_ERROR);
       },
       "ActionResult_Failure"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcName);
    KDNInfoListDialog* pList = new KDNInfoListDialog();
    ASSERT_EQ(pList->Build(), S_OK);
    c.Fill(pList);
    pList->Show();
    pList->Show();
    EXPECT_EQ(std::string(pList->GetVerdictIcon().CastToCharPtr()), c.pcVerdict);
    EXPECT_EQ(pList->GetVisibility(), static_cast<CATULong>(CATDlgShow));
    bool bEmpty = false;
    pList->IsEmpty(&bEmpty);
    CATDlgEditor* pEditor = dynamic_cast<CATDlgEditor*>(CATDlgWidgetDriver::FindWidget(pList, "InformationList"));
    ASSERT_NE(pEditor, nullptr);
    EXPECT_EQ(pEditor->GetLineCount() == 0, bEmpty);
    pList->RequestDelayedDestruction();
  }

  // A line of the text: line feeds and "@EOL@" as blanks, detail tags gone.
  m_pList->AddMessage("one@EOL@two <mirz:detail>three</mirz:detail>", KDN_MESSAGE_TYPE_INFORMATION);
  m_pList->DisableShowDialog();
  m_pList->AddFileOpenedInCatia("a.CATPart");
  m_pList->Show();
  EXPECT_EQ(m_pList->GetVisibility(), static_cast<CATULong>(CATDlgHide));
  bool bHasWarnings = true;
  m_pList->GetMessages(nullptr, nullptr, nullptr, nullptr, &bHasWarnings, nullptr);
  EXPECT_FALSE(bHasWarnings);
  m_pList->EnableShowDialog();
  m_pList->Show();
  CATDlgEditor* pEditor = dynamic_cast<CATDlgEditor*>(CATDlgWidgetDriver::FindWidget(m_pList, "InformationList"));
  ASSERT_NE(pEditor, nullptr);
  CATUnicodeString usLine;
  pEditor->GetLine(usLine, 1);
  EXPECT_EQ(std::string(usLine.ConvertToChar()), "one two three");
  // Opened at its end: the first visible line is the last one.
  EXPECT_GT(pEditor->GetLineCount(), 1);
  EXPECT_EQ(pEditor->GetLineCount(), pEditor->GetFirstLine());
}

// The layout: the editor grows with the window (the dialog's first row and
// column and those of the frame around the editor take the extra room), the
// verdict's picture and text sit in their cells below it.
TEST_F(InfoListTest, LayoutTheEditorGrowsAndTheVerdictSitsBelowIt) {
  CATDlgEditor* pEditor = dynamic_cast<CATDlgEditor*>(CATDlgWidgetDriver::FindWidget(m_pList, "InformationList"));
  ASSERT_NE(pEditor, nullptr);
  CATDialog* pFrame = pEditor->GetFather();
  ASSERT_NE(pFrame, nullptr);
  ASSERT_NE(pFrame, static_cast<CATDialog*>(m_pList));
  for (const CATDialog* pGrid : {static_cast<const CATDialog*>(m_pList), static_cast<const CATDialog*>(pFrame)}) {
    EXPECT_EQ(pGrid->IsGridRowResizable(0), 1);
    EXPECT_EQ(pGrid->IsGridColumnResizable(0), 1);
  }
  EXPECT_EQ(pEditor->GetVisibleTextHeight(), 10);
  EXPECT_EQ(pEditor->GetVisibleTextWidth(), 80);
  // The verdict: the picture spans both rows of the result frame, the text
  // sits to its right in the second row; each label fills its own frame.
  struct Cell {
    const char* pcName;
    int iRow, iColumn, iWidth, iHeight;
    CATULong Justification;
  };
  for (const Cell& c : {Cell{"ResultFrame", 1, 0, 1, 1, 0x62}, Cell{"ResultPictureFrame", 0, 0, 1, 2, 0x7E},
                        Cell{"ActionResultPicture", 0, 0, 1, 1, 0x62}, Cell{"ActionResultEmptyFrame", 0, 1, 1, 1, 0x62},
                        Cell{"ActionResultEmpty", 0, 0, 1, 1, 0x62}, Cell{"ActionResultMessageFrame", 1, 1, 1, 1, 0x62},
                        Cell{"ActionResultMessage", 0, 0, 1, 1, 0x62}}) {
    SCOPED_TRACE(c.pcName);
    CATDialog* pWidget = CATDlgWidgetDriver::FindWidget(m_pList, c.pcName);
    ASSERT_NE(pWidget, nullptr);
    const CATDlgGridConstraints& Grid = pWidget->GetGridConstraints();
    EXPECT_EQ(Grid.row, c.iRow);
    EXPECT_EQ(Grid.column, c.iColumn);
    EXPECT_EQ(Grid.width, c.iWidth);
    EXPECT_EQ(Grid.height, c.iHeight);
    EXPECT_EQ(Grid.justification, c.Justification);
  }
}

// The synchronisation's findings among the informations: an auxiliary node
// of several parts as the user message names it (appended each time), and
// a part's necessary PDM actions only when it needs an update.
TEST_F(InfoListTest, SynchronisationFindingsAreInformations) {
  CATListValCATUnicodeString Parents;
  Parents.Append("P1");
  Parents.Append("P3");
  ASSERT_EQ(S_OK, m_pList->AddInvalidAuxPsnNodeForSync("AUX-7", "Aux7.CATPart", Parents));
  ASSERT_EQ(S_OK, m_pList->AddInvalidAuxPsnNodeForSync("AUX-7", "Aux7.CATPart", Parents));
  CATListValCATUnicodeString Soap, Errors, Warnings, Informations;
  m_pList->GetMessages(&Soap, &Errors, &Warnings, &Informations, nullptr, nullptr);
  const std::vector<std::string> Lines = Strings(Informations);
  ASSERT_EQ(Lines.size(), 4u);  // heading, two entries, empty line
  EXPECT_EQ(Lines[1], Lines[2]);
  for (const char* pcPart : {"AUX-7", "Aux7.CATPart", "P1", "P3"})
    EXPECT_NE(Lines[1].find(pcPart), std::string::npos) << Lines[1];
  EXPECT_TRUE(Errors.Size() == 0 && Warnings.Size() == 0);

  // A part that needs nothing adds nothing; without a state, nothing either.
  KDNSynchronizePartState State(KDNIPdmUpdCtx_var(), FALSE);
  ASSERT_EQ(S_OK, State.SetPartNumber("P1"));
  m_pList->Empty();
  EXPECT_EQ(S_OK, m_pList->AddNecessaryPdmActions(&State, TRUE));
  bool bEmpty = false;
  m_pList->IsEmpty(&bEmpty);
  EXPECT_TRUE(bEmpty);
  EXPECT_EQ(kdn_test::ErrorOrNone(m_pList->AddNecessaryPdmActions(nullptr, TRUE)),
            kdn_test::kAssertionFailed + "pSynchronizePartState != NULL");
}

// The node entries, from real nodes of the node model bound to a class of
// the schema: a CATIA part "Bolt" described by its number and name.
class InfoListNodeTest : public InfoListTest {
 protected:
  void SetUp() override {
    m_SchemaXml.Add(kdn_info_list_test::BoltClassXml());
    InfoListTest::SetUp();
  }
  // The lines of a section as GetMessages hands it over (heading dropped).
  std::vector<std::string> Section(bool bErrors) const {
    CATListValCATUnicodeString Errors, Informations;
    m_pList->GetMessages(nullptr, &Errors, nullptr, &Informations, nullptr, nullptr);
    std::vector<std::string> Lines = Strings(bErrors ? Errors : Informations);
    if (!Lines.empty()) Lines.erase(Lines.begin());
    return Lines;
  }
};

// Each node form, added twice with the same node and once with another:
// its text read from the node, listed once, in the order they came; the
// failures of one file kept once by its name, whichever form reported it.
TEST_F(InfoListNodeTest, EachNodeFormWritesItsTextOnce) {
  const KDNIPdmObjNode_var spB1 = kdn_info_list_test::BoltFile("B-1"), spB2 = kdn_info_list_test::BoltFile("B-2");
  struct Case {
    const char* pcName;
    std::function<HRESULT(KDNInfoListDialog*, const KDNIPdmObjNode_var&)> Add;
    bool bErrors;  // the section goes with the errors
    std::vector<std::string> Lines;
  };
  const std::vector<Case> Cases = {
      {"updated", [](KDNInfoListDialog* p, const KDNIPdmObjNode_var& n) { return p->AddUpdatedPdmNode(n); }, false,
       {"B-2, Bolt M8  (CATIA part)", "B-1, Bolt M8  (CATIA part)", ""}},
      {"update failed",
       [](KDNInfoListDialog* p, const KDNIPdmObjNode_var& n) { return p->AddPdmNodeUpdateFailed(n, "locked"); }, true,
       {"B-2, Bolt M8: locked", "B-1, Bolt M8: locked", ""}},
      {"uploaded", [](KDNInfoListDialog* p, const KDNIPdmObjNode_var& n) { return p->AddUploadedFile(n); }, false,
       {"FILE-B-2", "FILE-B-1", ""}},
      {"upload failed",
       [](KDNInfoListDialog* p, const KDNIPdmObjNode_var& n) { return p->AddFileUploadFailed(n); }, true,
       {"B-2.CATPart", "B-1.CATPart", ""}},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcName);
    m_pList->Empty();
    for (const KDNIPdmObjNode_var& spNode : {spB2, spB1, spB2})
      EXPECT_EQ(kdn_test::Outcome(c.Add(m_pList, spNode)), "ok");
    EXPECT_EQ(Section(c.bErrors), c.Lines);
  }

  // Another reason of the same update failure is another entry.
  m_pList->Empty();
  m_pList->AddPdmNodeUpdateFailed(spB1, "locked");
  m_pList->AddPdmNodeUpdateFailed(spB1, "checked out");
  m_pList->AddPdmNodeUpdateFailed(spB1, "locked");
  EXPECT_EQ(Section(true), (std::vector<std::string>{"B-1, Bolt M8: locked", "B-1, Bolt M8: checked out", ""}));

  // A file named first with a reason, then by its node: once, the first reason.
  m_pList->Empty();
  m_pList->AddFileUploadFailed("B-1.CATPart", "no space");
  m_pList->AddFileUploadFailed(spB1);
  m_pList->AddUploadedFile("FILE-B-1");
  m_pList->AddUploadedFile(CATBaseUnknown_var(spB1));
  EXPECT_EQ(Section(true), (std::vector<std::string>{"B-1.CATPart (no space)", ""}));
  EXPECT_EQ(Section(false), (std::vector<std::string>{"FILE-B-1", ""}));
  EXPECT_EQ(m_pList->GetNumUploadFailed(), 1);
}

// The node sections among the others, as the user reads them: in the order
// of the shown text, the updated and uploaded ones with the informations, the
// failed ones with the errors; failures alone make the verdict a success
// with warnings.
TEST_F(InfoListNodeTest, NodeSectionsInTheShownTextAndTheVerdict) {
  const KDNIPdmObjNode_var spB1 = kdn_info_list_test::BoltFile("B-1");
  ASSERT_EQ(m_pList->AddFileUploadFailed(spB1), S_OK);
  ASSERT_EQ(m_pList->AddDeletedNode("K-9"), S_OK);
  ASSERT_EQ(m_pList->AddUploadedFile(CATBaseUnknown_var(spB1)), S_OK);
  ASSERT_EQ(m_pList->AddPdmNodeUpdateFailed(spB1, "locked"), S_OK);
  ASSERT_EQ(m_pList->AddUpdatedPdmNode(spB1), S_OK);
  ASSERT_EQ(m_pList->AddMessage("done", KDN_MESSAGE_TYPE_INFORMATION), S_OK);
  m_pList->Show();
  EXPECT_EQ(std::string(m_pList->GetVerdictIcon().CastToCharPtr()), "ActionResult_SuccessWithWarnings");
  CATDlgEditor* pEditor = dynamic_cast<CATDlgEditor*>(CATDlgWidgetDriver::FindWidget(m_pList, "InformationList"));
  ASSERT_NE(pEditor, nullptr);
  std::vector<std::string> Lines;
  for (int i = 0; i < pEditor->GetLineCount(); i++) {
    CATUnicodeString usLine;
    pEditor->GetLine(usLine, i);
    Lines.push_back(usLine.ConvertToStdString());
  }
  EXPECT_EQ(Lines, (std::vector<std::string>{"Information:", "done", "",
                                             "Updated PDM objects:", "B-1, Bolt M8  (CATIA part)", "",
                                             "Uploaded files:", "FILE-B-1", "",
                                             "Deleted objects:", "K-9", "",
                                             "PDM objects whose update failed:", "B-1, Bolt M8: locked", "",
                                             "Files whose upload failed:", "B-1.CATPart", ""}));
  CATListValCATUnicodeString Errors, Informations;
  m_pList->GetMessages(nullptr, &Errors, nullptr, &Informations, nullptr, nullptr);
  EXPECT_EQ(Strings(Errors), (std::vector<std::string>{"PDM objects whose update failed:", "B-1, Bolt M8: locked", "",
                                                       "Files whose upload failed:", "B-1.CATPart", ""}));
  EXPECT_EQ(Strings(Informations).size(), 12u);
}

// A null node, or a node that lacks the text its form reads, is refused with
// an error naming what was missing (the first failed step; a CATIA file name
// PDM does not give is a message to the user), and adds nothing.
TEST_F(InfoListNodeTest, NodesWithoutTheirTextAreRefused) {
  const KDNIPdmObjNode_var spBare = kdn_info_list_test::Bolt("B-3");  // no file name, no file-object information
  struct Case {
    const char* pcName;
    std::function<HRESULT()> Add;
    const char* pcOutcome;
  };
  const std::vector<Case> Cases = {
      {"updated, null", [&] { return m_pList->AddUpdatedPdmNode(KDNIPdmNode_var()); }, "NoInterfaceERR_1002 spIPdmNode"},
      {"update failed, null", [&] { return m_pList->AddPdmNodeUpdateFailed(KDNIPdmNode_var(), "locked"); },
       "NoInterfaceERR_1002 spIPdmNode"},
      {"uploaded, null", [&] { return m_pList->AddUploadedFile(CATBaseUnknown_var()); },
       "NoInterfaceERR_1002 spIPdmNodeOnCatiaFileNode"},
      {"upload failed, null", [&] { return m_pList->AddFileUploadFailed(KDNIPdmObjNode_var()); },
       "NoInterfaceERR_1002 spIPdmObjNodeOnCatiaFile"},
      {"uploaded, no file-object information", [&] { return m_pList->AddUploadedFile(CATBaseUnknown_var(spBare)); },
       "HResultFailedERR_1001 spIPdmNode->GetKdnInfoAttr"},
      {"upload failed, no file name", [&] { return m_pList->AddFileUploadFailed(spBare); },
       "KDNMessageUtil.AttributeNotDefined_1007 CadFileName"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcName);
    EXPECT_EQ(kdn_test::Outcome(c.Add()), c.pcOutcome);
    bool bEmpty = false;
    m_pList->IsEmpty(&bEmpty);
    EXPECT_TRUE(bEmpty);
  }
  CATError::CATCleanLastError();
}

// The close box empties the editor and hands the dialog back to the session
// object: without an application frame (batch mode) the global interface is
// the stand-in the test installs.
class InfoListCloseTest : public KDNGlobVarsTest {};

TEST_F(InfoListCloseTest, CloseBoxHandsTheDialogToTheSessionObject) {
  KDNGVFakeGlobal* pGlobal = KDNGVFakeGlobal::New();
  KDNGlobVarsUtil::SetGlobalInterfaceStandIn(pGlobal);
  KDNInfoListDialog* pList = new KDNInfoListDialog(nullptr, "KDNInfoListDialog", 0x10000201);
  ASSERT_EQ(pList->Build(), S_OK);
  pList->AddMessage("done", KDN_MESSAGE_TYPE_INFORMATION);
  pList->Show();
  ASSERT_EQ(CATDlgWidgetDriver::Press(pList, "WindowClose"), S_OK) << CATDlgWidgetDriver::LastError();
  EXPECT_EQ(pGlobal->m_InfoListDeletions, 1);
  CATDlgEditor* pEditor = dynamic_cast<CATDlgEditor*>(CATDlgWidgetDriver::FindWidget(pList, "InformationList"));
  ASSERT_NE(pEditor, nullptr);
  EXPECT_EQ(pEditor->GetLineCount(), 0);
  pList->RequestDelayedDestruction();
  CATApplication::MainApplication()->RunUntilIdle();

  // A session object that cannot end the dialog: the failed call is shown
  // as an internal error.
  KDNGlobVarsUtil::SetPromptInternalErrors(TRUE);
  pGlobal->m_Fail.insert("DeleteInfoListDialog");
  CATDlgNotifyDriver::TakeShownBoxes();
  KDNInfoListDialog* pRefused = new KDNInfoListDialog(nullptr, "KDNInfoListDialog", 0x10000201);
  ASSERT_EQ(pRefused->Build(), S_OK);
  pRefused->Show();
  ASSERT_EQ(CATDlgWidgetDriver::Press(pRefused, "WindowClose"), S_OK) << CATDlgWidgetDriver::LastError();
  const std::vector<CATDlgNotifyDriver::Box> Boxes = CATDlgNotifyDriver::TakeShownBoxes();
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_NE(Boxes[0].title.ConvertToStdString().find("1001"), std::string::npos) << Boxes[0].title.ConvertToStdString();
  pRefused->RequestDelayedDestruction();
  CATApplication::MainApplication()->RunUntilIdle();
  KDNGlobVarsUtil::SetGlobalInterfaceStandIn(nullptr);
  pGlobal->Release();
}

}  // namespace
