// The property editors of a tree node (see the header).

#include "KDNERootPropertiesOnRepNode.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIRepNode.h"
#include "KDNSchemaNode.h"

// Offers the property editors of a tree node by going from the node to its PDM node and on to the
// schema node, whose forms decide the editor names. The list is the only result, so a failed step
// is traced and yields an empty list.
CATImplementClass(KDNERootPropertiesOnRepNode, DataExtension, CATBaseUnknown, KDNRepNode);
CATImplementBOA(CATIRootProperties, KDNERootPropertiesOnRepNode);

KDNERootPropertiesOnRepNode::KDNERootPropertiesOnRepNode() {}

KDNERootPropertiesOnRepNode::~KDNERootPropertiesOnRepNode() {}

CATListValCATString KDNERootPropertiesOnRepNode::GetListOfEditors() {
  KDN_DEBUG_SCOPE("KDNERootPropertiesOnRepNode::GetListOfEditors");
  CATListValCATString Editors;
  KDNIRepNode_var spIRepNode(GetImpl());
  if (!spIRepNode) {
    KDN_CHECK_VAR_TRACE(spIRepNode);
    return Editors;
  }
  KDNIPdmNode_var spIPdmNode;
  HRESULT hr = spIRepNode->GetPdmNode(&spIPdmNode, TRUE, NULL);
  if (FAILED(hr) || !spIPdmNode) {
    if (FAILED(hr)) KDN_CHECK_HR_TRACE(hr, "spIRepNode->GetPdmNode");
    else KDN_CHECK_VAR_TRACE(spIPdmNode);
    return Editors;
  }
  KDNSchemaNode* pSchemaNode = NULL;
  hr = spIPdmNode->GetSchemaNodePtr(&pSchemaNode);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "spIPdmNode->GetSchemaNodePtr");
    return Editors;
  }
  // A successful call that gives no schema node ends without a trace.
  if (!pSchemaNode) return Editors;
  KDNSchemaForm* pForm = NULL;
  // Only the outcome counts, as the form is not read; a failure just leaves the editor out, and
  // its error is dropped.
  hr = pSchemaNode->GetFormPtr("Properties", &pForm);
  if (SUCCEEDED(hr))
    Editors.Append("KDNPropertyEditor");
  else
    KDNErrorUtil::ForgetError(hr);
  pForm = NULL;
  // Independent of the first lookup: with both forms, KDNPropertyEditor comes first.
  hr = pSchemaNode->GetFormPtr("UpdateItem", &pForm);
  if (SUCCEEDED(hr))
    Editors.Append("KDNUpdateItemEditor");
  else
    KDNErrorUtil::ForgetError(hr);
  return Editors;
}

void KDNERootPropertiesOnRepNode::EditorsClosed() {}
