// Factories of the user messages about loading from PDM: documents that
// could not be loaded or opened, the expansion of structures, and versions
// that conflict with those already loaded.

#include "KDNMessageUtil.h"

#include "CATDocument.h"
#include "CATErrorMacros.h"
#include "CATMsgCatalog.h"
#include "KDNDebugUtil.h"
#include "KDNError.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIRepNode.h"
#include "KDNInfoUtil.h"
#include "KDNInformation.h"
#include "KDNMessageParameterTexts.h"
#include "KDNTraceUtil.h"
#include "KDNUserMessageFactory.h"
#include "KDNWarning.h"

using KDNMessageParameterTexts::Decimal;
using KDNMessageParameterTexts::JoinedList;
using KDNMessageParameterTexts::ListLimit;
using KDNMessageParameterTexts::NewMessage;
using KDNMessageParameterTexts::NodeLabel;
using KDNMessageParameterTexts::ParametersAfterMaking;
using KDNMessageParameterTexts::PlainMessage;
using KDNMessageParameterTexts::WithParameters;
using KDNUserMessageFactory::Guarded;
using KDNUserMessageFactory::GuardedInScope;
using KDNUserMessageFactory::SetParameters;

namespace {

// The description of a PDM object node (single line); a node without the PDM
// node interface, or a failed request, raises with iCall.
CATUnicodeString DescriptionOf(const KDNIPdmObjNode_var& spIPdmObjNode, const char* iCall) {
  // The node is asked for its KDNIPdmNode interface. A null spIPdmObjNode gives a null handle here
  // as well, so callers need no null check of their own before this function.
  KDNIPdmNode_var spIPdmNode(spIPdmObjNode);
  CATUnicodeString usDescription;
  // A missing interface becomes E_NOINTERFACE, so that it and a failed request pass through the
  // same check below. The handle is tested first because the call on the right needs a node.
  const HRESULT hr = !spIPdmNode ? E_NOINTERFACE : spIPdmNode->GetDescriptionString(&usDescription, FALSE);
  KDN_CHECK_HR_THROW(hr, iCall);
  return usDescription;
}

// The version of a node in a conflict list: read with the node's own trace of
// a missing entry; a failure is only traced and gives an empty version.
CATUnicodeString ToleratedVersionOf(const KDNDebugUtil& iScope, const KDNIPdmObjNode_var& spIPdmObjNode) {
  // This helper has no debug scope of its own. The trace goes to the scope the caller hands in and
  // appears under the factory that asked for the version.
  CATUnicodeString usVersion;
  KDNIPdmNode_var spIPdmNode(spIPdmObjNode);
  if (!spIPdmNode || FAILED(spIPdmNode->GetKdnInfoAttr("KdnVersion", &usVersion, TRUE, NULL, TRUE))) {
    KDN_TRACE_IN(iScope, "no version of '", KDNTraceUtil::GetNodeString(spIPdmObjNode), "'");
    // The failed call may have left something in the text, so it is set to empty. The conflict
    // line is then still built, with a blank where the version would stand.
    usVersion = "";
  }
  return usVersion;
}

}  // namespace

// The message type is fixed here by the template argument, KDNWarning, and the key carries its
// "KDNMessageUtil." prefix. Factories with an iType parameter leave the type to the caller instead
// and pass their key without that prefix.
CATError* KDNMessageUtil::AddTempExpandedRootExistsInSession() {
  // One constant names the factory both for the debug scope and for the function that makes the
  // message, so the two cannot drift apart when a factory is renamed.
  const char* const Factory = "KDNMessageUtil::AddTempExpandedRootExistsInSession";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.AddTempExpandedRootExistsInSession_1299");
}

// The text becomes the single parameter, /p1, just as the caller gives it; nothing is looked up or
// shortened here.
CATError* KDNMessageUtil::CatDocCouldNotBeLoadedError(const CATUnicodeString& usText) {
  const char* const Factory = "KDNMessageUtil::CatDocCouldNotBeLoadedError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.CatDocCouldNotBeLoadedError_1117", {usText});
}

