// The document services for CATIA file nodes of the PDM graph: new documents
// with their CATIA properties from PDM, saved into the exchange folder and
// opened; the Part or Product document of a file node without file; opening
// the file of a file node or of a tree node in batch and interactive mode,
// read-only where PDM forbids editing. Exchange-folder files that the user
// changed are never replaced, names from the server are single path
// components, and a failed creation leaves no half-made document.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "CATDocumentType.h"
#include "CATSettingRepository.h"
#include "KDNDocUtilNodeTestSupport.h"
#include "KDNDocUtilTestFixture.h"
#include "KDNIPsnFrmWindow.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"

namespace {

using kdn_test::Outcome;

// The root product of the test document type: records the standard CATIA
// attributes it is given.
class DocNfProduct : public KDNDumpFakeProduct {
 public:
  // Answers S_OK whatever the value and stores nothing in the product itself. An empty value that
  // is handed on therefore shows up as a pair such as {2, ""}, while a property held back leaves
  // no pair, and the tests depend on that difference.
  HRESULT SetStdCatiaAttribute(const KDNPsnAttrType& AttrType, const CATUnicodeString& usValue, CATBoolean*,
                               const CATBoolean&) override {
    s_Set.push_back({static_cast<int>(AttrType), kdn_test::Narrow(usValue)});
    return S_OK;
  }
  // Static because InitNew makes the product inside the creation call, so a test has no recorder
  // object of its own to ask. All products share the list and it outlives a test, so it has to be
  // cleared before each creation whose pairs are compared.
  inline static std::vector<std::pair<int, std::string>> s_Set;
};

// Documents of the type "DocNfTest" have a DocNfProduct as root product.
class DocNfType : public CATDocumentType {
 public:
  // Gives a new document its root before the creation goes on to hand over properties. Release
  // comes after AddRoot: the reference from new is given up once the document has the product as
  // its root.
  HRESULT InitNew(CATDocument& ioDocument) override {
    DocNfProduct* pRoot = new DocNfProduct();
    pRoot->m_usPartNumber = "ROOT";
    pRoot->m_pDocument = &ioDocument;
    ioDocument.AddRoot(pRoot);
    pRoot->Release();
    return S_OK;
  }
  // Read and Write succeed without touching the records, so the content of a saved file means
  // nothing here. The tests check that the file exists and under which name, not what is in it.
  HRESULT Read(CATDocument&, const CATDocumentRecords&, const CATUnicodeString&) override { return S_OK; }
  HRESULT Write(CATDocument&, CATDocumentRecords&) override { return S_OK; }
};

// Fixture for the file node tests. Several tests run many rounds inside one TEST_F, while SetUp
// and TearDown run once per test. Such a round therefore has to undo its own frame, session, batch
// mode, files and schema flags before the next one starts.
class DocUtilNodeFiles : public KDNDocUtilTest {
 protected:
  // The base SetUp comes first because m_Folder and m_SchemaXml are used below. A failed ASSERT
  // leaves this method at once, so the schema copy and the session attributes at the end exist
  // only when the settings were written.
  void SetUp() override {
    KDNDocUtilTest::SetUp();
    CATDocumentType::Register("DocNfTest", nullptr, new DocNfType());
    DocNfProduct::s_Set.clear();
    std::filesystem::create_directories(m_Folder / "settings");
    // Set before the repositories are fetched below, so that settings are looked up in the test's
    // own folder. The last argument 1 replaces a value that the environment already has.
    setenv("CATUserSettingPath", (m_Folder / "settings").c_str(), 1);
    // Both settings get the integer 1. WriteSetting must give a result above zero to count as
    // written, unlike the calls here that are checked against S_OK.
    for (const auto& Setting : {std::make_pair("ProductStructure", "IdentType"),
                                std::make_pair("PartDocument", "NewPartPanelMode")}) {
      CATSettingRepository* pRepository = CATSettingRepository::GetRepository(Setting.first);
      ASSERT_NE(nullptr, pRepository);
      const int One = 1;
      ASSERT_GT(pRepository->WriteSetting(Setting.second, &One, 1), 0);
    }
    // The copy is taken before a test can add elements, which makes it the state that ResetSchema
    // returns to.
    m_BaseSchema = m_SchemaXml;
    ASSERT_EQ(S_OK, KDNStoreSession(KDNDocUtilFileClasses()));
  }
  void TearDown() override {
    unsetenv("CATUserSettingPath");
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNDocUtilTest::TearDown();
  }
  // Storage names of the session's documents in list order. The CATIA list counts from 1, and a
  // null list gives an empty vector, so a test can ask for empty() or size() without a check of
  // its own.
  static std::vector<std::string> Documents() {
    std::vector<std::string> Names;
    const CATListPtrCATDocument* pDocuments = ::ListDocuments();
    for (int i = 1; pDocuments && i <= pDocuments->Size(); i++) Names.push_back(Storage((*pDocuments)[i]));
    return Names;
  }
  // Gives null both for a null editor interface and for one without an editor behind it, so
  // callers can pass on an output that a failed call left empty.
  static CATDocument* DocumentOf(const CATIEditor_var& spIEditor) {
    return !!spIEditor && spIEditor->GetEditor() ? spIEditor->GetEditor()->GetDocument() : nullptr;
  }
  // The window a call reported through its output. It stays null when nothing was reported, so
  // comparing it with CurrentWindow() fails if a window was opened but not told to the caller.
  static CATFrmWindow* ToldWindow(const KDNIPsnFrmWindow_var& spIPsnFrmWindow) {
    CATFrmWindow* pFrmWindow = nullptr;
    if (!!spIPsnFrmWindow) spIPsnFrmWindow->GetFrmWindowPtr(&pFrmWindow);
    return pFrmWindow;
  }
  // A file node with its CATIA file name and, when given, part number.
  static KDNIPdmObjNode_var FileNode(const char* iClass, const char* iFileName, const char* iPartNumber,
                                     std::vector<std::pair<std::string, std::string>> iMore = {},
                                     KDNDocUtilFileNode** ppNode = nullptr) {
    // iMore is taken by value, so the caller's list is not changed. A null part number leaves the
    // entry out altogether, which is a different case from an entry with an empty value.
    iMore.push_back({kdn_test::Narrow(KDNPdmSessionUtil::GetFileNameAttr()), iFileName});
    if (iPartNumber) iMore.push_back({kdn_test::Narrow(KDNPdmSessionUtil::GetCatiaPartNumberAttr()), iPartNumber});
    return KDNDocUtilFileNode::Make("F1", iClass, iMore, ppNode);
  }
  // Goes back to the copied schema. Restoring the text is not enough: the schema is installed and
  // the session attributes are stored again, the same steps that follow a change in UseSchemaFlag.
  void ResetSchema() {
    m_SchemaXml = m_BaseSchema;
    InstallSchema();
    ASSERT_EQ(S_OK, KDNStoreSession(KDNDocUtilFileClasses()));
  }
  // The schema without any test's flags. UseSchemaFlag can add an element but not take one out, so
  // this copy is the way back.
  kdn_current_schema_test::SchemaXml m_BaseSchema;
  // Adds an element of the given name whose value attribute is true; "setReadOnly" switches on
  // that flag. Flags add up over the calls of a test until ResetSchema, so a table loop must reset
  // after each row.
  void UseSchemaFlag(const char* iElement) {
    m_SchemaXml.Add(std::string("<") + iElement + " value=\"true\"/>");
    InstallSchema();
    ASSERT_EQ(S_OK, KDNStoreSession(KDNDocUtilFileClasses()));
  }
};

// ---- the CATIA properties of a new document from PDM ----

TEST_F(DocUtilNodeFiles, PropertiesComeFromPdmWhereTheirDirectionAllows) {
  // The attribute names are asked from the session utility and serve as keys in both Entries and
  // Directions, so a row's direction applies to exactly the entry it is meant for.
  const std::string Nomenclature = kdn_test::Narrow(KDNPdmSessionUtil::GetNomenclatureAttr());
  const std::string Description = kdn_test::Narrow(KDNPdmSessionUtil::GetDescriptionReferenceAttr());
  const std::string Definition = kdn_test::Narrow(KDNPdmSessionUtil::GetDefinitionAttr());
  const std::string Revision = kdn_test::Narrow(KDNPdmSessionUtil::GetRevisionAttr());
  const std::string PartNumber = kdn_test::Narrow(KDNPdmSessionUtil::GetCatiaPartNumberAttr());
  // Written holds the expected calls in order, each with the attribute type as a number: 1 part
  // number, 2 nomenclature, 3 description, 4 definition, 5 revision. An empty Directions map means
  // that no property has a direction.
  struct Case {
    const char* pcWhy;
    std::vector<std::pair<std::string, std::string>> Entries;
    std::map<std::string, std::string> Directions;
    std::vector<std::pair<int, std::string>> Written;
  } const Cases[] = {
      {"every property, no direction",
       {{PartNumber, "P-1"}, {Nomenclature, "Nom"}, {Description, "Desc"}, {Definition, "Def"}, {Revision, "B"}},
       {},
       {{1, "P-1"}, {2, "Nom"}, {3, "Desc"}, {4, "Def"}, {5, "B"}}},
      {"empty values: nomenclature, description and definition are handed on, part number and revision not",
       {{PartNumber, ""}, {Nomenclature, ""}, {Description, ""}, {Definition, ""}, {Revision, ""}},
       {},
       {{2, ""}, {3, ""}, {4, ""}}},
      {"only an empty direction or PdmToCad lets PDM write",
       {{Nomenclature, "Nom"}, {Description, "Desc"}, {Definition, "Def"}, {Revision, "B"}},
       {{Nomenclature, "CadToPdm"}, {Description, "PdmToCad"}, {Definition, "pdmtocad"}, {Revision, ""}},
       {{3, "Desc"}, {5, "B"}}},
      {"a reference description of several items becomes one line per item",
       {{Description, "{Line 1}{}{Line 3}"}},
       {},
       {{3, "Line 1\n\nLine 3"}}},
      {"no entries", {}, {}, {}},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcWhy);
    DocNfProduct::s_Set.clear();
    KDNDocUtilFileNode* pNode = nullptr;
    const KDNIPdmObjNode_var spNode = KDNDocUtilFileNode::Make("F1", "CadPart", c.Entries, &pNode);
    // The directions are set through the raw pointer after Make, and before the creation reads
    // them. spNode holds the node during the round.
    pNode->m_Directions = c.Directions;
    CATIEditor_var spIEditor;
    CATDocument* pDoc = nullptr;
    CATIProduct_var spRoot;
    // The 1 after the node asks for the document to be saved into the exchange folder; a later
    // test passes 0 and finds no file there.
    ASSERT_EQ("ok", Outcome(KDNDocUtil::CreateNewCatiaDocumentInExMap("DocNfTest", "N-1.DocNfTest", &spNode, 1,
                                                                      &spIEditor, &pDoc, &spRoot)));
    // Vectors are compared element by element, so the order of the calls counts as well as their
    // values, and an extra or repeated call fails the row too.
    EXPECT_EQ(c.Written, DocNfProduct::s_Set);
    ASSERT_NE(nullptr, pDoc);
    // The editor, the document pointer and the root product are separate outputs of one call;
    // these checks make sure that all three belong to the same document.
    EXPECT_EQ(pDoc, DocumentOf(spIEditor));
    EXPECT_EQ(RootOf(pDoc), spRoot);
    EXPECT_EQ(ExMapPath("N-1.DocNfTest"), Storage(pDoc));
    EXPECT_TRUE(std::filesystem::exists(ExMapPath("N-1.DocNfTest")));
    // Each row uses the same file name. The document is removed from the session and the file
    // deleted, or the next row would meet an existing file, which the creation may refuse to
    // replace.
    ASSERT_EQ(S_OK, CATDocumentServices::Remove(*pDoc));
    std::filesystem::remove(ExMapPath("N-1.DocNfTest"));
  }
}

