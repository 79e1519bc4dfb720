// The PDM document through the document services: a window saved with
// SaveAs and opened again shows the same trees; documents the reader refuses
// end the open and change nothing; a document not fully read is never saved
// over, and the user is told; saved PDM nodes never replace the session's.

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "../KDNModelRepNodeCont/KDNRepTreeTestSupport.h"
#include "../../KDNModelDoc.m/LocalInterfaces/KDNKdnDocFile.h"
#include "../../KDNModelDoc.m/LocalInterfaces/KDNModelDocExtensions.h"
#include "CATDocument.h"
#include "CATDlgNotifyDriver.h"
#include "CATDocumentServices.h"
#include "CATFrmEditor.h"
#include "CATFrmNavigGraphicWindow.h"
#include "KDNModelTestPdmWindow.h"
#include "CATIDocAlias.h"
#include "CATIEditor.h"
#include "CATIPersistent.h"
#include "CATInit.h"
#include "KDNGlobVarsFakes.h"
#include "KDNIKdnDocInfo.h"
#include "KDNPdmSessionUtil.h"
#include "KDNTestSupport.h"

namespace kdndoc_document_test {

namespace fs = std::filesystem;
using kdn_rep_tree_test::PrintTrees;
using kdn_rep_tree_test::Relations;
using kdn_rep_tree_test::TreeObj;
using kdn_rep_tree_test::TreeRel;
using kdn_model_pdm_test::AttrXml;

const KDNNodeRelationInfo kDown("Part BOM", "LEFT_TO_RIGHT");

// T has A and B below it, A has C.
const std::string kGraph = TreeObj("T", "Assembly", AttrXml("name", "Träger & <Co>")) + TreeObj("A", "Assembly") +
                           TreeObj("B") + TreeObj("C") + TreeRel("R1", "T", "A") + TreeRel("R2", "T", "B") +
                           TreeRel("R3", "A", "C");
const std::string kTwoLevels =
    "T\n"
    "  R1 [Part BOM >]\n"
    "    A\n"
    "      R3 [Part BOM >]\n"
    "        C\n"
    "  R2 [Part BOM >]\n"
    "    B\n";

// Every entry below a folder with its bytes.
std::map<std::string, std::string> Snapshot(const std::string& iFolder) {
  std::map<std::string, std::string> Entries;
  for (const auto& Entry : fs::recursive_directory_iterator(iFolder))
    Entries[fs::relative(Entry.path(), iFolder).string()] =
        Entry.is_regular_file() ? kdn_test::ReadFile(Entry.path().string()) : std::string("dir");
  return Entries;
}

class KdnDocDocumentTest : public RepTreeTest {
 protected:
  void SetUp() override {
    RepTreeTest::SetUp();
    // A schema whose logins keep user and password.
    // A schema whose logins keep user and password and whose relation class
    // names its relationship (the display string of relation nodes).
    kdn_current_schema_test::SchemaXml Xml = kdn_model_pdm_test::PdmSchemaXml(
        "<sessionSettings><passwordEncryption name=\"MD5\"/></sessionSettings>");
    Xml.Replace("<relation name=\"Part BOM\" displayName=\"Part BOM\" icon=\"I_KdnPartBom\" createAllowed=\"true\" "
                "expandAllowed=\"true\"/>",
                "<relation name=\"Part BOM\" displayName=\"Part BOM\" icon=\"I_KdnPartBom\" createAllowed=\"true\" "
                "expandAllowed=\"true\"><leftToRightRelationship name=\"Children\"/></relation>");
    ASSERT_TRUE(SUCCEEDED(m_Schema.Install(Xml))) << m_Schema.LastError();
    m_pGlobal = KDNGVFakeGlobal::New();
    m_pGlobal->m_spPdmNodeCont = m_spPdmCont;
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(m_pGlobal);
    // Unattended: what the user is told goes to the information list.
    KDNGlobVarsUtil::SetScriptApiIsActive(TRUE);
    LogIn(true);
    m_Folder = m_Root.Path();
    m_Env.Set("TMPDIR", m_Root.Path());
  }
  void TearDown() override {
    // Closing the documents cleans their containers up.
    for (CATDocument* pDocument : m_Documents) {
      CATDocument* pInSession = nullptr;
      if (SUCCEEDED(CATDocumentServices::GetDocumentInSession(pDocument->StorageName(), pInSession)) &&
          pInSession == pDocument)
        EXPECT_EQ(S_OK, CATDocumentServices::Remove(*pDocument));
    }
    m_Documents.clear();
    for (CATFrmNavigGraphicWindow* pWindow : m_Windows) pWindow->Release();
    m_Windows.clear();
    if (m_pEditor) m_pEditor->Release();
    LogIn(false);
    KDNGlobVarsUtil::SetScriptApiIsActive(FALSE);
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(nullptr);
    // Null when the set-up stopped before it (its failure is what the run shows).
    if (m_pGlobal) m_pGlobal->Release();
    m_pGlobal = nullptr;
    RepTreeTest::TearDown();
  }

