// The document services' auxiliary drawing windows of a PDM part, in
// interactive and batch mode: downloaded drawings and drawings made for a
// file node without file, each in a window titled after the part, with their
// attributes from PDM and their load-registry entries; temporary loads; a node
// that opens nothing touches no window; a failure in the middle of the walk.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATDlgNotifyDriver.h"
#include "KDNDocUtilNodeTestSupport.h"
#include "KDNDocUtilTestFixture.h"
#include "KDNLoadManager.h"
#include "KDNPdmGraphDocServices.h"
#include "KDNPdmSessionUtil.h"

namespace {

using kdn_test::Outcome;

// What the PDM-window tree and the drawing services answer.
struct DocDrwWorld {
  inline static CATListValCATBaseUnknown_var s_AuxNodes;
  // "<node key> <document file name> <mode>" per attribute write.
  inline static std::vector<std::string> s_AttributeWrites;

  static HRESULT AuxNodes(const KDNIRepNode_var&, unsigned char* pbExist, CATListValCATBaseUnknown_var* pAuxNodes,
                          CATListValCATBaseUnknown_var*, const unsigned char&) {
    pAuxNodes->RemoveAll();
    for (int i = 1; i <= s_AuxNodes.Size(); i++) pAuxNodes->Append(s_AuxNodes[i]);
    *pbExist = s_AuxNodes.Size() > 0;
    return S_OK;
  }
  static HRESULT WriteAttributes(const KDNIPdmNode_var& spIPdmNode, CATDocument* pDrawing, int iMode,
                                 const CATListValCATUnicodeString*, unsigned char*) {
    CATUnicodeString usKey = "?";
    KDNINodeAttributes_var spAttributes(spIPdmNode);
    if (!!spAttributes) spAttributes->GetKey(&usKey);
    std::string Name = pDrawing ? kdn_test::Narrow(pDrawing->StorageName()) : "<none>";
    Name = Name.substr(Name.find_last_of('/') + 1);
    s_AttributeWrites.push_back(kdn_test::Narrow(usKey) + " " + Name + " " + std::to_string(iMode));
    return S_OK;
  }
};

class DocUtilDrawings : public KDNDocUtilTest {
 protected:
  void SetUp() override {
    KDNDocUtilTest::SetUp();
    ASSERT_EQ(S_OK, KDNStoreSession(KDNDocUtilFileClasses()));
    g_KDNLoadManager.CleanAllHashtables();
    DocDrwWorld::s_AuxNodes.RemoveAll();
    DocDrwWorld::s_AttributeWrites.clear();
    m_NodeServices = KDNDocUtilNodeServices::Defaults();
    m_NodeServices.RelatedAuxiliaryCatiaFileNodesExist = &DocDrwWorld::AuxNodes;
    KDNDocUtilNodeServices::Set(&m_NodeServices);
    m_DocServices = KDNPdmGraphDocServices::Defaults();
    m_DocServices.SetDrawingAttributesFromPdm = &DocDrwWorld::WriteAttributes;
    KDNPdmGraphDocServices::Set(&m_DocServices);
    m_spPart = KDNDocUtilFileNode::Make("PART", "Part", {});
    m_spPartRep = KDNDocUtilRepNode::Make(m_spPart);
  }
  void TearDown() override {
    DocDrwWorld::s_AuxNodes.RemoveAll();
    KDNDocUtilNodeServices::Set(nullptr);
    KDNPdmGraphDocServices::Set(nullptr);
    g_KDNLoadManager.CleanAllHashtables();
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNDocUtilTest::TearDown();
  }

