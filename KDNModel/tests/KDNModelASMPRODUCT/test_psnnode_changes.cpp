// Child-instance change detection of the product node data over a real
// product structure, the real load registry and a real PDM graph: the
// snapshot taken at load, the comparison after the user edited the structure,
// and what the next update would send (relations to create and to remove,
// positions to send). A read that fails makes the comparison fail, so that
// nothing is created twice or removed because a child could not be read.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATCSO.h"
#include "CATFrmEditor.h"
#include "CATIDOMElement.h"
#include "CATIEditor.h"
#include "CATIMovable.h"
#include "CATIPrdProperties.h"
#include "CATIProduct.h"
#include "CATMathTransformation.h"
#include "CATSessionServices.h"
#include "KDNContextProcess.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPsnNode.h"
#include "KDNLoadManager.h"
#include "KDNModelPdmTestSupport.h"
#include "KDNPsnNodeTestFixture.h"
#include "KDNStubLoadCtx.h"
#include "KDNSyncReason.h"
#include "KDNSyncWalkAnswers.h"
#include "KDNTestSupport.h"

namespace kdn_psn_changes_test {

using kdn_model_pdm_test::AttrXml;
using kdn_model_pdm_test::Entries;
using kdn_model_pdm_test::KdnInfoXml;

// The strings joined by ", " ("-" for none).
inline std::string Joined(const CATListValCATUnicodeString& List) {
  if (List.Size() == 0) return "-";
  std::string Text;
  for (int i = 1; i <= List.Size(); i++) Text += (i > 1 ? ", " : "") + List[i].ConvertToStdString();
  return Text;
}

// The instance names of the products joined by ", " ("-" for none).
inline std::string Names(const CATListValCATBaseUnknown_var& Products) {
  if (Products.Size() == 0) return "-";
  std::string Text;
  for (int i = 1; i <= Products.Size(); i++) {
    CATUnicodeString usName;
    CATIProduct_var spProduct(Products[i]);
    if (!!spProduct) spProduct->GetPrdInstanceName(usName);
    Text += (i > 1 ? ", " : "") + usName.ConvertToStdString();
  }
  return Text;
}

// A structure of its own beside the shared fixture's: an assembly ASM with
// PartA.1 and PartA.2 of PART-A and PartB.1 of PART-B, all known to PDM
// (parts, structure relations carrying their CATIA instance names, the load
// registry's links), and PART-C, a part PDM does not hold below ASM.
class PsnChangesTest : public kdn_psn_fixture::PsnNodeTest {
 protected:
  void SetUp() override {
    kdn_psn_fixture::PsnNodeTest::SetUp();
    m_SchemaXml.Add("<partClasses baseClassName=\"Part\">"
                    "<partClassName name=\"Assembly\" canHaveSubParts=\"true\"/>"
                    "<partClassName name=\"Component\" canHaveSubParts=\"false\"/>"
                    "</partClasses>")
        .Add("<object name=\"Assembly\" displayName=\"Assembly\" icon=\"I_KdnAssembly\"/>")
        .Add("<object name=\"Component\" displayName=\"Component\" icon=\"I_KdnComponent\"/>")
        .Add("<object name=\"CAD Part\" displayName=\"CAD Part\" icon=\"I_KdnDocument\"/>")
        .Add("<relation name=\"Part BOM\" displayName=\"Part BOM\" icon=\"I_KdnPartBom\" createAllowed=\"true\" "
             "expandAllowed=\"true\"/>");
    InstallSchema();
  }

  // The folder of the structure's files (the exchange folder when set so).
  std::filesystem::path Dir() const { return m_bInExMap ? m_ExMap : m_Folder / "changes"; }

  void WriteDoc(const std::string& iName, const std::string& iType, const std::string& iContent) const {
    std::ofstream(Dir() / iName, std::ios::binary) << "CATStandInDocument\t1\t" << iType << "\n"
                                                    << iContent << "end\n";
  }

  // Opens the assembly (and with it its parts) and PART-C.
  void OpenAssembly() {
    std::filesystem::create_directories(Dir());
    WriteDoc("PART-A.CATPart", "CATPart", "product\t1\tPART-A\n");
    WriteDoc("PART-B.CATPart", "CATPart", "product\t1\tPART-B\n");
    WriteDoc("PART-C.CATPart", "CATPart", "product\t1\tPART-C\n");
    WriteDoc("ASM.CATProduct", "CATProduct",
             "product\t1\tASM\n"
             "instance\t1\tPartA.1\tfile\tPART-A.CATPart\t\n"
             "instance\t1\tPartA.2\tfile\tPART-A.CATPart\t\n"
             "instance\t1\tPartB.1\tfile\tPART-B.CATPart\t\n");
    CATDocument* pAsm = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::Open((Dir() / "ASM.CATProduct").string().c_str(), pAsm));
    m_spAsm = kdn_psn_fixture::PsnRootOf(pAsm);
    ASSERT_TRUE(!!m_spAsm);
    CATDocument* pPartC = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::Open((Dir() / "PART-C.CATPart").string().c_str(), pPartC));
    m_spPartCRef = kdn_psn_fixture::PsnRootOf(pPartC);
    ASSERT_TRUE(!!m_spPartCRef);
  }


  // The PDM container of the session.
  static KDNIPdmNodeCont_var Cont() {
    KDNIPdmNodeCont_var spCont;
    EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spCont));
    return spCont;
  }
  static KDNIPdmNode_var Node(const char* iKey) {
    KDNIPdmNode_var spNode;
    CATBoolean bFound = FALSE;
    EXPECT_EQ(S_OK, Cont()->GetPdmNodeByKey(iKey, &spNode, &bFound));
    EXPECT_TRUE(bFound) << iKey;
    return spNode;
  }
  static std::string PartXml(const char* iKey, const char* iClass, const char* iPartNumber) {
    return kdn_model_pdm_test::ObjectXml(iKey, iClass, KdnInfoXml({{"CatiaPartNumber", iPartNumber}}));
  }
  // A structure relation below ASM, its position as saved in PDM the
  // identity.
  // Without an instance name the relation carries no CATIA instance name;
  // with a relation key it carries the key of its instance relation.
  static std::string RelXml(const char* iKey, const char* iRight, const char* iInstanceName,
                            const char* iRelationKey = nullptr) {
    Entries Info;
    if (iInstanceName) Info.push_back({"CatiaInstanceName", iInstanceName});
    if (iRelationKey) Info.push_back({"KdnRelationKey", iRelationKey});
    for (const char* Cell : {"11", "12", "13", "21", "22", "23", "31", "32", "33", "41", "42", "43"}) {
      const bool bDiagonal = Cell[0] == Cell[1];
      Info.push_back({std::string("CatiaMatrix") + Cell, bDiagonal ? "1.0" : "0.0"});
    }
    return kdn_model_pdm_test::RelationXml(iKey, "Part BOM",
                                           AttrXml("itemtype", "Part BOM") + AttrXml("source_id", "P-ASM") +
                                               AttrXml("related_id", iRight) + KdnInfoXml(Info));
  }
  // Reads the objects and relations into the session's container.
  static void Read(const std::string& iBody) {
    CATIDOMElement_var spRoot =
        kdn_test::ParseRoot(("<response><function>" + iBody + "</function></response>").c_str());
    ASSERT_TRUE(!!spRoot);
    ASSERT_EQ(S_OK, Cont()->UpdatePdmGraph(spRoot, nullptr, nullptr, "function", FALSE, TRUE));
  }
  // Links the parts' part numbers and the relations' instance infos (the
  // parent is ASM), as the load does.
  static void Register(const std::vector<const char*>& iParts,
                       const std::vector<std::pair<const char*, const char*>>& iRelations) {
    for (const char* Key : iParts) ASSERT_EQ(S_OK, g_KDNLoadManager.AddPartPdmItem(Node(Key))) << Key;
    for (const auto& Rel : iRelations)
      ASSERT_EQ(S_OK, g_KDNLoadManager.AddStructurePdmRelation(KDNIPdmRelNode_var(Node(Rel.first)), "ASM",
                                                                Rel.second, Rel.second))
          << Rel.first;
  }

  // The PDM graph of the load and the registry's links to it (the key of
  // PartB.1's relation may be chosen; with bInstanceKeys each relation also
  // carries the key of its instance relation, "I-" and its own key).
  void LoadPdmData(const char* iRelB1Key = "R-B1", bool bInstanceKeys = false) {
    const std::string B1InstanceKey = std::string("I-") + iRelB1Key;
    Read(PartXml("P-ASM", "Assembly", "ASM") + PartXml("P-A", "Component", "PART-A") +
         PartXml("P-B", "Component", "PART-B") + RelXml("R-A1", "P-A", "PartA.1", bInstanceKeys ? "I-R-A1" : nullptr) +
         RelXml("R-A2", "P-A", "PartA.2", bInstanceKeys ? "I-R-A2" : nullptr) +
         RelXml(iRelB1Key, "P-B", "PartB.1", bInstanceKeys ? B1InstanceKey.c_str() : nullptr));
    Register({"P-ASM", "P-A", "P-B"}, {{"R-A1", "PartA.1"}, {"R-A2", "PartA.2"}, {iRelB1Key, "PartB.1"}});
  }

  // The file object of PART-A's document as PDM holds it.
  static std::string PartAFileXml(const char* iFileName = "PART-A.CATPart", const char* iHasFile = "true") {
    return kdn_model_pdm_test::ObjectXml("F-A", "CAD Part",
                                         KdnInfoXml({{"CatiaFileName", iFileName},
                                                     {"CatiaPartNumber", "PART-A"},
                                                     {"KdnPdmFileObjInfo", "PART-A/CAD Part"},
                                                     {"KdnHasFile", iHasFile}}));
  }

  // The assembly from the exchange folder with its PDM graph, PART-A's file
  // object linked to it and the file recorded as downloaded as it lies.
  // The file object F-X of part number PART-X (the file name of PART-A),
  // read and registered as that part number's CATIA file.
  void AddPartXFile() {
    Read(kdn_model_pdm_test::ObjectXml("F-X", "CAD Part",
                                       KdnInfoXml({{"CatiaFileName", "PART-A.CATPart"}, {"CatiaPartNumber", "PART-X"},
                                                   {"KdnPdmFileObjInfo", "PART-X/CAD Part"}, {"KdnHasFile", "true"}})));
    ASSERT_EQ(S_OK, g_KDNLoadManager.AddCatiaFilePdmItem(Node("F-X"), nullptr, "PART-X", KDNIPdmNode_var(), nullptr));
  }
  void LoadWithPartAFile() {
    m_bInExMap = true;
    StoreSession(kdn_psn_fixture::PsnFileSession());
    OpenAssembly();
    LoadPdmData();
    Read(PartAFileXml());
    ASSERT_EQ(S_OK, g_KDNLoadManager.AddCatiaFilePdmItem(Node("F-A"), nullptr, "PART-A", Node("P-A"), nullptr));
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetDownloadedFileInformation("PART-A.CATPart", "2026-01-01T00:00:00"));
  }

  // The structure as loaded: opened, linked, and its snapshot taken as the
  // load takes it; the load then ends (its per-load marks go).
  void Load() {
    OpenAssembly();
    LoadPdmData();
    ASSERT_EQ(S_OK, Psn(m_spAsm)->SaveCurrentChildInstanceInfoStrings(TRUE, TRUE, FALSE, KDN_CONTEXT_PROCESS_LOAD,
                                                                      nullptr));
    ASSERT_EQ(S_OK, g_KDNLoadManager.CleanTemporaryHashtables());
  }

  // What the comparison answers, as the next update would send it.
  std::string NextUpdate() {
    CATListValCATUnicodeString Additional, Missing;
    CATListValCATBaseUnknown_var Moved;
    const HRESULT hr = Psn(m_spAsm)->CheckCurrentChildInstanceInfoLists(&Additional, &Missing, TRUE, &Moved);
    if (FAILED(hr)) return "fails (" + kdn_test::ErrorParameter(hr, 1) + "), nothing sent";
    return "create: " + Joined(Additional) + "; remove: " + Joined(Missing) + "; positions: " + Names(Moved);
  }

  // Ends the row: documents, graph, registry and session attributes go.
  void EndRow() {
    m_spAsm = NULL_var;
    m_spPartCRef = NULL_var;
    KDNIPdmNodeCont_var spCont;
    if (SUCCEEDED(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spCont))) spCont->Cleanup();
    Delete_Session("psn-node-test");
    g_KDNLoadManager.CleanAllHashtables();
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  }

 public:
  // What the rows of a table may use.
  CATIProduct_var Child(const char* iName) { return kdn_psn_fixture::PsnChildNamed(m_spAsm, iName); }
  void Session(const KDNSessionAttrs& iAttrs) { StoreSession(iAttrs); }
  std::filesystem::path StructureDir() const { return Dir(); }
  std::filesystem::path OtherDir() const { return m_Folder / "elsewhere"; }
  // Makes the node behaviours current; the cached answers of the assembly go.
  void Behaviors(const std::string& iBehaviors) {
    UseBehaviors(iBehaviors);
    ASSERT_EQ(S_OK, Psn(m_spAsm)->InvalidateCacheInformation());
  }
  CATIProduct_var m_spAsm;
  CATIProduct_var m_spPartCRef;
  bool m_bInExMap = false;
};