// A node with user-defined properties: the creation writes them through the
// tree synchronisation, which passes over a property the root product cannot
// take (this test type's root has no user-defined property collection), so
// the document is made and saved with its standard properties.
TEST_F(DocUtilNodeFiles, UserDefinedPropertiesAreWrittenThroughTheTreeSynchronisation) {
  // Two user-defined properties, A and B with the values 1 and 2, stand beside one standard
  // property, so the test can tell the two ways of writing apart.
  const KDNIPdmObjNode_var spNode = KDNDocUtilFileNode::Make(
      "F1", "CadPart",
      {{kdn_test::Narrow(KDNPdmSessionUtil::GetUDPNamesAttribute()), "{A}{B}"},
       {kdn_test::Narrow(KDNPdmSessionUtil::GetUDPValuesAttribute()), "{1}{2}"},
       {kdn_test::Narrow(KDNPdmSessionUtil::GetUDPDisplayNamesAttribute()), ""},
       {kdn_test::Narrow(KDNPdmSessionUtil::GetNomenclatureAttr()), "N"}});
  CATDocument* pDoc = nullptr;
  HRESULT hr = KDNDocUtil::CreateNewCatiaDocumentInExMap("DocNfTest", "N-1.DocNfTest", &spNode, 1, nullptr, &pDoc,
                                                         nullptr);
  EXPECT_EQ("ok", Outcome(hr));
  ASSERT_NE(nullptr, pDoc);
  // Only the nomenclature reaches the recorder. A and B leave no pair and no error, and the
  // document is still saved.
  EXPECT_EQ((std::vector<std::pair<int, std::string>>{{2, "N"}}), DocNfProduct::s_Set);
  EXPECT_EQ(ExMapPath("N-1.DocNfTest"), Storage(pDoc));
  EXPECT_TRUE(std::filesystem::exists(ExMapPath("N-1.DocNfTest")));
  ASSERT_EQ(S_OK, CATDocumentServices::Remove(*pDoc));
  std::filesystem::remove(ExMapPath("N-1.DocNfTest"));
}

