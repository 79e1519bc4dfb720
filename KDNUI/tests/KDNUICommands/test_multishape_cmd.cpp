// The multishape command over stand-in documents of the exchange folder in a
// BOM session against the PDM peer: a context assembly ASM holding the
// assembly SUB (instance Sub.1) holding the part LEAF (instance Leaf.1), with
// the load registry's links of a load. The structure checks refuse in their
// order, a session without multishape before anything changes; the second
// half asks for new part numbers, puts the new documents into the structure
// top-down with the registry's links and the multishape attributes, sends
// the multishape information and updates PDM; a step that fails is shown
// with the steps that stay done.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <sstream>
#include <utility>

#include "CATApplication.h"
#include "CATCSO.h"
#include "CATDlgLabel.h"
#include "CATDlgWidgetDriver.h"
#include "CATDocument.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIEditor.h"
#include "CATPathElement.h"
#include "KDNDocUtil.h"
#include "KDNContextProcess.h"
#include "KDNIInfoNode.h"
#include "KDNIPsnNode.h"
#include "KDNLoadManager.h"
#include "KDNLoadSyncTestFixture.h"
#include "KDNAllocationSeam.h"
#include "KDNMultishapeCmd.h"
#include "KDNMultishapeDialog.h"
#include "KDNPsnTreeUtil.h"

namespace multishape_cmd_test {

// The answer to "GetNewPartNumbers" with these part numbers.
std::string MsNumbers(const std::string& iNumbers) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"ProcessMultishape\">"
         "<childNodePartNumbers>" +
         iNumbers + "</childNodePartNumbers></function></response>";
}

class MultishapeCmdTest : public LoadSyncTest {
 protected:
  void SetUp() override {
    LoadSyncTest::SetUp();
    MsSession({});
    Pdm("A (Assembly, pn=ASM, KdnIsEditAllowed=true)\n"
        "A -[DOC:d]-> FA (CATProduct file ASM.CATProduct, pn=ASM, KdnIsEditAllowed=true)\n"
        "A -[BOM:Sub.1 | key=RS]-> S (Assembly, pn=SUB, KdnIsEditAllowed=true)\n"
        "S -[DOC:d]-> FS (CATProduct file SUB.CATProduct, pn=SUB, KdnIsEditAllowed=true)\n"
        "S -[BOM:Leaf.1 | key=RL]-> L (Component, pn=LEAF)\n"
        "L -[DOC:d]-> FL (CATPart file LEAF.CATPart, pn=LEAF)\n");
    m_spRoot = Catia("ASM.CATProduct\n  Sub.1 SUB.CATProduct\n    Leaf.1 LEAF.CATPart at=1 2 3\n");
    ASSERT_TRUE(!!m_spRoot);
    // What the load registers for the structure.
    for (const char* pcPart : {"A", "S", "L"}) ASSERT_EQ(S_OK, g_KDNLoadManager.AddPartPdmItem(Node(pcPart)));
    const struct {
      const char* pcFile;
      const char* pcPath;
      const char* pcPartNumber;
    } Files[] = {{"FA", "", "ASM"}, {"FS", "Sub.1", "SUB"}, {"FL", "Sub.1/Leaf.1", "LEAF"}};
    for (const auto& File : Files) {
      CATIProduct_var spProduct = At(File.pcPath);
      ASSERT_EQ(S_OK, g_KDNLoadManager.AddCatiaFilePdmItem(Node(File.pcFile), &spProduct, File.pcPartNumber,
                                                           KDNIPdmNode_var(), nullptr));
    }
    ASSERT_EQ(S_OK, g_KDNLoadManager.AddStructurePdmRelation(KDNIPdmRelNode_var(Node("RS")), At("Sub.1")));
    ASSERT_EQ(S_OK, g_KDNLoadManager.AddStructurePdmRelation(KDNIPdmRelNode_var(Node("RL")), At("Sub.1/Leaf.1")));
    KDNIPsnNode_var spRootNode(m_spRoot);
    ASSERT_EQ(S_OK, spRootNode->SaveCurrentChildInstanceInfoStrings(TRUE, TRUE, FALSE, KDN_CONTEXT_PROCESS_DEFAULT,
                                                                    nullptr));
    m_pCmd = new KDNMultishapeCmd(FALSE);
  }
  void TearDown() override {
    if (m_pCmd) m_pCmd->RequestDelayedDestruction();
    m_spRoot = CATIProduct_var();
    LoadSyncTest::TearDown();
  }
  // The BOM session with multishape and these attributes changed.
  void MsSession(const KDNSessionAttrs& iChanges) {
    KDNSessionAttrs Attrs = {{"UseBomPartStructure", "true"},
                             {"UseMultishape", "true"},
                             {"MultishapeDefaultContextDistance", "0"}};
    for (const auto& Change : iChanges) Attrs.push_back(Change);
    Session(Attrs);
  }
  CATIProduct_var At(const std::string& iPath) const { return kdn_sync_test::ProductAt(m_spRoot, iPath); }
  // The error of the result: its key and parameters ("ok" for a success).
  static std::string Message(HRESULT hr) {
    if (SUCCEEDED(hr)) return "ok";
    CATError* pError = CATError::CATGetLastError(hr);
    if (!pError) return "failed";
    std::string Text = pError->GetMsgId();
    for (int i = 1; i <= pError->GetNLSParameterCount(); i++)
      Text += (i == 1 ? "(" : ",") + pError->GetNLSParameter(i).ConvertToStdString();
    if (pError->GetNLSParameterCount() > 0) Text += ")";
    pError->Release();
    return Text;
  }
  // The path records of the context down to the product at iLeaf.
  CATListValKDNMultishapePathInfo Records(const std::vector<std::string>& iPaths) {
    CATListValCATBaseUnknown_var Path;
    for (const std::string& P : iPaths) Path.Append(At(P));
    CATListValKDNMultishapePathInfo List;
    EXPECT_EQ("ok", Message(m_pCmd->GetPathToOccurrenceInfoList(Path, &List)));
    return List;
  }
  // The request texts the peer received for ProcessMultishape.
  std::vector<std::string> MultishapeRequests() const {
    std::vector<std::string> Texts;
    for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal())
      if (Call.action == "ProcessMultishape")
        for (const auto& Request : Call.requests) Texts.push_back(Request.text);
    return Texts;
  }
  // The content of the function element of a request text.
  static std::string RequestContent(const std::string& iRequest) {
    const size_t iOpen = iRequest.find('>', iRequest.find("<function"));
    const size_t iClose = iRequest.rfind("</function>");
    return iOpen == std::string::npos || iClose == std::string::npos ? iRequest
                                                                     : iRequest.substr(iOpen + 1, iClose - iOpen - 1);
  }
  // The document of the part LEAF.
  CATDocument* LeafDocument() const {
    CATDocument* pDocument = nullptr;
    EXPECT_EQ(S_OK, KDNPsnTreeUtil::GetDocumentPtrFromPsnNode(At("Sub.1/Leaf.1"), &pDocument, TRUE, TRUE));
    return pDocument;
  }

  CATIProduct_var m_spRoot;
  KDNMultishapeCmd* m_pCmd = nullptr;
};

