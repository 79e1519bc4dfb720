// Command headers following the session: the publisher's eight events, the
// login flag they keep, a running request and a script, window activation,
// and the schema's method actions. Also the session state the headers and
// commands ask: the query dialog and the query-expand count.

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATAfrWorkbenchSetup.h"
#include "CATApplicationFrame.h"
#include "CATCallbackManager.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATFrmEditor.h"
#include "CATIEditor.h"
#include "CATSessionServices.h"
#include "KDNCmd.h"
#include "CATDlgNotifyDriver.h"
#include "CATDlgUtility.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATErrorMacros.h"
#include "KDNCmdHdr.h"
#include "KDNDebugUtil.h"
#include "KDNPartToolbarRefreshDeferral.h"
#include "KDNError.h"
#include "KDNEventPublisherObject.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNQueryDialog.h"
#include "KDNSessionDialog.h"
#include "KDNSessionStateNotif.h"
#include "KDNSystemUtil.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// Each test gets a session state of its own. The base fixture is set up first and torn down last,
// so the publisher, the running request, the query dialog and the frame are handled within its
// lifetime.
class CommandHeaders : public KDNGlobVarsTest {
 protected:
  void SetUp() override {
    KDNGlobVarsTest::SetUp();
    m_pPublisher = KDNEventPublisherObject::CreateEventPublisherObject();
    CATDlgNotifyDriver::Reset();
  }
  void TearDown() override {
    // Tests that call RegisterRequest may end with the request still registered; setting a null
    // handle withdraws it.
    KDNGlobVarsUtil::SetAsyncPdmRequest(KDNIAsyncPdmRequest_var(), "");
    KDNUserInterfaceUtil::DeleteQueryDialog();
    // DeleteQueryDialog hides the dialog and requests its destruction, but the object can still be
    // read afterwards. Running the application until idle gives such pending work its turn before
    // the frame goes.
    CATApplication::MainApplication()->RunUntilIdle();
    CATApplicationFrame::DeleteFrame();
    CATDlgNotifyDriver::Reset();
    KDNGlobVarsTest::TearDown();
  }
  // Makes a request count as running from the session's point of view, without raising an event.
  // Tests that need the headers to notice it dispatch the begin event themselves.
  void RegisterRequest() {
    KDNGVFakeAsyncRequest* pRequest = KDNGVFakeAsyncRequest::New();
    KDNGlobVarsUtil::SetAsyncPdmRequest(KDNIAsyncPdmRequest_var(pRequest), "test");
    // Gives back the reference from New. The request lives on through the handle the session
    // keeps, so it is still running when this method returns.
    pRequest->Release();
  }
  // A new CATPart saved in the test folder and shown in a window of its
  // own, as the part toolbar's headers look for it.
  void OpenPartWindow() {
    // Needs an application frame, so callers create one first. A failing ASSERT leaves this helper
    // and not the test, which is why the callers wrap the call in ASSERT_NO_FATAL_FAILURE.
    CATDocument* pDocument = nullptr;
    ASSERT_EQ(CATDocumentServices::New("CATPart", pDocument), S_OK);
    ASSERT_EQ(CATDocumentServices::SaveAs(*pDocument, (m_Folder / "Part1.CATPart").string().c_str()), S_OK);
    const CATIEditor_var spIEditor(pDocument);
    spIEditor->GetEditor()->CreateDefaultWindow();
  }
  KDNEventPublisherObject* m_pPublisher = nullptr;
};

std::string State(const KDNCmdHdr& iHeader) { return iHeader.IsAvailable() ? "available" : "unavailable"; }

