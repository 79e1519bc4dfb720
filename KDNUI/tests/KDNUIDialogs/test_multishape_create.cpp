// The create dialog of a new multishape occurrence: built from the "Create"
// form of the session's relation between parts and CATIA files, with the
// occurrence's part number above it; OK checks the form, refuses values the
// attribute text "name=value,..." cannot carry, and hands the text to the
// multishape command, whose refusal to run is shown to the user.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../KDNUIBase/KDNFormFrameTestSupport.h"
#include "CATDlgLabel.h"
#include "KDNAttributeValuesContainer.h"
#include "KDNMultishapeCreateDialog.h"
#include "KDNMultishapeTestSupport.h"

CATImplementClass(KDNMsTestProduct, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIProduct, KDNMsTestProduct);
CATImplementBOA(KDNILinkToKdn, KDNMsTestProduct);
CATImplementBOA(KDNIPsnNode, KDNMsTestProduct);
CATImplementBOA(CATILinkableObject, KDNMsTestProduct);

namespace multishape_create_test {

using namespace kdn_formframe_test;
using kdn_test::Narrow;

const char* const kDialog = "KDNMultishapeCreateDialog";

class MultishapeCreateTest : public FormFrameTest {
 protected:
  void SetUp() override {
    FormFrameTest::SetUp();
    kdn_current_schema_test::SchemaXml Xml = FrameSchemaXml();
    Xml.Add(
        "<relation name=\"TST Part CAD\" displayName=\"Part CAD\" icon=\"I_Kdn\" createAllowed=\"true\" "
        "expandAllowed=\"true\"><form name=\"Create\">"
        "<formAttribute name=\"fr_text\" widgetType=\"SingleLineEditor\" mode=\"update\"/>"
        "<formAttribute name=\"fr_number\" widgetType=\"SingleLineEditor\" mode=\"update\" required=\"true\"/>"
        "</form></relation>");
    ASSERT_EQ(S_OK, m_Schema.Install(Xml)) << m_Schema.LastError();
    ASSERT_EQ(S_OK, KDNStoreSession({{"CadFilesRelation", "TST Part CAD"}}));
  }
  void TearDown() override {
    while (CATDlgDialog* pLive = CATDlgWidgetDriver::FindLiveDialog(kDialog)) pLive->RequestDelayedDestruction();
    RunLoop();
    m_Path = kdn_multishape_test::MsPath();
    FormFrameTest::TearDown();
  }

  static void RunLoop() { CATApplication::MainApplication()->RunUntilIdle(); }
  static KDNMultishapeCreateDialog* Live() {
    return dynamic_cast<KDNMultishapeCreateDialog*>(CATDlgWidgetDriver::FindLiveDialog(kDialog));
  }
  // The create dialog of the path to iLeafPartNumber, built.
  KDNMultishapeCreateDialog* Open(const char* iLeafPartNumber = "P-100") {
    m_Path = kdn_multishape_test::MsPath();  // the documents of an earlier path leave the session
    m_Path = kdn_multishape_test::MakePath(m_Folder.Path(), iLeafPartNumber);
    KDNMultishapeCreateDialog* pDialog = new KDNMultishapeCreateDialog(m_Path.Records, m_Path.spContext, "");
    pDialog->Build();
    return pDialog;
  }
  // "title: text" of each box shown since the last call.
  static std::vector<std::string> Boxes() {
    std::vector<std::string> Shown;
    for (const auto& Box : CATDlgNotifyDriver::TakeShownBoxes())
      Shown.push_back(Narrow(Box.title) + ": " + Narrow(Box.text));
    return Shown;
  }

  kdn_test::TempFolder m_Folder{"kdn-mscreate"};
  kdn_multishape_test::MsPath m_Path;
};

TEST_F(MultishapeCreateTest, BuiltFromTheRelationsCreateFormWithThePartNumberLabel) {
  const struct {
    const char* leaf;
    const char* label;  // "" for no label
  } rows[] = {{"P-100", "New multishape of P-100"}, {"", ""}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.leaf);
    KDNMultishapeCreateDialog* pDialog = Open(row.leaf);
    RunLoop();
    ASSERT_EQ(pDialog, Live());
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ("CTX-1", Narrow(m_Path.Records[1].GetOrigPartNumber()));
    auto* pLabel = dynamic_cast<CATDlgLabel*>(CATDlgWidgetDriver::FindWidget(pDialog, "PartNumberLabelId"));
    if (*row.label) {
      ASSERT_NE(nullptr, pLabel);
      EXPECT_EQ(row.label, Narrow(pLabel->GetTitle()));
    } else {
      EXPECT_EQ(nullptr, pLabel);
    }
    ASSERT_NE(nullptr, pDialog->GetFormAttrListCont());
    EXPECT_EQ(nullptr, pDialog->GetFormAttrListContPart());
    EXPECT_EQ(S_OK, pDialog->SetStringAttributeValue("fr_number", "x"));
    EXPECT_TRUE(pDialog->HasButton("OK") && pDialog->HasButton("Cancel") && !pDialog->HasButton("Apply"));
    pDialog->RequestDelayedDestruction();
    RunLoop();
  }
}

