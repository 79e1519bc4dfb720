// The open of one file by its CATIA file class against the PDM peer: a
// design table only downloaded and named, a catalog opened for editing or
// refused without a window to browse it in, a CATProcess after the
// documents it refers to (their windows closed again unless the user keeps
// them), and a drawing's 3D documents after the user's answer.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <utime.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CATCSO.h"
#include "CATIPrdProperties.h"
#include "CATCatalogModel.h"
#include "CATDlgWidgetDriver.h"
#include "CATFrmEditor.h"
#include "CATFrmWindow.h"
#include "CATPathElement.h"
#include "CATICatalogBrowserFactory.h"
#include "CATICatalogChapter.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "../../../KDNModel/tests/KDNSync/KDNSyncTestTrees.h"
#include "KDNArchiveManager.h"
#include "KDNCatalogUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNLoadManager.h"
#include "KDNNodeRelationInfo.h"
#include "KDNOpenCmdTestFixture.h"
#include "KDNPsnTreeUtil.h"

namespace {

using kdn_test::Outcome;
typedef std::vector<std::string> Names;

class OpenCmdFiles : public OpenCmdRun {
 protected:
  bool HasWindow(const std::string& iName) const {
    const Names Windows = WindowNames();
    return std::find(Windows.begin(), Windows.end(), iName) != Windows.end();
  }
  // Opens the product of the key, adds a child to its root product and marks
  // it as updated in a multishape context, opens the product once more (the
  // changes are kept, so the open synchronises the same root's tree)
  // and gives the child's mark after that second open.
  std::string ContextMarkAfterASecondOpen(const std::string& iKey) {
    const std::string File = iKey + ".CATProduct";
    DocumentsOnServer("Product", {File});
    const KDNIRepNode_var spStart = RepNode(Objects({{iKey, "CATProduct", File}})[1]);
    KDNOpenCmd* pCmd = DrivenCmd(spStart);
    EXPECT_EQ("ok", Outcome(pCmd->Execute()));
    const CATIProduct_var spRoot = pCmd->GetPsnNode();
    pCmd->RequestDelayedDestruction();
    if (!spRoot) return "no root product";
    const KDNIPsnNode_var spIPsnNodeOnChild(spRoot->AddProduct(CATUnicodeString((iKey + "-C").c_str())));
    if (!spIPsnNodeOnChild) return "no child";
    EXPECT_EQ(S_OK, spIPsnNodeOnChild->MultishapeSetUpdatedInContext("CTX", FALSE));
    KDNOpenCmd* pAgain = DrivenCmd(spStart);
    EXPECT_EQ("ok", Outcome(pAgain->Execute()));
    EXPECT_TRUE(pAgain->GetPsnNode() == spRoot) << "the second open finds the same root product";
    pAgain->RequestDelayedDestruction();
    // The added child left the document modified: it is kept, nobody is
    // asked, and the information list names it.
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_TRUE(InfoListNames("The file \"" + ExMapFile(File) + "\" has been modified."));
    CATUnicodeString usMark;
    EXPECT_EQ(S_OK, spIPsnNodeOnChild->MultishapeGetUpdatedInContext(&usMark, FALSE));
    return usMark.ConvertToStdString();
  }
};

// A design table is downloaded, not opened; the information list says
// where it lies, and the open leaves no root product behind.
TEST_F(OpenCmdFiles, ADesignTableIsOnlyDownloaded) {
  const CATListValCATBaseUnknown_var Table = Objects({{"T", "CAD Table", "T.xls"}});
  m_pPeer->SetServerFile("T.xls", "a table");
  KDNOpenCmd* pCmd = DrivenCmd(KDNIRepNode_var());
  EXPECT_EQ("ok", Outcome(KDNOpenCmdTestAccess::OpenFile(pCmd, Table[1])));
  EXPECT_EQ(TransferredKeys(), std::vector<Names>({{"T"}}));
  EXPECT_EQ("a table", Content("T.xls"));
  EXPECT_TRUE(InfoListNames("Downloaded file \""));
  EXPECT_TRUE(InfoListNames(ExMapFile("T.xls") + "\"."));
  EXPECT_FALSE(!!pCmd->GetPsnNode());
  EXPECT_TRUE(WindowNames().empty());
  pCmd->RequestDelayedDestruction();
}

// A file the transfer does not bring: the user is told at once which file
// did not come, and the download of the file fails without a message of its
// own (the open of that file ends there).
TEST_F(OpenCmdFiles, AFileThatDoesNotComeIsToldAndItsDownloadFails) {
  const CATListValCATBaseUnknown_var Files = Objects({{"NF", "CATPart", "NF.CATPart"}});
  KDNOpenCmd* pCmd = DrivenCmd(KDNIRepNode_var());
  const HRESULT hr = KDNOpenCmdTestAccess::DownloadFile(pCmd, Files[1]);
  pCmd->RequestDelayedDestruction();
  EXPECT_EQ("fail", Outcome(hr));
  EXPECT_EQ(BoxTexts(), Names({"The following files could not be downloaded:\nNF.CATPart\n"}));
}

// Structure archives packed on the server. The archive programs run for
// real, and so does the peer beside them.
class OpenCmdArchive : public OpenCmdFiles {
 protected:
  OpenCmdArchive() {
    m_pPeer.reset();
    m_pPeer = std::make_unique<kdn_peer_test::PdmPeer>(kdn_peer_test::PdmPeer::RealProcess);
  }
  // The server holds "AR.RVQArchive": the structure file "AR.xml" naming
  // the root "AR-ROOT.CATProduct" and a note, its DTD, the note and, when
  // asked, the root product; with a part, the root holds "AR-PART.CATPart",
  // which the structure file names and the archive packs.
  void ArchiveOnServer(bool bWithRoot, bool bWithPart = false) {
    const std::string Pack = m_pPeer->PeerFolder() + "/pack";
    ASSERT_EQ(0, ::mkdir(Pack.c_str(), 0700));
    kdn_peer_test::PdmPeer::Write(
        Pack + "/AR.xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE RVQArchive SYSTEM \"RVQArchive.dtd\">\n"
        "<RVQArchive><Root><PartData><AttributeList><Attribute Name=\"FILENAME\">AR-ROOT.CATProduct</Attribute>"
        "</AttributeList></PartData><Children/></Root>" +
            std::string(bWithPart ? "<Part Id = \"AR-PART\"><PartData><AttributeList>"
                                    "<Attribute Name=\"FILENAME\">AR-PART.CATPart</Attribute>"
                                    "</AttributeList></PartData><Children/></Part>"
                                  : "") +
            "<NonCatia Id=\"n\" InExtraDir=\"0\"><NonCatiaData><AttributeList><Attribute Name=\"FILENAME\">notes.txt"
        "</Attribute></AttributeList></NonCatiaData></NonCatia></RVQArchive>\n");
    ASSERT_TRUE(g_KDNArchiveManager.WriteDTD((Pack + "/RVQArchive.dtd").c_str()));
    kdn_peer_test::PdmPeer::Write(Pack + "/notes.txt", "the archive's notes");
    const char* pcBinaries = ::getenv("KDN_BINARY_DIR");
    ASSERT_NE(nullptr, pcBinaries);
    std::string Zip = std::string("'") + pcBinaries + "/bin/rvq_zip' -0 -q -j '" + Pack + "/AR.RVQArchive' '" + Pack +
                      "/AR.xml' '" + Pack + "/RVQArchive.dtd' '" + Pack + "/notes.txt'";
    if (bWithPart) {
      std::string Error;
      const kdn_sync_test::CatiaProductText Root =
          kdn_sync_test::ReadCatiaTreeText("AR-ROOT.CATProduct\n  Part.1 AR-PART.CATPart\n", &Error);
      ASSERT_EQ("", Error);
      ASSERT_EQ("", kdn_sync_test::WriteCatiaDocuments(Root, Pack));
      Zip += " '" + Pack + "/AR-ROOT.CATProduct' '" + Pack + "/AR-PART.CATPart'";
    } else if (bWithRoot) {
      CATDocument* pRoot = nullptr;
      ASSERT_EQ(S_OK, CATDocumentServices::New("Product", pRoot));
      ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pRoot, (Pack + "/AR-ROOT.CATProduct").c_str()));
      ASSERT_EQ(S_OK, CATDocumentServices::Remove(*pRoot));
      Zip += " '" + Pack + "/AR-ROOT.CATProduct'";
    }
    ASSERT_EQ(0, std::system(Zip.c_str())) << Zip;
    m_pPeer->SetServerFile("AR.RVQArchive", kdn_peer_test::PdmPeer::Read(Pack + "/AR.RVQArchive"));
  }
  CATListValCATBaseUnknown_var ArchiveObject() {
    return Objects({{"AR", "Archive", "AR.RVQArchive", {},
                     {{"ArchiveContentFileName", "AR.xml"}, {"CatiaNomenclature", "Archived assembly"}}}});
  }
};

// The open downloads the archive, unpacks it into the exchange folder,
// opens the root in a window of its own, hands its root product out and
// records it as the root of that archive.
TEST_F(OpenCmdArchive, AnArchiveOpensItsUnpackedRootAsTheArchiveRoot) {
  // (With the option that lets PDM values into the products the user has
  // touched: the unpacked root counts as touched.)
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetWritePsnNodeStdProps(TRUE));
  struct OptionReset {
    ~OptionReset() { KDNErrorUtil::ForgetError(KDNGlobVarsUtil::SetWritePsnNodeStdProps(FALSE)); }
  } Reset;
  ASSERT_NO_FATAL_FAILURE(ArchiveOnServer(true));
  const CATListValCATBaseUnknown_var Archive = ArchiveObject();

  KDNOpenCmd* pCmd = DrivenCmd(KDNIRepNode_var());
  EXPECT_EQ("ok", Outcome(KDNOpenCmdTestAccess::OpenFile(pCmd, Archive[1])));
  EXPECT_EQ(TransferredKeys(), std::vector<Names>({{"AR"}}));
  for (const char* pcName : {"AR.xml", "AR-ROOT.CATProduct", "notes.txt"})
    EXPECT_TRUE(std::filesystem::exists(ExMapFile(pcName))) << pcName << " unpacked into the exchange folder";
  EXPECT_EQ("the archive's notes", Content("notes.txt"));
  EXPECT_TRUE(InSession("AR-ROOT.CATProduct"));
  EXPECT_EQ(1u, WindowNames().size());
  const CATIProduct_var spRoot = pCmd->GetPsnNode();
  ASSERT_TRUE(!!spRoot);
  EXPECT_EQ("PN-AR", spRoot->GetPartNumber().ConvertToStdString());
  // The archive's PDM values are written into its root.
  CATUnicodeString usNomenclature;
  EXPECT_EQ(S_OK, CATIPrdProperties_var(spRoot->GetReferenceProduct())->GetNomenclature(usNomenclature));
  EXPECT_EQ("Archived assembly", usNomenclature.ConvertToStdString());
  unsigned char bIsRoot = FALSE;
  CATUnicodeString usArchiveFileName;
  EXPECT_EQ("ok", Outcome(g_KDNLoadManager.GetCatiaFileIsRvqArchiveRoot(spRoot, &bIsRoot, &usArchiveFileName)));
  EXPECT_TRUE(bIsRoot);
  EXPECT_EQ("AR.RVQArchive", usArchiveFileName.ConvertToStdString());
  pCmd->RequestDelayedDestruction();
}

