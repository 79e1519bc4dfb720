// PDM windows of the program's own documents, on the real document, tree
// container and session object: the window a new document opens (root,
// compass, colour, title, window data, the session's list), the active
// object, the title's parts, activation and the selection, and the clean-up
// when windows are deleted.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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
#include "CATICutAndPastable.h"
#include "CATI3DCompass.h"
#include "CATIDocumentEdit.h"
#include "CATIEditor.h"
#include "CATIIniInteractiveSession.h"
#include "CATSession.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "CATNavigBox.h"
#include "CATNavigController.h"
#include "CATNavigNode.h"
#include "CATNavigation2DViewer.h"
#include "CATNotification.h"
#include "CATISO.h"
#include "CATPSO.h"
#include "CATPathElement.h"
#include "CATViewer.h"
#include "KDNDocUtil.h"
#include "KDNEKdnFrmWindowOnFrmNavigGraphicWindow.h"
#include "KDNFrmWindow.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNIGlobal.h"
#include "KDNIKdnDocInfo.h"
#include "KDNIKdnFrmWindow.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNNodeRelationInfo.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPdmWindowType.h"
#include "KDNResponseXmlTestSupport.h"
#include "KDNSchemaUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNTestSupport.h"
#include "KDNUpdateKdnWindowNotif.h"
#include "KDNUserInterfaceUtil.h"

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
    m_SchemaXml.Add("<object name=\"Part\" displayName=\"NLS_CATPart\" icon=\"I_Kdn\"/>");
    m_SchemaXml.Add("<object name=\"Document\" displayName=\"NLS_CATProduct\" icon=\"I_Kdn\"/>");
    m_SchemaXml.Add("<relation name=\"CAD Structure\" displayName=\"Structure\" icon=\"I_Kdn\" createAllowed=\"true\" "
                    "expandAllowed=\"true\"><leftObject name=\"Document\"/><rightObject name=\"Part\"/>"
                    "<leftToRightRelationship name=\"CAD Structure\" displayName=\"Structure\"/></relation>");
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

  // The session settings a logged-in session holds, with a variant filter.
  static KDNSessionAttrs SessionAttrs(const char* pcVariantFilter = "") {
    return {{"CatiaFileType", "CAD"},          {"CadFileType", "CAD"},
            {"CATPartType", "CATPart"},        {"CATProductType", "CATProduct"},
            {"CATDrawingType", "CATDrawing"},  {"CatiaDocStructRelType", "CAD Structure"},
            {"CadDocStructMainClass", "CAD Structure"}, {"VariantFilterCondition", pcVariantFilter}};
  }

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

  // A query's answer shown in a new PDM window, as the query dialog shows
  // its results: the objects of the classes given, keys P1, P2, ...
  static PdmWindow ShowInNewWindow(const std::vector<const char*>& iClasses) {
    std::string Body;
    for (size_t i = 0; i < iClasses.size(); i++)
      Body += kdn_response_xml::ObjectXml("P" + std::to_string(i + 1), iClasses[i],
                                          kdn_response_xml::AttrXml("item_number", "P" + std::to_string(i + 1)));
    const CATIDOMDocument_var spAnswer = kdn_test::ParseDocument(
        ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"query\">" + Body +
         "</function></response>").c_str());
    PdmWindow Result;
    CATListValCATBaseUnknown_var NewRel, NewObj;
    EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::ShowResultInWindow(spAnswer, true, true, false, true, &NewRel,
                                                                              &NewObj, &Result.spData)));
    if (!Result.spData) return Result;
    CATFrmWindow* pWindow = nullptr;
    EXPECT_EQ(S_OK, Result.spData->GetFrmWindowPtr(&pWindow));
    Result.pWindow = dynamic_cast<CATFrmNavigGraphicWindow*>(pWindow);
    EXPECT_EQ(S_OK, Result.spData->GetRepNodeContainer(&Result.spCont));
    return Result;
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
  // As a compare window it takes the compare window's colour, which this
  // schema leaves at its default.
  EXPECT_EQ(S_OK, W.spData->SetBackgroundColor(TRUE));
  W.pWindow->GetViewer()->GetBackgroundColor(&fRed, &fGreen, &fBlue);
  EXPECT_FLOAT_EQ(200 / 255.0f, fRed);
  EXPECT_FLOAT_EQ(200 / 255.0f, fGreen);
  EXPECT_FLOAT_EQ(150 / 255.0f, fBlue);
  EXPECT_EQ(S_OK, W.spData->SetBackgroundColor(FALSE));
  W.pWindow->GetViewer()->GetBackgroundColor(&fRed, &fGreen, &fBlue);
  EXPECT_FLOAT_EQ(1.0f, fRed);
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
  ASSERT_EQ(S_OK, KDNStoreSession(SessionAttrs()));
  const PdmWindow W = ShowInNewWindow({"Part"});
  ASSERT_NE(nullptr, W.pWindow);
  ASSERT_EQ(1u, Roots(W).size());
  const std::string Root = Display(Roots(W)[0]);
  struct Row {
    const char* user;
    const char* filter;  // the session's variant filter ("" none)
    KDNPdmWindowType type;
    std::string title;
  } Rows[] = {
      {"", "", KDN_PDM_WINDOW_TYPE_REGULAR, Root},
      {"anna", "", KDN_PDM_WINDOW_TYPE_REGULAR, Root + " (logged in as anna, database: DemoDB)"},
      {"anna", "*", KDN_PDM_WINDOW_TYPE_REGULAR, Root + " (logged in as anna, database: DemoDB)"},
      {"anna", "Rel-3", KDN_PDM_WINDOW_TYPE_REGULAR,
       Root + " (logged in as anna, database: DemoDB, configuration: Rel-3)"},
      {"anna", "", KDN_PDM_WINDOW_TYPE_NEIGHBORHOOD_SEARCH,
       "Neighbourhood: " + Root + " (logged in as anna, database: DemoDB)"},
      {"", "Rel-3", KDN_PDM_WINDOW_TYPE_COMPARE_STRUCTURE, Root},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.title);
    KDNPdmSessionUtil::ClearSessionLoginInformation();
    if (*r.user) ASSERT_EQ(S_OK, KDNPdmSessionUtil::SetSessionLoginInformation(r.user, "pw", "<login/>", "Aras", "DemoDB"));
    ASSERT_EQ(S_OK, KDNStoreSession(SessionAttrs(r.filter)));
    W.spData->SetPdmWindowType(r.type);
    ASSERT_EQ(S_OK, W.spData->UpdateWindowTitle());
    CATUnicodeString usTitle;
    ASSERT_EQ(S_OK, W.spData->GetWindowTitle(&usTitle));
    EXPECT_EQ(r.title, usTitle.ConvertToStdString());
    EXPECT_EQ(r.title, W.pWindow->GetBaseName().ConvertToStdString());
  }
  // A neighbourhood window of a session with the BOM part structure says
  // that its neighbourhood is the restricted one.
  {
    KDNPdmSessionUtil::ClearSessionLoginInformation();
    ASSERT_EQ(S_OK, KDNPdmSessionUtil::SetSessionLoginInformation("anna", "pw", "<login/>", "Aras", "DemoDB"));
    KDNSessionAttrs Attrs = SessionAttrs();
    Attrs.push_back({"UseBomPartStructure", "true"});
    ASSERT_EQ(S_OK, KDNStoreSession(Attrs));
    W.spData->SetPdmWindowType(KDN_PDM_WINDOW_TYPE_NEIGHBORHOOD_SEARCH);
    ASSERT_EQ(S_OK, W.spData->UpdateWindowTitle());
    EXPECT_EQ("Neighbourhood (restricted): " + Root + " (logged in as anna, database: DemoDB)",
              W.pWindow->GetBaseName().ConvertToStdString());
  }
  // A refresh of the window's trees renews its title as well.
  KDNPdmSessionUtil::ClearSessionLoginInformation();
  ASSERT_EQ(S_OK, KDNPdmSessionUtil::SetSessionLoginInformation("bert", "pw", "<login/>", "Aras", "DemoDB"));
  ASSERT_EQ(S_OK, KDNStoreSession(SessionAttrs()));
  W.spData->SetPdmWindowType(KDN_PDM_WINDOW_TYPE_REGULAR);
  ASSERT_EQ(S_OK, W.spCont->UpdateKdnWindow(FALSE, FALSE));
  EXPECT_EQ(Root + " (logged in as bert, database: DemoDB)", W.pWindow->GetBaseName().ConvertToStdString());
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

