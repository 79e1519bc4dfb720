// Forms and data sources of the current schema: class and global forms, the
// fixed forms, data sources, list positions and server actions, the value
// table, the session data sources and the display-text switch.

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "CATError.h"
#include "KDNDebugUtil.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableSchemaElementBasePtrValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaDataSource.h"
#include "KDNSchemaDataSourceValue.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaFormAttr.h"
#include "KDNSchemaFormElement.h"
#include "KDNSchemaUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNSuFormsTestSupport.h"

using kdn_schema_test::ErrorOf;
using kdn_schema_test::Narrow;

namespace {

// Checks how KDNSchemaUtil finds forms and data sources, translates between list positions and
// server actions, and reads the display-text switch. A test first picks its schema through one of
// the fixture's Use calls, then calls the utility and compares the result, the error text from
// ErrorOf and the output arguments, often row by row from a table. The PDM session attributes and
// the asynchronous request are global state, so the fixture clears them around the tests. Forms
// and data sources come back as plain pointers which the tests use without releasing them.
class SuFormsFormsTest : public KDNSuFormsTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first, then the session attributes are removed, so values stored
    // by an earlier test cannot reach the data sources read in this one.
    KDNSuFormsTest::SetUp();
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  }
  void TearDown() override {
    // Cleared here as well as in the test that sets it: a failing ASSERT leaves the test body
    // early, and a request still registered would make class form lookups fail in later tests.
    KDNGlobVarsUtil::SetAsyncPdmRequest(NULL_var, "test");
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNSuFormsTest::TearDown();
  }

  // The name of the form's first attribute element ("" for none).
  static std::string FirstElementName(const KDNSchemaForm* pForm) {
    KDNSchemaFormElement* pElement = nullptr;
    // Element positions start at 1. A null form, a failed lookup and a form without elements all
    // give "", which is why the row for "BomForm" expects an empty text.
    if (!pForm || FAILED(pForm->GetFormElementPtr(1, &pElement)) || !pElement) return "";
    KDNSchemaFormAttr* pFormAttr = nullptr;
    if (FAILED(pElement->GetAttributeElement(&pFormAttr)) || !pFormAttr) return "";
    return Narrow(pFormAttr->GetName());
  }

  static KDNSchemaDataSource* DataSource(const char* iName) {
    KDNSchemaDataSource* pDataSource = nullptr;
    // An EXPECT is used because the ASSERT macros need a function returning void. After a failed
    // lookup the caller therefore goes on, with whatever pointer the call left.
    EXPECT_EQ(S_OK, KDNSchemaUtil::GetDataSourcePtr(iName, &pDataSource)) << iName;
    return pDataSource;
  }
};

// ---- forms ---------------------------------------------------------------------------------------

TEST_F(SuFormsFormsTest, ClassForms) {
  UseTestSchema();
  struct Row {
    const char* pcClass;
    const char* pcForm;
    std::string Result;  // the first element's name, or the error
  };
  const std::vector<Row> Rows = {
      {"Part", "Create", "item_number"},  // the first of two forms of that name
      {"Part", "Sync", "item_number"},
      // The object "Part" comes before the relation "Part".
      {"Part", "OnlyOnRelation", "KDNMessageUtil.SchemaFormMissing_1631 Part|OnlyOnRelation"},
      {"Part BOM", "BomForm", ""},
      // No fallback to the global forms.
      {"Part", "Dialog", "KDNMessageUtil.SchemaFormMissing_1631 Part|Dialog"},
      {"Part", "create", "KDNMessageUtil.SchemaFormMissing_1631 Part|create"},
      {"Widget", "Create", "KDNMessageUtil.XmlElementMissing_1006 Widget"},
  };
  for (const Row& row : Rows) {
    // A pointer that is neither null nor valid shows that a failing lookup sets the output to
    // nullptr itself. It must not be dereferenced, so the form is read only in the success branch.
    KDNSchemaForm* pForm = reinterpret_cast<KDNSchemaForm*>(0x1);
    const HRESULT hr = KDNSchemaUtil::GetFormPtr(row.pcClass, row.pcForm, &pForm);
    if (SUCCEEDED(hr)) {
      // Has to be an ASSERT, since the next line dereferences the form.
      ASSERT_NE(nullptr, pForm);
      EXPECT_EQ(row.pcForm, Narrow(pForm->GetName()));
      EXPECT_EQ(row.Result, FirstElementName(pForm)) << row.pcClass << "/" << row.pcForm;
    } else {
      EXPECT_EQ(row.Result, ErrorOf(hr)) << row.pcClass << "/" << row.pcForm;
      EXPECT_EQ(nullptr, pForm);
    }
  }
}

