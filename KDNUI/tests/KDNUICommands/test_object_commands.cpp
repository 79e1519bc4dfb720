// The copy-attributes and create commands, made by class name as their
// headers and the query dialog make them: which node goes on the PDM
// clipboard, and which classes the create dialog offers plain and in the
// context of a product selected in CATIA's tree; and what the highlight
// command tells when products picked in CATIA's tree cannot be highlighted
// in the PDM window; and the commands on a PDM window's tree: de-expand,
// which only collapses, and delete relation and delete newest file, which
// ask and delete; and the compare-structure command's choice of the nodes
// it compares.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "CATCSO.h"
#include "CATCommandCreation.h"
#include "CATIProgressTask.h"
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
#include "KDNCreateClassAttrsDialog.h"
#include "KDNCreateDialog.h"
#include "KDNDocUtil.h"
#include "KDNIKdnFrmWindow.h"
#include "KDNIPsnNode.h"
#include "KDNContextProcess.h"
#include "CATIProduct.h"
#include "CATFrmWindow.h"
#include "KDNPdmPropertiesTestFixture.h"
#include "KDNPdmWindowType.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"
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
  // Picks the class in the live create dialog's list and presses OK.
  static void OkOnCreateClass(const char* pcClass) {
    KDNCreateDialog* pDialog = dynamic_cast<KDNCreateDialog*>(CATDlgWidgetDriver::FindLiveDialog("KDNCreateDialog"));
    ASSERT_NE(nullptr, pDialog);
    const int iRow = pDialog->GetListOfClassNames().Locate(pcClass) - 1;
    ASSERT_GE(iRow, 0);
    CATDlgSelectorList* pList = dynamic_cast<CATDlgSelectorList*>(CATDlgWidgetDriver::FindWidget(pDialog, "KDNCreateList"));
    ASSERT_NE(nullptr, pList);
    pList->SetSelect(&iRow, 1, 0);
    ASSERT_EQ(S_OK, pDialog->FireNotification("OK"));
    RunLoop();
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
  // Nothing selected: nothing copied, and the user is told the same.
  ASSERT_NO_FATAL_FAILURE(SelectInPdmWindow({}));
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
  // A product whose CATIA file has no PDM object: nothing is copied, the
  // clipboard keeps its node.
  pWindow->GetEditor()->GetCSO()->Empty();
  const CATIProduct_var spUnlinked = KDNFileLinkedProduct::New("PN-2", KDNIPdmNode_var());
  pPath = new CATPathElement();
  pPath->AddChildElement(spUnlinked);
  pWindow->GetEditor()->GetCSO()->AddElement(pPath);
  pPath->Release();
  Start("KDNCopyAttributesCmd");
  EXPECT_EQ("F1", Clipboard());
  Boxes();
}

// Made by code, as the query dialog makes it: every command takes the next
// number of the session's counter, which the temporary open shares, passing
// over names already taken in the exchange folder, and its folder goes with
// it, files and all; a folder left inside keeps it.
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
  // Its own progress-task interface, the load's operations behind it.
  CATIProgressTask* piTask = nullptr;
  ASSERT_EQ(S_OK, pFirst->QueryInterface(IID_CATIProgressTask, reinterpret_cast<void**>(&piTask)));
  ASSERT_NE(nullptr, piTask);
  EXPECT_TRUE(pFirst->IsEqual(piTask));
  CATString TaskName;
  EXPECT_EQ(S_OK, piTask->GetCatalogName(&TaskName));
  EXPECT_STREQ("KDNLoadStructureCmd", TaskName.CastToCharPtr());
  piTask->Release();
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
  // A folder an earlier session left, and a file, under the next numbers:
  // the next command passes on to the first free number, prefix and folder
  // alike.
  const int iLeft = KDNGlobVarsUtil::GetNewAddTempPrefixNumber() + 1;
  const std::string LeftFolder = ExMap + "/TMP" + std::to_string(iLeft);
  const std::string LeftFile = ExMap + "/TMP" + std::to_string(iLeft + 1);
  std::filesystem::create_directories(LeftFolder);
  kdn_test::WriteFile(LeftFile, "z");
  KDNAddTempCmd* pThird = Make();
  ASSERT_TRUE(pThird);
  EXPECT_EQ("TMP" + std::to_string(iLeft + 2) + "_", Narrow(pThird->GetAddTempPrefix()));
  const std::string Third = Narrow(pThird->GetAddTempDirectory());
  EXPECT_EQ(ExMap + "/TMP" + std::to_string(iLeft + 2), Third);
  EXPECT_TRUE(std::filesystem::is_directory(LeftFolder)) << "what an earlier session left stays";
  EXPECT_TRUE(std::filesystem::is_regular_file(LeftFile));
  pFirst->RequestDelayedDestruction();
  pSecond->RequestDelayedDestruction();
  pThird->RequestDelayedDestruction();
  RunLoop();
  CATCommandSelector::DestroyPending();
  EXPECT_FALSE(std::filesystem::exists(Third));
  std::filesystem::remove_all(LeftFolder);
  std::filesystem::remove(LeftFile);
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

