// The editor text writer: a missing editor is only traced, the text is
// written as given, and a password editor's text never reaches the trace.

#include <gtest/gtest.h>

#include <string>

#include "CATDlgEditor.h"
#include "CATDlgUtility.h"
#include "CATCommandSelector.h"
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

}  // namespace
