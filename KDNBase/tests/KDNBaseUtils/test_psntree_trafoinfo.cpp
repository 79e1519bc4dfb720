// Which children's positions an update sends: compared with the PDM matrix
// of their relation by the 1e-7 rule, a never-saved matrix always sent, a
// relation without matrix entries never, and the instances of a
// multi-quantity relation collected in its record and the table only.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATIMovable.h"
#include "CATListPtrCATMathTransformation.h"
#include "CATListValKDNPartToPartRelInstanceInfo.h"
#include "CATMathTransformation.h"
#include "KDNDumpFakes.h"
#include "KDNHashTableNvSetValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNPartToPartRelInstanceInfo.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNTestSupport.h"
#include "KDNTraceTestSupport.h"
#include "KDNXmlRequestFakes.h"

// A product with a position in its father's frame and a link to its PDM
// relation (in BOM mode and in file mode alike).
class PsnTrafoFake : public KDNDumpFakeProduct, public CATIMovable {
  CATDeclareClass;

 public:
  static PsnTrafoFake* New(const char* iPartNumber, const char* iInstanceName, PsnTrafoFake* iFather) {
    PsnTrafoFake* pFake = new PsnTrafoFake();
    pFake->m_usPartNumber = iPartNumber;
    pFake->m_usInstanceName = iInstanceName;
    pFake->m_bIsReference = iFather == nullptr;
    pFake->m_pFather = iFather;
    if (iFather) iFather->m_Children.push_back({CATBaseUnknown_var(static_cast<CATIProduct*>(pFake)), 1, ""});
    return pFake;
  }
  CATMathTransformation m_Position;
  CATBoolean m_bMultishape = FALSE;

  CATBoolean IsMultishapeNode(const CATUnicodeString&) override { return m_bMultishape; }

  CATIProduct_var FindInstance(const CATIProduct_var&) override { return CATIProduct_var(static_cast<CATIProduct*>(this)); }
  // The instance's relation in the structure of CATIA files; without one of
  // its own the product answers with its part relation.
  KDNIPdmNode_var m_spFileStrucNode;
  HRESULT FileStrucPdmNodeExists(CATBoolean* pbExists, KDNIPdmNode_var* pspIPdmNode, CATBoolean*) override {
    if (!m_spFileStrucNode) return ProdStrucPdmNodeExists(pbExists, pspIPdmNode, nullptr);
    *pbExists = TRUE;
    *pspIPdmNode = m_spFileStrucNode;
    return S_OK;
  }
  CATMathTransformation GetPosition(const CATIMovable_var&, CATBoolean) override { return m_Position; }
  HRESULT SetPosition(const CATMathTransformation& iPosition, const CATIMovable_var&) override {
    m_Position = iPosition;
    return S_OK;
  }
};
CATImplementClass(PsnTrafoFake, Implementation, KDNDumpFakeProduct, CATNull);
CATImplementBOA(CATIProduct, PsnTrafoFake);
CATImplementBOA(KDNIPsnNode, PsnTrafoFake);
CATImplementBOA(KDNILinkToKdn, PsnTrafoFake);
CATImplementBOA(CATILinkableObject, PsnTrafoFake);
CATImplementBOA(CATIMovable, PsnTrafoFake);

// A relation that keeps nothing cached: every read goes to its entries.
class PsnTrafoFakeRelation : public KDNXmlRequestFakeRelNode {
  CATDeclareClass;

 public:
  static PsnTrafoFakeRelation* New(const char* iKey) {
    PsnTrafoFakeRelation* pNode = new PsnTrafoFakeRelation();
    pNode->m_usKey = iKey;
    pNode->m_usClass = "Part BOM";
    return pNode;
  }
  // Whether an entry is there is an answer, not a failure.
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usName, CATUnicodeString* pusValue, CATBoolean bPrintError,
                         CATBoolean* pbExists, CATBoolean bAcceptEmpty) override {
    CATBoolean bExists = FALSE;
    const HRESULT hr = KDNXmlRequestFakeRelNode::GetKdnInfoAttr(usName, pusValue, bPrintError, &bExists, bAcceptEmpty);
    if (pbExists) *pbExists = bExists;
    return !bExists && !pusValue ? S_OK : hr;
  }
  using KDNXmlRequestFakeRelNode::GetKdnInfoAttr;
  HRESULT SetCachedTrafoMatrices(const CATListValKDNTrafoMatrix&) override { return S_OK; }
  HRESULT SetCachedIsMQty(const CATBoolean&) override { return S_OK; }
  HRESULT SetCachedMQtyLocalInstances(const CATListValCATUnicodeString&, const CATListValCATUnicodeString&) override {
    return S_OK;
  }
  HRESULT SetCachedMQtyLocalOrigInstances(const CATListValCATUnicodeString&) override { return S_OK; }
  HRESULT SetCachedMQtyInstances(const CATRawCollint&, const CATListValCATUnicodeString&) override { return S_OK; }
  HRESULT SetCachedMQtyOrigInstances(const CATListValCATUnicodeString&) override { return S_OK; }
};
CATImplementClass(PsnTrafoFakeRelation, Implementation, KDNXmlRequestFakeRelNode, CATNull);

