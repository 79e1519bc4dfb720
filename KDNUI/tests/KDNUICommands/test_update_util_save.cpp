// Update nodes saved into the exchange folder under their PDM file names,
// their thumbnails, and the documents saved again so that their links
// follow: on documents of the stand-in registered with PDM file objects of a
// logged-in session.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATApplicationFrame.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATError.h"
#include "CATFrmEditor.h"
#include "CATICreateInstance.h"
#include "CATIEditor.h"
#include "CATListValKDNPsnNodeForUpdate.h"
#include "KDNDocUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIPsnFrmWindow.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadCmdTestFixture.h"
#include "KDNUpdateUtilTestFixture.h"
#include "KDNLoadManager.h"
#include "KDNLoadRegistryTestSupport.h"
#include "KDNPsnNodeForUpdate.h"
#include "KDNPdmPeerTestSupport.h"
#include "KDNResponseXmlTestSupport.h"
#include "KDNSystemCallTestAccess.h"
#include "KDNTestSupport.h"
#include "KDNUpdateUtil.h"

// The session object of these tests: records the documents that could not
// be saved.
extern char** environ;

class UsvTestGlobal : public KDNGVFakeGlobal {
  CATDeclareClass;

 public:
  static UsvTestGlobal* New() { return new UsvTestGlobal(); }
  HRESULT AddDocumentCouldNotBeSavedInfo(const CATUnicodeString& usDocumentName) override {
    m_NotSaved.push_back(usDocumentName.ConvertToStdString());
    return S_OK;
  }
  std::vector<std::string> m_NotSaved;
};
CATImplementClass(UsvTestGlobal, Implementation, KDNGVFakeGlobal, CATNull);

