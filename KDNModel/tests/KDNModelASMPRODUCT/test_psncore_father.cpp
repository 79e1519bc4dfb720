// Looking upward and sideways from a product node: the father (special
// fathers passed over), the instance name, the instance in the father's
// reference, the reference document, highlight and activation.

#include <gtest/gtest.h>

#include "CATAsmComponentActivation.h"
#include "CATFrmEditor.h"
#include "CATHSO.h"
#include "CATPathElement.h"
#include "CATIEditor.h"
#include "CATIDOMElement.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmRelNode.h"
#include "KDNLoadManager.h"
#include "KDNModelPdmTestSupport.h"
#include "KDNPsnNodeTestFixture.h"
#include "KDNPsnTreeUtil.h"
#include "KDNTestSupport.h"
#include "KDNTraceUtil.h"

namespace kdn_psncore_father_test {

using kdn_psn_fixture::PsnNodeTest;
using kdn_test::Narrow;
using kdn_test::Outcome;

class PsnCoreFatherTest : public PsnNodeTest {
 protected:
  static std::string Father(const CATIProduct_var& iProduct, CATBoolean iConsider, CATBoolean iReference) {
    CATIProduct_var spFather = iProduct;  // a stale value the call must replace or keep
    const HRESULT hr = Psn(iProduct)->GetFatherProduct(&spFather, iConsider, iReference);
    if (FAILED(hr)) return Outcome(hr) + (!spFather ? " null" : " kept");
    const std::string kind = SUCCEEDED(spFather->IsReference()) ? " (ref)" : " (inst)";
    return Narrow(KDNTraceUtil::GetNodeString(spFather)) + kind;
  }
  static std::string Name(const CATIProduct_var& iProduct) {
    CATUnicodeString usPath = "-", usName = "-";
    CATBoolean bEmbedded = TRUE;
    const HRESULT hr = Psn(iProduct)->GetInstanceName(&usPath, &usName, &bEmbedded, nullptr);
    if (FAILED(hr)) return Outcome(hr) + " " + Narrow(usPath) + " " + Narrow(usName);
    return Narrow(usPath) + " " + Narrow(usName) + (bEmbedded ? " embedded" : "");
  }
};

TEST_F(PsnCoreFatherTest, FatherPassesOverSpecialFathersOnRequest) {
  UseBehaviors("<catiaNodeBehavior catiaNodeType=\"CATProduct\" partNumberPrefix=\"SU\" behavior=\"SkipNode\"/>");
  BuildStructure();
  EXPECT_EQ("ASM (ref)", Father(m_S.spPartA1, TRUE, FALSE));
  EXPECT_EQ("ASM (ref)", Father(m_S.spPartA1, TRUE, TRUE));
  // PartB.1 as the root sees it stands below the instance Sub.1, which is
  // skipped: ASM is the father then.
  EXPECT_EQ("ASM/Sub.1 (inst)", Father(m_S.spPartB1, FALSE, FALSE));
  EXPECT_EQ("SUB (ref)", Father(m_S.spPartB1, FALSE, TRUE));
  EXPECT_EQ("ASM (ref)", Father(m_S.spPartB1, TRUE, FALSE));
  // The instance SUB itself holds: SUB is skipped and nothing stands above
  // it: no father, no error, the output untouched.
  const CATIProduct_var spPartB1InSub = kdn_psn_fixture::PsnChildNamed(m_S.spSubRef, "PartB.1");
  ASSERT_TRUE(!!spPartB1InSub);
  EXPECT_EQ("SUB (ref)", Father(spPartB1InSub, FALSE, FALSE));
  EXPECT_EQ("fail kept", Father(spPartB1InSub, TRUE, FALSE));
  EXPECT_EQ("fail null", Father(m_S.spRoot, TRUE, FALSE));
  EXPECT_EQ("AssertionFailedERR_1003 pspIProductOnFatherNode != NULL",
            Outcome(Psn(m_S.spRoot)->GetFatherProduct(nullptr, TRUE, FALSE)));
}

// A father configured to be ignored is passed over like a skipped one.
TEST_F(PsnCoreFatherTest, AnIgnoredFatherIsPassedOverLikeASkippedOne) {
  UseBehaviors("<catiaNodeBehavior catiaNodeType=\"CATProduct\" partNumberPrefix=\"SU\" behavior=\"IgnoreNode\"/>");
  BuildStructure();
  EXPECT_EQ("ASM/Sub.1 (inst)", Father(m_S.spPartB1, FALSE, FALSE));
  EXPECT_EQ("ASM (ref)", Father(m_S.spPartB1, TRUE, FALSE));
  EXPECT_EQ("ASM (ref)", Father(m_S.spPartB1, TRUE, TRUE));
}

// Below a skipped father the registry keeps an instance's relation under
// the part number of the father the connector sees and the instance path
// through the skipped level; the instance's relation is found under that
// key, not under the part number of CATIA's direct father.
TEST_F(PsnCoreFatherTest, TheRelationOfAnInstanceBelowASkippedFatherIsFoundUnderTheRegistrysKey) {
  m_SchemaXml.Add("<partClasses baseClassName=\"Part\">"
                  "<partClassName name=\"Assembly\" canHaveSubParts=\"true\"/>"
                  "<partClassName name=\"Component\" canHaveSubParts=\"false\"/>"
                  "</partClasses>")
      .Add("<object name=\"Assembly\" displayName=\"Assembly\" icon=\"I_KdnAssembly\"/>")
      .Add("<object name=\"Component\" displayName=\"Component\" icon=\"I_KdnComponent\"/>")
      .Add("<relation name=\"Part BOM\" displayName=\"Part BOM\" icon=\"I_KdnPartBom\" createAllowed=\"true\" "
           "expandAllowed=\"true\"/>");
  UseLegacyEmbeddedInstances(true);
  UseBehaviors("<catiaNodeBehavior catiaNodeType=\"CATProduct\" partNumberPrefix=\"SU\" behavior=\"SkipNode\"/>");
  BuildStructure();
  KDNIPdmNodeCont_var spCont;
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spCont));
  using kdn_model_pdm_test::AttrXml;
  const std::string Body =
      kdn_model_pdm_test::ObjectXml("P-ASM", "Assembly", "") + kdn_model_pdm_test::ObjectXml("P-B", "Component", "") +
      kdn_model_pdm_test::RelationXml("R-B1", "Part BOM",
                                      AttrXml("itemtype", "Part BOM") + AttrXml("source_id", "P-ASM") +
                                          AttrXml("related_id", "P-B"));
  CATIDOMElement_var spRoot =
      kdn_test::ParseRoot(("<response><function>" + Body + "</function></response>").c_str());
  ASSERT_TRUE(!!spRoot);
  ASSERT_EQ(S_OK, spCont->UpdatePdmGraph(spRoot, nullptr, nullptr, "function", FALSE, TRUE));
  KDNIPdmNode_var spRel;
  CATBoolean bFound = FALSE;
  ASSERT_EQ(S_OK, spCont->GetPdmNodeByKey("R-B1", &spRel, &bFound));
  ASSERT_TRUE(bFound);

  CATUnicodeString usParentPartNumber, usPath, usName;
  unsigned char bEmbedded = FALSE;
  ASSERT_EQ(S_OK, KDNPsnTreeUtil::GetInstanceAttributes(m_S.spPartB1, &usParentPartNumber, &usPath, &usName,
                                                        &bEmbedded));
  EXPECT_EQ("ASM", Narrow(usParentPartNumber));
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddStructurePdmRelation(KDNIPdmRelNode_var(spRel), usParentPartNumber, usPath,
                                                            usName));
  KDNIPdmRelNode_var spFound;
  EXPECT_EQ("ok", Outcome(KDNPsnTreeUtil::GetPdmRelationForInstance(m_S.spPartB1, &spFound)));
  EXPECT_TRUE(!!spFound && CATBaseUnknown_var::IsSameComponent(spFound, spRel));

  // A relation the registry knows under the plain instance name only (as a
  // legacy embedded instance was recorded) is found by that name.
  ASSERT_TRUE(bEmbedded);
  ASSERT_NE(Narrow(usPath), Narrow(usName));
  g_KDNLoadManager.CleanAllHashtables();
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddStructurePdmRelation(KDNIPdmRelNode_var(spRel), usParentPartNumber, usName,
                                                            usName));
  spFound = NULL_var;
  EXPECT_EQ("ok", Outcome(KDNPsnTreeUtil::GetPdmRelationForInstance(m_S.spPartB1, &spFound)));
  EXPECT_TRUE(!!spFound && CATBaseUnknown_var::IsSameComponent(spFound, spRel));

  spCont->Cleanup();
  g_KDNLoadManager.CleanAllHashtables();
}

