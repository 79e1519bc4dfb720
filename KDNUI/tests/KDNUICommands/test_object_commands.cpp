// The copy-attributes and create commands, made by class name as their
// headers and the query dialog make them: which node goes on the PDM
// clipboard, and which classes the create dialog offers plain and in the
// context of a product selected in CATIA's tree; and what the highlight
// command tells when products picked in CATIA's tree cannot be highlighted
// in the PDM window.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CATCSO.h"
#include "CATCommandCreation.h"
#include "CATDlgDocument.h"
#include "CATDlgSelectorList.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATIEditor.h"
#include "CATPathElement.h"
#include "KDNAddTempCmd.h"
#include "KDNCmdCreationArgs.h"
#include "KDNCreateDialog.h"
#include "KDNDocUtil.h"
#include "KDNPdmPropertiesTestFixture.h"
#include "KDNSchemaUtil.h"
#include "KDNUiTestNodes.h"

namespace object_commands_test {

using kdn_pdmprops_test::PdmPropertiesTest;
using kdn_test::Narrow;

class ObjectCommands : public PdmPropertiesTest {
 protected:
  void AdjustSchema(kdn_current_schema_test::SchemaXml& Xml) override {
    // Parts and CATIA parts can be created, documents cannot.
    Xml.Add("<object name=\"CATPart\" displayName=\"CATPart\" icon=\"I_Kdn\"><action name=\"Create\"/>"
            "<form name=\"Create\"><formAttribute name=\"pp_name\" widgetType=\"SingleLineEditor\" "
            "mode=\"update\"/></form></object>");
    Xml.Add(m_ExtraSchema);
  }
  void TearDown() override {
    while (CATDlgDialog* pLive = CATDlgWidgetDriver::FindLiveDialog("KDNCreateDialog")) pLive->RequestDelayedDestruction();
    RunLoop();
    for (CATDocument* pDocument : m_Documents) CATDocumentServices::Remove(*pDocument);
    KDNGlobVarsUtil::SetClipboardPdmNode(KDNIPdmNode_var());
    PdmPropertiesTest::TearDown();
  }
  static void Start(const char* pcClass, void* pArgument = nullptr) {
    ASSERT_NE(nullptr, CATCreateCommandByName(pcClass, pArgument));
    RunLoop();
  }
  // A product document in the current window, its root product selected.
  void SelectProduct() {
    CATDocument* pDocument = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New("Product", pDocument));
    m_Documents.push_back(pDocument);
    CATFrmWindow* pWindow = CATIEditor_var(pDocument)->GetEditor()->CreateDefaultWindow();
    ASSERT_TRUE(pWindow);
    CATIProduct_var spRoot;
    ASSERT_EQ(S_OK, KDNDocUtil::GetRootProductFromEditor(pWindow->GetEditor(), &spRoot));
    CATPathElement* pPath = new CATPathElement();
    pPath->AddChildElement(spRoot);
    pWindow->GetEditor()->GetCSO()->AddElement(pPath);
    pPath->Release();
  }
  static std::string Clipboard() {
    KDNIPdmNode_var spNode;
    EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetClipboardPdmNode(&spNode));
    return !spNode ? "<empty>" : Narrow(spNode->GetPdmKey());
  }
  // The rows of the live create dialog, "-" when none is open.
  static std::vector<std::string> CreateRows(bool* pbOkSensitive = nullptr) {
    KDNCreateDialog* pDialog = dynamic_cast<KDNCreateDialog*>(CATDlgWidgetDriver::FindLiveDialog("KDNCreateDialog"));
    if (!pDialog) return {"-"};
    std::vector<std::string> Rows;
    for (int i = 1; i <= pDialog->GetListOfClassNames().Size(); i++)
      Rows.push_back(Narrow(pDialog->GetListOfClassNames()[i]));
    if (pbOkSensitive) *pbOkSensitive = pDialog->GetButtonSensitivity("OK") == CATDlgEnable;
    return Rows;
  }

  std::string m_ExtraSchema;
  std::vector<CATDocument*> m_Documents;
};

