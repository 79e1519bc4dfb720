// Services on the CATIA product structure: multishape nodes (occurrences of a
// part with a part number and file of their own below a context product):
// their original part number and file name, their context, the part number of
// a deleted multishape instance, and the updated-in-context marks.

#include "CATIProduct.h"
#include "KDNBomType.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNIInfoNode.h"
#include "KDNILinkToKdn.h"
#include "KDNINode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNTraceUtil.h"

namespace {

// The multishape attribute when it can be read and is not empty; a failed
// read is traced only.
CATUnicodeString PsnMsAttribute(const KDNIPsnNode_var& spIPsnNode, const char* iName) {
  CATUnicodeString usValue;
  const HRESULT hr = spIPsnNode->GetMultishapeAttr(iName, &usValue, FALSE);
  if (FAILED(hr)) {
    KDN_TRACE_LINE("KDNPsnTreeUtil -> the multishape attribute '", iName, "' could not be read");
    KDNErrorUtil::ForgetError(hr);
    // An empty string stands for both "not readable" and "not set". The callers below treat the
    // two alike and fall back to the data of the node itself, so the error must be forgotten here
    // and not passed on.
    return CATUnicodeString();
  }
  return usValue;
}

}  // namespace

// Takes the name from the first source that yields one: the attribute "OF" of a multishape node,
// then the file name that KDNFileUtil finds for the product. An ordinary node goes straight to the
// second source, a multishape node reaches it only when "OF" is empty or unreadable. The caller's
// string is written last, after every step that can fail.
HRESULT KDNPsnTreeUtil::GetMultishapeCatiaFileName(const KDNIPsnNode_var& spIPsnNode,
                                                   CATUnicodeString* pusCatiaFileName) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetMultishapeCatiaFileName");
  KDN_CHECK_VAR(spIPsnNode);
  KDN_CHECK_ASSERT(pusCatiaFileName != NULL);
  const CATIProduct_var spIProduct(spIPsnNode);
  KDN_CHECK_VAR(spIProduct);
  CATUnicodeString usFileName;
  if (spIPsnNode->IsMultishapeNode(CATUnicodeString())) usFileName = PsnMsAttribute(spIPsnNode, "OF");
  if (usFileName.GetLengthInChar() == 0)
    KDN_CHECK_HR(KDNFileUtil::GetFileName(spIProduct, &usFileName), "KDNFileUtil::GetFileName");
  *pusCatiaFileName = usFileName;
  KDN_RETURN_OK;
}

// Follows the same two-step pattern as GetMultishapeCatiaFileName, here with the attribute "OP"
// and then the node's own CATIA part number. The flag tells the kind of node, not the source of
// the number: a multishape node with an empty "OP" gives TRUE together with its own part number.
HRESULT KDNPsnTreeUtil::GetMultishapeCatiaPartNumber(const KDNIPsnNode_var& spIPsnNode,
                                                     CATUnicodeString* pusCatiaPartNumber,
                                                     unsigned char* pbIsMultishapeNode) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetMultishapeCatiaPartNumber");
  KDN_CHECK_VAR(spIPsnNode);
  KDN_CHECK_ASSERT(pusCatiaPartNumber != NULL);
  const bool bMultishape = spIPsnNode->IsMultishapeNode(CATUnicodeString()) ? true : false;
  CATUnicodeString usPartNumber;
  if (bMultishape) usPartNumber = PsnMsAttribute(spIPsnNode, "OP");
  if (usPartNumber.GetLengthInChar() == 0)
    KDN_CHECK_HR(spIPsnNode->GetCatiaPartNumber(&usPartNumber, FALSE), "spIPsnNode->GetCatiaPartNumber");
  // Both outputs are set only after the last call that can fail, so a caller that gets an error
  // finds neither of them changed. The flag is optional, the part number is not.
  if (pbIsMultishapeNode) *pbIsMultishapeNode = bMultishape ? TRUE : FALSE;
  *pusCatiaPartNumber = usPartNumber;
  KDN_RETURN_OK;
}

