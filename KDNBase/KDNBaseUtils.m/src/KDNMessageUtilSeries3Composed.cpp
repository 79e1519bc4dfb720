// User messages, series 3: the factories that turn a number, a list or a node
// into parameter text, the one that sets its parameters in another order than
// its arguments, and the version conflicts of loading.

#include "KDNMessageUtil.h"

#include "CATErrorMacros.h"
#include "CATMsgCatalog.h"
#include "KDNDebugUtil.h"
#include "KDNError.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNInfoUtil.h"
#include "KDNStringUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUserMessageFactory.h"
#include "KDNWarning.h"

using KDNUserMessageFactory::Guarded;
using KDNUserMessageFactory::GuardedInScope;
using KDNUserMessageFactory::MakeMessage;
using KDNUserMessageFactory::SetParameters;

namespace {

// A list of names as one parameter: at most 21 entries, then "...".
const int kMaxEntriesShown = 20;

// Turns the out-parameter of StringListToString into a return value, so that callers can
// initialise a const string in one step. The limit is passed through unchanged; the factories
// below use kMaxEntriesShown or 0.
CATUnicodeString JoinList(const CATListValCATUnicodeString& iList, int iMaxEntries) {
  CATUnicodeString usJoined;
  KDNStringUtil::StringListToString(iList, &usJoined, iMaxEntries);
  return usJoined;
}

// The description of a PDM object node (single line); a node without the PDM
// node interface, or a failed request, raises with iCall.
CATUnicodeString DescriptionOf(const KDNIPdmObjNode_var& spIPdmObjNode, const char* iCall) {
  // Building one interface handle from another asks the object for that interface. The handle is
  // null if the object does not offer it, or if the node passed in was null.
  KDNIPdmNode_var spIPdmNode(spIPdmObjNode);
  CATUnicodeString usDescription;
  // The null test comes first, so GetDescriptionString is not called through an empty handle. Both
  // kinds of failure end up in the same HRESULT and need only the one check below.
  const HRESULT hr = !spIPdmNode ? E_NOINTERFACE : spIPdmNode->GetDescriptionString(&usDescription, FALSE);
  // The raise leaves the function before the return, so call this only where a CATTry or
  // GuardedInScope encloses the call, as the factories below do.
  KDN_CHECK_HR_THROW(hr, iCall);
  return usDescription;
}

// The version of a node in a conflict list: read with the node's own trace of
// a missing entry; a failure is only traced and gives an empty version.
CATUnicodeString ToleratedVersionOf(const KDNDebugUtil& iScope, const KDNIPdmObjNode_var& spIPdmObjNode) {
  CATUnicodeString usVersion;
  KDNIPdmNode_var spIPdmNode(spIPdmObjNode);
  // The || stops at a missing interface, so the attribute is not requested from a null handle.
  // Unlike DescriptionOf, nothing is raised: one unreadable version must not cost the user the
  // whole conflict list.
  if (!spIPdmNode || FAILED(spIPdmNode->GetKdnInfoAttr("KdnVersion", &usVersion, TRUE, NULL, TRUE))) {
    // The trace goes to the scope handed in, so the line belongs to the factory that asked and not
    // to this helper.
    KDN_TRACE_IN(iScope, "no version of '", KDNTraceUtil::GetNodeString(spIPdmObjNode), "'");
    usVersion = "";
  }
  return usVersion;
}

}  // namespace

CATError* KDNMessageUtil::ExternalSoapClientError(const CATUnicodeString& usText, int iCode) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::ExternalSoapClientError");
  CATUnicodeString usCode;
  // Message parameters are strings, so the number is written as a signed decimal first: a code of
  // -5 becomes the text "-5".
  usCode.BuildFromNum(iCode, "%d");
  const CATUnicodeString Parameters[2] = {usText, usCode};
  return MakeMessage<KDNError>("KDNMessageUtil::ExternalSoapClientError", "KDNMessageUtil.ExternalSoapClientError_1130",
                               Parameters, 2);
}

// The names are joined into one string, so the message has one parameter however many files
// failed. An empty list is not caught here and still produces the message.
CATError* KDNMessageUtil::FileDownloadError(const CATListValCATUnicodeString& iFileNames) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::FileDownloadError");
  const CATUnicodeString usFileNames = JoinList(iFileNames, kMaxEntriesShown);
  return MakeMessage<KDNError>("KDNMessageUtil::FileDownloadError", "KDNMessageUtil.FileListDownloadFailed_1016",
                               &usFileNames, 1);
}

CATError* KDNMessageUtil::FileOutdatedAndLockedWarning(const KDNIPdmNode_var& spIPdmNode) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::FileOutdatedAndLockedWarning");
  // Uses GetNodeString and not DescriptionOf: the latter raises on failure, and this method has no
  // guard that would catch it.
  const CATUnicodeString usNode = KDNTraceUtil::GetNodeString(spIPdmNode);
  return MakeMessage<KDNWarning>("KDNMessageUtil::FileOutdatedAndLockedWarning",
                                 "KDNMessageUtil.FileOutdatedAndLocked_1152", &usNode, 1);
}

