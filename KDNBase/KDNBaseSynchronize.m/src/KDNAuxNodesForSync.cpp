// The auxiliary drawing, catalog and CATProcess nodes of a part.

#include "KDNAuxCATProcessNodeForSync.h"
#include "KDNAuxCatalogNodeForSync.h"
#include "KDNAuxDrwNodeForSync.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSynchronizePartState.h"

KDNAuxDrwNodeForSync::KDNAuxDrwNodeForSync(KDNIPdmUpdCtx_var spIPdmUpdCtx)
    : KDNCatiaNodeForSync("partPdmNodeForSync", "filePdmNodeForSync", spIPdmUpdCtx,
                          KDNPdmSessionUtil::UseBomPartStructure()),
      m_AuxPdmRelNodeForSync("auxPdmRelNodeForSync"),
      m_usAuxNodeXmlTag("auxDrwNodeForSync") {}

KDNAuxDrwNodeForSync::~KDNAuxDrwNodeForSync() = default;

HRESULT KDNAuxDrwNodeForSync::BuildFromCatDrw(const CATIEditor_var&) { return E_NOTIMPL; }

int KDNAuxDrwNodeForSync::operator==(const KDNAuxDrwNodeForSync&) const { return 0; }

int KDNAuxDrwNodeForSync::operator!=(const KDNAuxDrwNodeForSync& Other) const { return !(*this == Other); }

HRESULT KDNAuxDrwNodeForSync::NeedsPdmUpdate(unsigned char* pbNeedsPdmUpdate, CATListValCATUnicodeString*,
    unsigned char* pbCreatePdmObjectNeeded, KDNSynchronizePartState*) const {
  if (pbNeedsPdmUpdate) *pbNeedsPdmUpdate = FALSE;
  if (pbCreatePdmObjectNeeded) *pbCreatePdmObjectNeeded = FALSE;
  return E_NOTIMPL;
}

CATUnicodeString KDNAuxDrwNodeForSync::GetCatiaNodeXmlTag() const { return CATUnicodeString(); }

CATUnicodeString KDNAuxDrwNodeForSync::GetIdentifyingCatiaAttributeXmlTag() const { return CATUnicodeString(); }

KDNAuxCatalogNodeForSync::KDNAuxCatalogNodeForSync(KDNIPdmUpdCtx_var spIPdmUpdCtx)
    : KDNCatiaNodeForSync("partPdmNodeForSync", "filePdmNodeForSync", spIPdmUpdCtx,
                          KDNPdmSessionUtil::UseBomPartStructure()),
      m_AuxPdmRelNodeForSync("auxPdmRelNodeForSync"),
      m_usAuxNodeXmlTag("auxCatalogNodeForSync") {}

KDNAuxCatalogNodeForSync::~KDNAuxCatalogNodeForSync() = default;

HRESULT KDNAuxCatalogNodeForSync::BuildFromCatalog(const CATIEditor_var&) { return E_NOTIMPL; }

int KDNAuxCatalogNodeForSync::operator==(const KDNAuxCatalogNodeForSync&) const { return 0; }

int KDNAuxCatalogNodeForSync::operator!=(const KDNAuxCatalogNodeForSync& Other) const { return !(*this == Other); }

HRESULT KDNAuxCatalogNodeForSync::NeedsPdmUpdate(unsigned char* pbNeedsPdmUpdate, CATListValCATUnicodeString*,
    unsigned char* pbCreatePdmObjectNeeded, KDNSynchronizePartState*) const {
  if (pbNeedsPdmUpdate) *pbNeedsPdmUpdate = FALSE;
  if (pbCreatePdmObjectNeeded) *pbCreatePdmObjectNeeded = FALSE;
  return E_NOTIMPL;
}

CATUnicodeString KDNAuxCatalogNodeForSync::GetCatiaNodeXmlTag() const { return CATUnicodeString(); }

CATUnicodeString KDNAuxCatalogNodeForSync::GetIdentifyingCatiaAttributeXmlTag() const { return CATUnicodeString(); }

KDNAuxCATProcessNodeForSync::KDNAuxCATProcessNodeForSync(KDNIPdmUpdCtx_var spIPdmUpdCtx)
    : KDNCatiaNodeForSync("partPdmNodeForSync", "filePdmNodeForSync", spIPdmUpdCtx,
                          KDNPdmSessionUtil::UseBomPartStructure()),
      m_AuxPdmRelNodeForSync("auxPdmRelNodeForSync"),
      m_usAuxNodeXmlTag("auxCATProcessNodeForSync") {}

KDNAuxCATProcessNodeForSync::~KDNAuxCATProcessNodeForSync() = default;

HRESULT KDNAuxCATProcessNodeForSync::BuildFromCATProcess(const CATIEditor_var&) { return E_NOTIMPL; }

int KDNAuxCATProcessNodeForSync::operator==(const KDNAuxCATProcessNodeForSync&) const { return 0; }

int KDNAuxCATProcessNodeForSync::operator!=(const KDNAuxCATProcessNodeForSync& Other) const { return !(*this == Other); }

HRESULT KDNAuxCATProcessNodeForSync::NeedsPdmUpdate(unsigned char* pbNeedsPdmUpdate, CATListValCATUnicodeString*,
    unsigned char* pbCreatePdmObjectNeeded, KDNSynchronizePartState*) const {
  if (pbNeedsPdmUpdate) *pbNeedsPdmUpdate = FALSE;
  if (pbCreatePdmObjectNeeded) *pbCreatePdmObjectNeeded = FALSE;
  return E_NOTIMPL;
}

CATUnicodeString KDNAuxCATProcessNodeForSync::GetCatiaNodeXmlTag() const { return CATUnicodeString(); }

CATUnicodeString KDNAuxCATProcessNodeForSync::GetIdentifyingCatiaAttributeXmlTag() const { return CATUnicodeString(); }

HRESULT KDNAuxDrwNodeForSync::BuildFromCatalog(const CATIEditor_var&) { return E_NOTIMPL; }
