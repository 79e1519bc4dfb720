// Windows, dialogs and the input file of the claim and unclaim callback
// programs: the document type a window shows, the program's PDM windows and
// dialogs, and the "|"-separated lines per PDM object with their filter.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATDialog.h"
#include "CATDocumentType.h"
#include "CATFrmEditor.h"
#include "CATFrmWindow.h"
#include "KDNDocUtilTestFixture.h"
#include "KDNIKdnFrmWindow.h"
#include "KDNInfoTestNodes.h"
#include "KDNInfoUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNStubRepNode.h"
#include "KDNTestSupport.h"
#include "KDNTraceTestSupport.h"

// A PDM window of the program: a frame window on an editor that offers the
// PDM-window interface.
class InfoTestKdnWindow : public CATFrmWindow, public KDNIKdnFrmWindow {
  CATDeclareClass;

 public:
  // The editor passed on here leads to the document whose type the window tests ask for; the
  // window itself adds only the interface.
  explicit InfoTestKdnWindow(CATFrmEditor* pEditor) : CATFrmWindow("pdm", pEditor) {}
  // The window tests need the interface to be present, not to work, so the methods that return a
  // result answer E_NOTIMPL.
  HRESULT GetWindowTitle(CATUnicodeString*) override { return E_NOTIMPL; }
  HRESULT SetNecessaryData(CATFrmNavigGraphicWindow*, KDNIRepNodeCont_var*) override { return E_NOTIMPL; }
  HRESULT Initialize() override { return E_NOTIMPL; }
  HRESULT SetBackgroundColor(const CATBoolean&) override { return E_NOTIMPL; }
  HRESULT GetFrmWindowPtr(CATFrmWindow**) override { return E_NOTIMPL; }
  HRESULT SetRepNodeContainer(KDNIRepNodeCont_var*) override { return E_NOTIMPL; }
  HRESULT GetRepNodeContainer(KDNIRepNodeCont_var*) override { return E_NOTIMPL; }
  HRESULT Update(const CATBoolean&, const CATBoolean&, const CATUnicodeString&) override { return E_NOTIMPL; }
  HRESULT UpdateWindowTitle() override { return E_NOTIMPL; }
  HRESULT Cleanup() override { return E_NOTIMPL; }
  void SetPdmWindowType(KDNPdmWindowType) override {}
  KDNPdmWindowType GetPdmWindowType() override { return {}; }
  void SetLoadedFromKdnDoc(CATBoolean) override {}
  CATBoolean GetLoadedFromKdnDoc() override { return {}; }
};
CATImplementClass(InfoTestKdnWindow, Implementation, CATBaseUnknown, CATNull);
// Ties the interface to the class for QueryInterface. C++ inheritance alone would not let a window
// be asked for KDNIKdnFrmWindow at run time.
CATImplementBOA(KDNIKdnFrmWindow, InfoTestKdnWindow);

