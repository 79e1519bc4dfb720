// The base of the synchronisation nodes: equality by handle, the CATIA file
// type and its PDM class, the part record of a product node, the node's
// identity and document, and the corresponding part class.

#include <gtest/gtest.h>

#include <string>

#include "CATApplicationFrame.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNLoadManager.h"
#include "KDNSessionTestSupport.h"
#include "SyncNodesFakes.h"
#include "SyncStateFakes.h"

namespace {

using kdn_test::Outcome;

class SyncStateNodeBase : public SyncStateDocTest {
 protected:
  static std::string Str(const CATUnicodeString& us) { return us.ConvertToStdString(); }
  static std::string FileType(const KDNCatiaNodeForSync& Node) {
    CATUnicodeString usType = "-";
    const HRESULT hr = Node.GetCatiaFileType(&usType);
    return FAILED(hr) ? Outcome(hr) : Str(usType);
  }
};

TEST_F(SyncStateNodeBase, TheFirstHandleKindBothNodesHoldDecidesEquality) {
  const CATIProduct_var spP1 = SyncStProduct::Make("P1"), spP2 = SyncStProduct::Make("P2");
  const CATIEditor_var spD1 = Editor("Drawing", "D1.CATDrawing"), spD2 = Editor("Drawing", "D2.CATDrawing");
  const CATIEditor_var spK1 = Editor("Catalog", "K1.catalog");
  const struct {
    SyncStNode a, b;
    int equal;
    const char* what;
  } Rows[] = {
      {SyncStNode().Product(spP1).Drawing(spD1), SyncStNode().Product(spP1).Drawing(spD2), 1, "same product"},
      {SyncStNode().Product(spP1).Drawing(spD1), SyncStNode().Product(spP2).Drawing(spD1), 0, "products decide"},
      {SyncStNode().Product(spP1), SyncStNode().Drawing(spD1), 0, "no common kind"},
      {SyncStNode().Drawing(spD1), SyncStNode().Drawing(spD1), 1, "same drawing editor"},
      {SyncStNode().Drawing(spD1).Catalog(spK1), SyncStNode().Drawing(spD2).Catalog(spK1), 0,
       "drawings decide before catalogs"},
      {SyncStNode().Drawing(spD1).Catalog(spK1), SyncStNode().Catalog(spK1), 1, "same catalog"},
      {SyncStNode().Process(spK1), SyncStNode().Process(spK1), 1, "same process editor"},
      {SyncStNode(), SyncStNode(), 0, "no handles"},
  };
  for (const auto& Row : Rows) {
    EXPECT_EQ(Row.equal, Row.a == Row.b) << Row.what;
    EXPECT_EQ(!Row.equal, Row.a != Row.b) << Row.what;
  }
  const SyncStNode Empty;
  EXPECT_FALSE(Empty == Empty) << "a node without handles is not even equal to itself";
}

TEST_F(SyncStateNodeBase, TheFileTypeComesFromTheProductOrTheEditor) {
  SyncStProduct* pUnreadable = nullptr;
  const CATIProduct_var spUnreadable = SyncStProduct::Make("U", nullptr, &pUnreadable);
  pUnreadable->m_pcNodeType = nullptr;
  const CATIEditor_var spDrawing = Editor("Drawing", "D.CATDrawing"), spCatalog = Editor("Catalog", "K.catalog"),
                       spProcess = Editor("Process", "L.CATProcess");
  EXPECT_EQ("CATPart", FileType(SyncStNode().Product(SyncStProduct::Make("P")).Catalog(spCatalog)));
  EXPECT_EQ("catalog", FileType(SyncStNode().Catalog(spCatalog).Process(spProcess)));
  EXPECT_EQ("CATProcess", FileType(SyncStNode().Process(spProcess).Drawing(spDrawing)));
  EXPECT_EQ("CATDrawing", FileType(SyncStNode().Drawing(spDrawing)));
  EXPECT_EQ("CATDrawing", FileType(SyncStNode())) << "a node without any handle";
  EXPECT_EQ("HResultFailedERR_1001 spIPsnNodeOnPsnNode->GetPsnNodeType", FileType(SyncStNode().Product(spUnreadable)));
}

TEST_F(SyncStateNodeBase, ThePdmClassOfTheFileIsTheSessionsClassOfItsType) {
  ASSERT_EQ(S_OK, KDNStoreSession({{"CATPartType", "PartDoc"},
                                   {"CATProductType", "AssyDoc"},
                                   {"CATDrawingType", "DrawingDoc"},
                                   {"CATCgrType", "CgrDoc"}}));
  const struct {
    const char* type;
    const char* cls;
  } Rows[] = {{"CATPart", "PartDoc"}, {"CATProduct", "AssyDoc"}, {"cgr", "CgrDoc"},
              {"model", ""},          {"unknown", "kept"},       {"", "kept"}};
  for (const auto& Row : Rows) {
    SyncStProduct* pProduct = nullptr;
    const CATIProduct_var spProduct = SyncStProduct::Make("P", nullptr, &pProduct);
    pProduct->m_pcNodeType = Row.type;
    CATUnicodeString usClass = "kept";
    EXPECT_EQ(S_OK, SyncStNode().Product(spProduct).GetCatiaFilePdmClassName(&usClass)) << Row.type;
    EXPECT_EQ(Row.cls, Str(usClass)) << Row.type;
  }
  CATUnicodeString usClass;
  EXPECT_EQ(S_OK, SyncStNode().GetCatiaFilePdmClassName(&usClass));
  EXPECT_EQ("DrawingDoc", Str(usClass)) << "a node without handles is a drawing";
  EXPECT_EQ("AssertionFailedERR_1003 pusCatiaFilePdmClassName != NULL",
            Outcome(SyncStNode().GetCatiaFilePdmClassName(nullptr)));
}

// The part record of a product node: "status/class/node key".
TEST_F(SyncStateNodeBase, ThePartRecordOfAProductNode) {
  ASSERT_EQ(S_OK, KDNStoreSession({{"DefaultPdmPartClass", "StdPart"}}));
  const auto Record = [](const KDNPdmNodeForSync& PartRecord) {
    KDNIPdmNode_var spNode;
    const std::string Key = PartRecord.PdmNodeExists() && SUCCEEDED(PartRecord.GetPdmNode(&spNode))
                                ? spNode->GetPdmKey().ConvertToStdString()
                                : "-";
    return PartRecord.GetPdmStatusString().ConvertToStdString() + "/" +
           PartRecord.GetPdmClassString().ConvertToStdString() + "/" + Key;
  };
  {
    SyncStNode Node;
    Node.Product(SyncStUnlinkedProduct::Make("Unlinked type"));
    EXPECT_EQ(S_OK, Node.BuildPartRecord());
    EXPECT_EQ("NOT_IN_PDM/Unlinked type/-", Record(Node.PartRecord()));
  }
  {
    SyncStNode Node;
    Node.Product(SyncStUnlinkedProduct::Make(nullptr));
    EXPECT_EQ(S_OK, Node.BuildPartRecord());
    EXPECT_EQ("NOT_IN_PDM/StdPart/-", Record(Node.PartRecord())) << "the session's default part class";
  }
  {
    SyncStProduct* pProduct = nullptr;
    SyncStNode Node;
    Node.Product(SyncStProduct::Make("P", "P", &pProduct));
    pProduct->m_spPart = KDNIPdmObjNode_var(SyncStPdmNode::Make("Part-1"));
    EXPECT_EQ(S_OK, Node.BuildPartRecord());
    EXPECT_EQ("EXISTING/Part/Part-1", Record(Node.PartRecord()));
    // While the product's part number is being duplicated, its PDM part
    // does not count: the copy becomes a new part.
    SyncStNode Duplicated(FALSE, SyncNdUpdCtx::Make(CATBaseUnknown_var(Node.GetPsnNode())));
    Duplicated.Product(Node.GetPsnNode());
    EXPECT_EQ(S_OK, Duplicated.BuildPartRecord());
    EXPECT_EQ("NOT_IN_PDM/Part/-", Record(Duplicated.PartRecord()));
    pProduct->m_spPart = NULL_var;
    EXPECT_EQ(S_OK, Node.BuildPartRecord());
    EXPECT_EQ("NOT_IN_PDM/Part/-", Record(Node.PartRecord()));
    // A part PDM holds but whose node cannot be had is no part to create
    // again: the record cannot be built.
    pProduct->m_bExistsWithoutNode = true;
    EXPECT_EQ("NoInterfaceERR_1002 spIPdmNodeOnPart", Outcome(Node.BuildPartRecord()));
    pProduct->m_bExistsWithoutNode = false;
    pProduct->m_pcPdmNodeType = nullptr;
    EXPECT_EQ("HResultFailedERR_1001 spIPsnNode->GetPdmNodeType", Outcome(Node.BuildPartRecord()));
  }
  {
    // Without a PDM part and with the schema letting the user select the
    // part class: the additional part type the registry keeps for the
    // reference, else (no current window) the product's PDM node type.
    kdn_current_schema_test::SchemaXml Xml;
    Xml.Add("<partClasses selectPartClassName=\"true\"/>");
    const kdn_current_schema_test::CurrentSchema Schema(Xml);
    SyncStNode Node;
    const CATIProduct_var spProduct = SyncStDocProduct::Make("P");
    Node.Product(spProduct);
    EXPECT_EQ(S_OK, Node.BuildPartRecord());
    EXPECT_EQ("NOT_IN_PDM/Part/-", Record(Node.PartRecord()));
    ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnReferenceIsAuxFile(spProduct, TRUE, "Assembly Part", FALSE));
    EXPECT_EQ(S_OK, Node.BuildPartRecord());
    EXPECT_EQ("NOT_IN_PDM/Assembly Part/-", Record(Node.PartRecord()));
    g_KDNLoadManager.CleanAllHashtables();
    // With an assembly in CATIA's current window only the additional part
    // type counts: without one the new record gets no class of its own.
    struct Frame {
      Frame() { CATApplicationFrame::CreateFrame(); }
      ~Frame() { CATApplicationFrame::DeleteFrame(); }
    } WithWindows;
    const CATIEditor_var spAssembly = Editor("Product", "Top.CATProduct");
    ASSERT_TRUE(!!spAssembly);
    CATFrmWindow* pWindow = spAssembly->GetEditor()->CreateDefaultWindow();
    ASSERT_NE(nullptr, pWindow);
    CATFrmLayout::GetCurrentLayout()->SetCurrentWindow(pWindow);
    SyncStNode InAssembly;
    InAssembly.Product(spProduct);
    EXPECT_EQ(S_OK, InAssembly.BuildPartRecord());
    EXPECT_EQ("NOT_IN_PDM//-", Record(InAssembly.PartRecord()));
    ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnReferenceIsAuxFile(spProduct, TRUE, "Assembly Part", FALSE));
    EXPECT_EQ(S_OK, InAssembly.BuildPartRecord());
    EXPECT_EQ("NOT_IN_PDM/Assembly Part/-", Record(InAssembly.PartRecord()));
    g_KDNLoadManager.CleanAllHashtables();
    CATFrmLayout::GetCurrentLayout()->SetCurrentWindow(nullptr);
  }
  SyncStNode Empty;
  EXPECT_EQ("NoInterfaceERR_1002 spIPsnNode", Outcome(Empty.BuildPartRecord()));
}

