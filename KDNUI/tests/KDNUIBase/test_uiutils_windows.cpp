// Server results in PDM windows, on the node model's graph and trees: which
// window receives a response, the refresh of every PDM window, the removal of
// PDM windows without tree container, and the window a revise closes.
//
// The PDM windows are windows of the program's own documents with the
// program's own window data (KDNIKdnFrmWindow) and tree containers of the
// node model. A plain frame window of such a document answers through a
// stand-in that holds a tree container, counts its updates and can be made
// to hold none.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "CATApplicationFrame.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATDocumentType.h"
#include "CATListPtrCATDocument.h"
#include "CATSessionServices.h"
#include "CATDlgDialogDriver.h"
#include "CATDlgUtility.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIEditor.h"
#include "CATCSO.h"
#include "CATPathElement.h"
#include "CATIRedrawEvent.h"
#include "CATIPrtContainer.h"
#include "KDNTestRootProduct.h"
#include "CATMetaClass.h"
#include "KDNCmd.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNDocUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIGlobal.h"
#include "KDNIPdmNodeCont.h"
#include "KDNINodeAttributes.h"
#include "KDNInfoUtil.h"
#include "KDNIRepNodeCont.h"
#include "KDNPdmSessionUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNPdmPeerTestSupport.h"
#include "KDNPeerSessionTestSupport.h"
#include "KDNQueryExpandDialog.h"
#include "KDNResponseXmlTestSupport.h"
#include "KDNSessionTestSupport.h"
#include "KDNStubKdnFrmWindow.h"
#include "KDNTestSupport.h"
#include "KDNUIUtilsPeerTest.h"
#include "KDNUIUtilsTestFakes.h"
#include "KDNUserInterfaceUtil.h"

namespace {

bool UiWinIsKdnDocWindow(CATBaseUnknown* pWindowObject) {
  CATFrmWindow* pWindow = dynamic_cast<CATFrmWindow*>(pWindowObject);
  CATFrmEditor* pEditor = pWindow ? pWindow->GetEditor() : nullptr;
  CATDocument* pDocument = pEditor ? pEditor->GetDocument() : nullptr;
  return pDocument && pDocument->GetType() == "KDNDoc";
}

// The program's own document type, as far as new documents go.
class UiWinKdnDocType : public CATDocumentType {
 public:
  HRESULT InitNew(CATDocument&) override { return S_OK; }
  HRESULT Read(CATDocument&, const CATDocumentRecords&, const CATUnicodeString&) override { return S_OK; }
  HRESULT Write(CATDocument&, CATDocumentRecords&) override { return S_OK; }
};

}  // namespace

// The window data of a PDM window: a tree container of the node model, made
// on first use (none while m_bNoContainer), and the updates asked of it.
class UiWinKdnFrmWindow : public KDNStubKdnFrmWindow {
  CATDeclareClass;

 public:
  // Windows answer as PDM windows only while a test of this file runs.
  inline static bool s_bActive = false;
  bool m_bNoContainer = false;
  int m_iUpdates = 0;
  HRESULT GetRepNodeContainer(KDNIRepNodeCont_var* pspIRepNodeCont) override {
    if (m_bNoContainer) return E_FAIL;
    if (!m_spIRepNodeCont && FAILED(KDNDocUtil::CreateRepNodeContainer(&m_spIRepNodeCont))) return E_FAIL;
    return KDNStubKdnFrmWindow::GetRepNodeContainer(pspIRepNodeCont);
  }
  HRESULT GetFrmWindowPtr(CATFrmWindow** ppFrmWindow) override {
    *ppFrmWindow = dynamic_cast<CATFrmWindow*>(GetImpl());
    return *ppFrmWindow ? S_OK : E_FAIL;
  }
  HRESULT Update(const CATBoolean&, const CATBoolean&, const CATUnicodeString&) override {
    ++m_iUpdates;
    return S_OK;
  }
};
CATImplementClass(UiWinKdnFrmWindow, DataExtension, CATBaseUnknown, CATFrmWindow);
static const int kUiWinKdnFrmWindowRegistered = (CATRegisterClassInterface(
    UiWinKdnFrmWindow::MetaObject(), IID_KDNIKdnFrmWindow,
    [](CATBaseUnknown* p) -> void* {
      UiWinKdnFrmWindow* pExtension = dynamic_cast<UiWinKdnFrmWindow*>(p);
      if (!UiWinKdnFrmWindow::s_bActive || !pExtension || !UiWinIsKdnDocWindow(pExtension->GetImpl())) return nullptr;
      return static_cast<void*>(static_cast<KDNIKdnFrmWindow*>(pExtension));
    }), 0);

namespace {

class UiUtilsWindows : public KDNUIUtilsPeerTest {
 protected:
  void SetUp() override {
    KDNUIUtilsPeerTest::SetUp();
    if (HasFatalFailure()) return;
    UiWinKdnFrmWindow::s_bActive = true;
    KDNGlobVarsUtil::UnSetUseBatchMode();
    CATApplicationFrame::CreateFrame();
    CATDocumentType::Register("KDNDoc", "KDNDocument", new UiWinKdnDocType());
    // The session object records the information list's entries.
    m_pGlobal = KDNUIUtilsFakeGlobal::New();
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(m_pGlobal);
    m_pGlobal->m_spPdmNodeCont = m_spCont;
  }
  void TearDown() override {
    m_pPeer->WaitForRuns();
    if (Layout()) {
      const CATListPtrCATFrmWindow Windows = Layout()->GetWindowList();
      for (int i = 1; i <= Windows.Size(); i++) Windows[i]->DeleteWindow();
    }
    CATCommandSelector::DestroyPending();
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(nullptr);
    if (m_pGlobal) {
      m_pGlobal->m_spPdmNodeCont = NULL_var;
      m_pGlobal->Release();
    }
    m_pGlobal = nullptr;
    CATApplicationFrame::DeleteFrame();
    UiWinKdnFrmWindow::s_bActive = false;
    KDNUIUtilsPeerTest::TearDown();
  }

