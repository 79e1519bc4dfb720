// Factories of the user messages about the design tables of CATIA documents.

#include "KDNMessageUtil.h"

#include "KDNDebugUtil.h"
#include "KDNError.h"
#include "KDNIPdmNode.h"
#include "KDNMessageParameterTexts.h"
#include "KDNUserMessageFactory.h"
#include "KDNWarning.h"

using KDNMessageParameterTexts::NewMessage;
using KDNMessageParameterTexts::NewMessageThenParameters;
using KDNMessageParameterTexts::PdmNodeDescription;
using KDNMessageParameterTexts::PlainMessage;
using KDNUserMessageFactory::Guarded;

CATError* KDNMessageUtil::CouldNotUploadModifiedDesignTables() {
  const char* const Factory = "KDNMessageUtil::CouldNotUploadModifiedDesignTables";
  KDN_DEBUG_SCOPE(Factory);
  // A single message for the upload as a whole: no table is named, so a caller who wants to point
  // to one needs another factory.
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.CouldNotUploadModifiedDesignTables_1177");
}

CATError* KDNMessageUtil::DesignTableFileDoesNotExist(const CATUnicodeString& usProductLabel,
                                                      const CATUnicodeString& usFilePath) {
  const char* const Factory = "KDNMessageUtil::DesignTableFileDoesNotExist";
  KDN_DEBUG_SCOPE(Factory);
  // The product's label comes before the path here, while DuplicateDesignTableError puts the
  // product last; do not carry the order from one to the other.
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.DesignTableFileDoesNotExist_1124",
                                {usProductLabel, usFilePath});
}

CATError* KDNMessageUtil::DesignTableFileOpen(const CATUnicodeString& usText1, const CATUnicodeString& usText2) {
  const char* const Factory = "KDNMessageUtil::DesignTableFileOpen";
  KDN_DEBUG_SCOPE(Factory);
  // The factory does not look at the file itself: whether it is open is settled by the caller, and
  // both texts are passed on as they come.
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.DesignTableFileOpen_1252", {usText1, usText2});
}

CATError* KDNMessageUtil::DesigntableDifferentTableWithSameNameExists(const CATUnicodeString& usText,
                                                                      const KDNIPdmNode_var& spIPdmNode) {
  const char* const Factory = "KDNMessageUtil::DesigntableDifferentTableWithSameNameExists";
  KDN_DEBUG_SCOPE(Factory);
  // Guarded encloses the whole making of the message, so an exception from describing the node
  // goes through it before it can reach the caller.
  return Guarded(Factory, [&]() -> CATError* {
    // A null node is refused like a node without description.
    return NewMessageThenParameters<KDNError>("KDNMessageUtil.DesigntableDifferentTableWithSameNameExists_1211", [&]() {
      // The description is made inside the lambda, when the helper asks for the parameters.
      // DesignTableWithoutPartNumber and DesignTableWithoutFile do it the other way round and
      // describe the node before they call NewMessage.
      return std::vector<CATUnicodeString>{usText, PdmNodeDescription(spIPdmNode)};
    });
  });
}

// Four strings in a row make an exchange easy to miss. A call with product P, shared name S and
// files F1 and F2 passes S, F1, F2, P, so the signature's order must not be copied into the
// parameter list.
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

CATError* KDNMessageUtil::MultipleDesignTablesDetected(const CATUnicodeString& usText) {
  const char* const Factory = "KDNMessageUtil::MultipleDesignTablesDetected";
  KDN_DEBUG_SCOPE(Factory);
  // One text only: if several tables are to be named, the caller has to join them before the call.
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.MultipleDesignTablesDetected_1288", {usText});
}

CATError* KDNMessageUtil::DesignTableWithoutPartNumber(const KDNIPdmNode_var& spIPdmNode,
                                                       const CATUnicodeString& usPartNumberAttr) {
  const char* const Factory = "KDNMessageUtil::DesignTableWithoutPartNumber";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    // Describing the node comes first, so if that throws, no message has been created yet. The
    // description is the first parameter, the attribute's name the second.
    const CATUnicodeString usNode = PdmNodeDescription(spIPdmNode);
    return NewMessage<KDNWarning>("KDNMessageUtil.DesignTableWithoutPartNumber_1547", {usNode, usPartNumberAttr});
  });
}

CATError* KDNMessageUtil::DesignTableWithoutFile(const KDNIPdmNode_var& spIPdmNode) {
  const char* const Factory = "KDNMessageUtil::DesignTableWithoutFile";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    // The same order as in DesignTableWithoutPartNumber: the node is described before the message
    // is made, and a failure to describe it leaves through Guarded instead of giving a warning
    // without a node.
    const CATUnicodeString usNode = PdmNodeDescription(spIPdmNode);
    return NewMessage<KDNWarning>("KDNMessageUtil.DesignTableWithoutFile_1548", {usNode});
  });
}
