// The document services' saving in the exchange folder, in batch and
// interactive mode: saving in place or under the exchange-folder path, the
// second attempt of a failed SaveAs, a failed save that keeps the user's
// edits, the old file and the read-only flag, never writing over the file of
// another open document, names that are no single path component, the choice
// of the saved name (new name, format and suffix, independent native file
// names, the extension check), and renaming a document after its PDM file
// object.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CATIADocument.h"
#include "KDNDocUtilTestFixture.h"
#include "KDNDumpFakes.h"
#include "KDNIGlobal.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNStubGlobal.h"
#include "KDNStubPdmNodes.h"

// The session object where no application frame offers one: records the
// names of documents that could not be saved.
class DocSaveGlobal : public KDNStubGlobal {
  CATDeclareClass;

 public:
  HRESULT AddDocumentCouldNotBeSavedInfo(const CATUnicodeString& usDocumentName) override {
    m_NotSaved.push_back(kdn_test::Narrow(usDocumentName));
    return S_OK;
  }
  std::vector<std::string> m_NotSaved;
};
CATImplementClass(DocSaveGlobal, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIGlobal, DocSaveGlobal);

// A CATIA file node: its KdnInfo entries by name.
class DocSavePdmNode : public KDNStubPdmNode {
  CATDeclareClass;

 public:
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue, CATBoolean,
                         CATBoolean* pbExists, CATBoolean) override {
    for (const auto& Entry : m_Entries)
      if (usEntryName == Entry.first.c_str()) {
        *pusAttrValue = Entry.second.c_str();
        if (pbExists) *pbExists = TRUE;
        return S_OK;
      }
    if (pbExists) *pbExists = FALSE;
    return E_FAIL;
  }
  using KDNStubPdmNode::GetKdnInfoAttr;
  std::vector<std::pair<std::string, std::string>> m_Entries;
};
CATImplementClass(DocSavePdmNode, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIPdmNode, DocSavePdmNode);

// An update context that runs a duplicate process.
class DocSaveDuplicateCtx : public KDNDumpFakeUpdCtx {
  CATDeclareClass;

 public:
  CATBoolean IsInDuplicateProcess() override { return TRUE; }
  using KDNDumpFakeUpdCtx::IsInDuplicateProcess;
};
CATImplementClass(DocSaveDuplicateCtx, Implementation, KDNDumpFakeUpdCtx, CATNull);

namespace {

using kdn_test::Outcome;

class DocUtilSave : public KDNDocUtilTest {
 protected:
  void SetUp() override {
    KDNDocUtilTest::SetUp();
    m_pGlobal = new DocSaveGlobal;
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(m_pGlobal);
  }
  void TearDown() override {
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(nullptr);
    m_pGlobal->Release();
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNDocUtilTest::TearDown();
  }

  // A fresh session between the cases of one test: no frame, batch mode, no
  // documents, empty folders, no session attributes.
  void Fresh() {
    CATApplicationFrame::DeleteFrame();
    Delete_Session("test");
    CATDocumentServices::ResetTestSwitches();
    KDNGlobVarsUtil::SetUseBatchMode();
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    for (const auto& Entry : std::filesystem::directory_iterator(m_ExMap)) std::filesystem::remove_all(Entry.path());
    std::filesystem::remove_all(m_Folder / "other");
    m_pGlobal->m_NotSaved.clear();
  }
  static int BatchErrorCount() {
    CATListValCATUnicodeString Errors, Warnings, Infos;
    KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos);
    return Errors.Size();
  }