// The drawing's node does carry a nomenclature, so the empty root output shows that a drawing
// gives no product to write it to. The drawing is left open, which matters for the count at the
// end.
TEST_F(DocUtilNodeFiles, DrawingsTakeNoPropertiesAndADocumentWithoutNodeIsOnlyCreated) {
  const KDNIPdmObjNode_var spNode =
      KDNDocUtilFileNode::Make("F1", "CadDrawing", {{kdn_test::Narrow(KDNPdmSessionUtil::GetNomenclatureAttr()), "N"}});
  CATIProduct_var spUntouched;
  CATDocument* pDrawing = nullptr;
  ASSERT_EQ("ok", Outcome(KDNDocUtil::CreateNewCatiaDocumentInExMap("CATDrawing", "D-1.CATDrawing", &spNode, 1,
                                                                    nullptr, &pDrawing, &spUntouched)));
  EXPECT_EQ(ExMapPath("D-1.CATDrawing"), Storage(pDrawing));
  EXPECT_TRUE(!spUntouched);

  // No node and a 0 for the save: the document exists in the session, its root has received no
  // attribute, and no file is written.
  CATDocument* pUnsaved = nullptr;
  ASSERT_EQ("ok", Outcome(KDNDocUtil::CreateNewCatiaDocumentInExMap("DocNfTest", "N-2.DocNfTest", nullptr, 0,
                                                                    nullptr, &pUnsaved, nullptr)));
  EXPECT_TRUE(DocNfProduct::s_Set.empty());
  EXPECT_FALSE(std::filesystem::exists(ExMapPath("N-2.DocNfTest")));
  // The two are the drawing from above and the unsaved document.
  EXPECT_EQ(2u, Documents().size());
}

