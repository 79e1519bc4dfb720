// The transformation matrix record: the CATIA form (twelve values) and the
// PDM form (sixteen texts) converted into each other.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "CATListValKDNTrafoMatrix.h"
#include "CATNumericLocale.h"
#include "KDNDumpTestSupport.h"
#include "KDNTrafoMatrix.h"

namespace {

struct Pdm {
  std::string s[16];
};

Pdm PdmOf(const KDNTrafoMatrix& Matrix)
{
  CATUnicodeString v[16];
  EXPECT_EQ(S_OK, Matrix.GetPdmMatrixValues(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9],
                                            &v[10], &v[11], &v[12], &v[13], &v[14], &v[15]));
  Pdm Result;
  for (int i = 0; i < 16; i++) Result.s[i] = v[i].ConvertToStdString();
  return Result;
}

HRESULT SetPdm(KDNTrafoMatrix& Matrix, const char* const s[16])
{
  CATUnicodeString v[16];
  for (int i = 0; i < 16; i++) v[i] = s[i];
  return Matrix.SetPdmMatrixValues(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12],
                                   v[13], v[14], v[15]);
}

void ExpectSameValues(const double (&Actual)[12], const double (&Expected)[12], const char* iCase)
{
  for (int i = 0; i < 12; i++) {
    EXPECT_EQ(Actual[i], Expected[i]) << iCase << ", value " << i;
    EXPECT_EQ(std::signbit(Actual[i]), std::signbit(Expected[i])) << iCase << ", sign of value " << i;
  }
}

const double s_Third = 1.0 / 3.0;

}  // namespace

// The conversions between the two forms, one row per placement: the CATIA
// values, the PDM texts written from them (rotation in rows 1 to 3,
// translation in row 4, fourth column 0 0 0 1), and the values read back
// from those texts.
TEST(KDNTrafoMatrix, ConvertsBetweenTheCatiaAndThePdmForm)
{
  struct Row {
    const char* pcCase;
    double Catia[12];
    const char* Pdm[16];
    double ReadBack[12];
  } Rows[] = {
      {"identity",
       {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0},
       {"1.0", "0.0", "0.0", "0", "0.0", "1.0", "0.0", "0", "0.0", "0.0", "1.0", "0", "0.0", "0.0", "0.0", "1"},
       {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}},
      {"moved by 100 along the first axis",
       {1, 0, 0, 0, 1, 0, 0, 0, 1, 100, 0, 0},
       {"1.0", "0.0", "0.0", "0", "0.0", "1.0", "0.0", "0", "0.0", "0.0", "1.0", "0", "100", "0.0", "0.0", "1"},
       {1, 0, 0, 0, 1, 0, 0, 0, 1, 100, 0, 0}},
      {"quarter turn about the third axis, moved",
       {0, -1, 0, 1, 0, 0, 0, 0, 1, -2.5, 0.1, 12.75},
       {"0.0", "-1", "0.0", "0", "1.0", "0.0", "0.0", "0", "0.0", "0.0", "1.0", "0", "-2.5", "0.1", "12.75", "1"},
       {0, -1, 0, 1, 0, 0, 0, 0, 1, -2.5, 0.1, 12.75}},
      {"sixteen digits, exponents and negative zero",
       {s_Third, 1e21, -0.0, 2.5, 1e-7, -1e300, 0.5, 0.25, 1, 123456789.125, -0.001, 7},
       {"0.3333333333333333", "1e+21", "-0", "0", "2.5", "1e-07", "-1e+300", "0", "0.5", "0.25", "1.0", "0",
        "123456789.125", "-0.001", "7", "1"},
       {s_Third, 1e21, -0.0, 2.5, 1e-7, -1e300, 0.5, 0.25, 1, 123456789.125, -0.001, 7}},
      {"more digits than sixteen are lost",
       {0.1 + 0.2, 1, 0, 0, 1, 0, 0, 0, 1, 1.0 / 7.0, 0, 0},
       {"0.3", "1.0", "0.0", "0", "0.0", "1.0", "0.0", "0", "0.0", "0.0", "1.0", "0", "0.1428571428571428", "0.0",
        "0.0", "1"},
       {0.3, 1, 0, 0, 1, 0, 0, 0, 1, 0.1428571428571428, 0, 0}},
  };
  for (const Row& r : Rows) {
    KDNTrafoMatrix Written;
    ASSERT_EQ(S_OK, Written.SetCatiaMatrixValues(r.Catia)) << r.pcCase;
    const Pdm Texts = PdmOf(Written);
    for (int i = 0; i < 16; i++) EXPECT_EQ(Texts.s[i], r.Pdm[i]) << r.pcCase << ", element " << (i / 4 + 1) << (i % 4 + 1);
    double Kept[12];
    Written.GetCatiaMatrixValues(Kept);
    ExpectSameValues(Kept, r.Catia, r.pcCase);
    EXPECT_FALSE(Written.GetMatrixNeverSaved()) << r.pcCase;

    KDNTrafoMatrix Read;
    ASSERT_EQ(S_OK, SetPdm(Read, r.Pdm)) << r.pcCase;
    double Values[12];
    Read.GetCatiaMatrixValues(Values);
    ExpectSameValues(Values, r.ReadBack, r.pcCase);
    const Pdm Stored = PdmOf(Read);
    for (int i = 0; i < 16; i++) EXPECT_EQ(Stored.s[i], r.Pdm[i]) << r.pcCase;
  }
}

