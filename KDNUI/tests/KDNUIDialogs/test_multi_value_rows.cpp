// Rows of value cells: their widgets and places, the integer reading of a
// cell, the texts in and out, the text and XML forms, pairs of cells, and
// rows let go before and after their dialog ended; the rows and the
// add-values button of the sync-information dialog as the schema sets them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATApplicationFrame.h"
#include "CATDlgDialog.h"
#include "CATDlgDocument.h"
#include "CATDlgEditor.h"
#include "CATDlgLabel.h"
#include "CATDlgUtility.h"
#include "CATDlgWidgetDriver.h"
#include "KDNGlobVarsFakes.h"
#include "KDNInteractiveDialogTest.h"
#include "KDNMultiValueStrAttr.h"
#include "KDNSetSyncInfoDialog.h"
#include "KDNTestSupport.h"

namespace {

class MultiValueRows : public KDNInteractiveDialogTest {
 protected:
  void SetUp() override {
    KDNInteractiveDialogTest::SetUp();
    m_pDialog = new CATDlgDialog(CATApplicationFrame::GetFrame()->GetApplicationDocument(), "MultiValueRowsDialog");
  }
  void TearDown() override {
    for (KDNMultiValueStrAttr* pRow : m_Rows) delete pRow;
    m_Rows.clear();
    if (m_pDialog) m_pDialog->RequestDelayedDestruction();
    m_pDialog = nullptr;
    KDNInteractiveDialogTest::TearDown();
  }
  KDNMultiValueStrAttr* Row(const char* pcName, int iIndex, int iValues) {
    KDNMultiValueStrAttr* pRow = new KDNMultiValueStrAttr(m_pDialog, pcName, std::string(pcName).append(" text").c_str(),
                                                          iIndex);
    m_Rows.push_back(pRow);
    EXPECT_EQ(kdn_test::Outcome(pRow->Build(iValues)), "ok");
    return pRow;
  }
  static std::vector<std::string> Texts(const KDNMultiValueStrAttr& iRow) {
    CATListValCATUnicodeString Values;
    EXPECT_EQ(kdn_test::Outcome(iRow.GetValues(&Values)), "ok");
    std::vector<std::string> Result;
    for (int i = 1; i <= Values.Size(); i++) Result.push_back(Values[i].ConvertToStdString());
    return Result;
  }
  static CATListValCATUnicodeString List(const std::vector<const char*>& iTexts) {
    CATListValCATUnicodeString Result;
    for (const char* pcText : iTexts) Result.Append(pcText);
    return Result;
  }
  static KDNCatDlgEditorContainer* Cell(const KDNMultiValueStrAttr& iRow, int iColumn) {
    CATListPtrKDNCatDlgEditorContainer Cells;
    EXPECT_EQ(kdn_test::Outcome(iRow.GetWidgetPtrList(&Cells)), "ok");
    return iColumn <= Cells.Size() ? Cells[iColumn] : nullptr;
  }
  CATDlgDialog* m_pDialog = nullptr;
  std::vector<KDNMultiValueStrAttr*> m_Rows;
};

// A row of three: the name label in column 0 of the row's grid row, each
// value's hidden "---" label and editor after it, named by the row.
TEST_F(MultiValueRows, ARowPlacesItsLabelAndCellsInItsGridRow) {
  const KDNMultiValueStrAttr& Three = *Row("Attribute2", 2, 3);
  EXPECT_EQ(Three.GetNumberOfValues(), 3);
  CATDialog* pName = CATDlgWidgetDriver::FindWidget(m_pDialog, "TextLine1LabelId");
  ASSERT_NE(pName, nullptr);
  EXPECT_EQ(pName->GetTitle().ConvertToStdString(), "Attribute2 text");
  EXPECT_EQ(pName->GetGridConstraints().row, 2);
  EXPECT_EQ(pName->GetGridConstraints().column, 0);
  for (int k = 1; k <= 3; k++) {
    SCOPED_TRACE(k);
    CATDialog* pLabel = CATDlgWidgetDriver::FindWidget(m_pDialog, "Attribute2_Label_" + std::to_string(k));
    CATDialog* pEditor = CATDlgWidgetDriver::FindWidget(m_pDialog, "Attribute2_Editor_" + std::to_string(k));
    ASSERT_NE(pLabel, nullptr);
    ASSERT_NE(pEditor, nullptr);
    EXPECT_EQ(pLabel->GetGridConstraints().column, 2 * k - 1);
    EXPECT_EQ(pEditor->GetGridConstraints().column, 2 * k);
    EXPECT_EQ(pEditor->GetGridConstraints().row, 2);
    EXPECT_EQ(pLabel->GetTitle().ConvertToStdString(), "---");
    EXPECT_EQ(pLabel->GetVisibility(), static_cast<CATULong>(CATDlgHide));
    EXPECT_EQ(Cell(Three, k)->GetEditor(), pEditor);
  }
  // No value: the name label alone; a negative number of values fails.
  EXPECT_EQ(Row("Attribute3", 3, 0)->GetNumberOfValues(), 0);
  KDNMultiValueStrAttr* pNegative = new KDNMultiValueStrAttr(m_pDialog, "Attribute4", "", 4);
  m_Rows.push_back(pNegative);
  EXPECT_EQ(kdn_test::Outcome(pNegative->Build(-1)), "fail");
}

// Only a whole number in its plain decimal form is an integer.
TEST_F(MultiValueRows, ACellReadsOnlyAPlainDecimalIntegerAsANumber) {
  KDNCatDlgEditorContainer* pCell = Cell(*Row("Attribute1", 1, 1), 1);
  ASSERT_NE(pCell, nullptr);
  struct Case {
    const char* pcText;
    const char* pcOutcome;
    int iValue;
  } Cases[] = {{"12", "ok", 12},
               {"-7", "ok", -7},
               {"0", "ok", 0},
               {"", "KDNMessageUtil.EmptyValueNotAllowed_1241 ", 0},
               {"007", "KDNMessageUtil.ValueNotValidUseInteger_1240 007", 0},
               {"+7", "KDNMessageUtil.ValueNotValidUseInteger_1240 +7", 0},
               {"3x", "KDNMessageUtil.ValueNotValidUseInteger_1240 3x", 0},
               {" 1", "KDNMessageUtil.ValueNotValidUseInteger_1240  1", 0},
               {"99999999999", "KDNMessageUtil.ValueNotValidUseInteger_1240 99999999999", 0}};
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcText);
    ASSERT_EQ(kdn_test::Outcome(pCell->SetValue(c.pcText)), "ok");
    EXPECT_EQ(pCell->ToString().ConvertToStdString(), c.pcText);
    int iValue = 0;
    EXPECT_EQ(kdn_test::Outcome(pCell->GetValueAsInt(&iValue)), c.pcOutcome);
    if (std::string(c.pcOutcome) == "ok") EXPECT_EQ(iValue, c.iValue);
  }
  ASSERT_EQ(kdn_test::Outcome(pCell->SetValueAsInt(-42)), "ok");
  EXPECT_EQ(pCell->ToString().ConvertToStdString(), "-42");
}

