// Factories of the user messages from ComboBoxNeedsDataSource to
// EmptyValueNotAllowed.

#include "KDNMessageUtil.h"

#include "CATIProduct.h"
#include "KDNDebugUtil.h"
#include "KDNError.h"
#include "KDNErrorUtil.h"
#include "KDNInformation.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNMessageParameterTexts.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNUserMessageFactory.h"
#include "KDNWarning.h"

using KDNMessageParameterTexts::JoinedList;
using KDNMessageParameterTexts::ListLimit;
using KDNMessageParameterTexts::NewMessage;
using KDNMessageParameterTexts::NodeLabel;
using KDNMessageParameterTexts::PlainMessage;
using KDNMessageParameterTexts::WithParameters;
using KDNUserMessageFactory::Guarded;

namespace {

// The display name of a class for a message; raises when the class has none.
CATUnicodeString ClassDisplayName(const CATUnicodeString& usClassName) {
  CATUnicodeString usNlsClassName;
  // The name is handed back through the pointer and returned only once the result has been
  // checked. A caller thus gets either the name found by the lookup or a raise, and needs no test
  // of its own.
  const HRESULT hr = KDNSchemaUtil::GetNlsClassName(usClassName, &usNlsClassName);
  KDN_CHECK_HR_THROW(hr, "KDNSchemaUtil::GetNlsClassName");
  return usNlsClassName;
}

// The description of a PDM node on one line; raises for a null handle or a
// node that cannot describe itself.
CATUnicodeString PdmNodeDescription(const KDNIPdmNode_var& spIPdmNode) {
  // Has to come before the call through the handle. It also covers objects that are not PDM nodes,
  // because converting them to KDNIPdmNode_var on the way in leaves a null handle.
  KDN_CHECK_VAR_THROW(spIPdmNode);
  CATUnicodeString usDescription;
  const HRESULT hr = spIPdmNode->GetDescriptionString(&usDescription, FALSE);
  KDN_CHECK_HR_THROW(hr, "spIPdmNode->GetDescriptionString");
  return usDescription;
}

// The CATIA part number recorded in the node's information entries (an empty
// value counts as none); no name is derived from the node's files.
HRESULT RecordedCatiaPartNumber(const KDNIPdmObjNode_var& spIPdmObjNode, CATUnicodeString* pusPartNumber) {
  // The assignment asks the object for KDNIPdmNode. A null source and an object without that
  // interface both end in a null handle, so the one test that follows covers both cases.
  KDNIPdmNode_var spIPdmNode = spIPdmObjNode;
  if (!spIPdmNode) return E_FAIL;
  const HRESULT hr =
      spIPdmNode->GetKdnInfoAttr(KDNPdmSessionUtil::GetCatiaPartNumberAttr(), pusPartNumber, TRUE, NULL, TRUE);
  // A lookup that succeeds but delivers an empty string is treated like a failed one. With S_OK
  // and "" the caller gets E_FAIL; with S_OK and "P-100" it gets S_OK and finds "P-100" in the
  // output. The original error code is replaced by E_FAIL, so the caller can tell found from not
  // found but not why.
  if (FAILED(hr) || pusPartNumber->IsNull()) return E_FAIL;
  return S_OK;
}

}  // namespace

CATError* KDNMessageUtil::ComboBoxNeedsDataSource(const CATUnicodeString& usElementName) {
  const char* const Factory = "KDNMessageUtil::ComboBoxNeedsDataSource";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.ComboBoxNeedsDataSource_1041", {usElementName});
}

CATError* KDNMessageUtil::CouldNotAttachPsnNodeFromFile(const CATUnicodeString& usFileName,
                                                        const CATUnicodeString& usParentLabel) {
  const char* const Factory = "KDNMessageUtil::CouldNotAttachPsnNodeFromFile";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.CouldNotAttachPsnNodeFromFile_1097",
                                  {usFileName, usParentLabel});
}

CATError* KDNMessageUtil::CouldNotCreateCorrespondingPdmNodeWarning(const CATUnicodeString& usText) {
  const char* const Factory = "KDNMessageUtil::CouldNotCreateCorrespondingPdmNodeWarning";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.CouldNotCreateCorrespondingPdmNode_1033", {usText});
}