TEST_F(CommandHeaders, DefaultRuleFollowsLoginRequestAndScriptEvents) {
  KDNCmdHdr* pHeader = new KDNCmdHdr("KDNTestCmdHdr", "KDNTestCmd", nullptr);
  EXPECT_EQ(State(*pHeader), "unavailable") << "before any login";
  EXPECT_EQ(std::string(pHeader->GetLibrary().CastToCharPtr()), "KDNUILib");

  std::string Sequence;
  // Dispatches one event and appends the event's label, the header's availability and the login
  // flag to Sequence, for instance "LoginOK:available/in". One comparison at the end then shows
  // the whole history when a step differs.
  auto Step = [&](const char* iName, void (KDNEventPublisherObject::*iDispatch)()) {
    (m_pPublisher->*iDispatch)();
    Sequence += std::string(Sequence.empty() ? "" : ", ") + iName + ":" + State(*pHeader) +
                (KDNGlobVarsUtil::GetLoginOk() ? "/in" : "/out");
  };
  Step("LoginOK", &KDNEventPublisherObject::DispatchLoginOkCallback);
  // The request is registered before its begin event is dispatched, because the rule reads the
  // session state and not the event: an event sent first would find no request and leave the
  // header available.
  RegisterRequest();
  Step("RequestBegin", &KDNEventPublisherObject::DispatchAsyncPdmRequestBeginCallback);
  Step("OneSecond", &KDNEventPublisherObject::DispatchAsyncPdmRequestOneSecondPassedCallback);
  EXPECT_EQ(pHeader->GetLastEventName(), KDNSessionStateNotif::AsyncPdmRequestOneSecondPassed());
  // The script starts during the request and ends after it, so each cause is seen alone: at
  // OneSecond only the request blocks the header, at RequestEnd only the script does. The header
  // comes back at ScriptEnd, when neither is left.
  KDNGlobVarsUtil::SetScriptApiIsActive(TRUE);
  Step("ScriptBegin", &KDNEventPublisherObject::DispatchScriptActionBeginCallback);
  KDNGlobVarsUtil::SetAsyncPdmRequest(KDNIAsyncPdmRequest_var(), "test");
  Step("RequestEnd", &KDNEventPublisherObject::DispatchAsyncPdmRequestEndCallback);
  KDNGlobVarsUtil::SetScriptApiIsActive(FALSE);
  Step("ScriptEnd", &KDNEventPublisherObject::DispatchScriptActionEndCallback);
  // The test doesn't touch the login flag in these steps. The "/out" and "/in" parts of the
  // sequence show that the dispatch methods change it themselves.
  Step("LoginExpired", &KDNEventPublisherObject::DispatchLoginExpiredCallback);
  Step("LoginOK", &KDNEventPublisherObject::DispatchLoginOkCallback);
  Step("LoginFailed", &KDNEventPublisherObject::DispatchLoginFailedCallback);
  EXPECT_EQ(Sequence,
            "LoginOK:available/in, RequestBegin:unavailable/in, OneSecond:unavailable/in, ScriptBegin:unavailable/in, "
            "RequestEnd:unavailable/in, ScriptEnd:available/in, LoginExpired:unavailable/out, LoginOK:available/in, "
            "LoginFailed:unavailable/out");

  // A header that has gone follows nothing any more.
  pHeader->Release();
  // A callback left behind by the released header would be called on a destroyed object here. The
  // flag check shows that the dispatch still does its own part without that header.
  m_pPublisher->DispatchLoginOkCallback();
  EXPECT_TRUE(KDNGlobVarsUtil::GetLoginOk());
}

TEST_F(CommandHeaders, HeaderStartsNothingWhileUnavailable) {
  KDNCmdHdr* pHeader = new KDNCmdHdr("KDNTestStartCmdHdr", "KDNNoSuchCmd", nullptr);
  EXPECT_EQ(pHeader->StartCommand(), E_ACCESSDENIED);
  // The login comes first so that the second refusal can only be due to the request. Without it
  // the header would be unavailable for the same reason as in the first check.
  m_pPublisher->DispatchLoginOkCallback();
  RegisterRequest();
  m_pPublisher->DispatchAsyncPdmRequestBeginCallback();
  EXPECT_EQ(pHeader->StartCommand(), E_ACCESSDENIED) << "during a request";
  pHeader->Release();
}

TEST_F(CommandHeaders, WindowActivationReevaluatesOnlyWithALayoutAtConstruction) {
  // Made before the frame exists, so it finds no layout to subscribe to at construction. It isn't
  // subscribed later either: creating the frame afterwards changes nothing for this header.
  KDNCmdHdr* pWithout = new KDNCmdHdr("KDNTestNoLayoutCmdHdr", "KDNTestCmd", nullptr);
  CATApplicationFrame::CreateFrame();
  KDNCmdHdr* pWith = new KDNCmdHdr("KDNTestLayoutCmdHdr", "KDNTestCmd", nullptr);
  KDNGlobVarsUtil::SetLoginOk(TRUE);  // no event: only a re-evaluation notices it

  CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
  ASSERT_NE(pLayout, nullptr);
  CATFrmWindow* pWindow = new CATFrmWindow("Window1", nullptr);
  // Adding the window is enough to activate it. The header made with a layout re-evaluates and
  // sees the login flag, while the other keeps the result of its construction.
  pLayout->AddWindow(pWindow);
  pWindow->Release();

  EXPECT_EQ(State(*pWith), "available");
  EXPECT_EQ(State(*pWithout), "unavailable");
  pWith->Release();
  pWithout->Release();
}

