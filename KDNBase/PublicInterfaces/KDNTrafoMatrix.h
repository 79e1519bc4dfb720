#ifndef KDNTrafoMatrix_h
#define KDNTrafoMatrix_h
// The placement of one product instance relative to its parent, in its two
// forms:
// - the PDM form, a 4 x 4 matrix of sixteen decimal texts as the PDM server
//   keeps it in the matrix attributes of a part-to-part relation (elements 11
//   to 44, row by row; the rotation in rows 1 to 3, the translation in row 4,
//   the fourth column "0", "0", "0", "1");
// - the CATIA form, the twelve coefficients of a CATIA transformation (nine
//   for the rotation, then the three translation components).
//
//   CATIA value  0  1  2  3  4  5  6  7  8  9 10 11
//   PDM element 11 12 13 21 22 23 31 32 33 41 42 43
//
// Only the two setters bring the forms into agreement: SetCatiaMatrixValues
// writes the texts from the values ("%.16g", "0" and "1" written as "0.0" and
// "1.0"), SetPdmMatrixValues reads the values from the texts
// (KDNStringUtil::ReadFiniteNumber: "." as decimal point, finite numbers
// only); both work the same whatever the user's locale says. A new record
// has sixteen empty texts and twelve zero values.
//
// Records compare equal when their twelve CATIA values are equal (exactly,
// as floating-point numbers: NaN never equals, 0 equals -0); the texts are
// not compared.

#include "CATUnicodeString.h"
#include "IUnknown.h"

class KDNTrafoMatrix {
 public:
  KDNTrafoMatrix();
  KDNTrafoMatrix(const KDNTrafoMatrix& iOther);
  KDNTrafoMatrix& operator=(const KDNTrafoMatrix& iOther);
  virtual ~KDNTrafoMatrix();

  // Stores the twelve values and writes the sixteen texts from them.
  HRESULT SetCatiaMatrixValues(const double iMatrixValues[12]);
  // Copies the twelve values out.
  HRESULT GetCatiaMatrixValues(double oMatrixValues[12]) const;

  // Stores the sixteen texts (elements 11 to 44, row by row) and reads the
  // twelve values from them. A text that is not a number fails the call with
  // an assertion error: the values before it are the new ones, those after
  // it keep their old contents; the texts stay as given.
  HRESULT SetPdmMatrixValues(const CATUnicodeString& usMatrix11Value, const CATUnicodeString& usMatrix12Value,
                             const CATUnicodeString& usMatrix13Value, const CATUnicodeString& usMatrix14Value,
                             const CATUnicodeString& usMatrix21Value, const CATUnicodeString& usMatrix22Value,
                             const CATUnicodeString& usMatrix23Value, const CATUnicodeString& usMatrix24Value,
                             const CATUnicodeString& usMatrix31Value, const CATUnicodeString& usMatrix32Value,
                             const CATUnicodeString& usMatrix33Value, const CATUnicodeString& usMatrix34Value,
                             const CATUnicodeString& usMatrix41Value, const CATUnicodeString& usMatrix42Value,
                             const CATUnicodeString& usMatrix43Value, const CATUnicodeString& usMatrix44Value);
  // Copies the sixteen texts out; with any output null nothing is copied and
  // the call fails with an assertion error.
  HRESULT GetPdmMatrixValues(CATUnicodeString* pusMatrix11Value, CATUnicodeString* pusMatrix12Value,
                             CATUnicodeString* pusMatrix13Value, CATUnicodeString* pusMatrix14Value,
                             CATUnicodeString* pusMatrix21Value, CATUnicodeString* pusMatrix22Value,
                             CATUnicodeString* pusMatrix23Value, CATUnicodeString* pusMatrix24Value,
                             CATUnicodeString* pusMatrix31Value, CATUnicodeString* pusMatrix32Value,
                             CATUnicodeString* pusMatrix33Value, CATUnicodeString* pusMatrix34Value,
                             CATUnicodeString* pusMatrix41Value, CATUnicodeString* pusMatrix42Value,
                             CATUnicodeString* pusMatrix43Value, CATUnicodeString* pusMatrix44Value) const;

  // True when a text is empty or the texts are the identity written with bare
  // "1" and "0" (what the server holds for a placement never saved).
  unsigned char GetMatrixNeverSaved() const;

  // Writes the texts and the values to the trace (trace gate).
  HRESULT Print() const;

  int operator==(const KDNTrafoMatrix& iOther) const;
  int operator!=(const KDNTrafoMatrix& iOther) const;

 private:
  // The sixteen texts in row order, for the loops.
  CATUnicodeString* PdmValue(int iIndex);
  const CATUnicodeString* PdmValue(int iIndex) const;

  CATUnicodeString m_usMatrix11Value;
  CATUnicodeString m_usMatrix12Value;
  CATUnicodeString m_usMatrix13Value;
  CATUnicodeString m_usMatrix14Value;
  CATUnicodeString m_usMatrix21Value;
  CATUnicodeString m_usMatrix22Value;
  CATUnicodeString m_usMatrix23Value;
  CATUnicodeString m_usMatrix24Value;
  CATUnicodeString m_usMatrix31Value;
  CATUnicodeString m_usMatrix32Value;
  CATUnicodeString m_usMatrix33Value;
  CATUnicodeString m_usMatrix34Value;
  CATUnicodeString m_usMatrix41Value;
  CATUnicodeString m_usMatrix42Value;
  CATUnicodeString m_usMatrix43Value;
  CATUnicodeString m_usMatrix44Value;
  double m_MatrixValues[12];
};

#endif
