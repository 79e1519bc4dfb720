// Services on the CATIA product structure: showing and hiding products, and
// the show states of a tree following the PDM structure.

#include "CATDocument.h"
#include "CATFrmEditor.h"
#include "CATIModelEvents.h"
#include "CATIProduct.h"
#include "CATIRedrawEvent.h"
#include "CATIVisProperties.h"
#include "CATModifyVisProperties.h"
#include "CATPathElement.h"
#include "CATVisPropertiesValues.h"
#include "KDNBomType.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNode.h"
#include "KDNIPsnNode.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"
#include "KDNVisUtil.h"

namespace {

// With "HideShowForceModified" "true" (any case), a show change marks the
// document of the root's reference modified. Failures are traced only.
void PsnShowMarkRootDocument(const CATIProduct_var& spIProduct) {
  CATUnicodeString usSetting;
  // A missing setting and a value other than "true" both end here, so the root and its document
  // are looked up only when the setting asks for it.
  if (!KDNSchemaUtil::SettingExists("HideShowForceModified", &usSetting)) return;
  const int iCompare = usSetting.Compare("true");
  if (iCompare != 1 && iCompare != 2) return;
  CATIProduct_var spIProductOnRoot;
  HRESULT hr = KDNPsnTreeUtil::GetPsnRootNode(spIProduct, &spIProductOnRoot, NULL, FALSE, NULL_var, NULL,
                                              static_cast<unsigned int>(-1));
  // A call can succeed and still hand back no root, so the handle is tested as well as the result.
  // The function returns nothing, and the show change in the caller goes on either way.
  if (FAILED(hr) || !spIProductOnRoot) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE_LINE("KDNPsnTreeUtil::SetShowFlag -> GetPsnRootNode !");
    return;
  }
  CATDocument* pDocument = NULL;
  hr = KDNPsnTreeUtil::GetDocumentPtrFromPsnNode(spIProductOnRoot, &pDocument, TRUE, FALSE);
  if (FAILED(hr) || pDocument == NULL) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE_LINE("KDNPsnTreeUtil::SetShowFlag -> GetDocumentPtrFromPsnNode !");
    return;
  }
  KDNDocUtil::SetDirty(TRUE, pDocument);
}

}  // namespace

