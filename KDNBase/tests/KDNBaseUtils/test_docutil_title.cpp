// Window titles: the root document's file name and the expand mode the root
// product's direct children share, read back from the title.

#include <map>
#include <string>
#include <vector>

#include "KDNDocUtilTestFixture.h"
#include "KDNDumpFakes.h"


// A child product whose file-structure PDM node is told by the test.
class DocTitleChild : public KDNDumpFakeProduct {
  CATDeclareClass;

 public:
  // A null node here means "no file-structure node": the query then succeeds and answers false.
  // That differs from a query that fails, which a test asks for through m_Fail.
  KDNIPdmNode_var m_spFileStrucNode;
  // The failure check comes first, so a failing query leaves both outputs as the caller set them.
  // pbExists must not be null, while the node pointer is optional.
  HRESULT FileStrucPdmNodeExists(CATBoolean* pbExists, KDNIPdmNode_var* pspIPdmNode, CATBoolean*) override {
    if (Fails("FileStrucPdmNodeExists")) return E_FAIL;
    *pbExists = !!m_spFileStrucNode;
    if (pspIPdmNode) *pspIPdmNode = m_spFileStrucNode;
    return S_OK;
  }
};
// The third argument has to name the C++ base class again, because the CAA metaobject takes its
// inheritance from here and not from the class declaration.
CATImplementClass(DocTitleChild, Implementation, KDNDumpFakeProduct, CATNull);

// A file-structure PDM node with its "KdnExpandMode" (none when not given).
class DocTitleNode : public KDNDumpFakeObjNode {
  CATDeclareClass;

 public:
  // Kept apart from the text so that a node without the entry can be told from one whose entry is
  // empty.
  bool m_bHasMode = false;
  CATUnicodeString m_usMode;
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue, CATBoolean,
                         CATBoolean* pbExists, CATBoolean) override {
    const bool bFound = usEntryName == "KdnExpandMode" && m_bHasMode;
    if (pbExists) *pbExists = bFound ? TRUE : FALSE;
    // A missing entry is an error only for a caller that passes no pbExists. With pbExists the
    // answer is S_OK plus FALSE, and pusAttrValue stays unwritten in both cases.
    if (!bFound) return pbExists ? S_OK : E_FAIL;
    if (pusAttrValue) *pusAttrValue = m_usMode;
    return S_OK;
  }
  using KDNDumpFakeObjNode::GetKdnInfoAttr;
};
CATImplementClass(DocTitleNode, Implementation, KDNDumpFakeObjNode, CATNull);

namespace {

using kdn_test::Outcome;


class DocUtilTitle : public KDNDocUtilTest {
 protected:
  void SetUp() override {
    KDNDocUtilTest::SetUp();
    Interactive();
  }
  void TearDown() override {
    // The pointer is cleared and not released, since the fixture holds no reference of its own.
    m_pRoot = nullptr;
    KDNDocUtilTest::TearDown();
  }

  // A window on "Asm.CATDrawing" in the exchange folder whose root product
  // has one child per mode: "-" has no file-structure node, "?" has a node
  // without mode, "!" cannot be asked, anything else is the node's mode.
  CATFrmWindow* AssemblyWindow(const std::vector<const char*>& Modes, const char* iFileName = "Asm.CATDrawing") {
    CATDocument* pDocument = SavedDoc("Drawing", ExMapPath(iFileName));
    KDNDumpFakeProduct* pRoot = KDNDumpFakeProduct::NewReference("ASM");
    for (const char* pMode : Modes) {
      DocTitleChild* pChild = new DocTitleChild();
      pChild->m_usPartNumber = "C";
      const std::string Mode = pMode;
      if (Mode == "!") {
        pChild->m_Fail.insert("FileStrucPdmNodeExists");
      } else if (Mode != "-") {
        DocTitleNode* pNode = new DocTitleNode();
        // For "?" the node still stores the text "?" as its mode, but GetKdnInfoAttr returns
        // before handing it out because this flag is false.
        pNode->m_bHasMode = Mode != "?";
        pNode->m_usMode = pMode;
        pChild->m_spFileStrucNode = kdn_test::Hold<KDNIPdmNode_var>(pNode);
      }
      pRoot->m_Children.push_back({kdn_test::Hold<CATBaseUnknown_var>(static_cast<CATIProduct*>(pChild)), 1, ""});
    }
    pDocument->AddRoot(static_cast<CATIProduct*>(pRoot));
    m_pRoot = pRoot;
    // Gives back the creation reference. This has to follow AddRoot, whose reference keeps the
    // product alive for m_pRoot.
    pRoot->Release();
    return ShowInWindow(pDocument);
  }

