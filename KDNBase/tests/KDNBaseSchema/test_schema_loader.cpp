// The schema loader: the minimal fixture and its one-fault variants from file
// to error, the file lookup through "KDN_SCHEMA_FILE" and "CATReffilesPath",
// the states of the manager, the current schema that never dangles, and the
// element builders with their ownership rules.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../KDNBaseSchema.m/LocalInterfaces/KDNSchemaXmlUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableSchemaElementBasePtrValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNSchema.h"
#include "KDNSchemaAttribute.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaFormAttr.h"
#include "KDNSchemaFormElement.h"
#include "KDNSchemaFormFrame.h"
#include "KDNSchemaObject.h"
#include "KDNSchemaLoaderTestSupport.h"
#include "KDNSchemata.h"
#include "KDNTestSupport.h"

using kdn_test::ParseRoot;

using namespace kdn_schema_test;

namespace {

KDNSchema* CurrentSchema(std::string* oError = nullptr) {
  KDNSchema* pSchema = nullptr;
  HRESULT hr = KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema);
  if (oError) *oError = ErrorOf(hr);
  return SUCCEEDED(hr) ? pSchema : nullptr;
}

std::string InitErrorOfSchemata() {
  KDNSchemata* pSchemata = GlobalSchemaManager.GetSchemataPtr();
  CATError* pError = pSchemata->GetSchemaInitError();
  std::string text = ErrorText(pError);
  if (pError) pError->Release();
  return text;
}

class SchemaLoader : public SchemaLoaderTest {};

// ---- the minimal schema ----

TEST_F(SchemaLoader, TheMinimalSchemaLoadsAndIsCurrent) {
  ASSERT_EQ(ErrorOf(GlobalSchemaManager.InitFromFile((FixtureDir() + "/minimal.xml").c_str())), "");
  KDNSchemata* pSchemata = GlobalSchemaManager.GetSchemataPtr();
  ASSERT_NE(pSchemata, nullptr);
  EXPECT_EQ(Narrow(pSchemata->GetSchemaInitErrorString()), "");

  KDNSchema* pSchema = GlobalSchemaManager.GetCurrentSchemaPtr();
  ASSERT_NE(pSchema, nullptr);
  EXPECT_EQ(CurrentSchema(), pSchema);
  EXPECT_EQ(Narrow(pSchema->GetSystem()), "Aras");
  EXPECT_EQ(Narrow(pSchema->GetCustomization()), "Std");
  EXPECT_EQ(Narrow(pSchema->GetKeyAttr()), "id");
  EXPECT_EQ(pSchema->GetFormCount(), 2);

  // The login form's attribute has no schema definition: linked to nothing.
  KDNSchemaForm* pLogin = nullptr;
  ASSERT_EQ(S_OK, pSchema->GetLoginFormPtr(&pLogin));
  KDNSchemaFormElement* pElement = nullptr;
  ASSERT_EQ(S_OK, pLogin->GetFormElementPtr(1, &pElement));
  KDNSchemaFormAttr* pFormAttr = nullptr;
  ASSERT_EQ(S_OK, pElement->GetAttributeElement(&pFormAttr));
  ASSERT_NE(pFormAttr, nullptr);
  EXPECT_EQ(pFormAttr->GetDefaultAttrValuesPtr(), nullptr);

  // Read once: later requests return the same schemata.
  EXPECT_EQ(GlobalSchemaManager.GetSchemataPtr(), pSchemata);
  CATUnicodeString usVisible = "x", usAllowed = "y";
  ASSERT_EQ(S_OK, pSchemata->GetVisibleAndAllowedLengthForSystem("any", "thing", &usVisible, &usAllowed));
  EXPECT_EQ(Narrow(usVisible), "");
  EXPECT_EQ(Narrow(usAllowed), "");
}

