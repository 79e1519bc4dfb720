// The load-all-structure command: creation by class name (a header's
// argument or a dialog's creation record), its two constructors, the
// progress window's names, its progress-task interface and the part
// filter, which keeps every part.

#include "KDNLoadAllStructureCmd.h"

#include <new>

#include "CATCommandCreation.h"
#include "CATIProgressTask.h"
#include "CATString.h"
#include "KDNCmdCreationArgs.h"
#include "KDNGlobalConstants.h"
#include "KDNOpenFileData.h"

CATImplementClass(KDNLoadAllStructureCmd, Implementation, CATCommand, CATNull);

namespace {

// The command's CATIProgressTask: made the first time the command is asked
// for the interface and kept with it; it hands the progress window's calls
// to the command (the download of the load, the window's catalogue and
// icon).
class TIECATIProgressTaskKDNLoadAllStructureCmd : public CATIProgressTask {
  CATDeclareClass;

 public:
  HRESULT PerformTask(CATIProgressTaskUI* pIProgressTaskUI, void* pUserData) override {
    KDNLoadAllStructureCmd* pCmd = Command();
    return pCmd ? pCmd->PerformTask(pIProgressTaskUI, pUserData) : E_FAIL;
  }
  HRESULT GetCatalogName(CATString* pCatalogName) override {
    KDNLoadAllStructureCmd* pCmd = Command();
    return pCmd ? pCmd->GetCatalogName(pCatalogName) : E_FAIL;
  }
  HRESULT GetIcon(CATString* pIconName) override {
    KDNLoadAllStructureCmd* pCmd = Command();
    return pCmd ? pCmd->GetIcon(pIconName) : E_FAIL;
  }

 private:
  KDNLoadAllStructureCmd* Command() const { return dynamic_cast<KDNLoadAllStructureCmd*>(GetImpl()); }
};

}  // namespace

// Creates the interface object of a command that is asked for its
// CATIProgressTask.
CATBaseUnknown* CreateTIECATIProgressTaskKDNLoadAllStructureCmd();
CATBaseUnknown* CreateTIECATIProgressTaskKDNLoadAllStructureCmd() {
  return new (std::nothrow) TIECATIProgressTaskKDNLoadAllStructureCmd();
}

CATKDNImplementClassWith(TIECATIProgressTaskKDNLoadAllStructureCmd, CodeExtension, CATBaseUnknown,
                         KDNLoadAllStructureCmd, &CreateTIECATIProgressTaskKDNLoadAllStructureCmd);
CATImplementTIE(CATIProgressTask, TIECATIProgressTaskKDNLoadAllStructureCmd);

namespace {

// The command a dialog asks for with its creation record: what the
// programmatic constructor and the option setters take from it.
CATCommand* NewFromCreationArgs(const KDNCmdCreationArgs& Args) {
  KDNOpenFileData OpenFileData = {Args.bOpenWithLinks ? static_cast<unsigned char>(TRUE)
                                                      : static_cast<unsigned char>(FALSE),
                                  static_cast<KDNLoadMode>(Args.iLoadMode)};
  const KDNIRepNode_var spIRepNodeOnStartNode(Args.spRepNode);
  const unsigned char bRunAsCommand = Args.bRunAsCommand ? TRUE : FALSE;
  const unsigned char bNoPdmWindow = Args.bFromQueryDialog ? TRUE : FALSE;
  const CATUnicodeString usName =
      Args.usCommandName.GetLengthInChar() > 0 ? Args.usCommandName : CATUnicodeString("KDNLoadAllStructureCmd");
  KDNLoadAllStructureCmd* pCmd = new (std::nothrow)
      KDNLoadAllStructureCmd(spIRepNodeOnStartNode, bRunAsCommand, bNoPdmWindow, usName.ConvertToChar(), nullptr,
                             Args.spLoadCtx, Args.bPrefixesAddedByCaller ? TRUE : FALSE,
                             Args.bPrefixesRemovedByCaller ? TRUE : FALSE);
  if (!pCmd) return nullptr;
  // The record lives only during this call: the command copies what it uses.
  if (Args.bHasOpenFileData) pCmd->LoadWithLinks(&OpenFileData);
  pCmd->LoadWithDrawing(Args.bLoadWithDrawing ? TRUE : FALSE);
  const unsigned char bForDrawingModels = Args.bForDrawingModels ? TRUE : FALSE;
  pCmd->SetCalledByOpenDrawing(bForDrawingModels);
  if (Args.iShowRelatedDrawings >= 0) pCmd->LoadRelatedDrawings(Args.iShowRelatedDrawings > 0 ? TRUE : FALSE);
  return pCmd;
}

}  // namespace

// A header's argument is its KDNOpenFileData record (or none); a dialog
// hands its creation record.
CATCommand* fctCreateKDNLoadAllStructureCmd(void* pArgument) {
  if (const KDNCmdCreationArgs* pArgs = KDNCmdCreationArgs::FromArgument(pArgument))
    return NewFromCreationArgs(*pArgs);
  return new (std::nothrow) KDNLoadAllStructureCmd(pArgument, "KDNLoadAllStructureCmd", TRUE, KDNILoadCtx_var());
}
CATImplementCommandCreation(KDNLoadAllStructureCmd);

KDNLoadAllStructureCmd::KDNLoadAllStructureCmd(void* pLoadWithLinks, const char* iName, unsigned char bRunAsCommand,
                                               KDNILoadCtx_var iLoadCtx)
    : KDNLoadStructureCmd(pLoadWithLinks, CATUnicodeString(iName), bRunAsCommand, iLoadCtx) {
  m_usSynchronizeContext = usLOAD_STRUCTURE;
}

KDNLoadAllStructureCmd::KDNLoadAllStructureCmd(const KDNIRepNode_var& iStartNode, const unsigned char& bRunAsCommand,
                                               const unsigned char& bNoPdmWindow, const char* iName,
                                               void* pLoadWithLinks, KDNILoadCtx_var iLoadCtx,
                                               unsigned char bSkipExMapRenameAtDownload,
                                               unsigned char bSkipExMapRenameAtLoad)
    : KDNLoadStructureCmd(CATUnicodeString(iName), iStartNode, bRunAsCommand, pLoadWithLinks, iLoadCtx,
                          bSkipExMapRenameAtDownload, bSkipExMapRenameAtLoad) {
  m_usSynchronizeContext = usLOAD_STRUCTURE;
  m_bIgnoreCurrentPdmWindow = bNoPdmWindow;
}

KDNLoadAllStructureCmd::~KDNLoadAllStructureCmd() = default;

HRESULT KDNLoadAllStructureCmd::GetCatalogName(CATString* pCatalogName) {
  if (!pCatalogName) return E_FAIL;
  *pCatalogName = "KDNLoadStructureCmd";
  return S_OK;
}

HRESULT KDNLoadAllStructureCmd::GetIcon(CATString* pIconName) {
  if (!pIconName) return E_FAIL;
  *pIconName = "KDN_Ctx_LoadStructure";
  return S_OK;
}

HRESULT KDNLoadAllStructureCmd::FilterPartsForLoad(KDNIRepNode_var&) { return S_OK; }
