// Replacing instances of BRK (most with broken links) by the
// document PDM describes: a part without main file, a main file with
// "KdnHasFile" true, false or missing, a main file of another authoring tool,
// CATIA file nodes with and without file, a relation rep node; the instance
// kept when its type is right, the root that has no father; the exchange
// folder before and after, where a file of the new document's name is used
// and never written over, a file holding another document stops the
// replacement, and part numbers that are no plain file name are refused.

#include <filesystem>

#include "CATIPrdProperties.h"
#include "KDNSyncBTestHelper.h"
#include "KDNSyncTestFixture.h"
#include "KDNSyncUtil.h"

namespace sync_replace_test {

using kdn_sync_b_test::DocText;
using kdn_test::Narrow;
using kdn_test::Outcome;

class SyncReplace : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    // The main file of a Component is a CATPart, of an Assembly a
    // CATProduct; the schema checks the CAD owner.
    m_SchemaXml.Add("<checkForCadOwner value=\"true\"/>");
    UsePartMainFiles();
    // One window root a tree, each read just before it is shown.
    for (const char* pcTree : {
             "C-NOMAIN (Component)",
             "C-HAS (Component)\nC-HAS -[DOC]-> F-HAS (CATPart file HAS.CATPart, pn=C-HAS, KdnHasFile=TRUE)",
             "C-NO (Component, CatiaNomenclature=N-PART)\nC-NO -[DOC]-> F-NO (CATPart file NO.CATPart, pn=C-NO, "
             "KdnHasFile=false, CatiaNomenclature=N-FILE)",
             "C-MISS (Component)\nC-MISS -[DOC]-> F-MISS (CATPart file MISS.CATPart, pn=C-MISS)",
             "C-EXT (Component)\nC-EXT -[DOC]-> F-EXT (CATPart file EXT.CATPart, pn=C-EXT, KdnHasFile=false, "
             "@authoring_tool=NX)",
             "F-FILE (CATPart file FILE.CATPart, pn=FILE, KdnHasFile=true)",
             "F-FILENEW (CATPart file FILENEW.CATPart, pn=FILENEW, KdnHasFile=false)",
             "C-MINE (Component)\nC-MINE -[DOC]-> F-MINE (CATPart file MINE.CATPart, pn=C-MINE, KdnHasFile=false)",
             "C-CLASH (Component)\nC-CLASH -[DOC]-> F-CLASH (CATPart file CLASH.CATPart, pn=C-CLASH, "
             "KdnHasFile=false)",
             "C-EVIL (Component, pn=../EVIL)", "C-SLASH (Component, pn=A/B)",
             "A-TOP (Assembly)\nA-TOP -[BOM:C-REL.1 | key=R-REL]-> C-REL (Component)"}) {
      LoadPdm(pcTree);
      ShowInWindow(std::string(pcTree).substr(0, std::string(pcTree).find(' ')));
    }
    std::string Catia = "BRK.CATProduct\n  PartA.1 PART-A.CATPart\n";
    for (int i = 1; i <= 12; i++)
      Catia += "  Broken" + std::to_string(i) + ".1 missing" + std::to_string(i) + ".CATPart missing\n";
    BuildCatia(Catia);
  }
  std::string Replace(const KDNIRepNode_var& spRep, CATIProduct_var spProduct, const char* pcTarget) {
    CATUnicodeString usType = "-", usTarget = pcTarget ? pcTarget : "";
    unsigned char bReset = 7;
    const HRESULT hr = KDNSyncUtil::ReplaceInstance(spRep, &spProduct, &usType, &bReset, pcTarget ? &usTarget : NULL);
    std::string Text = Outcome(hr) + ", " + Narrow(usType);
    if (!!spProduct) {
      CATUnicodeString usName;
      spProduct->GetPrdInstanceName(usName);
      Text += ", " + Narrow(usName) + " -> " + Narrow(spProduct->GetPartNumber());
    }
    EXPECT_EQ(7, bReset) << "the broken-links-reset flag is left as it is";
    for (const std::string& Entry : m_pGlobal->m_InfoList) Text += " | " + Entry;
    m_pGlobal->m_InfoList.clear();
    return Text;
  }
  std::string Documents() const { return kdn_sync_b_test::FolderDocuments(m_ExMap); }
};

