// The PDM file data of an update against the peer's store: a structure
// loaded through the structure load, changed in CATIA, collected into update
// nodes; the requests before and after the upload as the store receives
// them, and the store's answer read back into the session's PDM graph.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "CATIPrdProperties.h"
#include "ExpandMode.h"
#include "KDNCommUtil.h"
#include "KDNDialogObjContainer.h"
#include "KDNHashTablePsnNodeForUpdateValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "CATListValKDNCatiaLinkInfo.h"
#include "KDNICommunicationServices.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIPsnNode.h"
#include "KDNCftResultMessage.h"
#include "KDNGlobVarsFakes.h"
#include "CATApplicationFrame.h"
#include "CATDlgDocument.h"
#include "CATRawCollint.h"
#include "KDNDialog.h"
#include "KDNDialogElementContainer.h"
#include "KDNFormAttrListCont.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNUpdateUtilTestAccess.h"
#include "KDNIInfoNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNInfoUtil.h"
#include "KDNIUpdatePdmMgr.h"
#include "KDNUpdatePdmMgrTestBase.h"
#include "KDNLoadSyncTestFixture.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmPeerStore.h"
#include "KDNPsnNodeForUpdate.h"
#include "KDNPsnNodeForUpdateInfo.h"
#include "KDNRepTreeUtil.h"
#include "KDNUpdateUtil.h"
#include "KDNUserInterfaceUtil.h"

// The session's running asynchronous request: records the action it is
// switched to and the file-data update started on it.
class FdRecordingRequest : public KDNGVFakeAsyncRequest {
  CATDeclareClass;

 public:
  std::vector<std::string> m_Calls;
  HRESULT SetAction(const CATUnicodeString& usAction) override {
    m_Calls.push_back("SetAction " + usAction.ConvertToStdString());
    return S_OK;
  }
  HRESULT UpdatePdmFileDataAsync(const KDNIUpdatePdmMgr_var& spIUpdatePdmMgr,
                                 const CATListValCATBaseUnknown_var& CatiaFilePdmNodes, const CATListValKDNCatiaLinkInfo&,
                                 const CATListValCATBaseUnknown_var& CatiaFilePsnNodes, const CATListValKDNCatiaLinkInfo&,
                                 const CATUnicodeString& usFilesToDeleteOnServer,
                                 const CATUnicodeString& usAdditionalInformation,
                                 CATListValCATBaseUnknown_var* pProdStrucPdmNodes, CATBoolean bUpdateCatiaFileAttrs,
                                 CATBoolean bAddUpdatedNodeInfo, CATBoolean bUpdatePdmGraph,
                                 const CATListValCATUnicodeString&, const CATListValCATUnicodeString&,
                                 CATHashTabKDNHashTableStringValue*) override {
    m_Calls.push_back("UpdatePdmFileDataAsync " + std::string(!spIUpdatePdmMgr ? "without" : "with") + " manager, " +
                      std::to_string(CatiaFilePdmNodes.Size()) + " files, " + std::to_string(CatiaFilePsnNodes.Size()) +
                      " products, " + (pProdStrucPdmNodes ? "a" : "no") + " structure list, '" +
                      usFilesToDeleteOnServer.ConvertToStdString() + "', '" +
                      usAdditionalInformation.ConvertToStdString() + "', switches " +
                      std::to_string(int(bUpdateCatiaFileAttrs)) + std::to_string(int(bAddUpdatedNodeInfo)) +
                      std::to_string(int(bUpdatePdmGraph)));
    return S_OK;
  }
};
CATImplementClass(FdRecordingRequest, Implementation, KDNGVFakeAsyncRequest, CATNull);

// An update run that only hands out its contexts.
class FdUpdateRun : public KDNUpdatePdmMgrTestBase {
  CATDeclareClass;

 public:
  KDNIPdmUpdCtx_var m_spDestructingContext;
  HRESULT Init(void*, KDNIPdmUpdCtx_var, KDNIPdmUpdCtx_var, const CATIProduct_var&,
               CATBoolean, CATBoolean) override {
    return S_OK;
  }
  KDNIPdmUpdCtx_var GetDestructingContext() override { return m_spDestructingContext; }
  HRESULT ResetPostProcUpdateInformation() override { return S_OK; }
};
CATImplementClass(FdUpdateRun, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIUpdatePdmMgr, FdUpdateRun);

