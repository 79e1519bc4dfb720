// A person filling a schema form: the edits of the password editor give
// exactly the typed password, and every widget kind changed by hand is read
// back into its field; what a person could not change is refused.

#include "KDNMd5Util.h"
#include "CATDlgWidgetDriver.h"
#include "KDNFormsTestSupport.h"

namespace kdn_forms_input_test {

using namespace kdn_forms_test;

class FormsInputTest : public FormsTest {
 protected:
  // A path that finds nothing is recorded as a failure with the driver's last error, but the test
  // runs on and null is returned. A caller that needs the widget for more than one driver call
  // should assert on the result itself.
  CATDialog* Widget(const char* pcPath) {
    CATDialog* pWidget = CATDlgWidgetDriver::FindWidget(m_pDialog, pcPath);
    EXPECT_NE(nullptr, pWidget) << pcPath << ": " << CATDlgWidgetDriver::LastError();
    return pWidget;
  }
  // The password string of the test schema ("MD5") for the text.
  static std::string Digest(const char* pcText) {
    KDNMd5Util Md5;
    CATUnicodeString usDigest;
    Md5.digestCATUnicodeString(pcText, &usDigest);
    return Text(usDigest);
  }
  // GetPwdStr gets no password here, so it answers from the buffer that the editor's input
  // callback fills. The result is therefore what the edits left behind, already encoded as the
  // schema says.
  std::string Sent() {
    CATUnicodeString usStr;
    EXPECT_EQ(S_OK, KDNDialogUtil::GetPwdStr(&usStr));
    return Text(usStr);
  }
};

TEST_F(FormsInputTest, ThePasswordIsExactlyWhatThePersonTyped) {
  KDNSchemaForm* pLogin = nullptr;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetLoginFormPtr(&pLogin));
  int iRow = 0;
  // Form elements are counted from 1 up to and including the count. The row counter starts at 0
  // outside the loop and is handed over by address, so one counter serves all elements of the
  // form.
  for (int i = 1; i <= pLogin->GetFormElementCount(); ++i) {
    KDNSchemaFormElement* pElement = nullptr;
    ASSERT_EQ(S_OK, pLogin->GetFormElementPtr(i, &pElement));
    ASSERT_EQ(S_OK, KDNDialogUtil::BuildDialogElement(pElement, pLogin, m_pDialog->Frame(), &iRow, &m_Fields, NULL_var,
                                                      FALSE, nullptr, FALSE, NULL_var, NULL_var, FALSE));
  }
  CATDialog* pPassword = Widget("KDNLoginPassword");
  // Widget() has only noted a missing editor; without this stop every step below would drive a
  // null widget.
  ASSERT_NE(nullptr, pPassword);
  using Driver = CATDlgWidgetDriver;
  // One edit: at the position, counted from 0 in characters, so many characters are removed and
  // the text is put in their place. On "geheim" the step {2, 2, "x"} takes out "he" and gives
  // "gexim". Characters are not bytes: "pässwort" has 8 of them in 9 UTF-8 bytes, so position 8 is
  // its end.
  struct Step {
    int position, removed;
    const char* inserted;
  };
  struct {
    const char* what;
    std::vector<Step> steps;
    const char* expected;
  } Cases[] = {
      {"typed one by one", {{0, 0, "g"}, {1, 0, "e"}, {2, 0, "h"}, {3, 0, "e"}, {4, 0, "i"}, {5, 0, "m"}}, "geheim"},
      {"inserted in front", {{0, 0, "ab"}, {0, 0, "X"}}, "Xab"},
      {"deleted in the middle", {{0, 0, "geheim"}, {2, 1, ""}}, "geeim"},
      {"overtyped in the middle", {{0, 0, "geheim"}, {2, 2, "x"}}, "gexim"},
      {"pasted over all", {{0, 0, "abc"}, {0, 3, "wxyz"}}, "wxyz"},
      {"a star typed", {{0, 0, "x*"}, {2, 0, "z"}}, "x*z"},
      {"backspace", {{0, 0, "abc"}, {2, 1, ""}}, "ab"},
      {"non-ASCII", {{0, 0, "pässwort"}, {8, 0, "ß"}}, "pässwortß"},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.what);
    // Empties the editor left filled by the case before, because the first step of each case
    // counts its position in an empty text.
    ASSERT_EQ(S_OK, Driver::Type(pPassword, ""));
    // The order matters, since each position refers to the text the step before has left: "ab" and
    // then "X" at 0 gives "Xab".
    for (const Step& s : c.steps) ASSERT_EQ(S_OK, Driver::Edit(pPassword, s.position, s.removed, s.inserted));
    ASSERT_EQ(S_OK, Driver::Commit());
    EXPECT_EQ(Digest(c.expected), Sent());
    // The editor and the form show stars only.
    const std::string Stars(CATUnicodeString(c.expected).GetLengthInChar(), '*');
    // One star per character, not per byte: "pässwortß" is 9 characters in 11 bytes and must show
    // 9 stars.
    EXPECT_EQ(Stars, Driver::ShownValue(pPassword));
    unsigned char bFilled = FALSE;
    ASSERT_EQ(S_OK, KDNDialogUtil::UpdateValuesFromWidgets(&m_Fields, &bFilled, nullptr, FALSE));
    // Reading the form back puts the stars into the field, so the field's value cannot serve as
    // the password; that comes from the buffer.
    EXPECT_EQ(Stars, Text(Field("KDNLoginPassword")->GetValue()));
  }
  // "wxyz" was pasted in an earlier case, so this also finds a password that outlived the later
  // edits.
  EXPECT_EQ(std::string::npos, Driver::Dump(m_pDialog).find("wxyz"));
}