// The parts of an archive: the root opens with them, and each part's file
// is marked as content of the archive the open came from.
TEST_F(OpenCmdArchive, AnArchivesPartsAreMarkedAsItsContent) {
  ASSERT_NO_FATAL_FAILURE(ArchiveOnServer(true, true));
  const CATListValCATBaseUnknown_var Archive = ArchiveObject();
  KDNOpenCmd* pCmd = DrivenCmd(KDNIRepNode_var());
  EXPECT_EQ("ok", Outcome(KDNOpenCmdTestAccess::OpenFile(pCmd, Archive[1])));
  EXPECT_TRUE(InSession("AR-ROOT.CATProduct"));
  EXPECT_TRUE(InSession("AR-PART.CATPart")) << "the root opens with its part";
  unsigned char bIsContent = FALSE;
  CATUnicodeString usArchiveFileName;
  EXPECT_EQ("ok", Outcome(g_KDNLoadManager.GetCatiaFileIsRvqArchiveContent("AR-PART.CATPart", &bIsContent,
                                                                          &usArchiveFileName)));
  EXPECT_TRUE(bIsContent);
  EXPECT_EQ("AR.RVQArchive", usArchiveFileName.ConvertToStdString());
  pCmd->RequestDelayedDestruction();
}

// An archive without the root its structure file names: the open fails with
// the message that names the missing root,
// nothing opens and nothing is recorded as an archive root.
TEST_F(OpenCmdArchive, AnArchiveWithoutItsRootOpensNothing) {
  ASSERT_NO_FATAL_FAILURE(ArchiveOnServer(false));
  const CATListValCATBaseUnknown_var Archive = ArchiveObject();
  KDNOpenCmd* pCmd = DrivenCmd(KDNIRepNode_var());
  EXPECT_EQ("KDNMessageUtil.FileCannotBeOpened_1018 AR-ROOT.CATProduct",
            Outcome(KDNOpenCmdTestAccess::OpenFile(pCmd, Archive[1])));
  EXPECT_EQ("the archive's notes", Content("notes.txt")) << "unpacked all the same";
  EXPECT_FALSE(std::filesystem::exists(ExMapFile("AR-ROOT.CATProduct")));
  EXPECT_TRUE(WindowNames().empty());
  EXPECT_FALSE(!!pCmd->GetPsnNode());
  unsigned char bIsRoot = TRUE;
  CATUnicodeString usArchiveFileName;
  EXPECT_EQ(S_OK, g_KDNLoadManager.GetCatiaFileIsRvqArchiveRoot("PN-AR", &bIsRoot, &usArchiveFileName));
  CATError::CATCleanLastError();
  EXPECT_FALSE(bIsRoot);
  pCmd->RequestDelayedDestruction();
}

// Objects whose PDM document has no file yet: nothing is downloaded; a part
// opens as a new document in a window of its own and its root product is
// handed out; a drawing is made in the exchange folder under its file name,
// opened and marked modified, so that the next update uploads it.
TEST_F(OpenCmdFiles, ObjectsWithoutAFileAreMadeNotDownloaded) {
  // The CATIA settings a new document from a template is made under.
  for (const auto& Setting : {std::make_pair("ProductStructure", "IdentType"),
                              std::make_pair("PartDocument", "NewPartPanelMode")}) {
    const int One = 1;
    ASSERT_GT(CATSettingRepository::GetRepository(Setting.first)->WriteSetting(Setting.second, &One, 1), 0);
  }
  const CATListValCATBaseUnknown_var Part = Objects({{"NP", "CATPart", "NP.CATPart", {}, {{"KdnHasFile", "false"}}}});
  KDNOpenCmd* pCmd = DrivenCmd(KDNIRepNode_var());
  EXPECT_EQ("ok", Outcome(KDNOpenCmdTestAccess::OpenFile(pCmd, Part[1])));
  EXPECT_TRUE(TransferredKeys().empty());
  ASSERT_TRUE(!!pCmd->GetPsnNode());
  EXPECT_EQ(1u, WindowNames().size());
  pCmd->RequestDelayedDestruction();

  const CATListValCATBaseUnknown_var Drawing =
      Objects({{"ND", "CATDrawing", "ND.CATDrawing", {}, {{"KdnHasFile", "false"}}}});
  pCmd = DrivenCmd(KDNIRepNode_var());
  EXPECT_EQ("ok", Outcome(KDNOpenCmdTestAccess::OpenFile(pCmd, Drawing[1])));
  EXPECT_TRUE(TransferredKeys().empty());
  EXPECT_TRUE(std::filesystem::exists(ExMapFile("ND.CATDrawing")));
  ASSERT_TRUE(InSession("ND.CATDrawing"));
  CATDocument* pDocument = pCmd->GetDocumentPtr();
  ASSERT_NE(nullptr, pDocument);
  EXPECT_EQ(ExMapFile("ND.CATDrawing"), pDocument->StorageName().ConvertToStdString());
  EXPECT_TRUE(pDocument->IsDirty()) << "a new drawing to upload";
  EXPECT_FALSE(!!pCmd->GetPsnNode()) << "a drawing has no root product";
  pCmd->RequestDelayedDestruction();
}

// With "setReadOnly" on, a part made new because its PDM document has no
// file yet is read-only by the PDM permission, as a downloaded one is.
class OpenCmdFilesReadOnly : public OpenCmdFiles {
 protected:
  std::string Switches() const override { return "<setReadOnly value=\"true\"/>"; }
};

TEST_F(OpenCmdFilesReadOnly, APartWithoutAFileTakesTheReadOnlyStateOfItsPermission) {
  for (const auto& Setting : {std::make_pair("ProductStructure", "IdentType"),
                              std::make_pair("PartDocument", "NewPartPanelMode")}) {
    const int One = 1;
    ASSERT_GT(CATSettingRepository::GetRepository(Setting.first)->WriteSetting(Setting.second, &One, 1), 0);
  }
  for (const char* pcEditAllowed : {"false", "true"}) {
    SCOPED_TRACE(pcEditAllowed);
    const std::string Key = std::string("NP") + pcEditAllowed;
    const CATListValCATBaseUnknown_var Part = Objects(
        {{Key, "CATPart", Key + ".CATPart", {}, {{"KdnHasFile", "false"}, {"KdnIsEditAllowed", pcEditAllowed}}}});
    KDNOpenCmd* pCmd = DrivenCmd(KDNIRepNode_var());
    EXPECT_EQ("ok", Outcome(KDNOpenCmdTestAccess::OpenFile(pCmd, Part[1])));
    EXPECT_TRUE(TransferredKeys().empty());
    const CATIProduct_var spRoot = pCmd->GetPsnNode();
    ASSERT_TRUE(!!spRoot);
    CATDocument* pDocument = nullptr;
    ASSERT_EQ(S_OK, KDNPsnTreeUtil::GetDocumentPtrFromPsnNode(spRoot, &pDocument, FALSE, FALSE));
    ASSERT_NE(nullptr, pDocument);
    EXPECT_EQ(std::string(pcEditAllowed) == "false", pDocument->IsReadOnly() == TRUE);
    pCmd->RequestDelayedDestruction();
  }
}

// A temporary load of a part: the root product takes the prefix before its
// part number, once, and is left out of later updates.
TEST_F(OpenCmdFiles, ATemporaryPartTakesThePrefixAndStaysOutOfTheUpdate) {
  ASSERT_NO_FATAL_FAILURE(PartsOnServer({"TP"}));
  const CATListValCATBaseUnknown_var Part = Objects({{"TP", "CATPart", "TP.CATPart"}});
  KDNOpenCmd* pCmd = DrivenCmd(KDNIRepNode_var());
  const std::string Prefix = KDNOpenCmdTestAccess::TemporaryLoad(pCmd);
  ASSERT_FALSE(Prefix.empty());
  EXPECT_EQ("ok", Outcome(KDNOpenCmdTestAccess::OpenFile(pCmd, Part[1])));
  const CATIProduct_var spRoot = pCmd->GetPsnNode();
  ASSERT_TRUE(!!spRoot);
  const std::string PartNumber = spRoot->GetPartNumber().ConvertToStdString();
  EXPECT_EQ(0u, PartNumber.rfind(Prefix, 0)) << PartNumber;
  EXPECT_EQ(std::string::npos, PartNumber.find(Prefix, 1)) << PartNumber;
  unsigned char bIgnoreAtUpdate = FALSE;
  EXPECT_EQ("ok", Outcome(g_KDNLoadManager.GetIgnoreAtUpdateRef(spRoot, &bIgnoreAtUpdate, FALSE, FALSE)));
  EXPECT_TRUE(bIgnoreAtUpdate);
  pCmd->RequestDelayedDestruction();
}

// A catalog for editing: downloaded, read for its placeholders without a
// window, then shown in a window "KDN - <file>" of its own; asked again, no
// second window. To browse it a window must be there whose editor shows the
// catalog browser: without one the user is warned and nothing is
// downloaded; from the catalog's window the browser shows the other
// catalog, which stays in the session.
TEST_F(OpenCmdFiles, CatalogsOpenForEditingOrNeedABrowser) {
  const CATListValCATBaseUnknown_var Catalogs =
      Objects({{"K", "Catalog", "K.catalog"}, {"B", "Catalog", "B.catalog"}});
  ASSERT_NO_FATAL_FAILURE(DocumentsOnServer("Catalog", {"K.catalog", "B.catalog"}));

  KDNOpenFileData Browse = {FALSE, OPEN_CATALOG};
  KDNOpenCmd* pCmd = DrivenCmd(KDNIRepNode_var(), FALSE, &Browse);
  ASSERT_TRUE(WindowNames().empty());
  EXPECT_EQ(E_FAIL, KDNOpenCmdTestAccess::OpenFile(pCmd, Catalogs[2]));
  EXPECT_EQ(1u, BoxTexts().size());
  EXPECT_TRUE(TransferredKeys().empty());
  EXPECT_FALSE(InSession("B.catalog"));
  pCmd->RequestDelayedDestruction();

  KDNOpenFileData Edit = {FALSE, OPEN_CATALOG_FOR_EDIT};
  pCmd = DrivenCmd(KDNIRepNode_var(), FALSE, &Edit);
  EXPECT_EQ("ok", Outcome(KDNOpenCmdTestAccess::OpenFile(pCmd, Catalogs[1])));
  EXPECT_EQ(TransferredKeys(), std::vector<Names>({{"K"}}));
  EXPECT_EQ(WindowNames(), Names({"KDN - K.catalog"}));
  EXPECT_TRUE(InSession("K.catalog"));
  // The catalog opened for editing is known to the load registry.
  KDNIPdmNode_var spRegistered;
  EXPECT_EQ("ok", Outcome(g_KDNLoadManager.GetPdmFileForPdmObjName(NULL_var, "K/Catalog", &spRegistered, FALSE,
                                                                   LINK_INFO_DEFAULT)));
  EXPECT_TRUE(!!spRegistered);
  CATDocument* pDocument = nullptr;
  unsigned char bAlreadyOpen = FALSE;
  EXPECT_EQ("ok", Outcome(KDNOpenCmdTestAccess::OpenCatalog(pCmd, Catalogs[1], &pDocument, TRUE, &bAlreadyOpen)));
  EXPECT_EQ(WindowNames(), Names({"KDN - K.catalog"}));
  // In the session already: loaded without a window, it stays the user's.
  EXPECT_EQ("ok", Outcome(KDNOpenCmdTestAccess::OpenCatalog(pCmd, Catalogs[1], &pDocument, FALSE, &bAlreadyOpen)));
  EXPECT_TRUE(bAlreadyOpen);
  EXPECT_TRUE(pDocument != nullptr);
  // A catalog that is not in the exchange folder cannot be opened: no
  // document, no window, and no failure.
  pDocument = nullptr;
  EXPECT_EQ("ok", Outcome(KDNOpenCmdTestAccess::OpenCatalog(pCmd, Catalogs[2], &pDocument, TRUE, &bAlreadyOpen)));
  EXPECT_TRUE(pDocument == nullptr);
  EXPECT_EQ(WindowNames(), Names({"KDN - K.catalog"}));
  pCmd->RequestDelayedDestruction();

  pCmd = DrivenCmd(KDNIRepNode_var(), FALSE, &Browse);
  EXPECT_EQ("ok", Outcome(KDNOpenCmdTestAccess::OpenFile(pCmd, Catalogs[2])));
  EXPECT_EQ(TransferredKeys(), std::vector<Names>({{"K"}, {"B"}}));
  EXPECT_TRUE(BoxTexts().empty()) << "no box";
  CATDlgDialog* pBrowser = CATDlgWidgetDriver::FindLiveDialog("CatalogBrowserDialog");
  ASSERT_NE(pBrowser, nullptr);
  EXPECT_EQ(pBrowser->GetTitle().ConvertToStdString(), "Catalog Browser - B.catalog");
  EXPECT_TRUE(InSession("B.catalog"));
  ASSERT_EQ(S_OK, pBrowser->FireNotification("Close"));
  CATApplication::MainApplication()->RunUntilIdle();
  EXPECT_EQ(CATDlgWidgetDriver::FindLiveDialog("CatalogBrowserDialog"), nullptr);
  EXPECT_EQ(CATCatalogBrowserRecorder::LiveBrowsers(), 0);
  // Browsed, the catalog is in the session but in no window: asked for a
  // window, it gets one of its own.
  pDocument = nullptr;
  EXPECT_EQ("ok", Outcome(KDNOpenCmdTestAccess::OpenCatalog(pCmd, Catalogs[2], &pDocument, TRUE, &bAlreadyOpen)));
  EXPECT_EQ(WindowNames(), Names({"KDN - K.catalog", "KDN - B.catalog"}));
  pCmd->RequestDelayedDestruction();
}

