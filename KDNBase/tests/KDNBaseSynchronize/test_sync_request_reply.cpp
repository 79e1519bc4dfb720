// Reading the synchronise-part reply into a part's state: the sections, the
// status read first and set only at the end, CATIA changed only after a
// whole succeeded reply, and the auxiliary-file marks of the registry.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATSessionServices.h"
#include "KDNErrorUtil.h"
#include "KDNFakePdmNodeCont.h"
#include "KDNLoadManager.h"
#include "KDNSessionTestSupport.h"
#include "KDNTestSupport.h"
#include "SyncRefFilesTestSupport.h"
#include "test_sync_request_reply_support.h"

CATImplementClass(SyncRrUpdCtx, Implementation, KDNDumpFakeUpdCtx, CATNull);
CATImplementClass(SyncRrProduct, Implementation, SyncNdProduct, CATNull);

namespace kdn_sync_request_reply_test {

using Access = KDNSyncRequestReplyTestAccess;

// An item of a drawing-like section: <tag id=".."><drwNode><P><a name="F">..
std::string Item(const char* iTag, const char* iId, const char* iFileName) {
  const std::string P = KDNPdmSessionUtil::GetCatiaPropertiesAttr().ConvertToStdString();
  return std::string("<") + iTag + " id=\"" + iId + "\"><drwNode><" + P + "><a name=\"" +
         KDNPdmSessionUtil::GetFileNameAttr().ConvertToStdString() + "\">" + iFileName + "</a></" + P +
         "></drwNode></" + iTag + ">";
}
std::string Drawings(const std::string& iItems) { return "<auxDrwNodesForSync>" + iItems + "</auxDrwNodesForSync>"; }
std::string Status(const char* iText) { return std::string("<transactionStatus>") + iText + "</transactionStatus>"; }

class SyncRequestReplyRead : public SyncRequestReplyTest {
 protected:
  void SetUp() override {
    SyncRequestReplyTest::SetUp();
    NewState();
  }
  // A fresh state, WORKING, with two drawing nodes and a process node (the
  // state owns and deletes them) and a file to upload from before.
  void NewState() {
    m_Log.clear();
    m_pState = std::make_unique<KDNSynchronizePartState>(NULL_var, FALSE);
    m_pA = new SyncRrNode("A.CATDrawing", &m_Log);
    m_pB = new SyncRrNode("B.CATDrawing", &m_Log);
    m_pProcess = new SyncRrNode("L.CATProcess", &m_Log);
    Access::Drawings(*m_pState).Append(m_pA);
    Access::Drawings(*m_pState).Append(m_pB);
    Access::Processes(*m_pState).Append(m_pProcess);
    KDNTransactionStatus Working = KDN_TRANSACTION_STATUS_WORKING;
    m_pState->SetTransactionStatus(Working);
    Access::FileToUpload(*m_pState) = "old";
  }
  HRESULT Read(const std::string& iBody) {
    return m_pState->UpdateStructureFromXml(ParseDocument("<reply><function>" + iBody + "</function></reply>"));
  }
  std::vector<std::string> m_Log;
  std::unique_ptr<KDNSynchronizePartState> m_pState;
  SyncRrNode* m_pA = nullptr;
  SyncRrNode* m_pB = nullptr;
  SyncRrNode* m_pProcess = nullptr;
};

// Each section is found anywhere, once; the nodes are read for every
// status, but CATIA is changed only for a whole reply that succeeded; a
// reply that cannot be read ends FAILED (not the earlier WORKING) and
// leaves nothing to carry out.
TEST_F(SyncRequestReplyRead, TheStatusDecidesAfterTheWholeReplyWasRead) {
  const std::string Both = Drawings(Item("auxDrwNodeForSync", "a", "A.CATDrawing") +
                                    Item("auxDrwNodeForSync", "b", "B.CATDrawing"));
  const std::string Dialog = "<dialogToUser pdmClass=\"Part\"><d><a name=\"N\">x</a></d></dialogToUser>";
  const struct {
    const char* pcWhat;
    std::string Body;
    const char* pcOutcome;
    const char* pcStatus;
    const char* pcFileToUpload;
    bool bDialogToUser;
    std::vector<std::string> Log;
  } Cases[] = {
      {"an empty reply", "", "ok", "KDN_TRANSACTION_STATUS_INVALID", "", false, {}},
      {"a succeeded reply",
       Status("SUCCEEDED") + "<catiaFileToUpload>P&amp;1</catiaFileToUpload>" + Both,
       "ok",
       "KDN_TRANSACTION_STATUS_SUCCEEDED",
       "P&1",
       false,
       {"read b", "read a", "apply A.CATDrawing", "apply B.CATDrawing"}},
      {"a reply waiting for the user",
       Status("WAITING_FOR_USER") + Both + Dialog,
       "ok",
       "KDN_TRANSACTION_STATUS_WAITING_FOR_USER",
       "",
       true,
       {"read b", "read a"}},
      {"the process section without a catalog section",
       Status("SUCCEEDED") + "<auxCATProcessNodesForSync>" + Item("auxCATProcessNodeForSync", "p", "L.CATProcess") +
           "</auxCATProcessNodesForSync>",
       "ok",
       "KDN_TRANSACTION_STATUS_SUCCEEDED",
       "",
       false,
       {"read p", "apply L.CATProcess"}},
      {"two statuses", Status("SUCCEEDED") + Status("SUCCEEDED") + Both, "ok", "KDN_TRANSACTION_STATUS_INVALID", "",
       false, {"read b", "read a"}},
      {"a status in lower case", Status("succeeded") + Both, "ok", "KDN_TRANSACTION_STATUS_INVALID", "", false,
       {"read b", "read a"}},
      {"two files to upload and two dialogs",
       Status("WORKING") + "<catiaFileToUpload>X</catiaFileToUpload><catiaFileToUpload>Y</catiaFileToUpload>" + Dialog +
           Dialog,
       "ok", "KDN_TRANSACTION_STATUS_WORKING", "", false, {}},
      {"a dialog without its form, after the nodes were read",
       Status("SUCCEEDED") + Both + "<dialogToUser pdmClass=\"Part\"/>", "HResultFailedERR_1001",
       "KDN_TRANSACTION_STATUS_FAILED", "", true, {"read b", "read a"}},
      {"a main node that cannot be read, before the other sections",
       Status("SUCCEEDED") + "<mainPsnNodeForSync><mainFilePdmNodeForSync pdmStatus=\"EXISTING\"/></mainPsnNodeForSync>" + Both,
       "HResultFailedERR_1001", "KDN_TRANSACTION_STATUS_FAILED", "", false, {}},
      {"an item naming no node's file is passed over", Status("SUCCEEDED") + Drawings(Item("auxDrwNodeForSync", "z", "Z.CATDrawing")),
       "ok", "KDN_TRANSACTION_STATUS_SUCCEEDED", "", false, {}},
  };
  for (const auto& Case : Cases) {
    NewState();
    const HRESULT hr = Read(Case.Body);
    EXPECT_EQ(Case.pcOutcome, Key(hr)) << Case.pcWhat;
    EXPECT_EQ(Case.pcStatus, StatusName(*m_pState)) << Case.pcWhat;
    EXPECT_EQ(Case.pcFileToUpload, Str(Access::FileToUpload(*m_pState))) << Case.pcWhat;
    CATBoolean bDialogToUser = FALSE;
    EXPECT_EQ(S_OK, m_pState->GetDialogToUserInfo(&bDialogToUser, NULL, NULL, NULL));
    EXPECT_EQ(Case.bDialogToUser, bDialogToUser != FALSE) << Case.pcWhat;
    EXPECT_EQ(Case.Log, m_Log) << Case.pcWhat;
    EXPECT_FALSE(m_pA->Pending() || m_pB->Pending() || m_pProcess->Pending()) << Case.pcWhat << ": nothing left over";
  }
}

// One CATIA file is one file item: a reply whose file records give two
// nodes one item, or give a node an item whose file is of another type than
// its document, is refused before anything reaches CATIA (nothing saved,
// nothing to upload) and the transaction fails; distinct items of the
// node's own type are carried out.
TEST_F(SyncRequestReplyRead, AFileRecordNamingAnotherFileIsRefused) {
  struct ContainerCleared {
    ~ContainerCleared() { KDNFakePdmNodeCont::Clear(); }
  } Cleared;
  const std::string FileNameAttr = Str(KDNPdmSessionUtil::GetFileNameAttr());
  for (const auto& Item : std::vector<std::pair<const char*, const char*>>{
           {"D-1", "A.CATDrawing"}, {"D-2", "B.CATDrawing"}, {"W-1", "WASHER-122.CATPart"}}) {
    SyncNdObj* pFile = nullptr;
    const KDNIPdmNode_var spFile = SyncNdObj::Make(Item.first, "CAD Drawing", &pFile);
    pFile->m_KdnInfo[FileNameAttr] = Item.second;
    KDNFakePdmNodeCont::AddNode(Item.first, CATBaseUnknown_var(spFile));
  }
  CATDocument* pDocument = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Drawing", pDocument));
  // A folder of this process's own: other test programs may run beside it.
  const std::string Folder = ::testing::TempDir() + "/" + std::to_string(::getpid());
  std::filesystem::create_directories(Folder);
  const std::string Path = Folder + "/A.CATDrawing";
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, Path.c_str()));
  const auto Given = [](const char* iId, const char* iName, const char* iKey) {
    const std::string Record = ReplyRecord("auxFilePdmNodeForSync", "EXISTING", "CAD Drawing", iKey);
    std::string Text = Item("auxDrwNodeForSync", iId, iName);
    return Text.insert(Text.size() - std::string("</auxDrwNodeForSync>").size(), Record);
  };
  const struct {
    const char* pcWhat;
    std::string Body;
    const char* pcOutcome;
    std::vector<std::string> Log;
  } Cases[] = {
      {"each node its own item", Drawings(Given("a", "A.CATDrawing", "D-1") + Given("b", "B.CATDrawing", "D-2")), "ok",
       {"read b", "read a", "apply A.CATDrawing", "apply B.CATDrawing"}},
      {"two nodes given one item", Drawings(Given("a", "A.CATDrawing", "D-2") + Given("b", "B.CATDrawing", "D-2")),
       "KDNMessageUtil.SyncReplyGivesAnotherFile_1565", {"read b", "read a"}},
      {"a part's file given to a drawing", Drawings(Given("a", "A.CATDrawing", "W-1")),
       "KDNMessageUtil.SyncReplyGivesAnotherFile_1565", {"read a"}},
  };
  for (const auto& Case : Cases) {
    NewState();
    m_pA->m_pDocument = pDocument;
    m_pA->FileRecord().SetStatus(KDN_PDM_STATUS_NOT_IN_PDM, "CAD Drawing", "", NULL_var);
    EXPECT_EQ(Case.pcOutcome, Key(Read(Status("SUCCEEDED") + "<catiaFileToUpload>A</catiaFileToUpload>" + Case.Body)))
        << Case.pcWhat;
    EXPECT_EQ(Case.Log, m_Log) << Case.pcWhat;
    const bool bRefused = std::string(Case.pcOutcome) != "ok";
    EXPECT_EQ(bRefused ? "KDN_TRANSACTION_STATUS_FAILED" : "KDN_TRANSACTION_STATUS_SUCCEEDED", StatusName(*m_pState))
        << Case.pcWhat;
    EXPECT_FALSE(m_pA->Pending() || m_pB->Pending()) << Case.pcWhat << ": nothing left over";
  }
  Delete_Session("test");
}