TEST_F(SchemaLoader, FormAttributesOfTheLoadedFormsAreLinkedAtAnyDepth) {
  const std::string path = WriteVariant(
      "linked.xml", "    <form name=\"PdmSessionConfig\"/>",
      "    <attribute name=\"login_name\" displayName=\"Benutzer\"/>\n"
      "    <kdnAttribute name=\"database\" displayName=\"Datenbank\"/>\n"
      "    <form name=\"PdmSessionConfig\">\n"
      "      <frame name=\"outer\"><frame name=\"inner\">\n"
      "        <formAttribute name=\"undefined\"/>\n"
      "        <kdnFormAttribute name=\"database\"/>\n"
      "        <formAttribute name=\"login_name\"/>\n"
      "        <cusAttr name=\"free\"/>\n"
      "      </frame></frame>\n"
      "    </form>");
  ASSERT_EQ(ErrorOf(GlobalSchemaManager.InitFromFile(path.c_str())), "");
  KDNSchema* pSchema = GlobalSchemaManager.GetCurrentSchemaPtr();
  KDNSchemaAttribute* pLoginName = nullptr;
  ASSERT_EQ(S_OK, pSchema->GetAttributePtr("login_name", &pLoginName));
  KDNSchemaAttribute* pDatabase = nullptr;
  ASSERT_EQ(S_OK, pSchema->GetKdnAttributePtr("database", &pDatabase));

  KDNSchemaForm* pConfig = nullptr;
  ASSERT_EQ(S_OK, pSchema->GetPdmSessionConfigFormPtr(&pConfig));
  // Walk down the two frames to the three attributes.
  KDNSchemaFormElement* pOuter = nullptr;
  ASSERT_EQ(S_OK, pConfig->GetFormElementPtr(1, &pOuter));
  KDNSchemaFormFrame* pOuterFrame = nullptr;
  ASSERT_EQ(S_OK, pOuter->GetFrameElement(&pOuterFrame));
  ASSERT_NE(pOuterFrame, nullptr);
  KDNSchemaFormElement* pInner = nullptr;
  ASSERT_EQ(S_OK, pOuterFrame->GetFormElementPtr(1, &pInner));
  KDNSchemaFormFrame* pInnerFrame = nullptr;
  ASSERT_EQ(S_OK, pInner->GetFrameElement(&pInnerFrame));
  ASSERT_NE(pInnerFrame, nullptr);
  // A form attribute without a definition keeps no defaults, and those after
  // it are linked all the same.
  ASSERT_EQ(pInnerFrame->GetFormElementCount(), 4);
  std::vector<KDNSchemaFormAttr*> Attrs;
  for (int i = 2; i <= 4; i++) {
    KDNSchemaFormElement* pEntry = nullptr;
    ASSERT_EQ(S_OK, pInnerFrame->GetFormElementPtr(i, &pEntry));
    KDNSchemaFormAttr* pAttr = nullptr;
    ASSERT_EQ(S_OK, pEntry->GetAttributeElement(&pAttr));
    ASSERT_NE(pAttr, nullptr);
    Attrs.push_back(pAttr);
  }
  EXPECT_EQ(Attrs[0]->GetDefaultKdnAttrValuesPtr(), pDatabase);
  EXPECT_EQ(Attrs[0]->GetDefaultAttrValuesPtr(), nullptr);
  EXPECT_EQ(Attrs[1]->GetDefaultAttrValuesPtr(), pLoginName);
  EXPECT_EQ(Attrs[2]->GetDefaultAttrValuesPtr(), nullptr);
  EXPECT_EQ(Attrs[2]->GetDefaultKdnAttrValuesPtr(), nullptr);
  KDNSchemaFormElement* pUndefined = nullptr;
  ASSERT_EQ(S_OK, pInnerFrame->GetFormElementPtr(1, &pUndefined));
  KDNSchemaFormAttr* pUndefinedAttr = nullptr;
  ASSERT_EQ(S_OK, pUndefined->GetAttributeElement(&pUndefinedAttr));
  ASSERT_NE(pUndefinedAttr, nullptr);
  EXPECT_EQ(pUndefinedAttr->GetDefaultAttrValuesPtr(), nullptr);

  // A null form is refused.
  EXPECT_EQ(ErrorOf(GlobalSchemaManager.SetAllFormAttributeDefaultValues(*pSchema, nullptr)),
            "AssertionFailedERR_1003 pForm != NULL");
}

// ---- one fault at a time ----

struct Fault {
  const char* pcName;
  const char* pcFind;     // a line of minimal.xml (or a part of it)
  const char* pcReplace;  // what it becomes
  const char* pcLoadError;   // what the first request fails with
  const char* pcInitError;   // the error that stopped the KDNSchema element ("" none)
  bool bSchemaCurrent;       // a (partly read) schema is current afterwards
  const char* pcFind2 = nullptr;  // a second change, when one line is not enough
  const char* pcReplace2 = nullptr;
};

const char* const kLoginMissing = "KDNMessageUtil.XmlElementMissing_1006 Login";