TEST_F(PdmWindows, AWindowOfResultsIsNamedByItsRootsAndItsActiveObjectIsItsFirstRoot) {
  ASSERT_EQ(S_OK, KDNStoreSession(SessionAttrs()));
  CATUnicodeString usPart;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetNlsClassName(CATUnicodeString("Part"), &usPart));
  ASSERT_EQ("CATIA part", usPart.ConvertToStdString());
  struct Row {
    std::vector<const char*> classes;
    std::string title;
  } Rows[] = {
      {{"Part"}, "P1"},
      {{"Part", "Document", "Part"}, "CATIA part, CATIA product"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.title);
    const PdmWindow W = ShowInNewWindow(r.classes);
    ASSERT_NE(nullptr, W.pWindow);
    const std::vector<CATBaseUnknown_var> Shown = Roots(W);
    ASSERT_EQ(r.classes.size(), Shown.size());
    // The next window activation (here: the refresh it makes) names the
    // window: one root by its display string, several by their classes, each
    // once.
    ASSERT_EQ(S_OK, W.spData->UpdateWindowTitle());
    CATUnicodeString usTitle;
    ASSERT_EQ(S_OK, W.spData->GetWindowTitle(&usTitle));
    const std::string Expected = r.classes.size() == 1 ? Display(Shown[0]) : r.title;
    EXPECT_EQ(Expected, usTitle.ConvertToStdString());
    EXPECT_EQ(usTitle, W.pWindow->GetBaseName());

    // However often asked, the active object is the one first root.
    CATIDocumentEdit_var spEdit(W.pWindow->GetEditor()->GetDocument());
    ASSERT_TRUE(!!spEdit);
    for (int i = 0; i < 3; i++) {
      const CATPathElement Path = spEdit->GetActiveObject();
      ASSERT_EQ(1, Path.GetSize());
      EXPECT_TRUE(CATBaseUnknown_var::IsSameComponent(Path[0], Shown[0]));
    }
  }
  EXPECT_EQ(0, CloseAllPdmWindows());
}