// A dialog whose form cannot be had tells the user, is never shown and ends.
TEST_F(MultishapeCreateTest, FailedBuildIsShownAndEndsTheDialog) {
  ASSERT_EQ(S_OK, KDNStoreSession({{"CadFilesRelation", "TST No Such Relation"}}));
  Open();
  EXPECT_EQ(nullptr, Live());
  RunLoop();
  EXPECT_EQ(nullptr, CATDlgWidgetDriver::FindLiveDialog(kDialog));
  EXPECT_EQ(1u, Boxes().size());
}

// The attribute text: "name=value" of the non-empty values joined by ",";
// a value holding one of the separators is refused, naming its attribute.
TEST_F(MultishapeCreateTest, AttributeTextTable) {
  const struct {
    const char* name;
    std::vector<const char*> names;
    std::vector<const char*> values;  // nullptr: no container
    const char* text;                 // the text, or the error key
    const char* parameter;            // the error's first parameter
  } rows[] = {
      {"the example", {"Name", "Description", "Weight"}, {"Bracket", "", "12"}, "Name=Bracket,Weight=12", ""},
      {"all empty", {"Name", "Weight"}, {"", ""}, "", ""},
      {"no container skipped", {"Name", "Weight"}, {nullptr, "7"}, "Weight=7", ""},
      {"markup kept as typed", {"Name"}, {"R&D <x> \"q\""}, "Name=R&D <x> \"q\"", ""},
      {"comma refused",
       {"Name", "Weight"},
       {"ok", "1,5"},
       "KDNMessageUtil.AttributeContainsInvalidCharactersWarning_1039",
       "Weight"},
      {"equals refused", {"Name"}, {"a=b"}, "KDNMessageUtil.AttributeContainsInvalidCharactersWarning_1039", "Name"},
      {"lists of different sizes", {"Name", "Weight"}, {"x"}, "AssertionFailedERR_1003", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    CATListValCATUnicodeString Names;
    for (const char* pcName : row.names) Names.Append(pcName);
    CATListPtrKDNAttributeValuesContainer Values;
    for (const char* pcValue : row.values) {
      KDNAttributeValuesContainer* pValue = nullptr;
      if (pcValue) {
        pValue = new KDNAttributeValuesContainer;
        pValue->SetIsSingleAttributeValue(TRUE, FALSE);
        pValue->SetAttributeValue(pcValue);
      }
      Values.Append(pValue);
    }
    CATUnicodeString usText = "unchanged";
    const HRESULT hr = KDNMultishapeCreateDialog::BuildAttributeText(Names, Values, &usText);
    if (SUCCEEDED(hr)) {
      EXPECT_EQ(row.text, Narrow(usText));
    } else {
      EXPECT_EQ("unchanged", Narrow(usText));
      EXPECT_EQ(row.text, kdn_test::ErrorKey(hr));
      if (*row.parameter) EXPECT_EQ(row.parameter, kdn_test::ErrorParameter(hr, 1));
      KDNErrorUtil::ForgetError(hr);
    }
    for (int i = 1; i <= Values.Size(); ++i) delete Values[i];
  }
}

// OK as a person presses it: what the user is told and whether the dialog
// stays. A failure of the multishape command's second half (here the
// context has no CATIA file object to name in its request) is shown and
// closes the dialog as a success of the dialog would.
TEST_F(MultishapeCreateTest, OkTable) {
  const struct {
    const char* name;
    const char* number;
    const char* text;
    const char* box;  // the start of the one box's text
    bool open;
  } rows[] = {
      {"required field empty", "", "Bracket", "The required attribute", true},
      {"comma in a value", "P1", "left,right", "The attribute \"fr_text\" contains invalid characters", true},
      {"equals in a value", "a=b", "", "The attribute \"fr_number\" contains invalid characters", true},
      {"complete: handed to the command", "P1", "Bracket",
       "The multishape could not be completed: new part numbers and new documents in the exchange folder failed.",
       false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    KDNMultishapeCreateDialog* pDialog = Open();
    ASSERT_EQ(pDialog, Live());
    ASSERT_EQ(S_OK, FormFrameTest::Type(pDialog->GetFormAttrListCont(), "fr_number", row.number));
    ASSERT_EQ(S_OK, FormFrameTest::Type(pDialog->GetFormAttrListCont(), "fr_text", row.text));
    CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::OK);
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "OK")) << CATDlgWidgetDriver::LastError();
    RunLoop();
    const std::vector<std::string> Shown = Boxes();
    ASSERT_EQ(1u, Shown.size());
    EXPECT_NE(std::string::npos, Shown[0].find(row.box)) << Shown[0];
    EXPECT_EQ(row.open, Live() != nullptr);
    if (Live()) Live()->RequestDelayedDestruction();
    RunLoop();
    CATDlgNotifyDriver::Reset();
  }
}

}  // namespace multishape_create_test