  // The documents' CATIA links are collected (the CAD-link check).
  std::string ExtraSchemaXml() const override { return "<updateCatiaLinksInPdm value=\"true\"/>"; }
  static CATFrmLayout* Layout() { return CATFrmLayout::GetCurrentLayout(); }
  // PDM windows are the program's own: an update composes the title again
  // (a title set to "stale" before changes), and a window can be left
  // without container.
  static bool Updated(CATFrmWindow* pWindow) { return pWindow->GetBaseName() != "stale"; }
  static void DropContainer(CATFrmWindow* pWindow) {
    const KDNIKdnFrmWindow_var spWindow(pWindow);
    ASSERT_TRUE(!!spWindow);
    KDNIRepNodeCont_var spNone;
    EXPECT_TRUE(FAILED(spWindow->SetRepNodeContainer(&spNone)));
    CATError::CATCleanLastError();
  }
  static CATIDOMDocument_var Answer(const std::string& iKey) {
    return kdn_test::ParseDocument(Response("query", Part(iKey)).c_str());
  }
  // The PDM keys of the tree nodes.
  static std::string Keys(const CATListValCATBaseUnknown_var& RepNodes) {
    std::string Text;
    for (int i = 1; i <= RepNodes.Size(); i++) {
      CATUnicodeString usKey;
      const KDNIRepNode_var spRep(RepNodes[i]);
      if (!spRep || FAILED(spRep->GetPdmNodeKey(&usKey, FALSE))) usKey = "?";
      Text += (i > 1 ? "|" : "") + usKey.ConvertToStdString();
    }
    return Text;
  }
  // Shows the response; the window it went to.
  CATFrmWindow* Show(const std::string& iKey, bool bOpenNew, std::string* pKeys = nullptr) {
    CATListValCATBaseUnknown_var NewRel, NewObj;
    KDNIKdnFrmWindow_var spWindow;
    EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::ShowResultInWindow(Answer(iKey), true, true, false,
                                                                              bOpenNew, &NewRel, &NewObj, &spWindow)));
    if (pKeys) *pKeys = Keys(NewObj);
    CATFrmWindow* pWindow = nullptr;
    if (!!spWindow) spWindow->GetFrmWindowPtr(&pWindow);
    return pWindow;
  }

  KDNUIUtilsFakeGlobal* m_pGlobal = nullptr;
};

TEST_F(UiUtilsWindows, WhichWindowReceivesTheResponse) {
  // No window: a new PDM window, which becomes the current one.
  std::string NewKeys;
  CATFrmWindow* pFirst = Show("N1", false, &NewKeys);
  ASSERT_NE(nullptr, pFirst);
  EXPECT_EQ(1, Layout()->GetWindowCount());
  EXPECT_EQ(pFirst, Layout()->GetCurrentWindow());
  EXPECT_EQ("N1", NewKeys);

  // The current PDM window receives the next response.
  EXPECT_EQ(pFirst, Show("N2", false, &NewKeys));
  EXPECT_EQ(1, Layout()->GetWindowCount());
  EXPECT_EQ("N2", NewKeys);

  // Asked for a new window: one more.
  CATFrmWindow* pSecond = Show("N3", true);
  EXPECT_NE(pFirst, pSecond);
  EXPECT_EQ(2, Layout()->GetWindowCount());

  // A current window that is no PDM window, and a PDM window without
  // container, are not used.
  CATDocument* pPart = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("CATPart", pPart));
  CATFrmWindow* pPartWindow = CATIEditor_var(pPart)->GetEditor()->CreateDefaultWindow();
  Layout()->SetCurrentWindow(pPartWindow);
  CATFrmWindow* pThird = Show("N4", false);
  EXPECT_NE(pPartWindow, pThird);
  EXPECT_EQ(4, Layout()->GetWindowCount());
  DropContainer(pThird);
  CATFrmWindow* pFourth = Show("N5", false);
  EXPECT_NE(pThird, pFourth);
  EXPECT_EQ(5, Layout()->GetWindowCount());

  // Every PDM window is updated (its title composed again), the product
  // window is not one of them; the one without container has nothing to
  // show.
  for (CATFrmWindow* pWindow : {pFirst, pSecond, pThird, pFourth, pPartWindow}) pWindow->SetBaseName("stale");
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::UpdateAllKdnWindows(true, false, "")));
  for (CATFrmWindow* pWindow : {pFirst, pSecond, pFourth}) EXPECT_TRUE(Updated(pWindow));
  EXPECT_FALSE(Updated(pThird));
  EXPECT_FALSE(Updated(pPartWindow));
  // The current one alone.
  for (CATFrmWindow* pWindow : {pFirst, pFourth}) pWindow->SetBaseName("stale");
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::UpdateCurrentKdnWindow(true, false, "")));
  EXPECT_TRUE(Updated(pFourth));
  EXPECT_FALSE(Updated(pFirst));

  // The PDM window without container is deleted, nothing else.
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::RemoveInvalidKdnWindows()));
  CATCommandSelector::DestroyPending();
  EXPECT_EQ(4, Layout()->GetWindowCount());
  const CATListPtrCATFrmWindow Windows = Layout()->GetWindowList();
  for (int i = 1; i <= Windows.Size(); i++) EXPECT_NE(pThird, Windows[i]);
}

// A command made to tidy up first closes the PDM windows that lost their
// tree container; one made without asking leaves them.
TEST_F(UiUtilsWindows, ACommandMayCloseThePdmWindowsWithoutContainerWhenMade) {
  class TidyCmd : public KDNCmd {
   public:
    explicit TidyCmd(unsigned char bRemoveInvalid) : KDNCmd("TidyCmd", bRemoveInvalid, FALSE, FALSE, TRUE) {}
    HRESULT Execute() override { return S_OK; }
  };
  CATFrmWindow* pKept = Show("N1", false);
  CATFrmWindow* pEmpty = Show("N2", true);
  ASSERT_TRUE(pKept && pEmpty);
  DropContainer(pEmpty);
  ASSERT_EQ(2, Layout()->GetWindowCount());

  TidyCmd* pLeaving = new TidyCmd(FALSE);
  pLeaving->RequestDelayedDestruction();
  CATCommandSelector::DestroyPending();
  EXPECT_EQ(2, Layout()->GetWindowCount());

  TidyCmd* pTidying = new TidyCmd(TRUE);
  pTidying->RequestDelayedDestruction();
  CATCommandSelector::DestroyPending();
  const CATListPtrCATFrmWindow Windows = Layout()->GetWindowList();
  ASSERT_EQ(1, Windows.Size());
  EXPECT_EQ(pKept, Windows[1]);
}

TEST_F(UiUtilsWindows, NoPdmWindowNothingToUpdateOrRemove) {
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::UpdateAllKdnWindows(true, false, "")));
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::RemoveInvalidKdnWindows()));
  EXPECT_EQ(0, Layout()->GetWindowCount());
}

