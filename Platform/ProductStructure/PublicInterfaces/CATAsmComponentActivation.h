#ifndef CATAsmComponentActivation_h
#define CATAsmComponentActivation_h
// The feature side of the product structure's products (late type
// "ASMPRODUCT"): every product offers CATISpecObject (type "ASMPRODUCT"; name:
// the instance name, for a reference its part number; father: the father
// product) and CATISpecAttrAccess with two attributes:
//   "_Component"                  list of the products below the product's
//                                 reference (deactivated ones included), in
//                                 their order; always valuated
//   "_ComponentActivationState"   boolean, on instances only; without value
//                                 (IsValuated FALSE) until the instance is
//                                 switched once, and a component without value
//                                 counts as activated
// The state is kept per instance object for the session.
//
// Switching a component on or off, as the user does with "Activate / Deactivate
// Component": fails for a null product or a reference.

#include "CATIProduct.h"

HRESULT CATAsmSetComponentActivation(const CATIProduct_var& iInstance, CATBoolean iActivated);

#endif