// A null document is accepted: its name is then an empty text and the error is still requested, so
// a caller whose open failed without any document can use this factory too.
CATError* KDNMessageUtil::CatiaDocumentCouldNotBeOpened(const CATDocument* pDocument) {
  const char* const Factory = "KDNMessageUtil::CatiaDocumentCouldNotBeOpened";
  KDN_DEBUG_SCOPE(Factory);
  // Reading a name leaves the document as it is.
  const CATUnicodeString usDocument =
      pDocument != NULL ? const_cast<CATDocument*>(pDocument)->DisplayName() : CATUnicodeString();
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.CatiaDocumentCouldNotBeOpened_1094", {usDocument});
}

CATError* KDNMessageUtil::CircleInRecursiveExpandWarning(const CATUnicodeString& usText) {
  const char* const Factory = "KDNMessageUtil::CircleInRecursiveExpandWarning";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.CircleInRecursiveExpandWarning_1096", {usText});
}

// The order in the braces is the order of the catalogue parameters: the file name is /p1, the
// label of the parent is /p2. Both have the same type, so the compiler does not notice if they are
// swapped.
CATError* KDNMessageUtil::CouldNotAttachPsnNodeFromFile(const CATUnicodeString& usFileName,
                                                        const CATUnicodeString& usParentLabel) {
  const char* const Factory = "KDNMessageUtil::CouldNotAttachPsnNodeFromFile";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.CouldNotAttachPsnNodeFromFile_1097",
                                  {usFileName, usParentLabel});
}

// The null check comes before the error is created, so a null node raises while there is no
// message object yet. The description is asked of the object node itself, not through the PDM node
// interface as DescriptionOf does.
CATError* KDNMessageUtil::DifferentVersionLoaded(const KDNIPdmObjNode_var& spIPdmObjNode, KDNMessageType iType) {
  const char* const Factory = "KDNMessageUtil::DifferentVersionLoaded";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    KDN_CHECK_VAR_THROW(spIPdmObjNode);
    // The error is an argument and so exists before ParametersAfterMaking runs the function behind
    // it. The node is therefore asked for its description after the message has been made. Reading
    // the description outside the function would turn this order round.
    return ParametersAfterMaking(CreateErrorWithType("DifferentVersionLoaded_1287", iType), "pError != NULL", [&]() {
      CATUnicodeString usDescription;
      const HRESULT hr = spIPdmObjNode->GetDescriptionString(&usDescription, FALSE);
      KDN_CHECK_HR_THROW(hr, "spIPdmObjNode->GetDescriptionString");
      return std::vector<CATUnicodeString>{usDescription};
    });
  });
}

// Takes the same two texts in the same order as ExpandedRootExistsInSession; the two factories
// differ in the catalogue key alone. A change to the parameters of one text does not reach the
// other.
CATError* KDNMessageUtil::ExpandedNodeExistsInSession(const CATUnicodeString& usText1,
                                                      const CATUnicodeString& usText2) {
  const char* const Factory = "KDNMessageUtil::ExpandedNodeExistsInSession";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.ExpandedNodeExistsInSession_1174", {usText1, usText2});
}

CATError* KDNMessageUtil::ExpandedRootExistsInSession(const CATUnicodeString& usText1,
                                                      const CATUnicodeString& usText2) {
  const char* const Factory = "KDNMessageUtil::ExpandedRootExistsInSession";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.ExpandedRootExistsInSession_1173", {usText1, usText2});
}

// The limit 0 sets this list apart from the other joined lists in these factories, which pass
// ListLimit. The joined text is one parameter, however many documents it names.
CATError* KDNMessageUtil::LinkedCadDocsCouldNotBeOpenedInformation(const CATListValCATUnicodeString& iDocumentNames) {
  const char* const Factory = "KDNMessageUtil::LinkedCadDocsCouldNotBeOpenedInformation";
  KDN_DEBUG_SCOPE(Factory);
  // Every document is named.
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.LinkedCadDocsCouldNotBeOpened_1189",
                                      {JoinedList(iDocumentNames, 0)});
}

CATError* KDNMessageUtil::LoadStructureCancelledInformation() {
  const char* const Factory = "KDNMessageUtil::LoadStructureCancelledInformation";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.LoadStructureCancelled_1034");
}

