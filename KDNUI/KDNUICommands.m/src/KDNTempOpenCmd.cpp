// The temporary-open command: its creation by name, in the temporary-download
// mode of the load base from its construction to its end.

#include "KDNTempOpenCmd.h"

#include <new>

#include "CATCommandCreation.h"
#include "CATIProgressTask.h"
#include "CATString.h"
#include "KDNCmdCreationArgs.h"
#include "KDNDebugUtil.h"

CATImplementClass(KDNTempOpenCmd, Implementation, CATCommand, CATNull);

namespace {

// The command's own CATIProgressTask (its class is not its base's to the
// object modeler): the download of the open runs through the command's own
// task operations.
class TIECATIProgressTaskKDNTempOpenCmd : public CATIProgressTask {
  CATDeclareClass;

 public:
  HRESULT PerformTask(CATIProgressTaskUI* pIProgressTaskUI, void* pUserData) override {
    KDNTempOpenCmd* pCmd = Command();
    return pCmd ? pCmd->PerformTask(pIProgressTaskUI, pUserData) : E_FAIL;
  }
  HRESULT GetCatalogName(CATString* pCatalogName) override {
    KDNTempOpenCmd* pCmd = Command();
    return pCmd ? pCmd->GetCatalogName(pCatalogName) : E_FAIL;
  }
  HRESULT GetIcon(CATString* pIconName) override {
    KDNTempOpenCmd* pCmd = Command();
    return pCmd ? pCmd->GetIcon(pIconName) : E_FAIL;
  }

 private:
  KDNTempOpenCmd* Command() const { return dynamic_cast<KDNTempOpenCmd*>(GetImpl()); }
};

CATBaseUnknown* CreateTIECATIProgressTaskKDNTempOpenCmd() {
  return new (std::nothrow) TIECATIProgressTaskKDNTempOpenCmd();
}

}  // namespace

CATKDNImplementClassWith(TIECATIProgressTaskKDNTempOpenCmd, CodeExtension, CATBaseUnknown, KDNTempOpenCmd,
                         &CreateTIECATIProgressTaskKDNTempOpenCmd);
CATImplementTIE(CATIProgressTask, TIECATIProgressTaskKDNTempOpenCmd);

// A header gives no argument of its own; a dialog hands its creation record.
CATCommand* fctCreateKDNTempOpenCmd(void* pArgument) {
  if (const KDNCmdCreationArgs* pArgs = KDNCmdCreationArgs::FromArgument(pArgument)) {
    const CATUnicodeString usName =
        pArgs->usCommandName.GetLengthInChar() > 0 ? pArgs->usCommandName : CATUnicodeString("KDNTempOpenCmd");
    const unsigned char bRunAsCommand = pArgs->bRunAsCommand ? TRUE : FALSE;
    return new (std::nothrow)
        KDNTempOpenCmd(KDNIRepNode_var(pArgs->spRepNode), bRunAsCommand, usName.ConvertToStdString().c_str());
  }
  return new (std::nothrow) KDNTempOpenCmd("KDNTempOpenCmd");
}
CATImplementCommandCreation(KDNTempOpenCmd);

KDNTempOpenCmd::KDNTempOpenCmd(const char* iName) : KDNOpenCmd(nullptr, iName, TRUE, KDNILoadCtx_var()) {
  KDN_DEBUG_SCOPE("KDNTempOpenCmd::KDNTempOpenCmd");
  SetUpTemporaryDownload();
}

KDNTempOpenCmd::KDNTempOpenCmd(const KDNIRepNode_var& spIRepNodeOnStartNode, const unsigned char& bRunAsCommand,
                               const char* iName)
    : KDNOpenCmd(spIRepNodeOnStartNode, bRunAsCommand, nullptr, nullptr, iName, KDNILoadCtx_var(), FALSE, FALSE) {
  KDN_DEBUG_SCOPE("KDNTempOpenCmd::KDNTempOpenCmd");
  SetUpTemporaryDownload();
}

KDNTempOpenCmd::~KDNTempOpenCmd() {
  KDN_DEBUG_SCOPE("KDNTempOpenCmd::~KDNTempOpenCmd");
  RemoveTemporaryDownloadDirectory();
}
