// The files an update renames when it saves documents under their PDM file
// names, the documents linked to them, and the CATIA document of a new PDM
// file object: on documents of the stand-in registered with PDM file
// objects of a logged-in session.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATError.h"
#include "CATListValKDNPsnNodeForUpdate.h"
#include "KDNCatiaAPI.h"
#include "KDNCreateUtil.h"
#include "KDNDocUtil.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNLoadCmdTestFixture.h"
#include "KDNUpdateUtilTestFixture.h"
#include "KDNLoadManager.h"
#include "KDNPsnNodeForUpdate.h"
#include "KDNSpecialLinkInfo.h"
#include "KDNTestSupport.h"
#include "KDNUpdateUtil.h"
#include "KDNUpdateUtilTestAccess.h"

namespace {

using kdn_test::Outcome;

class UpdateRenameTest : public KDNUpdateUtilPeerTest {
 protected:
  CATIProduct_var PartDocument(const std::string& iName, const CATBaseUnknown_var& spFileObject) {
    return Document("Part", iName, spFileObject);
  }
  static KDNPsnNodeForUpdate NodeFor(const CATIProduct_var& spReference, int iIndex) {
    KDNPsnNodeForUpdate Node(KDNIPdmUpdCtx_var(), iIndex);
    EXPECT_EQ("ok", Outcome(Node.SetReferenceNode(spReference)));
    return Node;
  }
  static std::vector<std::string> Names(const CATHashTabKDNHashTableStringValue& Table) {
    std::vector<std::string> Out;
    for (const char* pcName : {"R.CATPart", "r.CATPart", "S.CATPart", "T.CATPart", "OLD.CATPart", "old.CATPart"}) {
      KDNHashTableValue* pFound = nullptr;
      if (SUCCEEDED(KDNHashTableUtil::Find(pcName, &Table, &pFound, 0)) && pFound) Out.push_back(pcName);
    }
    CATError::CATCleanLastError();
    return Out;
  }
};

// Only documents open under another name than their PDM file object's are
// listed, each name once, case counting; documents without a PDM file
// object add nothing.
TEST_F(UpdateRenameTest, TheNamesOfDocumentsThatTheSaveRenamesAreListed) {
  const CATListValCATBaseUnknown_var Objects = Files({"R", "S", "T"});
  CATListValKDNPsnNodeForUpdate Nodes;
  Nodes.Append(NodeFor(PartDocument("OLD.CATPart", Objects[1]), 1));  // renamed
  Nodes.Append(NodeFor(PartDocument("S.CATPart", Objects[2]), 2));    // kept
  Nodes.Append(NodeFor(PartDocument("t.CATPart", Objects[3]), 3));    // case only: renamed
  Nodes.Append(NodeFor(PartDocument("FREE.CATPart", CATBaseUnknown_var()), 4));  // no PDM object
  CATHashTabKDNHashTableStringValue Table(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, 10);
  EXPECT_EQ("ok", Outcome(KDNUpdateUtil::GetFilesToBeRenamed(&Nodes, &Table)));
  EXPECT_EQ(2, Table.Size());
  EXPECT_EQ(std::vector<std::string>({"OLD.CATPart"}), Names(Table));
  KDNHashTableValue* pCase = nullptr;
  EXPECT_EQ(S_OK, KDNHashTableUtil::Find("t.CATPart", &Table, &pCase, 0));
  // The same list again: still one entry per name.
  EXPECT_EQ("ok", Outcome(KDNUpdateUtil::GetFilesToBeRenamed(&Nodes, &Table)));
  EXPECT_EQ(2, Table.Size());
  CATListValKDNPsnNodeForUpdate None;
  EXPECT_EQ("ok", Outcome(KDNUpdateUtil::GetFilesToBeRenamed(&None, &Table)));
  EXPECT_EQ(2, Table.Size());
  EXPECT_EQ(kdn_test::kAssertionFailed + "pSortedWritablePsnNodesForUpdate != NULL",
            Outcome(KDNUpdateUtil::GetFilesToBeRenamed(nullptr, &Table)));
  EXPECT_EQ(kdn_test::kAssertionFailed + "pFilesToBeRenamedHT != NULL",
            Outcome(KDNUpdateUtil::GetFilesToBeRenamed(&Nodes, nullptr)));
  KDNHashTableUtil::RemoveAll(&Table, TRUE);
}

// A product whose instance lives in a file to be renamed points to it; the
// flag is set, never cleared; a node without document leaves it.
TEST_F(UpdateRenameTest, AProductLinkedToARenamedFileIsSavedAgain) {
  const CATListValCATBaseUnknown_var Objects = Files({"R"});
  const CATIProduct_var spPart = PartDocument("OLD.CATPart", Objects[1]);
  CATDocument* pProduct = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Product", pProduct));
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pProduct, ExMapFile("ASM.CATProduct").c_str()));
  m_Documents.insert(m_Documents.begin(), pProduct);
  CATIProduct_var spAssembly;
  ASSERT_EQ("ok", Outcome(KDNDocUtil::GetDocumentRootProduct(*pProduct, &spAssembly)));
  // The link names the file in another folder: the name alone counts.
  pProduct->AddLink("ProductStructure", (m_pPeer->PeerFolder() + "/OLD.CATPart").c_str());

  CATHashTabKDNHashTableStringValue Table(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, 10);
  KDNCatiaAPI CatiaAPI;
  unsigned char bAgain = FALSE;
  EXPECT_EQ("ok", Outcome(KDNUpdateUtil::HasExternalReferencesToBeRenamed(NodeFor(spAssembly, 1), Table, CatiaAPI,
                                                                          &bAgain)));
  EXPECT_FALSE(bAgain) << "an empty table";
  ASSERT_EQ(S_OK, KDNHashTableUtil::Insert(new KDNHashTableStringValue("OLD.CATPart", "OLD.CATPart"), &Table, 1, 0));
  EXPECT_EQ("ok", Outcome(KDNUpdateUtil::HasExternalReferencesToBeRenamed(NodeFor(spAssembly, 1), Table, CatiaAPI,
                                                                          &bAgain)));
  EXPECT_TRUE(bAgain);
  bAgain = FALSE;
  EXPECT_EQ("ok", Outcome(KDNUpdateUtil::HasExternalReferencesToBeRenamed(NodeFor(spPart, 2), Table, CatiaAPI,
                                                                          &bAgain)));
  EXPECT_FALSE(bAgain) << "a part without links";
  bAgain = 7;
  EXPECT_EQ("ok", Outcome(KDNUpdateUtil::HasExternalReferencesToBeRenamed(
                      KDNPsnNodeForUpdate(KDNIPdmUpdCtx_var(), 3), Table, CatiaAPI, &bAgain)));
  EXPECT_EQ(7, bAgain) << "no document: the caller's flag stays";
  EXPECT_EQ(kdn_test::kAssertionFailed + "pbHasExternalToBeRenamed != NULL",
            Outcome(KDNUpdateUtil::HasExternalReferencesToBeRenamed(NodeFor(spAssembly, 1), Table, CatiaAPI, nullptr)));
  KDNHashTableUtil::RemoveAll(&Table, TRUE);

  CATIProduct_var spChosen;
  EXPECT_EQ("ok", Outcome(KDNUpdateUtilTestAccess::MostAppropriate(NodeFor(spAssembly, 1), &spChosen)));
  EXPECT_TRUE(spChosen == spAssembly) << "without instances the reference";
  EXPECT_EQ(std::string("NoInterfaceERR_1002 *pspIProduct"),
            Outcome(KDNUpdateUtilTestAccess::MostAppropriate(KDNPsnNodeForUpdate(KDNIPdmUpdCtx_var(), 4), &spChosen)));
}

