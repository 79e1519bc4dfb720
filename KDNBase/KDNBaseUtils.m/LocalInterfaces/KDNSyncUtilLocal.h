#ifndef KDNSyncUtilLocal_h
#define KDNSyncUtilLocal_h
// Helpers shared by the sources of the tree synchronisation's driver,
// matching and linking: the message of a failed result for trace lines, the
// identity of a component for sets of nodes, the report of a failed link,
// and the state of one driver call.

#include "CATBaseUnknown.h"
#include "CATError.h"
#include "CATUnicodeString.h"
#include "KDNErrorUtil.h"
#include "KDNIPsnNode.h"
#include "KDNIRepNode.h"
#include "KDNSyncUtil.h"

// Keeps a step of the driver out of the frames that stay on the stack for
// every level of the walk (a chain of 1,000 levels must fit the stack).
#if defined(__GNUC__)
#define KDN_SYNC_NOINLINE __attribute__((noinline))
#else
#define KDN_SYNC_NOINLINE
#endif

namespace KDNSyncUtilLocal {

// The catalogue message of the error filed under iHR ("" for a plain
// failure). The error stays filed.
inline CATUnicodeString ErrorMessage(HRESULT iHR) {
  CATError* pError = CATError::CATGetLastError(iHR);
  if (!pError) return CATUnicodeString();
  const CATUnicodeString usMessage = pError->GetNLSMessage();
  pError->Release();
  return usMessage;
}

// Whether the error filed under iHR is one of the walk's own bounds (a
// structure too deep or with a cycle): it ends the synchronisation, also
// where a step's failure is otherwise only traced. The error stays filed.
inline bool EndsTheWalk(HRESULT iHR) {
  if (SUCCEEDED(iHR)) return false;
  CATError* pError = CATError::CATGetLastError(iHR);
  if (!pError) return false;
  const CATUnicodeString usId = pError->GetMsgId() ? pError->GetMsgId() : "";
  pError->Release();
  return usId == "KDNMessageUtil.SyncStructureTooDeep_1472" || usId == "KDNMessageUtil.SyncStructureCycle_1473";
}

// The principal object of the component the handle reaches (null for a null
// handle): two handles of one node give the same key.
inline const CATBaseUnknown* ComponentKey(const CATBaseUnknown_var& spNode) {
  return !spNode ? nullptr : spNode->GetImpl();
}

// Reports a link of a product with a tree node that failed (the error
// filed under iHR), as a warning in the information list; the linking's
// callers report each failed link once.
HRESULT ReportFailedLink(const CATIProduct_var& spIProduct, const KDNIRepNode_var& spIRepNode, HRESULT iHR);

// Switches the product's activation (bActivate) and display (bShow) on or off
// as the load structure settings allow; a failure is traced and forgotten.
void SetLoadFlags(CATIProduct_var* pspIProduct, unsigned char bOn, unsigned char bActivate, unsigned char bShow);

// The names of a product instance in its father, as
// KDNIPsnNode::GetInstanceName gives them (path, own name, embedded).
struct InstanceNamesRead {
  CATUnicodeString usPath, usName;
  CATBoolean bEmbedded = FALSE;
};

// KDNSyncUtil::SetTransformationMatrix with the instance's names known
// (pNames null: they are read).
HRESULT SetTransformationMatrix(KDNIPdmNode_var spIPdmNode, CATIProduct_var* pspIProduct,
                                const CATUnicodeString& usMatrix, const InstanceNamesRead* pNames);

}  // namespace KDNSyncUtilLocal

// One call of the driver: its arguments, and what it works out for its node.
struct KDNSyncUtil::TreesCall {
  KDNILoadCtx_var* pspILoadCtx = nullptr;
  CATHashTabKDNHashTableStringValue* pBomHt = nullptr;
  CATHashTabKDNHashTableStringValue* pNonBomHt = nullptr;
  CATIProduct_var* pspIProduct = nullptr;
  unsigned char* pbResetBrokenLinksCalled = nullptr;
  unsigned char bLinkThisNode = FALSE;
  unsigned char bAddChildren = FALSE;
  unsigned char bAddTemporary = FALSE;
  const CATUnicodeString* pusTempNamePrefix = nullptr;
  unsigned char bBomMode = FALSE;
  unsigned char bOnlyProcessDirectChildInstanceInformation = FALSE;
  KDNContextProcess eContextProcess = KDN_CONTEXT_PROCESS_DEFAULT;
  unsigned char bRefAlreadyProcessed = FALSE;
  // Worked out for the node.
  KDNIRepNode_var spIRepNode;  // the working rep node (the object's after a relation)
  unsigned char bIsCatiaFileNode = FALSE;
  unsigned char bUseBomStructure = FALSE;
  KDNIPsnNode_var spIPsnNode;  // the product's data, kept when the product is replaced
  CATUnicodeString usPsnNodeType;
};

// Forgets the fathers' documents whose broken links a load has refreshed
// already (KDNSyncUtil::RefreshBrokenLink); emptied with the processed
// references, that is whenever a load starts and at logout.
void KDNSyncForgetRefreshedDocuments();

#endif
