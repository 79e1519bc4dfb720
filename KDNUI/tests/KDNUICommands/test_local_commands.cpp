// The local save, restore and workspace commands on real documents in
// windows of the application frame, the session's load registry and a real
// PDM node container: what a restore refuses, what it brings back, and that
// a restore stopping half-way closes what it opened and leaves the registry
// and the node container as they were.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATApplicationFrame.h"
#include "CATDlgDialogDriver.h"
#include "CATDlgMultiList.h"
#include "CATDlgNotifyDriver.h"
#include "CATDlgWidgetDriver.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIEditor.h"
#include "CATIIniInteractiveSession.h"
#include "CATListPtrCATDocument.h"
#include "CATIDOMDocument.h"
#include "CATIDOMElement.h"
#include "CATMetaClass.h"
#include "CATSession.h"
#include "CATSessionServices.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNodeCont.h"
#include "KDNLoadManager.h"
#include "KDNLoadRegistryTestSupport.h"
#include "KDNLocalCommandsTestFixture.h"
#include "CATGetLoginName.h"
#include "KDNLocalRestoreCmd.h"
#include "KDNLocalSaveCmd.h"
#include "KDNAllocationSeam.h"
#include "KDNLocalWorkspaceCmd.h"
#include "KDNLocalWorkspaceDialog.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSavedClientSession.h"
#include "KDNStubGlobal.h"
#include "KDNStubPdmNodeCont.h"
#include "KDNXmlUtil.h"

// The session's PDM node container, standing in for the node model's (which
// the base test support's stand-in of the late type hides in this program):
// it keeps the keys of the object elements "o" of the list element, writes
// them back as such elements, and refuses, changing nothing, a list with an
// object element without key.
class LocalNodeCont : public KDNStubPdmNodeCont {
  CATDeclareClass;

 public:
  HRESULT UpdatePdmGraph(const CATIDOMElement_var& spIDOMElement, CATListValCATBaseUnknown_var*,
                         CATListValCATBaseUnknown_var*, const CATUnicodeString& usListElementName, CATBoolean,
                         CATBoolean) override {
    CATIDOMElement_var spList;
    if (FAILED(KDNXmlUtil::GetSingleChildElement(spIDOMElement, usListElementName, &spList, 1))) return S_OK;
    CATListValCATBaseUnknown_var Objects;
    if (FAILED(KDNXmlUtil::GetElements(spList, "o", "", "", &Objects))) return E_FAIL;
    std::vector<std::string> Keys;
    for (int i = 1; i <= Objects.Size(); i++) {
      CATIDOMElement_var spObject(Objects[i]);
      CATUnicodeString usKey;
      if (!spObject || FAILED(spObject->GetAttribute("key", usKey)) || usKey.IsNull()) return E_FAIL;
      Keys.push_back(usKey.ConvertToStdString());
    }
    m_Keys.insert(m_Keys.end(), Keys.begin(), Keys.end());
    return S_OK;
  }
  HRESULT GetAllPdmNodes(CATListValCATBaseUnknown_var* pNodes) override {
    for (size_t i = 0; i < m_Keys.size(); i++) pNodes->Append(CATBaseUnknown_var(this));
    return S_OK;
  }
  HRESULT GetAllRelationNodes(CATListValCATBaseUnknown_var*) override { return S_OK; }
  HRESULT ToXml(CATUnicodeString* pusXml) override {
    std::string Xml;
    for (const std::string& Key : m_Keys) Xml += "<o key=\"" + Key + "\"/>";
    *pusXml = Xml.c_str();
    return S_OK;
  }
  HRESULT Cleanup() override {
    m_Keys.clear();
    return S_OK;
  }

 private:
  std::vector<std::string> m_Keys;
};
CATImplementClass(LocalNodeCont, Implementation, CATBaseUnknown, LocalNodeCont);
CATImplementBOA(KDNIPdmNodeCont, LocalNodeCont);

// The session object: it hands out the node container a test sets.
class LocalCmdGlobal : public KDNStubGlobal {
  CATDeclareClass;

 public:
  HRESULT GetGlobalPdmNodeContainer(KDNIPdmNodeCont_var* pspIPdmNodeCont) override {
    if (!s_spPdmNodeCont) return E_NOTIMPL;
    *pspIPdmNodeCont = s_spPdmNodeCont;
    return S_OK;
  }
  inline static KDNIPdmNodeCont_var s_spPdmNodeCont;
};
CATImplementClass(LocalCmdGlobal, Implementation, CATBaseUnknown, LocalCmdGlobal);
CATImplementBOA(KDNIGlobal, LocalCmdGlobal);

