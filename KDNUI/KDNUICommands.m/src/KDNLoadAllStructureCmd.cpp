// (Placeholder: the load-all-structure command is being written.)

#include "KDNLoadAllStructureCmd.h"

CATImplementClass(KDNLoadAllStructureCmd, Implementation, CATCommand, CATNull);

KDNLoadAllStructureCmd::KDNLoadAllStructureCmd(void* pLoadWithLinks, const char* iName, unsigned char bRunAsCommand,
                                               KDNILoadCtx_var iLoadCtx)
    : KDNLoadStructureCmd(pLoadWithLinks, CATUnicodeString(iName), bRunAsCommand, iLoadCtx) {}

KDNLoadAllStructureCmd::KDNLoadAllStructureCmd(const KDNIRepNode_var& iStartNode, const unsigned char& bRunAsCommand,
                                               const unsigned char& bNoPdmWindow, const char* iName,
                                               void* pLoadWithLinks, KDNILoadCtx_var iLoadCtx,
                                               unsigned char bSkipExMapRenameAtDownload,
                                               unsigned char bSkipExMapRenameAtLoad)
    : KDNLoadStructureCmd(CATUnicodeString(iName), iStartNode, bRunAsCommand, pLoadWithLinks, iLoadCtx,
                          bSkipExMapRenameAtDownload, bSkipExMapRenameAtLoad) {
  m_bIgnoreCurrentPdmWindow = bNoPdmWindow;
}

KDNLoadAllStructureCmd::~KDNLoadAllStructureCmd() = default;

HRESULT KDNLoadAllStructureCmd::GetCatalogName(CATString*) { return E_NOTIMPL; }

HRESULT KDNLoadAllStructureCmd::GetIcon(CATString*) { return E_NOTIMPL; }

HRESULT KDNLoadAllStructureCmd::FilterPartsForLoad(KDNIRepNode_var&) { return S_OK; }
