// Factories of the user messages about the CATIA side: its windows and the
// highlighting in them, inserting, instance names and positions, contexts and
// multishapes.

#include "KDNMessageUtil.h"

#include "CATDocument.h"
#include "CATIProduct.h"
#include "CATISpecObject.h"
#include "KDNDebugUtil.h"
#include "KDNError.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNInformation.h"
#include "KDNMessageParameterTexts.h"
#include "KDNUserMessageFactory.h"
#include "KDNWarning.h"

using KDNMessageParameterTexts::ProductLabelInformationMadeFirst;
using KDNMessageParameterTexts::PlainMessageThenParameters;
using KDNMessageParameterTexts::Decimal;
using KDNMessageParameterTexts::JoinedList;
using KDNMessageParameterTexts::ListLimit;
using KDNMessageParameterTexts::NewMessage;
using KDNMessageParameterTexts::NewMessageThenParameters;
using KDNMessageParameterTexts::NodeLabel;
using KDNMessageParameterTexts::ParametersAfterMaking;
using KDNMessageParameterTexts::PlainMessage;
using KDNMessageParameterTexts::ProductLabelInformation;
using KDNMessageParameterTexts::ProductText;
using KDNUserMessageFactory::Guarded;
using KDNUserMessageFactory::GuardedInScope;

CATError* KDNMessageUtil::CgrOnlyInsert() {
  const char* const Factory = "KDNMessageUtil::CgrOnlyInsert";
  KDN_DEBUG_SCOPE(Factory);
  // No parameter list is given: nothing from the caller enters this text.
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.CgrOnlyInsert_1258");
}

CATError* KDNMessageUtil::CloseCatiaDocumentWindowInformation(const CATIProduct_var& spIProduct) {
  const char* const Factory = "KDNMessageUtil::CloseCatiaDocumentWindowInformation";
  KDN_DEBUG_SCOPE(Factory);
  CATUnicodeString usPartNumber;
  // FALSE is the switch that PsnNodeHasNoShapeRep calls bWithInstanceName, so the node is asked
  // for without its instance name. The string starts empty and goes into the message as this call
  // leaves it.
  PsnNodeToString(spIProduct, &usPartNumber, FALSE);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.CloseCatiaDocumentWindowInformation_1169",
                                      {usPartNumber});
}

CATError* KDNMessageUtil::CloseCatiaDocumentWindowsInformation(const CATListValCATUnicodeString& iWindowNames) {
  const char* const Factory = "KDNMessageUtil::CloseCatiaDocumentWindowsInformation";
  KDN_DEBUG_SCOPE(Factory);
  // The whole list becomes one parameter, joined under the bound ListLimit, so the message has a
  // single parameter for one window as for fifty. The joining happens while the arguments are
  // built, before PlainMessage is entered.
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.CloseCatiaDocumentWindows_1162",
                                      {JoinedList(iWindowNames, ListLimit)});
}

CATError* KDNMessageUtil::CouldNotSetInstanceNameError(const CATUnicodeString& usInstanceName) {
  const char* const Factory = "KDNMessageUtil::CouldNotSetInstanceNameError";
  KDN_DEBUG_SCOPE(Factory);
  // Failing to set the name is an error, while a name already taken
  // (InstanceNameAlreadyInUseWarning) is only a warning; both pass the instance name alone.
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.CouldNotSetInstanceName_1030", {usInstanceName});
}

CATError* KDNMessageUtil::CouldNotSetPosition(KDNMessageType iType) {
  const char* const Factory = "KDNMessageUtil::CouldNotSetPosition";
  KDN_DEBUG_SCOPE(Factory);
  // Calls to MakeTypedMessage give the key without the "KDNMessageUtil." that the PlainMessage
  // calls spell out, so a key cannot be moved from one form to the other unchanged. The caller
  // chooses the kind through iType, and NULL with 0 stands for no parameters.
  return MakeTypedMessage(Factory, "CouldNotSetPosition_1228", iType, NULL, 0);
}