// A node that fails to read its item ends the reading: nothing of the
// reply reaches CATIA, and the status is FAILED. A node that fails to
// carry out its change stops the others too.
TEST_F(SyncRequestReplyRead, AFailingNodeLeavesCatiaUnchangedAndTheStatusFailed) {
  m_pA->m_hrUpdate = E_FAIL;
  const std::string Both = Drawings(Item("auxDrwNodeForSync", "a", "A.CATDrawing") +
                                    Item("auxDrwNodeForSync", "b", "B.CATDrawing"));
  EXPECT_NE("ok", Key(Read(Status("SUCCEEDED") + Both)));
  EXPECT_EQ((std::vector<std::string>{"read b", "read a"}), m_Log);
  EXPECT_EQ("KDN_TRANSACTION_STATUS_FAILED", StatusName(*m_pState));
  EXPECT_FALSE(m_pB->Pending());

  m_Log.clear();
  m_pA->m_hrUpdate = S_OK;
  m_pA->m_hrApply = E_FAIL;
  EXPECT_NE("ok", Key(Read(Status("SUCCEEDED") + Both)));
  EXPECT_EQ((std::vector<std::string>{"read b", "read a", "apply A.CATDrawing"}), m_Log);
  EXPECT_EQ("KDN_TRANSACTION_STATUS_FAILED", StatusName(*m_pState));
  EXPECT_FALSE(m_pB->Pending()) << "the drawing after the failing one is not changed later";

  EXPECT_NE("ok", Key(m_pState->UpdateStructureFromXml(CATIDOMDocument_var())));
  EXPECT_EQ("KDN_TRANSACTION_STATUS_FAILED", StatusName(*m_pState));
}