TEST_F(SyncStateNodeBase, IdentityAndDocumentOfANode) {
  const CATIEditor_var spDrawing = Editor("Drawing", "D1.CATDrawing"), spCatalog = Editor("Catalog", "Screws.catalog");
  CATUnicodeString usValue;
  EXPECT_EQ(S_OK, SyncStNode().Product(SyncStProduct::Make("P-7", "L-7")).GetIdentifyingCatiaAttributeValue(&usValue));
  EXPECT_EQ("P-7", Str(usValue));
  EXPECT_EQ(S_OK, SyncStNode().Catalog(spCatalog).GetIdentifyingCatiaAttributeValue(&usValue));
  EXPECT_EQ("Screws.catalog", Str(usValue));
  EXPECT_EQ("fail", Outcome(SyncStNode().GetIdentifyingCatiaAttributeValue(&usValue)));
  EXPECT_EQ("fail", Outcome(SyncStNode().Product(SyncStProduct::Make("")).GetIdentifyingCatiaAttributeValue(&usValue)));

  CATUnicodeString usId;
  EXPECT_EQ(S_OK, SyncStNode().Product(SyncStProduct::Make("P-7", "L-7")).GetCatiaFileIdString(&usId));
  EXPECT_EQ("L-7", Str(usId)) << "the part number for links";
  EXPECT_EQ(S_OK, SyncStNode().Catalog(spCatalog).GetCatiaFileIdString(&usId));
  EXPECT_EQ("Screws.catalog", Str(usId));
  EXPECT_EQ("NoInterfaceERR_1002 spIDrawingOnDrw", Outcome(SyncStNode().GetCatiaFileIdString(&usId)));
  EXPECT_EQ("AssertionFailedERR_1003 usFileIdString != \"\"",
            Outcome(SyncStNode().Product(SyncStProduct::Make("P", "")).GetCatiaFileIdString(&usId)));

  CATDocument* pDocument = nullptr;
  EXPECT_EQ(S_OK, SyncStNode().Drawing(spDrawing).Catalog(spCatalog).GetDocumentPtr(&pDocument));
  EXPECT_EQ(CATIEditor_var(pDocument), spDrawing) << "the first editor held";
  EXPECT_EQ("fail", Outcome(SyncStNode().GetDocumentPtr(&pDocument)));
  EXPECT_EQ(nullptr, pDocument);
  EXPECT_EQ("AssertionFailedERR_1003 ppDoc != NULL", Outcome(SyncStNode().GetDocumentPtr(nullptr)));
}

