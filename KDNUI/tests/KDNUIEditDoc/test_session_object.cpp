// The session object on the application frame: made at the first request
// and reached through the frame, its containers and copy position, the PDM
// window list and the closing of every PDM window, the dialogs it holds, and
// the end of the session (the logout at shutdown decided by the login).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "CATApplication.h"
#include "CATApplicationFrame.h"
#include "CATCommandCreation.h"
#include "CATDlgDialog.h"
#include "CATDlgDialogDriver.h"
#include "CATDlgDocument.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATMetaClass.h"
#include "KDNEGlobalOnApplicationFrame.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIKdnFrmWindow.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIRepNodeCont.h"
#include "KDNPdmSessionUtil.h"
#include "KDNInfoListDialog.h"
#include "KDNInfoListTestNodes.h"
#include "KDNTestSupport.h"
#include "KDNUserInterfaceUtil.h"
#include "CATDlgNotifyDriver.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNStubCommunicationServices.h"
#include "KDNStubKdnFrmWindow.h"
#include "KDNEditDocTestDialogs.h"

// The communication component of these tests: it counts the logouts.
class SessObjComm : public KDNStubCommunicationServices {
  CATDeclareClass;

 public:
  HRESULT Logout(CATBoolean bFlag, const CATUnicodeString* pusExchangeFolder) override {
    s_Logouts.push_back(std::string(bFlag ? "true" : "false") + (pusExchangeFolder ? " folder" : " null"));
    return s_bLogoutFails ? E_FAIL : S_OK;
  }
  inline static std::vector<std::string> s_Logouts;
  inline static bool s_bLogoutFails = false;
};
CATImplementClass(SessObjComm, Implementation, CATBaseUnknown, KDNComm);
CATImplementBOA(KDNICommunicationServices, SessObjComm);

// A PDM window: its frame window in the layout; its clean-up takes it off the
// session's list, as a PDM window's does.
class SessObjWindow : public KDNStubKdnFrmWindow {
  CATDeclareClass;

 public:
  CATFrmWindow* m_pFrmWindow = nullptr;
  std::string m_Title;
  bool m_bCleanupFails = false;
  HRESULT GetFrmWindowPtr(CATFrmWindow** ppFrmWindow) override {
    *ppFrmWindow = m_pFrmWindow;
    return S_OK;
  }
  HRESULT GetWindowTitle(CATUnicodeString* pusWindowTitle) override {
    *pusWindowTitle = m_Title.c_str();
    return S_OK;
  }
  HRESULT Cleanup() override {
    s_Cleanups.push_back(m_Title);
    if (m_bCleanupFails) return E_FAIL;
    KDNIGlobal_var spGlobal;
    if (FAILED(KDNGlobVarsUtil::GetGlobalInterface(&spGlobal))) return E_FAIL;
    return spGlobal->RemoveKdnFrmWindowFromList(CATBaseUnknown_var(this));
  }
  inline static std::vector<std::string> s_Cleanups;
};
CATImplementClass(SessObjWindow, Implementation, CATBaseUnknown, SessObjWindow);
CATImplementBOA(KDNIKdnFrmWindow, SessObjWindow);

namespace {

// The create-relation dialog, made by the session object's class name; each
// counts its ends. (The asynchronous-request dialog is the library's own.)

// How many asynchronous-request dialogs were made and ended since the last
// call.
std::pair<int, int> AsyncDialogsMadeAndEnded() {
  std::pair<int, int> Counts;
  for (const CATDlgDialogDriver::Event& e : CATDlgDialogDriver::TakeEvents()) {
    if (e.name != "KDNAsyncPdmRequestDialog") continue;
    if (e.kind == CATDlgDialogDriver::Event::Made) Counts.first++;
    if (e.kind == CATDlgDialogDriver::Event::Ended) Counts.second++;
  }
  return Counts;
}

// An interactive session: the frame and its layout, no batch mode.
class SessionObject : public KDNGlobVarsTest {
 protected:
  void SetUp() override {
    KDNGlobVarsTest::SetUp();
    KDNGlobVarsUtil::UnSetUseBatchMode();
    CATApplicationFrame::CreateFrame();
    CATDlgNotifyDriver::Reset();
    SessObjComm::s_Logouts.clear();
    SessObjComm::s_bLogoutFails = false;
    SessObjWindow::s_Cleanups.clear();
  }
  void TearDown() override {
    for (SessObjWindow* pWindow : m_Windows) pWindow->Release();
    m_Windows.clear();
    CATApplication::MainApplication()->RunUntilIdle();
    CATApplicationFrame::DeleteFrame();
    CATApplication::MainApplication()->RunUntilIdle();
    CATDlgNotifyDriver::Reset();
    KDNGlobVarsTest::TearDown();
  }

