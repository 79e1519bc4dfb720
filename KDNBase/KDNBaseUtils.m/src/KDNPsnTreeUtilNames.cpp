// Services on the CATIA product structure: instance names among a product's
// children, renaming an instance, and the invalidation of cached product
// data.

#include "CATErrorMacros.h"
#include "CATIProduct.h"
#include "CATIRedrawEvent.h"
#include "KDNBomType.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNIPsnNode.h"
#include "KDNMessageUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNTraceUtil.h"

namespace {

// The direct children of the node: all BOM types, none below a structure
// archive's root, special behaviours listed as themselves or resolved.
HRESULT PsnNamesDirectChildren(const KDNIPsnNode_var& spIPsnNode, CATBoolean bResolveSpecialBehavior,
                               CATListValCATBaseUnknown_var* pChildren) {
  KDN_CHECK_VAR(spIPsnNode);
  // Both searches of InstanceNameInUse list children through this call, so they see the same BOM
  // types. Only the treatment of special behaviours differs between them.
  KDN_CHECK_HR(spIPsnNode->GetDirectChildren(pChildren, bResolveSpecialBehavior, TRUE, KDN_BOM_TYPE_ALL, FALSE,
                                             FALSE, TRUE, KDN_CONTEXT_PROCESS_DEFAULT),
               "spIPsnNode->GetDirectChildren");
  KDN_RETURN_OK;
}

}  // namespace

// Runs up to two searches, each switched on by its flag: the direct children, then the children of
// those direct children whose special behaviour is usSKIP_NODE. The first match ends the search.
// With both flags off the answer is FALSE. pspIProductOnChild is written only on a match, so it
// must not be read when pbInUse is FALSE.
HRESULT KDNPsnTreeUtil::InstanceNameInUse(const CATIProduct_var& spIProductOnParent,
                                          const CATUnicodeString& usInstanceName, unsigned char* pbInUse,
                                          CATIProduct_var* pspIProductOnChild, unsigned char bSearchDirectChildren,
                                          unsigned char bSearchSkipNodeChildren) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::InstanceNameInUse");
  KDN_CHECK_VAR(spIProductOnParent);
  KDN_CHECK_ASSERT(pbInUse != NULL);
  *pbInUse = FALSE;
  const KDNIPsnNode_var spIPsnNodeOnParent(spIProductOnParent);
  KDN_CHECK_VAR(spIPsnNodeOnParent);

  if (bSearchDirectChildren) {
    CATListValCATBaseUnknown_var Children;
    KDN_CHECK_HR(PsnNamesDirectChildren(spIPsnNodeOnParent, FALSE, &Children), "GetDirectChildren");
    for (int i = 1; i <= Children.Size(); i++) {
      const CATIProduct_var spIProductOnChildNode(Children[i]);
      KDN_CHECK_VAR(spIProductOnChildNode);
      const KDNIPsnNode_var spIPsnNodeOnChild(Children[i]);
      KDN_CHECK_VAR(spIPsnNodeOnChild);
      CATUnicodeString usPath, usName;
      CATBoolean bIsComposed = FALSE;
      KDN_CHECK_HR(spIPsnNodeOnChild->GetInstanceName(&usPath, &usName, &bIsComposed, NULL),
                   "spIPsnNodeOnChild->GetInstanceName");
      // The path is compared for each child, the plain name only when the name is composed. A
      // child that is not composed and matches by its plain name alone does not count here.
      if (usPath == usInstanceName || (bIsComposed && usName == usInstanceName)) {
        *pbInUse = TRUE;
        if (pspIProductOnChild) *pspIProductOnChild = spIProductOnChildNode;
        KDN_RETURN_OK;
      }
    }
  }
  if (bSearchSkipNodeChildren) {
    CATListValCATBaseUnknown_var Children;
    // Special behaviours are not resolved in this listing, so that the nodes to be skipped appear
    // as themselves and can be recognised by the test below.
    KDN_CHECK_HR(PsnNamesDirectChildren(spIPsnNodeOnParent, FALSE, &Children), "GetDirectChildren");
    for (int i = 1; i <= Children.Size(); i++) {
      const KDNIPsnNode_var spIPsnNodeOnChild(Children[i]);
      KDN_CHECK_VAR(spIPsnNodeOnChild);
      CATBoolean bNeedsSpecialBehavior = FALSE;
      CATUnicodeString usBehavior;
      KDN_CHECK_HR(spIPsnNodeOnChild->NeedsSpecialBehavior(&bNeedsSpecialBehavior, &usBehavior),
                   "spIPsnNodeOnChild->NeedsSpecialBehavior");
      if (!bNeedsSpecialBehavior || usBehavior != usSKIP_NODE) continue;
      CATListValCATBaseUnknown_var GrandChildren;
      // Below a skipped node the special behaviours are resolved, unlike in the two listings of
      // the parent's own children.
      KDN_CHECK_HR(PsnNamesDirectChildren(spIPsnNodeOnChild, TRUE, &GrandChildren), "GetDirectChildren");
      for (int j = 1; j <= GrandChildren.Size(); j++) {
        const CATIProduct_var spIProductOnGrandChild(GrandChildren[j]);
        KDN_CHECK_VAR(spIProductOnGrandChild);
        const KDNIPsnNode_var spIPsnNodeOnGrandChild(GrandChildren[j]);
        KDN_CHECK_VAR(spIPsnNodeOnGrandChild);
        CATUnicodeString usPath, usName;
        CATBoolean bIsComposed = FALSE;
        KDN_CHECK_HR(spIPsnNodeOnGrandChild->GetInstanceName(&usPath, &usName, &bIsComposed, NULL),
                     "spIPsnNodeOnGrandChild->GetInstanceName");
        // Plain name and path count equally at this level, whether the name is composed or not, so
        // this test is wider than the one for direct children.
        if (usName == usInstanceName || usPath == usInstanceName) {
          *pbInUse = TRUE;
          if (pspIProductOnChild) *pspIProductOnChild = spIProductOnGrandChild;
          KDN_RETURN_OK;
        }
      }
    }
  }
  KDN_RETURN_OK;
}