TEST_F(ObjectCommands, CopyAttributesPutsTheOneNodeOnTheClipboard) {
  Seed(Part("P1", "Frame") + Part("P2", "Fork") +
       kdn_response_xml::ObjectXml("F1", "CATPart", kdn_response_xml::KdnInfoXml({{"CatiaFileName", "F1.CATPart"}})));
  const KDNIRepNode_var spP1 = Root("P1"), spP2 = Root("P2");
  ASSERT_NO_FATAL_FAILURE(SelectInPdmWindow({{spP1}}));
  Start("KDNCopyAttributesCmd");
  EXPECT_EQ("P1", Clipboard());
  // The last copy is the one pasted.
  ASSERT_NO_FATAL_FAILURE(SelectInPdmWindow({{spP2}}));
  Start("KDNCopyAttributesCmd");
  EXPECT_EQ("P2", Clipboard());
  // Two nodes: nothing copied, and the user is told.
  ASSERT_NO_FATAL_FAILURE(SelectInPdmWindow({{spP1}, {spP2}}));
  Start("KDNCopyAttributesCmd");
  EXPECT_EQ("P2", Clipboard());
  EXPECT_EQ((std::vector<std::string>{"Information 1037: This action works on one node only."}), Boxes());
  // The query dialog's result is copied; the window's selection is not read.
  KDNCmdCreationArgs Args;
  Args.spRepNode = spP1;
  CATCommand* pCommand = Args.CreateCommand("KDNCopyAttributesCmd");
  ASSERT_TRUE(pCommand);
  RunLoop();
  EXPECT_EQ("P1", Clipboard());
  EXPECT_EQ(std::vector<std::string>(), Boxes());
  // A product selected in CATIA's tree: the PDM object of its CATIA file.
  CATDocument* pDocument = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Product", pDocument));
  m_Documents.push_back(pDocument);
  CATFrmWindow* pWindow = CATIEditor_var(pDocument)->GetEditor()->CreateDefaultWindow();
  ASSERT_TRUE(pWindow);
  const CATIProduct_var spLinked = KDNFileLinkedProduct::New("PN-1", Node("F1"));
  CATPathElement* pPath = new CATPathElement();
  pPath->AddChildElement(spLinked);
  pWindow->GetEditor()->GetCSO()->AddElement(pPath);
  pPath->Release();
  Start("KDNCopyAttributesCmd");
  EXPECT_EQ("F1", Clipboard());
  EXPECT_EQ(std::vector<std::string>(), Boxes());
}

// Made by code, as the query dialog makes it: every command takes the next
// number of the session's counter, which the temporary open shares, and its
// folder goes with it, files and all; a folder left inside keeps it.
TEST_F(ObjectCommands, EachAddTemporaryCommandHasAFolderOfItsOwnThatGoesWithIt) {
  Seed(Part("P1", "Frame"));
  CATUnicodeString usExMap;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetExMapPath(&usExMap));
  const std::string ExMap = Narrow(usExMap);
  auto Make = [&]() {
    KDNCmdCreationArgs Args;
    Args.spRepNode = Root("P1");
    Args.bRunAsCommand = false;
    return dynamic_cast<KDNAddTempCmd*>(Args.CreateCommand("KDNAddTempCmd"));
  };
  KDNAddTempCmd* pFirst = Make();
  ASSERT_TRUE(pFirst);
  const int iNext = KDNGlobVarsUtil::GetNewAddTempPrefixNumber() + 1;
  KDNAddTempCmd* pSecond = Make();
  ASSERT_TRUE(pSecond);
  EXPECT_EQ("TMP" + std::to_string(iNext) + "_", Narrow(pSecond->GetAddTempPrefix()));
  EXPECT_EQ(ExMap + "/TMP" + std::to_string(iNext), Narrow(pSecond->GetAddTempDirectory()));
  const std::string First = Narrow(pFirst->GetAddTempDirectory());
  const std::string Second = Narrow(pSecond->GetAddTempDirectory());
  ASSERT_TRUE(std::filesystem::is_directory(First));
  ASSERT_TRUE(std::filesystem::is_directory(Second));
  kdn_test::WriteFile(First + "/a.CATPart", "x");
  kdn_test::WriteFile(Second + "/b.CATPart", "y");
  std::filesystem::create_directories(Second + "/kept");
  pFirst->RequestDelayedDestruction();
  pSecond->RequestDelayedDestruction();
  RunLoop();
  CATCommandSelector::DestroyPending();
  EXPECT_FALSE(std::filesystem::exists(First));
  EXPECT_FALSE(std::filesystem::exists(Second + "/b.CATPart"));
  EXPECT_TRUE(std::filesystem::is_directory(Second + "/kept"));
  std::filesystem::remove_all(Second);
}