  static std::string ReadFile(const std::string& iPath) {
    std::ifstream In(iPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
  }
  static bool Exists(const std::string& iPath) { return std::filesystem::exists(iPath); }
  // The user's edit: a new part number on the root product, not yet saved.
  static void Edit(CATDocument* pDocument, const char* iPartNumber) {
    RootOf(pDocument)->SetPartNumber(iPartNumber);
    pDocument->SetDirty(TRUE);
  }
  static std::string PartNumber(CATDocument* pDocument) {
    return kdn_test::Narrow(RootOf(pDocument)->GetPartNumber());
  }
  // The documents that could not be saved (batch mode: the stand-in session
  // object of this fixture).
  std::vector<std::string> NotSaved() {
    std::vector<std::string> Names = m_pGlobal->m_NotSaved;
    m_pGlobal->m_NotSaved.clear();
    return Names;
  }
  static HRESULT SaveAs(CATDocument* pDocument, const char* iNewName, const char* iFormat = "",
                        const char* iSuffix = "", CATUnicodeString* pusSaved = nullptr,
                        KDNIPdmUpdCtx_var* pspIPdmUpdCtx = nullptr, const char* iGeneration = "") {
    return KDNDocUtil::SaveCatDocInExMapAs(pDocument, iNewName, iFormat, iSuffix, pusSaved, FALSE, nullptr,
                                           pspIPdmUpdCtx, iGeneration);
  }

  DocSaveGlobal* m_pGlobal = nullptr;
};

// ---- the save road, batch and interactive ----

struct SaveRoadCase {
  const char* pcName;
  const char* pcStoredAt;  // "exmap", "other" or "case" (exchange folder, other letter case)
  int FailingSaves;        // calls of Save/SaveAs that fail
  bool bSaved;
  const char* pcStorageAfter;  // "exmap" (the exchange-folder path) or "before"
};

const SaveRoadCase kSaveRoad[] = {
    {"in place", "exmap", 0, true, "exmap"},
    {"from another folder", "other", 0, true, "exmap"},
    {"name differs only in letter case", "case", 0, true, "exmap"},
    {"SaveAs fails once, the second attempt saves", "other", 1, true, "exmap"},
    {"SaveAs fails twice", "other", 2, false, "before"},
    {"in-place save fails once, no second attempt", "exmap", 1, false, "before"},
};

TEST_F(DocUtilSave, SaveRoadInBatchAndInteractiveModeKeepsTheEditsAndTheStateOfTheDocument) {
  for (const bool bInteractive : {false, true}) {
    for (const SaveRoadCase& c : kSaveRoad) {
      SCOPED_TRACE(std::string(c.pcName) + (bInteractive ? ", interactive" : ", batch"));
      if (bInteractive) Interactive();
      const std::string Before = std::string(c.pcStoredAt) == "exmap" ? ExMapPath("Bolt.CATPart")
                                 : std::string(c.pcStoredAt) == "case" ? ExMapPath("bolt.CATPart")
                                                                         : OtherPath("Bolt.CATPart");
      CATDocument* pDocument = SavedDoc("Part", Before, "Bolt-A");
      const std::string OldContent = ReadFile(Before);
      if (bInteractive) ShowInWindow(pDocument);
      pDocument->SetReadOnly(TRUE);
      CATLockDocument(*pDocument);
      const int Locks = pDocument->GetLockCount();
      Edit(pDocument, "Bolt-B");
      CATDocumentServices::FailNextSave(c.FailingSaves);

      const HRESULT hr = SaveAs(pDocument, "Bolt.CATPart");

      const std::string Target = ExMapPath("Bolt.CATPart");
      EXPECT_EQ(Locks, pDocument->GetLockCount()) << "the lock of the save is released";
      EXPECT_EQ("Bolt-B", PartNumber(pDocument)) << "the edit stays in the session";
      if (c.bSaved) {
        EXPECT_EQ("ok", Outcome(hr));
        EXPECT_FALSE(pDocument->IsReadOnly()) << "writable after a successful save";
        EXPECT_FALSE(pDocument->IsDirty());
        EXPECT_NE(std::string::npos, ReadFile(Target).find("Bolt-B")) << "the edit is in the file";
        EXPECT_TRUE(NotSaved().empty());
        if (std::string(c.pcStoredAt) == "case") EXPECT_EQ(OldContent, ReadFile(Before)) << "a file of its own";
      } else {
        if (bInteractive) {
          EXPECT_TRUE(FAILED(hr));
        } else {
          // The core save fails plainly; the public operation names it.
          EXPECT_EQ("HResultFailedERR_1001 SaveDocumentInExMap", Outcome(hr));
          EXPECT_EQ(std::vector<std::string>{"Bolt.CATPart"}, NotSaved()) << "the name as the caller gave it";
        }
        EXPECT_TRUE(pDocument->IsReadOnly()) << "the read-only flag is given back";
        EXPECT_TRUE(pDocument->IsDirty()) << "the edits are still unsaved";
        EXPECT_EQ(OldContent, ReadFile(Before)) << "the old file is whole";
      }
      EXPECT_EQ(std::string(c.pcStorageAfter) == "exmap" ? Target : Before, Storage(pDocument));
      kdn_test::ForgetError(hr);
      CATUnLockDocument(*pDocument);
      Fresh();
    }
  }
}

// A drawing saved in place goes through the automation interface unless the
// setting forces the regular save; the trace is what tells the two apart.
TEST_F(DocUtilSave, DrawingInPlaceSaveFollowsTheForceSetting) {
  struct Case {
    const char* pcSetting;  // null: missing
    bool bAutomation;
    const char* pcExpected;
  } const Cases[] = {
      {nullptr, true, "drawing: used piCATIADocument->Save"},
      {"TRUE", true, "drawing: used piCATIADocument->Save"},
      {"true", true, "drawing: used CATDocumentServices::Save"},
      {nullptr, false, "drawing: used CATDocumentServices::Save"},
  };
  const kdn_current_schema_test::SchemaXml Base = m_SchemaXml;
  for (const Case& c : Cases) {
    SCOPED_TRACE(std::string(c.pcSetting ? c.pcSetting : "<missing>") + (c.bAutomation ? "" : ", no automation"));
    m_SchemaXml = Base;
    if (c.pcSetting)
      m_SchemaXml.Add(std::string("<settings><setting name=\"CatDrwForceRegularSave\" value=\"") + c.pcSetting +
                      "\"/></settings>");
    InstallSchema();
    StartTracing("ON3");
    CATDocument* pDocument = SavedDoc("CATDrawing", ExMapPath("Sheet.CATDrawing"));
    pDocument->SetOffersAutomation(c.bAutomation ? TRUE : FALSE);
    pDocument->SetDirty(TRUE);
    EXPECT_EQ("ok", Outcome(KDNDocUtil::SaveCatDocInExMap(pDocument)));
    EXPECT_NE(std::string::npos, Output().find(c.pcExpected));
    EXPECT_FALSE(pDocument->IsDirty());
    Fresh();
  }
}

// ---- data loss: the file of another open document ----

TEST_F(DocUtilSave, NeverWritesOverTheFileOfAnotherOpenDocument) {
  for (const bool bInteractive : {false, true}) {
    SCOPED_TRACE(bInteractive ? "interactive" : "batch");
    if (bInteractive) Interactive();
    CATDocument* pOpen = SavedDoc("Part", ExMapPath("Bolt.CATPart"), "Bolt-PDM");
    Edit(pOpen, "Bolt-edited");
    const std::string OpenFile = ReadFile(ExMapPath("Bolt.CATPart"));
    CATDocument* pLocal = SavedDoc("Part", OtherPath("Bolt.CATPart"), "Bolt-local");
    Edit(pLocal, "Bolt-local-edited");

    const HRESULT hr = KDNDocUtil::SaveCatDocInExMap(pLocal);

    EXPECT_EQ("KDNMessageUtil.CannotSaveInExMapExistingFile_1178", kdn_test::ErrorKey(hr));
    // The message names the file and the folder it stands in.
    EXPECT_EQ("Bolt.CATPart", kdn_test::ErrorParameter(hr, 1));
    EXPECT_EQ(m_ExMap.string(), kdn_test::ErrorParameter(hr, 2));
    kdn_test::ForgetError(hr);
    EXPECT_EQ(OpenFile, ReadFile(ExMapPath("Bolt.CATPart"))) << "the open document's file is untouched";
    EXPECT_EQ("Bolt-edited", PartNumber(pOpen));
    EXPECT_TRUE(pOpen->IsDirty());
    EXPECT_EQ("Bolt-local-edited", PartNumber(pLocal));
    EXPECT_EQ(OtherPath("Bolt.CATPart"), Storage(pLocal));
    if (!bInteractive) EXPECT_EQ(std::vector<std::string>{"Bolt.CATPart"}, NotSaved());
    Fresh();
  }
}

TEST_F(DocUtilSave, APlainFileOfTheSameNameIsReplacedAsADownloadWouldBe) {
  WriteExMapFile("Bolt.CATPart", "stale download");
  CATDocument* pDocument = SavedDoc("Part", OtherPath("Bolt.CATPart"), "Bolt");
  EXPECT_EQ("ok", Outcome(KDNDocUtil::SaveCatDocInExMap(pDocument)));
  EXPECT_EQ(ExMapPath("Bolt.CATPart"), Storage(pDocument));
  EXPECT_NE("stale download", ReadExMapFile("Bolt.CATPart"));
}

TEST_F(DocUtilSave, NamesThatAreNoSinglePathComponentAreRefusedBeforeAnythingIsTouched) {
  CATDocument* pDocument = SavedDoc("Part", OtherPath("Bolt.CATPart"), "Bolt");
  pDocument->SetReadOnly(TRUE);
  for (const char* pcName : {"../Bolt.CATPart", "sub/Bolt.CATPart", "..", "a\\b.CATPart"}) {
    SCOPED_TRACE(pcName);
    const HRESULT hr = SaveAs(pDocument, pcName);
    EXPECT_EQ(0u, Outcome(hr).find(kdn_test::kAssertionFailed)) << Outcome(hr);
    EXPECT_NE(std::string::npos, Outcome(hr).find("CATIsSinglePathComponent")) << Outcome(hr);
    kdn_test::ForgetError(hr);
    EXPECT_EQ(OtherPath("Bolt.CATPart"), Storage(pDocument));
    EXPECT_TRUE(pDocument->IsReadOnly());
  }
  EXPECT_FALSE(Exists((m_Folder / "Bolt.CATPart").string()));
  EXPECT_TRUE(NotSaved().empty());
}

// ---- the saved name ----

TEST_F(DocUtilSave, SaveAsChoosesTheNameFromTheNewNameTheFormatAndTheSession) {
  struct Case {
    const char* pcWhy;
    bool bIndependent;
    const char* pcOriginal;
    const char* pcNewName;
    const char* pcFormat;
    const char* pcSuffix;
    bool bDuplicate;
    const char* pcGeneration;
    const char* pcSaved;  // the file name saved under
  } const Cases[] = {
      {"new name", false, "Bolt.CATPart", "Screw.CATPart", "", "", false, "", "Screw.CATPart"},
      {"no new name: the original", false, "Bolt.CATPart", "", "", "", false, "", "Bolt.CATPart"},
      {"independent names keep the original", true, "Bolt.CATPart", "Screw.CATPart", "", "", false, "",
       "Bolt.CATPart"},
      {"independent names, drawing", true, "Sheet.CATDrawing", "Plan.CATDrawing", "", "", false, "",
       "Plan.CATDrawing"},
      {"independent names, duplicate process", true, "Bolt.CATPart", "Screw.CATPart", "", "", true, "",
       "Screw.CATPart"},
      {"independent names, generation 1", true, "Bolt.CATPart", "Screw.CATPart", "", "", false, "1",
       "Screw.CATPart"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcWhy);
    if (c.bIndependent) ASSERT_EQ(S_OK, KDNStoreSession({{"IndependentNativeFileName", "true"}}));
    const bool bDrawing = std::string(c.pcOriginal).find("CATDrawing") != std::string::npos;
    CATDocument* pDocument = SavedDoc(bDrawing ? "CATDrawing" : "Part", OtherPath(c.pcOriginal));
    KDNIPdmUpdCtx_var spCtx;
    KDNIPdmUpdCtx_var* pspCtx = nullptr;
    if (c.bDuplicate) {
      DocSaveDuplicateCtx* pCtx = new DocSaveDuplicateCtx;
      spCtx = pCtx;
      pCtx->Release();
      pspCtx = &spCtx;
    }
    CATUnicodeString usSaved;
    EXPECT_EQ("ok", Outcome(SaveAs(pDocument, c.pcNewName, c.pcFormat, c.pcSuffix, &usSaved, pspCtx,
                                   c.pcGeneration)));
    EXPECT_EQ(c.pcSaved, kdn_test::Narrow(usSaved));
    EXPECT_EQ(ExMapPath(c.pcSaved), Storage(pDocument));
    Fresh();
  }
}

TEST_F(DocUtilSave, AFormatWithASuffixWritesACopyUnderTheBaseNameAndIsNeverUndone) {
  ASSERT_EQ(S_OK, KDNStoreSession({{"IndependentNativeFileName", "true"}}));
  CATDocument* pDocument = SavedDoc("Part", ExMapPath("Bolt.CATPart"), "Bolt");
  CATUnicodeString usSaved;
  EXPECT_EQ("ok", Outcome(SaveAs(pDocument, "", "cgr", "_lod", &usSaved)));
  EXPECT_TRUE(Exists(ExMapPath("Bolt_lod.cgr"))) << "the copy in the other format";
  EXPECT_EQ("Bolt.CATPart", kdn_test::Narrow(usSaved)) << "the document itself keeps its file";
}

TEST_F(DocUtilSave, AChangeOfExtensionAloneIsRefusedWithoutAFormat) {
  struct Case {
    const char* pcOriginal;
    const char* pcNewName;
    const char* pcFormat;
    const char* pcOutcome;
  } const Cases[] = {
      {"Bolt.CATPart", "Bolt.CATProduct", "", "KDNMessageUtil.CannotSaveInExMapExistingFile_1178 Bolt.CATPart"},
      {"Bolt.CATPart", "Bolt", "", "ok"},              // the new name has no extension
      {"Bolt.CATPart", "Screw.CATProduct", "", "ok"},  // another base name
      {"Bolt.CATPart", "Bolt.CATPart", "", "ok"},      // its own name
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcNewName);
    CATDocument* pDocument = SavedDoc("Part", OtherPath(c.pcOriginal), "Bolt");
    const int ErrorsBefore = BatchErrorCount();
    const HRESULT hr = SaveAs(pDocument, c.pcNewName, c.pcFormat);
    EXPECT_EQ(c.pcOutcome, Outcome(hr));
    kdn_test::ForgetError(hr);
    if (std::string(c.pcOutcome) != "ok") {
      EXPECT_EQ(OtherPath(c.pcOriginal), Storage(pDocument)) << "nothing saved";
      EXPECT_EQ(ErrorsBefore + 1, BatchErrorCount()) << "the message also stands in the information list";
    }
    Fresh();
  }
}