namespace update_filedata_test {

using kdn_test::Outcome;

// A node table of the test's own, its values deleted when it goes; the
// products it retrieved data for let go of their records first (a record
// holds its product).
struct NodeTable {
  CATHashTabKDNHashTablePsnNodeForUpdateValue Ht{KDNHashTableValue::Hash, KDNHashTableValue::Compare, 100};
  ~NodeTable() {
    int iPosition = 0;
    while (KDNHashTablePsnNodeForUpdateValue* pValue = Ht.Next(iPosition)) {
      CATIProduct_var spProduct;
      const HRESULT hr = pValue->GetValue().GetPsnNode(&spProduct);
      KDNErrorUtil::ForgetError(hr);
      const KDNIPsnNode_var spPsnNode(spProduct);
      if (!!spPsnNode) KDNErrorUtil::ForgetError(spPsnNode->ClearRetrievedCatiaInfo());
    }
    KDNHashTableUtil::RemoveAll(&Ht, TRUE);
  }
};

// The store: an assembly of two parts, every item checked out by the
// session's user.
//   ASM.CATProduct  ASM   (instances A.1 -> A.CATPart, B.1 -> B.CATPart;
//                          A has a definition, revision and reference
//                          description, A.1 an instance description)
// and two parts that can have sub-parts, P2 with multishape information.
std::string StoreFixture() {
  auto Item = [](const char* iKey, const char* iClass, const std::string& iFile, const std::string& iContent,
                 const std::string& iInfo = "") {
    return std::string("<item key=\"") + iKey + "\" class=\"" + iClass + "\" lockedBy=\"tester\">" +
           "<a name=\"item_number\">" + iKey + "</a><info name=\"CatiaPartNumber\">" + iKey + "</info>" + iInfo +
           "<info name=\"CatiaNomenclature\">" + iKey + " nomenclature</info>" + "<file name=\"" + iFile + "\">" +
           "CATStandInDocument\t1\t" + iClass + "\nproduct\t1\t" + iKey + "\n" + iContent + "end\n</file></item>";
  };
  return std::string(
             "<fixture name=\"filedata\" system=\"Aras\" customization=\"Std\">"
             "<names key=\"id\" class=\"itemtype\" relation=\"reltype\" relationship=\"relationship\" "
             "left=\"source_id\" right=\"related_id\" leftClass=\"source_type\" rightClass=\"related_type\"/>"
             "<login passwordEncryption=\"\" sessionMinutes=\"480\"/><query wildcard=\"*\"/>"
             "<programs soapEnvVar=\"KDN_TEST_SOAP_CLIENT\" fileEnvVar=\"KDN_TEST_FILE_CLIENT\"/>"
             "<user name=\"tester\" password=\"Pw-7c1x\"/><database name=\"DB1\"/>"
             "<objectClass name=\"CATProduct\" fileType=\"CATProduct\"/>"
             "<objectClass name=\"CATPart\" fileType=\"CATPart\"/>"
             "<relationClass name=\"CAD Structure\" left=\"CATProduct\" right=\"CATProduct|CATPart\" "
             "leftToRight=\"Children\" rightToLeft=\"Where Used\"/>") +
         Item("ASM", "CATProduct", "ASM.CATProduct",
              "instance\t1\tA.1\tfile\tA.CATPart\t\ninstance\t1\tB.1\tfile\tB.CATPart\t\n") +
         Item("A", "CATPart", "A.CATPart", "",
              "<info name=\"CatiaDefinition\">D1</info><info name=\"CatiaRevision\">R1</info>"
              "<info name=\"CatiaDescriptionReference\">X1</info>") + Item("B", "CATPart", "B.CATPart", "") +
         "<objectClass name=\"Assembly\"/>"
         "<item key=\"P1\" class=\"Assembly\"><a name=\"item_number\">P1</a></item>"
         "<item key=\"P2\" class=\"Assembly\"><a name=\"item_number\">P2</a>"
         "<info name=\"KdnMultishapeInfo\">IN=Old.1</info></item>"
         "<relation key=\"R-A1\" class=\"CAD Structure\" left=\"ASM\" right=\"A\" instance=\"A.1\">"
         "<info name=\"CatiaInstanceDescription\">d1</info></relation>"
         "<relation key=\"R-B1\" class=\"CAD Structure\" left=\"ASM\" right=\"B\" instance=\"B.1\"/>"
         "</fixture>";
}

class UpdateFileDataRoad : public LoadSyncTest {
 protected:
  bool MultipleExpand() const override { return true; }
  // The update dialog's form: a single value, a value set and a field that
  // takes neither.
  std::string MoreSchema() const override {
    return "<form name=\"TSTUpdItem\">"
           "<formAttribute name=\"nomen\" widgetType=\"SingleLineEditor\" mode=\"update\"/>"
           "<formAttribute name=\"defin\" widgetType=\"MultiLineEditor\" mode=\"update\"/>"
           "<formAttribute name=\"revi\" widgetType=\"ObjectReference\" mode=\"update\"/>"
           "<formAttribute name=\"idesc\" widgetType=\"SingleLineEditor\" mode=\"update\"/>"
           "</form>";
  }
  void SetUp() override {
    LoadSyncTest::SetUp();
    m_StoreFolder = m_pPeer->PeerFolder() + "/store";
    ASSERT_EQ(0, ::mkdir(m_StoreFolder.c_str(), 0700));
    const std::string Fixture = m_StoreFolder + "/filedata.xml";
    std::ofstream(Fixture) << StoreFixture();
    std::string Output;
    ASSERT_EQ(0, KDNPdmPeerAdmin({"KDNPdmPeer", "admin", Address(), "seed", Fixture, m_StoreFolder + "/KDNSchema.xml"},
                                 Output))
        << Output;
    // The schema again, its server the store.
    ASSERT_EQ(0, ::setenv("KDN_SOAP_TARGET_URL", Address().c_str(), 1));
    ASSERT_NO_FATAL_FAILURE(ReloadSchema(Settings(), Switches()));
    Session({});
  }
  void TearDown() override {
    ::unsetenv("KDN_SOAP_TARGET_URL");
    LoadSyncTest::TearDown();
  }
  std::string Address() const { return "sqlite:" + m_StoreFolder + "/peer.db"; }

  // The item found by a query of the store, read into the session's graph.
  KDNIPdmNode_var Queried(const char* iClass, const char* iKey) {
    KDNICommunicationServices_var spComm;
    EXPECT_EQ(S_OK, KDNCommUtil::GetCommComponent(&spComm));
    if (!spComm) return KDNIPdmNode_var();
    KDNDialogObjContainer Query;
    Query.SetClass(iClass);
    Query.AddStringAttribute("id", iKey);
    CATIDOMDocument_var spFound;
    EXPECT_EQ("ok", Outcome(spComm->Query(Query, &spFound, FALSE, "")));
    CATListValCATBaseUnknown_var Read;
    EXPECT_EQ("ok", Outcome(KDNPdmGraphUtil::UpdatePdmGraph(spFound, &Read, nullptr)));
    return Read.Size() == 1 ? KDNIPdmNode_var(Read[1]) : KDNIPdmNode_var();
  }
  // The structure below the item loaded as the user loads it: expanded in a
  // PDM window, then the structure load on its tree node; the root product.
  CATIProduct_var Loaded(const char* iClass, const char* iKey) {
    const KDNIPdmNode_var spRootNode = Queried(iClass, iKey);
    if (!spRootNode) return CATIProduct_var();
    CATListValCATBaseUnknown_var PdmNodes, RepNodes;
    PdmNodes.Append(CATBaseUnknown_var(spRootNode));
    EXPECT_EQ("ok", Outcome(KDNRepTreeUtil::CreateRepNodes(PdmNodes, &RepNodes)));
    if (RepNodes.Size() != 1) return CATIProduct_var();
    const KDNIRepNode_var spRoot = RepNodes[1];
    KDNIRepNodeCont_var spCont;
    EXPECT_EQ(S_OK, spRoot->GetRepNodeContainer(&spCont));
    m_Windows.push_back(spCont);
    EXPECT_EQ("ok", Outcome(KDNUserInterfaceUtil::ExpandIfNeeded(spRoot, TRUE, ExpandModeSessionDefault, FALSE,
                                                                 nullptr)));
    LssCmd* pCmd = Cmd(spRoot);
    EXPECT_EQ("ok", ErrorKey(pCmd->Execute())) << InfoList();
    return pCmd->GetRootPsnNode();
  }
  // The writable nodes of an update of the structure, their data retrieved.
  void Collect(const CATIProduct_var& spRoot, NodeTable* pWritable) {
    KDNPsnNodeForUpdateInfo Info{KDNIPdmUpdCtx_var()};
    ASSERT_EQ("ok", Outcome(Info.GetUpdateInformationAboutPsnRefNode(spRoot, FALSE, TRUE)));
    NodeTable ReadOnly, New;
    CATListValCATBaseUnknown_var Visualised;
    ASSERT_EQ("ok", Outcome(Info.GetPsnNodeUpdateInformation(&pWritable->Ht, &ReadOnly.Ht, &New.Ht, &Visualised,
                                                            NULL, NULL, NULL, NULL)));
    int iPosition = 0;
    while (KDNHashTablePsnNodeForUpdateValue* pValue = pWritable->Ht.Next(iPosition))
      ASSERT_EQ("ok", Outcome(pValue->GetValue().RetrieveData()));
  }
  // The request texts of the file-data updates the store received, the
  // times of the store's answers replaced by "<time>".
  std::vector<std::string> FileDataRequests() const {
    std::vector<std::string> Texts;
    for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal())
      if (Call.action == "UpdatePdmFileData" && !Call.requests.empty())
        Texts.push_back(std::regex_replace(Call.requests[0].text, std::regex("\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d"),
                                           "<time>"));
    return Texts;
  }
  static std::string KdnInfo(const KDNIPdmNode_var& spNode, const char* iName) {
    CATUnicodeString usValue;
    CATBoolean bExists = FALSE;
    if (!spNode || FAILED(spNode->GetKdnInfoAttr(iName, &usValue, FALSE, &bExists, TRUE)) || !bExists) {
      CATError::CATCleanLastError();
      return "<none>";
    }
    return usValue.ConvertToStdString();
  }

