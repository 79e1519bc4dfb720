#ifndef KDNSuObjectsTestSupport_h
#define KDNSuObjectsTestSupport_h
// Support of the tests of the schema's objects, relations, part classes, file
// types and PDM node types: a fixture that loads a schema made from the
// minimal fixture with extra elements (system "SuObj", customization "Test")
// and its display-name catalogue, with no PDM session and no part-class table
// before and after every test; and the schema text most of the tests share.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "CATMsgCatalog.h"
#include "KDNGenericShapeTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchema.h"
#include "KDNSchemaLoaderTestSupport.h"
#include "KDNSchemaUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNTestSupport.h"

namespace kdn_suobjects_test {

using kdn_schema_test::ErrorOf;
using kdn_schema_test::Narrow;

// Objects, relations and attributes of the lookup tests.
// - "Part BOM" is defined twice: without info (left and right "Part") and
//   with info "Current" (left and right "Document"); both may be created.
// - "Doc Struct" is defined three times: info "Current", no info, info
//   "AsSaved".
// - "Shared" is an object and a relation.
// - "Document" passes only sessions whose "DocMode" is "Full" (when sent).
inline const char* ObjectsXml() {
  return R"(
    <attribute name="item_number" displayName="ItemNumberDN"/>
    <object name="Part" displayName="PartDN" icon="I_Part" isDefaultFor="CATPart">
      <action name="Query"/>
      <action name="Create"/>
    </object>
    <object name="Document" displayName="DocumentDN" icon="I_Document" isDefaultFor="CATDrawing"
            pdmSettingFilter="DocMode=Full">
      <action name="Query"/>
    </object>
    <object name="Shared" displayName="SharedObjectDN" icon="I_SharedObject">
      <action name="Create"/>
    </object>
    <relation name="Part BOM" displayName="BomPlainDN" icon="I_Bom" createAllowed="true" expandAllowed="true">
      <leftObject name="Part"/>
      <rightObject name="Part"/>
      <leftToRightRelationship name="Part BOM Children" displayName="ChildrenDN"/>
    </relation>
    <relation name="Part BOM" displayName="BomCurrentDN" icon="I_Bom" createAllowed="true" expandAllowed="true"
              info="Current">
      <leftObject name="Document"/>
      <rightObject name="Document"/>
    </relation>
    <relation name="Part Document" displayName="PartDocumentDN" icon="I_PartDoc" createAllowed="true"
              expandAllowed="true">
      <leftObject name="Part"/>
      <rightObject name="Document"/>
      <leftToRightRelationship name="Part Documents" displayName="DocumentsDN"/>
    </relation>
    <relation name="Document Part" displayName="DocumentPartDN" icon="I_DocPart" createAllowed="false"
              expandAllowed="true">
      <leftObject name="Document"/>
      <rightObject name="Part"/>
    </relation>
    <relation name="Doc Struct" displayName="DocStructCurrentDN" icon="I_DocStruct" createAllowed="TRUE"
              expandAllowed="true" info="Current">
      <leftObject name="Part"/>
      <rightObject name="Part"/>
    </relation>
    <relation name="Doc Struct" displayName="DocStructPlainDN" icon="I_DocStruct" createAllowed="false"
              expandAllowed="true"/>
    <relation name="Doc Struct" displayName="DocStructAsSavedDN" icon="I_DocStruct" createAllowed="false"
              expandAllowed="true" info="AsSaved"/>
    <relation name="Shared" displayName="SharedRelationDN" icon="I_SharedRelation" createAllowed="false"
              expandAllowed="true" info="Released"/>
)";
}

class SuObjectsTest : public kdn_schema_test::SchemaLoaderTest {
 protected:
  void SetUp() override {
    kdn_schema_test::SchemaLoaderTest::SetUp();
    ResetSession();
    KDNSchemaUtil::ForgetPartClasses();
    m_CatalogPath.Set("CATMsgCatalogPath", m_TempDir + ":" + kdn_test::SourceDir() + "/resources/msgcatalog");
    CATMsgCatalog::ResetCache();
  }

  void TearDown() override {
    m_CatalogPath.Restore();
    CATMsgCatalog::ResetCache();
    ResetSession();
    KDNSchemaUtil::ForgetPartClasses();
    kdn_schema_test::SchemaLoaderTest::TearDown();
  }

  static void ResetSession() {
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNPdmSessionUtil::ClearSessionLoginInformation();
    KDNForgetGenericShapeExtensions();
    KDNGlobVarsUtil::SetLoginOk(FALSE);
  }

  // The minimal schema, as system "SuObj" and customization "Test", with
  // iExtraXml added to its schema element, made the current schema; iCatalog
  // (when given) is its display-name catalogue. Null when it does not load.
  KDNSchema* Load(const std::string& iExtraXml, const std::string& iCatalog = "") {
    std::string text = Minimal();
    Replace(text, "system=\"Aras\" customization=\"Std\"", "system=\"SuObj\" customization=\"Test\"");
    Replace(text, "  </KDNSchema>", iExtraXml + "\n  </KDNSchema>");
    setenv("KDN_SCHEMA_FILE", WriteText("schema.xml", text).c_str(), 1);
    if (!iCatalog.empty()) {
      WriteText("KDNSchemaDisplayNames_SuObj_Test.CATNls", iCatalog);
      CATMsgCatalog::ResetCache();
    }
    KDNSchema* pSchema = NULL;
    const HRESULT hr = KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema);
    EXPECT_EQ(S_OK, hr) << ErrorOf(hr);
    return SUCCEEDED(hr) ? pSchema : NULL;
  }

  // A schema file that cannot be read: no current schema.
  void LoadNothing() { setenv("KDN_SCHEMA_FILE", (m_TempDir + "/missing.xml").c_str(), 1); }

 private:
  kdn_test::EnvGuard m_CatalogPath;
};

// The list as "a,b,c".
inline std::string Joined(const CATListValCATUnicodeString& iList) { return kdn_test::Join(iList, ","); }

}  // namespace kdn_suobjects_test

#endif