TEST_F(SyncStateNodeBase, ChoosingAPartClassMakesThePartOneToCreate) {
  SyncStNode Node;
  ASSERT_EQ(S_OK, Node.PartRecord().SetStatus(KDN_PDM_STATUS_EXISTING, "Old", "Info", SyncStPdmNode::Make("P")));
  EXPECT_EQ("AssertionFailedERR_1003 usPartPdmClassName != \"\"", Outcome(Node.SetCorrespondingPartPdmClassName("")));
  EXPECT_EQ(KDN_PDM_STATUS_EXISTING, Node.PartRecord().GetPdmStatus());
  EXPECT_EQ(S_OK, Node.SetCorrespondingPartPdmClassName("New"));
  CATUnicodeString usClass;
  EXPECT_EQ(S_OK, Node.GetCorrespondingPartPdmClassName(&usClass));
  EXPECT_EQ("New", Str(usClass));
  EXPECT_EQ(KDN_PDM_STATUS_NOT_IN_PDM, Node.PartRecord().GetPdmStatus());
  EXPECT_FALSE(Node.PartRecord().PdmNodeExists());
  EXPECT_EQ("Info", Str(Node.PartRecord().GetPdmInfoString()));
  EXPECT_EQ(S_OK, Node.SetPartPdmNode(SyncStPdmNode::Make("P2")));
  EXPECT_EQ(KDN_PDM_STATUS_EXISTING, Node.PartRecord().GetPdmStatus());
}