// Revise shown in a PDM window without keeping it: the window opened for
// the result closes again; the user's own PDM window that received the
// result stays open.
TEST_F(UiUtilsWindows, ReviseClosesOnlyTheWindowItOpened) {
  CATFrmWindow* pUserWindow = Show("OLD", false);
  ASSERT_NE(nullptr, pUserWindow);
  CATListValCATBaseUnknown_var Roots;
  KDNIRepNodeCont_var spCont;
  ASSERT_EQ(S_OK, KDNIKdnFrmWindow_var(pUserWindow)->GetRepNodeContainer(&spCont));
  ASSERT_EQ(S_OK, spCont->GetRepRootNodes(&Roots, FALSE, FALSE));
  ASSERT_EQ(1, Roots.Size());
  const KDNIRepNode_var spOldRep(Roots[1]);

  m_pPeer->SetResponse("Revise", Response("revise", Part("NEW1", "2")));
  KDNIRepNode_var spNew;
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::ReviseAndUpdateRepTree(spOldRep, FALSE, FALSE, &spNew,
                                                                                nullptr, FALSE)));
  CATCommandSelector::DestroyPending();
  EXPECT_EQ(1, Layout()->GetWindowCount()) << "the user's window stays";
  EXPECT_EQ(pUserWindow, Layout()->GetWindowList()[1]);
  EXPECT_TRUE(!spNew) << "the current window's trees are not extended: no tree node made for the new revision";

  // No PDM window current: the result opens one, which is closed again.
  CATDocument* pPart = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("CATPart", pPart));
  CATFrmWindow* pPartWindow = CATIEditor_var(pPart)->GetEditor()->CreateDefaultWindow();
  Layout()->SetCurrentWindow(pPartWindow);
  m_pPeer->SetResponse("Revise", Response("revise", Part("NEW2", "3")));
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::ReviseAndUpdateRepTree(spOldRep, FALSE, FALSE, &spNew,
                                                                                nullptr, FALSE)));
  CATCommandSelector::DestroyPending();
  EXPECT_EQ(2, Layout()->GetWindowCount()) << "the window opened for the result is closed";
  ASSERT_TRUE(!!spNew);
  CATUnicodeString usKey;
  EXPECT_EQ(S_OK, spNew->GetPdmNodeKey(&usKey, FALSE));
  EXPECT_EQ("NEW2", usKey.ConvertToStdString());
}

// Revise in place with show-result: a list window of the new revision's
// tree nodes opens and stays open for the user.
TEST_F(UiUtilsWindows, ReviseInPlaceShowsTheNewRevisionInAListWindow) {
  CATFrmWindow* pWindow = Show("OLD", false);
  ASSERT_NE(nullptr, pWindow);
  CATListValCATBaseUnknown_var Roots;
  KDNIRepNodeCont_var spCont;
  ASSERT_EQ(S_OK, KDNIKdnFrmWindow_var(pWindow)->GetRepNodeContainer(&spCont));
  ASSERT_EQ(S_OK, spCont->GetRepRootNodes(&Roots, FALSE, FALSE));
  ASSERT_EQ(1, Roots.Size());
  const KDNIRepNode_var spOldRep(Roots[1]);
  const unsigned int iListWindows = KDNUserInterfaceUtil::GetQueryExpandDialogCount();

  m_pPeer->SetResponse("Revise", Response("revise", Part("NEW1", "2")));
  KDNIRepNode_var spNew;
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::ReviseAndUpdateRepTree(spOldRep, FALSE, TRUE, &spNew,
                                                                                nullptr, FALSE)));
  EXPECT_EQ(nullptr, CATDlgDialogDriver::FindDialog("KDNQueryExpandDialog")) << "no list window without show-result";

  m_pPeer->SetResponse("CreateNewVersion", Response("createNewVersion", Part("NEW2", "3")));
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::ReviseAndUpdateRepTree(spOldRep, TRUE, TRUE, &spNew,
                                                                                nullptr, TRUE)));
  KDNQueryExpandDialog* pList =
      dynamic_cast<KDNQueryExpandDialog*>(CATDlgDialogDriver::FindDialog("KDNQueryExpandDialog"));
  ASSERT_NE(nullptr, pList);
  EXPECT_EQ(iListWindows + 1, KDNUserInterfaceUtil::GetQueryExpandDialogCount());
  EXPECT_EQ(CATDlgShow, pList->GetVisibility());
  EXPECT_EQ("Part", pList->GetListTitle().ConvertToStdString());
  EXPECT_EQ("NEW2", Keys(pList->GetRepNodes()));
  pList->RequestDelayedDestruction();
  CATCommandSelector::DestroyPending();
  EXPECT_EQ(iListWindows, KDNUserInterfaceUtil::GetQueryExpandDialogCount());
}

// The CAD-link check of a document without links: only that information,
// nothing sent, nothing shown by the check.
TEST_F(UiUtilsWindows, CadLinkCheckOfADocumentWithoutLinks) {
  CATDocument* pPart = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("CATPart", pPart));
  CATFrmWindow* pPartWindow = CATIEditor_var(pPart)->GetEditor()->CreateDefaultWindow();
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::ShowCadLinkInfo(pPart, pPartWindow, FALSE)));
  ASSERT_EQ(1u, m_pGlobal->m_InfoList.size());
  EXPECT_NE(std::string::npos, m_pGlobal->m_InfoList[0].find("M0:")) << m_pGlobal->m_InfoList[0];
  ASSERT_NE(nullptr, m_pGlobal->m_pList);
  EXPECT_EQ(0, m_pGlobal->m_pList->m_iShown);
  EXPECT_TRUE(m_pPeer->Journal().empty());
  EXPECT_EQ(1, Layout()->GetWindowCount()) << "the window stays";
  EXPECT_EQ(kdn_test::kAssertionFailed + "pFrmWindow != NULL",
            kdn_test::Outcome(KDNUserInterfaceUtil::ShowCadLinkInfo(pPart, nullptr, FALSE)));
  EXPECT_EQ(kdn_test::kAssertionFailed + "pDocument != NULL",
            kdn_test::Outcome(KDNUserInterfaceUtil::ShowCadLinkInfo(nullptr, pPartWindow, FALSE)));
}