// A new CATIA file object gets its document in the exchange folder and the
// registry entry linking the document's root to it.
TEST_F(UpdateRenameTest, ANewPartObjectGetsItsDocumentAndItsRegistryEntry) {
  const CATListValCATBaseUnknown_var Objects = Files({"NEW"});
  EXPECT_EQ("ok", Outcome(KDNCreateUtil::CreateAndUploadCatiaFile(KDNIPdmObjNode_var(Objects[1]))));
  CATDocument* pDocument = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::GetDocumentInSession(ExMapFile("NEW.CATPart").c_str(), pDocument));
  ASSERT_NE(nullptr, pDocument);
  m_Documents.push_back(pDocument);
  CATIProduct_var spRoot;
  ASSERT_EQ("ok", Outcome(KDNDocUtil::GetDocumentRootProduct(*pDocument, &spRoot)));
  KDNPsnNodeForUpdate Node = NodeFor(spRoot, 1);
  KDNIPdmNode_var spFile;
  EXPECT_EQ("ok", Outcome(Node.GetCorrespondingCatiaFilePdmNode(&spFile)));
  EXPECT_TRUE(spFile == KDNIPdmNode_var(Objects[1]));
  // Known by the part number PDM prescribes for it.
  KDNIPdmNode_var spByPartNumber;
  EXPECT_EQ("ok", Outcome(g_KDNLoadManager.GetPdmFileForPartNumber(KDNIPdmUpdCtx_var(), "PN-NEW", &spByPartNumber,
                                                                   LINK_INFO_DEFAULT)));
  EXPECT_TRUE(spByPartNumber == KDNIPdmNode_var(Objects[1]));
  EXPECT_EQ("HResultFailedERR_1001 CreateCatiaFileInExMap",
            Outcome(KDNCreateUtil::CreateAndUploadCatiaFile(KDNIPdmObjNode_var())));
}