// The catalog operations refuse missing arguments with the error naming what
// is missing, before anything is opened; the browser operation has no effect
// otherwise.
TEST_F(OpenCmdFiles, CatalogOperationsRefuseMissingArguments) {
  const CATListValCATBaseUnknown_var Catalogs = Objects({{"K", "Catalog", "K.catalog"}});
  ASSERT_NO_FATAL_FAILURE(DocumentsOnServer("Catalog", {"K.catalog"}));
  KDNOpenFileData Edit = {FALSE, OPEN_CATALOG_FOR_EDIT};
  KDNOpenCmd* pCmd = DrivenCmd(KDNIRepNode_var(), FALSE, &Edit);
  CATDocument* pDocument = nullptr;
  unsigned char bAlreadyOpen = FALSE;
  struct Row {
    const char* name;
    HRESULT hr;
    const char* error;
  };
  const Row rows[] = {
      {"no file object", KDNOpenCmdTestAccess::OpenCatalog(pCmd, NULL_var, &pDocument, TRUE, &bAlreadyOpen),
       "NoInterfaceERR_1002 spIPdmNodeOnFileNode"},
      {"no document output", KDNOpenCmdTestAccess::OpenCatalog(pCmd, Catalogs[1], nullptr, FALSE, &bAlreadyOpen),
       "AssertionFailedERR_1003 pOpenedDocument != NULL"},
      {"no already-open output", KDNOpenCmdTestAccess::OpenCatalog(pCmd, Catalogs[1], &pDocument, FALSE, nullptr),
       "AssertionFailedERR_1003 pbAlreadyOpen != NULL"},
      {"browser without a document", KDNOpenCmdTestAccess::CatalogBrowser(pCmd, nullptr, NULL_var),
       "AssertionFailedERR_1003 pCatalogDocId!= NULL"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.error, kdn_test::ErrorOrNone(row.hr));
  }
  EXPECT_TRUE(pDocument == nullptr);
  EXPECT_TRUE(WindowNames().empty());
  EXPECT_FALSE(InSession("K.catalog"));

  CATDocument* pCatalog = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Catalog", pCatalog));
  CATIDocId* pDocId = nullptr;
  ASSERT_EQ(S_OK, pCatalog->GetDocId(&pDocId));
  EXPECT_EQ("NoInterfaceERR_1002 spCatalogBrowserFactory",
            kdn_test::ErrorOrNone(KDNOpenCmdTestAccess::CatalogBrowser(pCmd, pDocId, NULL_var)));
  pDocId->Release();
  CATDocumentServices::Remove(*pCatalog);
  pCmd->RequestDelayedDestruction();
}

// A catalog opened from PDM, as the open reads it before it shows it: the
// CATParts its descriptions refer to are asked for by their CAD
// identifiers in one query, registered with the load registry and made
// present in the exchange folder: a missing one as an empty placeholder,
// one that is there already left as it is, one set aside as a backup of the
// PDM's time put back (a backup of another time stays beside the
// placeholder); a CATPart that PDM does not know and a description of
// another document type are passed over.
TEST_F(OpenCmdFiles, ACatalogMakesTheCATPartsItRefersToPresent) {
  CATDocument* pCatalog = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Catalog", pCatalog));
  const CATICatalogChapter_var spChapter = CATCatalogModel::AddChapter(*pCatalog, "Screws");
  ASSERT_TRUE(!!spChapter);
  ASSERT_EQ(S_OK, spChapter->AddKeyword("CadId", "String", NULL));
  const struct {
    const char *pcName, *pcType, *pcPath;
  } Rows[] = {{"BOLT", "CATPart", "/lib/Bolt.CATPart"},
              {"NUT", "CATPart", "/lib/Nut.CATPart"},
              {"GONE", "CATPart", "/lib/Gone.CATPart"},
              {"WASHER", "CATPart", "/lib/Washer.CATPart"},
              {"SCREW", "CATPart", "/lib/Screw.CATPart"},
              {"ASM", "CATProduct", "/lib/Asm.CATProduct"}};
  for (const auto& Row : Rows) {
    const CATICatalogDescription_var spDescription =
        CATCatalogModel::AddDescription(spChapter, Row.pcName, Row.pcType, Row.pcPath);
    ASSERT_EQ(S_OK, spDescription->SetValueFromString("CadId", Row.pcName));
  }
  WriteExMapFile("Nut.CATPart", "the user's nut");
  WriteExMapFile("KDNBACKUP_Washer.CATPart", "the PDM's washer");
  ASSERT_EQ(S_OK, KDNFileUtil::SetTimestampOnFile("KDNBACKUP_Washer.CATPart", kPdmDate));
  WriteExMapFile("KDNBACKUP_Screw.CATPart", "an older screw");
  ASSERT_EQ(S_OK, KDNFileUtil::SetTimestampOnFile("KDNBACKUP_Screw.CATPart", "2020-05-06T07:08:09"));
  m_pPeer->SetResponse("Query", Response("query", ObjXml({"BOLT", "CATPart", "Bolt.CATPart"}) +
                                                      ObjXml({"WASHER", "CATPart", "Washer.CATPart"}) +
                                                      ObjXml({"SCREW", "CATPart", "Screw.CATPart"}) +
                                                      ObjXml({"NUT", "CATPart", "Nut.CATPart"}) +
                                                      ObjXml({"ASM", "CATProduct", "Asm.CATProduct"})));

  CATListValCATICatalogDescription_var Descriptions;
  ASSERT_EQ("ok", Outcome(KDNCatalogUtil::GetDescriptionsFromCatalogDocument(pCatalog, &Descriptions)));
  ASSERT_EQ(6, Descriptions.Size());
  ASSERT_EQ("ok", Outcome(KDNCatalogUtil::CreateCATPartPlaceholdersForCatalog(Descriptions)));
  size_t iQueries = 0;
  for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal()) iQueries += Call.action == "Query" ? 1 : 0;
  EXPECT_EQ(1u, iQueries) << "all identifiers in one query";
  EXPECT_TRUE(TransferredKeys().empty()) << "no download without the schema asking for one";
  ASSERT_TRUE(std::filesystem::exists(ExMapFile("Bolt.CATPart")));
  EXPECT_EQ("", Content("Bolt.CATPart")) << "a placeholder";
  EXPECT_EQ("the user's nut", Content("Nut.CATPart"));
  EXPECT_EQ("the PDM's washer", Content("Washer.CATPart"));
  EXPECT_EQ("<none>", Content("KDNBACKUP_Washer.CATPart"));
  EXPECT_EQ("", Content("Screw.CATPart")) << "a placeholder";
  EXPECT_EQ("an older screw", Content("KDNBACKUP_Screw.CATPart"));
  EXPECT_FALSE(std::filesystem::exists(ExMapFile("Gone.CATPart")));
  EXPECT_FALSE(std::filesystem::exists(ExMapFile("Asm.CATProduct")));
  // Registered under the PDM object name of their file objects.
  for (const auto& File : std::vector<std::pair<const char*, bool>>{
           {"BOLT/CATPart", true}, {"NUT/CATPart", true}, {"WASHER/CATPart", true}, {"ASM/CATProduct", false}}) {
    KDNIPdmNode_var spRegistered;
    const HRESULT hr =
        g_KDNLoadManager.GetPdmFileForPdmObjName(NULL_var, File.first, &spRegistered, FALSE, LINK_INFO_DEFAULT);
    KDNErrorUtil::ForgetError(hr);
    EXPECT_EQ(File.second, SUCCEEDED(hr) && !!spRegistered) << File.first;
  }
  ASSERT_EQ(S_OK, CATDocumentServices::Remove(*pCatalog));
}

// In a session of the BOM part structure a description with a part
// identifier stands for the part: the part is asked for by that identifier,
// its models come from the filtered-models request, and the CATPart a
// description refers to is registered under the part number of the part it
// belongs to.
class OpenCmdCatalogBom : public OpenCmdFiles {
 protected:
  std::string Switches() const override {
    return "<pdmTree name=\"Models\" displayName=\"Models\"><pdmTreeRel class=\"Part Document\" "
           "direction=\"LEFT_TO_RIGHT\"><pdmTreeObj class=\"CATPart\"><pdmTreeObjPartToFileInfo "
           "partClass=\"Std Part\" fileClass=\"CATPart\" fileType=\"Main\"/></pdmTreeObj></pdmTreeRel></pdmTree>"
           "<object name=\"Std Part\" displayName=\"Std Part\" icon=\"I_Kdn\"><getFilteredModelsForPart>"
           "<pdmTreeRef name=\"Models\"/></getFilteredModelsForPart></object>"
           "<partClasses baseClassName=\"Std Part\"><partClassName name=\"Std Part\" canHaveSubParts=\"false\"/>"
           "</partClasses>" +
           Relation("Part Document", "Std Part", "CATPart");
  }
  KDNSessionAttrs ExtraSessionAttrs() const override {
    return {{"UseBomPartStructure", "true"}, {"PdmPartClass", "Std Part"}, {"catiaPartNumberAttribute", "item_number"}};
  }
};