// The caller passes the class name and the user sees its display name. ClassDisplayName raises
// when it finds none, which is why it is called inside the lambda; in that case this message is
// not created at all, and the raw class name is not shown as a substitute.
CATError* KDNMessageUtil::CouldNotCreatePdmObject(const CATUnicodeString& usClassName) {
  const char* const Factory = "KDNMessageUtil::CouldNotCreatePdmObject";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    const CATUnicodeString usClass = ClassDisplayName(usClassName);
    return NewMessage<KDNInformation>("KDNMessageUtil.CouldNotCreatePdmObject_1085", {usClass});
  });
}

// Callers must be prepared for NULL: a node without a recorded part number gets no message, even
// if the node itself is perfectly valid. The other factories in this file contain no such explicit
// way out.
CATError* KDNMessageUtil::CouldNotDeleteUsedNodeInformation(const KDNIPdmObjNode_var& spIPdmObjNode) {
  const char* const Factory = "KDNMessageUtil::CouldNotDeleteUsedNodeInformation";
  KDN_DEBUG_SCOPE(Factory);
  CATUnicodeString usPartNumber;
  // This runs outside any Guarded call. That works because the helper answers with an HRESULT and
  // does not use the raising checks that ClassDisplayName and PdmNodeDescription rely on;
  // switching it to those would mean moving this call into a lambda.
  if (FAILED(RecordedCatiaPartNumber(spIPdmObjNode, &usPartNumber))) {
    KDN_TRACE_LINE("KDNMessageUtil::CouldNotDeleteUsedNodeInformation -> KDNInfoUtil::GetCatiaPartNumberFromPdm !");
    return NULL;
  }
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.CouldNotDeleteUsedNode_1146", {usPartNumber});
}

CATError* KDNMessageUtil::CouldNotRetrieveCatiaFilesRelatedToPartsError() {
  const char* const Factory = "KDNMessageUtil::CouldNotRetrieveCatiaFilesRelatedToPartsError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.CouldNotRetrieveCatiaFilesRelatedToParts_1134");
}

CATError* KDNMessageUtil::CouldNotSetInstanceNameError(const CATUnicodeString& usInstanceName) {
  const char* const Factory = "KDNMessageUtil::CouldNotSetInstanceNameError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.CouldNotSetInstanceName_1030", {usInstanceName});
}

// The lambda matters although it holds a single expression. Passed as an ordinary argument,
// CreateErrorWithType would run before Guarded was entered, and whatever it raised would go
// straight to the caller.
CATError* KDNMessageUtil::CouldNotSetPosition(KDNMessageType iType) {
  const char* const Factory = "KDNMessageUtil::CouldNotSetPosition";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory,
                 [&]() -> CATError* { return WithParameters(CreateErrorWithType("CouldNotSetPosition_1228", iType)); });
}

CATError* KDNMessageUtil::CouldNotUploadModifiedDesignTables() {
  const char* const Factory = "KDNMessageUtil::CouldNotUploadModifiedDesignTables";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.CouldNotUploadModifiedDesignTables_1177");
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
  // The lambda captures the label and the type by reference. This relies on Guarded running it
  // before returning, which it has to do in order to hand back the error pointer; a lambda kept
  // for later would refer to arguments that are gone.
  return Guarded(Factory, [&]() -> CATError* {
    return WithParameters(CreateErrorWithType("CreateMultishapeContextReadOnly_1285", iType), {usContextLabel});
  });
}

// The two inputs are treated differently. The class must have a display name, otherwise
// ClassDisplayName raises and nothing is created, while the product may be missing.
CATError* KDNMessageUtil::CreatePdmFileObjectAndRelateToPart(const CATUnicodeString& usClassName,
                                                             const CATIProduct_var& spIProduct) {
  const char* const Factory = "KDNMessageUtil::CreatePdmFileObjectAndRelateToPart";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    const CATUnicodeString usClass = ClassDisplayName(usClassName);
    // Testing the handle first keeps GetPartNumber from being called through a null handle. A
    // product with part number "P-1" gives the display name and "P-1" as parameters; a null
    // product gives the display name and an empty string.
    const CATUnicodeString usPartNumber = !spIProduct ? CATUnicodeString() : spIProduct->GetPartNumber();
    return NewMessage<KDNInformation>("KDNMessageUtil.CreatePdmFileObjectAndRelateToPart_1086",
                                      {usClass, usPartNumber});
  });
}