// The copies an editor gets are shown in its windows only: each re-checks
// when a window of its editor becomes the active one, not at every
// activation; the shown header re-checks at every one. The copies of an
// editor follow the layout through one subscription, gone with them.
TEST_F(CommandHeaders, EditorCopiesReevaluateWhenTheirEditorsWindowBecomesActive) {
  CATApplicationFrame::CreateFrame();
  CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
  ASSERT_NE(pLayout, nullptr);
  // Uses EXPECT because a gtest ASSERT returns without a value and can't stand in a lambda that
  // returns one. A failure gives a null window, which the ASSERT_NE after each call catches.
  auto Show = [](const char* iType) {
    CATDocument* pDocument = nullptr;
    EXPECT_EQ(CATDocumentServices::New(iType, pDocument), S_OK);
    return pDocument ? CATIEditor_var(pDocument)->GetEditor()->CreateDefaultWindow() : nullptr;
  };
  CATFrmWindow* pWindowA = Show("CATProduct");
  ASSERT_NE(pWindowA, nullptr);
  // The general workbench shows its headers through copies of its own.
  ASSERT_EQ(CATAfrSetUpWorkbench("General", nullptr), S_OK);
  const char* const pcId = "KDNGenWksRefreshCmdHdr";
  CATCommandHeader* pShown = nullptr;
  ASSERT_EQ(CATAfrGetCommandHeader(pcId, pShown), S_OK);
  CATCallbackManager* pManager = pLayout->GetCallbackManager();
  // The baseline already holds the subscriptions of the headers the workbench has set up. The
  // later checks are therefore relative to it: two more after two editors, fewer than it once the
  // workbenches have ended.
  const int iFollowers = pManager->GetCallbackCount(CATFrmWindow::WINDOW_ACTIVATED());
  // Collects the workbench headers with the one ID, in list order. The list may hold such headers
  // before any editor gets its copies, hence the count in iBefore.
  auto CopiesOf = [&] {
    std::vector<CATCommandHeader*> Copies;
    for (CATCommandHeader* pHeader : CATAfrGetWorkbenchHeaders())
      if (pHeader->GetID() == pcId) Copies.push_back(pHeader);
    return Copies;
  };
  const size_t iBefore = CopiesOf().size();
  // The copies are made for the editor whose window is current, so this call has to follow each
  // Show directly. Opening both windows first would leave the first editor without copies.
  CATAfrCopyHeadersForEditor();
  CATFrmWindow* pWindowB = Show("CATProduct");
  ASSERT_NE(pWindowB, nullptr);
  CATAfrCopyHeadersForEditor();
  EXPECT_EQ(pManager->GetCallbackCount(CATFrmWindow::WINDOW_ACTIVATED()), iFollowers + 2)
      << "one subscription for the copies of each editor";
  const std::vector<CATCommandHeader*> Copies = CopiesOf();
  ASSERT_EQ(Copies.size(), iBefore + 2) << "a copy for each editor";
  // Relies on new copies being appended to the list in the order they are made: the first entry
  // past the old ones belongs to window A's editor, the next to window B's.
  CATCommandHeader* pCopyA = Copies[iBefore];
  CATCommandHeader* pCopyB = Copies[iBefore + 1];
  // Taken after both windows and both sets of copies exist, so that checks made during
  // construction and opening don't enter the differences that Counts reports.
  const int iShown = pShown->GetStateChangeCount(), iA = pCopyA->GetStateChangeCount(),
            iB = pCopyB->GetStateChangeCount();
  // Gives the checks since the baseline as "shown A B". "2 1 1" means two for the shown header and
  // one for each copy.
  auto Counts = [&] {
    return std::to_string(pShown->GetStateChangeCount() - iShown) + " " +
           std::to_string(pCopyA->GetStateChangeCount() - iA) + " " +
           std::to_string(pCopyB->GetStateChangeCount() - iB);
  };
  // Window B was opened last and is current, so this is a real change of window. The three
  // switches A, B, A add one check each to the shown header, while copy A gains from the first and
  // third and copy B from the second.
  pLayout->SetCurrentWindow(pWindowA);
  EXPECT_EQ(Counts(), "1 1 0") << "the shown header and the copy of the active window re-checked";
  pLayout->SetCurrentWindow(pWindowB);
  EXPECT_EQ(Counts(), "2 1 1");
  pLayout->SetCurrentWindow(pWindowA);
  EXPECT_EQ(Counts(), "3 2 1");

  CATAfrEndWorkbenches();
  EXPECT_LT(pManager->GetCallbackCount(CATFrmWindow::WINDOW_ACTIVATED()), iFollowers)
      << "the subscriptions went with the headers";
}