  KDNIGlobal_var Global() {
    KDNIGlobal_var spGlobal;
    EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetGlobalInterface(&spGlobal));
    return spGlobal;
  }

  // A PDM window with its frame window in the layout, added to the session's
  // list.
  SessObjWindow* OpenWindow(const std::string& iTitle) {
    SessObjWindow* pWindow = new SessObjWindow();
    pWindow->m_Title = iTitle;
    pWindow->m_pFrmWindow = new CATFrmWindow(iTitle.c_str());
    CATFrmLayout::GetCurrentLayout()->AddWindow(pWindow->m_pFrmWindow);
    pWindow->m_pFrmWindow->Release();
    EXPECT_EQ(S_OK, Global()->AddKdnFrmWindowToList(CATBaseUnknown_var(pWindow)));
    m_Windows.push_back(pWindow);
    return pWindow;
  }

  static std::vector<std::string> LayoutTitles() {
    std::vector<std::string> Titles;
    const CATListPtrCATFrmWindow Windows = CATFrmLayout::GetCurrentLayout()->GetWindowList();
    for (int i = 1; i <= Windows.Size(); i++) Titles.push_back(Windows[i]->GetBaseName().ConvertToStdString());
    return Titles;
  }

  void InstallAutoLogout(bool bOn) {
    m_SchemaXml.Add(std::string("<autoLogoutAtShutdown value=\"") + (bOn ? "true" : "false") + "\"/>");
    InstallSchema();
  }

  std::vector<SessObjWindow*> m_Windows;
};

TEST_F(SessionObject, TheFrameCarriesOneSessionObjectWithItsContainersMadeOnFirstDemand) {
  KDNIGlobal_var spGlobal = Global();
  ASSERT_TRUE(!!spGlobal);
  EXPECT_NE(nullptr, dynamic_cast<KDNEGlobalOnApplicationFrame*>(static_cast<KDNIGlobal*>(spGlobal)));
  EXPECT_TRUE(Global() == spGlobal);

  // The base library's container is the session object's.
  KDNIPdmNodeCont_var spCont1, spCont2, spViaBase;
  ASSERT_EQ(S_OK, spGlobal->GetGlobalPdmNodeContainer(&spCont1));
  ASSERT_EQ(S_OK, spGlobal->GetGlobalPdmNodeContainer(&spCont2));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spViaBase));
  EXPECT_TRUE(!!spCont1);
  EXPECT_TRUE(spCont1 == spCont2);
  EXPECT_TRUE(spCont1 == spViaBase);

  KDNIRepNodeCont_var spClip1, spClip2;
  ASSERT_EQ(S_OK, spGlobal->GetRepNodeClipboard(&spClip1));
  ASSERT_EQ(S_OK, spGlobal->GetRepNodeClipboard(&spClip2));
  EXPECT_TRUE(!!spClip1);
  EXPECT_TRUE(spClip1 == spClip2);

  // The copy position: empty at first, then a copy of what was set.
  CATListValCATBaseUnknown_var Nodes;
  Nodes.Append(CATBaseUnknown_var(spClip1));
  ASSERT_EQ(S_OK, spGlobal->GetRepNodesForCopyPosition(&Nodes));
  EXPECT_EQ(0, Nodes.Size());
  CATListValCATBaseUnknown_var Set;
  Set.Append(CATBaseUnknown_var(spCont1));
  Set.Append(CATBaseUnknown_var(spClip1));
  ASSERT_EQ(S_OK, spGlobal->SetRepNodesForCopyPosition(Set));
  Set.RemoveAll();
  ASSERT_EQ(S_OK, spGlobal->GetRepNodesForCopyPosition(&Nodes));
  ASSERT_EQ(2, Nodes.Size());
  EXPECT_TRUE(Nodes[2] == CATBaseUnknown_var(spClip1));

  EXPECT_TRUE(FAILED(spGlobal->GetGlobalPdmNodeContainer(nullptr)));
  EXPECT_TRUE(FAILED(spGlobal->GetRepNodeClipboard(nullptr)));
  EXPECT_TRUE(FAILED(spGlobal->GetRepNodesForCopyPosition(nullptr)));
  CATError::CATCleanLastError();
  // Emptying the session's graph is the logout's (the clipboard is known to it).
  spCont1->Cleanup();
}

