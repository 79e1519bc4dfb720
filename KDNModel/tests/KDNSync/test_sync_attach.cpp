// Attaching documents under ASM: new documents from no template, a template
// of the exchange folder or of a folder, the missing template; files of
// CATIA file objects shown in a PDM window (add-temporary prefix, shape files
// registered in the load registry); the exchange folder before and after,
// where an existing file of the target name is attached, never copied over,
// a file holding another document is left alone and told, and names that
// are no plain file name are refused.

#include <filesystem>
#include <fstream>

#include "KDNArchiveManager.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIPsnNode.h"
#include "KDNLoadManager.h"
#include "KDNSpecialLinkInfo.h"
#include "KDNSyncBTestHelper.h"
#include "KDNSyncTestFixture.h"
#include "KDNSyncUtil.h"

namespace sync_attach_test {

using kdn_sync_b_test::DocText;
using kdn_test::Narrow;
using kdn_test::Outcome;

class SyncAttach : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    Session({{"DefaultCatPrtTemplateFileName", "TPL"}, {"CATCgrType", "cgr"}});
    m_SchemaXml.Add("<templateFiles loadFrom=\"LOAD-FROM\"/>");
    InstallSchema();
    BuildCatia("ASM.CATProduct\n  PartA.1 PART-A.CATPart\n");
  }
  void LoadFrom(const std::string& iLoadFrom) {
    m_SchemaXml.Replace("loadFrom=\"" + m_LoadFrom + "\"", "loadFrom=\"" + iLoadFrom + "\"");
    m_LoadFrom = iLoadFrom;
    InstallSchema();
  }
  // Outcome, new child and information list (emptied) of one attach.
  std::string Result(HRESULT hr, const CATIProduct_var& spChild) {
    std::string Text = Outcome(hr);
    if (!!spChild) {
      CATUnicodeString usName;
      spChild->GetPrdInstanceName(usName);
      Text += ", " + Narrow(usName) + " -> " + Narrow(spChild->GetPartNumber());
    }
    for (const std::string& Entry : m_pGlobal->m_InfoList) Text += " | " + Entry;
    m_pGlobal->m_InfoList.clear();
    return Text;
  }
  std::string AttachNew(const char* iType, const char* iPartNumber) {
    CATIProduct_var spParent = m_spRoot, spChild;
    unsigned char bAddTemporary = FALSE;
    const HRESULT hr = KDNSyncUtil::AttachNewV5Node(iType, iPartNumber, "", bAddTemporary, &spParent, &spChild);
    return Result(hr, spChild);
  }
  // The file objects, each a window root.
  void ShowFiles(const std::vector<std::string>& iLines) {
    for (const std::string& Line : iLines) {
      LoadPdm(Line);
      ShowInWindow(Line.substr(0, Line.find(' ')));
    }
  }
  std::string Documents() const { return kdn_sync_b_test::FolderDocuments(m_ExMap); }
  std::string m_LoadFrom = "LOAD-FROM";
};