namespace {

namespace fs = std::filesystem;

class LocalCommands : public KDNInteractiveCommandTest {
 protected:
  void SetUp() override {
    KDNInteractiveCommandTest::SetUp();
    g_KDNLoadManager.CleanAllHashtables();
    LocalNodeCont* pCont = new LocalNodeCont();
    m_spCont = pCont;
    pCont->Release();
    LocalCmdGlobal::s_spPdmNodeCont = m_spCont;
    LocalCmdGlobal* pGlobal = new LocalCmdGlobal();
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(pGlobal);
    pGlobal->Release();
    ASSERT_EQ(S_OK, KDNPdmSessionUtil::SetSessionLoginInformation("demo", "pw", "<login/>", "Aras", "DemoDB"));
    KDNGlobVarsUtil::SetContextProduct("Bike", "CP-1");
    fs::create_directories(m_Folder / "data");
  }
  void TearDown() override {
    CloseAll();
    CATApplication::MainApplication()->RunUntilIdle();
    if (!!m_spCont) m_spCont->Cleanup();
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(nullptr);
    LocalCmdGlobal::s_spPdmNodeCont = NULL_var;
    m_spCont = NULL_var;
    g_KDNLoadManager.CleanAllHashtables();
    KDNPdmSessionUtil::ClearSessionLoginInformation();
    KDNInteractiveCommandTest::TearDown();
  }

  // A saved, closed document of the type under the name in "data"; its path.
  std::string SavedFile(const char* iType, const char* iName) {
    const std::string Path = (m_Folder / "data" / iName).string();
    CATDocument* pDocument = nullptr;
    EXPECT_EQ(S_OK, CATDocumentServices::New(iType, pDocument));
    if (pDocument) {
      EXPECT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, Path.c_str()));
      EXPECT_EQ(S_OK, CATDocumentServices::Remove(*pDocument));
    }
    return Path;
  }
  // Opens the file in a window, as the user does.
  static void OpenInWindow(const std::string& iPath) {
    CATIIniInteractiveSession* pSession = nullptr;
    ASSERT_EQ(S_OK, ::GetPtrSession()->QueryInterface(IID_CATIIniInteractiveSession, reinterpret_cast<void**>(&pSession)));
    CATIEditor* pEditor = nullptr;
    EXPECT_EQ(S_OK, pSession->Open(iPath.c_str(), FALSE, &pEditor));
    if (pEditor) pEditor->Release();
    pSession->Release();
  }
  // The storage names of the documents of the windows, in window order.
  static std::vector<std::string> Windows() {
    std::vector<std::string> Names;
    const CATListPtrCATFrmWindow List = CATFrmLayout::GetCurrentLayout()->GetWindowList();
    for (int i = 1; i <= List.Size(); i++) {
      CATFrmEditor* pEditor = List[i]->GetEditor();
      CATDocument* pDocument = pEditor ? pEditor->GetDocument() : nullptr;
      Names.push_back(pDocument ? pDocument->StorageName().ConvertToStdString() : "?");
    }
    return Names;
  }
  // The user closes every document.
  static void CloseAll() {
    const CATListPtrCATDocument* pDocuments = ::ListDocuments();
    while (pDocuments && pDocuments->Size() > 0) {
      if (FAILED(CATDocumentServices::Remove(*(*pDocuments)[1]))) break;
      pDocuments = ::ListDocuments();
    }
  }
  static std::string RegistryXml() {
    CATUnicodeString usXml;
    EXPECT_EQ(S_OK, g_KDNLoadManager.WriteToXml(&usXml));
    return usXml.ConvertToStdString();
  }
  // The object elements merged into the session's node container.
  void AddNodes(const char* iObjects) {
    CATUnicodeString usXml = (std::string("<KDN><pdmnodecont>") + iObjects + "</pdmnodecont></KDN>").c_str();
    CATIDOMDocument_var spDocument;
    ASSERT_EQ(S_OK, KDNXmlUtil::GetDomDocumentFromXmlString(&usXml, &spDocument, 0));
    CATIDOMElement_var spRoot;
    spDocument->GetDocumentElement(spRoot);
    ASSERT_EQ(S_OK, m_spCont->UpdatePdmGraph(spRoot, nullptr, nullptr, "pdmnodecont", FALSE, TRUE));
  }
  std::string NodesXml() {
    CATUnicodeString usXml;
    EXPECT_EQ(S_OK, m_spCont->ToXml(&usXml));
    return usXml.ConvertToStdString();
  }
  // A session file with the saved user and context product, the root files
  // and what follows "session".
  void WriteSessionFile(const std::vector<std::string>& iRootFiles, const std::string& iAfterSession,
                        const char* iUser = "demo", const char* iProductId = "CP-1", const char* iRoot = "KDN") {
    std::string Text = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><") + iRoot + "><session user = \"" +
                       iUser + "\" contextProduct = \"Bike\" contextProductId = \"" + iProductId + "\" >";
    for (const std::string& File : iRootFiles) Text += "<rootFile>" + File + "</rootFile>";
    Text += "</session>" + iAfterSession + "</" + iRoot + ">\n\n";
    WriteExMapFile(KDNSavedClientSession::FileName, Text);
  }
  static std::string Registry(const std::string& iKey, const std::string& iValue) {
    return kdn_loadreg_test::RegistryXml({{"PdmObjNameToPdmFile", iKey, iValue}});
  }

  template <class Cmd>
  static void Run() {
    Cmd* pCmd = new Cmd();
    EXPECT_EQ(S_OK, pCmd->Execute());
    CATApplication::MainApplication()->RunUntilIdle();
  }
  // The boxes shown, as "title: text".
  static std::vector<std::string> Boxes() {
    std::vector<std::string> Texts;
    for (const CATDlgNotifyDriver::Box& Box : CATDlgNotifyDriver::TakeShownBoxes())
      Texts.push_back(Box.title.ConvertToStdString() + ": " + Box.text.ConvertToStdString());
    return Texts;
  }

  KDNIPdmNodeCont_var m_spCont;
};