// The snapshot of the load holds the three children; each row edits the
// structure (or spoils a read) and shows what the next update would send.
TEST_F(PsnChangesTest, ChangeDetectionTableAndWhatTheNextUpdateSends) {
  struct Row {
    const char* Name;
    void (*Edit)(PsnChangesTest&);
  };
  const std::vector<Row> Rows = {
      {"unchanged", [](PsnChangesTest&) {}},
      {"moved",
       [](PsnChangesTest& T) {
         CATIMovable_var spMovable(T.Child("PartA.2"));
         ASSERT_TRUE(!!spMovable);
         const double Coef[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 25, 0, 0};
         ASSERT_EQ(S_OK, spMovable->SetPosition(CATMathTransformation(Coef), CATIMovable_var()));
       }},
      {"moved within 1e-7",
       [](PsnChangesTest& T) {
         CATIMovable_var spMovable(T.Child("PartA.2"));
         ASSERT_TRUE(!!spMovable);
         const double Coef[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1e-8, 0};
         ASSERT_EQ(S_OK, spMovable->SetPosition(CATMathTransformation(Coef), CATIMovable_var()));
       }},
      {"added",
       [](PsnChangesTest& T) {
         CATIProduct_var spNew = T.m_spAsm->AddProduct(T.m_spPartCRef);
         ASSERT_TRUE(!!spNew);
         ASSERT_EQ(S_OK, spNew->SetPrdInstanceName("PartC.1"));
       }},
      {"removed", [](PsnChangesTest& T) { ASSERT_EQ(S_OK, T.m_spAsm->RemoveProduct(T.Child("PartB.1"))); }},
      {"added and removed",
       [](PsnChangesTest& T) {
         ASSERT_EQ(S_OK, T.m_spAsm->RemoveProduct(T.Child("PartA.1")));
         CATIProduct_var spNew = T.m_spAsm->AddProduct(T.m_spPartCRef);
         ASSERT_TRUE(!!spNew);
         ASSERT_EQ(S_OK, spNew->SetPrdInstanceName("PartC.1"));
       }},
      // The snapshot names an instance PDM holds no relation for: its
      // removal is not sent.
      {"removed, no relation in PDM",
       [](PsnChangesTest&) {
         CATListValCATUnicodeString Saved;
         ASSERT_EQ(S_OK, g_KDNLoadManager.GetChildInstanceInfosAtLoad("ASM", &Saved, TRUE, NULL));
         Saved.Append("ASM/PartD.1");
         ASSERT_EQ(S_OK, g_KDNLoadManager.SetChildInstanceInfosAtLoad("ASM", Saved, TRUE));
       }},
      // The child's reference now carries a part number PDM does not hold.
      {"part number unknown to PDM",
       [](PsnChangesTest& T) { T.Child("PartB.1")->GetReferenceProduct()->SetPartNumber("PART-Y"); }},
      // The relation now leads to another part than the child's: the link
      // does not take it for the child's, which is sent anew and its old
      // relation removed.
      {"relation to another part", [](PsnChangesTest& T) { T.Read(RelXml("R-B1", "P-A", "PartB.1")); }},
      {"relation without instance name", [](PsnChangesTest& T) { T.Read(RelXml("R-B1", "P-B", nullptr)); }},
      {"ignored, relation without instance name",
       [](PsnChangesTest& T) {
         T.Read(RelXml("R-B1", "P-B", nullptr));
         ASSERT_EQ(S_OK, g_KDNLoadManager.SetIgnoreAtUpdateInst(T.Child("PartB.1"), 1));
       }},
      {"failed archive check",
       [](PsnChangesTest& T) {
         // An archive root whose archive file name was never recorded.
         T.Session({{"UseBomPartStructure", "true"}, {"UseArchives", "true"}});
         ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnNodeRefAttr(T.m_spAsm, "IsRvqArchiveRoot", "true", 0, 1));
       }},
      // (Last: the behaviour stays in the schema.)
      {"unreadable child",
       [](PsnChangesTest& T) {
         // The assembly itself is passed over by the schema's node
         // behaviour: its children have no father the connector sees.
         T.Behaviors("<catiaNodeBehavior catiaNodeType=\"CATProduct\" partNumberPrefix=\"ASM\" behavior=\"SkipNode\"/>");
         T.Session({{"UseBomPartStructure", "true"}});
       }},
  };

  std::string Table;
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    StoreSession({{"UseBomPartStructure", "true"}});
    Load();
    R.Edit(*this);
    Table += std::string(R.Name) + " -> " + NextUpdate() + "\n";
    EndRow();
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(
      "unchanged -> create: -; remove: -; positions: -\n"
      "moved -> create: -; remove: -; positions: PartA.2\n"
      "moved within 1e-7 -> create: -; remove: -; positions: -\n"
      "added -> create: ASM/PartC.1; remove: -; positions: -\n"
      "removed -> create: -; remove: ASM/PartB.1; positions: -\n"
      "added and removed -> create: ASM/PartC.1; remove: ASM/PartA.1; positions: -\n"
      "removed, no relation in PDM -> create: -; remove: -; positions: -\n"
      "part number unknown to PDM -> create: ASM/PartB.1; remove: ASM/PartB.1; positions: -\n"
      "relation to another part -> create: ASM/PartB.1; remove: ASM/PartB.1; positions: -\n"
      "relation without instance name -> create: ASM/PartB.1; remove: -; positions: -\n"
      "ignored, relation without instance name -> create: -; remove: -; positions: -\n"
      "failed archive check -> fails (pRefNvSetAttr->GetValue), nothing sent\n"
      "unreadable child -> fails (spIPsnNodeOnThis->GetFatherProduct), nothing sent\n",
      Table);
}