// A class whose create form has no fields: OK on the class creates the item
// at once, with no form to fill and no box about the empty form.
TEST_F(ObjectCommandsWithItems, AClassWithoutFieldsIsCreatedAtOnceWithoutABox) {
  m_pPeer->SetResponse("CreateItem", Response("createItem", kdn_response_xml::ObjectXml("ITEM-1", "Item", "")));
  Start("KDNCreateCmd");
  ASSERT_NO_FATAL_FAILURE(OkOnCreateClass("Item"));
  // (The fixture has no login: showing the new item in a PDM window is
  // refused, which is not what this case is about.)
  for (const std::string& Box : Boxes()) EXPECT_EQ(std::string::npos, Box.find("1298")) << Box;
  EXPECT_EQ(nullptr, CATDlgWidgetDriver::FindLiveDialog("KDNCreateClassAttrsDialog"));
  const std::vector<std::string> Sent = Calls();
  EXPECT_NE(Sent.end(), std::find(Sent.begin(), Sent.end(), "CreateItem")) << ::testing::PrintToString(Sent);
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

// With "CreatePartsWithCadFile" a part class is made as its CATIA document:
// the form is that of the document's PDM class (CATPart without sub-parts,
// CATProduct with), and the dialog keeps the part class the user picked. A
// class that is no part class keeps its own form.
class ObjectCommandsCreatingPartsWithCadFile : public ObjectCommands {
 protected:
  void SetUp() override {
    m_ExtraSchema =
        "<settings><setting name=\"CreatePartsWithCadFile\" value=\"true\"/></settings>"
        "<object name=\"CATProduct\" displayName=\"CATProduct\" icon=\"I_Kdn\"><action name=\"Create\"/>"
        "<form name=\"Create\"><formAttribute name=\"pp_name\" widgetType=\"SingleLineEditor\" mode=\"update\"/>"
        "</form></object>"
        "<object name=\"Piece\" displayName=\"Piece\" icon=\"I_Kdn\"><action name=\"Create\"/></object>"
        "<object name=\"Assembly\" displayName=\"Assembly\" icon=\"I_Kdn\"><action name=\"Create\"/></object>"
        "<object name=\"Item\" displayName=\"Item\" icon=\"I_Kdn\"><action name=\"Create\"/>"
        "<form name=\"Create\"><formAttribute name=\"pp_name\" widgetType=\"SingleLineEditor\" mode=\"update\"/>"
        "</form></object>";
    ObjectCommands::SetUp();
  }
  void AdjustSchema(kdn_current_schema_test::SchemaXml& Xml) override {
    ObjectCommands::AdjustSchema(Xml);
    Xml.Replace("<partClassName name=\"Part\" canHaveSubParts=\"true\"/>",
                "<partClassName name=\"Part\" canHaveSubParts=\"true\"/>"
                "<partClassName name=\"Piece\" canHaveSubParts=\"false\"/>"
                "<partClassName name=\"Assembly\" canHaveSubParts=\"true\"/>");
  }
};

TEST_F(ObjectCommandsCreatingPartsWithCadFile, APartClassIsMadeAsTheClassOfItsCatiaDocument) {
  struct Case {
    const char* pcPicked;
    const char* pcFormClass;
    const char* pcOriginalClass;
  };
  for (const Case& c : {Case{"Piece", "CATPart", "Piece"}, Case{"Assembly", "CATProduct", "Assembly"},
                        Case{"Item", "Item", ""}}) {
    SCOPED_TRACE(c.pcPicked);
    Start("KDNCreateCmd");
    KDNCreateDialog* pDialog = dynamic_cast<KDNCreateDialog*>(CATDlgWidgetDriver::FindLiveDialog("KDNCreateDialog"));
    ASSERT_NE(nullptr, pDialog);
    const int iRow = pDialog->GetListOfClassNames().Locate(c.pcPicked) - 1;
    ASSERT_GE(iRow, 0);
    CATDlgSelectorList* pList =
        dynamic_cast<CATDlgSelectorList*>(CATDlgWidgetDriver::FindWidget(pDialog, "KDNCreateList"));
    ASSERT_NE(nullptr, pList);
    pList->SetSelect(&iRow, 1, 0);
    ASSERT_EQ(S_OK, pDialog->FireNotification("OK"));
    RunLoop();
    EXPECT_EQ(std::vector<std::string>(), Boxes());
    EXPECT_EQ(nullptr, CATDlgWidgetDriver::FindLiveDialog("KDNCreateDialog"));
    KDNCreateClassAttrsDialog* pForm =
        dynamic_cast<KDNCreateClassAttrsDialog*>(CATDlgWidgetDriver::FindLiveDialog("KDNCreateClassAttrsDialog"));
    ASSERT_NE(nullptr, pForm);
    EXPECT_EQ(c.pcFormClass, Narrow(pForm->GetInternalClassName()));
    EXPECT_EQ(c.pcOriginalClass, Narrow(pForm->GetOriginalClassName()));
    EXPECT_EQ(pForm->GetVisibility(), static_cast<CATULong>(CATDlgShow));
    ASSERT_EQ(S_OK, pForm->FireNotification("Cancel"));
    RunLoop();
  }
}

// OK on the form of a CATIA document class makes the new document in the
// exchange folder, opens it in a window of its own and gives its root the
// class the user picked; without the schema's flag no update run follows.
TEST_F(ObjectCommandsCreatingPartsWithCadFile, OkOnAPartClassOpensTheNewDocumentWithThePickedClass) {
  CATUnicodeString usExMap;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetExMapPath(&usExMap));
  auto PartFiles = [&usExMap]() {
    std::vector<std::string> Files;
    for (const auto& Entry : std::filesystem::directory_iterator(Narrow(usExMap)))
      if (Entry.path().extension() == ".CATPart") Files.push_back(Entry.path().filename().string());
    return Files;
  };
  const std::vector<std::string> Before = PartFiles();
  Start("KDNCreateCmd");
  ASSERT_NO_FATAL_FAILURE(OkOnCreateClass("Piece"));
  KDNCreateClassAttrsDialog* pForm =
      dynamic_cast<KDNCreateClassAttrsDialog*>(CATDlgWidgetDriver::FindLiveDialog("KDNCreateClassAttrsDialog"));
  ASSERT_NE(nullptr, pForm);
  ASSERT_EQ(S_OK, pForm->FireNotification("OK"));
  RunLoop();
  EXPECT_EQ(std::vector<std::string>(), Boxes());
  const std::vector<std::string> After = PartFiles();
  ASSERT_EQ(Before.size() + 1, After.size());
  CATFrmWindow* pFrmWindow = nullptr;
  ASSERT_EQ(S_OK, KDNDocUtil::GetCurrentFrmWindowPtr(&pFrmWindow));
  ASSERT_NE(nullptr, pFrmWindow);
  CATIProduct_var spIProductOnRoot;
  ASSERT_EQ(S_OK, KDNDocUtil::GetRootProductFromEditor(pFrmWindow->GetEditor(), &spIProductOnRoot));
  KDNIPsnNode_var spIPsnNodeOnRoot(spIProductOnRoot);
  ASSERT_TRUE(!!spIPsnNodeOnRoot);
  CATUnicodeString usType, usNls, usPartType;
  CATBoolean bIsCatiaFileType = FALSE;
  ASSERT_EQ(S_OK, spIPsnNodeOnRoot->GetPdmNodeType(&usType, &usNls, &bIsCatiaFileType, &usPartType, FALSE,
                                                    KDN_CONTEXT_PROCESS_DEFAULT));
  EXPECT_EQ("Piece", Narrow(usType));
  EXPECT_EQ(std::vector<std::string>(), Calls());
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
  HRESULT HighlightCatiaFileNode(CATBoolean bEmpty, CATBoolean bActivate, CATFrmWindow** ppWindow) override {
    Calls().push_back(std::string(bEmpty ? "empty" : "add") + (bActivate ? " activate" : ""));
    return Answer(ppWindow);
  }
  HRESULT HighlightProdStrucNode(CATBoolean, CATBoolean, CATFrmWindow** ppWindow) override { return Answer(ppWindow); }
  // How each highlight call was asked to treat the window's highlight set.
  static std::vector<std::string>& Calls() {
    static std::vector<std::string> s_Calls;
    return s_Calls;
  }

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
    KDNHighlightTestProduct::Calls().clear();
    Start("KDNHighlightCmd");
    EXPECT_EQ(R.Boxes, Boxes());
    // Only the first product's highlight empties the set and activates the
    // window: the others add to it, so that all stay highlighted.
    std::vector<std::string> Expected(R.Picks.size(), "add");
    Expected[0] = "empty activate";
    EXPECT_EQ(Expected, KDNHighlightTestProduct::Calls());
  }
}

}  // namespace object_commands_test