  static void LogIn(bool iLoggedIn) {
    KDNGlobVarsUtil::SetLoginOk(iLoggedIn ? TRUE : FALSE);
    if (iLoggedIn)
      ASSERT_EQ(S_OK, KDNPdmSessionUtil::SetSessionLoginInformation("designer", "secret", "<login/>", "Aras", "db"));
    else
      KDNPdmSessionUtil::ClearSessionLoginInformation();
  }

  std::string Path(const std::string& iName) const { return m_Folder + "/" + iName; }

  CATDocument* NewDocument() {
    CATDocument* pDocument = nullptr;
    EXPECT_EQ(S_OK, CATDocumentServices::New("KDNDocument", pDocument));
    if (pDocument) m_Documents.push_back(pDocument);
    return pDocument;
  }
  HRESULT Open(const std::string& iPath, CATDocument*& oDocument) {
    oDocument = nullptr;
    const HRESULT hr = CATDocumentServices::Open(iPath.c_str(), oDocument);
    if (oDocument) m_Documents.push_back(oDocument);
    return hr;
  }
  void Close(CATDocument* pDocument) {
    ASSERT_EQ(S_OK, CATDocumentServices::Remove(*pDocument));
    std::erase(m_Documents, pDocument);
  }

  // The document's window container, shown in a PDM window.
  KDNIRepNodeCont_var Container(CATDocument* pDocument) {
    CATInit_var spInit(pDocument);
    EXPECT_TRUE(!!spInit);
    KDNIRepNodeCont_var spCont(!!spInit ? spInit->GetRootContainer("KDNIRepNodeCont") : nullptr);
    EXPECT_TRUE(!!spCont);
    CATBoolean bShown = FALSE;
    if (!!spCont && SUCCEEDED(spCont->KdnFrmWindowPtrIsSet(&bShown)) && !bShown) {
      if (!m_pEditor) m_pEditor = new CATFrmEditor(nullptr);
      KDNModelTestPdmWindow* pWindow = new KDNModelTestPdmWindow("PDM window", m_pEditor);
      m_Windows.push_back(pWindow);
      EXPECT_EQ(S_OK, pWindow->Show(spCont));
    }
    return spCont;
  }
  static KDNEKdnDocInfoOnDoc* Info(CATDocument* pDocument) { return KDNEKdnDocInfoOnDoc::Of(pDocument); }

  // The trees of the example graph in the document's window: T with two
  // levels below it.
  void ShowGraph(CATDocument* pDocument) {
    const KDNIRepNodeCont_var spCont = Container(pDocument);
    ASSERT_EQ(S_OK, Read(kGraph));
    // The default root the window started with has lost its PDM node.
    CATListValCATBaseUnknown_var Roots;
    ASSERT_EQ(S_OK, spCont->GetRepRootNodes(&Roots, FALSE, TRUE));
    for (int i = 1; i <= Roots.Size(); i++) {
      KDNIRepNode_var spRoot(Roots[i]);
      ASSERT_EQ(S_OK, spCont->RecursiveRemoveRepTree(&spRoot, FALSE, FALSE));
    }
    const CATListValKDNNodeRelationInfo Down = Relations({kDown});
    ASSERT_EQ(S_OK, spCont->UpdateRepTrees(Pdm("T"), &Down, TRUE, NULL, NULL, TRUE));
    Stamp({"R3", "C"});
    ASSERT_EQ(S_OK, spCont->UpdateRepTree(RepOf(spCont, "A"), &Down, FALSE, NULL, NULL, TRUE, TRUE, FALSE, 0, NULL));
    ASSERT_EQ(kTwoLevels, PrintTrees(spCont));
  }

  // The lines of the information list holding the text.
  int InfoLines(const std::string& iText) const {
    int iCount = 0;
    for (const std::string& Line : m_pGlobal->m_InfoList) iCount += Line.find(iText) != std::string::npos;
    return iCount;
  }
  std::string InfoText() const {
    std::string Text;
    for (const std::string& Line : m_pGlobal->m_InfoList) Text += Line + "\n";
    return Text;
  }

