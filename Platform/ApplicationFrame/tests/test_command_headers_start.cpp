// Command headers started by the user: refused while unavailable, else the
// command made by class name with the header's argument and activated by the
// loop; copies, resource levels and the record of state changes; the layout
// publishing the activation of its windows.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CATAfrTestLog.h"
#include "CATApplication.h"
#include "CATApplicationFrame.h"
#include "CATCommandCreation.h"
#include "CATCommandHeader.h"
#include "CATCommandSelector.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"

namespace {

std::vector<std::string> g_StartLog;

// A command that notes the argument it was made with, and ends when it is
// activated.
class StartTestCmd : public CATCommand {
 public:
  explicit StartTestCmd(void* iArgument) : CATCommand(nullptr, "StartTestCmd") {
    g_StartLog.push_back("made with " + std::to_string(iArgument ? *static_cast<int*>(iArgument) : -1));
    RequestStatusChange(CATCommandMsgRequestExclusiveMode);
  }
  CATStatusChangeRC Activate(CATCommand*, CATNotification*) override {
    g_StartLog.push_back("activated");
    RequestDelayedDestruction();
    return CATStatusChangeRCCompleted;
  }
  ~StartTestCmd() override { g_StartLog.push_back("destroyed"); }
};

CATCommand* fctCreateStartTestCmd(void* iArgument) { return new StartTestCmd(iArgument); }
CATCommand* fctCreateStartTestNothing(void*) { return nullptr; }

}  // namespace

CATImplementCommandCreation(StartTestCmd);

