// The special fields of a create form filled from the document about to be
// created: part number from the root product, file name from the storage
// name, a value already there kept, drawings without a root product, a
// drawing's derived fields from the PDM file it shows, the autoname fields
// with and without a rule of the session; and the document of a
// synchronisation node.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../KDNUIBase/KDNFormFrameTestSupport.h"
#include "CATDlgEditor.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATIEditor.h"
#include "CATIPrdProperties.h"
#include "CATIProduct.h"
#include "KDNAttrsBaseDialog.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNDocUtil.h"
#include "KDNDrawingUtil.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNResponseXmlTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNodeCont.h"
#include "KDNPdmGraphUtil.h"

namespace attrs_special_test {

using namespace kdn_formframe_test;
using kdn_test::Narrow;

// A synchronisation node of the test: a product, a drawing or neither.
class SpecialNodeForSync : public KDNCatiaNodeForSync {
 public:
  SpecialNodeForSync()
      : KDNCatiaNodeForSync("partPdmNodeForSync", "filePdmNodeForSync", KDNIPdmUpdCtx_var(), FALSE) {}
  void SetProduct(const CATIProduct_var& spProduct) { m_spIProduct = spProduct; }
  void SetDrawing(const CATIEditor_var& spDrawing) { m_spIEditorOnDrw = spDrawing; }
};

class AttrsSpecialTest : public FormFrameTest {
 protected:
  void SetUp() override {
    FormFrameTest::SetUp();
    m_Folder = NewFolder();
    m_pBase = new KDNAttrsBaseDialog(Window(), "TSTSpecialDialog", CATDlgWndBtnOKCancel, NULL_var);
  }
  void TearDown() override {
    if (m_pBase) m_pBase->RequestDelayedDestruction();
    for (CATDocument* pDocument : m_Documents) CATDocumentServices::Remove(*pDocument);
    KDNPdmSessionUtil::SetAutonameRule(CATUnicodeString());
    FormFrameTest::TearDown();
    std::error_code Ignored;
    std::filesystem::remove_all(m_Folder, Ignored);
  }
  static std::string NewFolder() {
    std::string Template = "/tmp/kdn-special-XXXXXX";
    return ::mkdtemp(Template.data()) ? Template : std::string();
  }
  // A new document of the type saved as the file name, its root product
  // (when it has one) numbered.
  CATDocument* Document(const char* pcType, const std::string& iFileName, const char* pcPartNumber = nullptr) {
    CATDocument* pDocument = nullptr;
    EXPECT_EQ(S_OK, CATDocumentServices::New(pcType, pDocument));
    if (!pDocument) return nullptr;
    m_Documents.push_back(pDocument);
    if (pcPartNumber) {
      CATIProduct_var spRoot;
      EXPECT_EQ(S_OK, KDNDocUtil::GetDocumentRootProduct(*pDocument, &spRoot));
      if (!!spRoot) spRoot->SetPartNumber(pcPartNumber);
    }
    EXPECT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, (m_Folder + "/" + iFileName).c_str()));
    return pDocument;
  }
  // The form with its check box holding a value (a refresh of the widgets
  // needs one).
  KDNFormAttrListCont* Form() {
    KDNFormAttrListCont* pCont = Built("FrameForm");
    EXPECT_EQ(S_OK, FieldOf(pCont, "fr_flag")->SetValue("N", FALSE, FALSE));
    return pCont;
  }
  // "held value/widget text" of the field, "(output, insensitive)" added.
  static std::string Shown(KDNFormAttrListCont* pCont, const char* pcName) {
    KDNDialogElementContainer* pField = FieldOf(pCont, pcName);
    CATDlgEditor* pEditor = dynamic_cast<CATDlgEditor*>(pField->GetDialogElement());
    std::string Text = Narrow(pField->GetValue()) + "/" + (pEditor ? Narrow(pEditor->GetText()) : "?");
    if (pField->GetMode() == "output") Text += " output";
    if (pEditor && pEditor->GetSensitivity() == CATDlgDisable) Text += " insensitive";
    return Text;
  }

  std::string m_Folder;
  KDNAttrsBaseDialog* m_pBase = nullptr;
  std::vector<CATDocument*> m_Documents;
};