TEST_F(SuFormsFormsTest, ClassFormsWaitForTheAsynchronousRequest) {
  UseTestSchema();
  // The schema is read before any request runs (as at start-up).
  KDNSchema* pSchema = nullptr;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema));
  KDNIAsyncPdmRequest_var spRequest = KDNSuFormsHold<KDNIAsyncPdmRequest_var>(KDNGVFakeAsyncRequest::New());
  // The request is registered globally, not passed to the lookup, so from here on it affects the
  // calls below until it is set back to NULL_var.
  KDNGlobVarsUtil::SetAsyncPdmRequest(spRequest, "test");
  KDNSchemaForm* pForm = nullptr;
  HRESULT hr = KDNSchemaUtil::GetFormPtr("Part", "Create", &pForm);
  EXPECT_EQ("KDNMessageUtil.AsyncPdmRequestIsRunning_1290", ErrorOf(hr));
  // The error object is fetched through the HRESULT and has to be released after its class has
  // been checked. Being a KDNInformation, the refusal is reported as information.
  CATError* pError = CATError::CATGetLastError(hr);
  ASSERT_NE(nullptr, pError);
  EXPECT_TRUE(pError->IsAKindOf("KDNInformation"));
  pError->Release();
  EXPECT_EQ(nullptr, pForm);
  // Global forms and data sources are not held up.
  EXPECT_EQ(S_OK, KDNSchemaUtil::GetFormPtr("Dialog", &pForm));
  KDNSchemaDataSource* pDataSource = nullptr;
  EXPECT_EQ(S_OK, KDNSchemaUtil::GetDataSourcePtr("Actions", &pDataSource));

  KDNGlobVarsUtil::SetAsyncPdmRequest(NULL_var, "test");
  // The same call with the same arguments now succeeds, so the earlier refusal depended only on
  // the running request and was not remembered for the form.
  EXPECT_EQ(S_OK, KDNSchemaUtil::GetFormPtr("Part", "Create", &pForm));
  EXPECT_NE(nullptr, pForm);
}

TEST_F(SuFormsFormsTest, GlobalForms) {
  UseTestSchema();
  KDNSchemaForm* pForm = nullptr;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetFormPtr("Dialog", &pForm));
  EXPECT_EQ("first", Narrow(pForm->GetInfoStr()));

  // Unknown: the schema's message is the error of the result.
  // The miss is traced with the name sought.
  std::ostringstream trace;
  // While std::cout writes into the local stream, no ASSERT may be used: an early return would
  // skip the restore below and leave std::cout with the buffer of a destroyed object.
  std::streambuf* pOldBuffer = std::cout.rdbuf(trace.rdbuf());
  setenv("KDN_DEBUG", "ON1", 1);
  // The trace state is reset after each change of KDN_DEBUG, once after switching it on and once
  // after switching it off, so neither this lookup nor later tests run with the previous setting.
  KDNDebugUtil::ResetTraceStateForTests();
  pForm = reinterpret_cast<KDNSchemaForm*>(0x1);
  HRESULT hr = KDNSchemaUtil::GetFormPtr("Nope", &pForm);
  unsetenv("KDN_DEBUG");
  KDNDebugUtil::ResetTraceStateForTests();
  std::cout.rdbuf(pOldBuffer);
  EXPECT_EQ("KDNMessageUtil.XmlElementMissing_1006 Nope", ErrorOf(hr));
  EXPECT_EQ(nullptr, pForm);
  // Only a part of the captured text is compared, so other trace lines written during the call do
  // not disturb the test.
  EXPECT_NE(std::string::npos, trace.str().find("KDNSchemaUtil::GetFormPtr -> \"Nope\" does not exist.\n"));

  EXPECT_EQ(S_OK, KDNSchemaUtil::GetLoginFormPtr(&pForm));
  EXPECT_EQ("Login", Narrow(pForm->GetName()));
  EXPECT_EQ(S_OK, KDNSchemaUtil::GetPdmSessionConfigFormPtr(&pForm));
  EXPECT_EQ("PdmSessionConfig", Narrow(pForm->GetName()));
  // The minimal schema has no local-workspace form.
  hr = KDNSchemaUtil::GetLocalWorkspaceFormPtr(&pForm);
  EXPECT_EQ("KDNMessageUtil.XmlElementMissing_1006 LocalWorkspace", ErrorOf(hr));
  EXPECT_EQ(nullptr, pForm);
}