TEST_F(FormsInputTest, EveryWidgetKindChangedByAPersonIsReadBack) {
  using Driver = CATDlgWidgetDriver;
  ASSERT_EQ(S_OK, Build("FormsAll"));
  ASSERT_EQ(S_OK, Driver::Type(Widget("item_number"), "P-7"));
  ASSERT_EQ(S_OK, Driver::Type(Widget("description"), "one\ntwo"));
  ASSERT_EQ(S_OK, Driver::Select(Widget("material"), "Copper"));
  ASSERT_EQ(S_OK, Driver::Check(Widget("released"), true));
  ASSERT_EQ(S_OK, Driver::Check(Widget("options/Brass"), true));
  ASSERT_EQ(S_OK, Driver::Choose(Widget("colour/Brass")));
  ASSERT_EQ(S_OK, Driver::Type(Widget("due_date"), "2023-12-31"));
  ASSERT_EQ(S_OK, Driver::Select(Widget("plant"), 3));
  ASSERT_EQ(S_OK, Driver::SelectRows(Widget("tags"), {0, 1, 3}));
  ASSERT_EQ(S_OK, Driver::Select(Widget("coating"), "Steel"));
  ASSERT_EQ(S_OK, Driver::Commit());
  // What a person could not change.
  EXPECT_EQ(E_ACCESSDENIED, Driver::Type(Widget("site"), "Paris"));
  // The material is changed by choosing a line; a typed text is refused, and the Copper chosen
  // above must still be read back.
  EXPECT_EQ(E_ACCESSDENIED, Driver::Type(Widget("material"), "Gold"));

  unsigned char bFilled = FALSE;
  CATUnicodeString usFirstUnfilled;
  ASSERT_EQ(S_OK, KDNDialogUtil::UpdateValuesFromWidgets(&m_Fields, &bFilled, &usFirstUnfilled, FALSE));
  // The form counts as filled although line1, owner and picture are empty, so an empty text there
  // is no unfilled field.
  EXPECT_TRUE(bFilled);
  std::string Values;
  for (int i = 1; i <= m_Fields.Size(); ++i) Values += Text(m_Fields[i]->GetName()) + "=" + Value(m_Fields[i]) + " ";
  // Fields hold the names behind the shown texts: Copper is read as C3, Brass as B2 and Steel as
  // A1. Single values stand in quotes, value sets in brackets and name-value pairs in braces. The
  // blank at the end comes from the loop, which adds one after every field.
  EXPECT_EQ(
      "item_number='P-7' description=[one|two] material='C3' released='Y' line1='' options=[B2] colour='B2' "
      "due_date='2023-12-31' plant='C3' tags=[A1|C3] finish={} site='Berlin' coating='A1' owner='' picture='' ",
      Values);

  // A wrong date is told and not taken.
  ASSERT_EQ(S_OK, Driver::Type(Widget("due_date"), "2023-02-29"));
  ASSERT_EQ(S_OK, Driver::Commit());
  // The call itself succeeds on a wrong date; the refusal shows in the flag, the name of the first
  // unfilled field and the message box, while the field keeps its earlier date.
  ASSERT_EQ(S_OK, KDNDialogUtil::UpdateValuesFromWidgets(&m_Fields, &bFilled, &usFirstUnfilled, FALSE));
  EXPECT_FALSE(bFilled);
  EXPECT_EQ("due_date", Text(usFirstUnfilled));
  EXPECT_EQ("2023-12-31", Text(Field("due_date")->GetValue()));
  const std::vector<CATDlgNotifyDriver::Box> Boxes = CATDlgNotifyDriver::TakeShownBoxes();
  ASSERT_EQ(1u, Boxes.size());
  EXPECT_NE(std::string::npos, Text(Boxes[0].title).find("1048"));
}

}  // namespace kdn_forms_input_test