// No user edit is lost: a file of the name that the user changed, or that is
// no recorded download, is never replaced; a name that is no single path
// component is refused; a failed save leaves no half-made document.
TEST_F(DocUtilNodeFiles, ExistingFilesBadNamesAndFailedSavesLeaveNothingBehind) {
  // The file is written straight into the folder, with no download recorded for it, so the
  // creation has to take it for the user's work.
  WriteExMapFile("D-1.CATDrawing", "the user's own drawing");
  CATIEditor_var spIEditor;
  CATDocument* pDoc = nullptr;
  HRESULT hr = KDNDocUtil::CreateNewCatiaDocumentInExMap("CATDrawing", "D-1.CATDrawing", nullptr, 1, &spIEditor,
                                                         &pDoc, nullptr);
  EXPECT_EQ("KDNMessageUtil.CannotSaveInExMapExistingFile_1178", kdn_test::ErrorKey(hr));
  // The message takes the file name as its first parameter and the folder as its second. Both are
  // read before ForgetError drops the error details.
  EXPECT_EQ("D-1.CATDrawing", kdn_test::ErrorParameter(hr, 1));
  EXPECT_EQ(m_ExMap.string(), kdn_test::ErrorParameter(hr, 2)) << "the folder the file stands in";
  kdn_test::ForgetError(hr);
  EXPECT_EQ("the user's own drawing", ReadExMapFile("D-1.CATDrawing"));

  for (const char* pcName : {"../D-2.CATDrawing", "sub/D-2.CATDrawing", ""}) {
    SCOPED_TRACE(pcName);
    hr = KDNDocUtil::CreateNewCatiaDocumentInExMap("CATDrawing", pcName, nullptr, 1, &spIEditor, &pDoc, nullptr);
    // Position 0 means that the outcome begins with the failed check. A match further on, or none
    // at all, fails the expectation; the whole text is printed because more may follow that
    // beginning.
    EXPECT_EQ(0u, Outcome(hr).find(kdn_test::kAssertionFailed + "CATIsSinglePathComponent")) << Outcome(hr);
    kdn_test::ForgetError(hr);
  }

  // The failure is set up right before the call it is meant for, after the refusals above, so they
  // cannot use it up.
  CATDocumentServices::FailNextSave(2);
  hr = KDNDocUtil::CreateNewCatiaDocumentInExMap("CATDrawing", "D-3.CATDrawing", nullptr, 1, &spIEditor, &pDoc,
                                                 nullptr);
  EXPECT_TRUE(FAILED(hr));
  kdn_test::ForgetError(hr);
  EXPECT_TRUE(!spIEditor);
  EXPECT_EQ(nullptr, pDoc);
  // The session must be entirely empty here, which also covers the earlier refusals: neither the
  // name that was taken nor the bad names may have left a document open.
  EXPECT_TRUE(Documents().empty()) << "no document is left in the session";
  EXPECT_FALSE(std::filesystem::exists(ExMapPath("D-3.CATDrawing")));
}