const Fault kFaults[] = {
    // Identity: fails before the schema makes itself current.
    {"EmptySystem", "system=\"Aras\"", "system=\"\"", "AssertionFailedERR_1003 pSchema != NULL",
     "KDNMessageUtil.SchemaValueMissing_1633 KDNSchema|system", false},
    {"NoCustomization", " customization=\"Std\"", "", "AssertionFailedERR_1003 pSchema != NULL",
     "KDNMessageUtil.SchemaValueMissing_1633 KDNSchema|customization", false},
    // From here the schema is current, read as far as the fault; the load
    // fails with the error that stopped the reading.
    {"NoDisplayName", " displayName=\"SystemDisplayName\"", "",
     "KDNMessageUtil.SchemaValueMissing_1633 KDNSchema|displayName",
     "KDNMessageUtil.SchemaValueMissing_1633 KDNSchema|displayName", true},
    {"NoExchangeFolder", "<xmap value=\"/tmp/kdn-minimal-xmap\"/>", "",
     "KDNMessageUtil.EnvVarNotDefined_1013 KDN_XMAP", "KDNMessageUtil.EnvVarNotDefined_1013 KDN_XMAP", true},
    {"ExchangeFolderWithoutValue", "<xmap value=", "<xmap Value=", "KDNMessageUtil.EnvVarNotDefined_1013 KDN_XMAP",
     "KDNMessageUtil.EnvVarNotDefined_1013 KDN_XMAP", true},
    {"NoServerAddress", "<soapTargetUrl value=", "<soapTargetURL value=",
     "KDNMessageUtil.EnvVarNotDefined_1013 KDN_SOAP_TARGET_URL",
     "KDNMessageUtil.EnvVarNotDefined_1013 KDN_SOAP_TARGET_URL", true},
    // The variable the schema names, which the user must set.
    {"SoapClientVariableUndefined", "value=\"KDN_TEST_SOAP_CLIENT\"", "value=\"KDN_TEST_NOT_DEFINED\"",
     "KDNMessageUtil.EnvVarNotDefined_1013 KDN_TEST_NOT_DEFINED",
     "KDNMessageUtil.EnvVarNotDefined_1013 KDN_TEST_NOT_DEFINED", true},
    {"NoFileClient", "<externalFileClientCallPathEnvVar value=\"KDN_TEST_FILE_CLIENT\"/>", "",
     "KDNMessageUtil.EnvVarNotDefined_1013 externalFileClientCallPathEnvVar",
     "KDNMessageUtil.EnvVarNotDefined_1013 externalFileClientCallPathEnvVar", true},
    {"NoKeyAttribute", "<keyAttribute name=\"id\"/>", "", "KDNMessageUtil.XmlElementMissing_1006 keyAttribute",
     "KDNMessageUtil.XmlElementMissing_1006 keyAttribute", true},
    {"ClassAttributeWithoutName", "<classAttribute name=", "<classAttribute Name=",
     "KDNMessageUtil.XmlElementMissing_1006 name", "KDNMessageUtil.XmlElementMissing_1006 name", true},
    {"NoRightRelationClassAttribute", "<rightRelationClassAttribute name=\"related_type\"/>", "",
     "KDNMessageUtil.XmlElementMissing_1006 rightRelationClassAttribute",
     "KDNMessageUtil.XmlElementMissing_1006 rightRelationClassAttribute", true},
    // The element reads; the load fails on the forms it needs.
    {"LoginInOtherLetterCase", "<form name=\"Login\">", "<form name=\"login\">", kLoginMissing, "", true},
    {"NoSessionConfigForm", "<form name=\"PdmSessionConfig\"/>", "",
     "KDNMessageUtil.XmlElementMissing_1006 PdmSessionConfig", "", true},
    {"ProgramAttributeWithoutDefinition", "<formAttribute name=\"login_name\"/>",
     "<kdnFormAttribute name=\"login_name\"/>", "KDNMessageUtil.XmlElementMissing_1006 login_name", "", true},
    // No schema, or more than one: nothing is built.
    {"NoSchemaElement", "<KDNSchema system", "<KDNSchemaX system", "AssertionFailedERR_1003 pSchema != NULL", "",
     false, "</KDNSchema>", "</KDNSchemaX>"},
    {"TwoSchemaElements", "</KDNSchemata>", "<KDNSchema system=\"Other\" customization=\"Std\"/></KDNSchemata>",
     "KDNMessageUtil.SchemaInitError_1129 More than one element of this type found (KDNSchema)", "", false},
};