  kdn_test::TempFolder m_Root{"kdn-kdndoc-document"};
  kdn_test::EnvGuard m_Env;
  std::string m_Folder;
  KDNGVFakeGlobal* m_pGlobal = nullptr;
  std::vector<CATDocument*> m_Documents;
  std::vector<CATFrmNavigGraphicWindow*> m_Windows;
  CATFrmEditor* m_pEditor = nullptr;
};

TEST_F(KdnDocDocumentTest, SavedWindowOpensAgainWithTheSameTrees) {
  CATDocument* pDocument = NewDocument();
  ASSERT_NE(pDocument, nullptr);
  EXPECT_EQ("KDNDoc", kdn_test::Narrow(pDocument->GetType()));
  ShowGraph(pDocument);
  EXPECT_FALSE(CATIPersistent_var(pDocument)->Dirty());

  const std::string Doc = Path("Window1.KDNDoc");
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, Doc.c_str())) << InfoText();
  EXPECT_EQ("PK", kdn_test::ReadFile(Doc).substr(0, 2));
  EXPECT_EQ(1u, Snapshot(m_Folder).size()) << "the document and nothing else";
  EXPECT_EQ(Doc, kdn_test::Narrow(Info(pDocument)->GetFilePath()));
  EXPECT_EQ(KDNEKdnDocInfoOnDoc::FullyRead, Info(pDocument)->GetContentState());

  // The saved member holds the seven attributes of each tree node and the
  // PDM nodes once each.
  KDNKdnDocContent Saved;
  ASSERT_EQ(S_OK, KDNKdnDocFile::ReadDocument(Doc.c_str(), &Saved));
  ASSERT_EQ(1u, Saved.RootRecords.size());
  EXPECT_EQ("T", kdn_test::Narrow(Saved.RootRecords[0].usPdmKey));
  EXPECT_EQ("R1|R2", kdn_test::Join(Saved.RootRecords[0].DirectChildPdmKeys, "|"));
  EXPECT_EQ(6u, Saved.OtherRecords.size());
  EXPECT_EQ(7u, kdn_test::ChildElements(Saved.spPdmNodesElement).size());
  Close(pDocument);

  // Opened in the same session: the same trees in a new container.
  CATDocument* pOpened = nullptr;
  ASSERT_EQ(S_OK, Open(Doc, pOpened));
  ASSERT_NE(pOpened, nullptr);
  const KDNIRepNodeCont_var spOpened = Container(pOpened);
  EXPECT_EQ(kTwoLevels, PrintTrees(spOpened));
  EXPECT_TRUE(Info(pOpened)->GetLoadedFromKdnDoc());
  EXPECT_EQ(KDNEKdnDocInfoOnDoc::FullyRead, Info(pOpened)->GetContentState());
  EXPECT_EQ(1u, Snapshot(m_Folder).size()) << "nothing unpacked beside the document";

  // Saved again in place, and once more under a new name.
  ASSERT_EQ(S_OK, CATDocumentServices::Save(*pOpened));
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pOpened, Path("Window2.KDNDoc").c_str()));
  KDNKdnDocContent Again;
  ASSERT_EQ(S_OK, KDNKdnDocFile::ReadDocument(Path("Window2.KDNDoc").c_str(), &Again));
  EXPECT_EQ(Saved.OtherRecords.size(), Again.OtherRecords.size());
  EXPECT_EQ(0, InfoLines("")) << "nothing told to the user";
}

