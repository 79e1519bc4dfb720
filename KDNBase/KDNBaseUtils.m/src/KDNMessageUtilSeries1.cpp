// Factories of the user messages from ActionCannotBePerformed to
// CloseCatiaDocumentWindowsInformation, and the messages of the structure
// archive.

#include "KDNMessageUtil.h"

#include "CATDocument.h"
#include "CATIProduct.h"
#include "KDNDebugUtil.h"
#include "KDNError.h"
#include "KDNErrorUtil.h"
#include "KDNInformation.h"
#include "KDNIPdmNode.h"
#include "KDNMessageParameterTexts.h"
#include "KDNStringUtil.h"
#include "KDNUserMessageFactory.h"
#include "KDNWarning.h"

using KDNMessageParameterTexts::Decimal;
using KDNMessageParameterTexts::JoinedList;
using KDNMessageParameterTexts::ListLimit;
using KDNMessageParameterTexts::NewMessage;
using KDNMessageParameterTexts::NodeLabel;
using KDNMessageParameterTexts::PlainMessage;
using KDNMessageParameterTexts::WithParameters;
using KDNUserMessageFactory::Guarded;
using KDNUserMessageFactory::GuardedInScope;

// The kind of message is decided at run time by iType, not by a template argument as in the
// PlainMessage factories. This factory hands the scope object itself to GuardedInScope, where the
// others pass their name to Guarded. That object, kdnDebugScope, comes from the KDN_DEBUG_SCOPE
// macro, so the macro line has to stay in front of the return.
CATError* KDNMessageUtil::ActionCannotBePerformed(int iNumber, KDNMessageType iType) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::ActionCannotBePerformed");
  return GuardedInScope(kdnDebugScope, [&]() -> CATError* {
    const CATUnicodeString usNumber = Decimal(iNumber);
    // CreateErrorWithType takes the bare message name, while NewMessage and PlainMessage are given
    // it with the "KDNMessageUtil." prefix. Moving a message from one way of creation to the other
    // means changing the string as well as the call.
    return WithParameters(CreateErrorWithType("ActionCannotBePerformed_1292", iType), {usNumber});
  });
}

// Collects one label per node and joins them into a single parameter, so the text needs one slot
// however many documents are affected. Reading and joining happen inside the lambda, so anything
// they raise passes through Guarded before it can reach the caller. There is no early exit for an
// empty list: the loop is skipped and JoinedList receives a list without entries.
CATError* KDNMessageUtil::ActionNotPossibleDocumentsNotLoadedFromPdm(const CATListValCATBaseUnknown_var& iNodes) {
  const char* const Factory = "KDNMessageUtil::ActionNotPossibleDocumentsNotLoadedFromPdm";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    CATListValCATUnicodeString NodeLabels;
    // CATIA lists are numbered from 1 up to and including Size(). With three nodes the loop reads
    // entries 1, 2 and 3; counting from 0 would ask for an entry that does not exist and miss the
    // last one.
    for (int i = 1; i <= iNodes.Size(); i++) NodeLabels.Append(NodeLabel(iNodes[i]));
    const CATUnicodeString usNodes = JoinedList(NodeLabels, ListLimit);
    return NewMessage<KDNInformation>("KDNMessageUtil.ActionNotPossibleDocumentsNotLoadedFromPdm_1209", {usNodes});
  });
}