class SchemaLoaderFault : public SchemaLoaderTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(SchemaLoaderFault, FailsWithItsErrorAndKeepsTheSchemataAsRead) {
  const Fault& fault = GetParam();
  const std::string path = WriteVariant("KDNSchema.xml", fault.pcFind, fault.pcReplace, fault.pcFind2, fault.pcReplace2);
  setenv("KDN_SCHEMA_FILE", path.c_str(), 1);
  KDNGlobVarsUtil::SetPdmSystem("");
  KDNGlobVarsUtil::SetPdmCustomization("");

  // The first request reads the file and throws.
  EXPECT_EQ(ThrownByGetSchemataPtr(), fault.pcLoadError);
  // The PDM system and customization are published exactly when the schema
  // made itself current, never by an identity that failed its check.
  CATUnicodeString usSystem, usCustomization;
  KDNGlobVarsUtil::GetPdmSystem(&usSystem);
  KDNGlobVarsUtil::GetPdmCustomization(&usCustomization);
  EXPECT_EQ(Narrow(usSystem), fault.bSchemaCurrent ? "Aras" : "");
  EXPECT_EQ(Narrow(usCustomization), fault.bSchemaCurrent ? "Std" : "");
  ASSERT_TRUE(GlobalSchemaManager.IsRead());
  EXPECT_EQ(InitErrorOfSchemata(), fault.pcInitError);

  // Later requests get the schemata as they stand; the file is not read again.
  std::remove(path.c_str());
  EXPECT_EQ(ThrownByGetSchemataPtr(), "");
  std::string error;
  KDNSchema* pSchema = CurrentSchema(&error);
  if (fault.bSchemaCurrent) {
    ASSERT_NE(pSchema, nullptr) << error;
    EXPECT_EQ(Narrow(pSchema->GetCustomization()), "Std");
  } else {
    EXPECT_EQ(pSchema, nullptr);
    EXPECT_EQ(error.substr(0, 36), "KDNMessageUtil.SchemaInitError_1129 ");
  }
}

INSTANTIATE_TEST_SUITE_P(OneFault, SchemaLoaderFault, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.pcName); });

TEST_F(SchemaLoader, AFileThatDoesNotParseLeavesNothingAndIsReadAgain) {
  const std::string path = WriteVariant("broken.xml", "</KDNSchemata>", "</KDNSchemat>");
  setenv("KDN_SCHEMA_FILE", path.c_str(), 1);
  EXPECT_NE(ThrownByGetSchemataPtr(), "");
  EXPECT_FALSE(GlobalSchemaManager.IsRead());
  std::string error;
  EXPECT_EQ(CurrentSchema(&error), nullptr);
  EXPECT_NE(error, "");

  // Mended, the next request reads it.
  WriteFile(path, Minimal());
  EXPECT_EQ(ThrownByGetSchemataPtr(), "");
  EXPECT_NE(CurrentSchema(), nullptr);
}

TEST_F(SchemaLoader, AnyRootTagIsReadAndTheSchemaElementMayStandDeeper) {
  std::string text = Minimal();
  text.replace(text.find("<KDNSchemata>"), 13, "<Konfiguration><Teil>");
  text.replace(text.find("</KDNSchemata>"), 14, "</Teil></Konfiguration>");
  ASSERT_EQ(ErrorOf(GlobalSchemaManager.InitFromFile(WriteText("deep.xml", text).c_str())), "");
  EXPECT_NE(CurrentSchema(), nullptr);
}

// ---- finding the file ----

TEST_F(SchemaLoader, TheEnvironmentVariableNamesTheFileWithoutAnySearch) {
  const std::string found = WriteText("ref/KDNSchema.xml", Minimal());
  setenv("CATReffilesPath", (m_TempDir + "/ref").c_str(), 1);

  // Named and missing: the error for that path, although the search would
  // find a file. Tried again at every request.
  const std::string missing = m_TempDir + "/nowhere/KDNSchema.xml";
  setenv("KDN_SCHEMA_FILE", missing.c_str(), 1);
  EXPECT_EQ(ThrownByGetSchemataPtr(), "KDNMessageUtil.FileDoesNotExist_1150 " + missing);
  EXPECT_FALSE(GlobalSchemaManager.IsRead());
  std::string error;
  EXPECT_EQ(CurrentSchema(&error), nullptr);
  EXPECT_EQ(error, "KDNMessageUtil.FileDoesNotExist_1150 " + missing);

  // Named and present.
  const std::string named = WriteText("named/my schema (ä).xml", Minimal());
  setenv("KDN_SCHEMA_FILE", named.c_str(), 1);
  KDNSchema* pSchema = CurrentSchema(&error);
  ASSERT_NE(pSchema, nullptr) << error;
}

