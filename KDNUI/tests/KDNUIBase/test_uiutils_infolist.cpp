// The information list at the end of an action: shown, emptied, discarded or
// left alone by mode and by what it holds; read back by those who report an
// action's messages themselves. Also the session's query dialog setter.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATEventSubscriber.h"
#include "KDNSessionDialog.h"
#include "KDNEventPublisherObject.h"
#include "KDNGlobVarsFakes.h"
#include "KDNSessionStateNotif.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNTestSupport.h"
#include "KDNUIUtilsTestFakes.h"
#include "KDNUpdateParamsDialog.h"
#include "CATApplicationFrame.h"
#include "KDNUserInterfaceUtil.h"

// Defines the meta class of the fake session object, which is declared in an included header. The
// definition stands at global scope, outside the unnamed namespace below.
CATImplementClass(KDNUIUtilsFakeGlobal, Implementation, KDNGVFakeGlobal, CATNull);

namespace {

// The update-parameters dialog, a window of the application, recording the
// refreshes asked of it.
class UiInfoListUpdateParamsDialog : public KDNUpdateParamsDialog {
 public:
  // The parent is the frame's application document and GetFrame() is dereferenced unchecked, so
  // CATApplicationFrame::CreateFrame() must have run before a dialog is made.
  UiInfoListUpdateParamsDialog()
      : KDNUpdateParamsDialog(CATApplicationFrame::GetFrame()->GetApplicationDocument(), "KDNUpdateParamsDialog", 0) {}
  std::vector<int> m_Updates;
  bool m_bFail = false;
  // The call is recorded before the failure is returned, so failing refreshes are counted as well.
  // The three CATBoolean outputs are left unwritten.
  HRESULT UpdateDialog(CATBoolean*, CATBoolean*, CATBoolean*, unsigned char, unsigned char bUpdateOutput) override {
    m_Updates.push_back(bUpdateOutput);
    return m_bFail ? E_FAIL : S_OK;
  }
};

// Records the script events it receives.
class UiInfoListScriptWatcher : public CATEventSubscriber {
 public:
  std::vector<std::string> m_Events;
  // One method serves the different events; it stores the event's name, so a test can compare both
  // which events came and in what order.
  void OnEvent(CATCallbackEvent iEvent, void*, CATNotification*, CATSubscriberData, CATCallback) {
    m_Events.push_back(iEvent);
  }
};

class UiUtilsInfoList : public KDNGlobVarsTest {
 protected:
  void SetUp() override {
    KDNGlobVarsTest::SetUp();
    // From here on the code under test reaches the fake in place of a real session object; the
    // tests fill its list and read its counters through m_pGlobal.
    m_pGlobal = KDNGVInstallGlobal<KDNUIUtilsFakeGlobal>();
    // A list-view change left by an earlier test would end the session's
    // query dialog at the next look-up.
    KDNSessionDialog::SetListViewChanged(FALSE);
  }
  void TearDown() override {
    KDNGlobVarsUtil::SetAsyncPdmRequest(KDNIAsyncPdmRequest_var(), "");
    KDNGlobVarsUtil::SetScriptApiIsActive(FALSE);
    KDNGlobVarsUtil::UnSetUseBatchMode();
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(nullptr);
    KDNGlobVarsTest::TearDown();
  }
  // The handle takes its own reference before Release drops the one from New, so afterwards the
  // request slot keeps the request alive.
  void RegisterRequest() {
    KDNGVFakeAsyncRequest* pRequest = KDNGVFakeAsyncRequest::New();
    KDNGlobVarsUtil::SetAsyncPdmRequest(KDNIAsyncPdmRequest_var(pRequest), "test");
    pRequest->Release();
  }
  KDNUIUtilsFakeGlobal* m_pGlobal = nullptr;
};

// What ShowInfoListDialogIfNotEmpty does with the list, by mode and content.
TEST_F(UiUtilsInfoList, ShowDiscardEmptyOrLeaveAlone) {
  // In the batch and script rows the list holds "done" and is still reported empty with no list
  // handed out: the flag tells the caller that there is nothing to wait for on screen, not that
  // the list has no messages.
  struct Row {
    const char* name;
    bool batch, script, request;
    std::vector<std::string> informations, warnings;
    // Separates a list that was never made from one that exists without messages. Both are
    // reported empty, but only the second is deleted.
    bool listMade;
    // Expected: reported empty, shown, emptied, deleted, the list handed out.
    bool empty;
    int shown, emptied, deleted;
    bool handedOut;
  } Rows[] = {
      {"no list", false, false, false, {}, {}, false, true, 0, 0, 0, false},
      {"an empty list is discarded", false, false, false, {}, {}, true, true, 0, 0, 1, false},
      {"informations are shown", false, false, false, {"done"}, {}, true, false, 1, 0, 0, true},
      {"informations only while a request runs are emptied", false, false, true, {"done"}, {}, true, false, 0, 1, 0,
       true},
      {"a warning while a request runs is shown", false, false, true, {"done"}, {"careful"}, true, false, 1, 0, 0, true},
      {"batch mode: left alone", true, false, false, {"done"}, {}, true, true, 0, 0, 0, false},
      {"script running: left alone", false, true, false, {"done"}, {}, true, true, 0, 0, 0, false},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    // The clean-up at the end of a row deletes the list too, so the counter is reset here to cover
    // just the call under test.
    m_pGlobal->m_InfoListDeletions = 0;
    if (r.listMade) {
      m_pGlobal->List()->m_Informations = r.informations;
      m_pGlobal->List()->m_Warnings = r.warnings;
    }
    if (r.batch) KDNGlobVarsUtil::SetUseBatchMode();
    KDNGlobVarsUtil::SetScriptApiIsActive(r.script ? TRUE : FALSE);
    if (r.request) RegisterRequest();
    // Taken before the call, because a discarded list sets m_pList to null and the expected
    // pointer would be lost.
    KDNUIUtilsFakeInfoList* pList = m_pGlobal->m_pList;

    // 2 is neither TRUE nor FALSE, so the comparison with TRUE alone would not notice if the flag
    // were left unwritten in a row that expects it false.
    unsigned char bEmpty = 2;
    // A marker address that is never dereferenced. Where no list is handed out the result must be
    // null, which proves that the call cleared the pointer.
    KDNInfoListDialog* pShown = reinterpret_cast<KDNInfoListDialog*>(1);
    EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(&bEmpty, &pShown)));
    EXPECT_EQ(r.empty, bEmpty == TRUE);
    EXPECT_EQ(r.handedOut ? static_cast<KDNInfoListDialog*>(pList) : nullptr, pShown);
    EXPECT_EQ(r.deleted, m_pGlobal->m_InfoListDeletions);
    // After a deletion pList points to a destroyed object, so its counters are read only in the
    // other branch, and there only if a list was made.
    if (r.deleted) {
      EXPECT_EQ(nullptr, m_pGlobal->m_pList) << "the next message makes a new list";
    } else if (pList) {
      EXPECT_EQ(r.shown, pList->m_iShown);
      EXPECT_EQ(r.emptied, pList->m_iEmptied);
    }
    // Next row: no list, no mode, no request.
    KDNGlobVarsUtil::SetAsyncPdmRequest(KDNIAsyncPdmRequest_var(), "");
    KDNGlobVarsUtil::UnSetUseBatchMode();
    KDNGlobVarsUtil::SetScriptApiIsActive(FALSE);
    m_pGlobal->DeleteInfoListDialog();
  }
}

