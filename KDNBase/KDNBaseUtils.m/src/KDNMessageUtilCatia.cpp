// Factories of the user messages about the CATIA side: its windows and the
// highlighting in them, inserting, instance names and positions, contexts and
// multishapes.

#include "KDNMessageUtil.h"

#include "CATIProduct.h"
#include "KDNDebugUtil.h"
#include "KDNError.h"
#include "KDNInformation.h"
#include "KDNMessageParameterTexts.h"
#include "KDNWarning.h"

using KDNMessageParameterTexts::Decimal;
using KDNMessageParameterTexts::JoinedList;
using KDNMessageParameterTexts::ListLimit;
using KDNMessageParameterTexts::PlainMessage;
using KDNMessageParameterTexts::ProductLabelInformation;
using KDNMessageParameterTexts::ProductText;

CATError* KDNMessageUtil::CgrOnlyInsert() {
  const char* const Factory = "KDNMessageUtil::CgrOnlyInsert";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.CgrOnlyInsert_1258");
}

CATError* KDNMessageUtil::CloseCatiaDocumentWindowInformation(const CATIProduct_var& spIProduct) {
  const char* const Factory = "KDNMessageUtil::CloseCatiaDocumentWindowInformation";
  KDN_DEBUG_SCOPE(Factory);
  CATUnicodeString usPartNumber;
  PsnNodeToString(spIProduct, &usPartNumber, FALSE);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.CloseCatiaDocumentWindowInformation_1169",
                                      {usPartNumber});
}

CATError* KDNMessageUtil::CloseCatiaDocumentWindowsInformation(const CATListValCATUnicodeString& iWindowNames) {
  const char* const Factory = "KDNMessageUtil::CloseCatiaDocumentWindowsInformation";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.CloseCatiaDocumentWindows_1162",
                                      {JoinedList(iWindowNames, ListLimit)});
}

CATError* KDNMessageUtil::CouldNotSetInstanceNameError(const CATUnicodeString& usInstanceName) {
  const char* const Factory = "KDNMessageUtil::CouldNotSetInstanceNameError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.CouldNotSetInstanceName_1030", {usInstanceName});
}

CATError* KDNMessageUtil::CouldNotSetPosition(KDNMessageType iType) {
  const char* const Factory = "KDNMessageUtil::CouldNotSetPosition";
  KDN_DEBUG_SCOPE(Factory);
  return MakeTypedMessage(Factory, "CouldNotSetPosition_1228", iType, NULL, 0);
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
  return MakeTypedMessage(Factory, "CreateMultishapeContextReadOnly_1285", iType, &usContextLabel, 1);
}

CATError* KDNMessageUtil::DidNotFindCorrespondingKdnWindowForHighlight() {
  const char* const Factory = "KDNMessageUtil::DidNotFindCorrespondingKdnWindowForHighlight";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.NoKdnWindowForHighlight_1064");
}

CATError* KDNMessageUtil::DidNotFindCorrespondingNodesInWindow(const CATUnicodeString& usWindowName) {
  const char* const Factory = "KDNMessageUtil::DidNotFindCorrespondingNodesInWindow";
  KDN_DEBUG_SCOPE(Factory);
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
  const CATUnicodeString Parameters[2] = {Decimal(iLevels), Decimal(iMaxLevels)};
  return MakeTypedMessage(Factory, "MultishapeMaxLevelExceeded_1269", iType, Parameters, 2);
}

CATError* KDNMessageUtil::NewInstanceOfMultishapeNotSupported(const CATIProduct_var& spIProduct) {
  const char* const Factory = "KDNMessageUtil::NewInstanceOfMultishapeNotSupported";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.NewInstanceOfMultishapeNotSupported_1282",
                                {ProductText(spIProduct)});
}

CATError* KDNMessageUtil::NoCatPartIsActiveWindowInformation() {
  const char* const Factory = "KDNMessageUtil::NoCatPartIsActiveWindowInformation";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.NoCatPartIsActiveWindow_1277");
}

CATError* KDNMessageUtil::NoCatPartOrDrawingIsActiveWindowInformation() {
  const char* const Factory = "KDNMessageUtil::NoCatPartOrDrawingIsActiveWindowInformation";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.NoCatPartOrDrawingIsActiveWindow_1165");
}

CATError* KDNMessageUtil::NoExisting2DProduct(const CATIProduct_var& spIProduct) {
  const char* const Factory = "KDNMessageUtil::NoExisting2DProduct";
  KDN_DEBUG_SCOPE(Factory);
  return ProductLabelInformation(Factory, "KDNMessageUtil.NoExisting2DProduct_1223", spIProduct);
}

CATError* KDNMessageUtil::NoMultishapeNodeAllowedAsContext(KDNMessageType iType) {
  const char* const Factory = "KDNMessageUtil::NoMultishapeNodeAllowedAsContext";
  KDN_DEBUG_SCOPE(Factory);
  return MakeTypedMessage(Factory, "NoMultishapeNodeAllowedAsContext_1268", iType, NULL, 0);
}

CATError* KDNMessageUtil::NoWindowForCatalog() {
  const char* const Factory = "KDNMessageUtil::NoWindowForCatalog";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.NoWindowForCatalog_1251");
}