TEST_F(PsnCoreFatherTest, InstanceNamesOfInstancesAndReferences) {
  BuildStructure();
  EXPECT_EQ("PartA.1 PartA.1", Name(m_S.spPartA1));
  EXPECT_EQ("PartB.1 PartB.1", Name(m_S.spPartB1));
  EXPECT_EQ("Screw.1 Screw.1", Name(m_S.spScrew1));
  EXPECT_EQ("Missing.1 Missing.1", Name(m_S.spMissing1));
  // A reference has no instance name: a plain failure, the outputs as given.
  EXPECT_EQ("fail - -", Name(m_S.spSubRef));
  EXPECT_EQ("AssertionFailedERR_1003 pusPathToPhysicalProduct != NULL",
            Outcome(Psn(m_S.spPartA1)->GetInstanceName(nullptr, nullptr, nullptr, nullptr)));
}

// Below a skipped level the instance name carries the path through it; with
// legacy embedded instances the plain own name stays the instance name,
// without them both outputs hold the path. A direct child keeps its name.
TEST_F(PsnCoreFatherTest, InstanceNamesBelowASkippedLevelCarryThePathThroughIt) {
  UseLegacyEmbeddedInstances(true);
  UseBehaviors("<catiaNodeBehavior catiaNodeType=\"CATProduct\" partNumberPrefix=\"SU\" behavior=\"SkipNode\"/>");
  BuildStructure();
  EXPECT_EQ("Sub.1!SUB:PartB.1 PartB.1 embedded", Name(m_S.spPartB1));
  EXPECT_EQ("PartA.1 PartA.1", Name(m_S.spPartA1));
}