// A PDM node shown twice (C below A and below B) is saved once; node texts
// far longer than the pieces a section is assembled from (T's name, C's name
// and description) arrive whole, with the nodes after them.
TEST_F(KdnDocDocumentTest, SharedNodesAreSavedOnceAndLongTextsWhole) {
  std::string Long;
  for (int i = 0; Long.size() < 600000; i++) Long += std::to_string(i) + ";";
  const std::string LongT = "T:" + Long;
  const std::string LongC = "C:" + Long;
  CATDocument* pDocument = NewDocument();
  const KDNIRepNodeCont_var spCont = Container(pDocument);
  ASSERT_EQ(S_OK, Read(TreeObj("T", "Assembly", AttrXml("name", LongT)) + TreeObj("A", "Assembly") +
                       TreeObj("B", "Assembly") + TreeObj("C", "Component", AttrXml("name", LongC) +
                                                              AttrXml("description", LongC)) +
                       TreeRel("R1", "T", "A") + TreeRel("R2", "T", "B") + TreeRel("R3", "A", "C") +
                       TreeRel("R4", "B", "C")));
  CATListValCATBaseUnknown_var Roots;
  ASSERT_EQ(S_OK, spCont->GetRepRootNodes(&Roots, FALSE, TRUE));
  for (int i = 1; i <= Roots.Size(); i++) {
    KDNIRepNode_var spRoot(Roots[i]);
    ASSERT_EQ(S_OK, spCont->RecursiveRemoveRepTree(&spRoot, FALSE, FALSE));
  }
  const CATListValKDNNodeRelationInfo Down = Relations({kDown});
  ASSERT_EQ(S_OK, spCont->UpdateRepTrees(Pdm("T"), &Down, TRUE, NULL, NULL, TRUE));
  for (const char* pcParent : {"A", "B"}) {
    Stamp({pcParent[0] == 'A' ? "R3" : "R4", "C"});
    ASSERT_EQ(S_OK,
              spCont->UpdateRepTree(RepOf(spCont, pcParent), &Down, FALSE, NULL, NULL, TRUE, TRUE, FALSE, 0, NULL));
  }
  const std::string Trees = PrintTrees(spCont);
  int iShownC = 0;
  for (size_t Pos = Trees.find("        C\n"); Pos != std::string::npos; Pos = Trees.find("        C\n", Pos + 1))
    iShownC++;
  ASSERT_EQ(2, iShownC) << Trees;

  const std::string Doc = Path("Shared.KDNDoc");
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, Doc.c_str())) << InfoText();
  KDNKdnDocContent Saved;
  ASSERT_EQ(S_OK, KDNKdnDocFile::ReadDocument(Doc.c_str(), &Saved));
  ASSERT_EQ(1u, Saved.RootRecords.size());
  EXPECT_EQ(8u, Saved.OtherRecords.size());
  // T, A, B, C and R1 to R4: C once although two tree nodes show it; T's
  // name whole.
  std::vector<std::string> Keys;
  std::string SavedNameOfT;
  for (const CATIDOMElement_var& spNode : kdn_test::ChildElements(Saved.spPdmNodesElement)) {
    std::map<std::string, std::string> Attributes;
    for (const CATIDOMElement_var& spAttribute : kdn_test::ChildElements(spNode))
      Attributes[kdn_test::AttributeOf(spAttribute, "name")] = kdn_test::TextOf(spAttribute);
    Keys.push_back(Attributes["id"]);
    if (Attributes["id"] == "T") SavedNameOfT = Attributes["name"];
  }
  std::sort(Keys.begin(), Keys.end());
  std::string KeyText;
  for (const std::string& Key : Keys) KeyText += (KeyText.empty() ? "" : "|") + Key;
  EXPECT_EQ("A|B|C|R1|R2|R3|R4|T", KeyText);
  EXPECT_TRUE(SavedNameOfT == LongT) << SavedNameOfT.size();
  Close(pDocument);

  // Opened after C left the session: it comes back whole from the document,
  // and so do the trees.
  ASSERT_EQ(S_OK, m_spPdmCont->RemoveNodeFromPdmGraph("C", FALSE, FALSE, FALSE, NULL));
  CATDocument* pOpened = nullptr;
  ASSERT_EQ(S_OK, Open(Doc, pOpened));
  EXPECT_EQ(Trees, PrintTrees(Container(pOpened)));
  for (const char* pcName : {"name", "description"}) {
    KDNINodeAttributes_var spAttributes(Pdm("C"));
    ASSERT_TRUE(!!spAttributes);
    CATUnicodeString usValue;
    ASSERT_EQ(S_OK, spAttributes->GetStringAttributeValue(pcName, &usValue, FALSE, FALSE)) << pcName;
    EXPECT_TRUE(kdn_test::Narrow(usValue) == LongC) << pcName << ": " << usValue.GetLengthInChar();
  }
  EXPECT_EQ(KDNEKdnDocInfoOnDoc::FullyRead, Info(pOpened)->GetContentState());
}