// Texts go into as many cells as both sides have; every cell comes out,
// empty ones included, as text and as XML.
TEST_F(MultiValueRows, TextsInAndOutAsTextAndXml) {
  KDNMultiValueStrAttr& Three = *Row("Attribute1", 1, 3);
  struct Case {
    std::vector<const char*> In;
    std::vector<std::string> Out;
  } Cases[] = {{{"a", "b"}, {"a", "b", ""}},
               {{"1", "2", "3", "4"}, {"1", "2", "3"}},
               {{"x"}, {"x", "2", "3"}},
               {{"", "b", ""}, {"", "b", ""}}};
  for (const Case& c : Cases) {
    EXPECT_EQ(kdn_test::Outcome(Three.SetValues(List(c.In))), "ok");
    EXPECT_EQ(Texts(Three), c.Out);
  }
  EXPECT_EQ(Three.ToString().ConvertToStdString(), "'' / 'b' / ''");
  CATUnicodeString usXml;
  ASSERT_EQ(kdn_test::Outcome(Three.ToXml(&usXml)), "ok");
  EXPECT_EQ(usXml.ConvertToStdString(), "<a name=\"Attribute1\" ><v></v><v>b</v><v></v></a>");
  const KDNMultiValueStrAttr& None = *Row("Attribute2", 2, 0);
  EXPECT_EQ(None.ToString().ConvertToStdString(), "");
  ASSERT_EQ(kdn_test::Outcome(None.ToXml(&usXml)), "ok");
  EXPECT_EQ(usXml.ConvertToStdString(), "<a name=\"Attribute2\" ></a>");
}

// Pairs and cells compare by what they point to; rows by their dialog.
TEST_F(MultiValueRows, PairsCellsAndRowsCompareByWhatTheyStandFor) {
  const KDNMultiValueStrAttr& First = *Row("Attribute1", 1, 2);
  const KDNMultiValueStrAttr& Second = *Row("Attribute2", 2, 2);
  const KDNPairOfKdnDlgEdtCntrPtr Pair(Cell(First, 1), Cell(Second, 1));
  EXPECT_TRUE(Pair == KDNPairOfKdnDlgEdtCntrPtr(Cell(First, 1), Cell(Second, 1)));
  EXPECT_TRUE(Pair != KDNPairOfKdnDlgEdtCntrPtr(Cell(Second, 1), Cell(First, 1)));
  EXPECT_EQ(Pair.GetKdnDlgEdtCntr1(), Cell(First, 1));
  EXPECT_EQ(Pair.GetKdnDlgEdtCntr2(), Cell(Second, 1));
  CATListValKDNPairOfKdnDlgEdtCntrPtr Pairs;
  Pairs.Append(Pair);
  Pairs.Append(KDNPairOfKdnDlgEdtCntrPtr(Cell(First, 2), Cell(Second, 2)));
  EXPECT_EQ(Pairs.Locate(KDNPairOfKdnDlgEdtCntrPtr(Cell(First, 2), Cell(Second, 2))), 2);
  EXPECT_TRUE(*Cell(First, 1) == *Cell(First, 1));
  EXPECT_TRUE(*Cell(First, 1) != *Cell(First, 2));
  EXPECT_TRUE(First == Second);
  const KDNMultiValueStrAttr Elsewhere(nullptr, "Attribute1", "", 1);
  EXPECT_TRUE(Elsewhere != First);
  EXPECT_TRUE(Elsewhere != Elsewhere);
}

