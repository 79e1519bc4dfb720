// Dates typed into a form: the schema's date format described, typed texts
// checked against it and against the Gregorian calendar, and the user told
// what is wrong.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATDlgDialog.h"
#include "CATDlgEditor.h"
#include "CATDlgNotifyDriver.h"
#include "KDNDialogElementContainer.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNDialogUtil.h"
#include "KDNSchema.h"
#include "KDNSchemaDateFormat.h"
#include "KDNSchemaUtil.h"
#include "KDNTestSupport.h"

namespace forms_dates_test {

const char* const IsoFormat =
    "<dateFormat name=\"ISO\" separator=\"-\"><dateValue name=\"year\" length=\"4\"/>"
    "<dateValue name=\"month\" length=\"2\"/><dateValue name=\"day\" length=\"2\"/></dateFormat>";
const char* const GermanFormat =
    "<dateFormat name=\"DE\" separator=\". \"><dateValue name=\"day\" length=\"2\"/>"
    "<dateValue name=\"month\" length=\"2\"/><dateValue name=\"year\" length=\"4\"/></dateFormat>";

// The message numbers of the boxes shown since the last call ("" for none).
std::string ShownMessageNumbers() {
  std::string Numbers;
  for (const CATDlgNotifyDriver::Box& Box : CATDlgNotifyDriver::TakeShownBoxes()) {
    const std::string Title = Box.title.ConvertToStdString();
    Numbers += (Numbers.empty() ? "" : " ") + Title.substr(Title.rfind(' ') + 1);
  }
  return Numbers;
}

class FormsDatesTest : public ::testing::Test {
 protected:
  void SetUp() override { CATDlgNotifyDriver::Reset(); }
  void TearDown() override {
    CATDlgNotifyDriver::Reset();
    m_Schema.Uninstall();
  }
  // The current schema's date format, from a schema with the given one.
  KDNSchemaDateFormat* Format(const char* pcFormat) {
    kdn_current_schema_test::SchemaXml Xml;
    Xml.Add(pcFormat);
    EXPECT_EQ(S_OK, m_Schema.Install(Xml)) << m_Schema.LastError();
    KDNSchema* pSchema = nullptr;
    EXPECT_EQ(S_OK, KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema));
    KDNSchemaDateFormat* pFormat = nullptr;
    if (pSchema) EXPECT_EQ(S_OK, pSchema->GetDateFormatPtr(&pFormat));
    return pFormat;
  }
  kdn_current_schema_test::CurrentSchema m_Schema;
};

TEST_F(FormsDatesTest, TheFormatIsDescribedByItsLettersAndItsTotalLength) {
  KDNSchemaDateFormat* pIso = Format(IsoFormat);
  ASSERT_NE(nullptr, pIso);
  int iLength = 0;
  CATUnicodeString usDisplay;
  ASSERT_EQ(S_OK, KDNDialogUtil::GetDateFormatLengthAndDisplay(3, pIso, &iLength, &usDisplay));
  EXPECT_EQ("YYYY-MM-DD", usDisplay.ConvertToStdString());
  EXPECT_EQ(10, iLength);
  // Two parts: the sum of the two and still two separators.
  ASSERT_EQ(S_OK, KDNDialogUtil::GetDateFormatLengthAndDisplay(2, pIso, &iLength, &usDisplay));
  EXPECT_EQ("YYYY-MM", usDisplay.ConvertToStdString());
  EXPECT_EQ(8, iLength);

  KDNSchemaDateFormat* pGerman = Format(GermanFormat);
  ASSERT_NE(nullptr, pGerman);
  ASSERT_EQ(S_OK, KDNDialogUtil::GetDateFormatLengthAndDisplay(3, pGerman, &iLength, &usDisplay));
  EXPECT_EQ("DD. MM. YYYY", usDisplay.ConvertToStdString());
  EXPECT_EQ(12, iLength);
  EXPECT_EQ("AssertionFailedERR_1003 pSchemaDateFormat",
            kdn_test::ErrorOrNone(KDNDialogUtil::GetDateFormatLengthAndDisplay(3, nullptr, &iLength, &usDisplay)));
}