// The checks in their order: each row breaks one condition of a structure
// that passes, the first refusal is the answer; a session without
// multishape is refused before the structure check saves a modified part.
TEST_F(MultishapeCmdTest, TheStructureChecksRefuseInTheirOrder) {
  LeafDocument()->SetDirty(TRUE);
  EXPECT_EQ("ok", Message(m_pCmd->CheckStructure(m_spRoot, At("Sub.1/Leaf.1"), 2)));
  EXPECT_FALSE(LeafDocument()->IsDirty()) << "a modified part on the path is saved into the exchange folder";
  const struct {
    const char* pcRow;
    KDNSessionAttrs Session;
    const char* pcLeaf;
    const char* pcMultishape;  // the product marked a multishape node ("" none)
    const char* pcRefusal;
  } Rows[] = {
      {"no BOM part structure", {{"UseBomPartStructure", "false"}, {"UseMultishape", "false"}}, "Sub.1/Leaf.1", "",
       "KDNMessageUtil.FunctionalityRequiresServerSetting_1266(UseBomPartStructure,true)"},
      {"no multishape", {{"UseMultishape", "false"}}, "Sub.1/Leaf.1", "",
       "KDNMessageUtil.FunctionalityRequiresServerSetting_1266(UseMultishape,true)"},
      {"a multishape context", {}, "Sub.1/Leaf.1", ".", "KDNMessageUtil.NoMultishapeNodeAllowedAsContext_1268"},
      {"a CATProduct picked", {}, "Sub.1", "", "KDNMessageUtil.OnlyFilesOfThisTypeAllowed_1265(CATPart)"},
      {"a multishape picked", {}, "Sub.1/Leaf.1", "Sub.1/Leaf.1",
       "KDNMessageUtil.SelectedCATPartAlreadyMultishape_1284"},
      {"too many levels", {{"MultishapeMaxLevels", "1"}}, "Sub.1/Leaf.1", "",
       "KDNMessageUtil.MultishapeMaxLevelExceeded_1269(2,1)"},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.pcRow);
    ASSERT_TRUE(LeafDocument());
    LeafDocument()->SetDirty(TRUE);
    MsSession(Row.Session);
    KDNIPsnNode_var spMarked;
    if (*Row.pcMultishape) {
      spMarked = At(Row.pcMultishape == std::string(".") ? "" : Row.pcMultishape);
      ASSERT_EQ(S_OK, spMarked->SetIsMultishapeNode(TRUE));
    }
    const std::string Refusal = Message(m_pCmd->CheckStructure(m_spRoot, At(Row.pcLeaf), 2));
    EXPECT_EQ(Row.pcRefusal, Refusal);
    if (std::string(Row.pcRow).rfind("no ", 0) == 0)
      EXPECT_TRUE(LeafDocument()->IsDirty()) << "refused before the structure check saves the part";
    if (!!spMarked) EXPECT_EQ(S_OK, spMarked->SetIsMultishapeNode(FALSE));
    MsSession({});
  }
  // A context part no longer editable, then a child added below the context
  // (off the path) since the load.
  Pdm("A (Assembly, pn=ASM, KdnIsEditAllowed=false)\n");
  EXPECT_EQ(0u, Message(m_pCmd->CheckStructure(m_spRoot, At("Sub.1/Leaf.1"), 2))
                    .find("KDNMessageUtil.CreateMultishapeContextReadOnly_1285("));
  Pdm("A (Assembly, pn=ASM, KdnIsEditAllowed=true)\n");
  ASSERT_EQ("ok", Message(m_pCmd->CheckStructure(m_spRoot, At("Sub.1/Leaf.1"), 2)));
  ASSERT_TRUE(!!At("Sub.1")->GetReferenceProduct()->AddProduct(CATUnicodeString("EXTRA")));
  EXPECT_EQ("KDNMessageUtil.StructureIsModified_1060", Message(m_pCmd->CheckStructure(m_spRoot, At("Sub.1/Leaf.1"), 2)));
}