TEST_F(SyncAttach, NewDocumentsComeFromTheTemplateOrAreEmptyAndNeverReplaceAFile) {
  const std::filesystem::path Templates = m_Folder / "templates";
  std::filesystem::create_directories(Templates);
  std::ofstream(Templates / "TPL.CATPart", std::ios::binary) << "CATStandInDocument\t1\tCATPart\nproduct\t1\tFOLDER-TPL\nend\n";
  WriteExMapFile("TPL.CATPart", DocText("CATPart", "PDM-TPL"));
  WriteExMapFile("MINE.CATPart", DocText("CATPart", "MINE"));    // the user's own, not uploaded yet
  WriteExMapFile("CLASH.CATPart", DocText("CATPart", "OTHER"));  // a file of that name holding another document
  EXPECT_EQ("ASM.CATProduct[ASM] CLASH.CATPart[OTHER] MINE.CATPart[MINE] PART-A.CATPart[PART-A] TPL.CATPart[PDM-TPL]",
            Documents());
  struct Row {
    const char *pcLoadFrom, *pcType, *pcPartNumber, *pcExpected;
  } Rows[] = {
      // no template source: an empty new document, whatever templates are named
      {"", "CATPart", "NEW-1", "ok, NEW-1.1 -> NEW-1"},
      // "PDM": the template of the exchange folder is copied onto the part
      // number's name and that copy attached under the part number
      {"PDM", "CATPart", "NEW-2", "ok, NEW-2.1 -> NEW-2"},
      // a folder: its template
      {"TEMPLATES", "CATPart", "NEW-3", "ok, NEW-3.1 -> NEW-3"},
      // no CATProduct template is named: an empty new CATProduct
      {"PDM", "CATProduct", "NEW-4", "ok, NEW-4.1 -> NEW-4"},
      // the part's own file is attached, not overwritten by the template
      {"PDM", "CATPart", "MINE", "ok, MINE.1 -> MINE"},
      // a file of the name holding another document: left alone, told, nothing attached
      {"PDM", "CATPart", "CLASH",
       "fail | M1:The file \"CLASH.CATPart\" of the exchange folder holds the document \"OTHER\", not \"CLASH\" as PDM "
       "describes it: it was left as it is, and nothing was attached or replaced in its place."},
      // part numbers that would name a file outside the exchange folder
      {"PDM", "CATPart", "../EVIL", "KDNMessageUtil.FileNameFromPdmNotAllowed_1441 ../EVIL.CATPart"
       " | M1:The name \"../EVIL.CATPart\" that PDM gives cannot be used as a file name in the exchange folder: it must be one plain file name and none of the names this program keeps for itself there."},
      {"", "CATPart", "A/B", "KDNMessageUtil.FileNameFromPdmNotAllowed_1441 A/B.CATPart"
       " | M1:The name \"A/B.CATPart\" that PDM gives cannot be used as a file name in the exchange folder: it must be one plain file name and none of the names this program keeps for itself there."},
  };
  for (const Row& R : Rows) {
    LoadFrom(std::string(R.pcLoadFrom) == "TEMPLATES" ? Templates.string() : R.pcLoadFrom);
    EXPECT_EQ(R.pcExpected, AttachNew(R.pcType, R.pcPartNumber)) << R.pcLoadFrom << " " << R.pcPartNumber;
  }
  EXPECT_EQ("ASM [CATProduct] dirty\n"
            "  PartA.1 -> PART-A [CATPart]\n"
            "  NEW-1.1 -> NEW-1 [CATPart]\n"
            "  NEW-2.1 -> NEW-2 [CATPart] dirty\n"
            "  NEW-3.1 -> NEW-3 [CATPart] dirty\n"
            "  NEW-4.1 -> NEW-4 [CATProduct]\n"
            "  MINE.1 -> MINE [CATPart]\n",
            ProductTree());
  // The copies carry the template's document as copied; the files that were
  // there are unchanged; nothing was written outside the folder.
  // (New empty documents are saved under CATIA's names for new documents.)
  EXPECT_EQ("ASM.CATProduct[ASM] CLASH.CATPart[OTHER] MINE.CATPart[MINE] NEW-2.CATPart[PDM-TPL] "
            "NEW-3.CATPart[FOLDER-TPL] PART-A.CATPart[PART-A] Part1.CATPart[NEW-1] Product1.CATProduct[NEW-4] "
            "TPL.CATPart[PDM-TPL]",
            Documents());
  EXPECT_FALSE(std::filesystem::exists(m_Folder / "EVIL.CATPart"));

  // A template named but missing from its source.
  std::filesystem::remove(ExMapFile("TPL.CATPart"));
  LoadFrom("PDM");
  EXPECT_EQ("KDNMessageUtil.TemplateFileNotFound_1133 " + (m_ExMap / "TPL.CATPart").string(), AttachNew("CATPart", "NEW-5"));
  EXPECT_FALSE(std::filesystem::exists(ExMapFile("NEW-5.CATPart")));
}

TEST_F(SyncAttach, AFailedAttachOfAFileIsToldOnceAndFails) {
  CATIProduct_var spParent = m_spRoot, spChild;
  unsigned char bAddTemporary = FALSE;
  const HRESULT hr =
      KDNSyncUtil::AttachV5Node("CATDrawing", "DRW-1", "DRW-1.CATDrawing", bAddTemporary, &spParent, &spChild, NULL);
  EXPECT_EQ("HResultFailedERR_1001 KDNPsnTreeUtil::AttachPsnNode | M1:The document \"DRW-1.CATDrawing\" could not be attached to \"ASM\".", Result(hr, spChild));
  EXPECT_EQ(kdn_test::kAssertionFailed + "!usFileNameOfChildNode.IsNull()",
            Outcome(KDNSyncUtil::AttachV5Node("CATPart", "P", "", bAddTemporary, &spParent, &spChild, NULL)));
  EXPECT_EQ(kdn_test::kAssertionFailed + "!usPartNumberOfChildNode.IsNull()",
            Outcome(KDNSyncUtil::AttachNewV5Node("CATPart", "", "", bAddTemporary, &spParent, &spChild)));
}