  // After the load every document counts as saved; then A's nomenclature
  // is set (when given) and the assembly's document changed.
  void Change(const CATIProduct_var& spRoot, const std::string& iNomenclature) {
    for (const char* pcName : {"ASM.CATProduct", "A.CATPart", "B.CATPart"}) {
      CATDocument* pDocument = nullptr;
      ASSERT_EQ(S_OK, CATDocumentServices::GetDocumentInSession(ExMapFile(pcName).c_str(), pDocument)) << pcName;
      pDocument->SetDirty(FALSE);
      if (std::string(pcName) == "ASM.CATProduct") m_pAssembly = pDocument;
    }
    if (!iNomenclature.empty()) {
      CATListValCATBaseUnknown_var* pChildren = spRoot->GetChildren();
      ASSERT_TRUE(pChildren);
      CATIProduct_var spA;
      for (int i = 1; i <= pChildren->Size(); i++)
        if (CATIProduct_var((*pChildren)[i])->GetPartNumber() == "A")
          spA = CATIProduct_var((*pChildren)[i])->GetReferenceProduct();
      delete pChildren;
      ASSERT_TRUE(!!spA);
      ASSERT_EQ(S_OK, CATIPrdProperties_var(spA)->SetNomenclature(iNomenclature.c_str()));
    }
    m_pAssembly->SetDirty(TRUE);
  }
  // The assembly loaded, changed (Change) and collected (Collect).
  void LoadChangeAndCollect(const std::string& iNomenclature, NodeTable* pWritable) {
    const CATIProduct_var spRoot = Loaded("CATProduct", "ASM");
    ASSERT_TRUE(!!spRoot);
    ASSERT_NO_FATAL_FAILURE(Change(spRoot, iNomenclature));
    ASSERT_NO_FATAL_FAILURE(Collect(spRoot, pWritable));
  }
  // The keys of the table, or of the nodes of the list, each followed by a
  // blank, in order.
  static std::string Keys(const NodeTable& Table) {
    std::string Text;
    int iPosition = 0;
    while (const KDNHashTablePsnNodeForUpdateValue* pValue = Table.Ht.Next(iPosition))
      Text += pValue->GetKey().ConvertToStdString() + " ";
    return Text;
  }
  static std::string Keys(const CATListValCATBaseUnknown_var& Nodes) {
    std::string Text;
    for (int i = 1; i <= Nodes.Size(); i++) {
      const KDNIPdmNode_var spNode(Nodes[i]);
      Text += (!spNode ? std::string("<null>") : spNode->GetPdmKey().ConvertToStdString()) + " ";
    }
    return Text;
  }

  std::string m_StoreFolder;
  CATDocument* m_pAssembly = nullptr;
};

// The object of a file in a request: its class and key, its changed CATIA
// properties, its link targets (none: without link data).
std::string ObjectText(const char* iClass, const char* iKey, const std::string& iProperties = "",
                       bool bLinks = true) {
  return std::string("<o><a name=\"itemtype\">") + iClass + "</a><a name=\"id\">" + iKey + "</a>" +
         (iProperties.empty() ? "" : "<catiaProperties>" + iProperties + "</catiaProperties>") +
         (bLinks ? "<d><a name=\"KdnLinkTargetFileNames\"></a><a name=\"KdnLinkTargetClasses\"></a>"
                   "<a name=\"KdnLinkTargetKeys\"></a></d>"
                 : "<d></d>") +
         "<a name=\"NodeType\">OBJECT</a></o>";
}
// A child's relation in a request: its instance name and its placement (at
// the origin).
std::string RelationText(const char* iKey, const char* iInstance) {
  std::string Matrix;
  for (int i = 1; i <= 4; i++)
    for (int j = 1; j <= 4; j++)
      Matrix += "<a name=\"CatiaMatrix" + std::to_string(i) + std::to_string(j) + "\">" + (i == j ? "1" : "0") + "</a>";
  return std::string("<r><a name=\"id\">") + iKey + "</a><a name=\"reltype\">CAD Structure</a>" +
         "<a name=\"KdnRelationKey\">" + iKey + "</a><a name=\"KdnInstanceName\">" + iInstance + "</a><catiaMatrix>\n" +
         Matrix + "</catiaMatrix>\n<catiaProperties><a name=\"CatiaUnit\">1.0</a></catiaProperties></r>";
}
std::string RequestText(const char* iPhase, const std::string& iContent) {
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<request cadClient=\"CATIA\" customization=\"Std\" KdnConfigItemTimeStamp=\"\">\n"
                     "<function name=\"updatePdmFileData\" information=\"") +
         iPhase + "\" >" + iContent + "</function></request>\n\n";
}