// The second half over the path ASM / Sub.1 / Leaf.1 with the new part
// numbers of the server: both elements get new documents, put into the
// structure top-down (the context's and the new assembly's documents saved),
// the registry's links carried over to the new instances, which are
// multishape nodes remembering what they were; the multishape information
// go to the server and the update runs. The user stops the update at its
// question, so no context item comes back and the information cannot be
// read back: the run fails at that step, says so and lists what stays done.
// The new instances keep their children as the state of the load, so the
// occurrence picked again is refused as a multishape already.
TEST_F(MultishapeCmdTest, TheSecondHalfReplacesThePathAndShowsTheStepThatFailed) {
  // The first half as the header runs it: the structure check saves the
  // modified assembly on the path (the placement of Leaf.1 is in the
  // session only), so its copy holds it.
  CATDocument* pSubDocument = nullptr;
  ASSERT_EQ(S_OK, KDNPsnTreeUtil::GetDocumentPtrFromPsnNode(At("Sub.1"), &pSubDocument, TRUE, TRUE));
  pSubDocument->SetDirty(TRUE);
  ASSERT_EQ("ok", Message(m_pCmd->CheckStructure(m_spRoot, At("Sub.1/Leaf.1"), 2)));
  CATListValKDNMultishapePathInfo Path = Records({"", "Sub.1", "Sub.1/Leaf.1"});
  ASSERT_EQ(3, Path.Size());
  m_pPeer->SetResponse("ProcessMultishape", MsNumbers("SUB-MS|LEAF-MS"));
  const CATUnicodeString usAttrs = "name=a<b & \"c\"\n";
  const unsigned char bExisting = FALSE;
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::No);
  EXPECT_EQ("KDNMultishapeCmd.StepFailed(the multishape information read back into the products)",
            Message(m_pCmd->ContinueCreateMultishape(m_spRoot, &Path, nullptr, &bExisting, &usAttrs)));

  // The update asks whether to go on with the read-only files of the
  // original objects, which the new documents belong to; the user says No.
  const std::vector<std::string> Shown = Boxes();
  ASSERT_EQ(1u, Shown.size());
  EXPECT_EQ(0u, Shown[0].find("Read-only documents: These documents are read-only")) << Shown[0];
  std::vector<std::string> Actions;
  for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal()) Actions.push_back(Call.action);
  EXPECT_EQ((std::vector<std::string>{"ProcessMultishape", "ProcessMultishape"}), Actions);
  const std::vector<std::string> Requests = MultishapeRequests();
  ASSERT_EQ(2u, Requests.size());
  EXPECT_EQ("<rootNode partNumber=\"ASM\" partType=\"Assembly\" partItemId=\"A\" cadItemId=\"FA\" ></rootNode>"
            "<pathToOccurrence>"
            "<node partNumber=\"SUB\" partType=\"Assembly\" partItemId=\"S\" cadItemId=\"FS\" ></node>"
            "<node partNumber=\"LEAF\" partType=\"Component\" partItemId=\"L\" cadItemId=\"FL\" >"
            "<attrsForCreate>name=a&lt;b &amp; &quot;c&quot;</attrsForCreate></node></pathToOccurrence>",
            RequestContent(Requests[0]));
  EXPECT_NE(std::string::npos, Requests[0].find("information=\"GetNewPartNumbers\"")) << Requests[0];
  EXPECT_NE(std::string::npos, Requests[1].find("information=\"SetMultishapeInfo\"")) << Requests[1];
  EXPECT_NE(std::string::npos, Requests[1].find("IN=Sub.1|OP=SUB|MP=SUB-MS|OF=SUB.CATProduct|MF=SUB-MS.CATProduct"))
      << Requests[1];

  EXPECT_EQ("ASM [CATProduct] dirty\n"
            "  Sub.1 -> SUB-MS [CATProduct] dirty\n"
            "    Leaf.1 -> LEAF-MS [CATPart] @(1 0 0 0 1 0 0 0 1 1 2 3) dirty\n",
            kdn_sync_test::PrintProductTree(m_spRoot));
  EXPECT_EQ("ASM: part=A file=FA\n"
            "Sub.1: rel=RS file=FS\n"
            "Sub.1/Leaf.1: rel=RL file=FL\n",
            kdn_sync_test::PrintLoadRegistry(m_spRoot));
  EXPECT_EQ("Sub.1: true SUB - SUB.CATProduct - ASM - mark=\n"
            "Sub.1/Leaf.1: true LEAF - LEAF.CATPart - LEAF-MS - mark=\n",
            kdn_sync_test::PrintMultishape(m_spRoot));
  for (const char* pcFile : {"SUB-MS.CATProduct", "LEAF-MS.CATPart", "SUB.CATProduct", "LEAF.CATPart"})
    EXPECT_TRUE(std::filesystem::is_regular_file(ExMapFile(pcFile))) << pcFile;
  // Each parent's document is saved in the exchange folder with its child
  // replaced: the context root names the new assembly, the new assembly the
  // new part.
  EXPECT_NE(std::string::npos, kdn_test::ReadFile(ExMapFile("ASM.CATProduct")).find("\tSub.1\tfile\tSUB-MS.CATProduct\t"))
      << kdn_test::ReadFile(ExMapFile("ASM.CATProduct"));
  EXPECT_NE(std::string::npos,
            kdn_test::ReadFile(ExMapFile("SUB-MS.CATProduct")).find("\tLeaf.1\tfile\tLEAF-MS.CATPart\t"))
      << kdn_test::ReadFile(ExMapFile("SUB-MS.CATProduct"));
  for (int i = 2; i <= 3; i++) EXPECT_TRUE(Path[i].HasJustBeenReplaced()) << i;
  // The windows the new documents were opened in for the replacement are
  // closed; the documents stay loaded, used by their parents.
  for (const char* pcFile : {"SUB-MS.CATProduct", "LEAF-MS.CATPart"}) {
    CATDocument* pNewDocument = nullptr;
    EXPECT_EQ(S_OK, KDNDocUtil::GetDocumentPtrInSession(ExMapFile(pcFile).c_str(), &pNewDocument)) << pcFile;
    ASSERT_NE(nullptr, pNewDocument) << pcFile;
    EXPECT_EQ(0, CATFrmLayout::GetCurrentLayout()->GetWindowList(nullptr, pNewDocument).Size()) << pcFile;
  }
  EXPECT_EQ("SUB-MS.CATProduct", Path[2].GetNewFileName().ConvertToStdString());
  EXPECT_EQ("LEAF-MS", Path[3].GetNewPartNumber().ConvertToStdString());
  EXPECT_EQ("I:\"SUB\" becomes the new multishape \"SUB-MS\".\n"
            "I:\"LEAF\" becomes the new multishape \"LEAF-MS\".\n"
            "I:The multishape was not completed. These steps were done and stay done:\n"
            "  new part numbers and new documents in the exchange folder\n"
            "  the new documents put into the product structure\n"
            "  the multishape information sent to PDM\n"
            "  update PDM of the new structure\n",
            InfoList());
  // The new instances' children are their state as loaded: the occurrence
  // picked again is refused as a multishape already, not as a changed
  // structure.
  EXPECT_EQ("KDNMessageUtil.SelectedCATPartAlreadyMultishape_1284",
            Message(m_pCmd->CheckStructure(m_spRoot, At("Sub.1/Leaf.1"), 2)));
}

