// The alias and the clipboard part of a tree node (see the header).

#include "KDNEAliasOnRepNode.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIRepNode.h"

CATImplementClass(KDNEAliasOnRepNode, CodeExtension, CATBaseUnknown, KDNRepNode);
CATImplementBOA(CATIAlias, KDNEAliasOnRepNode);
CATImplementClass(KDNECutAndPastableOnRepNode, DataExtension, CATBaseUnknown, KDNRepNode);
CATImplementBOA(CATICutAndPastable, KDNECutAndPastableOnRepNode);

// ---- alias ----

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
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return "Node";
  }
  return usDisplayString;
}

void KDNEAliasOnRepNode::SetAlias(const CATUnicodeString&) {}

// ---- cut and paste ----

KDNECutAndPastableOnRepNode::KDNECutAndPastableOnRepNode() {}

KDNECutAndPastableOnRepNode::~KDNECutAndPastableOnRepNode() {}

CATListPtrCATFormat KDNECutAndPastableOnRepNode::RepNodeFormats(const char* pcContext) {
  KDN_DEBUG_SCOPE(pcContext);
  CATListPtrCATFormat Formats;
  if (KDNGlobVarsUtil::AsyncPdmRequestIsRunning(pcContext, TRUE) || KDNGlobVarsUtil::GetScriptApiIsActive())
    return Formats;
  // Before a PDM document bound the format there is none to offer.
  if (CATFormat* pFormat = CATFormat::GetRegisteredFormat("KDNRepNode")) Formats.Append(pFormat);
  return Formats;
}

CATListPtrCATFormat KDNECutAndPastableOnRepNode::ListExtractFormats(const CATListValCATBaseUnknown_var*) {
  return RepNodeFormats("KDNECutAndPastableOnRepNode::ListExtractFormats");
}

int KDNECutAndPastableOnRepNode::BoundaryExtract(CATListValCATBaseUnknown_var&, const CATListValCATBaseUnknown_var*,
                                                 const CATFormat*) {
  KDN_DEBUG_SCOPE("KDNECutAndPastableOnRepNode::BoundaryExtract");
  return 0;
}

CATBaseUnknown_var KDNECutAndPastableOnRepNode::Extract(CATListValCATBaseUnknown_var&, const CATFormat*) {
  KDN_DEBUG_SCOPE("KDNECutAndPastableOnRepNode::Extract");
  return NULL_var;
}

CATListPtrCATFormat KDNECutAndPastableOnRepNode::ListPasteFormats(const CATBaseUnknown_var&) {
  return RepNodeFormats("KDNECutAndPastableOnRepNode::ListPasteFormats");
}

CATListValCATBaseUnknown_var KDNECutAndPastableOnRepNode::Paste(CATListValCATBaseUnknown_var&,
                                                               CATListValCATBaseUnknown_var*, const CATFormat*) {
  KDN_DEBUG_SCOPE("KDNECutAndPastableOnRepNode::Paste");
  return CATListValCATBaseUnknown_var();
}

int KDNECutAndPastableOnRepNode::Create(CATListValCATBaseUnknown_var&, const CATFormat*) {
  KDN_DEBUG_SCOPE("KDNECutAndPastableOnRepNode::Create");
  return 0;
}

int KDNECutAndPastableOnRepNode::Update(CATListValCATBaseUnknown_var&, const CATFormat*) {
  KDN_DEBUG_SCOPE("KDNECutAndPastableOnRepNode::Update");
  return 0;
}

CATListPtrCATFormat KDNECutAndPastableOnRepNode::ListLinkFormats(const CATBaseUnknown_var&) {
  return RepNodeFormats("KDNECutAndPastableOnRepNode::ListLinkFormats");
}

CATListValCATBaseUnknown_var KDNECutAndPastableOnRepNode::Link(CATListValCATBaseUnknown_var&,
                                                              CATListValCATBaseUnknown_var*, const CATFormat*) {
  KDN_DEBUG_SCOPE("KDNECutAndPastableOnRepNode::Link");
  return CATListValCATBaseUnknown_var();
}

CATListPtrCATFormat KDNECutAndPastableOnRepNode::ListRemoveFormats(const CATListValCATBaseUnknown_var*) {
  return RepNodeFormats("KDNECutAndPastableOnRepNode::ListRemoveFormats");
}

int KDNECutAndPastableOnRepNode::BoundaryRemove(CATListValCATBaseUnknown_var&, const CATListValCATBaseUnknown_var*,
                                                const CATFormat*) {
  KDN_DEBUG_SCOPE("KDNECutAndPastableOnRepNode::BoundaryRemove");
  return 0;
}

int KDNECutAndPastableOnRepNode::Remove(CATListValCATBaseUnknown_var&, const CATFormat*) {
  KDN_DEBUG_SCOPE("KDNECutAndPastableOnRepNode::Remove");
  return 0;
}
