// Node kinds of product nodes: the PSN node type and its cache per operation
// context, archive roots, the schema's special behaviours and their cache per
// part number, and the node information line.

#include <gtest/gtest.h>

#include "CATIProductInSession.h"
#include "KDNFileUtil.h"
#include "KDNPsnNodeTestFixture.h"

namespace kdn_psncore_kinds_test {

using kdn_psn_fixture::PsnNodeTest;
using kdn_test::Narrow;
using kdn_test::Outcome;

class PsnCoreKindsTest : public PsnNodeTest {
 protected:
  void TearDown() override {
    KDNGlobVarsUtil::SetContextIsActive(FALSE);
    PsnNodeTest::TearDown();
  }
  static std::string TypeAndFile(const CATIProduct_var& iProduct) {
    CATUnicodeString usType, usFile;
    const HRESULT hr = Psn(iProduct)->GetPsnNodeType(&usType, &usFile, nullptr, nullptr);
    if (FAILED(hr)) return Outcome(hr);
    return Narrow(usType) + " " + Narrow(usFile);
  }
  // "TRUE SkipNode", "FALSE" (the behaviour as left when FALSE, "-" when
  // untouched).
  static std::string Behavior(const CATIProduct_var& iProduct) {
    CATBoolean bNeeds = FALSE;
    CATUnicodeString usBehavior = "-";
    const HRESULT hr = Psn(iProduct)->NeedsSpecialBehavior(&bNeeds, &usBehavior);
    if (FAILED(hr)) return Outcome(hr);
    return bNeeds ? "TRUE " + Narrow(usBehavior) : "FALSE";
  }
  static std::string Evaluate(const CATIProduct_var& iProduct, const char* iType, const char* iPartNumber) {
    CATBoolean bNeeds = FALSE;
    CATUnicodeString usBehavior = "-";
    const HRESULT hr = Psn(iProduct)->NeedsSpecialBehavior(iType, iPartNumber, &bNeeds, &usBehavior);
    if (FAILED(hr)) return Outcome(hr);
    return (bNeeds ? "TRUE " : "FALSE ") + Narrow(usBehavior);
  }
};

TEST_F(PsnCoreKindsTest, NodeTypesOfTheStructure) {
  BuildStructure();
  EXPECT_EQ("CATProduct ASM.CATProduct", TypeAndFile(m_S.spRoot));
  EXPECT_EQ("CATPart PART-A.CATPart", TypeAndFile(m_S.spPartA1));
  EXPECT_EQ("CATProduct SUB.CATProduct", TypeAndFile(m_S.spSub1));
  EXPECT_EQ("CATPart PART-B.CATPart", TypeAndFile(m_S.spPartB1));
  EXPECT_EQ("EmbeddedComponent ASM.CATProduct", TypeAndFile(m_S.spFix1));

  CATUnicodeString usType, usComponent, usSpecType;
  EXPECT_EQ(S_OK, Psn(m_S.spPartA1)->GetPsnNodeType(&usType, nullptr, &usComponent, &usSpecType));
  EXPECT_EQ("ASMPRODUCT", Narrow(usSpecType));
  EXPECT_FALSE(usComponent.GetLengthInChar() == 0);
  EXPECT_EQ("AssertionFailedERR_1003 pusPsnNodeType != NULL",
            Outcome(Psn(m_S.spRoot)->GetPsnNodeType(nullptr, nullptr, nullptr, nullptr)));
}

// Inside one operation context the type and file name are read once; a new
// context, a reset or no context at all reads them again.
TEST_F(PsnCoreKindsTest, NodeTypeIsCachedForOneOperationContext) {
  BuildStructure();
  const std::string renamed = (Folder() / "PART-A2.CATPart").string();
  KDNGlobVarsUtil::SetContextIsActive(TRUE);
  EXPECT_EQ("CATPart PART-A.CATPart", TypeAndFile(m_S.spPartA1));
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*m_S.pPartADoc, renamed.c_str()));
  EXPECT_EQ("CATPart PART-A.CATPart", TypeAndFile(m_S.spPartA1)) << "same context: cached";
  EXPECT_EQ("CATPart PART-A2.CATPart", TypeAndFile(m_S.spPartA2)) << "another node has its own cache";
  EXPECT_EQ(S_OK, Psn(m_S.spPartA1)->InvalidateCacheInformation());
  EXPECT_EQ("CATPart PART-A.CATPart", TypeAndFile(m_S.spPartA1)) << "not the special-behaviour cache's business";
  EXPECT_EQ(S_OK, Psn(m_S.spPartA1)->ResetCachedTypeAndFilename());
  EXPECT_EQ("CATPart PART-A2.CATPart", TypeAndFile(m_S.spPartA1));
  // A new part number has them read again as well.
  const std::string renumbered = (Folder() / "PART-A2B.CATPart").string();
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*m_S.pPartADoc, renumbered.c_str()));
  EXPECT_EQ("CATPart PART-A2.CATPart", TypeAndFile(m_S.spPartA1)) << "still cached";
  ASSERT_EQ(S_OK, Psn(m_S.spPartA1)->SetCatiaPartNumber("PART-A-NEW", FALSE));
  EXPECT_EQ("CATPart PART-A2B.CATPart", TypeAndFile(m_S.spPartA1)) << "a new part number";

  const std::string again = (Folder() / "PART-A3.CATPart").string();
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*m_S.pPartADoc, again.c_str()));
  KDNGlobVarsUtil::SetContextIsActive(TRUE);  // a new context
  EXPECT_EQ("CATPart PART-A3.CATPart", TypeAndFile(m_S.spPartA1));

  KDNGlobVarsUtil::SetContextIsActive(FALSE);
  const std::string last = (Folder() / "PART-A4.CATPart").string();
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*m_S.pPartADoc, last.c_str()));
  EXPECT_EQ("CATPart PART-A4.CATPart", TypeAndFile(m_S.spPartA1)) << "no context: read every time";
}