TEST_F(PsnCoreFatherTest, WithoutLegacyEmbeddedInstancesThePathIsTheInstanceName) {
  UseLegacyEmbeddedInstances(false);
  UseBehaviors("<catiaNodeBehavior catiaNodeType=\"CATProduct\" partNumberPrefix=\"SU\" behavior=\"SkipNode\"/>");
  BuildStructure();
  EXPECT_EQ("Sub.1!SUB:PartB.1 Sub.1!SUB:PartB.1", Name(m_S.spPartB1));
  EXPECT_EQ("PartA.1 PartA.1", Name(m_S.spPartA1));
}

// Two instances of one part under one assembly are two instances: each is
// itself the instance in its father's reference (the custom sync info of the
// one must never land on the other). An occurrence below an instance has the
// instance its father's reference holds as counterpart.
TEST_F(PsnCoreFatherTest, TheInstanceInTheFathersReferenceIsTheInstanceItself) {
  BuildStructure();
  const CATIProduct_var spPartB1InSub = kdn_psn_fixture::PsnChildNamed(m_S.spSubRef, "PartB.1");
  ASSERT_TRUE(!!spPartB1InSub);
  for (const CATIProduct_var& spInstance : {m_S.spPartA1, m_S.spPartA2, spPartB1InSub, m_S.spMissing1}) {
    KDNIPsnNode_var spInCtx, spFatherRef;
    CATBoolean bSame = FALSE;
    EXPECT_EQ(S_OK, Psn(spInstance)->GetThisInstanceInRefParentContext(&spInCtx, &bSame, &spFatherRef, TRUE))
        << Narrow(KDNTraceUtil::GetNodeString(spInstance));
    EXPECT_TRUE(bSame) << Narrow(KDNTraceUtil::GetNodeString(spInstance));
    EXPECT_TRUE(CATBaseUnknown_var::IsSameComponent(spInCtx, spInstance));
    EXPECT_TRUE(CATBaseUnknown_var::IsSameComponent(spFatherRef, CATIProduct_var(spInstance)->GetFatherProduct()));
  }
  {
    KDNIPsnNode_var spInCtx, spFatherRef;
    CATBoolean bSame = TRUE;
    EXPECT_EQ(S_OK, Psn(m_S.spPartB1)->GetThisInstanceInRefParentContext(&spInCtx, &bSame, &spFatherRef, TRUE));
    EXPECT_FALSE(bSame);
    EXPECT_TRUE(CATBaseUnknown_var::IsSameComponent(spInCtx, spPartB1InSub));
    EXPECT_TRUE(CATBaseUnknown_var::IsSameComponent(spFatherRef, m_S.spSubRef));
  }
  KDNIPsnNode_var spInCtx;
  EXPECT_EQ("AssertionFailedERR_1003 bIsInstance",
            Outcome(Psn(m_S.spSubRef)->GetThisInstanceInRefParentContext(&spInCtx, nullptr, nullptr, TRUE)));
  EXPECT_EQ("AssertionFailedERR_1003 pspIPsnNodeOnThisInParentRefCtx != NULL",
            Outcome(Psn(m_S.spPartA1)->GetThisInstanceInRefParentContext(nullptr, nullptr, nullptr, TRUE)));
}