// ---- the file of a CATIA file node ----

TEST_F(DocUtilNodeFiles, TheFileOfAFileNodeIsCreatedUnderItsNameAndOpened) {
  // Batch runs first, and Interactive() is called only in the second round. The round's end goes
  // back to batch mode, so both rounds start from the same state.
  for (const bool bInteractive : {false, true}) {
    SCOPED_TRACE(bInteractive ? "interactive" : "batch");
    if (bInteractive) Interactive();
    const KDNIPdmObjNode_var spNode = FileNode("CadDrawing", "Sheet.CATDrawing", nullptr);
    CATIEditor_var spIEditor;
    ASSERT_EQ("ok", Outcome(KDNDocUtil::CreateFileInExMapAndOpen(spNode, &spIEditor, nullptr)));
    CATDocument* pDoc = DocumentOf(spIEditor);
    EXPECT_EQ(ExMapPath("Sheet.CATDrawing"), Storage(pDoc));
    EXPECT_TRUE(std::filesystem::exists(ExMapPath("Sheet.CATDrawing")));
    EXPECT_TRUE(pDoc && pDoc->IsDirty()) << "marked modified";
    // Comparing the whole list, not just the one name, shows that creating and then opening the
    // file ends in a single document instead of a second copy.
    EXPECT_EQ(std::vector<std::string>{ExMapPath("Sheet.CATDrawing")}, Documents());
    if (bInteractive) {
      ASSERT_NE(nullptr, CurrentWindow());
      EXPECT_EQ(pDoc, CurrentWindow()->GetEditor()->GetDocument());
    }
    // The frame goes before the session whose documents its windows show, then batch mode is
    // restored. The file is deleted last, so that the next round has to create it anew.
    CATApplicationFrame::DeleteFrame();
    Delete_Session("test");
    KDNGlobVarsUtil::SetUseBatchMode();
    std::filesystem::remove(ExMapPath("Sheet.CATDrawing"));
  }
}

TEST_F(DocUtilNodeFiles, ANodeThatIsNoCatiaFileNodeGetsNoFile) {
  // Both outputs start out filled, each with a document of its own. If the call failed without
  // clearing them, the old values would still be there and the checks below would notice.
  CATIEditor_var spIEditor(NewDoc("Part"));
  CATDocument* pDoc = NewDoc("Part");
  const KDNIPdmObjNode_var spNode = KDNDocUtilFileNode::Make("F1", "CadOther", {});
  const HRESULT hr = KDNDocUtil::CreateCatiaFileInExMap(spNode, &spIEditor, &pDoc);
  EXPECT_EQ(kdn_test::kAssertionFailed + "bIsCatiaFileNode", Outcome(hr));
  kdn_test::ForgetError(hr);
  EXPECT_TRUE(!spIEditor) << "outputs cleared first";
  EXPECT_EQ(nullptr, pDoc);
  // The two are the documents prepared above for the outputs.
  EXPECT_EQ(2u, Documents().size()) << "nothing created";
  EXPECT_EQ("NoInterfaceERR_1002 " + std::string("spIPdmObjNodeOnCatiaFileNode"),
            Outcome(KDNDocUtil::CreateCatiaFileInExMap(NULL_var, nullptr, nullptr)));
}

// ---- the Part or Product document of a file node ----