// Works on an all-or-nothing basis: an entry that is null, is no PDM node or fails to describe
// itself raises, and no message is built from the rest. With three entries of which the second is
// null, the first description is collected and then dropped, and the third node is not asked.
CATError* KDNMessageUtil::ActionNotPossiblePartIsUsed(const CATListValCATBaseUnknown_var& iUsingPdmNodes) {
  const char* const Factory = "KDNMessageUtil::ActionNotPossiblePartIsUsed";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    CATListValCATUnicodeString Descriptions;
    for (int i = 1; i <= iUsingPdmNodes.Size(); i++) {
      // The list holds general handles, so this assignment asks the object for its KDNIPdmNode
      // interface. The result is null for a null entry and also for an object without that
      // interface, which is why the check must come before the first call through the handle.
      KDNIPdmNode_var spIPdmObjOnUsingNode = iUsingPdmNodes[i];
      KDN_CHECK_VAR_THROW(spIPdmObjOnUsingNode);
      // Declared inside the loop so that each node starts with an empty string and no text of the
      // node before it can slip into its entry.
      CATUnicodeString usDescription;
      const HRESULT hr = spIPdmObjOnUsingNode->GetDescriptionString(&usDescription, FALSE);
      KDN_CHECK_HR_THROW(hr, "spIPdmObjOnUsingNode->GetDescriptionString");
      Descriptions.Append(usDescription);
    }
    // The limit comes into play only here, after all nodes have been read. A long list therefore
    // still costs one description call per node, and an unusable node at its very end still stops
    // the message.
    const CATUnicodeString usNodes = JoinedList(Descriptions, ListLimit);
    return NewMessage<KDNInformation>("KDNMessageUtil.ActionNotPossiblePartIsUsed_1167", {usNodes});
  });
}

// With no parameter to work out there is nothing to put into a lambda, so the factory name and the
// message name go straight to PlainMessage. The template argument fixes the kind of message as
// KDNInformation; callers have no say in it, unlike in the factories that take an iType.
CATError* KDNMessageUtil::ActionPossibleOnlyForFiles() {
  const char* const Factory = "KDNMessageUtil::ActionPossibleOnlyForFiles";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.ActionPossibleOnlyForFiles_1160");
}

CATError* KDNMessageUtil::ActionPossibleOnlyForParts() {
  const char* const Factory = "KDNMessageUtil::ActionPossibleOnlyForParts";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.ActionPossibleOnlyForParts_1159");
}

// The message name is not quite the method name, as it lacks the ending "Information". Several
// factories differ from their message in this way, so look for the quoted string when tracing a
// text back to its factory.
CATError* KDNMessageUtil::ActivateCatiaNodeInformation() {
  const char* const Factory = "KDNMessageUtil::ActivateCatiaNodeInformation";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.ActivateCatiaNode_1149");
}

// The two texts are passed on unchanged and the list shrinks to one string, so the message gets
// exactly three parameters whatever the length of iTexts.
CATError* KDNMessageUtil::AddInvalidAuxPsnNodeForSync(const CATUnicodeString& usText1, const CATUnicodeString& usText2,
                                                      const CATListValCATUnicodeString& iTexts) {
  const char* const Factory = "KDNMessageUtil::AddInvalidAuxPsnNodeForSync";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    const CATUnicodeString usTexts = JoinedList(iTexts, ListLimit);
    return NewMessage<KDNInformation>("KDNMessageUtil.AddInvalidAuxPsnNodeForSync_1093", {usText1, usText2, usTexts});
  });
}

// Callers pass the complete instance info string; only the instance name taken out of it reaches
// the message. If the extraction reports a failure, the check raises before NewMessage is called,
// so no message with a missing name is created.
CATError* KDNMessageUtil::AddSubPartPdmRelation(const CATUnicodeString& usInstanceInfo) {
  const char* const Factory = "KDNMessageUtil::AddSubPartPdmRelation";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    CATUnicodeString usInstanceName;
    const HRESULT hr = KDNStringUtil::GetInstanceNameFromInstanceInfoString(usInstanceInfo, &usInstanceName);
    KDN_CHECK_HR_THROW(hr, "KDNStringUtil::GetInstanceNameFromInstanceInfoString");
    return NewMessage<KDNInformation>("KDNMessageUtil.AddSubPartPdmRelation_1089", {usInstanceName});
  });
}

CATError* KDNMessageUtil::AddTempExpandedRootExistsInSession() {
  const char* const Factory = "KDNMessageUtil::AddTempExpandedRootExistsInSession";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.AddTempExpandedRootExistsInSession_1299");
}