namespace {

using kdn_test::Outcome;

// The program's document type, as far as new documents of it go.
class InfoTestKdnDocType : public CATDocumentType {
 public:
  // Succeeding without doing anything is enough to create an empty document; Read and Write
  // likewise carry no records.
  HRESULT InitNew(CATDocument&) override { return S_OK; }
  HRESULT Read(CATDocument&, const CATDocumentRecords&, const CATUnicodeString&) override { return S_OK; }
  HRESULT Write(CATDocument&, CATDocumentRecords&) override { return S_OK; }
};

class InfoWindows : public KDNDocUtilTest {};

// "<outcome> <answer>" of a window test, the answer preset to 7.
std::string WindowAnswer(HRESULT (*pTest)(CATFrmWindow*, unsigned char*), CATFrmWindow* pWindow) {
  // 7 is neither of the two real answers, so a test that returns without writing one shows up, as
  // in "fail 7".
  unsigned char bAnswer = 7;
  // The call is a statement of its own because the operands of + have no fixed order of
  // evaluation: in one expression the answer could be read before the call wrote it.
  const HRESULT hr = pTest(pWindow, &bAnswer);
  return Outcome(hr) + " " + std::to_string(bAnswer);
}

TEST_F(InfoWindows, EachWindowTestAnswersForItsDocumentType) {
  // The type has to be registered before the loop, as the last row creates a document of
  // "KDNDocument".
  CATDocumentType::Register("KDNDoc", "KDNDocument", new InfoTestKdnDocType());
  struct Row {
    const char* pcNew;
    const char* pcDrw;
    const char* pcPart;
    const char* pcProduct;
    const char* pcModel;
    const char* pcKdn;  // in a PDM window
  };
  const std::vector<Row> rows = {
      {"Part", "ok 0", "ok 1", "ok 0", "ok 0", "ok 0"},        {"Product", "ok 0", "ok 0", "ok 1", "ok 0", "ok 0"},
      {"Drawing", "ok 1", "ok 0", "ok 0", "ok 0", "ok 0"},     {"model", "ok 0", "ok 0", "ok 0", "ok 1", "ok 0"},
      {"KDNDocument", "ok 0", "ok 0", "ok 0", "ok 0", "ok 1"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.pcNew);
    CATDocument* pDocument = NewDoc(row.pcNew);
    // Fatal, since the editor and both windows below are built on this document.
    ASSERT_NE(nullptr, pDocument);
    // Declared before the window, so that it is destroyed after the window that refers to it.
    CATFrmEditor Editor(pDocument);
    CATFrmWindow Window("w", &Editor);
    EXPECT_EQ(row.pcDrw, WindowAnswer(&KDNInfoUtil::IsCatDrwWindow, &Window));
    EXPECT_EQ(row.pcPart, WindowAnswer(&KDNInfoUtil::IsCatPartWindow, &Window));
    EXPECT_EQ(row.pcProduct, WindowAnswer(&KDNInfoUtil::IsCatProductWindow, &Window));
    EXPECT_EQ(row.pcModel, WindowAnswer(&KDNInfoUtil::IsV4ModelWindow, &Window));
    // A plain window on a CATIA document is no PDM window. (Windows of
    // "KDNDoc" documents may answer the PDM-window interface in this program.)
    if (std::string(row.pcKdn) == "ok 0") EXPECT_EQ("ok 0", WindowAnswer(&KDNInfoUtil::IsKdnWindow, &Window));
    // Reference-counted, hence created with new and given up by Release, while the editor it
    // refers to still exists.
    InfoTestKdnWindow* pKdnWindow = new InfoTestKdnWindow(&Editor);
    // The interface alone is not enough: the same PDM window on a "Part" document answers 0, and
    // only the "KDNDocument" row answers 1.
    EXPECT_EQ(row.pcKdn, WindowAnswer(&KDNInfoUtil::IsKdnWindow, pKdnWindow));
    pKdnWindow->Release();
  }
}

// The four tests for CATIA types leave the answer untouched on failure, as the 7 shows.
// IsKdnWindow differs: it has set 0 before the type look-up fails, so its outcome is "fail 0".
TEST_F(InfoWindows, AFailedTypeLookUpIsPassedOnWithTheAnswerAsItWas) {
  CATFrmEditor EmptyEditor(nullptr);
  CATFrmWindow EmptyWindow("empty", &EmptyEditor);
  EXPECT_EQ("fail 7", WindowAnswer(&KDNInfoUtil::IsCatPartWindow, &EmptyWindow));
  CATFrmWindow NoEditor("none");
  EXPECT_EQ("AssertionFailedERR_1003 pFrmEditor != NULL 7", WindowAnswer(&KDNInfoUtil::IsCatDrwWindow, &NoEditor));
  // Without the PDM-window interface the type is not asked for.
  EXPECT_EQ("ok 0", WindowAnswer(&KDNInfoUtil::IsKdnWindow, &NoEditor));
  InfoTestKdnWindow* pKdnWindow = new InfoTestKdnWindow(&EmptyEditor);
  EXPECT_EQ("fail 0", WindowAnswer(&KDNInfoUtil::IsKdnWindow, pKdnWindow));
  pKdnWindow->Release();

  EXPECT_EQ(kdn_test::kAssertionFailed + "pFrmWindow != NULL 7", WindowAnswer(&KDNInfoUtil::IsV4ModelWindow, NULL));
  // This window has no editor either, so the expected text also shows that the output pointer is
  // checked before the editor.
  EXPECT_EQ(kdn_test::kAssertionFailed + "pbIsCatProductWindow != NULL",
            Outcome(KDNInfoUtil::IsCatProductWindow(&NoEditor, NULL)));
}

// A name passes when it begins with "KDN" and ends with "Dialog", both case-sensitive. Nothing
// need stand between them: "KDNDialog" is 3 plus 6 characters and passes, while "KD" is shorter
// than the prefix and must be refused without reading past its end.
TEST(InfoDialogs, TheProgramsDialogsAreNamedKdnSomethingDialog) {
  struct Row {
    const char* pcName;
    unsigned char bAnswer;
  };
  // The non-ASCII name is split into two literals because a hex escape takes every hex digit that
  // follows: "\x84Dialog" in one piece would take the D into the escape.
  for (const Row& row : std::vector<Row>{{"KDNQueryDialog", 1},
                                         {"KDNDialog", 1},
                                         {"KDNAboutDlg", 0},
                                         {"kdnQueryDialog", 0},
                                         {"KDNQuerydialog", 0},
                                         {"CATFileDialog", 0},
                                         {"KDN", 0},
                                         {"Dialog", 0},
                                         {"KD", 0},
                                         {"", 0},
                                         {"KDN\xC3\x84"
                                          "Dialog",
                                          1}}) {
    SCOPED_TRACE(row.pcName);
    CATDialog* pDialog = new CATDialog(nullptr, row.pcName);
    unsigned char bAnswer = 7;
    EXPECT_EQ(S_OK, KDNInfoUtil::IsKdnDialog(pDialog, &bAnswer));
    EXPECT_EQ(row.bAnswer, bAnswer);
    // A CATDialog is given up through this request and not by delete.
    pDialog->RequestDelayedDestruction();
  }
  unsigned char bAnswer = 0;
  EXPECT_EQ(kdn_test::kAssertionFailed + "pDialog != NULL", Outcome(KDNInfoUtil::IsKdnDialog(NULL, &bAnswer)));
}

// ---- the callback input file ----

class InfoCallbackFile : public KDNSessionTest {
 protected:
  void SetUp() override {
    KDNSessionTest::SetUp();
    ASSERT_EQ(S_OK, KDNStoreSession({{"PdmPartClass", "Part"}}));
  }
  // A PDM object with CATIA file name and part number (when not null) and
  // its "item_number".
  static KDNIPdmObjNode_var Object(const char* iClass, const char* iKey, const char* iItemNumber, const char* iFileName,
                                   const char* iPartNumber) {
    // A null argument leaves its entry out altogether, which is different from an empty value. The
    // attribute names come from the session, so SetUp must have stored it before an object is
    // made.
    std::string entries;
    if (iFileName) entries += kdn_test::Narrow(KDNPdmSessionUtil::GetFileNameAttr()) + "=" + iFileName + ";";
    if (iPartNumber) entries += kdn_test::Narrow(KDNPdmSessionUtil::GetCatiaPartNumberAttr()) + "=" + iPartNumber;
    // Borrowed pointer to the node that spNode holds; it is needed only to add the string
    // attribute below.
    KDNInfoTestNode* pNode = nullptr;
    const KDNIPdmObjNode_var spNode = KDNInfoTestNode::Make(iKey, iClass, entries, &pNode);
    if (iItemNumber) pNode->m_StringAttrs.emplace_back("item_number", iItemNumber);
    return spNode;
  }
  static std::string Lines(const CATListValCATBaseUnknown_var& Objects, const CATListValCATBaseUnknown_var* pFilter,
                           std::string* pOutcome = nullptr) {
    // Text that is there beforehand shows that lines are appended, and that a refused list leaves
    // the string as it was.
    CATUnicodeString usText = "before\n";
    const HRESULT hr = KDNInfoUtil::GetScriptApiInputFileString(Objects, &usText, pFilter);
    // A caller that passes no outcome expects success, so a failure is reported here and cannot go
    // unseen.
    if (pOutcome)
      *pOutcome = Outcome(hr);
    else
      EXPECT_EQ(S_OK, hr);
    return kdn_test::Narrow(usText);
  }
};

// A tree node, which is no PDM object.
class InfoCallbackTreeNode : public KDNStubRepNode {
  CATDeclareClass;
};

}  // namespace