// The server's dialog request: its class and defaults, decoded once; a
// form without attributes still asks for the dialog.
TEST_F(SyncRequestReplyRead, TheDialogRequestIsReadWithItsDefaults) {
  ASSERT_EQ(S_OK, Read(Status("WAITING_FOR_USER") +
                       "<x><dialogToUser pdmClass=\"Part &amp; Co\"><d><a name=\"Name\">x&amp;&lt;y</a>"
                       "<a name=\"Empty\"></a></d></dialogToUser></x>"));
  CATBoolean bDialogToUser = FALSE;
  CATUnicodeString usClass;
  CATListValCATUnicodeString Names, Values;
  ASSERT_EQ(S_OK, m_pState->GetDialogToUserInfo(&bDialogToUser, &usClass, &Names, &Values));
  EXPECT_TRUE(bDialogToUser);
  EXPECT_EQ("Part & Co", Str(usClass));
  ASSERT_EQ(2, Names.Size());
  EXPECT_EQ("Name", Str(Names[1]));
  EXPECT_EQ("x&<y", Str(Values[1]));
  EXPECT_EQ("", Str(Values[2]));

  ASSERT_EQ(S_OK, Read(Status("WAITING_FOR_USER") + "<dialogToUser pdmClass=\"Doc\"><d/></dialogToUser>"));
  ASSERT_EQ(S_OK, m_pState->GetDialogToUserInfo(&bDialogToUser, &usClass, &Names, &Values));
  EXPECT_TRUE(bDialogToUser);
  EXPECT_EQ("Doc", Str(usClass));
  EXPECT_EQ(0, Names.Size());
}