CATError* KDNMessageUtil::BomPositionNotComparableWarning(const CATUnicodeString& usInstanceName,
                                                         const CATUnicodeString& usAttrName) {
  const char* const Factory = "KDNMessageUtil::BomPositionNotComparableWarning";
  KDN_DEBUG_SCOPE(Factory);
  // Instance name first, attribute name second. The types are the same, so the compiler does not
  // notice an exchange.
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.BomPositionNotComparable_1841",
                                  {usInstanceName, usAttrName});
}

CATError* KDNMessageUtil::ProductDocumentClosedInformation(const CATUnicodeString& usProduct) {
  const char* const Factory = "KDNMessageUtil::ProductDocumentClosedInformation";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.ProductDocumentClosed_1857", {usProduct});
}

CATError* KDNMessageUtil::CreateInContextNotPossibleForNonBom() {
  const char* const Factory = "KDNMessageUtil::CreateInContextNotPossibleForNonBom";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.CreateInContextNotPossibleForNonBom_1230");
}

CATError* KDNMessageUtil::CreateMultishapeContextReadOnly(const CATUnicodeString& usContextLabel,
                                                          KDNMessageType iType) {
  const char* const Factory = "KDNMessageUtil::CreateMultishapeContextReadOnly";
  KDN_DEBUG_SCOPE(Factory);
  // The address of the single string serves as an array of one element. The count has to stay 1,
  // because no second string lies behind it; another parameter needs a real array, as in
  // MultishapeMaxLevelExceeded.
  return MakeTypedMessage(Factory, "CreateMultishapeContextReadOnly_1285", iType, &usContextLabel, 1);
}

CATError* KDNMessageUtil::DidNotFindCorrespondingKdnWindowForHighlight() {
  const char* const Factory = "KDNMessageUtil::DidNotFindCorrespondingKdnWindowForHighlight";
  KDN_DEBUG_SCOPE(Factory);
  // Shares its form with DidNotFindCorrespondingPsnWindowForHighlight and differs only in the key.
  // With no parameters, the key alone tells the two cases apart.
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.NoKdnWindowForHighlight_1064");
}

CATError* KDNMessageUtil::DidNotFindCorrespondingNodesInWindow(const CATUnicodeString& usWindowName) {
  const char* const Factory = "KDNMessageUtil::DidNotFindCorrespondingNodesInWindow";
  KDN_DEBUG_SCOPE(Factory);
  // For a window that was found but holds no matching nodes; unlike the two factories for a
  // missing window, it therefore has a window name to pass.
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.NoCorrespondingNodesForHighlight_1065", {usWindowName});
}

CATError* KDNMessageUtil::DidNotFindCorrespondingPsnWindowForHighlight() {
  const char* const Factory = "KDNMessageUtil::DidNotFindCorrespondingPsnWindowForHighlight";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.NoPsnWindowForHighlight_1063");
}

CATError* KDNMessageUtil::HighlightOnlyForProductStructures(const CATListValCATUnicodeString& iTexts) {
  const char* const Factory = "KDNMessageUtil::HighlightOnlyForProductStructures";
  KDN_DEBUG_SCOPE(Factory);
  // As with the window names in CloseCatiaDocumentWindowsInformation, the texts are joined into
  // one parameter under ListLimit, so the number of texts does not change the number of
  // parameters.
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.HighlightOnlyForProductStructures_1070",
                                      {JoinedList(iTexts, ListLimit)});
}

CATError* KDNMessageUtil::HighlightedCorrespondingNodesInWindow(const CATUnicodeString& usText) {
  const char* const Factory = "KDNMessageUtil::HighlightedCorrespondingNodesInWindow";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.HighlightedCorrespondingNodes_1066", {usText});
}

CATError* KDNMessageUtil::InstanceNameAlreadyInUseWarning(const CATUnicodeString& usInstanceName) {
  const char* const Factory = "KDNMessageUtil::InstanceNameAlreadyInUseWarning";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.InstanceNameAlreadyInUseWarning_1040", {usInstanceName});
}