// An answer with another number of part numbers than elements sent fails
// before any document is made, naming the step; nothing is listed as done.
TEST_F(MultishapeCmdTest, AWrongNumberOfPartNumbersMakesNoDocument) {
  for (const char* pcNumbers : {"ONLY-ONE", "A|B|C", ""}) {
    SCOPED_TRACE(pcNumbers);
    CATListValKDNMultishapePathInfo Path = Records({"", "Sub.1", "Sub.1/Leaf.1"});
    m_pPeer->SetResponse("ProcessMultishape", MsNumbers(pcNumbers));
    const unsigned char bExisting = FALSE;
    EXPECT_EQ("KDNMultishapeCmd.StepFailed(new part numbers and new documents in the exchange folder)",
              Message(m_pCmd->ContinueCreateMultishape(m_spRoot, &Path, nullptr, &bExisting, nullptr)));
    EXPECT_EQ("ASM [CATProduct]\n  Sub.1 -> SUB [CATProduct]\n    Leaf.1 -> LEAF [CATPart] @(1 0 0 0 1 0 0 0 1 1 2 3)\n",
              kdn_sync_test::PrintProductTree(m_spRoot));
    EXPECT_EQ("", InfoList());
    EXPECT_EQ(std::string::npos, MultishapeRequests().back().find("attrsForCreate")) << "no attribute text given";
  }
}