// In a BOM session with non-BOM 3D documents, a non-BOM state whose parts
// an autoname rule names marks the references of its child product nodes
// as auxiliary files without part type, unless the registry holds them as
// none; without the rule (and without create dialogs, as in batch mode), or
// for a BOM state, nothing is marked.
TEST_F(SyncRequestReplyTest, AReplyMarksTheChildReferencesAsAuxiliaryFiles) {
  const struct {
    const char* pcRule;
    unsigned char bStateBom;
    const char* pcExpected;
    const char* pcSessionBom = "true";
    const char* pcNonBom3DCadDocs = "true";
  } Cases[] = {
      {"R1", FALSE, "KNOWN false k|MARKED true |NEW true |"},
      {"", FALSE, "KNOWN false k|MARKED true x|NEW unset |"},
      {"R1", TRUE, "KNOWN false k|MARKED true x|NEW unset |"},
      // Without non-BOM 3D documents, or outside a BOM session, nothing either.
      {"R1", FALSE, "KNOWN false k|MARKED true x|NEW unset |", "true", "false"},
      {"R1", FALSE, "KNOWN false k|MARKED true x|NEW unset |", "false", "true"},
  };
  int iCase = 0;
  for (const auto& Case : Cases) {
    KDNClearTestSession();
    KDNGlobVarsUtil::SetUseBatchMode();
    ASSERT_EQ(S_OK, KDNStoreSession({{"UseBomPartStructure", Case.pcSessionBom},
                                     {"UseNonBom3DCadDocs", Case.pcNonBom3DCadDocs},
                                     {"kdnAutonameRule", Case.pcRule}}));
    const std::string Suffix = "-" + std::to_string(++iCase);
    const CATIProduct_var spKnown = SyncStDocProduct::Make(("KNOWN" + Suffix).c_str()),
                          spMarked = SyncStDocProduct::Make(("MARKED" + Suffix).c_str()),
                          spNew = SyncStDocProduct::Make(("NEW" + Suffix).c_str());
    ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnReferenceIsAuxFile(spKnown, FALSE, "k", FALSE));
    ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnReferenceIsAuxFile(spMarked, TRUE, "x", FALSE));
    std::vector<std::string> Log;
    KDNSynchronizePartState State(NULL_var, Case.bStateBom);
    for (const CATIProduct_var& spProduct : {spKnown, spMarked, spNew, CATIProduct_var()}) {
      SyncRrNode* pNode = new SyncRrNode("", &Log);
      pNode->SetProduct(spProduct);
      Access::Children(State).Append(pNode);
    }
    ASSERT_EQ(S_OK, State.UpdateStructureFromXml(ParseDocument("<r>" + Status("WORKING") + "</r>")));
    std::string Flags;
    const char* const Names[] = {"KNOWN", "MARKED", "NEW"};
    int iName = 0;
    for (const CATIProduct_var& spProduct : {spKnown, spMarked, spNew}) {
      unsigned char bIsAuxFile = FALSE;
      CATUnicodeString usPartType;
      const HRESULT hr = g_KDNLoadManager.GetPsnReferenceIsAuxFile(spProduct, &bIsAuxFile, &usPartType, FALSE);
      KDNErrorUtil::ForgetError(hr);
      Flags += std::string(Names[iName++]) + (FAILED(hr) ? " unset " : bIsAuxFile ? " true " : " false ") +
               Str(usPartType) + "|";
    }
    EXPECT_EQ(Case.pcExpected, Flags) << "rule '" << Case.pcRule << "', state BOM " << int(Case.bStateBom)
                                      << ", session BOM " << Case.pcSessionBom << ", non-BOM 3D documents "
                                      << Case.pcNonBom3DCadDocs;
  }
}