TEST_F(SyncAttach, TheFileOfACatiaFileObjectIsAttachedUnderItsNames) {
  ShowFiles({"F-A (CATPart file FA.CATPart, pn=FA)", "F-T (CATPart file FT.CATPart, pn=FT)",
             "F-C (cgr file FC.cgr, pn=FC, KdnVersion=1, KdnPdmFileObjInfo=FC/cgr)",
             "F-E (CATPart file ../FE.CATPart, pn=FE)"});
  WriteExMapFile("FA.CATPart", DocText("CATPart", "FA"));
  WriteExMapFile("TMP3_FT.CATPart", DocText("CATPart", "FT"));
  struct Row {
    const char *pcKey, *pcPrefix;
    unsigned char bAddTemporary;
    const char *pcPartNumberToUse, *pcExpected;
  } Rows[] = {
      {"F-A", "", FALSE, "", "ok, FA.1 -> FA"},
      // add-temporary: the prefix goes before the file name and the part number
      {"F-T", "TMP3_", TRUE, "", "ok, TMP3_FT.1 -> TMP3_FT"},
      // a shape file
      {"F-C", "", FALSE, "", "ok, FC.1 -> FC"},
      // the part number of the parent: told, then refused by the attach
      {"F-A", "", FALSE, "ASM", "HResultFailedERR_1001 spParentProducts->AddComponent"},
      {"F-E", "", FALSE, "", "KDNMessageUtil.FileNameFromPdmNotAllowed_1441 ../FE.CATPart"},
  };
  for (const Row& R : Rows) {
    CATIProduct_var spParent = m_spRoot, spChild;
    unsigned char bAddTemporary = R.bAddTemporary;
    const HRESULT hr = KDNSyncUtil::AttachV5Node(Rep(R.pcKey), bAddTemporary, R.pcPrefix, &spParent, &spChild, NULL,
                                                 R.pcPartNumberToUse);
    const std::string Text = Result(hr, spChild);
    EXPECT_EQ(R.pcExpected, Text.substr(0, Text.find(" | "))) << R.pcKey << ": " << Text;
    if (SUCCEEDED(hr)) {
      // The name CATIA gave the new instance is kept as its original name.
      CATUnicodeString usName, usOriginal;
      ASSERT_EQ(S_OK, spChild->GetPrdInstanceName(usName));
      ASSERT_EQ(S_OK, KDNIPsnNode_var(spChild)->GetOriginalInstanceName(&usOriginal));
      EXPECT_EQ(usName.ConvertToStdString(), usOriginal.ConvertToStdString()) << R.pcKey;
    }
    if (std::string(R.pcPartNumberToUse) == "ASM")
      EXPECT_NE(std::string::npos, Text.find("The part number \"ASM\" of ")) << Text;
  }
  // The shape file is known to the load registry under its part number; the
  // CATPart is not registered here.
  KDNIPdmNode_var spFile;
  EXPECT_EQ(S_OK, g_KDNLoadManager.GetPdmFileForPartNumber(KDNIPdmUpdCtx_var(), "FC", &spFile, LINK_INFO_DEFAULT));
  EXPECT_TRUE(!!spFile);
  spFile = NULL_var;
  kdn_test::ForgetError(g_KDNLoadManager.GetPdmFileForPartNumber(KDNIPdmUpdCtx_var(), "FA", &spFile, LINK_INFO_DEFAULT));
  EXPECT_TRUE(!spFile);
  EXPECT_EQ("ASM.CATProduct[ASM] FA.CATPart[FA] PART-A.CATPart[PART-A] TMP3_FT.CATPart[FT]", Documents());
}

TEST_F(SyncAttach, APackedStructureIsAttachedAsItsRootDocumentWhenTheRootNamesItsPartNumber) {
  Session({{"RVQArchiveType", "Document"}});
  ShowFiles({"F-R (Document file PACK.rvq, pn=4711, ArchiveContentFileName=PACK.xml)"});
  WriteExMapFile("PACK.xml",
                 "<RVQArchive><Root><PartData><AttributeList><Attribute Name=\"FILENAME\">4711.CATProduct"
                 "</Attribute></AttributeList></PartData><Children/></Root></RVQArchive>");
  ASSERT_TRUE(g_KDNArchiveManager.Read(ExMapFile("PACK.xml").c_str()));
  WriteExMapFile("4711.CATProduct", DocText("CATProduct", "4711"));
  struct Row {
    const char* pcPartNumberToUse;
    std::string Expected;
  } Rows[] = {
      {"", "ok, 4711.1 -> 4711"},
      // the root file does not name the part number: refused
      {"4712", kdn_test::kAssertionFailed + std::string("usRootName == usPartNumber")},
  };
  for (const Row& R : Rows) {
    CATIProduct_var spParent = m_spRoot, spChild;
    unsigned char bAddTemporary = FALSE;
    const HRESULT hr = KDNSyncUtil::AttachV5Node(Rep("F-R"), bAddTemporary, "", &spParent, &spChild, NULL,
                                                 R.pcPartNumberToUse);
    EXPECT_EQ(R.Expected, Result(hr, spChild)) << R.pcPartNumberToUse;
  }
  EXPECT_EQ("ASM [CATProduct] dirty\n  PartA.1 -> PART-A [CATPart]\n  4711.1 -> 4711 [CATProduct]\n", ProductTree());
  g_KDNArchiveManager.Empty();
}

}  // namespace sync_attach_test