// ---- the snapshot ----------------------------------------------------------------------------------

// A load context that knows further instances of ASM.
class PsnChangesLoadCtx : public KDNStubLoadCtx {
  CATDeclareClass;

 public:
  std::vector<std::string> m_Known;
  HRESULT GetAdditionalKnownInstances(const CATUnicodeString& usParentPartNumber,
                                      CATListValCATUnicodeString* pNames) override {
    if (usParentPartNumber != "ASM") return E_FAIL;
    for (const std::string& Name : m_Known) pNames->Append(Name.c_str());
    return S_OK;
  }
  CATUnicodeString ToString() override { return "change detection test load context"; }
};
CATImplementClass(PsnChangesLoadCtx, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNILoadCtx, PsnChangesLoadCtx);

// The snapshot saved for the part number ("<none>" without one).
inline std::string Saved(const char* iPartNumber, bool bBom = true) {
  CATUnicodeString usValue;
  const HRESULT hr = g_KDNLoadManager.GetPsnNodeRefAttr(
      iPartNumber, bBom ? "ChildInstanceInfos_Bom" : "ChildInstanceInfos_NonBom", &usValue, 1);
  kdn_test::ForgetError(hr);
  return FAILED(hr) ? "<none>" : usValue.ConvertToStdString();
}

// One snapshot per reference and kind during a load (the marks live in the
// registry's per-load set); the next load or synchronisation replaces it, so
// that what a synchronisation created is not created again by the update.
TEST_F(PsnChangesTest, SnapshotOncePerLoadThenReplacedSoNothingIsSentTwice) {
  StoreSession({{"UseBomPartStructure", "true"}});
  OpenAssembly();
  LoadPdmData();
  const KDNIPsnNode_var spAsm = Psn(m_spAsm);
  ASSERT_EQ(S_OK, spAsm->SaveCurrentChildInstanceInfoStrings(TRUE, TRUE, FALSE, KDN_CONTEXT_PROCESS_LOAD, nullptr));
  EXPECT_EQ("ASM/PartA.1|ASM/PartA.2|ASM/PartB.1", Saved("ASM"));
  // A part records no children, also when asked with descent.
  EXPECT_EQ("<none>", Saved("PART-A"));

  // Still inside the load: a second snapshot keeps the first.
  CATIProduct_var spNew = m_spAsm->AddProduct(m_spPartCRef);
  ASSERT_TRUE(!!spNew);
  ASSERT_EQ(S_OK, spNew->SetPrdInstanceName("PartC.1"));
  ASSERT_EQ(S_OK, spAsm->SaveCurrentChildInstanceInfoStrings(TRUE, FALSE, FALSE, KDN_CONTEXT_PROCESS_LOAD, nullptr));
  EXPECT_EQ("ASM/PartA.1|ASM/PartA.2|ASM/PartB.1", Saved("ASM"));
  ASSERT_EQ(S_OK, g_KDNLoadManager.CleanTemporaryHashtables());
  EXPECT_EQ("create: ASM/PartC.1; remove: -; positions: -", NextUpdate());

  // The synchronisation creates the relation and takes a new snapshot.
  Read(PartXml("P-C", "Component", "PART-C") + RelXml("R-C1", "P-C", "PartC.1"));
  Register({"P-C"}, {{"R-C1", "PartC.1"}});
  ASSERT_EQ(S_OK, spAsm->SaveCurrentChildInstanceInfoStrings(TRUE, FALSE, FALSE, KDN_CONTEXT_PROCESS_DEFAULT, nullptr));
  EXPECT_EQ("ASM/PartA.1|ASM/PartA.2|ASM/PartB.1|ASM/PartC.1", Saved("ASM"));
  EXPECT_EQ("create: -; remove: -; positions: -", NextUpdate());
}

// With CAD as master (outside the BOM structure) the snapshot holds only
// instances PDM knows, plus the further instances the load context knows
// (each once), which marks the assembly's document modified.
TEST_F(PsnChangesTest, CadAsMasterKeepsKnownInstancesAndAddsTheLoadContextsOnes) {
  StoreSession({{"UseCadIsMaster", "true"}});
  OpenAssembly();
  LoadPdmData();
  CATIProduct_var spNew = m_spAsm->AddProduct(m_spPartCRef);
  ASSERT_TRUE(!!spNew);
  ASSERT_EQ(S_OK, spNew->SetPrdInstanceName("PartC.1"));
  CATDocument* pAsmDoc = nullptr;
  ASSERT_EQ(S_OK, Psn(m_spAsm)->GetReferenceDocumentPtr(&pAsmDoc, FALSE));
  ASSERT_TRUE(pAsmDoc != nullptr);
  pAsmDoc->SetDirty(FALSE);

  PsnChangesLoadCtx* pCtx = new PsnChangesLoadCtx;
  pCtx->m_Known = {"PartX.9", "PartA.1", "PartX.9"};
  KDNILoadCtx_var spCtx(static_cast<KDNILoadCtx*>(pCtx));
  pCtx->Release();
  ASSERT_EQ(S_OK, Psn(m_spAsm)->SaveCurrentChildInstanceInfoStrings(FALSE, FALSE, FALSE, KDN_CONTEXT_PROCESS_LOAD,
                                                                    &spCtx));
  EXPECT_EQ("ASM/PartA.1|ASM/PartA.2|ASM/PartB.1|ASM/PartX.9", Saved("ASM", false));
  EXPECT_TRUE(pAsmDoc->IsDirty());
}

// A child that cannot be read (its father, the assembly, is passed over by a
// node behaviour) is neither present nor deleted: the snapshot stores nothing
// and says so (a partial one would make the child's relation be created again
// at the update), and the comparison fails instead of reporting the saved
// children as deleted. Outside the BOM structure the walk itself lists them.
TEST_F(PsnChangesTest, UnreadableChildFailsSnapshotAndComparison) {
  StoreSession({{"UseBomPartStructure", "false"}});
  OpenAssembly();
  LoadPdmData();
  Behaviors("<catiaNodeBehavior catiaNodeType=\"CATProduct\" partNumberPrefix=\"ASM\" behavior=\"SkipNode\"/>");
  StoreSession({{"UseBomPartStructure", "false"}});
  StartTracing("ON3");

  HRESULT hr = Psn(m_spAsm)->SaveCurrentChildInstanceInfoStrings(FALSE, TRUE, FALSE, KDN_CONTEXT_PROCESS_LOAD, nullptr);
  EXPECT_EQ("spIPsnNodeOnInstanceNode->GetFatherProduct", kdn_test::ErrorParameter(hr, 1));
  EXPECT_EQ("<none>", Saved("ASM", false));
  EXPECT_NE(std::string::npos, Output().find("GetCurrentDirectChildInstanceInfoStrings -> could not process child node 1:"));

  CATListValCATUnicodeString SavedAtLoad;
  for (const char* Info : {"ASM/PartA.1", "ASM/PartA.2", "ASM/PartB.1"}) SavedAtLoad.Append(Info);
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetChildInstanceInfosAtLoad("ASM", SavedAtLoad, 0));
  ASSERT_EQ(S_OK, g_KDNLoadManager.CleanTemporaryHashtables());
  CATListValCATUnicodeString Additional, Missing;
  hr = Psn(m_spAsm)->CheckCurrentChildInstanceInfoLists(&Additional, &Missing, FALSE, nullptr);
  EXPECT_EQ("spIPsnNodeOnInstanceNode->GetFatherProduct", kdn_test::ErrorParameter(hr, 1));
}

// An instance name holding the snapshot's separator "|" could never be saved
// (it would be read back as two children): comparing it would ask for its
// relation at every update. Snapshot and comparison refuse it with a message
// that names the instance to the user, not an internal error.
TEST_F(PsnChangesTest, InstanceNameWithTheSnapshotSeparatorIsRefused) {
  StoreSession({{"UseBomPartStructure", "true"}});
  Load();
  ASSERT_EQ(S_OK, Child("PartB.1")->SetPrdInstanceName("PartB|1"));
  EXPECT_EQ("fails (ASM/PartB|1), nothing sent", NextUpdate());
  CATListValCATUnicodeString Additional, Missing;
  HRESULT hr = Psn(m_spAsm)->CheckCurrentChildInstanceInfoLists(&Additional, &Missing, TRUE, nullptr);
  EXPECT_EQ("KDNMessageUtil.ValueContainsSeparator_1312", kdn_test::ErrorKey(hr));
  hr = Psn(m_spAsm)->SaveCurrentChildInstanceInfoStrings(TRUE, FALSE, FALSE, KDN_CONTEXT_PROCESS_DEFAULT, nullptr);
  EXPECT_EQ("KDNMessageUtil.ValueContainsSeparator_1312", kdn_test::ErrorKey(hr));
  EXPECT_EQ("ASM/PartA.1|ASM/PartA.2|ASM/PartB.1", Saved("ASM"));
}

// ---- surplus instances, original instance name, child positions -------------------------------------