// There are no parameters, hence WithParameters without a list. PlainMessage cannot be used
// instead, because it needs the message class as a template argument and here the kind is known
// only once iType arrives.
CATError* KDNMessageUtil::AllowedWildcardsForSelectNodes(KDNMessageType iType) {
  const char* const Factory = "KDNMessageUtil::AllowedWildcardsForSelectNodes";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    return WithParameters(CreateErrorWithType("AllowedWildcardsForSelectNodes_1247", iType));
  });
}

CATError* KDNMessageUtil::AttributeContainsInvalidCharactersWarning(const CATUnicodeString& usText1,
                                                                    const CATUnicodeString& usText2) {
  const char* const Factory = "KDNMessageUtil::AttributeContainsInvalidCharactersWarning";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.AttributeContainsInvalidCharactersWarning_1039",
                                  {usText1, usText2});
}

// The method takes the node first, but the message takes the attribute first: a call with node "N"
// and attribute "A" yields the parameters "A", "N". Both are strings, so the compiler would not
// notice if the two were swapped by mistake.
CATError* KDNMessageUtil::AttributeNotDefinedError(const CATUnicodeString& usNodeDescription,
                                                   const CATUnicodeString& usAttrName) {
  const char* const Factory = "KDNMessageUtil::AttributeNotDefinedError";
  KDN_DEBUG_SCOPE(Factory);
  // The attribute comes first in the text.
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.AttributeNotDefined_1007", {usAttrName, usNodeDescription});
}

CATError* KDNMessageUtil::AttributeValueEqualToParentPartNumberError(const CATUnicodeString& usText1,
                                                                     const CATUnicodeString& usText2) {
  const char* const Factory = "KDNMessageUtil::AttributeValueEqualToParentPartNumberError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.AttributeValueEqualToParentPartNumber_1103",
                                {usText1, usText2});
}

// The parameter list holds strings only, so the number is converted on the way in. The conversion
// is part of the argument list and is finished before PlainMessage starts.
CATError* KDNMessageUtil::AttributeValueTooLong(const CATUnicodeString& usText1, const CATUnicodeString& usText2,
                                                int iNumber) {
  const char* const Factory = "KDNMessageUtil::AttributeValueTooLong";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.AttributeValueTooLong_1140",
                                {usText1, usText2, Decimal(iNumber)});
}

CATError* KDNMessageUtil::BomUsedAsNonBomNoUpdateError(const CATUnicodeString& usText) {
  const char* const Factory = "KDNMessageUtil::BomUsedAsNonBomNoUpdateError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.BomUsedAsNonBomNoUpdateError_1205", {usText});
}

CATError* KDNMessageUtil::CATPartNotRegistered() {
  const char* const Factory = "KDNMessageUtil::CATPartNotRegistered";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.CATPartNotRegistered_1278");
}

// A null product raises inside the lambda and is not turned into a message with a blank label. The
// message name differs from the method name in case and spelling, so a search for one does not
// find the other.
CATError* KDNMessageUtil::CATProductsNotAllowedAsStandardParts(const CATIProduct_var& spIProduct) {
  const char* const Factory = "KDNMessageUtil::CATProductsNotAllowedAsStandardParts";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    KDN_CHECK_VAR_THROW(spIProduct);
    const CATUnicodeString usProduct = NodeLabel(spIProduct);
    return NewMessage<KDNInformation>("KDNMessageUtil.CatProductsNotAllwedAsStandardParts_1222", {usProduct});
  });
}

// The handle is not tested here but goes to NodeLabel as it comes, whereas
// CATProductsNotAllowedAsStandardParts refuses a null handle first. The label is an argument of
// PlainMessage and so is worked out before that call begins.
CATError* KDNMessageUtil::CanNotDuplicateLoadFirstInformation(const KDNIPdmObjNode_var& spIPdmObjNode) {
  const char* const Factory = "KDNMessageUtil::CanNotDuplicateLoadFirstInformation";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.CanNotDuplicateLoadFirst_1163",
                                      {NodeLabel(spIPdmObjNode)});
}

CATError* KDNMessageUtil::CanNotRelateNodeToItselfError() {
  const char* const Factory = "KDNMessageUtil::CanNotRelateNodeToItselfError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.CanNotRelateNodeToItself_1101");
}