TEST_F(PsnCoreKindsTest, ArchiveRootsComeFromTheLoadRegistryWhenArchivesAreUsed) {
  BuildStructure();
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetCatiaFileIsRvqArchiveRoot(m_S.spSubRef, 1, "SUB-archive.zip"));
  // An embedded component is no root even under a part number the load
  // registry marks as one.
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetCatiaFileIsRvqArchiveRoot(m_S.spFix1, 1, "FIX-archive.zip"));

  // Without the session's "UseArchives" no product is a root.
  CATBoolean bIsRoot = TRUE;
  CATUnicodeString usArchive = "untouched";
  EXPECT_EQ(S_OK, Psn(m_S.spSub1)->IsRvqArchiveRoot(&bIsRoot, &usArchive));
  EXPECT_FALSE(bIsRoot);
  EXPECT_EQ("untouched", Narrow(usArchive));

  StoreSession({{"UseArchives", "true"}});
  struct Case {
    const char* name;
    CATIProduct_var product;
    bool root;
  } cases[] = {{"reference", m_S.spSubRef, true},
               {"instance of it", m_S.spSub1, true},
               {"other assembly", m_S.spRoot, false},
               {"embedded component", m_S.spFix1, false},
               {"broken link", m_S.spMissing1, false}};
  for (const Case& c : cases) {
    usArchive = "untouched";
    bIsRoot = !c.root;
    EXPECT_EQ(S_OK, Psn(c.product)->IsRvqArchiveRoot(&bIsRoot, &usArchive)) << c.name;
    EXPECT_EQ(c.root, bIsRoot != FALSE) << c.name;
    EXPECT_EQ(c.root ? "SUB-archive.zip" : "untouched", Narrow(usArchive)) << c.name;
  }
  EXPECT_EQ("RVQArchive SUB-archive.zip", TypeAndFile(m_S.spSub1));
  EXPECT_EQ("AssertionFailedERR_1003 pbIsRvqArchiveRoot != NULL",
            Outcome(Psn(m_S.spRoot)->IsRvqArchiveRoot(nullptr, nullptr)));
}