// Changed in CATIA: A's nomenclature (markup characters too), and the
// assembly's document; B is as loaded. Before the upload only A goes, with
// its new nomenclature; after it every writable document's product, the
// assembly with its children's relations. The store takes the nomenclature,
// and its answer brings it into the session's own PDM node of A.
TEST_F(UpdateFileDataRoad, TheRequestsBeforeAndAfterTheUploadAndTheAnswerReadBack) {
  NodeTable Writable;
  ASSERT_NO_FATAL_FAILURE(LoadChangeAndCollect("Arm <&> \"2\"", &Writable));
  EXPECT_EQ("A nomenclature", KdnInfo(Node("A"), "CatiaNomenclature"));
  EXPECT_EQ("A.CATPart ASM.CATProduct ", Keys(Writable));

  const std::string Nomenclature = "<a name=\"CatiaNomenclature\">Arm &lt;&amp;&gt; &quot;2&quot;</a>";
  CATListValCATBaseUnknown_var UpdatedObjects, UpdatedRelations;
  EXPECT_EQ("ok", Outcome(KDNUpdateUtil::UpdatePdmFileData(Writable.Ht, "", "UpdateBeforeFileUpload", nullptr, FALSE,
                                                           KDNIUpdatePdmMgr_var(), &UpdatedObjects, &UpdatedRelations,
                                                           nullptr)));
  std::vector<std::string> Requests = FileDataRequests();
  ASSERT_EQ(1u, Requests.size());
  EXPECT_EQ(RequestText("UpdateBeforeFileUpload",
                        ObjectText("CATPart", "A", Nomenclature) + ObjectText("CATPart", "A")),
            Requests[0]);
  EXPECT_EQ("A ", Keys(UpdatedObjects));
  EXPECT_EQ("Arm <&> \"2\"", KdnInfo(Node("A"), "CatiaNomenclature")) << "the answer read into the session's graph";
  EXPECT_EQ(CATBaseUnknown_var(Node("A")), UpdatedObjects[1]);

  EXPECT_EQ("ok", Outcome(KDNUpdateUtil::UpdatePdmFileData(Writable.Ht, "", "UpdateAfterFileUpload", nullptr, FALSE,
                                                           KDNIUpdatePdmMgr_var(), &UpdatedObjects, &UpdatedRelations,
                                                           nullptr)));
  Requests = FileDataRequests();
  ASSERT_EQ(2u, Requests.size());
  EXPECT_EQ(RequestText("UpdateAfterFileUpload", ObjectText("CATPart", "A", Nomenclature) +
                                                     ObjectText("CATPart", "A") + ObjectText("CATProduct", "ASM") +
                                                     RelationText("R-A1", "A.1") + RelationText("R-B1", "B.1")),
            Requests[1]);
  EXPECT_EQ("A ASM ", Keys(UpdatedObjects));
  EXPECT_EQ("R-A1 R-B1 ", Keys(UpdatedRelations));
  EXPECT_EQ("Arm <&> \"2\"", KdnInfo(Queried("CATPart", "A"), "CatiaNomenclature")) << "as the store holds it";
}

// Further file nodes of the caller go with the update nodes' request as
// file objects of their own, except one whose file a document node of the
// update sends already: B's document is such a node, A is only a product
// node, whose file object is not taken from it.
TEST_F(UpdateFileDataRoad, FurtherFileNodesGoUnlessADocumentNodeSendsTheirFile) {
  NodeTable Writable;
  ASSERT_NO_FATAL_FAILURE(LoadChangeAndCollect("Arm", &Writable));
  KDNPsnNodeForUpdate DocumentOfB{KDNIPdmUpdCtx_var()};
  ASSERT_EQ(S_OK, DocumentOfB.SetDocumentFilePath(ExMapFile("B.CATPart").c_str()));
  ASSERT_EQ("ok", Outcome(DocumentOfB.RetrieveData()));
  ASSERT_EQ("ok", Outcome(KDNHtUtil::SetValue("B document", DocumentOfB, &Writable.Ht)));
  CATListValCATBaseUnknown_var Further;
  Further.Append(CATBaseUnknown_var(Node("A")));
  Further.Append(CATBaseUnknown_var(Node("B")));
  EXPECT_EQ("ok", Outcome(KDNUpdateUtil::UpdatePdmFileData(Writable.Ht, "", "UpdateAfterFileUpload", &Further, FALSE,
                                                           KDNIUpdatePdmMgr_var(), nullptr, nullptr, nullptr)));
  const std::vector<std::string> Requests = FileDataRequests();
  ASSERT_EQ(1u, Requests.size());
  // B goes once, as its document node sends it (with its links); A as a
  // further file node.
  const std::string DocumentB = ObjectText("CATPart", "B"), FurtherA = ObjectText("CATPart", "A", "", false);
  for (const std::string& Sent : {DocumentB, FurtherA}) {
    const size_t iFirst = Requests[0].find(Sent);
    EXPECT_NE(std::string::npos, iFirst) << Requests[0];
    EXPECT_EQ(std::string::npos, Requests[0].find(Sent, iFirst + 1)) << "once";
  }
  EXPECT_EQ(std::string::npos, Requests[0].find(ObjectText("CATPart", "B", "", false))) << Requests[0];
}

// Nothing to send: product nodes without changed CATIA properties before
// the upload, and no file nodes; no request goes out.
TEST_F(UpdateFileDataRoad, BeforeTheUploadNodesWithoutChangedPropertiesSendNothing) {
  NodeTable Writable;
  ASSERT_NO_FATAL_FAILURE(LoadChangeAndCollect("", &Writable));
  ASSERT_EQ("ASM.CATProduct ", Keys(Writable));
  EXPECT_EQ("ok", Outcome(KDNUpdateUtil::UpdatePdmFileData(Writable.Ht, "", "UpdateBeforeFileUpload", nullptr, FALSE,
                                                           KDNIUpdatePdmMgr_var(), nullptr, nullptr, nullptr)));
  EXPECT_TRUE(FileDataRequests().empty());
}