CATError* KDNMessageUtil::CannotSaveInExMapExistingFileError(const CATUnicodeString& usText1,
                                                             const CATUnicodeString& usText2) {
  const char* const Factory = "KDNMessageUtil::CannotSaveInExMapExistingFileError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.CannotSaveInExMapExistingFile_1178", {usText1, usText2});
}

CATError* KDNMessageUtil::CatDocCouldNotBeLoadedError(const CATUnicodeString& usText) {
  const char* const Factory = "KDNMessageUtil::CatDocCouldNotBeLoadedError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.CatDocCouldNotBeLoadedError_1117", {usText});
}

CATError* KDNMessageUtil::CatPartsCanNotBeRelatedToPartTypeInformation(const CATUnicodeString& usText) {
  const char* const Factory = "KDNMessageUtil::CatPartsCanNotBeRelatedToPartTypeInformation";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.CatPartsCanNotBeRelatedToPartType_1166", {usText});
}

// The document may be null. The parameter is then an empty string and the error is created all the
// same, so a caller that never got hold of a document can still report the failure. The cast is
// needed because DisplayName cannot be called through a pointer to const.
CATError* KDNMessageUtil::CatiaDocumentCouldNotBeOpened(const CATDocument* pDocument) {
  const char* const Factory = "KDNMessageUtil::CatiaDocumentCouldNotBeOpened";
  KDN_DEBUG_SCOPE(Factory);
  // Reading a name leaves the document as it is.
  const CATUnicodeString usDocument =
      pDocument != NULL ? const_cast<CATDocument*>(pDocument)->DisplayName() : CATUnicodeString();
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.CatiaDocumentCouldNotBeOpened_1094", {usDocument});
}

CATError* KDNMessageUtil::CatiaLinkCheckResultLine() {
  const char* const Factory = "KDNMessageUtil::CatiaLinkCheckResultLine";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.CatiaLinkCheckResult_1183");
}

// The numbered link status factories share one layout: the joined list or lists first, the single
// text last. They pass 0 as the limit where ActionNotPossiblePartIsUsed, for example, passes
// ListLimit, so a change to ListLimit does not touch these messages.
CATError* KDNMessageUtil::CatiaLinkStatusInformation1(const CATListValCATUnicodeString& iTexts,
                                                      const CATUnicodeString& usText) {
  const char* const Factory = "KDNMessageUtil::CatiaLinkStatusInformation1";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.CatiaLinkStatus1_1186", {JoinedList(iTexts, 0), usText});
}

CATError* KDNMessageUtil::CatiaLinkStatusInformation2(const CATListValCATUnicodeString& iTexts,
                                                      const CATUnicodeString& usText) {
  const char* const Factory = "KDNMessageUtil::CatiaLinkStatusInformation2";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.CatiaLinkStatus2_1187", {JoinedList(iTexts, 0), usText});
}

// Each list is joined on its own and fills its own parameter. The entries are not paired, so the
// lists may differ in length: with "A", "B" in the first and "C" in the second, the message gets
// one string made from A and B, one made from C, and then usText.
CATError* KDNMessageUtil::CatiaLinkStatusInformation3(const CATListValCATUnicodeString& iTexts1,
                                                      const CATListValCATUnicodeString& iTexts2,
                                                      const CATUnicodeString& usText) {
  const char* const Factory = "KDNMessageUtil::CatiaLinkStatusInformation3";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.CatiaLinkStatus3_1188",
                                      {JoinedList(iTexts1, 0), JoinedList(iTexts2, 0), usText});
}

// Variants 1, 2 and 4 have the same signature and parameter layout and differ only in the message
// name. Calling the wrong one compiles and runs, and shows up only as a wrong text.
CATError* KDNMessageUtil::CatiaLinkStatusInformation4(const CATListValCATUnicodeString& iTexts,
                                                      const CATUnicodeString& usText) {
  const char* const Factory = "KDNMessageUtil::CatiaLinkStatusInformation4";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.CatiaLinkStatus4_1279", {JoinedList(iTexts, 0), usText});
}

