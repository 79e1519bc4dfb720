// Look-ups whose "not there" is a normal answer (a setting the schema does
// not have, a class it does not define, a name a name-value set lacks, a file
// or relation class the session has no PDM classes for) give it without an
// error object: a caller's own error stays filed however many of them run.
// The look-ups whose callers report the missing item still report it, with
// the same message. (The load registry's flags: test_loadreg_products.cpp.)

#include <gtest/gtest.h>

#include <string>

#include "KDNCurrentSchemaTestSupport.h"
#include "KDNFiledErrorWitness.h"
#include "KDNHashTableNvSetValue.h"
#include "KDNSchema.h"
#include "KDNSchemaObject.h"
#include "KDNSchemaRelation.h"
#include "KDNSchemaUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNSuObjectsTestSupport.h"
#include "KDNTestSupport.h"

namespace {

// The count comes from the witness class, so the loops below and the class that judges the filed
// error share one number.
const int kManyLookUps = KDNFiledErrorWitness::kManyLookUps;

// ---- schema settings ----------------------------------------------------------------------------

TEST(NotFoundLookUps, MissingSettingsAnswerWithoutAnErrorObject) {
  // The schema holds a single setting, "Present". "Absent" and the empty name are the misses, and
  // the same schema later shows that a hit still works.
  kdn_current_schema_test::SchemaXml xml;
  xml.Add("<settings><setting name=\"Present\" value=\"a|b\"/></settings>");
  kdn_current_schema_test::CurrentSchema current(xml);
  ASSERT_NE(nullptr, current.Schema());
  KDNSchema* pSchema = current.Schema();

  // The witness has to stand after the schema is loaded and before the loop, so that nothing but
  // the look-ups lies between its creation and the question whether its error is still filed.
  KDNFiledErrorWitness witness;
  for (int i = 0; i < kManyLookUps; i++) {
    // Both outputs are made anew with a marker text in each turn, so a look-up that clears or
    // overwrites its output on a miss shows in the turn where it happens.
    CATUnicodeString usValue = "untouched";
    CATListValCATUnicodeString Values;
    Values.Append("untouched");
    ASSERT_FALSE(KDNSchemaUtil::SettingExists("Absent", &usValue, 1));
    ASSERT_FALSE(KDNSchemaUtil::SettingExists("Absent", &Values, 0));
    ASSERT_FALSE(KDNSchemaUtil::SettingExists("", &usValue, 0));
    ASSERT_EQ("untouched", kdn_test::Narrow(usValue));
    ASSERT_EQ("untouched", kdn_test::Join(Values));
    unsigned char bExists = 1;
    CATHashTabKDNHashTableStringValue Table(10);
    // Unlike the finders below, this look-up returns S_OK for a missing setting and puts the
    // answer into the flag. The flag starts at 1, so the 0 must have been written by the call.
    ASSERT_EQ(S_OK, KDNSchemaUtil::TryGetHtValueSetting("Absent", &bExists, &Table));
    ASSERT_EQ(0, bExists);
    // Three kinds of miss give the same plain E_FAIL: an unknown name, an empty name, and a null
    // output even though "Present" exists.
    ASSERT_EQ(E_FAIL, pSchema->FindSettingValue("Absent", &usValue, 1));
    ASSERT_EQ(E_FAIL, pSchema->FindSettingValue("", &usValue, 0));
    ASSERT_EQ(E_FAIL, pSchema->FindSettingValue("Present", nullptr, 0));
  }
  EXPECT_TRUE(witness.StillFiled());

  // What is there is still found.
  CATUnicodeString usValue;
  CATListValCATUnicodeString Values;
  EXPECT_TRUE(KDNSchemaUtil::SettingExists("Present", &usValue, 1));
  EXPECT_EQ("a|b", kdn_test::Narrow(usValue));
  EXPECT_TRUE(KDNSchemaUtil::SettingExists("Present", &Values, 1));
  EXPECT_EQ("a|b", kdn_test::Join(Values));
  // Emptied first, because the text left by SettingExists would otherwise satisfy the comparison
  // even if FindSettingValue wrote nothing.
  usValue = "";
  EXPECT_EQ(S_OK, pSchema->FindSettingValue("Present", &usValue, 0));
  EXPECT_EQ("a|b", kdn_test::Narrow(usValue));

  // The schema's own query still reports a missing setting.
  EXPECT_EQ("HResultFailedERR_1001 KDNHtUtil::GetValue", KDNFiledErrorWitness::Reported(pSchema->GetSettingValue("Absent", &usValue)));
  EXPECT_EQ("HResultFailedERR_1001 KDNHtUtil::GetValue", KDNFiledErrorWitness::Reported(pSchema->GetSettingValue("Absent", &usValue, 0, 0)));
  // An empty name is reported as a failed assertion about the name, not as a failed look-up,
  // whereas FindSettingValue answers it with a bare E_FAIL.
  EXPECT_EQ("AssertionFailedERR_1003 usSettingName != \"\"", KDNFiledErrorWitness::Reported(pSchema->GetSettingValue("", &usValue)));
}

// ---- schema objects and relations ---------------------------------------------------------------

class NotFoundSchemaElements : public kdn_suobjects_test::SuObjectsTest {};

TEST_F(NotFoundSchemaElements, UndefinedClassesAnswerWithoutAnErrorObjectAndTheGettersStillReport) {
  KDNSchema* pSchema = Load(kdn_suobjects_test::ObjectsXml());
  ASSERT_NE(nullptr, pSchema);

  KDNFiledErrorWitness witness;
  for (int i = 0; i < kManyLookUps; i++) {
    // Starts at 1 so that the expected 0 proves the call stored its answer; the S_OK alone says
    // only that the question could be answered.
    unsigned char bDefined = 1;
    ASSERT_EQ(S_OK, KDNSchemaUtil::PdmClassIsDefined("No Such Class", &bDefined));
    ASSERT_EQ(0, bDefined);
    // Both pointers start as a non-null address that has nothing to do with a schema element. They
    // must never be dereferenced; they only show that a failed find sets its output to null.
    KDNSchemaObject* pObject = reinterpret_cast<KDNSchemaObject*>(&bDefined);
    KDNSchemaRelation* pRelation = reinterpret_cast<KDNSchemaRelation*>(&bDefined);
    ASSERT_EQ(E_FAIL, pSchema->FindObjectPtr("No Such Class", &pObject));
    ASSERT_EQ(nullptr, pObject);
    ASSERT_EQ(E_FAIL, pSchema->FindRelationPtr("No Such Class", &pRelation));
    ASSERT_EQ(nullptr, pRelation);
    // "Doc Struct" is a defined relation class, as the find after the loop shows, so this miss
    // comes from the third argument alone.
    ASSERT_EQ(E_FAIL, pSchema->FindRelationPtr("Doc Struct", &pRelation, "NoSuchInfo"));
    // A null output is a quiet E_FAIL here even for a defined class. GetObjectPtr, at the end of
    // this test, answers the same call with an assertion error.
    ASSERT_EQ(E_FAIL, pSchema->FindObjectPtr("Part", nullptr));
  }
  EXPECT_TRUE(witness.StillFiled());

  // Defined classes are found as before: the object before the relation.
  KDNSchemaObject* pObject = nullptr;
  KDNSchemaRelation* pRelation = nullptr;
  ASSERT_EQ(S_OK, pSchema->FindObjectPtr("Part", &pObject));
  EXPECT_EQ("PartDN", kdn_test::Narrow(pObject->GetDisplayName()));
  ASSERT_EQ(S_OK, pSchema->FindRelationPtr("Doc Struct", &pRelation));
  EXPECT_EQ("DocStructCurrentDN", kdn_test::Narrow(pRelation->GetDisplayName()));
  unsigned char bDefined = 0;
  KDNSchemaNode* pNode = nullptr;
  // The display name tells which element was returned for the name: the object's text is expected,
  // so a change in the order of the search would show here.
  ASSERT_EQ(S_OK, KDNSchemaUtil::PdmClassIsDefined("Shared", &bDefined, &pNode));
  EXPECT_EQ("SharedObjectDN", kdn_test::Narrow(pNode->GetDisplayName()));

  // The getters still report the missing element with the schema's message.
  const std::string Missing = "KDNMessageUtil.XmlElementMissing_1006 No Such Class";
  // pObject still points at "Part" from the find above, so the null check after this call proves
  // that a failing getter clears its output. The same holds for pRelation below.
  EXPECT_EQ(Missing, KDNFiledErrorWitness::Reported(pSchema->GetObjectPtr("No Such Class", &pObject)));
  EXPECT_EQ(nullptr, pObject);
  EXPECT_EQ(Missing, KDNFiledErrorWitness::Reported(pSchema->GetRelationPtr("No Such Class", &pRelation)));
  EXPECT_EQ(nullptr, pRelation);
  EXPECT_EQ(Missing, KDNFiledErrorWitness::Reported(pSchema->GetNodePtr("No Such Class", &pNode)));
  EXPECT_EQ("AssertionFailedERR_1003 ppObject != NULL", KDNFiledErrorWitness::Reported(pSchema->GetObjectPtr("Part", nullptr)));
}

// ---- name-value sets ----------------------------------------------------------------------------

TEST(NotFoundLookUps, NameValueSetFindsWithoutAndGetsWithTheError) {
  KDNHashTableNvSetValue Set("key", 10);
  ASSERT_EQ(S_OK, Set.SetValue("name", "value"));
  KDNFiledErrorWitness witness;
  for (int i = 0; i < kManyLookUps; i++) {
    CATUnicodeString usValue = "untouched";
    ASSERT_EQ(E_FAIL, Set.FindValue("other", &usValue));
    ASSERT_EQ(E_FAIL, Set.FindValue("", &usValue));
    ASSERT_EQ(E_FAIL, Set.FindValue("name", nullptr));
    // Checked after all three misses, so none of them may have written to the output.
    ASSERT_EQ("untouched", kdn_test::Narrow(usValue));
  }
  EXPECT_TRUE(witness.StillFiled());
  CATUnicodeString usValue;
  EXPECT_EQ(S_OK, Set.FindValue("name", &usValue));
  EXPECT_EQ("value", kdn_test::Narrow(usValue));
  // The getter keeps two failures apart that FindValue answers alike: an unknown name fails in the
  // look-up, an empty one in the assertion on its length.
  EXPECT_EQ("HResultFailedERR_1001 KDNHashTableUtil::Find", KDNFiledErrorWitness::Reported(Set.GetValue("other", &usValue)));
  EXPECT_EQ("AssertionFailedERR_1003 usName.GetLengthInChar() > 0", KDNFiledErrorWitness::Reported(Set.GetValue("", &usValue)));
}

// ---- the PDM session's file classes -------------------------------------------------------------

class NotFoundSession : public KDNSessionTest {};

TEST_F(NotFoundSession, FileClassesTheSessionLacksAnswerWithoutAnErrorObject) {
  // No archive classes and no part-to-file relation class in this session.
  ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaFileType", "CAD"},
                                   {"CATPartType", "CAD Part"},
                                   {"CATPartCheckInOutFormat", "Native CATPart"},
                                   {"CATProductType", "CAD Assembly"},
                                   {"CATProductCheckInOutFormat", "Native CATProduct"},
                                   {"CATDrawingType", "CAD Drawing"},
                                   {"CATDrawingCheckInOutFormat", "Native CATDrawing"},
                                   {"BomPartStructRelType", "Part BOM"}}));
  KDNFiledErrorWitness witness;
  for (int i = 0; i < kManyLookUps; i++) {
    // Neither 0 nor 1, so a call that leaves the flag alone cannot pass for an answer. It is set
    // to 7 again before the second call because the first one leaves 0 behind.
    unsigned char bIs = 7;
    // The archive setting is absent from the session, and that counts as "no", with S_OK, rather
    // than as a failure.
    ASSERT_EQ(S_OK, KDNPdmSessionUtil::IsCatiaFileClass(KDN_CATIAFILECLASS_RVQARCHIVE, "CAD Part", &bIs));
    ASSERT_EQ(0, bIs);
    bIs = 7;
    // Here the setting exists but holds "CAD Drawing", so this is an ordinary mismatch. Both ways
    // to a "no" must look the same to the caller.
    ASSERT_EQ(S_OK, KDNPdmSessionUtil::IsCatiaFileClass(KDN_CATIAFILECLASS_CATDRAWING, "CAD Part", &bIs));
    ASSERT_EQ(0, bIs);
  }
  EXPECT_TRUE(witness.StillFiled());
  // Starts at 0, the opposite of the expected answer, as the loop above does for its own case.
  unsigned char bIs = 0;
  EXPECT_EQ(S_OK, KDNPdmSessionUtil::IsCatiaFileClass(KDN_CATIAFILECLASS_CATPART, "CAD Part", &bIs));
  EXPECT_EQ(1, bIs);
  CATUnicodeString usClass;
  EXPECT_EQ(S_OK, KDNPdmSessionUtil::GetPdmRelationType(KDN_PDM_REL_CLASS_BOM_PART_STRUCT, &usClass));
  EXPECT_EQ("Part BOM", kdn_test::Narrow(usClass));
  // The getters still report what is missing: the setting, by its name.
  CATListValCATUnicodeString* pTypes = nullptr;
  EXPECT_EQ("KDNMessageUtil.SessionSettingMissing_1630 RVQArchiveType",
            KDNFiledErrorWitness::Reported(KDNPdmSessionUtil::GetCatiaPdmDocumentTypePtrs(KDN_CATIAFILECLASS_RVQARCHIVE, &pTypes)));
  EXPECT_EQ("KDNMessageUtil.SessionSettingMissing_1630 KdnPartToCadDocRelation",
            KDNFiledErrorWitness::Reported(KDNPdmSessionUtil::GetPdmRelationType(KDN_PDM_REL_CLASS_PART_TO_FILE, &usClass)));
}

}  // namespace