TEST_F(DocUtilNodeFiles, TheDocumentOfAFileNodeFollowsItsFileClass) {
  // pcFile is built from the part number P-7 plus the extension of the chosen document type; the
  // node's own file name, whatever.CATPart, plays no part in it. In the last row the class is
  // still CadPart, but the external flag together with the schema's owner check turns the result
  // into a Product. pcOutcome is compared word for word.
  struct Case {
    const char* pcWhy;
    const char* pcClass;
    bool bExternal;
    bool bCadOwner;
    const char* pcOutcome;
    const char* pcFile;  // null: none made
  } const Cases[] = {
      {"a part file", "CadPart", false, false, "ok", "P-7.CATPart"},
      {"an assembly file", "CadAssembly", false, false, "ok", "P-7.CATProduct"},
      {"a drawing has no such document", "CadDrawing", false, false, "fail", nullptr},
      {"another authoring tool without the CAD-owner check", "CadPart", true, false, "ok", "P-7.CATPart"},
      {"another authoring tool while the schema checks the CAD owner", "CadPart", true, true, "ok",
       "P-7.CATProduct"},
  };
  for (const bool bInteractive : {false, true}) {
    for (const Case& c : Cases) {
      SCOPED_TRACE(std::string(c.pcWhy) + (bInteractive ? ", interactive" : ", batch"));
      if (c.bCadOwner) UseSchemaFlag("checkForCadOwner");
      if (bInteractive) Interactive();
      KDNDocUtilFileNode* pNode = nullptr;
      const KDNIPdmObjNode_var spNode = FileNode(c.pcClass, "whatever.CATPart", "P-7", {}, &pNode);
      // The external mark is set on the node itself, after Make and before the creation. Alone it
      // changes nothing in the result; it takes the checkForCadOwner flag as well.
      pNode->m_bExternal = c.bExternal;
      CATIEditor_var spIEditor;
      KDNIPsnFrmWindow_var spIPsnFrmWindow;
      // The window output is asked for only in interactive mode; batch rounds pass null and still
      // have to get their document.
      const HRESULT hr =
          KDNDocUtil::CreateNewCatiaDocumentWindow(spNode, &spIEditor, bInteractive ? &spIPsnFrmWindow : nullptr);
      EXPECT_EQ(c.pcOutcome, Outcome(hr));
      if (c.pcFile) {
        EXPECT_EQ(ExMapPath(c.pcFile), Storage(DocumentOf(spIEditor)));
        if (bInteractive) {
          ASSERT_NE(nullptr, CurrentWindow());
          EXPECT_EQ(CurrentWindow(), ToldWindow(spIPsnFrmWindow));
          EXPECT_EQ(DocumentOf(spIEditor), CurrentWindow()->GetEditor()->GetDocument());
        }
      } else {
        EXPECT_TRUE(Documents().empty());
      }
      CATApplicationFrame::DeleteFrame();
      Delete_Session("test");
      KDNGlobVarsUtil::SetUseBatchMode();
      // Rows share the part number P-7 and partly the extension too, so a file left by one row
      // would stand in the way of a later one. The schema is reset for the same reason, since the
      // owner flag would otherwise reach the next rows.
      for (const auto& Entry : std::filesystem::directory_iterator(m_ExMap)) std::filesystem::remove(Entry.path());
      ResetSchema();
    }
  }
}

TEST_F(DocUtilNodeFiles, APartNumberThatIsNoSinglePathComponentMakesNoDocument) {
  // The file name a.CATPart is a plain one, so the refusal can only come from the part number,
  // from which the new document's name is built.
  const KDNIPdmObjNode_var spNode = FileNode("CadPart", "a.CATPart", "../P-7");
  const HRESULT hr = KDNDocUtil::CreateNewCatiaDocumentWindow(spNode, nullptr, nullptr);
  EXPECT_NE(std::string::npos, Outcome(hr).find("CATIsSinglePathComponent")) << Outcome(hr);
  kdn_test::ForgetError(hr);
  EXPECT_TRUE(Documents().empty());
}

// ---- opening the file of a file node ----

