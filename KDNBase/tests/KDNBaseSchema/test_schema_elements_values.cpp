// Data sources and their values, date formats, bounding-box attributes and
// the CATIA environment and node behaviours of the schema (with their text
// renderings).

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KDNBoundingBoxAttributes.h"
#include "KDNCatiaEnvironment.h"
#include "KDNCatiaEnvironmentDefinitions.h"
#include "KDNCatiaNodeBehavior.h"
#include "KDNCatiaNodeBehaviorDefinitions.h"
#include "KDNSchemaDataSource.h"
#include "KDNSchemaDataSourceValue.h"
#include "KDNSchemaDateFormat.h"
#include "KDNSchemaDateValue.h"
#include "KDNSchemaElementsTestSupport.h"
#include "KDNPasswordEncryption.h"
#include "KDNSessionSettings.h"
#include "KDNSupportLegacyEmbeddedInstances.h"

using kdn_test::ErrorOrNone;

namespace {

using KDNSchemaElementsTest::Read;
using KDNSchemaElementsTest::Own;

// Collects the names that a data source hands out by position, from 1 up to its own count, so a
// test can compare content and order in one step. The checks inside are EXPECT and not ASSERT,
// because a fatal check is allowed only in functions that return nothing. A position that yields
// no value is reported and skipped, which leaves the result shorter than the count.
std::vector<std::string> ValueNames(KDNSchemaDataSource& ioDataSource) {
  std::vector<std::string> names;
  const int Count = ioDataSource.GetValuesCount();
  for (int i = 1; i <= Count; ++i) {
    KDNSchemaDataSourceValue* pValue = nullptr;
    EXPECT_EQ(S_OK, ioDataSource.GetValuePtr(i, &pValue));
    if (pValue) names.push_back(pValue->GetName().ConvertToStdString());
  }
  return names;
}

// ---- data sources ----

TEST(SchemaDataSources, ValuesComeFromTheValueElementsInOrder) {
  auto pDataSource = Own<KDNSchemaDataSource>(
      "<dataSource name=\"States\" type=\"ValueList\" additionalValues=\"RecentlyUsedValues\">"
      "<value name=\"Preliminary\" displayName=\"K_Pre\" value=\"P\" displayValue=\"DV\" booleanValue=\"true\" "
      "pdmInfo=\"pi\" internalValue=\"iv\" actionFromServer=\"act\" actionDataFromServer=\"data\"/>"
      "<group><value name=\"Released\"/></group></dataSource>");
  EXPECT_EQ(pDataSource->GetName(), "States");
  EXPECT_EQ(pDataSource->GetType(), "ValueList");
  EXPECT_EQ(pDataSource->GetAdditionalValuesString(), "RecentlyUsedValues");
  // "Released" sits inside a "group" element and is still listed, so values are gathered from all
  // depths and not just from direct children. The order is that of the document.
  EXPECT_EQ(ValueNames(*pDataSource), (std::vector<std::string>{"Preliminary", "Released"}));

  KDNSchemaDataSourceValue* pValue = nullptr;
  ASSERT_EQ(S_OK, pDataSource->GetValuePtr(1, &pValue));
  // This getter answers with the attribute as written, here a key. Turning keys into texts is left
  // to GetNamesAndValues.
  EXPECT_EQ(pValue->GetDisplayName(), "K_Pre");
  EXPECT_EQ(pValue->GetValue(), "P");
  EXPECT_EQ(pValue->GetDisplayValue(), "DV");
  EXPECT_EQ(pValue->GetBooleanValue(), "true");
  EXPECT_EQ(pValue->GetPdmInfo(), "pi");
  EXPECT_EQ(pValue->GetInternalValue(), "iv");
  // The getter names are shorter than the attribute names: GetAction answers actionFromServer and
  // GetActionData answers actionDataFromServer.
  EXPECT_EQ(pValue->GetAction(), "act");
  EXPECT_EQ(pValue->GetActionData(), "data");

  // Positions outside 1 to the count.
  const std::pair<int, const char*> Outside[] = {{0, "AssertionFailedERR_1003 Index > 0"},
                                                 {-1, "AssertionFailedERR_1003 Index > 0"},
                                                 {3, "AssertionFailedERR_1003 Index <= m_ListOfValues.Size()"}};
  for (const auto& [index, error] : Outside) {
    // Any non-null address will do here, as it is never read through. Setting it again for each
    // row makes sure that it is the refused call which clears the output.
    pValue = reinterpret_cast<KDNSchemaDataSourceValue*>(pDataSource.get());
    EXPECT_EQ(ErrorOrNone(pDataSource->GetValuePtr(index, &pValue)), error) << index;
    EXPECT_EQ(pValue, nullptr);
  }
  EXPECT_EQ(ErrorOrNone(pDataSource->GetValuePtr(1, nullptr)),
            "AssertionFailedERR_1003 ppValue != NULL");

  // Without values: no count, and no value (a plain failure).
  auto pEmpty = Own<KDNSchemaDataSource>("<dataSource name=\"E\" type=\"ValueList\"/>");
  EXPECT_EQ(pEmpty->GetValuesCount(), 0);
  pValue = nullptr;
  EXPECT_EQ(ErrorOrNone(pEmpty->GetValuePtr(1, &pValue)), "<none>");
}

// With type SingleValue, a filled environment variable takes precedence over the value elements. A
// variable that is empty counts like one that is not set, and then the elements answer in their
// usual order.
TEST(SchemaDataSources, SingleValueFromAnEnvironmentVariableAnswersEveryPosition) {
  struct Case {
    const char* envValue;  // null: unset
    std::vector<std::string> names;
  } const cases[] = {{"From env", {"From env", "From env", "From env"}}, {"", {"a", "b"}}, {nullptr, {"a", "b"}}};
  for (const auto& c : cases) {
    // The last argument of setenv makes it overwrite what an earlier row or the surrounding
    // environment has set.
    if (c.envValue)
      setenv("KDN_SE_DS_VALUE", c.envValue, 1);
    else
      unsetenv("KDN_SE_DS_VALUE");
    // A new data source is read for each row, after the variable has been set, so nothing kept
    // from the row before can answer.
    auto pDataSource = Own<KDNSchemaDataSource>(
        "<dataSource name=\"S\" type=\"SingleValue\" envVar=\"KDN_SE_DS_VALUE\"><value name=\"a\"/><value name=\"b\"/>"
        "</dataSource>");
    EXPECT_EQ(pDataSource->GetValuesCount(), 2) << "the environment value is not counted";
    std::vector<std::string> names;
    // Runs over the expected names and not over the count. The first row thus asks for position 3
    // although just two values are counted, and still gets the environment value. A caller that
    // loops up to the count would see that value twice.
    for (int i = 1; i <= static_cast<int>(c.names.size()); ++i) {
      KDNSchemaDataSourceValue* pValue = nullptr;
      ASSERT_EQ(S_OK, pDataSource->GetValuePtr(i, &pValue)) << i;
      names.push_back(pValue->GetName().ConvertToStdString());
    }
    EXPECT_EQ(names, c.names);
  }
  // The environment belongs to the whole process, so the variable is removed to keep it from
  // reaching tests that run later.
  unsetenv("KDN_SE_DS_VALUE");
}

TEST(SchemaDataSources, SessionTypesReadNothingFromTheFileAndFailQuietlyWithoutSession) {
  for (const char* type : {"PdmSessionAttrValueList", "PdmSessionAttrSingleValue"}) {
    auto pDataSource = Own<KDNSchemaDataSource>(std::string("<dataSource name=\"KDN_NoSuchSessionAttribute\" type=\"") +
                                                type + "\"><value name=\"ignored\"/></dataSource>");
    // The value element in the XML is ignored for these two types, because their values are meant
    // to come from a session attribute; the count stays 0 even though one element is present.
    EXPECT_EQ(pDataSource->GetValuesCount(), 0) << type;
    KDNSchemaDataSourceValue* pValue = reinterpret_cast<KDNSchemaDataSourceValue*>(pDataSource.get());
    const HRESULT hr = pDataSource->GetValuePtr(1, &pValue);
    EXPECT_TRUE(FAILED(hr));
    // The call fails without an error text, so a caller has to test the result itself and cannot
    // rely on a message. The output is set to null as well.
    EXPECT_EQ(ErrorOrNone(hr), "<none>");
    EXPECT_EQ(pValue, nullptr);
    // Emptying a list that never held a value is a success and not an error.
    EXPECT_EQ(S_OK, pDataSource->EmptyValuesList());
  }
}

// Emptying the list changes the count at once but does not free the value objects. A pointer
// obtained earlier can still be used afterwards, for as long as the data source itself exists.
TEST(SchemaDataSources, DroppedValuesStayValidUntilTheDataSourceGoes) {
  auto pDataSource = Own<KDNSchemaDataSource>("<dataSource name=\"D\" type=\"ValueList\"><value name=\"a\"/></dataSource>");
  KDNSchemaDataSourceValue* pValue = nullptr;
  ASSERT_EQ(S_OK, pDataSource->GetValuePtr(1, &pValue));
  ASSERT_EQ(S_OK, pDataSource->EmptyValuesList());
  EXPECT_EQ(pDataSource->GetValuesCount(), 0);
  // A pointer handed out before still reads (the sanitizers would catch a
  // freed one).
  EXPECT_EQ(pValue->GetName(), "a");
}

// When a display key has no catalogue text, the display name falls back to the name and the
// display value to the value. The key itself is never shown: in the third row the key "K" is given
// without a name, and the result is empty.
TEST(SchemaDataSources, NamesAndValuesFallBackWithoutCatalogueTexts) {
  struct Case {
    const char* xml;
    const char* name;
    const char* displayName;
    const char* value;
    const char* displayValue;
  } const cases[] = {
      {"<value name=\"A\"/>", "A", "A", "", ""},
      {"<value name=\"A\" displayName=\"K_Missing\" value=\"V\" displayValue=\"K_Other\"/>", "A", "A", "V", "V"},
      {"<value displayName=\"K\" value=\"\" displayValue=\"K2\"/>", "", "", "", ""},
      {"<value value=\"V\"/>", "", "", "V", "V"},
  };
  for (const auto& c : cases) {
    auto pValue = Own<KDNSchemaDataSourceValue>(c.xml);
    // All four start as "x", so an expected empty string proves that the output was written and
    // not merely left alone.
    CATUnicodeString usName("x"), usDisplayName("x"), usValue("x"), usDisplayValue("x");
    ASSERT_EQ(S_OK, pValue->GetNamesAndValues(&usName, &usDisplayName, &usValue, &usDisplayValue));
    EXPECT_EQ(usName, c.name) << c.xml;
    EXPECT_EQ(usDisplayName, c.displayName) << c.xml;
    EXPECT_EQ(usValue, c.value) << c.xml;
    EXPECT_EQ(usDisplayValue, c.displayValue) << c.xml;
    // The outputs are optional: all four may be null and the call still succeeds, unlike the
    // getters that refuse a null output.
    EXPECT_EQ(S_OK, pValue->GetNamesAndValues(nullptr, nullptr, nullptr, nullptr));
  }
}

// ---- date formats ----

TEST(SchemaDateFormats, PartsInDocumentOrderWithTheSeparatorAsWritten) {
  auto pFormat = Own<KDNSchemaDateFormat>(
      "<dateFormat name=\"German\" separator=\" -\"><dateValue name=\"day\" length=\"2\"/>"
      "<x><dateValue name=\"month\" length=\"two\"/></x><dateValue name=\"year\" length=\"4\"/></dateFormat>");
  EXPECT_EQ(pFormat->GetName(), "German");
  // The leading blank belongs to the separator and is not trimmed.
  EXPECT_EQ(pFormat->GetSeparator(), " -");
  ASSERT_EQ(pFormat->GetValuesCount(), 3);
  std::vector<std::string> parts;
  for (int i = 1; i <= 3; ++i) {
    KDNSchemaDateValue* pValue = nullptr;
    ASSERT_EQ(S_OK, pFormat->GetValuePtr(i, &pValue));
    parts.push_back(pValue->GetName().ConvertToStdString() + ":" + pValue->GetLength().ConvertToStdString());
  }
  // The month is nested in another element and keeps its place between day and year. Lengths are
  // handed out as text, so "two" passes through without being checked as a number.
  EXPECT_EQ(parts, (std::vector<std::string>{"day:2", "month:two", "year:4"}));
  for (int index : {0, -1, 4}) {
    KDNSchemaDateValue* pValue = reinterpret_cast<KDNSchemaDateValue*>(pFormat.get());
    // Here one combined condition covers both ends of the range, so 0, -1 and 4 give the same
    // error text, unlike the data source with its two separate checks.
    EXPECT_EQ(ErrorOrNone(pFormat->GetValuePtr(index, &pValue)),
              "AssertionFailedERR_1003 (Index > 0) && (Index <= m_ListOfValues.Size())");
    EXPECT_EQ(pValue, nullptr);
  }
  auto pBare = Own<KDNSchemaDateFormat>("<dateFormat/>");
  // Missing attributes read as empty strings, and a format without parts is accepted.
  EXPECT_EQ(pBare->GetSeparator(), "");
  EXPECT_EQ(pBare->GetValuesCount(), 0);
}

// ---- bounding-box attributes ----

TEST(SchemaBoundingBoxes, AllSixNamesOrNone) {
  // The six elements are out of order, with a foreign one between them, so each name must be found
  // by its tag and not by its position. The XMin element appears twice, and the first one counts.
  const std::string all =
      "<boundingBoxZMaxAttr name=\"zmax\"/><other/><boundingBoxXMinAttr name=\"xmin\"/>"
      "<boundingBoxXMinAttr name=\"second\"/><boundingBoxXMaxAttr name=\"xmax\"/><boundingBoxYMinAttr name=\"ymin\"/>"
      "<boundingBoxYMaxAttr name=\"ymax\"/><boundingBoxZMinAttr name=\"zmin\"/>";
  auto pBox = Own<KDNBoundingBoxAttributes>("<boundingBoxAttributes>" + all + "</boundingBoxAttributes>");
  EXPECT_EQ(pBox->GetXMinAttr(), "xmin");
  EXPECT_EQ(pBox->GetXMaxAttr(), "xmax");
  EXPECT_EQ(pBox->GetYMinAttr(), "ymin");
  EXPECT_EQ(pBox->GetYMaxAttr(), "ymax");
  EXPECT_EQ(pBox->GetZMinAttr(), "zmin");
  EXPECT_EQ(pBox->GetZMaxAttr(), "zmax");

  // The first text lacks the ZMax element, the second has it with an empty name. Both count as
  // incomplete.
  for (const char* incomplete :
       {"<boundingBoxXMinAttr name=\"a\"/><boundingBoxXMaxAttr name=\"b\"/><boundingBoxYMinAttr name=\"c\"/>"
        "<boundingBoxYMaxAttr name=\"d\"/><boundingBoxZMinAttr name=\"e\"/>",
        "<boundingBoxXMinAttr name=\"a\"/><boundingBoxXMaxAttr name=\"b\"/><boundingBoxYMinAttr name=\"c\"/>"
        "<boundingBoxYMaxAttr name=\"d\"/><boundingBoxZMinAttr name=\"e\"/><boundingBoxZMaxAttr name=\"\"/>"}) {
    auto pPart = Own<KDNBoundingBoxAttributes>(std::string("<boundingBoxAttributes>") + incomplete +
                                               "</boundingBoxAttributes>");
    // XMin and ZMin were given as "a" and "e" but read as empty, because one missing name discards
    // the whole set. Callers never see a box with some sides named and others not.
    EXPECT_EQ(pPart->GetXMinAttr(), "") << incomplete;
    EXPECT_EQ(pPart->GetZMinAttr(), "") << incomplete;
  }
}

// ---- CATIA environment and node behaviours ----

TEST(SchemaCatiaEnvironment, EntriesFlagsAndRendering) {
  // The flag is written in capitals and one entry sits inside a "group", which shows that the case
  // of "TRUE" does not matter and that nested entries are read too.
  auto pDefinitions = Own<KDNCatiaEnvironmentDefinitions>(
      "<catiaEnvironment loadOthersReadOnly=\"TRUE\"><envAttribute env=\"PROJECT\" pdm=\"project\" "
      "displayName=\"Project\" defaultValue=\"P1\"/><group><envAttribute env=\"SITE\" pdm=\"site\" defaultValue=\"\"/>"
      "</group></catiaEnvironment>");
  EXPECT_TRUE(pDefinitions->GetLoadOthersReadOnly());
  ASSERT_EQ(pDefinitions->GetCatiaEnvironmentCount(), 2);
  KDNCatiaEnvironment* pSite = nullptr;
  ASSERT_EQ(S_OK, pDefinitions->GetCatiaEnvironmentPtr(2, &pSite));
  EXPECT_EQ(pSite->GetCatiaEnvName(), "SITE");
  // SITE has a defaultValue attribute, but an empty one, and that counts as having no default.
  EXPECT_FALSE(pSite->ContainsDefaultValue());
  KDNCatiaEnvironment* pProject = nullptr;
  ASSERT_EQ(S_OK, pDefinitions->GetCatiaEnvironmentPtr(1, &pProject));
  EXPECT_TRUE(pProject->ContainsDefaultValue());
  EXPECT_EQ(pProject->GetDefaultValue(), "P1");

  CATUnicodeString usText;
  ASSERT_EQ(S_OK, pDefinitions->ToString(&usText));
  // The text opens with a line break, gives each entry a line of its own and ends with an empty
  // line. Entries without a display name or default value show empty brackets and are not left
  // out.
  EXPECT_EQ(usText,
            "\nCATIA environment definitions:\n"
            "CATIA environment name:[PROJECT], PDM attribute name:[project], PDM display name: [Project]Default value: "
            "[P1]\n"
            "CATIA environment name:[SITE], PDM attribute name:[site], PDM display name: []Default value: []\n\n");
  auto pEmpty = Own<KDNCatiaEnvironmentDefinitions>("<catiaEnvironment/>");
  // The string still holds the text of the first rendering. It is replaced, and without entries
  // just the heading and the closing line break remain.
  ASSERT_EQ(S_OK, pEmpty->ToString(&usText));
  EXPECT_EQ(usText, "\nCATIA environment definitions:\n\n");
  EXPECT_FALSE(pEmpty->GetLoadOthersReadOnly());

  // The two positions are the nearest ones outside 1 to 2. The output starts at a real entry, so
  // the null check shows that the refused call clears it.
  for (int index : {0, 3}) {
    KDNCatiaEnvironment* pEntry = pSite;
    EXPECT_EQ(ErrorOrNone(pDefinitions->GetCatiaEnvironmentPtr(index, &pEntry)),
              "AssertionFailedERR_1003 (Index > 0) && (Index <= m_ListOfCatiaEnvironments.Size())");
    EXPECT_EQ(pEntry, nullptr);
  }
  EXPECT_EQ(ErrorOrNone(pDefinitions->ToString(nullptr)),
            "AssertionFailedERR_1003 pusCatiaEnvironments != NULL");

  HRESULT hr = S_OK;
  std::unique_ptr<KDNCatiaEnvironmentDefinitions> pBad(Read<KDNCatiaEnvironmentDefinitions>(
      "<catiaEnvironment><envAttribute pdm=\"x\"/></catiaEnvironment>", &hr));
  // The environment name is required, and the error names both the element and the attribute. The
  // PDM name is optional by contrast: the element "B" further down is read without one.
  EXPECT_EQ(kdn_test::ErrorTextOf(hr), "KDNMessageUtil.SchemaValueMissing_1633 envAttribute|env");

  // An entry read again from another element keeps nothing of the first one,
  // not even the mark of a default value.
  std::unique_ptr<KDNCatiaEnvironment> pEntry(Read<KDNCatiaEnvironment>(
      "<envAttribute env=\"A\" pdm=\"a\" displayName=\"A\" defaultValue=\"D\"/>"));
  ASSERT_TRUE(pEntry->ContainsDefaultValue());
  // Initialises the same object a second time from an element that has nothing but its name, so
  // whatever the first reading left behind would show in the checks below.
  ASSERT_EQ(S_OK, pEntry->InitFromElement(KDNSchemaElementsTest::Parse("<envAttribute env=\"B\"/>")));
  EXPECT_EQ(pEntry->GetCatiaEnvName(), "B");
  EXPECT_EQ(pEntry->GetPdmAttrName(), "");
  EXPECT_EQ(pEntry->GetNlsDisplayName(), "");
  EXPECT_EQ(pEntry->GetDefaultValue(), "");
  EXPECT_FALSE(pEntry->ContainsDefaultValue());
}

TEST(SchemaCatiaNodeBehaviors, EntriesFlagsAndRendering) {
  auto pDefinitions = Own<KDNCatiaNodeBehaviorDefinitions>(
      "<catiaNodeBehaviorDefinitions ignoreLeafComponents=\"True\" allowDeactivatedNodes=\"false\">"
      "<catiaNodeBehavior catiaNodeType=\"Component\" behavior=\"SkipNode\"/>"
      "<x><catiaNodeBehavior catiaNodeType=\"Part\" partNumberPrefix=\"STD_\" behavior=\"IgnoreNode\"/></x>"
      "</catiaNodeBehaviorDefinitions>");
  // The mixed-case "True" switches the flag on. Each flag is read by itself, and one that is not
  // given is off, as the definitions with a single attribute show further down.
  EXPECT_TRUE(pDefinitions->IgnoreLeafComponents());
  EXPECT_FALSE(pDefinitions->AllowDeactivatedNodes());
  CATUnicodeString usText;
  ASSERT_EQ(S_OK, pDefinitions->ToString(&usText));
  EXPECT_EQ(usText,
            "\nCATIA node behavior definitions:\n"
            "catia node type:[Component], part number prefix:[], behavior:[SkipNode]\n"
            "catia node type:[Part], part number prefix:[STD_], behavior:[IgnoreNode]\n\n");
  KDNCatiaNodeBehavior* pEntry = nullptr;
  // There are two entries, the second of them nested, so 3 is the first position past the end.
  EXPECT_EQ(ErrorOrNone(pDefinitions->GetCatiaNodeBehaviorPtr(3, &pEntry)),
            "AssertionFailedERR_1003 (Index > 0) && (Index <= m_ListOfCatiaNodeBehaviors.Size())");
  EXPECT_TRUE(FAILED(pDefinitions->GetCatiaNodeBehaviorPtr(0, &pEntry)));

  auto pAllow = Own<KDNCatiaNodeBehaviorDefinitions>("<catiaNodeBehaviorDefinitions allowDeactivatedNodes=\"TRUE\"/>");
  EXPECT_TRUE(pAllow->AllowDeactivatedNodes());
  EXPECT_FALSE(pAllow->IgnoreLeafComponents());

  // A required attribute that is missing and one that is present but empty lead to the same kind
  // of error, which names the element and the attribute. The part number prefix is not required:
  // the first entry above has none.
  struct Case {
    const char* xml;
    const char* error;
  } const cases[] = {
      {"<catiaNodeBehaviorDefinitions><catiaNodeBehavior behavior=\"SkipNode\"/></catiaNodeBehaviorDefinitions>",
       "KDNMessageUtil.SchemaValueMissing_1633 catiaNodeBehavior|catiaNodeType"},
      {"<catiaNodeBehaviorDefinitions><catiaNodeBehavior catiaNodeType=\"P\" behavior=\"\"/>"
       "</catiaNodeBehaviorDefinitions>",
       "KDNMessageUtil.SchemaValueMissing_1633 catiaNodeBehavior|behavior"},
  };
  for (const auto& c : cases) {
    HRESULT hr = S_OK;
    std::unique_ptr<KDNCatiaNodeBehaviorDefinitions> pBad(Read<KDNCatiaNodeBehaviorDefinitions>(c.xml, &hr));
    EXPECT_EQ(kdn_test::ErrorTextOf(hr), c.error);
  }
}

// ---- session settings ----

TEST(SchemaSessionSettings, ChildrenAreOptionalAndReadTheirDefaults) {
  auto pBare = Own<KDNSessionSettings>("<sessionSettings/>");
  // The address 0x1 is a mark that is never read through. A child that is absent has to be
  // reported as success with a null pointer, so the calls must overwrite the mark.
  KDNPasswordEncryption* pEncryption = reinterpret_cast<KDNPasswordEncryption*>(0x1);
  KDNSupportLegacyEmbeddedInstances* pLegacy = reinterpret_cast<KDNSupportLegacyEmbeddedInstances*>(0x1);
  ASSERT_EQ(S_OK, pBare->GetPasswordEncryptionPtr(&pEncryption));
  ASSERT_EQ(S_OK, pBare->GetSupportLegacyEmbeddedInstancesPtr(&pLegacy));
  EXPECT_EQ(pEncryption, nullptr);
  EXPECT_EQ(pLegacy, nullptr);
  EXPECT_EQ(ErrorOrNone(pBare->GetSupportLegacyEmbeddedInstancesPtr(nullptr)),
            "AssertionFailedERR_1003 ppSupportLegacyEmbeddedInstances != NULL");

  // Without a method name, and with an empty user-name variable.
  auto pSettings = Own<KDNSessionSettings>(
      "<sessionSettings><x><passwordEncryption windowsUserNameEnvVar=\"\" oauthClientId=\"client\""
      " oauthRedirectUri=\"http://localhost:1/cb\"/></x></sessionSettings>");
  // The child is found although it is wrapped in another element. The null check after the call is
  // needed because success alone does not mean that the child exists.
  ASSERT_EQ(S_OK, pSettings->GetPasswordEncryptionPtr(&pEncryption));
  ASSERT_NE(pEncryption, nullptr);
  EXPECT_EQ(pEncryption->GetName(), "");
  // An empty attribute falls back to "USERNAME". The getter answers with the name of the
  // environment variable and not with what the variable holds.
  EXPECT_EQ(pEncryption->GetWindowsUserNameEnvVar(), "USERNAME");
  EXPECT_EQ(pEncryption->GetCustomLoginTokenUrl(), "");
  EXPECT_EQ(pEncryption->GetOAuthClientId(), "client");
  EXPECT_EQ(pEncryption->GetOAuthRedirectUri(), "http://localhost:1/cb");
  auto pNamed = Own<KDNPasswordEncryption>("<passwordEncryption name=\"WinAuth\" windowsUserNameEnvVar=\"KDN_USER\"/>");
  EXPECT_EQ(pNamed->GetName(), "WinAuth");
  EXPECT_EQ(pNamed->GetWindowsUserNameEnvVar(), "KDN_USER");
}

// Letter case is ignored, but nothing else is forgiven: "1", "yes" and "true" followed by a blank
// leave the switch off, as does a missing or empty value.
TEST(SchemaSessionSettings, TheLegacySwitchIsSetOnlyByTrueInAnyLetterCase) {
  struct Case {
    const char* attribute;
    unsigned char expected;
  } const cases[] = {{" value=\"true\"", 1}, {" value=\"TRUE\"", 1}, {" value=\"True\"", 1},
                     {" value=\"yes\"", 0}, {" value=\"1\"", 0},    {" value=\"\"", 0},
                     {"", 0},                {" value=\"true \"", 0}};
  for (const auto& c : cases) {
    auto pSettings = Own<KDNSessionSettings>(std::string("<sessionSettings><supportLegacyEmbeddedInstances") +
                                             c.attribute + "/></sessionSettings>");
    KDNSupportLegacyEmbeddedInstances* pLegacy = nullptr;
    ASSERT_EQ(S_OK, pSettings->GetSupportLegacyEmbeddedInstancesPtr(&pLegacy)) << c.attribute;
    // The element is present in all rows, so the pointer is never null here, even where the switch
    // is off. A null pointer means that the element itself is absent.
    ASSERT_NE(pLegacy, nullptr) << c.attribute;
    EXPECT_EQ(pLegacy->GetValue(), c.expected) << c.attribute;
  }
}

// The second child is nested in another element and still counts as a duplicate, since children
// are gathered from all depths. Neither the first nor the last one wins: the reading of the whole
// settings element fails.
TEST(SchemaSessionSettings, ASecondChildOfOneKindFailsTheReading) {
  for (const char* child : {"<passwordEncryption name=\"a\"/>", "<supportLegacyEmbeddedInstances value=\"true\"/>"}) {
    HRESULT hr = S_OK;
    std::unique_ptr<KDNSessionSettings> pSettings(
        Read<KDNSessionSettings>(std::string("<sessionSettings>") + child + "<y>" + child + "</y></sessionSettings>", &hr));
    EXPECT_TRUE(FAILED(hr)) << child;
    // The error names the parsing step that failed and not the element that appears twice, so it
    // is the same for both kinds of child.
    EXPECT_EQ(ErrorOrNone(hr), "HResultFailedERR_1001 ParseElement") << child;
  }
}

}  // namespace