TEST_F(OpenCmdCatalogBom, ACatalogsCATPartIsRegisteredUnderThePartNumberOfItsPart) {
  CATDocument* pCatalog = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Catalog", pCatalog));
  const CATICatalogChapter_var spChapter = CATCatalogModel::AddChapter(*pCatalog, "Screws");
  ASSERT_TRUE(!!spChapter);
  ASSERT_EQ(S_OK, spChapter->AddKeyword("CadId", "String", NULL));
  ASSERT_EQ(S_OK, spChapter->AddKeyword("PartId", "String", NULL));
  const CATICatalogDescription_var spDescription =
      CATCatalogModel::AddDescription(spChapter, "Bolt", "CATPart", "/lib/Bolt.CATPart");
  ASSERT_EQ(S_OK, spDescription->SetValueFromString("CadId", "BOLT-CAD"));
  ASSERT_EQ(S_OK, spDescription->SetValueFromString("PartId", "PB"));
  m_pPeer->SetResponse("Query", Response("query", ObjXml({"PB", "Std Part", "", {{"item_number", "P-100"}}})));
  m_pPeer->SetResponse("GetFilteredModelsForPartSet",
                       Response("getFilteredModelsForPartSet",
                                ObjXml({"FB", "CATPart", "Bolt.CATPart"}) + RelXml("PD", "PB", "FB", "Part Document")));

  CATListValCATICatalogDescription_var Descriptions;
  ASSERT_EQ("ok", Outcome(KDNCatalogUtil::GetDescriptionsFromCatalogDocument(pCatalog, &Descriptions)));
  ASSERT_EQ("ok", Outcome(KDNCatalogUtil::CreateCATPartPlaceholdersForCatalog(Descriptions)));
  std::vector<std::string> Actions;
  for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal()) Actions.push_back(Call.action);
  EXPECT_EQ(Actions, Names({"Query", "GetFilteredModelsForPartSet"})) << "the part only, then its models";
  EXPECT_EQ("", Content("Bolt.CATPart")) << "a placeholder";
  KDNIPdmNode_var spRegistered;
  EXPECT_EQ("ok", Outcome(g_KDNLoadManager.GetPdmFileForPartNumber(NULL_var, "P-100", &spRegistered,
                                                                   LINK_INFO_DEFAULT)));
  EXPECT_EQ("FB", spRegistered ? spRegistered->GetPdmKey().ConvertToStdString() : std::string("<none>"));
  ASSERT_EQ(S_OK, CATDocumentServices::Remove(*pCatalog));
}

// With the schema asking for the catalog's content, a missing CATPart is
// downloaded instead of replaced by a placeholder, and a backup beside it is
// dropped once the file is there.
class OpenCmdCatalogDownload : public OpenCmdFiles {
 protected:
  std::string Settings() const override { return Setting("DownloadCatalogContent", "true"); }
};

TEST_F(OpenCmdCatalogDownload, AMissingCATPartIsDownloaded) {
  CATDocument* pCatalog = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Catalog", pCatalog));
  const CATICatalogChapter_var spChapter = CATCatalogModel::AddChapter(*pCatalog, "Screws");
  ASSERT_TRUE(!!spChapter);
  ASSERT_EQ(S_OK, spChapter->AddKeyword("CadId", "String", NULL));
  const CATICatalogDescription_var spDescription =
      CATCatalogModel::AddDescription(spChapter, "Screw", "CATPart", "/lib/Screw.CATPart");
  ASSERT_EQ(S_OK, spDescription->SetValueFromString("CadId", "SCREW"));
  WriteExMapFile("KDNBACKUP_Screw.CATPart", "an older screw");
  ASSERT_EQ(S_OK, KDNFileUtil::SetTimestampOnFile("KDNBACKUP_Screw.CATPart", "2020-05-06T07:08:09"));
  m_pPeer->SetServerFile("Screw.CATPart", "the screw on the server");
  m_pPeer->SetResponse("Query", Response("query", ObjXml({"SCREW", "CATPart", "Screw.CATPart"})));

  CATListValCATICatalogDescription_var Descriptions;
  ASSERT_EQ("ok", Outcome(KDNCatalogUtil::GetDescriptionsFromCatalogDocument(pCatalog, &Descriptions)));
  ASSERT_EQ("ok", Outcome(KDNCatalogUtil::CreateCATPartPlaceholdersForCatalog(Descriptions)));
  EXPECT_EQ(TransferredKeys(), std::vector<Names>({{"SCREW"}}));
  EXPECT_EQ("the screw on the server", Content("Screw.CATPart"));
  EXPECT_EQ("<none>", Content("KDNBACKUP_Screw.CATPart"));
  ASSERT_EQ(S_OK, CATDocumentServices::Remove(*pCatalog));
}

// A design table or a catalog whose file name from PDM is no plain file name
// of the exchange folder: the open fails with the user message that names
// it; nothing is fetched, nothing is opened, no window, and opening the
// catalog's file for itself is refused the same way.
TEST_F(OpenCmdFiles, AFileNameFromPdmThatIsNoPlainFileNameIsRefused) {
  struct Row {
    const char* pcClass;
    const char* pcName;
    KDNLoadMode Mode;
  };
  const Row Rows[] = {{"CAD Table", "../T.xls", OPEN_FILE},
                      {"Catalog", "../K.catalog", OPEN_CATALOG_FOR_EDIT},
                      {"Catalog", "sub/K.catalog", OPEN_CATALOG_FOR_EDIT}};
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcName);
    const CATListValCATBaseUnknown_var Files = Objects({{"X", r.pcClass, r.pcName}});
    KDNOpenFileData Data = {FALSE, r.Mode};
    KDNOpenCmd* pCmd = DrivenCmd(KDNIRepNode_var(), FALSE, &Data);
    const std::string Refused = std::string("KDNMessageUtil.FileNameFromPdmNotAllowed_1441 ") + r.pcName;
    EXPECT_EQ(Refused, Outcome(KDNOpenCmdTestAccess::OpenFile(pCmd, Files[1])));
    CATDocument* pDocument = nullptr;
    unsigned char bAlreadyOpen = FALSE;
    EXPECT_EQ(Refused, Outcome(KDNOpenCmdTestAccess::OpenCatalog(pCmd, Files[1], &pDocument, TRUE, &bAlreadyOpen)));
    EXPECT_TRUE(pDocument == nullptr);
    EXPECT_TRUE(TransferredKeys().empty());
    EXPECT_TRUE(WindowNames().empty());
    pCmd->RequestDelayedDestruction();
  }
}

// A CATProcess: the CATPart it uses as a resource is opened first (without
// related drawings), then the process; the part's window closes again
// unless the user option "CATProcessOpenLinkedDocuments" keeps it. Windows
// open before the call are never closed.
TEST_F(OpenCmdFiles, ACATProcessOpensAfterTheDocumentsItUses) {
  ASSERT_NO_FATAL_FAILURE(DocumentsOnServer("Process", {"PR1.CATProcess", "PR2.CATProcess"}));
  ASSERT_NO_FATAL_FAILURE(PartsOnServer({"RS1", "RS2", "U"}));
  const CATListValCATBaseUnknown_var Before = Objects({{"U", "CATPart", "U.CATPart"}});
  KDNOpenCmd* pUser = DrivenCmd(RepNode(Before[1]));
  EXPECT_EQ("ok", Outcome(pUser->Execute()));
  pUser->RequestDelayedDestruction();
  ASSERT_EQ(WindowNames().size(), 1u);
  const std::string UserWindow = WindowNames()[0];
  int iRow = 0;
  for (int iKeep : {0, 1}) {
    const std::string N = std::to_string(++iRow);
    SCOPED_TRACE(N);
    WriteOption("CATProcessOpenLinkedDocuments", iKeep);
    const CATListValCATBaseUnknown_var Process = Objects({{"PR" + N, "CATProcess", "PR" + N + ".CATProcess"}});
    const int iCalls = static_cast<int>(Expansions());
    // No product, one resource.
    m_pPeer->SetResponseOfCall("Expand", iCalls + 1, Response("expand", ""));
    m_pPeer->SetResponseOfCall(
        "Expand", iCalls + 2,
        Response("expand", ObjXml({"RS" + N, "CATPart", "RS" + N + ".CATPart"}) +
                               RelXml("L" + N, "PR" + N, "RS" + N, "Process Resources")));
    // Something selected in the current window: the references load with
    // the session's expand mode, the selection emptied.
    CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
    CATFrmWindow* pCurrent = pLayout ? pLayout->GetCurrentWindow() : nullptr;
    ASSERT_TRUE(pCurrent && pCurrent->GetEditor() && pCurrent->GetEditor()->GetCSO());
    CATCSO* pCSO = pCurrent->GetEditor()->GetCSO();
    CATPathElement* pPath = new CATPathElement();
    pPath->AddChildElement(RepNode(Before[1]));
    pCSO->AddElement(pPath);
    pPath->Release();
    ASSERT_EQ(1, pCSO->GetSize());
    KDNOpenCmd* pCmd = DrivenCmd(KDNIRepNode_var());
    EXPECT_EQ("ok", Outcome(KDNOpenCmdTestAccess::OpenFile(pCmd, Process[1])));
    EXPECT_EQ(0, pCSO->GetSize());
    EXPECT_TRUE(InSession("RS" + N + ".CATPart"));
    EXPECT_TRUE(InSession("PR" + N + ".CATProcess"));
    EXPECT_EQ(iKeep != 0, HasWindow("RS" + N + ".CATPart")) << ::testing::PrintToString(WindowNames());
    EXPECT_TRUE(HasWindow(UserWindow));
    EXPECT_TRUE(pCmd->GetDocumentPtr() != nullptr);
    pCmd->RequestDelayedDestruction();
  }
}

// The references are looked for only for a CATProcess: a file object of
// another class succeeds at once with an empty window list, leaves the
// user's selection alone and asks the server nothing. Without a window list
// to fill nothing is done.
TEST_F(OpenCmdFiles, OnlyACATProcessHasReferencesToLoad) {
  ASSERT_NO_FATAL_FAILURE(PartsOnServer({"U"}));
  const CATListValCATBaseUnknown_var Before = Objects({{"U", "CATPart", "U.CATPart"}});
  KDNOpenCmd* pUser = DrivenCmd(RepNode(Before[1]));
  EXPECT_EQ("ok", Outcome(pUser->Execute()));
  pUser->RequestDelayedDestruction();
  CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
  CATFrmWindow* pCurrent = pLayout ? pLayout->GetCurrentWindow() : nullptr;
  ASSERT_TRUE(pCurrent && pCurrent->GetEditor() && pCurrent->GetEditor()->GetCSO());
  CATCSO* pCSO = pCurrent->GetEditor()->GetCSO();
  CATPathElement* pPath = new CATPathElement();
  pPath->AddChildElement(RepNode(Before[1]));
  pCSO->AddElement(pPath);
  pPath->Release();

  const CATListValCATBaseUnknown_var Files = Objects({{"PA", "CATPart", "PA.CATPart"}});
  KDNOpenCmd* pCmd = DrivenCmd(KDNIRepNode_var());
  const size_t iCalls = Expansions();
  CATListPtrCATFrmWindow Windows;
  Windows.Append(pCurrent);
  for (int iClass : {2, 1, 3}) {
    SCOPED_TRACE(iClass);
    EXPECT_EQ("ok", Outcome(KDNOpenCmdTestAccess::ProcessReferences(pCmd, Files[1], iClass, &Windows)));
    EXPECT_EQ(0, Windows.Size());
  }
  EXPECT_EQ(1, pCSO->GetSize());
  EXPECT_EQ(iCalls, Expansions());
  EXPECT_EQ("AssertionFailedERR_1003 pTemporaryOpenWindows",
            Outcome(KDNOpenCmdTestAccess::ProcessReferences(pCmd, Files[1], 9, nullptr)));
  EXPECT_EQ(1, pCSO->GetSize());
  pCmd->RequestDelayedDestruction();
}