TEST_F(SchemaLoader, WithoutTheVariableTheFileIsSearchedAlongTheReferencePath) {
  // The first folder holds no file, the second a folder of that name, the
  // third the file; empty entries are skipped. An empty variable counts as
  // not set.
  std::filesystem::create_directories(m_TempDir + "/a");
  std::filesystem::create_directories(m_TempDir + "/b/KDNSchema.xml");
  WriteText("c/KDNSchema.xml", Minimal());
  WriteText("d/KDNSchema.xml", "not XML at all");
  setenv("KDN_SCHEMA_FILE", "", 1);
  setenv("CATReffilesPath", (":" + m_TempDir + "/a::" + m_TempDir + "/b:" + m_TempDir + "/c/:" + m_TempDir + "/d").c_str(),
         1);
  EXPECT_EQ(ThrownByGetSchemataPtr(), "");
  EXPECT_NE(CurrentSchema(), nullptr);
}

TEST_F(SchemaLoader, WithNeitherVariableNorFileTheRequestFailsAndTriesAgainLater) {
  setenv("CATReffilesPath", (m_TempDir + "/empty").c_str(), 1);
  EXPECT_EQ(ThrownByGetSchemataPtr(), "AssertionFailedERR_1003 usPathToSchemaFile != \"\"");
  std::string error;
  EXPECT_EQ(CurrentSchema(&error), nullptr);
  EXPECT_EQ(error, "AssertionFailedERR_1003 usPathToSchemaFile != \"\"");

  WriteText("empty/KDNSchema.xml", Minimal());
  EXPECT_NE(CurrentSchema(), nullptr);
}

// ---- the current schema never dangles ----

// A schema that makes itself current, is then kept by the schema settings
// access (its object's tree reference asks for the current schema while it
// is read), and fails afterwards: two objects of one name.
const char* const kFailsAfterItIsCurrent =
    "    <pdmTree name=\"Models\"><pdmTreeRel class=\"Part CAD\" direction=\"LEFT_TO_RIGHT\"/></pdmTree>\n"
    "    <object name=\"Part\" displayName=\"Teil\" icon=\"I_Part\">\n"
    "      <customExpand><pdmTreeRef name=\"Models\"/></customExpand>\n"
    "    </object>\n"
    "    <object name=\"Part\" displayName=\"Teil 2\" icon=\"I_Part\"/>\n"
    "    <form name=\"Login\">";

TEST_F(SchemaLoader, ASchemaThatFailsAfterBecomingCurrentStaysAliveUntilTheSchemataGo) {
  const std::string path = WriteVariant("KDNSchema.xml", "    <form name=\"Login\">", kFailsAfterItIsCurrent);
  setenv("KDN_SCHEMA_FILE", path.c_str(), 1);

  // The read fails; the partly read schema is current (kept by the settings
  // access during the read) and alive: under the address sanitizer any use
  // of a freed schema ends the test.
  EXPECT_EQ(ThrownByGetSchemataPtr(), "KDNMessageUtil.KeyAlreadyExistsInTable_1121 Part");
  EXPECT_EQ(InitErrorOfSchemata(), "KDNMessageUtil.KeyAlreadyExistsInTable_1121 Part");
  KDNSchema* pSchema = CurrentSchema();
  ASSERT_NE(pSchema, nullptr);
  EXPECT_EQ(pSchema, GlobalSchemaManager.GetCurrentSchemaPtr());
  EXPECT_EQ(Narrow(pSchema->GetSystem()), "Aras");
  EXPECT_EQ(pSchema->GetPdmTreeCount(), 1);
  // Both objects were built; the name table holds the first.
  ASSERT_EQ(pSchema->GetObjectCount(), 2);
  KDNSchemaObject* pPart = nullptr;
  ASSERT_EQ(S_OK, pSchema->GetObjectPtr("Part", &pPart));
  EXPECT_EQ(Narrow(pPart->GetDisplayName()), "Teil");
  EXPECT_EQ(pPart->GetCustomExpandPdmTreeCount(), 1);

  // Once the schemata go, so does the kept schema: the next request reads
  // the file anew instead of handing out the freed one.
  GlobalSchemaManager.Empty();
  std::remove(path.c_str());
  std::string error;
  EXPECT_EQ(CurrentSchema(&error), nullptr);
  EXPECT_EQ(error, "KDNMessageUtil.FileDoesNotExist_1150 " + path);
  WriteFile(path, Minimal());
  KDNSchema* pNew = CurrentSchema(&error);
  ASSERT_NE(pNew, nullptr) << error;
  EXPECT_EQ(pNew->GetObjectCount(), 0);
}