TEST_F(DocUtilNodeFiles, OpeningAFileNodeIsReadOnlyWhereTheSchemaAndPdmSaySo) {
  // Read-only needs three things at once: the schema flag, "false" as the edit right, and
  // interactive mode. The batch row has the first two and stays writable. pcOutcome is just a
  // switch here: a text other than "ok" takes the failing branch and is not compared with the real
  // outcome.
  struct Case {
    const char* pcWhy;
    bool bSetReadOnly;
    const char* pcEditAllowed;  // null: no entry
    bool bInteractive;
    const char* pcOutcome;
    bool bReadOnly;
  } const Cases[] = {
      {"no schema flag", false, "false", true, "ok", false},
      {"schema flag, editing allowed", true, "true", true, "ok", false},
      {"schema flag, editing forbidden", true, "false", true, "ok", true},
      {"schema flag, editing forbidden, batch", true, "false", false, "ok", false},
      {"schema flag, no edit right known: nothing opened", true, nullptr, true, "fails", false},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcWhy);
    if (c.bSetReadOnly) UseSchemaFlag("setReadOnly");
    // The file lies in the exchange folder without being open in the session, so a document found
    // later was opened by the call under test.
    FileOnly("Part", ExMapPath("Bolt.CATPart"), "Bolt");
    if (c.bInteractive) Interactive();
    std::vector<std::pair<std::string, std::string>> More;
    // With a null pointer the entry is missing altogether. This is not read as allowed or
    // forbidden: with the flag set, the opening fails and no document is left.
    if (c.pcEditAllowed) More.push_back({"KdnIsEditAllowed", c.pcEditAllowed});
    const KDNIPdmObjNode_var spNode = FileNode("CadPart", "Bolt.CATPart", "Bolt", More);
    CATIEditor_var spIEditor;
    KDNIPsnFrmWindow_var spIPsnFrmWindow;
    const HRESULT hr = KDNDocUtil::OpenDocumentInNewWindow(spNode, &spIEditor, nullptr, &spIPsnFrmWindow);
    if (std::string(c.pcOutcome) == "ok") {
      ASSERT_EQ("ok", Outcome(hr));
      CATDocument* pDoc = DocumentOf(spIEditor);
      EXPECT_EQ(ExMapPath("Bolt.CATPart"), Storage(pDoc));
      EXPECT_EQ(c.bReadOnly, pDoc && pDoc->IsReadOnly());
      if (c.bInteractive) EXPECT_EQ(CurrentWindow(), ToldWindow(spIPsnFrmWindow));
      else EXPECT_TRUE(!spIPsnFrmWindow) << "batch mode opens no window";
    } else {
      EXPECT_TRUE(FAILED(hr));
      kdn_test::ForgetError(hr);
      EXPECT_TRUE(Documents().empty());
    }
    CATApplicationFrame::DeleteFrame();
    Delete_Session("test");
    KDNGlobVarsUtil::SetUseBatchMode();
    ResetSchema();
  }
}

// Both files exist, with and without the prefix, so the storage name shows which one was chosen:
// "TMP1_" and "Bolt.CATPart" give TMP1_Bolt.CATPart.
TEST_F(DocUtilNodeFiles, ATemporaryLoadOpensThePrefixedFileThroughTheTreeNode) {
  for (const bool bInteractive : {false, true}) {
    SCOPED_TRACE(bInteractive ? "interactive" : "batch");
    FileOnly("Part", ExMapPath("TMP1_Bolt.CATPart"), "Bolt");
    FileOnly("Part", ExMapPath("Bolt.CATPart"), "Bolt");
    if (bInteractive) Interactive();
    const KDNIRepNode_var spRepNode = KDNDocUtilRepNode::Make(FileNode("CadPart", "Bolt.CATPart", "Bolt"));
    const CATUnicodeString usPrefix("TMP1_");
    CATIEditor_var spIEditor;
    ASSERT_EQ("ok", Outcome(KDNDocUtil::OpenDocumentInNewWindow(spRepNode, &spIEditor, &usPrefix, nullptr)));
    EXPECT_EQ(ExMapPath("TMP1_Bolt.CATPart"), Storage(DocumentOf(spIEditor)));

    // The prefix is put before the file name, so this one would give ../Bolt.CATPart and is
    // stopped by the path component check. The same name coming from PDM, tried next, ends in a
    // message for the user instead.
    const CATUnicodeString usEscape("../");
    const HRESULT hr = KDNDocUtil::OpenDocumentInNewWindow(spRepNode, &spIEditor, &usEscape, nullptr);
    EXPECT_NE(std::string::npos, Outcome(hr).find("CATIsSinglePathComponent")) << Outcome(hr);
    kdn_test::ForgetError(hr);
    // A file name from PDM that is no plain file name: the user learns it.
    const KDNIRepNode_var spOutside = KDNDocUtilRepNode::Make(FileNode("CadPart", "../Bolt.CATPart", "Bolt"));
    EXPECT_EQ("KDNMessageUtil.FileNameFromPdmNotAllowed_1441 ../Bolt.CATPart",
              Outcome(KDNDocUtil::OpenDocumentInNewWindow(spOutside, &spIEditor, &usPrefix, nullptr)));
    // Still only the prefixed file: neither refused name has opened anything.
    EXPECT_EQ(1u, Documents().size());
    CATApplicationFrame::DeleteFrame();
    Delete_Session("test");
    KDNGlobVarsUtil::SetUseBatchMode();
  }
  EXPECT_EQ("NoInterfaceERR_1002 " + std::string("spIRepNodeOnCatiaFileNode"),
            Outcome(KDNDocUtil::OpenDocumentInNewWindow(KDNIRepNode_var(), nullptr, nullptr, nullptr)));
}

