// The custom context action keeps its own copy of the action name: the
// creator's string (a header's copy, a query dialog's menu entry) may be
// gone by the time the command runs. With nothing selected that supports
// the action, the user is told so by the action's name and nothing is sent;
// a selection in a CATIA window carries no PDM node and is left out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATDlgNotifyDriver.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATFrmEditor.h"
#include "CATIEditor.h"
#include "KDNCusCtxActionCmd.h"
#include "KDNGlobVarsUtil.h"
#include "KDNLocalCommandsTestFixture.h"
#include "KDNNewWindowCmd.h"

namespace {

class CustomActionCommand : public KDNInteractiveCommandTest {};

TEST_F(CustomActionCommand, KeepsItsOwnCopyOfTheActionName) {
  // An empty PDM window is the current window: nothing is selected.
  KDNGlobVarsUtil::SetLoginOk(TRUE);
  KDNGlobVarsUtil::SetPromptInternalErrors(TRUE);
  new KDNNewWindowCmd();
  CATApplication::MainApplication()->RunUntilIdle();
  CATUnicodeString* pusName = new CATUnicodeString("Approve");
  KDNCusCtxActionCmd* pCmd = new KDNCusCtxActionCmd(pusName, NULL_var);
  *pusName = "Overwritten";
  delete pusName;
  // Made as a command, it is activated by the loop.
  ASSERT_NE(nullptr, pCmd);
  CATApplication::MainApplication()->RunUntilIdle();
  const std::vector<CATDlgNotifyDriver::Box> Boxes = CATDlgNotifyDriver::TakeShownBoxes();
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].title.ConvertToStdString(), "Information 1903");
  EXPECT_EQ(Boxes[0].text.ConvertToStdString(), "The action \"Approve\" applies to none of the selected objects.");
}

// In a part window the selection is the part's root product, which has no
// PDM node to act on: it is left out, and nothing supports the action.
TEST_F(CustomActionCommand, ASelectionInACatiaWindowIsLeftOut) {
  KDNGlobVarsUtil::SetPromptInternalErrors(TRUE);
  CATDocument* pPart = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pPart));
  ASSERT_TRUE(CATIEditor_var(pPart)->GetEditor()->CreateDefaultWindow());
  const CATUnicodeString usName("Approve");
  new KDNCusCtxActionCmd(&usName, NULL_var);
  CATApplication::MainApplication()->RunUntilIdle();
  const std::vector<CATDlgNotifyDriver::Box> Boxes = CATDlgNotifyDriver::TakeShownBoxes();
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].title.ConvertToStdString(), "Information 1903") << Boxes[0].text.ConvertToStdString();
  CATDocumentServices::Remove(*pPart);
}

// Made without an action name (a header without argument), it does nothing.
TEST_F(CustomActionCommand, WithoutAnActionNameNothingHappens) {
  KDNCusCtxActionCmd* pCmd = new KDNCusCtxActionCmd(nullptr, NULL_var);
  pCmd->Activate(nullptr, nullptr);
  CATApplication::MainApplication()->RunUntilIdle();
  EXPECT_TRUE(CATDlgNotifyDriver::TakeShownBoxes().empty());
}

}  // namespace