// The class names are joined exactly as they come in. Unlike in CouldNotCreatePdmObject they are
// not sent through ClassDisplayName, so the caller has to supply them in the wording the user
// should read.
CATError* KDNMessageUtil::CreateRelationsOnlyForOneSourceClass(const CATListValCATUnicodeString& iClasses) {
  const char* const Factory = "KDNMessageUtil::CreateRelationsOnlyForOneSourceClass";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.CreateRelationsOnlyForOneSourceClass_1219",
                                {JoinedList(iClasses, ListLimit)});
}

// The relation and the two objects arrive through different interfaces, so each handle is
// converted to KDNIPdmNode before the shared helper reads it. All three have to describe
// themselves; there is no reduced message for a relation with one end missing.
CATError* KDNMessageUtil::CreatedPdmRelation(const KDNIPdmRelNode_var& spIPdmRelNode,
                                             const KDNIPdmObjNode_var& spIPdmObjNodeLeft,
                                             const KDNIPdmObjNode_var& spIPdmObjNodeRight) {
  const char* const Factory = "KDNMessageUtil::CreatedPdmRelation";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    // The nodes are read one after the other, in the order in which they appear in the message. If
    // the left object is null, the relation has already been described, the right object is not
    // asked, and NewMessage is not reached.
    const CATUnicodeString usRelation = PdmNodeDescription(KDNIPdmNode_var(spIPdmRelNode));
    const CATUnicodeString usLeft = PdmNodeDescription(KDNIPdmNode_var(spIPdmObjNodeLeft));
    const CATUnicodeString usRight = PdmNodeDescription(KDNIPdmNode_var(spIPdmObjNodeRight));
    return NewMessage<KDNInformation>("KDNMessageUtil.CreatedPdmRelation_1112", {usRelation, usLeft, usRight});
  });
}

CATError* KDNMessageUtil::CreatingDerived2DFilesFailedWarning(const CATUnicodeString& usText) {
  const char* const Factory = "KDNMessageUtil::CreatingDerived2DFilesFailedWarning";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.CreatingDerived2DFilesFailed_1127", {usText});
}

// Easily confused with CreatingDerived2DFilesFailedWarning, whose message name is nearly the same.
// That one carries a single text, this one adds the format as a second parameter, so neither
// message name can be used with the other's parameter list.
CATError* KDNMessageUtil::CreationOfDerived2DFileFailedWarning(const CATUnicodeString& usText,
                                                               const CATUnicodeString& usFormat) {
  const char* const Factory = "KDNMessageUtil::CreationOfDerived2DFileFailedWarning";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.CreationOfDerived2DFileFailed_1120", {usText, usFormat});
}

CATError* KDNMessageUtil::DateFormatValueCountWrong() {
  const char* const Factory = "KDNMessageUtil::DateFormatValueCountWrong";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.DateFormatValueCountWrong_1044");
}

// Neither this message nor DateFormatValueCountWrong has a parameter, so the rejected input is not
// repeated to the user. Both are informations, not errors.
CATError* KDNMessageUtil::DayNotValid() {
  const char* const Factory = "KDNMessageUtil::DayNotValid";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.DayNotValid_1048");
}

CATError* KDNMessageUtil::DefaultSortAttrWarning(const CATUnicodeString& usText1, const CATUnicodeString& usText2) {
  const char* const Factory = "KDNMessageUtil::DefaultSortAttrWarning";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.DefaultSortAttrWarning_1245", {usText1, usText2});
}

// The message name starts with "FileList" and does not resemble the method name. One error covers
// the whole list: three file names give a single message with one joined parameter, not three
// messages.
CATError* KDNMessageUtil::DeleteBackupFileError(const CATListValCATUnicodeString& iFileNames) {
  const char* const Factory = "KDNMessageUtil::DeleteBackupFileError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.FileListDeleteBackupFailed_1021",
                                {JoinedList(iFileNames, ListLimit)});
}

CATError* KDNMessageUtil::DeleteNotAllowedError() {
  const char* const Factory = "KDNMessageUtil::DeleteNotAllowedError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.DeleteNotAllowed_1122");
}

// The product label and the path are finished strings from the caller. Whether the file exists is
// not tested here; the factory only reports what the caller has found out.
CATError* KDNMessageUtil::DesignTableFileDoesNotExist(const CATUnicodeString& usProductLabel,
                                                      const CATUnicodeString& usFilePath) {
  const char* const Factory = "KDNMessageUtil::DesignTableFileDoesNotExist";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.DesignTableFileDoesNotExist_1124",
                                {usProductLabel, usFilePath});
}

