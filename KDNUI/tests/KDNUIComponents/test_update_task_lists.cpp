// The upload lists of one attempt: the eight fields of each file for a
// product, a document kept under its own name by the save, a multishape
// reference, and a drawing known by its path alone with its derived file,
// on documents of the stand-in registered with PDM file objects of a
// logged-in session.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../KDNUICommands/KDNUpdateUtilTestFixture.h"
#include "CATListValKDNPsnNodeForUpdate.h"
#include "KDNDrawingUtil.h"
#include "KDNEUpdatePdmMgrOnUpdPdmMgr.h"
#include "KDNHtUtil.h"
#include "KDNIPsnNode.h"
#include "KDNIUpdatePdmMgr.h"
#include "KDNPsnNodeForUpdate.h"
#include "KDNPsnNodeForUpdateInfo.h"
#include "KDNUserInterfaceUtil.h"

namespace {

using kdn_test::Outcome;

class UpdTaskLists : public KDNUpdateUtilPeerTest {
 protected:
  void SetUp() override {
    KDNUpdateUtilPeerTest::SetUp();
    ASSERT_EQ("ok", Outcome(KDNUserInterfaceUtil::CreateUpdatePdmMgr(&m_spMgr, nullptr, CATIProduct_var(), FALSE, TRUE,
                                                                     KDNIPdmUpdCtx_var(), KDNIPdmUpdCtx_var())));
    ASSERT_TRUE(!!m_spMgr);
    m_pMgr = dynamic_cast<KDNEUpdatePdmMgrOnUpdPdmMgr*>(static_cast<KDNIUpdatePdmMgr*>(m_spMgr));
    ASSERT_NE(nullptr, m_pMgr);
  }
  void TearDown() override {
    m_pMgr = nullptr;
    m_spMgr = NULL_var;
    KDNUpdateUtilPeerTest::TearDown();
  }
  std::string Switches() const override {
    return "<object name=\"CATDrawing\" displayName=\"CATDrawing\" icon=\"I_Kdn\"/>";
  }
  // The fixture's session attributes and these.
  void StoreSession(const std::vector<std::pair<std::string, std::string>>& iExtra) {
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNSessionAttrs Attrs = KDNCatiaFileSessionAttrs();
    Attrs.push_back({"CatiaFileType", "CAD"});
    Attrs.push_back({"CadFileType", "CAD"});
    Attrs.push_back({"NativeFileAttribute", "native_file"});
    Attrs.push_back({"CadFilesRelation", "cad_files"});
    for (const auto& Extra : iExtra) Attrs.push_back({Extra.first, Extra.second});
    ASSERT_EQ(S_OK, KDNStoreSession(Attrs));
  }
  // A file object of the class read into the session's graph, its file
  // "<key>.<class>", of generation "2".
  KDNIPdmNode_var FileObject(const std::string& iKey, const std::string& iClass) {
    kdn_response_xml::Entries Info = {
        {KDNPdmSessionUtil::GetFileNameAttr().ConvertToStdString(), iKey + "." + iClass},
        {KDNPdmSessionUtil::GetCatiaPartNumberAttr().ConvertToStdString(), "PN-" + iKey},
        {"KdnFileObjectId", "F-" + iKey},
        {"KdnHasFile", "true"},
        {"KdnIsEditAllowed", "true"},
        {"KdnIsCheckOutAllowed", "true"},
        {"KdnIsLatestVersion", "true"},
        {"KdnVersion", "1"},
        {"KdnPdmFileObjInfo", iKey + "/" + iClass},
        {"KdnLastUpdate", kPdmDate}};
    CATIDOMDocument_var spDocument = kdn_test::ParseDocument(
        ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"seed\">" +
         kdn_response_xml::ObjectXml(iKey, iClass, kdn_response_xml::KdnInfoXml(Info)) + "</function></response>")
            .c_str());
    CATListValCATBaseUnknown_var Read;
    EXPECT_EQ("ok", Outcome(m_spCont->UpdatePdmGraph(spDocument, &Read, nullptr, "function", FALSE, TRUE)));
    if (Read.Size() != 1) return KDNIPdmNode_var();
    KDNIPdmNode_var spFile(Read[1]);
    spFile->SetStringAttributeValue("generation", "2");
    return spFile;
  }
  // A drawing saved as D.CATDrawing in the exchange folder and registered
  // as the file of PDM object D.
  void RegisteredDrawing() {
    CATDocument* pDrawing = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New("Drawing", pDrawing));
    ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDrawing, ExMapFile("D.CATDrawing").c_str()));
    m_Documents.push_back(pDrawing);
    ASSERT_EQ("ok", Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(FileObject("D", "CATDrawing"), nullptr,
                                                                CATUnicodeString(), KDNIPdmNode_var(), nullptr)));
  }
  // The node in the writable table under its document's file name.
  void Writable(const KDNPsnNodeForUpdate& Node) {
    CATUnicodeString usName;
    EXPECT_EQ("ok", Outcome(Node.GetDocumentFileInformation(nullptr, &usName)));
    EXPECT_EQ("ok", Outcome(KDNHtUtil::SetValue(usName, Node, m_spMgr->GetWriteablePsnNodesForUpdatePtr())));
  }
  KDNPsnNodeForUpdate ProductNode(const CATIProduct_var& spReference, int iIndex) {
    KDNPsnNodeForUpdate Node(m_spMgr->GetContext(), iIndex);
    EXPECT_EQ("ok", Outcome(Node.SetReferenceNode(spReference)));
    return Node;
  }
  // The save of the attempt, then the lists, one line per file: the eight
  // fields joined by " | ", the exchange folder written "X/".
  std::vector<std::string> SaveAndList() {
    CATListValKDNPsnNodeForUpdate Sorted;
    EXPECT_EQ("ok", Outcome(KDNPsnNodeForUpdateInfo::GetSortedList(*m_spMgr->GetWriteablePsnNodesForUpdatePtr(),
                                                                   &Sorted)));
    EXPECT_EQ("ok", Outcome(m_pMgr->SaveWritablePsnNodesInExMap(&Sorted)));
    CATListValCATUnicodeString L[8];
    EXPECT_EQ("ok", Outcome(m_pMgr->ProcessPsnNodesForUpdate(&L[0], &L[1], &L[2], &L[3], &L[4], &L[5], &L[6], &L[7])));
    std::vector<std::string> Lines;
    for (int i = 1; i <= L[0].Size(); i++) {
      std::string Line;
      for (int f = 0; f < 8; f++) {
        std::string Field = L[f].Size() >= i ? L[f][i].ConvertToStdString() : "<missing>";
        const std::string Folder = m_pPeer->ExchangeFolder() + "/";
        if (Field.compare(0, Folder.size(), Folder) == 0) Field = "X/" + Field.substr(Folder.size());
        Line += (f ? " | " : "") + Field;
      }
      Lines.push_back(Line);
    }
    return Lines;
  }

  KDNIUpdatePdmMgr_var m_spMgr;
  KDNEUpdatePdmMgrOnUpdPdmMgr* m_pMgr = nullptr;
};