// The two lists run in parallel: entry i of the second is the loaded counterpart of entry i of the
// first. Empty lists or lists of different length raise and give null, as does a null entry or one
// without description. A missing version does not stop the message. With two conflicts the result
// is one message whose single parameter holds two lines, each built from its own catalogue entry.
CATError* KDNMessageUtil::LoadWithOtherVersionLoaded(const CATListValCATBaseUnknown_var& ConflictedPdmNodesToBeLoaded,
                                                     const CATListValCATBaseUnknown_var& CorrespondingLoadedPdmNodes,
                                                     KDNMessageType iType) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::LoadWithOtherVersionLoaded");
  // The factory catches for itself instead of using Guarded. The checks inside raise, and the
  // handler below turns a raised CATError into the null result.
  CATTry {
    KDN_CHECK_ASSERT_THROW(ConflictedPdmNodesToBeLoaded.Size() > 0);
    KDN_CHECK_ASSERT_THROW(ConflictedPdmNodesToBeLoaded.Size() == CorrespondingLoadedPdmNodes.Size());
    CATListValCATUnicodeString Lines;
    for (int i = 1; i <= ConflictedPdmNodesToBeLoaded.Size(); i++) {
      // CATIA lists count from 1, which is why the loop runs from 1 up to and including Size().
      KDNIPdmObjNode_var spIPdmObjNodeOnConflictedNode(ConflictedPdmNodesToBeLoaded[i]);
      KDN_CHECK_VAR_THROW(spIPdmObjNodeOnConflictedNode);
      // The description is required: if it cannot be read, the whole message is given up,
      // including the lines already built. The versions below are treated more mildly.
      const CATUnicodeString usDescription =
          DescriptionOf(spIPdmObjNodeOnConflictedNode, "spIPdmObjNodeOnConflictedNode->GetDescriptionString");
      const CATUnicodeString usVersion = ToleratedVersionOf(kdnDebugScope, spIPdmObjNodeOnConflictedNode);
      // The same index in the second list. The size check before the loop guarantees that this
      // entry exists.
      KDNIPdmObjNode_var spIPdmObjNodeOnAlreadyLoadedNode(CorrespondingLoadedPdmNodes[i]);
      KDN_CHECK_VAR_THROW(spIPdmObjNodeOnAlreadyLoadedNode);
      // Read in the same tolerant way as the first version, so a line may show one version and a
      // blank, or two blanks.
      const CATUnicodeString usLoadedVersion = ToleratedVersionOf(kdnDebugScope, spIPdmObjNodeOnAlreadyLoadedNode);
      // /p1 is the description of the node to be loaded, /p2 its version, /p3 the version already
      // loaded. For "Bracket" in version B with A loaded the array is "Bracket", "B", "A". The
      // description of the loaded node is not shown.
      const CATUnicodeString LineParameters[3] = {usDescription, usVersion, usLoadedVersion};
      // Each line is a catalogue text of its own, so its wording follows the user's language too.
      // The 3 must stay equal to the size of LineParameters.
      Lines.Append(CATMsgCatalog::BuildMessage(KDNUserMessageFactory::UserMessagesCatalog,
                                               "KDNMessageUtil.FileInStructureHasVersion", LineParameters, 3, ""));
    }
    const CATUnicodeString usLines = JoinedList(Lines, ListLimit);
    return WithParameters(CreateErrorWithType("LoadWithOtherVersionLoaded_1286", iType), {usLines});
  }
  CATCatch(CATError, pError) {
    // The text of the caught error is fetched just for the trace, so that work is skipped while
    // tracing is off.
    if (KDNDebugUtil::IsTraceOn()) {
      const CATUnicodeString usCaught = pError ? pError->GetNLSMessage() : CATUnicodeString();
      KDN_TRACE("caught error '", usCaught, "'");
    }
    // The handler owns the caught error. It is released here because the caller gets null and so
    // has nothing to release.
    if (pError) pError->Release();
  }
  CATEndTry;
  // Reached after a caught error; the good path has already returned from inside the try block.
  // Callers must be ready for null.
  return NULL;
}