namespace {

std::string StartLogText() { return CATAfrTakeLog(g_StartLog); }

TEST(CommandHeaderStart, RefusedWhileUnavailableElseTheCommandOfItsClassRunsFromTheLoop) {
  int argument = 1;
  CATCommandHeader* pHeader = new CATCommandHeader("TSTStartHdr", "TSTNoSuchLibrary", "StartTestCmd", &argument);
  CATApplication* pLoop = CATApplication::MainApplication();
  pLoop->RunUntilIdle();
  CATCommandSelector::TakeRecord();

  CATCommand* pCommand = nullptr;
  pHeader->BecomeUnavailable();
  EXPECT_EQ(E_ACCESSDENIED, pHeader->StartCommand(&pCommand));
  EXPECT_EQ(nullptr, pCommand);
  EXPECT_EQ(StartLogText(), "") << "nothing is made";

  pHeader->BecomeAvailable();
  ASSERT_EQ(S_OK, pHeader->StartCommand(&pCommand));
  EXPECT_NE(nullptr, pCommand);
  EXPECT_EQ(StartLogText(), "made with 1") << "registered already: the library is not needed";
  pLoop->RunUntilIdle();
  EXPECT_EQ(StartLogText(), "activated, destroyed");
  const std::vector<CATCommandSelector::Event> record = CATCommandSelector::TakeRecord();
  ASSERT_EQ(2u, record.size());
  EXPECT_EQ("StartTestCmd", record[0].command);
  pHeader->Release();

  // The host's "command" verb: by class name directly.
  CATCommand* pDirect = CATCreateCommandByName("StartTestCmd", nullptr);
  ASSERT_NE(nullptr, pDirect);
  pLoop->RunUntilIdle();
  EXPECT_EQ(StartLogText(), "made with -1, activated, destroyed");
  CATCommandSelector::TakeRecord();
}

TEST(CommandHeaderStart, ClassesThatCannotBeMadeMakeNothing) {
  EXPECT_FALSE(CATRegisterCommandCreation("", &fctCreateStartTestNothing));
  EXPECT_FALSE(CATRegisterCommandCreation("StartTestNothing", nullptr));
  EXPECT_TRUE(CATRegisterCommandCreation("StartTestNothing", &fctCreateStartTestNothing));
  EXPECT_TRUE(CATRegisterCommandCreation("StartTestNothing", &fctCreateStartTestCmd)) << "the first one stays";
  for (const char* pcClass : {"StartTestNothing", "TSTUnknownCmd", ""}) {
    SCOPED_TRACE(pcClass);
    CATCommandHeader* pHeader = new CATCommandHeader("TSTFailingHdr", "../TSTLib", pcClass);
    CATCommand* pCommand = nullptr;
    EXPECT_EQ(E_FAIL, pHeader->StartCommand(&pCommand));
    EXPECT_EQ(nullptr, pCommand);
    pHeader->Release();
  }
  EXPECT_EQ(nullptr, CATCreateCommandByName(nullptr, nullptr));
  EXPECT_EQ(StartLogText(), "");
}

// A test's creation function in place of the registered one, and the
// registered one back.
TEST(CommandHeaderStart, ATestCanStandInForARegisteredCommand) {
  EXPECT_TRUE(CATRegisterCommandCreation("StartTestReplaced", &fctCreateStartTestCmd));
  EXPECT_EQ(&fctCreateStartTestCmd, CATReplaceCommandCreation("StartTestReplaced", &fctCreateStartTestNothing));
  EXPECT_EQ(&fctCreateStartTestNothing, CATGetCommandCreation("StartTestReplaced"));
  EXPECT_EQ(&fctCreateStartTestNothing, CATReplaceCommandCreation("StartTestReplaced", &fctCreateStartTestCmd));
  EXPECT_EQ(&fctCreateStartTestCmd, CATGetCommandCreation("StartTestReplaced"));
  EXPECT_EQ(&fctCreateStartTestCmd, CATReplaceCommandCreation("StartTestReplaced", nullptr));
  EXPECT_EQ(nullptr, CATGetCommandCreation("StartTestReplaced"));
  EXPECT_EQ(nullptr, CATReplaceCommandCreation("", &fctCreateStartTestCmd));
}

TEST(CommandHeaderStart, CopiesKeepTheValuesAndStayUndeclared) {
  int argument = 7;
  CATCommandHeader* pHeader =
      new CATCommandHeader("TSTCopiedHdr", "TSTLib", "StartTestCmd", &argument, CATFrmUnavailable);
  EXPECT_FALSE(pHeader->IsAvailable()) << "made in the state it was given";
  pHeader->SetTitle("Title");
  CATCommandHeader* pCopy = pHeader->Clone();
  EXPECT_EQ(pHeader->GetID(), pCopy->GetID());
  EXPECT_EQ(pHeader->GetLibrary(), pCopy->GetLibrary());
  EXPECT_EQ(pHeader->GetClass(), pCopy->GetClass());
  EXPECT_EQ(&argument, pCopy->GetArgument());
  EXPECT_EQ(pHeader->GetTitle(), pCopy->GetTitle());
  EXPECT_FALSE(pCopy->IsAvailable());
  CATCommandHeader* pFound = nullptr;
  ASSERT_EQ(S_OK, CATAfrGetCommandHeader("TSTCopiedHdr", pFound));
  EXPECT_EQ(pHeader, pFound);
  pCopy->Release();
  EXPECT_EQ(S_OK, CATAfrGetCommandHeader("TSTCopiedHdr", pFound)) << "the copy's end leaves the header declared";

  EXPECT_EQ(std::string("CATCommandHeader"), pHeader->GetResourceFile(0).CastToCharPtr());
  EXPECT_EQ(std::string("CATCommandHeader"), pHeader->GetResourceFile(-1).CastToCharPtr());
  EXPECT_EQ(std::string(""), pHeader->GetResourceFile(1).CastToCharPtr());
  pHeader->Release();
}

TEST(CommandHeaderStart, OnlyRealChangesOfDeclaredHeadersAreRecorded) {
  CATCommandHeader::TakeStateChanges();
  CATCommandHeader* pA = new CATCommandHeader("TSTRecordA");
  CATCommandHeader* pB = new CATCommandHeader("TSTRecordB");
  CATCommandHeader* pCopy = pA->Clone();
  pA->BecomeAvailable();  // already available
  pA->BecomeUnavailable();
  pA->BecomeUnavailable();
  pB->BecomeUnavailable();
  pCopy->BecomeUnavailable();  // a copy is not the header the host shows
  pA->BecomeAvailable();
  std::string text;
  for (const CATCommandHeader::StateChange& change : CATCommandHeader::TakeStateChanges())
    text += change.id + (change.available ? "+ " : "- ");
  EXPECT_EQ(text, "TSTRecordA- TSTRecordB- TSTRecordA+ ");
  EXPECT_EQ(4, pA->GetStateChangeCount()) << "every call is counted";
  const std::vector<std::string> ids = CATCommandHeader::GetDeclaredIds();
  EXPECT_NE(std::find(ids.begin(), ids.end(), "TSTRecordB"), ids.end());
  pCopy->Release();
  pB->Release();
  pA->Release();
  EXPECT_TRUE(CATCommandHeader::TakeStateChanges().empty());
}

// ---- window activation ----

class ActivationListener : public CATEventSubscriber {
 public:
  void OnActivated(CATCallbackEvent, void* iPublisher, CATNotification*, CATSubscriberData, CATCallback) {
    CATFrmWindow* pWindow = dynamic_cast<CATFrmWindow*>(static_cast<CATBaseUnknown*>(iPublisher));
    activated += (activated.empty() ? "" : " ") + (pWindow ? pWindow->GetBaseName().ConvertToStdString() : "?");
  }
  std::string activated;
};

TEST(LayoutWindowActivation, EveryChangeOfTheCurrentWindowIsPublished) {
  CATApplicationFrame::CreateFrame();
  CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
  ASSERT_NE(nullptr, pLayout);
  ActivationListener* pListener = new ActivationListener();
  pListener->AddCallback(pLayout, CATFrmWindow::WINDOW_ACTIVATED(), (CATSubscriberMethod)&ActivationListener::OnActivated,
                         nullptr);
  CATFrmWindow* pOne = new CATFrmWindow("one");
  CATFrmWindow* pTwo = new CATFrmWindow("two");
  CATFrmWindow* pStranger = new CATFrmWindow("stranger");
  pLayout->AddWindow(pOne);
  pLayout->AddWindow(pTwo);
  pLayout->SetCurrentWindow(pTwo);       // already current
  pLayout->SetCurrentWindow(pStranger);  // not in the layout
  pLayout->SetCurrentWindow(pOne);
  pLayout->SetCurrentWindow(nullptr);  // none current: nothing activated
  pLayout->SetCurrentWindow(pTwo);
  pTwo->DeleteWindow();  // the last window left becomes current
  EXPECT_EQ(pListener->activated, "one two one two one");
  EXPECT_EQ(pOne, pLayout->GetCurrentWindow());
  pStranger->Release();
  pTwo->Release();
  pOne->Release();
  pListener->Release();
  CATApplicationFrame::DeleteFrame();
}

}  // namespace
