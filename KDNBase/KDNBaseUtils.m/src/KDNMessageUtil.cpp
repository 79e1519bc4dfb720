// Factories of the user messages.

#include "KDNMessageUtil.h"

#include "CATErrorMacros.h"
#include "KDNDebugUtil.h"
#include "KDNError.h"
#include "KDNErrorUtil.h"
#include "KDNINode.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNInformation.h"
#include "KDNUserMessageFactory.h"
#include "KDNWarning.h"

namespace {

const char* const kUserMessages = "KDNUserMessages";

// The short label of a node for a message parameter: "<NULL_var>" for a null
// handle, "'default root node'" for the default root, else the node's
// description ("'?KDN-Node?'" when it cannot be read; "'???'" for an object
// that is no node).
CATUnicodeString NodeLabel(const CATBaseUnknown_var& iNode) {
  if (!iNode) return "<NULL_var>";
  KDNIPdmNode_var spIPdmNode(iNode);
  if (!!spIPdmNode) {
    KDNINodeAttributes_var spINodeAttributes(iNode);
    CATUnicodeString usKey;
    if (!!spINodeAttributes && SUCCEEDED(spINodeAttributes->GetKey(&usKey)) && usKey == "DEFAULT_ROOT_NODE")
      return "'default root node'";
  }
  KDNINode_var spINode(iNode);
  if (!spINode) return "'\?\?\?'";
  CATUnicodeString usDescription;
  if (FAILED(spINode->GetNodeDescriptionString(&usDescription))) return "'?KDN-Node?'";
  return usDescription;
}

}  // namespace

CATError* KDNMessageUtil::EnvVarNotDefinedWarning(const CATUnicodeString& iEnvVarName) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::EnvVarNotDefinedWarning");
  return KDNUserMessageFactory::MakeMessage<KDNWarning>("KDNMessageUtil::EnvVarNotDefinedWarning",
                                                        "KDNMessageUtil.EnvVarNotDefined_1013", &iEnvVarName, 1);
}

CATError* KDNMessageUtil::KeyAlreadyExistsInTableError(const CATUnicodeString& iKey) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::KeyAlreadyExistsInTableError");
  return KDNUserMessageFactory::MakeMessage<KDNError>("KDNMessageUtil::KeyAlreadyExistsInTableError",
                                                      "KDNMessageUtil.KeyAlreadyExistsInTable_1121", &iKey, 1);
}

CATError* KDNMessageUtil::CouldNotRetrieveCatiaFilesRelatedToPartWarning(const KDNIPdmObjNode_var& iPart) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::CouldNotRetrieveCatiaFilesRelatedToPartWarning");
  KDNWarning* pWarning = NULL;
  CATTry {
    // The label first: a null node is accepted.
    const CATUnicodeString usPart = NodeLabel(iPart);
    pWarning = new KDNWarning("KDNMessageUtil.CouldNotRetrieveCatiaFilesRelatedToPart_1135", kUserMessages);
    KDN_CHECK_ASSERT_THROW(pWarning != NULL);
    pWarning->SetNLSParameters(1, usPart);
  }
  CATCatch(CATError, pError) {
    KDN_TRACE_LINE("KDNMessageUtil::CouldNotRetrieveCatiaFilesRelatedToPartWarning FAILED");
    if (pError) pError->Release();
    if (pWarning) pWarning->Release();
    return NULL;
  }
  CATEndTry;
  return pWarning;
}
