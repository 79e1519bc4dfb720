// The representation-type filter command made by class name as its header
// makes it: the first run offers the schema's types with the session's
// default checked (put in front when the schema lacks it, names compared
// exactly), a session without a default only tells why, and after OK every
// run shows the stored choice whatever the schema lists.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "CATCommandCreation.h"
#include "CATDlgCheckButton.h"
#include "CATDlgDialog.h"
#include "CATDlgNotifyDriver.h"
#include "CATDlgWidgetDriver.h"
#include "KDNGlobVarsUtil.h"
#include "KDNPdmPropertiesTestFixture.h"

namespace rep_type_filter_cmd_test {

using kdn_pdmprops_test::PdmPropertiesTest;

class RepTypeFilterCmd : public PdmPropertiesTest {
 protected:
  void SetUp() override {
    // The stored choice lives until the process ends: every case starts
    // without one.
    KDNGlobVarsUtil::ReleaseProcessState();
    PdmPropertiesTest::SetUp();
  }
  void TearDown() override {
    while (CATDlgDialog* pLive = CATDlgWidgetDriver::FindLiveDialog("KDNRepTypeFilterDialog"))
      pLive->RequestDelayedDestruction();
    PdmPropertiesTest::TearDown();
  }
  void AdjustSchema(kdn_current_schema_test::SchemaXml& Xml) override {
    if (m_SchemaTypes.empty()) return;
    std::string Types = "<filter3dRepTypes>";
    for (const std::string& Type : m_SchemaTypes) Types += "<repType3d name=\"" + Type + "\"/>";
    Xml.Add(Types + "</filter3dRepTypes>");
  }
  KDNSessionAttrs Session() const override {
    KDNSessionAttrs Attrs = PdmPropertiesTest::Session();
    if (!m_Default.empty()) {
      Attrs.push_back({"RepTypeAttribute", "RepType"});
      Attrs.push_back({"Default3DRepType", m_Default});
    }
    return Attrs;
  }
  // The command as its header makes it, run by the loop; the check boxes of
  // the dialog it opened, "name" or "name*" when checked, in their order.
  static std::vector<std::string> RunAndShownEntries() {
    EXPECT_NE(nullptr, CATCreateCommandByName("KDNRepTypeFilterCmd", nullptr));
    RunLoop();
    std::vector<std::string> Entries;
    CATDlgDialog* pDialog = CATDlgWidgetDriver::FindLiveDialog("KDNRepTypeFilterDialog");
    if (!pDialog) return {"<no dialog>"};
    CollectCheckButtons(pDialog, &Entries);
    return Entries;
  }
  static void CollectCheckButtons(CATDialog* pWidget, std::vector<std::string>* pEntries) {
    for (int i = 1; i <= pWidget->GetChildCount(); i++) {
      CATDialog* pChild = pWidget->GetChildFromChildNumber(i);
      if (!pChild) continue;
      if (CATDlgCheckButton* pCheck = dynamic_cast<CATDlgCheckButton*>(pChild))
        pEntries->push_back(std::string(pCheck->GetName().CastToCharPtr()) +
                            (pCheck->GetState() == CATDlgCheck ? "*" : ""));
      CollectCheckButtons(pChild, pEntries);
    }
  }