TEST_F(SessionObject, TheWindowListKeepsDuplicatesAndClosingAllCleansUpAndDeletesEveryWindow) {
  KDNIGlobal_var spGlobal = Global();
  EXPECT_EQ(S_OK, spGlobal->DeleteAllKdnFrmWindowsInList());  // empty list

  SessObjWindow* pW1 = OpenWindow("W1");
  OpenWindow("W2");
  OpenWindow("W3");
  // Twice in, once out: one entry left; one not in the list: nothing.
  EXPECT_EQ(S_OK, spGlobal->AddKdnFrmWindowToList(CATBaseUnknown_var(pW1)));
  EXPECT_EQ(S_OK, spGlobal->RemoveKdnFrmWindowFromList(CATBaseUnknown_var(pW1)));
  SessObjWindow* pStranger = new SessObjWindow();
  EXPECT_EQ(S_OK, spGlobal->RemoveKdnFrmWindowFromList(CATBaseUnknown_var(pStranger)));
  pStranger->Release();
  EXPECT_TRUE(FAILED(spGlobal->AddKdnFrmWindowToList(NULL_var)));
  EXPECT_TRUE(FAILED(spGlobal->RemoveKdnFrmWindowFromList(NULL_var)));
  CATError::CATCleanLastError();
  ASSERT_EQ((std::vector<std::string>{"W1", "W2", "W3"}), LayoutTitles());

  // The last first (W1's first entry went); the first window goes too.
  EXPECT_EQ(S_OK, spGlobal->DeleteAllKdnFrmWindowsInList());
  EXPECT_EQ((std::vector<std::string>{"W1", "W3", "W2"}), SessObjWindow::s_Cleanups);
  EXPECT_TRUE(LayoutTitles().empty());
  EXPECT_EQ(S_OK, spGlobal->DeleteAllKdnFrmWindowsInList());
  EXPECT_EQ(3u, SessObjWindow::s_Cleanups.size());
}

TEST_F(SessionObject, AFailedCleanUpStopsTheClosingAndLeavesTheWindowsBelowIt) {
  KDNIGlobal_var spGlobal = Global();
  OpenWindow("W1");
  OpenWindow("W2")->m_bCleanupFails = true;
  OpenWindow("W3");
  EXPECT_TRUE(FAILED(spGlobal->DeleteAllKdnFrmWindowsInList()));
  CATError::CATCleanLastError();
  EXPECT_EQ((std::vector<std::string>{"W3", "W2"}), SessObjWindow::s_Cleanups);
  EXPECT_EQ((std::vector<std::string>{"W1", "W2"}), LayoutTitles());
  m_Windows[1]->m_bCleanupFails = false;
  EXPECT_EQ(S_OK, spGlobal->DeleteAllKdnFrmWindowsInList());
  EXPECT_TRUE(LayoutTitles().empty());
}