TEST_F(SchemaLoader, ASchemaAboutToBeFreedIsForgottenEverywhere) {
  ASSERT_EQ(S_OK, GlobalSchemaManager.InitFromFile((FixtureDir() + "/minimal.xml").c_str()));
  KDNSchema* pSchema = CurrentSchema();
  ASSERT_NE(pSchema, nullptr);
  KDNSchemaUtil::ForgetCurrentSchema(nullptr);  // another schema: this one stays with the schemata
  EXPECT_EQ(CurrentSchema(), pSchema);
  KDNSchemaUtil::ForgetCurrentSchema(pSchema);
  std::string error;
  EXPECT_EQ(CurrentSchema(&error), nullptr);
  EXPECT_EQ(error, "KDNMessageUtil.SchemaInitError_1129 ");
}

TEST_F(SchemaLoader, ASchemaThatNeverBecameCurrentIsNotKept) {
  const std::string path = WriteVariant("KDNSchema.xml", "system=\"Aras\"", "system=\"\"");
  setenv("KDN_SCHEMA_FILE", path.c_str(), 1);
  EXPECT_EQ(ThrownByGetSchemataPtr(), "AssertionFailedERR_1003 pSchema != NULL");
  KDNSchema* pSchema = nullptr;
  EXPECT_EQ(ErrorOf(GlobalSchemaManager.GetSchemataPtr()->GetSchemaPtr(&pSchema)),
            std::string("AssertionFailedERR_1003 m_pSchema != NULL"));
  EXPECT_EQ(pSchema, nullptr);
}

TEST_F(SchemaLoader, SetSchemaPtrWithNullClearsTheCurrentSchemaAndFails) {
  ASSERT_EQ(S_OK, GlobalSchemaManager.InitFromFile((FixtureDir() + "/minimal.xml").c_str()));
  KDNSchemata* pSchemata = GlobalSchemaManager.GetSchemataPtr();
  EXPECT_EQ(ErrorOf(pSchemata->SetSchemaPtr(nullptr)), "AssertionFailedERR_1003 NULL != m_pSchema");
  KDNSchema* pSchema = nullptr;
  EXPECT_TRUE(FAILED(pSchemata->GetSchemaPtr(&pSchema)));
  EXPECT_TRUE(FAILED(pSchemata->GetSchemaPtr(nullptr)));
  CATUnicodeString usVisible;
  EXPECT_TRUE(FAILED(pSchemata->GetVisibleAndAllowedLengthForSystem("", "", &usVisible, nullptr)));
}

// ---- the builders ----

// A test element: reads "name"; an attribute fail="1" fails the reading.
// Counts the live objects, so that the tests see who frees what.
class TestElement : public KDNSchemaElementBase {
 public:
  static int s_iLive;
  static KDNSchemaElementBase* CreateObject() { return new TestElement(); }
  TestElement() { ++s_iLive; }
  ~TestElement() override { --s_iLive; }
  HRESULT InitFromElement(const CATIDOMElement_var& spIDOMElement) override {
    Empty();
    spIDOMElement->GetAttribute("name", m_usName);
    spIDOMElement->GetAttribute("info", m_usInfo);
    CATUnicodeString usFail;
    spIDOMElement->GetAttribute("fail", usFail);
    return usFail == "1" ? E_FAIL : S_OK;
  }
  void Empty() override {
    m_usName = "";
    m_usInfo = "";
  }
};
int TestElement::s_iLive = 0;

CATIDOMElement_var Parse(const std::string& iXml) { return ParseRoot(iXml.c_str()); }

std::string Names(const CATListPtrKDNSchemaElementBase& iList) {
  std::string text;
  for (int i = 1; i <= iList.Size(); i++) text += (i > 1 ? "," : "") + Narrow(iList[i]->GetName());
  return text;
}

void Free(CATListPtrKDNSchemaElementBase& ioList) {
  for (int i = 1; i <= ioList.Size(); i++) delete ioList[i];
  ioList.RemoveAll();
}

