// The information of server-driven dialogs: the values of the server's
// answer per dialog key, and the context of the dialog information of an
// update, which serves one reader.

#include <gtest/gtest.h>

#include <string>

#include "KDNDynDlgConstants.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNHashTableCatBaseUnknownNvSetValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNTestSupport.h"
#include "KDNUiTestNodes.h"
#include "KDNUserInterfaceUtil.h"

namespace {

using kdn_test::Outcome;

using kdn_ui_test::Made;

class UiUtilDialogInfo : public KDNGlobVarsTest {};

// The table has two levels of key: the dialog key, then "DlgAttrVals" or "CtrlAttrVals". The call
// under test looks up both names for one dialog key and hands back each object it finds.
TEST_F(UiUtilDialogInfo, TheAnswersValuesAreTakenPerDialogKey) {
  const KDNINodeAttributes_var spPrimaryValues = Made<KDNINodeAttributes_var>("KDNNode");
  const KDNINodeAttributes_var spPrimaryControls = Made<KDNINodeAttributes_var>("KDNNode");
  const KDNINodeAttributes_var spSecondaryValues = Made<KDNINodeAttributes_var>("KDNNode");
  // This object fills the output handles before each call, so a handle the call left alone can be
  // told from one it set, even from one it set to null.
  const KDNINodeAttributes_var spBefore = Made<KDNINodeAttributes_var>("KDNNode");
  // Null handles would compare equal to each other and let the rows below pass without proving
  // anything.
  ASSERT_TRUE(!!spPrimaryValues && !!spPrimaryControls && !!spSecondaryValues && !!spBefore);
  CATHashTabKDNHashTableCatBaseUnknownNvSetValue Ht(KDNHashTableCatBaseUnknownNvSetValue::Hash,
                                                    KDNHashTableCatBaseUnknownNvSetValue::Compare, 20);
  ASSERT_EQ(S_OK, KDNHtUtil::SetValue("Primary", "DlgAttrVals", CATBaseUnknown_var(spPrimaryValues), &Ht));
  ASSERT_EQ(S_OK, KDNHtUtil::SetValue("Primary", "CtrlAttrVals", CATBaseUnknown_var(spPrimaryControls), &Ht));
  // "Secondary" gets no control values, so its row shows that one missing entry neither fails the
  // call nor changes the controls handle.
  ASSERT_EQ(S_OK, KDNHtUtil::SetValue("Secondary", "DlgAttrVals", CATBaseUnknown_var(spSecondaryValues), &Ht));
  struct Row {
    const char* key;
    bool askControls;
    // The rows refer to the handles declared above instead of holding their own, so those must
    // stay in place while the rows are used.
    const KDNINodeAttributes_var& values;
    const KDNINodeAttributes_var& controls;
  } Rows[] = {
      {"Primary", true, spPrimaryValues, spPrimaryControls},
      {"Primary", false, spPrimaryValues, spBefore},
      {"Secondary", true, spSecondaryValues, spBefore},
      {"Unknown", true, spBefore, spBefore},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(std::string(r.key) + (r.askControls ? " with controls" : ""));
    KDNINodeAttributes_var spValues = spBefore, spControls = spBefore;
    // The pointer for the controls may be null when the caller does not want them. A key that is
    // not in the table, "Unknown", is no error either: the call succeeds and both handles keep
    // spBefore.
    EXPECT_EQ(Outcome(KDNUserInterfaceUtil::GetDialogOutputAttrValInfoFromHt(Ht, r.key, &spValues,
                                                                            r.askControls ? &spControls : nullptr)),
              "ok");
    EXPECT_TRUE(spValues == r.values);
    EXPECT_TRUE(spControls == r.controls);
  }
  // An empty dialog key is refused, unlike an unknown one.
  KDNINodeAttributes_var spValues;
  EXPECT_EQ(Outcome(KDNUserInterfaceUtil::GetDialogOutputAttrValInfoFromHt(Ht, "", &spValues, nullptr)),
            kdn_test::kAssertionFailed + "usDlgEntryKey.GetLengthInChar() > 0");
  // The pointer for the values is required, while the null one for the controls draws no
  // complaint.
  EXPECT_EQ(Outcome(KDNUserInterfaceUtil::GetDialogOutputAttrValInfoFromHt(Ht, "Primary", nullptr, nullptr)),
            kdn_test::kAssertionFailed + "pspINodeAttributesOnDlgAttrValueObj != NULL");
  KDNHashTableUtil::RemoveAll(&Ht, 1);
}

// "Dlg-InfoContext" is read once; a duplication with a source file makes
// the context "Duplicate" unless one was set.
TEST_F(UiUtilDialogInfo, TheDialogInfoContextServesOneReader) {
  // Each row gives the results of two reads in a row from one context. In the last row the first
  // read takes "PdmUpdate" and uses it up; the second finds no set context, but the duplication
  // source is still there, so it gives "Duplicate".
  struct Row {
    const char* name;
    const char* set;  // "Dlg-InfoContext" before the calls (null: not set)
    bool duplicate;
    const char* first;
    const char* second;
  } Rows[] = {
      {"nothing set", nullptr, false, "Init", "Init"},
      {"a context set", "Create", false, "Create", "Init"},
      {"a duplication", nullptr, true, "Duplicate", "Duplicate"},
      {"a context set during a duplication", "PdmUpdate", true, "PdmUpdate", "Duplicate"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    // Reading changes the context and a duplication source stays in it, so every row needs a fresh
    // one.
    KDNIPdmUpdCtx_var spCtx = Made<KDNIPdmUpdCtx_var>("KDNContext");
    ASSERT_TRUE(!!spCtx);
    if (r.set) ASSERT_EQ(S_OK, spCtx->SetUpdInfoAttr(usUPDINFO_DLG_INFO_CONTEXT, r.set));
    if (r.duplicate) {
      const CATBaseUnknown_var spFile = Made<CATBaseUnknown_var>("KDNPdmObjNode");
      // The source file alone is enough to mark a duplication; the first node is left null.
      ASSERT_EQ(S_OK, spCtx->SetSourcePdmNodesForDuplicate(NULL_var, spFile, FALSE, FALSE));
    }
    // No row expects "x", so a call that succeeded without writing its result would be noticed.
    CATUnicodeString usContext = "x";
    EXPECT_EQ(Outcome(KDNUserInterfaceUtil::GetDialogInfoContext(&spCtx, &usContext)), "ok");
    EXPECT_EQ(kdn_test::Narrow(usContext), r.first);
    // Nothing is set between the two reads, so a different result can only come from the first
    // read.
    EXPECT_EQ(Outcome(KDNUserInterfaceUtil::GetDialogInfoContext(&spCtx, &usContext)), "ok");
    EXPECT_EQ(kdn_test::Narrow(usContext), r.second);
  }
  // A valid pointer to a null handle and a null pointer are told apart: the first gives the
  // missing-interface error, the second a failed assertion.
  KDNIPdmUpdCtx_var spNone;
  CATUnicodeString usContext;
  EXPECT_EQ(Outcome(KDNUserInterfaceUtil::GetDialogInfoContext(&spNone, &usContext)),
            "NoInterfaceERR_1002 spIPdmUpdCtx");
  EXPECT_EQ(Outcome(KDNUserInterfaceUtil::GetDialogInfoContext(nullptr, &usContext)),
            kdn_test::kAssertionFailed + "pspIPdmUpdCtx != NULL");
  // The context handle is null here too, yet the missing output pointer is what gets reported, so
  // the pointer is checked before the handle.
  EXPECT_EQ(Outcome(KDNUserInterfaceUtil::GetDialogInfoContext(&spNone, nullptr)),
            kdn_test::kAssertionFailed + "pusDialogInfoContext != NULL");
}

}  // namespace
