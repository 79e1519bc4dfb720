// PDM windows of the program's own documents, on the real document, tree
// container and session object: the window a new document opens (root,
// compass, colour, title, window data, the session's list), the active
// object, the title's parts, activation and the selection, and the clean-up
// when windows are deleted.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATApplicationFrame.h"
#include "CATCSO.h"
#include "CATDlgNotifyDriver.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmNavigGraphicWindow.h"
#include "CATI3DCompass.h"
#include "CATIDocumentEdit.h"
#include "CATIEditor.h"
#include "CATNavigBox.h"
#include "CATPSO.h"
#include "CATPathElement.h"
#include "CATViewer.h"
#include "KDNDocUtil.h"
#include "KDNEKdnFrmWindowOnFrmNavigGraphicWindow.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIGlobal.h"
#include "KDNIKdnFrmWindow.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPdmWindowType.h"

namespace {

struct PdmWindow {
  CATFrmNavigGraphicWindow* pWindow = nullptr;
  KDNIKdnFrmWindow_var spData;
  KDNIRepNodeCont_var spCont;
};

class PdmWindows : public KDNGlobVarsTest {
 protected:
  void SetUp() override {
    KDNGlobVarsTest::SetUp();
    KDNGlobVarsUtil::UnSetUseBatchMode();
    m_SchemaXml.Add("<kdnWindow><kdnWindowColor red=\"255\" green=\"0\" blue=\"51\"/></kdnWindow>");
    InstallSchema();
    CATApplicationFrame::CreateFrame();
    CATDlgNotifyDriver::Reset();
    KDNGlobVarsUtil::SetLoginOk(TRUE);
  }
  void TearDown() override {
    CATApplication::MainApplication()->RunUntilIdle();
    CATApplicationFrame::DeleteFrame();
    CATApplication::MainApplication()->RunUntilIdle();
    for (const CATDlgNotifyDriver::Box& Box : CATDlgNotifyDriver::TakeShownBoxes())
      ADD_FAILURE() << "box " << Box.title.ConvertToStdString() << ": " << Box.text.ConvertToStdString();
    CATDlgNotifyDriver::Reset();
    KDNGlobVarsTest::TearDown();
  }

  static CATFrmLayout* Layout() { return CATFrmLayout::GetCurrentLayout(); }

  // A new PDM document in its window, as the new-window command opens it.
  static PdmWindow Open() {
    PdmWindow Result;
    CATFrmWindow* pWindow = nullptr;
    EXPECT_EQ(S_OK, KDNDocUtil::CreateNewKdnDocument(&Result.spData, nullptr, &pWindow));
    Result.pWindow = dynamic_cast<CATFrmNavigGraphicWindow*>(pWindow);
    EXPECT_NE(nullptr, Result.pWindow);
    if (!!Result.spData) EXPECT_EQ(S_OK, Result.spData->GetRepNodeContainer(&Result.spCont));
    return Result;
  }

  // A window of another document (a part).
  static CATFrmWindow* OpenPartWindow() {
    CATDocument* pPart = nullptr;
    EXPECT_EQ(S_OK, CATDocumentServices::New("CATPart", pPart));
    return CATIEditor_var(pPart)->GetEditor()->CreateDefaultWindow();
  }

  static KDNEKdnFrmWindowOnFrmNavigGraphicWindow* Extension(const PdmWindow& iWindow) {
    return dynamic_cast<KDNEKdnFrmWindowOnFrmNavigGraphicWindow*>(static_cast<KDNIKdnFrmWindow*>(iWindow.spData));
  }

  static std::string Display(const CATBaseUnknown_var& spNode) {
    CATUnicodeString usText;
    KDNIRepNode_var spIRepNode(spNode);
    if (!spIRepNode || FAILED(spIRepNode->GetDisplayString(&usText, FALSE))) return "?";
    return usText.ConvertToStdString();
  }

  static std::vector<CATBaseUnknown_var> Roots(const PdmWindow& iWindow) {
    std::unique_ptr<CATListValCATBaseUnknown_var> pRoots(iWindow.pWindow->GetNavigBox()->GetAllRoots());
    std::vector<CATBaseUnknown_var> Result;
    for (int i = 1; i <= pRoots->Size(); i++) Result.push_back((*pRoots)[i]);
    return Result;
  }

  static bool ShowsWindow(const KDNIRepNodeCont_var& spCont) {
    CATBoolean bSet = FALSE;
    EXPECT_EQ(S_OK, spCont->KdnFrmWindowPtrIsSet(&bSet));
    return bSet != FALSE;
  }

  // Closes every PDM window of the session's list; how many windows stay.
  static int CloseAllPdmWindows() {
    KDNIGlobal_var spGlobal;
    EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetGlobalInterface(&spGlobal));
    EXPECT_EQ(S_OK, spGlobal->DeleteAllKdnFrmWindowsInList());
    return Layout()->GetWindowCount();
  }
};