TEST_F(UiUtilsInfoList, MessagesAreReadBackOutsideBatchModeEvenWhileAScriptRuns) {
  m_pGlobal->List()->m_Errors = {"E1"};
  m_pGlobal->List()->m_Warnings = {"W1"};
  m_pGlobal->List()->m_Informations = {"I1", "I2"};
  CATListValCATUnicodeString Soap, Errors, Warnings, Infos;
  // An entry put in beforehand shows whether the function appends or clears.
  Infos.Append("kept");
  bool bWarnings = false, bErrors = false;
  // A running script keeps ShowInfoListDialogIfNotEmpty from touching the list, but reading the
  // messages must still work, since the script's caller has no other view of them.
  KDNGlobVarsUtil::SetScriptApiIsActive(TRUE);
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::InfoListDialogGetMessages(&Soap, &Errors, &Warnings, &Infos,
                                                                                   &bWarnings, &bErrors)));
  EXPECT_EQ(0, Soap.Size());
  // Each kind that has messages is written as a heading, the messages and an empty closing line,
  // so one error gives three entries and two informations give four, after "kept".
  EXPECT_EQ(kdn_test::Strings(Errors), std::vector<std::string>({"UserErrors", "E1", ""}));
  EXPECT_EQ(kdn_test::Strings(Warnings), std::vector<std::string>({"UserWarnings", "W1", ""}));
  EXPECT_EQ(kdn_test::Strings(Infos), std::vector<std::string>({"kept", "UserInformations", "I1", "I2", ""}))
      << "appended to, never cleared";
  EXPECT_TRUE(bWarnings);
  EXPECT_TRUE(bErrors);

  // Batch mode: nothing read, both flags false.
  KDNGlobVarsUtil::SetUseBatchMode();
  // New lists are needed because the function appends. The two flags are reused on purpose: both
  // are true from the first call, so false afterwards was written by this one.
  CATListValCATUnicodeString Soap2, Errors2, Warnings2, Infos2;
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::InfoListDialogGetMessages(&Soap2, &Errors2, &Warnings2,
                                                                                   &Infos2, &bWarnings, &bErrors)));
  EXPECT_EQ(0, Errors2.Size() + Warnings2.Size() + Infos2.Size());
  EXPECT_FALSE(bWarnings);
  EXPECT_FALSE(bErrors);
  // Starts true for the same reason. The list still holds E1, so the answer false comes from batch
  // mode.
  bool bHasErrors = true;
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::InfoListDialogHasErrorMessages(&bHasErrors)));
  EXPECT_FALSE(bHasErrors);
}

