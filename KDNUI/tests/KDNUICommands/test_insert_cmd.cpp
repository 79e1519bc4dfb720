// The insert command's dialog style follows the schema's custom query
// buttons: without them 0x2040001, with them 0x40401 when the OK button is
// shown, else 0x44001.

#include <gtest/gtest.h>

#include <string>

#include "CATDlgDialog.h"
#include "CATDlgDocument.h"
#include "KDNInsertCmd.h"
#include "KDNPdmPropertiesTestFixture.h"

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

}  // namespace insert_cmd_test