TEST_F(SuFormsFormsTest, FixedFormsOfTheFullSchema) {
  UseFullSchema();
  KDNSchemaForm* pForm = nullptr;
  // Unlike the schema used in GlobalForms, the full schema has a local-workspace form, so the call
  // that fails there succeeds here.
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetLocalWorkspaceFormPtr(&pForm));
  EXPECT_EQ("Arbeitsbereich", FirstElementName(pForm));
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetLoginFormPtr(&pForm));
  EXPECT_EQ("KdnLoginUser", FirstElementName(pForm));
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetFormPtr("Part", "Create", &pForm));
  EXPECT_EQ("item_number", FirstElementName(pForm));
}

TEST_F(SuFormsFormsTest, WithoutSchemaEveryCallFailsWithTheSchemaError) {
  UseNoSchema();
  KDNSchemaForm* pForm = nullptr;
  KDNSchemaDataSource* pDataSource = nullptr;
  unsigned char bShow = 7;
  // The braced list runs the calls in the order written, and all of them are finished before the
  // first error text is compared. The form lookups share pForm, which starts as nullptr and must
  // still be null at the end.
  const std::vector<HRESULT> Results = {
      KDNSchemaUtil::GetFormPtr("Part", "Create", &pForm),
      KDNSchemaUtil::GetFormPtr("Dialog", &pForm),
      KDNSchemaUtil::GetLoginFormPtr(&pForm),
      KDNSchemaUtil::GetLocalWorkspaceFormPtr(&pForm),
      KDNSchemaUtil::GetPdmSessionConfigFormPtr(&pForm),
      KDNSchemaUtil::GetDataSourcePtr("Actions", &pDataSource),
      KDNSchemaUtil::RemovePdmSessionDataSourceValues(),
      KDNSchemaUtil::ShowDataSourceNlsValues(&bShow),
  };
  const std::string Expected = ErrorOf(Results[0]);
  // ErrorOf gives "" for success as well as for a failure without a message. Without this check a
  // row of successful calls would pass the comparison below.
  EXPECT_NE("", Expected);
  for (HRESULT hr : Results) EXPECT_EQ(Expected, ErrorOf(hr));
  EXPECT_EQ(nullptr, pForm);
  EXPECT_EQ(nullptr, pDataSource);
  // The value started as 7, so the 0 was written by the failing call: without a schema the switch
  // reads as off.
  EXPECT_EQ(0, bShow);
}

