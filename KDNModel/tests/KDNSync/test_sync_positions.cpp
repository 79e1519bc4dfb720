// Instance positions from PDM: the matrix of the instance's relation, of an
// object node or of a matrix text, compared with the position in the father
// at 1e-7 and applied through the product tree's move; the conversion below a
// father that the PDM structure does not know. Real relations read into the
// session's container, real stand-in product documents.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "CATIMovable.h"
#include "CATMathTransformation.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSyncTestFixture.h"
#include "KDNSyncUtil.h"

namespace sync_positions_test {

using kdn_test::Outcome;
typedef kdn_sync_test::NameValues Entries;

const char* const kElements[16] = {"11", "12", "13", "14", "21", "22", "23", "24",
                                   "31", "32", "33", "34", "41", "42", "43", "44"};
// A quarter turn about z (not its own transpose) moved by (10, -2, 0.25), a
// quarter turn about x moved by (1, 2, 3), and the identity.
const double kTurnZ[12] = {0, 1, 0, -1, 0, 0, 0, 0, 1, 10, -2, 0.25};
const double kTurnX[12] = {1, 0, 0, 0, 0, 1, 0, -1, 0, 1, 2, 3};
const double kIdentity[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};

std::string Number(double d, int iPrecision = 17) {
  std::ostringstream Out;
  Out.precision(iPrecision);
  Out << d;
  return Out.str();
}

// The sixteen texts of the 4 x 4 matrix of twelve coefficients.
std::vector<std::string> MatrixTexts(const double iCoef[12]) {
  std::vector<std::string> Texts;
  int c = 0;
  for (int e = 0; e < 16; e++) Texts.push_back(e % 4 == 3 ? (e == 15 ? "1" : "0") : Number(iCoef[c++]));
  return Texts;
}

Entries MatrixEntries(const std::vector<std::string>& iTexts) {
  Entries Result;
  const std::string Base = KDNPdmSessionUtil::GetCatiaMatrixAttr().ConvertToStdString();
  for (int e = 0; e < 16; e++) Result.push_back({Base + kElements[e], iTexts[e]});
  return Result;
}

std::string Join(const std::vector<std::string>& iTexts) {
  std::string Text;
  for (const std::string& s : iTexts) Text += (Text.empty() ? "" : " ") + s;
  return Text;
}

std::string Coefficients(const double iCoef[12]) {
  std::string Text;
  for (int i = 0; i < 12; i++) Text += (i ? " " : "") + Number(std::fabs(iCoef[i]) < 1e-12 ? 0.0 : iCoef[i], 12);
  return Text;
}

// CATIA: TOP holding PartA.1 and PartA.2 (PARTA) and Sub.1 (SUB), which
// holds PartB.1 (PARTB); PartB.1 is taken as TOP sees it (below Sub.1). PDM:
// the files TOP and PARTA; each test reads the relations and objects it
// places from.
class SyncPositionsTest : public SyncTest {
 protected:
  void Build() {
    LoadPdm(
        "FT (CATProduct file TOP.CATProduct, pn=TOP)\n"
        "FA (CATPart file PARTA.CATPart, pn=PARTA)\n");
    BuildCatia(
        "TOP.CATProduct\n"
        "  PartA.1 PARTA.CATPart\n"
        "  PartA.2 PARTA.CATPart\n"
        "  Sub.1 SUB.CATProduct\n"
        "    PartB.1 PARTB.CATPart\n");
    m_spPartA1 = Product("PartA.1");
    m_spPartA2 = Product("PartA.2");
    m_spSub1 = Product("Sub.1");
    m_spPartB1 = Product("Sub.1/PartB.1");
    m_spSubRef = m_spSub1->GetReferenceProduct();
    m_pSubDoc = kdn_sync_test::DocumentOf(m_spSub1);
    m_pPartADoc = kdn_sync_test::DocumentOf(m_spPartA1);
    ASSERT_TRUE(!!m_spSubRef && m_pSubDoc && m_pPartADoc);
    Clean();
  }
  void TearDown() override {
    m_spPartA1 = m_spPartA2 = m_spSub1 = m_spPartB1 = m_spSubRef = NULL_var;
    SyncTest::TearDown();
  }
  void Clean() {
    for (CATDocument* pDocument : {m_pRootDocument, m_pSubDoc, m_pPartADoc})
      if (pDocument) pDocument->SetDirty(FALSE);
  }
  // The entries as items of a description ("NAME=VALUE, ...").
  static std::string Items(const Entries& iEntries) {
    std::string Text;
    for (const auto& Entry : iEntries) Text += ", " + Entry.first + "=" + Entry.second;
    return Text;
  }
  // A relation TOP -> PARTA of that key read into the session's graph,
  // carrying iEntries as its KdnInfo.
  KDNIPdmNode_var Relation(const std::string& iKey, const Entries& iEntries) {
    LoadPdm("FT -[CAD | key=" + iKey + Items(iEntries) + "]-> FA\n");
    return Pdm(iKey);
  }
  KDNIPdmNode_var Object(const std::string& iKey, const Entries& iEntries) {
    LoadPdm(iKey + " (Component" + Items(iEntries) + ")\n");
    return Pdm(iKey);
  }
  // The position of the instance in its father (as the father's reference
  // holds it).
  static std::string Position(const CATIProduct_var& iInstance) {
    double c[12];
    CATIMovable_var(iInstance)->GetPosition(NULL_var, TRUE).GetCoef(c);
    return Coefficients(c);
  }
  static void Place(const CATIProduct_var& iInstance, const double iCoef[12]) {
    ASSERT_EQ(S_OK, CATIMovable_var(iInstance)->SetPosition(CATMathTransformation(iCoef), NULL_var));
  }
  static std::string Set(const KDNIPdmNode_var& iNode, CATIProduct_var iProduct, const std::string& iText = "") {
    return Outcome(KDNSyncUtil::SetTransformationMatrix(iNode, &iProduct, iText.c_str()));
  }

