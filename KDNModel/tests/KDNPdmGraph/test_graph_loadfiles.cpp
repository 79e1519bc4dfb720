// Related files for loading: the CAD structure of a CATIA file object
// expanded by the PDM peer in the configuration the load mode names, its
// design tables added, the files open in the CATIA session left out (with a
// warning when another version is open), the rest registered and listed
// once, and the start object's tree grown when asked.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CATDocument.h"
#include "CATIProduct.h"
#include "CATMetaClass.h"
#include "KDNDumpFakes.h"
#include "KDNErrorUtil.h"
#include "KDNExpandUtil.h"
#include "KDNFileUtil.h"
#include "KDNGraphExpandTestFixture.h"
#include "KDNILoadCtx.h"
#include "KDNINodeRelations.h"
#include "KDNIPsnNode.h"
#include "KDNIRepNode.h"
#include "KDNLoadMode.h"
#include "KDNXmlUtil.h"

// A product of the session for the visualisation-mode rule: its direct
// reference children, asked for without a name list.
class LfTestProduct : public KDNDumpFakeProduct {
  CATDeclareClass;

 public:
  std::vector<CATBaseUnknown_var> m_DirectChildren;
  std::vector<std::string> m_Asked;  // "<bom type>/<names wanted>" per question
  HRESULT GetDirectReferenceChildNodes(CATListValCATBaseUnknown_var* pChildren, const KDNBomType& WantedBomType,
                                       CATListValCATUnicodeString* pFileNames, CATBoolean, KDNContextProcess,
                                       CATBoolean) override {
    m_Asked.push_back(std::to_string(static_cast<int>(WantedBomType)) + "/" + (pFileNames ? "names" : "-"));
    pChildren->RemoveAll();
    for (const CATBaseUnknown_var& spChild : m_DirectChildren) pChildren->Append(spChild);
    return S_OK;
  }
};
CATImplementClass(LfTestProduct, Implementation, KDNDumpFakeProduct, CATNull);
CATImplementBOA(CATIProduct, LfTestProduct);
CATImplementBOA(KDNIPsnNode, LfTestProduct);
CATImplementBOA(CATILinkableObject, LfTestProduct);

// The test product behind a handle of the children list.
inline LfTestProduct* KDNModelFakeOfProduct(const CATBaseUnknown_var& spChild) {
  return dynamic_cast<LfTestProduct*>(static_cast<CATBaseUnknown*>(spChild));
}

// A document open in the session.
class LfTestDocument : public CATDocument {
 public:
  explicit LfTestDocument(const std::string& iPath) : CATDocument(iPath.c_str(), iPath.c_str()) {}
};

