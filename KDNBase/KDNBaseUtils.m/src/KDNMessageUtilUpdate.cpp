// Factories of the user messages about updating PDM from the CATIA
// structure: PDM objects and relations created for it, BOM and non-BOM nodes
// that stop an update, read-only files and derived files.

#include "KDNMessageUtil.h"

#include "CATIProduct.h"
#include "CATMsgCatalog.h"
#include "KDNDebugUtil.h"
#include "KDNError.h"
#include "KDNErrorUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNInformation.h"
#include "KDNMessageParameterTexts.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"
#include "KDNUserMessageFactory.h"
#include "KDNWarning.h"

using KDNMessageParameterTexts::PlainMessageThenParameters;
using KDNMessageParameterTexts::JoinedList;
using KDNMessageParameterTexts::ListLimit;
using KDNMessageParameterTexts::NewMessage;
using KDNMessageParameterTexts::NewMessageThenParameters;
using KDNMessageParameterTexts::NodeLabel;
using KDNMessageParameterTexts::ParametersAfterMaking;
using KDNMessageParameterTexts::PdmNodeDescription;
using KDNMessageParameterTexts::PlainMessage;
using KDNMessageParameterTexts::ProductText;
using KDNMessageParameterTexts::WithParameters;
using KDNUserMessageFactory::Guarded;
using KDNUserMessageFactory::GuardedInScope;

namespace {

// The display name of a class for a message; raises when the class has none.
CATUnicodeString ClassDisplayName(const CATUnicodeString& usClassName) {
  // The string is returned only after the check, so a caller gets either the name the schema gave
  // or an exception. Callers must therefore run this where a raise is handled, as the factories
  // below do inside Guarded.
  CATUnicodeString usNlsClassName;
  const HRESULT hr = KDNSchemaUtil::GetNlsClassName(usClassName, &usNlsClassName);
  KDN_CHECK_HR_THROW(hr, "KDNSchemaUtil::GetNlsClassName");
  return usNlsClassName;
}

}  // namespace

// Only the instance name appears in the message, although the argument holds more instance
// information. The name is extracted first, so a string that cannot be taken apart raises before a
// message is made.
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

CATError* KDNMessageUtil::CouldNotCreateCorrespondingPdmNodeWarning(const CATUnicodeString& usText) {
  const char* const Factory = "KDNMessageUtil::CouldNotCreateCorrespondingPdmNodeWarning";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.CouldNotCreateCorrespondingPdmNode_1033", {usText});
}

// The class's display name is worked out in the inner lambda, which runs when
// NewMessageThenParameters calls it. ClassDisplayName raises for a class without such a name; the
// outer Guarded encloses that call too. The message is a KDNInformation, not an error.
CATError* KDNMessageUtil::CouldNotCreatePdmObject(const CATUnicodeString& usClassName) {
  const char* const Factory = "KDNMessageUtil::CouldNotCreatePdmObject";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    return NewMessageThenParameters<KDNInformation>("KDNMessageUtil.CouldNotCreatePdmObject_1085", [&]() {
      return std::vector<CATUnicodeString>{ClassDisplayName(usClassName)};
    });
  });
}

CATError* KDNMessageUtil::CreatePdmFileObjectAndRelateToPart(const CATUnicodeString& usClassName,
                                                             const CATIProduct_var& spIProduct) {
  const char* const Factory = "KDNMessageUtil::CreatePdmFileObjectAndRelateToPart";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    return NewMessageThenParameters<KDNInformation>("KDNMessageUtil.CreatePdmFileObjectAndRelateToPart_1086", [&]() {
      // The class name is read first, so a class without a display name raises before the product
      // is asked for anything.
      const CATUnicodeString usClass = ClassDisplayName(usClassName);
      // A null product is allowed and gives an empty part number. The test must stay ahead of
      // GetPartNumber, which is called through the handle.
      const CATUnicodeString usPartNumber = !spIProduct ? CATUnicodeString() : spIProduct->GetPartNumber();
      return std::vector<CATUnicodeString>{usClass, usPartNumber};
    });
  });
}

CATError* KDNMessageUtil::CreatingDerived2DFilesFailedWarning(const CATUnicodeString& usText) {
  const char* const Factory = "KDNMessageUtil::CreatingDerived2DFilesFailedWarning";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.CreatingDerived2DFilesFailed_1127", {usText});
}