// A new drawing object gets its CATDrawing document in the exchange folder
// and nothing in the load registry: a drawing has no product to link.
TEST_F(UpdateRenameTest, ANewDrawingObjectGetsItsDocumentAndNoRegistryEntry) {
  ASSERT_NO_FATAL_FAILURE(ReloadSchema(Settings(), Switches() + "<object name=\"CATDrawing\" displayName=\"CATDrawing\" "
                                                               "icon=\"I_Kdn\"><contextAction name=\"Open\"/></object>"));
  const kdn_response_xml::Entries Info = {
      {KDNPdmSessionUtil::GetFileNameAttr().ConvertToStdString(), "NEWD.CATDrawing"},
      {KDNPdmSessionUtil::GetCatiaPartNumberAttr().ConvertToStdString(), "PN-NEWD"},
      {"KdnFileObjectId", "F-NEWD"},
      {"KdnHasFile", "false"},
      {"KdnIsEditAllowed", "true"},
      {"KdnPdmFileObjInfo", "NEWD/CATDrawing"}};
  CATIDOMDocument_var spResponse = kdn_test::ParseDocument(
      ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"seed\">" +
       kdn_response_xml::ObjectXml("NEWD", "CATDrawing", kdn_response_xml::KdnInfoXml(Info)) +
       "</function></response>")
          .c_str());
  CATListValCATBaseUnknown_var Objects;
  ASSERT_EQ("ok", Outcome(m_spCont->UpdatePdmGraph(spResponse, &Objects, nullptr, "function", FALSE, TRUE)));
  ASSERT_EQ(1, Objects.Size());
  EXPECT_EQ("ok", Outcome(KDNCreateUtil::CreateAndUploadCatiaFile(KDNIPdmObjNode_var(Objects[1]))));
  CATDocument* pDocument = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::GetDocumentInSession(ExMapFile("NEWD.CATDrawing").c_str(), pDocument));
  ASSERT_NE(nullptr, pDocument);
  m_Documents.push_back(pDocument);
  KDNIPdmNode_var spFile;
  const HRESULT hr = g_KDNLoadManager.GetPdmFileForPartNumber(KDNIPdmUpdCtx_var(), "PN-NEWD", &spFile, LINK_INFO_DEFAULT);
  CATError::CATCleanLastError();
  EXPECT_TRUE(FAILED(hr) || !spFile) << "nothing registered for the drawing";
}

}  // namespace