// Takes the same arguments in the same order as variant 3. Both lists have the same type, so their
// order at the call decides which slot of the text they fill.
CATError* KDNMessageUtil::CatiaLinkStatusInformation5(const CATListValCATUnicodeString& iTexts1,
                                                      const CATListValCATUnicodeString& iTexts2,
                                                      const CATUnicodeString& usText) {
  const char* const Factory = "KDNMessageUtil::CatiaLinkStatusInformation5";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.CatiaLinkStatus5_1280",
                                      {JoinedList(iTexts1, 0), JoinedList(iTexts2, 0), usText});
}

// Leaves the conversion to PdmNodesToStrings where ActionNotPossiblePartIsUsed loops by itself.
// The result is checked before the list is used, so descriptions left over from a failed
// conversion do not end up in a message.
CATError* KDNMessageUtil::CatiaLinksWillBeCreatedInformation(const CATListValCATBaseUnknown_var& iPdmNodes) {
  const char* const Factory = "KDNMessageUtil::CatiaLinksWillBeCreatedInformation";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    CATListValCATUnicodeString Descriptions;
    const HRESULT hr = PdmNodesToStrings(iPdmNodes, &Descriptions);
    KDN_CHECK_HR_THROW(hr, "PdmNodesToStrings");
    const CATUnicodeString usNodes = JoinedList(Descriptions, 0);
    return NewMessage<KDNInformation>("KDNMessageUtil.CatiaLinksWillBeCreated_1185", {usNodes});
  });
}

CATError* KDNMessageUtil::CgrOnlyInsert() {
  const char* const Factory = "KDNMessageUtil::CgrOnlyInsert";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.CgrOnlyInsert_1258");
}

// The null check and the label come before CreateErrorWithType. Keep this order: if the handle is
// refused, no error object has been created yet that somebody would have to release.
CATError* KDNMessageUtil::ChildNodeIsBrokenLink(const CATIProduct_var& spIProductOnChildNode, KDNMessageType iType) {
  const char* const Factory = "KDNMessageUtil::ChildNodeIsBrokenLink";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    KDN_CHECK_VAR_THROW(spIProductOnChildNode);
    // The product's label alone: the instance path from a root shown in a
    // PDM window is put in front of it only where that root can be found,
    // and no PDM window can be searched for its roots here.
    const CATUnicodeString usProduct = NodeLabel(spIProductOnChildNode);
    return WithParameters(CreateErrorWithType("ChildNodeIsBrokenLink_1227", iType), {usProduct});
  });
}

CATError* KDNMessageUtil::CircleInRecursiveExpandWarning(const CATUnicodeString& usText) {
  const char* const Factory = "KDNMessageUtil::CircleInRecursiveExpandWarning";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.CircleInRecursiveExpandWarning_1096", {usText});
}

// The transceiver factories take no arguments and differ only in their message name. The error
// therefore carries no path, file name or return code; a caller that knows such details has to
// record them separately.
CATError* KDNMessageUtil::ClientFileTransceiverCallFailed() {
  const char* const Factory = "KDNMessageUtil::ClientFileTransceiverCallFailed";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.ClientFileTransceiverCallFailed_1113");
}

CATError* KDNMessageUtil::ClientFileTransceiverCftJarPathNotFoundProblem() {
  const char* const Factory = "KDNMessageUtil::ClientFileTransceiverCftJarPathNotFoundProblem";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.ClientFileTransceiverCftJarPathNotFoundProblem_1115");
}

CATError* KDNMessageUtil::ClientFileTransceiverDownloadProblem() {
  const char* const Factory = "KDNMessageUtil::ClientFileTransceiverDownloadProblem";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.ClientFileTransceiverDownloadProblem_1109");
}

CATError* KDNMessageUtil::ClientFileTransceiverInitProblem() {
  const char* const Factory = "KDNMessageUtil::ClientFileTransceiverInitProblem";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.ClientFileTransceiverInitProblem_1106");
}