TEST_F(SuFormsFormsTest, NullOutputsFail) {
  UseTestSchema();
  // A schema is loaded, so the errors below come from the null arguments and not from a missing
  // schema. The text holds the condition that did not hold, including the parameter's name.
  EXPECT_EQ("AssertionFailedERR_1003 ppForm != NULL", ErrorOf(KDNSchemaUtil::GetFormPtr("Part", "Create", nullptr)));
  EXPECT_EQ("AssertionFailedERR_1003 ppForm != NULL", ErrorOf(KDNSchemaUtil::GetFormPtr("Dialog", nullptr)));
  EXPECT_EQ("AssertionFailedERR_1003 ppForm != NULL", ErrorOf(KDNSchemaUtil::GetLoginFormPtr(nullptr)));
  EXPECT_EQ("AssertionFailedERR_1003 ppDataSource != NULL",
            ErrorOf(KDNSchemaUtil::GetDataSourcePtr("Actions", nullptr)));
  EXPECT_EQ("AssertionFailedERR_1003 pbShowDataSourceNlsValues != NULL",
            ErrorOf(KDNSchemaUtil::ShowDataSourceNlsValues(nullptr)));
  EXPECT_EQ("AssertionFailedERR_1003 pForm != NULL", ErrorOf(KDNSchemaUtil::SetAllFormAttributeDefaultValues(nullptr)));
}

// ---- the corresponding part's data source ----------------------------------------------------

TEST_F(SuFormsFormsTest, CorrespondingPartDataSource) {
  UseTestSchema();
  struct Row {
    const char* pcForm;
    std::string Result;  // the data source's name, or the error ("" for a plain failure)
  };
  const std::vector<Row> Rows = {
      {"Sync", "inline"},           // the tag comes from the attribute definition
      {"SyncWithoutSource", ""},    // the attribute has no data source of its own
      {"SyncInFrame", ""},          // only the form's own attributes count
      {"Create", ""},               // no attribute with the tag
  };
  for (const Row& row : Rows) {
    KDNSchemaForm* pForm = nullptr;
    ASSERT_EQ(S_OK, KDNSchemaUtil::GetFormPtr("Part", row.pcForm, &pForm));
    // Must be null for each row, because the call refuses an output that already points to
    // something. The invalid start pointer used for the form lookups would end in that assertion
    // here.
    KDNSchemaDataSource* pDataSource = nullptr;
    const HRESULT hr = KDNSchemaUtil::GetCorrespondingPartDataSourcePtr(pForm, &pDataSource);
    if (SUCCEEDED(hr)) {
      ASSERT_NE(nullptr, pDataSource);
      EXPECT_EQ(row.Result, Narrow(pDataSource->GetName())) << row.pcForm;
    } else {
      EXPECT_TRUE(FAILED(hr));
      // An empty expected text stands for a failing HRESULT without a message. The FAILED check
      // above is what keeps such a row apart from a success.
      EXPECT_EQ(row.Result, ErrorOf(hr)) << row.pcForm;
      EXPECT_EQ(nullptr, pDataSource) << row.pcForm;
    }
  }

  KDNSchemaForm* pSync = nullptr;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetFormPtr("Part", "Sync", &pSync));
  KDNSchemaDataSource* pOld = DataSource("Actions");
  // Starts with a valid data source from another lookup. The call must refuse it and leave the
  // pointer as it is, not replace it or set it to null.
  KDNSchemaDataSource* pDataSource = pOld;
  EXPECT_EQ("AssertionFailedERR_1003 *ppDataSource == NULL",
            ErrorOf(KDNSchemaUtil::GetCorrespondingPartDataSourcePtr(pSync, &pDataSource)));
  EXPECT_EQ(pOld, pDataSource);
  pDataSource = nullptr;
  EXPECT_EQ("AssertionFailedERR_1003 pForm != NULL",
            ErrorOf(KDNSchemaUtil::GetCorrespondingPartDataSourcePtr(nullptr, &pDataSource)));
}

// ---- positions and server actions --------------------------------------------------------------