namespace object_commands_test {

// The tree of a PDM window a command collapses or deletes relations in:
// P1 -[R1]-> P2 -[R2]-> P3, both levels expanded, nothing else asked of the
// server.
class ObjectTreeCommands : public ObjectCommands {
 protected:
  void SetUp() override {
    // A relation the windows show with its own name.
    m_ExtraSchema += "<relation name=\"Tree Link\" displayName=\"Tree Link\" icon=\"I_KdnPartBom\" "
                     "createAllowed=\"true\" expandAllowed=\"true\"><leftToRightRelationship name=\"Uses\" displayName=\"Uses\"/>"
                     "</relation>";
    ObjectCommands::SetUp();
  }
  static std::string Link(const std::string& iKey, const std::string& iLeft, const std::string& iRight) {
    return kdn_response_xml::RelationXml(iKey, "Tree Link",
                                         AttrXml("itemtype", "Tree Link") + AttrXml("Left", iLeft) +
                                             AttrXml("Right", iRight) + AttrXml("source_id", iLeft) +
                                             AttrXml("related_id", iRight));
  }
  void BuildTree() {
    Seed(Part("P1", "Frame") + Part("P2", "Fork") + Part("P3", "Crown") + Link("R1", "P1", "P2") +
         Link("R2", "P2", "P3"));
    KDNIRepNodeCont* pCont = nullptr;
    ASSERT_EQ(S_OK, ::CATInstantiateComponent("KDNRepNodeCont", IID_KDNIRepNodeCont, reinterpret_cast<void**>(&pCont)));
    m_spRepCont = pCont;
    pCont->Release();
    CATListValKDNNodeRelationInfo Infos;
    Infos.Append(KDNNodeRelationInfo("Tree Link", "LEFT_TO_RIGHT"));
    CATListValCATBaseUnknown_var Rels, Objs;
    ASSERT_EQ("ok", Outcome(m_spRepCont->UpdateRepTrees(Node("P1"), &Infos, FALSE, &Rels, &Objs, TRUE)));
    ASSERT_EQ(2, Rels.Size());
    m_spRel = Rels[1];
    ASSERT_EQ(S_OK, m_spRel->GetSingleDirectObjChildOfRelRepNode(&m_spObj));
    ASSERT_EQ(S_OK, m_spRel->GetParent(&m_spRoot));
    ASSERT_EQ("R1 > P2 > R2 > P3", Shape());
  }
  // The tree below the root as "relation > object > ..." along its first
  // children, "" when the root has none.
  std::string Shape() const {
    std::string Out;
    KDNIRepNode_var spNode = m_spRoot;
    for (;;) {
      CATListValCATBaseUnknown_var Children;
      if (FAILED(spNode->GetDirectChildren(&Children, FALSE)) || Children.Size() == 0) return Out;
      spNode = KDNIRepNode_var(Children[1]);
      if (!spNode) return Out + "<no tree node>";
      CATUnicodeString usKey;
      if (FAILED(spNode->GetPdmNodeKey(&usKey, FALSE))) return Out + "<no key>";
      if (!Out.empty()) Out += " > ";
      Out += Narrow(usKey);
    }
  }
  // The PDM node of that key is in the session's graph.
  bool InGraph(const char* iKey) {
    KDNIPdmNode_var spNode;
    CATBoolean bFound = FALSE;
    const HRESULT hr = m_spCont->GetPdmNodeByKey(iKey, &spNode, &bFound);
    kdn_test::ForgetError(hr);
    return SUCCEEDED(hr) && bFound && !!spNode;
  }
  KDNIRepNode_var Child(const KDNIRepNode_var& spNode) const {
    CATListValCATBaseUnknown_var Children;
    EXPECT_EQ(S_OK, spNode->GetDirectChildren(&Children, FALSE));
    return Children.Size() > 0 ? KDNIRepNode_var(Children[1]) : KDNIRepNode_var();
  }