TEST_F(PsnChangesTest, SurplusInstancesRecordedOnceAndReportedWhenDeleted) {
  StoreSession({{"UseBomPartStructure", "true"}});
  OpenAssembly();
  const KDNIPsnNode_var spAsm = Psn(m_spAsm);
  CATListValCATUnicodeString Names, Deleted;
  EXPECT_EQ(S_OK, spAsm->GetNamesOfDeletedSurplusInstances(&Deleted));
  EXPECT_EQ("-", Joined(Deleted));
  ASSERT_EQ(S_OK, spAsm->AddLoadedSurplusInstanceName("PartB.1"));
  ASSERT_EQ(S_OK, spAsm->AddLoadedSurplusInstanceName("PartB.1"));
  ASSERT_EQ(S_OK, spAsm->AddLoadedSurplusInstanceName("Gone.1"));
  const HRESULT hrEmpty = spAsm->AddLoadedSurplusInstanceName("");
  EXPECT_EQ("AssertionFailedERR_1003", kdn_test::ErrorKey(hrEmpty));
  ASSERT_EQ(S_OK, spAsm->GetLoadedSurplusInstanceNames(&Names));
  EXPECT_EQ(2, Names.Size());
  ASSERT_EQ(S_OK, spAsm->GetNamesOfDeletedSurplusInstances(&Deleted));
  EXPECT_EQ("Gone.1", Joined(Deleted));
  ASSERT_EQ(S_OK, m_spAsm->RemoveProduct(Child("PartB.1")));
  Deleted.RemoveAll();
  ASSERT_EQ(S_OK, spAsm->GetNamesOfDeletedSurplusInstances(&Deleted));
  EXPECT_EQ(2, Deleted.Size());
}

TEST_F(PsnChangesTest, OriginalInstanceNameOnlyForInstances) {
  OpenAssembly();
  CATUnicodeString usName = "unchanged";
  const HRESULT hr = Psn(m_spAsm)->GetOriginalInstanceName(&usName);
  EXPECT_EQ("AssertionFailedERR_1003", kdn_test::ErrorKey(hr));
  EXPECT_EQ("unchanged", usName.ConvertToStdString());
  ASSERT_EQ(S_OK, Psn(Child("PartA.1"))->GetOriginalInstanceName(&usName));
  EXPECT_EQ("", usName.ConvertToStdString());
}

// The child-position XML names the relation of each child reference; class
// names and keys from the server are escaped once.
TEST_F(PsnChangesTest, ChildPositionIndexXml) {
  OpenAssembly();
  StoreSession({{"UseBomPartStructure", "true"}});
  LoadPdmData("R<B>&1");
  CATUnicodeString usXml = "stale";
  ASSERT_EQ(S_OK, Psn(m_spAsm)->GetChildPositionIndexInfoXml(&usXml, TRUE));
  EXPECT_EQ("", usXml.ConvertToStdString());  // no position index in the session
  StoreSession({{"UseBomPartStructure", "true"}, {"PositionIndexAttr", "pos_index"}});
  ASSERT_EQ(S_OK, Psn(m_spAsm)->GetChildPositionIndexInfoXml(&usXml, FALSE));
  EXPECT_EQ("", usXml.ConvertToStdString());  // no tag
  StoreSession({{"UseBomPartStructure", "true"},
                {"PositionIndexAttr", "pos_index"},
                {"ChildPosIndexInfoXmlTag", "childPositions"}});
  ASSERT_EQ(S_OK, Psn(m_spAsm)->GetChildPositionIndexInfoXml(&usXml, TRUE));
  EXPECT_EQ("<childPositions>Part BOM|R-A1||Part BOM|R&lt;B&gt;&amp;1</childPositions>", usXml.ConvertToStdString());

  // With separate relations for instances the server knows each child by
  // the key of its instance relation.
  EndRow();
  OpenAssembly();
  StoreSession({{"UseBomPartStructure", "true"},
                {"PositionIndexAttr", "pos_index"},
                {"ChildPosIndexInfoXmlTag", "childPositions"},
                {"UseSeparateRelationsForInstances", "true"}});
  LoadPdmData("R-B1", true);
  ASSERT_EQ(S_OK, Psn(m_spAsm)->GetChildPositionIndexInfoXml(&usXml, FALSE));
  EXPECT_EQ("<childPositions>Part BOM|I-R-A1||Part BOM|I-R-B1</childPositions>", usXml.ConvertToStdString());
}

// ---- multishape data ---------------------------------------------------------------------------------

TEST_F(PsnChangesTest, MultishapeMarkAttributesAndXml) {
  OpenAssembly();
  const KDNIPsnNode_var spA1 = Psn(Child("PartA.1"));
  const KDNIPsnNode_var spA2 = Psn(Child("PartA.2"));
  CATUnicodeString usValue;

  // Without multishape in the session the mark cannot be set, only reset.
  const HRESULT hrRefused = spA1->SetIsMultishapeNode(TRUE);
  EXPECT_EQ(E_FAIL, hrRefused);
  EXPECT_EQ("", kdn_test::ErrorKey(hrRefused));
  EXPECT_TRUE(FAILED(spA1->GetMultishapeAttr("IsMultishapeNode", &usValue, FALSE)));
  CATError::CATCleanLastError();
  ASSERT_EQ(S_OK, spA1->SetIsMultishapeNode(FALSE));
  ASSERT_EQ(S_OK, spA1->GetMultishapeAttr("IsMultishapeNode", &usValue, TRUE));
  EXPECT_EQ("false", usValue.ConvertToStdString());
  ASSERT_EQ(S_OK, spA1->SetMultishapeAttr("IsMultishapeNode", "true", FALSE));
  EXPECT_FALSE(spA1->IsMultishapeNode(""));  // the session decides first
  // Without the tag in the session: nothing to write and no failure while
  // "HasSpecificCadFiles" is not set; once it is, no fragment can be written,
  // a failure with the XML left as it was.
  CATUnicodeString usNoTag = "untouched";
  ASSERT_EQ(S_OK, spA1->GetMultishapeInfoXml(&usNoTag));
  EXPECT_EQ("untouched", usNoTag.ConvertToStdString());
  ASSERT_EQ(S_OK, spA1->SetMultishapeAttr("HasSpecificCadFiles", "true", FALSE));
  EXPECT_TRUE(FAILED(spA1->GetMultishapeInfoXml(&usNoTag)));
  EXPECT_EQ("untouched", usNoTag.ConvertToStdString());
  CATError::CATCleanLastError();
  ASSERT_EQ(S_OK, spA1->SetMultishapeAttr("HasSpecificCadFiles", "", FALSE));

  StoreSession({{"UseMultishape", "true"}, {"MultishapeInfoXmlTag", "MultishapeInfo"}});
  ASSERT_EQ(S_OK, spA1->SetIsMultishapeNode(TRUE));
  ASSERT_EQ(S_OK, spA1->SetIsMultishapeNode(TRUE));
  // The attributes belong to the part number: both instances share them.
  EXPECT_TRUE(spA1->IsMultishapeNode(""));
  EXPECT_TRUE(spA2->IsMultishapeNode(""));
  EXPECT_FALSE(spA2->IsMultishapeNode("ASM"));  // no context recorded
  ASSERT_EQ(S_OK, spA1->SetMultishapeAttr("ContextPartNumber", "", TRUE));
  EXPECT_FALSE(spA2->IsMultishapeNode("ASM"));
  ASSERT_EQ(S_OK, spA1->SetMultishapeAttr("ContextPartNumber", "ASM", TRUE));
  EXPECT_TRUE(spA2->IsMultishapeNode("ASM"));
  EXPECT_FALSE(spA2->IsMultishapeNode("OTHER"));
  EXPECT_EQ("AssertionFailedERR_1003", kdn_test::ErrorKey(spA1->SetMultishapeAttr("", "x", FALSE)));

  // The XML: nothing while "HasSpecificCadFiles" is empty, the value escaped
  // once.
  CATUnicodeString usXml = "untouched";
  ASSERT_EQ(S_OK, spA1->GetMultishapeInfoXml(&usXml));
  EXPECT_EQ("untouched", usXml.ConvertToStdString());
  ASSERT_EQ(S_OK, spA1->SetMultishapeAttr("HasSpecificCadFiles", "true<&>", FALSE));
  ASSERT_EQ(S_OK, spA1->GetMultishapeInfoXml(&usXml));
  EXPECT_EQ("<MultishapeInfo>HasSpecificCadFiles=true&lt;&amp;&gt;</MultishapeInfo>", usXml.ConvertToStdString());

  // The context mark belongs to the node object.
  ASSERT_EQ(S_OK, spA1->MultishapeGetUpdatedInContext(&usValue, FALSE));
  EXPECT_EQ("", usValue.ConvertToStdString());
  ASSERT_EQ(S_OK, spA1->MultishapeSetUpdatedInContext("ASM", TRUE));
  ASSERT_EQ(S_OK, spA1->MultishapeGetUpdatedInContext(&usValue, TRUE));
  EXPECT_EQ("ASM", usValue.ConvertToStdString());
  ASSERT_EQ(S_OK, spA2->MultishapeGetUpdatedInContext(&usValue, FALSE));
  EXPECT_EQ("", usValue.ConvertToStdString());
}