// In BOM mode a product whose CATIA file is a non-BOM file (the child of a
// file structure relation) cannot get a new item in its context, unless the
// server allows BOM nodes in non-BOM structures.
class ObjectCommandsInBom : public ObjectCommands, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    m_ExtraSchema = "<relation name=\"CAD Structure\" displayName=\"CAD Structure\" icon=\"I_Kdn\" "
                    "createAllowed=\"true\" expandAllowed=\"true\"/>";
    ObjectCommands::SetUp();
  }
  KDNSessionAttrs Session() const override {
    KDNSessionAttrs Attrs = ObjectCommands::Session();
    Attrs.push_back({"UseBomPartStructure", "true"});
    Attrs.push_back({"AllowBomInNonBomStructure", GetParam() ? "true" : "false"});
    return Attrs;
  }
  static std::string File(const std::string& iKey, const std::string& iClass, const std::string& iFileName) {
    return kdn_response_xml::ObjectXml(iKey, iClass, kdn_response_xml::KdnInfoXml({{"CatiaFileName", iFileName}}));
  }
  // The product of the file node selected in a product window.
  void SelectLinkedProduct(const char* iFileKey) {
    CATDocument* pDocument = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New("Product", pDocument));
    m_Documents.push_back(pDocument);
    CATFrmWindow* pWindow = CATIEditor_var(pDocument)->GetEditor()->CreateDefaultWindow();
    ASSERT_TRUE(pWindow);
    m_spLinked = KDNFileLinkedProduct::New("PN-1", Node(iFileKey));
    CATPathElement* pPath = new CATPathElement();
    pPath->AddChildElement(m_spLinked);
    pWindow->GetEditor()->GetCSO()->AddElement(pPath);
    pPath->Release();
  }
  CATIProduct_var m_spLinked;
};

TEST_P(ObjectCommandsInBom, ANonBomFileRefusesCreationInItsContext) {
  Seed(File("A1", "CATPart", "A1.CATPart") + File("F1", "CATPart", "F1.CATPart") +
       File("F2", "CATPart", "F2.CATPart") +
       kdn_response_xml::RelationXml("R1", "CAD Structure",
                                     AttrXml("itemtype", "CAD Structure") + AttrXml("Left", "A1") +
                                         AttrXml("Right", "F1") + AttrXml("source_id", "A1") +
                                         AttrXml("related_id", "F1")));
  int iArgument = 1;
  ASSERT_NO_FATAL_FAILURE(SelectLinkedProduct("F1"));
  Start("KDNCreateCmd", &iArgument);
  const bool bAllowed = GetParam();
  EXPECT_EQ(bAllowed ? std::vector<std::string>{}
                     : std::vector<std::string>{"Information 1230: Creating in context is not possible for non-BOM nodes."},
            Boxes());
  EXPECT_EQ(bAllowed ? std::vector<std::string>{"CATPart"} : std::vector<std::string>{"-"}, CreateRows());
  if (CATDlgDialog* pDialog = CATDlgWidgetDriver::FindLiveDialog("KDNCreateDialog")) pDialog->FireNotification("Cancel");
  RunLoop();
  // A file of no structure relation is no non-BOM file.
  ASSERT_NO_FATAL_FAILURE(SelectLinkedProduct("F2"));
  Start("KDNCreateCmd", &iArgument);
  EXPECT_EQ(std::vector<std::string>(), Boxes());
  EXPECT_EQ((std::vector<std::string>{"CATPart"}), CreateRows());
}

