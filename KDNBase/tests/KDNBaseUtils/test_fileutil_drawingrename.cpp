// An open drawing whose new PDM file object names it otherwise is saved under
// that name in the exchange folder and marked modified; its properties are
// written from the PDM either way. A file of that name that the user changed
// (or made) is never written over, and names that are no single path
// component are refused.

#include <string>
#include <vector>

#include "CATDftDrawingModel.h"
#include "CATICkeParm.h"
#include "CATIParmPublisher.h"
#include "CATKnowledgeModel.h"
#include "KDNDocUtilTestFixture.h"
#include "KDNFileUtil.h"
#include "KDNFileUtilExMapTestSupport.h"
#include "KDNFileUtilPdmTestNode.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSessionTestSupport.h"

namespace fileutil_drawingrename_tests {

using kdn_exmap_test::MTime;
using kdn_exmap_test::SetTimes;
using kdn_exmap_test::Utc;
using kdn_test::kAssertionFailed;
using kdn_test::Outcome;
namespace fs = std::filesystem;

class DrawingRenameTest : public KDNDocUtilTest {
 protected:
  void SetUp() override {
    KDNDocUtilTest::SetUp();
    Session(false);
  }
  void TearDown() override {
    CATKnowledgeModel::SetFunctionFactoryAvailable(TRUE);
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNDocUtilTest::TearDown();
  }
  static void Session(bool bIndependentNames) {
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNSessionAttrs Attrs = {{"CatiaFileType", "CAD"},
                             {"CATPartType", "CAD Part"},
                             {"CATProductType", "CAD Assembly"},
                             {"CATDrawingType", "CAD Drawing"}};
    if (bIndependentNames) Attrs.push_back({"IndependentNativeFileName", "true"});
    ASSERT_EQ(S_OK, KDNStoreSession(Attrs));
  }
  // The new file object of a drawing: its PDM object name and the CATIA file
  // name the PDM holds for it; unless bWithoutAttributes, the drawing
  // attribute "Note" it gives the drawing is "from pdm".
  static KDNIPdmNode_var FileObject(const char* iObjectName, const char* iFileName, const char* iClass = "CAD Drawing",
                                    bool bWithoutAttributes = false) {
    KDNFileUtilPdmTestNode* pNode = nullptr;
    KDNIPdmNode_var spNode = KDNFileUtilPdmTestNode::Make("DRW-1", iClass, &pNode);
    pNode->m_Info[KDNPdmSessionUtil::GetFileNameAttr().ConvertToStdString()] = iFileName;
    pNode->m_Info["KdnPdmFileObjInfo"] = std::string(iObjectName) + "/CAD Drawing";
    for (const char* pcPermission : {"KdnIsEditAllowed", "KdnIsCheckOutAllowed", "KdnIsLatestVersion"})
      pNode->m_Info[pcPermission] = "true";
    if (!bWithoutAttributes) {
      pNode->m_Info[KDNPdmSessionUtil::GetDrwAttrNamesKdnAttr().ConvertToStdString()] = "{Note}";
      pNode->m_Info[KDNPdmSessionUtil::GetDrwAttrValuesKdnAttr().ConvertToStdString()] = "{from pdm}";
    }
    return spNode;
  }
  // An open drawing saved in the exchange folder under the name, its
  // parameter "Note" "old".
  CATDocument* Drawing(const char* iFileName) {
    CATDocument* pDrawing = NewDoc("CATDrawing");
    EXPECT_EQ(S_OK, CATDftDrawingModel::AddParameter(*pDrawing, "Note", "String", "old"));
    EXPECT_EQ(S_OK, CATDocumentServices::SaveAs(*pDrawing, ExMapPath(iFileName).c_str()));
    return pDrawing;
  }
  // The drawing's "Note".
  static std::string Note(CATDocument* pDrawing) {
    CATListValCATISpecObject_var Children;
    CATIParmPublisher_var(CATDftDrawingModel::GetDrawing(*pDrawing))->GetAllChildren("CATICkeParm", Children);
    for (int i = 1; i <= Children.Size(); ++i) {
      CATICkeParm_var spParm(Children[i]);
      if (spParm->Name() != "Note") continue;
      CATUnicodeString usValue;
      spParm->GetValueText(usValue);
      return usValue.ConvertToStdString();
    }
    return "(none)";
  }
  static std::string Name(CATDocument* pDocument) {
    return fs::path(pDocument->StorageName().ConvertToStdString()).filename().string();
  }
};

// Kept, saved under the PDM name (exactly compared, case counts), and with
// independent file names the whole file name compared: the drawing that
// carries it already is not saved again.
TEST_F(DrawingRenameTest, KeptOrSavedUnderThePdmName) {
  struct Row {
    const char* pcWhy;
    bool bIndependent;
    const char* pcDocument;
    const char* pcObjectName;
    const char* pcFileName;
    const char* pcAfter;  // file name of the document afterwards
    bool bSaved;
  } const Rows[] = {
      {"same name", false, "Sheet-A.CATDrawing", "Sheet-A", "whatever.CATDrawing", "Sheet-A.CATDrawing", false},
      {"other name", false, "Sheet-B.CATDrawing", "4711-00-DRW", "x.CATDrawing", "4711-00-DRW.CATDrawing", true},
      {"other case", false, "Sheet-C.CATDrawing", "sheet-c", "x.CATDrawing", "sheet-c.CATDrawing", true},
      {"independent, same file name", true, "Sheet-D.CATDrawing", "4712", "Sheet-D.CATDrawing",
       "Sheet-D.CATDrawing", false},
      {"independent, other file name", true, "Sheet-E.CATDrawing", "Sheet-E", "4713.CATDrawing", "4713.CATDrawing",
       true},
  };
  StartTracing("ON1");
  // Once with a file object that gives the drawing no attributes (the
  // drawing is modified by the save alone), once with one that does.
  for (const bool bWithAttributes : {false, true}) {
    for (const Row& R : Rows) {
      SCOPED_TRACE(std::string(R.pcWhy) + (bWithAttributes ? ", with attributes" : ""));
      Session(R.bIndependent);
      CATDocument* pDrawing = Drawing(R.pcDocument);
      ASSERT_FALSE(pDrawing->IsDirty());
      Output();
      EXPECT_EQ("ok", Outcome(KDNFileUtil::RenameDrwDocInSessionIfNecessary(
                          FileObject(R.pcObjectName, R.pcFileName, "CAD Drawing", !bWithAttributes), pDrawing)));
      EXPECT_EQ(R.pcAfter, Name(pDrawing));
      EXPECT_EQ(R.bSaved || bWithAttributes, static_cast<bool>(pDrawing->IsDirty()));
      EXPECT_EQ(R.bSaved, fs::exists(ExMapFile(R.pcAfter)) && std::string(R.pcAfter) != R.pcDocument);
      // The properties are written into the drawing, saved or not.
      EXPECT_EQ(bWithAttributes ? "from pdm" : "old", Note(pDrawing));
      const std::string sTrace = Output();
      EXPECT_EQ(R.bSaved, sTrace.find("-> saved as '" + std::string(R.pcAfter) + "'.") != std::string::npos)
          << sTrace;
      ASSERT_EQ(S_OK, CATDocumentServices::Remove(*pDrawing));
      fs::remove(ExMapFile(R.pcAfter));
    }
  }
}

// An exchange-folder file of the PDM name is written over only when it is
// unchanged since its download; one the user changed, one never downloaded,
// a link or a folder stays, and the drawing keeps its name.
TEST_F(DrawingRenameTest, AFileOfThePdmNameIsReplacedOnlyWhenUnchangedSinceItsDownload) {
  struct Row {
    const char* pcWhy;
    bool bRefused;
  } const Rows[] = {{"never downloaded", true},  // first: no record of the name yet
                    {"a link", true},
                    {"a folder", true},
                    {"downloaded, changed since", true},
                    {"downloaded, unchanged", false}};
  const fs::path Target = ExMapFile("4711.CATDrawing");
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.pcWhy);
    fs::remove_all(Target);
    const std::string sWhy = R.pcWhy;
    if (sWhy == "a link") {
      std::ofstream(m_Folder / "elsewhere.CATDrawing") << "elsewhere";
      fs::create_symlink(m_Folder / "elsewhere.CATDrawing", Target);
    } else if (sWhy == "a folder") {
      fs::create_directory(Target);
    } else {
      WriteExMapFile("4711.CATDrawing", "the old drawing");
      SetTimes(Target, -1, Utc(2024, 1, 15));
      if (sWhy != "never downloaded")
        ASSERT_EQ("ok", Outcome(KDNGlobVarsUtil::SetDownloadedFileInformation("4711.CATDrawing", "2024-01-15T12:00:00")));
      if (sWhy == "downloaded, changed since") SetTimes(Target, -1, Utc(2024, 2, 1));
    }
    CATDocument* pDrawing = Drawing(("Sheet-" + std::to_string(&R - Rows) + ".CATDrawing").c_str());
    const std::string sBefore = Name(pDrawing);
    const std::string sOutcome =
        Outcome(KDNFileUtil::RenameDrwDocInSessionIfNecessary(FileObject("4711", "x.CATDrawing"), pDrawing));
    if (R.bRefused) {
      EXPECT_EQ(0u, sOutcome.rfind(kAssertionFailed + "KDNSaveAsMayReplace", 0)) << sOutcome;
      EXPECT_EQ(sBefore, Name(pDrawing));
      EXPECT_FALSE(pDrawing->IsDirty());
      EXPECT_EQ("old", Note(pDrawing));
      if (sWhy == "a link") EXPECT_EQ("elsewhere", ReadExMapFile("4711.CATDrawing"));
      if (sWhy == "a folder") EXPECT_TRUE(fs::is_directory(Target));
      if (sWhy[0] != 'a') EXPECT_EQ("the old drawing", ReadExMapFile("4711.CATDrawing"));
    } else {
      EXPECT_EQ("ok", sOutcome);
      EXPECT_EQ("4711.CATDrawing", Name(pDrawing));
      EXPECT_NE("the old drawing", ReadExMapFile("4711.CATDrawing"));
      EXPECT_EQ("from pdm", Note(pDrawing));
    }
    ASSERT_EQ(S_OK, CATDocumentServices::Remove(*pDrawing));
  }
}