TEST_F(SessionObject, TheDialogsAreMadeOnceAndEndedOnRequest) {
  KDNIGlobal_var spGlobal = Global();

  // The information list: none without creation, one made, the same again.
  KDNInfoListDialog* pList = nullptr;
  EXPECT_EQ(E_FAIL, spGlobal->GetInfoListDialogPtr(&pList, FALSE));
  EXPECT_EQ(nullptr, pList);
  ASSERT_EQ(S_OK, spGlobal->GetInfoListDialogPtr(&pList, TRUE));
  ASSERT_NE(nullptr, pList);
  KDNInfoListDialog* pAgain = nullptr;
  ASSERT_EQ(S_OK, spGlobal->GetInfoListDialogPtr(&pAgain, FALSE));
  EXPECT_EQ(pList, pAgain);
  EXPECT_TRUE(FAILED(spGlobal->GetInfoListDialogPtr(&pAgain, TRUE)));  // output not empty
  EXPECT_TRUE(FAILED(spGlobal->GetInfoListDialogPtr(nullptr, TRUE)));
  CATError::CATCleanLastError();
  // Ended by somebody else: a new one even without creation.
  pList->RequestDelayedDestruction();
  KDNInfoListDialog* pNewList = nullptr;
  ASSERT_EQ(S_OK, spGlobal->GetInfoListDialogPtr(&pNewList, FALSE));
  EXPECT_NE(pList, pNewList);
  EXPECT_EQ(S_OK, spGlobal->DeleteInfoListDialog());
  EXPECT_EQ(S_OK, spGlobal->DeleteInfoListDialog());
  pNewList = nullptr;
  EXPECT_EQ(E_FAIL, spGlobal->GetInfoListDialogPtr(&pNewList, FALSE));
  CATApplication::MainApplication()->RunUntilIdle();

  // Ended by somebody else and gone before the session object was asked
  // again (as with its parent window): the session object has forgotten it,
  // and makes a new one when asked.
  pList = nullptr;
  ASSERT_EQ(S_OK, spGlobal->GetInfoListDialogPtr(&pList, TRUE));
  ASSERT_NE(nullptr, pList);
  pList->RequestDelayedDestruction();
  CATApplication::MainApplication()->RunUntilIdle();
  pList = nullptr;
  EXPECT_EQ(E_FAIL, spGlobal->GetInfoListDialogPtr(&pList, FALSE));
  pList = nullptr;
  ASSERT_EQ(S_OK, spGlobal->GetInfoListDialogPtr(&pList, TRUE));
  EXPECT_EQ(S_OK, spGlobal->DeleteInfoListDialog());
  CATApplication::MainApplication()->RunUntilIdle();
  CATError::CATCleanLastError();

  // The asynchronous-request dialog: made and shown once, ended once.
  AsyncDialogsMadeAndEnded();
  EXPECT_EQ(S_OK, spGlobal->CreateAsyncPdmRequestDialog());
  EXPECT_EQ(S_OK, spGlobal->CreateAsyncPdmRequestDialog());
  CATDlgDialog* pAsync = CATDlgDialogDriver::FindDialog("KDNAsyncPdmRequestDialog");
  ASSERT_NE(nullptr, pAsync);
  EXPECT_EQ(static_cast<CATULong>(CATDlgShow), pAsync->GetVisibility());
  EXPECT_EQ(S_OK, spGlobal->DeleteAsyncPdmRequestDialog());
  EXPECT_EQ(S_OK, spGlobal->DeleteAsyncPdmRequestDialog());
  CATApplication::MainApplication()->RunUntilIdle();
  EXPECT_EQ(std::make_pair(1, 1), AsyncDialogsMadeAndEnded());

  // The create-relation dialog: kept until it forgets itself.
  kdn_editdoc_test::RelationDialogsMade();
  CATDlgDialog* pRelation = nullptr;
  ASSERT_EQ(S_OK, spGlobal->GetCreateRelationDialogPtr(&pRelation));
  ASSERT_NE(nullptr, pRelation);
  EXPECT_TRUE(FAILED(spGlobal->GetCreateRelationDialogPtr(&pRelation)));
  CATError::CATCleanLastError();
  CATDlgDialog* pSame = nullptr;
  ASSERT_EQ(S_OK, spGlobal->GetCreateRelationDialogPtr(&pSame));
  EXPECT_EQ(pRelation, pSame);
  EXPECT_EQ(S_OK, spGlobal->SetCreateRelationDialogPtrToNull());
  pRelation->RequestDelayedDestruction();
  CATDlgDialog* pNew = nullptr;
  ASSERT_EQ(S_OK, spGlobal->GetCreateRelationDialogPtr(&pNew));
  EXPECT_NE(pRelation, pNew) << "the first is still alive: its end is delayed";
  EXPECT_EQ(2, kdn_editdoc_test::RelationDialogsMade());

  // A dialog that cannot be built (no schema): the operation fails with the
  // build's failure, nothing kept, nothing shown (the caller decides).
  RemoveCurrentSchema();
  EXPECT_EQ(S_OK, spGlobal->SetCreateRelationDialogPtrToNull());
  pNew->RequestDelayedDestruction();
  CATDlgNotifyDriver::TakeShownBoxes();
  CATDlgDialog* pNone = nullptr;
  const HRESULT hrNone = spGlobal->GetCreateRelationDialogPtr(&pNone);
  EXPECT_TRUE(FAILED(hrNone));
  CATError* pBuildError = CATError::CATGetLastError(hrNone);
  ASSERT_NE(nullptr, pBuildError);
  // The build's own reason (the schema file that is missing), not an
  // internal error of the session object.
  EXPECT_EQ(1150, static_cast<int>(pBuildError->GetId())) << pBuildError->GetNLSMessage().ConvertToStdString();
  pBuildError->Release();
  EXPECT_TRUE(CATDlgNotifyDriver::TakeShownBoxes().empty());
  CATError::CATCleanLastError();
  EXPECT_EQ(nullptr, pNone);
  EXPECT_EQ(S_OK, spGlobal->DeleteAsyncPdmRequestDialog());
}