// A paste with nothing selected shows the copied nodes as further roots of
// the current PDM window, which keeps the roots it had; the window copied
// from stays as it was.
TEST_F(PdmWindows, APasteWithNothingSelectedAddsTheCopiedNodesAsFurtherRoots) {
  ASSERT_EQ(S_OK, KDNStoreSession(SessionAttrs()));
  const PdmWindow Source = ShowInNewWindow({"Part", "Document"});
  ASSERT_NE(nullptr, Source.pWindow);
  const std::vector<CATBaseUnknown_var> SourceRoots = Roots(Source);
  ASSERT_EQ(2u, SourceRoots.size());
  CATListValCATBaseUnknown_var Copied;
  Copied.Append(SourceRoots[1]);
  const CATICutAndPastable_var spSourceCutPaste(Source.spCont);
  ASSERT_TRUE(!!spSourceCutPaste);
  EXPECT_TRUE(!!spSourceCutPaste->Extract(Copied, nullptr));

  const PdmWindow Target = ShowInNewWindow({"Part"});
  ASSERT_NE(nullptr, Target.pWindow);
  CATFrmWindow* pCurrent = nullptr;
  ASSERT_EQ(S_OK, KDNDocUtil::GetCurrentFrmWindowPtr(&pCurrent));
  ASSERT_EQ(static_cast<CATFrmWindow*>(Target.pWindow), pCurrent);
  CATListValCATBaseUnknown_var NoTarget;
  EXPECT_EQ(0, CATICutAndPastable_var(Target.spCont)->Paste(Copied, &NoTarget, nullptr).Size());
  std::vector<std::string> Keys;
  for (const CATBaseUnknown_var& spRoot : Roots(Target)) {
    CATUnicodeString usKey;
    KDNIRepNode_var spIRepNode(spRoot);
    if (!spIRepNode || FAILED(spIRepNode->GetPdmNodeKey(&usKey, FALSE))) usKey = "?";
    Keys.push_back(usKey.ConvertToStdString());
  }
  std::sort(Keys.begin(), Keys.end());
  EXPECT_EQ(std::vector<std::string>({"P1", "P2"}), Keys);
  EXPECT_EQ(2u, Roots(Source).size());
  EXPECT_EQ(0, CloseAllPdmWindows());
}

