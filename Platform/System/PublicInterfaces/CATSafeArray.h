#ifndef CATSafeArray_h
#define CATSafeArray_h
// The arrays macros hand to automation operations: the macro dimensions the
// array (a number of elements), the operation fills it with objects.
//
// ConvertSafeArrayVariant with a null output gives the number of elements in
// *oSize; with an output of that many pointers it copies the elements (new
// references the caller releases; empty elements are null).
// FillSafeArrayVariant puts iSize pointers into the array, which must have
// that many elements (else E_FAIL, nothing changed): the array takes over the
// one reference each pointer holds (the caller does not release them), and
// releases what it held before. The array releases its elements when it is
// destroyed.

#include <vector>

#include "CATIABase.h"

class CATSafeArrayVariant {
 public:
  explicit CATSafeArrayVariant(int iSize = 0) : m_Elements(iSize > 0 ? iSize : 0, nullptr) {}
  ~CATSafeArrayVariant();
  CATSafeArrayVariant(const CATSafeArrayVariant&) = delete;
  CATSafeArrayVariant& operator=(const CATSafeArrayVariant&) = delete;

  int Size() const { return static_cast<int>(m_Elements.size()); }
  // The element at iIndex (from 0; null when empty or out of range), not
  // counted.
  CATBaseDispatch* Element(int iIndex) const;

 private:
  friend HRESULT ConvertSafeArrayVariant(CATSafeArrayVariant*, CATBaseDispatch**, int*);
  friend HRESULT FillSafeArrayVariant(CATBaseDispatch**, int, CATSafeArrayVariant*);
  std::vector<CATBaseDispatch*> m_Elements;
};

HRESULT ConvertSafeArrayVariant(CATSafeArrayVariant* iArray, CATBaseDispatch** oElements, int* oSize);
HRESULT FillSafeArrayVariant(CATBaseDispatch** iElements, int iSize, CATSafeArrayVariant* ioArray);

#endif