// What is selected: products and tree nodes, one or all; with the filter
// the tree nodes of relations are left out.
TEST_F(UiUtilsWindows, SelectedProductsAndTreeNodes) {
  // Nothing selected in a product window.
  CATDocument* pProduct = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("CATProduct", pProduct));
  CATFrmWindow* pProductWindow = CATIEditor_var(pProduct)->GetEditor()->CreateDefaultWindow();
  Layout()->SetCurrentWindow(pProductWindow);
  CATIProduct_var spOne;
  KDNIRepNode_var spOneRep;
  CATListValCATBaseUnknown_var Selected;
  EXPECT_EQ("HResultFailedERR_1001 GetSelectedNode", kdn_test::Outcome(KDNUserInterfaceUtil::GetSelectedPsnNode(&spOne)));
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::GetSelectedPsnNodes(&Selected)));
  EXPECT_EQ(0, Selected.Size());
  EXPECT_EQ("HResultFailedERR_1001 GetSelectedNode",
            kdn_test::Outcome(KDNUserInterfaceUtil::GetSelectedRepNode(&spOneRep)));
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::GetSelectedRepNodes(&Selected, false)));
  EXPECT_EQ(0, Selected.Size());

  // One product, then two.
  const CATIProduct_var spRoot = KDNTestRootProduct(pProduct);
  ASSERT_TRUE(!!spRoot);
  CATCSO* pCSO = pProductWindow->GetEditor()->GetCSO();
  ASSERT_NE(nullptr, pCSO);
  CATPathElement* pRootPath = new CATPathElement(spRoot);
  pCSO->AddElement(pRootPath);
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::GetSelectedPsnNode(&spOne)));
  EXPECT_TRUE(spOne == spRoot);
  CATPathElement* pSecondPath = new CATPathElement(spRoot);
  pCSO->AddElement(pSecondPath);
  EXPECT_EQ("KDNMessageUtil.NoMultiSelect_1037", kdn_test::ErrorKey(KDNUserInterfaceUtil::GetSelectedPsnNode(&spOne)));
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::GetSelectedPsnNodes(&Selected)));
  EXPECT_EQ(2, Selected.Size()) << "nothing de-duplicated";
  pCSO->Empty();
  pRootPath->Release();
  pSecondPath->Release();

  // The part of a part window selected: the product that holds it is
  // listed, after the products selected themselves and without merging.
  CATDocument* pPart = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("CATPart", pPart));
  CATFrmWindow* pPartWindow = CATIEditor_var(pPart)->GetEditor()->CreateDefaultWindow();
  Layout()->SetCurrentWindow(pPartWindow);
  const CATIPrtContainer_var spPrtContainer(pPart->GetRootContainer());
  ASSERT_TRUE(!!spPrtContainer);
  CATBaseUnknown_var spPartObject(spPrtContainer->GetPart());
  ASSERT_TRUE(!!spPartObject);
  const CATIProduct_var spPartRoot = KDNTestRootProduct(pPart);
  ASSERT_TRUE(!!spPartRoot);
  CATCSO* pPartCSO = pPartWindow->GetEditor()->GetCSO();
  ASSERT_NE(nullptr, pPartCSO);
  CATPathElement* pPartPath = new CATPathElement(spPartObject);
  pPartCSO->AddElement(pPartPath);
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::GetSelectedPsnNodes(&Selected)));
  ASSERT_EQ(1, Selected.Size());
  EXPECT_TRUE(CATIProduct_var(Selected[1]) == spPartRoot);
  CATPathElement* pPartRootPath = new CATPathElement(spPartRoot);
  pPartCSO->AddElement(pPartRootPath);
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::GetSelectedPsnNodes(&Selected)));
  ASSERT_EQ(2, Selected.Size()) << "the product selected itself and through its part";
  EXPECT_TRUE(CATIProduct_var(Selected[1]) == spPartRoot);
  EXPECT_TRUE(CATIProduct_var(Selected[2]) == spPartRoot);
  pPartCSO->Empty();
  pPartPath->Release();
  pPartRootPath->Release();
  Layout()->SetCurrentWindow(pProductWindow);

  // A registration result shown from a PDM window: a new PDM window whose
  // trees show the relation; an object and a relation tree node selected.
  ASSERT_EQ(kdn_test::kAssertionFailed + "spIKdnFrmWindowOnCurrent != NULL_var",
            kdn_test::Outcome(KDNUserInterfaceUtil::ShowRegisterResultInWindow(Answer("X"), &Selected, &Selected)))
      << "only from a PDM window";
  const int iWindowsBefore = Layout()->GetWindowCount();
  ASSERT_NE(nullptr, Show("Q", true));
  CATFrmWindow* pKdnWindow = nullptr;
  {
    const std::string Body = Part("P") + Part("C") + Bom("R", "P", "C");
    CATListValCATBaseUnknown_var NewRel, NewObj;
    ASSERT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::ShowRegisterResultInWindow(
                        kdn_test::ParseDocument(Response("createItem", Body).c_str()), &NewRel, &NewObj)));
    EXPECT_EQ(iWindowsBefore + 2, Layout()->GetWindowCount()) << "a new window for the result";
    pKdnWindow = Layout()->GetCurrentWindow();
  }
  KDNIRepNodeCont_var spCont;
  ASSERT_EQ(S_OK, KDNIKdnFrmWindow_var(pKdnWindow)->GetRepNodeContainer(&spCont));
  CATListValCATBaseUnknown_var All;
  ASSERT_EQ(S_OK, spCont->GetAllRepNodes(&All));
  KDNIRepNode_var spObjectRep, spRelationRep;
  for (int i = 1; i <= All.Size(); i++) {
    const KDNIRepNode_var spRep(All[i]);
    CATBoolean bIsObject = FALSE;
    if (!spRep || FAILED(spRep->RepresentsPdmObjNode(&bIsObject))) continue;
    if (bIsObject && !spObjectRep) spObjectRep = spRep;
    if (!bIsObject && !spRelationRep) spRelationRep = spRep;
  }
  ASSERT_TRUE(!!spObjectRep);
  ASSERT_TRUE(!!spRelationRep);
  CATCSO* pKdnCSO = pKdnWindow->GetEditor()->GetCSO();
  ASSERT_NE(nullptr, pKdnCSO);
  CATPathElement* pRelPath = new CATPathElement(spRelationRep);
  CATPathElement* pObjPath = new CATPathElement(spObjectRep);
  pKdnCSO->AddElement(pRelPath);
  pKdnCSO->AddElement(pObjPath);
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::GetSelectedRepNodes(&Selected, false)));
  EXPECT_EQ(2, Selected.Size());
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::GetSelectedRepNodes(&Selected, true)));
  ASSERT_EQ(1, Selected.Size());
  EXPECT_TRUE(KDNIRepNode_var(Selected[1]) == spObjectRep);
  EXPECT_EQ("KDNMessageUtil.NoMultiSelect_1037", kdn_test::ErrorKey(KDNUserInterfaceUtil::GetSelectedRepNode(&spOneRep)));
  // A selected path that names no node ends the query, as for one node.
  CATPathElement* pEmptyPath = new CATPathElement();
  pKdnCSO->AddElement(pEmptyPath);
  EXPECT_NE("ok", kdn_test::Outcome(KDNUserInterfaceUtil::GetSelectedRepNodes(&Selected, true)));
  pKdnCSO->Empty();
  pEmptyPath->Release();
  pRelPath->Release();
  pObjPath->Release();
}

