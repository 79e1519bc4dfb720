// The check of a form's values before they are sent: allowed lengths (not
// for display-only fields), characters a file-name attribute may not hold
// (display-only fields too), only the first offending field reported, and a
// field whose attribute the schema does not know.

#include "KDNFormFrameTestSupport.h"
#include "KDNUserInterfaceUtil.h"

namespace kdn_uiutil_attrchecks_test {

using namespace kdn_formframe_test;

class UiUtilAttrChecksTest : public FormFrameTest {
 protected:
  // The outcome, the flag and the boxes shown ("title: text", one a box).
  static std::string Checked(KDNFormAttrListCont* pCont) {
    CATDlgNotifyDriver::TakeShownBoxes();
    unsigned char bValid = 7;
    const HRESULT hr = KDNUserInterfaceUtil::CheckAttributeValues(pCont, &bValid);
    std::string Result = FAILED(hr) ? kdn_test::ErrorOrNone(hr) : std::string(bValid ? "valid" : "invalid");
    for (const CATDlgNotifyDriver::Box& Box : CATDlgNotifyDriver::TakeShownBoxes())
      Result += " / " + Text(Box.title) + ": " + Text(Box.text);
    return Result;
  }
};

TEST_F(UiUtilAttrChecksTest, LengthsAndFileNameCharactersAreCheckedAndTheFirstOffenderIsShown) {
  KDNFormAttrListCont* pCont = Built("FrameForm");
  KDNDialogElementContainer* pText = FieldOf(pCont, "fr_text");  // no file name
  KDNDialogElementContainer* pFile = FieldOf(pCont, "fr_file");  // a file name
  struct Row {
    const char* what;
    int allowed;
    bool displayOnly;
    const char *text, *file;
    const char* result;  // the start of Checked
  };
  for (const Row& row : std::vector<Row>{
           {"within the length", 10, false, "0123456789", "a.CATPart", "valid"},
           {"one character too many", 10, false, "0123456789X", "a.CATPart", "invalid / Error"},
           {"no limit", 0, false, "0123456789X", "a.CATPart", "valid"},
           {"a negative limit", -1, false, "0123456789X", "a.CATPart", "valid"},
           {"display-only is not length-checked", 10, true, "0123456789X", "a.CATPart", "valid"},
           {"characters counted, not bytes", 3, false, "\xC3\x98\xC3\x98\xC3\x98", "a.CATPart", "valid"},
           {"an invalid character in a file name", 0, false, "x", "a*b", "invalid / Warning"},
           {"the same character in another attribute", 0, false, "a*b", "ok", "valid"},
           {"a display-only file name is still checked", 0, true, "x", "a|b", "invalid / Warning"},
       }) {
    SCOPED_TRACE(row.what);
    pText->SetVisibleAndAllowedLength(10, row.allowed);
    pText->SetDisplayOnly(row.displayOnly);
    pFile->SetDisplayOnly(row.displayOnly);
    ASSERT_EQ(S_OK, pText->SetValue(row.text, FALSE, FALSE));
    ASSERT_EQ(S_OK, pFile->SetValue(row.file, FALSE, FALSE));
    const std::string Result = Checked(pCont);
    EXPECT_EQ(row.result, Result.substr(0, std::string(row.result).size())) << Result;
    if (std::string(row.result) == "valid") EXPECT_EQ("valid", Result);
  }
  // Only the first offender in form order is reported (fr_file comes before
  // fr_text); the boxes name the field, its value and the limit.
  pText->SetDisplayOnly(FALSE);
  pFile->SetDisplayOnly(FALSE);
  pText->SetVisibleAndAllowedLength(10, 4);
  ASSERT_EQ(S_OK, pText->SetValue("12345", FALSE, FALSE));
  ASSERT_EQ(S_OK, pFile->SetValue("a*b", FALSE, FALSE));
  EXPECT_EQ("invalid / Warning 1039: The attribute \"fr_file\" contains invalid characters: a*b", Checked(pCont));
  ASSERT_EQ(S_OK, pFile->SetValue("ab", FALSE, FALSE));
  const std::string Result = Checked(pCont);
  EXPECT_EQ(0u, Result.find("invalid / Error 1140: ")) << Result;
  for (const char* pcPart : {"fr_text", "12345", "4"}) EXPECT_NE(std::string::npos, Result.find(pcPart)) << Result;
}

TEST_F(UiUtilAttrChecksTest, OnlySingleValuesAreCheckedAndAnUnknownAttributeFailsTheCheckNamingIt) {
  // A value set of a file-name attribute is passed over.
  KDNFormAttrListCont* pCont = Built("FrameForm");
  KDNDialogElementContainer* pTags = FieldOf(pCont, "fr_tags");
  pTags->SetVisibleAndAllowedLength(10, 1);
  ASSERT_EQ(S_OK, pTags->SetValueSet(List({"long value", "a*b"}), FALSE));
  EXPECT_EQ("valid", Checked(pCont));

  // "fr_extra" is no attribute of the schema: the check fails with the flag
  // still true and the message that names the missing attribute (for the
  // caller to show), and shows nothing itself.
  KDNFormAttrListCont* pOther = Built("FrameOther");
  unsigned char bValid = FALSE;
  const HRESULT hr = KDNUserInterfaceUtil::CheckAttributeValues(pOther, &bValid);
  EXPECT_EQ("KDNMessageUtil.XmlElementMissing_1006 fr_extra", kdn_test::ErrorOrNone(hr));
  EXPECT_TRUE(bValid);
  EXPECT_EQ(0u, CATDlgNotifyDriver::TakeShownBoxes().size());

  EXPECT_EQ("AssertionFailedERR_1003 pFormAttrListCont",
            kdn_test::ErrorOrNone(KDNUserInterfaceUtil::CheckAttributeValues(nullptr, &bValid)));
  EXPECT_EQ("AssertionFailedERR_1003 pbValuesValid",
            kdn_test::ErrorOrNone(KDNUserInterfaceUtil::CheckAttributeValues(pCont, nullptr)));
}

}  // namespace kdn_uiutil_attrchecks_test