CATError* KDNMessageUtil::DesignTableFileOpen(const CATUnicodeString& usText1, const CATUnicodeString& usText2) {
  const char* const Factory = "KDNMessageUtil::DesignTableFileOpen";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.DesignTableFileOpen_1252", {usText1, usText2});
}

// The text is passed on untouched, but the node must be able to describe itself, otherwise nothing
// is created. The kind is fixed as KDNError by the template argument of NewMessage, so there is no
// iType to pass.
CATError* KDNMessageUtil::DesigntableDifferentTableWithSameNameExists(const CATUnicodeString& usText,
                                                                      const KDNIPdmNode_var& spIPdmNode) {
  const char* const Factory = "KDNMessageUtil::DesigntableDifferentTableWithSameNameExists";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    // A null node is refused like a node without description.
    const CATUnicodeString usNode = PdmNodeDescription(spIPdmNode);
    return NewMessage<KDNError>("KDNMessageUtil.DesigntableDifferentTableWithSameNameExists_1211", {usText, usNode});
  });
}

// The DidNotFind factories use message names that begin with "No", so method and message cannot be
// matched by name. Of the three, only DidNotFindCorrespondingNodesInWindow has a parameter, the
// window name.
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

// The three texts have the same type and are passed on in the order of the arguments, so nothing
// but that order ties a text to its place in the message.
CATError* KDNMessageUtil::DifferentMainCatiaFileClasses(const CATUnicodeString& usText1,
                                                        const CATUnicodeString& usText2,
                                                        const CATUnicodeString& usText3) {
  const char* const Factory = "KDNMessageUtil::DifferentMainCatiaFileClasses";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.DifferentMainCatiaFileClasses_1027",
                                {usText1, usText2, usText3});
}

// Takes the same steps as PdmNodeDescription, but calls GetDescriptionString directly on the
// object handle and so needs no conversion to KDNIPdmNode. The FALSE flag is the same, which keeps
// the form of the description alike in both places.
CATError* KDNMessageUtil::DifferentVersionLoaded(const KDNIPdmObjNode_var& spIPdmObjNode, KDNMessageType iType) {
  const char* const Factory = "KDNMessageUtil::DifferentVersionLoaded";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    KDN_CHECK_VAR_THROW(spIPdmObjNode);
    CATUnicodeString usDescription;
    const HRESULT hr = spIPdmObjNode->GetDescriptionString(&usDescription, FALSE);
    KDN_CHECK_HR_THROW(hr, "spIPdmObjNode->GetDescriptionString");
    // Creating the error is the last step on purpose of order: both checks have passed by then, so
    // a raise cannot leave behind an error object that nobody holds.
    return WithParameters(CreateErrorWithType("DifferentVersionLoaded_1287", iType), {usDescription});
  });
}

CATError* KDNMessageUtil::DocumentInSessionNotInExMapInformation(const CATUnicodeString& usFileName) {
  const char* const Factory = "KDNMessageUtil::DocumentInSessionNotInExMapInformation";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.DocumentInSessionNotInExMap_1148", {usFileName});
}

CATError* KDNMessageUtil::DrawingCannotBeSaved(const KDNIPdmNode_var& spIPdmNodeOnDrawing) {
  const char* const Factory = "KDNMessageUtil::DrawingCannotBeSaved";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    // Only a null handle is refused explicitly. The text comes from NodeLabel and not from
    // PdmNodeDescription, so the rule that a node must deliver a description does not apply to
    // this message.
    KDN_CHECK_VAR_THROW(spIPdmNodeOnDrawing);
    const CATUnicodeString usDrawing = NodeLabel(spIPdmNodeOnDrawing);
    // Always a warning, under the message name of the read-only drawing.
    return WithParameters(CreateErrorWithType("UpdateReadonlyDrawing_1311", KDN_MESSAGE_TYPE_WARNING), {usDrawing});
  });
}

CATError* KDNMessageUtil::DuplicatStructureBomInNonBom() {
  const char* const Factory = "KDNMessageUtil::DuplicatStructureBomInNonBom";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.DuplicatStructureBomInNonBom_1261");
}

CATError* KDNMessageUtil::DuplicateDeleteLockedCannotDeleted() {
  const char* const Factory = "KDNMessageUtil::DuplicateDeleteLockedCannotDeleted";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.DuplicateDeleteLockedCannotDeleted_1244");
}