// Revise saves the document loaded under the old revision's file name under
// the new revision's name, but never under a name from the server that is
// not a file of the exchange folder.
TEST_F(UiUtilsWindows, ReviseSavesTheLoadedDocumentOnlyUnderANameOfTheExchangeFolder) {
  const std::string FileNameAttr = KDNPdmSessionUtil::GetFileNameAttr().ConvertToStdString();
  auto File = [&](const std::string& iKey, const std::string& iName, const std::string& iOldName,
                  const std::string& iVersion) {
    kdn_response_xml::Entries Info = {{FileNameAttr, iName}, {"KdnHasFile", "true"}, {"KdnVersion", iVersion}};
    if (!iOldName.empty()) Info.push_back({KDNPdmSessionUtil::GetOldFileNameKdnAttr().ConvertToStdString(), iOldName});
    return kdn_response_xml::ObjectXml(iKey, "CATPart", kdn_response_xml::KdnInfoXml(Info));
  };
  CATListValCATBaseUnknown_var Read, Reps;
  ASSERT_EQ(S_OK, m_spCont->UpdatePdmGraph(kdn_test::ParseDocument(Response("seed", File("OLD", "old.CATPart", "", "1")).c_str()),
                                           &Read, nullptr, "function", FALSE, TRUE));
  ASSERT_EQ("ok", kdn_test::Outcome(KDNRepTreeUtil::CreateRepNodes(Read, &Reps)));
  ASSERT_EQ(1, Reps.Size());
  const KDNIRepNode_var spOldRep(Reps[1]);

  const std::string ExMap = m_pPeer->ExchangeFolder();
  CATDocument* pDocument = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("CATPart", pDocument));
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, (ExMap + "/old.CATPart").c_str()));
  CATIEditor_var(pDocument)->GetEditor()->CreateDefaultWindow();

  for (const char* pcRefused : {"../evil.CATPart", "sub/evil.CATPart"}) {
    SCOPED_TRACE(pcRefused);
    m_pPeer->SetResponse("Revise", Response("revise", File("NEW-R", pcRefused, "old.CATPart", "2")));
    KDNIRepNode_var spNew;
    EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::ReviseAndUpdateRepTree(spOldRep, FALSE, TRUE, &spNew,
                                                                                  nullptr, FALSE)));
    EXPECT_EQ(ExMap + "/old.CATPart", pDocument->StorageName().ConvertToStdString()) << "not saved";
    EXPECT_FALSE(std::filesystem::exists(ExMap + "/evil.CATPart"));
    EXPECT_FALSE(std::filesystem::exists(ExMap + "/../evil.CATPart"));
  }

  m_pPeer->SetResponse("Revise", Response("revise", File("NEW", "new.CATPart", "old.CATPart", "3")));
  KDNIRepNode_var spNew;
  KDNIPdmObjNode_var spMainFile;
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::ReviseAndUpdateRepTree(spOldRep, FALSE, TRUE, &spNew,
                                                                                &spMainFile, FALSE)));
  EXPECT_EQ(ExMap + "/new.CATPart", pDocument->StorageName().ConvertToStdString());
  EXPECT_TRUE(std::filesystem::exists(ExMap + "/new.CATPart"));
  ASSERT_TRUE(!!spMainFile);
  CATUnicodeString usKey;
  EXPECT_EQ(S_OK, KDNINodeAttributes_var(spMainFile)->GetKey(&usKey));
  EXPECT_EQ("NEW", usKey.ConvertToStdString());
}

// A revision whose new CATIA file object comes without a file gets the old
// revision's file before the session is updated: downloaded, uploaded for
// the new revision and its file data sent, after the revise itself.
TEST_F(UiUtilsWindows, ReviseGivesANewRevisionWithoutFileTheOldFile) {
  ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaFileType", "CAD"},
                                   {"CadFileType", "CAD"},
                                   {"CATPartType", "CATPart"},
                                   {"CATProductType", "CATProduct"},
                                   {"CATDrawingType", "CATDrawing"},
                                   {"CATDesignTableType", "CAD Table"},
                                   {"CATDesignTableFileRelType", "CAD Table File"},
                                   {"CreateThumbnailsFromTypes", "CATPart;CATProduct"},
                                   {"MaxNumberOfNodesPerRequest", "25"},
                                   {"DeleteOrphanFilesAtUpdate", "false"}}));
  auto File = [](const std::string& iKey, const std::string& iHasFile, const std::string& iVersion) {
    const kdn_response_xml::Entries Info = {
        {KDNPdmSessionUtil::GetFileNameAttr().ConvertToStdString(), "bracket.CATPart"},
        {KDNPdmSessionUtil::GetCatiaPartNumberAttr().ConvertToStdString(), "PN-" + iKey},
        {"KdnFileObjectId", "F-" + iKey},
        {"KdnHasFile", iHasFile},
        {"KdnVersion", iVersion},
        {"KdnLastUpdate", "2026-01-02T03:04:05"}};
    return kdn_response_xml::ObjectXml(iKey, "CATPart", kdn_response_xml::KdnInfoXml(Info));
  };
  CATListValCATBaseUnknown_var Read, Reps;
  ASSERT_EQ(S_OK, m_spCont->UpdatePdmGraph(kdn_test::ParseDocument(Response("seed", File("OLD", "true", "1")).c_str()),
                                           &Read, nullptr, "function", FALSE, TRUE));
  ASSERT_EQ("ok", kdn_test::Outcome(KDNRepTreeUtil::CreateRepNodes(Read, &Reps)));
  ASSERT_EQ(1, Reps.Size());
  const KDNIRepNode_var spOldRep(Reps[1]);
  m_pPeer->SetServerFile("bracket.CATPart", "old bytes");
  m_pPeer->SetResponse("Revise", Response("revise", File("NEW", "false", "2")));
  m_pPeer->SetResponse("UpdatePdmFileData", Response("updatePdmFileData", File("NEW", "true", "2")));

  KDNIRepNode_var spNew;
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::ReviseAndUpdateRepTree(spOldRep, FALSE, TRUE, &spNew,
                                                                                nullptr, FALSE)));
  EXPECT_EQ(Calls(), std::vector<std::string>({"Revise", "download", "upload", "UpdatePdmFileData"}));
  EXPECT_EQ("old bytes", m_pPeer->VaultFile("bracket.CATPart"));
  KDNIPdmNode_var spNewRevision;
  CATBoolean bFound = FALSE;
  ASSERT_EQ(S_OK, m_spCont->GetPdmNodeByKey("NEW", &spNewRevision, &bFound));
  ASSERT_TRUE(bFound && !!spNewRevision);
  unsigned char bHasFile = FALSE;
  EXPECT_EQ(S_OK, KDNInfoUtil::PdmDocumentHasFile(spNewRevision, &bHasFile));
  EXPECT_TRUE(bHasFile);
}

