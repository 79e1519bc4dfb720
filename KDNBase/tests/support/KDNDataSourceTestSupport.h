/*
 * Gives data-source tests a fixed surrounding and reduces each answer to one string that a test
 * can compare. The fixture's SetUp writes two message catalogues, installs the minimal schema
 * extended by DataSourceSchemaElements(), and stores a session. A test then calls Ask, which hands
 * a Request to KDNDataSourceUtil::GetDataSourceInformation and turns the container into text with
 * Describe. The two fake classes stand in for the update context and the part nodes that such a
 * request can read. Schema, session, login data and message cache are process-wide, so SetUp and
 * TearDown both reset them, and their order of steps matters.
 */
#ifndef KDNDataSourceTestSupport_h
#define KDNDataSourceTestSupport_h
// Support of the data-source tests: a schema with one data source of each
// kind and run-time source, catalogues of display texts and list texts of
// their own, a PDM-update context and PDM part nodes that answer what the
// corresponding-part choices read, and a text form of a container.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CATMetaClass.h"
#include "CATMsgCatalog.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNDataSourceContainer.h"
#include "KDNDataSourceUtil.h"
#include "KDNDumpFakes.h"
#include "KDNFakeNodes.h"
#include "KDNGenericShapeTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaObject.h"
#include "KDNSessionTestSupport.h"
#include "KDNTestSupport.h"

// The classes of the two fakes are implemented in test_datasource_values.cpp.

// A PDM-update context with a duplication's source file, target part and
// parts, as a test sets them.
class KDNDSFakeUpdCtx : public KDNDumpFakeUpdCtx {
  CATDeclareClass;

 public:
  // The raw pointer handed out through ppCtx lets a test fill the fields after the handle exists.
  // No reference is added for it, so it may be used only as long as a handle keeps the context
  // alive.
  static KDNIPdmUpdCtx_var Make(KDNDSFakeUpdCtx** ppCtx = nullptr) {
    KDNDSFakeUpdCtx* pCtx = new KDNDSFakeUpdCtx();
    if (ppCtx) *ppCtx = pCtx;
    return kdn_test::Hold<KDNIPdmUpdCtx_var>(pCtx);
  }
  // This and the next two fields start empty. A context fresh from Make therefore answers null
  // nodes and an empty list, still with S_OK.
  CATBaseUnknown_var m_spSourceFile;
  CATBaseUnknown_var m_spTargetPart;
  CATListValCATBaseUnknown_var m_Parts;
  // Each output is optional and is written only when its pointer is given. The result is S_OK even
  // when no node was set, so the code under test has to look at the handles and not at the result.
  HRESULT GetPdmNodesForDuplicate(CATBaseUnknown_var* pspSourcePartPdmNode, CATBaseUnknown_var* pspSourceFilePdmNode,
                                  CATBaseUnknown_var* pspTargetPartPdmNode, CATBoolean* pbDuplicateDelete,
                                  CATBoolean* pbDuplicateSupersede) override {
    // The source part is null whatever the test sets; only the source file and the target part can
    // be supplied.
    if (pspSourcePartPdmNode) *pspSourcePartPdmNode = NULL_var;
    if (pspSourceFilePdmNode) *pspSourceFilePdmNode = m_spSourceFile;
    if (pspTargetPartPdmNode) *pspTargetPartPdmNode = m_spTargetPart;
    if (pbDuplicateDelete) *pbDuplicateDelete = FALSE;
    if (pbDuplicateSupersede) *pbDuplicateSupersede = FALSE;
    return S_OK;
  }
  // pParts must point to a list. Its former content is replaced, not extended.
  HRESULT GetPartsInDuplicateProcess(CATListValCATBaseUnknown_var* pParts) override {
    *pParts = m_Parts;
    return S_OK;
  }
};

// A PDM part node with the description string trees and lists show.
class KDNDSFakePartNode : public KDNFakePdmObjNode {
  CATDeclareClass;