TEST_F(SyncReplace, BrokenInstancesAreReplacedByPdmsDocumentWithoutOverwritingTheExchangeFolder) {
  WriteExMapFile("HAS.CATPart", DocText("CATPart", "C-HAS"));
  WriteExMapFile("FILE.CATPart", DocText("CATPart", "FILE"));
  WriteExMapFile("MINE.CATPart", DocText("CATPart", "C-MINE"));  // the user's, not uploaded yet
  WriteExMapFile("CLASH.CATPart", DocText("CATPart", "OTHER"));  // another document under that name
  EXPECT_EQ("BRK.CATProduct[BRK] CLASH.CATPart[OTHER] FILE.CATPart[FILE] HAS.CATPart[C-HAS] MINE.CATPart[C-MINE] "
            "PART-A.CATPart[PART-A]",
            Documents());
  struct Row {
    const char* pcRepKey;
    const char* pcExpected;
  } Rows[] = {
      // a part without main file: a new document of its class's main file type
      {"C-NOMAIN", "ok, CATPart, Broken1.1 -> C-NOMAIN | M1:The instance \"Broken1.1\" of \"BRK\" was replaced."},
      // the main file has a file in PDM ("KdnHasFile" in any letter case): that file
      {"C-HAS", "ok, CATPart, Broken2.1 -> C-HAS | M1:The instance \"Broken2.1\" of \"BRK\" was replaced."},
      // no file in PDM, or nothing said: a new document of the main file's name
      {"C-NO", "ok, CATPart, Broken3.1 -> C-NO | M1:The instance \"Broken3.1\" of \"BRK\" was replaced."},
      {"C-MISS", "ok, CATPart, Broken4.1 -> C-MISS | M1:The instance \"Broken4.1\" of \"BRK\" was replaced."},
      // a main file of another authoring tool without file: a new CATProduct
      {"C-EXT", "ok, CATProduct, Broken5.1 -> C-EXT | M1:The instance \"Broken5.1\" of \"BRK\" was replaced."},
      // CATIA file nodes with and without a file in PDM
      {"F-FILE", "ok, CATPart, Broken6.1 -> FILE | M1:The instance \"Broken6.1\" of \"BRK\" was replaced."},
      {"F-FILENEW", "ok, CATPart, Broken7.1 -> FILENEW | M1:The instance \"Broken7.1\" of \"BRK\" was replaced."},
      // the exchange folder holds the part's own file: it is used, not made anew
      {"C-MINE", "ok, CATPart, Broken8.1 -> C-MINE | M1:The instance \"Broken8.1\" of \"BRK\" was replaced."},
      // it holds another document under that name: left alone, told, nothing replaced
      {"C-CLASH",
       "fail, BrokenLink, Broken9.1 ->  | M1:The file \"CLASH.CATPart\" of the exchange folder holds the document "
       "\"OTHER\", not \"C-CLASH\" as PDM describes it: it was left as it is, and nothing was attached or replaced in "
       "its place."},
      // part numbers that are no plain file name
      {"C-EVIL", "KDNMessageUtil.FileNameFromPdmNotAllowed_1441 ../EVIL.CATPart, BrokenLink, Broken10.1 -> "
       " | M1:The name \"../EVIL.CATPart\" that PDM gives cannot be used as a file name in the exchange folder: it must be one plain file name and none of the names this program keeps for itself there."},
      {"C-SLASH", "KDNMessageUtil.FileNameFromPdmNotAllowed_1441 A/B.CATPart, BrokenLink, Broken11.1 -> "
       " | M1:The name \"A/B.CATPart\" that PDM gives cannot be used as a file name in the exchange folder: it must be one plain file name and none of the names this program keeps for itself there."},
      // a relation rep node stands for its one child
      {"R-REL", "ok, CATPart, Broken12.1 -> C-REL | M1:The instance \"Broken12.1\" of \"BRK\" was replaced."},
  };
  int i = 0;
  for (const Row& R : Rows) {
    const std::string Name = "Broken" + std::to_string(++i) + ".1";
    EXPECT_EQ(R.pcExpected, Replace(Rep(R.pcRepKey), Product(Name), nullptr))
        << R.pcRepKey;
  }
  // (A replaced instance comes after the others.)
  EXPECT_EQ("BRK [CATProduct] dirty\n"
            "  PartA.1 -> PART-A [CATPart]\n"
            "  Broken9.1 -> ? [BrokenLink] dirty\n"
            "  Broken10.1 -> ? [BrokenLink] dirty\n"
            "  Broken11.1 -> ? [BrokenLink] dirty\n"
            "  Broken1.1 -> C-NOMAIN [CATPart]\n"
            "  Broken2.1 -> C-HAS [CATPart]\n"
            "  Broken3.1 -> C-NO [CATPart]\n"
            "  Broken4.1 -> C-MISS [CATPart]\n"
            "  Broken5.1 -> C-EXT [CATProduct]\n"
            "  Broken6.1 -> FILE [CATPart]\n"
            "  Broken7.1 -> FILENEW [CATPart]\n"
            "  Broken8.1 -> C-MINE [CATPart]\n"
            "  Broken12.1 -> C-REL [CATPart]\n",
            ProductTree());
  // Each replacing instance keeps the name CATIA gave it as its original
  // instance name (a later synchronisation tells the server by it which
  // instance it was); the instances not replaced have none recorded.
  for (const char* pcName : {"Broken1.1", "Broken2.1", "Broken3.1", "Broken4.1", "Broken5.1", "Broken6.1", "Broken7.1",
                             "Broken8.1", "Broken12.1", "Broken9.1"}) {
    CATUnicodeString usOriginal;
    EXPECT_EQ(S_OK, KDNIPsnNode_var(Product(pcName))->GetOriginalInstanceName(&usOriginal)) << pcName;
    EXPECT_EQ(std::string(pcName) == "Broken9.1" ? "" : pcName, Narrow(usOriginal)) << pcName;
  }
  // New documents where PDM has none; the files that were there unchanged;
  // nothing outside the folder.
  EXPECT_EQ("BRK.CATProduct[BRK] C-EXT.CATProduct[C-EXT] C-NOMAIN.CATPart[C-NOMAIN] C-REL.CATPart[C-REL] "
            "CLASH.CATPart[OTHER] FILE.CATPart[FILE] FILENEW.CATPart[FILENEW] HAS.CATPart[C-HAS] MINE.CATPart[C-MINE] "
            "MISS.CATPart[C-MISS] NO.CATPart[C-NO] PART-A.CATPart[PART-A]",
            Documents());
  EXPECT_FALSE(std::filesystem::exists(m_Folder / "EVIL.CATPart"));
  // A new document made for a part's main file takes the part's properties.
  CATUnicodeString usNomenclature;
  EXPECT_EQ(S_OK, CATIPrdProperties_var(Product("Broken3.1")->GetReferenceProduct())->GetNomenclature(usNomenclature));
  EXPECT_EQ("N-PART", Narrow(usNomenclature));
}

