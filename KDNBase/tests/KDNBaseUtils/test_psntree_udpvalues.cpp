// User-defined property values of a reference through CATIA's automation
// collection (found by short name, changed, created, refused writes
// reported), and the inertia of a part (a failed read is no zero).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATIAParameters.h"
#include "CATIAProduct.h"
#include "CATIInertia.h"
#include "CATIPrdProperties.h"
#include "KDNDocUtilTestFixture.h"
#include "KDNDumpFakes.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchemaUtil.h"

// A product whose product data gives its node type and whose automation
// view and inertia are those of a product of the session.
class PsnUdpFake : public KDNDumpFakeProduct, public CATIAProduct, public CATIInertia {
  // Pairs with CATImplementClass and the CATImplementBOA lines below the class, which make its
  // interfaces known to the object modeler.
  CATDeclareClass;

 public:
  // The part number is copied from the real product while the node type is the caller's choice, so
  // one Bolt can pose as a "CATProduct" and as a "CATPart". The raw pointer comes back with the
  // reference from construction; the caller must put it into a handler.
  static PsnUdpFake* New(const CATIProduct_var& spReal, const char* iNodeType) {
    PsnUdpFake* pFake = new PsnUdpFake();
    pFake->m_spReal = spReal;
    pFake->m_usPartNumber = spReal->GetPartNumber();
    pFake->m_usPsnNodeType = iNodeType;
    return pFake;
  }
  // Target of the forwarded automation and inertia calls. Values written through the fake
  // therefore land in the real product, where Value() of the fixture finds them.
  CATIProduct_var m_spReal;
  // Lets a test prove how often inertia was asked for, zero times included.
  int m_iInertiaReads = 0;

  HRESULT get_Products(CATIAProducts*& oProducts) override { return Real()->get_Products(oProducts); }
  HRESULT get_UserRefProperties(CATIAParameters*& oParameters) override {
    return Real()->get_UserRefProperties(oParameters);
  }
  HRESULT get_PartNumber(CATBSTR& oPartNumber) override { return Real()->get_PartNumber(oPartNumber); }
  HRESULT SetComputationMode(int iMode) override { return CATIInertia_var(m_spReal)->SetComputationMode(iMode); }
  HRESULT GetInertiaValues(double& oDensity, double& oMass, double oCOG[3], double oMatrix[9], double oAxes[9],
                           double oMoments[3], double& oVolume, double& oArea) override {
    // Counted before the call is forwarded, so a read that fails counts as well: the unreadable
    // part below expects 1, not 0.
    m_iInertiaReads++;
    return CATIInertia_var(m_spReal)->GetInertiaValues(oDensity, oMass, oCOG, oMatrix, oAxes, oMoments, oVolume,
                                                       oArea);
  }

 private:
  // Queries the automation interface anew for each call. The temporary handler lives until the end
  // of the calling expression, which is long enough for the forwarded call.
  CATIAProduct_var Real() const { return CATIAProduct_var(m_spReal); }
};
CATImplementClass(PsnUdpFake, Implementation, KDNDumpFakeProduct, CATNull);
// With these ties a query on the fake for CATIAProduct or CATIInertia is answered by the fake
// itself. Without the one for CATIInertia its read counter would not be reached through the
// interface.
CATImplementBOA(CATIProduct, PsnUdpFake);
CATImplementBOA(KDNIPsnNode, PsnUdpFake);
CATImplementBOA(CATIAProduct, PsnUdpFake);
CATImplementBOA(CATIInertia, PsnUdpFake);

