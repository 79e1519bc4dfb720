// The insert command's dialog style follows the schema's custom query
// buttons: without them 0x2040001, with them 0x40401 when the OK button is
// shown, else 0x44001. The replace command, made by class name as its
// context entry makes it, opens the query dialog in replace mode for the
// one selected product, starting from the object that supersedes it when
// the server allows duplicate-supersede.

#include <gtest/gtest.h>

#include <string>

#include <vector>

#include "CATCSO.h"
#include "CATCommandCreation.h"
#include "CATDlgDialog.h"
#include "CATDlgDocument.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATFrmEditor.h"
#include "CATFrmWindow.h"
#include "CATIEditor.h"
#include "CATPathElement.h"
#include "KDNInsertCmd.h"
#include "KDNLinkedProductFake.h"
#include "KDNPdmPropertiesTestFixture.h"
#include "KDNQueryForInsertDialog.h"
#include "KDNResponseXmlTestSupport.h"
#include "KDNUserInterfaceUtil.h"

// A product of the CATIA structure whose link knows its PDM object.
class KDNReplaceTestProduct : public KDNLinkedProductFake {
  CATDeclareClass;

 public:
  static CATIProduct_var New(const char* iPartNumber, const KDNIPdmNode_var& spNode) {
    KDNReplaceTestProduct* pProduct = new KDNReplaceTestProduct;
    pProduct->m_spNode = spNode;
    return Hold(pProduct, iPartNumber, iPartNumber);
  }
  HRESULT ProdStrucPdmNodeExists(CATBoolean* pbExists, KDNIPdmNode_var*, KDNIPdmObjNode_var* pspObj) override {
    *pbExists = !!m_spNode ? TRUE : FALSE;
    if (pspObj) *pspObj = m_spNode;
    return S_OK;
  }

 private:
  KDNIPdmNode_var m_spNode;
};
CATImplementClass(KDNReplaceTestProduct, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIProduct, KDNReplaceTestProduct);
CATImplementBOA(KDNILinkToKdn, KDNReplaceTestProduct);

namespace insert_cmd_test {

struct InsertStyleRow {
  const char* pcElement;
  unsigned long long Style;
};

class InsertCmdStyle : public kdn_pdmprops_test::PdmPropertiesTest,
                       public ::testing::WithParamInterface<InsertStyleRow> {
 protected:
  void AdjustSchema(kdn_current_schema_test::SchemaXml& Xml) override { Xml.Add(GetParam().pcElement); }
};

TEST_P(InsertCmdStyle, TheStyleWordIsTheSchemasChoice) {
  EXPECT_EQ((unsigned long long)KDNInsertCmd::GetDialogStyle(), GetParam().Style) << GetParam().pcElement;
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, InsertCmdStyle,
    ::testing::Values(
        InsertStyleRow{"", 0x2040001ull},
        InsertStyleRow{"<displayCustomQueryButtons value=\"false\" showOkButton=\"true\"/>", 0x2040001ull},
        InsertStyleRow{"<displayCustomQueryButtons value=\"true\" showOkButton=\"true\"/>", 0x40401ull},
        InsertStyleRow{"<displayCustomQueryButtons value=\"true\" showOkButton=\"false\"/>", 0x44001ull}));

// The session allows duplicate-supersede or not (the parameter); the part
// P1 names P2 as the object that supersedes it.
class ReplaceCmd : public kdn_pdmprops_test::PdmPropertiesTest, public ::testing::WithParamInterface<bool> {
 protected:
  std::string PartObjectExtras() const override {
    return "<action name=\"Query\"/><form name=\"Query\"><formAttribute name=\"pp_number\" "
           "widgetType=\"SingleLineEditor\" mode=\"update\" listViewRelevant=\"true\"/></form>";
  }
  KDNSessionAttrs Session() const override {
    KDNSessionAttrs Attrs = PdmPropertiesTest::Session();
    Attrs.push_back({"UseBomPartStructure", "true"});
    Attrs.push_back({"EnableDuplicateSupersede", GetParam() ? "true" : "false"});
    return Attrs;
  }
  void TearDown() override {
    while (CATDlgDialog* pLive = CATDlgWidgetDriver::FindLiveDialog("KDNQueryForInsertDialog"))
      pLive->RequestDelayedDestruction();
    RunLoop();
    for (CATDocument* pDocument : m_Documents) CATDocumentServices::Remove(*pDocument);
    PdmPropertiesTest::TearDown();
  }
  // The products selected in a new product window.
  void SelectProducts(const std::vector<CATIProduct_var>& iProducts) {
    CATDocument* pDocument = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New("Product", pDocument));
    m_Documents.push_back(pDocument);
    CATFrmWindow* pWindow = CATIEditor_var(pDocument)->GetEditor()->CreateDefaultWindow();
    ASSERT_TRUE(pWindow);
    for (const CATIProduct_var& spProduct : iProducts) {
      CATPathElement* pPath = new CATPathElement();
      pPath->AddChildElement(spProduct);
      pWindow->GetEditor()->GetCSO()->AddElement(pPath);
      pPath->Release();
    }
  }
  std::vector<CATDocument*> m_Documents;
};

TEST_P(ReplaceCmd, TheReplaceDialogOpensForTheOneSelectedProduct) {
  Seed(kdn_response_xml::ObjectXml("P1", "Part",
                                   AttrXml("pp_number", "P1-N") +
                                       kdn_response_xml::KdnInfoXml({{"KdnSupersededByObject", "P2"}})) +
       Part("P2", "Successor"));
  const bool bSupersede = GetParam();
  // Two products: the one product is not found, no dialog opens.
  ASSERT_NO_FATAL_FAILURE(SelectProducts({KDNReplaceTestProduct::New("PN-1", Node("P1")),
                                          KDNReplaceTestProduct::New("PN-2", Node("P2"))}));
  ASSERT_NE(nullptr, CATCreateCommandByName("KDNReplaceCmd", nullptr));
  RunLoop();
  EXPECT_EQ(nullptr, CATDlgWidgetDriver::FindLiveDialog("KDNQueryForInsertDialog"));
  EXPECT_EQ(std::vector<std::string>{"Information 1037: This action works on one node only."}, Boxes());
  // One product: the dialog in replace mode, its search form filled from the
  // superseding object only when the server allows duplicate-supersede.
  ASSERT_NO_FATAL_FAILURE(SelectProducts({KDNReplaceTestProduct::New("PN-1", Node("P1"))}));
  ASSERT_NE(nullptr, CATCreateCommandByName("KDNReplaceCmd", nullptr));
  RunLoop();
  KDNQueryForInsertDialog* pDialog =
      dynamic_cast<KDNQueryForInsertDialog*>(CATDlgWidgetDriver::FindLiveDialog("KDNQueryForInsertDialog"));
  ASSERT_NE(nullptr, pDialog);
  EXPECT_EQ(KDN_INSERTREPLACE_REPLACE, pDialog->GetInsertReplace());
  ASSERT_NE(nullptr, CATDlgWidgetDriver::FindWidget(pDialog, "OuterFormAttrListContFrame/Part#1/pp_number"))
      << CATDlgWidgetDriver::LastError();
  EXPECT_EQ(CATDlgWidgetDriver::ShownValue(
                CATDlgWidgetDriver::FindWidget(pDialog, "OuterFormAttrListContFrame/Part#1/pp_number")),
            bSupersede ? "P2-N" : "");
  EXPECT_EQ(std::vector<std::string>(), Boxes());
}

INSTANTIATE_TEST_SUITE_P(DuplicateSupersede, ReplaceCmd, ::testing::Bool());

}  // namespace insert_cmd_test
