// The clipboard part of a tree node (see the header).

#include "KDNECutAndPastableOnRepNode.h"

#include "CATFormat.h"
#include "KDNDebugUtil.h"
#include "KDNGlobVarsUtil.h"

// Answers the clipboard questions about a tree node without moving any data itself. The four list
// methods go through one helper, which offers the registered "KDNRepNode" format or, while PDM
// work is running or before the format exists, an empty list. The operations that would carry out
// a copy, paste, link or removal ignore their arguments and return zero, a null object or an empty
// list.
CATImplementClass(KDNECutAndPastableOnRepNode, DataExtension, CATBaseUnknown, KDNRepNode);
CATImplementBOA(CATICutAndPastable, KDNECutAndPastableOnRepNode);

KDNECutAndPastableOnRepNode::KDNECutAndPastableOnRepNode() {}

KDNECutAndPastableOnRepNode::~KDNECutAndPastableOnRepNode() {}

// The one place that decides what is offered, so extract, paste, link and remove give the same
// answer at any given moment. The context string names the calling method for the debug scope and
// the check of running requests.
CATListPtrCATFormat KDNECutAndPastableOnRepNode::RepNodeFormats(const char* pcContext) {
  KDN_DEBUG_SCOPE(pcContext);
  CATListPtrCATFormat Formats;
  // An empty list is the refusal here, as the signature has no room for an error.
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

// The null object tells the caller that nothing was extracted; the list passed in stays as it was.
CATBaseUnknown_var KDNECutAndPastableOnRepNode::Extract(CATListValCATBaseUnknown_var&, const CATFormat*) {
  KDN_DEBUG_SCOPE("KDNECutAndPastableOnRepNode::Extract");
  return NULL_var;
}

CATListPtrCATFormat KDNECutAndPastableOnRepNode::ListPasteFormats(const CATBaseUnknown_var&) {
  return RepNodeFormats("KDNECutAndPastableOnRepNode::ListPasteFormats");
}

// No node is created and neither list is filled, so the tree is unchanged after the call.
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

// Behaves as Paste does: an empty result and untouched arguments.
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

// Returns zero without deleting anything, neither the tree node nor its PDM object.
int KDNECutAndPastableOnRepNode::Remove(CATListValCATBaseUnknown_var&, const CATFormat*) {
  KDN_DEBUG_SCOPE("KDNECutAndPastableOnRepNode::Remove");
  return 0;
}