TEST_F(LocalCommands, SaveAndRestoreBringTheSessionBack) {
  // Nothing to save without a window: no file.
  Run<KDNLocalSaveCmd>();
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"Error 1295: The session is empty; there is nothing to save."}));
  EXPECT_FALSE(fs::exists(ExMapFile(KDNSavedClientSession::FileName)));

  const std::string Part = SavedFile("Part", "Wheel.CATPart");
  const std::string Product = SavedFile("Product", "Bike & Co.CATProduct");
  OpenInWindow(Part);
  OpenInWindow(Product);
  ASSERT_EQ(S_OK, kdn_loadreg_test::Restore({{"PartNumberToPdmPart", "PN-1", "K1"}}));
  AddNodes("<o key=\"K1\"/>");
  const std::string Registry = RegistryXml();
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::OK);
  Run<KDNLocalSaveCmd>();
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"Local save: The session was saved in the exchange folder. It can be "
                                               "restored with the local restore."}));
  ASSERT_TRUE(fs::exists(ExMapFile(KDNSavedClientSession::FileName)));

  // While a window is open nothing is restored.
  Run<KDNLocalRestoreCmd>();
  EXPECT_EQ(Boxes(),
            (std::vector<std::string>{"Error 1272: The session can only be restored while nothing is loaded."}));

  CloseAll();
  g_KDNLoadManager.CleanAllHashtables();
  m_spCont->Cleanup();
  Run<KDNLocalRestoreCmd>();
  EXPECT_EQ(Boxes(), std::vector<std::string>{});
  EXPECT_EQ(Windows(), (std::vector<std::string>{Part, Product}));
  EXPECT_EQ(RegistryXml(), Registry);
  EXPECT_EQ(NodesXml(), "<o key=\"K1\"/>");
}

// Refused before anything changes: the registry keeps what it held.
TEST_F(LocalCommands, RestoreRefusesAnotherSessionsFile) {
  const std::string Part = SavedFile("Part", "Wheel.CATPart");
  ASSERT_EQ(S_OK, kdn_loadreg_test::Restore({{"PartNumberToPdmPart", "PN-9", "K9"}}));
  const std::string Before = RegistryXml();
  struct Case {
    const char* pcUser;
    const char* pcProductId;
    bool bWrite;
    const char* pcBox;
  };
  const Case Cases[] = {
      {"demo", "CP-1", false, "Error 1273: There is no saved session to restore."},
      {"Demo", "CP-1", true, "Error 1270: The saved session belongs to the user \"Demo\"."},
      {"demo", "CP-2", true, "Error 1271: The saved session belongs to the context product \"Bike\"."},
  };
  for (const Case& c : Cases) {
    fs::remove(ExMapFile(KDNSavedClientSession::FileName));
    if (c.bWrite) WriteSessionFile({Part}, Registry("Wheel/CAD", "K1") + "<pdmnodecont/>", c.pcUser, c.pcProductId);
    Run<KDNLocalRestoreCmd>();
    EXPECT_EQ(Boxes(), std::vector<std::string>{c.pcBox}) << c.pcUser << " " << c.pcProductId;
    EXPECT_EQ(Windows(), std::vector<std::string>{});
    EXPECT_EQ(RegistryXml(), Before);
  }
}

