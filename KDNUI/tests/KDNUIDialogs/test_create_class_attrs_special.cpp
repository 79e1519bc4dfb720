// The class-attributes dialog of a synchronisation fills the empty special
// fields of its forms from the document of the node it is built for, as the
// synchronise-part manager opens it: the part number from the document's
// root product, the file name from its storage name. A check box of the
// form without a value does not stop the filling. A main-geometry choice
// with one real file has that file chosen.

#include <gtest/gtest.h>

#include <string>

#include "KDNDialogElementContainer.h"
#include "KDNFormAttrListCont.h"
#include "KDNSyncToPdmDialogTestFixture.h"

namespace create_class_attrs_special_test {

class CreateClassAttrsSpecial : public SyncToPdmDialogTest {
 protected:
  // The leaf's file class registers with a part-number field, a file-name
  // field, a name, a check box and the main-geometry choice with one file;
  // the server asks for "SyncItem" with the same fields.
  std::string MoreSchema() const override {
    const std::string Fields =
        "<formAttribute name=\"sp_pn\" widgetType=\"SingleLineEditor\" mode=\"update\"/>"
        "<formAttribute name=\"sp_file\" widgetType=\"SingleLineEditor\" mode=\"update\"/>"
        "<formAttribute name=\"sy_name\" widgetType=\"SingleLineEditor\" mode=\"update\"/>"
        "<formAttribute name=\"sp_flag\" widgetType=\"SingleCheckBox\" mode=\"update\" dataSource=\"SpYesNo\"/>"
        "<formAttribute name=\"sp_main\" widgetType=\"ComboBox\" mode=\"update\" dataSource=\"SpGeo\"/>";
    return "<attribute name=\"sy_number\"/><attribute name=\"sy_name\"/><attribute name=\"sp_flag\"/>"
           "<attribute name=\"sp_main\" kdnAttrInfo=\"MainDrwGeometryFile\"/>"
           "<dataSource name=\"SpGeo\" type=\"ValueList\"><value name=\"geo.CATPart\"/></dataSource>"
           "<attribute name=\"sp_pn\" isPartNumber=\"true\"/><attribute name=\"sp_file\" isFileName=\"true\"/>"
           "<dataSource name=\"SpYesNo\" type=\"BooleanValueList\"><value name=\"Y\" booleanValue=\"true\"/>"
           "<value name=\"N\" booleanValue=\"false\"/></dataSource>"
           "<object name=\"SyncItem\" displayName=\"SyncItem\" icon=\"I_Kdn\"><form name=\"Create\">" +
           Fields +
           "</form></object>"
           "<object name=\"SyncCad\" displayName=\"SyncCad\" icon=\"I_Kdn\"><form name=\"Register\">" +
           Fields +
           "</form></object>"
           "<object name=\"SyncPart\" displayName=\"SyncPart\" icon=\"I_Kdn\"><form name=\"Create\">"
           "<formAttribute name=\"sy_number\" widgetType=\"SingleLineEditor\" mode=\"update\"/></form></object>";
  }
  static std::string Shown(KDNCreateClassAttrsDialog* pDialog, const char* pcName) {
    KDNDialogElementContainer* pField = nullptr;
    if (FAILED(pDialog->GetFormAttrListCont()->GetSingleValueDialogElementPtr(pcName, &pField)) || !pField) {
      CATError::CATCleanLastError();
      return "<no field>";
    }
    return CATDlgWidgetDriver::ShownValue(pField->GetDialogElement());
  }
};

// The leaf's file (LEAF.CATPart, root product LEAF) registered, and the
// class the server asks for: both special fields show what the document
// says, the name stays empty, the box unchecked, the one geometry file is
// chosen.
TEST_F(CreateClassAttrsSpecial, TheSpecialFieldsComeFromTheNodesDocument) {
  ASSERT_EQ(S_OK, m_pState->SetDialogToUserInfo(TRUE, "SyncItem"));
  for (const auto& Case : {std::make_pair("", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE),
                           std::make_pair("SyncItem", KDNCreateClassAttrsDialog::CREATE_OBJECT)}) {
    SCOPED_TRACE(Case.first);
    KDNCreateClassAttrsDialog* pDialog = Open(Case.first, Case.second);
    ASSERT_NE(nullptr, pDialog);
    EXPECT_EQ("LEAF", Shown(pDialog, "sp_pn"));
    EXPECT_EQ("LEAF", Shown(pDialog, "sp_file"));
    EXPECT_EQ("", Shown(pDialog, "sy_name"));
    EXPECT_EQ("off", Shown(pDialog, "sp_flag"));
    EXPECT_EQ("geo.CATPart", Shown(pDialog, "sp_main"));
    pDialog->RequestDelayedDestruction();
  }
}

}  // namespace create_class_attrs_special_test