// One row per kind of node: a product uploads its PDM name's file; a
// document the save kept under its own name (independent native names, a
// later generation) uploads that file, not the PDM name's; a multishape
// reference uploads its own document through the CAD-files relation, as the
// file item its CAD item lists for that document; the root of a structure
// archive uploads the archive; a drawing known by its path uploads its
// document and then its derived file.
TEST_F(UpdTaskLists, EveryFileOfTheAttemptHasItsEightFields) {
  ASSERT_NO_FATAL_FAILURE(StoreSession({{"IndependentNativeFileName", "true"},
                                        {"DerivedFiles", "CATDrawing|pdf|PDF"},
                                        {"UseMultishape", "true"},
                                        {"UseArchives", "true"}}));
  const CATIProduct_var spPart = Document("Part", "P1.CATPart", FileObject("P1", "CATPart"));
  const CATIProduct_var spKept = Document("Part", "ORIG.CATPart", FileObject("R", "CATPart"));
  // The shape's CAD item lists its specific files: the shape's document has
  // a file item of its own.
  const KDNIPdmNode_var spShapeItem = FileObject("M", "CATPart");
  ASSERT_EQ(S_OK,
            spShapeItem->SetKdnInfoAttr("KdnSpecificCadFiles", CATUnicodeString("O.CATPart|F-O||M.CATPart|F-MS")));
  const CATIProduct_var spShape = Document("Part", "M.CATPart", spShapeItem);
  KDNIPsnNode_var(spShape)->SetIsMultishapeNode(TRUE);
  // A multishape CATProduct used in a context sends the context's part
  // number, not the one PDM records for its CAD item, and goes to the CAD
  // item of the product it names as its corresponding one.
  const CATIProduct_var spContextShape = Document("Product", "MP.CATProduct", FileObject("MP", "CATProduct"));
  const CATIProduct_var spContext = Document("Product", "CTX.CATProduct", FileObject("CX", "CATProduct"));
  ASSERT_TRUE(!!spContext);
  const CATIProduct_var spInContext = spContext->AddProduct(spContextShape);
  ASSERT_TRUE(!!spInContext);
  for (const CATIProduct_var& spProduct : {spContextShape, spInContext})
    ASSERT_EQ(S_OK, KDNIPsnNode_var(spProduct)->SetIsMultishapeNode(TRUE));
  ASSERT_EQ(S_OK, KDNIPsnNode_var(spInContext)->SetMultishapeAttr("ContextPartNumber", "CTX", FALSE));
  ASSERT_EQ(S_OK, KDNIPsnNode_var(spContextShape)
                      ->SetMultishapeAttr("CorrespondingCadCatiaPartNumber", spContext->GetPartNumber(), FALSE));
  const CATIProduct_var spArchive = Document("Part", "A.CATPart", FileObject("A", "CATPart"));
  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.SetCatiaFileIsRvqArchiveRoot(spArchive, TRUE, "A.RVQArchive")));
  ASSERT_NO_FATAL_FAILURE(RegisteredDrawing());
  for (CATDocument* pDocument : m_Documents) pDocument->SetDirty(TRUE);

  Writable(ProductNode(spPart, 1));
  Writable(ProductNode(spKept, 2));
  Writable(ProductNode(spShape, 3));
  Writable(ProductNode(spArchive, 5));
  KDNPsnNodeForUpdate ContextShape = ProductNode(spContextShape, 6);
  ASSERT_EQ(S_OK, ContextShape.AddInstanceNode(spInContext));
  Writable(ContextShape);
  KDNPsnNodeForUpdate Drawing(m_spMgr->GetContext(), 4);
  ASSERT_EQ("ok", Outcome(Drawing.SetDocumentFilePath(ExMapFile("D.CATDrawing").c_str())));
  Writable(Drawing);

  const std::vector<std::string> Expected = {
      "P1 | F-P1 | X/P1.CATPart | - | false | native_file | PN-P1 | ",
      "R | F-R | X/ORIG.CATPart | - | false | native_file | PN-R | ",
      "M | F-MS | X/M.CATPart | - | false | cad_files | PN-M | ",
      "A | F-A | X/A.RVQArchive | - | false | native_file | PN-A | ",
      "CX | F-MP | X/MP.CATProduct | - | false | cad_files | CTX | ",
      "D | F-D | X/D.CATDrawing | - | false | native_file | PN-D | ",
      "D | D.pdf | X/D.pdf | - | false | PDF | PN-D | ",
  };
  EXPECT_EQ(Expected, SaveAndList()) << m_pGlobal->m_InfoList.size();
  for (const char* pcName : {"P1.CATPart", "ORIG.CATPart", "M.CATPart", "D.CATDrawing", "D.pdf"})
    EXPECT_TRUE(std::filesystem::exists(ExMapFile(pcName))) << pcName;
  EXPECT_FALSE(std::filesystem::exists(ExMapFile("R.CATPart"))) << "nothing is read from a file the save did not write";
}

}  // namespace