// A session whose process-product and process-resources relations are
// empty: a CATProcess has no references to load, and the server is not
// asked for any.
class OpenCmdProcessWithoutRelations : public OpenCmdFiles {
 protected:
  bool LeftOutSessionAttr(const std::string& iName) const override {
    return iName == "CadProcessProductRelType" || iName == "CadProcessResourcesRelType";
  }
  KDNSessionAttrs ExtraSessionAttrs() const override {
    return {{"CadProcessProductRelType", ""}, {"CadProcessResourcesRelType", ""}};
  }
};

TEST_F(OpenCmdProcessWithoutRelations, NothingIsAskedAndNoWindowIsReturned) {
  ASSERT_EQ("", KDNPdmSessionUtil::GetCadProcessProductRelation().ConvertToStdString());
  ASSERT_EQ("", KDNPdmSessionUtil::GetCadProcessResourcesRelation().ConvertToStdString());
  const CATListValCATBaseUnknown_var Process = Objects({{"PN", "CATProcess", "PN.CATProcess"}});
  KDNOpenCmd* pCmd = DrivenCmd(KDNIRepNode_var());
  const size_t iCalls = Expansions();
  CATListPtrCATFrmWindow Windows;
  EXPECT_EQ("ok", Outcome(KDNOpenCmdTestAccess::ProcessReferences(pCmd, Process[1], 9, &Windows)));
  EXPECT_EQ(0, Windows.Size());
  EXPECT_EQ(iCalls, Expansions());
  pCmd->RequestDelayedDestruction();
}

// A process relation class the schema does not know ends the load of the
// references with the schema's error: the product offered for it is not
// loaded, the server is not asked and no window is returned.
class OpenCmdProcessUnknownRelation : public OpenCmdFiles {
 protected:
  bool LeftOutSessionAttr(const std::string& iName) const override { return iName == "CadProcessProductRelType"; }
  KDNSessionAttrs ExtraSessionAttrs() const override { return {{"CadProcessProductRelType", "Process Tool"}}; }
};

TEST_F(OpenCmdProcessUnknownRelation, EndsTheReferencesBeforeAnythingIsLoaded) {
  const CATListValCATBaseUnknown_var Process = Objects({{"PU", "CATProcess", "PU.CATProcess"}});
  {
    CATIDOMDocument_var spDocument = kdn_test::ParseDocument(
        Response("seed", ObjXml({"PV", "CATProduct", "PV.CATProduct"}) + RelXml("LU", "PU", "PV", "Process Tool"))
            .c_str());
    CATListValCATBaseUnknown_var Read;
    ASSERT_EQ("ok", Outcome(m_spCont->UpdatePdmGraph(spDocument, &Read, nullptr, "function", FALSE, TRUE)));
  }
  KDNOpenCmd* pCmd = DrivenCmd(KDNIRepNode_var());
  const size_t iCalls = Expansions();
  CATListPtrCATFrmWindow Windows;
  const std::string Result = Outcome(KDNOpenCmdTestAccess::ProcessReferences(pCmd, Process[1], 9, &Windows));
  CATError::CATCleanLastError();
  EXPECT_EQ("KDNMessageUtil.XmlElementMissing_1006 Process Tool", Result);
  EXPECT_EQ(0, Windows.Size());
  EXPECT_EQ(iCalls, Expansions());
  EXPECT_FALSE(InSession("PV.CATProduct"));
  pCmd->RequestDelayedDestruction();
}

// A product a CATProcess uses is loaded as a structure of its own (a
// structure load with a load context of its own) before the process opens;
// its window closes again after the process opened.
TEST_F(OpenCmdFiles, ACATProcessLoadsTheProductItUsesAsAStructure) {
  ASSERT_NO_FATAL_FAILURE(DocumentsOnServer("Process", {"PP.CATProcess"}));
  ASSERT_NO_FATAL_FAILURE(DocumentsOnServer("Product", {"PD.CATProduct"}));
  WriteOption("CATProcessOpenLinkedDocuments", 0);
  const CATListValCATBaseUnknown_var Process = Objects({{"PP", "CATProcess", "PP.CATProcess"}});
  // Every other expansion (resources, the product's structure) finds nothing.
  m_pPeer->SetResponse("Expand", Response("expand", ""));
  m_pPeer->SetResponse("MultiExpand", Response("multiExpand", ""));
  m_pPeer->SetResponseOfCall("Expand", 1,
                             Response("expand", ObjXml({"PD", "CATProduct", "PD.CATProduct"}) +
                                                    RelXml("LP", "PP", "PD", "Process Product")));
  KDNOpenCmd* pCmd = DrivenCmd(KDNIRepNode_var());
  EXPECT_EQ("ok", Outcome(KDNOpenCmdTestAccess::OpenFile(pCmd, Process[1])));
  EXPECT_TRUE(InSession("PD.CATProduct")) << ::testing::PrintToString(m_pGlobal->m_InfoList);
  EXPECT_TRUE(InSession("PP.CATProcess"));
  EXPECT_FALSE(HasWindow("PD.CATProduct")) << ::testing::PrintToString(WindowNames());
  EXPECT_TRUE(HasWindow("PP.CATProcess")) << ::testing::PrintToString(WindowNames());
  const std::vector<Names> Runs = TransferredKeys();
  ASSERT_EQ(2u, Runs.size());
  EXPECT_EQ(Runs[0], Names({"PD"}));
  EXPECT_EQ(Runs[1], Names({"PP"}));
  pCmd->RequestDelayedDestruction();
}

// The graph holds the product relation of the CATProcess already: the
// product is loaded from it, and no expansion asks the server for it.
TEST_F(OpenCmdFiles, AProcessProductTheGraphHoldsIsNotAskedFor) {
  ASSERT_NO_FATAL_FAILURE(DocumentsOnServer("Process", {"PG.CATProcess"}));
  ASSERT_NO_FATAL_FAILURE(DocumentsOnServer("Product", {"PE.CATProduct"}));
  WriteOption("CATProcessOpenLinkedDocuments", 0);
  const CATListValCATBaseUnknown_var Process = Objects({{"PG", "CATProcess", "PG.CATProcess"}});
  {
    CATIDOMDocument_var spDocument = kdn_test::ParseDocument(
        Response("seed", ObjXml({"PE", "CATProduct", "PE.CATProduct"}) + RelXml("LG", "PG", "PE", "Process Product"))
            .c_str());
    CATListValCATBaseUnknown_var Read;
    ASSERT_EQ("ok", Outcome(m_spCont->UpdatePdmGraph(spDocument, &Read, nullptr, "function", FALSE, TRUE)));
  }
  m_pPeer->SetResponse("Expand", Response("expand", ""));
  m_pPeer->SetResponse("MultiExpand", Response("multiExpand", ""));
  KDNOpenCmd* pCmd = DrivenCmd(KDNIRepNode_var());
  EXPECT_EQ("ok", Outcome(KDNOpenCmdTestAccess::OpenFile(pCmd, Process[1])));
  EXPECT_TRUE(InSession("PE.CATProduct")) << ::testing::PrintToString(m_pGlobal->m_InfoList);
  EXPECT_TRUE(InSession("PG.CATProcess"));
  for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal())
    for (const auto& Request : Call.requests)
      EXPECT_EQ(std::string::npos, Request.text.find("Process Product")) << Call.action << ": " << Request.text;
  pCmd->RequestDelayedDestruction();
}

// A product of the CATProcess whose structure cannot be loaded (the server
// has no file for it): the user learns of it from the information list, and
// the process opens without it.
TEST_F(OpenCmdFiles, AProductOfTheCATProcessThatCannotBeLoadedIsReported) {
  ASSERT_NO_FATAL_FAILURE(DocumentsOnServer("Process", {"PQ.CATProcess"}));
  WriteOption("CATProcessOpenLinkedDocuments", 0);
  const CATListValCATBaseUnknown_var Process = Objects({{"PQ", "CATProcess", "PQ.CATProcess"}});
  m_pPeer->SetResponse("Expand", Response("expand", ""));
  m_pPeer->SetResponse("MultiExpand", Response("multiExpand", ""));
  m_pPeer->SetResponseOfCall("Expand", 1,
                             Response("expand", ObjXml({"PX", "CATProduct", "PX.CATProduct"}) +
                                                    RelXml("LX", "PQ", "PX", "Process Product")));
  KDNOpenCmd* pCmd = DrivenCmd(KDNIRepNode_var());
  EXPECT_EQ("ok", Outcome(KDNOpenCmdTestAccess::OpenFile(pCmd, Process[1])));
  EXPECT_FALSE(InSession("PX.CATProduct"));
  EXPECT_TRUE(InSession("PQ.CATProcess"));
  const auto& Listed = m_pGlobal->m_InfoList;
  EXPECT_NE(std::find(Listed.begin(), Listed.end(), "M1:The following files could not be downloaded:\nPX.CATProduct\n"),
            Listed.end())
      << ::testing::PrintToString(Listed);
  pCmd->RequestDelayedDestruction();
}

