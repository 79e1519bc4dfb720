// Lookups over the shared schema fixtures: the element lookups fixture
// (relations sharing a name, an object and a relation of one name, non-ASCII
// names) and the full fixture (part classes, file types, node behaviour,
// applicable relations).

#include <gtest/gtest.h>

#include "CATListPtrKDNSchemaRelation.h"
#include "KDNCatiaNodeBehaviorDefinitions.h"
#include "KDNSchemaAttribute.h"
#include "KDNSchemaObject.h"
#include "KDNSchemaRelation.h"
#include "KDNSuObjectsTestSupport.h"

namespace {

using namespace kdn_suobjects_test;

// Points KDN_TEST_EXMAP_ROOT at the temporary directory for the length of one test and puts the
// caller's environment back afterwards. Tests pick their schema with LoadFixture and then query it
// through the static KDNSchemaUtil calls.
class SuObjectsFixtureTest : public SuObjectsTest {
 protected:
  void SetUp() override {
    SuObjectsTest::SetUp();
    const char* pcRoot = std::getenv("KDN_TEST_EXMAP_ROOT");
    // setenv may invalidate the pointer from getenv, so the text is copied before the variable is
    // overwritten. The flag keeps a variable that was unset apart from one set to an empty string.
    m_bHadRoot = pcRoot != nullptr;
    if (pcRoot) m_SavedRoot = pcRoot;
    setenv("KDN_TEST_EXMAP_ROOT", m_TempDir.c_str(), 1);
  }
  void TearDown() override {
    if (m_bHadRoot)
      setenv("KDN_TEST_EXMAP_ROOT", m_SavedRoot.c_str(), 1);
    else
      unsetenv("KDN_TEST_EXMAP_ROOT");
    SuObjectsTest::TearDown();
  }

  // The file path goes into KDN_SCHEMA_FILE before the schema is asked for. ASSERT_EQ returns from
  // this helper only, so after a failed load the calling test still goes on.
  void LoadFixture(const char* pcName) {
    setenv("KDN_SCHEMA_FILE", (kdn_schema_test::FixtureDir() + "/" + pcName).c_str(), 1);
    KDNSchema* pSchema = NULL;
    const HRESULT hr = KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema);
    ASSERT_EQ(S_OK, hr) << ErrorOf(hr);
  }

 private:
  bool m_bHadRoot = false;
  std::string m_SavedRoot;
};

TEST_F(SuObjectsFixtureTest, LookupsFixture) {
  LoadFixture("lookups.xml");
  struct Case {
    const char *pcClass, *pcInfo;
    const char* pcRelation;  // display name, or the error
  };
  // An info that no "Part CAD" definition fits gives an error naming the class but not the info.
  // "Geteilt" is both a relation and an object: here it yields "Beziehung", in the class lookup
  // below "Objekt".
  const Case Relations[] = {
      {"Part CAD", "", "CAD wie gespeichert"},
      {"Part CAD", "AsSaved", "CAD wie gespeichert"},
      {"Part CAD", "Latest", "CAD aktuell"},
      {"Part BOM", "AsSaved", "Stückliste"},  // a definition without info comes first
      {"Part CAD", "Released", "KDNMessageUtil.XmlElementMissing_1006 Part CAD"},
      {"Geteilt", "", "Beziehung"},
  };
  for (const Case& c : Relations) {
    SCOPED_TRACE(std::string(c.pcClass) + "/" + c.pcInfo);
    KDNSchemaRelation* pRelation = NULL;
    const HRESULT hr = KDNSchemaUtil::GetSchemaRelationPtr(c.pcClass, &pRelation, c.pcInfo);
    EXPECT_EQ(c.pcRelation, SUCCEEDED(hr) ? Narrow(pRelation->GetDisplayName()) : ErrorOf(hr));
  }

  struct Defined {
    const char* pcClass;
    const char* pcNode;
  };
  const Defined Classes[] = {
      {"Geteilt", "Objekt"}, {"Bauteil-Größe", "Größe"}, {"Part CAD", "CAD wie gespeichert"}, {"geteilt", "-"}};
  // An undefined class is not a failure: the call still returns S_OK, and "-" stands for a cleared
  // flag or a null node.
  for (const Defined& c : Classes) {
    SCOPED_TRACE(c.pcClass);
    unsigned char bDefined = 7;
    KDNSchemaNode* pNode = NULL;
    EXPECT_EQ(S_OK, KDNSchemaUtil::PdmClassIsDefined(c.pcClass, &bDefined, &pNode));
    EXPECT_EQ(c.pcNode, bDefined && pNode ? Narrow(pNode->GetDisplayName()) : "-");
  }

  // Only relations that carry the info themselves are listed. The single lookup above answered
  // "Part BOM" with "AsSaved" by the plain "Stückliste", which is absent here.
  CATListPtrKDNSchemaRelation AsSaved;
  EXPECT_EQ(S_OK, KDNSchemaUtil::GetSchemaRelationsHavingInfo("AsSaved", &AsSaved));
  // These lists count from 1, so the size must be certain before entries 1 and 2 are read.
  ASSERT_EQ(2, AsSaved.Size());
  EXPECT_EQ("Stückliste wie gespeichert", Narrow(AsSaved[1]->GetDisplayName()));
  EXPECT_EQ("CAD wie gespeichert", Narrow(AsSaved[2]->GetDisplayName()));

  KDNSchemaObject* pObject = NULL;
  EXPECT_EQ(S_OK, KDNSchemaUtil::GetObjectPtrByExtension("CATDrawing", &pObject));
  EXPECT_EQ("Dokument", Narrow(pObject->GetDisplayName()));

  // attributes of the schema, not the program's own attributes
  KDNSchemaAttribute* pAttribute = NULL;
  EXPECT_EQ(S_OK, KDNSchemaUtil::GetAttributePtr("Benennung", &pAttribute, 1));
  EXPECT_TRUE(FAILED(KDNSchemaUtil::GetAttributePtr("database", &pAttribute, 1)));
}

