// The alias of a tree node (see the header).

#include "KDNEAliasOnRepNode.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIRepNode.h"

// Names a tree node by asking the node itself through KDNIRepNode: a default node gets a fixed
// text, another its display string, and a failing step falls back to "Node".
CATImplementClass(KDNEAliasOnRepNode, CodeExtension, CATBaseUnknown, KDNRepNode);
CATImplementBOA(CATIAlias, KDNEAliasOnRepNode);

KDNEAliasOnRepNode::KDNEAliasOnRepNode() {}

KDNEAliasOnRepNode::~KDNEAliasOnRepNode() {}

CATUnicodeString KDNEAliasOnRepNode::GetAlias() {
  KDN_DEBUG_SCOPE("KDNEAliasOnRepNode::GetAlias");
  KDNIRepNode_var spIRepNodeOnThis(GetImpl());
  if (!spIRepNodeOnThis) {
    KDN_CHECK_VAR_TRACE(spIRepNodeOnThis);
    return "Node";
  }
  CATBoolean bIsDefault = FALSE;
  HRESULT hr = spIRepNodeOnThis->IsRepDefaultNode(&bIsDefault);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "spIRepNodeOnThis->IsRepDefaultNode");
    return "Node";
  }
  if (bIsDefault) return "Default Node";
  CATUnicodeString usDisplayString;
  hr = spIRepNodeOnThis->GetDisplayString(&usDisplayString, FALSE);
  // A missing display string is tolerated: the error is forgotten without a trace, unlike the two
  // failures above.
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return "Node";
  }
  return usDisplayString;
}

// Deliberately empty body: the alias is worked out at each GetAlias call, so a given text is
// ignored.
void KDNEAliasOnRepNode::SetAlias(const CATUnicodeString&) {}
