// Replacing instances of BRK (whose links are broken) and of ASM by the
// document PDM describes: a part without main file, a main file with
// "KdnHasFile" true, false or missing, a main file of another authoring tool,
// CATIA file nodes with and without file, a relation rep node; the instance
// kept when its type is right, the root that has no father; the exchange
// folder before and after, where a file of the new document's name is used
// and never written over, a file holding another document stops the
// replacement, and part numbers that are no plain file name are refused.

#include <filesystem>

#include "KDNSyncBTestHelper.h"
#include "KDNSyncUtil.h"

namespace sync_replace_test {

using kdn_model_pdm_test::AttrXml;
using kdn_sync_b_test::Obj;
using kdn_sync_b_test::Rel;
using kdn_test::Narrow;
using kdn_test::Outcome;

class SyncReplace : public kdn_sync_b_test::SyncBTest {
 protected:
  void SchemaExtra(kdn_current_schema_test::SchemaXml& Xml) override {
    Xml.Add("<checkForCadOwner value=\"true\"/>");
  }
  void SetUp() override {
    SyncBTest::SetUp();
    auto Part = [](const char* iKey, const char* iPartNumber) {
      return Obj(iKey, "Component", {{"CatiaPartNumber", iPartNumber}});
    };
    auto File = [](const char* iKey, const char* iFileName, const char* iPartNumber, const char* iHasFile,
                   const std::string& iExtra = "") {
      kdn_model_pdm_test::Entries Info = {{"CatiaFileName", iFileName}, {"CatiaPartNumber", iPartNumber}};
      if (iHasFile) Info.push_back({"KdnHasFile", iHasFile});
      return Obj(iKey, "CATPart", Info, iExtra);
    };
    auto Doc = [](const char* iKey, const char* iPart, const char* iFile) {
      return Rel(iKey, iPart, iFile, {}, "Part Document");
    };
    ReadIntoGlobalContainer(
        Part("C-NOMAIN", "C-NOMAIN") + Part("C-HAS", "C-HAS") + File("F-HAS", "HAS.CATPart", "C-HAS", "TRUE") +
        Doc("D-HAS", "C-HAS", "F-HAS") + Part("C-NO", "C-NO") + File("F-NO", "NO.CATPart", "C-NO", "false") +
        Doc("D-NO", "C-NO", "F-NO") + Part("C-MISS", "C-MISS") + File("F-MISS", "MISS.CATPart", "C-MISS", nullptr) +
        Doc("D-MISS", "C-MISS", "F-MISS") + Part("C-EXT", "C-EXT") +
        File("F-EXT", "EXT.CATPart", "C-EXT", "false", AttrXml("authoring_tool", "NX")) +
        Doc("D-EXT", "C-EXT", "F-EXT") + File("F-FILE", "FILE.CATPart", "FILE", "true") +
        File("F-FILENEW", "FILENEW.CATPart", "FILENEW", "false") + Part("C-MINE", "C-MINE") +
        File("F-MINE", "MINE.CATPart", "C-MINE", "false") + Doc("D-MINE", "C-MINE", "F-MINE") +
        Part("C-CLASH", "C-CLASH") + File("F-CLASH", "CLASH.CATPart", "C-CLASH", "false") +
        Doc("D-CLASH", "C-CLASH", "F-CLASH") + Part("C-EVIL", "../EVIL") + Part("C-SLASH", "A/B") +
        Obj("A-TOP", "Assembly", {{"CatiaPartNumber", "A-TOP"}}) + Part("C-REL", "C-REL") +
        Rel("R-REL", "A-TOP", "C-REL", {{"CatiaInstanceName", "C-REL.1"}}));
    for (const std::vector<std::string>& Tree : std::vector<std::vector<std::string>>{
             {"C-NOMAIN"}, {"C-HAS", "F-HAS", "D-HAS"}, {"C-NO", "F-NO", "D-NO"}, {"C-MISS", "F-MISS", "D-MISS"},
             {"C-EXT", "F-EXT", "D-EXT"}, {"F-FILE"}, {"F-FILENEW"}, {"C-MINE", "F-MINE", "D-MINE"},
             {"C-CLASH", "F-CLASH", "D-CLASH"}, {"C-EVIL"}, {"C-SLASH"}, {"A-TOP", "C-REL", "R-REL"}})
      Show("", Tree, Tree[0], {"Part BOM", "Part Document"});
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
    const std::string Info = TakeInfoList();
    return Info.empty() ? Text : Text + " | " + Info;
  }
};

TEST_F(SyncReplace, BrokenInstancesAreReplacedByPdmsDocumentWithoutOverwritingTheExchangeFolder) {
  WriteExMapDoc("HAS.CATPart", "CATPart", "C-HAS");
  WriteExMapDoc("FILE.CATPart", "CATPart", "FILE");
  WriteExMapDoc("MINE.CATPart", "CATPart", "C-MINE");    // the user's, not uploaded yet
  WriteExMapDoc("CLASH.CATPart", "CATPart", "OTHER");    // another document under that name
  EXPECT_EQ("CLASH.CATPart[OTHER] FILE.CATPart[FILE] HAS.CATPart[C-HAS] MINE.CATPart[C-MINE]", ExMapListing());
  const CATIProduct_var spBrk = OpenBrokenAssembly(12);
  ASSERT_TRUE(!!spBrk);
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
      {"C-EVIL", "KDNMessageUtil.FileNameFromPdmNotAllowed_1441 ../EVIL.CATPart, BrokenLink, Broken10.1 -> "},
      {"C-SLASH", "KDNMessageUtil.FileNameFromPdmNotAllowed_1441 A/B.CATPart, BrokenLink, Broken11.1 -> "},
      // a relation rep node stands for its one child
      {"R-REL", "ok, CATPart, Broken12.1 -> C-REL | M1:The instance \"Broken12.1\" of \"BRK\" was replaced."},
  };
  int i = 0;
  for (const Row& R : Rows) {
    const std::string Name = "Broken" + std::to_string(++i) + ".1";
    EXPECT_EQ(R.pcExpected, Replace(Rep(R.pcRepKey), kdn_psn_fixture::PsnChildNamed(spBrk, Name.c_str()), nullptr))
        << R.pcRepKey;
  }
  // (A replaced instance comes after the others.)
  EXPECT_EQ("Broken9.1 -> , Broken10.1 -> , Broken11.1 -> , Broken1.1 -> C-NOMAIN, Broken2.1 -> C-HAS, "
            "Broken3.1 -> C-NO, Broken4.1 -> C-MISS, Broken5.1 -> C-EXT, Broken6.1 -> FILE, Broken7.1 -> FILENEW, "
            "Broken8.1 -> C-MINE, Broken12.1 -> C-REL",
            Children(spBrk));
  // New documents where PDM has none; the files that were there unchanged;
  // nothing outside the folder.
  EXPECT_EQ("C-EXT.CATProduct[C-EXT] C-NOMAIN.CATPart[C-NOMAIN] C-REL.CATPart[C-REL] CLASH.CATPart[OTHER] "
            "FILE.CATPart[FILE] FILENEW.CATPart[FILENEW] HAS.CATPart[C-HAS] MINE.CATPart[C-MINE] MISS.CATPart[C-MISS] "
            "NO.CATPart[C-NO]",
            ExMapListing());
  EXPECT_FALSE(std::filesystem::exists(m_Folder / "EVIL.CATPart"));
}

TEST_F(SyncReplace, AnInstanceOfTheRightTypeIsKeptAndARootIsNotReplaced) {
  const std::string Before = ExMapListing();
  struct Row {
    const char* pcTarget;
    const char* pcExpected;
  } Rows[] = {
      {nullptr, "ok, CATPart, PartA.1 -> PART-A"},
      {"CATPart", "ok, CATPart, PartA.1 -> PART-A"},
      // an empty target type asks for no type
      {"", "ok, CATPart, PartA.1 -> PART-A"},
  };
  for (const Row& R : Rows)
    EXPECT_EQ(R.pcExpected, Replace(Rep("C-NOMAIN"), m_S.spPartA1, R.pcTarget)) << (R.pcTarget ? R.pcTarget : "null");
  // Another type is asked for: ASM has no father, so nothing is made.
  EXPECT_EQ("fail, CATProduct,  -> ASM", Replace(Rep("C-NOMAIN"), m_S.spRoot, "CATPart"));
  EXPECT_EQ(Before, ExMapListing()) << "no document made for an instance that cannot be replaced";
  // Arguments.
  CATIProduct_var spProduct = m_S.spPartA1, spNull;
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