TEST_F(PdmWindows, ANewDocumentOpensItsPdmWindowPreparedAndListedInTheSession) {
  const PdmWindow W = Open();
  ASSERT_NE(nullptr, W.pWindow);
  ASSERT_TRUE(!!W.spCont);
  EXPECT_EQ(W.pWindow, Layout()->GetCurrentWindow());
  EXPECT_EQ(1, Layout()->GetWindowCount());

  // The window was made on the new document's first root, its default
  // node, which the window's initialisation took away again: an empty
  // window. The container knows its window, the window its data.
  EXPECT_TRUE(Roots(W).empty());
  EXPECT_TRUE(ShowsWindow(W.spCont));
  CATFrmWindow* pOfData = nullptr;
  EXPECT_EQ(S_OK, W.spData->GetFrmWindowPtr(&pOfData));
  EXPECT_EQ(W.pWindow, pOfData);

  // Compass hidden, the schema's colour, a regular window of a new document.
  CATI3DCompass_var spCompass(W.pWindow->GetEditor()->GetCompass(0));
  ASSERT_TRUE(!!spCompass);
  EXPECT_EQ(0, spCompass->IsShown());
  float fRed = -1, fGreen = -1, fBlue = -1;
  W.pWindow->GetViewer()->GetBackgroundColor(&fRed, &fGreen, &fBlue);
  EXPECT_FLOAT_EQ(1.0f, fRed);
  EXPECT_FLOAT_EQ(0.0f, fGreen);
  EXPECT_FLOAT_EQ(0.2f, fBlue);
  EXPECT_EQ(KDN_PDM_WINDOW_TYPE_REGULAR, W.spData->GetPdmWindowType());
  EXPECT_FALSE(W.spData->GetLoadedFromKdnDoc());

  // No user known and no root: the title names no class, and the window
  // has it.
  CATUnicodeString usTitle = "INVALID";
  ASSERT_EQ(S_OK, W.spData->GetWindowTitle(&usTitle));
  EXPECT_EQ("", usTitle.ConvertToStdString());
  EXPECT_EQ(usTitle, W.pWindow->GetBaseName());

  // Without roots there is no active object.
  CATIDocumentEdit_var spEdit(W.pWindow->GetEditor()->GetDocument());
  ASSERT_TRUE(!!spEdit);
  EXPECT_EQ(0, spEdit->GetActiveObject().GetSize());
  EXPECT_EQ(nullptr, spEdit->MemoryDraw(nullptr));

  // Listed in the session: closing all PDM windows closes it.
  EXPECT_EQ(0, CloseAllPdmWindows());
  EXPECT_FALSE(ShowsWindow(W.spCont));
}

TEST_F(PdmWindows, TheTitleNamesTheUserAndTheDatabaseAndTheWindowsMode) {
  const PdmWindow W = Open();
  ASSERT_TRUE(!!W.spData);
  // An empty window: no class names before the login part.
  const std::string Root;
  struct Row {
    const char* user;
    const char* database;
    KDNPdmWindowType type;
    std::string title;
  } Rows[] = {
      {"", "", KDN_PDM_WINDOW_TYPE_REGULAR, Root},
      {"anna", "DemoDB", KDN_PDM_WINDOW_TYPE_REGULAR, " (logged in as anna, database: DemoDB)"},
      {"anna", "DemoDB", KDN_PDM_WINDOW_TYPE_NEIGHBORHOOD_SEARCH, "Neighbourhood:  (logged in as anna, database: DemoDB)"},
      {"", "", KDN_PDM_WINDOW_TYPE_COMPARE_STRUCTURE, Root},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.title);
    KDNPdmSessionUtil::ClearSessionLoginInformation();
    // An empty database is refused after the user was stored.
    if (*r.user) (void)KDNPdmSessionUtil::SetSessionLoginInformation(r.user, "pw", "<login/>", "Aras", r.database);
    CATError::CATCleanLastError();
    W.spData->SetPdmWindowType(r.type);
    ASSERT_EQ(S_OK, W.spData->UpdateWindowTitle());
    CATUnicodeString usTitle;
    ASSERT_EQ(S_OK, W.spData->GetWindowTitle(&usTitle));
    EXPECT_EQ(r.title, usTitle.ConvertToStdString());
    EXPECT_EQ(r.title, W.pWindow->GetBaseName().ConvertToStdString());
  }
  KDNPdmSessionUtil::ClearSessionLoginInformation();

  // Several roots are named by their classes: three at most.
  KDNEKdnFrmWindowOnFrmNavigGraphicWindow* pExtension = Extension(W);
  ASSERT_NE(nullptr, pExtension);
  const std::vector<std::vector<const char*>> Names = {{}, {"Part"}, {"Part", "Document", "BOM"},
                                                       {"Part", "Document", "BOM", "File"}};
  const char* const Expected[] = {"", "Part", "Part, Document, BOM", "Part, Document, BOM, ..."};
  for (size_t i = 0; i < Names.size(); i++) {
    CATListValCATUnicodeString List;
    for (const char* pcName : Names[i]) List.Append(pcName);
    CATUnicodeString usText = "old";
    ASSERT_EQ(S_OK, pExtension->WriteClassNamesToString(List, &usText));
    EXPECT_EQ(Expected[i], usText.ConvertToStdString());
  }
  EXPECT_EQ(std::string("Invalid KDNPdmWindowType !"), KDNEKdnFrmWindowOnFrmNavigGraphicWindow::PdmWindowTypeName(7));
}

