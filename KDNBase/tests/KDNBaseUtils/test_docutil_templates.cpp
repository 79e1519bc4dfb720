// The document services' new Part and Product documents for a part number,
// in batch and interactive mode: empty documents, documents from a template
// of the exchange folder or of a template folder, a document of that name
// already in the session, the CATIA settings switched off only during the
// creation, names that are no single path component, an exchange-folder file
// of the target name that must not be replaced, and no half-made document
// after a failure.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CATIRedrawEvent.h"
#include "CATSettingRepository.h"
#include "KDNDocUtilTestFixture.h"
#include "KDNIPsnNode.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNStubPsnNode.h"

// The product data of every product of this test program: records the part
// numbers it is given and tells the product's father.
class DocTplPsnNode : public KDNStubPsnNode {
  CATDeclareClass;

 public:
  // The product's father as CATIA gives it (an instance's aggregating
  // reference); a reference has none.
  HRESULT GetFatherProduct(CATIProduct_var* pspIProductOnFatherNode, CATBoolean bConsiderNodeBehavior, CATBoolean bReturnReference) override {
    const CATIProduct_var spSelf(this);
    const CATIProduct_var spFather = !!spSelf ? spSelf->GetFatherProduct() : CATIProduct_var();
    if (!spFather || !pspIProductOnFatherNode) return E_FAIL;
    *pspIProductOnFatherNode = bReturnReference ? spFather->GetReferenceProduct() : spFather;
    return S_OK;
  }
  HRESULT SetCatiaPartNumber(const CATUnicodeString& usPartNumber, CATBoolean bLoadReference) override {
    s_PartNumbers.push_back(kdn_test::Narrow(usPartNumber));
    return s_hrPartNumber;
  }
  inline static std::vector<std::string> s_PartNumbers;
  // What setting the part number answers (a refusal must not stop the call).
  inline static HRESULT s_hrPartNumber = S_OK;
  // (Replacing a product resets the cached type of the old child.)
  HRESULT ResetCachedTypeAndFilename() override { return S_OK; }
};
CATImplementClass(DocTplPsnNode, DataExtension, CATBaseUnknown, ASMPRODUCT);
CATImplementBOA(KDNIPsnNode, DocTplPsnNode);

namespace {

using kdn_test::Outcome;

class DocUtilTemplates : public KDNDocUtilTest {
 protected:
  void SetUp() override {
    KDNDocUtilTest::SetUp();
    DocTplPsnNode::s_PartNumbers.clear();
    DocTplPsnNode::s_hrPartNumber = S_OK;
    std::filesystem::create_directories(m_Folder / "settings");
    setenv("CATUserSettingPath", (m_Folder / "settings").c_str(), 1);
    SetSetting("ProductStructure", "IdentType", 1);
    SetSetting("PartDocument", "NewPartPanelMode", 1);
    std::filesystem::create_directories(m_Folder / "templates");
    m_BaseSchema = m_SchemaXml;
  }
  void TearDown() override {
    unsetenv("CATUserSettingPath");
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNDocUtilTest::TearDown();
  }