// The path records: the original side from the products (a multishape
// node's "OP"/"OF" not set here), the information node of each ("TM" only
// where the position can be had), the text, the new side and the equality
// by original part number only.
TEST_F(MultishapeCmdTest, PathRecordsAndTheirInformationNodes) {
  CATListValKDNMultishapePathInfo Path = Records({"", "Sub.1/Leaf.1"});
  ASSERT_EQ(2, Path.Size());
  const auto Attrs = [](const KDNMultishapePathInfo& Record) {
    KDNIInfoNode_var spNode;
    EXPECT_EQ(S_OK, Record.ToInfoNode(&spNode));
    std::string Text;
    for (const char* pcName : {"IN", "OP", "MP", "OF", "MF", "TM"}) {
      CATUnicodeString usValue;
      Text += std::string(pcName) + "=" +
              (!!spNode && spNode->AttrExists(pcName, nullptr, &usValue, nullptr) ? usValue.ConvertToStdString() : "-") +
              ";";
    }
    return Text;
  };
  EXPECT_EQ("IN=;OP=ASM;MP=;OF=ASM.CATProduct;MF=;TM=-;", Attrs(Path[1])) << "the root has no position";
  EXPECT_EQ("IN=Leaf.1;OP=LEAF;MP=;OF=LEAF.CATPart;MF=;TM=1 0 0 0 0 1 0 0 0 0 1 0 1 2 3 1;", Attrs(Path[2]));
  EXPECT_EQ("IN=;OP=;MP=;OF=;MF=;TM=-;", Attrs(KDNMultishapePathInfo()));
  EXPECT_EQ(0u, Path[1].ToString().ConvertToStdString().find("original:'ASM'/'ASM.CATProduct', original PDM nodes:'"));
  EXPECT_EQ(0u, Path[2].ToString().ConvertToStdString().find("'Leaf.1' / original:'LEAF'/'LEAF.CATPart', original"));

  KDNMultishapePathInfo Leaf = Path[2];
  // The refusal names the multishape command's source.
  const std::string Refused = Message(Leaf.SetNewNodeInfo("", "N.CATPart", CATIProduct_var()));
  EXPECT_NE("ok", Refused);
  EXPECT_NE(std::string::npos, Refused.find("KDNMultishapeCmd.cpp")) << Refused;
  EXPECT_NE("ok", Message(Leaf.SetNewNodeInfo("N", "", CATIProduct_var())));
  EXPECT_EQ("", Leaf.GetNewPartNumber().ConvertToStdString());
  EXPECT_EQ("ok", Message(Leaf.SetNewNodeInfo("N", "N.CATPart", CATIProduct_var())));
  EXPECT_EQ("IN=Leaf.1;OP=LEAF;MP=N;OF=LEAF.CATPart;MF=N.CATPart;TM=1 0 0 0 0 1 0 0 0 0 1 0 1 2 3 1;", Attrs(Leaf));
  EXPECT_NE(std::string::npos, Leaf.ToString().ConvertToStdString().find(" -> new:'N'/'N.CATPart'"));
  CATUnicodeString usReplaced, usNew;
  EXPECT_EQ(S_OK, Leaf.GetExMapFilePath(FALSE, &usReplaced));
  EXPECT_EQ(S_OK, Leaf.GetExMapFilePath(TRUE, &usNew));
  EXPECT_EQ(ExMapFile("LEAF.CATPart"), usReplaced.ConvertToStdString());
  EXPECT_EQ(ExMapFile("N.CATPart"), usNew.ConvertToStdString());

  // A move takes the texts over and shares the handles: the record moved
  // from (by construction and by assignment) keeps its products and PDM nodes.
  ASSERT_TRUE(!!Leaf.GetOrigPsnNode() && !!Leaf.GetOrigCadPdmObj());
  KDNMultishapePathInfo Source = Leaf;
  KDNMultishapePathInfo Moved(std::move(Source));
  KDNMultishapePathInfo Assigned;
  KDNMultishapePathInfo AssignSource = Leaf;
  Assigned = std::move(AssignSource);
  for (const KDNMultishapePathInfo* pRecord : {&Moved, &Assigned}) {
    EXPECT_EQ("IN=Leaf.1;OP=LEAF;MP=N;OF=LEAF.CATPart;MF=N.CATPart;TM=1 0 0 0 0 1 0 0 0 0 1 0 1 2 3 1;",
              Attrs(*pRecord));
    EXPECT_TRUE(pRecord->GetOrigCadPdmObj() == Leaf.GetOrigCadPdmObj());
  }
  for (const KDNMultishapePathInfo* pMovedFrom : {&Source, &AssignSource}) {
    EXPECT_TRUE(pMovedFrom->GetOrigPsnNode() == Leaf.GetOrigPsnNode());
    EXPECT_TRUE(pMovedFrom->GetOrigCadPdmObj() == Leaf.GetOrigCadPdmObj());
    EXPECT_TRUE(pMovedFrom->GetOrigPartPdmObj() == Leaf.GetOrigPartPdmObj());
    EXPECT_TRUE(pMovedFrom->GetOrigPdmPartRel() == Leaf.GetOrigPdmPartRel());
  }

  // Equal by the original part number alone: the list finds and removes the
  // first of two such records.
  CATListValKDNMultishapePathInfo List = Path;
  List.Append(Leaf);
  EXPECT_TRUE(Leaf == Path[2]);
  EXPECT_FALSE(List == Path);
  EXPECT_EQ(2, List.Locate(Leaf, 1));
  EXPECT_EQ(3, List.Locate(Leaf, 3));
  EXPECT_EQ(2, List.RemoveValue(Leaf));
  EXPECT_EQ("N", List[2].GetNewPartNumber().ConvertToStdString()) << "the first equal record went";
  EXPECT_TRUE(List == Path);
}