// The window of a document read from its file carries the document's mark;
// that of a new document does not.
TEST_F(PdmWindows, TheWindowTakesTheDocumentsMarkOfBeingReadFromItsFile) {
  for (const CATBoolean bRead : {TRUE, FALSE}) {
    SCOPED_TRACE(bRead ? "read from its file" : "new");
    CATDocument* pDocument = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New("KDNDocument", pDocument));
    ASSERT_NE(nullptr, pDocument);
    KDNIKdnDocInfo_var spInfo(pDocument);
    ASSERT_TRUE(!!spInfo);
    spInfo->SetLoadedFromKdnDoc(bRead);
    CATFrmWindow* pWindow = CATIEditor_var(pDocument)->GetEditor()->CreateDefaultWindow();
    ASSERT_NE(nullptr, pWindow);
    const KDNIKdnFrmWindow_var spData(static_cast<CATBaseUnknown*>(pWindow));
    ASSERT_TRUE(!!spData);
    EXPECT_EQ(bRead, spData->GetLoadedFromKdnDoc());
    EXPECT_EQ(0, CloseAllPdmWindows());
  }

  // The user's road: a query's results in a PDM window saved as a file, the
  // window closed, the file opened again in the session. The window it opens
  // is a listed PDM window with the saved roots, and it carries the mark.
  // The file is read only for a user who is logged in.
  ASSERT_EQ(S_OK, KDNPdmSessionUtil::SetSessionLoginInformation("anna", "pw", "<login/>", "Aras", "DemoDB"));
  ASSERT_EQ(S_OK, KDNStoreSession(SessionAttrs()));
  kdn_test::TempFolder Folder("kdn-pdm-window-file");
  const std::string File = (Folder / "Results.KDNDoc").string();
  CATSession* pSession = nullptr;
  ASSERT_EQ(S_OK, KDNDocUtil::GetSessionPtr(&pSession));
  CATIIniInteractiveSession_var spSession(pSession);
  ASSERT_TRUE(!!spSession);
  std::vector<std::string> Saved;
  {
    const PdmWindow W = ShowInNewWindow({"Part", "Document"});
    ASSERT_NE(nullptr, W.pWindow);
    for (const CATBaseUnknown_var& spRoot : Roots(W)) Saved.push_back(Display(spRoot));
    ASSERT_EQ(2u, Saved.size());
    EXPECT_FALSE(W.spData->GetLoadedFromKdnDoc());
    CATDocument* pDocument = W.pWindow->GetEditor()->GetDocument();
    ASSERT_NE(nullptr, pDocument);
    ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, File.c_str()));
    ASSERT_TRUE(std::filesystem::is_regular_file(File));
    ASSERT_EQ(S_OK, spSession->Close(CATIEditor_var(pDocument)));
    ASSERT_EQ(0, Layout()->GetWindowCount());
  }
  CATIEditor* pIEditor = nullptr;
  ASSERT_EQ(S_OK, spSession->Open(File.c_str(), FALSE, &pIEditor));
  ASSERT_NE(nullptr, pIEditor);
  pIEditor->Release();
  CATFrmNavigGraphicWindow* pReopened = dynamic_cast<CATFrmNavigGraphicWindow*>(Layout()->GetCurrentWindow());
  ASSERT_NE(nullptr, pReopened);
  PdmWindow Reopened;
  Reopened.pWindow = pReopened;
  Reopened.spData = KDNIKdnFrmWindow_var(static_cast<CATBaseUnknown*>(pReopened));
  ASSERT_TRUE(!!Reopened.spData);
  EXPECT_TRUE(Reopened.spData->GetLoadedFromKdnDoc());
  std::vector<std::string> Shown;
  for (const CATBaseUnknown_var& spRoot : Roots(Reopened)) Shown.push_back(Display(spRoot));
  EXPECT_EQ(Saved, Shown);
  EXPECT_EQ("CATIA part, CATIA product (logged in as anna, database: DemoDB)", pReopened->GetBaseName().ConvertToStdString());
  EXPECT_EQ(0, CloseAllPdmWindows());
  KDNPdmSessionUtil::ClearSessionLoginInformation();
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