  static void SetSetting(const char* iRepository, const char* iName, int iValue) {
    CATSettingRepository* pRepository = CATSettingRepository::GetRepository(iRepository);
    ASSERT_NE(nullptr, pRepository);
    ASSERT_GT(pRepository->WriteSetting(iName, &iValue, 1), 0);
  }
  static int Setting(const char* iRepository, const char* iName) {
    int Value = -1;
    CATSettingRepository* pRepository = CATSettingRepository::GetRepository(iRepository);
    if (pRepository) pRepository->ReadSetting(iName, &Value, 1);
    return Value;
  }
  // The templates: "loadFrom" (null: no templateFiles element) and the
  // CATPart and CATProduct template names the session gives ("Tpl").
  void UseTemplates(const char* iLoadFrom) {
    m_SchemaXml = m_BaseSchema;
    if (iLoadFrom) m_SchemaXml.Add(std::string("<templateFiles loadFrom=\"") + iLoadFrom + "\"/>");
    InstallSchema();
    ASSERT_EQ(S_OK, KDNStoreSession({{"DefaultCatPrtTemplateFileName", "Tpl"},
                                     {"DefaultCatPrdTemplateFileName", "Tpl"}}));
  }
  std::string TemplateFolder() const { return (m_Folder / "templates").string(); }
  // A template document file with the part number iPartNumber.
  void MakeTemplate(const std::string& iPath, const char* iType) {
    FileOnly(iType, iPath, "TEMPLATE");
  }
  static CATDocument* DocumentOf(const CATIEditor_var& spIEditor) {
    return !!spIEditor && spIEditor->GetEditor() ? spIEditor->GetEditor()->GetDocument() : nullptr;
  }
  static bool CreatedAtLoad(CATDocument* pDocument) {
    unsigned char bCreated = 0;
    const HRESULT hr = g_KDNLoadManager.GetCreatedAtLoad(RootOf(pDocument), &bCreated);
    kdn_test::ForgetError(hr);
    return SUCCEEDED(hr) && bCreated;
  }
  // The session's documents by storage name.
  static std::vector<std::string> Documents() {
    std::vector<std::string> Names;
    const CATListPtrCATDocument* pDocuments = ::ListDocuments();
    for (int i = 1; pDocuments && i <= pDocuments->Size(); i++) Names.push_back(Storage((*pDocuments)[i]));
    return Names;
  }
  void Fresh() {
    CATApplicationFrame::DeleteFrame();
    Delete_Session("test");
    CATDocumentServices::ResetTestSwitches();
    KDNGlobVarsUtil::SetUseBatchMode();
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    for (const auto& Entry : std::filesystem::directory_iterator(m_ExMap)) std::filesystem::remove_all(Entry.path());
    for (const auto& Entry : std::filesystem::directory_iterator(m_Folder / "templates"))
      std::filesystem::remove_all(Entry.path());
    DocTplPsnNode::s_PartNumbers.clear();
    SetSetting("ProductStructure", "IdentType", 1);
    SetSetting("PartDocument", "NewPartPanelMode", 1);
  }