// Climbs by recursion to the first ancestor that is not a multishape node, which is the context,
// and finds one info node per level on the way back. For C below B below the context A, the call
// for A fetches the tree, the call for B looks up B's instance name in it, and the call for C
// looks up C's name in B's info node. The context outputs are filled once, by the innermost call,
// and handed through unchanged.
HRESULT KDNPsnTreeUtil::GetMultishapeInfoDataStructure(const KDNIPsnNode_var& spIPsnNode,
                                                       KDNIInfoNode_var* pspIInfoNodeOnRefNode,
                                                       CATUnicodeString* pusContextPartNumber,
                                                       CATUnicodeString* pusContextPdmKey,
                                                       CATUnicodeString* pusContextPdmClass,
                                                       CATUnicodeString* pusContextPdmKeyOnCad) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetMultishapeInfoDataStructure");
  KDN_CHECK_VAR(spIPsnNode);
  KDN_CHECK_ASSERT(pspIInfoNodeOnRefNode != NULL);

  if (spIPsnNode->IsMultishapeNode(CATUnicodeString())) {
    CATIProduct_var spIProductOnParent;
    KDN_CHECK_HR(spIPsnNode->GetFatherProduct(&spIProductOnParent, TRUE, FALSE), "spIPsnNode->GetFatherProduct");
    const KDNIPsnNode_var spIPsnNodeOnParent(spIProductOnParent);
    KDN_CHECK_VAR(spIPsnNodeOnParent);
    KDNIInfoNode_var spIInfoNodeOnParent;
    KDN_CHECK_HR(GetMultishapeInfoDataStructure(spIPsnNodeOnParent, &spIInfoNodeOnParent, pusContextPartNumber,
                                                pusContextPdmKey, pusContextPdmClass, pusContextPdmKeyOnCad),
                 "GetMultishapeInfoDataStructure");
    KDN_CHECK_VAR(spIInfoNodeOnParent);
    CATUnicodeString usPath, usInstanceName;
    // The plain instance name is the search key, not the path in the first output.
    // GetMultishapeCatiaPartNumberOfDeletedInstance searches the same info nodes, so the name
    // given to it must have this form too.
    KDN_CHECK_HR(spIPsnNode->GetInstanceName(&usPath, &usInstanceName, NULL, NULL), "spIPsnNode->GetInstanceName");
    CATBoolean bExists = FALSE;
    *pspIInfoNodeOnRefNode = NULL_var;
    KDN_CHECK_HR(spIInfoNodeOnParent->ChildNodeExists(usInstanceName, &bExists, pspIInfoNodeOnRefNode),
                 "spIInfoNodeOnParent->ChildNodeExists");
    // A name that is not in the parent's info node ends as an error: the output is emptied here so
    // that the check on the next line fails, whatever the call left in the pointer.
    if (!bExists) *pspIInfoNodeOnRefNode = NULL_var;
    KDN_CHECK_VAR(*pspIInfoNodeOnRefNode);
    KDN_RETURN_OK;
  }

  // The context: the multishape tree of its PDM part.
  const KDNILinkToKdn_var spILinkToKdnOnRef(spIPsnNode);
  KDN_CHECK_VAR(spILinkToKdnOnRef);
  CATBoolean bExist = FALSE;
  KDNIPdmObjNode_var spIPdmObjNodeOnRefPart, spIPdmObjNodeOnRefCad;
  KDN_CHECK_HR(spILinkToKdnOnRef->CorrespondingPdmNodesExist(&bExist, NULL, &spIPdmObjNodeOnRefPart,
                                                             &spIPdmObjNodeOnRefCad),
               "spILinkToKdnOnRef->CorrespondingPdmNodesExist");
  // Both the CAD object and the part object are required, even if the caller asks for none of the
  // context outputs. A context linked to only one of the two is therefore refused.
  KDN_CHECK_VAR(spIPdmObjNodeOnRefCad);
  KDN_CHECK_VAR(spIPdmObjNodeOnRefPart);
  KDN_CHECK_HR(KDNInfoUtil::GetMultishapeInfoDataStructure(spIPdmObjNodeOnRefPart, pspIInfoNodeOnRefNode),
               "KDNInfoUtil::GetMultishapeInfoDataStructure");
  KDN_CHECK_VAR(*pspIInfoNodeOnRefNode);
  if (pusContextPartNumber) {
    // The part number of the context is best effort: a failed read is forgotten and the call still
    // succeeds. Callers must be ready for a missing part number, whereas a failure to read the PDM
    // class below fails the whole call.
    const HRESULT hr = spIPsnNode->GetCatiaPartNumber(pusContextPartNumber, FALSE);
    KDNErrorUtil::ForgetError(hr);
  }
  if (pusContextPdmKey) *pusContextPdmKey = spIPdmObjNodeOnRefPart->GetPdmKey();
  if (pusContextPdmClass) {
    const KDNINode_var spINodeOnPart(spIPdmObjNodeOnRefPart);
    KDN_CHECK_VAR(spINodeOnPart);
    KDN_CHECK_HR(spINodeOnPart->GetPdmClass(pusContextPdmClass), "spINodeOnPart->GetPdmClass");
  }
  if (pusContextPdmKeyOnCad) *pusContextPdmKeyOnCad = spIPdmObjNodeOnRefCad->GetPdmKey();
  KDN_RETURN_OK;
}