// The reply's referenced files update the request's nodes of those files,
// which keep their products: the next request of the same transaction
// (after WORKING) is written again with them.
TEST_F(SyncRequestReplyTest, ReferencedFilesKeepTheirProductsForTheNextRequest) {
  struct ContainerCleared {
    ~ContainerCleared() { KDNFakePdmNodeCont::Clear(); }
  } Cleared;
  const KDNIPdmNode_var spKnown = SyncNdObj::Make("F-KNOWN", "CAD Part");
  const KDNIPdmNode_var spCreated = SyncNdObj::Make("F-NEW", "CAD Part");
  for (const KDNIPdmNode_var& spNode : {spKnown, spCreated})
    KDNFakePdmNodeCont::AddNode(Str(spNode->GetPdmKey()).c_str(), CATBaseUnknown_var(spNode));
  const CATIProduct_var spNewProduct = SyncNdProduct::Make("NEWFILE"), spKnownProduct = SyncNdProduct::Make("KNOWNFILE");
  const KDNIPdmUpdCtx_var spCtx = SyncRrUpdCtx::Make();
  KDNSynchronizePartState State(spCtx, FALSE);
  KDNPdmNodeForSync NotInPdm("filePdmObj"), Existing("filePdmObj");
  ASSERT_EQ(S_OK, NotInPdm.SetStatus(KDN_PDM_STATUS_NOT_IN_PDM, "CAD Part", "", NULL_var));
  ASSERT_EQ(S_OK, Existing.SetStatus(KDN_PDM_STATUS_EXISTING, "CAD Part", "", spKnown));
  KDNRefCatiaFileNodeForSync NewFile(spCtx), KnownFile(spCtx);
  ASSERT_EQ(S_OK, NewFile.Build(spNewProduct, NotInPdm));
  ASSERT_EQ(S_OK, KnownFile.Build(spKnownProduct, Existing));
  Access::RefFiles(State).Append(NewFile);
  Access::RefFiles(State).Append(KnownFile);

  const std::string Tag = Str(KDNPdmSessionUtil::GetRefFileNodeTag());
  const std::string Section = Str(KDNPdmSessionUtil::GetRefFileNodesTag());
  auto Item = [&](const char* iStatus, const char* iKey) {
    return "<" + Tag + ">" + ReplyRecord("filePdmObj", iStatus, "CAD Part", iKey) + "</" + Tag + ">";
  };
  const std::string Reply = "<r><transactionStatus>WORKING</transactionStatus><" + Section + ">" +
                            Item("NEW_IN_TRANSACTION", "F-NEW") + Item("EXISTING", "F-KNOWN") + "</" + Section +
                            "></r>";
  ASSERT_EQ(S_OK, State.UpdateStructureFromXml(ParseDocument(Reply)));
  const CATListValKDNRefCatiaFileNodeForSync& Files = Access::RefFiles(State);
  ASSERT_EQ(2, Files.Size());
  const char* const Keys[] = {"F-NEW", "F-KNOWN"};
  const CATIProduct_var Products[] = {spNewProduct, spKnownProduct};
  for (int i = 1; i <= 2; i++) {
    KDNIPdmNode_var spNode;
    ASSERT_EQ(S_OK, Files[i].GetPdmNode(&spNode));
    EXPECT_EQ(Keys[i - 1], Str(spNode->GetPdmKey()));
    EXPECT_TRUE(KDNSyncRefFilesTestAccess::Product(Files[i]) == Products[i - 1]) << Keys[i - 1];
  }
}

