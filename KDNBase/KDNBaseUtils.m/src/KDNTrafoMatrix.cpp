// The placement of a product instance in its PDM and its CATIA form.

#include "KDNTrafoMatrix.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNLocale.h"
#include "KDNStringUtil.h"

namespace {

// Position of CATIA value i (0 to 11) in the sixteen texts, row by row: the
// rotation in rows 1 to 3, the translation in row 4, never the fourth column.
int PdmIndexOfCatiaValue(int i) { return (i / 3) * 4 + i % 3; }

// "11", "12", ... "44" for the text at position iIndex (0 to 15).
const char* ElementName(int iIndex)
{
  static const char* const Names[16] = {"11", "12", "13", "14", "21", "22", "23", "24",
                                        "31", "32", "33", "34", "41", "42", "43", "44"};
  return Names[iIndex];
}

// The number as "%.16g" writes it (numeric locale "C" in force).
CATUnicodeString FormatValue(double dValue, int* pBuilt)
{
  CATUnicodeString usValue;
  if (usValue.BuildFromNum(dValue, "%.16g")) (*pBuilt)++;
  return usValue.Strip(CATUnicodeString::CATStripModeBoth);
}

}  // namespace

KDNTrafoMatrix::KDNTrafoMatrix()
{
  for (double& dValue : m_MatrixValues) dValue = 0.0;
}

KDNTrafoMatrix::KDNTrafoMatrix(const KDNTrafoMatrix& iOther)
    : m_usMatrix11Value(iOther.m_usMatrix11Value),
      m_usMatrix12Value(iOther.m_usMatrix12Value),
      m_usMatrix13Value(iOther.m_usMatrix13Value),
      m_usMatrix14Value(iOther.m_usMatrix14Value),
      m_usMatrix21Value(iOther.m_usMatrix21Value),
      m_usMatrix22Value(iOther.m_usMatrix22Value),
      m_usMatrix23Value(iOther.m_usMatrix23Value),
      m_usMatrix24Value(iOther.m_usMatrix24Value),
      m_usMatrix31Value(iOther.m_usMatrix31Value),
      m_usMatrix32Value(iOther.m_usMatrix32Value),
      m_usMatrix33Value(iOther.m_usMatrix33Value),
      m_usMatrix34Value(iOther.m_usMatrix34Value),
      m_usMatrix41Value(iOther.m_usMatrix41Value),
      m_usMatrix42Value(iOther.m_usMatrix42Value),
      m_usMatrix43Value(iOther.m_usMatrix43Value),
      m_usMatrix44Value(iOther.m_usMatrix44Value)
{
  for (int i = 0; i < 12; i++) m_MatrixValues[i] = iOther.m_MatrixValues[i];
}

KDNTrafoMatrix& KDNTrafoMatrix::operator=(const KDNTrafoMatrix& iOther)
{
  if (this == &iOther) return *this;
  for (int i = 0; i < 16; i++) *PdmValue(i) = *iOther.PdmValue(i);
  for (int i = 0; i < 12; i++) m_MatrixValues[i] = iOther.m_MatrixValues[i];
  return *this;
}

KDNTrafoMatrix::~KDNTrafoMatrix() = default;

CATUnicodeString* KDNTrafoMatrix::PdmValue(int iIndex)
{
  CATUnicodeString* const Values[16] = {
      &m_usMatrix11Value, &m_usMatrix12Value, &m_usMatrix13Value, &m_usMatrix14Value,
      &m_usMatrix21Value, &m_usMatrix22Value, &m_usMatrix23Value, &m_usMatrix24Value,
      &m_usMatrix31Value, &m_usMatrix32Value, &m_usMatrix33Value, &m_usMatrix34Value,
      &m_usMatrix41Value, &m_usMatrix42Value, &m_usMatrix43Value, &m_usMatrix44Value};
  return Values[iIndex];
}

const CATUnicodeString* KDNTrafoMatrix::PdmValue(int iIndex) const
{
  return const_cast<KDNTrafoMatrix*>(this)->PdmValue(iIndex);
}