// A window's document closed: the header copies its editor got go, and with
// them their subscriptions to the layout and to the session events, while
// another editor's copies stay and go on following its windows. Made again
// and again, the headers and their callbacks stay as many.
TEST_F(CommandHeaders, AClosedDocumentsHeaderCopiesGoWithTheirCallbacks) {
  CATApplicationFrame::CreateFrame();
  CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
  ASSERT_NE(pLayout, nullptr);
  ASSERT_EQ(CATAfrSetUpWorkbench("General", nullptr), S_OK);
  const char* const pcId = "KDNGenWksRefreshCmdHdr";
  CATCallbackManager* pLayoutCallbacks = pLayout->GetCallbackManager();
  CATCallbackManager* pSessionCallbacks = m_pPublisher->GetCallbackManager();
  // Text puts the four numbers into one string, so that a single EXPECT_EQ compares them together
  // and a failure names the one that differs.
  struct Counts {
    size_t headers, copies;
    int windowFollowers, sessionFollowers;
    std::string Text() const {
      return std::to_string(headers) + " headers, " + std::to_string(copies) + " copies, " +
             std::to_string(windowFollowers) + " window followers, " + std::to_string(sessionFollowers) +
             " session followers";
    }
  };
  // Counts afresh at each call. The LoginOK followers stand for the session subscriptions, the
  // WINDOW_ACTIVATED followers for those to the layout.
  auto Now = [&] {
    Counts c{CATAfrGetWorkbenchHeaders().size(), 0, pLayoutCallbacks->GetCallbackCount(CATFrmWindow::WINDOW_ACTIVATED()),
             pSessionCallbacks->GetCallbackCount(KDNSessionStateNotif::LoginOK())};
    for (CATCommandHeader* pHeader : CATAfrGetWorkbenchHeaders())
      if (pHeader->GetID() == pcId) c.copies++;
    return c;
  };
  // A document in a window of its own that has become the current one, and
  // the copies its editor gets.
  auto Show = [&](CATDocument** oDocument) {
    ASSERT_EQ(CATDocumentServices::New("CATProduct", *oDocument), S_OK);
    CATIEditor_var(*oDocument)->GetEditor()->CreateDefaultWindow();
    CATAfrCopyHeadersForEditor();
  };
  const Counts Start = Now();
  // With no session follower at the start, the later comparisons of that number could pass without
  // the headers having subscribed to anything.
  ASSERT_GT(Start.sessionFollowers, 0);
  CATDocument* pKept = nullptr;
  Show(&pKept);
  const Counts WithOne = Now();
  EXPECT_GT(WithOne.headers, Start.headers);
  EXPECT_EQ(WithOne.copies, Start.copies + 1);
  EXPECT_EQ(WithOne.windowFollowers, Start.windowFollowers + 1) << "one subscription for an editor's copies";
  EXPECT_GT(WithOne.sessionFollowers, Start.sessionFollowers);
  // Each cycle is compared with WithOne and not with the cycle before. A single header or callback
  // left behind would already fail the first cycle, and leftovers that add up would show as a
  // growing difference.
  for (int iCycle = 0; iCycle < 3; iCycle++) {
    SCOPED_TRACE("cycle " + std::to_string(iCycle));
    CATDocument* pClosed = nullptr;
    Show(&pClosed);
    EXPECT_EQ(Now().copies, WithOne.copies + 1);
    ASSERT_EQ(CATDocumentServices::Remove(*pClosed), S_OK);
    EXPECT_EQ(Now().Text(), WithOne.Text()) << "the closed document's copies and their callbacks are gone";
  }
  // The kept document's copy still follows its window.
  CATCommandHeader* pKeptCopy = nullptr;
  // Keeps the last match. Copies are appended and those of the closed documents have gone, so the
  // last header with this ID is the one made for the kept document.
  for (CATCommandHeader* pHeader : CATAfrGetWorkbenchHeaders())
    if (pHeader->GetID() == pcId) pKeptCopy = pHeader;
  ASSERT_NE(pKeptCopy, nullptr);
  const int iChecks = pKeptCopy->GetStateChangeCount();
  // A window without an editor takes over as the current one, so that going back to the kept
  // document's window is a new activation. It must not make the kept copy re-check: the count may
  // rise by one in total.
  CATFrmWindow* pOther = new CATFrmWindow("Other", nullptr);
  pLayout->AddWindow(pOther);
  pOther->Release();
  // CATIA lists are indexed from 1, so this is the first window of the kept document.
  pLayout->SetCurrentWindow(pLayout->GetWindowList(nullptr, pKept)[1]);
  EXPECT_EQ(pKeptCopy->GetStateChangeCount(), iChecks + 1);
  ASSERT_EQ(CATDocumentServices::Remove(*pKept), S_OK);
  EXPECT_EQ(Now().Text(), Start.Text());
  CATAfrEndWorkbenches();
}

TEST_F(CommandHeaders, MethodActionsSwitchInitAndTheRuleOff) {
  // The schema has to be installed before the header is made, since Init runs during construction
  // and is where both the callbacks are set and the rule is first evaluated.
  m_SchemaXml.Add(
      "<methods><method name=\"KDNCmdHdr::Init\" action=\"do_not_execute\"/></methods>");
  InstallSchema();
  KDNCmdHdr* pHeader = new KDNCmdHdr("KDNTestOffCmdHdr", "KDNTestCmd", nullptr);
  EXPECT_EQ(pHeader->GetCallbacksSet(), 0);
  EXPECT_EQ(pHeader->GetStateChangeCount(), 0) << "Init evaluated the rule";
  // The login would make a normally initialised header re-evaluate. The count staying at 0 shows
  // that switching Init off also cuts the header off from later events, not just from its first
  // evaluation.
  m_pPublisher->DispatchLoginOkCallback();
  EXPECT_EQ(pHeader->GetStateChangeCount(), 0) << "a header without callbacks followed an event";
  pHeader->Release();
}

// With the default rule switched off the header keeps the state it was made
// with (available), whatever the session does; a derived rule still runs.
TEST_F(CommandHeaders, TheDefaultRuleSwitchedOffLeavesTheStateToDerivedRules) {
  m_SchemaXml.Add(
      "<methods><method name=\"KDNCmdHdr::SetAvailability\" action=\"do_not_execute\"/></methods>");
  InstallSchema();
  class OwnRuleHdr : public KDNCmdHdr {
   public:
    // The constructor calls the rule itself, because in C++ a virtual call made while the base
    // class is being constructed reaches the base version and not this override.
    OwnRuleHdr() : KDNCmdHdr("KDNTestOwnRuleCmdHdr", "KDNTestCmd", nullptr) { SetAvailability(); }
    void SetAvailability() override {
      // The rule is the reverse of the default one: available without a login, unavailable with
      // one. A result from this override can't be mistaken for one from the default rule.
      if (KDNGlobVarsUtil::GetLoginOk())
        BecomeUnavailable();
      else
        BecomeAvailable();
    }
  };
  KDNCmdHdr* pDefault = new KDNCmdHdr("KDNTestRuleOffCmdHdr", "KDNTestCmd", nullptr);
  OwnRuleHdr* pOwn = new OwnRuleHdr();
  // Only the evaluation is switched off. The callbacks are still set, which is why the header
  // records the last event's name further down although its state stays the same.
  EXPECT_EQ(pDefault->GetCallbacksSet(), 1);
  EXPECT_EQ(State(*pDefault), "available") << "before any login";
  EXPECT_EQ(State(*pOwn), "available");
  m_pPublisher->DispatchLoginOkCallback();
  RegisterRequest();
  m_pPublisher->DispatchAsyncPdmRequestBeginCallback();
  EXPECT_EQ(State(*pDefault), "available") << "during a request";
  EXPECT_EQ(pDefault->GetLastEventName(), KDNSessionStateNotif::AsyncPdmRequestBegin());
  EXPECT_EQ(State(*pOwn), "unavailable") << "the derived rule did not run";
  pOwn->Release();
  pDefault->Release();
}