 public:
  // Sets the description and the key on the new node before it is wrapped in a handle; other
  // fields keep what the base class gives them.
  static KDNIPdmObjNode_var Make(const char* iDescription, const char* iKey) {
    KDNDSFakePartNode* pNode = new KDNDSFakePartNode();
    pNode->m_usDescription = iDescription;
    pNode->m_usKey = iKey;
    return kdn_test::Hold<KDNIPdmObjNode_var>(pNode);
  }
  // The flag is ignored, so a caller gets the same description for either value. The pointer must
  // not be null.
  HRESULT GetDescriptionString(CATUnicodeString* pusDescriptionString, CATBoolean) override {
    *pusDescriptionString = m_usDescription;
    return S_OK;
  }
};

namespace kdn_datasource_test {

// The data sources, forms and classes of the tests. Display keys start with
// "K_"; "K_Missing" has no text.
inline std::string DataSourceSchemaElements() {
  // The string goes in front of the closing KDNSchema tag through SchemaXml::Add, so it holds
  // sibling elements without a root of their own. Each data source isolates one situation: in
  // "Materials", for instance, one value is marked inactive, one has a name that differs from its
  // value, and one has no name. Changing an entry changes the expected text of the tests that ask
  // for it.
  return R"(
    <sessionSettings/>
    <partClasses baseClassName="Part">
      <partClassName name="Assembly" canHaveSubParts="true"/>
      <partClassName name="Component" canHaveSubParts="false"/>
    </partClasses>
    <object name="Assembly" displayName="K_Assembly" icon="I_Kdn"><action name="Create"/></object>
    <object name="Component" displayName="K_Component" icon="I_Kdn"><action name="Create"/></object>
    <object name="CAD Part" displayName="K_CadPart" icon="I_Kdn"/>
    <object name="CAD Drawing" displayName="K_CadDrawing" icon="I_Kdn"/>
    <form name="Query"/>
    <form name="Edit">
      <formAttribute name="material" widgetType="ComboBox">
        <dataSource name="Inline" type="ValueList"><value name="in-form"/></dataSource>
      </formAttribute>
    </form>
    <dataSource name="Single" type="SingleValue">
      <value name="S1" displayName="K_S1"/><value name="S2"/>
    </dataSource>
    <dataSource name="SingleNoText" type="SingleValue"><value name="S3" displayName="K_Missing"/></dataSource>
    <dataSource name="SingleEmpty" type="SingleValue"/>
    <dataSource name="Materials" type="ValueList">
      <value name="Steel" displayName="K_Steel"/>
      <value name="Old" displayName="K_Old" pdmInfo="InactiveListValue"/>
      <value name="Messing-Ä" value="CuZn" displayValue="K_Brass"/>
      <value displayName="K_Unnamed"/>
    </dataSource>
    <dataSource name="Flags" type="BooleanValueList">
      <value name="Yes" displayName="K_Yes" booleanValue="true"/>
      <value name="No" displayName="K_Missing" booleanValue="false"/>
      <value name="Maybe"/>
    </dataSource>
    <dataSource name="Pairs" type="NameValueList">
      <value name="a" displayName="K_A" value="1" displayValue="K_Missing"/>
      <value name="b" value="2" displayValue="K_Two"/>
      <value name="c"/>
    </dataSource>
    <dataSource name="Copy" type="ContextCopy"><value name="ignored"/></dataSource>
    <dataSource name="Grid" type="Table"><value name="ignored"/></dataSource>
    <dataSource name="Odd" type="SomethingElse"><value name="ignored"/></dataSource>
    <dataSource name="Versions" type="ValueList" additionalValues="LatestVersionOfSelectedNode">
      <value name="fixed"/>
    </dataSource>
    <dataSource name="Recent" type="ValueList" additionalValues="RecentlyUsedValues"><value name="fixed"/></dataSource>
    <dataSource name="User" type="ValueList" additionalValues="CurrentUser"/>
    <dataSource name="Database" type="ValueList" additionalValues="DefaultDatabase"/>
    <dataSource name="NoRunTime" type="ValueList" additionalValues="NoSuchSource"><value name="fixed"/></dataSource>
    <dataSource name="Geometry" type="ValueList" additionalValues="GeometryFilesLinkedInSession"/>
    <dataSource name="Conditions" type="ValueList" additionalValues="DynamicVariantFilterConditions">
      <value name="fixed"/>
    </dataSource>
    <dataSource name="Databases" type="ValueList"/>
    <dataSource name="DatabasesGiven" type="ValueList"><value name="Local"/></dataSource>
    <dataSource name="Parts" type="ValueList" additionalValues="PdmPartsInKdnSession"/>
  )";
}