// A new instance of a multishape node is reported; the comparison's lists
// stay as they are.
TEST_F(PsnChangesTest, NewInstanceOfAMultishapeNodeIsReported) {
  StoreSession({{"UseBomPartStructure", "true"}, {"UseMultishape", "true"}});
  Load();
  CATIProduct_var spNew = m_spAsm->AddProduct(Child("PartA.1")->GetReferenceProduct());
  ASSERT_TRUE(!!spNew);
  ASSERT_EQ(S_OK, spNew->SetPrdInstanceName("PartA.3"));
  ASSERT_EQ(S_OK, Psn(spNew)->SetIsMultishapeNode(TRUE));
  KDNGlobVarsUtil::SetUseBatchMode();
  EXPECT_EQ("create: ASM/PartA.3; remove: -; positions: -", NextUpdate());
  CATListValCATUnicodeString Errors, Warnings, Infos;
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos));
  EXPECT_EQ(1, Errors.Size());
}

// ---- dirty state and update status -------------------------------------------------------------------

// A BOM session with the CATIA file classes of parts, assemblies and drawings.
inline KDNSessionAttrs FileSession() { return kdn_psn_fixture::PsnFileSession(); }

// Whether PartA.1's document must be sent, and its synchronisation mark: the
// structure downloaded into the exchange folder, PART-A's CATIA file known to
// PDM; each row changes one thing.
TEST_F(PsnChangesTest, DirtyStateAndUpdateStatusTable) {
  struct Row {
    const char* Name;
    const char* HasFile;
    const char* PdmFileName;
    void (*Edit)(PsnChangesTest&);
  };
  auto Nothing = [](PsnChangesTest&) {};
  const std::vector<Row> Rows = {
      {"as downloaded", "true", "PART-A.CATPart", Nothing},
      {"modified in session", "true", "PART-A.CATPart",
       [](PsnChangesTest& T) {
         CATDocument* pDoc = nullptr;
         ASSERT_EQ(S_OK, T.Psn(T.Child("PartA.1"))->GetReferenceDocumentPtr(&pDoc, FALSE));
         pDoc->SetDirty(TRUE);
       }},
      {"PDM file without file", "false", "PART-A.CATPart", Nothing},
      {"saved under another name", "true", "OTHER.CATPart", Nothing},
      {"multishape occurrence of that file", "true", "OTHER.CATPart",
       [](PsnChangesTest& T) {
         KDNSessionAttrs Attrs = FileSession();
         Attrs.push_back({"UseMultishape", "true"});
         T.Session(Attrs);
         ASSERT_EQ(S_OK, T.Psn(T.Child("PartA.1"))->SetIsMultishapeNode(TRUE));
         ASSERT_EQ(S_OK, T.Psn(T.Child("PartA.1"))->SetMultishapeAttr("OF", "OTHER.CATPart", FALSE));
       }},
      // An archive root is judged by its archive: here the archive holds
      // none of the files the session shows, although the root document
      // lies as downloaded. Without the archive's structure file named in
      // PDM the archive cannot be judged and the root document decides.
      {"archive root whose archive lacks its files", "true", "PART-A.CATPart",
       [](PsnChangesTest& T) {
         KDNSessionAttrs Attrs = FileSession();
         Attrs.push_back({"UseArchives", "true"});
         T.Session(Attrs);
         Read(kdn_model_pdm_test::ObjectXml("F-A", "CAD Part",
                                            KdnInfoXml({{"CatiaFileName", "PART-A.CATPart"},
                                                        {"CatiaPartNumber", "PART-A"},
                                                        {"KdnPdmFileObjInfo", "PART-A/CAD Part"},
                                                        {"KdnHasFile", "true"},
                                                        {"ArchiveContentFileName", "PART-A.xml"}})));
         ASSERT_EQ(S_OK, g_KDNLoadManager.SetCatiaFileIsRvqArchiveRoot(
                             T.Child("PartA.1")->GetReferenceProduct(), 1, "PART-A.CATPart"));
       }},
      {"archive root without its structure file", "true", "PART-A.CATPart",
       [](PsnChangesTest& T) {
         KDNSessionAttrs Attrs = FileSession();
         Attrs.push_back({"UseArchives", "true"});
         T.Session(Attrs);
         ASSERT_EQ(S_OK, g_KDNLoadManager.SetCatiaFileIsRvqArchiveRoot(
                             T.Child("PartA.1")->GetReferenceProduct(), 1, "PART-A.CATPart"));
       }},
      {"to be synchronised", "true", "PART-A.CATPart",
       [](PsnChangesTest& T) {
         ASSERT_EQ(S_OK, g_KDNLoadManager.SetSyncIsNecessary(T.Child("PartA.1"),
                                                              KDN_SYNC_REASON_UPD_AS_SAVED_TO_CURRENT, 0));
       }},
      {"synchronisation mark unreadable", "true", "PART-A.CATPart",
       [](PsnChangesTest& T) {
         ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnNodeRefAttr(T.Child("PartA.1"), "SyncIsNecessary", "true", 0, 1));
         ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnNodeRefAttr(T.Child("PartA.1"), "SyncReasons", "several", 0, 1));
       }},
  };

  std::string Table;
  m_bInExMap = true;
  StartTracing("ON3");
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    StoreSession(FileSession());
    OpenAssembly();
    LoadPdmData();
    Read(PartAFileXml(R.PdmFileName, R.HasFile));
    const HRESULT hrFile = g_KDNLoadManager.AddCatiaFilePdmItem(Node("F-A"), nullptr, "PART-A", Node("P-A"), nullptr);
    ASSERT_EQ(S_OK, hrFile) << kdn_test::ErrorParameter(hrFile, 1);
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetDownloadedFileInformation("PART-A.CATPart", "2026-01-01T00:00:00"));
    R.Edit(*this);

    const KDNIPsnNode_var spA1 = Psn(Child("PartA.1"));
    CATBoolean bDirty = 2, bStatusDirty = 2, bSync = 2;
    unsigned int uiReasons = 77;
    HRESULT hr = spA1->DocumentIsDirty(&bDirty);
    std::string Line = std::string(R.Name) + " -> ";
    if (FAILED(hr)) {
      Line += "fails (" + kdn_test::ErrorParameter(hr, 1) + ")";
    } else {
      Line += std::string("dirty: ") + (bDirty ? "yes" : "no");
      hr = spA1->GetUpdateStatus(&bStatusDirty, &bSync, &uiReasons);
      if (FAILED(hr))
        Line += "; status fails (" + kdn_test::ErrorParameter(hr, 1) + ")";
      else
        Line += std::string("; sync: ") + (bSync ? "yes" : "no") + ", reasons " + std::to_string(uiReasons);
    }
    Table += Line + "\n";
    EndRow();
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(
      "as downloaded -> dirty: no; sync: no, reasons 77\n"
      "modified in session -> dirty: yes; sync: no, reasons 77\n"
      "PDM file without file -> dirty: yes; sync: no, reasons 77\n"
      "saved under another name -> dirty: yes; sync: no, reasons 77\n"
      "multishape occurrence of that file -> dirty: no; sync: no, reasons 77\n"
      "archive root whose archive lacks its files -> dirty: yes; sync: no, reasons 77\n"
      "archive root without its structure file -> dirty: no; sync: no, reasons 77\n"
      "to be synchronised -> dirty: no; sync: yes, reasons 2\n"
      "synchronisation mark unreadable -> fails (Result == 1)\n",
      Table);

  // A document PDM does not hold is dirty whatever its state.
  StoreSession(FileSession());
  OpenAssembly();
  LoadPdmData();
  CATBoolean bDirty = FALSE;
  ASSERT_EQ(S_OK, Psn(m_spPartCRef)->DocumentIsDirty(&bDirty));
  EXPECT_TRUE(bDirty);
  EndRow();

  // A component without a file of its own has no part number for the link
  // and so no mark: no synchronisation, the reasons left as they were.
  StoreSession(FileSession());
  BuildStructure();
  CATBoolean bSync = TRUE;
  unsigned int uiReasons = 77;
  ASSERT_EQ(S_OK, Psn(m_S.spFix1)->GetUpdateStatus(nullptr, &bSync, &uiReasons));
  EXPECT_FALSE(bSync);
  EXPECT_EQ(77u, uiReasons);

  // Nor has a broken link (an instance whose document is missing): its
  // document is one PDM does not hold, so it is dirty, and no
  // synchronisation is necessary for it; the update's collection asks this
  // of every instance.
  CATBoolean bBrokenDirty = FALSE;
  bSync = TRUE;
  const HRESULT hrBroken = Psn(m_S.spMissing1)->GetUpdateStatus(&bBrokenDirty, &bSync, &uiReasons);
  ASSERT_EQ(S_OK, hrBroken) << kdn_test::ErrorParameter(hrBroken, 1);
  EXPECT_TRUE(bBrokenDirty);
  EXPECT_FALSE(bSync);
  EXPECT_EQ(77u, uiReasons);
}