// Names one file and its format. CreatingDerived2DFilesFailedWarning above is the more general
// message with a single text and a key of its own.
CATError* KDNMessageUtil::CreationOfDerived2DFileFailedWarning(const CATUnicodeString& usText,
                                                               const CATUnicodeString& usFormat) {
  const char* const Factory = "KDNMessageUtil::CreationOfDerived2DFileFailedWarning";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.CreationOfDerived2DFileFailed_1120", {usText, usFormat});
}

CATError* KDNMessageUtil::DifferentMainCatiaFileClasses(const CATUnicodeString& usText1,
                                                        const CATUnicodeString& usText2,
                                                        const CATUnicodeString& usText3) {
  const char* const Factory = "KDNMessageUtil::DifferentMainCatiaFileClasses";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.DifferentMainCatiaFileClasses_1027",
                                {usText1, usText2, usText3});
}

// A null drawing raises before a message is made. The severity is fixed here, so callers cannot
// choose it, and the name given to CreateErrorWithType goes without the "KDNMessageUtil." prefix.
CATError* KDNMessageUtil::DrawingCannotBeSaved(const KDNIPdmNode_var& spIPdmNodeOnDrawing) {
  const char* const Factory = "KDNMessageUtil::DrawingCannotBeSaved";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    KDN_CHECK_VAR_THROW(spIPdmNodeOnDrawing);
    // Always a warning, under the message name of the read-only drawing; the
    // drawing's label once the warning is made.
    return ParametersAfterMaking(CreateErrorWithType("UpdateReadonlyDrawing_1311", KDN_MESSAGE_TYPE_WARNING),
                                 "pError != NULL",
                                 [&]() { return std::vector<CATUnicodeString>{NodeLabel(spIPdmNodeOnDrawing)}; });
  });
}

// Severity is the caller's choice and there is nothing to fill in, hence the null pointer with
// count 0. The text does not say which file is meant.
CATError* KDNMessageUtil::FileCannotBeUpdated(KDNMessageType iType) {
  const char* const Factory = "KDNMessageUtil::FileCannotBeUpdated";
  KDN_DEBUG_SCOPE(Factory);
  return MakeTypedMessage(Factory, "FileCannotBeUpdated_1267", iType, NULL, 0);
}

// The two texts are passed through, and the third parameter lists the part numbers of the child
// nodes. A child that does not offer the link interface stops the message, while a child whose
// part number cannot be read does not.
CATError* KDNMessageUtil::NoBomChildNodesAllowed(const CATUnicodeString& usText1, const CATUnicodeString& usText2,
                                                 const CATListValCATBaseUnknown_var& iChildNodes) {
  const char* const Factory = "KDNMessageUtil::NoBomChildNodesAllowed";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessageThenParameters<KDNInformation>(Factory, "KDNMessageUtil.NoBomChildNodesAllowed_1095", [&]() {
    CATListValCATUnicodeString PartNumbers;
    for (int i = 1; i <= iChildNodes.Size(); i++) {
      // The list holds untyped CATBaseUnknown handles, so the assignment asks each element for the
      // KDNILinkToKdn interface. The result is null if the element lacks it, and must be checked
      // before use.
      KDNILinkToKdn_var spILinkToKdnOnBomChildNode = iChildNodes[i];
      KDN_CHECK_VAR_THROW(spILinkToKdnOnBomChildNode);
      // A part number that cannot be read is listed empty.
      CATUnicodeString usPartNumber;
      const HRESULT hr = spILinkToKdnOnBomChildNode->GetCatiaPartNumberForLink(&usPartNumber, TRUE, NULL);
      // The failure is only traced, with the position in the list, so that one unreadable child
      // does not cost the user the whole message.
      if (FAILED(hr))
        KDN_TRACE_LINE("KDNMessageUtil::NoBomChildNodesAllowed -> ",
                       "spILinkToKdnOnBomChildNode->GetCatiaPartNumberForLink (index ", i, ") !");
      PartNumbers.Append(usPartNumber);
    }
    // Several instances of one part give the same number, so duplicates go before the list is
    // shortened; otherwise repeats would use up the places ListLimit allows. From "P1", "", "P1",
    // "" one "P1" and one empty entry remain.
    PartNumbers.RemoveDuplicates();
    return std::vector<CATUnicodeString>{usText1, usText2, JoinedList(PartNumbers, ListLimit)};
  });
}