namespace {

using kdn_test::Outcome;

// The archive programs ("rvq_...") started as processes, every other program
// run by the in-process peer.
class UsvArchiveToolsAndPeer : public KDNSystemUtil::InProcessProgram {
 public:
  explicit UsvArchiveToolsAndPeer(const std::string& iPeerFolder) : m_Peer(iPeerFolder) {}
  unsigned long Run(const std::vector<std::string>& iArguments, const std::atomic<bool>& iEnd) override {
    const std::string Program = iArguments.empty() ? std::string() : iArguments[0];
    if (Program.substr(Program.rfind('/') + 1).rfind("rvq_", 0) != 0) return m_Peer.Run(iArguments, iEnd);
    std::vector<char*> Argv;
    for (const std::string& Argument : iArguments) Argv.push_back(const_cast<char*>(Argument.c_str()));
    Argv.push_back(nullptr);
    pid_t Pid = 0;
    if (posix_spawn(&Pid, Argv[0], nullptr, nullptr, Argv.data(), environ) != 0) return 127;
    int iStatus = 0;
    while (waitpid(Pid, &iStatus, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(iStatus) ? static_cast<unsigned long>(WEXITSTATUS(iStatus)) : 1;
  }

 private:
  kdn_peer_test::InProcessPeer m_Peer;
};

class UpdateSaveTest : public KDNUpdateUtilPeerTest {
 protected:
  void SetUp() override {
    KDNLoadCmdPeerTest::SetUp();
    UsvTestGlobal* pGlobal = UsvTestGlobal::New();
    pGlobal->m_spPdmNodeCont = m_pGlobal->m_spPdmNodeCont;
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(pGlobal);
    m_pGlobal->Release();
    m_pGlobal = pGlobal;
    m_pUsvGlobal = pGlobal;
    ASSERT_NO_FATAL_FAILURE(StoreSession({{"CreateThumbnailsFromTypes", ".CATPart|.CATProduct"}}));
  }
  // Thumbnails are made by the system itself, not by the window system.
  std::string Switches() const override {
    return "<createThumbnailwithWindows value=\"false\"/>"
           "<object name=\"RVQ\" displayName=\"RVQ\" icon=\"I_Kdn\"/>";
  }
  // The fixture's session attributes and these, and no others.
  void StoreSession(const std::vector<std::pair<std::string, std::string>>& iExtra) {
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNSessionAttrs Attrs = KDNCatiaFileSessionAttrs();
    Attrs.push_back({"CatiaFileType", "CAD"});
    Attrs.push_back({"CadFileType", "CAD"});
    for (const auto& Extra : iExtra) Attrs.push_back({Extra.first, Extra.second});
    ASSERT_EQ(S_OK, KDNStoreSession(Attrs));
  }
  // The fixture's file objects, of generation "2".
  CATListValCATBaseUnknown_var FileObjects(const std::vector<std::string>& iKeys) {
    CATListValCATBaseUnknown_var Read = Files(iKeys);
    for (int i = 1; i <= Read.Size(); i++) KDNIPdmNode_var(Read[i])->SetStringAttributeValue("generation", "2");
    return Read;
  }
  static KDNPsnNodeForUpdate NodeFor(const CATIProduct_var& spReference, const KDNIPdmUpdCtx_var& spCtx = NULL_var) {
    KDNPsnNodeForUpdate Node(spCtx, 1);
    EXPECT_EQ("ok", Outcome(Node.SetReferenceNode(spReference)));
    return Node;
  }
  static std::string FileNameAttr(const CATBaseUnknown_var& spFileObject) {
    CATUnicodeString usName;
    KDNIPdmNode_var(spFileObject)->GetKdnInfoAttr(KDNPdmSessionUtil::GetFileNameAttr(), &usName, FALSE, nullptr, TRUE);
    return usName.ConvertToStdString();
  }
  bool Exists(const std::string& iName) const { return std::filesystem::exists(ExMapFile(iName)); }

  UsvTestGlobal* m_pUsvGlobal = nullptr;
};

// The name the document gets in the exchange folder, and whether the PDM
// file object learns the original name, over the session's independent
// native file names, the PDM file object's file, its generation and a
// duplicate process.
TEST_F(UpdateSaveTest, TheDocumentIsSavedUnderTheNameThatPdmKnows) {
  struct Case {
    const char* pcWhat;
    bool bIndependent;
    bool bHasFile;
    const char* pcGeneration;
    bool bDuplicate;
    bool bMultishape;
    const char* pcSavedAs;      // the file of the exchange folder that is written
    const char* pcRecordedName; // the PDM file object's file name afterwards
  };
  const Case Cases[] = {
      {"plain", false, true, "2", false, false, "R.CATPart", "R.CATPart"},
      {"native names, no file yet", true, false, "2", false, false, "ORIG.CATPart", "ORIG.CATPart"},
      {"native names, generation 1", true, false, "1", false, false, "R.CATPart", "R.CATPart"},
      {"native names, duplicated", true, false, "2", true, false, "R.CATPart", "R.CATPart"},
      {"native names, file exists", true, true, "2", false, false, "ORIG.CATPart", "R.CATPart"},
      {"multishape", false, true, "2", false, true, "ORIG.CATPart", "R.CATPart"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.pcWhat);
    StoreSession({{"IndependentNativeFileName", C.bIndependent ? "true" : "false"},
                  {"UseMultishape", C.bMultishape ? "true" : "false"}});
    const CATListValCATBaseUnknown_var Objects = FileObjects({"R"});
    KDNIPdmNode_var spFile(Objects[1]);
    spFile->SetKdnInfoAttr("KdnHasFile", C.bHasFile ? CATBoolean(TRUE) : CATBoolean(FALSE));
    spFile->SetStringAttributeValue("generation", C.pcGeneration);
    const CATIProduct_var spRoot = Document("Part", "ORIG.CATPart", Objects[1]);
    KDNIPsnNode_var(spRoot)->SetIsMultishapeNode(C.bMultishape ? TRUE : FALSE);
    KDNIPdmUpdCtx_var spCtx;
    KDNIPdmUpdCtx* pCtx = nullptr;
    ASSERT_EQ(S_OK, ::CATInstantiateComponent("KDNContext", IID_KDNIPdmUpdCtx, reinterpret_cast<void**>(&pCtx)));
    spCtx = pCtx;
    pCtx->Release();
    spCtx->IsInDuplicateProcess(C.bDuplicate ? TRUE : FALSE);
    CATDocument* pDocument = m_Documents.back();
    pDocument->SetDirty(TRUE);

    EXPECT_EQ("ok", Outcome(KDNUpdateUtil::SaveFileInExMap(NodeFor(spRoot, spCtx))));
    EXPECT_EQ(ExMapFile(C.pcSavedAs), pDocument->StorageName().ConvertToStdString());
    EXPECT_FALSE(pDocument->IsDirty());
    EXPECT_TRUE(Exists(C.pcSavedAs));
    EXPECT_EQ(C.pcRecordedName, FileNameAttr(Objects[1]));
    EXPECT_TRUE(m_pUsvGlobal->m_NotSaved.empty());
    // The next case starts from a clean exchange folder and session.
    for (CATDocument* pDoc : m_Documents) CATDocumentServices::Remove(*pDoc);
    m_Documents.clear();
    g_KDNLoadManager.CleanAllHashtables();
    m_spCont->Cleanup();
    for (const char* pcName : {"R.CATPart", "ORIG.CATPart", "R.CATPart_thumb.jpg", "ORIG.CATPart_thumb.jpg"})
      std::filesystem::remove(ExMapFile(pcName));
  }
}

// A save that fails keeps the file that was there and lists the document;
// a name from the server that is no single path component saves nothing;
// a node without PDM file object is refused.
TEST_F(UpdateSaveTest, AFailedSaveKeepsTheOldFileAndNamesTheDocument) {
  const CATListValCATBaseUnknown_var Objects = FileObjects({"R", "S"});
  const CATIProduct_var spRoot = Document("Part", "ORIG.CATPart", Objects[1]);
  WriteExMapFile("R.CATPart", "the file of the last update");
  CATDocumentServices::FailNextSave(2);
  EXPECT_NE("ok", Outcome(KDNUpdateUtil::SaveFileInExMap(NodeFor(spRoot))));
  EXPECT_EQ("the file of the last update", Content("R.CATPart"));
  EXPECT_EQ(ExMapFile("ORIG.CATPart"), m_Documents.back()->StorageName().ConvertToStdString());
  ASSERT_FALSE(m_pUsvGlobal->m_NotSaved.empty());
  EXPECT_EQ("R.CATPart", m_pUsvGlobal->m_NotSaved.back());
  CATDocumentServices::ResetTestSwitches();

  m_pUsvGlobal->m_NotSaved.clear();
  const CATIProduct_var spOther = Document("Part", "OTHER.CATPart", Objects[2]);
  KDNIPdmNode_var(Objects[2])->SetKdnInfoAttr(KDNPdmSessionUtil::GetFileNameAttr(), CATUnicodeString("../S.CATPart"));
  EXPECT_EQ("AssertionFailedERR_1003 CATIsSinglePathComponent(\"../S.CATPart\")",
            Outcome(KDNUpdateUtil::SaveFileInExMap(NodeFor(spOther))));
  EXPECT_FALSE(std::filesystem::exists(m_pPeer->ExchangeFolder() + "/../S.CATPart"));
  EXPECT_EQ(ExMapFile("OTHER.CATPart"), m_Documents.back()->StorageName().ConvertToStdString());
  EXPECT_EQ(std::vector<std::string>({"../S.CATPart"}), m_pUsvGlobal->m_NotSaved);

  const CATIProduct_var spFree = Document("Part", "FREE.CATPart", CATBaseUnknown_var());
  EXPECT_EQ("HResultFailedERR_1001 PsnNodeForUpdate.GetCorrespondingCatiaFilePdmNode",
            Outcome(KDNUpdateUtil::SaveFileInExMap(NodeFor(spFree))));
}

// Thumbnails follow the dotted types of "CreateThumbnailsFromTypes"; without
// the attribute there are none and the save succeeds all the same.
TEST_F(UpdateSaveTest, ThumbnailsFollowTheSessionAndNeverFailTheSave) {
  struct Case {
    const char* pcWhat;
    bool bAttribute;
    const char* pcTypes;
    const char* pcDocType;
    const char* pcFileName;
    bool bThumbnail;
  };
  const Case Cases[] = {
      {"no attribute", false, "", "Part", "R.CATPart", false},
      {"empty attribute", true, "", "Part", "R.CATPart", false},
      {"undotted types", true, "CATPart|CATProduct", "Part", "R.CATPart", false},
      {"a part listed", true, ".CATPart|.CATProduct", "Part", "R.CATPart", true},
      {"a part not listed", true, ".CATProduct", "Part", "R.CATPart", false},
      {"a part listed among others", true, ".CATDrawing|.CATPart", "Part", "R.CATPart", true},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.pcWhat);
    if (C.bAttribute)
      StoreSession({{"CreateThumbnailsFromTypes", C.pcTypes}});
    else
      StoreSession({});
    const CATListValCATBaseUnknown_var Objects = FileObjects({"R"});
    const CATIProduct_var spRoot = Document(C.pcDocType, C.pcFileName, Objects[1]);
    EXPECT_EQ("ok", Outcome(KDNUpdateUtil::SaveFileInExMap(NodeFor(spRoot))));
    EXPECT_TRUE(Exists(C.pcFileName));
    const std::string Thumbnail = std::string(C.pcFileName) + "_thumb.jpg";
    EXPECT_EQ(C.bThumbnail, Exists(Thumbnail));
    if (C.bThumbnail) EXPECT_EQ("\xFF\xD8\xFF", Content(Thumbnail).substr(0, 3)) << "a JPEG image";
    EXPECT_TRUE(m_pUsvGlobal->m_NotSaved.empty());
    std::filesystem::remove(ExMapFile(Thumbnail));
    for (CATDocument* pDoc : m_Documents) CATDocumentServices::Remove(*pDoc);
    m_Documents.clear();
    g_KDNLoadManager.CleanAllHashtables();
    m_spCont->Cleanup();
  }
  // With the window system making thumbnails, none is made here.
  ASSERT_NO_FATAL_FAILURE(ReloadSchema(Settings()));
  StoreSession({{"CreateThumbnailsFromTypes", ".CATPart"}});
  const CATListValCATBaseUnknown_var Objects = FileObjects({"R"});
  const CATIProduct_var spRoot = Document("Part", "R.CATPart", Objects[1]);
  EXPECT_EQ("ok", Outcome(KDNUpdateUtil::SaveFileInExMap(NodeFor(spRoot))));
  EXPECT_FALSE(Exists("R.CATPart_thumb.jpg"));
}

// A packed structure archive is saved and packed again as a whole: the
// archive of its root's part number is written into the exchange folder
// with the structure file its PDM object names, and the root is recorded as
// the archive's root; the document itself keeps its place and name (it is
// not saved under the PDM file name as a document would be).
TEST_F(UpdateSaveTest, AnArchiveNodeIsSavedAndPackedAsAWhole) {
  // The archive programs run as processes beside the in-process peer; kept
  // installed until the next peer installs its own.
  static UsvArchiveToolsAndPeer* s_pPrograms = nullptr;
  delete s_pPrograms;
  s_pPrograms = new UsvArchiveToolsAndPeer(m_pPeer->PeerFolder());
  KDNSystemCallTestAccess::Install(s_pPrograms);
  StoreSession({{"RVQArchiveType", "RVQ"}});
  kdn_response_xml::Entries Info = {{KDNPdmSessionUtil::GetFileNameAttr().ConvertToStdString(), "ARC.RVQArchive"},
                                    {KDNPdmSessionUtil::GetCatiaPartNumberAttr().ConvertToStdString(), "ARC"},
                                    {KDNPdmSessionUtil::GetArchiveContentFileNameAttr().ConvertToStdString(), "ARC.xml"},
                                    {"KdnHasFile", "true"},
                                    {"KdnIsEditAllowed", "true"},
                                    {"KdnVersion", "1"},
                                    {"KdnPdmFileObjInfo", "ARC/RVQ"}};
  CATIDOMDocument_var spAnswer = kdn_test::ParseDocument(
      ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"seed\">" +
       kdn_response_xml::ObjectXml("ARC", "RVQ", kdn_response_xml::KdnInfoXml(Info)) + "</function></response>")
          .c_str());
  CATListValCATBaseUnknown_var Read;
  ASSERT_EQ("ok", Outcome(m_spCont->UpdatePdmGraph(spAnswer, &Read, nullptr, "function", FALSE, TRUE)));
  ASSERT_EQ(1, Read.Size());
  KDNIPdmNode_var(Read[1])->SetStringAttributeValue("generation", "2");
  CATDocument* pDocument = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Product", pDocument));
  m_Documents.push_back(pDocument);
  CATIProduct_var spRoot;
  ASSERT_EQ("ok", Outcome(KDNDocUtil::GetDocumentRootProduct(*pDocument, &spRoot)));
  spRoot->SetPartNumber("ARC");
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, ExMapFile("ROOT.CATProduct").c_str()));
  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(KDNIPdmNode_var(Read[1]), &spRoot, "ARC",
                                                              KDNIPdmNode_var(), nullptr)));
  pDocument->SetDirty(TRUE);

  EXPECT_EQ("ok", Outcome(KDNUpdateUtil::SaveFileInExMap(NodeFor(spRoot))));
  EXPECT_EQ("PK", Content("ARC.RVQArchive").substr(0, 2)) << "a packed archive";
  EXPECT_TRUE(Exists("ARC.xml")) << "the structure file";
  EXPECT_EQ(ExMapFile("ROOT.CATProduct"), pDocument->StorageName().ConvertToStdString());
  unsigned char bRoot = FALSE;
  CATUnicodeString usArchive;
  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.GetCatiaFileIsRvqArchiveRoot(CATUnicodeString("ARC"), &bRoot, &usArchive)));
  EXPECT_TRUE(bRoot);
  EXPECT_EQ("ARC.RVQArchive", usArchive.ConvertToStdString());
  EXPECT_TRUE(m_pUsvGlobal->m_NotSaved.empty());

  // Opened again from the exchange folder by a load: the archive is
  // unpacked, its root document opens in a window of its own, and the root
  // is recorded as the archive's root again, so that a later update uploads
  // the archive.
  m_Documents.erase(std::find(m_Documents.begin(), m_Documents.end(), pDocument));
  ASSERT_EQ(S_OK, CATDocumentServices::Remove(*pDocument));
  for (const char* pcName : {"ROOT.CATProduct", "ARC.xml"}) ASSERT_EQ(0, unlink(ExMapFile(pcName).c_str())) << pcName;
  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.CleanAllHashtables()));
  struct WindowedSession {
    WindowedSession() { CATApplicationFrame::CreateFrame(); }
    ~WindowedSession() {
      if (pDocument) CATDocumentServices::Remove(*pDocument);
      CATApplication::MainApplication()->RunUntilIdle();
      CATApplicationFrame::DeleteFrame();
    }
    CATDocument* pDocument = nullptr;
  } Session;
  CATIEditor_var spEditor;
  KDNIPsnFrmWindow_var spWindow;
  EXPECT_EQ("ok", Outcome(NewCmd()->OpenFileInExMap(KDNIPdmNode_var(Read[1]), &spEditor, &spWindow, TRUE)));
  ASSERT_TRUE(!!spEditor && spEditor->GetEditor());
  Session.pDocument = spEditor->GetEditor()->GetDocument();
  EXPECT_EQ(ExMapFile("ROOT.CATProduct"), Session.pDocument->StorageName().ConvertToStdString());
  bRoot = FALSE;
  usArchive = CATUnicodeString();
  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.GetCatiaFileIsRvqArchiveRoot(CATUnicodeString("ARC"), &bRoot, &usArchive)));
  EXPECT_TRUE(bRoot);
  EXPECT_EQ("ARC.RVQArchive", usArchive.ConvertToStdString());
}

