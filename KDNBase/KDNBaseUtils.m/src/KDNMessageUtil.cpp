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
  KDNWarning* pWarning = NULL;
  CATTry {
    pWarning = new KDNWarning("KDNMessageUtil.EnvVarNotDefined_1013", kUserMessages);
    KDN_CHECK_ASSERT_THROW(pWarning != NULL);
    pWarning->SetNLSParameters(1, iEnvVarName);
  }
  CATCatch(CATError, pError) {
    KDN_TRACE_LINE("KDNMessageUtil::EnvVarNotDefinedWarning FAILED");
    if (pError) pError->Release();
    if (pWarning) pWarning->Release();
    return NULL;
  }
  CATEndTry;
  return pWarning;
}

CATError* KDNMessageUtil::KeyAlreadyExistsInTableError(const CATUnicodeString& iKey) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::KeyAlreadyExistsInTableError");
  KDNError* pNewError = NULL;
  CATTry {
    pNewError = new KDNError("KDNMessageUtil.KeyAlreadyExistsInTable_1121", kUserMessages);
    KDN_CHECK_ASSERT_THROW(pNewError != NULL);
    pNewError->SetNLSParameters(1, iKey);
  }
  CATCatch(CATError, pError) {
    KDN_TRACE_LINE("KDNMessageUtil::KeyAlreadyExistsInTableError FAILED");
    if (pError) pError->Release();
    if (pNewError) pNewError->Release();
    return NULL;
  }
  CATEndTry;
  return pNewError;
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