TEST_F(AttrsSpecialTest, EmptyFieldsTakeThePartNumberAndTheFileNameFilledOnesKeepTheirs) {
  struct Case {
    const char* pcType;
    const char* pcFile;
    const char* pcNumberTyped;  // a default of the form; "" leaves the field empty
    const char* pcFileTyped;
    std::string number, file;
  } Cases[] = {
      {"CATPart", "Bracket_12.CATPart", "", "", "BR-12/BR-12", "Bracket_12/Bracket_12"},
      {"CATPart", "Bracket_12.CATPart", "P-7", "mine", "P-7/P-7", "mine/mine"},
      // The part number alone is shown too.
      {"CATPart", "Bracket_12.CATPart", "", "mine", "BR-12/BR-12", "mine/mine"},
      {"CATProduct", "Frame.CATProduct", "", "", "FR-1/FR-1", "Frame/Frame"},
      // A drawing has no root product: its part number stays as it is.
      {"CATDrawing", "Sheet.CATDrawing", "", "", "/", "Sheet/Sheet"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcFile + std::string(" ") + c.pcNumberTyped);
    KDNFormAttrListCont* pCont = Form();
    if (*c.pcNumberTyped) ASSERT_EQ(S_OK, FieldOf(pCont, "fr_number")->SetValue(c.pcNumberTyped, TRUE, FALSE));
    if (*c.pcFileTyped) ASSERT_EQ(S_OK, FieldOf(pCont, "fr_file")->SetValue(c.pcFileTyped, TRUE, FALSE));
    const char* pcNumber = std::string(c.pcType) == "CATPart" ? "BR-12" : "FR-1";
    CATDocument* pDocument = Document(c.pcType, c.pcFile, std::string(c.pcType) == "CATDrawing" ? nullptr : pcNumber);
    ASSERT_TRUE(pDocument);
    ASSERT_EQ("ok", kdn_test::Outcome(m_pBase->SetSpecialAttributeValuesForCreate(
                        pDocument, pCont, "CorrespondingPart", nullptr, NULL_var, FALSE)));
    EXPECT_EQ(c.number, Shown(pCont, "fr_number"));
    EXPECT_EQ(c.file, Shown(pCont, "fr_file"));
    // Derived fields stay empty without a PDM file to take them from.
    EXPECT_EQ("/", Shown(pCont, "fr_derived"));
    CATDocumentServices::Remove(*pDocument);
    m_Documents.pop_back();
    std::filesystem::remove(m_Folder + "/" + c.pcFile);
  }
}

// A new part's CATIA properties fill the form through the session's
// mappings, and the widgets show what the field took.
TEST_F(AttrsSpecialTest, APartsPropertiesFillTheFormThroughTheMappings) {
  ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaDefinition", "fr_text||File"}, {"CadDefinition", "fr_text||File"}}));
  KDNFormAttrListCont* pCont = Form();
  CATDocument* pDocument = Document("CATPart", "Arm.CATPart", "ARM-1");
  ASSERT_TRUE(pDocument);
  CATIProduct_var spRoot;
  ASSERT_EQ(S_OK, KDNDocUtil::GetDocumentRootProduct(*pDocument, &spRoot));
  ASSERT_EQ(S_OK, CATIPrdProperties_var(spRoot)->SetDefinition("Arm of the robot"));
  ASSERT_EQ("ok", kdn_test::Outcome(m_pBase->SetSpecialAttributeValuesForCreate(
                      pDocument, pCont, "CorrespondingPart", nullptr, NULL_var, FALSE)));
  EXPECT_EQ("Arm of the robot/Arm of the robot", Shown(pCont, "fr_text"));
  EXPECT_EQ("ARM-1/ARM-1", Shown(pCont, "fr_number"));
}