  KDNIRepNode_var m_spRoot, m_spRel, m_spObj;
};

// The de-expand mode of the schema's "deExpand" element, and what is left
// of the tree after the selected node was de-expanded.
class DeExpandCommand : public ObjectTreeCommands, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    m_ExtraSchema = GetParam();
    ObjectTreeCommands::SetUp();
  }
};

// Outside the legacy mode the children of a selected node go and the node
// stays; a leaf goes itself, with the relation above it, unless only child
// nodes are to go. In the legacy mode the selected node goes itself. Only
// "true" switches a mode on. The server and the PDM graph are left alone.
TEST_P(DeExpandCommand, TheSchemasModeDecidesWhatIsCollapsed) {
  const std::string Mode = GetParam();
  const bool bLegacy = Mode.find("legacyMode=\"true\"") != std::string::npos;
  const bool bOnlyChildren = Mode.find("onlyChildNodes=\"true\"") != std::string::npos;
  const struct Row {
    const char* pcSelected;  // "root", "middle" (P2, expanded) or "leaf" (P3)
    std::string Left;
  } Rows[] = {
      {"root", ""},
      {"middle", bLegacy ? "" : "R1 > P2"},
      {"leaf", bOnlyChildren && !bLegacy ? "R1 > P2 > R2 > P3" : "R1 > P2"},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.pcSelected);
    ASSERT_NO_FATAL_FAILURE(BuildTree());
    const KDNIRepNode_var spRel2 = Child(m_spObj);
    ASSERT_TRUE(!!spRel2);
    const KDNIRepNode_var spLeaf = Child(spRel2);
    ASSERT_TRUE(!!spLeaf);
    const std::string Selected = R.pcSelected;
    if (Selected == "root") {
      ASSERT_NO_FATAL_FAILURE(SelectInPdmWindow({{m_spRoot}}));
    } else if (Selected == "middle") {
      ASSERT_NO_FATAL_FAILURE(SelectInPdmWindow({{m_spRoot, m_spRel, m_spObj}}));
    } else {
      ASSERT_NO_FATAL_FAILURE(SelectInPdmWindow({{m_spRoot, m_spRel, m_spObj, spRel2, spLeaf}}));
    }
    Start("KDNDeExpandCmd");
    EXPECT_EQ(R.Left, Shape());
    EXPECT_EQ(std::vector<std::string>(), Boxes());
    for (const char* pcKey : {"P1", "P2", "P3", "R1", "R2"}) EXPECT_TRUE(InGraph(pcKey)) << pcKey;
    EXPECT_EQ(std::vector<std::string>(), Calls());
  }
  // Nothing selected: nothing collapsed, nothing said.
  ASSERT_NO_FATAL_FAILURE(BuildTree());
  ASSERT_NO_FATAL_FAILURE(SelectInPdmWindow({}));
  Start("KDNDeExpandCmd");
  EXPECT_EQ("R1 > P2 > R2 > P3", Shape());
  EXPECT_EQ(std::vector<std::string>(), Boxes());
}