class SchemaBuilders : public ::testing::Test {
 protected:
  void SetUp() override { TestElement::s_iLive = 0; }
  void TearDown() override { EXPECT_EQ(TestElement::s_iLive, 0) << "objects left alive"; }
};

TEST_F(SchemaBuilders, RecurringElementsInDocumentOrderDirectOrWholeSubtree) {
  CATIDOMElement_var spRoot = Parse(
      "<r>text<e name=\"1\"><e name=\"1.1\"/></e><!-- c --><x><e name=\"2.1\"/></x><e name=\"3\"/></r>");
  CATListPtrKDNSchemaElementBase List;
  ASSERT_EQ(S_OK, KDNSchemaXmlUtil::ParseRecurringElement(spRoot, "e", &List, nullptr, &TestElement::CreateObject, 1));
  EXPECT_EQ(Names(List), "1,3");
  Free(List);
  ASSERT_EQ(S_OK, KDNSchemaXmlUtil::ParseRecurringElement(spRoot, "e", &List, nullptr, &TestElement::CreateObject, 0));
  EXPECT_EQ(Names(List), "1,1.1,2.1,3");
  Free(List);
  EXPECT_EQ(ErrorOf(KDNSchemaXmlUtil::ParseRecurringElement(spRoot, "", &List, nullptr, &TestElement::CreateObject, 0)),
            "AssertionFailedERR_1003 usElementName != \"\"");
}

TEST_F(SchemaBuilders, AFailingElementIsFreedAndThoseBeforeItStay) {
  CATIDOMElement_var spRoot = Parse("<r><e name=\"a\"/><e name=\"b\" fail=\"1\"/><e name=\"c\"/></r>");
  CATListPtrKDNSchemaElementBase List;
  EXPECT_EQ(ErrorOf(KDNSchemaXmlUtil::ParseRecurringElement(spRoot, "e", &List, nullptr, &TestElement::CreateObject, 1))
            ,
            "HResultFailedERR_1001 pObject->InitFromElement");
  EXPECT_EQ(Names(List), "a");
  EXPECT_EQ(TestElement::s_iLive, 1);
  Free(List);

  EXPECT_EQ(ErrorOf(KDNSchemaXmlUtil::GetAllChildren(spRoot, &List, &TestElement::CreateObject)),
            "HResultFailedERR_1001 pObject->InitFromElement");
  EXPECT_EQ(Names(List), "a");
  Free(List);
}

TEST_F(SchemaBuilders, ANameTableKeepsTheFirstAndEveryObjectHasOneOwner) {
  CATIDOMElement_var spRoot = Parse("<r><e name=\"a\"/><e name=\"b\"/><e name=\"a\"/><e name=\"c\"/></r>");
  CATHashTabKDNHashTableSchemaElementBasePtrValue Table(KDNHashTableValue::Hash, KDNHashTableValue::Compare, 100);

  // With a list: the refused second "a" is in the list, which owns it.
  CATListPtrKDNSchemaElementBase List;
  EXPECT_EQ(ErrorOf(KDNSchemaXmlUtil::ParseRecurringElement(spRoot, "e", &List, &Table, &TestElement::CreateObject, 0))
            ,
            "KDNMessageUtil.KeyAlreadyExistsInTable_1121 a");
  EXPECT_EQ(Names(List), "a,b,a");
  EXPECT_EQ(Table.Size(), 2);
  KDNHashTableValue* pValue = nullptr;
  ASSERT_EQ(S_OK, KDNHashTableUtil::Find("a", &Table, &pValue, 0));
  EXPECT_EQ(static_cast<KDNHashTableSchemaElementBasePtrValue*>(pValue)->GetValue(), List[1]);
  KDNHashTableUtil::RemoveAll(&Table, 1);
  Free(List);

  // Without a list the table owns what it holds, and the builder frees the
  // refused object: no object is left without an owner.
  EXPECT_TRUE(FAILED(KDNSchemaXmlUtil::ParseRecurringElement(spRoot, "e", nullptr, &Table, &TestElement::CreateObject, 0)));
  EXPECT_EQ(Table.Size(), 2);
  EXPECT_EQ(TestElement::s_iLive, 2);
  int iPosition = 0;
  while (KDNHashTableSchemaElementBasePtrValue* pEntry = Table.Next(iPosition)) delete pEntry->GetValue();
  KDNHashTableUtil::RemoveAll(&Table, 1);

  // Neither list nor table: nothing is kept, nothing is left over.
  EXPECT_EQ(S_OK, KDNSchemaXmlUtil::ParseRecurringElement(spRoot, "e", nullptr, nullptr, &TestElement::CreateObject, 0));
}