  // An auxiliary file node of the part (key = file name without extension),
  // and its tree node among the part's auxiliary nodes.
  KDNIPdmObjNode_var AuxNode(const char* iKey, const char* iClass, const char* iExtension, bool bHasFile) {
    const std::string FileName = std::string(iKey) + iExtension;
    const KDNIPdmObjNode_var spNode = KDNDocUtilFileNode::Make(
        iKey, iClass,
        {{kdn_test::Narrow(KDNPdmSessionUtil::GetFileNameAttr()), FileName},
         {"KdnPdmFileObjInfo", std::string(iKey) + "/" + iClass},
         {"KdnHasFile", bHasFile ? "true" : "false"}});
    DocDrwWorld::s_AuxNodes.Append(KDNDocUtilRepNode::Make(spNode));
    return spNode;
  }
  static bool Registered(const char* iPdmObjName) {
    unsigned char bFile = 0, bNode = 0, bPart = 0;
    HRESULT hr = g_KDNLoadManager.CheckPdmObjNameToFileLink(NULL_var, iPdmObjName, &bFile, &bNode, nullptr,
                                                            LINK_INFO_DEFAULT);
    kdn_test::ForgetError(hr);
    hr = g_KDNLoadManager.CheckPdmObjNameToPartLink(NULL_var, iPdmObjName, &bPart, &bNode, nullptr);
    kdn_test::ForgetError(hr);
    return bFile && bPart;
  }
  static std::string Title(CATFrmWindow* pFrmWindow) {
    return pFrmWindow ? kdn_test::Narrow(pFrmWindow->GetBaseName()) : "<no window>";
  }
  static std::string ShownStorage(CATFrmWindow* pFrmWindow) {
    return pFrmWindow && pFrmWindow->GetEditor() ? Storage(pFrmWindow->GetEditor()->GetDocument()) : "<none>";
  }
  static bool EndsWith(const std::string& iText, const std::string& iEnd) {
    return iText.size() >= iEnd.size() && iText.compare(iText.size() - iEnd.size(), iEnd.size(), iEnd) == 0;
  }