// With the action "execute_with_additional_logs" both operations tell their
// progress on the trace output while tracing is on, except at level 2.
TEST_F(CommandHeaders, AdditionalLogsTellTheProgressOfInitAndTheRule) {
  m_SchemaXml.Add(
      "<methods><method name=\"KDNCmdHdr::Init\" action=\"execute_with_additional_logs\"/>"
      "<method name=\"KDNCmdHdr::SetAvailability\" action=\"execute_with_additional_logs\"/></methods>");
  InstallSchema();
  const char* const pcSaved = getenv("KDN_DEBUG");
  // Copied into a string because a later setenv may invalidate the pointer from getenv. Afterwards
  // pcSaved serves only to tell whether the variable was set at all.
  const std::string sSaved = pcSaved ? pcSaved : "";
  const auto Traced = [&](const char* iLevel) {
    if (iLevel)
      setenv("KDN_DEBUG", iLevel, 1);
    else
      unsetenv("KDN_DEBUG");
    // Tracing keeps a state of its own, so it is reset after each change of KDN_DEBUG, here and
    // when the old value is put back at the end.
    KDNDebugUtil::ResetTraceStateForTests();
    std::ostringstream Buffer;
    // The output is captured around the construction alone. The old buffer has to be back in place
    // before Buffer goes out of scope, or std::cout would write to a destroyed buffer.
    std::streambuf* pOld = std::cout.rdbuf(Buffer.rdbuf());
    KDNCmdHdr* pHeader = new KDNCmdHdr("KDNTestLogsCmdHdr", "KDNTestCmd", nullptr);
    std::cout.rdbuf(pOld);
    pHeader->Release();
    // Only the progress lines, in their order.
    std::string Lines;
    std::istringstream In(Buffer.str());
    // The text before "KDNCmdHdr::" is cut off, so the comparison doesn't depend on what the trace
    // puts in front of a message.
    for (std::string Line; std::getline(In, Line);)
      if (Line.find(" -> before ") != std::string::npos || Line.find(" -> after ") != std::string::npos)
        Lines += Line.substr(Line.find("KDNCmdHdr::")) + "\n";
    return Lines;
  };
  // No login has taken place, so the rule goes through 'BecomeUnavailable'. The lines are nested:
  // the rule's own lines lie within the call that Init announces.
  EXPECT_EQ(
      "KDNCmdHdr::Init -> before setting callbacks\n"
      "KDNCmdHdr::Init -> before 'SetAvailability'\n"
      "KDNCmdHdr::SetAvailability -> before default implementation\n"
      "KDNCmdHdr::SetAvailability -> before 'BecomeUnavailable'\n"
      "KDNCmdHdr::SetAvailability -> after 'BecomeUnavailable'\n"
      "KDNCmdHdr::SetAvailability -> after default implementation\n",
      Traced("ON1"));
  EXPECT_EQ("", Traced("ON2")) << "level 2";
  EXPECT_EQ("", Traced(nullptr)) << "tracing off";
  if (pcSaved)
    setenv("KDN_DEBUG", sSaved.c_str(), 1);
  else
    unsetenv("KDN_DEBUG");
  KDNDebugUtil::ResetTraceStateForTests();
}

// The message catalogues of a header: its own level, then the plain
// header's, then none.
TEST_F(CommandHeaders, ResourcesAreSearchedFromTheHeaderBaseToTheFramesHeader) {
  KDNCmdHdr* pHeader = new KDNCmdHdr("KDNTestResourceCmdHdr", "KDNTestCmd", nullptr);
  // Levels -1 and 0 both give the header's own catalogue. Level 1 moves on to the plain header,
  // and the empty name at level 2 ends the search.
  const struct {
    int level;
    const char* name;
  } Rows[] = {{-1, "KDNCmdHdr"}, {0, "KDNCmdHdr"}, {1, "CATCommandHeader"}, {2, ""}};
  for (const auto& r : Rows)
    EXPECT_EQ(std::string(pHeader->GetResourceFile(r.level).CastToCharPtr()), r.name) << r.level;
  pHeader->Release();
}

// A subscriber whose callback throws.
class ThrowingSubscriber : public CATEventSubscriber {
 public:
  void OnEvent(CATCallbackEvent, void*, CATNotification*, CATSubscriberData, CATCallback) {
    // Thrown out of the callback on purpose and not caught here: the dispatch has to catch it and
    // show it to the user.
    CATThrow(new KDNError(1420, "KDNMessageUtil.Test_1420", "KDNUserMessages"));
  }
};