// A new action drops the information list of the last one: an open list
// is ended and forgotten, so the next entry makes a fresh one; without a
// list none is made.
TEST_F(SessionObject, ANewActionDiscardsTheInformationListWithoutMakingOne) {
  KDNIGlobal_var spGlobal = Global();
  EXPECT_EQ(S_OK, KDNUserInterfaceUtil::EmptyInfoListDialog());
  KDNInfoListDialog* pList = nullptr;
  EXPECT_EQ(E_FAIL, spGlobal->GetInfoListDialogPtr(&pList, FALSE)) << "a list was made";
  CATError::CATCleanLastError();

  pList = nullptr;
  ASSERT_EQ(S_OK, spGlobal->GetInfoListDialogPtr(&pList, TRUE));
  ASSERT_NE(nullptr, pList);
  EXPECT_EQ(S_OK, KDNUserInterfaceUtil::EmptyInfoListDialog());
  EXPECT_TRUE(pList->IsDestructionRequested());
  KDNInfoListDialog* pAfter = nullptr;
  EXPECT_EQ(E_FAIL, spGlobal->GetInfoListDialogPtr(&pAfter, FALSE)) << "the old list is still held";
  CATError::CATCleanLastError();
  CATApplication::MainApplication()->RunUntilIdle();
}