// Opening an archive's root product marks the files of the whole structure
// below it as the archive's content; a false root mark touches only the
// product's own file, and taking the root mark away leaves the content marks.
TEST_F(PsnCoreKindsTest, AnArchiveRootMarksEveryFileBelowItAsContent) {
  BuildStructure();
  const auto Content = [](const char* pcFileName) {
    unsigned char bContent = 0;
    CATUnicodeString usArchive = "-";
    const HRESULT hr =
        g_KDNLoadManager.GetCatiaFileIsRvqArchiveContent(CATUnicodeString(pcFileName), &bContent, &usArchive);
    return std::string(SUCCEEDED(hr) ? "" : "failed ") + (bContent ? "content of " + Narrow(usArchive) : "no");
  };
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetCatiaFileIsRvqArchiveRoot(m_S.spSubRef, FALSE, "SUB-archive.zip"));
  EXPECT_EQ("no", Content("SUB.CATProduct"));
  EXPECT_EQ("no", Content("PART-B.CATPart")) << "a false root mark writes nothing below it";

  ASSERT_EQ(S_OK, g_KDNLoadManager.SetCatiaFileIsRvqArchiveRoot(m_S.spRoot, TRUE, "ASM-archive.zip"));
  for (const char* pcFile : {"ASM.CATProduct", "PART-A.CATPart", "SUB.CATProduct", "PART-B.CATPart", "PART-S.CATPart"})
    EXPECT_EQ("content of ASM-archive.zip", Content(pcFile)) << pcFile;
  unsigned char bRoot = 0;
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetCatiaFileIsRvqArchiveRoot(CATUnicodeString("ASM"), &bRoot, nullptr));
  EXPECT_TRUE(bRoot);

  ASSERT_EQ(S_OK, g_KDNLoadManager.RemoveCatiaFileIsRvqArchiveRoot("ASM"));
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetCatiaFileIsRvqArchiveRoot(CATUnicodeString("ASM"), &bRoot, nullptr));
  EXPECT_FALSE(bRoot);
  EXPECT_EQ("content of ASM-archive.zip", Content("PART-B.CATPart"));
}

TEST_F(PsnCoreKindsTest, WithoutBehaviorDefinitionsNothingIsSpecial) {
  BuildStructure();
  EXPECT_EQ("FALSE -", Evaluate(m_S.spRoot, "CATProduct", "ASM"));
  EXPECT_EQ("FALSE", Behavior(m_S.spSub1));
  EXPECT_EQ("FALSE", Behavior(m_S.spFix1));
}

// An embedded component that names a shape representation it does not have
// is a broken link, unless the schema ignores embedded components.
TEST_F(PsnCoreKindsTest, AComponentWithALostRepresentationIsABrokenLinkUnlessIgnored) {
  for (const bool bIgnored : {false, true}) {
    SCOPED_TRACE(bIgnored ? "ignored" : "not ignored");
    if (bIgnored) UseBehaviors("<catiaNodeBehavior catiaNodeType=\"EmbeddedComponent\" behavior=\"IgnoreNode\"/>");
    BuildStructure();
    const CATIProductInSession_var spFixInSession(m_S.spFix1);
    ASSERT_TRUE(!!spFixInSession);
    ASSERT_EQ(S_OK, spFixInSession->SetComponentRepresentation("Lost"));
    CATUnicodeString usName, usType;
    ASSERT_EQ("ok", Outcome(KDNFileUtil::GetReferenceFileName(m_S.spFix1, &usName, &usType)));
    EXPECT_EQ("ASM.CATProduct", Narrow(usName));
    EXPECT_EQ(bIgnored ? "EmbeddedComponent" : "BrokenLink", Narrow(usType));
  }
}