// The instance is gone from the product structure, so its part number is looked up by name in the
// multishape information of its former parent. An instance that was no multishape is a success
// with the flag FALSE, and pusCatiaPartNumber is not written then, so test the flag before using
// the part number.
HRESULT KDNPsnTreeUtil::GetMultishapeCatiaPartNumberOfDeletedInstance(
    const KDNIPsnNode_var& spIPsnNodeOnParent, const CATUnicodeString& usInstanceName,
    CATUnicodeString* pusCatiaPartNumber, unsigned char* pbIsMultishapeNode, CATUnicodeString* pusContextPartNumber,
    CATUnicodeString* pusContextPdmKey, CATUnicodeString* pusContextPdmClass, CATUnicodeString* pusContextPdmKeyOnCad) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetMultishapeCatiaPartNumberOfDeletedInstance");
  KDN_CHECK_ASSERT(pusCatiaPartNumber != NULL);
  if (pbIsMultishapeNode) *pbIsMultishapeNode = FALSE;
  // The optional outputs are emptied first because two of the returns below report success without
  // a result, and a caller reusing its strings would otherwise read values from an earlier call.
  for (CATUnicodeString* pusOutput : {pusContextPartNumber, pusContextPdmKey, pusContextPdmClass, pusContextPdmKeyOnCad})
    if (pusOutput) *pusOutput = CATUnicodeString();

  KDNIInfoNode_var spIInfoNodeOnParent;
  HRESULT hr = GetMultishapeInfoDataStructure(spIPsnNodeOnParent, &spIInfoNodeOnParent, pusContextPartNumber,
                                              pusContextPdmKey, pusContextPdmClass, pusContextPdmKeyOnCad);
  // Every failure of the parent lookup is taken as "no multishape information", including a null
  // parent, which the lookup itself refuses. The caller sees success with the flag still FALSE.
  if (FAILED(hr) || !spIInfoNodeOnParent) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("the parent has no multishape information: '", usInstanceName, "' was no multishape instance");
    KDN_RETURN_OK;
  }
  CATBoolean bExists = FALSE;
  KDNIInfoNode_var spIInfoNodeOnChild;
  KDN_CHECK_HR(spIInfoNodeOnParent->ChildNodeExists(usInstanceName, &bExists, &spIInfoNodeOnChild),
               "spIInfoNodeOnParent->ChildNodeExists");
  // Here the parent does have multishape information, so the context outputs are already filled
  // although the flag stays FALSE. Filled context strings alone do not prove a multishape
  // instance.
  if (!bExists || !spIInfoNodeOnChild) KDN_RETURN_OK;
  // The flag is set before the attribute is read, so it is TRUE even when that read fails. Check
  // the return value first.
  if (pbIsMultishapeNode) *pbIsMultishapeNode = TRUE;
  KDN_CHECK_HR(spIInfoNodeOnChild->GetAttr("MP", pusCatiaPartNumber, 0), "spIInfoNodeOnChild->GetAttr");
  KDN_RETURN_OK;
}