// Values of "Actions": 0 None (NoPart), 1 Create (Create, Part),
// 2 CreateAgain (Create, Part), 3 Query (Query, ""), 4 Plain (no action).
TEST_F(SuFormsFormsTest, PositionToServerAction) {
  UseTestSchema();
  KDNSchemaDataSource* pActions = DataSource("Actions");
  struct Row {
    int iPosition;
    std::string Result;  // "action|data" or the error
  };
  // Positions count from 0, the values of a data source from 1. Position 4 is the fifth and last
  // value; position 5 would be value 6, which fails the comparison with the list size of 5.
  // INT_MAX has its own check, as adding one to it would overflow.
  const std::vector<Row> Rows = {
      {0, "NoPart|"},
      {1, "Create|Part"},
      {2, "Create|Part"},
      {3, "Query|"},
      {4, "AssertionFailedERR_1003 usAction != \"\""},
      {5, "AssertionFailedERR_1003 Index <= m_ListOfValues.Size()"},
      {-1, "AssertionFailedERR_1003 Index >= 0"},
      {INT_MAX, "AssertionFailedERR_1003 Index < INT_MAX"},
  };
  for (const Row& row : Rows) {
    // The start texts show both rules: a success overwrites both outputs, even with an empty text
    // as for position 0, where "old" becomes "", and a failure changes neither of them.
    CATUnicodeString usAction = "old", usData = "old";
    const HRESULT hr = KDNSchemaUtil::DataSourceValueIndexToServerActionInfo(pActions, row.iPosition, &usAction,
                                                                             &usData);
    if (SUCCEEDED(hr)) {
      EXPECT_EQ(row.Result, Narrow(usAction) + "|" + Narrow(usData)) << row.iPosition;
    } else {
      EXPECT_EQ(row.Result, ErrorOf(hr)) << row.iPosition;
      EXPECT_EQ("old|old", Narrow(usAction) + "|" + Narrow(usData)) << row.iPosition;
    }
  }
}

TEST_F(SuFormsFormsTest, ServerActionToPosition) {
  UseTestSchema();
  KDNSchemaDataSource* pActions = DataSource("Actions");
  struct Row {
    const char* pcAction;
    const char* pcData;
    int iPosition;        // -1: no match; 42: the caller's value, untouched
    std::string Error;
  };
  // The data is compared as strictly as the action, including letter case: "Create" with "part"
  // finds nothing although "Create" with "Part" is at position 1. An empty action is refused
  // before any search, an empty data text is a normal search value.
  const std::vector<Row> Rows = {
      {"NoPart", "", 0, ""},
      {"Create", "Part", 1, ""},  // the lower of two equal values
      {"Query", "", 3, ""},
      {"Create", "", -1, ""},     // the data must match as well
      {"Create", "part", -1, ""},
      {"Unknown", "", -1, ""},
      {"", "", 42, "AssertionFailedERR_1003 usAction != \"\""},
  };
  for (const Row& row : Rows) {
    // 42 is no position in the list and differs from -1, so the three outcomes stay apart: a match
    // writes its position, a miss writes -1, and a refused call leaves 42.
    int iPosition = 42;
    const HRESULT hr =
        KDNSchemaUtil::ServerActionInfoToDataSourceValueIndex(pActions, row.pcAction, row.pcData, &iPosition);
    EXPECT_EQ(row.iPosition, iPosition) << row.pcAction << "|" << row.pcData;
    // A miss is a failure too, but without an error text. The position alone is not enough to
    // expect success: the refused row keeps 42, which is not negative, so its error text has to be
    // looked at as well.
    EXPECT_EQ(row.iPosition >= 0 && row.Error.empty(), SUCCEEDED(hr)) << row.pcAction << "|" << row.pcData;
    EXPECT_EQ(row.Error, ErrorOf(hr)) << row.pcAction << "|" << row.pcData;
  }

  // Both ways round: a position gives an action, the action gives the
  // lowest position with it.
  for (int iPosition = 0; iPosition < 4; iPosition++) {
    // The loop ends before position 4, whose value has no action and therefore cannot be turned
    // into a pair to search for.
    CATUnicodeString usAction, usData;
    ASSERT_EQ(S_OK, KDNSchemaUtil::DataSourceValueIndexToServerActionInfo(pActions, iPosition, &usAction, &usData));
    // -2 is neither a position nor the -1 of a miss, so a call that did not write its output would
    // be noticed.
    int iBack = -2;
    ASSERT_EQ(S_OK, KDNSchemaUtil::ServerActionInfoToDataSourceValueIndex(pActions, usAction, usData, &iBack));
    // Position 2 gives "Create" and "Part", the same pair as position 1, and the search stops at
    // the lower one. So 2 comes back as 1, while 0, 1 and 3 come back as themselves.
    EXPECT_EQ(iPosition == 2 ? 1 : iPosition, iBack);
  }

  int iPosition = 0;
  EXPECT_EQ("AssertionFailedERR_1003 pDataSource != NULL",
            ErrorOf(KDNSchemaUtil::ServerActionInfoToDataSourceValueIndex(nullptr, "Create", "", &iPosition)));
  EXPECT_EQ(0, iPosition) << "a refused call leaves the caller's position";
  CATUnicodeString usAction;
  EXPECT_EQ("AssertionFailedERR_1003 pusActionData != NULL",
            ErrorOf(KDNSchemaUtil::DataSourceValueIndexToServerActionInfo(pActions, 0, &usAction, nullptr)));
}

