#ifndef KDNPsnTreeUtilLocal_h
#define KDNPsnTreeUtilLocal_h
// What the sources of the product-tree services share.

#include "CATBaseUnknown.h"
#include "IUnknown.h"

// True when the failed result carries an error object (an error), false for
// a success or a plain failure (an answer such as "no father").
bool KDNPsnTreeUtilIsError(HRESULT hr);
// True when both handles stand for one object (its implementation).
bool KDNPsnTreeUtilIsSame(const CATBaseUnknown_var& spObject1, const CATBaseUnknown_var& spObject2);

#endif
