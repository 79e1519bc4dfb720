// Hostile PDM data and exchange-folder states against the tree
// synchronisation: files of the exchange folder that are not what PDM
// describes, names from PDM that are no plain file name, and what the user
// is told about them.

#include <filesystem>
#include <fstream>
#include <string>

#include "KDNSyncBTestHelper.h"
#include "KDNSyncTestFixture.h"
#include "KDNSyncUtil.h"
#include "KDNSyncUtilTestAccess.h"

namespace sync_review_test {

using kdn_sync_b_test::DocText;
using kdn_test::Narrow;
using kdn_test::Outcome;

class SyncReview : public SyncTest {
 protected:
  std::string Documents() const { return kdn_sync_b_test::FolderDocuments(m_ExMap); }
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
};

// Without a template, an exchange-folder file of the part's name that holds another document is not attached.
TEST_F(SyncReview, WithoutATemplateAFileOfThePartsNameHoldingAnotherDocumentIsNotAttached) {
  BuildCatia("ASM.CATProduct\n  PartA.1 PART-A.CATPart\n");
  WriteExMapFile("MINE.CATPart", DocText("CATPart", "MINE"));    // the user's own, not uploaded yet
  WriteExMapFile("CLASH.CATPart", DocText("CATPart", "OTHER"));  // a file of that name holding another document
  struct Row {
    const char *pcPartNumber, *pcExpected;
  } Rows[] = {
      {"MINE", "ok, MINE.1 -> MINE | M1:The file \"MINE.CATPart\" already exists in the exchange folder."},
      {"CLASH",
       "fail | M1:The file \"CLASH.CATPart\" of the exchange folder holds the document \"OTHER\", not \"CLASH\" as PDM "
       "describes it: it was left as it is, and nothing was attached or replaced in its place."},
  };
  for (const Row& R : Rows) {
    CATIProduct_var spParent = m_spRoot, spChild;
    unsigned char bAddTemporary = FALSE;
    const HRESULT hr = KDNSyncUtil::AttachNewV5Node("CATPart", R.pcPartNumber, "", bAddTemporary, &spParent, &spChild);
    EXPECT_EQ(R.pcExpected, Result(hr, spChild)) << R.pcPartNumber;
  }
  EXPECT_EQ("ASM [CATProduct] dirty\n"
            "  PartA.1 -> PART-A [CATPart]\n"
            "  MINE.1 -> MINE [CATPart]\n",
            ProductTree());
  EXPECT_EQ("ASM.CATProduct[ASM] CLASH.CATPart[OTHER] MINE.CATPart[MINE] PART-A.CATPart[PART-A]", Documents());
}

// A file name from PDM refused on the attach road reaches the information list, though the surplus handling goes on.
TEST_F(SyncReview, ARefusedFileNameFromPdmIsToldInTheInformationList) {
  LoadPdm("FA (CATProduct file ASM.CATProduct, pn=ASM, KdnVersion=1, KdnPdmFileObjInfo=ASM/CATProduct)\n"
          "FA -[CAD:K.1]-> FK (CATPart file KDNDownloadedFiles.xml, pn=K, KdnVersion=1, KdnPdmFileObjInfo=K/CATPart)\n"
          "FA -[CAD:D.1]-> FD (CATPart file ../D.CATPart, pn=D, KdnVersion=1, KdnPdmFileObjInfo=D/CATPart)\n");
  const KDNIRepNode_var spRoot = ShowInWindow("FA");
  BuildCatia("ASM.CATProduct\n");
  WriteExMapFile("KDNDownloadedFiles.xml", "<downloads/>");
  const std::string Before = ExMapFiles();
  const kdn_sync_test::LoadOutcome Outcome = Load(spRoot);
  EXPECT_EQ("ASM [CATProduct]\n", ProductTree());
  EXPECT_EQ(Before, ExMapFiles());
  EXPECT_FALSE(std::filesystem::exists(m_Folder / "D.CATPart"));
  for (const char* pcName : {"KDNDownloadedFiles.xml", "../D.CATPart"}) {
    const std::string Told = std::string("The name \"") + pcName + "\" that PDM gives cannot be used as a file name";
    EXPECT_NE(std::string::npos, InfoList().find(Told)) << pcName << " (" << Outcome.Error << "):\n" << InfoList();
  }
}

// PDM has a file: the exchange-folder file of its name replaces a broken instance only when it is that document.
TEST_F(SyncReview, AFileOfPdmsNameHoldingAnotherDocumentDoesNotReplaceABrokenInstance) {
  // The main file of a Component is a CATPart.
  m_SchemaXml.Replace("<object name=\"Component\" displayName=\"Component\" icon=\"I_Kdn\"/>",
                      "<object name=\"Component\" displayName=\"Component\" icon=\"I_Kdn\"><getFilteredModelsForPart>"
                      "<pdmTreeRef name=\"Models\"/></getFilteredModelsForPart></object>");
  m_SchemaXml.Add("<pdmTree name=\"Models\" displayName=\"Models\"><pdmTreeRel class=\"Part Document\" "
                  "direction=\"LEFT_TO_RIGHT\"><pdmTreeObj class=\"CATPart\"><pdmTreeObjPartToFileInfo "
                  "partClass=\"Component\" fileClass=\"CATPart\" fileType=\"Main\"/></pdmTreeObj></pdmTreeRel>"
                  "</pdmTree>");
  InstallSchema();
  for (const char* pcTree : {"C-HAS (Component)\nC-HAS -[DOC]-> F-HAS (CATPart file HAS.CATPart, pn=C-HAS, KdnHasFile=true)",
                             "F-FILE (CATPart file FILE.CATPart, pn=FILE, KdnHasFile=true)"}) {
    LoadPdm(pcTree);
    ShowInWindow(std::string(pcTree).substr(0, std::string(pcTree).find(' ')));
  }
  BuildCatia("BRK.CATProduct\n  Broken1.1 missing1.CATPart missing\n  Broken2.1 missing2.CATPart missing\n");
  // Files of the names PDM gives, holding documents PDM does not describe.
  WriteExMapFile("HAS.CATPart", DocText("CATPart", "OTHER"));
  WriteExMapFile("FILE.CATPart", DocText("CATPart", "OTHER-2"));
  const std::string Before = ExMapFiles();
  struct Row {
    const char *pcRepKey, *pcInstance, *pcExpected;
  } Rows[] = {
      {"C-HAS", "Broken1.1",
       "fail, BrokenLink | M1:The file \"HAS.CATPart\" of the exchange folder holds the document \"OTHER\", not "
       "\"C-HAS\" as PDM describes it: it was left as it is, and nothing was attached or replaced in its place."},
      {"F-FILE", "Broken2.1",
       "fail, BrokenLink | M1:The file \"FILE.CATPart\" of the exchange folder holds the document \"OTHER-2\", not "
       "\"FILE\" as PDM describes it: it was left as it is, and nothing was attached or replaced in its place."},
  };
  for (const Row& R : Rows) {
    CATIProduct_var spProduct = Product(R.pcInstance);
    CATUnicodeString usType;
    unsigned char bReset = FALSE;
    const HRESULT hr = KDNSyncUtil::ReplaceInstance(Rep(R.pcRepKey), &spProduct, &usType, &bReset, NULL);
    std::string Text = Outcome(hr) + ", " + Narrow(usType);
    for (const std::string& Entry : m_pGlobal->m_InfoList) Text += " | " + Entry;
    m_pGlobal->m_InfoList.clear();
    EXPECT_EQ(R.pcExpected, Text) << R.pcRepKey;
  }
  EXPECT_EQ("BRK [CATProduct]\n  Broken1.1 -> ? [BrokenLink]\n  Broken2.1 -> ? [BrokenLink]\n", ProductTree());
  EXPECT_EQ(Before, ExMapFiles());
}

// A structure missing in CATIA below a parent that is not the root is
// attached to its last level: the new instances are linked in the root's
// context.
TEST_F(SyncReview, AStructureMissingInCatiaIsAttachedToItsLastLevel) {
  // PDM: C0 -> C1 -> C2 -> C3 -> C4, one instance each; CATIA: C0 alone, the
  // other documents in the exchange folder.
  std::string Pdm = "F0 (CATProduct file C0.CATProduct, pn=C0, KdnVersion=1, KdnPdmFileObjInfo=C0/CATProduct)\n";
  for (int i = 1; i <= 4; i++) {
    const std::string I = std::to_string(i), Type = i == 4 ? "CATPart" : "CATProduct";
    Pdm += "F" + std::to_string(i - 1) + " -[CAD:L" + I + ".1]-> F" + I + " (" + Type + " file C" + I + "." + Type +
           ", pn=C" + I + ", KdnVersion=1, KdnPdmFileObjInfo=C" + I + "/" + Type + ")\n";
    WriteExMapFile("C" + I + "." + Type, DocText(Type, "C" + I));
  }
  LoadPdm(Pdm);
  const KDNIRepNode_var spRoot = ShowInWindow("F0");
  BuildCatia("C0.CATProduct\n");
  const kdn_sync_test::LoadOutcome Outcome = Load(spRoot);
  EXPECT_EQ(S_OK, Outcome.hr) << Outcome.Error;
  std::string Path;
  for (int i = 1; i <= 4; i++) {
    Path += (i > 1 ? "/L" : "L") + std::to_string(i) + ".1";
    EXPECT_TRUE(!!kdn_sync_test::ProductAt(m_spRoot, Path)) << Path << " is missing:\n" << ProductTree();
  }
}

// The walk's depth bound reached below a newly attached instance ends the
// synchronisation (the surplus handling only traces other failures).
TEST_F(SyncReview, TheDepthBoundEndsTheSynchronisationAlsoBelowANewInstance) {
  LoadPdm("F0 (CATProduct file C0.CATProduct, pn=C0, KdnVersion=1, KdnPdmFileObjInfo=C0/CATProduct)\n"
          "F0 -[CAD:L1.1]-> F1 (CATProduct file C1.CATProduct, pn=C1, KdnVersion=1, KdnPdmFileObjInfo=C1/CATProduct)\n"
          "F1 -[CAD:L2.1]-> F2 (CATPart file C2.CATPart, pn=C2, KdnVersion=1, KdnPdmFileObjInfo=C2/CATPart)\n");
  const KDNIRepNode_var spRoot = ShowInWindow("F0");
  WriteExMapFile("C1.CATProduct", DocText("CATProduct", "C1"));
  WriteExMapFile("C2.CATPart", DocText("CATPart", "C2"));
  BuildCatia("C0.CATProduct\n");
  // No level below the root: the first instance attached is one too many.
  KDNSyncUtilTestAccess::MaxSynchronizeDepth() = 0;
  const kdn_sync_test::LoadOutcome Outcome = Load(spRoot);
  EXPECT_EQ("KDNMessageUtil.SyncStructureTooDeep_1472", Outcome.Error) << ProductTree() << InfoList();
  KDNSyncUtilTestAccess::MaxSynchronizeDepth() = 1000;
}

}  // namespace sync_review_test
