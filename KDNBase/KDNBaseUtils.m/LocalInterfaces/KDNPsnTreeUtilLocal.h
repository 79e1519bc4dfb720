#ifndef KDNPsnTreeUtilLocal_h
#define KDNPsnTreeUtilLocal_h
// What the sources of the product-tree services share.

#include "CATBaseUnknown.h"
#include "CATIProduct.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

class CATIAProduct;

// True when the failed result carries an error object (an error), false for
// a success or a plain failure (an answer such as "no father").
bool KDNPsnTreeUtilIsError(HRESULT hr);
// A new reference on the product's automation object (null for a null
// product or one without).
CATIAProduct* KDNPsnTreeUtilAutomationOf(const CATIProduct_var& spIProduct);
// Releases the object it holds when it goes (null: nothing).
struct KDNPsnTreeUtilReleased {
  CATBaseUnknown* p = nullptr;
  KDNPsnTreeUtilReleased() = default;
  KDNPsnTreeUtilReleased(const KDNPsnTreeUtilReleased&) = delete;
  KDNPsnTreeUtilReleased& operator=(const KDNPsnTreeUtilReleased&) = delete;
  ~KDNPsnTreeUtilReleased() {
    if (p) p->Release();
  }
};
// The part of a user property's name after its last backslash.
CATUnicodeString KDNPsnTreeUtilShortName(const CATUnicodeString& usName);
// A number as the printf format writes it.
CATUnicodeString KDNPsnTreeUtilNumber(double dValue, const char* pszFormat = "%g");

#endif