// A hidden current PDM window is shown again and receives the response; a
// minimised one is left as it is and a new window receives it.
TEST_F(UiUtilsWindows, HiddenAndMinimisedPdmWindows) {
  CATFrmWindow* pWindow = Show("N1", false);
  ASSERT_NE(nullptr, pWindow);
  pWindow->SetVisibility(CATDlgHide);
  EXPECT_EQ(pWindow, Show("N2", false));
  EXPECT_EQ(CATDlgShow, pWindow->GetVisibility());
  EXPECT_EQ(1, Layout()->GetWindowCount());

  pWindow->SetRectDimensions(CATDlgRectDimensions{0, 0, 0, 0});
  CATFrmWindow* pNew = Show("N3", false);
  EXPECT_NE(pWindow, pNew);
  EXPECT_EQ(2, Layout()->GetWindowCount());
  EXPECT_EQ(0, pWindow->GetRectDimensions().width) << "not restored";

  struct Row {
    int width, height;
    bool minimized;
  } Rows[] = {{0, 0, true}, {-1, 0, true}, {0, 10, false}, {10, 0, false}, {800, 600, false}};
  for (const Row& r : Rows) {
    SCOPED_TRACE(std::to_string(r.width) + " x " + std::to_string(r.height));
    pWindow->SetRectDimensions(CATDlgRectDimensions{0, 0, r.width, r.height});
    bool bMinimized = !r.minimized;
    EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::WindowIsMinimized(pWindow, &bMinimized)));
    EXPECT_EQ(r.minimized, bMinimized);
  }
  bool bMinimized = false;
  EXPECT_EQ(kdn_test::kAssertionFailed + "pFrmWindow != NULL",
            kdn_test::Outcome(KDNUserInterfaceUtil::WindowIsMinimized(nullptr, &bMinimized)));
}

// Without the tree update the response reaches the PDM graph and the tree
// nodes already showing its objects are redrawn, but the trees of the PDM
// window that receives it are not extended.
TEST_F(UiUtilsWindows, WithoutTheTreeUpdateTheWindowShowsNoNewNodes) {
  CATFrmWindow* pWindow = Show("N1", false);
  ASSERT_NE(nullptr, pWindow);
  KDNIRepNodeCont_var spRepCont;
  ASSERT_EQ(S_OK, KDNIKdnFrmWindow_var(pWindow)->GetRepNodeContainer(&spRepCont));
  CATListValCATBaseUnknown_var Before;
  ASSERT_EQ(S_OK, spRepCont->GetAllRepNodes(&Before));
  CATIRedrawEvent_var spShownN1;
  for (int i = 1; i <= Before.Size(); i++) {
    CATListValCATBaseUnknown_var One;
    One.Append(Before[i]);
    if (Keys(One) == "N1") spShownN1 = Before[i];
  }
  ASSERT_TRUE(!!spShownN1);
  const int iRedrawsBefore = spShownN1->GetRedrawCount();

  CATListValCATBaseUnknown_var NewRel, NewObj;
  KDNIKdnFrmWindow_var spReceiver;
  ASSERT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::ShowResultInWindow(
                      kdn_test::ParseDocument(Response("query", Part("N1", "2") + Part("N2")).c_str()), false, true,
                      false, false, &NewRel, &NewObj, &spReceiver)));
  EXPECT_GT(spShownN1->GetRedrawCount(), iRedrawsBefore) << "the tree node of N1 is redrawn";
  CATFrmWindow* pReceiver = nullptr;
  ASSERT_TRUE(!!spReceiver);
  spReceiver->GetFrmWindowPtr(&pReceiver);
  EXPECT_EQ(pWindow, pReceiver);
  EXPECT_EQ(1, Layout()->GetWindowCount());
  KDNIPdmNode_var spRead;
  CATBoolean bFound = FALSE;
  ASSERT_EQ(S_OK, m_spCont->GetPdmNodeByKey("N2", &spRead, &bFound));
  EXPECT_TRUE(bFound) << "the graph holds the response's object";
  EXPECT_EQ(0, NewObj.Size());
  CATListValCATBaseUnknown_var After;
  ASSERT_EQ(S_OK, spRepCont->GetAllRepNodes(&After));
  EXPECT_EQ(Before.Size(), After.Size()) << "no tree node for the new object";

  // With the tree update the same window shows it.
  std::string Keys;
  EXPECT_EQ(pWindow, Show("N2", false, &Keys));
  EXPECT_EQ("N2", Keys);
}

// Context actions and node-list information refresh every PDM window after
// reading the answer; a dialog update refreshes none.
TEST_F(UiUtilsWindows, CustomServerMethodsRefreshThePdmWindowsByKind) {
  CATFrmWindow* pWindow = Show("N1", false);
  ASSERT_NE(nullptr, pWindow);
  struct Row {
    KDNServerMethodType type;
    int updates;
  } Rows[] = {{SERVER_METHOD_TYPE_CONTEXT_ACTION, 1}, {SERVER_METHOD_TYPE_DIALOG_UPDATE, 0},
              {SERVER_METHOD_TYPE_NODELIST_INFO, 1}, {SERVER_METHOD_TYPE_SCRIPT_API, 0}};
  m_pPeer->SetResponse("CallServerMethod", Response("callServerMethod", Part("N2")));
  const CATListValCATBaseUnknown_var NoNodes;
  const CATListValCATUnicodeString NoXml;
  for (const Row& r : Rows) {
    SCOPED_TRACE(static_cast<int>(r.type));
    pWindow->SetBaseName("stale");
    CATListValCATUnicodeString Texts;
    EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::PerformCustomMethodPdmCall(
                        r.type, "KdnMethod", nullptr, NoNodes, NoXml, nullptr, nullptr, nullptr, &Texts, FALSE)));
    EXPECT_EQ(r.updates == 1, Updated(pWindow));
  }
}