TEST_F(CommandHeaders, AnErrorEscapingASubscriberIsPromptedByTheDispatch) {
  ThrowingSubscriber* pSubscriber = new ThrowingSubscriber();
  ::AddCallback(pSubscriber, m_pPublisher, KDNSessionStateNotif::LoginExpired(),
                (CATSubscriberMethod)&ThrowingSubscriber::OnEvent, nullptr);
  // Set to TRUE first, so that finding FALSE after the dispatch is a real change and not the state
  // the session started with.
  KDNGlobVarsUtil::SetLoginOk(TRUE);
  m_pPublisher->DispatchLoginExpiredCallback();
  EXPECT_FALSE(KDNGlobVarsUtil::GetLoginOk()) << "the flag is changed before the dispatch";
  // Exactly one box is expected for the one error, with the error's number, 1420, in its title.
  const std::vector<CATDlgNotifyDriver::Box> Shown = CATDlgNotifyDriver::TakeShownBoxes();
  ASSERT_EQ(Shown.size(), 1u);
  EXPECT_EQ(std::string(Shown[0].title.ConvertToChar()), "Error 1420");
  pSubscriber->Release();
}

// ---- session state --------------------------------------------------------------

TEST_F(CommandHeaders, QueryDialogIsMadeOnceOnDemandAndEndedByDelete) {
  // A non-null value that is never dereferenced. It shows that the call writes null when there is
  // no dialog and none may be made; a pointer that started as null couldn't tell.
  KDNQueryDialog* pQueryDialog = reinterpret_cast<KDNQueryDialog*>(0x1);
  EXPECT_EQ(KDNUserInterfaceUtil::GetQueryDialogPtr(&pQueryDialog, FALSE), S_OK);
  EXPECT_EQ(pQueryDialog, nullptr) << "made without being asked";
  EXPECT_EQ(KDNUserInterfaceUtil::GetQueryDialogPtr(nullptr, TRUE), S_OK);

  KDNQueryDialog* pFirst = nullptr;
  KDNQueryDialog* pSecond = nullptr;
  ASSERT_EQ(KDNUserInterfaceUtil::GetQueryDialogPtr(&pFirst, TRUE), S_OK);
  ASSERT_NE(pFirst, nullptr);
  ASSERT_EQ(KDNUserInterfaceUtil::GetQueryDialogPtr(&pSecond, TRUE), S_OK);
  EXPECT_EQ(pFirst, pSecond);
  EXPECT_EQ(std::string(pFirst->GetName().CastToCharPtr()), "KDNQueryDialog");

  EXPECT_EQ(KDNUserInterfaceUtil::DeleteQueryDialog(), S_OK);
  // The old pointer can still be read because destruction has only been requested and the
  // application hasn't been idle since. The session has already let go of the dialog: the next
  // request with FALSE gives null.
  EXPECT_EQ(pFirst->GetVisibility(), CATDlgHide);
  EXPECT_TRUE(pFirst->IsDestructionRequested());
  ASSERT_EQ(KDNUserInterfaceUtil::GetQueryDialogPtr(&pSecond, FALSE), S_OK);
  EXPECT_EQ(pSecond, nullptr);
  // Deleting without a dialog succeeds, which the fixture's TearDown relies on after tests that
  // made none.
  EXPECT_EQ(KDNUserInterfaceUtil::DeleteQueryDialog(), S_OK);
}

TEST_F(CommandHeaders, ChangedListViewsRebuildTheQueryDialogAtTheNextRequestForIt) {
  KDNQueryDialog* pFirst = nullptr;
  ASSERT_EQ(KDNUserInterfaceUtil::GetQueryDialogPtr(&pFirst, TRUE), S_OK);
  ASSERT_NE(pFirst, nullptr);
  KDNSessionDialog::SetListViewChanged(TRUE);
  // A caller that asks for no dialog leaves the pending rebuild alone.
  EXPECT_EQ(KDNUserInterfaceUtil::GetQueryDialogPtr(nullptr, TRUE), S_OK);
  EXPECT_FALSE(pFirst->IsDestructionRequested());
  EXPECT_TRUE(KDNSessionDialog::IsListViewChanged());

  KDNQueryDialog* pSecond = reinterpret_cast<KDNQueryDialog*>(0x1);
  // Asking with FALSE is enough to end the outdated dialog and clear the changed flag, but it
  // makes no new one. The replacement comes with the next request that passes TRUE.
  ASSERT_EQ(KDNUserInterfaceUtil::GetQueryDialogPtr(&pSecond, FALSE), S_OK);
  EXPECT_EQ(pSecond, nullptr) << "the dialog with the old columns is still handed out";
  EXPECT_EQ(pFirst->GetVisibility(), CATDlgHide);
  EXPECT_TRUE(pFirst->IsDestructionRequested());
  EXPECT_FALSE(KDNSessionDialog::IsListViewChanged());
  ASSERT_EQ(KDNUserInterfaceUtil::GetQueryDialogPtr(&pSecond, TRUE), S_OK);
  EXPECT_NE(pSecond, nullptr);
  EXPECT_EQ(KDNUserInterfaceUtil::DeleteQueryDialog(), S_OK);
}