// The request itself, with further file nodes: with the graph switch the
// caller's file nodes become the objects the answer holds; a null list is
// refused before anything is sent; the asynchronous road without an update
// manager fails and leaves no request registered.
TEST_F(UpdateFileDataRoad, TheRequestOfFileNodesAndItsRefusals) {
  ASSERT_TRUE(!!Loaded("CATProduct", "ASM"));
  const CATListValCATUnicodeString NoTexts;
  const CATListValKDNCatiaLinkInfo NoLinks;
  CATListValCATBaseUnknown_var FileNodes;
  FileNodes.Append(CATBaseUnknown_var(Node("B")));
  FileNodes.Append(CATBaseUnknown_var(Node("ASM")));
  EXPECT_EQ("ok", Outcome(KDNUpdateUtil::UpdatePdmFileData(&FileNodes, NoLinks, CATListValCATBaseUnknown_var(),
                                                           NoLinks, "", 0, 0, 1, nullptr, "Refresh", nullptr, FALSE,
                                                           KDNIUpdatePdmMgr_var(), nullptr, nullptr, NoTexts, NoTexts,
                                                           nullptr, NoTexts)));
  ASSERT_EQ(1u, FileDataRequests().size());
  EXPECT_EQ(RequestText("Refresh", ObjectText("CATPart", "B", "", false) + ObjectText("CATProduct", "ASM", "", false)),
            FileDataRequests()[0]);
  EXPECT_EQ("B ASM ", Keys(FileNodes));

  EXPECT_EQ("AssertionFailedERR_1003",
            kdn_test::ErrorKey(KDNUpdateUtil::UpdatePdmFileData(
                nullptr, NoLinks, CATListValCATBaseUnknown_var(), NoLinks, "", 1, 0, 0, nullptr, "Refresh", nullptr,
                FALSE, KDNIUpdatePdmMgr_var(), nullptr, nullptr, NoTexts, NoTexts, nullptr, NoTexts)));
  EXPECT_EQ("NoInterfaceERR_1002",
            kdn_test::ErrorKey(KDNUpdateUtil::UpdatePdmFileData(&FileNodes, "", nullptr, "UpdateAfterFileUpload", TRUE,
                                                                KDNIUpdatePdmMgr_var(), nullptr, nullptr, NoTexts,
                                                                NoTexts, nullptr)));
  EXPECT_FALSE(!!KDNUserInterfaceUtil::GetAsyncPdmRequest("test")) << "no request is left registered";
  EXPECT_EQ(1u, FileDataRequests().size());
}

// The multishape information of a root part as the store receives it and
// keeps it: a path added to what the part holds, or a tree sent as it is;
// the answer read back. A value of neither kind sends nothing; an answer
// without a part that can have sub-parts is a failure.
TEST_F(UpdateFileDataRoad, TheMultishapeInformationOfARootPart) {
  struct Row {
    const char* pcPart;
    KDNMultishapeInfo Info;
    const char* pcSent;  // the information tree sent and then held
  } Rows[] = {
      {"P1", KDN_MULTISHAPE_ADD_PATH, "IN=Sub.1||IN=Leaf.1"},              // the part held none
      {"P2", KDN_MULTISHAPE_ADD_PATH, "IN=Old.1|||IN=Sub.1||IN=Leaf.1"},   // added to what it held
      {"P2", KDN_MULTISHAPE_AS_GIVEN, "IN=Sub.1||IN=Leaf.1"},              // in its place
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcPart);
    KDNIPdmObjNode_var spPart(Queried("Assembly", r.pcPart));
    ASSERT_TRUE(!!spPart);
    KDNIInfoNode_var spPath;
    ASSERT_EQ("ok", Outcome(KDNInfoUtil::StringToLinkedInfoNodeList("IN=Sub.1||IN=Leaf.1", "IN", &spPath)));
    ASSERT_EQ("ok", Outcome(KDNUpdateUtil::SetMultishapeInfoRequest(spPath, r.Info, &spPart, TRUE)));
    const std::vector<KDNPdmPeerJournalEntry> Journal = m_pPeer->Journal();
    ASSERT_FALSE(Journal.empty());
    ASSERT_FALSE(Journal.back().requests.empty());
    EXPECT_EQ(std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<request cadClient=\"CATIA\" customization=\"Std\" KdnConfigItemTimeStamp=\"\">\n"
                          "<function name=\"ProcessMultishape\" information=\"SetMultishapeInfo\" >"
                          "<o><a name=\"itemtype\">Assembly</a><a name=\"id\">") +
                  r.pcPart + "</a><a name=\"NodeType\">OBJECT</a></o><infoString>" + r.pcSent +
                  "</infoString></function></request>\n\n",
              Journal.back().requests[0].text);
    EXPECT_EQ(r.pcSent, KdnInfo(Node(r.pcPart), "KdnMultishapeInfo")) << "the answer read back";
  }

  KDNIPdmObjNode_var spPart(Node("P1"));
  KDNIInfoNode_var spPath;
  ASSERT_EQ("ok", Outcome(KDNInfoUtil::StringToLinkedInfoNodeList("IN=Sub.1", "IN", &spPath)));
  const size_t iCalls = m_pPeer->Journal().size();
  CATError::CATCleanLastError();
  EXPECT_EQ(E_FAIL, KDNUpdateUtil::SetMultishapeInfoRequest(spPath, static_cast<KDNMultishapeInfo>(2), &spPart, TRUE));
  EXPECT_EQ("", kdn_test::ErrorKey(E_FAIL)) << "no error";
  EXPECT_EQ(iCalls, m_pPeer->Journal().size()) << "nothing sent";

  // Information the part holds that cannot be read is no absence: adding a
  // path fails before anything is sent, so the store keeps what it holds.
  ASSERT_EQ(S_OK, Node("P2")->SetKdnInfoAttr("KdnMultishapeInfo", "broken"));
  KDNIPdmObjNode_var spUnreadable(Node("P2"));
  EXPECT_NE("", kdn_test::ErrorKey(
                    KDNUpdateUtil::SetMultishapeInfoRequest(spPath, KDN_MULTISHAPE_ADD_PATH, &spUnreadable, TRUE)));
  EXPECT_EQ(iCalls, m_pPeer->Journal().size()) << "the unreadable information was replaced";

  // An answer that holds no part that can have sub-parts fails the call,
  // although the server has taken the information.
  KDNIPdmObjNode_var spFile(Queried("CATPart", "A"));
  EXPECT_EQ("AssertionFailedERR_1003",
            kdn_test::ErrorKey(KDNUpdateUtil::SetMultishapeInfoRequest(spPath, KDN_MULTISHAPE_AS_GIVEN, &spFile, TRUE)));
  EXPECT_EQ("IN=Sub.1", KdnInfo(Queried("CATPart", "A"), "KdnMultishapeInfo"));
}