CATError* KDNMessageUtil::MultishapeMaxLevelExceeded(int iLevels, int iMaxLevels, KDNMessageType iType) {
  const char* const Factory = "KDNMessageUtil::MultishapeMaxLevelExceeded";
  KDN_DEBUG_SCOPE(Factory);
  // The level reached comes first, the limit second: a call with 5 and 3 passes the text of 5,
  // then that of 3. Nothing here compares the two numbers; the caller has to have found the limit
  // exceeded.
  const CATUnicodeString Parameters[2] = {Decimal(iLevels), Decimal(iMaxLevels)};
  return MakeTypedMessage(Factory, "MultishapeMaxLevelExceeded_1269", iType, Parameters, 2);
}

CATError* KDNMessageUtil::NewInstanceOfMultishapeNotSupported(const CATIProduct_var& spIProduct) {
  const char* const Factory = "KDNMessageUtil::NewInstanceOfMultishapeNotSupported";
  KDN_DEBUG_SCOPE(Factory);
  // ProductText runs inside the lambda, so the helper decides when the product is read, and an
  // exception from it passes through the helper. In a plain brace list the text would be built
  // before the helper is entered. The lambda holds spIProduct by reference, which stays valid
  // during this call.
  return PlainMessageThenParameters<KDNError>(Factory, "KDNMessageUtil.NewInstanceOfMultishapeNotSupported_1282",
                                             [&]() { return std::vector<CATUnicodeString>{ProductText(spIProduct)}; });
}

CATError* KDNMessageUtil::NoCatPartIsActiveWindowInformation() {
  const char* const Factory = "KDNMessageUtil::NoCatPartIsActiveWindowInformation";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.NoCatPartIsActiveWindow_1277");
}

CATError* KDNMessageUtil::NoCatPartOrDrawingIsActiveWindowInformation() {
  const char* const Factory = "KDNMessageUtil::NoCatPartOrDrawingIsActiveWindowInformation";
  KDN_DEBUG_SCOPE(Factory);
  // Kept apart from NoCatPartIsActiveWindowInformation by its key: that one is for commands that
  // accept a CATPart only, this one for those that accept a drawing too.
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.NoCatPartOrDrawingIsActiveWindow_1165");
}

CATError* KDNMessageUtil::NoExisting2DProduct(const CATIProduct_var& spIProduct) {
  const char* const Factory = "KDNMessageUtil::NoExisting2DProduct";
  KDN_DEBUG_SCOPE(Factory);
  // The product is handed over as it is, and the helper makes the label. This is the MadeFirst
  // variant, whereas Another2DProductIsMarked uses ProductLabelInformation; compare the two
  // helpers before exchanging one for the other.
  return ProductLabelInformationMadeFirst(Factory, "KDNMessageUtil.NoExisting2DProduct_1223", spIProduct);
}

CATError* KDNMessageUtil::Another2DProductIsMarked(const CATIProduct_var& spIProductOn2DCatProduct) {
  const char* const Factory = "KDNMessageUtil::Another2DProductIsMarked";
  KDN_DEBUG_SCOPE(Factory);
  return ProductLabelInformation(Factory, "KDNMessageUtil.Another2DProductIsMarked_1795", spIProductOn2DCatProduct);
}

CATError* KDNMessageUtil::NoMultishapeNodeAllowedAsContext(KDNMessageType iType) {
  const char* const Factory = "KDNMessageUtil::NoMultishapeNodeAllowedAsContext";
  KDN_DEBUG_SCOPE(Factory);
  // The kind is the caller's choice, so the same refusal can be shown with different severity from
  // different places.
  return MakeTypedMessage(Factory, "NoMultishapeNodeAllowedAsContext_1268", iType, NULL, 0);
}

CATError* KDNMessageUtil::NoWindowForCatalog() {
  const char* const Factory = "KDNMessageUtil::NoWindowForCatalog";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.NoWindowForCatalog_1251");
}

CATError* KDNMessageUtil::NotAllMultishapeInstancesDeleted(const CATUnicodeString& usText1,
                                                           const CATUnicodeString& usText2) {
  const char* const Factory = "KDNMessageUtil::NotAllMultishapeInstancesDeleted";
  KDN_DEBUG_SCOPE(Factory);
  // The two texts keep the caller's order, unlike in RepAtCATProductDetected, where they are
  // exchanged.
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.NotAllMultishapeInstancesDeleted_1283", {usText1, usText2});
}