TEST_F(CommandHeaders, QueryExpandCountNeverGoesBelowZeroAndRequestQueryIgnoresTheName) {
  // Removing at zero must leave zero. Had the count gone to -1 here, the two additions and the
  // removal below would end at 0 and not at 1.
  KDNUserInterfaceUtil::RemoveQueryExpandDialogCount();
  EXPECT_EQ(KDNUserInterfaceUtil::GetQueryExpandDialogCount(), 0u);
  KDNUserInterfaceUtil::AddQueryExpandDialogCount();
  KDNUserInterfaceUtil::AddQueryExpandDialogCount();
  KDNUserInterfaceUtil::RemoveQueryExpandDialogCount();
  EXPECT_EQ(KDNUserInterfaceUtil::GetQueryExpandDialogCount(), 1u);
  // Brings the count back to 0, since it belongs to the session and not to this test.
  KDNUserInterfaceUtil::RemoveQueryExpandDialogCount();

  EXPECT_FALSE(KDNUserInterfaceUtil::AsyncPdmRequestIsRunning("Anyone", TRUE));
  RegisterRequest();
  // The request was registered under "test", yet it is reported for an empty name as well as for
  // "Anyone", and with either value of the flag.
  EXPECT_TRUE(KDNUserInterfaceUtil::AsyncPdmRequestIsRunning("", FALSE));
  EXPECT_TRUE(KDNUserInterfaceUtil::AsyncPdmRequestIsRunning("Anyone", TRUE));
  EXPECT_TRUE(!!KDNUserInterfaceUtil::GetAsyncPdmRequest("test"));
  EXPECT_FALSE(KDNUserInterfaceUtil::DoDynamicUpdate("")) << "no dynamic-dialog method configured";
}

// The session's query dialog takes its buttons and modality from the schema.
TEST_F(CommandHeaders, TheQueryDialogsStyleIsTheSchemasChoice) {
  // The modal setting adds 0x200 to the style in both button variants: 0x2040001 becomes
  // 0x2040201, and 0x44001 becomes 0x44201.
  const struct {
    const char* elements;
    CATDlgStyle style;
  } Rows[] = {
      {"", 0x2040001},
      {"<displayCustomQueryButtons value=\"true\" showOkButton=\"true\"/>", 0x40401},
      {"<displayCustomQueryButtons value=\"true\" showOkButton=\"false\"/>", 0x44001},
      {"<queryDialogIsModal value=\"true\"/>", 0x2040201},
      {"<displayCustomQueryButtons value=\"true\" showOkButton=\"false\"/><queryDialogIsModal value=\"true\"/>",
       0x44201},
  };
  for (const auto& r : Rows) {
    SCOPED_TRACE(r.elements);
    // Each row starts from a fresh copy of the fixture's schema, so the elements of one row don't
    // add up with those of the next.
    kdn_current_schema_test::SchemaXml Xml = m_SchemaXml;
    if (*r.elements) Xml.Add(r.elements);
    ASSERT_TRUE(SUCCEEDED(m_pCurrentSchema->Install(Xml))) << m_pCurrentSchema->LastError();
    KDNQueryDialog* pQueryDialog = nullptr;
    ASSERT_EQ(KDNUserInterfaceUtil::GetQueryDialogPtr(&pQueryDialog, TRUE), S_OK);
    ASSERT_NE(pQueryDialog, nullptr);
    EXPECT_EQ(static_cast<unsigned long long>(pQueryDialog->GetStyle()), static_cast<unsigned long long>(r.style));
    // The session hands out an existing dialog again, so without this the next row would be given
    // this one, with the style of the old schema.
    EXPECT_EQ(KDNUserInterfaceUtil::DeleteQueryDialog(), S_OK);
    CATApplication::MainApplication()->RunUntilIdle();
  }
}

// Server-driven dialog updates: only with a server method for them, then for
// the start of a dialog and the contexts the session enables.
TEST_F(CommandHeaders, DynamicDialogUpdatesNeedTheServerMethod) {
  // "Other" and "init" are to be refused: the second differs from an accepted context only in
  // case. The empty context stands for the start of a dialog and shows up as "[]" in the result.
  const char* const Contexts[] = {"", "Init", "AttributeModified", "ContextAction", "Duplicate", "Other", "init"};
  for (const char* pcContext : Contexts)
    EXPECT_FALSE(KDNUserInterfaceUtil::DoDynamicUpdate(pcContext)) << "without a method: " << pcContext;
  m_SchemaXml.SetAttribute("dynDlgServerMethod", "KDN_DynamicDialog");
  InstallSchema();
  std::string Wanted;
  for (const char* pcContext : Contexts)
    if (KDNUserInterfaceUtil::DoDynamicUpdate(pcContext)) Wanted += std::string("[") + pcContext + "]";
  EXPECT_EQ(Wanted, "[][Init][AttributeModified][ContextAction][Duplicate]");
}

}  // namespace