// A document-structure relation of another class than the session's own
// (M, of the main class "BOM") is saved with its object below it and opens
// with it again, the window complete.
TEST_F(KdnDocDocumentTest, ARelationOfAnotherDocumentStructureClassOpensWithItsObject) {
  kdn_current_schema_test::SchemaXml Xml = kdn_model_pdm_test::PdmSchemaXml(
      "<sessionSettings><passwordEncryption name=\"MD5\"/></sessionSettings>"
      "<relation name=\"Link BOM\" displayName=\"Link BOM\" icon=\"I_KdnLink\" createAllowed=\"true\" "
      "expandAllowed=\"true\"><leftToRightRelationship name=\"Linked\"/></relation>");
  Xml.Replace("<relation name=\"Part BOM\" displayName=\"Part BOM\" icon=\"I_KdnPartBom\" createAllowed=\"true\" "
              "expandAllowed=\"true\"/>",
              "<relation name=\"Part BOM\" displayName=\"Part BOM\" icon=\"I_KdnPartBom\" createAllowed=\"true\" "
              "expandAllowed=\"true\"><leftToRightRelationship name=\"Children\"/></relation>");
  ASSERT_TRUE(SUCCEEDED(m_Schema.Install(Xml))) << m_Schema.LastError();
  ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaDocStructRelType", "Part BOM"}, {"CadDocStructMainClass", "BOM"}}));
  LogIn(true);
  CATDocument* pDocument = NewDocument();
  const KDNIRepNodeCont_var spCont = Container(pDocument);
  ASSERT_EQ(S_OK, Read(TreeObj("T", "Assembly") + TreeObj("A", "Assembly") + TreeObj("B", "Assembly") +
                       TreeObj("C") + TreeRel("R1", "T", "A") + TreeRel("M", "A", "B", "", "Link BOM") +
                       TreeRel("R2", "B", "C")));
  CATListValCATBaseUnknown_var Roots;
  ASSERT_EQ(S_OK, spCont->GetRepRootNodes(&Roots, FALSE, TRUE));
  for (int i = 1; i <= Roots.Size(); i++) {
    KDNIRepNode_var spRoot(Roots[i]);
    ASSERT_EQ(S_OK, spCont->RecursiveRemoveRepTree(&spRoot, FALSE, FALSE));
  }
  const CATListValKDNNodeRelationInfo Both = Relations({kDown, KDNNodeRelationInfo("Link BOM", "LEFT_TO_RIGHT")});
  ASSERT_EQ(S_OK, spCont->UpdateRepTrees(Pdm("T"), &Both, FALSE, NULL, NULL, TRUE));
  const std::string Trees =
      "T\n"
      "  R1 [Part BOM >]\n"
      "    A\n"
      "      M [Link BOM >]\n"
      "        B\n"
      "          R2 [Part BOM >]\n"
      "            C\n";
  ASSERT_EQ(Trees, PrintTrees(spCont));
  const std::string Doc = Path("Linked.KDNDoc");
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, Doc.c_str())) << InfoText();
  Close(pDocument);

  CATDocument* pOpened = nullptr;
  ASSERT_EQ(S_OK, Open(Doc, pOpened));
  EXPECT_EQ(Trees, PrintTrees(Container(pOpened)));
  EXPECT_EQ(KDNEKdnDocInfoOnDoc::FullyRead, Info(pOpened)->GetContentState());
}

TEST_F(KdnDocDocumentTest, SessionNodesStayAndMissingOnesComeFromTheDocument) {
  CATDocument* pDocument = NewDocument();
  ShowGraph(pDocument);
  const std::string Doc = Path("Window1.KDNDoc");
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, Doc.c_str())) << InfoText();
  Close(pDocument);

  // After the save the server tells a newer name of T, and C with its
  // relation leaves the session.
  ASSERT_EQ(S_OK, Read(TreeObj("T", "Assembly", AttrXml("name", "newer"))));
  const KDNIPdmNode_var spT = Pdm("T");
  ASSERT_EQ(S_OK, m_spPdmCont->RemoveNodeFromPdmGraph("C", FALSE, FALSE, FALSE, NULL));
  CATBoolean bFound = TRUE;
  KDNIPdmNode_var spGone;
  ASSERT_EQ(S_OK, m_spPdmCont->GetPdmNodeByKey("C", &spGone, &bFound));
  ASSERT_FALSE(bFound);

  CATDocument* pOpened = nullptr;
  ASSERT_EQ(S_OK, Open(Doc, pOpened));
  EXPECT_EQ(kTwoLevels, PrintTrees(Container(pOpened)));
  // T is the session's own node with the newer name; C is back.
  EXPECT_TRUE(CATBaseUnknown_var::IsSameComponent(spT, Pdm("T")));
  CATUnicodeString usName;
  KDNINodeAttributes_var spAttributes(Pdm("T"));
  ASSERT_TRUE(!!spAttributes);
  ASSERT_EQ(S_OK, spAttributes->GetStringAttributeValue("name", &usName, FALSE, FALSE));
  EXPECT_EQ("newer", kdn_test::Narrow(usName));
  EXPECT_TRUE(!!Pdm("C"));
  EXPECT_EQ(KDNEKdnDocInfoOnDoc::FullyRead, Info(pOpened)->GetContentState());
}