// Compares the node's current show attribute with the wanted one, writes it if they differ, then
// informs the display by a model event followed by a redraw. A null pointer, a null handle or a
// node without visual properties is rejected before anything changes.
HRESULT KDNPsnTreeUtil::SetShowFlag(unsigned char bShow, CATIProduct_var* pspIProductOnPsnNode) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::SetShowFlag");
  KDN_CHECK_ASSERT(pspIProductOnPsnNode != NULL);
  const CATIProduct_var spIProduct = *pspIProductOnPsnNode;
  KDN_CHECK_VAR(spIProduct);
  const CATIVisProperties_var spIVisProperties(spIProduct);
  KDN_CHECK_VAR(spIVisProperties);

  // One Values object serves the read, the write and the notification. CATVPShow limits all three
  // to the show attribute, so colour and other graphic properties of the node are not touched.
  CATVisPropertiesValues Values;
  KDN_CHECK_HR(spIVisProperties->GetPropertiesAtt(Values, CATVPShow, CATVPGlobalType),
               "spIVisProperties->GetPropertiesAtt");
  CATShowAttribut ShowAttr = CATShowAttr;
  KDN_CHECK_HR(Values.GetShowAttr(ShowAttr), "Values.GetShowAttr");
  const CATShowAttribut Wanted = bShow ? CATShowAttr : CATNoShowAttr;
  // A node already in the wanted state ends here: no document is marked modified and nothing is
  // redrawn. This keeps repeated runs of UpdatePsnNodeShowStates cheap.
  if (ShowAttr == Wanted) KDN_RETURN_OK;
  KDN_CHECK_HR(Values.SetShowAttr(Wanted), "Values.SetShowAttr");

  PsnShowMarkRootDocument(spIProduct);
  const HRESULT hrWrite = spIVisProperties->SetPropertiesAtt(Values, CATVPShow, CATVPGlobalType);
  if (FAILED(hrWrite))
    KDN_TRACE_LINE("KDNPsnTreeUtil::SetShowFlag -> SetPropertiesAtt failed for '", KDNTraceUtil::GetNodeString(spIProduct),
                   "'");

  // From here on only the display is brought up to date. The attribute write and the marking of
  // the document come before, and a failure below does not take them back.
  CATFrmEditor* pFrmEditor = NULL;
  const HRESULT hrEditor = GetFrmEditorPtrFromPsnNode(spIProduct, &pFrmEditor);
  if (FAILED(hrEditor)) return hrEditor;
  CATPathElement* pPathElement = NULL;
  KDN_CHECK_HR(KDNVisUtil::GetPathElementPtrFromNode(spIProduct, pFrmEditor, &pPathElement),
               "KDNVisUtil::GetPathElementPtrFromNode");
  KDN_CHECK_ASSERT(pPathElement != NULL);
  // The path is copied to the stack and the obtained one released at once, so the early returns
  // below have nothing to release.
  const CATPathElement Path(*pPathElement);
  pPathElement->Release();

  const CATIModelEvents_var spIModelEvents(spIProduct);
  KDN_CHECK_VAR(spIModelEvents);
  // Values already holds the wanted state from SetShowAttr, so receivers of the event get the new
  // attribute and not the one read.
  CATModifyVisProperties Notification(spIProduct.operator->(), Path, CATVPGlobalType, CATVPShow, Values);
  spIModelEvents->Dispatch(Notification);
  const CATIRedrawEvent_var spIRedrawEvent(spIProduct);
  KDN_CHECK_VAR(spIRedrawEvent);
  spIRedrawEvent->Redraw();
  KDN_RETURN_OK;
}

// Walks the tree from the given node downwards and shows nodes that have a PDM node in the product
// structure. Example: A and its child B have one, its child C has none; A and B are shown and C is
// hidden.
HRESULT KDNPsnTreeUtil::UpdatePsnNodeShowStates(CATIProduct_var* pspIProductOnRootPsnNode) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::UpdatePsnNodeShowStates");
  KDN_CHECK_ASSERT(pspIProductOnRootPsnNode != NULL);
  const KDNILinkToKdn_var spILinkToKdn(*pspIProductOnRootPsnNode);
  KDN_CHECK_VAR(spILinkToKdn);
  CATBoolean bExists = FALSE;
  KDNIPdmNode_var spIPdmNode;
  KDN_CHECK_HR(spILinkToKdn->ProdStrucPdmNodeExists(&bExists, &spIPdmNode, NULL), "spILinkToKdn->ProdStrucPdmNodeExists");
  // The walk does not go below a hidden node: the show attributes of its descendants stay as they
  // were.
  if (!bExists) {
    KDN_CHECK_HR(SetShowFlag(FALSE, pspIProductOnRootPsnNode), "SetShowFlag");
    KDN_RETURN_OK;
  }
  KDN_CHECK_HR(SetShowFlag(TRUE, pspIProductOnRootPsnNode), "SetShowFlag");
  const KDNIPsnNode_var spIPsnNode(*pspIProductOnRootPsnNode);
  KDN_CHECK_VAR(spIPsnNode);
  CATListValCATBaseUnknown_var Children;
  KDN_CHECK_HR(spIPsnNode->GetDirectChildren(&Children, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE, FALSE, FALSE,
                                             static_cast<KDNContextProcess>(0)),
               "spIPsnNode->GetDirectChildren");
  // CATIA lists count from 1. A failing child ends the walk, and the nodes handled before it keep
  // their new state.
  for (int i = 1; i <= Children.Size(); i++) {
    CATIProduct_var spIProductOnChild(Children[i]);
    KDN_CHECK_VAR(spIProductOnChild);
    KDN_CHECK_HR(UpdatePsnNodeShowStates(&spIProductOnChild), "UpdatePsnNodeShowStates");
  }
  KDN_RETURN_OK;
}