  KDNDocUtilNodeServices m_NodeServices;
  KDNPdmGraphDocServices m_DocServices;
  KDNIPdmObjNode_var m_spPart;
  KDNIRepNode_var m_spPartRep;
};

// A part with a downloaded drawing, a file-less drawing and a part file:
// the two drawings open in windows of their own titled after the part, take
// their attributes from PDM and are recorded with the part; the part file is
// not opened; the window that was current is current again.
TEST_F(DocUtilDrawings, ThePartsDrawingsOpenInTitledWindowsAndTheCurrentWindowStays) {
  Interactive();
  CATFrmWindow* pPrevious = ShowInWindow(SavedDoc("Part", ExMapPath("Main.CATPart"), "Main"));
  FileOnly("CATDrawing", ExMapPath("Sheet1.CATDrawing"));
  FileOnly("Part", ExMapPath("Bolt.CATPart"), "Bolt");
  AuxNode("Sheet1", "CadDrawing", ".CATDrawing", true);
  AuxNode("Bolt", "CadPart", ".CATPart", true);
  AuxNode("Sheet2", "CadDrawing", ".CATDrawing", false);

  CATListPtrCATFrmWindow Windows;
  CATListValCATBaseUnknown_var RepNodes;
  ASSERT_EQ("ok", Outcome(KDNDocUtil::OpenCorrespondingAuxDrawingDocsInNewWindows(m_spPartRep, 0, "", &Windows,
                                                                                   &RepNodes)));
  ASSERT_EQ(2, Windows.Size());
  ASSERT_EQ(2, RepNodes.Size());
  EXPECT_EQ(DocDrwWorld::s_AuxNodes[1], RepNodes[1]);
  EXPECT_EQ(DocDrwWorld::s_AuxNodes[3], RepNodes[2]);
  EXPECT_EQ(ExMapPath("Sheet1.CATDrawing"), ShownStorage(Windows[1]));
  EXPECT_EQ(ExMapPath("Sheet2.CATDrawing"), ShownStorage(Windows[2]));
  for (int i = 1; i <= 2; i++) EXPECT_TRUE(EndsWith(Title(Windows[i]), " (Descr of PART)")) << Title(Windows[i]);
  EXPECT_TRUE(std::filesystem::exists(ExMapPath("Sheet2.CATDrawing"))) << "the file-less drawing got its file";
  EXPECT_EQ((std::vector<std::string>{"Sheet1 Sheet1.CATDrawing 0", "Sheet2 Sheet2.CATDrawing 0"}),
            DocDrwWorld::s_AttributeWrites);
  EXPECT_TRUE(Registered("Sheet1/CadDrawing"));
  EXPECT_TRUE(Registered("Sheet2/CadDrawing"));
  EXPECT_FALSE(Registered("Bolt/CadPart"));
  EXPECT_EQ(pPrevious, CurrentWindow());
  EXPECT_EQ("Main.CATPart", Title(pPrevious)) << "the current window keeps its title";
}

TEST_F(DocUtilDrawings, ATemporaryLoadOpensThePrefixedFileAndRecordsNothing) {
  for (const bool bInteractive : {false, true}) {
    SCOPED_TRACE(bInteractive ? "interactive" : "batch");
    if (bInteractive) Interactive();
    FileOnly("CATDrawing", ExMapPath("TMP3_Sheet1.CATDrawing"));
    const KDNIPdmObjNode_var spDrawing = AuxNode("Sheet1", "CadDrawing", ".CATDrawing", true);
    CATFrmWindow* pWindow = nullptr;
    ASSERT_EQ("ok", Outcome(KDNDocUtil::OpenDownloadedAuxFileNodeInNewWindow(spDrawing, m_spPart, 1, "TMP3_",
                                                                              &pWindow)));
    EXPECT_FALSE(Registered("Sheet1/CadDrawing"));
    EXPECT_EQ(std::vector<std::string>{"Sheet1 TMP3_Sheet1.CATDrawing 0"}, DocDrwWorld::s_AttributeWrites);
    if (bInteractive) {
      EXPECT_EQ(ExMapPath("TMP3_Sheet1.CATDrawing"), ShownStorage(pWindow));
      EXPECT_TRUE(EndsWith(Title(pWindow), " (Descr of PART)")) << Title(pWindow);
    } else {
      EXPECT_EQ(nullptr, pWindow) << "batch mode has no window";
    }
    // A prefix that makes the name leave the exchange folder is refused.
    const HRESULT hr = KDNDocUtil::OpenDownloadedAuxFileNodeInNewWindow(spDrawing, m_spPart, 1, "../", &pWindow);
    EXPECT_NE(std::string::npos, Outcome(hr).find("CATIsSinglePathComponent")) << Outcome(hr);
    kdn_test::ForgetError(hr);
    CATApplicationFrame::DeleteFrame();
    Delete_Session("test");
    KDNGlobVarsUtil::SetUseBatchMode();
    DocDrwWorld::s_AttributeWrites.clear();
  }
}

// Opening nothing touches nothing: a file node without file that is no
// drawing neither titles nor hands out the current window, and is not
// recorded as loaded.
TEST_F(DocUtilDrawings, ANodeThatOpensNothingLeavesTheCurrentWindowAndTheRegistryAlone) {
  Interactive();
  CATFrmWindow* pCurrent = ShowInWindow(SavedDoc("Part", ExMapPath("Main.CATPart"), "Main"));
  const std::string TitleBefore = Title(pCurrent);
  const KDNIPdmObjNode_var spPartFile = AuxNode("Bolt", "CadPart", ".CATPart", false);
  CATFrmWindow* pWindow = pCurrent;
  ASSERT_EQ("ok", Outcome(KDNDocUtil::OpenDownloadedAuxFileNodeInNewWindow(spPartFile, m_spPart, 0, "", &pWindow)));
  EXPECT_EQ(nullptr, pWindow);
  EXPECT_EQ(TitleBefore, Title(pCurrent));
  EXPECT_EQ(pCurrent, CurrentWindow());
  EXPECT_FALSE(Registered("Bolt/CadPart"));
  EXPECT_TRUE(DocDrwWorld::s_AttributeWrites.empty());
  EXPECT_EQ(1, SessionCount());
}

// The user keeps a modified drawing of the name: it is shown, and PDM does not
// write its attributes over the user's edits.
TEST_F(DocUtilDrawings, AModifiedDrawingTheUserKeepsDoesNotTakeAttributesFromPdm) {
  Interactive();
  CATDocument* pModified = SavedDoc("CATDrawing", ExMapPath("Sheet1.CATDrawing"));
  ShowInWindow(pModified);
  pModified->SetDirty();
  const KDNIPdmObjNode_var spDrawing = AuxNode("Sheet1", "CadDrawing", ".CATDrawing", true);
  CATDlgNotifyDriver::Reset();
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::No);
  CATFrmWindow* pWindow = nullptr;
  ASSERT_EQ("ok", Outcome(KDNDocUtil::OpenDownloadedAuxFileNodeInNewWindow(spDrawing, m_spPart, 0, "", &pWindow)));
  CATDlgNotifyDriver::Reset();
  EXPECT_EQ(pModified, pWindow && pWindow->GetEditor() ? pWindow->GetEditor()->GetDocument() : nullptr);
  EXPECT_TRUE(pModified->IsDirty());
  EXPECT_TRUE(DocDrwWorld::s_AttributeWrites.empty());
}

