#ifndef KDNMessageParameterTexts_h
#define KDNMessageParameterTexts_h
// The texts the factories of KDNMessageUtil make of their non-text
// arguments. Functions that read a node raise the internal errors of
// KDNErrorUtil.h, so they are called inside a factory's guarded work only.

#include <initializer_list>
#include <vector>

#include "CATBaseUnknown.h"
#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "KDNErrorUtil.h"
#include "KDNINode.h"
#include "KDNIPdmNode.h"
#include "KDNMessageUtil.h"
#include "KDNStringUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUserMessageFactory.h"

namespace KDNMessageParameterTexts {

// The limit of the lists joined "with the limit": entries after the 21st are
// left out and "..." stands for them.
constexpr int ListLimit = 20;

// The list joined for a message: each entry followed by ", " and a line
// break, the last by a line break alone; with iMaxEntries above 0, "..." and
// a line break after entry iMaxEntries + 1. An empty list gives "".
inline CATUnicodeString JoinedList(const CATListValCATUnicodeString& iList, int iMaxEntries) {
  CATUnicodeString usJoined;
  KDNStringUtil::StringListToString(iList, &usJoined, iMaxEntries);
  return usJoined;
}

// The number in decimal digits.
inline CATUnicodeString Decimal(int iNumber) {
  CATUnicodeString usNumber;
  usNumber.BuildFromNum(iNumber, "%d");
  return usNumber;
}

// The short label of a node, product or drawing ("<NULL_var>" for a null
// handle); never fails. A PDM node whose description is empty (a class the
// schema describes by no attribute and whose display name its catalogue
// lacks) is named by its class and its key, so that the user can still tell
// which object the message means.
inline CATUnicodeString NodeLabel(const CATBaseUnknown_var& spNode) {
  CATUnicodeString usLabel = KDNTraceUtil::GetNodeString(spNode, 0, 0, 0, 0);
  if (usLabel.GetLengthInChar() > 0) return usLabel;
  const KDNIPdmNode_var spIPdmNode(spNode);
  const KDNINode_var spINode(spNode);
  if (!spIPdmNode || !spINode) return usLabel;
  const HRESULT hr = spINode->GetPdmClass(&usLabel);
  KDNErrorUtil::ForgetError(hr);
  if (FAILED(hr)) usLabel = "";
  const CATUnicodeString usKey = spIPdmNode->GetPdmKey();
  if (usLabel.GetLengthInChar() > 0 && usKey.GetLengthInChar() > 0) usLabel += " ";
  usLabel += usKey;
  return usLabel;
}

// The description of a PDM node on one line; raises for a null handle or a
// node that cannot describe itself.
inline CATUnicodeString PdmNodeDescription(const KDNIPdmNode_var& spIPdmNode) {
  KDN_CHECK_VAR_THROW(spIPdmNode);
  CATUnicodeString usDescription;
  const HRESULT hr = spIPdmNode->GetDescriptionString(&usDescription, FALSE);
  KDN_CHECK_HR_THROW(hr, "spIPdmNode->GetDescriptionString");
  return usDescription;
}

// The text of a product: its part number and instance name; "" when the
// product cannot be read.
inline CATUnicodeString ProductText(const CATIProduct_var& spIProduct) {
  CATUnicodeString usProduct;
  KDNMessageUtil::PsnNodeToString(spIProduct, &usProduct, TRUE);
  return usProduct;
}

// Inside a factory's guarded work: a new message of class T keyed iKey with
// the parameters in order (none for an empty list).
template <class T>
CATError* NewMessage(const char* iKey, std::initializer_list<CATUnicodeString> iParameters = {}) {
  return KDNUserMessageFactory::SetParameters(new (std::nothrow) T(iKey, KDNUserMessageFactory::UserMessagesCatalog),
                                              KDNUserMessageFactory::NullMessageCondition<T>(), iParameters.begin(),
                                              static_cast<int>(iParameters.size()));
}

// Inside a typed factory's guarded work: sets the parameters in order on the
// message made by KDNMessageUtil::CreateErrorWithType; a null message raises
// "AssertionFailedERR_1003" for "pError != NULL", whatever the type.
inline CATError* WithParameters(CATError* pError, std::initializer_list<CATUnicodeString> iParameters = {}) {
  return KDNUserMessageFactory::SetParameters(pError, "pError != NULL", iParameters.begin(),
                                              static_cast<int>(iParameters.size()));
}

// Inside a factory's guarded work, for the factories that make their message
// before they compute its parameters: the message pMessage (null raises
// "AssertionFailedERR_1003" for iNullCondition before anything is computed)
// given, in order, the texts iCompute then returns. When iCompute raises, the
// message is released and the error raised on.
template <class Compute>
CATError* ParametersAfterMaking(CATError* pMessage, const char* iNullCondition, Compute&& iCompute) {
  KDNUserMessageFactory::SetParameters(pMessage, iNullCondition, NULL, 0);
  std::vector<CATUnicodeString> Parameters;
  CATTry { Parameters = iCompute(); }
  CATCatch(CATError, pError) {
    pMessage->Release();
    CATRethrow;
  }
  CATEndTry;
  return KDNUserMessageFactory::SetParameters(pMessage, iNullCondition, Parameters.data(),
                                              static_cast<int>(Parameters.size()));
}

// The same for a new message of class T keyed iKey.
template <class T, class Compute>
CATError* NewMessageThenParameters(const char* iKey, Compute&& iCompute) {
  return ParametersAfterMaking(new (std::nothrow) T(iKey, KDNUserMessageFactory::UserMessagesCatalog),
                               KDNUserMessageFactory::NullMessageCondition<T>(), iCompute);
}

// A whole plain factory that makes its message first: a new message of class
// T keyed iKey, then the texts iCompute returns as its parameters; null (after
// "<iFactory> FAILED") when it cannot be made or iCompute raises.
template <class T, class Compute>
CATError* PlainMessageThenParameters(const char* iFactory, const char* iKey, Compute&& iCompute) {
  return KDNUserMessageFactory::Guarded(
      iFactory, [&]() -> CATError* { return NewMessageThenParameters<T>(iKey, iCompute); });
}

// A whole factory of an information keyed iKey that checks its product,
// makes the information and then sets the product's label as /p1; null
// (after "<iFactory> FAILED") for a null product, before anything is made.
inline CATError* ProductLabelInformationMadeFirst(const char* iFactory, const char* iKey,
                                                  const CATIProduct_var& spIProduct) {
  return KDNUserMessageFactory::Guarded(iFactory, [&]() -> CATError* {
    KDN_CHECK_VAR_THROW(spIProduct);
    return NewMessageThenParameters<KDNInformation>(
        iKey, [&]() { return std::vector<CATUnicodeString>{NodeLabel(spIProduct)}; });
  });
}

// A whole plain factory: a new message of class T keyed iKey with the
// parameters in order; null (after "<iFactory> FAILED") when it cannot be
// made.
template <class T>
CATError* PlainMessage(const char* iFactory, const char* iKey,
                       std::initializer_list<CATUnicodeString> iParameters = {}) {
  return KDNUserMessageFactory::Guarded(iFactory, [&]() -> CATError* { return NewMessage<T>(iKey, iParameters); });
}

// A whole plain factory: a new information keyed iKey with the product's
// label as /p1; null (after "<iFactory> FAILED") for a null product.
inline CATError* ProductLabelInformation(const char* iFactory, const char* iKey, const CATIProduct_var& spIProduct) {
  return KDNUserMessageFactory::Guarded(iFactory, [&]() -> CATError* {
    KDN_CHECK_VAR_THROW(spIProduct);
    const CATUnicodeString usProduct = NodeLabel(spIProduct);
    return NewMessage<KDNInformation>(iKey, {usProduct});
  });
}

}  // namespace KDNMessageParameterTexts

#endif