// Renames the instance as seen in its parent's context, then updates its original instance name
// and redraws it. The order matters: the name is reduced to its plain form before it is compared,
// and nothing is written or redrawn if it has not changed.
HRESULT KDNPsnTreeUtil::SetInstanceName(const CATUnicodeString& usNewInstanceName,
                                        CATIProduct_var* pspIProductOnInstance) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::SetInstanceName");
  KDN_CHECK_ASSERT(pspIProductOnInstance != NULL);
  CATIProduct_var spIProductOnInstanceInParentContext;
  KDN_CHECK_HR(GetInstanceInParentContext(*pspIProductOnInstance, &spIProductOnInstanceInParentContext),
               "GetInstanceInParentContext");
  const KDNIPsnNode_var spIPsnNodeOnInstance(spIProductOnInstanceInParentContext);
  KDN_CHECK_VAR(spIPsnNodeOnInstance);

  CATUnicodeString usPath, usCurrentName;
  CATBoolean bIsComposed = FALSE;
  KDN_CHECK_HR_THROW(spIPsnNodeOnInstance->GetInstanceName(&usPath, &usCurrentName, &bIsComposed, NULL),
                     "spIPsnNodeOnInstance->GetInstanceName");

  CATUnicodeString usNewName = usNewInstanceName;
  // Only the text after the last colon is the new name. For "Bracket:Bracket.2" the colon is at 7
  // and the length is 17, so 9 characters from position 8 are taken, "Bracket.2". Without a colon
  // the index is negative and the whole text is used. A text that ends in a colon leaves an empty
  // name, which is refused below unless it equals the current one.
  const int iColon = usNewInstanceName.SearchSubString(":", 0, CATUnicodeString::CATSearchModeBackward);
  if (iColon >= 0)
    usNewName = usNewInstanceName.SubString(iColon + 1, usNewInstanceName.GetLengthInChar() - iColon - 1);
  if (usNewName == usCurrentName) {
    KDN_TRACE("instance name '", usCurrentName, "' has not changed");
    KDN_RETURN_OK;
  }
  KDN_TRACE("instance name '", usCurrentName, "' -> '", usNewName, "'");
  // An empty name would make the keys "parent/instance" of the load registry
  // ambiguous: it is refused as CATIA refuses a name.
  if (usNewName.GetLengthInChar() == 0 || FAILED(spIProductOnInstanceInParentContext->SetPrdInstanceName(usNewName)))
    KDN_RETURN_ERROR(KDNMessageUtil::CouldNotSetInstanceNameError(usNewName));
  // The rename has already taken place, so a failure to update the original instance name is
  // forgotten and does not make the call fail.
  const HRESULT hr = spIPsnNodeOnInstance->SetOriginalInstanceName();
  KDNErrorUtil::ForgetError(hr);

  // The redraw goes to the product the caller passed in, not to the instance in the parent context
  // that was renamed. If the event interface is missing the call fails although the new name is
  // already set.
  const CATIRedrawEvent_var spIRedrawEvent(*pspIProductOnInstance);
  KDN_CHECK_VAR(spIRedrawEvent);
  spIRedrawEvent->Redraw();
  KDN_RETURN_OK;
}

