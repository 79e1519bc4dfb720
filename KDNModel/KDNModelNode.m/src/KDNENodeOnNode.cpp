// The description string and the PDM class of any node.

#include "KDNENodeOnNode.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIRepNode.h"

// Gives a description text and a class name for a node of either kind, and answers with "?" when
// the node has neither face. Both methods hand NodeOnNodeText a pair of lambdas, one for
// KDNIPdmNode and one for KDNIRepNode; the helper picks the face, makes the one call and traces a
// failure. The methods therefore succeed even when that call failed, and the caller sees just the
// text.
CATImplementClass(KDNENodeOnNode, DataExtension, CATBaseUnknown, KDNNode);
CATImplementBOA(KDNINode, KDNENodeOnNode);

namespace {

// A text of the node asked of its PDM node face, else of its tree node face;
// "?" where neither is there. A failed answer is traced and forgotten.
template <class AskPdmNode, class AskRepNode>
CATUnicodeString NodeOnNodeText(CATBaseUnknown* pImpl, const char* pcWhere, AskPdmNode AskPdm, const char* pcPdmCall,
                                AskRepNode AskRep, const char* pcRepCall) {
  static const CATUnicodeString usUnknown("?");
  CATUnicodeString usText = usUnknown;
  HRESULT hr = S_OK;
  const char* pcCall = pcPdmCall;
  KDNIPdmNode_var spIPdmNodeOnThis(pImpl);
  // The PDM face wins where a node has both; the tree node face is asked just when the first is
  // absent, not when its call fails.
  if (!!spIPdmNodeOnThis) {
    hr = AskPdm(spIPdmNodeOnThis, &usText);
  } else {
    KDNIRepNode_var spIRepNodeOnThis(pImpl);
    if (!spIRepNodeOnThis) return usText;
    hr = AskRep(spIRepNodeOnThis, &usText);
    // pcCall follows the branch taken, so that a trace names the call that really failed.
    pcCall = pcRepCall;
  }
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE_LINE(pcWhere, " -> ", pcCall, " !");
  }
  // After a failure the text is still "?" unless the failed call had written into it.
  return usText;
}

}  // namespace

KDNENodeOnNode::KDNENodeOnNode() {}

KDNENodeOnNode::~KDNENodeOnNode() {}

HRESULT KDNENodeOnNode::GetNodeDescriptionString(CATUnicodeString* pusNodeDescriptionString) {
  KDN_DEBUG_SCOPE("KDNENodeOnNode::GetNodeDescriptionString");
  KDN_CHECK_ASSERT(pusNodeDescriptionString != NULL);
  *pusNodeDescriptionString = NodeOnNodeText(
      GetImpl(), "KDNENodeOnNode::GetNodeDescriptionString",
      [](const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusText) {
        return spIPdmNode->GetDescriptionString(pusText, FALSE);
      },
      "spIPdmNodeOnThis->GetDescriptionString",
      [](const KDNIRepNode_var& spIRepNode, CATUnicodeString* pusText) {
        return spIRepNode->GetDisplayString(pusText, FALSE);
      },
      "spIRepNodeOnThis->GetDisplayString");
  KDN_RETURN_OK;
}

HRESULT KDNENodeOnNode::GetPdmClass(CATUnicodeString* pusPdmClass) {
  KDN_DEBUG_SCOPE("KDNENodeOnNode::GetPdmClass");
  KDN_CHECK_ASSERT(pusPdmClass != NULL);
  *pusPdmClass = NodeOnNodeText(
      GetImpl(), "KDNENodeOnNode::GetPdmClass",
      [](const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusText) { return spIPdmNode->GetClassName(pusText); },
      "spIPdmNodeOnThis->GetClassName",
      [](const KDNIRepNode_var& spIRepNode, CATUnicodeString* pusText) {
        return spIRepNode->GetPdmNodeClassName(pusText);
      },
      "spIRepNodeOnThis->GetPdmNodeClassName");
  KDN_RETURN_OK;
}