namespace {

// A document that could not be saved leaves the writable table and the
// upload: nothing stale of it is sent, the other documents are.
TEST_F(UpdTaskLists, ADocumentThatCouldNotBeSavedIsNotUploaded) {
  ASSERT_NO_FATAL_FAILURE(StoreSession({}));
  const CATIProduct_var spFirst = Document("Part", "P1.CATPart", FileObject("P1", "CATPart"));
  const CATIProduct_var spSecond = Document("Part", "P2.CATPart", FileObject("P2", "CATPart"));
  WriteExMapFile("P1.CATPart", "the file of the last update");
  Writable(ProductNode(spFirst, 1));
  Writable(ProductNode(spSecond, 2));
  CATDocumentServices::FailNextSave(1);
  const std::vector<std::string> Expected = {"P2 | F-P2 | X/P2.CATPart | - | false | native_file | PN-P2 | "};
  EXPECT_EQ(Expected, SaveAndList());
  CATDocumentServices::ResetTestSwitches();
  EXPECT_EQ(1, m_spMgr->GetWriteablePsnNodesForUpdatePtr()->Size());
  EXPECT_EQ("the file of the last update", Content("P1.CATPart"));

  // A document this run has saved already is not saved again: the failing
  // save meets the next document.
  ASSERT_EQ(S_OK, KDNHashTableUtil::RemoveAll(m_spMgr->GetWriteablePsnNodesForUpdatePtr(), TRUE));
  KDNPsnNodeForUpdate Saved = ProductNode(spFirst, 1);
  Saved.SetIsSavedInExMap(TRUE);
  Writable(Saved);
  Writable(ProductNode(spSecond, 2));
  CATDocumentServices::FailNextSave(1);
  EXPECT_EQ(std::vector<std::string>({"P1 | F-P1 | X/P1.CATPart | - | false | native_file | PN-P1 | "}),
            SaveAndList());
  CATDocumentServices::ResetTestSwitches();
  EXPECT_EQ("the file of the last update", Content("P1.CATPart"));
}

// The process check takes a saved node's data under the setting as the
// rest of the run reads it, "true" in any letter case: then a manager
// without its destructing context fails after the first document is saved;
// absent or "false" the save goes on without it.
TEST_F(UpdTaskLists, TheProcessCheckTakesTheSavedNodesUnderTheRunsReadingOfItsSetting) {
  const struct {
    const char* pcValue;
    bool bFails;
  } Rows[] = {{nullptr, false}, {"false", false}, {"True", true}, {"TRUE", true}, {"true", true}};
  int iRow = 0;
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.pcValue ? Row.pcValue : "absent");
    ASSERT_NO_FATAL_FAILURE(ReloadSchema(Row.pcValue ? Setting("PdmUpdateProcessCheck", Row.pcValue) : "", Switches()));
    ASSERT_NO_FATAL_FAILURE(StoreSession({}));
    ASSERT_EQ(S_OK, KDNHashTableUtil::RemoveAll(m_spMgr->GetWriteablePsnNodesForUpdatePtr(), TRUE));
    const std::string Key = "PC" + std::to_string(++iRow);
    const CATIProduct_var spPart = Document("Part", Key + ".CATPart", FileObject(Key, "CATPart"));
    WriteExMapFile(Key + ".CATPart", "before");
    CATListValKDNPsnNodeForUpdate Sorted;
    Sorted.Append(ProductNode(spPart, 1));
    const std::string Got = Outcome(m_pMgr->SaveWritablePsnNodesInExMap(&Sorted));
    if (Row.bFails)
      EXPECT_NE(std::string::npos, Got.find("m_spIPdmUpdCtxOnDestructingContext")) << Got;
    else
      EXPECT_EQ("ok", Got);
    EXPECT_TRUE(Sorted[1].IsSavedInExMap());
    EXPECT_NE("before", Content(Key + ".CATPart"));
  }
}

