// The refresh command in a PDM window opened from a saved PDM document: the
// window shows the server's data afterwards, so it no longer counts as the
// saved document's content, and the user is told so; the version-information
// command in the same window leaves that mark alone, and reads again only the
// old files without version information.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATCommandCreation.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATIEditor.h"
#include "CATFrmLayout.h"
#include "CATCSO.h"
#include "CATFrmEditor.h"
#include "CATFrmWindow.h"
#include "CATPathElement.h"
#include "KDNCmdHdr.h"
#include "KDNDocUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIRepNodeCont.h"
#include "KDNInfoUtil.h"
#include "KDNNodeRelationInfo.h"
#include "KDNNodesToRetrieve.h"
#include "KDNIKdnFrmWindow.h"
#include "KDNPdmPropertiesTestFixture.h"

namespace refresh_cmd_test {

using kdn_pdmprops_test::PdmPropertiesTest;

class RefreshCmd : public PdmPropertiesTest {
 protected:
  // The objects of iKeys, picked in the current PDM window, become roots of
  // its tree: the window, its tree and the new roots.
  void PickedAsRoots(const std::vector<const char*>& iKeys, CATFrmWindow** ppWindow, KDNIRepNodeCont_var* pspTree,
                     CATListValCATBaseUnknown_var* pNewRoots) {
    *ppWindow = CATFrmLayout::GetCurrentLayout()->GetCurrentWindow();
    ASSERT_TRUE(*ppWindow);
    ASSERT_EQ("ok", kdn_test::Outcome(KDNDocUtil::GetRepNodeContainer(*ppWindow, pspTree)));
    ASSERT_TRUE(!!*pspTree);
    ASSERT_EQ(S_OK, (*pspTree)->SetPdmNodesToConsider(ALL_NODES));
    CATListValCATBaseUnknown_var Picked, OfNewRoots;
    for (const char* pcKey : iKeys) Picked.Append(Root(pcKey));
    ASSERT_EQ("ok", kdn_test::Outcome((*pspTree)->AddAsRepRootNodes(Picked, TRUE, FALSE, pNewRoots, &OfNewRoots, 0)));
  }
  // The node selected in the window, as the user selects it.
  static void Select(CATFrmWindow* pWindow, const CATBaseUnknown_var& spNode) {
    CATPathElement* pPath = new CATPathElement();
    pPath->AddChildElement(spNode);
    pWindow->GetEditor()->GetCSO()->AddElement(pPath);
    pPath->Release();
  }
  // A new PDM window, the current one, as a saved PDM document opens it.
  KDNIKdnFrmWindow_var WindowOfSavedDocument() {
    SelectInPdmWindow({});
    KDNIKdnFrmWindow_var spWindow(CATFrmLayout::GetCurrentLayout()->GetCurrentWindow());
    EXPECT_TRUE(!!spWindow);
    if (!!spWindow) spWindow->SetLoadedFromKdnDoc(TRUE);
    return spWindow;
  }
  // The command as its header makes it, run by the loop.
  static void RunByName(const char* pcClassName) {
    EXPECT_NE(nullptr, CATCreateCommandByName(pcClassName, nullptr));
    RunLoop();
  }
};

TEST_F(RefreshCmd, APdmWindowOfASavedDocumentShowsTheServersDataAfterwards) {
  const KDNIKdnFrmWindow_var spWindow = WindowOfSavedDocument();
  ASSERT_TRUE(!!spWindow);
  RunByName("KDNRefreshCmd");
  EXPECT_FALSE(spWindow->GetLoadedFromKdnDoc());
  EXPECT_EQ(std::vector<std::string>{": The PDM window now shows the current data of the PDM server."},
            Boxes());
  // An empty window has nothing to read again.
  EXPECT_EQ(std::vector<std::string>(), Calls());
}

// The server refuses the file data: the window is not redrawn, keeps the
// saved document's mark and tells nothing of fresh data.
TEST_F(RefreshCmd, AFailedReadLeavesThePdmWindowAsItWas) {
  const KDNIKdnFrmWindow_var spWindow = WindowOfSavedDocument();
  ASSERT_TRUE(!!spWindow);
  Seed(Part("P1", "Frame"));
  KDNIRepNodeCont_var spWindowCont;
  ASSERT_EQ(S_OK, spWindow->GetRepNodeContainer(&spWindowCont));
  ASSERT_TRUE(!!spWindowCont);
  ASSERT_EQ("ok", Outcome(spWindowCont->UpdateRepTrees(Node("P1"), nullptr, TRUE, nullptr, nullptr, TRUE)));
  m_pPeer->SetControl("[UpdatePdmFileData]\nfault = SERVER_ERROR\n");
  RunByName("KDNRefreshCmd");
  m_pPeer->SetControl("");
  EXPECT_EQ(std::vector<std::string>{"UpdatePdmFileData"}, Calls());
  EXPECT_TRUE(spWindow->GetLoadedFromKdnDoc());
  for (const std::string& Box : Boxes()) EXPECT_EQ(std::string::npos, Box.find("now shows the current data")) << Box;
}

// In the window of a part PDM does not know, nothing is read and nobody is
// told; the check-in, check-out and duplicate headers are evaluated again
// for the window all the same.
TEST_F(RefreshCmd, APartWindowHasItsToolbarHeadersEvaluatedAgain) {
  CATDocument* pDocument = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("CATPart", pDocument));
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, (m_pPeer->ExchangeFolder() + "/Loose.CATPart").c_str()));
  CATFrmWindow* pWindow = CATIEditor_var(pDocument)->GetEditor()->CreateDefaultWindow();
  ASSERT_TRUE(pWindow);
  ASSERT_EQ(S_OK, KDNDocUtil::SetCurrentFrmWindowPtr(pWindow));
  KDNCmdHdr* pHeader = new KDNCmdHdr("KDNModWksDuplicateCmdHdr", "KDNTestCmd", nullptr);
  const int iBefore = pHeader->GetStateChangeCount();
  RunByName("KDNRefreshCmd");
  EXPECT_GT(pHeader->GetStateChangeCount(), iBefore);
  EXPECT_EQ(std::vector<std::string>(), Calls());
  EXPECT_EQ(std::vector<std::string>(), Boxes());
  pHeader->Release();
  CATDocumentServices::Remove(*pDocument);
}