// A user of Windows authentication is the operating system's login name on
// both sides: a file saved under that name is restored, one naming "Windows
// User" is not.
TEST_F(LocalCommands, AWindowsUserIsTheLoginNameOfTheOperatingSystem) {
  char Name[1024] = {0};
  ASSERT_EQ(CATLibSuccess, CATGetLoginName(Name, 1023));
  ASSERT_EQ(S_OK, KDNPdmSessionUtil::SetSessionLoginInformation("Windows User", "pw", "<login/>", "Aras", "DemoDB"));
  const std::string Part = SavedFile("Part", "Wheel.CATPart");
  WriteSessionFile({Part}, Registry("Wheel/CAD", "K1") + "<pdmnodecont/>", "Windows User");
  Run<KDNLocalRestoreCmd>();
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Error 1270: The saved session belongs to the user \"Windows User\"."});
  EXPECT_EQ(Windows(), std::vector<std::string>{});

  WriteSessionFile({Part}, Registry("Wheel/CAD", "K1") + "<pdmnodecont/>", Name);
  Run<KDNLocalRestoreCmd>();
  EXPECT_EQ(Boxes(), std::vector<std::string>{});
  EXPECT_EQ(Windows(), std::vector<std::string>{Part});
}

// Missing files are asked about; No restores nothing. An empty rootFile is
// skipped, and a document element of another name is read all the same.
TEST_F(LocalCommands, MissingFilesAreAskedAbout) {
  const std::string Part = SavedFile("Part", "Wheel.CATPart");
  const std::string Missing = (m_Folder / "data" / "Gone.CATPart").string();
  WriteSessionFile({Part, "", Missing}, Registry("Wheel/CAD", "K1") + "<pdmnodecont/>", "demo", "CP-1", "Session");
  const std::string Before = RegistryXml();

  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::No);
  Run<KDNLocalRestoreCmd>();
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"Local restore: These files of the saved session no longer exist:\n" +
                                               Missing + "\nDo you want to restore the session without them?"}));
  EXPECT_EQ(Windows(), std::vector<std::string>{});
  EXPECT_EQ(RegistryXml(), Before);

  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::Yes);
  Run<KDNLocalRestoreCmd>();
  EXPECT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Windows(), std::vector<std::string>{Part});
  EXPECT_TRUE(kdn_loadreg_test::LinksTo("K1"));
}

// A restore that stops half-way: what it opened is closed again and named
// to the user, the registry and the node container stay as they were; a
// registry that cannot be read stops it before anything opens.
TEST_F(LocalCommands, HalfFailedRestoreLeavesTheSessionAsItWas) {
  const std::string Part = SavedFile("Part", "Wheel.CATPart");
  const std::string Product = SavedFile("Product", "Bike.CATProduct");
  const std::string NoDocument = (m_Folder / "data" / "Broken.CATPart").string();
  std::ofstream(NoDocument) << "not a document";
  const std::string GoodRegistry = Registry("Wheel/CAD", "K1");
  // An object element without key: the container refuses the list.
  const std::string DamagedNodes = "<pdmnodecont><o key=\"K1\"/><o/></pdmnodecont>";
  const std::string Closed = "Local restore: The session was not restored. These documents had been opened and were "
                             "closed again:\n";
  // A file the restore cannot read whole is named to the user.
  const std::string Damaged = "Error 1843: The saved session \"" + ExMapFile(KDNSavedClientSession::FileName).string() +
                              "\" is damaged and cannot be restored. Nothing of it was restored; save the session "
                              "again to replace the file.";
  struct Case {
    const char* pcWhat;
    std::vector<std::string> RootFiles;
    std::string AfterSession;
    std::vector<std::string> Boxes;
    bool bWithoutSession;
  };
  const std::vector<Case> Cases = {
      {"a root file that does not open", {Part, Product, NoDocument}, GoodRegistry + "<pdmnodecont/>",
       {Closed + Part + "\n" + Product}, false},
      {"a damaged node container", {Part, Product}, GoodRegistry + DamagedNodes,
       {Damaged, Closed + Part + "\n" + Product}, false},
      {"a damaged registry", {Part}, "<ht><Unknown/></ht><pdmnodecont/>", {Damaged}, false},
      {"no registry", {Part}, "<pdmnodecont/>", {Damaged}, false},
      // The registry is the root's own child; one deeper down is none.
      {"a registry only below another element", {Part}, "<saved>" + GoodRegistry + "</saved><pdmnodecont/>",
       {Damaged}, false},
      {"no session part", {}, GoodRegistry + "<pdmnodecont/>", {Damaged}, true},
  };
  ASSERT_EQ(S_OK, kdn_loadreg_test::Restore({{"PartNumberToPdmPart", "PN-9", "K9"}}));
  AddNodes("<o key=\"K9\"/>");
  const std::string Before = RegistryXml();
  const std::string NodesBefore = NodesXml();
  for (const Case& c : Cases) {
    if (c.bWithoutSession)
      WriteExMapFile(KDNSavedClientSession::FileName, "<?xml version=\"1.0\"?><KDN>" + c.AfterSession + "</KDN>\n");
    else
      WriteSessionFile(c.RootFiles, c.AfterSession);
    Run<KDNLocalRestoreCmd>();
    EXPECT_EQ(Boxes(), c.Boxes) << c.pcWhat;
    EXPECT_EQ(Windows(), std::vector<std::string>{}) << c.pcWhat;
    EXPECT_EQ(::ListDocuments() ? ::ListDocuments()->Size() : 0, 0) << c.pcWhat;
    EXPECT_EQ(RegistryXml(), Before) << c.pcWhat;
    EXPECT_EQ(NodesXml(), NodesBefore) << c.pcWhat;
  }
}