// A file node whose PDM document has no file gets its new Part or Product
// document; when the user's own file of that name is in the way, that file is
// opened; any other failure is returned and no other file is opened.
TEST_F(DocUtilNodeFiles, AFileNodeWithoutFileGetsANewDocumentElseItsExchangeFolderFile) {
  for (const bool bInteractive : {false, true}) {
    SCOPED_TRACE(bInteractive ? "interactive" : "batch");
    if (bInteractive) Interactive();
    // KdnHasFile "false" sends the opening to the creation of a new document. The file name and
    // the part number differ on purpose, so the result ASM-1.CATProduct shows which of them was
    // used.
    const KDNIPdmObjNode_var spNew = FileNode("CadAssembly", "Asm.CATProduct", "ASM-1", {{"KdnHasFile", "false"}});
    CATIEditor_var spIEditor;
    ASSERT_EQ("ok", Outcome(KDNDocUtil::OpenDocumentInNewWindow(spNew, &spIEditor, nullptr, nullptr)));
    EXPECT_EQ(ExMapPath("ASM-1.CATProduct"), Storage(DocumentOf(spIEditor))) << "named after the part number";

    // The user's own earlier file of the node's part number cannot be
    // replaced by a new document: it is opened.
    const std::string Own = FileOnly("Part", ExMapPath("OWN-1.CATPart"), "OWN-1");
    // Here the file name and part number agree, so the new document would need the name
    // OWN-1.CATPart, which is taken. That one refusal leads to opening the existing file.
    const KDNIPdmObjNode_var spOwn = FileNode("CadPart", "OWN-1.CATPart", "OWN-1", {{"KdnHasFile", "false"}});
    ASSERT_EQ("ok", Outcome(KDNDocUtil::OpenDocumentInNewWindow(spOwn, &spIEditor, nullptr, nullptr)));
    EXPECT_EQ(Own, Storage(DocumentOf(spIEditor)));
    EXPECT_EQ(2u, Documents().size());

    // A file of the node's name left in the exchange folder is no stand-in
    // for a document that could not be made.
    FileOnly("Part", ExMapPath("Old.CATPart"), "OLD");
    // The new document would be called NEW-1.CATPart, which is free, so the name clash of the step
    // before cannot occur. What fails is the creation itself, and Old.CATPart must not be opened
    // in its place.
    const KDNIPdmObjNode_var spStale = FileNode("CadPart", "Old.CATPart", "NEW-1", {{"KdnHasFile", "false"}});
    // A fresh editor variable, because spIEditor still holds the document of the step before and
    // could not show that this call gave none.
    CATIEditor_var spIEditorOnStale;
    CATDocumentServices::FailNextNew(1);
    const HRESULT hr = KDNDocUtil::OpenDocumentInNewWindow(spStale, &spIEditorOnStale, nullptr, nullptr);
    // Switched off right after the call, so that a failure still waiting cannot hit the drawing
    // step or the next round.
    CATDocumentServices::ResetTestSwitches();
    EXPECT_TRUE(FAILED(hr));
    EXPECT_NE(std::string::npos, Outcome(hr).find("CATDocumentServices::New")) << Outcome(hr);
    kdn_test::ForgetError(hr);
    EXPECT_TRUE(!spIEditorOnStale);
    EXPECT_EQ(2u, Documents().size()) << "the old file stays closed";

    // A drawing gets no new document: the user's drawing of its name in the
    // exchange folder is the one opened.
    const std::string Sheet = FileOnly("CATDrawing", ExMapPath("Sheet.CATDrawing"));
    const KDNIPdmObjNode_var spSheet = FileNode("CadDrawing", "Sheet.CATDrawing", "SHEET-1", {{"KdnHasFile", "false"}});
    CATIEditor_var spIEditorOnSheet;
    ASSERT_EQ("ok", Outcome(KDNDocUtil::OpenDocumentInNewWindow(spSheet, &spIEditorOnSheet, nullptr, nullptr)));
    EXPECT_EQ(Sheet, Storage(DocumentOf(spIEditorOnSheet)));
    // ASM-1, OWN-1 and now the drawing; the stale file is not among them.
    EXPECT_EQ(3u, Documents().size());
    CATApplicationFrame::DeleteFrame();
    Delete_Session("test");
    KDNGlobVarsUtil::SetUseBatchMode();
    // The whole folder is emptied. In the next round a leftover ASM-1.CATProduct would turn the
    // first step from a creation into a name clash.
    for (const auto& Entry : std::filesystem::directory_iterator(m_ExMap)) std::filesystem::remove(Entry.path());
  }
}

}  // namespace