// Written by SetUp as KDNSchemaDisplayNames_Aras_Std.CATNls, one key = "text"; entry per line. The
// keys must match the displayName and displayValue attributes of the schema elements. K_CadPart
// and K_CadDrawing have no entry here, just like K_Missing.
inline const char* DisplayNamesCatalogue() {
  return "K_S1 = \"Erster Wert\";\n"
         "K_Steel = \"Stahl\";\n"
         "K_Old = \"Alt\";\n"
         "K_Brass = \"Messing – gelb\";\n"
         "K_Unnamed = \"Ohne Namen\";\n"
         "K_Yes = \"Ja\";\n"
         "K_A = \"Wert A\";\n"
         "K_Two = \"Zwei ½\";\n"
         "K_Assembly = \"Baugruppe\";\n"
         "K_Component = \"Komponente\";\n";
}

// Written by SetUp as KDNUserMessages.CATNls. The /p1 in CreateNewPartOfType marks the place of
// the first message parameter, so it has to stay in the text.
inline const char* UserMessagesCatalogue() {
  return "NoPart = \"Kein Teil\";\n"
         "CreateNewPartOfType = \"Neues Teil vom Typ /p1\";\n"
         "QueryForPart = \"Teil suchen ...\";\n"
         "SelectPartInSession = \"Teil in der Sitzung:\";\n"
         "DuplicatePart = \"Teil duplizieren\";\n"
         "DuplicatedPart = \"Dupliziertes Teil\";\n"
         "RelateToPart = \"Mit Teil verknüpfen\";\n"
         "MyAction = \"Eigene Aktion\";\n";
}

// The session every test starts with: the PDM file classes of the CATIA
// document types, no BOM part structure.
inline KDNSessionAttrs DataSourceSession() {
  // Session() merges its changes into this same list, so an attribute added here also reaches the
  // tests that alter the session.
  return {{"CatiaFileType", "CAD"},
          {"CATPartType", "CAD Part"},
          {"CATProductType", "CAD Assembly"},
          {"CATDrawingType", "CAD Drawing"}};
}

// The container as text: the flags set ("single", "list", "booleans",
// "pairs", "copy", "none"), then the values of that kind, each list joined
// by "|".
inline std::string Describe(KDNDataSourceContainer& C) {
  using kdn_test::Join;
  using kdn_test::Narrow;
  // The checks are independent and append in a fixed order without a separator. A container with
  // two flags set therefore shows both, such as "list[a|b/A|B]copy", and an unexpected second flag
  // makes the comparison fail.
  std::string Text;
  if (C.IsSingleValue()) Text += "single[" + Narrow(C.GetSingleValue()) + "/" + Narrow(C.GetSingleValueDisplay()) + "]";
  if (C.IsValueSet())
    Text += "list[" + Join(C.GetValueSetNames()) + "/" + Join(C.GetValueSetDisplayNames()) + "]";
  if (C.IsBooleanValueSet())
    Text += "booleans[" + Join(C.GetValueSetNames()) + "/" + Join(C.GetValueSetDisplayNames()) + "/" +
            Join(C.GetBooleanValues()) + "]";
  // Four lists in the order names, display names, values, display values. Names a and b shown as A
  // and B, with values 1 and 2 shown as One and Two, give "pairs[a|b/A|B/1|2/One|Two]".
  if (C.IsNameValueSet())
    Text += "pairs[" + Join(C.GetNameValueSetNames()) + "/" + Join(C.GetNameValueSetDisplayNames()) + "/" +
            Join(C.GetNameValueSetValues()) + "/" + Join(C.GetNameValueSetDisplayValues()) + "]";
  if (C.IsContextCopy()) Text += "copy";
  if (C.IsInvokeMethod()) Text += "invoke";
  // "none" means that a container came back with no flag set. Ask reports a missing container with
  // a different text.
  return Text.empty() ? "none" : Text;
}

