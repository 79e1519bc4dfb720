// The description string and the PDM class of any node.

#include "KDNENodeOnNode.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIRepNode.h"

CATImplementClass(KDNENodeOnNode, DataExtension, CATBaseUnknown, KDNNode);
CATImplementBOA(KDNINode, KDNENodeOnNode);

KDNENodeOnNode::KDNENodeOnNode() {}

KDNENodeOnNode::~KDNENodeOnNode() {}

HRESULT KDNENodeOnNode::GetNodeDescriptionString(CATUnicodeString* pusNodeDescriptionString) {
  KDN_DEBUG_SCOPE("KDNENodeOnNode::GetNodeDescriptionString");
  KDN_CHECK_ASSERT(pusNodeDescriptionString != NULL);
  CATUnicodeString usText = "?";
  KDNIPdmNode_var spIPdmNodeOnThis(GetImpl());
  if (!!spIPdmNodeOnThis) {
    HRESULT hr = spIPdmNodeOnThis->GetDescriptionString(&usText, FALSE);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE_LINE("KDNENodeOnNode::GetNodeDescriptionString -> spIPdmNodeOnThis->GetDescriptionString !");
    }
  } else {
    KDNIRepNode_var spIRepNodeOnThis(GetImpl());
    if (!!spIRepNodeOnThis) {
      HRESULT hr = spIRepNodeOnThis->GetDisplayString(&usText, FALSE);
      if (FAILED(hr)) {
        KDNErrorUtil::ForgetError(hr);
        KDN_TRACE_LINE("KDNENodeOnNode::GetNodeDescriptionString -> spIRepNodeOnThis->GetDisplayString !");
      }
    }
  }
  *pusNodeDescriptionString = usText;
  KDN_RETURN_OK;
}

HRESULT KDNENodeOnNode::GetPdmClass(CATUnicodeString* pusPdmClass) {
  KDN_DEBUG_SCOPE("KDNENodeOnNode::GetPdmClass");
  KDN_CHECK_ASSERT(pusPdmClass != NULL);
  CATUnicodeString usText = "?";
  KDNIPdmNode_var spIPdmNodeOnThis(GetImpl());
  if (!!spIPdmNodeOnThis) {
    HRESULT hr = spIPdmNodeOnThis->GetClassName(&usText);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE_LINE("KDNENodeOnNode::GetPdmClass -> spIPdmNodeOnThis->GetClassName !");
    }
  } else {
    KDNIRepNode_var spIRepNodeOnThis(GetImpl());
    if (!!spIRepNodeOnThis) {
      HRESULT hr = spIRepNodeOnThis->GetPdmNodeClassName(&usText);
      if (FAILED(hr)) {
        KDNErrorUtil::ForgetError(hr);
        KDN_TRACE_LINE("KDNENodeOnNode::GetPdmClass -> spIRepNodeOnThis->GetPdmNodeClassName !");
      }
    }
  }
  *pusPdmClass = usText;
  KDN_RETURN_OK;
}