// A refresh given a response file of the exchange folder reads it into the
// session's graph first; without a name it reads nothing.
TEST_F(PdmWindows, ARefreshReadsTheResponseFileItIsGivenIntoTheGraph) {
  ASSERT_EQ(S_OK, KDNStoreSession(SessionAttrs()));
  const PdmWindow W = ShowInNewWindow({"Part"});
  ASSERT_TRUE(!!W.spData);
  kdn_test::WriteFile((m_ExMap / "KdnRefreshAnswer.xml").string(),
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"query\">" +
                          kdn_response_xml::ObjectXml("R9", "Part", kdn_response_xml::AttrXml("item_number", "R9")) +
                          "</function></response>");
  KDNIPdmNodeCont_var spGraph;
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spGraph));
  const auto Known = [&spGraph]() {
    KDNIPdmNode_var spNode;
    CATBoolean bFound = FALSE;
    spGraph->GetPdmNodeByKey("R9", &spNode, &bFound);
    CATError::CATCleanLastError();
    return bFound != FALSE;
  };
  EXPECT_EQ(S_OK, W.spData->Update(TRUE, FALSE, ""));
  EXPECT_FALSE(Known());
  EXPECT_EQ(S_OK, W.spData->Update(TRUE, FALSE, "KdnRefreshAnswer.xml"));
  EXPECT_TRUE(Known());
  EXPECT_EQ(0, CloseAllPdmWindows());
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
  pEditor->GetISO()->AddElement(spSelected);
  pEditor->GetPSO()->AddElement(spSelected);
  Layout()->SetCurrentWindow(W.pWindow);
  EXPECT_EQ(0, pEditor->GetCSO()->GetSize());
  EXPECT_EQ(0, pEditor->GetISO()->GetSize());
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