namespace psntree_trafoinfo_test {

using kdn_test::Outcome;

const char* const kElements[16] = {"11", "12", "13", "14", "21", "22", "23", "24",
                                   "31", "32", "33", "34", "41", "42", "43", "44"};
const char* const kIdentity[16] = {"1", "0", "0", "0", "0", "1", "0", "0", "0", "0", "1", "0", "0", "0", "0", "1"};

// The sixteen matrix entries of a relation standing at the translation x.
std::vector<std::pair<std::string, std::string>> MatrixAt(const std::string& iX) {
  std::vector<std::pair<std::string, std::string>> Entries;
  for (int e = 0; e < 16; e++)
    Entries.push_back({KDNPdmSessionUtil::GetCatiaMatrixAttr().ConvertToStdString() + kElements[e],
                       e == 12 ? iX : std::string(kIdentity[e])});
  return Entries;
}

CATMathTransformation At(double iX) {
  const double Coef[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, iX, 0, 0};
  return CATMathTransformation(Coef);
}

class PsnTreeTrafoInfo : public KDNTraceTest {
 protected:
  void SetUp() override {
    KDNTraceTest::SetUp();
    m_pAsm = PsnTrafoFake::New("ASM", "", nullptr);
    m_spAsm = kdn_test::Hold<CATIProduct_var>(static_cast<CATIProduct*>(m_pAsm));
  }
  void TearDown() override {
    m_spAsm = NULL_var;
    KDNTraceTest::TearDown();
  }
  // A child at x whose relation holds the entries given.
  PsnTrafoFake* Child(const char* iName, double iX, const std::vector<std::pair<std::string, std::string>>& iEntries,
                      const char* iRelationKey) {
    PsnTrafoFake* pChild = PsnTrafoFake::New("PART", iName, m_pAsm);
    pChild->m_Position = At(iX);
    if (iRelationKey) {
      PsnTrafoFakeRelation* pRelation = PsnTrafoFakeRelation::New(iRelationKey);
      pRelation->SetKdnInfo(iEntries);
      pChild->m_spLinkedPdmNode = kdn_test::Hold<KDNIPdmNode_var>(pRelation);
    }
    pChild->Release();
    return pChild;
  }
  PsnTrafoFake* m_pAsm = nullptr;
  CATIProduct_var m_spAsm;
};

TEST_F(PsnTreeTrafoInfo, APositionIsSentWhenItDiffersByMoreThan1e7OrWasNeverSaved) {
  struct Case {
    const char* name;
    double x;
    std::vector<std::pair<std::string, std::string>> entries;
    bool linked;
    bool sent;
  };
  const std::vector<Case> Cases{
      {"equal", 10.5, MatrixAt("10.5"), true, false},
      {"within 1e-7", 10.5 + 1e-7, MatrixAt("10.5"), true, false},
      {"just over 1e-7", 10.5 + 2e-7, MatrixAt("10.5"), true, true},
      {"six digits alike", 4523.751, MatrixAt("4523.749"), true, true},
      {"never saved (identity texts)", 0, MatrixAt("0"), true, true},
      {"no matrix entries", 99, {{"CatiaInstanceName", "X"}}, true, false},
      {"no relation", 99, {}, false, false},
  };
  for (const Case& c : Cases) {
    PsnTrafoFake* pChild = Child(c.name, c.x, c.entries, c.linked ? "R1" : nullptr);
    const CATIProduct_var spChild(static_cast<CATIProduct*>(pChild));
    unsigned char bChanged = 7;
    EXPECT_EQ("ok", Outcome(KDNPsnTreeUtil::TrafoMatrixHasChanged(spChild, &bChanged))) << c.name;
    EXPECT_EQ(c.sent ? TRUE : FALSE, bChanged) << c.name;
    // Asked for one child alone, a position the caller still holds is left
    // as it is when nothing is to be sent.
    if (!c.sent) {
      CATMathTransformation Held = At(-1);
      CATMathTransformation* pHeld = &Held;
      KDNIPdmNode_var spRelation;
      EXPECT_EQ("ok", Outcome(KDNPsnTreeUtil::GetTrafoInfoOfPsnNodeChild(spChild, &spRelation, &pHeld, nullptr,
                                                                         nullptr)))
          << c.name;
      EXPECT_FALSE(!!spRelation) << c.name;
      EXPECT_EQ(&Held, pHeld) << c.name;
    }
  }
  // The same through the product: one relation and position per child sent,
  // position for position, in the children's order.
  CATListValCATBaseUnknown_var Relations;
  CATListPtrCATMathTransformation Trafos;
  EXPECT_EQ("ok", Outcome(KDNPsnTreeUtil::GetTrafoInfoOfPsnObject(m_spAsm, &Relations, &Trafos, nullptr, nullptr)));
  ASSERT_EQ(3, Relations.Size());
  ASSERT_EQ(3, Trafos.Size());
  double Coef[12] = {0};
  Trafos[2]->GetCoef(Coef);
  EXPECT_EQ(4523.751, Coef[9]);
  for (int i = 1; i <= Trafos.Size(); i++) delete Trafos[i];
}

// The position is compared with the relation of the structure the session
// keeps: the part relation in a structure of parts, the file relation in one
// of CATIA files; a relation of the other structure is never looked at.
TEST_F(PsnTreeTrafoInfo, ThePositionIsComparedWithTheRelationOfTheSessionsStructure) {
  struct Row {
    const char* name;
    const char* bom;
    const char* sent;
  } Rows[] = {{"structure of parts", "true", "RB "}, {"structure of CATIA files", "false", "RF "}};
  for (const Row& r : Rows) {
    ASSERT_EQ(S_OK, KDNStoreSession({{"UseBomPartStructure", r.bom}})) << r.name;
    PsnTrafoFake* pChild = Child(r.name, 7, MatrixAt("7"), "RB");
    PsnTrafoFakeRelation* pFileRelation = PsnTrafoFakeRelation::New("RF");
    pFileRelation->SetKdnInfo(MatrixAt("8"));
    pChild->m_spFileStrucNode = kdn_test::Hold<KDNIPdmNode_var>(pFileRelation);
    // Stands where its part relation says, not where its file relation says.
    CATListValCATBaseUnknown_var Relations;
    CATListPtrCATMathTransformation Trafos;
    EXPECT_EQ("ok", Outcome(KDNPsnTreeUtil::GetTrafoInfoOfPsnObject(m_spAsm, &Relations, &Trafos, nullptr, nullptr)))
        << r.name;
    std::string Keys;
    for (int i = 1; i <= Relations.Size(); i++) Keys += KDNIPdmNode_var(Relations[i])->GetPdmKey().ConvertToStdString() + " ";
    EXPECT_EQ(std::string(r.bom) == "true" ? "" : "RF ", Keys) << r.name;
    for (int i = 1; i <= Trafos.Size(); i++) delete Trafos[i];
    // Moved away from both: the session's relation is the one sent.
    pChild->m_Position = At(9);
    Relations.RemoveAll();
    Trafos.RemoveAll();
    EXPECT_EQ("ok", Outcome(KDNPsnTreeUtil::GetTrafoInfoOfPsnObject(m_spAsm, &Relations, &Trafos, nullptr, nullptr)))
        << r.name;
    Keys.clear();
    for (int i = 1; i <= Relations.Size(); i++) Keys += KDNIPdmNode_var(Relations[i])->GetPdmKey().ConvertToStdString() + " ";
    EXPECT_EQ(r.sent, Keys) << r.name;
    for (int i = 1; i <= Trafos.Size(); i++) delete Trafos[i];
    pChild->m_spFileStrucNode = NULL_var;
    m_pAsm->m_Children.clear();
  }
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
}

// Below a multishape node its shapes are not children whose positions go to
// PDM; below an ordinary node a multishape child is one like any other.
TEST_F(PsnTreeTrafoInfo, BelowAMultishapeNodeItsMultishapeChildrenAreLeftOut) {
  Child("Shape.1", 5, MatrixAt("1"), "RS")->m_bMultishape = TRUE;
  Child("Plain.1", 6, MatrixAt("2"), "RP");
  for (const CATBoolean bMultishapeFather : {FALSE, TRUE}) {
    m_pAsm->m_bMultishape = bMultishapeFather;
    CATListValCATBaseUnknown_var Relations;
    CATListPtrCATMathTransformation Trafos;
    EXPECT_EQ("ok", Outcome(KDNPsnTreeUtil::GetTrafoInfoOfPsnObject(m_spAsm, &Relations, &Trafos, nullptr, nullptr)));
    std::string Keys;
    for (int i = 1; i <= Relations.Size(); i++) Keys += KDNIPdmNode_var(Relations[i])->GetPdmKey().ConvertToStdString() + " ";
    EXPECT_EQ(bMultishapeFather ? "RP " : "RS RP ", Keys);
    EXPECT_EQ(Relations.Size(), Trafos.Size());
    for (int i = 1; i <= Trafos.Size(); i++) delete Trafos[i];
  }
}

TEST_F(PsnTreeTrafoInfo, InstancesOfAMultiQuantityRelationGoToItsRecordAndTheTableOnly) {
  // One relation for Bolt.1 (index 5, PDM at x 1) and Bolt.2 (index 7, PDM
  // at x 2); both moved in CATIA, and Bolt.3 of another relation.
  std::vector<std::pair<std::string, std::string>> Entries;
  for (int e = 0; e < 16; e++) {
    const std::string Name = KDNPdmSessionUtil::GetCatiaMatrixAttr().ConvertToStdString() + kElements[e];
    Entries.push_back({Name, e == 12 ? "{1}{2}" : "{" + std::string(kIdentity[e]) + "}{" + kIdentity[e] + "}"});
  }
  Entries.push_back({KDNPdmSessionUtil::GetInstanceNamesKdnInfoAttr().ConvertToStdString(), "{Bolt.1}{Bolt.2}"});
  Entries.push_back({KDNPdmSessionUtil::GetMatrixIndicesAttr().ConvertToStdString(), "{5}{7}"});
  PsnTrafoFake* pBolt1 = Child("Bolt.1", 11, Entries, "RM");
  PsnTrafoFake* pBolt2 = Child("Bolt.2", 22, {}, nullptr);
  pBolt2->m_spLinkedPdmNode = pBolt1->m_spLinkedPdmNode;
  Child("Bolt.3", 33, MatrixAt("3"), "RS");

  unsigned char bChanged = 7;
  EXPECT_EQ("ok", Outcome(KDNPsnTreeUtil::TrafoMatrixHasChanged(CATIProduct_var(static_cast<CATIProduct*>(pBolt1)),
                                                                &bChanged)));
  EXPECT_EQ(FALSE, bChanged) << "an instance of a multi-quantity relation never comes back alone";

  CATListValCATBaseUnknown_var Relations;
  CATListPtrCATMathTransformation Trafos;
  CATListValKDNPartToPartRelInstanceInfo Records;
  CATHashTabKDNHashTableNvSetValue Table(KDNHashTableNvSetValue::Hash, KDNHashTableNvSetValue::Compare, 20);
  EXPECT_EQ("ok", Outcome(KDNPsnTreeUtil::GetTrafoInfoOfPsnObject(m_spAsm, &Relations, &Trafos, &Records, &Table)));
  ASSERT_EQ(1, Relations.Size()) << "Bolt.3 only";
  ASSERT_EQ(1, Records.Size()) << "one record for the relation";
  CATListPtrCATMathTransformation RecordTrafos;
  CATRawCollint Indices;
  CATListValCATUnicodeString Names;
  ASSERT_EQ(S_OK, Records[1].GetTrafoMatrixInfos(&RecordTrafos, &Indices, &Names));
  ASSERT_EQ(2, Names.Size());
  EXPECT_EQ("Bolt.1", Names[1].ConvertToStdString());
  EXPECT_EQ("Bolt.2", Names[2].ConvertToStdString());
  EXPECT_EQ(5, Indices[1]);
  EXPECT_EQ(7, Indices[2]);
  CATUnicodeString usValue;
  EXPECT_EQ(S_OK, KDNHtUtil::GetValue(Table, "RM", "Bolt.2", &usValue));
  EXPECT_EQ("Bolt.2", usValue.ConvertToStdString());
  // The caller owns what it was handed.
  KDNHashTableUtil::RemoveAll(&Table, 1);
  for (int i = 1; i <= Trafos.Size(); i++) delete Trafos[i];
  for (int i = 1; i <= RecordTrafos.Size(); i++) delete RecordTrafos[i];
  EXPECT_EQ(kdn_test::kAssertionFailed + "pTrafos != NULL",
            Outcome(KDNPsnTreeUtil::GetTrafoInfoOfPsnObject(m_spAsm, &Relations, nullptr, nullptr, nullptr)));
}

}  // namespace psntree_trafoinfo_test