TEST_F(KdnDocDocumentTest, HostileDocumentsAreRefusedAndChangeNothing) {
  CATDocument* pDocument = NewDocument();
  ShowGraph(pDocument);
  const std::string Good = Path("Good.KDNDoc");
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, Good.c_str()));
  Close(pDocument);

  auto Member = [](const std::string& iRoots, const std::string& iOthers, const std::string& iPdm) {
    return "<kdnDoc version=\"1.0\"><rootRepNodes>" + iRoots + "</rootRepNodes><otherRepNodes>" + iOthers +
           "</otherRepNodes>" + iPdm + "</kdnDoc>";
  };
  auto Rep = [](const std::string& iTag, const std::string& iRepKey, const std::string& iPdmKey,
                const std::string& iChildren) {
    return "<" + iTag + "><a name=\"RepKey\">" + iRepKey + "</a><a name=\"PdmKey\">" + iPdmKey +
           "</a><a name=\"DirectChildKeys\">" + iChildren + "</a></" + iTag + ">";
  };
  const std::string Nodes = "<pdmNodes>" + TreeObj("X", "Assembly") + "</pdmNodes>";
  struct Case {
    const char* what;
    std::string member;  // written by the document writer; empty: raw bytes
    std::string bytes;
  };
  const std::vector<Case> Cases{
      {"no archive", "", "this is no archive but longer than ten bytes"},
      {"a truncated archive", "", kdn_test::ReadFile(Good).substr(0, 60)},
      {"a cycle through the children",
       Member(Rep("o", "X-Rep-1", "X", "X-Rep-2"), Rep("r", "X-Rep-2", "X", "X-Rep-3") + Rep("o", "X-Rep-3", "X", "X-Rep-2"),
              Nodes),
       ""},
      {"a child of two parents",
       Member(Rep("o", "X-Rep-1", "X", "X-Rep-2") + Rep("o", "X-Rep-4", "X", "X-Rep-2"), Rep("r", "X-Rep-2", "X", ""),
              Nodes),
       ""},
      {"two pdmNodes", Member("", "", Nodes + Nodes), ""},
      {"no otherRepNodes", "<kdnDoc><rootRepNodes/>" + Nodes + "</kdnDoc>", ""},
  };
  for (const Case& c : Cases) {
    const std::string Doc = Path("Hostile.KDNDoc");
    if (c.member.empty())
      kdn_test::WriteFile(Doc, c.bytes);
    else {
      fs::remove(Doc);
      ASSERT_EQ(S_OK, KDNKdnDocFile::WriteDocument(Doc.c_str(), c.member.c_str(), 1)) << c.what;
    }
    const auto Before = Snapshot(m_Folder);
    const int iLiveConts = CATGetLiveComponents("KDNRepNodeCont");
    CATDocument* pOpened = nullptr;
    EXPECT_TRUE(FAILED(Open(Doc, pOpened))) << c.what;
    EXPECT_EQ(nullptr, pOpened) << c.what;
    CATDocument* pInSession = nullptr;
    EXPECT_TRUE(FAILED(CATDocumentServices::GetDocumentInSession(Doc.c_str(), pInSession))) << c.what;
    EXPECT_EQ(Before, Snapshot(m_Folder)) << c.what;
    EXPECT_EQ(iLiveConts, CATGetLiveComponents("KDNRepNodeCont")) << c.what;
    CATBoolean bFound = TRUE;
    KDNIPdmNode_var spX;
    ASSERT_EQ(S_OK, m_spPdmCont->GetPdmNodeByKey("X", &spX, &bFound));
    EXPECT_FALSE(bFound) << c.what << ": nothing merged into the session";
  }
}

