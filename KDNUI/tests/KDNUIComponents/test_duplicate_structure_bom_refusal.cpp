// The duplicate-structure command on a structure loaded from the PDM peer,
// in a session that loads parts: which products are BOM nodes comes from the
// load registry's auxiliary-file marks, as a site with non-BOM CAD documents
// leaves them. A BOM node below a non-BOM product refuses the whole
// structure with one plain message and the dialog ends without showing; a
// non-BOM node below a BOM node, or none at all, gives the list. The shown
// dialog offers its standard-part rule as the schema says.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNUpdateRunTestFixture.h"
// The fixture first: it brings the platform's basic types.
#include "CATDlgCheckButton.h"
#include "CATDlgWidgetDriver.h"
#include "CATIProduct.h"
#include "KDNDuplicateStructureRun.h"
#include "KDNLoadManager.h"

extern KDNLoadManager g_KDNLoadManager;

namespace {

const char* const kDsbPdm =
    "FA (CATProduct file ASM.CATProduct, pn=ASM" UPDRUN_FILE ")\n"
    "FA -[CAD:Sub.1]-> FS (CATProduct file SUB.CATProduct, pn=SUB" UPDRUN_FILE ")\n"
    "FS -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF" UPDRUN_FILE ")\n";
const char* const kDsbCatia =
    "ASM.CATProduct\n"
    "  Sub.1 SUB.CATProduct\n"
    "    Leaf.1 LEAF.CATPart\n";

const char* const kBomInNonBom = "Error 1261: A structure with a BOM part under a non-BOM part cannot be duplicated.";

class DuplicateStructureBomRefusal : public KDNUpdateRunTest {
 protected:
  std::string MoreSchema() const override { return "<duplicateStructure useStructureDialog=\"true\"/>"; }
  void SetUp() override {
    KDNUpdateRunTest::SetUp();
    // The site shows internal errors, as the demo and BOM sites do: nothing
    // but the refusal may reach the user.
    KDNGlobVarsUtil::SetPromptInternalErrors(TRUE);
  }
  void TearDown() override {
    KDNGlobVarsUtil::SetPromptInternalErrors(FALSE);
    while (CATDlgDialog* pLive = CATDlgWidgetDriver::FindLiveDialog("KDNDuplicateStructureDialog"))
      pLive->RequestDelayedDestruction();
    CATCommandSelector::DestroyPending();
    KDNUpdateRunTest::TearDown();
  }
  // The reference of the document's root product.
  CATIProduct_var Reference(const char* pcDocument) const {
    CATIProduct_var spRoot;
    CATDocument* pDocument = Document(pcDocument);
    EXPECT_NE(pDocument, nullptr) << pcDocument;
    if (pDocument) EXPECT_EQ(S_OK, KDNDocUtil::GetDocumentRootProduct(*pDocument, &spRoot));
    return spRoot;
  }
};

// Which of the three documents are non-BOM, and what the user gets.
TEST_F(DuplicateStructureBomRefusal, ABomPartBelowANonBomProductRefusesTheStructure) {
  struct Row {
    const char* pcCase;
    std::vector<const char*> NonBom;
    bool bRefused;
  };
  const std::vector<Row> Rows = {
      {"all BOM nodes", {}, false},
      {"a non-BOM part below BOM products", {"LEAF.CATPart"}, false},
      {"a BOM part below a non-BOM product", {"SUB.CATProduct"}, true},
      {"a BOM product below a non-BOM root", {"ASM.CATProduct"}, true},
  };
  ASSERT_NO_FATAL_FAILURE(Load(kDsbPdm, kDsbCatia, "FA"));
  Session({{"UseBomPartStructure", "true"}});
  for (const Row& Case : Rows) {
    SCOPED_TRACE(Case.pcCase);
    for (const char* pcDocument : {"ASM.CATProduct", "SUB.CATProduct", "LEAF.CATPart"}) {
      bool bNonBom = false;
      for (const char* pcNonBom : Case.NonBom) bNonBom = bNonBom || std::string(pcNonBom) == pcDocument;
      ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnReferenceIsAuxFile(Reference(pcDocument), bNonBom ? TRUE : FALSE, "",
                                                                 FALSE));
    }
    const kdn_dupstruct_test::Outcome Got = kdn_dupstruct_test::DuplicateStructure(Document("ASM.CATProduct"));
    EXPECT_TRUE(Got.bMade) << "the command makes the dialog";
    if (Case.bRefused) {
      EXPECT_EQ(Got.Boxes, std::vector<std::string>{kBomInNonBom}) << "one plain message, nothing internal";
      EXPECT_TRUE(Got.bEnded) << "the dialog ends";
      EXPECT_FALSE(Got.bShown) << "without showing";
      EXPECT_EQ(CATDlgWidgetDriver::FindLiveDialog("KDNDuplicateStructureDialog"), nullptr);
    } else {
      EXPECT_EQ(Got.Boxes, std::vector<std::string>{});
      EXPECT_TRUE(Got.bShown);
      EXPECT_FALSE(Got.bEnded);
      EXPECT_EQ(Got.iRows, 3) << "one line per product";
    }
    while (CATDlgDialog* pLive = CATDlgWidgetDriver::FindLiveDialog("KDNDuplicateStructureDialog"))
      pLive->RequestDelayedDestruction();
    CATCommandSelector::DestroyPending();
  }
}

// The site's "duplicateStructure" settings and what the shown dialog's
// check button "CBStdRule" (duplicate standard parts) looks like.
struct StdRuleCase {
  const char* pcAttrs;  // more attributes of "duplicateStructure"
  bool bShown;
  bool bChecked;
};

class DuplicateStructureStdRule : public DuplicateStructureBomRefusal,
                                  public ::testing::WithParamInterface<StdRuleCase> {
 protected:
  std::string MoreSchema() const override {
    return std::string("<duplicateStructure useStructureDialog=\"true\" ") + GetParam().pcAttrs + "/>";
  }
};

TEST_P(DuplicateStructureStdRule, TheStandardPartRuleIsShownAndCheckedAsTheSchemaSays) {
  SCOPED_TRACE(GetParam().pcAttrs);
  ASSERT_NO_FATAL_FAILURE(Load(kDsbPdm, kDsbCatia, "FA"));
  Session({{"UseBomPartStructure", "true"}});
  const kdn_dupstruct_test::Outcome Got = kdn_dupstruct_test::DuplicateStructure(Document("ASM.CATProduct"));
  ASSERT_TRUE(Got.bShown);
  CATDlgDialog* pLive = CATDlgWidgetDriver::FindLiveDialog("KDNDuplicateStructureDialog");
  ASSERT_NE(pLive, nullptr);
  auto* pStdRule = dynamic_cast<CATDlgCheckButton*>(CATDlgWidgetDriver::FindWidget(pLive, "CBStdRule"));
  ASSERT_NE(pStdRule, nullptr) << CATDlgWidgetDriver::LastError();
  EXPECT_EQ(pStdRule->GetVisibility() == CATDlgShow, GetParam().bShown);
  EXPECT_EQ(pStdRule->GetState() == CATDlgCheck, GetParam().bChecked);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, DuplicateStructureStdRule,
    ::testing::Values(StdRuleCase{"", false, true},
                      StdRuleCase{"showDuplicateStdParts=\"true\" defaultDuplicateStdParts=\"FALSE\"", true, false},
                      StdRuleCase{"showDuplicateStdParts=\"True\" defaultDuplicateStdParts=\"no\"", true, true},
                      StdRuleCase{"showDuplicateStdParts=\"1\" defaultDuplicateStdParts=\"0\"", false, true}));

}  // namespace
