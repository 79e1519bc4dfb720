// The child product nodes: built from an existing instance, from the
// relation of a removed child or from a file object; the relation a child
// of a 2D CATProduct was copied from.

#include "KDNChildPsnNodeForSync.h"

#include "KDNPdmSessionUtil.h"
#include "KDNSynchronizePartState.h"

KDNChildPsnNodeForSync::KDNChildPsnNodeForSync(const CATUnicodeString& usXmlTag, KDNIPdmUpdCtx_var spIPdmUpdCtx,
                                               unsigned char bUseBomPartStructure)
    : KDNCatiaNodeForSync("partPdmNodeForSync", "filePdmNodeForSync", spIPdmUpdCtx, bUseBomPartStructure),
      m_usXmlTag(usXmlTag) {}

KDNChildPsnNodeForSync::~KDNChildPsnNodeForSync() = default;

int KDNChildPsnNodeForSync::operator==(const KDNChildPsnNodeForSync&) const { return 0; }

int KDNChildPsnNodeForSync::operator!=(const KDNChildPsnNodeForSync& Other) const { return !(*this == Other); }

HRESULT KDNChildPsnNodeForSync::BuildFromChildPsnNode(const CATIProduct_var&, const CATListValCATUnicodeString&,
                                                      unsigned char) {
  return E_NOTIMPL;
}

HRESULT KDNChildPsnNodeForSync::BuildFromKdnFileStrucRel(const KDNIPdmRelNode_var&, const CATUnicodeString&) {
  return E_NOTIMPL;
}

HRESULT KDNChildPsnNodeForSync::BuildFromAuxKdnFileNode(const KDNIPdmNode_var&) { return E_NOTIMPL; }

CATUnicodeString KDNChildPsnNodeForSync::GetCatiaNodeXmlTag() const { return CATUnicodeString(); }

CATUnicodeString KDNChildPsnNodeForSync::GetIdentifyingCatiaAttributeXmlTag() const { return CATUnicodeString(); }

HRESULT KDNChildPsnNodeForSync::Add2DProductCopyFromRelId(const KDNIPdmNode_var&) { return E_NOTIMPL; }

HRESULT KDNChildPsnNodeForSync::Set2DProductCopyFromRelId(const KDNIPdmRelNode_var&, const CATUnicodeString&,
                                                          CATUnicodeString*) {
  return E_NOTIMPL;
}

HRESULT KDNChildPsnNodeForSync::ParentNodeExistsAndIsEditable(KDNSynchronizePartState*, unsigned char*) const {
  return E_NOTIMPL;
}