namespace psntree_udpvalues_test {

using kdn_test::Outcome;

// The Bolt part (with the user properties Mass "1.5" and Maker "ACME") and
// an instance of it in Assy.
class PsnTreeUdpValues : public KDNDocUtilTest {
 protected:
  void SetUp() override {
    KDNDocUtilTest::SetUp();
    // The armed failure is static and outlives a test, so 0 disarms it before the properties are
    // written here and again in TearDown.
    CATIAParameters::FailNextValuate(0);
    m_pBolt = SavedDoc("Part", ExMapPath("Bolt.CATPart"), "Bolt");
    m_spBolt = RootOf(m_pBolt);
    CATIPrdProperties_var spProperties(m_spBolt);
    ASSERT_TRUE(!!spProperties);
    ASSERT_EQ(S_OK, spProperties->SetUserProperty("Mass", "1.5"));
    ASSERT_EQ(S_OK, spProperties->SetUserProperty("Maker", "ACME"));
    m_pAssy = SavedDoc("Product", ExMapPath("Assy.CATProduct"), "Assy");
    m_spBoltInAssy = RootOf(m_pAssy)->AddProduct(m_spBolt);
    ASSERT_TRUE(!!m_spBoltInAssy);
    // Preparing the properties and the instance may have marked the part as changed. Clearing the
    // flag last lets IsDirty() report just what the test itself wrote.
    m_pBolt->SetDirty(FALSE);
  }
  void TearDown() override {
    // The handlers are let go before the base fixture takes down its session, so none of them
    // outlasts the documents.
    m_spBolt = m_spBoltInAssy = NULL_var;
    CATIAParameters::FailNextValuate(0);
    CATAsmFailNextInertiaRead(0);
    KDNDocUtilTest::TearDown();
  }
  std::string Value(const char* iName) const {
    CATUnicodeString usValue;
    if (FAILED(CATIPrdProperties_var(m_spBolt)->GetUserProperty(iName, usValue))) return "<none>";
    return usValue.ConvertToStdString();
  }
  CATDocument *m_pBolt = nullptr, *m_pAssy = nullptr;
  CATIProduct_var m_spBolt, m_spBoltInAssy;
};

TEST_F(PsnTreeUdpValues, APropertyIsFoundByItsShortNameOnly) {
  // With full names such as "Bolt\Properties\Mass", the names "Properties" and "Bolt" would match
  // if any section of the path were compared, and "mass" if case were ignored. All three must
  // count as missing.
  struct Case {
    const char* name;
    bool exists;
    std::string value;
  };
  // The collection names its items "Bolt\Properties\<name>".
  const std::vector<Case> Cases{{"Mass", true, "1.5"}, {"Maker", true, "ACME"}, {"Properties", false, "old"},
                                {"Bolt", false, "old"}, {"mass", false, "old"}};
  // The reference and its instance in Assy must give the same answers, since the properties belong
  // to the reference.
  for (const CATIProduct_var& spProduct : {m_spBolt, m_spBoltInAssy})
    for (const Case& c : Cases) {
      // 7 is neither TRUE nor FALSE, so the check shows that the flag is written for a missing
      // property too. The text behaves differently: "old" has to survive when nothing is found.
      unsigned char bExists = 7;
      CATUnicodeString usValue = "old";
      EXPECT_EQ("ok", Outcome(KDNPsnTreeUtil::UserDefinedPropertyExists(spProduct, c.name, &bExists, &usValue)))
          << c.name;
      EXPECT_EQ(c.exists ? TRUE : FALSE, bExists) << c.name;
      EXPECT_EQ(c.value, usValue.ConvertToStdString()) << c.name;
    }
  unsigned char bExists = FALSE;
  EXPECT_EQ(kdn_test::kAssertionFailed + "usPropertyName.GetLengthInChar() > 0",
            Outcome(KDNPsnTreeUtil::UserDefinedPropertyExists(m_spBolt, "", &bExists, nullptr)));
  // The value pointer may be null when just the existence is asked for; an empty name, in
  // contrast, is an assertion.
  EXPECT_EQ("ok", Outcome(KDNPsnTreeUtil::UserDefinedPropertyExists(m_spBolt, "Mass", &bExists, nullptr)));
  EXPECT_EQ(TRUE, bExists);
}

TEST_F(PsnTreeUdpValues, ValuesAreChangedOrCreatedAndTheFlagOnlyRises) {
  // The utility takes a pointer to a handler, so it gets a local copy and the fixture's own
  // handler stays out of its reach.
  CATIProduct_var spBolt = m_spBolt;
  unsigned char bChanged = FALSE;
  // Equal: nothing written, the flag as it was.
  EXPECT_EQ("ok", Outcome(KDNPsnTreeUtil::SetUserDefinedPropertyValue("Mass", "1.5", &spBolt, &bChanged)));
  EXPECT_EQ(FALSE, bChanged);
  // The document was clean after SetUp, so a write of the equal value "1.5" would show here even
  // though the text would look the same.
  EXPECT_FALSE(m_pBolt->IsDirty());
  // Different, then equal with the same flag: it stays raised.
  EXPECT_EQ("ok", Outcome(KDNPsnTreeUtil::SetUserDefinedPropertyValue("Mass", "2.25", &spBolt, &bChanged)));
  EXPECT_EQ(TRUE, bChanged);
  // Nothing differs this time, yet TRUE is not reset to FALSE. A caller can thus pass one flag
  // through a series of properties and learn at the end whether at least one changed.
  EXPECT_EQ("ok", Outcome(KDNPsnTreeUtil::SetUserDefinedPropertyValue("Mass", "2.25", &spBolt, &bChanged)));
  EXPECT_EQ(TRUE, bChanged);
  EXPECT_EQ("2.25", Value("Mass"));
  // Missing: created as a text property.
  bChanged = FALSE;
  EXPECT_EQ("ok", Outcome(KDNPsnTreeUtil::SetUserDefinedPropertyValue("Finish", "zinc", &spBolt, &bChanged)));
  EXPECT_EQ(TRUE, bChanged);
  EXPECT_EQ("zinc", Value("Finish"));
  // The flag pointer is optional; the property is created all the same.
  EXPECT_EQ("ok", Outcome(KDNPsnTreeUtil::SetUserDefinedPropertyValue("Colour", "red", &spBolt, nullptr)));
  EXPECT_EQ("red", Value("Colour"));

  // A write CATIA refuses is reported, and not as a change.
  for (const char* Name : {"Maker", "Grade"}) {
    // "Maker" exists and takes the path that changes a value, "Grade" is missing and takes the one
    // that creates it. The flag is lowered for each, because it only rises and an earlier TRUE
    // would hide the result.
    bChanged = FALSE;
    CATIAParameters::FailNextValuate();
    EXPECT_EQ("fail", Outcome(KDNPsnTreeUtil::SetUserDefinedPropertyValue(Name, "other", &spBolt, &bChanged))) << Name;
    EXPECT_EQ(FALSE, bChanged) << Name;
  }
  EXPECT_EQ("ACME", Value("Maker"));
  // A refused creation must not leave an empty "Grade" behind.
  EXPECT_EQ("<none>", Value("Grade"));
  EXPECT_EQ(kdn_test::kAssertionFailed + "pspIProductOnReference != NULL",
            Outcome(KDNPsnTreeUtil::SetUserDefinedPropertyValue("Mass", "1", nullptr, nullptr)));
}

TEST_F(PsnTreeUdpValues, InertiaIsReadOnceAndAFailedReadGivesNoValues) {
  CATAsmInertiaValues Values;
  Values.mass = 0.25;
  Values.volume = 3.5e-5;
  Values.density = 7850;
  Values.area = 0.012;
  Values.cog[0] = 1;
  Values.cog[1] = 2;
  Values.cog[2] = -3;
  // Gives 0.5 to 8.5 in both arrays, and the next line gives moments of 10, 11 and 12. One element
  // checked at an end of an array is then enough to notice a shifted copy.
  for (int i = 0; i < 9; i++) Values.matrix[i] = Values.axes[i] = i + 0.5;
  for (int i = 0; i < 3; i++) Values.moments[i] = 10 + i;
  ASSERT_EQ(S_OK, CATAsmSetInertia(m_spBolt, Values));

  // -1 is not among the expected values, so an output that was left unwritten stands out.
  double dMass = -1, dVolume = -1, dDensity = -1, dArea = -1, dX = -1, dY = -1, dZ = -1;
  double dMatrix[9] = {0}, dAxes[9] = {0}, dMoments[3] = {0};
  EXPECT_EQ("ok", Outcome(KDNPsnTreeUtil::GetInertiaInformation(m_spBolt, &dMass, &dVolume, &dDensity, &dArea, &dX,
                                                                &dY, &dZ, dMatrix, dAxes, dMoments)));
  // The seven numbers all differ, so two outputs in the wrong order would fail the comparison.
  EXPECT_EQ(std::vector<double>({0.25, 3.5e-5, 7850, 0.012, 1, 2, -3}),
            std::vector<double>({dMass, dVolume, dDensity, dArea, dX, dY, dZ}));
  EXPECT_EQ(8.5, dMatrix[8]);
  EXPECT_EQ(0.5, dAxes[0]);
  EXPECT_EQ(12, dMoments[2]);

  // The single values may all be left out; the arrays are still filled.
  double dOtherMoments[3] = {0};
  EXPECT_EQ("ok", Outcome(KDNPsnTreeUtil::GetInertiaInformation(m_spBolt, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                                nullptr, nullptr, dMatrix, dAxes, dOtherMoments)));
  EXPECT_EQ(11, dOtherMoments[1]);

  // A read that fails: a plain failure, nothing written (no zeros).
  CATAsmFailNextInertiaRead();
  // Set back because the first read left 0.25 here; the check after the failed read needs a value
  // that neither a success nor a zero fill would give.
  dMass = -1;
  EXPECT_EQ("fail", Outcome(KDNPsnTreeUtil::GetInertiaInformation(m_spBolt, &dMass, nullptr, nullptr, nullptr, nullptr,
                                                                  nullptr, nullptr, dMatrix, dAxes, dMoments)));
  EXPECT_EQ(-1, dMass);
  // A null handler is reported as a missing interface naming the parameter, whereas a null pointer
  // to a handler, as in the next check, is an assertion.
  EXPECT_EQ("NoInterfaceERR_1002 spIProductOnReference",
            Outcome(KDNPsnTreeUtil::GetInertiaInformation(NULL_var, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                          nullptr, nullptr, dMatrix, dAxes, dMoments)));
  EXPECT_EQ(kdn_test::kAssertionFailed + "pspIProductOnReference != NULL",
            Outcome(KDNPsnTreeUtil::UpdateUserDefinedPropertyValues(nullptr)));
}

// The schema's properties: "CatiaLevel" everywhere, inertia values on a
// CATPart only, an unknown CATIA info skipped; inertia that cannot be read is
// not written as zeros.
TEST_F(PsnTreeUdpValues, SchemaPropertiesAreFilledAndUnreadInertiaIsNeverZero) {
  m_SchemaXml.Add(
      "<updateCatiaUserDefinedProperties>"
      "<userDefinedProperty catiaInfo=\"CatiaLevel\" propertyDisplayName=\"Level\" isFloat=\"false\"/>"
      "<userDefinedProperty catiaInfo=\"Mass\" propertyDisplayName=\"Mass\" isFloat=\"true\"/>"
      "<userDefinedProperty catiaInfo=\"Colour\" propertyDisplayName=\"Colour\" isFloat=\"false\"/>"
      "<userDefinedProperty catiaInfo=\"CtrOfGravZ\" propertyDisplayName=\"CogZ\" isFloat=\"true\"/>"
      "</updateCatiaUserDefinedProperties>");
  InstallSchema();
  CATListValCATUnicodeString Infos, Names;
  CATRawCollint Floats;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetUpdateUdpInformation(&Infos, &Names, &Floats));
  // "Colour" is counted here although its CATIA info is unknown: the schema reader lists it, and
  // the skipping happens when the values are filled.
  ASSERT_EQ(4, Infos.Size()) << "the schema's user-defined properties";