// The properties before the upload: unchanged products send nothing and
// leave the process-wide write-standard-properties flag as it was; a
// table without nodes is done at once.
TEST_F(UpdTaskLists, UnchangedPropertiesSendNothing) {
  ASSERT_NO_FATAL_FAILURE(StoreSession({}));
  KDNGlobVarsUtil::SetUseBatchMode();
  EXPECT_EQ("ok", Outcome(m_pMgr->UpdatePdmProperties(nullptr, nullptr)));
  const CATIProduct_var spFirst = Document("Part", "P1.CATPart", FileObject("P1", "CATPart"));
  Writable(ProductNode(spFirst, 1));
  const size_t iCalls = m_pPeer->Journal().size();
  EXPECT_EQ("ok", Outcome(m_pMgr->UpdatePdmProperties(nullptr, nullptr)));
  EXPECT_EQ(iCalls, m_pPeer->Journal().size());
  CATBoolean bWrite = TRUE;
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetWritePsnNodeStdProps(&bWrite));
  EXPECT_FALSE(bWrite);
}

}  // namespace

namespace {

// The parameters for creating a multishape are what the run's context holds
// under the file's exchange-folder path, for a document and for a derived
// file alike; a file it holds nothing for has an empty field.
TEST_F(UpdTaskLists, MultishapeParametersAreTheContextsEntryOfTheFile) {
  ASSERT_NO_FATAL_FAILURE(StoreSession({{"DerivedFiles", "CATDrawing|pdf|PDF"}}));
  const CATIProduct_var spFirst = Document("Part", "P1.CATPart", FileObject("P1", "CATPart"));
  const CATIProduct_var spSecond = Document("Part", "P2.CATPart", FileObject("P2", "CATPart"));
  ASSERT_NO_FATAL_FAILURE(RegisteredDrawing());
  for (CATDocument* pDocument : m_Documents) pDocument->SetDirty(TRUE);
  Writable(ProductNode(spFirst, 1));
  Writable(ProductNode(spSecond, 2));
  KDNPsnNodeForUpdate Drawing(m_spMgr->GetContext(), 3);
  ASSERT_EQ("ok", Outcome(Drawing.SetDocumentFilePath(ExMapFile("D.CATDrawing").c_str())));
  Writable(Drawing);
  ASSERT_EQ(S_OK, m_spMgr->GetContext()->SetAttr(ExMapFile("P1.CATPart").c_str(), "context=P1&shape=a<b"));
  ASSERT_EQ(S_OK, m_spMgr->GetContext()->SetAttr(ExMapFile("D.pdf").c_str(), "context=D"));
  ASSERT_EQ(S_OK, m_spMgr->GetContext()->SetAttr("P2.CATPart", "not the path of the file"));

  const std::vector<std::string> Expected = {
      "P1 | F-P1 | X/P1.CATPart | - | false | native_file | PN-P1 | context=P1&shape=a<b",
      "P2 | F-P2 | X/P2.CATPart | - | false | native_file | PN-P2 | ",
      "D | F-D | X/D.CATDrawing | - | false | native_file | PN-D | ",
      "D | D.pdf | X/D.pdf | - | false | PDF | PN-D | context=D",
  };
  EXPECT_EQ(Expected, SaveAndList());
}

}  // namespace