CATError* KDNMessageUtil::PartNumberAlreadyExistsWarning(const CATDocument& iDocument,
                                                         const CATUnicodeString& usPartNumber) {
  const char* const Factory = "KDNMessageUtil::PartNumberAlreadyExistsWarning";
  KDN_DEBUG_SCOPE(Factory);
  // Reading the file name can fail, so the work runs in a lambda under Guarded: what the check
  // below throws reaches Guarded first and not the caller directly.
  return Guarded(Factory, [&]() -> CATError* {
    // StorageName is called on a non-const document, while the factory promises its callers a
    // const one; the cast bridges the two for this one call.
    const CATUnicodeString usStorageName = const_cast<CATDocument&>(iDocument).StorageName();
    CATUnicodeString usFileName;
    const HRESULT hr = KDNFileUtil::GetFileNameFromPathString(usStorageName, &usFileName);
    // The result is checked before usFileName is used, so a failed split of the path never leads
    // to a warning with an empty file name.
    KDN_CHECK_HR_THROW(hr, "KDNFileUtil::GetFileNameFromPathString");
    // The message shows the file name without its folder, then the part number: for a document
    // stored as C:\work\A.CATPart the first parameter is A.CATPart.
    return NewMessage<KDNWarning>("KDNMessageUtil.PartNumberAlreadyExistsInStructure_1083", {usFileName, usPartNumber});
  });
}

CATError* KDNMessageUtil::PartNumberAttributeContainsOldValueInformation(const CATUnicodeString& usText1,
                                                                         const CATUnicodeString& usText2) {
  const char* const Factory = "KDNMessageUtil::PartNumberAttributeContainsOldValueInformation";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.PartNumberAttributeContainsOldValue_1208",
                                      {usText1, usText2});
}

CATError* KDNMessageUtil::PartNumberContainsInvalidCharactersInformation(const CATUnicodeString& usPartNumber) {
  const char* const Factory = "KDNMessageUtil::PartNumberContainsInvalidCharactersInformation";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.PartNumberContainsInvalidCharactersInfo_1099",
                                      {usPartNumber});
}

CATError* KDNMessageUtil::PartNumberEqualToParentPartNumberWarning(const CATUnicodeString& usText1,
                                                                   const CATUnicodeString& usText2) {
  const char* const Factory = "KDNMessageUtil::PartNumberEqualToParentPartNumberWarning";
  KDN_DEBUG_SCOPE(Factory);
  // The texts go on in the order received, and nothing here checks that the two part numbers are
  // equal; that is decided before the call.
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.PartNumberEqualToParentPartNumber_1104", {usText1, usText2});
}

CATError* KDNMessageUtil::PartNumberNotSupported(const CATUnicodeString& usPartNumber) {
  const char* const Factory = "KDNMessageUtil::PartNumberNotSupported";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.PartNumberNotSupported_1192", {usPartNumber});
}

CATError* KDNMessageUtil::ProblemWithPsnNode(const CATUnicodeString& usText, KDNMessageType iType) {
  const char* const Factory = "KDNMessageUtil::ProblemWithPsnNode";
  KDN_DEBUG_SCOPE(Factory);
  // A copy in an array of one, where CreateMultishapeContextReadOnly passes the address of its
  // argument; MakeTypedMessage is given one string either way.
  const CATUnicodeString Parameters[1] = {usText};
  return MakeTypedMessage(Factory, "ProblemWithPsnNode_1300", iType, Parameters, 1);
}