// Execute as the header starts it: the part picked in the assembly's window
// gives the context (the top product without a context distance, with a
// distance that is no number or reaches beyond the top, the father with
// "1"; a session without the distance gives none) and the multishape dialog
// opens with the path's records; two products picked on one path give it in
// either order, whatever the session's distance; nothing picked gives none,
// and no dialog opens.
TEST_F(MultishapeCmdTest, ExecuteFindsTheContextAndOpensTheDialog) {
  CATDocument* pRootDocument = nullptr;
  ASSERT_EQ(S_OK, KDNPsnTreeUtil::GetDocumentPtrFromPsnNode(m_spRoot, &pRootDocument, TRUE, TRUE));
  CATIEditor_var spEditor;
  ASSERT_EQ(S_OK, KDNDocUtil::OpenDocumentInNewWindow(pRootDocument, &spEditor, nullptr, FALSE, TRUE));
  CATFrmWindow* pWindow = CATFrmLayout::GetCurrentLayout()->GetCurrentWindow();
  ASSERT_TRUE(pWindow && pWindow->GetEditor() && pWindow->GetEditor()->GetCSO());
  const auto Pick = [&](const std::vector<std::string>& iPaths) {
    CATCSO* pCSO = pWindow->GetEditor()->GetCSO();
    pCSO->Empty();
    for (const std::string& P : iPaths) {
      CATPathElement* pPath = new CATPathElement();
      pPath->AddChildElement(m_spRoot);
      std::string Walked;
      std::stringstream Steps(P);
      std::string Step;
      while (std::getline(Steps, Step, '/')) {
        Walked += (Walked.empty() ? "" : "/") + Step;
        pPath->AddChildElement(At(Walked));
      }
      pCSO->AddElement(pPath);
      pPath->Release();
    }
  };
  // The records the dialog shows: their original part numbers, top first.
  const auto Dialog = []() {
    CATDlgDialog* pDialog = CATDlgWidgetDriver::FindLiveDialog("KDNMultishapeDialog");
    if (!pDialog) return std::string("-");
    std::string Text;
    for (const char* pcLabel : {"DefineAsMultishapeLabel1", "DefineAsMultishapeLabel2"}) {
      auto* pLabel = dynamic_cast<CATDlgLabel*>(CATDlgWidgetDriver::FindWidget(pDialog, pcLabel));
      Text += (Text.empty() ? "" : " ") + (pLabel ? pLabel->GetTitle().ConvertToStdString() : std::string("?"));
    }
    pDialog->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
    return Text;
  };
  const struct {
    const char* pcRow;
    KDNSessionAttrs Session;
    std::vector<std::string> Picked;
    const char* pcResult;
    const char* pcDialog;
  } Rows[] = {
      {"the top product", {}, {"Sub.1/Leaf.1"}, "ok", "Define SUB/Leaf.1 as a multishape in the context of ASM"},
      {"one level up", {{"MultishapeDefaultContextDistance", "1"}}, {"Sub.1/Leaf.1"}, "ok",
       "Define SUB/Leaf.1 as a multishape in the context of ASM/Sub.1"},
      {"no distance in the session", {{"MultishapeDefaultContextDistance", ""}}, {"Sub.1/Leaf.1"},
       "KDNMessageUtil.SessionSettingMissing_1630(MultishapeDefaultContextDistance)", "-"},
      {"two on one path need no distance", {{"MultishapeDefaultContextDistance", ""}}, {"Sub.1", "Sub.1/Leaf.1"},
       "ok", "Define SUB/Leaf.1 as a multishape in the context of ASM/Sub.1"},
      {"a distance that is no number", {{"MultishapeDefaultContextDistance", "near"}}, {"Sub.1/Leaf.1"}, "ok",
       "Define SUB/Leaf.1 as a multishape in the context of ASM"},
      {"a distance beyond the top", {{"MultishapeDefaultContextDistance", "5"}}, {"Sub.1/Leaf.1"}, "ok",
       "Define SUB/Leaf.1 as a multishape in the context of ASM"},
      {"two on one path", {}, {"Sub.1/Leaf.1", "Sub.1"}, "ok",
       "Define SUB/Leaf.1 as a multishape in the context of ASM/Sub.1"},
      {"two in the other order", {}, {"Sub.1", "Sub.1/Leaf.1"}, "ok",
       "Define SUB/Leaf.1 as a multishape in the context of ASM/Sub.1"},
      {"nothing", {}, {}, "HResultFailedERR_1001(GetSelectedAndContextRootPsnNodes,", "-"},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.pcRow);
    MsSession(Row.Session);
    Pick(Row.Picked);
    KDNMultishapeCmd* pCmd = new KDNMultishapeCmd(FALSE);
    const std::string Result = Message(pCmd->Execute());
    EXPECT_EQ(0u, Result.find(Row.pcResult)) << Result;
    const std::string Shown = Dialog();
    EXPECT_EQ(Row.pcDialog, Shown);
    if (std::string(Row.pcResult) != "ok") pCmd->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
  }

  // A dialog that cannot be made is the command's failure; nothing is shown.
  MsSession({});
  Pick({"Sub.1/Leaf.1"});
  KDNMultishapeCmd* pCmd = new KDNMultishapeCmd(FALSE);
  kdn_test::AllocationSeam::FailNextOfSize(sizeof(KDNMultishapeDialog));
  HRESULT hr = S_OK;
  EXPECT_NO_THROW(hr = pCmd->Execute());
  kdn_test::AllocationSeam::Disarm();
  const std::string Result = Message(hr);
  EXPECT_EQ(0u, Result.find("AssertionFailedERR_1003")) << Result;
  EXPECT_EQ("-", Dialog());
  pCmd->RequestDelayedDestruction();
  CATApplication::MainApplication()->RunUntilIdle();
}

