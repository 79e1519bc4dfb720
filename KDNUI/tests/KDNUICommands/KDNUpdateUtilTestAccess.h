/*
 * Forwards each call unchanged to a static member of KDNUpdateUtil and returns its HRESULT, so
 * tests need no object and no set-up here.
 */
#ifndef KDNUpdateUtilTestAccess_h
#define KDNUpdateUtilTestAccess_h
// The private steps of the update utilities that their tests call.

#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATRawCollint.h"
#include "KDNPsnNodeForUpdate.h"
#include "KDNUpdateUtil.h"

// Private access hangs on this exact class name, which KDNUpdateUtil must declare as a friend.
class KDNUpdateUtilTestAccess {
 public:
  static HRESULT MostAppropriate(const KDNPsnNodeForUpdate& Node, CATIProduct_var* pspIProduct) {
    return KDNUpdateUtil::GetMostAppropriatePsnNode(Node, pspIProduct);
  }
  // Neither output pointer is checked here; a null reaches the utility as it is.
  static HRESULT TransformCatiaPropertyNames(const CATListValCATUnicodeString& Names,
                                             CATListValCATUnicodeString* pAttributeNames, CATRawCollint* pFound) {
    return KDNUpdateUtil::TransformCatiaPropertyNames(Names, pAttributeNames, pFound);
  }
};

#endif
