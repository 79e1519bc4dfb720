// A preset value written into a form's field by the field's name.

#include <gtest/gtest.h>

#include "CATDlgEditor.h"
#include "KDNFormFrameTestSupport.h"
#include "KDNUserInterfaceUtil.h"

namespace kdn_uiutils_presets_test {

using namespace kdn_formframe_test;

// Writes a preset into a form field by name through the formframe fixture, then checks the field's
// value, its previous value and its editor, and the calls that are refused.
class UiUtilsPresets : public FormFrameTest {};

TEST_F(UiUtilsPresets, APresetGoesIntoTheFirstSingleValueFieldOfItsName) {
  KDNFormAttrListCont* pCont = Built("FrameForm");
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::SetAttributeValue("fr_text", "preset", pCont)));
  KDNDialogElementContainer* pField = FieldOf(pCont, "fr_text");
  ASSERT_NE(nullptr, pField);
  EXPECT_EQ("preset", kdn_test::Narrow(pField->GetValue()));
  EXPECT_EQ("preset", kdn_test::Narrow(pField->GetPreviousValue(FALSE))) << "a preset is no change";
  // The value must also reach the editor the user sees, not just the field's own data.
  CATDlgEditor* pEditor = dynamic_cast<CATDlgEditor*>(pField->GetDialogElement());
  ASSERT_NE(nullptr, pEditor);
  EXPECT_EQ("preset", kdn_test::Narrow(pEditor->GetText()));

  EXPECT_EQ("fail", kdn_test::Outcome(KDNUserInterfaceUtil::SetAttributeValue("fr_tags", "x", pCont)))
      << "a value set takes no single value";
  EXPECT_EQ("fail", kdn_test::Outcome(KDNUserInterfaceUtil::SetAttributeValue("FR_TEXT", "x", pCont)))
      << "names are compared with case";
  // Neither refused call may leave a trace, so the earlier preset still stands.
  EXPECT_EQ("preset", kdn_test::Narrow(pField->GetValue()));
  // A null container trips an assertion, a different outcome from the plain "fail" of an unmatched
  // name.
  EXPECT_EQ(kdn_test::kAssertionFailed + "pFormAttrListCont != NULL",
            kdn_test::Outcome(KDNUserInterfaceUtil::SetAttributeValue("fr_text", "x", nullptr)));
}

}  // namespace kdn_uiutils_presets_test