// With product "P", shared name "S" and table files "T1" and "T2" the parameters are "S", "T1",
// "T2", "P". All four are strings, so a list put back into the order of the arguments would
// compile and silently give a wrong text.
CATError* KDNMessageUtil::DuplicateDesignTableError(const CATUnicodeString& usProductLabel,
                                                    const CATUnicodeString& usSharedFileName,
                                                    const CATUnicodeString& usTableFile1,
                                                    const CATUnicodeString& usTableFile2) {
  const char* const Factory = "KDNMessageUtil::DuplicateDesignTableError";
  KDN_DEBUG_SCOPE(Factory);
  // The shared file name leads the text, the product comes last.
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.DuplicateDesignTable_1123",
                                {usSharedFileName, usTableFile1, usTableFile2, usProductLabel});
}

CATError* KDNMessageUtil::DuplicateStrucOnlyInFileStrucModeInformation() {
  const char* const Factory = "KDNMessageUtil::DuplicateStrucOnlyInFileStrucModeInformation";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.DuplicateStrucOnlyInFileStrucMode_1213");
}

// Puts all names into one message. The part number factories that follow take a single number
// each, so a caller with several rejected numbers gets a separate message for each one.
CATError* KDNMessageUtil::DuplicateStructureAlreadyExists(const CATListValCATUnicodeString& iNames) {
  const char* const Factory = "KDNMessageUtil::DuplicateStructureAlreadyExists";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.DuplicateStructureAlreadyExists_1217",
                                      {JoinedList(iNames, ListLimit)});
}

// Nothing is validated here or in the part number factories after it. Which characters are
// allowed, what counts as unique and how long a number may be is decided before the call, so a
// change to such a rule does not belong in these methods.
CATError* KDNMessageUtil::DuplicateStructureInvalidCharacters(const CATUnicodeString& usPartNumber) {
  const char* const Factory = "KDNMessageUtil::DuplicateStructureInvalidCharacters";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.DuplicateStructureInvalidCharacters_1249",
                                      {usPartNumber});
}

CATError* KDNMessageUtil::DuplicateStructureNewNumberNotUniq(const CATUnicodeString& usPartNumber) {
  const char* const Factory = "KDNMessageUtil::DuplicateStructureNewNumberNotUniq";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.DuplicateStructureNewNumberNotUniq_1218",
                                      {usPartNumber});
}

CATError* KDNMessageUtil::DuplicateStructureNewPartnumberEmpty(const CATUnicodeString& usPartNumber) {
  const char* const Factory = "KDNMessageUtil::DuplicateStructureNewPartnumberEmpty";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.DuplicateStructureNewPartnumberEmpty_1215",
                                      {usPartNumber});
}

CATError* KDNMessageUtil::DuplicateStructurePartnumberNotChanged(const CATUnicodeString& usPartNumber) {
  const char* const Factory = "KDNMessageUtil::DuplicateStructurePartnumberNotChanged";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.DuplicateStructurePartnumberNotChanged_1216",
                                      {usPartNumber});
}

// Only the part number is passed on. AttributeValueTooLong also hands an integer to its text,
// which this message cannot show without a further parameter.
CATError* KDNMessageUtil::DuplicateStructurePartnumberTooLong(const CATUnicodeString& usPartNumber) {
  const char* const Factory = "KDNMessageUtil::DuplicateStructurePartnumberTooLong";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.DuplicateStructurePartnumberTooLong_1248",
                                      {usPartNumber});
}

// Created as a KDNWarning, whereas the part number factories before it produce a KDNInformation.
// The class is part of the PlainMessage call, so copying a neighbouring line changes the severity
// as well as the text.
CATError* KDNMessageUtil::DuplicateSupersededObjNotLockedWarning(const CATUnicodeString& usText) {
  const char* const Factory = "KDNMessageUtil::DuplicateSupersededObjNotLockedWarning";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.DuplicateSupersededNotLocked_1175", {usText});
}

CATError* KDNMessageUtil::EmptyClipboard() {
  const char* const Factory = "KDNMessageUtil::EmptyClipboard";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.EmptyClipboard_1225");
}

// The caller chooses the kind through iType, in contrast to EmptyClipboard, which is fixed as an
// information. The message has no parameter, so it cannot say which value was empty; that has to
// be clear from where the caller shows it.
CATError* KDNMessageUtil::EmptyValueNotAllowed(KDNMessageType iType) {
  const char* const Factory = "KDNMessageUtil::EmptyValueNotAllowed";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(
      Factory, [&]() -> CATError* { return WithParameters(CreateErrorWithType("EmptyValueNotAllowed_1241", iType)); });
}