// The arguments of one request, with the defaults of a plain form field.
struct Request {
  // The two strings are passed on as C strings; left empty they arrive as "", not as null.
  std::string name;
  std::string attribute;
  // This and the two pointers below are borrowed from the schema, for example from Node() or
  // Form(). Null says that the request has no such context; installing another schema makes old
  // pointers unusable.
  const KDNSchemaNode* pSchemaNode = nullptr;
  const KDNSchemaFormAttr* pFormAttr = nullptr;
  const KDNSchemaForm* pForm = nullptr;
  KDNIPdmUpdCtx_var spCtx;
  unsigned char bSortSessionParts = FALSE;
  unsigned char bOfferNoPartInBomMode = FALSE;
};

// Every test: the schema of DataSourceSchemaElements current, the two
// catalogues first on the catalogue path, the session DataSourceSession(),
// no login, and the process state the data sources read put back.
class DataSourceTest : public ::testing::Test {
 protected:
  // Path, cache, schema, state and session are set up in this order because each step relies on
  // the ones before it.
  void SetUp() override {
    m_Catalogues.reset(new kdn_test::TempFolder("kdn-datasource-nls"));
    kdn_test::WriteFile(m_Catalogues->Path() + "/KDNSchemaDisplayNames_Aras_Std.CATNls", DisplayNamesCatalogue());
    kdn_test::WriteFile(m_Catalogues->Path() + "/KDNUserMessages.CATNls", UserMessagesCatalogue());
    // The private folder stands before the resource folder, so its two files win over files of the
    // same name there, while other catalogues are still found.
    m_Env.Set("CATMsgCatalogPath", m_Catalogues->Path() + ":" + kdn_test::SourceDir() + "/resources/msgcatalog");
    // A database name from the surrounding environment would otherwise be visible to the data
    // sources under test.
    m_Env.Unset("KDN_DATABASE_NAME");
    // Catalogues read earlier in the same process may be cached; without the reset, their texts
    // could be served in place of the files just written.
    CATMsgCatalog::ResetCache();
    m_pSchema.reset(new kdn_current_schema_test::CurrentSchema());
    LoadSchema(kdn_current_schema_test::SchemaXml().Add(DataSourceSchemaElements()));
    // Has to come before the session is stored, since it removes all session attributes.
    ResetState();
    ASSERT_EQ(S_OK, KDNStoreSession(DataSourceSession()));
  }
  // Undoes SetUp with the schema going before the environment. The message cache is emptied last,
  // once the old catalogue path is back, so that the next test does not see the texts of this one.
  void TearDown() override {
    ResetState();
    m_pSchema.reset();
    m_Env.Restore();
    CATMsgCatalog::ResetCache();
  }
  // Virtual so that a derived fixture can change the schema text, or load a different one, while
  // the rest of SetUp stays the same.
  virtual void LoadSchema(const kdn_current_schema_test::SchemaXml& iXml) {
    const HRESULT hr = m_pSchema->Install(iXml);
    ASSERT_TRUE(SUCCEEDED(hr)) << m_pSchema->LastError();
  }
  // Static because it touches process-wide state and no member. It runs before a test as well as
  // after it, so leftovers of tests outside this fixture do no harm either.
  static void ResetState() {
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNPdmSessionUtil::ClearSessionLoginInformation();
    KDNForgetGenericShapeExtensions();
    KDNGlobVarsUtil::SetLoginOk(FALSE);
    KDNGlobVarsUtil::ClearRelateToPartInformation();
    KDNGlobVarsUtil::SetLatestVersionOfSelectedNode("");
    KDNGlobVarsUtil::SetPdmPartNodeKeys(CATListValCATUnicodeString());
  }
  // The session with these attributes changed (KDNMergeSessionAttrs).
  void Session(const KDNSessionAttrs& iChanges) {
    // The old attributes go first, so none of them can outlast the merged set.
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    ASSERT_EQ(S_OK, KDNStoreSession(KDNMergeSessionAttrs(DataSourceSession(), iChanges)));
  }