TEST_F(DocUtilDrawings, ALinkedDrawingWithoutPartIsTitledWithItsOwnDescription) {
  Interactive();
  FileOnly("CATDrawing", ExMapPath("Sheet1.CATDrawing"));
  const KDNIPdmObjNode_var spDrawing = AuxNode("Sheet1", "CadDrawing", ".CATDrawing", true);
  ASSERT_EQ("ok",
            Outcome(KDNDocUtil::OpenDownloadedAuxFileNodeInNewWindow(spDrawing, NULL_var, 0, "", nullptr)));
  EXPECT_TRUE(EndsWith(Title(CurrentWindow()), " (Descr of Sheet1)")) << Title(CurrentWindow());
  unsigned char bFile = 0, bNode = 0;
  const HRESULT hr = g_KDNLoadManager.CheckPdmObjNameToFileLink(NULL_var, "Sheet1/CadDrawing", &bFile, &bNode,
                                                                nullptr, LINK_INFO_DEFAULT);
  kdn_test::ForgetError(hr);
  EXPECT_TRUE(bFile) << "recorded without part";
}

TEST_F(DocUtilDrawings, WithoutDrawingsTheListsAreEmptiedAndInBatchModeDrawingsOpenWithoutWindows) {
  Interactive();
  CATFrmWindow* pPrevious = ShowInWindow(SavedDoc("Part", ExMapPath("Main.CATPart"), "Main"));
  CATListPtrCATFrmWindow Windows;
  CATListValCATBaseUnknown_var RepNodes;
  Windows.Append(pPrevious);
  RepNodes.Append(m_spPartRep);
  ASSERT_EQ("ok", Outcome(KDNDocUtil::OpenCorrespondingAuxDrawingDocsInNewWindows(m_spPartRep, 0, "", &Windows,
                                                                                   &RepNodes)));
  EXPECT_EQ(0, Windows.Size());
  EXPECT_EQ(0, RepNodes.Size());
  EXPECT_EQ(pPrevious, CurrentWindow());

  CATApplicationFrame::DeleteFrame();
  Delete_Session("test");
  KDNGlobVarsUtil::SetUseBatchMode();
  FileOnly("CATDrawing", ExMapPath("Sheet1.CATDrawing"));
  AuxNode("Sheet1", "CadDrawing", ".CATDrawing", true);
  AuxNode("Sheet2", "CadDrawing", ".CATDrawing", false);
  ASSERT_EQ("ok", Outcome(KDNDocUtil::OpenCorrespondingAuxDrawingDocsInNewWindows(m_spPartRep, 0, "", &Windows,
                                                                                   &RepNodes)));
  EXPECT_EQ(2, RepNodes.Size());
  ASSERT_EQ(2, Windows.Size());
  EXPECT_EQ(nullptr, Windows[1]);
  EXPECT_EQ(2, SessionCount());
  EXPECT_EQ(2u, DocDrwWorld::s_AttributeWrites.size());
  EXPECT_TRUE(Registered("Sheet1/CadDrawing"));
  EXPECT_TRUE(Registered("Sheet2/CadDrawing"));
}

// A drawing that cannot be opened stops the walk: what was opened stays open
// and the window that was current is not made current again.
TEST_F(DocUtilDrawings, AFailureInTheMiddleStopsTheWalk) {
  Interactive();
  CATFrmWindow* pPrevious = ShowInWindow(SavedDoc("Part", ExMapPath("Main.CATPart"), "Main"));
  FileOnly("CATDrawing", ExMapPath("Sheet1.CATDrawing"));
  AuxNode("Sheet1", "CadDrawing", ".CATDrawing", true);
  AuxNode("Missing", "CadDrawing", ".CATDrawing", true);
  CATListPtrCATFrmWindow Windows;
  CATListValCATBaseUnknown_var RepNodes;
  const HRESULT hr =
      KDNDocUtil::OpenCorrespondingAuxDrawingDocsInNewWindows(m_spPartRep, 0, "", &Windows, &RepNodes);
  EXPECT_EQ("KDNMessageUtil.FileCannotBeOpened_1018", kdn_test::ErrorKey(hr));
  kdn_test::ForgetError(hr);
  EXPECT_EQ(1, Windows.Size());
  EXPECT_EQ(1, RepNodes.Size());
  EXPECT_EQ(2, SessionCount());
  EXPECT_NE(pPrevious, CurrentWindow());

  // With the tree utilities' own search, a part whose schema object cannot
  // be had opens nothing.
  KDNDocUtilNodeServices::Set(nullptr);
  const HRESULT hrNoTree =
      KDNDocUtil::OpenCorrespondingAuxDrawingDocsInNewWindows(m_spPartRep, 0, "", &Windows, &RepNodes);
  EXPECT_EQ("HResultFailedERR_1001 spIPdmObjNodeOnPart->GetSchemaObjectPtr", Outcome(hrNoTree));
  EXPECT_EQ(0, Windows.Size());
}

}  // namespace
