// (Placeholder: the construction of the structure load is being written.)

#include "KDNLoadStructureCmd.h"

KDNLoadStructureCmd::KDNLoadStructureCmd(const CATUnicodeString& usName, const KDNIRepNode_var& spIRepNodeOnStartNode,
                                         unsigned char bRunAsCommand, void*, KDNILoadCtx_var spILoadCtx,
                                         unsigned char bSkipExMapRenameAtDownload,
                                         unsigned char bSkipExMapRenameAtLoad)
    : KDNLoadCmd(usName.ConvertToChar(), spILoadCtx, bRunAsCommand, bSkipExMapRenameAtDownload,
                 bSkipExMapRenameAtLoad),
      m_bIgnoreCurrentPdmWindow(FALSE),
      m_bCalledByOpenDrawing(FALSE),
      m_spIRepNodeOnSelectedStartNode(spIRepNodeOnStartNode),
      m_bLoadRelatedDrawingsIsSet(FALSE),
      m_bLoadRelatedDrawings(FALSE),
      m_bRemoveLinksForRootPartNumber(TRUE),
      m_bNeighborhoodMode(FALSE),
      m_bNeighborhoodSearchWithoutBom(FALSE),
      m_bRootPrdDuplicatSuperseded(FALSE),
      m_bSearchForDuplicateSuperseded(TRUE),
      m_bLoadedFromKdnDoc(FALSE) {}

KDNLoadStructureCmd::KDNLoadStructureCmd(void* pbLoadFileWithLinks, const CATUnicodeString& usName,
                                         unsigned char bRunAsCommand, KDNILoadCtx_var spILoadCtx)
    : KDNLoadStructureCmd(usName, KDNIRepNode_var(), bRunAsCommand, pbLoadFileWithLinks, spILoadCtx, FALSE, FALSE) {}

KDNLoadStructureCmd::~KDNLoadStructureCmd() = default;

CATStatusChangeRC KDNLoadStructureCmd::Cancel(CATCommand*, CATNotification*) { return CATStatusChangeRCCompleted; }

void KDNLoadStructureCmd::LoadWithLinks(const void*) {}

HRESULT KDNLoadStructureCmd::GetCatalogName(CATString*) { return E_NOTIMPL; }

HRESULT KDNLoadStructureCmd::GetIcon(CATString*) { return E_NOTIMPL; }

HRESULT KDNLoadStructureCmd::GetOpenedCatDrwWindowList(CATListPtrCATFrmWindow*, CATListValCATBaseUnknown_var*) {
  return E_NOTIMPL;
}