  CATIProduct_var m_spPartA1, m_spPartA2, m_spSub1, m_spPartB1, m_spSubRef;
  CATDocument* m_pSubDoc = nullptr;
  CATDocument* m_pPartADoc = nullptr;
};

// One table over the PDM side: what counts as a matrix, what moves and what
// marks the assembly modified.
TEST_F(SyncPositionsTest, TheRelationsMatrixMovesTheInstanceOnlyWhenItDiffers) {
  Build();
  std::vector<std::string> Within = MatrixTexts(kTurnZ);
  Within[12] = "10.00000005";  // 5e-8 off
  std::vector<std::string> Outside = MatrixTexts(kTurnZ);
  Outside[12] = "10.0000002";  // 2e-7 off
  std::vector<std::string> Unreadable = MatrixTexts(kTurnX), WithNan = MatrixTexts(kTurnX),
                           WithInf = MatrixTexts(kTurnX);
  Unreadable[5] = "abc";
  WithNan[10] = "nan";
  WithInf[13] = "inf";
  Entries EmptyEleven = MatrixEntries(MatrixTexts(kTurnX));
  EmptyEleven[0].second = "";
  Entries NoEleven = MatrixEntries(MatrixTexts(kTurnX));
  NoEleven.erase(NoEleven.begin());
  // Two instances of one relation, neither of them PartA.1.
  Entries Multi;
  for (int e = 0; e < 16; e++) {
    const std::string Turned = MatrixTexts(kTurnX)[e];
    Multi.push_back({KDNPdmSessionUtil::GetCatiaMatrixAttr().ConvertToStdString() + kElements[e],
                     "{" + Turned + "}{" + Turned + "}"});
  }
  Multi.push_back({"CatiaInstanceNames", "{Other.1}{Other.2}"});
  Multi.push_back({"CatiaMatrixIndices", "{1}{2}"});
  Entries MultiKnown = Multi;
  MultiKnown[MultiKnown.size() - 2].second = "{Other.1}{PartA.1}";

  struct Row {
    const char* name;
    Entries entries;
    std::string position;  // PartA.1 after the call
    bool dirty;
  };
  const std::string Z = Coefficients(kTurnZ), X = Coefficients(kTurnX), I = Coefficients(kIdentity);
  const std::vector<Row> Rows = {
      {"no element 11", NoEleven, Z, false},
      {"element 11 empty", EmptyEleven, Z, false},
      {"the same position", MatrixEntries(MatrixTexts(kTurnZ)), Z, false},
      {"5e-8 off", MatrixEntries(Within), Z, false},
      {"2e-7 off", MatrixEntries(Outside), "0 1 0 -1 0 0 0 0 1 10.0000002 -2 0.25", true},
      {"another position", MatrixEntries(MatrixTexts(kTurnX)), X, true},
      // No valid matrix: the instance stays where it is, no failure.
      {"element 22 no number", MatrixEntries(Unreadable), Z, false},
      {"element 33 nan", MatrixEntries(WithNan), Z, false},
      {"element 42 inf", MatrixEntries(WithInf), Z, false},
      // A multi-quantity relation that does not know the instance: identity.
      {"multi-quantity, unknown instance", Multi, I, true},
      {"multi-quantity, known instance", MultiKnown, X, true},
  };
  int iKey = 0;
  for (const Row& row : Rows) {
    SCOPED_TRACE(row.name);
    Place(m_spPartA1, kTurnZ);
    Clean();
    const KDNIPdmNode_var spRel = Relation("R" + std::to_string(++iKey), row.entries);
    ASSERT_TRUE(!!spRel);
    EXPECT_EQ("ok", Set(spRel, m_spPartA1));
    EXPECT_EQ(row.position, Position(m_spPartA1));
    EXPECT_EQ(row.dirty, m_pRootDocument->IsDirty() ? true : false);
    EXPECT_EQ(Coefficients(kIdentity), Position(m_spPartA2)) << "the other instance of PART-A";
    EXPECT_FALSE(m_pPartADoc->IsDirty());
  }
}

// Without a PDM node the matrix text decides; an object node carries its
// own entries.
TEST_F(SyncPositionsTest, AMatrixTextNeedsTheFifteenNumbersItReads) {
  Build();
  const std::string Turned = Join(MatrixTexts(kTurnX));
  std::vector<std::string> Short = MatrixTexts(kTurnX);
  Short.pop_back();
  std::vector<std::string> WithNan = MatrixTexts(kTurnX);
  WithNan[2] = "nan";
  struct Row {
    const char* name;
    std::string text, outcome, position;
  };
  const std::string Z = Coefficients(kTurnZ);
  const std::vector<Row> Rows = {
      {"empty", "", "ok", Z},
      {"sixteen numbers", Turned, "ok", Coefficients(kTurnX)},
      // The sixteenth item (column 4) and items after it are not read.
      {"fifteen numbers", Join(Short), "ok", Coefficients(kTurnX)},
      {"seventeen numbers", Turned + " 0", "ok", Coefficients(kTurnX)},
      {"nan", Join(WithNan), "HResultFailedERR_1001 KDNInfoUtil::GetCatiaMatrixFromPdm", Z},
  };
  for (const Row& row : Rows) {
    SCOPED_TRACE(row.name);
    Place(m_spPartA1, kTurnZ);
    Clean();
    EXPECT_EQ(row.outcome, Set(KDNIPdmNode_var(), m_spPartA1, row.text));
    EXPECT_EQ(row.position, Position(m_spPartA1));
    EXPECT_EQ(row.position != Z, m_pRootDocument->IsDirty() ? true : false);
  }

  Place(m_spPartA1, kTurnZ);
  EXPECT_EQ("ok", Set(Object("O1", MatrixEntries(MatrixTexts(kTurnX))), m_spPartA1));
  EXPECT_EQ(Coefficients(kTurnX), Position(m_spPartA1));
  // An object node's unreadable matrix fails the step; nothing moves.
  std::vector<std::string> Unreadable = MatrixTexts(kTurnZ);
  Unreadable[0] = "abc";
  EXPECT_EQ("HResultFailedERR_1001 KDNInfoUtil::GetCatiaMatrixFromPdm",
            Set(Object("O2", MatrixEntries(Unreadable)), m_spPartA1));
  EXPECT_EQ(Coefficients(kTurnX), Position(m_spPartA1));

  // A root has no father to stand in; the arguments are checked first.
  Clean();
  EXPECT_EQ("ok", Set(KDNIPdmNode_var(), m_spRoot, Turned));
  EXPECT_FALSE(m_pRootDocument->IsDirty());
  EXPECT_EQ("AssertionFailedERR_1003 pspIProduct != NULL",
            Outcome(KDNSyncUtil::SetTransformationMatrix(KDNIPdmNode_var(), nullptr, Turned.c_str())));
  EXPECT_EQ("NoInterfaceERR_1002 *pspIProduct", Set(KDNIPdmNode_var(), CATIProduct_var(), Turned));
}

// Below a father that stands for no PDM level the PDM matrix is the
// position in the next real ancestor: the instance goes to
// inverse(father's position) * PDM matrix (the PDM placement first, then the
// way back from the ancestor's frame into the father's), so that the father
// placed where it is carries the instance to where PDM has it. Both turns are
// not their own transposes, so a transposed product or a swapped order would
// show.
TEST_F(SyncPositionsTest, BelowASkippedFatherThePdmMatrixIsConverted) {
  UseBehaviors("<catiaNodeBehavior catiaNodeType=\"CATProduct\" partNumberPrefix=\"SU\" behavior=\"SkipNode\"/>");
  // The behaviours are read again once the process state is released, which
  // also lets go of the session object and the login: both back.
  KDNGlobVarsUtil::SetGlobalInterfaceStandIn(m_pGlobal);
  KDNGlobVarsUtil::SetLoginOk(TRUE);
  Build();
  Place(m_spSub1, kTurnX);
  Clean();
  const CATIProduct_var spPartB1InSub = m_spPartB1->FindInstance(m_spSubRef);
  ASSERT_TRUE(!!spPartB1InSub);

  EXPECT_EQ("ok", Set(Relation("R1", MatrixEntries(MatrixTexts(kTurnZ))), m_spPartB1));
  // inverse(X): the turn back about x, rows (1 0 0) (0 0 -1) (0 1 0), and
  //   the translation -(1 2 3) * that turn = (-1 -3 2); after Z (Z's matrix
  //   times it): rows (0 0 -1) (-1 0 0) (0 1 0), translation (10 -2 0.25) *
  //   the turn back + (-1 -3 2) = (10 0.25 2) + (-1 -3 2).
  EXPECT_EQ("0 0 -1 -1 0 0 0 1 0 9 -2.75 4", Position(spPartB1InSub));
  EXPECT_TRUE(m_pSubDoc->IsDirty());
  EXPECT_FALSE(m_pRootDocument->IsDirty());
  EXPECT_EQ(
      "TOP [CATProduct]\n"
      "  PartA.1 -> PARTA [CATPart]\n"
      "  PartA.2 -> PARTA [CATPart]\n"
      "  Sub.1 -> SUB [CATProduct] {SkipNode} @(1 0 0 0 0 1 0 -1 0 1 2 3) dirty\n"
      "    PartB.1 -> PARTB [CATPart] @(0 0 -1 -1 0 0 0 1 0 9 -2.75 4)\n",
      ProductTree());
  // Placed below the father, the instance stands where PDM wants it: every
  // point of it, carried into the father and from there into TOP (a point
  // goes to (x y z 1) times the matrix of the text form).
  double dNow[12];
  CATIMovable_var(spPartB1InSub)->GetPosition(NULL_var, TRUE).GetCoef(dNow);
  const auto Apply = [](const double c[12], const std::vector<double>& p) {
    std::vector<double> q(3);
    for (int j = 0; j < 3; j++) q[j] = p[0] * c[j] + p[1] * c[3 + j] + p[2] * c[6 + j] + c[9 + j];
    return q;
  };
  for (const std::vector<double>& Point : {std::vector<double>{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {2, -3, 5}}) {
    const std::vector<double> InTop = Apply(kTurnX, Apply(dNow, Point)), Wanted = Apply(kTurnZ, Point);
    for (int j = 0; j < 3; j++) EXPECT_NEAR(Wanted[j], InTop[j], 1e-12) << Point[0] << " " << Point[1] << " " << j;
  }
  double dInAsm[12];
  (CATMathTransformation(kTurnX) * CATMathTransformation(dNow)).GetCoef(dInAsm);
  EXPECT_EQ(Coefficients(kTurnZ), Coefficients(dInAsm));

  // Once there, nothing moves again.
  Clean();
  EXPECT_EQ("ok", Set(Relation("R2", MatrixEntries(MatrixTexts(kTurnZ))), m_spPartB1));
  EXPECT_FALSE(m_pSubDoc->IsDirty());
  // The raw PDM matrix is compared first: equal to the position, no move.
  EXPECT_EQ("ok", Set(KDNIPdmNode_var(), m_spPartB1, "0 0 -1 0 -1 0 0 0 0 1 0 0 9 -2.75 4 1"));
  EXPECT_EQ("0 0 -1 -1 0 0 0 1 0 9 -2.75 4", Position(spPartB1InSub));
  EXPECT_FALSE(m_pSubDoc->IsDirty());

  // A father that cannot be inverted gives no position to convert.
  const double kFlat[12] = {1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
  Place(m_spSub1, kFlat);
  Clean();
  EXPECT_EQ("AssertionFailedERR_1003 SUCCEEDED(CATMathTransformation(dFather).ComputeInverse(FatherInverse))",
            Set(Relation("R3", MatrixEntries(MatrixTexts(kTurnX))), m_spPartB1));
  EXPECT_EQ("0 0 -1 -1 0 0 0 1 0 9 -2.75 4", Position(spPartB1InSub));
  EXPECT_FALSE(m_pSubDoc->IsDirty());
}

// A father that the PDM structure ignores converts the matrix as a skipped
// one does: the instance below it ends where PDM has it in TOP.
TEST_F(SyncPositionsTest, BelowAnIgnoredFatherThePdmMatrixIsConvertedToo) {
  UseBehaviors("<catiaNodeBehavior catiaNodeType=\"CATProduct\" partNumberPrefix=\"SU\" behavior=\"IgnoreNode\"/>");
  KDNGlobVarsUtil::SetGlobalInterfaceStandIn(m_pGlobal);
  KDNGlobVarsUtil::SetLoginOk(TRUE);
  Build();
  Place(m_spSub1, kTurnX);
  Clean();
  const CATIProduct_var spPartB1InSub = m_spPartB1->FindInstance(m_spSubRef);
  ASSERT_TRUE(!!spPartB1InSub);
  EXPECT_EQ("ok", Set(Relation("R1", MatrixEntries(MatrixTexts(kTurnZ))), m_spPartB1));
  EXPECT_EQ("0 0 -1 -1 0 0 0 1 0 9 -2.75 4", Position(spPartB1InSub));
  EXPECT_TRUE(m_pSubDoc->IsDirty());
  EXPECT_FALSE(m_pRootDocument->IsDirty());
}

// Only "IgnoreNode" and "SkipNode" change the computation.
TEST_F(SyncPositionsTest, AnOrdinaryFatherTakesThePdmMatrixAsItIs) {
  Build();
  Place(m_spSub1, kTurnX);
  Clean();
  const CATIProduct_var spPartB1InSub = m_spPartB1->FindInstance(m_spSubRef);
  EXPECT_EQ("ok", Set(Relation("R1", MatrixEntries(MatrixTexts(kTurnZ))), m_spPartB1));
  EXPECT_EQ(Coefficients(kTurnZ), Position(spPartB1InSub));
  EXPECT_TRUE(m_pSubDoc->IsDirty());
}

}  // namespace sync_positions_test