// A deletion on the server takes the object out of the graph and the trees
// that showed it, refreshes every PDM window, also one whose trees never
// showed the deleted object, and, in a session with product-tree
// decoration, redraws the product windows.
TEST_F(UiUtilsWindows, ADeletionRefreshesEveryPdmWindowAndTheProductWindows) {
  CATFrmWindow* pShowing = Show("N1", false);
  ASSERT_NE(nullptr, Show("N0", false));
  CATFrmWindow* pOther = Show("N2", true);
  ASSERT_TRUE(pShowing && pOther);
  ASSERT_NE(pShowing, pOther);
  CATDocument* pProduct = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Product", pProduct));
  ASSERT_NE(nullptr, CATIEditor_var(pProduct)->GetEditor()->CreateDefaultWindow());
  const CATIRedrawEvent_var spRootRedraws(KDNTestRootProduct(pProduct));
  ASSERT_TRUE(!!spRootRedraws);
  auto Remove = [this](const char* pcKey) {
    m_pPeer->SetResponse("Delete", Response("delete", std::string("<objectToDelete>") + pcKey + "</objectToDelete>"));
    KDNIPdmNode_var spNode;
    CATBoolean bFound = FALSE;
    EXPECT_EQ(S_OK, m_spCont->GetPdmNodeByKey(pcKey, &spNode, &bFound));
    EXPECT_TRUE(bFound) << pcKey;
    return kdn_test::Outcome(KDNUserInterfaceUtil::RemovePdmNode(&spNode, FALSE));
  };

  // Without decoration of the product tree the product windows stay as
  // they are.
  ASSERT_FALSE(KDNPdmSessionUtil::GetRefreshPsnTreeAfterAction());
  int iRootRedrawsBefore = spRootRedraws->GetRedrawCount();
  EXPECT_EQ("ok", Remove("N0"));
  EXPECT_EQ(iRootRedrawsBefore, spRootRedraws->GetRedrawCount());

  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaFileType", "CAD"},
                                   {"CadFileType", "CAD"},
                                   {"CATPartType", "CATPart"},
                                   {"CATProductType", "CATProduct"},
                                   {"CATDrawingType", "CATDrawing"},
                                   {"CatiaDocStructRelType", "CAD Structure"},
                                   {"CadDocStructMainClass", "CAD Structure"},
                                   {"CustomMethod_CadTreeIconInfo", "KdnTreeIcons"}}));
  ASSERT_TRUE(KDNPdmSessionUtil::GetRefreshPsnTreeAfterAction());
  iRootRedrawsBefore = spRootRedraws->GetRedrawCount();
  for (CATFrmWindow* pWindow : {pShowing, pOther}) pWindow->SetBaseName("stale");
  EXPECT_EQ("ok", Remove("N1"));
  KDNIPdmNode_var spGone;
  CATBoolean bStillThere = TRUE;
  ASSERT_EQ(S_OK, m_spCont->GetPdmNodeByKey("N1", &spGone, &bStillThere));
  EXPECT_FALSE(bStillThere) << "the graph no longer holds the deleted object";
  KDNIRepNodeCont_var spRepCont;
  ASSERT_EQ(S_OK, KDNIKdnFrmWindow_var(pShowing)->GetRepNodeContainer(&spRepCont));
  CATListValCATBaseUnknown_var Roots;
  ASSERT_EQ(S_OK, spRepCont->GetRepRootNodes(&Roots, FALSE, FALSE));
  EXPECT_EQ(std::string::npos, Keys(Roots).find("N1")) << "its window no longer shows it: " << Keys(Roots);
  EXPECT_TRUE(Updated(pShowing));
  EXPECT_TRUE(Updated(pOther)) << "the window that never showed N1 is refreshed as well";
  EXPECT_GT(spRootRedraws->GetRedrawCount(), iRootRedrawsBefore) << "the product window is redrawn";
}

// A registration result without objects fails after the new window was
// opened and the graph read.
TEST_F(UiUtilsWindows, RegistrationResultWithoutObjects) {
  ASSERT_NE(nullptr, Show("N1", false));
  CATListValCATBaseUnknown_var NewRel, NewObj;
  EXPECT_EQ(kdn_test::kAssertionFailed + "ReadObjectNodes.Size() > 0",
            kdn_test::Outcome(KDNUserInterfaceUtil::ShowRegisterResultInWindow(
                kdn_test::ParseDocument(Response("createItem", "").c_str()), &NewRel, &NewObj)));
  EXPECT_EQ(2, Layout()->GetWindowCount());
  EXPECT_EQ(kdn_test::kAssertionFailed + "pNewRelRepNodes != NULL",
            kdn_test::Outcome(KDNUserInterfaceUtil::ShowRegisterResultInWindow(Answer("X"), nullptr, &NewObj)));

  // With a product window current it fails before any window is opened or
  // the graph is read.
  CATDocument* pPart = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("CATPart", pPart));
  CATFrmWindow* pPartWindow = CATIEditor_var(pPart)->GetEditor()->CreateDefaultWindow();
  Layout()->SetCurrentWindow(pPartWindow);
  const int iWindowsBefore = Layout()->GetWindowCount();
  EXPECT_EQ(kdn_test::kAssertionFailed + "spIKdnFrmWindowOnCurrent != NULL_var",
            kdn_test::Outcome(KDNUserInterfaceUtil::ShowRegisterResultInWindow(Answer("R1"), &NewRel, &NewObj)));
  EXPECT_EQ(iWindowsBefore, Layout()->GetWindowCount());
  KDNIPdmNode_var spRead;
  CATBoolean bFound = TRUE;
  ASSERT_EQ(S_OK, m_spCont->GetPdmNodeByKey("R1", &spRead, &bFound));
  EXPECT_FALSE(bFound) << "the graph was read";

  // A new window is always filled with its trees, whatever the caller asked
  // for the current one.
  Layout()->SetCurrentWindow(pPartWindow);
  KDNIKdnFrmWindow_var spWindow;
  ASSERT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::ShowResultInWindow(Answer("R2"), false, false, true, false,
                                                                             &NewRel, &NewObj, &spWindow)));
  EXPECT_EQ(iWindowsBefore + 1, Layout()->GetWindowCount());
  EXPECT_EQ("R2", Keys(NewObj));
}