// A row deleted while its dialog lives ends its widgets; one deleted after
// its dialog ended only lets them go (the sanitizers watch both).
TEST_F(MultiValueRows, ARowGoesBeforeOrAfterItsDialog) {
  KDNMultiValueStrAttr* pEarly = Row("Attribute1", 1, 2);
  m_Rows.clear();
  delete pEarly;
  RunLoop();
  EXPECT_EQ(CATDlgWidgetDriver::FindWidget(m_pDialog, "Attribute1_Editor_1"), nullptr);
  EXPECT_EQ(CATDlgWidgetDriver::FindWidget(m_pDialog, "TextLine1LabelId"), nullptr);
  KDNMultiValueStrAttr* pLate = Row("Attribute2", 2, 2);
  m_Rows.clear();
  m_pDialog->RequestDelayedDestruction();
  m_pDialog = nullptr;
  RunLoop();
  delete pLate;
}

// The sync-information dialog has as many attribute rows as the schema's
// "numberOfAttributes" says (one when it gives no number, none for 0 or less)
// and its add-values button only for "additionalValuesPossible" exactly
// "true". Its values are pairs of two rows: OK on any other number of rows
// sets nothing, and the information list tells why with the user message
// that names the number of rows.
TEST_F(MultiValueRows, TheSyncInfoDialogTakesItsRowsAndAddValuesButtonFromTheSchema) {
  struct Case {
    const char* pcSchema;  // the setSyncInfoDialog element, "" for none
    int iRows;
    bool bAddValues;
  };
  const Case Cases[] = {
      {"", 1, false},
      {"<setSyncInfoDialog numberOfAttributes=\"3\" additionalValuesPossible=\"true\"/>", 3, true},
      {"<setSyncInfoDialog numberOfAttributes=\"0\" additionalValuesPossible=\"true\"/>", 0, true},
      {"<setSyncInfoDialog numberOfAttributes=\"-2\"/>", 0, false},
      {"<setSyncInfoDialog numberOfAttributes=\"x\" additionalValuesPossible=\"TRUE\"/>", 1, false},
      {"<setSyncInfoDialog numberOfAttributes=\"2\" additionalValuesPossible=\"True\"/>", 2, false},
  };
  const kdn_current_schema_test::SchemaXml Original = m_SchemaXml;
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcSchema);
    m_SchemaXml = Original;
    if (*c.pcSchema) m_SchemaXml.Add(c.pcSchema);
    InstallSchema();
    KDNSetSyncInfoDialog* pDialog = new KDNSetSyncInfoDialog();
    ASSERT_EQ(kdn_test::Outcome(pDialog->Build()), "ok");
    EXPECT_EQ(pDialog->GetRows().Size(), c.iRows);
    for (int i = 1; i <= c.iRows; i++) {
      const std::string Cell = "Attribute" + std::to_string(i) + "_Editor_1";
      EXPECT_NE(CATDlgWidgetDriver::FindWidget(pDialog, Cell), nullptr) << Cell;
    }
    const std::string NextCell = "Attribute" + std::to_string(c.iRows + 1) + "_Editor_1";
    EXPECT_EQ(CATDlgWidgetDriver::FindWidget(pDialog, NextCell), nullptr) << NextCell;
    EXPECT_EQ(CATDlgWidgetDriver::FindWidget(pDialog, "AddValuesPushButtonId") != nullptr, c.bAddValues);
    if (c.iRows != 2) {
      pDialog->SetVisibility(CATDlgShow);
      KDNGVFakeGlobal* pGlobal = KDNGVInstallGlobal<KDNGVFakeGlobal>();
      ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "OK")) << CATDlgWidgetDriver::LastError();
      EXPECT_EQ(pGlobal->m_InfoList,
                std::vector<std::string>{"M1:The synchronisation information needs two rows of values (a lower and an "
                                         "upper value per column), but this dialog has " +
                                         std::to_string(c.iRows) + ". Nothing was set."});
      EXPECT_EQ(pGlobal->m_InfoListMessageKinds, std::vector<std::string>{"error"});
      EXPECT_FALSE(pDialog->IsBeingDestroyed()) << "the dialog stays for the user";
      KDNGlobVarsUtil::SetGlobalInterfaceStandIn(nullptr);
    }
    pDialog->RequestDelayedDestruction();
    RunLoop();
  }
  m_SchemaXml = Original;
  InstallSchema();
}

}  // namespace