CATError* KDNMessageUtil::PsnEmbeddedComponentNotSupported(const CATIProduct_var& spIProduct) {
  const char* const Factory = "KDNMessageUtil::PsnEmbeddedComponentNotSupported";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessageThenParameters<KDNError>(Factory, "KDNMessageUtil.PsnEmbeddedComponentNotSupported_1050", [&]() {
    // The product's text is fetched before the interface is asked for, so an exception from
    // ProductText comes while there is no reference to release.
    const CATUnicodeString usProduct = ProductText(spIProduct);
    CATISpecObject* piSpec = NULL;
    // A null product skips the query, and piSpec stays NULL. The returned HRESULT is not looked
    // at: the pointer is what the check below goes by, so a null product and a missing interface
    // end the same way.
    if (!!spIProduct) spIProduct->QueryInterface(IID_CATISpecObject, reinterpret_cast<void**>(&piSpec));
    KDN_CHECK_ASSERT_THROW(piSpec != NULL);
    // The type is stored in a string of its own before Release, because piSpec must not be used
    // after it. Release gives back the reference that QueryInterface added.
    const CATUnicodeString usType = piSpec->GetType();
    piSpec->Release();
    // Type first, product second, although the product's text was built first.
    return std::vector<CATUnicodeString>{usType, usProduct};
  });
}

CATError* KDNMessageUtil::PsnNodeHasNoShapeRep(const CATIProduct_var& spIProduct) {
  const char* const Factory = "KDNMessageUtil::PsnNodeHasNoShapeRep";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    // The check must come before the lambda below, which calls spIProduct->IsReference() and would
    // otherwise go through a null pointer.
    KDN_CHECK_VAR_THROW(spIProduct);
    // IsReference answering S_OK gives 0, the part number alone. Any other answer, S_FALSE as well
    // as a failure code, gives 1, so in doubt the node is treated as an instance.
    return NewMessageThenParameters<KDNWarning>("KDNMessageUtil.PsnNodeHasNoShapeRep_1051", [&]() {
      // A reference has no instance name: its part number alone.
      const unsigned char bWithInstanceName = spIProduct->IsReference() != S_OK ? 1 : 0;
      CATUnicodeString usProduct;
      PsnNodeToString(spIProduct, &usProduct, bWithInstanceName);
      return std::vector<CATUnicodeString>{usProduct};
    });
  });
}

CATError* KDNMessageUtil::RepAtCATProductDetected(const CATUnicodeString& usText1, const CATUnicodeString& usText2) {
  const char* const Factory = "KDNMessageUtil::RepAtCATProductDetected";
  KDN_DEBUG_SCOPE(Factory);
  // The texts are exchanged on purpose of the key's parameter order: a call with "A" and "B"
  // passes "B" first, then "A". Putting them back in the order of the signature would change the
  // message.
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.RepAtCATProductDetected_1263", {usText2, usText1});
}

CATError* KDNMessageUtil::SelectedCATPartAlreadyMultishape(KDNMessageType iType) {
  const char* const Factory = "KDNMessageUtil::SelectedCATPartAlreadyMultishape";
  KDN_DEBUG_SCOPE(Factory);
  // Needs no name from the caller: the message speaks of the current selection, so no parameters
  // are passed.
  return MakeTypedMessage(Factory, "SelectedCATPartAlreadyMultishape_1284", iType, NULL, 0);
}

CATError* KDNMessageUtil::TwoPartsHaveSameInstanceNames(const CATIProduct_var& spIProduct1,
                                                        const CATIProduct_var& spIProduct2, KDNMessageType iType) {
  const char* const Factory = "KDNMessageUtil::TwoPartsHaveSameInstanceNames";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    // The message is created first, as an argument; the labels are made only when the helper runs
    // the lambda. "pError != NULL" is just a string handed to the helper, not a test made on this
    // line. Within the braces the first product's label is built before the second's.
    return ParametersAfterMaking(CreateErrorWithType("TwoPartsHaveSameInstanceNames_1237", iType), "pError != NULL",
                                 [&]() { return std::vector<CATUnicodeString>{NodeLabel(spIProduct1), NodeLabel(spIProduct2)}; });
  });
}

CATError* KDNMessageUtil::WrongRepType(const CATUnicodeString& usText1, const CATUnicodeString& usText2) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::WrongRepType");
  // GuardedInScope takes the scope object that the KDN_DEBUG_SCOPE line sets up, in place of a
  // name, so that line has to come first and no Factory constant is needed.
  return GuardedInScope(kdnDebugScope, [&]() -> CATError* {
    return NewMessage<KDNError>("KDNMessageUtil.WrongRepType_1276", {usText1, usText2});
  });
}