namespace {

// With derived files for drawings the drawing first takes the drawing
// attributes PDM holds that it lacks (one it has keeps its value) and is
// saved again with them; an entry that names drawings later than at its
// start is none for drawings, and a CAD item with specific CAD files of its
// own gets none when multishape is used.
TEST_F(UpdTaskLists, ADrawingTakesItsMissingPdmAttributesBeforeItsDerivedFiles) {
  ASSERT_NO_FATAL_FAILURE(StoreSession({{"DerivedFiles", "CATPart|pdf|PDF,xCATDrawing|pdf|PDF"}}));
  ASSERT_NO_FATAL_FAILURE(RegisteredDrawing());
  CATDocument* pDrawing = m_Documents.back();
  KDNIPdmNode_var spDrawingFile;
  CATBoolean bFound = FALSE;
  ASSERT_EQ(S_OK, m_spCont->GetPdmNodeByKey("D", &spDrawingFile, &bFound));
  ASSERT_TRUE(!!spDrawingFile);
  ASSERT_EQ(S_OK, spDrawingFile->SetKdnInfoAttr(KDNPdmSessionUtil::GetDrwAttrNamesKdnAttr(),
                                                CATUnicodeString("{Title}{Sheet}")));
  ASSERT_EQ(S_OK, spDrawingFile->SetKdnInfoAttr(KDNPdmSessionUtil::GetDrwAttrValuesKdnAttr(),
                                                CATUnicodeString("{From PDM}{A1}")));
  CATListValCATUnicodeString Names, Values;
  Names.Append("Title");
  Values.Append("Kept");
  ASSERT_EQ(S_OK, KDNDrawingUtil::SetParameterToDrawing(pDrawing, Names, Values, KDN_DRW_ATTR_MODIF_ALL, nullptr, TRUE));
  pDrawing->SetDirty(TRUE);
  KDNPsnNodeForUpdate Drawing(m_spMgr->GetContext(), 1);
  ASSERT_EQ("ok", Outcome(Drawing.SetDocumentFilePath(ExMapFile("D.CATDrawing").c_str())));
  Writable(Drawing);
  Names.Append("Sheet");
  const auto Parameters = [&]() {
    CATListValCATUnicodeString Read;
    EXPECT_EQ(S_OK, KDNDrawingUtil::GetParameterFromDrawing(pDrawing, Names, &Read, nullptr));
    return Read.Size() == 2 ? Read[1].ConvertToStdString() + "/" + Read[2].ConvertToStdString() : "<unread>";
  };

  EXPECT_EQ((std::vector<std::string>{"D | F-D | X/D.CATDrawing | - | false | native_file | PN-D | "}), SaveAndList());
  EXPECT_EQ("Kept/", Parameters());

  ASSERT_NO_FATAL_FAILURE(StoreSession({{"DerivedFiles", "CATDrawing|pdf|PDF"}}));
  const std::vector<std::string> Expected = {"D | F-D | X/D.CATDrawing | - | false | native_file | PN-D | ",
                                             "D | D.pdf | X/D.pdf | - | false | PDF | PN-D | "};
  EXPECT_EQ(Expected, SaveAndList());
  EXPECT_EQ("Kept/A1", Parameters());
  EXPECT_FALSE(pDrawing->IsDirty()) << "the file that goes up is the drawing saved again with them";

  // With multishape used, a CAD item that lists specific CAD files of its
  // own gets no derived files.
  ASSERT_EQ(S_OK, spDrawingFile->SetKdnInfoAttr("KdnSpecificCadFiles", CATUnicodeString("D.CATDrawing|F-D")));
  ASSERT_NO_FATAL_FAILURE(StoreSession({{"DerivedFiles", "CATDrawing|pdf|PDF"}, {"UseMultishape", "true"}}));
  EXPECT_EQ((std::vector<std::string>{"D | F-D | X/D.CATDrawing | - | false | native_file | PN-D | "}), SaveAndList());
}

}  // namespace