// ---- the value table -------------------------------------------------------------------------

TEST_F(SuFormsFormsTest, ValueTable) {
  UseTestSchema();
  CATHashTabKDNHashTableSchemaElementBasePtrValue Table(KDNHashTableValue::Hash, KDNHashTableValue::Compare, 20);
  // An entry of an earlier use goes.
  KDNSchemaDataSource* pActions = DataSource("Actions");
  // The entry's key is a name that "Twins" does not use. It could not be overwritten by the fill,
  // so it can only vanish if the table is emptied first.
  ASSERT_EQ(S_OK, KDNHtUtil::SetValue("Leftover", pActions, &Table));

  KDNSchemaDataSource* pTwins = DataSource("Twins");
  ASSERT_EQ(S_OK, KDNSchemaUtil::DataSourceValueListToHashtable(pTwins, &Table));
  // "Twins" has three values but only two names. The value names are the keys, so the second "A"
  // replaces the first and two entries remain.
  EXPECT_EQ(2, Table.Size());
  KDNSchemaElementBase* pElement = nullptr;
  ASSERT_EQ(S_OK, KDNHtUtil::GetValue(Table, "A", &pElement));
  // The table stores base class pointers. The cast holds because the fill has put only data source
  // values into it; the "Leftover" entry was a data source and must not be read this way.
  EXPECT_EQ("third", Narrow(static_cast<KDNSchemaDataSourceValue*>(pElement)->GetValue()));  // the later one
  // Set back to null before the next lookup, so that the value found for "A" cannot be taken for
  // the result of "B".
  pElement = nullptr;
  ASSERT_EQ(S_OK, KDNHtUtil::GetValue(Table, "B", &pElement));
  EXPECT_EQ("second", Narrow(static_cast<KDNSchemaDataSourceValue*>(pElement)->GetValue()));
  pElement = nullptr;
  EXPECT_TRUE(FAILED(KDNHtUtil::GetValue(Table, "Leftover", &pElement)));

  // An empty data source: an empty table. The values themselves stay with
  // their data source.
  ASSERT_EQ(S_OK, KDNSchemaUtil::DataSourceValueListToHashtable(DataSource("Nothing"), &Table));
  EXPECT_EQ(0, Table.Size());
  // Refilling the table has dropped its entries for "Twins", yet the data source still counts its
  // three values: the table only refers to them and does not own them.
  EXPECT_EQ(3, pTwins->GetValuesCount());

  EXPECT_EQ("AssertionFailedERR_1003 pValuesHt != NULL",
            ErrorOf(KDNSchemaUtil::DataSourceValueListToHashtable(pTwins, nullptr)));
  EXPECT_EQ("AssertionFailedERR_1003 pDataSource != NULL",
            ErrorOf(KDNSchemaUtil::DataSourceValueListToHashtable(nullptr, &Table)));
  KDNHashTableUtil::RemoveAll(&Table, TRUE);
}

// ---- data sources and the PDM session ------------------------------------------------------