TEST_F(UiUtilsInfoList, ErrorQueryAndMissingArguments) {
  // Both flags start true, so the answer without a list has to be written, not just left.
  bool bErrors = true, bWarnings = true;
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::InfoListDialogHasErrorMessages(&bErrors, &bWarnings)));
  EXPECT_FALSE(bErrors) << "no list";
  EXPECT_FALSE(bWarnings);
  m_pGlobal->List()->m_Warnings = {"W1"};
  // The warnings flag is optional. A list with only a warning does not count as having errors.
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::InfoListDialogHasErrorMessages(&bErrors)));
  EXPECT_FALSE(bErrors);
  m_pGlobal->List()->m_Errors = {"E1"};
  // The warning set earlier is still in the list, so both flags become true.
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::InfoListDialogHasErrorMessages(&bErrors, &bWarnings)));
  EXPECT_TRUE(bErrors);
  EXPECT_TRUE(bWarnings);

  EXPECT_EQ(kdn_test::kAssertionFailed + "pbHasErrors != NULL",
            kdn_test::Outcome(KDNUserInterfaceUtil::InfoListDialogHasErrorMessages(nullptr)));
  CATListValCATUnicodeString L1, L2, L3;
  EXPECT_EQ(kdn_test::kAssertionFailed + "pUserInformations != NULL",
            kdn_test::Outcome(KDNUserInterfaceUtil::InfoListDialogGetMessages(&L1, &L2, &L3, nullptr)));
  // Without a session object the list cannot be reached.
  KDNGlobVarsUtil::SetGlobalInterfaceStandIn(nullptr);
  // Both arguments may be left out. Only the failure is checked, not its text.
  EXPECT_NE("ok", kdn_test::Outcome(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty()));
}

// The session has one query dialog: a different one set in its place ends
// the one held before.
TEST_F(UiUtilsInfoList, SettingAnotherQueryDialogEndsTheOneBefore) {
  KDNUIUtilsFakeQueryDialog* pFirst = new KDNUIUtilsFakeQueryDialog();
  KDNUserInterfaceUtil::SetQueryDialogPtr(pFirst);
  // Set twice on purpose: if the setter did not compare the pointers, it would end the dialog that
  // it is about to hold.
  KDNUserInterfaceUtil::SetQueryDialogPtr(pFirst);
  KDNQueryDialog* pHeld = nullptr;
  // FALSE asks for the held dialog without making one; the next test gets null from the same call
  // when none is held.
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::GetQueryDialogPtr(&pHeld, FALSE)));
  EXPECT_EQ(pFirst, pHeld);
  EXPECT_EQ(0, CATCommandSelector::DestroyPending()) << "the same dialog again is kept";

  KDNUIUtilsFakeQueryDialog* pSecond = new KDNUIUtilsFakeQueryDialog();
  KDNUserInterfaceUtil::SetQueryDialogPtr(pSecond);
  // Destruction is delayed: the setter only requests it, and DestroyPending carries it out and
  // returns the number of objects destroyed.
  EXPECT_EQ(1, CATCommandSelector::DestroyPending()) << "the first one ended";
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::GetQueryDialogPtr(&pHeld, FALSE)));
  EXPECT_EQ(pSecond, pHeld);
  KDNUserInterfaceUtil::DeleteQueryDialog();
  // Carries out the destruction before the next test, whose DestroyPending counts expect nothing
  // left over.
  CATCommandSelector::DestroyPending();
}

