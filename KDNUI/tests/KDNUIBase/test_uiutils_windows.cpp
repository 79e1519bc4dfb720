// Server results in PDM windows, on the node model's graph and trees: which
// window receives a response, the refresh of every PDM window, the removal of
// PDM windows without tree container, and the window a revise closes.
//
// The PDM windows are windows of the program's own documents; their window
// data (KDNIKdnFrmWindow) is a stand-in here that holds a tree container of
// the node model, counts its updates and can be made to hold none.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "CATApplicationFrame.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATDocumentType.h"
#include "CATDlgDialogDriver.h"
#include "CATDlgUtility.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIEditor.h"
#include "CATCSO.h"
#include "CATPathElement.h"
#include "KDNTestRootProduct.h"
#include "CATMetaClass.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNDocUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIGlobal.h"
#include "KDNIPdmNodeCont.h"
#include "KDNINodeAttributes.h"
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
      if (!pExtension || !UiWinIsKdnDocWindow(pExtension->GetImpl())) return nullptr;
      return static_cast<void*>(static_cast<KDNIKdnFrmWindow*>(pExtension));
    }), 0);

namespace {

class UiUtilsWindows : public KDNPeerSessionTest {
 protected:
  void SetUp() override {
    ResetSession();
    kdn_current_schema_test::SchemaXml Xml;
    Xml.Add("<sessionSettings/>");
    Xml.Add("<object name=\"Part\" displayName=\"Part\" icon=\"I_Kdn\"/>");
    Xml.Add("<object name=\"CATPart\" displayName=\"CATPart\" icon=\"I_Kdn\"/>");
    Xml.Add("<relation name=\"Part BOM\" displayName=\"Part BOM\" icon=\"I_KdnPartBom\" createAllowed=\"true\" "
            "expandAllowed=\"true\"/>");
    ASSERT_NO_FATAL_FAILURE(LoadSchema(Xml));
    KDNIPdmNodeCont* pCont = nullptr;
    ASSERT_EQ(S_OK, ::CATInstantiateComponent("KDNPdmNodeCont", IID_KDNIPdmNodeCont, reinterpret_cast<void**>(&pCont)));
    m_spCont = pCont;
    pCont->Release();
    ASSERT_EQ("ok", kdn_test::Outcome(KDNStoreTesterLogin()));
    ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaFileType", "CAD"},
                                     {"CadFileType", "CAD"},
                                     {"CATPartType", "CATPart"},
                                     {"CATProductType", "CATProduct"},
                                     {"CATDrawingType", "CATDrawing"},
                                     {"CatiaDocStructRelType", "CAD Structure"},
                                     {"CadDocStructMainClass", "CAD Structure"}}));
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
    if (!!m_spCont) m_spCont->Cleanup();
    m_spCont = NULL_var;
    ResetSession();
  }

  static CATFrmLayout* Layout() { return CATFrmLayout::GetCurrentLayout(); }
  static UiWinKdnFrmWindow* Data(CATFrmWindow* pWindow) {
    const KDNIKdnFrmWindow_var spWindow(pWindow);
    return dynamic_cast<UiWinKdnFrmWindow*>(static_cast<KDNIKdnFrmWindow*>(spWindow));
  }
  static std::string Response(const std::string& iFunction, const std::string& iBody) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"" + iFunction + "\">" + iBody +
           "</function></response>";
  }
  static std::string Part(const std::string& iKey, const std::string& iVersion = "1") {
    return kdn_response_xml::ObjectXml(iKey, "Part", kdn_response_xml::KdnInfoXml({{"KdnVersion", iVersion}}));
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

  KDNIPdmNodeCont_var m_spCont;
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
  Data(pThird)->m_bNoContainer = true;
  CATFrmWindow* pFourth = Show("N5", false);
  EXPECT_NE(pThird, pFourth);
  EXPECT_EQ(5, Layout()->GetWindowCount());

  // Every PDM window is updated, the product window is not one of them.
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::UpdateAllKdnWindows(true, false, "")));
  for (CATFrmWindow* pWindow : {pFirst, pSecond, pThird, pFourth}) EXPECT_EQ(1, Data(pWindow)->m_iUpdates);
  // The current one alone.
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::UpdateCurrentKdnWindow(true, false, "")));
  EXPECT_EQ(2, Data(pFourth)->m_iUpdates);
  EXPECT_EQ(1, Data(pFirst)->m_iUpdates);

  // The PDM window without container is deleted, nothing else.
  EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::RemoveInvalidKdnWindows()));
  CATCommandSelector::DestroyPending();
  EXPECT_EQ(4, Layout()->GetWindowCount());
  const CATListPtrCATFrmWindow Windows = Layout()->GetWindowList();
  for (int i = 1; i <= Windows.Size(); i++) EXPECT_NE(pThird, Windows[i]);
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

  // A registration result shown from a PDM window: a new PDM window whose
  // trees show the relation; an object and a relation tree node selected.
  ASSERT_EQ(kdn_test::kAssertionFailed + "spIKdnFrmWindowOnCurrent != NULL_var",
            kdn_test::Outcome(KDNUserInterfaceUtil::ShowRegisterResultInWindow(Answer("X"), &Selected, &Selected)))
      << "only from a PDM window";
  const int iWindowsBefore = Layout()->GetWindowCount();
  ASSERT_NE(nullptr, Show("Q", true));
  CATFrmWindow* pKdnWindow = nullptr;
  {
    const std::string Body = Part("P") + Part("C") +
                             kdn_response_xml::RelationXml("R", "Part BOM",
                                                           kdn_response_xml::AttrXml("itemtype", "Part BOM") +
                                                               kdn_response_xml::AttrXml("source_id", "P") +
                                                               kdn_response_xml::AttrXml("related_id", "C"));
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
  pKdnCSO->Empty();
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

}  // namespace