  CATAsmInertiaValues Values;
  Values.mass = 0.75;
  Values.cog[2] = -12.5;
  ASSERT_EQ(S_OK, CATAsmSetInertia(m_spBolt, Values));
  struct Case {
    const char* what;
    const char* type;
    bool failRead;
    std::string mass, cogZ;
    int reads;
  };
  // The order matters, because all rows write to the same Bolt. Mass keeps the "1.5" of SetUp
  // through the first two rows; the readable part comes last, since after it Mass is "0.75" and
  // CogZ exists.
  const std::vector<Case> Cases{{"a product: the level only", "CATProduct", false, "1.5", "<none>", 0},
                                {"a part whose inertia cannot be read", "CATPart", true, "1.5", "<none>", 1},
                                {"a part", "CATPart", false, "0.75", "-12.5", 1}};
  for (const Case& c : Cases) {
    PsnUdpFake* pFake = PsnUdpFake::New(m_spBolt, c.type);
    // The handler keeps the fake alive for the whole round, so its counter can still be read
    // through pFake after the update.
    CATIProduct_var spFake = kdn_test::Hold<CATIProduct_var>(static_cast<CATIProduct*>(pFake));
    if (c.failRead) CATAsmFailNextInertiaRead();
    EXPECT_EQ("ok", Outcome(KDNPsnTreeUtil::UpdateUserDefinedPropertyValues(&spFake))) << c.what;
    EXPECT_EQ(c.mass, Value("Mass")) << c.what;
    EXPECT_EQ(c.cogZ, Value("CogZ")) << c.what;
    EXPECT_NE("<none>", Value("Level")) << c.what;
    EXPECT_EQ("<none>", Value("Colour")) << c.what;
    // One read serves both Mass and CogZ, so a readable part gives 1 and not 2; a product gives 0.
    EXPECT_EQ(c.reads, pFake->m_iInertiaReads) << c.what;
  }
}

}  // namespace psntree_udpvalues_test