TEST_F(PdmWindows, DeletingAWindowCleansUpItsOwnPdmWindowOnceAndNoOther) {
  const PdmWindow First = Open();
  const PdmWindow Second = Open();
  CATFrmWindow* pPart = OpenPartWindow();
  ASSERT_NE(nullptr, pPart);
  ASSERT_EQ(3, Layout()->GetWindowCount());

  // Activating any window composes the title of every PDM window again.
  First.pWindow->SetBaseName("stale");
  Second.pWindow->SetBaseName("stale");
  Layout()->SetCurrentWindow(First.pWindow);
  EXPECT_NE("stale", First.pWindow->GetBaseName());
  EXPECT_NE("stale", Second.pWindow->GetBaseName());

  // Another window's deletion leaves both PDM windows alone.
  pPart->DeleteWindow();
  EXPECT_TRUE(ShowsWindow(First.spCont));
  EXPECT_TRUE(ShowsWindow(Second.spCont));

  // The first one's own deletion cleans it up: off the session's list, its
  // container without window, its data without window and container.
  First.pWindow->DeleteWindow();
  EXPECT_FALSE(ShowsWindow(First.spCont));
  EXPECT_TRUE(ShowsWindow(Second.spCont));
  CATFrmWindow* pOfData = nullptr;
  EXPECT_TRUE(FAILED(First.spData->GetFrmWindowPtr(&pOfData)));
  EXPECT_EQ(nullptr, pOfData);
  EXPECT_TRUE(FAILED(First.spData->Update(TRUE, FALSE, "")));
  EXPECT_TRUE(FAILED(First.spData->Cleanup()));
  // Titles are left as they were once the window is gone.
  EXPECT_EQ(S_OK, First.spData->UpdateWindowTitle());
  EXPECT_EQ(S_OK, First.spData->SetBackgroundColor(TRUE));
  CATError::CATCleanLastError();

  // Only the second is left in the session's list.
  EXPECT_EQ(0, CloseAllPdmWindows());
  EXPECT_FALSE(ShowsWindow(Second.spCont));
}

TEST_F(PdmWindows, ThePdmDocumentsActivationEmptiesItsEditorsSelection) {
  const PdmWindow W = Open();
  ASSERT_NE(nullptr, W.pWindow);
  CATFrmEditor* pEditor = W.pWindow->GetEditor();
  CATFrmWindow* pPart = OpenPartWindow();
  ASSERT_EQ(pPart, Layout()->GetCurrentWindow());

  CATBaseUnknown_var spSelected = new CATBaseUnknown();
  spSelected->Release();
  pEditor->GetCSO()->AddElement(spSelected);
  pEditor->GetPSO()->AddElement(spSelected);
  Layout()->SetCurrentWindow(W.pWindow);
  EXPECT_EQ(0, pEditor->GetCSO()->GetSize());
  EXPECT_EQ(0, pEditor->GetPSO()->GetSize());

  // Leaving it does not empty it.
  pEditor->GetCSO()->AddElement(spSelected);
  Layout()->SetCurrentWindow(pPart);
  EXPECT_EQ(1, pEditor->GetCSO()->GetSize());
}

TEST_F(PdmWindows, AWindowCannotBeMadeWithoutEditorOrForADocumentWithoutRoots) {
  const PdmWindow W = Open();
  ASSERT_NE(nullptr, W.pWindow);
  CATIDocumentEdit_var spEdit(W.pWindow->GetEditor()->GetDocument());
  ASSERT_TRUE(!!spEdit);
  EXPECT_EQ(nullptr, spEdit->CreateDefaultWindow(nullptr));
  EXPECT_EQ(1, Layout()->GetWindowCount());
  CATError::CATCleanLastError();
  // Nothing more in the session's list than the window itself.
  EXPECT_EQ(0, CloseAllPdmWindows());
}

}  // namespace