// A shape file (a cgr) without a representation of its own: its CATIA
// properties are part of its document, so a changed nomenclature makes it
// dirty for the update status, while its file itself is unchanged.
TEST_F(PsnChangesTest, AShapeFileWithChangedPropertiesIsDirtyForTheUpdateStatusOnly) {
  m_bInExMap = true;
  StoreSession(FileSession());
  std::filesystem::create_directories(Dir());
  WriteDoc("SHAPE.cgr", "cgr", "product\t1\tSHAPE\n");
  CATDocument* pShape = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::Open((Dir() / "SHAPE.cgr").string().c_str(), pShape));
  const CATIProduct_var spShape = kdn_psn_fixture::PsnRootOf(pShape);
  ASSERT_TRUE(!!spShape);
  const std::string Nomenclature = KDNPdmSessionUtil::GetNomenclatureAttr().ConvertToStdString();
  Read(kdn_model_pdm_test::ObjectXml("F-S", "CAD Part",
                                     KdnInfoXml({{"CatiaFileName", "SHAPE.cgr"},
                                                 {"CatiaPartNumber", "SHAPE"},
                                                 {"KdnPdmFileObjInfo", "SHAPE/CAD Part"},
                                                 {"KdnHasFile", "true"},
                                                 {Nomenclature, "Bracket"}})));
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddCatiaFilePdmItem(Node("F-S"), nullptr, "SHAPE", KDNIPdmNode_var(), nullptr));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetDownloadedFileInformation("SHAPE.cgr", "2026-01-01T00:00:00"));
  const CATIPrdProperties_var spProperties(spShape);
  ASSERT_TRUE(!!spProperties);
  auto Status = [&]() {
    CATBoolean bDirty = 2, bStatusDirty = 2, bSync = 2;
    HRESULT hr = Psn(spShape)->DocumentIsDirty(&bDirty);
    if (FAILED(hr)) return "fails (" + kdn_test::ErrorParameter(hr, 1) + ")";
    hr = Psn(spShape)->GetUpdateStatus(&bStatusDirty, &bSync, nullptr);
    if (FAILED(hr)) return "status fails (" + kdn_test::ErrorParameter(hr, 1) + ")";
    return std::string("document ") + (bDirty ? "dirty" : "unchanged") + ", status " +
           (bStatusDirty ? "dirty" : "unchanged");
  };
  spProperties->SetNomenclature("Bracket");
  EXPECT_EQ("document unchanged, status unchanged", Status());
  spProperties->SetNomenclature("Bracket 2");
  EXPECT_EQ("document unchanged, status dirty", Status());
  EndRow();
}

// Inside a run of kept look-ups the dirty state of PartA.1 is kept; each row
// changes, in the middle of the run, one thing the answer depends on, and
// the next question gives the new answer (the row's second value). The first
// question of every row comes before the change; a row whose first answer is
// already the second would show nothing, so both are checked.
TEST_F(PsnChangesTest, DirtyStateKeptForARunFollowsEveryChange) {
  struct Row {
    const char* Name;
    bool bBefore;  // the answer before the change
    void (*Prepare)(PsnChangesTest&);
    void (*Change)(PsnChangesTest&);
    bool bAfter;
  };
  auto Nothing = [](PsnChangesTest&) {};
  static auto DocA = [](PsnChangesTest& T) {
    CATDocument* pDoc = nullptr;
    EXPECT_EQ(S_OK, T.Psn(T.Child("PartA.1"))->GetReferenceDocumentPtr(&pDoc, FALSE));
    return pDoc;
  };
  // An outside change of the file's time, made before the run.
  static auto TouchFileFromOutside = [](PsnChangesTest& T) {
    const std::filesystem::path File = T.StructureDir() / "PART-A.CATPart";
    std::filesystem::last_write_time(File, std::filesystem::last_write_time(File) - std::chrono::hours(30));
  };
  const std::vector<Row> Rows = {
      {"document modified", false, Nothing, [](PsnChangesTest& T) { DocA(T)->SetDirty(TRUE); }, true},
      {"product edited", false, Nothing,
       [](PsnChangesTest& T) {
         CATIPrdProperties_var spProperties(T.Child("PartA.1")->GetReferenceProduct());
         ASSERT_TRUE(!!spProperties);
         ASSERT_EQ(S_OK, spProperties->SetUserProperty("Colour", "red"));
       },
       true},
      {"document saved", true, [](PsnChangesTest& T) { DocA(T)->SetDirty(TRUE); },
       [](PsnChangesTest& T) {
         CATDocument* pDoc = DocA(T);
         ASSERT_EQ(S_OK, CATDocumentServices::Save(*pDoc));
         // The save writes the file anew: it is recorded as downloaded
         // again, as the update's save does after its upload.
         ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetDownloadedFileInformation("PART-A.CATPart", "2026-01-02T00:00:00"));
       },
       false},
      {"document saved under another folder", false, Nothing,
       [](PsnChangesTest& T) {
         std::filesystem::create_directories(T.OtherDir());
         ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*DocA(T), (T.OtherDir() / "PART-A.CATPart").string().c_str()));
       },
       true},
      {"exchange-folder file stamped", false, Nothing,
       [](PsnChangesTest&) {
         ASSERT_EQ(S_OK, KDNFileUtil::SetTimestampOnFile("PART-A.CATPart", "2001-02-03T04:05:06"));
       },
       true},
      {"exchange-folder file moved", false, Nothing,
       [](PsnChangesTest&) { ASSERT_EQ(S_OK, KDNFileUtil::RenameFileInExMap("PART-A.CATPart", "PART-A.old", 0)); },
       true},
      {"exchange-folder file deleted", false, Nothing,
       [](PsnChangesTest&) { ASSERT_EQ(S_OK, KDNFileUtil::DeleteFileInExmap("PART-A.CATPart")); }, true},
      {"download recorded", true, [](PsnChangesTest& T) { TouchFileFromOutside(T); },
       [](PsnChangesTest&) {
         ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetDownloadedFileInformation("PART-A.CATPart", "2026-01-02T00:00:00"));
       },
       false},
      {"PDM file link dropped", false, Nothing,
       [](PsnChangesTest&) { ASSERT_EQ(S_OK, g_KDNLoadManager.CleanAllHashtables()); }, true},
      // The changes below name what they change; each concerns the answer.
      {"PDM file node's entry changed in place", false, Nothing,
       [](PsnChangesTest&) { ASSERT_EQ(S_OK, Node("F-A")->SetKdnInfoAttr("KdnHasFile", FALSE)); }, true},
      {"PDM file node's element read again", false, Nothing,
       [](PsnChangesTest&) { Read(PartAFileXml("PART-A.CATPart", "false")); }, true},
      // An outside change no count sees, then a change of what holds the
      // instances: the answer is worked out anew.
      {"document holding the instances modified", false, Nothing,
       [](PsnChangesTest& T) {
         TouchFileFromOutside(T);
         CATDocument* pAsm = nullptr;
         ASSERT_EQ(S_OK, T.Psn(T.m_spAsm)->GetReferenceDocumentPtr(&pAsm, FALSE));
         pAsm->SetDirty(TRUE);
       },
       true},
  };

  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    LoadWithPartAFile();
    if (HasFatalFailure()) return;
    R.Prepare(*this);
    {
      const KDNLoadManager::LookUpRun Run;
      const KDNIPsnNode_var spA1 = Psn(Child("PartA.1"));
      CATBoolean bDirty = 2;
      ASSERT_EQ(S_OK, spA1->DocumentIsDirty(&bDirty));
      EXPECT_EQ(R.bBefore, bDirty != FALSE);
      ASSERT_EQ(S_OK, spA1->DocumentIsDirty(&bDirty));  // kept
      EXPECT_EQ(R.bBefore, bDirty != FALSE);
      R.Change(*this);
      bDirty = 2;
      ASSERT_EQ(S_OK, spA1->DocumentIsDirty(&bDirty));
      EXPECT_EQ(R.bAfter, bDirty != FALSE);
      // The other instance of the same document is asked about on its own.
      CATBoolean bOther = 2;
      ASSERT_EQ(S_OK, Psn(Child("PartA.2"))->DocumentIsDirty(&bOther));
      EXPECT_EQ(R.bAfter, bOther != FALSE);
    }
    EndRow();
    if (HasFatalFailure()) return;
  }
}

// A change names what it changes; an answer that read none of it stays kept
// for the run. After an outside change of PART-A's file that no count sees,
// the kept answer ("not dirty") is still given after each of these.
TEST_F(PsnChangesTest, DirtyStateKeptForARunOutlivesChangesOfWhatItDidNotRead) {
  struct Row {
    const char* Name;
    void (*Change)(PsnChangesTest&);
  };
  static auto DocC = [](PsnChangesTest& T) {
    CATDocument* pDoc = nullptr;
    EXPECT_EQ(S_OK, T.Psn(T.m_spPartCRef)->GetReferenceDocumentPtr(&pDoc, FALSE));
    return pDoc;
  };
  const std::vector<Row> Rows = {
      {"another document modified", [](PsnChangesTest& T) { DocC(T)->SetDirty(TRUE); }},
      {"another document saved", [](PsnChangesTest& T) { ASSERT_EQ(S_OK, CATDocumentServices::Save(*DocC(T))); }},
      {"another exchange-folder file written",
       [](PsnChangesTest&) { ASSERT_EQ(S_OK, KDNFileUtil::WriteToExMap("<request/>", "request.xml", 1)); }},
      {"download of another file recorded",
       [](PsnChangesTest&) {
         ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetDownloadedFileInformation("PART-B.CATPart", "2026-01-02T00:00:00"));
       }},
      {"another PDM node's entry changed in place",
       [](PsnChangesTest&) { ASSERT_EQ(S_OK, Node("P-B")->SetKdnInfoAttr("CatiaPartNumber", "PART-B2")); }},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    LoadWithPartAFile();
    if (HasFatalFailure()) return;
    const std::filesystem::path File = StructureDir() / "PART-A.CATPart";
    {
      const KDNLoadManager::LookUpRun Run;
      const KDNIPsnNode_var spA1 = Psn(Child("PartA.1"));
      CATBoolean bDirty = 2;
      ASSERT_EQ(S_OK, spA1->DocumentIsDirty(&bDirty));
      EXPECT_FALSE(bDirty);
      std::filesystem::last_write_time(File, std::filesystem::last_write_time(File) - std::chrono::hours(30));
      R.Change(*this);
      bDirty = 2;
      ASSERT_EQ(S_OK, spA1->DocumentIsDirty(&bDirty));
      EXPECT_FALSE(bDirty);
    }
    // Outside the run the file's change is seen.
    CATBoolean bDirty = FALSE;
    ASSERT_EQ(S_OK, Psn(Child("PartA.1"))->DocumentIsDirty(&bDirty));
    EXPECT_TRUE(bDirty);
    EndRow();
    if (HasFatalFailure()) return;
  }
}