// ---- the storage-name form ----

TEST_F(DocUtilSave, StorageNameOfADocumentNotInTheSessionSucceedsOnlyForAnExchangeFolderFile) {
  WriteExMapFile("Kept.CATPart", "x");
  EXPECT_EQ("ok", Outcome(KDNDocUtil::SaveCatDocInExMap(CATUnicodeString(OtherPath("Kept.CATPart").c_str()))));
  EXPECT_EQ("fail", Outcome(KDNDocUtil::SaveCatDocInExMap(CATUnicodeString(OtherPath("Gone.CATPart").c_str()))));
  CATDocument* pDocument = SavedDoc("Part", OtherPath("Bolt.CATPart"), "Bolt");
  EXPECT_EQ("ok", Outcome(KDNDocUtil::SaveCatDocInExMap(pDocument->StorageName())));
  EXPECT_EQ(ExMapPath("Bolt.CATPart"), Storage(pDocument));
}

// ---- renaming after the PDM file object ----

class DocUtilRename : public DocUtilSave {
 protected:
  static KDNIPdmNode_var Node(const std::vector<std::pair<std::string, std::string>>& iEntries) {
    DocSavePdmNode* pNode = new DocSavePdmNode;
    pNode->m_Entries = iEntries;
    KDNIPdmNode_var spNode(pNode);
    pNode->Release();
    return spNode;
  }
  static std::string Old() { return kdn_test::Narrow(KDNPdmSessionUtil::GetOldFileNameKdnAttr()); }
  static std::string Current() { return kdn_test::Narrow(KDNPdmSessionUtil::GetFileNameAttr()); }
};

