// The automation base: CATIABase, CATBaseObject, CATIVBExtension and the
// automation arrays.

#include <cstring>

#include "CATBaseObject.h"
#include "CATIVBExtension.h"
#include "CATSafeArray.h"

// Gives automation objects their default behaviour and moves object pointers in and out of
// automation arrays. Of the properties only the name is stored; the other queries clear their
// output and answer E_NOTIMPL. An array owns one reference per non-null element, which its
// destructor releases.
const IID IID_CATIABase = {0x8a1d2c3e, 0x4b5f, 0x4e60, {0x91, 0x72, 0x83, 0x94, 0xa5, 0xb6, 0xc7, 0xd8}};
const IID IID_CATIVBExtension = {0x8a1d2c3f, 0x4b5f, 0x4e60, {0x91, 0x72, 0x83, 0x94, 0xa5, 0xb6, 0xc7, 0xd9}};

CATImplementInterface(CATIABase, CATBaseUnknown);
CATImplementHandler(CATIABase, CATBaseUnknown);
CATImplementInterface(CATIVBExtension, CATBaseUnknown);
CATImplementHandler(CATIVBExtension, CATBaseUnknown);

// Registered so that the automation objects of add-ins can name it as their
// base; it is never made by name.
CATImplementClassNotCreatable(CATBaseObject, Implementation, CATBaseUnknown, CATNull);

HRESULT CATBaseObject::get_Application(CATIABase*& oApplication) {
  oApplication = nullptr;
  return E_NOTIMPL;
}

HRESULT CATBaseObject::get_Parent(CATBaseDispatch*& oParent) {
  oParent = nullptr;
  return E_NOTIMPL;
}

HRESULT CATBaseObject::get_Name(CATBSTR& oName) {
  // The buffer belongs to the caller, who frees it with delete[]; an empty name still gives one
  // unit, the zero.
  oName = new char16_t[m_Name.size() + 1];
  std::memcpy(oName, m_Name.data(), m_Name.size() * sizeof(char16_t));
  oName[m_Name.size()] = 0;
  return S_OK;
}

HRESULT CATBaseObject::put_Name(const CATBSTR& iName) {
  // The copy stops at the first zero unit; null empties the name.
  m_Name = iName ? std::u16string(iName) : std::u16string();
  return S_OK;
}

HRESULT CATBaseObject::GetItem(const CATBSTR& iIDName, CATBaseDispatch*& oObject) {
  oObject = nullptr;
  return E_NOTIMPL;
}

CATSafeArrayVariant::~CATSafeArrayVariant() {
  for (CATBaseDispatch* p : m_Elements)
    if (p) p->Release();
}

// The pointer is lent: no reference is added for the caller.
CATBaseDispatch* CATSafeArrayVariant::Element(int iIndex) const {
  if (iIndex < 0 || iIndex >= Size()) return nullptr;
  return m_Elements[iIndex];
}

HRESULT ConvertSafeArrayVariant(CATSafeArrayVariant* iArray, CATBaseDispatch** oElements, int* oSize) {
  if (!iArray || !oSize) return E_FAIL;
  *oSize = iArray->Size();
  // A null oElements only reports the count, so the caller can size its buffer before a second
  // call.
  if (!oElements) return S_OK;
  for (int i = 0; i < iArray->Size(); i++) {
    oElements[i] = iArray->m_Elements[i];
    // Each receiver's pointer carries its own reference, to be released separately from the
    // array's.
    if (oElements[i]) oElements[i]->AddRef();
  }
  return S_OK;
}

HRESULT FillSafeArrayVariant(CATBaseDispatch** iElements, int iSize, CATSafeArrayVariant* ioArray) {
  if (!ioArray || iSize != ioArray->Size() || (iSize > 0 && !iElements)) return E_FAIL;
  for (int i = 0; i < iSize; i++) {
    if (ioArray->m_Elements[i]) ioArray->m_Elements[i]->Release();
    // No AddRef here: the caller's reference passes to the array.
    ioArray->m_Elements[i] = iElements[i];
  }
  return S_OK;
}