// The changed CATIA properties of a product in the update dialog's form:
// of the reference for an object node, of the instance for a relation node;
// a single value, a one-value set; a field that takes neither, a property
// without a mapped attribute, another PDM node than the record's and an
// unchanged product write nothing.
TEST_F(UpdateFileDataRoad, TheChangedPropertiesOfAProductInTheUpdateForm) {
  Session({{"catiaNomenclatureAttribute", "nomen"},
           {"catiaDefinitionAttribute", "defin"},
           {"catiaRevisionAttribute", "revi"},
           {"catiaInstanceDescriptionAttribute", "idesc"}});
  const CATIProduct_var spRoot = Loaded("CATProduct", "ASM");
  ASSERT_TRUE(!!spRoot);
  CATIProduct_var spA1, spB1;
  CATListValCATBaseUnknown_var* pChildren = spRoot->GetChildren();
  ASSERT_TRUE(pChildren);
  for (int i = 1; i <= pChildren->Size(); i++)
    (CATIProduct_var((*pChildren)[i])->GetPartNumber() == "A" ? spA1 : spB1) = (*pChildren)[i];
  delete pChildren;
  ASSERT_TRUE(!!spA1 && !!spB1);
  const CATIPrdProperties_var spReference(spA1->GetReferenceProduct());
  ASSERT_EQ(S_OK, spReference->SetNomenclature("N2"));
  ASSERT_EQ(S_OK, spReference->SetDefinition("D2"));
  ASSERT_EQ(S_OK, spReference->SetRevision("R2"));
  ASSERT_EQ(S_OK, spReference->SetDescriptionRef("X2"));
  ASSERT_EQ(S_OK, CATIPrdProperties_var(spA1)->SetDescriptionInst("d2"));

  KDNSchemaForm* pForm = nullptr;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetFormPtr("TSTUpdItem", &pForm));
  KDNDialog* pDialog =
      new KDNDialog(CATApplicationFrame::GetFrame()->GetApplicationDocument(), "TSTUpd", CATDlgWndBtnOKCancel, NULL_var);
  struct Row {
    const char* pcWhat;
    CATIProduct_var spProduct;
    KDNIPdmNode_var spNode;
    const char* pcValues;  // nomen/defin/revi/idesc afterwards
  } Rows[] = {
      {"the reference", spA1, Node("A"), "N2/D2/-/-"},
      {"the instance", spA1, Node("R-A1"), "-/-/-/d2"},
      {"another node", spA1, Node("B"), "-/-/-/-"},
      {"unchanged", spB1, Node("B"), "-/-/-/-"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcWhat);
    ASSERT_TRUE(!!r.spNode);
    KDNFormAttrListCont* pCont =
        new KDNFormAttrListCont(pDialog, pForm, r.spNode, nullptr, FALSE, FALSE, KDN_CONTEXT_PROCESS_DEFAULT);
    pCont->Build(KDNIPdmUpdCtx_var(), CATListValCATUnicodeString(), FALSE, NULL_var, FALSE, FALSE);
    EXPECT_EQ("ok", Outcome(KDNUpdateUtil::WriteChangedCatPropValsToUpdDialog(r.spProduct, r.spNode, pCont)));
    std::string Values;
    for (const char* pcField : {"nomen", "defin", "revi", "idesc"}) {
      KDNDialogElementContainer* pField = nullptr;
      ASSERT_EQ(S_OK, pCont->GetSingleValueDialogElementPtr(pcField, &pField)) << pcField;
      std::string Value = pField->GetValue().ConvertToStdString();
      if (pField->IsValueSet())
        Value = pField->GetValueSet().Size() == 1 ? pField->GetValueSet()[1].ConvertToStdString() + "" : "";
      Values += (Values.empty() ? "" : "/") + (Value.empty() ? std::string("-") : Value);
    }
    EXPECT_EQ(r.pcValues, Values);
  }
  // A reference the load registry marks as a multishape node ("true" in any
  // letter case) keeps the part number CATIA shows although PDM names
  // another: the record does not fit the node and nothing is written.
  const CATIProduct_var spAReference(spA1->GetReferenceProduct());
  ASSERT_EQ(S_OK, Node("A")->SetKdnInfoAttr(KDNPdmSessionUtil::GetCatiaPartNumberAttr(), "A-PDM"));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnNodeRefAttr(spAReference, "Multishape_IsMultishapeNode", "True", FALSE, TRUE));
  {
    KDNFormAttrListCont* pCont =
        new KDNFormAttrListCont(pDialog, pForm, Node("A"), nullptr, FALSE, FALSE, KDN_CONTEXT_PROCESS_DEFAULT);
    pCont->Build(KDNIPdmUpdCtx_var(), CATListValCATUnicodeString(), FALSE, NULL_var, FALSE, FALSE);
    EXPECT_EQ("ok", Outcome(KDNUpdateUtil::WriteChangedCatPropValsToUpdDialog(spA1, Node("A"), pCont)));
    EXPECT_EQ("A", spAReference->GetPartNumber().ConvertToStdString());
    KDNDialogElementContainer* pField = nullptr;
    ASSERT_EQ(S_OK, pCont->GetSingleValueDialogElementPtr("nomen", &pField));
    EXPECT_EQ("", pField->GetValue().ConvertToStdString());
  }
  pDialog->RequestDelayedDestruction();
  EXPECT_EQ("NoInterfaceERR_1002", kdn_test::ErrorKey(KDNUpdateUtil::WriteChangedCatPropValsToUpdDialog(
                                       CATIProduct_var(), Node("A"), nullptr)));
}