HRESULT KDNTrafoMatrix::SetCatiaMatrixValues(const double iMatrixValues[12])
{
  KDN_DEBUG_SCOPE("KDNTrafoMatrix::SetCatiaMatrixValues");
  for (int i = 0; i < 12; i++) m_MatrixValues[i] = iMatrixValues[i];

  CATUnicodeString usValues[16];
  int Built = 0;
  {
    KDNLocale Locale;
    int iCatiaValue = 0;
    for (int i = 0; i < 16; i++) {
      if (i == 15) {
        usValues[i] = FormatValue(1.0, &Built);
      } else if (i % 4 == 3) {
        usValues[i] = FormatValue(0.0, &Built);
      } else {
        usValues[i] = FormatValue(m_MatrixValues[iCatiaValue++], &Built);
        if (usValues[i] == "0")
          usValues[i] = "0.0";
        else if (usValues[i] == "1")
          usValues[i] = "1.0";
      }
    }
  }
  KDN_CHECK_ASSERT(Built == 16);
  for (int i = 0; i < 16; i++) *PdmValue(i) = usValues[i];
  KDN_RETURN_OK;
}

HRESULT KDNTrafoMatrix::GetCatiaMatrixValues(double oMatrixValues[12]) const
{
  KDN_DEBUG_SCOPE("KDNTrafoMatrix::GetCatiaMatrixValues");
  for (int i = 0; i < 12; i++) oMatrixValues[i] = m_MatrixValues[i];
  KDN_RETURN_OK;
}

HRESULT KDNTrafoMatrix::SetPdmMatrixValues(
    const CATUnicodeString& usMatrix11Value, const CATUnicodeString& usMatrix12Value,
    const CATUnicodeString& usMatrix13Value, const CATUnicodeString& usMatrix14Value,
    const CATUnicodeString& usMatrix21Value, const CATUnicodeString& usMatrix22Value,
    const CATUnicodeString& usMatrix23Value, const CATUnicodeString& usMatrix24Value,
    const CATUnicodeString& usMatrix31Value, const CATUnicodeString& usMatrix32Value,
    const CATUnicodeString& usMatrix33Value, const CATUnicodeString& usMatrix34Value,
    const CATUnicodeString& usMatrix41Value, const CATUnicodeString& usMatrix42Value,
    const CATUnicodeString& usMatrix43Value, const CATUnicodeString& usMatrix44Value)
{
  KDN_DEBUG_SCOPE("KDNTrafoMatrix::SetPdmMatrixValues");
  const CATUnicodeString* const Given[16] = {
      &usMatrix11Value, &usMatrix12Value, &usMatrix13Value, &usMatrix14Value,
      &usMatrix21Value, &usMatrix22Value, &usMatrix23Value, &usMatrix24Value,
      &usMatrix31Value, &usMatrix32Value, &usMatrix33Value, &usMatrix34Value,
      &usMatrix41Value, &usMatrix42Value, &usMatrix43Value, &usMatrix44Value};
  // Copied first: an argument may be one of this record's own texts.
  CATUnicodeString usValues[16];
  for (int i = 0; i < 16; i++) usValues[i] = *Given[i];
  for (int i = 0; i < 16; i++) *PdmValue(i) = usValues[i];

  KDNLocale Locale;
  for (int i = 0; i < 12; i++) {
    const int iPdmIndex = PdmIndexOfCatiaValue(i);
    double dValue = 0.0;
    if (KDNStringUtil::ReadFiniteNumber(*PdmValue(iPdmIndex), &dValue) == 1) {
      m_MatrixValues[i] = dValue;
      continue;
    }
    KDN_TRACE("matrix element ", ElementName(iPdmIndex), " '", *PdmValue(iPdmIndex),
              "' is no number (value index ", i, ")");
    CATUnicodeString usCondition("m_usMatrix");
    usCondition += ElementName(iPdmIndex);
    usCondition += "Value.ConvertToNum(&m_MatrixValues[";
    CATUnicodeString usIndex;
    usIndex.BuildFromNum(i);
    usCondition += usIndex;
    usCondition += "], \"%le\") == 1";
    return KDNErrorUtil::AssertionFailedReturn(usCondition.ConvertToChar(), __FILE__, __LINE__);
  }
  KDN_RETURN_OK;
}