// Without a schema to read the mode from, the selected node goes itself, as
// in the legacy mode.
TEST_F(ObjectTreeCommands, DeExpandWithoutASchemaCollapsesTheSelectedNodeItself) {
  ASSERT_NO_FATAL_FAILURE(BuildTree());
  ASSERT_NO_FATAL_FAILURE(SelectInPdmWindow({{m_spRoot, m_spRel, m_spObj}}));
  m_pSchema->Uninstall();
  Start("KDNDeExpandCmd");
  EXPECT_EQ("", Shape());
  EXPECT_EQ(std::vector<std::string>(), Boxes());
}

INSTANTIATE_TEST_SUITE_P(Modes, DeExpandCommand,
                         ::testing::Values("", "<deExpand onlyChildNodes=\"true\"/>", "<deExpand legacyMode=\"true\"/>",
                                           "<deExpand legacyMode=\"TRUE\" onlyChildNodes=\"yes\"/>"));

// The relation of every selected relation node, or of the relation above a
// selected object, is listed once per selection, confirmed and deleted on
// the server in one request naming it once; the answer takes it out of the
// session's graph. No keeps everything; a root alone names no relation.
TEST_F(ObjectTreeCommands, DeleteRelationDeletesTheSelectedRelationsAfterConfirmation) {
  m_pPeer->SetResponse("Delete", Response("delete", "<relationToDelete>R1</relationToDelete>"));
  ASSERT_NO_FATAL_FAILURE(BuildTree());
  // The relation and the object below it: two lines, one relation.
  ASSERT_NO_FATAL_FAILURE(SelectInPdmWindow({{m_spRoot, m_spRel}, {m_spRoot, m_spRel, m_spObj}}));
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::No);
  Start("KDNDeleteRelationCmd");
  std::vector<CATDlgNotifyDriver::Box> Shown = CATDlgNotifyDriver::TakeShownBoxes();
  ASSERT_EQ(1u, Shown.size());
  const std::string Text = Narrow(Shown[0].text);
  CATUnicodeString usRel, usObj;
  ASSERT_EQ(S_OK, m_spRel->GetDisplayString(&usRel, FALSE));
  ASSERT_EQ(S_OK, m_spObj->GetDisplayString(&usObj, FALSE));
  const std::string Line = Narrow(usRel) + " / " + Narrow(usObj);
  const size_t First = Text.find(Line);
  ASSERT_NE(std::string::npos, First) << Text;
  EXPECT_NE(std::string::npos, Text.find(Line, First + Line.size())) << Text;
  EXPECT_EQ(std::vector<std::string>(), Calls());
  EXPECT_TRUE(InGraph("R1"));

  ASSERT_NO_FATAL_FAILURE(SelectInPdmWindow({{m_spRoot, m_spRel}, {m_spRoot, m_spRel, m_spObj}}));
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::Yes);
  Start("KDNDeleteRelationCmd");
  ASSERT_EQ(1u, CATDlgNotifyDriver::TakeShownBoxes().size());
  EXPECT_EQ(std::vector<std::string>{"Delete"}, Calls());
  // One relation sent (each comes with its left object).
  const std::string Request = LastRequest();
  const size_t At = Request.find("<leftObject>");
  ASSERT_NE(std::string::npos, At) << Request;
  EXPECT_EQ(std::string::npos, Request.find("<leftObject>", At + 1)) << Request;
  EXPECT_NE(std::string::npos, Request.find("<a name=\"id\">R1</a>")) << Request;
  EXPECT_EQ(std::string::npos, Request.find("R2")) << Request;
  EXPECT_FALSE(InGraph("R1"));
  EXPECT_EQ("", Shape());
  EXPECT_TRUE(InGraph("R2"));
  EXPECT_TRUE(InGraph("P2"));

  // A root has no relation above it: the user is told what to select.
  ASSERT_NO_FATAL_FAILURE(SelectInPdmWindow({{m_spRoot}}));
  Start("KDNDeleteRelationCmd");
  EXPECT_EQ((std::vector<std::string>{
                "Information 1901: Please select the relations to delete, or the objects below them."}),
            Boxes());
  EXPECT_EQ(std::vector<std::string>{"Delete"}, Calls());
}