CATError* KDNMessageUtil::FileOutdatedLockNotAllowedError(const KDNIPdmNode_var& spIPdmNode) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::FileOutdatedLockNotAllowedError");
  const CATUnicodeString usNode = KDNTraceUtil::GetNodeString(spIPdmNode);
  return MakeMessage<KDNError>("KDNMessageUtil::FileOutdatedLockNotAllowedError",
                               "KDNMessageUtil.FileOutdatedLockNotAllowed_1151", &usNode, 1);
}

CATError* KDNMessageUtil::FormHasNoAttrsCheckForDynDlgSetting(const CATUnicodeString& usFormName,
                                                              KDNMessageType iType) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::FormHasNoAttrsCheckForDynDlgSetting");
  // kdnDebugScope is the object that KDN_DEBUG_SCOPE declares, so that macro has to come first.
  // The lambda captures by reference and must not outlive this call, because the arguments belong
  // to the caller.
  return GuardedInScope(kdnDebugScope, [&]() -> CATError* {
    return SetParameters(CreateErrorWithType("FormHasNoAttrs_1298", iType), "pError != NULL", &usFormName, 1);
  });
}

CATError* KDNMessageUtil::GetInstanceInformationFailed(const CATUnicodeString& usText1,
                                                       const CATUnicodeString& usText2,
                                                       const CATUnicodeString& usText3, KDNMessageType iType) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::GetInstanceInformationFailed");
  // The first argument is the last parameter.
  const CATUnicodeString Parameters[3] = {usText2, usText3, usText1};
  // The rotation in numbers: arguments ("A", "B", "C") give the parameters {"B", "C", "A"}.
  // Putting the array into argument order would move each text to the wrong place in the message.
  return MakeTypedMessage("KDNMessageUtil::GetInstanceInformationFailed", "GetInstanceInformationFailed_1243", iType,
                          Parameters, 3);
}

CATError* KDNMessageUtil::HighlightOnlyForProductStructures(const CATListValCATUnicodeString& iTexts) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::HighlightOnlyForProductStructures");
  const CATUnicodeString usTexts = JoinList(iTexts, kMaxEntriesShown);
  return MakeMessage<KDNInformation>("KDNMessageUtil::HighlightOnlyForProductStructures",
                                     "KDNMessageUtil.HighlightOnlyForProductStructures_1070", &usTexts, 1);
}

CATError* KDNMessageUtil::Inst2DCatPrdNoCorrespondingBomInstNames(const CATListValCATUnicodeString& iInstanceNames,
                                                                  KDNMessageType iType) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::Inst2DCatPrdNoCorrespondingBomInstNames");
  const CATUnicodeString usInstanceNames = JoinList(iInstanceNames, kMaxEntriesShown);
  // The joined string is a local whose address is passed on; it lives until the end of the method
  // and so covers the whole call.
  return MakeTypedMessage("KDNMessageUtil::Inst2DCatPrdNoCorrespondingBomInstNames",
                          "Inst2DCatPrdNoCorrespondingBomInstNames_1239", iType, &usInstanceNames, 1);
}

CATError* KDNMessageUtil::LinkedCadDocsCouldNotBeOpenedInformation(const CATListValCATUnicodeString& iDocumentNames) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::LinkedCadDocsCouldNotBeOpenedInformation");
  // Every document is named.
  const CATUnicodeString usDocumentNames = JoinList(iDocumentNames, 0);
  return MakeMessage<KDNInformation>("KDNMessageUtil::LinkedCadDocsCouldNotBeOpenedInformation",
                                     "KDNMessageUtil.LinkedCadDocsCouldNotBeOpened_1189", &usDocumentNames, 1);
}