// A query dialog that ends without the session asking (with the application
// window) leaves the session without one: the next request makes a new one
// instead of using the one destroyed.
TEST_F(UiUtilsInfoList, TheSessionForgetsAQueryDialogThatEnds) {
  KDNUIUtilsFakeQueryDialog* pDialog = new KDNUIUtilsFakeQueryDialog();
  KDNUserInterfaceUtil::SetQueryDialogPtr(pDialog);
  pDialog->RequestDelayedDestruction();
  EXPECT_EQ(1, CATCommandSelector::DestroyPending());
  // Starts with the address of the destroyed dialog, so the null below must have been written by
  // the call. The address is not dereferenced.
  KDNQueryDialog* pHeld = pDialog;
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::GetQueryDialogPtr(&pHeld, FALSE)));
  EXPECT_EQ(pHeld, nullptr);
  // Another dialog that ends leaves the session's own in place.
  KDNUIUtilsFakeQueryDialog* pHeldOne = new KDNUIUtilsFakeQueryDialog();
  KDNUIUtilsFakeQueryDialog* pOther = new KDNUIUtilsFakeQueryDialog();
  KDNUserInterfaceUtil::SetQueryDialogPtr(pHeldOne);
  // The dialog that ends was never given to the session, so the session must compare which dialog
  // ended before it forgets its own.
  pOther->RequestDelayedDestruction();
  EXPECT_EQ(1, CATCommandSelector::DestroyPending());
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::GetQueryDialogPtr(&pHeld, FALSE)));
  EXPECT_EQ(pHeld, pHeldOne);
  KDNUserInterfaceUtil::DeleteQueryDialog();
  CATCommandSelector::DestroyPending();
}

// The messages of an update step go to the open update-parameters dialog,
// else to the information list.
TEST_F(UiUtilsInfoList, UpdateStepMessagesGoToTheUpdateDialogWhenOneIsOpen) {
  // The update dialog needs the frame's document as its parent, so the frame is made first and
  // deleted last, after the dialog is gone.
  CATApplicationFrame::CreateFrame();
  ASSERT_NE(nullptr, CATApplicationFrame::GetFrame()->GetApplicationDocument());
  m_pGlobal->List()->m_Informations = {"done"};
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::UpdateAndShowPdmMessages(true)));
  EXPECT_EQ(1, m_pGlobal->m_pList->m_iShown) << "no update dialog: the information list";

  // Constructing the dialog is enough for it to be found as the open one; nothing is registered
  // with the session here.
  UiInfoListUpdateParamsDialog* pDialog = new UiInfoListUpdateParamsDialog();
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::UpdateAndShowPdmMessages(true)));
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::UpdateAndShowPdmMessages(false)));
  // The argument arrives as bUpdateOutput: true gives 1 and false gives 0, in the order of the two
  // calls.
  EXPECT_EQ(pDialog->m_Updates, std::vector<int>({1, 0}));
  // The count is still the 1 from the call before the dialog existed, so neither of the two later
  // calls showed the list.
  EXPECT_EQ(1, m_pGlobal->m_pList->m_iShown) << "the information list is not shown";
  pDialog->m_bFail = true;
  EXPECT_EQ("HResultFailedERR_1001 pUpdateParamsDialog->UpdateDialog",
            kdn_test::Outcome(KDNUserInterfaceUtil::UpdateAndShowPdmMessages(true)))
      << "returned, not thrown";
  pDialog->RequestDelayedDestruction();
  CATCommandSelector::DestroyPending();
  // The marker must survive: without an open dialog the look-up fails and leaves the caller's
  // pointer as it was, so callers have to go by the result, not by the pointer.
  KDNUpdateParamsDialog* pOpen = reinterpret_cast<KDNUpdateParamsDialog*>(1);
  EXPECT_TRUE(FAILED(KDNUpdateParamsDialog::GetUpdateParamsDialogPtr(&pOpen)));
  EXPECT_EQ(reinterpret_cast<KDNUpdateParamsDialog*>(1), pOpen);
  CATApplicationFrame::DeleteFrame();
}