// The local-workspace command opens the list of the exchange folder's CATIA
// files (here none: no server request) and ends; the dialog lives on until
// it is closed. Without the form "LocalWorkspace" the failure is shown and no
// usable window stays.
TEST_F(LocalCommands, WorkspaceListsTheExchangeFolder) {
  WriteExMapFile("notes.txt", "x");
  const kdn_current_schema_test::SchemaXml Original = m_SchemaXml;
  m_SchemaXml.Add(
      "<form name=\"LocalWorkspace\"><cusAttr name=\"filename\" listViewRelevant=\"true\"/>"
      "<cusAttr name=\"modified\" listViewRelevant=\"true\"/></form>");
  InstallSchema();
  Run<KDNLocalWorkspaceCmd>();
  KDNLocalWorkspaceDialog* pDialog =
      dynamic_cast<KDNLocalWorkspaceDialog*>(CATDlgDialogDriver::FindDialog("KDNLocalWorkspaceDialog"));
  ASSERT_NE(pDialog, nullptr);
  EXPECT_EQ(pDialog->GetVisibility(), static_cast<CATULong>(CATDlgShow));
  CATDlgMultiList* pList = dynamic_cast<CATDlgMultiList*>(CATDlgWidgetDriver::FindWidget(pDialog, "AttributeList"));
  ASSERT_NE(pList, nullptr);
  EXPECT_EQ(pList->GetColumnCount(), 3);
  EXPECT_EQ(pList->GetLineCount(), 0);
  EXPECT_TRUE(CATDlgNotifyDriver::TakeShownBoxes().empty());
  EXPECT_EQ(pDialog->FireNotification("Close"), S_OK);
  CATApplication::MainApplication()->RunUntilIdle();
  EXPECT_EQ(CATDlgDialogDriver::FindDialog("KDNLocalWorkspaceDialog"), nullptr);

  m_SchemaXml = Original;
  InstallSchema();
  KDNGlobVarsUtil::SetPromptInternalErrors(TRUE);
  Run<KDNLocalWorkspaceCmd>();
  EXPECT_EQ(CATDlgDialogDriver::FindDialog("KDNLocalWorkspaceDialog"), nullptr);
  EXPECT_EQ(CATDlgNotifyDriver::TakeShownBoxes().size(), 1u);

  // A dialog that cannot be made is the command's failure; nothing is shown.
  KDNLocalWorkspaceCmd* pCmd = new KDNLocalWorkspaceCmd();
  kdn_test::AllocationSeam::FailNextOfSize(sizeof(KDNLocalWorkspaceDialog));
  HRESULT hr = S_OK;
  EXPECT_NO_THROW(hr = pCmd->Execute());
  kdn_test::AllocationSeam::Disarm();
  EXPECT_TRUE(FAILED(hr));
  EXPECT_EQ(CATDlgDialogDriver::FindDialog("KDNLocalWorkspaceDialog"), nullptr);
  EXPECT_TRUE(CATDlgNotifyDriver::TakeShownBoxes().empty());
  pCmd->RequestDelayedDestruction();
  CATApplication::MainApplication()->RunUntilIdle();
}

}  // namespace