INSTANTIATE_TEST_SUITE_P(Allowed, ObjectCommandsInBom, ::testing::Bool());

class ObjectCommandsWithItems : public ObjectCommands {
 protected:
  void SetUp() override {
    m_ExtraSchema = "<object name=\"Item\" displayName=\"Item\" icon=\"I_Kdn\"><action name=\"Create\"/>"
                    "<form name=\"Create\"/></object>";
    ObjectCommands::SetUp();
  }
};

// Plain: every class with the action "Create"; from the product tree's
// header only the classes of CATIA parts and products.
TEST_F(ObjectCommandsWithItems, InContextOnlyCatiaClassesAreOffered) {
  Start("KDNCreateCmd");
  bool bOk = false;
  EXPECT_EQ((std::vector<std::string>{"CATPart", "Item"}), CreateRows(&bOk));
  EXPECT_TRUE(bOk);
  CATDlgWidgetDriver::FindLiveDialog("KDNCreateDialog")->FireNotification("Cancel");
  RunLoop();
  ASSERT_NO_FATAL_FAILURE(SelectProduct());
  int iArgument = 1;
  Start("KDNCreateCmd", &iArgument);
  EXPECT_EQ((std::vector<std::string>{"CATPart"}), CreateRows());
  EXPECT_EQ(std::vector<std::string>(), Boxes());
}

// The class list grows with the window: the dialog's grid and those of
// the two frames around the list; it is never narrower than 20 characters.
TEST_F(ObjectCommandsWithItems, TheClassListGrowsWithTheWindow) {
  Start("KDNCreateCmd");
  CATDlgDialog* pDialog = CATDlgWidgetDriver::FindLiveDialog("KDNCreateDialog");
  ASSERT_NE(nullptr, pDialog);
  CATDialog* pMainFrame = CATDlgWidgetDriver::FindWidget(pDialog, "KDNMainFrame");
  CATDlgSelectorList* pList =
      dynamic_cast<CATDlgSelectorList*>(CATDlgWidgetDriver::FindWidget(pDialog, "KDNCreateList"));
  ASSERT_NE(nullptr, pMainFrame) << CATDlgWidgetDriver::LastError();
  ASSERT_NE(nullptr, pList) << CATDlgWidgetDriver::LastError();
  CATDialog* pClassesFrame = dynamic_cast<CATDialog*>(pList->GetFather());
  ASSERT_NE(nullptr, pClassesFrame);
  EXPECT_EQ("PDM classes", pClassesFrame->GetName().GetStdString());
  for (CATDialog* pWidget : {static_cast<CATDialog*>(pDialog), pMainFrame, pClassesFrame}) {
    SCOPED_TRACE(pWidget->GetName().GetStdString());
    EXPECT_EQ(1, pWidget->IsGridRowResizable(0));
    EXPECT_EQ(1, pWidget->IsGridColumnResizable(0));
  }
  EXPECT_EQ(20, pList->GetVisibleTextWidth());
  pDialog->FireNotification("Cancel");
  RunLoop();
}

class ObjectCommandsWithoutCreatableClasses : public ObjectCommands {
 protected:
  void AdjustSchema(kdn_current_schema_test::SchemaXml&) override {}
};

TEST_F(ObjectCommandsWithoutCreatableClasses, NoCreatableClassLeavesOkInsensitive) {
  Start("KDNCreateCmd");
  bool bOk = true;
  EXPECT_EQ(std::vector<std::string>(), CreateRows(&bOk));
  EXPECT_FALSE(bOk);
}

}  // namespace object_commands_test