// A node made from a document path alone, whose document already is the
// exchange-folder file of its PDM file object, is saved in place under its
// own name; neither the PDM file name nor the generation is asked for.
TEST_F(UpdateSaveTest, ADocumentNodeOpenFromItsPdmFileIsSavedInPlace) {
  const CATListValCATBaseUnknown_var Objects = Files({"R"});  // no generation
  Document("Part", "R.CATPart", Objects[1]);
  CATDocument* pDocument = m_Documents.back();
  pDocument->SetDirty(TRUE);
  WriteExMapFile("R.CATPart", "stale");
  KDNPsnNodeForUpdate Node(KDNIPdmUpdCtx_var(), 1);
  ASSERT_EQ("ok", Outcome(Node.SetDocumentFilePath(ExMapFile("R.CATPart").c_str())));
  EXPECT_EQ("ok", Outcome(KDNUpdateUtil::SaveFileInExMap(Node)));
  EXPECT_EQ(ExMapFile("R.CATPart"), pDocument->StorageName().ConvertToStdString());
  EXPECT_NE("stale", Content("R.CATPart"));
  EXPECT_FALSE(pDocument->IsDirty());
  EXPECT_TRUE(Exists("R.CATPart_thumb.jpg")) << "a part listed for thumbnails";
}

// A drawing keeps no name of its own: with independent native file names,
// a PDM file object without a file yet and generation "2", the drawing is
// saved under the PDM name, and the PDM file object does not learn the
// drawing's original name.
TEST_F(UpdateSaveTest, ADrawingIsSavedUnderItsPdmNameEvenWithNativeNames) {
  StoreSession({{"IndependentNativeFileName", "true"}});
  const CATListValCATBaseUnknown_var Objects = FileObjects({"R"});
  KDNIPdmNode_var spFile(Objects[1]);
  spFile->SetKdnInfoAttr(KDNPdmSessionUtil::GetFileNameAttr(), CATUnicodeString("R.CATDrawing"));
  spFile->SetKdnInfoAttr("KdnHasFile", CATBoolean(FALSE));
  CATDocument* pDrawing = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Drawing", pDrawing));
  m_Documents.push_back(pDrawing);
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDrawing, ExMapFile("ORIG.CATDrawing").c_str()));
  pDrawing->SetDirty(TRUE);
  CATUnicodeString usObjInfo;
  ASSERT_EQ(S_OK, KDNInfoUtil::GetPdmFileObjInfo("ORIG.CATDrawing", &usObjInfo));
  ASSERT_EQ(S_OK, kdn_loadreg_test::Restore({{"PdmObjNameToPdmFile", usObjInfo.ConvertToStdString(), "R"}}));
  KDNPsnNodeForUpdate Node(KDNIPdmUpdCtx_var(), 1);
  ASSERT_EQ("ok", Outcome(Node.SetDocumentFilePath(ExMapFile("ORIG.CATDrawing").c_str())));

  EXPECT_EQ("ok", Outcome(KDNUpdateUtil::SaveFileInExMap(Node)));
  EXPECT_EQ(ExMapFile("R.CATDrawing"), pDrawing->StorageName().ConvertToStdString());
  EXPECT_TRUE(Exists("R.CATDrawing"));
  EXPECT_EQ("R.CATDrawing", FileNameAttr(Objects[1]));
  EXPECT_TRUE(m_pUsvGlobal->m_NotSaved.empty());
}

