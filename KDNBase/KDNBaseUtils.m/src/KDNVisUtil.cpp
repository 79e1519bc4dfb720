// Path elements and the nodes they designate, in both directions.

#include "KDNVisUtil.h"

#include "CATBaseUnknown.h"
#include "CATFrmEditor.h"
#include "CATIBuildPath.h"
#include "CATIProduct.h"
#include "CATPathElement.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIRepNode.h"

namespace {

// The leaf of a path, given as a path element or as an object that is one,
// as the typed handle: a plain failure, output untouched, without a leaf; a
// plain failure, output null, when the leaf lacks the interface.
template <class Path, class TypedVar>
HRESULT TypedLeaf(const Path& PathElement, TypedVar* pspTyped) {
  CATBaseUnknown_var spLeaf;
  const HRESULT hrLeaf = KDNVisUtil::GetNodeFromPathElement(PathElement, &spLeaf);
  if (FAILED(hrLeaf) || !spLeaf) {
    KDNErrorUtil::ForgetError(hrLeaf);
    return E_FAIL;
  }
  *pspTyped = spLeaf;
  return !*pspTyped ? E_FAIL : S_OK;
}

}  // namespace

HRESULT KDNVisUtil::GetNodeFromPathElement(const CATPathElement& PathElement, CATBaseUnknown_var* pspBaseUnknown) {
  KDN_DEBUG_SCOPE("KDNVisUtil::GetNodeFromPathElement");
  KDN_CHECK_ASSERT(pspBaseUnknown != NULL);
  const int Size = PathElement.GetSize();
  if (Size <= 0) KDN_RETURN_FAIL;
  *pspBaseUnknown = PathElement[Size - 1];
  if (!*pspBaseUnknown) KDN_RETURN_FAIL;
  KDN_RETURN_OK;
}

HRESULT KDNVisUtil::GetNodeFromPathElement(const CATPathElement& PathElement, CATIProduct_var* pspIProduct) {
  KDN_DEBUG_SCOPE("KDNVisUtil::GetNodeFromPathElement");
  KDN_CHECK_ASSERT(pspIProduct != NULL);
  return TypedLeaf(PathElement, pspIProduct);
}

HRESULT KDNVisUtil::GetNodeFromPathElement(const CATPathElement& PathElement, KDNIRepNode_var* pspIRepNode) {
  KDN_DEBUG_SCOPE("KDNVisUtil::GetNodeFromPathElement");
  KDN_CHECK_ASSERT(pspIRepNode != NULL);
  return TypedLeaf(PathElement, pspIRepNode);
}

HRESULT KDNVisUtil::GetNodeFromPathElement(const CATBaseUnknown_var& spBaseUnknownOnPathElement,
                                           CATBaseUnknown_var* pspBaseUnknown) {
  KDN_DEBUG_SCOPE("KDNVisUtil::GetNodeFromPathElement");
  KDN_CHECK_VAR(spBaseUnknownOnPathElement);
  KDN_CHECK_ASSERT(pspBaseUnknown != NULL);
  // Only a path is taken apart: any other object designates nothing here.
  const CATPathElement* pPathElement =
      dynamic_cast<const CATPathElement*>(static_cast<CATBaseUnknown*>(spBaseUnknownOnPathElement));
  if (pPathElement == NULL) {
    KDN_TRACE("the object is no path element");
    KDN_RETURN_FAIL;
  }
  const CATPathElement PathElement(*pPathElement);
  return GetNodeFromPathElement(PathElement, pspBaseUnknown);
}

HRESULT KDNVisUtil::GetNodeFromPathElement(const CATBaseUnknown_var& spBaseUnknownOnPathElement,
                                           CATIProduct_var* pspIProduct) {
  KDN_DEBUG_SCOPE("KDNVisUtil::GetNodeFromPathElement");
  KDN_CHECK_VAR(spBaseUnknownOnPathElement);
  KDN_CHECK_ASSERT(pspIProduct != NULL);
  return TypedLeaf(spBaseUnknownOnPathElement, pspIProduct);
}

HRESULT KDNVisUtil::GetNodeFromPathElement(const CATBaseUnknown_var& spBaseUnknownOnPathElement,
                                           KDNIRepNode_var* pspIRepNode) {
  KDN_DEBUG_SCOPE("KDNVisUtil::GetNodeFromPathElement");
  KDN_CHECK_VAR(spBaseUnknownOnPathElement);
  KDN_CHECK_ASSERT(pspIRepNode != NULL);
  return TypedLeaf(spBaseUnknownOnPathElement, pspIRepNode);
}

HRESULT KDNVisUtil::GetPathElementPtrFromNode(const CATBaseUnknown_var& spBaseUnknownOnNode, CATFrmEditor* pFrmEditor,
                                              CATPathElement** ppPathElement) {
  KDN_DEBUG_SCOPE("KDNVisUtil::GetPathElementPtrFromNode");
  KDN_CHECK_VAR(spBaseUnknownOnNode);
  KDN_CHECK_ASSERT(pFrmEditor != NULL);
  KDN_CHECK_ASSERT(ppPathElement != NULL);

  const CATIBuildPath_var spIBuildPath(spBaseUnknownOnNode);
  if (!!spIBuildPath) {
    // The node builds its path within a copy of the UI-active path: the
    // editor's own path is never handed out.
    CATPathElement Context(pFrmEditor->GetUIActiveObject());
    CATPathElement* pBuilt = NULL;
    const HRESULT hr = spIBuildPath->ExtractPathElement(&Context, &pBuilt);
    if (SUCCEEDED(hr)) {
      *ppPathElement = pBuilt;
      KDN_CHECK_ASSERT((*ppPathElement) != NULL);
      KDN_RETURN_OK;
    }
    KDNErrorUtil::ForgetError(hr);
    if (pBuilt != NULL) pBuilt->Release();
    KDN_TRACE("the node cannot build its path here, it stands alone");
  }
  *ppPathElement = new CATPathElement(spBaseUnknownOnNode);
  KDN_RETURN_OK;
}

HRESULT KDNVisUtil::GetPathElementPtrFromKdnRepNode(const KDNIRepNode_var& spIRepNode, CATPathElement** ppPathElement) {
  KDN_DEBUG_SCOPE("KDNVisUtil::GetPathElementPtrFromKdnRepNode");
  KDN_CHECK_VAR(spIRepNode);
  KDN_CHECK_ASSERT(ppPathElement != NULL);
  CATFrmEditor* pFrmEditor = NULL;
  HRESULT hr = spIRepNode->GetFrmEditorPtr(&pFrmEditor);
  KDN_CHECK_HR(hr, "spIRepNode->GetFrmEditorPtr");
  hr = GetPathElementPtrFromNode(spIRepNode, pFrmEditor, ppPathElement);
  KDN_CHECK_HR(hr, "GetPathElementPtrFromNode");
  KDN_RETURN_OK;
}