// The entries go to the information list, made by the first of them; two
// lists of different sizes are refused before any list is made.
TEST_F(SessionObject, EntriesGoToTheInformationList) {
  KDNIGlobal_var spGlobal = Global();
  CATListValCATUnicodeString Two, Three;
  Two.Append("a");
  Two.Append("b");
  Three = Two;
  Three.Append("c");
  EXPECT_TRUE(FAILED(spGlobal->AddFileUploadsFailedInfo(Two, Three)));
  EXPECT_TRUE(FAILED(spGlobal->AddCouldNotDownloadFilesInfo(Three, Two)));
  EXPECT_TRUE(FAILED(spGlobal->AddMessageToInfoListDialog(nullptr, TRUE)));
  EXPECT_TRUE(FAILED(spGlobal->AddMessagesFromPdmToInfoListDialog(CATIDOMDocument_var(), TRUE, FALSE)));
  CATError::CATCleanLastError();
  // A server response without messages makes no list either.
  EXPECT_EQ(S_OK, spGlobal->AddMessagesFromPdmToInfoListDialog(
                      kdn_test::ParseDocument("<response><result/></response>"), TRUE, FALSE));
  KDNInfoListDialog* pList = nullptr;
  EXPECT_EQ(E_FAIL, spGlobal->GetInfoListDialogPtr(&pList, FALSE));
  // The server's messages: the information dropped when asked to.
  EXPECT_EQ(S_OK, spGlobal->AddMessagesFromPdmToInfoListDialog(
                      kdn_test::ParseDocument("<response><pdmMessages><pdmMessage type=\"WARNING\">late</pdmMessage>"
                                              "<pdmMessage type=\"INFORMATION\">quiet</pdmMessage></pdmMessages></response>"),
                      TRUE, TRUE));

  EXPECT_EQ(S_OK, spGlobal->AddInformationToInfoListDialog("an information"));
  EXPECT_EQ(S_OK, spGlobal->AddWarningToInfoListDialog("a warning"));
  EXPECT_EQ(S_OK, spGlobal->AddErrorToInfoListDialog("an error"));
  EXPECT_EQ(S_OK, spGlobal->AddErrorToInfoListDialog("an error"));
  EXPECT_EQ(S_OK, spGlobal->AddFileUploadsFailedInfo(Two, Two));
  ASSERT_EQ(S_OK, spGlobal->GetInfoListDialogPtr(&pList, FALSE));
  CATListValCATUnicodeString Errors, Warnings, Informations;
  bool bWarnings = false, bErrors = false;
  ASSERT_EQ(S_OK, pList->GetMessages(nullptr, &Errors, &Warnings, &Informations, &bWarnings, &bErrors));
  EXPECT_TRUE(bWarnings);
  EXPECT_TRUE(bErrors);
  EXPECT_NE(0, Errors.Locate("an error"));
  EXPECT_NE(0, Warnings.Locate("a warning"));
  EXPECT_NE(0, Informations.Locate("an information"));
  CATListValKDNPdmMessage PdmMessages;
  ASSERT_EQ(S_OK, pList->GetPdmMessages(&PdmMessages));
  ASSERT_EQ(1, PdmMessages.Size()) << "the server's information is dropped";
  EXPECT_EQ("late", PdmMessages[1].Message().ConvertToStdString());
  CATListValCATUnicodeString Failed;
  ASSERT_EQ(S_OK, pList->GetFilesUploadFailed(&Failed));
  EXPECT_EQ(2, Failed.Size());
  EXPECT_EQ(S_OK, spGlobal->DeleteInfoListDialog());

  // The server's messages go to the list of the session object the
  // application frame names, as every other caller's do; when that list
  // cannot be had, the messages fail and no list of this object is made.
  KDNGVFakeGlobal* pNamed = KDNGVFakeGlobal::New();
  KDNInfoListDialog* pNamedList = new KDNInfoListDialog();
  ASSERT_EQ(S_OK, pNamedList->Build());
  pNamed->m_pInfoListDialog = pNamedList;
  KDNGlobVarsUtil::SetGlobalInterfaceStandIn(pNamed);
  const CATIDOMDocument_var spWarning = kdn_test::ParseDocument(
      "<response><pdmMessages><pdmMessage type=\"WARNING\">named</pdmMessage></pdmMessages></response>");
  EXPECT_EQ(S_OK, spGlobal->AddMessagesFromPdmToInfoListDialog(spWarning, TRUE, FALSE));
  PdmMessages.RemoveAll();
  ASSERT_EQ(S_OK, pNamedList->GetPdmMessages(&PdmMessages));
  ASSERT_EQ(1, PdmMessages.Size());
  EXPECT_EQ("named", PdmMessages[1].Message().ConvertToStdString());
  pNamed->m_pInfoListDialog = nullptr;
  EXPECT_EQ("HResultFailedERR_1001 spIGlobal->GetInfoListDialogPtr",
            kdn_test::Outcome(spGlobal->AddMessagesFromPdmToInfoListDialog(spWarning, TRUE, FALSE)));
  KDNGlobVarsUtil::SetGlobalInterfaceStandIn(nullptr);
  pNamed->Release();
  pNamedList->RequestDelayedDestruction();
  pList = nullptr;
  EXPECT_EQ(E_FAIL, spGlobal->GetInfoListDialogPtr(&pList, FALSE)) << "no list of its own is made";
  CATError::CATCleanLastError();
}