// A drawing's 3D documents: without a mode the user is asked; Yes opens
// the CATPart, No opens nothing, Cancel opens nothing and stops the open;
// none leaves the drawing-related mark set. A document of the creating load
// is left out before anyone is asked.
TEST_F(OpenCmdFiles, ADrawingsThreeDDocumentsFollowTheUsersAnswer) {
  struct Row {
    int iAnswer;
    bool bOpened;
    unsigned char bAbort;
  };
  const Row Rows[] = {{CATDlgNotifyDriver::Yes, true, FALSE},
                      {CATDlgNotifyDriver::No, false, FALSE},
                      {CATDlgNotifyDriver::Cancel, false, TRUE}};
  int iRow = 0;
  for (const Row& Case : Rows) {
    const std::string N = std::to_string(++iRow);
    SCOPED_TRACE(N);
    ASSERT_NO_FATAL_FAILURE(PartsOnServer({"M" + N}));
    const CATListValCATBaseUnknown_var Drawing = Objects({{"DW" + N, "CATDrawing", "DW" + N + ".CATDrawing"}});
    ExpandAnswers({{"M" + N, "CATPart", "M" + N + ".CATPart"}}, {{"L" + N, "DW" + N, "M" + N, "CAD Drawing Link"}});
    KDNOpenCmd* pCmd = DrivenCmd(KDNIRepNode_var());
    CATDlgNotifyDriver::QueueAnswer(Case.iAnswer);
    unsigned char bAbort = FALSE;
    EXPECT_EQ("ok", Outcome(KDNOpenCmdTestAccess::Drawing3D(pCmd, Drawing[1], &bAbort)));
    EXPECT_EQ(Case.bAbort, bAbort);
    EXPECT_EQ(Case.bOpened, InSession("M" + N + ".CATPart"));
    EXPECT_EQ(1u, BoxTexts().size());
    // The mark for the structure load is not left behind for later loads.
    CATBoolean bMarked = TRUE;
    EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetIsDrawingRelated3DFile(&bMarked));
    EXPECT_FALSE(bMarked);
    pCmd->RequestDelayedDestruction();
  }

  // The 3D document is one the creating load handles already: no question,
  // nothing opened.
  ASSERT_NO_FATAL_FAILURE(PartsOnServer({"M4"}));
  const CATListValCATBaseUnknown_var Drawing = Objects({{"DW4", "CATDrawing", "DW4.CATDrawing"}});
  const CATListValCATBaseUnknown_var Part = Objects({{"M4", "CATPart", "M4.CATPart"}});
  ExpandAnswers({{"M4", "CATPart", "M4.CATPart"}}, {{"L4", "DW4", "M4", "CAD Drawing Link"}});
  CATListValCATBaseUnknown_var LoadedRepNodes;
  LoadedRepNodes.Append(CATBaseUnknown_var(RepNode(Part[1])));
  KDNOpenCmd* pCmd =
      new KDNOpenCmd(KDNIRepNode_var(), FALSE, nullptr, &LoadedRepNodes, "KDNOpenCmd", KDNILoadCtx_var(), FALSE, FALSE);
  unsigned char bAbort = FALSE;
  EXPECT_EQ("ok", Outcome(KDNOpenCmdTestAccess::Drawing3D(pCmd, Drawing[1], &bAbort)));
  EXPECT_FALSE(bAbort);
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_FALSE(InSession("M4.CATPart"));
  pCmd->RequestDelayedDestruction();

  // Drawing links ignored by the process, and a drawing without 3D
  // documents: the server is not asked (or finds nothing), nobody is asked,
  // nothing opens.
  for (const bool bIgnoreLinks : {true, false}) {
    SCOPED_TRACE(bIgnoreLinks ? "links ignored" : "no 3D document");
    const std::string N = bIgnoreLinks ? "5" : "6";
    ASSERT_NO_FATAL_FAILURE(PartsOnServer({"M" + N}));
    const CATListValCATBaseUnknown_var Lone = Objects({{"DW" + N, "CATDrawing", "DW" + N + ".CATDrawing"}});
    if (bIgnoreLinks)
      ExpandAnswers({{"M" + N, "CATPart", "M" + N + ".CATPart"}}, {{"L" + N, "DW" + N, "M" + N, "CAD Drawing Link"}});
    else
      ExpandAnswers({}, {});
    KDNGlobVarsUtil::SetIgnoreLinksForDrawing(bIgnoreLinks ? TRUE : FALSE);
    const size_t iExpansionsBefore = Expansions();
    KDNOpenCmd* pLoneCmd = DrivenCmd(KDNIRepNode_var());
    unsigned char bLoneAbort = FALSE;
    EXPECT_EQ("ok", Outcome(KDNOpenCmdTestAccess::Drawing3D(pLoneCmd, Lone[1], &bLoneAbort)));
    KDNGlobVarsUtil::SetIgnoreLinksForDrawing(FALSE);
    EXPECT_FALSE(bLoneAbort);
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_FALSE(InSession("M" + N + ".CATPart"));
    EXPECT_EQ(bIgnoreLinks ? iExpansionsBefore : iExpansionsBefore + 1, Expansions());
    pLoneCmd->RequestDelayedDestruction();
  }

  // A CATProduct the drawing shows is loaded with its structure.
  ASSERT_NO_FATAL_FAILURE(DocumentsOnServer("Product", {"A7.CATProduct"}));
  const CATListValCATBaseUnknown_var Assembly = Objects({{"DW7", "CATDrawing", "DW7.CATDrawing"}});
  ExpandAnswers({{"A7", "CATProduct", "A7.CATProduct"}}, {{"L7", "DW7", "A7", "CAD Drawing Link"}});
  KDNOpenCmd* pProductCmd = DrivenCmd(KDNIRepNode_var());
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::Yes);
  unsigned char bProductAbort = FALSE;
  EXPECT_EQ("ok", Outcome(KDNOpenCmdTestAccess::Drawing3D(pProductCmd, Assembly[1], &bProductAbort)));
  EXPECT_FALSE(bProductAbort);
  EXPECT_EQ(1u, BoxTexts().size());
  EXPECT_TRUE(InSession("A7.CATProduct")) << ::testing::PrintToString(m_pGlobal->m_InfoList);
  pProductCmd->RequestDelayedDestruction();
}

// The drawing's documents also in their current versions.
class OpenCmdFilesCurrentDrawingLink : public OpenCmdFiles {
 protected:
  std::string Switches() const override { return Relation("CAD Drawing Link", "CATDrawing", "CATPart", "Current"); }
};

// A drawing opened with its related files current: nobody is asked, the
// documents are asked of the server again (so one of the creating load counts
// too), and a CATPart is opened only with "OpenLinkedDocuments" on; otherwise
// it is downloaded and recorded in the registry.
TEST_F(OpenCmdFilesCurrentDrawingLink, ADrawingWithRelatedFilesTakesTheServersDocumentsWithoutAQuestion) {
  for (const int iOpenLinked : {0, 1}) {
    const std::string N = std::to_string(iOpenLinked);
    SCOPED_TRACE(iOpenLinked ? "linked documents opened" : "linked documents not opened");
    WriteOption("OpenLinkedDocuments", iOpenLinked);
    const std::string Own = "MA" + N, Loaded = "MB" + N;
    ASSERT_NO_FATAL_FAILURE(PartsOnServer({Own, Loaded}));
    const CATListValCATBaseUnknown_var Drawing = Objects({{"DR" + N, "CATDrawing", "DR" + N + ".CATDrawing"}});
    const CATListValCATBaseUnknown_var Part = Objects({{Loaded, "CATPart", Loaded + ".CATPart"}});
    ExpandAnswers({{Own, "CATPart", Own + ".CATPart"}, {Loaded, "CATPart", Loaded + ".CATPart"}},
                  {{"LA" + N, "DR" + N, Own, "CAD Drawing Link"}, {"LB" + N, "DR" + N, Loaded, "CAD Drawing Link"}});
    CATListValCATBaseUnknown_var LoadedRepNodes;
    LoadedRepNodes.Append(CATBaseUnknown_var(RepNode(Part[1])));
    KDNOpenCmd* pCmd = new KDNOpenCmd(KDNIRepNode_var(), FALSE, nullptr, &LoadedRepNodes, "KDNOpenCmd",
                                      KDNILoadCtx_var(), FALSE, FALSE);
    KDNOpenCmdTestAccess::SetDrawingWithRelatedCurrent(pCmd);
    unsigned char bAbort = FALSE;
    EXPECT_EQ("ok", Outcome(KDNOpenCmdTestAccess::Drawing3D(pCmd, Drawing[1], &bAbort)));
    EXPECT_FALSE(bAbort);
    EXPECT_TRUE(BoxTexts().empty());
    for (const std::string& Key : {Own, Loaded}) {
      SCOPED_TRACE(Key);
      EXPECT_EQ(iOpenLinked == 1, InSession(Key + ".CATPart"));
      EXPECT_TRUE(std::filesystem::exists(ExMapFile(Key + ".CATPart")));
      KDNIPdmNode_var spRegistered;
      const HRESULT hr = g_KDNLoadManager.GetPdmFileForPdmObjName(NULL_var, (Key + "/CATPart").c_str(),
                                                                  &spRegistered, FALSE, LINK_INFO_DEFAULT);
      KDNErrorUtil::ForgetError(hr);
      EXPECT_TRUE(SUCCEEDED(hr) && !!spRegistered);
    }
    pCmd->RequestDelayedDestruction();
  }
}

// In a session of the BOM part structure a 3D document that carries the
// CATIA part number of its own part belongs to that part: the drawing adds
// nothing and nobody is asked. A part of another number leaves the question.
class OpenCmdDrawingBom : public OpenCmdFiles {
 protected:
  std::string Switches() const override { return Relation("Part Document", "Part", "CATPart"); }
  KDNSessionAttrs ExtraSessionAttrs() const override {
    return {{"UseBomPartStructure", "true"}, {"KdnPartToCadDocRelation", "Part Document"}};
  }
};

TEST_F(OpenCmdDrawingBom, AThreeDDocumentOfItsOwnPartAddsNothing) {
  const std::string PartNumberAttr = KDNPdmSessionUtil::GetCatiaPartNumberAttr().ConvertToStdString();
  struct Row {
    const char* pcKey;
    bool bSameNumber;
    size_t iBoxes;
  };
  for (const Row& Case : {Row{"1", true, 0u}, Row{"2", false, 1u}}) {
    const std::string N = Case.pcKey;
    SCOPED_TRACE(Case.bSameNumber ? "same part number" : "another part number");
    ASSERT_NO_FATAL_FAILURE(PartsOnServer({"MP" + N}));
    const CATListValCATBaseUnknown_var Drawing = Objects({{"DP" + N, "CATDrawing", "DP" + N + ".CATDrawing"}});
    const std::string PartNumber = Case.bSameNumber ? "PN-MP" + N : "PN-OTHER" + N;
    // One answer for every expansion, so it holds both ends of each of its
    // relations.
    ExpandAnswers({{"DP" + N, "CATDrawing", "DP" + N + ".CATDrawing"},
                   {"MP" + N, "CATPart", "MP" + N + ".CATPart"},
                   {"PP" + N, "Part", "", {}, {{PartNumberAttr, PartNumber}}}},
                  {{"LP" + N, "DP" + N, "MP" + N, "CAD Drawing Link"}, {"PD" + N, "PP" + N, "MP" + N, "Part Document"}});
    KDNOpenCmd* pCmd = DrivenCmd(KDNIRepNode_var());
    CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::No);
    unsigned char bAbort = FALSE;
    EXPECT_EQ("ok", Outcome(KDNOpenCmdTestAccess::Drawing3D(pCmd, Drawing[1], &bAbort)));
    EXPECT_FALSE(bAbort);
    EXPECT_EQ(Case.iBoxes, BoxTexts().size());
    EXPECT_FALSE(InSession("MP" + N + ".CATPart"));
    CATDlgNotifyDriver::Reset();
    pCmd->RequestDelayedDestruction();
  }
}

}  // namespace

namespace {

// A file the user changed in the exchange folder since its download: the
// open asks once whether to overwrite it; No keeps the user's file, which
// opens.
TEST_F(OpenCmdFiles, AChangedFileIsAskedAboutOnceAndKept) {
  const CATListValCATBaseUnknown_var Objects = Files({"X"});
  ASSERT_NO_FATAL_FAILURE(PartsOnServer({"X"}));
  KDNOpenCmd* pCmd = DrivenCmd(RepNode(Objects[1]));
  EXPECT_EQ("ok", Outcome(pCmd->Execute()));
  pCmd->RequestDelayedDestruction();
  CATDocument* pDocument = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::GetDocumentInSession(ExMapFile("X.CATPart").c_str(), pDocument));
  ASSERT_EQ(S_OK, CATDocumentServices::Remove(*pDocument));
  ASSERT_EQ(0, ::utime(ExMapFile("X.CATPart").c_str(), nullptr));
  const std::string Changed = Content("X.CATPart");
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::No);
  pCmd = DrivenCmd(RepNode(Objects[1]));
  EXPECT_EQ("ok", Outcome(pCmd->Execute()));
  EXPECT_EQ(1u, BoxTexts().size());
  EXPECT_EQ(1u, TransferredKeys().size());
  EXPECT_TRUE(InSession("X.CATPart"));
  EXPECT_EQ(Changed, Content("X.CATPart"));
  pCmd->RequestDelayedDestruction();
}

}  // namespace