namespace {

TEST_F(CommandHeaders, PartToolbarHeadersAreRefreshedForACadWindowOnly) {
  const bool bClaim = KDNSystemUtil::UseClaimUnclaim() ? true : false;
  // Which headers the refresh touches depends on whether the session works with claim and unclaim
  // or with check-in and check-out, so the IDs are chosen by the same setting.
  const char* const Ids[] = {bClaim ? "KDNModWksUnclaimCmdHdr" : "KDNModWksCheckInCmdHdr",
                             bClaim ? "KDNGenWksClaimCmdHdr" : "KDNGenWksCheckOutCmdHdr", "KDNModWksSetPdmTypeCmdHdr"};
  std::vector<KDNCmdHdr*> Headers;
  // Made before the frame exists, so these headers don't follow window activation. Opening the
  // part window below therefore adds nothing to their counts.
  for (const char* pId : Ids) Headers.push_back(new KDNCmdHdr(pId, "KDNTestCmd", nullptr));
  auto Counts = [&] {
    std::string Text;
    for (KDNCmdHdr* pHeader : Headers) Text += std::to_string(pHeader->GetStateChangeCount());
    return Text;
  };
  const std::string Before = Counts();

  KDNGlobVarsUtil::SetUseBatchMode();
  EXPECT_EQ(KDNCmd::UpdateCatPartToolbar(), S_OK);
  EXPECT_EQ(Counts(), Before) << "batch mode touched a header";
  // Batch mode is a session-wide setting and would keep the refresh below from reaching the
  // headers.
  KDNGlobVarsUtil::UnSetUseBatchMode();

  CATApplicationFrame::CreateFrame();
  ASSERT_NO_FATAL_FAILURE(OpenPartWindow());
  EXPECT_EQ(KDNCmd::UpdateCatPartToolbar(), S_OK);
  // One digit for each header: one evaluation at construction and one from this refresh make 2.
  EXPECT_EQ(Counts(), "222");

  for (KDNCmdHdr* pHeader : Headers) pHeader->Release();
  CATApplicationFrame::DeleteFrame();
  Delete_Session("test");
}

}  // namespace

namespace {

// Within a deferral scope the part toolbar's refresh is only recorded: the
// headers re-evaluate once, when the outermost scope ends, through Finish or
// the destructor; a scope nobody asked in refreshes nothing.
TEST_F(CommandHeaders, PartToolbarRefreshIsDeferredToTheEndOfTheOutermostScope) {
  KDNCmdHdr* pHeader = new KDNCmdHdr("KDNModWksSetPdmTypeCmdHdr", "KDNTestCmd", nullptr);
  CATApplicationFrame::CreateFrame();
  ASSERT_NO_FATAL_FAILURE(OpenPartWindow());
  const int iMade = pHeader->GetStateChangeCount();
  ASSERT_EQ(KDNCmd::UpdateCatPartToolbar(), S_OK);
  // Measures how many evaluations one refresh costs this header, so that the checks below can
  // count refreshes instead of evaluations.
  const int iPerRefresh = pHeader->GetStateChangeCount() - iMade;
  ASSERT_GT(iPerRefresh, 0);
  // Subtracts the measuring refresh itself. With one evaluation per refresh, a count of iMade + 1
  // gives 0, and iMade + 2, after the outer scope's Finish, gives 1.
  auto Refreshes = [&] { return (pHeader->GetStateChangeCount() - iMade) / iPerRefresh - 1; };

  {
    KDNPartToolbarRefreshDeferral Outer;
    {
      KDNPartToolbarRefreshDeferral Inner;
      // A deferred request still answers S_OK. Three of them lead to a single refresh in the end.
      for (int i = 0; i < 3; i++) EXPECT_EQ(KDNCmd::UpdateCatPartToolbar(), S_OK);
      EXPECT_EQ(Inner.Finish(), S_OK);
      EXPECT_EQ(Refreshes(), 0) << "an inner scope refreshed";
    }
    EXPECT_EQ(Refreshes(), 0);
    // The inner scope's Finish passes the recorded request on to the outer scope: still due, not
    // yet carried out.
    EXPECT_TRUE(KDNPartToolbarRefreshDeferral::RefreshIsDue());
    EXPECT_EQ(Outer.Finish(), S_OK);
    EXPECT_EQ(Refreshes(), 1);
    // Neither a second Finish nor the destructor that follows refreshes again, so the count is
    // still 1 after the block.
    EXPECT_EQ(Outer.Finish(), S_OK) << "a closed scope ends once";
  }
  EXPECT_EQ(Refreshes(), 1);
  EXPECT_FALSE(KDNPartToolbarRefreshDeferral::IsDeferring());
  EXPECT_FALSE(KDNPartToolbarRefreshDeferral::RefreshIsDue());

  {
    KDNPartToolbarRefreshDeferral Idle;
  }
  EXPECT_EQ(Refreshes(), 1) << "nothing was due";
  {
    KDNPartToolbarRefreshDeferral Left;
    EXPECT_EQ(KDNCmd::UpdateCatPartToolbar(), S_OK);
  }
  EXPECT_EQ(Refreshes(), 2) << "a scope left without Finish refreshes in its destructor";
  EXPECT_EQ(KDNCmd::UpdateCatPartToolbar(), S_OK);
  EXPECT_EQ(Refreshes(), 3) << "outside a scope at once";

  pHeader->Release();
  CATApplicationFrame::DeleteFrame();
  Delete_Session("test");
}

}  // namespace