// The node entries go to the information list by their forms: the first
// makes the list; a node the list refuses fails the forwarder with the
// list's error, and the entries before it stay.
TEST_F(SessionObject, NodeEntriesGoToTheInformationList) {
  m_SchemaXml.Add(kdn_info_list_test::BoltClassXml());
  InstallSchema();
  KDNIGlobal_var spGlobal = Global();
  const KDNIPdmObjNode_var spB1 = kdn_info_list_test::BoltFile("B-1"), spB2 = kdn_info_list_test::BoltFile("B-2");
  struct Row {
    const char* pcName;
    std::function<HRESULT()> Add;
    const char* pcOutcome;
  };
  const std::vector<Row> Rows = {
      {"updated", [&] { return spGlobal->AddUpdatedPdmNodeInfo(spB1); }, "ok"},
      {"updated again", [&] { return spGlobal->AddUpdatedPdmNodeInfo(spB1); }, "ok"},
      {"update failed", [&] { return spGlobal->AddPdmNodeUpdateFailedInfo(spB2, "locked"); }, "ok"},
      {"uploaded", [&] { return spGlobal->AddUploadedFileInfo(CATBaseUnknown_var(spB2)); }, "ok"},
      {"upload failed", [&] { return spGlobal->AddFileUploadFailedInfo(spB1); }, "ok"},
      {"updated, null", [&] { return spGlobal->AddUpdatedPdmNodeInfo(KDNIPdmNode_var()); },
       "NoInterfaceERR_1002 spIPdmNode"},
      {"update failed, null", [&] { return spGlobal->AddPdmNodeUpdateFailedInfo(KDNIPdmNode_var(), "locked"); },
       "NoInterfaceERR_1002 spIPdmNode"},
      {"uploaded, no file-object information",
       [&] { return spGlobal->AddUploadedFileInfo(CATBaseUnknown_var(kdn_info_list_test::Bolt("B-3"))); },
       "HResultFailedERR_1001 spIPdmNode->GetKdnInfoAttr"},
      {"upload failed, null", [&] { return spGlobal->AddFileUploadFailedInfo(KDNIPdmObjNode_var()); },
       "NoInterfaceERR_1002 spIPdmObjNodeOnCatiaFile"},
  };
  KDNInfoListDialog* pList = nullptr;
  EXPECT_EQ(E_FAIL, spGlobal->GetInfoListDialogPtr(&pList, FALSE));
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcName);
    EXPECT_EQ(kdn_test::Outcome(r.Add()), r.pcOutcome);
  }
  CATError::CATCleanLastError();
  ASSERT_EQ(S_OK, spGlobal->GetInfoListDialogPtr(&pList, FALSE));
  EXPECT_EQ(static_cast<CATULong>(CATDlgHide), pList->GetVisibility());  // made, never shown
  CATListValCATUnicodeString Errors, Informations;
  ASSERT_EQ(S_OK, pList->GetMessages(nullptr, &Errors, nullptr, &Informations, nullptr, nullptr));
  const auto Lines = [](const CATListValCATUnicodeString& List) {
    std::vector<std::string> Result;
    for (int i = 1; i <= List.Size(); i++) Result.push_back(List[i].ConvertToStdString());
    return Result;
  };
  EXPECT_EQ(Lines(Informations), (std::vector<std::string>{"Updated PDM objects:", "B-1, Bolt M8  (CATIA part)", "",
                                                           "Uploaded files:", "FILE-B-2", ""}));
  EXPECT_EQ(Lines(Errors), (std::vector<std::string>{"PDM objects whose update failed:", "B-2, Bolt M8: locked", "",
                                                     "Files whose upload failed:", "B-1.CATPart", ""}));
  EXPECT_EQ(S_OK, spGlobal->DeleteInfoListDialog());
}