// ProductText is called inside the lambda, not beforehand, so reading the product happens under
// the control of PlainMessageThenParameters. The other messages here that name a single product
// through ProductText follow the same pattern.
CATError* KDNMessageUtil::NoBomUnderNonBomInformation(const CATIProduct_var& spIProduct) {
  const char* const Factory = "KDNMessageUtil::NoBomUnderNonBomInformation";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessageThenParameters<KDNInformation>(Factory, "KDNMessageUtil.NoBomUnderNonBom_1198",
                                                   [&]() { return std::vector<CATUnicodeString>{ProductText(spIProduct)}; });
}

CATError* KDNMessageUtil::NoUpdateOfReadOnlyFilesWarning(const CATListValCATUnicodeString& iProducts) {
  const char* const Factory = "KDNMessageUtil::NoUpdateOfReadOnlyFilesWarning";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessageThenParameters<KDNWarning>(Factory, "KDNMessageUtil.NoUpdateOfReadOnlyFiles_1069",
                                               [&]() { return std::vector<CATUnicodeString>{JoinedList(iProducts, ListLimit)}; });
}

// Has the same shape as NoUpdateOfReadOnlyFilesWarning and its key ends in the same number, yet
// the key itself is a different one. The number alone is not enough to find the right text.
CATError* KDNMessageUtil::NoUpdateOnlyReadOnlyFilesWarning(const CATListValCATUnicodeString& iTexts) {
  const char* const Factory = "KDNMessageUtil::NoUpdateOnlyReadOnlyFilesWarning";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessageThenParameters<KDNWarning>(Factory, "KDNMessageUtil.NoUpdateOnlyReadOnlyFiles_1069",
                                               [&]() { return std::vector<CATUnicodeString>{JoinedList(iTexts, ListLimit)}; });
}

// This overload and the next share one catalogue key. They differ in how the node is described: by
// ProductText for a CATIA product, by the node's own description string for a PDM object node.
CATError* KDNMessageUtil::NodeInBomChangedNoUpdateError(const CATIProduct_var& spIProduct) {
  const char* const Factory = "KDNMessageUtil::NodeInBomChangedNoUpdateError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessageThenParameters<KDNError>(Factory, "KDNMessageUtil.NodeInBomChangedNoUpdateError_1204",
                                             [&]() { return std::vector<CATUnicodeString>{ProductText(spIProduct)}; });
}

CATError* KDNMessageUtil::NodeInBomChangedNoUpdateError(const KDNIPdmObjNode_var& spIPdmObjNode) {
  const char* const Factory = "KDNMessageUtil::NodeInBomChangedNoUpdateError";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    // Checked before the message is made, because the inner lambda calls through this handle
    // without a test of its own.
    KDN_CHECK_VAR_THROW(spIPdmObjNode);
    return NewMessageThenParameters<KDNError>("KDNMessageUtil.NodeInBomChangedNoUpdateError_1204", [&]() {
      // Whatever text the node gives, also after a failed read.
      CATUnicodeString usDescription;
      spIPdmObjNode->GetNodeDescriptionString(&usDescription);
      return std::vector<CATUnicodeString>{usDescription};
    });
  });
}

// Takes the same product text as NodeInBomChangedNoUpdateError but another key, so the two
// situations can be worded separately.
CATError* KDNMessageUtil::NodeInBomChangedStructureError(const CATIProduct_var& spIProduct) {
  const char* const Factory = "KDNMessageUtil::NodeInBomChangedStructureError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessageThenParameters<KDNError>(Factory, "KDNMessageUtil.NodeInBomChangedStructureError_1254",
                                             [&]() { return std::vector<CATUnicodeString>{ProductText(spIProduct)}; });
}

CATError* KDNMessageUtil::NonBomNodeAlreadyInPdm(const CATUnicodeString& usText) {
  const char* const Factory = "KDNMessageUtil::NonBomNodeAlreadyInPdm";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.NonBomNodeAlreadyInPdm_1196", {usText});
}