namespace {

// A derived format that would name a file outside the exchange folder makes
// no derived file of the drawing: the drawing's document still goes up,
// nothing is written outside, and the user is told which file's derived
// files are missing.
TEST_F(UpdTaskLists, DerivedFilesThatCannotBeMadeAreToldAndTheDocumentStillGoesUp) {
  ASSERT_NO_FATAL_FAILURE(StoreSession({{"DerivedFiles", "CATDrawing|/../../outside|PDF"}}));
  ASSERT_NO_FATAL_FAILURE(RegisteredDrawing());
  for (CATDocument* pDocument : m_Documents) pDocument->SetDirty(TRUE);
  KDNPsnNodeForUpdate Drawing(m_spMgr->GetContext(), 1);
  ASSERT_EQ("ok", Outcome(Drawing.SetDocumentFilePath(ExMapFile("D.CATDrawing").c_str())));
  Writable(Drawing);
  m_pGlobal->m_InfoList.clear();
  const std::vector<std::string> Expected = {"D | F-D | X/D.CATDrawing | - | false | native_file | PN-D | "};
  EXPECT_EQ(Expected, SaveAndList());
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(m_pPeer->ExchangeFolder()).parent_path() / "outside"));
  const std::vector<std::string> Told = m_pGlobal->m_InfoList;
  EXPECT_NE(std::find_if(Told.begin(), Told.end(),
                         [](const std::string& iLine) {
                           return iLine.find("The derived 2D files of \"F-D\" could not be created.") !=
                                  std::string::npos;
                         }),
            Told.end())
      << ::testing::PrintToString(Told);
}

}  // namespace