namespace {

// In batch mode the same open runs without progress window: the file is
// downloaded, recorded with its PDM date and opened.
class OpenCmdBatch : public OpenCmdFiles {
 protected:
  bool Batch() const override { return true; }
};

TEST_F(OpenCmdBatch, TheOpenDownloadsRecordsAndOpensWithoutProgressWindow) {
  const CATListValCATBaseUnknown_var Objects = Files({"BA"});
  ASSERT_NO_FATAL_FAILURE(PartsOnServer({"BA"}));
  KDNOpenCmd* pCmd = DrivenCmd(RepNode(Objects[1]));
  EXPECT_EQ("ok", Outcome(pCmd->Execute()));
  EXPECT_EQ(TransferredKeys(), std::vector<Names>({{"BA"}}));
  EXPECT_EQ(kPdmDate, Recorded("BA.CATPart"));
  EXPECT_TRUE(InSession("BA.CATPart"));
  EXPECT_TRUE(ProgressRecord().empty());
  pCmd->RequestDelayedDestruction();
}

}  // namespace

namespace {

// A session of multishape parts: the part's specific CAD files, named by the
// part's file object, open each in a window of its own beside the part, and
// each opened root is marked as a multishape node; a part without specific
// files opens alone.
// In a session with design tables the file opened brings its design tables
// with it in the same download; without design tables in the session only
// the file comes.
class OpenCmdDesignTables : public OpenCmdFiles {
 protected:
  KDNSessionAttrs ExtraSessionAttrs() const override {
    if (!UseDesignTables()) return {};
    return {{"UseDesignTables", "true"}, {"CatiaDesignTableRelType", "CAD Table File"}};
  }
  virtual bool UseDesignTables() const { return true; }
  // The keys of the last download that opening the file of that class
  // starts; the file is related to the design table "<key>T".
  Names Downloaded(const std::string& iKey, const std::string& iClass, const std::string& iFile) {
    const CATListValCATBaseUnknown_var Files = Objects({{iKey, iClass, iFile}});
    m_pPeer->SetServerFile(iFile, "a file");
    m_pPeer->SetServerFile(iKey + "T.xls", "a table");
    ExpandAnswers({{iKey + "T", "CAD Table", iKey + "T.xls"}}, {{iKey + "L", iKey, iKey + "T", "CAD Table File"}});
    KDNOpenCmd* pCmd = DrivenCmd(KDNIRepNode_var());
    const size_t iRunsBefore = TransferredKeys().size();
    // Whether the file then opens is the class's matter, not this test's.
    KDNErrorUtil::ForgetError(KDNOpenCmdTestAccess::OpenFile(pCmd, Files[1]));
    pCmd->RequestDelayedDestruction();
    const std::vector<Names> Runs = TransferredKeys();
    return Runs.size() > iRunsBefore ? Runs.back() : Names();
  }
};
class OpenCmdWithoutDesignTables : public OpenCmdDesignTables {
 protected:
  bool UseDesignTables() const override { return false; }
};

TEST_F(OpenCmdDesignTables, TheDesignTablesComeWithTheFile) {
  EXPECT_EQ(Downloaded("DA", "CATPart", "DA.CATPart"), Names({"DA", "DAT"}));
}

// A PDM window that shows the file and its design-table relations shows the
// design table the open found, without a refresh of its own.
TEST_F(OpenCmdDesignTables, APdmWindowShowingTheFileShowsItsDesignTable) {
  const CATListValCATBaseUnknown_var Files = Objects({{"DW", "CATPart", "DW.CATPart"}});
  const KDNIRepNode_var spShown = RepNode(Files[1]);
  ASSERT_TRUE(!!spShown);
  CATListValKDNNodeRelationInfo Shown;
  Shown.Append(KDNNodeRelationInfo("CAD Table File", usLEFT_TO_RIGHT));
  ASSERT_EQ(S_OK, spShown->SetPdmRelationsToBeDisplayed(Shown));
  m_pPeer->SetServerFile("DW.CATPart", "a file");
  m_pPeer->SetServerFile("DWT.xls", "a table");
  ExpandAnswers({{"DWT", "CAD Table", "DWT.xls"}}, {{"DWL", "DW", "DWT", "CAD Table File"}});
  KDNOpenCmd* pCmd = DrivenCmd(KDNIRepNode_var());
  KDNErrorUtil::ForgetError(KDNOpenCmdTestAccess::OpenFile(pCmd, Files[1]));
  pCmd->RequestDelayedDestruction();
  CATListValCATBaseUnknown_var Children;
  ASSERT_EQ(S_OK, spShown->GetAllChildren(&Children, FALSE));
  Names Keys;
  for (int i = 1; i <= Children.Size(); i++) {
    CATUnicodeString usKey;
    KDNIRepNode_var(Children[i])->GetPdmNodeKey(&usKey, FALSE);
    Keys.push_back(usKey.ConvertToStdString());
  }
  EXPECT_EQ(Keys, Names({"DWL", "DWT"}));
}

// Started on a tree node of another PDM object than the file opened, the
// open asks the server for the design tables of that object.
TEST_F(OpenCmdDesignTables, TheDesignTablesOfTheStartNodesObjectAreSearched) {
  const CATListValCATBaseUnknown_var Files =
      Objects({{"DX", "CATPart", "DX.CATPart"}, {"SN", "CATPart", "SN.CATPart"}});
  const KDNIRepNode_var spStart = RepNode(Files[2]);
  ASSERT_TRUE(!!spStart);
  m_pPeer->SetServerFile("DX.CATPart", "a file");
  m_pPeer->SetServerFile("SNT.xls", "a table");
  ExpandAnswers({{"SNT", "CAD Table", "SNT.xls"}}, {{"SNL", "SN", "SNT", "CAD Table File"}});
  const size_t iCallsBefore = m_pPeer->Journal().size();
  KDNOpenCmd* pCmd = DrivenCmd(spStart);
  KDNErrorUtil::ForgetError(KDNOpenCmdTestAccess::OpenFile(pCmd, Files[1]));
  pCmd->RequestDelayedDestruction();
  std::vector<std::string> Asked;
  const auto Journal = m_pPeer->Journal();
  for (size_t i = iCallsBefore; i < Journal.size(); i++) {
    if (Journal[i].action != "Expand" && Journal[i].action != "MultiExpand") continue;
    const std::string& Request = Journal[i].requests[0].text;
    Asked.push_back(std::string(Request.find("\"id\">SN<") != std::string::npos ? "SN" : "") +
                    (Request.find("\"id\">DX<") != std::string::npos ? "DX" : ""));
  }
  EXPECT_EQ(Asked, std::vector<std::string>({"SN"}));
}

// Two files downloaded by one open started on a node: the design tables of
// the node's object are asked of the server once when the load prevents
// unnecessary expansions (the second search takes what the load kept), and
// for each file when it does not.
TEST_F(OpenCmdDesignTables, TheStartNodesDesignTablesAreAskedForOncePerLoad) {
  const CATListValCATBaseUnknown_var Files = Objects(
      {{"D1", "CATPart", "D1.CATPart"}, {"D2", "CATPart", "D2.CATPart"}, {"SO", "CATPart", "SO.CATPart"}});
  const KDNIRepNode_var spStart = RepNode(Files[3]);
  ASSERT_TRUE(!!spStart);
  m_pPeer->SetServerFile("D1.CATPart", "a file");
  m_pPeer->SetServerFile("D2.CATPart", "a file");
  m_pPeer->SetServerFile("SOT.xls", "a table");
  ExpandAnswers({{"SOT", "CAD Table", "SOT.xls"}}, {{"SOL", "SO", "SOT", "CAD Table File"}});
  for (const unsigned char bPrevent : {TRUE, FALSE}) {
    SCOPED_TRACE(bPrevent ? "prevented" : "not prevented");
    const size_t iCallsBefore = m_pPeer->Journal().size();
    KDNOpenCmd* pCmd = DrivenCmd(spStart);
    KDNOpenCmdTestAccess::SetPreventUnnecessaryExpands(pCmd, bPrevent);
    EXPECT_EQ("ok", kdn_test::Outcome(KDNOpenCmdTestAccess::DownloadFile(pCmd, Files[1])));
    EXPECT_EQ("ok", kdn_test::Outcome(KDNOpenCmdTestAccess::DownloadFile(pCmd, Files[2])));
    pCmd->RequestDelayedDestruction();
    int iAsked = 0;
    const auto Journal = m_pPeer->Journal();
    for (size_t i = iCallsBefore; i < Journal.size(); i++)
      if ((Journal[i].action == "Expand" || Journal[i].action == "MultiExpand") &&
          Journal[i].requests[0].text.find("\"id\">SO<") != std::string::npos)
        iAsked++;
    EXPECT_EQ(bPrevent ? 1 : 2, iAsked);
  }
}

// A design-table search the server does not answer costs only the design
// tables: the file itself is still downloaded.
TEST_F(OpenCmdDesignTables, AFailedDesignTableSearchStillBringsTheFile) {
  const CATListValCATBaseUnknown_var Files = Objects({{"DF", "CATPart", "DF.CATPart"}});
  m_pPeer->SetServerFile("DF.CATPart", "a file");
  m_pPeer->SetResponse("Expand", "no answer");
  m_pPeer->SetResponse("MultiExpand", "no answer");
  const size_t iExpansionsBefore = Expansions();
  KDNOpenCmd* pCmd = DrivenCmd(KDNIRepNode_var());
  KDNErrorUtil::ForgetError(KDNOpenCmdTestAccess::OpenFile(pCmd, Files[1]));
  pCmd->RequestDelayedDestruction();
  EXPECT_LT(iExpansionsBefore, Expansions());
  const std::vector<Names> Runs = TransferredKeys();
  ASSERT_FALSE(Runs.empty());
  EXPECT_EQ(Runs.back(), Names({"DF"}));
}

// A design table the transfer does not bring fails the download of its file
// object: the user is told which file did not come, the file that did come
// stays in the exchange folder, and no download record is written.
TEST_F(OpenCmdDesignTables, ADesignTableThatDoesNotComeFailsTheDownloadWithoutARecord) {
  const CATListValCATBaseUnknown_var Files = Objects({{"DR", "CATPart", "DR.CATPart"}});
  m_pPeer->SetServerFile("DR.CATPart", "a file");
  ExpandAnswers({{"DRT", "CAD Table", "DRT.xls"}}, {{"DRL", "DR", "DRT", "CAD Table File"}});
  const auto HasRecord = [this]() {
    const std::vector<std::string> Names = ExMapNames();
    return std::find(Names.begin(), Names.end(), "KDNDownloadedFiles.xml") != Names.end();
  };
  ASSERT_FALSE(HasRecord());
  KDNOpenCmd* pCmd = DrivenCmd(KDNIRepNode_var());
  const HRESULT hr = KDNOpenCmdTestAccess::DownloadFile(pCmd, Files[1]);
  pCmd->RequestDelayedDestruction();
  EXPECT_EQ("fail", kdn_test::Outcome(hr));
  EXPECT_EQ(BoxTexts(), Names({"The following files could not be downloaded:\nDRT.xls\n"}));
  EXPECT_EQ("a file", Content("DR.CATPart"));
  EXPECT_FALSE(HasRecord());
}

// A temporary download fetches the file and its design tables unchecked,
// in one transfer: the design tables first, then the file.
TEST_F(OpenCmdDesignTables, ATemporaryDownloadFetchesTheDesignTablesBeforeTheFile) {
  const CATListValCATBaseUnknown_var Files = Objects({{"DM", "CATPart", "DM.CATPart"}});
  m_pPeer->SetServerFile("DM.CATPart", "a file");
  m_pPeer->SetServerFile("DMT.xls", "a table");
  ExpandAnswers({{"DMT", "CAD Table", "DMT.xls"}}, {{"DML", "DM", "DMT", "CAD Table File"}});
  KDNOpenCmd* pCmd = DrivenCmd(KDNIRepNode_var());
  ASSERT_FALSE(KDNOpenCmdTestAccess::TemporaryLoad(pCmd).empty());
  EXPECT_EQ("ok", kdn_test::Outcome(KDNOpenCmdTestAccess::DownloadFile(pCmd, Files[1])));
  pCmd->RequestDelayedDestruction();
  std::vector<std::string> Transferred;
  for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal())
    if (Call.action == "download") {
      Transferred.clear();
      for (const auto& Transfer : Call.transfers) Transferred.push_back(Transfer.id);
    }
  EXPECT_EQ(Transferred, Names({"DMT", "DM"}));
}