// An element already made a multishape of this context is neither asked for
// nor copied: the request holds the other elements only, the server's part
// numbers go to them in path order, and its record keeps an empty new side.
TEST_F(MultishapeCmdTest, AnElementAlreadyMultishapeOfTheContextIsPassedOver) {
  const KDNIPsnNode_var spSub(At("Sub.1"));
  ASSERT_TRUE(!!spSub);
  ASSERT_EQ(S_OK, spSub->SetIsMultishapeNode(TRUE));
  ASSERT_EQ(S_OK, spSub->SetMultishapeAttr("ContextPartNumber", "ASM", FALSE));
  ASSERT_EQ(S_OK, spSub->SetMultishapeAttr("OP", "SUB", FALSE));
  ASSERT_EQ(S_OK, spSub->SetMultishapeAttr("OF", "SUB.CATProduct", FALSE));
  CATListValKDNMultishapePathInfo Path = Records({"", "Sub.1", "Sub.1/Leaf.1"});
  ASSERT_EQ(3, Path.Size());
  m_pPeer->SetResponse("ProcessMultishape", MsNumbers("LEAF-MS"));
  const CATUnicodeString usAttrs = "";
  const unsigned char bExisting = FALSE;
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::No);
  // The update stops at its question, as in the run above.
  EXPECT_EQ("KDNMultishapeCmd.StepFailed(the multishape information read back into the products)",
            Message(m_pCmd->ContinueCreateMultishape(m_spRoot, &Path, nullptr, &bExisting, &usAttrs)));
  EXPECT_EQ(1u, Boxes().size());
  EXPECT_EQ("ASM [CATProduct] dirty\n"
            "  Sub.1 -> SUB [CATProduct] dirty\n"
            "    Leaf.1 -> LEAF-MS [CATPart] @(1 0 0 0 1 0 0 0 1 1 2 3) dirty\n",
            kdn_sync_test::PrintProductTree(m_spRoot));
  const std::vector<std::string> Requests = MultishapeRequests();
  ASSERT_LE(1u, Requests.size());
  EXPECT_EQ("<rootNode partNumber=\"ASM\" partType=\"Assembly\" partItemId=\"A\" cadItemId=\"FA\" ></rootNode>"
            "<pathToOccurrence>"
            "<node partNumber=\"LEAF\" partType=\"Component\" partItemId=\"L\" cadItemId=\"FL\" >"
            "<attrsForCreate></attrsForCreate></node></pathToOccurrence>",
            RequestContent(Requests[0]));
  EXPECT_EQ("", Path[2].GetNewPartNumber().ConvertToStdString());
  EXPECT_EQ("LEAF-MS", Path[3].GetNewPartNumber().ConvertToStdString());
  EXPECT_EQ("LEAF-MS.CATPart", Path[3].GetNewFileName().ConvertToStdString());
  EXPECT_TRUE(std::filesystem::is_regular_file(ExMapFile("LEAF-MS.CATPart")));
  EXPECT_EQ(0u, InfoList().find("I:\"LEAF\" becomes the new multishape \"LEAF-MS\".\n")) << InfoList();
  EXPECT_EQ(std::string::npos, InfoList().find("\"SUB\" becomes")) << InfoList();
}

