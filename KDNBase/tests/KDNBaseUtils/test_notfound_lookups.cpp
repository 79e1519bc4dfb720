// Look-ups whose "not there" is a normal answer (a setting the schema does
// not have, a class it does not define, a flag the load registry never
// stored, a file class the session has no PDM classes for) give it without
// an error object: a caller's own error stays filed however many of them run.
// The look-ups whose callers report the missing item still report it, with
// the same message.

#include <gtest/gtest.h>

#include <string>

#include "CATError.h"
#include "CATIProduct.h"
#include "CATMetaClass.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNHashTableNvSetValue.h"
#include "KDNLinkedProductFake.h"
#include "KDNLoadManager.h"
#include "KDNSchema.h"
#include "KDNSchemaObject.h"
#include "KDNSchemaRelation.h"
#include "KDNSchemaUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNSuObjectsTestSupport.h"
#include "KDNTestSupport.h"

using kdn_test::ErrorTextOf;
using kdn_test::Outcome;

// A product reference whose link remembers a part number of its own.
class NflTestProduct : public KDNLinkedProductFake {
  CATDeclareClass;

 public:
  static CATIProduct_var Make(const char* iPartNumber, const char* iLinkPartNumber) {
    return Hold(new NflTestProduct(), iPartNumber, iLinkPartNumber);
  }
  HRESULT CatiaFilePdmNodeExists(CATBoolean* pbExists, KDNIPdmNode_var* pspIPdmNode, CATBoolean) override {
    *pbExists = FALSE;
    *pspIPdmNode = NULL_var;
    return S_OK;
  }
};
CATImplementClass(NflTestProduct, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIProduct, NflTestProduct);
CATImplementBOA(KDNILinkToKdn, NflTestProduct);

namespace {

// More look-ups than the platform keeps filed errors: had each of them filed
// one, the witness below would be gone.
const int kManyLookUps = 200;

// A caller's error, filed before the look-ups run.
class FiledErrorWitness {
 public:
  FiledErrorWitness()
      : m_hr(CATError::GetReturn(
            2, KDNErrorUtil::NewInternalError(KDNErrorUtil::AssertionFailedKey, "witness", __FILE__, __LINE__))) {}
  bool StillFiled() const { return ErrorTextOf(m_hr) == "AssertionFailedERR_1003 witness"; }