// The part number PDM gives the main part renames the product and its link
// (and the file to upload that named the old part number) only for a reply
// that succeeded and was read whole.
TEST_F(SyncRequestReplyTest, ThePdmPartNumberRenamesTheMainProductOnlyAfterASucceededReply) {
  struct ContainerCleared {
    ~ContainerCleared() { KDNFakePdmNodeCont::Clear(); }
  } Cleared;
  SyncNdObj* pPart = nullptr;
  const KDNIPdmNode_var spPart = SyncNdObj::Make("K-1", "CAD Part", &pPart);
  pPart->m_KdnInfo[Str(KDNPdmSessionUtil::GetCatiaPartNumberAttr())] = "NEW&<1";
  KDNFakePdmNodeCont::AddNode("K-1", CATBaseUnknown_var(spPart));
  const struct {
    const char* pcStatus;
    const char* pcAfter;
    bool bSucceeds;
    std::vector<std::string> Renames;
    const char* pcToUpload;
  } Cases[] = {
      {"SUCCEEDED", "", true, {"link:NEW&<1", "product:NEW&<1"}, "NEW&<1"},
      {"WAITING_FOR_USER", "", true, {}, "OLD"},
      {"SUCCEEDED", "<dialogToUser/>", false, {}, "OLD"},
  };
  for (const auto& Case : Cases) {
    SyncRrProduct* pProduct = nullptr;
    SyncRrMain Main(TRUE);
    Main.SetProduct(SyncRrProduct::Make("OLD", &pProduct));
    pProduct->m_BomType = KDN_BOM_TYPE_BOM;
    KDNSynchronizePartState State(NULL_var, TRUE);
    Access::Main(State) = Main;
    const std::string Reply = "<r>" + Status(Case.pcStatus) + "<catiaFileToUpload>OLD</catiaFileToUpload>" +
                              "<mainPsnNodeForSync>" + ReplyRecord("partPdmNodeForSync", "EXISTING", "CAD Part", "K-1") +
                              "</mainPsnNodeForSync>" + Case.pcAfter + "</r>";
    EXPECT_EQ(Case.bSucceeds, Key(State.UpdateStructureFromXml(ParseDocument(Reply))) == "ok") << Case.pcStatus;
    EXPECT_EQ(Case.Renames, pProduct->m_Renames) << Case.pcStatus << Case.pcAfter;
    EXPECT_EQ(Case.pcToUpload, Str(Access::FileToUpload(State))) << Case.pcStatus << Case.pcAfter;
  }
}

}  // namespace kdn_sync_request_reply_test