namespace kdn_graph_loadfiles_test {

using kdn_graph_expand_test::GraphExpandTest;
using kdn_graph_expand_test::KeysOf;
using kdn_graph_expand_test::Obj;
using kdn_graph_expand_test::Rel;
using kdn_test::ErrorKey;
using kdn_test::Outcome;

// What the CATIA session, the load registry and the trees answer.
struct LfWorld {
  std::map<std::string, CATDocument*> Documents;        // by full path
  std::vector<std::string> Searched;                     // paths looked up in the session
  bool bSearchFails = false;
  std::vector<std::string> Registered;  // one line of keys per registration
  bool bRegistryFails = false;
  std::vector<std::string> Trees;  // one line per tree growth
  bool bTreeFails = false;
};
LfWorld* s_pLfWorld = nullptr;

HRESULT LfFakeDocumentInSession(const CATUnicodeString& usPath, CATDocument** ppDocument) {
  s_pLfWorld->Searched.push_back(usPath.ConvertToStdString());
  *ppDocument = nullptr;
  if (s_pLfWorld->bSearchFails) return E_FAIL;
  const auto Found = s_pLfWorld->Documents.find(usPath.ConvertToStdString());
  if (Found != s_pLfWorld->Documents.end()) *ppDocument = Found->second;
  return S_OK;
}
HRESULT LfFakeLoadPdmNodeInfos(KDNILoadCtx_var* pspILoadCtx, const CATListValCATBaseUnknown_var& PdmNodes) {
  if (s_pLfWorld->bRegistryFails || !pspILoadCtx || !*pspILoadCtx) return E_FAIL;
  s_pLfWorld->Registered.push_back(KeysOf(PdmNodes));
  return S_OK;
}
const KDNExpandUtil::LoadFilesServices kLfFakeServices = {&LfFakeDocumentInSession, &LfFakeLoadPdmNodeInfos};

HRESULT LfFakeGrow(const CATListValCATBaseUnknown_var& PdmRelNodes, const CATListValCATBaseUnknown_var& PdmObjNodes,
                   const CATUnicodeString& usRelationClassName, const CATUnicodeString& usDirection,
                   KDNIRepNode_var* pspIRepNode, unsigned char bSingleLevel, CATListValCATBaseUnknown_var*,
                   CATListValCATBaseUnknown_var*, unsigned char bFlag1, unsigned char bFlag2) {
  s_pLfWorld->Trees.push_back(kdn_model_test::KeyOf(*pspIRepNode) + ":" + usRelationClassName.ConvertToStdString() +
                              "," + usDirection.ConvertToStdString() + "," + std::to_string(bSingleLevel) +
                              std::to_string(bFlag1) + std::to_string(bFlag2) + ",[" + KeysOf(PdmRelNodes) + "],[" +
                              KeysOf(PdmObjNodes) + "]");
  if (!s_pLfWorld->bTreeFails) return S_OK;
  CATError* pError = KDNErrorUtil::NewInternalError(KDNErrorUtil::HResultFailedKey, "tree", __FILE__, __LINE__);
  return CATError::GetReturn(2, pError, nullptr, __FILE__, __LINE__);
}

// The schema's CAD structure also in the released configuration, drawings,
// and design tables.
const char* const kLfSchemaExtra =
    "<object name=\"CATDrawing\" displayName=\"CATDrawing\" icon=\"I_Kdn\"/>"
    "<object name=\"DesignTable\" displayName=\"DesignTable\" icon=\"I_Kdn\"/>"
    "<relation name=\"CAD Structure\" displayName=\"CAD Structure (released)\" icon=\"I_KdnCad\" "
    "createAllowed=\"true\" expandAllowed=\"true\" info=\"Released\">"
    "<leftObject name=\"CATProduct\"/><rightObject name=\"CATPart\"/>"
    "<leftToRightRelationship name=\"Children\"/><rightToLeftRelationship name=\"Where Used\"/></relation>"
    "<relation name=\"Design Table\" displayName=\"Design Table\" icon=\"I_KdnDt\" createAllowed=\"true\" "
    "expandAllowed=\"true\"><rightObject name=\"DesignTable\"/>"
    "<leftToRightRelationship name=\"Tables\"/><rightToLeftRelationship name=\"Table Users\"/></relation>";

class GraphLoadFilesTest : public GraphExpandTest {
 protected:
  void SetUp() override {
    KDNGlobVarsUtil::ReleaseProcessState();
    GraphExpandTest::SetUp();
    LoadSchema(kdn_graph_expand_test::ExpandSchemaXml(kLfSchemaExtra));
    LfSession({});
    Seed(File("TOP", "CATProduct", "top.CATProduct"));
    KDNILoadCtx* pILoadCtx = nullptr;
    ASSERT_EQ(S_OK, ::CATInstantiateComponent("KDNContext", IID_KDNILoadCtx, reinterpret_cast<void**>(&pILoadCtx)));
    m_spLoadCtx = pILoadCtx;
    pILoadCtx->Release();

    s_pLfWorld = &m_World;
    KDNExpandUtil::LoadFilesServices::Set(&kLfFakeServices);
    m_ExpandServices = KDNExpandServices::Get();
    m_ExpandServices.UpdateKdnNodeAfterExpand = &LfFakeGrow;
    KDNExpandServices::Set(&m_ExpandServices);
  }
  void TearDown() override {
    KDNExpandUtil::LoadFilesServices::Set(nullptr);
    s_pLfWorld = nullptr;
    m_spLoadCtx = NULL_var;
    m_Held.clear();
    GraphExpandTest::TearDown();
    KDNGlobVarsUtil::ReleaseProcessState();
  }
  // The base session with the expand values of the three configurations.
  void LfSession(KDNSessionAttrs iMore) {
    KDNSessionAttrs Attrs = {{"CadStructureExpandAsSavedValue", "AsSaved"},
                             {"CadStructureExpandCurrentValue", "Current"},
                             {"CadStructureExpandReleasedValue", "Released"}};
    for (const auto& More : iMore) {
      bool bReplaced = false;
      for (auto& Attr : Attrs)
        if (Attr.first == More.first) Attr.second = More.second, bReplaced = true;
      if (!bReplaced) Attrs.push_back(More);
    }
    KDNSessionAttrs Kept;
    for (const auto& Attr : Attrs)
      if (Attr.second != "<none>") Kept.push_back(Attr);
    Session(Kept);
  }
  static std::string File(const std::string& iKey, const char* iClass, const std::string& iFile,
                          const std::string& iLastUpdate = "2026-05-01") {
    return Obj(iKey, iClass, {{"CatiaFileName", iFile}, {"KdnLastUpdate", iLastUpdate}});
  }
  // The exchange-folder path of the file name.
  static std::string Path(const char* iFile) {
    CATUnicodeString usPath;
    EXPECT_EQ(S_OK, KDNFileUtil::CreateExMapFilePath(iFile, &usPath));
    return usPath.ConvertToStdString();
  }
  // The file is open in the session.
  CATDocument* Open(const char* iFile) {
    CATDocument* pDocument = new LfTestDocument(Path(iFile));
    m_Held.push_back(kdn_test::Hold<CATBaseUnknown_var>(pDocument));
    m_World.Documents[Path(iFile)] = pDocument;
    return pDocument;
  }
  // The file was downloaded with the PDM modification date.
  void Downloaded(const char* iFile, const char* iDate) {
    std::ofstream(Path(iFile)) << "data";
    ASSERT_EQ("ok", Outcome(KDNGlobVarsUtil::SetDownloadedFileInformation(iFile, iDate)));
  }
  LfTestProduct* Product(const char* iPartNumber, const char* iType) {
    LfTestProduct* pProduct = new LfTestProduct();
    pProduct->m_usPartNumber = iPartNumber;
    pProduct->m_usPsnNodeType = iType;
    m_Held.push_back(kdn_test::Hold<CATBaseUnknown_var>(static_cast<CATIProduct*>(pProduct)));
    return pProduct;
  }
  std::string Load(KDNLoadMode LoadMode, unsigned char bMulti, CATListValCATBaseUnknown_var* pRels = nullptr) {
    return Outcome(KDNExpandUtil::GetAllRelatedFilePdmNodes(ObjNode("TOP"), LoadMode, &m_Files, &m_spLoadCtx, bMulti,
                                                            TRUE, TRUE, pRels));
  }
  // The relation part of the last request of the action ("<none>" without).
  std::string SentRelation(const char* iAction) {
    const auto Sent = Requests(iAction);
    return Sent.empty() ? "<none>" : Sent.back().relation;
  }