// A product whose link to the PDM window finds the window it would
// highlight in (when it has one) and then highlights or fails.
class KDNHighlightTestProduct : public KDNLinkedProductFake {
  CATDeclareClass;

 public:
  static CATIProduct_var New(const char* iPartNumber, CATFrmWindow* pWindow, bool bHighlights) {
    KDNHighlightTestProduct* pProduct = new KDNHighlightTestProduct;
    pProduct->m_pWindow = pWindow;
    pProduct->m_bHighlights = bHighlights;
    return Hold(pProduct, iPartNumber, iPartNumber);
  }
  HRESULT HighlightCatiaFileNode(CATBoolean, CATBoolean, CATFrmWindow** ppWindow) override { return Answer(ppWindow); }
  HRESULT HighlightProdStrucNode(CATBoolean, CATBoolean, CATFrmWindow** ppWindow) override { return Answer(ppWindow); }

 private:
  HRESULT Answer(CATFrmWindow** ppWindow) const {
    if (ppWindow && m_pWindow) *ppWindow = m_pWindow;
    return m_bHighlights ? S_OK : E_FAIL;
  }
  CATFrmWindow* m_pWindow = nullptr;
  bool m_bHighlights = false;
};
CATImplementClass(KDNHighlightTestProduct, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIProduct, KDNHighlightTestProduct);
CATImplementBOA(KDNILinkToKdn, KDNHighlightTestProduct);

namespace object_commands_test {

// Products picked in CATIA's tree and highlighted in the PDM window: the
// user is told when no window was found, and when one was found but none of
// the products could be highlighted in it; a partial highlight says nothing.
TEST_F(ObjectCommands, HighlightInThePdmWindowTellsWhatCouldNotBeHighlighted) {
  CATFrmWindow* pPdmWindow = nullptr;
  ASSERT_EQ(S_OK, KDNDocUtil::CreateNewKdnDocument(nullptr, nullptr, &pPdmWindow));
  ASSERT_TRUE(pPdmWindow);
  Boxes();
  const std::string sPdmWindow = Narrow(pPdmWindow->GetBaseName());
  struct Pick {
    bool bWindowFound;
    bool bHighlights;
  };
  const struct Row {
    std::vector<Pick> Picks;
    std::vector<std::string> Boxes;
  } Rows[] = {
      {{{true, false}},
       {"Information 1065: No corresponding nodes were found in the window \"" + sPdmWindow + "\"."}},
      {{{true, false}, {true, false}},
       {"Information 1065: No corresponding nodes were found in the window \"" + sPdmWindow + "\"."}},
      {{{true, false}, {true, true}}, {}},
      {{{true, true}}, {}},
      {{{false, false}}, {"Information 1064: No PDM window was found to highlight in."}},
  };
  int iRow = 0;
  for (const Row& R : Rows) {
    SCOPED_TRACE("row " + std::to_string(++iRow));
    CATDocument* pDocument = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New("Product", pDocument));
    m_Documents.push_back(pDocument);
    CATFrmWindow* pWindow = CATIEditor_var(pDocument)->GetEditor()->CreateDefaultWindow();
    ASSERT_TRUE(pWindow);
    CATFrmLayout::GetCurrentLayout()->SetCurrentWindow(pWindow);
    std::vector<CATIProduct_var> Products;
    for (const Pick& P : R.Picks) {
      Products.push_back(KDNHighlightTestProduct::New(("PN-" + std::to_string(Products.size() + 1)).c_str(),
                                                      P.bWindowFound ? pPdmWindow : nullptr, P.bHighlights));
      CATPathElement* pPath = new CATPathElement();
      pPath->AddChildElement(Products.back());
      pWindow->GetEditor()->GetCSO()->AddElement(pPath);
      pPath->Release();
    }
    Start("KDNHighlightCmd");
    EXPECT_EQ(R.Boxes, Boxes());
  }
}

}  // namespace object_commands_test