// The documents of the nodes are saved again under their own names; nodes
// without reference product are skipped, an empty list does nothing.
TEST_F(UpdateSaveTest, LinkedDocumentsAreSavedAgainUnderTheirOwnNames) {
  CATListValKDNPsnNodeForUpdate None;
  EXPECT_EQ("ok", Outcome(KDNUpdateUtil::SaveFilesToCleanupLinks(None)));

  const CATListValCATBaseUnknown_var Objects = FileObjects({"R"});
  const CATIProduct_var spRoot = Document("Product", "ASM.CATProduct", Objects[1]);
  CATDocument* pDocument = m_Documents.back();
  WriteExMapFile("ASM.CATProduct", "stale");
  pDocument->SetDirty(TRUE);
  CATListValKDNPsnNodeForUpdate Nodes;
  Nodes.Append(KDNPsnNodeForUpdate(KDNIPdmUpdCtx_var(), 1));
  Nodes.Append(NodeFor(spRoot));
  EXPECT_EQ("ok", Outcome(KDNUpdateUtil::SaveFilesToCleanupLinks(Nodes)));
  EXPECT_NE("stale", Content("ASM.CATProduct"));
  EXPECT_FALSE(pDocument->IsDirty());
  EXPECT_EQ(ExMapFile("ASM.CATProduct"), pDocument->StorageName().ConvertToStdString());

  // A failing save is not looked at.
  CATDocumentServices::FailNextSave(1);
  pDocument->SetDirty(TRUE);
  EXPECT_EQ("ok", Outcome(KDNUpdateUtil::SaveFilesToCleanupLinks(Nodes)));
  EXPECT_TRUE(pDocument->IsDirty());
}