// The macros stand at global scope, so the unnamed namespace is closed before them and opened
// again after; its class is still found by its plain name.
CATImplementClass(InfoCallbackTreeNode, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIRepNode, InfoCallbackTreeNode);

namespace {

// Five objects give three lines, as the relation and the tree node are passed over. A line is
// class, key, file name and part number; a missing file name leaves "||", and the item number is
// not written.
TEST_F(InfoCallbackFile, OneLinePerPdmObjectWithEmptyFieldsForWhatIsNotKnown) {
  const CATListValCATBaseUnknown_var Objects =
      kdn_test::ObjectList({Object("CAD Part", "K1", "I-1", "Bracket.CATPart", "Bracket"),
                            KDNInfoTestRelNode::Make("R1"), kdn_test::Hold<KDNIRepNode_var>(new InfoCallbackTreeNode()),
                            Object("CAD Assembly",
                                   "K\xC3\x96"
                                   "2",
                                   "I-2", nullptr, "Gr\xC3\xBC\xC3\x9F"),
                            Object("Part", "K3", nullptr, nullptr, nullptr)});
  EXPECT_EQ(
      "before\nCAD Part|K1|Bracket.CATPart|Bracket\nCAD Assembly|K\xC3\x96"
      "2||Gr\xC3\xBC\xC3\x9F\nPart|K3||\n",
      Lines(Objects, nullptr));

  // An empty filter writes nothing.
  const CATListValCATBaseUnknown_var NoFilter;
  // An empty filter differs from a null one: null lets every PDM object through, empty lets none.
  EXPECT_EQ("before\n", Lines(Objects, &NoFilter));
}

// Run together, "Part" with "X1" and "PartX" with "1" would both read "PartX1", so V3 would pass
// wrongly. The keys V9 and V8 play no part in the match, and the relation in the filter is passed
// over.
TEST_F(InfoCallbackFile, TheFilterKeepsObjectsOfTheSameClassAndItemNumber) {
  const CATListValCATBaseUnknown_var Objects =
      kdn_test::ObjectList({Object("Part", "V1", "X1", nullptr, "P"), Object("Part", "V2", "X1", nullptr, "P"),
                            Object("PartX", "V3", "1", nullptr, "Q"), Object("Part", "V4", nullptr, nullptr, "R")});
  // Another version of one item passes; "Part"+"X1" and "PartX"+"1" stay
  // apart; an object without "item_number" matches one without it.
  const CATListValCATBaseUnknown_var Filter =
      kdn_test::ObjectList({Object("Part", "V9", "X1", nullptr, nullptr), KDNInfoTestRelNode::Make("R"),
                            Object("Part", "V8", nullptr, nullptr, nullptr)});
  EXPECT_EQ("before\nPart|V1||P\nPart|V2||P\nPart|V4||R\n", Lines(Objects, &Filter));
}

// The first object is valid in each row, yet its line is missing too: one bad field refuses the
// whole list. In the third row the part number's line break would otherwise start a second line
// that reads like an object of its own.
TEST_F(InfoCallbackFile, AFieldHoldingTheSeparatorOrALineBreakIsRefusedAndNothingWritten) {
  struct Row {
    const char* pcKey;
    const char* pcFileName;
    const char* pcPartNumber;
    const char* pcOutcome;
  };
  const std::vector<Row> rows = {
      {"K|1", "a.CATPart", "A", "KDNMessageUtil.ValueContainsSeparator_1312 K|1"},
      {"K1", "a|b.CATPart", "A", "KDNMessageUtil.ValueContainsSeparator_1312 a|b.CATPart"},
      {"K1", "a.CATPart", "A\nCAD Part|K9|evil.CATPart|E",
       "KDNMessageUtil.ValueContainsSeparator_1312 A\nCAD Part|K9|evil.CATPart|E"},
      {"K1", "a.CATPart", "A\r", "KDNMessageUtil.ValueContainsSeparator_1312 A\r"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.pcKey);
    const CATListValCATBaseUnknown_var Objects =
        kdn_test::ObjectList({Object("CAD Part", "K0", "I", "ok.CATPart", "OK"),
                              Object("CAD Part", row.pcKey, "I", row.pcFileName, row.pcPartNumber)});
    std::string outcome;
    EXPECT_EQ("before\n", Lines(Objects, nullptr, &outcome));
    EXPECT_EQ(row.pcOutcome, outcome);
  }
  EXPECT_EQ(kdn_test::kAssertionFailed + "pusInputFileString != NULL",
            Outcome(KDNInfoUtil::GetScriptApiInputFileString(CATListValCATBaseUnknown_var(), NULL, NULL)));
}

}  // namespace