  kdn_current_schema_test::SchemaXml m_BaseSchema;
};

// ---- the creation road, batch and interactive ----

struct CreationCase {
  const char* pcWhy;
  const char* pcType;
  unsigned char bUseTemplate;
  const char* pcLoadFrom;  // null: no template element; "folder": the template folder
  bool bTemplateMade;      // the template document is there
};

const CreationCase kCreation[] = {
    {"Part without template", "Part", 0, "PDM", true},
    {"Product without template", "Product", 0, nullptr, false},
    {"template allowed, none configured", "Part", 1, nullptr, false},
    {"Part from the exchange-folder template", "Part", 1, "PDM", true},
    {"Product from the exchange-folder template", "Product", 1, "PDM", true},
    {"Part from the template folder", "Part", 1, "folder", true},
};

TEST_F(DocUtilTemplates, CreationRoadInBatchAndInteractiveMode) {
  for (const bool bInteractive : {false, true}) {
    for (const CreationCase& c : kCreation) {
      SCOPED_TRACE(std::string(c.pcWhy) + (bInteractive ? ", interactive" : ", batch"));
      const bool bPart = std::string(c.pcType) == "Part";
      const std::string Extension = bPart ? ".CATPart" : ".CATProduct";
      const bool bFolder = c.pcLoadFrom && std::string(c.pcLoadFrom) == "folder";
      UseTemplates(bFolder ? TemplateFolder().c_str() : c.pcLoadFrom);
      const std::string TemplatePath =
          bFolder ? (m_Folder / "templates" / ("Tpl" + Extension)).string() : ExMapPath(("Tpl" + Extension).c_str());
      if (c.bTemplateMade) MakeTemplate(TemplatePath, c.pcType);
      if (bInteractive) Interactive();

      CATIEditor_var spIEditor;
      const HRESULT hr = KDNDocUtil::CreateNewCatiaDocumentWindow(c.pcType, "P-100", &spIEditor, c.bUseTemplate);

      ASSERT_EQ("ok", Outcome(hr));
      CATDocument* pDocument = DocumentOf(spIEditor);
      ASSERT_NE(nullptr, pDocument);
      const std::string Target = ExMapPath(("P-100" + Extension).c_str());
      EXPECT_EQ(Target, Storage(pDocument)) << "saved under the part number";
      EXPECT_TRUE(std::filesystem::exists(Target));
      EXPECT_EQ(std::vector<std::string>{Target}, Documents()) << "no throw-away or template document stays";
      const bool bFromTemplate = c.bUseTemplate && c.pcLoadFrom;
      EXPECT_EQ(bFromTemplate, kdn_test::Narrow(RootOf(pDocument)->GetPartNumber()) == "TEMPLATE")
          << "made from the template";
      if (bFromTemplate && !bFolder) EXPECT_TRUE(std::filesystem::exists(TemplatePath)) << "the download stays";
      EXPECT_EQ(std::vector<std::string>{"P-100"}, DocTplPsnNode::s_PartNumbers);
      EXPECT_TRUE(pDocument->IsDirty());
      EXPECT_TRUE(CreatedAtLoad(pDocument));
      EXPECT_EQ(1, Setting("ProductStructure", "IdentType"));
      EXPECT_EQ(1, Setting("PartDocument", "NewPartPanelMode"));
      const CATIRedrawEvent_var spRedraw(RootOf(pDocument));
      EXPECT_EQ(bInteractive ? 1 : 0, !!spRedraw ? spRedraw->GetRedrawCount() : -1);
      if (bInteractive) {
        ASSERT_NE(nullptr, CurrentWindow());
        EXPECT_EQ(pDocument, CurrentWindow()->GetEditor()->GetDocument()) << "shown in the current window";
      }
      Fresh();
    }
  }
}

// A template copied from the folder already has the target name: only batch
// mode saves it all the same (a failing save shows whether one was made).
TEST_F(DocUtilTemplates, AFolderTemplateIsSavedAgainInBatchModeOnly) {
  for (const bool bInteractive : {false, true}) {
    SCOPED_TRACE(bInteractive ? "interactive" : "batch");
    UseTemplates(TemplateFolder().c_str());
    MakeTemplate((m_Folder / "templates" / "Tpl.CATPart").string(), "Part");
    if (bInteractive) Interactive();
    CATDocumentServices::FailNextSave();
    CATIEditor_var spIEditor;
    const std::string Result = Outcome(KDNDocUtil::CreateNewCatiaDocumentWindow("Part", "P-100", &spIEditor, 1));
    if (bInteractive)
      EXPECT_EQ("ok", Result) << "no save follows the copy";
    else
      EXPECT_NE("ok", Result) << "the batch road saves the copy";
    Fresh();
  }
}

TEST_F(DocUtilTemplates, ADocumentOfTheNameInTheSessionIsReusedAndShown) {
  Interactive();
  CATDocument* pOther = SavedDoc("Part", ExMapPath("Other.CATPart"), "Other");
  CATDocument* pExisting = SavedDoc("Part", ExMapPath("P-100.CATPart"), "P-100");
  CATFrmWindow* pWindow = ShowInWindow(pExisting);
  ShowInWindow(pOther);
  ASSERT_NE(pWindow, CurrentWindow());
  SetSetting("ProductStructure", "IdentType", 1);
  // The part number is given again; that it cannot be set is only traced.
  DocTplPsnNode::s_PartNumbers.clear();
  DocTplPsnNode::s_hrPartNumber = E_FAIL;

  CATIEditor_var spIEditor;
  EXPECT_EQ("ok", Outcome(KDNDocUtil::CreateNewCatiaDocumentWindow("Part", "P-100", &spIEditor, 1)));
  EXPECT_EQ(pExisting, DocumentOf(spIEditor));
  EXPECT_EQ(pWindow, CurrentWindow());
  EXPECT_EQ(2u, Documents().size()) << "nothing created";
  EXPECT_EQ(std::vector<std::string>{"P-100"}, DocTplPsnNode::s_PartNumbers);
  EXPECT_TRUE(pExisting->IsDirty());
  EXPECT_TRUE(CreatedAtLoad(pExisting));
}

// A document of the name that no window shows: batch mode takes it as it is;
// interactively it must be shown, so the call fails and leaves it unmarked.
TEST_F(DocUtilTemplates, ADocumentOfTheNameInNoWindowIsReusedInBatchModeOnly) {
  // (Interactive first: the load registry keeps the batch pass's mark.)
  g_KDNLoadManager.CleanAllHashtables();
  for (const bool bInteractive : {true, false}) {
    SCOPED_TRACE(bInteractive ? "interactive" : "batch");
    if (bInteractive) Interactive();
    CATDocument* pExisting = SavedDoc("Part", ExMapPath("P-100.CATPart"), "P-100");
    ASSERT_NE(nullptr, pExisting);
    pExisting->SetDirty(FALSE);
    CATIEditor_var spIEditor;
    const HRESULT hr = KDNDocUtil::CreateNewCatiaDocumentWindow("Part", "P-100", &spIEditor, 0);
    EXPECT_EQ(std::vector<std::string>{ExMapPath("P-100.CATPart")}, Documents()) << "nothing created";
    if (bInteractive) {
      EXPECT_NE("ok", Outcome(hr));
      kdn_test::ForgetError(hr);
      EXPECT_FALSE(pExisting->IsDirty());
      EXPECT_FALSE(CreatedAtLoad(pExisting));
    } else {
      EXPECT_EQ("ok", Outcome(hr));
      EXPECT_EQ(pExisting, DocumentOf(spIEditor));
      EXPECT_TRUE(pExisting->IsDirty());
      EXPECT_TRUE(CreatedAtLoad(pExisting));
    }
    Fresh();
  }
}

// The temporary CATProduct of the tree synchronisation: its new document is
// saved into the exchange folder, marked modified and closed. A document of
// its name the user has open is never taken for it (it would be saved over
// into the exchange folder and closed): the step is refused and the user's
// document stays open where it was, its file untouched.
TEST_F(DocUtilTemplates, TheTemporaryCatProductNeverTakesTheUsersOpenDocument) {
  Interactive();
  EXPECT_EQ("ok", Outcome(KDNDocUtil::CreateTempCatProduct("P-300")));
  EXPECT_TRUE(std::filesystem::exists(ExMapFile("P-300.CATProduct")));
  EXPECT_TRUE(Documents().empty()) << "closed again";

  CATDocument* pUsers = SavedDoc("Product", OtherPath("P-200.CATProduct"), "P-200");
  ASSERT_NE(nullptr, pUsers);
  ShowInWindow(pUsers);
  const std::string Before = kdn_test::ReadFile(OtherPath("P-200.CATProduct"));
  const std::string Result = Outcome(KDNDocUtil::CreateTempCatProduct("P-200"));
  EXPECT_NE(std::string::npos, Result.find("P-200.CATProduct")) << Result;
  EXPECT_EQ((std::vector<std::string>{OtherPath("P-200.CATProduct")}), Documents());
  EXPECT_FALSE(pUsers->IsDirty());
  EXPECT_FALSE(std::filesystem::exists(ExMapFile("P-200.CATProduct")));
  EXPECT_EQ(Before, kdn_test::ReadFile(OtherPath("P-200.CATProduct")));
}

// ---- failures ----

TEST_F(DocUtilTemplates, WrongArgumentsFailBeforeTheSessionIsTouched) {
  CATIEditor_var spIEditor;
  EXPECT_EQ(kdn_test::kAssertionFailed + "pspIEditorOnDocument != NULL",
            Outcome(KDNDocUtil::CreateNewCatiaDocumentWindow("Part", "P-1", nullptr, 0)));
  for (const char* pcType : {"part", "CATPart", "", "Drawing"}) {
    SCOPED_TRACE(pcType);
    const HRESULT hr = KDNDocUtil::CreateNewCatiaDocumentWindow(pcType, "P-1", &spIEditor, 0);
    EXPECT_EQ(0u, Outcome(hr).find(kdn_test::kAssertionFailed + "usCatiaDocType == \"Part\"")) << Outcome(hr);
    kdn_test::ForgetError(hr);
  }
  EXPECT_EQ(nullptr, ::GetPtrSession());
}

TEST_F(DocUtilTemplates, NamesThatAreNoSinglePathComponentAreRefused) {
  struct Case {
    const char* pcPartNumber;
    const char* pcTemplate;  // the session's CATPart template name
  } const Cases[] = {{"../P-1", "Tpl"}, {"a/b", "Tpl"}, {"P-1", "../../secret"}, {"P-1", "sub/Tpl"}};
  for (const Case& c : Cases) {
    SCOPED_TRACE(std::string(c.pcPartNumber) + " " + c.pcTemplate);
    m_SchemaXml = m_BaseSchema;
    m_SchemaXml.Add("<templateFiles loadFrom=\"" + TemplateFolder() + "\"/>");
    InstallSchema();
    ASSERT_EQ(S_OK, KDNStoreSession({{"DefaultCatPrtTemplateFileName", c.pcTemplate}}));
    CATIEditor_var spIEditor;
    const HRESULT hr = KDNDocUtil::CreateNewCatiaDocumentWindow("Part", c.pcPartNumber, &spIEditor, 1);
    EXPECT_NE(std::string::npos, Outcome(hr).find("CATIsSinglePathComponent")) << Outcome(hr);
    kdn_test::ForgetError(hr);
    EXPECT_TRUE(Documents().empty());
    EXPECT_TRUE(std::filesystem::is_empty(m_ExMap));
    EXPECT_EQ(1, Setting("ProductStructure", "IdentType"));
  }
}

TEST_F(DocUtilTemplates, AChangedOrUnknownExchangeFolderFileOfTheNameIsNeverReplaced) {
  WriteExMapFile("P-100.CATPart", "the user's own file");
  CATIEditor_var spIEditor;
  const HRESULT hr = KDNDocUtil::CreateNewCatiaDocumentWindow("Part", "P-100", &spIEditor, 0);
  EXPECT_EQ("KDNMessageUtil.CannotSaveInExMapExistingFile_1178", kdn_test::ErrorKey(hr));
  EXPECT_EQ("P-100.CATPart", kdn_test::ErrorParameter(hr, 1));
  EXPECT_EQ(m_ExMap.string(), kdn_test::ErrorParameter(hr, 2)) << "the folder the file stands in";
  kdn_test::ForgetError(hr);
  EXPECT_EQ("the user's own file", ReadExMapFile("P-100.CATPart"));
  EXPECT_TRUE(Documents().empty());
  EXPECT_EQ(1, Setting("ProductStructure", "IdentType"));
}

TEST_F(DocUtilTemplates, AFailureLeavesNoHalfMadeDocumentAndRestoresTheSettings) {
  for (const bool bInteractive : {false, true}) {
    // A missing template in the template folder.
    SCOPED_TRACE(bInteractive ? "interactive" : "batch");
    if (bInteractive) Interactive();
    UseTemplates(TemplateFolder().c_str());
    CATIEditor_var spIEditor;
    HRESULT hr = KDNDocUtil::CreateNewCatiaDocumentWindow("Part", "P-100", &spIEditor, 1);
    EXPECT_EQ("KDNMessageUtil.TemplateFileNotFound_1133", kdn_test::ErrorKey(hr));
    kdn_test::ForgetError(hr);
    EXPECT_EQ(1, Setting("ProductStructure", "IdentType"));
    EXPECT_TRUE(Documents().empty());

    // The save under the part number fails after the document was made.
    UseTemplates(nullptr);
    CATDocumentServices::FailNextSave(2);
    hr = KDNDocUtil::CreateNewCatiaDocumentWindow("Product", "P-200", &spIEditor, 0);
    EXPECT_TRUE(FAILED(hr));
    kdn_test::ForgetError(hr);
    EXPECT_TRUE(!spIEditor) << "no editor of a removed document";
    EXPECT_TRUE(Documents().empty()) << "the new document is gone again";
    EXPECT_FALSE(std::filesystem::exists(ExMapPath("P-200.CATProduct")));
    EXPECT_EQ(1, Setting("ProductStructure", "IdentType"));
    EXPECT_EQ(1, Setting("PartDocument", "NewPartPanelMode"));
    if (bInteractive) EXPECT_EQ(nullptr, CurrentWindow()) << "its window closed";
    Fresh();
  }
}

// The two CATIA settings are switched off only when they are on: an
// administrator's lock makes a write refused, so a creation that writes a
// locked setting fails and one that only reads it goes through. Every Part,
// from a template too, first makes and drops one Part document (a failing
// first New shows it); a Product does not.
TEST_F(DocUtilTemplates, SettingsOnAreSwitchedOffAndEveryPartStartsWithAThrowAwayPart) {
  struct Row {
    const char* pcWhy;
    const char* pcSetting;  // locked by the administrator ("": none)
    const char* pcRepository;
    int iLocked;
    const char* pcType;
    const char* pcLoadFrom;  // templates allowed from here (null: none)
    bool bFailFirstNew;
    const char* pcOutcome;
  } const Rows[] = {
      // clang-format off
      {"IdentType on and locked", "IdentType", "ProductStructure", 1, "Product", nullptr, false,
       "AssertionFailedERR_1003 rc > 0"},
      {"IdentType off: read only", "IdentType", "ProductStructure", 0, "Product", nullptr, false, "ok"},
      {"panel mode on and locked, Part", "NewPartPanelMode", "PartDocument", 1, "Part", nullptr, false,
       "AssertionFailedERR_1003 rc > 0"},
      {"panel mode off: read only", "NewPartPanelMode", "PartDocument", 0, "Part", nullptr, false, "ok"},
      {"panel mode locked, Product", "NewPartPanelMode", "PartDocument", 1, "Product", nullptr, false, "ok"},
      {"panel mode locked, Part from a template", "NewPartPanelMode", "PartDocument", 1, "Part", "PDM", false, "ok"},
      {"first New fails, Part from a template", "", "", 0, "Part", "PDM", true,
       "HResultFailedERR_1001 CATDocumentServices::New"},
      {"first New fails, Product from a template", "", "", 0, "Product", "PDM", true, "ok"},
      // clang-format on
  };
  int iRow = 0;
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcWhy);
    const std::filesystem::path Admin = m_Folder / ("admin" + std::to_string(++iRow));
    std::filesystem::create_directories(Admin);
    if (*r.pcSetting) {
      std::ofstream(Admin / (std::string(r.pcRepository) + ".settings"))
          << "KDNSettingRepository 1\nint\t" << r.pcSetting << "\t" << r.iLocked << "\nlocked\t" << r.pcSetting
          << "\n";
      setenv("CATReferenceSettingPath", Admin.c_str(), 1);
      ASSERT_EQ(r.iLocked, Setting(r.pcRepository, r.pcSetting)) << "the administrator's value";
      // The repositories under this administrator start empty: the other
      // setting is on.
      if (std::string(r.pcSetting) == "IdentType")
        SetSetting("PartDocument", "NewPartPanelMode", 1);
      else
        SetSetting("ProductStructure", "IdentType", 1);
    }
    UseTemplates(r.pcLoadFrom);
    const std::string Extension = std::string(r.pcType) == "Part" ? ".CATPart" : ".CATProduct";
    if (r.pcLoadFrom) MakeTemplate(ExMapPath(("Tpl" + Extension).c_str()), r.pcType);
    if (r.bFailFirstNew) CATDocumentServices::FailNextNew(1);
    CATIEditor_var spIEditor;
    const HRESULT hr = KDNDocUtil::CreateNewCatiaDocumentWindow(r.pcType, "P-100", &spIEditor, r.pcLoadFrom ? 1 : 0);
    EXPECT_EQ(r.pcOutcome, Outcome(hr));
    kdn_test::ForgetError(hr);
    unsetenv("CATReferenceSettingPath");
    Fresh();
  }
}

}  // namespace