HRESULT KDNTrafoMatrix::GetPdmMatrixValues(
    CATUnicodeString* pusMatrix11Value, CATUnicodeString* pusMatrix12Value, CATUnicodeString* pusMatrix13Value,
    CATUnicodeString* pusMatrix14Value, CATUnicodeString* pusMatrix21Value, CATUnicodeString* pusMatrix22Value,
    CATUnicodeString* pusMatrix23Value, CATUnicodeString* pusMatrix24Value, CATUnicodeString* pusMatrix31Value,
    CATUnicodeString* pusMatrix32Value, CATUnicodeString* pusMatrix33Value, CATUnicodeString* pusMatrix34Value,
    CATUnicodeString* pusMatrix41Value, CATUnicodeString* pusMatrix42Value, CATUnicodeString* pusMatrix43Value,
    CATUnicodeString* pusMatrix44Value) const
{
  KDN_DEBUG_SCOPE("KDNTrafoMatrix::GetPdmMatrixValues");
  CATUnicodeString* const Outputs[16] = {
      pusMatrix11Value, pusMatrix12Value, pusMatrix13Value, pusMatrix14Value,
      pusMatrix21Value, pusMatrix22Value, pusMatrix23Value, pusMatrix24Value,
      pusMatrix31Value, pusMatrix32Value, pusMatrix33Value, pusMatrix34Value,
      pusMatrix41Value, pusMatrix42Value, pusMatrix43Value, pusMatrix44Value};
  bool bAllGiven = true;
  for (CATUnicodeString* pusOutput : Outputs)
    if (!pusOutput) bAllGiven = false;
  KDN_CHECK_ASSERT(bAllGiven);
  for (int i = 0; i < 16; i++) *Outputs[i] = *PdmValue(i);
  KDN_RETURN_OK;
}

unsigned char KDNTrafoMatrix::GetMatrixNeverSaved() const
{
  static const char* const BareIdentity[16] = {"1", "0", "0", "0", "0", "1", "0", "0",
                                               "0", "0", "1", "0", "0", "0", "0", "1"};
  bool bBareIdentity = true;
  for (int i = 0; i < 16; i++) {
    if (PdmValue(i)->IsNull()) return 1;
    if (*PdmValue(i) != BareIdentity[i]) bBareIdentity = false;
  }
  return bBareIdentity ? 1 : 0;
}

HRESULT KDNTrafoMatrix::Print() const
{
  KDN_DEBUG_SCOPE("KDNTrafoMatrix::Print");
  if (!KDNDebugUtil::IsTraceOn()) KDN_RETURN_OK;

  KDNDebugUtil::WriteLine("Matrix String Values:");
  for (int iRow = 0; iRow < 4; iRow++)
    KDNDebugUtil::WriteLine("[", *PdmValue(iRow * 4), "] [", *PdmValue(iRow * 4 + 1), "] [",
                            *PdmValue(iRow * 4 + 2), "] [", *PdmValue(iRow * 4 + 3), "]");

  CATUnicodeString usValues[12];
  {
    KDNLocale Locale;
    for (int i = 0; i < 12; i++) usValues[i].BuildFromNum(m_MatrixValues[i], "%.16g");
  }
  KDNDebugUtil::WriteLine("Matrix Float Values:");
  for (int iRow = 0; iRow < 4; iRow++)
    KDNDebugUtil::WriteLine("[", usValues[iRow * 3], "] [", usValues[iRow * 3 + 1], "] [", usValues[iRow * 3 + 2],
                            "]");
  KDNDebugUtil::WriteLine("");
  KDN_RETURN_OK;
}

int KDNTrafoMatrix::operator==(const KDNTrafoMatrix& iOther) const
{
  for (int i = 0; i < 12; i++)
    if (!(m_MatrixValues[i] == iOther.m_MatrixValues[i])) return 0;
  return 1;
}

int KDNTrafoMatrix::operator!=(const KDNTrafoMatrix& iOther) const { return *this == iOther ? 0 : 1; }