// Version information works only in a PDM window: in a part's window the
// command ends with an internal error and asks nothing. So does the
// refresh in the window of a document that is neither a structure, a part,
// a drawing nor PDM's own (a process): nothing is read, no box tells of
// fresh data and the toolbar's headers are left as they were.
TEST_F(RefreshCmd, AWindowTheCommandCannotServeIsAnInternalError) {
  const struct {
    const char* pcCommand;
    const char* pcType;
  } Rows[] = {{"KDNVersionInfoCmd", "CATPart"}, {"KDNRefreshCmd", "CATProcess"}};
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.pcCommand);
    CATDocument* pDocument = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New(Row.pcType, pDocument));
    CATFrmWindow* pWindow = CATIEditor_var(pDocument)->GetEditor()->CreateDefaultWindow();
    ASSERT_TRUE(pWindow);
    ASSERT_EQ(S_OK, KDNDocUtil::SetCurrentFrmWindowPtr(pWindow));
    KDNCmdHdr* pHeader = new KDNCmdHdr("KDNModWksDuplicateCmdHdr", "KDNTestCmd", nullptr);
    const int iBefore = pHeader->GetStateChangeCount();
    (void)Boxes();
    KDNGlobVarsUtil::SetPromptInternalErrors(TRUE);
    RunByName(Row.pcCommand);
    KDNGlobVarsUtil::SetPromptInternalErrors(FALSE);
    EXPECT_EQ(std::vector<std::string>(), Calls());
    const std::vector<std::string> Shown = Boxes();
    ASSERT_EQ(1u, Shown.size());
    EXPECT_NE(std::string::npos, Shown[0].find("Internal error")) << Shown[0];
    EXPECT_EQ(iBefore, pHeader->GetStateChangeCount());
    pHeader->Release();
    CATDocumentServices::Remove(*pDocument);
  }
}

TEST_F(RefreshCmd, VersionInformationKeepsTheSavedDocumentsMark) {
  const KDNIKdnFrmWindow_var spWindow = WindowOfSavedDocument();
  ASSERT_TRUE(!!spWindow);
  RunByName("KDNVersionInfoCmd");
  EXPECT_TRUE(spWindow->GetLoadedFromKdnDoc());
  EXPECT_EQ(std::vector<std::string>(), Boxes());
  EXPECT_EQ(std::vector<std::string>(), Calls());
}