// Derived files: one per definition of the document's type with a format and
// an item property, listed in definition order; only files written here are
// listed, a failed conversion is a warning and leaves no stale file; a
// format that would leave the exchange folder is refused.
TEST_F(UpdateSaveTest, DerivedFilesAreWrittenAndListedPerDefinition) {
  CATDocument* pDrawing = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Drawing", pDrawing));
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDrawing, ExMapFile("D.CATDrawing").c_str()));
  m_Documents.push_back(pDrawing);
  struct Case {
    const char* pcWhat;
    std::vector<std::string> Definitions;
    std::vector<std::string> Names;
    std::vector<std::string> Properties;
  };
  const Case Cases[] = {
      {"no property", {"CATDrawing|pdf|"}, {}, {}},
      {"no format", {"CATDrawing||P"}, {}, {}},
      {"another type", {"CATPart|pdf|P"}, {}, {}},
      {"one file", {"CATDrawing|pdf|P"}, {"D.pdf"}, {"P"}},
      {"in order, twice", {"CATDrawing|cgm|C", "CATPart|stp|S", "CATDrawing|pdf|P|more", "CATDrawing|cgm|C"},
       {"D.cgm", "D.pdf", "D.cgm"}, {"C", "P", "C"}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.pcWhat);
    CATListValCATUnicodeString Definitions, Names, Paths, Properties;
    for (const std::string& Definition : C.Definitions) Definitions.Append(Definition.c_str());
    Names.Append("left from before");
    EXPECT_EQ("ok", Outcome(KDNUpdateUtil::SaveDerivedFilesInExMap(pDrawing, "CATDrawing", Definitions, &Names, &Paths,
                                                                   &Properties)));
    std::vector<std::string> GotNames, GotProperties;
    for (int i = 1; i <= Names.Size(); i++) {
      GotNames.push_back(Names[i].ConvertToStdString());
      GotProperties.push_back(Properties[i].ConvertToStdString());
      EXPECT_EQ(ExMapFile(GotNames.back()), Paths[i].ConvertToStdString());
      EXPECT_TRUE(Exists(GotNames.back()));
    }
    EXPECT_EQ(C.Names, GotNames);
    EXPECT_EQ(C.Properties, GotProperties);
    EXPECT_EQ(ExMapFile("D.CATDrawing"), pDrawing->StorageName().ConvertToStdString()) << "the document stays";
    for (const char* pcName : {"D.pdf", "D.cgm"}) std::filesystem::remove(ExMapFile(pcName));
  }

  CATListValCATUnicodeString Definitions, Names, Paths, Properties;
  Definitions.Append("CATDrawing|pdf|P");
  EXPECT_EQ("ok", Outcome(KDNUpdateUtil::SaveDerivedFilesInExMap(pDrawing, "CATDrawing", Definitions, &Names, &Paths,
                                                                 nullptr)));
  EXPECT_FALSE(Exists("D.pdf")) << "a list missing: nothing written";

  WriteExMapFile("D.pdf", "the derived file of the last update");
  CATDocumentServices::FailNextSave(2);
  EXPECT_EQ("ok", Outcome(KDNUpdateUtil::SaveDerivedFilesInExMap(pDrawing, "CATDrawing", Definitions, &Names, &Paths,
                                                                 &Properties)));
  CATDocumentServices::ResetTestSwitches();
  EXPECT_EQ(0, Names.Size());
  EXPECT_FALSE(Exists("D.pdf")) << "no stale file to upload";
  // The warning names the document's file and the format that failed.
  bool bWarned = false;
  for (const std::string& Entry : m_pUsvGlobal->m_InfoList)
    bWarned = bWarned || Entry.find("The derived pdf file of \"D.CATDrawing\" could not be created.") !=
                             std::string::npos;
  EXPECT_TRUE(bWarned) << ::testing::PrintToString(m_pUsvGlobal->m_InfoList);

  Definitions.RemoveAll();
  Definitions.Append("CATDrawing|pdf/../../x|P");
  EXPECT_EQ("AssertionFailedERR_1003 CATIsSinglePathComponent(\"D.pdf/../../x\")",
            Outcome(KDNUpdateUtil::SaveDerivedFilesInExMap(pDrawing, "CATDrawing", Definitions, &Names, &Paths,
                                                           &Properties)));
  EXPECT_EQ(kdn_test::kAssertionFailed + "pCatDocSource != NULL",
            Outcome(KDNUpdateUtil::SaveDerivedFilesInExMap(nullptr, "CATDrawing", Definitions, &Names, &Paths,
                                                           &Properties)));
}

}  // namespace
