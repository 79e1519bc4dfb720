// Standard CATIA properties written from PDM values, and the original
// instance name.

#include <gtest/gtest.h>

#include "CATIPrdProperties.h"
#include "KDNIPdmRelNode.h"
#include "KDNPsnAttrType.h"
#include "KDNPsnNodeTestFixture.h"

namespace kdn_psncore_stdattrs_test {

using kdn_psn_fixture::PsnNodeTest;
using kdn_test::Narrow;
using kdn_test::Outcome;

class PsnCoreStdAttrsTest : public PsnNodeTest {
 protected:
  // "ok changed", "ok same", "fail" or the error; iChanged starts as "unset"
  // so that an untouched flag shows.
  static std::string Set(const CATIProduct_var& iProduct, int iType, const char* iValue) {
    CATBoolean bChanged = 2;
    const KDNPsnAttrType Type = static_cast<KDNPsnAttrType>(iType);
    const HRESULT hr = Psn(iProduct)->SetStdCatiaAttribute(Type, iValue, &bChanged, FALSE);
    const std::string flag = bChanged == 2 ? "untouched" : (bChanged ? "changed" : "same");
    return Outcome(hr) + " " + flag;
  }
  static std::string Nomenclature(const CATIProduct_var& iProduct) {
    CATUnicodeString usValue;
    CATIPrdProperties_var(iProduct)->GetNomenclature(usValue);
    return Narrow(usValue);
  }
  void CleanAll() const {
    for (CATDocument* pDocument : {m_S.pAsmDoc, m_S.pSubDoc, m_S.pPartADoc, m_S.pPartBDoc}) pDocument->SetDirty(FALSE);
  }
};

TEST_F(PsnCoreStdAttrsTest, TypesOutsideTheRangeAreRefused) {
  BuildStructure();
  EXPECT_EQ("AssertionFailedERR_1003 (PsnAttrType >= KDN_PSNATTR_FIRST) && (PsnAttrType <= KDN_PSNATTR_LAST) untouched",
            Set(m_S.spPartA1, 0, "x"));
  EXPECT_EQ("AssertionFailedERR_1003 (PsnAttrType >= KDN_PSNATTR_FIRST) && (PsnAttrType <= KDN_PSNATTR_LAST) untouched",
            Set(m_S.spPartA1, 8, "x"));
}

// Reference properties are written on the reference and mark its document
// modified; an equal value changes nothing and marks nothing.
TEST_F(PsnCoreStdAttrsTest, ReferencePropertiesMarkTheReferencesDocument) {
  BuildStructure();
  CleanAll();
  EXPECT_EQ("ok changed", Set(m_S.spPartA1, KDN_PSNATTR_NOMENCLATURE, "Bolt"));
  EXPECT_EQ("Bolt", Nomenclature(m_S.spPartARef));
  EXPECT_TRUE(m_S.pPartADoc->IsDirty());
  EXPECT_FALSE(m_S.pAsmDoc->IsDirty());

  CleanAll();
  EXPECT_EQ("ok same", Set(m_S.spPartA2, KDN_PSNATTR_NOMENCLATURE, "Bolt"));
  EXPECT_FALSE(m_S.pPartADoc->IsDirty());

  EXPECT_EQ("ok changed", Set(m_S.spSubRef, KDN_PSNATTR_DESCRIPTION_REF, "line 1\r\nline 2"));
  CleanAll();
  // Carriage returns do not make a description differ.
  EXPECT_EQ("ok same", Set(m_S.spSub1, KDN_PSNATTR_DESCRIPTION_REF, "line 1\nline 2"));
  EXPECT_FALSE(m_S.pSubDoc->IsDirty());
  EXPECT_EQ("ok changed", Set(m_S.spSub1, KDN_PSNATTR_DEFINITION, "Def"));
  EXPECT_EQ("ok changed", Set(m_S.spSub1, KDN_PSNATTR_REVISION, "B"));
  EXPECT_TRUE(m_S.pSubDoc->IsDirty());
}

// The part number identifies the product: it is never written here.
TEST_F(PsnCoreStdAttrsTest, ThePartNumberIsNeverWritten) {
  BuildStructure();
  CleanAll();
  EXPECT_EQ("ok same", Set(m_S.spPartA1, KDN_PSNATTR_PART_NUMBER, "OTHER"));
  EXPECT_EQ("PART-A", Narrow(m_S.spPartARef->GetPartNumber()));
  EXPECT_FALSE(m_S.pPartADoc->IsDirty());
}

// The instance name is written on the instance and marks the document of the
// father's reference; references have none.
TEST_F(PsnCoreStdAttrsTest, InstanceNameIsWrittenOnInstancesOnly) {
  BuildStructure();
  CleanAll();
  EXPECT_EQ("ok same", Set(m_S.spPartA1, KDN_PSNATTR_INSTANCE_NAME, "PartA.1"));
  EXPECT_FALSE(m_S.pAsmDoc->IsDirty());
  EXPECT_EQ("ok changed", Set(m_S.spPartB1, KDN_PSNATTR_INSTANCE_NAME, "Renamed.1"));
  CATUnicodeString usName;
  EXPECT_EQ(S_OK, m_S.spPartB1->GetPrdInstanceName(usName));
  EXPECT_EQ("Renamed.1", Narrow(usName));
  EXPECT_TRUE(m_S.pSubDoc->IsDirty());
  EXPECT_FALSE(m_S.pAsmDoc->IsDirty());

  EXPECT_EQ("fail untouched", Set(m_S.spSubRef, KDN_PSNATTR_INSTANCE_NAME, "X.1"));
  EXPECT_EQ("fail untouched", Set(m_S.spSubRef, KDN_PSNATTR_INSTANCE_DESCRIPTION, "X"));
}

TEST_F(PsnCoreStdAttrsTest, OriginalInstanceNameKeepsTheLaterName) {
  BuildStructure();
  EXPECT_EQ("AssertionFailedERR_1003 bIsInstance", Outcome(Psn(m_S.spSubRef)->SetOriginalInstanceName()));
  EXPECT_EQ(S_OK, Psn(m_S.spPartA1)->SetOriginalInstanceName());
  ASSERT_EQ(S_OK, m_S.spPartA1->SetPrdInstanceName("PartA.9"));
  EXPECT_EQ(S_OK, Psn(m_S.spPartA1)->SetOriginalInstanceName());
  CATUnicodeString usOriginal;
  EXPECT_EQ(S_OK, Psn(m_S.spPartA1)->GetOriginalInstanceName(&usOriginal));
  EXPECT_EQ("PartA.9", Narrow(usOriginal));
}

// A relation standing for several instances holds one description per
// instance ("{x}{y}{z}" in the order of its instance names); a value with
// fewer pieces than the instance's position is written whole.
TEST_F(PsnCoreStdAttrsTest, MultiQuantityRelationsGiveEachInstanceItsPieceOfTheDescription) {
  UsePdmClasses();
  BuildStructure();
  StoreSession({{"UseBomPartStructure", "true"}, {"BomPartStructRelType", "Part BOM"}});
  using kdn_model_pdm_test::AttrXml;
  using kdn_model_pdm_test::KdnInfoXml;
  const std::string Rel = kdn_model_pdm_test::RelationXml(
      "R1", "Part BOM",
      AttrXml("itemtype", "Part BOM") + AttrXml("source_id", "PASM") + AttrXml("related_id", "PA") +
          KdnInfoXml({{"CatiaMatrixIndices", "{1}{2}{3}"}, {"CatiaInstanceNames", "{PartA.2}{Other.1}{PartA.1}"}}));
  const std::string Body =
      kdn_model_pdm_test::ObjectXml("PASM", "Assembly", KdnInfoXml({{"CatiaPartNumber", "ASM"}})) +
      kdn_model_pdm_test::ObjectXml("PA", "Component", KdnInfoXml({{"CatiaPartNumber", "PART-A"}})) + Rel;
  ReadIntoGlobalContainer(Body);
  const KDNIPdmNode_var spRel = GlobalPdmNode("R1");
  ASSERT_TRUE(!!spRel);
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddStructurePdmRelation(KDNIPdmRelNode_var(spRel), "ASM", "PartA.1", ""));
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddStructurePdmRelation(KDNIPdmRelNode_var(spRel), "ASM", "PartA.2", ""));

  auto Description = [](const CATIProduct_var& iProduct) {
    CATUnicodeString usValue;
    CATIPrdProperties_var(iProduct)->GetDescriptionInst(usValue);
    return Narrow(usValue);
  };
  struct Case {
    const char* value;
    const char* partA1;
    const char* partA2;
    const char* partA2Outcome;
  } cases[] = {
      {"{x}{y}{z}", "z", "x", "ok changed"},
      {"{x}{y}", "{x}{y}", "x", "ok same"},  // PartA.1 stands third: the pieces do not reach it
      {"}", "}", "}", "ok changed"},         // too short to hold braces
  };
  for (const Case& c : cases) {
    EXPECT_EQ("ok changed", Set(m_S.spPartA1, KDN_PSNATTR_INSTANCE_DESCRIPTION, c.value)) << c.value;
    EXPECT_EQ(c.partA1, Description(m_S.spPartA1)) << c.value;
    EXPECT_EQ(c.partA2Outcome, Set(m_S.spPartA2, KDN_PSNATTR_INSTANCE_DESCRIPTION, c.value)) << c.value;
    EXPECT_EQ(c.partA2, Description(m_S.spPartA2)) << c.value;
  }
  EXPECT_EQ("ok same", Set(m_S.spPartA2, KDN_PSNATTR_INSTANCE_DESCRIPTION, "}"));
  // An instance without a relation has no description to take.
  EXPECT_EQ("NoInterfaceERR_1002 spIPdmRelNodeOnProdStrucNode untouched",
            Set(m_S.spSub1, KDN_PSNATTR_INSTANCE_DESCRIPTION, "{a}"));
}

}  // namespace kdn_psncore_stdattrs_test