// A structure of parts: the picked part and those below it are no CATIA files,
// even where PDM names their CATIA part number and no latest version. They
// have no file version to read again: nothing is asked and nobody is told
// of a failure.
TEST_F(RefreshCmd, VersionInformationOnAStructureOfPartsAsksNothing) {
  const auto PartOfStructure = [](const std::string& iKey) {
    return kdn_response_xml::ObjectXml(
        iKey, "Part",
        AttrXml("pp_number", iKey + "-N") +
            kdn_response_xml::KdnInfoXml({{"CatiaPartNumber", iKey + "-N"}, {"KdnIsLatestVersion", "false"}}));
  };
  ASSERT_NO_FATAL_FAILURE(Seed(PartOfStructure("P1") + PartOfStructure("P2") + Bom("R1", "P1", "P2", "1")));
  // The structure expanded in the PDM window, its root picked there.
  ASSERT_NO_FATAL_FAILURE(SelectInPdmWindow({}));
  CATFrmWindow* pWindow = nullptr;
  KDNIRepNodeCont_var spWindowTree;
  CATListValCATBaseUnknown_var NewRoots;
  ASSERT_NO_FATAL_FAILURE(PickedAsRoots({"P1"}, &pWindow, &spWindowTree, &NewRoots));
  CATListValKDNNodeRelationInfo Infos;
  Infos.Append(KDNNodeRelationInfo("Part BOM", "LEFT_TO_RIGHT"));
  CATListValCATBaseUnknown_var Rels, Objs;
  ASSERT_EQ("ok", kdn_test::Outcome(spWindowTree->UpdateRepTrees(Node("P1"), &Infos, TRUE, &Rels, &Objs, TRUE)));
  ASSERT_EQ(1, Rels.Size());
  KDNIRepNode_var spRoot;
  ASSERT_EQ(S_OK, KDNIRepNode_var(Rels[1])->GetParent(&spRoot));
  Select(pWindow, spRoot);
  // A failure would be an internal error: shown here, so that it is seen.
  KDNGlobVarsUtil::SetPromptInternalErrors(TRUE);
  RunByName("KDNVersionInfoCmd");
  KDNGlobVarsUtil::SetPromptInternalErrors(FALSE);
  EXPECT_EQ(std::vector<std::string>(), Boxes());
  EXPECT_EQ(std::vector<std::string>(), Calls());
}

// CATIA files picked in a PDM window: only a file without version
// information that is not the latest version is read again, once by its
// file name (a second object of that name is the same file); then the window
// is redrawn and the user told. Files with version information, marked as
// the latest version, or without a mark, are not asked for.
class RefreshCmdFiles : public RefreshCmd {
 protected:
  void AdjustSchema(kdn_current_schema_test::SchemaXml& Xml) override {
    Xml.Add("<object name=\"CATPart\" displayName=\"CATPart\" icon=\"I_Kdn\"/>");
  }
};

TEST_F(RefreshCmdFiles, VersionInformationReadsAgainOnlyOldFilesWithoutVersionOnce) {
  const auto File = [](const std::string& iKey, const std::string& iFile,
                       const std::vector<std::pair<std::string, std::string>>& iInfo) {
    std::vector<std::pair<std::string, std::string>> Info = {{"CatiaFileName", iFile}};
    Info.insert(Info.end(), iInfo.begin(), iInfo.end());
    return kdn_response_xml::ObjectXml(iKey, "CATPart", kdn_response_xml::KdnInfoXml(Info));
  };
  ASSERT_NO_FATAL_FAILURE(Seed(File("F1", "old.CATPart", {{"KdnIsLatestVersion", "false"}}) +
                               File("F2", "old.CATPart", {{"KdnIsLatestVersion", "false"}}) +
                               File("F3", "versioned.CATPart", {{"KdnIsLatestVersion", "false"}, {"KdnHasVersion", "2"}}) +
                               File("F4", "latest.CATPart", {{"KdnIsLatestVersion", "true"}}) +
                               File("F5", "unmarked.CATPart", {})));
  m_pPeer->SetResponse("UpdatePdmFileData",
                       Response("updatePdmFileData", File("F1", "old.CATPart", {{"KdnIsLatestVersion", "false"},
                                                                               {"KdnHasVersion", "1"}})));
  ASSERT_NO_FATAL_FAILURE(SelectInPdmWindow({}));
  CATFrmWindow* pWindow = nullptr;
  KDNIRepNodeCont_var spWindowTree;
  CATListValCATBaseUnknown_var NewRoots;
  ASSERT_NO_FATAL_FAILURE(PickedAsRoots({"F1", "F2", "F3", "F4", "F5"}, &pWindow, &spWindowTree, &NewRoots));
  ASSERT_EQ(5, NewRoots.Size());
  for (int i = 1; i <= NewRoots.Size(); i++) Select(pWindow, NewRoots[i]);
  KDNGlobVarsUtil::SetPromptInternalErrors(TRUE);
  RunByName("KDNVersionInfoCmd");
  KDNGlobVarsUtil::SetPromptInternalErrors(FALSE);
  EXPECT_EQ(std::vector<std::string>{"UpdatePdmFileData"}, Calls());
  const std::string Request = LastRequest();
  EXPECT_NE(std::string::npos, Request.find("F1")) << Request;
  for (const char* pcKey : {"F2", "F3", "F4", "F5"}) EXPECT_EQ(std::string::npos, Request.find(pcKey)) << pcKey;
  EXPECT_EQ(std::vector<std::string>{": The PDM window now shows the current data of the PDM server."},
            Boxes());
  // The answer is in the session's graph: F1 has its version now.
  EXPECT_EQ(S_OK, KDNInfoUtil::GetPdmVersionInfo(Node("F1"), nullptr, nullptr, nullptr, nullptr, nullptr));
}

}  // namespace refresh_cmd_test