// Unlike NoBomChildNodesAllowed, which lists part numbers and tolerates one that cannot be read,
// this lists the descriptions from PdmNodesToStrings and raises if that conversion fails.
CATError* KDNMessageUtil::NonBomNotAllowedWithBomChildren(const CATIProduct_var& spIProduct,
                                                          const CATListValCATBaseUnknown_var& iBomChildPdmNodes) {
  const char* const Factory = "KDNMessageUtil::NonBomNotAllowedWithBomChildren";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    CATListValCATUnicodeString Descriptions;
    KDN_CHECK_HR_THROW(PdmNodesToStrings(iBomChildPdmNodes, &Descriptions), "PdmNodesToStrings");
    // The children are described and joined before the product is read, yet the product is the
    // first parameter. The order of the steps and the order in the text are independent because
    // each result has its own variable.
    const CATUnicodeString usChildren = JoinedList(Descriptions, ListLimit);
    const CATUnicodeString usProduct = ProductText(spIProduct);
    return NewMessage<KDNInformation>("KDNMessageUtil.NonBomNotAllowedWithBomChildren_1232", {usProduct, usChildren});
  });
}

CATError* KDNMessageUtil::NonBomRootWithoutBomParentError(const CATUnicodeString& usText) {
  const char* const Factory = "KDNMessageUtil::NonBomRootWithoutBomParentError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.NonBomRootWithoutBomParentError_1194", {usText});
}

CATError* KDNMessageUtil::NonBomUnmarkError(const CATUnicodeString& usText) {
  const char* const Factory = "KDNMessageUtil::NonBomUnmarkError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.NonBomUnmarkError_1193", {usText});
}

CATError* KDNMessageUtil::NothingToUpdateInformation() {
  const char* const Factory = "KDNMessageUtil::NothingToUpdateInformation";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.NothingToUpdate_1022");
}

// The class name is shown as it was passed, not translated by ClassDisplayName. The second
// parameter lists the part numbers of the products concerned.
CATError* KDNMessageUtil::PdmClassNotValidInformation(const CATUnicodeString& usClassName,
                                                      const CATListValCATBaseUnknown_var& iProducts) {
  const char* const Factory = "KDNMessageUtil::PdmClassNotValidInformation";
  KDN_DEBUG_SCOPE(Factory);
  // The information is made first, then the products are read (a product's
  // document may be loaded for its part number).
  return PlainMessageThenParameters<KDNInformation>(Factory, "KDNMessageUtil.PdmClassNotValidForNodes_1203", [&]() {
    CATListValCATUnicodeString PartNumbers;
    for (int i = 1; i <= iProducts.Size(); i++) {
      KDNILinkToKdn_var spILinkToKdnOnPsnNode(iProducts[i]);
      // A product without the link interface raises here and ends the message, since the next call
      // goes through this handle.
      KDN_CHECK_VAR_THROW(spILinkToKdnOnPsnNode);
      // A product whose part number is not known yet has its document loaded.
      CATUnicodeString usPartNumber;
      const HRESULT hr = spILinkToKdnOnPsnNode->GetCatiaPartNumberForLink(&usPartNumber, TRUE, NULL);
      // The failure is traced and the loop goes on. Whatever the string holds is still appended,
      // so the list may contain an empty entry for such a product.
      if (FAILED(hr))
        KDN_TRACE_IN(kdnDebugScope, "spILinkToKdnOnPsnNode->GetCatiaPartNumberForLink failed for product ", i,
                     ", part number '", usPartNumber, "'");
      PartNumbers.Append(usPartNumber);
    }
    // Products that share a part number are listed once. This has to come before JoinedList, so
    // that ListLimit counts different numbers.
    PartNumbers.RemoveDuplicates();
    return std::vector<CATUnicodeString>{usClassName, JoinedList(PartNumbers, ListLimit)};
  });
}

CATError* KDNMessageUtil::PdmUpdateSettingsNotValid(KDNMessageType iType) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::PdmUpdateSettingsNotValid");
  // GuardedInScope gets the scope object instead of a name. The variable kdnDebugScope comes from
  // the KDN_DEBUG_SCOPE line above, so that line cannot be removed or moved below this one.
  return GuardedInScope(kdnDebugScope, [&]() -> CATError* {
    // The message has no parameters, but it still goes through WithParameters, here with the typed
    // message as its only argument.
    return WithParameters(CreateErrorWithType("PdmUpdateSettingsNotValid_1297", iType));
  });
}

