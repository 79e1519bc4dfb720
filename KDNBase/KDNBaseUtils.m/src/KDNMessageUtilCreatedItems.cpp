// Factories of the user messages about items the PDM server created whose
// answer did not hold exactly one object.

#include "KDNMessageUtil.h"

#include "KDNDebugUtil.h"
#include "KDNError.h"
#include "KDNMessageParameterTexts.h"
#include "KDNUserMessageFactory.h"

using KDNMessageParameterTexts::NewMessage;
using KDNUserMessageFactory::Guarded;

CATError* KDNMessageUtil::CreatedItemWithoutObject(const CATUnicodeString& usItemName) {
  const char* const Factory = "KDNMessageUtil::CreatedItemWithoutObject";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    // This key and the one in CreatedItemWithSeveralObjects begin with "KDNUpdateUtil.", not with
    // the "KDNMessageUtil." used by other factories, and carry no number at the end.
    return NewMessage<KDNError>("KDNUpdateUtil.CreatedItemWithoutObject", {usItemName});
  });
}

CATError* KDNMessageUtil::CreatedItemWithSeveralObjects(const CATUnicodeString& usItemName, int iCount,
                                                        const CATUnicodeString& usKeys,
                                                        const CATUnicodeString& usKeptKey) {
  const char* const Factory = "KDNMessageUtil::CreatedItemWithSeveralObjects";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    // Message parameters are strings, so the count is converted first: 3 becomes "3". The number
    // is not checked against usKeys.
    CATUnicodeString usCount;
    usCount.BuildFromNum(iCount);
    // usKeys arrives as one finished text, so the message has four parameters however many objects
    // came back; the key that was kept comes last.
    return NewMessage<KDNError>("KDNUpdateUtil.CreatedItemWithSeveralObjects", {usItemName, usCount, usKeys, usKeptKey});
  });
}