// An existing multishape the user chose for the occurrence is taken as it
// is: its part number and file name, whatever the server answered for the
// occurrence, and the user is told so; the element above the occurrence is
// copied as usual, and no copy is made under the server's number.
TEST_F(MultishapeCmdTest, AnExistingMultishapeChosenForTheOccurrenceKeepsItsOwnNames) {
  ASSERT_TRUE(!!Catia("LEAF-OLD.CATPart\n"));
  const CATUnicodeString usChosen = ExMapFile("LEAF-OLD.CATPart").c_str();
  // The first half as the header runs it (the placement of Leaf.1 saved).
  CATDocument* pSubDocument = nullptr;
  ASSERT_EQ(S_OK, KDNPsnTreeUtil::GetDocumentPtrFromPsnNode(At("Sub.1"), &pSubDocument, TRUE, TRUE));
  pSubDocument->SetDirty(TRUE);
  ASSERT_EQ("ok", Message(m_pCmd->CheckStructure(m_spRoot, At("Sub.1/Leaf.1"), 2)));
  CATListValKDNMultishapePathInfo Path = Records({"", "Sub.1", "Sub.1/Leaf.1"});
  ASSERT_EQ(3, Path.Size());
  m_pPeer->SetResponse("ProcessMultishape", MsNumbers("SUB-MS|LEAF-MS"));
  const unsigned char bExisting = TRUE;
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::No);
  // The update stops at its question, as in the runs above.
  EXPECT_EQ("KDNMultishapeCmd.StepFailed(the multishape information read back into the products)",
            Message(m_pCmd->ContinueCreateMultishape(m_spRoot, &Path, &usChosen, &bExisting, nullptr)));
  (void)Boxes();
  EXPECT_EQ("SUB-MS", Path[2].GetNewPartNumber().ConvertToStdString());
  EXPECT_EQ("SUB-MS.CATProduct", Path[2].GetNewFileName().ConvertToStdString());
  EXPECT_EQ("LEAF-OLD", Path[3].GetNewPartNumber().ConvertToStdString());
  EXPECT_EQ("LEAF-OLD.CATPart", Path[3].GetNewFileName().ConvertToStdString());
  EXPECT_FALSE(std::filesystem::exists(ExMapFile("LEAF-MS.CATPart")));
  EXPECT_EQ(0u, InfoList().find("I:\"SUB\" becomes the new multishape \"SUB-MS\".\n"
                                "I:\"LEAF\" becomes the existing multishape \"LEAF-OLD\".\n"))
      << InfoList();
  EXPECT_EQ("ASM [CATProduct] dirty\n"
            "  Sub.1 -> SUB-MS [CATProduct] dirty\n"
            "    Leaf.1 -> LEAF-OLD [CATPart] @(1 0 0 0 1 0 0 0 1 1 2 3) dirty\n",
            kdn_sync_test::PrintProductTree(m_spRoot));
}

// A new file name the exchange folder already holds is refused with the
// user's message as it is: the element before it keeps its new document
// (and its text), nothing is replaced yet and no step is listed as done.
TEST_F(MultishapeCmdTest, ANewFileNameInUseStopsTheCreationWithItsMessage) {
  WriteExMapFile("TAKEN.CATPart", "someone else's");
  CATListValKDNMultishapePathInfo Path = Records({"", "Sub.1", "Sub.1/Leaf.1"});
  m_pPeer->SetResponse("ProcessMultishape", MsNumbers("SUB-MS|TAKEN"));
  const unsigned char bExisting = FALSE;
  EXPECT_EQ(0u, Message(m_pCmd->ContinueCreateMultishape(m_spRoot, &Path, nullptr, &bExisting, nullptr))
                    .find("KDNMessageUtil.CannotSaveInExMapExistingFile_1178("));
  EXPECT_EQ("someone else's", LoadSyncTest::Content("TAKEN.CATPart"));
  EXPECT_TRUE(std::filesystem::is_regular_file(ExMapFile("SUB-MS.CATProduct")));
  EXPECT_EQ("SUB-MS", Path[2].GetNewPartNumber().ConvertToStdString());
  EXPECT_EQ("", Path[3].GetNewPartNumber().ConvertToStdString());
  EXPECT_EQ("ASM [CATProduct]\n  Sub.1 -> SUB [CATProduct]\n    Leaf.1 -> LEAF [CATPart] @(1 0 0 0 1 0 0 0 1 1 2 3)\n",
            kdn_sync_test::PrintProductTree(m_spRoot));
  EXPECT_EQ("I:\"SUB\" becomes the new multishape \"SUB-MS\".\nI:\"LEAF\" becomes the new multishape \"TAKEN\".\n",
            InfoList());
  EXPECT_EQ(1u, MultishapeRequests().size()) << "no multishape information sent";
}

// An instance whose document cannot be read (a broken link) gives a record
// without its original side: the first half ends there, before any dialog
// could take such a record over.
TEST_F(MultishapeCmdTest, ARecordWithoutItsOriginalSideEndsTheFirstHalf) {
  const CATIProduct_var spOther = Catia("OTHER.CATProduct\n  Gone.1 GONE.CATPart missing\n");
  ASSERT_TRUE(!!spOther);
  CATListValCATBaseUnknown_var Path;
  Path.Append(spOther);
  Path.Append(kdn_sync_test::ProductAt(spOther, "Gone.1"));
  CATListValKDNMultishapePathInfo List;
  EXPECT_NE("ok", Message(m_pCmd->GetPathToOccurrenceInfoList(Path, &List)));
  EXPECT_EQ(1, List.Size());
}

}  // namespace multishape_cmd_test