// The script state is the process state's, published as the session events;
// removing the subscriber's callbacks ends the events it receives.
TEST_F(UiUtilsInfoList, ScriptStateAndItsEvents) {
  KDNEventPublisherObject* pPublisher = KDNEventPublisherObject::CreateEventPublisherObject();
  ASSERT_NE(nullptr, pPublisher);
  UiInfoListScriptWatcher* pWatcher = new UiInfoListScriptWatcher();
  // A callback is added for each event separately; a result of 0 would mean that it was not added.
  for (const char* pcEvent : {KDNSessionStateNotif::ScriptActionBegin(), KDNSessionStateNotif::ScriptActionEnd()})
    EXPECT_NE(0, pWatcher->AddCallback(pPublisher, pcEvent,
                                       static_cast<CATSubscriberMethod>(&UiInfoListScriptWatcher::OnEvent), nullptr));
  KDNUserInterfaceUtil::SetScriptIsRunning(true);
  // Set through one class and read through both, which shows that they share a single state.
  EXPECT_TRUE(KDNGlobVarsUtil::GetScriptApiIsActive());
  EXPECT_TRUE(KDNUserInterfaceUtil::GetScriptIsRunning());
  KDNUserInterfaceUtil::SetScriptIsRunning(false);
  EXPECT_FALSE(KDNGlobVarsUtil::GetScriptApiIsActive());
  EXPECT_EQ(pWatcher->m_Events, std::vector<std::string>({KDNSessionStateNotif::ScriptActionBegin(),
                                                          KDNSessionStateNotif::ScriptActionEnd()}));
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::RemoveAllCallbacks(pWatcher, pPublisher)));
  KDNUserInterfaceUtil::SetScriptIsRunning(true);
  KDNUserInterfaceUtil::SetScriptIsRunning(false);
  // The two events are those of the first begin and end; the second pair, sent after the removal,
  // adds none.
  EXPECT_EQ(2u, pWatcher->m_Events.size()) << "no callbacks left";
  // Without a subscriber or a layout: traced, success.
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::RemoveAllCallbacks(nullptr)));
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::RemoveAllCallbacks(pWatcher)));
  // Drops the reference from new, after the callbacks have been removed, so the publisher has no
  // callback left that leads to the watcher.
  pWatcher->Release();
}

// The request slot's events: Begin when a request is registered in an empty
// slot, End when the slot is emptied; replacing one request by another and
// clearing an empty slot publish nothing.
TEST_F(UiUtilsInfoList, RequestEventsOnlyWhenTheSlotChangesState) {
  KDNEventPublisherObject* pPublisher = KDNEventPublisherObject::CreateEventPublisherObject();
  ASSERT_NE(nullptr, pPublisher);
  UiInfoListScriptWatcher* pWatcher = new UiInfoListScriptWatcher();
  for (const char* pcEvent : {KDNSessionStateNotif::AsyncPdmRequestBegin(), KDNSessionStateNotif::AsyncPdmRequestEnd()})
    EXPECT_NE(0, pWatcher->AddCallback(pPublisher, pcEvent,
                                       static_cast<CATSubscriberMethod>(&UiInfoListScriptWatcher::OnEvent), nullptr));
  KDNGVFakeAsyncRequest* pFirst = KDNGVFakeAsyncRequest::New();
  KDNGVFakeAsyncRequest* pSecond = KDNGVFakeAsyncRequest::New();
  // These handles keep both requests alive through the steps, even after the slot has let go of
  // one, so the comparisons below never meet a destroyed object.
  const KDNIAsyncPdmRequest_var spFirst(pFirst), spSecond(pSecond);
  pFirst->Release();
  pSecond->Release();
  const std::string Begin = KDNSessionStateNotif::AsyncPdmRequestBegin();
  const std::string End = KDNSessionStateNotif::AsyncPdmRequestEnd();
  // The steps depend on their order, as each starts from the slot the one before left: empty,
  // first, second, empty.
  struct Step {
    const char* what;
    KDNIAsyncPdmRequest_var request;
    std::vector<std::string> events;
  } Steps[] = {
      {"the first request", spFirst, {Begin}},
      {"another in its place", spSecond, {}},
      {"cleared", KDNIAsyncPdmRequest_var(), {End}},
      {"cleared again", KDNIAsyncPdmRequest_var(), {}},
  };
  for (const Step& s : Steps) {
    SCOPED_TRACE(s.what);
    // Cleared per step, so the comparison sees only the events of this one change.
    pWatcher->m_Events.clear();
    KDNUserInterfaceUtil::SetAsyncPdmRequest(s.request, "test");
    EXPECT_EQ(s.events, pWatcher->m_Events);
    // Also checked in the steps that publish nothing: the second request is stored although no
    // event tells of it, and a cleared slot gives back a null handle.
    EXPECT_TRUE(KDNGlobVarsUtil::GetAsyncPdmRequest("") == s.request) << "stored";
  }
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::RemoveAllCallbacks(pWatcher, pPublisher)));
  pWatcher->Release();
}

}  // namespace