// Outside a run nothing is kept: a change no count sees (the file's time
// changed by another program) is seen by the next question; inside a run
// the kept answer stands until the run ends.
TEST_F(PsnChangesTest, DirtyStateIsKeptOnlyInsideTheRun) {
  LoadWithPartAFile();
  ASSERT_FALSE(HasFatalFailure());
  const KDNIPsnNode_var spA1 = Psn(Child("PartA.1"));
  const std::filesystem::path File = Dir() / "PART-A.CATPart";
  const auto Original = std::filesystem::last_write_time(File);
  CATBoolean bDirty = 2;
  {
    const KDNLoadManager::LookUpRun Run;
    ASSERT_EQ(S_OK, spA1->DocumentIsDirty(&bDirty));
    EXPECT_FALSE(bDirty);
    std::filesystem::last_write_time(File, Original - std::chrono::hours(30));
    ASSERT_EQ(S_OK, spA1->DocumentIsDirty(&bDirty));
    EXPECT_FALSE(bDirty);  // not seen inside the run
  }
  ASSERT_EQ(S_OK, spA1->DocumentIsDirty(&bDirty));
  EXPECT_TRUE(bDirty);
  std::filesystem::last_write_time(File, Original);
  ASSERT_EQ(S_OK, spA1->DocumentIsDirty(&bDirty));
  EXPECT_FALSE(bDirty);
  EndRow();
}

// Inside a run the CATIA file node of a product is kept with the file half
// of its corresponding nodes: both give the same answer, and both follow a
// change of the part number and of the registry's links.
TEST_F(PsnChangesTest, FileNodeKeptForARunFollowsThePartNumberAndTheLinks) {
  LoadWithPartAFile();
  ASSERT_FALSE(HasFatalFailure());
  const KDNILinkToKdn_var spLink(Child("PartA.1"));
  ASSERT_TRUE(!!spLink);
  const CATIProduct_var spRef = Child("PartA.1")->GetReferenceProduct();
  ASSERT_TRUE(!!spRef);
  auto FileOf = [&]() -> std::string {
    CATBoolean bExists = 2;
    KDNIPdmNode_var spFile;
    EXPECT_EQ(S_OK, spLink->CatiaFilePdmNodeExists(&bExists, &spFile, FALSE));
    EXPECT_EQ(bExists == TRUE, !!spFile);
    CATBoolean bAny = 2;
    KDNIPdmObjNode_var spHalf;
    EXPECT_EQ(S_OK, spLink->CorrespondingPdmNodesExist(&bAny, NULL, NULL, &spHalf));
    EXPECT_TRUE(KDNIPdmNode_var(spHalf) == spFile);
    return !spFile ? std::string("-") : spFile->GetPdmKey().ConvertToStdString();
  };
  {
    const KDNLoadManager::LookUpRun Run;
    for (int i = 0; i < 2; i++) EXPECT_EQ("F-A", FileOf());
    spRef->SetPartNumber("PART-X");
    EXPECT_EQ("-", FileOf());
    ASSERT_NO_FATAL_FAILURE(AddPartXFile());
    EXPECT_EQ("F-X", FileOf());
    spRef->SetPartNumber("PART-A");
    EXPECT_EQ("F-A", FileOf());
  }
  EXPECT_EQ("F-A", FileOf());
  EndRow();
}

// A product that is to be duplicated never gets the PDM file of its
// original by its part number; any other synchronisation reason keeps it.
TEST_F(PsnChangesTest, AProductToBeDuplicatedHasNoFileNode) {
  LoadWithPartAFile();
  ASSERT_FALSE(HasFatalFailure());
  const KDNILinkToKdn_var spLink(Child("PartA.1"));
  ASSERT_TRUE(!!spLink);
  auto FileOf = [&]() -> std::string {
    CATBoolean bExists = 2;
    KDNIPdmNode_var spFile;
    EXPECT_EQ(S_OK, spLink->CatiaFilePdmNodeExists(&bExists, &spFile, FALSE));
    EXPECT_EQ(bExists == TRUE, !!spFile);
    return !spFile ? std::string("-") : spFile->GetPdmKey().ConvertToStdString();
  };
  EXPECT_EQ("F-A", FileOf());
  ASSERT_EQ(S_OK, Psn(Child("PartA.1"))->SetSyncIsNecessary(KDN_SYNC_REASON_UPD_AS_SAVED_TO_CURRENT, FALSE));
  EXPECT_EQ("F-A", FileOf());
  ASSERT_EQ(S_OK, Psn(Child("PartA.1"))->SetSyncIsNecessary(KDN_SYNC_REASON_DUPLICATE, FALSE));
  EXPECT_EQ("-", FileOf());
  EndRow();
}

// A multishape node stands for a shape of its original part: its CATIA file
// is the one registered for the original part number it records ("OP"), as
// long as it records one.
TEST_F(PsnChangesTest, AMultishapeNodeHasTheFileNodeOfItsOriginalPartNumber) {
  LoadWithPartAFile();
  ASSERT_FALSE(HasFatalFailure());
  KDNSessionAttrs Attrs = kdn_psn_fixture::PsnFileSession();
  Attrs.push_back({"UseMultishape", "true"});
  StoreSession(Attrs);
  AddPartXFile();
  const CATIProduct_var spA1 = Child("PartA.1");
  const KDNILinkToKdn_var spLink(spA1);
  ASSERT_TRUE(!!spLink);
  auto FileOf = [&]() -> std::string {
    CATBoolean bExists = 2;
    KDNIPdmNode_var spFile;
    EXPECT_EQ(S_OK, spLink->CatiaFilePdmNodeExists(&bExists, &spFile, FALSE));
    EXPECT_EQ(bExists == TRUE, !!spFile);
    return !spFile ? std::string("-") : spFile->GetPdmKey().ConvertToStdString();
  };
  EXPECT_EQ("F-A", FileOf());
  ASSERT_EQ(S_OK, Psn(spA1)->SetIsMultishapeNode(TRUE));
  EXPECT_EQ("F-A", FileOf()) << "no original part number recorded";
  ASSERT_EQ(S_OK, Psn(spA1)->SetMultishapeAttr("OP", "PART-X", FALSE));
  EXPECT_EQ("F-X", FileOf());
  ASSERT_EQ(S_OK, Psn(spA1)->SetMultishapeAttr("OP", "", FALSE));
  EXPECT_EQ("F-A", FileOf()) << "an empty original part number";
  EndRow();
}

// Below a 2D CATProduct the file is looked up by its PDM file-object name
// first; with file names independent of the part numbers, a file that PDM
// registered under another name is then found by the reference's own file
// name, before the part number is tried.
TEST_F(PsnChangesTest, BelowA2DCatProductAFileWithAnIndependentNameIsFoundByTheFileName) {
  m_bInExMap = true;
  for (const char* pcIndependent : {"false", "true"}) {
    SCOPED_TRACE(pcIndependent);
    KDNSessionAttrs Attrs = kdn_psn_fixture::PsnFileSession();
    Attrs.push_back({"IndependentNativeFileName", pcIndependent});
    StoreSession(Attrs);
    OpenAssembly();
    LoadPdmData();
    // PART-A's file as PDM holds it under the part number PART-X.
    AddPartXFile();
    const KDNILinkToKdn_var spLink(Child("PartA.1"));
    ASSERT_TRUE(!!spLink);
    CATBoolean bExists = 2;
    KDNIPdmNode_var spFile;
    EXPECT_EQ(S_OK, spLink->CatiaFilePdmNodeExists(&bExists, &spFile, TRUE));
    EXPECT_EQ(bExists == TRUE, !!spFile);
    EXPECT_EQ(std::string(pcIndependent) == "true" ? "F-X" : "-",
              !spFile ? std::string("-") : spFile->GetPdmKey().ConvertToStdString());
    EndRow();
  }
}