TEST_F(SuFormsFormsTest, DataSources) {
  UseTestSchema();
  KDNSchemaDataSource* pDataSource = reinterpret_cast<KDNSchemaDataSource*>(0x1);
  // Names are matched with their letter case: "Actions" is in the schema, "actions" is reported as
  // missing. The output is set to null although it started with an invalid pointer.
  EXPECT_EQ("KDNMessageUtil.XmlElementMissing_1006 actions",
            ErrorOf(KDNSchemaUtil::GetDataSourcePtr("actions", &pDataSource)));
  EXPECT_EQ(nullptr, pDataSource);
  EXPECT_EQ(S_OK, KDNSchemaUtil::GetDataSourcePtr("Twins", &pDataSource));
  EXPECT_EQ("Twins", Narrow(pDataSource->GetName()));
}

TEST_F(SuFormsFormsTest, SessionValuesAreDroppedAtLogout) {
  UseTestSchema();
  // The session has to be stored before the first value is read, because that read fixes what the
  // data source returns until its session values are dropped.
  ASSERT_EQ(S_OK, KDNStoreSession({{"DefaultDatabase", "Innovator-1"}}));
  KDNSchemaDataSource* pDataSource = DataSource("DefaultDatabase");
  auto FirstValue = [&]() {
    KDNSchemaDataSourceValue* pValue = nullptr;
    if (FAILED(pDataSource->GetValuePtr(1, &pValue)) || !pValue) return std::string("<none>");
    return Narrow(pValue->GetName());
  };
  EXPECT_EQ("Innovator-1", FirstValue());

  // A new session: the values read before stay until they are dropped.
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  ASSERT_EQ(S_OK, KDNStoreSession({{"DefaultDatabase", "Innovator-2"}}));
  EXPECT_EQ("Innovator-1", FirstValue());
  // This call makes the difference between the two reads around it: the new session alone still
  // gave "Innovator-1", and only after the drop is the value taken from the session again.
  EXPECT_EQ(S_OK, KDNSchemaUtil::RemovePdmSessionDataSourceValues());
  EXPECT_EQ("Innovator-2", FirstValue());
  // Other data sources keep their values.
  EXPECT_EQ(5, DataSource("Actions")->GetValuesCount());
}

TEST_F(SuFormsFormsTest, DisplayTextSwitch) {
  struct Row {
    const char* pcElement;  // the schema element, "" for none
    unsigned char bShow;
  };
  // Only the exact text "true" switches the display texts on. Other letter cases and a trailing
  // blank count as off, and a missing element or attribute is no error but also means off.
  const std::vector<Row> Rows = {
      {"", 0},
      {"<showDataSourceNlsValues value=\"true\"/>", 1},
      {"<showDataSourceNlsValues value=\"True\"/>", 0},
      {"<showDataSourceNlsValues value=\"TRUE\"/>", 0},
      {"<showDataSourceNlsValues value=\"true \"/>", 0},
      {"<showDataSourceNlsValues value=\"\"/>", 0},
      {"<showDataSourceNlsValues/>", 0},
      {"<showDataSourceNlsValues value=\"false\"/>", 0},
  };
  int iFile = 0;
  for (const Row& row : Rows) {
    // The schema manager is global and would otherwise still hold the schema of the previous row.
    // Each row also gets a file name of its own, from display0.xml to display7.xml.
    GlobalSchemaManager.Empty();
    UseSchema(row.pcElement, "display" + std::to_string(iFile++) + ".xml");
    // Neither 0 nor 1, so the expected 0 of most rows must have been written by the call.
    unsigned char bShow = 7;
    EXPECT_EQ(S_OK, KDNSchemaUtil::ShowDataSourceNlsValues(&bShow)) << row.pcElement;
    EXPECT_EQ(row.bShow, bShow) << row.pcElement;
  }
  GlobalSchemaManager.Empty();
  UseFullSchema();
  unsigned char bShow = 7;
  EXPECT_EQ(S_OK, KDNSchemaUtil::ShowDataSourceNlsValues(&bShow));
  // The full schema has the switch on, so the result is 1 here, while a schema without the element
  // gives 0.
  EXPECT_EQ(1, bShow);
}

}  // namespace