// The CAD-link check of a part with a link to a missing file and a link to a
// part not loaded from PDM that the query finds in PDM: the found objects
// listed, the check's own document closed again, the checked window closed,
// and the report in the information list.
TEST_F(UiUtilsWindows, CadLinkCheckFindsALinkedPartInPdm) {
  ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaFileType", "CATPart"},
                                   {"CatiaCadFilePartNumberAttr", "item_number"},
                                   {"UseAllCatiaLinkTypes", "true"}}));
  const std::string ExMap = m_pPeer->ExchangeFolder();
  CATDocument* pLinked = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("CATPart", pLinked));
  KDNTestRootProduct(pLinked)->SetPartNumber("B-1");
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pLinked, (ExMap + "/b.CATPart").c_str()));
  ASSERT_EQ(S_OK, CATDocumentServices::Remove(*pLinked, 1));

  CATDocument* pChecked = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("CATPart", pChecked));
  pChecked->AddLink("Reference", (ExMap + "/missing.CATPart").c_str());
  pChecked->AddLink("Reference", (ExMap + "/b.CATPart").c_str());
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pChecked, (ExMap + "/checked.CATPart").c_str()));
  CATFrmWindow* pCheckedWindow = CATIEditor_var(pChecked)->GetEditor()->CreateDefaultWindow();
  const int iDocumentsBefore = ::ListDocuments() ? ::ListDocuments()->Size() : 0;

  const std::string FileNameAttr = KDNPdmSessionUtil::GetFileNameAttr().ConvertToStdString();
  const std::string PartNumberAttr = KDNPdmSessionUtil::GetCatiaPartNumberAttr().ConvertToStdString();
  m_pPeer->SetResponse("Query", Response("query", kdn_response_xml::ObjectXml(
                                                      "F-B", "CATPart",
                                                      kdn_response_xml::KdnInfoXml({{FileNameAttr, "b.CATPart"},
                                                                                    {PartNumberAttr, "B-1"}}))));
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::ShowCadLinkInfo(pChecked, pCheckedWindow, FALSE)));
  CATCommandSelector::DestroyPending();

  EXPECT_EQ(Calls(), std::vector<std::string>({"Query"}));
  KDNQueryExpandDialog* pList =
      dynamic_cast<KDNQueryExpandDialog*>(CATDlgDialogDriver::FindDialog("KDNQueryExpandDialog"));
  ASSERT_NE(nullptr, pList);
  EXPECT_EQ("F-B", Keys(pList->GetRepNodes()));
  EXPECT_EQ("CATPart", pList->GetPdmClassName().ConvertToStdString());
  pList->RequestDelayedDestruction();
  EXPECT_EQ(0, Layout()->GetWindowCount()) << "the checked window is closed";
  EXPECT_EQ(iDocumentsBefore, ::ListDocuments()->Size()) << "the document the check opened is closed again";
  std::string Report;
  for (const std::string& Line : m_pGlobal->m_InfoList) Report += Line + "\n";
  for (const char* pcPart : {"missing.CATPart", "b.CATPart"})
    EXPECT_NE(std::string::npos, Report.find(pcPart)) << pcPart << "\n" << Report;
  EXPECT_EQ(3u, m_pGlobal->m_InfoList.size()) << "the header, the unopenable link, the status: " << Report;
  EXPECT_EQ(1, m_pGlobal->m_pList->m_iShown);

  // The same check of a modified document: no list window, no window
  // closed, no report, the document the check opened closed; it fails with
  // the information that the document is modified.
  CATFrmWindow* pAgain = CATIEditor_var(pChecked)->GetEditor()->CreateDefaultWindow();
  pChecked->SetDirty(TRUE);
  m_pGlobal->m_InfoList.clear();
  EXPECT_EQ("KDNMessageUtil.FileIsModified_1182",
            kdn_test::ErrorKey(KDNUserInterfaceUtil::ShowCadLinkInfo(pChecked, pAgain, FALSE)));
  CATCommandSelector::DestroyPending();
  EXPECT_EQ(nullptr, CATDlgDialogDriver::FindDialog("KDNQueryExpandDialog"));
  EXPECT_EQ(1, Layout()->GetWindowCount());
  EXPECT_TRUE(m_pGlobal->m_InfoList.empty());
  EXPECT_EQ(iDocumentsBefore, ::ListDocuments()->Size());
  pChecked->SetDirty(FALSE);

  // The same check of a document of an assembly: the found objects listed
  // again, but the window stays and the status speaks of the assembly.
  EXPECT_NE(std::string::npos, Report.find("Its window has been closed")) << Report;
  m_pGlobal->m_InfoList.clear();
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::ShowCadLinkInfo(pChecked, pAgain, TRUE)));
  CATCommandSelector::DestroyPending();
  KDNQueryExpandDialog* pAgainList =
      dynamic_cast<KDNQueryExpandDialog*>(CATDlgDialogDriver::FindDialog("KDNQueryExpandDialog"));
  ASSERT_NE(nullptr, pAgainList);
  pAgainList->RequestDelayedDestruction();
  EXPECT_EQ(1, Layout()->GetWindowCount()) << "the window of the assembly's document stays";
  EXPECT_EQ(iDocumentsBefore, ::ListDocuments()->Size());
  ASSERT_EQ(3u, m_pGlobal->m_InfoList.size());
  EXPECT_NE(std::string::npos, m_pGlobal->m_InfoList.back().find("of the assembly links"))
      << m_pGlobal->m_InfoList.back();
  EXPECT_EQ(std::string::npos, m_pGlobal->m_InfoList.back().find("Its window has been closed"))
      << m_pGlobal->m_InfoList.back();
}


// The session may name the attribute the CAD-link check looks the linked
// documents' part numbers up by; the one query then asks by that attribute
// instead of the one the session names for CAD-file part numbers.
TEST_F(UiUtilsWindows, CadLinkCheckQueriesByTheSessionsCheckAttribute) {
  struct Row {
    const char* check_attr;  // "CadLinkCheckQueryAttribute", none when empty
    const char* asked_by;    // the attribute the query asks by
  } Rows[] = {{"", "item_number"}, {"drawing_key", "drawing_key"}};
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.check_attr);
    std::vector<std::pair<std::string, std::string>> Session = {{"CatiaFileType", "CATPart"},
                                                                {"CatiaCadFilePartNumberAttr", "item_number"},
                                                                {"UseAllCatiaLinkTypes", "true"}};
    if (*r.check_attr) Session.push_back({"CadLinkCheckQueryAttribute", r.check_attr});
    ASSERT_EQ(S_OK, KDNStoreSession(Session));
    const std::string ExMap = m_pPeer->ExchangeFolder();
    const std::string LinkedPath = ExMap + "/b7" + r.check_attr + ".CATPart";
    CATDocument* pLinked = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New("CATPart", pLinked));
    KDNTestRootProduct(pLinked)->SetPartNumber("B-7");
    ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pLinked, LinkedPath.c_str()));
    ASSERT_EQ(S_OK, CATDocumentServices::Remove(*pLinked, 1));
    CATDocument* pChecked = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New("CATPart", pChecked));
    pChecked->AddLink("Reference", LinkedPath.c_str());
    CATFrmWindow* pCheckedWindow = CATIEditor_var(pChecked)->GetEditor()->CreateDefaultWindow();
    m_pPeer->SetResponse("Query", Response("query", ""));
    const size_t iCallsBefore = m_pPeer->Journal().size();
    const int iWindowsBefore = Layout()->GetWindowCount();

    EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::ShowCadLinkInfo(pChecked, pCheckedWindow, FALSE)));
    CATCommandSelector::DestroyPending();
    const auto Journal = m_pPeer->Journal();
    ASSERT_EQ(iCallsBefore + 1, Journal.size());
    ASSERT_FALSE(Journal.back().requests.empty());
    const std::string Request = Journal.back().requests[0].text;
    EXPECT_NE(std::string::npos, Request.find(std::string("\"") + r.asked_by + "\"")) << Request;
    EXPECT_NE(std::string::npos, Request.find("B-7")) << Request;
    if (*r.check_attr) EXPECT_EQ(std::string::npos, Request.find("\"item_number\"")) << Request;
    EXPECT_EQ(iWindowsBefore, Layout()->GetWindowCount()) << "nothing in PDM: the checked window stays";
    m_pGlobal->m_InfoList.clear();
  }
}

}  // namespace