TEST_F(SyncStateNodeBase, InstanceFlagsAndRecords) {
  SyncStNode Node;
  unsigned char bFlag = TRUE;
  EXPECT_EQ(S_OK, Node.HasInstanceInformation(&bFlag));
  EXPECT_FALSE(bFlag);
  Node.SetInstanceInformation("Assy/Inst.1");
  EXPECT_EQ(S_OK, Node.HasInstanceInformation(&bFlag));
  EXPECT_TRUE(bFlag);
  EXPECT_EQ(S_OK, Node.IsInstanceToBeDeleted(&bFlag));
  EXPECT_FALSE(bFlag);
  ASSERT_EQ(S_OK, Node.FileRelRecord().SetStatus(KDN_PDM_STATUS_TO_BE_DELETED, "", "", NULL_var));
  EXPECT_EQ(S_OK, Node.IsInstanceToBeDeleted(&bFlag));
  EXPECT_TRUE(bFlag);
  EXPECT_EQ("AssertionFailedERR_1003 pbInstanceToBeDeleted", Outcome(Node.IsInstanceToBeDeleted(nullptr)));
  EXPECT_EQ("AssertionFailedERR_1003 pbHasInstance != NULL", Outcome(Node.HasInstanceInformation(nullptr)));
  KDNPdmNodeForSync* pFileRel = nullptr;
  EXPECT_EQ(S_OK, Node.GetPdmNodesForSync(nullptr, nullptr, &pFileRel));
  EXPECT_EQ(&Node.FileRelRecord(), pFileRel);
  EXPECT_EQ(S_OK, Node.GetPdmNodesForSync(nullptr, nullptr, nullptr));
}