  // A failed lookup is recorded as a test failure but does not end the test; the pointer returned
  // may then be null.
  KDNSchemaForm* Form(const char* iName) {
    KDNSchemaForm* pForm = nullptr;
    EXPECT_EQ("ok", kdn_test::Outcome(KDNSchemaUtil::GetFormPtr(iName, &pForm)));
    return pForm;
  }
  // KDNSchemaObject derives from KDNSchemaNode, so the result can go straight into
  // Request::pSchemaNode.
  KDNSchemaNode* Node(const char* iClass) {
    KDNSchemaObject* pObject = nullptr;
    EXPECT_EQ("ok", kdn_test::Outcome(KDNSchemaUtil::GetSchemaObjectPtr(iClass, &pObject)));
    return pObject;
  }

  // Describe() of the container a request gives, or its outcome when it
  // fails; *pusAdditionalValues when asked for.
  std::string Ask(const Request& iRequest, std::string* pAdditionalValues = nullptr) {
    KDNDataSourceContainer* pContainer = nullptr;
    // The marker tells an output that the call left alone from one that it set to an empty string.
    CATUnicodeString usAdditionalValues = "unset";
    const HRESULT hr = KDNDataSourceUtil::GetDataSourceInformation(
        iRequest.name.c_str(), &pContainer, iRequest.attribute.c_str(), &usAdditionalValues,
        iRequest.bSortSessionParts, iRequest.pSchemaNode, iRequest.pFormAttr, iRequest.pForm, iRequest.spCtx,
        iRequest.bOfferNoPartInBomMode);
    // Copied before the result is checked, so a test can also look at the value after a failed
    // request.
    if (pAdditionalValues) *pAdditionalValues = kdn_test::Narrow(usAdditionalValues);
    if (FAILED(hr)) {
      // A container handed out together with a failure would be leaked, because this path returns
      // without a Release.
      EXPECT_EQ(nullptr, pContainer) << "a failed request hands out a container";
      return kdn_test::Outcome(hr);
    }
    EXPECT_NE(nullptr, pContainer);
    // EXPECT_NE lets the test run on, so the null pointer has to be caught before Describe
    // dereferences it.
    if (!pContainer) return "no container";
    const std::string Text = Describe(*pContainer);
    // The caller owns a reference to the container. It is given up only after Describe has copied
    // the content into Text.
    pContainer->Release();
    return Text;
  }
  // Shorthand for a request without schema context. Both arguments become std::string, so neither
  // may be null.
  std::string Ask(const char* iName, const char* iAttribute = "") {
    Request R;
    R.name = iName;
    R.attribute = iAttribute;
    return Ask(R);
  }

  // Guards the variables of this fixture; CurrentSchema has a guard of its own for the schema
  // variables. Members are destroyed in reverse order, so this guard outlives the schema and the
  // catalogue folder.
  kdn_test::EnvGuard m_Env;
  std::unique_ptr<kdn_test::TempFolder> m_Catalogues;
  std::unique_ptr<kdn_current_schema_test::CurrentSchema> m_pSchema;
};

}  // namespace kdn_datasource_test

#endif