TEST_F(SuObjectsFixtureTest, FullFixture) {
  LoadFixture("full.xml");
  CATListValCATUnicodeString All, With, Without;
  CATUnicodeString usBase;
  // The second and third lists split the first: "Baugruppe" may have sub-parts, the other two may
  // not. The base class "Teil" is returned separately and is not among the names.
  EXPECT_EQ(S_OK, KDNSchemaUtil::GetPartClassNames(&All, &With, &Without, &usBase));
  EXPECT_EQ("Baugruppe,Einzelteil,Halbzeug-ß", Joined(All));
  EXPECT_EQ("Baugruppe", Joined(With));
  EXPECT_EQ("Einzelteil,Halbzeug-ß", Joined(Without));
  EXPECT_EQ("Teil", Narrow(usBase));

  // 7 is neither result, so a flag the call leaves unwritten fails the comparisons with 1 and 0.
  unsigned char bIsPart = 7, bSubParts = 7;
  EXPECT_EQ(S_OK, KDNSchemaUtil::IsPartType("Halbzeug-ß", &bIsPart, &bSubParts));
  EXPECT_EQ(1, bIsPart);
  EXPECT_EQ(0, bSubParts);

  struct FileType {
    const char* pcType;
    const char* pcRule;
  };
  // A type without an entry, such as "cgr", returns S_OK with the flag cleared, so the rule may be
  // read only when the flag is set.
  const FileType FileTypes[] = {{"CATPart", "CreateCorrespondingPart"},
                                {"CATProduct", "QueryForCorrespondingPart"},
                                {"CATDrawing", "NoPart"},
                                {"cgr", "-"}};
  for (const FileType& c : FileTypes) {
    SCOPED_TRACE(c.pcType);
    unsigned char bDefined = 7;
    CATUnicodeString usRule;
    EXPECT_EQ(S_OK, KDNSchemaUtil::CatiaFileTypeInfoIsDefined(c.pcType, &bDefined, &usRule));
    EXPECT_EQ(c.pcRule, bDefined ? Narrow(usRule) : "-");
  }

  KDNCatiaNodeBehaviorDefinitions* pBehaviours = NULL;
  EXPECT_EQ(S_OK, KDNSchemaUtil::GetCatiaNodeBehaviorDefinitionsPtr(&pBehaviours));
  EXPECT_NE(nullptr, pBehaviours);

  struct Applicable {
    const char *pcLeft, *pcRight, *pcNames;
  };
  // The order of the pair matters: "Part" to "CAD" finds "Part CAD", the reverse finds nothing and
  // still succeeds. One relation can also accept several right-hand classes, as the two "Part CAD"
  // rows show.
  const Applicable Rows[] = {{"Part", "Part", "Part BOM"},
                             {"Part", "CAD", "Part CAD"},
                             {"Part", "Zeichnung-Ö", "Part CAD"},
                             {"CAD", "Part", ""}};
  for (const Applicable& c : Rows) {
    SCOPED_TRACE(std::string(c.pcLeft) + " -> " + c.pcRight);
    CATListValCATUnicodeString Names, DisplayNames;
    EXPECT_EQ(S_OK, KDNSchemaUtil::GetApplicableRelations(c.pcLeft, c.pcRight, &Names, &DisplayNames));
    EXPECT_EQ(c.pcNames, Joined(Names));
  }

  KDNSchemaObject* pObject = NULL;
  EXPECT_EQ(S_OK, KDNSchemaUtil::GetObjectPtrByExtension("CATProduct", &pObject));
  EXPECT_EQ("CAD", Narrow(pObject->GetName()));
  // Starts at 0 so that the expected 1 can only come from the call.
  unsigned char bExist = 0;
  EXPECT_EQ(S_OK, KDNSchemaUtil::SchemaObjectsHavingActionExist("Load", &bExist));
  EXPECT_EQ(1, bExist);
}

}  // namespace