// A CATProcess has no design tables: its download asks the server for none,
// although the session uses them.
TEST_F(OpenCmdDesignTables, ACATProcessIsDownloadedWithoutADesignTableSearch) {
  const CATListValCATBaseUnknown_var Files = Objects({{"DP", "CATProcess", "DP.CATProcess"}});
  m_pPeer->SetServerFile("DP.CATProcess", "a process");
  m_pPeer->SetServerFile("DPT.xls", "a table");
  ExpandAnswers({{"DPT", "CAD Table", "DPT.xls"}}, {{"DPL", "DP", "DPT", "CAD Table File"}});
  const size_t iExpansionsBefore = Expansions();
  KDNOpenCmd* pCmd = DrivenCmd(KDNIRepNode_var());
  EXPECT_EQ("ok", kdn_test::Outcome(KDNOpenCmdTestAccess::DownloadFile(pCmd, Files[1])));
  pCmd->RequestDelayedDestruction();
  EXPECT_EQ(iExpansionsBefore, Expansions());
  const std::vector<Names> Runs = TransferredKeys();
  ASSERT_FALSE(Runs.empty());
  EXPECT_EQ(Runs.back(), Names({"DP"}));
}

TEST_F(OpenCmdWithoutDesignTables, OnlyTheFileComes) {
  EXPECT_EQ(Downloaded("DC", "CATPart", "DC.CATPart"), Names({"DC"}));
}

// The file of a part opened with its links while the user wants linked
// documents open: the part it links to is downloaded with it and opened in
// a window of its own, but not in a session on the BOM part structure, where
// the download of one file never opens the parts it links to.
class OpenCmdLinkedParts : public OpenCmdFiles {
 protected:
  std::string Switches() const override {
    return Relation("CAD Link", "CATPart", "CATPart") + Relation("Part Document", "Part", "CATPart");
  }
  KDNSessionAttrs ExtraSessionAttrs() const override {
    KDNSessionAttrs Attrs = {{"CatiaModelLinkRelType", "CAD Link"}};
    if (Bom()) Attrs.push_back({"UseBomPartStructure", "true"});
    return Attrs;
  }
  virtual bool Bom() const { return false; }
  // Opens "LA" with its links ("LA" links to "LB"); whether "LB" is open.
  bool LinkedPartOpens() {
    WriteOption("OpenLinkedDocuments", 1);
    const CATListValCATBaseUnknown_var Parts = Objects({{"LA", "CATPart", "LA.CATPart"}});
    PartsOnServer({"LA", "LB"});
    if (HasFatalFailure()) return false;
    ExpandAnswers({{"LB", "CATPart", "LB.CATPart"}}, {{"LL", "LA", "LB", "CAD Link"}});
    KDNOpenFileData Data = {TRUE, OPEN_FILE};
    KDNOpenCmd* pCmd = DrivenCmd(KDNIRepNode_var(), FALSE, &Data);
    EXPECT_EQ("ok", Outcome(KDNOpenCmdTestAccess::OpenFile(pCmd, Parts[1])));
    EXPECT_EQ(BoxTexts(), Names());
    EXPECT_EQ(TransferredKeys(), std::vector<Names>({{"LA", "LB"}}));
    EXPECT_TRUE(InSession("LA.CATPart"));
    const bool bLinkedOpen = InSession("LB.CATPart");
    pCmd->RequestDelayedDestruction();
    return bLinkedOpen;
  }
};
class OpenCmdLinkedPartsBom : public OpenCmdLinkedParts {
 protected:
  bool Bom() const override { return true; }
};

TEST_F(OpenCmdLinkedParts, TheLinkedPartOpensInAWindowOfItsOwn) { EXPECT_TRUE(LinkedPartOpens()); }

TEST_F(OpenCmdLinkedPartsBom, TheLinkedPartIsOnlyDownloaded) { EXPECT_FALSE(LinkedPartOpens()); }

// In a session of the BOM part structure a CATProcess refers to PDM parts:
// each part stands for its CATIA file object, found over the part-to-CAD-
// document relation (asked of the server when the graph does not hold it),
// and that file is what opens before the process.
class OpenCmdProcessBom : public OpenCmdFiles {
 protected:
  std::string Switches() const override {
    return Relation("Process Resources", "CATProcess", "Part") + Relation("Part Document", "Part", "CATPart") +
           Relation("Part BOM", "Part", "Part");
  }
  KDNSessionAttrs ExtraSessionAttrs() const override {
    return {{"UseBomPartStructure", "true"}, {"KdnPartToCadDocRelation", "Part Document"}};
  }
};

TEST_F(OpenCmdProcessBom, TheFileOfAReferencedPartOpensBeforeTheProcess) {
  ASSERT_NO_FATAL_FAILURE(DocumentsOnServer("Process", {"PB.CATProcess"}));
  ASSERT_NO_FATAL_FAILURE(PartsOnServer({"RB"}));
  WriteOption("CATProcessOpenLinkedDocuments", 0);
  const CATListValCATBaseUnknown_var Process = Objects({{"PB", "CATProcess", "PB.CATProcess"}});
  m_pPeer->SetResponse("Expand", Response("expand", ""));
  m_pPeer->SetResponse("MultiExpand", Response("multiExpand", ""));
  // No product; one resource, a part; the part's CATIA file.
  m_pPeer->SetResponseOfCall("Expand", 2,
                             Response("expand", ObjXml({"PT", "Part", ""}) + RelXml("LR", "PB", "PT", "Process Resources")));
  m_pPeer->SetResponseOfCall("Expand", 3,
                             Response("expand", ObjXml({"RB", "CATPart", "RB.CATPart"}) +
                                                    RelXml("PD", "PT", "RB", "Part Document")));
  KDNOpenCmd* pCmd = DrivenCmd(KDNIRepNode_var());
  EXPECT_EQ("ok", Outcome(KDNOpenCmdTestAccess::OpenFile(pCmd, Process[1])));
  EXPECT_TRUE(InSession("RB.CATPart")) << ::testing::PrintToString(m_pGlobal->m_InfoList);
  EXPECT_TRUE(InSession("PB.CATProcess"));
  EXPECT_FALSE(HasWindow("RB.CATPart")) << ::testing::PrintToString(WindowNames());
  const std::vector<Names> Runs = TransferredKeys();
  ASSERT_EQ(2u, Runs.size());
  EXPECT_EQ(Runs[0], Names({"RB"}));
  EXPECT_EQ(Runs[1], Names({"PB"}));
  pCmd->RequestDelayedDestruction();
}

class OpenCmdMultishape : public OpenCmdFiles {
 protected:
  KDNSessionAttrs ExtraSessionAttrs() const override { return {{"UseMultishape", "true"}}; }
};

TEST_F(OpenCmdMultishape, TheSpecificFilesOpenBesideThePart) {
  const CATListValCATBaseUnknown_var Parts =
      Objects({{"MS", "CATPart", "MS.CATPart", {}, {{"KdnSpecificCadFiles", "MS-A.CATPart|1||MS-B.CATPart|2"}}},
               {"ML", "CATPart", "ML.CATPart"}});
  ASSERT_NO_FATAL_FAILURE(PartsOnServer({"MS", "ML"}));
  // The specific files lie in the exchange folder already.
  CATDocument* pDocument = nullptr;
  for (const char* pcName : {"MS-A.CATPart", "MS-B.CATPart"}) {
    ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pDocument));
    ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, ExMapFile(pcName).c_str()));
    ASSERT_EQ(S_OK, CATDocumentServices::Remove(*pDocument));
  }
  KDNOpenCmd* pCmd = DrivenCmd(RepNode(Parts[1]));
  EXPECT_EQ("ok", Outcome(pCmd->Execute()));
  pCmd->RequestDelayedDestruction();
  EXPECT_TRUE(InSession("MS.CATPart"));
  for (const char* pcName : {"MS-A.CATPart", "MS-B.CATPart"}) {
    SCOPED_TRACE(pcName);
    ASSERT_TRUE(InSession(pcName));
    ASSERT_EQ(S_OK, CATDocumentServices::GetDocumentInSession(ExMapFile(pcName).c_str(), pDocument));
    CATFrmWindow* pWindow = nullptr;
    ASSERT_EQ(S_OK, KDNDocUtil::GetFirstWindowPtrOfEditor(pDocument, &pWindow));
    ASSERT_NE(nullptr, pWindow);
    CATIProduct_var spRoot;
    ASSERT_EQ(S_OK, KDNDocUtil::GetRootProductFromEditor(pWindow->GetEditor(), &spRoot));
    KDNIPsnNode_var spIPsnNode(spRoot);
    ASSERT_TRUE(!!spIPsnNode);
    EXPECT_TRUE(spIPsnNode->IsMultishapeNode(CATUnicodeString()));
  }
  EXPECT_EQ(3u, WindowNames().size()) << ::testing::PrintToString(WindowNames());

  KDNOpenCmd* pAlone = DrivenCmd(RepNode(Parts[2]));
  EXPECT_EQ("ok", Outcome(pAlone->Execute()));
  pAlone->RequestDelayedDestruction();
  EXPECT_TRUE(InSession("ML.CATPart"));
  EXPECT_EQ(4u, WindowNames().size()) << ::testing::PrintToString(WindowNames());
}

// In a multishape session the open clears, after the tree synchronisation,
// the context marks of the products below the opened root; outside one it
// leaves them alone.
TEST_F(OpenCmdMultishape, TheContextMarksBelowTheOpenedRootAreCleared) {
  EXPECT_EQ("", ContextMarkAfterASecondOpen("MQ"));
}

TEST_F(OpenCmdFiles, TheContextMarksStayOutsideAMultishapeSession) {
  EXPECT_EQ("CTX", ContextMarkAfterASecondOpen("MR"));
}

// A part opened from PDM takes the PDM values of its file object.
TEST_F(OpenCmdFiles, AnOpenedPartTakesItsPdmValues) {
  ASSERT_NO_FATAL_FAILURE(PartsOnServer({"PV"}));
  const CATListValCATBaseUnknown_var Files =
      Objects({{"PV", "CATPart", "PV.CATPart", {}, {{"CatiaNomenclature", "Bracket from PDM"}}}});
  KDNOpenCmd* pCmd = DrivenCmd(KDNIRepNode_var());
  EXPECT_EQ("ok", Outcome(KDNOpenCmdTestAccess::OpenFile(pCmd, Files[1])));
  const CATIProduct_var spRoot = pCmd->GetPsnNode();
  ASSERT_TRUE(!!spRoot);
  CATUnicodeString usNomenclature;
  EXPECT_EQ(S_OK, CATIPrdProperties_var(spRoot->GetReferenceProduct())->GetNomenclature(usNomenclature));
  EXPECT_EQ("Bracket from PDM", usNomenclature.ConvertToStdString());
  pCmd->RequestDelayedDestruction();
}

}  // namespace