TEST_F(PsnCoreFatherTest, ReferenceDocumentOfPartsComponentsAndBrokenLinks) {
  BuildStructure();
  CATDocument* pDocument = nullptr;
  EXPECT_EQ(S_OK, Psn(m_S.spPartA1)->GetReferenceDocumentPtr(&pDocument, TRUE));
  EXPECT_EQ(m_S.pPartADoc, pDocument);
  // An output already set is refused before any lookup.
  EXPECT_EQ("AssertionFailedERR_1003 *ppDocument == NULL",
            Outcome(Psn(m_S.spPartA1)->GetReferenceDocumentPtr(&pDocument, FALSE)));
  EXPECT_EQ("AssertionFailedERR_1003 ppDocument != NULL",
            Outcome(Psn(m_S.spPartA1)->GetReferenceDocumentPtr(nullptr, FALSE)));

  // A broken link is no "CATProduct": a plain failure.
  pDocument = nullptr;
  EXPECT_EQ("fail", Outcome(Psn(m_S.spMissing1)->GetReferenceDocumentPtr(&pDocument, FALSE)));
  EXPECT_EQ(nullptr, pDocument);

  // An embedded component answers the document of its "Default" shape, and
  // the user error when it has none.
  EXPECT_EQ("KDNMessageUtil.PsnEmbeddedComponentNotSupported_1050 ASMPRODUCT",
            Outcome(Psn(m_S.spFix1)->GetReferenceDocumentPtr(&pDocument, FALSE)));
  EXPECT_EQ(nullptr, pDocument);
  ASSERT_EQ(S_OK, m_S.spFix1->AddShapeRepresentation((Folder() / "PART-S.CATPart").string().c_str(), "Default"));
  EXPECT_EQ(S_OK, Psn(m_S.spFix1)->GetReferenceDocumentPtr(&pDocument, FALSE));
  EXPECT_EQ(m_S.pPartSDoc, pDocument);
}

TEST_F(PsnCoreFatherTest, HighlightAddsItsPathFromTheRootToTheHighlightedSetOrReplacesIt) {
  BuildStructure();
  Interactive();
  CATIEditor_var spIEditor(m_S.pAsmDoc);
  CATHSO* pHSO = spIEditor->GetEditor()->GetHSO();
  ASSERT_TRUE(pHSO != nullptr);
  EXPECT_EQ(S_OK, Psn(m_S.spPartA1)->Highlight(FALSE));
  EXPECT_EQ(S_OK, Psn(m_S.spSub1)->Highlight(FALSE));
  EXPECT_EQ(2, pHSO->GetSize());
  EXPECT_EQ(S_OK, Psn(m_S.spPartA2)->Highlight(TRUE));
  ASSERT_EQ(1, pHSO->GetSize());
  // The product is highlighted by its path from the root product, as CATIA
  // highlights it in the product tree.
  const CATPathElement* pPath = dynamic_cast<CATPathElement*>(pHSO->GetElement(1));
  ASSERT_TRUE(pPath != nullptr);
  ASSERT_EQ(2, pPath->GetSize());
  EXPECT_TRUE(CATBaseUnknown_var::IsSameComponent((*pPath)[0], m_S.spRoot.operator->()));
  EXPECT_TRUE(CATBaseUnknown_var::IsSameComponent((*pPath)[1], m_S.spPartA2.operator->()));
}

TEST_F(PsnCoreFatherTest, ComponentsAreActivatedUntilSwitchedOff) {
  BuildStructure();
  EXPECT_TRUE(Psn(m_S.spPartA1)->IsComponentActivated());
  EXPECT_TRUE(Psn(m_S.spRoot)->IsComponentActivated());
  ASSERT_EQ(S_OK, CATAsmSetComponentActivation(m_S.spPartA1, FALSE));
  EXPECT_FALSE(Psn(m_S.spPartA1)->IsComponentActivated());
  EXPECT_TRUE(Psn(m_S.spPartA2)->IsComponentActivated()) << "the state belongs to the instance";
  ASSERT_EQ(S_OK, CATAsmSetComponentActivation(m_S.spPartA1, TRUE));
  EXPECT_TRUE(Psn(m_S.spPartA1)->IsComponentActivated());
  EXPECT_EQ(E_FAIL, CATAsmSetComponentActivation(m_S.spRoot, FALSE));
}

}  // namespace kdn_psncore_father_test