CATError* KDNMessageUtil::RelatePdmFileObjectToPart(const CATUnicodeString& usText) {
  const char* const Factory = "KDNMessageUtil::RelatePdmFileObjectToPart";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.RelatePdmFileObjectToPart_1087", {usText});
}

CATError* KDNMessageUtil::RemovePdmFileObjectFromPart(const CATUnicodeString& usText) {
  const char* const Factory = "KDNMessageUtil::RemovePdmFileObjectFromPart";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.RemovePdmFileObjectFromPart_1088", {usText});
}

// The mirror of AddSubPartPdmRelation: the same extraction of the instance name under another key.
// A change to how the name is obtained has to be made in both to keep the two messages alike.
CATError* KDNMessageUtil::RemoveSubPartPdmRelation(const CATUnicodeString& usInstanceInfo) {
  const char* const Factory = "KDNMessageUtil::RemoveSubPartPdmRelation";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    CATUnicodeString usInstanceName;
    const HRESULT hr = KDNStringUtil::GetInstanceNameFromInstanceInfoString(usInstanceInfo, &usInstanceName);
    KDN_CHECK_HR_THROW(hr, "KDNStringUtil::GetInstanceNameFromInstanceInfoString");
    return NewMessage<KDNInformation>("KDNMessageUtil.RemoveSubPartPdmRelation_1090", {usInstanceName});
  });
}

CATError* KDNMessageUtil::RootNodeAsNonBomInfo(const CATUnicodeString& usText) {
  const char* const Factory = "KDNMessageUtil::RootNodeAsNonBomInfo";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.RootNodeAsNonBomInfo_1195", {usText});
}

CATError* KDNMessageUtil::StructureIsModified() {
  const char* const Factory = "KDNMessageUtil::StructureIsModified";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.StructureIsModified_1060");
}

// The catalogue key is named ValidationFailed_1264, so a search for the method's name does not
// find the text. It is a KDNWarning.
CATError* KDNMessageUtil::StructureNotValid() {
  const char* const Factory = "KDNMessageUtil::StructureNotValid";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.ValidationFailed_1264");
}

CATError* KDNMessageUtil::TempNodeInStructureNoUpdateError(const CATIProduct_var& spIProduct) {
  const char* const Factory = "KDNMessageUtil::TempNodeInStructureNoUpdateError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessageThenParameters<KDNError>(Factory, "KDNMessageUtil.TempNodeInStructureNoUpdateError_1049", [&]() {
    return std::vector<CATUnicodeString>{ProductText(spIProduct)};
  });
}

// All three parameters are complete before the message is made: the attribute names, the node and
// the nodes that use it. An error in reading one of them means that no message is built.
CATError* KDNMessageUtil::UpdateAttrsNotPossibleObjIsUsed(const CATListValCATUnicodeString& iAttrNames,
                                                          const KDNIPdmNode_var& spIPdmNode,
                                                          const CATListValCATBaseUnknown_var& iUsingPdmNodes) {
  const char* const Factory = "KDNMessageUtil::UpdateAttrsNotPossibleObjIsUsed";
  KDN_DEBUG_SCOPE(Factory);
  // Both lists show at most 11 entries.
  const int MaxListed = 10;
  return Guarded(Factory, [&]() -> CATError* {
    // Two or more names take the plural key, one name or none the singular. The keys differ only
    // by the "s" in "Attrs" and end in the same number, so they are easily mixed up.
    const char* const pKey = iAttrNames.Size() > 1 ? "KDNMessageUtil.UpdateAttrsNotPossibleObjIsUsed_1164"
                                                   : "KDNMessageUtil.UpdateAttrNotPossibleObjIsUsed_1164";
    const CATUnicodeString usAttrNames = JoinedList(iAttrNames, MaxListed);
    const CATUnicodeString usNode = PdmNodeDescription(spIPdmNode);
    CATListValCATUnicodeString UsingNodes;
    for (int i = 1; i <= iUsingPdmNodes.Size(); i++) {
      KDNIPdmNode_var spIPdmObjOnUsingNode(iUsingPdmNodes[i]);
      // Each using node must offer KDNIPdmNode; one that does not raises at once, as the
      // description is read through this handle.
      KDN_CHECK_VAR_THROW(spIPdmObjOnUsingNode);
      CATUnicodeString usDescription;
      const HRESULT hr = spIPdmObjOnUsingNode->GetDescriptionString(&usDescription, FALSE);
      // A description that cannot be read ends the message, whereas NoBomChildNodesAllowed merely
      // traces a failed part number and continues.
      KDN_CHECK_HR_THROW(hr, "spIPdmObjOnUsingNode->GetDescriptionString");
      UsingNodes.Append(usDescription);
    }
    // RemoveDuplicates is not called on these descriptions before joining, so two using nodes with
    // equal descriptions both take a place in the list.
    const CATUnicodeString usUsingNodes = JoinedList(UsingNodes, MaxListed);
    return NewMessage<KDNInformation>(pKey, {usAttrNames, usNode, usUsingNodes});
  });
}