  LfWorld m_World;
  KDNILoadCtx_var m_spLoadCtx;
  KDNExpandServices m_ExpandServices{};
  std::vector<CATBaseUnknown_var> m_Held;
  CATListValCATBaseUnknown_var m_Files;
};

// The load mode chooses the configuration of the CAD structure, the caller
// its depth; the files found are registered and listed.
TEST_F(GraphLoadFilesTest, TheLoadModeChoosesTheConfiguration) {
  const std::string Body = File("C1", "CATPart", "c1.CATPart") + Rel("R1", "TOP", "C1");
  Answer("Expand", "expand", Body);
  Answer("MultiExpand", "multiExpand", Body);
  struct Row {
    KDNLoadMode Mode;
    unsigned char bMulti;
    const char* pcAction;
    const char* pcRelation;
  } Rows[] = {
      {OPEN_FILE, TRUE, "MultiExpand", "CAD Structure|Children||"},
      {OPEN_WITH_RELATED_ASSAVED, FALSE, "Expand", "CAD Structure|Children||"},
      {OPEN_WITH_RELATED_CURRENT, TRUE, "MultiExpand", "CAD Structure|Children||Current"},
      {OPEN_DRAWING_WITH_RELATED_CURRENT, FALSE, "Expand", "CAD Structure|Children||Current"},
      {OPEN_WITH_RELATED_RELEASED, TRUE, "MultiExpand", "CAD Structure|Children||Released"},
      {OPEN_DRAWING_WITH_RELATED_RELEASED, TRUE, "MultiExpand", "CAD Structure|Children||Released"},
      {OPEN_DRAWING_WITH_RELATED_ASSAVED, TRUE, "MultiExpand", "CAD Structure|Children||"},
      {OPEN_WITH_RELATED_DRAWING, TRUE, "MultiExpand", "CAD Structure|Children||"},
      {OPEN_CATALOG, FALSE, "Expand", "CAD Structure|Children||"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(static_cast<int>(r.Mode));
    const size_t iBefore = Requests(r.pcAction).size();
    m_World.Registered.clear();
    m_Files = kdn_test::ObjectList({CATBaseUnknown_var(Registered("TOP"))});
    ASSERT_EQ("ok", Load(r.Mode, r.bMulti));
    ASSERT_EQ(iBefore + 1, Requests(r.pcAction).size());
    EXPECT_EQ(r.pcRelation, SentRelation(r.pcAction));
    EXPECT_EQ((std::vector<std::string>{"TOP/CATProduct"}), Requests(r.pcAction).back().objects);
    EXPECT_EQ("C1", KeysOf(m_Files));
    EXPECT_EQ((std::vector<std::string>{"C1"}), m_World.Registered);
  }
  CheckInvariants("after the loads");
}

// A configuration the session gives no expand value for is asked for by its
// own name, not replaced by the first configuration of the schema; a schema
// without it stops the load before any request.
TEST_F(GraphLoadFilesTest, AMissingSessionValueKeepsTheConfiguration) {
  Answer("MultiExpand", "multiExpand", File("C1", "CATPart", "c1.CATPart") + Rel("R1", "TOP", "C1"));
  LfSession({{"CadStructureExpandReleasedValue", "<none>"}, {"CadStructureExpandCurrentValue", "<none>"}});
  ASSERT_EQ("ok", Load(OPEN_WITH_RELATED_RELEASED, TRUE));
  EXPECT_EQ("CAD Structure|Children||Released", SentRelation("MultiExpand"));
  ASSERT_EQ("ok", Load(OPEN_WITH_RELATED_CURRENT, TRUE));
  EXPECT_EQ("CAD Structure|Children||Current", SentRelation("MultiExpand"));
  // A session value other than the name is the server's word for it.
  LfSession({{"CadStructureExpandReleasedValue", "Current"}});
  ASSERT_EQ("ok", Load(OPEN_WITH_RELATED_RELEASED, TRUE));
  EXPECT_EQ("CAD Structure|Children||Current", SentRelation("MultiExpand"));
  EXPECT_EQ(3, CallCount());

  LoadSchema(kdn_graph_expand_test::ExpandSchemaXml());
  LfSession({{"CadStructureExpandReleasedValue", "<none>"}});
  EXPECT_EQ("KDNMessageUtil.XmlElementMissing_1006", ErrorKey(KDNExpandUtil::GetAllRelatedFilePdmNodes(
                                                          ObjNode("TOP"), OPEN_WITH_RELATED_RELEASED, &m_Files,
                                                          &m_spLoadCtx, TRUE, TRUE, TRUE, nullptr)));
  EXPECT_EQ("", KeysOf(m_Files));
  EXPECT_EQ(3, CallCount());
}

// What is refused before anything is sent.
TEST_F(GraphLoadFilesTest, RefusalsSendNothing) {
  m_Files = kdn_test::ObjectList({CATBaseUnknown_var(Registered("TOP"))});
  EXPECT_EQ("NoInterfaceERR_1002 spIPdmObjNodeOnStart",
            Outcome(KDNExpandUtil::GetAllRelatedFilePdmNodes(KDNIPdmObjNode_var(), OPEN_FILE, &m_Files, &m_spLoadCtx,
                                                             TRUE, TRUE, TRUE)));
  EXPECT_EQ("AssertionFailedERR_1003 pRelatedFilePdmNodes != NULL",
            Outcome(KDNExpandUtil::GetAllRelatedFilePdmNodes(ObjNode("TOP"), OPEN_FILE, nullptr, &m_spLoadCtx, TRUE,
                                                             TRUE, TRUE)));
  EXPECT_EQ("AssertionFailedERR_1003 pspILoadCtx != NULL",
            Outcome(KDNExpandUtil::GetAllRelatedFilePdmNodes(ObjNode("TOP"), OPEN_FILE, &m_Files, nullptr, TRUE, TRUE,
                                                             TRUE)));
  EXPECT_EQ("TOP", KeysOf(m_Files));
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaDocStructRelType", "CAD Structure"}}));
  EXPECT_NE("ok", Load(OPEN_FILE, TRUE));
  EXPECT_EQ("", KeysOf(m_Files));
  EXPECT_EQ(0, CallCount());
}

// The files open in the session are left out: silently when the open file
// is the object's version (its download was recorded with the object's
// modification date) or a component of an open CATProduct of the list that
// may be shown in visualisation mode; with one warning per object when
// another version, or a file not downloaded from here, is open. Every path
// is looked up once; a file reached twice is listed once.
TEST_F(GraphLoadFilesTest, FilesOpenInTheSessionAreLeftOut) {
  Answer("MultiExpand", "multiExpand",
         File("C1", "CATPart", "c1.CATPart", "2026-05-01") + File("C2", "CATPart", "c2.CATPart", "2026-05-02") +
             File("C3", "CATPart", "c3.CATPart") + File("P2", "CATProduct", "p2.CATProduct") +
             File("C4", "CATPart", "c4.CATPart") + File("C5", "CATPart", "c5.CATPart") +
             File("C6", "CATProduct", "c6.CATProduct") + File("C7", "CATPart", "c7.CATPart") +
             File("C8", "CATPart", "c8.CATPart") + Rel("R1", "TOP", "C1") + Rel("R2", "TOP", "C2") +
             Rel("R3", "TOP", "C3") + Rel("R4", "TOP", "P2") + Rel("R5", "P2", "C4") + Rel("R6", "TOP", "C5") +
             Rel("R7", "P2", "C6") + Rel("R8", "P2", "C7") + Rel("R9", "P2", "C8") + Rel("R10", "P2", "C1") +
             Rel("R11", "TOP", "C5"));
  Open("c1.CATPart");
  Downloaded("c1.CATPart", "2026-05-01");
  Open("c2.CATPart");
  Downloaded("c2.CATPart", "2026-04-30");
  Open("c3.CATPart");  // opened from elsewhere: no download recorded
  CATDocument* pP2 = Open("p2.CATProduct");
  Downloaded("p2.CATProduct", "2026-05-01");
  LfTestProduct* pRoot = Product("P2", "CATProduct");
  for (const auto& Child : std::vector<std::pair<const char*, const char*>>{
           {"c4", "CATPart"}, {"c6", "CATProduct"}, {"c7", "BrokenLink"}, {"c8", "CATPart"}, {"c9", "CATPart"}})
    pRoot->m_DirectChildren.push_back(static_cast<CATIProduct*>(Product(Child.first, Child.second)));
  pP2->AddRoot(static_cast<CATIProduct*>(pRoot));
  // The references' documents give their file names: c8's is not in the
  // session (its name cannot be had), c9 has no reference loaded (no name).
  for (const auto& Child : std::vector<std::pair<size_t, const char*>>{
           {0, "c4.CATPart"}, {1, "c6.CATProduct"}, {2, "c7.CATPart"}}) {
    CATDocument* pReferenceDocument = new LfTestDocument(Path(Child.second));
    m_Held.push_back(kdn_test::Hold<CATBaseUnknown_var>(pReferenceDocument));
    KDNModelFakeOfProduct(pRoot->m_DirectChildren[Child.first])->m_pDocument = pReferenceDocument;
  }
  KDNModelFakeOfProduct(pRoot->m_DirectChildren[4])->m_bIsReference = false;

  ASSERT_EQ("ok", Load(OPEN_WITH_RELATED_ASSAVED, TRUE));
  EXPECT_EQ("C5 C6 C7 C8", KeysOf(m_Files));
  EXPECT_EQ((std::vector<std::string>{"C5 C6 C7 C8 C5"}), m_World.Registered);
  EXPECT_EQ((std::vector<std::string>{"3/-"}), pRoot->m_Asked);
  const std::set<std::string> Distinct(m_World.Searched.begin(), m_World.Searched.end());
  EXPECT_EQ(Distinct.size(), m_World.Searched.size());
  EXPECT_EQ(9u, m_World.Searched.size());
  // C2 (another date) and C3 (no record) only, each as one entry.
  ASSERT_EQ(2u, m_pGlobal->m_InfoList.size());
  for (const std::string& Entry : m_pGlobal->m_InfoList)
    EXPECT_EQ(0u, Entry.find("M1:A different version of ")) << Entry;
  CheckInvariants("after the load");
}

// The filter cannot search the session: the load fails before anything is
// registered, so no file open in CATIA is downloaded over. A failure in the
// filter's second pass keeps what it removed before.
TEST_F(GraphLoadFilesTest, AFilterThatCannotTellFailsTheLoad) {
  Answer("MultiExpand", "multiExpand", File("C1", "CATPart", "c1.CATPart") + Rel("R1", "TOP", "C1"));
  m_World.bSearchFails = true;
  EXPECT_NE("ok", Load(OPEN_FILE, TRUE));
  EXPECT_EQ("", KeysOf(m_Files));
  EXPECT_TRUE(m_World.Registered.empty());
  EXPECT_EQ(1, CallCount());

  // A, open and downloaded, but without "KdnLastUpdate"; B open, no record.
  m_World.bSearchFails = false;
  Seed(Obj("A", "CATPart", {{"CatiaFileName", "a.CATPart"}}) + File("B", "CATPart", "b.CATPart") +
       File("D", "CATPart", "d.CATPart"));
  Open("a.CATPart");
  Downloaded("a.CATPart", "2026-05-01");
  Open("b.CATPart");
  CATListValCATBaseUnknown_var Nodes = kdn_test::ObjectList(
      {CATBaseUnknown_var(Registered("D")), CATBaseUnknown_var(Registered("A")), CATBaseUnknown_var(Registered("B"))});
  EXPECT_NE("ok", Outcome(KDNPdmGraphUtil::FilterOutCadPdmNodesLoadedInCatia(&Nodes)));
  EXPECT_EQ("D A", KeysOf(Nodes));
  EXPECT_EQ(1u, m_pGlobal->m_InfoList.size());

  // An element that is no file object, and no list.
  m_pGlobal->m_InfoList.clear();
  Nodes = kdn_test::ObjectList({CATBaseUnknown_var(Registered("D")), CATBaseUnknown_var(Registered("R1"))});
  EXPECT_NE("ok", Outcome(KDNPdmGraphUtil::FilterOutCadPdmNodesLoadedInCatia(&Nodes)));
  EXPECT_EQ("D R1", KeysOf(Nodes));
  EXPECT_EQ("AssertionFailedERR_1003 pCatiaFilePdmNodes != NULL",
            Outcome(KDNPdmGraphUtil::FilterOutCadPdmNodesLoadedInCatia(nullptr)));
}

// Design tables of the start object and of the files found join the list;
// the relations of the expansion are appended to the caller's list and the
// first tree node showing the start object grows with them and with the
// files as filtered (not yet made unique). A failed registration or tree
// growth fails the load.
TEST_F(GraphLoadFilesTest, DesignTablesRegistrationAndTheStartObjectsTree) {
  LfSession({{"UseDesignTables", "true"}, {"CatiaDesignTableRelType", "Design Table"}});
  Answer("MultiExpand", "multiExpand",
         File("C1", "CATPart", "c1.CATPart") + File("C2", "CATPart", "c2.CATPart") + Rel("R1", "TOP", "C1") +
             Rel("R2", "TOP", "C2") + Rel("R3", "C1", "C2"));
  Answer("Expand", "expand",
         Obj("DT1", "DesignTable",
             {{"CatiaFileName", "dt1.xls"}, {"CatiaPartNumber", "DT1"}, {"KdnLastUpdate", "2026-05-01"}}) +
             Rel("T1", "C1", "DT1", "Design Table") +
             Rel("T2", "C2", "DT1", "Design Table"));
  Open("c2.CATPart");
  Downloaded("c2.CATPart", "2026-05-01");
  for (const char* pcRep : {"W1", "W2"}) {
    const CATBaseUnknown_var spRep = kdn_model_test::MakeKeyedNode("KDNModelFakeRepNode", pcRep);
    m_Held.push_back(spRep);
    ASSERT_EQ(S_OK, KDNINodeRelations_var(Registered("TOP"))
                        ->AddRightNode("PdmToRep", spRep, static_cast<KDNPlaceToAdd>(1), TRUE));
  }

  CATListValCATBaseUnknown_var Rels = kdn_test::ObjectList({CATBaseUnknown_var(Registered("TOP"))});
  ASSERT_EQ("ok", Load(OPEN_FILE, TRUE, &Rels));
  EXPECT_EQ("C1 DT1", KeysOf(m_Files));
  EXPECT_EQ("TOP R1 R2 R3", KeysOf(Rels));
  const auto Tables = Requests("Expand");
  ASSERT_EQ(1u, Tables.size());
  EXPECT_EQ((std::vector<std::string>{"TOP/CATProduct", "C1/CATPart", "C2/CATPart", "C2/CATPart"}),
            Tables[0].objects);
  EXPECT_EQ((std::vector<std::string>{"W1:CAD Structure,LEFT_TO_RIGHT,010,[R1 R2 R3],[C1 DT1]"}), m_World.Trees);
  EXPECT_EQ((std::vector<std::string>{"C1 DT1"}), m_World.Registered);
  EXPECT_TRUE(m_pGlobal->m_InfoList.empty());
  CheckInvariants("after the load", "CAD Structure");

  // Nothing related: an empty list, and the tree still grows.
  m_World.Trees.clear();
  LfSession({});
  Answer("MultiExpand", "multiExpand", "");
  ASSERT_EQ("ok", Load(OPEN_FILE, TRUE, &Rels));
  EXPECT_EQ("", KeysOf(m_Files));
  EXPECT_EQ((std::vector<std::string>{"W1:CAD Structure,LEFT_TO_RIGHT,010,[],[]"}), m_World.Trees);

  m_World.bTreeFails = true;
  EXPECT_EQ("HResultFailedERR_1001", ErrorKey(KDNExpandUtil::GetAllRelatedFilePdmNodes(
                                         ObjNode("TOP"), OPEN_FILE, &m_Files, &m_spLoadCtx, TRUE, TRUE, TRUE, &Rels)));
  m_World.bTreeFails = false;
  m_World.bRegistryFails = true;
  m_World.Trees.clear();
  Answer("MultiExpand", "multiExpand", File("C1", "CATPart", "c1.CATPart") + Rel("R1", "TOP", "C1"));
  EXPECT_NE("ok", Load(OPEN_FILE, TRUE, &Rels));
  EXPECT_EQ("", KeysOf(m_Files));
  EXPECT_TRUE(m_World.Trees.empty());
}

}  // namespace kdn_graph_loadfiles_test
