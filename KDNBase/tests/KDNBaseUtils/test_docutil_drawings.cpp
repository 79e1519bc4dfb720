// The document services' auxiliary drawing windows of a PDM part, in
// interactive and batch mode: downloaded drawings and drawings made for a
// file node without file, each in a window titled after the part, with their
// attributes from PDM and their load-registry entries; temporary loads; a node
// that opens nothing touches no window; a failure in the middle of the walk.
// The part's drawings are found by the tree utilities in the part's tree of
// the PDM window, along the schema's filtered-models tree.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATDlgNotifyDriver.h"
#include "KDNDocUtilNodeTestSupport.h"
#include "KDNDocUtilTestFixture.h"
#include "CATListOfInt.h"
#include "CATSession.h"
#include "CATSessionServices.h"
#include "KDNDrawingUtil.h"
#include "KDNLoadManager.h"
#include "KDNNodeRelationInfo.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"

namespace {

using kdn_test::Outcome;

// A node of the part's tree in the PDM window: an object node, whose
// children are relation nodes, or a relation node of a class, whose one
// child is the object node at its right end.
class DocDrwTreeNode : public KDNDocUtilRepNode {
 public:
  static KDNIRepNode_var Object(const KDNIPdmObjNode_var& spPdmNode, DocDrwTreeNode** ppNode = nullptr) {
    DocDrwTreeNode* pNode = new DocDrwTreeNode();
    pNode->m_spPdmNode = spPdmNode;
    if (ppNode) *ppNode = pNode;
    return kdn_test::Hold<KDNIRepNode_var>(pNode);
  }
  static KDNIRepNode_var Relation(const char* iClass, const KDNIRepNode_var& spChild) {
    DocDrwTreeNode* pNode = new DocDrwTreeNode();
    pNode->m_bRelation = true;
    pNode->m_usRelationClass = iClass;
    pNode->m_Children.push_back(spChild);
    return kdn_test::Hold<KDNIRepNode_var>(pNode);
  }
  bool m_bRelation = false;
  CATUnicodeString m_usRelationClass;
  std::vector<KDNIRepNode_var> m_Children;

  HRESULT RepresentsPdmObjNode(CATBoolean* pbIs) override {
    *pbIs = m_bRelation ? FALSE : TRUE;
    return S_OK;
  }
  HRESULT RepresentsPdmRelNode(CATBoolean* pbIs, CATBoolean* pbIsMultiQuantity) override {
    *pbIs = m_bRelation ? TRUE : FALSE;
    if (pbIsMultiQuantity) *pbIsMultiQuantity = FALSE;
    return S_OK;
  }
  HRESULT GetSinglePdmRelationToBeDisplayed(KDNNodeRelationInfo* pInfo) override {
    *pInfo = KDNNodeRelationInfo(m_usRelationClass, "LEFT_TO_RIGHT");
    return S_OK;
  }
  HRESULT GetFilteredDirectChildren(const CATUnicodeString& usClassName,
                                    CATListValCATBaseUnknown_var* pChildren) override {
    pChildren->RemoveAll();
    for (const KDNIRepNode_var& spChild : m_Children) {
      const DocDrwTreeNode* pChild = dynamic_cast<const DocDrwTreeNode*>(spChild.operator->());
      if (pChild && pChild->m_bRelation && pChild->m_usRelationClass == usClassName) pChildren->Append(spChild);
    }
    return S_OK;
  }
  using KDNDocUtilRepNode::GetFilteredDirectChildren;
  HRESULT GetDirectChildren(CATListValCATBaseUnknown_var* pChildren, CATBoolean) override {
    pChildren->RemoveAll();
    for (const KDNIRepNode_var& spChild : m_Children) pChildren->Append(spChild);
    return S_OK;
  }
  using KDNDocUtilRepNode::GetDirectChildren;
};

class DocUtilDrawings : public KDNDocUtilTest {
 protected:
  void SetUp() override {
    KDNDocUtilTest::SetUp();
    // The part class "Part", whose filtered models are its "Part Document"
    // files: a CadPart as main file, CadDrawings as auxiliary files.
    m_SchemaXml.Add(
        "<partClasses baseClassName=\"Part\"><partClassName name=\"Part\" canHaveSubParts=\"true\"/></partClasses>"
        "<pdmTree name=\"Models\" displayName=\"Models\">"
        "<pdmTreeRel class=\"Part Document\" direction=\"LEFT_TO_RIGHT\"><pdmTreeObj class=\"CadPart|CadDrawing\">"
        "<pdmTreeObjPartToFileInfo partClass=\"Part\" fileClass=\"CadPart\" fileType=\"Main\"/>"
        "<pdmTreeObjPartToFileInfo partClass=\"Part\" fileClass=\"CadDrawing\" fileType=\"Auxiliary\"/>"
        "</pdmTreeObj></pdmTreeRel></pdmTree>"
        "<object name=\"Part\" displayName=\"Part\" icon=\"I\"><getFilteredModelsForPart>"
        "<pdmTreeRef name=\"Models\"/></getFilteredModelsForPart></object>"
        "<object name=\"CadPart\" displayName=\"CadPart\" icon=\"I\"/>"
        "<object name=\"CadDrawing\" displayName=\"CadDrawing\" icon=\"I\"/>"
        "<relation name=\"Part Document\" displayName=\"Part Document\" icon=\"I\" createAllowed=\"true\" "
        "expandAllowed=\"true\"><leftToRightRelationship name=\"Documents\"/></relation>");
    InstallSchema();
    ASSERT_EQ(S_OK, KDNStoreSession(KDNDocUtilFileClasses()));
    g_KDNLoadManager.CleanAllHashtables();
    KDNDocUtilFileNode* pPart = nullptr;
    m_spPart = KDNDocUtilFileNode::Make("PART", "Part", {}, &pPart);
    ASSERT_EQ("ok", Outcome(KDNSchemaUtil::GetSchemaObjectPtr("Part", &pPart->m_pSchemaObject)));
    m_spPartRep = DocDrwTreeNode::Object(m_spPart, &m_pPartTree);
  }
  void TearDown() override {
    m_AuxNodes.RemoveAll();
    m_pPartTree = nullptr;
    g_KDNLoadManager.CleanAllHashtables();
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNDocUtilTest::TearDown();
  }