CATError* KDNMessageUtil::UpdateNotPossibleBomRelevantChanges() {
  const char* const Factory = "KDNMessageUtil::UpdateNotPossibleBomRelevantChanges";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.UpdateNotPossibleBomRelevantChanges_1091");
}

CATError* KDNMessageUtil::UpdatePdmCancelledInformation() {
  const char* const Factory = "KDNMessageUtil::UpdatePdmCancelledInformation";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.UpdatePdmCancelled_1035");
}

CATError* KDNMessageUtil::UpdatePdmCouldNotBeCompletedError() {
  const char* const Factory = "KDNMessageUtil::UpdatePdmCouldNotBeCompletedError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.UpdatePdmCouldNotBeCompleted_1082");
}

CATError* KDNMessageUtil::UpdateStillRunningInformation() {
  const char* const Factory = "KDNMessageUtil::UpdateStillRunningInformation";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.UpdateStillRunning_1200");
}

// The status is shown as received, without being translated. FileDataUpdateReportsErrors below has
// a separate key and no parameter.
CATError* KDNMessageUtil::FileDataNotUpdated(const CATUnicodeString& usStatus) {
  const char* const Factory = "KDNMessageUtil::FileDataNotUpdated";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.FileDataNotUpdated_1562", {usStatus});
}

CATError* KDNMessageUtil::FileDataUpdateReportsErrors() {
  const char* const Factory = "KDNMessageUtil::FileDataUpdateReportsErrors";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.FileDataUpdateReportsErrors_1563");
}

// The names of both functions go to the trace, while the user sees a description of the request
// only. The description is a catalogue text itself, so it is built first and then becomes the one
// parameter of the error.
CATError* KDNMessageUtil::ResponseOfAnotherRequest(const CATUnicodeString& usFunction,
                                                   const CATUnicodeString& usAnsweredFunction) {
  const char* const Factory = "KDNMessageUtil::ResponseOfAnotherRequest";
  KDN_DEBUG_SCOPE(Factory);
  // The user reads what was asked of PDM; the functions of the exchange
  // stay in the trace.
  KDN_TRACE("the answer to '", usFunction, "' is one of '", usAnsweredFunction, "'");
  // The general text is the starting value, so a function not named below still gives a readable
  // message. With "query" the key becomes RequestSearch; with an unknown name it stays
  // RequestSentToPdm.
  const char* pcRequest = "KDNMessageUtil.RequestSentToPdm";
  // The comparison is with the exact function name. A new function of the exchange needs its own
  // branch here and an entry in the catalogue, or it is described by the general text.
  if (usFunction == "synchronizePart")
    pcRequest = "KDNMessageUtil.RequestPartUpdate";
  else if (usFunction == "query")
    pcRequest = "KDNMessageUtil.RequestSearch";
  else if (usFunction == "updatePdmFileData")
    pcRequest = "KDNMessageUtil.RequestFileDataUpdate";
  // This text comes from the same catalogue as the user messages. It takes no parameters, hence
  // the null pointer with count 0.
  const CATUnicodeString usRequest =
      CATMsgCatalog::BuildMessage(KDNUserMessageFactory::UserMessagesCatalog, pcRequest, nullptr, 0, "");
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.ResponseOfAnotherRequest_1564", {usRequest});
}