// Refused before the drawing is touched: PDM names that are no single path
// component, a node that is no CATIA file object, a missing node or drawing.
// A failed property update is only traced.
TEST_F(DrawingRenameTest, RefusedBeforeTheDrawingIsTouched) {
  CATDocument* pDrawing = Drawing("Sheet.CATDrawing");
  // (The object name is the text before the last "/" of the object
  // information.)
  for (const char* pcName : {"../evil", "", "..", "a\nb"}) {
    SCOPED_TRACE(pcName);
    const std::string sOutcome =
        Outcome(KDNFileUtil::RenameDrwDocInSessionIfNecessary(FileObject(pcName, "x.CATDrawing"), pDrawing));
    EXPECT_EQ(0u, sOutcome.rfind(kAssertionFailed, 0)) << sOutcome;
  }
  Session(true);
  for (const char* pcName : {"../evil.CATDrawing", "sub/evil.CATDrawing"}) {
    SCOPED_TRACE(pcName);
    const std::string sOutcome =
        Outcome(KDNFileUtil::RenameDrwDocInSessionIfNecessary(FileObject("x", pcName), pDrawing));
    EXPECT_EQ(0u, sOutcome.rfind(kAssertionFailed, 0)) << sOutcome;
  }
  Session(false);
  EXPECT_EQ(kAssertionFailed + "bIsCatiaFileNode",
            Outcome(KDNFileUtil::RenameDrwDocInSessionIfNecessary(FileObject("4711", "x.CATDrawing", "Part"),
                                                                  pDrawing)));
  EXPECT_EQ("NoInterfaceERR_1002 spIPdmNodeOnNewCatDrwNode",
            Outcome(KDNFileUtil::RenameDrwDocInSessionIfNecessary(KDNIPdmNode_var(), pDrawing)));
  EXPECT_EQ(kAssertionFailed + "pDrwDoc != NULL",
            Outcome(KDNFileUtil::RenameDrwDocInSessionIfNecessary(FileObject("4711", "x.CATDrawing"), nullptr)));
  EXPECT_EQ("Sheet.CATDrawing", Name(pDrawing));
  EXPECT_FALSE(pDrawing->IsDirty());
  EXPECT_EQ("old", Note(pDrawing));
  EXPECT_FALSE(fs::exists(m_Folder / "evil.CATDrawing"));
  EXPECT_FALSE(fs::exists(m_Folder / "evil"));

  // Without CATIA's function factory the drawing parameter the PDM adds
  // cannot be made: the property update fails, which is traced only.
  CATKnowledgeModel::SetFunctionFactoryAvailable(FALSE);
  StartTracing("ON1");
  Output();
  const KDNIPdmNode_var spAdding = FileObject("Sheet", "x.CATDrawing");
  KDNFileUtilPdmTestNode* pAdding = dynamic_cast<KDNFileUtilPdmTestNode*>(static_cast<CATBaseUnknown*>(spAdding));
  ASSERT_NE(nullptr, pAdding);
  pAdding->m_Info[KDNPdmSessionUtil::GetDrwAttrNamesKdnAttr().ConvertToStdString()] = "{Added}";
  EXPECT_EQ("ok", Outcome(KDNFileUtil::RenameDrwDocInSessionIfNecessary(spAdding, pDrawing)));
  EXPECT_EQ("old", Note(pDrawing));
  const std::string sTrace = Output();
  EXPECT_NE(std::string::npos, sTrace.find("spFuncFact is not available")) << sTrace;

  EXPECT_EQ("-DUPLICATE", KDNFileUtil::GetDrawingFilenameExtForDuplicate().ConvertToStdString());
}

}  // namespace fileutil_drawingrename_tests