 private:
  HRESULT m_hr;
};

// The text of the error a failed call filed, "plain failure" for none.
std::string Reported(HRESULT iHR) { return ErrorTextOf(iHR, "plain failure"); }

// ---- schema settings ----------------------------------------------------------------------------

TEST(NotFoundLookUps, MissingSettingsAnswerWithoutAnErrorObject) {
  kdn_current_schema_test::SchemaXml xml;
  xml.Add("<settings><setting name=\"Present\" value=\"a|b\"/></settings>");
  kdn_current_schema_test::CurrentSchema current(xml);
  ASSERT_NE(nullptr, current.Schema());
  KDNSchema* pSchema = current.Schema();

  FiledErrorWitness witness;
  for (int i = 0; i < kManyLookUps; i++) {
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
    ASSERT_EQ(S_OK, KDNSchemaUtil::TryGetHtValueSetting("Absent", &bExists, &Table));
    ASSERT_EQ(0, bExists);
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
  usValue = "";
  EXPECT_EQ(S_OK, pSchema->FindSettingValue("Present", &usValue, 0));
  EXPECT_EQ("a|b", kdn_test::Narrow(usValue));

  // The schema's own query still reports a missing setting.
  EXPECT_EQ("HResultFailedERR_1001 KDNHtUtil::GetValue", Reported(pSchema->GetSettingValue("Absent", &usValue)));
  EXPECT_EQ("HResultFailedERR_1001 KDNHtUtil::GetValue", Reported(pSchema->GetSettingValue("Absent", &usValue, 0, 0)));
  EXPECT_EQ("AssertionFailedERR_1003 usSettingName != \"\"", Reported(pSchema->GetSettingValue("", &usValue)));
}

// ---- schema objects and relations ---------------------------------------------------------------

class NotFoundSchemaElements : public kdn_suobjects_test::SuObjectsTest {};

TEST_F(NotFoundSchemaElements, UndefinedClassesAnswerWithoutAnErrorObjectAndTheGettersStillReport) {
  KDNSchema* pSchema = Load(kdn_suobjects_test::ObjectsXml());
  ASSERT_NE(nullptr, pSchema);

  FiledErrorWitness witness;
  for (int i = 0; i < kManyLookUps; i++) {
    unsigned char bDefined = 1;
    ASSERT_EQ(S_OK, KDNSchemaUtil::PdmClassIsDefined("No Such Class", &bDefined));
    ASSERT_EQ(0, bDefined);
    KDNSchemaObject* pObject = reinterpret_cast<KDNSchemaObject*>(&bDefined);
    KDNSchemaRelation* pRelation = reinterpret_cast<KDNSchemaRelation*>(&bDefined);
    ASSERT_EQ(E_FAIL, pSchema->FindObjectPtr("No Such Class", &pObject));
    ASSERT_EQ(nullptr, pObject);
    ASSERT_EQ(E_FAIL, pSchema->FindRelationPtr("No Such Class", &pRelation));
    ASSERT_EQ(nullptr, pRelation);
    ASSERT_EQ(E_FAIL, pSchema->FindRelationPtr("Doc Struct", &pRelation, "NoSuchInfo"));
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
  ASSERT_EQ(S_OK, KDNSchemaUtil::PdmClassIsDefined("Shared", &bDefined, &pNode));
  EXPECT_EQ("SharedObjectDN", kdn_test::Narrow(pNode->GetDisplayName()));

  // The getters still report the missing element with the schema's message.
  const std::string Missing = "KDNMessageUtil.XmlElementMissing_1006 No Such Class";
  EXPECT_EQ(Missing, Reported(pSchema->GetObjectPtr("No Such Class", &pObject)));
  EXPECT_EQ(nullptr, pObject);
  EXPECT_EQ(Missing, Reported(pSchema->GetRelationPtr("No Such Class", &pRelation)));
  EXPECT_EQ(nullptr, pRelation);
  EXPECT_EQ(Missing, Reported(pSchema->GetNodePtr("No Such Class", &pNode)));
  EXPECT_EQ("AssertionFailedERR_1003 ppObject != NULL", Reported(pSchema->GetObjectPtr("Part", nullptr)));
}

// ---- name-value sets ----------------------------------------------------------------------------

TEST(NotFoundLookUps, NameValueSetFindsWithoutAndGetsWithTheError) {
  KDNHashTableNvSetValue Set("key", 10);
  ASSERT_EQ(S_OK, Set.SetValue("name", "value"));
  FiledErrorWitness witness;
  for (int i = 0; i < kManyLookUps; i++) {
    CATUnicodeString usValue = "untouched";
    ASSERT_EQ(E_FAIL, Set.FindValue("other", &usValue));
    ASSERT_EQ(E_FAIL, Set.FindValue("", &usValue));
    ASSERT_EQ(E_FAIL, Set.FindValue("name", nullptr));
    ASSERT_EQ("untouched", kdn_test::Narrow(usValue));
  }
  EXPECT_TRUE(witness.StillFiled());
  CATUnicodeString usValue;
  EXPECT_EQ(S_OK, Set.FindValue("name", &usValue));
  EXPECT_EQ("value", kdn_test::Narrow(usValue));
  EXPECT_EQ("HResultFailedERR_1001 KDNHashTableUtil::Find", Reported(Set.GetValue("other", &usValue)));
  EXPECT_EQ("AssertionFailedERR_1003 usName.GetLengthInChar() > 0", Reported(Set.GetValue("", &usValue)));
}

// ---- the load registry --------------------------------------------------------------------------

class NotFoundRegistry : public KDNGlobVarsTest {
 protected:
  void SetUp() override {
    KDNGlobVarsTest::SetUp();
    g_KDNLoadManager.CleanAllHashtables();
  }
  void TearDown() override {
    g_KDNLoadManager.CleanAllHashtables();
    KDNGlobVarsTest::TearDown();
  }
};

// The flags and records a load asks about for every product: nothing stored
// is the answer false (or empty), not an error.
TEST_F(NotFoundRegistry, FlagsNeverStoredAnswerWithoutAnErrorObject) {
  CATIProduct_var spProduct = NflTestProduct::Make("OWN", "LINK");
  // A set for the key with other names in it, and no set at all.
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetIsTempNode(spProduct, 1, 0));
  CATIProduct_var spBare = NflTestProduct::Make("BARE", "BARE");

  FiledErrorWitness witness;
  for (int i = 0; i < kManyLookUps; i++) {
    for (const CATIProduct_var& sp : {spProduct, spBare}) {
      unsigned char b = 7, bSet = 7;
      unsigned int uiReasons = 7;
      ASSERT_EQ(S_OK, g_KDNLoadManager.GetProcessOnlyDirectChildNodes(sp, &b));
      ASSERT_EQ(0, b);
      b = 7;
      ASSERT_EQ(S_OK, g_KDNLoadManager.GetCreatedAtLoad(sp, &b));
      ASSERT_EQ(0, b);
      b = 7;
      ASSERT_EQ(S_OK, g_KDNLoadManager.GetIs2DCatProduct(sp, &b));
      ASSERT_EQ(0, b);
      b = 7;
      ASSERT_EQ(S_OK, g_KDNLoadManager.Get2DCatProdChildWasBomNode(sp, &bSet, &b));
      ASSERT_EQ(0, bSet);
      b = 7;
      ASSERT_EQ(S_OK, g_KDNLoadManager.GetSyncIsNecessary(sp, &b, &uiReasons));
      ASSERT_EQ(0, b);
      ASSERT_EQ(0u, uiReasons);
      b = 7;
      CATUnicodeString usPartType = "untouched";
      ASSERT_EQ(E_FAIL, g_KDNLoadManager.GetPsnReferenceIsAuxFile(sp, &b, &usPartType, 0));
      ASSERT_EQ(7, b);
    }
    for (const char* pcKey : {"LINK", "BARE"}) {
      unsigned char b = 7;
      ASSERT_EQ(S_OK, g_KDNLoadManager.GetPartNumberIsProcessed(pcKey, &b));
      ASSERT_EQ(0, b);
      b = 7;
      ASSERT_EQ(S_OK, g_KDNLoadManager.ChildInstanceNamesAreProcessed(pcKey, &b, 1));
      ASSERT_EQ(0, b);
      b = 7;
      CATUnicodeString usArchive = "untouched";
      ASSERT_EQ(S_OK, g_KDNLoadManager.GetCatiaFileIsRvqArchiveRoot(pcKey, &b, &usArchive));
      ASSERT_EQ(0, b);
      CATListValCATUnicodeString Infos;
      Infos.Append("stale");
      ASSERT_EQ(S_OK, g_KDNLoadManager.GetChildInstanceInfosAtLoad(pcKey, &Infos, 0, nullptr));
      ASSERT_EQ(0, Infos.Size());
      Infos.Append("stale");
      ASSERT_EQ(S_OK, g_KDNLoadManager.GetNonBomRefChildPartNumbersAtLoad(pcKey, &Infos));
      ASSERT_EQ(0, Infos.Size());
    }
    unsigned char bContent = 7;
    CATUnicodeString usText = "untouched";
    ASSERT_EQ(S_OK, g_KDNLoadManager.GetCatiaFileIsRvqArchiveContent("a.CATPart", &bContent, &usText));
    ASSERT_EQ(7, bContent) << "nothing stored leaves the flag as passed in";
    ASSERT_EQ(E_FAIL, g_KDNLoadManager.GetOriginatesFrom("a.CATDrawing", &usText));
    ASSERT_EQ("untouched", kdn_test::Narrow(usText));
  }
  EXPECT_TRUE(witness.StillFiled());

  // Stored flags still read back.
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetProcessOnlyDirectChildNodes(spProduct, 1));
  unsigned char b = 0;
  EXPECT_EQ(S_OK, g_KDNLoadManager.GetProcessOnlyDirectChildNodes(spProduct, &b));
  EXPECT_EQ(1, b);
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetOriginatesFrom("a.CATDrawing", "Part/P-1"));
  CATUnicodeString usFrom;
  EXPECT_EQ(S_OK, g_KDNLoadManager.GetOriginatesFrom("a.CATDrawing", &usFrom));
  EXPECT_EQ("Part/P-1", kdn_test::Narrow(usFrom));
}