// The newest file of every object selected in a PDM window, once per object
// (a selected relation node does not count), after confirmation: No sends
// nothing; Yes sends one request naming the object once and shows the
// server's return value. Nothing usable selected: the user is told what to
// select and nothing is sent.
TEST_F(ObjectTreeCommands, DeleteNewestFileSendsEachSelectedObjectOnceAfterConfirmation) {
  m_pPeer->SetResponse("DelNewestFileOfBusObj",
                       Response("delNewestFileOfBusObj", "", "<return>Newest file deleted</return>"));
  ASSERT_NO_FATAL_FAILURE(BuildTree());
  const std::string Line = Narrow(KDNTraceUtil::GetNodeString(CATBaseUnknown_var(Node("P2"))));
  ASSERT_FALSE(Line.empty());
  // The relation and the object below it, and the object a second time.
  const std::vector<std::vector<KDNIRepNode_var>> Selection = {
      {m_spRoot, m_spRel}, {m_spRoot, m_spRel, m_spObj}, {m_spRoot, m_spRel, m_spObj}};
  ASSERT_NO_FATAL_FAILURE(SelectInPdmWindow(Selection));
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::No);
  Start("KDNDelNewestFileOfBusObjCmd");
  std::vector<CATDlgNotifyDriver::Box> Shown = CATDlgNotifyDriver::TakeShownBoxes();
  ASSERT_EQ(1u, Shown.size());
  EXPECT_EQ("Delete newest file", Narrow(Shown[0].title));
  const std::string Text = Narrow(Shown[0].text);
  const size_t First = Text.find(Line);
  ASSERT_NE(std::string::npos, First) << Text;
  EXPECT_EQ(std::string::npos, Text.find(Line, First + Line.size())) << Text;
  EXPECT_EQ(std::vector<std::string>(), Calls());

  ASSERT_NO_FATAL_FAILURE(SelectInPdmWindow(Selection));
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::Yes);
  Start("KDNDelNewestFileOfBusObjCmd");
  // One request, the last one (the question about loaded documents may ask
  // the server for the files of the object first).
  const auto Deletions = [this]() {
    const std::vector<std::string> Sent = Calls();
    return std::count(Sent.begin(), Sent.end(), std::string("DelNewestFileOfBusObj"));
  };
  EXPECT_EQ(1, Deletions());
  ASSERT_FALSE(Calls().empty());
  EXPECT_EQ("DelNewestFileOfBusObj", Calls().back());
  const std::string Request = LastRequest();
  const size_t At = Request.find("<a name=\"id\">P2</a>");
  ASSERT_NE(std::string::npos, At) << Request;
  EXPECT_EQ(std::string::npos, Request.find("<a name=\"id\">P2</a>", At + 1)) << Request;
  EXPECT_EQ(std::string::npos, Request.find("R1")) << Request;
  Shown = CATDlgNotifyDriver::TakeShownBoxes();
  ASSERT_EQ(2u, Shown.size());
  EXPECT_EQ("PDM server", Narrow(Shown[1].title));
  EXPECT_NE(std::string::npos, Narrow(Shown[1].text).find("Newest file deleted")) << Narrow(Shown[1].text);
  EXPECT_TRUE(InGraph("P2"));

  // Only a relation node: no object to act on.
  ASSERT_NO_FATAL_FAILURE(SelectInPdmWindow({{m_spRoot, m_spRel}}));
  Start("KDNDelNewestFileOfBusObjCmd");
  EXPECT_EQ((std::vector<std::string>{
                "Information 1902: Please select the objects whose newest file is to be deleted."}),
            Boxes());
  EXPECT_EQ(1, Deletions());
}