TEST_F(SyncReplace, AnInstanceOfTheRightTypeIsKeptARootIsNotReplacedAndADoneReplacementStays) {
  const std::string Before = ExMapFiles();
  struct Row {
    const char* pcTarget;
    const char* pcExpected;
  } Rows[] = {
      {nullptr, "ok, CATPart, PartA.1 -> PART-A"},
      {"CATPart", "ok, CATPart, PartA.1 -> PART-A"},
  };
  for (const Row& R : Rows)
    EXPECT_EQ(R.pcExpected, Replace(Rep("C-NOMAIN"), Product("PartA.1"), R.pcTarget)) << (R.pcTarget ? R.pcTarget : "null");
  // Another type is asked for: BRK has no father, so nothing is made.
  EXPECT_EQ("fail, CATProduct,  -> BRK", Replace(Rep("C-NOMAIN"), m_spRoot, "CATPart"));
  EXPECT_EQ(Before, ExMapFiles()) << "no document made for an instance that cannot be replaced";
  // An empty target type is a type all the same: the sound instance is replaced.
  EXPECT_EQ("ok, CATPart, PartA.1 -> C-NOMAIN | M1:The instance \"PartA.1\" of \"BRK\" was replaced.",
            Replace(Rep("C-NOMAIN"), Product("PartA.1"), ""));
  // A sound instance of another type than the one asked for is replaced all the same.
  EXPECT_EQ("ok, CATProduct, PartA.1 -> C-EXT | M1:The instance \"PartA.1\" of \"BRK\" was replaced.",
            Replace(Rep("C-EXT"), Product("PartA.1"), "CATProduct"));
  // A replacement that is done stays done when its message cannot be told.
  m_pGlobal->m_Fail.insert("AddMessageToInfoListDialog");
  EXPECT_EQ("ok, CATPart, Broken1.1 -> C-NOMAIN", Replace(Rep("C-NOMAIN"), Product("Broken1.1"), nullptr));
  m_pGlobal->m_Fail.clear();
  // Arguments.
  CATIProduct_var spProduct = Product("PartA.1"), spNull;
  CATUnicodeString usType;
  unsigned char bReset = FALSE;
  EXPECT_EQ("NoInterfaceERR_1002 spIRepNodeOnKdnNode",
            Outcome(KDNSyncUtil::ReplaceInstance(NULL_var, &spProduct, &usType, &bReset)));
  EXPECT_EQ("AssertionFailedERR_1003 pbResetBrokenLinksCalled != NULL",
            Outcome(KDNSyncUtil::ReplaceInstance(Rep("C-NOMAIN"), &spProduct, &usType, NULL)));
  EXPECT_EQ("NoInterfaceERR_1002 *pspIProductOnPsnNode",
            Outcome(KDNSyncUtil::ReplaceInstance(Rep("C-NOMAIN"), &spNull, &usType, &bReset)));
}

}  // namespace sync_replace_test