  // Returns the title on success and the outcome text on failure, so one string comparison checks
  // both. Without iTitleBefore the update starts from the title the window already has.
  static std::string TitleAfterUpdate(CATFrmWindow* pWindow, const char* iTitleBefore = nullptr) {
    if (iTitleBefore) pWindow->SetBaseName(iTitleBefore);
    const HRESULT hr = KDNDocUtil::UpdateCatiaWindowTitle(pWindow);
    return SUCCEEDED(hr) ? kdn_test::Narrow(pWindow->GetBaseName()) : Outcome(hr);
  }

  KDNDumpFakeProduct* m_pRoot = nullptr;  // held by its document
};

TEST_F(DocUtilTitle, TheCommonModeOfAllChildrenFollowsTheFileName) {
  struct Row {
    std::vector<const char*> Modes;
    const char* pTitleBefore;
    const char* pExpected;
  };
  // The suffix needs the same mode from every child. A child without node or mode rules it out
  // wherever it stands, first or in the middle, and modes are compared with case: "Current" and
  // "current" do not match. A stale suffix in the old title is removed when no common mode is
  // found.
  const Row Rows[] = {
      {{"Current", "Current"}, "Asm.CATDrawing", "Asm.CATDrawing (Current)"},
      {{"Current", "Current"}, "Asm.CATDrawing (Current)", "Asm.CATDrawing (Current)"},
      {{"Released"}, "old title", "Asm.CATDrawing (Released)"},
      {{"Current", "Released"}, "Asm.CATDrawing (Current)", "Asm.CATDrawing"},
      {{"Current", "current"}, "Asm.CATDrawing", "Asm.CATDrawing"},
      {{"AsSaved", "-", "AsSaved"}, "x", "Asm.CATDrawing"},
      {{"-", "AsSaved"}, "x", "Asm.CATDrawing"},
      {{"AsSaved", "?"}, "x", "Asm.CATDrawing"},
      {{}, "Asm.CATDrawing (AsSaved)", "Asm.CATDrawing"},
      // A child that cannot be asked counts as without mode.
      {{"Current", "!"}, "x", "Asm.CATDrawing"},
  };
  int iRow = 0;
  for (const Row& r : Rows) {
    // Documents of earlier rows are not closed inside the loop, so each row works on a file name
    // of its own.
    CATFrmWindow* pWindow = AssemblyWindow(r.Modes, ("Asm" + std::to_string(iRow) + ".CATDrawing").c_str());
    std::string Expected = r.pExpected;
    // Swaps the leading "Asm" for the numbered name: in row 3 "Asm.CATDrawing" becomes
    // "Asm3.CATDrawing".
    Expected.replace(0, 3, "Asm" + std::to_string(iRow));
    std::string Before = r.pTitleBefore;
    // Only titles that start with the file name are renumbered; "old title" and "x" go in as they
    // are.
    if (Before.rfind("Asm.", 0) == 0) Before.replace(0, 3, "Asm" + std::to_string(iRow));
    EXPECT_EQ(TitleAfterUpdate(pWindow, Before.c_str()), Expected) << "row " << iRow;
    iRow++;
  }
}

TEST_F(DocUtilTitle, AnErrorAfterTheFirstChildKeepsTheModeReadSoFar) {
  CATFrmWindow* pWindow = AssemblyWindow({"Current", "Current", "Current"});
  // The second child has no link to PDM data: the walk stops there.
  m_pRoot->m_Children[1].m_spProduct = kdn_test::Hold<CATBaseUnknown_var>(
      static_cast<CATIProduct*>(KDNDumpFakeBareProduct::New("B", "b.1")));
  // "Current" comes from the first child alone, as the third is not reached. A child whose node
  // query fails is different: it counts as without mode and removes the suffix.
  EXPECT_EQ(TitleAfterUpdate(pWindow, "x"), "Asm.CATDrawing (Current)");

  // A root whose children cannot be listed: no mode.
  m_pRoot->m_Fail.insert("GetDirectChildren");
  EXPECT_EQ(TitleAfterUpdate(pWindow, "Asm.CATDrawing (Current)"), "Asm.CATDrawing");
}

// Children of every BOM type have their say in the common mode.
TEST_F(DocUtilTitle, ChildrenOfEveryBomTypeCount) {
  CATFrmWindow* pWindow = AssemblyWindow({"Current", "Released"});
  m_pRoot->m_Children[1].m_iBomType = 2;
  // If the second child were skipped for its BOM type, "Current" would be the common mode and the
  // suffix would stay.
  EXPECT_EQ(TitleAfterUpdate(pWindow, "Asm.CATDrawing (Current)"), "Asm.CATDrawing");
}

TEST_F(DocUtilTitle, WindowsWithoutProductOrStorageAndSwitchedOffTitles) {
  // A drawing without root product: the plain file name; unchanged titles are
  // left alone.
  CATFrmWindow* pDrawing = ShowInWindow(SavedDoc("Drawing", ExMapPath("Sheet.CATDrawing")));
  EXPECT_EQ(TitleAfterUpdate(pDrawing, "Sheet.CATDrawing (Released)"), "Sheet.CATDrawing");
  EXPECT_EQ(TitleAfterUpdate(pDrawing), "Sheet.CATDrawing");

  // The current window when none is given.
  CATFrmWindow* pCurrent = AssemblyWindow({"AsSaved"}, "Cur.CATDrawing");
  pCurrent->SetBaseName("x");
  // Called directly because TitleAfterUpdate hands over a window. The assembly window was shown
  // last, after pDrawing, and is therefore the current one.
  EXPECT_EQ(Outcome(KDNDocUtil::UpdateCatiaWindowTitle()), "ok");
  EXPECT_EQ(kdn_test::Narrow(pCurrent->GetBaseName()), "Cur.CATDrawing (AsSaved)");

  // The setting, compared ignoring case.
  const kdn_current_schema_test::SchemaXml Base = m_SchemaXml;
  for (const char* pValue : {"false", "TRUE", "true"}) {
    // Starting again from the base schema keeps the settings of earlier values from piling up.
    m_SchemaXml = Base;
    m_SchemaXml.Add(std::string("<settings><setting name=\"DisableSetWindowTitle\" value=\"") + pValue +
                    "\"/></settings>");
    InstallSchema();
    const bool bDisabled = std::string(pValue) != "false";
    EXPECT_EQ(TitleAfterUpdate(pDrawing, "kept"), bDisabled ? "kept" : "Sheet.CATDrawing") << pValue;
  }

  // Batch mode: nothing.
  KDNGlobVarsUtil::SetUseBatchMode();
  EXPECT_EQ(TitleAfterUpdate(pCurrent, "kept"), "kept");
}

TEST_F(DocUtilTitle, AWindowWithoutDocumentIsNotRenamed) {
  CATFrmWindow* pOrphan = new CATFrmWindow("orphan");
  // Only the start of the text is compared, so the wording of the failed condition is left open.
  EXPECT_EQ(TitleAfterUpdate(pOrphan).rfind(kdn_test::kAssertionFailed, 0), 0u);
  EXPECT_EQ(kdn_test::Narrow(pOrphan->GetBaseName()), "orphan");
  pOrphan->Release();
}

TEST_F(DocUtilTitle, TheOldModeIsReadFromTheEndOfTheTitle) {
  CATFrmWindow* pWindow = AssemblyWindow({});
  struct Row {
    const char* pTitle;
    const char* pOld;
  };
  // The mode is cut out by position, counted from the end. In the fourth row the seven characters
  // before the last one, as many as "AsSaved" has, give "TProduc". A title without a mode in
  // parentheses leaves the output unwritten.
  const Row Rows[] = {{"a.CATProduct (Released)", "Released"},
                      {"a.CATProduct (Current)", "Current"},
                      {"a.CATProduct (AsSaved)", "AsSaved"},
                      {"(AsSaved) a.CATProduct", "TProduc"},
                      {"a.CATProduct", "<untouched>"},
                      {"(Released)", "Released"}};
  for (const Row& r : Rows) {
    pWindow->SetBaseName(r.pTitle);
    // The marker text shows whether an output was written at all, which an empty string could not.
    CATUnicodeString usOld = "<untouched>", usNew = "<untouched>";
    EXPECT_EQ(Outcome(KDNDocUtilKdnDocTestAccess::GetExpandModeStrings(pWindow, &usOld, &usNew)), "ok");
    EXPECT_EQ(kdn_test::Narrow(usOld), r.pOld) << r.pTitle;
    EXPECT_EQ(kdn_test::Narrow(usNew), "<untouched>") << "a root without children leaves the new mode";
  }
  CATUnicodeString usText;
  EXPECT_EQ(Outcome(KDNDocUtilKdnDocTestAccess::GetExpandModeStrings(nullptr, &usText, &usText)),
            kdn_test::kAssertionFailed + "pFrmWindow != NULL");
  EXPECT_EQ(Outcome(KDNDocUtilKdnDocTestAccess::GetExpandModeStrings(pWindow, nullptr, &usText)),
            kdn_test::kAssertionFailed + "pusOldExpandMode != NULL");
  EXPECT_EQ(Outcome(KDNDocUtilKdnDocTestAccess::GetExpandModeForAllPsnNodesFromWindow(pWindow, nullptr)),
            kdn_test::kAssertionFailed + "pusNewExpandMode != NULL");
  CATFrmWindow* pNoEditor = new CATFrmWindow("no editor");
  usText = "kept";
  // The same kind of window makes UpdateCatiaWindowTitle fail with an assertion, yet this inner
  // step reports success and leaves the caller's text alone.
  EXPECT_EQ(Outcome(KDNDocUtilKdnDocTestAccess::GetExpandModeForAllPsnNodesFromWindow(pNoEditor, &usText)), "ok")
      << "caught inside: the mode read so far stays";
  EXPECT_EQ(kdn_test::Narrow(usText), "kept");
  pNoEditor->Release();
}

}  // namespace