// Climbs to the nearest ancestor that is not a multishape node: for C below B below A, with B and
// C multishape, the result is A. The start node must itself be a multishape node, and the
// recursion keeps this condition because it only continues on a parent that has just been tested
// for it. The context is accepted only if its PDM part carries a non-empty "KdnMultishapeInfo".
HRESULT KDNPsnTreeUtil::GetMultishapeContext(const KDNIPsnNode_var& spIPsnNodeOnMultishape,
                                             KDNIPsnNode_var* pspIPsnNodeOnMultishapeContext,
                                             KDNIPdmObjNode_var* pspIPdmObjNodeOnContextPart,
                                             KDNIPdmObjNode_var* pspIPdmObjNodeOnContextCad) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetMultishapeContext");
  KDN_CHECK_VAR(spIPsnNodeOnMultishape);
  KDN_CHECK_ASSERT(pspIPsnNodeOnMultishapeContext != NULL);
  KDN_CHECK_ASSERT(spIPsnNodeOnMultishape->IsMultishapeNode(CATUnicodeString()));
  CATIProduct_var spIProductOnParent;
  KDN_CHECK_HR(spIPsnNodeOnMultishape->GetFatherProduct(&spIProductOnParent, TRUE, FALSE),
               "spIPsnNodeOnMultishape->GetFatherProduct");
  const KDNIPsnNode_var spIPsnNodeOnParent(spIProductOnParent);
  KDN_CHECK_VAR(spIPsnNodeOnParent);
  if (spIPsnNodeOnParent->IsMultishapeNode(CATUnicodeString()))
    return GetMultishapeContext(spIPsnNodeOnParent, pspIPsnNodeOnMultishapeContext, pspIPdmObjNodeOnContextPart,
                                pspIPdmObjNodeOnContextCad);

  const KDNILinkToKdn_var spILinkToKdnOnRef(spIPsnNodeOnParent);
  KDN_CHECK_VAR(spILinkToKdnOnRef);
  CATBoolean bPdmPartExists = FALSE;
  KDNIPdmObjNode_var spIPdmObjNodeOnRefPart;
  // The caller's pointer for the CAD object goes straight into this call, so it can be filled even
  // if a check below fails. The part object and the context node are handed over only at the end.
  KDN_CHECK_HR(spILinkToKdnOnRef->CorrespondingPdmNodesExist(&bPdmPartExists, NULL, &spIPdmObjNodeOnRefPart,
                                                             pspIPdmObjNodeOnContextCad),
               "spILinkToKdnOnRef->CorrespondingPdmNodesExist");
  KDN_CHECK_VAR(spIPdmObjNodeOnRefPart);
  KDN_CHECK_ASSERT(bPdmPartExists);
  CATUnicodeString usMultishapeInfo;
  KDN_CHECK_HR(spIPdmObjNodeOnRefPart->GetKdnInfoAttr("KdnMultishapeInfo", &usMultishapeInfo, FALSE, NULL, TRUE),
               "spIPdmObjNodeOnRefPart->GetKdnInfoAttr");
  KDN_CHECK_ASSERT(usMultishapeInfo.GetLengthInChar() > 0);
  if (pspIPdmObjNodeOnContextPart) *pspIPdmObjNodeOnContextPart = spIPdmObjNodeOnRefPart;
  *pspIPsnNodeOnMultishapeContext = spIPsnNodeOnParent;
  KDN_RETURN_OK;
}

// Clears the mark on the children one by one and stops at the first error, with the children
// before it already reset. Repeating the call is harmless, since children with an empty mark are
// passed over.
HRESULT KDNPsnTreeUtil::ResetMultishapeUpdatedInContextOnChildNodes(CATIProduct_var* pspIProduct) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::ResetMultishapeUpdatedInContextOnChildNodes");
  KDN_CHECK_ASSERT(pspIProduct != NULL);
  KDN_CHECK_VAR(*pspIProduct);
  const KDNIPsnNode_var spIPsnNode(*pspIProduct);
  KDN_CHECK_VAR(spIPsnNode);
  CATListValCATBaseUnknown_var AllChildren;
  KDN_CHECK_HR(spIPsnNode->GetAllChildren(&AllChildren, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE, FALSE, FALSE),
               "spIPsnNode->GetAllChildren");
  // CATIA lists count from 1 to Size(), here and in the other loops over such lists.
  for (int i = 1; i <= AllChildren.Size(); i++) {
    const KDNIPsnNode_var spIPsnNodeOnChild(AllChildren[i]);
    KDN_CHECK_VAR(spIPsnNodeOnChild);
    CATUnicodeString usContext;
    KDN_CHECK_HR(spIPsnNodeOnChild->MultishapeGetUpdatedInContext(&usContext, FALSE),
                 "spIPsnNodeOnChild->MultishapeGetUpdatedInContext");
    // An empty context means that the child carries no mark, so nothing is written to it.
    if (usContext.GetLengthInChar() == 0) continue;
    KDN_TRACE_LINE("KDNPsnTreeUtil::ResetMultishapeUpdatedInContextOnChildNodes -> re-setting '", usContext, "'");
    KDN_CHECK_HR(spIPsnNodeOnChild->MultishapeSetUpdatedInContext(CATUnicodeString(), FALSE),
                 "spIPsnNodeOnChild->MultishapeSetUpdatedInContext");
  }
  KDN_RETURN_OK;
}