// A new drawing whose first link goes to a PDM file of the session: its
// empty derived field takes that file's attribute of the same name; a value
// already there stays. A drawing linked to a file PDM does not know keeps
// the field empty.
TEST_F(AttrsSpecialTest, ADrawingsDerivedFieldsTakeTheLinkedPdmFilesValues) {
  m_Schema.Uninstall();
  kdn_current_schema_test::SchemaXml Xml = FrameSchemaXml();
  Xml.Add("<updateCatiaLinksInPdm value=\"true\"/>\n<object name=\"CATPart\" displayName=\"Part file\" icon=\"I_Part\"/>");
  ASSERT_EQ(S_OK, m_Schema.Install(Xml)) << m_Schema.LastError();
  ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaFileType", "CATPart"},
                                   {"CATPartType", "CATPart"},
                                   {"CATProductType", "CATProduct"},
                                   {"CATDrawingType", "CATDrawing"}}));
  g_KDNLoadManager.CleanAllHashtables();
  // The linked part's CATIA file in the session's graph, registered as
  // loaded.
  namespace rx = kdn_response_xml;
  const std::string Response =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"seed\">" +
      rx::ObjectXml("K-BOLT", "CATPart",
                    rx::KdnInfoXml({{KDNPdmSessionUtil::GetFileNameAttr().ConvertToStdString(), "Bolt.CATPart"},
                                    {"KdnPdmFileObjInfo", "Bolt/CATPart"}}) +
                        rx::AttrXml("fr_derived", "Steel bolt")) +
      "</function></response>";
  ASSERT_EQ("ok", kdn_test::Outcome(KDNPdmGraphUtil::UpdatePdmGraph(
                      kdn_test::ParseDocument(Response.c_str()), nullptr, nullptr)));
  KDNIPdmNodeCont_var spGraph;
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spGraph));
  KDNIPdmNode_var spBolt;
  CATBoolean bFound = FALSE;
  ASSERT_EQ(S_OK, spGraph->GetPdmNodeByKey("K-BOLT", &spBolt, &bFound));
  ASSERT_TRUE(!!spBolt);
  ASSERT_EQ("ok", kdn_test::Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(spBolt, NULL, "", NULL_var, NULL)));
  const struct {
    const char* pcLink;   // the part the drawing shows
    const char* pcTyped;  // already in the field ("" none)
    std::string derived;
  } Cases[] = {{"Bolt.CATPart", "", "Steel bolt/Steel bolt"},
               {"Bolt.CATPart", "mine", "mine/mine"},
               {"Nut.CATPart", "", "/"}};
  int iDrawing = 0;
  for (const auto& c : Cases) {
    SCOPED_TRACE(std::string(c.pcLink) + " " + c.pcTyped);
    KDNFormAttrListCont* pCont = Form();
    if (*c.pcTyped) ASSERT_EQ(S_OK, FieldOf(pCont, "fr_derived")->SetValue(c.pcTyped, TRUE, FALSE));
    CATDocument* pDrawing = Document("CATDrawing", "Sheet" + std::to_string(++iDrawing) + ".CATDrawing");
    ASSERT_TRUE(pDrawing);
    pDrawing->AddLink("Downstream", (m_Folder + "/" + c.pcLink).c_str());
    ASSERT_EQ("ok", kdn_test::Outcome(m_pBase->SetSpecialAttributeValuesForCreate(
                        pDrawing, pCont, "CorrespondingPart", nullptr, NULL_var, FALSE)));
    EXPECT_EQ(c.derived, Shown(pCont, "fr_derived"));
  }
  g_KDNLoadManager.CleanAllHashtables();
}

// A new drawing's parameters fill the form through the session's mappings,
// unless the server drives the dialog; its file name is taken either way.
TEST_F(AttrsSpecialTest, ADrawingsParametersFillTheFormUnlessTheServerDrivesIt) {
  int iDrawing = 0;
  for (const bool bServerDriven : {false, true}) {
    SCOPED_TRACE(bServerDriven ? "server-driven dialog" : "no server method");
    m_Schema.Uninstall();
    kdn_current_schema_test::SchemaXml Xml = FrameSchemaXml();
    if (bServerDriven) Xml.SetAttribute("dynDlgServerMethod", "TST_DynDialog");
    ASSERT_EQ(S_OK, m_Schema.Install(Xml)) << m_Schema.LastError();
    ASSERT_EQ(S_OK, KDNStoreSession({{"CadDrawingAttributes", "TST_Title"}, {"TST_Title", "fr_text||File"}}));
    KDNFormAttrListCont* pCont = Form();
    const std::string FileName = "Title" + std::to_string(++iDrawing) + ".CATDrawing";
    CATDocument* pDrawing = Document("CATDrawing", FileName);
    ASSERT_TRUE(pDrawing);
    CATListValCATUnicodeString Names, Values;
    Names.Append("TST_Title");
    Values.Append("Bracket drawing");
    ASSERT_EQ(S_OK, KDNDrawingUtil::SetParameterToDrawing(pDrawing, Names, Values, KDN_DRW_ATTR_MODIF_ALL, nullptr,
                                                          TRUE));
    ASSERT_EQ("ok", kdn_test::Outcome(m_pBase->SetSpecialAttributeValuesForCreate(
                        pDrawing, pCont, "CorrespondingPart", nullptr, NULL_var, FALSE)));
    EXPECT_EQ(bServerDriven ? "/" : "Bracket drawing/Bracket drawing", Shown(pCont, "fr_text"));
    EXPECT_EQ("Title" + std::to_string(iDrawing) + "/Title" + std::to_string(iDrawing), Shown(pCont, "fr_file"));
  }
}