// Documents written by hand, opened through the document services: of two
// saved nodes below the roots with one tree-node key the later one is
// rebuilt; a root may share its key with another root or with a node below
// the roots; saved nodes no root reaches are passed over. Each opens whole,
// except where a saved node the rebuild reaches lacks one of its attributes.
TEST_F(KdnDocDocumentTest, RepKeysMetAgainAndStrayNodesOpenAsTheirTreesSay) {
  // One saved tree node: tag, key, PDM key, relations to display (all "Part
  // BOM" downwards), child keys and the children's PDM keys, display text.
  auto Rep = [](const std::string& iTag, const std::string& iRepKey, const std::string& iPdmKey, bool bDown,
                const std::string& iChildKeys, const std::string& iChildPdmKeys, const std::string& iDisplay) {
    return "<" + iTag + "><a name=\"RepKey\">" + iRepKey + "</a><a name=\"PdmKey\">" + iPdmKey +
           "</a><a name=\"RelationNames\">" + (bDown ? "Part BOM" : "") + "</a><a name=\"RelationDirections\">" +
           (bDown ? "LEFT_TO_RIGHT" : "") + "</a><a name=\"DirectChildKeys\">" + iChildKeys +
           "</a><a name=\"DirectChildPdmKeys\">" + iChildPdmKeys + "</a><a name=\"DisplayString\">" + iDisplay +
           "</a></" + iTag + ">";
  };
  // The saved nodes of kTwoLevels below T, A's under the key given.
  auto Below = [&](const std::string& iKeyOfA, const std::string& iA) {
    return Rep("r", "R1-Rep-2", "R1", false, iKeyOfA, "A", "R1") + iA +
           Rep("r", "R2-Rep-4", "R2", false, "B-Rep-5", "B", "R2") + Rep("o", "B-Rep-5", "B", false, "", "", "B") +
           Rep("r", "R3-Rep-6", "R3", false, "C-Rep-7", "C", "R3") + Rep("o", "C-Rep-7", "C", false, "", "", "C");
  };
  auto RootT = [&](const std::string& iKey) { return Rep("o", iKey, "T", true, "R1-Rep-2|R2-Rep-4", "R1|R2", "T"); };
  auto A = [&](const std::string& iKey) { return Rep("o", iKey, "A", true, "R3-Rep-6", "R3", "A"); };
  const std::string LeafA = Rep("o", "A-Rep-3", "A", false, "", "", "A without children");
  struct Case {
    const char* what;
    std::string roots, others;
    std::string trees;
    KDNEKdnDocInfoOnDoc::ContentState state = KDNEKdnDocInfoOnDoc::FullyRead;
  };
  // A without its display text: its rebuild, the last one, cannot run.
  const std::string AWithoutDisplay =
      "<o><a name=\"RepKey\">A-Rep-3</a><a name=\"PdmKey\">A</a><a name=\"RelationNames\">Part BOM</a>"
      "<a name=\"RelationDirections\">LEFT_TO_RIGHT</a><a name=\"DirectChildKeys\">R3-Rep-6</a>"
      "<a name=\"DirectChildPdmKeys\">R3</a></o>";
  const std::vector<Case> Cases{
      {"the later of two nodes of one key is rebuilt", RootT("T-Rep-1"),
       Below("A-Rep-3", LeafA) + A("A-Rep-3"), kTwoLevels},
      {"the earlier node of the key is not looked at", RootT("T-Rep-1"),
       Below("A-Rep-3", Rep("o", "A-Rep-3", "A", true, "Z-Rep-9", "Z", "names nothing") + A("A-Rep-3")), kTwoLevels},
      {"a node below the roots with a root's key", RootT("T-Rep-1"), Below("T-Rep-1", A("T-Rep-1")), kTwoLevels},
      {"two roots of one key", Rep("o", "K-Rep-1", "C", false, "", "", "C") + RootT("K-Rep-1"),
       Below("A-Rep-3", A("A-Rep-3")), "C\n" + kTwoLevels},
      {"saved nodes no root reaches", RootT("T-Rep-1"),
       Rep("o", "X-Rep-8", "A", true, "X-Rep-9", "R3", "stray") + Below("A-Rep-3", A("A-Rep-3")) +
           Rep("r", "X-Rep-9", "R3", false, "X-Rep-8", "A", "stray"),
       kTwoLevels},
      {"a saved node without an attribute ends the reading there", RootT("T-Rep-1"),
       Below("A-Rep-3", AWithoutDisplay),
       "T\n  R1 [Part BOM >]\n    A\n  R2 [Part BOM >]\n    B\n", KDNEKdnDocInfoOnDoc::PartlyRead},
  };
  const std::string Nodes = "<pdmNodes>" + kGraph + "</pdmNodes>";
  const std::string Doc = Path("ByHand.KDNDoc");
  for (const Case& c : Cases) {
    const std::string Member = "<kdnDoc version=\"1.0\"><rootRepNodes>" + c.roots + "</rootRepNodes><otherRepNodes>" +
                               c.others + "</otherRepNodes>" + Nodes + "</kdnDoc>";
    fs::remove(Doc);
    ASSERT_EQ(S_OK, KDNKdnDocFile::WriteDocument(Doc.c_str(), Member.c_str(), 1)) << c.what;
    CATDocument* pOpened = nullptr;
    const HRESULT hr = Open(Doc, pOpened);
    EXPECT_EQ(S_OK, hr) << c.what << ": " << kdn_test::ErrorTextOf(hr);
    if (!pOpened) {
      ADD_FAILURE() << c.what << ": not opened";
      continue;
    }
    EXPECT_EQ(c.trees, PrintTrees(Container(pOpened))) << c.what;
    EXPECT_EQ(c.state, Info(pOpened)->GetContentState()) << c.what;
    Close(pOpened);
  }
  EXPECT_EQ(0, InfoLines("")) << InfoText();
}