TEST_F(SyncStateNodeBase, TheDefaultPartClassFollowsTheFileType) {
  m_SchemaXml.Add("<partClasses><partClassName name=\"Assembly\" canHaveSubParts=\"true\"/>"
                  "<partClassName name=\"Component\" canHaveSubParts=\"false\"/></partClasses>");
  InstallSchema();
  const struct {
    const char* type;
    const char* cls;
  } Rows[] = {{"CATProduct", "Assembly"}, {"CATPart", "Component"}, {"cgr", "Component"},
              {"model", "Component"},     {"RVQArchive", "kept"},   {"", "kept"}};
  for (const auto& Row : Rows) {
    SyncStProduct* pProduct = nullptr;
    const CATIProduct_var spProduct = SyncStProduct::Make("P", nullptr, &pProduct);
    pProduct->m_pcNodeType = Row.type;
    CATUnicodeString usClass = "kept";
    EXPECT_EQ(S_OK, SyncStNode().Product(spProduct).DefaultPartClass(&usClass)) << Row.type;
    EXPECT_EQ(Row.cls, Str(usClass)) << Row.type;
  }
  CATUnicodeString usClass = "kept";
  EXPECT_EQ(S_OK, SyncStNode().DefaultPartClass(&usClass));
  EXPECT_EQ("Assembly", Str(usClass)) << "a drawing: the first of all part classes";
  EXPECT_EQ(S_OK, SyncStNode().Catalog(Editor("Catalog", "K.catalog")).DefaultPartClass(&usClass));
  EXPECT_EQ("Assembly", Str(usClass)) << "a catalog gets none";

  // Setting it to the default turns the part record into one to create.
  SyncStNode Node;
  ASSERT_EQ(S_OK, Node.PartRecord().SetStatus(KDN_PDM_STATUS_EXISTING, "Old", "", SyncStPdmNode::Make("P")));
  EXPECT_EQ(S_OK, Node.Product(SyncStProduct::Make("A")).SetCorrespondingPartPdmClassNameToDefault());
  EXPECT_EQ("NOT_IN_PDM", Str(Node.PartRecord().GetPdmStatusString()));
  EXPECT_EQ("Component", Str(Node.PartRecord().GetPdmClassString()));
  EXPECT_EQ("AssertionFailedERR_1003 usPartPdmClassName != \"\"",
            Outcome(SyncStNode().Catalog(Editor("Catalog", "L.catalog")).SetCorrespondingPartPdmClassNameToDefault()))
      << "no default: reported, not thrown";
}

}  // namespace
