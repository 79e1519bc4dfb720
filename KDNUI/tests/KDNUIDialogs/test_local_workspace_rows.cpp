// The rows of the local workspace: the exchange folder's CATIA files asked
// of the server by their names without extension, in one query; the file
// objects it knows, in the order of its answer, then the local files it does
// not know; the list sorted by the form's default sort attribute.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATDlgMultiList.h"
#include "KDNLocalWorkspaceDialog.h"
#include "KDNPdmPropertiesTestFixture.h"
#include "KDNSessionDialog.h"

namespace local_workspace_rows_test {

using kdn_pdmprops_test::PdmPropertiesTest;
using kdn_response_xml::AttrXml;

class LocalWorkspaceRows : public PdmPropertiesTest {
 protected:
  void AdjustSchema(kdn_current_schema_test::SchemaXml& Xml) override {
    Xml.Add("<object name=\"CATPart\" displayName=\"CATPart\" icon=\"I_Kdn\"/>");
    Xml.Add("<form name=\"LocalWorkspace\" defaultSortAttribute=\"filename\">"
            "<cusAttr name=\"filename\" displayName=\"File\" listViewRelevant=\"true\"/>"
            "<cusAttr name=\"modified\" displayName=\"Modified\" listViewRelevant=\"true\"/>"
            "<cusAttr name=\"pp_name\" displayName=\"Name\" listViewRelevant=\"true\"/></form>");
  }
  KDNSessionAttrs Session() const override {
    KDNSessionAttrs Attrs = PdmPropertiesTest::Session();
    Attrs.push_back({"CatiaCadFilePartNumberAttr", "pp_number"});
    return Attrs;
  }
  void WriteExMapFile(const std::string& iName) const {
    kdn_test::WriteFile(m_pPeer->ExchangeFolder() + "/" + iName, "x");
  }
  // The cells after the icon column of each row, joined by ",", rows by " | ".
  static std::string Rows(CATDlgMultiList* pList) {
    std::string Text;
    for (int r = 0; r < pList->GetLineCount(); ++r) {
      Text += r ? " | " : "";
      for (int c = 1; c < pList->GetColumnCount(); ++c) {
        CATUnicodeString usCell;
        pList->GetColumnItem(c, usCell, r);
        Text += (c > 1 ? "," : "") + usCell.ConvertToStdString();
      }
    }
    return Text;
  }
};

TEST_F(LocalWorkspaceRows, TheServersFileObjectsComeFirstThenTheFilesItDoesNotKnow) {
  WriteExMapFile("Zeta.CATPart");
  WriteExMapFile("Alpha.CATProduct");
  WriteExMapFile("notes.txt");
  const std::string FileNameAttr = KDNPdmSessionUtil::GetFileNameAttr().ConvertToStdString();
  m_pPeer->SetResponse(
      "Query",
      Response("query", kdn_response_xml::ObjectXml(
                            "F-Z", "CATPart",
                            AttrXml("pp_number", "Zeta") + AttrXml("pp_name", "Zeta part") +
                                kdn_response_xml::KdnInfoXml({{FileNameAttr, "Zeta.CATPart"},
                                                              {"KdnLastUpdate", "2001-01-01T00:00:00"}}))));
  KDNLocalWorkspaceDialog* pDialog = new KDNLocalWorkspaceDialog();
  pDialog->Build();
  RunLoop();
  EXPECT_EQ(std::vector<std::string>(), Boxes());
  ASSERT_TRUE(CATDlgWidgetDriver::IsAlive(pDialog));
  // One query, naming both CATIA files without their extensions.
  EXPECT_EQ(std::vector<std::string>{"Query"}, Calls());
  const std::string Request = LastRequest();
  for (const char* pcName : {"Zeta", "Alpha"}) EXPECT_NE(std::string::npos, Request.find(pcName)) << Request;
  EXPECT_EQ(std::string::npos, Request.find("notes")) << Request;
  EXPECT_EQ(std::string::npos, Request.find(".CATPart")) << Request;
  CATDlgMultiList* pList = dynamic_cast<CATDlgMultiList*>(CATDlgWidgetDriver::FindWidget(pDialog, "AttributeList"));
  ASSERT_NE(nullptr, pList);
  // Sorted by file name: the unknown file's row ("-", no object's values)
  // before the file object's, whose local copy differs from PDM's.
  EXPECT_EQ("Alpha.CATProduct,-,--- | Zeta.CATPart,Changed,Zeta part", Rows(pList));
  pDialog->RequestDelayedDestruction();
  RunLoop();
}

// The local workspace's columns are the list-view relevant attributes of its
// form, in form order, each with its display name. A frame ends the columns:
// the attributes after it are not shown.
class LocalWorkspaceColumns : public PdmPropertiesTest {
 protected:
  void AdjustSchema(kdn_current_schema_test::SchemaXml& Xml) override {
    Xml.Add("<form name=\"LocalWorkspace\" defaultSortAttribute=\"filename\">"
            "<cusAttr name=\"filename\" listViewRelevant=\"true\"/>"
            "<cusAttr name=\"pp_name\" listViewRelevant=\"false\"/>"
            "<cusAttr name=\"modified\" listViewRelevant=\"true\"/>"
            "<frame name=\"More\"><cusAttr name=\"pp_number\" listViewRelevant=\"true\"/></frame>"
            "<cusAttr name=\"owner\" listViewRelevant=\"true\"/></form>");
  }
  static std::string Joined(const CATListValCATUnicodeString& iList) {
    std::string Text;
    for (int i = 1; i <= iList.Size(); i++) Text += (i > 1 ? "," : "") + iList[i].ConvertToStdString();
    return Text;
  }
};

TEST_F(LocalWorkspaceColumns, TheColumnsAreTheRelevantAttributesBeforeTheFirstFrame) {
  EXPECT_EQ("filename,modified", Joined(KDNSessionDialog::GetLocalWorkspaceAttributes()));
  EXPECT_EQ("filename,modified", Joined(KDNSessionDialog::GetLocalWorkspaceDisplayAttributes()));
  // The columns are made by an unshown session dialog's Build, which makes
  // the query classes' list views as well.
  KDNSessionDialog::ResetSessionStatics();
  EXPECT_EQ("filename,modified", Joined(KDNSessionDialog::GetLocalWorkspaceAttributes()));
  EXPECT_TRUE(KDNSessionDialog::ResetListViewObjectCollection(TRUE));
  KDNSessionDialog::ResetSessionStatics();
}

}  // namespace local_workspace_rows_test