TEST(KDNTrafoMatrix, KnowsAPlacementThatWasNeverSaved)
{
  KDNTrafoMatrix New;
  EXPECT_TRUE(New.GetMatrixNeverSaved());
  const Pdm Empty = PdmOf(New);
  for (const std::string& s : Empty.s) EXPECT_EQ(s, "");

  const char* BareIdentity[16] = {"1", "0", "0", "0", "0", "1", "0", "0", "0", "0", "1", "0", "0", "0", "0", "1"};
  KDNTrafoMatrix Server;
  ASSERT_EQ(S_OK, SetPdm(Server, BareIdentity));
  EXPECT_TRUE(Server.GetMatrixNeverSaved());
  double Values[12];
  Server.GetCatiaMatrixValues(Values);
  const double Identity[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  ExpectSameValues(Values, Identity, "bare identity");

  const char* OneEmpty[16] = {"1", "0", "0", "0", "0", "1", "0", "0", "0", "0", "1", "0", "5", "0", "0", ""};
  KDNTrafoMatrix Partly;
  ASSERT_EQ(S_OK, SetPdm(Partly, OneEmpty));  // element 44 is never read
  EXPECT_TRUE(Partly.GetMatrixNeverSaved());

  const char* Moved[16] = {"1", "0", "0", "0", "0", "1", "0", "0", "0", "0", "1", "0", "5", "0", "0", "1"};
  KDNTrafoMatrix Saved;
  ASSERT_EQ(S_OK, SetPdm(Saved, Moved));
  EXPECT_FALSE(Saved.GetMatrixNeverSaved());
}

TEST_F(KDNDumpTest, TrafoMatrixRefusesATextThatIsNoNumberAndKeepsTheLaterValues)
{
  KDNTrafoMatrix Matrix;
  const double Old[12] = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
  ASSERT_EQ(S_OK, Matrix.SetCatiaMatrixValues(Old));
  const char* Texts[16] = {"1", "2", "3", "0", "4", "abc", "6", "0", "7", "8", "9", "0", "10", "11", "12", "1"};
  const HRESULT hr = SetPdm(Matrix, Texts);
  EXPECT_TRUE(FAILED(hr));
  EXPECT_EQ(ErrorOf(hr), "AssertionFailedERR_1003 m_usMatrix22Value.ConvertToNum(&m_MatrixValues[4], \"%le\") == 1");
  double Values[12];
  Matrix.GetCatiaMatrixValues(Values);
  const double Expected[12] = {1, 2, 3, 4, 9, 9, 9, 9, 9, 9, 9, 9};
  ExpectSameValues(Values, Expected, "after the failure");
  EXPECT_EQ(PdmOf(Matrix).s[5], "abc");  // the texts stay as given
}

TEST_F(KDNDumpTest, TrafoMatrixGivesNoTextsToANullOutput)
{
  KDNTrafoMatrix Matrix;
  const double Identity[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  Matrix.SetCatiaMatrixValues(Identity);
  CATUnicodeString v[16];
  for (CATUnicodeString& s : v) s = "untouched";
  const HRESULT hr = Matrix.GetPdmMatrixValues(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9],
                                               &v[10], &v[11], &v[12], &v[13], &v[14], nullptr);
  EXPECT_EQ(ErrorOf(hr), "AssertionFailedERR_1003 bAllGiven");
  for (const CATUnicodeString& s : v) EXPECT_EQ(s.ConvertToStdString(), "untouched");
}

TEST(KDNTrafoMatrix, ConvertsWithADecimalPointWhateverTheUserLocale)
{
  const std::string CommaLocale = CATFindDecimalCommaLocale();
  if (CommaLocale.empty()) GTEST_SKIP() << "no locale with a decimal comma is installed";
  const std::string Saved = CATGetNumericLocale();
  ASSERT_TRUE(CATSetNumericLocale(CommaLocale.c_str()));

  KDNTrafoMatrix Matrix;
  const char* Texts[16] = {"0.5", "0", "0", "0", "0", "1", "0", "0", "0", "0", "1", "0", "2.25", "0", "0", "1"};
  EXPECT_EQ(S_OK, SetPdm(Matrix, Texts));
  double Values[12];
  Matrix.GetCatiaMatrixValues(Values);
  EXPECT_EQ(Values[0], 0.5);
  EXPECT_EQ(Values[9], 2.25);
  const double Written[12] = {0.5, 0, 0, 0, 1, 0, 0, 0, 1, -1.75, 0, 0};
  EXPECT_EQ(S_OK, Matrix.SetCatiaMatrixValues(Written));
  EXPECT_EQ(PdmOf(Matrix).s[0], "0.5");
  EXPECT_EQ(PdmOf(Matrix).s[12], "-1.75");
  EXPECT_EQ(CATGetDecimalPoint(), ',');  // the user's locale is back

  CATSetNumericLocale(Saved.c_str());
}

TEST(KDNTrafoMatrix, PlacementsAreEqualByTheirValuesAlone)
{
  const char* Bare[16] = {"1", "0", "0", "0", "0", "1", "0", "0", "0", "0", "1", "0", "0", "0", "0", "1"};
  KDNTrafoMatrix FromServer, Built;
  SetPdm(FromServer, Bare);
  const double Identity[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  Built.SetCatiaMatrixValues(Identity);
  EXPECT_TRUE(FromServer == Built);  // "1" and "1.0" are one placement

  const double NegativeZero[12] = {1, -0.0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  KDNTrafoMatrix Signed;
  Signed.SetCatiaMatrixValues(NegativeZero);
  EXPECT_TRUE(Signed == Built);

  const double WithNaN[12] = {std::numeric_limits<double>::quiet_NaN(), 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  KDNTrafoMatrix NaN;
  NaN.SetCatiaMatrixValues(WithNaN);
  EXPECT_TRUE(NaN != NaN);
  EXPECT_EQ(PdmOf(NaN).s[0], "nan");

  KDNTrafoMatrix Copy(Built), Assigned;
  Assigned = Signed;
  EXPECT_TRUE(Copy == Built);
  EXPECT_EQ(PdmOf(Copy).s[0], "1.0");
  EXPECT_EQ(PdmOf(Assigned).s[1], "-0");

  CATListValKDNTrafoMatrix List;
  List.Append(Built);
  List.Append(FromServer);
  List.Append(NaN);
  List.Append(NaN);
  EXPECT_EQ(List.RemoveDuplicates(), 1);  // the identity twice; NaN never equals
  EXPECT_EQ(List.Size(), 3);
}

TEST_F(KDNDumpTest, TrafoMatrixPrintsBothForms)
{
  const double Values[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0.5, -2, 3};
  KDNTrafoMatrix Matrix;
  Matrix.SetCatiaMatrixValues(Values);
  Output();
  EXPECT_EQ(S_OK, Matrix.Print());
  EXPECT_EQ(Output(),
            "Matrix String Values:\n"
            "[1.0] [0.0] [0.0] [0]\n"
            "[0.0] [1.0] [0.0] [0]\n"
            "[0.0] [0.0] [1.0] [0]\n"
            "[0.5] [-2] [3] [1]\n"
            "Matrix Float Values:\n"
            "[1] [0] [0]\n"
            "[0] [1] [0]\n"
            "[0] [0] [1]\n"
            "[0.5] [-2] [3]\n"
            "\n");
}