  // A file node of the part (key = file name without extension) with the
  // drawing attribute "Sheet" = "S-<key>" from PDM, and its tree node below
  // the part's tree node through a "Part Document" relation.
  KDNIPdmObjNode_var AuxNode(const char* iKey, const char* iClass, const char* iExtension, bool bHasFile) {
    const std::string FileName = std::string(iKey) + iExtension;
    const KDNIPdmObjNode_var spNode = KDNDocUtilFileNode::Make(
        iKey, iClass,
        {{kdn_test::Narrow(KDNPdmSessionUtil::GetFileNameAttr()), FileName},
         {"KdnPdmFileObjInfo", std::string(iKey) + "/" + iClass},
         {"KdnHasFile", bHasFile ? "true" : "false"},
         {kdn_test::Narrow(KDNPdmSessionUtil::GetDrwAttrNamesKdnAttr()), "{Sheet}"},
         {kdn_test::Narrow(KDNPdmSessionUtil::GetDrwAttrValuesKdnAttr()), std::string("{S-") + iKey + "}"},
         {"KdnIsEditAllowed", "true"},
         {"KdnIsCheckOutAllowed", "true"},
         {"KdnIsLatestVersion", "true"}});
    const KDNIRepNode_var spTreeNode = DocDrwTreeNode::Object(spNode);
    m_pPartTree->m_Children.push_back(DocDrwTreeNode::Relation("Part Document", spTreeNode));
    if (std::string(iClass) == "CadDrawing") m_AuxNodes.Append(spTreeNode);
    return spNode;
  }
  // The "Sheet" parameter of the drawing ("<none>" without).
  static std::string SheetOf(CATDocument* pDrawing) {
    CATListValCATUnicodeString Names, Values;
    Names.Append("Sheet");
    CATListOfInt Flags;
    if (!pDrawing || FAILED(KDNDrawingUtil::GetParameterFromDrawing(pDrawing, Names, &Values, &Flags)) ||
        Flags.Size() != 1 || Flags[1] != 1)
      return "<none>";
    return kdn_test::Narrow(Values[1]);
  }
  static CATDocument* ShownDocument(CATFrmWindow* pFrmWindow) {
    return pFrmWindow && pFrmWindow->GetEditor() ? pFrmWindow->GetEditor()->GetDocument() : nullptr;
  }
  static CATDocument* InSession(const std::string& iPath) {
    CATSession* pSession = ::GetPtrSession();
    return pSession ? pSession->FindByStorageName(iPath.c_str()) : nullptr;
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

  KDNIPdmObjNode_var m_spPart;
  KDNIRepNode_var m_spPartRep;
  DocDrwTreeNode* m_pPartTree = nullptr;
  // The tree nodes of the part's drawings, in the order made.
  CATListValCATBaseUnknown_var m_AuxNodes;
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
  EXPECT_EQ(m_AuxNodes[1], RepNodes[1]);
  EXPECT_EQ(m_AuxNodes[2], RepNodes[2]);
  EXPECT_EQ(ExMapPath("Sheet1.CATDrawing"), ShownStorage(Windows[1]));
  EXPECT_EQ(ExMapPath("Sheet2.CATDrawing"), ShownStorage(Windows[2]));
  for (int i = 1; i <= 2; i++) EXPECT_TRUE(EndsWith(Title(Windows[i]), " (Descr of PART)")) << Title(Windows[i]);
  EXPECT_TRUE(std::filesystem::exists(ExMapPath("Sheet2.CATDrawing"))) << "the file-less drawing got its file";
  EXPECT_EQ("S-Sheet1", SheetOf(ShownDocument(Windows[1])));
  EXPECT_EQ("S-Sheet2", SheetOf(ShownDocument(Windows[2])));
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
    EXPECT_EQ("S-Sheet1", SheetOf(InSession(ExMapPath("TMP3_Sheet1.CATDrawing"))));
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
  EXPECT_EQ("<none>", SheetOf(pModified));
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
  EXPECT_EQ("S-Sheet1", SheetOf(InSession(ExMapPath("Sheet1.CATDrawing"))));
  EXPECT_EQ("S-Sheet2", SheetOf(InSession(ExMapPath("Sheet2.CATDrawing"))));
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

  // A part whose schema object cannot be had opens nothing.
  KDNDocUtilFileNode* pPart = dynamic_cast<KDNDocUtilFileNode*>(m_spPart.operator->());
  ASSERT_NE(nullptr, pPart);
  pPart->m_pSchemaObject = nullptr;
  const HRESULT hrNoTree =
      KDNDocUtil::OpenCorrespondingAuxDrawingDocsInNewWindows(m_spPartRep, 0, "", &Windows, &RepNodes);
  EXPECT_EQ("HResultFailedERR_1001 spIPdmObjNodeOnPart->GetSchemaObjectPtr", Outcome(hrNoTree));
  EXPECT_EQ(0, Windows.Size());
}

}  // namespace