TEST_F(FormsDatesTest, TypedDatesAreCheckedByShapeAndCalendar) {
  KDNSchemaDateFormat* pIso = Format(IsoFormat);
  ASSERT_NE(nullptr, pIso);
  struct {
    const char* text;
    const char* outcome;  // "ok", "fail" (not of the format's shape)
    bool valid;
    const char* boxes;  // numbers of the messages shown
  } Cases[] = {
      {"2024-02-29", "ok", true, ""},
      {"2000-02-29", "ok", true, ""},
      {"2023-02-29", "ok", false, "1048"},
      {"1900-02-29", "ok", false, "1048"},
      {"2024-04-31", "ok", false, "1048"},
      {"2024-12-31", "ok", true, ""},
      {"2024-13-01", "ok", false, "1047"},
      {"2024-00-10", "ok", false, "1047"},
      {"0000-01-01", "ok", false, "1046"},
      {"0000-13-01", "ok", false, "1047"},
      {"2024-05-00", "ok", false, "1048"},
      {"abcd-05-01", "fail", true, ""},
      {"2024-5-011", "fail", true, ""},
      {"2024-05-01-1", "fail", true, ""},
      // Digits only: a sign or a blank within a part of the right length.
      {"2024-+5-01", "fail", true, ""},
      {"2024- 5-01", "fail", true, ""},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.text);
    unsigned char bValid = TRUE;
    EXPECT_EQ(c.outcome, kdn_test::Outcome(KDNDialogUtil::CheckDate(3, pIso, c.text, 10, "-", &bValid)));
    EXPECT_EQ(c.valid, bValid == TRUE);
    EXPECT_EQ(c.boxes, ShownMessageNumbers());
  }

  // A format of day, month and year with a two-character separator is read
  // by position.
  KDNSchemaDateFormat* pGerman = Format(GermanFormat);
  ASSERT_NE(nullptr, pGerman);
  unsigned char bValid = TRUE;
  EXPECT_EQ(S_OK, KDNDialogUtil::CheckDate(3, pGerman, "31. 12. 2024", 12, ". ", &bValid));
  EXPECT_TRUE(bValid);
  EXPECT_EQ(S_OK, KDNDialogUtil::CheckDate(3, pGerman, "31. 11. 2024", 12, ". ", &bValid));
  EXPECT_FALSE(bValid);
  EXPECT_EQ("1048", ShownMessageNumbers());
}

TEST_F(FormsDatesTest, TheDateReaderStoresTheTypedTextOnlyWhenItIsADate) {
  ASSERT_NE(nullptr, Format(IsoFormat));
  CATDlgDialog* pDialog = new CATDlgDialog(nullptr, "TSTDates");
  CATDlgEditor* pEditor = new CATDlgEditor(pDialog, "due_date");
  KDNDialogElementContainer Field;
  Field.SetWidgetType("Date");
  Field.SetDialogElement(pEditor);
  struct {
    const char* text;
    bool required;
    bool filled;
    const char* stored;  // the value afterwards (from "old")
    const char* boxes;
  } Cases[] = {
      {"2024-05-01", true, true, "2024-05-01", ""},
      {"", true, false, "", ""},
      {"", false, true, "", ""},
      {"*", true, true, "*", ""},
      {"24-05-01", false, false, "old", "1045"},
      {"2024/05/01", false, false, "old", "1045"},
      {"2024-5-011", false, false, "old", "1045"},
      {"abcd-05-01", false, false, "old", "1045"},
      {"2023-02-29", false, false, "old", "1048"},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.text);
    Field.SetRequired(c.required ? TRUE : FALSE);
    Field.SetValue("old", FALSE, FALSE);
    pEditor->SetText(c.text);
    unsigned char bFilled = !c.filled;
    ASSERT_EQ(S_OK, KDNDialogUtil::GetDateEditorAttrValue(&Field, &bFilled));
    EXPECT_EQ(c.filled, bFilled == TRUE);
    EXPECT_EQ(c.stored, Field.GetValue().ConvertToStdString());
    EXPECT_EQ(c.boxes, ShownMessageNumbers());
  }
  // The format told to the user is the schema's.
  pEditor->SetText("2024/05/01");
  unsigned char bFilled = TRUE;
  ASSERT_EQ(S_OK, KDNDialogUtil::GetDateEditorAttrValue(&Field, &bFilled));
  const std::vector<CATDlgNotifyDriver::Box> Boxes = CATDlgNotifyDriver::TakeShownBoxes();
  ASSERT_EQ(1u, Boxes.size());
  EXPECT_NE(std::string::npos, Boxes[0].text.ConvertToStdString().find("YYYY-MM-DD"));

  // A format of two parts makes every typed date fail the read.
  Format("<dateFormat name=\"Short\" separator=\"-\"><dateValue name=\"year\" length=\"4\"/>"
         "<dateValue name=\"month\" length=\"2\"/></dateFormat>");
  pEditor->SetText("2024-05");
  EXPECT_EQ("fail", kdn_test::Outcome(KDNDialogUtil::GetDateEditorAttrValue(&Field, &bFilled)));
  EXPECT_EQ("1044", ShownMessageNumbers());
  // Without a date format the schema cannot say what a date is.
  ASSERT_EQ(S_OK, m_Schema.Install(kdn_current_schema_test::SchemaXml()));
  pEditor->SetText("2024-05-01");
  EXPECT_TRUE(FAILED(KDNDialogUtil::GetDateEditorAttrValue(&Field, &bFilled)));
  Field.SetDialogElement(nullptr);
  EXPECT_EQ("AssertionFailedERR_1003 pDialogEditor != NULL",
            kdn_test::ErrorOrNone(KDNDialogUtil::GetDateEditorAttrValue(&Field, &bFilled)));
  pDialog->Release();
  CATApplication::MainApplication()->RunUntilIdle();
}

}  // namespace forms_dates_test
