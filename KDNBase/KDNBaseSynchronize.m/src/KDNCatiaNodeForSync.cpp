// The base of the synchronisation nodes: records, handles, the node's CATIA
// file, its identity and its document.

#include "KDNCatiaNodeForSync.h"

#include "CATDocument.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"

KDNCatiaNodeForSync::KDNCatiaNodeForSync(const CATUnicodeString& usPartPdmNodeXmlTag,
                                         const CATUnicodeString& usFilePdmNodeXmlTag, KDNIPdmUpdCtx_var spIPdmUpdCtx,
                                         unsigned char bUseBomPartStructure)
    : m_spIPdmUpdCtx(spIPdmUpdCtx),
      m_PartPdmNodeForSync(usPartPdmNodeXmlTag),
      m_FilePdmNodeForSync(usFilePdmNodeXmlTag),
      m_FileRelPdmNodeForSync("structRelPdmNodeForSync"),
      m_bTwoDialogsAreSet(FALSE),
      m_bUseBomPartStructure(bUseBomPartStructure) {}

KDNCatiaNodeForSync::~KDNCatiaNodeForSync() = default;

CATUnicodeString KDNCatiaNodeForSync::GetCatiaNodeXmlTag() const { return CATUnicodeString(); }

CATUnicodeString KDNCatiaNodeForSync::GetIdentifyingCatiaAttributeXmlTag() const { return CATUnicodeString(); }

HRESULT KDNCatiaNodeForSync::GetIdentifyingCatiaAttributeValue(CATUnicodeString*) const { return E_NOTIMPL; }

HRESULT KDNCatiaNodeForSync::GetDocumentPtr(CATDocument**) const { return E_NOTIMPL; }

CATIProduct_var KDNCatiaNodeForSync::GetPsnNode() const { return m_spIProduct; }

int KDNCatiaNodeForSync::operator==(const KDNCatiaNodeForSync&) const { return 0; }

int KDNCatiaNodeForSync::operator!=(const KDNCatiaNodeForSync& Other) const { return !(*this == Other); }

unsigned char KDNCatiaNodeForSync::UseBomPartStructure() const { return m_bUseBomPartStructure; }

HRESULT KDNCatiaNodeForSync::GetPdmNodesForSync(KDNPdmNodeForSync** ppPartPdmNodeForSync,
                                                KDNPdmNodeForSync** ppFilePdmNodeForSync,
                                                KDNPdmNodeForSync** ppFileRelPdmNodeForSync) {
  if (ppPartPdmNodeForSync) *ppPartPdmNodeForSync = &m_PartPdmNodeForSync;
  if (ppFilePdmNodeForSync) *ppFilePdmNodeForSync = &m_FilePdmNodeForSync;
  if (ppFileRelPdmNodeForSync) *ppFileRelPdmNodeForSync = &m_FileRelPdmNodeForSync;
  KDN_RETURN_OK;
}

CATIEditor_var KDNCatiaNodeForSync::GetDrwDoc() const { return m_spIEditorOnDrw; }

CATUnicodeString KDNCatiaNodeForSync::GetInstanceInformation() const { return m_usInstanceInformation; }

HRESULT KDNCatiaNodeForSync::HasInstanceInformation(unsigned char*) const { return E_NOTIMPL; }

HRESULT KDNCatiaNodeForSync::IsInstanceToBeDeleted(unsigned char*) const { return E_NOTIMPL; }

HRESULT KDNCatiaNodeForSync::GetCatiaFileType(CATUnicodeString* pusCatiaFileType) const {
  KDN_DEBUG_SCOPE("KDNCatiaNodeForSync::GetCatiaFileType");
  KDN_CHECK_ASSERT(pusCatiaFileType != NULL);
  if (!!m_spIProduct) {
    KDNIPsnNode_var spIPsnNodeOnPsnNode(m_spIProduct);
    KDN_CHECK_VAR(spIPsnNodeOnPsnNode);
    KDN_CHECK_HR(spIPsnNodeOnPsnNode->GetPsnNodeType(pusCatiaFileType, 0, 0, 0),
                 "spIPsnNodeOnPsnNode->GetPsnNodeType");
    KDN_RETURN_OK;
  }
  if (!!m_spIEditorOnCatalog) {
    *pusCatiaFileType = usCATALOG;
    KDN_RETURN_OK;
  }
  if (!!m_spIEditorOnCATProcess) {
    *pusCatiaFileType = usCATPROCESS;
    KDN_RETURN_OK;
  }
  CATUnicodeString usComponentName;
  if (!m_spIEditorOnDrw) {
    KDN_TRACE("KDNCatiaNodeForSync::GetCatiaFileType -> m_spIEditorOnDrw == NULL");
  } else {
    const HRESULT hr = KDNInfoUtil::GetComponentName(m_spIEditorOnDrw, &usComponentName);
    KDNErrorUtil::ForgetError(hr);
  }
  if (usComponentName == usCATALOG)
    *pusCatiaFileType = usCATALOG;
  else if (usComponentName == usCATPROCESS)
    *pusCatiaFileType = usCATPROCESS;
  else
    *pusCatiaFileType = usCATDRAWING;
  KDN_RETURN_OK;
}

HRESULT KDNCatiaNodeForSync::GetCatiaFilePdmClassName(CATUnicodeString*) const { return E_NOTIMPL; }

HRESULT KDNCatiaNodeForSync::GetCatiaFileIdString(CATUnicodeString*) const { return E_NOTIMPL; }

HRESULT KDNCatiaNodeForSync::GetCorrespondingPartPdmClassName(CATUnicodeString*) const { return E_NOTIMPL; }

HRESULT KDNCatiaNodeForSync::SetCorrespondingPartPdmClassName(const CATUnicodeString&) { return E_NOTIMPL; }

HRESULT KDNCatiaNodeForSync::SetCorrespondingPartPdmClassNameToDefault() { return E_NOTIMPL; }

HRESULT KDNCatiaNodeForSync::SetPartPdmNode(const KDNIPdmNode_var&) { return E_NOTIMPL; }

HRESULT KDNCatiaNodeForSync::GetDefaultPartPdmClassName(CATUnicodeString*) const { return E_NOTIMPL; }

HRESULT KDNCatiaNodeForSync::BuildPartPdmNodeFromSyncFromPsnNode() { return E_NOTIMPL; }
