// The request fragment of product nodes: a child node's "psnNode" and
// "psnInstanceInformation" elements, and a product's
// synchronisation-information attributes.

#include "KDNCatiaNodeForSync.h"
#include "KDNChildPsnNodeForSync.h"
#include "KDNIPsnNode.h"

HRESULT KDNChildPsnNodeForSync::PsnNodeToXml(CATUnicodeString*) const { return E_NOTIMPL; }

HRESULT KDNCatiaNodeForSync::AddSyncInfoAttributesToRequestXml(const KDNIPsnNode_var&, CATUnicodeString*) const {
  return E_NOTIMPL;
}