TEST_F(AttrsSpecialTest, AutonameFieldsAreTheServersOnlyWithARule) {
  for (const char* pcRule : {"", "Rule-7"}) {
    SCOPED_TRACE(pcRule);
    ASSERT_EQ(S_OK, KDNPdmSessionUtil::SetAutonameRule(pcRule));
    KDNFormAttrListCont* pCont = Form();
    ASSERT_EQ(S_OK, FieldOf(pCont, "fr_auto")->SetValue("given", TRUE, FALSE));
    CATDocument* pDocument = Document("CATPart", std::string("A") + pcRule + ".CATPart", "A-1");
    ASSERT_TRUE(pDocument);
    ASSERT_EQ("ok", kdn_test::Outcome(
                        m_pBase->SetSpecialAttributeValuesForCreate(pDocument, pCont, "", nullptr, NULL_var, TRUE)));
    const std::string Autoname = Narrow(KDNSchemaUtil::GetAutonameDlgAttrValue());
    const std::string Held = Shown(pCont, "fr_auto");
    if (*pcRule) {
      EXPECT_EQ(Autoname + "/", Held.substr(0, Autoname.size() + 1));
      EXPECT_EQ(" output insensitive", Held.substr(Held.size() - 19));
    } else {
      EXPECT_EQ("given/given", Held);
    }
  }
  // Not asked for: the rule changes nothing.
  KDNFormAttrListCont* pCont = Form();
  ASSERT_EQ(S_OK, m_pBase->SetSpecialAttributeValuesForCreate(Document("CATPart", "B.CATPart", "B-1"), pCont, "",
                                                               nullptr, NULL_var, FALSE));
  EXPECT_EQ("/", Shown(pCont, "fr_auto"));
}

TEST_F(AttrsSpecialTest, TheDocumentOfASynchronisationNodeIsItsProductsOrItsDrawings) {
  CATDocument* pPart = Document("CATPart", "P.CATPart", "P-1");
  CATDocument* pDrawing = Document("CATDrawing", "D.CATDrawing");
  ASSERT_TRUE(pPart && pDrawing);
  CATIProduct_var spRoot;
  ASSERT_EQ(S_OK, KDNDocUtil::GetDocumentRootProduct(*pPart, &spRoot));
  SpecialNodeForSync Node;
  CATDocument* pFound = pPart;
  // Neither: the output stays.
  EXPECT_EQ(S_OK, m_pBase->GetCatDocPtrFromCatiaNodeForSync(&Node, &pFound));
  EXPECT_EQ(pPart, pFound);
  Node.SetDrawing(CATIEditor_var(pDrawing));
  EXPECT_EQ(S_OK, m_pBase->GetCatDocPtrFromCatiaNodeForSync(&Node, &pFound));
  EXPECT_EQ(pDrawing, pFound);
  // The product comes first.
  Node.SetProduct(spRoot);
  EXPECT_EQ(S_OK, m_pBase->GetCatDocPtrFromCatiaNodeForSync(&Node, &pFound));
  EXPECT_EQ(pPart, pFound);
  const HRESULT hr = m_pBase->GetCatDocPtrFromCatiaNodeForSync(nullptr, &pFound);
  EXPECT_EQ("AssertionFailedERR_1003", kdn_test::Outcome(hr).substr(0, 23));
}

}  // namespace attrs_special_test