// The PDM attribute names of the CATIA property names, position for
// position: mapped by the session, not mapped (the session lacks the
// attribute), the part number (never sent to the form) and a name that is
// no CATIA property.
TEST_F(UpdateFileDataRoad, CatiaPropertyNamesBecomeTheAttributeNamesOfTheSession) {
  Session({{"catiaNomenclatureAttribute", "nomen"}, {"catiaRevisionAttribute", "revi"}});
  CATListValCATUnicodeString Names, AttributeNames;
  for (const CATUnicodeString& usName :
       {KDNPdmSessionUtil::GetNomenclatureAttr(), KDNPdmSessionUtil::GetDefinitionAttr(),
        KDNPdmSessionUtil::GetCatiaPartNumberAttr(), CATUnicodeString("Colour"), KDNPdmSessionUtil::GetRevisionAttr()})
    Names.Append(usName);
  CATRawCollint Found;
  AttributeNames.Append("stale");
  Found.Append(7);
  ASSERT_EQ("ok", Outcome(KDNUpdateUtilTestAccess::TransformCatiaPropertyNames(Names, &AttributeNames, &Found)));
  std::string Text;
  for (int i = 1; i <= AttributeNames.Size(); i++)
    Text += AttributeNames[i].ConvertToStdString() + ":" + std::to_string(Found[i]) + " ";
  EXPECT_EQ("nomen:1 :0 :1 :0 revi:1 ", Text);
  EXPECT_EQ("AssertionFailedERR_1003",
            kdn_test::ErrorKey(KDNUpdateUtilTestAccess::TransformCatiaPropertyNames(Names, nullptr, &Found)));
}

// The files an update of a node touches, one line "<name> (<PDM class>)"
// each: the reference once however many instances share its part number, a
// document without product by its file name; with the design-tables-only
// option nothing here (no new design table). The PDM objects the load
// registry knows for a node's document file: the CATIA file object, and no
// part outside BOM mode; a file the registry does not know has neither.
TEST_F(UpdateFileDataRoad, TheFilesANodeTouchesAndThePdmObjectsOfItsDocument) {
  const CATIProduct_var spRoot = Loaded("CATProduct", "ASM");
  ASSERT_TRUE(!!spRoot);
  CATIProduct_var spA1;
  CATListValCATBaseUnknown_var* pChildren = spRoot->GetChildren();
  ASSERT_TRUE(pChildren);
  for (int i = 1; i <= pChildren->Size(); i++)
    if (CATIProduct_var((*pChildren)[i])->GetPartNumber() == "A") spA1 = (*pChildren)[i];
  delete pChildren;
  ASSERT_TRUE(!!spA1);
  // The registry's objects of the document files, in the session of the
  // load.
  KDNPsnNodeForUpdate PartDocument{KDNIPdmUpdCtx_var()};
  ASSERT_EQ(S_OK, PartDocument.SetDocumentFilePath(ExMapFile("A.CATPart").c_str()));
  unsigned char bExist = FALSE;
  KDNIPdmObjNode_var spPart, spFile;
  EXPECT_EQ("ok", Outcome(PartDocument.PdmNodesForDrawingExist(&bExist, &spPart, &spFile)));
  EXPECT_TRUE(bExist) << "the file object decides";
  EXPECT_TRUE(!spPart);
  ASSERT_TRUE(!!spFile);
  EXPECT_EQ("A", KDNIPdmNode_var(spFile)->GetPdmKey().ConvertToStdString());
  KDNPsnNodeForUpdate Unknown{KDNIPdmUpdCtx_var()};
  ASSERT_EQ(S_OK, Unknown.SetDocumentFilePath(ExMapFile("D-7.CATDrawing").c_str()));
  bExist = TRUE;
  spFile = NULL_var;
  EXPECT_EQ("ok", Outcome(Unknown.PdmNodesForDrawingExist(&bExist, nullptr, &spFile)));
  EXPECT_FALSE(bExist);
  EXPECT_TRUE(!spFile);
  EXPECT_EQ("AssertionFailedERR_1003", kdn_test::ErrorKey(Unknown.PdmNodesForDrawingExist(nullptr, nullptr, nullptr)));

  // PDM classes that differ from the CATIA document types they stand for.
  Session({{"CATProductType", "CAD Assembly"}, {"CATPartType", "CAD Part"}, {"CATDrawingType", "CAD Drawing"}});
  auto Lines = [](const KDNPsnNodeForUpdate& Node, unsigned char bOnlyNewDesignTables) {
    CATListValCATUnicodeString Files;
    Files.Append("stale");
    const HRESULT hr = Node.GetAffectedCatiaFileInfo(&Files, bOnlyNewDesignTables);
    std::string Text = FAILED(hr) ? kdn_test::ErrorKey(hr) + ":" : std::string();
    for (int i = 1; i <= Files.Size(); i++) Text += (i > 1 ? ", " : "") + Files[i].ConvertToStdString();
    return Text;
  };
  KDNPsnNodeForUpdate Assembly{KDNIPdmUpdCtx_var()};
  ASSERT_EQ(S_OK, Assembly.SetReferenceNode(spRoot));
  KDNPsnNodeForUpdate Part{KDNIPdmUpdCtx_var()};
  ASSERT_EQ(S_OK, Part.SetReferenceNode(spA1));
  ASSERT_EQ(S_OK, Part.AddInstanceNode(spA1));
  ASSERT_EQ(S_OK, Part.AddInstanceNode(spA1));
  KDNPsnNodeForUpdate Drawing{KDNIPdmUpdCtx_var()};
  ASSERT_EQ(S_OK, Drawing.SetDocumentFilePath(ExMapFile("D-7.CATDrawing").c_str()));
  struct Row {
    const char* pcWhat;
    const KDNPsnNodeForUpdate* pNode;
    const char* pcLines;
  } Rows[] = {
      {"a reference alone", &Assembly, "ASM (CAD Assembly)"},
      {"two instances of the reference", &Part, "A (CAD Part)"},
      {"a document without product", &Drawing, "D-7 (CAD Drawing)"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcWhat);
    EXPECT_EQ(r.pcLines, Lines(*r.pNode, FALSE));
    EXPECT_EQ("", Lines(*r.pNode, TRUE));
  }
  EXPECT_EQ("AssertionFailedERR_1003", kdn_test::ErrorKey(Part.GetAffectedCatiaFileInfo(nullptr, FALSE)));
}

