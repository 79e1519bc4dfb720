// The editor text writer: a missing editor is only traced, the text is
// written as given, and a password editor's text never reaches the trace.

#include <gtest/gtest.h>

#include <string>

#include "CATDlgEditor.h"
#include "CATDlgUtility.h"
#include "CATCommandSelector.h"
#include "CATListPtrKDNDialogElementContainer.h"
#include "KDNDialogElementContainer.h"
#include "KDNTestSupport.h"
#include "KDNTraceTestSupport.h"
#include "KDNUserInterfaceUtil.h"

namespace {

class UiUtilsEditorText : public KDNTraceTest {};

TEST_F(UiUtilsEditorText, WritesTracesAndNeverTracesAPassword) {
  // The most talkative level: every scope and every trace statement.
  StartTracing("ON3");
  KDNUserInterfaceUtil::SetDlgEditorText("lost", nullptr, 0);
  EXPECT_NE(std::string::npos, Output().find("pDlgEditor == NULL -> returning !"));

  CATDlgEditor* pEditor = new CATDlgEditor(nullptr, "item_number", 0);
  KDNUserInterfaceUtil::SetDlgEditorText("A-100", pEditor, 0);
  EXPECT_EQ("A-100", pEditor->GetText().ConvertToStdString());
  EXPECT_NE(std::string::npos, Output().find("A-100"));
  KDNUserInterfaceUtil::SetDlgEditorText("", pEditor, 0);
  EXPECT_EQ("", pEditor->GetText().ConvertToStdString()) << "the empty text empties the editor";

  CATDlgEditor* pPassword = new CATDlgEditor(nullptr, "KDNLoginPassword", CATDlgEdtPassword);
  KDNUserInterfaceUtil::SetDlgEditorText("Zq7-canary-pw", pPassword, 0);
  const std::string Trace = Output();
  EXPECT_EQ(std::string::npos, Trace.find("canary")) << Trace;
  EXPECT_NE(std::string::npos, Trace.find("<hidden, 13 characters>")) << Trace;
  EXPECT_EQ("*************", pPassword->GetText().ConvertToStdString());

  pEditor->RequestDelayedDestruction();
  pPassword->RequestDelayedDestruction();
  CATCommandSelector::DestroyPending();
}

// The trace of a form's values: one line per field, value sets joined, the
// password field's value only as its length.
TEST_F(UiUtilsEditorText, FormValuesTracedWithoutThePassword) {
  KDNDialogElementContainer Single, Set, Neither, Password;
  Single.SetName("item_number");
  Single.SetIsSingleValue(1);
  Single.SetValue("A-1", FALSE, FALSE);
  Set.SetName("colors");
  Set.SetIsValueSet(1);
  Set.SetValueSet(kdn_test::ListOf({"red", "blue"}), FALSE);
  Neither.SetName("pairs");
  Password.SetName("KDNLoginPassword");
  Password.SetIsSingleValue(1);
  Password.SetValue("Zq7-canary-pw", FALSE, FALSE);
  CATListPtrKDNDialogElementContainer Fields;
  for (KDNDialogElementContainer* pField : {&Single, &Set, &Neither, &Password}) Fields.Append(pField);

  StartTracing("ON3");
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::PrintDlgAttrs(Fields, "the form")));
  const std::string Trace = Output();
  for (const char* pcLine : {"the form", "(1/4): 'item_number' -> 'A-1'", "(2/4): 'colors' -> 'red|blue'",
                             "(3/4): 'pairs' -> ''", "(4/4): 'KDNLoginPassword' -> '<hidden"})
    EXPECT_NE(std::string::npos, Trace.find(pcLine)) << pcLine << "\n" << Trace;
  EXPECT_EQ(std::string::npos, Trace.find("canary")) << Trace;
}

}  // namespace