// The registry's getters whose callers pass the failure on still file the
// error they filed before: which look-up found nothing.
TEST_F(NotFoundRegistry, GettersThatReportStillReport) {
  CATIProduct_var spProduct = NflTestProduct::Make("OWN", "LINK");
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetIsTempNode(spProduct, 1, 0));
  CATUnicodeString usValue = "untouched";
  struct Case {
    const char* pcWhat;
    HRESULT hr;
    const char* pcReported;
  };
  const Case Cases[] = {
      {"no set for the key", g_KDNLoadManager.GetPsnNodeRefAttr("BARE", "IsTempNode", &usValue, 1),
       "HResultFailedERR_1001 KDNHashTableUtil::Find"},
      {"a set without the name", g_KDNLoadManager.GetPsnNodeRefAttr("LINK", "Is2DCatProduct", &usValue, 1),
       "HResultFailedERR_1001 pNvSetAttr->GetValue"},
      {"the product form", g_KDNLoadManager.GetPsnNodeRefAttr(spProduct, "Is2DCatProduct", &usValue, 0, 1),
       "HResultFailedERR_1001 pNvSetAttr->GetValue"},
      {"CATIA attributes", g_KDNLoadManager.GetCatiaAttr("Part/P-1", "Weight", &usValue),
       "HResultFailedERR_1001 KDNHashTableUtil::Find"},
      {"file name at load", g_KDNLoadManager.GetPdmFileNameAtLoad("LINK", &usValue),
       "HResultFailedERR_1001 pNvSetAttr->GetValue"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcWhat);
    EXPECT_EQ(c.pcReported, Reported(c.hr));
  }
  EXPECT_EQ("untouched", kdn_test::Narrow(usValue));
  unsigned char bNew = 7;
  EXPECT_EQ("HResultFailedERR_1001 KDNHashTableUtil::Find",
            Reported(g_KDNLoadManager.GetNewInUpdate(CATUnicodeString("BARE"), &bNew)));
}

