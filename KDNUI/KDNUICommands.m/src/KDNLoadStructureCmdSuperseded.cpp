// (Placeholder: the steps of this file are being written.)

#include "KDNLoadStructureCmd.h"

HRESULT KDNLoadStructureCmd::ProcessSupersededRootNodes(KDNIRepNode_var&) { return E_NOTIMPL; }

HRESULT KDNLoadStructureCmd::ProcessSupersededNodes(const KDNIRepNode_var&) { return E_NOTIMPL; }

HRESULT KDNLoadStructureCmd::ReplaceSupersededNode(const KDNIRepNode_var&, const KDNIRepNode_var&, CATIProduct_var*) {
  return E_NOTIMPL;
}

HRESULT KDNLoadStructureCmd::GetMostRecentVersionOfRepNode(const KDNIRepNode_var&, KDNIRepNode_var*) {
  return E_NOTIMPL;
}