TEST_F(KdnDocDocumentTest, ADocumentNotFullyReadIsNeverSavedOverAndTheUserIsTold) {
  CATDocument* pDocument = NewDocument();
  ShowGraph(pDocument);
  const std::string Doc = Path("Window1.KDNDoc");
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, Doc.c_str())) << InfoText();
  Close(pDocument);
  const std::string Saved = kdn_test::ReadFile(Doc);

  // Opened while nobody is logged in: the window shows the default root
  // only, and its save would lose the saved trees.
  LogIn(false);
  CATDocument* pOpened = nullptr;
  ASSERT_EQ(S_OK, Open(Doc, pOpened));
  EXPECT_EQ(KDNEKdnDocInfoOnDoc::NotRead, Info(pOpened)->GetContentState());
  EXPECT_EQ(1, InfoLines("Please log in before you open a PDM window.")) << InfoText();
  Container(pOpened);
  EXPECT_TRUE(FAILED(CATDocumentServices::Save(*pOpened)));
  EXPECT_TRUE(FAILED(CATDocumentServices::SaveAs(*pOpened, Doc.c_str())));
  EXPECT_EQ(Saved, kdn_test::ReadFile(Doc));
  EXPECT_EQ(2, InfoLines("could not be saved")) << InfoText();
  // Under another name it is saved, and that file is its own from then on.
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pOpened, Path("Other.KDNDoc").c_str()));
  ASSERT_EQ(S_OK, CATDocumentServices::Save(*pOpened));
  EXPECT_EQ(Saved, kdn_test::ReadFile(Doc));
  Close(pOpened);

  // The placeholder of a new document counts as absent: the first save
  // writes over it.
  LogIn(true);
  const std::string New = Path("New.KDNDoc");
  kdn_test::WriteFile(New, "<dummy/>\n\n");
  CATDocument* pNew = nullptr;
  ASSERT_EQ(S_OK, Open(New, pNew));
  EXPECT_EQ(KDNEKdnDocInfoOnDoc::NothingToRead, Info(pNew)->GetContentState());
  EXPECT_FALSE(Info(pNew)->GetLoadedFromKdnDoc());
  Container(pNew);
  ASSERT_EQ(S_OK, CATDocumentServices::Save(*pNew));
  EXPECT_EQ("PK", kdn_test::ReadFile(New).substr(0, 2));

  // Saved into bytes (the window as part of another document): refused with
  // a box that tells the user, nothing written.
  const std::string Written = kdn_test::ReadFile(New);
  CATIPersistent_var spPersistent(pNew);
  ASSERT_TRUE(!!spPersistent);
  KDNGlobVarsUtil::SetScriptApiIsActive(FALSE);
  CATDlgNotifyDriver::Reset();
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::OK);
  spPersistent->SaveAs_B(_SEQUENCE_octet{'N', 'e', 'w'}, TRUE);
  const std::vector<CATDlgNotifyDriver::Box> Boxes = CATDlgNotifyDriver::TakeShownBoxes();
  KDNGlobVarsUtil::SetScriptApiIsActive(TRUE);
  ASSERT_EQ(1u, Boxes.size());
  EXPECT_EQ("Saving a PDM window", kdn_test::Narrow(Boxes[0].title));
  EXPECT_EQ("A PDM window cannot be saved into another document. Save it as a file of its own.",
            kdn_test::Narrow(Boxes[0].text));
  EXPECT_EQ(Written, kdn_test::ReadFile(New));
  CATDlgNotifyDriver::Reset();
}

TEST_F(KdnDocDocumentTest, InformationEditorAndAlias) {
  CATDocument* pDocument = NewDocument();
  KDNIKdnDocInfo_var spInfo(pDocument);
  ASSERT_TRUE(!!spInfo);
  EXPECT_TRUE(spInfo->GetCompressFile());
  EXPECT_EQ("", kdn_test::Narrow(spInfo->GetTempSuffix()));
  EXPECT_FALSE(spInfo->GetLoadedFromKdnDoc());
  KDNIRepNodeCont_var spCont;
  ASSERT_EQ(S_OK, spInfo->GetRepNodeContainer(&spCont));
  EXPECT_TRUE(CATBaseUnknown_var::IsSameComponent(spCont, Container(pDocument)));
  EXPECT_EQ("DEFAULT_ROOT_NODE\n", PrintTrees(spCont)) << "the window starts with the default root";

  // A window whose every tree was removed still reaches its container and
  // is saved.
  CATListValCATBaseUnknown_var Roots;
  ASSERT_EQ(S_OK, spCont->GetRepRootNodes(&Roots, FALSE, TRUE));
  for (int i = 1; i <= Roots.Size(); i++) {
    KDNIRepNode_var spRoot(Roots[i]);
    ASSERT_EQ(S_OK, spCont->RecursiveRemoveRepTree(&spRoot, FALSE, FALSE));
  }
  EXPECT_EQ("", PrintTrees(spCont));
  KDNIRepNodeCont_var spAgain;
  ASSERT_EQ(S_OK, spInfo->GetRepNodeContainer(&spAgain));
  EXPECT_TRUE(CATBaseUnknown_var::IsSameComponent(spAgain, spCont));
  const std::string Doc = Path("Empty.KDNDoc");
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, Doc.c_str())) << InfoText();
  EXPECT_EQ("PK", kdn_test::ReadFile(Doc).substr(0, 2));

  CATIEditor_var spEditor(pDocument);
  ASSERT_TRUE(!!spEditor);
  CATFrmEditor* pEditor = spEditor->GetEditor();
  ASSERT_NE(pEditor, nullptr);
  EXPECT_EQ(pEditor, spEditor->GetEditor());
  EXPECT_EQ(pDocument, pEditor->GetDocument());
}

}  // namespace kdndoc_document_test