TEST_F(PdmWindows, TheProgramsFrameWindowRefreshesTheNodesItShowsOnItsNotificationOnly) {
  ASSERT_EQ(S_OK, KDNStoreSession(SessionAttrs()));
  const PdmWindow W = ShowInNewWindow({"Part", "Document"});
  ASSERT_NE(nullptr, W.pWindow);
  const std::vector<CATBaseUnknown_var> Shown = Roots(W);
  ASSERT_EQ(2u, Shown.size());
  // The document's structure holds a part: a tree node below a root.
  KDNIPdmNodeCont_var spGraph;
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spGraph));
  const std::string Structure =
      kdn_response_xml::ObjectXml("C1", "Part", kdn_response_xml::AttrXml("item_number", "C1")) +
      kdn_response_xml::RelationXml("R1", "CAD Structure",
                                    kdn_response_xml::AttrXml("itemtype", "CAD Structure") +
                                        kdn_response_xml::AttrXml("source_id", "P2") +
                                        kdn_response_xml::AttrXml("related_id", "C1"));
  ASSERT_EQ("ok", kdn_test::Outcome(spGraph->UpdatePdmGraph(
                      kdn_test::ParseDocument(("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function "
                                               "name=\"expand\">" + Structure + "</function></response>")
                                                  .c_str()),
                      nullptr, nullptr, "function", FALSE, TRUE)));
  CATListValKDNNodeRelationInfo StructureRelation;
  StructureRelation.Append(KDNNodeRelationInfo("CAD Structure", usLEFT_TO_RIGHT));
  for (const CATBaseUnknown_var& spRoot : Shown) {
    CATUnicodeString usKey;
    ASSERT_EQ(S_OK, KDNIRepNode_var(spRoot)->GetPdmNodeKey(&usKey, FALSE));
    if (usKey != "P2") continue;
    ASSERT_EQ("ok", kdn_test::Outcome(W.spCont->UpdateRepTree(KDNIRepNode_var(spRoot), &StructureRelation, FALSE,
                                                              nullptr, nullptr, TRUE, TRUE, FALSE, 0, nullptr)));
  }

  KDNFrmWindow* pWindow = new KDNFrmWindow("PDM tree", W.pWindow->GetEditor(), nullptr);
  // Without a document the viewer and the box are the window's own.
  ASSERT_NE(nullptr, pWindow->GetNavigBox());
  ASSERT_NE(nullptr, pWindow->GetNavigViewer());
  EXPECT_EQ(static_cast<CATBaseUnknown*>(pWindow), pWindow->GetNavigBox()->GetParentObject());
  EXPECT_EQ(static_cast<CATBaseUnknown*>(pWindow),
            static_cast<CATNavigation2DViewer*>(pWindow->GetNavigViewer())->GetParentObject());
  EXPECT_EQ(1, pWindow->GetNavigBox()->GetOverviewVisibility());
  EXPECT_EQ(-1, pWindow->GetNavigBox()->GetController()->GetDepth());
  EXPECT_TRUE(pWindow->IsAttached4Sides(pWindow->GetNavigViewer()));
  EXPECT_EQ(W.pWindow->GetEditor(), pWindow->GetEditor());
  EXPECT_EQ(nullptr, pWindow->DuplicateWindow());
  // A copy shares the viewer and the box and leaves them to the window.
  KDNFrmWindow* pCopy = new KDNFrmWindow(*pWindow);
  EXPECT_EQ(pWindow->GetNavigBox(), pCopy->GetNavigBox());
  EXPECT_EQ(pWindow->GetNavigViewer(), pCopy->GetNavigViewer());
  EXPECT_EQ(pWindow->GetEditor(), pCopy->GetEditor());
  pCopy->Release();
  EXPECT_EQ(nullptr, pWindow->GetGraphicViewer());
  pWindow->DeleteWindow();

  // Nodes not shown yet are left out of a refresh without failing it.
  for (const CATBaseUnknown_var& spRoot : Shown) pWindow->GetNavigBox()->AddRoot(spRoot);
  EXPECT_EQ(S_OK, pWindow->UpdateWindow(FALSE));
  CATNavigController* pController = pWindow->GetNavigBox()->GetController();
  pController->Show();
  ASSERT_EQ(2u, pController->GetRootNodes().size());

  // The roots and the part below the document.
  EXPECT_EQ(3, pController->GetNodeCount());
  auto UpdateCounts = [pController]() {
    std::vector<int> Counts;
    pController->ForEachShownNode([&Counts](CATNavigNode* pNode, int) { Counts.push_back(pNode->GetUpdateCount()); });
    return Counts;
  };

  // Another notification goes on to the parent and refreshes nothing.
  CATNotification* pOther = new CATNotification();
  EXPECT_EQ(CATNotifTransmitToFather, pWindow->AnalyseNotification(nullptr, pOther));
  pOther->Release();
  EXPECT_EQ(std::vector<int>(3, 0), UpdateCounts());

  // The window's own refreshes every node shown, the part below the
  // document too, roots staying.
  KDNUpdateKdnWindowNotif* pNotif = new KDNUpdateKdnWindowNotif();
  pNotif->SetRecreateRootNodes(FALSE);
  EXPECT_EQ(CATNotifDontTransmitToFather, pWindow->AnalyseNotification(nullptr, pNotif));
  EXPECT_EQ(std::vector<int>(3, 1), UpdateCounts());
  EXPECT_EQ(2u, Roots(W).size());

  // Rebuilding the roots needs a PDM window's data on the window: none.
  EXPECT_EQ("NoInterfaceERR_1002 spIKdnFrmWindow", kdn_test::Outcome(pWindow->UpdateWindow(TRUE)));
  pNotif->SetRecreateRootNodes(TRUE);
  EXPECT_ANY_THROW(pWindow->AnalyseNotification(nullptr, pNotif));
  CATError::CATCleanLastError();
  pNotif->Release();
  EXPECT_EQ(3, pController->GetNodeCount());
  // The viewer and the box end with the window.
  pWindow->Release();
  EXPECT_EQ(0, CloseAllPdmWindows());
}

}  // namespace