// Synchronising structure files with their parts: the objects picked in a
// PDM window are listed for confirmation and, once confirmed, go to the
// server in one request; a relation is listed but not sent, a declined
// confirmation sends nothing, and the objects of the answer land in the
// session's graph. Only a relation selected: it is confirmed, and the
// request carries no object.
TEST_F(ObjectTreeCommands, SyncStructureFileToPartSendsTheConfirmedObjectsOnly) {
  m_pPeer->SetResponse("SyncStrucFileToPart", Response("syncStrucFileToPart", Part("P9", "Synced")));
  ASSERT_NO_FATAL_FAILURE(BuildTree());
  const std::string Line = Narrow(KDNTraceUtil::GetNodeString(CATBaseUnknown_var(Node("P2"))));
  ASSERT_FALSE(Line.empty());
  const std::vector<std::vector<KDNIRepNode_var>> Selection = {{m_spRoot, m_spRel}, {m_spRoot, m_spRel, m_spObj}};
  const auto Requests = [this]() {
    const std::vector<std::string> Sent = Calls();
    return std::count(Sent.begin(), Sent.end(), std::string("SyncStrucFileToPart"));
  };

  ASSERT_NO_FATAL_FAILURE(SelectInPdmWindow(Selection));
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::No);
  Start("KDNSyncStrucFileToPartCmd");
  std::vector<CATDlgNotifyDriver::Box> Shown = CATDlgNotifyDriver::TakeShownBoxes();
  ASSERT_EQ(1u, Shown.size());
  EXPECT_EQ("Synchronise structure file to part", Narrow(Shown[0].title));
  EXPECT_NE(std::string::npos, Narrow(Shown[0].text).find(Line)) << Narrow(Shown[0].text);
  EXPECT_EQ(0, Requests());
  EXPECT_FALSE(InGraph("P9"));

  ASSERT_NO_FATAL_FAILURE(SelectInPdmWindow(Selection));
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::Yes);
  Start("KDNSyncStrucFileToPartCmd");
  EXPECT_EQ(1, Requests());
  const std::string Request = LastRequest();
  EXPECT_NE(std::string::npos, Request.find("syncStrucFileToPart")) << Request;
  const size_t At = Request.find("<a name=\"id\">P2</a>");
  ASSERT_NE(std::string::npos, At) << Request;
  EXPECT_EQ(std::string::npos, Request.find("<a name=\"id\">P2</a>", At + 1)) << Request;
  EXPECT_EQ(std::string::npos, Request.find("R1")) << Request;
  EXPECT_TRUE(InGraph("P9"));
  CATDlgNotifyDriver::TakeShownBoxes();

  ASSERT_NO_FATAL_FAILURE(SelectInPdmWindow({{m_spRoot, m_spRel}}));
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::Yes);
  Start("KDNSyncStrucFileToPartCmd");
  Shown = CATDlgNotifyDriver::TakeShownBoxes();
  ASSERT_EQ(1u, Shown.size());
  EXPECT_EQ("Synchronise structure file to part", Narrow(Shown[0].title));
  EXPECT_EQ(2, Requests());
  EXPECT_EQ(std::string::npos, LastRequest().find("R1")) << LastRequest();
  EXPECT_EQ(std::string::npos, LastRequest().find("<a name=\"id\">P2</a>")) << LastRequest();

  // Products picked in CATIA's tree, one of them without a PDM object of its
  // CATIA file: nothing is confirmed and nothing is sent.
  CATDocument* pDocument = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Product", pDocument));
  m_Documents.push_back(pDocument);
  CATFrmWindow* pWindow = CATIEditor_var(pDocument)->GetEditor()->CreateDefaultWindow();
  ASSERT_TRUE(pWindow);
  CATFrmLayout::GetCurrentLayout()->SetCurrentWindow(pWindow);
  for (const CATIProduct_var& spProduct :
       {KDNFileLinkedProduct::New("PN-1", Node("P2")), KDNFileLinkedProduct::New("PN-2", KDNIPdmNode_var())}) {
    CATPathElement* pPath = new CATPathElement();
    pPath->AddChildElement(spProduct);
    pWindow->GetEditor()->GetCSO()->AddElement(pPath);
    pPath->Release();
  }
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::Yes);
  Start("KDNSyncStrucFileToPartCmd");
  EXPECT_EQ(1, CATDlgNotifyDriver::QueuedAnswers()) << "no confirmation asked";
  EXPECT_EQ(2, Requests());
  CATDlgNotifyDriver::Reset();
  Boxes();
}