// The two lists run in parallel: entry i of the second is the loaded node that conflicts with
// entry i of the first. Each pair becomes one line of text and the lines together form the single
// parameter. Empty lists or lists of different length fail the checks, and the caller then gets
// NULL instead of a message.
CATError* KDNMessageUtil::LoadWithOtherVersionLoaded(const CATListValCATBaseUnknown_var& ConflictedPdmNodesToBeLoaded,
                                                     const CATListValCATBaseUnknown_var& CorrespondingLoadedPdmNodes,
                                                     KDNMessageType iType) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::LoadWithOtherVersionLoaded");
  CATTry {
    KDN_CHECK_ASSERT_THROW(ConflictedPdmNodesToBeLoaded.Size() > 0);
    KDN_CHECK_ASSERT_THROW(ConflictedPdmNodesToBeLoaded.Size() == CorrespondingLoadedPdmNodes.Size());
    CATListValCATUnicodeString Lines;
    for (int i = 1; i <= ConflictedPdmNodesToBeLoaded.Size(); i++) {
      // These lists count from 1, hence the loop from 1 up to and including Size().
      KDNIPdmObjNode_var spIPdmObjNodeOnConflictedNode(ConflictedPdmNodesToBeLoaded[i]);
      KDN_CHECK_VAR_THROW(spIPdmObjNodeOnConflictedNode);
      // A missing description raises and ends the whole message, while a missing version leaves a
      // gap in its line. Without the description the line could not say which node is meant.
      const CATUnicodeString usDescription =
          DescriptionOf(spIPdmObjNodeOnConflictedNode, "spIPdmObjNodeOnConflictedNode->GetDescriptionString");
      const CATUnicodeString usVersion = ToleratedVersionOf(kdnDebugScope, spIPdmObjNodeOnConflictedNode);
      KDNIPdmObjNode_var spIPdmObjNodeOnAlreadyLoadedNode(CorrespondingLoadedPdmNodes[i]);
      KDN_CHECK_VAR_THROW(spIPdmObjNodeOnAlreadyLoadedNode);
      const CATUnicodeString usLoadedVersion = ToleratedVersionOf(kdnDebugScope, spIPdmObjNodeOnAlreadyLoadedNode);
      // The order is description, version to be loaded, version already loaded. For a node "P1"
      // wanted in version 3 and loaded in version 2 the line gets {"P1", "3", "2"}.
      const CATUnicodeString LineParameters[3] = {usDescription, usVersion, usLoadedVersion};
      // Each line is built from its own catalogue entry, so its wording can be translated
      // separately from the message that encloses the lines.
      Lines.Append(CATMsgCatalog::BuildMessage(KDNUserMessageFactory::UserMessagesCatalog,
                                               "KDNMessageUtil.FileInStructureHasVersion", LineParameters, 3, ""));
    }
    const CATUnicodeString usLines = JoinList(Lines, kMaxEntriesShown);
    return SetParameters(CreateErrorWithType("LoadWithOtherVersionLoaded_1286", iType), "pError != NULL", &usLines, 1);
  }
  CATCatch(CATError, pError) {
    if (KDNDebugUtil::IsTraceOn()) {
      // The text is fetched only while tracing is on, and a null error is allowed for, in which
      // case an empty string is traced.
      const CATUnicodeString usCaught = pError ? pError->GetNLSMessage() : CATUnicodeString();
      KDN_TRACE("caught error '", usCaught, "'");
    }
    // The caught error ends here and is not passed on, so its reference is released after its text
    // has been read for the trace.
    if (pError) pError->Release();
  }
  CATEndTry;
  // Reached after a caught error only, since the try block ends with a return. Callers must
  // therefore expect NULL, which here means that the message could not be built and not that there
  // was no conflict.
  return NULL;
}

CATError* KDNMessageUtil::LoadedInDifferentVersion(const KDNIPdmObjNode_var& spIPdmObjNode1,
                                                   const KDNIPdmObjNode_var& spIPdmObjNode2, KDNMessageType iType) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::LoadedInDifferentVersion");
  return GuardedInScope(kdnDebugScope, [&]() -> CATError* {
    // Both nodes must be PDM nodes. A version the server did not send is
    // shown empty: the caller still gets the reason why the load is refused.
    KDNIPdmNode_var spIPdmNode1(spIPdmObjNode1), spIPdmNode2(spIPdmObjNode2);
    // Both handles are checked before anything is requested, so a node without the interface is
    // not mistaken for a version that could not be read.
    KDN_CHECK_VAR_THROW(spIPdmNode1);
    KDN_CHECK_VAR_THROW(spIPdmNode2);
    // Not const, because elements 1 and 2 are filled through their addresses. Element 0 describes
    // the first node, 1 is its version and 2 the version of the second node, whose description is
    // not shown.
    CATUnicodeString Parameters[3];
    Parameters[0] = DescriptionOf(spIPdmObjNode1, "spIPdmObjNode1->GetDescriptionString");
    // Traces a failure and goes on, in contrast to the throwing checks above, so the message is
    // still built when a version cannot be read.
    KDN_CHECK_HR_TRACE(KDNInfoUtil::GetKdnVersion(spIPdmNode1, &Parameters[1]), "KDNInfoUtil::GetKdnVersion");
    KDN_CHECK_HR_TRACE(KDNInfoUtil::GetKdnVersion(spIPdmNode2, &Parameters[2]), "KDNInfoUtil::GetKdnVersion");
    return SetParameters(CreateErrorWithType("LoadedInDifferentVersion_1161", iType), "pError != NULL", Parameters,
                         3);
  });
}

CATError* KDNMessageUtil::LoadedInVisuDifferentVersion(const KDNIPdmObjNode_var& spIPdmObjNode1,
                                                       const KDNIPdmObjNode_var& spIPdmObjNode2,
                                                       KDNMessageType iType) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::LoadedInVisuDifferentVersion");
  return GuardedInScope(kdnDebugScope, [&]() -> CATError* {
    // Elements of a braced list are evaluated from left to right, so a failure at the first node
    // is raised before the second is asked. Here the descriptions alone have to show the
    // difference, as no version is passed separately.
    const CATUnicodeString Parameters[2] = {DescriptionOf(spIPdmObjNode1, "spIPdmObjNode1->GetDescriptionString"),
                                            DescriptionOf(spIPdmObjNode2, "spIPdmObjNode2->GetDescriptionString")};
    return SetParameters(CreateErrorWithType("LoadedInVisuDifferentVersion_1071", iType), "pError != NULL",
                         Parameters, 2);
  });
}