// The first definition that matches decides; a prefix is asked for at the
// start of the part number and makes the node type the only type compared.
TEST_F(PsnCoreKindsTest, DefinitionsAreEvaluatedInSchemaOrder) {
  UseBehaviors(
      "<catiaNodeBehavior catiaNodeType=\"CATProduct\" partNumberPrefix=\"SU\" behavior=\"Ignore\"/>"
      "<catiaNodeBehavior catiaNodeType=\"CATProduct\" partNumberPrefix=\"SU\" behavior=\"SkipNode\"/>"
      "<catiaNodeBehavior catiaNodeType=\"CATProduct\" partNumberPrefix=\"SU\" behavior=\"IgnoreNode\"/>"
      "<catiaNodeBehavior catiaNodeType=\"model\" behavior=\"IgnoreNode\"/>"
      "<catiaNodeBehavior catiaNodeType=\"ASMPRODUCT\" partNumberPrefix=\"X\" behavior=\"SkipNode\"/>"
      "<catiaNodeBehavior catiaNodeType=\"CATPart\" behavior=\"IgnoreNode\"/>");
  BuildStructure();
  struct Case {
    const char* type;
    const char* partNumber;
    const char* expected;
  } cases[] = {
      {"CATProduct", "SUB-1", "TRUE SkipNode"},  // the illegal first match lets the next decide
      {"CATProduct", "X-SUB", "FALSE -"},        // the prefix elsewhere is no match
      {"model", "ANY", "TRUE IgnoreNode"},
      {"cgr", "X1", "FALSE -"},  // a prefix rule compares the node type only
      {"cgr", "ANY", "FALSE -"},
      {"CATPart", "P-1", "TRUE IgnoreNode"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, Evaluate(m_S.spPartA1, c.type, c.partNumber)) << c.type << " " << c.partNumber;

  // Through the node's own answer only products and embedded components can
  // be special: SUB matches the prefix, a part never counts.
  EXPECT_EQ("TRUE SkipNode", Behavior(m_S.spSub1));
  EXPECT_EQ("FALSE", Behavior(m_S.spPartA1));
  EXPECT_EQ("FALSE", Behavior(m_S.spRoot));
}

TEST_F(PsnCoreKindsTest, ADefinitionWithoutPrefixAlsoMatchesTheFeatureType) {
  UseBehaviors("<catiaNodeBehavior catiaNodeType=\"ASMPRODUCT\" behavior=\"IgnoreNode\"/>");
  BuildStructure();
  EXPECT_EQ("TRUE IgnoreNode", Evaluate(m_S.spPartA1, "cgr", ""));
  EXPECT_EQ("TRUE IgnoreNode", Behavior(m_S.spRoot));
}

// The node's answer is kept until its part number changes or the cache is
// invalidated; a product is judged by its reference's part number.
TEST_F(PsnCoreKindsTest, TheNodesAnswerFollowsThePartNumber) {
  UseBehaviors("<catiaNodeBehavior catiaNodeType=\"CATProduct\" partNumberPrefix=\"SU\" behavior=\"SkipNode\"/>");
  BuildStructure();
  EXPECT_EQ("TRUE SkipNode", Behavior(m_S.spSub1));
  m_S.spSubRef->SetPartNumber("XSUB");
  EXPECT_EQ("FALSE", Behavior(m_S.spSub1));
  m_S.spSubRef->SetPartNumber("SUB-2");
  EXPECT_EQ("TRUE SkipNode", Behavior(m_S.spSub1));
  EXPECT_EQ(S_OK, Psn(m_S.spSub1)->InvalidateCacheInformation());
  EXPECT_EQ("TRUE SkipNode", Behavior(m_S.spSub1));
  CATBoolean bNeeds = FALSE;
  EXPECT_EQ("AssertionFailedERR_1003 pusBehavior != NULL",
            Outcome(Psn(m_S.spSub1)->NeedsSpecialBehavior(&bNeeds, nullptr)));
}

// An embedded component without children is ignored when the schema says so,
// unless it refers to a representation of its own.
TEST_F(PsnCoreKindsTest, LeafComponentsAreIgnoredOnRequest) {
  UseBehaviors("<catiaNodeBehavior catiaNodeType=\"cgr\" behavior=\"SkipNode\"/>", "ignoreLeafComponents=\"true\"");
  BuildStructure();
  const CATIProduct_var spLeaf = m_S.spRoot->AddProduct(CATUnicodeString("LEAF-1"));
  ASSERT_TRUE(!!spLeaf);
  EXPECT_EQ("EmbeddedComponent", TypeAndFile(spLeaf).substr(0, 17));
  EXPECT_EQ("TRUE IgnoreNode", Behavior(spLeaf));
  EXPECT_EQ("FALSE", Behavior(m_S.spFix1)) << "a component with children";

  CATIProductInSession_var spInSession(spLeaf);
  ASSERT_TRUE(!!spInSession);
  ASSERT_EQ(S_OK, spInSession->SetComponentRepresentation("Rep-1"));
  EXPECT_EQ(S_OK, Psn(spLeaf)->InvalidateCacheInformation());
  EXPECT_EQ("FALSE", Behavior(spLeaf));
}

TEST_F(PsnCoreKindsTest, WithoutTheFlagALeafComponentIsNotSpecial) {
  UseBehaviors("<catiaNodeBehavior catiaNodeType=\"cgr\" behavior=\"SkipNode\"/>");
  BuildStructure();
  const CATIProduct_var spLeaf = m_S.spRoot->AddProduct(CATUnicodeString("LEAF-1"));
  EXPECT_EQ("FALSE", Behavior(spLeaf));
}

TEST_F(PsnCoreKindsTest, PrintNodeInformationWritesOneLineWhileTracing) {
  BuildStructure();
  Output();
  EXPECT_EQ(S_OK, Psn(m_S.spPartA1)->PrintNodeInformation());
  EXPECT_EQ("", Output());
  StartTracing("ON");
  EXPECT_EQ(S_OK, Psn(m_S.spPartA1)->PrintNodeInformation());
  EXPECT_EQ("PSN node information: ASM/PartA.1 type:[CATPart] file name:[PART-A.CATPart]\n", Output());
}

}  // namespace kdn_psncore_kinds_test