// The comparison takes the copied node and the one selected object node; a
// selected relation node does not count. Nothing copied, two copied nodes,
// or two selected objects, are refused before any window opens; so is a
// copy whose object no other tree shows as a root.
TEST_F(ObjectTreeCommands, CompareStructureIgnoresASelectedRelationNode) {
  ASSERT_NO_FATAL_FAILURE(BuildTree());
  KDNGlobVarsUtil::SetExtractedRepNodes(CATListValCATBaseUnknown_var());
  ASSERT_NO_FATAL_FAILURE(SelectInPdmWindow({{m_spRoot, m_spRel, m_spObj}}));
  CATFrmWindow* pEmptyClipboardWindow = CATFrmLayout::GetCurrentLayout()->GetCurrentWindow();
  Start("KDNCompareStructureCmd");
  EXPECT_EQ((std::vector<std::string>{"Information 1225: The clipboard is empty."}), Boxes());
  EXPECT_EQ(pEmptyClipboardWindow, CATFrmLayout::GetCurrentLayout()->GetCurrentWindow());

  // The copy of the tree's root, shown elsewhere as a root of its own.
  const KDNIRepNode_var spCopied = Root("P1");
  ASSERT_TRUE(!!spCopied);
  CATListValCATBaseUnknown_var Clipboard;
  Clipboard.Append(spCopied);
  Clipboard.Append(m_spObj);
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetExtractedRepNodes(Clipboard));
  ASSERT_NO_FATAL_FAILURE(SelectInPdmWindow({{m_spRoot, m_spRel}, {m_spRoot, m_spRel, m_spObj}}));
  CATFrmWindow* pSelectionWindow = CATFrmLayout::GetCurrentLayout()->GetCurrentWindow();
  Start("KDNCompareStructureCmd");
  EXPECT_EQ((std::vector<std::string>{"Information 1037: This action works on one node only."}), Boxes());
  EXPECT_EQ(pSelectionWindow, CATFrmLayout::GetCurrentLayout()->GetCurrentWindow());

  Clipboard.RemovePosition(2);
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetExtractedRepNodes(Clipboard));
  ASSERT_NO_FATAL_FAILURE(SelectInPdmWindow({{m_spRoot, m_spRel}, {m_spRoot, m_spRel, m_spObj}}));
  pSelectionWindow = CATFrmLayout::GetCurrentLayout()->GetCurrentWindow();
  Start("KDNCompareStructureCmd");
  EXPECT_EQ(std::vector<std::string>(), Boxes());
  CATFrmWindow* pCompareWindow = CATFrmLayout::GetCurrentLayout()->GetCurrentWindow();
  ASSERT_TRUE(pCompareWindow && pCompareWindow != pSelectionWindow);
  KDNIKdnFrmWindow_var spCompareWindow(pCompareWindow);
  ASSERT_TRUE(!!spCompareWindow);
  EXPECT_EQ(KDN_PDM_WINDOW_TYPE_COMPARE_STRUCTURE, spCompareWindow->GetPdmWindowType());
  KDNIRepNodeCont_var spCompareCont;
  ASSERT_EQ(S_OK, spCompareWindow->GetRepNodeContainer(&spCompareCont));
  CATListValCATBaseUnknown_var Roots;
  ASSERT_EQ(S_OK, spCompareCont->GetRepRootNodes(&Roots, FALSE, FALSE));
  ASSERT_EQ(1, Roots.Size());
  CATUnicodeString usRootKey;
  ASSERT_EQ(S_OK, KDNIRepNode_var(Roots[1])->GetPdmNodeKey(&usRootKey, FALSE));
  EXPECT_EQ("P2", Narrow(usRootKey));

  // The copied object is shown only below another node.
  const KDNIRepNode_var spLeaf = Child(Child(m_spObj));
  ASSERT_TRUE(!!spLeaf);
  CATListValCATBaseUnknown_var Below;
  Below.Append(spLeaf);
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetExtractedRepNodes(Below));
  ASSERT_NO_FATAL_FAILURE(SelectInPdmWindow({{m_spRoot, m_spRel, m_spObj}}));
  pSelectionWindow = CATFrmLayout::GetCurrentLayout()->GetCurrentWindow();
  Start("KDNCompareStructureCmd");
  EXPECT_EQ((std::vector<std::string>{"Information 1255: Please select root nodes only."}), Boxes());
  EXPECT_EQ(pSelectionWindow, CATFrmLayout::GetCurrentLayout()->GetCurrentWindow());
  KDNGlobVarsUtil::SetExtractedRepNodes(CATListValCATBaseUnknown_var());
}

}  // namespace object_commands_test