TEST_F(SchemaBuilders, ASingleElementIsFoundAtAnyDepthAndATwinFailsQuietly) {
  KDNSchemaElementBase* pObject = reinterpret_cast<KDNSchemaElementBase*>(0x1);
  ASSERT_EQ(S_OK, KDNSchemaXmlUtil::ParseElement(Parse("<r><x/></r>"), "e", &pObject, &TestElement::CreateObject));
  EXPECT_EQ(pObject, nullptr);

  ASSERT_EQ(S_OK, KDNSchemaXmlUtil::ParseElement(Parse("<r><x><e name=\"deep\"/></x></r>"), "e", &pObject,
                                                 &TestElement::CreateObject));
  ASSERT_NE(pObject, nullptr);
  EXPECT_EQ(Narrow(pObject->GetName()), "deep");
  delete pObject;

  // Twins: E_FAIL without an error, nothing built.
  HRESULT hr = KDNSchemaXmlUtil::ParseElement(Parse("<r><e/><x><e/></x></r>"), "e", &pObject, &TestElement::CreateObject);
  EXPECT_TRUE(FAILED(hr));
  EXPECT_EQ(ErrorOf(hr), "");
  EXPECT_EQ(pObject, nullptr);

  // A failing reading frees the object and leaves null.
  hr = KDNSchemaXmlUtil::ParseElement(Parse("<r><e fail=\"1\"/></r>"), "e", &pObject, &TestElement::CreateObject);
  EXPECT_EQ(ErrorOf(hr), "HResultFailedERR_1001 *pObjectToCreate->InitFromElement");
  EXPECT_EQ(pObject, nullptr);
}

TEST_F(SchemaBuilders, AllChildrenWhateverTheirTagAndTheListIsEmptiedFirst) {
  CATListPtrKDNSchemaElementBase List;
  TestElement Stale;
  List.Append(&Stale);
  ASSERT_EQ(S_OK, KDNSchemaXmlUtil::GetAllChildren(Parse("<r> <a name=\"1\"/>t<!--c--><?pi x?><b name=\"2\"><c/></b></r>"),
                                                   &List, &TestElement::CreateObject));
  EXPECT_EQ(Names(List), "1,2");
  Free(List);
  EXPECT_EQ(ErrorOf(KDNSchemaXmlUtil::GetAllChildren(Parse("<r/>"), nullptr, &TestElement::CreateObject)),
            "AssertionFailedERR_1003 pListObjects != NULL");
}

struct InfoCase {
  const char* pcInfo;
  const char* pcTable;  // "key=value;..." sorted by key
};

class SchemaInfoText : public SchemaBuilders, public ::testing::WithParamInterface<InfoCase> {};

TEST_P(SchemaInfoText, IsReadIntoATable) {
  TestElement Element;
  Element.InitFromElement(Parse(std::string("<e info=\"") + GetParam().pcInfo + "\"/>"));
  CATHashTabKDNHashTableStringValue Table(KDNHashTableValue::Hash, KDNHashTableValue::Compare, 100);
  KDNHtUtil::SetValue("stale", "1", &Table, 1);
  ASSERT_EQ(S_OK, Element.GetInfoHt(&Table));
  std::map<std::string, std::string> Sorted;
  int iPosition = 0;
  while (KDNHashTableStringValue* pEntry = Table.Next(iPosition)) Sorted[Narrow(pEntry->GetKey())] = Narrow(pEntry->GetValue());
  std::string text;
  for (const auto& entry : Sorted) text += (text.empty() ? "" : ";") + entry.first + "=" + entry.second;
  EXPECT_EQ(text, GetParam().pcTable);
  KDNHashTableUtil::RemoveAll(&Table, 1);
}

const InfoCase kInfoCases[] = {
    {"", "stale=1;title=false;visible=false"},
    {"visible=true", "visible=true"},
    {"visible=true|title=Kopf ä", "title=Kopf ä;visible=true"},
    {"visible=true|broken|title=x", "visible=true"},
    {"a=1=2", ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, SchemaInfoText, ::testing::ValuesIn(kInfoCases));

TEST_F(SchemaBuilders, TheInfoTableMustBeGiven) {
  TestElement Element;
  EXPECT_EQ(ErrorOf(Element.GetInfoHt(nullptr)), "AssertionFailedERR_1003 pSchemaFormInfoHt != NULL");
}

}  // namespace