// Invalidates the product first and then, on request, the children that CATIA lists for it. The
// caller's name is used for the trace only.
HRESULT KDNPsnTreeUtil::InvalidateCacheInformation(CATIProduct_var* pspIProduct, unsigned char bIncludeAllChildNodes,
                                                   const CATUnicodeString& usCaller) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::InvalidateCacheInformation");
  KDN_CHECK_ASSERT(pspIProduct != NULL);
  const CATIProduct_var spIProduct = *pspIProduct;
  KDN_CHECK_VAR(spIProduct);
  const KDNIPsnNode_var spIPsnNode(spIProduct);
  KDN_CHECK_VAR(spIPsnNode);
  KDN_TRACE("caller '", usCaller, "', product '", KDNTraceUtil::GetNodeString(spIProduct), "', all children ",
            bIncludeAllChildNodes ? "TRUE" : "FALSE");
  KDN_CHECK_HR(spIPsnNode->InvalidateCacheInformation(), "spIPsnNode->InvalidateCacheInformation");
  if (!bIncludeAllChildNodes) KDN_RETURN_OK;

  CATListValCATBaseUnknown_var* pAllChildren = spIProduct->GetAllChildren("CATIProduct");
  // CATIA may return no list at all, which counts as no children and is a success.
  if (pAllChildren == NULL) KDN_RETURN_OK;
  // Errors inside the loop are kept in hr and not handled by the check macros, because the list
  // belongs to this method and must be deleted before it returns. A return from within the loop
  // would leak it.
  HRESULT hr = S_OK;
  for (int i = 1; i <= pAllChildren->Size() && SUCCEEDED(hr); i++) {
    const KDNIPsnNode_var spIPsnNodeOnChild((*pAllChildren)[i]);
    if (!spIPsnNodeOnChild) {
      hr = KDNErrorUtil::NoInterfaceReturn("spIPsnNodeOnChild", __FILE__, __LINE__);
      break;
    }
    hr = spIPsnNodeOnChild->InvalidateCacheInformation();
    // The failure ends the loop through its condition. Children handled before it stay
    // invalidated.
    if (FAILED(hr)) hr = KDNErrorUtil::HResultFailedReturn(hr, "spIPsnNodeOnChild->InvalidateCacheInformation",
                                                           __FILE__, __LINE__);
  }
  // This line is reached on success, on a failed call and after the break, so the list is deleted
  // exactly once.
  delete pAllChildren;
  if (FAILED(hr)) return hr;
  KDN_RETURN_OK;
}