CATError* KDNMessageUtil::ClientFileTransceiverJavaPathNotFoundProblem() {
  const char* const Factory = "KDNMessageUtil::ClientFileTransceiverJavaPathNotFoundProblem";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.ClientFileTransceiverJavaPathNotFoundProblem_1114");
}

CATError* KDNMessageUtil::ClientFileTransceiverLoginProblem() {
  const char* const Factory = "KDNMessageUtil::ClientFileTransceiverLoginProblem";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.ClientFileTransceiverLoginProblem_1107");
}

CATError* KDNMessageUtil::ClientFileTransceiverLogoutProblem() {
  const char* const Factory = "KDNMessageUtil::ClientFileTransceiverLogoutProblem";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.ClientFileTransceiverLogoutProblem_1108");
}

CATError* KDNMessageUtil::ClientFileTransceiverUnknownProblem() {
  const char* const Factory = "KDNMessageUtil::ClientFileTransceiverUnknownProblem";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.ClientFileTransceiverUnknownProblem_1111");
}

CATError* KDNMessageUtil::ClientFileTransceiverUploadProblem() {
  const char* const Factory = "KDNMessageUtil::ClientFileTransceiverUploadProblem";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.ClientFileTransceiverUploadProblem_1110");
}

// usPartNumber starts out empty and PsnNodeToString is expected to fill it. Its outcome is not
// examined, so the message is created with whatever the string holds afterwards, whereas
// CatiaLinksWillBeCreatedInformation gives up when its conversion fails.
CATError* KDNMessageUtil::CloseCatiaDocumentWindowInformation(const CATIProduct_var& spIProduct) {
  const char* const Factory = "KDNMessageUtil::CloseCatiaDocumentWindowInformation";
  KDN_DEBUG_SCOPE(Factory);
  CATUnicodeString usPartNumber;
  PsnNodeToString(spIProduct, &usPartNumber, FALSE);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.CloseCatiaDocumentWindowInformation_1169",
                                      {usPartNumber});
}

// Takes finished window names where the factory for a single window takes a product and derives
// the text itself. The message names do not follow one pattern: this one drops the ending
// "Information", the one for a single window keeps it.
CATError* KDNMessageUtil::CloseCatiaDocumentWindowsInformation(const CATListValCATUnicodeString& iWindowNames) {
  const char* const Factory = "KDNMessageUtil::CloseCatiaDocumentWindowsInformation";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.CloseCatiaDocumentWindows_1162",
                                      {JoinedList(iWindowNames, ListLimit)});
}

// The parameters are the command line, the exit code and the error number, in that order. The last
// two are both plain integers, so exchanging them in a call goes unnoticed by the compiler.
CATError* KDNMessageUtil::RvqArchiveCommandFailed(const CATUnicodeString& usCommandLine, int iExitCode,
                                                  int iErrorNumber) {
  const char* const Factory = "KDNMessageUtil::RvqArchiveCommandFailed";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.RvqArchiveCommandFailed_1074",
                                {usCommandLine, Decimal(iExitCode), Decimal(iErrorNumber)});
}

// A call with "A" and "B" produces the parameters "B", "A". RvqArchiveStructureFileCorrupted has
// the same signature but keeps the order, so a parameter list copied from one to the other would
// be wrong.
CATError* KDNMessageUtil::RvqArchiveContentUsedInStructure(const CATUnicodeString& usText1,
                                                           const CATUnicodeString& usText2) {
  const char* const Factory = "KDNMessageUtil::RvqArchiveContentUsedInStructure";
  KDN_DEBUG_SCOPE(Factory);
  // The second argument comes first in the text.
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.RvqArchiveContentUsedInStructure_1190", {usText2, usText1});
}

// The message name lacks the "RvqArchive" prefix that the other two archive messages carry, so
// searching for that prefix among the message names does not turn it up.
CATError* KDNMessageUtil::RvqArchiveStructureFileCorrupted(const CATUnicodeString& usText1,
                                                           const CATUnicodeString& usText2) {
  const char* const Factory = "KDNMessageUtil::RvqArchiveStructureFileCorrupted";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.StructureFileCorrupted_1053", {usText1, usText2});
}