TEST_F(DocUtilRename, RenamesTheDocumentOfThePreviousNameAndTitlesItsWindow) {
  Interactive();
  CATDocument* pDocument = SavedDoc("Part", ExMapPath("Old.CATPart"), "Bolt");
  CATFrmWindow* pWindow = ShowInWindow(pDocument);
  Edit(pDocument, "Bolt-edited");
  EXPECT_EQ("ok", Outcome(KDNDocUtil::RenameCatDocumentInSession(
                      Node({{Old(), "Old.CATPart"}, {Current(), "New.CATPart"}}))));
  EXPECT_EQ(ExMapPath("New.CATPart"), Storage(pDocument));
  EXPECT_EQ("New.CATPart", kdn_test::Narrow(pWindow->GetBaseName()));
  EXPECT_NE(std::string::npos, ReadExMapFile("New.CATPart").find("Bolt-edited"));
}

TEST_F(DocUtilRename, NothingToRenameSucceedsAndTouchesNothing) {
  Interactive();
  CATDocument* pShown = SavedDoc("Part", ExMapPath("Old.CATPart"), "Bolt");
  CATFrmWindow* pWindow = ShowInWindow(pShown);
  pWindow->SetBaseName("Old.CATPart");
  SavedDoc("Part", ExMapPath("Hidden.CATPart"), "Hidden");
  struct Case {
    const char* pcWhy;
    std::vector<std::pair<std::string, std::string>> Entries;
  } const Cases[] = {
      {"no previous name", {{Current(), "New.CATPart"}}},
      {"empty previous name", {{Old(), ""}, {Current(), "New.CATPart"}}},
      {"no document of the previous name", {{Old(), "Gone.CATPart"}, {Current(), "New.CATPart"}}},
      {"document in no window", {{Old(), "Hidden.CATPart"}, {Current(), "New.CATPart"}}},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcWhy);
    EXPECT_EQ("ok", Outcome(KDNDocUtil::RenameCatDocumentInSession(Node(c.Entries))));
  }
  EXPECT_FALSE(Exists(ExMapPath("New.CATPart")));
  EXPECT_EQ("Old.CATPart", kdn_test::Narrow(pWindow->GetBaseName()));
}

TEST_F(DocUtilRename, AServerNameWithAPathIsRefusedAndTheWindowKeepsItsName) {
  Interactive();
  CATDocument* pDocument = SavedDoc("Part", ExMapPath("Old.CATPart"), "Bolt");
  CATFrmWindow* pWindow = ShowInWindow(pDocument);
  pWindow->SetBaseName("Old.CATPart");
  const HRESULT hr = KDNDocUtil::RenameCatDocumentInSession(
      Node({{Old(), "Old.CATPart"}, {Current(), "../outside.CATPart"}}));
  EXPECT_TRUE(FAILED(hr));
  kdn_test::ForgetError(hr);
  EXPECT_EQ(ExMapPath("Old.CATPart"), Storage(pDocument));
  EXPECT_EQ("Old.CATPart", kdn_test::Narrow(pWindow->GetBaseName()));
  EXPECT_FALSE(Exists((m_Folder / "outside.CATPart").string()));
}

}  // namespace