// The nodes are not interchangeable: the first gives the description and /p2, the second gives
// just its version as /p3. With "Bracket" in version B first and version A second, the parameters
// are "Bracket", "B", "A".
CATError* KDNMessageUtil::LoadedInDifferentVersion(const KDNIPdmObjNode_var& spIPdmObjNode1,
                                                   const KDNIPdmObjNode_var& spIPdmObjNode2, KDNMessageType iType) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::LoadedInDifferentVersion");
  return GuardedInScope(kdnDebugScope, [&]() -> CATError* {
    // The message shows both versions: without either (no "KdnVersion"
    // entry, no PDM node) there is none.
    CATUnicodeString Parameters[3];
    // All three texts are read before the error is created, so a failure on the way leaves no
    // unfinished message object behind. A null first node already raises here.
    Parameters[0] = DescriptionOf(spIPdmObjNode1, "spIPdmObjNode1->GetDescriptionString");
    KDN_CHECK_HR_THROW(KDNInfoUtil::GetKdnVersion(KDNIPdmNode_var(spIPdmObjNode1), &Parameters[1]),
                       "KDNInfoUtil::GetKdnVersion");
    // Unlike the conflict list above, which accepts an empty version, a version that cannot be
    // read raises here.
    KDN_CHECK_HR_THROW(KDNInfoUtil::GetKdnVersion(KDNIPdmNode_var(spIPdmObjNode2), &Parameters[2]),
                       "KDNInfoUtil::GetKdnVersion");
    return SetParameters(CreateErrorWithType("LoadedInDifferentVersion_1161", iType), "pError != NULL", Parameters, 3);
  });
}

// Shows the descriptions of both nodes and reads no version, so a node without "KdnVersion" can
// still be reported. Both descriptions are required and are read in order, the first node before
// the second, ahead of the creation of the error.
CATError* KDNMessageUtil::LoadedInVisuDifferentVersion(const KDNIPdmObjNode_var& spIPdmObjNode1,
                                                       const KDNIPdmObjNode_var& spIPdmObjNode2, KDNMessageType iType) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::LoadedInVisuDifferentVersion");
  return GuardedInScope(kdnDebugScope, [&]() -> CATError* {
    const CATUnicodeString Parameters[2] = {DescriptionOf(spIPdmObjNode1, "spIPdmObjNode1->GetDescriptionString"),
                                            DescriptionOf(spIPdmObjNode2, "spIPdmObjNode2->GetDescriptionString")};
    return SetParameters(CreateErrorWithType("LoadedInVisuDifferentVersion_1071", iType), "pError != NULL", Parameters,
                         2);
  });
}

// Message parameters are texts, so the number goes through Decimal first. The level is passed on
// as given, without a range check.
CATError* KDNMessageUtil::MaxExpansionLevelReached(int iMaxLevel) {
  const char* const Factory = "KDNMessageUtil::MaxExpansionLevelReached";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.MaxExpansionLevelReached_1014", {Decimal(iMaxLevel)});
}

// NodeLabel can name a null node by a placeholder, but the check in front refuses null, so that
// placeholder does not get into this message. The label is made after the error, as in
// DifferentVersionLoaded.
CATError* KDNMessageUtil::MoreRecentDrawingDownloaded(const KDNIPdmObjNode_var& spIPdmObjNodeOnDrawing,
                                                      KDNMessageType iType) {
  const char* const Factory = "KDNMessageUtil::MoreRecentDrawingDownloaded";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    KDN_CHECK_VAR_THROW(spIPdmObjNodeOnDrawing);
    return ParametersAfterMaking(CreateErrorWithType("MoreRecentDrawingDownloaded_1289", iType), "pError != NULL",
                                 [&]() { return std::vector<CATUnicodeString>{NodeLabel(spIPdmObjNodeOnDrawing)}; });
  });
}

// The node supplies the description alone. Both versions come from the caller as texts, so they
// are shown as given and are not compared: equal or empty versions still lead to a message. The
// parameters are the description, usVersion and usOtherVersion, in this order.
CATError* KDNMessageUtil::MultipleVersionsInStructure(const KDNIPdmObjNode_var& spIPdmObjNode,
                                                      const CATUnicodeString& usVersion,
                                                      const CATUnicodeString& usOtherVersion, KDNMessageType iType) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::MultipleVersionsInStructure");
  return GuardedInScope(kdnDebugScope, [&]() -> CATError* {
    KDN_CHECK_VAR_THROW(spIPdmObjNode);
    CATUnicodeString usDescription;
    const HRESULT hr = spIPdmObjNode->GetDescriptionString(&usDescription, FALSE);
    KDN_CHECK_HR_THROW(hr, "spIPdmObjNode->GetDescriptionString");
    // The message name keeps "Warning" whatever the type.
    return WithParameters(CreateErrorWithType("MultipleVersionsInStructureWarning_1170", iType),
                          {usDescription, usVersion, usOtherVersion});
  });
}