// The end of the session, when the frame goes: the logout is sent only for a
// session that logged in and whose schema asks for it; a failed logout is
// only traced; the asynchronous-request dialog is asked to end in each case.
TEST_F(SessionObject, TheEndOfTheSessionLogsOutOnlyAfterALogin) {
  struct Case {
    bool bLoggedIn;
    bool bUserKnown;  // login data entered (a login that failed, or Windows authentication)
    bool bAutoLogout;
    bool bLogoutFails;
    std::vector<std::string> Logouts;
  };
  const Case Cases[] = {
      {false, false, true, false, {}},
      {false, true, true, false, {}},
      {false, false, false, false, {}},
      {true, true, false, false, {}},
      {true, true, true, false, {"true null"}},
      {true, true, true, true, {"true null"}},
  };
  const kdn_current_schema_test::SchemaXml Original = m_SchemaXml;
  for (const Case& c : Cases) {
    SCOPED_TRACE(std::to_string(c.bLoggedIn) + std::to_string(c.bUserKnown) + std::to_string(c.bAutoLogout) +
                 std::to_string(c.bLogoutFails));
    m_SchemaXml = Original;
    InstallAutoLogout(c.bAutoLogout);
    SessObjComm::s_Logouts.clear();
    SessObjComm::s_bLogoutFails = c.bLogoutFails;
    AsyncDialogsMadeAndEnded();
    KDNGlobVarsUtil::SetLoginOk(c.bLoggedIn ? TRUE : FALSE);
    if (c.bUserKnown) ASSERT_EQ(S_OK, KDNPdmSessionUtil::SetSessionLoginInformation("demo", "pw", "<login/>", "Aras", "DemoDB"));
    ASSERT_EQ(S_OK, Global()->CreateAsyncPdmRequestDialog());
    CATApplicationFrame::DeleteFrame();
    CATApplication::MainApplication()->RunUntilIdle();
    EXPECT_EQ(c.Logouts, SessObjComm::s_Logouts);
    EXPECT_EQ(std::make_pair(1, 1), AsyncDialogsMadeAndEnded());
    CATError::CATCleanLastError();
    KDNGlobVarsUtil::SetLoginOk(FALSE);
    KDNPdmSessionUtil::ClearSessionLoginInformation();
    CATApplicationFrame::CreateFrame();
  }
}

TEST_F(SessionObject, AnExpiredLoginEndsTheClientSession) {
  KDNIGlobal_var spGlobal = Global();
  EXPECT_EQ(S_OK, spGlobal->SetLoginExpired());  // nobody logged in: nothing to end
  EXPECT_FALSE(KDNGlobVarsUtil::GetLoginOk());
  KDNGlobVarsUtil::SetLoginOk(TRUE);
  ASSERT_EQ(S_OK, KDNPdmSessionUtil::SetSessionLoginInformation("demo", "pw", "<login/>", "Aras", "DemoDB"));
  EXPECT_EQ(S_OK, spGlobal->SetLoginExpired());
  EXPECT_FALSE(KDNGlobVarsUtil::GetLoginOk());
  CATUnicodeString usUser;
  KDNPdmSessionUtil::GetSessionLoginInformation(&usUser, nullptr, nullptr, nullptr, nullptr);
  EXPECT_TRUE(usUser.IsNull()) << usUser.ConvertToStdString();
  // No logout is sent for a session the server ended.
  EXPECT_TRUE(SessObjComm::s_Logouts.empty());
}

}  // namespace