// The asynchronous road: the session's running request is switched to the
// file-data update and started with the update run, the structure list and
// the switches that update the CATIA file attributes and list every
// updated node, whatever the caller asked for; nothing is read yet.
TEST_F(UpdateFileDataRoad, TheAsynchronousRoadStartsTheRunningRequest) {
  NodeTable Writable;
  ASSERT_NO_FATAL_FAILURE(LoadChangeAndCollect("N2", &Writable));
  FdRecordingRequest* pRequest = new FdRecordingRequest();
  KDNGlobVarsUtil::SetAsyncPdmRequest(pRequest, "test");
  FdUpdateRun* pRun = new FdUpdateRun();
  const KDNIUpdatePdmMgr_var spRun(pRun);
  CATListValCATBaseUnknown_var UpdatedObjects;
  EXPECT_EQ("ok", Outcome(KDNUpdateUtil::UpdatePdmFileData(Writable.Ht, "F1|F2", "UpdateAfterFileUpload", nullptr,
                                                           TRUE, spRun, &UpdatedObjects, nullptr, nullptr)));
  EXPECT_EQ(std::vector<std::string>({"SetAction UpdatePdmFileData",
                                      "UpdatePdmFileDataAsync with manager, 0 files, 2 products, a structure list, "
                                      "'F1|F2', 'UpdateAfterFileUpload', switches 110"}),
            pRequest->m_Calls);
  EXPECT_EQ(0, UpdatedObjects.Size());
  EXPECT_TRUE(FileDataRequests().empty()) << "nothing sent by this call itself";
  KDNGlobVarsUtil::SetAsyncPdmRequest(KDNIAsyncPdmRequest_var(), "test");
  pRequest->Release();
  pRun->Release();
}

// After the upload the multishape documents of the request are recorded as
// downloaded with their files' times; a document whose file is missing
// fails the call, the others are recorded all the same.
TEST_F(UpdateFileDataRoad, AfterTheUploadTheMultishapeFilesAreRecorded) {
  Session({{"UseMultishape", "true"}});
  KDNGlobVarsUtil::SetLoginOk(TRUE);
  ASSERT_TRUE(KDNPdmSessionUtil::UseMultishape());
  WriteExMapFile("S1.CATPart", "one");
  WriteExMapFile("S3.CATPart", "three");
  CATListValCATUnicodeString Paths;
  for (const char* pcName : {"S1.CATPart", "S2.CATPart", "S3.CATPart"}) Paths.Append(ExMapFile(pcName).c_str());
  CATListValCATBaseUnknown_var FileNodes;
  FileNodes.Append(CATBaseUnknown_var(Queried("CATPart", "B")));
  const CATListValCATUnicodeString NoTexts;
  const CATListValKDNCatiaLinkInfo NoLinks;
  EXPECT_EQ("HResultFailedERR_1001",
            kdn_test::ErrorKey(KDNUpdateUtil::UpdatePdmFileData(
                &FileNodes, NoLinks, CATListValCATBaseUnknown_var(), NoLinks, "", 1, 0, 0, nullptr,
                "UpdateAfterFileUpload", nullptr, FALSE, KDNIUpdatePdmMgr_var(), nullptr, nullptr, NoTexts, NoTexts,
                nullptr, Paths)));
  EXPECT_EQ(1u, FileDataRequests().size()) << "sent before";
  EXPECT_NE("<none>", Recorded("S1.CATPart"));
  EXPECT_EQ("<none>", Recorded("S2.CATPart"));
  EXPECT_NE("<none>", Recorded("S3.CATPart")) << "recorded after the missing one";
  KDNGlobVarsUtil::SetLoginOk(FALSE);
  Session({});
}

// With the update process check after the upload the updated objects go to
// the update run's destructing context: without a list of them, or without
// such a context, the call fails after the request was sent.
class UpdateFileDataProcessCheck : public UpdateFileDataRoad {
 protected:
  virtual const char* ProcessCheck() const { return "true"; }
  std::string Settings() const override { return Setting("PdmUpdateProcessCheck", ProcessCheck()); }
  // The file data of the CATPart "B" sent for the run, at the step named.
  HRESULT SendForTheRun(const KDNIUpdatePdmMgr_var& spRun, const char* pcStep,
                        CATListValCATBaseUnknown_var* pUpdatedObjects) {
    if (m_FileNodes.Size() == 0) m_FileNodes.Append(CATBaseUnknown_var(Queried("CATPart", "B")));
    const CATListValCATUnicodeString NoTexts;
    return KDNUpdateUtil::UpdatePdmFileData(&m_FileNodes, "", nullptr, pcStep, FALSE, spRun, pUpdatedObjects, nullptr,
                                            NoTexts, NoTexts, nullptr);
  }
  static KDNIUpdatePdmMgr_var NewRun() {
    FdUpdateRun* pRun = new FdUpdateRun();
    const KDNIUpdatePdmMgr_var spRun(pRun);
    pRun->Release();
    return spRun;
  }
  CATListValCATBaseUnknown_var m_FileNodes;
};

TEST_F(UpdateFileDataProcessCheck, TheCheckNeedsTheUpdatedObjectsAndTheRunsContext) {
  const KDNIUpdatePdmMgr_var spRun = NewRun();
  CATListValCATBaseUnknown_var UpdatedObjects;
  EXPECT_EQ("AssertionFailedERR_1003", kdn_test::ErrorKey(SendForTheRun(spRun, "UpdateAfterFileUpload", nullptr)));
  EXPECT_EQ("NoInterfaceERR_1002",
            kdn_test::ErrorKey(SendForTheRun(spRun, "UpdateAfterFileUpload", &UpdatedObjects)));
  EXPECT_EQ("B ", Keys(UpdatedObjects));
  EXPECT_EQ(2u, FileDataRequests().size()) << "both sent";
  EXPECT_EQ("ok", Outcome(SendForTheRun(spRun, "Refresh", nullptr))) << "checked after the upload only";
}

// The setting is read as the update run reads it: "True" switches the check
// on as "true" does, so the run's markers and the objects handed to its
// context go together.
class UpdateFileDataProcessCheckCapitalised : public UpdateFileDataProcessCheck {
 protected:
  const char* ProcessCheck() const override { return "True"; }
};

TEST_F(UpdateFileDataProcessCheckCapitalised, TheCheckIsOnAsForTheUpdateRun) {
  EXPECT_EQ("AssertionFailedERR_1003", kdn_test::ErrorKey(SendForTheRun(NewRun(), "UpdateAfterFileUpload", nullptr)))
      << "the check needs the updated objects";
}

}  // namespace update_filedata_test