// The catalogue key speaks of a CATProduct file and does not follow the method name, so the text
// has to be looked up by the key.
CATError* KDNMessageUtil::NoProductForLoad() {
  const char* const Factory = "KDNMessageUtil::NoProductForLoad";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.NoCATProductFile_1019");
}

// Takes no argument, so the text cannot name the document it is about.
CATError* KDNMessageUtil::KDNDocOutDated() {
  const char* const Factory = "KDNMessageUtil::KDNDocOutDated";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.KDNDocOutDated_1257");
}

// The list is joined to one text before the message is made. That text is passed by address with
// the count 1, as an array of one element. ListLimit bounds the list, so a caller may hand over a
// long one.
CATError* KDNMessageUtil::ObjectsDoNotHaveNewestGeneration(const CATListValCATUnicodeString& iTexts,
                                                           KDNMessageType iType) {
  const char* const Factory = "KDNMessageUtil::ObjectsDoNotHaveNewestGeneration";
  KDN_DEBUG_SCOPE(Factory);
  const CATUnicodeString usTexts = JoinedList(iTexts, ListLimit);
  return MakeTypedMessage(Factory, "ObjectsDoNotHaveNewestGeneration_1259", iType, &usTexts, 1);
}

CATError* KDNMessageUtil::PsnNodeRefDocNotFoundError(const CATUnicodeString& usText) {
  const char* const Factory = "KDNMessageUtil::PsnNodeRefDocNotFoundError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.PsnNodeRefDocNotFound_1032", {usText});
}

// The texts fill /p1 and /p2 in the order of the arguments. The count given to MakeTypedMessage
// must match the size of the array.
CATError* KDNMessageUtil::RemovedLinkedFileInDifferentVersion(const CATUnicodeString& usText1,
                                                              const CATUnicodeString& usText2, KDNMessageType iType) {
  const char* const Factory = "KDNMessageUtil::RemovedLinkedFileInDifferentVersion";
  KDN_DEBUG_SCOPE(Factory);
  const CATUnicodeString Parameters[2] = {usText1, usText2};
  return MakeTypedMessage(Factory, "RemovedLinkedFileInDifferentVersion_1291", iType, Parameters, 2);
}

// Both nodes must exist and both must give a display string; a failure of either raises before the
// information is made. The information is then created with both texts ready, the first node as
// /p1 and the second as /p2.
CATError* KDNMessageUtil::SameStructureForLoadInContextInformation(const KDNIRepNode_var& spIRepNode1,
                                                                   const KDNIRepNode_var& spIRepNode2) {
  const char* const Factory = "KDNMessageUtil::SameStructureForLoadInContextInformation";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    KDN_CHECK_VAR_THROW(spIRepNode1);
    KDN_CHECK_VAR_THROW(spIRepNode2);
    CATUnicodeString usDisplayString1, usDisplayString2;
    KDN_CHECK_HR_THROW(spIRepNode1->GetDisplayString(&usDisplayString1, FALSE), "spIRepNode1->GetDisplayString");
    KDN_CHECK_HR_THROW(spIRepNode2->GetDisplayString(&usDisplayString2, FALSE), "spIPdmObjNode2->GetDisplayString");
    return NewMessage<KDNInformation>("KDNMessageUtil.SameStructureForLoadInContext_1212",
                                      {usDisplayString1, usDisplayString2});
  });
}

CATError* KDNMessageUtil::StandardPartsAreNotDownloadedWarning() {
  const char* const Factory = "KDNMessageUtil::StandardPartsAreNotDownloadedWarning";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.StandardPartsAreNotDownloaded_1139");
}

// The array of one element suits the interface of MakeTypedMessage, which takes a pointer and a
// count. The caller chooses through iType how serious the message is.
CATError* KDNMessageUtil::WasNotLoadedFromPdm(const CATUnicodeString& usText, KDNMessageType iType) {
  const char* const Factory = "KDNMessageUtil::WasNotLoadedFromPdm";
  KDN_DEBUG_SCOPE(Factory);
  const CATUnicodeString Parameters[1] = {usText};
  return MakeTypedMessage(Factory, "WasNotLoadedFromPdm_1231", iType, Parameters, 1);
}