// The grouping walk takes the file node the run keeps (the collection of the
// same run worked it out): given again inside the walk, it follows a change
// of the part number and of the registry's links there as well; the number
// set at load, once it changes, drops what the run kept.
TEST_F(PsnChangesTest, FileNodeKeptForARunIsTheWalksAnswerAndFollowsItsChanges) {
  LoadWithPartAFile();
  ASSERT_FALSE(HasFatalFailure());
  const KDNILinkToKdn_var spLink(Child("PartA.1"));
  ASSERT_TRUE(!!spLink);
  const CATIProduct_var spRef = Child("PartA.1")->GetReferenceProduct();
  ASSERT_TRUE(!!spRef);
  auto FileOf = [&](CATBoolean bFatherIs2D = FALSE) -> std::string {
    CATBoolean bExists = 2;
    KDNIPdmNode_var spFile;
    EXPECT_EQ(S_OK, spLink->CatiaFilePdmNodeExists(&bExists, &spFile, bFatherIs2D));
    EXPECT_EQ(bExists == TRUE, !!spFile);
    return !spFile ? std::string("-") : spFile->GetPdmKey().ConvertToStdString();
  };
  const KDNLoadManager::LookUpRun Run;
  EXPECT_EQ("F-A", FileOf());
  {
    const KDNSyncWalkAnswers::Walk Walk;
    for (int i = 0; i < 2; i++) EXPECT_EQ("F-A", FileOf());
    for (int i = 0; i < 2; i++) EXPECT_EQ(FileOf(), FileOf(TRUE)) << "a father that is no 2D CATProduct";
    spRef->SetPartNumber("PART-X");
    EXPECT_EQ("-", FileOf());
    ASSERT_NO_FATAL_FAILURE(AddPartXFile());
    EXPECT_EQ("F-X", FileOf());
    spRef->SetPartNumber("PART-A");
    EXPECT_EQ("F-A", FileOf());
  }
  // The number set at load: the same number changes nothing, another one
  // drops every answer the run kept.
  ASSERT_EQ(S_OK, spLink->SetCatiaPartNumberForLink("PART-A"));
  const unsigned long ulSet = KDNLoadManager::DocumentStateCount();
  ASSERT_EQ(S_OK, spLink->SetCatiaPartNumberForLink("PART-A"));
  EXPECT_EQ(ulSet, KDNLoadManager::DocumentStateCount()) << "the same number again";
  ASSERT_EQ(S_OK, spLink->SetCatiaPartNumberForLink("PART-B"));
  EXPECT_NE(ulSet, KDNLoadManager::DocumentStateCount());
  spRef->SetPartNumber("PART-A");
  EXPECT_EQ("F-A", FileOf());
  EndRow();
}

// ---- multishape occurrences ---------------------------------------------------------------------------

// Two occurrences of one multishape original below ASM2 (its part carries the
// multishape information), each with an instance Bolt.1. Deleting Bolt.1 from
// one occurrence is reported (the other still holds it); the relation is
// still reported missing.
TEST_F(PsnChangesTest, InstanceDeletedFromOneMultishapeOccurrenceIsReported) {
  StoreSession({{"UseBomPartStructure", "true"}, {"UseMultishape", "true"}});
  std::filesystem::create_directories(Dir());
  WriteDoc("PART-B.CATPart", "CATPart", "product\t1\tPART-B\n");
  WriteDoc("SUB-1.CATProduct", "CATProduct", "product\t1\tSUB-1\ninstance\t1\tBolt.1\tfile\tPART-B.CATPart\t\n");
  WriteDoc("SUB-2.CATProduct", "CATProduct", "product\t1\tSUB-2\ninstance\t1\tBolt.1\tfile\tPART-B.CATPart\t\n");
  WriteDoc("ASM2.CATProduct", "CATProduct",
           "product\t1\tASM2\n"
           "instance\t1\tSub1.1\tfile\tSUB-1.CATProduct\t\n"
           "instance\t1\tSub2.1\tfile\tSUB-2.CATProduct\t\n");
  CATDocument* pAsm = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::Open((Dir() / "ASM2.CATProduct").string().c_str(), pAsm));
  const CATIProduct_var spAsm2 = kdn_psn_fixture::PsnRootOf(pAsm);
  const CATIProduct_var spSub1 = kdn_psn_fixture::PsnChildNamed(spAsm2, "Sub1.1");
  const CATIProduct_var spSub2 = kdn_psn_fixture::PsnChildNamed(spAsm2, "Sub2.1");
  ASSERT_TRUE(!!spSub1 && !!spSub2);

  auto Rel = [](const char* iKey, const char* iLeft, const char* iRight, const char* iName) {
    return kdn_model_pdm_test::RelationXml(iKey, "Part BOM",
                                           AttrXml("itemtype", "Part BOM") + AttrXml("source_id", iLeft) +
                                               AttrXml("related_id", iRight) + KdnInfoXml({{"CatiaInstanceName", iName}}));
  };
  Read(kdn_model_pdm_test::ObjectXml("P-ASM2", "Assembly",
                                     KdnInfoXml({{"CatiaPartNumber", "ASM2"},
                                                 {"KdnMultishapeInfo", "IN=Sub1.1|OP=ORIG|||IN=Sub2.1|OP=ORIG"}})) +
       PartXml("P-S1", "Assembly", "SUB-1") + PartXml("P-S2", "Assembly", "SUB-2") +
       PartXml("P-B", "Component", "PART-B") + Rel("R-S1", "P-ASM2", "P-S1", "Sub1.1") +
       Rel("R-S2", "P-ASM2", "P-S2", "Sub2.1") + Rel("R-B1", "P-S1", "P-B", "Bolt.1") +
       Rel("R-B2", "P-S2", "P-B", "Bolt.1"));
  for (const char* Key : {"P-ASM2", "P-S1", "P-S2", "P-B"}) ASSERT_EQ(S_OK, g_KDNLoadManager.AddPartPdmItem(Node(Key)));
  const char* Links[][3] = {
      {"R-S1", "ASM2", "Sub1.1"}, {"R-S2", "ASM2", "Sub2.1"}, {"R-B1", "SUB-1", "Bolt.1"}, {"R-B2", "SUB-2", "Bolt.1"}};
  for (const auto& L : Links)
    ASSERT_EQ(S_OK, g_KDNLoadManager.AddStructurePdmRelation(KDNIPdmRelNode_var(Node(L[0])), L[1], L[2], L[2]));
  for (const CATIProduct_var& spSub : {spSub1, spSub2}) {
    ASSERT_EQ(S_OK, Psn(spSub)->SetIsMultishapeNode(TRUE));
    ASSERT_EQ(S_OK, Psn(spSub)->SetMultishapeAttr("OP", "ORIG", FALSE));
  }
  ASSERT_EQ(S_OK, Psn(spAsm2)->SaveCurrentChildInstanceInfoStrings(TRUE, TRUE, FALSE, KDN_CONTEXT_PROCESS_LOAD,
                                                                     nullptr));
  EXPECT_EQ("SUB-1/Bolt.1", Saved("SUB-1"));
  ASSERT_EQ(S_OK, g_KDNLoadManager.CleanTemporaryHashtables());

  const CATIProduct_var spSub1Ref = spSub1->GetReferenceProduct();
  ASSERT_EQ(S_OK, spSub1Ref->RemoveProduct(kdn_psn_fixture::PsnChildNamed(spSub1Ref, "Bolt.1")));
  KDNGlobVarsUtil::SetUseBatchMode();
  StartTracing("ON3");
  CATListValCATUnicodeString Additional, Missing;
  ASSERT_EQ(S_OK, Psn(spSub1)->CheckCurrentChildInstanceInfoLists(&Additional, &Missing, TRUE, nullptr));
  EXPECT_EQ("-", Joined(Additional));
  EXPECT_EQ("SUB-1/Bolt.1", Joined(Missing));
  CATListValCATUnicodeString Errors, Warnings, Infos;
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos));
  ASSERT_EQ(1, Errors.Size());
  EXPECT_NE(std::string::npos, Errors[1].ConvertToStdString().find("SUB-2")) << Errors[1].ConvertToStdString();
  EXPECT_NE(std::string::npos, Errors[1].ConvertToStdString().find("Bolt.1")) << Errors[1].ConvertToStdString();
  EXPECT_NE(std::string::npos,
            Output().find("KDNEPsnNodeOnASMPRODUCT::CompareChildInstanceInfoStrings -> missing: 'SUB-1/Bolt.1'"));
  // The instance the other occurrence still holds is selected for the user
  // (in the editor of the document that holds it).
  CATDocument* pSub2Doc = nullptr;
  ASSERT_EQ(S_OK, Psn(spSub2)->GetReferenceDocumentPtr(&pSub2Doc, FALSE));
  CATIEditor_var spSub2Editor(pSub2Doc);
  CATIEditor_var spAsmEditor(pAsm);
  int iSelected = 0;
  for (const CATIEditor_var& spEditor : {spSub2Editor, spAsmEditor})
    if (!!spEditor && spEditor->GetEditor() && spEditor->GetEditor()->GetCSO())
      iSelected += spEditor->GetEditor()->GetCSO()->GetSize();
  EXPECT_EQ(1, iSelected);

  // An occurrence whose own part carries multishape information is a
  // context itself: the instance it lost is not looked for elsewhere.
  ASSERT_EQ(S_OK, Node("P-S1")->SetKdnInfoAttr("KdnMultishapeInfo", "IN=Bolt.1|OP=PART-B"));
  ASSERT_EQ(S_OK, Psn(spSub1)->CheckCurrentChildInstanceInfoLists(&Additional, &Missing, TRUE, nullptr));
  EXPECT_EQ("SUB-1/Bolt.1", Joined(Missing));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos));
  EXPECT_EQ(0, Errors.Size());
}

}  // namespace kdn_psn_changes_test