// ---- the PDM session's file classes -------------------------------------------------------------

class NotFoundSession : public KDNSessionTest {};

TEST_F(NotFoundSession, FileClassesAndRelationClassesTheSessionLacksAnswerWithoutAnErrorObject) {
  // No archive classes and no part-to-file relation class in this session.
  ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaFileType", "CAD"},
                                   {"CATPartType", "CAD Part"},
                                   {"CATPartCheckInOutFormat", "Native CATPart"},
                                   {"CATProductType", "CAD Assembly"},
                                   {"CATProductCheckInOutFormat", "Native CATProduct"},
                                   {"CATDrawingType", "CAD Drawing"},
                                   {"CATDrawingCheckInOutFormat", "Native CATDrawing"},
                                   {"BomPartStructRelType", "Part BOM"}}));
  FiledErrorWitness witness;
  for (int i = 0; i < kManyLookUps; i++) {
    unsigned char bIs = 7;
    ASSERT_EQ(S_OK, KDNPdmSessionUtil::IsCatiaFileClass(KDN_CATIAFILECLASS_RVQARCHIVE, "CAD Part", &bIs));
    ASSERT_EQ(0, bIs);
    bIs = 7;
    ASSERT_EQ(S_OK, KDNPdmSessionUtil::IsCatiaFileClass(KDN_CATIAFILECLASS_CATDRAWING, "CAD Part", &bIs));
    ASSERT_EQ(0, bIs);
    CATUnicodeString usClass = "stale";
    ASSERT_EQ(E_FAIL, KDNPdmSessionUtil::FindPdmRelationType(KDN_PDM_REL_CLASS_PART_TO_FILE, &usClass));
    ASSERT_EQ("", kdn_test::Narrow(usClass));
    ASSERT_EQ(E_FAIL, KDNPdmSessionUtil::FindPdmRelationType(KDN_PDM_REL_CLASS_INVALID, &usClass));
  }
  EXPECT_TRUE(witness.StillFiled());
  unsigned char bIs = 0;
  EXPECT_EQ(S_OK, KDNPdmSessionUtil::IsCatiaFileClass(KDN_CATIAFILECLASS_CATPART, "CAD Part", &bIs));
  EXPECT_EQ(1, bIs);
  CATUnicodeString usClass;
  EXPECT_EQ(S_OK, KDNPdmSessionUtil::FindPdmRelationType(KDN_PDM_REL_CLASS_BOM_PART_STRUCT, &usClass));
  EXPECT_EQ("Part BOM", kdn_test::Narrow(usClass));
  // The getters still report what is missing.
  CATListValCATUnicodeString* pTypes = nullptr;
  EXPECT_EQ("HResultFailedERR_1001 GetPdmSessionListAttributeInternal",
            Reported(KDNPdmSessionUtil::GetCatiaPdmDocumentTypePtrs(KDN_CATIAFILECLASS_RVQARCHIVE, &pTypes)));
  EXPECT_EQ("HResultFailedERR_1001 GetPdmSessionStringAttributeInternal",
            Reported(KDNPdmSessionUtil::GetPdmRelationType(KDN_PDM_REL_CLASS_PART_TO_FILE, &usClass)));
}

}  // namespace