  std::vector<std::string> m_SchemaTypes;
  std::string m_Default;
};

struct FirstRun {
  const char* pcCase;
  std::vector<std::string> schemaTypes;
  std::string sessionDefault;
  std::vector<std::string> shown;
};
void PrintTo(const FirstRun& Case, std::ostream* pStream) { *pStream << Case.pcCase; }

class RepTypeFilterFirstRun : public RepTypeFilterCmd, public ::testing::WithParamInterface<FirstRun> {
 protected:
  void SetUp() override {
    m_SchemaTypes = GetParam().schemaTypes;
    m_Default = GetParam().sessionDefault;
    RepTypeFilterCmd::SetUp();
  }
};

// Before any choice was stored: the schema's types in schema order, the
// session's default checked; a default the schema does not name exactly
// comes first, checked.
TEST_P(RepTypeFilterFirstRun, OffersTheSchemasTypesWithTheSessionDefaultChecked) {
  ASSERT_FALSE(KDNGlobVarsUtil::Filter3dRepTypeListIsSet());
  EXPECT_EQ(GetParam().shown, RunAndShownEntries());
  EXPECT_TRUE(CATDlgNotifyDriver::TakeShownBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RepTypeFilterFirstRun,
    ::testing::Values(FirstRun{"DefaultInSchema", {"cgr", "light"}, "light", {"cgr", "light*"}},
                      FirstRun{"DefaultNotInSchema", {"cgr", "light"}, "heavy", {"heavy*", "cgr", "light"}},
                      FirstRun{"NoSchemaTypes", {}, "heavy", {"heavy*"}},
                      FirstRun{"CaseDiffers", {"cgr"}, "CGR", {"CGR*", "cgr"}}),
    [](const ::testing::TestParamInfo<FirstRun>& Info) { return std::string(Info.param.pcCase); });

// A session without a default type: the box that tells why, no dialog, and
// nothing is stored; the command then fails with an internal error, which
// the base shows only where internal errors are prompted.
TEST_F(RepTypeFilterCmd, WithoutASessionDefaultTheReasonIsShownAndTheCommandFails) {
  for (const bool bPromptInternal : {false, true}) {
    SCOPED_TRACE(bPromptInternal ? "internal errors prompted" : "internal errors not prompted");
    KDNGlobVarsUtil::SetPromptInternalErrors(bPromptInternal ? TRUE : FALSE);
    m_SchemaTypes = {"cgr"};
    EXPECT_EQ(std::vector<std::string>{"<no dialog>"}, RunAndShownEntries());
    const std::vector<CATDlgNotifyDriver::Box> Shown = CATDlgNotifyDriver::TakeShownBoxes();
    ASSERT_EQ(bPromptInternal ? 2u : 1u, Shown.size());
    EXPECT_EQ("Rep Type Filter", kdn_test::Narrow(Shown[0].title));
    const std::string Text = kdn_test::Narrow(Shown[0].text);
    EXPECT_NE(std::string::npos, Text.find("Default3DRepType")) << Text;
    if (bPromptInternal) {
      const std::string Title = kdn_test::Narrow(Shown[1].title);
      EXPECT_NE(std::string::npos, Title.find("1003")) << Title;
    }
    EXPECT_FALSE(KDNGlobVarsUtil::Filter3dRepTypeListIsSet());
  }
  KDNGlobVarsUtil::SetPromptInternalErrors(FALSE);
}

// A session whose default is the only type (the schema lists none).
class RepTypeFilterStored : public RepTypeFilterCmd {
 protected:
  void SetUp() override {
    m_Default = "cgr";
    RepTypeFilterCmd::SetUp();
  }
};

// OK stores the boxes as they are; the next run shows that choice, also
// when the session has lost its default, and Cancel stores nothing.
TEST_F(RepTypeFilterStored, AfterOkTheStoredChoiceIsShownWhateverTheSessionSays) {
  ASSERT_EQ(std::vector<std::string>{"cgr*"}, RunAndShownEntries());
  CATDlgDialog* pDialog = CATDlgWidgetDriver::FindLiveDialog("KDNRepTypeFilterDialog");
  ASSERT_NE(nullptr, pDialog);
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "Cancel")) << CATDlgWidgetDriver::LastError();
  RunLoop();
  EXPECT_FALSE(KDNGlobVarsUtil::Filter3dRepTypeListIsSet());

  ASSERT_EQ(std::vector<std::string>{"cgr*"}, RunAndShownEntries());
  pDialog = CATDlgWidgetDriver::FindLiveDialog("KDNRepTypeFilterDialog");
  ASSERT_NE(nullptr, pDialog);
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Check(CATDlgWidgetDriver::FindWidget(pDialog, "cgr"), false))
      << CATDlgWidgetDriver::LastError();
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "OK")) << CATDlgWidgetDriver::LastError();
  RunLoop();
  ASSERT_TRUE(KDNGlobVarsUtil::Filter3dRepTypeListIsSet());

  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  EXPECT_EQ(std::vector<std::string>{"cgr"}, RunAndShownEntries());
  EXPECT_TRUE(CATDlgNotifyDriver::TakeShownBoxes().empty());
}

}  // namespace rep_type_filter_cmd_test
